// RTGEN's rate-table methods: the vacation days that concern the concept are looked up in a rate
// table named by a concept variable, which gives the share of the value to add (or hands over to
// the loan method); on return, with "Liq:VerificaVac" "I", the vacation's pay period is checked
// first, so that a return period already paid in advance at the leave is not paid again.
#include <string>

#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/rates.h"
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

}  // namespace

void RtgenActivation::TABLA(bool onReturn) {
  trace(" Inicia Tabla GLO:w_Vlr_Liq " + numberText(GLO.W_VLR_LIQ) + " Rt:Tabla   " +
        RT.TABLA.raw() + " DiasVac$ " + numberText(W.DiasVac_d) + " GLO:F_Reg_R " +
        dmy(GLO.F_REG_R) + " GLO:F_Final " + dmy(GLO.F_FINAL) + " GLO:F_F " + dmy(GLO.F_F));
  GLO.W_VLR_PRO = 0;
  W.w_TImp_n = veks::O_TABIMP(RT.TABLA.raw(), W.DiasVac_d);
  if (W.w_TImp_n == 0) {
    W.VERNOV_n = 0;  // no row for the days: not paid
    return;
  }
  RT.CALCINT = var("Rt:CalcInt");
  if (RT.CALCINT.blank()) {
    GLO.W_VLR_PRO = rt::roundTo(rt::decDiv(TIM.VAR_IMP_01, 100) * GLO.W_VLR_LIQ, 1);
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
  } else {
    CALCULAR_INT();
  }
  // On return every spell consumes its days but only the first pays. On leaving only the last
  // spell gets here, and it pays.
  if (onReturn && RLOC.W_VAC == 9 && RGLO.REGQVAC > 1) W.VERNOV_n = 0;
  trace(" LOC:W_VAC " + std::to_string(RLOC.W_VAC) + " GLO:REGQVAC " +
        std::to_string(RGLO.REGQVAC) + " VerNov# " + std::to_string(W.VERNOV_n));
  trace(" fin tabla GLO:w_Vlr_Liq " + numberText(GLO.W_VLR_LIQ) + " GLO:w_Vlr_Pro " +
        numberText(GLO.W_VLR_PRO) + " Rt:Tabla   " + RT.TABLA.raw() + " DiasVac$ " +
        numberText(W.DiasVac_d) + " TIM:Var_Imp_01 " + numberText(TIM.VAR_IMP_01) +
        " Rt:CalcInt " + RT.CALCINT.raw() + " VerNov# " + std::to_string(W.VERNOV_n));
}

void RtgenActivation::TABLA_AVAC() {
  // 1-3.
  RT.TABLA = var("Rt:TablaIAvac");
  RT.TPFECHA = var("Rt:TpFecha");
  W.DiasVac_d = 0;
  W.GLO_F_FINAL = GLO.F_SAL_R >= GLO.F_FINAL ? GLO.F_SAL_R : GLO.F_FINAL;
  trace(" POR Tabla_Avac Rt:TablaIAvac " + RT.TABLA.raw() + " Rt:TpFecha " + RT.TPFECHA.raw() +
        " LOC:GLO_F_Final " + dmy(W.GLO_F_FINAL) + " GLO:F_SAL_R " + dmy(GLO.F_SAL_R) +
        " GLO:F_Reg_R " + dmy(GLO.F_REG_R) + " GLO:F_INICIAL " + dmy(GLO.F_INICIAL) +
        " GLO:F_Final " + dmy(GLO.F_FINAL) + " GLO:F_I " + dmy(GLO.F_I) + " GLO:F_F " +
        dmy(GLO.F_F));

  // Of several spells the last one is valued and pays: an earlier one is not paid whatever its
  // dates, so the value is never paid once per spell.
  if (RLOC.W_VAC == 9 && RGLO.REGQVAC != static_cast<std::int32_t>(spellCount())) {
    W.VERNOV_n = 0;
    return;
  }

  // 4. The days looked up, by "Rt:TpFecha"; a return before them adds nothing.
  const std::string dateKind = code(RT.TPFECHA.raw());
  if (dateKind == "MS") {
    if (GLO.F_REG_R <= GLO.F_F) return;
    W.DiasVac_d = static_cast<double>(GLO.F_REG_R) - GLO.F_F;
  } else if (dateKind == "CP") {
    if (GLO.F_REG_R <= GLO.F_FINAL || GLO.F_REG_R <= GLO.F_F) return;
    W.DiasVac_d = static_cast<double>(GLO.F_REG_R) - W.GLO_F_FINAL - 1;
    trace(" DiasVac$ " + numberText(W.DiasVac_d) + " GLO:F_Reg_R " + dmy(GLO.F_REG_R) +
          " LOC:GLO_F_Final " + dmy(W.GLO_F_FINAL));
    if (veks::O_CONPER(W.N_CON_PER) == 0) {
      RT.TABLA = var("Rt:TablaCAvac");
      trace(" Rt:TablaCAvac " + RT.TABLA.raw());
    }
  } else if (dateKind == "F") {
    if (GLO.F_REG_R <= GLO.F_FINAL) return;
    W.DiasVac_d = static_cast<double>(GLO.F_REG_R) - W.GLO_F_FINAL - 1;
  } else {
    W.DIASREST_n = 0;
    if (RLOC.W_VAC == 9) {
      // The last of several spells: the days of the vector after the period.
      W.DiasVac_d =
          takeVectorDays(static_cast<double>(W.GLO_F_FINAL) + 1, GLO.F_REG_R, true, true);
      W.DiasVac_d = W.DiasVac_d - W.DIASREST_n;
      trace(" Por loc:w_vac = 9 , DiasVac$ " + numberText(W.DiasVac_d) + " DIASREST# " +
            std::to_string(W.DIASREST_n) + " GLO:REGQVAC " + std::to_string(RGLO.REGQVAC) +
            " RECORDS(GLOQVAC) " + std::to_string(spellCount()));
    } else {
      if (GLO.F_REG_R <= GLO.F_FINAL) return;
      W.DiasVac_d = static_cast<double>(GLO.F_REG_R) - W.GLO_F_FINAL;
      QUITARDIA31(W.GLO_F_FINAL, GLO.F_REG_R);
      W.DiasVac_d = W.DiasVac_d - W.DIASREST_n;
      trace(" ELSE -- DiasVac$ " + numberText(W.DiasVac_d) + " GLO:F_Reg_R " +
            dmy(GLO.F_REG_R) + " LOC:GLO_F_Final " + dmy(W.GLO_F_FINAL));
    }
  }

  // 5.
  if (!RT.TABLA.blank()) TABLA(false);
}

