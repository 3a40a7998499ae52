// LQ67S: the follow-ups of the posting, each posting under a concept of its own.
//
// Next month's vacation contribution ("MnjVACmsgte" "S", or a capped month): an employee who
// leaves on vacation in the period (state 2) and returns after the month end pays in this
// payroll the contribution on the following month's vacation days, under "CptVACmsgte": at the
// rate of the vacation's base when that month stays under the cap (VERIFICATOPEVAC,
// APORTESMESSGTE), else as the capped month's contribution prorated to its vacation hours
// (TOPEDEADO). On the return (state 3) the month's amount of "AgrVACmsgte" charged in advance is
// reversed under the contribution itself (REGRESOVAC).
//
// The refund of last month's over-deduction (VERIFIQUEAMA, last of every liquidation): for a
// fund concept, what was deducted last month under "AgrupReintegro" above the contribution the
// employer's self-settlement shows for that month is refunded under "CptReintegro".
//
// Every posting here goes straight through the movement writer and never after a failed read of
// the liquidation (postSeparately). Where the vacation's days or the hours that would divide are
// 0, nothing is charged for the following month and an always-written trace row says so.
#include <string>

#include "concepts/common/integral_salary.h"
#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/enrolment_queue.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/tables/route_tables.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/rates.h"
#include "platform/veks/self_settlement.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq67s_detail {

namespace {

using rt::numberText;

}  // namespace

bool Lq67sModule::monthVacationDays() const {
  if (LOC.DVAC > 0) return true;
  if (LOC.VVAC + LOC.DVAC > 0)
    data::trace(" LQ67S sin dias de vacaciones del mes (LOC:DVAC " + numberText(LOC.DVAC) +
                "): no se liquida el aporte del mes siguiente EMP:EMPLEADO " + employee() +
                " Concepto " + LOC.CONCEPTOO.trim());
  return false;
}

void Lq67sModule::VERIFICATOPEPORVAC() {
  // 1. A capped month first.
  TOPEDEADO();
  // 2.
  debug([&] {
    return " --Inicia VERIFICATOPEPORVAC GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ) +
           " MnjVACmsgte " + TBC.MNJVACMSGTE.trim() + " GLO:W_VAC " + std::to_string(GLO.W_VAC);
  });
  if (!(GLO.W_VLR_LIQ > 0) || !isCode(TBC.MNJVACMSGTE.raw(), "S")) return;
  // 3. Leaving in the period and back after the month end: next month's vacation days.
  if (GLO.W_VAC == 2) {
    TBC.CPTVACMSGTE = vars.asRead("CptVACmsgte");
    if (TBC.CPTVACMSGTE.blank() || GLO.F_REG_R <= 0) return;
    if (!(GLO.F_REG_R > GLO.F_F)) return;
    FchIni_d = static_cast<double>(GLO.F_F) + 1;
    GLO.W_HRS = (GLO.F_REG_R - FchIni_d) * TNM.HRS_DIA;
    if (!monthVacationDays()) return;
    LOC.VVAC = divide(LOC.VVAC / LOC.DVAC * GLO.W_HRS, TNM.HRS_DIA, "TNM:HRS_DIA");
    LOC.DVAC = GLO.W_HRS;
    w_Base_T_d = LOC.VVAC;
    debug([&] {
      return " VERIFICATOPEPORVAC GLO:W_HRS " + numberText(GLO.W_HRS) + " LOC:VVAC " +
             numberText(LOC.VVAC);
    });
    APORTESMESSGTE();
    return;
  }
  // 4. Back in the period.
  if (GLO.W_VAC == 3) REGRESOVAC();
}

