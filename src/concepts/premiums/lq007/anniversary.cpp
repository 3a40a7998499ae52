// LQ007, the anniversary and the seniority-table look-up: the absence days that count, the dates
// of the anniversary (moved by the latest interrupting absence, the payment in the following
// period, earlier employments and absence days) and the row of the table.
#include <cmath>
#include <string>

#include "concepts/common/rehiring_history.h"
#include "concepts/premiums/lq007/lq007_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/groupings.h"
#include "platform/data/tables/liquidation_settings.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rehiring.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/absences.h"
#include "platform/veks/calendar.h"
#include "platform/veks/factor.h"
#include "platform/veks/seniority.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq007_detail {

using rt::dayText;
using rt::numberText;

namespace {

// "D.M.YYYY", as the premium's always-written rows print dates.
std::string dotted(Day d) {
  return std::to_string(rt::dayOf(d)) + "." + std::to_string(rt::monthOf(d)) + "." +
         std::to_string(rt::yearOf(d));
}

// A day of the month 31 moves to the next day.
Day past31(Day d) { return rt::dayOf(d) == 31 ? d + 1 : d; }

}  // namespace

// Settles the start of the accumulation window and the absence days that count. CTL_PRIM reads
// APLICAAU and diasAusencias from here, so this has to run first.
void Lq007Module::VERAUSENCIAS() {
  // 1.
  TBC.APLICAAU = vars.asRead("APlicaAu");
  TBC.DIASLRPRM = vars.whole("DiaSlrPrm");
  const std::string apply = rt::upper(TBC.APLICAAU.raw());
  // 2.
  if (TBC.DIASLRPRM <= 0 && apply == "U") {
    // With "U" and no days given, the window reaches back to the seniority date; a seniority date
    // after F_Ini gives 0 and not a negative length.
    TBC.DIASLRPRM = F_Ini - EMP.F_ANTIGUEDAD;
    if (TBC.DIASLRPRM < 0) TBC.DIASLRPRM = 0;
  }
  // 3.
  FCHINIACM = F_Ini - TBC.DIASLRPRM;
  // The commercial calendar replaces the plain subtraction above with a date counted back by
  // O_FCHCOMERCIAL.
  if (rt::trim(TBC.TIPCLD.raw()) == "C") FCHINIACM = veks::O_FCHCOMERCIAL(F_Ini, TBC.DIASLRPRM, "-");
  if (EMP.F_ANTIGUEDAD > FCHINIACM) FCHINIACM = EMP.F_ANTIGUEDAD;
  // 4.
  TBC.TIPAU = vars.asRead("TipAu");
  TBC.FI_AU = vars.whole("Fi_Au");
  TBC.FF_AU = vars.whole("Ff_Au");
  TBC.AGRUP_CPT_AU = vars.asRead("Agrup_Cpt_AU", VariableKind::Grouping);
  DIAAUS = 0;
  diasAusencias = 0;
  if (rt::isBlank(TBC.TIPAU.raw())) return;
  // 5.
  if (TBC.FI_AU <= 0) TBC.FI_AU = FCHINIACM;
  // An absence window given by hand is also cut at the seniority date, so absences from before it
  // are not requested.
  if (TBC.FI_AU < EMP.F_ANTIGUEDAD) TBC.FI_AU = EMP.F_ANTIGUEDAD;
  if (TBC.FF_AU <= 0) TBC.FF_AU = GLO.F_FINAL;
  // 6.
  DIAAUS = veks::O_REVAPE(TBC.TIPAU.raw(), TBC.FI_AU, TBC.FF_AU, TBC.AGRUP_CPT_AU.raw(), TBC.DEBUG);
  // Same absence types and grouping, but over the accumulation window up to F_FINAL instead of the
  // dates in Fi_Au and Ff_Au.
  DIAAUS_YEAR =
      veks::O_REVAPE(TBC.TIPAU.raw(), FCHINIACM, GLO.F_FINAL, TBC.AGRUP_CPT_AU.raw(), TBC.DEBUG);
  // 7.
  if (apply == "A") {
    diasAusencias = DIAAUS_YEAR;
  } else if (apply == "T" || apply == "U" || apply == "D") {
    // "A" takes the accumulation window, while "T", "U" and "D" take the Fi_Au to Ff_Au window.
    // Any other code leaves the 0 set above.
    diasAusencias = DIAAUS;
  }
  debug([&] {
    return " LOC:DIAAUS " + numberText(DIAAUS) + " Dias Ausencias " + numberText(diasAusencias) +
           " LOC:FCHINIACM " + dayText(FCHINIACM);
  });
}

