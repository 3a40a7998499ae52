// LQ74A, the withholding with minimum withholding, called as the concept loop calls it. The ground
// is lq074_fixture.h (employee E1, June 2026 in one period of 240 hours, tax value unit 40,000,
// the profile's marginal table RT), with the concept entry's own rate table MN for the minimum
// withholding, in units of the table base:
//       0 to  300 UVT   the percentage 2 % of the base less a discount of 0.50 units (0, 2, 50)
//     300 to 1000 UVT   a fixed 1.50 units (150, 0, 0)
// Unless a case says otherwise the month's ordinary pay is 8,000,000 (200 units): the minimum
// withholding is 200 x 0.02 - 0.5 = 3.5 units = 140,000; procedure 1 under the marginal table
// RT: (200 - 150) x 0.28 + 10 = 24 units = 960,000.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/withholding/lq074_fixture.h"
#include "concepts/withholding/lq74a/lq74a.h"
#include "concepts/withholding/lq74a/lq74a_module.h"
#include "platform/data/tables/meft.h"
#include "platform/data/tables/rates.h"
#include "platform/runtime/ui.h"

namespace tobra::concepts::test_lq074 {
namespace {

using lq74a_detail::Lq74aModule;

class Lq74a : public Lq074Fixture {
 protected:
  void SetUp() override {
    Lq074Fixture::SetUp();
    GLO.TAB_C.Pol_Period = "LQ74A";
    GLO.TAB_C.Tabla = "MN";
    test::exec(
        "INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02, VAR_IMP_03)"
        " VALUES ('MN', 0, 300, 0, 2, 50), ('MN', 300, 1000, 150, 0, 0)");
    test::exec(
        "INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('DTOP','0350','+',100),"
        " ('DT2','0352','+',100), ('TIK','0200','+',100), ('TIKB','S','+',100)");
    veks::groupingsChanged();
  }
  // The withholding posted by LQ74A for E1 after the fixture's `before` movements (0 when none).
  double withheld(std::size_t before = 1) {
    const std::vector<Posted> got = postedBy(before);
    double sum = 0;
    for (const Posted& p : got)
      if (p.concepto == "0400") sum += p.valor;
    return sum;
  }
};

// The gates by kind of withholding, the declarant selection and the procedure, on 8,000,000 of
// the month (see the head): 140,000 at the minimum, 960,000 under procedure 1, 8,000,000 x 4 % =
// 320,000 under procedure 2. Declarants by income ("ManejDeclar" "S"): "TopeIngr" 0 takes
// 403 units = 16,120,000; an income of 400 units (16,000,000) is below it, equal passes; 402.51
// units are 16,100,400, rounded to the thousand 16,100,000, so an income of 16,100,000 passes.
TEST_F(Lq74a, GatesAndDeclarantSelection) {
  struct Case {
    const char* name;
    const char* retMinima;
    const char* ctrolMinima;
    const char* manejDeclar;
    const char* procedure;
    double percentage;
    double income, declarant, category;
    const char* topeIngr;
    double expected;
  };
  const std::vector<Case> cases = {
      {"minimum, blank procedure", "S", "", "", "", 0, 0, 0, 0, "", 140000},
      {"CtrolMinima S, procedure 2 without percentage", "S", "S", "", "2", 0, 0, 0, 0, "", 0},
      {"CtrolMinima s (lower case) does not control", "S", "s", "", "2", 0, 0, 0, 0, "", 140000},
      {"minimum replaces procedure 2's percentage", "S", "S", "", "2", 4, 0, 0, 0, "", 140000},
      {"normal, blank procedure", "", "", "", "", 0, 0, 0, 0, "", 0},
      {"RetMinima s (lower case) is normal withholding", "s", "", "", "1", 0, 0, 0, 0, "", 960000},
      {"normal, procedure 2", "", "", "", "2", 4, 0, 0, 0, "", 320000},
      {"normal, procedure 3 (traced)", "", "", "", "3", 4, 0, 0, 0, "", 0},
      {"declarants by income: procedure 1 never", "S", "", "S", "1", 0, 2e7, 1, 0, "", 0},
      {"declarant below 403 units", "S", "", "S", "2", 4, 16000000, 1, 0, "", 0},
      {"declarant at 403 units", "S", "", "S", "2", 4, 16120000, 1, 0, "", 140000},
      {"not a declarant", "S", "", "S", "2", 4, 16120000, 0, 0, "", 0},
      {"threshold rounded to thousands", "S", "", "S", "2", 4, 16100000, 1, 0, "402.51", 140000},
      {"declarants by category: category 0", "S", "", "E", "2", 4, 0, 1, 0, "", 0},
      {"declarants by category, procedure 1", "S", "", "E", "1", 0, 0, 1, 1, "", 140000},
      {"ManejDeclar s (lower case): no test", "S", "", "s", "2", 4, 0, 0, 0, "", 140000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    EMP.PROCEDIMTO = c.procedure;
    EMP.PORC_RFTE = c.percentage;
    EMP.VAR_TRA_01 = c.income;
    EMP.VAR_TRA_02 = c.declarant;
    EMP.VAR_TRA_03 = c.category;
    vars({{"RetMinima", c.retMinima}, {"CtrolMinima", c.ctrolMinima},
          {"ManejDeclar", c.manejDeclar}, {"TopeIngr", c.topeIngr}, {"PRF:Vrb_Ing", "1"},
          {"PRF:Vrb_dec", "2"}, {"PRF:Vrb_Emp", "3"}});
    earned("0001", 240, 8000000);
    LQ74A();
    EXPECT_NEAR(withheld(), c.expected, 1e-6);
    // The minimum's table lasts for the concept only.
    EXPECT_EQ(PRF.CLASE_TIMP.trim(), "RT");
    EXPECT_EQ(tracesWith("Retencion No Calculada Procedimiento 3"),
              std::string(c.procedure) == "3" ? 1 : 0);
  }
}

// The minimum withholding of one row at 40,000 a unit on a period base of 3,000,000:
//   - fixed 150 hundredths: 1.5 units = 60,000 whatever the base (200 units here); stored
//     percentage 60,000 / 3,000,000 = 0.02 -> 2;
//   - (0, 2, 50) on 200 units: 200 x 0.02 - 0.5 = 3.5 units = 140,000; 140,000 / 3,000,000 =
//     0.0467 -> 0.05, stored 5;
//   - the same on 20 units: 20 x 0.02 - 0.5 = -0.1: a negative minimum adds nothing, stored 0;
//   - prorations of 140,000: "N" none; "ME" at the month's last period none; "ME" before it,
//     96 of 192 hours, factor 1: 70,000; blank before the month's last period: the same;
//     blank at the last period: none;
//   - a month of 0 hours (or a pay factor of 0): no proration (with a trace row), 140,000;
//   - a period base of 0: the stored percentage is 0 (with a trace row), 140,000 added.
TEST_F(Lq74a, MinimumWithholdingOfOneRow) {
  struct Case {
    const char* name;
    double fixed, percentage, discount, units;
    const char* projection;
    std::int32_t monthEnd;
    bool lastPeriod;
    double hoursPerMonth, factor, base;
    double added, stored;
    bool traced;
  };
  const std::vector<Case> cases = {
      {"fixed amount", 150, 0, 0, 200, "N", 0, true, 192, 1, 3000000, 60000, 2, false},
      {"percentage less discount", 0, 2, 50, 200, "N", 0, true, 192, 1, 3000000, 140000, 5, false},
      {"negative minimum", 0, 2, 50, 20, "N", 0, true, 192, 1, 3000000, 0, 0, false},
      {"ME at the month's end", 0, 2, 50, 200, "ME", 1, true, 192, 1, 3000000, 140000, 5, false},
      {"ME before it", 0, 2, 50, 200, "me", 0, false, 192, 1, 3000000, 70000, 5, false},
      {"blank before the month's end", 0, 2, 50, 200, "", 0, false, 192, 1, 3000000, 70000, 5,
       false},
      {"blank at the month's end", 0, 2, 50, 200, "", 0, true, 192, 1, 3000000, 140000, 5, false},
      {"no hours in the month", 0, 2, 50, 200, "", 0, false, 0, 1, 3000000, 140000, 5, true},
      {"pay factor 0", 0, 2, 50, 200, "", 0, false, 192, 0, 3000000, 140000, 5, true},
      {"period base 0", 0, 2, 50, 200, "N", 0, true, 192, 1, 0, 140000, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    Lq74aModule m;
    TIM.VAR_IMP_01 = c.fixed;
    TIM.VAR_IMP_02 = c.percentage;
    TIM.VAR_IMP_03 = c.discount;
    m.wBaseT_d = c.units;
    m.w_Base_V_d = c.base;
    m.TBC.VLRUVT = 40000;
    m.TBC.PROYECTARRET = c.projection;
    m.wFinMes_n = c.monthEnd;
    GLO.F_FINAL = c.lastPeriod ? june(30) : june(15);
    TNM.HORS_POR_MES = c.hoursPerMonth;
    m.Fact_d = c.factor;
    m.wHrsMes_d = 96;
    GLO.W_VLR_LIQ = 0;
    const int before = tracesWith("en cero");
    m.CALCULO_MINIMA();
    EXPECT_NEAR(GLO.W_VLR_LIQ, c.added, 1e-6);
    EXPECT_NEAR(GLO.MLQPRO_BASE, c.stored, 1e-9);
    EXPECT_EQ(tracesWith("en cero") > before, c.traced);
  }
}

// The minimum withholding through the procedure: the period's base against the table, and
// the deductions of both capped groups taken off without their caps (under minimum withholding
// there is no maximum, which would be 0): 8,000,000 less 300,000 (first group) and 200,000
// (second group) = 7,500,000, 187.5 units: 187.5 x 0.02 - 0.5 = 3.25 units = 130,000. With
// "MnjAnticipos" "M" no deduction is taken: 140,000. A month of 16,000,000 (400 units) takes the
// fixed row: 60,000.
TEST_F(Lq74a, MinimumWithholdingOnTheBase) {
  struct Case {
    const char* name;
    double pay;
    const char* advances;
    double expected;
  };
  for (const Case& c : {Case{"both capped groups, uncapped", 8000000, "", 130000},
                        Case{"advances: no deductions", 8000000, "M", 140000},
                        Case{"fixed row", 16000000, "", 60000 - 0}}) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"RetMinima", "S"}, {"Ded_Top", "DTOP", "Ag"}, {"Ded_Top2", "DT2", "Ag"},
          {"MnjAnticipos", c.advances}});
    earned("0001", 240, c.pay);
    earned("0350", 0, 300000);
    earned("0352", 0, 200000);
    LQ74A();
    EXPECT_NEAR(withheld(3), c.expected, 1e-6);
  }
}

