#include "platform/data/errors.h"

namespace tobra::data {

namespace {
thread_local ErrorState tlsError;
}

const ErrorState& lastError() { return tlsError; }
int errorCode() { return tlsError.code; }
const std::string& errorText() { return tlsError.text; }
const std::string& fileError() { return tlsError.fileError; }
const std::string& errorFile() { return tlsError.file; }
void clearError() { tlsError = ErrorState{}; }

std::string errorTextFor(int code) {
  switch (code) {
    case kNoError: return "";
    case kNoCurrentRecord: return "Record Not Available";
    case kRecordNotFound: return "Record Not Found";
    case kDuplicateKey: return "Creates Duplicate Key";
    case kFileNotOpen: return "File Not Open";
    case kDriverError: return "File System Error";
    default: return "Error " + std::to_string(code);
  }
}

void setError(int code, std::string_view file, std::string_view driverMessage, int driverCode) {
  tlsError.code = code;
  tlsError.text = errorTextFor(code);
  tlsError.fileError = std::string(driverMessage);
  tlsError.fileErrorCode = driverCode;
  tlsError.file = std::string(file);
}

ErrorStateGuard::ErrorStateGuard() : saved_(tlsError) {}
ErrorStateGuard::~ErrorStateGuard() { tlsError = saved_; }

}  // namespace tobra::data
