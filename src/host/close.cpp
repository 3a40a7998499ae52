#include "host/close.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "host/text_encoding.h"
#include "platform/data/backend.h"
#include "platform/data/errors.h"
#include "platform/data/run_lock.h"
#include "platform/data/table.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/concepts.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/garnishments.h"
#include "platform/data/tables/loans.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/sends.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"
#include "platform/veks/sql_literal.h"

namespace tobra::host {

namespace {

using veks::FNSQLFMT;

constexpr int kClosed = 0, kRefused = 2, kDatabase = 3, kFailed = 4, kBusy = 5;

// The procedures that pay vacations: a movement of one of their concepts in the period is the
// period paying the employee's vacation record.
bool paysVacations(const std::string& policy) {
  const std::string p = rt::code(policy);
  return p == "LQ034" || p == "LQ005" || p == "LQ051" || p == "LQ058";
}

// A reference as the garnishment procedure reads it: the order's row number, so "0101" and
// "101" name the same order; -1 when it is not a number.
long long referenceNumber(const std::string& reference) {
  const std::string r = rt::trim(reference);
  if (r.empty() || r.size() > 15 ||
      !std::all_of(r.begin(), r.end(), [](unsigned char c) { return std::isdigit(c); }))
    return -1;
  return std::stoll(r);
}

struct Movement {
  std::string employee, code, reference, agreement;
  double hours = 0, value = 0, base = 0, percentage = 0, salary = 0;
  bool pending = false;     // ESTADO "1": held for a later period, not paid in this one
  bool accumulates = true;  // the concept's ACUMULA is not "N"
};

std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The period's key fields in statement form (a table's columns of the same names).
std::string periodCondition(const std::string& table, const CloseOptions& o) {
  return " " + table + ".TIPO_NOM = " + FNSQLFMT(o.type) + " AND " + table +
         ".CLASE_NOM = " + FNSQLFMT(o.cls) + " AND " + table + ".ANO = " + FNSQLFMT(o.year) +
         " AND " + table + ".MES = " + FNSQLFMT(o.month) + " AND " + table +
         ".PERIODO = " + FNSQLFMT(o.period);
}

// A failed step of the close: the database's own words.
struct Failure {
  std::string what;
};

void check(int rc, const std::string& step) {
  if (rc != data::kNoError && rc != data::kNoCurrentRecord)
    throw Failure{step + ": " + data::errorText() +
                  (data::fileError().empty() ? "" : " (" + data::fileError() + ")")};
}

// Reads every row of a SELECT sent to `table`, calling `row` with each in the buffer.
template <class F>
void eachRow(data::File& table, const std::string& statement, const std::string& step, F row) {
  check(table.sql(statement), step);
  int rc;
  while ((rc = table.next()) == data::kNoError) row();
  check(rc, step);
}

std::string periodText(const std::string& y, const std::string& m, const std::string& p) {
  return y + "-" + m + "-" + p;
}

// What the trace says of the period's runs: the last run that got going (a run refused before
// it started changes nothing) and whether it ended short, and the employees a run of the
// period named as not posted. Closing the period after such a run would leave those employees
// unpaid for good, since a closed period is not run again.
struct RunsOfPeriod {
  bool any = false;
  std::string lastEndedShort;          // the last run's end row when it did not end well
  std::set<std::string> notPosted;     // employees named " EMPLEADO X NO LIQUIDADO:" by any run
};

RunsOfPeriod runsOfPeriod(const std::string& payroll, const std::string& period) {
  RunsOfPeriod found;
  data::Connection* c = data::connection();
  if (c == nullptr) throw Failure{"reading the trace (RRU): no database"};
  std::string error;
  int num = 0;
  // The run's first row names its payroll and period (" LIQUIDACION NOMINA 01/MEN PERIODO
  // 2026-03-01 TIPO ..."); its other rows carry the same run number.
  auto st = c->prepare(
      "SELECT CORRIDA, NOMBRE FROM RRU WHERE CORRIDA IN (SELECT CORRIDA FROM RRU WHERE NOMBRE "
      "LIKE ?1) AND (NOMBRE LIKE ?1 OR NOMBRE LIKE ' ********FIN LIQUIDACION%' OR NOMBRE LIKE "
      "' EMPLEADO % NO LIQUIDADO:%' OR NOMBRE LIKE ' LIQUIDACION NO INICIADA:%') "
      "ORDER BY CORRIDA, rowid",
      error, num);
  if (!st) throw Failure{"reading the trace (RRU): " + error};
  const std::string firstRow = " LIQUIDACION NOMINA " + payroll + " PERIODO " + period + " %";
  st->bindText(1, firstRow, true);
  long long run = -1;
  bool started = false;
  std::string endRow;
  auto endOfRun = [&] {
    if (run >= 0 && started) {
      found.any = true;
      found.lastEndedShort = endRow;
    }
  };
  const std::string employeeAt = " EMPLEADO ", notPostedAt = " NO LIQUIDADO:";
  data::StepResult r;
  while ((r = st->step()) == data::StepResult::Row) {
    const long long thisRun = st->column(0).i;
    const std::string row(st->columnText(1));
    if (thisRun != run) {
      endOfRun();
      run = thisRun;
      started = true;
      endRow.clear();
    }
    // A run refused before it started, or ended by the clerk's answer to a question before
    // its walk, leaves the period as the run before it left it.
    if (row.rfind(" LIQUIDACION NO INICIADA:", 0) == 0 ||
        row.rfind(" ********FIN LIQUIDACION TERMINADA POR EL USUARIO", 0) == 0) {
      started = false;
    } else if (row.rfind(" ********FIN LIQUIDACION", 0) == 0) {
      endRow = rt::trim(row);
    } else if (row.rfind(employeeAt, 0) == 0) {
      const std::size_t at = row.find(notPostedAt);
      if (at != std::string::npos && at > employeeAt.size())
        found.notPosted.insert(rt::trim(row.substr(employeeAt.size(), at - employeeAt.size())));
    }
  }
  if (r == data::StepResult::Error) throw Failure{"reading the trace (RRU): " + st->error()};
  endOfRun();
  return found;
}

}  // namespace

