// LQ056, the integral-salary benefit factor: a percentage (the employee's own benefit factor, or
// the system's integral-salary percentage) of a base taken from a concept grouping of the current
// run: its value, its value grossed up from the net share, or its hours at the hourly salary or at
// the hourly benefit part of the monthly salary. The hours posted with it are chosen by "Pm1Ps3".
// Unlike most procedures it takes no reported or carried-in value.
#include "concepts/common/switches.h"
#include "concepts/premiums/lq056/lq056.h"

#include <cstdint>
#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/integral_salary.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"

namespace tobra::concepts {

namespace {

using rt::numberText;
using rt::Text;

// The concept variables of LQ056 (its group of TBC: fields), cleared at every call.
struct GRPTBC_Lq056 {
  std::uint8_t DEBUG = 0;   // "Debug": trace rows
  Text<1> PM1PS2;           // "Pm1Ps2": "V" liquidates without an employee benefit factor
  Text<5> TIPCAL;           // "TipCal": "H" hours x hourly salary, "F" hours x hourly benefit part
  Text<4> AGRUP_CPT_AC;     // "Agrup_Cpt_AC" (kind "Ag"): the grouping of the base
  Text<1> PM1PS1;           // "Pm1Ps1": "I" the base is net of the benefit part
  Text<1> PM1PS3;           // "Pm1Ps3": the hours posted, blank, "B", "F", "T" or "A"
  Text<1> TPFACT_PRES;      // "TpFACT_PRES": "S" (or blank) the factor's share, "D" by 1 + factor
};

class Lq056Module {
 public:
  void run();

