// The interest of a loan deduction paid in advance for the periods of a vacation: RTPNI's
// interest of the advance span on leaving, and RTGEN's loan method (the interest of the advance
// periods, or the capital part of the advance instalments), with the statements of the loan's
// movements of the period.
//
// Period 1 to 15 March 2026 of payroll Q/N, employee E1, loan L1 of class C1 named by GLO:TBW.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/loans.h"
#include "platform/data/tables/rates.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/ui.h"
#include "restriction/fixed/fixed_procedure.h"
#include "restriction/rtgen/rtgen_activation.h"
#include "restriction_fixture.h"

namespace tobra::restriction {
namespace {

using test::march;

class LoanInterest : public test::RestrictionTest {
 protected:
  void SetUp() override {
    test::RestrictionTest::SetUp();
    GLO.TBW.N_Prestamo = "L1";
  }

  void loan(double owed, double paid, double rate, std::int32_t interestPeriod, double instalment,
            const char* calendar = "") {
    exec("DELETE FROM MSP");
    exec("INSERT INTO MSP (N_PRESTAMO, EMPLEADO, CLASE_PRE, MONTO_T, ACUM_PAG, I, PER_I, CUOTA,"
         " CALENDAR) VALUES ('L1', 'E1', 'C1', " + std::to_string(owed) + ", " +
         std::to_string(paid) + ", " + std::to_string(rate) + ", " +
         std::to_string(interestPeriod) + ", " + std::to_string(instalment) + ", '" + calendar +
         "')");
  }
  void loanClass(double interestFree, double classRate) {
    exec("DELETE FROM CMP");
    exec("INSERT INTO CMP (CLASE_PRE, VLR_I_EXC, FACTOR_I) VALUES ('C1', " +
         std::to_string(interestFree) + ", " + std::to_string(classRate) + ")");
  }
  // A movement of the run's period for the employee, a concept and the loan.
  void movement(const char* conceptCode, double value, const char* loanNumber = "L1") {
    exec("INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, N_PRESTAMO,"
         " VALOR) VALUES ('Q', 'N', '2026', '03', '01', 'E1', '" + std::string(conceptCode) +
         "', '" + loanNumber + "', " + std::to_string(value) + ")");
  }
};

// RTPNI on leaving (10 March, back on 31 March): the advance span is 16 to 31 March, 16 days.
// The balance: 2,000,000 owed - 1,000,000 paid - 50,000 free of interest - 50,000 this concept
// already deducted for the loan this period = 900,000 (a movement of another concept or loan
// does not count). 900,000 x 24 / 100 / 360 x 16 = 9,600 added to the value.
TEST_F(LoanInterest, RtpniChargesTheInterestOfTheAdvanceSpan) {
  loan(2000000, 1000000, 24, 15, 100000);
  loanClass(50000, 12);
  movement("0100", 50000);
  movement("0200", 70000);
  movement("0100", 30000, "L2");
  GLO.FILTRADO = " AND EMP.AREA = 'WEB'";
  struct Case {
    const char* what;
    double paid;
    const char* calendar;
    rt::Day back;
    double value;
  };
  const std::vector<Case> cases = {
      {"360-day year", 1000000, "", march(31), 1509600},
      // 900,000 x 0.24 / 365 x 16 = 9,468.49: the days of 2026, the year of the run's period.
      {"calendar J", 1000000, "J", march(31), 1509468},
      // 2,000,000 - 2,100,000 - 50,000 - 50,000 = -200,000: a negative balance charges nothing.
      {"balance below zero", 2100000, "", march(31), 1500000},
      // The span counts its first day to the return: 16 to 16 March, one day of 600.
      {"back the day after the period", 1000000, "", march(16), 1500600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    loan(2000000, c.paid, 24, 15, 100000, c.calendar);
    spell(2, march(10), c.back);
    const QRCALL_Entry e = call("RTPNI");
    EXPECT_EQ(e.VERNOV, 1);
    EXPECT_EQ(e.W_VLR_LIQ, c.value);
    EXPECT_EQ(GLO.FILTRADO.raw(), " AND EMP.AREA = 'WEB'");
    EXPECT_EQ(CPR.F_FIN, march(15));
  }

  // The statement of the concept's own movements for the loan.
  spell(2, march(10), march(31));
  fixed_detail::FixedProcedure p(*fixed_detail::fixedRule("RTPNI"));
  p.CALCULARINT();
  EXPECT_EQ(p.VLRSLDTTL, 900000);
  EXPECT_EQ(p.DIAPRDINT, 16);
  EXPECT_EQ(p.FILTRADO.raw(),
            "SELECT * FROM MLQ  WHERE  MLQ.TIPO_NOM = 'Q' AND  MLQ.CLASE_NOM = 'N' AND  MLQ.ANO "
            "= '2026' AND  MLQ.MES = '03' AND  MLQ.PERIODO = '01' AND  MLQ.EMPLEADO = 'E1' AND  "
            "MLQ.CONCEPTO = '0100' AND  MLQ.N_PRESTAMO = 'L1'");
}

// Under the loan's "J" calendar the interest year is the calendar year of the period that holds
// the end of the span. Run period 16 to 31 December 2027, leaving on 20 December, back on
// 20 January 2028, 900,000 bearing interest at 24 %:
// - the span not rounded, 1 to 20 January (20 days), counts the run's period's year, 2027:
//   900,000 x 0.24 / 365 x 20 = 11,835.62;
// - rounded to calendar periods, the return falls in the first quarter of the period 16 to 31
//   January 2028 (a leap year) and the span ends on 15 January (15 days):
//   900,000 x 0.24 / 366 x 15 = 8,852.46.
TEST_F(LoanInterest, RtpniYearOfTheJulianCalendar) {
  exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES "
       "('Q','N','2027','12','02','20271216','20271231'),"
       "('Q','N','2028','01','01','20280101','20280115'),"
       "('Q','N','2028','01','02','20280116','20280131')");
  tobra::test::setRunIdentity("Q", "N", "2027", "12", "02");
  GLO.F_INICIAL = rt::date(12, 16, 2027);
  GLO.F_FINAL = rt::date(12, 31, 2027);
  CPR.clear();
  CPR.F_INI = GLO.F_INICIAL;
  CPR.F_FIN = GLO.F_FINAL;
  loan(1900000, 1000000, 24, 15, 100000, "J");
  loanClass(0, 0);
  spell(2, rt::date(12, 20, 2027), rt::date(1, 20, 2028));
  EXPECT_EQ(call("RTPNI").W_VLR_LIQ, 1511836);
  GLO.BAS_PEN_V = "S";
  spell(2, rt::date(12, 20, 2027), rt::date(1, 20, 2028));
  EXPECT_EQ(call("RTPNI").W_VLR_LIQ, 1508852);
}

// Under whole calendar periods a return on 17 March ends the span on 15 March (1 / 16 of the
// return period, rounded to 0), the run's own period end: no interest. Without a loan, or
// without its class, the value is kept; movements that cannot be read pay nothing.
TEST_F(LoanInterest, RtpniWithoutSpanLoanOrMovements) {
  loan(2000000, 1000000, 24, 15, 100000);
  loanClass(0, 0);
  GLO.BAS_PEN_V = "S";
  spell(2, march(10), march(17));
  EXPECT_EQ(call("RTPNI").W_VLR_LIQ, 1500000);
  GLO.BAS_PEN_V = "";

  exec("DELETE FROM CMP");
  spell(2, march(10), march(31));
  EXPECT_EQ(call("RTPNI").W_VLR_LIQ, 1500000);
  exec("DELETE FROM MSP");
  spell(2, march(10), march(31));
  EXPECT_EQ(call("RTPNI").W_VLR_LIQ, 1500000);

  rt::ScriptedUi ui;
  rt::ScopedHostUi scoped(ui);
  loan(2000000, 1000000, 24, 15, 100000);
  loanClass(0, 0);
  exec("DROP TABLE MLQ");
  spell(2, march(10), march(31));
  const QRCALL_Entry e = call("RTPNI");
  EXPECT_EQ(e.VERNOV, 0);
  EXPECT_EQ(e.STRING.raw(), "");
  ASSERT_EQ(ui.boxes.size(), 1u);
  const std::vector<std::string> rows = traceRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].rfind(" RTPNI ERROR LEYENDO MLQ ", 0), 0u) << rows[0];
}

