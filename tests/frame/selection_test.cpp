// Employee selection by run kind on a fixture database: two payrolls, active, retired and other
// states, novelties of the period and of another period, vacation records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/run_context.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/ui.h"
#include "support/builders.h"
#include "support/db_fixture.h"

namespace tobra::frame {


namespace {

class FrameSelection : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    CPR.clear();
    test::setRunIdentity("01", "Q1", "2024", "06", "01");
    // Payroll 01/Q1: E1 and e2 active, E3 retired, E4 in another state; F1 of payroll 02.
    test::addEmployee("E1", "B", "01", "");
    test::addEmployee("e2", "A", "01", "");
    test::addEmployee("E3", "C", "01", "R");
    test::addEmployee("E4", "D", "01", "X");
    test::addEmployee("F1", "A", "02", "");
    std::string error;
    // The novelty table as far as the selection reads it (the full layout when declared).
    ASSERT_TRUE(data::connection()->exec(
        "CREATE TABLE IF NOT EXISTS NVN (EMPLEADO TEXT, TIPO_NOM TEXT, CLASE_NOM TEXT, ANO TEXT,"
        " MES TEXT, PERIODO TEXT, OPERACION TEXT)", error)) << error;
  }
  void TearDown() override {
    resetGlobals();
    LIQ = LIQ_Values{};
    test::DbTest::TearDown();
  }
  static void addNovelty(const char* code, const char* payroll, const char* month,
                         const char* operation) {
    std::string error;
    ASSERT_TRUE(data::connection()->exec(
        std::string("INSERT INTO NVN (EMPLEADO, TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, OPERACION)"
                    " VALUES ('") + code + "','" + payroll + "','Q1','2024','" + month + "','01','" +
            operation + "')", error)) << error;
  }
  static std::vector<std::string> queued() {
    std::vector<std::string> codes;
    for (const auto& e : SYF.QEMP.entries()) codes.push_back(e.EMPLEADO.str());
    return codes;
  }
  static std::string pad20(const std::string& s) { return s + std::string(20 - s.size(), ' '); }
};

const char* kOrder = "  ORDER BY EMP.TIPO_NOM,EMP.CLASE_NOM,EMP.APELLIDO,EMP.EMPLEADO";
const std::string kPayroll = " EMP.TIPO_NOM = '01' AND  EMP.CLASE_NOM = 'Q1'";

TEST_F(FrameSelection, NormalSelectionByStateSetting) {
  struct Case {
    const char* ciclo;
    std::string statement;
    std::vector<std::string> queued;
  };
  // "S": the state must be blank (E4 "X" and E3 "R" stay out); ordered by surname: e2 (A), E1 (B).
  // Any other value: every employee of the payroll, by surname A, B, C, D. F1 is of payroll 02.
  std::vector<Case> cases{
      {"S", "SELECT EMP.EMPLEADO FROM EMP WHERE  EMP.ESTADO = '' AND " + kPayroll + kOrder,
       {pad20("E2"), pad20("E1")}},
      {"s ", "SELECT EMP.EMPLEADO FROM EMP WHERE  EMP.ESTADO = '' AND " + kPayroll + kOrder,
       {pad20("E2"), pad20("E1")}},
      {"N", "SELECT EMP.EMPLEADO FROM EMP  WHERE " + kPayroll + kOrder,
       {pad20("E2"), pad20("E1"), pad20("E3"), pad20("E4")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ciclo);
    RunContext ctx{""};
    LIQ.CICLOXESTADO = c.ciclo;
    SYF.QEMP.EMPLEADO = "OLD";
    SYF.QEMP.add();  // emptied by the selection
    ctx.SELECT_EMP();
    EXPECT_EQ(ctx.LOC.FILTRO_T.str(), c.statement);
    EXPECT_EQ(ctx.LOC.FILTROEMP.str(), kPayroll);
    EXPECT_EQ(queued(), c.queued);
    EXPECT_EQ(GLO.NMBEMP.str(), "Creando Filtros ..... un momento ");
  }
}

TEST_F(FrameSelection, EmptyPayrollAndDebugRows) {
  GLO.TIPO_NOM = "09";
  RunContext ctx{""};
  ctx.LOC.DEBUG = 1;
  LIQ.CICLOXESTADO = "N";
  ctx.SELECT_EMP();
  EXPECT_EQ(SYF.QEMP.records(), 0u);
  auto rows = traceRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), " Inicia SELECT_EMP Liq:CicloxEstado N");
  EXPECT_EQ(rows.back(), " RECORDS(SYF:QEMP) 0");
}

