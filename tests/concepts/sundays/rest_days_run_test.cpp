// The three Sunday and holiday procedures through one whole run: the concept loop dispatches
// LQ030, LQ029 and LQ29N for one employee, and the run's Sunday-and-holiday hours are the sum of
// the hours they posted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/run.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/vacation.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

rt::Day march(int d) { return rt::date(3, d, 2026); }

// A run of one payroll with the three procedures' concepts: the web front, a normal run, day
// class "1"; `sundays` of `month` 2026 are Sundays ("D") in the calendar of the class, employee
// 100 earns `salary` a period.
class RestDaysTest : public test::DbTest {
 protected:
  static void payroll(const char* cls, const char* month, rt::Day from, rt::Day to,
                      double daysAPeriod, double salary, const std::vector<rt::Day>& sundays) {
    SYF.PROCESO_WEB = "Kova.exe";
    GLO.TIPNMN = "N";
    VSY.CLASE_DIA = "1";
    test::runPayroll("01", cls, "2026", month, "01", from, to, 8, daysAPeriod);
    test::employeeWithSalary("100", "ALVAREZ", "10", salary);
    for (rt::Day d : sundays)
      test::exec("INSERT INTO DNH (CLASE, F_NOHABIL, CLASE_DIA, IND_FEST) VALUES ('" +
                 std::string(cls) + "', '" + rt::formatDate(d, "@D12") + "', 'D', 'N')");
    test::conceptVariable("0021", "Pm2Ps2", "D");
    test::conceptVariable("0021", "Pm2Ps1", "B");
    test::conceptVariable("0022", "Dia_D", "D");
  }
  void TearDown() override {
    GLO.TAB_C.free();
    SYF.PROCESO_WEB = "";
    test::DbTest::TearDown();
  }
  static void payrollConcept(const char* code, const char* policy, const char* restriction) {
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Concepto = code;
    GLO.TAB_C.Descripcion = "DOMINICALES";
    GLO.TAB_C.Pol_Period = policy;
    GLO.TAB_C.Pol_Restric = restriction;
    GLO.TAB_C.add();
    GLO.N_CPT = static_cast<std::int32_t>(GLO.TAB_C.records());
  }
};

class RestDaysRun : public RestDaysTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    // 1-15 March 2026, 8 hours a day, 15 days; Sundays 1, 8 and 15 in the calendar of the
    // payroll's class. A salary of 1,800,000 a period: 15,000 an hour.
    payroll("Q1", "03", march(1), march(15), 15, 1800000, {march(1), march(8), march(15)});
    payrollConcept("0020", "LQ030", "");
    payrollConcept("0021", "LQ029", "");
    test::conceptVariable("0020", "TiposdeDias", "D");
  }
};

// Each procedure pays the 3 Sundays: 24 h x 15,000 = 360,000; GLO:HORAS_DFS 72. With a vacation
// from the 9th to the 13th (no Sunday in it) and a restriction code that names no procedure on
// LQ29N's concept, its posting is forbidden and adds nothing: 48.
TEST_F(RestDaysRun, SundayHoursOfTheRunAreTheHoursPosted) {
  for (bool restricted : {false, true}) {
    SCOPED_TRACE(restricted ? "LQ29N restricted" : "all posted");
    if (restricted) {
      TearDown();
      SetUp();
      VAC.clear();
      VAC.EMPLEADO = "100";
      VAC.ANO = 2025;
      VAC.CNS = 1;
      VAC.F_SAL_R = march(9);
      VAC.F_REG_R = march(14);
      VAC.ESTADO = "1";
      ASSERT_EQ(VAC.add(), data::kNoError);
    }
    payrollConcept("0022", "LQ29N", restricted ? "RTXXX" : "");
    frame::O_LQD("");
    std::vector<test::WantedMovement> want{{"0020", 24, 360000}, {"0021", 24, 360000}};
    if (!restricted) want.push_back({"0022", 24, 360000});
    std::vector<test::PostedMovement> posted;
    for (const test::PostedMovement& m : test::postedMovements())
      if (m.concepto.rfind("002", 0) == 0) posted.push_back(m);
    if (posted.size() != want.size())
      for (const auto& r : traceRows()) ADD_FAILURE() << r;
    test::expectMovements(posted, want);
    EXPECT_DOUBLE_EQ(GLO.HORAS_DFS, restricted ? 48 : 72);
    // The restriction layer was asked, and refused, for LQ29N's concept only.
    EXPECT_EQ(test::countContaining(traceRows(), "Politica de Restricción RTXXX No encontrada"),
              restricted ? 1 : 0);
  }
}

