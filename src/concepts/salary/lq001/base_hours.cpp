// LQ001, base hours: the hours the period pays (GLO:W_HRS), the hours not worked to subtract
// (GLO:W_HRS_BAS: absences and incapacities, hours of other concepts, holidays and Sundays, lost
// days) and the hours and value to liquidate. Also the days and the end of the period for the
// employee (VAR_SYS: the period variable, the commercial month, a contract end, a leaving), the
// first liquidation of an employee, membership of the agreement being liquidated and the lost
// days.
#include <string>

#include "concepts/salary/lq001/lq001_module.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/absences.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/days.h"
#include "platform/veks/messages.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq001_detail {

using rt::dayText;
using rt::eqCode;
using rt::numberText;

namespace {

// The first-liquidation indicator: blank or a numeric 0 means never liquidated.
bool neverLiquidated() {
  const std::string ind = rt::trim(EMP.IND_P_LIQ.raw());
  return ind.empty() || rt::toNumber(ind) == 0;
}

}  // namespace

void Lq001Module::CALC_BAS() {
  GLO.W_HRS_BAS = 0;
  TBC.NO_RESTAR = var("No_Restar");
  GLO.F_INICIAL = F_INICIALOR;
  debug([&] {
    return std::string(" CALC_BAS EMP:EMPLEADO " + employee() + " EMP:IND_P_LIQ " +
                       EMP.IND_P_LIQ.trim() + " TBC:Pm1Ps1 " + TBC.PM1PS1.trim() + " TBC:Pm1Ps2 " +
                       TBC.PM1PS2.trim() + " TBC:Pm2Ps1 " + TBC.PM2PS1.trim() + " TBC:No_Restar " +
                       TBC.NO_RESTAR.trim() + " HRSDIA$ " + numberText(HRSDIA_d));
  });

  // 2. A first liquidation subtracts from the hiring date.
  if (rt::trim(TBC.MNJPRIMLIQ.raw()) == "S" && neverLiquidated() &&
      EMP.F_ANTIGUEDAD < GLO.F_INICIAL)
    GLO.F_INICIAL = EMP.F_ANTIGUEDAD;

  // 3. Outside the agreement being liquidated: nothing is computed.
  if (!rt::trim(TBC.ESTRUCCNV.raw()).empty() && !rt::trim(GLO.CONVENIO.raw()).empty()) {
    REVESTUC_();
    if (SALIR_n == 1) {
      debug([&] {
        return std::string(" CALC_BAS EMP:EMPLEADO " + employee() + " fuera del Convenio " +
                           GLO.CONVENIO.trim());
      });
      return;
    }
  }

  // 4-7. The hours not worked.
  if (!eqCode(TBC.NO_RESTAR.raw(), "N")) {
    if (TBC.PM1PS2.raw() == "I")
      RESTAR_();
    else
      RESTA_BAS();
  }
  if (!TBC.AGRUP_RST.blank()) AGRUP_RST();
  debug([&] {
    return std::string(" CALC_BAS Despues de Restar GLO:w_hrs_bas " + numberText(GLO.W_HRS_BAS));
  });
  if (TBC.PM1PS1.raw() == "F")
    GLO.W_HRS_BAS += veks::O_DIA_FD(rt::pad(TBC.PM1PS1.raw(), 32)) * HRSDIA_d;
  if (TBC.PM2PS1.raw() == "D")
    GLO.W_HRS_BAS += veks::O_DIA_FD(rt::pad(TBC.PM2PS1.raw(), 32)) * HRSDIA_d;
  AGRUP_RSTA();
  GLO.F_INICIAL = F_INICIALOR;
  debug([&] {
    return std::string(" CALC_BAS Despues de Festivos y Domingos GLO:w_hrs_bas " +
                       numberText(GLO.W_HRS_BAS));
  });

  // 8-9. The hours the period pays.
  TBC.VE_VAC = var("Ve_vac");
  if (!neverLiquidated()) {
    VE_VAC();
  } else {
    PRIMERALIQ();
    if (rt::trim(TBC.VACPRIMLIQ.raw()) == "S" && GLO.W_VAC != 0) {
      GLO.F_INICIAL = EMP.F_ANTIGUEDAD;
      VE_VAC();
    }
  }

  // 10. Lost days.
  PIERDEDIAS();
  GLO.W_HRS_BAS += WHrsPerdidas_d;
  debug([&] {
    return std::string(" CALC_BAS GLO:w_hrs " + numberText(GLO.W_HRS) + " GLO:w_hrs_bas " +
                       numberText(GLO.W_HRS_BAS) + " WHrsPerdidas$ " + numberText(WHrsPerdidas_d));
  });

  // 11. Hours and value.
  GLO.W_HRS_LIQ = 0;
  if (!(GLO.W_HRS_BAS > GLO.W_HRS)) {
    GLO.W_HRS_LIQ = GLO.W_HRS - GLO.W_HRS_BAS;
    if (GLO.W_HRS_LIQ <= 0.00001) GLO.W_HRS_LIQ = 0;
    GLOW_SALH_ACT_d = GLO.W_SALH_ACT;
    // "Factor_Sal" is a percentage of the hourly salary, for this liquidation only.
    TBC.FACTOR_SAL = rt::decDiv(realVar("Factor_Sal"), 100);
    if (TBC.FACTOR_SAL > 0) GLO.W_SALH_ACT = GLO.W_SALH_ACT * TBC.FACTOR_SAL;
    if (GLO.W_F_CAMBIO > 0) {
      VERIFICA_CAMBI_SAL();
      debug([&] {
        return std::string(" CALC_BAS Con Cambio de Salario GLO:w_vlr_liq " +
                           numberText(GLO.W_VLR_LIQ) + " GLO:w_hrs_liq " +
                           numberText(GLO.W_HRS_LIQ));
      });
    } else {
      GLO.W_VLR_LIQ = GLO.W_HRS_LIQ * GLO.W_SALH_ACT;
      debug([&] {
        return std::string(" CALC_BAS Sin Cambio de Salario GLO:w_vlr_liq " +
                           numberText(GLO.W_VLR_LIQ) + " GLO:w_hrs_liq " +
                           numberText(GLO.W_HRS_LIQ) + " GLO:w_salh_act " +
                           numberText(GLO.W_SALH_ACT));
      });
    }
    GLO.W_SALH_ACT = GLOW_SALH_ACT_d;
  } else {
    veks::O_CREAMG("Con Mayor Horas Descontadas del Basico");
    data::trace("Con Mayor Horas Descontadas del Basico GLO:w_hrs_bas " +
                numberText(GLO.W_HRS_BAS) + " GLO:w_hrs " + numberText(GLO.W_HRS) +
                " EMP:EMPLEADO " + employee() + " Concepto " + conceptCode());
  }
}

