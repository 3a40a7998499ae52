// LQ090's month base with vacation days (BM), worked-hours minimums (DB, AMD, DBO) and rest hours
// (COM), on the grouping AC (concept 0001) of the fixture: the monthly run of June 2026 (1 to 30,
// 30 days of 8 hours, 240 hours a month), hourly salary 10,000, working-day factor 1.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/generic/lq090_case_table.h"
#include "platform/data/tables/vacation.h"
#include "support/failing_connection.h"

namespace tobra::concepts {
namespace {

using test::WantedMovement;

// The variable pay of May that the vacation days are valued at, a movement of its own.
const WantedMovement kMay{"0003", 90, 900};

class Lq090MonthBase : public Lq090MovementCaseTest {
 protected:
  // An amount of `code` paid on `on` by an earlier liquidation.
  static void paid(const char* code, rt::Day on, double hours, double value) {
    test::addAccrual({"E1", "M", "N", "2026", "05", "02", code, on, hours, value});
  }
  // A vacation of E1 in force from `leave` to `back` (the return day), paid in the period
  // 2026/`month`/01.
  static void vacation(rt::Day leave, rt::Day back, short number = 1, const char* month = "05") {
    VAC.clear();
    VAC.EMPLEADO = "E1";
    VAC.ANO = 2026;
    VAC.CNS = number;
    VAC.ESTADO = "1";
    VAC.F_SAL_R = leave;
    VAC.F_REG_R = back;
    VAC.ANOP = "2026";
    VAC.MESP = month;
    VAC.PRDP = "01";
    ASSERT_EQ(VAC.add(), data::kNoError);
  }
  // Period 2026/05/01 of the payroll (1 to 31 May) in which the variable pay of grouping BH
  // (concept 0003) was 900.00 for 90 hours.
  static void mayPayPeriod() {
    CPR.clear();
    CPR.TIPO_NOM = "M";
    CPR.CLASE_NOM = "N";
    CPR.ANO = "2026";
    CPR.MES = "05";
    CPR.PERIODO = "01";
    CPR.F_INI = rt::date(5, 1, 2026);
    CPR.F_FIN = rt::date(5, 31, 2026);
    ASSERT_EQ(CPR.add(), data::kNoError);
    test::groupingMember("BH", "0003");
    test::addMovement({"M", "N", "2026", "05", "01", "E1", "0003", "", 90, 900});
  }
  // The day table of June and July 2026: Sundays "D", every other day "H".
  static void dayTable() {
    GLO.TAB_D.free();
    for (rt::Day d = rt::date(6, 1, 2026); d <= rt::date(7, 31, 2026); ++d) {
      GLO.TAB_D.clearBuffer();
      GLO.TAB_D.FchDia = d;
      GLO.TAB_D.TipDia = rt::weekday(d) == 0 ? "D" : "H";
      GLO.TAB_D.add();
    }
  }
};

// BM: the run's 1,000 of 0001 plus 500 paid earlier in June, plus the month's vacation days at the
// variable pay per day of May, 900.00 over 90 / 8 x 1 = 11.25 days = 80 a day:
//   20-27 June (return on the 28th): 8 days, 640: 2,140;
//   leave on 25 May, return on 3 July: the whole month, 30 days, 2,400: 3,900;
//   leave on 20 June, return on 1 July: the window ends on 30 June, 11 days, 880: 2,380;
//   two records, 2-5 June (return on the 6th) and 20-27 June: each on its own days, 4 + 8 = 12
//     days, 960: 2,460 (not the 26 days from the first leave to the last return);
//   no vacation, no "Agrup_Cpt_BH" or a payment period not in the calendar: 1,500.
TEST_F(Lq090MonthBase, MonthBaseWithVacationDays) {
  const auto bm = [](std::function<void()> extra, bool bh = true) {
    return [=] {
      vars({{"TpBase", "BM"}});
      if (bh) vars({{"Agrup_Cpt_BH", "BH", "Ag"}});
      test::movementOfTheRun("0001", 0, 1000);
      paid("0001", rt::date(6, 5, 2026), 0, 500);
      paid("0001", rt::date(5, 31, 2026), 0, 99999);  // the month before
      mayPayPeriod();
      extra();
    };
  };
  const auto june = [](int d) { return rt::date(6, d, 2026); };
  const std::vector<Case> cases{
      {"in the month", bm([=] { vacation(june(20), june(28)); }), {kMay, {"0700", 0, 2140}}},
      {"across the month", bm([=] { vacation(rt::date(5, 25, 2026), rt::date(7, 3, 2026)); }),
       {kMay, {"0700", 0, 3900}}},
      {"return after the month", bm([=] { vacation(june(20), rt::date(7, 1, 2026)); }),
       {kMay, {"0700", 0, 2380}}},
      {"two records", bm([=] {
         vacation(june(2), june(6), 1);
         vacation(june(20), june(28), 2);
       }), {kMay, {"0700", 0, 2460}}},
      {"no vacation", bm([] {}), {kMay, {"0700", 0, 1500}}},
      {"no grouping", bm([=] { vacation(june(20), june(28)); }, false), {kMay, {"0700", 0, 1500}}},
      {"payment period not in the calendar", bm([=] { vacation(june(20), june(28), 1, "04"); }),
       {kMay, {"0700", 0, 1500}}},
  };
  runCases(cases);
}

// After BM the calendar buffer holds the run's own period again; a refused read of the vacation
// records posts nothing, with the always-written trace row.
TEST_F(Lq090MonthBase, MonthBaseLeavesTheRunPeriodAndFailsSafe) {
  const auto setUp = [&] {
    startOver();
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", "BM"}, {"Agrup_Cpt_BH", "BH", "Ag"}});
    test::movementOfTheRun("0001", 0, 1000);
    mayPayPeriod();
    vacation(rt::date(6, 20, 2026), rt::date(6, 28, 2026));
    CPR.clear();
  };
  setUp();
  run();
  test::expectMovements({kMay, {"0700", 0, 1640}});
  EXPECT_EQ(CPR.MES.trim(), "06");
  EXPECT_EQ(CPR.F_INI, rt::date(6, 1, 2026));
  EXPECT_EQ(CPR.F_FIN, rt::date(6, 30, 2026));

  test::FailingRead failing("SELECT * FROM VAC  WHERE  VAC.EMPLEADO = ", 1);
  setUp();
  run();
  EXPECT_TRUE(failing.failed());
  test::expectMovements({kMay});
  EXPECT_EQ(tracesWith(" LQ090 ERROR EN VAC "), 1);
}

// The hours of the month's vacation days count as hours paid in the top-up minimum: BM's 1,000 of
// 0001 (100 hours) plus 8 vacation days at 80 = 1,640; "TopeMin" 24,000 ("M") for 240 hours is
// projected on 100 + 8 x 8 = 164 hours: 16,400, less 1,640: 14,760 (8,360 without the vacation).
TEST_F(Lq090MonthBase, VacationHoursCountTowardsTheMinimum) {
  vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", "BM"}, {"Agrup_Cpt_BH", "BH", "Ag"},
        {"TopeMin", "24000"}, {"TpTope", "M"}, {"AgrupBasico", "AC", "Ag"},
        {"AgrupHrsPag", "AC", "Ag"}});
  test::movementOfTheRun("0001", 100, 1000);
  mayPayPeriod();
  vacation(rt::date(6, 20, 2026), rt::date(6, 28, 2026));
  run();
  test::expectMovements({kMay, {"0700", 0, 14760}});
}

