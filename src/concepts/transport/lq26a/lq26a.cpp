// LQ26A, the transport subsidy: the procedure. Values reported for the concept are taken as they
// stand (hours reported without a value are valued at the legal subsidy); otherwise the
// calculation runs. A carried-in value is the starting result. The result goes to the posting
// step, which also runs with a value of 0 when the month-end reliquidation is configured.
#include "concepts/transport/lq26a/lq26a.h"

#include <string>

#include "concepts/common/entry_restore.h"
#include "concepts/common/statement_failure.h"
#include "concepts/transport/lq26a/lq26a_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/ui.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts {

namespace lq26a_detail {

namespace {

using rt::numberText;

}  // namespace

// ---- helpers shared by the files of the procedure

std::string Lq26aModule::conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

std::string Lq26aModule::employee() const { return rt::trim(EMP.EMPLEADO.raw()); }

std::string Lq26aModule::datum(std::string_view name) const {
  return veks::VARCPTGEN(vars.conceptCode(), "No", "No", name, 1);
}

double Lq26aModule::legalSubsidy() {
  return rt::finiteOrZero(rt::toNumber(veks::LEERESSO_P(GLO.ANO, "SUBTRANSP", 1, 0)));
}

std::string Lq26aModule::d12(Day d) { return veks::FNSQLFMT(rt::formatDate(d, "@D12")); }

void Lq26aModule::failedStatement(std::string_view what, bool clipboard) {
  // What the statement would have read is not known: nothing is posted for the concept.
  guard_.readFailed();
  const std::string statement = rt::trim(LOC.FILTRADO.raw());
  const std::string error = data::errorText() + " " + data::fileError();
  std::string box = error;
  if (clipboard) {
    box = statement + std::string(what) + error;
    // The statement carries the employee's data: it goes to the desktop's clipboard only.
    if (!webMode()) rt::hostUi().setClipboard(statement);
  }
  reportStatementFailure(" LQ26A ERROR SQL " + std::to_string(data::errorCode()) + " " + error +
                             " " + statement + " EMPLEADO " + employee() + " CONCEPTO " +
                             conceptCode(),
                         box);
}

void Lq26aModule::failedRead(std::string_view what, int code) {
  guard_.readFailed();
  data::trace(" LQ26A ERROR LEYENDO " + std::string(what) + " " + std::to_string(code) + " " +
              data::errorText() + " " + data::fileError() + " EMPLEADO " + employee() +
              " CONCEPTO " + conceptCode());
}

bool Lq26aModule::payrollTypeHours(double divisor, std::string_view what) {
  if (divisor > 0 && rt::isFiniteNumber(divisor)) return true;
  // Nothing divided by a payroll type without hours: the subsidy is not computed.
  stopped_ = true;
  data::trace(" LQ26A TIPO DE NOMINA " + rt::trim(GLO.TIPO_NOM.raw()) + " SIN " +
              std::string(what) + " " + numberText(rt::finiteOrZero(divisor)) +
              " Subsidio de Transporte no calculado EMPLEADO " + employee() + " CONCEPTO " +
              conceptCode());
  return false;
}

// ---- the procedure

void Lq26aModule::run() {
  // 1. The movement's base is the legal subsidy, once the calculation reads it.
  GLO.MLQBASE = 0;

  // 2. The switches of the procedure.
  TBC.GRBHORAS = vars.code("GrbHoras");
  TBC.DEBUG = vars.byte("Debug");
  TBC.NPAG = vars.asRead("Npag");
  TBC.MNJNPAG = vars.code("MnjNpag");
  TBC.CPTREPORTADO = vars.asRead("CptReportado");
  TBC.RESPPRIMLIQ = vars.trimmed("RespPrimliq");

  // 3. The hours of a month; the value starts at 0, the hours as the driver left them.
  TNMHORS_POR_MES = TNM.HORS_POR_MES;
  LOC.PAGOTRO = 0;
  GLO.W_VLR_LIQ = 0;

  // 4. What was reported (the concept's own call last: its values stay in GLO:W_VLR/W_HRS).
  if (!TBC.CPTREPORTADO.blank()) W_REPBAS_n = veks::O_NOVREP(TBC.CPTREPORTADO);
  W_REP_n = veks::O_NOVREP(conceptCode());

  // 5. A carried-in value is the starting result.
  if (GLO.W_VLR_P > 0) {
    GLO.W_VLR_LIQ = GLO.W_VLR_P;
    GLO.W_HRS_LIQ = GLO.W_HRS_P;
  }

  // 6. Not paid at all unless CptReportado was reported.
  if (TBC.MNJNPAG == "S" && W_REPBAS_n <= 0 && rt::eqCode(TBC.NPAG.raw(), "S")) {
    debug([&] { return " LQ26A No Liquidado por TBC:Npag " + TBC.NPAG.trim() +
                       " TBC:MnjNpag " + TBC.MNJNPAG.trim() + " Concepto " + conceptCode(); });
    return;
  }

  // 7. Reported values are taken as they stand; hours without a value are valued first.
  if (W_REP_n > 0) {
    if (GLO.W_HRS > 0 && GLO.W_VLR == 0) VALORIZA();
    GLO.W_HRS_LIQ += GLO.W_HRS;
    GLO.W_VLR_LIQ += GLO.W_VLR;
  }

  // 8. Otherwise the calculation.
  W_LQ_d = 0;
  W_LH_d = 0;
  if (W_REP_n <= 0) LIQUIDAR();
  if (ended_) return;  // a refund ended the procedure

  // 9. The posting: whatever the value under a month-end reliquidation, else a positive value.
  debug([&] {
    return " LQ26A Concepto " + conceptCode() + " EMPLEADO " + employee() + " GLO:W_VLR_LIQ " +
           numberText(GLO.W_VLR_LIQ) + " GLO:W_HRS_LIQ " + numberText(GLO.W_HRS_LIQ) +
           " TBC:Reliquida " + TBC.RELIQUIDA.trim();
  });
  const bool monthEnd = TBC.RELIQUIDA == "V" || TBC.RELIQUIDA == "F";
  if (!monthEnd && !(GLO.W_VLR_LIQ > 0)) {
    guard_.mayPost();  // a liquidation that could not read what it needed says so
    return;
  }
  MVTLIQ();
}

void Lq26aModule::VALORIZA() {
  LOC.SUBSIDIO_TRANSP = legalSubsidy();
  if (!(LOC.SUBSIDIO_TRANSP > 0)) {
    data::trace(" Tabla ESSO Subsidio de Transporte No encontrado , para el AÑO " +
                rt::trim(GLO.ANO.raw()));
    return;
  }
  if (!payrollTypeHours(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return;
  // The reported hours at the legal subsidy of an hour, to the peso.
  GLO.W_VLR = rt::roundTo(rt::decDiv(GLO.W_HRS * LOC.SUBSIDIO_TRANSP, TNM.HORS_POR_MES), 1);
  debug([&] {
    return " LQ26A VALORIZA GLO:W_HRS " + numberText(GLO.W_HRS) + " GLO:W_VLR " +
           numberText(GLO.W_VLR);
  });
}

}  // namespace lq26a_detail

void LQ26A() {
  EntryRestore entry;
  lq26a_detail::Lq26aModule procedure;
  procedure.run();
}

}  // namespace tobra::concepts
