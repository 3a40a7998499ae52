// LQ67S: the caps and rates, the minimum base, the fund sub-accounts, the separate postings, the
// split by month, the refund check, the detail row and the posting. Most cases seed the module as
// the second stage leaves it and run one routine; a few run the whole procedure (the fixture of
// lq67s_fixture.h: half-monthly payroll Q of 15 days of 8 hours, 240 hours a month, June 2026).
// Unless a case says otherwise: legal minimum salary 1,000,000; rate table SALUD of 4 % (400,
// "Vlr_2" 100 by default) up to 100 minimum salaries; working-day factor 1.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "concepts/socialsecurity/lq67s_fixture.h"
#include "platform/data/tables/meft.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/runtime/numbers.h"

namespace tobra::concepts {
namespace {

using lq67s_detail::ScopedCapsStepObserver;

class Lq67sCapsTest : public Lq67sTest {
 protected:
  void SetUp() override {
    Lq67sTest::SetUp();
    VSY.SAL_MIN_LEGA = 1000000;
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02,"
         " VAR_IMP_03) VALUES ('SALUD', 0, 100, 400, 0, 0), ('PEN', 0, 4, 400, 50, 50),"
         " ('PEN', 4, 16, 500, 50, 50), ('PENS', 0, 100, 1200, 0, 0)");
    QESE.clearBuffer();  // an enrolment of no service kind: the rate comes from the table
    NOM.clear();
  }
  void TearDown() override {
    NOM.clear();
    Lq67sTest::TearDown();
  }
  // The module as the second stage hands it to the caps step.
  static void seed(Lq67sModule& m, double base, double days = 15) {
    m.w_Base_T_d = base;
    m.w_Bas_Liq_d = base;
    m.wDiaMes_d = days;
    m.Fact_d = 1;
  }
};

// 4 % of 1,234,567 = 49,382.68: "C" 49,400, "U" 49,383, any other code unrounded. The base and
// the rate go with the movement; the fund fields of the novelty buffer carry the rate.
TEST_F(Lq67sCapsTest, TheValueByTheRoundingCode) {
  struct Case {
    const char* rounding;
    double value;
  };
  for (const Case& c : std::vector<Case>{{"C", 49400}, {"c ", 49400}, {"U", 49383},
                                         {"M", 49382.68}, {"", 49382.68}}) {
    SCOPED_TRACE(c.rounding);
    startOver();
    GLO.TAB_C.Redondeo = c.rounding;
    Lq67sModule m;
    seed(m, 1234567);
    m.REVISA_TOPE();
    EXPECT_EQ(m.Contabla_n, 1);
    EXPECT_NEAR(GLO.W_VLR_LIQ, c.value, 1e-9);
    EXPECT_NEAR(GLO.MLQBASE, 1234567, 1e-9);
    EXPECT_NEAR(GLO.MLQPRO_BASE, 4, 1e-12);
    EXPECT_NEAR(GLO.TAB_N.PORCENTAJE, 4, 1e-12);
    EXPECT_EQ(m.TBC.VLR_2, 100);
  }
}

// The whole procedure, first fortnight, 1,234,567 of base under "C": 49,400 is posted with its
// base and rate, and one detail row holds the liquidation. Liquidated again (as a re-run would
// before the clean-up): a second row, numbered by the database.
TEST_F(Lq67sCapsTest, APostedContributionAndItsDetailRow) {
  GLO.TAB_C.Redondeo = "C";
  GLO.USUARIO = "NOMINA1";
  GLO.CIAUSR = "CIA";
  EMP.APELLIDO = "PEREZ";
  EMP.F_INGRESO = june(1) - 100;
  earned("0001", 120, 1234567);
  LQ67S();
  test::expectMovements(contribution(), {{"0300", 0, 49400}});
  static thread_local MLQ_Table reader;
  ASSERT_EQ(reader.sql("SELECT * FROM MLQ WHERE MLQ.CONCEPTO = '0300'"), data::kNoError);
  ASSERT_EQ(reader.next(), data::kNoError);
  EXPECT_NEAR(reader.BASE, 1234567, 1e-9);
  EXPECT_NEAR(reader.POR_BASE, 4, 1e-12);
  std::vector<MEFT_Record> rows = detailRows();
  ASSERT_EQ(rows.size(), 1u);
  const MEFT_Record& r = rows[0];
  EXPECT_EQ(r.CONCEPTO.trim(), "0300");
  EXPECT_EQ(r.EMPLEADO.trim(), "E1");
  EXPECT_EQ(r.TIPO_NOM.trim(), "Q");
  EXPECT_EQ(r.ANO.trim() + r.MES.trim() + r.PERIODO.trim(), "20260601");
  EXPECT_EQ(r.TIPO.trim(), "MLQ");
  EXPECT_EQ(r.TIPO_RET.trim(), "ORDINARIA");
  EXPECT_EQ(r.AGRUP_HRS.trim(), "APO");
  EXPECT_EQ(r.AGRUP_ORD.trim(), "BAS");
  EXPECT_EQ(r.AGRUP_DED.trim(), "0");
  EXPECT_EQ(r.CONVENIO.trim(), "0");
  EXPECT_EQ(r.USUARIO.trim(), "NOMINA1");
  EXPECT_EQ(r.COMPANIA.trim(), "CIA");
  EXPECT_EQ(r.APELLIDO.trim(), "PEREZ");
  EXPECT_EQ(r.F_INGRESO, june(1) - 100);
  EXPECT_NEAR(r.BASE_HRS, 1234567, 1e-9);         // the period's base
  EXPECT_NEAR(r.VAR_SALUD_PREP, 1234567, 1e-9);   // the base liquidated
  EXPECT_NEAR(r.VAR_DEPENDIENTE, 1234567, 1e-9);  // the base of the rate table
  EXPECT_NEAR(r.VIVIENDA_APLIC, 49400, 1e-9);     // the value liquidated
  EXPECT_NEAR(r.AFV, 2400000, 1e-9);              // 10,000 x 240 x 1
  EXPECT_EQ(r.BASE_LEG, 0);
  LQ67S();
  rows = detailRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows[0].CNSMEFT, rows[1].CNSMEFT);
}

