// LQ011 through a whole run of a half-monthly payroll (02/Q2, 15 days of 8 hours, 240 hours a
// month, the first half of March 2026), after each employee's basic salary:
//   0001 basic salary (LQ001);
//   0500 a default value (LQ011, "VlrDef"): value 30,000 and factor 0 in the concept table;
//   0510 a bonus of 10 % of the monthly salary (LQ011, "TpPorcSal" B, "PorcSal" 1000);
// employees R1 (1,200,000 a half-month, 10,000 an hour) and R2 (960,000, 8,000 an hour).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/values/lq011/lq011.h"
#include "frame/dispatch.h"
#include "frame/run.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using test::exec;

// The factor of the entry each call of LQ011 found when it started.
std::vector<double> factorsSeen;
void watchedLq011() {
  factorsSeen.push_back(GLO.TAB_C.Factor);
  LQ011();
}

class Lq011Run : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";
    GLO.TIPNMN = "N";
    exec("INSERT INTO TNM (CNSTNM, TIPO_NOM, DESCRIPCION, HORS_POR_MES, HRS_DIA, DIAS_P) VALUES"
         " (1, '02', 'QUINCENAL', 240, 8, 15)");
    exec("INSERT INTO CNM (CLASE_NOM, DESCRIPCION) VALUES ('Q2', 'QUINCENAL')");
    exec("INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION, CALENDARIO) VALUES"
         " ('02', 'Q2', 'QUINCENAL', 'C')");
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES"
         " ('02', 'Q2', '2026', '03', '01', '20260301', '20260315')");
    exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
         " ('0500','No','No','VlrDef','S'), ('0510','No','No','TpPorcSal','B'),"
         " ('0510','No','No','PorcSal','1000')");
    employee("R1", "ALVAREZ", 1200000);
    employee("R2", "BENITEZ", 960000);
    addConcept("0001", "SALARIO BASICO", "LQ001", 0, 0);
    addConcept("0500", "VALOR POR DEFECTO", "LQ011", 30000, 0);
    addConcept("0510", "BONIFICACION", "LQ011", 0, 0);
    factorsSeen.clear();
  }
  void TearDown() override {
    GLO.TAB_C.free();
    SYF.PROCESO_WEB = "";
    test::DbTest::TearDown();
  }
  static void employee(const char* code, const char* surname, double salary) {
    test::runEmployee(code, surname, "02", "Q2", salary);
  }
  static void addConcept(const char* code, const char* description, const char* policy,
                         double value, double factor) {
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Concepto = code;
    GLO.TAB_C.Descripcion = description;
    GLO.TAB_C.Pol_Period = policy;
    GLO.TAB_C.Valor = value;
    GLO.TAB_C.Factor = factor;
    GLO.TAB_C.add();
    GLO.N_CPT = static_cast<std::int32_t>(GLO.TAB_C.records());
  }
};

// Each employee gets the default value 30,000 (the factor 0 read as 100, written into the entry
// for that call only: the next employee finds the table's 0 again) and 10 % of his monthly
// salary: R1 10,000 x 240 = 2,400,000, 240,000; R2 8,000 x 240 = 1,920,000, 192,000.
TEST_F(Lq011Run, DefaultValueAndBonusOfEveryEmployee) {
  frame::ScopedProcedure watch("LQ011", &watchedLq011);
  test::setRunIdentity("02", "Q2", "2026", "03", "01");
  GLO.F_INICIAL = rt::date(3, 1, 2026);
  GLO.F_FINAL = rt::date(3, 15, 2026);
  NOM.clear();
  NOM.TIPO_NOM = "02";
  NOM.CLASE_NOM = "Q2";
  NOM.CALENDARIO = "C";
  VSY.clear();
  VSY.SAL_MIN_LEGA = 1000000;
  frame::O_LQD("");
  struct Row {
    std::string employee, concepto;
    double value;
  };
  std::vector<Row> got;
  static thread_local MLQ_Table reader;
  int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.EMPLEADO, MLQ.CNSMLQ");
  while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
    got.push_back({reader.EMPLEADO.trim(), reader.CONCEPTO.trim(), reader.VALOR});
  const std::vector<Row> want{
      {"R1", "0001", 1200000}, {"R1", "0500", 30000}, {"R1", "0510", 240000},
      {"R2", "0001", 960000},  {"R2", "0500", 30000}, {"R2", "0510", 192000},
  };
  if (got.size() != want.size())
    for (const std::string& r : traceRows()) ADD_FAILURE() << r;
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].employee + " " + want[i].concepto);
    EXPECT_EQ(got[i].employee, want[i].employee);
    EXPECT_EQ(got[i].concepto, want[i].concepto);
    EXPECT_NEAR(got[i].value, want[i].value, 1e-6);
  }
  EXPECT_EQ(factorsSeen, (std::vector<double>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace tobra::concepts