// A minimum-withholding concept without a rate table of its own withholds nothing, and the trace
// says so whatever the trace settings.
TEST_F(Lq74a, MinimumWithoutARateTable) {
  GLO.TAB_C.Tabla = "";
  vars({{"RetMinima", "S"}});
  earned("0001", 240, 8000000);
  LQ74A();
  EXPECT_TRUE(postedBy(1).empty());
  EXPECT_EQ(tracesWith("Retencion Minima sin tabla de rangos en el concepto 0400 EMP:EMPLEADO E1"),
            1);
}

// Normal withholding, procedure 2 without a percentage, 50,000 withheld earlier in the month
// under the withholding grouping RTCR: nothing is computed, and the 50,000 are given back under
// "Campo_2" (0410) as an earning. Without the year's tax value unit (procedure 1) nothing is
// computed, withheld or given back.
TEST_F(Lq74a, EarlierWithholdingGivenBack) {
  EMP.PROCEDIMTO = "2";
  EMP.PORC_RFTE = 0;
  vars({{"Cpt_Rft", "RTCR", "Ag"}, {"Campo_2", "0410"}, {"BuscaMes", "S"}});
  earlier("0400", 0, 50000, june(10));
  earned("0001", 240, 8000000);
  LQ74A();
  expectPosted(postedBy(1), {{"0410", "1", 50000}});
  EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0400");

  startOver();
  test::exec("DELETE FROM ESSO");
  vars({{"Cpt_Rft", "RTCR", "Ag"}, {"Campo_2", "0410"}, {"BuscaMes", "S"}});
  earlier("0400", 0, 50000, june(10));
  earned("0001", 240, 8000000);
  LQ74A();
  EXPECT_TRUE(postedBy(1).empty());
  EXPECT_EQ(tracesWith("Tabla ESSO ValorUVT No encontrado , para el AÑO 2026"), 1);
}