// The minimums with seniority on 7 June: 24 of the 30 days worked, 192 of 240 hours.
//   DB, "ValorMin" unset: the period salary 6.25 x 8 x 30 = 1,500 x 192 / 240 = cap 1,200; a
//     novelty of 1,000 passes, 1,300 becomes 1,200; "ValorMin" 149950 (1,499.50): 1,199.6 rounds
//     to 1,200;
//   AMD with 1,499.50: 1,199 (the fraction dropped) less CP's 100 in the run and 99 paid in June:
//     1,000; paid 1,199: nothing;
//   0 hours a day: DB and AMD give nothing.
TEST_F(Lq090MonthBase, WorkedHoursMinimums) {
  const auto minimum = [](const char* method, double novelty, const char* valorMin, double runPaid,
                          double earlierPaid) {
    return [=] {
      GLO.W_SALH_ACT = 6.25;
      EMP.F_ANTIGUEDAD = rt::date(6, 7, 2026);
      std::vector<Var> v{{"TpBase", method}, {"CptoPago", "CP", "No"}};
      if (valorMin[0] != '\0') v.push_back({"ValorMin", valorMin});
      vars(v);
      test::groupingMember("CP", "0002");
      if (novelty > 0) test::reportNovelties({{"0001", 0, novelty}}, rt::date(6, 10, 2026));
      if (runPaid > 0) test::movementOfTheRun("0002", 0, runPaid);
      if (earlierPaid > 0) paid("0002", rt::date(6, 3, 2026), 0, earlierPaid);
    };
  };
  const std::vector<Case> cases{
      {"DB passes", minimum("DB", 1000, "", 0, 0), {{"0700", 0, 1000}}},
      {"DB capped", minimum("DB", 1300, "", 0, 0), {{"0700", 0, 1200}}},
      {"DB rounds", minimum("DB", 1300, "149950", 0, 0), {{"0700", 0, 1200}}},
      {"DB no novelty", minimum("DB", 0, "", 0, 0), {}},
      {"AMD truncates", minimum("AMD", 0, "149950", 100, 99), {{"0700", 0, 1000}}},
      {"AMD paid", minimum("AMD", 0, "149950", 1100, 99), {}},
      {"DB no hours a day", [=] { minimum("DB", 1000, "", 0, 0)(); TNM.HRS_DIA = 0; }, {}},
      {"AMD no hours a day", [=] { minimum("AMD", 0, "149950", 0, 0)(); TNM.HRS_DIA = 0; }, {}},
  };
  runCases(cases);
}

