// LQ002: the hours-based earning concepts. The hours reported for the current concept in the
// employee's novelties of the period are priced at an hourly salary basis (the employee's hourly
// salary, or a salary-basis method named by the concept variable "Promedio"), split at a salary
// change inside the period, and posted through the restriction gate, one movement per group of
// novelties with the same cost centre, reference number and labour.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ002": no arguments, no result.
// Reads the current GLO:TAB_C entry, GLO:TAB_N, EMP, TNM, NOM, VSY and the salary globals, and
// leaves its results as posted movements.
void LQ002();

}  // namespace tobra::concepts
