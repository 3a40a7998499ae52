// Money is never posted from a read that failed: the guard of a procedure's postings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tobra::concepts {

// Takes the library's count of failed reads when the procedure starts its calculation; from
// then on a posting is allowed only while the count is unchanged. The first refusal writes one
// row whatever the trace settings: "<procedure> No Liquidado por ERROR DE LECTURA Para
// <employee> Concepto <concept>".
class ReadFailureGuard {
 public:
  explicit ReadFailureGuard(std::string procedure);

  // True while no read of the library has failed since the guard was made.
  bool allows(std::string_view employee, std::string_view conceptCode);

 private:
  std::string procedure_;
  std::uint64_t atStart_;
  bool traced_ = false;
};

}  // namespace tobra::concepts
