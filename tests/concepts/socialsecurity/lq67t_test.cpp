// LQ67T, the contribution on a base projected to the whole month, called as the concept loop
// calls it: the employee, the payroll type, the period and the concept entry set by hand; the
// run's movements in MLQ, the earlier fortnight's in ACU; concept variables in CVR; the rate
// table in TIM. The contribution posted is read back from MLQ, the messages from RRU.
//
// Unless a case says otherwise: employee E1, hired in 2020, hourly salary 10,000; a half-monthly
// payroll type, 8 hours a day; June 2026 (30 days), first fortnight 1-15 June; concept 0300
// (deduction) of employee grouping SS datum S (E1's grouping row has it), rate table AP: 400
// for every base up to 100,000,000, "Vlr_2" blank (taken as 100), so 400 / 100 / 100 = 4 %;
// groupings BAS = 0001 (basic salary), VAC = 0020 (vacation), APO = 0300.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/socialsecurity/lq67t/lq67t.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/dates.h"
#include "platform/veks/groupings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using test::exec;

rt::Day june(int d) { return rt::date(6, d, 2026); }

struct Var {
  std::string name, value, kind = "No";
};

class Lq67tTest : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("Q", 15);
    GLO.F_INICIAL = june(1);
    GLO.F_FINAL = june(15);
    GLO.F_I = june(1);
    GLO.F_F = june(30);
    GLO.W_SALH_ACT = 10000;
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0300";
    GLO.TAB_C.Tipo = "2";
    GLO.TAB_C.Pol_Period = "LQ67T";
    GLO.TAB_C.Tabla = "AP";
    GLO.TAB_C.Agrup_Trab = "SS";
    GLO.TAB_C.Dato = "S";
    exec("INSERT INTO OGR (OFICIO, AGRUPACION, DATO) VALUES ('E1', 'SS', 'S')");
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES"
         " ('AP', 0, 100000000, 400)");
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('BAS', '0001', '+', 100),"
         " ('VAC', '0020', '+', 100), ('APO', '0300', '+', 100)");
    veks::groupingsChanged();
    vars({{"AgrupBasV", "BAS", "Ag"}, {"AgrupBasH", "BAS", "Ag"}, {"Agrup_Cpt_AC", "APO", "Ag"}});
  }
  void TearDown() override {
    SYF.PROCESO_WEB = "";
    EMP.clear();
    TNM.clear();
    VSY.clear();
    NOM.clear();
    test::DbTest::TearDown();
  }
  void startOver() {
    TearDown();
    SetUp();
  }
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) test::conceptVariable("0300", v.name, v.value, v.kind);
  }
  // A movement of this run.
  static void earned(const char* conceptCode, double hours, double value) {
    test::addMovement({GLO.TIPO_NOM.trim(), GLO.CLASE_NOM.trim(), GLO.ANO.trim(), GLO.MES.trim(),
                       GLO.PRD.trim(), "E1", conceptCode, "", hours, value, 0});
  }
  // The second fortnight, 16-30 June, after a first one that paid 120 hours and 1,200,000 of
  // basic salary on the 15th and deducted `deducted` under 0300.
  static void secondFortnight(double deducted) {
    test::addAccrual({"E1", "Q", "N", "2026", "06", "01", "0001", june(15), 120, 1200000});
    if (deducted != 0)
      test::addAccrual({"E1", "Q", "N", "2026", "06", "01", "0300", june(15), 0, deducted});
    GLO.PRD = "02";
    GLO.F_INICIAL = june(16);
    GLO.F_FINAL = june(30);
  }
  // The movements posted by the procedure (not the fixture's own 0001 and 0020).
  static std::vector<test::PostedMovement> contribution() {
    std::vector<test::PostedMovement> out;
    for (const auto& m : test::postedMovements())
      if (m.concepto != "0001" && m.concepto != "0020") out.push_back(m);
    return out;
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
};