void RtgenActivation::TABLA_RVAC() {
  // 1-2.
  RT.TABLA = var("Rt:TablaIRvac");
  if (RT.TABLA.blank()) return;  // paid whole
  W.VERIFICAVAC = veks::LEERVSV("Liq:VerificaVac", 0, "Verifica Vacaciones por pagos anticipados ",
                                "Alfanumerica", "", "", "");
  if (code(W.VERIFICAVAC.raw()) == "I") {
    REVISAPERIODOVAC();
    if (W.VERNOV_n == 0 || readFailed) return;
  }

  // 3-4.
  RT.TPFECHA = var("Rt:TpFecha");
  const std::uint8_t allows = veks::O_CONPER(W.N_CON_PER);
  trace(" Rt:TablaIRvac " + RT.TABLA.raw() + " Rt:TpFecha " + RT.TPFECHA.raw() +
        " o_ConPer(TBC:N_Con_Per) " + std::to_string(allows));
  if (code(RT.TPFECHA.raw()) == "CP" && allows == 0 && W.VERNOV_n == 0) return;

  // 5-6. The working days from the return to the period end, less the 31sts.
  W.DIASREST_n = 0;
  if (RLOC.W_VAC == 9) {
    W.DiasVac_d =
        takeVectorDays(static_cast<double>(GLO.F_REG_R) + 1, GLO.F_FINAL, false, true);
    trace(" Por 9 regreso DiasVac$ " + numberText(W.DiasVac_d) + " DIASREST# " +
          std::to_string(W.DIASREST_n));
    W.DiasVac_d = W.DiasVac_d - W.DIASREST_n;
    if (W.DiasVac_d <= 0) {
      W.VERNOV_n = 0;
      return;
    }
  } else {
    W.DiasVac_d = static_cast<double>(GLO.F_FINAL) - GLO.F_REG_R + 1;
    QUITARDIA31(GLO.F_REG_R, GLO.F_FINAL);
    W.DiasVac_d = W.DiasVac_d - W.DIASREST_n;
  }

  // 7.
  trace(" DiasVac$ " + numberText(W.DiasVac_d) + " GLO:F_Final " + dmy(GLO.F_FINAL) +
        " GLO:F_Reg_R " + dmy(GLO.F_REG_R));
  TABLA(true);
}

void RtgenActivation::QUITARDIA31(double from, double to) {
  W.DIASREST_n = 0;
  if (GLO.VAC31.trim() != "1") return;
  for (W.FFINALC_d = from; W.FFINALC_d <= to; W.FFINALC_d += 1)
    if (rt::dayOf(static_cast<rt::Day>(W.FFINALC_d)) > 30) ++W.DIASREST_n;
}

