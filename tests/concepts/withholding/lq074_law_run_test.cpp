// The withholding on labour income as the tax statute (E.T.) works it out, through whole runs of
// June 2026 on the procedure's own defaults (not the demo's): every concept variable blank but
// the groupings, the profile exempting 25 % of labour income (art. 206-10) and looking the month
// up in the table of art. 383.
//
// The company (every amount worked out by hand from these rows):
//   - tax value unit 2026: 52,374; the table of art. 383 in UVT (class RF): 0-95 0 %; 95-150
//     19 % over 95; 150-360 28 % over 150 + 10; 360-640 33 % over 360 + 69;
//   - monthly payroll 01/M1 (30 days of 8 hours), June 2026 in one period, commercial calendar;
//   - concepts: basic salary 0001 (LQ001); the service premium 0060 and a voluntary pension
//     contribution 0320 (deduction), both reported values (LQ003); the withholding 0400 (LQ074):
//     "Grv_Ord" ORD = 0001, "Grv_Leg" LEG = 0060, "Ded_APV" APV = 0320, dependants in worker
//     variable 1 ("PRF:Vrb_Dep" 1);
//   - the defaults in money: the exempt 25 % at most 790 / 12 UVT = 3,447,955 a month; the
//     overall cap on deductions and exempt income (art. 336) 40 % of the income and at most
//     1,340 / 12 UVT = 5,848,430 a month; a dependant (art. 336 num. 3, 72 UVT a year) 6 UVT =
//     314,244 a month; 95 UVT = 4,975,530; 150 UVT = 7,856,100, 10 UVT = 523,740.
// No employee here makes mandatory contributions, so the income is the net income. The
// withholding is posted to the peso (a blank rounding code rounds to units).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/withholding/withholding_run.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/meft.h"
#include "platform/data/tables/profile.h"
#include "support/builders.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using test::exec;

rt::Day june(int d) { return rt::date(6, d, 2026); }

class Lq074LawRun : public test_withholding_run::WithholdingRun {
 protected:
  void SetUp() override {
    WithholdingRun::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";
    GLO.TIPNMN = "N";
    exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'UVT', 52374)");
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02, VAR_IMP_03)"
         " VALUES ('RF', 0, 95, 0, 0, 0), ('RF', 95, 150, 19, 95, 0),"
         " ('RF', 150, 360, 28, 150, 10), ('RF', 360, 640, 33, 360, 69)");
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('ORD','0001','+',100),"
         " ('LEG','0060','+',100), ('APV','0320','+',100)");
    exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
         " ('0400','Ag','Ag','Grv_Ord','ORD'), ('0400','Ag','Ag','Grv_Leg','LEG'),"
         " ('0400','Ag','Ag','Ded_APV','APV'), ('0400','No','No','PRF:Vrb_Dep','1')");
    monthlyPayroll();
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES"
         " ('01', 'M1', '2026', '06', '01', '20260601', '20260630')");
    PRF.clear();
    PRF.CLASE_TIMP = "RF";
    PRF.PRC_DED = 25;
    addConcept("0001", "1", "SALARIO BASICO", "LQ001");
    addConcept("0060", "1", "PRIMA DE SERVICIOS", "LQ003");
    addConcept("0320", "2", "APORTE VOLUNTARIO PENSION", "LQ003");
    addConcept("0400", "2", "RETENCION EN LA FUENTE", "LQ074");
  }
  // An employee of the monthly payroll under withholding procedure `procedure` (and its
  // percentage), with `dependants` in worker variable 1.
  static void worker(const char* code, const char* surname, double salary,
                     const char* procedure = "1", double percentage = 0, double dependants = 0) {
    employee(code, surname, "01", "M1", procedure, salary);
    EMP.EMPLEADO = code;
    ASSERT_EQ(EMP.get(EMP.EMPLLAVE), data::kNoError);
    EMP.PORC_RFTE = percentage;
    EMP.VAR_TRA_01 = dependants;
    ASSERT_EQ(EMP.put(), data::kNoError);
  }
  // A value reported for the employee's concept in June.
  static void reported(const char* employeeCode, const char* conceptCode, double value) {
    exec(std::string("INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO,"
                     " CONCEPTO, OPERACION, HORAS, VALOR, F_NOVEDAD, CCOSTO) VALUES ('01', 'M1',"
                     " '2026', '06', '01', '") +
         employeeCode + "', '" + conceptCode + "', '', 0, " + std::to_string(value) +
         ", '20260615', '10')");
  }
  static void runJune() {
    run("01", "M1", "01", june(1), june(30), "06");
    EXPECT_EQ(frame::lastRunResult().outcome, frame::kRunDone);
  }
};

