#include "host/terminal_ui.h"

#include <istream>
#include <ostream>

#include "platform/data/globals.h"
#include "platform/runtime/text.h"

namespace tobra::host {

std::string boxText(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '|') c = '\n';
  return s;
}

TerminalUi::TerminalUi(std::istream* terminal, std::ostream& err, Answer answer)
    : terminal_(terminal), err_(err), answer_(answer) {}

namespace {

// The buttons in the order they are offered, with the letter that chooses each one.
struct ButtonName {
  unsigned button;
  char key;
  const char* label;
};
constexpr ButtonName kButtons[] = {{rt::ButtonOk, 'o', "Ok"},
                                   {rt::ButtonYes, 'y', "Yes"},
                                   {rt::ButtonNo, 'n', "No"},
                                   {rt::ButtonCancel, 'c', "Cancel"}};

int buttonCount(unsigned buttons) {
  int n = 0;
  for (const auto& b : kButtons) n += (buttons & b.button) != 0;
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

}  // namespace

void TerminalUi::refuse(std::string_view text) {
  if (!refused_) refusedText_ = boxText(text);
  refused_ = true;
}

unsigned TerminalUi::messageBox(std::string_view text, std::string_view title, rt::Icon,
                                unsigned buttons, unsigned defaultButton) {
  finishProgress();
  std::string shown = title.empty() ? boxText(text) : std::string(title) + ": " + boxText(text);
  if (buttonCount(buttons) <= 1) {
    err_ << shown << '\n';
    return rt::defaultAnswer(buttons, defaultButton);
  }
  if (answer_ == Answer::Yes) {
    err_ << shown << " -> " << (affirmative(buttons) == rt::ButtonYes ? "Yes" : "Ok") << '\n';
    return affirmative(buttons);
  }
  if (answer_ == Answer::No) {
    err_ << shown << " -> " << (negative(buttons) == rt::ButtonNo ? "No" : "Cancel") << '\n';
    return negative(buttons);
  }
  if (terminal_ != nullptr) return askOnTerminal(shown, title, buttons, defaultButton);
  refuse(text);
  return negative(buttons);
}

unsigned TerminalUi::askOnTerminal(std::string_view shown, std::string_view, unsigned buttons,
                                   unsigned defaultButton) {
  const unsigned fallback = rt::defaultAnswer(buttons, defaultButton);
  for (;;) {
    err_ << shown << "\n";
    const char* fallbackLabel = "";
    for (const auto& b : kButtons) {
      if (buttons & b.button) err_ << " [" << b.key << "]" << (b.label + 1);
      if (b.button == fallback) fallbackLabel = b.label;
    }
    err_ << " (Enter: " << fallbackLabel << ") ? " << std::flush;
    std::string line;
    if (!std::getline(*terminal_, line)) {
      // The terminal closed: nobody can answer.
      err_ << '\n';
      refuse(shown);
      return negative(buttons);
    }
    std::string word = rt::upper(rt::trim(line));
    if (word.empty()) return fallback;
    for (const auto& b : kButtons) {
      std::string label = rt::upper(b.label);
      if ((buttons & b.button) && (word == label || word == std::string(1, label[0])))
        return b.button;
    }
  }
}

bool TerminalUi::stopBox(std::string_view text) {
  finishProgress();
  std::string shown = boxText(text);
  if (answer_ != Answer::Ask || terminal_ == nullptr) {
    err_ << shown << " -> acknowledged, the run goes on\n";
    return false;
  }
  for (;;) {
    err_ << shown << "\n Go on? [Y]es [n]o ? " << std::flush;
    std::string line;
    if (!std::getline(*terminal_, line)) {
      // The terminal closed: nobody can choose to end the run.
      err_ << " -> acknowledged, the run goes on\n";
      return false;
    }
    std::string word = rt::upper(rt::trim(line));
    if (word.empty() || word == "Y" || word == "YES") return false;
    if (word == "N" || word == "NO") return true;
  }
}

void TerminalUi::notice(std::string_view text) {
  finishProgress();
  err_ << boxText(text) << '\n';
}

void TerminalUi::refresh() {
  if (terminal_ == nullptr) return;
  // GLO:REGCPT counts the employee's concepts walked, in thousandths.
  long perMille = GLO.REGCPT;
  if (perMille < 0) perMille = 0;
  if (perMille > 1000) perMille = 1000;
  constexpr int kWidth = 20;
  int filled = static_cast<int>(perMille * kWidth / 1000);
  std::string bar = "[" + std::string(filled, '#') + std::string(kWidth - filled, '.') + "] ";
  std::string line = bar + rt::pad(rt::trim(GLO.NMBEMP.raw()), 30) + " " +
                     rt::pad(rt::trim(GLO.DSCCPT.raw()), 30);
  err_ << '\r' << line << std::flush;
  progressDrawn_ = true;
}

void TerminalUi::finishProgress() {
  if (!progressDrawn_) return;
  err_ << '\n';
  progressDrawn_ = false;
}

}  // namespace tobra::host
