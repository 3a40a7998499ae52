// Builders of the rows and run values that many fixtures need.
#pragma once

#include <gtest/gtest.h>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"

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

}  // namespace tobra::test
