// Clean-up of an earlier run on a fixture database: two payrolls, employees inside and outside
// the selection range, movements of the run's period and of other periods, detail rows of the
// kinds the clean-up removes and of others, the MGL work rows and loans recorded as red balances.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "frame/run_context.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/loans.h"
#include "platform/data/tables/meft.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/ui.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/run_hooks.h"

namespace tobra::frame {

namespace {

using Codes = std::vector<std::string>;

// The selection range is AREA "A".."B": E1 (area A, active) and E2 (area B, retired) are
// selected; E3 (area Z) of the same payroll is not; F1 belongs to payroll 02.
//
// Movements (tagged by their concept): of the run's period 01/Q1 2024-06-01
//   A1 E1 open, loan L1      A2 E1 closed (company, document, accounting year/month and date)
//   A3 E1 open, loan L5      C1 E2 open, loan L2      D1 E3 open, loan L3   F1 F1 (payroll 02)
// and of E1 in other periods: B1 month 05, G1 class Q2, H1 year 2023, J1 period 02.
const Codes kAllMovements{"A1", "A2", "A3", "B1", "C1", "D1", "F1", "G1", "H1", "J1"};
// Detail rows (tagged by concept): m1 E1 "MLQ", m2 E1 "PROM", m3 E1 "OTRO", m4 E1 "MLQ" of
// month 05, m5 E2 "PROM", m6 E3 "MLQ", m7 F1 "MLQ" (payroll 02).
const Codes kAllDetail{"m1", "m2", "m3", "m4", "m5", "m6", "m7"};
// MGL rows, sorted byte-wise (upper case before lower case).
const Codes kAllMgl{"D9", "E1", "E1", "E2", "E3", "F1", "e1"};
// Loans: L1 and L3 carry the red-balance text of the run's period ("Saldo Rojo " + 2024 + 06 +
// 01 + " O_Mvtliq"); L2 another text; L4 the red-balance text but no movement names it; L5 the
// red-balance text of month 05.
const Codes kAllLoans{"L1", "L2", "L3", "L4", "L5"};
const char* kRedBalance = "Saldo Rojo 20240601 O_Mvtliq";

class FrameCleanup : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    startRun();
    populate();
  }
  void TearDown() override {
    resetGlobals();
    LIQ = LIQ_Values{};
    test::DbTest::TearDown();
  }

  static void addMovement(const char* tag, const char* code, const char* payroll,
                          const char* cls, const char* year, const char* month, const char* prd,
                          const char* loan = "", bool closed = false) {
    MLQ.clear();
    MLQ.CONCEPTO = tag;
    MLQ.EMPLEADO = code;
    MLQ.TIPO_NOM = payroll;
    MLQ.CLASE_NOM = cls;
    MLQ.ANO = year;
    MLQ.MES = month;
    MLQ.PERIODO = prd;
    MLQ.N_PRESTAMO = loan;
    MLQ.VALOR = 1000;
    if (closed) {
      MLQ.COMPANIA = "C1";
      MLQ.DOCUMENTO = "D77";
      MLQ.ANOCTBLE = "2024";
      MLQ.MESCTBLE = "06";
      MLQ.FECHACTABLE = 81000;
    }
    ASSERT_EQ(MLQ.add(), 0);
  }
  static void addDetail(const char* tag, const char* code, const char* payroll, const char* month,
                        const char* kind) {
    MEFT.clear();
    MEFT.CONCEPTO = tag;
    MEFT.EMPLEADO = code;
    MEFT.TIPO_NOM = payroll;
    MEFT.CLASE_NOM = "Q1";
    MEFT.ANO = "2024";
    MEFT.MES = month;
    MEFT.PERIODO = "01";
    MEFT.TIPO = kind;
    ASSERT_EQ(MEFT.add(), 0);
  }
  static void addLoan(const char* number, const char* observation) {
    MSP.clear();
    MSP.N_PRESTAMO = number;
    MSP.OBSERVACION = observation;
    ASSERT_EQ(MSP.add(), 0);
  }

