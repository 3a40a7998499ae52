/*
 * Reads EMR, VLD and APT into their shared record buffers and separates an ordinary end of rows or
 * a missing key from a failed read. sendRehiringHistory must succeed before nextEmployment is
 * called in a loop. A plain false can mean either case in some of the reads, so the guard passed
 * in is what tells the caller of a failure.
 */
#include "concepts/common/rehiring_history.h"

#include "concepts/common/statement_failure.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/liquidation_settings.h"
#include "platform/data/tables/rehiring.h"
#include "platform/runtime/text.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts {

namespace {

// A row of `table` that could not be read: traced and counted, and the concept stops.
void rowNotRead(const char* table, int rc, PostingGuard& guard) {
  veks::traceReadFailure(" " + guard.procedure() + " ERROR LEYENDO " + table + " " +
                         std::to_string(rc) + " " + data::errorText() + " " + data::fileError() +
                         " Concepto " + rt::trim(GLO.TAB_C.Concepto.raw()));
  guard.readFailed();
}

}  // namespace

bool sendRehiringHistory(std::string_view employee, std::string& statement, PostingGuard& guard) {
  statement = "SELECT * FROM EMR  WHERE  EMR.EMPLEADO = " + veks::FNSQLFMT(employee) +
              " ORDER BY EMR.F_ANTIGUEDAD";
  EMR.sql(rt::trim(statement));
  if (data::errorCode() == data::kNoError) return true;
  guard.statementRefused("EMR", rt::trim(statement));
  return false;
}

bool nextEmployment(PostingGuard& guard) {
  const int rc = EMR.next();
  if (rc == data::kNoError) return true;
  // kNoCurrentRecord is the normal end of the rows; the loop stops on other codes too, but those
  // also reach the guard.
  if (rc != data::kNoCurrentRecord) {
    rowNotRead("EMR", rc, guard);
  }
  return false;
}

bool readLiquidationSettings(PostingGuard& guard) {
  const std::string statement = "SELECT * FROM VLD";
  VLD.sql(statement);
  if (data::errorCode() != data::kNoError) {
    guard.statementRefused("VLD", statement);
    // Cleared so that settings left from an earlier read are not taken for this one's.
    VLD.clear();
    return false;
  }
  int rc = VLD.next();
  if (rc == data::kNoError) {
    // The first row is the one used; the rest are read to their end so that no read of the
    // statement stays open.
    const VLD_Record first = VLD.rec();
    while ((rc = VLD.next()) == data::kNoError) {
    }
    // Each next() above reused the buffer, so the saved row is put back; with rows A and B, the
    // caller sees A.
    VLD.rec() = first;
    // A failure in a later row falls through to the clearing and the report below, so the first
    // row is not used either.
    if (rc == data::kNoCurrentRecord) return true;
  }
  VLD.clear();
  if (rc != data::kNoCurrentRecord) {
    rowNotRead("VLD", rc, guard);
    return false;
  }
  // An empty table counts as success, with the buffer blank.
  return true;
}

bool readAbsenceType(std::string_view code, PostingGuard& guard) {
  APT.clear();
  APT.AUSENCIA = code;
  const int rc = APT.get(APT.APTLLAVE);
  if (rc == data::kNoError) return true;
  if (rc != data::kRecordNotFound) {
    rowNotRead("APT", rc, guard);
  }
  // The buffer still carries the key set for the search, so it is cleared before the caller can
  // read it as a found row.
  APT.clear();
  return false;
}

}  // namespace tobra::concepts