rt::Day february(int d) { return rt::date(2, d, 2026); }

// February 2026 in the monthly payroll 01/M1, 1-28 February, 8 hours a day, 30 days a period;
// its Sundays are the 1st, 8th, 15th and 22nd (no holiday). A salary of 2,400,000 a month:
// 10,000 an hour, 80,000 a Sunday. LQ030 ("TiposdeDias" D), liquidated first, LQ029 ("Pm2Ps2"
// D) and LQ29N ("Dia_D" D), on their defaults ("Rev_Retiro" blank), pay the Sundays of the
// employee's stay only: none of them gives the days after a retirement back to the next.
class RestDaysStay : public RestDaysTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    payroll("M1", "02", february(1), february(28), 30, 2400000,
            {february(1), february(8), february(15), february(22)});
    payrollConcept("0020", "LQ030", "");
    payrollConcept("0021", "LQ029", "");
    payrollConcept("0022", "LQ29N", "");
    test::conceptVariable("0020", "TiposdeDias", "D");
    test::exec("INSERT INTO VSV (CLAVE, VALOR) VALUES ('liq:CtrolRet', 'S')");
    test::exec("INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, "
               "HORAS, VALOR, OPERACION) VALUES ('01', 'M1', '2026', '02', '01', '100', '0999', 0, "
               "1, '')");
  }
};

// Retired on Friday 20 February: the Sundays 1, 8 and 15, 24 h = 240,000 each (the 22nd, after
// the retirement, is not paid though the run's February end is the 28th). Hired on Tuesday 10
// February: the Sundays 15 and 22, 16 h = 160,000 each (the 1st and 8th, before the hiring, are
// not paid). A whole month's stay: the four Sundays, 32 h = 320,000. Each case on a run of its
// own.
TEST_F(RestDaysStay, NoSundayOutsideTheStayIsPaid) {
  struct Case {
    const char* what;
    const char* update;
    double hours;
  };
  const std::vector<Case> cases{
      // A retiree without final settlement is walked under "liq:CtrolRet" S with a novelty of
      // the period, and the run's retirement control ends his period on the 20th.
      {"retired on the 20th", "UPDATE EMP SET ESTADO = 'R', F_RETIRO = '20260220'", 24},
      {"hired on the 10th", "UPDATE EMP SET F_INGRESO = '20260210', F_ANTIGUEDAD = '20260210'",
       16},
      {"the whole month", "UPDATE EMP SET ESTADO = ''", 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::exec("DELETE FROM MLQ");
    test::exec("UPDATE EMP SET ESTADO = '', F_RETIRO = NULL, F_INGRESO = '20200101', "
               "F_ANTIGUEDAD = '20200101'");
    test::exec(c.update);
    frame::O_LQD("");
    std::vector<test::PostedMovement> posted;
    for (const test::PostedMovement& m : test::postedMovements())
      if (m.concepto.rfind("002", 0) == 0) posted.push_back(m);
    if (posted.size() != 3)
      for (const auto& r : traceRows()) ADD_FAILURE() << r;
    test::expectMovements(posted, {{"0020", c.hours, c.hours * 10000},
                                   {"0021", c.hours, c.hours * 10000},
                                   {"0022", c.hours, c.hours * 10000}});
  }
}

}  // namespace
}  // namespace tobra::concepts