// The hours of the month are whole: a half-month of 15 days of 7.5 hours (225 a month) counts
// 112 hours, not 112.5. At the minimum, 4,000,000 of the first half-month carried to the month:
// 225 x 4,000,000 / 112 = 8,035,714.29 (200.8929 units); 200.8929 x 0.02 - 0.5 = 3.517857 units
// = 140,714.29, prorated 140,714.29 / 225 x 112 = 70,044.44, rounded to units 70,044 (with 112.5
// hours it would be 70,000).
TEST_F(Lq74a, WholeHoursOfTheMonth) {
  test::salariedEmployee("Q", 15);
  TNM.HRS_DIA = 7.5;
  TNM.HORS_POR_MES = 225;
  period(june(1), june(15));
  vars({{"RetMinima", "S"}});
  earned("0001", 112.5, 4000000);
  LQ74A();
  EXPECT_NEAR(withheld(), 70044, 1e-6);
}

// Procedure 1 on 5,000,000 of the month (125 units): (125 - 95) x 0.19 = 5.7 units, 4.56 %:
// 228,000, divided by "Vlr_2" (a whole number, at least 1). No detail row is written.
TEST_F(Lq74a, DivisorAndNoDetailRow) {
  struct Case {
    const char* divisor;
    double expected;
  };
  for (const Case& c : {Case{"", 228000}, Case{"2", 114000}, Case{"0", 228000}, Case{"-3", 228000}}) {
    SCOPED_TRACE(c.divisor);
    startOver();
    vars({{"Vlr_2", c.divisor}});
    earned("0001", 240, 5000000);
    LQ74A();
    EXPECT_NEAR(withheld(), c.expected, 1e-6);
  }
  static thread_local MEFT_Table reader;
  ASSERT_EQ(reader.sql("SELECT * FROM MEFT"), data::kNoError);
  EXPECT_NE(reader.next(), data::kNoError);
}

