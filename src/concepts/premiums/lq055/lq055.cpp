// LQ055, the vacation premium by association: the procedure, LIQUIDAR (the choice of method),
// VALORFIJO, PRIMAVACACIONE and BUSC_SAL. It posts without the vacation restriction step.
#include "concepts/premiums/lq055/lq055.h"

#include <cstdio>
#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/integral_salary.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/reported_values.h"
#include "concepts/common/seniority_class.h"
#include "concepts/common/switches.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/tables/seniority.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/movements.h"
#include "platform/veks/novelties.h"
#include "platform/veks/seniority.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts {

namespace {

using rt::numberText;

class Lq055Module {
 public:
  Lq055Module() : vars(rt::trim(GLO.TAB_C.Concepto.raw())) {}

  void run() {
    DEBUG = vars.byte("Debug");
    GLO.W_VLR_LIQ = 0;
    GLO.W_HRS_LIQ = 0;
    const std::int32_t reported = veks::O_NOVREP(GLO.TAB_C.Concepto.raw());
    startFromCarriedAndReported(reported);
    if (reported == 0) LIQUIDAR();
    debug([] { return " GLO:w_Vlr_Liq " + numberText(GLO.W_VLR_LIQ); });
    // Posted straight, without the vacation restriction step.
    if (GLO.W_VLR_LIQ > 0 && guard.mayPost()) veks::O_MVTLIQ();
  }

 private:
  void debug(const std::function<std::string()>& line) const {
    if (DEBUG != 0) data::trace(line());
  }
  std::string conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

  void LIQUIDAR() {
    // 1.
    const std::string npag = rt::left(vars.asRead("Npag"), 1);
    if (npag == "S") {
      debug([&] { return " Concepto no Liquidado " + conceptCode() + "  por Npag " + npag; });
      return;
    }
    // 2.
    if (switchCode(rt::trim(rt::left(vars.asRead("Tipo_Sal"), 4))) == "F") {
      VALORFIJO(vars.number("VlrFijo"));
    } else {
      PRIMAVACACIONE();
    }
  }

  void VALORFIJO(double fixed) {
    // The value is replaced, a carried-in one included.
    if (GLO.DIAS_VR > 0 && GLO.DIAS_VAC > 0) GLO.W_VLR_LIQ = fixed * GLO.DIAS_VR / GLO.DIAS_VAC;
  }

  void PRIMAVACACIONE() {
    // 1. An integral salary has no vacation premium.
    if (earnsIntegralSalary()) return;
    // 2.
    if (GLO.W_PRIMA_V == 0 && rt::left(vars.asRead("Pm1Ps3"), 1) != "D") return;
    // 3. The seniority class by union relation. Set for this call only: the class of the run is
    // put back when the call ends (another concept of the employee reads it).
    GLO.CLASE_ANTG = rt::left(vars.asRead("Campo_2"), 2);
    if (rt::trim(rt::left(vars.asRead("Rel_sindical"), 2)) == EMP.REL_SINDICAL.trim())
      GLO.CLASE_ANTG = rt::left(vars.asRead("Campo_1"), 2);
    // 4.
    ASE.clear();
    ASE.EMPLEADO = EMP.EMPLEADO.raw();
    ASE.ASOCIACION = GLO.TAB_C.Asociacion.raw();
    ASE.CONCEPTO = GLO.TAB_C.Concepto.raw();
    const int rc = ASE.get(ASE.ASELLAVE);
    if (rc != data::kNoError) {
      if (rc != data::kRecordNotFound) rowNotRead("ASE", rc);
      ASE.clear();
      return;
    }
    if (ASE.VR_FIJO <= 0) return;
    // 5.
    const double daysPerYear =
        rt::decDiv(rt::toNumber(rt::trim(vars.asRead("Dias_Antg", VariableKind::Plain, 1))), 100);
    if (daysPerYear <= 0) {
      data::trace(" Dias por Ano (Dias_Antg) no definidos Concepto " + conceptCode());
      return;
    }
    // 6.
    char year[16];
    std::snprintf(year, sizeof year, "%04d", static_cast<int>(rt::truncWhole(ASE.VR_FIJO)));
    // 7.
    const double salary = BUSC_SAL(rt::toInt(year));
    if (guard.blocked()) return;
    // 8.
    if (salary <= 0) {
      data::trace(" SALARIO NO ENCONTRADO EMP:EMPLEADO " + EMP.EMPLEADO.trim() + " AÑO " + year);
      return;
    }
    // 9. A payroll type without days per period gives no daily value: no premium.
    if (!guard.divisible(TNM.DIAS_P, "TNM:DIAS_P")) return;
    const double daily = salary / TNM.DIAS_P;
    // 10.
    if (veks::O_TBANTG(GLO.F_FINAL, EMP.F_ANTIGUEDAD,
                       static_cast<std::int32_t>(rt::truncWhole(daysPerYear))) == 0)
      return;
    // 11.
    GLO.W_VLR_LIQ += daily * TAG.VAR_ANTG_01;
    GLO.W_HRS_LIQ = TAG.VAR_ANTG_01 * TNM.HRS_DIA;
    debug([&] {
      return " LQ055 Ano " + std::string(year) + " Salario " + numberText(salary) +
             " Valor dia " + numberText(daily) + " TAG:VAR_ANTG_01 " + numberText(TAG.VAR_ANTG_01);
    });
  }

  // The salary of the last change made in `year` (0 when there is none).
  double BUSC_SAL(int year) {
    GLO.FILTRADO = " SELECT * FROM HSL  WHERE  HSL.Empleado = " +
                   veks::FNSQLFMT(EMP.EMPLEADO.raw()) + " ORDER BY HSL.F_AUMENTO  ";
    const std::string statement = rt::trim(GLO.FILTRADO.raw());
    if (HSL.sql(statement) != data::kNoError) {
      // Without the salary history the premium is not known: it is not liquidated.
      guard.statementRefused("HSL", statement);
      return 0;
    }
    double salary = 0;
    int rc;
    while ((rc = HSL.next()) == data::kNoError)
      if (rt::yearOf(HSL.F_AUMENTO) == year) salary = HSL.SALARIO;
    if (rc != data::kNoCurrentRecord) rowNotRead("HSL", rc);
    return salary;
  }

  void rowNotRead(const char* table, int rc) { rowCame(rc, table, guard); }

  ConceptVariables vars;
  PostingGuard guard{"LQ055"};
  std::uint8_t DEBUG = 0;
};


}  // namespace

void LQ055() {
  const SeniorityClassKept seniorityClass;
  Lq055Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
