// LQ003, the allowance proportion by vacation day bands: the band table of rules A to D, the
// day counter, the February completion and the two proportions around a vacation.
#include "concepts/values/lq003_fixture.h"

#include "platform/data/allowance_queues.h"
#include "platform/data/tables/allowances.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/vacation.h"
#include "restriction/restriction_values.h"

namespace tobra::concepts::lq003_test {

using lq003_detail::bandValue;
using lq003_detail::countDays;

// V = 150,000 (a fortnight; V/15 = 10,000) for d days beyond the first 30. Rule B's first row,
// 2 x V + V/15 x (d - 45), is below 0 for every d of 0 or less: it floors at 0.
TEST(Lq003Bands, TheBandTableOfRulesAToD) {
  const double V = 150000;
  const int ds[] = {-5, 0, 10, 15, 20, 40, 50, 70};
  const double want[4][8] = {
      // -5       0        10       15       20       40       50       70
      {450000, 450000, 250000, 450000, 300000, 400000, 450000, 450000},     // A
      {0, 0, 150000, 150000, 200000, 300000, 350000, 550000},               // B
      {150000, 150000, 150000, 150000, 200000, 250000, 350000, 150000},     // C
      {0, 0, 100000, 300000, 150000, 250000, 300000, 300000},               // D
  };
  for (int r = 0; r < 4; ++r)
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE(std::string("rule ") + static_cast<char>('A' + r) + " d " +
                   std::to_string(ds[i]));
      EXPECT_DOUBLE_EQ(bandValue(static_cast<char>('A' + r), ds[i], V), want[r][i]);
    }
  int left = 0;
  bandValue('C', 40, V, &left);
  EXPECT_EQ(left, 10);
}

TEST(Lq003Bands, TheDayCounter) {
  EXPECT_EQ(countDays(rt::date(1, 1, 2026), rt::date(1, 31, 2026), true), 30);
  EXPECT_EQ(countDays(rt::date(1, 31, 2026), rt::date(2, 28, 2026), true), 29);
  EXPECT_EQ(countDays(rt::date(1, 1, 2026), rt::date(1, 31, 2026), false), 31);
  EXPECT_EQ(countDays(rt::date(12, 20, 2026), rt::date(1, 10, 2027), true), 21);
}

class Lq003BandsTest : public Lq003Test {
 protected:
  void SetUp() override {
    Lq003Test::SetUp();
    test::periodAndItsMonth(june(1), june(30));
    conditioners("S", "S");
  }
  // The period's calendar row with conditioners 1 and 2.
  void conditioners(const char* one, const char* two) {
    test::exec("DELETE FROM CPR");
    test::exec(std::string("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, CON_PER_01, "
                           "CON_PER_02) VALUES ('M', 'N', '2026', '06', '01', '") +
               one + "', '" + two + "')");
    veks::invalidateRunCaches();
  }
  // The day bands of an allowance of V = 150,000 whose type has conditioner `conditioner`,
  // for the vacation state `state` leaving on `leave` and back on `back`.
  double bands(bool comp, std::int16_t conditioner, std::int32_t state, rt::Day leave,
               rt::Day back, const char* restVac = "") {
    m_ = lq003_detail::Lq003Module{};
    m_.vars_ = ConceptVariables("0700");
    m_.TBC.TIPCLD = calendar_;
    m_.TBC.RESTVAC = restVac;
    AXT.COND_PER = conditioner;
    GLO.W_VAC = state;
    GLO.F_SAL_R = leave;
    GLO.F_REG_R = back;
    GLO.W_VLR_LIQ = 150000;
    if (comp) {
      m_.PROPORCION_COMP();
    } else {
      m_.PROPORCION();
    }
    return GLO.W_VLR_LIQ;
  }
  lq003_detail::Lq003Module m_;
  const char* calendar_ = "N";  // "TipCld": "C" the commercial count
};

