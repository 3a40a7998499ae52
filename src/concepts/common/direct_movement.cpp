/*
 * Prepares the shared posting fields in GLO for a movement row the caller writes itself, and
 * traces the row if the database refuses it.
 */
#include "concepts/common/direct_movement.h"

#include <cmath>
#include <string>

#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/rounding.h"

namespace tobra::concepts {

bool prepareDirectMovement() {
  // Tested before anything is assigned, so a NaN or infinite amount leaves GLO as it was.
  if (!std::isfinite(GLO.W_VLR_LIQ) || !std::isfinite(GLO.W_HRS_LIQ)) return false;
  GLO.W_VLR_LIQ = veks::roundByCode(GLO.W_VLR_LIQ, rt::trim(GLO.TAB_C.Redondeo.raw()),
                                    veks::RoundingTable::DirectWriter);
  GLO.MLQBASE = 0;
  GLO.MLQPRO_BASE = 0;
  GLO.MLQSALPRO = 0;
  return true;
}

// Reads the data layer's current error, so it belongs straight after the refused add.
void traceRefusedMovementRow(double hours, double value) {
  data::trace(" ERROR() " + data::errorText() + " ERRORCODE " + std::to_string(data::errorCode()) +
              " ERRORFILE() " + rt::trim(data::errorFile()) + " MLQ:HORAS " +
              rt::numberText(hours) + " MLQ:VALOR " + rt::numberText(value));
}

}  // namespace tobra::concepts
