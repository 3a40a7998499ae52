#include "platform/veks/read_failures.h"
#include "platform/veks/bases.h"
#include "platform/veks/movements.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/trace.h"
#include "platform/veks/employee_scope.h"
#include "platform/veks/groupings.h"
#include "platform/veks/movements.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

namespace {

using rt::finiteOrZero;

void forgetOwners() {
  GLO.QMLQ_OWNER = QueueOwner{};
  GLO.QACU_OWNER = QueueOwner{};
}

const bool registered = (onVeksReset(forgetOwners), onRunCachesInvalidated(forgetOwners), true);

QueueOwner currentOwner(std::string_view employee) {
  QueueOwner o;
  o.loaded = true;
  o.EMPLEADO = rt::trim(employee);
  o.TIPO_NOM = GLO.TIPO_NOM.raw();
  o.CLASE_NOM = GLO.CLASE_NOM.raw();
  o.ANO = GLO.ANO.raw();
  o.MES = GLO.MES.raw();
  o.PRD = GLO.PRD.raw();
  return o;
}

bool sameOwner(const QueueOwner& a, const QueueOwner& b) {
  return a.loaded && b.loaded && rt::eqCode(a.EMPLEADO.raw(), b.EMPLEADO.raw()) &&
         rt::eqCode(a.TIPO_NOM.raw(), b.TIPO_NOM.raw()) &&
         rt::eqCode(a.CLASE_NOM.raw(), b.CLASE_NOM.raw()) &&
         rt::eqCode(a.ANO.raw(), b.ANO.raw()) && rt::eqCode(a.MES.raw(), b.MES.raw()) &&
         rt::eqCode(a.PRD.raw(), b.PRD.raw());
}

// True when the row belongs to the run identity (the current run is never an earlier one).
bool isRunIdentity(std::string_view type, std::string_view cls, std::string_view year,
                   std::string_view month, std::string_view period) {
  return rt::eqCode(type, GLO.TIPO_NOM.raw()) && rt::eqCode(cls, GLO.CLASE_NOM.raw()) &&
         rt::eqCode(year, GLO.ANO.raw()) && rt::eqCode(month, GLO.MES.raw()) &&
         rt::eqCode(period, GLO.PRD.raw());
}

// What the accumulation operations take of one accumulation row (ACU), as read.
struct AccrualRow {
  std::string type, cls, year, month, period, conceptCode;
  rt::Day paid = 0;  // the date part of F_P
  double quantity = 0, hours = 0, value = 0;
  std::string reference;  // N_PRESTAMO, trimmed: the loan or order the amount was paid under
};

// The accumulation row in `acu`'s buffer.
AccrualRow rowOf(const ACU_Table& acu) {
  return {std::string(acu.TIPO_NOM.raw()), std::string(acu.CLASE_NOM.raw()),
          std::string(acu.ANO.raw()),      std::string(acu.MES.raw()),
          std::string(acu.PERIODO.raw()),  std::string(acu.CONCEPTO.raw()),
          acu.F_P.date,                    acu.CANTIDAD,
          acu.HORAS,                       acu.VALOR,
          rt::trim(acu.N_PRESTAMO.raw())};
}

const bool accrualsKept = keepRowsOf("ACU");

// Every accumulation row of one employee code with a payment date, in payment order (the run
// identity's too), kept for the employee's scope: the operations of one employee load his
// accumulated rows up to a date (O_CARGARACU) and sum windows of them (O_SALPRO) one after the
// other, each a statement of its own. `dated` is false when a row's payment date does not read
// as a date (a text the database compares as it stands): then no window is answered from them.
struct EmployeeAccruals {
  bool dated = true;
  std::vector<AccrualRow> rows;
};

// The kept rows of `code` in the calling thread's employee scope, read now when they are not kept
// yet; nullptr when they cannot be read (the thread's error state tells why; nothing is kept).
// Only called inside a scope.
const EmployeeAccruals* employeeAccruals(const std::string& code) {
  (void)accrualsKept;
  static thread_local KeptRows<EmployeeAccruals> kept;
  static thread_local ACU_Table own;
  if (const EmployeeAccruals* rows = kept.find(code)) return rows;
  EmployeeAccruals read;
  int rc = own.sql("SELECT * FROM ACU WHERE ACU.EMPLEADO = " + FNSQLFMT(code) +
                   " AND ACU.F_P IS NOT NULL ORDER BY ACU.F_P, ACU.CNSACU");
  while (rc == data::kNoError && (rc = own.next()) == data::kNoError) {
    if (own.F_P.date == 0) read.dated = false;
    read.rows.push_back(rowOf(own));
  }
  if (rc != data::kNoCurrentRecord) return nullptr;
  return kept.keep(code, std::move(read));
}

// True when the statements' bound for day `d` ('YYYYMMDD') compares with the stored payment
// dates as `d` compares with their date parts: kept rows answer a window only then.
// The answer depends on the day alone, and each window asks it of the same two or three days
// for every employee: the thread keeps its last few answers.
bool comparableBound(rt::Day d) {
  struct Answer {
    rt::Day day = 0;
    bool known = false;
    bool comparable = false;
  };
  static thread_local Answer kept[8];
  static thread_local unsigned next = 0;
  for (const Answer& a : kept)
    if (a.known && a.day == d) return a.comparable;
  const std::string text = rt::formatDate(d, "@D12");
  const bool comparable = text.size() == 8 && rt::parseDate(text, "@D12") == d;
  kept[next++ % 8] = {d, true, comparable};
  return comparable;
}

// Calls `each` with `employee`'s accumulation rows paid (date part) from `from` to `to`, in
// payment order, without the run identity's rows; false when they cannot be read. The library's
// own cursor over the index (EMPLEADO, F_P). Within the run's employee scope the window is taken
// from the employee's kept rows, exactly as the statement selects them (the run does not write
// ACU; a write through the library makes them read again), leaving the error state as the end
// of the statement's rows does. A failed read is not kept.
template <class Each>
bool eachAccrual(std::string_view employee, rt::Day from, rt::Day to, Each each) {
  const std::string code = rt::trim(employee);
  if (employeeScope() != 0 && comparableBound(from) && comparableBound(to + 1)) {
    const EmployeeAccruals* kept = employeeAccruals(code);
    if (kept == nullptr) return false;
    if (kept->dated) {
      for (const AccrualRow& r : kept->rows)
        if (r.paid >= from && r.paid <= to &&
            !isRunIdentity(r.type, r.cls, r.year, r.month, r.period))
          each(r);
      data::setError(data::kNoCurrentRecord, "ACU");
      return true;
    }
  }
  static thread_local ACU_Table own;
  int rc = own.sql("SELECT * FROM ACU WHERE ACU.EMPLEADO = " + FNSQLFMT(code) +
                   " AND ACU.F_P >= " + FNSQLFMT(rt::formatDate(from, "@D12")) +
                   " AND ACU.F_P < " + FNSQLFMT(rt::formatDate(to + 1, "@D12")) +
                   " ORDER BY ACU.F_P, ACU.CNSACU");
  while (rc == data::kNoError && (rc = own.next()) == data::kNoError) {
    if (isRunIdentity(own.TIPO_NOM.raw(), own.CLASE_NOM.raw(), own.ANO.raw(), own.MES.raw(),
                      own.PERIODO.raw()))
      continue;
    each(rowOf(own));
  }
  return rc == data::kNoCurrentRecord;
}

// The run identity's movements of `employee` that grouping sums see: ESTADO blank or "2".
std::string runMovements(std::string_view employee) {
  return "SELECT * FROM MLQ WHERE MLQ.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) +
         " AND MLQ.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM) + " AND MLQ.ANO = " +
         FNSQLFMT(GLO.ANO) + " AND MLQ.MES = " + FNSQLFMT(GLO.MES) + " AND MLQ.PERIODO = " +
         FNSQLFMT(GLO.PRD) + " AND MLQ.EMPLEADO = " + FNSQLFMT(rt::trim(employee)) +
         " AND MLQ.ESTADO IN (" + FNSQLFMT("") + "," + FNSQLFMT("2") +
         ") ORDER BY MLQ.CNSMLQ";
}

// Reads the run's movements of `employee` through the library's own cursor, calling `row` for
// each; false on a read error (traced).
template <class Row>
bool readRunMovements(std::string_view employee, Row row) {
  static thread_local MLQ_Table own;
  int rc = own.sql(runMovements(employee));
  while (rc == data::kNoError && (rc = own.next()) == data::kNoError) row(own);
  if (rc != data::kNoCurrentRecord) {
    traceReadError("O_BASELQ", "MLQ");
    return false;
  }
  return true;
}

// GLO:QMLQ := the run's movements of `employee`; false when they cannot be read (queue empty).
bool loadRunMovements(std::string_view employee) {
  GLO.QMLQ.free();
  GLO.QMLQ_OWNER = QueueOwner{};
  bool ok = readRunMovements(employee, [](const MLQ_Table& m) { queueMovement(m); });
  if (!ok) {
    GLO.QMLQ.free();
    return false;
  }
  GLO.QMLQ_OWNER = currentOwner(employee);
  return true;
}

// The grouping's total over the movements `statement` selects (whole MLQ rows), through
// the library's own cursor: value (mode 0) or hours (mode 1) of each member's rows by its sign
// and percentage; rows in the state "1" do not count. A read that fails is traced as `operation`
// (and counted) and sums 0.
double sumSelectedMovements(
    std::string_view operation, std::string_view grouping, const std::string& statement,
    std::int32_t mode, const std::function<double(const MLQ_Table&)>& share = nullptr) {
  static thread_local MLQ_Table own;
  double sum = 0;
  int rc = own.sql(statement);
  while (rc == data::kNoError && (rc = own.next()) == data::kNoError) {
    if (rt::trim(own.ESTADO.raw()) == "1") continue;
    std::optional<double> f = groupingFactor(grouping, own.CONCEPTO.raw());
    if (!f) continue;
    const double part = share ? share(own) : 1.0;
    sum += finiteOrZero(mode == 1 ? own.HORAS : own.VALOR) * *f * part;
  }
  if (rc != data::kNoCurrentRecord) {
    traceReadError(operation, "MLQ");
    return 0;
  }
  return std::isfinite(sum) ? sum : 0;
}

}  // namespace

