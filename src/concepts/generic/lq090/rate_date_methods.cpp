// LQ090's base methods that look beyond the concept's grouping (AC below) to the employee's
// situation: the rate table at the monthly salary ("VT") or at the salary plus the previous 30
// days' payments, per novelty hour ("SPT"); a share of the run's value while, or once, a date kept
// in an employee variable and moved forward by some years lies before the period ("VE"); and the
// gross-up by the percentage of the employee's association row ("FLE").
#include <string>

#include "concepts/common/switches.h"
#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/employee_vars.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/novelties.h"
#include "platform/veks/rates.h"
#include "platform/veks/read_failures.h"

namespace tobra::concepts::lq090_detail {

using rt::numberText;

namespace {

const std::string& AC(const GRPTBC& tbc) { return tbc.text(F::AGRUP_CPT_AC); }

}  // namespace

bool Lq090Module::rowRead(int rc, const char* operation, const char* table) {
  if (rc == data::kNoError) return true;
  // Absent: no base. A row that cannot be read is a failed read: nothing of the concept is
  // posted.
  if (rc != data::kRecordNotFound) {
    veks::traceReadError(operation, table, rc);
    guard.readFailed();
  }
  return false;
}

bool Lq090Module::rateAtSalary() {
  if (veks::O_TABIMP(TBC.text(F::TABLAIMP), LOC.SALARIOMES) > 0) return true;
  debug([&] {
    return " No liquidado por Valor de Tabla de Impuestos " + TBC.trimmed(F::TABLAIMP) +
           " no encontrado " + "Para salario " + numberText(LOC.SALARIOMES);
  });
  return false;
}

Outcome Lq090Module::base_VT() {
  // 1.
  TBC.read(F::TABLAIMP);
  if (TBC.blank(F::TABLAIMP)) return Outcome::End;
  // 2-4.
  monthlySalary(1);
  if (!rateAtSalary()) return Outcome::End;
  W_VLR_d = TIM.VAR_IMP_01;
  // 5. The grouping's run value goes on as the hours.
  W_HRS_d = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (!(W_HRS_d > 0)) return Outcome::End;
  // 6. Hours carried into the concept are dropped: the final operation adds the run value.
  GLO.W_HRS_LIQ = 0;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_SPT() {
  // 1.
  TBC.read(F::TABLAIMP);
  TBC.read(F::TIPCLD);
  if (TBC.blank(F::TIPCLD)) TBC.setText(F::TIPCLD, NOM.CALENDARIO.raw());
  TBC.read(F::LIQHRS);
  // 2.
  if (TBC.blank(F::TABLAIMP)) return Outcome::End;
  TBC.read(F::CPTOPAGO);
  if (TBC.blank(F::CPTOPAGO)) return Outcome::End;
  // 3-4. The monthly salary, without the integral-salary share when so configured.
  monthlySalary(1);
  integralSalaryReduction();
  // 5. The 31 calendar days before the period, or 30 days of the commercial calendar.
  F_fin_d = GLO.F_INICIAL - 1;
  F_ini_d = F_fin_d - 30;
  if (TBC.trimmed(F::TIPCLD) == "C") F_ini_d = veks::O_FCHCOMERCIAL(F_fin_d, 30, "-");
  // 6.
  W_vlrACU_d = veks::O_SALPRO(TBC.text(F::CPTOPAGO), EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                              F_ini_d, F_fin_d, 0);
  LOC.SALARIOMES = LOC.SALARIOMES + W_vlrACU_d;
  debug([&] {
    return " LQ090 SPT Pagado " + rt::dayText(F_ini_d) + " a " + rt::dayText(F_fin_d) + " " +
           numberText(W_vlrACU_d) + " salario " + numberText(LOC.SALARIOMES);
  });
  // 7.
  if (!rateAtSalary()) return Outcome::End;
  // 8. Per novelty hour.
  W_VLR_d = TIM.VAR_IMP_01;
  W_HRS_d = veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 1);
  W_VLR_d = W_VLR_d * W_HRS_d;
  // 9. "S" as written: the hours become the entry's quantity instead.
  if (TBC.trimmed(F::LIQHRS) == "S") {
    GLO.TAB_C.Cantidad = W_HRS_d;
    W_HRS_d = 0;
  }
  return Outcome::HandOn;
}

Outcome Lq090Module::base_VE() {
  // 1.
  TBC.read(F::VAREMV);
  TBC.read(F::TOPEANO);
  TBC.read(F::TPCTROL);
  TBC.read(F::FACT_BASE);
  const double years = rt::toNumber(TBC.trimmed(F::TOPEANO));
  // 2.
  if (TBC.blank(F::VAREMV) || years == 0 || TBC.number(F::FACT_BASE) == 0 ||
      TBC.blank(F::TPCTROL))
    return Outcome::End;
  // 3. The employee's date.
  EMV.clear();
  EMV.EMPLEADO = EMP.EMPLEADO.raw();
  EMV.VARIABLE_ = TBC.trimmed(F::VAREMV);
  if (!rowRead(EMV.get(EMV.EMVLLAVE), "LQ090 VE", "EMV")) {
    debug([&] { return " LQ090 VE Variable " + TBC.trimmed(F::VAREMV) + " no encontrada"; });
    return Outcome::End;
  }
  // 4.
  LOC.FECHA_EMV = rt::whole(rt::toNumber(rt::trim(EMV.DATO.raw())));
  if (LOC.FECHA_EMV < 1) return Outcome::End;
  // 5. The date moved by the years, 365 days a year.
  LOC.FECHAF_EMV = rt::whole(
      (rt::Decimal::fromDouble(years) * rt::Decimal::fromInt(365) +
       rt::Decimal::fromInt(LOC.FECHA_EMV)).trunc().toDouble());
  // 6. To the first day of the following month.
  const Day last = rt::date(rt::monthOf(LOC.FECHAF_EMV), veks::O_LASTDAY(LOC.FECHAF_EMV),
                            rt::yearOf(LOC.FECHAF_EMV));
  LOC.FECHAF_EMV = last + 1;
  debug([&] {
    return " LQ090 VE Fecha " + rt::dayText(LOC.FECHA_EMV) + " limite " +
           rt::dayText(LOC.FECHAF_EMV);
  });
  // 7. "A" pays while the limit is not before the period, "D" once it is.
  const std::string control = TBC.code(F::TPCTROL);
  if (control == "A") {
    if (!(LOC.FECHAF_EMV >= GLO.F_INICIAL)) return Outcome::End;
  } else if (control == "D") {
    if (!(LOC.FECHAF_EMV < GLO.F_INICIAL)) return Outcome::End;
  } else {
    return Outcome::End;
  }
  // 8.
  W_VLR_d = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 0, GLO.WSUMAJU) *
            (TBC.number(F::FACT_BASE) / 100);
  return Outcome::HandOn;
}

