// LQ002, proportionality: the value and hours prorated to the days worked in the period, the
// February rule of the commercial calendar and the repricing at a salary change.
#include <string>

#include "concepts/salary/lq002/lq002_module.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/calendar.h"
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
  LOC.DIASLAB = GLO.F_FINAL - LOC.F_INI + 1 + DIASFEB_n;
  if (LOC.DIASLAB <= 0) LOC.DIASLAB = 1;
  if (TNM.DIAS_P <= 0) TNM.DIAS_P = 1;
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
  GLO.TAB_N.AREA = EMP.AREA.raw();
  GLO.TAB_N.DPTO = EMP.DPTO.raw();
  GLO.TAB_N.SUBGRUPO = EMP.SUBGRUPO.raw();
  if (proporcional) {
    GLO.TAB_N.CCOSTO = EMP.CCOSTO.raw();
    GLO.W_CCOSTO = EMP.CCOSTO.raw();
  }
}

void Lq002Module::MANEJOFEBRERO() {
  DIASFEB_n = 0;
  if (rt::monthOf(GLO.F_INICIAL) != 2) return;
  TBC.PAGADIASFEB = var("PagaDiasFeb");
  if (TBC.PAGADIASFEB.blank() || eqCode(TBC.PAGADIASFEB.raw(), "N")) return;
  if (!eqCode(TBC.TIPCLD.raw(), "C")) return;
  const double DayF_d = veks::O_LASTDAY(GLO.F_INICIAL);
  const double FechaFeb_d = rt::date(2, static_cast<int>(DayF_d), rt::yearOf(GLO.F_INICIAL));
  debug("-- en manejofebrero DayF$ " + numberText(DayF_d) + " FechaFeb$ " +
        rt::dayText(static_cast<Day>(FechaFeb_d)) + " GLO:F_FINAL " +
        rt::dayText(GLO.F_FINAL));
  if (GLO.F_FINAL != FechaFeb_d) return;
  DIASFEB_n = static_cast<std::int32_t>(rt::truncWhole(30 - DayF_d));
  debug("--fin manejofeb  SUMAR DIASFEB# " + std::to_string(DIASFEB_n));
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
  if (Xw_F_Cambio_d <= 0) return;
  const double w_DA_d = Xw_F_Cambio_d - LOC.F_INI;
  if (w_DA_d <= 0) return;
  const double hoursBefore = w_DA_d * TNM.HRS_DIA;
  const double w_DD_d = LOC.DIASLAB - w_DA_d;
  const double hoursAfter = w_DD_d * TNM.HRS_DIA;
  const double w_valor_antes_d = hoursBefore * w_SalH_Ant_d;
  const double w_valor_despues_d = hoursAfter * salHAct();
  debug(" en ControlF_cambio DIAS ANTERIORES Fecha Cambio Salario " + numberText(w_DA_d) + " " +
        numberText(w_DD_d) + " " + numberText(w_valor_antes_d) + " " +
        numberText(w_valor_despues_d));
  LOC.VALORPROP = w_valor_antes_d + w_valor_despues_d;
  LOC.HORASPROP = hoursBefore + hoursAfter;
}

}  // namespace tobra::concepts::lq002_detail
