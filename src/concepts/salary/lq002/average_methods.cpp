// LQ002, salary-basis methods on averages: the value of a concept grouping over hours, days or
// the monthly hours, taken from the run's movements, the period's novelties, earlier
// liquidations between two dates, or sums over novelties and movements ("P", "HP", "BH", "PR",
// "BF"/"PB", "RP", "PS", "PP", "M", "BA") and the factor method "BM". BA and BH are the
// groupings of "Agrup_Cpt_BA" and "Agrup_Cpt_BH".
#include <algorithm>
#include <string>

#include "concepts/common/legal_minimum.h"
#include "concepts/salary/lq002/lq002_module.h"
#include "platform/data/errors.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq002_detail {

using rt::numberText;
using veks::FNSQLFMT;

namespace {

// The grouping's sums: in the run's movements, in the period's novelties, over a window of
// earlier liquidations (mode 0 the value, 1 the hours).
double inRun(const std::string& group, std::int32_t mode) {
  return veks::O_BASELQ(group, EMP.EMPLEADO, mode, GLO.WSUMAJU);
}
double inNovelties(const std::string& group, std::int32_t mode) {
  return veks::O_BASENV(group, EMP.EMPLEADO, mode);
}
double inWindow(const std::string& group, Day from, Day to, std::int32_t mode) {
  return veks::O_SALPRO(group, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from, to, mode);
}

// The first day of the month of `d`.
Day firstOfMonth(Day d) { return rt::date(rt::monthOf(d), 1, rt::yearOf(d)); }

// A day number written in a concept variable, as a whole number.
Day dayNumberOf(const std::string& text) { return rt::toInt(rt::trim(text)); }

}  // namespace

void Lq002Module::PROMEDIOP() {
  // 1.
  TBC.AGRUP_CPT_BH = grouping("Agrup_Cpt_BH");
  TBC.BASE = number("Base");
  if (TBC.AGRUP_CPT_BH.blank()) return;
  TBC.AGRUP_CPT_BA = grouping("Agrup_Cpt_BA");
  if (TBC.AGRUP_CPT_BA.blank()) return;
  // 2-4. The base of hours: "Base" less the grouping's hours, or those hours.
  W_BASE_H_d = inRun(TBC.AGRUP_CPT_BH.raw(), 1);
  double WBaseHoras_d = W_BASE_H_d;
  if (TBC.BASE > 0) WBaseHoras_d = TBC.BASE - W_BASE_H_d;
  if (!(WBaseHoras_d > 0)) return;
  // 5-6.
  w_VlrAgr_d = inRun(TBC.AGRUP_CPT_BA.raw(), 0);
  if (!(w_VlrAgr_d > 0)) return;
  W_SALHACT_d = w_VlrAgr_d / WBaseHoras_d;
}

void Lq002Module::PROMEDIOHP() {
  // 1.
  TBC.AGRUP_CPT_BA = grouping("Agrup_Cpt_BA");
  TBC.AGRUP_CPT_BH = grouping("Agrup_Cpt_BH");
  TBC.VLRPRDANT = var("VlrPrdAnt", "Ag");
  // 2. The window is read only for "A" written in upper case.
  if (rt::trim(TBC.VLRPRDANT.raw()) == "A") {
    TBC.FINIACU = dayNumberOf(var("FIniAcu", "Ag"));
    TBC.FFINACU = dayNumberOf(var("FFinAcu", "Ag"));
    if (!(TBC.FINIACU > 0) || !(TBC.FFINACU > 0)) return;
  }
  // 3.
  if (TBC.AGRUP_CPT_BA.blank() || TBC.AGRUP_CPT_BH.blank()) return;
  // 4-5.
  BaseHora_d = W_SALHACT_d;
  if (rt::upper(rt::trim(TBC.VLRPRDANT.raw())) == "A") {
    w_VlrAgr_d = inWindow(TBC.AGRUP_CPT_BA.raw(), TBC.FINIACU, TBC.FFINACU, 0);
    W_BASE_H_d = inWindow(TBC.AGRUP_CPT_BH.raw(), TBC.FINIACU, TBC.FFINACU, 1);
    SAL_ANT();
  } else {
    w_VlrAgr_d = inRun(TBC.AGRUP_CPT_BA.raw(), 0);
    W_BASE_H_d = inRun(TBC.AGRUP_CPT_BH.raw(), 1);
  }
  // 6-7.
  if (!(w_VlrAgr_d > 0) || !(W_BASE_H_d > 0)) return;
  W_SALHACT_d = BaseHora_d + w_VlrAgr_d / W_BASE_H_d;
}

