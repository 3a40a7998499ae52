// LQ021, the contribution by method base, called as the concept loop calls it: the employee, the
// payroll type, the period and the concept entry set by hand; the employee's movements of the run
// in MLQ, his earlier liquidations in ACU, the calendar in CPR, concept variables in CVR, the
// rate table in TIM.
//
// Unless a case says otherwise: employee E1 of payroll Q/N, a half-monthly payroll (15 days of
// 8 hours, 240 hours a month), hourly salary 10,000; the first half of March 2026; the employee's
// grouping APORTES holds the datum ICBF, the concept's selector; concept 0620, rate table T1 in
// money:
//             0 to 1,500,000  4 %
//     1,500,000 to 1e9        5 %
// base grouping BA = the basic salary 0001 (value 1,000,000 in the run, 120 hours); "Vlr_2" 1.
// The lookup and the rate are told apart by the two brackets: a monthly base of 2,000,000 looked
// up at 5 % on the period's 1,000,000 gives 50,000.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/socialsecurity/lq021/lq021.h"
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

using test::Var;

rt::Day march(int d) { return rt::date(3, d, 2026); }

class Lq021Test : public test::RateContributionTest {
 protected:
  Lq021Test() : RateContributionTest("0620", "LQ021", "ICBF") {}
  void SetUp() override {
    RateContributionTest::SetUp();
    VSY.SAL_MIN_LEGA = 1000000;
    GLO.W_SALH_ACT = 10000;
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES"
         " ('T1', 0, 1500000, 4), ('T1', 1500000, 1000000000, 5)");
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('BA','0001','+',100),"
         " ('BH','0001','+',100), ('AC','0050','+',100), ('AN','0001','+',100)");
    // The calendar of February and March: two half-months each.
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES"
         " ('Q','N','2026','02','01','20260201','20260215'),"
         " ('Q','N','2026','02','02','20260216','20260228'),"
         " ('Q','N','2026','03','01','20260301','20260315'),"
         " ('Q','N','2026','03','02','20260316','20260331')");
    veks::groupingsChanged();
    vars({{"Agrup_Cpt_BA", "BA", "Ag"}, {"Vlr_2", "1"}});
  }
};

