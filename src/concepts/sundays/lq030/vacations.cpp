// LQ030: the counting window fitted to the employee's vacations (under "DiasVac" "S") and
// retirement (under "Rev_Retiro" "S"): days on vacation are not paid as Sundays or holidays, a
// vacation that ends inside the period starts the count at the return, and a retired employee's
// count ends on the retirement date.
#include <string>

#include "concepts/common/vacation_suspension.h"
#include "concepts/sundays/lq030/lq030_module.h"
#include "platform/data/module_values.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/trace.h"
#include "platform/runtime/text.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq030_detail {

namespace {

bool is(std::string_view value, std::string_view code) { return rt::eqCode(value, code); }

}  // namespace

void Lq030Module::VERVAC() {
  EXIT_n = 0;
  TBC.DIASVAC = vars.asRead("DiasVac");
  if (!is(TBC.DIASVAC.raw(), "S")) return;
  if (GLO.W_VAC == 9) {
    // The rules of each spell apply in turn to the same window.
    LOC.W_VAC = GLO.W_VAC;
    std::size_t walked = 0;
    veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
      ++walked;
      GLOVER_VAC();
    });
    GLO.W_VAC = LOC.W_VAC;  // the dates stay the last spell's
    if (walked == 0) EXIT_n = 1;
  } else {
    GLOVER_VAC();
  }
}

void Lq030Module::GLOVER_VAC() {
  const Day start = GLO.F_INICIAL;
  const Day end = GLO.F_FINAL;
  const bool basePending = is(GLO.BAS_PEN_V.raw(), "S");
  const std::string periodKind = rt::trim(MOD.TIPOPERIODO.raw());
  switch (GLO.W_VAC) {
    case 2:  // leaves in the period
      if (periodKind == "V") {
        if (GLO.F_SAL_R <= end) {
          if (!basePending)
            FchFnl_d = GLO.F_SAL_R - 1;
          else
            FchIni_d = GLO.F_SAL_R;
        }
      } else if (GLO.F_SAL_R > end && !basePending) {
        FchFnl_d = GLO.F_SAL_R - 1;  // up to the day before leaving, beyond the period
      }
      break;
    case 1:  // on vacation the whole period: neither counted nor posted
      LOC.PROCEDURERETURN = 1;
      break;
    case 3:  // returns in the period
      VAC_SUS();
      if (GLO.F_REG_R > 0) FchIni_d = GLO.F_REG_R;
      if (LOC.SUSP == 1)
        FchIni_d = start;
      else if (periodKind.empty() && basePending && GLO.F_SAL_R > start && GLO.F_SAL_R <= end)
        FchIni_d = start;
      break;
    case 5:
      FchIni_d = GLO.F_REG_R;
      break;
    default:
      break;
  }
  debug([&] {
    return " LQ030 GLOVER_VAC GLO:W_VAC " + std::to_string(GLO.W_VAC) + " GLO:F_SAL_R " +
           rt::dayText(GLO.F_SAL_R) + " GLO:F_REG_R " +
           rt::dayText(GLO.F_REG_R) + " FchIni$ " +
           rt::dayText(static_cast<Day>(FchIni_d)) + " FchFnl$ " +
           rt::dayText(static_cast<Day>(FchFnl_d));
  });
}

void Lq030Module::VAC_SUS() {
  LOC.SUSP = 0;
  std::string statement;
  bool suspended = false;
  const bool read = readSuspendedVacation(statement, suspended);
  LOC.FILTRADO = statement;
  if (!read) {
    ERROR_SQL();
    return;
  }
  LOC.SUSP = suspended ? 1 : 0;
}

void Lq030Module::REV_RETIRO() {
  TBC.REV_RETIRO = vars.asRead("Rev_Retiro");
  if (is(TBC.REV_RETIRO.raw(), "S") && is(EMP.ESTADO.raw(), "R") && EMP.F_RETIRO > 0)
    FchFnl_d = EMP.F_RETIRO;
}

void Lq030Module::ERROR_SQL() {
  if (data::errorCode() == data::kNoError) return;
  // Whether a vacation of the period is suspended is not known: nothing is posted for the
  // concept.
  guard_.readFailed();
  reportVacationStatementError("LQ030", LOC.FILTRADO.raw(), employee(), conceptCode());
}

}  // namespace tobra::concepts::lq030_detail
