// The demo company end to end: the command loads data/demo into a fresh database, runs the
// monthly payroll 01/MEN (period 01, 1-31 March 2026) and the half-monthly payroll 02/QUI
// (period 02, 16-31 March 2026), and its JSON report is read back and checked against values
// worked out by hand from the demo rows, on the law of March 2026.
//
// Common ground of the hand work (data/demo):
//   - 44-hour week: TNM 01 and 02 have 220 hours a month and 220 / 30 hours a day; 01 has 30
//     days a period, 02 15. Both payrolls on the commercial calendar (NOM:CALENDARIO "C"), no
//     working-day code (factor 1), salary-history factor 1.
//   - Hourly salary = HSL:SALARIO of one period / (TNM:DIAS_P x TNM:HRS_DIA): a month's salary
//     / 220, a half-month's / 110.
//   - Basic salary (0001) of an employee liquidated before (EMP:IND_P_LIQ "1") with no vacation,
//     no salary change and no concept variable of its own: TNM:DIAS_P days x 220 / 30 hours,
//     nothing subtracted (the system grouping of non-worked concepts VSY:AGR_CP_B is not
//     configured), value = hours x hourly salary: the whole salary for a whole period.
//   - Hours-based concepts (LQ002, "LiqIndv" "N"): the novelty hours x hourly salary x the
//     concept's factor (CPT:FACTOR), in the novelty's cost centre; at a salary change inside
//     the period ("Fcambio" "M", "RevF_novedad" "S") an hour worked before the change day at
//     the old hourly salary, one worked on it or later at the new one.
//   - Sunday work (0015, LQ072, data/demo/18-sunday-work.sql): the novelty hours x hourly salary
//     x 1.80 (the 80 % surcharge), less the time not worked that day; salary, in the
//     contribution base.
//   - Transport subsidy (LQ26A, data/demo/11-transport-subsidy.sql): the legal 249,095 a month
//     to an employee whose basic monthly salary (hourly salary x 220) is not above two legal
//     minimum salaries, 2 x 1,750,905 = 3,501,810: 0050 pays 30 days a period in the monthly
//     payroll, 249,095 x (220 / 30) x 30 / 220 = 249,095; 0051 pays 15 days a half-month in the
//     half-monthly one, 249,095 x (220 / 30) x 15 / 220 = 124,547.50 -> 124,548. Posted without
//     hours. Both pay by the days worked: 249,095 / 30 a day for the days of the period (30, or 15)
//     less the days before hiring and the whole days of absence, incapacity and vacation. Hours
//     reported for the concept are valued at the legal subsidy of an hour, x 249,095 / 220.
//   - Employee contributions (LQ67S, data/demo/14-employee-contributions.sql): health (0300) and
//     pension (0310), 4 % each of the month's contribution base: the salary pay (basic salary or
//     hours paid, overtime, surcharges, Sunday and holiday pay, less unpaid absence; not the
//     transport subsidy), 70 % of an integral salary; at most 25 minimum salaries (25 x 1,750,905
//     = 43,772,625), at least one minimum salary prorated to the days of the month the base
//     stands for (not while on vacation), held in the month's last period. The pension's rate
//     table gives 4 % below 4 minimum salaries (7,003,620) and adds the solidarity fund from
//     there (1 %; 1.2 % from 16, ... 2 % from 20), whose part above 4 % is posted under 0312.
//     Each period deducts the month's contribution less what the month's earlier periods did.
//   - Withholding (LQ074, data/demo/09-withholding.sql): the month's labour income less the
//     posted pension, solidarity fund and health; the dependants' 10 % of the gross income (up
//     to 32 UVT, 1,675,968) and the exempt 25 % of what is left (up to 790 / 12 UVT, 3,447,955),
//     both under 40 % of the income less contributions and 1,340 / 12 UVT (5,848,430); the
//     marginal table in UVT of 52,374 (19 % from 95, 28 % from 150 plus 10, 33 % from 360 plus
//     69, 35 % from 640 plus 162 ...), to the nearest thousand.
//   - Benefits and associations (LQ010, LQ012, data/demo/21-employee-benefits.sql): 1007's food
//     voucher 0065 from his benefit template (150,000 a month, not salary); the sports-club fee
//     0330 of 1011 and 2001 from their association rows (40,000 a month, 20,000 a half-month).
//   - Generic concepts (LQ090): 1002's fund saving 0420; 1007's night meal allowance 0062
//     (data/demo/33-night-meal.sql), 6,000 for each night overtime hour.
//   - Every amount is rounded to the peso, half away from zero (rounding code "S").
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "host/command.h"
#include "host/json_reader.h"

