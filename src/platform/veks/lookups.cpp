#include "platform/veks/read_failures.h"
#include "platform/veks/lookups.h"

#include <map>
#include <mutex>

#include "platform/data/globals.h"
#include "platform/data/tables/structure.h"
#include "platform/data/trace.h"
#include "platform/veks/settings.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

namespace {

// Indexes looked up in this run: company and index -> the index code (blank: not defined).
struct IndexCache {
  std::mutex mutex;
  std::map<std::pair<std::string, std::string>, std::string> codes;
};
IndexCache& indexCache() {
  static IndexCache c;
  return c;
}
void forgetIndexes() {
  IndexCache& c = indexCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.codes.clear();
}
const bool registered_ =
    (onVeksReset(&forgetIndexes), onRunCachesInvalidated(&forgetIndexes), true);

}  // namespace

std::string VERDTR(TextArg index) {
  (void)registered_;
  std::string result;
  const std::string wanted = rt::trim(index.view());
  if (!wanted.empty()) {
    const std::string company = rt::trim(GLO.CIAUSR.raw());
    const auto key = std::make_pair(rt::upper(company), rt::upper(wanted));
    IndexCache& c = indexCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    auto it = c.codes.find(key);
    if (it != c.codes.end()) {
      result = it->second;
    } else {
      static thread_local TRC_Table own;
      data::ErrorStateGuard keep;
      own.clear();
      own.COMPANIA = company;
      own.INDICE = wanted;
      int rc = own.get(own.TRCLLAVE);
      if (rc == data::kNoError) {
        result = rt::trim(own.INDICE.raw());
        c.codes.emplace(key, result);
      } else if (rc == data::kRecordNotFound) {
        c.codes.emplace(key, std::string());
      } else {
        traceReadFailure(" VERDTR ERROR LEYENDO TRC " + std::to_string(rc) + " " + data::errorText() +
                    " " + data::fileError());
      }
    }
  }
  VEKS_LOG("VERDTR", {logArg(index)}, result);
  return result;
}

}  // namespace tobra::veks
