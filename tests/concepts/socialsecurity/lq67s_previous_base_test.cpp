// LQ67S: the vacation days of a spell at the previous month's contribution base (CALCULAIBC and
// its routines), driven spell by spell with the spell globals set as the vacation step sets
// them (the fixture: lq67s_fixture.h; the run is June 2026, month 1-30 June).
//
// Unless a case says otherwise: the employee's document is C1, the enrolment EPS001/S at
// branch 01; the self-settlement declares for May 2026 1,500,000 over 30 days (50,000 a day);
// a day's salary is 8 hours x 10,000 = 80,000.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/socialsecurity/lq67s_fixture.h"
#include "support/failing_connection.h"
#include "platform/data/tables/route_tables.h"
#include "platform/data/tables/self_settlement.h"

namespace tobra::concepts {
namespace {

class Lq67sPreviousBaseTest : public Lq67sTest {
 protected:
  void SetUp() override {
    Lq67sTest::SetUp();
    EMP.DOCTO_IDENT = "C1";
    EMP.FACT_PREST = 0;
    QESE.get(1);  // EPS001/S
    ESE.clear();
    ESE.EMPLEADO = "E1";
    ESE.SERVICIO = "S";
    ESE.EMP_SS = "EPS001";
    ESE.SUCURSAL = "01";
    declared("2026", "05", 1500000, 30, 0);
  }
  void TearDown() override {
    ESE.clear();
    Lq67sTest::TearDown();
  }
  static void declared(const char* year, const char* month, double ibc, double days,
                       double paid) {
    exec("DELETE FROM AMA WHERE ANO = '" + std::string(year) + "' AND MES = '" + month + "'");
    exec("INSERT INTO AMA (DOCTO_IDENT, EMP_SS, SUCURSAL, SERVICIO, ANO, MES, IBC, DIAS,"
         " VALOR_APORTE) VALUES ('C1', 'EPS001', '01', 'S', '" + std::string(year) + "', '" +
         month + "', " + std::to_string(ibc) + ", " + std::to_string(days) + ", " +
         std::to_string(paid) + ")");
  }
  // One spell: its leave and return dates, its days, the days in the run's month and in its
  // leave month, and its flags.
  struct Spell {
    rt::Day leave, back;
    double days, inMonth, inLeaveMonth;
    const char* paid = "1";
    const char* adds = "1";
  };
  static void spell(Lq67sModule& m, const Spell& s) {
    GLO.F_SAL_R = s.leave;
    GLO.F_REG_R = s.back;
    m.w_Dias_d = s.days;
    m.LOC.DIASMESACT = static_cast<std::int32_t>(s.inMonth);
    m.LOC.DIASMESSAL = static_cast<std::int32_t>(s.inLeaveMonth);
    m.LOCQVAC.PAGO = s.paid;
    m.LOCQVAC.SUMA = s.adds;
  }
  // The estimate's groupings VTS (0050) and BNS (0060), earned this month: 200,000 and 100,000.
  static void monthGroupings() {
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('VTS', '0050', '+',"
         " 100), ('BNS', '0060', '+', 100)");
    veks::groupingsChanged();
    earned("0050", 0, 200000);
    earned("0060", 0, 100000);
  }
  static Lq67sModule& fresh(Lq67sModule& m) {
    m.Fact_d = 1;
    m.TBC.VLR_1 = 30;
    return m;
  }
  struct Month {
    std::string period;
    double value, days, valueAdded, daysAdded;
  };
  static std::vector<Month> months(Lq67sModule& m) {
    std::vector<Month> out;
    for (std::size_t i = 1; i <= m.QVAC1.records(); ++i) {
      m.QVAC1.get(i);
      out.push_back({m.QVAC1.PERIODO.trim(), m.QVAC1.VLR_VAC, m.QVAC1.DIA_VAC,
                     m.QVAC1.VLR_VACSUM, m.QVAC1.DIA_VACSUM});
    }
    return out;
  }
  static void expectMonths(const std::vector<Month>& got, const std::vector<Month>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(want[i].period);
      EXPECT_EQ(got[i].period, want[i].period);
      EXPECT_NEAR(got[i].value, want[i].value, 1e-6);
      EXPECT_NEAR(got[i].days, want[i].days, 1e-9);
      EXPECT_NEAR(got[i].valueAdded, want[i].valueAdded, 1e-6);
      EXPECT_NEAR(got[i].daysAdded, want[i].daysAdded, 1e-9);
    }
  }
};

// Which month's declared base values the spell (10 days): the month before the date that
// "CambiaFechaIbc" chooses. Declared daily bases: December 2025 40,000 (1,200,000 / 30),
// April 2026 70,000, May 50,000, June 100,000.
TEST_F(Lq67sPreviousBaseTest, TheMonthWhoseBaseValuesTheSpell) {
  struct Case {
    const char* name;
    rt::Day leave;
    const char* change;
    rt::Day firstLeave, realLeave;
    double year, month, value;
  };
  const std::vector<Case> cases{
      // January gives December of the year before: 40,000 x 10.
      {"a leave in January", rt::date(1, 20, 2026), "", 0, 0, 2025, 12, 400000},
      {"a leave in June: May", june(20), "", 0, 0, 2026, 5, 500000},
      {"a leave in July: June", rt::date(7, 3, 2026), "", 0, 0, 2026, 6, 1000000},
      // "S": a leave after the month end counts from the month start, 1 June: May.
      {"S, a leave in July: May", rt::date(7, 3, 2026), "S", 0, 0, 2026, 5, 500000},
      {"s as S", rt::date(7, 3, 2026), "s", 0, 0, 2026, 5, 500000},
      {"S, a leave within the month", june(20), "S", 0, 0, 2026, 5, 500000},
      // "P": the spells' first leave, 25 May, when it is earlier: April, 70,000 x 10.
      {"P, an earlier first leave", june(20), "P", rt::date(5, 25, 2026), 0, 2026, 4, 700000},
      // "P" never moves the date later: 25 May stays, April.
      {"P, a later first leave", rt::date(5, 25, 2026), "P", june(20), 0, 2026, 4, 700000},
      // "R": the real leave date, 2 May: April.
      {"R, the real leave date", june(20), "R", 0, rt::date(5, 2, 2026), 2026, 4, 700000},
      // No first leave or real leave date (0): the leave date stays, May.
      {"P without a first leave date", june(20), "P", 0, 0, 2026, 5, 500000},
      {"R without a real leave date", june(20), "R", 0, 0, 2026, 5, 500000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    declared("2025", "12", 1200000, 30, 0);
    declared("2026", "04", 2100000, 30, 0);
    declared("2026", "06", 3000000, 30, 0);
    vars({{"CambiaFechaIbc", c.change}});
    Lq67sModule m;
    fresh(m);
    m.LOC.F_SALINI = c.firstLeave;
    m.LOC.GLO_FSALREAL = c.realLeave;
    spell(m, {c.leave, c.leave + 10, 10, 10, 10});
    m.CALCULAIBC();
    EXPECT_EQ(m.year_d, c.year);
    EXPECT_EQ(m.month_d, c.month);
    EXPECT_NEAR(m.VVac_d, c.value, 1e-6);
    // Without "BscVac_vect" "C" or "A" the spell is valued but fills no bucket nor month.
    EXPECT_EQ(m.LOC.VLR_VACM, 0);
    EXPECT_EQ(m.QVAC1.records(), 0u);
  }
}

// A month keeps the first daily base stored for it; a declared base is used as declared.
TEST_F(Lq67sPreviousBaseTest, TheFirstDailyBaseOfAMonthStays) {
  Lq67sModule m;
  fresh(m);
  spell(m, {june(2), june(6), 4, 4, 4});
  m.CALCULAIBC();
  EXPECT_DOUBLE_EQ(m.VVac_d, 200000);  // 50,000 x 4
  // May's declaration is corrected to 1,800,000 (60,000 a day) before the second spell: that
  // spell is valued at 60,000 x 5 = 300,000, the month keeps 50,000 (a base of 1,500,000).
  declared("2026", "05", 1800000, 30, 0);
  spell(m, {june(15), june(20), 5, 5, 5});
  m.CALCULAIBC();
  EXPECT_DOUBLE_EQ(m.VVac_d, 300000);
  EXPECT_DOUBLE_EQ(m.LOC.IBC, 50000);
  EXPECT_DOUBLE_EQ(m.BaseMes_d, 1500000);
  ASSERT_EQ(m.QIBC.records(), 1u);
  m.QIBC.get(1);
  EXPECT_EQ(m.QIBC.PERIODO.trim(), "202605");
  EXPECT_DOUBLE_EQ(m.QIBC.IBC, 50000);
  EXPECT_EQ(tracesWith("NO SE ENCONTRO EL IBC"), 0);
}

// No declared base: the two rows are written whatever "Debug" says; "AMA_M" values the days
// at the month's estimate, or at a day's salary when the estimate has no groupings, or at the
// daily base an earlier spell of the month left. "AMA" leaves the spell at 0.
TEST_F(Lq67sPreviousBaseTest, NoDeclaredBase) {
  struct Case {
    const char* name;
    const char* method;
    bool groupings;
    double stored;  // a daily base already kept for May
    double value;
  };
  const std::vector<Case> cases{
      {"AMA: nothing", "AMA", true, 0, 0},
      // A day's salary 80,000 x 10.
      {"AMA_M without groupings: a day's salary", "AMA_M", false, 0, 800000},
      // The estimate (see TheMonthsEstimate): 30 days x 80,000 + 200,000 + 100,000 = 2,700,000,
      // 90,000 a day, x 10.
      {"AMA_M: the month's estimate", "AMA_M", true, 0, 900000},
      {"AMA_M: a daily base kept for the month", "AMA_M", true, 60000, 600000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    exec("DELETE FROM AMA");
    monthGroupings();
    Lq67sModule m;
    fresh(m);
    m.TBC.INDVAC = c.method;
    if (c.groupings) {
      m.TBC.AGRUP_CPT_VTS = "VTS";
      m.TBC.AGRUP_CPT_BNS = "BNS";
    }
    if (c.stored > 0) {
      m.QIBC.PERIODO = "202605";
      m.QIBC.IBC = c.stored;
      m.QIBC.add();
    }
    spell(m, {june(20), rt::date(7, 1, 2026), 10, 10, 10});
    m.CALCULAIBC();
    EXPECT_NEAR(m.VVac_d, c.value, 1e-6);
    EXPECT_EQ(tracesWith(" *********************"), 1);
    EXPECT_EQ(tracesWith(" NO SE ENCONTRO EL IBC PARA  empleado E1 Periodo 202605 al 202605"
                         " servicio S"),
              1);
    EXPECT_EQ(tracesWith(" se Valorizan al Basico 80000 ANTES IR CREA_IBC"),
              std::string(c.method) == "AMA_M" ? 1 : 0);
  }
}

// The cap of an estimated daily base (90,000, 10 days) at "N_Var_Sys"'s number of legal
// minimum salaries (100,000 here) a month, 1/30 a day; 25 when the variable holds none.
TEST_F(Lq67sPreviousBaseTest, TheCapOfAnEstimatedBase) {
  struct Case {
    const char* name;
    std::uint8_t slot;
    double salaries;
    double value;
  };
  const std::vector<Case> cases{
      {"no variable: no cap", 0, 0, 900000},
      // 25 x 100,000 / 30 = 83,333.33 a day.
      {"a variable holding 0: 25 salaries", 1, 0, 2500000.0 / 30 * 10},
      {"20 salaries: 66,666.67 a day", 1, 20, 2000000.0 / 30 * 10},
      {"40 salaries: 133,333.33 a day, above the base", 1, 40, 900000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    exec("DELETE FROM AMA");
    monthGroupings();
    VSY.SAL_MIN_LEGA = 100000;
    VSY.VAR_SYS_01 = c.salaries;
    Lq67sModule m;
    fresh(m);
    m.TBC.INDVAC = "AMA_M";
    m.TBC.AGRUP_CPT_VTS = "VTS";
    m.TBC.AGRUP_CPT_BNS = "BNS";
    m.TBC.N_VAR_SYS = c.slot;
    spell(m, {june(20), rt::date(7, 1, 2026), 10, 10, 10});
    m.CALCULAIBC();
    EXPECT_NEAR(m.VVac_d, c.value, 1e-6);
    EXPECT_NEAR(m.BaseMes_d, 2700000, 1e-6);  // the month's estimate itself is not capped
  }
}

// The month's estimate (CREA_IBC), for the run's month as the split by month asks it: the
// days worked at a day's salary (80,000) with the month's groupings (200,000 to the base,
// 100,000 of non-salary pay) and what the month already holds.
TEST_F(Lq67sPreviousBaseTest, TheMonthsEstimate) {
  struct Case {
    const char* name;
    bool integral;
    double benefit;          // "Vlr_1"
    double incHours, incValue, slnHours;
    double vacMes, vacMesDays, vacAnt, vacAntDays;
    double baseMes, liquidated, vacAntAfter;
    int traceRows;
  };
  const std::vector<Case> cases{
      // 30 x 80,000 + 200,000 + 100,000.
      {"salary and groupings", false, 30, 0, 0, 0, 0, 0, 0, 0, 2700000, 2700000, 0, 0},
      // Incapacity of 280 hours = 35 days, 1,400,000: 30 days, 30 x 40,000 = 1,200,000; 2 days
      // of unpaid leave (16 hours, no value). Days worked 30 - 30 - 2 = -2: 0 at the base,
      // -160,000 in the liquidated part. Base 200,000 + 1,200,000 + 100,000 = 1,500,000;
      // liquidated -160,000 + 200,000 + 1,200,000 + 100,000 = 1,340,000.
      {"35 days of incapacity and 2 of leave", false, 30, 280, 1400000, 16, 0, 0, 0, 0, 1500000,
       1340000, 0, 0},
      // Vacation in the month, 10 days paid here (500,000) and 5 not (250,000): 15 days worked
      // = 1,200,000; base 1,200,000 + 200,000 + 750,000 + 100,000 = 2,250,000; liquidated
      // 1,200,000 + 200,000 + 500,000 + 100,000 = 2,000,000.
      {"vacation days of the month", false, 30, 0, 0, 0, 500000, 10, 250000, 5, 2250000, 2000000,
       250000, 0},
      // Integral salary, "Vlr_1" 30, the 5 days not paid here reduced to 175,000: back to
      // 250,000. 25 days worked = 2,000,000; base (2,000,000 + 200,000 + 250,000) x 0.7 +
      // 100,000 = 1,815,000; liquidated (2,000,000 + 200,000) x 0.7 + 100,000 = 1,640,000.
      {"integral salary", true, 30, 0, 0, 0, 0, 0, 175000, 5, 1815000, 1640000, 250000, 0},
      // "Vlr_1" 100: no factor to gross up by; the value not paid here is not computed (0,
      // traced) and the salary part is 0: the base is the non-salary pay alone.
      {"integral salary, Vlr_1 100", true, 100, 0, 0, 0, 0, 0, 0, 5, 100000, 100000, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('VTS', '0050', '+',"
         " 100), ('BNS', '0060', '+', 100), ('INC', '0070', '+', 100), ('SLN', '0080', '+',"
         " 100)");
    veks::groupingsChanged();
    earned("0050", 0, 200000);
    earned("0060", 0, 100000);
    earned("0070", c.incHours, c.incValue);
    earned("0080", c.slnHours, 0);
    if (c.integral) EMP.REL_LABORAL = "SI";
    Lq67sModule m;
    fresh(m);
    m.TBC.VLR_1 = c.benefit;
    m.TBC.AGRUP_CPT_VTS = "VTS";
    m.TBC.AGRUP_CPT_BNS = "BNS";
    m.TBC.AGRUP_CPT_INC = "INC";
    m.TBC.AGRUP_CPT_SLN = "SLN";
    m.APLICAFACTOR_n = c.integral ? 1 : 0;
    m.LOC.VLR_VACMES = c.vacMes;
    m.LOC.DIAS_VACMES = c.vacMesDays;
    m.LOC.VLR_VACANT = c.vacAnt;
    m.LOC.DIAS_VACANT = c.vacAntDays;
    m.year_d = 2026;
    m.month_d = 6;
    m.CREA_IBC();
    EXPECT_NEAR(m.BaseMes_d, c.baseMes, 1e-6);
    EXPECT_NEAR(m.VVacLiq_d, c.liquidated, 1e-6);
    EXPECT_NEAR(m.VVac_d, c.baseMes / 30, 1e-6);
    EXPECT_NEAR(m.LOC.VLR_VACANT, c.vacAntAfter, 1e-6);
    EXPECT_DOUBLE_EQ(m.LOC.VALOR_VST, 200000);
    EXPECT_DOUBLE_EQ(m.LOC.LEY1393, 100000);
    EXPECT_NEAR(m.LOC.IBCPROY, c.baseMes, 1e-6);
    EXPECT_EQ(tracesWith(" en cero: se toma 0"), c.traceRows);
    ASSERT_EQ(m.QIBC.records(), 1u);
    m.QIBC.get(1);
    EXPECT_EQ(m.QIBC.PERIODO.trim(), "202606");
  }
  // A payroll type without hours a day cannot turn the incapacity hours into days: they are
  // not counted (traced), and no value is not a number.
  startOver();
  exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('VTS', '0050', '+', 100),"
       " ('BNS', '0060', '+', 100), ('INC', '0070', '+', 100)");
  veks::groupingsChanged();
  earned("0070", 280, 1400000);
  TNM.HRS_DIA = 0;
  Lq67sModule m;
  fresh(m);
  m.TBC.AGRUP_CPT_VTS = "VTS";
  m.TBC.AGRUP_CPT_BNS = "BNS";
  m.TBC.AGRUP_CPT_INC = "INC";
  m.year_d = 2026;
  m.month_d = 6;
  m.CREA_IBC();
  EXPECT_EQ(m.Dia_Inc_d, 0);
  EXPECT_DOUBLE_EQ(m.BaseMes_d, 1400000);  // a day's salary of 0: the incapacity's value alone
  EXPECT_EQ(tracesWith(" LQ67S Fact$ x TNM:HRS_DIA (incapacidad) en cero: se toma 0"), 1);
}

// The days valued (RECOMPONERDIAS) of a 10-day spell at 50,000 a day: "MnjDiasVac" "AMA",
// "AMAM", "AMA_M" or "HV" count only the spell's days of the run's month for a return after it
// (27 to 30 June, both counted: 4 days), unless the return falls on a 31st; an integral salary's
// enrolment
// ("SAL_INT" "S") grosses the daily base up by 1 - "Vlr_1" / 100.
TEST_F(Lq67sPreviousBaseTest, TheDaysValued) {
  struct Case {
    const char* name;
    const char* method;
    rt::Day leave, back;
    const char* integral;
    double benefit;
    const char* recompose;
    double days, value;
  };
  const std::vector<Case> cases{
      {"AMA, back within the month", "AMA", june(10), june(20), "", 30, "", 10, 500000},
      // 27, 28, 29 and 30 June: 4 days x 50,000.
      {"AMA, back after the month end", "AMA", june(27), rt::date(7, 7, 2026), "", 30, "", 4,
       200000},
      {"HV, back after the month end", "HV", june(27), rt::date(7, 7, 2026), "", 30, "", 4,
       200000},
      {"AMA, back on the 31st", "AMA", rt::date(7, 21, 2026), rt::date(7, 31, 2026), "", 30, "",
       10, 500000},
      {"blank, back after the month end", "", june(27), rt::date(7, 7, 2026), "", 30, "", 10,
       500000},
      // 50,000 / 0.7 = 71,428.57 a day.
      {"integral, Vlr_1 30", "", june(10), june(20), "S", 30, "", 10, 500000 / 0.7},
      {"integral, RecomponeDiasVac N", "", june(10), june(20), "S", 30, "N", 10, 500000},
      // The default chain of "Vlr_1" 0: the benefit factor 20 (50,000 / 0.8 = 62,500).
      {"integral, Vlr_1 0, benefit factor 20", "", june(10), june(20), "S", 0, "", 10, 625000},
      // "Vlr_1" 100: no factor, the value is not computed.
      {"integral, Vlr_1 100", "", june(10), june(20), "S", 100, "", 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    declared("2026", "06", 1500000, 30, 0);
    declared("2026", "07", 1500000, 30, 0);
    vars({{"RecomponeDiasVac", c.recompose, "Ag"}});
    EMP.FACT_PREST = std::string(c.name).find("benefit factor") != std::string::npos ? 20 : 0;
    ESE.SAL_INT = c.integral;
    Lq67sModule m;
    fresh(m);
    m.TBC.VLR_1 = c.benefit;
    m.TBC.MNJDIASVAC = c.method;
    spell(m, {c.leave, c.back, 10, 10, 10});
    m.CALCULAIBC();
    EXPECT_NEAR(m.w_diasvac_d, c.days, 1e-9);
    EXPECT_NEAR(m.VVac_d, c.value, 1e-6);
    EXPECT_EQ(tracesWith(" LQ67S 1 - Vlr_1 / 100 (RECOMPONERDIAS) en cero"), c.value == 0 ? 1 : 0);
  }
}

// A spell from 20 January to 5 March valued in February ("AMA"): the days of February alone, at
// December's declared base (the month before the leave: 1,200,000 / 30 = 40,000 a day), not
// 28 February - 20 January = 39 days. On calendar days February's 1st to 28th are 28 days,
// 1,120,000; on the commercial calendar (NOM:CALENDARIO "C") the month is one of 30 days and the
// 28th completes it: 30 days, 1,200,000 (counted as 28 the vacation of a whole February lost 2
// days of the base). A leave on 16 February counts 16 to 28 February, 13 calendar days or 15
// commercial ones. In a 31-day month the 31st is no day on either calendar: a leave on 20
// January valued in January counts 20 to 30 (11 days), 440,000.
TEST_F(Lq67sPreviousBaseTest, ASpellOverSeveralMonthsValuesTheRunsMonthOnly) {
  struct Case {
    const char* name;
    const char* calendar;
    rt::Day leave, monthFirst, monthLast, back;
    double days, value;
  };
  const rt::Day feb1 = rt::date(2, 1, 2026), feb28 = rt::date(2, 28, 2026);
  const std::vector<Case> cases{
      {"February", "", rt::date(1, 20, 2026), feb1, feb28, rt::date(3, 5, 2026), 28, 1120000},
      {"February, commercial", "C", rt::date(1, 20, 2026), feb1, feb28, rt::date(3, 5, 2026), 30,
       1200000},
      {"from 16 February", "", rt::date(2, 16, 2026), feb1, feb28, rt::date(3, 5, 2026), 13,
       520000},
      {"from 16 February, commercial", "C", rt::date(2, 16, 2026), feb1, feb28,
       rt::date(3, 5, 2026), 15, 600000},
      {"January", "", rt::date(1, 20, 2026), rt::date(1, 1, 2026), rt::date(1, 31, 2026),
       rt::date(2, 10, 2026), 11, 440000},
      {"January, commercial", "C", rt::date(1, 20, 2026), rt::date(1, 1, 2026),
       rt::date(1, 31, 2026), rt::date(2, 10, 2026), 11, 440000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    declared("2025", "12", 1200000, 30, 0);
    declared("2026", "01", 1200000, 30, 0);
    NOM.CALENDARIO = c.calendar;
    GLO.F_I = c.monthFirst;
    GLO.F_F = c.monthLast;
    Lq67sModule m;
    fresh(m);
    m.TBC.MNJDIASVAC = "AMA";
    spell(m, {c.leave, c.back, 45, 28, 12});
    m.CALCULAIBC();
    EXPECT_NEAR(m.w_diasvac_d, c.days, 1e-9);
    EXPECT_NEAR(m.VVac_d, c.value, 1e-6);
  }
  NOM.CALENDARIO = "";
}

// The buckets of a 10-day spell worth 500,000 ("BscVac_vect" "C"): paid in this payroll
// (PAGO 1) or another (0), with all its days in the run's month or 4 of them (27 June back on
// 7 July); the month totals and the months of QVAC1 (SUMA 1 adds to the base, 0 not).
TEST_F(Lq67sPreviousBaseTest, TheBucketsOfASpell) {
  struct Buckets {
    double mes, mesDays, sig, sigDays, ant, antDays, ants, antsDays;
  };
  struct Case {
    const char* name;
    Spell spell;
    Buckets want;
    double vacM, diaM, vacMT, diaMT, vvacAfter, daysAfter;
    std::vector<Month> months;
  };
  const Spell within{june(10), june(20), 10, 10, 10};
  const Spell across{june(27), rt::date(7, 7, 2026), 10, 4, 4};
  const std::vector<Case> cases{
      {"paid here, within the month", within, {500000, 10, 0, 0, 0, 0, 0, 0}, 500000, 10, 0, 0,
       500000, 10, {{"202606", 500000, 10, 500000, 10}}},
      // 500,000 / 10 x 4 = 200,000 in June, the other 300,000 (6 days) in July.
      {"paid here, 4 days in the month", across, {200000, 4, 300000, 6, 0, 0, 0, 0}, 200000, 4, 0,
       0, 500000, 10, {{"202606", 200000, 4, 200000, 4}, {"202607", 300000, 6, 300000, 6}}},
      {"paid elsewhere, 4 days in the month", {june(27), rt::date(7, 7, 2026), 10, 4, 4, "0"},
       {0, 0, 0, 0, 200000, 4, 300000, 6}, 200000, 4, 0, 0, 500000, 10,
       {{"202606", 200000, 4, 200000, 4}, {"202607", 300000, 6, 300000, 6}}},
      {"paid elsewhere, within the month", {june(10), june(20), 10, 10, 10, "0"},
       {0, 0, 0, 0, 500000, 10, 0, 0}, 500000, 10, 0, 0, 500000, 10,
       {{"202606", 500000, 10, 500000, 10}}},
      // SUMA 0: the whole spell in the month totals and apart; the spell then adds nothing.
      {"not added to the base", {june(10), june(20), 10, 10, 10, "1", "0"},
       {500000, 10, 0, 0, 0, 0, 0, 0}, 500000, 10, 500000, 10, 0, 0,
       {{"202606", 500000, 10, 0, 0}}},
      // Back on 1 July: the last day is 30 June, one month.
      {"back on the 1st, one month", {june(21), rt::date(7, 1, 2026), 10, 10, 10},
       {500000, 10, 0, 0, 0, 0, 0, 0}, 500000, 10, 0, 0, 500000, 10,
       {{"202606", 500000, 10, 500000, 10}}},
      // 25 June back on 1 August, 37 days, 6 in June (300,000): the other 31 days (1,550,000)
      // go under the return date's month.
      {"back on the 1st, two months", {june(25), rt::date(8, 1, 2026), 37, 6, 6},
       {300000, 6, 1550000, 31, 0, 0, 0, 0}, 300000, 6, 0, 0, 1850000, 37,
       {{"202606", 300000, 6, 300000, 6}, {"202608", 1550000, 31, 1550000, 31}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    Lq67sModule m;
    fresh(m);
    m.TBC.BSCVAC_VECT = "C";
    spell(m, c.spell);
    m.APLICAFACTOR_n = 1;
    m.CALCULAIBC();
    EXPECT_EQ(m.APLICAFACTOR_n, 0);
    EXPECT_NEAR(m.LOC.VLR_VACMES, c.want.mes, 1e-6);
    EXPECT_NEAR(m.LOC.DIAS_VACMES, c.want.mesDays, 1e-9);
    EXPECT_NEAR(m.LOC.VLR_VACSIG, c.want.sig, 1e-6);
    EXPECT_NEAR(m.LOC.DIAS_VACSIG, c.want.sigDays, 1e-9);
    EXPECT_NEAR(m.LOC.VLR_VACANT, c.want.ant, 1e-6);
    EXPECT_NEAR(m.LOC.DIAS_VACANT, c.want.antDays, 1e-9);
    EXPECT_NEAR(m.LOC.VLR_VACANTS, c.want.ants, 1e-6);
    EXPECT_NEAR(m.LOC.DIAS_VACANTS, c.want.antsDays, 1e-9);
    EXPECT_NEAR(m.LOC.VLR_VACM, c.vacM, 1e-6);
    EXPECT_NEAR(m.LOC.DIA_VACM, c.diaM, 1e-9);
    EXPECT_NEAR(m.LOC.VLR_VACMT, c.vacMT, 1e-6);
    EXPECT_NEAR(m.LOC.DIA_VACMT, c.diaMT, 1e-9);
    EXPECT_NEAR(m.VVac_d, c.vvacAfter, 1e-6);
    EXPECT_NEAR(m.w_Dias_d, c.daysAfter, 1e-9);
    expectMonths(months(m), c.months);
  }
}

// Two spells of one month (2-6 June, 4 days; 15-20 June, 5 days; 50,000 a day): each files its
// own value and days, so June holds 450,000 over 9 days, not the first spell twice.
TEST_F(Lq67sPreviousBaseTest, TwoSpellsOfOneMonthFiledOnceEach) {
  Lq67sModule m;
  fresh(m);
  m.TBC.BSCVAC_VECT = "C";
  spell(m, {june(2), june(6), 4, 4, 4});
  m.CALCULAIBC();
  spell(m, {june(15), june(20), 5, 5, 5});
  m.CALCULAIBC();
  EXPECT_DOUBLE_EQ(m.LOC.VLR_VACM, 450000);
  EXPECT_DOUBLE_EQ(m.LOC.DIA_VACM, 9);
  expectMonths(months(m), {{"202606", 450000, 9, 450000, 9}});
}

// A spell over two months without days (a spell the vector found empty): its daily value is
// not computed, nothing that is not a number is filed.
TEST_F(Lq67sPreviousBaseTest, ASpellWithoutDaysFilesNothingUndefined) {
  Lq67sModule m;
  fresh(m);
  m.TBC.BSCVAC_VECT = "A";
  spell(m, {june(27), rt::date(7, 7, 2026), 0, 0, 0});
  m.CALCULAIBC();
  expectMonths(months(m), {{"202606", 0, 0, 0, 0}, {"202607", 0, 0, 0, 0}});
  EXPECT_EQ(tracesWith(" LQ67S w_Dias$ (CREA_QVAC1) en cero: se toma 0"), 1);
}

// A self-settlement that cannot be read is no "no declared base": the spell may still be
// estimated, but nothing of the liquidation is posted, with an always-written trace row.
TEST_F(Lq67sPreviousBaseTest, ASelfSettlementThatCannotBeReadPostsNothing) {
  test::FailingRead failing("\"VALOR_APORTE\" FROM AMA WHERE", 1);
  startOver();
  Lq67sModule m;
  fresh(m);
  m.TBC.INDVAC = "AMA_M";
  spell(m, {june(20), rt::date(7, 1, 2026), 10, 10, 10});
  m.CALCULAIBC();
  EXPECT_TRUE(failing.failed());
  EXPECT_FALSE(m.mayPost());
  EXPECT_EQ(tracesWith("Aporte No Liquidado por ERROR DE LECTURA Para E1"), 1);
}

}  // namespace
}  // namespace tobra::concepts
