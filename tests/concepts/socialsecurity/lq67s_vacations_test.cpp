// LQ67S: the month's vacation days in the contribution base (the method by "IndVac", the
// vacation records of the month, the date vector and its count, the spells of the vector, the
// days from the liquidated hours and at the previous month's base, the pay period's variable
// pay). Most cases set the concept's fields in the module and run one routine; a few run the
// whole procedure. The fixture is lq67s_fixture.h (employee E1, hourly salary 10,000, 8 hours a
// day, run June 2026, first fortnight 1-15 June, the month 1-30 June), with the vacation
// concepts 0200 in the grouping VAC and the ordinary pay 0001 in BAS; working-day factor 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/socialsecurity/lq67s_fixture.h"
#include "platform/data/tables/meft.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/route_tables.h"
#include "platform/data/tables/self_settlement.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/vacation.h"
#include "restriction/restriction_values.h"

namespace tobra::concepts {
namespace {

rt::Day may(int d) { return rt::date(5, d, 2026); }
rt::Day july(int d) { return rt::date(7, d, 2026); }

struct Spell {
  rt::Day leave, back;
  const char* state = "1";
  const char* payYear = "";
  const char* payMonth = "";
  const char* payPeriod = "";
  const char* paidByMonth = "";  // TIPO_PAG
  rt::Day realLeave = 0;         // FSALR
  const char* locked = "";       // INDPER
};

class Lq67sVacationsTest : public Lq67sTest {
 protected:
  void SetUp() override {
    Lq67sTest::SetUp();
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('VAC', '0200', '+', 100)");
    veks::groupingsChanged();
    NOM.clear();
    restriction::VECTORFECHA = {};
  }
  void TearDown() override {
    NOM.clear();
    GLO.F_SAL_R = 0;
    GLO.F_REG_R = 0;
    GLO.W_VAC = 0;
    Lq67sTest::TearDown();
  }
  static void spells(const std::vector<Spell>& list) {
    std::int16_t n = 0;
    for (const Spell& s : list) {
      VAC.clear();
      VAC.EMPLEADO = "E1";
      VAC.ANO = 2026;
      VAC.CNS = ++n;
      VAC.F_SAL_R = s.leave;
      VAC.F_REG_R = s.back;
      VAC.ESTADO = s.state;
      VAC.ANOP = s.payYear;
      VAC.MESP = s.payMonth;
      VAC.PRDP = s.payPeriod;
      VAC.TIPO_PAG = s.paidByMonth;
      VAC.FSALR = s.realLeave;
      VAC.INDPER = s.locked;
      ASSERT_EQ(VAC.add(), 0);
    }
  }
  // The module with the method and the vacation grouping, as the calculation leaves it.
  static void method(Lq67sModule& m, const char* indVac, const char* grouping = "VAC") {
    m.TBC.INDVAC = indVac;
    m.TBC.AGRUP_CPT_VC = grouping;
    m.Fact_d = 1;
  }
  static void away(rt::Day leave, rt::Day back, std::uint8_t state) {
    GLO.F_SAL_R = leave;
    GLO.F_REG_R = back;
    GLO.W_VAC = state;
  }
  // The employer's declared base of E1 (document 123) for entity EPS001, service S, a month.
  static void declaredBase(const char* year, const char* month, double ibc, double days) {
    exec(std::string("INSERT INTO AMA (DOCTO_IDENT, EMP_SS, SUCURSAL, SERVICIO, ANO, MES, IBC,"
                     " DIAS, VALOR_APORTE) VALUES ('123', 'EPS001', 'B1', 'S', '") +
         year + "', '" + month + "', " + std::to_string(ibc) + ", " + std::to_string(days) +
         ", 0)");
  }
  static void enrolledInS() {
    EMP.DOCTO_IDENT = "123";
    ESE.clear();
    ESE.EMP_SS = "EPS001";
    ESE.SUCURSAL = "B1";
    ESE.SERVICIO = "S";
    ESE.EMPLEADO = "E1";
    ASSERT_EQ(ESE.add(), 0);
    QESE.get(1);  // EPS001 / S
  }
  // The calendar row of a pay period of payroll Q/N.
  static void calendarRow(const char* year, const char* month, const char* prd, rt::Day from,
                        rt::Day to) {
    exec(std::string("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN)"
                     " VALUES ('Q', 'N', '") +
         year + "', '" + month + "', '" + prd + "', '" + rt::formatDate(from, "@D12") + "', '" +
         rt::formatDate(to, "@D12") + "')");
  }
  static int vectorDays() {
    int n = 0;
    for (const auto& slot : restriction::VECTORFECHA.FECHAS)
      if (slot.FECHA > 0 && slot.VACACIONES == "V") ++n;
    return n;
  }
};

// The method by "IndVac" over a spell from 20 May back on 11 June: 10 days of June (1st to
// 10th). The vacation concepts of this run: 0200, 120 hours, 1,800,000 (15,000 an hour).
//   "P", blank, any other: 15,000 x 8 x 10 = 1,200,000;  "V": 10,000 x 8 x 10 = 800,000;
//   "HB" without variable pay: as "V";  "N": nothing;  "P" without grouping: nothing;
//   "HB" and "V" need no grouping;
//   "Salfijo" "RSV": the average less what completed the working month, without days: 200,000
//   completed leaves 1,000,000; 1,500,000 leaves nothing (never a negative value).
TEST_F(Lq67sVacationsTest, TheMethodByIndVac) {
  struct Case {
    const char* indVac;
    const char* grouping;
    double days, value;
    double completed = -1;  // "RSV" with this value completed, when not negative
  };
  for (const Case& c : std::vector<Case>{{"P", "VAC", 10, 1200000},
                                         {"", "VAC", 10, 1200000},
                                         {"XYZ", "VAC", 10, 1200000},
                                         {"p", "VAC", 10, 1200000},
                                         {"V", "", 10, 800000},
                                         {"HB", "", 10, 800000},
                                         {"N", "VAC", 0, 0},
                                         {"P", "", 0, 0},
                                         {"P", "VAC", 0, 1000000, 200000},
                                         {"P", "VAC", 0, 0, 1500000}}) {
    SCOPED_TRACE(std::string(c.indVac) + "/" + c.grouping + "/" + std::to_string(c.completed));
    startOver();
    spells({{may(20), june(11)}});
    away(may(20), june(11), 3);
    earned("0200", 120, 1800000);
    Lq67sModule m;
    method(m, c.indVac, c.grouping);
    if (c.completed >= 0) {
      m.TBC.SALFIJO = "RSV";
      m.LOC.VLRCMPLTOVAC = c.completed;
    }
    m.BUSCARVACMES();
    EXPECT_DOUBLE_EQ(m.w_Dias_d, c.days);
    EXPECT_DOUBLE_EQ(m.VVac_d, c.value);
  }
}

// No vacation concept in this run: the average comes from the liquidations of the month before
// the leave month and of the leave month (leave 20 May: 1 April to 31 May). 600,000 for 40 hours
// paid on 15 May (15,000 an hour) counts; 2,000,000 paid on 31 March does not:
// 15,000 x 8 x 10 = 1,200,000.
TEST_F(Lq67sVacationsTest, TheAverageOfTheMonthsAroundTheLeave) {
  spells({{may(20), june(11)}});
  away(may(20), june(11), 3);
  test::addAccrual({"E1", "Q", "N", "2026", "05", "01", "0200", may(15), 40, 600000});
  test::addAccrual({"E1", "Q", "N", "2026", "03", "02", "0200", rt::date(3, 31, 2026), 40,
                    2000000});
  Lq67sModule m;
  method(m, "P");
  m.BUSCARVACMES();
  EXPECT_DOUBLE_EQ(m.Finiacu_d, rt::date(4, 1, 2026));
  EXPECT_DOUBLE_EQ(m.Ffinacu_d, may(31));
  EXPECT_DOUBLE_EQ(m.w_Dias_d, 10);
  EXPECT_DOUBLE_EQ(m.VVac_d, 1200000);
}

// A whole February counts its own days on both calendars: 28 in 2026, 29 in 2028.
// Valued at "V": 10,000 x 8 x 28 = 2,240,000 and x 29 = 2,320,000.
TEST_F(Lq67sVacationsTest, AWholeFebruary) {
  struct Case {
    int year;
    const char* calendar;
    double days;
  };
  for (const Case& c : std::vector<Case>{
           {2026, "", 28}, {2026, "C", 28}, {2028, "", 29}, {2028, "C", 29}}) {
    SCOPED_TRACE(std::to_string(c.year) + c.calendar);
    startOver();
    NOM.CALENDARIO = c.calendar;
    const rt::Day first = rt::date(2, 1, c.year);
    const rt::Day last = rt::date(2, rt::lastDayOfMonth(2, c.year), c.year);
    GLO.F_I = first;
    GLO.F_F = last;
    GLO.F_INICIAL = first;
    GLO.F_FINAL = last;
    VAC.clear();
    VAC.EMPLEADO = "E1";
    VAC.ANO = c.year;
    VAC.F_SAL_R = rt::date(1, 26, c.year);
    VAC.F_REG_R = rt::date(3, 9, c.year);
    VAC.ESTADO = "1";
    ASSERT_EQ(VAC.add(), 0);
    away(VAC.F_SAL_R, VAC.F_REG_R, 1);
    Lq67sModule m;
    method(m, "V");
    m.BUSCARVACMES();
    EXPECT_DOUBLE_EQ(m.w_Dias_d, c.days);
    EXPECT_DOUBLE_EQ(m.VVac_d, 10000 * 8 * c.days);
  }
}

// The records the month reads: the state compares as text against "1" (blank and "0" are not
// read, "2" and "3" are); "Salfijo" "RSV" skips state "3" and, with no record left, clears the
// dates. Spell 20 May to 11 June at "V": 800,000 for 10 days.
TEST_F(Lq67sVacationsTest, TheStatesOfTheRecords) {
  struct Case {
    const char* state;
    const char* salfijo;
    double days;
  };
  for (const Case& c : std::vector<Case>{{"1", "", 10},
                                         {"2", "", 10},
                                         {"3", "", 10},
                                         {"3", "RSV", 0},
                                         {"2", "RSV", 10},
                                         {"0", "", 0},
                                         {"", "", 0}}) {
    SCOPED_TRACE(std::string(c.state) + "/" + c.salfijo);
    startOver();
    spells({{may(20), june(11), c.state}});
    away(0, 0, 0);
    Lq67sModule m;
    method(m, "V");
    m.TBC.SALFIJO = c.salfijo;
    m.BUSCARVACMES();
    EXPECT_DOUBLE_EQ(m.w_Dias_d, c.days);
    EXPECT_DOUBLE_EQ(m.VVac_d, 80000 * c.days);
    if (c.days == 0 && std::string(c.salfijo) == "RSV") {
      EXPECT_EQ(m.FchSalVac_d, 0);
      EXPECT_EQ(m.FchRegVac_d, 0);
    }
  }
}

// A spell paid by month (TIPO_PAG "S") that returns after the month's first day is filed as two
// spells, split at the end of the leave month: 20 to 31 May and 1 to 11 June; the leave date the
// later steps use is 1 June. The pay period of the last record is kept.
TEST_F(Lq67sVacationsTest, ASpellPaidByMonthIsSplit) {
  spells({{may(20), june(11), "1", "2026", "05", "02", "S"}});
  away(may(20), june(11), 3);
  Lq67sModule m;
  method(m, "V");
  m.BUSCARVACMES();
  ASSERT_EQ(m.LOCQVAC.records(), 2u);
  EXPECT_EQ(m.LOCQVAC.entries()[0].F_SAL_R, may(20));
  EXPECT_EQ(m.LOCQVAC.entries()[0].F_REG_R, may(31));
  EXPECT_EQ(m.LOCQVAC.entries()[1].F_SAL_R, june(1));
  EXPECT_EQ(m.LOCQVAC.entries()[1].F_REG_R, june(11));
  EXPECT_EQ(m.LOC.F_SAL_R, june(1));
  EXPECT_EQ(m.LOC.INDPER, "1");
  EXPECT_EQ(m.LOC.ANOPRDVAC.trim() + m.LOC.MESPRDVAC.trim() + m.LOC.PRDPRDVAC.trim(),
            "20260502");
  EXPECT_DOUBLE_EQ(m.w_Dias_d, 10);
}

// "RstDiasVac" "S": a spell from 10 June back on 21 June has 11 days in June (10th to 20th);
// the 6 of them inside the fortnight (10th to 15th) leave the days, not the value:
// 5 days, 15,000 x 8 x 11 = 1,320,000.
TEST_F(Lq67sVacationsTest, DaysInsideThePayrollPeriodAreLeftOut) {
  for (const char* rst : {"S", "N"}) {
    SCOPED_TRACE(rst);
    startOver();
    spells({{june(10), june(21)}});
    away(june(10), june(21), 2);
    earned("0200", 120, 1800000);
    Lq67sModule m;
    method(m, "P");
    m.TBC.RSTDIASVAC = rst;
    m.BUSCARVACMES();
    EXPECT_DOUBLE_EQ(m.w_Dias_d, std::string(rst) == "S" ? 5 : 11);
    EXPECT_DOUBLE_EQ(m.VVac_d, 1320000);
  }
}

// "VV" for an employee who left on or before the month's first day: the days from the hours of
// the vacation concepts in this run, 80 / 8 = 10, at their value 1,000,000. One who leaves later
// in the month is counted from the records: 10 to 20 June, 11 days at 12,500 x 8 = 1,100,000.
TEST_F(Lq67sVacationsTest, LateVacations) {
  earned("0200", 80, 1000000);
  {
    away(may(20), june(11), 3);
    Lq67sModule m;
    method(m, "VV");
    m.BUSCARVACMES();
    EXPECT_DOUBLE_EQ(m.w_Dias_d, 10);
    EXPECT_DOUBLE_EQ(m.VVac_d, 1000000);
  }
  spells({{june(10), june(21)}});
  away(june(10), june(21), 2);
  Lq67sModule m;
  method(m, "VV");
  m.BUSCARVACMES();
  EXPECT_DOUBLE_EQ(m.w_Dias_d, 11);
  EXPECT_DOUBLE_EQ(m.VVac_d, 1100000);
}

// The date vector's count, a spell from 28 June back on 5 July, "BscVac_vect" "A", on vacation
// the whole fortnight (state 1): with "PagVacMes" "S" the window runs to the last vacation day,
// 4 July: 7 days, 4 of them after the month, 3 in June (the month and the leave month). A
// second count without rebuilding the vector finds nothing.
TEST_F(Lq67sVacationsTest, TheVectorCountsToTheLastVacationDay) {
  away(june(28), july(5), 1);
  Lq67sModule m;
  m.TBC.BSCVAC_VECT = "A";
  m.TBC.PAGVACMES = "S";
  m.CERARVECTOR();
  VAC.clear();
  VAC.F_SAL_R = june(28);
  VAC.F_REG_R = july(5);
  m.GLOQVAC_spell = VAC.rec();
  m.CREARVECTORFECHAS();
  EXPECT_EQ(vectorDays(), 7);
  m.CONTAR_VFEC();
  EXPECT_DOUBLE_EQ(m.w_Dias_d, 7);
  EXPECT_DOUBLE_EQ(m.W_DIASSIG_d, 4);
  EXPECT_EQ(m.LOC.DIASMESACT, 3);
  EXPECT_EQ(m.LOC.DIASMESSAL, 3);
  EXPECT_EQ(vectorDays(), 0);  // counted days leave the vector
  m.w_Dias_d = 0;
  m.CONTAR_VFEC();
  EXPECT_DOUBLE_EQ(m.w_Dias_d, 0);
}

// The 31st: July 2026, period and month 1-31 July, spell 25 July back on 2 August, leaving in
// the period (state 2), "PagVacMes" "S" (window to 1 August): 8 days, 25 July to 1 August.
// "C" leaves the 31st out unless "VAC:DIA31" is "2"; "T" applies no day rule.
TEST_F(Lq67sVacationsTest, TheThirtyFirst) {
  struct Case {
    const char* mode;
    const char* dia31;
    double days, after;
  };
  // "T" is no pay-period mode: its window stays the month, 25 to 31 July.
  for (const Case& c : std::vector<Case>{{"C", "", 7, 1}, {"C", "2", 8, 1}, {"C", "1", 7, 1},
                                         {"T", "", 7, 0}}) {
    SCOPED_TRACE(std::string(c.mode) + "/" + c.dia31);
    startOver();
    GLO.F_I = july(1);
    GLO.F_F = july(31);
    GLO.F_INICIAL = july(1);
    GLO.F_FINAL = july(31);
    GLO.MES = "07";
    away(july(25), rt::date(8, 2, 2026), 2);
    Lq67sModule m;
    m.TBC.BSCVAC_VECT = c.mode;
    m.TBC.PAGVACMES = "S";
    m.TBC.VAC31 = c.dia31;
    m.CERARVECTOR();
    VAC.clear();
    VAC.F_SAL_R = july(25);
    VAC.F_REG_R = rt::date(8, 2, 2026);
    m.GLOQVAC_spell = VAC.rec();
    m.CREARVECTORFECHAS();
    m.CONTAR_VFEC();
    EXPECT_DOUBLE_EQ(m.w_Dias_d, c.days);
    EXPECT_DOUBLE_EQ(m.W_DIASSIG_d, c.after);
  }
}

// February on the commercial calendar, run and period 1-28 February, spell 10 February back on
// 5 March ("T", "PagVacMes" "S": 19 days, 10th to 28th). "MnjFeb" "S" adds 30 - 28 = 2; without
// it February's supplement comes through the payroll period (it ends with the month): 2 as well,
// unless "FebreroenBas" is "N". In 2028 the vector holds the 29th: 20 days + 30 - 29 = 21.
TEST_F(Lq67sVacationsTest, FebruaryOnTheCommercialCalendar) {
  struct Case {
    int year;
    const char* mnjFeb;
    const char* febreroEnBas;
    double days;
  };
  for (const Case& c : std::vector<Case>{{2026, "S", "", 21},
                                         {2026, "", "", 21},
                                         {2026, "", "N", 19},
                                         {2026, "S", "N", 21},
                                         {2028, "S", "", 21}}) {
    SCOPED_TRACE(std::to_string(c.year) + "/" + c.mnjFeb + "/" + c.febreroEnBas);
    startOver();
    NOM.CALENDARIO = "C";
    const rt::Day last = rt::date(2, rt::lastDayOfMonth(2, c.year), c.year);
    GLO.ANO = std::to_string(c.year);
    GLO.MES = "02";
    GLO.F_I = rt::date(2, 1, c.year);
    GLO.F_F = last;
    GLO.F_INICIAL = GLO.F_I;
    GLO.F_FINAL = last;
    if (*c.febreroEnBas) vars({{"FebreroenBas", c.febreroEnBas}});
    away(rt::date(2, 10, c.year), rt::date(3, 5, c.year), 2);
    Lq67sModule m;
    m.TBC.BSCVAC_VECT = "T";
    m.TBC.PAGVACMES = "S";
    m.TBC.MNJFEB = c.mnjFeb;
    m.CERARVECTOR();
    VAC.clear();
    VAC.F_SAL_R = GLO.F_SAL_R;
    VAC.F_REG_R = GLO.F_REG_R;
    m.GLOQVAC_spell = VAC.rec();
    m.CREARVECTORFECHAS();
    m.CONTAR_VFEC();
    EXPECT_DOUBLE_EQ(m.w_Dias_d, c.days);
    EXPECT_DOUBLE_EQ(m.LOC.DIASMESACT, c.days);  // the run's month is February
  }
}

// A spell paid by month ("TIPO_PAG" "S") under "T" ends with the payroll period; with
// "VAC:DIA31" "2" a period ending on the 31st, the month's last day, marks one day more.
// July 2026, period and month 1-31 July, spell 20 July back on 10 August.
TEST_F(Lq67sVacationsTest, ASpellPaidByMonthEndsWithThePeriod) {
  for (const char* dia31 : {"2", ""}) {
    SCOPED_TRACE(dia31);
    startOver();
    GLO.F_I = july(1);
    GLO.F_F = july(31);
    GLO.F_INICIAL = july(1);
    GLO.F_FINAL = july(31);
    Lq67sModule m;
    m.TBC.BSCVAC_VECT = "T";
    m.TBC.VAC31 = dia31;
    m.CERARVECTOR();
    VAC.clear();
    VAC.F_SAL_R = july(20);
    VAC.F_REG_R = rt::date(8, 10, 2026);
    VAC.TIPO_PAG = "S";
    m.CREARVECTORFECHAS();
    // 20 to 31 July is 12 days; the 31st's extension adds 1 August.
    EXPECT_EQ(vectorDays(), *dia31 ? 13 : 12);
  }
}

// The vector keeps 90 days: a spell of 100 days (1 June to 8 September) marks 1 June to
// 29 August, and an always-written trace row names the employee and 30 August, the first day
// left out.
TEST_F(Lq67sVacationsTest, TheVectorKeepsNinetyDays) {
  Lq67sModule m;
  m.TBC.BSCVAC_VECT = "H";
  m.CERARVECTOR();
  VAC.clear();
  VAC.F_SAL_R = june(1);
  VAC.F_REG_R = june(1) + 100;
  m.CREARVECTORFECHAS();
  EXPECT_EQ(vectorDays(), 90);
  EXPECT_EQ(restriction::VECTORFECHA.FECHAS[89].FECHA, june(1) + 89);
  EXPECT_EQ(tracesWith("VECTORFECHA completo (90 dias): no se marcan los dias desde el " +
                       rt::formatDate(rt::date(8, 30, 2026), "@D6")),
            1);
  EXPECT_EQ(tracesWith("EMP:EMPLEADO E1"), 1);
}

// The spells the vector takes ("BscVac_vect"), over the month of June (state as given):
//  - a record with a blank state is never taken;
//  - "H": a spell paid in May is dropped when the employee has no vacation state, taken when on
//    vacation; one paid in June outside the month (5 to 15 July) is taken for state 2 or 4 or a
//    record in state "1", dropped otherwise.
TEST_F(Lq67sVacationsTest, TheSpellsTheVectorTakes) {
  struct Case {
    const char* name;
    Spell spell;
    std::uint8_t state;
    std::size_t taken;
  };
  const std::vector<Case> cases = {
      {"blank state", {june(3), june(10), "", "2026", "06", "01"}, 2, 0},
      {"paid in May, no vacation state", {june(3), june(10), "1", "2026", "05", "02"}, 0, 0},
      {"paid in May, on vacation", {june(3), june(10), "1", "2026", "05", "02"}, 2, 1},
      {"paid in June, after the month, state 2", {july(5), july(15), "2", "2026", "06", "01"}, 2, 1},
      {"paid in June, after the month, state 4", {july(5), july(15), "2", "2026", "06", "01"}, 4, 1},
      {"paid in June, after the month, record 1", {july(5), july(15), "1", "2026", "06", "01"}, 0, 1},
      {"paid in June, after the month, record 2", {july(5), july(15), "2", "2026", "06", "01"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    spells({c.spell});
    GLO.W_VAC = c.state;
    Lq67sModule m;
    m.TBC.BSCVAC_VECT = "H";
    m.MOVER_VAC_VECT();
    EXPECT_EQ(m.LOCQVAC.records(), c.taken);
    EXPECT_EQ(vectorDays(), c.taken == 0 ? 0 : c.spell.back - c.spell.leave);
    if (c.taken == 1) {
      // Paid in May: its days are marked as paid in an earlier month.
      EXPECT_EQ(restriction::VECTORFECHA.FECHAS[0].COLA,
                std::string(c.spell.payMonth) == "05" ? "1" : "0");
      EXPECT_EQ(m.LOCQVAC.entries()[0].SUMA, "1");
    }
  }
}

// "A1": two spells of one pay period paid in May (25 May to 3 June, real leave 25 May; 8 to 12
// June, real leave 8 June) both take the first spell's real leave date, and their days do not
// add to June's base (SUMA 0); a spell paid in June adds (SUMA 1).
TEST_F(Lq67sVacationsTest, SpellsOfOnePayPeriodShareTheRealLeaveDate) {
  spells({{may(25), june(3), "1", "2026", "05", "02", "", may(25)},
          {june(8), june(12), "1", "2026", "05", "02", "", june(8)},
          {june(20), june(23), "1", "2026", "06", "01", "", june(20)}});
  GLO.W_VAC = 9;
  Lq67sModule m;
  m.TBC.BSCVAC_VECT = "A1";
  m.MOVER_VAC_VECT();
  ASSERT_EQ(m.LOCQVAC.records(), 3u);
  EXPECT_EQ(m.LOCQVAC.entries()[0].FSALR, may(25));
  EXPECT_EQ(m.LOCQVAC.entries()[1].FSALR, may(25));
  EXPECT_EQ(m.LOCQVAC.entries()[2].FSALR, june(20));
  EXPECT_EQ(m.LOCQVAC.entries()[0].SUMA, "0");
  EXPECT_EQ(m.LOCQVAC.entries()[1].SUMA, "0");
  EXPECT_EQ(m.LOCQVAC.entries()[2].SUMA, "1");
  EXPECT_EQ(m.LOC.GLO_FSALREALO, june(20));
}

// "C": a spell paid in the pay period 2026/05/02 (16-31 May, before the month), leaving on
// 10 June, leaves 9 working days from 1 June valued at that period's ordinary pay per hour:
// 1,200,000 for 120 hours = 10,000 an hour. With 6 hours a day: 9 x 6 x 10,000 = 540,000; a
// cut date on or after the period's end with "HrsDiaCorte" 0 counts 8 hours: 720,000; a cut
// date before the period's end keeps 6 hours. The period calendar buffer is left as found.
TEST_F(Lq67sVacationsTest, DaysBeforeALeavePaidInAnEarlierPayPeriod) {
  struct Case {
    rt::Day cut;
    double value;
  };
  for (const Case& c : std::vector<Case>{{0, 540000}, {june(30), 720000}, {may(20), 540000}}) {
    SCOPED_TRACE(rt::dayText(c.cut));
    startOver();
    TNM.HRS_DIA = 6;
    calendarRow("2026", "05", "02", may(16), may(31));
    test::addAccrual({"E1", "Q", "N", "2026", "05", "02", "0001", may(31), 120, 1200000});
    spells({{june(10), june(20), "1", "2026", "05", "02", "", june(10), "1"}});
    away(june(10), june(20), 2);
    CPR.clear();
    CPR.DESCRIPCION = "as found";
    Lq67sModule m;
    m.Fact_d = 1;
    m.TBC.BSCVAC_VECT = "C";
    m.TBC.AGRUP_CPT_ORD = "BAS";
    m.TBC.F_CORTE = c.cut;
    m.MOVER_VAC_VECT();
    EXPECT_DOUBLE_EQ(m.W_DIASA_d, 9);
    EXPECT_DOUBLE_EQ(m.W_BasSalAnt_d, c.value);
    EXPECT_EQ(CPR.DESCRIPCION.trim(), "as found");
    ASSERT_EQ(m.LOCQVAC.records(), 1u);
    EXPECT_EQ(m.LOCQVAC.entries()[0].SUMA, "0");  // paid in an earlier month
    EXPECT_EQ(m.LOCQVAC.entries()[0].PAGO, "0");
  }
}

// A pay period that starts on or after the month's first day values no days before the leave.
TEST_F(Lq67sVacationsTest, APayPeriodOfTheMonthValuesNoDaysBefore) {
  calendarRow("2026", "07", "01", july(1), july(15));
  test::addAccrual({"E1", "Q", "N", "2026", "07", "01", "0001", july(15), 120, 1200000});
  spells({{june(10), june(20), "1", "2026", "07", "01", "", june(10), "1"}});
  away(june(10), june(20), 2);
  Lq67sModule m;
  m.Fact_d = 1;
  m.TBC.BSCVAC_VECT = "C";
  m.TBC.AGRUP_CPT_ORD = "BAS";
  m.MOVER_VAC_VECT();
  EXPECT_DOUBLE_EQ(m.W_BasSalAnt_d, 0);
  ASSERT_EQ(m.LOCQVAC.records(), 1u);
  EXPECT_EQ(m.LOCQVAC.entries()[0].SUMA, "0");  // paid in a later month
}

// "C": a spell of the run's own pay period that begins on 5 July leaves 4 working days of July
// before it (1st to 4th): 4 x 8 x 10,000 = 320,000.
TEST_F(Lq67sVacationsTest, WorkingDaysOfTheNextMonthBeforeALaterSpell) {
  spells({{july(5), july(15), "1", "2026", "06", "01", "", july(5), "1"}});
  GLO.W_VAC = 2;
  Lq67sModule m;
  m.Fact_d = 1;
  m.TBC.BSCVAC_VECT = "C";
  m.MOVER_VAC_VECT();
  EXPECT_DOUBLE_EQ(m.LOC.DIAS_SAL_SIG, 4);
  EXPECT_DOUBLE_EQ(m.LOC.VLR_SAL_SIG, 320000);
  EXPECT_EQ(m.LOCQVAC.records(), 1u);
}

// The days from the liquidated hours of the vacation concepts (0200: 40 hours, 600,000 in this
// run; 24 hours, 360,000 paid on 15 June in the first fortnight):
//  - "H" first fortnight: 40 / 8 = 5 days; second fortnight "HP": 5 + 24 / 8 = 8;
//  - "HM": 5, but 0 when the whole spell (3 to 10 June) lies in the payroll period, and 0 in the
//    second fortnight, whose month already liquidated vacation hours;
//  - "AMA_M": 5 in the first fortnight (no earlier hours), 8 in the second;
//  - "FactPresD25M" "A": no days, the value 600,000; in the second fortnight 960,000.
TEST_F(Lq67sVacationsTest, DaysFromTheLiquidatedHours) {
  struct Case {
    const char* name;
    const char* indVac;
    bool second;
    rt::Day leave, back;
    const char* factPres;
    double days, value;
  };
  const std::vector<Case> cases = {
      {"H", "H", false, may(20), june(20), "", 5, 0},
      {"HP second", "HP", true, may(20), june(20), "", 8, 0},
      {"HC first", "HC", false, may(20), june(20), "", 5, 0},
      {"HM outside", "HM", false, may(20), june(20), "", 5, 0},
      {"HM inside", "HM", false, june(3), june(10), "", 0, 0},
      {"HM second", "HM", true, may(20), june(20), "", 0, 0},
      {"AMA_M first", "AMA_M", false, may(20), june(20), "", 5, 0},
      {"AMA_M second", "AMA_M", true, may(20), june(20), "", 8, 0},
      {"A first", "H", false, may(20), june(20), "A", 0, 600000},
      {"A second", "HP", true, may(20), june(20), "A", 0, 960000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (c.second) {
      test::addAccrual({"E1", "Q", "N", "2026", "06", "01", "0200", june(15), 24, 360000});
      GLO.PRD = "02";
      GLO.F_INICIAL = june(16);
      GLO.F_FINAL = june(30);
    }
    earned("0200", 40, 600000);
    away(c.leave, c.back, 2);
    Lq67sModule m;
    method(m, c.indVac);
    m.TBC.FACTPRESD25M = c.factPres;
    m.TOMAHRSMLQ();
    EXPECT_DOUBLE_EQ(m.w_Dias_d, c.days);
    EXPECT_DOUBLE_EQ(m.VVac_d, c.value);
  }
}

// "HV": the days from the hours (40 / 8 = 5), valued at the value of the vacation concepts per
// day (600,000 / 5 = 120,000) times the days: 600,000. Without an enrolment in the entry's
// service nothing is valued.
TEST_F(Lq67sVacationsTest, HoursValuedPerDay) {
  for (bool enrolled : {true, false}) {
    SCOPED_TRACE(enrolled);
    startOver();
    if (enrolled) enrolledInS();
    QESE.get(1);
    earned("0200", 40, 600000);
    Lq67sModule m;
    method(m, "HV");
    m.TOMAHRSMLQ();
    EXPECT_DOUBLE_EQ(m.w_Dias_d, 5);
    EXPECT_DOUBLE_EQ(m.VVac_d, enrolled ? 600000 : 0);
  }
}

// "AMA" at the base declared for April, the month before the leave month (1,500,000 for 30
// days: 50,000 a day), a spell from 20 May back on 11 June:
//  - no vector ("BscVac_vect" "N"): the days from the vacation hours of this run (80 / 8 = 10):
//    500,000; with "PagVacMes" "S" the records' 10 June days replace them (the hours say 6):
//    500,000 as well;
//  - the vector ("H"): 10 days of June marked and counted: 500,000.
TEST_F(Lq67sVacationsTest, AtThePreviousMonthsBase) {
  struct Case {
    const char* name;
    const char* mode;
    const char* pagVacMes;
    double hours;
  };
  for (const Case& c : std::vector<Case>{{"hours", "N", "", 80},
                                         {"records replace the hours", "N", "S", 48},
                                         {"vector", "H", "", 0}}) {
    SCOPED_TRACE(c.name);
    startOver();
    enrolledInS();
    declaredBase("2026", "04", 1500000, 30);
    spells({{may(20), june(11), "1", "2026", "05", "02"}});
    away(may(20), june(11), 3);
    if (c.hours > 0) earned("0200", c.hours, 1000000);
    Lq67sModule m;
    method(m, "AMA");
    m.TBC.BSCVAC_VECT = c.mode;
    m.TBC.PAGVACMES = c.pagVacMes;
    m.BUSCARVACMES();
    EXPECT_DOUBLE_EQ(m.w_Dias_d, 10);
    EXPECT_DOUBLE_EQ(m.VVac_d, 500000);
  }
}

// "C", spell by spell: two spells of June, not paid in a pay period (their days add to the
// month), 3 to 8 June (5 days) and 20 to 23 June (3 days), both at May's declared 50,000 a day:
// the previous month's base runs once per spell, 250,000 + 150,000 = 400,000, for the 8 days the
// vector counted. The employee's dates are put back after the spell walk.
TEST_F(Lq67sVacationsTest, SpellBySpell) {
  enrolledInS();
  declaredBase("2026", "05", 1500000, 30);
  spells({{june(3), june(8)}, {june(20), june(23)}});
  away(june(3), june(23), 9);
  Lq67sModule m;
  method(m, "AMA");
  m.TBC.BSCVAC_VECT = "C";
  m.TBC.PAGVACMES = "S";
  m.BUSCARVACMES();
  EXPECT_EQ(m.LOCQVAC.records(), 2u);
  EXPECT_DOUBLE_EQ(m.w_Dias_d, 8);
  EXPECT_DOUBLE_EQ(m.VVac_d, 400000);
  EXPECT_EQ(GLO.F_SAL_R, june(3));
  EXPECT_EQ(GLO.F_REG_R, june(23));
}

// "VA1" over a spell from 20 May back on 11 June paid in the pay period 2026/05/02 (16-31 May):
// 10 days (1st to 10th) at that period's variable pay per day, 0001 with 1,200,000 for 120 hours
// (15 days): 80,000 x 10 = 800,000. "PagaVacDia31" "S" with a last day on the 30th (back on
// 1 July) counts the 31st as well: 1 to 30 June + 1 = 31 days, 2,480,000, and LOC:DIA31 1.
// "VA" counts no days, so it values none. A vacation paid in the current period is valued from
// this run's movements (0001: 600,000 for 60 hours, 7.5 days: 80,000 a day).
TEST_F(Lq67sVacationsTest, AtThePayPeriodsVariablePay) {
  struct Case {
    const char* name;
    const char* indVac;
    const char* dia31;
    rt::Day back;
    const char* payMonth;
    const char* payPeriod;
    double days, value;
    std::int32_t dia31Set;
  };
  const std::vector<Case> cases = {
      {"VA1", "VA1", "", june(11), "05", "02", 10, 800000, 0},
      {"VA1 day 31", "VA1", "S", july(1), "05", "02", 31, 2480000, 1},
      {"VA", "VA", "", june(11), "05", "02", 0, 0, 0},
      {"VA1 paid now", "VA1", "", june(11), "06", "01", 10, 800000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"Agrup_Cpt_BH", "BAS", "Ag"}});
    calendarRow("2026", "05", "02", may(16), may(31));
    calendarRow("2026", "06", "01", june(1), june(15));
    test::addMovement({"Q", "N", "2026", "05", "02", "E1", "0001", "", 120, 1200000, 0});
    earned("0001", 60, 600000);
    spells({{may(20), c.back, "1", "2026", c.payMonth, c.payPeriod}});
    away(may(20), c.back, 3);
    Lq67sModule m;
    method(m, c.indVac);
    m.TBC.PAGAVACDIA31 = c.dia31;
    m.BUSCARVACMES();
    EXPECT_DOUBLE_EQ(m.w_Dias_d, c.days);
    EXPECT_DOUBLE_EQ(m.VVac_d, c.value);
    EXPECT_EQ(m.LOC.DIA31, c.dia31Set);
    // The period calendar is left on the run's own period.
    EXPECT_EQ(CPR.ANO.trim() + CPR.MES.trim() + CPR.PERIODO.trim(), "20260601");
  }
}

// "HB": the days at the hourly salary (10 x 8 x 10,000 = 800,000), replaced by the pay period's
// variable pay when it has any (80,000 x 10 = 800,000 at 1,200,000 for 120 hours; 1,500,000 for
// 120 hours gives 1,000,000); without the grouping, or a period without variable pay, the
// hourly salary stays.
TEST_F(Lq67sVacationsTest, HourlySalaryOrVariablePay) {
  struct Case {
    const char* name;
    bool grouping;
    double variable;
    double value;
  };
  for (const Case& c : std::vector<Case>{{"variable pay", true, 1500000, 1000000},
                                         {"no grouping", false, 1500000, 800000},
                                         {"no variable pay", true, 0, 800000}}) {
    SCOPED_TRACE(c.name);
    startOver();
    if (c.grouping) vars({{"Agrup_Cpt_BH", "BAS", "Ag"}});
    calendarRow("2026", "05", "02", may(16), may(31));
    if (c.variable > 0)
      test::addMovement({"Q", "N", "2026", "05", "02", "E1", "0001", "", 120, c.variable, 0});
    spells({{may(20), june(11), "1", "2026", "05", "02"}});
    away(may(20), june(11), 3);
    Lq67sModule m;
    method(m, "HB");
    m.BUSCARVACMES();
    EXPECT_DOUBLE_EQ(m.w_Dias_d, 10);
    EXPECT_DOUBLE_EQ(m.VVac_d, c.value);
  }
}

// A refused statement on the vacation records stops the liquidation for the employee: nothing is
// posted (a base of 1,200,000 would otherwise give a contribution), and the trace says why,
// whatever "Debug" says.
TEST_F(Lq67sVacationsTest, ARefusedStatementOnTheVacationRecordsPostsNothing) {
  for (const char* indVac : {"P", "VA1", "AMA"}) {
    SCOPED_TRACE(indVac);
    startOver();
    SYF.PROCESO_WEB = "Kova.exe";
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02,"
         " VAR_IMP_03) VALUES ('SALUD', 0, 100, 400, 0, 0)");
    VSY.SAL_MIN_LEGA = 1000000;
    vars({{"IndVac", indVac}, {"Agrup_Cpt_VC", "VAC"}, {"BscVac_vect", "C", "Ag"}});
    earned("0001", 120, 1200000);
    away(may(20), june(11), 3);
    exec("DROP TABLE VAC");
    LQ67S();
    EXPECT_TRUE(contribution().empty());
    EXPECT_EQ(tracesWith("ERROR LEYENDO VAC"), 1);
    EXPECT_EQ(tracesWith("Aporte No Liquidado por ERROR DE LECTURA Para E1"), 1);
  }
}

// The return date the month's vacations fill ("PagVacMes" "S" with no dates from the route)
// is put back with the leave date when the procedure ends.
TEST_F(Lq67sVacationsTest, TheEmployeesDatesArePutBack) {
  vars({{"IndVac", "AMA"}, {"PagVacMes", "S"}, {"BscVac_vect", "N", "Ag"},
        {"Agrup_Cpt_VC", "VAC"}});
  spells({{may(20), june(11)}});
  away(0, 0, 0);
  earned("0001", 120, 1200000);
  Lq67sModule m;
  m.run();
  EXPECT_DOUBLE_EQ(m.w_Dias_d, 10);  // the records were read and counted
  EXPECT_EQ(GLO.F_SAL_R, 0);
  EXPECT_EQ(GLO.F_REG_R, 0);
}

}  // namespace
}  // namespace tobra::concepts

