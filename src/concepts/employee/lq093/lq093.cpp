// LQ093, commissions and advances: the procedure's body, its period gate and the three kinds of
// concept.
//
// Values reported for the concept in the period take the place of the calculation unless
// "RespetarNVN" is "N"; type "A" then works from the reported value itself. Any value other
// than 0, negative ones included, is posted.
#include "concepts/employee/lq093/lq093.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "concepts/common/reported_values.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts {

namespace {

using rt::Text;
using rt::numberText;

// The concept variables of LQ093 (its group of TBC: fields), cleared at every call.
struct GRPTBC_Lq093 {
  Text<4> AGRDISPARA;       // "AgrDispara": grouping whose value in the run triggers the commission
  Text<4> AGRBASE;          // "AgrBase": grouping whose value in the run is the commission
  Text<4> AGRCOMPAG;        // "AgrComPag": grouping whose earlier value limits the commission
  std::uint8_t DEBUG = 0;   // "Debug": trace rows
  std::uint8_t N_CON_PER = 0;  // "N_Con_Per": period conditioner of the gate
  Text<1> RESTVAC;          // "RestVac": vacation rule of the gate
  Text<1> RESPETARNVN;      // "RespetarNVN": "N" reported values do not replace the calculation
  Text<1> TIPOCPT;          // "TipoCPT": "P", "A" or any other value (commission)
  Text<4> AGRUPANTICIPOS;   // "AgrupAnticipos" (kind "Ag"): the advances paid
  Text<4> CTLMINIMO;        // "CtlMinimo": "VSY" or "VAR", source of the minimum of type "A"
  double VLRMINIMO = 0;     // "VlrMinimo" / 100: the minimum under "VAR"
  Text<4> AGRPAGPER;        // "AgrPagPer": read, not used by the calculation
  Text<4> CALCULAHRS;       // "CalculaHRS" (kind "Ag"): "N" the hours of type "A" are not computed
  std::uint8_t N_VAR_PER = 0;  // "N_Var_Per": read, not used by the calculation
  Text<12> DIASLAB;         // "DiasLab": day class of the net working days, blank "TND"
  Text<4> NPAG;             // "Npag": exactly "S" the concept is not liquidated
  Text<4> AGRUPDANTICIPOS;  // "AgrupDAnticipos" (kind "Ag"): advance deductions already made
};

class Lq093Module {
 public:
  Lq093Module() : guard("LQ093"), gate(GateForm::Common, VacationTestForm::SingleCode) {}

  void run();

 private:
  void LIQUIDAR();
  bool VERCONDICIONADOR();
  void ANTICIPO_GNRAL();
  void BUSCAR_DESCUENTO();
  void ANTICIPOLABOR();
  void CALCULAHORAS();
  bool CONTROLMINIMO();
  void VERCOMICIONES();
  void MVTLIQ();

