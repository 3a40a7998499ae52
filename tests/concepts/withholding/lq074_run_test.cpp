// The income-tax withholding through whole runs: a monthly and a half-monthly payroll, each
// employee's basic salary liquidated first (LQ001) and the withholding after it (LQ074), one
// employee with an alias employment in the half-monthly payroll.
//
// The company (every amount worked out by hand from these rows):
//   - tax value unit 2026: 40,000; the profile's table class RT, the marginal table of
//       0-95 UVT 0 %; 95-150 19 % over 95; 150-360 28 % over 150 + 10; 360-640 33 % over 360 + 69;
//   - withholding concept 0400: "Grv_Ord" = ORD = the basic salary 0001; "Pm1Ps1" "P" (a period
//     shorter than the month projects its base to the month);
//   - monthly payroll 01/M1 (30 days of 8 hours, 240 a month), March 2026 in one period;
//     half-monthly payroll 02/Q2 (15 days of 8 hours, 240 a month), two half-months; both on
//     the commercial calendar;
//   - alias codes through EMX ("liq:MnjAlias" "C").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/run.h"
#include "frame/run_context.h"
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

using test_withholding_run::Posted;

class Lq074Run : public test_withholding_run::WithholdingRun {
 protected:
  void SetUp() override {
    WithholdingRun::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";
    GLO.TIPNMN = "N";
    exec("INSERT INTO VSV (CLAVE, TIPO, VALOR) VALUES ('liq:MnjAlias', 'Alfanumerica', 'C')");
    exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'UVT', 40000)");
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02, VAR_IMP_03)"
         " VALUES ('RT', 0, 95, 0, 0, 0), ('RT', 95, 150, 19, 95, 0),"
         " ('RT', 150, 360, 28, 150, 10), ('RT', 360, 640, 33, 360, 69)");
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('ORD','0001','+',100)");
    exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
         " ('0400','Ag','Ag','Grv_Ord','ORD'), ('0400','No','No','Pm1Ps1','P')");
    exec("INSERT INTO TNM (CNSTNM, TIPO_NOM, DESCRIPCION, HORS_POR_MES, HRS_DIA, DIAS_P) VALUES"
         " (1, '01', 'MENSUAL', 240, 8, 30), (2, '02', 'QUINCENAL', 240, 8, 15)");
    exec("INSERT INTO CNM (CLASE_NOM, DESCRIPCION) VALUES ('M1', 'MENSUAL'), ('Q2', 'QUINCENAL')");
    exec("INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION, CALENDARIO) VALUES"
         " ('01', 'M1', 'MENSUAL', 'C'), ('02', 'Q2', 'QUINCENAL', 'C')");
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES"
         " ('01', 'M1', '2026', '03', '01', '20260301', '20260331'),"
         " ('02', 'Q2', '2026', '03', '01', '20260301', '20260315'),"
         " ('02', 'Q2', '2026', '03', '02', '20260316', '20260331')");
    // 100 and 200 monthly, procedure 1; 200 also works in the half-monthly payroll as A200, an
    // alias withheld under 200 (no procedure of its own); Q1 half-monthly, procedure 1.
    employee("100", "ALVAREZ", "01", "M1", "1", 6000000);
    employee("200", "BENITEZ", "01", "M1", "1", 3000000);
    employee("A200", "BENITEZ", "02", "Q2", "", 1500000, "200");
    employee("Q1", "CASTRO", "02", "Q2", "1", 4000000);
    exec("INSERT INTO EMX (EMPLEADO, IDEMPLEADO, TIPO_REL, RELACION, ESTADO) VALUES"
         " ('200', 'A200', 'C', '', '')");
    PRF.clear();
    PRF.CLASE_TIMP = "RT";  // the profile the host loads for the run
    addConcept("0001", "1", "SALARIO BASICO", "LQ001");
    addConcept("0400", "2", "RETENCION EN LA FUENTE", "LQ074");
  }
};

// The monthly run, 1-31 March.
//   - 100: basic 6,000,000 = 150 UVT; (150 - 95) x 0.19 = 10.45 units, effective rate 6.9667 %;
//     withholding 6,000,000 x 6.9667 % = 418,000, base 6,000,000.
//   - 200: own basic 3,000,000, plus the alias A200's two half-months of this run, liquidated in
//     its payroll first (15 days x 8 h x 1,500,000 / 120 = 1,500,000 each): base 6,000,000, the
//     same 418,000. The alias has no procedure of its own: no withholding under A200.
TEST_F(Lq074Run, MonthlyPayrollWithAnAliasEmployment) {
  run("01", "M1", "01", march(1), march(31));
  expectPosted({
      {"100", "0001", "01/01", 6000000, 0},
      {"100", "0400", "01/01", 418000, 6000000},
      {"200", "0001", "01/01", 3000000, 0},
      {"200", "0400", "01/01", 418000, 6000000},
      {"A200", "0001", "02/01", 1500000, 0},
      {"A200", "0001", "02/02", 1500000, 0},
  });
}

// The half-monthly run, first half (1-15 March): Q1's basic 4,000,000 for 120 hours projects to
// the month: 4,000,000 / 120 x 240 = 8,000,000 = 200 UVT; (200 - 150) x 0.28 + 10 = 24 units,
// effective rate 12 %, applied to the half-month's base: 4,000,000 x 12 % = 480,000. A200 (no
// procedure) is paid its basic salary and not withheld.
TEST_F(Lq074Run, HalfMonthlyPayrollProjectsTheBaseToTheMonth) {
  run("02", "Q2", "01", march(1), march(15));
  expectPosted({
      {"A200", "0001", "02/01", 1500000, 0},
      {"Q1", "0001", "02/01", 4000000, 0},
      {"Q1", "0400", "02/01", 480000, 4000000},
  });
}

// A detail row the database refuses for 100: the withholding writes its trace row whatever the
// trace settings, and the run does not keep half of the employee: none of 100's movements stay,
// the run says he was not posted and why, and ends as failed. 200 (with his alias) is posted as
// in the run above.
TEST_F(Lq074Run, ARefusedDetailRowLeavesTheEmployeeNotPosted) {
  exec("CREATE TRIGGER MEFT_REFUSED BEFORE INSERT ON MEFT WHEN NEW.EMPLEADO = '100'"
       " BEGIN SELECT RAISE(ABORT, 'detalle rechazado'); END");
  run("01", "M1", "01", march(1), march(31));
  expectPosted({
      {"200", "0001", "01/01", 3000000, 0},
      {"200", "0400", "01/01", 418000, 6000000},
      {"A200", "0001", "02/01", 1500000, 0},
      {"A200", "0001", "02/02", 1500000, 0},
  });
  EXPECT_EQ(test::countContaining(traceRows(), "ERROR CREANDO MEFT EMPLEADO 100"), 1);
  const frame::RunResult& result = frame::lastRunResult();
  EXPECT_EQ(result.outcome, frame::kRunFailed);
  ASSERT_EQ(result.notPosted.size(), 1u);
  EXPECT_EQ(result.notPosted[0].employee, "100");
  EXPECT_NE(result.notPosted[0].reason.find("MEFT"), std::string::npos)
      << result.notPosted[0].reason;
}

}  // namespace
}  // namespace tobra::concepts
