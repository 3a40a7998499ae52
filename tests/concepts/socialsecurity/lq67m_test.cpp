// LQ67M, the Mexican-style social-insurance quotas, called as the concept loop calls it: the
// employee, the payroll type, the period and the concept entry set by hand; the run's pay
// buckets in MLQ; concept variables in CVR; the year's value unit in ESSO; the integration
// factor in the seniority table TAG. The quotas posted are read back from MLQ.
//
// Unless a case says otherwise: employee E1, hired on 1 January 2020; a monthly payroll type of
// 30 days, 240 hours a month, 8 a day (30 days of base); June 2026, one period; concept 0500
// with "Tipo_Calc" "B" and buckets A = 0001, B = 0002, C = 0003; seniority class MX with the
// factor 1.0493 for every seniority; value unit 113.14 (the threshold of 3 units is 339.42).
//
// The quotas of a daily base b for d days (no day lost): in kind (b - 339.42) x d x 0.4 %,
// medical expenses b x d x 0.375 %, cash b x d x 0.25 %, disability and life b x d x 0.625 %,
// old-age severance b x d x 1.125 %.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/socialsecurity/lq67m/lq67m.h"
#include "concepts/socialsecurity/lq67m/lq67m_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/dates.h"
#include "platform/veks/groupings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using lq67m_detail::Lq67mModule;
using test::exec;

rt::Day june(int d) { return rt::date(6, d, 2026); }

struct Var {
  std::string name, value, kind = "No";
};

class Lq67mTest : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    GLO.F_INICIAL = GLO.F_I = june(1);
    GLO.F_FINAL = GLO.F_F = june(30);
    GLO.W_SALH_ACT = 70;
    GLO.CLASE_ANTG = "MX";
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0500";
    GLO.TAB_C.Tipo = "2";
    GLO.TAB_C.Pol_Period = "LQ67M";
    exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'UVT', 113.14)");
    exec("INSERT INTO TAG (CLASE_ANTG, LIMITE_INF, LIMITE_SUP, VAR_ANTG_01) VALUES"
         " ('MX', 0, 99, 1.0493), ('M2', 0, 99, 1.0452)");
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('BA', '0001', '+', 100),"
         " ('BB', '0002', '+', 100), ('BC', '0003', '+', 100), ('PAG', '0500', '+', 100)");
    veks::groupingsChanged();
    vars({{"Tipo_Calc", "B", "Ag"},
          {"Agrup_BolsaA", "BA", "Ag"},
          {"Agrup_BolsaB", "BB", "Ag"},
          {"Agrup_BolsaC", "BC", "Ag"}});
  }
  void TearDown() override {
    EMP.clear();
    TNM.clear();
    test::DbTest::TearDown();
  }
  void startOver() {
    TearDown();
    SetUp();
  }
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) test::conceptVariable("0500", v.name, v.value, v.kind);
  }
  static void buckets(double a, double b, double c) {
    for (auto [code, value] : {std::pair{"0001", a}, std::pair{"0002", b}, std::pair{"0003", c}})
      test::addMovement({"M", "N", "2026", "06", "01", "E1", code, "", 0, value, 0});
  }
  // The value posted under 0500 (0 when nothing was posted).
  static double quotas() {
    double v = 0;
    int rows = 0;
    for (const auto& m : test::postedMovements())
      if (m.concepto == "0500") {
        v = m.valor;
        ++rows;
      }
    EXPECT_LE(rows, 1);
    return v;
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
  // 16 absence hours on the 10th, 8 a day: two days.
  static void twoDaysAbsent() {
    APE.clear();
    APE.EMPLEADO = "E1";
    APE.AUSENCIA = "LN";
    APE.F_INI = june(10);
    APE.HORAS = 16;
    APE.HRS_DIA = 8;
    ASSERT_EQ(APE.add(), data::kNoError);
  }
};

