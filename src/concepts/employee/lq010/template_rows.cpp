// LQ010: the template in force and its row, the indicated row and its split at a salary change.
#include <string>

#include "concepts/employee/lq010/lq010_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts::lq010_detail {

using rt::numberText;
using veks::FNSQLFMT;

void Lq010Module::PLANTILABENEF() {
  // 1.
  GLO.W_VLR_LIQ = 0;
  // 2. The template by the salary type of the salary-history row in force.
  const std::string salaryType = rt::code(GLO.HSLTPSALARIO.raw());
  if (salaryType == "F" || salaryType == "I") {
    LOC.HSLCNMED = rt::trim(GLO.HSLCNMED.raw());
  } else if (salaryType == "N") {
    return;  // no template: the value stays 0
  } else {
    BUSCARPLANTILLA();
    if (guard_.blocked()) return;
  }
  // 3. The row of another concept may pay this one.
  std::string rowConcept = conceptCode();
  TBC.CPTEMPC = vars.asRead("CptEMPC", VariableKind::Grouping);
  if (!TBC.CPTEMPC.blank()) rowConcept = TBC.CPTEMPC.trim();
  // 4. A salary change inside the period: the previous template's row pays the days before it.
  CAMBIOSAL_n = 0;
  if (GLO.W_F_CAMBIO > 0) {
    if (!MOD.HSLCNSEMPBA.blank()) {
      const int rc = readRow(MOD.HSLCNSEMPBA.trim(), rowConcept);
      if (rc != data::kNoError) {
        if (rc != data::kRecordNotFound) return;
        EMPC.clear();
        data::trace(" Para el concepto " + conceptCode() +
                    " pantilla anterior no encontrada GLO:HSLCNSEMPBA " + MOD.HSLCNSEMPBA.trim());
      }
      EMPC1 = EMPC.rec();
    }
    CAMBIOSAL_n = 1;
    // The employee started in the period: no split.
    if (EMP.F_ANTIGUEDAD >= GLO.F_INICIAL) CAMBIOSAL_n = 0;
  }
  // 5. The row of the template in force.
  const int rc = readRow(LOC.HSLCNMED.trim(), rowConcept);
  if (rc != data::kNoError) {
    if (rc != data::kRecordNotFound) return;
    data::trace(" Error EMPC Empleado " + EMP.EMPLEADO.raw() + " LOC:HSLCNMED " +
                LOC.HSLCNMED.raw() + " TBC:CONCEPTOO " + rowConcept);
    return;
  }
  // 6. A row conditioned to periods its conditioner does not allow.
  if (EMPC.COND_PER > 0 && veks::O_CONPER(static_cast<std::uint8_t>(EMPC.COND_PER)) == 0) {
    RESTRICCIOVAC();
    if (notLiquidated) return;
  }
  // 7. Indicator pay values the row in its own way.
  if (salaryType == "I") {
    INDICADORES();
    return;
  }
  // 8.
  SALARIOINTEGRAL();
  TBC.CPTGRABADO = vars.asRead("CptGrabado", VariableKind::Grouping);
  // 9. "1" (compared as a number) is a calculated row.
  if (rt::toNumber(rt::trim(EMPC.CALCULADO.raw())) != 1)
    BENEFICIOINDICADO();
  else
    BENEFICIOCALCULADO();
  // 10.
  if (CAMBIOSAL_n != 1) PROPORCION();
}

int Lq010Module::readRow(const std::string& templ, const std::string& rowConcept) {
  EMPC.clear();
  EMPC.EMPLEADO = EMP.EMPLEADO;
  EMPC.CNSEMPB = templ;
  EMPC.CONCEPTO = rowConcept;
  const int rc = EMPC.get(EMPC.EMPCLLAVE);
  if (rc != data::kNoError && rc != data::kRecordNotFound) {
    // A read that failed is not a missing row: a row valued at nothing would be posted.
    guard_.readFailed();
    data::trace(" LQ010 ERROR LEYENDO EMPC " + std::to_string(rc) + " " + data::errorText() +
                " EMPLEADO " + employee() + " CONCEPTO " + conceptCode());
  }
  return rc;
}

