#include "platform/veks/read_failures.h"
#include "platform/veks/periods.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/settings.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/settings.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

namespace {

using rt::code;

std::string monthKey(std::string_view type, std::string_view cls, std::string_view year,
                     std::string_view month) {
  return code(type) + '\x1f' + code(cls) + '\x1f' + code(year) + '\x1f' + code(month);
}

// The periods of each month of the calendar (type, class, year, month -> period codes in
// order), read once per run.
struct MonthCache {
  std::mutex mutex;
  bool loaded = false;
  std::map<std::string, std::vector<std::string>> periods;
};
MonthCache& monthCache() {
  static MonthCache c;
  return c;
}
void forgetMonths() {
  MonthCache& c = monthCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.loaded = false;
  c.periods.clear();
}
const bool registered_ =
    (onVeksReset(&forgetMonths), onRunCachesInvalidated(&forgetMonths), true);

bool loadMonths(MonthCache& c) {
  if (c.loaded) return true;
  // The library's own instance: the CPR buffer the procedures read is not moved.
  static thread_local CPR_Table own;
  data::ErrorStateGuard keep;
  std::map<std::string, std::vector<std::string>> rows;
  int rc = own.sql("SELECT * FROM CPR ORDER BY CPR.TIPO_NOM, CPR.CLASE_NOM, CPR.ANO, CPR.MES, "
                   "CPR.PERIODO");
  if (rc == data::kNoError) {
    while ((rc = own.next()) == data::kNoError)
      rows[monthKey(own.TIPO_NOM.raw(), own.CLASE_NOM.raw(), own.ANO.raw(), own.MES.raw())]
          .push_back(code(own.PERIODO.raw()));
  }
  if (rc != data::kNoCurrentRecord) {
    traceReadError("O_PRDACT", "CPR", rc);
    return false;  // not remembered: the next call reads again
  }
  for (auto& [k, v] : rows) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
  }
  c.periods = std::move(rows);
  c.loaded = true;
  return true;
}

// The end dates of the closed periods of each payroll type and class, in order, read once per
// run.
struct ClosedCache {
  std::mutex mutex;
  bool loaded = false;
  std::map<std::string, std::vector<rt::Day>> ends;
};
ClosedCache& closedCache() {
  static ClosedCache c;
  return c;
}
void forgetClosed() {
  ClosedCache& c = closedCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.loaded = false;
  c.ends.clear();
}
const bool closedRegistered_ =
    (onVeksReset(&forgetClosed), onRunCachesInvalidated(&forgetClosed), true);

std::string payrollKey(std::string_view type, std::string_view cls) {
  return code(type) + '\x1f' + code(cls);
}

bool loadClosed(ClosedCache& c) {
  if (c.loaded) return true;
  static thread_local CPR_Table own;
  data::ErrorStateGuard keep;
  std::map<std::string, std::vector<rt::Day>> ends;
  int rc = own.sql("SELECT * FROM CPR ORDER BY CPR.TIPO_NOM, CPR.CLASE_NOM, CPR.F_FIN");
  if (rc == data::kNoError) {
    while ((rc = own.next()) == data::kNoError)
      if (!rt::trim(own.ESTADO.raw()).empty() && own.F_FIN > 0)
        ends[payrollKey(own.TIPO_NOM.raw(), own.CLASE_NOM.raw())].push_back(own.F_FIN);
  }
  if (rc != data::kNoCurrentRecord) {
    traceReadError("O_PRDULT", "CPR", rc);
    return false;
  }
  for (auto& [k, v] : ends) std::sort(v.begin(), v.end());
  c.ends = std::move(ends);
  c.loaded = true;
  return true;
}

// The periods of the calendar month (type, class, year, month) in period order, from the run's
// cache; nullptr when the month has none or the calendar cannot be read (traced).
const std::vector<std::string>* monthPeriods(std::string_view type, std::string_view cls,
                                             std::string_view year, std::string_view month) {
  MonthCache& c = monthCache();
  if (!loadMonths(c)) return nullptr;
  auto it = c.periods.find(monthKey(type, cls, year, month));
  if (it == c.periods.end() || it->second.empty()) return nullptr;
  return &it->second;
}

// GLO:F_I / GLO:F_F := the first and last day of the month; false when year or month is not one.
bool positionMonth(int year, int month) {
  if (year <= 0 || month < 1 || month > 12) return false;
  GLO.F_I = rt::date(month, 1, year);
  GLO.F_F = rt::date(month, rt::lastDayOfMonth(month, year), year);
  return true;
}

// GLO:PRDACT := the ordinal of the identity's period among its month's calendar periods;
// GLO:PRDMES := their number (both 1 when the month has none).
void positionOrdinal() {
  GLO.PRDACT = 1;
  GLO.PRDMES = 1;
  MonthCache& c = monthCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  const std::vector<std::string>* list =
      monthPeriods(GLO.TIPO_NOM.raw(), GLO.CLASE_NOM.raw(), GLO.ANO.raw(), GLO.MES.raw());
  if (list == nullptr) return;
  auto pos = std::lower_bound(list->begin(), list->end(), code(GLO.PRD.raw()));
  GLO.PRDMES = static_cast<std::int32_t>(list->size());
  GLO.PRDACT = static_cast<std::int32_t>(pos - list->begin()) + 1;
  if (GLO.PRDACT > GLO.PRDMES) GLO.PRDACT = GLO.PRDMES;
}