  // The first column of a query, each value trimmed of trailing blanks.
  static Codes column(const std::string& sql) {
    Codes out;
    std::string error;
    int number = 0;
    auto st = data::connection()->prepare(sql, error, number);
    if (!st) {
      ADD_FAILURE() << sql << ": " << error;
      return out;
    }
    while (st->step() == data::StepResult::Row) out.push_back(rt::rtrim(st->column(0).s));
    return out;
  }
  static Codes movements() { return column("SELECT CONCEPTO FROM MLQ ORDER BY CONCEPTO"); }
  static Codes detail() { return column("SELECT CONCEPTO FROM MEFT ORDER BY CONCEPTO"); }
  // Sorted byte-wise here: the key order of the table ignores case.
  static Codes mgl() {
    Codes codes = column("SELECT EMPLEADO FROM MGL");
    std::sort(codes.begin(), codes.end());
    return codes;
  }
  static Codes loans() { return column("SELECT N_PRESTAMO FROM MSP ORDER BY N_PRESTAMO"); }

  static void exec(const std::string& sql) {
    std::string error;
    ASSERT_TRUE(data::connection()->exec(sql, error)) << sql << ": " << error;
  }

  bool hasRow(const std::string& row) {
    auto rows = traceRows();
    return std::find(rows.begin(), rows.end(), rt::rtrim(row)) != rows.end();
  }

  // The run's selection: criterion AREA from "A" to "B".
  static void selectAreaAtoB(RunContext& ctx) {
    ctx.LOC.CLASIFICA = "AREA";
    ctx.LOC.DESDE = "A";
    ctx.LOC.HASTA = "B";
  }

  // A fresh run of payroll 01/Q1, period 2024-06-01.
  static void startRun() {
    resetGlobals();
    LIQ = LIQ_Values{};
    CPR.clear();
    test::setRunIdentity("01", "Q1", "2024", "06", "01");
  }
  static void populate() {
    test::addEmployee("E1", "A", "01", "", "A");
    test::addEmployee("E2", "B", "01", "R", "B");
    test::addEmployee("E3", "C", "01", "", "Z");
    test::addEmployee("F1", "D", "02", "", "A");
    // Salaries from 1 January 2000, before every period of the fixture (a salary-history row
    // without its date is refused by the route, so the cases that walk employees give the run
    // its period dates).
    for (const char* code : {"E1", "E2", "E3", "F1"}) test::addSalaryHistory(code, 1750905);

    addMovement("A1", "E1", "01", "Q1", "2024", "06", "01", "L1");
    addMovement("A2", "E1", "01", "Q1", "2024", "06", "01", "", /*closed=*/true);
    addMovement("A3", "E1", "01", "Q1", "2024", "06", "01", "L5");
    addMovement("B1", "E1", "01", "Q1", "2024", "05", "01");
    addMovement("C1", "E2", "01", "Q1", "2024", "06", "01", "L2");
    addMovement("D1", "E3", "01", "Q1", "2024", "06", "01", "L3");
    addMovement("F1", "F1", "02", "Q1", "2024", "06", "01");
    addMovement("G1", "E1", "01", "Q2", "2024", "06", "01");
    addMovement("H1", "E1", "01", "Q1", "2023", "06", "01");
    addMovement("J1", "E1", "01", "Q1", "2024", "06", "02");

    addDetail("m1", "E1", "01", "06", "MLQ");
    addDetail("m2", "E1", "01", "06", "PROM");
    addDetail("m3", "E1", "01", "06", "OTRO");
    addDetail("m4", "E1", "01", "05", "MLQ");
    addDetail("m5", "E2", "01", "06", "PROM");
    addDetail("m6", "E3", "01", "06", "MLQ");
    addDetail("m7", "F1", "02", "06", "MLQ");

    for (const char* code : {"E1", "e1", "D9", "E2", "E1", "E3", "F1"}) {
      MGL.clear();
      MGL.EMPLEADO = code;
      ASSERT_EQ(MGL.add(), 0);
    }

    addLoan("L1", kRedBalance);
    addLoan("L2", "Prestamo de vivienda");
    addLoan("L3", kRedBalance);
    addLoan("L4", kRedBalance);
    addLoan("L5", "Saldo Rojo 20240501 O_Mvtliq");
  }
  // Every table back to the fixture's rows and a fresh run (between the cases of one test).
  void reload() {
    for (const char* table : {"EMP", "MLQ", "MEFT", "MGL", "MSP"})
      exec(std::string("DELETE FROM ") + table);
    clearTrace();
    startRun();
    populate();
  }
};

