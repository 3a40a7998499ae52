// LQ74A through a whole run: the monthly payroll, each employee's basic salary liquidated first
// (LQ001) and two withholding concepts by LQ74A after it, normal withholding under 0400 and the
// minimum withholding for declarants by income under 0401.
//
// The company (every amount worked out by hand from these rows):
//   - tax value unit 2026: 40,000; the profile's table class RT, the marginal table of
//       0-95 UVT 0 %; 95-150 19 % over 95; 150-360 28 % over 150 + 10; 360-640 33 % over 360 + 69;
//   - 0401's own rate table MN: 0-300 UVT 2 % of the base less 0.50 units; 300-1000 1.50 units;
//     "RetMinima" "S", "ManejDeclar" "S" (declarants by income, from 403 UVT = 16,120,000), the
//     income in worker variable 1 and the declarant indicator in worker variable 2;
//   - both concepts: "Grv_Ord" = ORD = the basic salary 0001;
//   - monthly payroll 01/M1 (30 days of 8 hours, 240 a month), March 2026 in one period.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/run.h"
#include "frame/run_context.h"
#include "platform/data/concept_notices.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/profile.h"
#include "platform/data/tables/salary.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/walk_tables.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"
#include "concepts/withholding/withholding_run.h"

namespace tobra::concepts {
namespace {

using test::exec;

rt::Day march(int d) { return rt::date(3, d, 2026); }

class Lq74aRun : public test_withholding_run::WithholdingRun {
 protected:
  void SetUp() override {
    WithholdingRun::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";
    GLO.TIPNMN = "N";
    exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'UVT', 40000)");
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02, VAR_IMP_03)"
         " VALUES ('RT', 0, 95, 0, 0, 0), ('RT', 95, 150, 19, 95, 0),"
         " ('RT', 150, 360, 28, 150, 10), ('RT', 360, 640, 33, 360, 69),"
         " ('MN', 0, 300, 0, 2, 50), ('MN', 300, 1000, 150, 0, 0)");
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('ORD','0001','+',100)");
    exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
         " ('0400','Ag','Ag','Grv_Ord','ORD'), ('0401','Ag','Ag','Grv_Ord','ORD'),"
         " ('0401','No','No','RetMinima','S'), ('0401','No','No','ManejDeclar','S'),"
         " ('0401','No','No','PRF:Vrb_Ing','1'), ('0401','No','No','PRF:Vrb_dec','2')");
    monthlyPayroll();
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES"
         " ('01', 'M1', '2026', '03', '01', '20260301', '20260331')");
    // 100 procedure 1; 300 procedure 2 at 4 %, a declarant with an income of 20,000,000; 400
    // procedure 2 at 4 %, not a declarant.
    employee("100", "ALVAREZ", "01", "M1", "1", 6000000);
    employee("300", "CORTES", "01", "M1", "2", 8000000);
    employee("400", "DUARTE", "01", "M1", "2", 8000000);
    exec("UPDATE EMP SET PORC_RFTE = 4, VAR_TRA_01 = 20000000, VAR_TRA_02 = 1"
         " WHERE EMPLEADO = '300'");
    exec("UPDATE EMP SET PORC_RFTE = 4, VAR_TRA_01 = 20000000 WHERE EMPLEADO = '400'");
    PRF.clear();
    PRF.CLASE_TIMP = "RT";  // the profile the host loads for the run
    addConcept("0001", "1", "SALARIO BASICO", "LQ001");
    addConcept("0400", "2", "RETENCION EN LA FUENTE", "LQ74A");
    addConcept("0401", "2", "RETENCION MINIMA", "LQ74A", "MN");
  }
};