// The periods of each payroll type and class of the calendar with their dates, in year, month
// and period order (compared as numbers, so "3" and "03" are one month), read once per run.
struct CalendarRow {
  std::int64_t order = 0;  // (year x 100 + month) x 1000 + period
  rt::Day first = 0;
  rt::Day last = 0;
};
struct CalendarCache {
  std::mutex mutex;
  bool loaded = false;
  std::map<std::string, std::vector<CalendarRow>> rows;
};
CalendarCache& calendarCache() {
  static CalendarCache c;
  return c;
}
void forgetCalendar() {
  CalendarCache& c = calendarCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.loaded = false;
  c.rows.clear();
}
const bool calendarRegistered_ =
    (onVeksReset(&forgetCalendar), onRunCachesInvalidated(&forgetCalendar), true);

// A period's place in the calendar order; -1 when the year, month or period is not a number.
std::int64_t periodOrder(std::string_view year, std::string_view month, std::string_view period) {
  auto number = [](std::string_view text) -> std::int64_t {
    const std::string t = rt::trim(text);
    if (t.empty() || t.size() > 6) return -1;
    for (char ch : t)
      if (ch < '0' || ch > '9') return -1;
    return std::stoll(t);
  };
  const std::int64_t y = number(year), m = number(month), n = number(period);
  if (y < 0 || m < 0 || m > 99 || n < 0 || n > 999) return -1;
  return (y * 100 + m) * 1000 + n;
}

bool loadCalendar(CalendarCache& c) {
  if (c.loaded) return true;
  static thread_local CPR_Table own;
  data::ErrorStateGuard keep;
  std::map<std::string, std::vector<CalendarRow>> rows;
  int rc = own.sql("SELECT * FROM CPR ORDER BY CPR.TIPO_NOM, CPR.CLASE_NOM, CPR.ANO, CPR.MES, "
                   "CPR.PERIODO");
  if (rc == data::kNoError) {
    while ((rc = own.next()) == data::kNoError) {
      const std::int64_t order = periodOrder(own.ANO.raw(), own.MES.raw(), own.PERIODO.raw());
      if (order < 0) continue;  // a row that names no period
      rows[payrollKey(own.TIPO_NOM.raw(), own.CLASE_NOM.raw())].push_back(
          {order, own.F_INI, own.F_FIN});
    }
  }
  if (rc != data::kNoCurrentRecord) {
    traceReadError("CPR", "CPR", rc);
    return false;
  }
  for (auto& [k, v] : rows)
    std::stable_sort(v.begin(), v.end(),
                     [](const CalendarRow& a, const CalendarRow& b) { return a.order < b.order; });
  c.rows = std::move(rows);
  c.loaded = true;
  return true;
}

int identityYear() { return rt::toInt(rt::trim(GLO.ANO.raw())); }
int identityMonth() { return rt::toInt(rt::trim(GLO.MES.raw())); }

}  // namespace

std::int32_t O_PRDULT(rt::Day date) {
  (void)closedRegistered_;
  std::int32_t result = 0;
  {
    ClosedCache& c = closedCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (loadClosed(c)) {
      auto it = c.ends.find(payrollKey(GLO.TIPO_NOM.raw(), GLO.CLASE_NOM.raw()));
      if (it != c.ends.end()) {
        auto pos = std::upper_bound(it->second.begin(), it->second.end(), date);
        if (pos != it->second.begin()) result = *(pos - 1);
      }
    }
  }
  VEKS_LOG("O_PRDULT", {logArg(date)}, std::to_string(result));
  return result;
}

void O_PRDACT() {
  (void)registered_;
  // (1) The identity's calendar row into the CPR buffer.
  setRunPeriodKey();
  bool found = false;
  {
    data::ErrorStateGuard keep;
    int rc = CPR.get(CPR.CPRLLAVE);
    if (rc == data::kNoError) {
      found = true;
    } else {
      if (rc != data::kRecordNotFound) traceReadError("O_PRDACT", "CPR", rc);
      CPR.clear();
    }
  }

  // (2) The month of the identity.
  positionMonth(identityYear(), identityMonth());

  // (3) Ordinal of the period among the month's periods.
  GLO.PRDACT = 1;
  GLO.PRDMES = 1;
  if (found) {
    positionOrdinal();
    GLO.F_CIERRE = CPR.F_CIERRE.date;
    // (4) Runs of reported values ("V") and "D" run over the calendar period itself.
    const std::string kind = code(GLO.TIPNMN.raw());
    if (kind == "V" || kind == "D") {
      GLO.F_INICIAL = CPR.F_INI;
      GLO.F_FINAL = CPR.F_FIN;
    }
  }
  VEKS_LOG("O_PRDACT", {}, "");
}

