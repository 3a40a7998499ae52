// LQ011: a concept whose value is put together by up to seven methods, each switched on by a
// concept variable of its own (a default value, net working days at a value per day, the days of
// chosen day types, a percentage of a salary base with caps and minimums, a minimum percentage
// for employees without savings, postings triggered per cost centre by other concepts, and
// working days at a rate-table value per day), filtered by employee grouping.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ011": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP, TNM, NOM, VSY, OGR, the novelties and movements of the
// period, the savings plans and the rate tables; posts the value when it is greater than 0, or
// one movement per cost centre for the triggered postings.
void LQ011();

}  // namespace tobra::concepts
