// LQ074's routines one by one, on an instance of the procedure's class: the month indicators and
// hours, the month projections, the table base of procedure 1, the hours of the month from the
// hours paid, and the ordinary pay with its basic-salary shortcut.
//
// Unless a case says otherwise: employee E1 of procedure "1" hired in 2020, payroll type of 15
// days of 8 hours (one period 120 hours, 240 hours a month), June 2026, period 1 (1-15 June, a
// period that does not end the month), tax value unit 40,000 and no rate table (the routines
// that need the table base read it through "SoloProc1" "S", which carries it as the value).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/module_values.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/profile.h"
#include "platform/veks/groupings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using lq074_detail::Lq074Module;
using test::exec;

rt::Day june(int d) { return rt::date(6, d, 2026); }

class Lq074Routines : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("Q", 15);
    EMP.PROCEDIMTO = "1";
    GLO.F_I = june(1);
    GLO.F_F = june(30);
    GLO.F_INICIAL = june(1);
    GLO.F_FINAL = june(15);
    GLO.PRDACT = 1;
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0400";
    GLO.TAB_C.Pol_Period = "LQ074";
    PRF.clear();
    exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'UVT', 40000)");
    // ORD = 0001 + 0010; BAS = 0001 + 0005 (a memo of basic hours); OTR = 0010.
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('ORD','0001','+',100),"
         " ('ORD','0010','+',100), ('BAS','0001','+',100), ('BAS','0005','+',100),"
         " ('OTR','0010','+',100)");
    veks::groupingsChanged();
  }
  void startOver() {
    test::DbTest::TearDown();
    SetUp();
  }
  static void vars(const std::vector<std::pair<std::string, std::string>>& list) {
    for (const auto& [name, value] : list) test::conceptVariable("0400", name, value);
  }
  static void earned(const char* conceptCode, double hours, double value) {
    test::addMovement({"Q", "N", "2026", "06", "01", "E1", conceptCode, "", hours, value});
  }
};

// The hours of the month and the month indicators, through the parameter step.
//   - Procedure 1, "Pm1Ps2" "A", third period of 10 days of 8 hours: 10 x 3 x 8 = 240 hours.
//   - Procedure 2, "FinMesP2" blank, no vacation, no conditioner, "BuscaMes" blank: the month's
//     indicators are not worked out; one period's 80 hours; "FinMesP2" "s": 240.
//   - "VarAlMes" "MC" in the last period: the month's hours of the payroll type, 240, whatever
//     the periods add up to (third period of 9 days: 9 x 3 x 8 = 216).
TEST_F(Lq074Routines, HoursOfTheMonthUpToThisPeriod) {
  struct Case {
    const char* procedure;
    std::vector<std::pair<std::string, std::string>> variables;
    double daysPerPeriod;
    rt::Day from, to;
    double hours;
    std::int32_t counted;  // wIndMns#
  };
  const std::vector<Case> cases = {
      {"1", {{"Pm1Ps2", "A"}}, 10, june(21), june(30), 240, 1},
      {"2", {{"Pm1Ps2", "A"}}, 10, june(21), june(30), 80, 0},
      {"2", {{"Pm1Ps2", "A"}, {"FinMesP2", "s"}}, 10, june(21), june(30), 240, 1},
      {"1", {{"Pm1Ps2", "U"}, {"VarAlMes", "mc"}}, 9, june(22), june(30), 240, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hours);
    startOver();
    EMP.PROCEDIMTO = c.procedure;
    EMP.PORC_RFTE = 10;
    TNM.DIAS_P = c.daysPerPeriod;
    GLO.F_INICIAL = c.from;
    GLO.F_FINAL = c.to;
    GLO.PRDACT = 3;
    vars(c.variables);
    Lq074Module m;
    m.PROCESONORMAL();
    EXPECT_DOUBLE_EQ(m.wHrsMes_d, c.hours);
    EXPECT_EQ(m.wIndMns_n, c.counted);
  }
}

