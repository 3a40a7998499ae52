// LQ26A, the method by days, its subtractions and its calendar rules. The fixture is in
// lq26a_fixture.h (240 hours a month, 8-hour days, factor 1, 15-day periods, 1-15 March 2026);
// the routines are run on a module set up as the procedure leaves it before the method.
#include "concepts/transport/lq26a_fixture.h"

#include <functional>

#include "platform/data/tables/vacation.h"

namespace tobra::concepts::lq26a_detail {
namespace {

class Lq26aDays : public Lq26aTest {
 protected:
  // A module as LIQUIDAR leaves it: the subsidy of the period 70,000, factor 1, 8-hour days.
  static void ready(Lq26aModule& m) {
    m.TNMHORS_POR_MES = 240;
    m.Fact_d = 1;
    m.LOC.HRSDIA = 8;
    m.LOC.IND_P_LIQ = "0";
    m.TBC.VLR_SUB = 70000;
  }
  static void absence(rt::Day from, rt::Day to, double hours) {
    test::exec("INSERT INTO APE (EMPLEADO, AUSENCIA, F_INI, FECHA_FINAL, HORAS, HRS_DIA) VALUES "
               "('E1', 'NR', '" + rt::formatDate(from, "@D12") + "', '" +
               rt::formatDate(to, "@D12") + "', " + rt::numberText(hours) + ", 0)");
  }
  // A day of the non-working-day table of class N (VSY:CLASE_DIA "N" is the ordinary type).
  static void dayOff(rt::Day d, const char* type, const char* holiday) {
    test::exec("DELETE FROM DNH WHERE F_NOHABIL = '" + rt::formatDate(d, "@D12") + "'");
    test::exec(std::string("INSERT INTO DNH (CLASE, F_NOHABIL, CLASE_DIA, IND_FEST) VALUES ('N', '") +
               rt::formatDate(d, "@D12") + "', '" + type + "', '" + holiday + "')");
    veks::invalidateRunCaches();
  }
  // Ordinary days of type "N"; the Sundays from `firstSunday` to `last` of type "D".
  static void sundays(rt::Day firstSunday, rt::Day last) {
    VSY.CLASE_DIA = "N";
    GLO.TABD_CLASE = "N";
    for (rt::Day d = firstSunday; d <= last; d += 7) dayOff(d, "D", "N");
  }
  static void vacation(int cns, const char* state, rt::Day leave, rt::Day back) {
    test::exec("INSERT INTO VAC (EMPLEADO, ANO, CNS, ESTADO, F_SAL_R, F_REG_R) VALUES ('E1', "
               "2025, " + std::to_string(cns) + ", '" + state + "', '" +
               rt::formatDate(leave, "@D12") + "', '" + rt::formatDate(back, "@D12") + "')");
  }
};

// The total days of mode "S" (the month): 31 January on the calendar, 30 on 30-day months;
// February under "C" gains 2 days (1 in a leap year) and the subtractions look to 2 March.
TEST_F(Lq26aDays, ModeSCountsTheMonth) {
  struct Case {
    const char* name;
    rt::Day first, last;  // the month; the period is its first half
    const char* calendar;
    double days;
    int extra;
    rt::Day spanEnd;
  };
  const std::vector<Case> cases{
      {"January", rt::date(1, 1, 2026), rt::date(1, 31, 2026), "", 31, 0, rt::date(1, 31, 2026)},
      {"January, 30-day months", rt::date(1, 1, 2026), rt::date(1, 31, 2026), "C", 30, 0,
       rt::date(1, 30, 2026)},
      // 1..28 February: 28 - 1 + 1 + 2 = 30; the span runs 2 days on, to 2 March.
      {"February", rt::date(2, 1, 2026), rt::date(2, 28, 2026), "C", 30, 2, rt::date(3, 2, 2026)},
      {"February of a leap year", rt::date(2, 1, 2024), rt::date(2, 29, 2024), "C", 30, 1,
       rt::date(3, 1, 2024)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"CtlDiasMes", "S"}, {"BuscaPriLiq", "MC"}});
    NOM.CALENDARIO = c.calendar;
    GLO.F_I = c.first;
    GLO.F_F = c.last;
    GLO.F_INICIAL = c.first;
    GLO.F_FINAL = c.first + 14;
    Lq26aModule m;
    ready(m);
    m.TBC.TIPCLD = c.calendar;
    m.DIAS_();
    EXPECT_EQ(m.wTtlDia_d, c.days);
    EXPECT_EQ(m.sumdia_n, c.extra);
    EXPECT_EQ(static_cast<rt::Day>(m.f_fin_d), c.spanEnd);
    // The value of a day is the subsidy over the days of a month, 240 / 8 = 30.
    EXPECT_NEAR(m.W_LQ_d, 70000.0 / 30 * c.days, 1e-6);
  }
}

