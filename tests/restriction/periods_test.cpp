// The periods paid in advance on leaving: REG_SEC's whole periods, CAMBIARFCH's rounding to
// calendar periods, the period search (its statement, a date between two periods, a failed
// statement, the host's filter and the run's period left alone), and RTPNN's rules for several
// spells, for its complete-period switch and under the commercial calendar.
//
// Period 1 to 15 March 2026 of payroll Q/N, 15 days of 8 hours, value 1,500,000.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/ui.h"
#include "platform/veks/vacation.h"
#include "restriction/fixed/fixed_procedure.h"
#include "restriction/rcall.h"
#include "restriction/restriction_values.h"
#include "restriction_fixture.h"

namespace tobra::restriction {
namespace {

using test::march;

rt::Day april(int day) { return rt::date(4, day, 2026); }

class RestrictionPeriods : public test::RestrictionTest {};

// REG_SEC from the day after the period to the return, in periods of 15 days rounded to units:
// back on 4 April, 19 / 15 = 1.27, one period (1,500,000 more); on 10 April, 25 / 15 = 1.67,
// two; on 16 March, the day after the period, none (VLR_NETO runs with 0 hours).
TEST_F(RestrictionPeriods, PeriodsPaidInAdvanceUntilTheReturn) {
  struct Case {
    rt::Day back;
    double value;
  };
  for (const Case& c : {Case{april(4), 3000000}, Case{april(10), 4500000}, Case{march(16), 1500000}}) {
    SCOPED_TRACE(rt::formatDate(c.back, "@D6"));
    spell(2, march(10), c.back);
    const QRCALL_Entry e = call("RTPSC");
    EXPECT_EQ(e.VERNOV, 1);
    EXPECT_EQ(e.W_VLR_LIQ, c.value);
  }
}

// Under whole calendar periods the span is rounded to the calendar: the leave in the run's period
// starts it on 16 March; a return on 8 April (7 / 15 = 0.47 rounds to 0) ends it the day before
// that period, 31 March (one period paid in advance); on 9 April (8 / 15 = 0.53 rounds to 1) it
// takes the return period whole, to 15 April (two periods).
TEST_F(RestrictionPeriods, WholeCalendarPeriodsRoundTheSpan) {
  GLO.BAS_PEN_V = "S";
  struct Case {
    rt::Day back;
    rt::Day spanEnd;
    double value;
  };
  for (const Case& c : {Case{april(8), march(31), 3000000}, Case{april(9), april(15), 4500000}}) {
    SCOPED_TRACE(rt::formatDate(c.back, "@D6"));
    spell(2, march(10), c.back);
    fixed_detail::FixedProcedure p(*fixed_detail::fixedRule("RTPNC"));
    p.FchFnl_d = c.back;
    p.CAMBIARFCH();
    EXPECT_EQ(p.FchIni_d, march(16));
    EXPECT_EQ(p.FchFnl_d, c.spanEnd);
    EXPECT_EQ(call("RTPNC").W_VLR_LIQ, c.value);
  }
  // A leave in the second half of a later period starts the span after that period:
  // leave on 25 March (9 / 16 = 0.56 rounds to 1) starts it on 1 April.
  spell(2, march(25), april(30));
  fixed_detail::FixedProcedure p(*fixed_detail::fixedRule("RTPNC"));
  p.FchFnl_d = april(30);
  p.CAMBIARFCH();
  EXPECT_EQ(p.FchIni_d, april(1));
  EXPECT_EQ(p.FchFnl_d, april(30));
}

// The search's statement (every value quoted), a date inside a period, a date between two
// periods (the following one), a date after the calendar (the values kept), and the thread's
// CPR buffer and the host's GLO:FILTRADO left as they were.
TEST_F(RestrictionPeriods, PeriodSearchOfADate) {
  // Payroll G/N has a gap: 1 to 10 March, then 16 to 31 March.
  exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES "
       "('G','N','2026','03','02','20260316','20260331'),"
       "('G','N','2026','03','01','20260301','20260310')");
  GLO.FILTRADO = " AND EMP.AREA = 'WEB'";
  EMP.TIPO_NOM = "G";
  fixed_detail::PeriodSearch search("RTPNC");
  struct Case {
    rt::Day date;
    rt::Day ini, fin;
  };
  const std::vector<Case> cases = {
      {march(5), march(1), march(10)},
      {march(12), march(16), march(31)},  // between the two periods: the next one
      {april(2), march(16), march(31)},   // after the calendar: the values stay
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::formatDate(c.date, "@D6"));
    search.FchBsq_d = c.date;
    search.BUSCARCPR();
    EXPECT_EQ(search.FchIniCPR_d, c.ini);
    EXPECT_EQ(search.FchFnlCPR_d, c.fin);
    EXPECT_FALSE(search.failed);
  }
  EXPECT_EQ(search.FILTRADO.raw(),
            "SELECT * FROM CPR  WHERE CPR.TIPO_NOM = 'G' AND CPR.CLASE_NOM = 'N' ORDER BY "
            "CPR.ANO,CPR.MES,CPR.PERIODO");
  EMP.TIPO_NOM = "G'";
  search.BUSCARCPR();
  EXPECT_EQ(search.FILTRADO.raw(),
            "SELECT * FROM CPR  WHERE CPR.TIPO_NOM = 'G''' AND CPR.CLASE_NOM = 'N' ORDER BY "
            "CPR.ANO,CPR.MES,CPR.PERIODO");
  EXPECT_EQ(GLO.FILTRADO.raw(), " AND EMP.AREA = 'WEB'");
  EXPECT_EQ(CPR.TIPO_NOM.raw(), "Q");  // the run's own period
  EXPECT_EQ(CPR.F_INI, march(1));
  EXPECT_EQ(CPR.F_FIN, march(15));

