// RTGEN's look at the employee's vacation records: the record that carries a pay period and
// overlaps the run's period decides, by its state, whether the method goes on, the payment is
// forbidden, or the value is recomputed from the days before the leave less absences and
// incapacities; and the pending posting of a concept while the employee is away the whole period.
#include <string>
#include <vector>

#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/absences.h"
#include "platform/veks/movements.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/vacation.h"
#include "platform/veks/veks.h"
#include "restriction/restriction_values.h"
#include "restriction/rtgen/rtgen_activation.h"

namespace tobra::restriction::rtgen_detail {

namespace {

using rt::code;
using rt::numberText;
using veks::FNSQLFMT;

// The vacation records of the last employee searched: every concept of the employee that
// searches them reads the same rows, and they do not change while the run goes on. Forgotten
// with the run caches.
struct LastSearch {
  std::string statement;
  std::vector<VAC_Record> rows;
};
LastSearch& lastSearch() {
  static LastSearch s;
  return s;
}
void forgetLastSearch() { lastSearch() = LastSearch{}; }
const bool registered_ = (veks::onVeksReset(&forgetLastSearch),
                          veks::onRunCachesInvalidated(&forgetLastSearch), true);

}  // namespace

void RtgenActivation::BUSPRDVAC() {
  (void)registered_;
  // 1-2.
  if (code(RT.BUSPRDVAC.raw()) != "S") return;
  const std::uint8_t allows = veks::O_CONPER(W.N_CON_PER);
  trace("-INICIO RESTRICCION Tbc:N_Con_Per " + std::to_string(W.N_CON_PER) +
        " o_ConPer(TBC:N_Con_Per) " + std::to_string(allows) + " GLO:TIPOPERIODO " +
        MOD.TIPOPERIODO.raw());
  W.CONDICPRD = 0;
  if (allows != 0) {
    W.CONDICPRD = 1;
    if (code(MOD.TIPOPERIODO.raw()) == "V") return;
  }

  // 3.
  RT.PRDMES = var("Rt:PrdMes");
  RT.RESTNOV = var("Rt:RestNov");
  RT.TIPOSDEDIAS = var("Rt:TiposdeDias");
  RT.TIPBASE = var("Rt:TipBase");
  W.ANOVAC.clear();
  W.MESVAC.clear();
  W.PRDVAC.clear();
  W.ESTADO.clear();
  W.F_SALR = 0;
  W.F_REGR = 0;
  W.PTIPDIA.clear();
  W.VLR = 0;
  W.PERIODO.clear();
  W.PERVAC_n = 0;

  // 4. The spell's own record, or every record of the employee (the last matching one wins).
  if (RLOC.W_VAC == 9) {
    const veks::GLOQVAC_Queue* spells = veks::spellsQueue();
    if (spells != nullptr && RGLO.REGQVAC >= 1 &&
        static_cast<std::size_t>(RGLO.REGQVAC) <= spells->records()) {
      VAC.rec() = spells->entries()[RGLO.REGQVAC - 1].RECORD;
      SIGUE_VAC();
    }
  } else {
    W.FILTRADO = "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO.raw()) +
                 " ORDER BY VAC.ANO,VAC.CNS";
    const std::string statement = rt::rtrim(W.FILTRADO.raw());
    trace(" FILTRADO VAC " + statement);
    LastSearch& last = lastSearch();
    if (last.statement != statement) {
      std::vector<VAC_Record> rows;
      int rc = VAC.sql(statement);
      while (rc == data::kNoError && (rc = VAC.next()) == data::kNoError) rows.push_back(VAC.rec());
      if (rc != data::kNoCurrentRecord) {
        // Without the records the vacation's state is not known: nothing is paid from it.
        statementFailed("BUSPRDVAC", "VAC", true);
        W.SIGE_n = 0;
        GLO.STRING = "";
        return;
      }
      last.statement = statement;
      last.rows = std::move(rows);
    }
    for (const VAC_Record& row : last.rows) {
      VAC.rec() = row;
      SIGUE_VAC();
    }
  }

  // 5.
  trace(" PERVAC# " + std::to_string(W.PERVAC_n) + " LOC:ANOVAC " + W.ANOVAC.raw() +
        " LOC:MESVAC " + W.MESVAC.raw() + " LOC:PRDVAC " + W.PRDVAC.raw() + " LOC:ESTADO " +
        W.ESTADO.raw() + " LOC:F_SALR " + dmy(W.F_SALR) + " LOC:F_REGR " + dmy(W.F_REGR));
  if (W.PERVAC_n < 1) return;

  // 6. By the state of the record found.
  const bool byMonth = code(RT.PRDMES.raw()) == "S";
  const std::string state = rt::trim(W.ESTADO.raw());
  if (state == "2") {
    const bool goesOn = byMonth ? GLO.F_REG_R >= GLO.F_INICIAL && GLO.F_REG_R <= GLO.F_FINAL
                                : W.CONDICPRD == 1;
    if (!goesOn) {
      GLO.STRING = "";
      W.SIGE_n = 0;
    }
  } else if (state == "3") {
    if (byMonth) {
      W.SIGE_n = 0;
      GLO.STRING = "";
    }
  } else if (state == "1") {
    // 7. The value of the days of the period before the leave, less absences and incapacities.
    W.FchIni_d = GLO.F_INICIAL;
    W.FchFin_d = GLO.F_FINAL;
    if (byMonth) return;
    if (GLO.F_SAL_R < GLO.F_FINAL) W.FchFin_d = static_cast<double>(GLO.F_SAL_R) - 1;
    trace(" FchIni$ " + dmy(W.FchIni_d) + " FchFin$ " + dmy(W.FchFin_d) + " GLO:F_Sal_R " +
          dmy(GLO.F_SAL_R) + " GLO:F_Reg_R " + dmy(GLO.F_REG_R) + " GLO:F_Inicial " +
          dmy(GLO.F_INICIAL) + " Rt:TipBase " + RT.TIPBASE.raw());
    W.wDiaAus_d = 0;
    W.wDiaInc_d = 0;
    const std::string kinds = rt::trim(RT.TIPOSDEDIAS.raw());
    const std::string subtract = code(RT.RESTNOV.raw());
    const rt::Day from = static_cast<rt::Day>(W.FchIni_d);
    const rt::Day to = static_cast<rt::Day>(W.FchFin_d);
    for (char c : kinds) {
      if (c == ' ') continue;
      W.PTIPDIA = std::string(1, c);
      if (subtract == "I" || subtract == "IA")
        W.wDiaInc_d += veks::O_RSTINC(EMP.EMPLEADO.raw(), from, to, W.PTIPDIA.raw());
      if (subtract == "A" || subtract == "IA")
        W.wDiaAus_d += rt::safeDiv(
            veks::O_RSTAUS(EMP.EMPLEADO.raw(), from, to, W.PTIPDIA.raw(), " ", " "),
            TNM.HRS_DIA);
      trace(" *****loc:ptipDia " + W.PTIPDIA.raw() + " wDiaAus$ " + numberText(W.wDiaAus_d) +
            " wDiaInc$ " + numberText(W.wDiaInc_d) + " Tnm:Hrs_Dia " + numberText(TNM.HRS_DIA));
    }
    if (GLO.W_HRS_LIQ > 0) W.VLR = rt::safeDiv(GLO.W_VLR_LIQ, GLO.W_HRS_LIQ);
    const double dayHours = TNM.HRS_DIA * W.FACT_d;
    GLO.W_HRS = (W.FchFin_d - W.FchIni_d + 1) * dayHours;
    W.wDiaAus_d = W.wDiaAus_d * dayHours;
    W.wDiaInc_d = W.wDiaInc_d * dayHours;
    trace(" HORAS AUSENCIA A RESTAR " + numberText(W.wDiaAus_d) +
          " HORAS INCAPACIDADES A RESTAR " + numberText(W.wDiaInc_d));
    GLO.W_HRS = GLO.W_HRS - W.wDiaAus_d - W.wDiaInc_d;
    // The hours already carry the pay factor: the hours liquidated are those hours.
    GLO.W_HRS_LIQ = GLO.W_HRS;
    GLO.W_VLR_LIQ = rt::finiteOrZero(GLO.W_HRS_LIQ * W.VLR);
    trace(" GLO:w_Hrs FINALES " + numberText(GLO.W_HRS) + " GLO:w_Vlr_Liq " +
          numberText(GLO.W_VLR_LIQ));
    // The recomputed value is this call's verdict: its entry carries it, paid.
    W.SIGE_n = 0;
    W.VERNOV_n = 1;
    close();
  }
}

void RtgenActivation::SIGUE_VAC() {
  trace(" VAC:F_Reg_R " + dmy(VAC.F_REG_R) + " VAC:F_Sal_R " + dmy(VAC.F_SAL_R) +
        " VAC:Estado  VAC:INDPER " + VAC.ESTADO.raw() + " " + VAC.INDPER.raw());
  const std::string period =
      rt::trim(VAC.ANOP.raw()) + rt::trim(VAC.MESP.raw()) + rt::trim(VAC.PRDP.raw());
  if (rt::isBlank(period)) return;  // no pay period
  if (VAC.F_REG_R < GLO.F_INICIAL || VAC.F_SAL_R > GLO.F_FINAL) return;  // outside the period
  W.PERIODO = period;
  W.ANOVAC = VAC.ANOP.raw();
  W.MESVAC = VAC.MESP.raw();
  W.PRDVAC = VAC.PRDP.raw();
  W.F_SALR = VAC.F_SAL_R;
  W.F_REGR = VAC.F_REG_R;
  W.ESTADO = VAC.ESTADO.raw();
  W.PERVAC_n = 1;
  trace(" LOC:F_SALR " + dmy(W.F_SALR) + " LOC:F_REGR " + dmy(W.F_REGR) +
        " LOC:ANOVAC  LOC:MESVAC  LOC:PRDVAC  PERVAC# " + W.ANOVAC.raw() + " " + W.MESVAC.raw() +
        " " + W.PRDVAC.raw() + " " + std::to_string(W.PERVAC_n) + " LOC:ESTADO " +
        W.ESTADO.raw());
}

void RtgenActivation::PENDIENTE() {
  if (code(RT.LIQPEND.raw()) != "S" || code(GLO.TAB_C.Pendiente.raw()) != "S") return;
  GLO.W_NVP_EST = "1";
  veks::O_GRABMVTO();
  trace("- FIN PENDIENTE RESTRICCION glo:W_NVP_EST " + GLO.W_NVP_EST.raw());
}

}  // namespace tobra::restriction::rtgen_detail
