/*
 * Turns the absence rows (APE) and incapacity rows (INE) of an employee into day spans, and
 * answers how many hours or days of them fall in a date range. Rows come either from the queues
 * MEM.QLAPE and MEM.QLINE, when O_CARGARAPE or O_CARGARINE loaded them for the same employee and a
 * range that contains the one asked, or straight from the tables. An absence becomes a Spread,
 * whose on() gives the hours of one day; the counting functions walk those days and filter them by
 * day class, absence type or concept grouping. Table reads use the library's own cursors, and
 * absence types are cached until a reset.
 */
#include "platform/veks/read_failures.h"
#include "platform/veks/absences.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <mutex>
#include <unordered_map>

#include "platform/data/globals.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/days.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/novelties.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/days.h"
#include "platform/veks/employee_scope.h"
#include "platform/veks/factor.h"
#include "platform/veks/groupings.h"
#include "platform/veks/messages.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

namespace {

using rt::code;

// An absence longer than this many days is cut there: a daily-hours value close to 0 must not
// lay an absence over centuries.
constexpr std::int64_t kMaxAbsenceDays = 36600;

// What the library needs of an absence type.
struct AbsenceType {
  std::string conceptCode;  // APT:CONCEPTO, trimmed and upper case
  bool losesRestDay = false;  // APT:TUM_DOM "S"
  bool compensated = false;   // APT:COMPENSADA <> 0
};

// The absence types of the run, read once (by code) with the library's own cursor.
struct TypeCache {
  // Kept apart from the map so that an APT table without rows still counts as read and is not
  // queried again.
  bool loaded = false;
  std::unordered_map<std::string, AbsenceType> types;
};
TypeCache typeCache;

// The queue entries themselves stay. Clearing LOADED is enough, because windowAnswers() tests it
// first and then sends the question to the tables.
void resetRunState() {
  typeCache = TypeCache{};
  MEM.QLAPE_WINDOW.LOADED = false;
  MEM.QLINE_WINDOW.LOADED = false;
}

// Runs during static initialisation, so the reset is hooked to both events before the first
// question is asked. The functions that mention registered_ do so only to mark it as used.
const bool registered_ = (onVeksReset(&resetRunState), onRunCachesInvalidated(&resetRunState), true);

// The absence types, loaded on first use. nullptr when they cannot be read (traced).
const std::unordered_map<std::string, AbsenceType>* absenceTypes(std::string_view operation) {
  (void)registered_;
  // The pointer handed out refers to the shared map itself. A reset empties that map, so callers
  // use it within one operation and do not store it.
  if (typeCache.loaded) return &typeCache.types;
  data::ErrorStateGuard keep;
  static thread_local APT_Table own;
  std::unordered_map<std::string, AbsenceType> rows;
  int rc = own.sql("SELECT * FROM APT ORDER BY APT.AUSENCIA");
  // sql() opens the cursor and next() moves to each row. The loop leaves with kNoCurrentRecord
  // after the last row and with another code when a read fails.
  while (rc == data::kNoError && (rc = own.next()) == data::kNoError) {
    AbsenceType t;
    t.conceptCode = code(own.CONCEPTO.raw());
    t.losesRestDay = code(own.TUM_DOM.raw()) == "S";
    t.compensated = own.COMPENSADA != 0;
    // emplace() keeps the entry already there, so when two rows give the same code after trimming
    // and upper-casing, the first in AUSENCIA order wins.
    rows.emplace(code(own.AUSENCIA.raw()), t);
  }
  // Rows were collected in a local map, so a read that breaks off halfway leaves the cache
  // untouched and the next call tries again.
  if (rc != data::kNoCurrentRecord) {
    traceReadError(operation, "APT");
    return nullptr;
  }
  typeCache.types = std::move(rows);
  typeCache.loaded = true;
  return &typeCache.types;
}

// The spread of one absence row. `hoursOfDay` > 0 replaces hd; `employeeHd` gives the
// employee's daily hours when the row brings none (asked only then).
template <class EmployeeHd>
absence_detail::Spread spread(std::string_view absenceCode, rt::Day first, rt::Day fechaFinal,
                              double hours, double rowHd, double hoursOfDay,
                              EmployeeHd&& employeeHd) {
  absence_detail::Spread s;
  s.code = code(absenceCode);
  s.first = first;
  s.hours = std::isfinite(hours) ? hours : 0.0;
  // The order of preference is the hours imposed by the caller, then those of the row, then the
  // employee's. The last are computed only when the first two are not above 0.
  double hd = hoursOfDay > 0 ? hoursOfDay : (rowHd > 0 ? rowHd : employeeHd());
  // Kept even when the dates decide the spread: absenceDays() divides by it to turn hours into
  // fractions of a day. 0 means unknown.
  s.hd = std::isfinite(hd) && hd > 0 ? hd : 0.0;
  if (fechaFinal > 0) {
    // Hours spread evenly over [F_INI, FECHA_FINAL].
    std::int64_t n = std::max<std::int64_t>(1, std::int64_t{fechaFinal} - first + 1);
    // The cut comes before the division, so the hours are shared among the days that remain. From
    // day 100 to 104 with 20 hours, n is 5 and each day gets 4. A final date before the first day
    // gives n = 1, all on the first day.
    n = std::min(n, kMaxAbsenceDays);
    s.last = static_cast<rt::Day>(first + n - 1);
    s.perDay = s.hours / static_cast<double>(n);
    return s;
  }
  // Also taken when there are zero or negative hours, and when no usable daily hours exist, which
  // keeps the division below from meeting a zero divisor.
  if (!std::isfinite(hd) || hd <= 0 || s.hours <= hd) {
    // One day: the whole absence falls on F_INI.
    s.last = first;
    s.perDay = s.hours;
    return s;
  }
  // hd hours a day, the remainder on the last day (a tiny excess from the division does not
  // add a day).
  double q = s.hours / hd;
  // 20 hours at 8 a day give q = 2.5 and n = 3: on() then yields 8, 8 and 4. An exact 24 / 8 stays
  // at 3 days even if the quotient comes out a hair above 3. When the limit cuts n, the hours
  // beyond the last day are dropped.
  std::int64_t n = static_cast<std::int64_t>(std::ceil(q - 1e-9));
  n = std::clamp<std::int64_t>(n, 1, kMaxAbsenceDays);
  s.last = static_cast<rt::Day>(first + n - 1);
  s.perDay = hd;
  return s;
}

// The queue answers only when the range asked lies wholly inside the loaded one: loaded for 100 to
// 130, it serves 110 to 120 but not 95 to 120. Comparing the record count catches a queue that
// gained or lost entries since it was loaded.
bool windowAnswers(const AbsenceWindow& w, std::size_t records, std::string_view employee,
                   rt::Day from, rt::Day to) {
  return w.LOADED && records == w.COUNT && code(w.EMPLEADO.raw()) == code(employee) &&
         from >= w.FROM && to <= w.TO;
}

// Call it after the queue is filled: n is the count windowAnswers() later compares with the
// queue's records.
void recordWindow(AbsenceWindow& w, TextArg employee, rt::Day from, rt::Day to, std::size_t n) {
  w.LOADED = true;
  w.EMPLEADO = employee.view();
  w.FROM = from;
  w.TO = to;
  w.COUNT = n;
}

// The text serves twice, as the value in the SQL statement and as the key under which
// absenceRows() keeps the rows.
std::string employeeLiteral(std::string_view employee) { return FNSQLFMT(TextArg(employee)); }

const bool absencesKept = keepRowsOf("APE");

// Every absence row of the employee whose literal is `literal`, in F_INI order; nullptr when
// they cannot be read (the thread's error state tells why). The library's own cursor: the
// caller's APE buffer does not move. Within the run's employee scope the rows of an employee
// code (the same literal in the same statement) are read once: the absence operations of one
// employee (the day counts of each social-security concept, the loads of the absence queue) ask
// for them again and again. A write to APE or an undone transaction makes them read again; a
// failed read is not kept.
const std::vector<AbsenceRow>* absenceRows(std::string literal) {
  (void)absencesKept;
  // Store and cursor belong to the thread, so the rows returned are meant for the calling thread,
  // and the callers here read them at once instead of holding the pointer.
  static thread_local KeptRows<std::vector<AbsenceRow>> kept;
  static thread_local APE_Table own;
  if (const std::vector<AbsenceRow>* rows = kept.find(literal)) return rows;
  std::vector<AbsenceRow> rows;
  int rc = own.sql("SELECT * FROM APE WHERE APE.EMPLEADO = " + literal + " ORDER BY APE.F_INI");
  while (rc == data::kNoError && (rc = own.next()) == data::kNoError)
    rows.push_back({own.CNSAPE, std::string(own.EMPLEADO.raw()), std::string(own.AUSENCIA.raw()),
                    own.F_INI, own.FECHA_FINAL, own.HORAS, own.HRS_DIA});
  // Rows read before the failure are dropped with the local vector, so an incomplete list is never
  // kept or returned.
  if (rc != data::kNoCurrentRecord) return nullptr;
  return kept.keep(std::move(literal), std::move(rows));
}

// The same for the library's own operations: traced under `operation` when they cannot be read,
// and the thread's error state left as it was.
const std::vector<AbsenceRow>* readAbsences(std::string_view operation,
                                            std::string_view employee) {
  // absenceRows() does not protect the error state itself, because keptAbsences() lets its caller
  // see it. The protection is added here.
  data::ErrorStateGuard keep;
  const std::vector<AbsenceRow>* rows = absenceRows(employeeLiteral(employee));
  if (rows == nullptr) traceReadError(operation, "APE");
  return rows;
}

// Passes the cursor's own buffer to `each`, which must copy what it needs before the next row
// overwrites it. Rows may already have been passed on when a later read fails, so on false the
// caller has to discard what it collected.
template <class F>
bool readIncapacities(std::string_view operation, std::string_view employee, F each) {
  data::ErrorStateGuard keep;
  static thread_local INE_Table own;
  int rc = own.sql("SELECT * FROM INE WHERE INE.EMPLEADO = " + employeeLiteral(employee) +
                   " ORDER BY INE.F_INI");
  while (rc == data::kNoError && (rc = own.next()) == data::kNoError) each(own);
  if (rc != data::kNoCurrentRecord) {
    traceReadError(operation, "INE");
    return false;
  }
  return true;
}

// The employee's daily hours, asked at most once per call.
struct LazyEmployeeHd {
  // A separate flag, since 0 is a valid answer ("no daily hours known") and must not cause the
  // computation to be repeated. spread() takes the object by reference, so one computation serves
  // all rows of a load.
  bool known = false;
  double value = 0;
  double operator()() {
    if (!known) {
      value = absence_detail::employeeDailyHours();
      known = true;
    }
    return value;
  }
};

double finiteOr0(double v) { return std::isfinite(v) ? v : 0.0; }

// Hours of the absences on the days of [from, to] of the class; `keep` says which absences count.
template <class Keep>
double hoursIn(const std::vector<absence_detail::Spread>& list, rt::Day from, rt::Day to,
               std::string_view dayClass, std::string_view operation, Keep keep) {
  double sum = 0;
  for (const auto& s : list) {
    if (!keep(s)) continue;
    // Only the overlap of the absence with the range is walked. An absence outside it gives a
    // start after the end and adds nothing.
    for (std::int64_t d = std::max(s.first, from), end = std::min(s.last, to); d <= end; ++d)
      if (absence_detail::dayOfClass(static_cast<rt::Day>(d), dayClass, operation))
        sum += s.on(static_cast<rt::Day>(d));
  }
  return finiteOr0(sum);
}

// Common part of O_RSTAUS and LQRSTAUS. An inverted range, unreadable absences and unreadable
// types all give 0, so the result alone does not tell a failure from no absences; the failed reads
// are traced.
double absenceHours(std::string_view operation, TextArg employee, rt::Day from, rt::Day to,
                    TextArg dayClass, bool leaveOutCompensated, double hoursOfDay) {
  if (from > to) return 0;
  auto list = absence_detail::absences(operation, employee.view(), from, to, hoursOfDay);
  if (!list) return 0;
  // The types are needed only to recognise compensated absences, so without that filter a failing
  // APT does not affect the result.
  if (!leaveOutCompensated)
    return hoursIn(*list, from, to, dayClass.view(), operation, [](const auto&) { return true; });
  const auto* types = absenceTypes(operation);
  if (types == nullptr) return 0;
  return hoursIn(*list, from, to, dayClass.view(), operation, [&](const absence_detail::Spread& s) {
    auto it = types->find(s.code);
    // A code missing from APT cannot be shown to be compensated, so its hours count. O_AUSEBAS and
    // O_SINDOM do the opposite and skip unknown codes.
    return it == types->end() || !it->second.compensated;
  });
}

}  // namespace