void Lq001Module::AGRUP_RSTA() {
  TBC.AGRUP_RSTA = var("Agrup_Rsta", "Ag");
  if (TBC.AGRUP_RSTA.blank()) return;
  GLO.W_HRS_BAS += veks::O_BASELQ(TBC.AGRUP_RSTA.trim(), EMP.EMPLEADO.raw(), 1, GLO.WSUMAJU);
}

void Lq001Module::AGRUP_RST() {
  if (GLO.N_NVN > 0) GLO.W_HRS_BAS += veks::O_RESTBA(TBC.AGRUP_RST.trim(), EMP.EMPLEADO.raw(), 1);
}

void Lq001Module::VE_VAC() {
  if (!eqCode(TBC.VE_VAC.raw(), "N")) {
    TBC.SIEMPFEB = var("SiempFeb");
    if (rt::trim(EMP.IND_P_LIQ.raw()) == "1") DIAS_T_P_d = TNM.DIAS_P;
    if (!commercial()) DIAS_T_P_d = GLO.F_FINAL - GLO.F_INICIAL + 1;
    LOC.F_REG_R_O = GLO.F_REG_R;
    if (GLO.W_VAC != 0) {
      LOAD_VECTOR();
      GLO.W_HRS = 0;
      COMPLETOMES_n = 0;
      LOC.HRSREST = 0;
      F_REG_RO = GLO.F_REG_R;
      if (GLO.W_VAC == 9) {
        // Several spells: each spell's own state routine, in the order they were loaded.
        LOC.W_VAC = 9;
        veks::forEachSpell([&](std::size_t number, const veks::GLOQVAC_Entry& spell) {
          GLOQVAC_n = static_cast<std::int32_t>(number);
          LOCO_F_REG_R_d = spell.RECORD.F_REG_R;
          debug([&] {
            return std::string(" VE_VAC periodo " + std::to_string(GLOQVAC_n) + " GLO:W_VAC " +
                               std::to_string(GLO.W_VAC) + " GLO:F_SAL_R " + dayText(GLO.F_SAL_R) +
                               " GLO:F_REG_R " + dayText(GLO.F_REG_R));
          });
          VEGLO_W_VAC();
          F_REG_C = GLO.F_REG_R;
        });
      } else {
        VEGLO_W_VAC();
      }
      return;
    }
  }
  // No vacation activity (or the vacation handling switched off): the days of the period.
  VAR_SYS();
  GLO.W_HRS = HRSDIA_d * DIAS_T_P_d;
  debug([&] {
    return std::string(" VE_VAC DIAS_T_P$ " + numberText(DIAS_T_P_d) + " HRSDIA$ " +
                       numberText(HRSDIA_d) + " GLO:w_hrs " + numberText(GLO.W_HRS) +
                       " GLO:F_FINAL " + dayText(GLO.F_FINAL));
  });
}

