// LQ003, the balance controls of the module a novelty's reference names: a loan instalment never
// takes more than the loan's balance less what the period already took for it (and, when asked,
// less the interest already posted), a reported percentage becomes an amount of a grouping's
// value, a savings refund needs a plan that allows it, and a bonus stays within the period's
// earnings less deductions of two groupings.
#include <string>

#include "concepts/values/lq003/lq003_module.h"
#include "platform/data/errors.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/loans.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/savings.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"
#include "restriction/loans.h"

namespace tobra::concepts::lq003_detail {

using rt::numberText;
using veks::FNSQLFMT;

namespace {

// The reference number of the novelty: the first 12 characters of GLO:TBW.
std::string referenceNumber() { return GLO.TBW.N_Prestamo.raw(); }

}  // namespace

void Lq003Module::BUSCAR_BASE_MSP() {
  // 1-2.
  TBC.AGRUPBASE = var("AgrupBase");
  if (TBC.AGRUPBASE.blank() || GLO.W_VLR_LIQ > 100) return;
  // 3. A reported value of at most 100 is a percentage of the grouping's value in the run.
  LOC.VALOR = veks::O_BASELQ(rt::trim(TBC.AGRUPBASE.raw()), EMP.EMPLEADO.raw(), 0, GLO.WSUMAJU);
  GLO.W_VLR_LIQ = LOC.VALOR / 100 * GLO.W_VLR_LIQ;
  debug([&] {
    return " LQ003 BUSCAR_BASE_MSP AgrupBase " + TBC.AGRUPBASE.trim() + " LOC:VALOR " +
           numberText(LOC.VALOR) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ);
  });
}

void Lq003Module::CTL_PRESTAMO() {
  // 1. A reference that is no loan leaves the value as it is; a failed read posts nothing.
  MSP_Record loan;
  const restriction::LoanRead read = restriction::readLoan(loan, "LQ003 CTL_PRESTAMO");
  if (read == restriction::LoanRead::Failed) {
    guard_.readFailed();
    return;
  }
  if (read == restriction::LoanRead::NotFound) return;
  const double reported = GLO.W_VLR_LIQ;
  MSP.rec() = loan;  // the loan stays in the buffer for the interest step
  // 2-3. The balance before the period's deductions is the movement's base.
  CapInt_n = vars_.whole("CapMasInt");
  Sal_d = CapInt_n != 0 ? MSP.MONTO_T + MSP.ACUM_SEG : MSP.MONTO_T;
  Sal_d -= MSP.ACUM_PAG;
  GLO.MLQBASE = Sal_d;
  // 4. What the period already took for the loan under this concept.
  LOC.CONCEPTO = conceptCode();
  RESTAROTRDED();
  Sal_d -= LOC.DESCUENTO;
  // 5.
  RESTAROTRDEDINT();
  // 6.
  if (rt::trim(GLO.W_CCOSTO.raw()).empty()) GLO.W_CCOSTO = GLO.TAB_N.CCOSTO.raw();
  // 7.
  if (Sal_d < GLO.W_VLR_LIQ) GLO.W_VLR_LIQ = Sal_d;
  debug([&] {
    return " LQ003 CTL_PRESTAMO " + rt::trim(referenceNumber()) + " Sal$ " + numberText(Sal_d) +
           " GLO:MLQBASE " + numberText(GLO.MLQBASE) + " GLO:W_VLR_LIQ " +
           numberText(GLO.W_VLR_LIQ);
  });
  // A loan with nothing left to pay (or paid beyond its total) takes no instalment: a balance
  // of 0 or below is never posted as the value of a deduction.
  if (reported > 0 && !(GLO.W_VLR_LIQ > 0)) {
    GLO.W_VLR_LIQ = 0;
    moduleLeftNothing_ = true;
  }
}

void Lq003Module::RESTAROTRDED() {
  // 1-2. Every movement of the period for the same loan counts: their values are added up (the
  // statement has no order, so no one row of them could stand for the others).
  LOC.DESCUENTO = 0;
  LOC.FILTRADO = restriction::loanMovementsStatement(LOC.CONCEPTO.raw());
  const std::string statement = rt::rtrim(LOC.FILTRADO.raw());
  debug([&] { return " LQ003 RESTAROTRDED " + statement; });
  // 3-4.
  static thread_local MLQ_Table reader;
  int rc = reader.sql(statement);
  double sum = 0;
  while (rc == data::kNoError && (rc = reader.next()) == data::kNoError) sum += reader.VALOR;
  if (rc != data::kNoCurrentRecord) {
    guard_.statementRefused("MLQ", statement);
    return;
  }
  LOC.DESCUENTO = sum;
}

void Lq003Module::RESTAROTRDEDINT() {
  // 1-2.
  TBC.RESTINT = var("RestInt");
  TBC.RESTAMORT = var("RestAmort");
  if (rt::trim(TBC.RESTINT.raw()) != "S") return;
  // 3. The loan's class, for its interest concept.
  CMP.clear();
  CMP.CLASE_PRE = MSP.CLASE_PRE.raw();
  const int rc = CMP.get(CMP.CMPLLAVE);
  if (rc != data::kNoError) {
    if (rc != data::kRecordNotFound) {
      veks::traceReadError("LQ003 RESTAROTRDEDINT", "CMP", rc);
      guard_.readFailed();
    }
    return;
  }
  // 4-5.
  const std::string amortisation = rt::trim(TBC.RESTAMORT.raw());
  if (!amortisation.empty() && amortisation != rt::trim(MSP.TP_AMORTIZA.raw())) return;
  LOC.CONCEPTO = CMP.CPTO_I.raw();
  if (LOC.CONCEPTO.blank()) return;
  // 6.
  RESTAROTRDED();
  GLO.W_VLR_LIQ -= LOC.DESCUENTO;
  if (!(GLO.W_VLR_LIQ > 0)) GLO.W_VLR_LIQ = 0;
}

