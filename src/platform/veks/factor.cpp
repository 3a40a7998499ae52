#include "platform/veks/factor.h"

#include <cmath>

#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"

namespace tobra::veks {

double O_FACTOR(TextArg workingDay) {
  double result = 1.0;
  if (rt::upper(rt::trim(workingDay.view())) == "P") {
    const double hours = EMP.N_HRS_P;
    const double fullTime = TNM.HRS_DIA * TNM.DIAS_P;
    if (std::isfinite(hours) && std::isfinite(fullTime) && hours > 0 && fullTime > 0) {
      const double f = hours / fullTime;
      if (std::isfinite(f) && f > 0) result = f;
    }
  }
  VEKS_LOG("O_FACTOR", {logArg(workingDay)}, logArg(result));
  return result;
}

}  // namespace tobra::veks
