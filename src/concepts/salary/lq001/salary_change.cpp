// LQ001, salary change inside the period: the days before the change are paid at the earlier
// hourly salary (GLO:W_SALH_ANT), the days from it at the new one (GLO:W_SALH_ACT). The hours not
// worked are split into a part before and a part from the change, then the paid hours and the
// value are split by the vacation situation.
#include <string>

#include "concepts/salary/lq001/lq001_module.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/calendar.h"
#include "platform/veks/days.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq001_detail {

using rt::dayText;
using rt::eqCode;
using rt::numberText;

void Lq001Module::VERIFICA_CAMBI_SAL() {
  if (GLO.W_HRS_BAS > 0 || GLO.W_VAC != 0) {
    Finicambisal_d = GLO.F_INICIAL;
    if (EMP.F_ANTIGUEDAD > Finicambisal_d) Finicambisal_d = EMP.F_ANTIGUEDAD;
    W_DA_d = GLO.W_F_CAMBIO - Finicambisal_d;
    W_DD_d = GLO.F_FINAL - GLO.W_F_CAMBIO + 1;
    WP_d = GLO.F_FINAL - Finicambisal_d + 1;
    const std::string codes = rt::trim(TBC.PM1PS1.raw()) + rt::trim(TBC.PM2PS1.raw());
    // Holidays and Sundays before the change.
    DiaRst_d = 0;
    FchIni_d = Finicambisal_d;
    FchFinRst_d = GLO.W_F_CAMBIO - 1;
    LOC.TIPOSDEDIAS = codes;
    RESTAROTRORD();
    DiaRstAnt_d = DiaRst_d;
    // And from it (up to the day before leaving on vacation when the employee leaves in the
    // period and is back after it).
    DiaRst_d = 0;
    FchIni_d = GLO.W_F_CAMBIO;
    FchFinRst_d = F_FINALO;
    if (GLO.W_VAC == 2 && GLO.F_INICIAL <= GLO.F_SAL_R && GLO.F_SAL_R <= GLO.F_FINAL &&
        GLO.F_REG_R > GLO.F_FINAL)
      FchFinRst_d = GLO.F_SAL_R - 1;
    LOC.TIPOSDEDIAS = codes;
    RESTAROTRORD();
    DiaRstAct_d = DiaRst_d;
    if (rt::trim(TBC.LIQCAMSAL.raw()) != "S") {
      GLO.W_HRS_BASD = DiaRstAct_d + HRSBASACT;
      GLO.W_HRS_BASA = DiaRstAnt_d + HRSBASANT;
      if (TBC.PM1PS2.raw() != "I" && WP_d > 0) {
        GLO.W_HRS_BASA = DiaRstAnt_d + (GLO.W_HRS_BAS - DiaRstAnt_d) * W_DA_d / WP_d;
        GLO.W_HRS_BASD = DiaRstAct_d + (GLO.W_HRS_BAS - DiaRstAct_d) * W_DD_d / WP_d;
      }
    }
    debug([&] {
      return std::string(" VERIFICA_CAMBI_SAL W_DA$ " + numberText(W_DA_d) + " W_DD$ " +
                         numberText(W_DD_d) + " WP$ " + numberText(WP_d) + " GLO:w_hrs_basa " +
                         numberText(GLO.W_HRS_BASA) + " GLO:w_hrs_basd " +
                         numberText(GLO.W_HRS_BASD));
    });
  }
  if (GLO.W_VAC == 9) {
    LOC.W_VAC = 9;
    veks::forEachSpell([&](std::size_t number, const veks::GLOQVAC_Entry&) {
      GLOQVAC_n = static_cast<std::int32_t>(number);
      VERCAMBIOSVACACIONES();
    });
  } else {
    VERCAMBIOSVACACIONES();
  }
}

void Lq001Module::VERCAMBIOSVACACIONES() {
  switch (GLO.W_VAC) {
    case 0:
      CAMB_NORM();
      break;
    case 2:
      if (GLO.F_SAL_R > GLO.F_FINAL && GLO.BAS_PEN_V == "S")
        CAMB_NORM();
      else
        CAMB_ANT();
      break;
    case 3:
    case 5:
      if (GLO.F_REG_R < GLO.W_F_CAMBIO) {
        GLO.W_HRS_A = (GLO.W_F_CAMBIO - GLO.F_REG_R) * HRSDIA_d - GLO.W_HRS_BASA;
        GLO.W_HRS_D = (GLO.F_FINAL - GLO.W_F_CAMBIO + 1) * HRSDIA_d - GLO.W_HRS_BASD;
        GLO.W_VLR_A = GLO.W_HRS_A * GLO.W_SALH_ANT;
        GLO.W_VLR_D = GLO.W_HRS_D * GLO.W_SALH_ACT;
        GLO.W_VLR_LIQ = GLO.W_VLR_A + GLO.W_VLR_D;
      } else {
        GLO.W_VLR_LIQ = GLO.W_HRS_LIQ * GLO.W_SALH_ACT;
      }
      break;
    case 4:
      CAMB_ANT();
      break;
    default:  // on vacation over the period, late leave: the value stays as it was
      break;
  }
}

