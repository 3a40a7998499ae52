// LQ092, the service premium, called as the concept loop calls it: the employee, the payroll type
// and the concept entry set by hand; earlier liquidations in ACU, the run's movements in GLO:QMLQ,
// concept variables in CVR.
//
// Unless a case says otherwise: employee E1 of payroll M/N, hired on 1 January 2020, hourly salary
// 5,000 on 240 hours a month (1,200,000 a month), 8 hours a day; the run is June 2026 (period 01,
// 1-30 June); concept 0600 with the semester window ("MnjFechasInf" "Semestre", "F_FinSem" 99,
// "Dias_Sem" 180), 15 days to pay ("DivDias" blank: half a month a semester) and the average of
// grouping BA (the basic salary 0001), a day's average ("ClaseSal" blank: "D").
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "concepts/premiums/lq092/lq092.h"
#include "concepts/premiums/lq092/lq092_module.h"
#include "platform/data/averaging_block.h"
#include "platform/data/globals.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/benefit_balances.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/tables/rehiring.h"
#include "platform/veks/averages.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using lq092_detail::Lq092Module;
using rt::date;
using test::exec;

struct Var {
  std::string name, value, kind = "No";
};

class Lq092Test : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    ASSERT_EQ(EMP.add(), data::kNoError);
    VSY.clear();
    VSY.SAL_MIN_LEGA = 1750905;
    NOM.clear();
    NOM.CALENDARIO = "C";
    GLO.W_SALH_ACT = 5000;
    GLO.HSLFCT = 1;
    GLO.F_INICIAL = date(6, 1, 2026);
    GLO.F_FINAL = date(6, 30, 2026);
    GLO.F_I = GLO.F_INICIAL;
    GLO.F_F = GLO.F_FINAL;
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0600";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ092";
    test::groupingMember("BA", "0001");
    vars({{"MnjFechasInf", "Semestre"}, {"F_FinSem", "99"}, {"Dias_Sem", "180"},
          {"Dias_Pag", "15"}, {"Agrup_Cpt_AC", "BA", "Ag"}});
  }
  void TearDown() override {
    GLO.TAB_C.free();
    test::DbTest::TearDown();
  }
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) test::conceptVariable("0600", v.name, v.value, v.kind);
  }
  // The basic salary of months 1..5 of 2026 as earlier liquidations, paid on the month's last day,
  // and June's in this run.
  static void monthlySalaries(int fromMonth, double firstMonth = 1200000) {
    for (int m = fromMonth; m <= 5; ++m)
      test::addAccrual({"E1", "M", "N", "2026", "0" + std::to_string(m), "01", "0001",
                        date(m + 1, 0, 2026), 240, m == fromMonth ? firstMonth : 1200000});
    test::movementOfTheRun("0001", 240, 1200000);
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
};

// A whole semester: the average of 6 x 1,200,000 over the 180 days of 1 January - 30 June is
// 7,200,000 / 180 = 40,000 a day; 40,000 x 15 x 180 / 180 = 600,000, with
// 15 x 180 / 180 x 8 hours x factor 1 = 120 hours.
TEST_F(Lq092Test, PaysTheSemesterOnTheAverageOfTheWindow) {
  monthlySalaries(1);
  LQ092();
  test::expectMovements({{"0600", 120, 600000}}, 1e-6);
}

// Hired on 16 March (the seniority date cuts the window, "RespetaAntg" blank):
//   calendar "C": (6 - 3) x 30 + 30 - 16 + 1 = 105 days; the average of the 4,200,000 of
//     16 March - 30 June (600,000 for the half of March, April, May, June) over 105 days is
//     4,200,000 / 105 = 40,000 a day; 40,000 x 15 x 105 / 180 = 350,000;
//   real days ("TipCld" blank on a real-day payroll): 30 June - 16 March + 1 = 107 days; on the
//     salary in force ("Tipo_Sal" "F": 5,000 x 240 = 1,200,000, 40,000 a day),
//     40,000 x 15 x 107 / 180 = 356,666.67.
TEST_F(Lq092Test, CountsTheDaysFromTheHiringDateOnEitherCalendar) {
  EMP.F_ANTIGUEDAD = date(3, 16, 2026);
  monthlySalaries(3, 600000);
  LQ092();
  test::expectMovements({{"0600", 15.0 * 105 / 180 * 8, 350000}}, 1e-6);

  exec("DELETE FROM MLQ");
  NOM.CALENDARIO = "";
  vars({{"Tipo_Sal", "F"}});
  LQ092();
  test::expectMovements({{"0600", 15.0 * 107 / 180 * 8, 40000.0 * 15 * 107 / 180}}, 1e-6);
}

// Re-hired on 16 March after an earlier employment from 10 January to 10 February ("VerEMR"
// "S"), on the salary in force: real days 107 + (10 February - 10 January) 31 = 138 days,
// 40,000 x 15 x 138 / 180 = 460,000; under "C" ("TipCldEMR" "C") 105 + 30 = 135 days,
// 450,000.
TEST_F(Lq092Test, AddsTheDaysOfAnEarlierEmployment) {
  EMP.F_ANTIGUEDAD = date(3, 16, 2026);
  exec("INSERT INTO EMR (EMPLEADO, F_ANTIGUEDAD, F_RETIRO) VALUES ('E1', '20260110', "
       "'20260210')");
  vars({{"VerEMR", "S"}, {"Tipo_Sal", "F"}});
  NOM.CALENDARIO = "";
  LQ092();
  test::expectMovements({{"0600", 15.0 * 138 / 180 * 8, 460000}}, 1e-6);

  exec("DELETE FROM MLQ");
  NOM.CALENDARIO = "C";
  vars({{"TipCldEMR", "C"}});
  LQ092();
  test::expectMovements({{"0600", 15.0 * 135 / 180 * 8, 450000}}, 1e-6);
}

