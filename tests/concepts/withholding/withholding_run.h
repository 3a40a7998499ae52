// The ground of the withholding run tests: a run of O_LQD over a fixture database, the employees
// and their salary history, the concept table, and the movements read back in employee, period
// and concept order (the base checked for the withholding concepts 04xx).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/run.h"
#include "frame/run_context.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts::test_withholding_run {

struct Posted {
  std::string employee, conceptCode, period;
  double value, base;
};

class WithholdingRun : public test::DbTest {
 protected:
  void TearDown() override {
    GLO.TAB_C.free();
    SYF.PROCESO_WEB = "";
    test::DbTest::TearDown();
  }
  static void employee(const char* code, const char* surname, const char* type, const char* cls,
                       const char* procedure, double salary, const char* origin = "") {
    EMP.clear();
    EMP.EMPLEADO = code;
    EMP.APELLIDO = surname;
    EMP.TIPO_NOM = type;
    EMP.CLASE_NOM = cls;
    EMP.CCOSTO = "10";
    EMP.IND_P_LIQ = "1";
    EMP.F_INGRESO = rt::date(1, 1, 2020);
    EMP.F_ANTIGUEDAD = rt::date(1, 1, 2020);
    EMP.PROCEDIMTO = procedure;
    EMP.IDEMPLEADOOR = origin;
    ASSERT_EQ(EMP.add(), data::kNoError);
    HSL.clear();
    HSL.EMPLEADO = code;
    HSL.F_AUMENTO = rt::date(1, 1, 2020);
    HSL.SALARIO = salary;
    HSL.TIPO_NOM = type;
    ASSERT_EQ(HSL.add(), data::kNoError);
  }
  static void addConcept(const char* code, const char* type, const char* description,
                      const char* policy, const char* table = "") {
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Tipo = type;
    GLO.TAB_C.Concepto = code;
    GLO.TAB_C.Descripcion = description;
    GLO.TAB_C.Pol_Period = policy;
    GLO.TAB_C.Tabla = table;
    GLO.TAB_C.add();
    GLO.N_CPT = static_cast<std::int32_t>(GLO.TAB_C.records());
  }
  // The monthly payroll 01/M1: 30 days of 8 hours (240 a month), on the commercial calendar.
  static void monthlyPayroll() {
    test::exec("INSERT INTO TNM (CNSTNM, TIPO_NOM, DESCRIPCION, HORS_POR_MES, HRS_DIA, DIAS_P)"
               " VALUES (1, '01', 'MENSUAL', 240, 8, 30)");
    test::exec("INSERT INTO CNM (CLASE_NOM, DESCRIPCION) VALUES ('M1', 'MENSUAL')");
    test::exec("INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION, CALENDARIO) VALUES"
               " ('01', 'M1', 'MENSUAL', 'C')");
  }
  // A run of the payroll's period `prd`, from `from` to `to`, of `month` 2026 (March unless
  // said).
  static void run(const char* type, const char* cls, const char* prd, rt::Day from, rt::Day to,
                  const char* month = "03") {
    test::setRunIdentity(type, cls, "2026", month, prd);
    GLO.F_INICIAL = from;
    GLO.F_FINAL = to;
    NOM.clear();
    NOM.TIPO_NOM = type;
    NOM.CLASE_NOM = cls;
    NOM.CALENDARIO = "C";
    frame::O_LQD("");
  }
  static std::vector<Posted> posted() {
    std::vector<Posted> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.EMPLEADO, MLQ.PERIODO, MLQ.CONCEPTO");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back({reader.EMPLEADO.trim(), reader.CONCEPTO.trim(),
                     reader.TIPO_NOM.trim() + "/" + reader.PERIODO.trim(), reader.VALOR,
                     reader.BASE});
    return out;
  }
  // The movements are `want` (the bases of the withholding concepts to within `baseTolerance`).
  void expectPosted(const std::vector<Posted>& want, double baseTolerance = 1e-6) {
    const std::vector<Posted> got = posted();
    if (got.size() != want.size())
      for (const std::string& r : traceRows()) ADD_FAILURE() << r;
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(want[i].employee + " " + want[i].conceptCode + " " + want[i].period);
      EXPECT_EQ(got[i].employee, want[i].employee);
      EXPECT_EQ(got[i].conceptCode, want[i].conceptCode);
      EXPECT_EQ(got[i].period, want[i].period);
      EXPECT_NEAR(got[i].value, want[i].value, 1e-6);
      if (want[i].conceptCode.rfind("04", 0) == 0) {
        EXPECT_NEAR(got[i].base, want[i].base, baseTolerance);
      }
    }
  }
};

}  // namespace tobra::concepts::test_withholding_run
