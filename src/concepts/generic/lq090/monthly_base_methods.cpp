// LQ090's monthly salary base (SPC): the highest of the monthly basic salary, the previous
// month's average salary and the legal minimum, each with the transport subsidy where the
// employee earns up to a cap counted in minimum salaries; the flexible share of an amount (FLEX):
// the run value of the concept's grouping (written AC below) grossed up to the whole remuneration
// and taken at the desalarisation percentage of the salary row; and the recovery of pending
// advances (CANT), limited to what the employee is paid in the run. None of them gives hours.
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/variable_cap.h"
#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq090_detail {

using rt::numberText;

namespace {

const std::string& AC(const GRPTBC& tbc) { return tbc.text(F::AGRUP_CPT_AC); }

// The grouping's total over the employee's earlier liquidations from `from` to `to`.
double earlierTotal(const std::string& grouping, Day from, Day to, std::int32_t mode) {
  return veks::O_SALPRO(grouping, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from, to, mode);
}

double runTotal(const std::string& grouping) {
  return veks::O_BASELQ(grouping, EMP.EMPLEADO, 0, GLO.WSUMAJU);
}

}  // namespace

void Lq090Module::TOPE_VARSYS() {
  LOC.VLRTOPE = 0;
  const auto cap =
      capBySystemVariable(static_cast<std::uint8_t>(TBC.whole(F::N_VAR_SYS)), false);
  if (cap) LOC.VLRTOPE = cap->cap;
}

