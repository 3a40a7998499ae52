// LQ037, reported hours by novelty.
//
// The movements carry hours and a percentage (the novelty's, or the concept factor's part above
// 1), with a value of 0: the total reported hours at once ("PorNovedad" set), or the novelties of
// the concept one group at a time (consecutive novelties of one cost centre and reference number)
// or one at a time ("LiqIndv" "S"). After each movement the same hours may be posted at the
// hourly salary under "CptBAS" ("ValoriceBAS").
#include "concepts/values/lq037/lq037.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "concepts/common/switches.h"
#include "platform/data/globals.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/movements.h"
#include "platform/veks/novelties.h"

namespace tobra::concepts {

namespace {

using rt::numberText;
using rt::Text;

// The concept variables of LQ037 (its group of TBC: fields), cleared at every call.
struct GRPTBC_Lq037 {
  std::uint8_t DEBUG = 0;  // "Debug": trace rows
  Text<1> NPAG;            // "Npag": "S" not liquidated
  Text<4> LIQINDV;         // "LiqIndv": "S" one movement per novelty, else per group
  Text<4> PORNOVEDAD;      // "PorNovedad": blank or "N" by novelties, else the total at once
  Text<4> VALORICEBAS;     // "ValoriceBAS": blank or "N" no second posting
  Text<4> CPTBAS;          // "CptBAS": the concept of the second posting
};

class Lq037Module {
 public:
  void run();

 private:
  void LIQUIDE();
  void NOVEDAD();
  void REINICIA_LIQ(const TBN_Entry& posted);
  void MVTLIQ();
  void VALORICEBAS();
  bool sameGroup() const;

