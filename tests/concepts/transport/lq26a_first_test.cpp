// LQ26A: the first liquidation of a new employee, and the full month with the days of the month
// of hiring. The fixture is in lq26a_fixture.h.
#include <functional>

#include "concepts/transport/lq26a_fixture.h"

namespace tobra::concepts::lq26a_detail {
namespace {

class Lq26aFirstLiquidation : public Lq26aTest {};

// The search of each mode, in the period 1-15 March 2026 (15 days a period; the month 1-31 March).
TEST_F(Lq26aFirstLiquidation, ByMode) {
  struct Case {
    const char* name;
    const char* mode;
    std::uint8_t swcond;
    const char* indicator;  // EMP:IND_P_LIQ
    rt::Day hired;
    const char* first;      // LOC:IND_P_LIQ
  };
  const rt::Day hired2020 = rt::date(1, 1, 2020);
  const std::vector<Case> cases{
      {"blank, never liquidated", "", 0, "", hired2020, "1"},
      {"blank, never liquidated (0)", "", 2, "0", hired2020, "1"},
      {"blank, liquidated", "", 0, "1", hired2020, "0"},
      {"S, hired in the period", "S", 0, "", march(10), "1"},
      {"S, hired after the period", "S", 0, "", march(20), "0"},
      {"S, liquidated", "S", 0, "1", march(10), "0"},
      // Within one period's length before the period: from 14 February.
      {"CP, hired a period before", "CP", 1, "1", rt::date(2, 14, 2026), "1"},
      {"CP, hired earlier", "CP", 1, "", rt::date(2, 13, 2026), "0"},
      {"CP without a conditioner", "CP", 0, "", march(10), "0"},
      {"CP, conditioner forbids", "CP", 2, "", march(10), "0"},
      {"MC, hired in the month", "MC", 1, "1", march(20), "1"},
      {"MC, hired before the month", "MC", 1, "", rt::date(2, 28, 2026), "0"},
      {"MC, conditioner forbids", "MC", 2, "", march(20), "0"},
      {"AMC, conditioner allows: as CP", "AMC", 1, "1", march(10), "1"},
      {"AMC, no conditioner", "AMC", 0, "", rt::date(2, 10, 2026), "0"},
      {"N", "N", 1, "", march(10), "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lq26aModule m;
    m.TBC.BUSCAPRILIQ = c.mode;
    m.LOC.SWCOND = c.swcond;
    EMP.IND_P_LIQ = c.indicator;
    EMP.F_ANTIGUEDAD = c.hired;
    m.BUSCAPRILIQ();
    EXPECT_EQ(m.LOC.IND_P_LIQ.trim(), c.first);
    EXPECT_EQ(m.LOC.INDDIASPEND.trim(), "0");
  }
}

// "AMC" under a conditioner that forbids the period: an employee hired on 10 March and never
// liquidated, run in April: the days from 10 to 31 March are pending (to the 30th under the
// commercial calendar).
TEST_F(Lq26aFirstLiquidation, PendingDaysOfTheMonthOfHiring) {
  for (const char* calendar : {"", "C"}) {
    SCOPED_TRACE(std::string("calendar '") + calendar + "'");
    Lq26aModule m;
    GLO.F_INICIAL = rt::date(4, 1, 2026);
    GLO.F_FINAL = rt::date(4, 15, 2026);
    GLO.F_I = rt::date(4, 1, 2026);
    GLO.F_F = rt::date(4, 30, 2026);
    m.TBC.BUSCAPRILIQ = "AMC";
    m.TBC.TIPCLD = calendar;
    m.LOC.SWCOND = 2;
    EMP.IND_P_LIQ = "";
    EMP.F_ANTIGUEDAD = march(10);
    m.BUSCAPRILIQ();
    EXPECT_EQ(m.LOC.IND_P_LIQ.trim(), "1");
    EXPECT_EQ(m.LOC.INDDIASPEND.trim(), "1");
    EXPECT_EQ(m.LOC.F_INICIAL, march(10));
    EXPECT_EQ(m.LOC.F_FINAL, march(*calendar == 'C' ? 30 : 31));
    // Liquidated before: nothing pending.
    EMP.IND_P_LIQ = "1";
    m.BUSCAPRILIQ();
    EXPECT_EQ(m.LOC.IND_P_LIQ.trim(), "0");
    EXPECT_EQ(m.LOC.INDDIASPEND.trim(), "0");
  }
}

// The full month on a first liquidation (the conditioner of the period allows it, so the first
// liquidation overrides it): in the period 16-31 March, the subsidy of 70,000, the employee
// never liquidated, nothing of the grouping GAC paid in March before the hiring, DiasMes 30.
TEST_F(Lq26aFirstLiquidation, FullMonthWithTheDaysOfTheMonthOfHiring) {
  struct Case {
    const char* name;
    rt::Day hired;
    std::vector<Var> vars;
    std::function<void()> setup;
    double value;
  };
  const std::vector<Var> grouping{{"Agrup_Cpt_AC", "GAC", "Ag"}};
  const std::vector<Case> cases{
      // Hired on the 21st: 30 - 21 + 1 = 10 days of 70,000 / 30 = 23,333.33, in the month of
      // hiring only those days.
      {"hired on the 21st", march(21), grouping, {}, 23333.333333333},
      // Hired on 21 February, first liquidated now: those days and the whole period,
      // 23,333.33 + 70,000.
      {"hired in an earlier month", rt::date(2, 21, 2026), grouping, {}, 93333.333333333},
      // Hired on the 31st: 30 - 31 + 1 = 0 days, the subsidy of the period alone.
      {"hired on the 31st", march(31), grouping, {}, 70000},
      {"a month of 31 days", march(21), {{"Agrup_Cpt_AC", "GAC", "Ag"}, {"DiasMes", "31"}}, {},
       70000.0 / 31 * 11},
      // Without the grouping, or with something of it paid in March: the whole subsidy.
      {"no grouping", march(21), {}, {}, 70000},
      {"paid before the hiring", march(21), grouping,
       [] { paidEarlier("0050", march(2), 5000); }, 70000},
      {"liquidated before", march(21), grouping, [] { EMP.IND_P_LIQ = "1"; }, 70000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    // The second half of March, whose calendar row allows the concepts of conditioner 1.
    GLO.PRD = "02";
    GLO.F_INICIAL = march(16);
    GLO.F_FINAL = march(31);
    calendarRow("M", "N", "03", "02", march(16), march(31), "S");
    vars(c.vars);
    vars({{"Vlr_Sub", "1500"}, {"TpPago", "MC"}, {"N_Con_Per", "1"}});
    member("GAC", "0050");
    EMP.IND_P_LIQ = "";
    EMP.F_ANTIGUEDAD = c.hired;
    if (c.setup) c.setup();
    LQ26A();
    const auto got = posted();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0].valor, c.value, 1e-6);
  }
}

}  // namespace
}  // namespace tobra::concepts::lq26a_detail
