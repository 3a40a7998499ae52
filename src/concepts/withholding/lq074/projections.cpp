// LQ074: the month projections. When a period covers part of the month, an amount of the period
// is carried to a whole month before the rate table applies: divided by the hours its amounts
// cover (wHrsMes$) and multiplied by the hours of a month, plainly ("ProyMes") or weighted by the
// employee's pay factor ("ProyectarRet"). Each routine works on one value in place.
#include <string>

#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq074_detail {

namespace {

// The plain month projection of `value` ("ProyMes": "A" every employee, "S" procedure 1 only),
// before the last period of the month.
void monthProjection(const Lq074Module& m, double& value, const char* routine) {
  if (m.wFinMes_n != 0) return;
  const std::string rule = code(m.TBC.PROYMES.raw());
  if (rule != "A" && !(rule == "S" && m.procedure("1"))) return;
  if (value == 0 || !m.divisible(m.wHrsMes_d, routine, "wHrsMes$")) return;
  value = value / m.wHrsMes_d * TNM.HORS_POR_MES;
}

// The projection weighted by the pay factor ("ProyectarRet"): "MP", "PM" procedure 1 in every
// period; "P1" procedure 1 before the last period; "ME", "MT" every employee before the last
// period ("ME" not for the health deduction).
void factorProjection(const Lq074Module& m, double& value, const char* routine, bool health) {
  const std::string rule = code(m.TBC.PROYECTARRET.raw());
  if (rule == "MP" || rule == "PM") {
    if (!m.procedure("1")) return;
  } else if (rule == "P1") {
    if (!m.procedure("1") || m.wFinMes_n != 0) return;
  } else if (m.wFinMes_n != 0) {
    return;
  }
  const bool projects = rule == "MT" || rule == "MP" || rule == "P1" || rule == "PM" ||
                        (rule == "ME" && !health);
  if (!projects || value == 0 || !m.divisible(m.wHrsMes_d, routine, "wHrsMes$")) return;
  value = value / m.wHrsMes_d * (TNM.HORS_POR_MES * m.Fact_d);
}

}  // namespace

void Lq074Module::PROYECTA() { monthProjection(*this, LOC.VALOR, "PROYECTA"); }

void Lq074Module::PROYDEDUC() { monthProjection(*this, Deduc_d, "PROYDEDUC"); }

void Lq074Module::PROYECTAORD() { factorProjection(*this, LOC.VALOR, "PROYECTAORD", false); }

void Lq074Module::PROYECTADEDUC() { factorProjection(*this, Deduc_d, "PROYECTADEDUC", false); }

void Lq074Module::PROYECTA_SALUD() {
  factorProjection(*this, wDedSal_d, "PROYECTA_SALUD", true);
}

}  // namespace tobra::concepts::lq074_detail