  // Through a whole procedure call the same holds.
  EMP.TIPO_NOM = "Q";
  GLO.BAS_PEN_V = "S";
  spell(2, march(10), april(9));
  call("RTPSC");
  EXPECT_EQ(GLO.FILTRADO.raw(), " AND EMP.AREA = 'WEB'");
  EXPECT_EQ(CPR.PERIODO.raw(), "01");
  EXPECT_EQ(CPR.F_FIN, march(15));
}

// A calendar that cannot be read: the failure is traced whatever the settings and shown in a
// stop box, and nothing is paid from it, for the procedure's call and for the restriction call.
TEST_F(RestrictionPeriods, CalendarThatCannotBeReadPaysNothing) {
  rt::ScriptedUi ui;
  rt::ScopedHostUi scoped(ui);
  exec("DROP TABLE CPR");
  GLO.BAS_PEN_V = "S";
  spell(2, march(10), april(9));
  const QRCALL_Entry e = call("RTPNC");
  EXPECT_EQ(e.VERNOV, 0);
  EXPECT_EQ(e.STRING.raw(), "");
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes[0].kind, rt::ScriptedUi::BoxKind::Stop);
  const std::vector<std::string> rows = traceRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].rfind(" RTPNC ERROR LEYENDO CPR ", 0), 0u) << rows[0];

  spell(2, march(10), april(9));
  GLO.TAB_C.Pol_Restric = "RTPSC";
  RCALL();
  EXPECT_EQ(GLO.STRING.raw(), "");
}

// RTPNN with three spells that all leave in the period: the first two add entries that do not
// count (the write flag stays set); the third counts the vacation days of the date vector after
// the period, 16 to 24 March (9 days, 72 hours, 0.6 of a period): more than half, one whole
// period paid in advance, 1,500,000 + 1,500,000. The days counted are cleared from the vector.
TEST_F(RestrictionPeriods, RtpnnSeveralSpellsLeaving) {
  veks::GLOQVAC_Queue spells;
  const veks::GLOQVAC_Queue* saved = veks::spellsQueue();
  veks::setSpellsQueue(&spells);
  const rt::Day leaves[3] = {march(3), march(8), march(12)};
  for (rt::Day leave : leaves) {
    spells.clearBuffer();
    spells.RECORD.F_SAL_R = leave;
    spells.RECORD.F_REG_R = march(25);
    spells.W_VAC = 2;
    spells.add();
  }
  // The first spell's vector: 1 to 30 March, vacation days 12 to 24 March.
  spells.get(1);
  for (int i = 0; i < 30; ++i) {
    spells.VECTORFECHA[i].FECHA = march(1 + i);
    spells.VECTORFECHA[i].VACACIONES = 1 + i >= 12 && 1 + i <= 24 ? "V" : "";
  }
  spells.put();
  variables({{"Rt:PerComp", "s"}});
  GLO.TAB_C.Pol_Restric = "RTPNN";
  spell(9, march(3), march(25));
  RCALL();
  EXPECT_EQ(GLO.STRING.raw(), "1");
  EXPECT_EQ(GLO.W_VLR_LIQ, 3000000);
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(VECTORFECHA.FECHAS[i].FECHA, 1 + i >= 16 && 1 + i <= 24 ? 0 : march(1 + i)) << i;

  // Each spell's entry, as the procedure adds it.
  spell(9, march(3), march(25));
  RLOC.W_VAC = 9;
  for (int n = 1; n <= 3; ++n) {
    RGLO.REGQVAC = n;
    GLO.W_VAC = 2;
    GLO.F_REG_R = march(25);
    if (n == 1) VECTORFECHA.FECHAS = spells.entries()[0].VECTORFECHA;
    const QRCALL_Entry e = call("RTPNN");
    EXPECT_EQ(e.VERNOV, n == 3 ? 1 : 0) << n;
    EXPECT_EQ(e.STRING.raw(), "1") << n;
  }
  EXPECT_EQ(GLO.W_HRS, 120);  // the hours of the whole period paid
  veks::setSpellsQueue(saved);
}