// Finds the seniority-table row and leaves it in W_TANT_n. F_emp_d and F_cumpl_d start as one date
// and are moved together by absences, payment in the next period and earlier employments; the
// search comes last because it needs the final dates.
void Lq007Module::CTL_PRIM() {
  // 1.
  TBC.PAGOQSGTE = vars.asRead("PagoQSgte");
  TBC.AUSAFECCUMP = vars.asRead("AusAfecCump");
  F_emp_d = F_cumpl_d = EMP.F_ANTIGUEDAD;
  const std::string byDate = vars.code("PorFIngreso");
  if (byDate == "S") F_emp_d = F_cumpl_d = EMP.F_INGRESO;
  if (byDate == "C") F_emp_d = F_cumpl_d = EMP.F_NACE;
  // 2.
  if (vars.code("AusAfecCump") == "S") {
    AUSAFECCUM();
    if (guard.blocked()) return;
    // A value of 0 means that no absence interrupted the count, and the chosen base date stays.
    if (wFinAus_d > 0) F_emp_d = F_cumpl_d = wFinAus_d;
  }
  // 3.
  FbsqAntg = F_Ini;
  // 4.
  const std::string next = vars.code("PagoQSgte");
  const int daysPerPeriod = whole(TNM.DIAS_P);
  if (next == "S") {
    F_emp_d += TNM.DIAS_P;
    F_cumpl_d += TNM.DIAS_P;
    // On a commercial calendar a date that lands on the 31st goes to the 1st of the next month.
    if (rt::left(NOM.CALENDARIO.raw(), 1) == "C" && rt::dayOf(whole(F_cumpl_d)) == 31) {
      F_emp_d += 1;
      F_cumpl_d += 1;
    }
  } else if (next == "M") {
    // "M" leaves the anniversary alone and moves the search date to GLO.F_I instead, only when
    // conper_n is 1.
    if (conper_n == 1) FbsqAntg = GLO.F_I;
  } else if (next == "Q") {
    const Day anniversary = whole(F_cumpl_d);
    LocF_control = sameDayIn(anniversary, rt::yearOf(FbsqAntg));
    // The anniversary of the search year can fall before the seniority date, for example when a
    // birth date is the base. Row 0 is then returned and the remaining steps are skipped.
    if (LocF_control < EMP.F_ANTIGUEDAD) {
      data::trace(dotted(LocF_control) + " NO PAGAR POR LocF_control$ " +
                  " MENOR QUE EMP:F_ANTIGUEDAD " + dotted(EMP.F_ANTIGUEDAD));
      W_TANT_n = 0;
      return;
    }
    Day cumpl = anniversary;
    // In a February period with 15-day periods, an anniversary on the 20th gives 35, above 28, and
    // is set to 28 February. One on the 10th gives 25 and takes the ordinary route.
    if (rt::monthOf(GLO.F_FINAL) == 2 && rt::dayOf(cumpl) + daysPerPeriod > 28) {
      // The February case: the anniversary is paid on the last day the month has in common years.
      cumpl = rt::date(2, 28, rt::yearOf(GLO.F_FINAL));
    } else {
      // A 31st is treated as the 30th before the period is added: 31 March becomes 30 March and
      // then 14 April.
      if (rt::dayOf(cumpl) > 30) cumpl = rt::date(rt::monthOf(cumpl), 30, rt::yearOf(cumpl));
      cumpl = cumpl + daysPerPeriod;
    }
    // The sum may itself land on a 31st: 16 March plus 15 days is 31 March, moved to 1 April.
    cumpl = past31(cumpl);
    F_cumpl_d = cumpl;
    F_emp_d = F_cumpl_d;
  }
  // 5.
  TBLANTG = GLO.CLASE_ANTG.raw();
  TBC.DIASANO = vars.hundredths("DiasAno");
  if (TBC.DIASANO <= 0) TBC.DIASANO = 365;
  // 6.
  DiaTrb_d = 0;
  TBC.VEREMR = vars.asRead("VerEMR");
  if (TBC.VEREMR.raw() == "S") {
    // Adds the days of earlier employments to DiaTrb_d; a failed read there blocks the guard and
    // ends the search.
    VEREMR_();
    if (guard.blocked()) return;
  }
  // 7.
  const std::string apply = rt::upper(TBC.APLICAAU.raw());
  // DiaTrb_d is subtracted from the dates further down, so "U" brings the anniversary forward and
  // "D" delays it. With 365 earlier days and 10 of absence, "D" leaves 355.
  if (apply == "U") DiaTrb_d += diasAusencias;
  if (apply == "D") DiaTrb_d -= diasAusencias;
  // 8.
  if (rt::trim(TBC.TIPCLD.raw()) == "C") {
    F_emp_d = veks::O_FCHCOMERCIAL(whole(F_emp_d), whole(DiaTrb_d), "-");
    F_cumpl_d = veks::O_FCHCOMERCIAL(whole(F_cumpl_d), whole(DiaTrb_d), "-");
  } else {
    F_emp_d -= DiaTrb_d;
    F_cumpl_d -= DiaTrb_d;
  }
  debug([&] {
    return " F_emp$ " + dayText(whole(F_emp_d)) + " F_cumpl$ " + dayText(whole(F_cumpl_d)) +
           " FbsqAntg$ " + dayText(FbsqAntg) + " F_Fin$ " + dayText(F_Fin) + " DiaTrb$ " +
           numberText(DiaTrb_d) + " DiasAno " + numberText(TBC.DIASANO);
  });
  // 9.
  TBC.BUSCARTAG = vars.asRead("BusCarTag");
  if (vars.code("BusCarTag") == "T") {
    TBC.DIAS_ANTG = vars.number("Dias_antg");
    // May change or clear GLO.CLASE_ANTG, so it has to run before O_TBANTG.
    CONTROLANT();
    if (TBC.DIAS_ANTG <= 0) TBC.DIAS_ANTG = 365;
    FFINPER = GLO.F_FINAL;
    // Seniority is measured at the period's end unless the anniversary falls inside the period.
    // For 16 to 30 June and an F_TABLA of 20 June in an earlier year, it is measured on 20 June of
    // the current year.
    const int m = rt::monthOf(F_TABLA), d = rt::dayOf(F_TABLA);
    if (m >= rt::monthOf(GLO.F_INICIAL) && m <= rt::monthOf(GLO.F_FINAL) &&
        d >= rt::dayOf(GLO.F_INICIAL) && d <= rt::dayOf(GLO.F_FINAL))
      FFINPER = sameDayIn(F_TABLA, rt::yearOf(FFINPER));
    W_TANT_n = veks::O_TBANTG(FFINPER, F_TABLA, whole(TBC.DIAS_ANTG));
    debug([&] {
      return " O_TBANTG FFINPER$ " + dayText(FFINPER) + " F_TABLA$ " + dayText(F_TABLA) +
             " W_TANT# " + std::to_string(W_TANT_n);
    });
  } else {
    POR_O_TBTAG();
  }
}