// The conditioner allows the period (June 2026, 30 days, calendar days).
TEST_F(Lq003BandsTest, AroundAVacationTheAllowanceIsPaidByTheBands) {
  // Conditioner 1, leaving on the 20th: back on 11 July, d = 40 - 30 = 10: V + V/15 x 10;
  // back on 16 July (d 15): 3 V; back on 21 August (d 51): 3 V.
  EXPECT_DOUBLE_EQ(bands(false, 1, 2, june(20), rt::date(7, 11, 2026)), 250000);
  EXPECT_EQ(m_.SALIRPORVAC_n, 2);
  EXPECT_DOUBLE_EQ(bands(false, 1, 2, june(20), rt::date(7, 16, 2026)), 450000);
  EXPECT_DOUBLE_EQ(bands(false, 1, 2, june(20), rt::date(8, 21, 2026)), 450000);
  // Conditioner 1, state 3, back on the 10th: the 21 days from the 10th to the 30th.
  EXPECT_DOUBLE_EQ(bands(false, 1, 3, rt::date(5, 20, 2026), june(10)), 10000.0 * 21);
  EXPECT_EQ(m_.SALIRPORVAC_n, 2);
  // State 1 back after the period: nothing, and the other controls still run.
  EXPECT_DOUBLE_EQ(bands(false, 1, 1, rt::date(5, 20, 2026), rt::date(7, 5, 2026)), 0);
  EXPECT_EQ(m_.SALIRPORVAC_n, 0);
  // The commercial-month proportion has no case for states 1 and 3: rule A only past the month.
  EXPECT_DOUBLE_EQ(bands(true, 1, 3, rt::date(5, 20, 2026), june(10)), 150000);
  EXPECT_EQ(m_.SALIRPORVAC_n, 2);
  // Conditioner 2, state 2, d exactly 15 (back on 16 July): rule B's V in both routines.
  EXPECT_DOUBLE_EQ(bands(false, 2, 2, june(20), rt::date(7, 16, 2026)), 150000);
  EXPECT_DOUBLE_EQ(bands(true, 2, 2, june(20), rt::date(7, 16, 2026)), 150000);
  // Conditioner 2, state 1: not liquidated.
  bands(false, 2, 1, rt::date(5, 20, 2026), rt::date(7, 5, 2026));
  EXPECT_EQ(m_.SALIRPORVAC_n, 1);
}

// The conditioner refuses the period.
TEST_F(Lq003BandsTest, APeriodTheConditionerRefuses) {
  conditioners("N", "N");
  QAXE.free();
  QAXE.clearBuffer();
  QAXE.RECORD.N_AUXILIO = "AX1";
  QAXE.RECORD.F_INI = rt::date(1, 1, 2026);
  QAXE.RECORD.F_FIN = rt::date(12, 31, 2026);
  QAXE.N_AUXILIO1 = "AX1";
  QAXE.addSorted(&QAXE_Entry::N_AUXILIO1);
  GLO.TBW.N_Prestamo = "AX1";
  AXE.clear();
  AXE.F_INI = rt::date(3, 3, 2020);  // another allowance's row in the buffer
  // "RestVac" blank: not liquidated.
  bands(false, 2, 2, june(20), rt::date(7, 21, 2026));
  EXPECT_EQ(m_.SALIRPORVAC_n, 1);
  // "RestVac" "IP", conditioner 2, state 2, back on 21 July (d 20): rule C, V + V/15 x 5; the
  // entry's policy code "LQ012" and the association in memory with the allowance's own dates.
  EXPECT_DOUBLE_EQ(bands(false, 2, 2, june(20), rt::date(7, 21, 2026), "IP"), 200000);
  EXPECT_EQ(m_.SALIRPORVAC_n, 2);
  EXPECT_EQ(GLO.TAB_C.Pol_Period.raw(), "LQ012");
  EXPECT_EQ(ASE.COND_PER, 2);
  EXPECT_EQ(ASE.CONCEPTO.trim(), "0700");
  EXPECT_EQ(ASE.FECHA_INI.date, rt::date(1, 1, 2026));
  EXPECT_EQ(ASE.FECHA_FIN.date, rt::date(12, 31, 2026));
  // Back inside the month (the 26th, 25 days counted): the days past the first fortnight, 10.
  EXPECT_DOUBLE_EQ(bands(false, 2, 2, june(20), june(26), "IP"), 100000);
  EXPECT_EQ(m_.SALIRPORVAC_n, 0);
  // Conditioner 1, rule D: back on 11 July (d 10): V/15 x 10; on the commercial month, back on
  // 1 July (d 0): two fortnights where the plain proportion pays none.
  EXPECT_DOUBLE_EQ(bands(false, 1, 2, june(20), rt::date(7, 11, 2026), "IP"), 100000);
  EXPECT_DOUBLE_EQ(bands(false, 1, 2, june(20), rt::date(7, 1, 2026), "IP"), 0);
  EXPECT_DOUBLE_EQ(bands(true, 1, 2, june(20), rt::date(7, 1, 2026), "IP"), 300000);
  QAXE.free();
}

