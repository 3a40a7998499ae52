// LQ011, the multi-method value concept: the procedure's body, LIQUIDAR with its filters and the
// order of the methods, and the default value.
//
// Values reported for the concept in the period take the place of the calculation; a value
// carried in is posted whatever the filters say. The methods each add their result to
// GLO:W_VLR_LIQ, except the caps "Tope", "TopeSal" and "Mayor" of the percentage of salary, which
// replace it, and the triggered postings, which post one movement per cost centre themselves.
#include "concepts/values/lq011/lq011.h"

#include <string>

#include "concepts/common/employee_grouping.h"
#include "concepts/common/reported_values.h"
#include "concepts/common/switches.h"
#include "concepts/values/lq011/lq011_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/novelties.h"
#include "platform/veks/read_failures.h"

namespace tobra::concepts {

namespace lq011_detail {

void Lq011Module::debug(const std::function<std::string()>& line) const {
  if (TBC.DEBUG != 0) data::trace(line());
}

std::string Lq011Module::conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

bool Lq011Module::commercial() const { return switchCode(TBC.TIPCLD.raw()) == "C"; }

double Lq011Module::dividedOrNothing(double numerator, double divisor, const char* what) const {
  if (divisor != 0 && rt::finiteOrZero(divisor) == divisor) return numerator / divisor;
  data::trace(" LQ011 " + std::string(what) + " es 0: el termino que lo divide no suma EMP:EMPLEADO " +
              EMP.EMPLEADO.trim() + " Concepto " + conceptCode());
  return 0;
}

void Lq011Module::MVTLIQ() {
  if (guard.mayPost()) concepts::MVTLIQ();
}

void Lq011Module::run() {
  // 1.
  TBC.DEBUG = vars.byte("Debug");
  // 2. The hours stay as the driver set them.
  GLO.W_VLR_LIQ = 0;
  // 3-5. The carried-in value starts the result; reported values replace the calculation.
  W_REP_n = veks::O_NOVREP(conceptCode());
  startFromCarriedAndReported(W_REP_n);
  if (W_REP_n <= 0) LIQUIDAR();
  // 6. An employee on vacation the whole period (net days with "DiasVac") gets nothing.
  if (ended_) return;
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
}

void Lq011Module::LIQUIDAR() {
  // 1. "Npag" exactly "S" (as stored) does not liquidate.
  TBC.NPAG = vars.asRead("Npag");
  if (TBC.NPAG == "S") {
    debug([&] { return "Concepto " + conceptCode() + " no Liquidado  por Npag " + TBC.NPAG.str(); });
    return;
  }
  // 2. The period gate.
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.RESTVAC = vars.asRead("RestVac");
  gate.VERCONDICIONADOR(TBC.N_CON_PER, TBC.RESTVAC.raw());
  if (gate.notLiquidated) {
    debug([&] {
      return " Concepto " + conceptCode() + " No Liquidado por Condicionador N_Con_Per " +
             std::to_string(TBC.N_CON_PER);
    });
    return;
  }
  // 3.
  TBC.VLRDEF = vars.asRead("VlrDef");
  TBC.TPDIA = vars.asRead("TpDia");
  TBC.DIASLAB = vars.asRead("DiasLab");
  TBC.TPPORCSAL = vars.asRead("TpPorcSal");
  TBC.MNJTOPE = vars.asRead("MnjTope");
  TBC.DIASLABTAB = vars.asRead("DiasLabTab");
  TBC.TIPCLD = vars.asRead("TipCld");
  if (TBC.TIPCLD.blank()) TBC.TIPCLD = rt::sub(NOM.CALENDARIO.raw(), 1, 1);
  // 4. The concept's employee grouping: only the employees whose datum is the entry's.
  if (!GLO.TAB_C.Agrup_Trab.blank() && !employeeHasConceptDatum("LQ011")) return;
  // 5. The employee grouping of the variables.
  TBC.AGREMP = vars.asRead("AgrEmp");
  if (!TBC.AGREMP.blank()) {
    TBC.MNJAGR = rt::upper(vars.asRead("MnjAgr"));
    TBC.AGRDATO = vars.asRead("AgrDato");
    OGR.clear();
    OGR.OFICIO = EMP.EMPLEADO;
    OGR.AGRUPACION = TBC.AGREMP.raw();
    OGR.DATO = TBC.AGRDATO.raw();
    const int rc = OGR.get(OGR.OGRLLAVE2);
    groupingRowMissing = rc != data::kNoError;
    // A read that fails is not a missing row: it is counted, and nothing is posted.
    if (rc != data::kNoError && rc != data::kRecordNotFound)
      veks::traceReadError("LQ011", "OGR", rc);
    if (switchCode(TBC.MNJAGR.raw()) == "E") {
      if (!groupingRowMissing) return;
    } else if (groupingRowMissing) {
      return;
    }
  }
  // 6.
  TBC.DISPARACPT = vars.asRead("DisparaCPT");
  TBC.PORCMIN = vars.hundredths("PorcMin");
  // 7. The methods, in this order; each runs only when its variables select it.
  VLR_DEF();
  DIAS_NETOS();
  if (ended_) return;
  DIAS();
  PORCENT_SAL();
  PORCENT_MINIMO();
  DISPARACPT();
  TABLA();
}

void Lq011Module::VLR_DEF() {
  if (TBC.VLRDEF.blank()) return;
  // 1.
  if (!(GLO.TAB_C.Factor + GLO.TAB_C.Cantidad + GLO.TAB_C.Valor > 0)) return;
  // 2. Written into the entry: the driver loads the next concept afresh from the table.
  if (!(GLO.TAB_C.Factor > 0)) GLO.TAB_C.Factor = 100;
  if (GLO.TAB_C.Cantidad > 0) {
    // 3. The quantity counts days of the payroll type's hours per day.
    GLO.W_VLR_LIQ += GLO.W_SALH_ACT * TNM.HRS_DIA * GLO.TAB_C.Cantidad;
  } else {
    // 4. The factor is a percentage of the value.
    GLO.W_VLR_LIQ += GLO.TAB_C.Valor * GLO.TAB_C.Factor / 100;
  }
  debug([&] { return " LQ011 VLR_DEF GLO:W_VLR_LIQ " + rt::numberText(GLO.W_VLR_LIQ); });
}

}  // namespace lq011_detail

void LQ011() {
  lq011_detail::Lq011Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