TEST_F(Lq26aDays, HowTheTotalDaysAreFound) {
  // "Q": the period is the span and TNM:DIAS_P the divisor: 15 days of 70,000 / 15.
  {
    vars({{"CtlDiasMes", "S"}});
    Lq26aModule m;
    ready(m);
    m.TBC.BASE_MES = "Q";
    m.DIAS_();
    EXPECT_EQ(m.wTtlDia_d, 15);
    EXPECT_EQ(m.LOC.DIVISORDIAS, 15);
    EXPECT_NEAR(m.W_LQ_d, 70000, 1e-6);
  }
  // "MC" for a hire on the 11th: 30 days and 10 before hiring.
  {
    startOver();
    vars({{"TpOrdinario", "MC"}});
    EMP.F_ANTIGUEDAD = march(11);
    Lq26aModule m;
    ready(m);
    m.f_ini_d = march(1);
    m.f_fin_d = march(31);
    m.HALLARORD();
    EXPECT_EQ(m.wTtlDia_d, 30);
    EXPECT_EQ(m.wDiaIng_n, 10);
  }
  // "P" with a contract expiring on the 20th and "liq:CtlVcmtCtr" "S": 1..20 = 20 days, and the
  // liquidation becomes the employee's last (first-liquidation count of the span).
  for (const char* setting : {"S", "N"}) {
    SCOPED_TRACE(setting);
    startOver();
    vars({{"TpOrdinario", "P"}});
    test::exec(std::string("INSERT INTO VSV (CLAVE, VALOR) VALUES ('liq:CtlVcmtCtr', '") +
               setting + "')");
    veks::invalidateRunCaches();
    EMP.F_VCMT_CONTR = march(20);
    GLO.F_FINAL = march(30);
    Lq26aModule m;
    ready(m);
    m.f_ini_d = march(1);
    m.f_fin_d = march(30);
    m.HALLARORD();
    EXPECT_EQ(m.wTtlDia_d, *setting == 'S' ? 20 : 15);
    EXPECT_EQ(m.LOC.IND_P_LIQ.trim(), *setting == 'S' ? "1" : "0");
  }
  // Diastll 0 and no period variable: TNM:DIAS_P.
  {
    startOver();
    vars({{"TpOrdinario", "V"}});
    Lq26aModule m;
    ready(m);
    m.HALLARORD();
    EXPECT_EQ(m.wTtlDia_d, 15);
  }
}

