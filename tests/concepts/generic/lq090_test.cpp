// LQ090, the generic concept: the values reported and carried in for the concept, and the
// posting gate of the result's sign.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/generic/lq090_fixture.h"

namespace tobra::concepts {
namespace {

using test::ReportedNovelty;
using test::WantedMovement;

class Lq090Body : public Lq090Test {};

// The base L gives 1,000 (the run's value of 0001) whenever the calculation runs.
//   blank, reported 500 / 2 h: ignored, the calculation: 1,000;
//   "S", reported 500 / 2 h: the reported value, no calculation: 500 / 2 h;
//   "S", nothing reported: 1,000;
//   "L", reported 500 / 2 h and carried in 300 / 1 h: the carried-in value replaces the reported
//     one, the calculation adds: 1,300 / 1 h;
//   "I", carried in 0 / 4 h: a movement of 0 with the 4 hours, then the calculation 1,000;
//   "E", carried in 100 / 8 h: the calculation starts there: 1,100 / 8 h;
//   "V", reported 500 / 0 h: nothing at all; "V", reported 500 / 2 h: 500 + 1,000 / 2 h;
//   "p" (lower case) is "P": the carried-in 300 dropped, 1,000.
TEST_F(Lq090Body, ReportedAndCarriedInValuesByRespetarNVN) {
  struct Case {
    const char* mode;
    std::vector<ReportedNovelty> novelties;
    std::vector<WantedMovement> want;
  };
  const std::vector<Case> cases{
      {"", {{"0700", 2, 500}}, {{"0700", 0, 1000}}},
      {"S", {{"0700", 2, 500}}, {{"0700", 2, 500}}},
      {"S", {}, {{"0700", 0, 1000}}},
      {"L", {{"0700", 2, 500}, {"0700", 1, 300, "2"}}, {{"0700", 1, 1300}}},
      {"I", {{"0700", 4, 0, "2"}}, {{"0700", 4, 0}, {"0700", 0, 1000}}},
      {"E", {{"0700", 8, 100, "2"}}, {{"0700", 8, 1100}}},
      {"V", {{"0700", 0, 500}}, {}},
      {"V", {{"0700", 2, 500}}, {{"0700", 2, 1500}}},
      {"p", {{"0700", 1, 300, "2"}}, {{"0700", 0, 1000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("RespetarNVN '") + c.mode + "'");
    startOver();
    baseL(1000);
    if (c.mode[0] != '\0') vars({{"RespetarNVN", c.mode}});
    test::reportNovelties(c.novelties, rt::date(6, 10, 2026));
    run();
    test::expectMovements(c.want);
  }
}

// "E" leaves the carried-in registers at 0; "S" leaves them as they came.
TEST_F(Lq090Body, CarriedInRegistersAfterTheStart) {
  baseL(1000);
  vars({{"RespetarNVN", "E"}});
  test::reportNovelties({{"0700", 8, 100, "2"}}, rt::date(6, 10, 2026));
  run();
  EXPECT_EQ(GLO.W_VLR_P, 0);
  EXPECT_EQ(GLO.W_HRS_P, 0);
}

// A negative result (reported -500 under "S") is posted only with "ProcNeg" "S" in any case.
TEST_F(Lq090Body, NegativeResultPostedOnlyWithProcNeg) {
  for (const char* procNeg : {"s", "S", ""}) {
    SCOPED_TRACE(std::string("ProcNeg '") + procNeg + "'");
    startOver();
    baseL(1000);
    vars({{"RespetarNVN", "S"}});
    if (procNeg[0] != '\0') vars({{"ProcNeg", procNeg}});
    test::reportNovelties({{"0700", 0, -500}}, rt::date(6, 10, 2026));
    run();
    expectPosted(procNeg[0] != '\0' ? -500 : 0);
  }
}

}  // namespace
}  // namespace tobra::concepts