// A detail row the database refuses is traced whatever "Debug" says.
TEST_F(Lq67sCapsTest, ARefusedDetailRowIsTraced) {
  exec("DROP TABLE MEFT");
  Lq67sModule m;
  m.TBC.CONCEPTOMEFT = "0300";
  m.CREAR_MEFT();
  EXPECT_EQ(tracesWith("ERROR CREANDO MEFT EMPLEADO E1 ERROR "), 1);
}

// The lookup in minimum salaries of 1,000,000 (PEN: 4 % up to 4, 5 % above): 4 looks up 4;
// 4.004 is nudged to 4.014, in the 5 % bracket; for a payroll paid in another currency it stays
// 4.004, above the whole limit 4 all the same.
TEST_F(Lq67sCapsTest, TheLookupInMinimumSalaries) {
  struct Case {
    double base;
    int otherCurrency;
    double lookedUp, rate;
  };
  for (const Case& c : std::vector<Case>{{4000000, 0, 4, 4}, {4004000, 0, 4.014, 5},
                                         {4004000, 1, 4.004, 5}}) {
    SCOPED_TRACE(c.base + c.otherCurrency);
    GLO.TAB_C.Tabla = "PEN";
    NOM.OTRAMND = static_cast<std::int16_t>(c.otherCurrency);
    GLO.W_VLR_LIQ = 0;
    Lq67sModule m;
    seed(m, c.base);
    m.REVISA_TOPE();
    EXPECT_NEAR(m.basetabla_d, c.lookedUp, 1e-9);
    EXPECT_NEAR(GLO.MLQPRO_BASE, c.rate, 1e-12);
  }
}

