// SQL errors, messages and trace rows of the run.
#include "platform/data/errors.h"
#include "platform/data/trace.h"
#include "platform/runtime/ui.h"
#include "frame/run_context.h"
#include "platform/data/tables/meft.h"

namespace tobra::frame {

bool underWeb() { return webMode(); }

void OPEN_() { MEFT.open(); }
void CLOSE_() { MEFT.close(); }

bool RunContext::ERROR_SQL() {
  bool failed = !data::errorText().empty();
  if (failed) {
    std::string text = " ERROR " + data::errorText() + " " + data::fileError() + " " + LOC.FILTRADO.trim();
    // The rows are written before the box, so the failure stays in the trace even when the
    // user ends the run from the box.
    data::trace(text);
    data::trace(" FILTRO EMP  " + LOC.FILTROEMP.trim());
    data::trace(" FILTRO OTRO  " + LOC.FILTRADOOTRO.trim());
    if (!underWeb()) {
      rt::hostUi().setClipboard(GLO.FILTRADO.trim());
      rt::stop(text);  // ending the program leaves the run through its common exit
    }
  }
  if (LOC.DEBUG != 0) {
    data::trace(" FILTRO SQL  " + LOC.FILTRADO.trim());
    data::trace(" FILTRO EMP  " + LOC.FILTROEMP.trim());
    data::trace(" FILTRO OTRO  " + LOC.FILTRADOOTRO.trim());
  }
  return failed;
}

bool askQuestion(std::string_view text, std::string_view title) {
  if (underWeb()) {
    data::trace(std::string(text) + " !! POR WEB");
    return true;
  }
  unsigned answer = rt::message(text, title, rt::Icon::Exclamation, rt::ButtonOk | rt::ButtonNo,
                                rt::ButtonOk);
  return answer == rt::ButtonOk;
}

void stopBox(std::string_view text) {
  if (underWeb()) {
    data::trace(text);
    rt::countStopBox();  // reported in the trace in place of the box: still a problem of the run
    return;
  }
  rt::stop(text);
}

}  // namespace tobra::frame
