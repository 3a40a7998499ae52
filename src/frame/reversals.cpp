// Whether a concept's procedure posts the reversals (negative novelties) reported for it. Each
// procedure reads the novelty table in its own way, and only some of them post a value below 0:
//
//  - LQ004 (bonus) and LQ093 (commissions and advances) take the sum of the concept's reported
//    values (blank, "7" and "8" operations) and post any result but 0, whatever "ProcNeg" says;
//    LQ093 ignores the reported values under "RespetarNVN" "N".
//  - LQ003 (reported values) posts a group whose value or hours are not 0 under "ProcNeg" "S".
//  - LQ090 (generic concept) posts a result other than 0 under "ProcNeg" "S", and takes the
//    reported values only under "RespetarNVN" "S" or "I" (added to what it computes), "L" or "V"
//    (where a value carried in, operation "2", replaces them; "V" also ends without reported
//    hours); under any other value, blank included, it liquidates its own calculation.
//  - LQ002 (hours-based concepts) posts only a value greater than 0, and reads a negative novelty
//    only under "ProcNeg" "S" (exact). Novelty by novelty ("LiqIndv" "S" or blank) a novelty of
//    negative hours without a value is worth less than 0 and never posted; by group (consecutive
//    novelties of one cost centre, reference number and labour) the group's hours are priced
//    together, so a reversal inside a group whose net is positive is posted within it, one whose
//    net is 0 owes nothing (a group that takes hours off a reported value is refused: only the pricing would tell whether it
//    stays above 0). A negative value it never posts: a novelty without a positive value is
//    priced by its hours.
//  - Every other procedure posts only a value greater than 0.
//
// The employee is refused when a reversal would not be posted: its reversal dropped, he would be
// paid as if it had not been reported.
#include "frame/reversals.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "frame/dispatch.h"
#include "platform/data/globals.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/settings.h"

