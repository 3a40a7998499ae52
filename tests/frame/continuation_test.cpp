// Continuation checks of one employee: seniority, retirement limit, run kind, and the final
// settlement search under each retirement control mode ("liq:CtrolRet"), on a fixture LQE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/run_context.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/walk_tables.h"
#include "platform/runtime/dates.h"
#include "platform/veks/settings.h"
#include "support/db_fixture.h"

namespace tobra::frame {

namespace {

// The run: payroll period 2024/06/01, from 1 to 30 June 2024; retirement limit 90 days, so the
// oldest retirement date still considered is 1 June - 90 days = 3 March 2024.
const Day kStart = rt::date(6, 1, 2024);
const Day kEnd = rt::date(6, 30, 2024);
// The 90 days must match the value the tests put into LOC.LIMITERETIRO. The cases at kLimit and
// kLimit - 1 (3 and 2 March 2024) stand on the two sides of the limit and change meaning if only
// one of the two numbers is edited.
const Day kLimit = kStart - 90;

// Puts the period into the run globals before each test and clears them, together with MOD,
// afterwards: both outlive a test, so a value left behind would reach the next one.
class FrameContinuation : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    GLO.F_INICIAL = kStart;
    GLO.F_FINAL = kEnd;
    // Year, month and period joined give "20240601", the text that mode "P" expects in a
    // settlement's PER_PRO_ACUM.
    GLO.ANO = "2024";
    GLO.MES = "06";
    GLO.PRD = "01";
  }
  void TearDown() override {
    resetGlobals();
    MOD = MOD_Values{};
    test::DbTest::TearDown();
  }
  // Writes through the shared LQE record, so the record is cleared first to keep fields of the
  // previous settlement out of the new row. A failed add leaves only this helper, because
  // ASSERT_EQ returns from the function it stands in; the calling test goes on.
  static void addSettlement(std::int32_t cns, const char* state, Day retired,
                            const char* accumulated = "") {
    LQE.clear();
    LQE.CNS = cns;
    LQE.EMPLEADO = "E1";
    LQE.ESTADO = state;
    LQE.F_RETIRO = retired;
    LQE.PER_PRO_ACUM = accumulated;
    ASSERT_EQ(LQE.add(), 0);
  }
};

struct Settlement {
  std::int32_t cns;
  const char* state;
  Day retired;
  const char* accumulated;
};

// One row holds the employee, the control mode and the stored settlements, followed by the results
// expected from CONTINUAEMP.
struct Case {
  const char* name;
  const char* state;   // EMP:ESTADO
  Day retired;         // EMP:F_RETIRO
  const char* mode;    // "liq:CtrolRet"
  std::vector<Settlement> settlements;
  // 1 when the employee goes on to be liquidated, 0 when skipped.
  std::int32_t seguir;
  // 0 for the active employee, 1 for a retired one, 2 for one let through as retiring inside the
  // period; in these rows 2 comes together with ctrolret 1.
  std::int32_t ret;
  std::uint8_t ctrolret;
  std::int32_t cnslqe;  // settlement number kept in GLO:CNSLQE
};

