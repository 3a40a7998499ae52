// LQ002, salary-basis methods: the dispatch by the concept variable "Promedio" and the
// association case "ASE". The methods themselves are in salary_methods.cpp, average_methods.cpp
// and minimum_methods.cpp.
//
// Every method leaves the basis as it found it when one of its divisors is 0: no basis is ever
// infinite or undefined, so nothing is posted from one.
#include <string>

#include "concepts/salary/lq002/lq002_module.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"

namespace tobra::concepts::lq002_detail {

using rt::eqCode;
using rt::numberText;

void Lq002Module::PROMEDIOS_() {
  // 1.
  TBC.AJUSTMIN = var("AjustMin");
  TBC.PROMEDIO = var("Promedio");
  debug(" Inicia PromedioS_ Promedio  " + TBC.PROMEDIO.str() + " AjustMin " + TBC.AJUSTMIN.str());
  // 2. The first code that matches, in the order of the table of methods.
  const std::string code = rt::upper(rt::trim(TBC.PROMEDIO.raw()));
  if (code.empty()) return;
  if (code == "P") PROMEDIOP();
  else if (code == "HP") PROMEDIOHP();
  else if (code == "BH") PROMEDIOBH();
  else if (code == "VF") PROMEDIOVF();
  else if (code == "F") PROMEDIOF();
  else if (code == "PR") PROMEDIOPR();
  else if (code == "BF" || code == "PB") PROMEDIOBF();
  else if (code == "SF") PROMEDIOSF();
  else if (code == "VT") PROMEDIOVT();
  else if (code == "RP") PROMEDIORP();
  else if (code == "SE") PROMEDIOSE();
  else if (code == "PS") PROMEDIOPS();
  else if (code == "EMPM") {
    debug("promedioEMPM");
    PROMEDIOEMPM();
  } else if (code == "CF") {
    if (eqCode(GLO.HSLTPSALARIO.raw(), "F")) VERSALARIOFLEXIBLE();
  } else if (code == "MIN") {
    debug("promedioMIN");
    PROMEDIOMIN();
  } else if (code == "FLEX") {
    debug("promedioFLEX");
    PROMEDIOFLEX();
  } else if (code == "SA") BAS_ANT();
  else if (code == "SAP") BAS_ANT_PRD();
  else if (code == "SAF") BAS_ANT_FECHA();
  else if (code == "ASE") {
    // The association case ends the dispatch itself, without the final trace.
    PROMEDIOASE();
    return;
  } else if (code == "PP") PROMEDIOPP();
  else if (code == "FS") VERSALARIOFLEXIBLE();
  else if (code == "M") PROMEDIOMACP();
  else if (code == "BA") PROMEDIOBA();
  else if (code == "BM") PROMEDIOBM();
  else return;  // a code that names no method: the basis stays the hourly salary
  // 3.
  debug("FIN PROMEDIO_ Agrup_CPT_BA  " + numberText(w_VlrAgr_d) + " Tbc:Agrup_Cpt_BH " +
        numberText(W_BASE_H_d) + " Salario Promedio " + numberText(W_SALHACT_d));
}

// "ASE": the fixed value of the employee's association row under "CptoASE" (or the concept's
// "Base"), spread over the hours of the period and added to the hourly salary.
void Lq002Module::PROMEDIOASE() {
  // 1-2.
  LOC.ASOCIACION = var("Asociacion");
  LOC.CPTOASE = var("CptoASE");
  debug(" Empleado " + EMP.EMPLEADO.str() + " Concepto " + conceptCode_ + " Asociacion " +
        LOC.ASOCIACION.str());
  if (LOC.ASOCIACION.blank() || LOC.CPTOASE.blank()) return;
  // 3-4.
  associationFixedValue(rt::trim(LOC.CPTOASE.raw()));
  if (TBC.BASE <= 0) return;
  // 5. A payroll type without days or hours per day has no hours to spread the value over.
  const double periodHours = TNM.DIAS_P * TNM.HRS_DIA;
  if (!(periodHours > 0)) return;
  const double hourly = rt::safeDiv(TBC.BASE, periodHours);
  const double before = W_SALHACT_d;
  W_SALHACT_d = W_SALHACT_d + hourly;
  debug(" Base  " + numberText(TBC.BASE) + " Asociacion " + LOC.ASOCIACION.str() +
        " Valor hora " + numberText(before) + " " + numberText(W_SALHACT_d) +
        " valor asociacion hora " + numberText(hourly));
}

// The employee's row of association LOC:ASOCIACION under `conceptCode` into the ASE buffer
// (cleared when there is none); its fixed value, when positive, becomes TBC:BASE. A row that
// cannot be read is a failed read: nothing of the concept is posted.
void Lq002Module::associationFixedValue(const std::string& conceptCode) {
  ASE.clear();
  ASE.EMPLEADO = EMP.EMPLEADO.raw();
  ASE.CONCEPTO = conceptCode;
  ASE.ASOCIACION = LOC.ASOCIACION.raw();
  const int rc = ASE.get(ASE.ASELLAVE);
  if (rc != data::kNoError) {
    if (rc != data::kRecordNotFound) veks::traceReadError("LQ002 ASOCIACION", "ASE", rc);
    ASE.clear();
  }
  debug(" Valor Fijo " + numberText(ASE.VR_FIJO));
  if (ASE.VR_FIJO > 0) TBC.BASE = ASE.VR_FIJO;
}

}  // namespace tobra::concepts::lq002_detail
