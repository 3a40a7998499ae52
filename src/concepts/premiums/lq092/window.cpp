// LQ092, the premium window and the days worked in it: CALCULE_F_FINSEM, VEREMR_,
// CONTROLACONTRATO, CALCULDIAPROP and the steps around them.
#include <cmath>
#include <string>

#include "concepts/common/rehiring_history.h"
#include "concepts/common/switches.h"
#include "concepts/premiums/lq092/lq092_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rehiring.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/absences.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/factor.h"

namespace tobra::concepts::lq092_detail {

using rt::dayText;
using rt::numberText;

namespace {

// Sets the dates of the premium window and counts the days worked in it, as steps that share TBC
// and the module's work values. The window dates come first, because the count starts from
// F_FINSEM and takes its absences between FI_AU and FF_AU. The count begins as the full window, is
// recounted when seniority or a contract expiry moves a limit, and then takes in paid hours,
// earlier employments and absences. A false result from the count stops the liquidation.
bool informalDates(const std::string& m) { return m == "SEMESTRE" || m == "ANUAL"; }

}  // namespace

// F_FINSEM must already hold its variable on entry: with "Semestre" or "Anual" it is a day of the
// month, which CALCULE_F_FINSEM turns into a full date. TIPCLD is settled first because that
// conversion depends on it.
void Lq092Module::window() {
  // 1.
  TBC.TIPCLD = vars.asRead("TipCld");
  if (rt::isBlank(TBC.TIPCLD.raw())) TBC.TIPCLD = rt::left(NOM.CALENDARIO.raw(), 1);
  // 2. "Semestre" or "Anual": F_FinSem is a day of the window's end month.
  TBC.MNJFECHASINF = vars.asRead("MnjFechasInf");
  const std::string dates = rt::upper(rt::trim(TBC.MNJFECHASINF.raw()));
  const int year = rt::toInt(GLO.ANO.raw());
  if (dates == "SEMESTRE") {
    const int month = rt::toInt(GLO.MES.raw());
    // Month 3 gives a window ending in June, month 9 one ending in December.
    CALCULE_F_FINSEM(month >= 1 && month <= 6 ? 6 : 12);
  } else if (dates == "ANUAL") {
    CALCULE_F_FINSEM(12);
  }
  // 3.
  TBC.F_FINACU = vars.whole("F_FinAcu");
  // Below 1 or 99 means that the accrual ends with the window. Otherwise, in the informal modes,
  // the value is a day, in the window's end month less CalcMesFinACU: with December and 1, day 15
  // becomes 15 November.
  if (TBC.F_FINACU < 1 || TBC.F_FINACU == 99) {
    TBC.F_FINACU = TBC.F_FINSEM;
  } else if (informalDates(dates)) {
    TBC.CALCMESFINACU = vars.whole("CalcMesFinACU");
    const std::int32_t month =
        whole(static_cast<double>(rt::monthOf(TBC.F_FINSEM)) - TBC.CALCMESFINACU);
    TBC.F_FINACU = rt::date(month, TBC.F_FINACU, year);
  }
  // 4.
  TBC.EXTF_FIN = vars.whole("ExtF_fin");
  TBC.FI_AU = vars.whole("Fi_Au");
  TBC.FF_AU = vars.whole("Ff_Au");
  TBC.FI_RLQP = vars.whole("Fi_RlqP");
  TBC.FF_RLQP = vars.whole("Ff_RlqP");
  // Only the informal modes read 99 as a marker; in other modes these variables stay as read.
  if (informalDates(dates)) {
    const int endMonth = rt::monthOf(TBC.F_FINSEM);
    if (TBC.EXTF_FIN == 99) TBC.EXTF_FIN = TBC.F_FINSEM;
    if (TBC.FF_AU == 99) TBC.FF_AU = TBC.F_FINSEM;
    if (TBC.FF_RLQP == 99) TBC.FF_RLQP = TBC.F_FINSEM;
    if (TBC.FI_RLQP == 99) TBC.FI_RLQP = rt::date(endMonth, 1, year);
    // The start is the first day of the month five before the end month: June gives 1 January.
    if (TBC.FI_AU == 99) TBC.FI_AU = rt::date(endMonth - 5, 1, year);
  }
  // 5.
  debug([&] {
    return " F_FinSem " + dayText(TBC.F_FINSEM) + " F_FinAcu " + dayText(TBC.F_FINACU) +
           " ExtF_fin " + dayText(TBC.EXTF_FIN) + " Fi_Au " + dayText(TBC.FI_AU) + " Ff_Au " +
           dayText(TBC.FF_AU) + " Fi_RlqP " + dayText(TBC.FI_RLQP) + " Ff_RlqP " +
           dayText(TBC.FF_RLQP);
  });
}

void Lq092Module::CALCULE_F_FINSEM(std::int32_t endMonth) {
  const int year = rt::toInt(GLO.ANO.raw());
  std::int32_t day = TBC.F_FINSEM;
  // Day 99 asks for the month's end: 30 on the commercial calendar, otherwise the month's real
  // last day.
  if (day == 99)
    day = rt::left(TBC.TIPCLD.raw(), 1) == "C" ? 30 : veks::O_LASTDAY(rt::date(endMonth, 1, year));
  debug([&] {
    return " MONTHF_FINSEM# " + std::to_string(endMonth) + " dayF_FinSem# " + std::to_string(day);
  });
  TBC.F_FINSEM = rt::date(endMonth, day, year);
}

bool Lq092Module::daysWorked() {
  const bool commercial = rt::left(TBC.TIPCLD.raw(), 1) == "C";
  // 1.
  f_fin_d = TBC.F_FINSEM;
  f_ini_d = TBC.F_FINSEM - TBC.DIAS_SEM;
  DiasDiv_d = TBC.DIAS_SEM;
  // This accumulated count stands only while no later step asks for a recount, which overwrites
  // it.
  if (TBC.PAGDIAS_ACU > 0) DiasDiv_d = TBC.PAGDIAS_ACU;
  // 2.
  if (commercial) f_ini_d = veks::O_FCHCOMERCIAL(TBC.F_FINSEM, TBC.DIAS_SEM, "-");
  // 3. The earlier employments: without them the days are not known.
  if (!VEREMR_()) return false;
  // 4.
  if (TBC.F_INICTROL > 0 && TBC.F_INICTROL > f_ini_d) f_ini_d = TBC.F_INICTROL;
  // 5.
  if (switchCode(TBC.VERIFICARET.raw()) == "S" && EMP.ESTADO == "R" && CUMPLEFTOPE == 0) {
    debug([] { return " No liquidado por estar Retirado y no cumplir fecha tope "; });
    return false;
  }
  // 6.
  if (DiaMulR_d < 0) DiaMulR_d = 0;
  calcDias_d = 0;
  // 7. The seniority date cuts the window.
  const Day seniority = EMP.F_ANTIGUEDAD;
  const std::string respeta = switchCode(TBC.RESPETAANTG.raw());
  if (respeta == "N") {
  } else if (respeta == "R") {
    // The end is reset to 30 June or 30 December only when seniority cuts the window, so an end of
    // 31 December becomes 30 December.
    if (f_ini_d < seniority) {
      f_ini_d = seniority;
      calcDias_d = 1;
      const Day end = whole(f_fin_d);
      f_fin_d = rt::monthOf(end) <= 6 ? rt::date(6, 30, rt::yearOf(end))
                                      : rt::date(12, 30, rt::yearOf(end));
    }
  } else if (respeta == "S") {
    // "S" counts from the seniority date even when it precedes the window, which is why the cap of
    // step 17 leaves this code out.
    f_ini_d = seniority;
    calcDias_d = 1;
  } else if (respeta == "D") {
    TBC.CTROLDIASPR = vars.asRead("CtrolDiasPr");
    F_ANTIGUEDAD = seniority;
    // The probation days push the start later, so they do not count as days worked.
    if (rt::trim(TBC.CTROLDIASPR.raw()) == "S" && EMP.DIAS_PRUEBA > 0)
      F_ANTIGUEDAD = veks::O_FCHCOMERCIAL(seniority, EMP.DIAS_PRUEBA, "+");
    if (f_ini_d < F_ANTIGUEDAD) {
      f_ini_d = F_ANTIGUEDAD;
      calcDias_d = 1;
    }
  } else if (f_ini_d < seniority) {
    f_ini_d = seniority;
    calcDias_d = 1;
  }
  // 8.-9.
  CONTROLACONTRATO();
  // Copied after CONTROLACONTRATO, which may bring F_FINACU back to the contract's expiry.
  F_FINACU_d = TBC.F_FINACU;
  // 10. The recount from the window's dates.
  if (calcDias_d == 1) {
    const Day from = whole(f_ini_d), to = whole(f_fin_d);
    const bool toAccrualEnd = switchCode(TBC.REVEXT_DIV.raw()) == "A";
    if (commercial) {
      // Both ends count: 16 March to 30 June is 3 x 30 + 14 + 1 = 105 days. DIAS_ACU runs from the
      // seniority date instead of the window's start.
      DiasDiv_d = commercialDays(from, to, true, 1);
      TBC.DIAS_ACU = commercialDays(seniority, to, true, 1);
      if (toAccrualEnd) TBC.DIAS_ACU = commercialDays(seniority, whole(F_FINACU_d), true, 1);
    } else {
      DiasDiv_d = f_fin_d - f_ini_d + 1;
      TBC.DIAS_ACU = whole(f_fin_d - seniority + 1);
      if (toAccrualEnd) TBC.DIAS_ACU = whole(F_FINACU_d - seniority + 1);
    }
  }
  // 11. A retired employee has no days of the current employment.
  if (EMP.ESTADO == "R") DiasDiv_d = 0;
  // 12.-13.
  CALCULDIAPROP();
  // Added after CALCULDIAPROP, which replaces DiasDiv_d and would otherwise erase the days of
  // earlier employments.
  DiasDiv_d = DiasDiv_d + DiaMulR_d;
  // 14. Absences.
  wDiaAus_d = 0;
  const std::string tipAu = switchCode(TBC.TIPAU.raw());
  if (!tipAu.empty() && tipAu != "N")
    wDiaAus_d = veks::O_REVAPE(TBC.TIPAU.raw(), TBC.FI_AU, TBC.FF_AU, TBC.AGRUP_CPT_AU.raw(),
                               TBC.DEBUG);
  // Keeps the count before absences, while DiasDiv_d goes on net of them and never below zero.
  DiaSinAus_d = DiasDiv_d;
  DiasDiv_d = DiasDiv_d - wDiaAus_d;
  if (DiasDiv_d < 0) DiasDiv_d = 0;
  // 15. The pensioners' cut dates.
  SEGUIRPAG_n = 1;
  if (TBC.FECHA_CORTE > 0 && EMP.F_JUBILADO > TBC.FECHA_CORTE) {
    debug([&] {
      return " No cumple Anguedad EMP:F_JUBILADO " + dayText(EMP.F_JUBILADO) +
             " con la fecha de corte" + " " + dayText(TBC.FECHA_CORTE);
    });
    SEGUIRPAG_n = 0;
    // A pension date after the first cut still passes if it is no later than the second and the
    // monthly salary does not exceed NROSALMIN minimum salaries.
    if (TBC.FECHA_CORTE2 > 0 && TBC.NROSALMIN > 0) {
      Fact_d = veks::O_FACTOR(EMP.JORNADA.raw());
      factSet = true;
      SALARIOMES = GLO.W_SALH_ACT * TNM.HORS_POR_MES * Fact_d;
      SALMIN = TBC.NROSALMIN * VSY.SAL_MIN_LEGA;
      if (EMP.F_JUBILADO <= TBC.FECHA_CORTE2 && SALMIN >= SALARIOMES) SEGUIRPAG_n = 1;
    }
    if (SEGUIRPAG_n == 0) return false;
  }
  // 16. Minimum days.
  if (TBC.DIAS_MINIMOS > 0 && DiasDiv_d < TBC.DIAS_MINIMOS) {
    debug([&] {
      return " Empleado " + EMP.EMPLEADO.trim() + " No Liquidado por dias minimos " +
             std::to_string(TBC.DIAS_MINIMOS) + " Dias calculados " + numberText(DiasDiv_d);
    });
    return false;
  }
  // 17. The window cap.
  if (respeta != "S" && DiasDiv_d > TBC.DIAS_SEM) DiasDiv_d = TBC.DIAS_SEM;
  // 18. Whole months.
  if (switchCode(TBC.MESES_COMPLETOS.raw()) == "S") {
    // Part months are dropped: 179 days give 5 months, so 150 days, and 29 days give none and stop
    // the liquidation.
    Meses_completos_d = std::trunc(DiasDiv_d / 30);
    if (Meses_completos_d <= 0) {
      debug([] { return "   3.x-.Dias de Prima en cero, no se calcula "; });
      return false;
    }
    DiasDiv_d = Meses_completos_d * 30;
  }
  debug([&] {
    return " f_ini$ " + dayText(whole(f_ini_d)) + " f_fin$ " + dayText(whole(f_fin_d)) +
           " DiasDiv$ " + numberText(DiasDiv_d) + " Dias_Acu " + std::to_string(TBC.DIAS_ACU) +
           " wDiaAus$ " + numberText(wDiaAus_d) + " DiaMulR$ " + numberText(DiaMulR_d);
  });
  return true;
}

// Adds up in DiaMulR_d the days of earlier employments that fall inside the window. It uses
// f_ini_d before the control date or seniority moves it, so it must run ahead of those steps. With
// the option off it succeeds with zero days.
bool Lq092Module::VEREMR_() {
  // 1.
  CUMPLEFTOPE = 0;
  DiaMulR_d = 0;
  if (rt::trim(TBC.VEREMR.raw()) != "S") return true;
  // 2.
  TBC.TIPCLDEMR = vars.asRead("TipCldEMR");
  if (!sendRehiringHistory(EMP.EMPLEADO.raw(), FILTRADO, guard)) return false;
  // 3.
  const bool commercial = rt::left(TBC.TIPCLDEMR.raw(), 1) == "C";
  while (nextEmployment(guard)) {
    // Tested before the break, so the current employment can also meet the limit date. Both ends
    // of the employment count, and the flag is what lets a retired employee pass the VERIFICARET
    // check.
    if (TBC.FECHATOPRET > 0 && EMR.F_ANTIGUEDAD <= TBC.FECHATOPRET &&
        TBC.FECHATOPRET <= EMR.F_RETIRO)
      CUMPLEFTOPE = 1;
    // An employment that starts on or after the current seniority date is the current one.
    if (EMR.F_ANTIGUEDAD >= EMP.F_ANTIGUEDAD) break;
    if (EMR.F_RETIRO < f_ini_d) continue;
    // An employment already running when the window opens counts only from the window's start.
    FECHAMRET = EMR.F_ANTIGUEDAD > f_ini_d ? EMR.F_ANTIGUEDAD : whole(f_ini_d);
    // Neither form adds the closing day: 10 to 20 March gives 10 days.
    DiaMulR_d += commercial ? commercialDays(FECHAMRET, EMR.F_RETIRO, false, 0)
                            : static_cast<double>(EMR.F_RETIRO) - FECHAMRET;
  }
  // A blocked guard may leave a partial sum, so the result is refused rather than used.
  if (guard.blocked()) return false;
  // 4.
  debug([&] { return " DiaMulR$ " + numberText(DiaMulR_d); });
  return true;
}

// Ends the window at the contract's expiry when that is on or before the control date, which
// defaults to the window's end. With an end of 30 June and an expiry of 15 May, the window closes
// on 15 May, a later accrual end moves back with it, and a recount is forced.
void Lq092Module::CONTROLACONTRATO() {
  if (switchCode(TBC.VCMTOCTR.raw()) != "S" || !(EMP.F_VCMT_CONTR > 0)) return;
  if (TBC.FCTLCONTR <= 0) TBC.FCTLCONTR = whole(f_fin_d);
  if (EMP.F_VCMT_CONTR <= TBC.FCTLCONTR) {
    f_fin_d = EMP.F_VCMT_CONTR;
    calcDias_d = 1;
    if (TBC.F_FINACU > EMP.F_VCMT_CONTR) TBC.F_FINACU = EMP.F_VCMT_CONTR;
  }
}

// With "A", replaces the calendar count by paid hours over hours a day: 960 hours at 8 give 120
// days. The hours are taken between the limits already cut by seniority and contract, so it must
// follow those steps. Without positive hours the earlier count stays.
void Lq092Module::CALCULDIAPROP() {
  if (switchCode(TBC.DIASPROP.raw()) != "A") return;
  TBC.AGRDIASPROP = vars.asRead("AgrDiasProp");
  W_Horas_d = veks::O_SALPRO(TBC.AGRDIASPROP.raw(), EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                             EMP.CLASE_NOM.raw(), whole(f_ini_d), whole(f_fin_d), 1);
  if (!(W_Horas_d > 0)) return;
  // A payroll type without hours a day gives no days from hours.
  if (!(TNM.HRS_DIA > 0)) {
    data::trace(" LQ092 TNM:HRS_DIA en cero: sin dias por horas pagadas" + who());
    return;
  }
  DiasDiv_d = W_Horas_d / TNM.HRS_DIA;
}

}  // namespace tobra::concepts::lq092_detail