void Lq003Module::CTLAHE() {
  // 1.
  AHE.clear();
  AHE.N_AHORRO = referenceNumber();
  const int rc = AHE.get(AHE.AHELLAVE_N);
  const std::string reference = rt::trim(referenceNumber());
  if (rc != data::kNoError && rc != data::kRecordNotFound) {
    veks::traceReadError("LQ003 CTLAHE", "AHE", rc);
    guard_.readFailed();
    return;
  }
  // 2. No plan of that number: nothing is liquidated.
  if (rc == data::kRecordNotFound) {
    data::trace(" Tbw:N_Prestamo " + reference + " Modulo de AHorros no encontrado " +
                " GLO:w_vlr_liq " + numberText(GLO.W_VLR_LIQ) + " NO LIQUIDADO");
    GLO.W_VLR_LIQ = 0;
    moduleLeftNothing_ = true;
    return;
  }
  // 3. A contribution, or a refund the plan allows: the balance is the movement's base.
  const std::string refundConcept = rt::code(CHE.CPTO_DEV.raw());
  if (rt::code(conceptCode()) != refundConcept || AHE.ESTADO == "D") {
    Sal_d = AHE.ACUMULADO;
    GLO.MLQBASE = Sal_d;
    return;
  }
  // 4. A refund the plan's state does not allow.
  data::trace(" Tbw:N_Prestamo " + reference +
              " Modulo de AHorros CONCEPTO DE DEVOLUCION che:Cpto_dev " + CHE.CPTO_DEV.trim() +
              " GLO:w_vlr_liq " + numberText(GLO.W_VLR_LIQ) +
              " NO LIQUIDADO - REVISE ESTADO DE DEVOLUCION");
  GLO.W_VLR_LIQ = 0;
  moduleLeftNothing_ = true;
}

void Lq003Module::CTL_BONIFICA() {
  // 1-2.
  static const veks::SettingKey kEarnings("CHQ48:AgrupaDev");
  static const veks::SettingKey kDeductions("CHQ48:AgrupaDed");
  LOC.AGRUPADEV =
      veks::LEERVSV(kEarnings, "Agrupacion devengados con condicion", "Alfanumerica", "");
  LOC.AGRUPADED =
      veks::LEERVSV(kDeductions, "Agrupacion Deducciones con condicion", "Alfanumerica", "");
  LOC.VLRDEV = LOC.VLRDED = 0;
  if (LOC.AGRUPADEV.blank() || LOC.AGRUPADED.blank()) return;
  // 3-4.
  const double reported = GLO.W_VLR_LIQ;
  SALDO_BONIFICA();
  if (Sal_d < GLO.W_VLR_LIQ) GLO.W_VLR_LIQ = Sal_d;
  debug([&] {
    return " LQ003 CTL_BONIFICA Devengados " + numberText(LOC.VLRDEV) + " Deducciones " +
           numberText(LOC.VLRDED) + " Sal$ " + numberText(Sal_d) + " GLO:W_VLR_LIQ " +
           numberText(GLO.W_VLR_LIQ);
  });
  // A fund with nothing left pays no bonus.
  if (reported > 0 && !(GLO.W_VLR_LIQ > 0)) {
    GLO.W_VLR_LIQ = 0;
    moduleLeftNothing_ = true;
  }
}

void Lq003Module::SALDO_BONIFICA() {
  // 1-2.
  sumOfGrouping(rt::trim(LOC.AGRUPADEV.raw()), LOC.VLRDEV);
  if (!(LOC.VLRDEV > 0)) {
    LOC.VLRDEV = 0;
    return;
  }
  // 3-4.
  sumOfGrouping(rt::trim(LOC.AGRUPADED.raw()), LOC.VLRDED);
  Sal_d = LOC.VLRDEV - LOC.VLRDED;
  if (!(Sal_d > 0)) Sal_d = 0;
}

void Lq003Module::sumOfGrouping(const std::string& grouping, double& sum) {
  sum = 0;
  const std::string statement =
      periodMovements("SELECT SUM(VALOR)") + " AND " + " MLQ.ESTADO <> " + FNSQLFMT("1") +
      " AND " + " MLQ.CONCEPTO IN (SELECT CONCEPTO FROM CAD WHERE AGRUPACION = " +
      FNSQLFMT(grouping) + ")";
  debug([&] { return " LQ003 SALDO_BONIFICA " + statement; });
  static thread_local WDUM_Table wdum;
  int rc = wdum.sql(statement);
  while (rc == data::kNoError && (rc = wdum.next()) == data::kNoError)
    sum = rt::finiteOrZero(rt::toNumber(rt::trim(wdum.C1.raw())));
  if (rc != data::kNoCurrentRecord) {
    sum = 0;
    guard_.statementRefused("WDUM", statement);
  }
}

}  // namespace tobra::concepts::lq003_detail