void Lq001Module::VAR_SYS() {
  if (eqCode(TBC.REVCNV.raw(), "S") && !rt::trim(GLO.CONVENIO.raw()).empty()) return;
  VERVARSYS();
  CONTROLCONTRATO();
  CTROLRET();
}

void Lq001Module::VERVARSYS() {
  if (TBC.N_VAR_PER == 0 && DIAS_T_P_d <= 0) DIAS_T_P_d = TNM.DIAS_P;
  if (EMP.F_VCMT_CONTR > 0 && !(EMP.F_VCMT_CONTR > GLO.F_FINAL)) {
    LOC.CTLVCMTCTR =
        veks::LEERVSV("liq:CtlVcmtCtr", "Control de Vencimiento de Contratos", "Alfanumerica", "N");
    if (eqCode(LOC.CTLVCMTCTR.raw(), "A")) return;
  }
  if (MOD.CTROLRET == 1) return;
  if (TBC.N_VAR_PER != 0) DIAS_T_P_d = LOC.DIAS_N_VAR_PER;
  TBC.AFECVARING = var("AfecVarIng");
  if (DIAS_T_P_d <= 0) {
    DIAS_T_P_d = TNM.DIAS_P;
  } else if (TBC.PM1PS5.raw() == "O") {
    BUSCAROGR();
    if (ogrFound_) DIAS_T_P_d = TNM.DIAS_P;
  }
  if (commercial() && (!EMP.IND_P_LIQ.blank() || rt::trim(TBC.AFECVARING.raw()) == "S"))
    GLO.F_FINAL = GLO.F_INICIAL + static_cast<Day>(rt::truncWhole(DIAS_T_P_d)) - 1;
  if (GLO.W_VAC != 0) {
    MANEJOFEB();
    GLO.F_FINAL -= DIASFEB_n;
  }
  debug([&] {
    return std::string(" VERVARSYS DIAS_T_P$ " + numberText(DIAS_T_P_d) + " GLO:F_FINAL " +
                       dayText(GLO.F_FINAL) + " GLO:INDDTRV " + std::to_string(MOD.INDDTRV));
  });
}

