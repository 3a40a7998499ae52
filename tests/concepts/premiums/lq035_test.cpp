// LQ035, the vacation premium, called as the concept loop calls it: the employee, the payroll type,
// the vacation globals and the concept entry set by hand; concept variables in CVR, vacation
// records in VAC, earlier liquidations in ACU.
//
// Unless a case says otherwise: employee E1 of payroll M/N, hired on 1 January 2020; hourly salary
// 5,000 on 240 hours a month (1,200,000 a month), 8 hours a day, 30 days a period; the run is June
// 2026 (1-30 June); E1 leaves on vacation on 1 June and is back on 16 June, 15 vacation days, the
// vacation liquidation marked the premium payable; concept 0032 of type "D" with 15 premium days
// of a 15-day entitlement on the current salary ("SinPromedio" "S"): 5,000 x 8 x 15 = 600,000.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/premiums/lq035/lq035.h"
#include "platform/data/averaging_block.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using rt::date;
using test::exec;

struct Var {
  std::string name, value, kind = "No";
};

class Lq035Test : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";  // no box to answer: the trace stands for it
    test::salariedEmployee("M", 30);
    EMP.APELLIDO = "PEREZ";
    ASSERT_EQ(EMP.add(), data::kNoError);
    VSY.clear();
    VSY.SAL_MIN_LEGA = 1750905;
    NOM.clear();
    GLO.W_SALH_ACT = 5000;
    GLO.HSLFCT = 1;
    GLO.F_INICIAL = date(6, 1, 2026);
    GLO.F_FINAL = date(6, 30, 2026);
    GLO.F_CIERRE = GLO.F_FINAL;
    GLO.F_SAL_R = date(6, 1, 2026);
    GLO.F_REG_R = date(6, 16, 2026);
    GLO.W_PRIMA_V = 1;
    GLO.DIAS_VR = 15;
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0032";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ035";
    vars({{"Tp_Prima", "D"}, {"Dias_Prima", "15"}, {"Dias_Vac", "15"}, {"SinPromedio", "S"}});
  }
  void TearDown() override {
    GLO.TAB_C.free();
    test::DbTest::TearDown();
  }
  void startOver() {
    TearDown();
    SetUp();
  }
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) test::conceptVariable("0032", v.name, v.value, v.kind);
  }
  static void replaceVar(const std::string& name, const std::string& value) {
    exec("DELETE FROM CVR WHERE VARIABLE_ = '" + name + "'");
    test::conceptVariable("0032", name, value);
  }
  // A vacation record of E1: year, state, planned and real leave, real return, days in time and
  // days taken.
  static void vacation(int year, const char* state, rt::Day planned, rt::Day leave,
                       rt::Day back, double daysTaken, double daysVac) {
    static int cns = 0;
    exec("INSERT INTO VAC (EMPLEADO, ANO, CNS, ESTADO, F_SAL_P, F_SAL_R, F_REG_R, DIAS_T, "
         "DIAS_VAC) VALUES ('E1', " + std::to_string(year) + ", " + std::to_string(++cns) +
         ", '" + state + "', '" + ymd(planned) + "', '" + ymd(leave) + "', '" + ymd(back) +
         "', " + std::to_string(daysTaken) + ", " + std::to_string(daysVac) + ")");
  }
  static std::string ymd(rt::Day d) {
    char b[16];
    std::snprintf(b, sizeof b, "%04d%02d%02d", rt::yearOf(d), rt::monthOf(d), rt::dayOf(d));
    return b;
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
};

// The main road: 600,000 under the concept, without hours unless "ReportaHrs" is "S" (15 days x 8
// = 120 hours), with the monthly salary base 1,200,000 as base and average salary; the run's
// seniority class as it was.
TEST_F(Lq035Test, DaysPremiumOnTheCurrentSalary) {
  GLO.CLASE_ANTG = "ZZ";
  LQ035();
  const auto posted = test::postedMovements();
  test::expectMovements(posted, {{"0032", 0, 600000}});
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_DOUBLE_EQ(posted[0].base, 1200000);
  EXPECT_DOUBLE_EQ(GLO.MLQBASE, GLO.MLQSALPRO);
  EXPECT_DOUBLE_EQ(GLO.MLQSALPRO, 1200000);
  EXPECT_EQ(GLO.CLASE_ANTG.trim(), "ZZ");

  startOver();
  vars({{"ReportaHrs", "S"}});
  LQ035();
  test::expectMovements({{"0032", 120, 600000}});
}