Outcome Lq090Module::base_FLE() {
  // 1.
  w_vlrPago_d = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  // 2. The association is kept in the entry for the rest of the concept.
  GLO.TAB_C.Asociacion = ConceptVariables().asRead("Asociacion", VariableKind::Plain, 0);
  TBC.read(F::CPTASOCIACION);
  // 3.
  const std::string association = rt::trim(GLO.TAB_C.Asociacion.raw());
  if (switchCode(association).empty() || TBC.blank(F::CPTASOCIACION) || !(w_vlrPago_d > 0))
    return Outcome::End;
  // 4.
  W_VLR_d = 0;
  ASE.clear();
  ASE.EMPLEADO = EMP.EMPLEADO.raw();
  ASE.ASOCIACION = association;
  ASE.CONCEPTO = TBC.trimmed(F::CPTASOCIACION);
  if (!rowRead(ASE.get(ASE.ASELLAVE), "LQ090 FLE", "ASE")) {
    debug([&] {
      return " Asociacion No encontrada " + association + " Concepto " + conceptCode() +
             " EMP:EMPLEADO " + rt::trim(EMP.EMPLEADO.raw());
    });
    return Outcome::End;
  }
  // 5. A percentage of 100 leaves nothing to gross up against: no base, with a trace row.
  const double percent = ASE.PORCENT;
  if (!divisible(100 - percent, "100 - ASE:PORCENT")) return Outcome::End;
  W_VLR_d = w_vlrPago_d * percent / (100 - percent);
  debug([&] {
    return " LQ090 FLE Asociacion " + association + " porcentaje " + numberText(percent) +
           " base " + numberText(W_VLR_d);
  });
  if (!(W_VLR_d > 0)) return Outcome::End;
  return Outcome::HandOn;
}

}  // namespace tobra::concepts::lq090_detail