void O_PERANT() {
  (void)registered_;
  // The calendar month before the one that starts on GLO:F_I, positioned at its last period.
  if (GLO.F_I > 0) {
    int year = rt::yearOf(GLO.F_I);
    int month = rt::monthOf(GLO.F_I) - 1;
    if (month == 0) {
      month = 12;
      --year;
    }
    if (positionMonth(year, month)) {
      GLO.PRDACT = 1;
      MonthCache& c = monthCache();
      std::lock_guard<std::mutex> lock(c.mutex);
      // The calendar keeps the year in four digits and the month in two.
      const std::string yearText = std::to_string(year);
      const std::string monthText = (month < 10 ? "0" : "") + std::to_string(month);
      if (const std::vector<std::string>* list =
              monthPeriods(GLO.TIPO_NOM.raw(), GLO.CLASE_NOM.raw(), yearText, monthText))
        GLO.PRDACT = static_cast<std::int32_t>(list->size());
    }
  }
  VEKS_LOG("O_PERANT", {}, logArg(GLO.PRDACT));
}

void O_PERACT() {
  (void)registered_;
  // The identity's month and the ordinal of its period, as O_PRDACT positions them; the month's
  // number of periods is left as it was, since O_PERANT does not change it.
  if (positionMonth(identityYear(), identityMonth())) {
    const std::int32_t periodsOfMonth = GLO.PRDMES;
    positionOrdinal();
    GLO.PRDMES = periodsOfMonth;
  }
  VEKS_LOG("O_PERACT", {}, logArg(GLO.PRDACT));
}

void O_CARGARCPR() {
  GLO.QCPR.free();
  static thread_local CPR_Table own;
  data::ErrorStateGuard keep;
  int rc = own.sql("SELECT * FROM CPR ORDER BY CPR.TIPO_NOM, CPR.CLASE_NOM, CPR.ANO, CPR.MES, "
                   "CPR.PERIODO");
  if (rc == data::kNoError) {
    while ((rc = own.next()) == data::kNoError) {
      GLO.QCPR.clearBuffer();
      GLO.QCPR.TIPO = own.TIPO_NOM.raw();
      GLO.QCPR.CLASE = own.CLASE_NOM.raw();
      GLO.QCPR.ANO = own.ANO.raw();
      GLO.QCPR.MES = own.MES.raw();
      GLO.QCPR.PERIODO = own.PERIODO.raw();
      GLO.QCPR.F_Ini = own.F_INI;
      GLO.QCPR.F_Fin = own.F_FIN;
      GLO.QCPR.TIPOPERIODO = own.TIPOPERIODO.raw();
      GLO.QCPR.add();
    }
  }
  if (rc != data::kNoCurrentRecord) {
    traceReadError("O_CARGARCPR", "CPR", rc);
    GLO.QCPR.free();
  }
  VEKS_LOG("O_CARGARCPR", {}, std::to_string(GLO.QCPR.records()));
}

namespace {

// The period's own calendar row (with its dates) and the first row after it that ends after it:
// {own end, following end}, each 0 when the calendar has none.
std::pair<rt::Day, rt::Day> calendarEnds(std::string_view type, std::string_view cls,
                                         std::string_view year, std::string_view month,
                                         std::string_view period) {
  (void)calendarRegistered_;
  CalendarCache& c = calendarCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  const std::int64_t order = periodOrder(year, month, period);
  if (order < 0 || !loadCalendar(c)) return {0, 0};
  auto it = c.rows.find(payrollKey(type, cls));
  if (it == c.rows.end()) return {0, 0};
  const std::vector<CalendarRow>& rows = it->second;
  auto own = std::find_if(rows.begin(), rows.end(),
                          [&](const CalendarRow& r) { return r.order == order; });
  // A row without its dates is no end to go by.
  if (own == rows.end() || own->last <= 0) return {0, 0};
  for (const CalendarRow& r : rows)
    if (r.order > order && r.last > own->last) return {own->last, r.last};
  return {own->last, 0};
}

}  // namespace

rt::Day calendarPeriodEnd(std::string_view type, std::string_view cls, std::string_view year,
                          std::string_view month, std::string_view period, rt::Day endWithoutRow) {
  const rt::Day own = calendarEnds(type, cls, year, month, period).first;
  return own > 0 ? own : endWithoutRow;
}

rt::Day followingPeriodEnd(std::string_view type, std::string_view cls, std::string_view year,
                           std::string_view month, std::string_view period, rt::Day endWithoutRow,
                           double daysPerPeriod) {
  const auto [own, following] = calendarEnds(type, cls, year, month, period);
  // Only a period the calendar holds has its calendar's next period: for one it has no row for
  // (a period before the calendar starts) the first row after it may lie any distance ahead, so
  // its next period is taken to end one payroll period after its own end, as for a period with
  // no following row.
  if (own > 0 && following > 0) return following;
  const double days = std::isfinite(daysPerPeriod) && daysPerPeriod > 0 ? daysPerPeriod : 0.0;
  return (own > 0 ? own : endWithoutRow) + static_cast<rt::Day>(days);
}

}  // namespace tobra::veks