// "VarAlMes" "PC": the periods of the month, (days of the month) / (days of a period) rounded:
// 31 / 15 = 2.07 -> 2; 28 / 7 = 4.
TEST_F(Lq074Routines, PeriodsOfTheMonth) {
  struct Case {
    rt::Day monthStart, monthEnd;
    double daysPerPeriod;
    std::int32_t periods;
  };
  for (const Case& c : {Case{rt::date(3, 1, 2026), rt::date(3, 31, 2026), 15, 2},
                        Case{rt::date(2, 1, 2026), rt::date(2, 28, 2026), 7, 4},
                        Case{rt::date(2, 1, 2026), rt::date(2, 28, 2026), 0, 1}}) {
    SCOPED_TRACE(c.periods);
    Lq074Module m;
    m.TBC.VARALMES = "pc";
    GLO.F_I = c.monthStart;
    GLO.F_F = c.monthEnd;
    GLO.PRDACT = 2;
    TNM.DIAS_P = c.daysPerPeriod;
    m.PRDMESACT();
    EXPECT_EQ(m.LOC.PRDMES, c.periods);
    EXPECT_EQ(m.LOC.PRDACT, 2);
  }
}

// The defaults, the second groupings of procedure 2 and "MnjPm1Ps3".
TEST_F(Lq074Routines, ParameterDefaultsAndReplacements) {
  {
    Lq074Module m;
    m.PROCESONORMAL();
    EXPECT_DOUBLE_EQ(m.GRPPRF.PRC_APV, 25);
    EXPECT_EQ(m.TBC.TIPDED.trim(), "M");
    EXPECT_EQ(m.TBC.MNJTOPEXC.trim(), "S");
    EXPECT_EQ(m.TBC.MNJAPVOBL.trim(), "S");
  }
  startOver();
  EMP.PROCEDIMTO = "2";
  EMP.PORC_RFTE = 10;
  test::conceptVariable("0400", "Grv_Ord", "ORD", "Ag");
  test::conceptVariable("0400", "Grv_Sbr", "SBR", "Ag");
  test::conceptVariable("0400", "Grv_Sbr2", "SB2", "Ag");
  test::conceptVariable("0400", "Grv_Leg", "LEG", "Ag");
  vars({{"Grv_Leg2", "LG2"}, {"MnjSobDif", "S"}});
  {
    Lq074Module m;
    m.PROCESONORMAL();
    EXPECT_EQ(m.GRPPRF.GRV_SBR.trim(), "SB2");
    EXPECT_EQ(m.GRPPRF.GRV_LEG.trim(), "LG2");
    EXPECT_EQ(m.GRPPRF.GRV_ORD.trim(), "ORD");  // no second ordinary grouping: kept
  }
  // "MnjPm1Ps3" "S" with "Pm1Ps2" "U", a period that does not end the month: "Pm1Ps3" becomes
  // "C"; with "Pm1Ps2" blank it keeps its value.
  for (const char* pm1ps2 : {"U", ""}) {
    startOver();
    vars({{"MnjPm1Ps3", "S"}, {"Pm1Ps3", "T"}, {"Pm1Ps2", pm1ps2}});
    Lq074Module m;
    m.PROCESONORMAL();
    EXPECT_EQ(m.TBC.PM1PS3.trim(), *pm1ps2 == 'U' ? "C" : "T");
  }
}

