// LQ67S: the second half of the calculation. The base and the contributions liquidated earlier
// in the month, the month's vacations, the total contribution base, the period without a base,
// the integral-salary reduction and the hand-over to the second stage, which turns the month's
// base into the month's contribution. Each period of a month so receives the month's
// contribution less what the earlier periods already deducted.
#include <cmath>
#include <string>

#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/enrolment_queue.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq67s_detail {

namespace {

using rt::numberText;

// The variables of the second half, in the order they are read ("PorcSubst" after "CptSubst",
// read apart because it is kept divided by 100).
#define LQ67S_MONTH_VARIABLES(V)    \
  V("Campo_2", Plain, CAMPO_2)       \
  V("N_Var_Sys", Plain, N_VAR_SYS)   \
  V("Pm2Ps1", Plain, PM2PS1)         \
  V("Vlr_1", Plain, VLR_1)           \
  V("Vlr_2", Plain, VLR_2)           \
  V("Dias_proy", Plain, DIAS_PROY)   \
  V("TopeMax", Plain, TOPEMAX)       \
  V("BusBasProy", Plain, BUSBASPROY) \
  V("BaseIgPorc", Plain, BASEIGPORC) \
  V("NoBaseAnt", Plain, NOBASEANT)   \
  V("BaseSalin", Plain, BASESALIN)   \
  V("IndFondo", Plain, INDFONDO)     \
  V("CptSubst", Plain, CPTSUBST)

#define LQ67S_MONTH_VARIABLES_2(V)          \
  V("MnjDiasVac", Plain, MNJDIASVAC)         \
  V("MnjFndCuenta", Plain, MNJFNDCUENTA)     \
  V("FactPresD25M", Plain, FACTPRESD25M)     \
  V("TopeMaxSal", Plain, TOPEMAXSAL)         \
  V("BaseNS", Plain, BASENS)                 \
  V("Agrup_Cpt_AC", Grouping, AGRUP_CPT_AC)     \
  V("DivTope", Grouping, DIVTOPE)

#define LQ67S_MONTH_BLOCK(V)       \
  LQ67S_MONTH_VARIABLES(V)          \
  V("PorcSubst", Plain, PORCSUBST)  \
  LQ67S_MONTH_VARIABLES_2(V)
LQ67S_BLOCK(MonthBlock, LQ67S_MONTH_BLOCK)

#define LQ67S_READ(name, kind, field) take(TBC.field, vars.asRead(name, VariableKind::kind));

}  // namespace

void Lq67sModule::earlierContributions() {
  PagAntAcu_d = earlierPart(TBC.AGRUP_CPT_AC, 0, GLO.F_F);
  VERPAGOSANTSUBS();
  PagAntAcu_d += ValorSubsAnt_d;
}

