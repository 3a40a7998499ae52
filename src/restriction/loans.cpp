/*
 * Looks up a loan and its class by key, and walks the movements already posted for that loan. The
 * loan number comes from GLO and the employee from EMP, so both must be in place before a call.
 * The class can only be read after the loan, whose CLASE_PRE is its key. A missing loan or class
 * is a quiet result, while a failed read leaves a trace row and is reported to the caller.
 */
#include "restriction/loans.h"

#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/runtime/ui.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/sql_literal.h"

namespace tobra::restriction {

namespace {

using veks::FNSQLFMT;

void traceFailure(std::string_view procedure, std::string_view table, std::string_view what) {
  veks::traceReadFailure(" " + std::string(procedure) + " ERROR LEYENDO " + std::string(table) +
                         " " + data::errorText() + " " + data::fileError() + " " +
                         std::string(what) + " EMPLEADO " + EMP.EMPLEADO.trim() + " CONCEPTO " +
                         GLO.TAB_C.Concepto.trim());
}

}  // namespace

LoanRead readLoan(MSP_Record& loan, std::string_view procedure) {
  // One table per thread outlives the call, so it is cleared before the key is set; fields of the
  // previous loan could otherwise remain in its record.
  static thread_local MSP_Table loans;
  loans.clear();
  loans.N_PRESTAMO = GLO.TBW.N_Prestamo.raw();
  const int rc = loans.get(loans.MSPLLAVE);
  if (rc == data::kNoError) {
    loan = loans.rec();
    return LoanRead::Found;
  }
  // Emptied for a missing loan and a failed read alike, so no values of an earlier loan stay with
  // the caller.
  loan = MSP_Record{};
  if (rc == data::kRecordNotFound) return LoanRead::NotFound;
  traceFailure(procedure, "MSP", "N_PRESTAMO " + GLO.TBW.N_Prestamo.trim());
  return LoanRead::Failed;
}

LoanRead readLoanAndClass(MSP_Record& loan, CMP_Record& loanClass, std::string_view procedure) {
  static thread_local CMP_Table classes;
  if (const LoanRead read = readLoan(loan, procedure); read != LoanRead::Found) {
    loanClass = CMP_Record{};
    return read;
  }
  classes.clear();
  classes.CLASE_PRE = loan.CLASE_PRE.raw();
  const int rc = classes.get(classes.CMPLLAVE);
  if (rc != data::kNoError) {
    // The loan record stays filled here, so callers must go by the result and not by its contents.
    loanClass = CMP_Record{};
    if (rc == data::kRecordNotFound) return LoanRead::NotFound;
    traceFailure(procedure, "CMP", "CLASE_PRE " + loan.CLASE_PRE.trim());
    return LoanRead::Failed;
  }
  loanClass = classes.rec();
  return LoanRead::Found;
}

std::string loanMovementsStatement(std::string_view conceptCode) {
  return "SELECT * FROM MLQ  WHERE  MLQ.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM.raw()) + " AND " +
         " MLQ.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM.raw()) + " AND " +
         " MLQ.ANO = " + FNSQLFMT(GLO.ANO.raw()) + " AND " +
         " MLQ.MES = " + FNSQLFMT(GLO.MES.raw()) + " AND " +
         " MLQ.PERIODO = " + FNSQLFMT(GLO.PRD.raw()) + " AND " +
         " MLQ.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO.raw()) + " AND " +
         " MLQ.CONCEPTO = " + FNSQLFMT(conceptCode) + " AND " +
         " MLQ.N_PRESTAMO = " + FNSQLFMT(GLO.TBW.N_Prestamo.raw());
}

bool readLoanMovements(std::string_view conceptCode, rt::Text<10040>& statement,
                       std::string_view procedure, const std::function<void(double)>& row) {
  // The procedure's own record: the caller's MLQ buffer is not moved.
  static thread_local MLQ_Table movements;
  statement = loanMovementsStatement(conceptCode);
  int rc = movements.sql(rt::rtrim(statement.raw()));
  while (rc == data::kNoError && (rc = movements.next()) == data::kNoError) row(movements.VALOR);
  // Running out of rows is the only good ending. An error after two rows returns false when `row`
  // has already run twice, so the caller must discard what it accumulated.
  if (rc == data::kNoCurrentRecord) return true;
  const std::string error = data::errorText() + " " + data::fileError();
  traceFailure(procedure, "MLQ", rt::rtrim(statement.raw()));
  // Under the web front nobody can answer a box: the trace row stands for it.
  if (!webMode()) rt::stop(error);
  return false;
}

bool julianCalendar(const MSP_Record& loan) { return loan.CALENDAR == "J"; }

}  // namespace tobra::restriction