void Lq001Module::CAMB_NORM() {
  Finicambisal_d = GLO.F_INICIAL;
  if (GLO.F_INICIAL < EMP.F_ANTIGUEDAD || rt::toNumber(rt::trim(EMP.IND_P_LIQ.raw())) == 0)
    Finicambisal_d = EMP.F_ANTIGUEDAD;
  if (TBC.PM1PS2.raw() == "I" || !(GLO.W_HRS_BAS > 0)) {
    CAMBIO_();
  } else {
    GLO.W_HRS_D = daysFromChange() * HRSDIA_d;
    GLO.W_HRS_A = daysBeforeChange() * TNM.HRS_DIA * MOD.FACTOR_ANT;
    HorastotalesChg_d = GLO.W_HRS_A + GLO.W_HRS_D;
    restar_n = 0;
    debug([&] {
      return std::string(" Con Basico a Restar GLO:w_hrs_bas " + numberText(GLO.W_HRS_BAS) +
                         " GLO:w_hrs_a " + numberText(GLO.W_HRS_A) + " GLO:w_hrs_d " +
                         numberText(GLO.W_HRS_D));
    });
    if (HorastotalesChg_d <= GLO.W_HRS_BAS) {
      GLO.W_HRS_A = 0;
      GLO.W_HRS_D = 0;
      restar_n = 1;
    }
    if (GLO.W_HRS_BAS <= GLO.W_HRS_A) {
      GLO.W_HRS_A -= GLO.W_HRS_BAS;
      restar_n = 1;
    } else if (GLO.W_HRS_BAS <= GLO.W_HRS_D) {
      GLO.W_HRS_D -= GLO.W_HRS_BAS;
      restar_n = 1;
    }
    debug([&] {
      return std::string(" Despues de Con Basico a Restar GLO:w_hrs_bas " +
                         numberText(GLO.W_HRS_BAS) + " restar# " + std::to_string(restar_n));
    });
    if (restar_n == 0) {
      GLO.W_HRS_A = 0;
      GLO.W_HRS_D = HorastotalesChg_d - GLO.W_HRS_BAS;
    }
    if (!(GLO.W_HRS_D > 0)) GLO.W_HRS_D = 0;
    debug([&] {
      return std::string(" FIN Con Basico a Restar GLO:w_hrs_bas " + numberText(GLO.W_HRS_BAS) +
                         " GLO:w_hrs_a " + numberText(GLO.W_HRS_A) + " GLO:w_hrs_d " +
                         numberText(GLO.W_HRS_D));
    });
  }
  GLO.W_VLR_A = GLO.W_HRS_A * GLO.W_SALH_ANT;
  GLO.W_VLR_D = GLO.W_HRS_D * GLO.W_SALH_ACT;
  GLO.W_VLR_LIQ = GLO.W_VLR_A + GLO.W_VLR_D;
  GLO.W_HRS_LIQ = GLO.W_HRS_A + GLO.W_HRS_D;
  debug([&] {
    return std::string(" Liquidacion Fecha Cambio Salario " + dayText(GLO.W_F_CAMBIO) +
                       " GLO:w_vlr_a " + numberText(GLO.W_VLR_A) + " GLO:w_vlr_d " +
                       numberText(GLO.W_VLR_D) + " GLO:w_vlr_liq " + numberText(GLO.W_VLR_LIQ));
  });
}

void Lq001Module::CAMBIO_() {
  GLO.W_HRS_A = daysBeforeChange() * TNM.HRS_DIA * MOD.FACTOR_ANT - GLO.W_HRS_BASA;
  if (!(GLO.W_HRS_A > 0)) GLO.W_HRS_A = 0;
  GLO.W_HRS_D = daysFromChange() * HRSDIA_d - GLO.W_HRS_BASD;
  if (!(GLO.W_HRS_D > 0)) GLO.W_HRS_D = 0;
}

// Under the commercial calendar the stretch before the change is a stay from Finicambisal$ to
// the day before the change: a 31st in it adds nothing, February's last day in it completes that
// month (a hire on the 31st keeps its one day). On calendar days, the days between.
double Lq001Module::daysBeforeChange() const {
  const Day from = static_cast<Day>(Finicambisal_d);
  if (!commercial()) return GLO.W_F_CAMBIO - Finicambisal_d;
  return veks::commercialStayDays(from, GLO.W_F_CAMBIO - 1);
}

// The stretch from the change to the period end. Under the commercial calendar a 31st adds
// nothing (a change on the 31st leaves the whole month at the earlier salary), and a period that
// ends on February's last day completes the month. The end may be the commercial end that the
// period's days give (start + days - 1, which runs past February into March): counted in calendar
// days up to the 30th, that end already holds the days that complete February. On calendar days,
// every day.
double Lq001Module::daysFromChange() const {
  if (!commercial()) return GLO.F_FINAL - GLO.W_F_CAMBIO + 1;
  double days = daysUpTo30(GLO.W_F_CAMBIO, GLO.F_FINAL);
  std::int32_t lastDay = 0;
  if (days > 0 && februaryEnd(GLO.F_FINAL, &lastDay) == GLO.F_FINAL) days += 30 - lastDay;
  return days;
}