// Whether the premium is payable in the period.
TEST_F(Lq035Test, PayableOrNot) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double paidHoursInYear;  // premium hours of grouping PH already paid in 2026
    const char* year;        // the run's year ("2025": the run of June 2025)
    double value;
  };
  const std::vector<Case> cases{
      {"Npag lower case", {{"Npag", "s"}}, 0, "2026", 600000},
      {"Npag", {{"Npag", "S"}}, 0, "2026", 0},
      {"cap equal to the salary", {{"TopeSalarial", "1200000"}}, 0, "2026", 600000},
      {"cap one unit below", {{"TopeSalarial", "1199999"}}, 0, "2026", 0},
      {"seniority after the control date", {{"CtrolFAntig", std::to_string(date(12, 31, 2019))}},
       0, "2026", 0},
      {"return outside the period", {{"PagReg", "R"}}, 0, "2026", 0},
      // Hired 15 June 2020: the anniversary of a re-run of June 2025 is in its period.
      {"anniversary in a re-run of last year", {{"PagCump", "C"}}, 0, "2025", 600000},
      {"anniversary elsewhere", {{"PagCump", "C"}}, 0, "2026", 0},
      {"minimum seniority blank keeps the mark", {{"PagCump", "D"}, {"Dias_Minimos", "0"}}, 0,
       "2026", 600000},
      {"seniority short of the minimum", {{"PagCump", "D"}, {"Dias_Minimos", "9999"}}, 0, "2026",
       0},
      {"year already paid", {{"CtrolAno", "A"}, {"AgrupPagHrs", "PH"}}, 120, "2026", 0},
      // 5 days of 15 paid: 1 premium day, 5,000 x 8 = 40,000.
      {"part of the year paid", {{"CtrolAno", "A"}, {"AgrupPagHrs", "PH"}}, 40, "2026", 40000},
      {"too few vacation days", {{"DiasVacMin", "1600"}}, 0, "2026", 0},
      {"minimum forced away", {{"DiasVacMin", "1600"}, {"ForzarVac", "S"}}, 0, "2026", 600000},
      {"no premium type", {{"Tp_Prima", ""}}, 0, "2026", 0},
      // The employee's own 10 premium days: 5,000 x 8 x 10.
      {"premium days of the employee", {{"TipoDiasprima", "EMV"}}, 0, "2026", 400000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    for (const Var& v : c.vars) replaceVar(v.name, v.value);
    if (std::string(c.name) == "return outside the period") GLO.F_REG_R = date(7, 2, 2026);
    if (std::string(c.name) == "premium days of the employee")
      exec("INSERT INTO EMV (EMPLEADO, VARIABLE_, DATO) VALUES ('E1', 'DiasPrima', '10')");
    if (std::string(c.year) == "2025") {
      GLO.ANO = "2025";
      GLO.F_INICIAL = date(6, 1, 2025);
      GLO.F_FINAL = date(6, 30, 2025);
      EMP.F_ANTIGUEDAD = date(6, 15, 2020);
    } else if (std::string(c.name) == "anniversary elsewhere") {
      EMP.F_ANTIGUEDAD = date(9, 15, 2020);
    }
    if (c.paidHoursInYear > 0) {
      test::groupingMember("PH", "0032");
      test::addAccrual({"E1", "M", "N", "2026", "03", "01", "0032", date(3, 31, 2026),
                        c.paidHoursInYear, 99999});
    }
    LQ035();
    if (c.value > 0)
      test::expectMovements({{"0032", 0, c.value}});
    else
      test::expectMovements({});
  }
}

