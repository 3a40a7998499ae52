// LQ002, day rules of the novelties ("Pm1Ps2" "R"): before a novelty is added to its group, the
// absences, incapacities and vacation days of the employee take their hours off the novelty's
// hours and, in proportion, off its value. "VerAusPrd" chooses what is reviewed: the novelty's
// own day, every day of the period (with the days before a hiring inside it), or every day plus
// the Sundays lost through absences (posted under a concept of their own) and the Sunday
// surcharges earned in the weeks without lost hours.
#include <string>

#include "concepts/common/absence_time.h"
#include "concepts/salary/lq002/lq002_module.h"
#include "platform/data/errors.h"
#include "platform/data/module_queues.h"
#include "platform/data/paid_sundays.h"
#include "platform/data/tables/concepts.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/absences.h"
#include "platform/veks/days.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq002_detail {

using rt::eqCode;
using rt::numberText;

void Lq002Module::BUSCARAUSPRD() {
  // 1.
  TBC.VERAUSPRD = var("VerAusPrd");
  TBC.TIPAUS = var("TipAus");
  // "Ver31Vac" is read as the other procedures that carry this review read it: left blank, its
  // step (the 31st of a vacation month is not time worked) could never apply to the hours of
  // this concept, and a payroll that sets the switch means it for every concept it names.
  TBC.VER31VAC = var("Ver31Vac");
  // 2.
  FNOVEDAD_d = noveltyDate(GLO.TAB_N);
  const double hoursOfDay = TNM.HRS_DIA * Fact_d;
  dayType_ = veks::O_TOMTIP(static_cast<Day>(FNOVEDAD_d));
  wHrsAusT_d = 0;
  lostSundayHours_ = 0;
  debug(" --En BuscarausPrd FECHA NOVEDAD " + rt::dayText(static_cast<Day>(FNOVEDAD_d)) +
        " VerAusPrd " + TBC.VERAUSPRD.str() + " TipAus " + TBC.TIPAUS.str() + " Horas Dia " +
        numberText(hoursOfDay) + " Tipo Dia " + dayType_);
  const double reviewed = FNOVEDAD_d;

  // 3.
  const std::string mode = rt::upper(rt::trim(TBC.VERAUSPRD.raw()));
  if (mode == "S") {
    if (eqCode(GLO.HSLTPSALARIO.raw(), "M")) RESTARTIEMPO();
  } else if (mode == "C") {
    RESTARTIEMPO();
    PIERDEDIAS();
    wHrsAusT_d += lostSundayHours_;
    PAGARECARGOSDOM();
  } else {
    REV_NOV();
  }
  debug(" --Para la novedad con Fecha Novedad " + rt::dayText(static_cast<Day>(reviewed)) +
        " Horas de ausencia " + numberText(wHrsAusT_d));

  // 4-5. The hours absent come off the hours, and the value in proportion: per hour of the
  // novelty, or per hour of a day for a novelty reported as a value only.
  if (wHrsAusT_d > 0) {
    double wHrsCpt_d = novHours_;
    double wVlrCpt_d = novValue_;
    if (novHours_ > 0) {
      if (rt::trim(TBC.CTROLHRSBAS.raw()) == "S" && wHrsAusT_d == TNM.HRS_DIA)
        wHrsAusT_d = novHours_;
      wHrsCpt_d = novHours_ - wHrsAusT_d;
      wVlrCpt_d = novValue_ - novValue_ / novHours_ * wHrsAusT_d;
    } else if (TNM.HRS_DIA > 0) {
      wVlrCpt_d = novValue_ - novValue_ / TNM.HRS_DIA * wHrsAusT_d;
    } else {
      // A payroll type without hours a day gives the value no hourly share: it stays whole.
      data::trace(" LQ002 BUSCARAUSPRD SIN TNM:HRS_DIA valor sin reducir concepto " +
                  conceptCode_ + " EMPLEADO " + employee());
    }
    novHours_ = wHrsCpt_d < 0 ? 0.0 : wHrsCpt_d;
    novValue_ = wVlrCpt_d < 0 ? 0.0 : wVlrCpt_d;
  }
  debug("  Fin BuscarausPrd Concepto " + conceptCode_ + " wHrsCpt$ Horas " +
        numberText(novHours_) + " wVlrCpt$ Valor " + numberText(novValue_));
}

