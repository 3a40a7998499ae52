// What a calculation procedure may still post once something in its calculation went wrong.
//
// Money is never posted from a failed read: a statement of the procedure that the database
// refused, a read of the payroll function library or of the data library that failed while the
// procedure ran, or a divisor that is 0 (an amount divided by it would be no amount at all) stop
// the concept for the employee. Each cause writes one trace row whatever the debug settings; the
// procedure asks mayPost() before each posting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tobra::concepts {

class PostingGuard {
 public:
  // `procedure` names the procedure in the trace rows ("LQ081"). The failure counts are taken
  // now: construct the guard when the procedure starts.
  explicit PostingGuard(std::string procedure);

  // A statement the procedure sent and the database refused: one trace row with the error and
  // the statement; on the desktop the statement goes to the clipboard and the stop box shows the
  // error code, the file error message and the statement (the user may end the run from it);
  // under the web front the trace row stands for the box. Nothing is posted afterwards.
  void statementRefused(std::string_view table, std::string_view statement);

  // True when `divisor` can divide an amount (not 0, finite). Otherwise one trace row naming
  // `what` and nothing is posted afterwards.
  bool divisible(double divisor, std::string_view what);

  // True when `divisor` can divide an amount. Otherwise one trace row naming `what`, and the
  // caller leaves the amount as it was instead of dividing (the posting is not stopped): for a
  // proportion whose divisor is missing, where the value before it is still the one to pay.
  bool canDivide(double divisor, std::string_view what);

  // Nothing is posted afterwards, for the reason given (one trace row).
  void block(std::string_view reason);

  // A read of the procedure failed and the caller has traced it in its own words: nothing is
  // posted afterwards, and mayPost() writes its read-failure row as for a failed read of the
  // library.
  void readFailed() { readFailed_ = true; }

  bool blocked() const { return blocked_ || readFailed_; }

  // True when nothing above happened and no read failed since the procedure started; otherwise
  // false, with the trace row " <procedure> No Liquidado por ERROR DE LECTURA ..." once when a
  // read failed.
  bool mayPost();

  const std::string& procedure() const { return procedure_; }

 private:
  std::string who() const;  // " EMP:EMPLEADO <employee> Concepto <concept>"

  std::string procedure_;
  std::uint64_t readFailuresAtStart_ = 0;
  std::uint64_t failuresAtStart_ = 0;
  bool blocked_ = false;
  bool readFailed_ = false;
  bool readFailureTraced_ = false;
};

// The answer `rc` of reading the next row of `table` in a walk: true when a row came. The end of
// the rows is false; any other answer is a row that could not be read: one trace row
// (" <procedure> ERROR LEYENDO <table> ..."), counted as a failed read, and the guard posts
// nothing afterwards.
bool rowCame(int rc, std::string_view table, PostingGuard& guard);

}  // namespace tobra::concepts