void Lq002Module::PROMEDIOBH() {
  baseByHoursValued_ = false;
  // 1.
  TBC.BASEORIGEN = var("BaseOrigen");
  TBC.TIPBASE = var("TipBase");
  if (TBC.TIPBASE.blank()) TBC.TIPBASE = "BH";
  // 2. The hourly base.
  const std::string base = rt::upper(rt::trim(TBC.TIPBASE.raw()));
  if (base == "BH") {
    TBC.BASE = salHAct();
  } else if (base == "VF") {
    TBC.BASE = number("ValorFijo");
  } else if (base == "AS") {
    LOC.ASOCIACION = var("Asociacion");
    if (LOC.ASOCIACION.blank()) return;
    ASO_();
  } else if (base == "SE") {
    TBC.HRSMES = number("HrsMes");
    if (!(TBC.HRSMES > 0)) return;
    TBC.BASE = salHAct() * TNM.HORS_POR_MES / TBC.HRSMES;
  }
  // 3-4.
  if (TBC.BASEORIGEN.blank()) TBC.BASEORIGEN = "L";
  if (!(TBC.BASE > 0)) return;
  TBC.AGRUP_CPT_BH = grouping("Agrup_Cpt_BH");
  if (TBC.AGRUP_CPT_BH.blank()) return;
  // 5. The grouping's hours, from the period's novelties or from the run's movements.
  const std::string origin = rt::upper(rt::trim(TBC.BASEORIGEN.raw()));
  if (origin == "N") W_BASE_H_d = inNovelties(TBC.AGRUP_CPT_BH.raw(), 1);
  else if (origin == "L") W_BASE_H_d = inRun(TBC.AGRUP_CPT_BH.raw(), 1);
  // 6. The value posted: the hourly base times those hours.
  if (!(W_BASE_H_d > 0)) return;
  TBC.BASE = TBC.BASE * W_BASE_H_d;
  baseByHoursValued_ = true;
}

void Lq002Module::PROMEDIOPR() {
  // 1.
  TBC.AGRUP_CPT_BA = grouping("Agrup_Cpt_BA");
  TBC.TIPCLDPR = var("TipCld");
  TBC.FINIACU = dayNumberOf(var("FIniAcu", "Ag"));
  TBC.FFINACU = dayNumberOf(var("FFinAcu", "Ag"));
  TBC.DIASACU = rt::toInt(rt::trim(var("DiasAcu", "Ag")));
  TBC.TIPPROM = var("TipProm", "Ag");
  TBC.SOLOACU = var("SoloAcu");
  Fact_d = 1;
  const bool commercial = rt::upper(rt::trim(TBC.TIPCLDPR.raw())) == "C";
  // 2. A moving average of the days that end with the previous month.
  if (rt::upper(rt::trim(TBC.TIPPROM.raw())) == "MA") {
    Fact_d = veks::O_FACTOR(EMP.JORNADA);
    if (!(TBC.DIASACU > 0)) TBC.DIASACU = commercial ? 360 : 365;
    TBC.FFINACU = GLO.F_I - 1;
    TBC.FINIACU = TBC.FFINACU - TBC.DIASACU;
    if (commercial) TBC.FINIACU = veks::O_FCHCOMERCIAL(TBC.FFINACU, TBC.DIASACU, "-");
    if (TBC.FINIACU < EMP.F_ANTIGUEDAD) TBC.FINIACU = EMP.F_ANTIGUEDAD;
  }
  // 3.
  if (TBC.AGRUP_CPT_BA.blank() || !(TBC.FINIACU > 0) || !(TBC.FFINACU > 0)) return;
  // 4.
  BaseHora_d = W_SALHACT_d;
  w_VlrAgr_d = inWindow(TBC.AGRUP_CPT_BA.raw(), TBC.FINIACU, TBC.FFINACU, 0);
  if (!(w_VlrAgr_d > 0)) return;
  // 5. The days of the window (30-day months on the commercial calendar).
  double days = TBC.FFINACU - TBC.FINIACU;
  if (commercial)
    days = (rt::yearOf(TBC.FFINACU) - rt::yearOf(TBC.FINIACU)) * 360.0 +
           (rt::monthOf(TBC.FFINACU) - rt::monthOf(TBC.FINIACU)) * 30.0 +
           std::min(rt::dayOf(TBC.FFINACU), 30) - rt::dayOf(TBC.FINIACU) + 1;
  if (!(days > 0)) return;
  // 6. The average per day, then per hour; a day without hours gives no hourly average.
  const double hoursOfDay = TNM.HRS_DIA * Fact_d;
  if (!(hoursOfDay > 0)) return;
  w_VlrAgr_d = w_VlrAgr_d / days;
  w_VlrAgr_d = w_VlrAgr_d / hoursOfDay;
  // 7.
  if (rt::trim(TBC.SOLOACU.raw()) == "S") W_SALHACT_d = w_VlrAgr_d;
  else W_SALHACT_d = w_VlrAgr_d + BaseHora_d;
}

