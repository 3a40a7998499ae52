// LQ074: the withholding detail row (MEFT), one per call whether anything was posted or not:
// the employee as the run held it, the groupings behind each income group, the amounts of each
// step of the base, the table base, rate and tax value unit, and the withholding before and
// after the month's earlier withholding. And the clearing of those amounts before every round of
// a gross-up.
#include <string>

#include "concepts/common/detail_row.h"
#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/meft.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq074_detail {

void Lq074Module::CREAR_MEFT() {
  // 1. The withholding concept's own rounding code (no default) rounds the row's withholding;
  // the entry keeps it for the side concepts posted after the row.
  GLO.TAB_C.Redondeo = var("REDONDEO");
  REDONDEA_RET();

  // 2. Identity, procedure and groupings.
  MEFT.clear();
  MEFT.TIPO_NOM = rt::rtrimView(EMP.TIPO_NOM.raw());
  MEFT.CLASE_NOM = rt::rtrimView(EMP.CLASE_NOM.raw());
  MEFT.ANO = rt::rtrimView(GLO.ANO.raw());
  MEFT.MES = rt::rtrimView(GLO.MES.raw());
  MEFT.PERIODO = rt::rtrimView(GLO.PRD.raw());
  MEFT.EMPLEADO = rt::rtrimView(EMP.EMPLEADO.raw());
  MEFT.CONCEPTO = rt::rtrimView(CONCEPTOMEFT.raw());
  MEFT.PROCEDIMIENTO = rt::rtrimView(EMP.PROCEDIMTO.raw());
  MEFT.PORCENTAJE = EMP.PORC_RFTE;
  MEFT.TIPO_RET = "ORDINARIA";
  MEFT.AGRUP_HRS = rt::rtrimView(GRPPRF.GRV_BAS.raw());
  MEFT.AGRUP_ORD = rt::rtrimView(GRPPRF.GRV_ORD.raw());
  MEFT.AGRUP_SBR = rt::rtrimView(GRPPRF.GRV_SBR.raw());
  MEFT.AGRUP_EXT = rt::rtrimView(GRPPRF.GRV_EXT.raw());
  MEFT.AGRUP_LEG = rt::rtrimView(GRPPRF.GRV_LEG.raw());
  MEFT.AGRUP_BON = rt::rtrimView(TBC.AGRUPTIKET.raw());
  MEFT.AGRUP_SALBON = rt::rtrimView(TBC.AGRBASETIKET.raw());
  MEFT.AGRUP_DED = rt::rtrimView(GRPPRF.DED_STP.raw());
  MEFT.AGRUP_RETEXE = rt::rtrimView(GRPPRF.CPT_RFT.raw());
  // The amounts of the base.
  MEFT.BASE_HRS = LOC.BASE_HRS;
  MEFT.BASE_ORD = LOC.BASE_ORD;
  MEFT.BASE_SBR = LOC.BASE_SBR;
  MEFT.BASE_EXT = LOC.BASE_EXT;
  MEFT.BASE_LEG = LOC.BASE_LEG;
  MEFT.BASE_BON = LOC.SAL_BONOS;
  MEFT.BASE_SALBON = LOC.BONOS;
  MEFT.BASE_DED = LOC.DED_CTOP;
  MEFT.BASE_RETEXE = LOC.DED_CTOPF;
  // 3. The meal tickets without cap, or the ticket bonus posted.
  MEFT.BONOS_APLIC = TBC.REVMEFT.trim() == "S" ? wVlrTicketST_d : wVlrTicketorg_d;
  MEFT.DEDUCCION = LOC.DED_STOP;
  MEFT.RENTA_EXCENTA = LOC.DED_TOPEF;
  MEFT.RENTA_APLICADA = LOC.TOP_REXE;
  MEFT.SALUD_OBLIG = LOC.DED_SALUD;
  MEFT.VAR_VIVIENDA = LOC.VAR_VIVI;
  MEFT.VAR_SALUD_PREP = LOC.VAR_PREI;
  MEFT.VAR_DEPENDIENTE = LOC.VAR_DEPI;
  MEFT.VAR_01 = LOC.TOP_DEDAPV;
  MEFT.VAR_02 = rt::roundTo(wDedTopAPV_d, 0);  // a step of 0: the amount as it is
  MEFT.VIVIENDA_APLIC = LOC.VAR_VIVF;
  MEFT.SALUD_PREP_APLI = LOC.VAR_PREF;
  MEFT.DEPEN_APLIC = LOC.VAR_DEPF;
  MEFT.BONO_APLIC = LOC.DEDUCFIN;
  MEFT.VALOR_VAR1 = LOC.TOTALDED;
  MEFT.VALOR_VAR2 = LOC.TOPEEXEN;
  MEFT.BASE1 = LOC.BASE1;
  MEFT.EXCENTO = LOC.EXENTOI;
  MEFT.EXENTO_APLIC = LOC.EXENTOF;
  MEFT.BASE2 = LOC.BASEGRVP;
  MEFT.BASEUVT = LOC.BASEGRV1;
  // The rate step and the month's earlier withholding.
  MEFT.RETENCION = LOC.RETENCION;
  MEFT.BASE = LOC.BASEGRVP;
  MEFT.TARIFA = LOC.PORC;
  MEFT.VLRUVT = LOC.VLRUVT;
  MEFT.VALOR1 = LOC.PAGOANT;
  MEFT.VALOR2 = LOC.DESFINAL;
  MEFT.VALOR3 = LOC.TOPE_DEF;
  MEFT.VALOR4 = LOC.DED_APV;
  // 4. The date of the run.
  MEFT.F_LIQ = data::DateTime{rt::today(), 0};
  // The employee master as the run holds it.
  copyEmployeeIntoDetailRow();
  MEFT.USUARIO = rt::rtrimView(GLO.USUARIO.raw());
  MEFT.TIPO = "MLQ";
  MEFT.COMPANIA = rt::rtrimView(GLO.CIAUSR.raw());
  MEFT.CONVENIO = rt::rtrimView(GRPPRF.DED_TOP.raw());
  MEFT.AFV = LOC.VAR_ICETEX;
  MEFT.BENEF_PPG = LOC.VAR_INVEST;

  // 5. The row number is given on add. A refused add is said whatever the trace settings; the
  // posting already made stands.
  MEFT.CNSMEFT = 0;
  if (MEFT.add() != data::kNoError)
    data::trace("ERROR CREANDO MEFT EMPLEADO " + employee() + " ERROR " + data::errorText() +
                " - " + data::errorFile() + " - " + std::to_string(data::errorCode()));
}