// A refused statement on the re-hiring history never pays the premium without the earlier
// employments: nothing is posted, with a row naming the table and the concept.
TEST_F(Lq092Test, PostsNothingWhenTheRehiringHistoryCannotBeRead) {
  vars({{"VerEMR", "S"}, {"Tipo_Sal", "F"}});
  exec("DROP TABLE EMR");
  SYF.PROCESO_WEB = "Kova.exe";
  LQ092();
  EXPECT_TRUE(test::postedMovements().empty());
  EXPECT_EQ(tracesWith(" LQ092 ERROR LEYENDO EMR "), 1);
  EXPECT_EQ(tracesWith("Concepto 0600"), 1);
}

// The stops: a retired employee whose employments do not hold "FechaTopRet"; a pensioner after
// "Fecha_Corte" (and one let through by the second cut: pensioned before "Fecha_Corte2" and
// earning no more than 2 minimum salaries); absences beyond the days worked with "Dias_Minimos" 1.
TEST_F(Lq092Test, StopsTheRetiredThePensionedAndTheAbsent) {
  vars({{"Tipo_Sal", "F"}});
  EMP.ESTADO = "R";
  vars({{"VerificaRet", "S"}, {"FechaTopRet", std::to_string(date(12, 31, 2019))}});
  LQ092();
  EXPECT_TRUE(test::postedMovements().empty());

  EMP.ESTADO = "A";
  EMP.F_JUBILADO = date(6, 1, 2021);
  vars({{"Fecha_Corte", std::to_string(date(1, 1, 2021))}});
  LQ092();
  EXPECT_TRUE(test::postedMovements().empty());
  // Let through by the second cut: 2 x 1,750,905 >= 1,200,000: 600,000.
  vars({{"Fecha_Corte2", std::to_string(date(1, 1, 2022))}, {"NroSalMin", "2"}});
  LQ092();
  test::expectMovements({{"0600", 120, 600000}}, 1e-6);

  exec("DELETE FROM MLQ");
  EMP.F_JUBILADO = 0;
  // 181 days of 8 hours absent in the window: 180 - 181 < 0 gives 0 days.
  exec("INSERT INTO APT (AUSENCIA, DESCRIPCION) VALUES ('AU', 'AUSENCIA')");
  exec("INSERT INTO APE (EMPLEADO, AUSENCIA, F_INI, FECHA_FINAL, HORAS, HRS_DIA) VALUES ('E1', "
       "'AU', '20260101', '20260630', 1448, 8)");
  vars({{"TipAu", "AU"}, {"Fi_Au", "99"}, {"Ff_Au", "99"}, {"Dias_Minimos", "1"}});
  LQ092();
  EXPECT_TRUE(test::postedMovements().empty());
}

// Reliquidation ("Reliquida" "R") of a full value of 100 ("TpPrima" "R", "VlrFijo" 100) against
// the earlier payments of June (grouping PP, "Fi_RlqP"/"Ff_RlqP" 99: 1-30 June):
//   60 paid: 40 under the premium; 120 paid with "CPto_RLq" 0690: 20 under 0690, entry type "2";
//   the same with "TopeVlrRlq" 25: nothing.
TEST_F(Lq092Test, ReliquidatesAgainstWhatTheWindowPaid) {
  test::groupingMember("PP", "0600");
  vars({{"TpPrima", "R"}, {"VlrFijo", "100"}, {"Reliquida", "R"}, {"Agrup_Cpt_RlqP", "PP"},
        {"Fi_RlqP", "99"}, {"Ff_RlqP", "99"}});
  test::addAccrual({"E1", "M", "N", "2026", "05", "02", "0600", date(6, 5, 2026), 0, 60});
  LQ092();
  test::expectMovements({{"0600", 8, 40}}, 1e-6);

  exec("DELETE FROM MLQ");
  test::addAccrual({"E1", "M", "N", "2026", "05", "03", "0600", date(6, 6, 2026), 0, 60});
  vars({{"CPto_RLq", "0690"}});
  LQ092();
  test::expectMovements({{"0690", 8, 20}}, 1e-6);
  EXPECT_EQ(GLO.TAB_C.Tipo.trim(), "2");

  exec("DELETE FROM MLQ");
  GLO.TAB_C.Concepto = "0600";
  GLO.TAB_C.Tipo = "1";
  vars({{"TopeVlrRlq", "25"}});
  LQ092();
  EXPECT_TRUE(test::postedMovements().empty());
}

