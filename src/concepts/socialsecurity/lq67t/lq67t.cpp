// LQ67T, the contribution on a base projected to the whole month: the body, the gates and the
// calculation, the period gate and the posting.
//
// The month's base is the pay of the period, the pay of the month's earlier periods, the
// vacation of the month and the days still to work at the current hourly salary; the month's
// contribution is the rate-table percentage of the base without the projection, less what the
// month's earlier periods deducted. A negative result is a refund under "Campo_2", or a message.
#include "concepts/socialsecurity/lq67t/lq67t.h"

#include <cmath>
#include <string>

#include "concepts/common/employee_grouping.h"
#include "concepts/common/integral_salary.h"
#include "concepts/common/reported_values.h"
#include "concepts/common/statement_failure.h"
#include "concepts/socialsecurity/lq67t/lq67t_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/tables/route_tables.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/messages.h"
#include "platform/veks/movements.h"
#include "platform/veks/novelties.h"
#include "platform/veks/rates.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts {

namespace lq67t_detail {

namespace {

using rt::numberText;

}  // namespace

std::string Lq67tModule::conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

std::string Lq67tModule::employee() const { return rt::trim(EMP.EMPLEADO.raw()); }

double Lq67tModule::divide(double a, double b, const char* what) const {
  const double q = b != 0 ? a / b : 0.0;
  if (b != 0 && std::isfinite(q)) return q;
  data::trace(std::string(" LQ67T ") + what + " en cero: se toma 0 EMP:EMPLEADO " + employee() +
              " Concepto " + conceptCode());
  return 0;
}

void Lq67tModule::statementRefused(const std::string& table) {
  statementFailed_ = true;
  const std::string box = data::errorText() + " " + data::fileError();
  reportStatementFailure(" LQ67T ERROR LEYENDO " + table + " " + box + " " + FILTRADO.trim() +
                             " EMP:EMPLEADO " + employee() + " Concepto " + conceptCode(),
                         box);
}

bool Lq67tModule::mayPost() {
  if (!statementFailed_ && veks::readFailures() == readFailuresAtStart_) return true;
  data::trace(" Aporte No Liquidado por ERROR DE LECTURA Para " + employee() + " Concepto " +
              conceptCode());
  return false;
}

void Lq67tModule::run() {
  FFINACU = 0;
  GLO.W_VLR_LIQ = 0;
  W_REP_n = veks::O_NOVREP(conceptCode());
  // A value carried in is the starting value; reported values are added to it.
  startFromCarriedAndReported(W_REP_n);
  if (W_REP_n <= 0) LIQUIDAR();
  if (GLO.W_VLR_LIQ > 0 && mayPost()) MVTLIQ();
}

void Lq67tModule::LIQUIDAR() {
  // 1. Not paid.
  TBC.DEBUG = vars.byte("Debug");
  TBC.NPAG = vars.asRead("Npag");
  if (TBC.NPAG.raw() == "S") {
    debug([&] { return " Concepto no Liquidado  por " + TBC.NPAG.trim(); });
    return;
  }
  // 2-4. The employee grouping, or the enrolment of the concept's entity and service.
  TBC.TPPLT = vars.asRead("TpPlt");
  TBC.ESSEPR = vars.asRead("EssEpr");
  if (TBC.ESSEPR.blank()) {
    if (!employeeHasConceptDatum("LQ67T")) return;
  } else if (!enrolment()) {
    return;
  }
  // 5. The period gate.
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.RESTVAC = vars.asRead("RestVac");
  VERCONDICIONADOR();
  if (refused != 0) {
    debug([&] { return "No Liquidado por Condicionador " + std::to_string(TBC.N_CON_PER); });
    return;
  }
  // 6. The period's base.
  TBC.AGRUPBASV = vars.asRead("AgrupBasV", VariableKind::Grouping);
  TBC.AGRUPBASH = vars.asRead("AgrupBasH", VariableKind::Grouping);
  TBC.AGRUPVST = vars.asRead("AgrupVST", VariableKind::Grouping);
  periodBase = 0;
  salaryValue = veks::O_BASELQ(TBC.AGRUPBASV, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  baseHours = veks::O_BASELQ(TBC.AGRUPBASH, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  nonSalaryValue = veks::O_BASELQ(TBC.AGRUPVST, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  periodBase = salaryValue + nonSalaryValue;
  if (periodBase <= 0) {
    debug([] { return std::string("No liquidado por no Existe base Tbc:AgrupBasico,Tbc:AgrupVST"); });
    return;
  }
  debug([&] {
    return "Base Tbc:AgrupBasV,Tbc:AgrupVST " + numberText(periodBase) + " Basico en Horas " +
           numberText(baseHours);
  });
  // 7.
  TBC.CAMPO_2 = vars.asRead("Campo_2");
  TBC.N_VAR_SYS = vars.byte("N_Var_Sys");
  TBC.VLR_1 = vars.number("Vlr_1");
  TBC.VLR_2 = vars.number("Vlr_2");
  TBC.INDVAC = vars.asRead("IndVac");
  TBC.RSTDIAS = vars.asRead("RstDias");
  debug([&] {
    return " Fecha Inicio Periodo " + rt::dayText(GLO.F_INICIAL) + " Fecha Final  Periodo " +
           rt::dayText(GLO.F_FINAL) + " Fecha Inicial Mes " + rt::dayText(GLO.F_I);
  });
  // 8. The days of the month, from the hiring when the employee was hired in it.
  monthEnd = GLO.F_F;
  monthStart = GLO.F_I;
  if (EMP.F_ANTIGUEDAD > monthStart) monthStart = EMP.F_ANTIGUEDAD;
  TBC.DIASMES = vars.whole("DiasMes");
  if (TBC.DIASMES <= 0) TBC.DIASMES = monthEnd - monthStart + 1;
  debug([&] { return " Dias del Mes " + std::to_string(TBC.DIASMES); });
  // 9. The month's earlier periods.
  earlierBase = 0;
  FFINACU = GLO.F_INICIAL;
  if (GLO.F_I < GLO.F_INICIAL) {
    VER_ATRAS();
  } else {
    TBC.BUSCAMES = vars.asRead("BuscaMes");
    if (TBC.BUSCAMES == "S") {
      FFINACU = GLO.F_FINAL;
      VER_ATRAS();
    }
  }
  // 10. The days worked and the vacation of the month.
  baseDays = divide(baseHours, TNM.HRS_DIA, "TNM:HRS_DIA");
  vacationDays = 0;
  nextMonthVacationDays = 0;
  BUSCARVACMES();
  if (vacationDays < 0) vacationDays = 0;
  vacationValue = vacationDays * GLO.W_SALH_ACT * TNM.HRS_DIA;
  // 11. The days still to work in the month.
  projectedDays = TBC.DIASMES - baseDays - vacationDays;
  if (projectedDays <= 0) projectedDays = 0;
  debug([&] {
    return " Dias proyectados " + numberText(projectedDays) + " Dias Basico " +
           numberText(baseDays) + " Dias Vacaciones " + numberText(vacationDays);
  });
  projectedValue = projectedDays * GLO.W_SALH_ACT * TNM.HRS_DIA;
  // 12.
  totalBase = periodBase + earlierBase + vacationValue;
  debug([&] {
    return "Base Total " + numberText(totalBase) + " Base Per " + numberText(periodBase) +
           " Base Anterior " + numberText(earlierBase) + " Vacaciones " +
           numberText(vacationValue) + " Valor Proyectado " + numberText(projectedValue);
  });
  // 13. An integral salary contributes on its salary share. Without a labour relation of
  // integral salaries configured nobody earns one.
  if (earnsIntegralSalary()) {
    totalBase = (1 - TBC.VLR_1 / 100) * totalBase;
    debug([&] { return "Base Total Por Salario Integral " + numberText(totalBase); });
  }
  // 14. The rate is looked up on the projected base and applied to the base without it.
  liquidationBase = totalBase;
  totalBase += projectedValue;
  debug([&] {
    return "Base Proyectada " + numberText(totalBase) + " Valor Proy " + numberText(projectedValue);
  });
  // 15.
  TOPE_MAX();
  // 16.
  tableAnswer = veks::O_TABIMP(GLO.TAB_C.Tabla, totalBase);
  debug([&] { return "Base de Liquidacion Proyectado " + numberText(totalBase); });
  TBC.VERDEVOL = vars.asRead("VerDevol");
  if (tableAnswer == 0) {
    debug([] { return std::string("No liquidado por Factor de Tabla de Impuestos no encontrado "); });
    if (TBC.VERDEVOL.raw() != "S") return;
    TIM.VAR_IMP_01 = 0;
  }
  // 17.
  if (TBC.VLR_2 <= 0) TBC.VLR_2 = 100;
  GLO.W_VLR_LIQ += TIM.VAR_IMP_01 / TBC.VLR_2 * liquidationBase / 100;
  debug([&] {
    return "Valor Liquidado " + numberText(GLO.W_VLR_LIQ) + " Base Liquidacion " +
           numberText(liquidationBase) + " factor " + numberText(TIM.VAR_IMP_01) + " Divisor " +
           numberText(TBC.VLR_2);
  });
  // 18. More deducted than owed: a refund under "Campo_2", or a message.
  refund = 0;
  if (GLO.W_VLR_LIQ > 0) return;
  debug([&] { return "Valor a Devolver  " + numberText(GLO.W_VLR_LIQ); });
  if (!TBC.CAMPO_2.blank()) {
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ * -1;
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Concepto = TBC.CAMPO_2;
    refund = 1;
    debug([&] {
      return "Valor a Devolver  " + numberText(GLO.W_VLR_LIQ) + " Por el concepto " +
             TBC.CAMPO_2.trim();
    });
  } else {
    veks::O_CREAMG("Devolucion Seguridad Social " + rt::formatNumber(GLO.W_VLR_LIQ, "@n12"));
  }
}

bool Lq67tModule::enrolment() {
  TBC.ESSSRV = vars.asRead("EssSrv", VariableKind::Plain, 1);
  if (TBC.ESSSRV.blank()) return false;
  enrolmentFound = 0;
  // Every value enters the statement as a literal: a service code with a quote stays a value.
  FILTRADO = "SELECT * FROM ESE  WHERE ESE.EMPLEADO = " + veks::FNSQLFMT(EMP.EMPLEADO) + " AND " +
             "ESE.SERVICIO = " + veks::FNSQLFMT(TBC.ESSSRV) + " ORDER BY ESE.EMP_SS,ESE.SUCURSAL";
  int rc = ESE.sql(FILTRADO.trim());
  if (rc != data::kNoError) {
    statementRefused("ESE");
    return false;
  }
  while ((rc = ESE.next()) == data::kNoError) {
    if (TBC.TPPLT.raw() == "U" || ESE.EMP_SS == TBC.ESSEPR) {
      enrolmentFound = 1;
      break;
    }
  }
  if (rc != data::kNoError && rc != data::kNoCurrentRecord) {
    statementRefused("ESE");
    return false;
  }
  if (enrolmentFound == 0) {
    debug([] { return std::string("No liquidado por falta de Matricula"); });
    return false;
  }
  return true;
}

void Lq67tModule::VERCONDICIONADOR() {
  gate.VERCONDICIONADOR(TBC.N_CON_PER, TBC.RESTVAC.raw());
  refused = gate.notLiquidated ? 1 : 0;
}

void Lq67tModule::MVTLIQ() {
  // A refund, posted under "Campo_2" with type "1", is never restricted.
  if (refund == 0 && !restrictionAllowsPosting()) return;
  debug([&] { return "Valor Liquidado Despues de Proyeccion " + numberText(GLO.W_VLR_LIQ); });
  veks::O_MVTLIQ();
}

}  // namespace lq67t_detail

void LQ67T() {
  lq67t_detail::Lq67tModule procedure;
  procedure.run();
}

}  // namespace tobra::concepts
