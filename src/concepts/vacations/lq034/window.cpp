// LQ034: the window of the average a spell is valued at (its end date and its length in days),
// the start taken from another record paid in the same period, the absence days and the salary
// average of the payroll function library over that window.
#include <string>

#include "concepts/common/averaging_fill.h"
#include "concepts/common/month_window.h"
#include "concepts/common/statement_failure.h"
#include "concepts/vacations/lq034/lq034_module.h"
#include "platform/data/averaging_block.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/emp.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/absences.h"
#include "platform/veks/averages.h"
#include "platform/veks/calendar.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq034_detail {

namespace {

using rt::numberText;

}  // namespace

// "Calendario" as the valuation reads it, in upper case (readValuationVariables says why).
bool Lq034Module::commercialCalendar() const { return TBC.CALENDARIO.raw().substr(0, 1) == "C"; }

void Lq034Module::CALCULAR_FECHA_PARA_PROMEDIO() {
  // 1.
  TBC.ULTPERCER = vars.code("UltPerCer");
  f_sal_r_ = QVAC.F_SAL_R;
  const Day before = f_sal_r_;
  // 2. Seniority at the leave date.
  const Day leave = QVAC.F_SAL_R;
  const Day hired = EMP.F_ANTIGUEDAD;
  if (commercialCalendar()) {
    DiasTrb_d = (rt::yearOf(leave) - rt::yearOf(hired)) * 360.0 +
                (rt::monthOf(leave) - rt::monthOf(hired)) * 30.0 +
                (rt::dayOf(leave) - rt::dayOf(hired));
  } else {
    DiasTrb_d = leave - hired;
  }
  // 3.
  if (TBC.RESPFSALINI == "S") {
    f_sal_r_ = whole(LOC.F_SALINI);
  } else if (TBC.RESPFSALINI == "B") {
    f_sal_r_ = whole(LOC.F_SALINI);
    LOC.FECHASALARIO = f_sal_r_;
    CALCULE_FECHA_INICIAL();
  }
  // 4. Money paid now: the window ends before the period.
  if (pagvac_n == 2) {
    f_sal_r_ = GLO.F_INICIAL;
    if (TBC.DIASMENOS > 0) f_sal_r_ -= TBC.DIASMENOS;
  }
  // 5. The end rule.
  const std::string rule = TBC.ULTPERCER.trim();
  const auto noClosedPeriod = [this](const std::string& line) {
    debug([&] { return " LQ034" + line; });
  };
  if (rule == "S") {
    f_sal_r_ = lastClosedPeriodEnd(f_sal_r_ - 1, noClosedPeriod);
  } else if (rule == "P") {
    f_sal_r_ = lastClosedPeriodEnd(QVAC.F_SAL_P, noClosedPeriod);
  } else if (rule == "MA") {
    if (f_sal_r_ < LOC.FSALR) LOC.FSALR = f_sal_r_;
    f_sal_r_ = endOfMonthBefore(LOC.FSALR, commercialCalendar());
    FchFnl_d = LOC.FSALR;
  } else if (rule == "MAP") {
    f_sal_r_ = endOfMonthBefore(GLO.F_INICIAL, commercialCalendar());
    FchFnl_d = f_sal_r_;
  } else if (rule == "PA") {
    f_sal_r_ = GLO.F_FINAL;
  }
  // No end rule moved it: the window ends at a leave (averageWindowEnd).
  windowEndsAtLeave_ = pagvac_n != 2 && rule != "S" && rule != "P" && rule != "MA" &&
                       rule != "MAP" && rule != "PA";
  // 6. A window no longer than the seniority. Ended one day earlier it ends on the day before
  // the leave already.
  if (rt::rtrimView(TBC.VACANTICIPOS.raw()) == "S" && DiasTrb_d < TBC.VLR_1) {
    if (rule != "S") {
      f_sal_r_ -= 1;
      windowEndsAtLeave_ = false;
    }
    TBC.VLR_1 = DiasTrb_d;
  }
  debug([&] {
    return " LQ034 CALCULAR_FECHA_PARA_PROMEDIO UltPerCer " + rule + " f_sal_r$ antes " +
           rt::dayText(before) + " despues " + rt::dayText(f_sal_r_) + " Vlr_1 " +
           numberText(TBC.VLR_1) + " DiasTrb$ " + numberText(DiasTrb_d);
  });
}