void Lq002Module::PROMEDIOBF() {
  // 1. The working-day factor stays for the rest of the concept's calculation.
  TBC.AGRUP_CPT_BA = grouping("Agrup_Cpt_BA");
  TBC.TPBASE = var("TpBase");
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  // 2.
  if (TBC.AGRUP_CPT_BA.blank()) return;
  w_VlrAgr_d = inRun(TBC.AGRUP_CPT_BA.raw(), 0);
  // 3.
  TBC.BASE = number("Base");
  if (!(TBC.BASE > 0)) TBC.BASE = TNM.HORS_POR_MES;
  double earlier = 0;  // the value of the month's earlier liquidations
  // 4.
  const std::string base = rt::upper(rt::trim(TBC.TPBASE.raw()));
  if (base == "HP") {
    TBC.BASE = TNM.DIAS_P * TNM.HRS_DIA * Fact_d;
    if (!(w_VlrAgr_d > 0)) return;
  } else if (base == "ME") {
    TBC.APLICAFACT = var("AplicaFact");
    earlier = inWindow(TBC.AGRUP_CPT_BA.raw(), GLO.F_I, GLO.F_F, 0);
    if (rt::upper(rt::trim(TBC.APLICAFACT.raw())) == "S") TBC.BASE = TBC.BASE * Fact_d;
    if (!(w_VlrAgr_d + earlier > 0)) return;
  } else if (base == "AG") {
    TBC.AGRUP_CPT_BH = grouping("Agrup_Cpt_BH");
    debug(" PROMEDIOBF Tbc:Agrup_Cpt_BH " + TBC.AGRUP_CPT_BH.str());
    TBC.BASE = inRun(TBC.AGRUP_CPT_BA.raw(), 1);
    if (!(w_VlrAgr_d > 0)) return;
  }
  debug(" PROMEDIOBF Base hora " + numberText(W_SALHACT_d) + " Valor acumulado " +
        numberText(earlier) + " Tbc:Base " + numberText(TBC.BASE));
  // 5. A base of no hours gives no average: the basis stays.
  if (!(TBC.BASE > 0)) return;
  W_SALHACT_d = (w_VlrAgr_d + earlier) / TBC.BASE + W_SALHACT_d;
}

void Lq002Module::PROMEDIORP() {
  // 1.
  TBC.AGRUP_CPT_BA = grouping("Agrup_Cpt_BA");
  TBC.AGRUP_CPT_BH = grouping("Agrup_Cpt_BH");
  TBC.MESCAL = var("MesCal", "Ag");
  // 2. The month of the run, or the window of the variables.
  Day from = GLO.F_I;
  Day to = GLO.F_F;
  if (rt::upper(rt::trim(TBC.MESCAL.raw())) != "AC") {
    TBC.FINIACU = dayNumberOf(var("FIniAcu", "Ag"));
    TBC.FFINACU = dayNumberOf(var("FFinAcu", "Ag"));
    from = TBC.FINIACU;
    to = TBC.FFINACU;
  }
  // 3.
  if (!(from > 0) || !(to > 0) || TBC.AGRUP_CPT_BA.blank() || TBC.AGRUP_CPT_BH.blank()) return;
  // 4.
  BaseHora_d = W_SALHACT_d;
  w_VlrAgr_d = inWindow(TBC.AGRUP_CPT_BA.raw(), from, to, 0) + inRun(TBC.AGRUP_CPT_BA.raw(), 0);
  W_BASE_H_d = inWindow(TBC.AGRUP_CPT_BH.raw(), from, to, 1) + inRun(TBC.AGRUP_CPT_BH.raw(), 1);
  if (!(W_BASE_H_d > 0)) W_BASE_H_d = 1;
  // 5.
  if (!(TNM.HORS_POR_MES > 0)) return;
  W_SALHACT_d = BaseHora_d + w_VlrAgr_d / TNM.HORS_POR_MES;
}