namespace tobra::concepts {
namespace {

class Lq67sVacationsRunTest : public Lq67sVacationsTest {
 protected:
  void SetUp() override {
    Lq67sVacationsTest::SetUp();
    VSY.SAL_MIN_LEGA = 1000000;
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02,"
         " VAR_IMP_03) VALUES ('SALUD', 0, 100, 400, 0, 0)");
  }
};

// The whole procedure, first fortnight of June: 600,000 of ordinary pay (0001) and a spell from
// 20 May back on 11 June (10 days of June) whose days enter the base; the contribution is 4 % of
// the base liquidated.
//  - "P": 1,800,000 of vacation pay (0200) for 120 hours, 15,000 an hour x 8 x 10 = 1,200,000;
//    base 1,800,000, contribution 72,000;
//  - "VA1": paid in the pay period 2026/05/02 whose 0001 paid 1,200,000 for 120 hours (15
//    days), 80,000 a day x 10 = 800,000; base 1,400,000, contribution 56,000;
//  - "AMA" without a vector: the days are the vacation hours of this run, 120 / 8 = 15, at
//    April's declared base of 50,000 a day: 750,000; base 1,350,000, contribution 54,000.
TEST_F(Lq67sVacationsRunTest, TheMonthsVacationsEnterTheContribution) {
  struct Case {
    const char* indVac;
    double base, value;
  };
  for (const Case& c : std::vector<Case>{{"P", 1800000, 72000},
                                         {"VA1", 1400000, 56000},
                                         {"AMA", 1350000, 54000}}) {
    SCOPED_TRACE(c.indVac);
    startOver();
    enrolledInS();
    declaredBase("2026", "04", 1500000, 30);
    vars({{"IndVac", c.indVac}, {"Agrup_Cpt_VC", "VAC"}, {"Agrup_Cpt_BH", "BAS", "Ag"},
          {"BscVac_vect", "N", "Ag"}});
    calendarRow("2026", "05", "02", may(16), may(31));
    test::addMovement({"Q", "N", "2026", "05", "02", "E1", "0001", "", 120, 1200000, 0});
    spells({{may(20), june(11), "1", "2026", "05", "02"}});
    away(may(20), june(11), 3);
    earned("0001", 60, 600000);
    earned("0200", 120, 1800000);
    LQ67S();
    test::expectMovements(contribution(), {{"0300", 0, c.value}});
    const std::vector<MEFT_Record> rows = detailRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0].VAR_SALUD_PREP, c.base, 1e-6);  // the base liquidated
  }
}