// DBO with the cap of 1,200 of the case above and CP's 900 in the run: a shortfall of 300.
//   novelty 1,000: 300 under 0801, then 700 / 2 = 350 under 0802 and 350 under 0803;
//   novelty 250: 250 under 0801 only; novelty 1,001: 300, then 350.5 -> 351 and 350;
//   CP's 1,200 paid: shortfall 0, the first part of 0 is not posted: 500 and 500;
//   CP's 1,300 paid: above the cap, nothing;
//   "ValorMin" 149950: cap 1,199 (fraction dropped), novelty 1,500: 299, then 1,201 / 2 = 600.5
//     -> 601 and 600;
//   "OtroCpt" blank with the novelty 250: the concept's own 0700, recorded once;
//   0 hours a day: shortfall 0, the novelty 1,000 spread as 500 and 500.
TEST_F(Lq090MonthBase, ShortfallSpreadOverThreeConcepts) {
  const auto dbo = [](double novelty, double runPaid, const char* valorMin = "",
                      bool first = true) {
    return [=] {
      GLO.W_SALH_ACT = 6.25;
      EMP.F_ANTIGUEDAD = rt::date(6, 7, 2026);
      std::vector<Var> v{{"TpBase", "DBO"}, {"CptoPago", "CP"}, {"OtroCpt2", "0802"},
                         {"TipoCpt2", "1"}, {"OtroCpt3", "0803"}, {"TipoCpt3", "1"}};
      if (first) v.push_back({"OtroCpt", "0801"});
      if (valorMin[0] != '\0') v.push_back({"ValorMin", valorMin});
      vars(v);
      test::groupingMember("CP", "0002");
      test::reportNovelties({{"0001", 0, novelty}}, rt::date(6, 10, 2026));
      test::movementOfTheRun("0002", 0, runPaid);
    };
  };
  const std::vector<Case> cases{
      {"three parts", dbo(1000, 900), {{"0801", 0, 300}, {"0802", 0, 350}, {"0803", 0, 350}}},
      {"one part", dbo(250, 900), {{"0801", 0, 250}}},
      {"odd rest", dbo(1001, 900), {{"0801", 0, 300}, {"0802", 0, 351}, {"0803", 0, 350}}},
      {"no shortfall", dbo(1000, 1200), {{"0802", 0, 500}, {"0803", 0, 500}}},
      {"above the cap", dbo(1000, 1300), {}},
      {"truncated cap", dbo(1500, 900, "149950"),
       {{"0801", 0, 299}, {"0802", 0, 601}, {"0803", 0, 600}}},
      {"blank first code", dbo(250, 900, "", false), {{"0700", 0, 250}}},
      {"no hours a day", [=] { dbo(1000, 900)(); TNM.HRS_DIA = 0; },
       {{"0802", 0, 500}, {"0803", 0, 500}}},
  };
  runCases(cases);
}

