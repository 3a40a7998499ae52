// The annualised withholding for Panama called as the concept loop calls it, and its day counts
// and deductions routine by routine, on a fixture database.
//
// Unless a case says otherwise: employee E1 of withholding procedure "3", seniority date 1
// January 2020, payroll type M of 30 days; June 2026 in one period (1-30 June) on the commercial
// calendar (NOM:CALENDARIO "C"); the withholding concept 0420; tax year 1 January to 31
// December 2026. Earnings grouping DEV = basic salary 0001; withholding grouping RTP = 0420.
// Tax-table class PA, the annual brackets (rate in hundredths of a percent, threshold, fixed tax
// in hundredths):
//     11,000 to 50,000    1500  11,000        0      15 % above 11,000
//     50,000 and above    2500  50,000  585,000      25 % above 50,000, plus 5,850
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/withholding/lq74p/lq74p.h"
#include "concepts/withholding/lq74p/lq74p_module.h"
#include "platform/data/alias_queue.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rehiring.h"
#include "platform/runtime/ui.h"
#include "platform/veks/groupings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using lq74p_detail::Lq74pModule;
using test::exec;

rt::Day day(int m, int d, int y = 2026) { return rt::date(m, d, y); }
std::string dayVar(rt::Day d) { return std::to_string(d); }

struct Var {
  std::string name, value;
};

class Lq74p : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    EMP.PROCEDIMTO = "3";
    NOM.clear();
    NOM.CALENDARIO = "C";
    GLO.F_INICIAL = GLO.F_I = day(6, 1);
    GLO.F_FINAL = GLO.F_F = day(6, 30);
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0420";
    GLO.TAB_C.Tipo = "2";
    GLO.TAB_C.Pol_Period = "LQ74P";
    GLO.TAB_N.free();
    GLO.N_NVN = 0;
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02, VAR_IMP_03)"
         " VALUES ('PA', 11000, 50000, 1500, 11000, 0),"
         " ('PA', 50000, 999999999, 2500, 50000, 585000)");
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('DEV','0001','+',100),"
         " ('RTP','0420','+',100), ('DED','0700','+',100)");
    veks::groupingsChanged();
    vars({{"Agrup_Cpt_AC", "DEV"}, {"Agrup_Cpt_RT", "RTP"}, {"TipoImp", "PA"},
          {"FIniAno", dayVar(day(1, 1))}, {"FFinAno", dayVar(day(12, 31))}});
  }
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) test::conceptVariable("0420", v.name, v.value);
  }
  // A new case: no movement of the run (nor the library's copy of them).
  static void newCase() {
    exec("DELETE FROM MLQ");
    GLO.QMLQ.free();
  }
  // A movement of E1 in this run.
  static void earned(const char* conceptCode, double value) {
    test::addMovement({"M", "N", "2026", "06", "01", "E1", conceptCode, "", 0, value});
  }
  // An amount of an earlier payroll of the year, paid on the last day of `month`.
  static void earlier(const char* conceptCode, int month, double value) {
    test::addAccrual({"E1", "M", "N", "2026", month < 10 ? "0" + std::to_string(month)
                                                         : std::to_string(month),
                      "01", conceptCode, day(month, rt::lastDayOfMonth(month, 2026)), 0, value});
  }
  // The basic salary of 2,000 in June and January to May: 12,000 earned so far; 80 withheld in
  // each earlier month: 400.
  static void firstHalfOfTheYear() {
    earned("0001", 2000);
    for (int m = 1; m <= 5; ++m) {
      earlier("0001", m, 2000);
      earlier("0420", m, 80);
    }
  }
  static void earlierEmployment(const std::string& employee, rt::Day from, rt::Day to) {
    EMR.clear();
    EMR.EMPLEADO = employee;
    EMR.F_ANTIGUEDAD = from;
    EMR.F_RETIRO = to;
    ASSERT_EQ(EMR.add(), data::kNoError);
  }
  // The value posted under 0420, or -1 when nothing was.
  static double posted() {
    const std::vector<test::PostedMovement> got = test::postedMovements();
    for (const test::PostedMovement& m : got)
      if (m.concepto == "0420") return m.valor;
    return -1;
  }
  static double postedBase() {
    for (const test::PostedMovement& m : test::postedMovements())
      if (m.concepto == "0420") return m.base;
    return -1;
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
};

