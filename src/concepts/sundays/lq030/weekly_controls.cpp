// LQ030: a Sunday is paid only for a week that was worked. CTROLSEM walks the weeks of the
// payroll period from its first day; CONTROLSEMPDS builds one week ending on each listed Sunday.
// A week whose worked hours fall short of the control hours, or that holds absences of a chosen
// grouping, loses its paid days (BUSCARSD), and the hours lost are kept for the concept of the
// lost Sunday hours; or its paid days are scaled by the hours worked (PROPORSEM).
#include <string>

#include "concepts/sundays/lq030/lq030_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/absences.h"
#include "platform/veks/days.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts::lq030_detail {

namespace {

using rt::numberText;


bool holiday(const QDIAS_Entry& day) { return rt::eqCode(day.IND_FEST.raw(), "S"); }

}  // namespace

void Lq030Module::CTROLSEM() {
  // 1-2.
  TBC.CONTROLSEM = vars.asRead("ControlSem");
  const std::string control = rt::upper(rt::trim(TBC.CONTROLSEM.raw()));
  if (control.empty() || control == "N") return;
  TBC.HORASCTL = static_cast<std::int32_t>(rt::truncWhole(vars.number("HorasCtl") * FACT_d));
  TBC.TUMDOMAPE = vars.asRead("TumDomAPE");
  TBC.PROPORSEM = vars.asRead("ProporSem");
  LOC.NROSEM = rt::decDiv(TNM.DIAS_P, TBC.DIASSEM);
  const auto weeks = static_cast<std::int32_t>(rt::truncWhole(LOC.NROSEM));

  // 3. Each week of the period.
  for (std::int32_t k = 1; k <= weeks; ++k) {
    LOC.FINI = GLO.F_INICIAL + (k - 1) * TBC.DIASSEM;
    LOC.FFIN = LOC.FINI + TBC.DIASHABSEM - 1;
    LOC.FFINS = LOC.FINI + TBC.DIASSEM - 1;
    notOrdinaryStart_n = sameDayType(veks::O_TOMTIP(LOC.FINI), VSY.CLASE_DIA.raw()) ? 0 : 1;
    if (EMP.F_ANTIGUEDAD > LOC.FINI) {
      LOC.FINI = EMP.F_ANTIGUEDAD;
      if (notOrdinaryStart_n == 1 && EMP.F_ANTIGUEDAD < LOC.FFINS) LOC.FINI -= 1;
    }
    SINP_n = 1;
    LOC.DIASLAB = rt::trim(TBC.DIASLABH.raw());
    // No day of a week of the period was hired before it (the week starts at the hiring).
    controlWeek(0);
  }
}

void Lq030Module::controlWeek(double daysBeforeHiring) {
  if (rt::eqCode(TBC.TUMDOMAPE.raw(), "S")) {
    BUSCARAPE();
    if (DiasAPE_d > 0)
      BUSCARSD();
    else
      PROPORSEM();
    return;
  }
  RESTARALL();
  SUSTITUIR();
  HrsLab_d = (HrsLab_d + daysBeforeHiring) * LOC.HRSDIA + WWcadHoras_d;
  HrsLab_r_d = HrsLab_d;
  HrsLab_d = rt::roundTo(HrsLab_d, 0.01);
  debug([&] {
    return " LQ030 SEMANA " + rt::dayText(LOC.FINI) + " " + rt::dayText(LOC.FFIN) + " " + rt::dayText(LOC.FFINS) +
           " LOC:DIASING " + numberText(daysBeforeHiring) + " HrsLab$ " + numberText(HrsLab_d) +
           " TBC:HorasCtl " + std::to_string(TBC.HORASCTL);
  });
  if (HrsLab_d < TBC.HORASCTL) BUSCARSD();
}

