// Employee validation with alias employees: the alias periods retained by the overlap rule,
// the switch of the run identity for each alias and its restoration, a rejected employee, and
// the employee's writes as one transaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/run_context.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/walk_tables.h"
#include "platform/runtime/dates.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/run_hooks.h"

namespace tobra::frame {

namespace {

// The run: payroll 01/Q1 (half-monthly, 15 days), period 2024/06/01 from 1 to 15 June 2024.
// Alias payroll 02/M1 (monthly, 30 days).
const Day kJun1 = rt::date(6, 1, 2024);
const Day kJun15 = rt::date(6, 15, 2024);
const Day kJun30 = rt::date(6, 30, 2024);

struct Routed {
  std::string employee, tipo, clase, ano, mes, prd;
  Day from, to;
  double days;
  std::int32_t removal;
};

class FrameValidation : public test::DbTest {
 protected:
  test::WatchedRun watch;  // installed before SetUp, for the whole test
  void SetUp() override {
    test::DbTest::SetUp();
    QALIAS.free();
    addPayroll("01", "Q1", 15);
    addPayroll("02", "M1", 30);
    addPeriod("01", "Q1", "06", "01", kJun1, kJun15);
    addPeriod("02", "M1", "06", "01", kJun1, kJun30);
    addEmployee("E1", "01", "Q1", "");
    addEmployee("A1", "02", "M1", "");
    test::setRunIdentity("01", "Q1", "2024", "06", "01");
    GLO.F_INICIAL = kJun1;
    GLO.F_FINAL = kJun15;
  }
  void TearDown() override {
    resetGlobals();
    MOD = MOD_Values{};
    QALIAS.free();
    test::DbTest::TearDown();
  }
  static void addPayroll(const char* tipo, const char* clase, double days) {
    NOM.clear();
    NOM.TIPO_NOM = tipo;
    NOM.CLASE_NOM = clase;
    ASSERT_EQ(NOM.add(), 0);
    TNM.clear();
    TNM.TIPO_NOM = tipo;
    TNM.DIAS_P = days;
    ASSERT_EQ(TNM.add(), 0);
    CNM.clear();
    CNM.CLASE_NOM = clase;
    ASSERT_EQ(CNM.add(), 0);
  }
  static void addPeriod(const char* tipo, const char* clase, const char* mes, const char* prd,
                        Day from, Day to, const char* estado = "", const char* kind = "") {
    CPR.clear();
    CPR.TIPO_NOM = tipo;
    CPR.CLASE_NOM = clase;
    CPR.ANO = "2024";
    CPR.MES = mes;
    CPR.PERIODO = prd;
    CPR.F_INI = from;
    CPR.F_FIN = to;
    CPR.ESTADO = estado;
    CPR.TIPOPERIODO = kind;
    ASSERT_EQ(CPR.add(), 0);
  }
  static void addEmployee(const char* code, const char* tipo, const char* clase,
                          const char* state) {
    EMP.clear();
    EMP.EMPLEADO = code;
    EMP.TIPO_NOM = tipo;
    EMP.CLASE_NOM = clase;
    EMP.ESTADO = state;
    EMP.IND_P_LIQ = "1";
    EMP.F_ANTIGUEDAD = rt::date(1, 1, 2020);
    ASSERT_EQ(EMP.add(), 0);
  }
  static void addAlias(const char* owner, const char* alias, const char* kind,
                       const char* relation) {
    EMX.clear();
    EMX.EMPLEADO = owner;
    EMX.IDEMPLEADO = alias;
    EMX.TIPO_REL = kind;
    EMX.RELACION = relation;
    EMX.ESTADO = " ";
    ASSERT_EQ(EMX.add(), 0);
  }
  // A run context as the run entry leaves it: the saved identity of the run, alias handling on.
  void prepare(RunContext& ctx) {
    ctx.LOC.F_INICIAL = kJun1;
    ctx.LOC.F_FINAL = kJun15;
    ctx.LOC.TIPO = "01";
    ctx.LOC.CLASE = "Q1";
    ctx.LOC.ANO = "2024";
    ctx.LOC.MES = "06";
    ctx.LOC.PRD = "01";
    ctx.LOC.EMXTIPO_REL = "N";
    ctx.LOC.LIMITERETIRO = 90;
    ctx.LOC.CTROLRET = "N";
    ctx.LOC.Diasperido = 15;
    TNM.clear();
    TNM.TIPO_NOM = "01";
    ASSERT_EQ(TNM.get(TNM.TNMLLAVE), 0);
    watch.routeStandIn = [this, &ctx] {
      routed.push_back({EMP.EMPLEADO.trim(), GLO.TIPO_NOM.trim(), GLO.CLASE_NOM.trim(),
                        GLO.ANO.trim(), GLO.MES.trim(), GLO.PRD.trim(), GLO.F_INICIAL,
                        GLO.F_FINAL, ctx.LOC.Diasperido, ctx.LOC.DelMLQ_n});
    };
  }
  static void load(const char* code) {
    EMP.clear();
    EMP.EMPLEADO = code;
    ASSERT_EQ(EMP.get(EMP.EMPLLAVE), 0);
  }
  void expectRunIdentity(RunContext& ctx) {
    EXPECT_EQ(GLO.TIPO_NOM.trim(), "01");
    EXPECT_EQ(GLO.CLASE_NOM.trim(), "Q1");
    EXPECT_EQ(GLO.ANO.trim(), "2024");
    EXPECT_EQ(GLO.MES.trim(), "06");
    EXPECT_EQ(GLO.PRD.trim(), "01");
    EXPECT_EQ(GLO.F_INICIAL, kJun1);
    EXPECT_EQ(GLO.F_FINAL, kJun15);
    EXPECT_EQ(ctx.LOC.Diasperido, 15);
  }
  std::vector<Routed> routed;
};

// The overlap rule: an alias period is taken when it ends after the run's first day and starts
// before the run's last day (run: 1..15 June).
// The period row of the run identity is read once per run: later validations get the row as it
// was first read (the run never writes it), another identity reads its own, and a new run reads
// it again.
TEST_F(FrameValidation, PeriodRowOfTheRunIdentityIsReadOncePerRun) {
  auto endOfPeriodInTheDatabase = [](Day to) {
    CPR_Table writer;
    writer.clear();
    writer.TIPO_NOM = "01";
    writer.CLASE_NOM = "Q1";
    writer.ANO = "2024";
    writer.MES = "06";
    writer.PERIODO = "01";
    ASSERT_EQ(writer.get(writer.CPRLLAVE), 0);
    writer.F_FIN = to;
    ASSERT_EQ(writer.put(), 0);
  };
  RunContext run{""};
  run.fetchRunPeriod();
  EXPECT_EQ(CPR.F_FIN, kJun15);
  endOfPeriodInTheDatabase(kJun30);
  CPR.clear();
  run.fetchRunPeriod();
  EXPECT_EQ(CPR.F_FIN, kJun15);
  EXPECT_EQ(CPR.PERIODO.trim(), "01");
  test::setRunIdentity("02", "M1", "2024", "06", "01");
  run.fetchRunPeriod();
  EXPECT_EQ(CPR.F_FIN, kJun30);
  test::setRunIdentity("01", "Q1", "2024", "07", "01");  // no such period: the buffer is cleared
  run.fetchRunPeriod();
  EXPECT_EQ(CPR.F_FIN, 0);
  EXPECT_TRUE(CPR.TIPO_NOM.blank());
  test::setRunIdentity("01", "Q1", "2024", "06", "01");
  RunContext nextRun{""};
  nextRun.fetchRunPeriod();
  EXPECT_EQ(CPR.F_FIN, kJun30);
}

TEST_F(FrameValidation, AliasPeriodOverlapRule) {
  struct Case {
    const char* prd;
    Day from, to;
    const char* estado;
    const char* kind;
    bool taken;
    std::uint8_t liquida;
  };
  const std::vector<Case> cases = {
      {"01", kJun1, kJun30, "", "", true, 1},                                      // covers the run
      {"02", rt::date(6, 2, 2024), rt::date(6, 14, 2024), "", "", true, 1},        // inside
      {"03", kJun15, kJun30, "", "", false, 0},                                     // starts on the last day
      {"04", rt::date(5, 16, 2024), kJun1, "", "", false, 0},                       // ends on the first day
      {"05", rt::date(6, 16, 2024), kJun30, "", "", false, 0},                      // after
      {"06", rt::date(5, 20, 2024), rt::date(6, 2, 2024), "C", "", true, 0},        // closed
      {"07", rt::date(6, 10, 2024), rt::date(6, 20, 2024), "", "E", true, 0},       // special
  };
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DELETE FROM CPR WHERE TIPO_NOM = '02'", error)) << error;
  for (const Case& c : cases) addPeriod("02", "M1", "06", c.prd, c.from, c.to, c.estado, c.kind);
  RunContext ctx{""};
  prepare(ctx);
  ctx.LOC.OLOC_F_INICIAL = kJun1;
  ctx.LOC.OLOC_F_FINAL = kJun15;
  ctx.LOC.OLOC_TIPO = "01";
  ctx.LOC.EMXTIPONOM = "02";
  ctx.LOC.EMXCALSENOM = "M1";
  EMX.IDEMPLEADO = "A1";
  ctx.BUSCARPRDS();
  ctx.BUSCARPRDS();  // a second row leading to the same alias and payroll adds nothing
  std::vector<std::string> taken;
  for (std::size_t i = 1; i <= QALIAS.records(); ++i) {
    QALIAS.get(i);
    taken.push_back(QALIAS.PERIODO.trim());
  }
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prd);
    if (!c.taken) continue;
    expected.push_back(c.prd);
    QALIAS.EMPLEADO = "A1";
    QALIAS.TIPO = "02";
    QALIAS.CLASE = "M1";
    QALIAS.ANO = "2024";
    QALIAS.MES = "06";
    QALIAS.PERIODO = c.prd;
    ASSERT_EQ(QALIAS.getKey(&QALIAS_Entry::EMPLEADO, &QALIAS_Entry::TIPO, &QALIAS_Entry::CLASE,
                            &QALIAS_Entry::ANO, &QALIAS_Entry::MES, &QALIAS_Entry::PERIODO),
              0);
    EXPECT_EQ(QALIAS.LIQUIDA, c.liquida);
    EXPECT_EQ(QALIAS.F_INICIAL, c.from);
    EXPECT_EQ(QALIAS.F_FINAL, c.to);
    EXPECT_EQ(QALIAS.OTIPO.trim(), "01");
  }
  EXPECT_EQ(taken, expected);
}