// Where the rate comes from: the enrolment for risks ("R") and the family fund ("C") with no
// fund shares, whatever the last lookup left (a percentage of 0 is no rate); the pensioners'
// table for a pensioner contributor type; no rate ends the step, unless "VerDevol" "S".
TEST_F(Lq67sCapsTest, WhereTheRateComesFrom) {
  struct Case {
    const char* name;
    const char* serviceKind;
    double enrolmentRate;
    const char* contributorType;
    const char* table;
    const char* verDevol;
    int found;
    double rate;
  };
  const std::vector<Case> cases{
      {"risks", "R", 522, "", "PEN", "", 1, 5.22},
      {"family fund", "C", 400, "", "PEN", "", 1, 4},
      {"enrolment without a rate", "R", 0, "", "PEN", "", 0, 0},
      {"pensioner", "", 0, "51", "PEN", "", 1, 12},
      {"not a pensioner", "", 0, "01", "PEN", "", 1, 4},
      {"type not in the table", "", 0, "99", "PEN", "", 1, 4},
      {"no row", "", 0, "", "NADA", "", 0, 0},
      {"no row, VerDevol S", "", 0, "", "NADA", "S", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    exec("INSERT INTO TCOT (TIPO_COTIZANTE, DESCRIPCION, PENSIONADO) VALUES ('51', 'PENSIONADO',"
         " '1'), ('01', 'DEPENDIENTE', '0')");
    Lq67sModule m;
    m.TBC.TABLAFNDPEN = "PENS";
    m.TBC.VERDEVOL = c.verDevol;
    QESE.SERTIPO = c.serviceKind;
    QESE.APORTE = c.enrolmentRate;
    EMP.TIPO_COTIZANTE = c.contributorType;
    GLO.TAB_C.Tabla = c.table;
    TIM.VAR_IMP_02 = 50;  // what an earlier lookup of the thread left
    TIM.VAR_IMP_03 = 50;
    GLO.W_VLR_LIQ = -8000;
    seed(m, 1000000);
    m.REVISA_TOPE();
    EXPECT_EQ(m.Contabla_n, c.found);
    if (c.found == 0) {
      EXPECT_EQ(GLO.W_VLR_LIQ, -8000);  // the value unchanged, the base not added
      EXPECT_EQ(GLO.MLQBASE, 0);
      continue;
    }
    EXPECT_NEAR(GLO.MLQPRO_BASE, c.rate, 1e-12);
    EXPECT_NEAR(GLO.W_VLR_LIQ, -8000 + c.rate * 10000, 1e-6);  // rate % of 1,000,000
    if (*c.serviceKind != '\0') EXPECT_EQ(GLO.TAB_N.VALOR_F_SOLIDARIDAD, 0);  // no fund shares
  }
}

// The base to liquidate: "S" the total base, "BO" the total base less 13,000 when "BaseFijaRst"
// is not set (less 50,000 with 5000000 hundredths), never below 0.
TEST_F(Lq67sCapsTest, TheBaseToLiquidate) {
  struct Case {
    const char* mode;
    const char* fixed;
    double total, liquidated;
  };
  for (const Case& c : std::vector<Case>{{"S", "", 1000000, 1000000},
                                         {"BO", "", 1000000, 987000},
                                         {"bo", "5000000", 1000000, 950000},
                                         {"BO", "", 10000, 0},
                                         {"", "", 1000000, 900000}}) {
    SCOPED_TRACE(std::string(c.mode) + "/" + c.fixed);
    startOver();
    vars({{"BaseFijaRst", c.fixed}});
    Lq67sModule m;
    m.TBC.BASEIGPORC = c.mode;
    m.w_Base_T_d = c.total;
    m.w_Bas_Liq_d = 900000;
    m.BASEAPLICAR();
    EXPECT_NEAR(m.w_Bas_Liq_d, c.liquidated, 1e-9);
  }
}

// The cap, with a minimum salary of 1,000,000 (T the total base, Liq the base to liquidate):
TEST_F(Lq67sCapsTest, TheCap) {
  struct Case {
    const char* name;
    std::vector<Var> variables;
    double topeMax;
    std::uint8_t nVarSys;
    const char* divTope;
    const char* projection;  // Pm2Ps1
    const char* salaryCap;   // TopeMaxSal
    const char* ctrol31;
    double T, days, salary;
    double wantT, wantLiq, wantDays;
    int capped;
  };
  const std::vector<Case> cases{
      // 25 minimum salaries, the cap prorated to the month's 30 days: 25,000,000.
      {"25", {}, 25, 0, "", "", "", "", 30000000, 30, 0, 25000000, 25000000, 30, 1},
      {"2500 in hundredths", {{"DivTope", "S", "Ag"}}, 2500, 0, "S", "", "", "", 30000000, 30, 0,
       25000000, 25000000, 30, 1},
      // The system variable 1 holds 20: TopeMax wins.
      {"TopeMax over N_Var_Sys", {}, 25, 1, "", "", "", "", 30000000, 30, 0, 25000000, 25000000,
       30, 1},
      {"N_Var_Sys alone", {}, 0, 1, "", "", "", "", 30000000, 30, 0, 20000000, 20000000, 30, 1},
      {"no cap", {}, 0, 0, "", "", "", "", 30000000, 30, 0, 30000000, 30000000, 30, 0},
      // The projection switch, 15 days: the month capped, liquidated for 15 x 8 of 240 hours.
      {"projected", {}, 25, 0, "", "P", "", "", 30000000, 15, 0, 25000000, 12500000, 15, 1},
      // No projection, 15 days: the cap prorated to 12,500,000 first.
      {"prorated", {}, 25, 0, "", "", "", "", 13000000, 15, 0, 12500000, 12500000, 15, 1},
      {"prorated, below", {}, 25, 0, "", "", "", "", 12000000, 15, 0, 12000000, 12000000, 15, 0},
      {"ProyectaTope X: not prorated", {{"ProyectaTope", "X"}}, 25, 0, "", "", "", "", 13000000, 15,
       0, 13000000, 13000000, 15, 0},
      // Worker variable 3 holds 26,000,000: the cap becomes 0.
      {"ValidaTopEMP", {{"ValidaTopEMP", "S", "Ag"}, {"NroVarEMP", "3", "Ag"}}, 25, 0, "", "", "",
       "", 1000000, 30, 0, 0, 0, 30, 1},
      // The salary capped: 15 x 8 x 25,000,000 / 240 = 12,500,000 to liquidate, T as it was.
      {"TopeMaxSal", {}, 25, 0, "", "", "S", "", 30000000, 30, 30000000, 30000000, 12500000, 30, 0},
      // Ctrol31: the cap prorated on 31 days (25,000,000 x 31 x 8 / 240 = 25,833,333.33), then
      // 30 days for the rest.
      {"Ctrol31", {}, 25, 0, "", "", "", "S", 30000000, 31, 0, 25000000.0 * 31 / 30,
       25000000.0 * 31 / 30, 30, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    VSY.SAL_MIN_LEGA = 1000000;
    VSY.VAR_SYS_01 = 20;
    EMP.VAR_TRA_03 = 26000000;
    vars(c.variables);
    Lq67sModule m;
    m.TBC.TOPEMAX = c.topeMax;
    m.TBC.N_VAR_SYS = c.nVarSys;
    m.TBC.DIVTOPE = c.divTope;
    m.TBC.PM2PS1 = c.projection;
    m.TBC.TOPEMAXSAL = c.salaryCap;
    m.TBC.CTROL31 = c.ctrol31;
    seed(m, c.T, c.days);
    m.SalarioMes_d = c.salary;
    m.VALIDA_TOPE();
    m.VERTOPEMAX();
    EXPECT_NEAR(m.w_Base_T_d, c.wantT, 1e-6);
    EXPECT_NEAR(m.w_Bas_Liq_d, c.wantLiq, 1e-6);
    EXPECT_EQ(m.wDiaMes_d, c.wantDays);
    EXPECT_EQ(m.Topedao_n, c.capped);
    EXPECT_EQ(m.TopeadoSal_n, *c.salaryCap != '\0' ? 1 : 0);
  }
}

// The other base stays in the capped base only under "RSV" and "CF".
TEST_F(Lq67sCapsTest, TheOtherBaseBeforeTheCap) {
  for (const char* mode : {"S", "SF", "RSV", "CF"}) {
    SCOPED_TRACE(mode);
    Lq67sModule m;
    m.TBC.ADICSAL = mode;
    m.LOC.OTRABASE = 100000;
    seed(m, 1000000);
    m.VALIDA_TOPE();
    const bool kept = std::string(mode) == "RSV" || std::string(mode) == "CF";
    EXPECT_EQ(m.w_Base_T_d, kept ? 1000000 : 900000);
    EXPECT_EQ(m.w_Bas_Liq_d, kept ? 1000000 : 900000);
  }
}

// A payroll type without hours a month: the cap is not prorated and the projection not done,
// each with a row; no amount becomes an infinity.
TEST_F(Lq67sCapsTest, APayrollTypeWithoutHoursDividesNothing) {
  TNM.HORS_POR_MES = 0;
  Lq67sModule m;
  m.TBC.TOPEMAX = 25;
  seed(m, 30000000, 15);
  m.VERTOPEMAX();
  EXPECT_EQ(m.w_Base_T_d, 25000000);  // the cap unprorated
  EXPECT_EQ(tracesWith(" LQ67S TNM:HORS_POR_MES en cero: se omite el tope a los dias del mes"), 1);
  Lq67sModule p;
  p.TBC.TOPEMAX = 25;
  p.TBC.PM2PS1 = "P";
  p.TBC.BUSBASPROY = "S";
  seed(p, 30000000, 0);
  TNM.HORS_POR_MES = 240;
  TNM.HRS_DIA = 0;
  p.VERTOPEMAX();
  EXPECT_TRUE(std::isfinite(p.w_Base_T_d) && std::isfinite(p.w_Bas_Liq_d));
  EXPECT_EQ(tracesWith(" LQ67S wDiaMes$ x TNM:HRS_DIA en cero: se omite el tope proyectado"), 1);
}

// The minimum base, minimum salary 1,300,000 (B the base to liquidate before, after; the
// adjustment is what the standard rule adds):
TEST_F(Lq67sCapsTest, TheMinimumBase) {
  struct Case {
    const char* name;
    std::vector<Var> variables;
    const char* source;  // CtlMinimo
    bool wholeMonth;     // the period is the whole month (else 1-15)
    double days;         // wDiaMes$
    rt::Day hired, contractEnd;
    double base, want, adjustment;
    double daysWorked = 0;
  };
  const rt::Day before = rt::date(1, 1, 2020);
  const std::vector<Case> cases{
      {"last period", {}, "VSY", true, 30, before, 0, 1000000, 1300000, 300000},
      {"not the last period", {}, "VSY", false, 15, before, 0, 1000000, 1000000, 0},
      // Every period, 15 days: 1,300,000 / 240 x 15 x 8 = 650,000.
      {"every period", {{"CtrolMinPrd", "S"}}, "VSY", false, 15, before, 0, 600000, 650000, 50000},
      {"VAR", {{"VlrMinimo", "150000000"}}, "VAR", true, 30, before, 0, 1000000, 1500000, 500000},
      {"another source", {}, "123", true, 30, before, 0, 1000000, 1000000, 0},
      // Hired on the 16th: 15 days; 650,000 / (15 x 8) x 240 = 1,300,000, not below.
      {"hire, at the minimum", {{"CtlMinimoIngr", "I"}}, "VSY", true, 30, june(16), 0, 650000,
       650000, 0, 15},
      // 600,000 is 1,200,000 a month: the full minimum (case 1), or for the 15 days with "C".
      {"hire, below", {{"CtlMinimoIngr", "I"}}, "VSY", true, 30, june(16), 0, 600000, 1300000, 0,
       15},
      {"hire, below, C", {{"CtlMinimoIngr", "I"}, {"CtrolMinCom", "C"}}, "VSY", true, 30,
       june(16), 0, 600000, 650000, 0, 15},
      // The contract ends on the 20th (case 5): 20 days; 500,000 is 750,000 a month, below:
      // 1,300,000 / 240 x 8 x 20 = 866,666.67.
      {"contract ends on the 20th", {{"CtlMinimoIngr", "J"}}, "VSY", true, 30, before, june(20),
       500000, 1300000.0 / 240 * 8 * 20, 0, 20},
      // Hired after the period: no days worked, no control (a row says so).
      {"hired after the period", {{"CtlMinimoIngr", "I"}}, "VSY", true, 30, rt::date(7, 5, 2026),
       0, 500000, 500000, 0},
      {"CtlMinimoIngr S, hired in the period", {{"CtlMinimoIngr", "S"}}, "VSY", true, 30,
       june(16), 0, 500000, 500000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    VSY.SAL_MIN_LEGA = 1300000;
    GLO.F_FINAL = c.wholeMonth ? june(30) : june(15);
    EMP.F_ANTIGUEDAD = c.hired;
    EMP.F_VCMT_CONTR = c.contractEnd;
    vars(c.variables);
    Lq67sModule m;
    m.TBC.CTLMINIMO = c.source;
    seed(m, c.base, c.days);
    m.CONTROLMINIMO();
    EXPECT_NEAR(m.w_Bas_Liq_d, c.want, 1e-6);
    EXPECT_NEAR(m.VlrMinAjuste_d, c.adjustment, 1e-6);
    if (c.daysWorked > 0) EXPECT_EQ(m.DiastrabIng_d, c.daysWorked);
    EXPECT_EQ(m.w_Base_T_d, c.base);  // the total base is not changed
    EXPECT_EQ(tracesWith(" LQ67S DiastrabIng$ x TNM:HRS_DIA en cero o negativo"),
              c.name == std::string("hired after the period") ? 1 : 0);
  }
}

// The days of unpaid leave owe no contribution: the minimum stands for the days contributed.
// Minimum salary 1,300,000, every period ("CtrolMinPrd" "S"), June's 30 days of 8 hours; the
// unpaid leave is the absences of type NR, whose concept 0090 is in the grouping "Agrup_cpt_SLN".
//   - two days of leave (16 hours on 17-18 June, 8 a day): 28 days, 1,300,000 / 240 x 28 x 8 =
//     1,213,333.33, the base of 1,000,000 raised to it;
//   - half a day (4 of 8 hours): 29.5 days, 1,278,333.33;
//   - a leave of another type (not in the grouping), or no grouping: the 30 days, 1,300,000;
//   - the hire rule ("CtlMinimoIngr" "I", "CtrolMinCom" "C"), hired on the 16th with the two days
//     of leave: 15 - 2 = 13 days worked; 500,000 / (13 x 8) x 240 = 1,153,846 a month is below:
//     1,300,000 / 240 x 8 x 13 = 563,333.33.
TEST_F(Lq67sCapsTest, TheMinimumBaseLeavesOutTheDaysOfUnpaidLeave) {
  struct Case {
    const char* name;
    const char* type;      // of the absence
    double hours;          // on 17-18 June
    const char* grouping;  // "Agrup_cpt_SLN"
    rt::Day hired;
    double base, want;
  };
  const rt::Day before = rt::date(1, 1, 2020);
  const std::vector<Case> cases{
      {"two days", "NR", 16, "SLNR", before, 1000000, 1300000.0 / 240 * 28 * 8},
      {"half a day", "NR", 4, "SLNR", before, 1000000, 1300000.0 / 240 * 29.5 * 8},
      {"another type", "VA", 16, "SLNR", before, 1000000, 1300000},
      {"no grouping", "NR", 16, "", before, 1000000, 1300000},
      {"hire", "NR", 16, "SLNR", june(16), 500000, 1300000.0 / 240 * 8 * 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    VSY.SAL_MIN_LEGA = 1300000;
    GLO.F_FINAL = june(30);
    EMP.F_ANTIGUEDAD = c.hired;
    exec("INSERT INTO APT (AUSENCIA, CONCEPTO) VALUES ('NR', '0090'), ('VA', '0095')");
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('SLNR', '0090', '+', 100)");
    veks::groupingsChanged();
    exec(std::string("INSERT INTO APE (EMPLEADO, AUSENCIA, F_INI, FECHA_FINAL, HORAS, HRS_DIA) "
                     "VALUES ('E1', '") + c.type + "', '20260617', '20260618', " +
         rt::numberText(c.hours) + ", 8)");
    const bool hire = c.hired != before;
    if (hire) vars({{"CtlMinimoIngr", "I"}, {"CtrolMinCom", "C"}});
    vars({{"CtrolMinPrd", "S"}});
    Lq67sModule m;
    m.TBC.CTLMINIMO = "VSY";
    m.TBC.AGRUP_CPT_SLN = c.grouping;
    seed(m, c.base, hire ? 15 : 30);
    m.CONTROLMINIMO();
    EXPECT_NEAR(m.w_Bas_Liq_d, c.want, 1e-6);
    if (hire) {
      EXPECT_EQ(m.DiastrabIng_d, 13);
    }
  }
}

// The sub-accounts, shares of 50 and 50 (0.5 % each) on 5,432,100 under "C": the base to
// thousands 5,432,000; each 27,160 to hundreds 27,200, which the caps step replaces by the split
// of the value, 5 % (5.43 minimum salaries, PEN above 4) x 5,432,100 = 271,605 -> 271,600:
// 135,800 each. With "MnjFndCuenta" "S" the value is only the sub-accounts, 27,160 each, 54,320.
// Without one of the shares, none.
TEST_F(Lq67sCapsTest, TheFundSubAccounts) {
  GLO.TAB_C.Tabla = "PEN";
  GLO.TAB_C.Redondeo = "C";
  {
    Lq67sModule m;
    m.TBC.VLR_2 = 100;
    TIM.VAR_IMP_02 = 50;
    TIM.VAR_IMP_03 = 50;
    seed(m, 5432100);
    m.FNDCUENTA();
    EXPECT_EQ(m.LOC.BASE, 5432000);
    EXPECT_EQ(m.LOC.CTASOLIDARIDAD, 27200);
    EXPECT_EQ(m.LOC.CTASUBSISTENCIA, 27200);
  }
  struct Case {
    const char* fund;
    double value, solidarity, subsistence;
  };
  for (const Case& c : std::vector<Case>{{"", 271600, 135800, 135800}, {"S", 54320, 27160, 27160}}) {
    SCOPED_TRACE(c.fund);
    GLO.W_VLR_LIQ = 0;
    Lq67sModule m;
    m.TBC.MNJFNDCUENTA = c.fund;
    seed(m, 5432100, 30);
    m.REVISA_TOPE();
    EXPECT_EQ(GLO.W_VLR_LIQ, c.value);
    EXPECT_EQ(GLO.TAB_N.VALOR_F_SOLIDARIDAD, c.solidarity);
    EXPECT_EQ(GLO.TAB_N.VALOR_F_SUBSISTENCIA, c.subsistence);
    EXPECT_NEAR(GLO.TAB_N.PORC_F_SOLIDARIDAD, 0.5, 1e-12);
  }
  exec("UPDATE TIM SET VAR_IMP_02 = 0");
  veks::invalidateRunCaches();
  GLO.W_VLR_LIQ = 0;
  Lq67sModule m;
  seed(m, 5432100, 30);
  m.REVISA_TOPE();
  EXPECT_EQ(GLO.W_VLR_LIQ, 271600);
  EXPECT_EQ(GLO.TAB_N.VALOR_F_SOLIDARIDAD, 0);  // no shares: nothing to split, nothing divided
  EXPECT_EQ(GLO.TAB_N.VALOR_F_SUBSISTENCIA, 0);
}

// The separate postings of the caps step, month's last period (1-30 June), base 1,000,000:
//   - ReparteMinimo: minimum 1,300,000, adjustment 300,000; the concept posts 4 % of 1,000,000
//     = 40,000, 0301 4 % of 300,000 = 12,000, and nothing is left for the concept's posting;
//   - the subsistence share: 5 % (PEN above 4 salaries, base 5,000,000), threshold 1 %: 4 % of
//     5,000,000 = 200,000 to 0305, the concept keeps 250,000 - 200,000 = 50,000;
//   - the employer share: worker variable 2 holds 6, more than the 4 %: the whole 40,000 to
//     0302 as type "3"; the concept keeps its 40,000 and its own code and type.
TEST_F(Lq67sCapsTest, SeparatePostings) {
  struct Case {
    const char* name;
    std::vector<Var> variables;
    const char* table;
    double base;
    std::vector<test::WantedMovement> posted;
    double left;
  };
  const std::vector<Case> cases{
      {"ReparteMinimo",
       {{"CtlMinimo", "VSY"}, {"ReparteMinimo", "S"}, {"ReparteMinimoCPT", "0301"}},
       "SALUD", 1000000, {{"0300", 0, 40000}, {"0301", 0, 12000}}, 0},
      {"subsistence", {}, "PEN", 5000000,
       {{"0305", 0, 200000}}, 50000},
      {"employer share", {{"VarEmpPorc", "2"}, {"CptPorc", "0302"}, {"TipoPorc", "3"}}, "SALUD",
       1000000, {{"0302", 0, 40000}}, 40000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    VSY.SAL_MIN_LEGA = c.base == 5000000 ? 1000000 : 1300000;
    GLO.F_FINAL = june(30);
    EMP.VAR_TRA_02 = 6;
    vars(c.variables);
    GLO.TAB_C.Tabla = c.table;
    Lq67sModule m;
    if (std::string(c.name) == "subsistence") {  // read by the calculation before this step
      m.TBC.INDFONDO = "S";
      m.TBC.CPTSUBST = "0305";
    }
    seed(m, c.base, 30);
    m.REVISA_TOPE();
    test::expectMovements(c.posted);
    EXPECT_NEAR(GLO.W_VLR_LIQ, c.left, 1e-6);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0300");
    EXPECT_EQ(GLO.TAB_C.Tipo.trim(), "2");
  }
  // A value without a rate (the sub-accounts alone) has no employer share to assume.
  startOver();
  EMP.VAR_TRA_02 = 6;
  vars({{"VarEmpPorc", "2"}, {"CptPorc", "0302"}});
  Lq67sModule m;
  GLO.W_VLR_LIQ = 500;
  GLO.MLQPRO_BASE = 0;
  m.ASUMEPORC();
  EXPECT_TRUE(test::postedMovements().empty());
  EXPECT_EQ(tracesWith(" LQ67S GLO:MLQPRO_BASE en cero: se omite el aporte asumido"), 1);
}

// The split by month ("BscVac_vect" "C", 45 days, 4,500,000 to liquidate, the month's own base
// 3,000,000: June's daily base of 100,000 already found, x 30): each month is capped and rated
// alone (4 %), their values add up.
TEST_F(Lq67sCapsTest, TheSplitByMonth) {
  struct Month {
    const char* period;
    double value, days;
  };
  struct Rated {
    double T, Liq, days;
  };
  struct Case {
    const char* name;
    std::vector<Month> queue;
    std::vector<Rated> rated;
    double value;
  };
  const std::vector<Case> cases{
      // One later month of 15 days worth 1,500,000: what is left, 1,500,000 over 15 days.
      {"one later month", {{"202607", 1500000, 15}},
       {{3000000, 3000000, 30}, {1500000, 1500000, 15}}, 180000},
      // Two later months of 10 days worth 1,000,000, a day's salary 50,000: the first is rated
      // on 1,000,000 + 20 x 50,000 = 2,000,000 for 30 days; 1,500,000 - 2,000,000 leaves
      // nothing, so the loop ends before the second.
      {"two later months", {{"202607", 1000000, 10}, {"202608", 1000000, 10}},
       {{3000000, 3000000, 30}, {2000000, 2000000, 30}}, 200000},
      // The run's own month first in the queue is passed over.
      {"own month first", {{"202606", 900000, 15}, {"202607", 1500000, 15}},
       {{3000000, 3000000, 30}, {1500000, 1500000, 15}}, 180000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    VSY.SAL_MIN_LEGA = 1000000;
    GLO.W_SALH_ACT = 6250;  // 8 hours: 50,000 a day
    std::vector<Rated> rated;
    ScopedCapsStepObserver watch([&](const Lq67sModule& s) {
      rated.push_back({s.w_Base_T_d, s.w_Bas_Liq_d, s.wDiaMes_d});
    });
    Lq67sModule m;
    m.TBC.AGRUP_CPT_VTS = "VTS";
    m.TBC.AGRUP_CPT_BNS = "BNS";
    m.QIBC.PERIODO = "202606";
    m.QIBC.IBC = 100000;
    m.QIBC.add();
    for (const Month& mo : c.queue) {
      m.QVAC1.clearBuffer();
      m.QVAC1.PERIODO = mo.period;
      m.QVAC1.VLR_VAC = mo.value;
      m.QVAC1.DIA_VAC = mo.days;
      m.QVAC1.add();
    }
    m.TBC.BSCVAC_VECT = "C";
    seed(m, 4500000, 45);
    m.CONTINUAREVTAB_n = 1;
    m.DISTRIBUYE_QMES();
    EXPECT_EQ(m.CONTINUAREVTAB_n, 0);
    ASSERT_EQ(rated.size(), c.rated.size());
    for (std::size_t i = 0; i < rated.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(rated[i].T, c.rated[i].T, 1e-6);
      EXPECT_NEAR(rated[i].Liq, c.rated[i].Liq, 1e-6);
      EXPECT_EQ(rated[i].days, c.rated[i].days);
    }
    EXPECT_NEAR(GLO.W_VLR_LIQ, c.value, 1e-6);
  }
  // Without the estimate's groupings the month has no base of its own: the split does nothing.
  startOver();
  Lq67sModule m;
  m.QIBC.PERIODO = "202606";
  m.QIBC.IBC = 100000;
  m.QIBC.add();
  m.TBC.BSCVAC_VECT = "C";
  seed(m, 4500000, 45);
  m.CONTINUAREVTAB_n = 1;
  m.DISTRIBUYE_QMES();
  EXPECT_EQ(m.CONTINUAREVTAB_n, 1);
  EXPECT_EQ(GLO.W_VLR_LIQ, 0);
}

// The refund check of a negative value:
TEST_F(Lq67sCapsTest, TheRefundCheck) {
  struct Case {
    const char* name;
    double value;
    const char* rounding;
    const char* redBase;
    const char* refundConcept;
    double want;
    const char* conceptCode;
    int devol;
    bool message;
  };
  const std::vector<Case> cases{
      {"-80, C, RedBase N: a residue", -80, "C", "N", "0399", 0, "0300", 0, false},
      {"-80, c, RedBase N: as stored", -80, "c", "N", "0399", 80, "0399", 1, false},
      {"-80, RedBase blank: a refund", -80, "C", "", "0399", 80, "0399", 1, false},
      {"-0.4: the refund rounds to nothing", -0.4, "", "", "0399", 0, "0399", 1, false},
      {"-12,345 without a refund concept", -12345, "", "", "", -12345, "0300", 0, true},
      {"positive", 500, "", "", "0399", 500, "0300", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.TAB_C.Redondeo = c.rounding;
    Lq67sModule m;
    m.TBC.REDBASE = c.redBase;
    m.TBC.CAMPO_2 = c.refundConcept;
    GLO.W_VLR_LIQ = c.value;
    m.REVISA_DEV();
    EXPECT_NEAR(GLO.W_VLR_LIQ, c.want, 1e-9);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), c.conceptCode);
    EXPECT_EQ(GLO.TAB_C.Tipo.trim(), c.devol == 1 ? "1" : "2");
    EXPECT_EQ(m.devol_n, c.devol);
    // "n-12": a whole number with commas, right-aligned in 12 characters.
    EXPECT_EQ(tracesWith("0300 Devolucion Seguridad Social      -12,345"), c.message ? 1 : 0);
  }
}

// The whole procedure, second fortnight: the first deducted 20,000, the month's base is 200,000
// (4 %: 8,000): -12,000 is refunded under "Campo_2" 0399 as an earning, while the detail row
// keeps the liquidated concept 0300. A refund is never restricted: on vacation with a
// restriction code the refund is posted as it is.
TEST_F(Lq67sCapsTest, ARefundIsPostedUnderItsConceptUnrestricted) {
  secondFortnight(100000, 20000);
  vars({{"Campo_2", "0399"}});
  earned("0001", 120, 100000);
  Lq67sModule m;
  m.run();
  std::vector<test::PostedMovement> refund;
  for (const auto& p : test::postedMovements())
    if (p.concepto == "0399") refund.push_back(p);
  test::expectMovements(refund, {{"0399", 0, 12000}});
  const std::vector<MEFT_Record> rows = detailRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].CONCEPTO.trim(), "0300");
  EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0300");  // the entry's concept put back
  // The posting step itself, a refund on vacation under a restriction code.
  startOver();
  GLO.W_VAC = 1;
  GLO.TAB_C.Pol_Restric = "RTZZZ";
  GLO.W_VLR_LIQ = 700;
  Lq67sModule p;
  p.devol_n = 1;
  p.MVTLIQ();
  test::expectMovements(contribution(), {{"0300", 0, 700}});
  GLO.W_VAC = 0;
}

}  // namespace
}  // namespace tobra::concepts