// "ForzarVac" "C": the premium times the vacation years of the spell whose days cross the minimum
// of 15 ("DiasVacMin" 1500): a year with 15 days still to take counts, one already taken does not.
TEST_F(Lq035Test, AccruedVacationYears) {
  struct Case {
    const char* name;
    double taken2024, due2024, taken2025, due2025;
    double value;
  };
  const std::vector<Case> cases{
      {"one of two crosses", 0, 15, 15, 0, 600000},
      {"both cross", 0, 15, 5, 10, 1200000},
      {"none crosses", 0, 10, 0, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"ForzarVac", "C"}, {"DiasVacMin", "1500"}});
    vacation(2024, "2", date(6, 1, 2026), date(6, 1, 2026), date(6, 16, 2026), c.taken2024,
             c.due2024);
    vacation(2025, "2", date(6, 1, 2026), date(6, 8, 2026), date(6, 16, 2026), c.taken2025,
             c.due2025);
    // A record of another spell does not count.
    vacation(2023, "3", date(1, 1, 2025), date(1, 5, 2025), date(1, 20, 2025), 0, 15);
    LQ035();
    if (c.value > 0)
      test::expectMovements({{"0032", 0, c.value}});
    else
      test::expectMovements({});
  }
}

// The share of the premium the vacation earns, and the minimum.
TEST_F(Lq035Test, DayDivisors) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double value;
  };
  const std::vector<Case> cases{
      // All 15 days paid in money: no day left to pay.
      {"only days not paid in money", {{"Divisor", "P"}, {"PagSolDis", "S"}}, 0},
      {"days paid in money", {{"Divisor", "P"}}, 600000},
      {"a full premium year", {{"Divisor", "AN"}}, 600000},
      // Hired 1 March 2026, commercial calendar: 120 days of 360.
      {"part of a premium year", {{"Divisor", "AN"}, {"TipCld", "C"}}, 200000},
      {"no complementary period", {{"Divisor", "ESP2"}}, 0},
      // Planned on 1 May 2025, taken 13 months later: its days do not count.
      {"vacation taken late", {{"Divisor", "FCAU"}}, 0},
      // 7.5 of 15 days: half of the fixed 100,000, lifted to half the minimum of 300,000.
      {"minimum scaled by the divisor",
       {{"Tp_Prima", "VU"}, {"Vlr_Prim", "100000"}, {"Divisor", "PV"}, {"TopeMin", "300000"}},
       150000},
      {"additional amount", {{"VlrAdic", "1234500"}}, 612345},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    for (const Var& v : c.vars) replaceVar(v.name, v.value);
    const std::string name = c.name;
    if (name.find("money") != std::string::npos) {
      GLO.IND_DINERO = "1";
      GLO.DIAS_DIN = 15;
    }
    if (name == "part of a premium year") EMP.F_ANTIGUEDAD = date(3, 1, 2026);
    if (name == "vacation taken late")
      vacation(2024, "1", date(5, 1, 2025), date(6, 1, 2026), date(6, 16, 2026), 0, 15);
    if (name == "minimum scaled by the divisor") GLO.DIAS_VR = 7.5;
    LQ035();
    if (c.value > 0)
      test::expectMovements({{"0032", 0, c.value}}, 1e-6);
    else
      test::expectMovements({});
  }
}

// A premium type that stops for missing configuration pays nothing, neither the additional
// amount nor the minimum (both configured: 1,000 and 300,000): "VC" without an agreement date,
// "VU" without its amount, "RS" without a table, with a table that has no row for the salary, and
// with a row of amount 0. "VC" two years after the agreement is no stop: the minimum applies.
TEST_F(Lq035Test, StopsOfThePremiumTypePayNothing) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double value;
  };
  const std::vector<Case> cases{
      {"VC without a date", {{"Tp_Prima", "VC"}, {"VLR1", "100"}, {"VLR2", "200"}}, 0},
      {"VU without an amount", {{"Tp_Prima", "VU"}}, 0},
      {"RS without a table", {{"Tp_Prima", "RS"}}, 0},
      {"RS without a row", {{"Tp_Prima", "RS"}, {"TABLAIMP", "PV"}}, 0},
      {"RS with an amount of 0", {{"Tp_Prima", "RS"}, {"TABLAIMP", "P0"}}, 0},
      {"VC two years on",
       {{"Tp_Prima", "VC"}, {"VLR1", "100"}, {"VLR2", "200"},
        {"FechaConv", std::to_string(date(1, 1, 2024))}},
       300000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"VlrAdic", "100000"}, {"TopeMin", "300000"}});
    // The salary of 1,200,000 is 0.69 minimum salaries: table PV has no row there, P0 one of 0.
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES "
         "('PV', 5, 10, 50000), ('P0', 0, 10, 0)");
    for (const Var& v : c.vars) replaceVar(v.name, v.value);
    LQ035();
    if (c.value > 0)
      test::expectMovements({{"0032", 0, c.value}}, 1e-6);
    else
      test::expectMovements({});
  }
}

