// LQ001, the Sunday week control of the reported values. A paid Sunday is lost when the employee
// did not work enough in the week before it: the Sundays of the range (days of a Sunday day type
// that are not holidays and fall on a Sunday) that are working days themselves are listed, and
// for each the net working days of the days before it are counted; when their hours fall short
// of the control hours, the Sunday counts as a Sunday to subtract. The basic salary traces the
// count; the reported hours are not changed by it.
#include <string>

#include "concepts/salary/lq001/lq001_module.h"
#include "concepts/common/sunday_control.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/factor.h"

namespace tobra::concepts::lq001_detail {

using rt::numberText;

void Lq001Module::VERDOM() {
  // 1-2. The hours of a day and the variables, with their defaults.
  DOMREST_n = 0;
  FACT_d = veks::O_FACTOR(EMP.JORNADA.raw());
  LOC.HRSDIA = TNM.HRS_DIA * FACT_d;
  TBC.VERDOMINGO = var("VerDomingo");
  TBC.DIASLABDOM = var("diasLabDom");
  TBC.TIPDIADOM = var("TipDiaDom");
  if (rt::code(TBC.TIPDIADOM.raw()).empty()) TBC.TIPDIADOM = "D";
  if (TBC.DIASLABDOM.blank()) TBC.DIASLABDOM = "NDT";

  // 3-4.
  if (rt::code(TBC.VERDOMINGO.raw()) != "S") return;
  CARGAR_DOM();
  if (QDOM.records() == 0) return;

  // 5. A Sunday that is not a working day itself is not controlled.
  dropSundaysNotWorked(QDOM, TBC.DIASLABDOM.raw(), TBC.DEBUG);

  // 6.
  CTROLSEMPDS();
  debug([&] { return " DOMINGOS A RESTAR AL FINAL " + std::to_string(DOMREST_n); });
}

void Lq001Module::CARGAR_DOM() {
  FchIni_d = rangeStart_d;
  FchFinRst_d = rangeEnd_d;
  listSundays(QDOM, static_cast<Day>(FchIni_d), static_cast<Day>(FchFinRst_d), TBC.TIPDIADOM.raw(),
              LOC.HRSDIA,
              [&](Day d) { debug([&] { return " VERDOM DOMINGO " + rt::dayText(d); }); });
}

void Lq001Module::CTROLSEMPDS() {
  // 1. The control hours and the week.
  TBC.HORASCTL = static_cast<std::int32_t>(rt::truncWhole(realVar("HorasCtl") * FACT_d));
  // The default week of 48 hours is taken at the employee's working-day factor too, as a
  // configured value is: a half-time worker's week of 24 hours would otherwise never reach a
  // full-time 48, and every one of his Sundays would be lost.
  if (TBC.HORASCTL <= 0) TBC.HORASCTL = static_cast<std::int32_t>(rt::truncWhole(48 * FACT_d));
  TBC.DIASHABSEM = longVar("DiashabSem");
  if (TBC.DIASHABSEM <= 0) TBC.DIASHABSEM = 6;
  TBC.DIASSEM = longVar("DiasSem");
  if (TBC.DIASSEM <= 0) TBC.DIASSEM = 7;
  if (rt::toNumber(TBC.DIASLABDOM.raw()) <= 0) TBC.DIASLABDOM = "NDA";

  // 2. The days before each Sunday still controlled.
  const WeekControl control{TBC.HORASCTL, TBC.DIASHABSEM, TBC.DIASLABDOM.raw(), LOC.HRSDIA,
                            EMP.F_ANTIGUEDAD, TBC.DEBUG};
  DOMREST_n += sundaysLost(QDOM, control, [&](const SundayWeek& w, std::int32_t lost) {
    debug([&] {
      return " VERDOM SEMANA " + rt::dayText(w.first) + " " + rt::dayText(w.last) + " HrsLab$ " +
             numberText(w.hours) + " TBC:HorasCtl " + std::to_string(TBC.HORASCTL) +
             " DOMREST# " + std::to_string(DOMREST_n + lost);
    });
  });
}

}  // namespace tobra::concepts::lq001_detail
