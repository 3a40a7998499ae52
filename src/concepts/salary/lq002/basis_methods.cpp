// LQ002, salary-basis methods: the dispatch by the concept variable "Promedio" and the
// association case "ASE".
#include <string>

#include "concepts/salary/lq002/lq002_module.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"

namespace tobra::concepts::lq002_detail {

using rt::eqCode;
using rt::numberText;

void Lq002Module::PROMEDIOS_() {
  TBC.AJUSTMIN = var("AjustMin");
  TBC.PROMEDIO = var("Promedio");
  debug(" Inicia PromedioS_ Promedio  " + TBC.PROMEDIO.str() + " AjustMin " + TBC.AJUSTMIN.str());
  const std::string code = rt::upper(rt::trim(TBC.PROMEDIO.raw()));
  if (code.empty()) return;

  if (code == "ASE") {
    LOC.ASOCIACION = var("Asociacion");
    LOC.CPTOASE = var("CptoASE");
    debug(" Empleado " + EMP.EMPLEADO.str() + " Concepto " + conceptCode_ + " Asociacion " +
          LOC.ASOCIACION.str());
    if (LOC.ASOCIACION.blank() || LOC.CPTOASE.blank()) return;
    ASE.clear();
    ASE.EMPLEADO = EMP.EMPLEADO.raw();
    ASE.CONCEPTO = LOC.CPTOASE.raw();
    ASE.ASOCIACION = LOC.ASOCIACION.raw();
    if (ASE.get(ASE.ASELLAVE) != 0) ASE.clear();
    debug(" Valor Fijo " + numberText(ASE.VR_FIJO));
    if (ASE.VR_FIJO > 0) TBC.BASE = ASE.VR_FIJO;
    if (TBC.BASE <= 0) return;
    // The fixed value is spread over the hours of the period; a payroll type without days or
    // hours per day has no hours to spread it over and leaves the basis unchanged.
    const double periodHours = TNM.DIAS_P * TNM.HRS_DIA;
    const double hourly = periodHours > 0 ? rt::safeDiv(TBC.BASE, periodHours) : 0.0;
    const double before = W_SALHACT_d;
    W_SALHACT_d = W_SALHACT_d + hourly;
    debug(" Base  " + numberText(TBC.BASE) + " Asociacion " + LOC.ASOCIACION.str() +
          " Valor hora " + numberText(before) + " " + numberText(W_SALHACT_d) +
          " valor asociacion hora " + numberText(hourly));
    return;
  }

  // The other methods of the table, in their order of comparison; "BF" and "PB" share one,
  // "CF" runs only for the flexible salary type. They are not built yet: a concept that names
  // one prices nothing rather than posting at a basis the method would have replaced.
  static const char* const kMethods[] = {"P",   "HP",  "BH", "VF",   "F",   "PR", "BF",
                                         "PB",  "SF",  "VT", "RP",   "SE",  "PS", "EMPM",
                                         "CF",  "MIN", "FLEX", "SA", "SAP", "SAF", "PP",
                                         "FS",  "M",   "BA", "BM"};
  for (const char* m : kMethods) {
    if (code != m) continue;
    if (code == "CF" && !eqCode(GLO.HSLTPSALARIO.raw(), "F")) return;
    notAvailable("PROMEDIO " + code);
    return;
  }
  // Any other code runs no method: the basis stays the hourly salary.
}

}  // namespace tobra::concepts::lq002_detail
