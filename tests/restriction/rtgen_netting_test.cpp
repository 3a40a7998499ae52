// RTGEN's value netting and its smaller methods on a prepared activation: VALOR_NETO's divisors,
// totals, N times, the days of the return month, fractions on return and on leaving, the
// full-instalment check on return and what was paid in advance.
//
// Payroll Q/N of 15 days of 8 hours and 240 hours a month, value 1,500,000 (12,500 an hour of
// the period).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/groupings.h"
#include "restriction/restriction_values.h"
#include "restriction/rtgen/rtgen_activation.h"
#include "restriction_fixture.h"

namespace tobra::restriction {
namespace {

using test::march;

class RtgenNetting : public test::RestrictionTest {
 protected:
  rtgen_detail::RtgenActivation a;
  void SetUp() override {
    test::RestrictionTest::SetUp();
    a.clear();
    a.W.VERNOV_n = 1;
  }
};

TEST_F(RtgenNetting, ValorNetoByTheDivisorOfRtNetoMes) {
  struct Case {
    const char* what;
    const char* netoMes;
    std::uint8_t conditioner;
    double hours;
    double fullInstalment;
    bool computed;
    double prorated;
  };
  const std::vector<Case> cases = {
      // 40 x 1,500,000 / (8 x 15) = 500,000.
      {"period hours", "", 0, 40, 0, true, 500000},
      // 40 x 1,500,000 / 240 = 250,000.
      {"hours of a month", "S", 0, 40, 0, true, 250000},
      {"hours of a month, lower case", "s", 0, 40, 0, true, 250000},
      {"V under a conditioner", "V", 3, 40, 0, true, 250000},
      {"V without one", "V", 0, 40, 0, true, 500000},
      {"the full instalment", "", 0, 40, 1, true, 1500000},
      {"no hours: unchanged", "", 0, 0, 0, true, 777},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    variables({{"Rt:NetoMes", c.netoMes}});
    spell(2, march(10), march(25));
    a.W.CONDICIONADOR = c.conditioner;
    a.W.CUOTACOMPLETA_d = c.fullInstalment;
    GLO.W_HRS = c.hours;
    EXPECT_EQ(a.VALOR_NETO(), c.computed);
    EXPECT_EQ(GLO.W_VLR_PRO, c.prorated);
  }

  // Without hours a month there is nothing to divide by: unchanged, and said whatever the trace.
  clearTrace();
  TNM.HORS_POR_MES = 0;
  variables({{"Rt:NetoMes", "S"}});
  spell(2, march(10), march(25));
  a.W.CUOTACOMPLETA_d = 0;
  GLO.W_HRS = 40;
  EXPECT_FALSE(a.VALOR_NETO());
  EXPECT_EQ(GLO.W_VLR_PRO, 777);
  const std::vector<std::string> rows = traceRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0],
            " RTGEN VALOR_NETO SIN TNM:HORS_POR_MES (TIPO DE NOMINA Q): VALOR SIN RESTRINGIR "
            "CONCEPTO 0100 EMPLEADO E1");
}

