#include "platform/data/errors.h"

namespace tobra::data {

namespace {
thread_local ErrorState tlsError;

// The texts of the thread's latest failures, numbered by the failure count: enough to name the
// first failure of an employee or a run, bounded so a run that fails on every row stays small.
constexpr std::size_t kFailuresKept = 64;
struct FailureLog {
  std::uint64_t count = 0;
  std::string texts[kFailuresKept];  // text of failure n at texts[(n - 1) % kFailuresKept]
};
thread_local FailureLog tlsFailures;

std::string describe(const ErrorState& e) {
  std::string s = e.file.empty() ? e.text : e.file + ": " + e.text;
  if (!e.fileError.empty()) s += ": " + e.fileError;
  return s;
}
}  // namespace

bool isFailure(int code) {
  return code != kNoError && code != kNoCurrentRecord && code != kRecordNotFound;
}

std::uint64_t failureCount() { return tlsFailures.count; }

std::string failureSince(std::uint64_t mark) {
  const std::uint64_t first = mark + 1;
  if (first > tlsFailures.count || tlsFailures.count - first >= kFailuresKept) return "";
  return tlsFailures.texts[(first - 1) % kFailuresKept];
}

const ErrorState& lastError() { return tlsError; }
int errorCode() { return tlsError.code; }
const std::string& errorText() { return tlsError.text; }
const std::string& fileError() { return tlsError.fileError; }
const std::string& errorFile() { return tlsError.file; }
// Every data call clears the state on entry and the normal ends of a read ("not found", "end
// of rows") set it: both are done in place, so the texts keep their storage and a read that
// finds nothing allocates nothing.
void clearError() {
  tlsError.code = kNoError;
  tlsError.text.clear();
  tlsError.fileError.clear();
  tlsError.fileErrorCode = 0;
  tlsError.file.clear();
}

namespace {
// The text of a known code; empty for another one.
std::string_view knownErrorText(int code) {
  switch (code) {
    case kNoError: return "";
    case kNoCurrentRecord: return "Record Not Available";
    case kRecordNotFound: return "Record Not Found";
    case kDuplicateKey: return "Creates Duplicate Key";
    case kFileNotOpen: return "File Not Open";
    case kDriverError: return "File System Error";
    case kRefusedValue: return "Value Refused";
    default: return "";
  }
}
}  // namespace

std::string errorTextFor(int code) {
  const std::string_view known = knownErrorText(code);
  if (code == kNoError || !known.empty()) return std::string(known);
  return "Error " + std::to_string(code);
}

void setError(int code, std::string_view file, std::string_view driverMessage, int driverCode) {
  tlsError.code = code;
  const std::string_view known = knownErrorText(code);
  if (code == kNoError || !known.empty()) tlsError.text.assign(known);
  else tlsError.text = errorTextFor(code);
  tlsError.fileError.assign(driverMessage);
  tlsError.fileErrorCode = driverCode;
  tlsError.file.assign(file);
  if (isFailure(code)) {
    ++tlsFailures.count;
    tlsFailures.texts[(tlsFailures.count - 1) % kFailuresKept] = describe(tlsError);
  }
}

ErrorStateGuard::ErrorStateGuard() : saved_(tlsError) {}
ErrorStateGuard::~ErrorStateGuard() { tlsError = saved_; }

}  // namespace tobra::data