// The association split of a premium of 1,000 ("TpPrima" "R"): 25 % posts 250 under "CptPago"
// 0950 and 750 under the premium; 100 % posts 1,000 and a remainder of 0; 150 % is limited to
// 100 %: 1,000 and 0, never a share above the value.
TEST_F(Lq092Test, SplitsThePremiumWithTheAssociation) {
  vars({{"TpPrima", "R"}, {"VlrFijo", "1000"}, {"LiquidaTabEsp", "S"}, {"AsociacionEsp", "FONDOX"},
        {"CptAsocEsp", "0600"}, {"CptPago", "0950"}});
  struct Case {
    double percent, share, rest;
  } cases[] = {{25, 250, 750}, {100, 1000, 0}, {150, 1000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    exec("DELETE FROM MLQ");
    exec("DELETE FROM ASE");
    // An association code of six characters is looked up by its first four.
    exec("INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, PORCENT) VALUES ('E1', 'FOND', '0600', " +
         std::to_string(c.percent) + ")");
    LQ092();
    test::expectMovements({{"0950", 8, c.share}, {"0600", 8, c.rest}}, 1e-6);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0600");
  }
}

// The period gate: conditioner 11 refuses the period; "RestVac" "S" lets any vacation activity
// through (state 3) and not an employee without it (state 0). Reported values replace the
// calculation; "Npag" "s" does not stop, "S" does.
TEST_F(Lq092Test, GateAndReportedValues) {
  vars({{"TpPrima", "R"}, {"VlrFijo", "1000"}, {"N_Con_Per", "11"}, {"RestVac", "S"}});
  GLO.W_VAC = 0;
  LQ092();
  EXPECT_TRUE(test::postedMovements().empty());
  GLO.W_VAC = 3;
  LQ092();
  test::expectMovements({{"0600", 8, 1000}}, 1e-6);

  exec("DELETE FROM MLQ");
  GLO.W_VAC = 0;
  vars({{"Npag", "s"}});
  exec("DELETE FROM CVR WHERE VARIABLE_ = 'N_Con_Per'");
  veks::invalidateRunCaches();
  LQ092();
  test::expectMovements({{"0600", 8, 1000}}, 1e-6);
  exec("DELETE FROM MLQ");
  exec("UPDATE CVR SET DATO = 'S' WHERE VARIABLE_ = 'Npag'");
  veks::invalidateRunCaches();
  LQ092();
  EXPECT_TRUE(test::postedMovements().empty());
}

// ---- routines on their own, cases worked out by hand

class Lq092Routines : public Lq092Test {
 protected:
  Lq092Module m;
};

// The window's end: "Semestre" in March with 99 under "C": 30 June; in September on real days:
// 31 December; "F_FinSem" 30, "F_FinAcu" 30, "CalcMesFinACU" 1 in the second semester:
// 30 November; "Fi_Au" 99 with "Anual": 1 July (the end month 12 less 5).
TEST_F(Lq092Routines, WindowDates) {
  struct Case {
    const char* month;
    const char* tipCld;
    const char* manejo;
    std::int32_t finSem, finAcu, calcMes, fiAu;
    Day wantFinSem, wantFinAcu, wantFiAu;
  } cases[] = {
      {"03", "C", "Semestre", 99, 0, 0, 0, date(6, 30, 2026), date(6, 30, 2026), 0},
      {"09", "R", "Semestre", 99, 0, 0, 0, date(12, 31, 2026), date(12, 31, 2026), 0},
      {"09", "C", "Semestre", 30, 30, 1, 0, date(12, 30, 2026), date(11, 30, 2026), 0},
      {"03", "C", "Anual", 99, 0, 0, 99, date(12, 30, 2026), date(12, 30, 2026), date(7, 1, 2026)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.month) + c.manejo);
    exec("DELETE FROM CVR");
    vars({{"TipCld", c.tipCld}, {"MnjFechasInf", c.manejo}, {"F_FinAcu", std::to_string(c.finAcu)},
          {"CalcMesFinACU", std::to_string(c.calcMes)}, {"Fi_Au", std::to_string(c.fiAu)}});
    GLO.MES = c.month;
    Lq092Module w;
    w.TBC.F_FINSEM = c.finSem;
    w.window();
    EXPECT_EQ(w.TBC.F_FINSEM, c.wantFinSem);
    EXPECT_EQ(w.TBC.F_FINACU, c.wantFinAcu);
    EXPECT_EQ(w.TBC.FI_AU, c.wantFiAu);
  }
}

