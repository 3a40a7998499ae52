#pragma once
// Clearing a record to its blank state inside the employee and concept loops.

#include <type_traits>

namespace tobra::rt {

// Gives `record` the values of a freshly built one (numbers 0, texts empty). A blank copy is
// kept once per record type and copied over it, so the record's texts keep their storage: a
// fresh record built and dropped at each clearing costs the construction and the destruction
// of every field, each time.
template <class T>
void clearToBlank(T& record) {
  if constexpr (std::is_copy_assignable_v<T>) {
    static const T blank{};
    record = blank;
  } else {
    record = T{};
  }
}

}  // namespace tobra::rt