int closePeriod(CloseOptions o, std::ostream& out, std::ostream& err) {
  auto digits = [](const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
  };
  if (o.month.size() == 1) o.month = "0" + o.month;
  if (o.period.size() == 1) o.period = "0" + o.period;
  if (!digits(o.year) || o.year.size() != 4 || !digits(o.month) || o.month.size() != 2 ||
      std::stoi(o.month) < 1 || std::stoi(o.month) > 12 || !digits(o.period) ||
      o.period.size() != 2) {
    err << "tobra: malformed period " << o.year << "-" << o.month << "-" << o.period
        << ": the year has 4 digits, the month is 01 to 12, the period has 1 or 2 digits\n"
        << "Run tobra close --help for its options.\n";
    return kRefused;
  }
  if (!(o.wait >= 0) || o.wait > 86400) {
    err << "tobra: --wait is a number of seconds from 0 to 86400\n";
    return kRefused;
  }
  std::string error;
  if (!data::openPayrollDatabase(o.db, data::DatabaseFile::Existing, error)) {
    err << "tobra: " << error << "\n";
    return kDatabase;
  }
  NOM.clear();
  NOM.TIPO_NOM = o.type;
  NOM.CLASE_NOM = o.cls;
  if (NOM.get(NOM.NOMLLAVE) != data::kNoError) {
    err << "tobra: unknown payroll " << o.type << "/" << o.cls
        << " (no such type and class in NOM)\n";
    return kRefused;
  }
  // The payroll as its table spells it, as the run posts it.
  o.type = NOM.TIPO_NOM.trim();
  o.cls = NOM.CLASE_NOM.trim();
  const std::string payroll = o.type + "/" + o.cls;
  const std::string period = periodText(o.year, o.month, o.period);

  // One run or close of the database at a time: a run going on would post into the period
  // being closed.
  data::RunLock lock;
  const data::RunLockStatus locked =
      lock.take(std::chrono::milliseconds(static_cast<long long>(o.wait * 1000)));
  if (locked == data::RunLockStatus::Busy) {
    err << "tobra: a run of the database is going on (waited " << o.wait
        << " s); nothing was closed\n";
    return kBusy;
  }
  if (locked == data::RunLockStatus::Failed) {
    err << "tobra: cannot take the run lock of the database: " << lock.error() << "\n";
    return kDatabase;
  }

  setPeriodKey(o.type, o.cls, o.year, o.month, o.period);
  if (CPR.get(CPR.CPRLLAVE) != data::kNoError) {
    err << "tobra: payroll " << payroll << " has no period " << period << " in its calendar\n";
    return kRefused;
  }
  if (!CPR.ESTADO.blank()) {
    err << "tobra: period " << period << " of payroll " << payroll
        << " is already closed (CPR.ESTADO \"" << CPR.ESTADO.trim()
        << "\"): nothing was changed\n";
    return kRefused;
  }
  const rt::Day periodEnd = CPR.F_FIN;

  std::vector<Movement> movements;
  std::map<std::string, std::string> policyOf;      // concept -> liquidation policy
  std::map<std::string, std::string> refundOf;      // garnishment concept -> its "CptoDev"
  try {
    eachRow(MLQ,
            "SELECT * FROM MLQ WHERE" + periodCondition("MLQ", o) + " ORDER BY MLQ.CNSMLQ",
            "reading the period's movements (MLQ)", [&] {
              Movement m;
              m.employee = MLQ.EMPLEADO.trim();
              m.code = MLQ.CONCEPTO.trim();
              m.reference = MLQ.N_PRESTAMO.trim();
              m.agreement = MLQ.CONVENIO.trim();
              m.hours = MLQ.HORAS;
              m.value = MLQ.VALOR;
              m.base = MLQ.BASE;
              m.percentage = MLQ.POR_BASE;
              m.salary = MLQ.SALPRO;
              m.pending = rt::code(MLQ.ESTADO.raw()) == "1";
              m.accumulates = rt::code(MLQ.ACUMULA.raw()) != "N";
              movements.push_back(std::move(m));
            });
  } catch (const Failure& f) {
    err << "tobra: the close failed, nothing was changed: " << f.what << "\n";
    return kFailed;
  }
  if (movements.empty()) {
    err << "tobra: period " << period << " of payroll " << payroll
        << " has no movements: run it first (tobra run), then close it\n";
    return kRefused;
  }
  // A period whose last run ended short, or with an employee no later run posted, is not
  // closed: the employees it left out could never be paid for it.
  try {
    const RunsOfPeriod runs = runsOfPeriod(payroll, period);
    if (!runs.lastEndedShort.empty()) {
      err << "tobra: the last run of period " << period << " of payroll " << payroll
          << " did not post every employee (" << runs.lastEndedShort
          << "): run it again until it ends well, then close it; nothing was changed\n";
      return kRefused;
    }
    std::set<std::string> paid;
    for (const Movement& m : movements) paid.insert(m.employee);
    std::vector<std::string> unpaid;
    for (const std::string& e : runs.notPosted)
      if (paid.count(e) == 0) unpaid.push_back(e);
    if (!unpaid.empty()) {
      err << "tobra: a run of period " << period << " of payroll " << payroll
          << " did not post " << plural(unpaid.size(), "employee", "employees") << " (";
      for (std::size_t i = 0; i < unpaid.size() && i < 10; ++i) err << (i ? ", " : "") << unpaid[i];
      if (unpaid.size() > 10) err << ", ...";
      err << ") and no later run posted them: run the period again for them, then close it; "
             "nothing was changed\n";
      return kRefused;
    }
  } catch (const Failure& f) {
    err << "tobra: the close failed, nothing was changed: " << f.what << "\n";
    return kFailed;
  }
  // A period accumulated already (its ACU rows loaded by hand, say) would count twice.
  ACU.clear();
  std::size_t accumulatedBefore = 0;
  try {
    eachRow(ACU, "SELECT * FROM ACU WHERE" + periodCondition("ACU", o),
            "reading the accumulations (ACU)", [&] { ++accumulatedBefore; });
  } catch (const Failure& f) {
    err << "tobra: the close failed, nothing was changed: " << f.what << "\n";
    return kFailed;
  }
  if (accumulatedBefore > 0) {
    err << "tobra: period " << period << " of payroll " << payroll << " already has "
        << plural(accumulatedBefore, "accumulation row", "accumulation rows")
        << " (ACU): closing it would count its movements twice; nothing was changed\n";
    return kRefused;
  }

  std::size_t vacations = 0, garnishments = 0, loans = 0, hires = 0, sends = 0, agreements = 0;
  std::set<std::string> employees;
  std::string nextPeriod;
  data::Transaction tx;
  try {
    if (!tx.active()) check(data::kDriverError, "beginning the close's transaction");
    const rt::Time now = rt::clockTime();
    const rt::Day today = rt::today();

    eachRow(CPT, "SELECT * FROM CPT", "reading the concepts (CPT)",
            [&] { policyOf[rt::code(CPT.CONCEPTO.raw())] = CPT.POL_PERIOD.trim(); });
    eachRow(CVR, "SELECT * FROM CVR WHERE CVR.VARIABLE_ = " + FNSQLFMT("CptoDev"),
            "reading the refund concepts (CVR)", [&] {
              const std::string c = rt::code(CVR.CONCEPTO.raw());
              if (!refundOf.count(c) && !CVR.DATO.blank()) refundOf[c] = rt::code(CVR.DATO.raw());
            });

    // The period's movements into the accumulations, with their references.
    for (const Movement& m : movements) {
      if (m.pending || !m.accumulates) continue;
      ACU.clear();
      ACU.EMPLEADO = m.employee;
      ACU.CONCEPTO = m.code;
      ACU.ANO = o.year;
      ACU.MES = o.month;
      ACU.PERIODO = o.period;
      ACU.TIPO_NOM = o.type;
      ACU.CLASE_NOM = o.cls;
      ACU.F_P = data::DateTime{periodEnd, 0};
      ACU.CANTIDAD = 1;
      ACU.HORAS = m.hours;
      ACU.VALOR = m.value;
      ACU.N_PRESTAMO = m.reference;
      ACU.BASE = m.base;
      ACU.PORCENTAJE = m.percentage;
      ACU.SALARIO = m.salary;
      check(ACU.add(), "accumulating the movements (ACU)");
      employees.insert(rt::code(m.employee));
    }

    // The next period of the payroll's calendar: the one that starts after this one ends.
    rt::Day nextEnd = 0;
    std::string nextYear, nextMonth, nextPrd;
    eachRow(CPR,
            "SELECT * FROM CPR WHERE CPR.TIPO_NOM = " + FNSQLFMT(o.type) +
                " AND CPR.CLASE_NOM = " + FNSQLFMT(o.cls) + " ORDER BY CPR.F_INI",
            "reading the period calendar (CPR)", [&] {
              if (nextEnd == 0 && CPR.F_INI > periodEnd) {
                nextEnd = CPR.F_FIN;
                nextYear = CPR.ANO.trim();
                nextMonth = CPR.MES.trim();
                nextPrd = CPR.PERIODO.trim();
              }
            });
    if (nextEnd != 0) nextPeriod = periodText(nextYear, nextMonth, nextPrd);

    // The vacation records the period paid: those of the employees it paid a vacation to,
    // registered and not locked yet, whatever their leave (a run pays the vacation of every
    // such record, however far ahead the leave, so one left unlocked would be paid again by
    // the next period).
    std::set<std::string> paidVacation;
    for (const Movement& m : movements)
      if (!m.pending && paysVacations(policyOf[rt::code(m.code)]))
        paidVacation.insert(m.employee);
    for (const std::string& employee : paidVacation) {
      std::vector<long long> rows;
      eachRow(VAC, "SELECT * FROM VAC WHERE VAC.EMPLEADO = " + FNSQLFMT(employee),
              "reading the vacation records (VAC)", [&] {
                if (rt::code(VAC.ESTADO.raw()) == "1" && rt::code(VAC.INDPER.raw()) != "1")
                  rows.push_back(VAC.CNSVAC);
              });
      for (long long row : rows) {
        VAC.clear();
        VAC.CNSVAC = static_cast<std::int32_t>(row);
        check(VAC.get(VAC.VACLLAVE0), "reading a vacation record (VAC)");
        VAC.INDPER = "1";
        VAC.ANOP = o.year;
        VAC.MESP = o.month;
        VAC.PRDP = o.period;
        check(VAC.put(), "locking a vacation record to the period (VAC)");
        ++vacations;
      }
    }

    // Each garnishment order: what the period deducted under its reference, less what it
    // refunded under it.
    struct Order {
      long long row;
      std::string employee, code;
    };
    std::vector<Order> orders;
    eachRow(EBE, "SELECT * FROM EBE ORDER BY EBE.CNSEBE", "reading the garnishments (EBE)",
            [&] { orders.push_back({EBE.CNSEBE, rt::code(EBE.EMPLEADO.raw()),
                                    rt::code(EBE.CONCEPTO.raw())}); });
    for (const Order& order : orders) {
      const auto refund = refundOf.find(order.code);
      double paid = 0;
      bool touched = false;
      for (const Movement& m : movements) {
        if (m.pending || rt::code(m.employee) != order.employee ||
            referenceNumber(m.reference) != order.row)
          continue;
        const std::string c = rt::code(m.code);
        if (c == order.code) {
          paid += m.value;
          touched = true;
        } else if (refund != refundOf.end() && c == refund->second) {
          paid -= m.value;
          touched = true;
        }
      }
      if (!touched) continue;
      EBE.clear();
      EBE.CNSEBE = static_cast<std::int32_t>(order.row);
      check(EBE.get(EBE.EBELLAVE0), "reading a garnishment (EBE)");
      EBE.PAG_ACM = EBE.PAG_ACM + paid;
      check(EBE.put(), "bringing up a garnishment's paid total (EBE.PAG_ACM)");
      ++garnishments;
    }

    // Each loan: the instalments the period deducted under its number, of the loan class's
    // capital concept (any concept but the class's interest and insurance ones when the class
    // names none).
    std::map<std::string, double> instalments;  // loan number -> amount
    std::set<std::string> references;
    for (const Movement& m : movements)
      if (!m.pending && !m.reference.empty()) references.insert(m.reference);
    for (const std::string& reference : references) {
      MSP.clear();
      MSP.N_PRESTAMO = reference;
      const int found = MSP.get(MSP.MSPLLAVE);
      if (found == data::kRecordNotFound) continue;
      check(found, "reading a loan (MSP)");
      const std::string owner = rt::code(MSP.EMPLEADO.raw());
      std::string capital, interest, insurance;
      CMP.clear();
      CMP.CLASE_PRE = MSP.CLASE_PRE;
      const int cls = CMP.get(CMP.CMPLLAVE);
      if (cls == data::kNoError) {
        capital = rt::code(CMP.CPTO_K.raw());
        interest = rt::code(CMP.CPTO_I.raw());
        insurance = rt::code(CMP.CPTO_S.raw());
      } else if (cls != data::kRecordNotFound) {
        check(cls, "reading a loan class (CMP)");
      }
      double paid = 0;
      bool touched = false;
      for (const Movement& m : movements) {
        if (m.pending || m.reference != reference || rt::code(m.employee) != owner) continue;
        const std::string c = rt::code(m.code);
        const bool instalment = !capital.empty() ? c == capital : c != interest && c != insurance;
        if (!instalment) continue;
        paid += m.value;
        touched = true;
      }
      if (!touched) continue;
      MSP.clear();
      MSP.N_PRESTAMO = reference;
      check(MSP.get(MSP.MSPLLAVE), "reading a loan (MSP)");
      MSP.ACUM_PAG = MSP.ACUM_PAG + paid;
      check(MSP.put(), "bringing up a loan's paid total (MSP.ACUM_PAG)");
      ++loans;
    }

    // The period's hires: their first liquidation is done.
    std::set<std::string> paid;
    for (const Movement& m : movements)
      if (!m.pending) paid.insert(m.employee);
    for (const std::string& employee : paid) {
      EMP.clear();
      EMP.EMPLEADO = employee;
      const int found = EMP.get(EMP.EMPLLAVE);
      if (found == data::kRecordNotFound) continue;
      check(found, "reading an employee (EMP)");
      const std::string indicator = rt::trim(EMP.IND_P_LIQ.raw());
      if (!indicator.empty() && indicator != "0") continue;
      EMP.IND_P_LIQ = "1";
      check(EMP.put(), "marking a hire's first liquidation (EMP.IND_P_LIQ)");
      ++hires;
    }

    // The input modules that sent for this period are expected to send for the next one.
    if (nextEnd != 0) {
      struct Send {
        std::string module, description, state;
      };
      std::vector<Send> sent;
      std::set<std::string> already;
      eachRow(TEV, "SELECT * FROM TEV WHERE" + periodCondition("TEV", o),
              "reading the input modules' sends (TEV)",
              [&] { sent.push_back({TEV.ENVIO.trim(), TEV.DESCRIPCION.trim(), TEV.ESTADO.trim()}); });
      CloseOptions next = o;
      next.year = nextYear;
      next.month = nextMonth;
      next.period = nextPrd;
      eachRow(TEV, "SELECT * FROM TEV WHERE" + periodCondition("TEV", next),
              "reading the input modules' sends (TEV)",
              [&] { already.insert(rt::code(TEV.ENVIO.raw())); });
      for (const Send& s : sent) {
        if (!already.insert(rt::code(s.module)).second) continue;
        TEV.clear();
        TEV.TIPO_NOM = o.type;
        TEV.CLASE_NOM = o.cls;
        TEV.ANO = nextYear;
        TEV.MES = nextMonth;
        TEV.PERIODO = nextPrd;
        TEV.ENVIO = s.module;
        TEV.DESCRIPCION = s.description;
        TEV.ESTADO = s.state;
        TEV.FECHA = data::DateTime{today, now};
        check(TEV.add(), "recording the next period's input modules (TEV)");
        ++sends;
      }
    }

    // The agreements' periods the payroll paid, and the period itself, closed.
    std::set<std::string> agreementCodes;
    for (const Movement& m : movements)
      if (!m.agreement.empty()) agreementCodes.insert(m.agreement);
    for (const std::string& agreement : agreementCodes) {
      CPV.clear();
      CPV.CONVENIO = agreement;
      CPV.ANO = o.year;
      CPV.MES = o.month;
      CPV.PERIODO = o.period;
      const int found = CPV.get(CPV.CPVLLAVE);
      if (found == data::kRecordNotFound) continue;
      check(found, "reading an agreement's period (CPV)");
      if (!CPV.ESTADO_NOM.blank()) continue;
      CPV.ESTADO_NOM = "C";
      CPV.F_CIERRE = data::DateTime{today, now};
      check(CPV.put(), "closing an agreement's period (CPV.ESTADO_NOM)");
      ++agreements;
    }
    setPeriodKey(o.type, o.cls, o.year, o.month, o.period);
    check(CPR.get(CPR.CPRLLAVE), "reading the period (CPR)");
    CPR.ESTADO = "C";
    CPR.F_CIERRE = data::DateTime{today, now};
    check(CPR.put(), "closing the period (CPR.ESTADO)");
    if (tx.failed()) throw Failure{tx.failure()};
    if (!tx.commit()) throw Failure{"committing the close: " + data::errorText() + " " + data::fileError()};
  } catch (const Failure& f) {
    tx.rollback();
    err << "tobra: the close of period " << period << " of payroll " << payroll
        << " failed and was undone, nothing was changed: " << toValidUtf8(f.what) << "\n";
    return kFailed;
  }

  std::size_t accumulated = 0;
  for (const Movement& m : movements)
    if (!m.pending && m.accumulates) ++accumulated;
  out << "closed period " << period << " of payroll " << payroll << " ("
      << toValidUtf8(rt::trim(CPR.DESCRIPCION.raw())) << "):\n"
      << "    " << plural(accumulated, "movement", "movements") << " of "
      << plural(employees.size(), "employee", "employees") << " accumulated (ACU)\n"
      << "    " << plural(vacations, "vacation record", "vacation records")
      << " locked to the period (VAC.INDPER)\n"
      << "    " << plural(garnishments, "garnishment order's", "garnishment orders'")
      << " paid total brought up to date (EBE.PAG_ACM)\n"
      << "    " << plural(loans, "loan's", "loans'") << " paid total brought up to date (MSP.ACUM_PAG)\n"
      << "    " << plural(hires, "hire", "hires") << " marked as liquidated (EMP.IND_P_LIQ)\n"
      << "    " << plural(sends, "input module", "input modules") << " expected for the next period"
      << (nextPeriod.empty() ? std::string(" (the calendar has no next period)")
                             : " " + nextPeriod) << " (TEV)\n";
  if (agreements > 0)
    out << "    " << plural(agreements, "agreement period", "agreement periods")
        << " closed (CPV.ESTADO_NOM)\n";
  out << "    the period marked closed (CPR.ESTADO \"C\"): it is not run again\n";
  return kClosed;
}

}  // namespace tobra::host