 private:
  void SALARIOPRESTACIONAL();
  void MVTLIQ();
  void debug(const std::function<std::string()>& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  // The hours of the grouping in the current run.
  double groupingHours() const {
    return veks::O_BASELQ(TBC.AGRUP_CPT_AC, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  }

  GRPTBC_Lq056 TBC;
  ConceptVariables vars;
  PostingGuard guard{"LQ056"};

  // The work values, named as the debug trace labels them.
  double Fact_Prest_d = 0;            // " Fact_Prest$ ": the benefit factor, in percent
  double w_Vlr_d = 0;                 // " w_Vlr$ ": the base
  double w_Hrs_d = 0;                 // " w_Hrs$ ": the grouping's hours
  double wFctPrs_d = 0;               // " wFctPrs$ ": the net share, 1 - factor / 100
  double wBseTtl_d = 0;               // " wBseTtl$ ": the grossed-up base
  double SALARIOMES = 0;              // LOC:SALARIOMES: the monthly salary
  double SalarioFactor_d = 0;         // " SalarioFactor$ ": its part that is not benefits
  double SalarioPrestacional_d = 0;   // " SalarioPrestacional$ ": the hourly benefit part
};

void Lq056Module::run() {
  // 1. Only an integral-salary employee.
  TBC.DEBUG = vars.byte("Debug");
  debug([] {
    return "VSY:Rel_Salin " + VSY.REL_SALIN.trim() + " EMP:Rel_Laboral " + EMP.REL_LABORAL.trim();
  });
  if (!earnsIntegralSalary()) return;
  // 2. An employee benefit factor is required unless "Pm1Ps2" is "V".
  TBC.PM1PS2 = vars.asRead("Pm1Ps2");
  TBC.TIPCAL = vars.asRead("TipCal");
  if (switchCode(TBC.PM1PS2.raw()) != "V" && !(EMP.FACT_PREST > 0)) return;
  // 3. The benefit factor.
  Fact_Prest_d = VSY.PORC_SAL_INT;
  if (EMP.FACT_PREST > 0) Fact_Prest_d = EMP.FACT_PREST;
  // 4. The base.
  TBC.AGRUP_CPT_AC = vars.asRead("Agrup_Cpt_AC", VariableKind::Grouping, 1);
  const std::string method = switchCode(TBC.TIPCAL.raw());
  if (method == "H") {
    w_Hrs_d = groupingHours();
    w_Vlr_d = w_Hrs_d * GLO.W_SALH_ACT;
  } else if (method == "F") {
    w_Hrs_d = groupingHours();
    SALARIOPRESTACIONAL();
    if (guard.blocked()) return;
  } else {
    w_Vlr_d = veks::O_BASELQ(TBC.AGRUP_CPT_AC, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  }
  // 5. The value.
  TBC.PM1PS1 = vars.asRead("Pm1Ps1");
  if (method == "F") {
    GLO.W_VLR_LIQ = w_Hrs_d * SalarioPrestacional_d;
    GLO.W_HRS_LIQ = w_Hrs_d;
  } else if (switchCode(TBC.PM1PS1.raw()) == "I") {
    // A base net of the benefit part, grossed up first.
    wFctPrs_d = 1 - Fact_Prest_d / 100;
    if (!guard.divisible(wFctPrs_d, "1 - Fact_Prest$/100")) return;
    wBseTtl_d = w_Vlr_d / wFctPrs_d;
    GLO.W_VLR_LIQ = wBseTtl_d * Fact_Prest_d / 100;
  } else {
    GLO.W_VLR_LIQ = w_Vlr_d * Fact_Prest_d / 100;
  }
  debug([&] {
    return " Fact_Prest$ " + numberText(Fact_Prest_d) + " w_Vlr$ " + numberText(w_Vlr_d) +
           " w_Hrs$ " + numberText(w_Hrs_d) + " wFctPrs$ " + numberText(wFctPrs_d) +
           " wBseTtl$ " + numberText(wBseTtl_d) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ);
  });
  // 6. The hours posted with it, and the posting.
  TBC.PM1PS3 = vars.asRead("Pm1Ps3");
  if (!(GLO.W_VLR_LIQ > 0)) return;
  if (method != "F") {
    const std::string hours = switchCode(TBC.PM1PS3.raw());
    if (hours.empty())
      GLO.W_HRS_LIQ = GLO.HORAS_BAS + GLO.HORAS_DFS;
    else if (hours == "B")
      GLO.W_HRS_LIQ = GLO.HORAS_BAS;
    else if (hours == "F")
      GLO.W_HRS_LIQ = GLO.HORAS_BAS * Fact_Prest_d / 100;
    else if (hours == "T")
      GLO.W_HRS_LIQ = (GLO.HORAS_BAS + GLO.HORAS_DFS) * Fact_Prest_d / 100;
    else if (hours == "A")
      GLO.W_HRS_LIQ = groupingHours();
    else
      GLO.W_HRS_LIQ = 0;
  }
  MVTLIQ();
}

void Lq056Module::SALARIOPRESTACIONAL() {
  // 1. The monthly salary.
  TBC.TPFACT_PRES = vars.asRead("TpFACT_PRES");
  SALARIOMES = GLO.W_SALH_ACT * TNM.HORS_POR_MES * GLO.HSLFCT;
  // 2. Without a factor there is no benefit part.
  if (Fact_Prest_d <= 0) return;
  // 3. The part that is not benefits: the factor's share, or what remains after dividing by
  // 1 + factor. Any other way is not one: the whole hourly salary would pass for benefits.
  const std::string way = switchCode(TBC.TPFACT_PRES.raw());
  if (way.empty() || way == "S") {
    SalarioFactor_d = (1 - Fact_Prest_d / 100) * SALARIOMES;
  } else if (way == "D") {
    SalarioFactor_d = SALARIOMES / (1 + Fact_Prest_d / 100);
  } else {
    guard.block("TpFACT_PRES " + TBC.TPFACT_PRES.trim() + " no es S ni D");
    return;
  }
  // 4. The benefit part of an hour.
  if (!guard.divisible(TNM.HORS_POR_MES * GLO.HSLFCT, "TNM:HORS_POR_MES x GLO:HSLFCT")) return;
  SalarioPrestacional_d = (SALARIOMES - SalarioFactor_d) / (TNM.HORS_POR_MES * GLO.HSLFCT);
  debug([&] {
    return " LOC:SALARIOMES " + numberText(SALARIOMES) + " SalarioFactor$ " +
           numberText(SalarioFactor_d) + " SalarioPrestacional$ " +
           numberText(SalarioPrestacional_d);
  });
}

void Lq056Module::MVTLIQ() {
  if (guard.mayPost()) concepts::MVTLIQ();
}

}  // namespace

void LQ056() {
  Lq056Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
