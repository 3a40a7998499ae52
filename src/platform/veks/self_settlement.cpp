#include "platform/veks/self_settlement.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/route_tables.h"
#include "platform/data/tables/self_settlement.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/absences.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

namespace {

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The employee's document: from the employee buffer when it holds that employee, else read.
std::optional<std::string> documentOf(std::string_view employee) {
  if (rt::eqCode(EMP.EMPLEADO.raw(), employee)) return rt::trim(EMP.DOCTO_IDENT.raw());
  static thread_local EMP_Table own;
  data::ErrorStateGuard keep;
  own.clear();
  own.EMPLEADO = rt::trim(employee);
  const int rc = own.get(own.EMPLLAVE);
  if (rc == data::kNoError) return rt::trim(own.DOCTO_IDENT.raw());
  if (rc != data::kRecordNotFound) {
    traceReadError("O_AUSENIBC", "EMP", rc);
    return std::nullopt;
  }
  return std::string();
}

// The employee's first enrolment of the service (by entity, then branch): entity and branch.
// Blank when there is none; no value when it cannot be read (traced).
struct Enrolment {
  std::string entity, branch;
};
std::optional<Enrolment> enrolmentOf(std::string_view employee, std::string_view service) {
  static thread_local ESE_Table own;
  data::ErrorStateGuard keep;
  int rc = own.sql("SELECT * FROM ESE WHERE ESE.EMPLEADO = " + FNSQLFMT(TextArg(rt::trim(employee))) +
                   " AND ESE.SERVICIO = " + FNSQLFMT(TextArg(rt::trim(service))) +
                   " ORDER BY ESE.EMP_SS, ESE.SUCURSAL");
  // Every row is read, so that the statement ends here; the first one is the enrolment.
  Enrolment first;
  bool found = false;
  while (rc == data::kNoError && (rc = own.next()) == data::kNoError) {
    if (found) continue;
    first = {rt::trim(own.EMP_SS.raw()), rt::trim(own.SUCURSAL.raw())};
    found = true;
  }
  if (rc != data::kNoCurrentRecord) {
    traceReadError("O_AUSENIBC", "ESE", rc);
    return std::nullopt;
  }
  return first;
}

}  // namespace

double O_IBCAMA(TextArg document, TextArg entity, TextArg branch, TextArg service, rt::Day from,
                rt::Day to, TextArg kind, std::uint8_t debug) {
  double result = 0;
  GLO.QGCIG.VALOR = 0;
  const std::string k = rt::code(kind.view());
  if (from > 0 && (k == "D" || k == "H")) {
    static thread_local AMA_Table own;
    data::ErrorStateGuard keep;
    own.clear();
    own.DOCTO_IDENT = rt::trim(document.view());
    own.EMP_SS = rt::trim(entity.view());
    own.SUCURSAL = rt::trim(branch.view());
    own.SERVICIO = rt::trim(service.view());
    own.ANO = std::to_string(rt::yearOf(from));
    own.MES = twoDigits(rt::monthOf(from));
    const int rc = own.get(own.AMALLAVE);
    if (rc == data::kNoError) {
      GLO.QGCIG.VALOR = rt::finiteOrZero(own.VALOR_APORTE);
      // The base over the line's days; an hourly base also over the hours of a day.
      const double divisor = k == "D" ? own.DIAS : own.DIAS * TNM.HRS_DIA;
      if (divisor > 0) result = rt::finiteOrZero(own.IBC / divisor);
    } else if (rc != data::kRecordNotFound) {
      traceReadError("O_IBCAMA", "AMA", rc);
    }
  }
  VEKS_LOG("O_IBCAMA",
           {logArg(document), logArg(entity), logArg(branch), logArg(service), logArg(from),
            logArg(to), logArg(kind), logArg(debug)},
           logArg(result));
  return result;
}

double O_AUSENIBC(TextArg employee, rt::Day from, rt::Day to, TextArg service) {
  double result = 0;
  auto byCode = absence_detail::absenceDays("O_AUSENIBC", employee.view(), from, to, "", "");
  double days = 0;
  if (byCode)
    for (const auto& entry : *byCode) days += entry.second;
  if (days > 0) {
    const auto document = documentOf(employee.view());
    const auto enrolment = document ? enrolmentOf(employee.view(), service.view()) : std::nullopt;
    if (enrolment && !enrolment->entity.empty()) {
      // The first day of the month before `from`: the previous month's declared base.
      const int month = rt::monthOf(from), year = rt::yearOf(from);
      const rt::Day previous = month == 1 ? rt::date(12, 1, year - 1) : rt::date(month - 1, 1, year);
      // The look-up is this operation's own: the settlement buffer is left as it was.
      const double kept = GLO.QGCIG.VALOR;
      const double daily = O_IBCAMA(*document, enrolment->entity, enrolment->branch, service,
                                    previous, previous, "D", 0);
      GLO.QGCIG.VALOR = kept;
      if (daily > 0) result = rt::finiteOrZero(days * daily);
    }
  }
  VEKS_LOG("O_AUSENIBC", {logArg(employee), logArg(from), logArg(to), logArg(service)},
           logArg(result));
  return result;
}

}  // namespace tobra::veks
