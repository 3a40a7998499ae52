// LQ067, the contribution with the month's vacation days, called as the concept loop calls it:
// the employee, the payroll type, the period and the concept entry set by hand; the employee's
// movements of the run in MLQ, his earlier liquidations and accumulations in ACU, his vacation
// records in VAC, concept variables in CVR, the rate table in TIM.
//
// Unless a case says otherwise: employee E1 of payroll Q/N, a half-monthly payroll (15 days of
// 8 hours, 240 hours a month) on calendar days; March 2026 (31 days); the employee's grouping
// APORTES holds the datum CAJA, the concept's selector; concept 0630, rate table T1 in money:
//             0 to 2,000,000  4 %
//     2,000,000 to 1e9        5 %
// base grouping BA = the basic salary 0001; AC = 0630 itself; "Vlr_2" 1; "Campo_1" = the vacation
// concept 0150.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/socialsecurity/lq067/lq067.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/ui.h"
#include "platform/veks/groupings.h"
#include "concepts/socialsecurity/rate_contribution_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using test::exec;

using test::Posting;
using test::Var;

rt::Day march(int d) { return rt::date(3, d, 2026); }

class Lq067Test : public test::RateContributionTest {
 protected:
  Lq067Test() : RateContributionTest("0630", "LQ067", "CAJA") {}
  void SetUp() override {
    RateContributionTest::SetUp();
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES"
         " ('T1', 0, 2000000, 4), ('T1', 2000000, 1000000000, 5)");
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('BA','0001','+',100),"
         " ('AC','0630','+',100)");
    veks::groupingsChanged();
    vars({{"Agrup_Cpt_BA", "BA", "Ag"}, {"Agrup_Cpt_AC", "AC", "Ag"}, {"Vlr_2", "1"}});
  }
  void TearDown() override {
    SYF.PROCESO_WEB = "";
    rt::setHostUi(nullptr);
    RateContributionTest::TearDown();
  }
  void startOver() {
    TearDown();
    SetUp();
  }
  void expectPosted(const Posting& want) const {
    RateContributionTest::expectPosted(want, "0631");  // the refund concept of "Campo_2"
  }
  static void vacationRecord(const char* state, rt::Day leave, rt::Day back, int cns = 1) {
    VAC.clear();
    VAC.EMPLEADO = "E1";
    VAC.ANO = 2025;
    VAC.CNS = static_cast<std::int16_t>(cns);
    VAC.ESTADO = state;
    VAC.F_SAL_R = leave;
    VAC.F_REG_R = back;
    ASSERT_EQ(VAC.add(), data::kNoError);
  }
};