// The seniority rule on a window of 180 days ending 30 June under "C" (1 January - 30 June), for a
// seniority date of 16 March: "N" keeps 180; "R" cuts to 105 and ends on 30 June; "S" cuts to 105
// whatever the dates; blank cuts to 105; "D" with "CtrolDiasPr" "S" and 30 probation days starts
// on 16 April: (6 - 4) x 30 + 30 - 16 + 1 = 75. "Meses_completos" "S": 105 days are 3 months, 90.
TEST_F(Lq092Routines, SeniorityRuleAndWholeMonths) {
  struct Case {
    const char* respeta;
    const char* meses;
    double want;
  } cases[] = {{"N", "", 180}, {"R", "", 105}, {"S", "", 105}, {"", "", 105},
               {"D", "", 75},  {"", "S", 90}};
  EMP.F_ANTIGUEDAD = date(3, 16, 2026);
  EMP.DIAS_PRUEBA = 30;
  vars({{"CtrolDiasPr", "S"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.respeta);
    Lq092Module w;
    w.TBC.TIPCLD = "C";
    w.TBC.F_FINSEM = date(6, 30, 2026);
    w.TBC.F_FINACU = w.TBC.F_FINSEM;
    w.TBC.DIAS_SEM = 180;
    w.TBC.RESPETAANTG = c.respeta;
    w.TBC.MESES_COMPLETOS = c.meses;
    ASSERT_TRUE(w.daysWorked());
    EXPECT_DOUBLE_EQ(w.DiasDiv_d, c.want);
  }
  // 89 days of whole months are 60; 29 days stop the liquidation.
  for (auto [seniority, want] : {std::pair{date(4, 2, 2026), 60.0}, std::pair{date(6, 2, 2026), -1.0}}) {
    EMP.F_ANTIGUEDAD = seniority;
    Lq092Module w;
    w.TBC.TIPCLD = "C";
    w.TBC.F_FINSEM = date(6, 30, 2026);
    w.TBC.DIAS_SEM = 180;
    w.TBC.MESES_COMPLETOS = "S";
    if (want < 0) {
      EXPECT_FALSE(w.daysWorked());
    } else {
      ASSERT_TRUE(w.daysWorked());
      EXPECT_DOUBLE_EQ(w.DiasDiv_d, want);
    }
  }
}

// Premium types, on 90 days worked of a 180-day window, 15/30 days to pay:
//   "R" 1,200: 1,200 whatever the days; "F" 1,200: 1,200 x 1 x 90 / 180 = 600;
//   "SM" "NroSal" 150: 1.5 minimum salaries (2,626,357.50), with "FactorProm" 50: x 0.5;
//   "P" with "Dias_Pag" 8.33: 8.33 / 100 = 0.0833 days to pay on an average of 1.
TEST_F(Lq092Routines, PremiumTypes) {
  struct Case {
    const char* type;
    std::vector<Var> extra;
    double value;
  } cases[] = {
      {"R", {{"VlrFijo", "1200"}}, 1200},
      {"F", {{"VlrFijo", "1200"}}, 600},
      {"SM", {{"NroSal", "150"}}, 1.5 * 1750905},
      {"SM", {{"NroSal", "150"}, {"FactorProm", "50"}}, 0.75 * 1750905},
      {"P", {}, 0.0833 * 90 / 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    exec("DELETE FROM CVR");
    vars(c.extra);
    Lq092Module w;
    w.TBC.TPPRIMA = c.type;
    w.TBC.DIAS_PAG = std::string(c.type) == "P" ? 8.33 : 0.5;
    w.TBC.DIAS_SEM = 180;
    w.DiasDiv_d = 90;
    w.average();
    EXPECT_NEAR(w.PROMMES * w.TBC.DIAS_PAG * w.DiasDiv_d / w.TBC.DIAS_SEM, c.value, 1e-6);
  }
}

// "REVEXT_DIV" "S" with "Ext_Div" 360, "DiasBsV" 30 and 180 days worked: 180 and 180.
// Consolidated balances of 730 add 730 / 360 under "C" and 730 / 365 = 2 otherwise.
TEST_F(Lq092Routines, DayCountAdjustmentsAndConsolidatedBalances) {
  m.TBC.REVEXT_DIV = "S";
  m.TBC.EXT_DIV = 360;
  m.TBC.DIASBSV = 30;
  m.DiasDiv_d = 180;
  m.TBC.TPPRIMA = "V";
  m.average();
  EXPECT_DOUBLE_EQ(m.TBC.EXT_DIV, 180);
  EXPECT_EQ(m.TBC.DIASBSV, 180);

  test::groupingMember("CS", "0700");
  exec("INSERT INTO ECS (EMPLEADO, F_CONS, CONCEPTO, VLRSLDACT) VALUES ('E1', '20251231', "
       "'0700', 730)");
  vars({{"Fconsolidado", std::to_string(date(12, 31, 2025))}, {"Agrupconsolidado", "CS"}});
  for (auto [cal, want] : {std::pair{"C", 730.0 / 360}, std::pair{"R", 2.0}}) {
    Lq092Module w;
    setPrsText(LOCGRPPRS.TIPCLD, 1, cal);
    w.CONSOLIDACION();
    EXPECT_DOUBLE_EQ(w.PROMMES, want);
  }
}

// The caps of an average by premium type: "TopePrima" 1200 with "DiasTope" 30 raises an average of
// 30 to 40 and leaves 50; "M" "Legal" excludes below 2 minimum salaries (1,200,000 a month);
// "MY" "SalFijo" 1500 excludes monthly salaries above 1,500; "P" with a threshold of 1000 caps
// 1500 and leaves 800, and with "SalariosTope" blank does not cap; "PorcAplic" 50 halves.
TEST_F(Lq092Routines, CapsAndThresholds) {
  vars({{"TopePrima", "1200"}, {"DiasTope", "30"}});
  for (auto [avg, want] : {std::pair{30.0, 40.0}, std::pair{50.0, 50.0}}) {
    Lq092Module w;
    w.PROMMES = avg;
    w.TOPE();
    EXPECT_DOUBLE_EQ(w.PROMMES, want);
  }
  exec("DELETE FROM CVR");
  vars({{"Tptope", "M"}, {"SalariosTope", "Legal"}});
  {
    Lq092Module w;
    w.PROMMES = 1;
    w.TOPE();
    EXPECT_DOUBLE_EQ(w.PROMMES, 0);
  }
  exec("DELETE FROM CVR");
  vars({{"Tptope", "MY"}, {"SalariosTope", "SalFijo"}, {"NSalTope", "1500"}});
  {
    Lq092Module w;
    w.PROMMES = 1;
    w.TOPE();
    EXPECT_DOUBLE_EQ(w.PROMMES, 0);
  }
  exec("DELETE FROM CVR");
  vars({{"Tptope", "P"}, {"SalariosTope", "SalFijo"}, {"NSalTope", "1000"}});
  for (auto [value, want] : {std::pair{1500.0, 1000.0}, std::pair{800.0, 800.0}}) {
    Lq092Module w;
    w.TOPE();
    GLO.W_VLR_LIQ = value;
    w.valueCap();
    EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, want);
  }
  exec("DELETE FROM CVR");
  vars({{"Tptope", "P"}, {"PorcAplic", "50"}});
  Lq092Module w;
  w.TOPE();
  GLO.W_VLR_LIQ = 1500;
  w.valueCap();
  EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, 1500);
  w.PORC();
  EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, 750);
}

