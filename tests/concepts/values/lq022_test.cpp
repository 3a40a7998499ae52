// LQ022, reported value by grouping hours. The fixture's employee; the grouping HB of 0001 has
// 40 hours in the run (0001: 40 hours, 400,000).
#include <gtest/gtest.h>

#include "concepts/values/lq022/lq022.h"
#include "concepts/values/values_fixture.h"
#include "restriction/restriction_values.h"

namespace tobra::concepts {
namespace {

class Lq022Test : public ValuesTest {
 protected:
  Lq022Test() : ValuesTest("LQ022") {}
  void SetUp() override {
    ValuesTest::SetUp();
    test::groupingMember("HB", "0001");
    test::addMovement({"M", "N", "2026", "06", "01", "E1", "0001", "", 40, 400000, 0});
  }
};

// By hand: 1,500 x 40 = 60,000; over "Vlr_1" 8: 7,500; with 200 carried in: 60,200; a grouping
// without hours and 500 carried in: 0 + 500; nothing reported (only 500 carried in): nothing;
// the conditioner of slot 2 refusing (its period conditioner blank, "RestVac" blank): nothing,
// and with "Debug" the trace row; "RestVac" "I" lets it through a refusing conditioner when the
// employee leaves on vacation (state 2): posted, the restriction layer never asked (set to forbid
// every posting of the employee).
TEST_F(Lq022Test, RateTimesGroupingHours) {
  struct Case {
    const char* name;
    const char* grouping;
    std::vector<Var> vars;
    std::vector<test::ReportedNovelty> novelties;
    int vacation;
    double value;  // 0: nothing posted
    const char* trace;
  };
  const std::vector<Case> cases{
      {"rate x hours", "HB", {}, {{"0700", 0, 1500}}, 0, 60000, ""},
      {"over Vlr_1", "HB", {{"Vlr_1", "8"}}, {{"0700", 0, 1500}}, 0, 7500, ""},
      {"carried in", "HB", {}, {{"0700", 0, 1500}, {"0700", 0, 200, "2"}}, 0, 60200, ""},
      {"no hours, carried in", "XX", {}, {{"0700", 0, 1500}, {"0700", 0, 500, "2"}}, 0, 500, ""},
      {"nothing reported", "HB", {}, {{"0700", 0, 500, "2"}}, 0, 0, ""},
      {"refused conditioner", "HB", {{"N_Con_Per", "2"}, {"Debug", "1"}}, {{"0700", 0, 1500}}, 0,
       0, "No Liquidado por Condicionador 2"},
      {"refused, leaving on vacation", "HB", {{"N_Con_Per", "2"}, {"RestVac", "I"}},
       {{"0700", 0, 1500}}, 2, 60000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"Agrup_CPT_BH", c.grouping, "Ag"}});
    vars(c.vars);
    GLO.W_VAC = c.vacation;
    // A restriction layer that would forbid every posting (RT:N_RCALL 1): never asked.
    GLO.TAB_C.Pol_Restric = "RTDNN";
    restriction::RT.N_RCALL = 1;
    test::reportNovelties(c.novelties, rt::date(6, 10, 2026));
    LQ022();
    std::vector<test::WantedMovement> wanted{{"0001", 40, 400000}};
    if (c.value != 0) wanted.push_back({"0700", 0, c.value});
    test::expectMovements(wanted, 1e-6);
    if (*c.trace != '\0') {
      EXPECT_EQ(tracesWith(c.trace), 1);
    }
  }
}

}  // namespace
}  // namespace tobra::concepts
