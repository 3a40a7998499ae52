// LQ001, vacation gate: whether the employee's vacation situation lets the basic salary be
// liquidated in this period at all (before anything is computed), with the check against the
// vacation pay already liquidated; and the basic salary's rounded posting.
#include <string>

#include "concepts/salary/lq001/lq001_module.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/movements.h"
#include "platform/veks/rounding.h"
#include "restriction/restriction_values.h"

namespace tobra::concepts::lq001_detail {

using rt::eqCode;
using rt::numberText;

void Lq001Module::VERVACACIONES() {
  TBC.VACPAR = var("VacPar");
  const bool vacPar = rt::trim(TBC.VACPAR.raw()) == "S";
  switch (GLO.W_VAC) {
    case 1: {  // on vacation over the period
      SUMHORAS_d = 0;
      if (vacPar && GLO.BAS_PEN_V == "S") REVFEBRERO_PORVAC();
      if (SUMHORAS_d <= 0) {
        const bool reported = rt::trim(TBC.RESPNOVREPR.raw()) == "S" && W_REP_n > 0;
        if (!reported && !eqCode(MOD.CPAGPERVAC.raw(), "S")) SALIRPORVAC_n = 1;
      }
      break;
    }
    case 2: {  // leaves in the period
      if (GLO.F_SAL_R > GLO.F_INICIAL) {
        if (rt::trim(TBC.ANTPERVAC.raw()) != "S" && GLO.F_SAL_R > GLO.F_FINAL &&
            MOD.TIPOPERIODO == "V")
          SALIRPORVAC_n = 1;
        TBC.VALIDAAGRVAC = var("ValidaAgrVac");
        if (eqCode(TBC.VALIDAAGRVAC.raw(), "S")) {
          XFINI_d = GLO.F_I;
          XFFIN_d = GLO.F_F;
          VALIDAR_BAS_VAC();
        }
      } else if (GLO.F_REG_R > GLO.F_FINAL) {
        // Away for the whole period: the refund check posts the values as they stand (0 and 0).
        if (eqCode(MOD.VERIFICAVAC.raw(), "S")) O_GRABMVTO();
        if (!(W_REP_n > 0 && eqCode(TBC.RESPNOVREP.raw(), "S"))) SALIRPORVAC_n = 1;
        SUMHORAS_d = 0;
        if (vacPar) REVFEBRERO_PORVAC();
        if (SUMHORAS_d > 0) SALIRPORVAC_n = 0;
      }
      break;
    }
    case 3: {  // returns in the period
      TBC.VALIDAAGRVAC = var("ValidaAgrVac");
      const std::string rule = rt::upper(rt::trim(TBC.VALIDAAGRVAC.raw()));
      if (rule == "S") {
        if (GLO.F_REG_R > GLO.F_FINAL) {
          XFINI_d = GLO.F_I;
          XFFIN_d = GLO.F_F;
          VALIDAR_BAS_VAC();
        }
      } else if (rule == "D") {
        VALIDAR_BAS_VAC();
      } else if (GLO.F_REG_R > GLO.F_FINAL) {
        SALIRPORVAC_n = 1;
      } else if (GLO.BAS_PEN_V == "S" || GLO.F_REG_R == GLO.F_FINAL) {
        // the basic salary goes on
      } else {
        const std::string verify = rt::upper(rt::trim(MOD.VERIFICAVAC.raw()));
        const bool check = verify == "I" || (verify == "S" && eqCode(TBC.PAGACOMPLETO.raw(), "S"));
        if (check) {
          XFINI_d = GLO.F_INICIAL;
          XFFIN_d = GLO.F_FINAL;
          VALIDAR_BAS_VAC();
        }
      }
      break;
    }
    default:  // no vacation activity (0), and the states the library sets (4, 5, 7)
      break;
  }
  debug([&] {
    return std::string(" VERVACACIONES GLO:W_VAC " + std::to_string(GLO.W_VAC) + " SALIRPORVAC# " +
                       std::to_string(SALIRPORVAC_n));
  });
}

void Lq001Module::VALIDAR_BAS_VAC() {
  if (SALIRPORVAC_n == 1) return;
  TBC.AGRVAC = var("AgrVac");
  if (rt::trim(TBC.AGRVAC.raw()).empty()) return;
  VLR_VAC_d = veks::O_SALPRO(rt::trim(TBC.AGRVAC.raw()), EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                             EMP.CLASE_NOM.raw(), static_cast<Day>(rt::truncWhole(XFINI_d)),
                             static_cast<Day>(rt::truncWhole(XFFIN_d)), 0);
  if (VLR_VAC_d > 0) {
    // Vacation pay already liquidated in the range: no basic salary, and no later restricted
    // posting of the employee either.
    SALIRPORVAC_n = 1;
    GLO.W_HRS = 0;
    restriction::RT.N_RCALL = 1;
  }
  debug([&] {
    return std::string(" VALIDAR_BAS_VAC TBC:AgrVac " + TBC.AGRVAC.trim() + " VLR_VAC$ " +
                       numberText(VLR_VAC_d));
  });
}

void Lq001Module::O_GRABMVTO() {
  if (!mayPost()) return;
  GLO.W_VLR_LIQ =
      veks::roundByCode(GLO.W_VLR_LIQ, GLO.TAB_C.Redondeo.raw(), veks::RoundingTable::Movement);
  GLO.W_T_DEV += GLO.W_VLR_LIQ;
  restoreFinal();
  veks::O_GRABMVTO();
}

}  // namespace tobra::concepts::lq001_detail
