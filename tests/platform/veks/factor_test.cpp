// The working-day factor, and the structure-index lookup over the same employee context.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/structure.h"
#include "platform/veks/factor.h"
#include "platform/veks/lookups.h"
#include "platform/veks/settings.h"
#include "support/db_fixture.h"

namespace tobra::veks {
namespace {

TEST(VeksFactor, PartTimeShareAndGuards) {
  struct Case {
    const char* code;
    double hoursOfPeriod, hoursOfDay, daysOfPeriod;
    double factor;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases{
      {"P", 60, 8, 15, 0.5},     // 60 / (8 x 15 = 120)
      {" p ", 96, 8, 15, 0.8},   // 96 / 120
      {"P", 240, 8, 15, 2.0},    // more than full time: 240 / 120, not capped
      {"P", 0, 8, 15, 1.0},      // no hours of its own
      {"P", -10, 8, 15, 1.0},
      {"P", 60, 0, 15, 1.0},     // divisor 0
      {"P", 60, 8, 0, 1.0},
      {"P", nan, 8, 15, 1.0},
      {"P", 60, inf, 15, 1.0},
      {"C", 60, 8, 15, 1.0},     // full-time codes
      {"", 60, 8, 15, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.code + "' " + std::to_string(c.hoursOfPeriod));
    EMP.N_HRS_P = c.hoursOfPeriod;
    TNM.HRS_DIA = c.hoursOfDay;
    TNM.DIAS_P = c.daysOfPeriod;
    EXPECT_DOUBLE_EQ(O_FACTOR(c.code), c.factor);
  }
  EMP.N_HRS_P = 0;
  TNM.HRS_DIA = 0;
  TNM.DIAS_P = 0;
}

TEST(VeksFactor, LogsItsCall) {
  clearCallLog();
  setCallLog(true);
  EMP.N_HRS_P = 60;
  TNM.HRS_DIA = 8;
  TNM.DIAS_P = 15;
  O_FACTOR("P");
  setCallLog(false);
  auto log = callLog();
  clearCallLog();
  EMP.N_HRS_P = 0;
  TNM.HRS_DIA = 0;
  TNM.DIAS_P = 0;
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].name, "O_FACTOR");
  EXPECT_EQ(log[0].args, std::vector<std::string>{"P"});
  EXPECT_EQ(log[0].result, "0.5");
}

class VeksLookups : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    index("CIA1", "CCOSTO", "1");
    index("CIA1", "DIVISION", "");
    index("CIA2", "AREA", "1");
    GLO.CIAUSR = "CIA1 ";
  }
  void TearDown() override {
    GLO.CIAUSR = "";
    TRC.clear();
    invalidateRunCaches();
    test::DbTest::TearDown();
  }
  static void index(const char* company, const char* name, const char* hierarchy) {
    TRC.clear();
    TRC.COMPANIA = company;
    TRC.INDICE = name;
    TRC.INDJERARQUIA = hierarchy;
    ASSERT_EQ(TRC.add(), data::kNoError);
  }
};

TEST_F(VeksLookups, StructureIndexOfTheUsersCompany) {
  struct Case {
    const char* index;
    const char* result;
  };
  const std::vector<Case> cases{
      {"CCOSTO", "CCOSTO"}, {" ccosto  ", "CCOSTO"}, {"DIVISION", "DIVISION"},
      {"AREA", ""},  // defined for another company only
      {"OFICIO", ""}, {"", ""},
  };
  TRC.clear();
  TRC.INDICE = "KEEP";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(VERDTR(c.index), c.result);
  }
  EXPECT_EQ(TRC.INDICE.str(), "KEEP");  // the caller's buffer is not moved
  GLO.CIAUSR = "CIA2";
  EXPECT_EQ(VERDTR("AREA"), "AREA");
  EXPECT_EQ(VERDTR("CCOSTO"), "");
  EXPECT_TRUE(traceRows().empty());
}

}  // namespace
}  // namespace tobra::veks
