// The call log of the payroll function library, and the argument types its entry points share.
//
// Every operation of the library records one entry when the log is on: its name, its arguments
// as they stand after the omitted ones took their defaults, and its result, all as text. The
// log is off unless a caller (a test, a diagnostic run) switches it on; it is process-wide, like
// the rest of the library's module data.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

namespace tobra::veks {

// A text argument of an operation: a literal, a std::string or a record/global text field.
// It only views the caller's text, which outlives the call.
class TextArg {
 public:
  TextArg(const char* s) : v_(s != nullptr ? std::string_view(s) : std::string_view()) {}
  TextArg(std::string_view s) : v_(s) {}
  TextArg(const std::string& s) : v_(s) {}
  template <std::size_t N, bool F>
  TextArg(const rt::Text<N, F>& t) : v_(t.raw()) {}
  std::string_view view() const { return v_; }
  std::string str() const { return std::string(v_); }

 private:
  std::string_view v_;
};

struct CallRecord {
  std::string name;               // the operation ("LEERVSV", "O_CONPER", ...)
  std::vector<std::string> args;  // every argument after defaulting, as text
  std::string result;             // the result as text ("" for operations without one)
};

void setCallLog(bool on);
// Whether the log is on: asked on every read of the hot path, so answered in line.
extern std::atomic<bool> callLogSwitch;
inline bool callLogOn() { return callLogSwitch.load(std::memory_order_relaxed); }
std::vector<CallRecord> callLog();  // a copy of the entries, oldest first
void clearCallLog();

// Records one call (nothing when the log is off).
void logCall(std::string_view name, std::vector<std::string> args, std::string result);

// Records a call only when the log is on, so that the arguments are not even formatted on the
// hot path of a run: VEKS_LOG("O_CONPER", {logArg(slot)}, result).
#define VEKS_LOG(...)                                                  \
  do {                                                                 \
    if (::tobra::veks::callLogOn()) ::tobra::veks::logCall(__VA_ARGS__); \
  } while (0)

// Arguments as the log writes them: texts as received, numbers in the runtime's plain form.
inline std::string logArg(TextArg t) { return t.str(); }
inline std::string logArg(double v) { return rt::numberText(v); }
template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
inline std::string logArg(I v) {
  return std::to_string(static_cast<long long>(v));
}

}  // namespace tobra::veks
