/*
 * Adds up the current employee's AHE rows for a savings concept, finds in CHE the refund concept
 * of a savings class, and counts interest days on a 360-day year. The class returned by the first
 * step is the kind of key the second looks up. Both readers tell the caller's guard when a read
 * fails, so an empty result has to be judged together with the guard.
 */
#include "concepts/common/vacation_savings.h"

#include "concepts/common/statement_failure.h"
#include "platform/data/errors.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/savings.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts {

VacationSavings readVacationSavings(std::string_view procedure, std::string_view savingsConcept,
                                    PostingGuard& guard) {
  VacationSavings s;
  const std::string statement = "SELECT * FROM AHE  WHERE  AHE.EMPLEADO = " +
                                veks::FNSQLFMT(EMP.EMPLEADO) + " AND  AHE.CPTO = " +
                                veks::FNSQLFMT(savingsConcept) +
                                " ORDER BY AHE.CLASE_AHE,AHE.F_DEPOSITO";
  static thread_local AHE_Table ahe;
  int rc = ahe.sql(statement);
  // The loop also ends on a failed read, so the code it leaves in `rc` decides below. An employee
  // without rows ends normally, with a sum of 0 and `read` true.
  while (rc == data::kNoError && (rc = ahe.next()) == data::kNoError) {
    if (ahe.F_DEPOSITO < s.earliest) s.earliest = ahe.F_DEPOSITO;
    s.sum += ahe.ACUMULADO;
    // Overwritten on each row: with the ordering above, the highest class and its latest deposit
    // remain.
    s.savingsClass = ahe.CLASE_AHE.raw();
    s.plan = ahe.N_AHORRO.raw();
  }
  if (rc != data::kNoCurrentRecord) {
    // Which plans the employee has is not known: nothing is refunded.
    guard.readFailed();
    reportStatementFailure(" " + std::string(procedure) + " ERROR SQL " +
                               std::to_string(data::errorCode()) + " AHE " + data::errorText() +
                               " " + data::fileError() + " " + statement + " EMPLEADO " +
                               EMP.EMPLEADO.trim(),
                           data::errorText() + " AHE " + data::fileError());
    // A fresh result drops the amounts added before the failure.
    return VacationSavings{};
  }
  s.read = true;
  return s;
}

std::string refundConceptOf(std::string_view procedure, std::string_view savingsClass,
                            PostingGuard& guard) {
  CHE.clear();
  CHE.CLASE_AHE = savingsClass;
  const int rc = CHE.get(CHE.CHELLAVE);
  if (rc == data::kNoError) return CHE.CPTO_DEV.trim();
  // A missing class is an ordinary answer and leaves the guard alone; only other errors block
  // posting.
  if (rc != data::kRecordNotFound) {
    guard.readFailed();
    veks::traceReadError(procedure, "CHE", rc);
  }
  return "";
}

double interestDays360(rt::Day from, rt::Day to) {
  // The closing 1 counts both ends: 15 January to 14 March of one year gives 60 - 1 + 1 = 60.
  const double days = (rt::yearOf(to) - rt::yearOf(from)) * 360.0 +
                      (rt::monthOf(to) - rt::monthOf(from)) * 30.0 +
                      (rt::dayOf(to) - rt::dayOf(from)) + 1;
  return days > 360 ? 360 : days;
}

}  // namespace tobra::concepts
