// LQ26A: the method by days. A value per day (the subsidy of the period over a divisor of days)
// times the days payable of a span of dates: the days of the span, counted on the calendar, on
// 30-day months, as a fixed number or by day types, less the days the employee lost.
#include <algorithm>
#include <string>

#include "concepts/transport/lq26a/lq26a_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/days.h"
#include "platform/veks/settings.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts::lq26a_detail {

namespace {

using rt::numberText;


// The 30th of the month of `d` when `d` is a 31st.
double no31st(double d) { return rt::dayOf(whole(d)) == 31 ? d - 1 : d; }

}  // namespace

double Lq26aModule::spanDays(bool commercial) const {
  const Day from = whole(f_ini_d);
  const Day to = whole(f_fin_d);
  // A span that the rules left empty or inverted has no days to pay.
  if (to < from) return 0;
  if (!commercial) return to - from + 1 + sumdia_n;
  const int dayTo = rt::dayOf(to) > 30 ? 30 : rt::dayOf(to);
  const double days = (rt::yearOf(to) - rt::yearOf(from)) * 360.0 +
                      (rt::monthOf(to) - rt::monthOf(from)) * 30.0 + dayTo - rt::dayOf(from) + 1;
  return (days > 0 ? days : 0) + sumdia_n;
}

Day Lq26aModule::retirement() {
  // A retirement before the hiring belongs to an earlier contract of the employee.
  return EMP.F_RETIRO > 0 && EMP.F_RETIRO >= EMP.F_ANTIGUEDAD ? EMP.F_RETIRO : 0;
}

void Lq26aModule::endAtRetirement() {
  const Day r = retirement();
  if (r > 0 && r >= whole(f_ini_d) && r < whole(f_fin_d)) f_fin_d = r;
}

void Lq26aModule::DIAS_() {
  divisorFailed_ = false;
  // 1. Under Ctl_min the employee must be entitled by the method by minimum first.
  if (!TBC.CTL_MIN.blank()) {
    MINIMO_();
    methodValueSet_ = true;
    if (ended_ || W_LQ_d == 0) return;
  }
  // 2-4.
  wTtlDia_d = 0;
  wDiaAus_d = 0;
  wDiaInc_d = 0;
  wDiaVac_d = 0;
  TBC.TIPOSDEDIAS = vars.trimmed("TiposdeDias");
  TBC.DIASVAC = vars.code("DiasVac");
  if (TBC.TIPOSDEDIAS.blank()) TBC.TIPOSDEDIAS = VSY.CLASE_DIA.raw();
  f_ini_d = GLO.F_INICIAL;
  f_fin_d = GLO.F_FINAL;
  // 5. The mode.
  TBC.CTLDIASMES = vars.code("CtlDiasMes");
  const std::string mode = TBC.CTLDIASMES.raw();
  const bool commercial = TBC.TIPCLD.raw() == "C";
  debug([&] { return " LQ26A DIAS_ CtlDiasMes " + mode + " TiposdeDias " +
                     TBC.TIPOSDEDIAS.trim(); });
  // The days of a month: its hours over the hours of a day, and never fewer than 30, so that no
  // day of the subsidy is worth more than a 30th of the month's (a part-timer's day of 8 hours,
  // "Sys:TNMHrs_JOR", on a 220-hour month made it 27.5 days, and his month's subsidy 271,740).
  const auto monthDivisor = [&] {
    LOC.DIVISORDIAS = TNM.HRS_DIA > 0 ? TNMHORS_POR_MES / TNM.HRS_DIA : 0;
    if (LOC.DIVISORDIAS > 0 && LOC.DIVISORDIAS < 30) LOC.DIVISORDIAS = 30;
  };

  if (mode.empty() || mode == "N") {
    PROCENORMALDIAS();
    return;
  }
  if (mode == "S" || mode == "M") {
    monthDivisor();
    if (rt::code(TBC.BASE_MES.raw()) == "Q") {
      LOC.DIVISORDIAS = TNM.DIAS_P;
    } else {
      const std::string search = rt::code(TBC.BUSCAPRILIQ.raw());
      const int first = rt::toNumber(LOC.IND_P_LIQ.raw()) == 1 ? 1 : 0;
      const bool fromMonth = (search == "AMC" || search == "CP" || search == "MC")
                                 ? first == 0
                                 : first == 1;
      if (fromMonth) f_ini_d = GLO.F_I;
      f_fin_d = GLO.F_F;
      if (EMP.F_VCMT_CONTR > 0 && EMP.F_VCMT_CONTR < GLO.F_F) f_fin_d = EMP.F_VCMT_CONTR;
    }
    endAtRetirement();
    VERVAC();
    if (rt::toNumber(LOC.IND_P_LIQ.raw()) == 1) {
      f_ini_d = EMP.F_ANTIGUEDAD;
      if (rt::toNumber(LOC.INDDIASPEND.raw()) == 1) {
        f_ini_d = LOC.F_INICIAL;
        f_fin_d = LOC.F_FINAL;
      }
      REVFEB();
    } else if (rt::code(TBC.BUSCAPRILIQ.raw()) == "MC") {
      if (EMP.F_ANTIGUEDAD > f_ini_d) f_ini_d = EMP.F_ANTIGUEDAD;
    }
    MANEJOFEBRERO();
    wTtlDia_d = spanDays(commercial);
    if (commercial) f_fin_d = no31st(f_fin_d);
    if (sumdia_n > 0) f_fin_d += sumdia_n;  // the subtractions look past the end of February
    RESTBAS();
    CALCULALQ();
    return;
  }
  if (mode == "MN") {
    TBC.DIVISOR = vars.code("Divisor");
    monthDivisor();
    f_ini_d = GLO.F_I;
    f_fin_d = GLO.F_F;
    if (TBC.DIVISOR == "U") LOC.DIVISORDIAS = 1;
    HALLARORD();
    RESTBAS();
    CALCULALQ();
    return;
  }
  if (mode == "MA" || mode == "MAC") {
    TBC.DIVISOR = vars.code("Divisor");
    monthDivisor();
    if (mode == "MA") {
      f_fin_d = GLO.F_I - 1;
    } else {
      const int month = rt::toInt(rt::trim(GLO.MES.raw()));
      const int year = rt::toInt(rt::trim(GLO.ANO.raw()));
      f_fin_d = rt::date(month, 1, year) - 1;
    }
    if (rt::code(NOM.CALENDARIO.raw()) == "C") f_fin_d = no31st(f_fin_d);
    f_ini_d = rt::date(rt::monthOf(whole(f_fin_d)), 1, rt::yearOf(whole(f_fin_d)));
    if (EMP.F_ANTIGUEDAD > f_ini_d) f_ini_d = EMP.F_ANTIGUEDAD;
    MANEJOFEBRERO();
    wTtlDia_d = spanDays(commercial);
    if (TBC.DIVISOR == "U") LOC.DIVISORDIAS = 1;
    RESTBAS();
    CALCULALQ();
    return;
  }
  debug([&] { return " LQ26A DIAS_ CtlDiasMes " + mode + " no calcula"; });
}