// nullptr has two meanings, told apart by `failed`: false when no employee scope is open, so
// nothing was tried, and true when the read failed. There is no error guard here, so the thread's
// error state still holds the reason.
const std::vector<AbsenceRow>* keptAbsences(std::string_view employee, bool& failed) {
  failed = false;
  if (employeeScope() == 0) return nullptr;
  const std::vector<AbsenceRow>* rows = absenceRows(employeeLiteral(employee));
  failed = rows == nullptr;
  return rows;
}

namespace absence_detail {

// The hours are used up from the first day on. With 20 hours at 8 a day from day 100, day 102 has
// 16 hours before it and gets the remaining 4.
double Spread::on(rt::Day d) const {
  if (d < first || d > last || hours <= 0 || perDay <= 0) return 0;
  double before = static_cast<double>(std::int64_t{d} - first) * perDay;
  double rest = hours - before;
  // Written as a negated comparison so that a NaN remainder also yields 0.
  if (!(rest > 0)) return 0;
  return std::min(perDay, rest);
}

// nullopt means the absences could not be read, while an empty list means there are none in the
// range. Spreads that touch the range come back whole; the callers cut them to it.
std::optional<std::vector<Spread>> absences(std::string_view operation, std::string_view employee,
                                            rt::Day from, rt::Day to, double hoursOfDay) {
  std::vector<Spread> out;
  LazyEmployeeHd employeeHd;
  if (windowAnswers(MEM.QLAPE_WINDOW, MEM.QLAPE.records(), employee, from, to)) {
    for (const auto& e : MEM.QLAPE.entries()) {
      Spread s;
      // Imposed daily hours change the length of an absence, so the stored F_FIN and HRS_DIA do
      // not apply and the spread is worked out again from the row's own values. An entry of 16
      // hours covers 2 days at 8 but 4 days at 4. With a FECHA_FINAL the days stay and only hd
      // changes.
      if (hoursOfDay > 0) {
        s = spread(e.AUSENCIA.raw(), e.F_INI, e.FECHA_FINAL, e.HORAS, e.HRS_DIA_APE, hoursOfDay,
                   employeeHd);
      } else {
        // Without imposed hours the spread is taken as O_CARGARAPE stored it.
        s.code = code(e.AUSENCIA.raw());
        s.first = e.F_INI;
        s.last = e.F_FIN;
        s.hours = e.HORAS;
        s.perDay = e.HRS_DIA;
        // The queue holds the row's own daily hours but not the employee's, so the fallback is
        // repeated here as in spread().
        const double hd = e.HRS_DIA_APE > 0 ? e.HRS_DIA_APE : employeeHd();
        s.hd = std::isfinite(hd) && hd > 0 ? hd : 0.0;
      }
      if (s.last >= from && s.first <= to) out.push_back(std::move(s));
    }
    return out;
  }
  const std::vector<AbsenceRow>* rows = readAbsences(operation, employee);
  if (rows == nullptr) return std::nullopt;
  for (const AbsenceRow& r : *rows) {
    // A row without a start day cannot be placed on the calendar. O_CARGARAPE applies the same
    // test, so both sources leave it out.
    if (r.first <= 0) continue;
    Spread s = spread(r.absenceCode, r.first, r.fechaFinal, r.hours, r.hoursOfDay, hoursOfDay,
                      employeeHd);
    if (s.last >= from && s.first <= to) out.push_back(std::move(s));
  }
  return out;
}

// The spans are not cut to the range and may overlap. daysInUnion() handles both; any other caller
// has to allow for it.
std::optional<std::vector<std::pair<rt::Day, rt::Day>>> incapacities(std::string_view operation,
                                                                      std::string_view employee,
                                                                      rt::Day from, rt::Day to) {
  std::vector<std::pair<rt::Day, rt::Day>> out;
  if (windowAnswers(MEM.QLINE_WINDOW, MEM.QLINE.records(), employee, from, to)) {
    for (const auto& e : MEM.QLINE.entries())
      if (e.F_FIN >= from && e.F_INI <= to) out.emplace_back(e.F_INI, e.F_FIN);
    return out;
  }
  bool ok = readIncapacities(operation, employee, [&](INE_Table& r) {
    // Incapacities without a start, or ending before they start, are left out, as O_CARGARINE does
    // when it fills the queue.
    if (r.F_INI <= 0 || r.F_FIN < r.F_INI) return;
    if (r.F_FIN >= from && r.F_INI <= to) out.emplace_back(r.F_INI, r.F_FIN);
  });
  // Spans gathered before the failure are discarded with `out`, so a partial list is not taken for
  // a full one.
  if (!ok) return std::nullopt;
  return out;
}

DayKind dayKind(rt::Day d, std::string_view operation) {
  (void)registered_;
  DayType t = dayTypeOf(d, operation);
  if (!t.readable) return {};
  return {t.type, t.holiday};
}

bool dayOfClass(rt::Day d, std::string_view dayClass, std::string_view operation) {
  // A blank class accepts any day without looking the day up, so such counts do not depend on the
  // day table.
  if (rt::isBlank(dayClass)) return true;
  return code(dayKind(d, operation).type) == code(dayClass);
}

// Takes the spans by value because it cuts and sorts its own copy.
std::int64_t daysInUnion(std::vector<std::pair<rt::Day, rt::Day>> spans, rt::Day from, rt::Day to,
                         std::string_view dayClass, std::string_view operation) {
  if (from > to) return 0;
  for (auto& s : spans) s = {std::max(s.first, from), std::min(s.second, to)};
  // The order matters, since `next` only moves forward. For spans 2-5 and 4-8, the first counts 4
  // days and sets next to 6, the second adds 6, 7 and 8, making 7. Taken the other way round, next
  // would be 9 after 4-8 and days 2 and 3 would be lost.
  std::sort(spans.begin(), spans.end());
  std::int64_t days = 0;
  std::int64_t next = from;  // first day not counted yet
  for (const auto& [a, b] : spans) {
    for (std::int64_t d = std::max<std::int64_t>(a, next); d <= b; ++d)
      if (dayOfClass(static_cast<rt::Day>(d), dayClass, operation)) ++days;
    // The maximum keeps `next` from going back when a span lies inside an earlier one. The sum is
    // made in 64 bits, which leaves room for the step past the last day.
    next = std::max<std::int64_t>(next, std::int64_t{b} + 1);
  }
  return days;
}

// F_REG_R is not part of the spell: 100 and 105 give the days 100 to 104. Entries with no F_SAL_R,
// or with F_REG_R not after it, give no span.
std::vector<std::pair<rt::Day, rt::Day>> spellDays(const GLOQVAC_Queue& spells) {
  std::vector<std::pair<rt::Day, rt::Day>> out;
  for (const GLOQVAC_Entry& e : spells.entries())
    if (e.RECORD.F_SAL_R > 0 && e.RECORD.F_REG_R > e.RECORD.F_SAL_R)
      out.emplace_back(e.RECORD.F_SAL_R, e.RECORD.F_REG_R - 1);
  return out;
}

// The same rule as spellDays(), applied to the one spell held in the globals.
std::optional<std::pair<rt::Day, rt::Day>> globalSpellDays() {
  if (GLO.F_SAL_R > 0 && GLO.F_REG_R > GLO.F_SAL_R)
    return std::make_pair(GLO.F_SAL_R, GLO.F_REG_R - 1);
  return std::nullopt;
}

// Works on the TNM and EMP buffers as they stand at the call and takes no employee. A product that
// is not finite or not positive becomes 0, which callers read as "unknown".
double employeeDailyHours() {
  const double hd = TNM.HRS_DIA * O_FACTOR(EMP.JORNADA);
  return std::isfinite(hd) && hd > 0 ? hd : 0.0;
}

}  // namespace absence_detail