// The month is projected from the hours worked: 120 hours of the first fortnight are 15 days of
// 30, 15 days remain at 10,000 x 8 = 80,000 a day = 1,200,000. The rate is looked up on the
// projected 2,400,000 and applied to the 1,200,000 earned: 4 % = 48,000. In the second fortnight
// both fortnights are the base, nothing is projected: 4 % of 2,400,000 = 96,000 less the 48,000
// the first deducted.
TEST_F(Lq67tTest, TheMonthsContributionLessWhatTheMonthDeducted) {
  earned("0001", 120, 1200000);
  LQ67T();
  test::expectMovements(contribution(), {{"0300", 0, 48000}});

  startOver();
  secondFortnight(48000);
  earned("0001", 120, 1200000);
  LQ67T();
  test::expectMovements(contribution(), {{"0300", 0, 48000}});

  // The table's rate read the other way: "Vlr_2" 1 and a rate of 4 give the same 4 %.
  startOver();
  exec("UPDATE TIM SET VAR_IMP_01 = 4");
  vars({{"Vlr_2", "1"}});
  earned("0001", 120, 1200000);
  LQ67T();
  test::expectMovements(contribution(), {{"0300", 0, 48000}});
}

// The month's cap in system variable 1, 2,000,000: above the projected 2,400,000, it is brought
// back to the days earned, 2,000,000 - 2,000,000 / 30 x 15 = 1,000,000, which caps the
// 1,200,000 earned: 4 % of 1,000,000 = 40,000. A cap of 3,000,000 does not bind: 48,000.
TEST_F(Lq67tTest, TheMonthsCap) {
  for (double cap : {2000000.0, 3000000.0}) {
    SCOPED_TRACE(cap);
    startOver();
    VSY.clear();
    VSY.VAR_SYS_01 = cap;
    vars({{"N_Var_Sys", "1"}});
    earned("0001", 120, 1200000);
    LQ67T();
    test::expectMovements(contribution(), {{"0300", 0, cap == 2000000 ? 40000.0 : 48000.0}},
                          1e-6);
  }
}

// More deducted than owed. Second fortnight of 60 hours and 600,000 after 1,200,000 and 100,000
// deducted: 180 hours are 22.5 days, 7.5 projected; 4 % of 1,800,000 = 72,000 less 100,000 is
// -28,000. With "Campo_2" 0301 it is posted as 28,000 under 0301, an earning ("1"); without, it
// is a run message and nothing is posted.
TEST_F(Lq67tTest, ARefundUnderCampo2OrAMessage) {
  secondFortnight(100000);
  vars({{"Campo_2", "0301"}});
  earned("0001", 60, 600000);
  LQ67T();
  test::expectMovements(contribution(), {{"0301", 0, 28000}}, 1e-6);
  EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0301");  // the entry stays switched
  EXPECT_EQ(GLO.TAB_C.Tipo.trim(), "1");

  startOver();
  secondFortnight(100000);
  earned("0001", 60, 600000);
  LQ67T();
  EXPECT_TRUE(contribution().empty());
  EXPECT_EQ(tracesWith(" MENSAJE E1 Devolucion Seguridad Social      -28,000"), 1);

  // Exactly what the month owes was deducted: 96,000 - 96,000 = 0 is not posted, and without
  // "Campo_2" the message is recorded all the same.
  startOver();
  secondFortnight(96000);
  earned("0001", 120, 1200000);
  LQ67T();
  EXPECT_TRUE(contribution().empty());
  EXPECT_EQ(tracesWith(" MENSAJE E1 Devolucion Seguridad Social "), 1);

  // No rate for the base and "VerDevol" "S": the rate is 0 and what the month deducted is
  // refunded (the table ends at 2,000,000, the projected base is 2,400,000).
  startOver();
  secondFortnight(48000);
  exec("UPDATE TIM SET LIMITE_SUP = 2000000");
  vars({{"Campo_2", "0301"}, {"VerDevol", "S"}});
  earned("0001", 120, 1200000);
  LQ67T();
  test::expectMovements(contribution(), {{"0301", 0, 48000}}, 1e-6);
  // Without "VerDevol" the concept is not liquidated at all.
  startOver();
  secondFortnight(48000);
  exec("UPDATE TIM SET LIMITE_SUP = 2000000");
  vars({{"Campo_2", "0301"}});
  earned("0001", 120, 1200000);
  LQ67T();
  EXPECT_TRUE(contribution().empty());
}

