// LQ093, commissions and advances, called as the concept loop calls it: employee E1 of the
// half-monthly payroll Q/N (15 days of 8 hours, 240 hours a month), the second half of June 2026
// (16th to 30th, run period 02), concept 0930 of LQ093. Earlier liquidations of June's first half
// (period 01, paid on the 15th): the advance 0910 (grouping GA) of 300,000 for 120 hours. The
// period conditioner of the run's calendar row refuses the period in slot 1 and allows it in
// slot 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/employee/lq093/lq093.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using test::exec;

struct Var {
  std::string name, value, kind = "No";
};

class Lq093Test : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    test::salariedEmployee("Q", 15);
    ASSERT_EQ(EMP.add(), data::kNoError);
    test::setRunIdentity("Q", "N", "2026", "06", "02");
    test::periodAndItsMonth(rt::date(6, 16, 2026), rt::date(6, 30, 2026));
    VSY.clear();
    GLO.W_VAC = 0;
    GLO.F_SAL_R = 0;
    GLO.F_REG_R = 0;
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Concepto = "0930";
    GLO.TAB_C.Pol_Period = "LQ093";
    GLO.TAB_N.free();
    GLO.N_NVN = 0;
    GLO.QMLQ.free();
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, CON_PER_01, CON_PER_02) "
         "VALUES ('Q', 'N', '2026', '06', '02', 'N', 'S')");
    test::groupingMember("GA", "0910");
    test::addAccrual({"E1", "Q", "N", "2026", "06", "01", "0910", rt::date(6, 15, 2026), 120,
                      300000});
  }
  void TearDown() override {
    GLO.TAB_C.free();
    GLO.TAB_N.free();
    GLO.QMLQ.free();
    DbTest::TearDown();
  }
  void startOver() {
    TearDown();
    SetUp();
  }
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) test::conceptVariable("0930", v.name, v.value, v.kind);
  }
  int traced(const std::string& part) { return test::countContaining(traceRows(), part); }
};