// The salary cap: a monthly salary (1,200,000) equal to "TopeSalarial" pays, one unit less
// stops; "Tptope" "PR" with the plain average compares with 0 and excludes nobody; "PorcAplic"
// leaves a negative value (an overpayment) untouched.
TEST_F(Lq092Routines, SalaryCapAndUntouchedValues) {
  for (auto [cap, passes] : {std::pair{1200000.0, true}, std::pair{1199999.0, false}}) {
    Lq092Module w;
    w.TBC.TOPESALARIAL = cap;
    w.TOPE_SALARIAL();
    EXPECT_EQ(w.salaryCapPasses, passes);
  }
  vars({{"Tptope", "PR"}, {"SalariosTope", "Legal"}, {"PorcAplic", "50"}});
  Lq092Module w;
  w.PROMMES = 1200000;
  w.TOPE();
  EXPECT_DOUBLE_EQ(w.PROMMES, 1200000);
  GLO.W_VLR_LIQ = -20;
  w.PORC();
  EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, -20);
}

// Premium type "T": the grouping's value in the window (1,000,000 paid in May) looked up in the
// premium table ("TPTABLAIMP" "T"): the bracket's 300,000 is the premium (the product becomes
// 300,000 x 1 x 1 / 1); without a bracket the average stays 0 and a row says so.
TEST_F(Lq092Routines, PremiumRateTable) {
  test::addAccrual({"E1", "M", "N", "2026", "05", "01", "0001", date(5, 31, 2026), 0, 1000000});
  exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES ('PRIMAS', 0, "
       "2000000, 300000)");
  vars({{"TABLAIMP", "PRIMAS"}, {"TPTABLAIMP", "T"}});
  Lq092Module w;
  w.TBC.TPPRIMA = "T";
  w.TBC.AGRUP_CPT_AC = "BA";
  w.f_ini_d = date(1, 1, 2026);
  w.f_fin_d = date(6, 30, 2026);
  w.average();
  EXPECT_DOUBLE_EQ(w.PROMMES * w.TBC.DIAS_PAG * w.DiasDiv_d / w.TBC.DIAS_SEM, 300000);
  exec("DELETE FROM TIM");
  veks::invalidateRunCaches();
  Lq092Module none;
  none.TBC.TPPRIMA = "T";
  none.TBC.AGRUP_CPT_AC = "BA";
  none.f_ini_d = date(1, 1, 2026);
  none.f_fin_d = date(6, 30, 2026);
  none.average();
  EXPECT_DOUBLE_EQ(none.PROMMES, 0);
  EXPECT_EQ(tracesWith("No liquidado por Valor de Tabla de Impuestos PRIMAS no encontrado"), 1);
}

// A payroll type without hours a day: the hours of "caldiasT" "T" and of "DiasProp" "A" give no
// days (the days stay as counted) and "TopePrima" without "DiasTope" has no floor, each with a
// row; nothing is divided by 0. The averaging block is cleared whole before it is filled: a
// field the premium does not set (FECHASALARIO) keeps nothing of an earlier call.
TEST_F(Lq092Routines, NoHoursADayAndAClearedBlock) {
  TNM.HRS_DIA = 0;
  test::groupingMember("HT", "0001");
  test::addAccrual({"E1", "M", "N", "2026", "05", "01", "0001", date(5, 31, 2026), 320, 0});
  vars({{"AgrupHrsTTL", "HT"}, {"AgrDiasProp", "HT"}, {"TopePrima", "1200"}});
  Lq092Module w;
  w.TBC.CALDIAST = "T";
  w.TBC.DIASPROP = "A";
  w.f_ini_d = date(1, 1, 2026);
  w.f_fin_d = date(6, 30, 2026);
  w.DiasDiv_d = 170;
  w.settleDaysWorked();
  w.CALCULDIAPROP();
  EXPECT_DOUBLE_EQ(w.DiasDiv_d, 170);
  w.PROMMES = 30;
  w.TOPEDIAS();
  EXPECT_DOUBLE_EQ(w.PROMMES, 30);
  EXPECT_EQ(tracesWith(" LQ092 TNM:HRS_DIA en cero"), 3);

  LOCGRPPRS.FECHASALARIO = 12345;
  setPrsText(LOCGRPPRS.TIPPOREXC, 4, "XX");
  w.fillAveragingBlock();
  const std::int32_t salaryDate = LOCGRPPRS.FECHASALARIO;
  EXPECT_EQ(salaryDate, 0);
  EXPECT_EQ(prsText(LOCGRPPRS.TIPPOREXC, 4), "    ");
  EXPECT_EQ(prsText(LOCGRPPRS.CPTPAG, 4), "0600");
}

