#include "platform/veks/seniority.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/seniority.h"
#include "platform/data/trace.h"
#include "platform/runtime/text.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/settings.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

namespace {

using rt::code;

// Every seniority-table row, read once per run: class code -> rows in LIMITE_INF order (storage
// order among equal lower limits).
struct SeniorityCache {
  std::mutex mutex;
  bool loaded = false;
  std::unordered_map<std::string, std::vector<TAG_Record>> classes;
};
SeniorityCache& seniorityCache() {
  static SeniorityCache c;
  return c;
}
void forgetSeniority() {
  SeniorityCache& c = seniorityCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.loaded = false;
  c.classes.clear();
}
const bool registered_ =
    (onVeksReset(&forgetSeniority), onRunCachesInvalidated(&forgetSeniority), true);

bool loadSeniority(SeniorityCache& c) {
  (void)registered_;
  if (c.loaded) return true;
  static thread_local TAG_Table own;
  data::ErrorStateGuard keep;
  std::unordered_map<std::string, std::vector<TAG_Record>> rows;
  int rc = own.sql("SELECT * FROM TAG ORDER BY TAG.CLASE_ANTG, TAG.LIMITE_INF, TAG.rowid");
  if (rc == data::kNoError) {
    while ((rc = own.next()) == data::kNoError)
      rows[code(own.CLASE_ANTG.raw())].push_back(static_cast<const TAG_Record&>(own));
  }
  if (rc != data::kNoCurrentRecord) {
    traceReadError("O_TBANTG", "TAG", rc);
    return false;  // not remembered: the next call reads again
  }
  c.classes = std::move(rows);
  c.loaded = true;
  return true;
}

}  // namespace

std::uint8_t O_TBANTG(std::int32_t endDate, std::int32_t startDate, std::int32_t daysPerYear) {
  std::uint8_t result = 0;
  TAG_Record found;
  const std::string seniorityClass = code(GLO.CLASE_ANTG.raw());
  if (!seniorityClass.empty() && endDate >= startDate) {
    const double days = daysPerYear > 0 ? daysPerYear : 365;
    const double years =
        (static_cast<double>(endDate) - static_cast<double>(startDate) + 1) / days;
    SeniorityCache& c = seniorityCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (loadSeniority(c)) {
      auto it = c.classes.find(seniorityClass);
      if (it != c.classes.end()) {
        for (const TAG_Record& r : it->second) {
          if (r.LIMITE_INF <= years && years < r.LIMITE_SUP) {
            found = r;
            result = 1;
            break;
          }
        }
      }
    }
  }
  if (result != 0) {
    static_cast<TAG_Record&>(TAG) = found;
  } else {
    TAG.clear();
  }
  VEKS_LOG("O_TBANTG", {logArg(endDate), logArg(startDate), logArg(daysPerYear)}, logArg(result));
  return result;
}

}  // namespace tobra::veks
