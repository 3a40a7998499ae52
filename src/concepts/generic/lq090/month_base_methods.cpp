// LQ090's month-base, worked-hours minimum and rest-hours methods, on the concept's grouping
// (written AC below) and the payment grouping "CptoPago" (CP):
//   BM   AC's value for the whole month, plus the month's vacation days valued at the average
//        daily variable pay of the payroll period in which the vacation was paid;
//   DB   AC's novelties capped at the reference amount "ValorMin" prorated by the hours worked
//        in the period;
//   AMD  the shortfall of what CP paid in the month to the prorated amount of the month;
//   DBO  AC's novelties spread over the period's shortfall and two more concepts, each part
//        posted under its own concept;
//   COM  rest hours earned by the hours paid, in proportion to the window's rest hours over its
//        working hours (the days of the configured day types).
#include <string>
#include <vector>

#include "concepts/common/month_vacations.h"
#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/days.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts::lq090_detail {

using rt::Decimal;
using rt::numberText;

namespace {

const std::string& AC(const GRPTBC& tbc) { return tbc.text(F::AGRUP_CPT_AC); }

// The reference amount as its text holds it.
double valorMin(const GRPTBC& tbc) { return rt::toNumber(tbc.trimmed(F::VALORMIN)); }

// The reference amount for the hours worked: amount / total hours x worked hours, in decimal.
Decimal prorate(double amount, double totalHours, double workedHours) {
  return Decimal::fromDouble(amount) / Decimal::fromDouble(totalHours) *
         Decimal::fromDouble(workedHours);
}

// The calendar row whose key is set into the CPR buffer; a period not there leaves the buffer
// cleared (its dates 0). A row that cannot be read is traced and counted as a failed read (the
// concept is then not posted) and leaves the buffer cleared too.
void fetchCalendarRow() {
  const int rc = CPR.get(CPR.CPRLLAVE);
  if (rc == data::kNoError) return;
  CPR.clear();
  if (rc != data::kRecordNotFound) veks::traceReadError("LQ090 BASE_VAC", "CPR", rc);
}

}  // namespace

// ---- BM: the month's base with its vacation days ----

Outcome Lq090Module::base_BM() {
  // 1.
  W_VLR_d = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  // 2.
  const double accumulated =
      veks::O_SALPRO(AC(TBC), EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, GLO.F_I, GLO.F_F, 0);
  // 3.
  HRSVAC_d = 0;
  VACACIONES();
  if (guard.blocked()) return Outcome::End;
  // 4.
  W_VLR_d = W_VLR_d + accumulated + VVac_d;
  debug([&] {
    return " LQ090 BM liquidado " + numberText(W_VLR_d - accumulated - VVac_d) + " acumulado " +
           numberText(accumulated) + " VVac$ " + numberText(VVac_d) + " HRSVAC$ " +
           numberText(HRSVAC_d);
  });
  return Outcome::HandOn;
}

void Lq090Module::VACACIONES() {
  // 1.
  VVac_d = 0;
  HRSVAC_d = 0;
  // 2.
  std::vector<MonthVacation> records;
  if (!TOMARVACMESA(records)) return;
  // Each vacation record of the month is valued on its own days at its own payment period: two
  // spells of one month are not one spell from the first leave to the last return (the working
  // days between them are no vacation days).
  for (const MonthVacation& r : records) {
    FchSalVac_d = r.F_SAL_R;
    FchRegVac_d = r.F_REG_R;
    LOC.ANOPRDVAC = rt::cut(r.ANOP, 4);
    LOC.MESPRDVAC = rt::cut(r.MESP, 2);
    LOC.PRDPRDVAC = rt::cut(r.PRDP, 2);
    // 3.
    if ((rt::trim(LOC.ANOPRDVAC) + rt::trim(LOC.MESPRDVAC) + rt::trim(LOC.PRDPRDVAC)).empty())
      continue;
    // 4. The return date becomes the last vacation day, within the month.
    if (GLO.F_F >= FchRegVac_d)
      FchRegVac_d = FchRegVac_d - 1;
    else
      FchRegVac_d = GLO.F_F;
    // 5.
    if (GLO.F_I > FchSalVac_d) FchSalVac_d = GLO.F_I;
    debug([&] {
      return " LQ090 VACACIONES FchSalVac$ " + rt::dayText(static_cast<Day>(FchSalVac_d)) +
             " FchRegVac$ " + rt::dayText(static_cast<Day>(FchRegVac_d)) + " PERIODO " +
             rt::trim(LOC.ANOPRDVAC) + "/" + rt::trim(LOC.MESPRDVAC) + "/" +
             rt::trim(LOC.PRDPRDVAC);
    });
    // 6.
    BASE_VAC();
  }
}

