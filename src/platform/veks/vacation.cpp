#include "platform/veks/read_failures.h"
#include "platform/veks/vacation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/employee_scope.h"
#include "platform/veks/periods.h"
#include "platform/veks/sql_literal.h"

namespace tobra::veks {

namespace {

using rt::eqCode;

// The run's period and identity as they stand at the call.
struct RunPeriod {
  rt::Day first = 0;  // FI
  rt::Day last = 0;   // FF
  double periodDays = 0;  // TNM:DIAS_P
  std::string year, month, period;
  rt::Day nextEnd = 0;  // the last day of the calendar's next period
};

// The record is locked to the run's own payment period.
bool payableNow(const VAC_Record& r, const RunPeriod& p) {
  return eqCode(r.ANOP.raw(), p.year) && eqCode(r.MESP.raw(), p.month) &&
         eqCode(r.PRDP.raw(), p.period);
}

bool lockedToPeriod(const VAC_Record& r) { return eqCode(r.INDPER.raw(), "1"); }

// The run's period and payment identity.
RunPeriod runPeriod() {
  RunPeriod p;
  p.first = GLO.F_INICIAL;
  p.last = GLO.F_FINAL;
  p.periodDays = std::isfinite(TNM.DIAS_P) ? TNM.DIAS_P : 0.0;
  p.year = rt::trim(GLO.ANO.raw());
  p.month = rt::trim(GLO.MES.raw());
  p.period = rt::trim(GLO.PRD.raw());
  p.nextEnd = followingPeriodEnd(GLO.TIPO_NOM.raw(), GLO.CLASE_NOM.raw(), p.year, p.month,
                                 p.period, p.last, p.periodDays);
  return p;
}

// Registered and not yet paid, and not held for another payment period.
bool isDue(const VAC_Record& r, const RunPeriod& p) {
  return eqCode(r.ESTADO.raw(), "1") && (!lockedToPeriod(r) || payableNow(r, p));
}

// A payment period as one number (year, month, period), 0 when any part is blank or not a
// number: such a period is earlier than no other.
long long periodNumber(std::string_view year, std::string_view month, std::string_view period) {
  const std::int32_t y = rt::toInt(year), m = rt::toInt(month), n = rt::toInt(period);
  if (y <= 0 || m <= 0 || n <= 0) return 0;
  return (static_cast<long long>(y) * 100 + m) * 100 + n;
}

// A record not due in this run whose payment period (ANOP/MESP/PRDP, as the host recorded the
// period that paid it) is earlier than the run's: that period's run paid it, and, when the leave
// fell after that period's end, paid in advance every day up to the day before the leave.
bool paidByEarlierPeriod(const VAC_Record& r, const RunPeriod& p) {
  const long long paid = periodNumber(r.ANOP.raw(), r.MESP.raw(), r.PRDP.raw());
  const long long run = periodNumber(p.year, p.month, p.period);
  return paid > 0 && run > 0 && paid < run;
}

// The last day of a payment period the calendar has no row for: the month's end, or for a
// period before the month's last (a first half-month) the end of its share of the month, one
// payroll period (TNM:DIAS_P) a period, the number of periods of a month being the payroll
// type's 30 days over its days per period. 0 when the period is not a number.
rt::Day paymentPeriodEndWithoutRow(const VAC_Record& r) {
  const std::int32_t y = rt::toInt(r.ANOP.raw()), m = rt::toInt(r.MESP.raw()),
                     n = rt::toInt(r.PRDP.raw());
  if (y <= 0 || m < 1 || m > 12) return 0;
  const std::int32_t last = rt::lastDayOfMonth(m, y);
  const double days = std::isfinite(TNM.DIAS_P) ? TNM.DIAS_P : 0.0;
  const long perMonth = days > 0 ? std::lround(30.0 / days) : 1;
  if (perMonth >= 2 && n >= 1 && n < perMonth) {
    const double end = n * days;
    if (end >= 1 && end < last) return rt::date(m, static_cast<std::int32_t>(end), y);
  }
  return rt::date(m, last, y);
}

// The paying period of a record paid earlier paid the days before its leave in advance: it paid
// them when the leave fell within its next period (the rule that made the spell "leaves in the
// period" (2) in that period's run), and when no other spell that period paid lay between its
// end and this leave: that period's run paid in advance only up to the first leave after its
// end (the days after that spell's return are the period's they fall in). A record paid, or
// locked, further ahead had only its vacation pay with that period: each period up to the leave
// paid its own days. `others` are the employee's other records (the record itself may be among
// them).
bool paidInAdvance(const VAC_Record& r, const std::vector<const VAC_Record*>& others) {
  const rt::Day withoutRow = paymentPeriodEndWithoutRow(r);
  const double days = std::isfinite(TNM.DIAS_P) ? TNM.DIAS_P : 0.0;
  const rt::Day reach = followingPeriodEnd(GLO.TIPO_NOM.raw(), GLO.CLASE_NOM.raw(), r.ANOP.raw(),
                                           r.MESP.raw(), r.PRDP.raw(), withoutRow, days);
  if (r.F_SAL_R > reach) return false;
  const rt::Day paidEnd = calendarPeriodEnd(GLO.TIPO_NOM.raw(), GLO.CLASE_NOM.raw(),
                                            r.ANOP.raw(), r.MESP.raw(), r.PRDP.raw(), withoutRow);
  const long long paidBy = periodNumber(r.ANOP.raw(), r.MESP.raw(), r.PRDP.raw());
  for (const VAC_Record* o : others) {
    if (o == nullptr || rt::isBlank(o->ESTADO.raw())) continue;
    if (o->F_SAL_R <= 0 || o->F_REG_R <= o->F_SAL_R) continue;  // no time taken
    // A spell the same period paid, leaving before this one and still away at that period's
    // end: the period's advance stopped at its leave.
    if (periodNumber(o->ANOP.raw(), o->MESP.raw(), o->PRDP.raw()) == paidBy &&
        o->F_SAL_R < r.F_SAL_R && o->F_REG_R > paidEnd)
      return false;
  }
  return true;
}

// Paid by an earlier period, in advance (see paidInAdvance).
bool paidEarlierInAdvance(const VAC_Record& r, const RunPeriod& p,
                          const std::vector<const VAC_Record*>& others) {
  return paidByEarlierPeriod(r, p) && paidInAdvance(r, others);
}

// The state of a time spell against the period; 0 when the record is not a spell of it.
std::uint8_t spellState(const VAC_Record& r, const RunPeriod& p,
                        const std::vector<const VAC_Record*>& others) {
  const rt::Day s = r.F_SAL_R;
  const rt::Day ret = r.F_REG_R;
  if (s <= 0 || ret <= s) return 0;  // no time taken
  const rt::Day l = ret - 1;         // last vacation day
  const bool due = isDue(r, p);
  if (s > p.last) {
    // Leaves after the period: the days before the leave are paid with it in advance when the
    // leave falls within the next period of the payroll calendar. A leave further ahead is no
    // spell of this period, locked to it or not: each period up to the one before the leave
    // pays its own days (the vacation pay of a due record is the vacation procedures' own
    // matter, they read the records themselves).
    if (!due) return 0;
    return s <= p.nextEnd ? 2 : 0;
  }
  if (l < p.first) {
    // Enjoyed before the period: a late liquidation locked to this payment period.
    return due && lockedToPeriod(r) && payableNow(r, p) ? 7 : 0;
  }
  if (l >= p.last) {
    if (s <= p.first) return due ? 2 : 1;  // away the whole period
    // Leaves in the period, back after it. Paid by an earlier period whose next period reached
    // the leave, the days before the leave were paid then (in advance), so the spell is "on
    // vacation" (1) for this one: the basic salary pays those days again only under the
    // pending-basic rule, which is exactly when the earlier run left them unpaid. Otherwise 4:
    // the days before the leave are paid here (a record paid two periods or more before its
    // leave had only its vacation pay there, and one whose paying period's advance stopped at
    // an earlier spell's leave had not the days after that spell's return).
    if (due) return 2;
    return paidEarlierInAdvance(r, p, others) ? 1 : 4;
  }
  if (s < p.first) return due ? 2 : 3;  // back in the period
  // Wholly inside the period: the spell leaves in it, so a due one is "leaves in the period"
  // (2), the state every procedure that pays or gates on a leave in the period accepts
  // (LQ005, LQ051, the premiums' vacation gates). The basic salary's leave routine pays the
  // days before the leave and, through its return gate, the days after a return inside the
  // period. 7 stays for a late liquidation of a spell enjoyed before the period.
  return due ? 2 : 5;
}

bool moneyDay(const VAC_Record& r, rt::Day d) {
  return eqCode(r.IND_DINERO.raw(), "1") && r.F_ID > 0 && r.F_ID <= d &&
         d <= std::max(r.F_FD, r.F_ID);
}

// Money days of the record meet the period, or the record is due with money days.
bool paysMoney(const VAC_Record& r, const RunPeriod& p) {
  if (!eqCode(r.IND_DINERO.raw(), "1")) return false;
  if (isDue(r, p)) return true;
  return r.F_ID > 0 && r.F_ID <= p.last && std::max(r.F_FD, r.F_ID) >= p.first;
}

// The date vector of the spells: 90 days from the first spell's leave (at most 31 days before
// the period, never after its start), each day a vacation day ("V", with the state of the spell
// it belongs to) of any spell, or a day the basic salary may pay ("N"). Every spell carries this
// same vector, so a procedure that counts on the first spell's vector sees every spell's days.
// Spells are in ascending leave order; a day two spells claim takes the earlier one's state.
void fillVectors(std::vector<GLOQVAC_Entry>& spells, const RunPeriod& p) {
  if (spells.empty()) return;
  const rt::Day d0 =
      std::max(std::min(p.first, spells.front().RECORD.F_SAL_R), p.first - 31);
  auto tailOf = [&](const VAC_Record& r) {
    const std::string payMonth = rt::trim(r.ANOP.raw()) + rt::trim(r.MESP.raw());
    return !rt::isBlank(payMonth) && payMonth < p.year + p.month;
  };
  const bool firstTail = tailOf(spells.front().RECORD);
  std::array<VECTORFECHA_Slot, kVectorFechaDays> vector{};
  for (std::size_t i = 0; i < kVectorFechaDays; ++i) {
    VECTORFECHA_Slot& slot = vector[i];
    const rt::Day d = d0 + static_cast<rt::Day>(i);
    const GLOQVAC_Entry* owner = nullptr;
    bool money = false;
    for (const GLOQVAC_Entry& e : spells) {
      const VAC_Record& r = e.RECORD;
      if (owner == nullptr && r.F_SAL_R <= d && d <= r.F_REG_R - 1) owner = &e;
      if (moneyDay(r, d)) money = true;
    }
    slot.FECHA = d;
    slot.VACACIONES = owner != nullptr ? "V" : "";
    slot.NORMAL = owner != nullptr ? "" : "N";
    slot.WVAC = owner != nullptr ? std::to_string(owner->W_VAC) : "";
    slot.DINERO = money ? "1" : "";
    slot.COLA = (owner != nullptr ? tailOf(owner->RECORD) : firstTail) ? "1" : "0";
  }
  for (GLOQVAC_Entry& e : spells) e.VECTORFECHA = vector;
}

std::string employeeVacationsStatement() {
  return "SELECT * FROM VAC WHERE VAC.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) +
         " ORDER BY VAC.ANO, VAC.CNS";
}

const bool vacationsKept = keepRowsOf("VAC");

}  // namespace

const std::vector<KeptVacation>* keptVacations(bool& failed) {
  (void)vacationsKept;
  failed = false;
  if (employeeScope() == 0) return nullptr;
  static thread_local KeptRows<std::vector<KeptVacation>> kept;
  static thread_local VAC_Table own;
  std::string literal = FNSQLFMT(EMP.EMPLEADO);
  if (const std::vector<KeptVacation>* rows = kept.find(literal)) return rows;
  std::vector<KeptVacation> rows;
  int rc = own.sql(employeeVacationsStatement());
  while (rc == data::kNoError && (rc = own.next()) == data::kNoError)
    rows.push_back({own.rec(), own.lastRowid()});
  if (rc != data::kNoCurrentRecord) {
    failed = true;
    return nullptr;
  }
  return kept.keep(std::move(literal), std::move(rows));
}

bool vacationRecordDue(const VAC_Record& record) { return isDue(record, runPeriod()); }

namespace {

RunPeriod runIdentity() {
  RunPeriod p;
  p.year = rt::trim(GLO.ANO.raw());
  p.month = rt::trim(GLO.MES.raw());
  p.period = rt::trim(GLO.PRD.raw());
  return p;
}

// The records of the run's spells queue: the employee's other spells of the period, the ones
// that can stop a paying period's advance short of a leave in it.
std::vector<const VAC_Record*> spellRecords() {
  std::vector<const VAC_Record*> records;
  if (const GLOQVAC_Queue* spells = spellsQueue())
    for (std::size_t i = 0; i < spells->records(); ++i)
      records.push_back(&spells->entries()[i].RECORD);
  return records;
}

}  // namespace

bool paidBeforeLeave(const VAC_Record& record) {
  const RunPeriod p = runIdentity();
  return paidByEarlierPeriod(record, p) && paidInAdvance(record, spellRecords());
}

bool paidWithoutTheDaysBefore(const VAC_Record& record) {
  const RunPeriod p = runIdentity();
  return paidByEarlierPeriod(record, p) && !paidInAdvance(record, spellRecords());
}

void O_VACACI(GLOQVAC_Queue& spells) {
  spells.free();
  GLO.W_VAC = 0;
  GLO.F_SAL_R = 0;
  GLO.F_REG_R = 0;
  GLO.IND_DINERO = "0";

  const RunPeriod p = runPeriod();

  // The records that count first, then each one's state: a record's state may depend on the
  // employee's other records (an earlier spell that stopped its paying period's advance).
  std::vector<VAC_Record> counted;
  auto consider = [&](const VAC_Record& r) {
    if (rt::isBlank(r.ESTADO.raw())) return;  // a record that does not count
    counted.push_back(r);
  };
  bool failed = false;
  int rc = data::kNoCurrentRecord;
  if (const std::vector<KeptVacation>* kept = keptVacations(failed)) {
    for (const KeptVacation& k : *kept) consider(k.record);
    data::setError(data::kNoCurrentRecord, "VAC");  // as the end of the statement's rows
  } else if (failed) {
    rc = data::errorCode();
  } else {
    // The library's own cursor: the caller's VAC buffer stays where it is.
    static thread_local VAC_Table own;
    rc = own.sql(employeeVacationsStatement());
    while (rc == data::kNoError && (rc = own.next()) == data::kNoError) consider(own.rec());
  }
  if (rc != data::kNoCurrentRecord) {
    traceReadFailure(" O_VACACI ERROR LEYENDO VAC " + std::to_string(data::errorCode()) + " " +
                data::errorText() + " " + data::fileError());
    VEKS_LOG("O_VACACI", {}, "");
    return;
  }

  std::vector<const VAC_Record*> others;
  others.reserve(counted.size());
  for (const VAC_Record& r : counted) others.push_back(&r);
  std::vector<GLOQVAC_Entry> found;
  bool money = false;
  for (const VAC_Record& r : counted) {
    if (paysMoney(r, p)) money = true;
    const std::uint8_t state = spellState(r, p, others);
    if (state == 0) continue;
    GLOQVAC_Entry e;
    e.RECORD = r;
    e.W_VAC = state;
    found.push_back(std::move(e));
  }

  // Ascending leave date; the read order (year, sequence) breaks ties.
  std::stable_sort(found.begin(), found.end(), [](const GLOQVAC_Entry& a, const GLOQVAC_Entry& b) {
    return a.RECORD.F_SAL_R < b.RECORD.F_SAL_R;
  });
  fillVectors(found, p);
  for (GLOQVAC_Entry& e : found) {
    spells.buffer() = e;
    spells.add();
  }

  if (found.size() == 1) {
    GLO.W_VAC = found.front().W_VAC;
    GLO.F_SAL_R = found.front().RECORD.F_SAL_R;
    GLO.F_REG_R = found.front().RECORD.F_REG_R;
  } else if (found.size() > 1) {
    GLO.W_VAC = 9;
    GLO.F_SAL_R = found.front().RECORD.F_SAL_R;
    GLO.F_REG_R = found.back().RECORD.F_REG_R;
  }
  if (money) GLO.IND_DINERO = "1";
  VEKS_LOG("O_VACACI", {}, "");
}

namespace {
const GLOQVAC_Queue* spellsInForce = nullptr;
}

void setSpellsQueue(const GLOQVAC_Queue* spells) { spellsInForce = spells; }
const GLOQVAC_Queue* spellsQueue() { return spellsInForce; }

void loadSpell(const GLOQVAC_Entry& spell) {
  GLO.F_SAL_R = spell.RECORD.F_SAL_R;
  GLO.F_REG_R = spell.RECORD.F_REG_R;
  GLO.W_VAC = spell.W_VAC;
}

void forEachSpell(const std::function<void(std::size_t number, const GLOQVAC_Entry& spell)>& step) {
  if (const GLOQVAC_Queue* spells = spellsQueue()) {
    // The count is read at every turn: a step never runs on an entry the queue no longer holds.
    for (std::size_t i = 0; i < spells->records(); ++i) {
      const GLOQVAC_Entry& spell = spells->entries()[i];
      loadSpell(spell);
      step(i + 1, spell);
    }
  }
  GLO.W_VAC = 9;
}

}  // namespace tobra::veks
