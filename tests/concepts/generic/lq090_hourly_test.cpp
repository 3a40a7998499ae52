// LQ090's hourly-salary methods NB, NBM, NH1, HS, HB, PP and AJH, on the grouping AC (concept
// 0001) of the fixture: June 2026, 8 hours a day, 30 days a period, 240 hours a month, hourly
// salary 10,000, working-day factor 1, seniority date 1 January 2020.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/generic/lq090_case_table.h"
#include "platform/data/tables/salary.h"

namespace tobra::concepts {
namespace {

using test::WantedMovement;

class Lq090Hourly : public Lq090MovementCaseTest {
 protected:
  // Hours of AC paid on `paid` by an earlier liquidation.
  static void paidHours(rt::Day paid, double hours, double value = 0) {
    test::addAccrual({"E1", "M", "N", "2026", "05", "02", "0001", paid, hours, value});
  }
  // A row of template T1 of E1 for concept `code`.
  static void templateRow(const char* code, double value) {
    static thread_local EMPC_Table writer;
    writer.clear();
    writer.EMPLEADO = "E1";
    writer.CNSEMPB = "T1";
    writer.CONCEPTO = code;
    writer.VALOR = value;
    ASSERT_EQ(writer.add(), data::kNoError);
  }
};

// NB and NH1 value the 6 reported hours of 0001 at 10,000: 60,000; only NH1 hands the hours on.
// NBM: 0.5 reported at an hourly salary of 10.00, 240 hours a month, factor 1: 1,200.
// HS with the entry's factor 1.5: 12 hours paid on 5 June and 7 on 20 May; "M" counts from 1 June:
// 12 x 10,000 x 1.5 = 180,000 with 12 hours; blank from the seniority date: 19 hours, 285,000.
TEST_F(Lq090Hourly, NoveltyAndAccumulatedHours) {
  const std::vector<Case> cases{
      {"NB", [] {
         vars({{"TpBase", "NB"}});
         test::reportNovelties({{"0001", 6, 700}}, rt::date(6, 10, 2026));
       }, {{"0700", 0, 60000}}},
      {"NH1", [] {
         vars({{"TpBase", "NH1"}});
         test::reportNovelties({{"0001", 6, 700}}, rt::date(6, 10, 2026));
       }, {{"0700", 6, 60000}}},
      {"NBM", [] {
         GLO.W_SALH_ACT = 10;
         vars({{"TpBase", "NBM"}});
         test::reportNovelties({{"0001", 0.5, 0}}, rt::date(6, 10, 2026));
       }, {{"0700", 0, 1200}}},
      {"HS from the month", [] {
         GLO.TAB_C.Factor = 1.5;
         vars({{"TpBase", "HS"}, {"TipAcu", "m"}});
         paidHours(rt::date(6, 5, 2026), 12);
         paidHours(rt::date(5, 20, 2026), 7);
       }, {{"0700", 12, 180000}}},
      {"HS from the seniority date", [] {
         GLO.TAB_C.Factor = 1.5;
         vars({{"TpBase", "HS"}});
         paidHours(rt::date(6, 5, 2026), 12);
         paidHours(rt::date(5, 20, 2026), 7);
         paidHours(rt::date(12, 31, 2019), 100);  // before the seniority date
       }, {{"0700", 19, 285000}}},
  };
  runCases(cases);
}

// HB: 10 hours of 0001 in the run at 1,000 an hour; the flexible amount of template T1 over
// "AgrupEmpC" FX (concept 0005, 120,000) for 8 x 15 hours is 1,000 an hour: 10 x 2,000 = 20,000,
// and the movement's base is the monthly salary 1,000 x 240 x 1 = 240,000. A salary type other
// than "F" pays the hours at the salary alone: 10,000; no hours: nothing; no hours in a period
// (0 days) for a flexible salary: nothing, with a trace row.
TEST_F(Lq090Hourly, RunHoursWithTheFlexiblePart) {
  const auto setUp = [&](const char* salaryType, double hours, double days) {
    startOver();
    GLO.W_SALH_ACT = 1000;
    TNM.DIAS_P = days;
    HSL.TPSALARIO = salaryType;
    HSL.CNSEMPB = "T1";
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", "HB"}, {"AgrupEMPC", "FX"}});
    test::groupingMember("FX", "0005");
    templateRow("0005", 120000);
    if (hours > 0) test::movementOfTheRun("0001", hours, 0);
  };
  setUp("f", 10, 15);
  run();
  auto got = test::postedMovements();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_DOUBLE_EQ(got[0].valor, 20000);
  EXPECT_DOUBLE_EQ(got[0].horas, 10);
  EXPECT_DOUBLE_EQ(got[0].base, 240000);

  setUp("H", 10, 15);
  run();
  test::expectMovements({{"0700", 10, 10000}});

  setUp("F", 0, 15);
  run();
  test::expectMovements({});

  setUp("F", 10, 0);
  run();
  test::expectMovements({});
  EXPECT_EQ(tracesWith("TNM:HRS_DIA x TNM:DIAS_P"), 1);
}

// PP: the reported hours x the monthly salary (10 x 100 hours = 1,000) / "FACTOR" 24000 (240.00):
// 10 hours give 41.666...: "T" keeps it, blank gives 42, "M" 0 (nothing); an exact half rounds
// down: 3 hours give 12.5 -> 12, and 360 hours 1,500 -> 1,000 under "M"; no "FACTOR": nothing.
TEST_F(Lq090Hourly, HoursAtAMonthlyDivisor) {
  const auto pp = [](double hours, const char* rounding, const char* factor) {
    return [=] {
      GLO.W_SALH_ACT = 10;
      TNM.HORS_POR_MES = 100;
      std::vector<Var> v{{"TpBase", "PP"}, {"RedondeoB", rounding}};
      if (factor[0] != '\0') v.push_back({"FACTOR", factor});
      vars(v);
      test::reportNovelties({{"0001", hours, 0}}, rt::date(6, 10, 2026));
    };
  };
  const std::vector<Case> cases{
      {"T", pp(10, "t", "24000"), {{"0700", 0, 10000.0 / 240}}},
      {"blank", pp(10, "", "24000"), {{"0700", 0, 42}}},
      {"M", pp(10, "M", "24000"), {}},
      {"half, blank", pp(3, "", "24000"), {{"0700", 0, 12}}},
      {"half, M", pp(360, "M", "24000"), {{"0700", 0, 1000}}},
      {"no factor", pp(10, "T", ""), {}},
  };
  runCases(cases);
}

// AJH for the period 16-30 June at 5,000 an hour and 8 hours a day: the days 1-15 June are worth
// 5,000 x 8 x 15 = 600,000, less the 450,000 AC paid for them: 150,000 (a payment of 30 May is
// outside the window). Paid 600,000: nothing. Seniority on 10 June: 6 days, 240,000; seniority on
// 20 June (after the window): no days before the period, nothing. A period from 1 June takes the
// whole of May: 5,000 x 8 x 31 = 1,240,000 less 1,000,000 paid on 15 May: 240,000.
TEST_F(Lq090Hourly, DaysBeforeThePeriodAgainstWhatWasPaid) {
  const auto ajh = [](rt::Day start, rt::Day seniority, double paid, rt::Day paidOn) {
    return [=] {
      GLO.W_SALH_ACT = 5000;
      GLO.F_INICIAL = start;
      EMP.F_ANTIGUEDAD = seniority;
      vars({{"TpBase", "AJH"}});
      if (paid > 0) paidHours(paidOn, 0, paid);
      paidHours(rt::date(5, 30, 2026), 0, 70000);
    };
  };
  const rt::Day jan2020 = rt::date(1, 1, 2020);
  const rt::Day june16 = rt::date(6, 16, 2026);
  const std::vector<Case> cases{
      {"from the 16th", ajh(june16, jan2020, 450000, rt::date(6, 15, 2026)), {{"0700", 0, 150000}}},
      {"all paid", ajh(june16, jan2020, 600000, rt::date(6, 1, 2026)), {}},
      {"seniority in the window", ajh(june16, rt::date(6, 10, 2026), 0, 0), {{"0700", 0, 240000}}},
      {"seniority after the window", ajh(june16, rt::date(6, 20, 2026), 0, 0), {}},
      {"from the 1st", ajh(rt::date(6, 1, 2026), jan2020, 930000, rt::date(5, 15, 2026)),
       {{"0700", 0, 240000}}},
  };
  runCases(cases);
}

}  // namespace
}  // namespace tobra::concepts
