// LQ67S: the parts of the contribution base that come from elsewhere than the period's own
// movements. The employee's absences of the period valued at the previous month's contribution
// base (BASEAUSENTISMO_IBC), kept per month in QMES (CARGAR_QMES); the month sum of a grouping
// over this run and the month's earlier liquidations (BUSCAR_BASE); the base liquidated earlier
// in the month, aliases included (BUSCARBASE_ANT); and the subsistence-fund share already paid
// in the month (VERPAGOSANTSUBS).
#include <algorithm>
#include <string>

#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/enrolment_queue.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/self_settlement.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq67s_detail {

namespace {

using rt::numberText;

}  // namespace

void Lq67sModule::BASEAUSENTISMO_IBC() {
  // 1. The absences of the month up to the period's end.
  w_valoresAPEIbc_d = 0;
  FchIniIBC_d = std::min(GLO.F_I, GLO.F_INICIAL);
  FchFinIBC_d = GLO.F_FINAL;
  // 2.
  TBC.VAL_APE_IBC = vars.asRead("Val_APE_IBC");
  if (!isCode(TBC.VAL_APE_IBC.raw(), "S")) return;
  // 3. The window runs to the last day of a vacation that ends after the period.
  const std::string vector = code(TBC.BSCVAC_VECT.raw());
  const bool byVector = vector == "C" || vector == "A";
  if (byVector && GLO.F_REG_R > FchFinIBC_d) FchFinIBC_d = GLO.F_REG_R - 1;
  // 4. Their value at the previous month's contribution base of the enrolment's service.
  w_valoresAPEIbc_d = veks::O_AUSENIBC(EMP.EMPLEADO, static_cast<Day>(FchIniIBC_d),
                                       static_cast<Day>(FchFinIBC_d), QESE.SERVICIO);
  // 5-6.
  defaultBenefitPercentage();
  LOC.VLR_AUSER = w_valoresAPEIbc_d;
  // 7. An integral salary's previous base is its salary share: the absences are grossed up to
  // the whole salary. With no salary share left (a percentage of 100 or more) the value is
  // added as returned.
  if (!isCode(TBC.FACTPRESD25M.raw(), "S") && earnsIntegralSalary()) {
    const double share = 1 - TBC.VLR_1 / 100;
    if (share > 0) {
      w_valoresAPEIbc_d /= share;
    } else {
      data::trace(" LQ67S BASEAUSENTISMO_IBC factor de salario integral " + numberText(share) +
                  " (Vlr_1 " + numberText(TBC.VLR_1) + "): ausencias sin ajustar EMP:EMPLEADO " +
                  employee() + " Concepto " + LOC.CONCEPTOO.trim());
    }
  }
  // 8.
  LOC.VLR_AUSET = 0;
  LOC.DIA_AUSET = 0;
  LOC.VLR_VACM = 0;
  LOC.DIA_VACM = 0;
  LOC.VLR_VACMT = 0;
  LOC.DIA_VACMT = 0;
  // 9. The absence days, and the month's figures for the later base steps.
  if (byVector && w_valoresAPEIbc_d > 0) {
    TBC.AGRAPE = vars.asRead("AgrApeIBC");
    LOC.AGRUPACION = TBC.AGRAPE;
    LOC.TIPOBASE = 1;
    BUSCAR_BASE();
    LOC.VLR_AUSET = w_valoresAPEIbc_d;
    LOC.DIA_AUSET = divide(w_Base_HrsTotG_d, TNM.HRS_DIA * Fact_d, "TNM:HRS_DIA x Fact$");
    LOC.PERIODO = periodLabel(rt::toInt(GLO.ANO.raw()), rt::toInt(GLO.MES.raw()));
    LOC.BASEQMES = w_Base_V_d;
    LOC.VLR_AUSE = w_valoresAPEIbc_d;
    LOC.DIA_AUSE = LOC.DIA_AUSET;
    LOC.VLR_VAC = 0;
    LOC.DIA_VAC = 0;
    LOC.VLR_BAS = 0;
    LOC.DIA_BAS = 0;
    LOC.SALARIOMES1 = 0;
    CARGAR_QMES();
  }
  // 10.
  w_Base_V_d += w_valoresAPEIbc_d;
}