// The month projections of 1,000,000 for 120 hours of a 240-hour month: plain 2,000,000;
// weighted by a pay factor of 0.25: 1,000,000 / 120 x (240 x 0.25) = 500,000.
TEST_F(Lq074Routines, MonthProjectionsByRuleProcedureAndMonthEnd) {
  enum class Routine { Plain, Factor, Health };
  struct Case {
    Routine routine;
    const char* rule;  // "ProyMes" for the plain projection, "ProyectarRet" for the others
    const char* procedure;
    std::int32_t monthEnd;  // wFinMes#
    double fact;
    double expected;
  };
  const std::vector<Case> cases = {
      {Routine::Plain, "a", "2", 0, 1, 2000000},   {Routine::Plain, "s", "2", 0, 1, 1000000},
      {Routine::Plain, "S", "1", 0, 1, 2000000},   {Routine::Plain, "A", "1", 1, 1, 1000000},
      {Routine::Plain, "", "1", 0, 1, 1000000},    {Routine::Factor, "MP", "1", 1, 1, 2000000},
      {Routine::Factor, "PM", "2", 0, 1, 1000000}, {Routine::Factor, "P1", "1", 0, 1, 2000000},
      {Routine::Factor, "P1", "1", 1, 1, 1000000}, {Routine::Factor, "p1", "2", 0, 1, 1000000},
      {Routine::Factor, "ME", "2", 0, 1, 2000000}, {Routine::Factor, "ME", "2", 1, 1, 1000000},
      {Routine::Factor, "MT", "1", 0, 0.25, 500000}, {Routine::Factor, "XX", "1", 0, 1, 1000000},
      {Routine::Health, "ME", "1", 0, 1, 1000000}, {Routine::Health, "MT", "1", 0, 1, 2000000},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    EMP.PROCEDIMTO = c.procedure;
    Lq074Module m;
    m.wHrsMes_d = 120;
    m.wFinMes_n = c.monthEnd;
    m.Fact_d = c.fact;
    switch (c.routine) {
      case Routine::Plain:
        m.TBC.PROYMES = c.rule;
        m.LOC.VALOR = 1000000;
        m.PROYECTA();
        EXPECT_DOUBLE_EQ(m.LOC.VALOR, c.expected);
        m.Deduc_d = 1000000;
        m.PROYDEDUC();
        EXPECT_DOUBLE_EQ(m.Deduc_d, c.expected);
        break;
      case Routine::Factor:
        m.TBC.PROYECTARRET = c.rule;
        m.LOC.VALOR = 1000000;
        m.PROYECTAORD();
        EXPECT_DOUBLE_EQ(m.LOC.VALOR, c.expected);
        m.Deduc_d = 1000000;
        m.PROYECTADEDUC();
        EXPECT_DOUBLE_EQ(m.Deduc_d, c.expected);
        break;
      case Routine::Health:
        m.TBC.PROYECTARRET = c.rule;
        m.wDedSal_d = 1000000;
        m.PROYECTA_SALUD();
        EXPECT_DOUBLE_EQ(m.wDedSal_d, c.expected);
        break;
    }
  }
}

// The hour projection of the taxable base (procedure 1, periods shorter than a month): 600,000
// for wHrsMes$ 120 and wHrsTtl$ 150 hours. "T": 600,000 / 120 x 150 = 750,000; then "P" before
// the month end: x 240 / 120 more; both may apply.
TEST_F(Lq074Routines, HourProjectionOfTheTaxableBase) {
  struct Case {
    const char *procedure, *pm1ps1, *pm1ps3;
    double daysPerPeriod;
    std::int32_t monthEnd;
    double expected;
  };
  const std::vector<Case> cases = {
      {"1", "", "T", 15, 0, 750000},  {"1", "", "t", 15, 0, 600000},
      {"1", "P", "", 15, 0, 1200000}, {"1", "P", "T", 15, 0, 1500000},
      {"1", "P", "T", 15, 1, 750000}, {"1", "P", "T", 30, 0, 600000},
      {"2", "P", "T", 15, 0, 600000},
  };
  for (const Case& c : cases) {
    EMP.PROCEDIMTO = c.procedure;
    TNM.DIAS_P = c.daysPerPeriod;
    Lq074Module m;
    m.TBC.PM1PS1 = c.pm1ps1;
    m.TBC.PM1PS3 = c.pm1ps3;
    m.wFinMes_n = c.monthEnd;
    m.wHrsMes_d = 120;
    m.wHrsTtl_d = 150;
    m.wBseGrv_d = 600000;
    m.PROYECTABASEGRV();
    EXPECT_DOUBLE_EQ(m.wBseGrv_d, c.expected) << c.procedure << c.pm1ps1 << c.pm1ps3;
  }
}