void RtgenActivation::REVISAPERIODOVAC() {
  // 1-2. The vacation record of the spell locked to a pay period and already paid.
  bool found = false;
  W.FORMATF = veks::LEERVSV("Sys:FormatFecha", 0, "Formato Fecha Mssql=@D12 Oracle=@D10",
                            "Alfanumerica", "@D12", "", "");
  const std::string picture = rt::trim(W.FORMATF.raw());
  W.FILTRADO = "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO.raw()) +
               " AND " + " VAC.F_SAL_R  = " + FNSQLFMT(rt::formatDate(GLO.F_SAL_R, picture)) +
               " AND " + " VAC.F_REG_R  = " + FNSQLFMT(rt::formatDate(GLO.F_REG_R, picture)) +
               " AND " + " VAC.INDPER   = " + FNSQLFMT("1") + " AND " +
               " VAC.ESTADO   >= " + FNSQLFMT("2") + " ORDER BY VAC.ANO,VAC.CNS";
  const std::string statement = rt::rtrim(W.FILTRADO.raw());
  trace(" EN revisaperiodovac " + statement);
  trace("    LOC:FORMATF  " + W.FORMATF.raw());

  // 3-4. The first row only, read into the VAC buffer.
  int rc = VAC.sql(statement);
  if (rc == data::kNoError) rc = VAC.next();
  if (rc == data::kNoError) {
    W.PERIODO = rt::trim(VAC.ANOP.raw()) + rt::trim(VAC.MESP.raw()) + rt::trim(VAC.PRDP.raw());
    found = true;
    trace(" VAC:F_Reg_R " + dmy(VAC.F_REG_R) + " GLO:F_INICIAL " + dmy(GLO.F_INICIAL) +
          " VAC:F_Sal_R " + dmy(VAC.F_SAL_R) + " GLO:F_FINAL " + dmy(GLO.F_FINAL) +
          " VAC:Estado " + VAC.ESTADO.raw() + " VAC:INDPER " + VAC.INDPER.raw() +
          " LOC:PERIODO " + W.PERIODO.raw());
  } else if (rc != data::kNoCurrentRecord) {
    statementFailed("REVISAPERIODOVAC", "VAC", true);
    return;
  }

  // 5. Paid in another period: was the return period paid in advance then?
  if (found) {
    W.PERIODON = rt::trim(GLO.ANO.raw()) + rt::trim(GLO.MES.raw()) + rt::trim(GLO.PRD.raw());
    BUSCAROTROPRD();
    trace(" LOC:PERIODON " + W.PERIODON.raw() + " LOC:PERIODO " + W.PERIODO.raw());
    if (W.PERIODON.trim() != W.PERIODO.trim()) {
      LEERPRDANT();
      trace(" Despues de Anterior Rt:TablaAvac " + RT.TABLAAVAC.raw() + " DiasAVac$ " +
            numberText(W.DiasAVac_d) + " GLO:F_Reg_R " + dmy(GLO.F_REG_R) + " CPR:F_FIN " +
            dmy(W.cprffin_d) + " w_TImp# " + std::to_string(W.w_TImp_n) + " Timvar$ " +
            numberText(W.Timvar_d) + " VerNov# " + std::to_string(W.VERNOV_n) +
            " TIM:Var_Imp_01 " + numberText(TIM.VAR_IMP_01));
      REPOSICIONA_CPR();
    }
    return;
  }

  // 6.
  trace(" El Select " + statement);
  trace(" NO ARROJA NINGUNA INFORMACION, por lo tanto no se pudo determinar que paso en la "
        "Salida ");
  trace(" Por favor, verificar el registro de Vaciones , poniendo mucha atencion al Indicador "
        "del Periodo (INDPER)");
}

void RtgenActivation::LEERPRDANT() {
  // 1. The vacation's pay period in the payroll's calendar (read in memory: the thread's CPR
  // buffer stays on the run's period).
  bool failed = false;
  const CPR_Record* period =
      calendarPeriod(GLO.TIPO_NOM.raw(), GLO.CLASE_NOM.raw(), rt::trim(VAC.ANOP.raw()),
                     rt::trim(VAC.MESP.raw()), rt::trim(VAC.PRDP.raw()), failed);
  if (failed) {
    W.FILTRADO = payrollCalendarStatement(GLO.TIPO_NOM.raw(), GLO.CLASE_NOM.raw());
    statementFailed("LEERPRDANT", "CPR", false);
    return;
  }
  if (period == nullptr) return;

  // 2-5. The days from the end of the pay period to the return, less the 31sts.
  RT.TABLAAVAC = var("Rt:TablaIAvac");
  W.cprffin_d = period->F_FIN;
  W.DiasAVac_d = GLO.F_REG_R - W.cprffin_d + 1;
  if (W.DiasAVac_d > TNM.DIAS_P) return;
  QUITARDIA31(W.cprffin_d, GLO.F_REG_R);
  W.DiasAVac_d = W.DiasAVac_d - W.DIASREST_n;

  // 6-7. The leave table paid at least one whole period for them: not paid again.
  W.w_TImp_n = veks::O_TABIMP(RT.TABLAAVAC.raw(), W.DiasAVac_d);
  trace(" EN LEERPRDANT GLO:F_Reg_R " + dmy(GLO.F_REG_R) + " cprffin$ " + dmy(W.cprffin_d) +
        " DIASREST# " + std::to_string(W.DIASREST_n) + " DiasAVac$ " +
        numberText(W.DiasAVac_d) + " w_TImp# " + std::to_string(W.w_TImp_n) +
        " TIM:Var_Imp_01 " + numberText(TIM.VAR_IMP_01));
  if (W.w_TImp_n == 0) return;
  W.Timvar_d = rt::decDiv(TIM.VAR_IMP_01, 100);
  if (W.Timvar_d >= 1) W.VERNOV_n = 0;
}

}  // namespace tobra::restriction::rtgen_detail