TEST_F(FrameContinuation, RetirementModesAgainstTheFinalSettlement) {
  // 22 May 2024.
  const Day before = kStart - 10;   // retired ten days before the period, inside the limit
  const Day inside = kStart + 9;    // retired on 10 June
  const std::vector<Case> cases = {
      {"active employee", "", 0, "N", {}, 1, 0, 0, 0},
      {"retired, settlement state 1 for its date", "R", before, "N", {{7, "1", before, ""}}, 1, 1, 0, 7},
      {"retired without settlement", "R", before, "N", {}, 0, 1, 0, 0},
      {"settlement for another retirement date", "R", before, "N", {{7, "1", before - 1, ""}}, 0, 1, 0, 0},
      {"A: state 2 found", "R", before, "A", {{8, "2", before, ""}}, 1, 1, 0, 8},
      {"A: nothing found", "R", before, "A", {}, 0, 1, 0, 0},
      {"S: retires inside, no state 2", "R", inside, "S", {}, 1, 2, 1, 0},
      {"S: retired before the period, no state 2", "R", before, "S", {}, 0, 1, 0, 0},
      {"S: state 2 found leaves it skipped", "R", inside, "S", {{9, "2", inside, ""}}, 0, 1, 0, 9},
      {"H: state 1 and retiring inside", "R", inside, "H", {{7, "1", inside, ""}}, 1, 2, 1, 7},
      {"H: state 1, retired before", "R", before, "H", {{7, "1", before, ""}}, 1, 1, 0, 7},
      {"X: state X and retiring inside", "R", inside, "X", {{5, "X", inside, ""}}, 1, 2, 1, 5},
      // Beyond the limit: skipped by step 3 although state 1 exists; "U" searches again.
      {"U: beyond the limit with state 1", "R", kLimit - 1, "U", {{7, "1", kLimit - 1, ""}}, 1, 1, 0, 7},
      {"N: beyond the limit with state 1", "R", kLimit - 1, "N", {{7, "1", kLimit - 1, ""}}, 0, 1, 0, 7},
      {"N: on the limit day with state 1", "R", kLimit, "N", {{7, "1", kLimit, ""}}, 1, 1, 0, 7},
      // "P": the settlement must be accumulated in the run's period 2024+06+01.
      {"P: accumulated in this period", "R", before, "P", {{7, "1", before, "20240601"}}, 1, 1, 0, 7},
      {"P: accumulated in another period", "R", before, "P", {{7, "1", before, "20240501"}}, 0, 1, 0, 7},
      {"lower-case mode", "R", inside, "s", {}, 1, 2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    // Every row uses employee E1, so a settlement of an earlier row could be found by a later one:
    // "retired without settlement" follows a row that stored number 7 for the same retirement
    // date.
    ASSERT_TRUE(data::connection()->exec("DELETE FROM LQE", error)) << error;
    for (const Settlement& s : c.settlements) addSettlement(s.cns, s.state, s.retired, s.accumulated);
    // The call leaves results in MOD. Without the reset, the CTROLRET of 1 from a row retiring
    // inside the period could pass into the next row, which may expect 0.
    MOD = MOD_Values{};
    RunContext ctx{""};
    ctx.LOC.LIMITERETIRO = 90;
    ctx.LOC.CTROLRET = c.mode;
    // Starts at "go on", so an expected 0 can only come from the call itself.
    ctx.LOC.SEGUIR_n = 1;
    EMP.clear();
    EMP.EMPLEADO = "E1";
    // Already liquidated once and senior since 2020: the seniority check lets the employee
    // through, and the result depends on retirement and settlement alone.
    EMP.IND_P_LIQ = "1";
    EMP.F_ANTIGUEDAD = rt::date(1, 1, 2020);
    EMP.ESTADO = c.state;
    EMP.F_RETIRO = c.retired;
    ctx.CONTINUAEMP();
    EXPECT_EQ(ctx.LOC.SEGUIR_n, c.seguir);
    EXPECT_EQ(ctx.LOC.Ret_n, c.ret);
    EXPECT_EQ(MOD.CTROLRET, c.ctrolret);
    EXPECT_EQ(MOD.INDRET, c.state[0] != '\0' ? 1 : 0);
    // The number is kept even for a skipped employee: "N: beyond the limit with state 1" expects
    // SEGUIR_n 0 and still 7 here.
    EXPECT_EQ(MOD.CNSLQE, c.cnslqe);
  }
}

// Covers the checks around the settlement search: seniority against the period end, the run kind,
// and the agreement payroll. Mode "N" is fixed, and no settlement is added.
TEST_F(FrameContinuation, SeniorityRunKindAndAgreement) {
  struct KindCase {
    const char* name;
    const char* kind;        // GLO:TIPNMN
    const char* state;
    Day seniority;
    const char* indPLiq;
    std::int32_t liqconv;
    std::int32_t convenio;   // GLO:IND_CONVENIO
    std::int32_t retempv;
    // The value " s " switches regime changes on, so blanks around it and its case do not matter.
    const char* regime;      // "Bazu:ManjCambioReg" stored, nullptr for none
    std::int32_t seguir;
    std::int32_t ret;
    // 0 in just one row, the agreement payroll that does not accept the retired employee: the call
    // comes back before counting, with SEGUIR_n still 1 and Ret_n 0.
    std::int32_t passed;     // progress count after the call
  };
  const std::vector<KindCase> cases = {
      {"senior after the period end, first liquidation", "N", "", kEnd + 1, "", 0, 0, 0, nullptr, 0, 0, 1},
      {"senior after the end, already liquidated once", "N", "", kEnd + 1, "1", 0, 0, 0, nullptr, 1, 0, 1},
      {"senior after the end in an agreement cycle", "N", "", kEnd + 1, "", 1, 0, 0, nullptr, 1, 0, 1},
      {"vacation-staff run, retired", "P", "R", kStart, "1", 0, 0, 0, nullptr, 0, 0, 1},
      {"kind D, active, regime changes off", "D", "", kStart, "1", 0, 0, 0, nullptr, 0, 0, 1},
      {"kind D, active, regime changes on", "D", "", kStart, "1", 0, 0, 0, " s ", 1, 0, 1},
      {"agreement payroll, retired not accepted", "N", "R", kStart, "1", 0, 1, 0, nullptr, 1, 0, 0},
      {"agreement payroll, retired accepted", "N", "R", kStart, "1", 0, 1, 1, nullptr, 1, 1, 1},
      {"active accepted by the agreement cycle", "N", "", kStart, "1", 0, 1, 1, nullptr, 1, 1, 1},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    ASSERT_TRUE(data::connection()->exec("DELETE FROM VSV", error)) << error;
    if (c.regime != nullptr) {
      VSV.clear();
      VSV.CLAVE = "Bazu:ManjCambioReg";
      VSV.VALOR = c.regime;
      ASSERT_EQ(VSV.add(), 0);
    }
    // VSV has just been changed directly in the table. Dropping the cached settings keeps a row
    // from being answered with the regime value of the row before it.
    veks::invalidateRunCaches();
    GLO.TIPNMN = c.kind;
    GLO.IND_CONVENIO = c.convenio;
    RunContext ctx{""};
    ctx.LOC.LIMITERETIRO = 90;
    ctx.LOC.CTROLRET = "N";
    ctx.LOC.LIQCONV = c.liqconv;
    ctx.LOC.RETEMPV_n = c.retempv;
    ctx.LOC.SEGUIR_n = 1;
    EMP.clear();
    EMP.EMPLEADO = "E1";
    EMP.ESTADO = c.state;
    // A retired employee leaves on 3 June, inside the period; an active one has no date, which is
    // 0.
    EMP.F_RETIRO = c.state[0] != '\0' ? kStart + 2 : 0;
    EMP.F_ANTIGUEDAD = c.seniority;
    EMP.IND_P_LIQ = c.indPLiq;
    ctx.CONTINUAEMP();
    EXPECT_EQ(ctx.LOC.SEGUIR_n, c.seguir);
    EXPECT_EQ(ctx.LOC.Ret_n, c.ret);
    EXPECT_EQ(ctx.LOC.PROCESADOS, c.passed);
  }
}

// The progress fields are brought up to date although the employee ends up skipped; otherwise the
// count would fall behind the total when many are passed over.
TEST_F(FrameContinuation, ProgressPerMilleAndNameEvenForSkippedEmployees) {
  RunContext ctx{""};
  ctx.LOC.LIMITERETIRO = 90;
  ctx.LOC.TOTALEMP = 8;
  ctx.LOC.PROCESADOS = 2;
  ctx.LOC.SEGUIR_n = 1;
  EMP.clear();
  EMP.EMPLEADO = "E1";
  EMP.APELLIDO = " PEREZ ";
  EMP.NOMBRE = "ANA ";
  EMP.ESTADO = "R";  // retired without settlement: skipped, still counted
  EMP.F_RETIRO = kStart - 1;
  ctx.CONTINUAEMP();
  EXPECT_EQ(ctx.LOC.SEGUIR_n, 0);
  EXPECT_EQ(ctx.LOC.PROCESADOS, 3);
  EXPECT_EQ(GLO.TREG, 375);  // 3 x 1000 / 8
  // Surname first, each part trimmed before joining: " PEREZ " and "ANA " give one blank between
  // them.
  EXPECT_EQ(GLO.NMBEMP.trim(), "PEREZ ANA");
  EXPECT_EQ(GLO.E_D.trim(), "E1");

  // A run without a counted total shows no progress instead of dividing by zero.
  ctx.LOC.TOTALEMP = 0;
  // The first call left this at 0, so it is set again before the same employee is checked a second
  // time.
  ctx.LOC.SEGUIR_n = 1;
  ctx.CONTINUAEMP();
  EXPECT_EQ(GLO.TREG, 0);
}

// With the table gone the search statement fails. The employee is then treated like a retired one
// without settlement, skipped without an exception, and the failure shows up in the trace.
TEST_F(FrameContinuation, FailedSettlementStatementCountsAsNone) {
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DROP TABLE LQE", error)) << error;
  RunContext ctx{""};
  ctx.LOC.LIMITERETIRO = 90;
  ctx.LOC.CTROLRET = "N";
  ctx.LOC.SEGUIR_n = 1;
  EMP.clear();
  EMP.EMPLEADO = "E1";
  EMP.ESTADO = "R";
  EMP.F_RETIRO = kStart - 1;
  ctx.CONTINUAEMP();
  EXPECT_EQ(ctx.LOC.SEGUIR_n, 0);
  EXPECT_EQ(ctx.LOC.ENCONTRADOLQE_ESTADO_n, 0);
  bool reported = false;
  // Any trace row that names LQE is enough; the wording of the database error is left open.
  for (const std::string& row : traceRows()) reported = reported || row.find("LQE") != std::string::npos;
  EXPECT_TRUE(reported);
}

}  // namespace

}  // namespace tobra::frame
