// RTGEN's methods by periods on leaving (state 2): "P" pays the concept in advance for the payroll
// periods the vacation covers after the period (days ÷ days a period, or the calendar periods
// of a conditioner), with a fraction rule for the last one; "PCPR" pays it once for every
// calendar period of the payroll the vacation covers after the period.
#include <string>
#include <vector>

#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/runtime/ui.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/vacation.h"
#include "restriction/calendar.h"
#include "restriction/restriction_values.h"
#include "restriction/rtgen/rtgen_activation.h"

namespace tobra::restriction::rtgen_detail {

namespace {

using rt::code;
using rt::numberText;
using veks::FNSQLFMT;

// Period conditioner `slot` (1..10) of a calendar row.
const rt::Text<2>& conditionerOf(const CPR_Record& row, int slot) {
  const rt::Text<2>* slots[] = {&row.CON_PER_01, &row.CON_PER_02, &row.CON_PER_03,
                                &row.CON_PER_04, &row.CON_PER_05, &row.CON_PER_06,
                                &row.CON_PER_07, &row.CON_PER_08, &row.CON_PER_09,
                                &row.CON_PER_10};
  return *slots[slot - 1];
}

}  // namespace

void RtgenActivation::statementFailed(std::string_view routine, std::string_view table,
                                      bool clipboard) {
  const std::string error = data::errorText() + " " + data::fileError();
  const std::string statement = rt::rtrim(W.FILTRADO.raw());
  veks::traceReadFailure(" RTGEN " + std::string(routine) + " ERROR LEYENDO " +
                         std::string(table) + " " + error + " " + statement + " EMPLEADO " +
                         EMP.EMPLEADO.trim() + " CONCEPTO " + GLO.TAB_C.Concepto.trim());
  readFailed = true;
  // Under the web front nobody can answer a box: the trace row stands for it.
  if (webMode()) return;
  if (clipboard) {
    rt::hostUi().setClipboard(statement);
    rt::stop(error + " " + statement);
  } else {
    rt::stop(error);
  }
}

const std::vector<CPR_Record>* RtgenActivation::calendarOfStatement(std::string_view routine) {
  const std::vector<CPR_Record>* rows = calendarRows(rt::rtrim(W.FILTRADO.raw()));
  if (rows == nullptr) statementFailed(routine, "CPR", false);
  return rows;
}

void RtgenActivation::PERIODOS() {
  // 1-3.
  GLO.W_VLR_PRO = 0;
  if (code(RT.CTROLREGPRD.raw()) == "S" && GLO.F_REG_R <= GLO.F_FINAL) {
    W.VERNOV_n = 0;
    return;
  }
  if (code(RT.CTROLREGCON.raw()) == "S") {
    const std::uint8_t allows = veks::O_CONPER(W.CONDICIONADOR);
    if (GLO.F_REG_R <= GLO.F_FINAL && allows == 0) W.VERNOV_n = 0;
    trace(" en Peridods GLO:F_Reg_R " + dmy(GLO.F_REG_R) + " o_ConPer(LOC:CONDICIONADOR) " +
          std::to_string(allows) + " VerNov# " + std::to_string(W.VERNOV_n));
    if (W.VERNOV_n == 0) return;
  }

  // 4.
  readFraction();
  trace(" Inicia Peridods GLO:REGQVAC " + std::to_string(RGLO.REGQVAC));

  // 5. The days away after the period.
  double days = 0;
  if (RLOC.W_VAC == 9) {
    W.DiasVac_d = 0;
    // Only the last of several spells pays the periods in advance.
    if (RGLO.REGQVAC < static_cast<std::int32_t>(spellCount())) {
      W.VERNOV_n = 0;
      return;
    }
    W.DiasVac_d = takeVectorDays(static_cast<double>(GLO.F_FINAL) + 1, GLO.F_REG_R, true, false);
    days = W.DiasVac_d;
    trace(" Por loc:w_vac = 9 , DiasVac$ " + numberText(W.DiasVac_d));
  } else {
    if (GLO.F_REG_R <= GLO.F_FINAL) return;  // back within the period: the value stays whole
    W.FchIni_d =
        GLO.F_SAL_R <= GLO.F_FINAL ? static_cast<double>(GLO.F_FINAL) + 1 : GLO.F_SAL_R;
    days = GLO.F_REG_R - W.FchIni_d;
  }

  // 6-7. Into periods.
  if (!periodDaysKnown("PERIODOS")) return;
  W.P_d = rt::decDiv(days, TNM.DIAS_P);
  W.FRACCION_n = 0;
  W.PRDDES_n = 0;
  bool calendarPeriods = false;
  if (W.CONDICIONADOR != 0) {
    BUSCARPRDS();
    REPOSICIONA_CPR();
    if (readFailed) return;
    calendarPeriods = true;
  }

  // 8. Whole periods and the rest of one; the rest is worked out from whole days so that a
  // fraction equal to the threshold compares equal.
  W.PrdEnt_d = rt::truncWhole(W.P_d);
  W.PrdDec_d = calendarPeriods ? W.P_d - W.PrdEnt_d
                               : rt::decDiv(days - W.PrdEnt_d * TNM.DIAS_P, TNM.DIAS_P);
  trace(" en Peridods P$ " + numberText(W.P_d) + " PrdEnt$ " + numberText(W.PrdEnt_d) +
        " PrdDec$ " + numberText(W.PrdDec_d) + " FRACCION# " + std::to_string(W.FRACCION_n) +
        " Rt:MnjFraccion  Rt:Fraccion " + RT.MNJFRACCION.raw() + " " + numberText(RT.FRACCION) +
        " PRDDES# " + std::to_string(W.PRDDES_n));

  // 9. The fraction rule.
  const std::string rule = code(RT.MNJFRACCION.raw());
  if (rule == "DIAS") {
    if (RT.FRACCION <= W.FRACCION_n)
      W.PrdDec_d = 0;
    else if (GLO.F_REG_R <= W.F_FINALPRD)
      W.PrdDec_d = 1;
  } else if (rule == "FRACCION") {
    // the exact fraction is paid
  } else if (rule == "SUPERIORES") {
    if (RT.FRACCION > W.PrdDec_d) W.PrdDec_d = 0;
  } else {
    W.PrdDec_d = RT.FRACCION < W.PrdDec_d ? 1 : 0;
  }

  // 10-11.
  GLO.W_HRS = (W.PrdEnt_d + W.PrdDec_d) * TNM.DIAS_P * TNM.HRS_DIA;
  if (!VALOR_NETO()) return;
  if (W.PRDDES_n == 1)
    GLO.W_VLR_LIQ = GLO.W_VLR_PRO;
  else
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
  trace(" final Peridods GLO:w_Vlr_Liq " + numberText(GLO.W_VLR_LIQ) + " GLO:w_Vlr_Pro " +
        numberText(GLO.W_VLR_PRO) + " GLO:w_Hrs " + numberText(GLO.W_HRS));
}

void RtgenActivation::BUSCARPRDS() {
  W.NRPPRD_n = 0;
  W.FILTRADO = payrollCalendarStatement(GLO.TIPO_NOM.raw(), GLO.CLASE_NOM.raw());
  const std::vector<CPR_Record>* rows = calendarOfStatement("BUSCARPRDS");
  if (rows == nullptr) return;
  const bool fractions = code(RT.VERFRACCIONES.raw()) == "S";
  for (const CPR_Record& row : *rows) {
    if (!row.TIPOPERIODO.blank()) continue;
    if (W.CONDICIONADOR >= 1 && W.CONDICIONADOR <= 10 &&
        conditionerOf(row, W.CONDICIONADOR).blank())
      continue;
    if (row.F_INI > GLO.F_REG_R || row.F_FIN < GLO.F_INICIAL) continue;
    W.F_FINALPRD = row.F_FIN;
    if (row.F_FIN < GLO.F_REG_R)
      W.NRPPRD_n = W.NRPPRD_n + 1;
    else if (fractions)
      W.FRACCION_n = row.F_FIN - GLO.F_REG_R + 1;
    trace(" PERIODO " + row.ANO.raw() + row.MES.raw() + row.PERIODO.raw() + " cpr:f_ini " +
          dmy(row.F_INI) + " cpr:f_fin " + dmy(row.F_FIN));
  }
  W.P_d = W.NRPPRD_n;
  if (!fractions && W.P_d <= 0) GLO.W_VLR_LIQ = 0;
  // The run's own period is among the periods kept.
  W.P_d = W.NRPPRD_n - 1;
  if (fractions && W.P_d < 0) W.PRDDES_n = 1;
  if (W.P_d <= 0) W.P_d = 0;
  trace(" GLO:w_Vlr_Liq " + numberText(GLO.W_VLR_LIQ) + " NRPPRD# " +
        std::to_string(W.NRPPRD_n) + " P$ " + numberText(W.P_d) + " FRACCION# " +
        std::to_string(W.FRACCION_n) + " PRDDES# " + std::to_string(W.PRDDES_n));
}

void RtgenActivation::REPOSICIONA_CPR() {
  // The walks read the calendar through the layer's own record; the thread's CPR buffer is put
  // on the run's own period, as the conditioners and the concepts after this one expect.
  bool failed = false;
  const CPR_Record* row = calendarPeriod(GLO.TIPO_NOM.raw(), GLO.CLASE_NOM.raw(), GLO.ANO.raw(),
                                         GLO.MES.raw(), GLO.PRD.raw(), failed);
  if (row != nullptr) {
    CPR.rec() = *row;
    return;
  }
  CPR.clear();
  if (failed) {
    W.FILTRADO = payrollCalendarStatement(GLO.TIPO_NOM.raw(), GLO.CLASE_NOM.raw());
    statementFailed("REPOSICIONA_CPR", "CPR", false);
  }
}

void RtgenActivation::PERIODOS_CPR() {
  // 1-2.
  RT.DIASMIN = rt::toInt(var("Rt:DiasMin"));
  if (RT.DIASMIN <= 0) RT.DIASMIN = 2;
  W.F_INICIAL = GLO.F_FINAL + 1;
  trace(" Inicia Periodos_cpr Rt:DiasMin " + std::to_string(RT.DIASMIN) + " LOC:f_inicial " +
        dmy(W.F_INICIAL));
  if (GLO.F_REG_R <= GLO.F_FINAL) return;  // back within the period: the value stays whole

  // 3. The calendar periods from the day after the period to the return. The date picture of
  // this statement is always @D12.
  W.NROPERIODOS_n = 0;
  W.FILTRADO = "SELECT * FROM CPR  WHERE  CPR.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM.raw()) +
               " AND " + " CPR.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM.raw()) + " AND " +
               " CPR.F_INI  <= " + FNSQLFMT(rt::formatDate(GLO.F_REG_R, "@D12")) + " AND " +
               " CPR.F_FIN  >= " + FNSQLFMT(rt::formatDate(W.F_INICIAL, "@D12")) + " AND " +
               " CPR.TIPOPERIODO = " + FNSQLFMT("") + " ORDER BY CPR.ANO,CPR.MES,CPR.PERIODO";
  trace(" SELECCION DE PERIODOS LOC:FILTRADO  " + rt::rtrim(W.FILTRADO.raw()));
  const std::vector<CPR_Record>* rows = calendarOfStatement("PERIODOS_CPR");
  if (rows == nullptr) return;

  // 4. A period that ends before the return counts whole; the period that holds the return
  // counts when more than "Rt:DiasMin" of its days are vacation days.
  for (const CPR_Record& row : *rows) {
    trace(" PERIODO " + row.ANO.raw() + row.MES.raw() + row.PERIODO.raw() + " cpr:f_ini " +
          dmy(row.F_INI) + " cpr:f_fin " + dmy(row.F_FIN) + " LOC:f_inicial " +
          dmy(W.F_INICIAL));
    if (row.F_INI > GLO.F_REG_R || row.F_FIN < W.F_INICIAL) continue;
    if (row.F_FIN < GLO.F_REG_R) {
      W.NROPERIODOS_n = W.NROPERIODOS_n + 1;
      trace(" suma NROPERIODOS# " + std::to_string(W.NROPERIODOS_n) + " NORMAL ");
    } else if (GLO.F_REG_R - row.F_INI > RT.DIASMIN) {
      W.NROPERIODOS_n = W.NROPERIODOS_n + 1;
      trace(" suma NROPERIODOS# " + std::to_string(W.NROPERIODOS_n) + " DIAS MINIMOS " +
            std::to_string(GLO.F_REG_R - row.F_INI));
    }
  }

  // 5-6.
  REPOSICIONA_CPR();
  if (readFailed) return;
  GLO.W_VLR_PRO = rt::roundTo(GLO.W_VLR_LIQ * W.NROPERIODOS_n, 1);
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
  trace(" Nro de Periodos al final NROPERIODOS# " + std::to_string(W.NROPERIODOS_n) +
        " fin Periodos_cpr GLO:w_Vlr_Liq  GLO:w_Vlr_Pro " + numberText(GLO.W_VLR_LIQ) + " " +
        numberText(GLO.W_VLR_PRO));
}

}  // namespace tobra::restriction::rtgen_detail
