#include "concepts/common/integral_salary.h"

#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/text.h"

namespace tobra::concepts {

bool earnsIntegralSalary() {
  return !VSY.REL_SALIN.blank() &&
         rt::rtrimView(EMP.REL_LABORAL.raw()) == rt::rtrimView(VSY.REL_SALIN.raw());
}

}  // namespace tobra::concepts