// The table base of procedure 1 from a base of 1,000,000 for 120 hours (wHrsMes$), one period of
// 150 hours (wHrsTtl$), a 240-hour month and a pay factor of 0.5:
//   to the month 1,000,000 / 120 x 240 = 2,000,000; to the period's hours x 150 / 120 = 1,250,000;
//   weighted ("AplFactorTop" "S") 240 x 0.5 x 1,000,000 / 120 = 1,000,000; by 100 hours paid
//   1,000,000 / 100 x 240 = 2,400,000; by 130 hours paid 1,846,153.85.
TEST_F(Lq074Routines, TableBaseOfProcedureOne) {
  struct Case {
    const char* name;
    const char *proyectarRet, *pm1ps3, *aplFactorTop, *pm1ps1, *proyBasTab, *mnjHrsPag;
    std::int32_t monthEnd;
    bool hiredInMonth;
    std::uint8_t vacation;
    double hoursPaid;
    double expected;
  };
  const std::vector<Case> cases = {
      {"N, C", "N", "C", "", "", "", "", 0, false, 0, 0, 2000000},
      {"N, C, factor", "N", "C", "S", "", "", "", 0, false, 0, 0, 1000000},
      {"N, C, factor in lower case", "N", "C", "s", "", "", "", 0, false, 0, 0, 2000000},
      {"N, T", "N", "T", "", "", "", "", 0, false, 0, 0, 1000000},
      {"ME", "ME", "C", "", "P", "", "", 0, false, 0, 0, 1000000},
      {"T", "", "T", "", "", "", "", 0, false, 0, 0, 1250000},
      {"C", "", "c", "", "", "", "", 1, false, 0, 0, 2000000},
      {"P before the month end", "", "", "", "P", "", "", 0, false, 0, 0, 2000000},
      {"p is not P", "", "", "", "p", "", "", 0, false, 0, 0, 1000000},
      {"ProyBasTab s", "", "", "", "", "s", "", 0, false, 0, 0, 2000000},
      {"month end, not hired in it", "", "O", "", "P", "", "", 1, false, 0, 0, 1000000},
      {"month end, hired in it", "", "O", "", "", "", "", 1, true, 0, 0, 2000000},
      {"hours paid S", "", "", "", "", "", "S", 1, false, 0, 100, 2400000},
      {"hours paid S, on vacation", "", "", "", "", "", "S", 1, false, 1, 100, 1000000},
      {"hours paid VM", "", "", "", "", "", "vm", 1, false, 0, 130, 1000000.0 / 130 * 240},
      {"hours paid S, more than the month", "", "", "", "", "", "S", 1, false, 0, 130, 1000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"MnjHrsPag", c.mnjHrsPag}});
    EMP.F_ANTIGUEDAD = c.hiredInMonth ? june(5) : rt::date(1, 1, 2020);
    GLO.W_VAC = c.vacation;
    Lq074Module m;
    m.TBC.SOLOPROC1 = "S";
    m.TBC.PROYECTARRET = c.proyectarRet;
    m.TBC.PM1PS3 = c.pm1ps3;
    m.TBC.APLFACTORTOP = c.aplFactorTop;
    m.TBC.PM1PS1 = c.pm1ps1;
    m.TBC.PROYBASTAB = c.proyBasTab;
    m.wFinMes_n = c.monthEnd;
    m.wHrsMes_d = 120;
    m.wHrsTtl_d = 150;
    m.wHrsPgd_d = c.hoursPaid;
    m.Fact_d = 0.5;
    m.w_Base_V_d = 1000000;
    m.PORPRCD1();
    EXPECT_NEAR(GLO.W_VLR_LIQ, c.expected, 1e-6);
  }
}

// The hours of the month from the hours paid ("HrsPagIgMes"), seen in the projection of the
// ordinary pay to the month ("ProyMes" "A", 1,000,000 paid): value / hours of the month x 240.
//   "E": hours paid 250 -> 250, capped at 240: 1,000,000; no hours paid and 300 before: 240.
//   "M": hours paid 100: 2,400,000. "N": the hours of the period stay, 120: 2,000,000.
//   "X": no hours paid and period type "F": the hours paid take the month's (120): 2,000,000;
//   type "V": the hours paid stay 0.
//   "P": no hours paid and period type "V": the month's hours 240: 1,000,000; type "F": 120.
TEST_F(Lq074Routines, HoursOfTheMonthFromTheHoursPaid) {
  struct Case {
    const char* rule;
    double hoursPaid, hoursBefore;
    const char* periodKind;
    double ordinary, hoursPaidAfter;
  };
  const std::vector<Case> cases = {
      {"E", 250, 120, "", 1000000, 250}, {"e", 0, 300, "", 1000000, 0},
      {"M", 100, 120, "", 2400000, 100}, {"N", 100, 120, "", 2000000, 100},
      {"X", 0, 120, "F", 2000000, 120},  {"X", 0, 120, "V", 2000000, 0},
      {"P", 0, 120, "V", 1000000, 0},    {"P", 0, 120, "F", 2000000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rule) + " " + c.periodKind);
    startOver();
    earned("0001", c.hoursPaid, 1000000);
    MOD.TIPOPERIODO = c.periodKind;
    Lq074Module m;
    m.TBC.VLRUVT = 40000;
    m.TBC.HRSPAGIGMES = c.rule;
    m.TBC.PROYMES = "A";
    m.GRPPRF.GRV_ORD = "ORD";
    m.wHrsMes_d = c.hoursBefore;
    m.wHrsTtl_d = 120;
    m.CONTINUA_PROCESONORMAL();
    EXPECT_DOUBLE_EQ(m.LOC.BASE_ORD, c.ordinary);
    EXPECT_DOUBLE_EQ(m.LOC.BASE_HRS, c.hoursPaidAfter);
  }
}

