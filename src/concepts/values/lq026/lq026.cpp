// LQ026, allowance per day under a salary cap: the year's legal transport subsidy made a daily
// amount by the payroll type's hours, times the days of the concept's value field (with two
// decimals: 1500 is 15 days), paid while the employee's salary stays under a cap (minimum
// salaries, a system variable or an amount) and prorated by the hours counted (a grouping of
// hours, the full period less a grouping of hours, or the net working days of the month) against
// the hours of a full period.
//
// Values reported for the concept are posted as they are (added to a value carried in); a value
// carried in is replaced by the allowance once the calculation reaches its end.
#include "concepts/values/lq026/lq026.h"

#include <cstdint>
#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "concepts/common/reported_values.h"
#include "concepts/common/salary_cap.h"
#include "concepts/common/switches.h"
#include "concepts/common/variable_cap.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/settings.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts {

namespace {

using rt::numberText;
using rt::Text;

// The concept variables of LQ026 (its group of TBC: fields), cleared at every call.
struct GRPTBC_Lq026 {
  Text<1> NPAG;                // "Npag": exactly "S" does not liquidate
  std::uint8_t N_CON_PER = 0;  // "N_Con_Per": period-conditioner slot
  Text<1> RESTVAC;             // "RestVac": vacation control, blank or "N" none
  std::uint8_t DEBUG = 0;      // "Debug": trace rows
  Text<1> PM1PS2;              // "Pm1Ps2": "D" the grouping row carries the entry's datum
  Text<1> PM1PS1;              // "Pm1Ps1": "I" only members are paid, else members are not
  Text<1> CTL_MIN;             // "Ctl_min", trimmed, upper case: "N" no salary cap
  Text<20> SALARIOSTOPE;       // "SalariosTope", trimmed, upper case: kind of cap
  double NSALTOPE = 0;         // "NSalTope": minimum salaries of the cap
  Text<1> DIVNSALTOPE;         // "DivNSalTope": "S" the number is in hundredths
  std::uint8_t N_VAR_SYS = 0;  // "N_Var_Sys": system variable of the cap
  double VLRTOPE = 0;          // "VlrTope": the cap as an amount
  Text<5> TPPROMEDIO;          // "TpPromedio", trimmed, upper case: salary compared
  Text<20> AGRPROMEDIO;        // "AgrPromedio": grouping of that salary
  Text<20> AGRPROMEDIONVN;     // "AgrPromedioNVN": grouping of novelties added to it
  Text<5> TPBASECTL;           // "TpBaseCtl", trimmed, upper case: "F" full period from "BaseCtl"
  double BASECTL = 0;          // "BaseCtl": hours of a full period with "F"
  Text<5> TPBASELQ;            // "TpBaseLq", trimmed, upper case: "HB", "HR", "HL" or blank
  Text<4> AGRUP_CPT_BH;        // "Agrup_Cpt_BH" (kind "Ag"): grouping of hours
  Text<5> DIASLAB;             // "DiasLab": day class of the net working days
  Text<1> LIQESSO;             // never read here: the system variable counts minimum salaries
};

class Lq026Module {
 public:
  void run();

 private:
  void LIQUIDAR();
  bool COTROLAVACACIONES();
  bool passesEmployeeGrouping();
  void CALCULAR_TOPE();
  void CALCULAR_SALARIO();
  void CALCULAR_LABASE_CTL();
  void CALCULAR_LABASE_LIQUIDADR();
  void debug(const std::function<std::string()>& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  std::string conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }
  std::string who() const {
    return " EMP:EMPLEADO " + EMP.EMPLEADO.trim() + " Concepto " + conceptCode();
  }

  GRPTBC_Lq026 TBC;
  ConceptVariables vars;
  PostingGuard guard{"LQ026"};
  // The period conditioner alone decides; the vacation control is a step of its own.
  PeriodGate gate{GateForm::ConditionerOnly};

