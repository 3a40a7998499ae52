// O_CPTOS: the concept loop of one employee. Every entry of the concept table is read, its
// working registers reset, and the driver's filters decide whether the concept is liquidated in
// this run and under which liquidation policy; a concept that passes gets its prorating flag and
// rounding code and is dispatched (CASE_). After the dispatch the liquidated value of a
// calculated benefit-template concept is written back to the template row.
#include <cstdint>
#include <forward_list>
#include <memory>
#include <string>
#include <vector>

#include "frame/run_context.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/employee_vars.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/call_log.h"
#include "platform/veks/lists.h"
#include "platform/veks/novelties.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/settings.h"

namespace tobra::frame {

namespace {

// The concept variables the loop reads (relation "No", qualifier "No"): a slot of the run's
// memo, the name, and the number of characters the loop keeps of it (0: read as a byte number:
// trace switches, conditioner numbers, flags).
struct LoopVariable {
  std::uint8_t slot;
  const char* name;
  std::uint8_t width;
};
// The texts read for every concept come first, so their slots lie side by side.
constexpr LoopVariable kEMVSindicato{0, "EMVSindicato", 100};
constexpr LoopVariable kEMVSeccion{1, "EMVSeccion", 100};
constexpr LoopVariable kREDONDEO{2, "REDONDEO", 8};
constexpr LoopVariable kValidaCptos{3, "ValidaCptos", 20};
constexpr LoopVariable kDebug{4, "Debug", 0};
constexpr LoopVariable kLiqPrdVacDin{5, "Liq:PrdVacDin", 4};
constexpr LoopVariable kPolitica{6, "Politica", 8};
constexpr LoopVariable kForzaNormal{7, "ForzaNormal", 4};
constexpr LoopVariable kLqeLiqNov{8, "Lqe:LiqNov", 5};
constexpr LoopVariable kTpPlt{9, "TpPlt", 20};
constexpr LoopVariable kEssEpr{10, "EssEpr", 20};
constexpr LoopVariable kEssSrv{11, "EssSrv", 20};
constexpr LoopVariable kRevVarSer{12, "RevVarSer", 4};
constexpr LoopVariable kPagVac{13, "PagVac", 5};
constexpr LoopVariable kNPagCptoN{14, "NPagCptoN", 5};
constexpr LoopVariable kNPagCptoA{15, "NPagCptoA", 5};
constexpr LoopVariable kNPagCptoD{16, "NPagCptoD", 5};
constexpr LoopVariable kNPagCptoV{17, "NPagCptoV", 5};
constexpr LoopVariable kNConPer{18, "N_Con_Per", 0};
constexpr LoopVariable kSoloNVN{19, "SoloNVN", 5};
constexpr LoopVariable kMnjSoloPag{20, "MnjSoloPag", 4};
constexpr LoopVariable kSoloPag{21, "SoloPag", 4};
constexpr LoopVariable kOrigen{22, "Origen", 20};
constexpr LoopVariable kLIQNOVREPORIG{23, "LIQ:NOVREPORIG", 4};
constexpr LoopVariable kPROMPRORRATEO{24, "PROMPRORRATEO", 0};
constexpr LoopVariable kValidaAcum{25, "ValidaAcum", 20};
constexpr std::size_t kLoopVariables = 26;

// The tests the filters make of a text variable, worked out once when it is read: most
// filters only ask whether a switch is "S" (or "N", "I", "U"), so nearly every read of the loop
// is answered from the few bytes at the head of the concept's memo.
enum VariableFlag : std::uint8_t {
  kIsBlank = 1,   // blanks only
  kIsS = 2,       // "S" as a code (trimmed, any case)
  kIsN = 4,       // "N" as a code
  kIsI = 8,       // "I" as a code
  kIsU = 16,      // "U" as a code
  kIsExactS = 32  // "S" trimmed, case kept
};
std::uint8_t flagsOf(std::string_view text) {
  std::uint8_t f = 0;
  if (rt::isBlank(text)) f |= kIsBlank;
  if (rt::eqCode(text, "S")) f |= kIsS;
  if (rt::eqCode(text, "N")) f |= kIsN;
  if (rt::eqCode(text, "I")) f |= kIsI;
  if (rt::eqCode(text, "U")) f |= kIsU;
  if (rt::eqTrim(rt::trimView(text), "S")) f |= kIsExactS;
  return f;
}

// What the loop has read of one concept's variables in this run. They do not depend on the
// employee, and the concept variables are read once per run, so each is asked once per run and
// concept instead of once per employee and concept.
// The code, what is known, the byte numbers and the texts' flags come first, so the look-up of
// a concept and nearly all its reads touch the same cache line or two.
struct ConceptVariables {
  std::string code;
  std::uint32_t known = 0;  // bit `slot`: text[slot] / byte[slot] / flags[slot] hold the answer
  std::uint8_t byte[kLoopVariables] = {};
  std::uint8_t flags[kLoopVariables] = {};  // flagsOf(text[slot])
  std::string text[kLoopVariables];
};

// The memo of the calling thread's run: forgotten whenever the run caches are (every run
// entry), so a run sees the variables as its own read of them stood.
ConceptVariables& conceptVariables(const std::string& code) {
  struct Memo {
    unsigned long generation = 0;
    bool used = false;
    std::vector<std::unique_ptr<ConceptVariables>> concepts;
    std::size_t last = 0;  // the concept asked last; concepts.size() when none
  };
  static thread_local Memo memo;
  const unsigned long generation = veks::runCacheGeneration();
  if (!memo.used || memo.generation != generation) {
    memo.concepts.clear();
    memo.last = 0;
    memo.generation = generation;
    memo.used = true;
  }
  const std::size_t n = memo.concepts.size();
  // Every employee walks the concept table in the same order: the concept asked is nearly
  // always the one asked last or the one remembered after it.
  if (memo.last < n && memo.concepts[memo.last]->code == code) return *memo.concepts[memo.last];
  if (n > 0) {
    const std::size_t after = memo.last + 1 < n ? memo.last + 1 : 0;
    if (memo.concepts[after]->code == code) return *memo.concepts[memo.last = after];
  }
  for (std::size_t i = 0; i < n; ++i)
    if (memo.concepts[i]->code == code) return *memo.concepts[memo.last = i];
  memo.concepts.push_back(std::make_unique<ConceptVariables>());
  memo.concepts.back()->code = code;
  memo.last = n;
  return *memo.concepts.back();
}

// Asks the library for a variable as the loop keeps it.
void ask(const std::string& code, const LoopVariable& v, std::string& text, std::uint8_t& byte) {
  std::string value = veks::VARCPTGEN(code, "No", "No", v.name);
  if (v.width == 0) byte = static_cast<std::uint8_t>(rt::toInt(value));
  else text = rt::cut(value, v.width);
}

// The variable `v` of the concept whose memo is `c` (nullptr: asked of the library each time).
const ConceptVariables* remembered(ConceptVariables* c, const std::string& code,
                                   const LoopVariable& v) {
  if (c == nullptr) return nullptr;
  const std::uint32_t bit = 1u << v.slot;
  if ((c->known & bit) == 0) {
    const std::uint64_t failures = veks::readFailures();
    ask(code, v, c->text[v.slot], c->byte[v.slot]);
    if (veks::readFailures() != failures) return nullptr;
    c->flags[v.slot] = flagsOf(c->text[v.slot]);
    c->known |= bit;
  }
  return c;
}

}  // namespace

// The variables of the concept being filtered: its memo found once for all the loop's reads
// (the payment switches and the enrolment check included). With the call log on every ask goes
// to the library, so the log shows each one; an answer given while a read failed is not kept.
// The texts are handed out by reference: the memo's own, or the library's answers, which the
// filtering keeps here for as long as it lasts.
struct LoopConcept {
  const std::string& code;
  ConceptVariables* memo;
  unsigned long generation;  // the memo's; a later one has forgotten it
  mutable std::forward_list<std::string> answers = {};
};

namespace {

LoopConcept askedOf(const std::string& code) {
  if (veks::callLogOn()) return {code, nullptr, 0};
  ConceptVariables* memo = &conceptVariables(code);
  return {code, memo, veks::runCacheGeneration()};
}
ConceptVariables* memoOf(const LoopConcept& a) {
  if (a.memo == nullptr) return nullptr;
  if (veks::runCacheGeneration() != a.generation) return &conceptVariables(a.code);
  return a.memo;
}

std::string fromLibrary(const std::string& code, const LoopVariable& v) {
  std::string text;
  std::uint8_t byte = 0;
  ask(code, v, text, byte);
  return text;
}
std::uint8_t byteFromLibrary(const std::string& code, const LoopVariable& v) {
  std::string text;
  std::uint8_t byte = 0;
  ask(code, v, text, byte);
  return byte;
}

const std::string& variable(const LoopConcept& a, const LoopVariable& v) {
  ConceptVariables* memo = memoOf(a);
  if (memo != nullptr && (memo->known & (1u << v.slot)) != 0) return memo->text[v.slot];
  if (const ConceptVariables* c = remembered(memo, a.code, v)) return c->text[v.slot];
  return a.answers.emplace_front(fromLibrary(a.code, v));
}

std::uint8_t byteVariable(const LoopConcept& a, const LoopVariable& v) {
  ConceptVariables* memo = memoOf(a);
  if (memo != nullptr && (memo->known & (1u << v.slot)) != 0) return memo->byte[v.slot];
  if (const ConceptVariables* c = remembered(memo, a.code, v)) return c->byte[v.slot];
  return byteFromLibrary(a.code, v);
}

// The flags of a text variable: flagsOf(variable(a, v)), read as the variable is.
std::uint8_t flagsOfVariable(const LoopConcept& a, const LoopVariable& v) {
  ConceptVariables* memo = memoOf(a);
  if (memo != nullptr && (memo->known & (1u << v.slot)) != 0) return memo->flags[v.slot];
  if (const ConceptVariables* c = remembered(memo, a.code, v)) return c->flags[v.slot];
  return flagsOf(fromLibrary(a.code, v));
}
bool is(const LoopConcept& a, const LoopVariable& v, VariableFlag flag) {
  return (flagsOfVariable(a, v) & flag) != 0;
}

// A code compared trimmed and in upper case.
using rt::eqCode;

// The kind of run as the filters test it: 'P', 'V', 'D' or 'N' whatever its case and blanks,
// 0 for any other kind (the filters treat those as a normal run without its switches).
char kindOfRun(std::string_view tipnmn) {
  const std::string_view k = rt::trimView(tipnmn);
  if (k.size() != 1) return 0;  // none of the four, whose upper cases are one byte each
  char c = k[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  return c == 'P' || c == 'V' || c == 'D' || c == 'N' ? c : 0;
}

}  // namespace

void RunContext::O_CPTOS() {
  LOC.DEBUGEMP = LOC.DEBUG;
  GLO.VALOR_A = 0;
  LOC.CONTCPT = 0;
  LOC.ENTRADASCPT = static_cast<std::int32_t>(GLO.TAB_C.records());
  for (std::int32_t i = 1; i <= GLO.N_CPT; ++i) {
    // An entry that cannot be read would leave the previous concept in the buffer and
    // liquidate it a second time: the walk ends there instead.
    if (GLO.TAB_C.get(static_cast<std::size_t>(i)) != 0) break;
    if (!FILTRACPTO_(static_cast<std::size_t>(i))) continue;
    CASE_();
    // The concept's end time is only traced: the clock is read for the trace alone.
    if (LIQ.DEBUGTIME != 0) {
      LOC.HRAFINCPT = rt::clockTime();
      data::trace(" 4. TIEMPO DE LIQUIDACION " + EMP.EMPLEADO.trim() + " CONCEPTO " +
                  LOC.CONCEPTO.trim() + " POLITICA " + GLO.TAB_C.Pol_Period.trim() + " " +
                  rt::timeSpan(LOC.HRAINICPT, LOC.HRAFINCPT, " Tiempo = ") +
                  " Records(GLO:QACU) " + std::to_string(GLO.QACU.records()));
    }
    VERQEMPC();
  }
}

bool RunContext::FILTRACPTO_(std::size_t entry) {
  // 1. Progress values, registers and posting context; the novelty buffer holds no novelty of
  //    an earlier concept (the origin check below and the procedures look novelties up in it).
  GLO.TAB_N.clearBuffer();
  resetForConcept(entry, EMP.CCOSTO.raw());
  ++LOC.CONTCPT;
  GLO.REGCPT = LOC.ENTRADASCPT > 0
                   ? static_cast<std::int32_t>(static_cast<std::int64_t>(LOC.CONTCPT) * 1000 /
                                               LOC.ENTRADASCPT)
                   : 0;
  LOC.HRAINICPT = rt::clockTime();
  // The concept's code, just set from the entry right-trimmed (nothing the filters call sets it).
  const std::string& code = LOC.CONCEPTO.raw();
  const LoopConcept asked = askedOf(code);
  const char kind = kindOfRun(GLO.TIPNMN.raw());

  // 2. The concept's own trace switch.
  LOC.DEBUG = byteVariable(asked, kDebug);
  if (LOC.DEBUG != 0)
    data::trace(" ------------INICIA CONCEPTO " + code + " " + EMP.EMPLEADO.trim() + " " +
                EMP.ESTADO.trim() + " " + LOC.CTROLVACDIN.trim() + " " +
                rt::upper(rt::trimView(GLO.TIPNMN.raw())));

  // 3. Vacation-in-money control of a vacation-staff run.
  if (LOC.CTROLVACDIN == "1" && kind == 'P' &&
      !is(asked, kLiqPrdVacDin, kIsExactS))
    return false;

  // 4. The employee's union for this concept (never skips).
  EMVSINDICATO(variable(asked, kEMVSindicato), variable(asked, kEMVSeccion));

  // 5. The run-wide switch traces only the first concept of the employee without a switch.
  LOC.DEBUGCPT = LOC.DEBUG;
  if (LOC.DEBUG == 0) {
    LOC.DEBUG = LOC.DEBUGEMP;
    LOC.DEBUGEMP = 0;
  }

  // 6. Retired and retiring employees.
  const std::string pol03 = VSY.POL_03.raw();
  if (LOC.Ret_n == 1 && GLO.IND_CONVENIO == 0) {
    if (GLO.N_NVN == 0) return false;
    if (!(LOC.LQE_NORMAL == "S") ||
        (eqCode(LOC.CTROLRET.raw(), "X") && eqCode(code, VSY.CPTO_BAS.raw()))) {
      GLO.TAB_C.Pol_Period = rt::trimView(pol03);
      MOD.SINN_CON_PER = 0;
    }
  } else if (LOC.Ret_n == 1) {
    if (!(LOC.RETEMPV_n == 1 && GLO.N_NVN != 0)) return false;
  } else if (LOC.Ret_n == 2) {
    const std::string_view control = LOC.CTROLRET.raw();
    if (!eqCode(control, "S") && !eqCode(control, "H") && !eqCode(control, "X")) return false;
  }

  // 7. The liquidation policy by run kind.
  if (kind == 'V' || kind == 'D') {
    GLO.TAB_C.Pol_Period = rt::trimView(pol03);
    if (LOC.LIQNORMAL == "S") {
      const std::string own = rt::code(variable(asked, kPolitica));
      if (rt::contains(own, "LQ") && kind == 'V' && LOC.CONPER == 0) GLO.TAB_C.Pol_Period = own;
      if (kind == 'D' && is(asked, kForzaNormal, kIsS))
        GLO.TAB_C.Pol_Period = LOC.POLPERIODO;
    } else {
      MOD.SINN_CON_PER = 0;
    }
  } else if (kind == 'N' && LOC.Ret_n == 1) {
    if ((LOC.LQE_NORMAL == "S" || LOC.LIQNORMAL == "S") && !eqCode(LOC.POLPERIODO.raw(), pol03)) {
      GLO.TAB_C.Pol_Restric.clear();
      if (LOC.DEBUG != 0)
        data::trace(" Por Glo:TipNmn " + rt::upper(rt::trimView(GLO.TIPNMN.raw())) +
                    " Blanquear la TBC:Pol_Restric " + code);
    }
    if (LOC.LQE_NORMAL == "N") {
      if (is(asked, kLqeLiqNov, kIsExactS)) GLO.TAB_C.Pol_Period = rt::trimView(pol03);
    } else {
      MOD.SINN_CON_PER = 0;
    }
  }

  // 8. The reported-values policy liquidates only reported values.
  if (eqCode(GLO.TAB_C.Pol_Period.raw(), pol03) && GLO.N_NVN == 0) return false;

  // 9. Concepts of the contribution policy need a matching social-security enrolment.
  LOC.PASASS = 0;
  if (eqCode(GLO.TAB_C.Pol_Period.raw(), LOC.VALIDACPTSS.raw())) {
    if (!ENROLMENTMATCH_(asked)) return false;
    LOC.PASASS = 1;
  }

  // 10. No policy, nothing to liquidate.
  if (GLO.TAB_C.Pol_Period.blank()) return false;

  // 11. Payment switches of the run kind.
  if (!PAYMENTSWITCHES_(asked, kind)) return false;

  // 12. Only-paid control.
  if (is(asked, kMnjSoloPag, kIsS) && !is(asked, kSoloPag, kIsS))
    return false;

  // 13. Novelty origin.
  if (is(asked, kOrigen, kIsN)) {
    if (!is(asked, kLIQNOVREPORIG, kIsS)) {
      if (LOC.DEBUG != 0) data::trace(" Concepto " + code + " No liquidado por Origen ");
      return false;
    }
    GLO.TAB_N.CONCEPTO = code;
    if (GLO.TAB_N.getKey(&TBN_Entry::CONCEPTO) != 0) {
      if (LOC.DEBUG != 0) data::trace(" EN ORIGEN NO ENCONTRO NOVEDADES REPORTADAS  ");
      return false;
    }
    if (LOC.DEBUG != 0) data::trace(" CONTINUAR PORQUE TIENE NOVEDADES");
  }

  // 14. Prorating flag and rounding code of the entry.
  GLO.TAB_C.PromProrrateo = byteVariable(asked, kPROMPRORRATEO);
  GLO.TAB_C.Redondeo.update(variable(asked, kREDONDEO));
  // Nearly always blank: only a grouping that is set is copied.
  const std::string_view grouping = rt::trimView(variable(asked, kValidaCptos));
  const std::string groupCode = grouping.empty() ? std::string() : std::string(grouping);
  const bool withEarlier = is(asked, kValidaAcum, kIsS);
  if (GLO.TAB_C.Redondeo.blank() && !LOC.REDONDEO.blank()) GLO.TAB_C.Redondeo = LOC.REDONDEO;

  // 15. A grouping with a positive value blocks the concept.
  LOC.VALIDACPT = 0;
  if (!groupCode.empty()) {
    double v = veks::O_BASELQ(groupCode, EMP.EMPLEADO, 0, GLO.WSUMAJU);
    if (withEarlier) {
      const double earlier = veks::O_SALPRO(groupCode, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                            GLO.F_I, GLO.F_INICIAL, 0);
      if (earlier > 0) v += earlier;
    }
    LOC.VALIDACPT = rt::isFiniteNumber(v) ? v : 0;
    if (LOC.VALIDACPT > 0) return false;
  }

  // 16. A contract expiring inside the period ends the concept's period there.
  if (LOC.F_VCMT_CONTR_F > 0) GLO.F_FINAL = LOC.F_VCMT_CONTR_F;
  return true;
}

bool RunContext::ENROLMENTMATCH_(const LoopConcept& filtered) {
  const bool anyEntity = is(filtered, kTpPlt, kIsU);
  const std::string entity = rt::code(variable(filtered, kEssEpr));
  const std::string services = rt::code(variable(filtered, kEssSrv));
  const bool serviceList = is(filtered, kRevVarSer, kIsExactS);
  std::string service;  // one buffer for every enrolment's service code
  for (const auto& e : QESE.entries()) {
    bool serviceMatches;
    if (serviceList) {
      service.clear();
      rt::appendCode(service, e.SERVICIO.raw());
      serviceMatches = rt::contains(services, service);
    } else {
      serviceMatches = eqCode(e.SERVICIO.raw(), services);
    }
    if (!serviceMatches) continue;
    if (anyEntity || eqCode(e.EMP_SS.raw(), entity)) return true;
  }
  return false;
}

bool RunContext::PAYMENTSWITCHES_(const LoopConcept& filtered, char kind) {
  // Each switch is read where it was always read (the call log shows the reads in order) and
  // tested at once.
  if (kind == 'P') {
    if (eqCode(MOD.CPAGPERVAC.raw(), "S")) {
      const std::uint8_t pay = flagsOfVariable(filtered, kPagVac);
      if ((pay & kIsN) != 0) return false;
      if ((pay & kIsI) != 0 && is(filtered, kNPagCptoN, kIsS)) return false;
    }
  } else if (kind == 'D') {
    // A run of the current period ("D") is read under the additional-period switch: with
    // "liq:CPagPerAdc" S the concept's "NPagCptoA" is read first, whatever follows, and skips
    // the concept; only a retiree under "lqd:SoloLqd" S is skipped by "NPagCptoD" instead, and
    // "NPagCptoA" then does not count. There is no switch of the "D" kind of its own.
    if (eqCode(LOC.CPAGPERADC.raw(), "S")) {
      const bool additional = is(filtered, kNPagCptoA, kIsS);
      if (LOC.Ret_n == 1 && eqCode(LOC.SOLOLQD.raw(), "S")) {
        if (is(filtered, kNPagCptoD, kIsS)) return false;
      } else if (additional) {
        return false;
      }
    }
  } else if (kind == 'V') {
    if (eqCode(LOC.CPAGPERADC.raw(), "S")) {
      const bool reported = is(filtered, kNPagCptoV, kIsS);
      LOC.CONPERCPT = veks::O_CONPER(byteVariable(filtered, kNConPer));
      if (reported || LOC.CONPERCPT == 0) return false;
      if (!is(filtered, kNPagCptoN, kIsS)) return false;
      if (LOC.DEBUG != 0) data::trace(" PASA VALIDACION CONCEPTO " + filtered.code);
    } else if (is(filtered, kNPagCptoV, kIsS)) {
      return false;
    }
  } else {
    if (is(filtered, kSoloNVN, kIsS)) {
      LOC.NOVREPCPT = veks::O_NOVREP(filtered.code);
      if (LOC.NOVREPCPT <= 0) return false;
    }
    if (eqCode(LOC.CPAGPERNOR.raw(), "S") && is(filtered, kNPagCptoN, kIsS))
      return false;
  }
  return true;
}

void RunContext::EMVSINDICATO(const std::string& unionVariable, const std::string& sections) {
  if (rt::isBlank(unionVariable) || rt::isBlank(sections)) return;
  bool found = false;
  const std::string list = LEER_EMV(rt::trim(unionVariable));
  if (!rt::isBlank(list)) {
    CARGARSIND(list);
    const std::string wanted = rt::upper(rt::trim(sections));
    for (const QSIND_Entry& u : LOC.QSIND.entries()) {
      const std::string code = rt::upper(rt::trim(u.SINDICATO.raw()));
      if (code.empty() || !rt::contains(wanted, code)) continue;
      EMP.SECCION = rt::trim(u.SINDICATO.raw());
      found = true;
      break;
    }
    GLO.QTX.free();
    LOC.QSIND.free();
  }
  if (!found) EMP.SECCION = "NA";
}

std::string RunContext::LEER_EMV(const std::string& variableName) {
  EMV.clear();
  EMV.EMPLEADO = EMP.EMPLEADO;
  EMV.VARIABLE_ = variableName;
  if (EMV.get(EMV.EMVLLAVE) != 0) return {};
  return rt::cut(EMV.DATO.raw(), 100);
}

void RunContext::CARGARSIND(const std::string& list) {
  GLO.QTX.free();
  LOC.QSIND.free();
  if (rt::contains(list, ",")) {
    veks::O_BUSCAGR("(" + rt::trim(list) + ")", 99);
    for (const QTX_Entry& item : GLO.QTX.entries()) {
      if (item.TEXTO.blank()) continue;
      LOC.QSIND.SINDICATO = rt::trim(item.TEXTO.raw());
      LOC.QSIND.add();
    }
    GLO.QTX.free();
  } else {
    LOC.QSIND.SINDICATO = rt::trim(list);
    LOC.QSIND.add();
  }
}

void RunContext::VERQEMPC() {
  if (LOC.QEMPC.records() == 0) return;
  for (const auto& row : LOC.QEMPC.entries()) {
    if (!eqCode(row.CONCEPTO.raw(), LOC.CONCEPTO.raw()) || !(row.CALCULADO == "1")) continue;
    const double v = BUSCARCPTMLQ();
    if (!(v > 0) || !rt::isFiniteNumber(v)) continue;
    EMPC.clear();
    EMPC.EMPLEADO = EMP.EMPLEADO;
    EMPC.CNSEMPB = rt::trim(GLO.HSLCNMED.raw());
    EMPC.CONCEPTO = LOC.CONCEPTO;
    if (EMPC.get(EMPC.EMPCLLAVE) != 0) continue;
    EMPC.VALORLIQ = v;
    if (EMPC.put() != 0)
      data::trace(" No se actualizo el valor liquidado de la plantilla " + EMPC.CNSEMPB.trim() +
                  " Concepto " + LOC.CONCEPTO.trim() + " Empleado " + EMP.EMPLEADO.trim());
  }
}

double RunContext::BUSCARCPTMLQ() {
  double v = 0;
  for (const QMLQ_Entry& m : GLO.QMLQ.entries())
    if (eqCode(m.CONCEPTO.raw(), LOC.CONCEPTO.raw()) && rt::isFiniteNumber(m.VALOR)) v += m.VALOR;
  return v;
}

}  // namespace tobra::frame
