// LQ005, the vacation pay at the current hourly salary. The values carried in and reported for
// the concept are the starting result; without reported values the vacation hours of the
// employee's spells are valued at the hourly salary. The premium flag is raised for the
// employee only when the spells gave vacation hours.
#include "concepts/vacations/lq005/lq005.h"

#include <cstdint>
#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/employee_grouping.h"
#include "concepts/common/integral_salary.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "concepts/common/reported_values.h"
#include "concepts/common/vacation_spell_days.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts {

namespace {

using rt::numberText;
using rt::Text;

// The concept variables of LQ005 (its group of TBC: fields), cleared at every call.
struct GRPTBC_Lq005 {
  std::int32_t DIVISOR = 0;  // "Divisor": divisor of the grouping's factor, 1 when not above 0
  std::uint8_t DEBUG = 0;    // "Debug": trace rows
  Text<4> PAGVADI;           // "PagVacDinero", as read: "S" the days in money are paid here
  Text<4> PAGPRDI;           // "PagPriDinero", as read: not "S" clears the premium of them
};

class Lq005Module {
 public:
  void run();

 private:
  void LIQUIDAR();
  void LOCHRSVAC_();
  void CONTINUALIQ();
  void BUSCARAGRTRB();
  void MVTLIQ();
  void debug(const std::function<std::string()>& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }

  GRPTBC_Lq005 TBC;
  ConceptVariables vars;
  PostingGuard guard{"LQ005"};
  std::int32_t W_REP_n = 0;      // values reported for the concept
  double Fact_d = 0;             // working-day factor
  double vacationHours_d = 0;    // the vacation hours of the spells
  double benefitFactor_d = 0;    // benefit factor of an integral salary, in percent
  bool premiumCleared_ = false;  // days in money paid without their premium
};

void Lq005Module::run() {
  // 1. The carried-in value is the starting result; the reported values are added to it.
  GLO.W_VLR_LIQ = 0;
  W_REP_n = veks::O_NOVREP(vars.conceptCode());
  startFromCarriedAndReported(W_REP_n);
  // 2.
  TBC.DEBUG = vars.byte("Debug");
  // 3. The vacation hours, whatever the vacation state.
  if (W_REP_n <= 0) LIQUIDAR();
  // 4.
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
}

void Lq005Module::LIQUIDAR() {
  // 1.
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  TBC.PAGVADI = vars.asRead("PagVacDinero");
  TBC.PAGPRDI = vars.asRead("PagPriDinero");
  vacationHours_d = 0;
  // 2. - 3. The spells one by one, or the employee's one state.
  if (GLO.W_VAC == 9) {
    veks::forEachSpell([this](std::size_t, const veks::GLOQVAC_Entry& spell) {
      GLO.IND_DINERO = spell.RECORD.IND_DINERO;
      LOCHRSVAC_();
    });
  } else {
    LOCHRSVAC_();
  }
  // The premium goes with vacation hours only: an employee without vacation keeps the flag as
  // it stood. Days in money paid without their premium clear it.
  if (premiumCleared_)
    GLO.W_PRIMA_V = 0;
  else if (vacationHours_d > 0)
    GLO.W_PRIMA_V = 1;
  debug([&] {
    return " LQ005 EMPLEADO " + EMP.EMPLEADO.trim() + " horas de vacaciones " +
           numberText(vacationHours_d) + " Fact$ " + numberText(Fact_d) + " GLO:W_PRIMA_V " +
           std::to_string(GLO.W_PRIMA_V);
  });
  // 4.
  if (vacationHours_d > 0) {
    GLO.W_HRS_LIQ = vacationHours_d;
    CONTINUALIQ();
  }
}

void Lq005Module::LOCHRSVAC_() {
  if (GLO.W_VAC == 2) {
    // A leave on vacation in the period: its days in time. The procedure has no day-31 or
    // February setting: on the commercial calendar its days are those of the basic salary's
    // 30-day months (vacationSpellDays), a 31st inside the spell no vacation day and the days
    // that complete February the spell's when February's last day is one of its days.
    const double days = vacationSpellDays(GLO.F_SAL_R, GLO.F_REG_R,
                                          rt::eqCode(NOM.CALENDARIO.raw(), "C"), true);
    vacationHours_d += days * TNM.HRS_DIA * Fact_d;
  } else if (rt::trim(GLO.IND_DINERO.raw()) == "1" && TBC.PAGVADI.trim() == "S") {
    // The days in money, not scaled by the working-day factor.
    vacationHours_d += GLO.DIAS_DIN * TNM.HRS_DIA;
    if (TBC.PAGPRDI.trim() != "S") premiumCleared_ = true;
  }
}

void Lq005Module::CONTINUALIQ() {
  // 1.
  TBC.DIVISOR = positiveOr(vars.whole("Divisor"), 1);
  // 2. At the hourly salary, raised by the benefit factor of an integral salary.
  if (!earnsIntegralSalary()) {
    GLO.W_VLR_LIQ = GLO.W_HRS_LIQ * GLO.W_SALH_ACT + GLO.W_VLR_LIQ;
  } else {
    benefitFactor_d = EMP.FACT_PREST > 0 ? EMP.FACT_PREST : 0;
    GLO.W_VLR_LIQ = (benefitFactor_d / 100 + 1) * (GLO.W_HRS_LIQ * GLO.W_SALH_ACT) + GLO.W_VLR_LIQ;
  }
  // 3.
  if (!GLO.TAB_C.Agrup_Trab.blank()) BUSCARAGRTRB();
  debug([&] {
    return " LQ005 GLO:W_HRS_LIQ " + numberText(GLO.W_HRS_LIQ) + " GLO:W_SALH_ACT " +
           numberText(GLO.W_SALH_ACT) + " factor prestacional " + numberText(benefitFactor_d) +
           " divisor " + std::to_string(TBC.DIVISOR) + " GLO:W_VLR_LIQ " +
           numberText(GLO.W_VLR_LIQ);
  });
}

void Lq005Module::BUSCARAGRTRB() {
  if (!employeeHasConceptDatum("LQ005")) return;
  GLO.W_VLR_LIQ = (GLO.TAB_C.Factor / TBC.DIVISOR) * GLO.W_VLR_LIQ;
}

void Lq005Module::MVTLIQ() {
  if (!guard.mayPost()) return;
  const double before = GLO.W_VLR_LIQ;
  const bool written = concepts::MVTLIQ();
  debug([&] {
    return " LQ005 MVTLIQ antes de restringir " + numberText(before) + " despues " +
           numberText(GLO.W_VLR_LIQ) + (written ? " grabado" : " no grabado");
  });
}

}  // namespace

void LQ005() {
  Lq005Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
