/*
 * Sums EMPC amounts with one SELECT whose text is kept in the result; a refused statement and a
 * broken walk both come back as readable = false.
 */
#include "concepts/common/flexible_quota.h"

#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/salary.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts {

using veks::FNSQLFMT;

FlexibleQuota flexibleQuotaOf(std::string_view grouping) {
  FlexibleQuota quota;
  quota.statement = "SELECT * FROM EMPC  WHERE  EMPC.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) +
                    " AND " + " EMPC.CNSEMPB = " + FNSQLFMT(GLO.HSLCNMED) + " AND " +
                    " EMPC.CONCEPTO IN (SELECT CAD.CONCEPTO FROM CAD WHERE CAD.AGRUPACION = " +
                    FNSQLFMT(grouping) + ") ";
  static thread_local EMPC_Table cursor;
  int rc = cursor.sql(quota.statement);
  if (rc != data::kNoError) {
    quota.readable = false;
    return quota;
  }
  while ((rc = cursor.next()) == data::kNoError) quota.total += rt::finiteOrZero(cursor.VALOR);
  // The loop stops on any code but kNoError, and only kNoCurrentRecord is the normal end. Rows of
  // 100 and 50 followed by an error leave total at 150 with readable false.
  if (rc != data::kNoCurrentRecord) quota.readable = false;
  return quota;
}

}  // namespace tobra::concepts
