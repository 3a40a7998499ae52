// RCALL: the restriction call of a concept value for an employee with vacation activity, and
// its table of restriction procedures (LLAMADOGLOBAL).
#include "restriction/rcall.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/data/globals.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/novelties.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"
#include "restriction/fixed/fixed_procedures.h"
#include "restriction/restriction_values.h"
#include "restriction/rtgen/rtgen.h"

namespace tobra::restriction {

namespace {

using rt::numberText;

struct RestrictionRow {
  std::string_view code;
  RestrictionProcedure procedure;
};

// The restriction codes in the order they are compared, with their procedures. A row without a
// procedure (a test may empty one) is handled exactly like a code that names no procedure
// (traced, value withheld).
std::array<RestrictionRow, 27>& table() {
  static std::array<RestrictionRow, 27> rows{{
      {"RTDNC", RTDNC}, {"RTDNN", RTDNN}, {"RTDNP", RTDNP}, {"RTDSC", RTDSC},
      {"RTDSN", RTDSN}, {"RTDSP", RTDSP}, {"RTGEN", RTGEN}, {"RTNNC", RTNNC},
      {"RTNNN", RTNNN}, {"RTNNP", RTNNP}, {"RTNSC", RTNSC}, {"RTNSN", RTNSN},
      {"RTNSP", RTNSP}, {"RTPNC", RTPNC}, {"RTPNI", RTPNI}, {"RTPNN", RTPNN},
      {"RTPNP", RTPNP}, {"RTPSC", RTPSC}, {"RTPSN", RTPSN}, {"RTPSP", RTPSP},
      {"RTTNP", RTTNP}, {"RTVNC", RTVNC}, {"RTVNN", RTVNN}, {"RTVNP", RTVNP},
      {"RTVSC", RTVSC}, {"RTVSN", RTVSN}, {"RTVSP", RTVSP},
  }};
  return rows;
}

// The row of `code`: in upper case, trailing blanks dropped, compared whole (leading blanks are
// significant, so " RTGEN" names nothing).
RestrictionRow* rowFor(std::string_view code) {
  const std::string key = rt::upper(rt::rtrimView(code));
  for (RestrictionRow& row : table())
    if (row.code == key) return &row;
  return nullptr;
}

// A byte-wide switch read from a concept variable's text (the low byte of its whole value).
std::uint8_t byteOf(const std::string& text) {
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(rt::toInt(text)));
}

// RCALL's local data and routines.
class RestrictionCall {
 public:
  void run();

 private:
  void LLAMADOGLOBAL();
  bool associationConcept() const;
  double groupingRule();
  void walkSpells();
  double sumOfResults();
  void finish(double result);
  void noteAdvance(double result);

