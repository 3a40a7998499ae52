// LQ085, factor or percentage on a chosen base: the procedure's body, the main calculation with
// its gate and employee filters, the bases, the monthly salary and the caps.
//
// Values reported for the concept take the place of the calculation; a value carried in is added
// at the end, after the split of the base (which posts its parts from GLO:W_VLR_LIQ), so it is
// never posted under an exempt or taxable concept.
#include "concepts/values/lq085/lq085.h"

#include <string>

#include "concepts/common/employee_grouping.h"
#include "concepts/common/entry_restore.h"
#include "concepts/common/integral_salary.h"
#include "concepts/common/statement_failure.h"
#include "concepts/common/switches.h"
#include "concepts/values/lq085/lq085_module.h"
#include "platform/data/errors.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/novelties.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts {

namespace lq085_detail {

using rt::numberText;
using veks::FNSQLFMT;

void Lq085Module::debug(const std::function<std::string()>& line) const {
  if (TBC.DEBUG != 0) data::trace(line());
}

std::string Lq085Module::conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

void Lq085Module::MVTLIQ() {
  if (guard.mayPost()) concepts::MVTLIQ();
}

void Lq085Module::run() {
  // 1. The hours stay as the driver set them.
  GLO.W_VLR_LIQ = 0;
  // 2. Values reported for the concept.
  W_REP_n = veks::O_NOVREP(conceptCode());
  if (W_REP_n > 0) {
    GLO.W_HRS_LIQ += GLO.W_HRS;
    GLO.W_VLR_LIQ += GLO.W_VLR;
  }
  // 3. A side posting of the split carries neither base nor factor.
  GLO.MLQBASE = 0;
  GLO.MLQPRO_BASE = 0;
  // 4. Reported values replace the calculation.
  if (W_REP_n == 0) LIQUIDAR();
  // 5.
  GLO.MLQBASE = W_VLR_d;
  GLO.MLQPRO_BASE = TBC.PORCENT / 100;
  // 6. The value carried in.
  if (GLO.W_VLR_P > 0) {
    GLO.W_VLR_LIQ += GLO.W_VLR_P;
    GLO.W_HRS_LIQ += GLO.W_HRS_P;
  }
  // 7.
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
}

void Lq085Module::LIQUIDAR() {
  // 1. "Npag" exactly "S" (as stored, no case folding) does not liquidate.
  TBC.DEBUG = vars.byte("Debug");
  TBC.NPAG = vars.asRead("Npag");
  if (TBC.NPAG.raw() == "S") {
    debug([&] { return " Concepto no Liquidado  por " + TBC.NPAG.raw(); });
    return;
  }
  // 2. The period gate.
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.RESTVAC = vars.asRead("RestVac");
  if (!gate.admits(TBC.N_CON_PER, TBC.RESTVAC.raw(), TBC.DEBUG)) return;
  // 3. The factor and how it applies.
  TBC.PORCENT = rt::decDiv(rt::toNumber(vars.asRead("Factor", VariableKind::Plain, 1)), 100);
  TBC.OPERACION = vars.asRead("Operacion");
  if (!(TBC.PORCENT > 0)) return;
  // 4. The employee filter.
  TBC.TIPBASE = vars.code("Tipbase");
  TBC.MNJAGRUPEMP = vars.code("MnjAgrupEmp");
  if (!employeePasses()) return;
  // 5. The base.
  if (!computeBase()) return;
  // 6.
  debug([&] {
    return " LQ085 W_VLR$ " + numberText(W_VLR_d) + " Tipbase " + TBC.TIPBASE.raw() +
           " TBC:PORCENT " + numberText(TBC.PORCENT) + " W_baselq$ " + numberText(W_baselq_d);
  });
  // 7.
  if (!(W_VLR_d > 0)) return;
  // 8. The caps, then the split (which posts the parts itself and leaves W_VLR$ at 0).
  TOPEMIN();
  VERIFICAGRABABLE();
  // 9. The operation.
  const std::string& operation = TBC.OPERACION.raw();
  double value = 0;
  if (operation == "/") value = W_VLR_d / TBC.PORCENT;
  else if (operation == "*") value = W_VLR_d * TBC.PORCENT;
  else if (operation == "%") value = W_VLR_d * TBC.PORCENT / 100;
  GLO.W_VLR_LIQ += rt::finiteOrZero(value);
}

bool Lq085Module::employeePasses() {
  const std::string filter = TBC.MNJAGRUPEMP.raw();
  if (filter == "S") {
    TBC.AGRUPEMP = vars.asRead("AgrupEmp");
    if (TBC.AGRUPEMP.blank()) {
      debug([&] { return " Concepto no Liquidado  por Agrupacion " + TBC.AGRUPEMP.raw(); });
      return false;
    }
    return true;
  }
  if (filter == "O") return employeeHasConceptDatum("LQ085");
  if (filter == "A") {
    // The association read into the entry buffer only: the driver reloads the entry before the
    // next concept.
    if (GLO.TAB_C.Asociacion.blank())
      GLO.TAB_C.Asociacion = vars.asRead("Asociacion", VariableKind::Plain, 1);
    TBC.CPTASOCIACION = vars.asRead("CptAsociacion");
    ASE.clear();
    ASE.EMPLEADO = EMP.EMPLEADO;
    ASE.ASOCIACION = GLO.TAB_C.Asociacion;
    ASE.CONCEPTO = TBC.CPTASOCIACION.blank() ? conceptCode() : TBC.CPTASOCIACION.raw();
    const int rc = ASE.get(ASE.ASELLAVE);
    if (rc == data::kNoError) {
      associationRead_ = true;
      return true;
    }
    // No row: the employee does not belong to the association. A read that failed is traced and
    // counted, so nothing is posted.
    if (rc != data::kRecordNotFound) veks::traceReadError("LQ085", "ASE", rc);
    return false;
  }
  return true;
}

bool Lq085Module::computeBase() {
  const std::string base = TBC.TIPBASE.raw();
  if (base == "SALARIO") {
    W_VLR_d = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
  } else if (base == "PERIODO") {
    W_VLR_d = GLO.W_SALH_ACT * TNM.HRS_DIA * TNM.DIAS_P;
  } else if (base == "AMBOS") {
    W_VLR_d = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
    TBC.AGRUPBASE = vars.asRead("AgrupBase", VariableKind::Grouping);
    VER_BASLQ();
    W_VLR_d += W_baselq_d;
  } else if (base == "DEDUSALARIO") {
    // The grouping only decides whether the salary deduction applies.
    TBC.AGRUPBASE = vars.asRead("AgrupBase", VariableKind::Grouping);
    if (TBC.AGRUPBASE.blank()) return false;
    VER_BASLQ();
    W_VLR_d = W_baselq_d;
    if (!(W_VLR_d > 0)) return false;
    SALARIOINTEGRAL();
    W_VLR_d = LOC.SALARIOMES;
  } else if (base == "REDONDEODEVEN") {
    W_VLR_d = GLO.QCUED;
  } else if (base == "REDONDEODEDUC") {
    W_VLR_d = GLO.QPOCI;
  } else {
    TBC.AGRUPBASE = vars.asRead("AgrupBase", VariableKind::Grouping);
    if (TBC.AGRUPBASE.blank()) return false;
    VER_BASLQ();
    W_VLR_d = W_baselq_d;
    SUMAR_ACU();
    W_VLR_d += VlrAcu_d;
  }
  W_VLR_d = rt::finiteOrZero(W_VLR_d);
  return true;
}

void Lq085Module::VER_BASLQ() {
  W_baselq_d = 0;
  TBC.BASECCO = vars.code("BaseCCO", VariableKind::Grouping);
  if (TBC.AGRUPBASE.blank()) return;
  if (TBC.BASECCO.raw() != "S")
    W_baselq_d = veks::O_BASELQ(TBC.AGRUPBASE, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  else
    costCentreBase();
  debug([&] { return " FIN Ver_baslq W_baselq$ " + numberText(W_baselq_d); });
}

void Lq085Module::costCentreBase() {
  // The members' movements of the run in each member's own cost centre (CAD:CAMPO2), with the
  // member's sign and percentage. The run's payroll type and class are part of the filter, as
  // they are of the grouping value of the run: a movement of the employee in another payroll of
  // the same period is not this run's.
  const std::string term = "CAD.PORCENT / 100 * (CASE WHEN CAD.SIGNO = " + FNSQLFMT("+") +
                           " THEN 1 ELSE -1 END)";
  LOC.FILTRADO = "SELECT SUM(MLQ.VALOR * " + term + "), SUM(MLQ.HORAS * " + term +
                 ") FROM MLQ JOIN CAD ON MLQ.CONCEPTO = CAD.CONCEPTO AND MLQ.CCOSTO = CAD.CAMPO2" +
                 " WHERE MLQ.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) + " AND MLQ.CLASE_NOM = " +
                 FNSQLFMT(GLO.CLASE_NOM) + " AND MLQ.ANO = " + FNSQLFMT(GLO.ANO) +
                 " AND MLQ.MES = " + FNSQLFMT(GLO.MES) + " AND MLQ.PERIODO = " +
                 FNSQLFMT(GLO.PRD) + " AND MLQ.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) +
                 " AND MLQ.ESTADO IN (" + FNSQLFMT("") + ", " + FNSQLFMT("2") +
                 ") AND CAD.AGRUPACION = " + FNSQLFMT(TBC.AGRUPBASE);
  debug([&] { return " BUSCA MLQ POR CCOSTO " + LOC.FILTRADO; });
  int rc = WDUM.sql(LOC.FILTRADO);
  if (rc == data::kNoError) {
    while ((rc = WDUM.next()) == data::kNoError) {
      W_baselq_d = rt::finiteOrZero(rt::toNumber(WDUM.C1.trim()));
      HorasCco_d = rt::finiteOrZero(rt::toNumber(WDUM.C2.trim()));
    }
  }
  if (rc == data::kNoCurrentRecord) return;
  // A base that could not be read is no base of 0: the concept is not posted for the employee.
  W_baselq_d = 0;
  const std::string error = data::errorText();
  const std::string fileError = data::fileError();
  guard.readFailed();
  reportStatementFailure(" ERROR " + error + " FILEERROR " + fileError + "  " + LOC.FILTRADO +
                             " EMP:EMPLEADO " + EMP.EMPLEADO.trim() + " Concepto " +
                             conceptCode() + " - Concepto no liquidado",
                         error + " " + fileError + " " + LOC.FILTRADO);
}

void Lq085Module::SUMAR_ACU() {
  VlrAcu_d = 0;
  TBC.AGRUPBASEACU = vars.asRead("AgrupBaseACU", VariableKind::Grouping);
  if (TBC.AGRUPBASEACU.blank()) return;
  VlrAcu_d = veks::O_SALPRO(TBC.AGRUPBASEACU, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, GLO.F_I,
                            GLO.F_F, 0);
}

void Lq085Module::SALARIOINTEGRAL() {
  // 1.
  LOC.SALARIOMES = rt::finiteOrZero(GLO.W_SALH_ACT * TNM.HORS_POR_MES * GLO.HSLFCT);
  // 2-4. Only an integral salary with "FACT_PRES" "S" or "D" and a positive benefit factor.
  if (!earnsIntegralSalary()) return;
  TBC.FACT_PRES = vars.code("FACT_PRES");
  const std::string how = TBC.FACT_PRES.raw();
  if (how != "S" && how != "D") return;
  FactorPrest_d = VSY.PORC_SAL_INT;
  if (EMP.FACT_PREST > 0) FactorPrest_d = EMP.FACT_PREST;
  if (!(FactorPrest_d > 0)) return;
  // 5.
  const double before = LOC.SALARIOMES;
  if (how == "S") LOC.SALARIOMES = LOC.SALARIOMES * (1 - FactorPrest_d / 100);
  else LOC.SALARIOMES = LOC.SALARIOMES / (1 + FactorPrest_d / 100);
  LOC.SALARIOMES = rt::finiteOrZero(LOC.SALARIOMES);
  // 6.
  debug([&] {
    return " LQ085 SALARIOINTEGRAL antes " + numberText(before) + " despues " +
           numberText(LOC.SALARIOMES) + " factor " + numberText(FactorPrest_d) + " FACT_PRES " +
           how;
  });
}

void Lq085Module::TOPEMIN() {
  // 1.
  TBC.TOPEMIN = vars.number("TopeMin");
  if (!(TBC.TOPEMIN > 0)) return;
  // 2. A minimum.
  TBC.TIPOTOPE = vars.code("TipoTope");
  if (TBC.TIPOTOPE.raw() != "A") {
    TOPEINDICADO();
    return;
  }
  // 3. The association cap, only on the association row this call read for the employee and a
  // percentage above 0: another filter leaves in the buffer whatever row was read last, and a
  // percentage of 0 would divide by 0. Without either the base goes on uncapped.
  if (!associationRead_ || !(ASE.PORCENT > 0)) {
    data::trace(" LQ085 Tope por asociacion sin fila de asociacion del empleado o con ASE:PORCENT " +
                numberText(associationRead_ ? ASE.PORCENT : 0) +
                ": la base sigue sin tope EMP:EMPLEADO " + EMP.EMPLEADO.trim() + " Concepto " +
                conceptCode());
    return;
  }
  TOPEASOC_d = (TBC.TOPEMIN / 100) * (W_VLR_d / (ASE.PORCENT * 100));
  ValorLiq_d = W_VLR_d * TBC.PORCENT;
  if (TOPEASOC_d < ValorLiq_d) ValorLiq_d = TOPEASOC_d;
  W_VLR_d = rt::finiteOrZero(ValorLiq_d);
  TBC.PORCENT = 1;
  TBC.OPERACION = "*";
  // 4.
  debug([&] {
    return " LQ085 TopeMin " + numberText(TBC.TOPEMIN) + " TipoTope " + TBC.TIPOTOPE.raw() +
           " TOPEASOC$ " + numberText(TOPEASOC_d) + " ASE:PORCENT " + numberText(ASE.PORCENT) +
           " ValorLiq$ " + numberText(ValorLiq_d);
  });
}

void Lq085Module::TOPEINDICADO() {
  // A threshold, not a deduction: a base that does not exceed the minimum gives nothing.
  if (TBC.TOPEMIN >= W_VLR_d) W_VLR_d = 0;
}

}  // namespace lq085_detail

void LQ085() {
  // The split posts under other concept codes for a moment: the entry goes back to the driver
  // with its own code whatever way the call ends.
  EntryRestore entry;
  lq085_detail::Lq085Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