void Lq002Module::PROMEDIOPS() {
  // 1.
  TBC.HRSMES = number("HrsMes");
  if (!(TBC.HRSMES > 0)) return;
  TBC.AGRUP_CPT_BH = grouping("Agrup_Cpt_BH");
  TBC.BASEORIGEN = var("BaseOrigen");
  if (TBC.AGRUP_CPT_BH.blank()) return;
  // 2.
  const std::string origin = rt::upper(rt::trim(TBC.BASEORIGEN.raw()));
  if (origin == "N") {
    W_BASE_V_d = inNovelties(TBC.AGRUP_CPT_BH.raw(), 0);
    W_BASE_H_d = inNovelties(TBC.AGRUP_CPT_BH.raw(), 1);
  } else if (origin == "L") {
    W_BASE_V_d = inRun(TBC.AGRUP_CPT_BH.raw(), 0);
    W_BASE_H_d = inRun(TBC.AGRUP_CPT_BH.raw(), 1);
  }
  // 3. Without hours of the grouping, the hours of the period.
  if (!(W_BASE_H_d > 0)) W_BASE_H_d = TNM.DIAS_P * TNM.HRS_DIA;
  // A payroll type without hours a month has no monthly amount to spread: the basis stays.
  if (!(TNM.HORS_POR_MES > 0)) return;
  // 4-5. Both as a monthly amount spread over "HrsMes" hours.
  double BASE_d = 0;
  if (W_BASE_V_d > 0) {
    if (!(W_BASE_H_d > 0)) return;
    BASE_d = W_BASE_V_d / W_BASE_H_d * TNM.HORS_POR_MES / TBC.HRSMES;
  }
  const double BASESMES_d = salHAct() * TNM.HORS_POR_MES / TBC.HRSMES;
  BASE_d = BASE_d + BASESMES_d;
  W_SALHACT_d = BASE_d;
}

void Lq002Module::PROMEDIOPP() {
  // 1.
  TBC.AGRUP_CPT_BA = grouping("Agrup_Cpt_BA");
  if (TBC.AGRUP_CPT_BA.blank()) return;
  W_SALHACT_d = 0;
  // 2. The average per hour of BA in the run.
  W_BASE_H_d = inRun(TBC.AGRUP_CPT_BA.raw(), 1);
  w_VlrAgr_d = inRun(TBC.AGRUP_CPT_BA.raw(), 0);
  if (W_BASE_H_d > 0) W_SALHACT_d = w_VlrAgr_d / W_BASE_H_d;
  // 3.
  TBC.AGRUP_CPT_BH = grouping("Agrup_Cpt_BH");
  if (TBC.AGRUP_CPT_BH.blank()) return;
  // 4-5. Plus the value of BH over a base of hours.
  const double valueBH = inRun(TBC.AGRUP_CPT_BH.raw(), 0);
  TBC.BASE = number("Base");
  if (!(TBC.BASE > 0)) TBC.BASE = TNM.DIAS_P * TNM.HRS_DIA * Fact_d;
  if (!(TBC.BASE > 0)) return;
  const double Promedio2_d = valueBH / TBC.BASE;
  W_SALHACT_d = W_SALHACT_d + Promedio2_d;
}