// A capped deduction's side concept is posted at once, even with "GrabCptFin" "S", with the
// entry's rounding code as the driver set it (the side concept's own "REDONDEO" "M" would make
// 123,456 into 123,000). The base: 5,000,000 - 123,456 = 4,876,544 = 121.9136 units;
// (121.9136 - 95) x 0.19 = 5.113584 units = 204,543.36 -> 204,543.
TEST_F(Lq74a, SideConceptAtOnceWithTheDriversRounding) {
  vars({{"Ded_Top", "DTOP", "Ag"}, {"Grab_Ded", "0420"}, {"GrabCptFin", "S"}});
  test::conceptVariable("0420", "REDONDEO", "M");
  earned("0001", 240, 5000000);
  earned("0350", 0, 123456);
  LQ74A();
  expectPosted(postedBy(2), {{"0400", "2", 204543}, {"0420", "2", 123456}});
}

// The gross-up, in rounds as LQ074's: procedure 2 at 5 %, the auxiliary's grouping AUX holds
// 100,000 (which switches it on), the base is 2,000,000 and the month withheld 50,000 earlier.
// The auxiliary G is part of the base, so the month's withholding is G = (2,000,000 + G) x 5 %:
// G = 100,000 / 0.95 = 105,263.16. Under 0400 the month's 105,263 less the 50,000 withheld
// before: 55,263, on a base of 2,105,263.16 at 5 %. Under the auxiliary 0450 (posted first, no
// employee variable needed) the month's 105,263.16 less what the month already paid under it:
// all of it when the earlier period paid no auxiliary (its 50,000 was withheld from the
// employee, and the month's tax is now borne whole), 55,263.16 when it paid 50,000 (the month
// pays G once). (The one pass of this procedure withheld 107,500 on top of the 50,000: the
// month's withholding twice.)
TEST_F(Lq74a, GrossUpInRoundsNetOfTheMonth) {
  const double grossUp = 100000 / 0.95;
  for (double paidBefore : {0.0, 50000.0}) {
    SCOPED_TRACE(paidBefore);
    if (paidBefore > 0) startOver();
    EMP.PROCEDIMTO = "2";
    EMP.PORC_RFTE = 5;
    vars({{"CptAuxilio", "0450"}, {"AgrupCptAuxilio", "AUX"}, {"Cpt_Rft", "RTCR", "Ag"},
          {"BuscaMes", "S"}});
    earlier("0400", 0, 50000, june(10));
    if (paidBefore > 0) earlier("0450", 0, paidBefore, june(10));
    earned("0001", 240, 2000000);
    earned("0450", 0, 100000);
    LQ74A();
    const std::vector<Posted> got = postedBy(2);
    expectPosted(got, {{"0450", "1", grossUp - paidBefore}, {"0400", "2", 55263}}, 1e-4);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[1].base, 2000000 + grossUp, 1e-4);
    EXPECT_NEAR(got[1].porBase, 5, 1e-12);
  }
}