// A half-time worker (working-day code "P", 60 hours a fortnight of the payroll type's 15 x 8 =
// 120: factor 0.5) on the same spell (10 days of June), whose pay period 2026/05/02 paid 0001
// 600,000 for 60 hours: 60 / (8 x 0.5) = 15 days of 4 hours, 40,000 a day, x 10 = 400,000 ("VA1";
// "HB" replaces its hourly value by the same variable pay). This run's ordinary pay 300,000:
// base 700,000, contribution 4 % = 28,000 (not 60 / 8 x 0.5 = 3.75 days, 160,000 a day and
// 1,600,000 of vacation).
TEST_F(Lq67sVacationsRunTest, APartTimersVacationAtThePayPeriodsVariablePay) {
  for (const char* indVac : {"VA1", "HB"}) {
    SCOPED_TRACE(indVac);
    startOver();
    enrolledInS();
    EMP.JORNADA = "P";
    EMP.N_HRS_P = 60;
    vars({{"IndVac", indVac}, {"Agrup_Cpt_VC", "VAC"}, {"Agrup_Cpt_BH", "BAS", "Ag"},
          {"BscVac_vect", "N", "Ag"}});
    calendarRow("2026", "05", "02", may(16), may(31));
    test::addMovement({"Q", "N", "2026", "05", "02", "E1", "0001", "", 60, 600000, 0});
    spells({{may(20), june(11), "1", "2026", "05", "02"}});
    away(may(20), june(11), 3);
    earned("0001", 30, 300000);
    LQ67S();
    test::expectMovements(contribution(), {{"0300", 0, 28000}});
    const std::vector<MEFT_Record> rows = detailRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0].VAR_SALUD_PREP, 700000, 1e-6);
  }
}

}  // namespace
}  // namespace tobra::concepts

