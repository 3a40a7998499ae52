// The user interface the tobra command installs for a run: it asks the run's questions on a
// terminal, or answers them from --yes / --no, and draws the progress of the run.
#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/runtime/ui.h"

namespace tobra::host {

enum class Answer { Ask, Yes, No };

// What a typed answer means: y, yes, s, si, sí, o, ok say yes; n, no say no; c, cancel cancel;
// in any case; anything else is none. A question of the run takes only a yes as yes (Enter and
// every other answer are no); a stop box asks again until it gets yes or no.
enum class Reply { Yes, No, Cancel, None };
Reply readReply(std::string_view typed);

class TerminalUi : public rt::HostUi {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // `terminal` is where answers are read from (nullptr: no terminal); `err` shows the boxes and,
  // when `drawProgress` (standard error is a terminal), the progress bar; `answer` is the
  // standing answer of --yes / --no. `clock` is the time the progress bar is drawn by.
  TerminalUi(std::istream* terminal, std::ostream& err, Answer answer, bool drawProgress = false,
             Clock clock = std::chrono::steady_clock::now);

  // A message box with one button only informs: it is shown and answered with that button. A
  // question (more than one button) gets the standing answer, or is asked on the terminal; with
  // neither, it is refused: answered No (or Cancel), which ends the run before it removes or
  // posts anything, and remembered so the command can fail with a clear message.
  unsigned messageBox(std::string_view text, std::string_view title, rt::Icon icon,
                      unsigned buttons, unsigned defaultButton) override;
  // A stop box reports a failure. On a terminal without --yes/--no it asks whether to go on;
  // otherwise it is acknowledged and the run goes on (--yes and --no answer questions only):
  // the failure counts against the run all the same.
  bool stopBox(std::string_view text) override;
  // Shown on the error stream (a run waiting for another run of its database, say).
  void notice(std::string_view text) override;
  void setClipboard(std::string_view text) override { clipboard_ = std::string(text); }
  // Redraws the one progress bar of the run (employees walked of the employees to walk, the
  // rate and the time left), at most ten times a second.
  void refresh() override;
  void processEvents() override {}

  // Takes the progress bar off the terminal line, if one is drawn.
  void finishProgress();
  // The report's stream: what it wrote is put out before the bar is drawn after it.
  void reportStream(std::ostream* report) { report_ = report; }

  bool refused() const { return refused_; }
  const std::string& refusedQuestion() const { return refusedText_; }
  // The first question answered No or Cancel (by --no, on the terminal, or refused), and the
  // stop box at which the user chose to end the run: what ended it, for the command to say.
  const std::string& declinedQuestion() const { return declinedText_; }
  const std::string& endingStopBox() const { return stopText_; }

 private:
  unsigned askOnTerminal(std::string_view text, unsigned buttons);
  void refuse(std::string_view text);
  unsigned declined(std::string_view text, unsigned button);

  std::istream* terminal_;
  std::ostream& err_;
  Answer answer_;
  bool drawProgress_;
  Clock clock_;
  bool refused_ = false;
  std::string refusedText_;
  std::string declinedText_;
  std::string stopText_;
  std::string clipboard_;
  std::ostream* report_ = nullptr;
  bool progressDrawn_ = false;
  bool started_ = false;
  bool drawnComplete_ = false;
  std::chrono::steady_clock::time_point start_{}, lastDraw_{};
  std::size_t lastDone_ = 0;
};

// The box text as it is shown: "|" is a new line.
std::string boxText(std::string_view text);

// What one of the run's questions (in the engine's Spanish) means and what each answer does,
// in the command's words; empty for a question the command does not know.
std::string questionMeaning(std::string_view text);

// The progress line for `done` of `total` employees after `seconds`.
std::string progressLine(std::size_t done, std::size_t total, double seconds);

}  // namespace tobra::host
