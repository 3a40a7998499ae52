// LQ26A: the average salary for the cap (its windows, its composition, the final settlements
// inside the window, the vacation days of the month, February), the exclusion by association,
// and what the procedure does when a read fails or the payroll type has no hours. The fixture is
// in lq26a_fixture.h.
#include <functional>

#include "concepts/transport/lq26a_fixture.h"

#include "platform/data/tables/settings.h"
#include "platform/runtime/ui.h"

namespace tobra::concepts::lq26a_detail {
namespace {

class Lq26aAverage : public Lq26aTest {
 protected:
  // A module ready for the average: the employee's day of 8 hours at factor 1, DiasMes 30, the
  // basic monthly salary 1,200,000.
  static Lq26aModule module() {
    Lq26aModule m;
    m.Fact_d = 1;
    m.LOC.HRSDIA = 8;
    m.TNMHORS_POR_MES = 240;
    m.TBC.DIASMES = 30;
    m.Sal_Pro_d = 1200000;
    m.Sal_Bas_d = 1200000;
    return m;
  }
  static void april() {
    GLO.MES = "04";
    GLO.F_INICIAL = rt::date(4, 1, 2026);
    GLO.F_FINAL = rt::date(4, 15, 2026);
    GLO.F_I = rt::date(4, 1, 2026);
    GLO.F_F = rt::date(4, 30, 2026);
  }
  // A final settlement of E1 retired on `retired`, in `state`, with its detail rows.
  struct Detail {
    const char* concepto;
    double hours, value;
  };
  static void settlement(rt::Day retired, const char* state, const std::vector<Detail>& rows) {
    const std::string day = rt::formatDate(retired, "@D12");
    test::exec("INSERT INTO LQE (CNS, EMPLEADO, F_RETIRO, ESTADO) VALUES (1, 'E1', '" + day +
               "', '" + state + "')");
    for (const Detail& d : rows)
      test::exec("INSERT INTO LQD (CNS_LQE, EMPLEADO, F_RETIRO, CONCEPTO, HORAS, VALOR) VALUES "
                 "(1, 'E1', '" + day + "', '" + d.concepto + "', " + rt::numberText(d.hours) +
                 ", " + rt::numberText(d.value) + ")");
  }
  // A vacation record of E1 paid in the pay period `prd` of `month` 2026.
  static void vacation(int cns, rt::Day out, rt::Day back, const char* state, const char* month,
                       const char* prd) {
    test::exec("INSERT INTO VAC (EMPLEADO, ANO, CNS, F_SAL_R, F_REG_R, ESTADO, ANOP, MESP, PRDP) "
               "VALUES ('E1', 2026, " + std::to_string(cns) + ", '" +
               rt::formatDate(out, "@D12") + "', '" + rt::formatDate(back, "@D12") + "', '" +
               state + "', '2026', '" + month + "', '" + prd + "')");
  }
  // A movement of E1 in the pay period `prd` of `month` 2026 (the run's own period included).
  static void movement(const char* month, const char* prd, const char* conceptCode, double hours,
                       double value) {
    test::addMovement({"M", "N", "2026", month, prd, "E1", conceptCode, "", hours, value, 0});
  }
};

// The window of each TpTope.
TEST_F(Lq26aAverage, Windows) {
  struct Case {
    const char* name;
    const char* window;
    std::function<void()> setup;
    rt::Day from, to;
  };
  const std::vector<Case> cases{
      {"MC", "MC", {}, march(1), march(31)},
      {"MC from a hire on the 10th", "MC", [] { EMP.F_ANTIGUEDAD = march(10); }, march(10),
       march(31)},
      {"MT in a first period", "MT", {}, march(1), march(15)},
      {"MT in a later period", "MT",
       [] {
         GLO.F_INICIAL = march(16);
         GLO.F_FINAL = march(31);
       },
       march(1), march(15)},
      {"MA", "MA", april, march(1), march(31)},
      // Under the commercial calendar the previous month ends on its 30th.
      {"MA commercial", "MA",
       [] {
         april();
         NOM.CALENDARIO = "C";
       },
       march(1), march(30)},
      {"MAC commercial", "MAC",
       [] {
         april();
         NOM.CALENDARIO = "C";
       },
       march(1), march(31)},
      {"MCF", "MCF", {}, march(1), march(31)},
      // A month of days before the period: 240 / 8 = 30 days before 28 February.
      {"other", "X", {}, rt::date(1, 29, 2026), rt::date(2, 28, 2026)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (c.setup) c.setup();
    vars({{"TpTope", c.window}, {"AgrupTope", "GTOP"}});
    Lq26aModule m = module();
    m.PROMEDIO_();
    EXPECT_EQ(static_cast<rt::Day>(m.f_ini_d), c.from);
    EXPECT_EQ(static_cast<rt::Day>(m.f_fin_d), c.to);
  }
}

// How the average is made: GTOP (concept 0001) is worth 900,000 in the month's earlier
// liquidations and 300,000 in the run; the extra income GEXT (0002) 50,000 earlier and 100,000
// in the run; the basic monthly salary is 1,200,000. Window "MC".
TEST_F(Lq26aAverage, Composition) {
  struct Case {
    const char* name;
    const char* composed;
    double average;
  };
  const std::vector<Case> cases{
      {"blank: the earlier liquidations", "", 900000},
      {"U: the salary, the earlier and the run", "u", 1200000 + 900000 + 300000},
      {"B: the run", "B", 300000},
      {"SB: the earlier and the run", "SB", 1200000},
      {"BP: the salary and the run", "BP", 1500000},
      {"T: with the extra income", "T", 900000 + 300000 + 150000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    member("GTOP", "0001");
    member("GEXT", "0002");
    paidEarlier("0001", march(10), 900000);
    paidEarlier("0002", march(10), 50000);
    liquidated("0001", 0, 300000);
    liquidated("0002", 0, 100000);
    vars({{"TpTope", "MC"}, {"AgrupTope", "GTOP"}, {"Agrup_Extr", "GEXT"}, {"TipSalTop", c.composed}});
    Lq26aModule m = module();
    m.PROMEDIO_();
    EXPECT_NEAR(m.Sal_Pro_d, c.average, 1e-6);
    EXPECT_NEAR(m.BASEEXT_d, 150000, 1e-6);
    // The month's base: the earlier liquidations, the run and the extra income.
    EXPECT_NEAR(m.LOC.BASE_MES, 900000 + 300000 + 150000, 1e-6);
  }
}

// An employee hired inside the window (on 5 March) whose final settlement in state "2" has its
// retirement inside it: the settlement's hours and value of the hours grouping GHB (0001 in
// full, 0002 at -50 %) are taken out of the earlier liquidations, never below 0. Earlier, 0001
// was liquidated for 120 hours and 600,000.
TEST_F(Lq26aAverage, FinalSettlementInsideTheWindow) {
  struct Case {
    const char* name;
    rt::Day hired;
    const char* state;
    std::vector<Detail> detail;
    double hoursLeft, valueLeft;
  };
  const std::vector<Case> cases{
      // 24 - 8 x 50 % = 20 hours and 120,000 - 40,000 x 50 % = 100,000 of the settlement.
      {"taken out", march(5), "2", {{"0001", 24, 120000}, {"0002", 8, 40000}}, 100, 500000},
      {"never below 0", march(5), "2", {{"0001", 200, 700000}}, 0, 0},
      {"a settlement not in state 2", march(5), "1", {{"0001", 24, 120000}}, 120, 600000},
      {"hired before the window", rt::date(1, 1, 2020), "2", {{"0001", 24, 120000}}, 120, 600000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    member("GTOP", "0001");
    member("GHB", "0001");
    member("GHB", "0002", "-", 50);
    paidEarlier("0001", march(10), 600000, 120);
    settlement(march(4), c.state, c.detail);
    EMP.F_ANTIGUEDAD = c.hired;
    vars({{"TpTope", "MCF"}, {"AgrupTope", "GTOP"}, {"Agrup_Cpt_HB", "GHB"}});
    Lq26aModule m = module();
    m.PROMEDIO_();
    EXPECT_NEAR(m.HORBASA_d, c.hoursLeft, 1e-9);
    EXPECT_NEAR(m.LSal_Pro_d, c.valueLeft, 1e-6);
    EXPECT_NEAR(m.Sal_Pro_d, c.valueLeft, 1e-6);
    // The days the hours stand for: hours / 8.
    EXPECT_NEAR(m.diasma_d, c.hoursLeft / 8, 1e-9);
    EXPECT_TRUE(traceRows().empty());
  }
}

// Two vacation records in one month are valued each at its own pay period: 2-5 March (4 days)
// paid in the second half of February, where the base grouping GBV (0001) was worth 800,000 for
// 80 hours (10 days: 80,000 a day); 16-20 March (5 days) paid in the first half of March, the
// run's own period, 450,000 for 60 hours (7.5 days: 60,000 a day). 4 x 80,000 + 5 x 60,000 =
// 620,000, for (4 + 5) x 8 = 72 hours.
TEST_F(Lq26aAverage, VacationDaysOfTheMonth) {
  calendarRow("M", "N", "02", "02", rt::date(2, 16, 2026), rt::date(2, 28, 2026), "");
  member("GBV", "0001");
  movement("02", "02", "0001", 80, 800000);
  movement("03", "01", "0001", 60, 450000);
  vacation(1, march(2), march(6), "1", "02", "02");
  vacation(2, march(16), march(21), "2", "03", "01");
  vacation(3, march(23), march(25), "0", "03", "01");  // not in force
  vacation(4, march(23), march(25), "", "03", "01");   // not in force
  vars({{"PropVac", "S"}, {"Agrup_Cpt_BV", "GBV", "Ag"}});
  Lq26aModule m = module();
  m.VACACIONES();
  EXPECT_NEAR(m.VVac_d, 620000, 1e-6);
  EXPECT_NEAR(m.HRSVAC_d, 72, 1e-9);
  // The calendar buffer is on the run's period again.
  EXPECT_EQ(CPR.MES.trim(), "03");
  EXPECT_EQ(CPR.PERIODO.trim(), "01");
  EXPECT_EQ(CPR.F_INI, march(1));
  EXPECT_TRUE(traceRows().empty());

  // PropVac in lower case is not "S": nothing is added.
  startOver();
  vars({{"PropVac", "s"}, {"Agrup_Cpt_BV", "GBV", "Ag"}});
  Lq26aModule n = module();
  n.VACACIONES();
  EXPECT_EQ(n.VVac_d, 0);
}

// PagaVacDia31: a last vacation day on the 30th reaches the 31st in a month of 31 days only.
TEST_F(Lq26aAverage, VacationDay31) {
  struct Case {
    const char* name;
    std::function<void()> month;
    rt::Day out, back;
    rt::Day lastDay;
  };
  const std::vector<Case> cases{
      // Back on the 31st: the 30th is the last vacation day, and the 31st is counted.
      {"March, back on the 31st", {}, march(20), march(31), march(31)},
      // Into May: the vacation days of April end on its last day, the 30th; there is no 31st.
      {"April, into May", april, rt::date(4, 20, 2026), rt::date(5, 5, 2026),
       rt::date(4, 30, 2026)},
      {"March, into April", {}, march(20), rt::date(4, 5, 2026), march(31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (c.month) c.month();
    vacation(1, c.out, c.back, "1", "03", "01");
    vars({{"PropVac", "S"}, {"PagaVacDia31", "S"}});
    Lq26aModule m = module();
    m.VACACIONES();
    EXPECT_EQ(static_cast<rt::Day>(m.FchRegVac_d), c.lastDay);
  }
}

// FEBRERO: a window ending on the last day of February, under the commercial calendar, counts
// the days up to the 30th.
TEST_F(Lq26aAverage, February) {
  struct Case {
    const char* name;
    rt::Day end;
    const char* calendar;
    std::int32_t days;
  };
  const std::vector<Case> cases{
      {"common year", rt::date(2, 28, 2026), "C", 2},
      {"leap year", rt::date(2, 29, 2028), "c", 1},
      {"before the end of February", rt::date(2, 27, 2026), "C", 0},
      {"calendar of real days", rt::date(2, 28, 2026), "", 0},
      {"another month", march(31), "C", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lq26aModule m = module();
    NOM.CALENDARIO = c.calendar;
    m.f_fin_d = c.end;
    m.FEBRERO();
    EXPECT_EQ(m.sumdia_n, c.days);
  }
}

// An association of the employee that excludes the concept: said whatever the debug settings,
// nothing posted.
TEST_F(Lq26aAverage, ExclusionByAssociation) {
  for (bool associated : {true, false}) {
    SCOPED_TRACE(associated ? "associated" : "not associated");
    startOver();
    vars({{"Vlr_Sub", "1500"},
          {"TpPago", "MC"},
          {"TpPromedio", "AS"},
          {"CptAso", "0050"},
          {"EmpAsociacion", "FOND"}});
    if (associated)
      test::exec("INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO) VALUES ('E1', 'FOND', '0050')");
    LQ26A();
    EXPECT_EQ(posted().size(), associated ? 0u : 1u);
    EXPECT_EQ(traced(" Empleado E1 NO LIQUIDADO POR ASOCIACION"), associated ? 1 : 0);
  }
}

class Lq26aFailures : public Lq26aAverage {
 protected:
  // The liquidation of an employee hired on 5 March with a final settlement in the window: the
  // subsidy would be paid (the average, 500,000, is below the cap of 1,300,000).
  void settlementCase() {
    member("GTOP", "0001");
    member("GHB", "0001");
    paidEarlier("0001", march(10), 600000, 120);
    settlement(march(4), "2", {{"0001", 24, 120000}});
    EMP.F_ANTIGUEDAD = march(5);
    vars({{"Vlr_Sub", "1500"},
          {"SalariosTope", "Legal"},
          {"TpTope", "MCF"},
          {"AgrupTope", "GTOP"},
          {"Agrup_Cpt_HB", "GHB"}});
  }
};

// The final-settlement statement quotes every value: a grouping code with a quote is one literal.
TEST_F(Lq26aFailures, SettlementStatementQuotesEveryValue) {
  settlementCase();
  EMP.EMPLEADO = "E'1";
  Lq26aModule m = module();
  m.LOC.AGRUPACION_LQE = "G'H";
  m.lqeFrom_ = march(1);
  m.lqeTo_ = march(31);
  m.BUSCAR_LQE();
  const std::string statement = rt::trim(m.LOC.FILTRADO.raw());
  EXPECT_NE(statement.find("LQD.EMPLEADO = 'E''1'"), std::string::npos) << statement;
  EXPECT_NE(statement.find("CAD.AGRUPACION = 'G''H'"), std::string::npos) << statement;
  EXPECT_NE(statement.find("BETWEEN '20260301' AND '20260331'"), std::string::npos) << statement;
  EXPECT_TRUE(m.guard_.mayPost());
  EXPECT_TRUE(traceRows().empty());
}

// A statement the database refuses: nothing is posted for the concept, with an always-written
// trace row; on the desktop a stop box (and the statement on the clipboard), under the web front
// the trace row alone.
TEST_F(Lq26aFailures, RefusedStatementsPostNothing) {
  struct Case {
    const char* name;
    const char* dropped;
    bool web;
    bool clipboard;
  };
  const std::vector<Case> cases{
      {"final settlements, desktop", "LQD", false, true},
      {"final settlements, web", "LQD", true, false},
      {"vacation records, desktop", "VAC", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    settlementCase();
    vars({{"PropVac", "S"}, {"Agrup_Cpt_BV", "GBV", "Ag"}});
    SYF.PROCESO_WEB = c.web ? "Kova.exe" : "";
    test::exec(std::string("DROP TABLE ") + c.dropped);
    rt::ScriptedUi ui;
    rt::ScopedHostUi scope(ui);
    LQ26A();
    SYF.PROCESO_WEB = "";
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(traced(" LQ26A ERROR SQL "), 1);
    EXPECT_EQ(traced(" LQ26A No Liquidado por ERROR DE LECTURA Para E1 Concepto 0050"), 1);
    EXPECT_EQ(ui.boxes.size(), c.web ? 0u : 1u);
    if (c.clipboard) {
      EXPECT_NE(ui.clipboard.find("LQD.EMPLEADO = 'E1'"), std::string::npos) << ui.clipboard;
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_NE(ui.boxes[0].text.find(" WDUM LQE "), std::string::npos) << ui.boxes[0].text;
    } else {
      EXPECT_TRUE(ui.clipboard.empty());
    }
  }
}

// A read of the library that fails while the subsidy is worked out (the earlier liquidations):
// nothing is posted, and the trace says so.
TEST_F(Lq26aFailures, FailedLibraryReadPostsNothing) {
  settlementCase();
  test::exec("DROP TABLE ACU");
  LQ26A();
  EXPECT_TRUE(posted().empty());
  EXPECT_EQ(traced(" LQ26A No Liquidado por ERROR DE LECTURA Para E1 Concepto 0050"), 1);
}

// A payroll type without hours: nothing is divided by them, the subsidy is not computed and the
// trace names the payroll type; a carried-in value is still posted.
TEST_F(Lq26aFailures, PayrollTypeWithoutHours) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::vector<Var> vars;
    const char* trace;
    double posted;
  };
  const std::vector<Case> cases{
      {"no hours a month", [] { TNM.HORS_POR_MES = 0; }, {{"Vlr_Sub", "1500"}, {"TpPago", "MC"}},
       " LQ26A TIPO DE NOMINA M SIN TNM:HORS_POR_MES 0", 0},
      {"no hours a month, a carried value",
       [] {
         TNM.HORS_POR_MES = 0;
         novelties({{"0050", 0, 2000, "2"}});
       },
       {{"Vlr_Sub", "1500"}, {"TpPago", "MC"}}, " LQ26A TIPO DE NOMINA M SIN TNM:HORS_POR_MES 0",
       2000},
      {"no hours a month, hours reported", [] {
         TNM.HORS_POR_MES = 0;
         novelties({{"0050", 12, 0}});
       },
       {}, " LQ26A TIPO DE NOMINA M SIN TNM:HORS_POR_MES 0", 0},
      {"no hours a day, an average", [] { TNM.HRS_DIA = 0; },
       {{"LiqESSO", "V"}, {"Vlr_Sub", "7000000"}, {"TpPago", "MC"}, {"TpTope", "MCF"},
        {"AgrupTope", "GTOP"}},
       " LQ26A TIPO DE NOMINA M SIN TNM:HRS_DIA 0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    member("GTOP", "0001");
    c.setup();
    vars(c.vars);
    LQ26A();
    const auto got = posted();
    ASSERT_EQ(got.size(), c.posted > 0 ? 1u : 0u);
    if (c.posted > 0) {
      EXPECT_NEAR(got[0].valor, c.posted, 1e-9);
    }
    EXPECT_EQ(traced(c.trace), 1);
  }
}

}  // namespace
}  // namespace tobra::concepts::lq26a_detail