TEST_F(FrameValidation, AliasIsLiquidatedInItsPayrollThenTheRunIdentityComesBack) {
  addAlias("E1", "A1", "N", "02M1");
  addAlias("E1", "A1", "P", "");  // the alias's own EMP row gives the same payroll: added once
  addPeriod("02", "M1", "06", "02", rt::date(6, 10, 2024), rt::date(6, 20, 2024), "C");
  RunContext ctx{""};
  prepare(ctx);
  load("E1");
  ctx.VALIEMP_();

  ASSERT_EQ(routed.size(), 2u);
  // The alias: its own payroll, period and days; its earlier movements removed (mode 1).
  EXPECT_EQ(routed[0].employee, "A1");
  EXPECT_EQ(routed[0].tipo + routed[0].clase + routed[0].ano + routed[0].mes + routed[0].prd,
            "02M120240601");
  EXPECT_EQ(routed[0].from, kJun1);
  EXPECT_EQ(routed[0].to, kJun30);
  EXPECT_EQ(routed[0].days, 30);
  // Then the employee itself, in the run's payroll and period.
  EXPECT_EQ(routed[1].employee, "E1");
  EXPECT_EQ(routed[1].tipo + routed[1].clase + routed[1].ano + routed[1].mes + routed[1].prd,
            "01Q120240601");
  EXPECT_EQ(routed[1].from, kJun1);
  EXPECT_EQ(routed[1].to, kJun15);
  EXPECT_EQ(routed[1].days, 15);

  expectRunIdentity(ctx);
  EXPECT_EQ(EMP.EMPLEADO.trim(), "E1");
  EXPECT_EQ(TNM.TIPO_NOM.trim(), "01");
  EXPECT_EQ(QALIAS.records(), 0u);
  EXPECT_EQ(ctx.LOC.ALIAS_n, 1);
  const std::string closed =
      " Revise Periodo Ya cerrado para qALIAS:empleado A1 QALIAS:TIPO 02 QALIAS:CLASE M1"
      " QALIAS:ANO 2024 QALIAS:MES 06 QALIAS:PERIODO 02";
  int closedRows = 0;
  for (const std::string& row : traceRows()) closedRows += rt::trim(row) == rt::trim(closed);
  EXPECT_EQ(closedRows, 1);
}