void Lq26aModule::PROCENORMALDIAS() {
  // 1-3.
  TBC.MNJDIASLAB = vars.trimmed("MnjDiasLab");
  wDiaIng_n = 0;
  TBC.DIASNETOS = vars.asRead("DiasNetos");
  if (!TBC.BASE_MES.blank()) {
    f_ini_d = GLO.F_I;
    f_fin_d = GLO.F_F;
  }
  if (EMP.F_ANTIGUEDAD > f_ini_d) {
    wDiaIng_n = static_cast<std::int32_t>(EMP.F_ANTIGUEDAD - f_ini_d);
    // On the commercial calendar (the one step 6 settles) the days before the hiring are those
    // of the 30-day month: the span's days less the stay from the hiring, as the basic salary
    // counts it, so a hire on the 31st keeps his one day instead of losing the whole span.
    const std::string calendar =
        rt::trim(TBC.TIPCLD.raw()).empty() ? rt::trim(NOM.CALENDARIO.raw()) : TBC.TIPCLD.raw();
    if (rt::code(calendar) == "C") {
      const Day end = whole(f_fin_d);
      wDiaIng_n = std::max<std::int32_t>(
          0, veks::commercialStayDays(whole(f_ini_d), end) -
                 veks::commercialStayDays(EMP.F_ANTIGUEDAD, end));
    }
  }
  // 4. A first liquidation counts from the date of hiring.
  if (rt::toNumber(LOC.IND_P_LIQ.raw()) == 1) {
    REVFEB();
    if (f_ini_d > EMP.F_ANTIGUEDAD) f_ini_d = EMP.F_ANTIGUEDAD;
  }
  // 5-7.
  f_INI_O_d = f_ini_d;
  VERVAC();
  if (rt::trim(TBC.TIPCLD.raw()).empty()) TBC.TIPCLD = rt::trim(NOM.CALENDARIO.raw());
  TBC.PAGADIA31 = vars.code("PagaDia31");
  if (TBC.PAGADIA31 == "S")
    VERIFICADIA_31();
  else if (rt::code(TBC.TIPCLD.raw()) == "C")
    f_fin_d = no31st(f_fin_d);
  // No day after the retirement date is paid, nor looked at for subtractions.
  endAtRetirement();
  // 8-9. The days lost.
  wDiaVac_d = 0;
  whrsAus_d = 0;
  wDiaInc_d = 0;
  if (TBC.MNJDIASLAB.raw() == "S") {
    TBC.DIASLAB = orWhenBlank(vars.asRead("DiasLab"), "NDT");
    if (rt::code(TBC.DIASLAB.raw()).find('P') != std::string::npos) wDiaIng_n = 0;
    BUSDIASLAB();
  } else {
    NOVEDAD_NOR();
  }
  if (divisorFailed_) return;
  // 10-12. The total days from the start as it was before the vacation rule.
  f_ini_d = f_INI_O_d;
  HALLARORD();
  if (TBC.MNJDIASLAB.raw() == "S") februaryCompletionDays();
  wDiaAus_d += wDiaIng_n;
  // 13. The divisor.
  LOC.DIVISORDIAS = wTtlDia_d;
  TBC.DIVISORDIAS = vars.number("DivisorDIAS");
  if (TBC.DIVISORDIAS > 0) LOC.DIVISORDIAS = TBC.DIVISORDIAS;
  TBC.MNJDIATNM = vars.code("MnjDiaTNM");
  if (TBC.MNJDIATNM == "S") LOC.DIVISORDIAS = TNM.DIAS_P;
  // 14. Sunday hours of a grouping given back.
  if (rt::code(TBC.VERDOMINGO.raw()) == "A") {
    POR_AGRUPACION();
    if (HORSdom_d != 0) {
      if (!divisorOk(LOC.HRSDIA, "PROCENORMALDIAS", "LOC:HRSDIA")) return;
      HORSdom_d = HORSdom_d / LOC.HRSDIA;
    }
    wDiaAus_d -= HORSdom_d;
  }
  // 15.
  CALCULALQ();
}