// COM over June (30 days, 26 of type "H", 4 Sundays "D"), 8 hours a day, "FACTOR" 800 (8.00),
// factor 1, 208 hours paid (108 in the run, 100 earlier in June): window 240 hours, working 208,
// rest 32: 208 x 32 / 208 = 32 hours x 10,000 = 320,000.
//   "DD": the Sundays counted twice, 8 days, 64 working hours, rest 176: 208 x 176 / 64 = 572;
//   "CtrolHrsMes" "S" with 260 hours a month: rest 52, 52 hours; "s" is not "S": 32 hours;
//   "FACTOR" unset: nothing; no day of the listed types ("X"): nothing, with a trace row;
//   the period 1-30 July ("TipDias" "P"), 26 "H" days to the 30th, 208 hours in the run:
//     "Pag31" "S" takes in the 31st: 248 hours, 27 working days, 216 hours: 208 x 32 / 216;
//     without it: 240 - 208 = 32, 208 x 32 / 208 = 32.
TEST_F(Lq090MonthBase, RestHours) {
  const auto com = [](std::vector<Var> extra, bool paidBefore = true) {
    return [=] {
      dayTable();
      std::vector<Var> v{{"TpBase", "COM"}, {"TiposdeDias", "H"}, {"FACTOR", "800"}};
      for (const Var& e : extra) {
        bool replaced = false;
        for (Var& x : v)
          if (x.name == e.name) { x = e; replaced = true; }
        if (!replaced) v.push_back(e);
      }
      vars(v);
      if (paidBefore) {
        test::movementOfTheRun("0001", 108, 0);
        paid("0001", rt::date(6, 12, 2026), 100, 0);
      }
    };
  };
  const auto july = [](std::function<void()> base) {
    return [=] {
      base();
      test::periodAndItsMonth(rt::date(7, 1, 2026), rt::date(7, 30, 2026));
      test::movementOfTheRun("0001", 208, 0);
    };
  };
  const std::vector<Case> cases{
      {"month", com({}), {{"0700", 32, 320000}}},
      {"letter twice", com({{"TiposdeDias", "DD"}}), {{"0700", 572, 5720000}}},
      {"month hours", [=] { com({{"CtrolHrsMes", "S"}})(); TNM.HORS_POR_MES = 260; },
       {{"0700", 52, 520000}}},
      {"month hours lower case", [=] { com({{"CtrolHrsMes", "s"}})(); TNM.HORS_POR_MES = 260; },
       {{"0700", 32, 320000}}},
      {"no factor", com({{"FACTOR", ""}}), {}},
      {"no listed day", com({{"TiposdeDias", "X"}}), {}},
      {"day 31", july(com({{"TipDias", "P"}, {"Pag31", "S"}}, false)),
       {{"0700", 208.0 * 32 / 216, 208.0 * 32 / 216 * 10000}}},
      {"no day 31", july(com({{"TipDias", "P"}}, false)), {{"0700", 32, 320000}}},
  };
  runCases(cases);

  startOver();
  vars({{"Agrup_Cpt_AC", "AC", "Ag"}});
  com({{"TiposdeDias", "X"}})();
  run();
  test::expectMovements({});
  EXPECT_EQ(tracesWith("horas laborables (COM) en cero"), 1);
}

}  // namespace
}  // namespace tobra::concepts
