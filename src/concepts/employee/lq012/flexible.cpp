// LQ012: the flexible quota of the table-based contribution: for an employee on flexible salary
// the template amounts of the grouping "AgrupFLEX" (without the benefit part of an integral
// salary) are added to the monthly salary, which is then scaled by "PorcFLEX".
#include <string>

#include "concepts/common/flexible_quota.h"
#include "concepts/employee/lq012/lq012_module.h"
#include "platform/data/globals.h"
#include "platform/runtime/numbers.h"

namespace tobra::concepts::lq012_detail {

using rt::numberText;

void Lq012Module::FLEXIBLE() {
  // 1.
  read(Tbc::AGRUPFLEX);
  if (TBC.blank(Tbc::AGRUPFLEX)) return;
  // 2.
  if (rt::code(GLO.HSLTPSALARIO.raw()) != "F") return;
  // 3-6. A quota that could not be read leaves nothing to post for the concept.
  flexQuota_d = 0;
  const FlexibleQuota quota = flexibleQuotaOf(rt::trim(TBC.text(Tbc::AGRUPFLEX)));
  LOC.FILTRADO = quota.statement;
  if (!quota.readable) {
    guard_.statementRefused("EMPC", quota.statement);
    return;
  }
  flexQuota_d = quota.total;
  // 7.
  FLEXINTEGRAL();
  // 8.
  LOC.SALMES += flexQuota_d;
  // 9. The factor is kept whole: 87.5 is 0.875, not the 0.87 of its first four characters.
  // The variable is read as a number, not through its 4-character field.
  const std::string percent = rt::trim(vars.asRead("PorcFLEX", "AG", "AG"));
  porcFlex_d = rt::decDiv(rt::finiteOrZero(rt::toNumber(percent)), 100);
  LOC.SALMES *= porcFlex_d;
  debug([&] { return " LQ012 FLEXIBLE AgrupFLEX " + rt::trim(TBC.text(Tbc::AGRUPFLEX)) +
                     " Tipo " + GLO.HSLTPSALARIO.trim() + " Plantilla " + GLO.HSLCNMED.trim() +
                     " Cupo " + numberText(flexQuota_d) + " PorcFLEX " + numberText(porcFlex_d) +
                     " LOC:SALMES " + numberText(LOC.SALMES); });
}

void Lq012Module::FLEXINTEGRAL() { flexQuota_d = withoutBenefitPart(flexQuota_d); }

}  // namespace tobra::concepts::lq012_detail
