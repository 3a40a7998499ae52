// LQ067, the contribution with the month's vacation days: the vacation spell of the month, its
// days that fall in the month outside the current period, and their value at the vacation
// concept's value per hour.
#include <string>

#include "concepts/common/employee_vacations.h"
#include "concepts/common/switches.h"
#include "concepts/socialsecurity/lq067/lq067_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/movements.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq067_detail {

using rt::numberText;
using veks::FNSQLFMT;

void Lq067Module::TOMARVACMES() {
  // 1. The employee's vacation records in year and sequence order.
  FILTRADO = "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) +
             " ORDER BY VAC.ANO,VAC.CNS";
  // Within the employee's scope, the rows the library keeps for him.
  EmployeeVacations rows;
  int rc = rows.send(FILTRADO.trim(), true);
  if (rc != data::kNoError) {
    guard.statementRefused("VAC", FILTRADO.trim());
    return;
  }
  // 2-3. The last registered spell that meets the month gives the dates; without one they stay
  // the run's.
  while ((rc = rows.next()) == data::kNoError) {
    if (VAC.ESTADO.trim() != "1") continue;
    if (VAC.F_REG_R < GLO.F_I || VAC.F_SAL_R > GLO.F_F) continue;
    FechaSalida = VAC.F_SAL_R;
    FechaRegreso = VAC.F_REG_R;
  }
  if (rc != data::kNoCurrentRecord) guard.statementRefused("VAC", FILTRADO.trim());
}

void Lq067Module::DIAS_VAC() {
  // 1. A spell outside the month has no days in it.
  if (GLO.F_I > FechaRegreso || GLO.F_F < FechaSalida) return;
  // 2. Its part inside the month; the return day is a working day.
  Day start = FechaSalida;
  Day end = FechaRegreso - 1;
  if (GLO.F_F < end) end = GLO.F_F;
  if (GLO.F_I > start) start = GLO.F_I;
  // 3. Under the commercial calendar, months of 30 days.
  double days = end - start + 1;
  if (switchCode(NOM.CALENDARIO.raw()) == "C" || switchCode(VSY.S_SYS_11.raw()) == "C")
    days = (rt::yearOf(end) - rt::yearOf(start)) * 360 +
           (rt::monthOf(end) - rt::monthOf(start)) * 30 + rt::dayOf(end) - rt::dayOf(start) + 1;
  // 4. The days inside the current period are already in the run's base: they come off, and
  // only the days outside it are valued and added.
  if (days > 0) {
    if (FechaSalida >= GLO.F_INICIAL && FechaSalida <= GLO.F_FINAL) {
      days -= GLO.F_FINAL - FechaSalida + 1;
      debug([&] {
        return "Dias a restar Por Salida " + numberText(GLO.F_FINAL - FechaSalida + 1);
      });
    }
    if (FechaRegreso >= GLO.F_INICIAL && FechaRegreso <= GLO.F_FINAL) {
      days -= FechaRegreso - GLO.F_INICIAL;
      debug([&] {
        return "Dias a restar Por Regreso " + numberText(FechaRegreso - GLO.F_INICIAL);
      });
    }
    if (days > 0) VACACION(days);
  }
  // 5.
  DiasVac_d = days > 0 ? days : 0;
}

void Lq067Module::VACACION(double days) {
  // Without a vacation concept there is nothing to value the days with (a blank code must not
  // match the movements and accumulations that have none).
  if (TBC.CAMPO_1.blank()) return;
  double value = 0;
  double hours = 0;
  // 1. The vacation concept's movement of the current period: the first row, with the value of
  // the concept's advance rows of the period (a value that paid days after the period in
  // advance is posted as the period's part, with all the hours, and the advance, without
  // hours): together they are the value the concept posted for those hours.
  FILTRADO = "SELECT * FROM MLQ  WHERE  MLQ.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) + " AND " +
             " MLQ.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM) + " AND " + " MLQ.ANO = " +
             FNSQLFMT(GLO.ANO) + " AND " + " MLQ.MES = " + FNSQLFMT(GLO.MES) + " AND " +
             " MLQ.PERIODO = " + FNSQLFMT(GLO.PRD) + " AND " + " MLQ.EMPLEADO = " +
             FNSQLFMT(EMP.EMPLEADO) + " AND " + " MLQ.CONCEPTO = " + FNSQLFMT(TBC.CAMPO_1);
  static thread_local MLQ_Table movement;
  int rc = movement.sql(FILTRADO.trim());
  bool first = true;
  while (rc == data::kNoError && (rc = movement.next()) == data::kNoError) {
    if (veks::isAdvanceMovement(movement)) {
      value += movement.VALOR;
    } else if (first) {
      value += movement.VALOR;
      hours = movement.HORAS;
      first = false;
    }
  }
  if (rc != data::kNoCurrentRecord) {
    guard.statementRefused("MLQ", FILTRADO.trim());
    return;
  }
  // 2. Otherwise its accumulations: the latest period's rows remain, their values and hours
  // together (the accumulations keep an advance as a row of its own, without hours, beside the
  // period's part with the hours: the last row alone would be the advance, and no hours).
  if (value == 0 && hours == 0) {
    FILTRADO = "SELECT * FROM ACU  WHERE  ACU.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) + " AND " +
               " ACU.CONCEPTO = " + FNSQLFMT(TBC.CAMPO_1) +
               " ORDER BY ACU.ANO,ACU.MES,ACU.PERIODO";
    static thread_local ACU_Table accrual;
    rc = accrual.sql(FILTRADO.trim());
    if (rc == data::kNoError) {
      std::string period;
      while ((rc = accrual.next()) == data::kNoError) {
        const std::string own =
            accrual.ANO.raw() + "/" + accrual.MES.raw() + "/" + accrual.PERIODO.raw();
        if (own != period) {
          period = own;
          value = 0;
          hours = 0;
        }
        value += accrual.VALOR;
        hours += accrual.HORAS;
      }
    }
    if (rc != data::kNoCurrentRecord) {
      guard.statementRefused("ACU", FILTRADO.trim());
      return;
    }
  }
  // 3. The days at the vacation's value per hour, for the hours of a day.
  if (hours > 0) ValorVac_d = value / hours * TNM.HRS_DIA * days * Factor_d;
  debug([&] {
    return " Valor vacaciones " + numberText(ValorVac_d) + " Dias Vac " + numberText(days);
  });
}

}  // namespace tobra::concepts::lq067_detail
