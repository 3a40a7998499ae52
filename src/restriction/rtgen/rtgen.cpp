// RTGEN's flow: its settings and variables, the gates (payment type, retired employee, period
// conditioner, association validity, vacation-record search), the method tables of the vacation
// states, the proportional methods of states 3 and 5 and the closing entry.
#include "restriction/rtgen/rtgen.h"

#include <string>

#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/factor.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"
#include "restriction/helpers.h"
#include "restriction/restriction_values.h"
#include "restriction/rtgen/rtgen_activation.h"

namespace tobra::restriction {

void RTGEN() {
  rtgen_detail::RtgenActivation call;
  call.run();
}

namespace rtgen_detail {

namespace {

using rt::code;
using rt::numberText;

// A setting as RTGEN reads it: flag 0, its description, "Alfanumerica", its default.
std::string setting(std::string_view key, std::string_view description, std::string_view def) {
  return veks::LEERVSV(key, 0, description, "Alfanumerica", def, "", "");
}

}  // namespace

std::string RtgenActivation::dmy(double d) { return rt::dayText(static_cast<rt::Day>(d)); }

std::size_t RtgenActivation::spellCount() {
  const veks::GLOQVAC_Queue* spells = veks::spellsQueue();
  return spells != nullptr ? spells->records() : 0;
}

std::string RtgenActivation::var(std::string_view name, std::uint8_t flag) const {
  return veks::VARCPTGEN(GLO.TAB_C.Concepto.raw(), "No", "No", name, flag);
}

void RtgenActivation::dayTrace(const std::string& line) const {
  if (restriction::RT.DEBUG == 2) data::trace(line);
}

bool RtgenActivation::laterSpell() const { return RLOC.W_VAC == 9 && RGLO.REGQVAC >= 2; }

void RtgenActivation::run() {
  // 1. A clean activation.
  clear();
  received = GLO.W_VLR_LIQ;
  RT.TUMBAS_P = var("Rt:TumBas_P");
  RT.BUSPRDVAC = var("Rt:BusPrdVac");

  // 2-4. Partial vacations, pending novelties and the day-31 switch of the state.
  RT.LIQVACPAR = setting("LiqVacPar", "Liquida vacaciones parciales ", "");
  RT.LIQPEND = setting("Rt:LiqPend", "Liquida novedades Pendiente", "N");
  if (GLO.W_VAC == 2)
    RT.QUITADIA31 = setting("Rt:QuitaDia31", "Quita dia 31 a la salida de vacaciones", "");
  else if (GLO.W_VAC == 3)
    RT.QUITADIA31 = setting("Rt:QuitaDia31R", "Quita dia 31 al Regreso de vacaciones", "");
  if (RT.LIQVACPAR.blank()) RT.LIQVACPAR = var("LiqVacPar");
  const std::string userLiqPend = RT.LIQPEND.raw();
  RT.LIQPENDC = var("Rt:LiqPend");
  if (!RT.LIQPENDC.blank()) RT.LIQPEND = RT.LIQPENDC;
  trace(" RTGEN, GLO:W_VAC " + std::to_string(GLO.W_VAC) + " Rt:LiqPend concepto " +
        RT.LIQPENDC.raw() + " Rt:LiqPend usuario " + userLiqPend + " Rt:LiqPen final " +
        RT.LIQPEND.raw());

  // 5.
  W.VERNOV_n = 1;
  W.SIGE_n = 1;
  W.FACT_d = veks::O_FACTOR(EMP.JORNADA);
  RT.MNJTIPO_PAG = var("RT:MnjTipo_Pag");

  // 6. Payment-type gate: a vacation record paid by type "S" is left alone unless the concept
  // says it handles that type.
  if (code(RT.MNJTIPO_PAG.raw()) != "S" && code(VAC.TIPO_PAG.raw()) == "S") return;

  // 7. A retired employee keeps the value only in a period of type "D".
  if (EMP.ESTADO == "R") {
    trace(" RETIRADO RTGEN, W_VAC " + std::to_string(GLO.W_VAC));
    if (rt::trim(CPR.TIPOPERIODO.raw()) == "D") {
      GLO.STRING = "1";
      addCallEntry();
      GLO.STRING = "1";
    }
    trace(" FINAL POR RETIRADO RTGEN, CPR:TIPOPERIODO " + CPR.TIPOPERIODO.raw());
    return;
  }

  // 8. The period conditioner of the concept.
  W.CONDICIONADOR = 0;
  W.N_CON_PER = static_cast<std::uint8_t>(static_cast<std::uint32_t>(rt::toInt(var("N_Con_Per"))));
  if (W.N_CON_PER != 0) W.CONDICIONADOR = W.N_CON_PER;

  // 9. The association row of an LQ012 concept.
  if (!associationValid()) return;

  // 10. The vacation-record search.
  BUSPRDVAC();
  if (W.SIGE_n == 0) return;

  // 11-12. The method of the state, then the entry.
  GLO.W_VLR_PRO = 0;
  if (!method()) return;
  close();
}

bool RtgenActivation::associationValid() {
  if (code(GLO.TAB_C.Pol_Period.raw()) != "LQ012") return true;
  W.LIQFECHAS = var("LiqFechas");
  if (ASE.COND_PER > 0) W.CONDICIONADOR = static_cast<std::uint8_t>(ASE.COND_PER);
  if (rt::trim(W.LIQFECHAS.raw()) != "S" || ASE.CONCEPTO.blank()) return true;
  const rt::Day from = ASE.FECHA_INI.date;
  const rt::Day to = ASE.FECHA_FIN.date;  // 0: the association has no end
  // The association does not cover the period: nothing is posted.
  if (from > GLO.F_FINAL || (to != 0 && to < GLO.F_INICIAL)) return false;
  // It ends with the period: the whole value, without the vacation search.
  if (to == GLO.F_FINAL) {
    addCallEntry();
    GLO.STRING = "1";
    return false;
  }
  return true;
}

bool RtgenActivation::method() {
  switch (GLO.W_VAC) {
    case 1:
      return stateOne();
    case 2:
      return stateTwo();
    case 3:
      return stateThree();
    case 4:
      stateFour();
      return true;
    case 5:
      stateFive();
      return true;
    default:
      return true;  // no method: paid whole
  }
}

bool RtgenActivation::stateOne() {
  RT.PM2 = var("Rt:Pm2");
  const std::string m = code(RT.PM2.raw());
  if (m == "N" || m.empty()) {
    PENDIENTE();
    W.VERNOV_n = 0;
    trace(" Concepto no Liquidado " + GLO.TAB_C.Concepto.trim());
  }
  return true;
}

bool RtgenActivation::stateTwo() {
  RT.PM1 = var("Rt:Pm1");
  RT.PAGSLRNPEN = var("Rt:PagSlrNPen");
  RT.CTROLREGPRD = var("Rt:CtrolRegPrd");
  RT.VERFRACCIONES = var("Rt:VerFracciones");
  RT.CTROLREGCON = var("Rt:CtrolRegCon");
  W.LIQCOND = var("Rt:LiqCond");
  trace(" A VACACIONES Rt:Pm1 " + RT.PM1.raw() + " Rt:PagSlrNPen " + RT.PAGSLRNPEN.raw() +
        " Rt:CtrolRegPrd " + RT.CTROLREGPRD.raw() + " Rt:VerFracciones " +
        RT.VERFRACCIONES.raw() + " Rt:CtrolRegCon " + RT.CTROLREGCON.raw() + " Rt:LiqCond " +
        W.LIQCOND.raw());
  const std::string m = code(RT.PM1.raw());
  if (m == "DHS") DIASHABILESSGTES();
  else if (m == "DMS") DIASMESSGTES();
  else if (m == "C") {
    // paid whole
  } else if (m == "D") DIAS_PROPOR();
  else if (m == "T") T_TOTAL();
  else if (m == "N") W.VERNOV_n = 0;
  else if (m == "V") {
    RT.N_DIAS = rt::decDiv(rt::toNumber(var("RT:N_Dias", 1)), 100);
    RT.N_VECES = rt::decDiv(rt::toNumber(var("RT:N_Veces", 1)), 100);
    trace(" Por N_Veces LOC:W_VAC " + std::to_string(RLOC.W_VAC) + " GLO:REGQVAC " +
          std::to_string(RGLO.REGQVAC));
    if (laterSpell()) return false;
    N_VECES();
  } else if (m == "P") PERIODOS();
  else if (m == "TABLA") TABLA_AVAC();
  // "PC" values the last of several spells (PERIODOS_C leaves the earlier ones unpaid), so the
  // several-spells rule, which would keep only the first spell's entry, does not follow it.
  else if (m == "PC") PERIODOS_C();
  else if (m == "PCPR") PERIODOS_CPR();
  else {
    trace(" Antes de Verificar Multiples LOC:W_VAC " + std::to_string(RLOC.W_VAC) +
          " GLO:REGQVAC " + std::to_string(RGLO.REGQVAC));
    if (laterSpell()) return false;
  }
  return true;
}

bool RtgenActivation::stateThree() {
  RT.PM3 = var("Rt:Pm3");
  RT.CTROLREGCON = var("Rt:CtrolRegCon");
  trace(" REGRESO Rt:Pm3 " + RT.PM3.raw() + " Rt:CtrolRegCon " + RT.CTROLREGCON.raw());
  GLO.W_HRS = 0;
  const std::string m = code(RT.PM3.raw());
  if (m == "P") proportionalReturn();
  else if (m == "F") FRACCIONR();
  else if (m == "N") W.VERNOV_n = 0;
  else if (m == "C") {
    trace(" Por C Antes de Verificar Multiples LOC:W_VAC " + std::to_string(RLOC.W_VAC));
    if (laterSpell()) return false;
  } else if (m == "TABLA") TABLA_RVAC();
  else if (m == "PC") PERIODOSR();
  else if (m == "E") {
    if (GLO.F_SAL_R >= GLO.F_INICIAL && GLO.F_REG_R <= GLO.F_FINAL) W.VERNOV_n = 0;
  } else {
    trace(" --Antes de Verificar Multiples LOC:W_VAC " + std::to_string(RLOC.W_VAC) +
          " GLO:REGQVAC " + std::to_string(RGLO.REGQVAC) + " Rt:LiqPend " + RT.LIQPEND.raw() +
          " RECORDS(GLOQVAC) " + std::to_string(spellCount()));
    if (RLOC.W_VAC == 9) {
      if (laterSpell()) return false;
      // The first of several spells pays nothing when pending novelties are liquidated.
      if (code(RT.LIQPEND.raw()) == "S" && spellCount() > 1) W.VERNOV_n = 0;
    }
  }
  return true;
}

void RtgenActivation::stateFour() {
  W.VERNOV_n = 1;
  RT.SEMCAJA = var("Rt:SemCaja");
  trace("Rt:SemCaja " + RT.SEMCAJA.raw());
  const std::string m = code(RT.SEMCAJA.raw());
  if (m == "T") T_TOTALCJ();
  else if (m == "F") FRACCIONCJ();
  else if (m == "P") {
    GLO.W_HRS = 0;
    if (GLO.F_SAL_R > GLO.F_INICIAL) GLO.W_HRS = (GLO.F_SAL_R - GLO.F_INICIAL) * TNM.HRS_DIA;
    if (VALOR_NETO()) GLO.W_VLR_LIQ = GLO.W_VLR_PRO;
  } else if (m == "S") {
    // paid whole
  } else {
    W.VERNOV_n = 0;
  }
}

void RtgenActivation::stateFive() {
  RT.PM5 = var("Rt:Pm5");
  trace(" Rt:Pm5 " + RT.PM5.raw());
  const std::string m = code(RT.PM5.raw());
  if (m == "RA") RESTARPAGANT();
  else if (m == "PV") W.VERNOV_n = 0;
  else if (m == "TA") TABLA_RVAC();
  else if (m == "P") proportionalLeaveAndReturn();
}

void RtgenActivation::proportionalReturn() {
  W.CUOTACOMPLETA_d = 0;
  if (GLO.BAS_PEN_V != "S") {
    RT.PM5 = var("Rt:Pm5");
    const std::string m = code(RT.PM5.raw());
    if ((m == "RA" || m == "QX") && GLO.F_SAL_R < GLO.F_INICIAL) {
      W.CUOTACOMPLETA_d = 1;
      trace(" salio antes GLO:F_Sal_R " + dmy(GLO.F_SAL_R) + " GLO:F_Inicial " +
            dmy(GLO.F_INICIAL) + " NO HACE PROPORCION");
    }
  } else if (GLO.F_SAL_R > GLO.F_INICIAL) {
    GLO.W_HRS = (GLO.F_SAL_R - GLO.F_INICIAL) * TNM.HRS_DIA;
  }
  if (NOM.CALENDARIO == "C") RT.TIPCLD = "C";
  MANEJOFEBREROR();
  if (W.CUOTACOMPLETA_d == 0) {
    GLO.W_HRS = (static_cast<double>(GLO.F_FINAL) + W.SUMDIAFEBRERO_n - GLO.F_REG_R + 1) *
                    TNM.HRS_DIA +
                GLO.W_HRS;
    if (RT.QUITADIA31.blank()) RT.QUITADIA31 = var("Rt:QuitaDia31R");
    if (code(RT.QUITADIA31.raw()) == "S") {
      W.DIASREST_n = 0;
      for (rt::Day d = GLO.F_REG_R; d <= GLO.F_FINAL; ++d)
        if (rt::dayOf(d) > 30) ++W.DIASREST_n;
      GLO.W_HRS = GLO.W_HRS - W.DIASREST_n * TNM.HRS_DIA;
      trace(" DIASREST# " + std::to_string(W.DIASREST_n));
    }
  }
  VERREGRESOCOMPLETO();
}

void RtgenActivation::proportionalLeaveAndReturn() {
  // The hours start from nothing: what the register held before the call (the concept's
  // reported hours, another spell's count) is not hours of this spell.
  GLO.W_HRS = 0;
  if (NOM.CALENDARIO == "C") {
    // A commercial payroll counts the days before the leave and after the return on 30-day
    // months, as its basic salary pays them (the 31st is no day, February ends on the 30th).
    RT.TIPCLD = "C";
    if (GLO.BAS_PEN_V == "S" && GLO.F_SAL_R > GLO.F_INICIAL)
      GLO.W_HRS = payableDays(GLO.F_INICIAL, GLO.F_SAL_R - 1, true) * TNM.HRS_DIA;
    GLO.W_HRS += payableDays(GLO.F_REG_R, GLO.F_FINAL, true) * TNM.HRS_DIA;
    trace(" Dias comerciales GLO:w_Hrs " + numberText(GLO.W_HRS));
    if (VALOR_NETO()) GLO.W_VLR_LIQ = GLO.W_VLR_PRO;
    return;
  }
  if (GLO.BAS_PEN_V == "S" && GLO.F_SAL_R > GLO.F_INICIAL)
    GLO.W_HRS = (GLO.F_SAL_R - GLO.F_INICIAL) * TNM.HRS_DIA;
  MANEJOFEBREROR();
  GLO.W_HRS =
      (static_cast<double>(GLO.F_FINAL) + W.SUMDIAFEBRERO_n - GLO.F_REG_R + 1) * TNM.HRS_DIA +
      GLO.W_HRS;
  if (VALOR_NETO()) GLO.W_VLR_LIQ = GLO.W_VLR_PRO;
}

void RtgenActivation::close() {
  GLO.W_HRS = 0;
  if (readFailed) W.VERNOV_n = 0;  // nothing is paid from a read that failed
  if (W.VERNOV_n == 0) GLO.STRING = "";
  trace(" Glo:String " + GLO.STRING.raw() + " valor liquidado " + numberText(GLO.W_VLR_LIQ) +
        " VerNov# " + std::to_string(W.VERNOV_n));
  addCallEntry();
  GLO.STRING = "1";  // the next spell starts with the flag set
}

void RtgenActivation::addCallEntry() {
  if (ownPartOnly)
    addEntry(W.VERNOV_n);
  else
    addSpellEntry(W.VERNOV_n, received);
}

double RtgenActivation::takeVectorDays(double from, double to, bool vacationDays, bool count31) {
  double days = 0;
  for (std::size_t i = 0; i < VECTORFECHA.FECHAS.size(); ++i) {
    veks::VECTORFECHA_Slot& slot = VECTORFECHA.FECHAS[i];
    const bool marked = vacationDays ? slot.VACACIONES == "V" : slot.NORMAL == "N";
    if (slot.FECHA <= 0 || !marked || slot.FECHA < from || slot.FECHA > to) continue;
    days += 1;
    if (count31 && GLO.VAC31.trim() == "1" && rt::dayOf(slot.FECHA) > 30) ++W.DIASREST_n;
    dayTrace("    CUENTA Y BLANQUEA Fecha[VEFC#] " + dmy(slot.FECHA) + " " + dmy(from) + " " +
             dmy(to) + " " + std::to_string(i + 1));
    slot.FECHA = 0;
  }
  return days;
}

}  // namespace rtgen_detail

}  // namespace tobra::restriction
