// LQ090's monthly salary base with the transport subsidy (SPC), flexible share (FLEX) and
// recovery of pending advances (CANT).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/generic/lq090_fixture.h"
#include "platform/data/globals.h"
#include "platform/data/tables/payroll.h"

namespace tobra::concepts {
namespace {

using test::WantedMovement;

class Lq090MonthlyBase : public Lq090Test {
 protected:
  static void subsidy(double value) {
    test::exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'SUBTRANSP', " +
               std::to_string(value) + ")");
    veks::invalidateRunCaches();
  }
  // The monthly salary `monthly` as the hourly salary of 240 hours a month.
  static void salary(double monthly) { GLO.W_SALH_ACT = monthly / 240; }
  // Concept 0001 paid in May 2026 (on the 20th): `value` for `hours`.
  static void paidInMay(double value, double hours) {
    test::addAccrual({"E1", "M", "N", "2026", "05", "01", "0001", rt::date(5, 20, 2026), hours,
                      value});
  }
  // SPC on AC (0001) with the hours grouping BH (0001), paid grouping PG (0002, 1 in the run),
  // minimum 1,300,000 and a cap of system variable 1, 2 minimum salaries (2,600,000).
  static void spc(const char* slot = "1") {
    test::groupingMember("BH", "0001");
    test::groupingMember("PG", "0002");
    vars({{"TpBase", "SPC"}, {"Agrup_Cpt_BH", "BH"}, {"Agrup_Cpt_Pag", "PG", "Ag"},
          {"N_Var_Sys", slot}});
    VSY.SAL_MIN_LEGA = 1300000;
    VSY.VAR_SYS_01 = 2;
    test::movementOfTheRun("0002", 0, 1);
  }
};

// June 2026, concept 0700 on AC (0001), operation blank; SPC as set by spc() with the subsidy
// 162,000 of 2026 (floor 1,300,000 + 162,000 = 1,462,000):
//   salary 1,950,000, up to the cap: 1,950,000 + 162,000 = 2,112,000;
//   salary 3,250,000, above the cap: 3,250,000;
//   "N_Var_Sys" 0 (no cap), salary 1,950,000: 1,950,000; salary 1,200,000: the floor 1,462,000;
//   salary 1,200,000 (1,362,000 with the subsidy), May 1,500,000 for 200 hours: average
//     1,500,000 / 200 x 240 = 1,800,000, up to the cap: 1,962,000;
//   May 3,000,000 for 200 hours: 3,600,000, above the cap: 3,600,000; with "Factor" 5000 (an entry
//     factor of 50) May counts 1,500,000: 1,962,000;
//   May 1,500,000 for 0 hours: no average, the floor 1,462,000;
//   a January 2026 period: the previous month is December 2025, its 1,500,000 for 200 hours
//     gives 1,962,000 (May's 3,000,000 does not count);
//   "PagarSub" "N": no subsidy, salary 1,200,000 up to the minimum 1,300,000;
//   "N_Pag_sub" "S", salary 1,950,000: no subsidy, 1,950,000;
//   no run value of PG: nothing.
TEST_F(Lq090MonthlyBase, SalaryBase) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::vector<WantedMovement> want;
    const char* slot = "1";  // "N_Var_Sys"
  };
  const std::vector<Case> cases{
      {"up to the cap", [] { salary(1950000); }, {{"0700", 0, 2112000}}},
      {"above the cap", [] { salary(3250000); }, {{"0700", 0, 3250000}}},
      {"no cap", [] { salary(1950000); }, {{"0700", 0, 1950000}}, "0"},
      {"no cap, the floor", [] { salary(1200000); }, {{"0700", 0, 1462000}}, "0"},
      {"previous month", [] {
         salary(1200000);
         paidInMay(1500000, 200);
       }, {{"0700", 0, 1962000}}},
      {"previous month above the cap", [] {
         salary(1200000);
         paidInMay(3000000, 200);
       }, {{"0700", 0, 3600000}}},
      {"previous month at the entry factor", [] {
         vars({{"Factor", "5000"}});
         salary(1200000);
         paidInMay(3000000, 200);
       }, {{"0700", 0, 1962000}}},
      {"previous month without hours", [] {
         salary(1200000);
         paidInMay(1500000, 0);
       }, {{"0700", 0, 1462000}}},
      {"January", [] {
         GLO.F_I = rt::date(1, 1, 2026);
         GLO.F_F = rt::date(1, 31, 2026);
         salary(1200000);
         test::addAccrual({"E1", "M", "N", "2025", "12", "01", "0001", rt::date(12, 20, 2025), 200,
                           1500000});
         paidInMay(3000000, 200);
       }, {{"0700", 0, 1962000}}},
      {"PagarSub N", [] {
         vars({{"PagarSub", "N", "Ag"}});
         salary(1200000);
       }, {{"0700", 0, 1300000}}},
      {"N_Pag_sub S", [] {
         vars({{"N_Pag_sub", "S"}});
         salary(1950000);
       }, {{"0700", 0, 1950000}}},
      {"no paid value", [] {
         GLO.QMLQ.free();
         salary(1950000);
       }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}});
    spc(c.slot);
    subsidy(162000);
    c.setUp();
    run();
    test::expectMovements(c.want, 1e-6);
  }
}

