// What a whole run loads at its start and checks before it walks anybody: the Sundays and the
// day table of its window (with the payroll's holidays), the allowances, and the pending input
// modules; and the agreement payroll cycle, walked and cleaned up over a fixture database.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/run.h"
#include "frame/run_context.h"
#include "platform/data/allowance_queues.h"
#include "platform/data/module_queues.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/allowances.h"
#include "platform/data/tables/days.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/loans.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/tables/sends.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/walk_tables.h"
#include "platform/runtime/ui.h"
#include "platform/veks/days.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/run_hooks.h"

namespace tobra::frame {
namespace {

bool traced(const std::vector<std::string>& rows, const std::string& text) {
  return std::any_of(rows.begin(), rows.end(),
                     [&](const std::string& r) { return r.find(text) != std::string::npos; });
}

void setting(const char* key, const char* value) {
  VSV.clear();
  VSV.CLAVE = key;
  VSV.VALOR = value;
  ASSERT_EQ(VSV.add(), data::kNoError);
}

// A half-month payroll, 1 to 15 June 2026, of class Q1 with Colombia's 2026 holidays.
class FrameRunEntry : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";
    test::setRunIdentity("01", "Q1", "2026", "06", "01");
    GLO.TIPNMN = "N";
    GLO.F_INICIAL = rt::date(6, 1, 2026);
    GLO.F_FINAL = rt::date(6, 15, 2026);
    VSY.clear();
    VSY.CLASE_DIA = "1";
    TNM.clear();
    TNM.TIPO_NOM = "01";
    TNM.HRS_DIA = 8;
    TNM.DIAS_P = 15;
    TNM.HORS_POR_MES = 240;
    ASSERT_EQ(TNM.add(), data::kNoError);
    CNM.clear();
    CNM.CLASE_NOM = "Q1";
    ASSERT_EQ(CNM.add(), data::kNoError);
    CPR.clear();
    CPR.TIPO_NOM = "01";
    CPR.CLASE_NOM = "Q1";
    CPR.ANO = "2026";
    CPR.MES = "06";
    CPR.PERIODO = "01";
    CPR.F_INI = GLO.F_INICIAL;
    CPR.F_FIN = GLO.F_FINAL;
    ASSERT_EQ(CPR.add(), data::kNoError);
    for (int md : {101, 112, 323, 402, 403, 501, 518, 608, 615, 629, 720, 807, 817, 1012, 1102,
                   1116, 1208, 1225}) {
      DNH.clear();
      DNH.CLASE = "Q1";
      DNH.F_NOHABIL = rt::date(md / 100, md % 100, 2026);
      DNH.CLASE_DIA = "F";
      DNH.IND_FEST = "S";
      ASSERT_EQ(DNH.add(), data::kNoError);
    }
    employee("E1", "ARANGO", 1500000);
  }
  void TearDown() override {
    SYF.PROCESO_WEB = "";
    GLO.TAB_C.free();
    test::DbTest::TearDown();
  }
  static void employee(const char* code, const char* surname, double salary) {
    EMP.clear();
    EMP.EMPLEADO = code;
    EMP.APELLIDO = surname;
    EMP.TIPO_NOM = "01";
    EMP.CLASE_NOM = "Q1";
    EMP.CCOSTO = "C0";
    EMP.IND_P_LIQ = "1";
    EMP.F_ANTIGUEDAD = rt::date(1, 1, 2020);
    ASSERT_EQ(EMP.add(), data::kNoError);
    HSL.clear();
    HSL.EMPLEADO = code;
    HSL.F_AUMENTO = rt::date(1, 1, 2020);
    HSL.SALARIO = salary;
    ASSERT_EQ(HSL.add(), data::kNoError);
  }
};