void O_CARGARAPE(rt::Day from, rt::Day to, TextArg employee, std::uint8_t debug) {
  MEM.QLAPE.free();
  // Cleared before the read, so after a failure the old window cannot vouch for the emptied queue.
  MEM.QLAPE_WINDOW.LOADED = false;
  LazyEmployeeHd employeeHd;
  const std::vector<AbsenceRow>* rows = readAbsences("O_CARGARAPE", employee.view());
  for (std::size_t i = 0; rows != nullptr && i < rows->size(); ++i) {
    const AbsenceRow& r = (*rows)[i];
    if (r.first <= 0) continue;
    absence_detail::Spread s =
        spread(r.absenceCode, r.first, r.fechaFinal, r.hours, r.hoursOfDay, 0, employeeHd);
    if (s.last < from || s.first > to) continue;
    auto& q = MEM.QLAPE;
    // Empties the entry buffer first, so no value of the previous entry carries over into this
    // one.
    q.clearBuffer();
    q.CNSAPE = r.number;
    q.EMPLEADO = r.employee;
    q.AUSENCIA = r.absenceCode;
    q.F_INI = s.first;
    q.F_FIN = s.last;
    q.HORAS = s.hours;
    q.HRS_DIA = s.perDay;
    // FECHA_FINAL and HRS_DIA_APE keep the row's original values beside the computed spread,
    // because absences() needs them to spread the entry again under other daily hours.
    q.FECHA_FINAL = r.fechaFinal;
    q.HRS_DIA_APE = r.hoursOfDay;
    q.add();
  }
  // Recorded even when no entry was added: an empty queue with a valid window is a real answer and
  // spares a table read.
  if (rows != nullptr) {
    recordWindow(MEM.QLAPE_WINDOW, employee, from, to, MEM.QLAPE.records());
  } else {
    MEM.QLAPE.free();
  }
  if (debug != 0)
    data::trace(" O_CARGARAPE " + employee.str() + " " + std::to_string(from) + " " +
                std::to_string(to) + " AUSENCIAS " + std::to_string(MEM.QLAPE.records()));
  VEKS_LOG("O_CARGARAPE", {logArg(from), logArg(to), logArg(employee), logArg(debug)}, "");
}

