// The alias-employee bases of the four procedure copies (LQ67S, LQ074, LQ74A, LQ74P), over a
// fresh in-memory payroll database per test.
//
// Common ground: the run is payroll 01/Q1, period 02 of March 2026 (16 to 31 March; the month
// starts on the 1st). The current employee E1 has an alias A1 liquidated in payroll 02/Q2,
// whose two half-months of March are queued in QALIAS: period 01 (1-15 March) and period 02
// (16-31 March). Grouping ORD = 0001 at 100 %.
//   - MLQ: E1 in the run: 0010 value 50 (state "2"), 0001 value 1,000 (state blank), 0005 value 7
//     (state "1"); A1 in 02/Q2 period 01: 0001 value 200, 120 h; period 02: 0001 value 300, 96 h.
//   - ACU (A1's earlier liquidations, payroll 02/Q2): February's period 02 paid on 1 March,
//     0001 value 40; March's period 01 paid on 15 March, 0001 value 200.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/common/alias_bases.h"
#include "platform/data/alias_queue.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/runtime/ui.h"
#include "platform/veks/groupings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

rt::Day march(int d) { return rt::date(3, d, 2026); }
using test::exec;

class AliasBasesTest : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::setRunIdentity("01", "Q1", "2026", "03", "02");
    GLO.F_I = march(1);
    GLO.F_F = march(31);
    GLO.F_INICIAL = march(16);
    GLO.F_FINAL = march(31);
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0400";
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('ORD','0001','+',100)");
    veks::groupingsChanged();
    EMP.clear();
    EMP.EMPLEADO = "E1";
    movement("01", "Q1", "02", "E1", "0010", "2", 0, 50);
    movement("01", "Q1", "02", "E1", "0001", "", 240, 1000);
    movement("01", "Q1", "02", "E1", "0005", "1", 0, 7);
    movement("02", "Q2", "01", "A1", "0001", "", 120, 200);
    movement("02", "Q2", "02", "A1", "0001", "", 96, 300);
    accrual("02", "02", march(1), 40);
    accrual("03", "01", march(15), 200);
    aliasPeriod("01", march(1), 1);
    aliasPeriod("02", march(16), 1);
    QALIAS.clearBuffer();
    QALIAS.ESTADOO = "R";  // the buffer as the driver's last queuing left it
  }

  static void movement(const char* type, const char* cls, const char* prd, const char* employee,
                       const char* conceptCode, const char* state, double hours, double value) {
    test::addMovement({type, cls, "2026", "03", prd, employee, conceptCode, state, hours, value});
  }
  static void accrual(const char* month, const char* prd, rt::Day paid, double value) {
    test::addAccrual({"A1", "02", "Q2", "2026", month, prd, "0001", paid, 0, value});
  }
  static void aliasPeriod(const char* prd, rt::Day start, std::uint8_t liquidated,
                          const char* employee = "A1") {
    QALIAS.clearBuffer();
    QALIAS.EMPLEADO = employee;
    QALIAS.TIPO = "02";
    QALIAS.CLASE = "Q2";
    QALIAS.ANO = "2026";
    QALIAS.MES = "03";
    QALIAS.PERIODO = prd;
    QALIAS.F_INICIAL = start;
    QALIAS.F_FINAL = start + 14;
    QALIAS.LIQUIDA = liquidated;
    QALIAS.add();
  }
  // A stale entry that a routine that does not pass its gate leaves where it is.
  static void staleQueues() {
    GLO.QMLQ.free();
    GLO.QMLQ.clearBuffer();
    GLO.QMLQ.CONCEPTO = "9999";
    GLO.QMLQ.add();
    GLO.QACU.free();
    GLO.QACU.clearBuffer();
    GLO.QACU.CONCEPTO = "9999";
    GLO.QACU.add();
  }
  static std::vector<std::string> queuedMovements() {
    std::vector<std::string> out;
    for (const QMLQ_Entry& e : GLO.QMLQ.entries())
      out.push_back(e.CONCEPTO.trim() + "=" + rt::numberText(e.VALOR));
    return out;
  }
  static void expectRunIdentity() {
    EXPECT_EQ(GLO.TIPO_NOM.trim(), "01");
    EXPECT_EQ(GLO.CLASE_NOM.trim(), "Q1");
    EXPECT_EQ(GLO.PRD.trim(), "02");
  }
  static AliasBases copyFor(AliasCopy copy, const char* liqBaseAlias) {
    AliasBases a(copy);
    a.LIQBASEALIAS = liqBaseAlias;
    a.AGRBASEALIAS = "ORD";
    a.TIPOALIAS = 0;
    a.FFINACU = march(31);
    a.F_I = march(1);
    a.F_F = march(31);
    return a;
  }
  static void baseAliasVariable(const char* value) {
    test::conceptVariable("0400", "BaseAlias", value);
  }
};

