// LQ011, the methods that value days: net working days of a stretch of the period at a value per
// day (narrowed by the vacation dates, on the commercial or the Julian calendar), the days of
// chosen day types valued on what a grouping reached on the other days, and the working days at
// a rate-table value per day for the employee's monthly salary.
#include <string>

#include "concepts/common/switches.h"
#include "concepts/values/lq011/lq011_module.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/days.h"
#include "platform/veks/rates.h"
#include "platform/veks/vacation.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts::lq011_detail {

using rt::numberText;

namespace {

// The `day`th of the month of `d`.
Day sameMonthDay(Day d, int day) { return rt::date(rt::monthOf(d), day, rt::yearOf(d)); }

}  // namespace

void Lq011Module::BUSCA_DIASNETOS() {
  // 1-2. The run period, or the calendar month with "BuscaMes" "S".
  TBC.BUSCAMES = switchCode(rt::trim(vars.asRead("BuscaMes")));
  const std::string month = switchCode(TBC.BUSCAMES.raw());
  LOC.F_INI = GLO.F_INICIAL;
  LOC.F_FIN = GLO.F_FINAL;
  if (month == "S") {
    LOC.F_INI = GLO.F_I;
    LOC.F_FIN = GLO.F_F;
  }
  // 3. The commercial calendar counts the 31st as the 30th (not with "BuscaMes" "P").
  if (month != "P" && commercial()) {
    DIA_n = veks::O_LASTDAY(LOC.F_FIN);
    if (DIA_n > 30 && rt::dayOf(LOC.F_FIN) > 30) LOC.F_FIN = sameMonthDay(LOC.F_FIN, 30);
    MANEJOFEBRERO();
  }
  // 4. The February extra days are not added here.
  dayCount_d = veks::O_DIASLBNET(LOC.F_INI, LOC.F_FIN, TBC.DIASLAB.raw(), TBC.DEBUG);
  debug([&] {
    return " LQ011 BUSCA_DIASNETOS " + rt::dayText(LOC.F_INI) + " - " + rt::dayText(LOC.F_FIN) +
           " DIAS " + numberText(dayCount_d) + " sumdia# " + std::to_string(sumdia_n);
  });
}

void Lq011Module::MANEJOFEBRERO() {
  sumdia_n = 0;
  if (rt::monthOf(LOC.F_FIN) != 2 || !commercial()) return;
  FFEB = sameMonthDay(LOC.F_FIN, veks::O_LASTDAY(LOC.F_FIN));
  if (LOC.F_INI <= FFEB && FFEB <= LOC.F_FIN) sumdia_n = 30 - rt::dayOf(FFEB);
}

void Lq011Module::DIAS_NETOS() {
  // 1-2.
  if (TBC.DIASLAB.blank()) return;
  TBC.VLRDIA = vars.hundredths("Vlrdia");
  TBC.BUSCAMES = switchCode(rt::trim(vars.asRead("BuscaMes")));
  TBC.DIASVAC = switchCode(rt::trim(vars.asRead("DiasVac")));
  TBC.SUMA31 = rt::trim(vars.asRead("Suma31"));
  if (!(TBC.VLRDIA > 0)) return;
  // 3. The first count.
  BUSCA_DIASNETOS();
  // 4. The stretch again, without the calendar correction.
  LOC.F_INI = GLO.F_INICIAL;
  LOC.F_FIN = GLO.F_FINAL;
  if (switchCode(TBC.BUSCAMES.raw()) == "S") {
    LOC.F_INI = GLO.F_I;
    LOC.F_FIN = GLO.F_F;
  }
  // 5. Narrowed by the vacation dates; an employee away the whole period gets nothing.
  const Day startBefore = LOC.F_INI;
  const Day endBefore = LOC.F_FIN;
  VER_VAC();
  if (ended_) return;
  stretchNarrowed = LOC.F_INI > startBefore || LOC.F_FIN < endBefore;
  // 6. Up to the 31st when the period ends with the month.
  if (TBC.SUMA31 == "S" && GLO.F_FINAL == GLO.F_F) {
    DIA_n = veks::O_LASTDAY(LOC.F_FIN);
    if (DIA_n > 30) LOC.F_FIN = sameMonthDay(LOC.F_FIN, DIA_n);
  }
  // 7. The recount. Besides the period's end on the 30th or 31st, it also runs when the vacation
  // narrowing shortened the stretch: otherwise a period ending before the 30th would pay the days
  // of the whole period to an employee who leaves or returns inside it. A stretch the leave rule
  // extends past the period's end is recounted only as before (on the 30th or 31st), so a first
  // half-month never pays the days of the second.
  const int finalDay = rt::dayOf(GLO.F_FINAL);
  if ((LOC.F_FIN != GLO.F_FINAL && finalDay >= 30) || finalDay > 30 || stretchNarrowed) {
    sumdia_n = 0;
    if (commercial()) {
      DIA_n = veks::O_LASTDAY(LOC.F_FIN);
      if (rt::dayOf(LOC.F_FIN) == DIA_n && DIA_n > 30) LOC.F_FIN = sameMonthDay(LOC.F_FIN, 30);
      MANEJOFEBRERO();
    }
    dayCount_d = veks::O_DIASLBNET(LOC.F_INI, LOC.F_FIN, TBC.DIASLAB.raw(), TBC.DEBUG) + sumdia_n;
  }
  // 8.
  GLO.W_VLR_LIQ += dayCount_d * TBC.VLRDIA;
  debug([&] {
    return " LQ011 DIAS_NETOS " + rt::dayText(LOC.F_INI) + " - " + rt::dayText(LOC.F_FIN) +
           " DIAS " + numberText(dayCount_d) + " Vlrdia " + numberText(TBC.VLRDIA) +
           " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ);
  });
}

