// LQ072, hours by factor with replacement pay, called as the concept loop calls it: the
// employee, the payroll type, the salary registers, the concept entry and the employee's
// novelties (GLO:TAB_N) set by hand; replacements in REE, incapacities in INE.
//
// Unless a case says otherwise: employee E1, 8 hours a day and 240 a month, June 2026 (1 to 30),
// hourly salary 5,000, no salary change, no vacation; concept 0700, factor 1.75, replacement
// difference under 0701 ("Campo_1").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/values/lq072/lq072.h"
#include "frame/loc_route.h"
#include "platform/data/globals.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/replacements.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

rt::Day jun(int d) { return rt::date(6, d, 2026); }

struct Novelty {
  const char* conceptCode;
  double hours;
  rt::Day day;
  double value = 0;
};

struct Replacement {
  const char* employee;
  rt::Day first, last;
  double monthlySalary;
};

class Lq072Test : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    ASSERT_EQ(EMP.add(), data::kNoError);
    VSY.clear();
    VSY.CLASE_DIA = "H";
    GLO.F_INICIAL = jun(1);
    GLO.F_FINAL = jun(30);
    GLO.W_SALH_ACT = 5000;
    GLO.W_SALH_ANT = 0;
    GLO.W_F_CAMBIO = 0;
    GLO.W_VAC = 0;
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0700";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ072";
    GLO.TAB_C.Factor = 1.75;
    GLO.TAB_N.free();
    test::conceptVariable("0700", "Campo_1", "0701");
  }
  void TearDown() override {
    GLO.TAB_C.free();
    GLO.TAB_N.free();
    GLO.N_NVN = 0;
    test::DbTest::TearDown();
  }
  void startOver() {
    TearDown();
    SetUp();
  }
  static void novelties(const std::vector<Novelty>& list) {
    for (const Novelty& n : list) {
      GLO.TAB_N.clearBuffer();
      GLO.TAB_N.CONCEPTO = n.conceptCode;
      GLO.TAB_N.HORAS = n.hours;
      GLO.TAB_N.VALOR = n.value;
      GLO.TAB_N.F_P_LIQ = n.day;
      GLO.TAB_N.F_NOVEDAD = n.day;
      GLO.TAB_N.add();
    }
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }
  static void replacement(const Replacement& r) {
    REE.clear();
    REE.EMPLEADO = r.employee;
    REE.F_INI = r.first;
    REE.F_FIN = r.last;
    REE.SAL_MES = r.monthlySalary;
    ASSERT_EQ(REE.add(), data::kNoError);
  }
};

