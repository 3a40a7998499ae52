/*
 * Sends the runtime's message and stop boxes to one process-wide user interface, held in an atomic
 * pointer that a host may replace. While none is installed, a built-in one records the text and
 * answers by itself from the buttons offered. The interface is looked up at each box, so a
 * replacement takes effect from the next one; the pointer is not owned, so the installed object
 * must outlive its use. A scripted variant replays queued answers and records each box with the
 * answer it gave.
 */
#include "platform/runtime/ui.h"

#include <atomic>
#include <utility>

namespace tobra::rt {

namespace {

// The host's user interface, or nullptr while the headless one is in force.
std::atomic<HostUi*> installedUi{nullptr};

HeadlessUi& builtInUi() {
  static HeadlessUi ui;
  return ui;
}

// Clearing the lowest set bit leaves zero only for a single button: 4 & 3 is 0, but 6 & 5 is 4.
// Zero would pass that test too, so it is ruled out first.
bool isSingleButton(unsigned b) { return b != 0 && (b & (b - 1)) == 0; }

}  // namespace

unsigned defaultAnswer(unsigned buttons, unsigned defaultButton) {
  // A default that is zero, combines buttons or is not offered is ignored, and the order below
  // decides: Yes and No with default 0 give Yes.
  if (isSingleButton(defaultButton) && (buttons & defaultButton) != 0) return defaultButton;
  for (unsigned b : {ButtonOk, ButtonYes, ButtonNo, ButtonCancel})
    if ((buttons & b) != 0) return b;
  return ButtonOk;
}

// --- HeadlessUi -------------------------------------------------------------------------------

unsigned HeadlessUi::messageBox(std::string_view text, std::string_view title, Icon /*icon*/,
                                unsigned buttons, unsigned defaultButton) {
  std::string line;
  if (!title.empty()) {
    line.append(title);
    line.append(": ");
  }
  line.append(text);
  {
    std::lock_guard<std::mutex> lock(record_);
    shown.push_back(std::move(line));
  }
  return defaultAnswer(buttons, defaultButton);
}

bool HeadlessUi::stopBox(std::string_view text) {
  std::string line = "STOP: ";
  line.append(text);
  std::lock_guard<std::mutex> lock(record_);
  shown.push_back(std::move(line));
  // False makes stop() return to its caller, so an unattended run carries on.
  return false;
}

void HeadlessUi::setClipboard(std::string_view text) {
  std::lock_guard<std::mutex> lock(record_);
  clipboard.assign(text);
}

// --- The user interface in force ----------------------------------------------------------------

void setHostUi(HostUi* ui) { installedUi.store(ui); }

HostUi& hostUi() {
  HostUi* ui = installedUi.load();
  return ui != nullptr ? *ui : builtInUi();
}

HeadlessUi& headlessUi() { return builtInUi(); }

// The previous pointer may be null, which restores the built-in interface; nested scopes must end
// in reverse order.
ScopedHostUi::ScopedHostUi(HostUi& ui) : previous_(installedUi.load()) { setHostUi(&ui); }

ScopedHostUi::~ScopedHostUi() { setHostUi(previous_); }

namespace {
thread_local std::uint64_t stopBoxes = 0;
}

std::uint64_t stopBoxesRaised() { return stopBoxes; }
void countStopBox() { ++stopBoxes; }

void stop(std::string_view text) {
  // Counted before the box is raised, so a stop that ends in RunAbort is included.
  countStopBox();
  if (hostUi().stopBox(text)) throw RunAbort{std::string(text)};
}

unsigned message(std::string_view text, std::string_view title, Icon icon, unsigned buttons,
                 unsigned defaultButton) {
  return hostUi().messageBox(text, title, icon, buttons, defaultButton);
}

// --- ScriptedUi -------------------------------------------------------------------------------

ScriptedUi::ScriptedUi(std::deque<unsigned> messages, std::deque<bool> stops)
    : messageAnswers(std::move(messages)), stopAnswers(std::move(stops)) {}

unsigned ScriptedUi::messageBox(std::string_view text, std::string_view title, Icon icon,
                                unsigned buttons, unsigned defaultButton) {
  unsigned answer = defaultAnswer(buttons, defaultButton);
  if (!messageAnswers.empty()) {
    // A scripted answer is taken as it is, even if that button was not offered.
    answer = messageAnswers.front();
    messageAnswers.pop_front();
  }
  boxes.push_back(Box{BoxKind::Message, std::string(text), std::string(title), icon, buttons,
                      defaultButton, answer});
  return answer;
}

bool ScriptedUi::stopBox(std::string_view text) {
  bool end = false;
  if (!stopAnswers.empty()) {
    end = stopAnswers.front();
    stopAnswers.pop_front();
  }
  boxes.push_back(Box{BoxKind::Stop, std::string(text), std::string(), Icon::None, 0, 0,
                      end ? 1u : 0u});
  return end;
}

void ScriptedUi::setClipboard(std::string_view text) {
  clipboard.assign(text);
  ++clipboardSets;
}

}  // namespace tobra::rt