// The standard variant over the first half of the year, and the spread of what is still owed.
// Days paid 1 January - 30 June: 5 x 30 + 30 = 180; to project 1 July - 31 December: 180;
// periods of 30 days: 6 to come. Earnings 12,000, projected 12,000 / 180 x 180 = 12,000: 24,000;
// "Deducbasica" 1,000: base 23,000; tax (23,000 - 11,000) x 15 % = 1,800; withheld 400: 1,400
// still owed, over
//   - the periods to come and this one (DivMeses "N"): 6 + 1 = 7 -> 200;
//   - DivMeses blank (counts as "S") or "S" with "NroMeses" 14: what was withheld is counted
//     ("Agrup_Cpt_RT"), so what is left is owed by the periods left too: 7 -> 200;
//   - the same without "Agrup_Cpt_RT" (nothing withheld is counted): the year's 1,800 over its
//     "NroMeses" payments, blank 13 -> 138.4615..., 14 -> 128.5714...;
//   - 7, then the XIII-month divisor ("MnjRftexiii" "S", DivRftexiii blank is 3) -> 66.666...;
//   - 7, the XIII-month divisor 2 -> 100;
//   - a payroll type of 15.5 days a period ("DiasPRd" blank): periods of 15 days, 180 / 15 = 12
//     to come, + 1 = 13 -> 107.6923...;
//   - the calendar-day count ("TipCld" "R"): 181 days paid, 184 to project; 12,000 / 181 x 184
//     projected; base 24,000 less 1,000 plus the difference; over 184 / 30 + 1 periods.
TEST_F(Lq74p, TheTaxStillOwedIsSpreadOverThePeriodsLeft) {
  const double calendarBase = 12000 + 12000.0 / 181 * 184 - 1000;
  struct Case {
    const char *divMeses, *nroMeses, *mnjXiii, *divXiii, *tipCld;
    double daysAPeriod, base, want;
    bool withheldCounted = true;
  } cases[] = {
      {"N", "", "", "", "", 30, 23000, 200},
      {"", "", "", "", "", 30, 23000, 200},
      {"S", "14", "", "", "", 30, 23000, 200},
      {"", "", "", "", "", 30, 23000, 1800.0 / 13, false},
      {"S", "14", "", "", "", 30, 23000, 1800.0 / 14, false},
      {"N", "", "S", "", "", 30, 23000, 200.0 / 3},
      {"N", "", "S", "2", "", 30, 23000, 100},
      {"N", "", "", "", "", 15.5, 23000, 1400.0 / 13},
      {"N", "", "", "", "R", 30, calendarBase,
       ((calendarBase - 11000) * 0.15 - 400) / (184.0 / 30 + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("DivMeses '") + c.divMeses + "' NroMeses '" + c.nroMeses +
                 "' MnjRftexiii '" + c.mnjXiii + "' DivRftexiii '" + c.divXiii + "' TipCld '" +
                 c.tipCld + "' days " + std::to_string(c.daysAPeriod) + " withheld " +
                 (c.withheldCounted ? "counted" : "not counted"));
    newCase();
    exec("DELETE FROM ACU");
    exec("DELETE FROM CVR WHERE VARIABLE_ IN ('DivMeses','NroMeses','MnjRftexiii',"
         "'DivRftexiii','Deducbasica','TipCld','Agrup_Cpt_RT')");
    vars({{"Deducbasica", "1000"}, {"DivMeses", c.divMeses}, {"NroMeses", c.nroMeses},
          {"MnjRftexiii", c.mnjXiii}, {"DivRftexiii", c.divXiii}, {"TipCld", c.tipCld},
          {"Agrup_Cpt_RT", c.withheldCounted ? "RTP" : ""}});
    TNM.DIAS_P = c.daysAPeriod;
    firstHalfOfTheYear();
    LQ74P();
    EXPECT_NEAR(posted(), c.want, 1e-6);
    EXPECT_NEAR(postedBase(), c.base, 1e-6);
  }
}

// Without earnings of this employer ("Agrup_Cpt_AC" blank) nothing is projected and the base is
// the other employers' alone: OTR = 0800, 30,000 in the run, window ending with the period:
// (30,000 - 11,000) x 15 % = 2,850.
TEST_F(Lq74p, OtherEmployersAloneMakeTheBase) {
  test::groupingMember("OTR", "0800");
  exec("DELETE FROM CVR WHERE VARIABLE_ IN ('FFinAno','Agrup_Cpt_AC')");
  vars({{"FFinAno", dayVar(day(6, 30))}, {"NroMeses", "1"}, {"Agrup_Cpt_BA", "OTR"}});
  earned("0001", 5000);  // not in any grouping of the concept now
  earned("0800", 30000);
  LQ74P();
  EXPECT_NEAR(posted(), 2850, 1e-6);
}

// The annual tax from the brackets. The window ends with the period (FFinAno 30 June: no day to
// project) and NroMeses 1 (DivMeses "S"), so the period's withholding is the year's tax:
//   30,000: (30,000 - 11,000) x 1500 / 10000 + 0 / 100 = 2,850;
//   60,000: (60,000 - 50,000) x 2500 / 10000 + 585,000 / 100 = 2,500 + 5,850 = 8,350;
//   10,000: below the first bracket, no row: nothing.
TEST_F(Lq74p, TheAnnualTaxComesFromItsBracket) {
  exec("DELETE FROM CVR WHERE VARIABLE_ = 'FFinAno'");
  vars({{"FFinAno", dayVar(day(6, 30))}, {"NroMeses", "1"}, {"DivMeses", "S"}});
  for (auto [earnings, want] : {std::pair{30000.0, 2850.0}, {60000.0, 8350.0}, {10000.0, -1.0}}) {
    SCOPED_TRACE(earnings);
    newCase();
    earned("0001", earnings);
    LQ74P();
    EXPECT_NEAR(posted(), want, 1e-6);
  }
}

// The procedure gate: "3" only, except under variant "E" (upper or lower case). Base 30,000
// (window ending with the period, as above): standard 2,850; "e" uses the flat formula of the
// class PE (10 % above 1,000 plus 50): (30,000 - 1,000) x 0.1 + 50 = 2,950.
TEST_F(Lq74p, OnlyWithholdingProcedureThreeIsLiquidatedExceptUnderVariantE) {
  exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02, VAR_IMP_03)"
       " VALUES ('PE', 1000, 999999999, 50, 0.1, 0)");
  exec("DELETE FROM CVR WHERE VARIABLE_ = 'FFinAno'");
  vars({{"FFinAno", dayVar(day(6, 30))}, {"NroMeses", "1"}});
  struct Case {
    const char *procedure, *tipCalc, *tipoImp;
    double want;
  } cases[] = {
      {"3", "", "PA", 2850}, {"", "", "PA", -1},   {"1", "", "PA", -1},
      {"1", "e", "PE", 2950}, {"", "E", "PE", 2950},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("procedure '") + c.procedure + "' TipCalc '" + c.tipCalc + "'");
    newCase();
    exec("DELETE FROM CVR WHERE VARIABLE_ IN ('TipCalc','TipoImp')");
    vars({{"TipCalc", c.tipCalc}, {"TipoImp", c.tipoImp}});
    EMP.PROCEDIMTO = c.procedure;
    earned("0001", 30000);
    LQ74P();
    EXPECT_NEAR(posted(), c.want, 1e-6);
  }
}