// The Sundays from 60 days before 1 June (2 April) to 15 June: 5 April to 14 June, 11 of them,
// the first week starting on Monday 30 March. The day table from 1 January to 15 June + 60 =
// 14 August: 31 + 28 + 31 + 30 + 31 + 30 + 31 + 14 = 226 days, holding the 12 holidays of that
// window; a holiday reads as a holiday through the whole run (23 March), an ordinary day with
// the system's type and a blank flag.
TEST_F(FrameRunEntry, TheRunsSundaysAndDayTableHoldThePayrollsHolidays) {
  struct Seen {
    std::size_t sundays = 0, days = 0, holidays = 0;
    Day firstSunday = 0, firstWeek = 0, lastSunday = 0, firstDay = 0, lastDay = 0;
    std::string holiday, ordinary, ordinaryFlag;
  } seen;
  test::WatchedRun watch;
  watch.routeStandIn = [&] {
    seen.sundays = QDOMINGO.records();
    seen.firstSunday = QDOMINGO.entries().front().FDOMINGO;
    seen.firstWeek = QDOMINGO.entries().front().FI;
    seen.lastSunday = QDOMINGO.entries().back().FDOMINGO;
    seen.days = GLO.TAB_D.records();
    seen.firstDay = GLO.TAB_D.entries().front().FchDia;
    seen.lastDay = GLO.TAB_D.entries().back().FchDia;
    for (const TBD_Entry& d : GLO.TAB_D.entries())
      if (d.IND_FEST.trim() == "S") ++seen.holidays;
    seen.holiday = veks::O_TOMTIP(rt::date(3, 23, 2026));
    seen.ordinary = veks::O_TOMTIP(rt::date(3, 24, 2026));
    for (const TBD_Entry& d : GLO.TAB_D.entries())
      if (d.FchDia == rt::date(3, 24, 2026)) seen.ordinaryFlag = d.IND_FEST.str();
  };
  O_LQD("");
  EXPECT_EQ(lastRunOutcome(), 0);
  EXPECT_EQ(seen.sundays, 11u);
  EXPECT_EQ(seen.firstSunday, rt::date(4, 5, 2026));
  EXPECT_EQ(seen.firstWeek, rt::date(3, 30, 2026));
  EXPECT_EQ(seen.lastSunday, rt::date(6, 14, 2026));
  EXPECT_EQ(seen.days, 226u);
  EXPECT_EQ(seen.firstDay, rt::date(1, 1, 2026));
  EXPECT_EQ(seen.lastDay, rt::date(8, 14, 2026));
  EXPECT_EQ(seen.holidays, 12u);
  EXPECT_EQ(seen.holiday, "F");
  EXPECT_EQ(seen.ordinary, "1");
  EXPECT_EQ(seen.ordinaryFlag, "");
  // The run's end leaves neither behind.
  EXPECT_EQ(QDOMINGO.records(), 0u);
  EXPECT_EQ(GLO.TAB_D.records(), 0u);
}

// A day table that cannot be read would pay the payroll's holidays as ordinary days: the run
// ends as failed before it walks anybody.
TEST_F(FrameRunEntry, ADayTableThatCannotBeReadEndsTheRun) {
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DROP TABLE DNH", error)) << error;
  test::WatchedRun watch;
  O_LQD("");
  EXPECT_EQ(lastRunOutcome(), 2);
  EXPECT_TRUE(watch.walked.empty());
  EXPECT_TRUE(traced(traceRows(), " CargarTAB_D ERROR LEYENDO DNH CLASE Q1"));
}

// A window without Sundays (an inverted period) writes its warning row.
TEST_F(FrameRunEntry, AWindowWithoutSundaysIsTraced) {
  RunContext ctx("");
  GLO.F_INICIAL = rt::date(6, 15, 2026);
  GLO.F_FINAL = rt::date(4, 10, 2026);
  ctx.CARGADIASDOMINGOS();
  EXPECT_EQ(QDOMINGO.records(), 0u);
  EXPECT_TRUE(traced(traceRows(), "ATENCION NO EXISTE DIAS DOMINGOS ENTRE GLO:F_INICIAL 15/06/2026 "
                                  "Y EL GLO:F_FINAL 10/04/2026"));
}