void Lq034Module::CALCULE_FECHA_INICIAL() {
  // 1. The records of the spell's payment period.
  std::int32_t count = 0;
  const std::string period = " AND  VAC.ANOP   = " + veks::FNSQLFMT(QVAC.ANOP) +
                             " AND  VAC.MESP   = " + veks::FNSQLFMT(QVAC.MESP) +
                             " AND  VAC.PRDP   = " + veks::FNSQLFMT(QVAC.PRDP);
  LOC.FILTRADO = "SELECT COUNT(*) FROM VAC  WHERE  VAC.EMPLEADO  = " +
                 veks::FNSQLFMT(EMP.EMPLEADO) + period;
  static thread_local WDUM_Table wdum;
  int rc = wdum.sql(LOC.FILTRADO);
  if (rc == data::kNoError) rc = wdum.next();
  if (!ERROR_SQL(rc)) return;
  count = rt::toInt(wdum.C1.raw());
  debug([&] { return " LQ034 CALCULE_FECHA_INICIAL registros " + std::to_string(count); });
  // 2.
  if (count <= 1 || unified_n != 0) return;
  // 3. The leave date of another record of the period (the last one read).
  double found = 0;
  LOC.FILTRADO = "SELECT * FROM VAC  WHERE  VAC.EMPLEADO  = " + veks::FNSQLFMT(EMP.EMPLEADO) +
                 period + " AND  VAC.ESTADO <> " + veks::FNSQLFMT(QVAC.ESTADO) +
                 " AND  VAC.ANO    <> " + veks::FNSQLFMT(QVAC.ANO) +
                 " AND  VAC.CNS    <> " + veks::FNSQLFMT(QVAC.CNS) +
                 " ORDER BY VAC.EMPLEADO,VAC.ANO,VAC.CNS,VAC.F_SAL_R";
  static thread_local VAC_Table vac;
  rc = vac.sql(LOC.FILTRADO);
  while (rc == data::kNoError && (rc = vac.next()) == data::kNoError) found = vac.F_SAL_R;
  if (!ERROR_SQL(rc)) return;
  debug([&] { return " LQ034 CALCULE_FECHA_INICIAL FechaSalario$ " + numberText(found); });
  // 4.
  if (found <= 0) {
    data::trace(" No se pudo calcular la fecha de vacaciones condicion " +
                rt::trim(LOC.FILTRADO));
    return;
  }
  f_sal_r_ = whole(found);
  LOC.FECHASALARIO = whole(found);
}

bool Lq034Module::ERROR_SQL(int rc) {
  if (rc == data::kNoError || rc == data::kNoCurrentRecord) return true;
  // Which records the period holds is not known: the spell is not valued on a guess, and the
  // concept posts nothing for the employee.
  guard_.readFailed();
  reportStatementFailure(" error " + data::errorText() + " " + data::fileError() + " " +
                             rt::trim(LOC.FILTRADO),
                         data::errorText() + " " + data::fileError() + " " +
                             rt::trim(LOC.FILTRADO));
  return false;
}

// The last day of the average's window. A window that ends at a leave ends on the day before
// it: the average is of what was earned before the vacation, and the leave day is none of it.
// Counted in, that day would do no harm on most days of the month, the month's pay being dated on
// its last day; but on the commercial calendar a leave on the 30th of a 31-day month is the
// month's last day: the window would reach the day the run pays the month on and average the
// run's days before the leave as a month, while its 360 days would start after the same month of
// the year before was paid (a salary of 3,000,000 averaged 2,991,667). Ended on the 29th it holds
// the twelve months paid before. A leave on the 31st ends it on the 30th, the month's last
// commercial day, all of it worked: the run paying that month counts, as at any month end. The
// row's window end itself (f_sal_r$) stays at the leave for the rules that read it after this
// (the previous month's base of "Promedio" "A").
Day Lq034Module::averageWindowEnd() const {
  return windowEndsAtLeave_ && f_sal_r_ > 0 ? f_sal_r_ - 1 : f_sal_r_;
}