// The gates of the four copies, against the alias amounts of the run: A1's two periods, 200 +
// 300 = 500 (hours 120 + 96 = 216). A refused gate gives 0 and leaves both queues as they were.
TEST_F(AliasBasesTest, EachCopyGatesTheAliasBaseItsOwnWay) {
  struct Case {
    AliasCopy copy;
    const char* baseAlias;     // LQ67S's "BaseAlias"
    const char* liqBaseAlias;  // LQ074's and LQ74A's "LiqBaseAlias"
    const char* origin;        // EMP:IDEMPLEADOOR
    double expected;
  };
  const std::vector<Case> cases = {
      {AliasCopy::LQ67S, "", "", "", 0},        {AliasCopy::LQ67S, "N", "", "", 0},
      {AliasCopy::LQ67S, "s ", "", "", 500},    {AliasCopy::LQ67S, "S", "", "X9", 0},
      {AliasCopy::LQ074, "", "", "", 500},      {AliasCopy::LQ074, "", "N", "", 0},
      {AliasCopy::LQ074, "", "n", "", 500},     {AliasCopy::LQ074, "", "", "X9", 500},
      {AliasCopy::LQ74A, "", "", "", 500},      {AliasCopy::LQ74A, "", "N", "", 0},
      {AliasCopy::LQ74A, "", "", "X9", 500},    {AliasCopy::LQ74P, "", "N", "", 500},
      {AliasCopy::LQ74P, "", "", "X9", 500},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    exec("DELETE FROM CVR");
    if (*c.baseAlias != '\0') baseAliasVariable(c.baseAlias);
    veks::invalidateRunCaches();
    EMP.IDEMPLEADOOR = c.origin;
    staleQueues();
    AliasBases a = copyFor(c.copy, c.liqBaseAlias);
    a.BASELQALIAS();
    EXPECT_DOUBLE_EQ(a.WBaseLqAlias_d, c.expected);
    a.SALPROALIAS();
    expectRunIdentity();
    EXPECT_EQ(QALIAS.ESTADOO.trim(), "R");  // the buffer is not moved
    if (c.expected == 0) {
      EXPECT_DOUBLE_EQ(a.WSalproAlias_d, 0);
      EXPECT_EQ(queuedMovements(), std::vector<std::string>{"9999=0"});
      ASSERT_EQ(GLO.QACU.records(), 1u);
      EXPECT_EQ(GLO.QACU.entries()[0].CONCEPTO.trim(), "9999");
    } else {
      // Rebuilt: the employee's own movements of the run, state other than "1", concept order.
      EXPECT_EQ(queuedMovements(), (std::vector<std::string>{"0001=1000", "0010=50"}));
    }
  }
  // Hours mode sums the alias hours.
  AliasBases hours = copyFor(AliasCopy::LQ074, "");
  hours.TIPOALIAS = 1;
  EMP.IDEMPLEADOOR = "";
  hours.BASELQALIAS();
  EXPECT_DOUBLE_EQ(hours.WBaseLqAlias_d, 216);
}

TEST_F(AliasBasesTest, WithoutAliasesBothResultsAreZeroAndTheQueuesStay) {
  QALIAS.free();
  for (AliasCopy copy : {AliasCopy::LQ67S, AliasCopy::LQ074, AliasCopy::LQ74A, AliasCopy::LQ74P}) {
    baseAliasVariable("S");
    staleQueues();
    AliasBases a = copyFor(copy, "");
    a.WBaseLqAlias_d = a.WSalproAlias_d = 77;  // never left over from an earlier call
    a.BASELQALIAS();
    a.SALPROALIAS();
    EXPECT_DOUBLE_EQ(a.WBaseLqAlias_d, 0);
    EXPECT_DOUBLE_EQ(a.WSalproAlias_d, 0);
    EXPECT_EQ(queuedMovements(), std::vector<std::string>{"9999=0"});
    EXPECT_EQ(GLO.QACU.records(), 1u);
  }
}

// A period that is not liquidated is skipped; the queue is rebuilt all the same.
TEST_F(AliasBasesTest, APeriodNotLiquidatedIsNotSummed) {
  QALIAS.free();
  aliasPeriod("01", march(1), 1);
  aliasPeriod("02", march(16), 0);
  for (AliasCopy copy : {AliasCopy::LQ074, AliasCopy::LQ74A, AliasCopy::LQ74P}) {
    staleQueues();
    AliasBases a = copyFor(copy, "");
    a.BASELQALIAS();
    EXPECT_DOUBLE_EQ(a.WBaseLqAlias_d, 200);
    EXPECT_EQ(queuedMovements(), (std::vector<std::string>{"0001=1000", "0010=50"}));
  }
}

