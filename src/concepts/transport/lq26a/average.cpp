// LQ26A: the average salary of the month that the method by minimum compares with the cap. The
// values of a concept grouping liquidated in a window of dates chosen by the concept, plus the
// value of the month's vacation days, less what a final settlement inside the window paid when
// the employee was hired inside it; the hours behind it and the days they stand for. Also whether
// the employee's association excludes the concept, and the February extra days of a 30-day
// calendar.
#include <string>
#include <vector>

#include "concepts/common/statement_failure.h"
#include "concepts/transport/lq26a/lq26a_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/novelties.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq26a_detail {

namespace {

using rt::numberText;
using veks::FNSQLFMT;

Day firstOfMonth(Day d) { return rt::date(rt::monthOf(d), 1, rt::yearOf(d)); }


double positiveOrZero(double v) { return v > 0 && rt::isFiniteNumber(v) ? v : 0; }

}  // namespace

void Lq26aModule::PROMEDIO_() {
  // 1.
  LOC.BASE_MES = 0;
  BASEACT_d = 0;
  BASEEXT_d = 0;
  Promedio_d = 0;

  // 2. An association of the employee that excludes the concept.
  TBC.TPPROMEDIO = vars.code("TpPromedio");
  if (TBC.TPPROMEDIO == "AS") {
    TBC.CPTASO = vars.trimmed("CptAso");
    TBC.EMPASOCIACION = vars.trimmed("EmpAsociacion");
    ASE.clear();
    ASE.EMPLEADO = EMP.EMPLEADO;
    ASE.ASOCIACION = TBC.EMPASOCIACION.raw();
    ASE.CONCEPTO = TBC.CPTASO.raw();
    const int rc = ASE.get(ASE.ASELLAVE);
    if (rc == data::kNoError) {
      Promedio_d = 1;
      return;
    }
    if (rc != data::kRecordNotFound) {
      failedRead("ASE", rc);
      return;
    }
  }

  // 3. The window and the groupings; without them the basic monthly salary stays.
  TBC.TPTOPE = vars.code("TpTope");
  TBC.AGRUP_EXTR = vars.asRead("Agrup_Extr");
  if (TBC.TPTOPE.blank()) return;
  TBC.AGRUPTOPE = vars.asRead("AgrupTope");
  TBC.TIPSALTOP = vars.code("TipSalTop");
  TBC.AGRUP_CPT_HB = vars.asRead("Agrup_Cpt_HB");
  if (TBC.AGRUPTOPE.blank()) return;

  // 4. The window.
  const std::string window = TBC.TPTOPE.trim();
  const Day hired = EMP.F_ANTIGUEDAD;
  auto runValues = [&] {
    BASEACT_d = veks::O_BASELQ(TBC.AGRUPTOPE, EMP.EMPLEADO, 0, GLO.WSUMAJU);
    if (!TBC.AGRUP_EXTR.blank())
      BASEEXT_d = veks::O_BASELQ(TBC.AGRUP_EXTR, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  };
  if (window == "MC") {
    // This month, from the hiring when it is later.
    f_fin_d = GLO.F_F;
    f_ini_d = firstOfMonth(GLO.F_F);
    if (hired > f_ini_d) f_ini_d = hired;
    runValues();
  } else if (window == "MT") {
    // This month to date, less the novelty values of AgrupNVN.
    diasma_d = 0;
    f_fin_d = rt::dayOf(GLO.F_INICIAL) == 1 ? GLO.F_FINAL : GLO.F_INICIAL - 1;
    f_ini_d = firstOfMonth(whole(f_fin_d));
    runValues();
    TBC.AGRUPNVN = vars.asRead("AgrupNVN");
    Vlr_nvn_d = 0;
    if (!TBC.AGRUPNVN.blank()) {
      Vlr_nvn_d = veks::O_BASENV(TBC.AGRUPNVN, EMP.EMPLEADO, 0);
      BASEACT_d -= Vlr_nvn_d;
    }
  } else if (window == "MA") {
    // The previous month, to its 30th under the commercial calendar.
    diasma_d = 0;
    Day last = GLO.F_I - 1;
    if (rt::eqCode(NOM.CALENDARIO.raw(), "C") && rt::dayOf(last) == 31) last -= 1;
    f_fin_d = last;
    f_ini_d = firstOfMonth(last);
    if (f_ini_d <= hired && hired <= f_fin_d) FEBRERO();
  } else if (window == "MAC") {
    // The whole previous calendar month.
    f_fin_d = firstOfMonth(GLO.F_I) - 1;
    f_ini_d = firstOfMonth(whole(f_fin_d));
  } else if (window == "MCF") {
    // The whole current month.
    f_ini_d = GLO.F_I;
    f_fin_d = GLO.F_F;
  } else {
    // A month of days before the period.
    if (!payrollTypeHours(TNM.HRS_DIA, "TNM:HRS_DIA")) return;
    f_fin_d = GLO.F_INICIAL - 1;
    f_ini_d = f_fin_d - rt::decDiv(TNMHORS_POR_MES, TNM.HRS_DIA);
  }
  const Day from = whole(f_ini_d);
  const Day to = whole(f_fin_d);

  // 5-6. The hours worked in the run; the grouping (and the extra income) in the window.
  if (!rt::isBlank(TBC.AGRUP_CPT_HB.raw()))
    HORBAS_d = veks::O_BASELQ(TBC.AGRUP_CPT_HB, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  LSal_Pro_d = veks::O_SALPRO(TBC.AGRUPTOPE, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from, to,
                              0);
  if (!TBC.AGRUP_EXTR.blank())
    BASEEXT_d += veks::O_SALPRO(TBC.AGRUP_EXTR, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from,
                                to, 0);

  // 7. The value of the month's vacation days; the month's base for the reliquidation.
  VACACIONES();
  if (stopped_) return;
  LSal_Pro_d += VVac_d;
  LOC.BASE_MES = rt::roundTo(LSal_Pro_d + BASEACT_d + BASEEXT_d, 0.01);

  // 8. The hours behind the average, less a final settlement of an employee hired in the window.
  LOC.HORAS_T = 0;
  if (!rt::isBlank(TBC.AGRUP_CPT_HB.raw())) {
    HORBAS_d = veks::O_BASELQ(TBC.AGRUP_CPT_HB, EMP.EMPLEADO, 1, GLO.WSUMAJU);
    HORBASA_d = veks::O_SALPRO(TBC.AGRUP_CPT_HB, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from,
                               to, 1);
    LOC.AGRUPACION_LQE = "";
    VERLQE_n = 0;
    HORASLQD_d = 0;
    VALORLQD_d = 0;
    if (HORBASA_d > 0 && f_ini_d <= hired && hired <= f_fin_d) {
      VERLQE_n = 1;
      lqeFrom_ = from;
      lqeTo_ = to;
      LOC.AGRUPACION_LQE = TBC.AGRUP_CPT_HB.raw();
      BUSCAR_LQE();
      HORBASA_d = positiveOrZero(HORBASA_d - HORASLQD_d);
      LSal_Pro_d = positiveOrZero(LSal_Pro_d - VALORLQD_d);
    }
    HORBAS_d = HORBAS_d + HORBASA_d + HRSVAC_d;
  }

  // 9. The days the hours stand for.
  if (TBC.DIASMES > 0) {
    if (!payrollTypeHours(LOC.HRSDIA, "TNM:HRS_DIA")) return;
    diasma_d = rt::decDiv(HORBAS_d, LOC.HRSDIA);
    LOC.HORAS_T = diasma_d * TNM.HRS_DIA;
  }

  // 10. How the average is made.
  const std::string composed = TBC.TIPSALTOP.trim();
  if (composed == "U") Sal_Pro_d += LSal_Pro_d + BASEACT_d;
  else if (composed == "B") Sal_Pro_d = BASEACT_d;
  else if (composed == "SB") Sal_Pro_d = LSal_Pro_d + BASEACT_d;
  else if (composed == "BP") Sal_Pro_d += BASEACT_d;
  else if (composed == "T") Sal_Pro_d = LSal_Pro_d + BASEACT_d + BASEEXT_d;
  else Sal_Pro_d = LSal_Pro_d;
  Sal_Pro_d = rt::finiteOrZero(Sal_Pro_d);
  debug([&] {
    return " LQ26A PROMEDIO_ TpTope " + window + " " + rt::dayText(from) + " " + rt::dayText(to) +
           " LSal_Pro$ " + numberText(LSal_Pro_d) + " BASEACT$ " + numberText(BASEACT_d) +
           " BASEEXT$ " + numberText(BASEEXT_d) + " VVac$ " + numberText(VVac_d) + " HORBAS$ " +
           numberText(HORBAS_d) + " diasma$ " + numberText(diasma_d) + " Sal_Pro$ " +
           numberText(Sal_Pro_d);
  });
}

void Lq26aModule::BUSCAR_LQE() {
  // The final settlements of the employee in state "2" whose retirement falls in the window: the
  // grouping's hours and value, each member by its sign and percentage. Every value a literal.
  LOC.FILTRADO =
      " SELECT SUM(CASE CAD.SIGNO WHEN " + FNSQLFMT("+") +
      " THEN LQD.HORAS * CAD.PORCENT / 100 ELSE " + " (LQD.HORAS * CAD.PORCENT / 100) * -1 END), "
      "SUM(CASE CAD.SIGNO WHEN " + FNSQLFMT("+") + " THEN LQD.VALOR * CAD.PORCENT / 100 ELSE " +
      " (LQD.VALOR * CAD.PORCENT / 100) * -1 END) " + "  FROM LQD,LQE,CAD " + " WHERE " +
      " LQD.CNS_LQE  = LQE.CNS " + " AND " +
      " LQD.EMPLEADO = LQE.EMPLEADO AND LQD.F_RETIRO = LQE.F_RETIRO AND " +
      " LQD.CONCEPTO = CAD.CONCEPTO AND " + " LQE.F_RETIRO  BETWEEN " + d12(lqeFrom_) + " AND " +
      d12(lqeTo_) + " AND " + " LQD.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) + " AND " +
      " LQE.ESTADO   = " + FNSQLFMT("2") + " AND " + " CAD.AGRUPACION = " +
      FNSQLFMT(LOC.AGRUPACION_LQE);
  debug([&] { return " LQ26A BUSCAR_LQE " + rt::trim(LOC.FILTRADO.raw()); });
  if (WDUM.sql(rt::trim(LOC.FILTRADO.raw())) != data::kNoError) {
    failedStatement(" WDUM LQE ", true);
    return;
  }
  const int rc = WDUM.next();
  if (rc == data::kNoError) {
    HORASLQD_d = rt::finiteOrZero(rt::toNumber(WDUM.C1.trim()));
    VALORLQD_d = rt::finiteOrZero(rt::toNumber(WDUM.C2.trim()));
  } else if (rc != data::kNoCurrentRecord) {
    failedStatement(" WDUM LQE ", true);
  }
  debug([&] { return " LQ26A BUSCAR_LQE HORASLQD$ " + numberText(HORASLQD_d) + " VALORLQD$ " +
                     numberText(VALORLQD_d); });
}

void Lq26aModule::VACACIONES() {
  // 1.
  VVac_d = 0;
  HRSVAC_d = 0;
  TBC.PROPVAC = vars.trimmed("PropVac");
  if (TBC.PROPVAC.trim() != "S") return;

  // 2. Every vacation record of the month is valued at its own pay period: two records of one
  // month are two spells, each with its own dates and its own pay.
  std::vector<MonthVacation> records;
  if (!TOMARVACMESA(records) || records.empty()) return;
  TBC.PAGAVACDIA31 = vars.code("PagaVacDia31");
  for (const MonthVacation& r : records) {
    FchSalVac_d = r.F_SAL_R;
    FchRegVac_d = r.F_REG_R;
    LOC.ANOPRDVAC = r.ANOP;
    LOC.MESPRDVAC = r.MESP;
    LOC.PRDPRDVAC = r.PRDP;
    // 3. The vacation days of this month: up to the day before the return, within the month.
    if (GLO.F_F < FchRegVac_d)
      FchRegVac_d = GLO.F_F;
    else
      FchRegVac_d -= 1;
    if (GLO.F_I > FchSalVac_d) FchSalVac_d = GLO.F_I;
    // 4. A last vacation day on the 30th of a 31-day month reaches the 31st (a 30-day month has
    // no day after its 30th to reach).
    const Day lastDay = whole(FchRegVac_d);
    if (TBC.PAGAVACDIA31 == "S" && rt::dayOf(lastDay) == 30 &&
        veks::O_LASTDAY(lastDay) == 31) {
      FchRegVac_d += 1;
      LOC.DIA31 = "1";
    }
    // 5.
    BASE_VAC();
    if (stopped_) return;
  }
}

bool Lq26aModule::TOMARVACMESA(std::vector<MonthVacation>& records) {
  LOC.ANOPRDVAC = "";
  LOC.MESPRDVAC = "";
  LOC.PRDPRDVAC = "";
  FchSalVac_d = 0;
  FchRegVac_d = 0;
  std::string statement;
  const bool read = monthVacations(records, statement);
  LOC.FILTRADO = statement;
  if (!read) {
    failedStatement("", false);
    return false;
  }
  debug([&] { return " LQ26A TOMARVACMESA " + std::to_string(records.size()) +
                     " registros de vacaciones del mes"; });
  return true;
}

void Lq26aModule::BASE_VAC() {
  // 1.
  LOC.SALVARIABLE = 0;
  LOC.SALHRSVARIA = 0;
  TBC.AGRUP_CPT_BV = vars.asRead("Agrup_Cpt_BV", VariableKind::Grouping);
  if (TBC.AGRUP_CPT_BV.blank()) return;
  if (LOC.ANOPRDVAC.blank() && LOC.MESPRDVAC.blank() && LOC.PRDPRDVAC.blank()) return;

  // 2. The vacation's pay period.
  setPeriodKey(EMP.TIPO_NOM.raw(), EMP.CLASE_NOM.raw(), LOC.ANOPRDVAC.raw(), LOC.MESPRDVAC.raw(),
               LOC.PRDPRDVAC.raw());
  int rc = CPR.get(CPR.CPRLLAVE);
  if (rc != data::kNoError) {
    if (rc != data::kRecordNotFound) failedRead("CPR", rc);
    CPR.clear();
  }
  LOC.FINICPR = CPR.F_INI;
  LOC.FFINCPR = CPR.F_FIN;

  // 3-7. The grouping's value per day of that period, for the vacation days of the month.
  double value = 0;
  double hours = 0;
  LOC.SALVARIABLE = positiveOrZero(veks::O_SALPROLQ(TBC.AGRUP_CPT_BV, EMP.EMPLEADO, EMP.TIPO_NOM,
                                                    EMP.CLASE_NOM, LOC.FINICPR, LOC.FFINCPR, 0));
  LOC.SALHRSVARIA = positiveOrZero(veks::O_SALPROLQ(TBC.AGRUP_CPT_BV, EMP.EMPLEADO, EMP.TIPO_NOM,
                                                    EMP.CLASE_NOM, LOC.FINICPR, LOC.FFINCPR, 1));
  if (LOC.SALVARIABLE > 0 && LOC.SALHRSVARIA > 0 &&
      payrollTypeHours(TNM.HRS_DIA, "TNM:HRS_DIA")) {
    TBC.HRSVACFACT = vars.code("HRSVacFact");
    diastotales_d = rt::decDiv(LOC.SALHRSVARIA, TNM.HRS_DIA);
    if (TBC.HRSVACFACT == "S") diastotales_d *= Fact_d;
    if (diastotales_d > 0) {
      w_Dias_d = FchRegVac_d - FchSalVac_d + 1;
      DiasFact_d = w_Dias_d * Fact_d;
      if (w_Dias_d > 0) {
        hours = w_Dias_d * TNM.HRS_DIA * Fact_d;
        value = rt::decDiv(LOC.SALVARIABLE, diastotales_d) * DiasFact_d;
      }
    }
  }
  VVac_d += positiveOrZero(value);
  HRSVAC_d += positiveOrZero(hours);
  debug([&] {
    return " LQ26A BASE_VAC " + LOC.ANOPRDVAC.trim() + "/" + LOC.MESPRDVAC.trim() + "/" +
           LOC.PRDPRDVAC.trim() + " " + rt::dayText(LOC.FINICPR) + " " + rt::dayText(LOC.FFINCPR) +
           " LOC:SALVARIABLE " + numberText(LOC.SALVARIABLE) + " LOC:SALHRSVARIA " +
           numberText(LOC.SALHRSVARIA) + " dias " + numberText(w_Dias_d) + " VVac$ " +
           numberText(VVac_d) + " HRSVAC$ " + numberText(HRSVAC_d);
  });

  // 8. The calendar row of the run's period, as the concepts after this one find it.
  setRunPeriodKey();
  rc = CPR.get(CPR.CPRLLAVE);
  if (rc != data::kNoError) {
    if (rc != data::kRecordNotFound) failedRead("CPR", rc);
    CPR.clear();
  }
}

void Lq26aModule::FEBRERO() {
  sumdia_n = 0;
  const Day end = whole(f_fin_d);
  Mes_n = rt::monthOf(end);
  if (Mes_n != 2) return;
  if (!rt::eqCode(NOM.CALENDARIO.raw(), "C") && !rt::eqCode(TBC.TIPCLD.raw(), "C")) return;
  DayF_d = veks::O_LASTDAY(end);
  FechaFeb_d = rt::date(2, static_cast<int>(DayF_d), rt::yearOf(end));
  if (FechaFeb_d <= f_fin_d) sumdia_n = 30 - static_cast<std::int32_t>(DayF_d);
}

}  // namespace tobra::concepts::lq26a_detail
