// RTGEN, the configurable restriction procedure: the one a concept selects with the restriction
// policy code "RTGEN". It reads the rule of each vacation situation from the concept's
// variables (method codes "Rt:Pm1", "Rt:Pm2", "Rt:Pm3", "Rt:Pm5", "Rt:SemCaja") and a few
// settings, applies one of its methods and adds at most one QRCALL entry for the restriction
// call to sum. No arguments, no result; called by RCALL once, or once per spell.
#pragma once

namespace tobra::restriction {

void RTGEN();

}  // namespace tobra::restriction