// Days reported for the premium ("Tnv:CptoPrimVac" "S", 3 days and 50,000 reported): "MP"
// replaces the reported value (a month's salary, 1,200,000); "D" adds to it; without "S" the
// reported value is posted as it is; "S" with nothing reported posts nothing.
TEST_F(Lq035Test, ReportedDays) {
  struct Case {
    const char* name;
    const char* onlyReported;
    const char* type;
    bool reported;
    double value;
  };
  const std::vector<Case> cases{
      {"month replaces", "S", "MP", true, 1200000},
      {"days add", "S", "D", true, 650000},
      {"reported as it is", "", "D", true, 50000},
      {"nothing reported", "S", "D", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    replaceVar("Tnv:CptoPrimVac", c.onlyReported);
    replaceVar("Tp_Prima", c.type);
    GLO.W_PRIMA_V = 0;
    if (c.reported) test::reportNovelties({{"0032", 3, 50000}}, date(6, 10, 2026));
    LQ035();
    if (c.value > 0)
      test::expectMovements({{"0032", 0, c.value}});
    else
      test::expectMovements({});
  }
}

// The salary base: a share of the minimum salary, the salary in force at the leave date, the
// factor 14/12, and the averaging window's end.
TEST_F(Lq035Test, SalaryBase) {
  // 40 % of 1,000,000 = 400,000 a month: 400,000 / 240 x 8 x 15 = 200,000.
  replaceVar("SinPromedio", "F");
  VSY.SAL_MIN_LEGA = 1000000;
  LQ035();
  test::expectMovements({{"0032", 0, 200000}}, 1e-6);
  EXPECT_NEAR(GLO.MLQSALPRO, 400000, 1e-6);

  // 600,000 x 14 / 12.
  startOver();
  vars({{"TipoPromedio", "F"}});
  LQ035();
  test::expectMovements({{"0032", 0, 700000}}, 1e-6);

  // The salary of 900,000 in force on 1 June, before the raise of 10 June: 3,750 an hour.
  startOver();
  vars({{"BasicoCaus", "S"}});
  test::addSalaryHistory("E1", 900000, date(1, 1, 2020));
  test::addSalaryHistory("E1", 1200000, date(6, 10, 2026));
  LQ035();
  test::expectMovements({{"0032", 0, 450000}}, 1e-6);

  // 73 days of absence (8 hours a day, 5 January to 18 March) in the premium year of 365 days
  // before the period reduce the premium by 73 / 365 under "APlicaAu" "A": 600,000 x 0.8; with
  // "APlicaAu" blank they count for nothing.
  for (const char* applies : {"A", ""}) {
    SCOPED_TRACE(applies);
    startOver();
    vars({{"TipAu", "LR"}, {"MnjAusencias", "P"}, {"APlicaAu", applies}});
    APE.clear();
    APE.EMPLEADO = "E1";
    APE.AUSENCIA = "LR";
    APE.F_INI = date(1, 5, 2026);
    APE.FECHA_FINAL = date(3, 18, 2026);
    APE.HORAS = 73 * 8;
    APE.HRS_DIA = 8;
    ASSERT_EQ(APE.add(), data::kNoError);
    LQ035();
    test::expectMovements({{"0032", 0, applies[0] == 'A' ? 480000 : 600000}}, 1e-6);
  }
}

// The average's window ends on the last day of the month before the leave ("UltPerCer" "MA"): 31
// December for a leave in January, 30 December under the commercial calendar. Without any
// salary paid the average is 0: the trace says so whatever "Debug" says, and nothing is posted.
TEST_F(Lq035Test, AverageWindowAndNoSalary) {
  for (const char* calendar : {"", "C"}) {
    SCOPED_TRACE(calendar);
    startOver();
    replaceVar("SinPromedio", "");
    vars({{"UltPerCer", "MA"}, {"TipCld", calendar}});
    GLO.F_SAL_R = date(1, 12, 2026);
    LQ035();
    const std::int32_t windowEnd = LOCGRPPRS.F_FIN;  // a field of the packed block, copied
    EXPECT_EQ(windowEnd, date(12, std::string(calendar) == "C" ? 30 : 31, 2025));
    test::expectMovements({});
    EXPECT_EQ(tracesWith("Empleado sin Salario Calculado Revise LQ035 E1 PEREZ CONCEPTO 0032"), 1);
  }
}

// "DiasMenos" reaches the average of the vacation premium: 60 real days ("DiaSlrPrm") ending on
// the period start, 1 June (3 April - 1 June), hold the 1,200,000 of April and of May: 2,400,000 /
// 60 x 30 = 1,200,000 a month, 5,000 an hour, 5,000 x 8 x 15 = 600,000; 30 days less end it on
// 2 May (3 March - 2 May): April's alone, 600,000 a month, 2,500 an hour, 300,000.
TEST_F(Lq035Test, DaysLessEndTheAverageEarlier) {
  for (auto [less, want] : {std::pair{"", 600000.0}, std::pair{"30", 300000.0}}) {
    SCOPED_TRACE(less);
    startOver();
    test::groupingMember("BA", "0001");
    for (int m : {4, 5})
      test::addAccrual({"E1", "M", "N", "2026", "0" + std::to_string(m), "01", "0001",
                        date(m + 1, 0, 2026), 240, 1200000});
    replaceVar("SinPromedio", "");
    vars({{"Agrup_Cpt_BA", "BA", "AG"}, {"DiaSlrPrm", "60"}, {"DiasMenos", less}});
    LQ035();
    test::expectMovements({{"0032", 0, want}}, 1e-6);
  }
}

// The seniority table and the rate table.
TEST_F(Lq035Test, TableValues) {
  const auto seniorityRows = [] {
    exec("INSERT INTO TAG (CLASE_ANTG, LIMITE_INF, LIMITE_SUP, VAR_ANTG_01, TP_PRIM) VALUES "
         "('AA', 0, 5, 10000, 'V'), ('AA', 5, 99, 30000, 'V')");
  };
  // "V": the 100,000 of the premium days plus the row of 6 years of seniority, 30,000.
  replaceVar("Tp_Prima", "V");
  replaceVar("Dias_Prima", "100000");
  vars({{"Tbl_antg", "AA"}});
  GLO.CLASE_ANTG = "ZZ";
  seniorityRows();
  LQ035();
  test::expectMovements({{"0032", 0, 130000}});
  EXPECT_EQ(GLO.CLASE_ANTG.trim(), "ZZ");

  // "CVA": a row for each settled record at its planned date: 2 years (10,000), 5 and 6 years
  // (30,000 each); a record planned before the hiring finds no row and adds nothing.
  startOver();
  seniorityRows();
  replaceVar("Tp_Prima", "V");
  replaceVar("Dias_Prima", "100000");
  vars({{"Tbl_antg", "AA"}, {"TpDiasTabla", "CVA"}});
  vacation(2021, "1", date(1, 10, 2022), 0, 0, 0, 15);
  vacation(2024, "1", date(1, 2, 2025), 0, 0, 0, 15);
  vacation(2025, "1", date(1, 10, 2026), 0, 0, 0, 15);
  vacation(2018, "1", date(1, 1, 2019), 0, 0, 0, 15);
  vacation(2019, "3", date(1, 10, 2021), 0, 0, 0, 15);  // not settled: not looked at
  LQ035();
  test::expectMovements({{"0032", 0, 170000}});

  // "VAC": the table is not applied and what the premium computed is cleared; the 50,000
  // reported before it stay.
  startOver();
  seniorityRows();
  replaceVar("Tp_Prima", "V");
  replaceVar("Dias_Prima", "100000");
  vars({{"Tbl_antg", "AA"}, {"TpDiasTabla", "VAC"}, {"Tnv:CptoPrimVac", "S"}});
  test::reportNovelties({{"0032", 15, 50000}}, date(6, 10, 2026));
  LQ035();
  test::expectMovements({{"0032", 0, 50000}});

  // "TAGTp_Prim" "P" over a row of type "V" worth 10: 10 % of the period salary, 120,000.
  startOver();
  exec("INSERT INTO TAG (CLASE_ANTG, LIMITE_INF, LIMITE_SUP, VAR_ANTG_01, TP_PRIM) VALUES "
       "('AA', 0, 99, 10, 'V')");
  replaceVar("Tp_Prima", "T");
  vars({{"Tbl_antg", "AA"}, {"TAGTp_Prim", "P"}});
  LQ035();
  test::expectMovements({{"0032", 0, 120000}}, 1e-6);

  // "I" with "VlrFijo" "S": the rate-table amount 50,000 for the base of 1,200,000, times the
  // divisor 0.5 (7.5 of 15 days): 25,000 and no hours.
  startOver();
  exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES "
       "('PV', 1000000, 2000000, 50000)");
  replaceVar("Tp_Prima", "I");
  vars({{"TABLA_IMP", "PV"}, {"VlrFijo", "S"}, {"Divisor", "PV"}, {"ReportaHrs", "S"}});
  GLO.DIAS_VR = 7.5;
  LQ035();
  test::expectMovements({{"0032", 0, 25000}}, 1e-6);
}