bool Lq090Module::TOMARVACMESA(std::vector<MonthVacation>& records) {
  if (monthVacations(records, LOC.FILTRADO)) return true;
  // What the records would have said is not known: nothing is posted for the concept.
  statementRefused(" LQ090 ERROR EN VAC " + std::to_string(data::errorCode()) + " " +
                       rt::trim(data::fileError()) + " " + LOC.FILTRADO,
                   data::errorText() + " " + data::fileError());
  return false;
}

void Lq090Module::BASE_VAC() {
  // 1.
  LOC.SALVARIABLE = 0;
  LOC.SALHRSVARIA = 0;
  // 2.
  TBC.read(F::AGRUP_CPT_BH);
  if (TBC.blank(F::AGRUP_CPT_BH)) return;
  if ((rt::trim(LOC.ANOPRDVAC) + rt::trim(LOC.MESPRDVAC) + rt::trim(LOC.PRDPRDVAC)).empty())
    return;
  // 3-4. The payment period's dates.
  setPeriodKey(EMP.TIPO_NOM.raw(), EMP.CLASE_NOM.raw(), LOC.ANOPRDVAC, LOC.MESPRDVAC,
               LOC.PRDPRDVAC);
  fetchCalendarRow();
  LOC.FINICPR = CPR.F_INI;
  LOC.FFINCPR = CPR.F_FIN;
  // 5-9. The vacation days at the variable pay per day of that period.
  LOC.SALVARIABLE = veks::O_SALPROLQ(TBC.text(F::AGRUP_CPT_BH), EMP.EMPLEADO, EMP.TIPO_NOM,
                                     EMP.CLASE_NOM, LOC.FINICPR, LOC.FFINCPR, 0);
  LOC.SALHRSVARIA = veks::O_SALPROLQ(TBC.text(F::AGRUP_CPT_BH), EMP.EMPLEADO, EMP.TIPO_NOM,
                                     EMP.CLASE_NOM, LOC.FINICPR, LOC.FFINCPR, 1);
  if (!(LOC.SALVARIABLE > 0)) LOC.SALVARIABLE = 0;
  if (!(LOC.SALHRSVARIA > 0)) LOC.SALHRSVARIA = 0;
  // Without hours a day the variable hours cover no days: the month's base alone is paid.
  if (LOC.SALVARIABLE > 0 && LOC.SALHRSVARIA > 0 &&
      guard.canDivide(TNM.HRS_DIA, "TNM:HRS_DIA (BASE_VAC)")) {
    Fact_d = veks::O_FACTOR(EMP.JORNADA);
    diastotales_d = LOC.SALHRSVARIA / TNM.HRS_DIA * Fact_d;
    if (diastotales_d > 0) {
      w_Dias_d = FchRegVac_d - FchSalVac_d + 1;
      const double hours = w_Dias_d * TNM.HRS_DIA * Fact_d;
      const double value = LOC.SALVARIABLE / diastotales_d * w_Dias_d;
      // The days of this record add to those of the month's other records.
      if (value > 0) VVac_d += value;
      if (hours > 0) HRSVAC_d += hours;
    }
  }
  debug([&] {
    return " LQ090 BASE_VAC PERIODO " + rt::trim(LOC.ANOPRDVAC) + "/" + rt::trim(LOC.MESPRDVAC) +
           "/" + rt::trim(LOC.PRDPRDVAC) + " del " + rt::dayText(LOC.FINICPR) + " al " +
           rt::dayText(LOC.FFINCPR) + " LOC:SalVariable " + numberText(LOC.SALVARIABLE) +
           " LOC:SalHrsVaria " + numberText(LOC.SALHRSVARIA) + " diastotales$ " +
           numberText(diastotales_d) + " w_Dias$ " + numberText(w_Dias_d) + " VVac$ " +
           numberText(VVac_d) + " FchSalVac$ " + rt::dayText(static_cast<Day>(FchSalVac_d));
  });
  // 10. The calendar row of the run's own period, as the rest of the run reads it.
  setRunPeriodKey();
  fetchCalendarRow();
}