// T_TOTAL: every period of the vacation after the period, a started one counting whole.
TEST_F(RtgenNetting, TotalPaysEveryStartedPeriodInAdvance) {
  struct Case {
    const char* what;
    rt::Day leave, back;
    double value;
  };
  const std::vector<Case> cases = {
      // From 16 March: 16 days to 1 April, one period and one day: two periods, 240 hours,
      // 3,000,000 added.
      {"16 days after the period", march(10), rt::date(4, 1, 2026), 4500000},
      // 15 days exactly: one period.
      {"15 days", march(10), march(31), 3000000},
      // Leaving after the period, on 20 March: 20 March to 1 April, 12 days, one period.
      {"leaving after the period", march(20), rt::date(4, 1, 2026), 3000000},
      {"back within the period", march(10), march(15), 1500000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    spell(2, c.leave, c.back);
    a.T_TOTAL();
    EXPECT_EQ(GLO.W_VLR_LIQ, c.value);
  }
  TNM.DIAS_P = 0;
  spell(2, march(10), rt::date(4, 1, 2026));
  a.T_TOTAL();
  EXPECT_EQ(GLO.W_VLR_LIQ, 1500000);
  EXPECT_EQ(GLO.W_VLR_PRO, 0);
}

// N_VECES with "RT:N_Dias" 1000 and "RT:N_Veces" 200 (10 days, 2 times): back 11 days after the
// period pays the value twice; 10 days after, once.
TEST_F(RtgenNetting, NTimesBeyondTheDays) {
  a.RT.N_DIAS = 10;
  a.RT.N_VECES = 2;
  spell(2, march(10), march(26));
  a.N_VECES();
  EXPECT_EQ(GLO.W_VLR_LIQ, 3000000);
  spell(2, march(10), march(25));
  a.N_VECES();
  EXPECT_EQ(GLO.W_VLR_LIQ, 1500000);
}

// DIASMESSGTES: the days of the return month from the return, day 31 not counted, at the
// concept's value per hour. Back on 20 January 2026, run period 1 to 15 January: 20 to 30
// January, 11 days, 88 hours; 1,500,000 for 120 hours is 12,500 an hour: 1,100,000 added.
// A concept without hours has no value per hour: nothing is added, said whatever the trace.
TEST_F(RtgenNetting, DaysOfTheReturnMonth) {
  GLO.F_INICIAL = rt::date(1, 1, 2026);
  GLO.F_FINAL = rt::date(1, 15, 2026);
  spell(2, rt::date(1, 10, 2026), rt::date(1, 20, 2026));
  GLO.W_HRS_LIQ = 120;
  a.DIASMESSGTES();
  EXPECT_EQ(GLO.W_HRS, 88);
  EXPECT_EQ(GLO.W_VLR_PRO, 1100000);
  EXPECT_EQ(GLO.W_VLR_LIQ, 2600000);
  EXPECT_EQ(GLO.W_HRS_LIQ, 208);

  clearTrace();
  spell(2, rt::date(1, 10, 2026), rt::date(1, 20, 2026));
  GLO.W_HRS_LIQ = 0;
  a.DIASMESSGTES();
  EXPECT_EQ(GLO.W_VLR_LIQ, 1500000);
  EXPECT_EQ(GLO.W_VLR_PRO, 0);
  EXPECT_EQ(GLO.W_HRS_LIQ, 0);
  EXPECT_EQ(traceRows().size(), 1u);
}

// DIASHABILESSGTES: the days between the period end (15 March) and a later leave on 20 March,
// 16 to 19 March (4 days), at the day value the association procedure left (45,000.40):
// 180,001.60, rounded to 180,002, added. A leave the day after the period adds nothing; a leave
// within the period, or no day value, neither.
TEST_F(RtgenNetting, DaysBeforeALaterLeaveAtTheDayValue) {
  MOD.MDLVLRDIA = 45000.40;
  spell(2, march(20), rt::date(4, 10, 2026));
  a.DIASHABILESSGTES();
  EXPECT_EQ(GLO.W_HRS, 4);
  EXPECT_EQ(GLO.W_VLR_PRO, 180002);
  EXPECT_EQ(GLO.W_VLR_LIQ, 1680002);
  spell(2, march(16), rt::date(4, 10, 2026));
  a.DIASHABILESSGTES();
  EXPECT_EQ(GLO.W_VLR_LIQ, 1500000);
  spell(2, march(10), rt::date(4, 10, 2026));
  a.DIASHABILESSGTES();
  EXPECT_EQ(GLO.W_VLR_LIQ, 1500000);
  MOD.MDLVLRDIA = 0;
  spell(2, march(20), rt::date(4, 10, 2026));
  a.DIASHABILESSGTES();
  EXPECT_EQ(GLO.W_VLR_LIQ, 1500000);
}

// Fractions of a 30-day period (1 to 30 April). FRACCIONR on return: the part spent away before
// the return; FRACCIONCJ on leaving: the part from the leave to the period's end. "Fraccion"
// and "Superiores" pay whole; "Enteras" pays only a part that is not whole periods; any other
// handling pays when the fraction is not above "Rt:Fraccion" / 100.
TEST_F(RtgenNetting, FractionsOnReturnAndOnLeaving) {
  TNM.DIAS_P = 30;
  GLO.F_INICIAL = rt::date(4, 1, 2026);
  GLO.F_FINAL = rt::date(4, 30, 2026);
  struct Case {
    const char* what;
    bool onReturn;
    int day;  // of April: the return or the leave
    const char* handling;
    const char* fraction;
    int vernov;
  };
  const std::vector<Case> cases = {
      // Leave on 16 April: 15 days to the end, 0.5 of the period.
      {"Enteras, half a period", false, 16, "Enteras", "", 1},
      // Leave on 1 April: 30 days, one whole period, no fraction.
      {"Enteras, a whole period", false, 1, "Enteras", "", 0},
      {"ENTERAS in capitals", false, 1, "ENTERAS", "", 0},
      {"Fraccion", false, 16, "Fraccion", "", 1},
      {"fraction above the limit", false, 16, "", "40", 0},
      {"fraction within the limit", false, 16, "", "50", 1},
      // Back on 13 April: 12 days away, 0.4.
      {"return, within the limit", true, 13, "", "40", 1},
      {"return, above the limit", true, 13, "", "39", 0},
      {"return, Superiores", true, 13, "Superiores", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    variables({{"Rt:MnjFraccion", c.handling}, {"Rt:Fraccion", c.fraction}});
    a.W.VERNOV_n = 1;
    if (c.onReturn) {
      spell(3, rt::date(3, 20, 2026), rt::date(4, c.day, 2026));
      a.FRACCIONR();
    } else {
      spell(4, rt::date(4, c.day, 2026), rt::date(5, 20, 2026));
      a.FRACCIONCJ();
    }
    EXPECT_EQ(a.W.VERNOV_n, c.vernov);
    EXPECT_EQ(GLO.W_VLR_LIQ, 1500000);
  }
}

// T_TOTALCJ subtracts the value of the days from the leave to the period's end, leaving at
// least 0: leave on 11 March, 5 days, 40 hours, 500,000; from 1 March, 120 hours under a divisor
// of 96 hours (a period of 12 days of 8 hours): 1,875,000, more than the value, leaves 0.
TEST_F(RtgenNetting, TotalOnLeavingInThePeriodSubtracts) {
  spell(4, march(11), march(25));
  a.T_TOTALCJ();
  EXPECT_EQ(GLO.W_VLR_LIQ, 1000000);
  TNM.DIAS_P = 12;
  spell(4, march(1), march(25));
  a.T_TOTALCJ();
  EXPECT_EQ(GLO.W_VLR_PRO, 1875000);
  EXPECT_EQ(GLO.W_VLR_LIQ, 0);
  // Leaving before the period: outside the window, the value stays whole.
  spell(4, rt::date(2, 20, 2026), march(25));
  a.T_TOTALCJ();
  EXPECT_EQ(GLO.W_VLR_LIQ, 1500000);
}

// VERREGRESOCOMPLETO: under "QX" the full instalment of the first of several spells is not
// paid; otherwise the value of the hours replaces the value (40 hours: 500,000). A payroll type
// without days keeps the value as it came.
TEST_F(RtgenNetting, FullInstalmentOnReturn) {
  a.RT.PM5 = "qx";
  a.W.CUOTACOMPLETA_d = 1;
  RLOC.W_VAC = 9;
  RGLO.REGQVAC = 1;
  spell(3, rt::date(2, 20, 2026), march(11));
  a.VERREGRESOCOMPLETO();
  EXPECT_EQ(a.W.VERNOV_n, 0);

  RGLO.REGQVAC = 2;  // the second spell: the full instalment is paid
  a.W.VERNOV_n = 1;
  spell(3, rt::date(2, 20, 2026), march(11));
  a.VERREGRESOCOMPLETO();
  EXPECT_EQ(a.W.VERNOV_n, 1);
  EXPECT_EQ(GLO.W_VLR_LIQ, 1500000);

  a.W.CUOTACOMPLETA_d = 0;
  spell(3, rt::date(2, 20, 2026), march(11));
  GLO.W_HRS = 40;
  a.VERREGRESOCOMPLETO();
  EXPECT_EQ(GLO.W_VLR_LIQ, 500000);

  TNM.DIAS_P = 0;
  spell(3, rt::date(2, 20, 2026), march(11));
  GLO.W_HRS = 40;
  a.VERREGRESOCOMPLETO();
  EXPECT_EQ(GLO.W_VLR_LIQ, 1500000);
}

// RESTARPAGANT: what the grouping "Rt:AgrPagAnt" paid in advance for the period's days is
// subtracted, with no floor. The advances are the movements the writer dates by the days they
// pay, after their own period (F_LIQ on 28 February): 400,000 of grouping PA (concept 0300) for
// 1-10 March, inside the period 1-15 March, and 200,000 for 11-20 March, of which the 5 days
// 11-15 March are in it, 100,000: 500,000. February's own 900,000 (no days) and a movement of
// March dated in it without days (50,000) were not paid in advance and do not count. A value of
// 1,500,000 pays 1,000,000; a value of 0 is left at -500,000. (This test counted before a row
// dated in the period, which the writer never produces for an advance.)
TEST_F(RtgenNetting, WhatWasPaidInAdvanceIsSubtracted) {
  exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('PA','0300','+',100)");
  veks::O_CARGARCAD();
  exec("INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, ESTADO,"
       " F_LIQ, FECHA_INICIO, FECHA_FINAL, VALOR) VALUES"
       " ('Q','N','2026','02','02','E1','0300','','20260228','20260301 00:00:00.00',"
       "'20260310 23:59:59.99',400000),"
       " ('Q','N','2026','02','02','E1','0300','','20260228','20260311 00:00:00.00',"
       "'20260320 23:59:59.99',200000),"
       " ('Q','N','2026','02','02','E1','0300','','20260228',NULL,NULL,900000),"
       " ('Q','N','2026','03','01','E1','0300','','20260310',NULL,NULL,50000),"
       " ('Q','N','2026','02','02','E1','0300','','20260228','20260302','20260316',150000)");
  variables({{"Rt:AgrPagAnt", "PA"}});
  spell(5, march(3), march(6));
  a.RESTARPAGANT();
  EXPECT_EQ(GLO.W_VLR_PRO, 500000);
  EXPECT_EQ(GLO.W_VLR_LIQ, 1000000);
  spell(5, march(3), march(6), 0);
  a.RESTARPAGANT();
  EXPECT_EQ(GLO.W_VLR_LIQ, -500000);
  variables({});
  spell(5, march(3), march(6));
  a.RESTARPAGANT();
  EXPECT_EQ(GLO.W_VLR_LIQ, 1500000);
}

}  // namespace
}  // namespace tobra::restriction