  rt::Text<4> Agrup_Cpt_BH;  // Rt:Agrup_Cpt_BH: grouping whose hours give the restricted value
  rt::Text<5> RsptNRep;      // Rt:RsptNRep: "S" leaves a reported concept's value untouched
  std::uint64_t failuresBefore_ = 0;  // failed reads of the library before the restriction
};

void RestrictionCall::run() {
  GLO.ANTICIPO = {};
  const std::string conceptCode = GLO.TAB_C.Concepto.raw();
  RT.DEBUG = byteOf(veks::VARCPTGEN(conceptCode, "No", "No", "Debug"));
  Agrup_Cpt_BH = veks::VARCPTGEN(conceptCode, "No", "No", "Rt:Agrup_Cpt_BH");
  if (RT.DEBUG != 0) {
    data::trace("");
    data::trace(" Inicia Recall glo:w_vac " + std::to_string(GLO.W_VAC) + " " +
                GLO.TAB_C.Pol_Restric.raw() + " " + GLO.TAB_C.Concepto.str() + " " +
                numberText(GLO.W_VLR_LIQ) + " " + std::to_string(RT.N_RCALL) + " " +
                Agrup_Cpt_BH.raw());
  }

  // Vacation already paid for the employee: every restricted value is withheld.
  if (RT.N_RCALL == 1) {
    GLO.STRING = "";
    return;
  }

  // Values reported for the concept are paid whole: flag and value stay as the caller set them.
  RsptNRep = veks::VARCPTGEN(conceptCode, "No", "No", "Rt:RsptNRep");
  if (rt::upper(rt::trimView(RsptNRep.raw())) == "S" && veks::O_NOVREP(conceptCode) > 0) return;

  RCAL.W_VLR_LIQ = GLO.W_VLR_LIQ;
  RGLO.REGQVAC = 0;
  RLOC.W_VAC = 0;
  QRCALL.free();
  failuresBefore_ = veks::readFailures();

  if (!rt::isBlank(Agrup_Cpt_BH.raw()) && !associationConcept()) {
    finish(groupingRule());
    return;
  }

  if (GLO.W_VAC == 9)
    walkSpells();
  else
    LLAMADOGLOBAL();
  finish(sumOfResults());
}

// An association concept of LQ012 values its association row; the grouping rule is not for it.
bool RestrictionCall::associationConcept() const {
  return rt::upper(rt::rtrimView(GLO.TAB_C.Pol_Period.raw())) == "LQ012" && ASE.COND_PER > 0 &&
         !ASE.CONCEPTO.blank();
}

// The concept's share for the grouping's hours in the run, out of the period's hours.
double RestrictionCall::groupingRule() {
  const double hours = veks::O_BASELQ(rt::trim(Agrup_Cpt_BH.raw()), EMP.EMPLEADO, 1, GLO.WSUMAJU);
  const double periodHours = TNM.DIAS_P * TNM.HRS_DIA;
  // A payroll type without days or hours per day has no period to share: nothing is allowed.
  double result = 0;
  if (hours > 0 && periodHours > 0) result = rt::safeDiv(GLO.W_VLR_LIQ * hours, periodHours);
  if (RT.DEBUG != 0)
    data::trace(" w_Base_H$  " + numberText(hours) + " Liquida " + numberText(result) +
                " loc:Tiempo " + numberText(periodHours) + " GLOW_VLR_LIQ$ " +
                numberText(GLO.W_VLR_LIQ));
  return result;
}

// Several spells in the period: the restriction procedure runs once per spell, with the
// spell's dates and state; the first spell's day vector serves every spell.
void RestrictionCall::walkSpells() {
  RLOC.W_VAC = 9;
  veks::forEachSpell([&](std::size_t number, const veks::GLOQVAC_Entry& spell) {
    // The entry is read before the procedure runs, which may read the spells queue itself.
    if (number == 1) {
      VECTORFECHA.FECHAS = spell.VECTORFECHA;
      if (RT.DEBUG == 2) {
        for (std::size_t d = 0; d < VECTORFECHA.FECHAS.size(); ++d) {
          const veks::VECTORFECHA_Slot& slot = VECTORFECHA.FECHAS[d];
          data::trace(" VECTORFECHA " + rt::formatDate(slot.FECHA, "@D12") + " " +
                      slot.NORMAL.raw() + " " + slot.VACACIONES.raw() + " " +
                      std::to_string(d + 1));
        }
      }
    }
    RGLO.REGQVAC = RGLO.REGQVAC + 1;
    LLAMADOGLOBAL();
  });
}

// The restriction procedure named by the concept's restriction code.
void RestrictionCall::LLAMADOGLOBAL() {
  if (const RestrictionRow* row = rowFor(GLO.TAB_C.Pol_Restric.raw());
      row != nullptr && row->procedure != nullptr) {
    row->procedure();
    return;
  }
  // Not an error for the run, but always reported: the concept's value is withheld.
  data::trace("Politica de Restricción " + rt::trim(GLO.TAB_C.Pol_Restric.raw()) +
              " No encontrada " + " Liquidacion Concepto " + GLO.TAB_C.Concepto.str());
}

// The sum of the values the procedure calls allowed and paid.
double RestrictionCall::sumOfResults() {
  if (RT.DEBUG != 0) data::trace(" RECORDS(QRCALL) " + std::to_string(QRCALL.records()));
  double result = 0;
  for (std::size_t i = 0; i < QRCALL.records(); ++i) {
    const QRCALL_Entry& e = QRCALL.entries()[i];
    const std::string number = std::to_string(i + 1);
    if (RT.DEBUG != 0)
      data::trace(" 1.QRCALL# " + number + " " + e.POL_RESTRIC.raw() + " " + e.CONCEPTO.str() +
                  " " + numberText(e.W_VLR_PRO) + " " + numberText(e.W_VLR_LIQ) + " " +
                  std::to_string(e.W_VAC) + " " + std::to_string(e.VERNOV) + " " +
                  e.STRING.raw());
    if (!entryCounts(e)) continue;
    result += e.W_VLR_LIQ;
    if (RT.DEBUG != 0) data::trace(" 2 QRCALL# " + number + " " + numberText(e.W_VLR_LIQ));
  }
  if (RT.DEBUG != 0)
    data::trace(" 1 Fin Recall Tbc:Pol_Restric " + GLO.TAB_C.Pol_Restric.raw() + " " +
                numberText(result));
  return result;
}

// A vacation that returns after the period end: what the restriction allowed beyond the value
// it received pays the days after the period in advance (the procedures add the value of those
// days, of the periods they cover or of the times the value is paid), from the day after the
// period end, or the leave when it comes later, to the day before the return (the last spell's,
// with several). The part is left for
// the movement writer with those days; the period that holds them subtracts it ("RA" of RTGEN
// through O_BASEMLQF). The part is the procedures' own sum, never revalued here.
void RestrictionCall::noteAdvance(double result) {
  const double received = RCAL.W_VLR_LIQ;
  if (!rt::isFiniteNumber(received) || !(result > received)) return;
  // The days the added value pays begin with the leave when the spell leaves after the period
  // end (the days before it are worked in the next period and paid there).
  const rt::Day first = std::max<rt::Day>(GLO.F_FINAL + 1, GLO.F_SAL_R);
  const rt::Day last = GLO.F_REG_R - 1;
  if (GLO.F_FINAL <= 0 || last < first) return;
  GLO.ANTICIPO.CONCEPTO = GLO.TAB_C.Concepto.raw();
  GLO.ANTICIPO.TOTAL = result;
  GLO.ANTICIPO.VALOR = result - received;
  GLO.ANTICIPO.F_DESDE = first;
  GLO.ANTICIPO.F_HASTA = last;
  if (RT.DEBUG != 0)
    data::trace(" RCALL ANTICIPO " + numberText(GLO.ANTICIPO.VALOR) + " DEL " +
                rt::formatDate(first, "@D12") + " AL " + rt::formatDate(last, "@D12"));
}

// The verdict: a positive (finite) result is posted; anything else withholds the value, and so
// does any read that failed while the value was restricted (for any spell): the restricted
// value would rest on rows that were not read.
void RestrictionCall::finish(double result) {
  const bool readFailed = veks::readFailures() != failuresBefore_;
  if (readFailed)
    data::trace(" RCALL LECTURA FALLIDA, NO SE LIQUIDA CONCEPTO " + GLO.TAB_C.Concepto.trim() +
                " EMPLEADO " + EMP.EMPLEADO.trim() + " Tbc:Pol_Restric " +
                GLO.TAB_C.Pol_Restric.trim());
  if (!readFailed && rt::isFiniteNumber(result) && result > 0) {
    GLO.W_VLR_LIQ = result;
    GLO.STRING = "1";
    noteAdvance(result);
  } else {
    GLO.STRING = "";
    // Withheld: the value stays as the procedures left it, unless it is not a number at all.
    if (!rt::isFiniteNumber(GLO.W_VLR_LIQ)) GLO.W_VLR_LIQ = 0;
  }
  QRCALL.free();
  if (RT.DEBUG != 0) {
    data::trace(" 2 Fin Recall Tbc:Pol_Restric " + GLO.TAB_C.Pol_Restric.raw() + " " +
                numberText(GLO.W_VLR_LIQ) + " " + GLO.STRING.raw());
    data::trace("");
  }
}

}  // namespace