// A voluntary pension contribution (art. 126-1, exempt income inside the cap): salary
// 12,000,000, voluntary pension 2,000,000 (under its 25 % of the income). The exempt 25 % of
// what is left, 10,000,000: 2,500,000; deductions and exemptions 4,500,000, under 40 % of
// 12,000,000 = 4,800,000. Base 7,500,000 = 143.2 UVT: (7,500,000 - 4,975,530) x 19 % =
// 479,649.30, to the peso 479,649. (The cap taken on the income without the pension, 40 % of
// 10,000,000, cut them to 4,000,000: a base of 8,000,000 = 152.75 UVT, (8,000,000 - 7,856,100) x
// 28 % + 523,740 = 564,032.)
// With "RentaExc" "D" (the exempt income after the cap) the same: under the cap only the
// pension, 2,000,000, not cut; the exempt 25 % of 10,000,000, 2,500,000, is taken off the base
// that is taxed (art. 206-10) as well as shown: 7,500,000 -> 479,649, not the 10,000,000 before
// it (190.94 UVT: (10,000,000 - 7,856,100) x 28 % + 523,740 = 1,124,032).
TEST_F(Lq074LawRun, AVoluntaryPensionAndTheExemptIncomeBeforeOrAfterTheCap) {
  for (const char* exemptAfterCap : {"", "D"}) {
    SCOPED_TRACE(std::string("RentaExc '") + exemptAfterCap + "'");
    exec("DELETE FROM CVR WHERE VARIABLE_ = 'RentaExc'");
    test::conceptVariable("0400", "RentaExc", exemptAfterCap, "Ag");
    if (*exemptAfterCap == '\0') {
      worker("A1", "ACOSTA", 12000000);
      reported("A1", "0320", 2000000);
    }
    runJune();
    expectPosted({
        {"A1", "0001", "01/01", 12000000, 0},
        {"A1", "0320", "01/01", 2000000, 0},
        {"A1", "0400", "01/01", 479649, 7500000},
    });
    // The detail row tells the two apart: what went under the cap, the exempt income with the
    // pension (4,500,000) or the pension alone (2,000,000).
    static thread_local MEFT_Table row;
    ASSERT_EQ(row.sql("SELECT * FROM MEFT WHERE MEFT.EMPLEADO = 'A1'"), data::kNoError);
    ASSERT_EQ(row.next(), data::kNoError);
    EXPECT_NEAR(row.VALOR_VAR1, *exemptAfterCap == '\0' ? 4500000 : 2000000, 1e-6);
    EXPECT_NEAR(row.EXENTO_APLIC, 2500000, 1e-6);
    EXPECT_EQ(row.next(), data::kNoCurrentRecord) << "one row of the last run";
  }
}

// Two dependants (art. 336 num. 3, 72 UVT a year each): 2 x 314,244 = 628,488 a month. Salary
// 10,000,000; the exempt 25 % of 10,000,000 - 628,488: 2,342,878; together 2,971,366, under 40 %
// of 10,000,000. Base 7,028,634 = 134.2 UVT: (7,028,634 - 4,975,530) x 19 % = 390,089.76, to
// the peso 390,090. (72 UVT a month each, 7,541,856, reached the 40 % cap and left a base of
// 6,000,000: 194,649.)
TEST_F(Lq074LawRun, TwoDependantsDeductAMonthOfTheYearsAmount) {
  worker("D2", "DIAZ", 10000000, "1", 0, 2);
  runJune();
  expectPosted({
      {"D2", "0001", "01/01", 10000000, 0},
      {"D2", "0400", "01/01", 390090, 7028634},
  });
}

// The June service premium, a labour payment of the month (art. 385 and 386 withhold on the
// month's payments together): salary 8,000,000, premium 4,000,000; the exempt 25 % of
// 12,000,000, 3,000,000 (under its 3,447,955), under 40 %: base 9,000,000.
//   - procedure 1: 171.84 UVT: (9,000,000 - 7,856,100) x 28 % + 523,740 = 844,032 (taxed apart,
//     the premium's 3,000,000 fell in the untaxed bracket and the salary's 6,000,000 alone gave
//     194,649.30);
//   - procedure 2 at 8.5 %: 9,000,000 x 8.5 % = 765,000 (the premium was never withheld:
//     510,000).
TEST_F(Lq074LawRun, AJunePremiumIsWithheldWithTheMonthsPay) {
  worker("P1", "PEREZ", 8000000, "1");
  worker("P2", "QUIROGA", 8000000, "2", 8.5);
  reported("P1", "0060", 4000000);
  reported("P2", "0060", 4000000);
  runJune();
  expectPosted({
      {"P1", "0001", "01/01", 8000000, 0},
      {"P1", "0060", "01/01", 4000000, 0},
      {"P1", "0400", "01/01", 844032, 9000000},
      {"P2", "0001", "01/01", 8000000, 0},
      {"P2", "0060", "01/01", 4000000, 0},
      {"P2", "0400", "01/01", 765000, 9000000},
  });
}

// The overall cap reached (art. 336: deductions and exempt income at most 40 % of the income and
// 1,340 UVT a year), each employee with a voluntary pension of a quarter of the salary:
//   - C1, salary 12,000,000, pension 3,000,000: the exempt 25 % of 9,000,000 = 2,250,000;
//     together 5,250,000, cut to 40 % of 12,000,000 = 4,800,000 (below 5,848,430). Base
//     7,200,000 = 137.47 UVT: (7,200,000 - 4,975,530) x 19 % = 422,649.30, to the peso 422,649;
//   - C2, salary 20,000,000, pension 5,000,000: the exempt 25 % of 15,000,000 = 3,750,000, cut to
//     3,447,955; together 8,447,955, cut to 1,340 / 12 UVT = 5,848,430 (below 40 %, 8,000,000).
//     Base 14,151,570 = 270.2 UVT: (14,151,570 - 7,856,100) x 28 % + 523,740 = 2,286,471.60,
//     to the peso 2,286,472.
// (The 40 % taken on the income without the pension left C1 a base of 8,400,000: 676,032.)
TEST_F(Lq074LawRun, TheOverallCapReached) {
  worker("C1", "CASTRO", 12000000);
  worker("C2", "CORTES", 20000000);
  reported("C1", "0320", 3000000);
  reported("C2", "0320", 5000000);
  runJune();
  expectPosted({
      {"C1", "0001", "01/01", 12000000, 0},
      {"C1", "0320", "01/01", 3000000, 0},
      {"C1", "0400", "01/01", 422649, 7200000},
      {"C2", "0001", "01/01", 20000000, 0},
      {"C2", "0320", "01/01", 5000000, 0},
      {"C2", "0400", "01/01", 2286472, 14151570},
  });
}

}  // namespace
}  // namespace tobra::concepts