void O_CARGARINE(rt::Day from, rt::Day to, TextArg employee, std::uint8_t debug) {
  MEM.QLINE.free();
  MEM.QLINE_WINDOW.LOADED = false;
  bool ok = readIncapacities("O_CARGARINE", employee.view(), [&](INE_Table& r) {
    if (r.F_INI <= 0 || r.F_FIN < r.F_INI || r.F_FIN < from || r.F_INI > to) return;
    auto& q = MEM.QLINE;
    q.clearBuffer();
    q.CNSINE = r.CNSINE;
    q.EMPLEADO = r.EMPLEADO.raw();
    q.N_INCAPC = r.N_INCAPC.raw();
    q.F_INI = r.F_INI;
    q.F_FIN = r.F_FIN;
    q.add();
  });
  // Rows may already be in the queue when a later read fails. They are removed and the window
  // stays unloaded, so incapacities() goes back to the table.
  if (ok) {
    recordWindow(MEM.QLINE_WINDOW, employee, from, to, MEM.QLINE.records());
  } else {
    MEM.QLINE.free();
  }
  if (debug != 0)
    data::trace(" O_CARGARINE " + employee.str() + " " + std::to_string(from) + " " +
                std::to_string(to) + " INCAPACIDADES " + std::to_string(MEM.QLINE.records()));
  VEKS_LOG("O_CARGARINE", {logArg(from), logArg(to), logArg(employee), logArg(debug)}, "");
}

