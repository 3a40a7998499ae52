// Error state of the data library and its error, INI and fuzzy-match classes.
//
// Every file or SQL operation clears the calling thread's error state on entry and sets it when
// it fails; callers test `errorCode()`/`errorText()` afterwards. Nothing throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tobra::data {

// Error codes of the data library.
inline constexpr int kNoError = 0;
inline constexpr int kNoCurrentRecord = 33;  // end of rows, or no row read to store back/delete
inline constexpr int kRecordNotFound = 35;
inline constexpr int kDuplicateKey = 40;
inline constexpr int kFileNotOpen = 37;
inline constexpr int kDriverError = 90;  // the database refused the statement: see fileError()
inline constexpr int kRefusedValue = 91;  // a value the library refuses to store (not finite)

struct ErrorState {
  int code = kNoError;
  std::string text;       // the runtime's error text ("" when no error is pending)
  std::string fileError;  // the database driver's own message
  int fileErrorCode = 0;  // the driver's own number
  std::string file;       // the table the error belongs to
};

// The calling thread's pending error.
const ErrorState& lastError();
int errorCode();                  // ERRORCODE()
const std::string& errorText();   // ERROR()
const std::string& fileError();   // the driver's message (FILEERROR())
const std::string& errorFile();   // ERRORFILE()
void clearError();
void setError(int code, std::string_view file, std::string_view driverMessage = {},
              int driverCode = 0);
std::string errorTextFor(int code);

// A failure is every error but the two that end a normal read: "not found" and "end of rows".
bool isFailure(int code);
// Failures set on the calling thread so far (never goes back). A transaction, an employee's
// liquidation or a run compares the count before and after its work: whatever failed in between
// was not done, whether or not the caller tested the error at once.
std::uint64_t failureCount();
// The first failure set after the count was `mark` (table, error text, driver message), or ""
// when none was, or when it is too old to be remembered.
std::string failureSince(std::uint64_t mark);

// Keeps the pending error across a nested operation (a trace row written while an error is
// still to be reported, say).
class ErrorStateGuard {
 public:
  ErrorStateGuard();
  ~ErrorStateGuard();
  ErrorStateGuard(const ErrorStateGuard&) = delete;
  ErrorStateGuard& operator=(const ErrorStateGuard&) = delete;

 private:
  ErrorState saved_;
};

// The error-status object an error handler reports into; the module keeps one per thread.
class ErrorStatus {
 public:
  void record(const ErrorState& e) { last_ = e; ++count_; }
  const ErrorState& last() const { return last_; }
  long count() const { return count_; }
  void reset() { last_ = {}; count_ = 0; }

 private:
  ErrorState last_;
  long count_ = 0;
};

// The error-handler class attached to every table's file manager. It is told of each failed
// operation of the tables it is attached to and passes it to its error status.
class ErrorClass {
 public:
  virtual ~ErrorClass() = default;
  void init(ErrorStatus* status) { status_ = status; }
  ErrorStatus* status() const { return status_; }
  virtual void report(const ErrorState& e) {
    if (status_ != nullptr) status_->record(e);
  }

 private:
  ErrorStatus* status_ = nullptr;
};

// The INI-file manager: bound to a file name; this library never reads or writes the file.
class INIClass {
 public:
  virtual ~INIClass() = default;
  void init(std::string_view fileName) { fileName_ = std::string(fileName); }
  void kill() { fileName_.clear(); }
  const std::string& fileName() const { return fileName_; }

 private:
  std::string fileName_;
};

// The fuzzy text matcher of the class library. No step of the engine matches texts with it; it
// is built and given its options as the module frame requires.
class FuzzyClass {
 public:
  void init() { initialised_ = true; }
  void kill() { initialised_ = false; }
  void setOption(int option, int value) {
    if (option == 1) option1_ = value;
    if (option == 2) option2_ = value;
  }
  int option(int option) const { return option == 1 ? option1_ : option == 2 ? option2_ : 0; }
  bool initialised() const { return initialised_; }

 private:
  bool initialised_ = false;
  int option1_ = 0;
  int option2_ = 0;
};

}  // namespace tobra::data
