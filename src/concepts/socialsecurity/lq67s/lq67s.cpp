// LQ67S, the employee's social-security contribution: the procedure's run flow and the helpers
// its routines share.
#include "concepts/socialsecurity/lq67s/lq67s.h"

#include <cmath>
#include <string>

#include "concepts/common/integral_salary.h"
#include "concepts/common/reported_values.h"
#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/calendar.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {

namespace lq67s_detail {

void Lq67sModule::take(double& field, const std::string& text) {
  const double v = rt::toNumber(text);
  field = std::isfinite(v) ? v : 0.0;
}

void Lq67sModule::take(std::int32_t& field, const std::string& text) { field = rt::toInt(text); }

void Lq67sModule::take(std::uint8_t& field, const std::string& text) {
  // A byte keeps the low eight bits of the whole value, as the runtime's byte assignment.
  field = static_cast<std::uint8_t>(static_cast<std::uint32_t>(rt::toInt(text)) & 0xFFu);
}

double Lq67sModule::workerVariable(std::string_view number) {
  return veks::LEERVRBTRB(
      static_cast<std::uint8_t>(static_cast<std::uint32_t>(rt::toInt(number)) & 0xFFu));
}

std::string Lq67sModule::conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

std::string Lq67sModule::employee() const { return rt::trim(EMP.EMPLEADO.raw()); }

void Lq67sModule::defaultBenefitPercentage() {
  if (TBC.VLR_1 > 0) return;
  if (EMP.FACT_PREST > 0) TBC.VLR_1 = EMP.FACT_PREST;
  else if (VSY.PORC_SAL_INT > 0) TBC.VLR_1 = VSY.PORC_SAL_INT;
  else TBC.VLR_1 = 30;
}

double Lq67sModule::divide(double a, double b, const char* what) const {
  const double q = b != 0 ? a / b : 0.0;
  if (b != 0 && std::isfinite(q)) return q;
  data::trace(std::string(" LQ67S ") + what + " en cero: se toma 0 EMP:EMPLEADO " + employee() +
              " Concepto " + LOC.CONCEPTOO.trim());
  return 0;
}

double Lq67sModule::stayDays(Day from, Day to) const {
  if (NOM.CALENDARIO == "C") return veks::commercialStayDays(from, to);
  return static_cast<double>(to) - from + 1;
}

bool Lq67sModule::usableDivisor(double divisor, const char* what, const char* step) const {
  if (divisor != 0 && std::isfinite(divisor)) return true;
  data::trace(std::string(" LQ67S ") + what + " en cero: se omite " + step + " EMP:EMPLEADO " +
              employee() + " Concepto " + LOC.CONCEPTOO.trim());
  return false;
}

void Lq67sModule::readFailed(const std::string& what) {
  statementFailed_ = true;
  veks::traceReadError("LQ67S", what);
}

bool Lq67sModule::mayPost() {
  if (!statementFailed_ && !alias.readFailed && veks::readFailures() == readFailuresAtStart_)
    return true;
  if (!readFailureTraced_) {
    readFailureTraced_ = true;
    data::trace(" Aporte No Liquidado por ERROR DE LECTURA Para " + employee() + " Concepto " +
                LOC.CONCEPTOO.trim());
  }
  return false;
}

void Lq67sModule::run() {
  // 1. The local state is this fresh instance, cleared. The entry's factor and the value start
  // at 0; the hours are the driver's (0 before each concept).
  GLO.TAB_C.Factor = 0;
  GLO.W_VLR_LIQ = 0;
  // 2. What the calculation may change and the procedure puts back.
  LOC.TABLA = rt::left(GLO.TAB_C.Tabla.raw(), 5);
  TABLA_ENTRY = GLO.TAB_C.Tabla;
  LOC.CONCEPTOO = GLO.TAB_C.Concepto;
  LOC.GLO_F_SAL_RO = GLO.F_SAL_R;
  F_SAL_R_atEntry = GLO.F_SAL_R;
  F_REG_R_atEntry = GLO.F_REG_R;
  // 3-5. Values reported for the concept, and a value carried in as the starting result.
  W_REP_n = veks::O_NOVREP(conceptCode());
  startFromCarriedAndReported(W_REP_n);
  // 6.
  QMES.free();
  QIBC.free();
  QVAC1.free();
  // 7. The calculation, only when nothing was reported.
  if (W_REP_n == 0) LIQUIDAR();
  // 8-9.
  TBC.CONCEPTOMEFT = LOC.CONCEPTOO;
  LOC.VALORLIQ += GLO.W_VLR_LIQ;
  debug([&] {
    return " 5. Antes de grabar MEFt GLO:w_vlr_liq " + rt::numberText(GLO.W_VLR_LIQ) +
           " LOC:VALORLIQ " + rt::numberText(LOC.VALORLIQ);
  });
  // 10. The detail row, whatever the value.
  CREAR_MEFT();
  // 11. A positive value is posted, unless a read of this liquidation failed.
  const bool readsSound = mayPost();
  if (GLO.W_VLR_LIQ > 0 && readsSound) MVTLIQ();
  // 12. The leave and return dates and the concept as dispatched: the month's vacations may
  // fill the dates or move them spell by spell, and the concepts that follow must see the
  // employee's own.
  GLO.F_SAL_R = F_SAL_R_atEntry;
  GLO.F_REG_R = F_REG_R_atEntry;
  GLO.TAB_C.Concepto = LOC.CONCEPTOO;
  // 13. The refund of last month's over-deduction, always (it posts nothing after a failed read).
  VERIFIQUEAMA();
  // 14. The entry's factor and rate table as dispatched: the whole code, so that a table code
  // longer than five characters is not cut for what follows in the employee's concept loop.
  GLO.TAB_C.Factor = 0;
  GLO.TAB_C.Tabla = TABLA_ENTRY;
  // 15. The fund fields of the novelty buffer do not reach the movements of later concepts.
  clearNoveltyFundFields();
  // 16. The queues and blocks go with the instance.
}

}  // namespace lq67s_detail

void LQ67S() {
  lq67s_detail::Lq67sModule procedure;
  procedure.run();
}

}  // namespace tobra::concepts