void Lq002Module::PROMEDIOMACP() {
  // 1.
  TBC.AGRUP_CPT_BA = grouping("Agrup_Cpt_BA");
  if (TBC.AGRUP_CPT_BA.blank()) return;
  // A payroll type without hours a month spreads nothing over them: the bases stay.
  if (!(TNM.HORS_POR_MES > 0)) return;
  // 2-3. The period's commission base.
  BASE_NVN_ACT();
  W_SALHACT_d = W_BASE_V_d / TNM.HORS_POR_MES + W_SALHACT_d;
  // 4. The last month's grouping value, on the basis before the change.
  const Day to = GLO.F_INICIAL - 1;
  const Day from = firstOfMonth(to);
  w_VlrAgr_d = inWindow(TBC.AGRUP_CPT_BA.raw(), from, to, 0);
  w_SalH_Ant_d = w_VlrAgr_d / TNM.HORS_POR_MES + w_SalH_Ant_d;
  // 5.
  if (rt::trim(TBC.AJUSTMIN.raw()) != "S") return;
  // 6-8. Both bases at least the legal minimum per hour: in January the basis before the change
  // takes the previous year's minimum.
  const std::int32_t anoant_n = rt::toInt(GLO.ANO.raw()) - 1;
  double SalMinant_d = 0;
  const bool IniAno = rt::monthOf(GLO.F_INICIAL) == 1;
  if (IniAno) SalMinant_d = legalMinimumSalary(std::to_string(anoant_n)) / TNM.HORS_POR_MES;
  const double SalMinact_d = legalMinimumSalary(GLO.ANO.raw()) / TNM.HORS_POR_MES;
  if (!IniAno) SalMinant_d = SalMinact_d;
  // 9.
  if (SalMinact_d > W_SALHACT_d) {
    W_SALHACT_d = SalMinact_d;
    debug(" AJUSTE AL w_SalhAct$ " + numberText(W_SALHACT_d));
  }
  if (SalMinant_d > w_SalH_Ant_d) {
    w_SalH_Ant_d = SalMinant_d;
    debug(" AJUSTE AL w_SalH_Ant$ " + numberText(w_SalH_Ant_d));
  }
}

// The commission base of "M": the grouping's novelties of the period and its movements of the
// month's other periods. Every value of the statements is a literal.
void Lq002Module::BASE_NVN_ACT() {
  // 1.
  W_BASE_V_d = 0;
  W_BASE_H_d = 0;
  double otherValue = 0;
  double otherHours = 0;
  const std::string group = FNSQLFMT(TBC.AGRUP_CPT_BA);
  const auto sums = [&](const char* t) {
    const std::string T(t);
    return " SELECT SUM(CASE CAD.SIGNO WHEN " + FNSQLFMT("+") + " THEN " + T +
           ".VALOR * CAD.PORCENT / 100 ELSE " + " (" + T + ".VALOR * CAD.PORCENT / 100) * -1 END), " +
           " SUM(CASE CAD.SIGNO WHEN " + FNSQLFMT("+") + " THEN " + T +
           ".HORAS * CAD.PORCENT / 100 ELSE " + " (" + T + ".HORAS * CAD.PORCENT / 100) * -1 END) " +
           " FROM " + T + ",CAD " + " WHERE " + " " + T + ".CONCEPTO = CAD.CONCEPTO AND ";
  };
  const std::string novelties = sums("NVN") + " NVN.ANO = " + FNSQLFMT(GLO.ANO) + " AND " +
                                " NVN.MES = " + FNSQLFMT(GLO.MES) + " AND " + " NVN.PERIODO = " +
                                FNSQLFMT(GLO.PRD) + " AND " + " NVN.EMPLEADO = " +
                                FNSQLFMT(EMP.EMPLEADO) + " AND " + " NVN.OPERACION IN (" +
                                FNSQLFMT("") + ") AND " + " CAD.AGRUPACION = " + group;
  const std::string movements = sums("MLQ") + " MLQ.ANO = " + FNSQLFMT(GLO.ANO) + " AND " +
                                " MLQ.MES = " + FNSQLFMT(GLO.MES) + " AND " + " MLQ.PERIODO <>" +
                                FNSQLFMT(GLO.PRD) + " AND " + " MLQ.EMPLEADO = " +
                                FNSQLFMT(EMP.EMPLEADO) + " AND " + " MLQ.ESTADO IN (" +
                                FNSQLFMT("") + ") AND " + " CAD.AGRUPACION = " + group;
  // The sums through the aggregate table; a statement that fails is traced whatever the debug
  // setting and leaves its sums at 0, and then nothing of the concept is posted.
  const auto read = [&](const std::string& statement, double& value, double& hours) {
    static thread_local WDUM_Table wdum;
    int rc = wdum.sql(statement);
    while (rc == data::kNoError && (rc = wdum.next()) == data::kNoError) {
      value = rt::finiteOrZero(rt::toNumber(rt::trim(wdum.C1.raw())));
      hours = rt::finiteOrZero(rt::toNumber(rt::trim(wdum.C2.raw())));
    }
    if (rc != data::kNoCurrentRecord) {
      value = hours = 0;
      statementFailed_ = true;
      data::trace(" ERROCODE() " + std::to_string(data::errorCode()) + " REVISE FILTRO " +
                  statement);
    }
  };
  // 2.
  debug(" BUSCA NVN FILTRADO " + novelties);
  read(novelties, W_BASE_V_d, W_BASE_H_d);
  debug("BASE COMISIONES POR NVN DEL PERIODO " + numberText(W_BASE_V_d));
  // 3.
  debug(" BUSCA MLQ FILTRADO " + movements);
  read(movements, otherValue, otherHours);
  debug("BASE COMISIONES POR MLQ ANTERIORES AL PERIODO " + numberText(otherValue));
  // 4.
  W_BASE_V_d = W_BASE_V_d + otherValue;
  debug("BASE COMISIONES TOTALES " + numberText(W_BASE_V_d));
}

