/*
 * Refuses postings once a flag is set or a failure counter has moved since the guard was built.
 * Causes reported to the guard set blocked_ or readFailed_; failures nobody reported to it are
 * caught by comparing the two counters with their starting values. Those values are never renewed,
 * so a guard serves one run of a procedure.
 */
#include "concepts/common/posting_guard.h"

#include <cmath>

#include "concepts/common/statement_failure.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/trace.h"
#include "platform/runtime/text.h"
#include "platform/runtime/ui.h"
#include "platform/veks/read_failures.h"

namespace tobra::concepts {

PostingGuard::PostingGuard(std::string procedure)
    : procedure_(std::move(procedure)),
      readFailuresAtStart_(veks::readFailures()),
      failuresAtStart_(data::failureCount()) {}

std::string PostingGuard::who() const {
  return " EMP:EMPLEADO " + EMP.EMPLEADO.trim() + " Concepto " + rt::trim(GLO.TAB_C.Concepto.raw());
}

void PostingGuard::statementRefused(std::string_view table, std::string_view statement) {
  blocked_ = true;
  // The error is captured before the clipboard and the report are touched, so both report texts
  // describe this statement.
  const std::string code = std::to_string(data::errorCode());
  const std::string error = data::errorText() + " " + data::fileError();
  const std::string sent = rt::trim(statement);
  if (!webMode()) rt::hostUi().setClipboard(sent);
  reportStatementFailure(" " + procedure_ + " ERROR LEYENDO " + std::string(table) + " " + code +
                             " " + error + " " + sent + who() + " - Concepto no liquidado",
                         code + " " + data::fileError() + " " + sent);
}

bool PostingGuard::divisible(double divisor, std::string_view what) {
  // NaN compares unequal to 0, so the finite test is what stops it, along with infinities.
  if (divisor != 0 && std::isfinite(divisor)) return true;
  block(std::string(what) + " en cero");
  return false;
}

bool PostingGuard::canDivide(double divisor, std::string_view what) {
  if (divisor != 0 && std::isfinite(divisor)) return true;
  data::trace(" " + procedure_ + " " + std::string(what) + " en cero: el valor sigue sin cambio" +
              who());
  return false;
}

void PostingGuard::block(std::string_view reason) {
  blocked_ = true;
  data::trace(" " + procedure_ + " " + std::string(reason) + ": Concepto no liquidado" + who());
}

bool PostingGuard::mayPost() {
  // An explicit block has already written its own row; returning here keeps the read-failure row
  // from being added to it.
  if (blocked_) return false;
  // A counter that was 4 at the start and is 5 now refuses this call and the later ones.
  if (!readFailed_ && veks::readFailures() == readFailuresAtStart_ &&
      data::failureCount() == failuresAtStart_)
    return true;
  if (!readFailureTraced_) {
    readFailureTraced_ = true;
    data::trace(" " + procedure_ + " No Liquidado por ERROR DE LECTURA Para " +
                EMP.EMPLEADO.trim() + " Concepto " + rt::trim(GLO.TAB_C.Concepto.raw()));
  }
  return false;
}

bool rowCame(int rc, std::string_view table, PostingGuard& guard) {
  if (rc == data::kNoError) return true;
  if (rc != data::kNoCurrentRecord) {
    veks::traceReadFailure(" " + guard.procedure() + " ERROR LEYENDO " + std::string(table) + " " +
                           std::to_string(rc) + " " + data::errorText() + " " +
                           data::fileError() + " EMP:EMPLEADO " + EMP.EMPLEADO.trim() +
                           " Concepto " + rt::trim(GLO.TAB_C.Concepto.raw()));
    // Using readFailed() instead of block() lets mayPost() still write its own row, and the
    // refusal does not depend on a counter having moved.
    guard.readFailed();
  }
  return false;
}

}  // namespace tobra::concepts