// The gates before the calculation, on a base of 30,000 (window ending with the period): 2,850
// when liquidated.
//   - period conditioner slot 1 refused (no calendar row): liquidated only when "RestVac" lets
//     it through: blank no; "I" with the employee leaving on vacation (state 2) yes; "X" yes;
//   - an employee who is an alias of another: liquidated with "PagAlias" "S" or an alias state
//     "R" in the alias queue's buffer, not otherwise.
TEST_F(Lq74p, TheGatesBeforeTheCalculation) {
  exec("DELETE FROM CVR WHERE VARIABLE_ = 'FFinAno'");
  vars({{"FFinAno", dayVar(day(6, 30))}, {"NroMeses", "1"}});
  struct Case {
    const char *label, *slot, *restVac;
    std::int32_t vacation;
    const char *origin, *pagAlias, *aliasState;
    double want;
  } cases[] = {
      {"conditioner, RestVac blank", "1", "", 0, "", "", "", -1},
      {"conditioner, RestVac I leaving", "1", "I", 2, "", "", "", 2850},
      {"conditioner, RestVac X", "1", "X", 0, "", "", "", 2850},
      {"alias, PagAlias S", "", "", 0, "E9", "S", "", 2850},
      {"alias, retired alias", "", "", 0, "E9", "", "R", 2850},
      {"alias, neither", "", "", 0, "E9", "", "A", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    newCase();
    exec("DELETE FROM CVR WHERE VARIABLE_ IN ('N_Con_Per','RestVac','PagAlias')");
    vars({{"N_Con_Per", c.slot}, {"RestVac", c.restVac}, {"PagAlias", c.pagAlias}});
    GLO.W_VAC = c.vacation;
    EMP.IDEMPLEADOOR = c.origin;
    QALIAS.ESTADOO = c.aliasState;
    earned("0001", 30000);
    LQ74P();
    EXPECT_NEAR(posted(), c.want, 1e-6);
  }
}

// The profit-sharing of its window ("Agrup_Cpt_UT" UTI = 0090: 1,000 paid on 15 February, 500
// on 15 April), from "FIniAcuUt" 1 January to "FFinAcuUt" 30 June: 1,500; with a seniority date
// of 1 March the window starts then: 500; with "FFinAcuUt" 15 February, before that seniority
// date: none.
TEST_F(Lq74p, ProfitSharingOfItsWindow) {
  test::groupingMember("UTI", "0090");
  test::addAccrual({"E1", "M", "N", "2026", "02", "01", "0090", day(2, 15), 0, 1000});
  test::addAccrual({"E1", "M", "N", "2026", "04", "01", "0090", day(4, 15), 0, 500});
  struct Case {
    rt::Day seniority, windowEnd;
    double want;
  } cases[] = {
      {day(1, 1, 2020), day(6, 30), 1500}, {day(3, 1), day(6, 30), 500}, {day(3, 1), day(2, 15), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(rt::dayText(c.seniority) + " " + rt::dayText(c.windowEnd));
    exec("DELETE FROM CVR");
    vars({{"Agrup_Cpt_UT", "UTI"}, {"FIniAcuUt", dayVar(day(1, 1))},
          {"FFinAcuUt", dayVar(c.windowEnd)}});
    EMP.F_ANTIGUEDAD = c.seniority;
    Lq74pModule m;
    m.UTILIDADES();
    EXPECT_NEAR(m.LOC_UTILIDADES, c.want, 1e-9);
  }
}

// Values reported for the concept replace the calculation: 777 reported, plus 23 carried in.
TEST_F(Lq74p, ReportedValuesReplaceTheCalculation) {
  firstHalfOfTheYear();
  test::reportNovelties({{"0420", 0, 777}, {"0420", 0, 23, "2"}}, day(6, 15));
  LQ74P();
  EXPECT_NEAR(posted(), 800, 1e-6);
}

// The days paid in the tax year (1 January 2026 on; 2028 for the leap February), counted to the
// period end:
//   - commercial, to 28 February: 30 + 28 = 58, plus the 2 days that complete February = 60;
//     to 29 February 2028: 30 + 29 + 1 = 60; calendar: 31 + 28 = 59, 31 + 29 = 60;
//   - commercial to 31 March: (3 - 1) x 30 + 30 - 1 + 1 = 90; calendar 31 + 28 + 31 = 90;
//     "SumDiasPaga" 2.5 adds its whole part with the days: INT(90 + 2.5) = 92;
//   - hired on 1 March (after the window start) with an earlier employment from 10 January to
//     10 February: 30 + 10 - 10 + 1 = 31 commercial (calendar 32), plus 1-31 March 30
//     (calendar 31): 61 (63); "SumDiasPaga" 5 is dropped with the first count;
//   - the same with the earlier employments outside the window (ended 15 December 2025,
//     started 1 April 2026): only March, 30;
//   - an earlier employment from 1 December 2025 to 15 January 2026 counts from 1 January: 15,
//     plus March: 45 (the employee code holds a quote, passed as a literal).
TEST_F(Lq74p, DaysPaidInTheTaxYear) {
  struct Employment {
    rt::Day from, to;
  };
  struct Case {
    const char* label;
    const char* calendar;
    rt::Day windowStart, periodEnd, hired;
    double sumDias;
    std::vector<Employment> earlier;
    const char* employee;
    std::int32_t want;
  } cases[] = {
      {"commercial 28 Feb", "C", day(1, 1), day(2, 28), day(1, 1, 2020), 0, {}, "E1", 60},
      {"commercial 29 Feb", "C", day(1, 1, 2028), day(2, 29, 2028), day(1, 1, 2020), 0, {}, "E1",
       60},
      {"calendar 28 Feb", "R", day(1, 1), day(2, 28), day(1, 1, 2020), 0, {}, "E1", 59},
      {"calendar 29 Feb", "R", day(1, 1, 2028), day(2, 29, 2028), day(1, 1, 2020), 0, {}, "E1", 60},
      {"commercial 31 Mar", "C", day(1, 1), day(3, 31), day(1, 1, 2020), 0, {}, "E1", 90},
      {"calendar 31 Mar", "R", day(1, 1), day(3, 31), day(1, 1, 2020), 0, {}, "E1", 90},
      {"SumDiasPaga", "C", day(1, 1), day(3, 31), day(1, 1, 2020), 2.5, {}, "E1", 92},
      {"rehired commercial", "C", day(1, 1), day(3, 31), day(3, 1), 5,
       {{day(1, 10), day(2, 10)}}, "E1", 61},
      {"rehired calendar", "R", day(1, 1), day(3, 31), day(3, 1), 0,
       {{day(1, 10), day(2, 10)}}, "E1", 63},
      {"earlier employments outside", "C", day(1, 1), day(3, 31), day(3, 1), 0,
       {{day(6, 1, 2025), day(12, 15, 2025)}, {day(4, 1), day(4, 30)}}, "E1", 30},
      {"across the window start", "C", day(1, 1), day(3, 31), day(3, 1), 0,
       {{day(12, 1, 2025), day(1, 15)}}, "O'NEIL", 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    exec("DELETE FROM EMR");
    for (const Employment& e : c.earlier) earlierEmployment(c.employee, e.from, e.to);
    earlierEmployment("OTHER", day(1, 2), day(2, 20));  // another employee's: never counted
    EMP.EMPLEADO = c.employee;
    EMP.F_ANTIGUEDAD = c.hired;
    GLO.F_FINAL = c.periodEnd;
    Lq74pModule m;
    m.TBC.TIPCLD = c.calendar;
    m.TBC.FINIANO = c.windowStart;
    m.TBC.SUMDIASPAGA = c.sumDias;
    m.CALCULO_DIAS();
    EXPECT_EQ(m.LOC_DIASPAG, c.want);
    EXPECT_TRUE(m.guard.mayPost());
  }
}

// The deductions of the personal-deductions variants on total earnings of 12,000 (the
// employee's worker variables 2 and 3 are the spouse and dependants ones where configured):
//   - "FactorEdu" 500 (5 %): 12,000 x 500 / 10000 = 600;
//   - "Deducbasica" 800 and 2 dependants at "TarifaDEE" 250: 800 + 500 = 1,300;
//   - the dependants worker variable configured and holding 0: the 2 dependants of the record are
//     dropped, 0;
//   - the same variable holding 1: 1 x 250 = 250;
//   - the spouse variable holding 1 at "TarifaCONY" 400: 400; holding 0: 0.
TEST_F(Lq74p, PersonalDeductions) {
  struct Case {
    const char* label;
    std::vector<Var> vars;
    std::int16_t dependants;
    double spouse, dependantsVar;
    double want;
  } cases[] = {
      {"education", {{"FactorEdu", "500"}}, 0, 0, 0, 600},
      {"basic and dependants", {{"Deducbasica", "800"}, {"TarifaDEE", "250"}}, 2, 0, 0, 1300},
      {"dependants variable of 0", {{"TarifaDEE", "250"}, {"PRF:Vrb_Depen", "3"}}, 2, 0, 0, 0},
      {"dependants variable of 1", {{"TarifaDEE", "250"}, {"PRF:Vrb_Depen", "3"}}, 2, 0, 1, 250},
      {"spouse", {{"TarifaCONY", "400"}, {"PRF:Vrb_Cony", "2"}}, 0, 1, 0, 400},
      {"spouse of 0", {{"TarifaCONY", "400"}, {"PRF:Vrb_Cony", "2"}}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    exec("DELETE FROM CVR");
    vars(c.vars);
    EMP.P_CARGO = c.dependants;
    EMP.VAR_TRA_02 = c.spouse;
    EMP.VAR_TRA_03 = c.dependantsVar;
    Lq74pModule m;
    m.WDevTot_d = 12000;
    m.DEDUCCIONES();
    EXPECT_NEAR(m.Deduccion_d, c.want, 1e-9);
  }
}

// The deductions of variants "E" (the run's sum of the grouping "Deducbasica" names: 900) and
// "E1" (the worker variable "PRF:Vrb_GastPer" names: 1,234).
TEST_F(Lq74p, DeductionsOfTheFlatVariants) {
  earned("0700", 900);
  EMP.VAR_TRA_04 = 1234;
  struct Case {
    const char *tipCalc, *name, *value;
    double want;
  } cases[] = {{"E", "Deducbasica", "DED", 900}, {"E1", "PRF:Vrb_GastPer", "4", 1234}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tipCalc);
    exec("DELETE FROM CVR");
    vars({{"TipCalc", c.tipCalc}, {c.name, c.value}});
    Lq74pModule m;
    m.LIQUIDAR();
    EXPECT_NEAR(m.Deduccion_d, c.want, 1e-9);
  }
}

// Variant "C" takes the deductions off the tax: percentage class PC (10 % above 500 plus 20) on
// June's 2,000 (the period's window, no projection): (2,000 - 500) x 10 / 100 + 20 = 170; less
// "Deducbasica" 50: 120 posted; less 500: -330, not posted.
TEST_F(Lq74p, VariantCTakesTheDeductionsOffTheTaxAndMayGoNegative) {
  exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02, VAR_IMP_03)"
       " VALUES ('PC', 500, 999999999, 0, 10, 20)");
  firstHalfOfTheYear();
  for (auto [deduction, want] : {std::pair{"50", 120.0}, {"500", -1.0}}) {
    SCOPED_TRACE(deduction);
    exec("DELETE FROM MLQ WHERE CONCEPTO = '0420'");
    GLO.QMLQ.free();
    exec("DELETE FROM CVR WHERE VARIABLE_ IN ('TipCalc','TipoImp','Deducbasica')");
    vars({{"TipCalc", "C"}, {"TipoImp", "PC"}, {"Deducbasica", deduction}});
    LQ74P();
    EXPECT_NEAR(posted(), want, 1e-6);
  }
}

// Divisions by zero are not made: the concept is not posted, with a trace row.
//   - "DiasPRd" blank and a payroll type of 0.5 days a period: periods of 0 days;
//   - variant "E1" with no day in the window (from 1 July to 30 June: 0 days paid, 0 to
//     project): the year's tax (20,000 - 1,000) x 0.1 + 50 = 1,950 over 0 periods.
TEST_F(Lq74p, ADivisionByZeroLeavesTheConceptNotPosted) {
  exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02, VAR_IMP_03)"
       " VALUES ('PE', 1000, 999999999, 50, 0.1, 0)");
  earned("0001", 20000);
  TNM.DIAS_P = 0.5;
  LQ74P();
  EXPECT_EQ(posted(), -1);
  EXPECT_EQ(tracesWith("LQ74P DiasPRd en cero: Concepto no liquidado EMP:EMPLEADO E1"), 1);

  TNM.DIAS_P = 30;
  exec("DELETE FROM CVR WHERE VARIABLE_ IN ('FIniAno','FFinAno','TipoImp')");
  vars({{"TipCalc", "E1"}, {"TipoImp", "PE"}, {"FIniAno", dayVar(day(7, 1))},
        {"FFinAno", dayVar(day(6, 30))}});
  LQ74P();
  EXPECT_EQ(posted(), -1);
  EXPECT_EQ(tracesWith("LQ74P RetencionMes mesesTotales$ en cero: Concepto no liquidado"), 1);
}

