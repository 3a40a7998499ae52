#include "concepts/common/integral_salary.h"

#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/text.h"

namespace tobra::concepts {

bool earnsIntegralSalary() {
  // A system without an integral-salary relation (VSY:REL_SALIN blank) has no integral salaries:
  // compared as they stand, a blank relation would make every employee without a labour
  // relation an integral earner, and reduce his pay by the integral share.
  return !VSY.REL_SALIN.blank() &&
         rt::rtrimView(EMP.REL_LABORAL.raw()) == rt::rtrimView(VSY.REL_SALIN.raw());
}

}  // namespace tobra::concepts