void Lq010Module::BUSCARPLANTILLA() {
  // 1.
  LOC.HSLCNMED = "";
  // 2.
  LOC.FILTRADO = "SELECT * FROM EMPB WHERE  EMPB.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) +
                 " ORDER BY EMPB.CNSEMPB";
  static thread_local EMPB_Table templates;
  if (templates.sql(rt::trim(LOC.FILTRADO.raw())) != data::kNoError) {
    failedStatement("EMPB");
    return;
  }
  // 3. The last template in that order.
  int rc = data::kNoError;
  while ((rc = templates.next()) == data::kNoError) LOC.HSLCNMED = templates.CNSEMPB.raw();
  if (rc != data::kNoCurrentRecord) failedStatement("EMPB");
  debug([&] { return " LQ010 Plantilla " + LOC.HSLCNMED.trim() + " Empleado " + employee(); });
}

void Lq010Module::BENEFICIOINDICADO() {
  // 1.
  if (EMPC.VALOR <= 0) return;
  // 2. Split at the salary change.
  if (GLO.W_F_CAMBIO > 0) {
    CAMBIO_SAL();
    if (guard_.blocked()) return;
    if (valorCambio_d > 0) {
      GLO.W_VLR_LIQ += valorCambio_d;
      return;
    }
    CAMBIOSAL_n = 0;
  }
  // 3. The percentage method yields no value.
  TBC.TPVLREMPC = vars.asRead("TpVlrEMPC");
  if (rt::code(TBC.TPVLREMPC.raw()) == "P") return;
  VALORFIJO();
}

void Lq010Module::CAMBIO_SAL() {
  valorCambio_d = 0;
  if (CAMBIOSAL_n != 1) return;
  // 1.
  TBC.DIASLABREG = orWhenBlank(vars.asRead("DiasLabReg"), "NDA");
  LOC.HORASANT = 0;
  LOC.HORASDES = 0;
  if (!guard_.divisible(TNM.DIAS_P, "TNM:DIAS_P")) return;
  // 2. The days before the change.
  diasAntes_d = static_cast<double>(GLO.W_F_CAMBIO - GLO.F_INICIAL) -
                RESTARALL(GLO.F_INICIAL, GLO.W_F_CAMBIO - 1);
  if (diasAntes_d <= 0) diasAntes_d = 0;
  // 3. The days from the change.
  diasDespues_d = static_cast<double>(GLO.F_FINAL - GLO.W_F_CAMBIO + 1) -
                  RESTARALL(GLO.W_F_CAMBIO, GLO.F_FINAL);
  if (diasDespues_d <= 0) diasDespues_d = 0;
  // 4. A missing previous row (cleared) counts as 0.
  valorAntes_d = rt::decDiv(EMPC1.VALOR, TNM.DIAS_P) * diasAntes_d;
  valorDespues_d = rt::decDiv(EMPC.VALOR, TNM.DIAS_P) * diasDespues_d;
  valorCambio_d = valorAntes_d + valorDespues_d;
  debug([&] {
    return " LQ010 CAMBIO_SAL GLO:W_F_CAMBIO " + rt::dayText(GLO.W_F_CAMBIO) + " Plantilla anterior " +
           MOD.HSLCNSEMPBA.trim() + " Dias antes " + numberText(diasAntes_d) + " Dias despues " +
           numberText(diasDespues_d) + " Valor antes " + numberText(valorAntes_d) +
           " Valor despues " + numberText(valorDespues_d);
  });
}

double Lq010Module::RESTARALL(Day from, Day to) {
  if (from > to) return 0;
  // The library counts the net working days of the span by the day classes of "DiasLabReg"
  // (already in days: it divides the hours of absence by the hours of a day and the working-day
  // factor itself); the days to subtract are the span's other days.
  const double calendarDays = static_cast<double>(to - from + 1);
  const double net = veks::O_DIASLBNET(from, to, TBC.DIASLABREG.trim(), TBC.DEBUG);
  const double days = calendarDays - rt::finiteOrZero(net);
  return days > 0 ? days : 0;
}

}  // namespace tobra::concepts::lq010_detail