// The employee filter of the selection (AREA "A".."B"), as the employee filter builds it.
const std::string kFilter =
    " EMP.TIPO_NOM = '01' AND  EMP.CLASE_NOM = 'Q1' AND EMP.AREA >= 'A' AND  EMP.AREA <= 'B'";

TEST_F(FrameCleanup, StatementTexts) {
  // Mode 1 (per employee, GLO:E_D = E1) shows the continued statements; "Liq:SaldoRojo" "S"
  // runs the red-balance look-up.
  RunContext ctx{""};
  ctx.saveRunIdentity();
  selectAreaAtoB(ctx);
  ctx.LOC.DEBUG = 1;
  ctx.LOC.SALDOROJO = "S";
  GLO.E_D = "E1";

  ctx.BUSCARMLQ();
  const std::string find =
      " SELECT MLQ.CNSMLQ FROM MLQ  WHERE  MLQ.TIPO_NOM = '01' AND  MLQ.CLASE_NOM = 'Q1' AND "
      " MLQ.ANO = '2024' AND  MLQ.MES = '06' AND  MLQ.PERIODO = '01' AND  MLQ.EMPLEADO "
      "IN(SELECT EMP.EMPLEADO FROM EMP  WHERE " + kFilter + ") ";
  EXPECT_EQ(ctx.LOC.FILTRADOOTRO.str(), find);
  EXPECT_TRUE(hasRow("FILTRADO MLQ " + find));
  EXPECT_TRUE(hasRow(" HayMLQ# 1"));

  clearTrace();
  ctx.LOC.DelMLQ_n = 1;
  ctx.LIMPIARMLQ();
  // In mode 1 the red-balance look-up is narrowed to the one employee like the deletes.
  const std::string redBalance =
      "SELECT MLQ.CNSMLQ FROM MLQ  WHERE  MLQ.N_PRESTAMO > '' AND  MLQ.TIPO_NOM = '01' AND "
      " MLQ.CLASE_NOM = 'Q1' AND  MLQ.ANO = '2024' AND  MLQ.MES = '06' AND  MLQ.PERIODO = '01' "
      "AND  MLQ.EMPLEADO IN(SELECT EMP.EMPLEADO FROM EMP  WHERE " + kFilter +
      ") AND  MLQ.EMPLEADO = 'E1'";
  // The employee tail loses its trailing blank before the mode-1 condition.
  const std::string removeMovements =
      " DELETE FROM MLQ  WHERE  MLQ.TIPO_NOM = '01' AND  MLQ.CLASE_NOM = 'Q1' AND  MLQ.ANO = "
      "'2024' AND  MLQ.MES = '06' AND  MLQ.PERIODO = '01' AND  MLQ.EMPLEADO IN(SELECT "
      "EMP.EMPLEADO FROM EMP  WHERE " + kFilter + ") AND  MLQ.EMPLEADO = 'E1'";
  const std::string removeDetail =
      " DELETE FROM MEFT  WHERE  MEFT.TIPO_NOM = '01' AND  MEFT.CLASE_NOM = 'Q1' AND  MEFT.ANO = "
      "'2024' AND  MEFT.MES = '06' AND  MEFT.PERIODO = '01' AND  MEFT.TIPO IN ('MLQ','PROM') AND "
      " MEFT.EMPLEADO IN(SELECT EMP.EMPLEADO FROM EMP  WHERE " + kFilter +
      ") AND  MEFT.EMPLEADO = 'E1'";
  EXPECT_TRUE(hasRow(" BOORAsaldorojo LOC:FILTRADO  " + redBalance));
  EXPECT_TRUE(hasRow(" LimpiarMLQ BORRADO MLQ " + removeMovements));
  EXPECT_TRUE(hasRow(" DELMLQ# 1"));
  EXPECT_TRUE(hasRow(" ALIAS# 0"));
  EXPECT_TRUE(hasRow("BORRAndo msp  L1"));
  EXPECT_TRUE(hasRow(" IR BORRA_MGL "));
  EXPECT_TRUE(hasRow(" IR BORRA_MEFT "));
  EXPECT_TRUE(hasRow("delete del meft clasificado FILTRADO  " + removeDetail));
  EXPECT_EQ(ctx.LOC.FILTRADOOTRO.str(), removeDetail);
  EXPECT_EQ(GLO.NMBEMP.str(), "Borrando Liquidacion Anterior LimpiarMLQ");

  // Mode 2: the same delete without the employee condition, ending in the tail's blank.
  clearTrace();
  ctx.LOC.DelMLQ_n = 2;
  ctx.BORRA_MEFT();
  EXPECT_EQ(ctx.LOC.FILTRADOOTRO.str(),
            " DELETE FROM MEFT  WHERE  MEFT.TIPO_NOM = '01' AND  MEFT.CLASE_NOM = 'Q1' AND "
            " MEFT.ANO = '2024' AND  MEFT.MES = '06' AND  MEFT.PERIODO = '01' AND  MEFT.TIPO IN "
            "('MLQ','PROM') AND  MEFT.EMPLEADO IN(SELECT EMP.EMPLEADO FROM EMP  WHERE " +
                kFilter + ") ");
}