// The gross-up finds no rate for the grossed-up base: procedure 1, 25,000,000 of the month = 625
// units: (625 - 360) x 0.33 + 69 = 156.45 units = 6,258,000; grossed up with the auxiliary's
// 100,000: 25,000,000 + 100,000 + 6,258,000 = 31,358,000 = 783.95 units, beyond the table. The
// withholding worked out stands, and the auxiliary gets nothing.
TEST_F(Lq74a, GrossUpWithoutARate) {
  vars({{"CptAuxilio", "0450"}, {"AgrupCptAuxilio", "AUX"}});
  earned("0001", 240, 25000000);
  earned("0450", 0, 100000);
  LQ74A();
  expectPosted(postedBy(2), {{"0400", "2", 6258000}});
}

// "ProyectarRet" "ME" before the month's last period carries the first capped group to the month
// with the ordinary pay: procedure 2 at 4 %, 3,000,000 for 120 of 240 hours is 6,000,000 a
// month, the group's 300,000 is 600,000 (under its maximum, the 6,000,000, and its cap): 4 % of
// 5,400,000 = 216,000, prorated back to the period: 216,000 / 240 x 120 = 108,000.
TEST_F(Lq74a, CappedGroupCarriedToTheMonth) {
  test::salariedEmployee("Q", 15);
  EMP.PROCEDIMTO = "2";
  EMP.PORC_RFTE = 4;
  period(june(1), june(15));
  vars({{"ProyectarRet", "ME"}, {"Ded_Top", "DTOP", "Ag"}});
  earned("0001", 120, 3000000);
  earned("0350", 0, 300000);
  LQ74A();
  EXPECT_NEAR(withheld(2), 108000, 1e-6);
}

// The percentage posted with another concept ("TipPorc" "C"): the statement's values are
// literals, so an employee code holding a quote finds its own movement of 0390 at 4 %:
// 5,000,000 x 4 % = 200,000, 4 stored.
TEST_F(Lq74a, PercentageOfAnotherConceptWithAQuote) {
  EMP.EMPLEADO = "E'1";
  vars({{"TipPorc", "C"}, {"CptoPorc", "0390"}});
  for (const auto& [conceptCode, value, percentage] :
       {std::tuple<const char*, double, double>{"0001", 5000000, 0}, {"0390", 1000, 4}})
    test::addMovement({GLO.TIPO_NOM.trim(), GLO.CLASE_NOM.trim(), GLO.ANO.trim(), GLO.MES.trim(),
                       GLO.PRD.trim(), "E'1", conceptCode, "", 0, value, percentage});
  LQ74A();
  static thread_local MLQ_Table reader;
  ASSERT_EQ(reader.sql("SELECT * FROM MLQ WHERE MLQ.EMPLEADO = 'E''1' AND MLQ.CONCEPTO = '0400'"),
            data::kNoError);
  ASSERT_EQ(reader.next(), data::kNoError);
  EXPECT_NEAR(reader.VALOR, 200000, 1e-6);
  EXPECT_NEAR(reader.POR_BASE, 4, 1e-12);
  EXPECT_EQ(tracesWith("ERROR LEYENDO MLQ"), 0);
}