// option1 "N" leaves out the compensated absences. option2 is only logged. The final 0 means that
// no daily hours are imposed.
double O_RSTAUS(TextArg employee, rt::Day from, rt::Day to, TextArg dayClass, TextArg option1,
                TextArg option2) {
  double result =
      absenceHours("O_RSTAUS", employee, from, to, dayClass, code(option1.view()) == "N", 0);
  VEKS_LOG("O_RSTAUS",
           {logArg(employee), logArg(from), logArg(to), logArg(dayClass), logArg(option1),
            logArg(option2)},
           logArg(result));
  return result;
}

// Counts compensated absences too: both options are only logged. What sets it apart is hoursOfDay,
// which replaces the daily hours of the rows.
double LQRSTAUS(TextArg employee, rt::Day from, rt::Day to, TextArg dayClass,
                std::int32_t option1, std::int32_t option2, double hoursOfDay) {
  // 0 is how absences() is told that no hours are imposed, so negative, infinite and NaN values
  // are brought to it.
  double hd = std::isfinite(hoursOfDay) && hoursOfDay > 0 ? hoursOfDay : 0;
  double result = absenceHours("LQRSTAUS", employee, from, to, dayClass, false, hd);
  VEKS_LOG("LQRSTAUS",
           {logArg(employee), logArg(from), logArg(to), logArg(dayClass), logArg(option1),
            logArg(option2), logArg(hoursOfDay)},
           logArg(result));
  return result;
}

