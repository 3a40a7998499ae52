/*
 * Carves a percentage of the current concept's value out into a movement of its own and hands the
 * remainder back through the same global register. The entry function runs the split, which checks
 * the concept's variables, looks up the employee's row and then posts. The steps share state
 * instead of passing it: the lookup leaves its row in ASE, where the percentage is read, and the
 * posting works on GLO.W_VLR_LIQ and GLO.TAB_C.
 */
#include "restriction/special_association.h"

#include <cmath>
#include <string>

#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/movements.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/settings.h"

namespace tobra::restriction {

namespace {

// The split proper; the caller returns TNM:HRS_DIA whatever happens here.
void split(std::uint8_t debug) {
  const auto trace = [&](const std::string& line) {
    if (debug != 0) data::trace(line);
  };
  const std::string code = rt::trim(GLO.TAB_C.Concepto.raw());
  const auto var = [&](const char* name) {
    return veks::VARCPTGEN(code, "No", "No", name);
  };
  trace(" --------INICIA FUNCION O_GrbTabEsp------------");
  // 1.
  const std::string liquidaTabEsp = rt::left(var("LiquidaTabEsp"), 4);
  if (rt::trim(liquidaTabEsp) != "S") return;
  // 2.
  const std::string asociacionEsp = rt::left(var("AsociacionEsp"), 20);
  const std::string cptAsocEsp = rt::left(var("CptAsocEsp"), 4);
  const std::string cptPago = rt::left(var("CptPago"), 4);
  trace(" O_GrbTabEsp Concepto " + code + " AsociacionEsp " + asociacionEsp + " CptAsocEsp " +
        cptAsocEsp + " CptPago " + cptPago);
  if (rt::isBlank(asociacionEsp) || rt::isBlank(cptAsocEsp) || rt::isBlank(cptPago)) return;
  // 3. The employee's row of the special association.
  if (!findSpecialAssociation(EMP.EMPLEADO.raw(), asociacionEsp, cptAsocEsp)) {
    // Also reached after a failed read, since the lookup answers false for both.
    trace(" O_GrbTabEsp sin asociacion especial para " + EMP.EMPLEADO.trim());
    return;
  }
  // 4. Nothing to split without a percentage, or without a value to share.
  const double percent = std::isfinite(ASE.PORCENT) ? ASE.PORCENT : 0.0;
  // Taken before the posting, which overwrites the register, so the trace below still shows the
  // full value.
  const double value = GLO.W_VLR_LIQ;
  // Written as negated comparisons so that a NaN value stops here too.
  if (!(percent > 0) || !(value > 0)) return;
  // 5. The association's share under the payment concept, with the hours as they stand; the
  // rest stays for the caller, under the concept's own code.
  const double share = postAssociationShare(percent, cptPago);
  trace(" O_GrbTabEsp Porcentaje " + rt::numberText(percent) + " Valor " +
        rt::numberText(value) + " Valor Asociacion " + rt::numberText(share));
  trace(" O_GrbTabEsp Valor restante " + rt::numberText(GLO.W_VLR_LIQ));
}

}  // namespace

bool findSpecialAssociation(std::string_view employee, std::string_view association,
                            std::string_view conceptCode, std::string_view caller) {
  ASE.clear();
  ASE.EMPLEADO = rt::trim(employee);
  ASE.CONCEPTO = rt::trim(conceptCode);
  // Trimmed before the cut, so leading blanks do not use up the four characters: "  ABCDEF"
  // searches "ABCD".
  ASE.ASOCIACION = rt::left(rt::trim(association), 4);
  const int rc = ASE.get(ASE.ASELLAVE);
  if (rc == data::kNoError) return true;
  // A missing row is an ordinary outcome and stays silent; any other code is reported.
  if (rc != data::kRecordNotFound)
    veks::traceReadFailure(" " + std::string(caller) + " ERROR LEYENDO ASE " + std::to_string(rc) + " " +
                           data::errorText() + " " + data::fileError() + " EMPLEADO " +
                           rt::trim(employee) + " Concepto " + rt::trim(GLO.TAB_C.Concepto.raw()));
  // Drops the key fields set above, so no half-filled row stays in the shared buffer.
  ASE.clear();
  return false;
}

double postAssociationShare(double percent, std::string_view paymentConcept) {
  const double value = GLO.W_VLR_LIQ;
  // With 30 percent of 1000, 300 is posted and 700 stays; at 120 percent the rest of -200 becomes
  // 0.
  const double share = percent / 100 * value;
  const std::string kept = GLO.TAB_C.Concepto.raw();
  GLO.W_VLR_LIQ = share;
  GLO.TAB_C.Concepto = rt::trim(paymentConcept);
  // Takes no arguments, so value and concept must already be in the globals; both are set again
  // afterwards.
  veks::O_MVTLIQ();
  const double rest = value - share;
  GLO.W_VLR_LIQ = rest > 0 ? rest : 0.0;
  GLO.TAB_C.Concepto = kept;
  return share;
}

double O_GRBTABESP(double hrsLiq, double valorLiq, std::uint8_t debug) {
  (void)hrsLiq;
  (void)valorLiq;
  split(debug);
  // 7.
  return TNM.HRS_DIA;
}

}  // namespace tobra::restriction
