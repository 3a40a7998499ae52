// LQ001, subtraction by day types ("Pm1Ps2" "I"): the absences and incapacities of the period are
// looked up day by day for each day type the concept names (the system's day class, Saturdays,
// holidays, Sundays); a day of absence counts as a day of hours, a partial absence as its hours;
// a long absence that reaches the end of February adds February's missing commercial days. With a
// salary change the hours before and from the change are kept apart. On the reported-values path
// the vacation days of the period are taken off first.
#include <string>

#include "concepts/salary/lq001/lq001_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/groupings.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/schedules.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/absences.h"
#include "platform/veks/calendar.h"
#include "platform/veks/days.h"
#include "platform/veks/factor.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq001_detail {

using rt::eqCode;
using rt::numberText;
using veks::FNSQLFMT;

// Runs one pass of REST_AUSINC per day type, handing the type over in TIPODIARESTA, and each pass
// adds to the totals left by the one before. The totals are not cleared here, so hours the caller
// has already put in them, such as vacation hours, stay counted.
void Lq001Module::RESTAR_() {
  // Ordinary days.
  TIPODIARESTA = VSY.CLASE_DIA.raw();
  REST_AUSINC();
  // Has to run while TIPODIARESTA still holds the system's day class: REST_FEB returns without
  // counting for a type other than "N", and the passes below overwrite the type.
  REST_FEB();
  if (sumdiaFebAu_n > 0) {
    GLO.W_HRS_BAS += sumdiaFebAu_n * HRSDIA_d;
    sumdiaFebAu_n = 0;
  }
  // Saturdays, holidays and Sundays of the codes the concept names; the holidays and Sundays are
  // always subtracted when no code names them.
  if (!TBC.PM1PS3.blank()) {
    TIPODIARESTA = TBC.PM1PS3.raw();
    REST_AUSINC();
  }
  if (TBC.PM1PS1.raw() != "F" && !TBC.PM1PS4.blank()) {
    TIPODIARESTA = TBC.PM1PS4.raw();
    REST_AUSINC();
  }
  if (TBC.PM2PS1.raw() != "D" && !TBC.PM2PS4.blank()) {
    TIPODIARESTA = TBC.PM2PS4.raw();
    REST_AUSINC();
  }
  // Both codes must be blank, so this forced "D" pass cannot run on top of the PM2PS4 pass above.
  // The "F" pass below follows the same rule with its own two codes.
  if (TBC.PM2PS1.blank() && TBC.PM2PS4.blank()) {
    TIPODIARESTA = "D";
    debug([&] { return std::string("Dias Incapacidad por Domingo Obligado "); });
    REST_AUSINC();
  }
  if (TBC.PM1PS1.blank() && TBC.PM1PS4.blank()) {
    TIPODIARESTA = "F";
    debug([&] { return std::string("Dias Incapacidad por Festivo Obligado "); });
    REST_AUSINC();
  }
  AJUSTE_HORAS();
  debug([&] {
    return std::string(" RESTAR_ GLO:w_hrs_bas " + numberText(GLO.W_HRS_BAS) + " HRSBASANT " +
                       numberText(HRSBASANT) + " HRSBASACT " + numberText(HRSBASACT));
  });
}