TEST_F(FrameValidation, NoAliasStepWhenHandlingIsOffOrInAnAgreementCycle) {
  addAlias("E1", "A1", "N", "02M1");
  struct Case {
    const char* name;
    const char* relation;
    std::int32_t liqconv;
  };
  for (const Case& c : std::vector<Case>{{"handling off", "", 0}, {"agreement cycle", "N", 1}}) {
    SCOPED_TRACE(c.name);
    routed.clear();
    RunContext ctx{""};
    prepare(ctx);
    ctx.LOC.EMXTIPO_REL = c.relation;
    ctx.LOC.LIQCONV = c.liqconv;
    load("E1");
    ctx.VALIEMP_();
    ASSERT_EQ(routed.size(), 1u);
    EXPECT_EQ(routed[0].employee, "E1");
    EXPECT_EQ(ctx.LOC.ALIAS_n, 0);
  }
}

// The fault: a rejected employee must not hand a switched identity to the next one, even when
// the run's own payroll row is missing at the restoration (its buffer is then cleared).
TEST_F(FrameValidation, RejectedEmployeeLeavesTheRunIdentityInPlace) {
  addEmployee("E2", "01", "Q1", "R");  // retired without a settlement: rejected
  addAlias("E2", "A1", "N", "02M1");
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DELETE FROM NOM WHERE TIPO_NOM = '01'", error)) << error;
  RunContext ctx{""};
  prepare(ctx);
  load("E2");
  EMP.F_RETIRO = kJun1 - 5;
  EMP.put();
  load("E2");
  ctx.VALIEMP_();
  ASSERT_EQ(routed.size(), 1u);  // only the alias
  EXPECT_EQ(routed[0].employee, "A1");
  EXPECT_EQ(ctx.LOC.SEGUIR_n, 0);
  expectRunIdentity(ctx);
  EXPECT_EQ(EMP.EMPLEADO.trim(), "E2");
}

}  // namespace

}  // namespace tobra::frame
