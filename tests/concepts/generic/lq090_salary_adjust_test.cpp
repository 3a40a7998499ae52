// LQ090's completion methods: the monthly basic salary (AJB), the salary of the hours paid in the
// month (AJS), the legal minimum of the month (AJM) and the retroactive part of a raise (RETR).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/generic/lq090_fixture.h"
#include "platform/data/tables/salary.h"
#include "support/builders.h"
#include "support/failing_connection.h"

namespace tobra::concepts {
namespace {

using test::WantedMovement;

class Lq090SalaryAdjust : public Lq090Test {
 protected:
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::vector<WantedMovement> want;
  };
  void runCases(const std::vector<Case>& cases, const std::vector<Var>& common) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      startOver();
      vars(common);
      c.setUp();
      run();
      test::expectMovements(c.want);
    }
  }
  // The first fortnight of the month of `first` (its 1st), 15 days a period.
  static void setRunIdentityOf(rt::Day first) {
    GLO.F_INICIAL = GLO.F_I = first;
    GLO.F_FINAL = first + 14;
    GLO.F_F = rt::date(rt::monthOf(first), rt::lastDayOfMonth(rt::monthOf(first), rt::yearOf(first)),
                       rt::yearOf(first));
    GLO.ANO = std::to_string(rt::yearOf(first));
    const int month = rt::monthOf(first);
    GLO.MES = (month < 10 ? "0" : "") + std::to_string(month);
    TNM.DIAS_P = 15;
  }
  // An earlier liquidation (a special period 09) of concept 0001 paid on `paid`.
  static void paidEarlier(rt::Day paid, double hours, double value) {
    test::addAccrual({"E1", "M", "N", "2026", "06", "09", "0001", paid, hours, value});
  }
};

// Hourly salary 5,000 and 240 hours a month: a monthly salary of 1,200,000. The period is the
// second fortnight of June (16 to 30), the month 1 to 30 June; the run pays 0001.
//   AJB: 600,000 in the run + 300,000 paid on the 16th = 900,000: 300,000; nothing paid:
//        nothing; 1,200,000 paid: nothing; 600,000 in the run and 300,000 paid on 5 June (in the
//        month, not the period): 1,200,000 - 600,000 = 600,000.
//   AJS with "Agrup_Cpt_BH" AC: 120 hours and 650,000 in the run + 80 hours and 300,000 paid on
//        5 June: 5,000 x 200 - 950,000 = 50,000; "Agrup_Cpt_BH" blank: nothing; 1,000,000
//        paid for the 200 hours: nothing.
TEST_F(Lq090SalaryAdjust, BasicSalaryAndHoursSalary) {
  const auto fortnight = [] {
    GLO.W_SALH_ACT = 5000;
    GLO.F_INICIAL = rt::date(6, 16, 2026);
  };
  runCases(
      {
          {"AJB", [&] {
             fortnight();
             vars({{"TpBase", "ajb"}});
             test::movementOfTheRun("0001", 0, 600000);
             paidEarlier(rt::date(6, 16, 2026), 0, 300000);
           }, {{"0700", 0, 300000}}},
          {"AJB nothing paid", [&] { fortnight(); vars({{"TpBase", "AJB"}}); }, {}},
          {"AJB all paid", [&] {
             fortnight();
             vars({{"TpBase", "AJB"}});
             test::movementOfTheRun("0001", 0, 1200000);
           }, {}},
          {"AJB over the period only", [&] {
             fortnight();
             vars({{"TpBase", "AJB"}});
             test::movementOfTheRun("0001", 0, 600000);
             paidEarlier(rt::date(6, 5, 2026), 0, 300000);
           }, {{"0700", 0, 600000}}},
          {"AJS over the month", [&] {
             fortnight();
             vars({{"TpBase", "AJS"}, {"Agrup_Cpt_BH", "AC", "Ag"}});
             test::movementOfTheRun("0001", 120, 650000);
             paidEarlier(rt::date(6, 5, 2026), 80, 300000);
           }, {{"0700", 0, 50000}}},
          {"AJS no hours grouping", [&] {
             fortnight();
             vars({{"TpBase", "AJS"}});
             test::movementOfTheRun("0001", 120, 650000);
           }, {}},
          {"AJS all paid", [&] {
             fortnight();
             vars({{"TpBase", "AJS"}, {"Agrup_Cpt_BH", "AC", "Ag"}});
             test::movementOfTheRun("0001", 120, 700000);
             paidEarlier(rt::date(6, 5, 2026), 80, 300000);
           }, {}},
      },
      {{"Agrup_Cpt_AC", "AC", "Ag"}});
}

