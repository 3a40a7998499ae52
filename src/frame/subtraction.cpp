// The subtraction of the time not worked (absences, incapacities, vacations, days after the
// contract's expiry and before the employee's entry) from the hours of a novelty before it
// enters the novelty table. Which kinds of time are subtracted is chosen per concept by its
// variables ("HcpRestar" and the others); the amounts come from the payroll function library
// for the novelty's one day, and from the vacation records by date under "HcpVac" "ALL".
//
// A read that fails while the amounts are found would leave the hours as reported (paying time
// not worked): the employee is then not posted.
#include <string>

#include "frame/run_context.h"
#include "platform/data/errors.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/novelties.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/runtime/ui.h"
#include "platform/veks/absences.h"
#include "platform/veks/days.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/vacation.h"

namespace tobra::frame {

namespace {

using rt::numberText;

std::string variable(const char* name) {
  return veks::VARCPTGEN(NVN.CONCEPTO, "No", "No", name, 0);
}

}  // namespace

void RunContext::RESTAR_() {
  // 1.
  if (!(NVN.HORAS > 0)) return;
  // 2.
  LOC.HCPRESTAR = variable("HcpRestar");
  if (LOC.DEBUG != 0) data::trace(" loc:HcpRestar " + LOC.HCPRESTAR.trim());
  if (LOC.HCPRESTAR.blank()) return;
  // 3. Only the novelties of one sending module, when the concept names one.
  LOC.HCPRPTAENVIO = variable("HcpRptaEnvio");
  if (LOC.DEBUG != 0) data::trace(" loc:HcpRptaEnvio " + LOC.HCPRPTAENVIO.trim());
  const std::string module = rt::code(LOC.HCPRPTAENVIO.raw());
  if (!module.empty() && module != "N" && rt::code(NVN.ENVIO.raw()) != module) return;
  // 4.
  LOC.HCPRESTAR_F = variable("HcpRestar_F");
  GLO.TAB_C.Concepto = NVN.CONCEPTO;
  rt::hostUi().refresh();
  // 5. Related concepts: only the first novelty of the relation takes the subtraction.
  LOC.HCPRELACION = variable("HcpRelacion");
  if (LOC.DEBUG != 0) data::trace(" loc:Hcprelacion " + LOC.HCPRELACION.trim());
  if (rt::eqCode(LOC.HCPRELACION.raw(), "ALL")) {
    if (LOC.QHCPREL.records() > 0) {
      if (LOC.DEBUG != 0) data::trace(" la cola Existe - Hcprelacion No Restado ");
      return;
    }
  } else if (!LOC.HCPRELACION.blank()) {
    LOC.QHCPREL.CONCEPTO = LOC.HCPRELACION.trim();
    if (LOC.QHCPREL.getKey(&QHCP_Entry::CONCEPTO) == 0) {
      if (LOC.DEBUG != 0) data::trace(" El concepto en Cola Existe -  No Restado ");
      return;
    }
  }
  // 6.
  LOC.HRSCTR = NVN.HORAS;
  LOC.wHrsAus = 0;
  LOC.wDiaInc = 0;
  LOC.wDiaVac = 0;
  LOC.wDiaRet = 0;
  LOC.wDiaIng = 0;
  LOC.wHrsAusT = 0;
  LOC.wHrsCpt = 0;
  const std::uint64_t failuresBefore = veks::readFailures();
  LOC.WTIPDIA = veks::O_TOMTIP(NVN.F_P_LIQ);
  GLO.TAB_C.Concepto = VSY.CPTO_BAS;
  if (LOC.DEBUG != 0)
    data::trace(" Nvn:Concepto " + NVN.CONCEPTO.trim() + " loc:wTipDia " + LOC.WTIPDIA.trim());
  // 7.
  const std::string mode = rt::code(LOC.HCPRESTAR.raw());
  if (mode == "ALL") {
    AUSENCIAS_();
    INCAPACIDADES_();
    VACACIONES_();
    VENCIMIENTO_();
    INGRESO_();
  } else if (mode == "A") {
    AUSENCIAS_();
  } else if (mode == "I") {
    INCAPACIDADES_();
  } else if (mode == "V") {
    VACACIONES_();
  }
  if (veks::readFailures() != failuresBefore && employeeFailure.empty())
    employeeFailure = "no se pudo leer el tiempo no laborado de la novedad " +
                      std::to_string(NVN.CNSNVN);
  if (!employeeFailure.empty()) return;
  // 8.
  LOC.wHrsAusT =
      LOC.wHrsAus + (LOC.wDiaInc + LOC.wDiaVac + LOC.wDiaRet + LOC.wDiaIng) * TNM.HRS_DIA;
  LOC.wHrsAusT = rt::finiteOrZero(LOC.wHrsAusT);
  if (LOC.DEBUG != 0)
    data::trace(" wHrsAus$ " + numberText(LOC.wHrsAus) + " wDiaInc$ " + numberText(LOC.wDiaInc) +
                " wDiaVac$ " + numberText(LOC.wDiaVac) + " wDiaRet$ " + numberText(LOC.wDiaRet) +
                " wDiaIng$ " + numberText(LOC.wDiaIng) + " wHrsAusT$ " + numberText(LOC.wHrsAusT));
  if (LOC.wHrsAusT <= 0) return;
  // 9. A shift-rotation novelty on a day of incapacity or vacation loses all its hours.
  if (LOC.ROTACION_n == 1 && LOC.wDiaInc + LOC.wDiaVac > 0) LOC.wHrsAusT = NVN.HORAS;
  // 10.
  LOC.wHrsCpt = NVN.HORAS - LOC.wHrsAusT;
  if (LOC.wHrsCpt <= 0) {
    LOC.HCPNEGATIVOS = variable("Hcpnegativos");
    if (!rt::eqCode(LOC.HCPNEGATIVOS.raw(), "S")) LOC.wHrsCpt = 0;
  }
  // 11.
  NVN.HORAS = rt::roundTo(LOC.wHrsCpt, 0.01);
  if (LOC.DEBUG != 0) data::trace(" wHrsCpt$ " + numberText(LOC.wHrsCpt));
  // 12.
  LOC.QHCPREL.CONCEPTO = NVN.CONCEPTO.trim();
  if (LOC.QHCPREL.getKey(&QHCP_Entry::CONCEPTO) != 0) {
    LOC.QHCPREL.clearBuffer();
    LOC.QHCPREL.CONCEPTO = NVN.CONCEPTO.trim();
    LOC.QHCPREL.add();
  }
  // 13. The table keeps the reduced hours and, in the quantity, the hours as reported (the next
  // run's load restores them). A write-back that fails leaves the row as reported, which the
  // next run reduces again: it is traced and counted, and the run goes on.
  if (rt::eqCode(LOC.AFECTANVN.raw(), "S")) {
    NVN.CANTIDAD = LOC.HRSCTR;
    if (NVN.put() != 0) {
      data::trace(" RESTAR_ ERROR ACTUALIZANDO NVN CNSNVN " + std::to_string(NVN.CNSNVN) +
                  " EMPLEADO " + EMP.EMPLEADO.trim() + " CONCEPTO " + NVN.CONCEPTO.trim() + " " +
                  data::errorText());
      data::clearError();
      ++LOC.NVNNOGRABADAS;
    }
  }
}

void RunContext::AUSENCIAS_() {
  LOC.wHrsAus = veks::O_RSTAUS(EMP.EMPLEADO, NVN.F_P_LIQ, NVN.F_P_LIQ, LOC.WTIPDIA, " ", " ");
  if (LOC.wHrsAus <= 0) return;
  LOC.HCPAUSFRACCION = variable("HcpAusFraccion");
  if (rt::eqCode(LOC.HCPAUSFRACCION.raw(), "F")) {
    // The novelty's share of a day; a payroll type without hours per day scales nothing away.
    LOC.wHrsAus = LOC.wHrsAus * rt::safeDiv(NVN.HORAS, TNM.HRS_DIA);
    if (LOC.DEBUG != 0) data::trace(" wHrsAus$ Convertidas " + numberText(LOC.wHrsAus));
  }
}

void RunContext::INCAPACIDADES_() {
  LOC.wDiaInc = veks::O_RSTINC(EMP.EMPLEADO, NVN.F_P_LIQ, NVN.F_P_LIQ, LOC.WTIPDIA);
}

void RunContext::VACACIONES_() {
  LOC.HCPVAC = variable("HcpVac");
  if (rt::eqCode(LOC.HCPVAC.raw(), "ALL")) {
    RESTAVACPORFECHA();
    return;
  }
  LOC.wDiaVac = 0;
  if (GLO.W_VAC == 9) {
    // Every spell of the period counts for the novelty's day.
    LOC.W_VAC_SAV = GLO.W_VAC;
    veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
      LOC.wDiaVac += veks::O_RSTVAC(EMP.EMPLEADO, NVN.F_P_LIQ, NVN.F_P_LIQ, LOC.WTIPDIA);
    });
    GLO.W_VAC = LOC.W_VAC_SAV;
    return;
  }
  LOC.wDiaVac = veks::O_RSTVAC(EMP.EMPLEADO, NVN.F_P_LIQ, NVN.F_P_LIQ, LOC.WTIPDIA);
}