// The hours of two absence groupings against their limits ("ControlausAcu" "S"): AU1's 20 hours
// above 16 cancel the days; AU1 within its limit and AU2's 10 above 8 cancel them; both within
// leave them.
TEST_F(Lq092Routines, AbsenceHoursAgainstTheirLimits) {
  test::groupingMember("AU1", "0090");
  test::groupingMember("AU2", "0091");
  test::addAccrual({"E1", "M", "N", "2026", "04", "01", "0090", date(4, 30, 2026), 20, 0});
  test::addAccrual({"E1", "M", "N", "2026", "04", "01", "0091", date(4, 30, 2026), 10, 0});
  struct Case {
    const char *tope1, *tope2;
    double want;
  } cases[] = {{"16", "50", 0}, {"30", "8", 0}, {"30", "50", 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tope1) + "/" + c.tope2);
    exec("DELETE FROM CVR");
    vars({{"ControlausAcu", "S"}, {"Agrup_Cpt_AUS1", "AU1"}, {"TopeAus1", c.tope1},
          {"Agrup_Cpt_AUS2", "AU2"}, {"TopeAus2", c.tope2}});
    Lq092Module w;
    w.f_ini_d = date(1, 1, 2026);
    w.f_fin_d = date(6, 30, 2026);
    w.DiasDiv_d = 150;
    w.CONTROLAUSACU();
    EXPECT_DOUBLE_EQ(w.DiasDiv_d, c.want);
  }
}

// The contract cut ("VcmtoCtr" "S", real days): a contract expiring on 15 May ends the window
// there, 15 May - 1 January + 1 = 135 days, and the accumulations end then too; an expiry after
// the control date "FctlContr" (30 April) leaves the window whole.
TEST_F(Lq092Routines, ContractExpiryEndsTheWindow) {
  EMP.F_VCMT_CONTR = date(5, 15, 2026);
  for (auto [control, days, accrualEnd] :
       {std::tuple{0, 135.0, date(5, 15, 2026)},
        std::tuple{date(4, 30, 2026), 180.0, date(6, 30, 2026)}}) {
    Lq092Module w;
    w.TBC.TIPCLD = "R";
    w.TBC.VCMTOCTR = "S";
    w.TBC.FCTLCONTR = control;
    w.TBC.F_FINSEM = date(6, 30, 2026);
    w.TBC.F_FINACU = w.TBC.F_FINSEM;
    w.TBC.DIAS_SEM = 180;
    ASSERT_TRUE(w.daysWorked());
    EXPECT_DOUBLE_EQ(w.DiasDiv_d, days);
    EXPECT_EQ(w.TBC.F_FINACU, accrualEnd);
  }
}

// Premium type "TS": the fixed value ("VlrFijo" 500) to whom the threshold lets through; with
// "Tptope" "MY" and "SalFijo" 1,000,000 the average of 1,200,000 ("Tipo_Sal" "F") is above it:
// nothing; with 2,000,000: 500.
TEST_F(Lq092Routines, FixedValueBehindAThreshold) {
  for (auto [threshold, want] : {std::pair{"1000000", 0.0}, std::pair{"2000000", 500.0}}) {
    exec("DELETE FROM CVR");
    vars({{"Tptope", "MY"}, {"SalariosTope", "SalFijo"}, {"NSalTope", threshold}});
    Lq092Module w;
    w.TBC.TPPRIMA = "TS";
    w.TBC.VLRFIJO = 500;
    w.TBC.TIPO_SAL = "F";
    w.TBC.DIAS_ACU = 180;
    w.TBC.F_FINACU = date(6, 30, 2026);
    w.average();
    EXPECT_DOUBLE_EQ(w.PROMMES, want);
  }
}

// The day sources: "caldiasT" "C" after 10 absence days gives back 180; "T" with 320 hours in
// earlier liquidations and 160 in this run at 8 hours a day: 60; "F" "DiasFijo" 9000: 90;
// "ControlAus" "s" does not cancel, "S" does; "Mnj_DiasTbl" with a row of 7.5 days for 90 days:
// 7.5 days to pay on a proportion of 1; no row: the days stay, with a row in the trace.
TEST_F(Lq092Routines, DaySources) {
  {
    Lq092Module w;
    w.TBC.CALDIAST = "C";
    w.DiaSinAus_d = 180;
    w.DiasDiv_d = 170;
    w.settleDaysWorked();
    EXPECT_DOUBLE_EQ(w.DiasDiv_d, 180);
  }
  test::groupingMember("HT", "0001");
  test::addAccrual({"E1", "M", "N", "2026", "05", "01", "0001", date(5, 31, 2026), 320, 0});
  test::movementOfTheRun("0001", 160, 0);
  vars({{"AgrupHrsTTL", "HT"}});
  {
    Lq092Module w;
    w.TBC.CALDIAST = "T";
    w.f_ini_d = date(1, 1, 2026);
    w.f_fin_d = date(6, 30, 2026);
    w.settleDaysWorked();
    EXPECT_DOUBLE_EQ(w.DiasDiv_d, 60);
  }
  vars({{"DiasFijo", "9000"}, {"ControlAus", "s"}});
  {
    Lq092Module w;
    w.TBC.CALDIAST = "F";
    w.wDiaAus_d = 2;
    w.settleDaysWorked();
    EXPECT_DOUBLE_EQ(w.DiasDiv_d, 90);
  }
  exec("UPDATE CVR SET DATO = 'S' WHERE VARIABLE_ = 'ControlAus'");
  veks::invalidateRunCaches();
  {
    Lq092Module w;
    w.TBC.CALDIAST = "F";
    w.wDiaAus_d = 2;
    w.settleDaysWorked();
    EXPECT_DOUBLE_EQ(w.DiasDiv_d, 0);
  }
  exec("DELETE FROM CVR");
  exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES ('DPRIMA', 60, 120, "
       "7.5)");
  vars({{"Mnj_DiasTbl", "S"}, {"TABLAIMP_DIAS", "DPRIMA"}});
  for (auto [days, pay, worked] : {std::tuple{90.0, 7.5, 180.0}, std::tuple{30.0, 15.0, 30.0}}) {
    Lq092Module w;
    w.TBC.DIAS_SEM = 180;
    w.TBC.DIAS_PAG = 15;
    w.DiasDiv_d = days;
    w.settleDaysWorked();
    EXPECT_DOUBLE_EQ(w.TBC.DIAS_PAG, pay);
    EXPECT_DOUBLE_EQ(w.DiasDiv_d, worked);
  }
  EXPECT_EQ(tracesWith(" No liquidado por Valor de Tabla de Impuestos DPRIMA no encontrado"), 1);
}