namespace tobra::host {
namespace {

namespace fs = std::filesystem;
using test::Json;
using test::JsonReader;

// The report prints amounts with two decimals: a value worked out to more decimals is met
// within a cent.
constexpr double kCent = 0.01;

class DemoEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("tobra-e2e-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::ostringstream out, err;
    status_ = runCommand({"demo", "--db", (dir_ / "demo.db").string(), "--json"}, out, err, nullptr);
    out_ = out.str();
    err_ = err.str();
    parsed_ = JsonReader(out_).read(reports_);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void SetUp() override {
    ASSERT_EQ(status_, kExitDone) << err_;
    ASSERT_TRUE(parsed_) << "the demo's report is not well-formed JSON:\n" << out_.substr(0, 400);
    ASSERT_EQ(reports_.kind, Json::Kind::Array);
    ASSERT_EQ(reports_.items.size(), 2u);
  }
  // The report of the monthly (0) or the half-monthly (1) payroll.
  static const Json& report(std::size_t i) { return reports_.items[i]; }
  static const Json* employee(const Json& report, const std::string& code) {
    for (const Json& e : report["employees"].items)
      if (e["employee"].text == code) return &e;
    return nullptr;
  }

  static fs::path dir_;
  static int status_;
  static std::string out_, err_;
  static bool parsed_;
  static Json reports_;
};
fs::path DemoEndToEnd::dir_;
int DemoEndToEnd::status_ = -1;
std::string DemoEndToEnd::out_, DemoEndToEnd::err_;
bool DemoEndToEnd::parsed_ = false;
Json DemoEndToEnd::reports_;

TEST_F(DemoEndToEnd, EachReportNamesItsPayrollAndPeriod) {
  struct Case {
    const char *type, *cls, *name, *period;
    std::size_t employees;
  };
  const std::vector<Case> cases = {{"01", "MEN", "NOMINA MENSUAL ADMINISTRATIVOS", "01", 12},
                                   {"02", "QUI", "NOMINA QUINCENAL PLANTA", "02", 11}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.cls);
    const Json& p = report(i)["payroll"];
    EXPECT_EQ(p["type"].text, c.type);
    EXPECT_EQ(p["class"].text, c.cls);
    EXPECT_EQ(p["name"].text, c.name);
    EXPECT_EQ(p["year"].text, "2026");
    EXPECT_EQ(p["month"].text, "03");
    EXPECT_EQ(p["period"].text, c.period);
    EXPECT_EQ(report(i)["employees"].items.size(), c.employees);
    EXPECT_EQ(report(i)["totals"]["employees"].number, static_cast<double>(c.employees));
    // One document for both payrolls: every employee's row names its payroll and period.
    for (const Json& e : report(i)["employees"].items) {
      EXPECT_EQ(e["type"].text, c.type);
      EXPECT_EQ(e["class"].text, c.cls);
      EXPECT_EQ(e["year"].text, "2026");
      EXPECT_EQ(e["month"].text, "03");
      EXPECT_EQ(e["period"].text, c.period);
    }
  }
}

TEST_F(DemoEndToEnd, HandWorkedEmployeesGetTheirMovementsAndTotals) {
  struct Movement {
    const char* code;
    double hours, value;
    const char *costCentre, *kind;
  };
  struct Case {
    std::size_t payroll;
    const char* employee;
    std::vector<Movement> movements;  // in the report's order: priority, then concept
    double earnings, deductions, net;
  };
  constexpr double kHoursPerDay = 220.0 / 30;
  // A half-monthly operator with a basic salary and the transport subsidy, no novelty: his
  // health, pension and family fund are one and the same 4 %.
  auto halfMonth = [](const char* employee, const char* costCentre, double salary,
                      double contribution, double earnings, double deductions, double net) {
    return Case{1, employee,
                {{"0001", 110, salary, costCentre, "1"},
                 {"0051", 0, 124548, costCentre, "1"},
                 {"0300", 0, contribution, costCentre, "2"},
                 {"0310", 0, contribution, costCentre, "2"},
                 {"0520", 0, contribution, costCentre, "3"}},
                earnings, deductions, net};
  };
  const std::vector<Case> cases = {
      // 1001, monthly, salary 4,500,000, a whole month: 30 x 220 / 30 = 220 h x 4,500,000 / 220
      // = 4,500,000, the whole salary.
      // Every employee's salary of the period (data/demo/12-employer-contributions.sql: basic,
      // overtime and surcharges, less unpaid absence; the transport subsidy is not salary)
      // bears the family fund's 4 % (0520, the company's cost, "other"): here 4,500,000 x 4 % =
      // 180,000. SENA and ICBF (0500, 0510) only from 10 minimum salaries (17,509,050) up.
      // Health and pension on the same 4,500,000 (2.57 minimum salaries): 180,000 each.
      // The food allowance (0060, LQ003, data/demo/16-food-allowance.sql), 300,000 reported for
      // March and proportional to the days of the 30-day month: 300,000 / 30 x 30 = 300,000,
      // posted without hours in her cost centre. It is not salary: no contribution is due on it.
      // Withholding: it is labour income, 4,500,000 + 300,000 - 360,000 = 4,440,000, less the
      // exempt 25 % (1,110,000): 3,330,000 = 63.58 UVT, below 95: none.
      // The court garnishment (0460, LQ027, data/demo/30-garnishment.sql): a fifth of the salary
      // above the legal minimum, (4,500,000 - 1,750,905) x 20 % = 549,819; it lowers no base.
      // Deductions 360,000 + 549,819 = 909,819; net 4,800,000 - 909,819 = 3,890,181.
      {0, "1001",
       {{"0001", 220, 4500000, "100", "1"},
        {"0060", 0, 300000, "100", "1"},
        {"0300", 0, 180000, "100", "2"},
        {"0310", 0, 180000, "100", "2"},
        {"0520", 0, 180000, "100", "3"},
        {"0460", 0, 549819, "100", "2"}},
       4800000, 909819, 3890181},
      // 1002, monthly, 2,800,000 until a raise to 3,000,000 on 16 March: hourly 2,800,000 / 220
      // = 12,727.2727... before, 3,000,000 / 220 = 13,636.3636... from the 16th.
      //   0001: days 1-15 = 110 h x 12,727.27... = 1,400,000; days 16-30 = 110 h x 13,636.36...
      //         = 1,500,000; 220 h, 2,900,000.
      //   0010 (factor 1.25): 4 h on 10 March at the old salary, 4 h on 20 March at the new:
      //         (4 x 12,727.2727 + 4 x 13,636.3636) x 1.25 = 105,454.545 x 1.25 = 131,818.18
      //         -> 131,818.
      //   0050: the basic monthly salary at the period end, 3,000,000, is below the cap: 249,095.
      //   earnings 2,900,000 + 131,818 + 249,095 = 3,280,913.
      //   0520: (2,900,000 + 131,818) x 4 % = 121,272.72 -> 121,273; health and pension the
      //   same 4 % of 3,031,818: 121,273 each. Withholding: 3,280,913 - 242,546 = 3,038,367,
      //   less 25 %: 2,278,775 = 43.5 UVT: none.
      //   0420 (LQ090, data/demo/28-fund-saving.sql): the employees' fund saving, 2 % of the
      //         basic salary 2,900,000 = 58,000 (it lowers no withholding base).
      //   deductions 242,546 + 58,000 = 300,546. Net 3,280,913 - 300,546 = 2,980,367.
      {0, "1002",
       {{"0001", 220, 2900000, "100", "1"},
        {"0010", 8, 131818, "100", "1"},
        {"0050", 0, 249095, "100", "1"},
        {"0300", 0, 121273, "100", "2"},
        {"0310", 0, 121273, "100", "2"},
        {"0420", 0, 58000, "100", "2"},
        {"0520", 0, 121273, "100", "3"}},
       3280913, 300546, 2980367},
      // 1003, monthly, hired on 16 March (EMP:IND_P_LIQ blank), salary 2,200,000 from that day:
      // hourly 2,200,000 / 220 = 10,000; paid from the hiring date to the period end, commercial
      // calendar: 16 to 30 March (the 31st is not paid) = 15 days = 110 h.
      //   0001: 110 x 10,000 = 1,100,000.
      //   0050: by the days worked: the 30-day month less the 15 days before hiring = 15 days of
      //         249,095 / 30: 124,547.50 -> 124,548.
      //   0060: the food allowance of 300,000 by the days of the month (no absence), made
      //         proportional to his days from the hiring date, 16 to 30 March: 300,000 / 30 x 15
      //         = 150,000 (not salary: outside the contribution base).
      //   0065: the food voucher of his template, 150,000 a month, paid for the days employed
      //         ("Ctl_Ing" "S"): 150,000 / 220 x 220 / 30 = 5,000 a day; the commercial days
      //         from 1 to 16 March, 15, come off the 30: 5,000 x 15 = 75,000 (not salary).
      //   earnings 1,100,000 + 124,548 + 150,000 + 75,000 = 1,449,548; 0520: 1,100,000 x 4 % =
      //   44,000. Health and pension: the minimum for his 15 days (16 to 30 March) is 1,750,905
      //   / 220 x (15 x 220 / 30) = 875,452.50, below his 1,100,000: 4 % = 44,000 each. No
      //   withholding (1,449,548 - 88,000 less 25 % is 19.5 UVT). Net 1,449,548 - 88,000 =
      //   1,361,548.
      {0, "1003",
       {{"0001", 110, 1100000, "200", "1"},
        {"0050", 0, 124548, "200", "1"},
        {"0060", 0, 150000, "200", "1"},
        {"0065", 0, 75000, "200", "1"},
        {"0300", 0, 44000, "200", "2"},
        {"0310", 0, 44000, "200", "2"},
        {"0520", 0, 44000, "200", "3"}},
       1449548, 88000, 1361548},
      // 1004, monthly, retires on 20 March without a final settlement ("liq:CtrolRet" "S"),
      // salary 3,600,000: hourly 3,600,000 / 220 = 16,363.6363...; the period ends on the
      // retirement date: commercial days 1 to 20 March = 20 x 220 / 30 = 146.67 h.
      //   0001: 146.666... x 16,363.6363... = 2,400,000.
      //   0010 (factor 1.25): 6 h x 16,363.6363 x 1.25 = 122,727.27 -> 122,727.
      //   earnings 2,400,000 + 122,727 = 2,522,727; 3,600,000 is above the subsidy's cap.
      //   0070, the service premium the clerk reported for her retirement (CST art. 306,
      //   data/demo/20-service-premium.sql): the average of her salary with overtime over the 80
      //   commercial days of 1 January - 20 March, (3,600,000 + 3,600,000 accumulated for January
      //   and February + 2,400,000 + 122,727 of March) / 80 = 121,534.09 a day, x 15 x 80 / 180
      //   = 810,227.25 -> 810,227; hours: the 15 x 80 / 180 = 6.67 days paid x 220 / 30 = 48.89.
      //   earnings 2,522,727 + 810,227 = 3,332,954.
      //   0520: 2,522,727 x 4 % = 100,909.08 -> 100,909; health and pension the same (the
      //   premium is not salary for contributions, CST art. 307; the minimum for her 20 days,
      //   1,167,270, is below): 100,909 each. The premium is labour income for the withholding:
      //   3,332,954 less 201,818 of contributions, less the exempt 25 % (782,784) is 2,348,352 =
      //   44.84 UVT, below 95: no withholding.
      //   0075, the seniority premium of her 7th anniversary on 1 March (the company's plan of
      //   class 01, data/demo/27-seniority-premium.sql: 10 days at each anniversary from 5 to 10
      //   years): 16,363.6363... x 220 / 30 h x 10 = 1,200,000; not salary, so the contributions
      //   stay; labour income: 4,532,954 less 201,818, less the exempt 25 % (1,082,784) is
      //   3,248,352 = 62.02 UVT, still no withholding. Net 4,532,954 - 201,818 = 4,331,136.
      {0, "1004",
       {{"0001", 20 * kHoursPerDay, 2400000, "200", "1"},
        {"0010", 6, 122727, "200", "1"},
        {"0070", 15.0 * 80 / 180 * kHoursPerDay, 810227, "200", "1"},
        {"0075", 0, 1200000, "200", "1"},
        {"0300", 0, 100909, "200", "2"},
        {"0310", 0, 100909, "200", "2"},
        {"0520", 0, 100909, "200", "3"}},
       4532954, 201818, 4331136},
      // 1007, monthly, salary 1,750,905 (the minimum): hourly 1,750,905 / 220 = 7,958.6590909...
      //   0001: 220 h x 7,958.659... = 1,750,905.
      //   0010 (factor 1.25): 12 h x 7,958.6591 x 1.25 = 119,379.89 -> 119,380.
      //   0011 (factor 1.75):  4 h x 7,958.6591 x 1.75 =  55,710.61 ->  55,711.
      //   0052: he works from home (data/demo/24-connectivity-and-attendance.sql): instead of
      //   the transport subsidy 0050, the connectivity allowance of the same amount, the legal
      //   subsidy 249,095 x (220 / 30) / 220 x 30 days = 249,095, with the 220 hours of the full
      //   period less his unpaid absence hours (none) as its hours; no 0050.
      //   earnings 1,750,905 + 119,380 + 55,711 + 249,095 = 2,175,091.
      //   0520: (1,750,905 + 119,380 + 55,711) x 4 % = 77,039.84 -> 77,040; health and pension
      //   the same: 77,040 each.
      //   0065: the food voucher of his benefit template BEN1 (data/demo/21-employee-
      //   benefits.sql), a row of 150,000 paid whole; not salary, so no contribution on it.
      //   0062: the night meal allowance (data/demo/33-night-meal.sql), 6,000 for each of the
      //   4 night overtime hours of 0011: 24,000 with 4 hours; not salary either.
      //   earnings 2,175,091 + 150,000 + 24,000 = 2,349,091. Net 2,349,091 - 154,080 =
      //   2,195,011.
      //   0600: the severance provision (LQ090 "SPC", data/demo/34-severance-provision.sql),
      //   the company's liability ("other"): his monthly salary 7,958.659... x 220 = 1,750,905
      //   is within the cap of 2 minimum salaries (3,501,810), so the subsidy 249,095 is added:
      //   2,000,000, which is also the floor (minimum + subsidy); a twelfth: 166,666.67 ->
      //   166,667.
      {0, "1007",
       {{"0001", 220, 1750905, "200", "1"},
        {"0010", 12, 119380, "200", "1"},
        {"0011", 4, 55711, "200", "1"},
        {"0052", 220, 249095, "200", "1"},
        {"0062", 4, 24000, "200", "1"},
        {"0065", 0, 150000, "200", "1"},
        {"0300", 0, 77040, "200", "2"},
        {"0310", 0, 77040, "200", "2"},
        {"0520", 0, 77040, "200", "3"},
        {"0600", 0, 166667, "200", "3"}},
       2349091, 154080, 2195011},
      // 1008, monthly, salary 1,750,905: hourly 7,958.6591; 16 h of unpaid absence (0090, a
      // deduction of factor 1): the basic salary keeps its 220 h (nothing is subtracted from it)
      // and the absence is deducted on its own.
      //   0090: 16 h x 7,958.6591 = 127,338.55 -> 127,339.
      //   0050: by the days worked: the 30 days less the two whole days of absence (17 and 18
      //         March, 8 h each) = 28 days of 249,095 / 30: 232,488.67 -> 232,489.
      //   0520 on the salary less the absence: 1,623,566 x 4 % = 64,942.64 -> 64,943.
      //   Health and pension: she owes no contribution for the two days of unpaid leave (the
      //   absence records of type NR, reported under 0090): the minimum stands for the 28 other
      //   days of her month, 1,750,905 / 220 x 28 x 220 / 30 = 1,634,178. Her base, 1,623,566, is
      //   below it: raised to 1,634,178, 4 % = 65,367.12 -> 65,367 each.
      //   0060 (LQ003, the allowance by days, data/demo/16-food-allowance.sql): 300,000 / 30 =
      //         10,000 a day for the 30 days less the two of unpaid absence: 28 x 10,000 =
      //         280,000 (not salary: in no contribution base; labour income for the
      //         withholding, far below its first bracket).
      //   net 1,750,905 + 232,489 + 280,000 - 127,339 - 65,367 - 65,367 = 2,005,321.
      {0, "1008",
       {{"0001", 220, 1750905, "100", "1"},
        {"0050", 0, 232489, "100", "1"},
        {"0060", 0, 280000, "100", "1"},
        {"0090", 16, 127339, "100", "2"},
        {"0300", 0, 65367, "100", "2"},
        {"0310", 0, 65367, "100", "2"},
        {"0520", 0, 64943, "100", "3"}},
       2263394, 258073, 2005321},
      // 1009, monthly, salary 3,200,000 (hourly 14,545.4545...), on vacation from 9 March: days
      // 1 to 8 = 8 x 220 / 30 = 58.67 h; 58.666... x 14,545.4545... = 853,333.33 -> 853,333.
      // 0030 (LQ034, data/demo/19-vacation-pay.sql): his record in state "1", leaving on 9
      // March and back on the 31st, paid whole: 31 - 9 = 22 days, rest days and the 23 March
      // holiday included, 22 x 220 / 30 = 161.33 h. Each hour at his ordinary salary plus the
      // average of his commissions (data/demo/25-vacation-average.sql: 12 x 300,000 in the 360
      // days before the leave, 3,600,000 / (360 x 220 / 30) = 1,363.6363... an hour):
      // 14,545.4545... + 1,363.6363... = 15,909.0909... x 161.33 = 2,566,666.67 -> 2,566,667
      // ((3,200,000 + 300,000) / 30 x 22).
      // 0050: by the days worked: the 30 days less the vacation days 9 to 30 March (22; the
      // subsidy names no vacation restriction) = 8 days of 249,095 / 30: 66,425.33 -> 66,425;
      // his basic monthly salary,
      // 3,200,000, is below the cap.
      // 0032 (LQ035, data/demo/26-vacation-premium.sql): back from his vacation on 31 March,
      // the company's premium of 15 days of salary, type "D" on the current salary (the
      // commissions do not enter it): 14,545.4545 x 220 / 30 h x 15 = 3,200,000 / 30 x 15 =
      // 1,600,000, without hours.
      // Earnings 853,333 + 2,566,667 + 1,600,000 + 66,425 = 5,086,425.
      // The vacation pay is salary, the premium is not: 0520 on 853,333 + 2,566,667 = 3,420,000
      // x 4 % = 136,800; health and pension the same 4 % (1.95 minimum salaries: no solidarity
      // fund): 136,800 each. Withholding: 5,086,425 - 273,600 = 4,812,825, less the exempt 25 %
      // (1,203,206.25): 3,609,618.75 = 68.92 UVT, below 95: none. Net 5,086,425 - 273,600 =
      // 4,812,825.
      {0, "1009",
       {{"0001", 8 * kHoursPerDay, 853333, "200", "1"},
        {"0030", 22 * kHoursPerDay, 2566667, "200", "1"},
        {"0032", 0, 1600000, "200", "1"},
        {"0050", 0, 66425, "200", "1"},
        {"0300", 0, 136800, "200", "2"},
        {"0310", 0, 136800, "200", "2"},
        {"0520", 0, 136800, "200", "3"}},
       5086425, 273600, 4812825},
      // 1011, monthly, salary 2,100,000: hourly 9,545.4545...; on the 23 March holiday 8 daytime
      // overtime hours (0013, 1.25 + 0.80 = 2.05) and 2 at night (0014, 1.75 + 0.80 = 2.55).
      //   0013: 8 x 9,545.4545 x 2.05 = 156,545.45 -> 156,545.
      //   0014: 2 x 9,545.4545 x 2.55 =  48,681.82 ->  48,682.
      //   0016, the night surcharge reported night by night (data/demo/23-night-surcharge.sql,
      //   factor 0.35), one movement a night: 8 h on 5 March x 9,545.4545 x 0.35 = 26,727.27
      //   -> 26,727; 6 h on 12 March: 20,045.45 -> 20,045.
      //   0050: 249,095.
      //   earnings 2,100,000 + 156,545 + 48,682 + 26,727 + 20,045 + 249,095 = 2,601,094.
      //   0520: (2,100,000 + 156,545 + 48,682 + 46,772) x 4 % = 94,079.96 -> 94,080; health and
      //   pension the same: 94,080 each.
      //   0330: the sports-club fee of his association row CLUB (data/demo/21-employee-
      //   benefits.sql), 40,000 a month ("TpVlrFijo" "M": the month holds one monthly period).
      //   deductions 188,160 + 40,000 = 228,160. Net 2,601,094 - 228,160 = 2,372,934.
      {0, "1011",
       {{"0001", 220, 2100000, "200", "1"},
        {"0013", 8, 156545, "200", "1"},
        {"0014", 2, 48682, "200", "1"},
        {"0016", 8, 26727, "200", "1"},
        {"0016", 6, 20045, "200", "1"},
        {"0050", 0, 249095, "200", "1"},
        {"0300", 0, 94080, "200", "2"},
        {"0310", 0, 94080, "200", "2"},
        {"0330", 0, 40000, "200", "2"},
        {"0520", 0, 94080, "200", "3"}},
       2601094, 228160, 2372934},
      // 2002, half-monthly, salary of the half-month 875,452.50 (half the minimum): hourly
      // 875,452.50 / 110 = 7,958.6590909...
      //   0001: 15 days x 220 / 30 = 110 h; 875,452.50 -> 875,453 (the half peso rounds up, so
      //         two half-months never pay less than the monthly minimum).
      //   0010 (factor 1.25): 10 h x 7,958.6591 x 1.25 = 99,483.24 -> 99,483.
      //   0012 (factor 0.35): 20 h x 7,958.6591 x 0.35 = 55,710.61 -> 55,711.
      //   0051: 124,548.
      //   earnings 875,453 + 99,483 + 55,711 + 124,548 = 1,155,195.
      //   0520, the second half of the month: the fund's 4 % of the month (no earlier half
      //   accumulated): (875,453 + 99,483 + 55,711) x 4 % = 41,225.88 -> 41,226.
      //   Health and pension, the second half of the month: 4 % of the month's base, the first
      //   half's 875,453 and this half's 1,030,647, 1,906,100: 76,244, less the first half's
      //   35,018: 41,226 each. Net 1,155,195 - 82,452 = 1,072,743.
      // 1010, monthly, salary 6,800,000: 0001 220 h (30 days x 220 / 30) = 6,800,000.
      // Her salary bonus (0035, LQ011, data/demo/17-salary-bonus.sql): 10 % of the monthly
      // salary, the hourly 6,800,000 / 220 x 220 hours = 6,800,000: 680,000. It is salary (it
      // pays the service every month, Código Sustantivo del Trabajo art. 127): it enters the
      // contribution base and the withholding's labour income.
      // Base 7,480,000 = 4.27 minimum salaries: health 4 % = 299,200; pension 5 % = 374,000, of
      // which the 1 % above 4 % goes to the solidarity fund (0312) 74,800 and 0310 keeps
      // 299,200.
      // Withholding 0400 (procedure 1, data/demo/09-withholding.sql): the month's labour income
      // (grouping RTOR: the basic salary and the bonus) 7,480,000 less the contributions,
      // 673,200: 6,806,800; less the exempt 25 %: 1,701,700 (below 790 / 12 UVT = 3,447,955,
      // and under the overall cap: 40 % = 2,722,720 and 1,340 / 12 UVT = 5,848,430).
      // 5,105,100 = 97.47 UVT of 52,374, 19 % above 95 UVT: (5,105,100 - 4,975,530) x 0.19 =
      // 24,618.30, to the nearest thousand 25,000. 6,800,000 is above the subsidy's cap. 0520:
      // 7,480,000 x 4 % = 299,200 (no SENA nor ICBF below 10 minimum salaries).
      // Her company loan (0440, LQ003, data/demo/22-loan-instalment.sql): the novelty reports
      // the instalment of 200,000; the loan's balance, 2,000,000 - 1,900,000 paid = 100,000,
      // caps it: 100,000 deducted (in no contribution or withholding base).
      // Her union fee (0335, LQ012, data/demo/31-union-fee.sql): 1 % of the basic salary
      // liquidated in the run (grouping SBAS), 6,800,000 x 1 / 100 = 68,000 (in no contribution
      // or withholding base).
      // Deductions 798,200 + 68,000 = 866,200. Net 7,480,000 - 866,200 = 6,613,800.
      // Her severance provision (0600, LQ090 "SPC"): the monthly salary 6,800,000 is above the
      // cap of 2 minimum salaries (3,501,810), no subsidy, and above the floor 2,000,000: a
      // twelfth, 566,666.67 -> 566,667 ("other").
      {0, "1010",
       {{"0001", 220, 6800000, "100", "1"},
        {"0035", 0, 680000, "100", "1"},
        {"0300", 0, 299200, "100", "2"},
        {"0310", 0, 299200, "100", "2"},
        {"0312", 0, 74800, "100", "2"},
        {"0335", 0, 68000, "100", "2"},
        {"0400", 0, 25000, "100", "2"},
        {"0440", 0, 100000, "100", "2"},
        {"0520", 0, 299200, "100", "3"},
        {"0600", 0, 566667, "100", "3"}},
       7480000, 866200, 6613800},
      // 1012, monthly, salary 12,500,000 = 7.14 minimum salaries: health 4 % = 500,000; pension
      // 5 % = 625,000, of which the 1 % above 4 %, 125,000, is the solidarity fund (0312) and
      // 0310 keeps 500,000. Withheld by procedure 2 at her own 12.60 % on the base less the
      // contributions (12,500,000 - 1,125,000 = 11,375,000) and the exempt 25 % (2,843,750, below
      // 3,447,955; under the overall cap, 40 % = 4,550,000): 8,531,250 x 12.60 % = 1,074,937.50,
      // to the nearest thousand 1,075,000; 0520: 12,500,000 x 4 % = 500,000 (below 10 minimum
      // salaries: no SENA or ICBF).
      // 0075, the seniority premium of her 9th anniversary on 20 March (the company's plan of
      // class 01, data/demo/27-seniority-premium.sql): 12,500,000 / 220 x 220 / 30 h x 10 days =
      // 4,166,666.67 -> 4,166,667; not salary (the contributions stay), but labour income: the
      // withholding's income is 16,666,667, less 1,125,000 = 15,541,667, whose exempt 25 %
      // (3,885,416.75) is capped at 3,447,955 (all deductions 4,572,955, under 40 % = 6,666,667
      // and 5,848,430): 12,093,712 x 12.60 % = 1,523,807.71 -> 1,524,000. Net 16,666,667 -
      // 1,125,000 - 1,524,000 = 14,017,667.
      {0, "1012",
       {{"0001", 220, 12500000, "100", "1"},
        {"0075", 0, 4166667, "100", "1"},
        {"0300", 0, 500000, "100", "2"},
        {"0310", 0, 500000, "100", "2"},
        {"0312", 0, 125000, "100", "2"},
        {"0400", 0, 1524000, "100", "2"},
        {"0520", 0, 500000, "100", "3"}},
       16666667, 2649000, 14017667},
      // 1006, monthly, salary 45,000,000 = 25.70 minimum salaries: her contribution base is
      // capped at 25 (43,772,625), 20 or more: health 4 % = 1,750,905; pension 6 % =
      // 2,626,357.50, of which the 2 % above 4 %, 875,452.50 -> 875,453, is the solidarity fund
      // (0312) and 0310 keeps 4 %, 1,750,905. The contributions: 1,750,905 x 2 + 875,453 =
      // 4,377,263, leaving 40,622,737.
      // Withholding, with a dependant: 10 % of the gross income, 4,500,000, cut to 32 UVT =
      // 1,675,968. The exempt 25 % of what is left (38,946,769): 9,736,692.25, cut to 790 / 12
      // UVT = 3,447,955. Together 5,123,923, under the overall cap (40 % = 16,249,094.80; 1,340 /
      // 12 UVT = 5,848,430). The base 40,622,737 - 5,123,923 = 35,498,814 = 677.79 UVT, in the
      // bracket of 640 to 945 UVT at 35 % plus 162 UVT: (35,498,814 - 640 x 52,374) x 0.35 + 162
      // x 52,374 = 1,979,454 x 0.35 + 8,484,588 = 9,177,396.90, to the nearest thousand
      // 9,177,000. Net 45,000,000 - 4,377,263 - 9,177,000 = 31,445,737.
      // The employer's contributions on the whole 45,000,000, above 10 minimum salaries: SENA
      // 2 % = 900,000, ICBF 3 % = 1,350,000, the fund 4 % = 1,800,000.
      {0, "1006",
       {{"0001", 220, 45000000, "100", "1"},
        {"0300", 0, 1750905, "100", "2"},
        {"0310", 0, 1750905, "100", "2"},
        {"0312", 0, 875453, "100", "2"},
        {"0400", 0, 9177000, "100", "2"},
        {"0500", 0, 900000, "100", "3"},
        {"0510", 0, 1350000, "100", "3"},
        {"0520", 0, 1800000, "100", "3"}},
       45000000, 13554263, 31445737},
      // 1005, monthly, integral salary 30,000,000 (relation INTEGRAL): 30 % of it stands for the
      // benefits (0006, informative, without hours): 9,000,000. The contributions on the salary
      // share, 70 % = 21,000,000 (11.99 minimum salaries): SENA 2 % = 420,000, ICBF 3 % =
      // 630,000, the fund 4 % = 840,000; health 4 % = 840,000; pension 5 % = 1,050,000, of which
      // the 1 % above 4 %, 210,000, is the solidarity fund (0312) and 0310 keeps 840,000.
      // The withholding: 30,000,000 less the contributions (1,890,000) = 28,110,000; the exempt
      // 25 % (7,027,500) cut to 3,447,955; 24,662,045 = 470.88 UVT, in the bracket of 360 to
      // 640 UVT at 33 % plus 69 UVT: (24,662,045 - 360 x 52,374) x 0.33 + 69 x 52,374 =
      // 5,807,405 x 0.33 + 3,613,806 = 5,530,249.65, to the nearest thousand 5,530,000.
      // Net 30,000,000 - 1,890,000 - 5,530,000 = 22,580,000.
      {0, "1005",
       {{"0001", 220, 30000000, "100", "1"},
        {"0006", 0, 9000000, "100", "3"},
        {"0300", 0, 840000, "100", "2"},
        {"0310", 0, 840000, "100", "2"},
        {"0312", 0, 210000, "100", "2"},
        {"0400", 0, 5530000, "100", "2"},
        {"0500", 0, 420000, "100", "3"},
        {"0510", 0, 630000, "100", "3"},
        {"0520", 0, 840000, "100", "3"}},
       30000000, 7420000, 22580000},
      {1, "2002",
       {{"0001", 110, 875453, "200", "1"},
        {"0010", 10, 99483, "200", "1"},
        {"0012", 20, 55711, "200", "1"},
        {"0051", 0, 124548, "200", "1"},
        {"0300", 0, 41226, "200", "2"},
        {"0310", 0, 41226, "200", "2"},
        {"0520", 0, 41226, "200", "3"}},
       1155195, 82452, 1072743},
      // 2001, half-monthly, half the minimum salary (hourly 875,452.50 / 110 = 1,750,905 / 220 =
      // 7,958.6590909...), worked 8 hours on Sunday 22 March (0015, LQ072, factor 1.80, the 80 %
      // surcharge of Sunday work): 8 x 7,958.6591 x 1.80 = 114,604.69 -> 114,605.
      //   earnings 875,453 + 114,605 + 124,548 = 1,114,606.
      //   Sunday work is salary: the month's base is the first half's 875,453 and this half's
      //   875,453 + 114,605 = 990,058: 1,865,511. Health and pension: 4 % = 74,620.44, less the
      //   first half's 35,018: 39,602.44 -> 39,602 each; the family fund's 0520 the same 4 % of
      //   the same base, less the first half's 35,018: 39,602.
      //   He also pays the sports-club fee 0330 of his association row CLUB, 40,000 a month
      //   spread over the 2 whole half-months of March (31 days / 15 = 2.07 -> 2): 20,000.
      //   His attendance bonus 0037 (LQ085, data/demo/24-connectivity-and-attendance.sql): 10 %
      //   of the half-month's salary, 7,958.6591 x 220 / 30 x 15 = 875,452.50 x 10 % =
      //   87,545.25 -> 87,545; agreed as not salary, so no contribution on it.
      //   earnings 1,114,606 + 87,545 = 1,202,151.
      //   Deductions 79,204 + 20,000 = 99,204; net 1,202,151 - 99,204 = 1,102,947.
      {1, "2001",
       {{"0001", 110, 875453, "200", "1"},
        {"0015", 8, 114605, "200", "1"},
        {"0051", 0, 124548, "200", "1"},
        {"0037", 0, 87545, "200", "1"},
        {"0300", 0, 39602, "200", "2"},
        {"0310", 0, 39602, "200", "2"},
        {"0330", 0, 20000, "200", "2"},
        {"0520", 0, 39602, "200", "3"}},
       1202151, 99204, 1102947},
      // 2004, 2007 and 2008, half-monthly, half the minimum salary: 0001 875,453 and 0051
      // 124,548 in each half. Health and pension on the month's base, 875,453 x 2 = 1,750,906
      // (not below the minimum, 1,750,905): 70,036.24, less the first half's 35,018: 35,018.24
      // -> 35,018 each. Net 1,000,001 - 70,036 = 929,965. 2003 (950,000 a half-month): 4 % of
      // 1,900,000 = 76,000 less 38,000: 38,000 each; 2006 (1,100,000): 88,000 less 44,000:
      // 44,000 each, net 1,224,548 - 88,000 = 1,136,548. The family fund's 0520 is the same 4 %
      // of the same base.
      halfMonth("2004", "200", 875453, 35018, 1000001, 70036, 929965),
      halfMonth("2007", "100", 875453, 35018, 1000001, 70036, 929965),
      halfMonth("2008", "100", 875453, 35018, 1000001, 70036, 929965),
      // 2003 is also paid his vehicle allowance 0056 (LQ090 "VF", data/demo/
      // 32-vehicle-allowance.sql): 200,000 for the month less the first half's 120,000 =
      // 80,000, in no contribution base. Earnings 950,000 + 124,548 + 80,000 = 1,154,548, net
      // 1,154,548 - 76,000 = 1,078,548.
      {1, "2003",
       {{"0001", 110, 950000, "200", "1"},
        {"0051", 0, 124548, "200", "1"},
        {"0056", 0, 80000, "200", "1"},
        {"0300", 0, 38000, "200", "2"},
        {"0310", 0, 38000, "200", "2"},
        {"0520", 0, 38000, "200", "3"}},
       1154548, 76000, 1078548},
      // 2011, half-monthly, hired on 5 March at 1,050,000 a half-month (data/demo/
      // 15-half-month-hire.sql); his first half paid him 11 days (770,000, 0051 91,335, health
      // and pension 30,800 each). This half: 0001 110 h, 1,050,000; 0051 by the days worked,
      // the half-month's 15 days (16 to 30 March), none of them before his hiring: 15 x 249,095
      // / 30 = 124,547.50 -> 124,548. Health and pension on the month's base, 770,000 +
      // 1,050,000 = 1,820,000 (above the minimum for his 26 days of the month, 1,517,451): 4 % =
      // 72,800, less the first half's 30,800: 42,000 each; 0520 4 % of 1,050,000 = 42,000. Net
      // 1,174,548 - 84,000 = 1,090,548.
      halfMonth("2011", "200", 1050000, 42000, 1174548, 84000, 1090548),
      halfMonth("2006", "200", 1100000, 44000, 1224548, 88000, 1136548),
      // 2005, half-monthly, salary 1,000,000: hourly 9,090.9090...; one day (8 h) of unpaid
      // absence: 8 x 9,090.909 = 72,727.27 -> 72,727. 0051: the basic monthly salary 9,090.909
      // x 220 = 2,000,000, below the cap: by the days worked, the 15 days of the half-month (16 to
      // 30 March) less the whole day of absence (26 March) = 14 days of 249,095 / 30: 116,244.33
      // -> 116,244. 0520: (1,000,000 - 72,727) x 4 % = 37,090.92 -> 37,091. Health and pension
      // on the month's base, the first half's 1,000,000 and this half's 927,273: 1,927,273 x 4 %
      // = 77,090.92, less the first half's 40,000: 37,090.92 -> 37,091 each.
      // 0345 (LQ090 "FOME", data/demo/35-funeral-insurance.sql): his funeral-plan row of
      // 30,000 has no period conditioner: 30,000 / 2 = 15,000 each half-month.
      // Net 1,000,000 + 116,244 - 72,727 - 37,091 - 37,091 - 15,000 = 954,335.
      {1, "2005",
       {{"0001", 110, 1000000, "200", "1"},
        {"0051", 0, 116244, "200", "1"},
        {"0090", 8, 72727, "200", "2"},
        {"0300", 0, 37091, "200", "2"},
        {"0310", 0, 37091, "200", "2"},
        {"0345", 0, 15000, "200", "2"},
        {"0520", 0, 37091, "200", "3"}},
       1116244, 161909, 954335},
      // 2009, half-monthly, paid by the hour (no basic salary: employee grouping TSAL "HORAS"):
      // hourly 1,100,000 / 110 = 10,000.
      //   0002 (LQ002, factor 1): 44 + 36 + 16 = 96 h worked x 10,000 = 960,000.
      //   0020 (LQ29N): 16-31 March has the holiday 23 and the Sundays 22 and 29; each count in
      //         proportion to the 96 hours against 88: holidays INT(96 x 1 / 88) = 1, Sundays
      //         INT(96 x 2 / 88) = 2; 3 days x 220 / 30 = 22 h x 10,000 = 220,000.
      //   0051: the basic monthly salary 10,000 x 220 = 2,200,000, below the cap: by the days
      //         worked, the 15 days of the half-month (16 to 30 March), no absence:
      //         15 x 249,095 / 30 = 124,547.50 -> 124,548.
      //   earnings 960,000 + 220,000 + 124,548 = 1,304,548 (24.9 UVT): no withholding.
      //   0520: the hours paid and the Sundays and holidays are salary. The month so far is this
      //         half and the first (closed on 15 March: 880,000 under 0002, 220,000 under 0020,
      //         44,000 of the fund): (1,100,000 + 960,000 + 220,000) x 4 % = 91,200, less the
      //         first half's 44,000: 47,200. The month's income, 1,100,000 + 124,548 + 1,304,548
      //         = 2,529,096 (48.3 UVT), is below 95 UVT: no withholding in either half.
      //   Health and pension: the same month's base, 2,280,000 x 4 % = 91,200, less the first
      //   half's 44,000: 47,200 each. Net 1,304,548 - 94,400 = 1,210,148.
      {1, "2009",
       {{"0002", 96, 960000, "200", "1"},
        {"0020", 3 * kHoursPerDay, 220000, "200", "1"},
        {"0051", 0, 124548, "200", "1"},
        {"0300", 0, 47200, "200", "2"},
        {"0310", 0, 47200, "200", "2"},
        {"0520", 0, 47200, "200", "3"}},
       1304548, 94400, 1210148},
      // 2010, half-monthly, salary 4,000,000 a half-month: 0001 110 h, 4,000,000. The month so
      // far is this half and the first (closed on 15 March: 4,000,000 for 110 hours; 160,000 of
      // health and 160,000 of pension, 4 % of a half-month of 2.28 minimum salaries; 52,000
      // withheld): 8,000,000 for 220 hours, 4.57 minimum salaries. Health: 4 % = 320,000 less
      // 160,000: 160,000. Pension: 5 % = 400,000 less 160,000: 240,000, of which the 1 % above
      // 4 % of the month, 80,000, is the solidarity fund (0312) and 0310 keeps 160,000.
      // Withholding: 8,000,000 less the month's contributions (320,000 + 320,000 + 80,000 =
      // 720,000) = 7,280,000, less the exempt 25 % (1,820,000, below 3,447,955; under the
      // overall cap, 40 % = 2,912,000): 5,460,000 = 104.25 UVT, in the bracket of 95 to 150 UVT
      // at 19 %: (5,460,000 - 95 x 52,374) x 0.19 = 484,470 x 0.19 = 92,049.30 for the month,
      // to units 92,049; less the 52,000 the first half withheld: 40,049, to the nearest
      // thousand 40,000. 0520 on the month's 8,000,000: 320,000, less the first half's 160,000:
      // 160,000. Net 4,000,000 - 160,000 - 160,000 - 80,000 - 40,000 = 3,560,000.
      {1, "2010",
       {{"0001", 110, 4000000, "200", "1"},
        {"0300", 0, 160000, "200", "2"},
        {"0310", 0, 160000, "200", "2"},
        {"0312", 0, 80000, "200", "2"},
        {"0400", 0, 40000, "200", "2"},
        {"0520", 0, 160000, "200", "3"}},
       4000000, 440000, 3560000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.employee);
    const Json* e = employee(report(c.payroll), c.employee);
    ASSERT_NE(e, nullptr);
    const std::vector<Json>& got = (*e)["movements"].items;
    ASSERT_EQ(got.size(), c.movements.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      const Movement& want = c.movements[i];
      SCOPED_TRACE(want.code);
      EXPECT_EQ(got[i]["concept"].text, want.code);
      EXPECT_NEAR(got[i]["hours"].number, want.hours, kCent);
      // Values are whole pesos: exact.
      EXPECT_EQ(got[i]["value"].number, want.value);
      EXPECT_EQ(got[i]["cost_centre"].text, want.costCentre);
      // The report names the kind as the CSV does: 1 earning, 2 deduction, 3 other.
      EXPECT_EQ(got[i]["kind"].text,
                want.kind == "1" ? "earning" : want.kind == "2" ? "deduction" : "other");
    }
    EXPECT_EQ((*e)["earnings"].number, c.earnings);
    EXPECT_EQ((*e)["deductions"].number, c.deductions);
    EXPECT_EQ((*e)["net"].number, c.net);
  }
}

// The totals a clerk reads are the sums of the lines above them, to the cent, and every value
// the run stored is a whole peso.
TEST_F(DemoEndToEnd, TotalsAreTheSumsOfThePrintedLines) {
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "monthly" : "half-monthly");
    long long earnings = 0, deductions = 0, other = 0;
    for (const Json& e : report(i)["employees"].items) {
      SCOPED_TRACE(e["employee"].text);
      long long own[3] = {0, 0, 0};
      for (const Json& m : e["movements"].items) {
        const long long cents = std::llround(m["value"].number * 100);
        EXPECT_EQ(cents % 100, 0) << m["concept"].text;
        if (m["kind"].text == "earning") own[0] += cents;
        if (m["kind"].text == "deduction") own[1] += cents;
        if (m["kind"].text == "other") own[2] += cents;
      }
      EXPECT_EQ(std::llround(e["earnings"].number * 100), own[0]);
      EXPECT_EQ(std::llround(e["deductions"].number * 100), own[1]);
      EXPECT_EQ(std::llround(e["other"].number * 100), own[2]);
      EXPECT_EQ(std::llround(e["net"].number * 100), own[0] - own[1]);
      earnings += own[0];
      deductions += own[1];
      other += own[2];
    }
    const Json& totals = report(i)["totals"];
    // The "other" column (employer contributions, provisions) has its total too.
    EXPECT_EQ(totals["other"].kind, Json::Kind::Number);
    EXPECT_EQ(std::llround(totals["other"].number * 100), other);
    EXPECT_EQ(std::llround(totals["earnings"].number * 100), earnings);
    EXPECT_EQ(std::llround(totals["deductions"].number * 100), deductions);
    EXPECT_EQ(std::llround(totals["net"].number * 100), earnings - deductions);
  }
  // By hand, from the report's lines. Monthly earnings 125,510,086: the salaries and overtime,
  // the transport subsidy of 1002 and 1011 and 1007's connectivity allowance in its place, 3 x
  // 249,095, 1008's 232,489, 1009's 66,425 and the hire 1003's 124,548 (1,170,747), and these
  // additions, each worked out above:
  //   - 1004's service premium, 810,227;
  //   - the food voucher of 1007, 150,000, and 1003, 75,000;
  //   - the food allowance of 1001, 300,000, 1003, 150,000, and 1008, 280,000;
  //   - 1010's salary bonus, 680,000;
  //   - 1009's vacation pay, 2,566,667, and his vacation premium, 1,600,000;
  //   - the seniority premium of 1012, 4,166,667, and 1004, 1,200,000;
  //   - 1011's night surcharge, 26,727 + 20,045 = 46,772;
  //   - 1007's night meal allowance, 4 night overtime hours x 6,000 = 24,000.
  // Monthly deductions 26,903,559: 1008's absence 127,339; 1011's club fee 40,000; 1002's fund
  // saving 58,000; 1010's loan instalment 100,000 and union fee 68,000; 1001's garnishment 549,819; the withholding of 1006 (9,177,000), 1005
  // (5,530,000), 1012 (procedure 2: 1,524,000) and 1010 (25,000), 16,256,000; health 4,209,574
  // (180,000 + 121,273 + 44,000 + 100,909 + 840,000 + 1,750,905 + 77,040 + 65,367 + 136,800 +
  // 299,200 + 94,080 + 500,000), the same again for the
  // pension, and the solidarity fund of 1005, 1006, 1012 and 1010, 210,000 + 875,453 + 125,000 +
  // 74,800 = 1,285,253.
  // Half-monthly 15,331,785: 8,632,459 of the salaried operators (the hire 2011's 1,050,000
  // among them), 2001's Sunday work (114,605) and attendance bonus (87,545), 2003's vehicle
  // allowance (80,000), the operators'
  // transport subsidy (9 x 124,548
  // and 2005's 116,244 = 1,237,176), 2009's 1,180,000 by the hour and 2010's 4,000,000 (above
  // two minimum salaries a month: no subsidy); deductions 1,336,073: 72,727 (2005's absence) +
  // 40,000 (2010's withholding) + 20,000 (2001's club fee) + 15,000 (2005's funeral insurance) +
  // health 554,173 (39,602 + 3 x
  // 35,018 + 41,226 + 38,000 + 37,091 + 44,000 + 47,200 + 160,000 + 42,000), the same for the
  // pension, and 2010's solidarity fund, 80,000.
  EXPECT_EQ(report(0)["totals"]["earnings"].number, 125510086);
  EXPECT_EQ(report(0)["totals"]["deductions"].number, 26903559);
  EXPECT_EQ(report(1)["totals"]["earnings"].number, 15331785);
  EXPECT_EQ(report(1)["totals"]["deductions"].number, 1336073);
}

