// The normal employee cycle on a fixture database: who is walked, in which order and in how
// many passes, by run kind and by "Liq:CicloxEstado"; the trace rows of an empty selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frame/run_context.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/meft.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/novelties.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/ui.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/run_hooks.h"

namespace tobra::frame {

namespace {

using Codes = std::vector<std::string>;

// Payroll 01/Q1, surnames in the order A..F:
//   E2 (A) and E1 (B) active; E3 (C) retired with a novelty of operation 1 in the period;
//   E4 (D) retired with a novelty of operation 5 only; E5 (E) retired without novelty in the
//   period (one in month 05); E6 (F) in state "X". F1 belongs to payroll 02 (active, novelty).
//   E1 also has a novelty of the period (operation 2).
class FrameNormalCycle : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    CPR.clear();
    test::setRunIdentity("01", "Q1", "2024", "06", "01");
    test::addEmployee("E1", "B", "01", "");
    test::addEmployee("E2", "A", "01", "");
    test::addEmployee("E3", "C", "01", "R");
    test::addEmployee("E4", "D", "01", "R");
    test::addEmployee("E5", "E", "01", "R");
    test::addEmployee("E6", "F", "01", "X");
    test::addEmployee("F1", "A", "02", "");
    addNovelty("E3", "01", "06", "1");
    addNovelty("E1", "01", "06", "2");
    addNovelty("E4", "01", "06", "5");
    addNovelty("E5", "01", "05", "1");
    addNovelty("F1", "02", "06", "1");
  }
  void TearDown() override {
    resetGlobals();
    LIQ = LIQ_Values{};
    test::DbTest::TearDown();
  }
  static void addNovelty(const char* code, const char* payroll, const char* month,
                         const char* operation) {
    NVN.clear();
    NVN.EMPLEADO = code;
    NVN.TIPO_NOM = payroll;
    NVN.CLASE_NOM = "Q1";
    NVN.ANO = "2024";
    NVN.MES = month;
    NVN.PERIODO = "01";
    NVN.OPERACION = operation;
    ASSERT_EQ(NVN.add(), 0);
  }
  static void addVacation(const char* code, const char* state, const char* money) {
    VAC.clear();
    VAC.EMPLEADO = code;
    VAC.ANO = 2024;
    VAC.ESTADO = state;
    VAC.IND_DINERO = money;
    ASSERT_EQ(VAC.add(), 0);
  }
  // A movement of payroll 01/Q1 of 2024, period 01 of `month`, and a detail row of kind "MLQ"
  // of the run's period.
  static void addMovement(const char* code, const char* month) {
    MLQ.clear();
    MLQ.EMPLEADO = code;
    MLQ.CONCEPTO = "0001";
    MLQ.TIPO_NOM = "01";
    MLQ.CLASE_NOM = "Q1";
    MLQ.ANO = "2024";
    MLQ.MES = month;
    MLQ.PERIODO = "01";
    ASSERT_EQ(MLQ.add(), 0);
  }
  static void addDetail(const char* code) {
    MEFT.clear();
    MEFT.EMPLEADO = code;
    MEFT.TIPO_NOM = "01";
    MEFT.CLASE_NOM = "Q1";
    MEFT.ANO = "2024";
    MEFT.MES = "06";
    MEFT.PERIODO = "01";
    MEFT.TIPO = "MLQ";
    ASSERT_EQ(MEFT.add(), 0);
  }
  // The employee of every row of `table`, in code order.
  static Codes employeesOf(const std::string& table) {
    Codes codes;
    std::string error;
    int number = 0;
    auto st = data::connection()->prepare("SELECT EMPLEADO FROM " + table + " ORDER BY EMPLEADO",
                                          error, number);
    if (!st) ADD_FAILURE() << error;
    while (st && st->step() == data::StepResult::Row) codes.push_back(rt::rtrim(st->column(0).s));
    return codes;
  }
  bool hasRow(const std::string& row) {
    auto rows = traceRows();
    return std::find(rows.begin(), rows.end(), rt::rtrim(row)) != rows.end();
  }
};

