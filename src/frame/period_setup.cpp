// Period set-up: the period calendar row, the payroll type and class of the run, the period
// dates by run kind, and the payroll-class values the rest of the run reads.
#include "frame/run_context.h"
#include "frame/user_interface.h"
#include "frame/run_settings.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/trace.h"
#include "platform/veks/periods.h"
#include "platform/veks/settings.h"

namespace tobra::frame {

namespace {

using rt::dayText;

// CPR, TNM and CNM of the run identity as it stands; the first fetch also keeps the payroll
// type's hours per day (the fetch again after the current period was set keeps them).
void fetchDefinition(RunContext& ctx, bool keepHours) {
  setRunPeriodKey();
  if (CPR.get(CPR.CPRLLAVE) != data::kNoError) CPR.clear();  // a missing period is silent
  TNM.clear();
  TNM.TIPO_NOM = GLO.TIPO_NOM;
  if (TNM.get(TNM.TNMLLAVE) != data::kNoError) {
    TNM.clear();
    TNM.TIPO_NOM = GLO.TIPO_NOM;
    stopBox("TNM");
  }
  if (keepHours) ctx.LOC.TNMHRS_DIAORIG = TNM.HRS_DIA;
  CNM.clear();
  CNM.CLASE_NOM = GLO.CLASE_NOM;
  if (CNM.get(CNM.CNMLLAVE) != data::kNoError) {
    CNM.clear();
    CNM.CLASE_NOM = GLO.CLASE_NOM;
    stopBox("CNM");
  }
}

}  // namespace

void RunContext::PERIODO_() {
  fetchDefinition(*this, true);
  LOC.F_INICIALX = GLO.F_INICIAL;
  LOC.F_FINALX = GLO.F_FINAL;
  if (LOC.DEBUG != 0)
    data::trace(" --INICIANDO PROCESO GLO:F_iNICIAL " + dayText(GLO.F_INICIAL) + " " +
                dayText(GLO.F_FINAL) + " CPR:F_INI " + dayText(CPR.F_INI) + " CPR:F_FIN " +
                dayText(CPR.F_FIN) + " GLO:TIPNMN " + GLO.TIPNMN.trim() + " SYS:TNMHRS_JOR " +
                rt::numberText(LOC.SYS_TNMHRS_JOR) + " CPR " + CPR.ANO.trim() + CPR.MES.trim() +
                CPR.PERIODO.trim() + " GLO " + GLO.ANO.trim() + GLO.MES.trim() + GLO.PRD.trim());
  std::string kind = rt::upper(GLO.TIPNMN.trim());
  if (kind == "V" || kind == "D") {
    veks::O_PRDACT();
    fetchDefinition(*this, false);
  } else {
    std::string advance = rt::upper(LOC.MNJANTICIPO.trim());
    if (!advance.empty() && advance != "N") {
      veks::O_PRDACT();
      GLO.F_INICIAL = GLO.F_I;  // the run starts on the first day of the month
    }
  }
  if (LOC.DEBUG != 0)
    data::trace(" CPR " + CPR.ANO.trim() + CPR.MES.trim() + CPR.PERIODO.trim() + " GLO " +
                GLO.ANO.trim() + GLO.MES.trim() + GLO.PRD.trim() + " GLO:F_FINAL " +
                dayText(GLO.F_FINAL) + " CPR:F_INI " + dayText(CPR.F_INI) + " CPR:F_FIN " +
                dayText(CPR.F_FIN) + " GLO:TIPNMN " + GLO.TIPNMN.trim() + " CPR:TIPOPERIODO " +
                CPR.TIPOPERIODO.trim() + " GLO:TIPOPERIODO " + MOD.TIPOPERIODO.trim() +
                " GLO:F_I " + dayText(GLO.F_I) + " GLO:F_F " + dayText(GLO.F_F) +
                " LOC:TNMHRS_DIAORIG " + rt::numberText(LOC.TNMHRS_DIAORIG));
  LOC.CONPER = 0;
  if (kind == "V") {
    readRunSettings(*this, 60, 60);
    std::uint8_t slot = static_cast<std::uint8_t>(static_cast<std::uint32_t>(LIQ.N_CON_PER) & 0xFFu);
    if (veks::O_CONPER(slot) == 0) LOC.CONPER = 1;
  }
}

void RunContext::saveRunIdentity() {
  LOC.F_INICIAL = GLO.F_INICIAL;
  LOC.F_FINAL = GLO.F_FINAL;
  LOC.TIPO = GLO.TIPO_NOM;
  LOC.CLASE = GLO.CLASE_NOM;
  LOC.ANO = GLO.ANO;
  LOC.MES = GLO.MES;
  LOC.PRD = GLO.PRD;
}

void RunContext::CLASS_VALUES_() {
  GLO.BAS_PEN_V = CNM.BAS_PEN_V;
  GLO.DIAS_VAC = CNM.DIAS_VAC;
  GLO.PRIM_VAC = CNM.PRIM_VAC;
  GLO.TP_PRIM = CNM.TP_PRIM;
  GLO.DIAS_P_SERV = CNM.DIAS_P_SERV;
  GLO.TIPO_P_SERV = CNM.TIPO_P_SERV;
  LOC.CLASE_ANTG = CNM.CLASE_ANTG;
}

void RunContext::VALORES_CLASE_() {
  CLASS_VALUES_();
  MOD.TIPOPERIODO = CPR.TIPOPERIODO;
  if (LOC.DEBUG != 0)
    data::trace(" GLO:BAS_PEN_V " + GLO.BAS_PEN_V.trim() + " GLO:DIAS_VAC " + rt::numberText(GLO.DIAS_VAC) +
                " GLO:PRIM_VAC " + rt::numberText(GLO.PRIM_VAC) + " GLO:TP_PRIM " + GLO.TP_PRIM.trim() +
                " GLO:DIAS_P_SERV " + rt::numberText(GLO.DIAS_P_SERV) + " GLO:TIPO_P_SERV " +
                GLO.TIPO_P_SERV.trim() + " LOC:CLASE_ANTG " + LOC.CLASE_ANTG.trim() + " GLO:TIPOPERIODO " +
                MOD.TIPOPERIODO.trim() + " LOC:CONPER " + std::to_string(LOC.CONPER));
}

}  // namespace tobra::frame