// Buckets 15,000 / 1,500 / 1,000: the threshold is 10 % of A, 1,500; B reaches it, C does not:
// 16,500. Daily base 16,500 / 30 x 1.0493 = 577.115. In kind (577.115 - 339.42) x 30 x 0.4 % =
// 28.5234, medical 64.9254375, cash 43.283625, disability 108.2090625, old age 194.7763125:
// 439.7178375 (439.72 to the cent).
TEST_F(Lq67mTest, FiveQuotasOnTheIntegratedDailyBase) {
  buckets(15000, 1500, 1000);
  Lq67mModule m;
  m.run();
  EXPECT_DOUBLE_EQ(m.VlrBolsaCotizacion_d, 16500);
  EXPECT_DOUBLE_EQ(m.Divisor_Base_d, 30);
  EXPECT_NEAR(m.ValosBaseCotiz_d, 577.115, 1e-9);
  EXPECT_NEAR(m.ValorESPECIE_d, 28.5234, 1e-9);
  EXPECT_NEAR(m.ValorGastosMd_d, 64.9254375, 1e-9);
  EXPECT_NEAR(m.ValorDinero_d, 43.283625, 1e-9);
  EXPECT_NEAR(m.ValorInvaVida_d, 108.2090625, 1e-9);
  EXPECT_NEAR(m.ValorCesanVej_d, 194.7763125, 1e-9);
  EXPECT_NEAR(quotas(), 439.7178375, 1e-6);
}

// The pay amount of the base, case by case, and the quotas it gives (daily base = amount / 30 x
// 1.0493):
TEST_F(Lq67mTest, PayAmountOfTheBase) {
  struct Case {
    const char* name;
    std::vector<Var> variables;
    double a, b, c;
    double amount, posted;
  };
  const std::vector<Case> cases = {
      // 1,000 / 100 / 99: the threshold is 100, B is added, C is not: 1,100. The daily base,
      // 38.474333, is below the threshold: no quota in kind; the other four: 38.474333 x 30 x
      // 2.375 % = 27.4129625.
      {"buckets 1000/100/99", {}, 1000, 100, 99, 1100, 27.4129625},
      // "PorcentExceso" per mille: 5000 / 1000 = 5 %: the threshold 50, both added. Daily
      // 1,199 / 30 x 1.0493 = 41.937023, no quota in kind: 1,258.1107 x 2.375 % = 29.880129125.
      {"PorcentExceso 5", {{"PorcentExceso", "5000"}}, 1000, 100, 99, 1199, 29.880129125},
      // The hourly path: 70 x 240 = 16,800; daily 587.608; in kind 29.78256, the others
      // 418.6707: 448.45326. The buckets are not read.
      {"hourly salary", {{"Tipo_Calc", "H", "Ag"}}, 15000, 1500, 1000, 16800, 448.45326},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    for (const Var& v : c.variables)
      exec("DELETE FROM CVR WHERE VARIABLE_ = '" + v.name + "'");  // the case's value replaces it
    vars(c.variables);
    buckets(c.a, c.b, c.c);
    Lq67mModule m;
    m.run();
    EXPECT_DOUBLE_EQ(m.VlrBolsaCotizacion_d, c.amount);
    if (c.posted != 0) {
      EXPECT_NEAR(quotas(), c.posted, 1e-6);
    }
  }
}

// Days lost and what the month already paid: 16 absence hours on the 10th (2 days at 8 a day):
// in kind for 28 days 26.62184, the others for 28 days 383.781475: 410.403315. Quotas of 100
// already liquidated this month (another period of June) come off: 310.403315.
TEST_F(Lq67mTest, DaysLostAndWhatTheMonthPaid) {
  twoDaysAbsent();
  buckets(15000, 1500, 1000);
  Lq67mModule m;
  m.run();
  EXPECT_DOUBLE_EQ(m.dias_aus_d, 2);
  EXPECT_NEAR(quotas(), 410.403315, 1e-6);

  startOver();
  twoDaysAbsent();
  test::addAccrual({"E1", "M", "N", "2026", "06", "00", "0500", june(5), 0, 100});
  vars({{"Agrup_ValorPag", "PAG", "Ag"}});
  buckets(15000, 1500, 1000);
  LQ67M();
  EXPECT_NEAR(quotas(), 310.403315, 1e-6);
}

