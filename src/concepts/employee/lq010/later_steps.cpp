// LQ010: the flexible and integral salary of the calculation, and the steps of calculations this
// procedure does not have yet. Each of those is named here and changes nothing while the
// variables that ask for it are unset; when the concept's variables (or its row) ask for one,
// nothing is posted for the concept, with one trace row whatever the debug settings: a value
// computed without the step could be wrong.
#include <string>

#include "concepts/employee/lq010/lq010_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"

namespace tobra::concepts::lq010_detail {

using rt::numberText;

void Lq010Module::notBuilt(std::string_view step, std::string_view because) {
  guard_.block(std::string(step) + " no disponible (" + std::string(because) + ")");
}

void Lq010Module::VERSALFLEXIBLE() {
  // 1. Flexible salary only.
  if (rt::code(GLO.HSLTPSALARIO.raw()) != "F") {
    debug([&] { return " Salario por Hora actual " + numberText(LOC.W_SALH_ACT); });
    return;
  }
  // 2. "70": the stored (desalarised) hourly salary is the one to use.
  TBC.MNJSALARIO = vars.asRead("MnjSalario", VariableKind::Grouping);
  if (rt::code(TBC.MNJSALARIO.raw()) == "70") return;
  // 3.
  if (GLO.HSLPORCDESAL <= 0) {
    data::trace(" Empleado Con Flexible Sin % DESALARIZACION Se calcula con el HSL " + employee());
    return;
  }
  // 4. The hourly salary at 100 %.
  LOC.W_SALH_ACT = rt::decDiv(LOC.W_SALH_ACT, rt::decDiv(GLO.HSLPORCDESAL, 100));
  debug([&] { return " Salario Hora al 100 " + numberText(LOC.W_SALH_ACT) + " % DESALARIZACION " +
                     numberText(GLO.HSLPORCDESAL); });
}

void Lq010Module::SALARIOINTEGRAL() {
  // 1. The monthly salary at 100 % and its desalarised part.
  LOC.SALARIOMES = LOC.W_SALH_ACT * TNM.HORS_POR_MES * GLO.HSLFCT;
  LOC.SALARIOMES70 = LOC.SALARIOMES * rt::decDiv(GLO.HSLPORCDESAL, 100);
  // 2. Integral salaries only.
  if (!rt::eqTrim(EMP.REL_LABORAL.raw(), VSY.REL_SALIN.raw())) return;
  // 3.
  const std::string how = rt::code(vars.asRead("FACT_PRES"));
  if (how != "S" && how != "D") return;
  // 4.
  const double factor = EMP.FACT_PREST > 0 ? EMP.FACT_PREST : VSY.PORC_SAL_INT;
  if (factor <= 0) return;
  // 5. The benefit factor taken out.
  if (how == "S")
    LOC.SALARIOMES = (1 - rt::decDiv(factor, 100)) * LOC.SALARIOMES;
  else
    LOC.SALARIOMES = rt::decDiv(LOC.SALARIOMES, rt::decDiv(factor, 100) + 1);
  // 6.
  LOC.SALARIOMES70 = LOC.SALARIOMES * rt::decDiv(GLO.HSLPORCDESAL, 100);
}

// The calculated row exists for flexible salary only; under other salary types it yields nothing.
void Lq010Module::BENEFICIOCALCULADO() {
  if (rt::code(GLO.HSLTPSALARIO.raw()) != "F") return;
  notBuilt("BENEFICIOCALCULADO", "EMPC:CALCULADO 1 con salario flexible");
}

// The hours proportion: without "Agrup_Cpt_BH" the value is not scaled.
void Lq010Module::PROPORCION() {
  TBC.AGRUP_CPT_BH = vars.asRead("Agrup_Cpt_BH", VariableKind::Grouping);
  if (TBC.AGRUP_CPT_BH.blank()) return;
  notBuilt("PROPORCION", "Agrup_Cpt_BH");
}

// The equality factor: only when "AplicFactIgu" is "S" (and not under indicator pay).
void Lq010Module::FACTORIGUALDAD() {
  if (rt::code(GLO.HSLTPSALARIO.raw()) == "I") return;
  TBC.APLICFACTIGU = vars.asRead("AplicFactIgu", VariableKind::Grouping);
  if (TBC.APLICFACTIGU.trim() != "S") return;
  notBuilt("FACTORIGUALDAD", "AplicFactIgu S");
}

// Indicator pay: without a reported executed amount the value stays 0.
void Lq010Module::INDICADORES() {
  if (W_REP_n <= 0 || LOC.REPORTADO <= 0) return;
  notBuilt("INDICADORES", "GLO:HSLTPSALARIO I");
}

// The income control: only when "Ctl_Ing" is "S".
void Lq010Module::CONTROLINGRESO() {
  if (rt::code(TBC.CTL_ING.raw()) != "S") return;
  notBuilt("CONTROLINGRESO", "Ctl_Ing S");
}

// The absence, incapacity and vacation reduction of the row ("RestAusIncVac" "S").
void Lq010Module::RESTAUSINCVAC() { notBuilt("RESTAUSINCVAC", "RestAusIncVac S"); }

// The arithmetic averages of the second employee cycle ("RftePromedio" "S").
void Lq010Module::VERPROMEDIOARIT() { notBuilt("VERPROMEDIOARIT", "RftePromedio S"); }
void Lq010Module::VERRESTOPROMARIT() {}

}  // namespace tobra::concepts::lq010_detail