double O_RSTINC(TextArg employee, rt::Day from, rt::Day to, TextArg dayClass) {
  double result = 0;
  if (from <= to) {
    auto list = absence_detail::incapacities("O_RSTINC", employee.view(), from, to);
    // Overlapping incapacities count every day once.
    if (list)
      result = static_cast<double>(
          absence_detail::daysInUnion(*list, from, to, dayClass.view(), "O_RSTINC"));
  }
  VEKS_LOG("O_RSTINC", {logArg(employee), logArg(from), logArg(to), logArg(dayClass)},
           logArg(result));
  return result;
}

double O_AUSEBAS(TextArg grouping, rt::Day from, rt::Day to) {
  double result = 0;
  if (from <= to) {
    const std::string employee = EMP.EMPLEADO.raw();
    auto list = absence_detail::absences("O_AUSEBAS", employee, from, to);
    // Types are read only after the absences were. A failure of either leaves the pointer null and
    // the result 0.
    const auto* types = list ? absenceTypes("O_AUSEBAS") : nullptr;
    if (types != nullptr) {
      const bool byGrouping = !rt::isBlank(grouping.view());
      std::vector<rt::Day> days;
      for (const auto& s : *list) {
        auto it = types->find(s.code);
        if (it == types->end()) continue;
        // With a grouping, belonging to it is what counts; the factor's value is not used. Without
        // one, the type's losesRestDay decides.
        bool counts = byGrouping ? groupingFactor(grouping.view(), it->second.conceptCode).has_value()
                                 : it->second.losesRestDay;
        if (!counts) continue;
        for (std::int64_t d = std::max(s.first, from), end = std::min(s.last, to); d <= end; ++d)
          if (s.on(static_cast<rt::Day>(d)) > 0) days.push_back(static_cast<rt::Day>(d));
      }
      std::sort(days.begin(), days.end());
      // Two absences on the same day count once: the sorted days 5, 6, 6, 7 give 3. unique()
      // removes only neighbouring duplicates, hence the sort before it.
      result = static_cast<double>(std::unique(days.begin(), days.end()) - days.begin());
    }
  }
  VEKS_LOG("O_AUSEBAS", {logArg(grouping), logArg(from), logArg(to)}, logArg(result));
  return result;
}

// Distinct days with absence hours of the current employee in the run's period, whatever the
// absence type, so APT is not read.
std::uint8_t O_BSCAUS() {
  std::int64_t count = 0;
  const rt::Day from = GLO.F_INICIAL;
  const rt::Day to = GLO.F_FINAL;
  if (from <= to) {
    auto list = absence_detail::absences("O_BSCAUS", EMP.EMPLEADO.raw(), from, to);
    if (list) {
      std::vector<rt::Day> days;
      for (const auto& s : *list)
        for (std::int64_t d = std::max(s.first, from), end = std::min(s.last, to); d <= end; ++d)
          if (s.on(static_cast<rt::Day>(d)) > 0) days.push_back(static_cast<rt::Day>(d));
      std::sort(days.begin(), days.end());
      count = std::unique(days.begin(), days.end()) - days.begin();
    }
  }
  // The result has 8 bits, so the count stops at 255. A plain conversion would turn 300 into 44.
  const auto result = static_cast<std::uint8_t>(std::min<std::int64_t>(count, 255));
  VEKS_LOG("O_BSCAUS", {}, logArg(result));
  return result;
}

std::string O_SINDOM(TextArg employee, rt::Day from, rt::Day to, TextArg dayClass,
                     TextArg option1, TextArg option2) {
  // One qualifying day settles the answer, so both loops stop at the first. Hours are tested
  // before the class, so the day is looked up only when it has absence hours. The two options are
  // only logged.
  bool lost = false;
  if (from <= to) {
    auto list = absence_detail::absences("O_SINDOM", employee.view(), from, to);
    const auto* types = list ? absenceTypes("O_SINDOM") : nullptr;
    if (types != nullptr) {
      for (const auto& s : *list) {
        auto it = types->find(s.code);
        if (it == types->end() || !it->second.losesRestDay) continue;
        for (std::int64_t d = std::max(s.first, from), end = std::min(s.last, to);
             d <= end && !lost; ++d)
          lost = s.on(static_cast<rt::Day>(d)) > 0 &&
                 absence_detail::dayOfClass(static_cast<rt::Day>(d), dayClass.view(), "O_SINDOM");
        if (lost) break;
      }
    }
  }
  const std::string result = lost ? "S" : "";
  VEKS_LOG("O_SINDOM",
           {logArg(employee), logArg(from), logArg(to), logArg(dayClass), logArg(option1),
            logArg(option2)},
           result);
  return result;
}