// A refused statement of the percentage of another concept: under the web front a trace row
// stands for the stop box; on the desktop the box is shown and the run goes on (the answer does
// not end anything here). Either way the withholding is not posted, and the trace says so.
TEST_F(Lq74a, ARefusedPercentageStatementPostsNothing) {
  for (bool web : {true, false}) {
    SCOPED_TRACE(web ? "web" : "desktop");
    startOver();
    SYF.PROCESO_WEB = web ? "Kova.exe" : "";
    vars({{"TipPorc", "C"}, {"CptoPorc", "0390"}});
    // The run's movements are already in the queue; the table the statement reads is gone.
    GLO.QMLQ.clearBuffer();
    GLO.QMLQ.CONCEPTO = "0001";
    GLO.QMLQ.VALOR = 5000000;
    GLO.QMLQ.add();
    test::exec("ALTER TABLE MLQ RENAME TO MLQ_GONE");
    rt::ScriptedUi ui({}, {false});
    {
      rt::ScopedHostUi installed(ui);
      LQ74A();
    }
    EXPECT_EQ(ui.boxes.size(), web ? 0u : 1u);
    EXPECT_EQ(tracesWith(" LQ74A ERROR LEYENDO MLQ"), 1);
    EXPECT_EQ(tracesWith(" Retencion No Liquidada por ERROR DE LECTURA Para E1 Concepto 0400"), 1);
    test::exec("ALTER TABLE MLQ_GONE RENAME TO MLQ");
    EXPECT_TRUE(postedBy(0).empty());
    SYF.PROCESO_WEB = "";
  }
}

// A payroll type of 0 hours a day: the month's hours are 0, so the minimum withholding's base is
// not carried to the month (a trace row says so) and the withholding prorated to 0 hours is 0:
// nothing is posted, and nothing that is not a number.
TEST_F(Lq74a, NoHoursInTheMonth) {
  test::salariedEmployee("Q", 15);
  TNM.HRS_DIA = 0;
  period(june(1), june(15));
  vars({{"RetMinima", "S"}});
  earned("0001", 0, 4000000);
  LQ74A();
  EXPECT_EQ(tracesWith(" LQ74A PROCESONORMAL wHrsMes# en cero"), 1);
  EXPECT_TRUE(postedBy(1).empty());
}

// Health from the employee variable (240,000 a month) on procedure 1, 5,000,000 for 120 hours
// paid of the month's 240, the month's hours kept at 240 ("HrsPagIgMes" "N"). "VarAlMes" "S"
// prorates it to the hours paid: 120,000; the base 4,880,000 = 122 units: (122 - 95) x 0.19 =
// 5.13 units = 205,200. This procedure has no "P2" among those rules nor an "MP" rule: both fall
// to the rules of "VacenBase", which before the month's last period prorate to the month's hours,
// 240,000 whole: 4,760,000 = 119 units: 4.56 units = 182,400.
TEST_F(Lq74a, HealthFromTheEmployeeVariable) {
  struct Case {
    const char* rule;
    double expected;
  };
  for (const Case& c : {Case{"S", 205200}, Case{"P2", 182400}, Case{"MP", 182400}}) {
    SCOPED_TRACE(c.rule);
    startOver();
    vars({{"Prf:VaribSldObl", "SALUD"}, {"VarAlMes", c.rule}, {"HrsPagIgMes", "N"}});
    EMV.clear();
    EMV.EMPLEADO = "E1";
    EMV.VARIABLE_ = "SALUD";
    EMV.DATO = "240000";
    ASSERT_EQ(EMV.add(), data::kNoError);
    earned("0001", 120, 5000000);
    LQ74A();
    EXPECT_NEAR(withheld(), c.expected, 1e-6);
  }
}