void Lq002Module::PROMEDIOBA() {
  // 1.
  TBC.AGRUP_CPT_BA = grouping("Agrup_Cpt_BA");
  if (TBC.AGRUP_CPT_BA.blank()) return;
  TBC.NROMESES = number("NroMeses", "Ag");
  // 2. The previous calendar month...
  double NroDias_d = 1;
  const Day FFINAcu = GLO.F_INICIAL - 1;
  Day FIniAcu = firstOfMonth(FFINAcu);
  // 3. ...or the previous NroMeses months: from the first day of the month the window's
  // NroMeses x 30 commercial days reach back to (the window's last day counts as one of them, so
  // three months before a period of June start on 1 March).
  if (TBC.NROMESES > 0) {
    NroDias_d = TBC.NROMESES * 30;
    FIniAcu = firstOfMonth(
        veks::O_FCHCOMERCIAL(FFINAcu, static_cast<std::int32_t>(NroDias_d) - 1, "-"));
  }
  // 4.
  w_VlrAgr_d = inWindow(TBC.AGRUP_CPT_BA.raw(), FIniAcu, FFINAcu, 0);
  // 5. The average per hour of a month of the window: over the months times the monthly hours
  // (the monthly hours alone for the previous month).
  const double months = TBC.NROMESES > 0 ? TBC.NROMESES : 1.0;
  const double divisor = months * TNM.HORS_POR_MES;
  if (!(divisor > 0)) return;
  const double w_promedio_d = w_VlrAgr_d / divisor;
  // 6.
  const double w_actual_d = W_SALHACT_d;
  W_SALHACT_d = w_actual_d + w_promedio_d;
  debug(" PROMEDIOBA Desde " + rt::dayText(FIniAcu) + " Hasta " + rt::dayText(FFINAcu) +
        " Valor " + numberText(w_VlrAgr_d) + " Dias " + numberText(NroDias_d) + " Promedio " +
        numberText(w_promedio_d));
}

void Lq002Module::PROMEDIOBM() {
  // 1.
  TBC.FACTORADC = number("FactorAdc");
  TBC.TPFACTORADC = var("TpFactorAdc");
  // 2.
  const double SalMes_d = salHAct() * TNM.HORS_POR_MES * GLO.HSLFCT;
  // 3.
  if (!(TBC.FACTORADC > 0)) return;
  // 4. "JORNADA": the variable divides the monthly salary; otherwise four implied decimals.
  if (rt::upper(rt::trim(TBC.TPFACTORADC.raw())) == "JORNADA")
    TBC.FACTORADC = 1 / TBC.FACTORADC;
  else
    TBC.FACTORADC = rt::decDiv(TBC.FACTORADC, 10000);
  // 5.
  W_SALHACT_d = SalMes_d * TBC.FACTORADC;
}

}  // namespace tobra::concepts::lq002_detail
