// Builders of the rows and run values that many fixtures need.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/tables/settings.h"

namespace tobra::test {

// The run identity: payroll type and class, year, month and period.
inline void setRunIdentity(const char* type, const char* cls, const char* year, const char* month,
                           const char* prd) {
  GLO.TIPO_NOM = type;
  GLO.CLASE_NOM = cls;
  GLO.ANO = year;
  GLO.MES = month;
  GLO.PRD = prd;
}

// An employee of payroll type `payroll` (class `cls`) in state `state` ("" active, "R" retired).
inline void addEmployee(const char* code, const char* surname, const char* payroll, const char* state,
                        const char* area = "", const char* cls = "Q1") {
  EMP.clear();
  EMP.EMPLEADO = code;
  EMP.APELLIDO = surname;
  EMP.AREA = area;
  EMP.TIPO_NOM = payroll;
  EMP.CLASE_NOM = cls;
  EMP.ESTADO = state;
  EMP.F_INGRESO = rt::date(1, 1, 2000);  // hired before every period of the tests
  ASSERT_EQ(EMP.add(), 0);
}

// A salary-history row of `code` in force from `from` (a run pays no employee without one).
inline void addSalaryHistory(const char* code, double salary, rt::Day from = rt::date(1, 1, 2000)) {
  HSL.clear();
  HSL.EMPLEADO = code;
  HSL.F_AUMENTO = from;
  HSL.SALARIO = salary;
  ASSERT_EQ(HSL.add(), 0);
}

// An active employee of payroll `type`/`cls` in cost centre "10" for a whole run: liquidated
// before, hired (and senior) from 1 January 2020, with a salary-history row of `salary` of his
// payroll type from that day. `more` sets further fields of EMP before the row is added.
inline void runEmployee(const char* code, const char* surname, const char* type, const char* cls,
                        double salary, const std::function<void()>& more = {}) {
  EMP.clear();
  EMP.EMPLEADO = code;
  EMP.APELLIDO = surname;
  EMP.TIPO_NOM = type;
  EMP.CLASE_NOM = cls;
  EMP.CCOSTO = "10";
  EMP.IND_P_LIQ = "1";
  EMP.F_INGRESO = rt::date(1, 1, 2020);
  EMP.F_ANTIGUEDAD = rt::date(1, 1, 2020);
  if (more) more();
  ASSERT_EQ(EMP.add(), 0);
  HSL.clear();
  HSL.EMPLEADO = code;
  HSL.F_AUMENTO = rt::date(1, 1, 2020);
  HSL.SALARIO = salary;
  HSL.TIPO_NOM = type;
  ASSERT_EQ(HSL.add(), 0);
}

// The salaried employee of the concept tests: E1 of payroll `type`/"N", cost centre C0, active,
// hired on 1 January 2020, with the first-liquidation indicator `liquidated`; a payroll type of
// `daysPerPeriod` days of 8 hours and 240 hours a month; the run identity `type`/"N" of June 2026,
// period 01.
inline void salariedEmployee(const char* type, double daysPerPeriod, const char* liquidated = "1") {
  EMP.clear();
  EMP.EMPLEADO = "E1";
  EMP.CCOSTO = "C0";
  EMP.TIPO_NOM = type;
  EMP.CLASE_NOM = "N";
  EMP.ESTADO = "A";
  EMP.IND_P_LIQ = liquidated;
  EMP.F_ANTIGUEDAD = rt::date(1, 1, 2020);
  TNM.clear();
  TNM.HORS_POR_MES = 240;
  TNM.HRS_DIA = 8;
  TNM.DIAS_P = daysPerPeriod;
  setRunIdentity(type, "N", "2026", "06", "01");
}

// The run period from `from` to `to`, and the month of its last day (GLO:F_I to GLO:F_F).
inline void periodAndItsMonth(rt::Day from, rt::Day to) {
  GLO.F_INICIAL = from;
  GLO.F_FINAL = to;
  const int month = rt::monthOf(to), year = rt::yearOf(to);
  GLO.F_I = rt::date(month, 1, year);
  GLO.F_F = rt::date(month, rt::lastDayOfMonth(month, year), year);
}

// The payroll of a run: its type (`hoursADay` hours a day, `daysAPeriod` days a period), class
// and calendar row of the run identity from `from` to `to`; the run identity and period set.
inline void runPayroll(const char* type, const char* cls, const char* year, const char* month,
                       const char* prd, rt::Day from, rt::Day to, double hoursADay,
                       double daysAPeriod) {
  setRunIdentity(type, cls, year, month, prd);
  GLO.F_INICIAL = from;
  GLO.F_FINAL = to;
  TNM.clear();
  TNM.TIPO_NOM = type;
  TNM.HRS_DIA = hoursADay;
  TNM.DIAS_P = daysAPeriod;
  ASSERT_EQ(TNM.add(), 0);
  CNM.clear();
  CNM.CLASE_NOM = cls;
  ASSERT_EQ(CNM.add(), 0);
  CPR.clear();
  CPR.TIPO_NOM = type;
  CPR.CLASE_NOM = cls;
  CPR.ANO = year;
  CPR.MES = month;
  CPR.PERIODO = prd;
  CPR.F_INI = from;
  CPR.F_FIN = to;
  ASSERT_EQ(CPR.add(), 0);
}

// An employee of the run's payroll type and class, already liquidated, hired on 1 January 2020
// with a monthly salary of `salary` from that day.
inline void employeeWithSalary(const char* code, const char* surname, const char* costCentre,
                               double salary) {
  EMP.clear();
  EMP.EMPLEADO = code;
  EMP.APELLIDO = surname;
  EMP.TIPO_NOM = GLO.TIPO_NOM.raw();
  EMP.CLASE_NOM = GLO.CLASE_NOM.raw();
  EMP.CCOSTO = costCentre;
  EMP.IND_P_LIQ = "1";
  EMP.F_INGRESO = rt::date(1, 1, 2020);
  EMP.F_ANTIGUEDAD = rt::date(1, 1, 2020);
  ASSERT_EQ(EMP.add(), 0);
  HSL.clear();
  HSL.EMPLEADO = code;
  HSL.F_AUMENTO = rt::date(1, 1, 2020);
  HSL.SALARIO = salary;
  ASSERT_EQ(HSL.add(), 0);
}

// A concept of the payroll (an entry of GLO:TAB_C: type, code, description and liquidation policy
// code); GLO:N_CPT their count.
inline void payrollConcept(const char* code, const char* type, const char* description,
                           const char* policy) {
  GLO.TAB_C.clearBuffer();
  GLO.TAB_C.Tipo = type;
  GLO.TAB_C.Concepto = code;
  GLO.TAB_C.Descripcion = description;
  GLO.TAB_C.Pol_Period = policy;
  GLO.TAB_C.add();
  GLO.N_CPT = static_cast<std::int32_t>(GLO.TAB_C.records());
}

}  // namespace tobra::test
