#include "host/terminal_ui.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>

#include "frame/run.h"
#include "platform/runtime/text.h"

namespace tobra::host {

std::string boxText(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '|') c = '\n';
  return s;
}

std::string questionMeaning(std::string_view text) {
  const std::string t(text);
  if (t.rfind("Existe Mvto liquidado - Borrar y Continuar", 0) == 0) {
    // "Se borran los movimientos de N empleados": the employees whose movements go.
    std::string count;
    const std::string marker = "Se borran los movimientos de ";
    const std::size_t at = t.find(marker);
    if (at != std::string::npos) {
      for (std::size_t i = at + marker.size(); i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i)
        count += t[i];
    }
    const std::string whose = count.empty() ? std::string("some employees")
                              : count == "1" ? std::string("1 employee")
                                             : count + " employees";
    return "(An earlier run posted movements in this period for " + whose +
           " of this run: yes removes them and runs the period again, posting anew; no stops "
           "the run with nothing removed or posted.)";
  }
  if (t.rfind("No Existe Mvto liquidado", 0) == 0)
    return "(The period has no movements of an earlier run for these employees, and a run of "
           "this kind is meant to follow a whole run of the payroll: yes runs it all the same, no "
           "stops the run with nothing removed or posted.)";
  if (t.rfind("EXISTEN MODULOS PENDIENTES", 0) == 0)
    return "(These input modules have sent nothing for the period (no TEV row): yes runs it "
           "without what they would send, no stops the run with nothing removed or posted.)";
  return {};
}

Reply readReply(std::string_view typed) {
  std::string w = rt::trim(typed);
  for (char& c : w)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // "sí" with its accent, in either case (UTF-8 í is C3 AD, Í is C3 8D).
  if (w == "s\xC3\xAD" || w == "s\xC3\x8D") return Reply::Yes;
  if (w == "y" || w == "yes" || w == "s" || w == "si" || w == "o" || w == "ok") return Reply::Yes;
  if (w == "n" || w == "no") return Reply::No;
  if (w == "c" || w == "cancel") return Reply::Cancel;
  return Reply::None;
}

TerminalUi::TerminalUi(std::istream* terminal, std::ostream& err, Answer answer,
                       bool drawProgress, Clock clock)
    : terminal_(terminal), err_(err), answer_(answer), drawProgress_(drawProgress),
      clock_(std::move(clock)) {}

namespace {

int buttonCount(unsigned buttons) {
  int n = 0;
  for (unsigned b : {rt::ButtonOk, rt::ButtonYes, rt::ButtonNo, rt::ButtonCancel})
    n += (buttons & b) != 0;
  return n;
}

// The affirmative button of a question: Yes, else Ok.
unsigned affirmative(unsigned buttons) {
  if (buttons & rt::ButtonYes) return rt::ButtonYes;
  if (buttons & rt::ButtonOk) return rt::ButtonOk;
  return rt::defaultAnswer(buttons, 0);
}

// The negative button of a question: No, else Cancel.
unsigned negative(unsigned buttons) {
  if (buttons & rt::ButtonNo) return rt::ButtonNo;
  if (buttons & rt::ButtonCancel) return rt::ButtonCancel;
  return rt::defaultAnswer(buttons, 0);
}

const char* labelOf(unsigned button) {
  switch (button) {
    case rt::ButtonOk: return "Ok";
    case rt::ButtonYes: return "Yes";
    case rt::ButtonNo: return "No";
    case rt::ButtonCancel: return "Cancel";
    default: return "";
  }
}

std::string grouped(std::size_t n) {
  std::string s = std::to_string(n), out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i > 0 && (s.size() - i) % 3 == 0) out += ',';
    out += s[i];
  }
  return out;
}

}  // namespace

std::string progressLine(std::size_t done, std::size_t total, double seconds) {
  if (done > total) done = total;
  constexpr std::size_t kWidth = 20;
  const std::size_t filled = total > 0 ? done * kWidth / total : 0;
  std::string line = "[" + std::string(filled, '#') + std::string(kWidth - filled, '.') + "] " +
                     grouped(done) + " of " + grouped(total) + " employees";
  if (seconds > 0 && done > 0) {
    const double rate = done / seconds;
    char buf[64];
    std::snprintf(buf, sizeof buf, "   %.0f/s", rate);
    line += buf;
    const long left = std::lround((total - done) / rate);
    std::snprintf(buf, sizeof buf, "   %ld:%02ld left", left / 60, left % 60);
    line += buf;
  }
  return line;
}

void TerminalUi::refuse(std::string_view text) {
  if (!refused_) refusedText_ = boxText(text);
  refused_ = true;
}

unsigned TerminalUi::declined(std::string_view text, unsigned button) {
  if (declinedText_.empty()) declinedText_ = boxText(text);
  return button;
}

