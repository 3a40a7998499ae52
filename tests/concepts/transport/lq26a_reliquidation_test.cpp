// LQ26A, the method by time and the month-end reliquidation, run whole. The fixture is in
// lq26a_fixture.h: subsidy 140,000 a month, 240 hours a month, 8-hour days, factor 1, 15-day
// periods, so the subsidy of the period (Vlr_Sub 1500) is 140,000 x 8 x 15 / 240 = 70,000. The
// base hours are the hours of 0001 (grouping GBH) in this run and, for the month, in the earlier
// half-month (ACU rows paid on 15 March).
#include <functional>

#include "concepts/transport/lq26a_fixture.h"
#include "platform/veks/periods.h"

namespace tobra::concepts::lq26a_detail {
namespace {

// The movements posted, concept, entry type and value (to the cent), in posting order.
void expectPosted(const std::vector<Lq26aTest::Posted>& got,
                  const std::vector<Lq26aTest::Posted>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].concepto, want[i].concepto);
    EXPECT_EQ(got[i].tipo, want[i].tipo);
    EXPECT_NEAR(got[i].valor, want[i].valor, 0.005);
  }
}

class Lq26aReliquidation : public Lq26aTest {
 protected:
  void SetUp() override {
    Lq26aTest::SetUp();
    member("GBH", "0001");
    member("GREL", "0050");
  }
  // Absence hours of E1 on one day.
  static void absentOn(rt::Day d, double hours) {
    test::exec("INSERT INTO APE (EMPLEADO, AUSENCIA, F_INI, HORAS) VALUES ('E1', 'NR', '" +
               rt::formatDate(d, "@D12") + "', " + rt::numberText(hours) + ")");
  }
  // E1 on vacation from `leave` to the day before `back`.
  static void onVacation(rt::Day leave, rt::Day back) {
    test::exec("INSERT INTO VAC (EMPLEADO, ANO, CNS, ESTADO, F_SAL_R, F_REG_R) VALUES ('E1', "
               "2026, 1, '1', '" + rt::formatDate(leave, "@D12") + "', '" +
               rt::formatDate(back, "@D12") + "')");
  }
  // E1 a half-timer: working day "P", 60 hours of a 120-hour half-month.
  static void halfTimer() {
    EMP.JORNADA = "P";
    EMP.N_HRS_P = 60;
  }
  // The second half-month, 16-31 March.
  static void secondHalf() {
    GLO.F_INICIAL = march(16);
    GLO.F_FINAL = march(31);
  }
};

