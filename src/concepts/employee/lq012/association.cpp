// LQ012: the association row of the concept, its filters, its value and the time proportion.
#include <string>

#include "concepts/employee/lq012/lq012_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq012_detail {

using rt::numberText;

void Lq012Module::LQASO_() {
  // 1. The concept the row is kept under.
  LOC.CPT_ASE = conceptCode();
  read(Tbc::CPTASOEQ);
  if (!TBC.blank(Tbc::CPTASOEQ)) LOC.CPT_ASE = rt::trim(TBC.text(Tbc::CPTASOEQ));
  if (!TBC.blank(Tbc::OTROCPTO)) LOC.CPT_ASE = rt::trim(TBC.text(Tbc::OTROCPTO));
  // 2. The register no longer holds the carried-in value.
  GLO.W_VLR_LIQ = 0;
  carriedInHeld_ = false;
  // 3. The row.
  ASE.clear();
  ASE.EMPLEADO = rt::trim(EMP.EMPLEADO.raw());
  ASE.ASOCIACION = rt::trim(GLO.TAB_C.Asociacion.raw());
  ASE.CONCEPTO = LOC.CPT_ASE.trim();
  const int rc = ASE.get(ASE.ASELLAVE);
  if (rc != data::kNoError) {
    if (rc != data::kRecordNotFound) {
      // A read that failed is not a missing row.
      guard_.readFailed();
      data::trace(" LQ012 ERROR LEYENDO ASE " + std::to_string(rc) + " " + data::errorText() +
                  " EMPLEADO " + employee() + " CONCEPTO " + conceptCode());
      return;
    }
    ASE.clear();
    debug([&] { return " no uBICADA Asociacion " + GLO.TAB_C.Asociacion.trim() + " Concepto " +
                       LOC.CPT_ASE.trim() + " Empleado " + employee(); });
    return;
  }
  const auto rowSlot = static_cast<std::uint8_t>(ASE.COND_PER > 0 ? ASE.COND_PER : 0);
  // 4. The row's conditioner.
  if (ASE.COND_PER > 0 && veks::O_CONPER(rowSlot) == 0) {
    RESTRICCIOVAC();
    if (exit_n == 1) return;
  }
  // 5. The row's validity (a row without an end date ends here); "S" as configured.
  if (rt::eqTrim(TBC.text(Tbc::LIQFECHAS), "S") &&
      (ASE.FECHA_INI.date > GLO.F_FINAL || ASE.FECHA_FIN.date < GLO.F_INICIAL)) {
    debug([&] { return " LQ012 Asociacion fuera de fechas " + GLO.TAB_C.Asociacion.trim(); });
    return;
  }
  // 6. The agreement being liquidated.
  if (GLO.IND_CONVENIO == 1 && !ASE.CONVENIO.blank()) {
    if (!rt::eqTrim(ASE.CONVENIO.raw(), GLO.CONVENIO.raw())) return;
    if (ASE.CNSEMPZ > 0 && ASE.CNSEMPZ != EMPZ.CNSEMPZ) return;
  }
  // 7.
  read(Tbc::AGRUP_CPT_BA);
  w_Base_V_d = 0;
  // 8. The percentage methods, or the fixed value.
  if (ASE.PORCENT > 0)
    PORCENTAJE();
  else if (ASE.VR_FIJO > 0)
    VALORFIJO();
  if (guard_.blocked()) return;
  // 9.
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  // 10. No hour grouping: no time proportion.
  read(Tbc::AGRUP_CPT_BH);
  if (TBC.blank(Tbc::AGRUP_CPT_BH)) return;
  // 11. The hours of the grouping in the run, less the hours of the absence grouping.
  read(Tbc::AGRUP_CPT_AU);
  w_Base_H_d = veks::O_BASELQ(rt::trim(TBC.text(Tbc::AGRUP_CPT_BH)), EMP.EMPLEADO, 1, GLO.WSUMAJU);
  w_HrsRest_d = 0;
  if (!TBC.blank(Tbc::AGRUP_CPT_AU))
    w_HrsRest_d = veks::O_BASENV(rt::trim(TBC.text(Tbc::AGRUP_CPT_AU)), EMP.EMPLEADO, 1);
  if (w_HrsRest_d > 0) w_Base_H_d -= w_HrsRest_d;
  // 12. A base within a hundredth of the month's hours is the month's hours ("S" as
  // configured).
  w_Base_HInt_d = rt::roundTo(w_Base_H_d, 0.01);
  read(Tbc::LIMITAHRS_TNM);
  if (rt::eqTrim(TBC.text(Tbc::LIMITAHRS_TNM), "S") && w_Base_HInt_d == TNM.HORS_POR_MES)
    w_Base_H_d = TNM.HORS_POR_MES;
  // 13.
  LOC.TIEMPO = 0;
  read(Tbc::PROMHRS);
  if (ASE.COND_PER > 0 && veks::O_CONPER(rowSlot) != 0) TBC.set(Tbc::PROMHRS, "M");
  // 14. The reference hours.
  const std::string promHrs = TBC.code(Tbc::PROMHRS);
  if (promHrs == "P" || promHrs == "T") {
    LOC.TIEMPO = TNM.DIAS_P * TNM.HRS_DIA * Fact_d;
  } else if (promHrs == "M") {
    LOC.TIEMPO = rt::finiteOrZero(rt::toNumber(rt::trim(vars.asRead("Tiempo"))));
    if (!(LOC.TIEMPO > 0)) LOC.TIEMPO = TNM.HORS_POR_MES * Fact_d;
    PAGAMES();
    if (guard_.blocked()) return;
    w_Base_H_d += Hpagado_d;
  } else if (promHrs == "F") {
    LOC.TIEMPO = rt::finiteOrZero(rt::toNumber(rt::trim(vars.asRead("Tiempo"))));
    if (!(LOC.TIEMPO > 0)) LOC.TIEMPO = 1;
  } else {
    LOC.TIEMPO = GLO.TAB_C.Cantidad;
  }
  // 15.
  if (!(LOC.TIEMPO > 0)) return;
  CTROLDIA31();
  if (guard_.blocked()) return;
  // 16. The proportion; "MENOR" never raises the value.
  if (w_Base_H_d != LOC.TIEMPO) {
    read(Tbc::TIPOTIEMPO);
    const bool onlyDown = TBC.code(Tbc::TIPOTIEMPO) == "MENOR";
    if (!onlyDown || w_Base_H_d < LOC.TIEMPO)
      GLO.W_VLR_LIQ = rt::decDiv(GLO.W_VLR_LIQ * w_Base_H_d, LOC.TIEMPO);
  }
  debug([&] { return " LQ012 LQASO_ Horas " + numberText(w_Base_H_d) + " LOC:TIEMPO " +
                     numberText(LOC.TIEMPO) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ); });
}

}  // namespace tobra::concepts::lq012_detail