// 12 monthly employees (the hire 1003, the retirement 1004 and 1009, on vacation from 9 March,
// included: each works some days of the period) and 11 half-monthly ones (2011 hired on 5 March): each gets one basic
// pay movement, the basic salary 0001, or for 2009, paid by the hour, the hours worked 0002.
// A basic salary already pays the Sundays and holidays of its period: only 2009 gets 0020.
TEST_F(DemoEndToEnd, EveryEmployeeOfEachPayrollGetsOneBasicPayMovement) {
  for (std::size_t i = 0; i < 2; ++i) {
    const std::vector<Json>& employees = report(i)["employees"].items;
    ASSERT_EQ(employees.size(), i == 0 ? 12u : 11u);
    for (const Json& e : employees) {
      SCOPED_TRACE(e["employee"].text);
      const bool byTheHour = e["employee"].text == "2009";
      int basic = 0, rest = 0;
      for (const Json& m : e["movements"].items) {
        if (m["concept"].text == "0020") ++rest;
        if (m["concept"].text != (byTheHour ? "0002" : "0001")) continue;
        ++basic;
        EXPECT_EQ(m["kind"].text, "earning");
        EXPECT_GT(m["hours"].number, 0);
        EXPECT_GT(m["value"].number, 0);
      }
      EXPECT_EQ(basic, 1);
      EXPECT_EQ(rest, byTheHour ? 1 : 0);
    }
  }
}