TEST_F(Lq26aReliquidation, ByTime) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double hours;         // of 0001 in this run
    double value;         // posted under 0050; 0 nothing
    std::function<void()> setup;
  };
  const std::vector<Var> time{{"TpPago", "T"}, {"Agrup_Cpt_BH", "GBH", "Ag"}};
  auto with = [&](std::vector<Var> more) {
    std::vector<Var> all = time;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::vector<Case> cases{
      // The control base is the period's 15 x 8 = 120 hours: 70,000 x 96 / 120 = 56,000.
      {"96 of 120 hours", with({}), 96, 56000, {}},
      // The ceiling 160 lowers 170 hours to 160, equal to the control base: the whole subsidy,
      // with or without Tiempoigual (no earlier method set a value to keep).
      {"ceiling, Tiempoigual", with({{"TiempoTope", "160"}, {"Tiempoigual", "S"}}), 170, 70000,
       {}},
      {"ceiling", with({{"TiempoTope", "160"}}), 170, 70000, {}},
      // A first liquidation keeps its 170 hours, 70,000 x 170 / 160 = 74,375, but no period is
      // paid more than its subsidy: 70,000.
      {"ceiling, first liquidation", with({{"TiempoTope", "160"}}), 170, 70000,
       [] { EMP.IND_P_LIQ = ""; }},
      // So does a period that ends on the 31st.
      {"ceiling, period ending on the 31st", with({{"TiempoTope", "160"}}), 170, 70000,
       secondHalf},
      {"no grouping of base hours", {{"TpPago", "T"}}, 96, 0, {}},
      // Ctl_min with no cap: the minimum gives 0 and nothing is paid by time.
      {"Ctl_min, minimum 0", with({{"Ctl_min", "S"}}), 96, 0, {}},
      // "TL" without a ceiling: 0 - 0 licence hours is not positive, the value stays 0.
      {"TL without TiempoTope", with({{"Base_mes", "TL"}}), 96, 0, {}},
      // "S" adds the earlier half-month's hours in a later period: (60 + 60) / 120 = 70,000.
      {"base S, later period", with({{"Base_mes", "S"}}), 60, 70000,
       [] {
         secondHalf();
         paidEarlier("0001", march(10), 0, 60);
       }},
      // Rounded to whole days: 99 hours are 12.375 days, 12 days = 96 hours: 56,000.
      {"RedondeoBase S", with({{"RedondeoBase", "S"}}), 99, 56000, {}},
      // CtrolDia31 in the half-month 16-31 March: a worked 31st is no day of the month, 8 hours
      // less: 70,000 x (112 - 8) / 120 = 60,666.67; a 31st lost to a whole day of absence keeps
      // the 112 hours, 65,333.33, as does a period without a 31st; half a day of absence on the
      // 31st does not lose it.
      {"day 31 worked", with({{"CtrolDia31", "S"}}), 112, 70000.0 * 104 / 120, secondHalf},
      {"day 31 absent", with({{"CtrolDia31", "S"}}), 112, 70000.0 * 112 / 120,
       [] {
         secondHalf();
         absentOn(march(31), 8);
       }},
      {"day 31, half a day absent", with({{"CtrolDia31", "S"}}), 112, 70000.0 * 104 / 120,
       [] {
         secondHalf();
         absentOn(march(31), 4);
       }},
      {"no day 31 in the period", with({{"CtrolDia31", "S"}}), 112, 70000.0 * 112 / 120, {}},
      // RestaApe: 8 absence hours less: 88 / 120 of 70,000 = 51,333.33.
      {"RestaApe", with({{"RestaApe", "S"}}), 96, 51333.333333,
       [] { absentOn(march(4), 8); }},
      // A vacation on the 31st (25 March to 6 April) loses the 31st whatever its day type (the
      // ordinary "1") and the calendar: the 112 hours stay, 65,333.33; counted as a worked day
      // it was 60,666.67.
      {"day 31 on vacation", with({{"CtrolDia31", "S"}}), 112, 70000.0 * 112 / 120,
       [] {
         secondHalf();
         onVacation(march(25), rt::date(4, 6, 2026));
       }},
      {"day 31 on vacation, 30-day calendar", with({{"CtrolDia31", "S"}, {"TipCld", "C"}}), 112,
       70000.0 * 112 / 120,
       [] {
         secondHalf();
         onVacation(march(25), rt::date(4, 6, 2026));
       }},
      // A half-timer (60 hours a half-month: factor 0.5) who worked 45 of them: 45 / 60 of the
      // subsidy, 52,500, whether his hours are made full-time (90 of the full-time 120) or
      // "ProporFact" "S" keeps them his own (45 of his 60). The factor on both sides paid
      // 90 / 60 of it.
      {"half-timer, 45 of 60 hours", with({}), 45, 52500, halfTimer},
      {"half-timer, 45 of 60 hours, ProporFact S", with({{"ProporFact", "S"}}), 45, 52500,
       halfTimer},
      // The half-timer in 16-31 March with a worked 31st, 48 of his own hours: one day of his
      // off, 44 of his 60 (or 96 - 8 = 88 full-time hours of 120): 51,333.33.
      {"half-timer, day 31 worked", with({{"CtrolDia31", "S"}}), 48, 70000.0 * 44 / 60,
       [] {
         halfTimer();
         secondHalf();
       }},
      {"half-timer, day 31 worked, ProporFact S", with({{"CtrolDia31", "S"}, {"ProporFact", "S"}}),
       48, 70000.0 * 44 / 60,
       [] {
         halfTimer();
         secondHalf();
       }},
      // RestaApe for the half-timer: 4 of his hours absent on 4 March, 40 of 60 worked paid
      // (44 - 4) / 60 = 46,666.67 in either unit.
      {"half-timer, RestaApe", with({{"RestaApe", "S"}}), 44, 70000.0 * 40 / 60,
       [] {
         halfTimer();
         absentOn(march(4), 4);
       }},
      {"half-timer, RestaApe, ProporFact S", with({{"RestaApe", "S"}, {"ProporFact", "S"}}), 44,
       70000.0 * 40 / 60,
       [] {
         halfTimer();
         absentOn(march(4), 4);
       }},
      // The working days of the period ("PAA", day classes "T") with "TpVlrAux" blank: the
      // subsidy of the period over its 15 days, 14 worked after a day of absence: 65,333.33
      // (dividing by 1 paid 14 subsidies, 980,000).
      {"PAA, TpVlrAux blank", with({{"Base_mes", "PAA"}}), 0, 70000.0 / 15 * 14,
       [] { absentOn(march(4), 8); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    vars({{"Vlr_Sub", "1500"}});
    if (c.setup) c.setup();
    liquidated("0001", c.hours, 0);
    LQ26A();
    const auto got = posted();
    if (c.value == 0) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0].valor, c.value, 1e-4);
  }
}

