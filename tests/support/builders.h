// Builders of the rows and run values that many fixtures need.
#pragma once

#include <gtest/gtest.h>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"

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
  ASSERT_EQ(EMP.add(), 0);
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

}  // namespace tobra::test