TEST_F(DemoEndToEnd, ConceptsWithoutAProcedureAreListedAsNotLiquidated) {
  // Every concept of the demo has a procedure that computes it: neither report lists any as not
  // liquidated. The concepts nobody had anything for are not listed either without --all; nor
  // are the refund of the withholding (0402) and the solidarity fund (0312), which have no
  // procedure of their own: the withholding and the pension post them.
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "monthly" : "half-monthly");
    EXPECT_TRUE(report(i)["no_procedure"].items.empty());
    EXPECT_EQ(report(i)["nothing_to_pay"].kind, Json::Kind::Null);
  }
}

// One withholding detail row per employee and payroll (MEFT), whatever was withheld: 12 of the
// monthly payroll, 11 of the half-monthly one. 2010's row keeps the 52,000 the first half
// withheld and the 40,049 left to withhold (the month's 92,049 less 52,000), the base before
// the exemption (8,000,000 less the month's 720,000 of contributions: 7,280,000) and the exempt
// 1,820,000; 1012's the procedure 2 and its 12.60 %; 1006's the dependant's 10 % of 45,000,000
// (4,500,000) and the 1,675,968 applied. Every employee also gets one contribution detail row
// for each of his health and pension liquidations (46 in all): 2010's pension row holds the
// month's base looked up in the table (8,000,000) and the value liquidated, 400,000 less the
// first half's 160,000 = 240,000 (the solidarity fund's 80,000 in it); 1006's health row the
// 45,000,000 of her month before the cap and the 1,750,905 liquidated on the capped base.
TEST_F(DemoEndToEnd, EveryEmployeeGetsOneWithholdingDetailRow) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((dir_ / "demo.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "SELECT TIPO_NOM, EMPLEADO, CONCEPTO, PROCEDIMIENTO, TARIFA, "
                               "VALOR1, VALOR2, BASE1, EXENTO_APLIC, VAR_DEPENDIENTE, "
                               "DEPEN_APLIC, VIVIENDA_APLIC FROM MEFT",
                               -1, &st, nullptr),
            SQLITE_OK);
  struct Row {
    std::string procedure;
    double rate = 0, earlier = 0, left = 0, beforeExempt = 0, exempt = 0, dependants = 0,
           dependantsApplied = 0;
  };
  std::map<std::string, Row> rows;
  // A contribution row: the base of the rate table and the value liquidated.
  std::map<std::string, std::pair<double, double>> contributions;
  int monthly = 0, halfMonthly = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    auto text = [&](int c) {
      const unsigned char* t = sqlite3_column_text(st, c);
      return t == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(t));
    };
    if (text(2) == "0300" || text(2) == "0310") {
      EXPECT_EQ(contributions.count(text(1) + text(2)), 0u) << text(1) << " " << text(2);
      contributions[text(1) + text(2)] = {sqlite3_column_double(st, 9),
                                          sqlite3_column_double(st, 11)};
      continue;
    }
    (text(0) == "01" ? monthly : halfMonthly) += 1;
    EXPECT_EQ(text(2), "0400");
    rows[text(1)] = {text(3),
                     sqlite3_column_double(st, 4),
                     sqlite3_column_double(st, 5),
                     sqlite3_column_double(st, 6),
                     sqlite3_column_double(st, 7),
                     sqlite3_column_double(st, 8),
                     sqlite3_column_double(st, 9),
                     sqlite3_column_double(st, 10)};
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  EXPECT_EQ(monthly, 12);
  EXPECT_EQ(halfMonthly, 11);
  ASSERT_EQ(rows.count("2010"), 1u);
  EXPECT_EQ(rows["2010"].procedure, "1");
  EXPECT_DOUBLE_EQ(rows["2010"].earlier, 52000);
  EXPECT_DOUBLE_EQ(rows["2010"].left, 40049);
  EXPECT_DOUBLE_EQ(rows["2010"].beforeExempt, 7280000);
  EXPECT_DOUBLE_EQ(rows["2010"].exempt, 1820000);
  EXPECT_EQ(contributions.size(), 46u);
  ASSERT_EQ(contributions.count("20100310"), 1u);
  EXPECT_DOUBLE_EQ(contributions["20100310"].first, 8000000);
  EXPECT_DOUBLE_EQ(contributions["20100310"].second, 240000);
  ASSERT_EQ(contributions.count("10060300"), 1u);
  EXPECT_DOUBLE_EQ(contributions["10060300"].first, 45000000);
  EXPECT_DOUBLE_EQ(contributions["10060300"].second, 1750905);
  ASSERT_EQ(rows.count("1006"), 1u);
  EXPECT_DOUBLE_EQ(rows["1006"].dependants, 4500000);
  EXPECT_NEAR(rows["1006"].dependantsApplied, 1675968, 1e-6);
  ASSERT_EQ(rows.count("1012"), 1u);
  EXPECT_EQ(rows["1012"].procedure, "2");
  EXPECT_DOUBLE_EQ(rows["1012"].rate, 12.6);
  // 1001's food allowance is labour income for the withholding though not salary: her base
  // before the exemption is 4,500,000 + 300,000 less her 360,000 of contributions, 4,440,000,
  // and its exempt 25 % 1,110,000; her health base stays her salary, 4,500,000.
  ASSERT_EQ(rows.count("1001"), 1u);
  EXPECT_DOUBLE_EQ(rows["1001"].beforeExempt, 4440000);
  EXPECT_DOUBLE_EQ(rows["1001"].exempt, 1110000);
  ASSERT_EQ(contributions.count("10010300"), 1u);
  EXPECT_DOUBLE_EQ(contributions["10010300"].first, 4500000);
}

}  // namespace
}  // namespace tobra::host