void Lq26aModule::HALLARORD() {
  TBC.TPORDINARIO = vars.code("TpOrdinario");
  // 2. A contract that expires in the period ends the span, as a last liquidation.
  if (EMP.F_VCMT_CONTR > 0 && EMP.F_VCMT_CONTR <= GLO.F_FINAL) {
    LOC.CTLVCMTCTR = veks::LEERVSV("liq:CtlVcmtCtr", 0, "Control de Vencimiento de Contratos",
                                   "Alfanumerica", "N");
    const std::string expiry = rt::code(LOC.CTLVCMTCTR.raw());
    if (expiry == "A" || expiry == "S") {
      f_fin_d = EMP.F_VCMT_CONTR;
      LOC.IND_P_LIQ = "1";
    }
  }
  endAtRetirement();
  // A fixed total stands for the whole period or month: an employee who retires inside it is
  // paid the days of the 30-day month from its first day to the retirement date.
  const auto untilRetirement = [&](Day first, bool inside) {
    const Day r = retirement();
    if (r > 0 && r >= first && inside)
      wTtlDia_d = std::min<double>(wTtlDia_d, veks::commercialStayDays(first, r));
  };
  const std::string kind = TBC.TPORDINARIO.raw();
  const bool first = rt::toNumber(LOC.IND_P_LIQ.raw()) == 1;
  const auto calendarSpan = [&] {
    const double d = whole(f_fin_d) - whole(f_ini_d) + 1;
    return d > 0 ? d : 0;
  };
  if (kind == "P" || kind == "D") {
    wTtlDia_d = TNM.DIAS_P;
    if (first)
      wTtlDia_d = calendarSpan();
    else
      untilRetirement(GLO.F_INICIAL, retirement() <= GLO.F_FINAL);
  } else if (kind == "V") {
    VERVAR();
    if (first && EMP.F_ANTIGUEDAD < GLO.F_INICIAL) wTtlDia_d += GLO.F_INICIAL - EMP.F_ANTIGUEDAD;
  } else if (kind == "MC") {
    wTtlDia_d = 30;
    // The days before the hiring in the 30-day month: 30 less the days of the stay from the
    // hiring to the month's end, as the basic salary counts them. The calendar days before the
    // hiring would leave nothing of the month to a hire on the 31st, whom the basic salary pays
    // one day. The month's own last day, not GLO:F_F: for an employee who also retires in the
    // month the run's retirement control has moved GLO:F_F to the retirement date, and the days
    // after it, which the retirement takes off below, would be taken off again here.
    if (EMP.F_ANTIGUEDAD > GLO.F_I) {
      const Day monthEnd =
          rt::date(rt::monthOf(GLO.F_I), veks::O_LASTDAY(GLO.F_I), rt::yearOf(GLO.F_I));
      wDiaIng_n = std::max<std::int32_t>(
          0, 30 - static_cast<std::int32_t>(veks::commercialStayDays(EMP.F_ANTIGUEDAD, monthEnd)));
    }
    const Day r = retirement();
    untilRetirement(GLO.F_I, rt::monthOf(r) == rt::monthOf(GLO.F_I) &&
                                 rt::yearOf(r) == rt::yearOf(GLO.F_I));
  } else if (kind == "L") {
    wTtlDia_d = calendarSpan();
    MNJFEBRERO();
    wTtlDia_d += sumdia_n;
  } else if (kind == "TP") {
    forEachDayType([&] {
      for (Day d = whole(f_ini_d); d <= whole(f_fin_d); ++d)
        if (rt::code(veks::O_TOMTIP(d)) == rt::code(LOC.PTIPDIA.raw())) wTtlDia_d += 1;
    });
    MNJFEBRERO();
    wTtlDia_d += sumdia_n;
  } else {
    DIASNORMALES();
  }
  debug([&] {
    return " LQ26A HALLARORD TpOrdinario " + kind + " " + rt::dayText(whole(f_ini_d)) + " " +
           rt::dayText(whole(f_fin_d)) + " wTtlDia$ " + numberText(wTtlDia_d) + " wDiaIng# " +
           std::to_string(wDiaIng_n) + " febdias# " + std::to_string(febdias_n);
  });
}