// Earlier in the month: only alias periods that start after the 1st count; A1's period 02
// (from the 16th) with the identity switched to it sums A1's ACU rows of 02/Q2 paid in the
// window, its own period excluded:
//   - LQ67S, window 1 to 16 March (GLO:F_INICIAL): 40 (1 March) + 200 (15 March) = 240;
//   - LQ074 and LQ74A, window 1 March to FFINACU: 240 to the 31st, 40 to the 10th;
//   - LQ74P, the caller's window: 240 from the 1st, 0 from the 20th.
// A period starting on the 1st is left out; one starting a day later is summed too (the last
// case).
TEST_F(AliasBasesTest, EarlierLiquidationsOfTheMonthByCopyWindow) {
  struct Case {
    AliasCopy copy;
    rt::Day ffinacu, from, to;
    rt::Day firstStart;  // QALIAS:F_INICIAL of A1's period 01
    double expected;
  };
  const std::vector<Case> cases = {
      {AliasCopy::LQ67S, 0, 0, 0, march(1), 240},
      {AliasCopy::LQ074, march(31), 0, 0, march(1), 240},
      {AliasCopy::LQ074, march(10), 0, 0, march(1), 40},
      {AliasCopy::LQ74A, march(10), 0, 0, march(1), 40},
      {AliasCopy::LQ74P, 0, march(1), march(31), march(1), 240},
      {AliasCopy::LQ74P, 0, march(20), march(31), march(1), 0},
      // Period 01 starting on the 2nd is summed too: its identity excludes its own row (200)
      // and keeps the 40 of 1 March: 240 + 40 = 280.
      {AliasCopy::LQ074, march(31), 0, 0, march(2), 280},
  };
  baseAliasVariable("S");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    QALIAS.free();
    aliasPeriod("01", c.firstStart, 1);
    aliasPeriod("02", march(16), 1);
    staleQueues();
    AliasBases a = copyFor(c.copy, "");
    a.FFINACU = c.ffinacu;
    a.F_I = c.from;
    a.F_F = c.to;
    a.SALPROALIAS();
    EXPECT_DOUBLE_EQ(a.WSalproAlias_d, c.expected);
    expectRunIdentity();
    // The employee's accumulated amounts are reloaded (E1 has none): the stale entry is gone.
    EXPECT_EQ(GLO.QACU.records(), 0u);
    EXPECT_TRUE(GLO.QACU_OWNER.loaded);
    EXPECT_EQ(GLO.QACU_OWNER.EMPLEADO.trim(), "E1");
    EXPECT_EQ(GLO.QACU_OWNER.HASTA, march(16));
  }
}

// The employee's own code in the queue (an alias being liquidated finds its own periods there)
// is not an alias of itself: its movements are already the employee's own.
TEST_F(AliasBasesTest, TheEmployeeItselfIsNotItsOwnAlias) {
  EMP.EMPLEADO = "A1";
  test::setRunIdentity("02", "Q2", "2026", "03", "02");
  AliasBases a = copyFor(AliasCopy::LQ074, "");
  a.BASELQALIAS();
  a.SALPROALIAS();
  EXPECT_DOUBLE_EQ(a.WBaseLqAlias_d, 0);
  EXPECT_DOUBLE_EQ(a.WSalproAlias_d, 0);
}

// Every value of the re-read is a literal: an employee code holding a quote reads its rows.
TEST_F(AliasBasesTest, AnEmployeeCodeWithAQuoteIsALiteral) {
  exec("UPDATE MLQ SET EMPLEADO = 'O''N' WHERE EMPLEADO = 'E1'");
  EMP.EMPLEADO = "O'N";
  for (AliasCopy copy : {AliasCopy::LQ074, AliasCopy::LQ74P}) {
    AliasBases a = copyFor(copy, "");
    a.BASELQALIAS();
    EXPECT_FALSE(a.readFailed);
    EXPECT_DOUBLE_EQ(a.WBaseLqAlias_d, 500);
    EXPECT_EQ(queuedMovements(), (std::vector<std::string>{"0001=1000", "0010=50"}));
  }
}

// A refused re-read: always traced; under the web front that row stands for the box; on the
// desktop the stop box may end the run, never the process; either way nothing may be posted.
TEST_F(AliasBasesTest, ARefusedReReadIsReportedAndBlocksThePosting) {
  // The alias sums are done; the re-read after them fails on a table that is gone.
  exec("ALTER TABLE MLQ RENAME TO MLQ_GONE");
  SYF.PROCESO_WEB = "Kova.exe";
  {
    AliasBases a = copyFor(AliasCopy::LQ074, "");
    a.BASELQALIAS();
    EXPECT_TRUE(a.readFailed);
    EXPECT_EQ(test::countContaining(traceRows(), " LQ074 ERROR LEYENDO MLQ"), 1);
    expectRunIdentity();
  }
  SYF.PROCESO_WEB = "";
  rt::ScriptedUi goOn({}, {false});
  {
    rt::ScopedHostUi ui(goOn);
    AliasBases a = copyFor(AliasCopy::LQ67S, "");
    baseAliasVariable("S");
    a.BASELQALIAS();
    EXPECT_TRUE(a.readFailed);
  }
  ASSERT_EQ(goOn.boxes.size(), 1u);
  EXPECT_EQ(goOn.boxes[0].kind, rt::ScriptedUi::BoxKind::Stop);
  rt::ScriptedUi end({}, {true});
  rt::ScopedHostUi ui(end);
  AliasBases a = copyFor(AliasCopy::LQ74A, "");
  EXPECT_THROW(a.BASELQALIAS(), rt::RunAbort);
  expectRunIdentity();
}

}  // namespace
}  // namespace tobra::concepts