// Legal minimum 1,300,000, 240 hours a month, 8 hours a day; the run pays 0001 (AC); its hours
// are those of AC when "Agrup_Cpt_BH" is AC.
//   hired before the month, no hours, 1,000,000 paid: 30 days x 8 = 240 hours: 1,300,000 -
//     1,000,000 = 300,000;
//   100 hours and 300,000 paid: 1,300,000 / 240 x 100 = 541,666.67, rounded 541,667: 241,667;
//   July (31 days), hired on the 10th, nothing paid: 31 - 10 + 1 - 1 = 21 days, 168 hours:
//     1,300,000 / 240 x 168 = 910,000;
//   "FinMes" "S" in the first fortnight: nothing; "s": 300,000; "S" in the period that closes
//     the month: 300,000;
//   contract expiring on the month's last day: nothing;
//   completions of 350,000 under "CptoPago" (concept 0710 of the run): 300,000 - 350,000 =
//     -50,000: 50,000 under "CptDev" 0720; "CptDev" blank: nothing.
TEST_F(Lq090SalaryAdjust, MinimumOfTheMonth) {
  const auto minimum = [] {
    VSY.SAL_MIN_LEGA = 1300000;
    vars({{"TpBase", "AJM"}});
  };
  const auto firstFortnight = [] { GLO.F_FINAL = rt::date(6, 15, 2026); };
  runCases(
      {
          {"no hours paid", [&] {
             minimum();
             test::movementOfTheRun("0001", 0, 1000000);
           }, {{"0700", 0, 300000}}},
          {"hours paid, rounded to units", [&] {
             minimum();
             vars({{"Agrup_Cpt_BH", "AC", "Ag"}});
             test::movementOfTheRun("0001", 100, 300000);
           }, {{"0700", 0, 241667}}},
          {"hired on the 10th of July", [&] {
             minimum();
             GLO.F_I = GLO.F_INICIAL = rt::date(7, 1, 2026);
             GLO.F_F = GLO.F_FINAL = rt::date(7, 31, 2026);
             EMP.F_ANTIGUEDAD = rt::date(7, 10, 2026);
           }, {{"0700", 0, 910000}}},
          {"FinMes S, first fortnight", [&] {
             minimum();
             firstFortnight();
             vars({{"FinMes", "S"}});
             test::movementOfTheRun("0001", 0, 1000000);
           }, {}},
          {"FinMes s, first fortnight", [&] {
             minimum();
             firstFortnight();
             vars({{"FinMes", "s"}});
             test::movementOfTheRun("0001", 0, 1000000);
           }, {{"0700", 0, 300000}}},
          {"FinMes S, closing the month", [&] {
             minimum();
             vars({{"FinMes", "S"}});
             test::movementOfTheRun("0001", 0, 1000000);
           }, {{"0700", 0, 300000}}},
          {"contract expires on the last day", [&] {
             minimum();
             EMP.F_VCMT_CONTR = rt::date(6, 30, 2026);
             test::movementOfTheRun("0001", 0, 1000000);
           }, {}},
          {"completions above the minimum", [&] {
             minimum();
             vars({{"CptoPago", "MC"}, {"CptDev", "0720"}});
             test::groupingMember("MC", "0710");
             test::movementOfTheRun("0001", 0, 1000000);
             test::movementOfTheRun("0710", 0, 350000);
           }, {{"0720", 0, 50000}}},
          {"completions above the minimum, no CptDev", [&] {
             minimum();
             vars({{"CptoPago", "MC"}});
             test::groupingMember("MC", "0710");
             test::movementOfTheRun("0001", 0, 1000000);
             test::movementOfTheRun("0710", 0, 350000);
           }, {}},
      },
      {{"Agrup_Cpt_AC", "AC", "Ag"}});
}