TEST_F(FrameCleanup, FoundFlagFollowsMovementsOfTheSelection) {
  struct Movement {
    const char* code;
    const char* payroll;
    const char* cls;
    const char* year;
    const char* month;
    const char* prd;
    bool closed;
  };
  struct Case {
    const char* name;
    std::vector<Movement> rows;
    int before;  // HayMLQ# as the caller left it
    int found;
  };
  // A normal payroll's look-up does not test the accounting fields: a movement already taken
  // to accounting counts as an earlier run like an open one.
  const std::vector<Case> cases{
      {"no movement", {}, 0, 0},
      {"unselected employee only", {{"E3", "01", "Q1", "2024", "06", "01", false}}, 0, 0},
      {"other payroll", {{"E1", "02", "Q1", "2024", "06", "01", false}}, 0, 0},
      {"other class", {{"E1", "01", "Q2", "2024", "06", "01", false}}, 0, 0},
      {"other year", {{"E1", "01", "Q1", "2023", "06", "01", false}}, 0, 0},
      {"other month", {{"E1", "01", "Q1", "2024", "05", "01", false}}, 0, 0},
      {"other period", {{"E1", "01", "Q1", "2024", "06", "02", false}}, 0, 0},
      {"open, selected", {{"E1", "01", "Q1", "2024", "06", "01", false}}, 0, 1},
      {"retired, selected", {{"E2", "01", "Q1", "2024", "06", "01", false}}, 0, 1},
      {"closed, selected", {{"E1", "01", "Q1", "2024", "06", "01", true}}, 0, 1},
      {"never set back to 0", {}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("DELETE FROM MLQ");
    for (const Movement& m : c.rows)
      addMovement("X1", m.code, m.payroll, m.cls, m.year, m.month, m.prd, "", m.closed);
    RunContext ctx{""};
    ctx.saveRunIdentity();
    selectAreaAtoB(ctx);
    ctx.LOC.HayMLQ_n = c.before;
    ctx.BUSCARMLQ();
    EXPECT_EQ(ctx.LOC.HayMLQ_n, c.found);
    EXPECT_FALSE(ctx.LOC.BORRADOFALLO);
  }
}

TEST_F(FrameCleanup, RemovalByModeAndSettings) {
  struct Case {
    const char* name;
    const char* tipprc;
    int mode;
    const char* saldoRojo;
    int convenio;
    Codes movements, detail, mgl, loans;
  };
  // Mode 2: every movement of the period of the selected E1 and E2 (closed A2 included) goes;
  // detail rows of kinds MLQ/PROM of the period of E1, E2 (m1, m2, m5) go; MGL is emptied.
  const Codes movesMode2{"B1", "D1", "F1", "G1", "H1", "J1"};
  const Codes detailMode2{"m3", "m4", "m6", "m7"};
  // Mode 1 (GLO:E_D = E1): only E1's rows; E2's movement C1 and detail m5 stay; the MGL rows
  // that equal E1 ignoring case go, D9 before it and E2, E3, F1 after it stay.
  const Codes movesMode1{"B1", "C1", "D1", "F1", "G1", "H1", "J1"};
  const Codes detailMode1{"m3", "m4", "m5", "m6", "m7"};
  const Codes mglMode1{"D9", "E2", "E3", "F1"};
  // "S": L1 goes (E1's movement A1, text of the period); L2 (other text), L3 (E3 not selected),
  // L4 (no movement), L5 (text of month 05) stay.
  const Codes loansS{"L2", "L3", "L4", "L5"};
  const std::vector<Case> cases{
      {"mode 2, red balance S", "", 2, "S", 0, movesMode2, detailMode2, {}, loansS},
      {"mode 2, red balance s", "", 2, " s", 0, movesMode2, detailMode2, {}, loansS},
      {"mode 2, red balance blank", "", 2, "", 0, movesMode2, detailMode2, {}, kAllLoans},
      {"mode 2, red balance n", "", 2, "n", 0, movesMode2, detailMode2, {}, kAllLoans},
      {"mode 1, alias", "", 1, "S", 0, movesMode1, detailMode1, mglMode1, loansS},
      {"mode 1, R process", "R", 1, "S", 0, movesMode1, detailMode1, mglMode1, loansS},
      {"agreement payroll", "", 2, "S", 1, kAllMovements, kAllDetail, kAllMgl, kAllLoans},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reload();
    rt::ScriptedUi ui;
    rt::ScopedHostUi use(ui);
    RunContext ctx{""};
    ctx.saveRunIdentity();
    selectAreaAtoB(ctx);
    GLO.TIPPRC = c.tipprc;
    GLO.E_D = "E1";
    GLO.IND_CONVENIO = c.convenio;
    ctx.LOC.DelMLQ_n = c.mode;
    ctx.LOC.SALDOROJO = c.saldoRojo;
    ctx.LIMPIARMLQ();
    EXPECT_EQ(movements(), c.movements);
    EXPECT_EQ(detail(), c.detail);
    EXPECT_EQ(mgl(), c.mgl);
    EXPECT_EQ(loans(), c.loans);
    EXPECT_FALSE(ctx.LOC.BORRADOFALLO);
    EXPECT_TRUE(ui.boxes.empty());
    if (c.convenio == 0) {
      // Progress: one step for the movements, one for the detail rows; 4 rows in EMP.
      EXPECT_EQ(ctx.LOC.PROCESADOS, 2);
      EXPECT_EQ(GLO.VALORES, 2.0);
      EXPECT_EQ(GLO.HORAS, 4.0);
      EXPECT_FALSE(ui.waitCursorOn);  // restored after the removal
      EXPECT_GE(ui.waitCursorCalls, 2);
    }
  }
}

TEST_F(FrameCleanup, ModeOneKeepsTheRedBalanceLoansOfTheOtherEmployees) {
  // E2's movement C1 names loan L2; give L2 the red-balance text of the period. Removing E1's
  // results alone (an alias's payroll, say) must leave E2's loan with E2's movement; removing
  // the whole selection takes it.
  exec(std::string("UPDATE MSP SET OBSERVACION = '") + kRedBalance + "' WHERE N_PRESTAMO = 'L2'");
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    RunContext ctx{""};
    ctx.saveRunIdentity();
    selectAreaAtoB(ctx);
    GLO.E_D = "E1";
    ctx.LOC.DelMLQ_n = mode;
    ctx.LOC.SALDOROJO = "S";
    ctx.LIMPIARMLQ();
    EXPECT_EQ(loans(), mode == 1 ? (Codes{"L2", "L3", "L4", "L5"}) : (Codes{"L3", "L4", "L5"}));
    EXPECT_EQ(movements(), mode == 1 ? (Codes{"B1", "C1", "D1", "F1", "G1", "H1", "J1"})
                                     : (Codes{"B1", "D1", "F1", "G1", "H1", "J1"}));
  }
}

