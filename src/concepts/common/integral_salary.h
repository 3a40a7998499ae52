// Whether the employee being liquidated earns an integral salary.
#pragma once

namespace tobra::concepts {

// True when the employee's labour relation (EMP:REL_LABORAL) is the labour relation of integral
// salaries (VSY:REL_SALIN), compared as stored but for trailing blanks. Without a configured
// relation of integral salaries nobody earns one (a blank relation would otherwise match every
// employee whose relation is blank too).
bool earnsIntegralSalary();

}  // namespace tobra::concepts
