/*
 * Checks how stop() and message() reach the user through whichever HostUi is in force, and what
 * happens when none is set. A test installs a ScriptedUi with ScopedHostUi, makes calls through
 * the free functions or hostUi(), then reads the recorded boxes, clipboard and counters back from
 * the object. With no host set, hostUi() resolves to the shared headless object, which records
 * text and picks answers by itself. The host in force is state shared by the tests, so those that
 * depend on having none first call setHostUi(nullptr).
 */
#include "platform/runtime/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tobra::rt {
namespace {

TEST(RuntimeUi, StopThrowsRunAbortOnlyWhenTheHostSaysEnd) {
  // Answers: go on, end; then the list is used up and the third box goes on.
  ScriptedUi ui({}, {false, true});
  // Declared after ui, so it is destroyed first: the previous host is back in force before ui goes
  // away.
  ScopedHostUi scope(ui);

  EXPECT_NO_THROW(stop("TNM"));
  // A try block instead of EXPECT_THROW, because the reason carried by the exception is checked
  // too.
  try {
    stop(" ERROR 47 bad column SELECT 1");
    ADD_FAILURE() << "stop() should have thrown RunAbort";
  } catch (const RunAbort& abort) {
    EXPECT_EQ(abort.reason, " ERROR 47 bad column SELECT 1");
  }
  EXPECT_NO_THROW(stop("CNM"));

  // The box that ended the run is recorded as well: the throw comes after the recording, so there
  // are three boxes and the second holds answer 1.
  ASSERT_EQ(ui.boxes.size(), 3u);
  const std::vector<std::string> texts = {"TNM", " ERROR 47 bad column SELECT 1", "CNM"};
  const std::vector<unsigned> answers = {0, 1, 0};
  for (std::size_t i = 0; i < ui.boxes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ui.boxes[i].kind, ScriptedUi::BoxKind::Stop);
    EXPECT_EQ(ui.boxes[i].text, texts[i]);
    EXPECT_EQ(ui.boxes[i].answer, answers[i]);
  }
}

TEST(RuntimeUi, MessageUsesScriptedAnswersThenTheDefaultButton) {
  // Each scripted answer differs from its box's default button (No against Ok, then Ok against
  // No), so a message() that ignored the script would fail here.
  ScriptedUi ui({ButtonNo, ButtonOk}, {});
  ScopedHostUi scope(ui);
  const unsigned okNo = ButtonOk | ButtonNo;

  EXPECT_EQ(message("EXISTEN MODULOS PENDIENTES||DESEA CONTINUAR", "REVISE POR FAVOR",
                    Icon::Exclamation, okNo, ButtonOk),
            static_cast<unsigned>(ButtonNo));
  EXPECT_EQ(message("second", "T2", Icon::Question, okNo, ButtonNo), static_cast<unsigned>(ButtonOk));
  // List used up: the default button (No) is the answer.
  EXPECT_EQ(message("third", "T3", Icon::Hand, okNo, ButtonNo), static_cast<unsigned>(ButtonNo));

  ASSERT_EQ(ui.boxes.size(), 3u);
  const ScriptedUi::Box& first = ui.boxes[0];
  EXPECT_EQ(first.kind, ScriptedUi::BoxKind::Message);
  EXPECT_EQ(first.text, "EXISTEN MODULOS PENDIENTES||DESEA CONTINUAR");
  EXPECT_EQ(first.title, "REVISE POR FAVOR");
  EXPECT_EQ(first.icon, Icon::Exclamation);
  EXPECT_EQ(first.buttons, okNo);
  EXPECT_EQ(first.defaultButton, static_cast<unsigned>(ButtonOk));
  EXPECT_EQ(ui.boxes[2].title, "T3");
  EXPECT_EQ(ui.boxes[2].answer, static_cast<unsigned>(ButtonNo));
}