TEST_F(FrameCleanup, AliasSkipsTheProgressEstimate) {
  RunContext ctx{""};
  ctx.saveRunIdentity();
  selectAreaAtoB(ctx);
  ctx.LOC.ALIAS_n = 1;
  ctx.LOC.DelMLQ_n = 2;
  ctx.LIMPIARMLQ();
  EXPECT_EQ(ctx.LOC.PROCESADOS, 0);
  EXPECT_EQ(GLO.VALORES, 0.0);
  EXPECT_EQ(movements(), (Codes{"B1", "D1", "F1", "G1", "H1", "J1"}));
}

TEST_F(FrameCleanup, TheProjectedDurationOfARunThatPassesMidnight) {
  struct Clock final : rt::Clock {
    Day today() const override { return rt::date(3, 2, 2026); }
    Time now() const override { return rt::makeTime(0, 1, 0); }
  } afterMidnight;
  rt::setClock(&afterMidnight);
  GLO.HRAINI = rt::makeTime(23, 59, 0);  // the run began two minutes before
  RunContext ctx{""};
  ctx.saveRunIdentity();
  selectAreaAtoB(ctx);
  ctx.LOC.DelMLQ_n = 2;
  ctx.LIMPIARMLQ();
  rt::setClock(nullptr);
  // Two minutes in centiseconds (12000, plus the runtime's 1 of a time value); two steps done of
  // the 4 rows of EMP: 12001 x 4 / 2.
  EXPECT_EQ(GLO.HRATTL, 12001);
  EXPECT_EQ(GLO.NUMERO, 24002);
}