double O_BASELQ(TextArg grouping, TextArg employee, std::int32_t mode,
                std::optional<double> adjustment) {
  (void)registered;
  double sum = 0;
  if (groupingHasMembers(grouping.view())) {
    auto add = [&](std::string_view conceptCode, double hours, double value) {
      std::optional<double> f = groupingFactor(grouping.view(), conceptCode);
      if (f) sum += finiteOrZero(mode == 1 ? hours : value) * *f;
    };
    const QueueOwner asked = currentOwner(employee.view());
    const bool current = rt::eqCode(employee.view(), EMP.EMPLEADO.raw());
    const bool queueEmpty = GLO.QMLQ.records() == 0;
    const bool ownedByOther = GLO.QMLQ_OWNER.loaded && !sameOwner(GLO.QMLQ_OWNER, asked);
    bool ok = true;
    bool fromQueue = true;
    if (queueEmpty || (current && ownedByOther)) ok = loadRunMovements(employee.view());
    else if (!current && !sameOwner(GLO.QMLQ_OWNER, asked)) fromQueue = false;
    if (ok && fromQueue) {
      for (const QMLQ_Entry& e : GLO.QMLQ.entries()) add(e.CONCEPTO.raw(), e.HORAS, e.VALOR);
    } else if (ok) {
      ok = readRunMovements(employee.view(), [&](const MLQ_Table& m) {
        add(m.CONCEPTO.raw(), m.HORAS, m.VALOR);
      });
    }
    if (!ok || !std::isfinite(sum)) sum = 0;
  }
  VEKS_LOG("O_BASELQ",
           {logArg(grouping), logArg(employee), logArg(mode),
            adjustment ? logArg(*adjustment) : std::string("(omitido)")},
           logArg(sum));
  return sum;
}