// The methods and what the base goes through after them (first half-month unless "second"):
//   "M": 1,000,000 / (15 x 8) x 240 = 2,000,000 looked up (5 %), rated on 1,000,000: 50,000;
//   "M" with AC = 0050 (100,000 in the run): 2,100,000 looked up, 1,100,000 rated: 55,000;
//   "N" "Vlr_1" 0: 240 / 8 x 1,000,000 / 15 days = 2,000,000: 50,000;
//   "N" "Vlr_1" 1, second half with 800,000 paid on 15 March (the window 1 to 16 March):
//     1,800,000 over 30 days: 240 / 8 x 1,800,000 / 30 = 1,800,000, 5 % of 1,800,000 = 90,000;
//   "F", second half: 240 / (8 x 15) = 2 periods a month, n = 1: the same 90,000;
//   "C": 1,000,000 / 120 hours x 240 = 2,000,000: 50,000;
//   integral salary (30 %): 2,000,000 x 0.7 = 1,400,000 looked up (4 %), 700,000 rated: 28,000;
//   cap of 1,800,000 (system variable 1): "M" prorates it to the period: 1,800,000 / 240 x 8 x
//     15 = 900,000 at 5 %: 45,000; "C" with 100 hours (2,400,000 a month) scales the base by the
//     cap: 1,000,000 / 2,400,000 x 1,800,000 = 750,000 at 5 %: 37,500;
//   "Vlr_2" 0 (or blank): 5 / 100 x 1,000,000 / 100 = 500;
//   union excess of 10 % for the relation SINTRA: 1,100,000 rated, 2,000,000 looked up: 55,000;
//     another relation: 50,000;
//   worker value on 3 vacation days (worker variable 1 = 240,000 a month): 240,000 / 240 = 1,000
//     an hour, x 8 hours = 8,000 a day, x 3 days = 24,000 more: 1,024,000 at 5 % = 51,200;
//     without the variable's number: traced, 50,000.
TEST_F(Lq021Test, MethodsAndTheBaseAfterThem) {
  struct Case {
    const char* name;
    int half;
    std::vector<Var> vars;
    double hours;          // the basic salary's hours in the run
    double want;
    const char* trace = "";
  };
  const std::vector<Case> cases{
      {"M", 1, {{"Pm1Ps1", "M"}}, 120, 50000},
      {"M with AC", 1, {{"Pm1Ps1", "M"}, {"Agrup_Cpt_AC", "AC", "Ag"}}, 120, 55000},
      {"N without earlier periods", 1, {{"Pm1Ps1", "N"}}, 120, 50000},
      {"N with one earlier period", 2, {{"Pm1Ps1", "N"}, {"Vlr_1", "1"}}, 120, 90000},
      {"F", 2, {{"Pm1Ps1", "F"}}, 120, 90000},
      {"C", 1, {{"Pm1Ps1", "C"}, {"Agrup_Cpt_BH", "BH", "Ag"}}, 120, 50000},
      {"integral", 1, {{"Pm1Ps1", "M"}}, 120, 28000},
      {"cap M", 1, {{"Pm1Ps1", "M"}, {"N_Var_Sys", "1"}}, 120, 45000},
      {"cap C", 1, {{"Pm1Ps1", "C"}, {"Agrup_Cpt_BH", "BH", "Ag"}, {"N_Var_Sys", "1"}}, 100, 37500},
      {"Vlr_2 blank", 1, {{"Pm1Ps1", "M"}, {"Vlr_2", "0"}}, 120, 500},
      {"union excess", 1,
       {{"Pm1Ps1", "M"},
        {"Pm1Ps2", "R"},
        {"Rel_Sindical", "SINTRA", "RS"},
        {"Por_Exceso", "10.00", "RS"}},
       120, 55000},
      {"union excess, other relation", 1,
       {{"Pm1Ps1", "M"},
        {"Pm1Ps2", "R"},
        {"Rel_Sindical", "OTRO", "RS"},
        {"Por_Exceso", "10.00", "RS"}},
       120, 50000},
      {"worker value", 1, {{"Pm1Ps1", "M"}, {"Pm1Ps3", "V"}, {"N_Var_Trab", "1"}}, 120, 51200},
      {"worker value without number", 1, {{"Pm1Ps1", "M"}, {"Pm1Ps3", "V"}}, 120, 50000,
       "Se requiere # de Variable de Trabajador"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    half(c.half);
    if (std::string(c.name) == "Vlr_2 blank") exec("DELETE FROM CVR WHERE VARIABLE_ = 'Vlr_2'");
    // "RS" variables are keyed by the union relation.
    for (const Var& v : c.vars) {
      if (v.kind == "RS")
        exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
             " ('0620', 'RS', 'SINTRA', '" + v.name + "', '" + v.value + "')");
      else
        vars({v});
    }
    veks::invalidateRunCaches();
    EMP.REL_SINDICAL = "SINTRA";
    if (std::string(c.name) == "integral") {
      VSY.REL_SALIN = "INTEGRAL";
      VSY.PORC_SAL_INT = 30;
      EMP.REL_LABORAL = "INTEGRAL";
    }
    VSY.VAR_SYS_01 = 1800000;
    EMP.VAR_TRA_01 = 240000;
    // The days the vacation pay paid in the run; the entitlement's days beside them are not
    // what the worker value multiplies.
    GLO.vacationDaysPaid = 3;
    GLO.DIAS_VR = 2;
    earned("0001", 1000000, c.hours);
    earned("0050", 100000, 0);
    if (c.half == 2)
      test::addAccrual({"E1", "Q", "N", "2026", "03", "01", "0001", march(15), 120, 800000});
    LQ021();
    EXPECT_NEAR(contribution(), c.want, 1e-6);
    if (c.trace[0] != '\0') EXPECT_EQ(tracesWith(c.trace), 1);
  }
}