// A hire inside the span, normal mode with "MnjDiasLab" "S" on the commercial calendar, the
// demo's half-monthly subsidy (249,095 / 2 = 124,547.50 a half-month over its 15 days, 8,303.1667
// a day) or its monthly one (249,095 over 30 days). Each day before the hiring is taken off once:
//   - hired on 5 March, first half (1-15), "P", day classes "T": 15 - 4 = 11 days = 91,334.83;
//     with "TP" the days before the hiring are not taken off: 15 days = 124,547.50;
//   - hired on 20 March, second half (16-31, the 31st no day): 15 - 4 (16-19) = 11 days;
//   - hired on 5 March, the second half: no day of it before the hiring, 15 days; hired on the
//     31st, the 15 days less the 14 commercial days before him (16-30): 1 day, 8,303.17;
//   - "MC", hired on 31 March: 30 less the 29 commercial days before him = 1 day of 249,095 / 30
//     = 8,303.17 (the basic salary pays him one day), with "T" or "TP" alike; hired on the 20th,
//     30 - 19 = 11 days = 91,334.83.
TEST_F(Lq26aDays, EachDayBeforeTheHiringIsTakenOffOnce) {
  struct Case {
    const char* name;
    const char* ordinary;
    const char* classes;
    rt::Day hired, from, to;
    double subsidy, divisor, days;
  };
  const double half = 249095.0 / 2;
  const std::vector<Case> cases{
      {"first half, T", "P", "T", march(5), march(1), march(15), half, 15, 11},
      {"first half, TP", "P", "TP", march(5), march(1), march(15), half, 15, 15},
      {"second half, hired on the 20th", "P", "T", march(20), march(16), march(31), half, 15, 11},
      {"second half, hired in the first", "P", "T", march(5), march(16), march(31), half, 15, 15},
      // Hired on the 31st: the 14 commercial days 16-30 before him, 1 day, 8,303.17.
      {"second half, hired on the 31st", "P", "T", march(31), march(16), march(31), half, 15, 1},
      {"MC, hired on the 31st, T", "MC", "T", march(31), march(1), march(31), 249095, 30, 1},
      {"MC, hired on the 31st, TP", "MC", "TP", march(31), march(1), march(31), 249095, 30, 1},
      {"MC, hired on the 20th", "MC", "T", march(20), march(1), march(31), 249095, 30, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"MnjDiasLab", "S"}, {"DiasLab", c.classes}, {"TpOrdinario", c.ordinary},
          {"DivisorDIAS", c.divisor == 30 ? "30" : "15"}});
    NOM.CALENDARIO = "C";
    EMP.F_ANTIGUEDAD = c.hired;
    GLO.F_INICIAL = c.from;
    GLO.F_FINAL = c.to;
    Lq26aModule m;
    ready(m);
    m.TBC.VLR_SUB = c.subsidy;
    m.DIAS_();
    EXPECT_NEAR(m.W_LQ_d, c.subsidy / c.divisor * c.days, 1e-6);
  }
}

// CALCULALQ: the value per day and the days payable; the divisor and the negative review.
TEST_F(Lq26aDays, TheValue) {
  struct Case {
    const char* name;
    const char* revLqNeg;
    double daysOfPeriod, total, lost, divisor;
    double value;
    int alwaysRows;  // trace rows written whatever the debug setting
  };
  const std::vector<Case> cases{
      // 70,000 / 15 x (15 - 3) = 56,000.
      {"three days lost", "", 15, 15, 3, 15, 56000, 0},
      // A divisor of 0 takes TNM:DIAS_P: the same 56,000, said.
      {"divisor 0", "", 15, 15, 3, 0, 56000, 1},
      // 15 less 20 on a 15-day type: the total is taken as 30, 10 days of 70,000 / 15.
      {"negative, 15-day type", "S", 15, 15, 20, 15, 70000.0 / 15 * 10, 3},
      // 30 less 35 on a 30-day type stays -5 days of 70,000 / 30.
      {"negative, 30-day type", "S", 30, 30, 35, 30, -70000.0 / 30 * 5, 2},
      {"negative, not reviewed", "", 15, 15, 20, 15, -70000.0 / 15 * 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"RevLqNeg", c.revLqNeg}});
    TNM.DIAS_P = c.daysOfPeriod;
    Lq26aModule m;
    ready(m);
    m.wTtlDia_d = c.total;
    m.wDiaAus_d = c.lost;
    m.LOC.DIVISORDIAS = c.divisor;
    m.CALCULALQ();
    EXPECT_NEAR(m.W_LQ_d, c.value, 1e-6);
    EXPECT_EQ(static_cast<int>(traceRows().size()), c.alwaysRows);
  }
  // Divisor "U" in mode "MN": the value of a day is the subsidy itself (31 March days).
  startOver();
  vars({{"CtlDiasMes", "MN"}, {"Divisor", "U"}});
  Lq26aModule m;
  ready(m);
  m.TBC.VLR_SUB = 1000;
  m.DIAS_();
  EXPECT_EQ(m.LOC.DIVISORDIAS, 1);
  EXPECT_NEAR(m.W_LQ_d, 1000 * m.wTtlDia_d, 1e-6);
}