// In the posting controller ("CONTROLAXE" "S", "RevCondic" "S"): an allowance whose type's
// conditioner 1 allows the period, for an employee back from vacation on the 10th (state 3), is
// paid the 21 days from the return, V/15 x 21, and the bands' verdict skips the vacation
// restriction that would refuse every posting of the employee.
TEST_F(Lq003BandsTest, TheControllerPostsWhatTheBandsDecided) {
  QAXE.free();
  QAXT.free();
  QAXE.clearBuffer();
  QAXE.RECORD.N_AUXILIO = "AX1";
  QAXE.RECORD.AUXILIO = "EDU";
  QAXE.N_AUXILIO1 = "AX1";
  QAXE.addSorted(&QAXE_Entry::N_AUXILIO1);
  QAXT.clearBuffer();
  QAXT.RECORD.AUXILIO = "EDU";
  QAXT.AUXILIO1 = "EDU";
  QAXT.COND_PER1 = 1;
  QAXT.addSorted(&QAXT_Entry::AUXILIO1);
  vars({{"CONTROLAXE", "S"}, {"RevCondic", "S"}, {"TipCld", "N"}});
  GLO.W_VAC = 3;
  GLO.F_SAL_R = rt::date(5, 20, 2026);
  GLO.F_REG_R = june(10);
  GLO.TAB_C.Pol_Restric = "RTDNP";
  restriction::RT.N_RCALL = 1;
  entries({{.valor = 150000, .nPrestamo = "AX1"}});
  LQ003();
  expectPosted({{"0700", "C0", 0, 10000.0 * 21}});
  EXPECT_EQ(GLO.TAB_C.Pol_Period.raw(), "LQ003");
  restriction::RT.N_RCALL = 0;
  GLO.W_VAC = 0;
  GLO.F_SAL_R = GLO.F_REG_R = 0;
  QAXE.free();
  QAXT.free();
}

// Several spells (state 9, conditioner 2): only a spell leaving in the period adds days, the days
// since the previous return (from the period's start before the first return) and the vacation
// days after the month less the fortnights paid in advance.
TEST_F(Lq003BandsTest, TheSpellWalk) {
  veks::GLOQVAC_Queue spells;
  const auto spell = [&](std::uint8_t state, rt::Day leave, rt::Day back) {
    spells.clearBuffer();
    spells.RECORD.F_SAL_R = leave;
    spells.RECORD.F_REG_R = back;
    spells.W_VAC = state;
    spells.add();
  };
  veks::setSpellsQueue(&spells);
  // One spell leaving on the 20th, back on 21 July: 1 to 30 June, 30 days, and of July's 20
  // vacation days the 5 past the first fortnight: 35 days, V/15 x 35.
  spell(2, june(20), rt::date(7, 21, 2026));
  EXPECT_DOUBLE_EQ(bands(false, 2, 9, june(20), rt::date(7, 21, 2026)), 350000);
  EXPECT_EQ(m_.SALIRPORVAC_n, 2);
  EXPECT_EQ(GLO.W_VAC, 9);
  EXPECT_EQ(GLO.F_REG_R, rt::date(7, 21, 2026));
  // A short vacation from the 3rd back on the 8th first: the days count from that return,
  // 8 to 30 June, 23, and the same 5: 28 days.
  spells.free();
  spell(5, june(3), june(8));
  spell(2, june(20), rt::date(7, 21, 2026));
  EXPECT_DOUBLE_EQ(bands(false, 2, 9, june(3), rt::date(7, 21, 2026)), 280000);
  // The commercial-month proportion leaves the value to the other controls.
  EXPECT_DOUBLE_EQ(bands(true, 2, 9, june(3), rt::date(7, 21, 2026)), 150000);
  EXPECT_EQ(m_.SALIRPORVAC_n, 0);
  veks::setSpellsQueue(nullptr);
}