namespace {

// The sum over `employee`'s earlier liquidations of the payroll type and class (trimmed; blank
// matches any) paid from `from` to `to`, both included, of each row's value (mode 0) or hours
// (mode 1) times `factorOf` its concept (no value: the row does not count), as O_SALPRO
// describes it: from GLO:QACU when O_CARGARACU loaded it for the employee, the run identity and
// a window reaching `to`, else from ACU without the run identity's rows. A failed read is traced
// as `operation` (and counted) and sums 0.
template <class FactorOf>
double accruedSum(std::string_view operation, TextArg employee, TextArg payrollType,
                  TextArg payrollClass, rt::Day from, rt::Day to, std::int32_t mode,
                  FactorOf factorOf) {
  double sum = 0;
  const std::string type = rt::trim(payrollType.view());
  const std::string cls = rt::trim(payrollClass.view());
  auto add = [&](std::string_view rowType, std::string_view rowClass,
                 std::string_view conceptCode, rt::Day paid, double hours, double value) {
    if (paid <= 0 || paid < from || paid > to) return;
    if (!type.empty() && !rt::eqCode(rowType, type)) return;
    if (!cls.empty() && !rt::eqCode(rowClass, cls)) return;
    std::optional<double> f = factorOf(conceptCode);
    if (f) sum += finiteOrZero(mode == 1 ? hours : value) * *f;
  };
  QueueOwner asked = currentOwner(employee.view());
  const QueueOwner& loaded = GLO.QACU_OWNER;
  if (sameOwner(loaded, asked) && to <= loaded.HASTA && GLO.QACU.records() > 0) {
    for (const QACU_Entry& e : GLO.QACU.entries())
      add(e.TIPO_NOM.raw(), e.CLASE_NOM.raw(), e.CONCEPTO.raw(), e.F_P, e.HORAS, e.VALOR);
  } else if (!eachAccrual(employee.view(), from, to, [&](const AccrualRow& r) {
               add(r.type, r.cls, r.conceptCode, r.paid, r.hours, r.value);
             })) {
    traceReadError(operation, "ACU");
    return 0;
  }
  return std::isfinite(sum) ? sum : 0;
}

}  // namespace

