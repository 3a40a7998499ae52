// The withholding on labour income as the tax statute (E.T.) works it out, through whole runs of
// June 2026 on the procedure's own defaults (not the demo's): every concept variable blank but
// the groupings, the profile exempting 25 % of labour income (art. 206-10) and looking the month
// up in the table of art. 383.
//
// The company (every amount worked out by hand from these rows):
//   - tax value unit 2026: 52,374; the table of art. 383 in UVT (class RF): 0-95 0 %; 95-150
//     19 % over 95; 150-360 28 % over 150 + 10; 360-640 33 % over 360 + 69;
//   - monthly payroll 01/M1 (30 days of 8 hours), June 2026 in one period, and half-monthly
//     payroll 02/Q1 (15 days of 8 hours, 240 a month), June 2026 in two halves (1-15, 16-30);
//     both on the commercial calendar;
//   - concepts: basic salary 0001 (LQ001); the service premium 0060 and a voluntary pension
//     contribution 0320 (deduction), both reported values (LQ003); the withholding 0400 (LQ074):
//     "Grv_Ord" ORD = 0001, "Grv_Leg" LEG = 0060, "Ded_APV" APV = 0320, "Cpt_Rft" RTCR = 0400
//     (the withholding concepts), dependants in worker variable 1 ("PRF:Vrb_Dep" 1);
//   - the defaults in money: the exempt 25 % at most 790 / 12 UVT = 3,447,955 a month; the
//     overall cap on deductions and exempt income (art. 336) 40 % of the income and at most
//     1,340 / 12 UVT = 5,848,430 a month; the dependants' deduction (art. 387) 10 % of the
//     month's gross labour income, at most 32 UVT = 1,675,968; 95 UVT = 4,975,530; 150 UVT =
//     7,856,100, 10 UVT = 523,740.
// No employee here makes mandatory contributions, so the income is the net income. The
// withholding is posted to the peso (a blank rounding code rounds to units).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/withholding/withholding_run.h"
#include "platform/data/concept_notices.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/meft.h"
#include "platform/data/tables/movements.h"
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
         " ('LEG','0060','+',100), ('APV','0320','+',100), ('RTCR','0400','+',100)");
    exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
         " ('0400','Ag','Ag','Grv_Ord','ORD'), ('0400','Ag','Ag','Grv_Leg','LEG'),"
         " ('0400','Ag','Ag','Ded_APV','APV'), ('0400','Ag','Ag','Cpt_Rft','RTCR'),"
         " ('0400','No','No','PRF:Vrb_Dep','1')");
    monthlyPayroll();
    exec("INSERT INTO TNM (CNSTNM, TIPO_NOM, DESCRIPCION, HORS_POR_MES, HRS_DIA, DIAS_P)"
         " VALUES (2, '02', 'QUINCENAL', 240, 8, 15)");
    exec("INSERT INTO CNM (CLASE_NOM, DESCRIPCION) VALUES ('Q1', 'QUINCENAL')");
    exec("INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION, CALENDARIO) VALUES"
         " ('02', 'Q1', 'QUINCENAL', 'C')");
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES"
         " ('01', 'M1', '2026', '06', '01', '20260601', '20260630'),"
         " ('02', 'Q1', '2026', '06', '01', '20260601', '20260615'),"
         " ('02', 'Q1', '2026', '06', '02', '20260616', '20260630')");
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
  // A value reported for the employee's concept in June (in the half-monthly payroll's period
  // `prd`, when given).
  static void reported(const char* employeeCode, const char* conceptCode, double value,
                       const char* prd = nullptr) {
    const std::string payroll = prd == nullptr ? "'01', 'M1', '2026', '06', '01'"
                                               : std::string("'02', 'Q1', '2026', '06', '") +
                                                     prd + "'";
    exec("INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO,"
         " OPERACION, HORAS, VALOR, F_NOVEDAD, CCOSTO) VALUES (" +
         payroll + ", '" + employeeCode + "', '" + conceptCode + "', '', 0, " +
         std::to_string(value) + ", '20260615', '10')");
  }
  static void runJune() {
    run("01", "M1", "01", june(1), june(30), "06");
    EXPECT_EQ(frame::lastRunResult().outcome, frame::kRunDone);
  }
  // The half-monthly payroll's half `prd` of June.
  static void runHalf(const char* prd) {
    if (std::string(prd) == "01")
      run("02", "Q1", "01", june(1), june(15), "06");
    else
      run("02", "Q1", "02", june(16), june(30), "06");
    EXPECT_EQ(frame::lastRunResult().outcome, frame::kRunDone);
  }
  // The first half closed: what it posted accumulated (ACU) on its pay day (15 June unless
  // said), as the host records a closed period; its movements are no longer the run's.
  static void closeFirstHalf(rt::Day payDay = june(15)) {
    for (const test_withholding_run::Posted& p : posted())
      if (p.period == "02/01")
        test::addAccrual({p.employee, "02", "Q1", "2026", "06", "01", p.conceptCode, payDay,
                          p.conceptCode == "0001" ? 120.0 : 0.0, p.value});
    exec("DELETE FROM MLQ WHERE TIPO_NOM = '02' AND PERIODO = '01'");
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

// The dependants' deduction of art. 387 on the defaults (not the per-dependant 72 UVT a year of
// art. 336 num. 3, a deduction of the annual return): 10 % of the month's gross labour income,
// at most 32 UVT (1,675,968), whatever the number of dependants:
//   - D1, one dependant, 10,000,000: 1,000,000; the exempt 25 % of 9,000,000 = 2,250,000;
//     together 3,250,000, under 40 % (4,000,000). Base 6,750,000 = 128.88 UVT: (6,750,000 -
//     4,975,530) x 19 % = 337,149.30 -> 337,149 (6 UVT a dependant gave 434,870);
//   - D4, four dependants, 9,000,000: 900,000; the exempt 25 % of 8,100,000 = 2,025,000;
//     together 2,925,000, under 40 % (3,600,000). Base 6,075,000 = 115.99 UVT: (6,075,000 -
//     4,975,530) x 19 % = 208,899.30 -> 208,899 (4 x 6 UVT gave 158,030);
//   - D2, two dependants, 20,000,000: 10 % is 2,000,000, cut to 1,675,968; the exempt 25 % of
//     18,324,032 = 4,581,008, cut to 3,447,955; together 5,123,923, under 40 % (8,000,000) and
//     5,848,430. Base 14,876,077 = 284.04 UVT: (14,876,077 - 7,856,100) x 28 % + 523,740 =
//     2,489,333.56 -> 2,489,334.
// A per-dependant amount only where the payroll asks for one, "TopDepend" 6 (units a dependant,
// 314,244), at most 4 dependants:
//   - D1: 314,244; the exempt 25 % of 9,685,756 = 2,421,439; base 7,264,317: (7,264,317 -
//     4,975,530) x 19 % = 434,869.53 -> 434,870;
//   - D2: 628,488; the exempt 25 % of 19,371,512 cut to 3,447,955; together 4,076,443, under the
//     caps. Base 15,923,557: (15,923,557 - 7,856,100) x 28 % + 523,740 = 2,782,627.96 ->
//     2,782,628;
//   - D4: 1,256,976; the exempt 25 % of 7,743,024 = 1,935,756; together 3,192,732, under 40 %
//     (3,600,000). Base 5,807,268: (5,807,268 - 4,975,530) x 19 % = 158,030.22 -> 158,030.
TEST_F(Lq074LawRun, TheDependantsDeductionOfArticle387) {
  worker("D1", "DIAZ", 10000000, "1", 0, 1);
  worker("D2", "DUQUE", 20000000, "1", 0, 2);
  worker("D4", "DURAN", 9000000, "1", 0, 4);
  runJune();
  expectPosted({
      {"D1", "0001", "01/01", 10000000, 0},
      {"D1", "0400", "01/01", 337149, 6750000},
      {"D2", "0001", "01/01", 20000000, 0},
      {"D2", "0400", "01/01", 2489334, 14876077},
      {"D4", "0001", "01/01", 9000000, 0},
      {"D4", "0400", "01/01", 208899, 6075000},
  });
  test::conceptVariable("0400", "TopDepend", "6");
  runJune();
  expectPosted({
      {"D1", "0001", "01/01", 10000000, 0},
      {"D1", "0400", "01/01", 434870, 7264317},
      {"D2", "0001", "01/01", 20000000, 0},
      {"D2", "0400", "01/01", 2782628, 15923557},
      {"D4", "0001", "01/01", 9000000, 0},
      {"D4", "0400", "01/01", 158030, 5807268},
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

// A half-monthly payroll on the defaults ("BuscaMes", "Pm1Ps2", "Pm1Ps1" blank) is withheld on
// the month's labour payments together (art. 385: the table applies to the month's payments):
// each half on the month so far, the first half closed into ACU, and what it withheld taken off.
// Four employees of 4,000,000 a half-month, a June premium of 4,000,000 for H2 in the first
// half and for H3 in the second, H4 under procedure 2 at 10 %:
//   - first half: H1 and H3, 4,000,000 less the exempt 25 % = 3,000,000 = 57.28 UVT: nothing;
//     H2, 8,000,000 less 2,000,000 = 6,000,000 = 114.56 UVT: (6,000,000 - 4,975,530) x 19 % =
//     194,649.30 -> 194,649;
//   - second half, the month's 8,000,000 (12,000,000 with the premium) less the exempt 25 %
//     (3,000,000 under its 3,447,955): H1 6,000,000: 194,649, nothing withheld before; H2
//     9,000,000 = 171.84 UVT: (9,000,000 - 7,856,100) x 28 % + 523,740 = 844,032, less the
//     first half's 194,649: 649,383; H3 the same 844,032, nothing withheld before;
//   - H4: the first half's 3,000,000 x 10 % = 300,000; the month's 6,000,000 x 10 % = 600,000,
//     less the first half's 300,000: 300,000.
// (Each half looked up on its own withheld 0 and 0 for H1 and 194,649 in all for H2 and H3.)
// Without the grouping of the withholding concepts ("Cpt_Rft") the month's earlier withholding
// cannot be taken off: each half is withheld on its own (H3's 8,000,000 of the second half:
// 194,649; H4's 3,000,000 x 10 %: 300,000), and the trace says why, for each employee; the
// run's notices list the withholding as liquidated with a notice for the four of them, for the
// report.
TEST_F(Lq074LawRun, AHalfMonthIsWithheldOnTheMonthsPayments) {
  data::clearConceptNotices();
  for (const char* code : {"H1", "H2", "H3"}) employee(code, "HALF", "02", "Q1", "1", 4000000);
  employee("H4", "HALF", "02", "Q1", "2", 4000000);
  exec("UPDATE EMP SET PORC_RFTE = 10 WHERE EMPLEADO = 'H4'");
  reported("H2", "0060", 4000000, "01");
  reported("H3", "0060", 4000000, "02");
  runHalf("01");
  expectPosted({
      {"H1", "0001", "02/01", 4000000, 0},
      {"H2", "0001", "02/01", 4000000, 0},
      {"H2", "0060", "02/01", 4000000, 0},
      {"H2", "0400", "02/01", 194649, 6000000},
      {"H3", "0001", "02/01", 4000000, 0},
      {"H4", "0001", "02/01", 4000000, 0},
      {"H4", "0400", "02/01", 300000, 3000000},
  });
  closeFirstHalf();
  runHalf("02");
  expectPosted({
      {"H1", "0001", "02/02", 4000000, 0},
      {"H1", "0400", "02/02", 194649, 6000000},
      {"H2", "0001", "02/02", 4000000, 0},
      {"H2", "0400", "02/02", 649383, 9000000},
      {"H3", "0001", "02/02", 4000000, 0},
      {"H3", "0060", "02/02", 4000000, 0},
      {"H3", "0400", "02/02", 844032, 9000000},
      {"H4", "0001", "02/02", 4000000, 0},
      {"H4", "0400", "02/02", 300000, 6000000},
  });
  EXPECT_EQ(test::countContaining(traceRows(), "Retencion del periodo sin el mes"), 0);
  EXPECT_TRUE(data::conceptNotices().empty());

  exec("DELETE FROM CVR WHERE VARIABLE_ = 'Cpt_Rft'");
  runHalf("02");
  expectPosted({
      {"H1", "0001", "02/02", 4000000, 0},
      {"H2", "0001", "02/02", 4000000, 0},
      {"H3", "0001", "02/02", 4000000, 0},
      {"H3", "0060", "02/02", 4000000, 0},
      {"H3", "0400", "02/02", 194649, 6000000},
      {"H4", "0001", "02/02", 4000000, 0},
      {"H4", "0400", "02/02", 300000, 3000000},
  });
  EXPECT_EQ(test::countContaining(
                traceRows(), "Retencion del periodo sin el mes: Falta Agrupacion de Ref.Fuente"),
            4);
  const std::vector<data::ConceptNotice> notices = data::conceptNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].code, "0400");
  EXPECT_TRUE(notices[0].liquidated);
  EXPECT_EQ(notices[0].employees, 4);
  EXPECT_NE(notices[0].reason.find("withheld on the period alone, not on the month's pay"),
            std::string::npos)
      << notices[0].reason;
  data::clearConceptNotices();
}

// The month's earlier periods count over the same days for what they paid as for what they
// withheld, the whole month, whatever pay day the host recorded for the first half (the second
// half's own accumulations never count). H1 and H2 of the case above, the first half closed on
// the 15th, 16th, 17th and 30th of June, a refund given back under 0402 ("Campo_2"): the second
// half withholds H1 194,649 (the month's 8,000,000 less the exempt 25 %: 6,000,000, (6,000,000 -
// 4,975,530) x 19 % = 194,649.30) and H2 649,383 (the month's 12,000,000 with the premium, less
// the exempt 3,000,000: 9,000,000, 844,032, less the first half's 194,649). (The month's pay
// summed only up to the second half's first day while its withholding was netted over the
// whole month: a first half paid on the 17th or the 30th left H1 withheld nothing and gave H2
// its 194,649 back under 0402.)
TEST_F(Lq074LawRun, AFirstHalfPaidAfterTheSecondHalfBeganCountsWithItsWithholding) {
  employee("H1", "HALF", "02", "Q1", "1", 4000000);
  employee("H2", "HALF", "02", "Q1", "1", 4000000);
  reported("H2", "0060", 4000000, "01");
  test::conceptVariable("0400", "Campo_2", "0402");
  for (int payDay : {15, 16, 17, 30}) {
    SCOPED_TRACE("first half paid on " + std::to_string(payDay) + " June");
    exec("DELETE FROM MLQ");
    exec("DELETE FROM ACU");
    runHalf("01");
    closeFirstHalf(june(payDay));
    runHalf("02");
    expectPosted({
        {"H1", "0001", "02/02", 4000000, 0},
        {"H1", "0400", "02/02", 194649, 6000000},
        {"H2", "0001", "02/02", 4000000, 0},
        {"H2", "0400", "02/02", 649383, 9000000},
    });
  }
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

// The exempt income after the cap ("RentaExc" "D") gets only what the deductions left of the
// overall cap (art. 336: deductions and exempt income together at most 40 % of the income and
// 1,340 UVT a year), each employee with a voluntary pension above its 25 % of the income:
//   - E1, salary 10,000,000, pension 4,000,000 cut to 2,500,000: under the cap (40 % =
//     4,000,000) the pension; the exempt 25 % of 7,500,000 = 1,875,000, of which the cap leaves
//     1,500,000. Base 6,000,000: (6,000,000 - 4,975,530) x 19 % = 194,649.30 -> 194,649 (the
//     whole exemption gave a base of 5,625,000: 123,399);
//   - E2, salary 20,000,000, pension 6,000,000 cut to 5,000,000: under the cap (1,340 / 12 UVT =
//     5,848,430, below 40 %) the pension; the exempt 25 % of 15,000,000 cut to 3,447,955, of
//     which the cap leaves 848,430. Base 14,151,570: (14,151,570 - 7,856,100) x 28 % + 523,740
//     = 2,286,471.60 -> 2,286,472 (the whole exemption gave a base of 11,552,045: 1,558,605).
// The same as the exemption inside the cap. The detail row shows the exempt income applied.
TEST_F(Lq074LawRun, TheExemptIncomeAfterTheCapGetsWhatTheCapLeaves) {
  worker("E1", "ECHEVERRI", 10000000);
  worker("E2", "ESPINOSA", 20000000);
  reported("E1", "0320", 4000000);
  reported("E2", "0320", 6000000);
  for (const char* exemptAfterCap : {"D", ""}) {
    SCOPED_TRACE(std::string("RentaExc '") + exemptAfterCap + "'");
    exec("DELETE FROM CVR WHERE VARIABLE_ = 'RentaExc'");
    test::conceptVariable("0400", "RentaExc", exemptAfterCap, "Ag");
    runJune();
    expectPosted({
        {"E1", "0001", "01/01", 10000000, 0},
        {"E1", "0320", "01/01", 4000000, 0},
        {"E1", "0400", "01/01", 194649, 6000000},
        {"E2", "0001", "01/01", 20000000, 0},
        {"E2", "0320", "01/01", 6000000, 0},
        {"E2", "0400", "01/01", 2286472, 14151570},
    });
    if (*exemptAfterCap == '\0') continue;
    static thread_local MEFT_Table row;
    ASSERT_EQ(row.sql("SELECT * FROM MEFT ORDER BY MEFT.EMPLEADO"), data::kNoError);
    for (double applied : {1500000.0, 848430.0}) {
      ASSERT_EQ(row.next(), data::kNoError);
      EXPECT_NEAR(row.EXENTO_APLIC, applied, 1e-6) << row.EMPLEADO.trim();
    }
  }
}

// The gross-up (the employer bears the withholding through the auxiliary 0450, "CptAuxilio",
// switched on by the grouping AUX = the basic salary having an amount in the run, and for LQ074
// by the employee variable "LQ:APLICA_GROSSUP" "S"): the auxiliary G is taxable labour income,
// so the withholding is the tax of 10,000,000 + G. In the 28 % bracket, with the exempt 25 %:
// G = (0.75 x (10,000,000 + G) - 7,856,100) x 28 % + 523,740 = 424,032 + 0.21 G, so G =
// 424,032 / 0.79 = 536,749.37: withheld 536,749 under 0400 and paid 536,749 under 0450 (both
// rounded to units), on a base of 0.75 x 10,536,749.37 = 7,902,562.03 at 536,749.37 /
// 7,902,562.03 = 6.7921 %. LQ74A grosses up as LQ074 does, to the same figures (its one pass
// added the auxiliary grouping's amount, here the salary, to a base already past the exempt
// income and exempted the whole again: 2,099,758 on 13,484,737).
TEST_F(Lq074LawRun, LQ74AGrossesUpAsLQ074Does) {
  worker("G1", "GARCIA", 10000000);
  exec("INSERT INTO EMV (EMPLEADO, VARIABLE_, DATO) VALUES ('G1', 'LQ:APLICA_GROSSUP', 'S')");
  exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('AUX','0001','+',100)");
  exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
       " ('0400','No','No','CptAuxilio','0450'), ('0400','No','No','AgrupCptAuxilio','AUX'),"
       " ('0400','No','No','REDONDEO','U'), ('0450','No','No','REDONDEO','U')");
  for (const char* policy : {"LQ074", "LQ74A"}) {
    SCOPED_TRACE(policy);
    GLO.TAB_C.free();
    addConcept("0001", "1", "SALARIO BASICO", "LQ001");
    addConcept("0400", "2", "RETENCION EN LA FUENTE", policy);
    runJune();
    struct Row {
      std::string conceptCode;
      double value, base, percentage;
    };
    std::vector<Row> got;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ WHERE MLQ.EMPLEADO = 'G1' ORDER BY MLQ.CONCEPTO");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      got.push_back({reader.CONCEPTO.trim(), reader.VALOR, reader.BASE, reader.POR_BASE});
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].conceptCode, "0001");
    EXPECT_EQ(got[1].conceptCode, "0400");
    EXPECT_NEAR(got[1].value, 536749, 1e-6);
    EXPECT_NEAR(got[1].base, 7902562.03, 0.01);
    EXPECT_NEAR(got[1].percentage, 6.7921, 0.0001);
    EXPECT_EQ(got[2].conceptCode, "0450");
    EXPECT_NEAR(got[2].value, 536749, 1e-6);
  }
}