// February's completion of a day count ending on its last day, on the commercial calendar.
TEST_F(Lq003BandsTest, FebruaryIsCompletedTo30Days) {
  lq003_detail::Lq003Module m;
  GLO.F_INICIAL = rt::date(2, 1, 2026);
  m.LOC.F_FIN_CAL = rt::date(2, 28, 2026);
  NOM.CALENDARIO = "C";
  m.FEBRERO();
  EXPECT_EQ(m.sumdiasfEB_n, 2);
  m.LOC.F_FIN_CAL = rt::date(2, 27, 2026);
  m.FEBRERO();
  EXPECT_EQ(m.sumdiasfEB_n, 0);
  NOM.CALENDARIO = "N";
  m.LOC.F_FIN_CAL = rt::date(2, 28, 2026);
  m.FEBRERO();
  EXPECT_EQ(m.sumdiasfEB_n, 0);
}

// The day count of the bands in February, a 31-day month and a 30-day month, on calendar days
// ("TipCld" "N") and on the commercial count ("C"): state 2, leaving on the 20th, conditioners 1
// (rule A) and 2 (rule B), V = 150,000, V/15 = 10,000. d = the days from the month's first day
// to the last day of vacation, less 30.
//   February (28 days), back on 2 March: calendar 1 Feb..1 Mar = 29 days, February counted as
//     its 30-day month: 31; commercial 30 + 1 - 1 + 1 = 31; d = 1 either way: rule A
//     V + V/15 x 1 = 160,000, rule B V = 150,000 (never the -160,000 of d = -1).
//   February, back on 16 March: 28 + 15 + 2 = 45, commercial 30 + 15 - 1 + 1 = 45; d = 15:
//     rule A 3V = 450,000, rule B V.
//   July (31 days), back on 11 August: calendar 31 + 10 = 41, d = 11: A 150,000 + 110,000 =
//     260,000; commercial 30 + 10 - 1 + 1 = 40, d = 10: A 250,000; B V on both.
//   July, back on 1 August (last vacation day the 31st): the return is taken as the 31st, the
//     vacation does not pass the month: V stands on both.
//   June (30 days), back on 11 July: 30 + 10 = 40 on both, d = 10: A 250,000, B V.
TEST_F(Lq003BandsTest, TheBandsCountTheirDaysOnTheMonthOf30) {
  struct Case {
    const char* name;
    rt::Day monthStart, back;
    const char* calendar;
    double ruleA, ruleB;
  };
  const rt::Day feb = rt::date(2, 1, 2026), jul = rt::date(7, 1, 2026);
  const std::vector<Case> cases = {
      {"February, back 2 March, calendar", feb, rt::date(3, 2, 2026), "N", 160000, 150000},
      {"February, back 2 March, commercial", feb, rt::date(3, 2, 2026), "C", 160000, 150000},
      {"February, back 16 March, calendar", feb, rt::date(3, 16, 2026), "N", 450000, 150000},
      {"February, back 16 March, commercial", feb, rt::date(3, 16, 2026), "C", 450000, 150000},
      {"July, back 11 August, calendar", jul, rt::date(8, 11, 2026), "N", 260000, 150000},
      {"July, back 11 August, commercial", jul, rt::date(8, 11, 2026), "C", 250000, 150000},
      {"July, back 1 August, calendar", jul, rt::date(8, 1, 2026), "N", 150000, 150000},
      {"July, back 1 August, commercial", jul, rt::date(8, 1, 2026), "C", 150000, 150000},
      {"June, back 11 July, calendar", june(1), rt::date(7, 11, 2026), "N", 250000, 150000},
      {"June, back 11 July, commercial", june(1), rt::date(7, 11, 2026), "C", 250000, 150000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int month = rt::monthOf(c.monthStart);
    test::periodAndItsMonth(c.monthStart, rt::date(month, rt::lastDayOfMonth(month, 2026), 2026));
    calendar_ = c.calendar;
    const rt::Day leave = c.monthStart + 19;
    EXPECT_DOUBLE_EQ(bands(false, 1, 2, leave, c.back), c.ruleA);
    EXPECT_DOUBLE_EQ(bands(false, 2, 2, leave, c.back), c.ruleB);
    EXPECT_DOUBLE_EQ(bands(true, 2, 2, leave, c.back), c.ruleB);
  }
}

}  // namespace tobra::concepts::lq003_test