void RCALL() {
  RestrictionCall call;
  call.run();
}

const std::vector<std::string_view>& restrictionCodes() {
  static const std::vector<std::string_view> codes = [] {
    std::vector<std::string_view> v;
    for (const RestrictionRow& row : table()) v.push_back(row.code);
    return v;
  }();
  return codes;
}

RestrictionProcedure restrictionProcedureFor(std::string_view code) {
  const RestrictionRow* row = rowFor(code);
  return row != nullptr ? row->procedure : nullptr;
}

bool setRestrictionProcedure(std::string_view code, RestrictionProcedure procedure,
                             RestrictionProcedure* previous) {
  RestrictionRow* row = rowFor(code);
  if (row == nullptr) return false;
  if (previous != nullptr) *previous = row->procedure;
  row->procedure = procedure;
  return true;
}

ScopedRestrictionProcedure::ScopedRestrictionProcedure(std::string_view code,
                                                       RestrictionProcedure procedure) {
  const RestrictionRow* row = rowFor(code);
  if (row == nullptr) return;
  code_ = row->code;  // the table's own text outlives the caller's
  registered_ = setRestrictionProcedure(code_, procedure, &previous_);
}

ScopedRestrictionProcedure::~ScopedRestrictionProcedure() {
  if (registered_) setRestrictionProcedure(code_, previous_);
}

}  // namespace tobra::restriction