  // The grouping's total in the employee's earlier liquidations from `from` to `to`.
  double earlier(const Text<4>& grouping, rt::Day from, rt::Day to, std::int32_t mode) const {
    return veks::O_SALPRO(grouping, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from, to, mode);
  }
  void debug(const std::function<std::string()>& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  std::string conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

  ConceptVariables vars;
  PostingGuard guard;
  // Only its vacation test is used: this procedure's gate liquidates a concept refused by the
  // period conditioner when "RestVac" is blank or "N" (see VERCONDICIONADOR).
  PeriodGate gate;
  GRPTBC_Lq093 TBC;

  std::int32_t W_REP_n = 0;     // W_REP#: values reported for the concept in the period
  std::uint8_t swconper_n = 0;  // swconper#: the period conditioner's answer, for the trace
  double W_VLRa_d = 0;          // W_VLRa$: advances paid
  double W_VLD_d = 0;           // W_VLD$: advance deductions already made
  double wpagoNeto_d = 0;       // wpagoNeto$: net to pay
  double wPagPer_d = 0;         // wPagPer$: always 0
  double wcltl_d = 0;           // wcltl$: the month's total for the minimum
  double w_hrsTotales_d = 0;    // w_hrsTotales$: hours of the month for the minimum
  double reported_d = 0;        // type "A": the reported value
  double hoursBefore_d = 0;     // type "A": hours of the month before the period
  double netHours_d = 0;        // type "A": net hours of the period (0 when not computed)
};

void Lq093Module::MVTLIQ() {
  if (guard.mayPost()) concepts::MVTLIQ();
}

void Lq093Module::run() {
  // 1.
  GLO.W_VLR_LIQ = 0;
  GLO.W_HRS_LIQ = 0;
  TBC.DEBUG = vars.byte("Debug");
  // 2-5. A carried-in value starts the result; reported values replace the calculation unless
  // "RespetarNVN" is "N", and then stay in GLO:W_VLR and GLO:W_HRS for type "A".
  W_REP_n = veks::O_NOVREP(conceptCode());
  TBC.RESPETARNVN = vars.asRead("RespetarNVN");
  if (rt::code(TBC.RESPETARNVN.raw()) == "N") W_REP_n = 0;
  startFromCarriedAndReported(W_REP_n);
  if (W_REP_n <= 0) LIQUIDAR();
  // 6. Any value but 0, negative ones included.
  if (GLO.W_VLR_LIQ != 0) MVTLIQ();
}

bool Lq093Module::VERCONDICIONADOR() {
  swconper_n = veks::O_CONPER(TBC.N_CON_PER);
  // The general advance is deducted only in the periods that a configured period conditioner
  // excludes.
  if (rt::code(TBC.TIPOCPT.raw()) == "P") return TBC.N_CON_PER != 0 && swconper_n == 0;
  if (swconper_n != 0) return true;
  // Refused by the conditioner: a blank or "N" vacation rule still liquidates; any other rule
  // restricts only under "I" when the employee is not on vacation the whole period, spell by
  // spell under several spells.
  const std::string rule = rt::code(TBC.RESTVAC.raw());
  if (rule.empty() || rule == "N") return true;
  gate.notLiquidated = false;
  gate.vacationRuleDecides(TBC.RESTVAC.raw());
  return !gate.notLiquidated;
}

void Lq093Module::LIQUIDAR() {
  // 1.
  TBC.TIPOCPT = vars.asRead("TipoCPT");
  TBC.RESTVAC = vars.asRead("RestVac");
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  // 2-3. The period gate.
  if (!VERCONDICIONADOR()) {
    debug([&] { return "No Liquidado por Condicionador " + std::to_string(TBC.N_CON_PER); });
    return;
  }
  // 4. "Npag" exactly "S".
  TBC.NPAG = vars.asRead("Npag");
  if (TBC.NPAG == "S") return;
  // 5.
  const std::string type = rt::code(TBC.TIPOCPT.raw());
  if (type == "P") {
    ANTICIPO_GNRAL();
  } else if (type == "A") {
    ANTICIPOLABOR();
  } else {
    VERCOMICIONES();
  }
}

void Lq093Module::ANTICIPO_GNRAL() {
  // 1. Without a grouping of advances the value stays as it was.
  TBC.AGRUPANTICIPOS = vars.asRead("AgrupAnticipos", VariableKind::Grouping);
  if (TBC.AGRUPANTICIPOS.blank()) return;
  // 2. The advances paid in the month.
  W_VLRa_d = earlier(TBC.AGRUPANTICIPOS, GLO.F_I, GLO.F_F, 0);
  // 3.
  BUSCAR_DESCUENTO();
  // 4. Replaces any carried-in value.
  GLO.W_VLR_LIQ = W_VLRa_d;
  debug([&] {
    return " LQ093 Anticipo " + numberText(W_VLRa_d) + " Descontado " + numberText(W_VLD_d);
  });
}

void Lq093Module::BUSCAR_DESCUENTO() {
  TBC.AGRUPDANTICIPOS = vars.asRead("AgrupDAnticipos", VariableKind::Grouping);
  if (TBC.AGRUPDANTICIPOS.blank()) return;
  W_VLD_d = earlier(TBC.AGRUPDANTICIPOS, GLO.F_I, GLO.F_F, 0);
  // What was already deducted this month comes off the advances and the rest is still to
  // recover: taking any deduction at all as the whole advance would never recover an advance
  // deducted in part. More deducted than advanced leaves nothing, never a payment back.
  if (W_VLD_d > 0) W_VLRa_d = std::max(0.0, W_VLRa_d - W_VLD_d);
}

void Lq093Module::ANTICIPOLABOR() {
  // 1.
  reported_d = GLO.W_VLR;
  W_VLRa_d = 0;
  hoursBefore_d = 0;
  if (!(reported_d > 0)) debug([&] { return "NO viene reportadado " + conceptCode(); });
  // 2.
  TBC.AGRUPANTICIPOS = vars.asRead("AgrupAnticipos", VariableKind::Grouping);
  TBC.CTLMINIMO = vars.asRead("CtlMinimo");
  TBC.AGRPAGPER = vars.asRead("AgrPagPer");
  TBC.CALCULAHRS = vars.asRead("CalculaHRS", VariableKind::Grouping);
  TBC.N_VAR_PER = vars.byte("N_Var_Per");
  // 3. What was paid in the month before this period.
  if (GLO.F_I < GLO.F_INICIAL) {
    W_VLRa_d = earlier(TBC.AGRUPANTICIPOS, GLO.F_I, GLO.F_INICIAL, 0);
    hoursBefore_d = earlier(TBC.AGRUPANTICIPOS, GLO.F_I, GLO.F_INICIAL, 1);
  }
  // 4.
  wpagoNeto_d = reported_d - W_VLRa_d;
  if (wpagoNeto_d < 0) wpagoNeto_d = 0;
  // 5-6.
  CALCULAHORAS();
  if (!CONTROLMINIMO()) return;
  // 7.
  if (wpagoNeto_d < 0) wpagoNeto_d = 0;
  wPagPer_d = 0;
  GLO.W_VLR_LIQ = wpagoNeto_d;
  debug([&] {
    return " LQ093 Reportado " + numberText(reported_d) + " Anticipos " + numberText(W_VLRa_d) +
           " Horas " + numberText(GLO.W_HRS_LIQ) + " Neto " + numberText(wpagoNeto_d);
  });
}

void Lq093Module::CALCULAHORAS() {
  if (GLO.W_HRS > 0) {
    GLO.W_HRS_LIQ = GLO.W_HRS;
    w_hrsTotales_d = GLO.W_HRS + hoursBefore_d;
    return;
  }
  if (rt::code(TBC.CALCULAHRS.raw()) == "N") return;
  TBC.DIASLAB = vars.asRead("DiasLab");
  if (TBC.DIASLAB.blank()) TBC.DIASLAB = "TND";
  netHours_d =
      veks::O_DIASLBNET(GLO.F_INICIAL, GLO.F_FINAL, TBC.DIASLAB, TBC.DEBUG) * TNM.HRS_DIA;
  w_hrsTotales_d = netHours_d + hoursBefore_d;
  if (netHours_d < 0) netHours_d = 0;
  GLO.W_HRS_LIQ = netHours_d;
}

bool Lq093Module::CONTROLMINIMO() {
  // 1.
  wcltl_d = wpagoNeto_d + W_VLRa_d;
  // 2.
  if (TBC.CTLMINIMO.blank()) return true;
  const std::string source = rt::code(TBC.CTLMINIMO.raw());
  double minimum = 0;
  if (source == "VSY") {
    minimum = VSY.SAL_MIN_LEGA;
  } else if (source == "VAR") {
    TBC.VLRMINIMO = vars.hundredths("VlrMinimo");
    minimum = TBC.VLRMINIMO;
  }
  if (!(minimum > 0)) return true;
  // 3. Prorated to the month's hours unless a reported value covers a full period.
  if (!(reported_d > 0) || netHours_d != TNM.DIAS_P * TNM.HRS_DIA) {
    // A minimum divided by no hours would be no amount: nothing is posted, with a trace row.
    if (!guard.divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return false;
    minimum = minimum / TNM.HORS_POR_MES * w_hrsTotales_d;
  }
  // 4.
  if (minimum > wcltl_d) wpagoNeto_d = minimum - W_VLRa_d;
  return true;
}

void Lq093Module::VERCOMICIONES() {
  // 1.
  TBC.AGRDISPARA = vars.asRead("AgrDispara");
  TBC.AGRBASE = vars.asRead("AgrBase");
  TBC.AGRCOMPAG = vars.asRead("AgrComPag");
  if (TBC.AGRDISPARA.blank()) return;
  // 2. Only when the trigger grouping has value in this run.
  const double trigger = veks::O_BASELQ(TBC.AGRDISPARA, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (!(trigger > 0)) return;
  // 3. The commission, limited by what the limit grouping gathered since the seniority date.
  const double base = veks::O_BASELQ(TBC.AGRBASE, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  const double limit = earlier(TBC.AGRCOMPAG, EMP.F_ANTIGUEDAD, GLO.F_INICIAL, 0);
  // 4.
  GLO.W_VLR_LIQ = limit >= base ? base : limit;
  debug([&] {
    return " LQ093 Comision Base " + numberText(base) + " Limite " + numberText(limit);
  });
}

}  // namespace

void LQ093() {
  Lq093Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
