// Concept groupings: the members of a grouping and the factor each member counts with.
//
// A member concept counts in a grouping with its sign ("+" trimmed: plus, anything else: minus)
// times its percentage / 100. Every grouping sum of the library uses this one rule.
#pragma once

#include <optional>
#include <string_view>

#include "platform/veks/call_log.h"

namespace tobra::veks {

// GLO:QCAD := every CAD row, ordered by grouping, concept and row. Always reloads.
void O_CARGARCAD();

// The factor of `conceptCode` in `grouping` (the members' factors added up when the concept is a
// member more than once); no value when it is not a member or the grouping is blank. Loads the
// members first when GLO:QCAD is empty. Codes compare trimmed and without regard to case.
std::optional<double> groupingFactor(std::string_view grouping, std::string_view conceptCode);

// True when the grouping has at least one member.
bool groupingHasMembers(std::string_view grouping);

// True when the last load of the members failed (traced): every grouping then has no members,
// so a caller must not post an amount computed from them.
bool groupingsLoadFailed();

// To be called by code that fills or changes GLO:QCAD other than through O_CARGARCAD.
void groupingsChanged();

}  // namespace tobra::veks