  GRPTBC_Lq037 TBC;
  ConceptVariables vars;
  PostingGuard guard{"LQ037"};
  std::int32_t W_REP_n = 0;  // values reported for the concept
  std::string conceptCode_;
};

void Lq037Module::run() {
  // 1.
  conceptCode_ = GLO.TAB_C.Concepto.raw();
  TBC.DEBUG = vars.byte("Debug");
  TBC.NPAG = vars.asRead("Npag");
  TBC.LIQINDV = vars.asRead("LiqIndv");
  // 2.
  if (switchCode(TBC.NPAG.raw()) == "S") {
    if (TBC.DEBUG != 0) data::trace(" Concepto no Liquidado  por Npag");
    return;
  }
  // 3. Only a concept with reported values.
  GLO.W_HRS_LIQ = 0;
  GLO.W_VLR_LIQ = 0;
  W_REP_n = veks::O_NOVREP(GLO.TAB_C.Concepto);
  if (W_REP_n > 0) LIQUIDE();
}

void Lq037Module::LIQUIDE() {
  TBC.PORNOVEDAD = vars.asRead("PorNovedad");
  const std::string byNovelties = rt::code(TBC.PORNOVEDAD.raw());
  if (byNovelties.empty() || byNovelties == "N") {
    NOVEDAD();
    return;
  }
  GLO.W_HRS_LIQ = GLO.W_HRS;
  GLO.W_VLR_LIQ = 0;
  MVTLIQ();
}

bool Lq037Module::sameGroup() const {
  return GLO.TAB_N.CCOSTO == GLO.W_CCOSTO && GLO.TAB_N.N_PRESTAMO == GLO.TBW.N_Prestamo;
}

void Lq037Module::NOVEDAD() {
  // 1. The concept's first novelty.
  GLO.TAB_N.clearBuffer();
  GLO.TAB_N.CONCEPTO = conceptCode_;
  if (GLO.TAB_N.getKey(&TBN_Entry::CONCEPTO) != 0) return;
  // 2. The first group.
  GLO.W_CCOSTO = GLO.TAB_N.CCOSTO.raw();
  GLO.TBW.N_Prestamo = GLO.TAB_N.N_PRESTAMO.raw();
  std::size_t I = GLO.TAB_N.pointer();
  const std::size_t count = GLO.N_NVN > 0 ? static_cast<std::size_t>(GLO.N_NVN) : 0;
  GLO.W_HRS_LIQ = 0;
  const bool byEntry = rt::trim(TBC.LIQINDV.raw()) == "S";
  // 3. The novelty in the buffer is the one at I - 1.
  while (I <= count) {
    // 3.1
    ++I;
    TBN_Entry& n = GLO.TAB_N.buffer();
    GLO.W_HRS_LIQ += n.HORAS;
    // 3.2 The percentage: the novelty's own, or the factor's part above 1.
    if (!(n.PORCENTAJE > 0) && GLO.TAB_C.Factor > 0) n.PORCENTAJE = (GLO.TAB_C.Factor - 1) * 100;
    if (!(n.PORCENTAJE > 0)) n.PORCENTAJE = 0;
    const TBN_Entry posted = n;
    // 3.3 The next novelty.
    const bool exhausted = I > count;
    if (!exhausted) GLO.TAB_N.get(I);
    const bool otherConcept = !(GLO.TAB_N.CONCEPTO == conceptCode_);
    // 3.4-3.5 A group ends at another concept, the end of the table, another cost centre or
    // another reference number; in entry mode every novelty is its own movement.
    if (byEntry || otherConcept || exhausted || !sameGroup()) REINICIA_LIQ(posted);
    // 3.6
    if (otherConcept || exhausted) break;
  }
}

void Lq037Module::REINICIA_LIQ(const TBN_Entry& posted) {
  // The movement carries the novelty it ends with, its percentage and dates: the buffer already
  // holds the next novelty, which is put back afterwards (in group mode as in entry mode).
  const TBN_Entry next = GLO.TAB_N.buffer();
  GLO.TAB_N.buffer() = posted;
  GLO.W_VLR_LIQ = 0;
  MVTLIQ();
  GLO.TAB_N.buffer() = next;
  GLO.W_HRS_LIQ = 0;
  GLO.W_VLR_LIQ = 0;
  GLO.W_CCOSTO = GLO.TAB_N.CCOSTO.raw();
  GLO.TBW.N_Prestamo = GLO.TAB_N.N_PRESTAMO.raw();
}

void Lq037Module::MVTLIQ() {
  // 1. The restriction layer may forbid the movement, and with it the second posting.
  if (!restrictionAllowsPosting()) return;
  // 2.
  if (TBC.DEBUG != 0)
    data::trace(" final lq037 GLO:w_Hrs_Liq " + numberText(GLO.W_HRS_LIQ) + " TBC:Pol_Restric " +
                GLO.TAB_C.Pol_Restric.raw() + " Glo:String " + GLO.STRING.raw() + " PorNovedad " +
                TBC.PORNOVEDAD.raw());
  // 3. Whatever the hours, 0 included.
  if (!guard.mayPost()) return;
  veks::O_MVTLIQ();
  // 4.
  VALORICEBAS();
}

void Lq037Module::VALORICEBAS() {
  // 1.
  if (!(GLO.W_HRS_LIQ > 0)) return;
  TBC.VALORICEBAS = vars.asRead("ValoriceBAS");
  const std::string valued = rt::code(TBC.VALORICEBAS.raw());
  if (valued.empty() || valued == "N") return;
  TBC.CPTBAS = vars.asRead("CptBAS");
  if (TBC.CPTBAS.blank()) return;
  // 2.-4. At the hourly salary under "CptBAS", without the restriction layer.
  const std::string own = GLO.TAB_C.Concepto.raw();
  GLO.W_VLR_LIQ = GLO.W_HRS_LIQ * GLO.W_SALH_ACT;
  GLO.TAB_C.Concepto = TBC.CPTBAS.raw();
  if (GLO.W_VLR_LIQ > 0 && guard.mayPost()) veks::O_MVTLIQ();
  GLO.TAB_C.Concepto = own;
}

}  // namespace

void LQ037() {
  Lq037Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
