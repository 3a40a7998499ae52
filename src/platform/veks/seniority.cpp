/*
 * Finds the seniority-table row whose bracket holds a length of service and leaves it in the TAG
 * buffer, which is cleared when there is none. Both look-ups share one in-memory copy of the
 * table, grouped by class code; the first look-up that needs it loads it, and a reset or an
 * invalidation of the run caches drops it. One mutex guards that copy, so a look-up copies its row
 * out under the lock and fills TAG after releasing it. O_TBANTG measures in fractional years,
 * while O_TBTAG first settles which day to measure on and then counts whole years.
 */
#include "platform/veks/seniority.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/seniority.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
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
// Built on first use, so it exists whatever the order in which static objects are initialised.
SeniorityCache& seniorityCache() {
  static SeniorityCache c;
  return c;
}
// Takes the cache's mutex, which is not recursive: calling this from code that already holds the
// lock would deadlock.
void forgetSeniority() {
  SeniorityCache& c = seniorityCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.loaded = false;
  c.classes.clear();
}
// The settings' own reset hook does not run the invalidation hooks, so the function is registered
// for both events.
const bool registered_ =
    (onVeksReset(&forgetSeniority), onRunCachesInvalidated(&forgetSeniority), true);

// The caller must hold `c.mutex`. True means the classes are complete, even if the table is empty.
bool loadSeniority(SeniorityCache& c) {
  (void)registered_;
  if (c.loaded) return true;
  static thread_local TAG_Table own;
  data::ErrorStateGuard keep;
  // Filled aside and moved in only after the last row, so a read that breaks off halfway leaves no
  // partial table behind.
  std::unordered_map<std::string, std::vector<TAG_Record>> rows;
  int rc = own.sql("SELECT * FROM TAG ORDER BY TAG.CLASE_ANTG, TAG.LIMITE_INF, TAG.rowid");
  if (rc == data::kNoError) {
    while ((rc = own.next()) == data::kNoError)
      rows[code(own.CLASE_ANTG.raw())].push_back(static_cast<const TAG_Record&>(own));
  }
  // The normal end of the rows is kNoCurrentRecord; a failed statement and a failed fetch both
  // land here.
  if (rc != data::kNoCurrentRecord) {
    traceReadError("O_TBANTG", "TAG", rc);
    return false;  // not remembered: the next call reads again
  }
  c.classes = std::move(rows);
  c.loaded = true;
  return true;
}

// The first row of `seniorityClass` whose bracket holds `years` (the lock held, the table loaded).
const TAG_Record* bracketOf(SeniorityCache& c, const std::string& seniorityClass, double years,
                            bool upperIncluded) {
  auto it = c.classes.find(seniorityClass);
  if (it == c.classes.end()) return nullptr;
  for (const TAG_Record& r : it->second) {
    // With brackets 1 to 5 and 5 to 10, 5 years gives the second row; with `upperIncluded` it
    // gives the first, which is tested earlier. The pointer returned is into the cache and must
    // not outlive the lock.
    if (r.LIMITE_INF <= years && (years < r.LIMITE_SUP || (upperIncluded && years == r.LIMITE_SUP)))
      return &r;
  }
  return nullptr;
}

// The day of `year` with the month and day of `d`; 29 February is the 28th in a common year.
rt::Day sameDayIn(rt::Day d, int year) {
  const int month = rt::monthOf(d);
  const int day = std::min(rt::dayOf(d), rt::lastDayOfMonth(month, year));
  return rt::date(month, day, year);
}

// Whole years of seniority from `from` to `to` (see O_TBTAG).
double seniorityYears(rt::Day from, rt::Day to, double daysPerYear) {
  if (daysPerYear == 365) {
    // The year is complete on the anniversary (28 February for a 29 February in a common year).
    int years = rt::yearOf(to) - rt::yearOf(from);
    // From 15 June 2015 to 14 June 2020 the year difference is 5, less 1 for the anniversary not
    // yet reached: 4. On 15 June it is 5.
    if (to < sameDayIn(from, rt::yearOf(to))) --years;
    return years;
  }
  // The end day is not counted here: with 360 days a year, 3599 days apart gives 9 and 3600 gives
  // 10.
  return std::floor((static_cast<double>(to) - static_cast<double>(from)) / daysPerYear);
}

}  // namespace