TEST_F(FrameSelection, ReportedValuesQueueEachEmployeeOnceInCodeOrder) {
  addNovelty("E3", "01", "06", "1");  // retired, counts in run kind "V"
  addNovelty("E1", "01", "06", "1");
  addNovelty("E1", "01", "06", "2");
  addNovelty("E1", "01", "06", "3");  // three novelties: queued once
  addNovelty("E4", "01", "06", "5");  // operation 5 selects no one
  addNovelty("e2", "01", "05", "1");  // another month
  addNovelty("F1", "02", "06", "1");  // another payroll
  const std::string withNovelties =
      "SELECT EMP.EMPLEADO FROM EMP,NVN WHERE " + kPayroll +
      " AND  EMP.EMPLEADO = NVN.EMPLEADO AND  NVN.TIPO_NOM = '01'  AND  NVN.CLASE_NOM = 'Q1'  AND "
      " NVN.ANO = '2024'  AND  NVN.MES = '06'  AND  NVN.PERIODO = '01'  AND  NVN.OPERACION <> '5'";
  struct Case {
    const char* setting;
    std::string statement;
    std::vector<std::string> queued;
    // The first employee the statement delivers: the join reads the payroll's employees by
    // their key in the selection's order (surname, then code: E1 "B" before E3 "C"); the
    // single-table statement, in the order they were stored.
    const char* firstRead;
  };
  std::vector<Case> cases{
      {"N", withNovelties, {pad20("E1"), pad20("E3")}, "E1"},
      {"s", withNovelties, {pad20("E1"), pad20("E3")}, "E1"},  // lower case does not count
      {"S", "SELECT EMP.EMPLEADO FROM EMP WHERE " + kPayroll,
       {pad20("E1"), pad20("E2"), pad20("E3"), pad20("E4")}, "E1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    clearTrace();
    RunContext ctx{""};
    LIQ.PRDVRSINNVN = c.setting;
    ctx.PORVALORES_REPORTADOS();
    EXPECT_EQ(ctx.LOC.SELECT.str(), c.statement);
    EXPECT_EQ(queued(), c.queued);
    // One row per queued employee, whatever the debug setting.
    auto rows = traceRows();
    ASSERT_EQ(rows.size(), c.queued.size());
    EXPECT_EQ(rows[0], " por valores reportados empleado SYFQEMP:EMPLEADO " + pad20(c.firstRead) +
                           " records(SYF:QEMP) 1 LIQ:PrdVRSinNVN " + c.setting);
  }
}

TEST_F(FrameSelection, VacationStaffWithBothKindsOfRecord) {
  auto addVacation = [](const char* code, int year, const char* state, const char* money,
                        const char* indper, const char* month) {
    VAC.clear();
    VAC.EMPLEADO = code;
    VAC.ANO = year;
    VAC.ESTADO = state;
    VAC.IND_DINERO = money;
    VAC.INDPER = indper;
    VAC.ANOP = "2024";
    VAC.MESP = month;
    VAC.PRDP = "01";
    ASSERT_EQ(VAC.add(), 0);
  };
  addVacation("E1", 2023, "1", "", "", "");      // registered spell: DIAS
  addVacation("E1", 2024, "1", "1", "", "");     // also paid in money: DINERO
  addVacation("E4", 2024, "1", "", "1", "07");   // tied to another period: ignored
  addVacation("E4", 2024, "2", "1", "", "");     // money, state "2": ignored
  addVacation("E3", 2024, "", "1", "", "");      // money, blank state: DINERO (retired counts)
  addVacation("e2", 2024, "1", "", "1", "06");   // tied to the run's period: DIAS
  addVacation("F1", 2024, "1", "1", "", "");     // another payroll

  RunContext ctx{""};
  ctx.POR_VAC();
  EXPECT_EQ(ctx.LOC.FILTRADOOTRO.str(),
            "SELECT VAC.CNSVAC FROM VAC  WHERE  VAC.IND_DINERO = '1' AND  VAC.EMPLEADO "
            "IN(SELECT EMP.EMPLEADO FROM EMP  WHERE " + kPayroll + ")  ORDER BY VAC.ANO,VAC.CNS");
  // QVA in code order: E1 (1,1), E3 (0,1), e2 (1,0); "e2" sorts after "E3" as stored.
  struct Flags {
    std::string code;
    int dias;
    int dinero;
  };
  std::vector<Flags> expected{{"E1", 1, 1}, {"E3", 0, 1}, {"e2", 1, 0}};
  auto& qva = ctx.QVA;
  ASSERT_EQ(qva.records(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].code);
    qva.get(i + 1);
    EXPECT_EQ(qva.EMPLEADO.trim(), expected[i].code);
    EXPECT_EQ(qva.DIAS, expected[i].dias);
    EXPECT_EQ(qva.DINERO, expected[i].dinero);
  }
  EXPECT_EQ(queued(), (std::vector<std::string>{pad20("E1"), pad20("E3"), pad20("E2")}));
}

