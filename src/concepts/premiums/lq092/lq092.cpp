// LQ092, the service premium: the procedure, its main routine LIQUIDAR with the steps in order, the
// period gate and the reliquidation against what the window already paid.
#include "concepts/premiums/lq092/lq092.h"

#include <string>

#include "concepts/common/reported_values.h"
#include "concepts/common/seniority_class.h"
#include "concepts/common/switches.h"
#include "concepts/premiums/lq092/lq092_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {

namespace lq092_detail {

using rt::numberText;

// The reader is bound to the premium's own concept: a recovery or an association share puts
// another concept code in the entry, and the variables read afterwards are still the premium's.
Lq092Module::Lq092Module() : vars(rt::trim(GLO.TAB_C.Concepto.raw())), CPTORIG("    ") {}

std::string Lq092Module::who() const {
  return " Empleado " + EMP.EMPLEADO.trim() + " Concepto " + rt::trim(GLO.TAB_C.Concepto.raw());
}


void Lq092Module::run() {
  const SeniorityClassKept seniorityClass;
  // 1.-2. The group, the work values and the queue start cleared (a fresh instance per call).
  GLO.W_VLR_LIQ = 0;
  GLO.W_HRS_LIQ = 0;
  // 3.
  W_REP_n = veks::O_NOVREP(GLO.TAB_C.Concepto.raw());
  // 4.-5. A carried-in value is the starting result; reported values are added instead of the
  // calculation.
  startFromCarriedAndReported(W_REP_n);
  if (W_REP_n == 0) LIQUIDAR();
  // 6.
  debug([] { return " GLO:w_Vlr_Liq " + numberText(GLO.W_VLR_LIQ); });
  // 7.
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
}

void Lq092Module::LIQUIDAR() {
  // 1.
  TBC.DEBUG = vars.byte("Debug");
  TBC.NPAG = vars.asRead("Npag");
  if (rt::left(TBC.NPAG.raw(), 1) == "S") {
    debug([&] { return " Concepto no Liquidado  por " + TBC.NPAG.str(); });
    return;
  }
  // 2. The period gate.
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.RESTVAC = vars.asRead("RestVac");
  TBC.GRABDIA = vars.asRead("Grabdia");
  debug([&] {
    return " N_Con_Per " + std::to_string(TBC.N_CON_PER) + " RestVac " + TBC.RESTVAC.trim() +
           " Grabdia " + TBC.GRABDIA.trim() + " O_CONPER " +
           std::to_string(veks::O_CONPER(TBC.N_CON_PER));
  });
  VERCONDICIONADOR();
  if (stopped) {
    debug([] { return "No Liquidado por Condicionador "; });
    return;
  }
  // 3. The salary cap.
  TBC.TOPESALARIAL = vars.number("TopeSalarial");
  salaryCapPasses = true;
  TOPE_SALARIAL();
  if (!salaryCapPasses) return;
  // 4. The days of the window.
  TBC.DIAS_SEM = rt::toInt(vars.asRead("Dias_Sem", VariableKind::Plain, 1));
  TBC.CALDIAST = vars.asRead("caldiasT");
  if (TBC.DIAS_SEM <= 0) {
    debug([] { return " Dias Semestre  en variable = Dias_Sem ,Sin Valor o Dato "; });
    return;
  }
  // 5. The days to pay.
  TBC.DIAS_PAG = rt::toNumber(vars.asRead("Dias_Pag", VariableKind::Plain, 1));
  TBC.DIVDIAS = vars.number("DivDias");
  TBC.BUSCARTAG = vars.asRead("BusCarTag");
  BUSCARTAG();
  if (guard.blocked()) return;
  if (TBC.DIAS_PAG <= 0) {
    debug([] { return " Dias a pagar en variable = Dias_Pag ,Sin Valor o Dato "; });
    return;
  }
  if (TBC.DIVDIAS <= 0) TBC.DIVDIAS = 1;
  TBC.DIAS_PAG = TBC.DIAS_PAG / TBC.DIVDIAS;
  // 6. The end of the window, then the window and its dates.
  TBC.F_FINSEM = rt::toInt(vars.asRead("F_FinSem", VariableKind::Plain, 1));
  if (TBC.F_FINSEM <= 0) {
    debug([] { return " Fecha Final del Semestre en variable = F_FinSem ,Sin Valor o Dato "; });
    return;
  }
  window();
  // 7. The variables of the days worked and of the average.
  TBC.TIPAU = vars.asRead("TipAu");
  TBC.AGRUP_CPT_AU = vars.asRead("Agrup_Cpt_AU", VariableKind::Grouping);
  TBC.DIAS_ACU = vars.whole("Dias_Acu");
  TBC.PAGDIAS_ACU = vars.number("PagDias_Acu");
  TBC.REVEXT_DIV = vars.asRead("REVEXT_DIV");
  TBC.VCMTOCTR = vars.asRead("VcmtoCtr");
  TBC.FCTLCONTR = vars.whole("FctlContr");
  TBC.VEREMR = vars.asRead("VerEMR");
  TBC.FECHATOPRET = vars.whole("FechaTopRet");
  TBC.VERIFICARET = vars.asRead("VerificaRet");
  TBC.F_INICTROL = vars.whole("F_INICTROL");
  TBC.RESPETAANTG = vars.asRead("RespetaAntg");
  TBC.DIASPROP = vars.asRead("DiasProp");
  TBC.FECHA_CORTE = vars.whole("Fecha_Corte");
  TBC.FECHA_CORTE2 = vars.whole("Fecha_Corte2");
  TBC.DIAS_MINIMOS = vars.whole("Dias_Minimos");
  TBC.MESES_COMPLETOS = vars.asRead("Meses_completos");
  TBC.AGRUP_CPT_AC = vars.asRead("Agrup_Cpt_AC", VariableKind::Grouping);
  TBC.AGRUP_CPT_AH = vars.asRead("Agrup_Cpt_AH", VariableKind::Grouping);
  TBC.DIAS_CHG_SAL = vars.whole("Dias_Chg_Sal");
  TBC.DIASMENOS = vars.whole("DiasMenos");
  TBC.TIPDMENOS = vars.asRead("TipDMenos");
  TBC.TIPO_SAL = vars.asRead("Tipo_Sal");
  TBC.TIPO_PROM = vars.asRead("Tipo_prom");
  TBC.POR_EXCESO = rt::decDiv(vars.number("Por_Exceso"), 10000);
  TBC.VAR_TOPSUB = vars.byte("Var_TopSub");
  TBC.VLRSUB = vars.number("VlrSub");
  TBC.AGRUP_CPT_BSV = vars.asRead("Agrup_Cpt_BsV");
  TBC.DIASBSV = vars.whole("DiasBsV");
  TBC.FACTOR_BSV = rt::decDiv(vars.number("Factor_Bsv"), 10000);
  TBC.TIPPROY = vars.asRead("tipProy");
  TBC.DIASPRY = vars.whole("DiasPry");
  TBC.AGRUP_CPT_PRY = vars.asRead("Agrup_Cpt_Pry");
  TBC.EXT_AGRUP = vars.asRead("Ext_Agrup");
  TBC.EXT_APLIC = vars.asRead("Ext_APlic");
  TBC.EXT_DIAS = vars.whole("Ext_dias");
  TBC.EXT_FTE = vars.asRead("Ext_Fte");
  TBC.EXT_DIV = vars.number("Ext_Div");
  TBC.VLR_EXCESO = vars.number("Vlr_Exceso");
  TBC.FECHABSV = vars.whole("FechaBsv");
  TBC.TIPCLDPROM = vars.asRead("TipCldProm");
  TBC.TPPRIMA = vars.asRead("TpPrima");
  TBC.VLRFIJO = vars.number("VlrFijo");
  TBC.RELIQUIDA = vars.asRead("Reliquida");
  TBC.CPTO_RLQ = vars.asRead("CPto_RLq");
  TBC.AGRUP_CPT_RLQP = vars.asRead("Agrup_Cpt_RlqP");
  TBC.NROSALMIN = vars.whole("NroSalMin");
  CALCULADIAS = rt::left(vars.asRead("Prs:CalculaDias"), 4);
  if (switchCode(TBC.TPPRIMA.raw()) == "VF") {
    debug([&] { return " Tipo Prima por Valor Fijo Valor " + numberText(TBC.VLRFIJO); });
    if (TBC.VLRFIJO <= 0) return;
  }
  // 8.
  if (TBC.DIAS_ACU < 1) TBC.DIAS_ACU = TBC.DIAS_SEM;
  if (rt::isBlank(TBC.TIPCLDPROM.raw())) TBC.TIPCLDPROM = TBC.TIPCLD;
  // 9. The days worked.
  if (!daysWorked()) return;
  // 10. The average.
  average();
  if (guard.blocked()) return;
  // 11. The last settlement of the days worked.
  settleDaysWorked();
  if (guard.blocked()) return;
  // 12. The value.
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + PROMMES * TBC.DIAS_PAG * DiasDiv_d / TBC.DIAS_SEM;
  // 13. The hours. The working-day factor is taken here when no earlier step computed it: without
  // it the hours of a premium not paid in days would always be 0.
  if (rt::trim(TBC.GRABDIA.raw()) == "S") {
    GLO.W_HRS_LIQ = GLO.W_HRS_LIQ + TBC.DIAS_PAG * DiasDiv_d / TBC.DIAS_SEM;
  } else {
    if (!factSet) {
      Fact_d = veks::O_FACTOR(EMP.JORNADA.raw());
      factSet = true;
    }
    GLO.W_HRS_LIQ =
        GLO.W_HRS_LIQ + TBC.DIAS_PAG * DiasDiv_d / TBC.DIAS_SEM * TNM.HRS_DIA * Fact_d;
  }
  // 14.
  debug([&] {
    return " Valor liquidado = Promedio * Dias a Pagar * Dias trabajados / dias semestre  "
           "Promedio = " +
           numberText(PROMMES) + " Dias_Pag " + numberText(TBC.DIAS_PAG) + " caldiasT " +
           TBC.CALDIAST.trim() + " DiasDiv$ " + numberText(DiasDiv_d) + " Dias_Sem " +
           std::to_string(TBC.DIAS_SEM) + " DiaSinAus$ " + numberText(DiaSinAus_d) +
           " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ) + " GLO:W_HRS_LIQ " +
           numberText(GLO.W_HRS_LIQ) + " Reliquida " + TBC.RELIQUIDA.trim() + " CPto_RLq " +
           TBC.CPTO_RLQ.trim() + " Agrup_Cpt_RlqP " + TBC.AGRUP_CPT_RLQP.trim();
  });
  // 15.-16.
  valueCap();
  PORC();
  // 17.
  if (rt::left(TBC.RELIQUIDA.raw(), 1) == "R") reliquidate();
}

void Lq092Module::VERCONDICIONADOR() {
  // The common gate with the premium's "S" arm: "S" lets any vacation activity through.
  gate.VERCONDICIONADOR(TBC.N_CON_PER, TBC.RESTVAC.raw());
  stopped = gate.notLiquidated;
}

void Lq092Module::reliquidate() {
  // 1. Rounding "U" with the order 0: the amount is left as it is (the reading this system takes
  // of a rounding with no multiple defined).
  // 2.
  fullValue = GLO.W_VLR_LIQ;
  GLO.W_VLR_LIQ = 0;
  // 3.
  if (TBC.FI_RLQP > 0 && EMP.F_ANTIGUEDAD > TBC.FI_RLQP) TBC.FI_RLQP = EMP.F_ANTIGUEDAD;
  // 4. What the window already paid.
  w_vlr_d = veks::O_SALPRO(TBC.AGRUP_CPT_RLQP.raw(), EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                           EMP.CLASE_NOM.raw(), TBC.FI_RLQP, TBC.FF_RLQP, 0);
  // 5.
  if (w_vlr_d <= 0) {
    GLO.W_VLR_LIQ = fullValue;
    return;
  }
  // 6.
  GLO.W_VLR_LIQ = fullValue - w_vlr_d;
  if (GLO.W_VLR_LIQ >= 0) return;
  // 7. Overpaid: taken back under the recovery concept, unless within the tolerance.
  if (rt::isBlank(TBC.CPTO_RLQ.raw())) return;
  TBC.TOPEVLRRLQ = vars.number("TopeVlrRlq");
  GLO.W_VLR_LIQ = -GLO.W_VLR_LIQ;
  if (TBC.TOPEVLRRLQ > 0 && GLO.W_VLR_LIQ <= TBC.TOPEVLRRLQ) {
    debug([&] {
      return " Valor ReLiquidado GLO:w_Vlr_Liq  " + numberText(GLO.W_VLR_LIQ) +
             " No pagado por tbc:TopeVlrRlq " + numberText(TBC.TOPEVLRRLQ);
    });
    GLO.W_VLR_LIQ = 0;
    return;
  }
  GLO.TAB_C.Tipo = "2";
  GLO.TAB_C.Concepto = TBC.CPTO_RLQ.raw();
}

std::int32_t commercialDays(Day from, Day to, bool limitEnd, int plusOne) {
  int d = rt::dayOf(to);
  if (limitEnd && d == 31) d = 30;
  // In 64 bits: dates far apart (configured day numbers) never overflow the count.
  const long long days =
      (static_cast<long long>(rt::yearOf(to)) - rt::yearOf(from)) * 360 +
      (rt::monthOf(to) - rt::monthOf(from)) * 30 + d - rt::dayOf(from) + plusOne;
  return whole(static_cast<double>(days));
}

}  // namespace lq092_detail

void LQ092() {
  lq092_detail::Lq092Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
