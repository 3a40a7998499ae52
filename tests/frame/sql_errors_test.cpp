// SQL error report, questions and stop boxes of the run, desktop and web front.
#include <gtest/gtest.h>

#include "frame/run_context.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/meft.h"
#include "platform/data/trace.h"
#include "platform/runtime/ui.h"
#include "support/db_fixture.h"

namespace tobra::frame {
namespace {

class FrameSqlErrors : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    SYF.PROCESO_WEB = "";
    GLO.FILTRADO = "  SELECT shared buffer  ";
  }
  void TearDown() override {
    SYF.PROCESO_WEB = "";
    GLO.FILTRADO = "";
    test::DbTest::TearDown();
  }
  RunContext ctx{""};

  void failAStatement() {
    ctx.LOC.FILTRADO = "SELECT * FROM NO_SUCH_TABLE   ";
    ctx.LOC.FILTROEMP = "EMP.EMPLEADO >= '100'  ";
    ctx.LOC.FILTRADOOTRO = "";
    WDUM.sql(ctx.LOC.FILTRADO.trim());
  }
  static std::string errorRow() {
    return " ERROR " + data::errorText() + " " + data::fileError() + " SELECT * FROM NO_SUCH_TABLE";
  }
};

TEST_F(FrameSqlErrors, DesktopFailureGoesToClipboardBoxAndTrace) {
  rt::ScriptedUi ui({}, {false});  // the user goes on
  rt::ScopedHostUi use(ui);
  failAStatement();
  std::string expected = errorRow();
  EXPECT_TRUE(ctx.ERROR_SQL());
  EXPECT_EQ(ui.clipboard, "  SELECT shared buffer");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].kind, rt::ScriptedUi::BoxKind::Stop);
  EXPECT_EQ(ui.boxes[0].text, expected);
  EXPECT_EQ(traceRows(), (std::vector<std::string>{expected, " FILTRO EMP  EMP.EMPLEADO >= '100'",
                                                   " FILTRO OTRO"}));
  // The failed statement delivers no rows.
  EXPECT_NE(WDUM.next(), 0);
}

TEST_F(FrameSqlErrors, DesktopUserMayEndTheRunFromTheBoxAndTheFailureStaysTraced) {
  rt::ScriptedUi ui({}, {true});
  rt::ScopedHostUi use(ui);
  failAStatement();
  EXPECT_THROW(ctx.ERROR_SQL(), rt::RunAbort);
  EXPECT_EQ(traceRows().size(), 3u);
}

TEST_F(FrameSqlErrors, WebFrontTracesWithoutBoxOrClipboard) {
  SYF.PROCESO_WEB = "kova.EXE  ";
  rt::ScriptedUi ui;
  rt::ScopedHostUi use(ui);
  failAStatement();
  std::string expected = errorRow();
  EXPECT_TRUE(ctx.ERROR_SQL());
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(ui.clipboardSets, 0);
  EXPECT_EQ(traceRows(), (std::vector<std::string>{expected, " FILTRO EMP  EMP.EMPLEADO >= '100'",
                                                   " FILTRO OTRO"}));
}

TEST_F(FrameSqlErrors, WebModeMarker) {
  struct Case {
    const char* marker;
    bool web;
  };
  for (const Case& c : std::vector<Case>{{"Kova.exe", true}, {"KOVA.EXE   ", true},
                                         {"  kova.exe", false}, {"Kova", false}, {"", false},
                                         {"Kova.exe2", false}}) {
    SCOPED_TRACE(c.marker);
    SYF.PROCESO_WEB = c.marker;
    EXPECT_EQ(underWeb(), c.web);
  }
}

TEST_F(FrameSqlErrors, DebugTracesEveryStatementWithItsFilters) {
  ctx.LOC.DEBUG = 1;
  ctx.LOC.FILTRADO = "SELECT COUNT(*) FROM RRU";
  ctx.LOC.FILTROEMP = "EMP.CCOSTO = '10'";
  ctx.LOC.FILTRADOOTRO = "X";
  WDUM.sql(ctx.LOC.FILTRADO.trim());
  EXPECT_FALSE(ctx.ERROR_SQL());
  EXPECT_EQ(traceRows(), (std::vector<std::string>{" FILTRO SQL  SELECT COUNT(*) FROM RRU",
                                                   " FILTRO EMP  EMP.CCOSTO = '10'",
                                                   " FILTRO OTRO  X"}));
}

TEST_F(FrameSqlErrors, NoFailureAndNoDebugWritesNothing) {
  WDUM.sql("SELECT 1");
  EXPECT_FALSE(ctx.ERROR_SQL());
  EXPECT_TRUE(traceRows().empty());
}

TEST_F(FrameSqlErrors, QuestionsOnTheDesktopAndUnderTheWeb) {
  struct Case {
    bool web;
    std::deque<unsigned> answers;
    bool expected;
    std::size_t boxes;
    std::vector<std::string> rows;
  };
  std::vector<Case> cases{
      {false, {rt::ButtonOk}, true, 1, {}},
      {false, {rt::ButtonNo}, false, 1, {}},
      {false, {rt::ButtonCancel}, false, 1, {}},  // any answer other than OK is No
      {true, {}, true, 0, {"Borrar liquidacion? !! POR WEB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.web ? "web" : "desktop");
    clearTrace();
    SYF.PROCESO_WEB = c.web ? "Kova.exe" : "";
    rt::ScriptedUi ui(c.answers, {});
    rt::ScopedHostUi use(ui);
    EXPECT_EQ(askQuestion("Borrar liquidacion?", "Liquidacion"), c.expected);
    ASSERT_EQ(ui.boxes.size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(ui.boxes[0].icon, rt::Icon::Exclamation);
      EXPECT_EQ(ui.boxes[0].buttons, rt::ButtonOk | rt::ButtonNo);
      EXPECT_EQ(ui.boxes[0].defaultButton, rt::ButtonOk);
    }
    EXPECT_EQ(traceRows(), c.rows);
  }
}

TEST_F(FrameSqlErrors, StopBoxUnderTheWebIsATraceRow) {
  SYF.PROCESO_WEB = "Kova.exe";
  rt::ScriptedUi ui({}, {true});
  rt::ScopedHostUi use(ui);
  EXPECT_NO_THROW(stopBox("TNM"));
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(traceRows(), std::vector<std::string>{"TNM"});
  SYF.PROCESO_WEB = "";
  EXPECT_THROW(stopBox("CNM"), rt::RunAbort);
}

TEST_F(FrameSqlErrors, ALongTraceTextIsCutTo1500Characters) {
  std::string statement = "SELECT " + std::string(1600, 'X');
  data::trace(statement);
  auto rows = traceRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], statement.substr(0, 1500));
}

}  // namespace
}  // namespace tobra::frame

namespace tobra::frame {
namespace {

using FrameRunTables = test::DbTest;

TEST_F(FrameRunTables, DetailTableIsWritableOnlyWhileOpen) {
  CLOSE_();
  MEFT.clear();
  MEFT.EMPLEADO = "100";
  EXPECT_EQ(MEFT.add(), data::kFileNotOpen);
  OPEN_();
  EXPECT_EQ(MEFT.add(), data::kNoError);
  EXPECT_EQ(MEFT.records(), 1);
}

}  // namespace
}  // namespace tobra::frame
