// LQ003, the proportion to the hours paid ("TipoProp" with "AgrupPaga" and "TopeProp") and the
// day-31 control of the grouping base hours.
#include "concepts/values/lq003_fixture.h"

#include "platform/data/tables/absences.h"
#include "platform/data/tables/vacation.h"

namespace tobra::concepts::lq003_test {

// The value of 240,000 weighed by the hours paid in the grouping HP against the hours of a full
// period: a fortnight of 15 days of 8 hours is 120 hours, a month 240.
TEST_F(Lq003Test, AReportedValueFollowsTheHoursPaid) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> vars;
    double daysOfPeriod;
    double hoursInRun, hoursEarlier;
    const char* state;
    double want;
  };
  const std::vector<Case> cases = {
      {"P: 90 of 120 hours", {{"TipoProp", "P"}}, 15, 90, 0, "A", 240000.0 * 90 / 120},
      {"M: 100 + 80 earlier of 240", {{"TipoProp", "M"}}, 30, 100, 80, "A", 240000.0 * 180 / 240},
      {"A: unchanged", {{"TipoProp", "A"}}, 30, 100, 0, "A", 240000},
      {"TopeProp 120 with 130 paid", {{"TipoProp", "M"}, {"TopeProp", "120"}}, 30, 130, 0, "A",
       240000.0 * 120 / 240},
      {"retired, LiqSoloAct S", {{"TipoProp", "M"}, {"LiqSoloAct", "S"}}, 30, 100, 0, "R", 240000},
      {"retired, LiqSoloAct blank", {{"TipoProp", "M"}}, 30, 120, 0, "R", 120000},
  };
  test::periodAndItsMonth(june(1), june(30));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::exec("DELETE FROM CVR");
    test::exec("DELETE FROM ACU");
    clearMovements();
    vars(c.vars);
    test::conceptVariable("0700", "AgrupPaga", "HP", "Ag");
    test::groupingMember("HP", "0001");
    test::movementOfTheRun("0001", c.hoursInRun, 1);
    if (c.hoursEarlier > 0)
      test::addAccrual({"E1", "M", "N", "2026", "06", "00", "0001", june(10), c.hoursEarlier, 1});
    TNM.DIAS_P = c.daysOfPeriod;
    EMP.ESTADO = c.state;
    entry();
    entries({{.valor = 240000}});
    LQ003();
    const std::vector<Posted> got = posted();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0].valor, c.want, 1e-6);
    test::exec("DELETE FROM CAD");
  }
}

// The day-31 control: a period holding the 31st with "CtrolDia31" "S" drops one day of hours
// (8) from the grouping base hours when the 31st had no absence, incapacity or vacation; 4
// hours of absence are half a day and do not count; 8 hours do; so does a vacation over the
// 31st, but not one whose return day is the 31st; a working day of 0 hours drops nothing.
TEST_F(Lq003Test, TheDay31ControlOfTheBaseHours) {
  struct Case {
    const char* name;
    double absenceHours;
    rt::Day leave, back;
    double hoursOfDay;
    double want;
  };
  const rt::Day july31 = rt::date(7, 31, 2026);
  const std::vector<Case> cases = {
      {"nothing on the 31st", 0, 0, 0, 8, 192},
      {"4 hours of absence", 4, 0, 0, 8, 192},
      {"8 hours of absence", 8, 0, 0, 8, 200},
      {"on vacation over the 31st", 0, rt::date(7, 25, 2026), rt::date(8, 3, 2026), 8, 200},
      {"back on the 31st", 0, rt::date(7, 25, 2026), july31, 8, 192},
      {"a day of 0 hours", 0, 0, 0, 0, 200},
  };
  test::conceptVariable("0700", "CtrolDia31", "S");
  GLO.F_INICIAL = rt::date(7, 1, 2026);
  GLO.F_FINAL = july31;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::exec("DELETE FROM APE");
    test::exec("DELETE FROM VAC");
    if (c.absenceHours > 0) {
      APE.clear();
      APE.EMPLEADO = "E1";
      APE.AUSENCIA = "NR";
      APE.F_INI = july31;
      APE.HORAS = c.absenceHours;
      APE.HRS_DIA = 8;
      ASSERT_EQ(APE.add(), data::kNoError);
    }
    if (c.leave != 0) {
      VAC.clear();
      VAC.EMPLEADO = "E1";
      VAC.ANO = 2026;
      VAC.CNS = 1;
      VAC.ESTADO = "1";
      VAC.F_SAL_R = c.leave;
      VAC.F_REG_R = c.back;
      ASSERT_EQ(VAC.add(), data::kNoError);
    }
    veks::invalidateRunCaches();
    TNM.HRS_DIA = c.hoursOfDay;
    lq003_detail::Lq003Module m;
    m.vars_ = ConceptVariables("0700");
    m.Fact_d = 1;
    m.w_Base_H_d = 200;
    m.CTROLDIA31();
    EXPECT_DOUBLE_EQ(m.w_Base_H_d, c.want);
  }
}

}  // namespace tobra::concepts::lq003_test