// The general advance, deducted only in a period that the conditioner excludes: June's advance
// 0910 of 300,000 (paid on the 15th) and another of 100,000 paid on 2 June: 400,000. A
// deduction 0911 (grouping GD) of 400,000 already made in the month leaves 0, which also
// replaces a value of 50,000 carried in: nothing posted; one of 100,000 leaves 400,000 -
// 100,000 = 300,000 to recover; one of 500,000 leaves nothing (not -100,000). Slot 0, or slot 2
// that allows the period, is not liquidated; blank "AgrupAnticipos" leaves the carried-in value.
TEST_F(Lq093Test, GeneralAdvance) {
  struct Case {
    const char* name;
    const char* slot;
    const char* grouping;
    double deducted;
    std::vector<test::WantedMovement> want;
  };
  const std::vector<Case> cases{
      {"deducted now", "1", "GA", 0, {{"0930", 0, 400000}}},
      {"already deducted", "1", "GA", 400000, {}},
      {"partly deducted", "1", "GA", 100000, {{"0930", 0, 300000}}},
      {"deducted over", "1", "GA", 500000, {}},
      {"no slot", "0", "GA", 0, {{"0930", 0, 50000}}},
      {"period allowed", "2", "GA", 0, {{"0930", 0, 50000}}},
      {"no grouping", "1", "", 0, {{"0930", 0, 50000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    test::addAccrual({"E1", "Q", "N", "2026", "05", "02", "0910", rt::date(6, 2, 2026), 0, 100000});
    // Paid before the month: not this month's advance.
    test::addAccrual({"E1", "Q", "N", "2026", "05", "01", "0910", rt::date(5, 15, 2026), 0, 70000});
    test::groupingMember("GD", "0911");
    if (c.deducted > 0)
      test::addAccrual({"E1", "Q", "N", "2026", "06", "01", "0911", rt::date(6, 15, 2026), 0,
                        c.deducted});
    vars({{"TipoCPT", "p"}, {"N_Con_Per", c.slot}, {"AgrupDAnticipos", "GD", "Ag"}});
    if (*c.grouping) vars({{"AgrupAnticipos", c.grouping, "Ag"}});
    test::reportNovelties({{"0930", 0, 50000, "2"}}, rt::date(6, 20, 2026));
    LQ093();
    test::expectMovements(c.want);
  }
}

// The advance on labour, with the reported value kept for the calculation ("RespetarNVN" n):
// 900,000 reported less the 300,000 paid since the 1st: 600,000, with the period's net hours
// by the day class "TND": 15 days less the Sundays 21 and 28, 13 x 8 = 104. Under "VAR" the
// minimum 1,300,000 (stored 130000000) is then prorated: 1,300,000 / 240 x (104 + 120) =
// 1,213,333.33, less 300,000: 913,333.33; with the day class "T" the period is full (15 x 8 =
// 120 hours), so it is not prorated and raises the month's 900,000: 1,300,000 - 300,000 =
// 1,000,000. "CalculaHRS" N posts no hours.
// With 60 hours reported the minimum of "VSY" 2,400,000 is prorated to the month's 60 + 120
// hours: 2,400,000 / 240 x 180 = 1,800,000, less 300,000: 1,500,000 for the 60 hours; without
// hours in the month's definition nothing is posted, with a trace row.
TEST_F(Lq093Test, AdvanceOnLabour) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double hours;
    double monthHours;
    std::vector<test::WantedMovement> want;
  };
  const std::vector<Case> cases{
      {"net of advances", {}, 0, 240, {{"0930", 104, 600000}}},
      {"minimum VAR prorated", {{"CtlMinimo", "var"}, {"VlrMinimo", "130000000"}}, 0, 240,
       {{"0930", 104, 1300000.0 / 240 * 224 - 300000}}},
      {"minimum VAR full period",
       {{"CtlMinimo", "VAR"}, {"VlrMinimo", "130000000"}, {"DiasLab", "T"}}, 0, 240,
       {{"0930", 120, 1000000}}},
      {"no hours", {{"CalculaHRS", "n", "Ag"}}, 0, 240, {{"0930", 0, 600000}}},
      {"minimum VSY prorated", {{"CtlMinimo", "VSY"}}, 60, 240, {{"0930", 60, 1500000}}},
      {"no month hours", {{"CtlMinimo", "VSY"}}, 60, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    VSY.SAL_MIN_LEGA = 2400000;
    TNM.HORS_POR_MES = c.monthHours;
    vars({{"TipoCPT", "A"}, {"RespetarNVN", "n"}, {"AgrupAnticipos", "GA", "Ag"}});
    vars(c.vars);
    test::reportNovelties({{"0930", c.hours, 900000}}, rt::date(6, 20, 2026));
    LQ093();
    test::expectMovements(c.want);
    if (c.want.empty()) {
      EXPECT_EQ(traced("TNM:HORS_POR_MES"), 1);
    }
  }
}

// A commission when the trigger grouping GT (0940) has value in the run: the base GB (0941) of
// 500,000 against the limit GL (0942) gathered since the seniority date: 300,000 gives 300,000,
// 600,000 gives the base. Without a trigger value, or with "Npag" S, nothing. A period that the
// conditioner refuses is still liquidated under "RestVac" blank, "N" or "E", and under "I" only
// when the employee is away the whole period.
TEST_F(Lq093Test, CommissionAndItsGate) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double trigger;
    double limit;
    int vacation;
    std::vector<test::WantedMovement> want;
  };
  const std::vector<Case> cases{
      {"limited", {}, 1, 300000, 0, {{"0930", 0, 300000}}},
      {"base", {}, 1, 600000, 0, {{"0930", 0, 500000}}},
      {"no trigger", {}, 0, 300000, 0, {}},
      {"not paid", {{"Npag", "S"}}, 1, 300000, 0, {}},
      {"refused, blank", {{"N_Con_Per", "1"}}, 1, 300000, 0, {{"0930", 0, 300000}}},
      {"refused, N", {{"N_Con_Per", "1"}, {"RestVac", "N"}}, 1, 300000, 0, {{"0930", 0, 300000}}},
      {"refused, E", {{"N_Con_Per", "1"}, {"RestVac", "E"}}, 1, 300000, 0, {{"0930", 0, 300000}}},
      {"refused, I", {{"N_Con_Per", "1"}, {"RestVac", "i"}}, 1, 300000, 0, {}},
      {"refused, I away", {{"N_Con_Per", "1"}, {"RestVac", "I"}}, 1, 300000, 1,
       {{"0930", 0, 300000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.W_VAC = c.vacation;
    test::groupingMember("GT", "0940");
    test::groupingMember("GB", "0941");
    test::groupingMember("GL", "0942");
    test::addAccrual({"E1", "Q", "N", "2025", "03", "01", "0942", rt::date(3, 15, 2025), 0,
                      c.limit});
    if (c.trigger != 0) test::movementOfTheRun("0940", 0, c.trigger);
    test::movementOfTheRun("0941", 0, 500000);
    vars({{"AgrDispara", "GT"}, {"AgrBase", "GB"}, {"AgrComPag", "GL"}});
    vars(c.vars);
    LQ093();
    test::expectMovements(c.want);
  }
}

// A reported value replaces the calculation and is posted even when negative.
TEST_F(Lq093Test, NegativeReportedValueIsPosted) {
  vars({{"TipoCPT", "A"}, {"AgrupAnticipos", "GA", "Ag"}});
  test::reportNovelties({{"0930", 0, -50000}}, rt::date(6, 20, 2026));
  LQ093();
  test::expectMovements({{"0930", 0, -50000}});
}

}  // namespace
}  // namespace tobra::concepts
