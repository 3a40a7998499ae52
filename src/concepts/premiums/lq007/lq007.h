// LQ007, the seniority premium: paid when the employee reaches a bracket of the seniority table at
// an anniversary (of the seniority date, the hiring date or the birth date), as an amount, a
// percentage or days of salary, after the controls of vacations, of a payment already made in the
// month, of the period and of the salary cap that the concept's variables ask for.
#pragma once

namespace tobra::concepts {

void LQ007();

}  // namespace tobra::concepts