// ---- The worked-hours minimums: DB, AMD, DBO ----

void Lq090Module::readValorMin() {
  TBC.read(F::VALORMIN);
  // Hundredths, in decimal, held as text of 12 characters.
  TBC.setText(F::VALORMIN, numberText(rt::decDiv(valorMin(TBC), 100)));
  if (valorMin(TBC) == 0)
    TBC.setText(F::VALORMIN, numberText(GLO.W_SALH_ACT * TNM.HRS_DIA * TNM.DIAS_P));
  debug([&] { return " LQ090 Valor Minimo " + TBC.trimmed(F::VALORMIN); });
}

void Lq090Module::DIASLABPRD() {
  // 1.
  W_HRS_d = veks::O_DIASLBNET(LOC.F_INILAB, LOC.F_FINLAB, TBC.text(F::DIASLAB),
                              static_cast<std::uint8_t>(TBC.whole(F::DEBUG))) *
            TNM.HRS_DIA;
  // 2.
  totalHours_d = static_cast<double>(LOC.F_FINLAB - LOC.F_INILAB + 1) * TNM.HRS_DIA;
  debug([&] {
    return " LQ090 horas laboradas " + numberText(W_HRS_d) + " horas Totales " +
           numberText(totalHours_d);
  });
}

Outcome Lq090Module::base_DB() {
  // 1.
  W_VLR_d = veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 0);
  if (!(W_VLR_d > 0)) return Outcome::End;
  // 2.
  readValorMin();
  TBC.read(F::DIASLAB);
  if (TBC.blank(F::DIASLAB)) TBC.setText(F::DIASLAB, "T");
  // 3.
  LOC.F_INILAB = GLO.F_INICIAL;
  LOC.F_FINLAB = GLO.F_FINAL;
  DIASLABPRD();
  // 4.
  if (!(totalHours_d > 0)) return Outcome::End;
  // 5. Rounded to the nearest unit.
  prorated_d = prorate(valorMin(TBC), totalHours_d, W_HRS_d).round(Decimal::fromInt(1)).toDouble();
  // 6.
  W_HRS_d = 0;
  if (prorated_d < W_VLR_d) W_VLR_d = prorated_d;
  return Outcome::HandOn;
}

void Lq090Module::CONTROL_DIAS() {
  prorated_d = 0;
  paid_d = 0;
  // 1.
  if (valorMin(TBC) == 0) return;
  // 2.
  TBC.read(F::DIASLAB);
  if (TBC.blank(F::DIASLAB)) TBC.setText(F::DIASLAB, "T");
  DIASLABPRD();
  // 3.
  if (!(totalHours_d > 0)) return;
  // 4. The fraction dropped.
  prorated_d = prorate(valorMin(TBC), totalHours_d, W_HRS_d).trunc().toDouble();
  // 5.
  TBC.read(F::CPTOPAGO);
  if (TBC.blank(F::CPTOPAGO)) return;
  // 6.
  const std::string& CP = TBC.text(F::CPTOPAGO);
  paid_d = veks::O_BASELQ(CP, EMP.EMPLEADO, 0, GLO.WSUMAJU) +
           veks::O_SALPRO(CP, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, LOC.F_INILAB,
                          LOC.F_FINLAB, 0);
  debug([&] {
    return " LQ090 CONTROL_DIAS prorrateado " + numberText(prorated_d) + " pagado " +
           numberText(paid_d);
  });
}

