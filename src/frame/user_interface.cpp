// Questions, stop boxes and the event pump of the run.
#include "frame/user_interface.h"

#include <string>

#include "frame/run_context.h"
#include "platform/data/globals.h"
#include "platform/data/trace.h"
#include "platform/runtime/ui.h"

namespace tobra::frame {

bool askQuestion(std::string_view text, std::string_view title) {
  if (webMode()) {
    data::trace(std::string(text) + " !! POR WEB");
    return true;
  }
  unsigned answer = rt::message(text, title, rt::Icon::Exclamation, rt::ButtonOk | rt::ButtonNo,
                                rt::ButtonOk);
  return answer == rt::ButtonOk;
}

void stopBox(std::string_view text) {
  if (webMode()) {
    data::trace(text);
    rt::countStopBox();  // reported in the trace in place of the box: still a problem of the run
    return;
  }
  rt::stop(text);
}

void RunContext::pumpEvents() {
  if (webMode()) return;
  if (++LOC.EVENTOS_n >= 1000) {
    rt::hostUi().processEvents();
    LOC.EVENTOS_n = 0;
  }
}

}  // namespace tobra::frame
