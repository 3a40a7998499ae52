// The three vacation premiums through a whole run of a monthly payroll (01/MEN, 30 days of 8
// hours, 240 hours a month, March 2026, commercial calendar; the payroll class gives 15 vacation
// days a year and no premium of its own), after the basic salary (0001, LQ001) and the vacation
// pay (0030, LQ034), which marks the premium payable ("PagPrimPVac" "P") and leaves the vacation
// days:
//   0032 LQ035, type "D", 15 premium days on the current salary, when the employee is back in
//        the period ("PagReg" "R");
//   0006 LQ006, type "D", 10 premium days at the current hourly salary ("Promedio" "S"), when
//        back in the period ("Pm1Ps1" "R");
//   0055 LQ055, a fixed 300,000 for a full year's vacation ("Tipo_Sal" "F").
// V1 earns 3,000,000 (12,500 an hour) and takes his vacation of 15 working days from 9 March,
// back on the 31st (22 days of the commercial month); V2, 2,400,000, takes none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

class VacationPremiumsRun : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";
    GLO.TIPNMN = "N";
    exec("INSERT INTO TNM (CNSTNM, TIPO_NOM, DESCRIPCION, HORS_POR_MES, HRS_DIA, DIAS_P) VALUES"
         " (1, '01', 'MENSUAL', 240, 8, 30)");
    exec("INSERT INTO CNM (CLASE_NOM, DESCRIPCION, DIAS_VAC, PRIM_VAC, TP_PRIM) VALUES"
         " ('MEN', 'MENSUAL', 15, 0, '')");
    exec("INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION, CALENDARIO) VALUES"
         " ('01', 'MEN', 'MENSUAL', 'C')");
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES"
         " ('01', 'MEN', '2026', '03', '01', '20260301', '20260331')");
    exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
         " ('0030','No','No','PagPrimPVac','P'),"
         " ('0032','No','No','Tp_Prima','D'), ('0032','No','No','Dias_Prima','15'),"
         " ('0032','No','No','Dias_Vac','15'), ('0032','No','No','SinPromedio','S'),"
         " ('0032','No','No','PagReg','R'),"
         " ('0006','No','No','Tp_Prima','D'), ('0006','No','No','Dias_Prima','10'),"
         " ('0006','No','No','Promedio','S'), ('0006','No','No','Pm1Ps1','R'),"
         " ('0055','No','No','Tipo_Sal','F'), ('0055','No','No','VlrFijo','300000')");
    exec("INSERT INTO VAC (EMPLEADO, ANO, CNS, F_SAL_P, F_REG_P, IND_VAC, DIAS_VAC, F_SAL_R, "
         "F_REG_R, DIAS_T, ESTADO, TIPO_NOM, CLASE_NOM) VALUES ('V1', 2025, 1, '20260309', "
         "'20260331', '1', 15, '20260309', '20260331', 15, '1', '01', 'MEN')");
    employee("V1", "ACOSTA", 3000000);
    employee("V2", "BELTRAN", 2400000);
    for (const char* const* c : {kBasic, kVacation, kLq035, kLq006, kLq055}) {
      GLO.TAB_C.clearBuffer();
      GLO.TAB_C.Tipo = "1";
      GLO.TAB_C.Concepto = c[0];
      GLO.TAB_C.Descripcion = c[1];
      GLO.TAB_C.Pol_Period = c[2];
      GLO.TAB_C.add();
    }
    GLO.N_CPT = static_cast<std::int32_t>(GLO.TAB_C.records());
  }
  void TearDown() override {
    GLO.TAB_C.free();
    SYF.PROCESO_WEB = "";
    test::DbTest::TearDown();
  }
  static void employee(const char* code, const char* surname, double salary) {
    test::runEmployee(code, surname, "01", "MEN", salary);
  }
  static constexpr const char* kBasic[] = {"0001", "SALARIO BASICO", "LQ001"};
  static constexpr const char* kVacation[] = {"0030", "VACACIONES", "LQ034"};
  static constexpr const char* kLq035[] = {"0032", "PRIMA DE VACACIONES", "LQ035"};
  static constexpr const char* kLq006[] = {"0006", "PRIMA VACACIONES DIAS", "LQ006"};
  static constexpr const char* kLq055[] = {"0055", "PRIMA VACACIONES ASOC", "LQ055"};
};

// V1 is paid the three premiums beside his vacation: 12,500 x 8 x 15 = 1,500,000 (0032),
// 12,500 x 8 x 10 = 1,000,000 (0006), and 300,000 x 15 / 15 = 300,000 for the 15 working days of
// his record, one full year's vacation (0055: the vacation days are the entitlement's, not the
// 22 calendar days of the spell); V2, without a vacation, none.
TEST_F(VacationPremiumsRun, ThePremiumsPostBesideTheVacationPay) {
  test::setRunIdentity("01", "MEN", "2026", "03", "01");
  GLO.F_INICIAL = rt::date(3, 1, 2026);
  GLO.F_FINAL = rt::date(3, 31, 2026);
  NOM.clear();
  NOM.TIPO_NOM = "01";
  NOM.CLASE_NOM = "MEN";
  NOM.CALENDARIO = "C";
  VSY.clear();
  VSY.SAL_MIN_LEGA = 1750905;
  frame::O_LQD("");
  struct Row {
    std::string employee, concepto;
    double value;
  };
  std::vector<Row> got;
  static thread_local MLQ_Table reader;
  int rc = reader.sql("SELECT * FROM MLQ WHERE MLQ.CONCEPTO IN ('0006', '0032', '0055') "
                      "ORDER BY MLQ.EMPLEADO, MLQ.CNSMLQ");
  while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
    got.push_back({reader.EMPLEADO.trim(), reader.CONCEPTO.trim(), reader.VALOR});
  const std::vector<Row> want{
      {"V1", "0032", 1500000}, {"V1", "0006", 1000000}, {"V1", "0055", 300000}};
  if (got.size() != want.size())
    for (const std::string& r : traceRows()) ADD_FAILURE() << r;
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].employee + " " + want[i].concepto);
    EXPECT_EQ(got[i].employee, want[i].employee);
    EXPECT_EQ(got[i].concepto, want[i].concepto);
    EXPECT_NEAR(got[i].value, want[i].value, 1e-6);
  }
}

}  // namespace
}  // namespace tobra::concepts