namespace tobra::concepts {
namespace {

// Without a vector of its own ("BscVac_vect" blank, leaving in the period: state 2) the count
// takes the vector of the route's first spell, with each day's state: a spell from 10 June back
// on 20 June whose days 10 to 14 the route marked in state 2 and 15 to 19 in state 5 counts the
// 5 days of its own state (the window is the payroll period, 1 to 15 June, extended to the last
// vacation day). With "Debug" 2 every day of the vector taken is traced.
TEST_F(Lq67sVacationsTest, TheRoutesVectorWithTheStateOfEachDay) {
  veks::GLOQVAC_Entry spell;
  spell.RECORD.EMPLEADO = "E1";
  spell.RECORD.F_SAL_R = june(10);
  spell.RECORD.F_REG_R = june(20);
  spell.RECORD.ESTADO = "1";
  spell.W_VAC = 2;
  for (int i = 0; i < 10; ++i) {
    spell.VECTORFECHA[static_cast<std::size_t>(i)].FECHA = june(10) + i;
    spell.VECTORFECHA[static_cast<std::size_t>(i)].VACACIONES = "V";
    spell.VECTORFECHA[static_cast<std::size_t>(i)].WVAC = i < 5 ? "2" : "5";
  }
  static_cast<veks::GLOQVAC_Entry&>(frame::GLOQVAC) = spell;
  frame::GLOQVAC.add();
  away(june(10), june(20), 2);
  Lq67sModule m;
  method(m, "AMA");
  m.TBC.BSCVAC_VECT = "";
  m.TBC.PAGVACMES = "N";
  m.TBC.DEBUG = 2;
  m.BUSCARIBCAMA_ANTERIOR();
  EXPECT_DOUBLE_EQ(m.w_Dias_d, 5);
  EXPECT_EQ(m.LOCQVAC.records(), 1u);
  EXPECT_EQ(tracesWith(" VECTORFECHA "), 90);
  EXPECT_EQ(tracesWith(" CONTAR_VFEC contado y retirado "), 5);
}

// The detail row carries the working days around the month's spells ("BscVac_vect" "C", "AMA"
// at May's declared 50,000 a day): a spell paid in the pay period 2026/05/02 (16-31 May), leaving
// on 10 June, leaves 9 days from 1 June valued at that period's 10,000 an hour: 9 x 8 x 10,000 =
// 720,000 (BASE_BON, days in BASE_SALBON); a spell of the run's own pay period that begins on
// 5 July leaves 4 days of July, 4 x 8 x 10,000 = 320,000 (BASE1, days in BENEF_PPG).
TEST_F(Lq67sVacationsRunTest, TheDetailRowCarriesTheDaysAroundTheSpells) {
  enrolledInS();
  declaredBase("2026", "05", 1500000, 30);
  vars({{"IndVac", "AMA"}, {"Agrup_Cpt_VC", "VAC"}, {"BscVac_vect", "C", "Ag"},
        {"Agrup_Cpt_ORD", "BAS", "Ag"}, {"PagVacMes", "S"}});
  calendarRow("2026", "05", "02", may(16), may(31));
  test::addAccrual({"E1", "Q", "N", "2026", "05", "02", "0001", may(31), 120, 1200000});
  spells({{june(10), june(20), "1", "2026", "05", "02", "", june(10), "1"},
          {july(5), july(15), "1", "2026", "06", "01", "", july(5), "1"}});
  away(june(10), july(15), 9);
  earned("0001", 60, 600000);
  LQ67S();
  const std::vector<MEFT_Record> rows = detailRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NEAR(rows[0].BASE_BON, 720000, 1e-6);
  EXPECT_NEAR(rows[0].BASE_SALBON, 9, 1e-12);
  EXPECT_NEAR(rows[0].BASE1, 320000, 1e-6);
  EXPECT_NEAR(rows[0].BENEF_PPG, 4, 1e-12);
  EXPECT_EQ(GLO.F_SAL_R, june(10));
  EXPECT_EQ(GLO.F_REG_R, july(15));
}

}  // namespace
}  // namespace tobra::concepts