// The gross-up over both halves of a month: Q1 of 8,100,000 a half-month, the auxiliary 0450 on
// the basic salary, both concepts rounded to units. When the month's earlier periods count, the
// rounds gross up the month's whole withholding: the auxiliary, as the withholding, is then the
// month's less what the month already paid of it, and the allowance counts once in the month's
// income, also when it is itself in an income grouping ("Grv_Sbr"). LQ074 on the defaults:
//   - first half: G1 = (0.75 x (8,100,000 + G1) - 4,975,530) x 19 % = 208,899.30 + 0.1425 G1,
//     G1 = 208,899.30 / 0.8575 = 243,614.34 (the exempt 25 %, 2,085,904, under its 3,447,955; a
//     base of 6,257,711 in the 19 % bracket): withheld 243,614, paid 243,614;
//   - second half, the month's 16,200,000 + G, the exempt 25 % cut to 3,447,955: G =
//     (16,200,000 + G - 3,447,955 - 7,856,100) x 28 % + 523,740 = 1,894,604.60 + 0.28 G, G =
//     1,894,604.60 / 0.72 = 2,631,395.28 (a base of 15,383,440 in the 28 % bracket): withheld
//     2,631,395 - 243,614 = 2,387,781, paid 2,631,395.28 - 243,614 = 2,387,781.28 -> 2,387,781.
//     (The auxiliary posted whole paid the first half's allowance again: 2,631,395; with 0450 in
//     "Grv_Sbr" the first half's 243,614 counted twice in the base besides: G = (12,995,659 + G -
//     7,856,100) x 28 % + 523,740, 2,726,134.06: 2,482,520 withheld and 2,726,134 paid.)
// LQ74A with "BuscaMes" "S" (its exempt 25 % under its own cap of 240 UVT, 12,569,760, no overall
// cap):
//   - first half the same 243,614 and 243,614;
//   - second half: G = (0.75 x (16,200,000 + G) - 7,856,100) x 28 % + 523,740 = 1,726,032 +
//     0.21 G, G = 1,726,032 / 0.79 = 2,184,850.63: withheld 2,184,851 - 243,614 = 1,941,237,
//     paid 2,184,850.63 - 243,614 = 1,941,236.63 -> 1,941,237.
// M1 of the monthly payroll, 10,000,000, has no earlier period: 536,749 and 536,749 as before
// (the case above), with the auxiliary in "Grv_Sbr" too.
TEST_F(Lq074LawRun, AGrossUpOverBothHalvesOfTheMonthPaysTheMonthsAllowanceOnce) {
  worker("M1", "MENSUAL", 10000000);
  employee("Q1", "QUINCENAL", "02", "Q1", "1", 8100000);
  exec("INSERT INTO EMV (EMPLEADO, VARIABLE_, DATO) VALUES ('M1', 'LQ:APLICA_GROSSUP', 'S'),"
       " ('Q1', 'LQ:APLICA_GROSSUP', 'S')");
  exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('AUX','0001','+',100),"
       " ('SBR','0450','+',100)");
  exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
       " ('0400','No','No','CptAuxilio','0450'), ('0400','No','No','AgrupCptAuxilio','AUX'),"
       " ('0400','No','No','REDONDEO','U'), ('0450','No','No','REDONDEO','U')");
  struct Case {
    const char* policy;
    const char* wholeMonth;  // "BuscaMes"
    double second;           // the second half's withholding and allowance
  };
  for (const Case& c : {Case{"LQ074", "", 2387781}, Case{"LQ74A", "S", 1941237}}) {
    for (const char* surcharges : {"", "SBR"}) {
      SCOPED_TRACE(std::string(c.policy) + " Grv_Sbr '" + surcharges + "'");
      exec("DELETE FROM MLQ");
      exec("DELETE FROM ACU");
      exec("DELETE FROM CVR WHERE VARIABLE_ IN ('BuscaMes', 'Grv_Sbr')");
      test::conceptVariable("0400", "BuscaMes", c.wholeMonth);
      test::conceptVariable("0400", "Grv_Sbr", surcharges, "Ag");
      GLO.TAB_C.free();
      addConcept("0001", "1", "SALARIO BASICO", "LQ001");
      addConcept("0400", "2", "RETENCION EN LA FUENTE", c.policy);
      runJune();
      runHalf("01");
      expectPosted({
          {"M1", "0001", "01/01", 10000000, 0},
          {"M1", "0400", "01/01", 536749, 7902562.03},
          {"M1", "0450", "01/01", 536749, 0},
          {"Q1", "0001", "02/01", 8100000, 0},
          {"Q1", "0400", "02/01", 243614, 6257710.76},
          {"Q1", "0450", "02/01", 243614, 0},
      }, 0.01);
      closeFirstHalf();
      runHalf("02");
      const double base = std::string(c.policy) == "LQ074" ? 15383440.28 : 13788637.97;
      expectPosted({
          {"M1", "0001", "01/01", 10000000, 0},
          {"M1", "0400", "01/01", 536749, 7902562.03},
          {"M1", "0450", "01/01", 536749, 0},
          {"Q1", "0001", "02/02", 8100000, 0},
          {"Q1", "0400", "02/02", c.second, base},
          {"Q1", "0450", "02/02", c.second, 0},
      }, 0.01);
    }
  }
}

}  // namespace
}  // namespace tobra::concepts
