#include "concepts/common/arithmetic_average.h"

#include <string>

#include "platform/data/globals.h"
#include "platform/data/module_queues.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/movements.h"

namespace tobra::concepts {

double conceptAverage(std::string_view conceptCode) {
  const std::string wanted = rt::code(conceptCode);
  double sum = 0;
  for (std::size_t i = 1; i <= QPROMA.records(); ++i) {
    if (QPROMA.get(i) != 0) continue;
    if (rt::code(QPROMA.CONCEPTO.raw()) == wanted) sum += rt::finiteOrZero(QPROMA.PROMARIT);
  }
  return sum;
}

void subtractAverage(double& average, std::string_view excessConcept, PostingGuard& guard) {
  // 1.
  average = conceptAverage(GLO.TAB_C.Concepto.raw());
  // 2.
  if (average <= 0) return;
  // 3.
  GLO.W_VLR_LIQ -= average;
  if (GLO.W_VLR_LIQ <= 0) GLO.W_VLR_LIQ = 0;
  // 4. The excess goes out under the other concept, straight to the movements. A value at or
  // below the average has no excess: a run records only results that are not 0, and a row of 0
  // under the other concept would be a movement of no money in the employee's accumulations.
  if (rt::isBlank(excessConcept) || !(GLO.W_VLR_LIQ > 0) || !guard.mayPost()) return;
  const std::string kept = GLO.TAB_C.Concepto.raw();
  GLO.TAB_C.Concepto = rt::trim(excessConcept);
  veks::O_MVTLIQ();
  GLO.TAB_C.Concepto = kept;
}

void valueAfterAverage(double average, double valueBefore, std::string_view rest) {
  if (rt::code(rest) == "R") {
    if (average <= 0) return;
    GLO.W_VLR_LIQ = average;
    return;
  }
  GLO.W_VLR_LIQ = valueBefore;
}

}  // namespace tobra::concepts