// The refund under "CptDev" switches the entry's type, and the entry keeps the code and type.
TEST_F(Lq090SalaryAdjust, RefundSwitchesTheEntryType) {
  for (const char* type : {"1", "2"}) {
    SCOPED_TRACE(type);
    startOver();
    GLO.TAB_C.Tipo = type;
    VSY.SAL_MIN_LEGA = 1300000;
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", "AJM"}, {"CptoPago", "MC"}, {"CptDev", "0720"}});
    test::groupingMember("MC", "0710");
    test::movementOfTheRun("0001", 0, 1000000);
    test::movementOfTheRun("0710", 0, 350000);
    run();
    test::expectMovements({{"0720", 0, 50000}});
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0720");
    EXPECT_EQ(GLO.TAB_C.Tipo.trim(), std::string(type) == "1" ? "2" : "1");
  }
}

// A raise on 1 April 2024 in the period 1 to 15 April 2024 (15 days of 8 hours); the salary row
// before it 600,000 (5,000 an hour), now 5,500 an hour: 500 x 8 = 4,000 a day.
//   "C": 1 January to 30 March: 2 x 30 + 30 = 90 days: 360,000; blank is "C";
//   "V", hired 15 March 2020: from 15 March 2023: 360 + 30 - 15 + 1 = 376 days: 1,504,000;
//   "V", hired 15 March 2024 (row of that day): from the hire date: 16 days: 64,000;
//   any other kind: from the hire date 1 January 2020: 4 x 360 + 2 x 30 + 30 = 1,530 days:
//     6,120,000;
//   "S" with a raise on 1 August 2024 (period 1 to 15 August): 1 July to 30 July: 120,000;
//   two rows before the raise (500,000 in 2020, 600,000 in 2023): the last one counts: 360,000;
//   a raise on 1 March 2024 (a leap year), "C": 1 January to 29 February, the commercial
//     months: 30 + 30 = 60 days, 240,000 (February's own days gave 59);
//   the same raise for a hire on 31 January 2024, any other kind: from the hire date, the 31st
//     counted as the 30th: 1 + 30 = 31 days, 124,000 (29 before);
//   no row before the raise although a salary change is set in the period: nothing;
//   the raise before the period: nothing; no raise in the salary: nothing.
TEST_F(Lq090SalaryAdjust, RetroactivePartOfARaise) {
  const auto raise = [](rt::Day on, double now, rt::Day hired = rt::date(1, 1, 2020)) {
    setRunIdentityOf(on);
    GLO.W_SALH_ACT = now;
    EMP.F_ULT_SALAR = on;
    EMP.F_ANTIGUEDAD = hired;
    test::exec("DELETE FROM HSL");
  };
  const auto row = [](rt::Day from, double salary) { test::addSalaryHistory("E1", salary, from); };
  const rt::Day april = rt::date(4, 1, 2024);
  runCases(
      {
          {"C", [&] {
             raise(april, 5500);
             row(rt::date(1, 1, 2020), 600000);
             row(april, 660000);
             vars({{"Tipo_Cpt", "C"}});
           }, {{"0700", 0, 360000}}},
          {"blank", [&] {
             raise(april, 5500);
             row(rt::date(1, 1, 2020), 600000);
             row(april, 660000);
           }, {{"0700", 0, 360000}}},
          {"V", [&] {
             raise(april, 5500, rt::date(3, 15, 2020));
             row(rt::date(3, 15, 2020), 600000);
             row(april, 660000);
             vars({{"Tipo_Cpt", "v"}});
           }, {{"0700", 0, 1504000}}},
          {"V, hired after the anniversary", [&] {
             raise(april, 5500, rt::date(3, 15, 2024));
             row(rt::date(3, 15, 2024), 600000);
             row(april, 660000);
             vars({{"Tipo_Cpt", "V"}});
           }, {{"0700", 0, 64000}}},
          {"other", [&] {
             raise(april, 5500);
             row(rt::date(1, 1, 2020), 600000);
             row(april, 660000);
             vars({{"Tipo_Cpt", "X"}});
           }, {{"0700", 0, 6120000}}},
          {"S in the second half", [&] {
             raise(rt::date(8, 1, 2024), 5500);
             row(rt::date(1, 1, 2020), 600000);
             row(rt::date(8, 1, 2024), 660000);
             vars({{"Tipo_Cpt", "S"}});
           }, {{"0700", 0, 120000}}},
          {"C over a leap February", [&] {
             raise(rt::date(3, 1, 2024), 5500);
             row(rt::date(1, 1, 2020), 600000);
             row(rt::date(3, 1, 2024), 660000);
           }, {{"0700", 0, 240000}}},
          {"other, hired on a 31st", [&] {
             raise(rt::date(3, 1, 2024), 5500, rt::date(1, 31, 2024));
             row(rt::date(1, 31, 2024), 600000);
             row(rt::date(3, 1, 2024), 660000);
             vars({{"Tipo_Cpt", "X"}});
           }, {{"0700", 0, 124000}}},
          {"last row before the raise", [&] {
             raise(april, 5500);
             row(rt::date(1, 1, 2020), 500000);
             row(rt::date(1, 1, 2023), 600000);
             row(april, 660000);
           }, {{"0700", 0, 360000}}},
          {"no row before the raise", [&] {
             raise(april, 5500);
             row(april, 660000);
             GLO.W_F_CAMBIO = april;
           }, {}},
          {"raise before the period", [&] {
             raise(april, 5500);
             EMP.F_ULT_SALAR = rt::date(3, 1, 2024);
             row(rt::date(1, 1, 2020), 600000);
             row(rt::date(3, 1, 2024), 660000);
           }, {}},
          {"no raise in the salary", [&] {
             raise(april, 5000);
             row(rt::date(1, 1, 2020), 600000);
             row(april, 600000);
           }, {}},
      },
      {{"TpBase", "RETR"}});
}

// A salary history that cannot be read, at the first row or after one, posts nothing: one
// always-written trace row with the statement, which names the employee as a literal.
TEST_F(Lq090SalaryAdjust, UnreadableSalaryHistoryPostsNothing) {
  for (int step : {1, 2}) {
    SCOPED_TRACE(step);
    startOver();
    test::FailingRead failing("FROM HSL", step);
    startOver();
    setRunIdentityOf(rt::date(4, 1, 2024));
    // The fixture's row of 2020 (2,400,000: 20,000 an hour), then the raise to 25,000 an hour.
    GLO.W_SALH_ACT = 25000;
    EMP.F_ULT_SALAR = rt::date(4, 1, 2024);
    test::addSalaryHistory("E1", 3000000, rt::date(4, 1, 2024));
    vars({{"TpBase", "RETR"}});
    run();
    EXPECT_TRUE(failing.failed());
    test::expectMovements({});
    EXPECT_EQ(tracesWith(" LQ090 ERROR EN HSL "), 1);
    EXPECT_EQ(tracesWith("HSL.EMPLEADO = 'E1' ORDER BY  HSL.F_AUMENTO"), 1);
  }
}

}  // namespace
}  // namespace tobra::concepts