void Lq001Module::CAMB_ANT() {
  debug([&] {
    return std::string(" Inicia Cambio_ant GLO:w_F_Cambio " + dayText(GLO.W_F_CAMBIO) +
                       " GLO:F_SAL_R " + dayText(GLO.F_SAL_R) + " GLO:F_REG_R " +
                       dayText(GLO.F_REG_R) + " GLO:w_hrs " + numberText(GLO.W_HRS));
  });
  W_HRSvAC_d = GLO.W_HRS - GLO.W_HRS_LIQ;
  if (!(W_HRSvAC_d > 0)) W_HRSvAC_d = 0;
  if (GLO.F_SAL_R < GLO.W_F_CAMBIO) {
    if (GLO.W_F_CAMBIO < GLO.F_REG_R) {
      // The change falls inside the vacation: everything at the new salary.
      GLO.W_HRS_LIQ = GLO.W_HRS - GLO.W_HRS_BAS;
      GLO.W_VLR_LIQ = GLO.W_HRS_LIQ * GLO.W_SALH_ACT;
      return;
    }
    debug([&] { return std::string(" GLO:w_F_Cambio MAYOR "); });
    GLO.W_HRS_A = 0;
    GLO.W_HRS_D = W_DD_d * HRSDIA_d;
    if (GLO.W_HRS_D > GLO.W_HRS)
      GLO.W_HRS_D = GLO.W_HRS;
    else
      GLO.W_HRS_A = GLO.W_HRS - GLO.W_HRS_D;
  } else {
    GLO.W_HRS_D = 0;
    GLO.W_HRS_A = (GLO.W_F_CAMBIO - GLO.F_INICIAL) * HRSDIA_d - GLO.W_HRS_BASA;
    if (!(GLO.W_HRS_A > 0)) GLO.W_HRS_A = 0;
    if (GLO.W_HRS_A > GLO.W_HRS)
      GLO.W_HRS_A = GLO.W_HRS - W_HRSvAC_d;
    else
      GLO.W_HRS_D = GLO.W_HRS - GLO.W_HRS_A - W_HRSvAC_d;
  }
  GLO.W_VLR_A = GLO.W_HRS_A * GLO.W_SALH_ANT;
  GLO.W_VLR_D = GLO.W_HRS_D * GLO.W_SALH_ACT;
  GLO.W_VLR_LIQ = GLO.W_VLR_A + GLO.W_VLR_D;
  debug([&] {
    return std::string(" FIN Cambio_ant GLO:w_F_Cambio " + dayText(GLO.W_F_CAMBIO) +
                       " GLO:w_hrs_a " + numberText(GLO.W_HRS_A) + " GLO:w_hrs_d " +
                       numberText(GLO.W_HRS_D) + " GLO:w_vlr_liq " + numberText(GLO.W_VLR_LIQ));
  });
}

void Lq001Module::RESTAROTRORD() {
  const std::string codes = LOC.TIPOSDEDIAS.trim();
  while (FchIni_d <= FchFinRst_d) {
    for (char c : codes) {
      LOC.PTIPDIA = std::string(1, c);
      if (c != ' ') POR_TIPODIA();
    }
    FchIni_d += 1;
  }
}

void Lq001Module::POR_TIPODIA() {
  LOC.WTIPDIA = veks::O_TOMTIP(static_cast<Day>(FchIni_d));
  if (eqCode(LOC.WTIPDIA.raw(), LOC.PTIPDIA.raw())) DiaRst_d += HRSDIA_d;
}

void Lq001Module::CONTROLF_CAMBIO() {
  if (TBC.CTRFCAMBIO.raw() != "S" || GLO.W_HRS_BASA > 0) return;
  GLO.W_HRS_BASA = 0;
  W_DA_d = GLO.W_F_CAMBIO - GLO.F_INICIAL;
  DiaRst_d = 0;
  FchIni_d = GLO.F_INICIAL;
  FchFinRst_d = GLO.W_F_CAMBIO - 1;
  LOC.TIPOSDEDIAS = rt::trim(TBC.PM1PS1.raw()) + rt::trim(TBC.PM2PS1.raw());
  RESTAROTRORD();
  // The days before the change less the holidays and Sundays found (counted in hours) are moved
  // out of the hours from the change into the hours before it.
  double days = W_DA_d - DiaRst_d;
  if (days <= 0) days = 0;
  const double moved = days * HRSDIA_d;
  GLO.W_HRS_BASD -= moved;
  GLO.W_HRS_BASA = HRSDIA_d > 0 ? moved / HRSDIA_d * MOD.FACTOR_ANT : 0.0;
  debug([&] {
    return std::string(" CONTROLF_CAMBIO GLO:w_hrs_basa " + numberText(GLO.W_HRS_BASA) +
                       " GLO:w_hrs_basd " + numberText(GLO.W_HRS_BASD));
  });
}

}  // namespace tobra::concepts::lq001_detail
