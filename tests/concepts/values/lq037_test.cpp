// LQ037, reported hours by novelty. The fixture's employee (hourly salary 10,000); concept 0700
// with factor 1; its novelties in GLO:TAB_N as each case gives them, between a novelty of 0600
// before and one of 0800 after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/values/lq037/lq037.h"
#include "concepts/values/values_fixture.h"
#include "platform/data/tables/movements.h"
#include "restriction/restriction_values.h"

namespace tobra::concepts {
namespace {

rt::Day jun(int d) { return rt::date(6, d, 2026); }

struct Entry {
  const char* conceptCode;
  double hours;
  const char* costCentre;
  double percentage;
  int day;  // liquidation date and start date of the novelty, in June
  const char* reference = "";
  const char* operation = "";
};

// One posted movement with what LQ037 hands the movement writer.
struct Posted {
  std::string conceptCode, costCentre;
  double hours = 0, value = 0, percentage = 0;
  rt::Day liquidated = 0, start = 0;
};

class Lq037Test : public ValuesTest {
 protected:
  Lq037Test() : ValuesTest("LQ037") {}
  void SetUp() override {
    ValuesTest::SetUp();
    GLO.TAB_C.Factor = 1;
  }
  static void entries(const std::vector<Entry>& list) {
    GLO.TAB_N.free();
    std::vector<Entry> all{{"0600", 9, "Z", 0, 1}};
    all.insert(all.end(), list.begin(), list.end());
    all.push_back({"0800", 7, "Z", 0, 30});
    for (const Entry& e : all) {
      GLO.TAB_N.clearBuffer();
      GLO.TAB_N.CONCEPTO = e.conceptCode;
      GLO.TAB_N.HORAS = e.hours;
      GLO.TAB_N.CCOSTO = e.costCentre;
      GLO.TAB_N.PORCENTAJE = e.percentage;
      GLO.TAB_N.F_P_LIQ = jun(e.day);
      GLO.TAB_N.F_NOVEDAD = jun(e.day);
      GLO.TAB_N.FECHA_INICIO_DATE = jun(e.day);
      GLO.TAB_N.N_PRESTAMO = e.reference;
      GLO.TAB_N.OPERACION = e.operation;
      GLO.TAB_N.add();
    }
    GLO.TAB_N.clearBuffer();
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }
  static std::vector<Posted> posted() {
    std::vector<Posted> out;
    MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back({reader.CONCEPTO.trim(), reader.CCOSTO.trim(), reader.HORAS, reader.VALOR,
                     reader.PORCENTAJE, reader.F_LIQ.date, reader.FECHA_INICIO.date});
    return out;
  }
  static void expectPosted(const std::vector<Posted>& want) {
    const std::vector<Posted> got = posted();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("movement " + std::to_string(i + 1));
      EXPECT_EQ(got[i].conceptCode, want[i].conceptCode);
      EXPECT_EQ(got[i].costCentre, want[i].costCentre);
      EXPECT_NEAR(got[i].hours, want[i].hours, 1e-9);
      EXPECT_NEAR(got[i].value, want[i].value, 1e-6);
      EXPECT_NEAR(got[i].percentage, want[i].percentage, 1e-9);
      EXPECT_EQ(got[i].liquidated, want[i].liquidated);
      EXPECT_EQ(got[i].start, want[i].start);
    }
  }
};

// Novelties 2 h (centre A, 25 %, the 5th), 3 h (A, 35 %, the 6th), 4 h (B, 75 %, the 7th):
//   by group: A with 5 h at the second novelty's 35 % and dates (the 6th), then B with 4 h at
//     75 % and the 7th: each group its own last novelty's, not the next one's;
//   novelty by novelty ("LiqIndv" "S"): three movements, each its own;
//   "PorNovedad" "S": one movement of all 9 hours with value 0 (the buffer as the walk left it:
//     no novelty of the concept, so neither percentage nor dates);
//   references R1, R1, R2 in one cost centre: two groups, as cost centres would.
TEST_F(Lq037Test, GroupsEntriesAndTotal) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::vector<Entry> entries;
    std::vector<Posted> wanted;
  };
  const std::vector<Entry> centres{{"0700", 2, "A", 25, 5}, {"0700", 3, "A", 35, 6},
                                   {"0700", 4, "B", 75, 7}};
  const std::vector<Case> cases{
      {"by group", {}, centres,
       {{"0700", "A", 5, 0, 35, jun(6), jun(6)}, {"0700", "B", 4, 0, 75, jun(7), jun(7)}}},
      {"novelty by novelty", {{"LiqIndv", "S"}}, centres,
       {{"0700", "A", 2, 0, 25, jun(5), jun(5)},
        {"0700", "A", 3, 0, 35, jun(6), jun(6)},
        {"0700", "B", 4, 0, 75, jun(7), jun(7)}}},
      {"the total", {{"PorNovedad", "S"}}, centres, {{"0700", "C0", 9, 0, 0, jun(30), 0}}},
      {"by reference",
       {},
       {{"0700", 2, "A", 25, 5, "R1"}, {"0700", 3, "A", 35, 6, "R1"}, {"0700", 4, "A", 75, 7, "R2"}},
       {{"0700", "A", 5, 0, 35, jun(6), jun(6)}, {"0700", "A", 4, 0, 75, jun(7), jun(7)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    entries(c.entries);
    LQ037();
    expectPosted(c.wanted);
  }
}

// The percentage of a novelty without one: the factor's part above 1 (1.35: 35 %), never below
// 0 (0.8: 0). With "ValoriceBAS" "S" and "CptBAS" 0701, 8 hours at an hourly salary of 12.5 are
// also posted as 100 under 0701, unless the restriction layer forbids the movement: then neither
// is posted. Without reported values (the novelties of operation "3" do not
// count) nothing is posted. "Npag" "S": nothing.
TEST_F(Lq037Test, PercentageSecondPostingAndNothingReported) {
  struct Case {
    const char* name;
    double factor;
    std::vector<Var> vars;
    const char* operation;
    std::vector<Posted> wanted;
  };
  const std::vector<Case> cases{
      {"factor 1.35", 1.35, {}, "", {{"0700", "A", 8, 0, 35, jun(5), jun(5)}}},
      {"factor 0.8", 0.8, {}, "", {{"0700", "A", 8, 0, 0, jun(5), jun(5)}}},
      {"valued at the hourly salary", 1, {{"ValoriceBAS", "S"}, {"CptBAS", "0701"}}, "",
       {{"0700", "A", 8, 0, 0, jun(5), jun(5)}, {"0701", "A", 8, 100, 0, jun(5), jun(5)}}},
      {"valued, no concept", 1, {{"ValoriceBAS", "S"}}, "",
       {{"0700", "A", 8, 0, 0, jun(5), jun(5)}}},
      {"restricted", 1, {{"ValoriceBAS", "S"}, {"CptBAS", "0701"}}, "", {}},
      {"nothing reported", 1.35, {}, "3", {}},
      {"Npag", 1.35, {{"Npag", "S"}}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (std::string(c.name) == "restricted") {
      GLO.W_VAC = 2;
      GLO.TAB_C.Pol_Restric = "RTDNN";
      restriction::RT.N_RCALL = 1;  // every restricted posting of the employee forbidden
    }
    GLO.TAB_C.Factor = c.factor;
    GLO.W_SALH_ACT = 12.5;
    vars(c.vars);
    entries({{"0700", 8, "A", 0, 5, "", c.operation}});
    LQ037();
    expectPosted(c.wanted);
  }
}

}  // namespace
}  // namespace tobra::concepts