TEST_F(FrameNormalCycle, WalkOrderAndPassesByRunKind) {
  struct Case {
    const char* kind;   // GLO:TIPNMN
    const char* ciclo;  // "Liq:CicloxEstado"
    std::function<void()> data;
    Codes walked;
  };
  const Codes everyone{"E2", "E1", "E3", "E4", "E5", "E6"};  // by surname, any state
  const std::vector<Case> cases{
      // Active pass by surname (E2, E1), then the retired with a novelty other than "5" (E3).
      {"", "S", {}, {"E2", "E1", "E3"}},
      {"", "s ", {}, {"E2", "E1", "E3"}},
      {"N", "S", {}, {"E2", "E1", "E3"}},  // a kind other than P, V, I is a normal payroll
      {"", "N", {}, everyone},             // one pass, the state not looked at
      {"", "", {}, everyone},
      // First liquidation: one pass only, whatever the setting.
      {"I", "S", {}, {"E2", "E1"}},
      {"i", "N", {}, everyone},
      // Reported values: novelty of the period other than "5", in code order, any state.
      {"V", "S", {}, {"E1", "E3"}},
      // Vacation staff, in code order: E5 (retired) paid in money, E2 a spell of state "1".
      {"P", "S", [] { addVacation("E5", "", "1"); addVacation("E2", "1", ""); }, {"E2", "E5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("kind '") + c.kind + "' ciclo '" + c.ciclo + "'");
    std::string error;
    ASSERT_TRUE(data::connection()->exec("DELETE FROM VAC", error)) << error;
    if (c.data) c.data();
    GLO.TIPNMN = c.kind;
    LIQ.CICLOXESTADO = c.ciclo;
    rt::ScriptedUi ui;
    rt::ScopedHostUi use(ui);
    RunContext ctx{""};
    test::WatchedRun watch;
    ctx.saveRunIdentity();
    // Left over from an earlier cycle: set back to 0 before the look-up (no movement here).
    ctx.LOC.DelMLQ_n = 2;
    ctx.LOC.HayMLQ_n = 1;
    ctx.NORMALCICLOEMPLEADOS();
    EXPECT_EQ(watch.walked, c.walked);
    EXPECT_EQ(ctx.LOC.DelMLQ_n, 0);
    EXPECT_EQ(ctx.LOC.HayMLQ_n, 0);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(ctx.QVA.records(), 0u);  // emptied after the vacation walk
  }
}

TEST_F(FrameNormalCycle, AnEarlierRunGoesOnlyForTheEmployeesThisRunWalks) {
  // Every employee of 01/Q1 (E1 .. E6) has a movement and a detail row of the period from an
  // earlier run; E1 also one of month 05. The question is answered OK.
  struct Case {
    const char* kind;
    const char* changeOfRegime;  // "Bazu:ManjCambioReg"
    Codes removed;               // whose movements of the period go
  };
  const std::vector<Case> cases{
      // A normal payroll removes by its filter, as before: every employee of the payroll.
      {"N", "", {"E1", "E2", "E3", "E4", "E5", "E6"}},
      // Reported values: E1 and E3, the employees with a novelty of the period.
      {"V", "", {"E1", "E3"}},
      // Vacation staff: E2 (spell of state "1"); E5 (paid in money) is retired, and a vacation
      // staff run never liquidates a retired employee: E5's results stay.
      {"P", "", {"E2"}},
      // First liquidation: the active employees, E1 and E2.
      {"I", "", {"E1", "E2"}},
      // Current period: the retired employee with novelties (E3); the active ones only when
      // liquidations for a change of regime are enabled.
      {"D", "", {"E3"}},
      {"D", "S", {"E1", "E2", "E3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("kind ") + c.kind + " " + c.changeOfRegime);
    std::string error;
    for (const char* table : {"MLQ", "MEFT", "VAC", "VSV"})
      ASSERT_TRUE(data::connection()->exec(std::string("DELETE FROM ") + table, error)) << error;
    for (const char* code : {"E1", "E2", "E3", "E4", "E5", "E6"}) {
      addMovement(code, "06");
      addDetail(code);
    }
    addMovement("E1", "05");
    addVacation("E5", "", "1");
    addVacation("E2", "1", "");
    if (*c.changeOfRegime != '\0') {
      VSV.clear();
      VSV.CLAVE = "Bazu:ManjCambioReg";
      VSV.VALOR = c.changeOfRegime;
      ASSERT_EQ(VSV.add(), data::kNoError);
      veks::invalidateRunCaches();
    }
    GLO.TIPNMN = c.kind;
    LIQ.CICLOXESTADO = "S";
    rt::ScriptedUi ui({rt::ButtonOk}, {});
    rt::ScopedHostUi use(ui);
    RunContext ctx{""};
    ctx.saveRunIdentity();
    ctx.NORMALCICLOEMPLEADOS();

    Codes kept{"E1"};  // the movement of month 05
    for (const char* code : {"E1", "E2", "E3", "E4", "E5", "E6"})
      if (std::find(c.removed.begin(), c.removed.end(), code) == c.removed.end())
        kept.push_back(code);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(employeesOf("MLQ"), kept);
    kept.erase(kept.begin());  // no detail row of month 05
    EXPECT_EQ(employeesOf("MEFT"), kept);
    ASSERT_EQ(ui.boxes.size(), 1u);
    const std::size_t n = c.removed.size();
    EXPECT_EQ(ui.boxes[0].text,
              "Existe Mvto liquidado - Borrar y Continuar ?|Se borran los movimientos de " +
                  std::to_string(n) + (n == 1 ? " empleado" : " empleados"));
    EXPECT_EQ(ctx.LOC.DelMLQ_n, 2);
  }
}

TEST_F(FrameNormalCycle, AnsweringNoToTheRemovalOfPartOfThePayrollKeepsEverything) {
  addMovement("E3", "06");
  GLO.TIPNMN = "V";
  rt::ScriptedUi ui({rt::ButtonNo}, {});
  rt::ScopedHostUi use(ui);
  RunContext ctx{""};
  test::WatchedRun watch;
  ctx.saveRunIdentity();
  EXPECT_THROW(ctx.NORMALCICLOEMPLEADOS(), RunReturn);
  EXPECT_TRUE(ctx.endedByAnswer);
  EXPECT_TRUE(watch.walked.empty());
  EXPECT_EQ(MLQ.records(), 1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text,
            "Existe Mvto liquidado - Borrar y Continuar ?|Se borran los movimientos de 1 empleado");
}

TEST_F(FrameNormalCycle, RetiredPassStatement) {
  LIQ.CICLOXESTADO = "S";
  // The walk reads "Liq:Debug" again for every employee: the switch comes from the setting.
  VSV.clear();
  VSV.CLAVE = "Liq:Debug";
  VSV.VALOR = "1";
  ASSERT_EQ(VSV.add(), data::kNoError);
  RunContext ctx{""};
  test::WatchedRun watch;
  ctx.saveRunIdentity();
  ctx.LOC.DEBUG = 1;
  ctx.NORMALCICLOEMPLEADOS();
  const std::string statement =
      "SELECT EMP.EMPLEADO FROM EMP WHERE  EMP.ESTADO = 'R' AND  EMP.TIPO_NOM = '01' AND "
      " EMP.CLASE_NOM = 'Q1' AND  EMP.EMPLEADO IN(SELECT NVN.EMPLEADO FROM NVN  WHERE "
      " NVN.TIPO_NOM = '01'  AND  NVN.CLASE_NOM = 'Q1'  AND  NVN.ANO = '2024'  AND  NVN.MES = "
      "'06'  AND  NVN.PERIODO = '01'  AND  NVN.OPERACION <> '5')";
  EXPECT_EQ(ctx.LOC.SELECT.str(), statement);
  EXPECT_TRUE(hasRow("Por cicLO estado RETIRADO FILTRADO " + statement));
  EXPECT_TRUE(hasRow("  ANTES CICLO DE RETIRADOS cicLO estado  " + statement));
  EXPECT_TRUE(hasRow(" INICIa retirados DelMLQ# 0"));
  EXPECT_EQ(watch.walked, (Codes{"E2", "E1", "E3"}));
}

TEST_F(FrameNormalCycle, ReportedValuesTraceTheQueueBeforeTheWalk) {
  GLO.TIPNMN = "V";
  RunContext ctx{""};
  test::WatchedRun watch;
  ctx.saveRunIdentity();
  ctx.NORMALCICLOEMPLEADOS();
  // Written whatever the debug setting: 2 entries (E1, E3) and the selection statement.
  EXPECT_TRUE(hasRow(
      "  ANTES CICLO VALORES REPORTADOS Records(SYF:QEMP) 2 LOC:SELECT ISELECT EMP.EMPLEADO FROM "
      "EMP,NVN WHERE  EMP.TIPO_NOM = '01' AND  EMP.CLASE_NOM = 'Q1' AND  EMP.EMPLEADO = "
      "NVN.EMPLEADO AND  NVN.TIPO_NOM = '01'  AND  NVN.CLASE_NOM = 'Q1'  AND  NVN.ANO = '2024'  "
      "AND  NVN.MES = '06'  AND  NVN.PERIODO = '01'  AND  NVN.OPERACION <> '5'"));
  EXPECT_EQ(watch.walked, (Codes{"E1", "E3"}));
}

TEST_F(FrameNormalCycle, EmptySelections) {
  struct Case {
    const char* name;
    const char* kind;
    const char* payroll;
    const char* ciclo;
    bool endsRun;
    Codes rows;
  };
  // Payroll 09 has no employee; payroll 02 has one active employee (F1) and no retired one.
  const std::vector<Case> cases{
      {"normal, nobody", "", "09", "S", false,
       {"NORMALCICLOEMPLEADOS NO Existen empleado para hacer la Liquidacion ",
        "NORMALCICLOEMPLEADOS NO Existen empleadoS RETIRADOS CON NOVEDADE para hacer la "
        "Liquidacion "}},
      {"normal, no retired", "", "02", "S", false,
       {"NORMALCICLOEMPLEADOS NO Existen empleadoS RETIRADOS CON NOVEDADE para hacer la "
        "Liquidacion "}},
      {"first liquidation", "I", "09", "S", false,
       {" POR POR_PRIMERA_LIQUIDACION NO EXISTEN EMPLEADOS PARA HACER LA LIQUIDACION "}},
      {"reported values", "V", "09", "S", false,
       {"POR VALORES REPORTADO NO Existen empleadoS CON NOVEDADE para hacer la Liquidacion "}},
      {"vacation staff", "P", "01", "S", true,
       {"PERSONAL A VACACIONES NO Existen empleado para hacer la Liquidacion "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearTrace();
    GLO.TIPNMN = c.kind;
    GLO.TIPO_NOM = c.payroll;
    LIQ.CICLOXESTADO = c.ciclo;
    RunContext ctx{""};
    test::WatchedRun watch;
    ctx.saveRunIdentity();
    if (c.endsRun) {
      EXPECT_THROW(ctx.NORMALCICLOEMPLEADOS(), RunReturn);
      EXPECT_TRUE(watch.walked.empty());
    } else {
      ctx.NORMALCICLOEMPLEADOS();
    }
    for (const std::string& row : c.rows) EXPECT_TRUE(hasRow(row)) << row;
    EXPECT_FALSE(ctx.endedByAnswer);
  }
  // The active employee of payroll 02 was still walked by the first pass.
  clearTrace();
  GLO.TIPNMN = "";
  GLO.TIPO_NOM = "02";
  RunContext ctx{""};
  test::WatchedRun watch;
  ctx.saveRunIdentity();
  ctx.NORMALCICLOEMPLEADOS();
  EXPECT_EQ(watch.walked, (Codes{"F1"}));
  EXPECT_FALSE(hasRow("NORMALCICLOEMPLEADOS NO Existen empleado para hacer la Liquidacion "));
}

}  // namespace
}  // namespace tobra::frame