// An employee who retires inside the period is paid the days up to the retirement date, under
// a fixed total ("MC": 30 days; "P": the period's 15) as under a count of the span, whether the
// run's retirement control ended the period on that date or not, and whether the days classes
// count the whole span ("TP") or leave out the days after leaving ("T"): never a day twice.
// 30-day months; the value of a day is the subsidy of the period over TNM:DIAS_P.
TEST_F(Lq26aDays, ARetirementEndsThePaidDays) {
  const rt::Day none = 0;
  struct Case {
    const char* name;
    const char* ordinary;  // TpOrdinario
    const char* classes;   // DiasLab
    int half;              // 0 the month 1-31 March (30-day type), 2 the half-month 16-31
    rt::Day periodEnd;     // GLO:F_FINAL as the run leaves it
    rt::Day hired, retired;
    double value;
  };
  const rt::Day april10 = rt::date(4, 10, 2026), before = rt::date(12, 31, 2019);
  const std::vector<Case> cases{
      // 1..20 March: 20 days of 140,000 / 30 = 93,333.33.
      {"MC, the period to the 31st", "MC", "TP", 0, march(31), none, march(20), 140000.0 / 30 * 20},
      {"MC, the period ended on leaving", "MC", "TP", 0, march(20), none, march(20),
       140000.0 / 30 * 20},
      {"MC, the days after leaving not working days", "MC", "T", 0, march(31), none, march(20),
       140000.0 / 30 * 20},
      // Hired on the 5th (4 days before), leaving on the 20th: 5..20 = 16 days.
      {"MC, hired and leaving in the month", "MC", "TP", 0, march(31), march(5), march(20),
       140000.0 / 30 * 16},
      // Leaving after the period, or a retirement of an earlier contract: the whole 30 days.
      {"MC, leaving in April", "MC", "TP", 0, march(31), none, april10, 140000},
      {"MC, an earlier contract's retirement", "MC", "TP", 0, march(31), none, before, 140000},
      // 16..20 March: 5 days of 70,000 / 15 = 23,333.33.
      {"P, leaving on the 20th", "P", "TP", 2, march(31), none, march(20), 70000.0 / 15 * 5},
      {"P, the period ended on leaving", "P", "TP", 2, march(20), none, march(20),
       70000.0 / 15 * 5},
      // Leaving on the 31st, the half-month's last day: its 15 days.
      {"P, leaving on the 31st", "P", "TP", 2, march(31), none, march(31), 70000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"TpOrdinario", c.ordinary},
          {"MnjDiaTNM", "S"},
          {"MnjDiasLab", "S"},
          {"DiasLab", c.classes}});
    NOM.CALENDARIO = "C";
    if (c.half == 0) {
      TNM.DIAS_P = 30;
      GLO.F_INICIAL = march(1);
    } else {
      GLO.F_INICIAL = march(16);
    }
    GLO.F_FINAL = c.periodEnd;
    if (c.hired != none) EMP.F_ANTIGUEDAD = c.hired;
    EMP.F_RETIRO = c.retired;
    Lq26aModule m;
    ready(m);
    if (c.half == 0) m.TBC.VLR_SUB = 140000;
    m.DIAS_();
    EXPECT_NEAR(m.W_LQ_d, c.value, 1e-6);
  }
}

// By the days of the month (mode "S"), whether the span is the month or the period (base "Q"),
// leaving on the 20th ends it there: 1..20 March, 20 days of 140,000 / 30 (the month's days,
// 240 / 8); 1..15 and 16..20 for the half-months of base "Q", 70,000 / 15 a day.
TEST_F(Lq26aDays, ARetirementEndsTheDaysOfTheMonth) {
  struct Case {
    const char* base;
    rt::Day from, to;
    double value;
  };
  for (const Case& c : std::vector<Case>{{"", march(1), march(15), 140000.0 / 30 * 20},
                                         {"Q", march(1), march(15), 70000},
                                         {"Q", march(16), march(31), 70000.0 / 15 * 5}}) {
    SCOPED_TRACE(std::string(c.base) + " " + rt::dayText(c.from));
    startOver();
    vars({{"CtlDiasMes", "S"}});
    EMP.F_RETIRO = march(20);
    GLO.F_INICIAL = c.from;
    GLO.F_FINAL = c.to;
    Lq26aModule m;
    ready(m);
    m.TBC.VLR_SUB = *c.base == 'Q' ? 70000 : 140000;
    m.TBC.BASE_MES = c.base;
    m.DIAS_();
    EXPECT_NEAR(m.W_LQ_d, c.value, 1e-6);
  }
}