// The window method "PA" under 30-day months: the last closed period ends on 28 February 2026;
// 15 commercial days back is 13 February (30-day February: 28 - 15 = 13). 40 hours paid in that
// window, 2 before it: 70,000 x 40 / 120 = 23,333.33.
TEST_F(Lq26aReliquidation, WindowBeforeThePeriod) {
  calendarRow("M", "N", "02", "02", rt::date(2, 16, 2026), rt::date(2, 28, 2026), "");
  test::exec("UPDATE CPR SET ESTADO = 'C' WHERE MES = '02'");
  veks::invalidateRunCaches();
  GLO.TIPO_NOM = "M";
  GLO.CLASE_NOM = "N";
  EXPECT_EQ(veks::O_PRDULT(march(1)), rt::date(2, 28, 2026));
  EXPECT_EQ(veks::O_PRDULT(rt::date(2, 27, 2026)), 0);  // none closed by then
  test::addAccrual({"E1", "M", "N", "2026", "02", "02", "0001", rt::date(2, 13, 2026), 40, 0});
  test::addAccrual({"E1", "M", "N", "2026", "02", "01", "0001", rt::date(2, 12, 2026), 2, 0});
  vars({{"Vlr_Sub", "1500"}, {"TpPago", "T"}, {"Agrup_Cpt_BH", "GBH", "Ag"},
        {"Base_mes", "PA"}, {"TipCld", "C"}});
  LQ26A();
  const auto got = posted();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR(got[0].valor, 70000.0 * 40 / 120, 1e-4);
  // "TpVlrAux" "D" takes the subsidy of the period a day at a time: the same 40 hours are 5 of
  // its 15 days, 23,333.33 (dividing by one day's 8 hours paid 350,000).
  test::exec("DELETE FROM MLQ");
  vars({{"TpVlrAux", "D"}});
  LQ26A();
  const auto daily = posted();
  ASSERT_EQ(daily.size(), 1u);
  EXPECT_NEAR(daily[0].valor, 70000.0 * 40 / 120, 1e-4);
}