namespace absence_detail {

// nullopt reports a failed read, whereas an inverted range or no matching absence gives an empty
// map.
std::optional<std::map<std::string, double>> absenceDays(std::string_view operation,
                                                         std::string_view employee, rt::Day from,
                                                         rt::Day to, std::string_view selector,
                                                         std::string_view grouping) {
  std::map<std::string, double> byCode;
  if (from > to) return byCode;
  // The codes of the selector, each trimmed and in upper case; none: every code.
  std::set<std::string> codes;
  // "A, b,,A" yields the set A and B, as empty pieces and repeats vanish. The <= lets the last
  // piece be read, and start then becomes size + 1 and ends the loop. A selector of only blanks
  // and commas leaves the set empty, which selects all codes.
  for (std::size_t start = 0; start <= selector.size();) {
    std::size_t comma = selector.find(',', start);
    if (comma == std::string_view::npos) comma = selector.size();
    const std::string c = code(selector.substr(start, comma - start));
    if (!c.empty()) codes.insert(c);
    start = comma + 1;
  }
  auto list = absences(operation, employee, from, to);
  if (!list) return std::nullopt;
  const bool byGrouping = !rt::isBlank(grouping);
  // APT links an absence code to its concept, which only the grouping filter needs, so it is read
  // just for that case.
  const auto* types = byGrouping ? absenceTypes(operation) : nullptr;
  if (byGrouping && types == nullptr) return std::nullopt;
  for (const Spread& s : *list) {
    if (!codes.empty() && codes.count(s.code) == 0) continue;
    if (byGrouping) {
      auto it = types->find(s.code);
      if (it == types->end() || !groupingFactor(grouping, it->second.conceptCode)) continue;
    }
    // Fractions of a day add up, each day limited to 1. With hd 8, hours of 8, 8 and 4 make 2.5
    // days; 20 hours on a single day make 1.
    double days = 0;
    for (std::int64_t d = std::max(s.first, from), end = std::min(s.last, to); d <= end; ++d) {
      const double hours = s.on(static_cast<rt::Day>(d));
      if (hours <= 0) continue;
      // Without the hours of a day the day with absence hours is lost whole.
      days += s.hd > 0 ? std::min(1.0, hours / s.hd) : 1.0;
    }
    // Absences of the same code add up, and two on the same day both count, unlike the distinct
    // days of O_AUSEBAS. Codes with no days get no entry.
    if (days > 0) byCode[s.code] += days;
  }
  return byCode;
}

}  // namespace absence_detail

// Within this function the parameter hides the absenceTypes() helper of the same name; it is the
// comma-separated selector that absenceDays() splits.
double O_REVAPE(TextArg absenceTypes, rt::Day from, rt::Day to, TextArg grouping,
                std::uint8_t debug) {
  double result = 0;
  auto byCode = absence_detail::absenceDays("O_REVAPE", EMP.EMPLEADO.raw(), from, to,
                                            absenceTypes.view(), grouping.view());
  // When the read failed the result stays 0 and no DIAS line is traced; the failure has its own
  // trace.
  if (byCode) {
    std::string detail;
    for (const auto& [c, days] : *byCode) {
      result += days;
      detail += " " + c + " " + rt::numberText(days);
    }
    if (debug != 0)
      data::trace(" O_REVAPE " + rt::trim(EMP.EMPLEADO.raw()) + " DEL " + rt::dayText(from) +
                  " AL " + rt::dayText(to) + " DIAS" + detail);
  }
  result = finiteOr0(result);
  VEKS_LOG("O_REVAPE",
           {logArg(absenceTypes), logArg(from), logArg(to), logArg(grouping), logArg(debug)},
           logArg(result));
  return result;
}

std::uint8_t O_RSTVAC(TextArg employee, rt::Day from, rt::Day to, TextArg dayClass,
                      const GLOQVAC_Queue* spells) {
  std::vector<std::pair<rt::Day, rt::Day>> spans;
  if (spells == nullptr) spells = spellsQueue();  // the run's spells when the caller gives none
  // The employee argument is only logged: the spans come from the globals or from the queue given,
  // so these must already describe the employee meant.
  switch (GLO.W_VAC) {
    case 1: case 2: case 3: case 4: case 5: case 7:
      if (auto s = absence_detail::globalSpellDays()) spans.push_back(*s);
      break;
    case 9:
      // Several spells: the caller did not walk them through the globals, so the queue answers.
      if (spells != nullptr) spans = absence_detail::spellDays(*spells);
      break;
    default:
      break;  // no vacation activity
  }
  // Overlapping spells count a day once, and an inverted range gives 0.
  const std::int64_t days =
      absence_detail::daysInUnion(std::move(spans), from, to, dayClass.view(), "O_RSTVAC");
  // Limited to what the 8-bit result can hold.
  const auto result = static_cast<std::uint8_t>(std::min<std::int64_t>(days, 255));
  VEKS_LOG("O_RSTVAC", {logArg(employee), logArg(from), logArg(to), logArg(dayClass)},
           logArg(result));
  return result;
}

