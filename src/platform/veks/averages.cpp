#include "platform/veks/averages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"

namespace tobra::veks {

namespace {

thread_local bool noDivisor = false;

std::string field(const char* f, std::size_t width) {
  return rt::upper(rt::trim(prsText(f, width)));
}

// A window of the average: its first and last day, and its days.
struct Window {
  rt::Day from = 0;
  rt::Day to = 0;
  double days = 0;
};

// The first day of `days` commercial days ending on `end` (the 31st and a February's last day
// count as the 30th).
rt::Day commercialStart(rt::Day end, std::int32_t days) {
  int d = rt::commercialDay(end);
  if (rt::monthOf(end) == 2 && rt::dayOf(end) == rt::lastDayOfMonth(2, rt::yearOf(end))) d = 30;
  const long long ordinal = static_cast<long long>(rt::yearOf(end)) * 360 +
                            (rt::monthOf(end) - 1) * 30 + d - days + 1;
  if (ordinal < 1) return 0;
  const int year = static_cast<int>((ordinal - 1) / 360);
  const int rest = static_cast<int>((ordinal - 1) % 360);
  const int month = rest / 30 + 1;
  const int day = rest % 30 + 1;  // the 30th of February is its last day
  return rt::date(month, std::min(day, rt::lastDayOfMonth(month, year)), year);
}

// `days` days ending on `end`, cut to the employee's stay.
Window windowOf(rt::Day end, std::int32_t days, bool commercial) {
  Window w;
  if (end <= 0 || days <= 0) return w;
  w.from = commercial ? commercialStart(end, days) : end - days + 1;
  w.to = end;
  if (EMP.F_ANTIGUEDAD > w.from) w.from = EMP.F_ANTIGUEDAD;
  if (EMP.F_RETIRO > 0 && EMP.F_RETIRO < w.to) w.to = EMP.F_RETIRO;
  if (w.to < w.from) return Window{};
  w.days = commercial ? veks::commercialStayDays(w.from, w.to)
                      : static_cast<double>(w.to) - w.from + 1;
  return w;
}

// The day the current run pays on: the period's end, or the employee's retirement inside the
// period (the run pays him up to it, and his window ends there).
rt::Day runPaymentDay() {
  if (EMP.F_RETIRO >= GLO.F_INICIAL && EMP.F_RETIRO > 0 && EMP.F_RETIRO < GLO.F_FINAL)
    return EMP.F_RETIRO;
  return GLO.F_FINAL;
}

// The grouping's value (mode 0) or hours (mode 1) over the window: earlier liquidations paid in
// it, and the current run's movements when the window reaches the day the run pays on. The
// earlier liquidations count by their payment date; the run's movements are paid on the
// period's end, so a window that ends before it (at the period's start, at a leave inside the
// period, at the last closed period) holds none of them: adding the whole run there would
// average a month more than the window's days.
double groupingSum(const std::string& grouping, const Window& w, std::int32_t mode = 0) {
  if (grouping.empty() || w.days <= 0) return 0;
  double sum = O_SALPRO(grouping, EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(), EMP.CLASE_NOM.raw(),
                        w.from, w.to, mode);
  if (w.to >= runPaymentDay() && w.from <= GLO.F_FINAL)
    sum += O_BASELQ(grouping, EMP.EMPLEADO.raw(), mode, GLO.WSUMAJU);
  return rt::finiteOrZero(sum);
}

// Under the commercial calendar the 30th of a 31-day month is the month's last day: a window
// ending on it ends on the 31st, so what was paid on the 31st (a month's pay, dated on its last
// day) is in it. The window's days do not change: the 31st counts as the 30th.
rt::Day commercialMonthEnd(rt::Day end, bool commercial) {
  if (!commercial || end <= 0 || rt::dayOf(end) != 30) return end;
  return rt::lastDayOfMonth(rt::monthOf(end), rt::yearOf(end)) == 31 ? end + 1 : end;
}

// The window end moved back `days` days: commercial days under calendar "C", else real days.
rt::Day endLessDays(rt::Day end, std::int32_t days, bool commercial) {
  if (end <= 0 || days <= 0) return end;
  return commercial ? commercialStart(end, days + 1) : end - days;
}

// A divisor of 0 gives no average: the caller posts nothing on it, and the row says why whatever
// the debug setting (a window that lies outside the employee's stay, or a grouping of no hours,
// is a configuration the clerk has to see).
void traceNoDivisor(const PRS_Block& block, const std::string& what) {
  noDivisor = true;
  data::trace(" O_PROMSAL Concepto " + rt::trim(prsText(block.CPTPAG, 4)) + " Empleado " +
              EMP.EMPLEADO.trim() + " sin promedio: " + what + " en cero");
}

}  // namespace

bool averageHadNoDivisor() { return noDivisor; }

double O_PROMSAL(PRS_Block& block) {
  GLO.QGCIG.VALOR = 0;
  noDivisor = false;
  const bool commercial = field(block.TIPCLD, 1) == "C";
  const rt::Day fin = block.F_FIN;
  const std::int32_t dias = block.DIASLRPRM;
  // The days less move the window's end back, its length kept; "I": the caller's end date already
  // carries them (a vacation paid in money ends its window that many days before the period).
  const std::int32_t menos = field(block.TIPDMENOS, 1) == "I" ? 0 : block.DIASMENOS;
  const rt::Day end =
      commercialMonthEnd(endLessDays(fin > 0 ? fin : GLO.F_FINAL, menos, commercial), commercial);
  const Window w = windowOf(end, dias, commercial);
  const double ausencias = rt::finiteOrZero(block.DIASAUSE);
  const double divisor = std::max(0.0, w.days - std::max(0.0, ausencias));
  const std::string clase = field(block.CLASESAL, 1);
  const std::string hoursGrouping = field(block.AGRUP_CPT_BH, 4);

  double average = 0;
  double base = 0, extras = 0, variable = 0, hours = 0;
  if (divisor > 0) {
    // The base: the grouping's average, or the salary in force for a fixed salary that did not
    // change within the last DIASCHGSAL days of the window.
    base = groupingSum(field(block.AGRUP_CPT_BA, 4), w);
    average = base / divisor * 30;
    const std::int32_t diasCambio = block.DIASCHGSAL;
    if (field(block.TIPO_SAL, 1) == "F" &&
        !(diasCambio > 0 && EMP.F_ULT_SALAR > w.to - diasCambio && EMP.F_ULT_SALAR <= w.to))
      average = rt::finiteOrZero(GLO.W_SALH_ACT * TNM.HORS_POR_MES);
    // The extra pay of its own window.
    if (field(block.EXT_APLIC, 1) == "S" && !field(block.EXT_AGRUP, 4).empty()) {
      const rt::Day extFin = block.EXTF_FIN;
      const std::int32_t extDias = block.EXT_DIAS;
      const Window e = windowOf(commercialMonthEnd(extFin > 0 ? extFin : w.to, commercial),
                                extDias > 0 ? extDias : dias, commercial);
      const double extDiv = block.EXT_DIV > 0 ? block.EXT_DIV : e.days;
      if (extDiv > 0 && std::isfinite(extDiv))
        extras = groupingSum(field(block.EXT_AGRUP, 4), e) / extDiv * 30;
    }
    // The variable salary of the last DIASBSV days.
    if (!field(block.AGRUP_CPT_BSV, 4).empty()) {
      const std::int32_t bsvDias = block.DIASBSV;
      const Window v = windowOf(w.to, bsvDias > 0 ? bsvDias : dias, commercial);
      if (v.days > 0) {
        variable = groupingSum(field(block.AGRUP_CPT_BSV, 4), v) / v.days * 30;
        if (block.FACTOR_BSV > 0) variable *= block.FACTOR_BSV;
      }
    }
    average = rt::finiteOrZero(average + extras + variable);
    // The class: "D" a day (the 30-day month's thirtieth), "H" an hour, any other a month.
    if (clase == "D") {
      average = average / 30;
    } else if (clase == "H" && !hoursGrouping.empty()) {
      // The hours the grouping posted in the window divide what the window paid (the monthly
      // amount over the divisor's days): a part-time or variable-hours worker's own hours.
      hours = groupingSum(hoursGrouping, w, 1);
      if (hours > 0) {
        average = rt::finiteOrZero(average * divisor / 30 / hours);
      } else {
        traceNoDivisor(block, "horas de la agrupacion " + hoursGrouping);
        average = 0;
      }
    } else if (clase == "H") {
      if (TNM.HORS_POR_MES > 0) {
        average = rt::finiteOrZero(average / TNM.HORS_POR_MES);
      } else {
        traceNoDivisor(block, "TNM:HORS_POR_MES");
        average = 0;
      }
    }
    GLO.QGCIG.VALOR = divisor;
  } else {
    traceNoDivisor(block, "dias de la ventana");
  }
  if (block.DEBUG != 0)
    data::trace(" O_PROMSAL Concepto " + rt::trim(prsText(block.CPTPAG, 4)) + " Desde " +
                rt::dayText(w.from) + " Hasta " + rt::dayText(w.to) + " Dias " +
                rt::numberText(w.days) + " Ausencias " + rt::numberText(ausencias) + " Base " +
                rt::numberText(base) + " Extras " + rt::numberText(extras) + " Variable " +
                rt::numberText(variable) + " Horas " + rt::numberText(hours) + " Clase " + clase +
                " Promedio " + rt::numberText(average));
  VEKS_LOG("O_PROMSAL", {rt::trim(prsText(block.CPTPAG, 4))}, logArg(average));
  return average;
}

}  // namespace tobra::veks