// Under "LIQ:CARGARAXE" "S" the open allowances of the run's payroll (paid less than granted)
// and every allowance type are loaded; with "N" both queues stay empty.
TEST_F(FrameRunEntry, OpenAllowancesOfThePayrollAndTheTypesAreLoaded) {
  employee("E2", "BELTRAN", 1500000);
  EMP.clear();
  EMP.EMPLEADO = "X9";
  EMP.TIPO_NOM = "02";
  EMP.CLASE_NOM = "Q1";
  ASSERT_EQ(EMP.add(), data::kNoError);
  auto allowance = [](const char* number, const char* employee, double granted, double paid) {
    AXE.clear();
    AXE.N_AUXILIO = number;
    AXE.EMPLEADO = employee;
    AXE.AUXILIO = "EDU";
    AXE.MONTO = granted;
    AXE.ACUMULADO = paid;
    ASSERT_EQ(AXE.add(), data::kNoError);
  };
  allowance("A2", "E2", 500000, 100000);
  allowance("A1", "E1", 300000, 0);
  allowance("A3", "E1", 300000, 300000);  // paid up
  allowance("A4", "X9", 300000, 0);       // another payroll
  AXT.clear();
  AXT.AUXILIO = "EDU";
  AXT.COND_PER = 7;
  ASSERT_EQ(AXT.add(), data::kNoError);
  RunContext ctx("");
  LIQ.CARGARAXE = "S";
  ctx.CARGAAXE();
  std::vector<std::string> loaded;
  for (const QAXE_Entry& e : QAXE.entries())
    loaded.push_back(e.N_AUXILIO1.trim() + " " + e.RECORD.EMPLEADO.trim());
  EXPECT_EQ(loaded, (std::vector<std::string>{"A1 E1", "A2 E2"}));
  ASSERT_EQ(QAXT.records(), 1u);
  EXPECT_EQ(QAXT.entries()[0].AUXILIO1.trim(), "EDU");
  EXPECT_EQ(QAXT.entries()[0].COND_PER1, 7);
  EXPECT_EQ(QAXT.entries()[0].COND_PER2.str(), "7 ");
  LIQ.CARGARAXE = "N";
  ctx.CARGAAXE();
  EXPECT_EQ(QAXE.records(), 0u);
  EXPECT_EQ(QAXT.records(), 0u);
}

