/*
 * Splits a percentage off the value in GLO.W_VLR_LIQ: the concept variables are checked, the
 * association row is looked up, and postAssociationShare does the split. The stages pass data
 * through shared buffers, with the percentage coming from ASE and the remainder from
 * GLO.W_VLR_LIQ. Each early return comes before the posting.
 */
#include "concepts/common/premium_association.h"

#include <string>

#include "platform/data/globals.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "restriction/special_association.h"

namespace tobra::concepts {

void splitWithPremiumAssociation(const ConceptVariables& vars, std::uint8_t debug,
                                 std::string_view procedure) {
  // The cut to 4 characters comes before the trim, so "S" with trailing blanks passes while "SI"
  // or "s" does not.
  if (rt::trim(rt::left(vars.asRead("LiquidaTabEsp"), 4)) != "S") return;
  const std::string association = rt::left(vars.asRead("AsociacionEsp"), 20);
  const std::string associatedConcept = rt::left(vars.asRead("CptAsocEsp"), 4);
  const std::string paymentConcept = rt::left(vars.asRead("CptPago"), 4);
  if (debug != 0)
    data::trace(" AsociacionEsp " + rt::trim(association) + " CptAsocEsp " +
                rt::trim(associatedConcept) + " CptPago " + rt::trim(paymentConcept));
  if (rt::isBlank(association) || rt::isBlank(associatedConcept) || rt::isBlank(paymentConcept))
    return;
  if (!restriction::findSpecialAssociation(EMP.EMPLEADO.raw(), association, associatedConcept,
                                           procedure)) {
    if (debug != 0)
      data::trace(" No Ubicada Asociacion " + GLO.TAB_C.Asociacion.trim() + " Concepto " +
                  rt::trim(GLO.TAB_C.Concepto.raw()) + " Empleado " + EMP.EMPLEADO.trim());
    return;
  }
  // ASE.PORCENT has meaning only after the lookup above succeeded, so this test cannot move before
  // it.
  if (!(ASE.PORCENT > 0)) return;
  const double percent = ASE.PORCENT > 100 ? 100.0 : ASE.PORCENT;
  const double share = restriction::postAssociationShare(percent, paymentConcept);
  // Traced after the split, when GLO.W_VLR_LIQ already holds the rest: 1000 at 25 percent shows
  // 250 and 750.
  if (debug != 0)
    data::trace(" Porcentaje " + rt::numberText(percent) + " Valor Asociacion " +
                rt::numberText(share) + " Valor restante " + rt::numberText(GLO.W_VLR_LIQ));
}

}  // namespace tobra::concepts
