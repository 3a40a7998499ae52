// SQL error report of the run, desktop and web front.
#include <gtest/gtest.h>

#include "frame/run_context.h"
#include "platform/data/tables/core.h"
#include "platform/data/trace.h"
#include "platform/runtime/ui.h"
#include "support/db_fixture.h"

namespace tobra::frame {
namespace {

// Each test gets a new RunContext, while SYF and GLO are globals that SetUp fills and TearDown
// blanks again.
class FrameSqlErrors : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    SYF.PROCESO_WEB = "";
    // The blanks at both ends show what the clipboard copy does with them: the expected text keeps
    // the two in front and loses the two behind.
    GLO.FILTRADO = "  SELECT shared buffer  ";
  }
  void TearDown() override {
    SYF.PROCESO_WEB = "";
    GLO.FILTRADO = "";
    test::DbTest::TearDown();
  }
  RunContext ctx{""};

  // Leaves a failed statement for ERROR_SQL to report. The employee filter and the other filter
  // each have a trace row of their own, even when empty.
  void failAStatement() {
    ctx.LOC.FILTRADO = "SELECT * FROM NO_SUCH_TABLE   ";
    ctx.LOC.FILTROEMP = "EMP.EMPLEADO >= '100'  ";
    ctx.LOC.FILTRADOOTRO = "";
    WDUM.sql(ctx.LOC.FILTRADO.trim());
  }
  // Reads the error state of the moment, so a test calls it after failAStatement and before
  // ERROR_SQL.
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
  // The clipboard takes the shared GLO.FILTRADO, not the failed statement in ctx.LOC.FILTRADO,
  // which shows in the box and the trace.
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
  // All three rows are there although the box threw, so the report does not depend on the user
  // going on.
  EXPECT_EQ(traceRows().size(), 3u);
}

TEST_F(FrameSqlErrors, WebFrontTracesWithoutBoxOrClipboard) {
  // Mixed case and trailing blanks still count as the web front.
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

TEST_F(FrameSqlErrors, DebugTracesEveryStatementWithItsFilters) {
  ctx.LOC.DEBUG = 1;
  ctx.LOC.FILTRADO = "SELECT COUNT(*) FROM RRU";
  ctx.LOC.FILTROEMP = "EMP.CCOSTO = '10'";
  ctx.LOC.FILTRADOOTRO = "X";
  WDUM.sql(ctx.LOC.FILTRADO.trim());
  // False means no failure; with DEBUG at 1 the first row is labelled FILTRO SQL instead of
  // carrying the error text.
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

TEST_F(FrameSqlErrors, ALongTraceTextIsCutTo1500Characters) {
  // 7 + 1600 = 1607 characters, so the last 107 are cut.
  std::string statement = "SELECT " + std::string(1600, 'X');
  data::trace(statement);
  auto rows = traceRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], statement.substr(0, 1500));
}

}  // namespace
}  // namespace tobra::frame
