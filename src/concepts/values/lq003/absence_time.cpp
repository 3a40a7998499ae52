// LQ003, the absence time of a novelty ("Pm1Ps1" "R"): the first valued entry of the call that
// meets the employee's absence time (hours of absence, days of incapacity and of vacation in
// hours) on its own date or over the period is reduced by it; over the period with Sundays, the
// Sundays lost through a week's absences and the surcharges of the Sundays kept are posted
// beside it.
#include <string>

#include "concepts/common/absence_time.h"
#include "concepts/values/lq003/lq003_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals_employee.h"
#include "platform/data/module_queues.h"
#include "platform/data/paid_sundays.h"
#include "platform/data/tables/concepts.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/absences.h"
#include "platform/veks/days.h"
#include "platform/veks/read_failures.h"

namespace tobra::concepts::lq003_detail {

using rt::numberText;

void Lq003Module::BUSCARAUSPRD(double& hours, double& value) {
  // 1-2.
  TBC.VERAUSPRD = var("VerAusPrd");
  TBC.TIPAUS = var("TipAus");
  const TBN_Entry& n = GLO.TAB_N.buffer();
  FNOVEDAD_n = rt::trim(TBC.REVF_NOVEDAD.raw()) == "S" ? n.F_NOVEDAD : n.F_P_LIQ;
  dayType_ = veks::O_TOMTIP(FNOVEDAD_n);
  wHrsAusT_d = 0;
  wDiaIng_d = 0;
  // 3.
  const std::string mode = rt::code(TBC.VERAUSPRD.raw());
  if (mode == "S") {
    if (rt::code(GLO.HSLTPSALARIO.raw()) == "M") RESTARTIEMPO();
  } else if (mode == "C") {
    RESTARTIEMPO();
    // The Sundays are posted once in a call of the procedure, whatever the entries measured.
    if (!sundaysPosted_) {
      PIERDEDIAS();
      wHrsAusT_d += lostSundayHours_d;
      PAGARECARGOSDOM();
      sundaysPosted_ = true;
    }
  } else {
    REV_NOV();
  }
  // 4. The reduction, from the entry as reported; a division by no hours leaves it unreduced.
  const bool negatives = rt::code(TBC.MNJNEG.raw()) == "S";
  if (wHrsAusT_d > 0) {
    const double perHour = n.HORAS > 0 ? n.HORAS : (negatives ? 0.0 : TNM.HRS_DIA);
    if (!rt::isFiniteNumber(perHour) || perHour <= 0) {
      data::trace(" LQ003 BUSCARAUSPRD sin horas para repartir el valor: valor sin reducir " +
                  conceptCode() + " EMPLEADO " + employee());
    } else {
      if (n.HORAS > 0) hours = n.HORAS - wHrsAusT_d;
      value = n.VALOR - n.VALOR / perHour * wHrsAusT_d;
    }
  }
  if (!negatives) {
    if (hours < 0) hours = 0;
    if (value < 0) value = 0;
  }
  debug([&] {
    return " Fin BuscarAusPrd Concepto " + conceptCode() + " wHrsAusT$ " +
           numberText(wHrsAusT_d) + " Horas " + numberText(hours) + " Valor " + numberText(value);
  });
}

void Lq003Module::REV_NOV() {
  debug([&] { return " INICIO REV_NOV REVISAR EL DIA " + rt::dayText(FNOVEDAD_n); });
  TBC.VER31VAC = var("Ver31Vac");
  dayTime_ = absenceTimeOfDay(FNOVEDAD_n, dayType_, TBC.TIPAUS.raw(), TBC.VER31VAC.raw(),
                              TNM.HRS_DIA);
  wHrsAusT_d += dayTime_.hours;
  debug([&] { return " FIN REV_NOV AUSENCIA TOTALES " + numberText(wHrsAusT_d); });
}

void Lq003Module::RESTARTIEMPO() {
  // 1. The days before a hiring inside the period, for an employee not liquidated before.
  TBC.MNJDIASING = var("MnjDiasIng");
  const std::string firstLiquidation = rt::trim(EMP.IND_P_LIQ.raw());
  if ((firstLiquidation.empty() || rt::toNumber(firstLiquidation) == 0) &&
      GLO.F_INICIAL < EMP.F_ANTIGUEDAD)
    wDiaIng_d = EMP.F_ANTIGUEDAD - GLO.F_INICIAL;
  // 2. Every day of the period; a Sunday with absence time of its own is marked.
  for (Day d = GLO.F_INICIAL; d <= GLO.F_FINAL; ++d) {
    dayType_ = veks::O_TOMTIP(d);
    FNOVEDAD_n = d;
    REV_NOV();
    if (dayTime_.absenceHours + dayTime_.incapacityDays + dayTime_.vacationDays > 0) {
      QDOMINGO.FDOMINGO = d;
      if (QDOMINGO.getKey(&QDOMINGO_Entry::FDOMINGO) == 0) {
        QDOMINGO.DOMPERDIDO = 2;
        QDOMINGO.put();
      }
    }
  }
  // 3.
  const std::string kinds = rt::code(TBC.TIPAUS.raw());
  if (kinds == "G" || kinds == "T" || rt::code(TBC.MNJDIASING.raw()) == "S")
    wHrsAusT_d += wDiaIng_d * TNM.HRS_DIA;
}

void Lq003Module::PIERDEDIAS() {
  // 1. Nothing is lost by an employee absent the whole period, nor where a day has no hours.
  lostSundayHours_d = 0;
  if (!(TNM.HRS_DIA > 0) || !(wHrsAusT_d / TNM.HRS_DIA < TNM.DIAS_P)) return;
  // 2-3.
  TBC.CPTDIARESTAR = var("CptDiaRestar");
  if (TBC.CPTDIARESTAR.blank() || QDOMINGO.records() == 0) return;
  LOC.CONCEPTO = GLO.TAB_C.Concepto.raw();
  DiasPerdidos_d = 0;
  // 4. The weeks of the period's month with absence days lose their Sunday (the run's Sundays
  // reach back before the month: those weeks were the earlier periods' to settle).
  for (std::size_t i = 1; i <= QDOMINGO.records(); ++i) {
    QDOMINGO.get(i);
    if (QDOMINGO.FI < GLO.F_I || QDOMINGO.DOMPERDIDO == 2) continue;
    const double days = veks::O_AUSEBAS("", QDOMINGO.FI, QDOMINGO.FF);
    if (!(days > 0)) continue;
    // The week loses its one Sunday, whatever the number of its absence days: those days
    // themselves come off as absence time; taking a day of hours for each of them again would
    // make three days of absence cost six.
    const double sundays = days < 1 ? days : 1.0;
    const double lost = sundays * TNM.HRS_DIA;
    lostSundayHours_d += lost;
    DiasPerdidos_d += sundays;
    QDOMINGO.CPT = rt::left(rt::trim(TBC.CPTDIARESTAR.raw()), 4);
    QDOMINGO.HORAS = lost;
    QDOMINGO.put();
  }
  // 5. Each lost Sunday not posted yet: its hours without value, in the group's context.
  for (std::size_t i = 1; i <= QDOMINGO.records(); ++i) {
    QDOMINGO.get(i);
    if (QDOMINGO.FI < GLO.F_I || QDOMINGO.DOMPERDIDO == 1 || QDOMINGO.CPT.blank()) continue;
    GLO.TAB_C.Concepto = QDOMINGO.CPT.raw();
    GLO.W_VLR_LIQ = 0;
    if (QDOMINGO.HORAS > 0) {
      GLO.W_HRS_LIQ = QDOMINGO.HORAS;
      debug([&] { return " Domingo Perdido FchIni$ " + rt::dayText(QDOMINGO.FI); });
      writeMovement();
      QDOMINGO.DOMPERDIDO = 1;
      QDOMINGO.put();
    }
  }
  // 6.
  GLO.TAB_C.Concepto = LOC.CONCEPTO.raw();
}

void Lq003Module::PAGARECARGOSDOM() {
  // 1.
  lostSundayHours_d = 0;
  TBC.CPTDIARDOM = var("CptDiaRdom");
  if (TBC.CPTDIARDOM.blank() || QDOMINGO.records() == 0) return;
  const std::string surcharge = rt::left(rt::trim(TBC.CPTDIARDOM.raw()), 4);
  CPT.clear();
  CPT.CONCEPTO = surcharge;
  const int rc = CPT.get(CPT.CPTLLAVE);
  if (rc != data::kNoError) {
    if (rc != data::kRecordNotFound) {
      veks::traceReadError("LQ003 PAGARECARGOSDOM", "CPT", rc);
      guard_.readFailed();
    }
    return;  // no concept master: no surcharge
  }
  // 2.
  LOC.CONCEPTO = GLO.TAB_C.Concepto.raw();
  // 3. The Sundays of the period without lost hours; each week's surcharge once for the
  // employee, whatever concept or call pays it first (the record of Sunday surcharges paid).
  for (std::size_t i = 1; i <= QDOMINGO.records(); ++i) {
    QDOMINGO.get(i);
    if (QDOMINGO.HORAS > 0) continue;
    if (QDOMINGO.FF < GLO.F_INICIAL || QDOMINGO.FF > GLO.F_FINAL) continue;
    QDOMRECARGO.clearBuffer();
    QDOMRECARGO.FDOMINGO = QDOMINGO.FDOMINGO;
    QDOMRECARGO.CPT = surcharge;
    if (QDOMRECARGO.getKey(&QDOMRECARGO_Entry::FDOMINGO, &QDOMRECARGO_Entry::CPT) == 0) continue;
    GLO.TAB_C.Concepto = surcharge;
    GLO.W_HRS_LIQ = TNM.HRS_DIA;
    GLO.W_VLR_LIQ = rt::finiteOrZero(TNM.HRS_DIA * GLO.W_SALH_ACT * CPT.FACTOR);
    if (writeMovement()) {
      QDOMRECARGO.clearBuffer();
      QDOMRECARGO.FDOMINGO = QDOMINGO.FDOMINGO;
      QDOMRECARGO.CPT = surcharge;
      QDOMRECARGO.add();
    }
  }
  // 4.
  GLO.TAB_C.Concepto = LOC.CONCEPTO.raw();
}

}  // namespace tobra::concepts::lq003_detail
