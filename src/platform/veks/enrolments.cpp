/*
 * Works out the contribution percentage of one service for the employee now in the EMP buffer,
 * which the caller must have set beforehand. O_PCTJESS trims the service and passes it to
 * enrolmentRate, which goes from the enrolment row to its service and on to the work centre, or
 * turns to the compensation fund when there is no enrolment. A failed read and a true zero both
 * come back as 0; only the trace and the failure count tell them apart.
 */
#include "platform/veks/enrolments.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/route_tables.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/sql_literal.h"

namespace tobra::veks {

namespace {

double finiteRate(double v) { return std::isfinite(v) ? v : 0.0; }

// The rate of the first enrolment of the current employee in `service`; nullopt when a read
// failed (traced and counted).
std::optional<double> enrolmentRate(const std::string& service) {
  // The library's own instances: no buffer of the procedures or the route moves.
  static thread_local ESE_Table ese;
  static thread_local SER_Table ser;
  static thread_local CTR_Table ctr;
  static thread_local CCF_Table ccf;
  data::ErrorStateGuard keep;
  // Only the first row is fetched, so this order decides which of several enrolments in the
  // service sets the rate.
  int rc = ese.sql("SELECT * FROM ESE WHERE ESE.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) +
                   " AND ESE.SERVICIO = " + FNSQLFMT(service) +
                   " ORDER BY ESE.EMP_SS, ESE.SUCURSAL");
  if (rc == data::kNoError) rc = ese.next();
  if (rc == data::kNoError) {
    // The instance outlives the call, so it is cleared to keep the previous look-up's values out
    // of this one.
    ser.clear();
    ser.SERVICIO = ese.SERVICIO;
    const int got = ser.get(ser.SERLLAVE);
    if (got == data::kRecordNotFound) return 0.0;
    if (got != data::kNoError) {
      traceReadError("O_PCTJESS", "SER", got);
      return std::nullopt;
    }
    // Once an enrolment row exists it settles the answer: a kind other than "R" gives 0 and the
    // fund below is not tried.
    if (!rt::eqCode(ser.TIPO.raw(), "R")) return 0.0;
    ctr.clear();
    ctr.CODIGO_CT = ese.CODIGO_CT;
    const int risk = ctr.get(ctr.CTRLLAVE);
    if (risk == data::kRecordNotFound) return 0.0;
    if (risk != data::kNoError) {
      traceReadError("O_PCTJESS", "CTR", risk);
      return std::nullopt;
    }
    return finiteRate(ctr.APORTE);
  }
  // Only a plain absence of rows may go on to the fund; after a failed read the enrolment is
  // unknown, not missing.
  if (rc != data::kNoCurrentRecord) {
    traceReadError("O_PCTJESS", "ESE", rc);
    return std::nullopt;
  }
  // No enrolment row: the family compensation fund stands as the enrolment "CF".
  if (rt::upper(service) != "CF" || EMP.CDG_CCF.blank() || !rt::eqCode(LIQ.CAJACFF.raw(), "S"))
    return 0.0;
  ccf.clear();
  ccf.CDG_CCF = EMP.CDG_CCF;
  const int fund = ccf.get(ccf.CCFLLAVE);
  if (fund == data::kRecordNotFound) return 0.0;
  if (fund != data::kNoError) {
    traceReadError("O_PCTJESS", "CCF", fund);
    return std::nullopt;
  }
  return finiteRate(ccf.PORC_CCF);
}

}  // namespace

double O_PCTJESS(TextArg document, TextArg conceptCode, TextArg service, TextArg extra,
                 std::uint8_t debug) {
  const std::string wanted = rt::trim(service.view());
  double rate = 0;
  if (!wanted.empty()) rate = enrolmentRate(wanted).value_or(0.0);
  if (debug != 0)
    data::trace(" O_PCTJESS Empleado " + EMP.EMPLEADO.trim() + " Servicio " + wanted +
                " Concepto " + rt::trim(conceptCode.view()) + " Porcentaje " +
                rt::numberText(rate));
  VEKS_LOG("O_PCTJESS",
           {logArg(document), logArg(conceptCode), logArg(service), logArg(extra), logArg(debug)},
           logArg(rate));
  return rate;
}

}  // namespace tobra::veks