Outcome Lq090Module::base_AMD() {
  // 1.
  readValorMin();
  // 2.
  LOC.F_INILAB = GLO.F_I;
  LOC.F_FINLAB = GLO.F_F;
  CONTROL_DIAS();
  // 3.
  if (prorated_d <= paid_d) {
    W_VLR_d = 0;
    return Outcome::End;
  }
  // 4.
  W_HRS_d = 0;
  W_VLR_d = prorated_d - paid_d;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_DBO() {
  // 1.
  W_VLR_d = veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 0);
  if (!(W_VLR_d > 0)) return Outcome::End;
  // 2.
  readValorMin();
  // 3.
  LOC.F_INILAB = GLO.F_INICIAL;
  LOC.F_FINLAB = GLO.F_FINAL;
  CONTROL_DIAS();
  // 4.
  if (prorated_d < paid_d) {
    W_VLR_d = 0;
    return Outcome::End;
  }
  // 5.
  missing_d = prorated_d - paid_d;
  DISTRIBUIR_CPTOS();
  // 6. The parts are posted: nothing is left for the final operation.
  W_VLR_d = 0;
  W_HRS_d = 0;
  return Outcome::HandOn;
}

void Lq090Module::DISTRIBUIR_CPTOS() {
  // 1.
  TBC.read(F::OTROCPT);
  TBC.read(F::TIPOCPT);
  TBC.read(F::OTROCPT2);
  TBC.read(F::TIPOCPT2);
  TBC.read(F::OTROCPT3);
  TBC.read(F::TIPOCPT3);
  // 2.
  if (!(W_VLR_d > 0)) return;
  // 3.
  GLO.W_HRS_LIQ = 0;
  // One part under its concept and type. A blank code or type keeps the entry's own, so that no
  // movement is written without a concept; a part of 0 is no movement.
  const auto postPart = [&](double value, F code, F type) {
    GLO.W_VLR_LIQ = value;
    if (!TBC.blank(code)) GLO.TAB_C.Concepto = TBC.trimmed(code);
    if (!TBC.blank(type)) GLO.TAB_C.Tipo = TBC.trimmed(type);
    debug([&] {
      return " LQ090 LIQUIDANDO CONCEPTO " + conceptCode() + " valor " + numberText(value) +
             " Valor Pendiente " + numberText(W_VLR_d);
    });
    if (value != 0) post();
  };
  const Decimal unit = Decimal::fromInt(1);
  if (W_VLR_d > missing_d) {
    // 4.1.
    W_VLR_d = W_VLR_d - missing_d;
    postPart(missing_d, F::OTROCPT, F::TIPOCPT);
    // 4.2.
    const double second =
        (Decimal::fromDouble(W_VLR_d) / Decimal::fromInt(2)).round(unit).toDouble();
    W_VLR_d = W_VLR_d - second;
    postPart(second, F::OTROCPT2, F::TIPOCPT2);
    // 4.3.
    const double third = Decimal::fromDouble(W_VLR_d).round(unit).toDouble();
    W_VLR_d = 0;
    postPart(third, F::OTROCPT3, F::TIPOCPT3);
  } else {
    // 5.
    const double only = W_VLR_d;
    W_VLR_d = 0;
    postPart(only, F::OTROCPT, F::TIPOCPT);
  }
  // 6. Every part is recorded: the value register is left at 0, so the posting step that follows
  // does not record the last part a second time.
  GLO.W_VLR_LIQ = 0;
}

// ---- COM: rest hours ----