void Lq030Module::CONTROLSEMPDS() {
  // 1-2.
  const std::string control = rt::upper(rt::trim(TBC.CONTROLSEMPDS.raw()));
  if (control.empty() || control == "N") return;
  TBC.DIASHABSEMA = vars.whole("DiasHabSemA");
  TBC.HORASCTL = static_cast<std::int32_t>(rt::truncWhole(vars.number("HorasCtl") * FACT_d));
  if (TBC.HORASCTL <= 0) TBC.HORASCTL = static_cast<std::int32_t>(rt::truncWhole(48 * FACT_d));
  TBC.TUMDOMAPE = vars.asRead("TumDomAPE");
  TBC.PROPORSEM = vars.asRead("ProporSem");
  TBC.CTROLING = orWhenBlank(vars.asRead("CtrolIng"), "S");

  // 3. The week before each listed Sunday that still has hours.
  const std::size_t count = QDIAS.records();
  for (std::size_t i = 1; i <= count; ++i) {
    if (QDIAS.get(i) != 0) continue;
    if (QDIAS.HRS <= 0 || !isSunday(QDIAS.FECHA)) continue;
    LOC.DIASING = 0;
    LOC.FINI = QDIAS.FECHA - TBC.DIASHABSEM;
    LOC.FFIN = LOC.FINI + TBC.DIASHABSEM - 1;
    LOC.FFINS = LOC.FINI + TBC.DIASSEM - 1;
    if ((!rt::eqCode(TBC.CTROLING.raw(), "S") || LOC.VERANT == 1) &&
        EMP.F_ANTIGUEDAD > LOC.FINI)
      LOC.DIASING = EMP.F_ANTIGUEDAD - LOC.FINI;
    if (rt::eqCode(TBC.MANEJASEMANT.raw(), "S") && TBC.DIASHABSEMA > 0)
      LOC.FFIN = LOC.FINI + TBC.DIASHABSEMA - 1;
    LOC.DIASLAB = rt::trim(TBC.DIASLABH.raw());
    controlWeek(LOC.DIASING);
  }
}

void Lq030Module::BUSCARSD() {
  TBC.TUMBARSD = vars.asRead("TumbarSD");
  if (rt::eqTrim(TBC.TUMBARSD.raw(), "N")) return;
  for (std::size_t i = 1; i <= QDIAS.records(); ++i) {
    QDIAS.get(i);
    if (holiday(QDIAS) || QDIAS.FECHA < LOC.FINI || QDIAS.FECHA > LOC.FFINS) continue;
    // The lost hours count once: a day that had already lost its hours (to an absence, or to
    // the other weekly control) adds nothing more.
    if (QDIAS.HRS > 0) LOC.HRSNOLIQ += LOC.HRSDIA;
    QDIAS.HRS = 0;
    QDIAS.put();
    debug([&] {
      return " LQ030 BUSCARSD Pierde " + rt::dayText(QDIAS.FECHA) + " LOC:HRSNOLIQ " +
             numberText(LOC.HRSNOLIQ);
    });
  }
}

void Lq030Module::PROPORSEM() {
  // 1-2. The hours worked in the week.
  if (!rt::eqCode(TBC.PROPORSEM.raw(), "S")) return;
  RESTARALL();
  W_BASEH_d = rt::roundTo((HrsLab_d + LOC.DIASING) * LOC.HRSDIA, 0.01);

  // 3. The week's ordinary hours.
  LOC.FI_NOR = LOC.FINI;
  LOC.FF_NOR = LOC.FFINS;
  wTtlDia_d = 0;
  NORMALES();
  LOC.ORDPRD = rt::roundTo(wTtlDia_d * TNM.HRS_DIA, 0.01);

  // 4. The week's paid days in proportion.
  if (LOC.ORDPRD <= 0) {
    data::trace(" LQ030 PROPORSEM SIN HORAS ORDINARIAS EN LA SEMANA " + rt::dayText(LOC.FINI) + " " +
                rt::dayText(LOC.FFINS) + " NO SE PROPORCIONA Concepto " + conceptCode() + " EMPLEADO " +
                employee());
    return;
  }
  const double share = W_BASEH_d / LOC.ORDPRD;
  for (std::size_t i = 1; i <= QDIAS.records(); ++i) {
    QDIAS.get(i);
    if (holiday(QDIAS) || QDIAS.FECHA < LOC.FINI || QDIAS.FECHA > LOC.FFINS) continue;
    QDIAS.HRS = QDIAS.HRS * share;
    QDIAS.put();
  }
}

void Lq030Module::BUSCARAPE() {
  DiasAPE_d = 0;
  TBC.AGRUPAPE = vars.asRead("AgrupAPE");
  if (!TBC.AGRUPAPE.blank()) DiasAPE_d = veks::O_AUSEBAS(TBC.AGRUPAPE, LOC.FINI, LOC.FFINS);
}

void Lq030Module::RESTARALL() {
  if (rt::eqCode(TBC.RESTARALL.raw(), "N")) {
    // Nothing is taken out: the span counts as worked, its days within the employee's stay
    // (the days before hiring only with the day class "P").
    HrsLab_d = veks::O_DIASLBNET(LOC.FINI, LOC.FFIN, SINP_n == 1 ? "P" : "", TBC.DEBUG);
    return;
  }
  HrsLab_d = 0;
  if (SINP_n == 1) LOC.DIASLAB = rt::trim(LOC.DIASLAB.raw()) + "P";
  HrsLab_d = veks::O_DIASLBNET(LOC.FINI, LOC.FFIN, LOC.DIASLAB, TBC.DEBUG);
  if (HrsLab_d <= 0) QDIAS.HRS = 0;
}

}  // namespace tobra::concepts::lq030_detail