double O_RESTBA(TextArg grouping, TextArg employee, std::uint8_t kind) {
  const rt::Day change = GLO.W_F_CAMBIO;
  // Starts with the whole period, which stands for any kind other than 3 or 5. For a period of 100
  // to 130 with the change on 115, kind 3 covers 100 to 114 and kind 5 covers 115 to 130.
  rt::Day first = GLO.F_INICIAL, last = GLO.F_FINAL;
  if (kind == 3) {
    // Without a change the whole period counts as "before", so kinds 3 and 5 together still cover
    // it exactly once.
    if (change > 0) last = change - 1;  // before the change
  } else if (kind == 5) {
    if (change > 0) first = change;     // from the change on
    else last = first - 1;              // no change: nothing is "after" it
  }
  double sum = 0;
  // Applied to both sources so that they follow one rule: the operation must be blank and F_P_LIQ
  // must lie in [first, last]. Concepts outside the grouping add nothing, the others their hours
  // times the factor.
  auto take = [&](std::string_view operation, std::string_view conceptCode, double hours,
                  rt::Day liquidated) {
    if (!rt::isBlank(operation) || liquidated < first || liquidated > last) return;
    if (auto f = groupingFactor(grouping.view(), conceptCode)) sum += finiteOr0(hours) * *f;
  };
  if (!rt::isBlank(grouping.view())) {
    // For the employee in the EMP buffer the novelties in memory are used, so no table is read.
    if (rt::eqCode(employee.view(), EMP.EMPLEADO.raw())) {
      for (const TBN_Entry& e : GLO.TAB_N.entries())
        take(e.OPERACION.raw(), e.CONCEPTO.raw(), e.HORAS, e.F_P_LIQ);
    } else {
      // Another employee: the novelties of the run identity, read with the library's own
      // cursor so the caller's NVN buffer stays where it is.
      data::ErrorStateGuard keep;
      static thread_local NVN_Table own;
      int rc = own.sql("SELECT * FROM NVN WHERE NVN.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) +
                       " AND NVN.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM) +
                       " AND NVN.ANO = " + FNSQLFMT(GLO.ANO) + " AND NVN.MES = " +
                       FNSQLFMT(GLO.MES) + " AND NVN.PERIODO = " + FNSQLFMT(GLO.PRD) +
                       " AND NVN.EMPLEADO = " + FNSQLFMT(employee) +
                       " AND NVN.OPERACION <> " + FNSQLFMT("5") + " ORDER BY NVN.CNSNVN");
      while (rc == data::kNoError && (rc = own.next()) == data::kNoError)
        take(own.OPERACION.raw(), own.CONCEPTO.raw(), own.HORAS, own.F_P_LIQ);
      if (rc != data::kNoCurrentRecord) {
        traceReadError("O_RESTBA", "NVN");
        // Rows taken before the failure are already in the sum; a partial figure is dropped in
        // favour of 0.
        sum = 0;
      }
    }
  }
  const double result = finiteOr0(sum);
  VEKS_LOG("O_RESTBA", {logArg(grouping), logArg(employee), logArg(kind)}, logArg(result));
  return result;
}

std::string O_LISTARST(TextArg list, TextArg document, TextArg employee, TextArg key,
                       std::uint8_t flag, TextArg description, TextArg type, SettingDefault def) {
  std::string result = "0";
  // Any other list returns "0" at once, without reading the setting.
  if (code(list.view()) == "RI") {
    const std::string setting = code(LEERVSV(key, flag, description, type, def));
    if (setting == "S" || setting == "M") {
      const rt::Day first = GLO.F_INICIAL, last = GLO.F_FINAL;
      bool wholePeriod = false;
      if (first > 0 && first <= last) {
        auto spans = absence_detail::incapacities("O_LISTARST", employee.view(), first, last);
        // One incapacity must cover the period alone. For 100 to 130, spans of 100 to 115 and 116
        // to 130 do not qualify, though together they leave no gap.
        if (spans)
          wholePeriod = std::any_of(spans->begin(), spans->end(), [&](const auto& s) {
            return s.first <= first && s.second >= last;
          });
      }
      // The setting picks the effect: "S" changes the result to "1", while "M" only issues the
      // message and leaves the result at "0".
      if (wholePeriod && setting == "S") result = "1";
      if (wholePeriod && setting == "M") O_CREAMG("Empleado incapacitado todo el periodo");
    }
  }
  VEKS_LOG("O_LISTARST",
           {logArg(list), logArg(document), logArg(employee), logArg(key), logArg(flag),
            logArg(description), logArg(type), def.text()},
           result);
  return result;
}

}  // namespace tobra::veks
