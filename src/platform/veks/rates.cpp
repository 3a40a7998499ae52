#include "platform/veks/read_failures.h"
#include "platform/veks/rates.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/tables/rates.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/settings.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

namespace {

using rt::code;

// Every rate-table row, read once per run: class code -> rows in LIMITE_INF order (storage
// order among equal lower limits).
struct RateCache {
  std::mutex mutex;
  bool loaded = false;
  std::unordered_map<std::string, std::vector<TIM_Record>> classes;
};
RateCache& rateCache() {
  static RateCache c;
  return c;
}
void forgetRates() {
  RateCache& c = rateCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.loaded = false;
  c.classes.clear();
}
const bool registered_ = (onVeksReset(&forgetRates), onRunCachesInvalidated(&forgetRates), true);

bool loadRates(RateCache& c) {
  (void)registered_;
  if (c.loaded) return true;
  static thread_local TIM_Table own;
  data::ErrorStateGuard keep;
  std::unordered_map<std::string, std::vector<TIM_Record>> rows;
  int rc = own.sql("SELECT * FROM TIM ORDER BY TIM.CLASE_TIMP, TIM.LIMITE_INF, TIM.rowid");
  if (rc == data::kNoError) {
    while ((rc = own.next()) == data::kNoError)
      rows[code(own.CLASE_TIMP.raw())].push_back(static_cast<const TIM_Record&>(own));
  }
  if (rc != data::kNoCurrentRecord) {
    traceReadFailure(" O_TABIMP ERROR LEYENDO TIM " + std::to_string(rc) + " " + data::errorText() +
                " " + data::fileError());
    return false;  // not remembered: the next call reads again
  }
  c.classes = std::move(rows);
  c.loaded = true;
  return true;
}

// Whether `amount` is not above the limit `limit`, at the limit's own precision: a whole number
// is compared as it stands (with a margin of a billionth of it for the binary error of an amount
// that is the limit itself), a limit with cents by the amount's cents, cut (3.9999 is 3.99).
bool notAbove(double amount, double limit) {
  const double whole = std::nearbyint(limit);
  if (std::fabs(limit - whole) <= 1e-6)
    return amount <= whole + 1e-9 * std::max(1.0, std::fabs(whole));
  return std::floor(amount * 100 + 1e-6) <= std::nearbyint(limit * 100);
}

}  // namespace

std::uint8_t O_TABIMP(TextArg tableClass, double amount) {
  std::uint8_t result = 0;
  const TIM_Record* row = nullptr;
  TIM_Record copy;
  if (std::isfinite(amount)) {
    const double a = amount;
    RateCache& c = rateCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (loadRates(c)) {
      auto it = c.classes.find(code(tableClass.view()));
      if (it != c.classes.end()) {
        for (const TIM_Record& r : it->second) {
          if ((!notAbove(a, r.LIMITE_INF) && notAbove(a, r.LIMITE_SUP)) ||
              (r.LIMITE_INF == 0 && a == 0)) {
            copy = r;
            row = &copy;
            break;
          }
        }
      }
    }
  }
  if (row != nullptr) {
    static_cast<TIM_Record&>(TIM) = *row;
    result = 1;
  } else {
    TIM.clear();
  }
  VEKS_LOG("O_TABIMP", {logArg(tableClass), logArg(amount)}, logArg(result));
  return result;
}

}  // namespace tobra::veks