// The two fortnights of a half-monthly payroll (15 days of the month's 30; 240 hours a month,
// 8 a day), each bucket over the days it covers. The first gathers no earlier parts and nothing
// paid: its own buckets 7,500 / 750 / 500 (threshold 750: B added, C not, 8,250) for its own 15
// days, 8,250 / 15 x 1.0493 = 577.115 a day; in kind (577.115 - 339.42) x 15 x 0.4 % = 14.2617,
// the others 577.115 x 15 x 2.375 % = 205.59721875: 219.85891875. The second adds the first's
// buckets, the month to date 15,000 / 1,500 / 1,000 (16,500) over the month's 30 days, the same
// 577.115 a day, the month's quotas 439.7178375 for its 30 days, less the first's 219.85891875
// paid: 219.85891875 again. The month owes what a monthly payroll of the same pay owes.
// (Divided by the month's 30 days, the first fortnight posted 102.80 and the second nothing.)
TEST_F(Lq67mTest, TheMonthsEarlierPeriods) {
  TNM.DIAS_P = 15;
  TNM.HORS_POR_MES = 240;
  GLO.F_FINAL = june(15);
  vars({{"Agrup_ValorPag", "PAG", "Ag"}});
  test::addAccrual({"E1", "M", "N", "2026", "05", "02", "0001", june(1), 0, 99999});  // May's
  buckets(7500, 750, 500);
  Lq67mModule first;
  first.run();
  EXPECT_DOUBLE_EQ(first.Vlr_BolsaA_ACU_d, 0);
  EXPECT_DOUBLE_EQ(first.Vlr_Pagado_d, 0);
  EXPECT_DOUBLE_EQ(first.DiasBase_d, 15);
  EXPECT_NEAR(first.ValosBaseCotiz_d, 577.115, 1e-9);
  EXPECT_NEAR(quotas(), 219.85891875, 1e-6);

  startOver();
  TNM.DIAS_P = 15;
  GLO.PRD = "02";
  GLO.F_INICIAL = june(16);
  vars({{"Agrup_ValorPag", "PAG", "Ag"}});
  for (auto [code, value] : {std::pair{"0001", 7500.0}, std::pair{"0002", 750.0},
                             std::pair{"0003", 500.0}}) {
    test::addMovement({"M", "N", "2026", "06", "02", "E1", code, "", 0, value, 0});
    test::addAccrual({"E1", "M", "N", "2026", "06", "01", code, june(15), 0, value});
  }
  test::addAccrual({"E1", "M", "N", "2026", "06", "01", "0500", june(15), 0, 219.85891875});
  Lq67mModule second;
  second.run();
  EXPECT_DOUBLE_EQ(second.VlrBolsaCotizacion_d, 16500);
  EXPECT_DOUBLE_EQ(second.DiasBase_d, 30);
  EXPECT_NEAR(second.Vlr_Pagado_d, 219.85891875, 1e-9);
  EXPECT_NEAR(quotas(), 219.85891875, 1e-6);
}

// A middle period of the month to date (a ten-day payroll's 11-20 June, 10 days a period): the
// buckets with the first period's cover the 10 days before it and its own 10, 20 days. 11,000
// now and 11,000 earlier (bucket A only): 22,000 / 20 x 1.0493 = 1,154.23 a day; 20 days: in
// kind (1,154.23 - 339.42) x 20 x 0.4 % = 65.1848, the others 1,154.23 x 20 x 2.375 % =
// 548.259250: 613.44405, less 300 paid: 313.44405. Two absence days on the 10th fall in the
// month to date, before the period: they are days lost of the month, 18 days: in kind 58.66632,
// the others 493.433325: 552.099645, less 300: 252.099645.
TEST_F(Lq67mTest, AMiddlePeriodCountsTheMonthToDate) {
  for (bool absent : {false, true}) {
    SCOPED_TRACE(absent ? "two days lost on the 10th" : "no day lost");
    startOver();
    if (absent) twoDaysAbsent();
    TNM.DIAS_P = 10;
    GLO.PRD = "02";
    GLO.F_INICIAL = june(11);
    GLO.F_FINAL = june(20);
    vars({{"Agrup_ValorPag", "PAG", "Ag"}});
    test::addMovement({"M", "N", "2026", "06", "02", "E1", "0001", "", 0, 11000, 0});
    test::addAccrual({"E1", "M", "N", "2026", "06", "01", "0001", june(10), 0, 11000});
    test::addAccrual({"E1", "M", "N", "2026", "06", "01", "0500", june(10), 0, 300});
    Lq67mModule m;
    m.run();
    EXPECT_DOUBLE_EQ(m.DiasBase_d, 20);
    EXPECT_DOUBLE_EQ(m.dias_aus_d, absent ? 2 : 0);
    EXPECT_NEAR(quotas(), absent ? 252.099645 : 313.44405, 1e-6);
  }
}