// "Grabdia" "S" with 15 days to pay, 90 days worked of 180 ("caldiasT" "F", "DiasFijo" 9000):
// 7.5 in the hours field; the value 40,000 a day (1,200,000 / 30) x 15 x 90 / 180 = 300,000.
TEST_F(Lq092Test, HoursFieldHoldsDaysWithGrabdia) {
  vars({{"Tipo_Sal", "F"}, {"Grabdia", "S"}, {"caldiasT", "F"}, {"DiasFijo", "9000"}});
  LQ092();
  test::expectMovements({{"0600", 7.5, 300000}}, 1e-6);
}

// The floor and the consolidated balances on the day's average the procedure computes itself:
//   a basic salary of 900 a month (5,400 / 180 = 30 a day), "TopePrima" 1200 with "DiasTope" 30:
//     30 x 30 = 900 does not reach 1,200, the average becomes 40; 40 x 15 = 600 (450 without);
//     an average that has no divisor is not lifted to the floor;
//   the semester's 600,000 (40,000 a day) with consolidated balances of 7,200 at 31 December
//     (grouping CS, calendar "C"): 7,200 / 360 = 20 a day more, (40,000 + 20) x 15 = 600,300.
TEST_F(Lq092Test, FloorAndConsolidatedBalancesOnTheDailyAverage) {
  test::groupingMember("CS", "0700");
  for (int m = 1; m <= 5; ++m)
    test::addAccrual({"E1", "M", "N", "2026", "0" + std::to_string(m), "01", "0001",
                      date(m + 1, 0, 2026), 240, 900});
  test::movementOfTheRun("0001", 240, 900);
  vars({{"TopePrima", "1200"}, {"DiasTope", "30"}});
  LQ092();
  test::expectMovements({{"0600", 120, 600}}, 1e-6);
  // An hourly average over an hours grouping that posted no hours has a divisor of 0: no average,
  // so no floor either; nothing is posted and the trace says why.
  exec("DELETE FROM MLQ");
  vars({{"ClaseSal", "H"}, {"Agrup_Cpt_AH", "HX", "Ag"}});
  LQ092();
  EXPECT_TRUE(test::postedMovements().empty());
  EXPECT_EQ(tracesWith("sin promedio: horas de la agrupacion HX en cero"), 1);
  exec("DELETE FROM CVR WHERE VARIABLE_ IN ('ClaseSal', 'Agrup_Cpt_AH')");

  exec("DELETE FROM MLQ");
  exec("DELETE FROM ACU");
  exec("DELETE FROM CVR WHERE VARIABLE_ IN ('TopePrima', 'DiasTope')");
  GLO.QMLQ.free();
  monthlySalaries(1);
  exec("INSERT INTO ECS (EMPLEADO, F_CONS, CONCEPTO, VLRSLDACT) VALUES ('E1', '20251231', "
       "'0700', 7200)");
  vars({{"Fconsolidado", std::to_string(date(12, 31, 2025))}, {"Agrupconsolidado", "CS"},
        {"TipCldProm", "C"}});
  LQ092();
  test::expectMovements({{"0600", 120, 600300}}, 1e-6);
}

// "DiasMenos" 30 reaches the average: the window of 180 commercial days ends 30 days before the
// semester's end, on 30 May, which on the commercial calendar is May's last day: the window ends
// on the 31st (1 December - 31 May) and holds January to May (May's salary is paid on the 31st;
// June's, in the run, is paid on 30 June, after it): 6,000,000 / 180 = 33,333.33 a day, x 15 x
// 180 / 180 = 500,000 (600,000 without); with "TipDMenos" "I" the end date is taken as given:
// 600,000.
TEST_F(Lq092Test, DaysLessEndTheAverageEarlier) {
  monthlySalaries(1);
  vars({{"DiasMenos", "30"}});
  LQ092();
  test::expectMovements({{"0600", 120, 500000}}, 1e-6);
  exec("DELETE FROM MLQ");
  vars({{"TipDMenos", "I"}});
  LQ092();
  test::expectMovements({{"0600", 120, 600000}}, 1e-6);
}