// The engine's boxes are shown as it writes them (in Spanish), each under a line of the
// command's own that says what it is and how it was or can be answered.
unsigned TerminalUi::messageBox(std::string_view text, std::string_view title, rt::Icon,
                                unsigned buttons, unsigned defaultButton) {
  finishProgress();
  std::string shown = title.empty() ? boxText(text) : std::string(title) + ": " + boxText(text);
  // The engine's question follows what it means in the command's words.
  if (const std::string meaning = questionMeaning(text); !meaning.empty() && buttonCount(buttons) > 1)
    shown = meaning + "\n" + shown;
  if (buttonCount(buttons) <= 1) {
    err_ << "tobra: a message of the run (no answer needed):\n" << shown << '\n';
    return rt::defaultAnswer(buttons, defaultButton);
  }
  if (answer_ == Answer::Yes) {
    err_ << "tobra: a question of the run, answered Yes (go on) by --yes:\n"
         << shown << " -> " << labelOf(affirmative(buttons)) << '\n';
    return affirmative(buttons);
  }
  if (answer_ == Answer::No) {
    err_ << "tobra: a question of the run, answered No (stop the run) by --no:\n"
         << shown << " -> " << labelOf(negative(buttons)) << '\n';
    return declined(text, negative(buttons));
  }
  if (terminal_ != nullptr) {
    const unsigned answer = askOnTerminal(shown, buttons);
    return answer == rt::ButtonNo || answer == rt::ButtonCancel ? declined(text, answer) : answer;
  }
  refuse(text);
  return declined(text, negative(buttons));
}

unsigned TerminalUi::askOnTerminal(std::string_view shown, unsigned buttons) {
  // Only a yes goes on: Enter, "n" and anything else typed stop the run. The question removes
  // or posts what it asks about, so no default answer may do it (the engine's own default, OK,
  // is not offered).
  err_ << "tobra: a question of the run; answer y (yes, si: go on) or n (no: stop the run); "
          "Enter or any other answer is no:\n"
       << shown << "\n [y]es/[N]o ? " << std::flush;
  std::string line;
  if (!std::getline(*terminal_, line)) {
    // The terminal closed: nobody can answer.
    err_ << '\n';
    refuse(shown);
    return negative(buttons);
  }
  if (readReply(line) == Reply::Yes) return affirmative(buttons);
  return negative(buttons);
}

bool TerminalUi::stopBox(std::string_view text) {
  finishProgress();
  std::string shown = boxText(text);
  const char* kAcknowledged = " -> acknowledged, the run goes on (and ends with status 4)\n";
  if (answer_ != Answer::Ask || terminal_ == nullptr) {
    err_ << "tobra: a stop box of the run (an error it reports):\n" << shown << kAcknowledged;
    return false;
  }
  for (;;) {
    err_ << "tobra: a stop box of the run (an error it reports); answer y to go on (the run then "
            "ends with status 4) or n to end the run here:\n"
         << shown << "\n Go on? [y]es/[n]o ? " << std::flush;
    std::string line;
    if (!std::getline(*terminal_, line)) {
      // The terminal closed: nobody can choose to end the run.
      err_ << kAcknowledged;
      return false;
    }
    // No default: going on posts the rest of the run, ending it leaves the rest unposted; the
    // box is asked again until one of them is chosen.
    const Reply r = readReply(line);
    if (r == Reply::Yes) return false;
    if (r == Reply::No || r == Reply::Cancel) {
      if (stopText_.empty()) stopText_ = shown;
      return true;
    }
  }
}

void TerminalUi::notice(std::string_view text) {
  finishProgress();
  // The notices are the run's waits: for another run of the database (status 5 if it lasts),
  // for another writer's lock or for the server.
  err_ << "tobra: a notice of the run (no answer needed; a wait for another run that outlasts "
          "--wait ends the run with status 5; INT or TERM stops it):\n"
       << boxText(text) << '\n';
}

void TerminalUi::refresh() {
  if (!drawProgress_) return;
  const frame::RunProgress p = frame::runProgress();
  if (p.total == 0) return;
  const auto now = clock_();
  if (!started_ || p.done < lastDone_) {  // a new walk (the second cycle starts again)
    started_ = true;
    start_ = now;
    lastDraw_ = now - std::chrono::seconds(1);
    drawnComplete_ = false;
  }
  lastDone_ = p.done;
  // At most ten redraws a second; the walk's last state is drawn once.
  const bool complete = p.done >= p.total;
  if (complete ? drawnComplete_ : now - lastDraw_ < std::chrono::milliseconds(100)) return;
  drawnComplete_ = complete;
  lastDraw_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  if (report_ != nullptr) report_->flush();
  err_ << '\r' << progressLine(p.done, p.total, seconds) << "\033[K" << std::flush;
  progressDrawn_ = true;
}

void TerminalUi::finishProgress() {
  if (!progressDrawn_) return;
  err_ << "\r\033[K" << std::flush;
  progressDrawn_ = false;
}

}  // namespace tobra::host