  std::int32_t W_REP_n = 0;       // W_REP#: values reported for the concept
  double SUBSIDIO_TRANSP = 0;     // LOC:SUBSIDIO_TRANSP: the year's transport subsidy
  double periodAmount_d = 0;      // the entry's value field made the period amount
  double W_LQ_d = 0;              // W_LQ$: the allowance being computed
  double LOC_VLRTOPE = 0;         // LOC:VLRTOPE: the salary cap, 0 none
  double Sal_Pro_d = 0;           // Sal_Pro$: the salary compared with the cap
  double Fact_d = 0;              // Fact$: pay factor of the working-day code
  double VlrTop_d = 0;            // VlrTop$: the cap being computed
  double WSalMinimo_d = 0;        // WSalMinimo$: the minimum salary used
  double N_salarios_Min_d = 0;    // N_salarios_Min$: the system variable's value
  double Vlr_nvn_d = 0;           // Vlr_nvn$: the novelty part of the salary
  double Base_ctl_d = 0;          // Base_ctl$: the hours of a full period
  double w_Base_H_d = 0;          // w_Base_H$: the hours counted
  double w_Base_R_d = 0;          // w_Base_R$: the hours to subtract
  double Diahablab_d = 0;         // Diahablab$: the net working days
  double monthDays_d = 0;         // the month's days of class "T"
  bool salaryGroupingMissing_ = false;  // "TpPromedio" "A" or "B" without its grouping
};

void Lq026Module::run() {
  // 1.
  GLO.W_VLR_LIQ = 0;
  GLO.W_HRS_LIQ = 0;
  // 2-4. The value carried in starts the result; reported values are added to it.
  W_REP_n = veks::O_NOVREP(conceptCode());
  startFromCarriedAndReported(W_REP_n);
  // 5.
  if (W_REP_n == 0) LIQUIDAR();
  // 6.
  if (GLO.W_VLR_LIQ > 0 && guard.mayPost()) MVTLIQ();
}

void Lq026Module::LIQUIDAR() {
  // 1.
  TBC.NPAG = vars.asRead("Npag");
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.RESTVAC = vars.code("RestVac");
  TBC.DEBUG = vars.byte("Debug");
  debug([&] {
    return " LQ026 N_Con_Per " + std::to_string(TBC.N_CON_PER) + " O_CONPER " +
           std::to_string(veks::O_CONPER(TBC.N_CON_PER)) + " RestVac " + TBC.RESTVAC.raw() +
           " GLO:W_VAC " + std::to_string(GLO.W_VAC) + " TBC:VALOR " +
           numberText(GLO.TAB_C.Valor);
  });
  // 2.
  if (TBC.NPAG.raw() == "S") {
    debug([&] { return " Concepto no Liquidado  por " + TBC.NPAG.raw() + who(); });
    return;
  }
  // 3. The year's legal subsidy.
  SUBSIDIO_TRANSP =
      rt::finiteOrZero(rt::toNumber(veks::LEERESSO_P(GLO.ANO, "SUBTRANSP", 1, 0)));
  if (!(SUBSIDIO_TRANSP > 0)) {
    data::trace("Tabla ESSO Subsidio de Transporte No encontrado , para el AÑO " + GLO.ANO.trim());
    return;
  }
  // 4.
  if (!(GLO.TAB_C.Valor > 0)) {
    data::trace("No Liquidado por TBC:VALOR numero de dias EN EL CONCEPTO NO INDICADO ");
    return;
  }
  // 5. The period amount: the daily subsidy times the days of the value field. A payroll type
  // without hours a month gives no daily subsidy: the concept is not liquidated.
  if (!(TNM.HORS_POR_MES > 0)) {
    data::trace(" LQ026 TNM:HORS_POR_MES en cero: Concepto no liquidado" + who());
    return;
  }
  GLO.TAB_C.Valor = rt::finiteOrZero(SUBSIDIO_TRANSP * TNM.HRS_DIA / TNM.HORS_POR_MES *
                                     GLO.TAB_C.Valor / 100);
  periodAmount_d = GLO.TAB_C.Valor;
  // 6. The period conditioner only.
  gate.VERCONDICIONADOR(TBC.N_CON_PER, "");
  if (gate.notLiquidated) {
    debug([&] { return "No Liquidado por Condicionador " + std::to_string(TBC.N_CON_PER); });
    return;
  }
  // 7.
  if (!COTROLAVACACIONES()) {
    debug([&] { return "No Liquidado por vacaciones " + who(); });
    return;
  }
  // 8.
  if (!GLO.TAB_C.Agrup_Trab.blank() && !passesEmployeeGrouping()) return;
  // 9. The salary cap.
  W_LQ_d = periodAmount_d;
  TBC.CTL_MIN = vars.code("Ctl_min");
  if (TBC.CTL_MIN.raw() != "N") CALCULAR_TOPE();
  // 10. The salary compared with the cap.
  CALCULAR_SALARIO();
  if (!(Sal_Pro_d > 0))
    data::trace(" Despues de Calcular_salario Sal_Pro$ " + numberText(Sal_Pro_d) +
                " salario no encontrado");
  // The salary of a grouping that was never named is no salary under the cap: the allowance is
  // not paid (its trace row is written above).
  if (salaryGroupingMissing_) return;
  // 11. A salary equal to the cap is not paid.
  if (LOC_VLRTOPE > 0) W_LQ_d = LOC_VLRTOPE > Sal_Pro_d ? periodAmount_d : 0;
  // 12.
  if (W_LQ_d == 0) return;
  // 13-14. The proration by the hours counted.
  CALCULAR_LABASE_CTL();
  CALCULAR_LABASE_LIQUIDADR();
  if (Base_ctl_d != w_Base_H_d && Base_ctl_d > 0)
    W_LQ_d = rt::finiteOrZero(periodAmount_d * w_Base_H_d / Base_ctl_d);
  // 15. This replaces a value carried in.
  GLO.W_VLR_LIQ = W_LQ_d;
  GLO.W_HRS_LIQ = w_Base_H_d;
  // 16.
  debug([&] {
    return " LQ026 GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ) + " GLO:W_HRS_LIQ " +
           numberText(GLO.W_HRS_LIQ);
  });
}

bool Lq026Module::COTROLAVACACIONES() {
  const std::string code = TBC.RESTVAC.raw();
  if (code.empty() || code == "N") return true;
  // The common vacation test, spell by spell under several spells.
  gate.vacationRuleDecides(code);
  return !gate.notLiquidated;
}

bool Lq026Module::passesEmployeeGrouping() {
  OGR.clear();
  OGR.OFICIO = EMP.EMPLEADO;
  OGR.AGRUPACION = GLO.TAB_C.Agrup_Trab;
  TBC.PM1PS2 = vars.asRead("Pm1Ps2");
  int rc;
  if (TBC.PM1PS2.raw() == "D") {
    OGR.DATO = GLO.TAB_C.Dato;
    rc = OGR.get(OGR.OGRLLAVE2);
  } else {
    rc = OGR.get(OGR.OGRLLAVE);
  }
  // A read that failed is traced and counted: nothing is posted.
  if (rc != data::kNoError && rc != data::kRecordNotFound) veks::traceReadError("LQ026", "OGR", rc);
  const bool member = rc == data::kNoError;
  TBC.PM1PS1 = vars.asRead("Pm1Ps1");
  if (TBC.PM1PS1.raw() == "I") return member;
  return !member;
}

void Lq026Module::CALCULAR_TOPE() {
  // 1.
  VlrTop_d = 0;
  TBC.SALARIOSTOPE = vars.code("SalariosTope");
  if (TBC.SALARIOSTOPE.blank()) TBC.SALARIOSTOPE = "LEGAL";
  // 2.
  TBC.NSALTOPE = rt::finiteOrZero(vars.number("NSalTope"));
  TBC.DIVNSALTOPE = vars.asRead("DivNSalTope");
  if (TBC.DIVNSALTOPE.raw() == "S") TBC.NSALTOPE = rt::decDiv(TBC.NSALTOPE, 100);
  if (!(TBC.NSALTOPE > 0)) TBC.NSALTOPE = 2;
  // 3.
  const std::string kind = TBC.SALARIOSTOPE.raw();
  if (const auto minimum = minimumSalaryOfKind(kind)) {
    VlrTop_d = rt::finiteOrZero(TBC.NSALTOPE * *minimum);
    WSalMinimo_d = *minimum;
  } else if (kind == "VARSYS") {
    TBC.N_VAR_SYS = vars.byte("N_Var_Sys");
    debug([&] { return " N_Var_Sys " + std::to_string(TBC.N_VAR_SYS); });
    // The field "LiqESSO" is never read here: the variable counts legal minimum salaries.
    if (const auto cap = capBySystemVariable(TBC.N_VAR_SYS, TBC.LIQESSO == "N")) {
      N_salarios_Min_d = cap->variable;
      VlrTop_d = cap->cap;
      debug([&] {
        return "Tope Minimo por Variable Varsys  " + std::to_string(TBC.N_VAR_SYS) +
               " VlrTop$ " + numberText(VlrTop_d) + " N_salarios_Min$ " +
               numberText(N_salarios_Min_d) + " VSY:SAL_MIN_LEGA " + numberText(VSY.SAL_MIN_LEGA);
      });
    }
  } else if (kind == "VAR") {
    if (const auto cap = capByAmount(vars, TBC.VLRTOPE)) {
      VlrTop_d = *cap;
      debug([&] {
        return "Tope Minimo por Valor Variable VlrTope " + numberText(VlrTop_d) + " SalPro " +
               numberText(Sal_Pro_d) + " Sal_Bas$ " + numberText(Sal_Pro_d);
      });
    }
  }
  // 4.
  debug([&] {
    return "Tope Minimo por SalariosTope  " + kind + " " + numberText(VlrTop_d) + " " +
           numberText(TBC.NSALTOPE) + " " + numberText(Sal_Pro_d) + " " +
           numberText(WSalMinimo_d);
  });
  // 5.
  LOC_VLRTOPE = VlrTop_d;
}

void Lq026Module::CALCULAR_SALARIO() {
  // 1.
  Sal_Pro_d = 0;
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  // 2.
  TBC.TPPROMEDIO = vars.code("TpPromedio");
  const std::string how = TBC.TPPROMEDIO.raw();
  if (how == "A" || how == "B") {
    TBC.AGRPROMEDIO = vars.asRead("AgrPromedio");
    if (TBC.AGRPROMEDIO.blank()) {
      salaryGroupingMissing_ = true;
      data::trace(std::string("Indico promedio por ") + (how == "A" ? "A" : "b") +
                  " agrupacion y no indico la Agrupacio AgrPromedio para el empleado " +
                  EMP.EMPLEADO.trim() + " Concepto " + conceptCode());
    }
  }
  if (how == "A") {
    Sal_Pro_d = veks::O_BASELQ(TBC.AGRPROMEDIO, EMP.EMPLEADO, 0, GLO.WSUMAJU);
    TBC.AGRPROMEDIONVN = vars.asRead("AgrPromedioNVN");
    Vlr_nvn_d = TBC.AGRPROMEDIONVN.blank()
                    ? 0
                    : veks::O_BASENV(TBC.AGRPROMEDIONVN, EMP.EMPLEADO, 0);
    Sal_Pro_d += Vlr_nvn_d;
  } else if (how == "B") {
    Sal_Pro_d = veks::O_BASENV(TBC.AGRPROMEDIO, EMP.EMPLEADO, 0);
  } else {
    Sal_Pro_d = GLO.W_SALH_ACT * TNM.HORS_POR_MES * Fact_d;
  }
  Sal_Pro_d = rt::finiteOrZero(Sal_Pro_d);
  // 3.
  debug([&] {
    return " FIN Calcular_salario POR  TpPromedio " + how + " Sal_Pro$ " +
           numberText(Sal_Pro_d) + " Vlr_nvn$ " + numberText(Vlr_nvn_d) + " Fact$ " +
           numberText(Fact_d);
  });
}

void Lq026Module::CALCULAR_LABASE_CTL() {
  Base_ctl_d = TNM.DIAS_P * TNM.HRS_DIA * Fact_d;
  TBC.TPBASECTL = vars.code("TpBaseCtl");
  if (TBC.TPBASECTL.raw() != "F") return;
  TBC.BASECTL = rt::finiteOrZero(vars.number("BaseCtl"));
  if (!(TBC.BASECTL > 0)) TBC.BASECTL = Base_ctl_d;
  Base_ctl_d = TBC.BASECTL;
}

void Lq026Module::CALCULAR_LABASE_LIQUIDADR() {
  TBC.TPBASELQ = vars.code("TpBaseLq");
  const std::string how = TBC.TPBASELQ.raw();
  if (how == "HB") {
    TBC.AGRUP_CPT_BH = vars.asRead("Agrup_Cpt_BH", VariableKind::Grouping);
    w_Base_H_d = veks::O_BASELQ(TBC.AGRUP_CPT_BH, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  } else if (how == "HR") {
    // The grouping holds hours to subtract, such as absences.
    TBC.AGRUP_CPT_BH = vars.asRead("Agrup_Cpt_BH", VariableKind::Grouping);
    w_Base_R_d = veks::O_BASELQ(TBC.AGRUP_CPT_BH, EMP.EMPLEADO, 1, GLO.WSUMAJU);
    w_Base_H_d = Base_ctl_d - w_Base_R_d;
    if (!(w_Base_H_d > 0)) w_Base_H_d = 0;
  } else if (how == "HL" || how.empty()) {
    TBC.DIASLAB = vars.asRead("DiasLab");
    monthDays_d = veks::O_DIASLBNET(GLO.F_I, GLO.F_F, "T", 0);
    if (!(monthDays_d > 0)) {
      w_Base_H_d = 0;
      data::trace(" Por HL horas LABORADAS TODO EL TIEMPO AUSENTE SIN HORAS LABORADAS");
      return;
    }
    if (TBC.DIASLAB.blank()) TBC.DIASLAB = "NDT";
    Diahablab_d = veks::O_DIASLBNET(GLO.F_I, GLO.F_F, TBC.DIASLAB, TBC.DEBUG);
    if (!(Diahablab_d > 0)) Diahablab_d = 0;
    w_Base_H_d = Diahablab_d * TNM.HRS_DIA;
  }
  w_Base_H_d = rt::finiteOrZero(w_Base_H_d);
}

}  // namespace

void LQ026() {
  Lq026Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