// Meal tickets: salary base 7,000,000 (within 310 units), vouchers 4,000,000 above their cap of
// 41 units (1,640,000): the base loses 1,640,000 (5,360,000 = 134 units: (134 - 95) x 0.19 =
// 7.41 units = 296,400). Only a ticket-bonus concept named "S" is paid the vouchers less twice
// the cap: 4,000,000 - 3,280,000 = 720,000; another concept gets nothing; vouchers of 3,000,000
// leave no bonus (3,000,000 - 3,280,000 < 0) and the same base.
TEST_F(Lq74a, MealTicketsBonus) {
  struct Case {
    const char* bonusConcept;
    double vouchers;
    std::vector<Posted> expected;
  };
  const std::vector<Case> cases = {
      {"S", 4000000, {{"0400", "2", 296400}, {"S", "1", 720000}}},
      {"0210", 4000000, {{"0400", "2", 296400}}},
      {"S", 3000000, {{"0400", "2", 296400}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bonusConcept) + " " + std::to_string(c.vouchers));
    startOver();
    vars({{"CtrolTiket", "S"}, {"AgrupTiket", "TIK"}, {"AgrBaseTiket", "ORD"},
          {"Cpt_Tik", c.bonusConcept}, {"Dev_Tik", "0211"}, {"Agrup_Tik", "TIKB"}});
    earned("0001", 240, 7000000);
    earned("0200", 0, c.vouchers);
    LQ74A();
    expectPosted(postedBy(2), c.expected);
  }
}