// What stops the calculation, and what does not.
TEST_F(Lq67mTest, GatesAndValuesThatStopTheQuotas) {
  struct Case {
    const char* name;
    std::vector<Var> variables;
    const char* seniorityClass;
    double hoursPerDay;
    double posted;
    const char* trace;
    double hoursPerMonth = 240;
  };
  const std::vector<Case> cases = {
      {"Npag S", {{"Npag", "S"}}, "MX", 8, 0, ""},
      {"Npag s", {{"Npag", "s"}}, "MX", 8, 439.7178375, ""},
      // The conditioner of slot 3 refuses the period (no calendar row), but only "ManejConPer"
      // "S" consults it.
      {"conditioner not consulted", {{"N_Con_Per", "3"}}, "MX", 8, 439.7178375, ""},
      {"conditioner consulted", {{"N_Con_Per", "3"}, {"ManejConPer", "s"}}, "MX", 8, 0, ""},
      // No seniority class: no factor.
      {"no seniority class", {}, "", 8, 0,
       "No Liquidado por VALOR FactorIntegracion$ MENOR QUE CERO FactorIntegracion$ 0"},
      // The concept's own class M2 (factor 1.0452) replaces the payroll class's: daily
      // 16,500 / 30 x 1.0452 = 574.86; in kind 28.2528, the others 409.58775: 437.84055.
      {"TablaAntg M2", {{"TablaAntg", "M2"}}, "", 8, 437.84055, ""},
      // No hours a day, or none a month: the month has no days to divide the base by.
      {"no hours a day", {}, "MX", 0, 0, "No Liquidado por VALOR Divisor_Base$"},
      {"no hours a month", {}, "MX", 8, 0, "No Liquidado por VALOR Divisor_Base$", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.CLASE_ANTG = c.seniorityClass;
    TNM.HRS_DIA = c.hoursPerDay;
    TNM.HORS_POR_MES = c.hoursPerMonth;
    vars(c.variables);
    buckets(15000, 1500, 1000);
    LQ67M();
    EXPECT_NEAR(quotas(), c.posted, 1e-6);
    if (*c.trace != '\0') {
      EXPECT_EQ(tracesWith(c.trace), 1);
    }
    if (c.name == std::string("TablaAntg M2")) {
      EXPECT_EQ(GLO.CLASE_ANTG.trim(), "M2");
    }
  }
  // No pay in the buckets: traced whatever the trace settings.
  startOver();
  LQ67M();
  EXPECT_EQ(quotas(), 0);
  EXPECT_EQ(tracesWith("No Liquidado por VALOR DE LA BOLSA DE COTIZACION MENOR QUE CERO "
                       "VlrBolsaCotizacion$ 0"),
            1);
}

// Without the year's value unit only the quota in kind, which depends on it, is 0; the medical
// expenses and cash quotas are due all the same: 439.7178375 - 28.5234 = 411.1944375.
TEST_F(Lq67mTest, AMissingValueUnitLosesOnlyTheQuotaInKind) {
  exec("DELETE FROM ESSO");
  buckets(15000, 1500, 1000);
  LQ67M();
  EXPECT_NEAR(quotas(), 411.1944375, 1e-6);
  EXPECT_EQ(tracesWith("   Tabla ESSO ValorUVT No encontrado , para el AÑO 2026"), 1);
}

}  // namespace
}  // namespace tobra::concepts
