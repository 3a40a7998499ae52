// LQ081, the contribution by rate table, called as the concept loop calls it: the employee, the
// payroll type, the period and the concept entry set by hand; the employee's movements of the run
// in MLQ, his earlier liquidations in ACU, concept variables in CVR, the rate table in TIM.
//
// Unless a case says otherwise: employee E1 of payroll Q/N, a half-monthly payroll (15 days of
// 8 hours, 240 hours a month), March 2026; the employee's grouping APORTES holds the datum SENA,
// the concept's selector; concept 0600, rate table T1 in minimum salaries of 1,000,000:
//     0 to   4 salaries  4 %
//     4 to 100 salaries  5 %
// base grouping BA = the basic salary 0001; grouping AC = the contribution 0600 itself (what the
// month already deducted); "Vlr_2" 1 (the table holds plain percentages).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/socialsecurity/lq081/lq081.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/groupings.h"
#include "concepts/socialsecurity/rate_contribution_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using test::exec;

using test::Posting;
using test::Var;

rt::Day march(int d) { return rt::date(3, d, 2026); }

class Lq081Test : public test::RateContributionTest {
 protected:
  Lq081Test() : RateContributionTest("0600", "LQ081", "SENA") {}
  void SetUp() override {
    RateContributionTest::SetUp();
    VSY.SAL_MIN_LEGA = 1000000;
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES"
         " ('T1', 0, 4, 4), ('T1', 4, 100, 5)");
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('BA','0001','+',100),"
         " ('AC','0600','+',100)");
    veks::groupingsChanged();
    vars({{"Agrup_Cpt_BA", "BA", "Ag"}, {"Agrup_Cpt_AC", "AC", "Ag"}, {"Vlr_2", "1"}});
  }
  void expectPosted(const Posting& want) const {
    RateContributionTest::expectPosted(want, "0610");  // the refund concept of "Campo_2"
  }
};