void RunContext::RESTAVACPORFECHA() {
  const std::string statement = "SELECT VAC.CNSVAC FROM VAC  WHERE VAC.EMPLEADO = " +
                                veks::FNSQLFMT(EMP.EMPLEADO) + " ORDER BY VAC.ANO,VAC.CNS";
  LOC.FILTRADO = statement;
  // The run's own instances: the row numbers are read first, then each record by its number.
  static thread_local VAC_Table rows;
  static thread_local VAC_Table record;
  if (!send(rows, statement)) {
    employeeFailure = "no se pudieron leer las vacaciones del empleado";
    return;
  }
  std::vector<std::int32_t> numbers;
  int rc;
  while ((rc = rows.next()) == 0) numbers.push_back(rows.CNSVAC);
  if (rc != data::kNoCurrentRecord) {
    ERROR_SQL();
    employeeFailure = "no se pudieron leer las vacaciones del empleado";
    return;
  }
  for (std::int32_t number : numbers) {
    record.clear();
    record.CNSVAC = number;
    const int found = record.get(record.VACLLAVE0);
    if (found == data::kRecordNotFound) {
      data::clearError();
      continue;
    }
    if (found != 0) {
      ERROR_SQL();
      employeeFailure = "no se pudieron leer las vacaciones del empleado";
      return;
    }
    if (record.ESTADO.blank()) continue;
    if (NVN.F_P_LIQ < record.F_SAL_R) continue;
    if (NVN.F_P_LIQ < record.F_REG_R) {
      LOC.wDiaVac = 1;
      return;
    }
  }
}

void RunContext::VENCIMIENTO_() {
  const Day expiry = EMP.F_VCMT_CONTR;
  if (expiry <= 0 || expiry > GLO.F_FINAL) return;
  if (expiry < GLO.F_INICIAL) {
    LOC.wDiaRet = 1;
    return;
  }
  if (NVN.F_P_LIQ >= expiry && !rt::eqCode(LOC.HCPRESTAR_F.raw(), "N")) LOC.wDiaRet = 1;
}

void RunContext::INGRESO_() {
  if (EMP.F_ANTIGUEDAD >= GLO.F_INICIAL && NVN.F_P_LIQ < EMP.F_ANTIGUEDAD) LOC.wDiaIng = 1;
}

}  // namespace tobra::frame