namespace tobra::concepts {
namespace {

// Several spells (state 9) have no one pay period to value them at: "VA1" adds nothing, and an
// always-written trace row says so.
TEST_F(Lq67sVacationsTest, SeveralSpellsAtThePayPeriod) {
  vars({{"Agrup_Cpt_BH", "BAS", "Ag"}});
  spells({{june(3), june(8), "1", "2026", "05", "02"}, {june(20), june(23), "1", "2026", "06",
                                                        "01"}});
  away(june(3), june(23), 9);
  Lq67sModule m;
  method(m, "VA1");
  m.BUSCARVACMES();
  EXPECT_DOUBLE_EQ(m.VVac_d, 0);
  EXPECT_EQ(tracesWith("VACACIONES VARIOS PERIODOS: no se valorizan al periodo de pago "
                       "EMP:EMPLEADO E1"),
            1);
}

// Several spells (state 9) counted on the route's vector without a mode: a day the route marked
// as a returning spell's (state "3") counts only in a payroll type of 30-day periods. Days 10 to
// 14 June in state "2", 15 to 19 in state "3", window from the leave to the return (10 to 20
// June): 10 days under a type of 30 days, 5 under the fortnightly type of 15.
TEST_F(Lq67sVacationsTest, ReturningDaysOfSeveralSpells) {
  for (double periodDays : {30.0, 15.0}) {
    SCOPED_TRACE(periodDays);
    startOver();
    TNM.DIAS_P = periodDays;
    veks::GLOQVAC_Entry spell;
    spell.RECORD.F_SAL_R = june(10);
    spell.RECORD.F_REG_R = june(20);
    for (int i = 0; i < 10; ++i) {
      auto& slot = spell.VECTORFECHA[static_cast<std::size_t>(i)];
      slot.FECHA = june(10) + i;
      slot.VACACIONES = "V";
      slot.WVAC = i < 5 ? "2" : "3";
    }
    static_cast<veks::GLOQVAC_Entry&>(frame::GLOQVAC) = spell;
    frame::GLOQVAC.add();
    frame::GLOQVAC.add();
    away(june(10), june(20), 9);
    Lq67sModule m;
    method(m, "AMA");
    m.TBC.BSCVAC_VECT = "";
    m.TBC.PAGVACMES = "N";
    m.BUSCARIBCAMA_ANTERIOR();
    EXPECT_DOUBLE_EQ(m.w_Dias_d, periodDays == 30 ? 10 : 5);
    EXPECT_EQ(m.LOCQVAC.records(), 2u);
  }
}

}  // namespace
}  // namespace tobra::concepts

