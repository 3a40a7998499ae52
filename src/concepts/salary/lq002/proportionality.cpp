// LQ002, proportionality: the value and hours prorated to the days worked in the period, the
// February rule of the commercial calendar and the repricing at a salary change.
#include <string>

#include "concepts/common/proportional_days.h"
#include "concepts/salary/lq002/lq002_module.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/salary.h"

namespace tobra::concepts::lq002_detail {

using rt::eqCode;
using rt::numberText;

void Lq002Module::PROPORCIONAL() {
  if (EMP.ESTADO == "R") return;
  const bool proporcional = eqCode(TBC.PROPORCIONAL.raw(), "S");
  if (!proporcional && !(eqCode(TBC.PROPDTRV.raw(), "S") && MOD.INDDTRV != 0)) return;
  std::int32_t quitarIngreso_n = 1;
  TBC.VERAUSPRD = var("VerAusPrd");
  if (eqCode(TBC.PM1PS2.raw(), "R") && proporcional && eqCode(TBC.VERAUSPRD.raw(), "C"))
    quitarIngreso_n = 0;
  LOC.F_INI = GLO.F_INICIAL;
  if (quitarIngreso_n == 1 && EMP.F_ANTIGUEDAD > LOC.F_INI) LOC.F_INI = EMP.F_ANTIGUEDAD;
  MANEJOFEBRERO();
  // The days worked: on the commercial calendar ("TipCld" "C") the 31st is not a day of the
  // stay and February is completed by its rule alone; otherwise calendar days. A stay over the
  // whole period counts the whole period (a 1-31 month is not 31/30 of it, a 16-31 half-month
  // not 16/15, a February not 28/30), and no stay counts more than the period.
  const double counted =
      (rt::code(TBC.TIPCLD.raw()) == "C" ? commercialDaysOfStay(LOC.F_INI, GLO.F_FINAL)
                                         : GLO.F_FINAL - LOC.F_INI + 1) +
      DIASFEB_n;
  if (TNM.DIAS_P <= 0) TNM.DIAS_P = 1;
  LOC.DIASLAB = static_cast<std::int32_t>(
      periodShareDays(LOC.F_INI, GLO.F_FINAL, counted, TNM.DIAS_P));
  // A flexible part priced on the hours the group's posting already prorated is not prorated a
  // second time.
  if (prorateAgain_) {
    LOC.VALORPROP = GLO.W_VLR_LIQ / TNM.DIAS_P * LOC.DIASLAB;
    LOC.HORASPROP = GLO.W_HRS_LIQ / TNM.DIAS_P * LOC.DIASLAB;
    if (proporcional) CONTROLF_CAMBIO();
    GLO.W_VLR_LIQ = LOC.VALORPROP;
    GLO.W_HRS_LIQ = LOC.HORASPROP;
    groupProrated_ = true;
  }
  takeEmployeeOrganisation(proporcional);
}

void Lq002Module::MANEJOFEBRERO() {
  DIASFEB_n = 0;
  if (rt::monthOf(GLO.F_INICIAL) != 2) return;
  TBC.PAGADIASFEB = var("PagaDiasFeb");
  DIASFEB_n = februaryCompletionDays(TBC.PAGADIASFEB.raw(), TBC.TIPCLD.raw());
  debug("--fin manejofeb  SUMAR DIASFEB# " + std::to_string(DIASFEB_n) + " GLO:F_FINAL " +
        rt::dayText(GLO.F_FINAL));
}

void Lq002Module::CONTROLF_CAMBIO() {
  TBC.CTRFCAMBIO = var("CtrFCambio");
  if (!(TBC.CTRFCAMBIO == "S")) return;
  const double fcambio_d = GLO.F_INICIAL - 1;
  veks::O_CHGSAL(static_cast<Day>(fcambio_d), GLO.F_FINAL);
  Xw_F_Cambio_d = GLO.W_F_CAMBIO;
  debug(" Fecha Cambio GLO:Xw_F_Cambio$ " + rt::dayText(static_cast<Day>(Xw_F_Cambio_d)) +
        " entre fcambio$ " + rt::dayText(static_cast<Day>(fcambio_d)) +
        " Y GLO:F_Final " + rt::dayText(GLO.F_FINAL) + " GLO:F_Inicial " +
        rt::dayText(GLO.F_INICIAL));
  const SalaryChangeSplit split = splitAtSalaryChange(Xw_F_Cambio_d, LOC.F_INI, LOC.DIASLAB,
                                                      TNM.HRS_DIA, w_SalH_Ant_d, salHAct());
  if (!split.applies) return;
  debug(" en ControlF_cambio DIAS ANTERIORES Fecha Cambio Salario " +
        numberText(split.daysBefore) + " " + numberText(split.daysFrom) + " " +
        numberText(split.valueBefore) + " " + numberText(split.valueFrom));
  LOC.VALORPROP = split.value();
  LOC.HORASPROP = split.hours();
}

}  // namespace tobra::concepts::lq002_detail
