// LQ010: the fixed value of an indicated row, whole or spread over the month, the cap step and
// the movement's base.
#include <string>

#include "concepts/common/month_window.h"
#include "concepts/common/salary_cap.h"
#include "concepts/employee/lq010/lq010_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"

namespace tobra::concepts::lq010_detail {

using rt::numberText;

void Lq010Module::VALORFIJO() {
  // 1.
  TBC.TPVLRFIJO = vars.asRead("TpVlrFijo");
  if (rt::code(TBC.TPVLRFIJO.raw()) == "M")
    FIJOMES();
  else
    GLO.W_VLR_LIQ += EMPC.VALOR;
  if (guard_.blocked()) return;
  // 2.
  TBC.RFTEPROMEDIO = vars.asRead("RftePromedio");
  TBC.RESTAUSINCVAC = vars.asRead("RestAusIncVac");
  if (rt::code(TBC.RESTAUSINCVAC.raw()) == "S") RESTAUSINCVAC();
  // 3. The arithmetic averages of the second employee cycle.
  if (rt::code(TBC.RFTEPROMEDIO.raw()) == "S") {
    WVLRLIQ_d = GLO.W_VLR_LIQ;
    VERPROMEDIOARIT();
    VERRESTOPROMARIT();
    return;
  }
  // 4.1 The salary the cap is measured against.
  TBC.TPTOPE = vars.asRead("TpTope");
  if (rt::code(TBC.TPTOPE.raw()) == "S")
    SlrTope_d = LOC.SALARIOMES;
  else
    PORAGRUPACION();
  // 4.2
  TBC.MNJTOPE = vars.asRead("MnjTope");
  const SalaryCap cap = TOPE_SALARIOS(vars);
  TBC.SALARIOSTOPE = cap.kind;
  TBC.NSALTOPE = cap.times;
  VlrTop_d = cap.cap;
  debug([&] { return "Tope Minimo por SalariosTope  " + numberText(VlrTop_d) + " " +
                     numberText(TBC.NSALTOPE); });
  // 4.3
  if (rt::code(TBC.MNJTOPE.raw()) == "G") SOLOGRABADO();
  // 4.4 The monthly equivalent of the row, stored with the movement. The rounding has a step of
  // 0, which leaves the amount as it is.
  const double periodHours = TNM.DIAS_P * TNM.HRS_DIA;
  if (!guard_.divisible(periodHours, "TNM:DIAS_P x TNM:HRS_DIA")) return;
  GLO.MLQBASE = rt::roundTo(rt::decDiv(EMPC.VALOR, periodHours) * TNM.HORS_POR_MES * Fact_d, 0);
}

void Lq010Module::FIJOMES() {
  if (!guard_.divisible(TNM.DIAS_P, "TNM:DIAS_P")) return;
  // The whole periods the month holds, as the associations count them: a monthly value is paid
  // whole over the month's periods, the same share in each whatever the month's days. Divided by
  // the fraction of periods (31 / 15 = 2.0666...), 300,000 a month would pay 290,323 in March and
  // 321,429 in February on a monthly payroll, never the month's value.
  Npermes_d = wholePeriodsInMonth(TNM.DIAS_P);
  GLO.W_VLR_LIQ += rt::decDiv(EMPC.VALOR, Npermes_d);
  debug([&] { return " LQ010 FIJOMES Npermes$ " + numberText(Npermes_d) + " EMPC:VALOR " +
                     numberText(EMPC.VALOR); });
}

void Lq010Module::PORAGRUPACION() {
  TBC.AGRSALARIO = vars.asRead("AgrSalario", VariableKind::Grouping);
  if (TBC.AGRSALARIO.blank()) return;
  SlrTope_d = veks::O_BASELQ(TBC.AGRSALARIO.trim(), EMP.EMPLEADO, 0, GLO.WSUMAJU);
}

void Lq010Module::SOLOGRABADO() {
  // 1.
  if (VlrTop_d > SlrTope_d) return;
  // 2. At or above the cap (always with no cap): the whole row amount.
  GLO.W_VLR_LIQ = EMPC.VALOR;
  debug([&] { return "Por Mayor  SlrTope$  " + numberText(SlrTope_d) + " VlrTop$ " +
                     numberText(VlrTop_d) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ); });
  // 3. Posted under CptGrabado, whose variables the rest of the call reads; the entry keeps that
  // code for the rest of the call (the procedure's exit gives the driver its own code back).
  if (GLO.W_VLR_LIQ > 0 && !TBC.CPTGRABADO.blank()) {
    LOC.CONCEPTO = GLO.TAB_C.Concepto.raw();
    GLO.TAB_C.Concepto = TBC.CPTGRABADO.trim();
  }
}

}  // namespace tobra::concepts::lq010_detail