// The pending input modules: which are listed, in listing order, and the box the desktop user
// answers.
TEST_F(FrameRunEntry, PendingInputModulesAreListedToTheUser) {
  struct Module {
    Text<2> VSY_Record::*field;
    const char* code;
  };
  const Module modules[] = {
      {&VSY_Record::ENVIO_PREST, "PR"}, {&VSY_Record::ENVIO_TURNO, "TU"},
      {&VSY_Record::ENVIO_EMB, "EM"},   {&VSY_Record::ENVIO_INCAP, "IN"},
      {&VSY_Record::ENVIO_AUX, "AX"},   {&VSY_Record::ENVIO_AUS, "AU"},
      {&VSY_Record::ENVIO_IMP, "IE"},   {&VSY_Record::ENVIO_VIN, "LD"},
      {&VSY_Record::ENVIO_AJU, "AJ"},   {&VSY_Record::ENVIO_PEN, "NP"},
      {&VSY_Record::ENVIO_AHE, "AH"}};
  struct Case {
    const char* name;
    std::vector<std::string> sent;  // TEV codes of the period
    const char* blankField;         // a module configured blank ("" none)
    bool sameCode;                  // ENVIO_TURNO configured with the loans' code "PR"
    const char* listed;             // "" = no box
  };
  const std::vector<std::string> all = {"PR", "TU", "EM", "IN", "AX", "AU", "IE", "LD", "AJ", "NP", "AH"};
  std::vector<std::string> allButTwo = {"PR", "EM", "IN", "AX", "AU", "IE", "LD", "AJ", "NP"};
  const Case cases[] = {
      {"none missing", all, "", false, ""},
      {"two missing", allButTwo, "", false, "TURNO, AHORROS"},
      {"all eleven", {}, "", false,
       "TURNO, EMBARGOS, INCAPACIDADES, PRESTAMOS, AUXILIOS, AUSENCIAS, IMPORTACION/EXPORTACION, "
       "LIQUIDACIONES DEFINITIVAS, AJUSTE, NOVEDADES PENDIENTES, AHORROS"},
      // A blank code is matched by a row with a blank code only.
      {"blank code without a blank row", allButTwo, "AH", false, "TURNO, AHORROS"},
      {"blank code with a blank row", {"PR", "TU", "EM", "IN", "AX", "AU", "IE", "LD", "AJ", "NP", ""},
       "AH", false, ""},
      // Two modules with one code: a row marks the first in comparison order only.
      {"two equal codes", all, "", true, "TURNO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    ASSERT_TRUE(data::connection()->exec("DELETE FROM TEV", error)) << error;
    VSY.clear();
    for (const Module& m : modules) VSY.*m.field = m.code;
    if (std::string(c.blankField) == "AH") VSY.ENVIO_AHE = "";
    if (c.sameCode) VSY.ENVIO_TURNO = "PR";
    for (const std::string& code : c.sent) {
      TEV.clear();
      TEV.TIPO_NOM = "01";
      TEV.CLASE_NOM = "Q1";
      TEV.ANO = "2026";
      TEV.MES = "06";
      TEV.PERIODO = "01";
      TEV.ENVIO = code;
      ASSERT_EQ(TEV.add(), data::kNoError);
    }
    rt::ScriptedUi ui({rt::ButtonOk}, {});
    rt::ScopedHostUi using_(ui);
    RunContext ctx("");
    EXPECT_TRUE(ctx.VERIFICA_ENVIOS());
    if (*c.listed == 0) {
      EXPECT_TRUE(ui.boxes.empty());
      continue;
    }
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "REVISE POR FAVOR");
    EXPECT_EQ(ui.boxes[0].text, std::string("EXISTEN MODULOS PENDIENTES PARA GENERAR A NOMINA,  "
                                            "ESTOS SON: ||") +
                                    c.listed + "||DESEA CONTINUAR");
    EXPECT_EQ(ui.boxes[0].buttons, rt::ButtonOk | rt::ButtonNo);
  }
}

// On the desktop a "No" to the pending modules ends the run before anything is removed or
// posted; under the web front, or for a one-employee reliquidation ("R"), nobody is asked.
TEST_F(FrameRunEntry, PendingModulesAreAskedOnlyOnTheDesktopOutsideReliquidations) {
  VSY.ENVIO_PREST = "PR";  // nothing sent: every module is missing
  struct Case {
    const char* name;
    const char* web;
    const char* process;
    bool asked;
  };
  const Case cases[] = {{"desktop", "", "", true},
                        {"web front", "Kova.exe", "", false},
                        {"reliquidation", "", "R", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SYF.PROCESO_WEB = c.web;
    GLO.TIPPRC = c.process;
    GLO.E_D = *c.process ? "E1" : "";
    rt::ScriptedUi ui({rt::ButtonNo, rt::ButtonNo}, {false, false});
    rt::ScopedHostUi using_(ui);
    test::WatchedRun watch;
    watch.routeStandIn = [] {};
    O_LQD("");
    const bool asked = std::any_of(ui.boxes.begin(), ui.boxes.end(), [](const auto& b) {
      return b.title == "REVISE POR FAVOR";
    });
    EXPECT_EQ(asked, c.asked);
    if (c.asked) {
      EXPECT_EQ(lastRunOutcome(), 1);
      EXPECT_TRUE(watch.walked.empty());
    }
  }
  GLO.TIPPRC = "";
}

}  // namespace
}  // namespace tobra::frame