namespace tobra::concepts {
namespace {

// The vacation buckets of the detail row, the whole procedure spell by spell ("BscVac_vect" "C",
// "PagVacMes" "S", "AMA" at May's declared base of 50,000 a day), a spell paid in the run's own
// pay period 2026/06/01:
//  - within the month, 3 June back on 8 June: 5 days, 250,000, all of this month: BASE_DED
//    250,000 for 5 days (BASE_RETEXE), nothing for next month;
//  - across the month's end, 25 June back on 6 July: 11 days (25 June to 5 July), 550,000; this
//    month holds 6 of them, 550,000 / 11 x 6 = 300,000 (BASE_DED, 6 days), next month the other
//    250,000 for 5 days (SALUD_PREP_APLI, DEPEN_APLIC).
TEST_F(Lq67sVacationsRunTest, TheDetailRowCarriesTheVacationBuckets) {
  struct Case {
    const char* name;
    rt::Day leave, back;
    double month, monthDays, next, nextDays;
  };
  for (const Case& c : std::vector<Case>{{"within", june(3), june(8), 250000, 5, 0, 0},
                                         {"across", june(25), july(6), 300000, 6, 250000, 5}}) {
    SCOPED_TRACE(c.name);
    startOver();
    enrolledInS();
    declaredBase("2026", "05", 1500000, 30);
    vars({{"IndVac", "AMA"}, {"BscVac_vect", "C", "Ag"}, {"PagVacMes", "S"}});
    spells({{c.leave, c.back, "1", "2026", "06", "01", "", c.leave, "1"}});
    away(c.leave, c.back, 2);
    earned("0001", 60, 600000);
    LQ67S();
    const std::vector<MEFT_Record> rows = detailRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0].BASE_DED, c.month, 1e-6);
    EXPECT_NEAR(rows[0].BASE_RETEXE, c.monthDays, 1e-12);
    EXPECT_NEAR(rows[0].SALUD_PREP_APLI, c.next, 1e-6);
    EXPECT_NEAR(rows[0].DEPEN_APLIC, c.nextDays, 1e-12);
  }
}

}  // namespace
}  // namespace tobra::concepts
