/*
 * Both sums take the employee, payroll type and class from the current EMP record, so it must be
 * loaded before either is called.
 */
#include "concepts/common/month_payments.h"

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/veks/bases.h"

namespace tobra::concepts {

double postedBetween(std::string_view grouping, rt::Day from, rt::Day to) {
  return veks::O_SALPRO(grouping, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from, to, 0);
}

double paidEarlierInMonth(std::string_view grouping) {
  return postedBetween(grouping, GLO.F_I, GLO.F_F);
}

}  // namespace tobra::concepts
