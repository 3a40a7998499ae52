/*
 * Raises a module's counter through the thread's CNS buffer, which takes the key in and brings the
 * result out. nextNumber does the read and the store in one transaction; OGENCNS resets the buffer
 * when it fails.
 */
#include "platform/veks/numbering.h"

#include <string>

#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/table.h"
#include "platform/data/tables/movements.h"
#include "platform/runtime/text.h"
#include "platform/veks/read_failures.h"

namespace tobra::veks {

namespace {

// Gives out the next number of `module` into the CNS buffer; false when the database refused.
bool nextNumber(const std::string& module) {
  data::Transaction transaction;
  if (!transaction.active()) return false;
  CNS.clear();
  CNS.MODULO_ = module;
  int rc = CNS.get(CNS.CNSLLAVE);
  if (rc == data::kNoError) {
    CNS.CONSECUTIVO = CNS.CONSECUTIVO + 1;
    rc = CNS.put();
  } else if (rc == data::kRecordNotFound) {
    CNS.clear();
    CNS.MODULO_ = module;
    CNS.CONSECUTIVO = 1;
    rc = CNS.add();
  }
  // A refused store returns before commit(), and a failed commit() also counts as no number.
  if (rc != data::kNoError) return false;
  return transaction.commit();
}

}  // namespace

void OGENCNS() {
  const std::string module = rt::trim(GLO.MODULO.raw());
  if (!nextNumber(module)) {
    const std::string why = data::errorText() + " " + data::fileError();
    // Drops a number raised but not stored: with 41 on file, a refused put would otherwise leave
    // 42 for the caller to read.
    CNS.clear();
    CNS.MODULO_ = module;
    traceReadFailure(" OGENCNS ERROR NUMERANDO EL MODULO " + module + " " + why);
  }
  VEKS_LOG("OGENCNS", {module}, std::to_string(CNS.CONSECUTIVO));
}

}  // namespace tobra::veks