// Adds the absences and incapacities of the type in TIPODIARESTA to the hours to subtract. BSCAUS
// comes first because it clears the day and hour counters and sets HrsDiaAus_d, which values the
// absence days; incapacity days are valued at HRSDIA_d instead. Example: one full day and a 3-hour
// absence at 8 hours a day give 1 * 8 + 3 = 11 hours.
void Lq001Module::REST_AUSINC() {
  wDiaAus_d = 0;
  BSCAUS();
  const std::string dayType = TIPODIARESTA.trim();
  if (GLO.W_F_CAMBIO > 0) {
    HRSBASANT += DIAAUSANT * HrsDiaAus_d + HRSAUSANT;
    HRSBASACT += DIAAUSACT * HrsDiaAus_d + HRSAUSACT;
    // The day of the change belongs to the second stretch: with a change on the 16th, incapacities
    // are counted up to the 15th and then from the 16th, so no day falls in both.
    DIAINCANT = veks::O_RSTINC(EMP.EMPLEADO.raw(), GLO.F_INICIAL, GLO.W_F_CAMBIO - 1, dayType);
    DIAINCACT = veks::O_RSTINC(EMP.EMPLEADO.raw(), GLO.W_F_CAMBIO, GLO.F_FINAL, dayType);
    HRSINCANT = DIAINCANT * HRSDIA_d;
    HRSINCACT = DIAINCACT * HRSDIA_d;
    HRSBASANT += HRSINCANT;
    HRSBASACT += HRSINCACT;
    // Assigned, not added: HRSBASANT and HRSBASACT already carry the earlier day types, and adding
    // their sum again would count those twice.
    GLO.W_HRS_BAS = HRSBASANT + HRSBASACT;
  } else {
    GLO.W_HRS_BAS += wDiaAus_d * HrsDiaAus_d + WHRSAUS;
    incapacityDays_d = 0;
    CONTROLA_INCPACIDAD();
    w_HrsInc_d = incapacityDays_d * HRSDIA_d;
    GLO.W_HRS_BAS += w_HrsInc_d;
  }
  debug([&] {
    return std::string(" REST_AUSINC Tipo " + dayType + " wDiaAus$ " + numberText(wDiaAus_d) +
                       " WHRSAUS " + numberText(WHRSAUS) + " Incapacidad " +
                       numberText(incapacityDays_d) + " GLO:w_hrs_bas " +
                       numberText(GLO.W_HRS_BAS));
  });
}

// Chooses where the incapacity count starts; it ends at the period end in each case. A seniority
// date strictly inside the period takes precedence, then the return date of a vacation both begun
// and ended in the period (situation 3), otherwise the period start. Used when there is no salary
// change, as REST_AUSINC splits the range itself when there is one.
void Lq001Module::CONTROLA_INCPACIDAD() {
  const std::string dayType = TIPODIARESTA.trim();
  if (GLO.F_INICIAL < EMP.F_ANTIGUEDAD && EMP.F_ANTIGUEDAD < GLO.F_FINAL) {
    incapacityDays_d = veks::O_RSTINC(EMP.EMPLEADO.raw(), EMP.F_ANTIGUEDAD, GLO.F_FINAL, dayType);
  } else if (GLO.W_VAC == 3 && GLO.F_INICIAL <= GLO.F_SAL_R && GLO.F_SAL_R <= GLO.F_FINAL &&
             GLO.F_REG_R <= GLO.F_FINAL) {
    incapacityDays_d = veks::O_RSTINC(EMP.EMPLEADO.raw(), GLO.F_REG_R, GLO.F_FINAL, dayType);
  } else {
    incapacityDays_d = veks::O_RSTINC(EMP.EMPLEADO.raw(), GLO.F_INICIAL, GLO.F_FINAL, dayType);
  }
}

