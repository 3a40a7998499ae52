#include "platform/veks/read_failures.h"
#include "platform/veks/currency.h"

#include <cmath>
#include <string>

#include "platform/data/globals.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/trace.h"
#include "platform/veks/sql_literal.h"

namespace tobra::veks {

std::uint8_t POLSALARIOMND() {
  std::uint8_t result = 1;
  if (rt::eqCode(GLO.MONEDA.raw(), NOM.MND_PATRON.raw())) {
    result = 0;
  } else {
    static thread_local MONEDA_TASA_Table own;
    int rc = own.sql("SELECT * FROM MONEDA_TASA WHERE MONEDA_TASA.MONEDA_DE = " +
                     FNSQLFMT(rt::trim(GLO.MONEDA.raw())) + " AND MONEDA_TASA.MONEDA_A = " +
                     FNSQLFMT(rt::trim(NOM.MND_PATRON.raw())));
    while (rc == data::kNoError && (rc = own.next()) == data::kNoError)
      if (std::isfinite(own.TASA) && own.TASA > 0) result = 0;
    if (rc != data::kNoCurrentRecord) {
      traceReadFailure(" VEKS:POLSALARIOMND ERROR LEYENDO MONEDA_TASA " +
                  std::to_string(data::errorCode()) + " " + data::errorText() + " " +
                  data::fileError());
      result = 1;
    }
  }
  VEKS_LOG("VEKS:POLSALARIOMND", {}, logArg(result));
  return result;
}

}  // namespace tobra::veks