void Lq001Module::CONTROLCONTRATO() {
  if (!eqCode(TBC.VCMTOCTR.raw(), "S") || EMP.F_VCMT_CONTR <= 0) return;
  if (TBC.FCTLCONTR <= 0) {
    const bool sameMonth = rt::monthOf(F_FINALO) == rt::monthOf(GLO.F_FINAL) &&
                           rt::yearOf(F_FINALO) == rt::yearOf(GLO.F_FINAL);
    TBC.FCTLCONTR = sameMonth ? GLO.F_FINAL : F_FINALO;
  }
  if (EMP.F_VCMT_CONTR > GLO.F_FINAL || EMP.F_VCMT_CONTR > TBC.FCTLCONTR) return;
  GLO.F_FINAL = EMP.F_VCMT_CONTR;
  if (EMP.F_VCMT_CONTR < GLO.F_INICIAL) {
    DIAS_T_P_d = 0;
    return;
  }
  if (commercial()) {
    dias_t_p_O_d = DIAS_T_P_d;
    DIAS_T_P_d = commercialCount(GLO.F_INICIAL, GLO.F_FINAL, true);
    if (GLO.W_VAC == 0 && !(dias_t_p_O_d > DIAS_T_P_d)) {
      revisafebporf_antg_n = 0;
      REVFEB();
      DIAS_T_P_d -= REVFEBias_d;
    }
  } else {
    DIAS_T_P_d = GLO.F_FINAL - GLO.F_INICIAL + 1;
  }
  debug([&] {
    return std::string(" CONTROLCONTRATO EMP:F_VCMT_CONTR " + dayText(EMP.F_VCMT_CONTR) +
                       " DIAS_T_P$ " + numberText(DIAS_T_P_d));
  });
}

void Lq001Module::CTROLRET() {
  if (MOD.CTROLRET != 1) return;
  // The driver has moved the period end to the leaving date: the days of the stay up to it, on
  // the 30-day month (leaving on the 31st pays to the 30th, on February's last day to the 30th).
  DIAS_T_P_d = commercial() ? veks::commercialStayDays(GLO.F_INICIAL, GLO.F_FINAL)
                            : GLO.F_FINAL - GLO.F_INICIAL + 1;
}

void Lq001Module::PRIMERALIQ() {
  GLO.W_HRS = (GLO.F_FINAL - EMP.F_ANTIGUEDAD + 1) * HRSDIA_d;
  if (commercial()) {
    const Day periodEnd = GLO.F_FINAL;
    DIAS_T_P_d = TNM.DIAS_P;
    VAR_SYS();
    // The days of the stay from the hiring date to the period end on the 30-day month: the 31st
    // is not paid, a hire on the 31st is paid that one day, a stay reaching February's last day
    // completes the month. The count holds the days that complete February, so the February
    // revision of a new employee ("VerFeb_fantg") adds nothing on top of it. The commercial end
    // VAR_SYS may compute (the start plus the period's days) can run past February's end into
    // March; the stay ends at the period's last date.
    const Day stayEnd = GLO.F_FINAL < periodEnd ? GLO.F_FINAL : periodEnd;
    DIAS_T_P_d = veks::commercialStayDays(EMP.F_ANTIGUEDAD, stayEnd);
    GLO.W_HRS = DIAS_T_P_d * HRSDIA_d;
  }
  PAGPRDCOM();
  debug([&] {
    return std::string(" PRIMERALIQ EMP:F_ANTIGUEDAD " + dayText(EMP.F_ANTIGUEDAD) +
                       " GLO:F_FINAL " + dayText(GLO.F_FINAL) + " DIAS_T_P$ " +
                       numberText(DIAS_T_P_d) + " GLO:w_hrs " + numberText(GLO.W_HRS));
  });
}

void Lq001Module::REVESTUC_() {
  SALIR_n = 1;
  const std::string name = rt::upper(rt::trim(TBC.ESTRUCCNV.raw()));
  std::string value;
  if (name == "AREA")
    value = EMP.AREA.raw();
  else if (name == "CCOSTO")
    value = EMP.CCOSTO.raw();
  else if (name == "DEPTO")
    value = MOD.DPTOIND.raw();
  else if (name == "GRUPO")
    value = EMP.GRUPO.raw();
  else if (name == "SUBGRUPO")
    value = EMP.SUBGRUPO.raw();
  else if (name == "SECCION")
    value = EMP.SECCION.raw();
  else if (name == "UBICACION")
    value = EMP.UBICACION.raw();
  else if (name == "NIVEL")
    value = EMP.NIVEL.raw();
  else if (name == "DIVISION")
    value = EMP.DIVISION.raw();
  else if (name == "SUBDIVISION")
    value = EMP.SUBDIVISION.raw();
  else if (name == "PROYECTO")
    value = EMP.PROYECTO.raw();
  else if (name == "OFICIO")
    value = EMP.OFICIO.raw();
  else if (name == "SUCURSAL")
    value = EMP.SUC_CIA.raw();
  else if (name == "TIPONOMINA")
    value = EMP.TIPO_NOM.raw();
  else if (name == "CLASENOMINA")
    value = EMP.CLASE_NOM.raw();
  else if (name == "RELACIONSINDICAL")
    value = EMP.REL_SINDICAL.raw();
  else if (name == "RELACIONLABORAL")
    value = EMP.REL_LABORAL.raw();
  else if (name == "CLASEEMPLEADO")
    value = EMP.CLASE_EMP.raw();
  else if (name == "CONTRATOTRABAJO")
    value = EMP.TP_CONTR.raw();
  else {
    debug([&] {
      return std::string(" REVESTUC_ Estructura " + name + " no manejada EMP:EMPLEADO " +
                         employee());
    });
    return;
  }
  if (eqCode(GLO.CONVENIO.raw(), value)) SALIR_n = 0;
  debug([&] {
    return std::string(" REVESTUC_ Estructura " + name + " Dato " + rt::trim(value) +
                       " GLO:CONVENIO " + GLO.CONVENIO.trim() + " SALIR# " +
                       std::to_string(SALIR_n));
  });
}