void Lq074Module::LIMPIAR_MEFT() {
  for (double* v :
       {&LOC.BASE_HRS, &LOC.BASE_ORD, &LOC.BASE_SBR, &LOC.BASE_EXT, &LOC.BASE_LEG, &LOC.BONOS,
        &LOC.SAL_BONOS, &LOC.BONOS_APL, &LOC.DED_STOP, &LOC.DED_CTOP, &LOC.DED_TOPEF,
        &LOC.TOP_REXE, &LOC.VAR_VIVI, &LOC.VAR_PREI, &LOC.VAR_DEPI, &LOC.VAR_VIVF, &LOC.VAR_PREF,
        &LOC.VAR_DEPF, &LOC.EXENTOI, &LOC.EXENTOF, &LOC.TOTALDED, &LOC.TOPE_DEF, &LOC.DEDUCFIN,
        &LOC.DED_SALUD, &LOC.BASEGRV1, &LOC.BASEGRVP, &LOC.BASE1, &LOC.BASE2, &LOC.RETENCION,
        &LOC.PORC, &LOC.VLRUVT, &LOC.PAGOANT, &LOC.DESFINAL, &LOC.TOPEEXEN, &LOC.INGORG,
        &LOC.DED_APV, &LOC.TOP_DEDAPV, &LOC.DEDAPVF, &LOC.VAR_ICETEX, &LOC.VAR_INVEST,
        &LOC.RETENCT})
    *v = 0;
  GLO.MLQBASE = 0;
  GLO.MLQPRO_BASE = 0;
}

}  // namespace tobra::concepts::lq074_detail