// The month-end rule on the half-monthly payroll: the first half-month stands alone; the second
// adds the first half-month's base and takes off what it deducted.
//   first half, base 1,200,000: 1.2 salaries, 4 %: 4 / 1 x 1,200,000 / 100 = 48,000;
//   second half, 1,200,000 now and 1,000,000 earlier: 2.2 salaries, 4 % of 2,200,000 = 88,000,
//     less the 40,000 deducted earlier = 48,000;
//   the same with 100,000 deducted earlier: 88,000 - 100,000 = -12,000, a refund of 12,000
//     under "Campo_2" 0610 as an earning (type "1"); with "Campo_2" blank only the message;
//   a value carried in (operation "2") of 5,000 is the starting result: 48,000 + 5,000;
//   no rate row (table T2 ends at 2 salaries) in the second half: the earlier 40,000 is not
//     given back; with 5,000 carried in, the 5,000 alone is posted.
TEST_F(Lq081Test, MonthEndRuleSubtractsTheMonthsContributionsAndRefunds) {
  struct Case {
    const char* name;
    int half;
    double base, earlierBase, earlierDeducted, carried;
    const char* campo2;
    const char* table;
    Posting want;
    const char* message;  // the run message, "" when none
  };
  const std::vector<Case> cases{
      {"first half", 1, 1200000, 0, 0, 0, "0610", "T1", {"0600", "2", 48000}, ""},
      {"second half", 2, 1200000, 1000000, 40000, 0, "0610", "T1", {"0600", "2", 48000}, ""},
      {"refund", 2, 1200000, 1000000, 100000, 0, "0610", "T1", {"0610", "1", 12000}, ""},
      {"refund reported", 2, 1200000, 1000000, 100000, 0, "", "T1", {},
       "Devolucion Seguridad Social-12000"},
      {"carried in", 1, 1200000, 0, 0, 5000, "0610", "T1", {"0600", "2", 53000}, ""},
      {"no rate row", 2, 1200000, 1000000, 40000, 0, "0610", "T2", {}, ""},
      {"no rate row, carried in", 2, 1200000, 1000000, 40000, 5000, "0610", "T2",
       {"0600", "2", 5000}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES ('T2', 0, 2, 4)");
    half(c.half);
    GLO.TAB_C.Tabla = c.table;
    if (c.campo2[0] != '\0') vars({{"Campo_2", c.campo2}});
    earned("0001", c.base);
    if (c.earlierBase != 0) earlier("0001", c.earlierBase);
    if (c.earlierDeducted != 0) earlier("0600", c.earlierDeducted);
    if (c.carried != 0) novelty("2", c.carried);
    LQ081();
    expectPosted(c.want);
    if (c.message[0] != '\0') {
      EXPECT_EQ(tracesWith(std::string(" MENSAJE E1 ") + c.message), 1);
      static thread_local MSJ_Table msj;
      msj.sql("SELECT * FROM MSJ");
      ASSERT_EQ(msj.next(), data::kNoError);
      EXPECT_EQ(msj.TEXTO.trim(), c.message);
    }
    EXPECT_EQ(tracesWith(" LQ081 Sin fila de la tabla T2"), std::string(c.table) == "T2" ? 1 : 0);
  }
}

// The projection, the cap, the floor, the divisor of the rate and the integral share, each on the
// first half-month (15 days, 120 hours; 240 hours a month):
//   cap: base 20,000,000, "Pm1Ps1" "P": projected 20,000,000 / 120 x 240 = 40,000,000 above
//     25 salaries (system variable 1 = 25): the total base is 25,000,000 (25 salaries, 5 %) and
//     the base to liquidate 25,000,000 / 240 x 120 = 12,500,000: 625,000;
//   "TopeMax" 20,000,000 with the system variable: 20 salaries, 10,000,000: 500,000;
//   "TopeMax" without the system variable ("N_Var_Sys" 0): no cap, 40 salaries, 5 % of the
//     period's 20,000,000 = 1,000,000;
//   cap without projection: base 30,000,000 capped at 25,000,000, 5 %: 1,250,000;
//   "Vlr_2" blank: 4 / 100 x 1,200,000 / 100 = 480;
//   floor "Pm1Ps2" "M": base 400,000 raised to 1 salary for the lookup (4 %) and to the
//     period's minimum 1,000,000 / 240 x 120 = 500,000 for the rate: 20,000; without it 16,000;
//   integral salary, "Vlr_1" 30: 10,000,000 x 0.7 = 7,000,000, 7 salaries, 5 %: 350,000; the
//     same employee with another labour relation: 10 salaries, 5 %: 500,000.
TEST_F(Lq081Test, ProjectionCapFloorAndIntegralShare) {
  struct Case {
    const char* name;
    double base;
    std::vector<Var> vars;
    double systemVariable;
    const char* labourRelation;
    double want;
  };
  const std::vector<Case> cases{
      {"cap projected", 20000000, {{"Pm1Ps1", "P"}, {"N_Var_Sys", "1"}}, 25, "", 625000},
      {"TopeMax", 20000000, {{"Pm1Ps1", "P"}, {"N_Var_Sys", "1"}, {"TopeMax", "20000000"}}, 25,
       "", 500000},
      {"TopeMax alone", 20000000, {{"Pm1Ps1", "P"}, {"TopeMax", "20000000"}}, 25, "", 1000000},
      {"cap", 30000000, {{"N_Var_Sys", "1"}}, 25, "", 1250000},
      {"Vlr_2 blank", 1200000, {{"Vlr_2", ""}}, 0, "", 480},
      {"floor", 400000, {{"Pm1Ps2", "M"}}, 0, "", 20000},
      {"no floor", 400000, {}, 0, "", 16000},
      {"integral", 10000000, {{"Vlr_1", "30"}}, 0, "INTEGRAL", 350000},
      {"not integral", 10000000, {{"Vlr_1", "30"}}, 0, "ORDINARIO", 500000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (std::string(c.name) == "Vlr_2 blank") {
      exec("DELETE FROM CVR WHERE VARIABLE_ = 'Vlr_2'");
      veks::invalidateRunCaches();
    }
    vars(c.vars);
    VSY.VAR_SYS_01 = c.systemVariable;
    VSY.REL_SALIN = "INTEGRAL";
    EMP.REL_LABORAL = c.labourRelation;
    earned("0001", c.base);
    LQ081();
    expectPosted({"0600", "2", c.want});
  }
}

// The month-end rule in every period after the first ("Pm1Ps3" "T"), on a payroll of three
// 10-day periods (80 hours each), with the floor "Pm1Ps2" "M" to show the hours:
//   second period with "T": 200,000 now and 200,000 earlier = 400,000, raised to 1 salary for the
//     lookup (4 %); the hours are two periods' worth, 160: the period's minimum 1,000,000 / 240
//     x 160 = 666,666 (whole pesos); 4 % = 26,666.64, less the 8,000 deducted earlier =
//     18,666.64, rounded 18,667;
//   second period without "T": not the month's end: 80 hours, minimum 333,333 on 200,000 alone,
//     4 % = 13,333.32, 13,333, nothing subtracted;
//   first period with "T": the same 13,333.
// With the hours of a grouping ("Pm1Ps4" "H", BH = 0001's hours): 100 hours now and 60 earlier
//   at the second period with "T": 160 hours, the same 18,667.
TEST_F(Lq081Test, MonthEndRuleInEveryLaterPeriod) {
  struct Case {
    const char* name;
    int period;
    bool everyPeriod, hoursGrouping;
    double want;
  };
  const std::vector<Case> cases{
      {"second with T", 2, true, false, 18667},
      {"second without T", 2, false, false, 13333},
      {"first with T", 1, true, false, 13333},
      {"second with T, hours of a grouping", 2, true, true, 18667},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    TNM.DIAS_P = 10;
    GLO.PRD = c.period == 1 ? "01" : "02";
    GLO.F_INICIAL = c.period == 1 ? march(1) : march(11);
    GLO.F_FINAL = c.period == 1 ? march(10) : march(20);
    GLO.PRDACT = c.period;
    vars({{"Pm1Ps2", "M"}});
    if (c.everyPeriod) vars({{"Pm1Ps3", "T"}});
    if (c.hoursGrouping) {
      exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('BH','0001','+',100)");
      veks::groupingsChanged();
      vars({{"Pm1Ps4", "H"}, {"Agrup_Cpt_BH", "BH", "Ag"}});
    }
    earned("0001", 200000, 100);
    if (c.period == 2) {
      test::addAccrual({"E1", "Q", "N", "2026", "03", "01", "0001", march(10), 60, 200000});
      test::addAccrual({"E1", "Q", "N", "2026", "03", "01", "0600", march(10), 0, 8000});
    }
    LQ081();
    expectPosted({"0600", "2", c.want});
  }
}

// Who and when: only the employees of the entry's grouping and datum, silently; the period gate
// (conditioner 1 refuses the period: a blank "RestVac" refuses the concept, "I" lets it through
// for an employee who leaves on vacation in the period); a blank hours grouping with "Pm1Ps4"
// "H" (always traced); reported values replace the calculation, even outside the datum; no
// minimum salary, or a projection over a period without hours (the hours grouping BH has no
// member): nothing, with a trace row.
TEST_F(Lq081Test, SelectorGateAndReportedValues) {
  struct Case {
    const char* name;
    const char* datum;  // the employee's datum for APORTES; "" no row
    std::vector<Var> vars;
    std::uint8_t vacationState;
    double reported;
    double minimumSalary;
    double want;            // 0: nothing posted
    const char* trace;      // a trace row expected, "" when none
  };
  const std::vector<Case> cases{
      {"in the datum", "SENA", {}, 0, 0, 1000000, 48000, ""},
      {"no grouping row", "", {}, 0, 0, 1000000, 0, ""},
      {"another datum", "ICBF", {}, 0, 0, 1000000, 0, ""},
      {"conditioner refuses", "SENA", {{"N_Con_Per", "1"}, {"Debug", "1"}}, 0, 0, 1000000, 0,
       "No Liquidado por Condicionador 1"},
      {"leaves on vacation", "SENA", {{"N_Con_Per", "1"}, {"RestVac", "I"}}, 2, 0, 1000000, 48000,
       ""},
      {"not leaving", "SENA", {{"N_Con_Per", "1"}, {"RestVac", "I"}}, 1, 0, 1000000, 0, ""},
      {"hours grouping blank", "SENA", {{"Pm1Ps4", "H"}}, 0, 0, 1000000, 0,
       "Se requiere agrupacion de horas en BLH"},
      {"reported", "", {}, 0, 30000, 1000000, 30000, ""},
      {"no minimum salary", "SENA", {}, 0, 0, 0, 0, " LQ081 VSY:SAL_MIN_LEGA en cero"},
      {"projected without hours", "SENA",
       {{"Pm1Ps1", "P"}, {"Pm1Ps4", "H"}, {"Agrup_Cpt_BH", "BH", "Ag"}}, 0, 0, 1000000, 0,
       " LQ081 horas del periodo wHrsMes# en cero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    exec("DELETE FROM OGR");
    if (c.datum[0] != '\0')
      exec(std::string("INSERT INTO OGR (OFICIO, AGRUPACION, DATO) VALUES ('E1', 'APORTES', '") +
           c.datum + "')");
    vars(c.vars);
    GLO.W_VAC = c.vacationState;
    VSY.SAL_MIN_LEGA = c.minimumSalary;
    if (c.reported != 0) novelty("", c.reported);
    earned("0001", 1200000);
    LQ081();
    if (c.want == 0)
      expectPosted({});
    else
      expectPosted({"0600", "2", c.want});
    if (c.trace[0] != '\0') {
      EXPECT_EQ(tracesWith(c.trace), 1);
    } else {
      EXPECT_EQ(tracesWith("LQ081"), 0);
    }
  }
}

}  // namespace
}  // namespace tobra::concepts