// The month's earlier periods, the refund and the missing rate row:
//   first half, base 1,000,000: 4 % = 40,000; what was paid on 1 March (1,500,000 and 60,000 of
//     February's second half) is not looked at, since the period starts with the month;
//   second half, 1,000,000 now and 1,200,000 earlier: 2,200,000 at 5 % = 110,000, less the
//     48,000 deducted earlier = 62,000;
//   150,000 deducted earlier: -40,000, posted 40,000 under "Campo_2" 0631 as an earning; with
//     "Campo_2" blank the message "Devolucion Seguridad Social-40000" only;
//   no rate row (table T9): the 48,000 deducted earlier is not given back; with 5,000 carried in
//     (operation "2") the 5,000 alone.
TEST_F(Lq067Test, EarlierPeriodsRefundAndNoRateRow) {
  struct Case {
    const char* name;
    int half;
    double deductedEarlier, carried;
    const char* campo2;
    const char* table;
    Posting want;
    const char* trace;
  };
  const std::vector<Case> cases{
      {"first half", 1, 0, 0, "0631", "T1", {"0630", "2", 40000}, ""},
      {"second half", 2, 48000, 0, "0631", "T1", {"0630", "2", 62000}, ""},
      {"refund", 2, 150000, 0, "0631", "T1", {"0631", "1", 40000}, ""},
      {"refund reported", 2, 150000, 0, "", "T1", {},
       " MENSAJE E1 Devolucion Seguridad Social-40000"},
      {"no rate row", 2, 48000, 0, "0631", "T9", {}, " LQ067 Sin fila de la tabla T9"},
      {"no rate row, carried in", 2, 48000, 5000, "0631", "T9", {"0630", "2", 5000},
       " LQ067 Sin fila de la tabla T9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    half(c.half);
    GLO.TAB_C.Tabla = c.table;
    if (c.campo2[0] != '\0') vars({{"Campo_2", c.campo2}});
    earned("0001", 1000000);
    if (c.half == 1) {
      test::addAccrual({"E1", "Q", "N", "2026", "02", "02", "0001", march(1), 0, 1500000});
      test::addAccrual({"E1", "Q", "N", "2026", "02", "02", "0630", march(1), 0, 60000});
    } else {
      earlier("0001", 1200000);
      earlier("0630", c.deductedEarlier);
    }
    if (c.carried != 0) {
      GLO.TAB_N.clearBuffer();
      GLO.TAB_N.CONCEPTO = "0630";
      GLO.TAB_N.OPERACION = "2";
      GLO.TAB_N.VALOR = c.carried;
      GLO.TAB_N.add();
      GLO.N_NVN = 1;
    }
    LQ067();
    expectPosted(c.want);
    if (c.trace[0] != '\0') EXPECT_EQ(tracesWith(c.trace), 1);
  }
}

// The month's vacation days outside the period, at the vacation concept's value per hour times
// 8 hours a day (the movement 0150 of the period: 400,000 for 32 hours, 100,000 a day; else the
// last accumulation by period: February's 500,000 for 40 hours, 100,000 a day):
//   spell 10-19 March (back on the 20th) seen from the second half (16-31): 10 days in the
//     month, the 4 from the 16th to the 19th are inside the period: 6 days, 600,000; base
//     600,000 now + 400,000 earlier + 600,000 = 1,600,000 at 4 % = 64,000;
//   the same spell from the first half (1-15): the 6 days from the 10th to the 15th are inside:
//     4 days, 400,000; 1,000,000 + 400,000 = 1,400,000 at 4 % = 56,000 (base 1,000,000);
//   a spell from 20 February to 10 April seen from the first half: the whole month, 31 days,
//     at the accumulations' 100,000 a day (no movement this period): 3,100,000 + 1,000,000 at 5 %
//     = 205,000; on the commercial calendar the same 31 days (1 to 31 March);
//   no leave or return date in the run: no vacation value, even with a record in the month:
//     1,000,000 at 4 % = 40,000;
//   the run's dates 10-20 March with a record in state "2" for 2-14 March: the record is
//     ignored, the run's dates stand: first half 56,000;
//   "Campo_1" blank: no value for the days (a movement without concept does not count): 40,000.
TEST_F(Lq067Test, VacationDaysOfTheMonthOutsideThePeriod) {
  struct Case {
    const char* name;
    int half;
    rt::Day leave, back;         // the run's leave and return dates
    const char* recordState;     // "" no record; the record has the run's dates unless below
    rt::Day recordLeave, recordBack;
    bool movement;               // the vacation concept's movement in this period
    const char* campo1;
    const char* calendar;
    double base, earlierBase;
    double want;
  };
  const std::vector<Case> cases{
      {"second half", 2, march(10), march(20), "1", 0, 0, true, "0150", "", 600000, 400000, 64000},
      {"first half", 1, march(10), march(20), "1", 0, 0, true, "0150", "", 1000000, 0, 56000},
      {"across the month", 1, rt::date(2, 20, 2026), rt::date(4, 10, 2026), "1", 0, 0, false,
       "0150", "", 1000000, 0, 205000},
      {"across the month, commercial", 1, rt::date(2, 20, 2026), rt::date(4, 10, 2026), "1", 0, 0,
       false, "0150", "C", 1000000, 0, 205000},
      {"no dates in the run", 1, 0, 0, "1", march(10), march(20), true, "0150", "", 1000000, 0,
       40000},
      {"record in another state", 1, march(10), march(20), "2", march(2), march(14), true, "0150",
       "", 1000000, 0, 56000},
      {"Campo_1 blank", 1, march(10), march(20), "1", 0, 0, true, "", "", 1000000, 0, 40000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    half(c.half);
    NOM.CALENDARIO = c.calendar;
    if (c.campo1[0] != '\0') vars({{"Campo_1", c.campo1}});
    GLO.F_SAL_R = c.leave;
    GLO.F_REG_R = c.back;
    if (c.recordState[0] != '\0')
      vacationRecord(c.recordState, c.recordLeave != 0 ? c.recordLeave : c.leave,
                     c.recordBack != 0 ? c.recordBack : c.back);
    earned("0001", c.base);
    if (c.movement) earned(c.campo1[0] != '\0' ? c.campo1 : "", 400000, 32);
    test::addAccrual(
        {"E1", "Q", "N", "2026", "01", "02", "0150", rt::date(1, 31, 2026), 24, 300000});
    test::addAccrual(
        {"E1", "Q", "N", "2026", "02", "02", "0150", rt::date(2, 28, 2026), 40, 500000});
    if (c.earlierBase != 0) earlier("0001", c.earlierBase);
    LQ067();
    expectPosted({"0630", "2", c.want});
  }
}

// The cap (system variable 1: 2,000,000 a month), prorated to the days the base covers (the first
// half: 15 days of 8 hours, 120 of 240): before the comparison without projection, after it with
// "Pm2Ps1" "P". For a part-time employee (60 hours a period: factor 0.5) the order shows:
//   without projection: 0.5 x 15 x 8 x 2,000,000 / 240 = 500,000 < 600,000: the base is capped,
//     4 % of 500,000 = 20,000;
//   projected: 600,000 / 120 x 240 = 1,200,000 is below 2,000,000: not capped; 4 % of the
//     period's 600,000 = 24,000;
//   full time, projected without a cap: 1,100,000 becomes 2,200,000 for the lookup (5 %), rated
//     on 1,100,000: 55,000; with the cap it exceeds 2,000,000 and is capped at the prorated
//     15 x 8 x 2,000,000 / 240 = 1,000,000 (4 %): 40,000;
//   "TopeMax" 1,600,000 with the system variable, full time, no projection: 15 x 8 x 1,600,000 /
//     240 = 800,000 for 1,000,000: 32,000.
TEST_F(Lq067Test, CapProratedBeforeOrAfterTheComparison) {
  struct Case {
    const char* name;
    bool partTime, projected, cap;
    double topeMax, base, want;
  };
  const std::vector<Case> cases{
      {"part time", true, false, true, 0, 600000, 20000},
      {"part time, projected", true, true, true, 0, 600000, 24000},
      {"projected, no cap", false, true, false, 0, 1100000, 55000},
      {"projected, above the cap", false, true, true, 0, 1100000, 40000},
      {"TopeMax", false, false, true, 1600000, 1000000, 32000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (c.cap) vars({{"n_var_sys", "1"}});
    if (c.projected) vars({{"Pm2Ps1", "P"}});
    if (c.topeMax > 0) vars({{"TopeMax", std::to_string(static_cast<long long>(c.topeMax))}});
    VSY.VAR_SYS_01 = 2000000;
    if (c.partTime) {
      EMP.JORNADA = "P";
      EMP.N_HRS_P = 60;
    }
    earned("0001", c.base);
    LQ067();
    expectPosted({"0630", "2", c.want});
  }
}

// A payroll type without hours: the projection over the days covered, or the cap prorated to them,
// would divide by 0: nothing is liquidated, with a trace row.
TEST_F(Lq067Test, ZeroDivisorsLiquidateNothing) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double hoursADay, hoursAMonth;
    const char* trace;
  };
  const std::vector<Case> cases{
      {"projection", {{"Pm2Ps1", "P"}}, 0, 240, " LQ067 dias cubiertos x TNM:HRS_DIA en cero"},
      {"cap", {{"n_var_sys", "1"}}, 8, 0, " LQ067 TNM:HORS_POR_MES en cero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    VSY.VAR_SYS_01 = 2000000;
    TNM.HRS_DIA = c.hoursADay;
    TNM.HORS_POR_MES = c.hoursAMonth;
    earned("0001", 1000000);
    LQ067();
    expectPosted({});
    EXPECT_EQ(tracesWith(c.trace), 1);
  }
}

// A refused statement of the vacation records: the concept is not liquidated for the employee,
// with an always-written trace row; on the desktop the statement goes to the clipboard and a stop
// box shows the error, under the web front only the trace row stands for it.
TEST_F(Lq067Test, RefusedVacationStatementLiquidatesNothing) {
  for (bool web : {false, true}) {
    SCOPED_TRACE(web ? "web" : "desktop");
    startOver();
    rt::ScriptedUi ui;
    rt::setHostUi(&ui);
    if (web) SYF.PROCESO_WEB = "Kova.exe";
    GLO.F_SAL_R = march(10);
    GLO.F_REG_R = march(20);
    earned("0001", 1000000);
    exec("DROP TABLE VAC");
    const std::uint64_t boxesBefore = rt::stopBoxesRaised();
    LQ067();
    expectPosted({});
    EXPECT_EQ(tracesWith(" LQ067 ERROR LEYENDO VAC"), 1);
    EXPECT_EQ(rt::stopBoxesRaised() - boxesBefore, 1u);
    if (web) {
      EXPECT_TRUE(ui.boxes.empty());
      EXPECT_TRUE(ui.clipboard.empty());
    } else {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].kind, rt::ScriptedUi::BoxKind::Stop);
      EXPECT_EQ(ui.clipboard,
                "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = 'E1' ORDER BY VAC.ANO,VAC.CNS");
    }
  }
}

}  // namespace
}  // namespace tobra::concepts