// The entry's factor is "Factor" / 100 after the concept; a previous month paid without hours
// says so in one trace row, and the base is still posted.
TEST_F(Lq090MonthlyBase, EntryFactorAndHoursOfThePreviousMonth) {
  vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"Factor", "10000"}});
  spc();
  subsidy(162000);
  salary(1200000);
  paidInMay(1500000, 0);
  run();
  EXPECT_DOUBLE_EQ(GLO.TAB_C.Factor, 100);
  EXPECT_EQ(tracesWith(" LQ090 W_HrsACU$ horas del mes anterior en cero"), 1);
  test::expectMovements({{"0700", 0, 1462000}});
}

// Without the year's subsidy the base is not built and the trace row is written with the trace
// off; "PagarSub" "n" in lower case still needs the subsidy.
TEST_F(Lq090MonthlyBase, MissingSubsidy) {
  for (const char* pagarSub : {"", "n"}) {
    SCOPED_TRACE(pagarSub);
    startOver();
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"PagarSub", pagarSub, "Ag"}});
    spc();
    salary(1950000);
    run();
    test::expectMovements({});
    EXPECT_EQ(
        tracesWith(" Tabla ESSO Subsidio de Transporte No encontrado , para el AÑO 2026"), 1);
  }
}

// FLEX on the run's 700 of 0001: at 30 % the whole is 700 / 0.7 = 1,000, its flexible share 300;
// at 100 % (a salary row that is not desalarised) and at 0: nothing.
// CANT with payments of AC (0001) in the run, advances AN (0003) and their deductions DE (0004):
//   advances 500 (10 March), 200 deducted (15 April), payments 250: 250; payments 400: 300;
//   an advance of 1,000 on 20 December 2025 counts only with "F_IniAcu" on or before it: from
//     1 December 2025 1,300 are pending, payments 400: 400;
//   50 more advanced in the run, payments 400: 350;
//   all 500 deducted: nothing; "Agrup_Cpt_AN" blank: nothing.
TEST_F(Lq090MonthlyBase, FlexibleShareAndAdvances) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::vector<WantedMovement> want;
  };
  const auto flex = [](double percent) {
    vars({{"TpBase", "FLEX"}});
    GLO.HSLPORCDESAL = percent;
    test::movementOfTheRun("0001", 0, 700);
  };
  const auto cant = [](double payments, double deducted, const char* advances = "AN") {
    test::groupingMember("AN", "0003");
    test::groupingMember("DE", "0004");
    vars({{"TpBase", "CANT"}, {"Agrup_Cpt_AN", advances}, {"Agrup_Cpt_DED", "DE"}});
    test::addAccrual({"E1", "M", "N", "2026", "03", "01", "0003", rt::date(3, 10, 2026), 0, 500});
    test::addAccrual({"E1", "M", "N", "2026", "04", "01", "0004", rt::date(4, 15, 2026), 0,
                      deducted});
    test::addAccrual({"E1", "M", "N", "2025", "12", "01", "0003", rt::date(12, 20, 2025), 0, 1000});
    test::movementOfTheRun("0001", 0, payments);
  };
  const std::vector<Case> cases{
      {"FLEX 30", [&] { flex(30); }, {{"0700", 0, 300}}},
      {"FLEX 100", [&] { flex(100); }, {}},
      {"FLEX 0", [&] { flex(0); }, {}},
      {"CANT 250", [&] { cant(250, 200); }, {{"0700", 0, 250}}},
      {"CANT 400", [&] { cant(400, 200); }, {{"0700", 0, 300}}},
      {"CANT from December", [&] {
         vars({{"F_IniAcu", std::to_string(rt::date(12, 1, 2025))}});
         cant(400, 200);
       }, {{"0700", 0, 400}}},
      {"CANT with an advance in the run", [&] {
         cant(400, 200);
         test::movementOfTheRun("0003", 0, 50);
       }, {{"0700", 0, 350}}},
      {"CANT nothing pending", [&] { cant(400, 500); }, {}},
      {"CANT no advances grouping", [&] { cant(400, 200, ""); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}});
    c.setUp();
    run();
    test::expectMovements(c.want, 1e-9);
  }
}

}  // namespace
}  // namespace tobra::concepts
