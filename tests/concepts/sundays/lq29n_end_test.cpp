// LQ29N: the end subtraction ("TipoResta", with the unpaid hours under "CptNoPag") and the
// proportion ("Proporcional") of the concept's hours.
#include <cmath>
#include <functional>

#include "concepts/sundays/lq29n/lq29n.h"
#include "concepts/sundays/lq29n/lq29n_module.h"
#include "concepts/sundays/rest_days_fixture.h"

namespace tobra::concepts::lq29n_detail {
namespace {

using test::june;
using Mv = test::WantedMovement;
using V = test::RestVar;

class Lq29nEnd : public test::RestDaysTest {
 protected:
  void SetUp() override {
    RestDaysTest::SetUp();
    GLO.TAB_C.Pol_Period = "LQ29N";
  }
};

// The end subtraction on hours reported without a value (paid at 5,000 an hour), against the
// grouping GR (concept 0005: 10 hours and 30,000 in the run). The unpaid hours go to 0022.
TEST_F(Lq29nEnd, EndSubtraction) {
  struct Case {
    const char* name;
    std::vector<V> vars;
    double hours;  // reported, valued at 5,000
    std::vector<Mv> want;
  };
  const std::vector<V> p{{"TipoResta", "P", "Ag"}, {"CptNoPag", "0022"}};
  const std::vector<Case> cases{
      // "P": 8 - 10 h, nothing paid; a row of the 10 hours at 0 under 0022.
      {"P, 8 hours against 10", p, 8, {{"0022", 10, 0}}},
      {"P without CptNoPag", {{"TipoResta", "P", "Ag"}}, 8, {}},
      // 12 - 10 = 2 h paid, 10,000.
      {"P, 12 hours against 10", p, 12, {{"0022", 10, 0}, {"0020", 2, 10000}}},
      // "T": every hour unpaid, under 0022 at value 0.
      {"T", {{"TipoResta", "T", "Ag"}, {"CptNoPag", "0022"}}, 8, {{"0022", 8, 0}}},
      // The value rule: 40,000 - 30,000 with 8 - 10 h, 0 hours.
      {"the value rule", {}, 8, {{"0020", 0, 10000}}},
      {"the value rule, CptNoPag", {{"CptNoPag", "0022"}}, 8, {{"0022", 10, 0}, {"0020", 0, 10000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    member("GR", "0005");
    liquidated("0005", 10, 30000);
    vars({{"Dia_D", "D"}, {"Agrup_Rsta", "GR", "Ag"}});
    vars(c.vars);
    novelties({{"0020", c.hours, 0}});
    LQ29N();
    test::expectMovements(c.want);
    EXPECT_EQ(rt::trim(GLO.TAB_C.Concepto.raw()), "0020");
  }
}

// "VSY": the hours are capped at the period's hours less the basic absences (the novelties of
// VSY:AGR_CP_B, here 10 hours of 0090) and the Sunday-and-holiday hours already posted (24).
// 1-15 June, 15 days of 8 hours: 120 - 10 - 24 = 86 hours. Only the hours above the cap are
// unpaid: the concept keeps the capped hours and their value.
TEST_F(Lq29nEnd, CapAtTheNetHoursOfThePeriod) {
  struct Case {
    const char* name;
    double hours;       // reported, valued at 5,000
    bool cptNoPag;
    std::vector<Mv> want;
  };
  const std::vector<Case> cases{
      // 100 h: 86 h paid (430,000), the 14 above the cap under 0022.
      {"above the cap", 100, true, {{"0022", 14, 0}, {"0020", 86, 430000}}},
      {"above the cap, no CptNoPag", 100, false, {{"0020", 86, 430000}}},
      // 80 h are below the cap: paid whole, nothing is unpaid.
      {"below the cap", 80, true, {{"0020", 80, 400000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    TNM.DIAS_P = 15;
    period(june(1), june(15));
    member("AB", "0090");
    vars({{"Dia_D", "D"}, {"TipoResta", "VSY", "Ag"}});
    if (c.cptNoPag) vars({{"CptNoPag", "0022"}});
    novelties({{"0020", c.hours, 0}, {"0090", 10, 0}});
    GLO.HORAS_DFS = 24;
    LQ29N();
    test::expectMovements(c.want);
    EXPECT_DOUBLE_EQ(GLO.HORAS_DFS, 24 + c.want.back().horas);
  }
}

// The proportion rules on 8 hours at 5,000 an hour, 8 hours a day and 15 days a period (120
// hours) of 1-15 June (Sundays 7 and 14, holiday 15). The grouping GP holds concept 0001,
// liquidated in the run with the hours of each case.
TEST_F(Lq29nEnd, Proportion) {
  struct Case {
    const char* code;
    std::vector<V> vars;
    double groupingHours;  // of GP in the run
    double wantHours, wantValue;
    std::function<void(Lq29nModule&)> setup;
    int rows = 0;  // rows saying that a divisor not above 0 leaves the proportion
  };
  const std::vector<V> gp{{"AgrupProp", "GP", "Ag"}};
  auto with = [&](std::vector<V> more) {
    std::vector<V> all = gp;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::vector<Case> cases{
      // "S": the base hours of the hourly salary, 8 x 96 / 120 = 6.4 h.
      {"S", {}, 0, 6.4, 32000, [](Lq29nModule& m) { m.W_BASE_H_d = 96; }},
      // "A": 8 x 60 / 120 = 4; "TipHrs" is read by "AH" only: with the month's 240 hours, 2.
      {"A", gp, 60, 4, 20000, {}},
      {"A", with({{"TipHrs", "M"}}), 60, 4, 20000, {}},
      {"AH", with({{"TipHrs", "M"}}), 60, 2, 10000, {}},
      {"AH", gp, 60, 4, 20000, {}},
      {"A", {}, 60, 8, 1, {}},  // no grouping: unchanged
      // "BL": without grouping hours nothing; with 56: 8 x 56 / (120 - 8) = 4.
      {"BL", gp, 0, 0, 0, {}},
      {"BL", gp, 56, 4, 20000, {}},
      // "ON": 120 - (2 Sundays + 1 holiday) x 8 = 96 ordinary hours: 8 x 48 / 96 = 4.
      {"ON", gp, 48, 4, 20000,
       [](Lq29nModule& m) {
         m.LOC.DOMPRD = 2;
         m.LOC.FSTPRD = 1;
       }},
      // "HL": the 12 ordinary days of the period, 96 hours: 8 x 48 / 96 = 4.
      {"HL", gp, 48, 4, 20000, {}},
      {"X", gp, 60, 8, 1, {}},
      // "AplicaFctProp" "S" with a working-day factor of 0.5: 60 period hours, 8 x 30 / 60.
      {"A", with({{"AplicaFctProp", "S"}}), 30, 4, 20000, [](Lq29nModule& m) { m.FACT_d = 0.5; }},
      // 16-31 July (31 days), "Tomar31" "S": 120 + 8 = 128 period hours, 8 x 64 / 128 = 4.
      {"A", with({{"Tomar31", "S"}}), 64, 4, 20000,
       [](Lq29nModule&) { period(rt::date(7, 16, 2026), rt::date(7, 31, 2026)); }},
      {"A", gp, 64, 8 * 64 / 120.0, 8 * 64 / 120.0 * 5000,
       [](Lq29nModule&) { period(rt::date(7, 16, 2026), rt::date(7, 31, 2026)); }},
      // A period that ends on the 30th of a 31-day month takes day 31 too; June has none.
      {"A", with({{"Tomar31", "S"}}), 64, 4, 20000,
       [](Lq29nModule&) { period(rt::date(7, 16, 2026), rt::date(7, 30, 2026)); }},
      {"A", with({{"Tomar31", "S"}}), 64, 8 * 64 / 120.0, 8 * 64 / 120.0 * 5000,
       [](Lq29nModule&) { period(june(16), june(30)); }},
      // Reported values keep their hours under "RepSinProp" "S"; without a report it applies.
      {"A", with({{"RepSinProp", "S"}}), 60, 8, 1, [](Lq29nModule& m) { m.W_REP_n = 1; }},
      {"A", with({{"RepSinProp", "S"}}), 60, 4, 20000, {}},
      // Divisors not above 0 leave the proportion as it was: no period hours; Sundays and
      // holidays that fill the period ("ON"); no ordinary day ("HL", the period a Sunday).
      {"A", gp, 60, 8, 1, [](Lq29nModule&) { TNM.DIAS_P = 0; }, 1},
      {"ON", gp, 48, 8, 1,
       [](Lq29nModule& m) {
         m.LOC.DOMPRD = 10;
         m.LOC.FSTPRD = 5;
       },
       1},
      {"HL", gp, 48, 8, 1, [](Lq29nModule&) { period(june(7), june(7)); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("code '") + c.code + "'");
    startOver();
    TNM.DIAS_P = 15;
    period(june(1), june(15));
    member("GP", "0001");
    liquidated("0001", c.groupingHours, 0);
    vars({{"Proporcional", c.code}});
    vars(c.vars);
    Lq29nModule m;
    m.TBC.REPSINPROP = m.vars.asRead("RepSinProp");
    m.w_Sal_Hr_d = 5000;
    m.FACT_d = 1;
    if (c.setup) c.setup(m);
    GLO.W_HRS_LIQ = 8;
    GLO.W_VLR_LIQ = 1;
    m.PROPORCIONAL();
    EXPECT_NEAR(GLO.W_HRS_LIQ, c.wantHours, 1e-9);
    EXPECT_NEAR(GLO.W_VLR_LIQ, c.wantValue, 1e-6);
    EXPECT_EQ(traced("NO SE APLICA LA PROPORCION"), c.rows);
  }
}

// Through the whole procedure: "ON" on 1-15 June counts 2 Sundays and 1 holiday (24 h) and
// keeps them for the ordinary hours, 120 - 24 = 96: 24 x 48 / 96 = 12 h, 60,000. "BL" without
// grouping hours posts nothing.
TEST_F(Lq29nEnd, ProportionOfTheCountedDays) {
  for (const char* code : {"ON", "BL"}) {
    SCOPED_TRACE(code);
    startOver();
    TNM.DIAS_P = 15;
    period(june(1), june(15));
    member("GP", "0001");
    liquidated("0001", std::string(code) == "ON" ? 48 : 0, 0);
    vars({{"Dia_F", "F"}, {"Dia_D", "D"}, {"Proporcional", code}, {"AgrupProp", "GP", "Ag"}});
    LQ29N();
    test::expectMovements(std::string(code) == "ON" ? std::vector<Mv>{{"0020", 12, 60000}}
                                                    : std::vector<Mv>{});
  }
}

}  // namespace
}  // namespace tobra::concepts::lq29n_detail