TEST(RuntimeUi, ScriptedRecordsClipboardAndCountsRefreshAndEvents) {
  ScriptedUi ui;
  ScopedHostUi scope(ui);
  hostUi().setClipboard("SELECT * FROM EMP");
  hostUi().setClipboard("SELECT * FROM AXE");
  for (int i = 0; i < 3; ++i) hostUi().refresh();
  hostUi().processEvents();
  hostUi().waitCursor(true);

  EXPECT_EQ(ui.clipboard, "SELECT * FROM AXE");
  // The second text replaces the first, while the counter keeps both calls.
  EXPECT_EQ(ui.clipboardSets, 2);
  EXPECT_EQ(ui.refreshes, 3);
  EXPECT_EQ(ui.eventPumps, 1);
  EXPECT_TRUE(ui.waitCursorOn);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST(RuntimeUi, HeadlessIsInForceWithoutHostAndNeverEndsTheRun) {
  setHostUi(nullptr);
  ASSERT_EQ(&hostUi(), static_cast<HostUi*>(&headlessUi()));
  HeadlessUi& headless = headlessUi();
  // The headless object outlives a single test, so entries left by earlier ones are dropped before
  // the exact comparison below.
  headless.shown.clear();
  headless.clipboard.clear();

  EXPECT_NO_THROW(stop("TNM"));
  EXPECT_EQ(message("line 1|line 2", "REVISE POR FAVOR", Icon::Exclamation, ButtonOk | ButtonNo,
                    ButtonOk),
            static_cast<unsigned>(ButtonOk));
  EXPECT_EQ(message("no title", "", Icon::None, ButtonOk, ButtonOk), static_cast<unsigned>(ButtonOk));
  hostUi().setClipboard("SELECT 1");
  hostUi().refresh();
  hostUi().processEvents();
  hostUi().waitCursor(true);

  // A titled box is recorded as "title: text", an untitled one as the bare text, and a stop under
  // the title STOP. The | separators stay as passed.
  EXPECT_EQ(headless.shown, (std::vector<std::string>{"STOP: TNM", "REVISE POR FAVOR: line 1|line 2",
                                                      "no title"}));
  EXPECT_EQ(headless.clipboard, "SELECT 1");
}

TEST(RuntimeUi, DefaultAnswerOfABoxNobodyAnswers) {
  struct Case {
    const char* name;
    unsigned buttons;
    unsigned defaultButton;
    unsigned expected;
  };
  const std::vector<Case> cases = {
      {"default offered", ButtonOk | ButtonNo, ButtonOk, ButtonOk},
      {"default No offered", ButtonYes | ButtonNo | ButtonCancel, ButtonNo, ButtonNo},
      // No default: first offered button in the order Ok, Yes, No, Cancel.
      {"no default", ButtonNo | ButtonCancel, 0, ButtonNo},
      // Default names a button the box does not offer: first offered instead.
      {"default not offered", ButtonYes | ButtonNo, ButtonOk, ButtonYes},
      // Default names two buttons at once: not a single choice, first offered instead.
      {"default of two buttons", ButtonYes | ButtonNo, ButtonYes | ButtonNo, ButtonYes},
      {"no buttons", 0, 0, ButtonOk},
  };
  // A local object, so the shared headless one records nothing from this loop. Its messageBox()
  // must agree with defaultAnswer() in each case.
  HeadlessUi headless;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(defaultAnswer(c.buttons, c.defaultButton), c.expected);
    EXPECT_EQ(headless.messageBox("t", "", Icon::None, c.buttons, c.defaultButton), c.expected);
  }
}

TEST(RuntimeUi, ScopedHostUiPutsBackThePreviousOne) {
  // Starts from no host, which is what makes the headless object the expected one after both
  // scopes close.
  setHostUi(nullptr);
  ScriptedUi outer;
  ScriptedUi inner;
  {
    ScopedHostUi a(outer);
    {
      ScopedHostUi b(inner);
      EXPECT_EQ(&hostUi(), static_cast<HostUi*>(&inner));
    }
    // Closing the inner scope restores outer, not the headless object: each scope puts back the
    // host it found.
    EXPECT_EQ(&hostUi(), static_cast<HostUi*>(&outer));
  }
  EXPECT_EQ(&hostUi(), static_cast<HostUi*>(&headlessUi()));
}

}  // namespace
}  // namespace tobra::rt
