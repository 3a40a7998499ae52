// LQ001, the Sunday week control of the reported values. A paid Sunday is lost when the employee
// did not work enough in the week before it: the Sundays of the range (days of a Sunday day type
// that are not holidays and fall on a Sunday) that are working days themselves are listed, and
// for each the net working days of the days before it are counted; when their hours fall short
// of the control hours, the Sunday counts as a Sunday to subtract. The basic salary traces the
// count; the reported hours are not changed by it.
#include <string>

#include "concepts/salary/lq001/lq001_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/days.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/days.h"
#include "platform/veks/factor.h"
#include "platform/veks/workdays.h"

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
  for (std::size_t i = 1; i <= QDOM.records(); ++i) {
    if (QDOM.get(i) != 0) continue;
    if (rt::trim(QDOM.IND_FEST.raw()) == "S") continue;
    LOC.FINI = LOC.FFIN = QDOM.FECHA;
    LOC.DIASLABDOM = TBC.DIASLABDOM.raw();
    RESTARALL();
    QDOM.put();
  }

  // 6.
  CTROLSEMPDS();
  debug([&] { return " DOMINGOS A RESTAR AL FINAL " + std::to_string(DOMREST_n); });
}

void Lq001Module::CARGAR_DOM() {
  QDOM.free();
  FchIni_d = rangeStart_d;
  FchFinRst_d = rangeEnd_d;
  const std::string types = rt::trim(TBC.TIPDIADOM.raw());
  for (Day d = static_cast<Day>(FchIni_d); d > 0 && d <= static_cast<Day>(FchFinRst_d); ++d) {
    for (std::size_t k = 1; k <= rt::length(types); ++k) {
      LOC.PTIPDIA = rt::sub(types, k, 1);
      if (LOC.PTIPDIA.blank()) continue;
      LOC.WTIPDIA = veks::O_TOMTIP(d);
      if (rt::code(LOC.WTIPDIA.raw()) != rt::code(LOC.PTIPDIA.raw()) ||
          rt::trim(DNH.IND_FEST.raw()) == "S")
        continue;
      LOC.DOMINGO = rt::weekday(d);
      if (LOC.DOMINGO != 0) continue;
      QDOM.clearBuffer();
      QDOM.FECHA = d;
      QDOM.WTIPDIA = LOC.WTIPDIA.raw();
      QDOM.HRS = LOC.HRSDIA;
      QDOM.IND_FEST = "N";
      QDOM.add();
      debug([&] { return " VERDOM DOMINGO " + rt::dayText(d); });
    }
  }
}

void Lq001Module::RESTARALL() {
  HrsLab_d = veks::O_DIASLBNET(LOC.FINI, LOC.FFIN, rt::trim(LOC.DIASLABDOM.raw()), TBC.DEBUG);
  if (HrsLab_d <= 0) QDOM.HRS = 0;  // in the entry buffer: the caller decides whether to store it
}

void Lq001Module::CTROLSEMPDS() {
  // 1. The control hours and the week.
  TBC.HORASCTL = static_cast<std::int32_t>(rt::truncWhole(realVar("HorasCtl") * FACT_d));
  if (TBC.HORASCTL <= 0) TBC.HORASCTL = static_cast<std::int32_t>(rt::truncWhole(48 * FACT_d));
  TBC.DIASHABSEM = longVar("DiashabSem");
  if (TBC.DIASHABSEM <= 0) TBC.DIASHABSEM = 6;
  TBC.DIASSEM = longVar("DiasSem");
  if (TBC.DIASSEM <= 0) TBC.DIASSEM = 7;
  if (rt::toNumber(TBC.DIASLABDOM.raw()) <= 0) TBC.DIASLABDOM = "NDA";

  // 2. The days before each Sunday still controlled.
  for (std::size_t i = 1; i <= QDOM.records(); ++i) {
    if (QDOM.get(i) != 0 || !(QDOM.HRS > 0)) continue;
    LOC.DIASING = 0;
    LOC.FINI = QDOM.FECHA - TBC.DIASHABSEM;
    LOC.FFIN = LOC.FINI + TBC.DIASHABSEM - 1;  // the day before the Sunday
    LOC.DIASLABDOM = TBC.DIASLABDOM.raw();
    if (LOC.FINI < EMP.F_ANTIGUEDAD) LOC.DIASING = EMP.F_ANTIGUEDAD - LOC.FINI;
    RESTARALL();
    HrsLab_d = (HrsLab_d + LOC.DIASING) * LOC.HRSDIA;
    if (TBC.HORASCTL > HrsLab_d) ++DOMREST_n;
    debug([&] {
      return " VERDOM SEMANA " + rt::dayText(LOC.FINI) + " " + rt::dayText(LOC.FFIN) +
             " HrsLab$ " + numberText(HrsLab_d) + " TBC:HorasCtl " +
             std::to_string(TBC.HORASCTL) + " DOMREST# " + std::to_string(DOMREST_n);
    });
  }
}

}  // namespace tobra::concepts::lq001_detail