// The other look-up route: it hands O_TBTAG both moved dates, the search date and the absolute
// limits, and leaves the row in W_TANT_n for the caller.
void Lq007Module::POR_O_TBTAG() {
  TBC.TPLIMITE = vars.asRead("Tplimite");
  W_TANT_n = whole(veks::O_TBTAG(TBLANTG, TBC.TIPO_CTL.raw(), GLO.F_FINAL, whole(F_emp_d),
                                 whole(F_cumpl_d), FbsqAntg, F_Fin, TBC.TPLIMITE.raw(),
                                 static_cast<std::uint8_t>(wPagVac_n), TBC.DIASANO, TBC.DEBUG));
  debug([&] { return " O_TBTAG W_TANT# " + std::to_string(W_TANT_n); });
}

void Lq007Module::CONTROLANT() {
  TBC.FECHALIM1 = vars.whole("FechaLim1");
  TBC.FECHALIM2 = vars.whole("FechaLim2");
  TBC.TABLAANTG1 = vars.asRead("TablaAntg1");
  // The tables change by seniority date only when both limits are given; otherwise the class stays
  // as it is.
  if (TBC.FECHALIM1 <= 0 || TBC.FECHALIM2 <= 0) return;
  if (EMP.F_ANTIGUEDAD >= TBC.FECHALIM1) TBC.TABLAANTG = TBC.TABLAANTG1.raw();
  // Tested after FechaLim1 so that the later limit prevails. All three sources are cleared,
  // because the fallbacks below would otherwise bring a table back: from FechaLim2 on there is
  // none.
  if (EMP.F_ANTIGUEDAD >= TBC.FECHALIM2) {
    TBC.TABLAANTG = "";
    GLO.CLASE_ANTG = "";
    GLO.TAB_C.Tabla = "";
  }
  if (!rt::isBlank(TBC.TABLAANTG.raw())) GLO.CLASE_ANTG = rt::left(TBC.TABLAANTG.raw(), 2);
  if (rt::isBlank(GLO.CLASE_ANTG.raw())) GLO.CLASE_ANTG = rt::left(GLO.TAB_C.Tabla.raw(), 2);
}