// The total of the day types of TiposdeDias ("TP"): "NF" adds the days of type N and those of
// type F of the span; in February on 30-day months the extra days come on top unless
// MNJFEBRERO is "N".
TEST_F(Lq26aDays, TotalOfDayTypes) {
  struct Case {
    const char* name;
    const char* types;
    const char* february;  // MNJFEBRERO
    rt::Day from, to;
    double days;
  };
  const rt::Day feb1 = rt::date(2, 1, 2026), feb28 = rt::date(2, 28, 2026);
  const std::vector<Case> cases{
      // 1..15 March: Sundays 1, 8, 15 (D), a day of type F on the 10th: 11 of N, 1 of F.
      {"N and F", "NF", "", march(1), march(15), 12},
      {"N", "N", "", march(1), march(15), 11},
      {"F", "F", "", march(1), march(15), 1},
      // February 2026: Sundays 1, 8, 15, 22: 24 days of N, and 2 days to reach 30.
      {"February", "NF", "", feb1, feb28, 26},
      {"February without its extra days", "NF", "N", feb1, feb28, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"TpOrdinario", "TP"}, {"MNJFEBRERO", c.february}});
    sundays(rt::date(2, 1, 2026), march(15));
    dayOff(march(10), "F", "S");
    NOM.CALENDARIO = "C";
    GLO.F_INICIAL = c.from;
    GLO.F_FINAL = c.to;
    Lq26aModule m;
    ready(m);
    m.TBC.TIPOSDEDIAS = c.types;
    m.f_ini_d = c.from;
    m.f_fin_d = c.to;
    m.HALLARORD();
    EXPECT_EQ(m.wTtlDia_d, c.days);
  }
}