TEST_F(FrameCleanup, AWorkTableThatCannotBeEmptiedEndsTheRunBeforeAnythingIsRemoved) {
  // Every employee cycle empties MGL first; when it cannot, the cycle used to reset the failure
  // and go on. Now the run ends at its set-up check, with the earlier results in place.
  exec("CREATE TRIGGER no_delete BEFORE DELETE ON MGL BEGIN SELECT RAISE(ABORT,'x'); END");
  SYF.PROCESO_WEB = "Kova.exe";
  test::WatchedRun watch;
  RunContext ctx{""};
  ctx.saveRunIdentity();
  selectAreaAtoB(ctx);
  LIQ.CICLOXESTADO = "N";
  EXPECT_THROW(ctx.CICLOEMPLEADOS(), RunReturn);
  EXPECT_TRUE(ctx.runFailed);
  EXPECT_TRUE(watch.walked.empty());
  EXPECT_EQ(movements(), kAllMovements);
  EXPECT_EQ(mgl(), kAllMgl);
  // The selected employees are named as not posted.
  ASSERT_EQ(ctx.notPosted.size(), 2u);
  EXPECT_EQ(ctx.notPosted[0].employee, "E1");
}

TEST_F(FrameCleanup, WorkRowsEmptiedOutsideModeOne) {
  // Every employee cycle starts in mode 0 and empties MGL entirely.
  RunContext ctx{""};
  ctx.saveRunIdentity();
  ctx.LOC.DelMLQ_n = 0;
  ctx.BORRA_MGL();
  EXPECT_TRUE(mgl().empty());
  EXPECT_EQ(movements(), kAllMovements);
}

TEST_F(FrameCleanup, FailingRemovalIsUndoneAndReported) {
  struct Case {
    const char* table;  // the table whose delete fails
    bool web;
    std::deque<bool> stops;  // answers of the stop box of the error report (desktop)
    bool endsProgram;
  };
  const std::vector<Case> cases{
      {"MSP", true, {}, false},  {"MLQ", true, {}, false},  {"MGL", true, {}, false},
      {"MEFT", true, {}, false}, {"MEFT", false, {false}, false},
      {"MEFT", false, {true}, true},  // the user ends the program from the stop box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + (c.web ? " web" : " desktop"));
    reload();
    exec(std::string("CREATE TRIGGER no_delete BEFORE DELETE ON ") + c.table +
         " BEGIN SELECT RAISE(ABORT,'x'); END");
    SYF.PROCESO_WEB = c.web ? "Kova.exe" : "";
    rt::ScriptedUi ui({}, c.stops);
    rt::ScopedHostUi use(ui);
    RunContext ctx{""};
    ctx.saveRunIdentity();
    selectAreaAtoB(ctx);
    ctx.LOC.DelMLQ_n = 2;
    ctx.LOC.SALDOROJO = "S";
    if (c.endsProgram) {
      EXPECT_THROW(ctx.LIMPIARMLQ(), rt::RunAbort);
    } else {
      ctx.LIMPIARMLQ();
      EXPECT_TRUE(ctx.LOC.BORRADOFALLO);
      // The row names what failed: the database's message of the refused delete.
      auto undone = traceRows();
      EXPECT_TRUE(std::any_of(undone.begin(), undone.end(), [&](const std::string& r) {
        return r.rfind(" BORRADO DE LA LIQUIDACION ANTERIOR DESHECHO POR ERROR - no se borro "
                       "nada: ", 0) == 0 &&
               r.find(": x") != std::string::npos;
      }));
    }
    // Everything removed before the failure is back.
    EXPECT_EQ(movements(), kAllMovements);
    EXPECT_EQ(detail(), kAllDetail);
    EXPECT_EQ(mgl(), kAllMgl);
    EXPECT_EQ(loans(), kAllLoans);
    auto rows = traceRows();
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                            [](const std::string& r) { return r.rfind(" ERROR ", 0) == 0; }));
    const std::size_t stopBoxes = std::count_if(ui.boxes.begin(), ui.boxes.end(), [](auto& b) {
      return b.kind == rt::ScriptedUi::BoxKind::Stop;
    });
    EXPECT_EQ(stopBoxes, c.web ? 0u : 1u);
    exec("DROP TRIGGER no_delete");
  }
}