// Loads the grouping's concepts into QCADX for the filter in AUSAFECCUM. It returns false only
// after the guard has been told, so the caller can simply leave.
bool Lq007Module::CARGA_CAD() {
  QCADX.clear();
  FILTRADO = "SELECT * FROM CAD  WHERE CAD.AGRUPACION = " +
             veks::FNSQLFMT(TBC.AGRUP_CPT_AU.raw()) + " ORDER BY CAD.CONCEPTO";
  CAD.sql(FILTRADO);
  if (data::errorCode() != data::kNoError) {
    guard.statementRefused("CAD", FILTRADO);
    return false;
  }
  int rc;
  while ((rc = CAD.next()) == data::kNoError) QCADX.insert(rt::trim(CAD.CONCEPTO.raw()));
  if (rc != data::kNoCurrentRecord) {
    guard.block("ERROR LEYENDO CAD " + data::errorText());
    return false;
  }
  return true;
}

// Finds the newest absence that interrupts the count and leaves in wFinAus_d the day after its
// end, or 0 when there is none. CTL_PRIM uses that day as the new base date.
void Lq007Module::AUSAFECCUM() {
  // 1.
  TBC.AGRUP_CPT_AU = vars.asRead("Agrup_Cpt_AU", VariableKind::Grouping);
  HrsDia_d = TNM.HRS_DIA * veks::O_FACTOR(EMP.JORNADA.raw());
  wFinAus_d = 0;
  // 2.
  const bool byGrouping = !rt::isBlank(TBC.AGRUP_CPT_AU.raw());
  if (byGrouping && !CARGA_CAD()) return;
  // 3. Newest absence first; among absences of one start date the stored order decides.
  FILTRADO = "SELECT * FROM APE  WHERE  APE.EMPLEADO = " + veks::FNSQLFMT(EMP.EMPLEADO.raw()) +
             " ORDER BY APE.F_INI DESC";
  APE.sql(FILTRADO);
  if (data::errorCode() != data::kNoError) {
    guard.statementRefused("APE", FILTRADO);
    return;
  }
  int rc;
  bool found = false;
  while ((rc = APE.next()) == data::kNoError) {
    if (found) continue;  // read to the end, so that no read stays open
    if (!readAbsenceType(APE.AUSENCIA.raw(), guard)) continue;
    // With a grouping, an absence counts only if the concept of its type belongs to it; without
    // one, the newest absence of a readable type is taken.
    if (byGrouping && QCADX.count(rt::trim(APT.CONCEPTO.raw())) == 0) continue;
    found = true;
    // An absence shorter than a working day ends on the day it starts, and the division is not
    // needed.
    if (APE.HORAS < HrsDia_d) {
      wFinAus_d = APE.F_INI;
    } else if (guard.divisible(HrsDia_d, "TNM:HRS_DIA x O_FACTOR(EMP:JORNADA)")) {
      // The start day is included and a part of a day counts as a whole one: from the 10th, 20
      // hours at 8 a day give 10 + 2.5 - 1 = 11.5, so the 12th.
      wFinAus_d = rt::ceilWhole(APE.F_INI + APE.HORAS / HrsDia_d - 1);
    }
  }
  if (rc != data::kNoCurrentRecord) {
    guard.block("ERROR LEYENDO APE " + data::errorText());
    return;
  }
  // 4.
  if (wFinAus_d > 0) wFinAus_d += 1;
  debug([&] { return " wFinAus$ " + dayText(whole(wFinAus_d)); });
}