// The monthly run, 1-31 March.
//   - 100: basic 6,000,000 = 150 UVT under 0400: (150 - 95) x 0.19 = 10.45 units, effective rate
//     6.9667 %: 418,000, base 6,000,000; 0401 withholds no procedure-1 employee at the minimum;
//   - 300: basic 8,000,000; 0400 at his own 4 %: 320,000; 0401: a declarant above 403 UVT, his
//     8,000,000 = 200 units in the table MN: 200 x 0.02 - 0.5 = 3.5 units = 140,000;
//   - 400: the same 320,000 under 0400; not a declarant: no minimum withholding.
TEST_F(Lq74aRun, NormalAndMinimumWithholding) {
  run("01", "M1", "01", march(1), march(31));
  expectPosted({
      {"100", "0001", "01/01", 6000000, 0},
      {"100", "0400", "01/01", 418000, 6000000},
      {"300", "0001", "01/01", 8000000, 0},
      {"300", "0400", "01/01", 320000, 8000000},
      {"300", "0401", "01/01", 140000, 8000000},
      {"400", "0001", "01/01", 8000000, 0},
      {"400", "0400", "01/01", 320000, 8000000},
  });
  EXPECT_EQ(frame::lastRunResult().outcome, frame::kRunDone);
}

// Prepaid health with "TipVarSal" "I": the mandatory health moves into the prepaid-health item
// and out of its own deduction, once. 500 earns 8,000,000 (procedure 1); his health, 240,000 a
// month, comes from his variable SALUD ("Prf:VaribSldObl", "VarAlMes" "M": the amount as it
// is), his prepaid health from worker variable 2, 100,000. The item: 100,000 + 240,000 =
// 340,000, below its cap of 16 UVT = 640,000; the health's own deduction is 0. Base 8,000,000 -
// 340,000 = 7,660,000 = 191.5 UVT: (191.5 - 150) x 0.28 + 10 = 21.62 units x 40,000 = 864,800.
// (Giving the health back to the base would withhold on 7,900,000 = 197.5 UVT: 932,000.)
TEST_F(Lq74aRun, PrepaidHealthTakesInTheMandatoryHealthOnce) {
  exec("DELETE FROM EMP");
  exec("DELETE FROM HSL");
  employee("500", "ESCOBAR", "01", "M1", "1", 8000000);
  exec("UPDATE EMP SET VAR_TRA_02 = 100000 WHERE EMPLEADO = '500'");
  exec("INSERT INTO EMV (EMPLEADO, VARIABLE_, DATO) VALUES ('500', 'SALUD', '240000')");
  exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
       " ('0400','No','No','Prf:VaribSldObl','SALUD'), ('0400','No','No','VarAlMes','M'),"
       " ('0400','No','No','TipVarSal','I')");
  PRF.VRB_SAL = 2;
  run("01", "M1", "01", march(1), march(31));
  const auto got = posted();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].conceptCode, "0400");
  EXPECT_NEAR(got[1].value, 864800, 1e-6);
}

// A year without its tax value unit: neither withholding concept withholds anybody, the trace
// says so once per employee and concept, and the run's notices list both concepts, each for the
// three employees, for the report (the run itself is done: every employee is posted whole).
TEST_F(Lq74aRun, AYearWithoutItsUvtIsNoted) {
  exec("DELETE FROM ESSO");
  data::clearConceptNotices();
  run("01", "M1", "01", march(1), march(31));
  expectPosted({
      {"100", "0001", "01/01", 6000000, 0},
      {"300", "0001", "01/01", 8000000, 0},
      {"400", "0001", "01/01", 8000000, 0},
  });
  EXPECT_EQ(frame::lastRunResult().outcome, frame::kRunDone);
  EXPECT_EQ(test::countContaining(traceRows(), "Tabla ESSO ValorUVT No encontrado , para el A"),
            6);
  const std::vector<data::ConceptNotice> notices = data::conceptNotices();
  ASSERT_EQ(notices.size(), 2u);
  for (std::size_t i = 0; i < notices.size(); ++i) {
    EXPECT_EQ(notices[i].code, i == 0 ? "0400" : "0401");
    EXPECT_EQ(notices[i].reason, "no UVT for 2026 in the legal values");
    EXPECT_EQ(notices[i].employees, 3);
  }
  data::clearConceptNotices();
}

}  // namespace
}  // namespace tobra::concepts
