// LQ29N: the holidays and Sundays of the period, what the employee lost of them, and their value.
//
// Holidays are counted before Sundays, each of its own day type ("Dia_F", "Dia_D"); a blank type
// skips its count. Each count gains the days of its type between the period end and a late
// vacation leave, loses the absence, incapacity and vacation days on its type that "TipRestar"
// names (none under "Rstbas" "S"; the Sundays also one Sunday lost to an unjustified absence),
// and may then be replaced by a count in proportion to the hours worked ("CtlDias" "T"). The
// days of the types after a retirement come off the total, which is paid as days of HRSDIA hours
// at the hourly salary, scaled by the concept's two factors.
#include <string>

#include "concepts/sundays/lq29n/lq29n_module.h"
#include "concepts/sundays/rest_days.h"
#include "platform/data/tables/emp.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/absences.h"
#include "platform/veks/bases.h"
#include "platform/veks/days.h"

namespace tobra::concepts::lq29n_detail {

namespace {

using rt::eqCode;
using rt::numberText;

}  // namespace

void Lq29nModule::DOMIC() {
  // 1. The day settings, the two counts, the retirement rule, then the value of the total.
  total_d = 0;
  Dias_D_d = 0;
  Dias_F_d = 0;
  TBC.DIASVAC = vars.asRead("DiasVac");
  TBC.DIA_F = vars.asRead("Dia_F");
  TBC.DIA_D = vars.asRead("Dia_D");
  TBC.PAGINCAP = vars.asRead("PagIncap");
  TBC.TIPRESTAR = vars.asRead("TipRestar");
  // The additional days before a hire inside the period are a check that changes no count: its
  // variables are read, nothing is built on them.
  TBC.DIASADICCTL = vars.asRead("DiasAdicCtl");
  TBC.TIPDADICCTL = vars.asRead("TipDAdicCtl");
  TBC.NDIASADICCTL = vars.number("NDiasAdicCtl");
  CALCULARFST();
  CALCULARDO();
  REV_RETIRO();
  debug([&] {
    return " LQ29N DOMIC Dias_F$ " + numberText(Dias_F_d) + " Dias_D$ " + numberText(Dias_D_d) +
           " Retiro " + numberText(retirementDays_d) + " Total " + numberText(total_d);
  });
  if (total_d <= 0) return;
  GLO.W_VLR_LIQ += rt::finiteOrZero(total_d * HRSDIA * w_Sal_Hr_d * TBC.FCTCPT);
  GLO.W_HRS_LIQ += rt::finiteOrZero(total_d * HRSDIA / TBC.FCTHORA);
}

void Lq29nModule::CALCULARFST() {
  // 2. The holidays of the type, before any loss kept for the proportion "ON".
  if (TBC.DIA_F.blank()) return;
  LOC.LOCDIA = "F";
  LOC.PTIPDIA = TBC.DIA_F.raw();
  Dias_F_d = veks::O_DIA_FD(TBC.DIA_F);
  LOC.FSTPRD = Dias_F_d;
  VER_VAC();
  if (Dias_F_d <= 0) return;
  RESTARFST();
  debug([&] { return " LQ29N CALCULARFST Dias_F$ " + numberText(Dias_F_d); });
  if (Dias_F_d <= 0) return;
  total_d += Dias_F_d;
}

void Lq29nModule::CALCULARDO() {
  // 3. The Sundays of the type, the same way.
  if (TBC.DIA_D.blank()) return;
  LOC.LOCDIA = "D";
  LOC.PTIPDIA = TBC.DIA_D.raw();
  Dias_D_d = veks::O_DIA_FD(TBC.DIA_D);
  LOC.DOMPRD = Dias_D_d;
  VER_VAC();
  if (Dias_D_d <= 0) return;
  RESTARDOM();
  debug([&] { return " LQ29N CALCULARDO Dias_D$ " + numberText(Dias_D_d); });
  if (Dias_D_d <= 0) return;
  total_d += Dias_D_d;
}

void Lq29nModule::RESTARFST() {
  PORRSTBASFST();
  LOC.DIASTP = Dias_F_d;
  PORDIASTRAB();
}

void Lq29nModule::RESTARDOM() {
  PORRSTBASDOM();
  LOC.DIASTP = Dias_D_d;
  PORDIASTRAB();
}

namespace {

// The losses "TipRestar" names, in the order they are subtracted.
struct Losses {
  bool absence = false;
  bool incapacity = false;
  bool vacation = false;
};

Losses lossesOf(const std::string& tipRestar) {
  if (tipRestar == "V") return {false, false, true};
  if (tipRestar == "T") return {true, true, true};
  if (tipRestar == "A") return {true, false, false};
  if (tipRestar == "I") return {false, true, false};
  return {true, true, false};
}

}  // namespace

void Lq29nModule::PORRSTBASFST() {
  // 4. "Rstbas" "S": the count keeps every day.
  if (eqCode(TBC.RSTBAS.raw(), "S")) return;
  const Losses losses = lossesOf(rt::code(TBC.TIPRESTAR.raw()));
  if (losses.absence) AUS_FST();
  if (losses.incapacity) INC_FST();
  if (losses.vacation) RST_VAC_FST();
}

void Lq29nModule::PORRSTBASDOM() {
  if (eqCode(TBC.RSTBAS.raw(), "S")) return;
  const Losses losses = lossesOf(rt::code(TBC.TIPRESTAR.raw()));
  if (losses.absence) AUS_DOM();
  if (losses.incapacity) INC_DOM();
  if (losses.vacation) RST_VAC_DOM();
}

double Lq29nModule::absenceDays() {
  // 5. The absence hours on days of the type being counted, as days of HRSDIA hours.
  absenceHours_d = veks::O_RSTAUS(EMP.EMPLEADO, GLO.F_INICIAL, LOC.F_FINT, LOC.PTIPDIA, " ", " ");
  return absenceHoursAsDays(absenceHours_d, HRSDIA, "LQ29N", conceptCode());
}

void Lq29nModule::AUS_FST() {
  absenceDays_d = absenceDays();
  Dias_F_d -= absenceDays_d;
  debug([&] { return " LQ29N AUS_FST " + numberText(absenceDays_d) + " Dias_F$ " + numberText(Dias_F_d); });
}

void Lq29nModule::AUS_DOM() {
  absenceDays_d = absenceDays();
  Dias_D_d -= absenceDays_d;
  debug([&] { return " LQ29N AUS_DOM " + numberText(absenceDays_d) + " Dias_D$ " + numberText(Dias_D_d); });
}

void Lq29nModule::INC_FST() {
  // 6. Incapacity days, unless "PagIncap" "S" pays them.
  if (eqCode(TBC.PAGINCAP.raw(), "S")) return;
  incapacityDays_d = veks::O_RSTINC(EMP.EMPLEADO, GLO.F_INICIAL, LOC.F_FINT, LOC.PTIPDIA);
  Dias_F_d -= incapacityDays_d;
  debug([&] { return " LQ29N INC_FST " + numberText(incapacityDays_d) + " Dias_F$ " + numberText(Dias_F_d); });
}

void Lq29nModule::INC_DOM() {
  // The Sundays also lose one Sunday to an unjustified absence in the period (at most one).
  if (eqCode(TBC.PAGINCAP.raw(), "S")) return;
  incapacityDays_d = veks::O_RSTINC(EMP.EMPLEADO, GLO.F_INICIAL, LOC.F_FINT, LOC.PTIPDIA);
  Dias_D_d -= incapacityDays_d;
  const bool lost = sundayLost(GLO.F_INICIAL, LOC.F_FINT);
  if (lost) Dias_D_d -= 1;
  debug([&] {
    return " LQ29N INC_DOM " + numberText(incapacityDays_d) + " Domingo perdido " +
           std::to_string(lost ? 1 : 0) + " Dias_D$ " + numberText(Dias_D_d);
  });
}

double Lq29nModule::vacationDays() {
  // 7. The vacation days on the type being counted, over every spell.
  return vacationDaysOfType(LOC.F_FINT, LOC.PTIPDIA.raw());
}

void Lq29nModule::RST_VAC_FST() {
  vacationDays_d = vacationDays();
  Dias_F_d -= vacationDays_d;
  debug([&] { return " LQ29N RST_VAC_FST " + numberText(vacationDays_d) + " Dias_F$ " + numberText(Dias_F_d); });
}

void Lq29nModule::RST_VAC_DOM() {
  vacationDays_d = vacationDays();
  Dias_D_d -= vacationDays_d;
  debug([&] { return " LQ29N RST_VAC_DOM " + numberText(vacationDays_d) + " Dias_D$ " + numberText(Dias_D_d); });
}

void Lq29nModule::PORDIASTRAB() {
  // 8. "CtlDias" "T": the count in proportion to the hours worked (with the hours of the days of
  // "DiaFesCtl") against the hours that earn the whole count, whole days only.
  if (!eqCode(TBC.CTLDIAS.raw(), "T")) return;
  TBC.AGRUPCTLDIAS = vars.asRead("AgrupCtlDias", VariableKind::Grouping);
  if (TBC.AGRUPCTLDIAS.blank()) return;
  TBC.DIASCTLHRS = vars.number("DiasCtlHrs");
  if (!(TBC.DIASCTLHRS > 0)) return;
  DIASumfest_d = 0;
  WBASECtlDias_d = veks::O_BASELQ(TBC.AGRUPCTLDIAS, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  TBC.DIAFESCTL = vars.asRead("DiaFesCtl");
  if (!TBC.DIAFESCTL.blank()) DIASumfest_d = veks::O_DIA_FD(TBC.DIAFESCTL) * HRSDIA;
  WBASECtlDias_d += DIASumfest_d;
  controlled_d = rt::truncWhole(WBASECtlDias_d * LOC.DIASTP / TBC.DIASCTLHRS);
  if (controlled_d <= 0) controlled_d = 0;
  const std::string kind = rt::code(LOC.LOCDIA.raw());
  if (kind == "F") Dias_F_d = controlled_d;
  if (kind == "D") Dias_D_d = controlled_d;
  debug([&] {
    return " LQ29N PORDIASTRAB WBASECtlDias$ " + numberText(WBASECtlDias_d) + " DIASumfest$ " +
           numberText(DIASumfest_d) + " Dias " + numberText(LOC.DIASTP) + " Controlados " +
           numberText(controlled_d);
  });
}

void Lq29nModule::VER_VAC() {
  // 9. The days of the type between the period end and a vacation leave after it.
  if (!eqCode(TBC.DIASVAC.raw(), "S") || GLO.W_VAC != 2) return;  // its first character
  unpaidFrom = LOC.F_FINT + 1;
  unpaidTo = GLO.F_SAL_R - 1;
  unpaidDays_n = 0;
  SUMARNOPAG();
  if (eqCode(LOC.LOCDIA.raw(), "F")) {
    Dias_F_d += unpaidDays_n;
  } else {
    Dias_D_d += unpaidDays_n;
  }
  debug([&] {
    return " LQ29N VER_VAC " + rt::dayText(unpaidFrom) + " " + rt::dayText(unpaidTo) + " DIAS " +
           std::to_string(unpaidDays_n);
  });
}

void Lq29nModule::SUMARNOPAG() {
  unpaidDays_n = daysOfTypeBetween(unpaidFrom, unpaidTo, LOC.PTIPDIA.raw());
}

void Lq29nModule::REV_RETIRO() {
  // 10. A retired employee loses each day of the two types after the retirement date.
  retirementDays_d = 0;
  TBC.REV_RETIRO = vars.asRead("Rev_Retiro");
  if (!eqCode(TBC.REV_RETIRO.raw(), "S") || !eqCode(EMP.ESTADO.raw(), "R") || EMP.F_RETIRO <= 0)
    return;
  LOC.TIPOSDEDIAS = rt::trim(TBC.DIA_F.raw()) + rt::trim(TBC.DIA_D.raw());
  const std::string types = rt::trim(LOC.TIPOSDEDIAS.raw());
  if (types.empty()) return;
  for (walked = EMP.F_RETIRO + 1; walked <= GLO.F_FINAL; ++walked) {
    for (char c : types) {
      LOC.PTIPDIA = std::string(1, c);
      if (!LOC.PTIPDIA.blank()) POR_TIPODIA();
    }
  }
  total_d -= retirementDays_d;
}

void Lq29nModule::POR_TIPODIA() {
  LOC.WTIPDIA = veks::O_TOMTIP(walked);
  if (eqCode(LOC.WTIPDIA.raw(), LOC.PTIPDIA.raw())) retirementDays_d += 1;
}

}  // namespace tobra::concepts::lq29n_detail