// The ordinary pay and the hours paid, with the basic-salary shortcut. Movements of the run:
// 0001 240 h 6,000,000 and 0010 10 h 300,000 (ORD = both, BAS = 0001 + 0005); hourly salary
// 20,000; an earlier liquidation of the month (1 June) 0001 40 h 1,000,000.
//   - plain: 6,300,000 and 250 h; hours from BAS ("Pm1Ps4" "K", "BusHrsBas" "S"): 240 h;
//   - "BuscaMes" "s": the earlier period too: 7,300,000 and 290 h;
//   - shortcut "m" for an employee hired after the 1st: 20,000 x 240 = 4,800,000 plus the other
//     income of grouping OTR (300,000) = 5,100,000, no hours paid, 250 h worked;
//   - shortcut "S" hired after the 1st: 15 x 8 x 20,000 = 2,400,000 + 300,000;
//   - shortcut "MC" for procedure 1: 4,800,000 + 300,000 and 240 h worked;
//   - shortcut "S" hired before the month, "F" for procedure 2: blanked, plain sums;
//   - shortcut without hours under ORD (both movements without hours): the hours worked from BAS
//     (memo 0005, 120 h).
TEST_F(Lq074Routines, OrdinaryPayAndTheBasicSalaryShortcut) {
  struct Case {
    const char* name;
    const char *baseBasico, *pm1ps4, *busHrsBas, *buscaMes, *procedure;
    bool hiredInMonth, withoutHours;
    double ordinary, hoursPaid, hoursWorked;
    const char* basicAfter;
  };
  const std::vector<Case> cases = {
      {"plain", "", "", "", "", "1", false, false, 6300000, 250, 0, ""},
      {"K", "", "K", "", "", "1", false, false, 6300000, 240, 0, ""},
      {"BusHrsBas", "", "", "S", "", "1", false, false, 6300000, 240, 0, ""},
      {"BuscaMes", "", "", "", "s", "1", false, false, 7300000, 290, 0, ""},
      {"m hired", "m", "", "", "", "1", true, false, 5100000, 0, 250, "m"},
      {"S hired", "S", "", "", "", "1", true, false, 2700000, 0, 250, "S"},
      {"MC", "MC", "", "", "", "1", false, false, 5100000, 0, 240, "MC"},
      {"S not hired", "S", "", "", "", "1", false, false, 6300000, 250, 0, ""},
      {"F procedure 2", "F", "", "", "", "2", false, false, 6300000, 250, 0, ""},
      {"m without hours", "m", "", "", "", "1", true, true, 5100000, 0, 120, "m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    test::conceptVariable("0400", "AgrOtrosIngr", "OTR", "Ag");
    EMP.PROCEDIMTO = c.procedure;
    EMP.F_ANTIGUEDAD = c.hiredInMonth ? june(2) : rt::date(1, 1, 2020);
    GLO.W_SALH_ACT = 20000;
    earned("0001", c.withoutHours ? 0 : 240, 6000000);
    earned("0010", c.withoutHours ? 0 : 10, 300000);
    earned("0005", c.withoutHours ? 120 : 0, 0);
    test::addAccrual({"E1", "Q", "N", "2026", "05", "02", "0001", june(1), 40, 1000000});
    Lq074Module m;
    m.GRPPRF.GRV_ORD = "ORD";
    m.GRPPRF.GRV_BAS = "BAS";
    m.TBC.BASEBASICO = c.baseBasico;
    m.TBC.PM1PS4 = c.pm1ps4;
    m.TBC.BUSHRSBAS = c.busHrsBas;
    m.TBC.BUSCAMES = c.buscaMes;
    m.LOC.FFINACU = june(15);
    m.CALCULAORDINARIO();
    EXPECT_DOUBLE_EQ(m.w_Base_V_d, c.ordinary);
    EXPECT_DOUBLE_EQ(m.wHrsPgd_d, c.hoursPaid);
    EXPECT_DOUBLE_EQ(m.LOC.HRSTRAB, c.hoursWorked);
    EXPECT_EQ(m.TBC.BASEBASICO.trim(), c.basicAfter);
  }
}

}  // namespace
}  // namespace tobra::concepts