void Lq001Module::REVFEB() {
  REVFEBias_d = 0;
  SUMHORAS_d = 0;
  if (LOC.W_VAC == 9 && GLOQVAC_n > 1) return;  // the first spell only
  const std::string rule = rt::upper(rt::trim(TBC.VERFEB_FANTG.raw()));
  if (rule.empty() || rule == "N") return;
  const Day reference = rule == "F" ? GLO.F_FINAL : EMP.F_ANTIGUEDAD;
  if (rt::monthOf(reference) != 2 || !commercial()) return;
  std::int32_t lastDay = 0;
  const Day february = februaryEnd(reference, &lastDay);
  if (february < reference) return;
  if (rt::trim(EMP.IND_P_LIQ.raw()) == "1" && GLO.F_INICIAL > february) return;
  switch (revisafebporf_antg_n) {
    case 2:
      if (EMP.F_ANTIGUEDAD != february) return;
      break;
    case 3:
      if (!(EMP.F_ANTIGUEDAD <= february && GLO.F_INICIAL <= february && GLO.F_FINAL >= february))
        return;
      break;
    default:
      if (!(EMP.F_ANTIGUEDAD <= february && GLO.F_FINAL >= february)) return;
  }
  REVFEBias_d = 30 - lastDay;
  SUMHORAS_d = REVFEBias_d * HRSDIA_d;
  if (SUMHORAS_d < 0) SUMHORAS_d = 0;
  debug([&] {
    return std::string("--DESPUES DE REVFEB sumHORAS$ " + numberText(SUMHORAS_d) + " HRSDIA$ " +
                       numberText(HRSDIA_d) + " REVFEBias$ " + numberText(REVFEBias_d));
  });
}

void Lq001Module::PAGPRDCOM() {
  if (!eqCode(TBC.PAGPRDCOMP.raw(), "S")) return;
  GLO.W_HRS = TNM.DIAS_P * HRSDIA_d;
  debug([&] {
    return std::string(" PAGPRDCOM - NUEVA HORAS PARA PRD COMPLETO GLO:w_hrs " +
                       numberText(GLO.W_HRS) + " HORAS DIA " + numberText(HRSDIA_d));
  });
}

void Lq001Module::PIERDEDIAS() {
  WHrsPerdidas_d = 0;
  TBC.DIARESTAR = var("DiaRestar");
  if (TBC.DIARESTAR.blank()) return;
  TBC.CPTDIARESTAR = var("CptDiaRestar");
  if (TBC.CPTDIARESTAR.blank()) return;
  TBC.RESTARPORDIA = var("RestarPorDia");
  QDIASD.free();
  LOC.PTIPDIA = rt::left(rt::trim(TBC.DIARESTAR.raw()), 1);
  FchIni_d = GLO.F_INICIAL;
  FchFinRst_d = GLO.F_FINAL;
  if (eqCode(TBC.RESTARPORDIA.raw(), "S")) {
    FINIRT_d = FchIni_d - 6;
    PIERDEDIASCRES();
  } else {
    PIERDEDIASNORMAL();
  }
  for (std::size_t i = 1; i <= QDIASD.records(); ++i) {
    QDIASD.get(i);
    const double days = veks::O_AUSEBAS("", QDIASD.FI, QDIASD.FF);
    if (days > 0) {
      // A stretch ends on one day of the chosen type (the rest day after the week), and that
      // one day is all it can lose: three days of absence in the week lose the one Sunday, not
      // three days more of salary (the absence days themselves come off as absences).
      const double hours = (days < 1 ? days : 1.0) * HRSDIA_d;
      WHrsPerdidas_d += hours;
      QDIASD.CPT = TBC.CPTDIARESTAR.raw();
      QDIASD.HORAS = hours;
      QDIASD.put();
    }
    debug([&] {
      return std::string(" PIERDEDIAS del " + dayText(QDIASD.FI) + " al " + dayText(QDIASD.FF) +
                         " Dias " + numberText(days) + " Horas " + numberText(QDIASD.HORAS));
    });
  }
}