// Leaves in sumdiaFebAu_n the days February lacks to reach 30, when a subtracting absence covers
// its last day and the period ends on that day. It applies with "BusAusFeb" at "S", day type "N",
// a period starting in February and calendar "C"; otherwise the result is 0.
void Lq001Module::REST_FEB() {
  TBC.BUSAUSFEB = var("BusAusFeb");
  sumdiaFebAu_n = 0;
  if (rt::trim(TBC.BUSAUSFEB.raw()) != "S" || TIPODIARESTA.trim() != "N" ||
      rt::monthOf(GLO.F_INICIAL) != 2 || !eqCode(NOM.CALENDARIO.raw(), "C"))
    return;
  FACT_d = veks::O_FACTOR(EMP.JORNADA.raw());
  HRSDIA_d = TNM.HRS_DIA * FACT_d;
  LOC.FILTRADO = "SELECT * FROM APE  WHERE  APE.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO.raw()) +
                 " ORDER BY APE.F_INI";
  APE.sql(rt::trim(LOC.FILTRADO.raw()));
  if (!data::errorText().empty()) {
    // Without the absences the February days cannot be known: nothing is posted.
    postingBlocked_ = true;
    data::trace(" LQ001 ERROR LEYENDO APE " + data::errorText() + " " + data::fileError() +
                " EMP:EMPLEADO " + employee() + " Concepto " + conceptCode());
    sqlStop(data::errorText() + " " + data::fileError());
  } else {
    while (APE.next() == 0) {
      // Rows come ordered by start date, so once one starts after the period the rest do too.
      if (APE.F_INI > GLO.F_FINAL) break;
      // The day's hours are taken with the factor at the start of the absence, which overwrites
      // the shared FACT_d and HRSDIA_d on each row.
      FACT_d = veks::O_FACTOR_HSL(EMP.JORNADA.raw(), APE.F_INI);
      HRSDIA_d = TNM.HRS_DIA * FACT_d;
      // The last day of the absence from its hours.
      if (!(HRSDIA_d > 0) || APE.HORAS < HRSDIA_d)
        wFinAus_d = APE.F_INI;
      else
        wFinAus_d = rt::ceilWhole(APE.HORAS / HRSDIA_d + APE.F_INI - 1);
      // Rounding up keeps a partly used last day: 80 hours at 8 a day from 19 February end on the
      // 28th (10 + 19 - 1), and 84 hours reach one day further. An absence ending before the
      // period does is passed over.
      if (GLO.F_FINAL > wFinAus_d) continue;
      APT.clear();
      APT.AUSENCIA = APE.AUSENCIA.raw();
      if (APT.get(APT.APTLLAVE) != 0) continue;
      const std::string subtracts = rt::upper(rt::trim(APT.RESTA_BASICO.raw()));
      // An absence type with a blank or "N" RESTA_BASICO does not reduce the basic salary, so it
      // cannot complete February either.
      if (subtracts.empty() || subtracts == "N") continue;
      const std::int32_t lastDay = veks::O_LASTDAY(GLO.F_FINAL);
      const Day february = rt::date(2, lastDay, rt::yearOf(GLO.F_FINAL));
      // This date depends on the period alone, so if it differs from the period end no later row
      // can match.
      if (february != GLO.F_FINAL) break;
      // Gives 2 for a 28-day February and 1 for a 29-day one. It is assigned rather than added, so
      // two absences covering the last day complete the month once.
      if (APE.F_INI <= february && february <= wFinAus_d) sumdiaFebAu_n = 30 - lastDay;
    }
  }
  // Puts back the employee's current factor and day hours after the loop; RESTAR_ multiplies by
  // HRSDIA_d right after this call and later passes use it too.
  FACT_d = veks::O_FACTOR(EMP.JORNADA.raw());
  HRSDIA_d = TNM.HRS_DIA * FACT_d;
  debug([&] { return std::string(" REST_FEB sumdiaFebAu# " + std::to_string(sumdiaFebAu_n)); });
}

