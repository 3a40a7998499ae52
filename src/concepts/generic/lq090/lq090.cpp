// LQ090, the generic concept: the entry, the values reported and carried in for the concept, and
// the calculation frame: the gates of the preamble, the base method that "TpBase" names, then the
// minimum, the occupation factor and the operation that add the base to the concept's value.
#include "concepts/generic/lq090/lq090.h"

#include <optional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/employee_grouping.h"
#include "concepts/common/reported_values.h"
#include "concepts/common/statement_failure.h"
#include "concepts/common/switches.h"
#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/concept_notices.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/structure.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/lookups.h"
#include "platform/veks/movements.h"
#include "platform/veks/novelties.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts {

namespace lq090_detail {

using rt::numberText;

void Lq090Module::debug(const std::function<std::string()>& line) const {
  if (TBC.number(F::DEBUG) != 0) data::trace(line());
}

std::string Lq090Module::conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

bool Lq090Module::post() {
  if (!guard.mayPost()) return false;
  return veks::O_MVTLIQ();
}

void Lq090Module::statementRefused(const std::string& traceLine, const std::string& boxText) {
  reportStatementFailure(traceLine, boxText);
  guard.readFailed();
}

namespace {

// The text of a number typed by a clerk, as a number: blank is 0; a plain decimal is its value;
// a decimal comma in place of the point is the point ("8,33" is 8.33, as numbers are written in
// Colombia). No value for anything else ("8%", "1.000,5", "ocho").
std::optional<double> typedNumber(std::string text) {
  text = rt::trim(text);
  if (text.empty()) return 0.0;
  const std::size_t comma = text.find(',');
  if (comma != std::string::npos) {
    if (text.find('.') != std::string::npos || text.find(',', comma + 1) != std::string::npos)
      return std::nullopt;
    text[comma] = '.';
  }
  std::size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0, digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
  if (digits == 0 || i != text.size()) return std::nullopt;
  return rt::toNumber(text);
}

}  // namespace

bool Lq090Module::readOperationNumber(F f, Sign sign) {
  const std::string& text = ConceptVariables().asRead(declaration(f).variable);
  const std::optional<double> value = typedNumber(text);
  if (value && !(sign == Sign::NotNegative && *value < 0)) {
    TBC.setNumber(f, *value);
    return true;
  }
  // A number a clerk typed and the concept cannot use is refused rather than read as unset: a
  // text that is not a number, and with Sign::NotNegative a negative factor ("-8,33"), which
  // no payroll means as a percentage of a base. Read as unset, "Porcentaje" would become a
  // factor of 1 (the whole base paid) and "OtroPorcentaje" would leave "Porcentaje" in place
  // (the occupation's own factor passed over in silence); either way a value the clerk did not
  // ask for. The concept is not liquidated for the employee, the trace says which variable, and
  // the run's report lists the concept with the reason, for the clerk to mend the variable.
  TBC.setNumber(f, 0);
  const std::string variable = declaration(f).variable;
  const std::string typed = rt::trim(text);
  guard.block(variable + " \"" + typed + "\"" + (value ? " es negativo" : " no es un numero"));
  data::noteConceptNotLiquidated(
      conceptCode(),
      "concept variable " + variable + " is \"" + typed + "\": " +
          (value ? "a factor cannot be negative" : "not a number"),
      EMP.EMPLEADO.raw());
  return false;
}

void Lq090Module::run() {
  // 2.
  W_REP_n = 0;
  GLO.W_HRS_LIQ = 0;
  GLO.W_VLR_LIQ = 0;
  GLO.MLQBASE = 0;
  // 3.
  TBC.read(F::DEBUG);
  debug([&] { return " Inicio Liquidacion del Concepto " + conceptCode() + " Politica LQ090"; });
  // 4.
  W_REP_n = veks::O_NOVREP(conceptCode());
  // 5.
  INICIA_PROC_LIQ();
}

void Lq090Module::INICIA_PROC_LIQ() {
  // 1. What the values reported and carried in for the concept become.
  TBC.read(F::RESPETARNVN);
  const std::string mode = TBC.code(F::RESPETARNVN);
  if (mode == "S") {
    // Reported values, if any, are taken in step 4 and the calculation is skipped.
  } else if (mode == "L") {
    W_REP_n = 0;
    GLO.W_HRS_LIQ += GLO.W_HRS;
    GLO.W_VLR_LIQ += GLO.W_VLR;
  } else if (mode == "P") {
    W_REP_n = 0;
    GLO.W_VLR_P = 0;
    GLO.W_HRS_P = 0;
  } else if (mode == "I") {
    // The carried-in value is a movement of its own, posted as it came (even at 0).
    GLO.W_HRS_LIQ = GLO.W_HRS_P;
    GLO.W_VLR_LIQ = GLO.W_VLR_P;
    post();
    GLO.W_VLR_P = 0;
    GLO.W_HRS_P = 0;
    GLO.W_HRS_LIQ = 0;
    GLO.W_VLR_LIQ = 0;
    GLO.TBW.N_Prestamo = "";
    GLO.TAB_N.N_PRESTAMO = "";
  } else if (mode == "E") {
    W_REP_n = 0;
    GLO.W_HRS_LIQ = GLO.W_HRS_P;
    GLO.W_VLR_LIQ = GLO.W_VLR_P;
    GLO.W_VLR_P = 0;
    GLO.W_HRS_P = 0;
  } else if (mode == "V") {
    W_REP_n = 0;
    GLO.W_HRS_LIQ += GLO.W_HRS;
    GLO.W_VLR_LIQ += GLO.W_VLR;
    if (!(GLO.W_HRS > 0)) {
      debug([&] { return " Concepto " + conceptCode() + " sin horas reportadas: no se liquida"; });
      return;
    }
  } else {
    W_REP_n = 0;
  }
  // 2.
  TBC.read(F::VLRINFORMADO);
  TBC.read(F::PROCNEG);
  // 3-4. A value carried in replaces what the mode added; the reported values are added when
  // they are taken ("S" and "I" only keep the count).
  startFromCarriedAndReported(W_REP_n);
  // 5.
  if (W_REP_n <= 0) LIQUIDAR();
  // 6.
  RESTAR();
  // 7. The posting gate.
  if (TBC.code(F::PROCNEG) == "S" ? GLO.W_VLR_LIQ != 0 : GLO.W_VLR_LIQ > 0) MVTLIQ();
}

void Lq090Module::LIQUIDAR() {
  // 1. Exactly "S", as stored.
  TBC.read(F::NPAG);
  if (TBC.text(F::NPAG) == "S") {
    debug([&] { return " Concepto " + conceptCode() + " no Liquidado por Npag S"; });
    return;
  }
  // 2-3. The days in configured index data.
  PROYECTO();
  if (TBC.code(F::REVDTRV) == "S" && LOC.HORASLAB == 0) {
    debug([&] { return " Concepto " + conceptCode() + " no Liquidado por RevDTRV: 0 dias"; });
    return;
  }
  // 4. The period gate.
  TBC.read(F::N_CON_PER);
  TBC.read(F::RESTVAC);
  gate.VERCONDICIONADOR(static_cast<std::uint8_t>(TBC.whole(F::N_CON_PER)), TBC.text(F::RESTVAC));
  if (gate.notLiquidated) {
    debug([&] {
      return " Concepto " + conceptCode() + " No Liquidado por Condicionador N_Con_Per " +
             std::to_string(TBC.whole(F::N_CON_PER)) + " RestVac " + TBC.trimmed(F::RESTVAC);
    });
    return;
  }
  // 5. The grouping of employees.
  TBC.read(F::MNJAGRUPEMP);
  const std::string byGrouping = TBC.code(F::MNJAGRUPEMP);
  if (byGrouping == "S") {
    TBC.read(F::AGRUPEMP);
    if (TBC.blank(F::AGRUPEMP)) {
      debug([&] { return " Concepto " + conceptCode() + " no Liquidado: AgrupEmp en blanco"; });
      return;
    }
  } else if (byGrouping == "O") {
    if (!employeeHasConceptDatum("LQ090")) {
      debug([&] {
        return " Concepto " + conceptCode() + " no Liquidado: el empleado no tiene el dato " +
               GLO.TAB_C.Dato.trim() + " de la agrupacion " + GLO.TAB_C.Agrup_Trab.trim();
      });
      return;
    }
  }
  // 6-7.
  TBC.read(F::AGRUP_CPT_AC);
  TBC.read(F::TPBASE);
  const std::string code = TBC.code(F::TPBASE);
  if (code != "NET" && code != "TIMP" && code != "RETR" && code != "FOMR" &&
      TBC.blank(F::AGRUP_CPT_AC))
    return;
  // 8-9. The factor of the operation.
  // A decimal comma is read as the point; a text that is not a number stops the concept.
  if (!readOperationNumber(F::DIVISOR)) return;
  if (!(TBC.number(F::DIVISOR) > 0)) TBC.setNumber(F::DIVISOR, 100);
  if (!readOperationNumber(F::PORCENTAJE, Sign::NotNegative)) return;
  TBC.setNumber(F::PORCENTAJE, rt::decDiv(TBC.number(F::PORCENTAJE), TBC.number(F::DIVISOR)));
  if (!(TBC.number(F::PORCENTAJE) > 0)) TBC.setNumber(F::PORCENTAJE, 1);
  // 10.
  TBC.read(F::OPERACION);
  TBC.read(F::TPTOPE);
  TBC.read(F::F_FINACU);
  TBC.read(F::AGRUP_CPT_BH);
  TBC.read(F::TIPCLD);
  if (TBC.blank(F::TIPCLD)) TBC.setText(F::TIPCLD, NOM.CALENDARIO.raw());
  debug([&] {
    return " LQ090 Concepto " + conceptCode() + " TpBase " + code + " Agrup_Cpt_AC " +
           TBC.trimmed(F::AGRUP_CPT_AC) + " Operacion " + TBC.trimmed(F::OPERACION) +
           " Porcentaje " + numberText(TBC.number(F::PORCENTAJE));
  });
  // 11.
  if (dispatch(code) == Outcome::End) return;
  finalOperation();
}

Outcome Lq090Module::dispatch(const std::string& code) {
  for (const MethodRow& row : methodTable()) {
    // The first letters told apart before the whole codes are compared (and measured).
    if (code[0] != row.code[0] || code != row.code) continue;
    return (this->*row.method)();
  }
  return noMatchingCode();
}

void Lq090Module::finalOperation() {
  // 1.
  TOPEMIN();
  REVPOROFI();
  // 2.
  if (!(W_VLR_d > 0)) return;
  // 3.
  const double f = TBC.number(F::PORCENTAJE);
  const std::string op = TBC.code(F::OPERACION);
  if (op == "/")
    GLO.W_VLR_LIQ += W_VLR_d / f;
  else if (op == "*")
    GLO.W_VLR_LIQ += W_VLR_d * f;
  else if (op == "%")
    GLO.W_VLR_LIQ += W_VLR_d * f / 100;
  else if (op == "F")
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ * W_VLR_d;
  else
    GLO.W_VLR_LIQ += W_VLR_d;
  // 4.
  if (W_HRS_d > 0) GLO.W_HRS_LIQ += W_HRS_d;
  debug([&] {
    return " LQ090 Base " + numberText(W_VLR_d) + " Operacion " + op + " GLO:W_VLR_LIQ " +
           numberText(GLO.W_VLR_LIQ) + " GLO:W_HRS_LIQ " + numberText(GLO.W_HRS_LIQ);
  });
}

void Lq090Module::TOPEMIN() {
  // 1.
  TBC.read(F::TOPEMIN);
  if (!(TBC.number(F::TOPEMIN) > 0)) return;
  // 2. A threshold: a base up to the minimum pays nothing.
  if (TBC.code(F::TPTOPE) != "M") {
    if (!(W_VLR_d > TBC.number(F::TOPEMIN))) W_VLR_d = 0;
    return;
  }
  // 3. A top-up to the minimum.
  if (!(W_VLR_d < TBC.number(F::TOPEMIN))) {
    W_VLR_d = 0;
    return;
  }
  TBC.read(F::AGRUPBASICO);
  w_HrsBasico_d = 0;
  if (!TBC.blank(F::AGRUPBASICO))
    w_HrsBasico_d = veks::O_BASELQ(TBC.text(F::AGRUPBASICO), EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (!(w_HrsBasico_d > 0)) {
    W_VLR_d = 0;
    return;
  }
  if (!(W_VLR_d > 0)) return;
  PROYECTETOPEMIN();
  DIASPROYECT();
  W_VLR_d = TBC.number(F::TOPEMIN) - W_VLR_d;
  debug([&] {
    return " LQ090 TopeMin " + numberText(TBC.number(F::TOPEMIN)) + " complemento " +
           numberText(W_VLR_d);
  });
}

void Lq090Module::PROYECTETOPEMIN() {
  // 1.
  TBC.read(F::AGRUPHRSPAG);
  if (TBC.blank(F::AGRUPHRSPAG)) return;
  // 2.
  w_HrsPagdasA_d = 0;
  w_HrsPagdas_d = veks::O_BASELQ(TBC.text(F::AGRUPHRSPAG), EMP.EMPLEADO, 1, GLO.WSUMAJU);
  // 3.
  TBC.read(F::SUMEHRSPAGANT);
  if (TBC.code(F::SUMEHRSPAGANT) != "N")
    w_HrsPagdasA_d = veks::O_SALPRO(TBC.text(F::AGRUPHRSPAG), EMP.EMPLEADO, EMP.TIPO_NOM,
                                    EMP.CLASE_NOM, GLO.F_I, GLO.F_FINAL, 1);
  // 4.
  w_HrsPagdas_d = w_HrsPagdas_d + w_HrsPagdasA_d + HRSVAC_d;
  HorasPrd_d = TNM.HORS_POR_MES;
  // 5. Below the month's hours (so the hours per month are positive here).
  if (w_HrsPagdas_d > 0 && w_HrsPagdas_d < HorasPrd_d)
    TBC.setNumber(F::TOPEMIN, TBC.number(F::TOPEMIN) / HorasPrd_d * w_HrsPagdas_d);
}

void Lq090Module::DIASPROYECT() {
  // 1.
  HorasPrd_d = 0;
  TBC.read(F::DIASLAB);
  if (TBC.blank(F::DIASLAB)) return;
  // 2.
  w_HrsPagdas_d = veks::O_DIASLBNET(GLO.F_I, GLO.F_F, TBC.trimmed(F::DIASLAB),
                                     static_cast<std::uint8_t>(TBC.number(F::DEBUG))) * TNM.HRS_DIA;
  // 3.
  if (!(w_HrsPagdas_d > 0)) return;
  HorasPrd_d = TNM.HORS_POR_MES;
  if (!divisible(HorasPrd_d, "TNM:HORS_POR_MES")) return;
  TBC.setNumber(F::TOPEMIN, TBC.number(F::TOPEMIN) / HorasPrd_d * w_HrsPagdas_d);
}

void Lq090Module::REVPOROFI() {
  // 1. "S" as stored, but for blanks.
  TBC.read(F::REVPOROFI);
  if (TBC.trimmed(F::REVPOROFI) != "S") return;
  // 2.
  const std::uint8_t selector = veks::O_TRAEDST_DTX("EMP", EMP.OFICIO, "Oficio");
  LOC.OFICIO = selector == 1 ? DTS.DESCRIPCION.raw() : DTX.DESCRIPCION.raw();
  // 3.
  if (!rt::contains(rt::upper(rt::trim(LOC.OFICIO)), "LIDER")) return;
  // 4.
  if (!readOperationNumber(F::OTROPORCENTAJE, Sign::NotNegative)) return;
  TBC.setNumber(F::OTROPORCENTAJE,
                rt::decDiv(TBC.number(F::OTROPORCENTAJE), TBC.number(F::DIVISOR)));
  if (TBC.number(F::OTROPORCENTAJE) > 0)
    TBC.setNumber(F::PORCENTAJE, TBC.number(F::OTROPORCENTAJE));
  debug([&] {
    return " LQ090 Oficio " + rt::trim(LOC.OFICIO) + " Porcentaje " +
           numberText(TBC.number(F::PORCENTAJE));
  });
}

double Lq090Module::stayDays(Day from, Day to) const {
  if (commercialCalendar()) return veks::commercialStayDays(from, to);
  return to - from + 1;
}

void Lq090Module::MANEJOFEBRERO() {
  sumdia_n = 0;
  const int day = rt::dayOf(GLO.F_FINAL);
  if (rt::monthOf(GLO.F_FINAL) == 2 && switchCode(NOM.CALENDARIO.raw()) == "C" &&
      (day == 28 || day == 29))
    sumdia_n = 30 - day;
}

}  // namespace lq090_detail

void LQ090() {
  lq090_detail::Lq090Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
