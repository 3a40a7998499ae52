// LQ090's paid-amount base methods: the base of the concept's grouping (AC below) set against what
// was already paid under it or under the payment grouping "CptoPago" (CP below), in the run, in
// the period, in the month, in the previous month or the previous period, deducted, added or as
// a cap; and the two month settlements: paid against earned ("AJUC") and the non-salary excess
// ("NS").
//
// Windows: the period is GLO:F_INICIAL..GLO:F_FINAL, the month GLO:F_I..GLO:F_F; the previous
// month is the calendar month before the month of GLO:F_I (January gives December of the year
// before).
#include <string>

#include "concepts/common/month_window.h"
#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/novelties.h"

namespace tobra::concepts::lq090_detail {

using rt::numberText;

namespace {

const std::string& AC(const GRPTBC& tbc) { return tbc.text(F::AGRUP_CPT_AC); }
const std::string& CP(const GRPTBC& tbc) { return tbc.text(F::CPTOPAGO); }

// Value (mode 0) or hours (mode 1) of `grouping` in the employee's novelties of the period.
double novelties(const std::string& grouping, std::int32_t mode) {
  return veks::O_BASENV(grouping, EMP.EMPLEADO, mode);
}

// Value of `grouping` in the employee's movements of the current run.
double inRun(const std::string& grouping) {
  return veks::O_BASELQ(grouping, EMP.EMPLEADO, 0, GLO.WSUMAJU);
}

// Value of `grouping` in the employee's earlier liquidations paid from `from` to `to`.
double paidEarlier(const std::string& grouping, Day from, Day to) {
  return veks::O_SALPRO(grouping, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from, to, 0);
}

}  // namespace

void Lq090Module::previousMonth(Day& first, Day& last) const {
  last = endOfMonthBefore(GLO.F_I, false);
  first = rt::date(rt::monthOf(last), 1, rt::yearOf(last));
}

bool Lq090Module::paymentGrouping() {
  TBC.read(F::CPTOPAGO);
  if (!TBC.blank(F::CPTOPAGO)) return true;
  debug([&] { return " LQ090 Concepto " + conceptCode() + " sin CptoPago"; });
  return false;
}

Outcome Lq090Module::base_AJ() {
  // 1.
  if (!paymentGrouping()) return Outcome::End;
  // 2. The grouping's earlier base in the period.
  W_VLR_d = paidEarlier(AC(TBC), GLO.F_INICIAL, GLO.F_FINAL);
  // 3. What the payment grouping paid in the run and earlier in the period.
  w_vlrPago_d = inRun(CP(TBC)) + paidEarlier(CP(TBC), GLO.F_INICIAL, GLO.F_FINAL);
  debug([&] { return " Base Pago total " + numberText(w_vlrPago_d); });
  // 4. The base is capped at the payments; nothing paid, nothing to adjust.
  if (!(w_vlrPago_d > 0)) return Outcome::End;
  if (w_vlrPago_d < W_VLR_d) W_VLR_d = w_vlrPago_d;
  debug([&] { return " Valor a liquidar " + numberText(W_VLR_d); });
  // 5.
  if (!(W_VLR_d > 0)) return Outcome::End;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_LA() {
  if (!paymentGrouping()) return Outcome::End;
  W_VLR_d = inRun(AC(TBC)) + paidEarlier(CP(TBC), GLO.F_INICIAL, GLO.F_FINAL);
  debug([&] { return " LQ090 LA Valor a liquidar " + numberText(W_VLR_d); });
  return Outcome::HandOn;
}

void Lq090Module::noveltiesAndPreviousMonth() {
  previousMonth(F_ini_d, F_fin_d);
  W_VLR_d = novelties(AC(TBC), 0);
  W_vlrACU_d = paidEarlier(CP(TBC), F_ini_d, F_fin_d);
}

Outcome Lq090Module::base_MA() {
  // 1.
  if (!paymentGrouping()) return Outcome::End;
  // 2-3.
  noveltiesAndPreviousMonth();
  // 4. The novelty value when it is positive; otherwise what the previous month paid.
  if (!(W_VLR_d > 0)) W_VLR_d = W_vlrACU_d;
  debug([&] {
    return " LQ090 MA Pagado mes anterior " + numberText(W_vlrACU_d) + " Valor a liquidar " +
           numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_MAN() {
  // 1.
  if (!paymentGrouping()) return Outcome::End;
  // 2.
  noveltiesAndPreviousMonth();
  // 3.
  W_VLR_d = W_vlrACU_d >= W_VLR_d ? 0 : W_VLR_d - W_vlrACU_d;
  debug([&] {
    return " LQ090 MAN Pagado mes anterior " + numberText(W_vlrACU_d) + " Valor a liquidar " +
           numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_AF() {
  // 1.
  TBC.read(F::CPTOPAGO);
  TBC.read(F::F_INIACU);
  TBC.read(F::F_FINACU);
  if (TBC.blank(F::CPTOPAGO) || TBC.whole(F::F_INIACU) < 1 || TBC.whole(F::F_FINACU) < 1)
    return Outcome::End;
  // 2. Only when the grouping has a value in the run.
  if (!(inRun(AC(TBC)) > 0)) return Outcome::End;
  // 3.
  W_vlrACU_d = paidEarlier(CP(TBC), TBC.whole(F::F_INIACU), TBC.whole(F::F_FINACU));
  debug([&] {
    return " LQ090 AF Acumulado " + rt::dayText(TBC.whole(F::F_INIACU)) + " a " +
           rt::dayText(TBC.whole(F::F_FINACU)) + " " + numberText(W_vlrACU_d);
  });
  if (!(W_vlrACU_d > 0)) return Outcome::End;
  // 4.
  W_VLR_d = W_vlrACU_d;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_APA() {
  // 1.
  W_VLR_d = novelties(AC(TBC), 0);
  if (!(W_VLR_d > 0)) return Outcome::End;
  // 2.
  if (!paymentGrouping()) return Outcome::End;
  // 3. Only the part of novelties above the monthly salary is adjusted.
  LOC.SLRMES = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
  if (LOC.SLRMES >= W_VLR_d) {
    debug([&] { return " LQ090 APA Salario mes " + numberText(LOC.SLRMES) + " no superado"; });
    W_VLR_d = 0;
    return Outcome::End;
  }
  // 4. The month, or the previous period: the period's days ending the previous month.
  TBC.read(F::TP_FECHA);
  if (TBC.code(F::TP_FECHA) == "A") {
    F_ini_d = GLO.F_I;
    F_fin_d = GLO.F_F;
  } else {
    F_fin_d = endOfMonthBefore(GLO.F_I, false);
    F_ini_d = F_fin_d - static_cast<Day>(rt::whole(TNM.DIAS_P)) + 1;
  }
  // 5.
  const double paid = paidEarlier(CP(TBC), F_ini_d, F_fin_d);
  W_VLR_d = paid >= W_VLR_d ? 0 : W_VLR_d - paid;
  debug([&] {
    return " LQ090 APA Pagado " + rt::dayText(F_ini_d) + " a " + rt::dayText(F_fin_d) + " " +
           numberText(paid) + " Valor a liquidar " + numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_VF() {
  // 1.
  TBC.read(F::VALORFIJO);
  const double fixed = TBC.number(F::VALORFIJO);
  if (!(fixed > 0)) return Outcome::End;
  // 2. What the grouping paid earlier in the month.
  W_VLR_d = paidEarlier(AC(TBC), GLO.F_I, GLO.F_F);
  debug([&] {
    return " LQ090 VF Valor fijo " + numberText(fixed) + " pagado en el mes " +
           numberText(W_VLR_d);
  });
  // 3.
  W_VLR_d = fixed > W_VLR_d ? fixed - W_VLR_d : 0;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_VFN() {
  // 1.
  TBC.read(F::VALORFIJO);
  TBC.read(F::CPTOPAGO);
  const double fixed = TBC.number(F::VALORFIJO);
  if (!(fixed > 0) || TBC.blank(F::CPTOPAGO)) return Outcome::End;
  // 2. The novelties' hours column is a quantity of units.
  const double quantity = novelties(AC(TBC), 1);
  const double discounted = inRun(CP(TBC));
  const double due = quantity * fixed;
  debug([&] {
    return " LQ090 VFN Cantidad " + numberText(quantity) + " valor " + numberText(due) +
           " descontado " + numberText(discounted);
  });
  // 3.
  W_VLR_d = due > discounted ? due - discounted : 0;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_DA() {
  // 1.
  W_VLR_d = novelties(AC(TBC), 0);
  if (!(W_VLR_d > 0)) return Outcome::End;
  // 2.
  if (!paymentGrouping()) return Outcome::End;
  // 3.
  const double paid = inRun(CP(TBC));
  debug([&] { return " LQ090 DA Pagado " + numberText(paid); });
  if (paid >= W_VLR_d) {
    W_VLR_d = 0;
    return Outcome::End;
  }
  W_VLR_d = W_VLR_d - paid;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_NL() {
  const double novelty = novelties(AC(TBC), 0);
  const double discounted = inRun(AC(TBC));
  // A run value above the novelties leaves a negative base, which adds nothing.
  W_VLR_d = novelty - discounted;
  debug([&] {
    return " LQ090 NL Novedad " + numberText(novelty) + " descontado " + numberText(discounted);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_PD() {
  // 1. The percentage is reported as the grouping's novelty value.
  const double percent = novelties(AC(TBC), 0);
  // 2.
  if (!paymentGrouping()) return Outcome::End;
  // 3.
  const double base = inRun(CP(TBC));
  if (!(base > 0)) return Outcome::End;
  // 4.
  W_VLR_d = base * percent / 100;
  debug([&] {
    return " LQ090 PD Base " + numberText(base) + " porcentaje " + numberText(percent);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_AJUC() {
  // 1.
  if (!paymentGrouping()) return Outcome::End;
  // 2-4. Earned and paid in the run (the payments as the period's novelties) and earlier in the
  // month.
  const double earnedNow = inRun(AC(TBC));
  const double paidNow = novelties(CP(TBC), 0);
  const double earnedBefore = paidEarlier(AC(TBC), GLO.F_I, GLO.F_F);
  const double paidBefore = paidEarlier(CP(TBC), GLO.F_I, GLO.F_F);
  const double earned = earnedNow + earnedBefore;
  const double paid = paidNow + paidBefore;
  debug([&] { return " Devengado Total w_vlrDev$ " + numberText(earned); });
  debug([&] { return " Pagado Total w_vlrPago$ " + numberText(paid); });
  // 5.
  if (!(earned > 0)) return Outcome::End;
  // 6.
  W_VLR_d = paid - earned;
  if (W_VLR_d > 0) {
    // 7. An excess of payments, under another concept when one is named.
    TBC.read(F::OTROCPT);
    TBC.read(F::TIPOCPT);
    if (!TBC.blank(F::OTROCPT)) {
      GLO.TAB_C.Concepto = TBC.trimmed(F::OTROCPT);
      if (!TBC.blank(F::TIPOCPT)) GLO.TAB_C.Tipo = TBC.trimmed(F::TIPOCPT);
    }
    return Outcome::HandOn;
  }
  // 8. An excess of earnings, as a positive amount under the refund concept. A blank refund
  // type keeps the entry's own type: a movement of no type is one nobody can pay or read.
  TBC.read(F::CPTDEV);
  TBC.read(F::TIPOCPT, "TipoCptDev");
  if (TBC.blank(F::CPTDEV)) return Outcome::HandOn;
  GLO.TAB_C.Concepto = TBC.trimmed(F::CPTDEV);
  if (!TBC.blank(F::TIPOCPT)) GLO.TAB_C.Tipo = TBC.text(F::TIPOCPT).substr(0, 1);
  W_VLR_d = -W_VLR_d;
  debug([&] {
    return " LQ090 AJUC Devolucion " + numberText(W_VLR_d) + " bajo " + TBC.trimmed(F::CPTDEV);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_NS() {
  // 1.
  if (!paymentGrouping()) return Outcome::End;
  // 2. The salary base of the month.
  const double salary = inRun(AC(TBC)) + paidEarlier(AC(TBC), GLO.F_I, GLO.F_F);
  if (!(salary > 0)) return Outcome::End;
  // 3. The non-salary payments of the month.
  const double nonSalary = inRun(CP(TBC)) + paidEarlier(CP(TBC), GLO.F_I, GLO.F_F);
  if (!(nonSalary > 0)) return Outcome::End;
  // 4. The share is configured per grouping ("Ag"); none configured is 40 %.
  TBC.read(F::PORCNS, "PorcNS", VariableKind::Grouping);
  if (!(TBC.number(F::PORCNS) > 0)) TBC.setNumber(F::PORCNS, 0.40);
  // 5-6.
  LOC.BASENSAL = nonSalary;
  LOC.BASESAL = salary + nonSalary;
  LOC.TOPENSAL = LOC.BASESAL * TBC.number(F::PORCNS);
  LOC.BASENSALF = LOC.BASENSAL - LOC.TOPENSAL;
  if (!(LOC.BASENSALF > 0)) LOC.BASENSALF = 0;
  debug([&] {
    return " TOPE NO SALARIAL " + numberText(LOC.TOPENSAL) + " Remuneracion " +
           numberText(LOC.BASESAL) + " No salarial " + numberText(LOC.BASENSAL);
  });
  // 7. What was already paid for the excess in the month.
  TBC.read(F::AGRUPPAGA);
  double paid = 0;
  if (!TBC.blank(F::AGRUPPAGA)) paid = paidEarlier(TBC.text(F::AGRUPPAGA), GLO.F_I, GLO.F_F);
  // 8.
  W_VLR_d = LOC.BASENSALF - paid;
  if (!(W_VLR_d > 0)) W_VLR_d = 0;
  return Outcome::HandOn;
}

}  // namespace tobra::concepts::lq090_detail