// Counts the absences of the current day type, one calendar day at a time, into full days and
// loose hours. The length of a day is HRSDIA_d unless "UsaHor" is "SI" and both the employee's
// schedule for the period and its hours for this concept are found; a failed lookup keeps
// HRSDIA_d.
void Lq001Module::BSCAUS() {
  const std::string payroll = EMP.TIPO_NOM.str() + EMP.CLASE_NOM.str();
  TBC.USAHOR = var("UsaHor", "NM", rt::trim(payroll));
  HrsDiaAus_d = HRSDIA_d;
  if (eqCode(TBC.USAHOR.raw(), "SI")) {
    NTU.clear();
    NTU.EMPLEADO = EMP.EMPLEADO.raw();
    NTU.ANO = GLO.ANO.raw();
    NTU.MES = GLO.MES.raw();
    NTU.PERIODO = GLO.PRD.raw();
    if (NTU.get(NTU.NTULLAVE) == 0) {
      HCP.clear();
      HCP.HORARIO = NTU.HORARIO.raw();
      HCP.CLASE_DIA = VSY.CLASE_DIA.raw();
      HCP.CONCEPTO = GLO.TAB_C.Concepto.raw();
      if (HCP.get(HCP.HCPLLAVE) == 0) HrsDiaAus_d = HCP.HORAS * FACT_d;
    }
  }
  // Every counter restarts at zero because REST_AUSINC adds them to running totals after each
  // call; a leftover would be subtracted again under the next day type.
  WHRSTMP = WHRSAUS = HRSAUSANT = HRSAUSACT = wDiaAus_d = DIAAUSANT = DIAAUSACT = 0;
  Day first = GLO.F_INICIAL;
  TBC.APEF_ANTG = var("APEF_antg");
  if (EMP.F_ANTIGUEDAD > GLO.F_INICIAL) {
    const bool lastDayToo = eqCode(TBC.APEF_ANTG.raw(), "S");
    // With "APEF_antg" at "S", a seniority date equal to the period end also moves the start,
    // leaving that single day to examine; without it the date must fall before the end.
    if (lastDayToo ? EMP.F_ANTIGUEDAD <= GLO.F_FINAL : EMP.F_ANTIGUEDAD < GLO.F_FINAL)
      first = EMP.F_ANTIGUEDAD;
  }
  const std::string dayType = TIPODIARESTA.trim();
  for (Day d = first; d <= GLO.F_FINAL; ++d) {
    WHRSTMP = veks::LQRSTAUS(EMP.EMPLEADO.raw(), d, d, dayType, 0, 0, HrsDiaAus_d);
    const bool before = d < GLO.W_F_CAMBIO;
    // Less than a full day is kept as hours, and a full day or more counts as one day. Several
    // partial days are not merged: two absences of 4 hours stay 8 hours, not a day.
    if (WHRSTMP < HrsDiaAus_d) {
      WHRSAUS += WHRSTMP;
      if (GLO.W_F_CAMBIO > 0) (before ? HRSAUSANT : HRSAUSACT) += WHRSTMP;
    } else {
      wDiaAus_d += 1;
      if (GLO.W_F_CAMBIO > 0) (before ? DIAAUSANT : DIAAUSACT) += 1;
    }
  }
  // Comes after the day loop since it adds to the same counters, which were cleared above.
  BUSCARNVN_();
}

// Adds the entries in TAB_N whose concept belongs to the grouping named by "Agr_Cpt_Aus"; a blank
// setting adds nothing. If the concepts cannot be read, posting is blocked and the counters keep
// what the day loop found.
void Lq001Module::BUSCARNVN_() {
  TBC.AGR_CPT_AUS = var("Agr_Cpt_Aus");
  if (TBC.AGR_CPT_AUS.blank()) return;
  wFchIni_d = GLO.F_INICIAL;
  wFchFin_d = GLO.F_FINAL;
  LOC.FILTRADO = "SELECT * FROM CAD  WHERE  CAD.AGRUPACION = " + FNSQLFMT(TBC.AGR_CPT_AUS.raw()) +
                 " ORDER BY CAD.CONCEPTO";
  CAD.sql(rt::trim(LOC.FILTRADO.raw()));
  if (!data::errorText().empty()) {
    postingBlocked_ = true;
    data::trace(" LQ001 ERROR LEYENDO CAD " + data::errorText() + " " + data::fileError() +
                " EMP:EMPLEADO " + employee() + " Concepto " + conceptCode());
    sqlStop(data::errorText() + " " + data::fileError());
    return;
  }
  while (CAD.next() == 0)
    if (!CAD.CONCEPTO.blank()) SUMA_NVN();
}