// "Rt:PerComp" is trimmed and read in upper case on return, but compared as written on leaving.
// Return on 11 March (away since before the period, (11 - 1) / 15 = 0.67): "S" and "s" pay only
// after half the period away or more (paid), blank pays only less than half (not paid).
// Leaving on 17 March, back on 24 March, a spell inside the period 16 to 31 March: with "S"
// the share of that period worked, (31 - 24 + 1) / 16 = 0.5, is not more than half, and nothing
// is paid in advance; "s" and blank take the ordinary count, 16 to 24 March, 8 / 15 = 0.53,
// one period: 3,000,000.
TEST_F(RestrictionPeriods, RtpnnCompletePeriodSwitch) {
  struct Case {
    const char* perComp;
    int returnVerdict;
    double leavingValue;
  };
  const std::vector<Case> cases = {{"S", 1, 1500000}, {"s", 1, 3000000}, {"", 0, 3000000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.perComp + "\"");
    variables({{"Rt:PerComp", c.perComp}});
    spell(3, rt::date(2, 20, 2026), march(11));
    const QRCALL_Entry back = call("RTPNN");
    EXPECT_EQ(back.VERNOV, c.returnVerdict);
    EXPECT_EQ(back.STRING.raw(), "1");  // never cleared
    spell(2, march(17), march(24));
    EXPECT_EQ(call("RTPNN").W_VLR_LIQ, c.leavingValue);
  }
}

// Under whole calendar periods RTPNN rounds the span by the share of the return period from the
// return on: back on 8 April, (15 - 8 + 1) / 15 = 0.53 of it is left, more than half, and the
// span ends on 31 March (one period in advance); back on 9 April, 0.47, it takes April's first
// period (two).
TEST_F(RestrictionPeriods, RtpnnWholeCalendarPeriods) {
  GLO.BAS_PEN_V = "S";
  spell(2, march(10), april(8));
  EXPECT_EQ(call("RTPNN").W_VLR_LIQ, 3000000);
  spell(2, march(10), april(9));
  EXPECT_EQ(call("RTPNN").W_VLR_LIQ, 4500000);
  fixed_detail::RtpnnProcedure p;
  spell(2, march(10), april(9));
  p.FchFnl_d = april(9);
  p.CAMBIARFCHPNN();
  EXPECT_EQ(p.FchIni_d, march(16));
  EXPECT_EQ(p.FchFnl_d, april(15));
}

// Under the commercial calendar the advance never starts on a 31st: the period 16 to 30 March,
// back on 8 April, counts from 1 April (7 / 15 = 0.47, no period); otherwise from 31 March
// (8 / 15 = 0.53, one period).
TEST_F(RestrictionPeriods, RtpnnCommercialCalendarSkipsTheThirtyFirst) {
  GLO.F_INICIAL = march(16);
  GLO.F_FINAL = march(30);
  for (const char* calendar : {"C", ""}) {
    SCOPED_TRACE(calendar);
    NOM.CALENDARIO = calendar;
    spell(2, march(20), april(8));
    EXPECT_EQ(call("RTPNN").W_VLR_LIQ, *calendar ? 1500000 : 3000000);
  }
}

}  // namespace
}  // namespace tobra::restriction