void Lq001Module::PIERDEDIASNORMAL() {
  Day start = static_cast<Day>(FchIni_d);
  for (Day d = static_cast<Day>(FchIni_d); d <= static_cast<Day>(FchFinRst_d); ++d) {
    LOC.WTIPDIA = veks::O_TOMTIP(d);
    if (!eqCode(LOC.WTIPDIA.raw(), LOC.PTIPDIA.raw())) continue;
    QDIASD.clearBuffer();
    QDIASD.FI = start;
    QDIASD.FF = d;
    QDIASD.TIPDIA = LOC.PTIPDIA.raw();
    QDIASD.add();
    start = d + 1;
  }
}

void Lq001Module::PIERDEDIASCRES() {
  for (Day d = static_cast<Day>(FchIni_d); d <= static_cast<Day>(FchFinRst_d); ++d) {
    LOC.WTIPDIA = veks::O_TOMTIP(d);
    if (eqCode(LOC.WTIPDIA.raw(), LOC.PTIPDIA.raw())) {
      QDIASD.clearBuffer();
      QDIASD.FI = static_cast<std::int32_t>(FINIRT_d);
      QDIASD.FF = d;
      QDIASD.TIPDIA = LOC.PTIPDIA.raw();
      QDIASD.add();
    }
    FINIRT_d = (d + 1) - 6;
  }
}

void Lq001Module::RESTA_BAS() {
  if (GLO.N_NVN <= 0) return;
  TBC.SOLODIASFEB = var("Ine:SoloDiasFeb");
  const std::string grouping = VSY.AGR_CP_B.trim();
  if (rt::trim(TBC.LIQCAMSAL.raw()) != "S") {
    GLO.W_HRS_BAS = veks::O_RESTBA(grouping, EMP.EMPLEADO.raw(), 1);
  } else {
    GLO.W_HRS_BASA = veks::O_RESTBA(grouping, EMP.EMPLEADO.raw(), 3);
    GLO.W_HRS_BASD = veks::O_RESTBA(grouping, EMP.EMPLEADO.raw(), 5);
    GLO.W_HRS_BAS = GLO.W_HRS_BASA + GLO.W_HRS_BASD;
  }
  // The incapacities of the period come as days: they are subtracted as days of hours.
  if (eqCode(TBC.SOLODIASFEB.raw(), "S"))
    GLO.W_HRS_BAS +=
        veks::O_RSTINC(EMP.EMPLEADO.raw(), GLO.F_INICIAL, GLO.F_FINAL, VSY.CLASE_DIA.raw()) *
        HRSDIA_d;
  AJUSTE_HORAS();
  debug([&] {
    return std::string(" RESTA_BAS VSY:AGR_CP_B " + grouping + " GLO:w_hrs_bas " +
                       numberText(GLO.W_HRS_BAS));
  });
}

void Lq001Module::AJUSTE_HORAS() {
  TBC.AJUSHRSBAS = var("AjusHrsBas");
  if (!eqCode(TBC.AJUSHRSBAS.raw(), "S") || TNM.HRS_DIA <= 0) return;
  const double days = rt::decDiv(GLO.W_HRS_BAS, TNM.HRS_DIA);
  GLO.W_HRS_BAS = rt::roundTo(days, 0.01) * TNM.HRS_DIA;
}

}  // namespace tobra::concepts::lq001_detail