// The savings refund "AH": the current run's savings (10,000) and the savings paid since the
// last settled vacation, or in the 365 days before the leave (from 1 June 2025): 30,000 of
// September, not the 20,000 of March; after a vacation settled on 1 October 2025 none of them.
TEST_F(Lq035Test, SavingsRefund) {
  struct Case {
    const char* name;
    bool settledVacation;
    bool earlierGrouping;
    double value;
  };
  const std::vector<Case> cases{
      {"the year before the leave", false, true, 40000},
      {"since the last vacation", true, true, 10000},
      {"no grouping of earlier savings", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    replaceVar("Tp_Prima", "AH");
    vars({{"AgrupDev", "DV", "Ag"}});
    if (c.earlierGrouping) vars({{"AgrupDevPag", "DP", "Ag"}});
    test::groupingMember("DV", "0420");
    test::groupingMember("DP", "0420");
    test::movementOfTheRun("0420", 0, 10000);
    test::addAccrual({"E1", "M", "N", "2025", "03", "01", "0420", date(3, 1, 2025), 0, 20000});
    test::addAccrual({"E1", "M", "N", "2025", "09", "01", "0420", date(9, 1, 2025), 0, 30000});
    if (c.settledVacation)
      vacation(2024, "3", date(9, 1, 2025), date(9, 15, 2025), date(10, 1, 2025), 15, 0);
    LQ035();
    if (c.value > 0)
      test::expectMovements({{"0032", 0, c.value}});
    else
      test::expectMovements({});
  }
}

// A 25 % association share: 150,000 under the payment concept 0033 and 450,000 under the premium;
// a share of 150 % takes the whole value and leaves nothing more to post.
TEST_F(Lq035Test, AssociationShare) {
  for (double percent : {25.0, 150.0}) {
    SCOPED_TRACE(percent);
    startOver();
    vars({{"LiquidaTabEsp", "S"}, {"AsociacionEsp", "FONDOS"}, {"CptAsocEsp", "0032"},
          {"CptPago", "0033"}});
    exec("INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, PORCENT) VALUES ('E1', 'FOND', "
         "'0032', " + std::to_string(percent) + ")");
    LQ035();
    if (percent == 25.0)
      test::expectMovements({{"0033", 0, 150000}, {"0032", 0, 450000}});
    else
      test::expectMovements({{"0033", 0, 600000}});
  }
}

// Nothing is posted from what could not be computed: a payroll type without hours a month, and a
// statement the database refuses (the replacement salary, the salary history), each with its
// trace row.
TEST_F(Lq035Test, NoPremiumFromAFailure) {
  replaceVar("SinPromedio", "F");
  TNM.HORS_POR_MES = 0;
  LQ035();
  test::expectMovements({});
  EXPECT_EQ(tracesWith(" LQ035 TNM:HORS_POR_MES en cero"), 1);

  startOver();
  vars({{"SalReemp", "R"}});
  exec("DROP TABLE REE");
  LQ035();
  test::expectMovements({});
  EXPECT_EQ(tracesWith(" LQ035 ERROR LEYENDO REE"), 1);

  // The salary history of "BasicoCaus" refused: its own trace row, nothing posted.
  startOver();
  vars({{"BasicoCaus", "S"}});
  exec("DROP TABLE HSL");
  LQ035();
  test::expectMovements({});
  EXPECT_EQ(tracesWith(" ERROR EN CONCEPTO 0032 O_PROMSAL HSL "), 1);
}

}  // namespace
}  // namespace tobra::concepts