// The Sunday control of the subtractions over April 2026 (Sundays 5, 12, 19, 26; 8-hour days,
// factor 1): a Sunday is lost when the six days before it hold less than the control hours (48
// unless HorasCtl says otherwise). The Sunday itself must be a working day of "diasLabDom" ("A"
// here: the weeks are then checked with "NDA").
TEST_F(Lq26aDays, SundayControl) {
  const auto april = [](int d) { return rt::date(4, d, 2026); };
  struct Case {
    const char* name;
    const char* check;  // VerDomingo, as the procedure read it
    std::vector<Var> vars;
    std::function<void()> setup;
    std::int32_t lost;
  };
  const Var dayClass{"diasLabDom", "A"};
  const std::vector<Case> cases{
      // Every week 6 x 8 = 48 hours: none lost.
      {"weeks worked", "S", {dayClass}, {}, 0},
      // A day of absence on Tuesday 7 April: 5 x 8 = 40 < 48, the Sunday of the 12th is lost.
      {"a day of absence", "S", {dayClass}, [&] { absence(april(7), april(7), 8); }, 1},
      {"control hours of 40", "S", {dayClass, {"HorasCtl", "40"}},
       [&] { absence(april(7), april(7), 8); }, 0},
      {"control off", "", {dayClass}, [&] { absence(april(7), april(7), 8); }, 0},
      // Hired on Wednesday 8 April: Monday and Tuesday count as worked, 4 + 2 days = 48 hours
      // (the Sunday of the 5th, before the hiring, is no working day and is not controlled).
      {"hired on the Wednesday", "S", {dayClass}, [&] { EMP.F_ANTIGUEDAD = april(8); }, 0},
      // A Sunday that the non-working-day table marks as a holiday is not controlled.
      {"a holiday Sunday", "S", {dayClass},
       [&] {
         absence(april(7), april(7), 8);
         dayOff(april(12), "D", "S");
       },
       0},
      // The default day class "NDT" leaves the Sunday itself out of the working days.
      {"default day class", "S", {}, [&] { absence(april(7), april(7), 8); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    sundays(april(5), april(26));
    if (c.setup) c.setup();
    Lq26aModule m;
    ready(m);
    m.TBC.TIPOSDEDIAS = "N";
    m.TBC.VERDOMINGO = c.check;
    m.f_ini_d = april(1);
    m.f_fin_d = april(30);
    m.RESTBAS();
    EXPECT_EQ(m.DOMREST_n, c.lost);
  }
}

// A monthly April by the days of the month (mode "S"): the subsidy of the period 140,000 over 30
// days; 16 absence hours on Tuesday 7 and Wednesday 8 April (2 days) also cost the Sunday of the
// 12th: 30 - 2 - 1 = 27 days, 140,000 / 30 x 27 = 126,000.
TEST_F(Lq26aDays, AbsencesAndTheirSundayByTheDaysOfTheMonth) {
  const auto april = [](int d) { return rt::date(4, d, 2026); };
  vars({{"CtlDiasMes", "S"}, {"diasLabDom", "A"}});
  sundays(april(5), april(26));
  absence(april(7), april(8), 16);
  GLO.MES = "04";
  GLO.F_I = GLO.F_INICIAL = april(1);
  GLO.F_F = GLO.F_FINAL = april(30);
  Lq26aModule m;
  ready(m);
  m.TBC.VLR_SUB = 140000;
  m.TBC.VERDOMINGO = "S";
  m.DIAS_();
  EXPECT_EQ(m.wTtlDia_d, 30);
  EXPECT_EQ(m.wDiaAus_d, 2);
  EXPECT_EQ(m.DOMREST_n, 1);
  EXPECT_NEAR(m.W_LQ_d, 126000, 1e-6);
}

TEST_F(Lq26aDays, Subtractions) {
  // Only full days of absence: 4 hours on the 2nd count 0, 8 on the 3rd count all.
  {
    absence(march(2), march(2), 4);
    absence(march(3), march(3), 8);
    Lq26aModule m;
    ready(m);
    m.f_ini_d = march(1);
    m.f_fin_d = march(15);
    m.AUSENCIAXDIA();
    EXPECT_EQ(m.whrsAus_d, 8);
  }
  // AplicaFactor with a factor of 0.5: 16 absence hours on 8-hour days are 2 days, doubled.
  {
    startOver();
    VSY.CLASE_DIA = "N";
    absence(march(2), march(3), 16);
    Lq26aModule m;
    ready(m);
    m.Fact_d = 0.5;
    m.TBC.TIPOSDEDIAS = "N";
    m.f_ini_d = march(1);
    m.f_fin_d = march(15);
    m.RESTBAS();
    EXPECT_EQ(m.wDiaAus_d, 4);
  }
  // The vacation table over the window 1-30 March: leave on the 10th, back on the 15th: 5
  // days; leave on the 20th, back in April: 20th to 30th, 11 days; a blank state: none.
  struct Vac {
    const char* state;
    rt::Day leave, back;
    double days;
  };
  for (const Vac& v : std::vector<Vac>{{"1", march(10), march(15), 5},
                                       {"1", march(20), rt::date(4, 5, 2026), 11},
                                       {"", march(10), march(15), 0}}) {
    startOver();
    vacation(1, v.state, v.leave, v.back);
    Lq26aModule m;
    ready(m);
    m.LOC.FINIINC = march(1);
    m.LOC.FFININC = march(30);
    m.VER_TABLAVAC();
    EXPECT_EQ(m.wDiaVac_d, v.days);
  }
  // The month window of a period ending on 31 March: 1 to 30 March.
  {
    startOver();
    GLO.F_FINAL = march(31);
    Lq26aModule m;
    m.MES_();
    EXPECT_EQ(m.LOC.FINIINC, march(1));
    EXPECT_EQ(m.LOC.FFININC, march(30));
  }
}

TEST_F(Lq26aDays, CalendarRules) {
  struct Feb {
    rt::Day end;
    const char* base;
    int extra;
  };
  for (const Feb& f : std::vector<Feb>{{rt::date(2, 28, 2026), "", 2},
                                       {rt::date(2, 29, 2024), "", 1},
                                       {rt::date(2, 27, 2026), "", 0},
                                       {rt::date(1, 31, 2026), "", 0},
                                       {rt::date(2, 28, 2024), "Q", 2}}) {
    SCOPED_TRACE(rt::dayText(f.end));
    Lq26aModule m;
    NOM.CALENDARIO = "C";
    m.TBC.BASE_MES = f.base;
    m.f_fin_d = f.end;
    m.MANEJOFEBRERO();
    EXPECT_EQ(m.sumdia_n, f.extra);
    NOM.CALENDARIO = "";  // neither calendar is commercial: none
    m.MANEJOFEBRERO();
    EXPECT_EQ(m.sumdia_n, 0);
  }
  // Day 31 paid: a period ending on 30 January reaches the 31st; one ending on 30 April stays.
  for (auto [end, expected] : std::vector<std::pair<rt::Day, rt::Day>>{
           {rt::date(1, 30, 2026), rt::date(1, 31, 2026)},
           {rt::date(4, 30, 2026), rt::date(4, 30, 2026)}}) {
    Lq26aModule m;
    GLO.F_FINAL = end;
    m.f_fin_d = end;
    m.VERIFICADIA_31();
    EXPECT_EQ(static_cast<rt::Day>(m.f_fin_d), expected);
  }
  // The vacation trimming of the span 1-30 March.
  struct Trim {
    const char* rule;
    std::uint8_t state;
    rt::Day leave, back;
    const char* kind;
    const char* pending;
    rt::Day from, to;
  };
  const rt::Day april2 = rt::date(4, 2, 2026), april3 = rt::date(4, 3, 2026);
  for (const Trim& t : std::vector<Trim>{
           {"S", 2, march(10), march(25), "", "", march(1), march(9)},
           {"VA", 2, march(10), march(25), "", "", march(1), march(30)},
           {"VA", 2, april3, rt::date(4, 20, 2026), "", "", march(1), april2},
           {"VE", 2, march(10), march(25), "N", "", march(1), march(30)},
           {"VE", 2, march(10), march(25), "V", "", march(1), march(9)},
           {"S", 3, rt::date(2, 20, 2026), march(12), "", "", march(12), march(30)},
           {"VA", 1, rt::date(2, 20, 2026), rt::date(4, 6, 2026), "", "S", march(1), march(30)},
           {"VA", 1, rt::date(2, 20, 2026), rt::date(4, 6, 2026), "", "", rt::date(4, 6, 2026),
            march(30)},
           {"", 2, march(10), march(25), "", "", march(1), march(30)}}) {
    SCOPED_TRACE(std::string(t.rule) + " " + std::to_string(t.state));
    Lq26aModule m;
    m.TBC.DIASVAC = t.rule;
    GLO.W_VAC = t.state;
    GLO.F_SAL_R = t.leave;
    GLO.F_REG_R = t.back;
    MOD.TIPOPERIODO = t.kind;
    GLO.BAS_PEN_V = t.pending;
    m.f_ini_d = march(1);
    m.f_fin_d = march(30);
    m.VERVAC();
    EXPECT_EQ(static_cast<rt::Day>(m.f_ini_d), t.from);
    EXPECT_EQ(static_cast<rt::Day>(m.f_fin_d), t.to);
  }
  // 30 days of April with its 4 Sundays left out ("D"): 26 working days, 4 to subtract.
  {
    vars({{"TumDom", ""}});
    Lq26aModule m;
    m.TBC.DIASLAB = "D";
    m.f_ini_d = rt::date(4, 1, 2026);
    m.f_fin_d = rt::date(4, 30, 2026);
    m.BUSDIASLAB();
    EXPECT_EQ(m.wDiaAus_d, 4);
  }
  // An empty span counts no days, never a negative total.
  {
    Lq26aModule m;
    m.f_ini_d = march(20);
    m.f_fin_d = march(9);
    EXPECT_EQ(m.spanDays(false), 0);
    EXPECT_EQ(m.spanDays(true), 0);
  }
}

// The February days of a vacation spanning the end of February (20 February to 5 March) in a
// February period on 30-day months: 2 extra days, once, also when another record that does not
// span it comes first.
TEST_F(Lq26aDays, FebruaryDaysOfAVacation) {
  for (bool otherFirst : {false, true}) {
    SCOPED_TRACE(otherFirst ? "another record first" : "alone");
    startOver();
    vars({{"RestaDiasVacFeb", "S"}});
    NOM.CALENDARIO = "C";
    GLO.F_INICIAL = rt::date(2, 1, 2026);
    if (otherFirst) vacation(1, "1", rt::date(2, 2, 2026), rt::date(2, 4, 2026));
    vacation(2, "1", rt::date(2, 20, 2026), rt::date(3, 5, 2026));
    vacation(3, "1", rt::date(2, 25, 2026), rt::date(3, 2, 2026));  // the rule is used up
    Lq26aModule m;
    m.TBC.TIPCLD = "C";
    m.LOC.PTIPDIA = "1";
    m.f_ini_d = rt::date(2, 1, 2026);
    m.f_fin_d = rt::date(2, 28, 2026);
    m.VAC_ESP();
    // Days of the ordinary type "1" (every date here): 20..28 February = 9, 25..28 = 4, and
    // 2..3 = 2 for the first record; plus 2 once.
    EXPECT_EQ(m.wDiaVac_d, 9 + 4 + 2 + (otherFirst ? 2 : 0));
  }
}

}  // namespace
}  // namespace tobra::concepts::lq26a_detail