// Handles the concept in the current CAD row. An entry counts if its operation is blank, its hours
// are positive, its date lies in the period and that date is of the current day type. At 8 hours a
// day, a 5-hour entry adds 5 hours, while one of 8 or more adds one day.
void Lq001Module::SUMA_NVN() {
  const std::string dayType = TIPODIARESTA.trim();
  if (dayType.empty()) return;
  const std::size_t count = GLO.TAB_N.records();
  // Records are numbered from 1, and both the table's size and N_NVN limit the loop.
  for (std::size_t i = 1; i <= count && i <= static_cast<std::size_t>(GLO.N_NVN); ++i) {
    GLO.TAB_N.get(i);
    if (!rt::eqTrim(GLO.TAB_N.CONCEPTO.raw(), CAD.CONCEPTO.raw())) continue;
    if (!GLO.TAB_N.OPERACION.blank() || !(GLO.TAB_N.HORAS > 0)) continue;
    const Day paid = GLO.TAB_N.F_P_LIQ;
    if (paid < wFchIni_d || paid > wFchFin_d) continue;
    if (!rt::eqTrim(veks::O_TOMTIP(paid), dayType)) continue;
    const bool before = paid < GLO.W_F_CAMBIO;
    if (HrsDiaAus_d > GLO.TAB_N.HORAS) {
      WHRSAUS += GLO.TAB_N.HORAS;
      if (GLO.W_F_CAMBIO > 0) (before ? HRSAUSANT : HRSAUSACT) += GLO.TAB_N.HORAS;
    } else {
      wDiaAus_d += 1;
      if (GLO.W_F_CAMBIO > 0) (before ? DIAAUSANT : DIAAUSACT) += 1;
    }
  }
}

// Acts only when PM1PS2 is "I" and "HcpRestar" is blank. It counts vacation days of the system's
// day class, plus those of the PM1PS3 type if one is set, turns them into hours and then lets
// RESTAR_ add the absences and incapacities.
void Lq001Module::RESTARPORPM1PS2I() {
  if (!eqCode(TBC.PM1PS2.raw(), "I")) return;
  TBC.HCPRESTAR = var("HcpRestar");
  if (!TBC.HCPRESTAR.blank()) return;
  TIPODIARESTA = TBC.PM1PS3.raw();
  auto count = [&](bool split) {
    auto once = [&] {
      const std::string dayClass = VSY.CLASE_DIA.trim();
      const std::string saturday = TIPODIARESTA.trim();
      if (split) {
        DIASVACANT_n +=
            veks::O_RSTVAC(EMP.EMPLEADO.raw(), GLO.F_INICIAL, GLO.W_F_CAMBIO - 1, dayClass);
        DIASVACACT_n += veks::O_RSTVAC(EMP.EMPLEADO.raw(), GLO.W_F_CAMBIO, GLO.F_FINAL, dayClass);
        if (!TBC.PM1PS3.blank()) {
          DIASVACANT_n +=
              veks::O_RSTVAC(EMP.EMPLEADO.raw(), GLO.F_INICIAL, GLO.W_F_CAMBIO - 1, saturday);
          DIASVACACT_n += veks::O_RSTVAC(EMP.EMPLEADO.raw(), GLO.W_F_CAMBIO, GLO.F_FINAL, saturday);
        }
      } else {
        DIASVAC_n += veks::O_RSTVAC(EMP.EMPLEADO.raw(), GLO.F_INICIAL, GLO.F_FINAL, dayClass);
        if (!TBC.PM1PS3.blank())
          DIASVAC_n += veks::O_RSTVAC(EMP.EMPLEADO.raw(), GLO.F_INICIAL, GLO.F_FINAL, saturday);
      }
    };
    if (GLO.W_VAC == 9) {
      LOC.W_VAC = 9;
      veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) { once(); });
    } else {
      once();
    }
  };
  if (GLO.W_F_CAMBIO > 0) {
    DIASVACANT_n = DIASVACACT_n = 0;
    count(true);
    // W_HRS_BAS is not touched in this branch: the vacation hours reach it through REST_AUSINC,
    // which rebuilds it from these two totals. They must therefore be added before RESTAR_ runs.
    HRSBASANT += DIASVACANT_n * HRSDIA_d;
    HRSBASACT += DIASVACACT_n * HRSDIA_d;
  } else {
    DIASVAC_n = 0;
    count(false);
    wDiaVac_d = DIASVAC_n;
    w_HrsR_d = wDiaVac_d * HRSDIA_d;
    GLO.W_HRS_BAS += w_HrsR_d;
  }
  debug([&] {
    return std::string(" RESTARPORPM1PS2I DIASVAC# " + std::to_string(DIASVAC_n) + " DIASVACANT# " +
                       std::to_string(DIASVACANT_n) + " DIASVACACT# " +
                       std::to_string(DIASVACACT_n));
  });
  RESTAR_();
}

}  // namespace tobra::concepts::lq001_detail
