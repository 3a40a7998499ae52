// LQ012: the percentage methods of an association row with a percentage (ASE:PORCENT, P below):
// a base, by a concept grouping or by the method code "Pm1Ps1", times P / 100 is added to the
// value. "SMA" and "SML" take P as a count of days or of minimum salaries, "MA" caps a
// deduction in tax value units, "TT" splits a contribution at a cap between the concept and
// "CptoVol".
#include <string>

#include "concepts/employee/lq012/lq012_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"
#include "platform/veks/movements.h"
#include "platform/veks/rates.h"

namespace tobra::concepts::lq012_detail {

using rt::numberText;

void Lq012Module::PORCENTAJE() {
  const double P = ASE.PORCENT;
  const double S = LOC.W_SALH_ACT;
  // 1.
  for (Tbc f : {Tbc::AGRUPVLR, Tbc::PM1PS1, Tbc::AGRUP_CPT_BA, Tbc::AGRUP_CPT_AC}) read(f);
  // 2. The base of a grouping.
  if (!TBC.blank(Tbc::AGRUP_CPT_BA)) {
    w_Base_V_d = veks::O_BASELQ(rt::trim(TBC.text(Tbc::AGRUP_CPT_BA)), EMP.EMPLEADO, 0, GLO.WSUMAJU);
    read(Tbc::AGRUP_CPT_AC);
    read(Tbc::TURNO);
    if (!TBC.blank(Tbc::TURNO) && !TBC.blank(Tbc::AGRUP_CPT_AC) &&
        rt::eqTrim(EMP.TURNO.raw(), TBC.text(Tbc::TURNO)))
      w_Base_V_d +=
          veks::O_BASELQ(rt::trim(TBC.text(Tbc::AGRUP_CPT_AC)), EMP.EMPLEADO, 0, GLO.WSUMAJU);
    VERAJUSTESNVN();
    w_Base_V_d += w_Vlrnvn_d;
    GLO.W_VLR_LIQ += w_Base_V_d * P / 100;
    debug([&] { return " LQ012 PORCENTAJE Agrup_Cpt_BA " + rt::trim(TBC.text(Tbc::AGRUP_CPT_BA)) +
                       " Base " + numberText(w_Base_V_d) + " Porcentaje " + numberText(P) +
                       " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ); });
    return;
  }
  // 3. The method.
  read(Tbc::AGRUPVLR);
  read(Tbc::PM1PS1);
  const std::string method = TBC.code(Tbc::PM1PS1);
  const auto add = [&](double base) {
    GLO.W_VLR_LIQ += base * P / 100;
    debug([&] { return " LQ012 PORCENTAJE Metodo " + method + " Base " + numberText(base) +
                       " Porcentaje " + numberText(P) + " GLO:W_VLR_LIQ " +
                       numberText(GLO.W_VLR_LIQ); });
  };
  if (method == "VH") {
    BASE_HORAS();
    add(S * w_Base_H_d);
  } else if (method == "B") {
    HALLARBSCPRD();
    add(wBscPrd_d);
  } else if (method == "F") {
    read(Tbc::VLRFIJO);
    TBC.set(Tbc::VLRFIJO, TBC.number(Tbc::VLRFIJO) / 100);
    add(TBC.number(Tbc::VLRFIJO));
  } else if (method == "P" || method == "A") {
    w_SalhAct_d = S;
    PROMEDIO();
    add(method == "P" ? w_SalhAct_d * TNM.HRS_DIA : w_SalhAct_d);
  } else if (method == "V") {
    BASEV();
    add(w_VlrAgr_d);
  } else if (method == "M") {
    SUMA_MES();
    add(w_VlrAgr_d);
  } else if (method == "H") {
    w_SalhAct_d = S * TNM.HORS_POR_MES * GLO.HSLFCT;
    SALARIOINTEGRAL();
    add(w_SalhAct_d);
  } else if (method == "BP") {
    w_SalhAct_d = S * TNM.DIAS_P * TNM.HRS_DIA * GLO.HSLFCT;
    add(w_SalhAct_d);
  } else if (method == "MA") {
    methodMA();
  } else if (method == "BF" || method == "SF") {
    methodFlexibleSalary(method == "SF");
  } else if (method == "AF") {
    w_Base_V_d = veks::O_BASELQ(rt::trim(TBC.text(Tbc::AGRUPVLR)), EMP.EMPLEADO, 0, GLO.WSUMAJU);
    w_SalhAct_d = w_Base_V_d;
    SALARIOINTEGRAL();
    w_Base_V_d = w_SalhAct_d;
    add(w_Base_V_d);
  } else if (method == "SA") {
    HALLARBSCPRD();
    BASEV();
    add(w_VlrAgr_d + wBscPrd_d);
  } else if (method == "TT") {
    methodTT();
  } else if (method == "SMA") {
    // P days of daily salary.
    GLO.W_VLR_LIQ += S * TNM.HRS_DIA * P;
    GLO.MLQBASE = S * TNM.HORS_POR_MES;
    GLO.W_HRS_LIQ = P;
    GLO.MLQPRO_BASE = P;
  } else if (method == "SML") {
    // P agreement minimum salaries, whatever was there before.
    GLO.W_VLR_LIQ = VSY.SAL_MIN_CONV * P;
    GLO.W_HRS_LIQ = P;
    GLO.MLQBASE = VSY.SAL_MIN_CONV;
    GLO.MLQPRO_BASE = P;
  } else {
    add(S * TNM.HRS_DIA);
  }
}

// A percentage deduction capped in tax value units, less what was already deducted.
void Lq012Module::methodMA() {
  const double P = ASE.PORCENT;
  // 1. "OtraBase" from "S" on switches to the alternative groupings.
  read(Tbc::OTRABASE);
  const bool otherBase = rt::trim(TBC.text(Tbc::OTRABASE)) >= std::string("S");
  if (otherBase) TBC.set(Tbc::AGRUPVLR, vars.asRead("AgrupVlr2", VariableKind::Grouping));
  // 2.
  w_SalhAct_d = LOC.W_SALH_ACT;
  BASEV();
  // 3.
  LOC.DEDUCCION = w_VlrAgr_d * P / 100;
  TOPE_DEDUC();
  GLO.W_VLR_LIQ += LOC.DEDUCCION;
  // 4.
  if (otherBase)
    TBC.set(Tbc::AGRUPVLRDED, vars.asRead("AgrupVlrDed2", VariableKind::Grouping));
  else
    read(Tbc::AGRUPVLRDED);
  // 5.
  w_VlrAgrded_d =
      veks::O_BASELQ(rt::trim(TBC.text(Tbc::AGRUPVLRDED)), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  LOC.AGRUPACION = rt::trim(TBC.text(Tbc::AGRUPVLRDED));
  PERIODOANTERIOR();
  w_VlrAgrded_d += ValorAgrupacion_d;
  // 6.
  GLO.W_VLR_LIQ -= w_VlrAgrded_d;
  debug([&] { return " LQ012 MA Deduccion " + numberText(LOC.DEDUCCION) + " Deducido " +
                     numberText(w_VlrAgrded_d) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ); });
  // 7.
  REVISAMES();
}

// "BF": the period salary grossed up by the flexible percentage; "SF": the flexible part of it.
// A flexible percentage of 100 leaves nothing to gross up from: the method adds nothing (one
// trace row).
void Lq012Module::methodFlexibleSalary(bool onlyFlexiblePart) {
  const double P = ASE.PORCENT;
  // 1.
  read(Tbc::PORFLEX);
  TBC.set(Tbc::PORFLEX, TBC.number(Tbc::PORFLEX) / 100);
  const double flex = TBC.number(Tbc::PORFLEX);
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  // 2.
  const double periodSalary =
      LOC.W_SALH_ACT * TNM.DIAS_P * TNM.HRS_DIA * GLO.HSLFCT * Fact_d;
  if (onlyFlexiblePart) {
    w_SalhAct_d = periodSalary;
    SALARIOINTEGRAL();
    LOC.SALARIO = w_SalhAct_d;
  } else {
    LOC.SALARIO = periodSalary;
  }
  // 3.
  if (!guard_.canDivide(1 - flex, "PorcFlexible 100: divisor 1 - PorcFlexible")) return;
  LOC.SALARIO = LOC.SALARIO / (1 - flex);
  if (onlyFlexiblePart) LOC.SALARIO *= flex;
  // 4.
  GLO.W_VLR_LIQ += LOC.SALARIO * P / 100;
  debug([&] { return std::string(" LQ012 ") + (onlyFlexiblePart ? "SF" : "BF") + " Salario " +
                     numberText(LOC.SALARIO) + " PorcFlexible " + numberText(flex) +
                     " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ); });
}

// The contribution on the monthly salary, split at the cap "Tope" between the concept and
// "CptoVol".
void Lq012Module::methodTT() {
  const double P = ASE.PORCENT;
  // 1.
  LOC.APORTE = LOC.APORTES = LOC.APORTE1 = LOC.APORTE2 = 0;
  const std::string table = GLO.TAB_C.Tabla.trim();
  if (table.empty()) return;
  // 2.
  read(Tbc::TOPE);
  read(Tbc::PORTOPE);
  TBC.set(Tbc::PORTOPE, TBC.number(Tbc::PORTOPE) / 100);
  if (!(TBC.number(Tbc::PORTOPE) > 0)) TBC.set(Tbc::PORTOPE, 10.0);
  read(Tbc::CPTOVOL);
  // 3.
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  SalMes_d = LOC.W_SALH_ACT * TNM.HORS_POR_MES * GLO.HSLFCT * Fact_d;
  LOC.SALMES = SalMes_d;
  FLEXIBLE();
  if (guard_.blocked()) return;
  SalMes_d = LOC.SALMES;
  // 4.
  w_TImp_n = veks::O_TABIMP(table, SalMes_d);
  if (!(w_TImp_n > 0)) {
    debug([&] { return " LQ012 TT Tabla " + table + " sin fila para " + numberText(SalMes_d); });
    return;
  }
  // 5.
  const double porTope = TBC.number(Tbc::PORTOPE);
  const double tope = TBC.number(Tbc::TOPE);
  LOC.VALTOPE = SalMes_d * porTope / 100;
  LOC.APORTE = SalMes_d * P / 100;
  if (TIM.VAR_IMP_02 > 0) {
    // 6. A cap base of 0 gives no share: the method adds nothing.
    LOC.APORTES = TIM.VAR_IMP_01 / 100 * LOC.APORTE;
    if (P == porTope) LOC.VALTOPE = TIM.VAR_IMP_01 / 100 * LOC.VALTOPE;
    if (!guard_.canDivide(LOC.VALTOPE, "LOC:VALTOPE")) return;
    LOC.APORTE1 = LOC.APORTES * tope / LOC.VALTOPE;
    LOC.APORTE2 = LOC.APORTE - LOC.APORTE1;
  } else if (tope < LOC.APORTE) {
    // 7.
    LOC.APORTE1 = tope;
    LOC.APORTE2 = LOC.APORTE - tope;
  } else {
    LOC.APORTE1 = LOC.APORTE;
    LOC.APORTE2 = 0;
  }
  // 8.
  if (TBC.blank(Tbc::CPTOVOL)) {
    LOC.APORTE1 = LOC.APORTE;
    LOC.APORTE2 = 0;
  }
  // 9.
  GLO.W_VLR_LIQ += LOC.APORTE1;
  debug([&] { return " LQ012 TT SalMes$ " + numberText(SalMes_d) + " Aporte " +
                     numberText(LOC.APORTE) + " Aporte1 " + numberText(LOC.APORTE1) +
                     " Aporte2 " + numberText(LOC.APORTE2) + " CptoVol " +
                     rt::trim(TBC.text(Tbc::CPTOVOL)); });
  // 10. The part up to the cap is posted at once; the rest goes on under "CptoVol".
  if (LOC.APORTE2 > 0) {
    if (guard_.mayPost()) veks::O_MVTLIQ();
    GLO.TAB_C.Concepto = rt::trim(TBC.text(Tbc::CPTOVOL));
    GLO.W_VLR_LIQ = LOC.APORTE2;
  }
}

}  // namespace tobra::concepts::lq012_detail