void Lq26aModule::februaryCompletionDays() {
  // The days that complete February to a month of 30 days (a total of the 30-day month, "MC";
  // February's extra days of "L" and "TP"; a fixed period of more days than the span has, "P"
  // and "D") stand for no day of the calendar, so the days that are not working days of the
  // span (BUSDIASLAB) never take them off: an employee on vacation the whole February was paid
  // them, and one on vacation across February's end was paid them on top of the days his basic
  // salary pays. They follow February's last day: lost with it when it is a vacation day the
  // span's day classes take off, as the vacation then pays them. Any other day lost on the 28th
  // (an absence, an incapacity) leaves them paid, as the basic salary pays them.
  const Day end = whole(f_fin_d);
  if (rt::monthOf(end) != 2) return;
  const int last = veks::O_LASTDAY(end);
  if (rt::dayOf(end) != last) return;
  const std::string kind = TBC.TPORDINARIO.raw();
  double completion = 0;
  if (kind == "MC") {
    completion = 30 - last;
  } else if (kind == "L" || kind == "TP") {
    completion = sumdia_n;
  } else if ((kind == "P" || kind == "D") && rt::toNumber(LOC.IND_P_LIQ.raw()) != 1) {
    completion = TNM.DIAS_P - (end - GLO.F_INICIAL + 1);
  }
  if (!(completion > 0)) return;
  // The vacation days come from the spells in memory; the day classes (which may read the
  // incapacities) are asked only of an employee on vacation on that day.
  const bool onVacation = !(veks::O_DIASLBNET(end, end, "VP", TBC.DEBUG) > 0) &&
                          !(veks::O_DIASLBNET(end, end, TBC.DIASLAB, TBC.DEBUG) > 0);
  debug([&] {
    return " LQ26A DIAS DE FEBRERO " + numberText(completion) +
           (onVacation ? " en vacaciones con el " : " pagados con el ") + rt::dayText(end);
  });
  if (onVacation) wDiaAus_d += completion;
}

void Lq26aModule::DIASNORMALES() {
  const std::string ordinary = rt::code(VSY.CLASE_DIA.raw());
  for (Day d = whole(f_ini_d); d <= whole(f_fin_d); ++d)
    if (rt::code(veks::O_TOMTIP(d)) == ordinary) wTtlDia_d += 1;
}

void Lq26aModule::VERVAR() {
  TBC.DIASTLL = vars.number("Diastll");
  if (TBC.DIASTLL > 0)
    wTtlDia_d = TBC.DIASTLL;
  else if (TBC.N_VAR_PER > 0)
    wTtlDia_d = veks::LEERVRBPRD(TBC.N_VAR_PER);
  if (!(wTtlDia_d > 0)) wTtlDia_d = TNM.DIAS_P;
}

