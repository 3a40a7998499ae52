// Questions and stop boxes of the run, desktop and web front.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "frame/user_interface.h"
#include "platform/data/globals.h"
#include "platform/runtime/ui.h"
#include "support/db_fixture.h"

namespace tobra::frame {
namespace {

class FrameUserInterface : public test::DbTest {
 protected:
  void TearDown() override {
    // SYF outlives a test, so without this the next one would start under the web.
    SYF.PROCESO_WEB = "";
    test::DbTest::TearDown();
  }
};

TEST_F(FrameUserInterface, QuestionsOnTheDesktopAndUnderTheWeb) {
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
    // The cases share one trace, so rows of an earlier case would spoil the comparison at the end
    // of the loop.
    clearTrace();
    SYF.PROCESO_WEB = c.web ? "Kova.exe" : "";
    rt::ScriptedUi ui(c.answers, {});
    rt::ScopedHostUi use(ui);
    // Under the web no answer is scripted: the question returns true by itself and leaves its
    // text, with the POR WEB mark added, as a trace row.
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

TEST_F(FrameUserInterface, StopBoxUnderTheWebIsATraceRow) {
  SYF.PROCESO_WEB = "Kova.exe";
  // The one scripted true, which ends the run, serves the desktop call at the end; the web call
  // shows no box and so leaves it unused.
  rt::ScriptedUi ui({}, {true});
  rt::ScopedHostUi use(ui);
  EXPECT_NO_THROW(stopBox("TNM"));
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(traceRows(), std::vector<std::string>{"TNM"});
  SYF.PROCESO_WEB = "";
  EXPECT_THROW(stopBox("CNM"), rt::RunAbort);
}

}  // namespace
}  // namespace tobra::frame
