// The user interface the tobra command installs for a run: it asks the run's questions on a
// terminal, or answers them from --yes / --no, and draws the progress of the run.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/runtime/ui.h"

namespace tobra::host {

enum class Answer { Ask, Yes, No };

class TerminalUi : public rt::HostUi {
 public:
  // `terminal` is where answers are read from (nullptr: no terminal); `err` shows the boxes and
  // the progress bar; `answer` is the standing answer of --yes / --no.
  TerminalUi(std::istream* terminal, std::ostream& err, Answer answer);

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
  // Redraws the progress line from GLO:NMBEMP, GLO:DSCCPT and GLO:REGCPT (terminal only).
  void refresh() override;
  void processEvents() override {}

  // Ends the progress line, if one is drawn.
  void finishProgress();

  bool refused() const { return refused_; }
  const std::string& refusedQuestion() const { return refusedText_; }

 private:
  unsigned askOnTerminal(std::string_view text, std::string_view title, unsigned buttons,
                         unsigned defaultButton);
  void refuse(std::string_view text);

  std::istream* terminal_;
  std::ostream& err_;
  Answer answer_;
  bool refused_ = false;
  std::string refusedText_;
  std::string clipboard_;
  bool progressDrawn_ = false;
};

// The box text as it is shown: "|" is a new line.
std::string boxText(std::string_view text);

}  // namespace tobra::host
