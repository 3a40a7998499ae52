// LQ67M: the employee's share of the social-insurance quotas in the Mexican form. An integrated
// daily contribution base (the period's pay buckets, or the hourly salary, over the days of the
// month, times the seniority integration factor) and five quota branches for the days worked:
// sickness and maternity in kind (above a multiple of the year's value unit), medical expenses
// of pensioners, cash benefits, disability and life, and old-age severance; less what the month
// already paid.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ67M": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP, TNM, the seniority table, the yearly value unit and
// the run's movements and earlier liquidations; posts its movement when its value is positive.
// Replaces GLO:CLASE_ANTG with the concept's seniority class when it names one.
void LQ67M();

}  // namespace tobra::concepts