Outcome Lq090Module::base_COM() {
  // 1.
  TBC.read(F::TIPDIAS);
  TBC.read(F::PAG31);
  TBC.read(F::CTROLHRSMES);
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  // 2.
  if (TBC.code(F::TIPDIAS) == "P") {
    LOC.F_INILAB = GLO.F_INICIAL;
    LOC.F_FINLAB = GLO.F_FINAL;
  } else {
    LOC.F_INILAB = GLO.F_I;
    LOC.F_FINLAB = GLO.F_F;
  }
  // 3.
  if (TBC.code(F::PAG31) == "S") {
    LOC.F_FINLABTEMP = LOC.F_FINLAB + 1;
    if (rt::dayOf(LOC.F_FINLABTEMP) == 31) LOC.F_FINLAB = LOC.F_FINLAB + 1;
  }
  // 4.
  DIAS_LAB();
  // 5.
  DIASTOTMES_d = TNM.HRS_DIA * Fact_d * DIASTOTMES_d;
  // 6.
  const double runHours = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 1, GLO.WSUMAJU);
  W_HrsACU_d = veks::O_SALPRO(AC(TBC), EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, LOC.F_INILAB,
                              LOC.F_FINLAB, 1);
  w_HrsPag_d = W_HrsACU_d + runHours;
  // 7.
  TBC.read(F::FACTORD, "FACTOR", Scale::Hundredths);
  const double hoursPerDay = TBC.number(F::FACTORD);
  if (hoursPerDay == 0) return Outcome::End;
  // 8.
  if (!(Fact_d > 0)) Fact_d = 1;
  // 9. As written, but for trailing blanks.
  if (rt::rtrimView(TBC.text(F::CTROLHRSMES)) == "S") DIASTOTMES_d = TNM.HORS_POR_MES;
  // 10.
  workingDays_d = hoursPerDay * Fact_d * workingDays_d;
  // 11.
  const double restHours = DIASTOTMES_d - workingDays_d;
  debug([&] {
    return " LQ090 HORAS DESCANSO " + numberText(restHours) + " horas de la ventana " +
           numberText(DIASTOTMES_d) + " horas laborables " + numberText(workingDays_d);
  });
  // 12. Without working hours the rest hours have no rate.
  if (!divisible(workingDays_d, "horas laborables (COM)")) return Outcome::End;
  W_HRS_d = w_HrsPag_d * restHours / workingDays_d;
  // 13.
  W_VLR_d = W_HRS_d * GLO.W_SALH_ACT;
  debug([&] { return " LQ090 HRS A PAGAR " + numberText(W_HRS_d); });
  return Outcome::HandOn;
}

void Lq090Module::DIAS_LAB() {
  // 1.
  TBC.read(F::TIPOSDEDIAS);
  workingDays_d = 0;
  debug([&] {
    return " POR COM DIAS_LAB FECHA INICIAL " + rt::dayText(LOC.F_INILAB) + " FECHA FINAL " +
           rt::dayText(LOC.F_FINLAB) + " TiposdeDias " + TBC.trimmed(F::TIPOSDEDIAS);
  });
  // 2. Each letter counts its days (a letter given twice counts them twice).
  for (const char letter : TBC.trimmed(F::TIPOSDEDIAS)) {
    LOC.PTIPDIA = std::string(1, letter);
    if (letter == ' ') continue;
    std::int32_t count = 0;
    for (Day d = LOC.F_INILAB; d <= LOC.F_FINLAB; ++d) {
      const std::string type = veks::O_TOMTIP(d);
      if (type == LOC.PTIPDIA) ++count;
      debug([&] { return " LQ090 DIAS_LAB " + rt::dayText(d) + " tipo " + type; });
    }
    workingDays_d += count;
  }
  // 3.
  DIASTOTMES_d = static_cast<double>(LOC.F_FINLAB - LOC.F_INILAB + 1);
}

}  // namespace tobra::concepts::lq090_detail