void Lq034Module::AUSENCIAS() {
  // 1.
  absenceDaysAvg_d = 0;
  const std::string type = vars.trimmed("TipAu");
  if (type.empty() || rt::eqCode(type, "N")) return;
  // 2.
  Day from = vars.whole("Fi_Au");
  Day to = vars.whole("Ff_Au");
  const std::string grouping = vars.trimmed("Agrup_Cpt_AU", VariableKind::Grouping);
  // 3. The average's own window (averageWindowEnd).
  const Day end = averageWindowEnd();
  if (from <= 0) {
    from = commercialCalendar()
               ? veks::O_FCHCOMERCIAL(end, static_cast<std::int32_t>(TBC.VLR_1), "-") + 1
               : end - static_cast<Day>(TBC.VLR_1) + 1;
    if (from < EMP.F_ANTIGUEDAD) from = EMP.F_ANTIGUEDAD;
  }
  // 4.
  if (to <= 0) to = end;
  // 5.
  absenceDaysAvg_d = veks::O_REVAPE(type, from, to, grouping, TBC.DEBUG);
}

void Lq034Module::OPROMSAL() {
  // 1.
  const std::string revExtPrd = vars.code("RevExtPrd");
  // 2. - 4. The corrections, kept for the rows after this one.
  if (!TBC.AGRUP_CPT_BSV.blank() && TBC.DIASBSV <= 0) TBC.DIASBSV = static_cast<std::int32_t>(TBC.VLR_1);
  if (TBC.EXT_DIV > 0 && TBC.EXT_DIV > TBC.VLR_1) TBC.EXT_DIV = TBC.VLR_1;
  if (TBC.EXTF_FIN <= 0) TBC.EXTF_FIN = averageWindowEnd();
  // 5. Extras of a window that closed before the period are not paid again.
  if (revExtPrd == "S" && GLO.F_INICIAL > FchFnl_d) {
    TBC.EXT_AGRUP = "";
    TBC.EXT_APLIC = "";
    TBC.EXT_FTE = "";
    TBC.EXTF_FIN = 0;
    TBC.EXT_DIAS = 0;
    TBC.EXT_DIV = 0;
  }
  // 6.
  AUSENCIAS();
  // 7. The parameter block.
  PRS_Block& b = LOCGRPPRS;
  fillAveragingBlock(b, TBC);
  setPrsText(b.CPTPAG, 4, vars.conceptCode());
  setPrsText(b.AGRUP_CPT_BA, 4, TBC.AGRUP_CPT_AC.raw());
  // The planned leave ends the window on the day before it, as the leave does (averageWindowEnd).
  b.F_FIN = TBC.TIPO_SAL == "H" ? (QVAC.F_SAL_P > 0 ? QVAC.F_SAL_P - 1 : 0) : averageWindowEnd();
  b.DIASLRPRM = static_cast<std::int32_t>(TBC.VLR_1);
  setPrsText(b.AGRUP_CPT_BH, 4, TBC.AGRUP_CPT_AH.raw());
  setPrsText(b.TIPCLD, 1, TBC.CALENDARIO.raw());
  b.DIASCHGSAL = 0;
  // The window end handed over already carries the days less where they apply (a row paid in
  // money, CALCULAR_FECHA_PARA_PROMEDIO): the block says so with "I" instead of the concept's
  // "TipDMenos", or the average would take them off a second time, and off the rows of time too.
  setPrsText(b.TIPDMENOS, 1, "I");
  setPrsText(b.CLASESAL, 1, TBC.CLASESAL.raw().substr(0, 1));
  b.DIASAUSE = absenceDaysAvg_d;
  b.DEBUG = TBC.DEBUG;
  b.FECHASALARIO = LOC.FECHASALARIO;
  // 8.
  LOC.PROMMES = veks::O_PROMSAL(b);
  // 9.
  if (TBC.APLICFACTJOR == "S")
    LOC.PROMMES = divided(LOC.PROMMES, Fact_d * GLO.HSLFCT, "Fact$ x GLO:HSLFCT");
  debug([&] {
    return " LQ034 OPROMSAL F_FIN " + rt::dayText(b.F_FIN) + " DIASLRPRM " +
           std::to_string(b.DIASLRPRM) + " DIASAUSE " + numberText(b.DIASAUSE) +
           " LOC:PROMMES " + numberText(LOC.PROMMES);
  });
}

}  // namespace tobra::concepts::lq034_detail
