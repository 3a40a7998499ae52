// LQ034: the hours of one spell of the payment loop: its days in money, its recorded days in
// time, its calendar days between leave and return, or its days of chosen day types (six
// counting operations), by the working-day and salary-history factors; the premium and money
// flags it raises; the absences that take the premium away; the day-31 steps.
#include <algorithm>
#include <string>

#include "concepts/common/employee_grouping.h"
#include "concepts/common/integral_salary.h"
#include "concepts/vacations/lq034/lq034_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/days.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/absences.h"
#include "platform/veks/days.h"
#include "platform/veks/factor.h"
#include "platform/veks/read_failures.h"

namespace tobra::concepts::lq034_detail {

namespace {

using rt::numberText;

bool timeMode(std::int32_t mode) { return mode == 1 || mode == 3; }
bool moneyMode(std::int32_t mode) { return mode == 2 || mode == 4; }

}  // namespace

void Lq034Module::LIQUIDAR_() {
  // 1. - 2. A spell valued as another type of employee: not of the entry's employee datum.
  wOtrTip_n = 0;
  const bool integral = earnsIntegralSalary();
  if (!GLO.TAB_C.Agrup_Trab.blank() && !employeeHasConceptDatum("LQ034") && !integral)
    wOtrTip_n = 1;
  // 3. An integral salary only under "PagSalInt".
  if (integral) {
    TBC.PAGSALINT = vars.asRead("PagSalInt");
    if (std::string(rt::rtrimView(TBC.PAGSALINT.raw())) != "S") {  // as stored
      debug([&] { return " LQ034 No Liquidado por Salario Integral EMPLEADO " + employee(); });
      return;
    }
  }
  // 4. - 5. The factors.
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  TBC.APLICJORNADA = vars.code("AplicJornada");
  if (TBC.APLICJORNADA == "N") Fact_d = 1.0;
  LOC.FACTORHSL = 1.0;
  if (TBC.APLIC_FACT == "S") LOC.FACTORHSL = GLO.HSLFCT;
  // 6.
  FEBRERO();
  // 7. The hours by payment mode.
  if (moneyMode(pagvac_n)) {
    GLO.W_HRS_LIQ = QVAC.DIAS_DIN * TNM.HRS_DIA * LOC.FACTORHSL;
    if (TBC.APLICFACTJOR == "S") GLO.W_HRS_LIQ *= Fact_d;
  } else if (timeMode(pagvac_n)) {
    if (TBC.PAGADIAST != "S") {
      const double days = QVAC.F_REG_R - QVAC.F_SAL_R + sumdia_n;
      GLO.W_HRS_LIQ = days * TNM.HRS_DIA * Fact_d * LOC.FACTORHSL;
      spellDays_d = days;
      VERIFICADIA31();
      VERTIPODIA();
    } else {
      GLO.W_HRS_LIQ = QVAC.DIAS_VAC * TNM.HRS_DIA * Fact_d * LOC.FACTORHSL;
      spellDays_d = QVAC.DIAS_VAC;
    }
  }
  debug([&] {
    return " LQ034 LIQUIDAR_ pagvac# " + std::to_string(pagvac_n) + " Fact$ " +
           numberText(Fact_d) + " LOC:FACTORHSL " + numberText(LOC.FACTORHSL) + " sumdia# " +
           std::to_string(sumdia_n) + " GLO:W_HRS_LIQ " + numberText(GLO.W_HRS_LIQ);
  });
  // 8. - 9. The premium and money flags.
  if (WPPRIMAV_n > 0) GLO.W_PRIMA_V = 1;
  if (WPAGDIN_n > 0) {
    MOD.INDDINERO = "1";
    GLO.IND_DINERO = "1";
  }
  // 10. Money hours without a value.
  if (TBC.PAGVADI == "C" && moneyMode(pagvac_n)) return;
  // The days the spell pays, for the employee's vacation days (GLO:DIAS_VR), in the units of the
  // entitlement the premiums divide them by ("Dias_Vac", GLO:DIAS_VAC: working days): its days
  // in money, or the entitlement's days its record stands for (a 15-working-day vacation from
  // 9 March back on the 31st is 15 days, not the 22 calendar days its hours are counted on). A
  // record that gives no days of its own counts the days counted for its hours (kept as days: a
  // count by day type sets the hours without the salary factor). Those days counted for the
  // hours are kept beside them (GLO vacationDaysPaid): the contribution's worker value on
  // vacation days (LQ021) is a day's value times the days the run paid, 22 in that spell.
  if (moneyMode(pagvac_n)) {
    moneyDays_d += QVAC.DIAS_DIN;
  } else if (timeMode(pagvac_n)) {
    const double counted = std::max(0.0, spellDays_d);
    paidDays_d += counted;
    vacationDays_d += QVAC.entitlementDays > 0 ? QVAC.entitlementDays : counted;
  }
  // 11.
  VALAUSPRIMV();
  SALARIO_();
  LIQDIA31();
}

void Lq034Module::VERTIPODIA() {
  // 1.
  DiasSum_d = 0;
  TBC.TIPODIA = vars.asRead("TipoDia");
  const std::string operation = TBC.OPERACIONDIA.trim();
  if (TBC.TIPODIA.blank() || operation.empty()) return;
  // 2. The day class of vacations. The last working day is the spell's own: a walk that finds
  // none never takes an earlier spell's.
  LOC.CLASE_VAC = EMP.CLASE_NOM;
  if (rt::eqCode(VSY.MNJ_VACAC.raw(), "E")) LOC.CLASE_VAC = EMP.CLASE_VAC;
  if (QVAC.ESPECIAL == 1) LOC.CTROLESP = 1;
  lastWorkingDay_d = 0;
  // 3. The walks.
  const Day first = QVAC.F_SAL_R;
  const bool toTheLastDay = operation == "UN" || operation == "SR" || operation == "AM";
  if (operation != "SA") {
    const std::string letters = rt::trim(TBC.TIPODIA.raw());
    for (char letter : letters) {
      if (letter == ' ') continue;
      LOC.TIPDIA = std::string(1, letter);
      const Day last = toTheLastDay ? QVAC.F_REG_R - 1 : QVAC.F_REG_R;
      if (operation == "UN") {
        SUMARDIAS(first, last, [this] { ULTDIAN(); });
      } else if (operation == "AM") {
        SUMARDIAS(first, last, [this] {
          ULTDIAN();
          CUENTADIAS();
        });
      } else {
        SUMARDIAS(first, last, [this] { CUENTADIAS(); });
      }
    }
    DiasSum_d += sumdia_n;
  } else {
    SUMARDIAS(first, QVAC.F_REG_R - 1, [this] { CUENTADIASDNH(); });
  }
  // 4.
  wHrsDia_d = DiasSum_d * TNM.HRS_DIA * Fact_d;
  // 5. The operation.
  if (operation == "R") {
    GLO.W_HRS_LIQ -= wHrsDia_d;
    spellDays_d -= DiasSum_d;
  } else if (operation == "U" || operation == "SR" || operation == "AM" || operation == "SA") {
    GLO.W_HRS_LIQ = wHrsDia_d;
    spellDays_d = DiasSum_d;
  } else if (operation == "UN") {
    CALCULADIASALFINAL();
  }
  debug([&] {
    return " LQ034 VERTIPODIA OperacionDia " + operation + " TipoDia " + TBC.TIPODIA.trim() +
           " DiasSum$ " + numberText(DiasSum_d) + " wHrsDia$ " + numberText(wHrsDia_d) +
           " desde " + rt::dayText(first) + " hasta " + rt::dayText(QVAC.F_REG_R) +
           " GLO:W_HRS_LIQ " + numberText(GLO.W_HRS_LIQ);
  });
}

void Lq034Module::SUMARDIAS(Day from, Day to, const std::function<void()>& step) {
  for (FchInid_d = from; FchInid_d <= to; FchInid_d += 1) step();
}

bool Lq034Module::nonWorkingDay(Day d) {
  DNH.clear();
  DNH.CLASE = LOC.CLASE_VAC;
  DNH.F_NOHABIL = d;
  const int rc = DNH.get(DNH.DNHLLAVE);
  if (rc == data::kNoError) return true;
  if (rc != data::kRecordNotFound) {
    guard_.readFailed();
    veks::traceReadError("LQ034", "DNH", rc);
  }
  return false;
}

void Lq034Module::ULTDIAN() {
  if (!nonWorkingDay(whole(FchInid_d))) lastWorkingDay_d = FchInid_d;
}

void Lq034Module::CUENTADIAS() {
  const std::string type = veks::O_TOMTIP(whole(FchInid_d));
  if (std::string(rt::rtrimView(type)) == LOC.TIPDIA.trim()) {
    VERIFICADIA31PDIA();
    CPTODIA31();
    if (ndias31_d == 0) DiasSum_d += 1;
  }
  ESPECIALDIA();
}

void Lq034Module::CUENTADIASDNH() {
  if (nonWorkingDay(whole(FchInid_d))) return;
  VERIFICADIA31PDIA();
  if (ndias31_d != 1) DiasSum_d += 1;
}

void Lq034Module::ESPECIALDIA() {
  if (QVAC.ESPECIAL != 1 || LOC.CTROLESP != 1) return;
  if (rt::weekday(whole(FchInid_d)) != 6) return;
  // The first Saturday of a special spell.
  if (LOC.TIPDIA.raw() == "N")
    DiasSum_d -= 1;
  else
    DiasSum_d += 1;
  LOC.CTROLESP = 0;
}

void Lq034Module::CALCULADIASALFINAL() {
  wHrsDia_d = 0;
  if (lastWorkingDay_d <= 0) return;
  FregVac_d = QVAC.F_REG_R - 1;
  if (FregVac_d > lastWorkingDay_d) {
    // The non-working days at the end of the spell are taken out of its hours.
    wHrsDia_d = (FregVac_d - lastWorkingDay_d) * TNM.HRS_DIA * Fact_d * LOC.FACTORHSL;
    GLO.W_HRS_LIQ -= wHrsDia_d;
  }
}

void Lq034Module::VALAUSPRIMV() {
  // 1.
  if (GLO.W_PRIMA_V != 1) return;
  TBC.VALAUSPRIMV = vars.code("ValAusPrimV");
  if (TBC.VALAUSPRIMV != "S") return;
  // 2.
  absenceDays_d = 0;
  TBC.TIPAUPRIM = vars.trimmed("TipAuPrim");
  TBC.AGRUP_CPT_AUPRIM = vars.trimmed("Agrup_Cpt_AUPrim", VariableKind::Grouping);
  if (TBC.TIPAUPRIM.blank() || rt::eqCode(TBC.TIPAUPRIM.raw(), "N") ||
      TBC.AGRUP_CPT_AUPRIM.blank())
    return;
  // 3. The year before the planned leave, not before the seniority date. A leave planned on 29
  // February has no same day a year earlier: the date rolls to the day after 28 February,
  // 1 March, and the year before is 1 March - 28 February, its 365 days (28 February of the year
  // before belongs to the year before that).
  const Day planned = QVAC.F_SAL_P;
  TBC.FF_AUPRIM = planned - 1;
  TBC.FI_AUPRIM = rt::date(rt::monthOf(planned), rt::dayOf(planned), rt::yearOf(planned) - 1);
  if (EMP.F_ANTIGUEDAD > TBC.FI_AUPRIM) TBC.FI_AUPRIM = EMP.F_ANTIGUEDAD;
  // 4.
  absenceDays_d = veks::O_REVAPE(TBC.TIPAUPRIM, TBC.FI_AUPRIM, TBC.FF_AUPRIM,
                                 TBC.AGRUP_CPT_AUPRIM, TBC.DEBUG);
  if (absenceDays_d > 0) GLO.W_PRIMA_V = 0;
  debug([&] {
    return " LQ034 VALAUSPRIMV desde " + rt::dayText(TBC.FI_AUPRIM) + " hasta " +
           rt::dayText(TBC.FF_AUPRIM) + " dias " + numberText(absenceDays_d) +
           " GLO:W_PRIMA_V " + std::to_string(GLO.W_PRIMA_V);
  });
}

// The day-31 steps: a day 31 inside a spell taken out of its hours ("VAC:DIA31", or the run's
// GLO:VAC31, "1" or "3"), or taken out of the count by day type and paid as one day under
// "CptDia31".
bool Lq034Module::dayThirtyOneTakenOut() const { return TBC.VAC31 == "1" || TBC.VAC31 == "3"; }

void Lq034Module::VERIFICADIA31() {
  // Each spell counts its own days 31: an earlier spell's count is never taken off again.
  ndias31_d = 0;
  // 1. - 2.
  if (!dayThirtyOneTakenOut()) return;
  if (rt::dayOf(QVAC.F_REG_R) == 31) return;
  // 3. A day 31 already taken out for the concept is not taken out again.
  for (Day d = QVAC.F_SAL_R; d <= QVAC.F_REG_R; ++d) {
    if (d == LOC.FDIA31 || rt::dayOf(d) != 31) continue;
    LOC.FDIA31 = d;
    ndias31_d += 1;
  }
  // 4.
  if (ndias31_d > 0) {
    const double before = GLO.W_HRS_LIQ;
    GLO.W_HRS_LIQ -= ndias31_d * TNM.HRS_DIA * Fact_d * LOC.FACTORHSL;
    spellDays_d -= ndias31_d;
    debug([&] {
      return " LQ034 VERIFICADIA31 VAC:DIA31 " + TBC.VAC31.trim() + " dias 31 " +
             numberText(ndias31_d) + " horas antes " + numberText(before) + " despues " +
             numberText(GLO.W_HRS_LIQ);
    });
  }
}

void Lq034Module::VERIFICADIA31PDIA() {
  // 1.
  ndias31_d = 0;
  if (!dayThirtyOneTakenOut()) return;
  // 2.
  const Day day = whole(FchInid_d);
  if (rt::dayOf(day) != 31) return;
  if (TBC.VER31VAC == "S" && day == GLO.F_SAL_R) return;
  LOC.FDIA31 = day;
  ndias31_d = 1;
}

void Lq034Module::CPTODIA31() {
  // 1. - 2.
  const Day day = whole(FchInid_d);
  if (TBC.CPTDIA31.blank() || rt::dayOf(day) != 31) return;
  if (rt::trim(veks::O_TOMTIP(day)) != TBC.TPDIA31.trim())
    return;
  // 3.
  if (TBC.VAC31 == "2") {
    LOC.PAGDIA31 = 1;
  } else if (TBC.DIA31SOLOHRS == "S") {
    LOC.PAGDIA31 = 2;
  } else {
    return;
  }
  // 4. The day is not counted with the spell.
  ndias31_d = 1;
}

void Lq034Module::LIQDIA31() {
  // 1.
  if (LOC.PAGDIA31 <= 0 || TBC.CPTDIA31.blank()) return;
  const std::int32_t mode = LOC.PAGDIA31;
  // The day belongs to the spell that found it: the next spell of the concept pays its own.
  LOC.PAGDIA31 = 0;
  // 2.
  GloWvlrLiq_d = GLO.W_VLR_LIQ;
  GloWhrsliq_d = GLO.W_HRS_LIQ;
  // 3. One day at the monthly average.
  GLO.W_VLR_LIQ = divided(LOC.PROMMES, TNM.HORS_POR_MES, "TNM:HORS_POR_MES") * TNM.HRS_DIA * Fact_d;
  GLO.W_HRS_LIQ = TNM.HRS_DIA * Fact_d;
  // 4. - 5. Under the day's own concept.
  LOC.CPT = GLO.TAB_C.Concepto.raw();
  LOC.TIPO = GLO.TAB_C.Tipo.raw();
  if (GLO.W_VLR_LIQ > 0) {
    if (mode == 2) {
      W_VLRdIAS31_d = GLO.W_VLR_LIQ;
      GLO.W_VLR_LIQ = 0;
    }
    GLO.TAB_C.Concepto = TBC.CPTDIA31.trim();
    GLO.TAB_C.Tipo = "1";
    GLO.MLQBASE = GLO.MLQSALPRO;
    debug([&] {
      return " LQ034 LIQDIA31 CptDia31 " + TBC.CPTDIA31.trim() + " modo " +
             std::to_string(mode) + " valor " + numberText(GLO.W_VLR_LIQ) + " horas " +
             numberText(GLO.W_HRS_LIQ) + " W_VLRdIAS31$ " + numberText(W_VLRdIAS31_d);
    });
    MVTLIQ();
  }
  // 6.
  GLO.W_VLR_LIQ = GloWvlrLiq_d;
  GLO.W_HRS_LIQ = GloWhrsliq_d;
  GLO.TAB_C.Concepto = LOC.CPT.raw();
  GLO.TAB_C.Tipo = LOC.TIPO.raw();
}

}  // namespace tobra::concepts::lq034_detail
