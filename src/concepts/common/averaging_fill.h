// The salary average's parameter block as the averaging procedures fill it: the block cleared,
// then the fields that every one of them copies as they stand from the concept variables of the
// same name in its own group (the pass-through settings of the average: salary type, kind of
// average, days less, variable salary, projection, excess, extras). Each procedure then sets the
// fields it fills its own way (concept, groupings, window, calendar, class, absences, debug).
#pragma once

#include <string_view>

#include "platform/data/averaging_block.h"

namespace tobra::concepts {

namespace averaging_detail {
template <class T>
std::string_view textOf(const T& field) {
  if constexpr (requires { field.raw(); }) return field.raw();
  else return std::string_view(field);
}
}  // namespace averaging_detail

// `group` is the procedure's concept-variable group (TBC); the fields that a group does not have
// (the vacation pay by average reads no subsidy variable nor excess value) stay 0 or blank.
template <class Group>
void fillAveragingBlock(PRS_Block& b, const Group& group) {
  using averaging_detail::textOf;
  clearPrsBlock(b);
  setPrsText(b.TIPO_SAL, 1, textOf(group.TIPO_SAL));
  setPrsText(b.TIPO_PROM, 4, textOf(group.TIPO_PROM));
  b.DIASMENOS = group.DIASMENOS;
  setPrsText(b.TIPDMENOS, 1, textOf(group.TIPDMENOS));
  b.VLRSUB = group.VLRSUB;
  if constexpr (requires { group.VAR_TOPSUB; }) b.VAR_TOPSUB = group.VAR_TOPSUB;
  setPrsText(b.AGRUP_CPT_BSV, 4, textOf(group.AGRUP_CPT_BSV));
  b.DIASBSV = group.DIASBSV;
  b.FACTOR_BSV = group.FACTOR_BSV;
  setPrsText(b.TIPPROY, 1, textOf(group.TIPPROY));
  b.DIASPRY = group.DIASPRY;
  setPrsText(b.AGRUP_CPT_PRY, 4, textOf(group.AGRUP_CPT_PRY));
  b.POR_EXCESO = group.POR_EXCESO;
  if constexpr (requires { group.VLR_EXCESO; }) b.VLR_EXCESO = group.VLR_EXCESO;
  if constexpr (requires { group.TIPPOREXC; }) setPrsText(b.TIPPOREXC, 4, textOf(group.TIPPOREXC));
  setPrsText(b.EXT_AGRUP, 4, textOf(group.EXT_AGRUP));
  setPrsText(b.EXT_APLIC, 1, textOf(group.EXT_APLIC));
  b.EXTF_FIN = group.EXTF_FIN;
  b.EXT_DIAS = group.EXT_DIAS;
  setPrsText(b.EXT_FTE, 1, textOf(group.EXT_FTE));
  b.EXT_DIV = group.EXT_DIV;
}

}  // namespace tobra::concepts
