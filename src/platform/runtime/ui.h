#pragma once
// The user-interface port of the engine.
//
// The engine never talks to a terminal or a window. Message boxes, stop boxes, the clipboard,
// the refresh of the caller's progress window and the event pump all go through one HostUi,
// installed by the host (the tobra command) or by a test. When none is installed a headless
// implementation answers: the default button for message boxes, "go on" for stop boxes.

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tobra::rt {

enum class Icon { None, Exclamation, Information, Question, Hand };

enum Button : unsigned { ButtonOk = 1, ButtonYes = 2, ButtonNo = 4, ButtonCancel = 8 };

class HostUi {
 public:
  virtual ~HostUi() = default;
  // Message box: text ("|" means new line), title, icon, buttons (bit set), default button ->
  // the button chosen.
  virtual unsigned messageBox(std::string_view text, std::string_view title, Icon icon,
                              unsigned buttons, unsigned defaultButton) = 0;
  // Stop box: shows text; returns true when the user chooses to end the program, false to go on.
  virtual bool stopBox(std::string_view text) = 0;
  virtual void setClipboard(std::string_view text) = 0;
  virtual void refresh() = 0;        // refresh the caller's window (progress values changed)
  virtual void processEvents() = 0;  // let the window process pending events once
  virtual void waitCursor(bool on) { (void)on; }
  // A note for the user that asks nothing (the run is waiting for another run, say).
  virtual void notice(std::string_view text) { (void)text; }
};

// The answer a box gets when nobody chooses: the default button when it is one of the buttons
// offered, otherwise the first button offered (in the order Ok, Yes, No, Cancel), and Ok when
// the box offers no button at all.
unsigned defaultAnswer(unsigned buttons, unsigned defaultButton);

// Used when no host installed a user interface. Answers the default button, never ends the run
// from a stop box, shows nothing and refreshes nothing. It keeps what it was asked so a caller
// can read it afterwards: one line per box in `shown` ("TITLE: TEXT" for a message box, just
// the text when the title is empty, "STOP: TEXT" for a stop box) and the last clipboard text.
// Recording is serialised, since runs on several threads share the one instance.
class HeadlessUi : public HostUi {
 public:
  unsigned messageBox(std::string_view text, std::string_view title, Icon icon, unsigned buttons,
                      unsigned defaultButton) override;
  bool stopBox(std::string_view text) override;
  void setClipboard(std::string_view text) override;
  void refresh() override {}
  void processEvents() override {}

  std::vector<std::string> shown;
  std::string clipboard;

 private:
  std::mutex record_;
};

// Installs the host's user interface for the whole process; nullptr restores the headless one.
// The caller keeps ownership and keeps the object alive while it is installed.
void setHostUi(HostUi* ui);
// The user interface in force.
HostUi& hostUi();
// The built-in headless user interface (to read what it recorded).
HeadlessUi& headlessUi();

// Installs a user interface for the lifetime of this object, then puts back the one that was in
// force before.
class ScopedHostUi {
 public:
  explicit ScopedHostUi(HostUi& ui);
  ~ScopedHostUi();
  ScopedHostUi(const ScopedHostUi&) = delete;
  ScopedHostUi& operator=(const ScopedHostUi&) = delete;

 private:
  HostUi* previous_;
};

// Thrown by stop() when the user ends the program from a stop box: the run entry catches it at
// its common exit and returns to the host. The library never ends the process.
struct RunAbort {
  std::string reason;
};

// Shows a stop box; when the user chooses to end the program, throws RunAbort{text}.
void stop(std::string_view text);

// Stop boxes raised on the calling thread so far (never goes back): those shown by stop() and
// those whose text was traced in their place under the web front (countStopBox()). A stop box
// reports a problem; a run that raised one and went on does not end as done.
std::uint64_t stopBoxesRaised();
void countStopBox();

// Shows a message box through the user interface in force and returns the button chosen.
unsigned message(std::string_view text, std::string_view title, Icon icon, unsigned buttons,
                 unsigned defaultButton);

// A user interface for tests. Message boxes take their answers from `messageAnswers` and stop
// boxes from `stopAnswers` (true = end the program), front first; when a list is used up, a
// message box gets defaultAnswer() and a stop box goes on. Every box is recorded in `boxes`,
// the last clipboard text in `clipboard`, and the calls of the other operations are counted.
class ScriptedUi : public HostUi {
 public:
  enum class BoxKind { Message, Stop };
  struct Box {
    BoxKind kind = BoxKind::Message;
    std::string text;
    std::string title;  // empty for a stop box
    Icon icon = Icon::None;
    unsigned buttons = 0;
    unsigned defaultButton = 0;
    unsigned answer = 0;  // message box: the button returned; stop box: 1 = end, 0 = go on
  };

  ScriptedUi() = default;
  ScriptedUi(std::deque<unsigned> messages, std::deque<bool> stops);

  unsigned messageBox(std::string_view text, std::string_view title, Icon icon, unsigned buttons,
                      unsigned defaultButton) override;
  bool stopBox(std::string_view text) override;
  void setClipboard(std::string_view text) override;
  void refresh() override { ++refreshes; }
  void processEvents() override { ++eventPumps; }
  void waitCursor(bool on) override {
    waitCursorOn = on;
    ++waitCursorCalls;
  }

  std::deque<unsigned> messageAnswers;
  std::deque<bool> stopAnswers;

  std::vector<Box> boxes;
  std::string clipboard;
  int clipboardSets = 0;
  int refreshes = 0;
  int eventPumps = 0;
  bool waitCursorOn = false;
  int waitCursorCalls = 0;
};

}  // namespace tobra::rt