// "BusCarTag" "t" takes the days to pay from the seniority table of class "PS" ("TablaAntg"), and
// puts the run's class back; no bracket found: 0 days to pay, the liquidation stops.
TEST_F(Lq092Test, DaysToPayFromTheSeniorityTable) {
  GLO.CLASE_ANTG = "AA";
  exec("INSERT INTO TAG (CLASE_ANTG, LIMITE_INF, LIMITE_SUP, VAR_ANTG_01, TP_PRIM) VALUES "
       "('PS', 5, 10, 20, 'D')");
  vars({{"BusCarTag", "t"}, {"TablaAntg", "PS"}, {"Tipo_Sal", "F"}});
  // 1 January 2020 to 30 June 2026 is 6 years of 360 days: 20 days x 40,000 x 180 / 180.
  LQ092();
  test::expectMovements({{"0600", 20.0 * 8, 800000}}, 1e-6);
  EXPECT_EQ(GLO.CLASE_ANTG.trim(), "AA");
  exec("DELETE FROM MLQ");
  EMP.F_ANTIGUEDAD = date(1, 1, 2024);
  LQ092();
  EXPECT_TRUE(test::postedMovements().empty());
}

// ---- the salary average of the library

// O_PROMSAL by its fields, on the basic salary 0001 of grouping BA (monthly 1,200,000 for January
// to May in earlier liquidations, June's in the run), the window ending 30 June:
//   180 commercial days: 7,200,000 / 180 x 30 = 1,200,000, 180 days left in GLO:QGCIG;
//   90 days (April-June): 3,600,000 / 90 x 30 = 1,200,000; 90 days;
//   180 days less 30 absence days: 7,200,000 / 150 x 30 = 1,440,000; 150 days;
//   retired on 20 March: 1 January - 20 March, 80 days: 2,400,000 (January, February; the run
//     period is after the retirement) / 80 x 30 = 900,000; 80 days;
//   hired on 16 March (real days, 107): the March, April, May accruals (3,600,000) and June's run:
//     4,800,000 / 107 x 30;
//   "Tipo_Sal" "F": the salary in force 1,200,000 (no change within "Dias_Chg_Sal");
//   "ClaseSal" "H": per hour, 1,200,000 / 240 = 5,000;
//   extras "Ext_APlic" "S" of grouping EX (60,000 in May) over 60 days divided by 60: + 30,000;
//   0 days: nothing averaged, 0 days.
TEST_F(Lq092Test, SalaryAverageByItsFields) {
  monthlySalaries(1);
  test::groupingMember("EX", "0010");
  test::addAccrual({"E1", "M", "N", "2026", "05", "01", "0010", date(5, 31, 2026), 6, 60000});
  struct Case {
    const char* what;
    std::int32_t days;
    const char* tipCld;
    double absences;
    Day hired, retired;
    const char* tipoSal;
    const char* clase;
    bool extras;
    double want, wantDays;
  } cases[] = {
      {"semester", 180, "C", 0, 0, 0, "", "", false, 1200000, 180},
      {"quarter", 90, "C", 0, 0, 0, "", "", false, 1200000, 90},
      {"absences", 180, "C", 30, 0, 0, "", "", false, 1440000, 150},
      {"retired", 180, "C", 0, 0, date(3, 20, 2026), "", "", false, 900000, 80},
      {"hired", 180, "R", 0, date(3, 16, 2026), 0, "", "", false, 4800000.0 / 107 * 30, 107},
      {"fixed", 180, "C", 0, 0, 0, "F", "", false, 1200000, 180},
      {"hourly", 180, "C", 0, 0, 0, "", "H", false, 5000, 180},
      {"extras", 180, "C", 0, 0, 0, "", "", true, 1230000, 180},
      {"no days", 0, "C", 0, 0, 0, "", "", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EMP.F_ANTIGUEDAD = c.hired != 0 ? c.hired : date(1, 1, 2020);
    EMP.F_RETIRO = c.retired;
    clearPrsBlock(LOCGRPPRS);
    setPrsText(LOCGRPPRS.AGRUP_CPT_BA, 4, "BA");
    setPrsText(LOCGRPPRS.TIPCLD, 1, c.tipCld);
    setPrsText(LOCGRPPRS.TIPO_SAL, 1, c.tipoSal);
    setPrsText(LOCGRPPRS.CLASESAL, 1, c.clase);
    LOCGRPPRS.F_FIN = date(6, 30, 2026);
    LOCGRPPRS.DIASLRPRM = c.days;
    LOCGRPPRS.DIASAUSE = c.absences;
    if (c.extras) {
      setPrsText(LOCGRPPRS.EXT_APLIC, 1, "S");
      setPrsText(LOCGRPPRS.EXT_AGRUP, 4, "EX");
      LOCGRPPRS.EXT_DIAS = 60;
      LOCGRPPRS.EXT_DIV = 60;
    }
    GLO.QGCIG.VALOR = -1;
    EXPECT_NEAR(veks::O_PROMSAL(LOCGRPPRS), c.want, 1e-6);
    EXPECT_DOUBLE_EQ(GLO.QGCIG.VALOR, c.wantDays);
  }
}

}  // namespace
}  // namespace tobra::concepts