// The settings come first because BUSCAREMR takes from them whether the leaving day counts.
void Lq007Module::VEREMR_() {
  if (!readLiquidationSettings(guard)) return;
  BUSCAREMR();
}

void Lq007Module::BUSCAREMR() {
  TBC.TIPCLDEMR = vars.asRead("TipCldEMR");
  TBC.TODOSEMR = vars.asRead("TodosEMR");
  if (!sendRehiringHistory(EMP.EMPLEADO.raw(), FILTRADO, guard)) return;
  const bool all = rt::trim(TBC.TODOSEMR.raw()) == "S";
  const bool commercial = TBC.TIPCLDEMR.raw() == "C";
  const int lastDayCounts = rt::trim(VLD.F_RET_INCL.raw()) == "S" ? 1 : 0;
  bool stopped = false;
  while (nextEmployment(guard)) {
    if (stopped) continue;  // read to the end, so that no read stays open
    if (!all && EMR.F_ANTIGUEDAD >= EMP.F_ANTIGUEDAD) {
      stopped = true;
      continue;
    }
    if (commercial) {
      FEBRERO();
      // From 10 January to 29 February 2020: 30 for the month, 19 for the days and 1 from FEBRERO
      // make 50, or 51 when the leaving day counts.
      DiaTrb_d += (rt::yearOf(EMR.F_RETIRO) - rt::yearOf(EMR.F_ANTIGUEDAD)) * 360.0 +
                  (rt::monthOf(EMR.F_RETIRO) - rt::monthOf(EMR.F_ANTIGUEDAD)) * 30.0 +
                  (rt::dayOf(EMR.F_RETIRO) - rt::dayOf(EMR.F_ANTIGUEDAD)) + lastDayCounts +
                  DIASFEB_n;
    } else {
      DiaTrb_d += static_cast<double>(EMR.F_RETIRO) - EMR.F_ANTIGUEDAD + lastDayCounts;
    }
  }
  debug([&] { return " DiaTrb$ EMR " + numberText(DiaTrb_d); });
}

// Gives the days that fill February up to 30 when the employee left on its last day: 2 after the
// 28th in a common year, 1 after the 29th. BUSCAREMR calls it for each employment before using
// DIASFEB_n.
void Lq007Module::FEBRERO() {
  // Reset on each call, or the correction of one employment would carry over to the next.
  DIASFEB_n = 0;
  if (rt::monthOf(EMR.F_RETIRO) != 2) return;
  const std::int32_t last = veks::O_LASTDAY(EMR.F_RETIRO);  // DayF$
  const Day february = rt::date(2, last, rt::yearOf(EMR.F_RETIRO));  // FechaFeb$
  if (EMR.F_RETIRO == february) DIASFEB_n = 30 - last;
}

}  // namespace tobra::concepts::lq007_detail