void Lq26aModule::MNJFEBRERO() {
  sumdia_n = 0;
  Mes_n = rt::monthOf(GLO.F_FINAL);
  TBC.MNJFEBRERO = vars.code("MNJFEBRERO");
  if (TBC.MNJFEBRERO == "N" || Mes_n != 2) return;
  if (rt::code(NOM.CALENDARIO.raw()) != "C" && rt::code(TBC.TIPCLD.raw()) != "C") return;
  DayF_d = veks::O_LASTDAY(GLO.F_FINAL);
  FechaFeb_d = rt::date(2, static_cast<int>(DayF_d), rt::yearOf(GLO.F_FINAL));
  if (f_fin_d >= FechaFeb_d) sumdia_n = 30 - static_cast<std::int32_t>(DayF_d);
}

void Lq26aModule::POR_AGRUPACION() {
  HORSdom_d = 0;
  TBC.AGRUPDOM = vars.asRead("AgrupDom");
  if (!TBC.AGRUPDOM.blank())
    HORSdom_d = veks::O_BASELQ(TBC.AGRUPDOM, EMP.EMPLEADO, 1, GLO.WSUMAJU);
}

void Lq26aModule::CALCULALQ() {
  if (divisorFailed_) return;  // a subtraction could not be counted: the value stands
  // 1. A divisor that is not positive takes the days of the period.
  if (!(LOC.DIVISORDIAS > 0)) {
    LOC.DIVISORDIAS = TNM.DIAS_P;
    data::trace(" el loc:divisorDiar esta en cero o negativo Se asumne TNM:Dias_P " +
                numberText(TNM.DIAS_P) + " loc:DivisorDias " + numberText(LOC.DIVISORDIAS) +
                " wTtlDia$ " + numberText(wTtlDia_d));
    if (!divisorOk(LOC.DIVISORDIAS, "CALCULALQ", "TNM:DIAS_P")) return;
  }
  // 2. The value of a day, with the second subsidy when it has no concept of its own.
  VS_d = TBC.VLR_SUB / LOC.DIVISORDIAS;
  if (TBC.CPTOTROSUBSIDIO.blank()) VS_d += TBC.OTROSUBSIDIO / LOC.DIVISORDIAS;
  // 3.
  RstDia_d = wDiaAus_d + wDiaInc_d + wDiaVac_d + DOMREST_n;
  DiasPagar_d = wTtlDia_d - RstDia_d;
  W_LQ_d = VS_d * DiasPagar_d;
  methodValueSet_ = true;
  // 4. A negative value reviewed.
  TBC.REVLQNEG = vars.code("RevLqNeg");
  if (TBC.REVLQNEG == "S" && W_LQ_d < 0) {
    data::trace(" NEGATIVO w_Lq$ " + numberText(W_LQ_d) + " RstDia$ " + numberText(RstDia_d) +
                " Mayores a wTtlDia$ " + numberText(wTtlDia_d) + " wDiaIng# " +
                std::to_string(wDiaIng_n));
    if (RstDia_d > wTtlDia_d) {
      if (TNM.DIAS_P == 15) {
        wTtlDia_d = 30;
        data::trace(" Recomponer NEGATIVO RstDia$ " + numberText(RstDia_d) +
                    " Mayores a wTtlDia$ " + numberText(wTtlDia_d) + " Para TNM:Dias_P " +
                    numberText(TNM.DIAS_P) + " Se asumne wTtlDia$ = 30");
      }
      DiasPagar_d = wTtlDia_d - RstDia_d;
      W_LQ_d = VS_d * DiasPagar_d;
      data::trace(" Final NEGATIVO wTtlDia$ " + numberText(wTtlDia_d) + " RstDia$ " +
                  numberText(RstDia_d) + " DiasPagar$ " + numberText(DiasPagar_d) +
                  " Valor a Pagar w_Lq$ " + numberText(W_LQ_d));
    }
  }
  // 5.
  W_LH_d = DiasPagar_d * TNM.HRS_DIA * Fact_d;
  wHorasAusencia_d = RstDia_d * TNM.HRS_DIA * Fact_d;
  absenceHoursOwn_ = true;
  debug([&] {
    return " LQ26A CALCULALQ wTtlDia$ " + numberText(wTtlDia_d) + " wDiaAus$ " +
           numberText(wDiaAus_d) + " wDiaInc$ " + numberText(wDiaInc_d) + " wDiaVac$ " +
           numberText(wDiaVac_d) + " DOMREST# " + std::to_string(DOMREST_n) +
           " loc:DivisorDias " + numberText(LOC.DIVISORDIAS) + " VS$ " + numberText(VS_d) +
           " w_Lq$ " + numberText(W_LQ_d);
  });
}

}  // namespace tobra::concepts::lq26a_detail