// The rows where this procedure's copies of the base's routines differ from LQ074's, each on
// procedure 1 with the marginal table RT:
//   - "ProyectarRet" "MT", first half-month, 5,000,000 in 120 of 240 hours: neither carried to
//     the month nor prorated: 125 units, 228,000;
//   - "ProyectarRet" "ME" at the month's last period ("BuscaMes" "S"), 200 hours paid of 240:
//     228,000 prorated in every period: 228,000 / 240 x 200 = 190,000;
//   - legal premiums of 20,000,000 with the ordinary 2,000,000, exempt share 25 %: the premiums
//     are taxed with the month's pay (E.T. art. 385), so the exempt 25 % of 22,000,000 =
//     5,500,000 (within the cap of 240 units, 9,600,000) leaves 16,500,000 = 412.5 units:
//     (412.5 - 360) x 0.33 + 69 = 86.325 units = 3,453,000 ("MnjTopeExePrim" "S" has no effect;
//     taxed apart, the premiums' share 375 units gave 2,958,000 and the ordinary pay nothing);
//   - dependants by the rule before 2023 in 2026: 10 % of 8,000,000 = 800,000 under its cap of
//     32 units (1,280,000), "VarAlMes" "M": 7,200,000 = 180 units: 18.4 units = 736,000;
//   - exempt income without "TopeExc": the cap is as many units as hours in the month (240 x
//     40,000 = 9,600,000): 25 % of 12,000,000 = 3,000,000 stays whole; 9,000,000 = 225 units:
//     (225 - 150) x 0.28 + 10 = 31 units = 1,240,000;
//   - "TipDed" "TA" is a monthly cap of 317 units (12,680,000): 13,000,000 of capped deductions
//     on 20,000,000 leave 7,320,000 = 183 units: 19.24 units = 769,600;
//   - a capped group of -200,000 becomes 0 even with "MnjAporVolNeg" "S": 5,000,000, 228,000;
//   - the profile's obligatory percentage 30 with "TpprcObl" blank caps the capped deductions as
//     in LQ074: 13,000,000 on 20,000,000 cut to 30 % = 6,000,000 (below the 317 units): 14,000,000
//     = 350 units, (350 - 150) x 0.28 + 10 = 66 units = 2,640,000; with "TpprcObl" "S" and no
//     exempt percentage the maximum is the whole base, and the 317 units cut them: 769,600.
TEST_F(Lq74a, CopiesThatDiffer) {
  struct Case {
    const char* name;
    std::vector<Var> variables;
    bool halfMonth;
    double hours, pay, premiums, deductions, exemptShare, dependants;
    double expected;
    double obligatory = 0;  // PRF:PRC_OBL
  };
  const std::vector<Case> cases = {
      {"MT", {{"ProyectarRet", "MT"}}, true, 120, 5000000, 0, 0, 0, 0, 228000},
      {"ME at the month's end", {{"ProyectarRet", "ME"}, {"BuscaMes", "S"}}, false, 200, 5000000,
       0, 0, 0, 0, 190000},
      {"premiums", {{"Grv_Leg", "LEG", "Ag"}, {"MnjTopeExePrim", "S"}}, false, 240, 2000000,
       20000000, 0, 25, 0, 3453000},
      {"dependants", {{"PRF:Vrb_Dep", "4"}, {"VarAlMes", "M"}}, false, 240, 8000000, 0, 0, 0, 1,
       736000},
      {"exempt cap", {}, false, 240, 12000000, 0, 0, 25, 0, 1240000},
      {"TipDed TA", {{"Ded_Top", "DTOP", "Ag"}, {"TipDed", "TA"}}, false, 240, 20000000, 0,
       13000000, 0, 0, 769600},
      {"negative capped group", {{"Ded_Top", "DTOP", "Ag"}, {"MnjAporVolNeg", "S"}}, false, 240,
       5000000, 0, -200000, 0, 0, 228000},
      {"obligatory share", {{"Ded_Top", "DTOP", "Ag"}}, false, 240, 20000000, 0, 13000000, 0, 0,
       2640000, 30},
      {"TpprcObl S without an exempt share", {{"Ded_Top", "DTOP", "Ag"}, {"TpprcObl", "S"}},
       false, 240, 20000000, 0, 13000000, 0, 0, 769600, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (c.halfMonth) {
      test::salariedEmployee("Q", 15);
      EMP.PROCEDIMTO = "1";
      period(june(1), june(15));
    }
    PRF.PRC_DED = c.exemptShare;
    PRF.PRC_OBL = c.obligatory;
    EMP.VAR_TRA_04 = c.dependants;
    vars(c.variables);
    earned("0001", c.hours, c.pay);
    std::size_t before = 1;
    if (c.premiums > 0) {
      earned("0060", 0, c.premiums);
      ++before;
    }
    if (c.deductions != 0) {
      earned("0350", 0, c.deductions);
      ++before;
    }
    LQ74A();
    EXPECT_NEAR(withheld(before), c.expected, 1e-6);
  }
}

// The legal premiums of a procedure-2 employee are withheld at the percentage with the month's
// pay (E.T. art. 386): 3,000,000 of salary and a premium of 2,000,000 (LEG), 4 %, nothing exempt:
// 5,000,000 x 4 % = 200,000 (the premium left apart was never withheld: 120,000). Under minimum
// withholding ("RetMinima" "S") the premiums stay out of its table's base: 3,000,000 = 75 units,
// 75 x 0.02 - 0.5 = 1 unit = 40,000.
TEST_F(Lq74a, PremiumsOfProcedureTwo) {
  struct Case {
    const char* retMinima;
    double expected;
  };
  for (const Case& c : {Case{"", 200000}, Case{"S", 40000}}) {
    SCOPED_TRACE(c.retMinima);
    startOver();
    EMP.PROCEDIMTO = "2";
    EMP.PORC_RFTE = 4;
    vars({{"Grv_Leg", "LEG", "Ag"}, {"RetMinima", c.retMinima}});
    earned("0001", 240, 3000000);
    earned("0060", 0, 2000000);
    LQ74A();
    EXPECT_NEAR(withheld(2), c.expected, 1e-6);
  }
}

}  // namespace
}  // namespace tobra::concepts::test_lq074
