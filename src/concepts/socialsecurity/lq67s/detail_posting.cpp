// LQ67S: the end of every liquidation of the concept. The detail row (CREAR_MEFT), written
// whatever the value, keeps the employee's master as the run held it, the groupings the
// calculation used and its bases and day counts, for reports and audits; the posting (MVTLIQ)
// writes a positive value through the vacation restriction, never restricting a refund.
#include <string>

#include "concepts/common/detail_row.h"
#include "concepts/common/integral_salary.h"
#include "concepts/common/posting_step.h"
#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/meft.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/movements.h"

namespace tobra::concepts::lq67s_detail {

namespace {

using rt::numberText;

// An amount of the row: the runtime's rounding of order 0 leaves it as it is; an amount that
// is not a number is stored as 0.
double rounded(double v) { return rt::finiteOrZero(rt::roundTo(v, 0)); }

}  // namespace

void Lq67sModule::CREAR_MEFT() {
  // 1. The vacation values not paid in this payroll, grossed up for an integral salary ("Vlr_1"
  // 100 leaves no factor to divide by: they stay as they are).
  if (earnsIntegralSalary() &&
      usableDivisor(integralFactor(), "1 - Vlr_1 / 100", "las vacaciones brutas del detalle")) {
    LOC.VLR_VACANT /= integralFactor();
    LOC.VLR_VACANTS /= integralFactor();
  }
  // 2-3. The row; CNSMEFT 0 lets the database number it.
  MEFT.clear();
  MEFT.TIPO_NOM = EMP.TIPO_NOM;
  MEFT.CLASE_NOM = EMP.CLASE_NOM;
  MEFT.ANO = GLO.ANO.raw();
  MEFT.MES = GLO.MES.raw();
  MEFT.PERIODO = GLO.PRD.raw();
  MEFT.EMPLEADO = EMP.EMPLEADO;
  MEFT.CONCEPTO = TBC.CONCEPTOMEFT;
  MEFT.PROCEDIMIENTO = EMP.PROCEDIMTO;
  MEFT.PORCENTAJE = EMP.PORC_RFTE;
  MEFT.TIPO_RET = "ORDINARIA";
  MEFT.AGRUP_HRS = TBC.AGRUP_CPT_AC.raw();
  MEFT.AGRUP_ORD = TBC.AGRUP_CPT_BA.raw();
  MEFT.AGRUP_SBR = TBC.AGRAPE.raw();
  MEFT.AGRUP_EXT = TBC.AGRUP_CPT_ST.raw();
  MEFT.AGRUP_LEG = TBC.AGRUP_CPT_VTS.raw();
  MEFT.AGRUP_BON = TBC.AGRUP_CPT_ORD.raw();
  MEFT.AGRUP_SALBON = TBC.AGRUP_CPT_INC.raw();
  MEFT.AGRUP_DED = "0";
  MEFT.AGRUP_RETEXE = "0";
  MEFT.CONVENIO = "0";
  MEFT.BASE_HRS = rounded(LOC.IBCPRD);
  MEFT.BASE_ORD = rounded(LOC.IBCACU);
  MEFT.BASE_SBR = rounded(LOC.DESANT);
  MEFT.BASE_EXT = rounded(LOC.VLR_AUSER);
  MEFT.BASE_LEG = 0;
  MEFT.BASE_BON = rounded(LOC.SAL_ANT);
  MEFT.BASE_SALBON = rt::finiteOrZero(LOC.DIAS_ANT);
  MEFT.BASE_DED = rounded(LOC.VLR_VACMES);
  MEFT.BASE_RETEXE = rt::finiteOrZero(LOC.DIAS_VACMES);
  MEFT.BONOS_APLIC = rounded(LOC.VLR_VACANT + LOC.VLR_VACANTS);
  MEFT.DEDUCCION = rt::finiteOrZero(LOC.DIAS_VACANT);
  MEFT.RENTA_EXCENTA = rounded(LOC.LEY1393);
  MEFT.RENTA_APLICADA = rounded(LOC.IBCPROY);
  MEFT.SALUD_OBLIG = rounded(LOC.VALOR_VST);
  MEFT.VAR_VIVIENDA = rounded(LOC.SALPROY);
  MEFT.VAR_SALUD_PREP = rounded(LOC.BASE_LIQ);
  MEFT.VAR_DEPENDIENTE = rounded(LOC.BASE_TAB);
  MEFT.VIVIENDA_APLIC = rounded(LOC.VALORLIQ);
  MEFT.SALUD_PREP_APLI = rounded(LOC.VLR_VACSIG);
  MEFT.DEPEN_APLIC = rt::finiteOrZero(LOC.DIAS_VACSIG);
  MEFT.BASE1 = rounded(LOC.VLR_SAL_SIG);
  MEFT.EXCENTO = rounded(LOC.SALPROYSIG);
  MEFT.AFV = rounded(GLO.W_SALH_ACT * TNM.HORS_POR_MES * Fact_d);
  MEFT.BENEF_PPG = rt::finiteOrZero(LOC.DIAS_SAL_SIG);
  MEFT.F_LIQ = data::DateTime{rt::today(), 0};
  // The employee master as the run holds it; the user is the run's, not the master's.
  copyEmployeeIntoDetailRow();
  MEFT.USUARIO = GLO.USUARIO;
  MEFT.TIPO = "MLQ";
  MEFT.COMPANIA = GLO.CIAUSR.raw();
  // 4-5. A row the database refuses is always traced (and fails the employee's work).
  const int rc = MEFT.add();
  if (rc != data::kNoError) {
    data::trace("ERROR CREANDO MEFT EMPLEADO " + employee() + " ERROR " + data::errorText() +
                " - " + data::errorFile() + " - " + std::to_string(rc));
    return;
  }
  // 6.
  debug([&] {
    return " GRABO MEFT CONCEPTO ConceptoMEFT " + TBC.CONCEPTOMEFT.trim() + " LOC:VALORLIQ " +
           numberText(LOC.VALORLIQ);
  });
}

void Lq67sModule::MVTLIQ() {
  // 1.
  debug([&] {
    return " MVTLIQ TBC:Concepto " + conceptCode() + " LOC:CONCEPTOO " + LOC.CONCEPTOO.trim() +
           " GLO:W_VAC " + std::to_string(GLO.W_VAC) + " GLO:w_vlr_liq " +
           numberText(GLO.W_VLR_LIQ) + " Tipo " + GLO.TAB_C.Tipo.trim() + " devol# " +
           std::to_string(devol_n);
  });
  // 2. The vacation restriction; a refund is never restricted.
  if (devol_n == 0 && !restrictionAllowsPosting()) return;
  // 3-5.
  debug([&] {
    return "Valor Liquidado Despues de Proyeccion por Restricciones " +
           numberText(GLO.W_VLR_LIQ) + " Topedao# " + std::to_string(Topedao_n);
  });
  veks::O_MVTLIQ();
  VERIFICATOPEPORVAC();
}

}  // namespace tobra::concepts::lq67s_detail
