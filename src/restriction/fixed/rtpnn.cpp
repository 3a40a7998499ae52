// RTPNN: the periods of a vacation paid in advance on leaving, by calendar periods, with the
// complete-period switch "Rt:PerComp": with several spells only the last spell values the
// vacation days after the period (each day counted once across the spells), one spell leaving in
// the period pays the whole periods until its return, and a return pays the value or not by the
// share of the period spent away.
#include <string>

#include "platform/data/globals.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"
#include "restriction/fixed/fixed_procedure.h"
#include "restriction/helpers.h"
#include "restriction/restriction_values.h"

namespace tobra::restriction::fixed_detail {

namespace {

using rt::numberText;

std::string dmy(double d) { return rt::dayText(static_cast<rt::Day>(d)); }

std::string conceptCode() { return GLO.TAB_C.Concepto.raw(); }

// The number of the employee's spells in the period.
std::int32_t spellCount() {
  const veks::GLOQVAC_Queue* spells = veks::spellsQueue();
  return spells != nullptr ? static_cast<std::int32_t>(spells->records()) : 0;
}

double periodHours() { return TNM.DIAS_P * TNM.HRS_DIA; }

}  // namespace

bool RtpnnProcedure::several() const { return RLOC.W_VAC == 9; }

bool RtpnnProcedure::debug() const { return RT.DEBUG != 0; }

void RtpnnProcedure::run() {
  const double received = GLO.W_VLR_LIQ;
  VERNOV_n = 1;
  RT.DEBUG = static_cast<std::uint8_t>(static_cast<std::uint32_t>(
      rt::toInt(veks::VARCPTGEN(conceptCode(), "No", "No", "Debug"))));
  PERCOMP = veks::VARCPTGEN(conceptCode(), "No", "No", "Rt:PerComp");
  if (debug())
    data::trace(" INICIA RTPNN GLO:W_VAC " + std::to_string(GLO.W_VAC) + " Rt:PerComp " +
                PERCOMP.raw() + " GLO:F_Sal_R " + dmy(GLO.F_SAL_R) + " GLO:F_REG_R " +
                dmy(GLO.F_REG_R));
  GLO.W_VLR_PRO = 0;

  switch (GLO.W_VAC) {
    case 3:
      if (debug())
        data::trace(" Regreso GLO:F_Sal_R " + dmy(GLO.F_SAL_R) + " GLO:F_Inicial " +
                    dmy(GLO.F_INICIAL));
      RTPNN_REGRESO();
      break;
    case 1:
      VERNOV_n = 0;
      break;
    case 4:
      if (!(VSY.S_SYS_12 == "E")) VERNOV_n = 0;
      if (GLO.BAS_PEN_V == "S") {
        if (!(TNM.DIAS_P > 0)) {
          traceNoPeriod("RTPNN", "SALIDA EN EL PERIODO");
        } else {
          P_d = rt::roundTo(
              rt::decDiv(static_cast<double>(GLO.F_SAL_R) - GLO.F_INICIAL, TNM.DIAS_P), 1);
          if (P_d < 0.5) VERNOV_n = 0;
        }
      }
      break;
    case 2:
      if (!several()) {
        REG_SECPNN();
        break;
      }
      // Several spells: only the last one values the vacation days after the period.
      if (RGLO.REGQVAC != spellCount()) {
        VERNOV_n = 0;
        break;
      }
      if (!periodKnown("RTPNN", "VARIAS SALIDAS")) break;
      GLO.W_HRS = 0;
      VEFC_INI_d = static_cast<double>(GLO.F_FINAL) + 1;
      VEFC_FIN_d = GLO.F_REG_R;
      CONTAR_VFECDISFRUTADOS();
      PRDTRB_d = rt::decDiv(GLO.W_HRS, periodHours());
      if (PRDTRB_d > 0.5) {
        // More than half a period away after this one: one whole period paid in advance.
        GLO.W_HRS = periodHours();
        VLR_NETO();
        GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
      }
      if (debug())
        data::trace(" DESPUES DE Vlr_Neto GLO:w_Hrs " + numberText(GLO.W_HRS) +
                    " GLO:w_Vlr_Liq " + numberText(GLO.W_VLR_LIQ) + " GLO:w_Vlr_Pro " +
                    numberText(GLO.W_VLR_PRO) + " P$ " + numberText(P_d));
      break;
    default:
      break;
  }
  // Nothing is paid from a read that failed; the write flag is left to the restriction call.
  if (search_.failed) VERNOV_n = 0;
  addSpellEntry(VERNOV_n, received);
}

void RtpnnProcedure::CONTAR_VFECDISFRUTADOS() {
  for (VEFC_n = 1; VEFC_n <= static_cast<std::int32_t>(VECTORFECHA.FECHAS.size()); ++VEFC_n) {
    veks::VECTORFECHA_Slot& day = VECTORFECHA.FECHAS[static_cast<std::size_t>(VEFC_n - 1)];
    if (!(day.FECHA > 0) || !(day.VACACIONES == "V")) continue;
    if (day.FECHA < VEFC_INI_d || day.FECHA > VEFC_FIN_d) continue;
    GLO.W_HRS = GLO.W_HRS + TNM.HRS_DIA;
    day.FECHA = 0;
    if (RT.DEBUG == 2)
      data::trace("   Blanquea Fecha[VEFC#] " + std::to_string(VEFC_n) + " VEFC_INI$ " +
                  dmy(VEFC_INI_d) + " VEFC_FIN$ " + dmy(VEFC_FIN_d) + " VEFC# " +
                  std::to_string(VEFC_n) + " GLO:W_VAC " + std::to_string(GLO.W_VAC));
  }
}

void RtpnnProcedure::RTPNN_REGRESO() {
  if (!periodKnown("RTPNN", "REGRESO")) return;
  // The share of the period spent away: from the leave when the spell began in the period, else
  // from the period's first day.
  const bool begunInPeriod = GLO.F_INICIAL < GLO.F_SAL_R;
  const double from = begunInPeriod ? static_cast<double>(GLO.F_SAL_R) : GLO.F_INICIAL;
  if (several()) {
    GLO.W_HRS = 0;
    VEFC_INI_d = from;
    VEFC_FIN_d = GLO.F_REG_R;
    CONTAR_VFECDISFRUTADOS();
    P_d = rt::decDiv(GLO.W_HRS, periodHours());
  } else {
    P_d = rt::decDiv(GLO.F_REG_R - from, TNM.DIAS_P);
  }
  if (debug()) {
    if (begunInPeriod)
      data::trace(" por despues GLO:F_Reg_R " + dmy(GLO.F_REG_R) + " GLO:F_Sal_R " +
                  dmy(GLO.F_SAL_R) + " P$ " + numberText(P_d) + " TNM:Dias_P " +
                  numberText(TNM.DIAS_P) + " Rt:PerComp " + PERCOMP.raw());
    else
      data::trace(" por antes GLO:F_Reg_R " + dmy(GLO.F_REG_R) + " GLO:F_Inicial " +
                  dmy(GLO.F_INICIAL) + " P$ " + numberText(P_d) + " TNM:Dias_P " +
                  numberText(TNM.DIAS_P));
  }
  // Complete periods: paid only after half the period or more away; otherwise paid only
  // after less than half away. The value itself is not changed.
  if (rt::eqCode(PERCOMP.raw(), "S")) {
    if (P_d < 0.5) VERNOV_n = 0;
  } else if (P_d >= 0.5) {
    VERNOV_n = 0;
  }
}

void RtpnnProcedure::REG_SECPNN() {
  FchIni_d = static_cast<double>(GLO.F_FINAL) + 1;
  FchFnl_d = GLO.F_REG_R;
  // Under the commercial calendar the advance never starts on a 31st.
  if (NOM.CALENDARIO == "C" && rt::dayOf(static_cast<rt::Day>(FchIni_d)) == 31) FchIni_d += 1;
  if (debug())
    data::trace(" Reg_SecPNN FchIni$ " + dmy(FchIni_d) + " FchFnl$ " + dmy(FchFnl_d) +
                " Rt:PerComp " + PERCOMP.raw() + " GLO:F_Final " + dmy(GLO.F_FINAL) +
                " GLO:F_Reg_R " + dmy(GLO.F_REG_R) + " GLO:Bas_Pen_V " + GLO.BAS_PEN_V.raw());
  P_d = 0;
  // The switch compared as written here: "s" takes the ordinary rounding.
  if (!(rt::trimView(PERCOMP.raw()) == "S")) {
    REG_NOR();
  } else {
    FchIni_d = GLO.F_SAL_R;
    search_.FchBsq_d = FchIni_d;
    BUSCARCPRPNN();
    const double ini = search_.FchIniCPR_d;
    const double fnl = search_.FchFnlCPR_d;
    if (ini > GLO.F_SAL_R || fnl < GLO.F_SAL_R || ini > GLO.F_REG_R || fnl < GLO.F_REG_R) {
      REG_NOR();
    } else {
      // The spell lies inside one payroll period: the share of that period worked decides
      // whether it is paid in advance.
      A_d = 0;
      if (GLO.BAS_PEN_V == "S") {
        A_d = GLO.F_SAL_R - ini;
        if (debug())
          data::trace(" A$ " + numberText(A_d) + " GLO:F_Sal_R " + dmy(GLO.F_SAL_R) +
                      " FchIni$ " + dmy(FchIni_d));
      }
      D_d = fnl - GLO.F_REG_R + 1;
      P_d = A_d + D_d;
      DiaPrd_d = fnl - ini + 1;
      P_d = rt::roundTo(rt::decDiv(P_d, DiaPrd_d), 0.01);
      if (P_d <= 0.5) {
        FchIni_d = GLO.F_INICIAL;
        FchFnl_d = GLO.F_FINAL;
      } else {
        FchIni_d = ini;
        FchFnl_d = fnl;
      }
      if (debug())
        data::trace(" P$ " + numberText(P_d) + " D$ " + numberText(D_d) + " A$ " +
                    numberText(A_d) + " DiaPrd$ " + numberText(DiaPrd_d) + " --FchIniCPR$ " +
                    dmy(ini) + " FchFnlCPR$ " + dmy(fnl) + " FchIni$ " + dmy(FchIni_d) +
                    " GLO:F_Inicial " + dmy(GLO.F_INICIAL));
    }
  }
  if (search_.failed) return;
  if (FchIni_d == GLO.F_INICIAL || FchFnl_d == GLO.F_FINAL) return;
  if (!periodKnown("RTPNN", "REG_SECPNN")) return;
  P_d = rt::roundTo(rt::decDiv(FchFnl_d - FchIni_d, TNM.DIAS_P), 1);
  if (debug())
    data::trace(" TNM:Dias_P " + numberText(TNM.DIAS_P) + " P$ " + numberText(P_d) +
                " TNM:Hrs_Dia " + numberText(TNM.HRS_DIA));
  GLO.W_HRS = P_d * TNM.DIAS_P * TNM.HRS_DIA;
  if (debug())
    data::trace(" ANTES  DE Vlr_Neto GLO:w_Hrs " + numberText(GLO.W_HRS) + " GLO:w_Vlr_Liq " +
                numberText(GLO.W_VLR_LIQ) + " GLO:w_Vlr_Pro " + numberText(GLO.W_VLR_PRO));
  VLR_NETO();
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
  if (debug())
    data::trace(" DESPUE DE Vlr_Neto GLO:w_Hrs " + numberText(GLO.W_HRS) + " GLO:w_Vlr_Liq " +
                numberText(GLO.W_VLR_LIQ) + " GLO:w_Vlr_Pro " + numberText(GLO.W_VLR_PRO));
}

void RtpnnProcedure::REG_NOR() {
  if (GLO.BAS_PEN_V == "S") CAMBIARFCHPNN();
  if (debug())
    data::trace(" REG_NOR FchIni$ " + dmy(FchIni_d) + " GLO:F_Inicial " + dmy(GLO.F_INICIAL) +
                " FchFnl$ " + dmy(FchFnl_d) + " GLO:F_Final " + dmy(GLO.F_FINAL) +
                " GLO:Bas_Pen_V " + GLO.BAS_PEN_V.raw());
}

void RtpnnProcedure::BUSCARCPRPNN() {
  if (debug()) data::trace(" BuscarCPRPNN FchBsq$ " + dmy(search_.FchBsq_d));
  search_.BUSCARCPR();
  if (debug())
    data::trace(" PERIODO ENC0ONTRADO " + search_.ANO.raw() + " " + search_.MES.raw() + " " +
                search_.PERIODO.raw() + " FchIniCPR$ " + dmy(search_.FchIniCPR_d) +
                " FchFnlCPR$ " + dmy(search_.FchFnlCPR_d));
}

void RtpnnProcedure::CAMBIARFCHPNN() {
  FchIni_d = GLO.F_SAL_R;
  search_.FchBsq_d = FchIni_d;
  BUSCARCPRPNN();
  // A leave before the period keeps the leave date as the start of the span.
  if (GLO.F_INICIAL <= GLO.F_SAL_R) {
    if (search_.FchIniCPR_d != GLO.F_INICIAL) {
      DiaPrd_d = search_.FchFnlCPR_d - search_.FchIniCPR_d + 1;
      P_d = rt::roundTo(rt::decDiv(FchIni_d - search_.FchIniCPR_d, DiaPrd_d), 0.01);
      FchIni_d = P_d <= 0.5 ? search_.FchIniCPR_d : search_.FchFnlCPR_d + 1;
    } else {
      FchIni_d = search_.FchFnlCPR_d + 1;
    }
  }
  if (debug())
    data::trace(" FchIniCPR$ " + dmy(search_.FchIniCPR_d) + " FchFnlCPR$ " +
                dmy(search_.FchFnlCPR_d) + " FchIni$ " + dmy(FchIni_d) + " GLO:F_Inicial " +
                dmy(GLO.F_INICIAL) + " P$ " + numberText(P_d) + " DiaPrd$ " +
                numberText(DiaPrd_d) + " GLO:F_SAL_R " + dmy(GLO.F_SAL_R));
  if (FchFnl_d < GLO.F_SAL_R) FchFnl_d = GLO.F_SAL_R;
  search_.FchBsq_d = FchFnl_d;
  BUSCARCPRPNN();
  if (search_.FchFnlCPR_d >= FchFnl_d && search_.FchIniCPR_d != GLO.F_FINAL) {
    DiaPrd_d = search_.FchFnlCPR_d - search_.FchIniCPR_d + 1;
    // The share of the return period from the return on.
    P_d = rt::roundTo(rt::decDiv(search_.FchFnlCPR_d - FchFnl_d + 1, DiaPrd_d), 0.01);
    FchFnl_d = P_d <= 0.5 ? search_.FchFnlCPR_d : search_.FchIniCPR_d - 1;
  }
  if (debug())
    data::trace(" FchIniCPR$ " + dmy(search_.FchIniCPR_d) + " FchFnlCPR$ " +
                dmy(search_.FchFnlCPR_d) + " FchFnl$ " + dmy(FchFnl_d) + " GLO:F_Final " +
                dmy(GLO.F_FINAL) + " P$ " + numberText(P_d) + " DiaPrd$ " +
                numberText(DiaPrd_d));
}

}  // namespace tobra::restriction::fixed_detail