TEST_F(FrameCleanup, FailedRemovalEndsTheCycleBeforeTheWalk) {
  exec("CREATE TRIGGER no_delete BEFORE DELETE ON MEFT BEGIN SELECT RAISE(ABORT,'x'); END");
  SYF.PROCESO_WEB = "Kova.exe";
  RunContext ctx{""};
  test::WatchedRun watch;
  ctx.saveRunIdentity();
  selectAreaAtoB(ctx);
  LIQ.CICLOXESTADO = "N";
  EXPECT_THROW(ctx.NORMALCICLOEMPLEADOS(), RunReturn);
  EXPECT_TRUE(watch.walked.empty());
  EXPECT_EQ(movements(), kAllMovements);
  EXPECT_EQ(GLO.DSCCPT.trim(), "Proceso no Continuado ERROR BORRADO");
  EXPECT_FALSE(ctx.endedByAnswer);
}

TEST_F(FrameCleanup, FailedLookUpEndsTheCycle) {
  // Whether the period holds an earlier run cannot be known: the run must not go on as a first.
  exec("DROP TABLE MLQ");
  SYF.PROCESO_WEB = "Kova.exe";
  RunContext ctx{""};
  test::WatchedRun watch;
  ctx.saveRunIdentity();
  selectAreaAtoB(ctx);
  EXPECT_THROW(ctx.NORMALCICLOEMPLEADOS(), RunReturn);
  EXPECT_TRUE(watch.walked.empty());
  EXPECT_EQ(mgl(), kAllMgl);
  EXPECT_EQ(detail(), kAllDetail);
}