// A refused statement on the re-hiring history (the table is gone): one trace row whatever the
// debug setting and nothing posted; on the desktop a stop box the user goes on from (the run is
// not ended by it), under the web front the trace row alone.
TEST_F(Lq74p, ARefusedReHiringStatementPostsNothing) {
  exec("DROP TABLE EMR");
  EMP.F_ANTIGUEDAD = day(3, 1);  // hired inside the window: the history is read
  earned("0001", 30000);
  for (const char* web : {"", "Kova.exe"}) {
    SCOPED_TRACE(web);
    clearTrace();
    SYF.PROCESO_WEB = web;
    rt::ScriptedUi ui({}, {false});
    rt::ScopedHostUi installed(ui);
    const std::uint64_t boxes = rt::stopBoxesRaised();
    EXPECT_NO_THROW(LQ74P());
    EXPECT_EQ(posted(), -1);
    EXPECT_EQ(tracesWith("LQ74P ERROR LEYENDO EMR"), 1);
    EXPECT_EQ(tracesWith("LQ74P No Liquidado por ERROR DE LECTURA Para E1 Concepto 0420"), 1);
    EXPECT_EQ(ui.boxes.size(), web[0] == '\0' ? 1u : 0u);
    EXPECT_EQ(rt::stopBoxesRaised(), boxes + 1);
  }
  SYF.PROCESO_WEB = "";
}

// The walk over the re-hiring history lets the desktop process its pending events every 100
// rows (250 rows: twice); under the web front it does not.
TEST_F(Lq74p, PendingEventsEveryHundredRowsOnTheDesktopOnly) {
  for (int i = 0; i < 250; ++i) earlierEmployment("E1", day(1, 1, 2000), day(1, 31, 2000));
  EMP.F_ANTIGUEDAD = day(3, 1);
  for (auto [web, pumps] : {std::pair{"", 2}, {"Kova.exe", 0}}) {
    SCOPED_TRACE(web);
    SYF.PROCESO_WEB = web;
    rt::ScriptedUi ui;
    rt::ScopedHostUi installed(ui);
    Lq74pModule m;
    m.TBC.TIPCLD = "C";
    m.TBC.FINIANO = day(1, 1);
    m.CALCULO_DIAS();
    EXPECT_EQ(ui.eventPumps, pumps);
    EXPECT_EQ(m.LOC_DIASPAG, 120);  // none of the rows is in the window: 1 March - 30 June
  }
  SYF.PROCESO_WEB = "";
}

}  // namespace
}  // namespace tobra::concepts