void Lq67sModule::CARGAR_QMES() {
  QMES.clearBuffer();
  QMES.PERIODO = LOC.PERIODO;
  if (QMES.getKey(&QMES_Entry::PERIODO) != 0) {
    QMES.clearBuffer();
    QMES.PERIODO = LOC.PERIODO;
    QMES.BASE = LOC.BASEQMES;
    QMES.VLR_AUSE = LOC.VLR_AUSE;
    QMES.DIA_AUSE = LOC.DIA_AUSE;
    QMES.VLR_VAC = LOC.VLR_VAC;
    QMES.DIA_VAC = LOC.DIA_VAC;
    QMES.VLR_BAS = LOC.VLR_BAS;
    QMES.DIA_BAS = LOC.DIA_BAS;
    QMES.SALARIO = LOC.SALARIOMES1;
    QMES.addSorted(&QMES_Entry::PERIODO);
    debug([&] {
      return " ADD(QMES) QMES:PERIODO " + QMES.PERIODO.trim() + " " + numberText(QMES.VLR_AUSE) +
             " " + numberText(QMES.DIA_AUSE);
    });
    return;
  }
  QMES.BASE += LOC.BASEQMES;
  QMES.VLR_AUSE += LOC.VLR_AUSE;
  QMES.DIA_AUSE += LOC.DIA_AUSE;
  QMES.VLR_VAC += LOC.VLR_VAC;
  QMES.DIA_VAC += LOC.DIA_VAC;
  QMES.VLR_BAS += LOC.VLR_BAS;
  QMES.DIA_BAS += LOC.DIA_BAS;
  QMES.SALARIO += LOC.SALARIOMES1;
  QMES.put();
  debug([&] {
    return " PUT(QMES) QMES:PERIODO " + QMES.PERIODO.trim() + " " + numberText(QMES.VLR_AUSE) +
           " " + numberText(QMES.DIA_AUSE);
  });
}

void Lq67sModule::BUSCAR_BASE() {
  // 1. A call sums one kind, values (0) or hours (1), and starts both parts of that kind from 0:
  // no part is left over from an earlier call of the same calculation.
  w_Base_VlrTotG_d = 0;
  w_Base_HrsTotG_d = 0;
  const bool hours = LOC.TIPOBASE != 0;
  if (hours) {
    w_Base_HrsG_d = 0;
    w_Base_HrsAcuG_d = 0;
  } else {
    w_Base_VlrG_d = 0;
    w_Base_VlrAcuG_d = 0;
  }
  if (LOC.AGRUPACION.blank()) return;
  // 2. This run.
  if (hours) w_Base_HrsG_d = veks::O_BASELQ(LOC.AGRUPACION, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  else w_Base_VlrG_d = veks::O_BASELQ(LOC.AGRUPACION, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  // 3. The month's earlier liquidations, unless "NoBaseAnt" says otherwise.
  if (GLO.F_I <= GLO.F_INICIAL && TBC.NOBASEANT.blank()) {
    const double earlier = veks::O_SALPRO(LOC.AGRUPACION, EMP.EMPLEADO, EMP.TIPO_NOM,
                                          EMP.CLASE_NOM, GLO.F_I, GLO.F_F, hours ? 1 : 0);
    if (hours) w_Base_HrsAcuG_d = earlier;
    else w_Base_VlrAcuG_d = earlier;
  }
  // 4.
  w_Base_VlrTotG_d = w_Base_VlrG_d + w_Base_VlrAcuG_d;
  w_Base_HrsTotG_d = w_Base_HrsG_d + w_Base_HrsAcuG_d;
}

void Lq67sModule::BUSCARBASE_ANT() {
  w_Vlr_d = earlierPart(TBC.AGRUP_CPT_BA, 0, GLO.F_F);
}

void Lq67sModule::VERPAGOSANTSUBS() {
  ValorSubsAnt_d = 0;
  if (!isCode(TBC.INDFONDO.raw(), "S") || TBC.CPTSUBST.blank()) return;
  TBC.AGRUPSUBS = vars.asRead("AgrupSubs", VariableKind::Grouping);
  if (TBC.AGRUPSUBS.blank()) return;
  ValorSubsAnt_d = veks::O_SALPRO(TBC.AGRUPSUBS, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                  GLO.F_I, GLO.F_F, 0);
}

}  // namespace tobra::concepts::lq67s_detail
