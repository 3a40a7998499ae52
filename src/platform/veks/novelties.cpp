/*
 * Totals the novelties of an employee in two ways. O_NOVREP adds up the GLO:TAB_N entries of one
 * concept and leaves the sums in GLO registers, returning just the count; O_BASENV returns one sum
 * weighted by the grouping factors, from GLO:TAB_N for the current employee or from NVN for
 * another. TAB_N must therefore already hold the current employee's entries.
 */
#include "platform/veks/read_failures.h"
#include "platform/veks/novelties.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/novelties.h"
#include "platform/data/trace.h"
#include "platform/veks/groupings.h"
#include "platform/veks/sql_literal.h"

namespace tobra::veks {

using rt::finiteOrZero;

std::uint8_t O_NOVREP(TextArg conceptCode) {
  const bool current = rt::eqCode(conceptCode.view(), GLO.TAB_C.Concepto.raw());
  const bool change = GLO.W_F_CAMBIO > 0;
  int count = 0;
  double value = 0, hours = 0, before = 0, after = 0;
  double carriedValue = 0, carriedHours = 0;
  for (const TBN_Entry& e : GLO.TAB_N.entries()) {
    if (!rt::eqCode(e.CONCEPTO.raw(), conceptCode.view())) continue;
    const std::string op = rt::trim(e.OPERACION.raw());
    if (op.empty() || op == "7" || op == "8") {
      ++count;
      value += finiteOrZero(e.VALOR);
      hours += finiteOrZero(e.HORAS);
      // With W_F_CAMBIO = 100, an entry dated 99 adds its hours to `before` and one dated 100 to
      // `after`: the day of the change counts as after.
      if (change) (e.F_P_LIQ < GLO.W_F_CAMBIO ? before : after) += finiteOrZero(e.HORAS);
    } else if (op == "2") {
      carriedValue += finiteOrZero(e.VALOR);
      carriedHours += finiteOrZero(e.HORAS);
    }
  }
  GLO.W_VLR = value;
  GLO.W_HRS = hours;
  GLO.W_HRS_BASA = change ? before : 0.0;
  GLO.W_HRS_BASD = change ? after : 0.0;
  // For any other concept the carried registers keep their earlier contents.
  if (current) {
    GLO.W_VLR_P = carriedValue;
    GLO.W_HRS_P = carriedHours;
  }
  // Capped before the cast, which would otherwise wrap: 300 entries would be reported as 44.
  const std::uint8_t result = static_cast<std::uint8_t>(count > 255 ? 255 : count);
  VEKS_LOG("O_NOVREP", {logArg(conceptCode)}, logArg(result));
  return result;
}

double O_BASENV(TextArg grouping, TextArg employee, std::int32_t mode) {
  double sum = 0;
  if (groupingHasMembers(grouping.view())) {
    auto add = [&](std::string_view conceptCode, double hours, double value) {
      std::optional<double> f = groupingFactor(grouping.view(), conceptCode);
      // Eight hours with a factor of -0.5 add -4 in mode 1; every other mode weighs the value
      // instead.
      if (f) sum += finiteOrZero(mode == 1 ? hours : value) * *f;
    };
    if (rt::eqCode(employee.view(), EMP.EMPLEADO.raw())) {
      for (const TBN_Entry& e : GLO.TAB_N.entries()) add(e.CONCEPTO.raw(), e.HORAS, e.VALOR);
    } else {
      // The library's own cursor: the caller's NVN buffer stays where it is.
      static thread_local NVN_Table own;
      int rc = own.sql("SELECT * FROM NVN WHERE NVN.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) +
                       " AND NVN.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM) +
                       " AND NVN.ANO = " + FNSQLFMT(GLO.ANO) + " AND NVN.MES = " +
                       FNSQLFMT(GLO.MES) + " AND NVN.PERIODO = " + FNSQLFMT(GLO.PRD) +
                       " AND NVN.EMPLEADO = " + FNSQLFMT(employee) +
                       " AND NVN.OPERACION <> " + FNSQLFMT("5") + " ORDER BY NVN.CNSNVN");
      while (rc == data::kNoError && (rc = own.next()) == data::kNoError)
        add(own.CONCEPTO.raw(), own.HORAS, own.VALOR);
      // kNoCurrentRecord is the normal end of the rows. Any other code, from the query or from
      // next(), drops the partial sum so that it cannot pass for a full one.
      if (rc != data::kNoCurrentRecord) {
        traceReadFailure(" O_BASENV ERROR LEYENDO NVN " + std::to_string(data::errorCode()) + " " +
                    data::errorText() + " " + data::fileError());
        sum = 0;
      }
    }
    // Finite terms can still overflow when added up.
    if (!std::isfinite(sum)) sum = 0;
  }
  VEKS_LOG("O_BASENV", {logArg(grouping), logArg(employee), logArg(mode)}, logArg(sum));
  return sum;
}

}  // namespace tobra::veks