double O_SALPRO(TextArg grouping, TextArg employee, TextArg payrollType, TextArg payrollClass,
                rt::Day from, rt::Day to, std::int32_t mode, std::optional<std::uint8_t> flag1,
                std::optional<std::uint8_t> flag2, std::optional<std::uint8_t> flag3) {
  (void)registered;
  double sum = 0;
  if (to >= from && to > 0 && groupingHasMembers(grouping.view()))
    sum = accruedSum("O_SALPRO", employee, payrollType, payrollClass, from, to, mode,
                     [&](std::string_view conceptCode) {
                       return groupingFactor(grouping.view(), conceptCode);
                     });
  auto opt = [](std::optional<std::uint8_t> b) {
    return b ? logArg(*b) : std::string("(omitido)");
  };
  VEKS_LOG("O_SALPRO",
           {logArg(grouping), logArg(employee), logArg(payrollType), logArg(payrollClass),
            logArg(from), logArg(to), logArg(mode), opt(flag1), opt(flag2), opt(flag3)},
           logArg(sum));
  return sum;
}

bool salproByReference(TextArg grouping, TextArg employee, TextArg payrollType,
                       TextArg payrollClass, rt::Day from, rt::Day to, std::int32_t mode,
                       std::map<std::string, double>& byReference) {
  (void)registered;
  byReference.clear();
  bool ok = true;
  if (to >= from && to > 0 && groupingHasMembers(grouping.view())) {
    const std::string type = rt::trim(payrollType.view());
    const std::string cls = rt::trim(payrollClass.view());
    // The rows O_SALPRO sums, from the accumulated rows themselves: the loaded queue of
    // O_CARGARACU does not keep the reference.
    ok = eachAccrual(employee.view(), from, to, [&](const AccrualRow& r) {
      if (r.paid <= 0 || r.paid < from || r.paid > to) return;
      if (!type.empty() && !rt::eqCode(r.type, type)) return;
      if (!cls.empty() && !rt::eqCode(r.cls, cls)) return;
      std::optional<double> f = groupingFactor(grouping.view(), r.conceptCode);
      if (f) byReference[r.reference] += finiteOrZero(mode == 1 ? r.hours : r.value) * *f;
    });
    if (!ok) {
      traceReadError("salproByReference", "ACU");
      byReference.clear();
    }
    for (auto it = byReference.begin(); it != byReference.end();)
      it = std::isfinite(it->second) ? std::next(it) : byReference.erase(it);
  }
  VEKS_LOG("salproByReference",
           {logArg(grouping), logArg(employee), logArg(payrollType), logArg(payrollClass),
            logArg(from), logArg(to), logArg(mode)},
           std::to_string(byReference.size()));
  return ok;
}