// On a window that ends on a 31st the two calendars part: the last closed period ends on 31
// January; 15 days back on 30-day months (the 31st counts as the 30th) is 15 January, on the
// calendar 16 January. Hours paid on the 20th (40) count in both, on the 15th (8) only on 30-day
// months, on the 14th (2) in neither: 70,000 x 48 / 120 = 28,000 and 70,000 x 40 / 120.
TEST_F(Lq26aReliquidation, WindowEndingOnThe31st) {
  for (const char* calendar : {"C", "R"}) {
    SCOPED_TRACE(calendar);
    startOver();
    calendarRow("M", "N", "01", "02", rt::date(1, 16, 2026), rt::date(1, 31, 2026), "");
    test::exec("UPDATE CPR SET ESTADO = 'C' WHERE MES = '01'");
    veks::invalidateRunCaches();
    GLO.TIPO_NOM = "M";
    GLO.CLASE_NOM = "N";
    for (auto [day, hours] : std::vector<std::pair<int, double>>{{20, 40}, {15, 8}, {14, 2}})
      test::addAccrual({"E1", "M", "N", "2026", "01", "02", "0001", rt::date(1, day, 2026),
                        hours, 0});
    vars({{"Vlr_Sub", "1500"}, {"TpPago", "T"}, {"Agrup_Cpt_BH", "GBH", "Ag"},
          {"Base_mes", "PA"}, {"TipCld", calendar}});
    LQ26A();
    const auto got = posted();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0].valor, 70000.0 * (*calendar == 'C' ? 48 : 40) / 120, 1e-4);
  }
}

