#include "platform/veks/read_failures.h"
#include "platform/veks/salary.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/trace.h"
#include "platform/veks/employee_scope.h"
#include "platform/veks/groupings.h"
#include "platform/veks/sql_literal.h"

namespace tobra::veks {

namespace {

// What the salary operations need of one salary-history row.
struct SalaryRow {
  std::int32_t number = 0;  // HSL:CNSHSL (the row's rowid)
  rt::Day raise = 0;        // HSL:F_AUMENTO (0 when the row has no date)
  double salary = 0;        // HSL:SALARIO
  HSL_Record record;        // the whole row, as a fetch of it fills HSL
};

// The salary history is kept per employee; a write to it through the data library (none in a
// run today) reads it again.
const bool salaryHistoryKept = keepRowsOf("HSL");

// Every salary-history row of the current employee, in date order then row order; nullptr when
// they cannot be read (traced under `operation`). The library's own cursor: the caller's `HSL`
// buffer does not move. Within the run's employee scope the rows are read once per employee.
const std::vector<SalaryRow>* employeeRows(std::string_view operation) {
  struct Kept {
    KeptStamp stamp;
    std::string employee;
    std::vector<SalaryRow> rows;
  };
  static thread_local Kept kept;
  static thread_local HSL_Table own;
  const KeptStamp now = keptStamp();
  if (now.scope != 0 && kept.stamp == now && kept.employee == EMP.EMPLEADO.raw())
    return &kept.rows;
  kept.stamp = KeptStamp{};
  kept.rows.clear();
  int rc = own.sql("SELECT * FROM HSL WHERE HSL.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) +
                   " ORDER BY HSL.F_AUMENTO, HSL.CNSHSL");
  while (rc == data::kNoError && (rc = own.next()) == data::kNoError)
    kept.rows.push_back({own.CNSHSL, own.F_AUMENTO,
                         std::isfinite(own.SALARIO) ? own.SALARIO : 0.0, own.rec()});
  if (rc != data::kNoCurrentRecord) {
    traceReadError(operation, "HSL");
    kept.rows.clear();
    return nullptr;
  }
  kept.stamp = now;
  kept.employee = EMP.EMPLEADO.raw();
  return &kept.rows;
}

// The row in force on `day` when `inclusive` (latest date <= day), or before it (latest date
// < day); equal dates: the highest row number. nullptr when no row qualifies.
const SalaryRow* rowInForce(const std::vector<SalaryRow>& rows, rt::Day day, bool inclusive) {
  const SalaryRow* best = nullptr;
  for (const SalaryRow& r : rows) {
    if (inclusive ? r.raise > day : r.raise >= day) continue;
    if (best == nullptr || r.raise > best->raise ||
        (r.raise == best->raise && r.number > best->number))
      best = &r;
  }
  return best;
}

// Fills the thread's HSL buffer with row `number` by its key; false when it is missing or
// cannot be read (a read error is traced). A row among the employee's rows just read is taken
// from them (the number is the table's unique key, so it is the row the fetch would find).
bool positionOn(std::int32_t number, const std::vector<SalaryRow>& rows) {
  for (const SalaryRow& r : rows) {
    if (r.number != number) continue;
    HSL.rec() = r.record;
    if (HSL.fetchedFromMemory(number) == data::kNoError) return true;
    traceReadError("O_CNSHSL", "HSL");
    return false;
  }
  HSL.clear();
  HSL.CNSHSL = number;
  int rc = HSL.get(HSL.HSLLLAVE0);
  if (rc == data::kNoError) return true;
  if (rc != data::kRecordNotFound) traceReadError("O_CNSHSL", "HSL");
  return false;
}

}  // namespace

std::uint8_t O_CNSHSL() {
  std::uint8_t result = 1;
  if (const std::vector<SalaryRow>* rows = employeeRows("O_CNSHSL")) {
    const SalaryRow* row = rowInForce(*rows, GLO.F_FINAL, true);
    std::int32_t number = row != nullptr ? row->number : 0;
    if (number == 0 && EMP.CNSHSL > 0) {
      // No row dated for the period: the row the employee master names, when it exists.
      static thread_local HSL_Table probe;
      probe.clear();
      probe.CNSHSL = EMP.CNSHSL;
      int rc = probe.get(probe.HSLLLAVE0);
      if (rc == data::kNoError) number = EMP.CNSHSL;
      else if (rc != data::kRecordNotFound) traceReadError("O_CNSHSL", "HSL");
    }
    if (number != 0 && positionOn(number, *rows)) result = 0;
  }
  VEKS_LOG("O_CNSHSL", {}, logArg(result));
  return result;
}

double O_FCTHSL(TextArg employee, TextArg payStructure, TextArg salaryType) {
  // No pay-structure table exists in the database to weigh a salary record by: the whole salary.
  const double factor = 1.0;
  VEKS_LOG("O_FCTHSL", {logArg(employee), logArg(payStructure), logArg(salaryType)},
           logArg(factor));
  return factor;
}

rt::Day firstSalaryDay() {
  const std::vector<SalaryRow>* rows = employeeRows("firstSalaryDay");
  if (rows == nullptr) return 0;
  for (const SalaryRow& row : *rows)  // in date order; a row without a date reads as 0
    if (row.raise > 0) return row.raise;
  return 0;
}

std::int32_t O_CHGSAL(rt::Day from, rt::Day to) {
  std::int32_t change = 0;
  double previousHourly = GLO.W_SALH_ACT;
  if (const std::vector<SalaryRow>* rows = employeeRows("O_CHGSAL")) {
    // A change needs an earlier salary to change from: the first row of the history (the
    // salary the employee was hired at, often dated on the hiring date) is not a change.
    for (const SalaryRow& r : *rows)
      if (r.raise > from && r.raise <= to && r.raise > change &&
          rowInForce(*rows, r.raise, false) != nullptr)
        change = r.raise;
    if (change != 0) {
      const SalaryRow* before = rowInForce(*rows, change, false);
      const double hours = TNM.DIAS_P * TNM.HRS_DIA;
      previousHourly = 0;
      if (before != nullptr && std::isfinite(hours) && hours > 0) {
        const double v = before->salary / hours;
        previousHourly = std::isfinite(v) ? v : 0.0;
      }
    }
  }
  GLO.W_F_CAMBIO = change;
  GLO.W_SALH_ANT = previousHourly;
  VEKS_LOG("O_CHGSAL", {logArg(from), logArg(to)}, logArg(change));
  return change;
}

namespace {

// The sum over the EMPC rows of the employee and template `templateKey` whose concept is a member
// of `grouping` of EMPC:VALOR x sign x percentage / 100; 0 for a blank grouping or one without
// members, and 0 when the rows cannot be read (traced under `operation` and counted).
double templateSum(std::string_view operation, TextArg employee, TextArg templateKey,
                   TextArg grouping) {
  double sum = 0;
  if (rt::isBlank(grouping.view()) || !groupingHasMembers(grouping.view())) return sum;
  // The library's own cursor: the caller's EMPC buffer stays on its row.
  static thread_local EMPC_Table own;
  int rc = own.sql("SELECT * FROM EMPC WHERE EMPC.EMPLEADO = " + FNSQLFMT(employee) +
                   " AND EMPC.CNSEMPB = " + FNSQLFMT(rt::trim(templateKey.view())) +
                   " ORDER BY EMPC.CONCEPTO");
  while (rc == data::kNoError && (rc = own.next()) == data::kNoError) {
    std::optional<double> factor = groupingFactor(grouping.view(), own.CONCEPTO.raw());
    if (factor && std::isfinite(own.VALOR)) sum += own.VALOR * *factor;
  }
  if (rc != data::kNoCurrentRecord) {
    traceReadError(operation, "EMPC");
    return 0;
  }
  return std::isfinite(sum) ? sum : 0.0;
}

}  // namespace

double O_SALEMPM(TextArg employee, TextArg templateKey, TextArg salaryType, TextArg grouping) {
  const double sum = templateSum("O_SALEMPM", employee, templateKey, grouping);
  VEKS_LOG("O_SALEMPM",
           {logArg(employee), logArg(templateKey), logArg(salaryType), logArg(grouping)},
           logArg(sum));
  return sum;
}

double O_SALEMPC(TextArg employee, TextArg templateKey, TextArg salaryType, TextArg grouping) {
  const double amount = templateSum("O_SALEMPC", employee, templateKey, grouping);
  VEKS_LOG("O_SALEMPC",
           {logArg(employee), logArg(templateKey), logArg(salaryType), logArg(grouping)},
           logArg(amount));
  return amount;
}

}  // namespace tobra::veks