namespace tobra::frame {
namespace {

// An agreement payroll over "0100" (open), "0200" (its period closed) and "0300" (no period
// row): rows E1/0100, E1/0200, E2/0100, E3/0300 and the link E2/0100/5.
class FrameAgreementCycle : public FrameRunEntry {
 protected:
  void SetUp() override {
    FrameRunEntry::SetUp();
    employee("E2", "BOTERO", 1500000);
    employee("E3", "CANO", 1500000);
    GLO.IND_CONVENIO = 1;
    period("0100", "");
    period("0200", "C");
    row("E1", "0100", "", "A1");
    row("E1", "0200", "", "A2");
    row("E2", "0100", "", "A1");
    row("E3", "0300", "", "A3");
    link(5, "E2", "0100", "L5");
    watch.routeStandIn = [this] {
      routed.push_back(EMP.EMPLEADO.trim() + "/" + GLO.CONVENIO.trim() + " " + EMP.CCOSTO.trim());
    };
  }
  static void period(const char* agreement, const char* state) {
    CPV.clear();
    CPV.CONVENIO = agreement;
    CPV.ANO = "2026";
    CPV.MES = "06";
    CPV.PERIODO = "01";
    CPV.ESTADO_NOM = state;
    ASSERT_EQ(CPV.add(), data::kNoError);
  }
  static void row(const char* employee, const char* agreement, const char* state,
                  const char* costCentre) {
    EMPV.clear();
    EMPV.EMPLEADO = employee;
    EMPV.CONVENIO = agreement;
    EMPV.TIPO_NOM = "01";
    EMPV.CLASE_NOM = "Q1";
    EMPV.ESTADO = state;
    EMPV.CCOSTO = costCentre;
    ASSERT_EQ(EMPV.add(), data::kNoError);
  }
  static void link(std::int32_t number, const char* employee, const char* agreement,
                   const char* costCentre) {
    EMPZ.clear();
    EMPZ.CNSEMPZ = number;
    EMPZ.EMPLEADO = employee;
    EMPZ.CONVENIO = agreement;
    EMPZ.TIPO_NOM = "01";
    EMPZ.CLASE_NOM = "Q1";
    EMPZ.CCOSTO = costCentre;
    ASSERT_EQ(EMPZ.add(), data::kNoError);
  }
  static void movement(const char* employee, const char* agreement, const char* document = "",
                       const char* state = "") {
    MLQ.clear();
    MLQ.ESTADO = state;
    MLQ.EMPLEADO = employee;
    MLQ.CONVENIO = agreement;
    MLQ.TIPO_NOM = "01";
    MLQ.CLASE_NOM = "Q1";
    MLQ.ANO = "2026";
    MLQ.MES = "06";
    MLQ.PERIODO = "01";
    MLQ.CONCEPTO = "0001";
    MLQ.VALOR = 1;
    MLQ.DOCUMENTO = document;
    ASSERT_EQ(MLQ.add(), data::kNoError);
  }
  static std::vector<std::string> movementsLeft() {
    std::vector<std::string> left;
    MLQ_Table mlq;
    EXPECT_EQ(mlq.sql("SELECT * FROM MLQ ORDER BY CONVENIO, EMPLEADO, DOCUMENTO"), 0);
    while (mlq.next() == 0)
      left.push_back(mlq.EMPLEADO.trim() + "/" + mlq.CONVENIO.trim() +
                     (mlq.DOCUMENTO.blank() ? "" : " " + mlq.DOCUMENTO.trim()));
    return left;
  }
  static std::string selection() {
    return rt::pad("CONVENIO", 20) + rt::pad("0100", 20) + rt::pad("0300", 20);
  }
  test::WatchedRun watch;
  std::vector<std::string> routed;
};

// "EmpXCont" "N": the rows of the open agreement in agreement and employee order, with the
// agreement's organisation laid over the employee's, then the link; the rows of "0200" and
// "0300" traced and not walked. A re-run removes the open movements of the open agreement:
// those of "0200" (closed) and "0300" (no period row), and a movement already accounted, stay.
TEST_F(FrameAgreementCycle, OpenAgreementsAreWalkedAndTheirOpenMovementsAloneRemoved) {
  movement("E1", "0100");
  movement("E2", "0100");
  movement("E1", "0100", "DOC7");
  movement("E1", "0200");
  movement("E3", "0300");
  O_LQD(selection());
  EXPECT_EQ(lastRunOutcome(), 0);
  EXPECT_EQ(routed, (std::vector<std::string>{"E1/0100 A1", "E2/0100 A1", "E2/0100 L5"}));
  const auto rows = traceRows();
  EXPECT_TRUE(traced(rows, "********** EMPLEADO E1 NO SE LIQUIDA PORQUE PERIODO NO EXISTE O CERRADO - REVISE"));
  EXPECT_TRUE(traced(rows, "********** EMPLEADO E3 NO SE LIQUIDA PORQUE PERIODO NO EXISTE O CERRADO - REVISE"));
  EXPECT_EQ(movementsLeft(), (std::vector<std::string>{"E1/0100 DOC7", "E1/0200", "E3/0300"}));
}

// A pair of the open agreement the re-run no longer walks, E2/0100 with its row and its link
// retired since the earlier run and E4/0100 with no row at all any more, loses its open
// movements too: they are of the open period, and no walk will pay them again. The closed
// agreement's and the agreement without a period row keep theirs.
TEST_F(FrameAgreementCycle, APairNoLongerWalkedLosesItsOpenMovements) {
  std::string error;
  ASSERT_TRUE(data::connection()->exec(
      "UPDATE EMPV SET ESTADO = 'R' WHERE EMPLEADO = 'E2'; UPDATE EMPZ SET ESTADO = 'R'", error))
      << error;
  movement("E2", "0100");
  movement("E4", "0100");
  movement("E1", "0200");
  movement("E3", "0300");
  O_LQD(selection());
  EXPECT_EQ(lastRunOutcome(), 0);
  EXPECT_EQ(routed, (std::vector<std::string>{"E1/0100 A1"}));
  EXPECT_EQ(movementsLeft(), (std::vector<std::string>{"E1/0200", "E3/0300"}));
}

// A one-employee reliquidation of the agreement range (process "R", E2) walks E2's row and link
// only, and replaces his movements only: E1's of the same open agreement stay.
TEST_F(FrameAgreementCycle, AOneEmployeeReliquidationReplacesThatEmployeesMovementsOnly) {
  movement("E1", "0100");
  movement("E2", "0100");
  GLO.TIPPRC = "R";
  GLO.E_D = "E2";
  O_LQD(selection());
  GLO.TIPPRC = "";
  GLO.E_D = "";
  EXPECT_EQ(lastRunOutcome(), 0);
  EXPECT_EQ(routed, (std::vector<std::string>{"E2/0100 A1", "E2/0100 L5"}));
  EXPECT_EQ(movementsLeft(), (std::vector<std::string>{"E1/0100"}));
}

// A re-run asks about the pairs with an open movement of blank state and removes every open
// movement of them, whatever its state: of the walked pair E1/0100 the movement in state "C"
// goes too; E2/0100, whose one movement is in state "C", is not asked about (the question names
// 1 employee) and keeps it. The run's messages (MGL) go with the earlier run: a row
// written after the cycle's start, while the question is on screen, is gone after the removal.
TEST_F(FrameAgreementCycle, AMovementWithAStateGoesWithItsPairButIsNotAskedAbout) {
  movement("E1", "0100");
  movement("E1", "0100", "", "C");
  movement("E2", "0100", "", "C");
  struct Ui : rt::ScriptedUi {
    std::vector<std::string> questions;
    unsigned messageBox(std::string_view text, std::string_view title, rt::Icon icon,
                        unsigned buttons, unsigned defaultButton) override {
      if (text.rfind("Existe Mvto liquidado", 0) != 0)
        return ScriptedUi::messageBox(text, title, icon, buttons, defaultButton);
      questions.emplace_back(text);
      MGL.clear();
      MGL.EMPLEADO = "E1";
      EXPECT_EQ(MGL.add(), data::kNoError);
      return rt::ButtonOk;
    }
  } ui;
  rt::ScopedHostUi installed(ui);
  SYF.PROCESO_WEB = "";
  O_LQD(selection());
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_NE(ui.questions[0].find("Se borran los movimientos de 1 empleado"), std::string::npos)
      << ui.questions[0];
  MLQ_Table mlq;
  ASSERT_EQ(mlq.sql("SELECT * FROM MLQ ORDER BY EMPLEADO"), 0);
  std::vector<std::string> left;
  while (mlq.next() == 0) left.push_back(mlq.EMPLEADO.trim() + " " + mlq.ESTADO.trim());
  EXPECT_EQ(left, (std::vector<std::string>{"E2 C"}));
  MGL_Table mgl;
  ASSERT_EQ(mgl.sql("SELECT * FROM MGL"), 0);
  EXPECT_NE(mgl.next(), 0);  // no row left
}

// Each row and link walked is kept whole or not at all: the link E2/0100/5, whose movement the
// database refuses, is listed as not posted and leaves nothing; the rows walked before and after
// it keep their movements, and the run does not end as done.
TEST_F(FrameAgreementCycle, ARowOrLinkThatCannotBeWrittenIsNotPostedAndTheOthersAre) {
  setting("EmpXCont", "S");
  std::string error;
  ASSERT_TRUE(data::connection()->exec(
      "CREATE TRIGGER no_link BEFORE INSERT ON MLQ WHEN NEW.CCOSTO = 'L5' "
      "BEGIN SELECT RAISE(ABORT,'refused'); END",
      error))
      << error;
  watch.routeStandIn = [] {
    MLQ.clear();
    MLQ.EMPLEADO = EMP.EMPLEADO;
    MLQ.CONVENIO = GLO.CONVENIO.trim();
    MLQ.TIPO_NOM = "01";
    MLQ.CLASE_NOM = "Q1";
    MLQ.ANO = "2026";
    MLQ.MES = "06";
    MLQ.PERIODO = "01";
    MLQ.CONCEPTO = "0001";
    MLQ.CCOSTO = EMP.CCOSTO;
    MLQ.VALOR = 1;
    MLQ.add();
  };
  O_LQD(selection());
  EXPECT_EQ(lastRunResult().outcome, kRunFailed);
  ASSERT_EQ(lastRunResult().notPosted.size(), 1u);
  EXPECT_EQ(lastRunResult().notPosted[0].employee, "E2");
  EXPECT_EQ(movementsLeft(),
            (std::vector<std::string>{"E1/0100", "E2/0100", "E1/0200", "E3/0300"}));
}

// "EmpXCont" "S": every row of the range and the link, whatever the agreements' periods.
TEST_F(FrameAgreementCycle, WithoutThePeriodCheckEveryRowAndLinkIsWalked) {
  setting("EmpXCont", "S");
  O_LQD(selection());
  EXPECT_EQ(routed, (std::vector<std::string>{"E1/0100 A1", "E2/0100 A1", "E1/0200 A2",
                                              "E3/0300 A3", "E2/0100 L5"}));
}

// A period of kind "D" walks only retired rows with a final settlement of state "1" for the
// run's period, each admitted on its own: a retired row without settlement read after it does
// not take the admission away.
TEST_F(FrameAgreementCycle, ASettlementPeriodWalksOnlySettledRetiredRows) {
  ASSERT_EQ(CPR.sql("UPDATE CPR SET TIPOPERIODO = 'D'"), 0);
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DELETE FROM EMPV; DELETE FROM EMPZ", error)) << error;
  for (const char* e : {"E1", "E3"}) {
    ASSERT_TRUE(data::connection()->exec(
        std::string("UPDATE EMP SET ESTADO = 'R', F_RETIRO = '20260610' WHERE EMPLEADO = '") + e +
            "'",
        error))
        << error;
  }
  row("E1", "0100", "R", "A1");
  row("E2", "0100", "", "A1");
  row("E3", "0100", "R", "A1");  // no settlement, read last
  LQE.clear();
  LQE.EMPLEADO = "E1";
  LQE.CONVENIO = "0100";
  LQE.PER_PRO_ACUM = "20260601";
  LQE.ESTADO = "1";
  LQE.F_RETIRO = rt::date(6, 10, 2026);
  ASSERT_EQ(LQE.add(), data::kNoError);
  O_LQD(selection());
  EXPECT_EQ(routed, (std::vector<std::string>{"E1/0100 A1"}));
}

}  // namespace
}  // namespace tobra::frame
