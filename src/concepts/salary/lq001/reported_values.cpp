// LQ001, reported values: when hours or a value were reported for the basic salary in the
// period, they are taken instead of the calculation: the hours not worked chosen by "Pm1Ps2" are
// subtracted and the rest valued at the hourly salary, unless a value was reported; or the
// reported hours are handed to the hours-based procedure.
#include <string>

#include "concepts/salary/lq001/lq001_module.h"
#include "concepts/salary/lq002/lq002.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/absences.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq001_detail {

using rt::eqCode;
using rt::numberText;

void Lq001Module::VALORESREPORTADOS() {
  GLO.W_HRS_BAS = 0;
  w_HrsR_d = 0;
  debug([&] {
    return std::string(" VALORESREPORTADOS W_REP# " + std::to_string(W_REP_n) + " TBC:Pm1Ps2 " +
                       TBC.PM1PS2.trim() + " GLO:w_hrs " + numberText(GLO.W_HRS) + " GLO:w_vlr " +
                       numberText(GLO.W_VLR));
  });

  // Whether an employee on vacation with reported values goes to the hours-based procedure.
  auto eachSpell = [&](void (Lq001Module::*step)()) {
    LOC.W_VAC = 9;
    veks::forEachSpell([&](std::size_t number, const veks::GLOQVAC_Entry&) {
      GLOQVAC_n = static_cast<std::int32_t>(number);
      (this->*step)();
    });
  };
  if (GLO.W_VAC == 9)
    eachSpell(&Lq001Module::VACVALORESREPORTADOS);
  else
    VACVALORESREPORTADOS();

  const std::string respond = rt::upper(rt::trim(TBC.RESPNOVREP.raw()));
  if (respond == "S")
    TBC.PM1PS2 = "C";
  else if (respond == "I")
    return;  // the reported values stand as they are

  if (TBC.PM1PS2.raw() == "C") {
    const double factor = GLO.TAB_C.Factor;
    GLO.TAB_C.Factor = 1.0;
    concepts::LQ002();
    GLO.TAB_C.Factor = factor;
    ended_ = true;
    return;
  }

  w_HrsR_d = 0;
  if (TBC.PM1PS2.raw() == "R") {
    RESTA_BAS();
    SALIRPORVAC_n = 0;
    wDiaVac_d = 0;
    if (GLO.W_VAC == 9) {
      eachSpell(&Lq001Module::VACRESTBAC);
    } else {
      VACRESTBAC();
      if (SALIRPORVAC_n == 1) {
        debug([&] {
          return std::string(
              " VALORESREPORTADOS No Liquidado: salio a vacaciones antes del periodo");
        });
        ended_ = true;
        return;
      }
    }
    w_HrsR_d = wDiaVac_d * HRSDIA_d;
  }

  GLO.W_HRS_BAS += w_HrsR_d;
  WHRSAUS = 0;
  RESTARPORPM1PS2I();
  if (!TBC.AGRUP_RST.blank()) AGRUP_RST();
  GLO.W_VLR_LIQ = GLO.W_VLR;
  // The Sunday week control over the period of the reported values: the Sundays it counts as
  // lost are traced, not subtracted from the reported hours.
  rangeStart_d = GLO.F_INICIAL;
  rangeEnd_d = GLO.F_FINAL;
  VERDOM();

  if (GLO.W_F_CAMBIO > 0) {
    CONTROLF_CAMBIO();
    GLO.W_HRS_LIQ = GLO.W_HRS_BASA + GLO.W_HRS_BASD - HRSBASANT - HRSBASACT;
    GLO.W_HRS_BASA -= HRSBASANT;
    GLO.W_HRS_BASD -= HRSBASACT;
    if (GLO.W_VLR_LIQ <= 0)
      GLO.W_VLR_LIQ = GLO.W_HRS_BASA * GLO.W_SALH_ANT + GLO.W_HRS_BASD * GLO.W_SALH_ACT;
  } else {
    GLO.W_HRS_LIQ = GLO.W_HRS - GLO.W_HRS_BAS;
    if (GLO.W_VLR_LIQ <= 0) GLO.W_VLR_LIQ = GLO.W_HRS_LIQ * GLO.W_SALH_ACT;
  }
  debug([&] {
    return std::string(" VALORESREPORTADOS GLO:w_hrs_bas " + numberText(GLO.W_HRS_BAS) +
                       " GLO:w_hrs_liq " + numberText(GLO.W_HRS_LIQ) + " GLO:w_vlr_liq " +
                       numberText(GLO.W_VLR_LIQ));
  });
}

void Lq001Module::VACVALORESREPORTADOS() {
  if (GLO.W_VAC == 1 && rt::trim(TBC.RESPNOVREPR.raw()) == "S" && W_REP_n > 0) TBC.PM1PS2 = "C";
}

void Lq001Module::VACRESTBAC() {
  // Left on vacation before the period: nothing to liquidate. Otherwise the vacation days of the
  // period are taken off the reported hours.
  if (GLO.W_VAC == 2 && GLO.F_SAL_R < GLO.F_INICIAL) {
    SALIRPORVAC_n = 1;
    return;
  }
  wDiaVac_d += veks::O_RSTVAC(EMP.EMPLEADO.raw(), GLO.F_INICIAL, GLO.F_FINAL, VSY.CLASE_DIA.raw());
}

}  // namespace tobra::concepts::lq001_detail