void Lq011Module::VER_VAC() {
  if (switchCode(TBC.DIASVAC.raw()) != "S") return;
  if (GLO.W_VAC == 9) {
    // Spell by spell; an employee away the whole period in one of them ends the procedure.
    veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
      if (!ended_) GLOVER_VAC();
    });
    return;
  }
  GLOVER_VAC();
}

void Lq011Module::GLOVER_VAC() {
  switch (GLO.W_VAC) {
    case 2:  // leaves in the period
      if (rt::trim(MOD.TIPOPERIODO.raw()) == "V") {
        if (GLO.F_SAL_R < GLO.F_FINAL) LOC.F_FIN = GLO.F_SAL_R - 1;
      } else if (GLO.F_SAL_R > GLO.F_FINAL && GLO.BAS_PEN_V != "S") {
        LOC.F_FIN = GLO.F_SAL_R - 1;
      }
      break;
    case 1:  // on vacation the whole period
      ended_ = true;
      debug([&] { return " LQ011 GLOVER_VAC Empleado en vacaciones todo el periodo"; });
      break;
    case 3:  // returns in the period
      if (GLO.BAS_PEN_V != "S") LOC.F_INI = GLO.F_REG_R;
      break;
    case 5:
      LOC.F_INI = GLO.F_REG_R;
      break;
    default:
      break;
  }
}

void Lq011Module::DIAS() {
  // 1.
  if (TBC.TPDIA.blank()) return;
  TBC.AGRUPDIA = vars.asRead("AgrupDia");
  // 2. What the grouping reached in this run.
  const double base = veks::O_BASELQ(TBC.AGRUPDIA.raw(), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (!(base > 0)) return;
  // 3-5. In proportion of the days of the types to the other days of the period.
  const double typeDays = veks::O_DIA_FD(rt::trim(TBC.TPDIA.raw()));
  const double periodDays = static_cast<double>(GLO.F_FINAL) - GLO.F_INICIAL + 1;
  const double otherDays = periodDays - typeDays;
  if (otherDays > 0) GLO.W_VLR_LIQ += typeDays / otherDays * base;
  debug([&] {
    return " LQ011 DIAS Base " + numberText(base) + " Dias tipo " + numberText(typeDays) +
           " Dias periodo " + numberText(periodDays) + " GLO:W_VLR_LIQ " +
           numberText(GLO.W_VLR_LIQ);
  });
}

void Lq011Module::TABLA() {
  // 1-2.
  if (TBC.DIASLABTAB.blank()) return;
  TBC.DIASLAB = TBC.DIASLABTAB.raw();
  TBC.VLRDIA = 0;
  // 3.
  BUSCA_DIASNETOS();
  // 4.
  BUSCA_VALOR();
  // 5. The February extra days as the February rule last left them in this call.
  dayCount_d += sumdia_n;
  // 6.
  GLO.W_VLR_LIQ += dayCount_d * TBC.VLRDIA;
  debug([&] {
    return " LQ011 TABLA DIAS " + numberText(dayCount_d) + " Vlrdia " + numberText(TBC.VLRDIA) +
           " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ);
  });
}

void Lq011Module::BUSCA_VALOR() {
  TBC.TABLAIMP = vars.asRead("TABLAIMP");
  if (TBC.TABLAIMP.blank()) return;
  LOC.SALARIOMES = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
  if (veks::O_TABIMP(TBC.TABLAIMP.raw(), LOC.SALARIOMES) > 0) {
    TBC.VLRDIA = TIM.VAR_IMP_01;
    return;
  }
  debug([&] {
    return "No liquidado por Valor de Tabla de Impuestos " + TBC.TABLAIMP.trim() +
           " no encontrado " + "Para salario " + numberText(LOC.SALARIOMES);
  });
}

}  // namespace tobra::concepts::lq011_detail
