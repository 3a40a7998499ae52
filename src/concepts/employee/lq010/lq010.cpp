// LQ010, the benefit template: the procedure and its main calculation LIQUIDA.
#include "concepts/employee/lq010/lq010.h"

#include <string>

#include "concepts/common/entry_restore.h"
#include "concepts/common/reported_values.h"
#include "concepts/common/statement_failure.h"
#include "concepts/employee/lq010/lq010_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {

namespace lq010_detail {

using rt::numberText;

std::string Lq010Module::conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

std::string Lq010Module::employee() const { return rt::trim(EMP.EMPLEADO.raw()); }

void Lq010Module::failedStatement(std::string_view table) {
  // What the statement would have read is not known: nothing is posted for the concept.
  guard_.readFailed();
  const std::string statement = rt::trim(LOC.FILTRADO.raw());
  const std::string error = data::errorText() + " " + std::to_string(data::errorCode()) + " " +
                            std::string(table) + " " + data::fileError();
  reportStatementFailure(" LQ010 ERROR SQL " + error + " " + statement + " EMPLEADO " + employee() +
                             " CONCEPTO " + conceptCode(),
                         error);
}

void Lq010Module::run() {
  // 1. Everything starts cleared (the module is new for each call).
  GLO.W_VLR_LIQ = 0;
  GLO.MLQBASE = 0;
  // 2.
  W_REP_n = veks::O_NOVREP(conceptCode());
  // 3-4. A carried-in value is the starting result; the values reported are added.
  startFromCarriedAndReported(W_REP_n);
  // 5.
  LIQUIDA();
  // 6. A calculation that could not read what it needed posts nothing (one trace row says so).
  if (GLO.W_VLR_LIQ > 0 && guard_.mayPost()) MVTLIQ();
}

void Lq010Module::LIQUIDA() {
  // 1.
  TBC.DEBUG = vars.byte("Debug");
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.RESTVAC = vars.asRead("RestVac");
  // 2. A period the conditioner does not allow: only the vacation restriction lets it through.
  if (veks::O_CONPER(TBC.N_CON_PER) == 0) {
    RESTRICCIOVAC();
    if (notLiquidated) return;
  }
  // 3. "S" exactly, upper case and untrimmed: the calculation is skipped.
  TBC.NPAG = vars.asRead("Npag");
  if (TBC.NPAG.raw() == "S") {
    debug([&] { return " Concepto no Liquidado  por " + TBC.NPAG.raw(); });
    return;
  }
  // 4.
  LOC.REPORTADO = 0;
  calcular_n = 0;
  TBC.CTL_ING = vars.asRead("Ctl_Ing");
  TBC.MNJNOVREP = vars.asRead("MnjNovRep", VariableKind::Grouping);
  // 5. Whether the template calculation runs. The register holds the carried-in value as well
  // as the reported ones, and step 9 adds the carried-in value again: only the reported values
  // (GLO:W_VLR) are set aside, so the carried-in value counts once.
  const bool reportedReplaces = rt::code(TBC.MNJNOVREP.raw()) == "S";
  if (reportedReplaces) {
    if (W_REP_n <= 0) {
      calcular_n = 1;
    } else if (GLO.W_VLR_LIQ > 0) {
      LOC.REPORTADO = GLO.W_VLR;
      GLO.W_VLR_LIQ = 0;
      calcular_n = 1;
    }
  } else if (rt::code(GLO.HSLTPSALARIO.raw()) == "I") {
    if (W_REP_n > 0) {
      LOC.REPORTADO = GLO.W_VLR;
      calcular_n = 1;
    }
  } else if (W_REP_n <= 0) {
    calcular_n = 1;
  }
  // 6. No calculation: the carried-in and reported values stay and are posted.
  if (calcular_n == 0) return;
  // 7.
  Diast_d = TNM.DIAS_P;
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  LOC.W_SALH_ACT = GLO.W_SALH_ACT;
  // 8.
  VERSALFLEXIBLE();
  PLANTILABENEF();
  FACTORIGUALDAD();
  debug([&] { return " LQ010 Valor Plantilla " + numberText(GLO.W_VLR_LIQ) + " Concepto " +
                     conceptCode(); });
  // 9. The carried-in value.
  GLO.W_VLR_LIQ += GLO.W_VLR_P;
  if (GLO.W_VLR_LIQ <= 0) return;
  // 10. The reported value added, or taken as a percentage of the calculated one.
  if (reportedReplaces && LOC.REPORTADO > 0) {
    TBC.TPREPORTADO = vars.asRead("TpReportado", VariableKind::Grouping);
    if (rt::code(TBC.TPREPORTADO.raw()) == "V")
      GLO.W_VLR_LIQ += LOC.REPORTADO;
    else
      GLO.W_VLR_LIQ = rt::decDiv(LOC.REPORTADO, 100) * GLO.W_VLR_LIQ;
    debug([&] { return " LQ010 Valor con Reportado " + numberText(GLO.W_VLR_LIQ) +
                       " LOC:REPORTADO " + numberText(LOC.REPORTADO); });
  }
  // 11.
  CONTROLINGRESO();
}

}  // namespace lq010_detail

void LQ010() {
  EntryRestore entry;
  lq010_detail::Lq010Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
