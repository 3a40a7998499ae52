// libtobra as a loadable SQLite extension: the payroll database's text columns are declared
// with the collation PAYROLL_CI, which other tools do not know. Loading the library registers it
// on their connection, so the database can be read and sorted there too:
//
//   sqlite3 payroll.db ".load /path/to/libtobra" "SELECT EMPLEADO FROM EMP ORDER BY EMPLEADO"
//
// SQLite (the shell's .load, Python's load_extension) looks for the entry point named after the
// file: sqlite3_tobra_init for libtobra.so. The extension calls SQLite through the routines the
// loading program hands over, never through the library's own link, so it works whatever SQLite
// the program carries.
#include <sqlite3ext.h>

#include "platform/data/backend.h"

namespace {
const sqlite3_api_routines* sqlite3_api = nullptr;
}  // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_tobra_init(
    sqlite3* db, char** errorMessage, const sqlite3_api_routines* api) {
  sqlite3_api = api;
  int rc = sqlite3_create_collation_v2(db, tobra::data::kPayrollCollation, SQLITE_UTF8, nullptr,
                                       tobra::data::payrollCiCollation, nullptr);
  if (rc != SQLITE_OK && errorMessage != nullptr)
    *errorMessage = sqlite3_mprintf("cannot register the collation %s", tobra::data::kPayrollCollation);
  return rc;
}