double accruedOfConcept(TextArg conceptCode, TextArg employee, TextArg payrollType,
                        TextArg payrollClass, rt::Day from, rt::Day to, std::int32_t mode) {
  (void)registered;
  const std::string wanted = rt::trim(conceptCode.view());
  if (wanted.empty() || to < from || to <= 0) return 0;
  return accruedSum("accruedOfConcept", employee, payrollType, payrollClass, from, to, mode,
                    [&](std::string_view rowConcept) -> std::optional<double> {
                      if (rt::eqCode(rowConcept, wanted)) return 1.0;
                      return std::nullopt;
                    });
}

double O_SALPROLQ(TextArg grouping, TextArg employee, TextArg payrollType, TextArg payrollClass,
                  rt::Day from, rt::Day to, std::int32_t mode, std::optional<std::uint8_t> flag) {
  (void)registered;
  double sum = 0;
  if (to >= from && to > 0 && groupingHasMembers(grouping.view())) {
    const std::string type = rt::trim(payrollType.view());
    const std::string cls = rt::trim(payrollClass.view());
    // Each movement with the calendar row of its own period, whose last day (a date) lies in
    // the window.
    std::string statement =
        "SELECT MLQ.* FROM MLQ, CPR WHERE CPR.TIPO_NOM = MLQ.TIPO_NOM AND CPR.CLASE_NOM = "
        "MLQ.CLASE_NOM AND CPR.ANO = MLQ.ANO AND CPR.MES = MLQ.MES AND CPR.PERIODO = MLQ.PERIODO "
        "AND MLQ.EMPLEADO = " +
        FNSQLFMT(rt::trim(employee.view())) + " AND CPR.F_FIN >= " +
        FNSQLFMT(rt::formatDate(from, "@D12")) + " AND CPR.F_FIN < " +
        FNSQLFMT(rt::formatDate(to + 1, "@D12"));
    if (!type.empty()) statement += " AND MLQ.TIPO_NOM = " + FNSQLFMT(type);
    if (!cls.empty()) statement += " AND MLQ.CLASE_NOM = " + FNSQLFMT(cls);
    statement += " ORDER BY MLQ.CNSMLQ";
    sum = sumSelectedMovements("O_SALPROLQ", grouping.view(), statement, mode);
  }
  VEKS_LOG("O_SALPROLQ",
           {logArg(grouping), logArg(employee), logArg(payrollType), logArg(payrollClass),
            logArg(from), logArg(to), logArg(mode),
            flag ? logArg(*flag) : std::string("(omitido)")},
           logArg(sum));
  return sum;
}

double O_BASEMLQF(TextArg grouping, TextArg employee, TextArg payrollType, TextArg payrollClass,
                  rt::Day from, rt::Day to, std::int32_t mode, std::uint8_t debug,
                  const TBW_Group& reference) {
  (void)registered;
  double sum = 0;
  const std::string loan = rt::trim(reference.N_Prestamo.raw());
  if (to >= from && to > 0 && groupingHasMembers(grouping.view())) {
    const std::string type = rt::trim(payrollType.view());
    const std::string cls = rt::trim(payrollClass.view());
    // Over the index (EMPLEADO, ...). The advance movements (the writer's mark, tested on each
    // row read: isAdvanceMovement): their first day comes after their own date (the end of the
    // period that paid them), and their days meet the window (the
    // dates are dates and times, so the window ends before the day after `to`).
    std::string statement =
        "SELECT * FROM MLQ WHERE MLQ.EMPLEADO = " + FNSQLFMT(rt::trim(employee.view())) +
        " AND MLQ.FECHA_INICIO > MLQ.F_LIQ AND MLQ.FECHA_INICIO < " +
        FNSQLFMT(rt::formatDate(to + 1, "@D12")) + " AND MLQ.FECHA_FINAL >= " +
        FNSQLFMT(rt::formatDate(from, "@D12"));
    if (!type.empty()) statement += " AND MLQ.TIPO_NOM = " + FNSQLFMT(type);
    if (!cls.empty()) statement += " AND MLQ.CLASE_NOM = " + FNSQLFMT(cls);
    if (!loan.empty()) statement += " AND MLQ.N_PRESTAMO = " + FNSQLFMT(loan);
    statement += " ORDER BY MLQ.CNSMLQ";
    sum = sumSelectedMovements("O_BASEMLQF", grouping.view(), statement, mode,
                               [&](const MLQ_Table& m) {
                                 // Only the advance movements (their mark): a vacation pay dated
                                 // by days after its period is no advance.
                                 if (!isAdvanceMovement(m)) return 0.0;
                                 const rt::Day first = m.FECHA_INICIO.date;
                                 const rt::Day last = m.FECHA_FINAL.date;
                                 if (first <= 0 || last < first) return 0.0;
                                 const double inside = static_cast<double>(std::min(last, to)) -
                                                       std::max(first, from) + 1;
                                 if (inside <= 0) return 0.0;
                                 return inside / (static_cast<double>(last) - first + 1);
                               });
  }
  if (debug != 0)
    data::trace(" O_BASEMLQF " + std::string(rt::trimView(grouping.view())) + " EMPLEADO " +
                rt::trim(employee.view()) + " " + rt::dayText(from) + " " +
                rt::dayText(to) + " N_PRESTAMO " + loan + " VALOR " +
                rt::numberText(sum));
  VEKS_LOG("O_BASEMLQF",
           {logArg(grouping), logArg(employee), logArg(payrollType), logArg(payrollClass),
            logArg(from), logArg(to), logArg(mode), logArg(debug), logArg(reference.N_Prestamo)},
           logArg(sum));
  return sum;
}

