// LQ022, reported value by grouping hours: only a concept with a value reported in the period is
// liquidated, as that value times the hours of "Agrup_CPT_BH" in the current run, over "Vlr_1"
// when it is above 0, plus the value carried in. The movement is written directly: the vacation
// restriction layer is never consulted for this concept.
#include "concepts/values/lq022/lq022.h"

#include <cstdint>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/movements.h"
#include "platform/veks/novelties.h"

namespace tobra::concepts {

namespace {

using rt::Text;

// The concept variables of LQ022 (its group of TBC: fields), cleared at every call.
struct GRPTBC_Lq022 {
  double VLR_1 = 0;            // "Vlr_1": divisor of the product when above 0
  Text<4> AGRUP_CPT_BH;        // "Agrup_CPT_BH" (kind "Ag"): the grouping of the hours
  std::uint8_t N_CON_PER = 0;  // "N_Con_Per": period conditioner of the gate
  Text<1> RESTVAC;             // "RestVac": vacation rule of the gate
  std::uint8_t DEBUG = 0;      // "Debug": trace rows
};

class Lq022Module {
 public:
  void run();

 private:
  GRPTBC_Lq022 TBC;
  ConceptVariables vars;
  PostingGuard guard{"LQ022"};
  PeriodGate gate;
  std::int32_t W_REP_n = 0;  // values reported for the concept
  double W_HRS_d = 0;        // the grouping's hours
};

void Lq022Module::run() {
  // 2. Nothing reported: nothing at all, not even a value carried in.
  W_REP_n = veks::O_NOVREP(GLO.TAB_C.Concepto);
  if (W_REP_n == 0) return;
  // 3. The conditioner slot and the trace switch are read as every other procedure of the family
  // reads them, so that a conditioner configured for the concept applies.
  TBC.VLR_1 = vars.number("Vlr_1");
  TBC.AGRUP_CPT_BH = vars.asRead("Agrup_CPT_BH", VariableKind::Grouping, 1);
  TBC.RESTVAC = vars.asRead("RestVac");
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.DEBUG = vars.byte("Debug");
  // 4.
  if (!gate.admits(TBC.N_CON_PER, TBC.RESTVAC.raw(), TBC.DEBUG)) return;
  // 5.
  W_HRS_d = veks::O_BASELQ(TBC.AGRUP_CPT_BH, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  GLO.W_VLR_LIQ = GLO.W_VLR * W_HRS_d;
  if (TBC.VLR_1 > 0) GLO.W_VLR_LIQ = GLO.W_VLR * W_HRS_d / TBC.VLR_1;
  GLO.W_VLR_LIQ += GLO.W_VLR_P;
  if (GLO.W_VLR_LIQ > 0 && guard.mayPost()) veks::O_MVTLIQ();
}

}  // namespace

void LQ022() {
  Lq022Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
