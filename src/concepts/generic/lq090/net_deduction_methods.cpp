// LQ090's net-pay, deduction, bonus, exempt-income and rate-table difference methods: the
// employee's running total (NET) and the minimum contribution on it (SEG), a grouping net of
// deductions (NE), a grouping times an employee factor (FI), advances (DAN), deductions capped at
// a share of the earnings (DED), a bonus against salary and bonus limits (BONO), exempt income
// (EXCE) and what was paid brought to a table rate (SV). AC is the concept's grouping; "of the
// month" is the run's movements plus the earlier liquidations of the month (GLO:F_I..GLO:F_F).
#include <string>

#include "concepts/common/integral_salary.h"
#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/employee_vars.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/profile.h"
#include "platform/data/tables/rates.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/novelties.h"
#include "platform/veks/rates.h"

namespace tobra::concepts::lq090_detail {

using rt::numberText;

namespace {

const std::string& AC(const GRPTBC& tbc) { return tbc.text(F::AGRUP_CPT_AC); }

}  // namespace

double Lq090Module::inTheRun(const std::string& grouping, std::int32_t mode) {
  return veks::O_BASELQ(grouping, EMP.EMPLEADO, mode, GLO.WSUMAJU);
}

double Lq090Module::paidBetween(const std::string& grouping, Day from, Day to,
                                std::int32_t mode) {
  return veks::O_SALPRO(grouping, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from, to, mode);
}

double Lq090Module::paidInTheMonth(const std::string& grouping, std::int32_t mode) {
  return paidBetween(grouping, GLO.F_I, GLO.F_F, mode);
}

double Lq090Module::ofTheMonth(const std::string& grouping) {
  return inTheRun(grouping) + paidInTheMonth(grouping);
}

Outcome Lq090Module::base_NET() {
  // 1.
  W_VLR_d = GLO.W_T_DEV;
  // 2. A negative total is paid back as a positive amount under another concept and type. A
  // blank "OtroCpt" or "TipoCpt" keeps the entry's own code or type: a movement without a
  // concept code, or of no type, is no movement anyone can pay or read.
  if (W_VLR_d < 0) {
    TBC.read(F::OTROCPT);
    TBC.read(F::TIPOCPT);
    W_VLR_d = -W_VLR_d;
    if (!TBC.blank(F::OTROCPT)) GLO.TAB_C.Concepto = TBC.text(F::OTROCPT);
    if (!TBC.blank(F::TIPOCPT)) GLO.TAB_C.Tipo = TBC.text(F::TIPOCPT);
  }
  debug([&] {
    return " LQ090 NET GLO:W_T_DEV " + numberText(GLO.W_T_DEV) + " Concepto " + conceptCode() +
           " Tipo " + rt::trim(GLO.TAB_C.Tipo.raw());
  });
  // 3.
  return Outcome::HandOn;
}

Outcome Lq090Module::base_SEG() {
  // 1.
  w_vlrDev_d = GLO.W_T_DEV + paidInTheMonth(AC(TBC));
  // 2. The days of the month, from the hiring when it falls inside it. On a commercial-calendar
  // payroll the month has 30 days, as its minimum salary is paid (July is not 31/30 of it, nor
  // February 28/30); on a calendar payroll the month's own days.
  const Day from =
      EMP.F_ANTIGUEDAD >= GLO.F_I && EMP.F_ANTIGUEDAD <= GLO.F_F ? EMP.F_ANTIGUEDAD : GLO.F_I;
  DiasLab_d = stayDays(from, GLO.F_F);
  if (!(DiasLab_d > 0)) DiasLab_d = TNM.DIAS_P;
  // 3.
  ValMin_d = VSY.SAL_MIN_LEGA / 30 * DiasLab_d * 0.08;
  // 4. What was already paid; an unconfigured grouping sums nothing.
  TBC.read(F::CPTOPAGO);
  W_VlrDed_d = paidInTheMonth(TBC.text(F::CPTOPAGO));
  if (W_VlrDed_d > 0) ValMin_d = ValMin_d - W_VlrDed_d;
  // 5.
  W_VLR_d = w_vlrDev_d >= ValMin_d ? 0 : ValMin_d - w_vlrDev_d;
  debug([&] {
    return " LQ090 SEG Devengado " + numberText(w_vlrDev_d) + " Dias " + numberText(DiasLab_d) +
           " Minimo " + numberText(ValMin_d) + " Pagado " + numberText(W_VlrDed_d) + " Desde " +
           rt::dayText(GLO.F_I) + " Hasta " + rt::dayText(GLO.F_F);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_NE() {
  // 1.
  W_VLR_d = inTheRun(AC(TBC));
  if (!(W_VLR_d > 0)) return Outcome::End;
  // 2.
  TBC.read(F::CPTOPAGO);
  if (TBC.blank(F::CPTOPAGO)) return Outcome::End;
  // 3.
  const double deductions = inTheRun(TBC.text(F::CPTOPAGO));
  debug([&] {
    return " LQ090 NE " + TBC.trimmed(F::AGRUP_CPT_AC) + " " + numberText(W_VLR_d) + " " +
           TBC.trimmed(F::CPTOPAGO) + " " + numberText(deductions);
  });
  W_VLR_d = W_VLR_d - deductions;
  if (!(W_VLR_d > 0)) W_VLR_d = 0;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_FI() {
  // 1. The name of the employee variable that holds the factor.
  LIQ_PORCIGUAL = rt::cut(ConceptVariables().asRead("Liq:PorcIgual"), 20);
  const std::string variable = rt::trim(LIQ_PORCIGUAL);
  if (variable.empty()) return Outcome::End;
  // 2. Written whatever "Debug" says; a row that cannot be read is a failed read as well.
  EMV.clear();
  EMV.EMPLEADO = EMP.EMPLEADO;
  EMV.VARIABLE_ = variable;
  const int rc = EMV.get(EMV.EMVLLAVE);
  if (rc != data::kNoError) {
    data::trace(" EMPLEADO " + EMP.EMPLEADO.trim() +
                " SIN VARIABLE DE USUARIO PARA FACTOR DE IGUALDAD REVISE ");
    if (rc != data::kRecordNotFound) guard.readFailed();
    return Outcome::End;
  }
  // 3. Six implied decimals: 1,050,000 is the factor 1.05.
  LOC.PORCENTAJE = rt::decDiv(rt::toNumber(rt::trim(EMV.DATO.raw())), 1000000);
  // 4.
  W_VLR_d = inTheRun(AC(TBC)) * LOC.PORCENTAJE;
  debug([&] {
    return " LQ090 FI Variable " + variable + " Factor " + numberText(LOC.PORCENTAJE) + " Base " +
           numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_DAN() {
  // 1.
  TBC.read(F::AGRUP_CPT_AN);
  if (TBC.blank(F::AGRUP_CPT_AN)) return Outcome::End;
  // 2. Nothing earned in the run to deduct from.
  if (!(inTheRun(AC(TBC)) > 0)) return Outcome::End;
  // 3.
  TBC.read(F::F_INIACU);
  if (!(TBC.number(F::F_INIACU) > 0))
    TBC.setNumber(F::F_INIACU, rt::date(1, 1, static_cast<int>(rt::toNumber(GLO.ANO.raw()))));
  const Day from = static_cast<Day>(TBC.whole(F::F_INIACU));
  // 4.
  const double earlier = paidBetween(TBC.text(F::AGRUP_CPT_AN), from, GLO.F_F);
  const double now = inTheRun(TBC.text(F::AGRUP_CPT_AN));
  W_VLR_d = earlier + now;
  debug([&] {
    return " LQ090 DAN " + TBC.trimmed(F::AGRUP_CPT_AN) + " Desde " + rt::dayText(from) +
           " Hasta " + rt::dayText(GLO.F_F) + " Anteriores " + numberText(earlier) +
           " Liquidacion " + numberText(now);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_DED() {
  // 1. The share of the earnings: "PorcDed", else the profile's, else all of them.
  TBC.read(F::AGRUP_CPT_DED);
  TBC.read(F::PORCDED);
  if (!(TBC.number(F::PORCDED) > 0)) {
    TBC.setNumber(F::PORCDED, 1);
    if (PRF.PRC_OBL > 0) TBC.setNumber(F::PORCDED, PRF.PRC_OBL / 100);
  }
  // 2.
  if (TBC.blank(F::AGRUP_CPT_DED)) return Outcome::End;
  // 3.
  const double earnings = ofTheMonth(AC(TBC));
  double deductions = ofTheMonth(TBC.text(F::AGRUP_CPT_DED));
  if (!(deductions > 0)) return Outcome::End;
  // 4.
  const double maximum = earnings * TBC.number(F::PORCDED);
  debug([&] {
    return " LQ090 DED Devengado " + numberText(earnings) + " Deducciones " +
           numberText(deductions) + " Maximo " + numberText(maximum);
  });
  if (deductions > maximum) deductions = maximum;
  // 5.
  W_VLR_d = deductions;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_BONO() {
  // 1.
  TBC.read(F::AGRUP_CPT_BON);
  TBC.read(F::TOPESAL);
  TBC.read(F::TOPEBON);
  if (TBC.blank(F::AGRUP_CPT_BON) || !(TBC.number(F::TOPESAL) > 0) ||
      !(TBC.number(F::TOPEBON) > 0))
    return Outcome::End;
  // 2.
  double earnings = ofTheMonth(AC(TBC));
  // 3. Only the salary share of an integral salary.
  if (earnsIntegralSalary()) {
    porSInt_d = EMP.FACT_PREST > 0 ? EMP.FACT_PREST : VSY.PORC_SAL_INT;
    if (!(porSInt_d > 0)) porSInt_d = 30;
    earnings = (1 - porSInt_d / 100) * earnings;
  }
  // 4.
  if (!(earnings > 0)) return Outcome::End;
  // 5.
  const double bonus = ofTheMonth(TBC.text(F::AGRUP_CPT_BON));
  if (!(bonus > 0)) return Outcome::End;
  // 6.
  W_VLR_d = 0;
  if (earnings > TBC.number(F::TOPESAL))
    W_VLR_d = bonus;
  else if (bonus > TBC.number(F::TOPEBON))
    W_VLR_d = bonus - TBC.number(F::TOPEBON);
  debug([&] {
    return " LQ090 BONO Devengado " + numberText(earnings) + " TopeSal " +
           numberText(TBC.number(F::TOPESAL)) + " Bonificacion " + numberText(bonus) +
           " TopeBon " + numberText(TBC.number(F::TOPEBON)) + " Base " + numberText(W_VLR_d);
  });
  // 7.
  if (!(W_VLR_d > 0)) W_VLR_d = 0;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_EXCE() {
  // 1. The exempt share: "PorcExc", else the profile's. With neither positive the share is the
  // common exempt quarter of labour income, not the whole base.
  TBC.read(F::AGRUP_CPT_DED);
  TBC.read(F::PORCSAL, "PorcExc");
  TBC.read(F::TOPESAL, "TopeExc");
  if (!(TBC.number(F::PORCSAL) > 0))
    TBC.setNumber(F::PORCSAL, PRF.PRC_DED > 0 ? PRF.PRC_DED / 100 : 0.25);
  // 2.
  if (TBC.blank(F::AGRUP_CPT_DED) || !(TBC.number(F::TOPESAL) > 0)) return Outcome::End;
  // 3.
  const double earnings = ofTheMonth(AC(TBC));
  const double deductions = ofTheMonth(TBC.text(F::AGRUP_CPT_DED));
  // 4.
  const double taxable = earnings - deductions;
  double exempt = taxable * TBC.number(F::PORCSAL);
  debug([&] {
    return " LQ090 EXCE Devengado " + numberText(earnings) + " Deducciones " +
           numberText(deductions) + " Exento " + numberText(exempt) + " TopeExc " +
           numberText(TBC.number(F::TOPESAL));
  });
  if (exempt > TBC.number(F::TOPESAL)) exempt = TBC.number(F::TOPESAL);
  // 5.
  W_VLR_d = exempt;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_SV() {
  // 1. The value reported for the grouping in the period.
  W_VLR_d = veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 0);
  // 2.
  TBC.read(F::TABLAIMP);
  if (TBC.blank(F::TABLAIMP)) return Outcome::End;
  TBC.read(F::CPTOPAGO);
  TBC.read(F::PORCSAL);
  TBC.read(F::TIPSALARIO);
  if (!(TBC.number(F::PORCSAL) > 0)) TBC.setNumber(F::PORCSAL, 0.85);
  // 3.
  if (TBC.blank(F::CPTOPAGO) || !(W_VLR_d > 0)) return Outcome::End;
  // 4.
  if (!(veks::O_TABIMP(TBC.text(F::TABLAIMP), W_VLR_d) >= 1)) {
    debug([&] {
      return "No liquidado por Valor de Tabla de Impuestos " + TBC.trimmed(F::TABLAIMP) + " " +
             numberText(W_VLR_d);
    });
    return Outcome::End;
  }
  // 5. What was paid: the previous month, or the run and earlier in the month.
  if (TBC.code(F::TIPSALARIO) == "MA") {
    const Day monthStart = rt::date(rt::monthOf(GLO.F_I), 1, rt::yearOf(GLO.F_I));
    const Day last = monthStart - 1;
    const Day first = rt::date(rt::monthOf(last), 1, rt::yearOf(last));
    w_vlrL_d = paidBetween(TBC.text(F::CPTOPAGO), first, last);
  } else {
    w_vlrL_d = ofTheMonth(TBC.text(F::CPTOPAGO));
  }
  // 6.
  if (!(w_vlrL_d > 0)) return Outcome::End;
  // 7. Four implied decimals: 9,000 is the rate 0.9.
  FACTOR_d = TIM.VAR_IMP_01 / 10000;
  // 8. The amount at 100 %, at the table rate, less what was paid. The rate read is positive.
  W_VLR_d = 0;
  if (TBC.number(F::PORCSAL) != FACTOR_d) {
    const double whole = w_vlrL_d / TBC.number(F::PORCSAL);
    const double atTableRate = whole * FACTOR_d;
    W_VLR_d = atTableRate - w_vlrL_d;
    debug([&] {
      return " VALOR TOTAL AL 100 " + numberText(whole) + " VALOR TOTAL CALCULADO " +
             numberText(atTableRate) + " VALOR LIQUIDADO " + numberText(W_VLR_d);
    });
  }
  // 9.
  return Outcome::HandOn;
}

}  // namespace tobra::concepts::lq090_detail
