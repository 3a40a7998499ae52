// LQ012: the bases of the percentage methods (the hours base, the average hourly salary, the
// value of a grouping with the part of the month before the period, the month's sum of a
// grouping, the novelty adjustment, the basic salary of the period) and the cap of a deduction in
// tax value units.
#include <algorithm>
#include <string>

#include "concepts/employee/lq012/lq012_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/absences.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/periods.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq012_detail {

using rt::numberText;

void Lq012Module::BASE_HORAS() {
  w_Base_H_d = 0;
  read(Tbc::AGRUPHRS);
  read(Tbc::TIPBASE);
  if (TBC.code(Tbc::TIPBASE) == "M")
    w_Base_H_d = TNM.HORS_POR_MES;
  else if (!TBC.blank(Tbc::AGRUPHRS))
    w_Base_H_d = veks::O_BASELQ(rt::trim(TBC.text(Tbc::AGRUPHRS)), EMP.EMPLEADO, 1, GLO.WSUMAJU);
  debug([&] { return " LQ012 BASE_HORAS " + numberText(w_Base_H_d); });
}

// The average hourly salary of the run's grouping values over its hours; the caller's hourly
// salary stays when either is missing.
void Lq012Module::PROMEDIO() {
  read(Tbc::AGRUPHRS);
  read(Tbc::AGRUPVLR);
  if (TBC.blank(Tbc::AGRUPHRS) || TBC.blank(Tbc::AGRUPVLR)) return;
  w_Base_H_d = veks::O_BASELQ(rt::trim(TBC.text(Tbc::AGRUPHRS)), EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (!(w_Base_H_d > 0)) return;
  w_VlrAgr_d = veks::O_BASELQ(rt::trim(TBC.text(Tbc::AGRUPVLR)), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (!(w_VlrAgr_d > 0)) return;
  w_SalhAct_d = w_VlrAgr_d / w_Base_H_d;
  debug([&] { return " LQ012 PROMEDIO " + numberText(w_VlrAgr_d) + " / " +
                     numberText(w_Base_H_d) + " = " + numberText(w_SalhAct_d); });
}

void Lq012Module::BASEV() {
  if (TBC.blank(Tbc::AGRUPVLR)) return;
  w_VlrAgr_d = veks::O_BASELQ(rt::trim(TBC.text(Tbc::AGRUPVLR)), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  LOC.AGRUPACION = rt::trim(TBC.text(Tbc::AGRUPVLR));
  PERIODOANTERIOR();
  w_VlrAgr_d += ValorAgrupacion_d;
  debug([&] { return " LQ012 BASEV " + LOC.AGRUPACION.trim() + " " + numberText(w_VlrAgr_d); });
}

// The grouping's value of the month: the run's, plus the earlier liquidations of the month before
// the period (or of the whole month with "ForzaFinMes" "S").
void Lq012Module::SUMA_MES() {
  // 1.
  w_VlrAgr_d = 0;
  w_VlrACU_d = 0;
  veks::O_PRDACT();
  // 2.
  read(Tbc::AGRUP_CPT_AC);
  if (TBC.blank(Tbc::AGRUP_CPT_AC)) return;
  const std::string grouping = rt::trim(TBC.text(Tbc::AGRUP_CPT_AC));
  // 3.
  w_VlrAgr_d = veks::O_BASELQ(grouping, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  // 4.
  Day from = 0, to = 0;
  bool window = false;
  if (GLO.F_I < GLO.F_INICIAL) {
    from = GLO.F_I;
    to = GLO.F_INICIAL;
    window = true;
  } else {
    read(Tbc::FORZAFINMES);
    if (TBC.code(Tbc::FORZAFINMES) == "S") {
      from = GLO.F_I;
      to = GLO.F_F;
      window = true;
    }
  }
  // 5.
  if (window) {
    w_VlrACU_d = veks::O_SALPRO(grouping, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from, to, 0);
    w_VlrAgr_d += w_VlrACU_d;
  }
  debug([&] { return " LQ012 SUMA_MES " + grouping + " " + numberText(w_VlrAgr_d) +
                     " de liquidaciones anteriores " + numberText(w_VlrACU_d); });
}

void Lq012Module::VERAJUSTESNVN() {
  w_Vlrnvn_d = 0;
  read(Tbc::AGRNVNAJ);
  if (TBC.blank(Tbc::AGRNVNAJ)) return;
  w_Vlrnvn_d = veks::O_BASENV(rt::trim(TBC.text(Tbc::AGRNVNAJ)), EMP.EMPLEADO, 0);
  debug([&] { return " LQ012 Ajuste de novedades " + numberText(w_Vlrnvn_d); });
}

void Lq012Module::TOPE_DEDUC() {
  // 1.
  read(Tbc::TOPDED);
  read(Tbc::TIPDED);
  // 2. Without the year's unit there is no cap (written whatever the debug setting).
  TBC.set(Tbc::VLRUVT, rt::finiteOrZero(rt::toNumber(veks::LEERESSO_P(GLO.ANO, "UVT", 1, 0))));
  if (!(TBC.number(Tbc::VLRUVT) > 0)) {
    data::trace("Tabla ESSO ValorUVT No encontrado , para el AÑO " + GLO.ANO.trim());
    return;
  }
  // 3.
  double units = TBC.number(Tbc::TOPDED);
  if (!(units > 0)) {
    const std::string kind = rt::trim(TBC.text(Tbc::TIPDED));
    units = kind == "A" ? 3800 : kind == "P" ? 3800.0 / 12 : 317;
  }
  // 4.
  if (!(LOC.DEDUCCION > 0)) return;
  // 5.
  TBC.set(Tbc::TOPDED, units * TBC.number(Tbc::VLRUVT));
  if (TBC.number(Tbc::TOPDED) < LOC.DEDUCCION) LOC.DEDUCCION = TBC.number(Tbc::TOPDED);
  debug([&] { return " LQ012 TOPE_DEDUC Tope " + numberText(TBC.number(Tbc::TOPDED)) +
                     " Deduccion " + numberText(LOC.DEDUCCION); });
}

// Vacation days of a span; with several spells, each spell in turn loaded into the globals and
// its days added up.
double Lq012Module::vacationDaysOf(Day from, Day to, std::string_view dayClass) {
  if (GLO.W_VAC != 9) return veks::O_RSTVAC(EMP.EMPLEADO, from, to, dayClass);
  double days = 0;
  veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
    days += veks::O_RSTVAC(EMP.EMPLEADO, from, to, dayClass);
  });
  return days;
}

// The basic salary of the period after absences, incapacities, vacations and the days before the
// employee's entry, priced at each side of a salary change inside the period.
void Lq012Module::HALLARBSCPRD() {
  // 1.
  wBscPrd_d = 0;
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  LOC.FINICIAL = GLO.F_INICIAL;
  // 2.
  CONDICIONADOR();
  read(Tbc::PM1PS2);
  if (GLO.W_F_CAMBIO <= 0) {
    // 3.
    whrsAus_d = wDiaInc_d = wDiaVac_d = 0;
    wDiaing_n = 0;
    LOC.FFINAL = GLO.F_FINAL;
    if (TBC.code(Tbc::PM1PS2) == "T") {
      BUSCARAUSVACINC();
    } else {
      wAusPrd_d = veks::O_RSTAUS(EMP.EMPLEADO, LOC.FINICIAL, LOC.FFINAL, VSY.CLASE_DIA, "N", "");
      whrsAus_d = rt::decDiv(wAusPrd_d, TNM.HRS_DIA);
      if (TBC.code(Tbc::PM1PS2) == "V")
        wDiaVac_d = vacationDaysOf(LOC.FINICIAL, LOC.FFINAL, VSY.CLASE_DIA.raw());
    }
    RstDia_d = whrsAus_d + wDiaInc_d + wDiaVac_d + wDiaing_n;
    wBscPrd_d = (TNM.DIAS_P - RstDia_d) * TNM.HRS_DIA * LOC.W_SALH_ACT * Fact_d;
  } else {
    // 4. The vacation days of each side come off that side's days, as they come off the
    // period's days without a change.
    const Day change = GLO.W_F_CAMBIO;
    const bool commercial = TBC.code(Tbc::TIPCLD) == "C";
    const auto daysOfTheSpan = [&](Day from, Day to) -> double {
      if (to < from) return 0;
      return commercial ? veks::commercialStayDays(from, to) : static_cast<double>(to - from + 1);
    };
    // Under "T" the days before an entry inside the period come off, as without a change: the
    // span starts on the seniority date. Counted from the period's start, a hire of the 16th
    // raised on the 25th would be paid 24 days at his first salary where he worked 9 (1003,
    // 2,200,000 a month to the 24th and 2,500,000 from the 25th: a basic salary of 2,260,000
    // where 0001 pays him 1,160,000).
    double entryDays = 0;
    if (TBC.code(Tbc::PM1PS2) == "T" && entryInside(LOC.FINICIAL, GLO.F_FINAL)) {
      entryDays = std::min(daysOfTheSpan(LOC.FINICIAL, EMP.F_ANTIGUEDAD - 1), TNM.DIAS_P);
      LOC.FINICIAL = EMP.F_ANTIGUEDAD;
    }
    const double absentBefore =
        veks::O_RSTAUS(EMP.EMPLEADO, LOC.FINICIAL, change - 1, VSY.CLASE_DIA, "N", "");
    const double absentAfter =
        veks::O_RSTAUS(EMP.EMPLEADO, change, GLO.F_FINAL, VSY.CLASE_DIA, "N", "");
    const double vacationBefore = vacationDaysOf(LOC.FINICIAL, change - 1, " ");
    const double vacationAfter = vacationDaysOf(change, GLO.F_FINAL, " ");
    // The days of each side are the period's own days (TNM:DIAS_P), as without a change: the
    // days before the change are counted from the span's start to the day before it (a 31st
    // adds nothing under the commercial calendar), and the rest of the period's days are after
    // it. Counted in calendar days, a month of 31 days with a change on the 16th would pay 16
    // days at the new salary and a basic salary of 31 days (2,800,000 to the 15th and 3,000,000
    // from the 16th: 3,000,000 where the period's basic salary is 2,900,000).
    const double daysBefore = std::min(std::max(daysOfTheSpan(LOC.FINICIAL, change - 1), 0.0),
                                       TNM.DIAS_P - entryDays);
    const double daysAfter = std::max(TNM.DIAS_P - entryDays - daysBefore, 0.0);
    const double hoursBefore = (daysBefore - vacationBefore) * TNM.HRS_DIA - absentBefore;
    const double hoursAfter = (daysAfter - vacationAfter) * TNM.HRS_DIA - absentAfter;
    wBscPrd_d = hoursBefore * Fact_d * GLO.W_SALH_ANT + hoursAfter * Fact_d * LOC.W_SALH_ACT;
  }
  debug([&] { return " LQ012 HALLARBSCPRD wBscPrd$ " + numberText(wBscPrd_d) + " RstDia$ " +
                     numberText(RstDia_d) + " Cambio " + std::to_string(GLO.W_F_CAMBIO); });
}

}  // namespace tobra::concepts::lq012_detail