void Lq002Module::REV_NOV() {
  const Day day = static_cast<Day>(FNOVEDAD_d);
  debug(" inicia REV_NOV REVISAR EL DIA " + rt::dayText(day) + " Tipo Dia " + dayType_);
  const AbsenceTimeOfDay t =
      absenceTimeOfDay(day, dayType_, TBC.TIPAUS.raw(), TBC.VER31VAC.raw(), TNM.HRS_DIA);
  wHrsAusT_d += t.hours;
  debug(" FIN REV_NOV TipAus " + TBC.TIPAUS.str() + " Ausencia " + numberText(t.absenceHours) +
        " Incapacidad " + numberText(t.incapacityDays) + " Vacaciones " +
        numberText(t.vacationDays) + " AUSENCIA TOTALES " + numberText(wHrsAusT_d));
}

void Lq002Module::RESTARTIEMPO() {
  // 1. The days of the period before a hiring inside it, when this is the first liquidation.
  TBC.MNJDIASING = var("MnjDiasIng");
  double daysBeforeHiring = 0;
  const std::string firstLiquidation = rt::trim(EMP.IND_P_LIQ.raw());
  if ((firstLiquidation.empty() || firstLiquidation == "0") && EMP.F_ANTIGUEDAD > GLO.F_INICIAL)
    daysBeforeHiring = EMP.F_ANTIGUEDAD - GLO.F_INICIAL;
  // 2. Every day of the period.
  for (Day d = GLO.F_INICIAL; d <= GLO.F_FINAL; ++d) {
    dayType_ = veks::O_TOMTIP(d);
    FNOVEDAD_d = d;
    const double before = wHrsAusT_d;
    REV_NOV();
    if (TBC.DEBUG != 0 && wHrsAusT_d > before) {
      QDOMINGO.FDOMINGO = d;
      if (QDOMINGO.getKey(&QDOMINGO_Entry::FDOMINGO) == 0)
        debug(" Domingo Perdido " + rt::dayText(d));
    }
  }
  // 3.
  if (rt::upper(rt::trim(TBC.TIPAUS.raw())) == "G" || eqCode(TBC.MNJDIASING.raw(), "S"))
    wHrsAusT_d += daysBeforeHiring * TNM.HRS_DIA;
}

void Lq002Module::PIERDEDIAS() {
  // 1. Nothing is lost by an employee absent the whole period (or by a payroll type without
  // hours a day, whose lost days have no hours).
  lostSundayHours_ = 0;
  if (TNM.HRS_DIA <= 0 || !(wHrsAusT_d / TNM.HRS_DIA < TNM.DIAS_P)) return;
  // 2.
  TBC.CPTDIARESTAR = var("CptDiaRestar");
  if (TBC.CPTDIARESTAR.blank() || QDOMINGO.records() == 0) return;
  // 3.
  const std::string kept = GLO.TAB_C.Concepto.raw();
  // 4. The weeks of the month with an absence that loses the rest day.
  for (std::size_t i = 1; i <= QDOMINGO.records(); ++i) {
    QDOMINGO.get(i);
    if (QDOMINGO.FI < GLO.F_I || QDOMINGO.DOMPERDIDO == 2) continue;
    for (Day d = QDOMINGO.FI; d <= QDOMINGO.FF; ++d) {
      const double absent = veks::O_AUSEBAS("", d, d);
      if (absent > 0) {
        const double hours = absent * TNM.HRS_DIA;
        lostSundayHours_ += hours;
        QDOMINGO.CPT = rt::left(rt::trim(TBC.CPTDIARESTAR.raw()), 4);
        QDOMINGO.HORAS = hours;
        QDOMINGO.put();
        break;
      }
    }
  }
  // 5. Each lost Sunday not posted yet: a movement of its hours without value.
  for (std::size_t i = 1; i <= QDOMINGO.records(); ++i) {
    QDOMINGO.get(i);
    if (QDOMINGO.FI < GLO.F_I || QDOMINGO.DOMPERDIDO == 1 || QDOMINGO.DOMPERDIDO == 2 ||
        QDOMINGO.CPT.blank())
      continue;
    GLO.TAB_C.Concepto = QDOMINGO.CPT.raw();
    GLO.W_VLR_LIQ = 0;
    if (QDOMINGO.HORAS > 0) {
      GLO.W_HRS_LIQ = QDOMINGO.HORAS;
      GLO.MLQBASE = 0;
      writeMovement();
      QDOMINGO.DOMPERDIDO = 1;
      QDOMINGO.put();
    }
  }
  // 6.
  GLO.TAB_C.Concepto = kept;
}