// Method "P": the previous period's value per hour (AN = 0001 in February: 2,000,000 for 240
// hours, 8,333.33 an hour; without hours the hourly salary 10,000) for 30 days of 8 hours:
// 2,000,000 (5 %: 100,000 a month) or 2,400,000 (120,000). Back in the current period the month's
// contribution is spread over its days so far (period 2 of 2: 2 x 15 = 30 days) and paid for the
// days of the period's hours (120 / 8 = 15, also left in GLO:DIV): 100,000 / 30 x 15 = 50,000,
// or 60,000; in the first half-month (1 x 15 days) the whole 100,000. Without hours in the period
// nothing is liquidated; every way out leaves the period globals on the current period.
TEST_F(Lq021Test, PreviousPeriodAverageIsPaidPerDayOfTheCurrentPeriod) {
  struct Case {
    const char* name;
    int half;
    bool februaryHours;
    double hoursNow;
    double want;
    std::int32_t div;
  };
  const std::vector<Case> cases{
      {"second half", 2, true, 120, 50000, 15},
      {"first half", 1, true, 120, 100000, 15},
      {"no hours in February", 2, false, 120, 60000, 15},
      {"no hours in the period", 2, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    half(c.half);
    vars({{"Pm1Ps1", "P"}, {"Agrup_Cpt_AC", "AN", "Ag"}, {"Agrup_Cpt_AH", "AN", "Ag"},
          {"Agrup_Cpt_BH", "BH", "Ag"}});
    test::addAccrual({"E1", "Q", "N", "2026", "02", "02", "0001", rt::date(2, 28, 2026),
                      c.februaryHours ? 240.0 : 0.0, 2000000});
    earned("0001", 1000000, c.hoursNow);
    LQ021();
    EXPECT_NEAR(contribution(), c.want, 1e-6);
    EXPECT_EQ(GLO.DIV, c.div);
    EXPECT_EQ(GLO.F_I, march(1));
    EXPECT_EQ(GLO.F_F, march(31));
    EXPECT_EQ(GLO.PRDACT, c.half);
  }
}

// Nothing is liquidated: without a method (always traced), outside the grouping's datum, without a
// rate row for the monthly base, and without days in the payroll type (traced; method "P" would
// spread the month's contribution over no days).
TEST_F(Lq021Test, NothingLiquidated) {
  struct Case {
    const char* name;
    const char* method;
    const char* datum;
    const char* table;
    double daysPerPeriod;
    const char* trace;
  };
  const std::vector<Case> cases{
      {"no method", "", "ICBF", "T1", 15, "Debe indicar P,M,N,C en parametro 1 del concepto 0620"},
      {"another datum", "M", "SENA", "T1", 15, ""},
      {"no rate row", "M", "ICBF", "T9", 15, ""},
      {"no days a period", "M", "ICBF", "T1", 0, " LQ021 TNM:DIAS_P x TNM:HRS_DIA en cero"},
      {"no days a period, previous period's average", "P", "ICBF", "T1", 0,
       " LQ021 GLO:PRDACT x TNM:DIAS_P en cero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (c.method[0] != '\0') vars({{"Pm1Ps1", c.method}});
    if (std::string(c.method) == "P")
      vars({{"Agrup_Cpt_AC", "AN", "Ag"},
            {"Agrup_Cpt_AH", "AN", "Ag"},
            {"Agrup_Cpt_BH", "BH", "Ag"}});
    exec(std::string("UPDATE OGR SET DATO = '") + c.datum + "'");
    GLO.TAB_C.Tabla = c.table;
    TNM.DIAS_P = c.daysPerPeriod;
    earned("0001", 1000000, 120);
    LQ021();
    EXPECT_EQ(contribution(), 0);
    if (c.trace[0] != '\0') EXPECT_EQ(tracesWith(c.trace), 1);
  }
}

}  // namespace
}  // namespace tobra::concepts