// RTGEN's loan method on a rate-table row of 200 (two interest periods of 15 days: 30 days of
// interest) with a balance of 1,000,000 at 24 % a year.
TEST_F(LoanInterest, RtgenInterestOfTheAdvancePeriods) {
  loanClass(0, 12);
  TIM.clear();
  TIM.VAR_IMP_01 = 200;
  struct Case {
    const char* what;
    const char* calcInt;
    const char* cptok;
    const char* amortiza;
    const char* nosuma;
    const char* calendar;
    double posted;  // movements of 0200 for the loan this period
    double prorated;
    double value;
  };
  const std::vector<Case> cases = {
      // 24 / 100 / 360 x 30 = 0.02; 1,000,000 x 0.02 = 20,000 added.
      {"interest", "S", "0200", "", "", "", 0, 20000, 1520000},
      {"interest, I", "i", "0200", "", "", "", 0, 20000, 1520000},
      // 24 / 100 / 365.25 x 30 x 1,000,000 = 19,712.53.
      {"calendar J", "S", "0200", "", "", "J", 0, 19713, 1519713},
      // The balance less this period's 100,000: 900,000 x 0.02 = 18,000.
      {"less the movements", "S", "0200", "", "", "", 100000, 18000, 1518000},
      // The class's 12 %: 10,000; "d" is not "D".
      {"class rate", "S", "0200", "D", "", "", 0, 10000, 1510000},
      {"class rate lower case", "S", "0200", "d", "", "", 0, 20000, 1520000},
      {"replaces the value", "S", "0200", "", "S", "", 0, 20000, 20000},
      {"no concept: no interest", "S", "", "", "", "", 0, 0, 1500000},
      {"no concept, replacing: nothing left", "S", "", "", "S", "", 0, 0, 0},
      {"another method: neither", "X", "0200", "", "", "", 0, 0, 1500000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    exec("DELETE FROM MLQ");
    if (c.posted > 0) movement("0200", c.posted);
    loan(1500000, 500000, 24, 15, 100000, c.calendar);
    variables({{"Rt:Cptok", c.cptok}, {"Rt:Amortiza", c.amortiza}, {"Rt:Nosuma", c.nosuma}});
    spell(2, march(10), march(31));
    GLO.W_VLR_PRO = 0;
    rtgen_detail::RtgenActivation a;
    a.clear();
    a.RT.CALCINT = c.calcInt;
    a.CALCULAR_INT();
    EXPECT_EQ(GLO.W_VLR_PRO, c.prorated);
    EXPECT_EQ(GLO.W_VLR_LIQ, c.value);
    EXPECT_FALSE(a.readFailed);
  }

  rtgen_detail::RtgenActivation a;
  a.clear();
  a.RT.CPTOK = "0200";
  a.RESTAROTRDED();
  EXPECT_EQ(a.W.FILTRADO.raw(),
            "SELECT * FROM MLQ  WHERE  MLQ.TIPO_NOM = 'Q' AND  MLQ.CLASE_NOM = 'N' AND  MLQ.ANO "
            "= '2026' AND  MLQ.MES = '03' AND  MLQ.PERIODO = '01' AND  MLQ.EMPLEADO = 'E1' AND  "
            "MLQ.CONCEPTO = '0200' AND  MLQ.N_PRESTAMO = 'L1'");
  EXPECT_EQ(GLO.FILTRADO.raw(), "");
}

// The capital part of 1.5 advance instalments of 100,000 (150,000) on 1,000,000 owed at 24 %
// with an interest period of 15 days: 22.5 days, a factor of 24 / 100 / 360 x 22.5 = 0.015.
// One round: the balance after the capital part, 1,000,000 - 150,000 = 850,000, bears 12,750;
// capital 150,000 - 12,750 = 137,250. "k" reads as "K".
TEST_F(LoanInterest, RtgenCapitalOfTheAdvanceInstalments) {
  loanClass(0, 0);
  loan(1500000, 500000, 24, 15, 100000);
  TIM.clear();
  TIM.VAR_IMP_01 = 150;
  spell(2, march(10), march(31));
  GLO.W_VLR_PRO = 0;
  rtgen_detail::RtgenActivation a;
  a.clear();
  a.RT.CALCINT = "k";
  a.CALCULAR_INT();
  EXPECT_EQ(a.W.interest_d, 12750);
  EXPECT_EQ(GLO.W_VLR_PRO, 137250);
  EXPECT_EQ(GLO.W_VLR_LIQ, 1637250);

  // Less than one instalment: the loop does not run, the whole advance (50,000) is capital.
  TIM.VAR_IMP_01 = 50;
  spell(2, march(10), march(31));
  GLO.W_VLR_PRO = 0;
  a.clear();
  a.RT.CALCINT = "K";
  a.CALCULAR_INT();
  EXPECT_EQ(GLO.W_VLR_PRO, 50000);

  // Three rounds settle the split: 1,000,000 - 300,000 = 700,000 x 0.03 = 21,000, capital
  // 279,000; 721,000 x 0.03 = 21,630, capital 278,370; 721,630 x 0.03 = 21,648.9 -> 21,649,
  // capital 278,351.
  TIM.VAR_IMP_01 = 300;
  spell(2, march(10), march(31));
  GLO.W_VLR_PRO = 0;
  a.clear();
  a.RT.CALCINT = "K";
  a.CALCULAR_INT();
  EXPECT_EQ(GLO.W_VLR_PRO, 278351);

  // No loan: nothing computed, the value unchanged.
  exec("DELETE FROM MSP");
  spell(2, march(10), march(31));
  GLO.W_VLR_PRO = 0;
  a.clear();
  a.RT.CALCINT = "K";
  a.CALCULAR_INT();
  EXPECT_EQ(GLO.W_VLR_LIQ, 1500000);
}

}  // namespace
}  // namespace tobra::restriction