void Lq67sModule::monthBase() {
  // 1. The variables; the integral-salary percentage by default.
  takeBlock<MonthBlock>(TBC, [&] {
    LQ67S_MONTH_VARIABLES(LQ67S_READ)
    take(TBC.PORCSUBST, vars.asRead("PorcSubst"));
    TBC.PORCSUBST /= 100;
    LQ67S_MONTH_VARIABLES_2(LQ67S_READ)
  });
  LOC.PORCSUBSTORG = TBC.PORCSUBST;
  defaultBenefitPercentage();

  // 2. The base and the contributions of the month's earlier periods.
  w_Vlr_d = 0;
  if (GLO.F_I < GLO.F_INICIAL && TBC.NOBASEANT.blank()) {
    w_Vlr_d = earlierPart(TBC.AGRUP_CPT_BA, 0, GLO.F_F);
    debug([&] {
      return " base anterior antes de alias W_VLR$ " + numberText(w_Vlr_d - WSalproAlias_d) +
             " base anterior despues de alias Base Anterior " + numberText(w_Vlr_d);
    });
    if (rt::toNumber(QESE.SAL_FIJO.raw()) == 1 && TBC.SALFIJO == "S" && GLO.W_VAC == 0 &&
        salfijoper_d > w_Vlr_d)
      w_Vlr_d = salfijoper_d;
    earlierContributions();
  } else {
    // The first period of the month, or no earlier base sought: only when "BuscaMes" asks.
    TBC.BUSCAMES = vars.asRead("BuscaMes");
    if (TBC.BUSCAMES == "S") {
      if (!(isCode(TBC.SALFIJO.raw(), "RSV") && periodoant_n != 1)) BUSCARBASE_ANT();
      earlierContributions();
    }
  }
  // The contributions already in this run, the employee's and the aliases'.
  PagActMLQ_d = currentPart(TBC.AGRUP_CPT_AC, 0);
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ - PagAntAcu_d - PagActMLQ_d;
  LOC.DESANT = PagAntAcu_d + PagActMLQ_d;
  LOC.IBCACU = w_Vlr_d;

  // 3. The month's vacations.
  VVac_d = 0;
  w_Dias_d = 0;
  W_DIASANT_d = 0;
  W_DIASSIG_d = 0;
  W_DIASVA_d = 0;
  W_DLABANT_d = 0;
  BUSCARVACMES();
  // A refused statement on the vacation records stops the liquidation: no contribution is
  // worked out without the month's vacations (nothing is posted, the trace says why).
  if (statementFailed_) return;
  VERIFICAVACMESSGT();

  // 4. The total base.
  w_Base_T_d = w_Base_V_d + w_Vlr_d + VVac_d - W_BasSalAnt_d;
  // 5. A negative current base carries its sign again from here on.
  if (NEGATIVO_n == 1) {
    w_Base_T_d -= 2 * std::fabs(w_Base_VNeg_d);
    w_Base_V_d -= 2 * std::fabs(w_Base_VNeg_d);
    NEGATIVO_n = 0;
    debug([&] { return " Nuevo w_Base_T$ " + numberText(w_Base_T_d); });
  }
  // 6.
  LOC.BASESAL = w_Base_T_d;
  TBC.VERDEVOL = vars.asRead("VerDevol");
  // 7. The base of this period alone.
  BaseEstePrd_d = w_Base_V_d + VVac_d + w_Base_STope_d;
  if (W_DIASANT_d > 0) BaseEstePrd_d = w_Base_V_d + w_Base_STope_d;
  if (TBC.SUMA1.trim() == "S") {
    w_Base_T_d += 1;
    BaseEstePrd_d += 1;
  }
  DIASANTVAC_d = (W_DIASANT_d > 0 && W_DIASANT_d <= w_diasvac_d) ? 1 : 0;
  // 8. A period without a base.
  if (BaseEstePrd_d <= 0 && MOD.TIPOPERIODO.blank() && DIASANTVAC_d == 0) {
    const std::string rule = code(TBC.VERDEVOL.raw());
    if (rule == "S") {
      if (w_Vlr_d <= 0 && !isCode(TBC.CONTINUARSINNOM.raw(), "S")) {
        debug([&] {
          return " No liquidado Porque no hay bases del Periodo nI Base Anterior w_Vlr$ " +
                 numberText(w_Vlr_d);
        });
        return;
      }
    } else if (rule != "R") {
      debug([] { return std::string(" No liquidado Porque no hay bases del Periodo"); });
      return;
    }
  }
  // 9.
  debug([&] { return " Base Salarial LOC:BASESAL " + numberText(LOC.BASESAL); });
  // 10. An integral salary contributes on its salary share.
  if (earnsIntegralSalary()) {
    const double f = 1 - TBC.VLR_1 / 100;
    const std::string method = code(TBC.FACTPRESD25M.raw());
    if (method == "A") {
      // The vacations enter unreduced.
      w_Base_T_d = f * (w_Base_V_d + w_Vlr_d);
      w_Base_T_d += VVac_d;
    } else if (method != "S") {
      w_Base_T_d *= f;
      VVac_d *= f;
      W_BasSalAnt_d *= f;
      LOC.VLR_VACANT *= f;
      LOC.VLR_VACMT *= f;
      LOC.VLR_VACANTS *= f;
      APLICAFACTOR_n = 1;
      if (isCode(TBC.BASENS.raw(), "S")) LOC.BASESAL = w_Base_T_d;
    }
  }
  // 11. The second stage.
  CONTINUA_2_LIQ();
}

}  // namespace tobra::concepts::lq67s_detail