namespace tobra::frame {

namespace {

// A concept variable as the procedure holds it: cut to the width of its field.
std::string variable(const std::string& code, const char* name, std::size_t width) {
  const std::string v = veks::VARCPTGEN(code, "No", "No", name, 0);
  return std::string(rt::cutView(v, width));
}

bool ofConcept(const TBN_Entry& n, const std::string& code) {
  return rt::eqTrim(rt::trim(n.CONCEPTO.raw()), code);
}

// The operations whose values the reported-value sum (O_NOVREP) adds up.
bool reportedOperation(const TBN_Entry& n) {
  const std::string op = rt::trim(n.OPERACION.raw());
  return op.empty() || op == "7" || op == "8";
}

bool negative(const TBN_Entry& n) { return n.HORAS < 0 || n.VALOR < 0; }

// The procedures that take the sum of the reported values: a negative novelty of an operation
// the sum leaves out (a carried value, operation "2", counts only above 0) is never read.
std::string notInTheReportedSum(const std::string& code, std::string_view policy) {
  for (const TBN_Entry& n : GLO.TAB_N.entries())
    if (ofConcept(n, code) && negative(n) && !reportedOperation(n))
      return "el procedimiento " + std::string(policy) +
             " no toma una novedad negativa de operacion '" + rt::trim(n.OPERACION.raw()) +
             "' (solo suma las de operacion en blanco, 7 u 8)";
  return {};
}

// The concept's reported hours and its value carried in (operation "2"), as O_NOVREP sums them.
struct ReportedSums {
  double hours = 0, carried = 0;
};
ReportedSums reportedSums(const std::string& code) {
  ReportedSums s;
  for (const TBN_Entry& n : GLO.TAB_N.entries()) {
    if (!ofConcept(n, code)) continue;
    if (reportedOperation(n)) s.hours += n.HORAS;
    else if (rt::trim(n.OPERACION.raw()) == "2") s.carried += n.VALOR;
  }
  return s;
}

std::string generic(const std::string& code) {
  const std::string mode = rt::code(variable(code, "RespetarNVN", 1));
  const std::string shown =
      "variable RespetarNVN " + (mode.empty() ? std::string("en blanco") : "'" + mode + "'");
  if (mode != "S" && mode != "I" && mode != "L" && mode != "V")
    return "el procedimiento LQ090 no toma los valores reportados con la " + shown +
           " (los toma con S, I, L o V): liquida su propio calculo";
  if (rt::code(variable(code, "ProcNeg", 4)) != "S")
    return "el concepto no liquida valores negativos (variable ProcNeg distinta de S)";
  if (std::string fault = notInTheReportedSum(code, "LQ090"); !fault.empty()) return fault;
  const ReportedSums sums = reportedSums(code);
  if ((mode == "L" || mode == "V") && sums.carried > 0)
    return "el procedimiento LQ090 reemplaza los valores reportados por el valor trasladado "
           "(operacion 2) con la " + shown;
  if (mode == "V" && !(sums.hours > 0))
    return "el procedimiento LQ090 no liquida el concepto sin horas reportadas con la " + shown;
  return {};
}

// LQ002 by group: each run of consecutive novelties of the concept with one cost centre,
// reference number and labour is priced as one movement, posted when its value is above 0. The
// value is the group's positive novelty values plus its other novelties' hours at the hour's
// price: with no value it has the sign of the hours; with a value, hours below 0 may or may not
// take it to 0 or less, which only the pricing tells. Hours on both sides of a salary change are
// priced at the two salaries: the net hours tell the sign unless the salary fell in the period.
std::string hoursGroups(const std::string& code) {
  const auto& entries = GLO.TAB_N.entries();
  std::size_t i = 0;
  while (i < entries.size() && !ofConcept(entries[i], code)) ++i;
  while (i < entries.size() && ofConcept(entries[i], code)) {
    const TBN_Entry& first = entries[i];
    double values = 0, hours = 0;
    bool reversal = false;
    for (; i < entries.size() && ofConcept(entries[i], code); ++i) {
      const TBN_Entry& n = entries[i];
      if (!(rt::eqTrim(n.CCOSTO.raw(), first.CCOSTO.raw()) &&
            rt::eqTrim(n.N_PRESTAMO.raw(), first.N_PRESTAMO.raw()) &&
            rt::eqTrim(n.LABOR.raw(), first.LABOR.raw())))
        break;
      if (rt::trim(n.OPERACION.raw()) == "3") continue;
      if (n.VALOR > 0) {
        values += n.VALOR;
      } else {
        hours += n.HORAS;
        if (n.HORAS < 0) reversal = true;
      }
    }
    if (!reversal) continue;
    const std::string group = "el grupo de novedades del concepto del centro de costo " +
                              rt::trim(first.CCOSTO.raw()) + " (variable LiqIndv distinta de S)";
    if (values > 0 && hours < 0)
      return group + " resta " + rt::numberText(-hours) +
             " horas a un valor reportado y el procedimiento LQ002 solo graba un valor mayor que "
             "0, que no se sabe sin valorar las horas";
    // A group whose hours come to exactly 0 (a reversal of everything reported) owes nothing:
    // LQ002 posts nothing, which is the right money, so the employee is not refused for it.
    if (values <= 0 && hours < 0)
      return group + " suma " + rt::numberText(hours) +
             " horas y el procedimiento LQ002 no graba un valor de 0 o menos";
  }
  return {};
}

std::string hoursBased(const std::string& code) {
  // "ProcNeg" and "LiqIndv" as LQ002 compares them: exactly, trailing blanks aside.
  if (rt::rtrimView(variable(code, "ProcNeg", 1)) != "S")
    return "el concepto no liquida valores negativos (variable ProcNeg distinta de S)";
  for (const TBN_Entry& n : GLO.TAB_N.entries()) {
    if (!ofConcept(n, code) || !negative(n)) continue;
    if (rt::trim(n.OPERACION.raw()) == "3")
      return "el procedimiento LQ002 no liquida una novedad de operacion 3";
    if (n.VALOR < 0)
      return "el procedimiento LQ002 valora las horas de una novedad sin valor positivo y no graba "
             "un valor negativo";
  }
  const std::string perNovelty(rt::rtrimView(variable(code, "LiqIndv", 5)));
  if (perNovelty.empty() || perNovelty == "S") {
    for (const TBN_Entry& n : GLO.TAB_N.entries())
      if (ofConcept(n, code) && n.HORAS < 0 && !(n.VALOR > 0))
        return "el procedimiento LQ002 liquida cada novedad por separado (variable LiqIndv S o "
               "en blanco) y no graba una de valor 0 o menos";
    return {};
  }
  return hoursGroups(code);
}

}  // namespace

std::string reversalNotPosted(const std::string& code) {
  std::string_view policy;
  bool listed = false;
  for (const TBC_Entry& e : GLO.TAB_C.entries())
    if (rt::eqCode(e.Concepto.raw(), code)) {
      policy = dispatchedPolicy(e.Pol_Period.raw());
      listed = true;
      break;
    }
  if (!listed) return "el concepto no esta en la tabla de conceptos de la nomina";
  if (policy == "LQ004") return notInTheReportedSum(code, policy);
  if (policy == "LQ093") {
    if (rt::code(variable(code, "RespetarNVN", 1)) == "N")
      return "el procedimiento LQ093 no toma los valores reportados con la variable RespetarNVN "
             "'N': liquida su propio calculo";
    return notInTheReportedSum(code, policy);
  }
  if (policy == "LQ003") {
    if (rt::code(variable(code, "ProcNeg", 4)) != "S")
      return "el concepto no liquida valores negativos (variable ProcNeg distinta de S)";
    return {};
  }
  if (policy == "LQ090") return generic(code);
  if (policy == "LQ002") return hoursBased(code);
  if (policy.empty())
    return "la politica del concepto no tiene procedimiento que grabe valores negativos";
  return "el procedimiento " + std::string(policy) +
         " del concepto no graba valores negativos (aun con ProcNeg S)";
}

}  // namespace tobra::frame
