// LQ018, concept value by grouping, labour relation or shift: the entry's fixed value is paid to
// an employee who qualifies by the first of three tests that succeeds: the employee's datum in
// the entry's employee grouping is the entry's; "Rel_Laboral" configured for the employee's
// labour relation is that relation; "Turno" is the employee's shift. Values reported for the
// concept take the calculation's place; a value carried in is added.
#include "concepts/values/lq018/lq018.h"

#include <cstdint>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/employee_grouping.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "concepts/common/reported_values.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/runtime/text.h"
#include "platform/veks/novelties.h"

namespace tobra::concepts {

namespace {

using rt::Text;

// The concept variables of LQ018 (its group of TBC: fields), cleared at every call. The labour
// relation and the shift are held as wide as the employee's fields (EMP:REL_LABORAL 20,
// EMP:TURNO 4): a relation such as "PLANTA" must be able to equal the employee's whole.
struct GRPTBC_Lq018 {
  std::uint8_t N_CON_PER = 0;  // "N_Con_Per": period conditioner of the gate
  Text<20> REL_LABORAL;        // "Rel_Laboral" (kind "RL", the employee's relation)
  Text<4> TURNO;               // "Turno": the shift that qualifies
  Text<1> RESTVAC;             // "RestVac": vacation rule of the gate
  std::uint8_t DEBUG = 0;      // "Debug": trace rows
};

class Lq018Module {
 public:
  void run();

 private:
  void LIQUIDAR();
  bool CONDICIONADOR();

  GRPTBC_Lq018 TBC;
  ConceptVariables vars;
  PostingGuard guard{"LQ018"};
  PeriodGate gate;
  std::int32_t W_REP_n = 0;  // values reported for the concept
};

void Lq018Module::run() {
  // 1.-2.
  GLO.W_VLR_LIQ = 0;
  W_REP_n = veks::O_NOVREP(GLO.TAB_C.Concepto);
  // 3.-4.
  startFromCarriedAndReported(W_REP_n);
  if (W_REP_n <= 0) LIQUIDAR();
  // 5.
  if (GLO.W_VLR_LIQ > 0 && guard.mayPost()) MVTLIQ();
}

void Lq018Module::LIQUIDAR() {
  // 1.-2.
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.DEBUG = vars.byte("Debug");
  TBC.RESTVAC = vars.asRead("RestVac");
  if (!gate.admits(TBC.N_CON_PER, TBC.RESTVAC.raw(), TBC.DEBUG)) return;
  // 3.
  if (CONDICIONADOR()) GLO.W_VLR_LIQ += GLO.TAB_C.Valor;
}

bool Lq018Module::CONDICIONADOR() {
  // 1. The datum of the entry's employee grouping.
  if (!GLO.TAB_C.Agrup_Trab.blank() && employeeHasConceptDatum("LQ018")) return true;
  // 2. The value configured for the employee's labour relation.
  TBC.REL_LABORAL = vars.asRead("Rel_Laboral", "RL", EMP.REL_LABORAL.raw());
  if (!TBC.REL_LABORAL.blank() && TBC.REL_LABORAL == EMP.REL_LABORAL) return true;
  // 3. The shift.
  TBC.TURNO = vars.asRead("Turno");
  return !TBC.TURNO.blank() && TBC.TURNO == EMP.TURNO;
}

}  // namespace

void LQ018() {
  Lq018Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