// The month-end reliquidation in the second half-month. The method pays the period's 70,000
// (no cap in salaries) unless a case says otherwise; 70,000 was paid in the first half-month
// (ACU, grouping GREL) for 120 hours.
TEST_F(Lq26aReliquidation, MonthEnd) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double earlierHours, hours;
    std::vector<Posted> posted;  // concept, type, hours, value
    std::function<void()> setup;
  };
  const std::vector<Var> month{{"Reliquida", "F"}, {"Agrup_Rel", "GREL"},
                               {"Agrup_Cpt_BH", "GBH", "Ag"}, {"Cpto_dev", "0056"},
                               {"Ver_tope_Salarios", "N"}};
  auto with = [&](std::vector<Var> more) {
    std::vector<Var> all = month;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::vector<Case> cases{
      // 224 hours: 140,000 x 224 / 240 = 130,666.67 -> 130,667 due; 60,667 now.
      {"120 + 104 hours", with({}), 120, 104, {{"0050", "1", 0, 60667}}, {}},
      {"120 + 120 hours", with({}), 120, 120, {{"0050", "1", 0, 70000}}, {}},
      // The method's own value 0 (no subsidy of the period): mode "F" still pays the difference.
      {"F, the method's value 0", with({{"Vlr_Sub", "0"}}), 120, 104, {{"0050", "1", 0, 60667}},
       [] { GLO.TAB_C.Valor = 0; }},
      // 60 + 36 = 96 hours: 56,000 due, 70,000 paid: 14,000 refunded, nothing for 0050.
      {"refund", with({}), 60, 36, {{"0056", "2", 0, 14000}}, {}},
      {"refund without a refund concept",
       {{"Reliquida", "F"}, {"Agrup_Rel", "GREL"}, {"Agrup_Cpt_BH", "GBH", "Ag"},
        {"Ver_tope_Salarios", "N"}},
       60, 36, {}, {}},
      // RespPrimliq: the period's own value stands.
      {"RespPrimliq", with({{"RespPrimliq", "S"}}), 120, 104, {{"0050", "1", 0, 70000}}, {}},
      // 140 earlier hours capped at the half-month's 15 x 8 + 8 (the 31st) = 128: 128 + 120 =
      // 248, capped at the month's 240: 140,000 due, 70,000 now. Without the cap: 260 hours,
      // 151,666.67 -> 151,667 due, 81,667 now.
      {"TopeHorasRL S", with({{"TopeHorasRL", "S"}}), 140, 120, {{"0050", "1", 0, 70000}}, {}},
      {"no hour caps", with({}), 140, 120, {{"0050", "1", 0, 81667}}, {}},
      // Rounding code "D": no rounding to the peso, 130,666.67 - 70,000 = 60,666.67, which the
      // posting rounds to tens by the same code: 60,670.
      {"rounding D", with({}), 120, 104, {{"0050", "1", 0, 60670}},
       [] { GLO.TAB_C.Redondeo = "D"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    secondHalf();
    vars(c.vars);
    vars({{"Vlr_Sub", "1500"}});
    if (c.setup) c.setup();
    paidEarlier("0050", march(15), 70000);
    paidEarlier("0001", march(15), 0, c.earlierHours);
    liquidated("0001", c.hours, 0);
    LQ26A();
    expectPosted(posted(), c.posted);
    if (std::string(c.name) == "RespPrimliq") {
      EXPECT_EQ(traced(" Ojo por  RespPrimliq S"), 1);
    }
    if (std::string(c.name) == "refund without a refund concept") {
      EXPECT_EQ(traced(" LQ26A DEVOLUCION NO LIQUIDADA SIN Cpto_dev VALOR 14000"), 1);
    }
  }
  // Mode "V" in the first half-month: no reliquidation, the period's 70,000.
  startOver();
  vars(with({{"Reliquida", "V"}, {"Vlr_Sub", "1500"}}));
  liquidated("0001", 120, 0);
  LQ26A();
  expectPosted(posted(), {{"0050", "1", 0, 70000}});
}

// The month's salary base, 2,500,000, above the cap of 2,320,000 (factor 1) refunds the month's
// 70,000 and pays nothing now; at the cap nothing changes.
TEST_F(Lq26aReliquidation, SalaryBaseAboveTheCap) {
  for (double base : {2500000.0, 2320000.0}) {
    SCOPED_TRACE(rt::numberText(base));
    startOver();
    Lq26aModule m;
    m.TBC.CPTO_DEV = "0056";
    m.LOC.BASE_MES = base;
    m.LOC.VLRTOPE = 2320000;
    m.VlrPAg_d = 70000;
    GLO.W_VLR_LIQ = 5000;
    m.VERBASE_TOPE();
    if (base > 2320000) {
      expectPosted(posted(), {{"0056", "2", 0, 70000}});
      EXPECT_TRUE(m.baseCapStop_);
      EXPECT_EQ(GLO.W_VLR_LIQ, 0);
    } else {
      EXPECT_TRUE(posted().empty());
      EXPECT_FALSE(m.baseCapStop_);
      EXPECT_EQ(GLO.W_VLR_LIQ, 5000);
    }
  }
}

TEST_F(Lq26aReliquidation, RoundingOfBaseHours) {
  struct Case {
    const char* mode;
    double factor;
    const char* proporFact;
    double hours, rounded;
  };
  // A full-timer's 8-hour days. A half-timer (factor 0.5) rounds in the unit his hours are
  // counted in: full-time hours to full-time days of 8 hours (96.5 are 12.06 days, up to 13:
  // 104; 99 to the nearest 12: 96), his own under "ProporFact" "S" to his own days of 4 hours
  // (48.25 are 12.06 days: 52; 49.5 to 12: 48). Full-time days turned back into his own hours
  // made 96.5 full-time hours 52.
  for (const Case& c : std::vector<Case>{{"S", 1, "", 99, 96},
                                         {"S", 1, "", 101, 104},
                                         {"D", 1, "", 96.01, 96},
                                         {"D", 1, "", 96.5, 104},
                                         {"", 1, "", 99, 99},
                                         {"D", 0.5, "", 96.5, 104},
                                         {"S", 0.5, "", 99, 96},
                                         {"D", 0.5, "S", 48.25, 52},
                                         {"S", 0.5, "S", 49.5, 48}}) {
    SCOPED_TRACE(std::string(c.mode) + " " + rt::numberText(c.factor) + " " + c.proporFact +
                 " " + rt::numberText(c.hours));
    startOver();
    vars({{"RedondeoBase", c.mode}});
    Lq26aModule m;
    m.Fact_d = c.factor;
    m.TBC.PROPORFACT = c.proporFact;
    m.LOC.W_BASEREDO = c.hours;
    m.REDONDEOBASE();
    EXPECT_NEAR(m.LOC.W_BASEREDO, c.rounded, 1e-9);
  }
}

}  // namespace
}  // namespace tobra::concepts::lq26a_detail