TEST_F(FrameSelection, EventsPumpedEveryThousandRowsOnTheDesktopOnly) {
  {
    data::Transaction tx;
    for (int i = 0; i < 1500; ++i) test::addEmployee(("P" + std::to_string(i)).c_str(), "Z", "01", "");
    ASSERT_TRUE(tx.commit());
  }
  LIQ.CICLOXESTADO = "S";
  struct Case {
    const char* web;
    int pumps;
  };
  // 1502 rows (1500 + E1, e2): one pump at the 1000th row on the desktop, none under the web.
  for (const Case& c : std::vector<Case>{{"", 1}, {"Kova.exe", 0}}) {
    SCOPED_TRACE(c.web);
    SYF.PROCESO_WEB = c.web;
    rt::ScriptedUi ui;
    rt::ScopedHostUi use(ui);
    RunContext ctx{""};
    ctx.SELECT_EMP();
    EXPECT_EQ(SYF.QEMP.records(), 1502u);
    EXPECT_EQ(ui.eventPumps, c.pumps);
  }
}

TEST_F(FrameSelection, OverlongConditionSelectsNobody) {
  // A host condition that would make the statement longer than the buffers is refused by the
  // filter check: the statement that is sent selects nobody (and is not overlong).
  std::string list = "EMP.CCOSTO IN ('0'";
  for (int i = 1; list.size() < 9990; ++i) list += ",'" + std::to_string(i) + "'";
  list += ")";
  GLO.FILTRADO = list;
  SYF.PROCESO_WEB = "Kova.exe";
  RunContext ctx{""};
  ctx.LOC.CLASIFICA = "WEB";
  LIQ.CICLOXESTADO = "N";
  ctx.SELECT_EMP();
  EXPECT_EQ(SYF.QEMP.records(), 0u);
  auto rows = traceRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].rfind(" FILTRO WEB RECHAZADO: condicion demasiado larga: ", 0), 0u) << rows[0];
  for (const auto& r : rows) EXPECT_EQ(r.find("SENTENCIA MAYOR"), std::string::npos) << r;
}

// A statement longer than the buffers is never sent cut short: it is refused and traced.
TEST_F(FrameSelection, OverlongStatementIsNotSent) {
  SYF.PROCESO_WEB = "Kova.exe";
  RunContext ctx{""};
  const std::string statement = "SELECT EMP.EMPLEADO FROM EMP WHERE EMP.EMPLEADO <> " +
                                std::string(10039, 'x');
  EXPECT_FALSE(ctx.send(EMP, statement));
  auto rows = traceRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].rfind(" SENTENCIA MAYOR DE 10039 CARACTERES - no se envia EMP ", 0), 0u);
}

}  // namespace
}  // namespace tobra::frame