void Lq67sModule::TOPEDEADO() {
  // 1.
  if (Topedao_n != 1) return;
  debug([&] { return " --Inicia TOPEDEADO GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ); });
  // 2. Leaving in the period: is next month capped too?
  if (GLO.W_VAC == 2) {
    TBC.CPTVACMSGTE = vars.asRead("CptVACmsgte");
    if (TBC.CPTVACMSGTE.blank()) return;
    if (!(GLO.F_REG_R > GLO.F_F)) return;
    FchIni_d = static_cast<double>(GLO.F_F) + 1;
    GLO.W_HRS = (GLO.F_REG_R - FchIni_d) * TNM.HRS_DIA;
    VERIFICATOPEVAC();
    if (Topedao_n != 1) return;
    // Capped: the month's contribution prorated to next month's vacation hours.
    if (GLO.W_HRS <= 0) GLO.W_HRS = 0;
    GLO.W_VLR = divide(GLO.W_HRS * GLO.W_VLR_LIQ, TNM.HORS_POR_MES, "TNM:HORS_POR_MES");
    GLO.W_VLR_LIQ = GLO.W_VLR;
    debug([&] {
      return " TOPEDEADO GLO:W_HRS " + numberText(GLO.W_HRS) + " GLO:W_VLR " +
             numberText(GLO.W_VLR);
    });
    if (GLO.W_VLR_LIQ > 0) {
      GLO.TAB_C.Concepto = TBC.CPTVACMSGTE.trim();
      postSeparately();
      GLO.W_VLR_LIQ = 0;
    }
    return;
  }
  // 3. Back in the period.
  if (GLO.W_VAC == 3) REGRESOVAC();
}

void Lq67sModule::VERIFICATOPEVAC() {
  // 1.
  Topedao_n = 0;
  if (GLO.W_HRS <= 0) return;
  // 2. Next month's pay off vacation.
  HorasBas_d = TNM.HORS_POR_MES - GLO.W_HRS;
  ValorBas_d = GLO.W_SALH_ACT * HorasBas_d * Fact_d;
  // 3. Next month's base: its vacation days at the vacation's daily value, and that pay.
  if (!monthVacationDays()) return;
  IBCVAC_d = LOC.VVAC / LOC.DVAC;
  const double vacation = divide(IBCVAC_d * GLO.W_HRS, TNM.HRS_DIA, "TNM:HRS_DIA");
  Basetope_d = vacation + ValorBas_d;
  debug([&] {
    return " VERIFICATOPEVAC Basetope$ " + numberText(Basetope_d) + " LOC:TOPEMAXA " +
           numberText(LOC.TOPEMAXA);
  });
  // 4-5.
  if (LOC.TOPEMAXA <= 0) return;
  if (LOC.TOPEMAXA >= Basetope_d) {
    LOC.VVAC = vacation;
    LOC.DVAC = GLO.W_HRS;
    w_Base_T_d = LOC.VVAC;
    APORTESMESSGTE();
    GLO.W_VLR_LIQ = 0;
  } else {
    Topedao_n = 1;
  }
}

void Lq67sModule::APORTESMESSGTE() {
  // 1-2. The base, in legal minimum salaries for the rate table.
  if (earnsIntegralSalary()) w_Base_T_d *= integralFactor();
  w_Bas_Liq_d = w_Base_T_d;
  basetabla_d = w_Base_T_d;
  if (VSY.SAL_MIN_LEGA > 0) basetabla_d /= VSY.SAL_MIN_LEGA;
  // 3. No rate row: nothing is charged.
  w_TImp_n = veks::O_TABIMP(GLO.TAB_C.Tabla.raw(), basetabla_d);
  if (w_TImp_n <= 0) return;
  // 4. The value (a divisor of 0 or less is 100, as in the caps step).
  if (TBC.VLR_2 <= 0) TBC.VLR_2 = 100;
  if (isCode(TBC.MNJFNDCUENTA.raw(), "S")) {
    FNDCUENTA();
    GLO.W_VLR_LIQ = LOC.W_VLR_LIQ;
  } else {
    GLO.W_VLR_LIQ = w_Bas_Liq_d * (TIM.VAR_IMP_01 / TBC.VLR_2) / 100;
  }
  debug([&] {
    return " APORTESMESSGTE w_Bas_Liq$ " + numberText(w_Bas_Liq_d) + " Valor " +
           numberText(GLO.W_VLR_LIQ);
  });
  // 5.
  if (GLO.W_VLR_LIQ > 0) {
    GLO.TAB_C.Concepto = TBC.CPTVACMSGTE.trim();
    postSeparately();
    GLO.W_VLR_LIQ = 0;
  }
}

void Lq67sModule::REGRESOVAC() {
  // 1-2.
  TBC.AGRVACMSGTE = vars.asRead("AgrVACmsgte");
  if (TBC.AGRVACMSGTE.blank()) return;
  if (!(GLO.F_REG_R > GLO.F_INICIAL)) return;
  // 3-4. What the month charged in advance, reversed under the contribution being posted.
  w_Vlr_d = veks::O_SALPRO(TBC.AGRVACMSGTE, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, GLO.F_I,
                           GLO.F_F, 0);
  GLO.W_VLR_LIQ = -w_Vlr_d;
  debug([&] { return " REGRESOVAC W_VLR$ " + numberText(w_Vlr_d); });
  postSeparately();
  GLO.W_VLR_LIQ = 0;
}

bool Lq67sModule::enrolmentRow() {
  if (rt::eqCode(ESE.EMPLEADO.raw(), EMP.EMPLEADO.raw()) &&
      rt::eqCode(ESE.SERVICIO.raw(), QESE.SERVICIO.raw()) && !QESE.SERVICIO.blank())
    return true;
  ESE.clear();
  ESE.EMPLEADO = EMP.EMPLEADO.trim();
  ESE.SERVICIO = QESE.SERVICIO.trim();
  const int rc = ESE.get(ESE.ESELLAVE);
  if (rc == data::kNoError) return true;
  if (rc != data::kRecordNotFound) readFailed("ESE");
  ESE.clear();
  return false;
}

void Lq67sModule::VERIFIQUEAMA() {
  // 1-2.
  GLO.QGCIG.VALOR = 0;
  if (!isCode(TBC.INDFONDO.raw(), "S")) return;
  // 3-4. The period conditioner, the refund concept and the grouping of last month's deductions.
  TBC.NCONPERFND = vars.byte("NConPerFnd");
  if (veks::O_CONPER(TBC.NCONPERFND) != 1) return;
  TBC.CPTREINTEGRO = vars.asRead("CptReintegro");
  if (TBC.CPTREINTEGRO.blank()) return;
  TBC.AGRUPREINTEGRO = vars.asRead("AgrupReintegro", VariableKind::Grouping);
  if (TBC.AGRUPREINTEGRO.blank()) return;
  // 5-6. Last month, and what was deducted in it.
  const int month = rt::monthOf(GLO.F_I), year = rt::yearOf(GLO.F_I);
  const Day from = month == 1 ? rt::date(12, 1, year - 1) : rt::date(month - 1, 1, year);
  const Day to = GLO.F_I - 1;
  const double deducted = veks::O_SALPRO(TBC.AGRUPREINTEGRO, EMP.EMPLEADO, EMP.TIPO_NOM,
                                         EMP.CLASE_NOM, from, to, 0);
  // 7. The contribution the self-settlement shows for that month. Without a self-settlement
  // line for it there is nothing to compare: no refund (not the whole deduction).
  double settled = 0;
  double declaredBase = 0;
  if (enrolmentRow())
    declaredBase = veks::O_IBCAMA(EMP.DOCTO_IDENT, QESE.EMP_SS, ESE.SUCURSAL, QESE.SERVICIO,
                                  from, from, "D", TBC.DEBUG);
  settled = GLO.QGCIG.VALOR;
  debug([&] {
    return " VERIFIQUEAMA Descontado " + numberText(deducted) + " Autoliquidacion " +
           numberText(settled);
  });
  // 8.
  if (settled >= deducted) return;
  if (!(declaredBase > 0)) {
    data::trace(" LQ67S sin autoliquidacion del mes anterior (" +
                std::to_string(rt::yearOf(from)) + (rt::monthOf(from) < 10 ? "0" : "") +
                std::to_string(rt::monthOf(from)) + "): no se reintegra lo descontado " +
                numberText(deducted) + " EMP:EMPLEADO " + employee() + " Concepto " +
                conceptCode());
    return;
  }
  // 9-11. The refund, as an earning, under its own concept; the entry and the value put back.
  const std::string savedType = GLO.TAB_C.Tipo.raw();
  const std::string savedConcept = GLO.TAB_C.Concepto.raw();
  const double savedValue = GLO.W_VLR_LIQ;
  GLO.W_VLR_LIQ = deducted - settled;
  GLO.TAB_C.Concepto = TBC.CPTREINTEGRO.trim();
  GLO.TAB_C.Tipo = "1";
  if (GLO.W_VLR_LIQ > 0) postSeparately();
  GLO.W_VLR_LIQ = savedValue;
  GLO.TAB_C.Concepto = savedConcept;
  GLO.TAB_C.Tipo = savedType;
}

}  // namespace tobra::concepts::lq67s_detail