Outcome Lq090Module::base_SPC() {
  // 1. The hours grouping is a plain variable here; the factor of the concept entry holds for
  // the rest of the concept's liquidation.
  TBC.read(F::AGRUP_CPT_BH, "Agrup_Cpt_BH", VariableKind::Plain);
  GLO.TAB_C.Factor = rt::finiteOrZero(ConceptVariables().number("Factor") / 100);
  TBC.read(F::PAGARSUB);
  TBC.read(F::AGRUP_CPT_PAG, "Agrup_Cpt_Pag", VariableKind::Grouping);
  // 2.
  if (TBC.blank(F::AGRUP_CPT_PAG) || TBC.blank(F::AGRUP_CPT_BH)) return Outcome::End;
  // 3.
  const double w_vlrLQ = runTotal(TBC.text(F::AGRUP_CPT_PAG));
  if (!(w_vlrLQ > 0)) return Outcome::End;
  // 4. "N" exactly: a lower-case "n" still needs the year's subsidy.
  LOC.SUBSIDIO_TRANSP =
      rt::finiteOrZero(rt::toNumber(veks::LEERESSO_P(GLO.ANO.raw(), "SUBTRANSP", 1, 0)));
  if (TBC.trimmed(F::PAGARSUB) == "N") {
    LOC.SUBSIDIO_TRANSP = 0;
  } else if (!(LOC.SUBSIDIO_TRANSP > 0)) {
    data::trace(" Tabla ESSO Subsidio de Transporte No encontrado , para el AÑO " +
                GLO.ANO.trim());
    return Outcome::End;
  }
  // 5.
  TBC.read(F::N_VAR_SYS);
  TBC.read(F::N_PAG_SUB);
  TOPE_VARSYS();
  if (TBC.trimmed(F::N_PAG_SUB) == "S") LOC.SUBSIDIO_TRANSP = 0;
  // 6. The previous calendar month (December of the year before in January).
  const Day F_fin = rt::date(rt::monthOf(GLO.F_I), 1, rt::yearOf(GLO.F_I)) - 1;
  const Day F_ini = rt::date(rt::monthOf(F_fin), 1, rt::yearOf(F_fin));
  // 7.
  const double factor = GLO.TAB_C.Factor;
  double W_vlrACU = earlierTotal(AC(TBC), F_ini, F_fin, 0);
  if (factor > 0) W_vlrACU = W_vlrACU * factor / 100;
  W_HrsACU_d = earlierTotal(TBC.text(F::AGRUP_CPT_BH), F_ini, F_fin, 1);
  // 8. A value paid without hours gives no average (one trace row): the base is then the salary
  // or the minimum.
  double PromMesAnt = 0;
  if (W_vlrACU > 0 && guard.canDivide(W_HrsACU_d, "W_HrsACU$ horas del mes anterior")) {
    PromMesAnt = W_vlrACU / W_HrsACU_d * TNM.HORS_POR_MES;
    if (LOC.VLRTOPE > 0 && !(LOC.VLRTOPE < PromMesAnt)) PromMesAnt += LOC.SUBSIDIO_TRANSP;
  }
  // 9.
  LOC.MINIMO = VSY.SAL_MIN_LEGA + LOC.SUBSIDIO_TRANSP;
  // 10.
  double SalBase = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
  if (LOC.VLRTOPE > 0 && !(LOC.VLRTOPE < SalBase)) SalBase += LOC.SUBSIDIO_TRANSP;
  // 11.
  if (SalBase < PromMesAnt) SalBase = PromMesAnt;
  if (SalBase < LOC.MINIMO) SalBase = LOC.MINIMO;
  debug([&] {
    return " LQ090 SPC Subsidio " + numberText(LOC.SUBSIDIO_TRANSP) + " Tope " +
           numberText(LOC.VLRTOPE) + " Mes anterior " + numberText(W_vlrACU) + " / " +
           numberText(W_HrsACU_d) + " horas: " + numberText(PromMesAnt) + " Minimo " +
           numberText(LOC.MINIMO) + " Base " + numberText(SalBase);
  });
  // 12.
  W_VLR_d = SalBase;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_FLEX() {
  // 1.
  const double percent = GLO.HSLPORCDESAL;
  if (!(percent > 0)) return Outcome::End;
  // A salary row desalarised at 100 % has no whole remuneration to gross up to: no base (the
  // salary rows that are not desalarised carry 100 as well).
  if (percent == 100) {
    debug([&] { return " LQ090 FLEX porcentaje de desalarizacion 100: sin base"; });
    return Outcome::End;
  }
  // 2.
  W_VLR_d = runTotal(AC(TBC));
  // 3. The value at 100 %, then its flexible share.
  W_VLR_d = W_VLR_d / (1 - percent / 100);
  W_VLR_d = W_VLR_d * (percent / 100);
  debug([&] {
    return " LQ090 FLEX porcentaje " + numberText(percent) + " parte flexible " +
           numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_CANT() {
  // 1.
  W_VLR_d = 0;
  if (TBC.blank(F::AGRUP_CPT_AC)) return Outcome::End;
  // 2.
  TBC.read(F::AGRUP_CPT_AN);
  TBC.read(F::AGRUP_CPT_DED);
  if (TBC.blank(F::AGRUP_CPT_AN)) return Outcome::End;
  // 3.
  const double payments = runTotal(AC(TBC));
  if (!(payments > 0)) return Outcome::End;
  // 4.
  TBC.read(F::F_INIACU);
  if (TBC.whole(F::F_INIACU) < 1)
    TBC.setNumber(F::F_INIACU, rt::date(1, 1, static_cast<int>(rt::toNumber(GLO.ANO.raw()))));
  const Day from = static_cast<Day>(TBC.whole(F::F_INIACU));
  // 5.
  const double advances = earlierTotal(TBC.text(F::AGRUP_CPT_AN), from, GLO.F_F, 0) +
                          runTotal(TBC.text(F::AGRUP_CPT_AN));
  // 6. No grouping of deductions: nothing deducted yet.
  double deducted = 0;
  if (!TBC.blank(F::AGRUP_CPT_DED))
    deducted = earlierTotal(TBC.text(F::AGRUP_CPT_DED), from, GLO.F_F, 0);
  const double pending = advances - deducted;
  // 7.
  if (pending > 0) W_VLR_d = payments < pending ? payments : pending;
  debug([&] {
    return " LQ090 CANT Anticipos " + numberText(advances) + " descontado " +
           numberText(deducted) + " pagos " + numberText(payments) + " base " +
           numberText(W_VLR_d);
  });
  // 8.
  return Outcome::HandOn;
}

}  // namespace tobra::concepts::lq090_detail