// The hours at the factor, by hand:
//   10 h x 5,000 x 1.75 = 87,500, 10 h;
//   a change on the 16th (old hourly salary 4,000): 4 h on the 10th x 4,000 x 1.75 = 28,000 and
//     6 h on the 20th x 5,000 x 1.75 = 52,500: 80,500, 10 h;
//   4 h reported with 30,000 beside 10 h: 87,500 + 30,000 = 117,500, 14 h;
//   8 h on a day of incapacity (8 hours a day): 0 h, nothing; beside 2 h on another day: 2 x
//     5,000 x 1.75 = 17,500, 2 h;
//   8 h on a day with 3 hours of absence: 5 h x 8,750 = 43,750;
//   the entries of another concept before and after count for nothing.
TEST_F(Lq072Test, HoursAtTheFactor) {
  struct Case {
    const char* name;
    std::vector<Novelty> novelties;
    rt::Day change;
    double hours, value;  // value 0: nothing posted
  };
  const std::vector<Case> cases{
      {"no change", {{"0700", 10, jun(10)}}, 0, 10, 87500},
      {"a change on the 16th", {{"0700", 4, jun(10)}, {"0700", 6, jun(20)}}, jun(16), 10, 80500},
      {"a reported value", {{"0700", 10, jun(10)}, {"0700", 4, jun(12), 30000}}, 0, 14, 117500},
      {"a day of incapacity", {{"0700", 8, jun(5)}}, 0, 0, 0},
      {"a day of incapacity and another", {{"0700", 8, jun(5)}, {"0700", 2, jun(6)}}, 0, 2, 17500},
      {"a day with absence hours", {{"0700", 8, jun(8)}}, 0, 5, 43750},
      {"other concepts around it",
       {{"0600", 9, jun(3)}, {"0700", 10, jun(10)}, {"0800", 7, jun(11)}}, 0, 10, 87500},
      {"no novelty of the concept", {{"0600", 9, jun(3)}}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    INE.clear();
    INE.EMPLEADO = "E1";
    INE.F_INI = jun(5);
    INE.F_FIN = jun(5);
    ASSERT_EQ(INE.add(), data::kNoError);
    APE.clear();
    APE.EMPLEADO = "E1";
    APE.AUSENCIA = "AU";
    APE.F_INI = jun(8);
    APE.FECHA_FINAL = jun(8);
    APE.HORAS = 3;
    APE.HRS_DIA = 8;
    ASSERT_EQ(APE.add(), data::kNoError);
    GLO.W_F_CAMBIO = c.change;
    if (c.change != 0) GLO.W_SALH_ANT = 4000;
    novelties(c.novelties);
    LQ072();
    if (c.value == 0) {
      EXPECT_TRUE(test::postedMovements().empty());
    } else {
      test::expectMovements({{"0700", c.hours, c.value}}, 1e-6);
    }
  }
}

// A novelty on a vacation day loses its day's hours (8 hours a day): the employee leaves on the
// 5th and returns on the 8th (state 2); 8 h on the 6th: nothing; 8 h on the 8th: 70,000. Under
// several spells (state 9) each spell's vacation days count: spells 5-7 and 20-24 June; 8 h on
// the 21st: nothing, 8 h on the 10th: 70,000; the state is 9 again afterwards.
TEST_F(Lq072Test, VacationDays) {
  struct Case {
    const char* name;
    int state;
    rt::Day day;
    double value;
  };
  const std::vector<Case> cases{{"on vacation", 2, jun(6), 0},
                                {"back from vacation", 2, jun(8), 70000},
                                {"in the second spell", 9, jun(21), 0},
                                {"between the spells", 9, jun(10), 70000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.TAB_C.Factor = 1.75;
    GLO.W_SALH_ACT = 5000;
    GLO.W_VAC = c.state;
    GLO.F_SAL_R = jun(5);
    GLO.F_REG_R = jun(8);
    frame::GLOQVAC.free();
    for (auto [leave, back] : {std::pair{5, 8}, std::pair{20, 25}}) {
      frame::GLOQVAC.clearBuffer();
      frame::GLOQVAC.RECORD.EMPLEADO = "E1";
      frame::GLOQVAC.RECORD.ESTADO = "1";
      frame::GLOQVAC.RECORD.F_SAL_R = jun(leave);
      frame::GLOQVAC.RECORD.F_REG_R = jun(back);
      frame::GLOQVAC.W_VAC = 2;
      frame::GLOQVAC.add();
    }
    novelties({{"0700", 8, c.day}});
    LQ072();
    if (c.value == 0) {
      EXPECT_TRUE(test::postedMovements().empty());
    } else {
      test::expectMovements({{"0700", 8, c.value}}, 1e-6);
    }
    EXPECT_EQ(GLO.W_VAC, c.state);
    frame::GLOQVAC.free();
  }
}

// The movement is dated on the concept's own last novelty, not on the next concept's entry the
// walk stopped on, and carries the first novelty's reference.
TEST_F(Lq072Test, TheMovementCarriesTheConceptsOwnNovelty) {
  novelties({{"0700", 4, jun(10)}, {"0700", 6, jun(12)}, {"0800", 7, jun(25)}});
  LQ072();
  test::expectMovements({{"0700", 10, 87500, jun(12)}}, 1e-6);
}

// The replacement difference, factor 1: a replacement of 3,000,000 a month over 240 hours is
// 12,500 an hour against the employee's 10,000:
//   8 h inside the window: (12,500 - 10,000) x 8 = 20,000 under 0701, beside 0700's 8 x 10,000
//     = 80,000;
//   two novelties of 8 h, with 8 hours of absence on another day of the window: 20,000 each,
//     40,000 (the window's absence does not lower the rate);
//   a novelty after the last replacement row (1 to 10 June, novelty on the 20th): nothing;
//   a replacement that pays less than the employee (1,800,000: 7,500 an hour): nothing;
//   another employee's replacement: nothing;
//   "Campo_1" blank: only 0700;
//   a change on the 16th: the 10th at the old 8,000 an hour, (12,500 - 8,000) x 8 = 36,000; the
//     20th at the new 10,000, 20,000: 56,000; 0700: 8 x 8,000 + 8 x 10,000 = 144,000;
//   two rows, 1-10 June at 2,400,000 (10,000 an hour: no difference) and 11-30 June at
//     3,000,000: each novelty at its own day's replacement: the 5th earns nothing, the 20th
//     (12,500 - 10,000) x 8 = 20,000;
//   a row of 1-10 June and one of July: a novelty on the 20th is in neither: nothing;
//   a row of 1-30 June at 3,000,000 and, inside it, one of 11-20 June at 3,600,000 (15,000 an
//     hour): the 5th by the first, 20,000; the 18th by the later row, 40,000: 60,000.
TEST_F(Lq072Test, ReplacementDifference) {
  struct Case {
    const char* name;
    std::vector<Replacement> replacements;
    std::vector<Novelty> novelties;
    const char* campo1;
    rt::Day change;
    std::vector<test::WantedMovement> wanted;
  };
  const std::vector<Case> cases{
      {"inside the window", {{"E1", jun(1), jun(30), 3000000}}, {{"0700", 8, jun(10)}}, "0701",
       0, {{"0700", 8, 80000}, {"0701", 0, 20000}}},
      {"two novelties, absence elsewhere", {{"E1", jun(1), jun(30), 3000000}},
       {{"0700", 8, jun(10)}, {"0700", 8, jun(12)}}, "0701", 0,
       {{"0700", 16, 160000}, {"0701", 0, 40000}}},
      {"after the last row", {{"E1", jun(1), jun(10), 3000000}}, {{"0700", 8, jun(20)}}, "0701",
       0, {{"0700", 8, 80000}}},
      {"a lower rate", {{"E1", jun(1), jun(30), 1800000}}, {{"0700", 8, jun(10)}}, "0701", 0,
       {{"0700", 8, 80000}}},
      {"another employee's", {{"E2", jun(1), jun(30), 3000000}}, {{"0700", 8, jun(10)}}, "0701",
       0, {{"0700", 8, 80000}}},
      {"no Campo_1", {{"E1", jun(1), jun(30), 3000000}}, {{"0700", 8, jun(10)}}, "", 0,
       {{"0700", 8, 80000}}},
      {"a salary change", {{"E1", jun(1), jun(30), 3000000}},
       {{"0700", 8, jun(10)}, {"0700", 8, jun(20)}}, "0701", jun(16),
       {{"0700", 16, 144000}, {"0701", 0, 56000}}},
      {"each day its own replacement",
       {{"E1", jun(1), jun(10), 2400000}, {"E1", jun(11), jun(30), 3000000}},
       {{"0700", 8, jun(5)}, {"0700", 8, jun(20)}}, "0701", 0,
       {{"0700", 16, 160000}, {"0701", 0, 20000}}},
      {"a day between two replacements",
       {{"E1", jun(1), jun(10), 3000000}, {"E1", rt::date(7, 1, 2026), rt::date(7, 31, 2026),
                                            3000000}},
       {{"0700", 8, jun(20)}}, "0701", 0, {{"0700", 8, 80000}}},
      {"a replacement inside another",
       {{"E1", jun(1), jun(30), 3000000}, {"E1", jun(11), jun(20), 3600000}},
       {{"0700", 8, jun(5)}, {"0700", 8, jun(18)}}, "0701", 0,
       {{"0700", 16, 160000}, {"0701", 0, 60000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.TAB_C.Factor = 1;
    GLO.W_SALH_ACT = 10000;
    GLO.W_F_CAMBIO = c.change;
    GLO.W_SALH_ANT = c.change != 0 ? 8000 : 0;
    test::exec("DELETE FROM CVR");
    if (*c.campo1 != '\0') test::conceptVariable("0700", "Campo_1", c.campo1);
    for (const Replacement& r : c.replacements) replacement(r);
    APE.clear();
    APE.EMPLEADO = "E1";
    APE.AUSENCIA = "AU";
    APE.F_INI = jun(15);
    APE.FECHA_FINAL = jun(15);
    APE.HORAS = 8;
    APE.HRS_DIA = 8;
    ASSERT_EQ(APE.add(), data::kNoError);
    novelties(c.novelties);
    LQ072();
    test::expectMovements(c.wanted, 1e-6);
  }
}

// A payroll type without hours a month gives no replacement rate: no difference under "Campo_1",
// with one trace row, but the employee's own hours by factor need no such divisor and are
// posted: 8 hours x 5,000 x 1.75 = 70,000 (two novelties: 16 x 5,000 x 1.75 = 140,000, still one
// trace row). A replacement table that cannot be read: nothing.
TEST_F(Lq072Test, NoRateOrNoReplacementsRead) {
  replacement({"E1", jun(1), jun(30), 3000000});
  novelties({{"0700", 8, jun(10)}, {"0700", 8, jun(11)}});
  TNM.HORS_POR_MES = 0;
  LQ072();
  test::expectMovements({{"0700", 16, 140000}}, 1e-6);
  EXPECT_EQ(test::countContaining(traceRows(), " LQ072 EMP:EMPLEADO E1 Concepto 0700 "
                                               "TNM:HORS_POR_MES en 0"), 1);
  startOver();
  novelties({{"0700", 8, jun(10)}});
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DROP TABLE REE", error)) << error;
  LQ072();
  EXPECT_TRUE(test::postedMovements().empty());
  EXPECT_EQ(test::countContaining(traceRows(), "No Liquidado por ERROR DE LECTURA"), 1);
}

}  // namespace
}  // namespace tobra::concepts
