// The SQL error report of the run, and the one way the run's steps send a statement.
#include <string>

#include "frame/run_context.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/trace.h"
#include "platform/runtime/text.h"
#include "platform/runtime/ui.h"

namespace tobra::frame {

bool RunContext::ERROR_SQL() {
  bool failed = !data::errorText().empty();
  if (failed) {
    std::string text = " ERROR " + data::errorText() + " " + data::fileError() + " " + LOC.FILTRADO.trim();
    // The rows are written before the box, so the failure stays in the trace even when the
    // user ends the run from the box.
    data::trace(text);
    data::trace(" FILTRO EMP  " + LOC.FILTROEMP.trim());
    data::trace(" FILTRO OTRO  " + LOC.FILTRADOOTRO.trim());
    // A statement that failed because the run was asked to stop (its wait for a lock ended) is
    // no error to acknowledge: the run ends as interrupted.
    if (!webMode() && !interruptRequested()) {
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

bool RunContext::send(data::File& file, const std::string& statement) {
  if (rt::length(statement) > 10039) {
    data::trace(" SENTENCIA MAYOR DE 10039 CARACTERES - no se envia " + file.name() + " " +
                rt::left(statement, 200));
    data::setError(data::kDriverError, file.name(), "statement longer than 10039 characters");
    ERROR_SQL();
    return false;
  }
  file.sql(statement);
  return !ERROR_SQL();
}

bool RunContext::readFailed(int rc) {
  if (!data::isFailure(rc)) return false;
  ERROR_SQL();
  return true;
}

}  // namespace tobra::frame
