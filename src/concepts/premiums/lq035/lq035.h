// LQ035, the vacation premium: paid with an employee's vacations, by premium type on a salary base
// (the current salary, the salary at the leave date, a share of the minimum salary, an average)
// times the share of the premium the vacation earns, and optionally times the accrued vacation
// years it covers; seniority and rate tables, the savings refund and the split with an employee
// association as the concept's variables say.
#pragma once

namespace tobra::concepts {

void LQ035();

}  // namespace tobra::concepts