// The base of the month, case by case, for the first fortnight's 120 hours and 1,200,000
// (48,000 unless said):
TEST_F(Lq67tTest, BaseOfTheMonth) {
  struct Case {
    const char* name;
    std::vector<Var> variables;
    double posted;
    rt::Day hired = 0;
    const char* relation = "";
    std::uint8_t vacation = 0;
  };
  const std::vector<Case> cases = {
      // Hired on the 10th: the month has 21 days, 15 worked, 6 projected (480,000): the rate on
      // 1,680,000, the contribution on 1,200,000.
      {"hired on the 10th", {}, 48000, june(10)},
      // "DiasMes" 10: fewer days than worked, nothing projected.
      {"DiasMes below the days worked", {{"DiasMes", "10"}}, 48000},
      // An integral salary contributes on 70 %: 4 % of 840,000 = 33,600.
      {"integral salary", {{"Vlr_1", "30"}}, 33600, 0, "SI"},
      // The vacation hours of this run (40 hours of 0020 = 5 days at 80,000 = 400,000) enter the
      // base and shorten the projection: 4 % of 1,600,000 = 64,000.
      {"vacation hours", {{"IndVac", "H"}, {"Agrup_Cpt_VC", "VAC"}}, 64000},
      {"vacation by records, IndVac N", {{"IndVac", "N"}, {"Agrup_Cpt_VC", "VAC"}}, 48000},
      // Not liquidated: "Npag" exactly "S" ("s" liquidates); another datum of the grouping.
      {"Npag S", {{"Npag", "S"}}, 0},
      {"Npag s", {{"Npag", "s"}}, 48000},
      // The conditioner of slot 3 refuses the period (no calendar row); this procedure's
      // vacation test knows only "I", which passes when the employee is on vacation (state 1).
      {"conditioner refuses", {{"N_Con_Per", "3"}}, 0},
      {"conditioner refuses, RestVac I, on vacation", {{"N_Con_Per", "3"}, {"RestVac", "I"}},
       48000, 0, "", 1},
      {"conditioner refuses, RestVac I, leaving", {{"N_Con_Per", "3"}, {"RestVac", "I"}}, 0, 0,
       "", 2},
      {"conditioner refuses, RestVac E", {{"N_Con_Per", "3"}, {"RestVac", "E"}}, 48000, 0, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (c.hired != 0) EMP.F_ANTIGUEDAD = c.hired;
    EMP.REL_LABORAL = c.relation;
    VSY.REL_SALIN = "SI";
    GLO.W_VAC = c.vacation;
    vars(c.variables);
    earned("0001", 120, 1200000);
    earned("0020", 40, 400000);
    LQ67T();
    if (c.posted == 0) {
      EXPECT_TRUE(contribution().empty());
    } else {
      test::expectMovements(contribution(), {{"0300", 0, c.posted}}, 1e-6);
    }
  }
}


// The enrolment instead of the employee grouping: E1 is enrolled for service S with EPS001 and
// EPS002. "EssEpr" names the entity; "TpPlt" "U" takes the first enrolment of the service
// whatever its entity. A service code holding a quote stays a value of the statement.
TEST_F(Lq67tTest, TheEnrolmentOfTheService) {
  struct Case {
    std::vector<Var> variables;
    double posted;
  };
  const std::vector<Case> cases = {
      {{{"EssEpr", "EPS002"}, {"EssSrv", "S"}}, 48000},
      {{{"EssEpr", "EPS009"}, {"EssSrv", "S"}}, 0},
      {{{"EssEpr", "EPS009"}, {"EssSrv", "S"}, {"TpPlt", "U"}}, 48000},
      {{{"EssEpr", "EPS002"}}, 0},  // no service: not liquidated
      {{{"EssEpr", "EPS002"}, {"EssSrv", "S' OR '1'='1"}}, 0},
      {{{"EssEpr", "EPS002"}, {"EssSrv", "P"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variables.size() > 1 ? c.variables[1].value : "no service");
    startOver();
    exec("DELETE FROM OGR");  // the grouping row does not decide here
    exec("INSERT INTO ESE (EMP_SS, SUCURSAL, SERVICIO, EMPLEADO) VALUES ('EPS001', '01', 'S', 'E1'),"
         " ('EPS002', '01', 'S', 'E1')");
    vars(c.variables);
    earned("0001", 120, 1200000);
    LQ67T();
    if (c.posted == 0) {
      EXPECT_TRUE(contribution().empty());
    } else {
      test::expectMovements(contribution(), {{"0300", 0, c.posted}});
    }
  }
  // No enrolment statement fails on the way: nothing is traced.
  EXPECT_EQ(tracesWith("ERROR"), 0);
}

// The vacation of the month by the vacation records ("IndVac" "P"): a spell from 20 June back on
// 6 July meets the month from the 20th to the 30th, 11 days at 80,000 = 880,000; 15 days worked
// leave 4 projected. The rate is looked up on 2,400,000 and applied to 2,080,000: 83,200. With
// "RstDias" "S" the days of a spell that leaves inside the payroll period are left out: a spell
// from the 10th has 21 days in the month, less the 6 days from the 10th to the period's end.
TEST_F(Lq67tTest, TheMonthsVacationByTheRecords) {
  struct Case {
    rt::Day leave;
    const char* subtract;
    double posted;
  } cases[] = {
      {june(20), "", 83200},   // 4 % of 1,200,000 + 880,000
      {june(20), "S", 83200},  // leaves after the period: nothing left out
      // 21 - 6 = 15 days: 4 % of 1,200,000 + 1,200,000 = 96,000.
      {june(10), "S", 96000},
      // 21 days without the rule: 36 days exceed the month, nothing projected: 4 % of 2,880,000.
      {june(10), "", 115200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(rt::dayText(c.leave)) + " " + c.subtract);
    startOver();
    exec("INSERT INTO VAC (EMPLEADO, ANO, CNS, ESTADO, F_SAL_R, F_REG_R) VALUES ('E1', 2026, 1, '2',"
         " '" + rt::formatDate(c.leave, "@D12") + "', '20260706')");
    vars({{"IndVac", "P"}, {"RstDias", c.subtract}});
    earned("0001", 120, 1200000);
    LQ67T();
    test::expectMovements(contribution(), {{"0300", 0, c.posted}}, 1e-6);
  }
}

// Statements the database refuses, under the web front: a trace row, and no movement computed
// from what was not read (the enrolments, the vacation records).
TEST_F(Lq67tTest, ARefusedStatementPostsNothing) {
  struct Case {
    const char* table;
    std::vector<Var> variables;
  } cases[] = {
      {"ESE", {{"EssEpr", "EPS001"}, {"EssSrv", "S"}}},
      {"VAC", {{"IndVac", "M"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    startOver();
    SYF.PROCESO_WEB = "Kova.exe";
    vars(c.variables);
    earned("0001", 120, 1200000);
    std::string error;
    ASSERT_TRUE(data::connection()->exec(std::string("DROP TABLE ") + c.table, error)) << error;
    LQ67T();
    EXPECT_TRUE(contribution().empty());
    EXPECT_EQ(tracesWith(std::string(" LQ67T ERROR LEYENDO ") + c.table), 1);
  }
}

// Values reported for the concept replace the calculation; a value carried in is the starting
// value. A month without days (hired on the first day after it) and a payroll type without
// hours a day post no impossible amount: the divisions give 0, with a trace row.
TEST_F(Lq67tTest, ReportedValuesAndZeroDivisors) {
  GLO.TAB_N.clearBuffer();
  GLO.TAB_N.CONCEPTO = "0300";
  GLO.TAB_N.VALOR = 12345;
  GLO.TAB_N.add();
  GLO.TAB_N.clearBuffer();
  GLO.TAB_N.CONCEPTO = "0300";
  GLO.TAB_N.OPERACION = "2";
  GLO.TAB_N.VALOR = 100;
  GLO.TAB_N.add();
  GLO.N_NVN = 2;
  earned("0001", 120, 1200000);
  LQ67T();
  test::expectMovements(contribution(), {{"0300", 0, 12445}});

  // Hired on 1 July: 0 days in June (30 - 31 + 1); with a cap the daily cap would divide by it.
  startOver();
  EMP.F_ANTIGUEDAD = rt::date(7, 1, 2026);
  VSY.clear();
  VSY.VAR_SYS_01 = 100000;
  vars({{"N_Var_Sys", "1"}});
  earned("0001", 120, 1200000);
  LQ67T();
  // The cap of 100,000 binds: without a daily cap nothing is taken off it for the projection.
  test::expectMovements(contribution(), {{"0300", 0, 4000}}, 1e-6);
  EXPECT_EQ(tracesWith(" LQ67T TBC:DIASMES en cero"), 1);

  // No hours a day: no days worked, no projection; 4 % of 1,200,000.
  startOver();
  TNM.HRS_DIA = 0;
  earned("0001", 120, 1200000);
  LQ67T();
  test::expectMovements(contribution(), {{"0300", 0, 48000}}, 1e-6);
  EXPECT_EQ(tracesWith(" LQ67T TNM:HRS_DIA en cero"), 1);
}

}  // namespace
}  // namespace tobra::concepts