std::uint8_t O_TBANTG(std::int32_t endDate, std::int32_t startDate, std::int32_t daysPerYear) {
  std::uint8_t result = 0;
  TAG_Record found;
  const std::string seniorityClass = code(GLO.CLASE_ANTG.raw());
  if (!seniorityClass.empty() && endDate >= startDate) {
    const double days = daysPerYear > 0 ? daysPerYear : 365;
    // The +1 counts both end days: days 1000 to 1364 are 365 days, exactly 1 year. Converting
    // before subtracting avoids integer overflow.
    const double years =
        (static_cast<double>(endDate) - static_cast<double>(startDate) + 1) / days;
    SeniorityCache& c = seniorityCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (loadSeniority(c)) {
      auto it = c.classes.find(seniorityClass);
      if (it != c.classes.end()) {
        for (const TAG_Record& r : it->second) {
          if (r.LIMITE_INF <= years && years < r.LIMITE_SUP) {
            // A copy, because another thread may empty the cache once the lock is released.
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

double O_TBTAG(TextArg tableClass, TextArg controlType, std::int32_t periodEnd,
               std::int32_t seniorityDate, std::int32_t anniversaryDate, std::int32_t searchFrom,
               std::int32_t endDate, TextArg limitType, std::uint8_t withVacations,
               double daysPerYear, std::uint8_t debug) {
  const std::string seniorityClass = code(tableClass.view());
  const rt::Day end = endDate > 0 ? endDate : periodEnd;
  const rt::Day from = searchFrom > 0 ? searchFrom : end;
  const double perYear = daysPerYear > 0 && std::isfinite(daysPerYear) ? daysPerYear : 365;
  const bool byPeriod = code(controlType.view()) == "P";
  const bool upperIncluded = code(limitType.view()) == "S";
  rt::Day measured = 0;
  if (!seniorityClass.empty() && end > 0 && from <= end && seniorityDate > 0) {
    if (byPeriod) {
      measured = end;
    } else if (anniversaryDate > 0) {
      // Starts no earlier than the year after the date's own and stops at the first match. For 10
      // March 2020 and a window from 1 December 2021 to 31 March 2022, the 2021 day falls before
      // the window and 10 March 2022 is measured.
      for (int year = std::max(rt::yearOf(from), rt::yearOf(anniversaryDate) + 1);
           year <= rt::yearOf(end) && measured == 0; ++year) {
        const rt::Day day = sameDayIn(anniversaryDate, year);
        if (day >= from && day <= end) measured = day;
      }
    }
  }
  double years = 0;
  TAG_Record found;
  bool hit = false;
  // Zero means no day qualified; a day before the seniority date would give negative years, so it
  // finds nothing either.
  if (measured > 0 && measured >= seniorityDate) {
    years = seniorityYears(seniorityDate, measured, perYear);
    SeniorityCache& c = seniorityCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (loadSeniority(c)) {
      if (const TAG_Record* r = bracketOf(c, seniorityClass, years, upperIncluded)) {
        found = *r;
        hit = true;
      }
    }
  }
  if (hit) {
    static_cast<TAG_Record&>(TAG) = found;
  } else {
    TAG.clear();
  }
  // Traced after TAG is settled, so on a miss the value and type shown are those of the cleared
  // buffer.
  if (debug != 0)
    data::trace(" O_TBTAG Clase " + seniorityClass + " Desde " + rt::dayText(from) + " Hasta " +
                rt::dayText(end) + " Fecha Control " + rt::dayText(measured) + " Anos " +
                rt::numberText(years) + " Encontrado " + (hit ? "1" : "0") + " Valor " +
                rt::numberText(TAG.VAR_ANTG_01) + " Tipo " + rt::trim(TAG.TP_PRIM.raw()));
  VEKS_LOG("O_TBTAG",
           {logArg(tableClass), logArg(controlType), logArg(periodEnd), logArg(seniorityDate),
            logArg(anniversaryDate), logArg(searchFrom), logArg(endDate), logArg(limitType),
            logArg(withVacations), logArg(daysPerYear), logArg(debug)},
           hit ? "1" : "0");
  return hit ? 1.0 : 0.0;
}

}  // namespace tobra::veks