void O_CARGARACU(rt::Day from, rt::Day to, TextArg employee, TextArg types) {
  (void)registered;
  GLO.QACU.free();
  GLO.QACU_OWNER = QueueOwner{};
  auto load = [](const AccrualRow& r) {
    if (isRunIdentity(r.type, r.cls, r.year, r.month, r.period)) return;
    GLO.QACU.clearBuffer();
    GLO.QACU.TIPO_NOM = r.type;
    GLO.QACU.CLASE_NOM = r.cls;
    GLO.QACU.ANO = r.year;
    GLO.QACU.MES = r.month;
    GLO.QACU.PERIODO = r.period;
    GLO.QACU.CONCEPTO = r.conceptCode;
    GLO.QACU.F_P = r.paid;
    GLO.QACU.CANTIDAD = finiteOrZero(r.quantity);
    GLO.QACU.HORAS = finiteOrZero(r.hours);
    GLO.QACU.VALOR = finiteOrZero(r.value);
    GLO.QACU.add();
  };
  const std::string code = rt::trim(employee.view());
  int rc = data::kNoCurrentRecord;
  const EmployeeAccruals* kept = nullptr;
  if (employeeScope() != 0 && comparableBound(to + 1)) {
    // Inside the employee's scope his kept rows paid on or before `to`, as the statement below
    // selects them.
    kept = employeeAccruals(code);
    if (kept == nullptr) rc = data::errorCode();
    else if (!kept->dated) kept = nullptr;
  }
  if (kept != nullptr) {
    for (const AccrualRow& r : kept->rows)
      if (r.paid <= to) load(r);
    data::setError(data::kNoCurrentRecord, "ACU");
  } else if (rc == data::kNoCurrentRecord) {
    static thread_local ACU_Table own;
    rc = own.sql("SELECT * FROM ACU WHERE ACU.EMPLEADO = " + FNSQLFMT(code) + " AND ACU.F_P < " +
                 FNSQLFMT(rt::formatDate(to + 1, "@D12")) + " ORDER BY ACU.F_P, ACU.CNSACU");
    while (rc == data::kNoError && (rc = own.next()) == data::kNoError) load(rowOf(own));
  }
  if (rc != data::kNoCurrentRecord) {
    // Nothing loaded: O_SALPRO then reads ACU itself.
    traceReadError("O_CARGARACU", "ACU");
    GLO.QACU.free();
  } else {
    GLO.QACU_OWNER = currentOwner(employee.view());
    GLO.QACU_OWNER.HASTA = to;
  }
  VEKS_LOG("O_CARGARACU", {logArg(from), logArg(to), logArg(employee), logArg(types)},
           std::to_string(GLO.QACU.records()));
}

}  // namespace tobra::veks