TEST_F(FrameCleanup, EarlierRunSettledInTheNormalCycle) {
  struct Case {
    const char* name;
    const char* tipprc;
    const char* prd;  // "03": the period has no movement
    bool web;
    std::deque<unsigned> answers;
    const char* boxText;  // nullptr: no box
    const char* boxTitle;
    const char* traceRow;  // expected trace row (empty: none checked)
    bool ends;
    const char* dsccpt;
    int mode;
    bool removed;
    Codes walked;
    bool removedAtWalk = false;  // mode 1: the walked employee's earlier results go when it is reached
  };
  // The selection's E1 and E2 have movements in the period: the question says two employees.
  const char* kExists =
      "Existe Mvto liquidado - Borrar y Continuar ?|Se borran los movimientos de 2 empleados";
  const char* kMissing = "No Existe Mvto liquidado - Continua?";
  // One pass ("Liq:CicloxEstado" "N") over the selection ordered by surname: E1 (A), E2 (B).
  // GLO:DSCCPT keeps 35 characters of the reason.
  const std::vector<Case> cases{
      {"first run", "", "03", false, {}, nullptr, nullptr, "", false, "", 0, false, {"E1", "E2"}},
      {"desktop OK", "", "01", false, {rt::ButtonOk}, kExists, "Liquidacion de Nomina", "",
       false, "", 2, true, {"E1", "E2"}},
      {"desktop No", "", "01", false, {rt::ButtonNo}, kExists, "Liquidacion de Nomina", "", true,
       "Proceso no Continuado EN NORMALCICL", 0, false, {}},
      {"desktop box closed", "", "01", false, {rt::ButtonCancel}, kExists,
       "Liquidacion de Nomina", "", true, "Proceso no Continuado EN NORMALCICL", 0, false, {}},
      {"web", "", "01", true, {}, nullptr, nullptr,
       "NORMALCICLOEMPLEADOS Existe Mvto liquidado - Borrar y Continuar !! POR WEB", false, "", 2,
       true, {"E1", "E2"}},
      {"R with movements", "R", "01", false, {}, nullptr, nullptr, "", false, "", 1, false,
       {"E1"}, true},
      {"R without movements, OK", "R", "03", false, {rt::ButtonOk}, kMissing,
       "Debe hacer Una Liquidacion Completa", "", false, "", 0, false, {"E1"}},
      {"R without movements, No", "R", "03", false, {rt::ButtonNo}, kMissing,
       "Debe hacer Una Liquidacion Completa", "", true, "Proceso no Continuado NO EXISTE EN", 0,
       false, {}},
      {"R without movements, web", "R", "03", true, {}, nullptr, nullptr,
       "NORMALCICLOEMPLEADOS NO Existe Mvto liquidado - Debe hacer Una Liquidacion Completa !! "
       "POR WEB",
       false, "", 0, false, {"E1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reload();
    GLO.PRD = c.prd;
    GLO.F_INICIAL = rt::date(6, 1, 2024);
    GLO.F_FINAL = rt::date(6, 30, 2024);
    GLO.TIPPRC = c.tipprc;
    GLO.E_D = "E1";
    SYF.PROCESO_WEB = c.web ? "kova.exe " : "";
    LIQ.CICLOXESTADO = "N";
    rt::ScriptedUi ui(c.answers, {});
    rt::ScopedHostUi use(ui);
    RunContext ctx{""};
    test::WatchedRun watch;
    ctx.saveRunIdentity();
    selectAreaAtoB(ctx);
    if (c.ends) {
      EXPECT_THROW(ctx.NORMALCICLOEMPLEADOS(), RunReturn);
      EXPECT_TRUE(ctx.endedByAnswer);
      EXPECT_EQ(GLO.DSCCPT.trim(), c.dsccpt);
    } else {
      ctx.NORMALCICLOEMPLEADOS();
      EXPECT_FALSE(ctx.endedByAnswer);
    }
    if (c.boxText == nullptr) {
      EXPECT_TRUE(ui.boxes.empty());
    } else {
      ASSERT_EQ(ui.boxes.size(), 1u);
      const auto& box = ui.boxes[0];
      EXPECT_EQ(box.text, c.boxText);
      EXPECT_EQ(box.title, c.boxTitle);
      EXPECT_EQ(box.icon, rt::Icon::Exclamation);
      EXPECT_EQ(box.buttons, unsigned{rt::ButtonOk | rt::ButtonNo});
      EXPECT_EQ(box.defaultButton, unsigned{rt::ButtonOk});
    }
    if (*c.traceRow != '\0') {
      EXPECT_TRUE(hasRow(c.traceRow));
    }
    EXPECT_EQ(ctx.LOC.DelMLQ_n, c.mode);
    EXPECT_EQ(watch.walked, c.walked);
    if (c.removed) {
      EXPECT_EQ(movements(), (Codes{"B1", "D1", "F1", "G1", "H1", "J1"}));
      EXPECT_EQ(detail(), (Codes{"m3", "m4", "m6", "m7"}));
      EXPECT_TRUE(mgl().empty());
    } else if (c.removedAtWalk) {
      // Only the one employee's (E1) earlier movements, detail rows and MGL rows.
      EXPECT_EQ(movements(), (Codes{"B1", "C1", "D1", "F1", "G1", "H1", "J1"}));
      EXPECT_EQ(detail(), (Codes{"m3", "m4", "m5", "m6", "m7"}));
      EXPECT_EQ(mgl(), (Codes{"D9", "E2", "E3", "F1"}));
    } else {
      EXPECT_EQ(movements(), kAllMovements);
      EXPECT_EQ(detail(), kAllDetail);
      EXPECT_EQ(mgl(), kAllMgl);
    }
    EXPECT_EQ(loans(), kAllLoans);  // "Liq:SaldoRojo" blank
  }
}

}  // namespace
}  // namespace tobra::frame