void Lq002Module::PAGARECARGOSDOM() {
  // 1.
  TBC.CPTDIARDOM = var("CptDiaRdom");
  if (TBC.CPTDIARDOM.blank() || QDOMINGO.records() == 0) return;
  // The surcharge concept, priced with its own factor.
  const std::string surcharge = rt::left(rt::trim(TBC.CPTDIARDOM.raw()), 4);
  CPT.clear();
  CPT.CONCEPTO = surcharge;
  const int rc = CPT.get(CPT.CPTLLAVE);
  if (rc == data::kRecordNotFound) {
    CPT.clear();
  } else if (rc != data::kNoError) {
    veks::traceReadError("LQ002 PAGARECARGOSDOM", "CPT", rc);
    CPT.clear();
    return;
  }
  const bool found = rc == data::kNoError;
  // 2.
  const std::string kept = GLO.TAB_C.Concepto.raw();
  // 3. The weeks of the period without lost hours. Each week's surcharge is paid once for the
  // employee: the record beside the Sundays keeps the weeks already paid under this concept.
  for (std::size_t i = 1; i <= QDOMINGO.records(); ++i) {
    QDOMINGO.get(i);
    if (QDOMINGO.DOMPERDIDO == 1) continue;
    if (QDOMINGO.FF < GLO.F_INICIAL || QDOMINGO.FF > GLO.F_FINAL) continue;
    if (!(QDOMINGO.HORAS <= 0) || !found) {
      debug(" No Paga RecargosDom  Qdomingo:fi " + rt::dayText(QDOMINGO.FI));
      continue;
    }
    QDOMRECARGO.clearBuffer();
    QDOMRECARGO.FDOMINGO = QDOMINGO.FDOMINGO;
    QDOMRECARGO.CPT = surcharge;
    if (QDOMRECARGO.getKey(&QDOMRECARGO_Entry::FDOMINGO, &QDOMRECARGO_Entry::CPT) == 0) {
      debug(" Recargo Dominical ya pagado Qdomingo:fi " + rt::dayText(QDOMINGO.FI));
      continue;
    }
    GLO.TAB_C.Concepto = surcharge;
    GLO.W_HRS_LIQ = TNM.HRS_DIA;
    GLO.W_VLR_LIQ = TNM.HRS_DIA * salHAct() * CPT.FACTOR;
    GLO.MLQBASE = 0;
    if (writeMovement()) {
      QDOMRECARGO.clearBuffer();
      QDOMRECARGO.FDOMINGO = QDOMINGO.FDOMINGO;
      QDOMRECARGO.CPT = surcharge;
      QDOMRECARGO.add();
    }
  }
  // 4.
  GLO.TAB_C.Concepto = kept;
}

}  // namespace tobra::concepts::lq002_detail
