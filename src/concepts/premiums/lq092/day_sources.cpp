// LQ092, the days to pay from the seniority table (BUSCARTAG) and the last settlement of the days
// worked before the formula: CALCULA_DIASDIV, CONTROLAUS, CONTROLAUSACU, BUSCARACU, DIAS_TABLA.
#include <string>

#include "concepts/common/switches.h"
#include "concepts/premiums/lq092/lq092_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/tables/seniority.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/rates.h"
#include "platform/veks/seniority.h"

namespace tobra::concepts::lq092_detail {

using rt::numberText;

void Lq092Module::BUSCARTAG() {
  // 1.-2.
  if (switchCode(TBC.BUSCARTAG.raw()) != "T") return;
  TBC.DIAS_PAG = 0;
  // 3.
  TBC.DIAS_ANTG = positiveOr(vars.number("Dias_antg"), 360.0);
  // 4. The class is replaced for the look-up; the procedure puts the run's back when it ends.
  TBC.TABLAANTG = vars.asRead("TablaAntg");
  if (!rt::isBlank(TBC.TABLAANTG.raw())) GLO.CLASE_ANTG = rt::left(TBC.TABLAANTG.raw(), 2);
  // 5.
  FFINPER_d = GLO.F_FINAL;
  F_TABLA_d = EMP.F_ANTIGUEDAD;
  // 6.-7. A blank class gives no days to pay; the look-up clears the row when none holds.
  if (!rt::isBlank(GLO.CLASE_ANTG.raw())) {
    w_TAnt_n = veks::O_TBANTG(whole(FFINPER_d), whole(F_TABLA_d),
                              whole(TBC.DIAS_ANTG));
    TBC.DIAS_PAG = TAG.VAR_ANTG_01;
  }
  debug([&] {
    return " BUSCARTAG GLO:CLASE_ANTG " + GLO.CLASE_ANTG.trim() + " w_TAnt# " +
           std::to_string(w_TAnt_n) + " Dias_Pag " + numberText(TBC.DIAS_PAG);
  });
}

void Lq092Module::settleDaysWorked() {
  // 1. The days the average divided by.
  if (switchCode(CALCULADIAS) == "S") DiasDiv_d = GLO.QGCIG.VALOR;
  // 2.
  TBC.AGRUPHRSTTL = vars.asRead("AgrupHrsTTL");
  debug([&] {
    return " caldiasT " + TBC.CALDIAST.trim() + " AgrupHrsTTL " + TBC.AGRUPHRSTTL.trim() +
           " DiasDiv$ " + numberText(DiasDiv_d);
  });
  // 3.
  const std::string source = switchCode(TBC.CALDIAST.raw());
  if (source == "C") {
    DiasDiv_d = DiaSinAus_d;
  } else if (source == "S" || source == "T") {
    CALCULA_DIASDIV();
  } else if (source == "F") {
    TBC.DIASFIJO = vars.hundredths("DiasFijo");
    DiasDiv_d = TBC.DIASFIJO;
  }
  // 4.-6.
  CONTROLAUS();
  CONTROLAUSACU();
  DIAS_TABLA();
}

void Lq092Module::CALCULA_DIASDIV() {
  if (rt::isBlank(TBC.AGRUPHRSTTL.raw())) return;
  W_HRS_d = veks::O_SALPRO(TBC.AGRUPHRSTTL.raw(), EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                           EMP.CLASE_NOM.raw(), whole(f_ini_d), whole(f_fin_d), 1);
  if (switchCode(TBC.CALDIAST.raw()) == "T") {
    W_H_PRD_d = veks::O_BASELQ(TBC.AGRUPHRSTTL.raw(), EMP.EMPLEADO.raw(), 1, GLO.WSUMAJU);
    W_HRS_d += W_H_PRD_d;
  }
  if (!(W_HRS_d > 0)) return;
  // A payroll type without hours a day gives no days from hours.
  if (!(TNM.HRS_DIA > 0)) {
    data::trace(" LQ092 TNM:HRS_DIA en cero: sin dias por horas de AgrupHrsTTL" + who());
    return;
  }
  DiasDiv_d = W_HRS_d / TNM.HRS_DIA;
}

void Lq092Module::CONTROLAUS() {
  TBC.CONTROLAUS = vars.asRead("ControlAus");
  if (rt::trim(TBC.CONTROLAUS.raw()) == "S" && wDiaAus_d > 0) DiasDiv_d = 0;
}

void Lq092Module::CONTROLAUSACU() {
  wDiaAusAcu_d = 0;
  TBC.CONTROLAUSACU = vars.asRead("ControlausAcu");
  if (rt::trim(TBC.CONTROLAUSACU.raw()) != "S") return;
  TBC.AGRUP_CPT_AUS1 = vars.asRead("Agrup_Cpt_AUS1");
  TBC.TOPEAUS1 = vars.whole("TopeAus1");
  AGRUPAAUSE = TBC.AGRUP_CPT_AUS1.raw();
  TOPEAUSE = TBC.TOPEAUS1;
  if (!rt::isBlank(AGRUPAAUSE) && TOPEAUSE > 0) BUSCARACU();
  if (DiasDiv_d == 0) return;
  TBC.AGRUP_CPT_AUS2 = vars.asRead("Agrup_Cpt_AUS2");
  TBC.TOPEAUS2 = vars.whole("TopeAus2");
  AGRUPAAUSE = TBC.AGRUP_CPT_AUS2.raw();
  TOPEAUSE = TBC.TOPEAUS2;
  if (!rt::isBlank(AGRUPAAUSE) && TOPEAUSE > 0) BUSCARACU();
}

void Lq092Module::BUSCARACU() {
  wDiaAusAcu_d = veks::O_SALPRO(AGRUPAAUSE, EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                                EMP.CLASE_NOM.raw(), whole(f_ini_d), whole(f_fin_d), 1);
  if (wDiaAusAcu_d > TOPEAUSE) DiasDiv_d = 0;
}

void Lq092Module::DIAS_TABLA() {
  TBC.MNJ_DIASTBL = vars.asRead("Mnj_DiasTbl");
  if (rt::trim(TBC.MNJ_DIASTBL.raw()) != "S") return;
  TBC.TABLAIMP_DIAS = vars.asRead("TABLAIMP_DIAS");
  if (rt::isBlank(TBC.TABLAIMP_DIAS.raw())) return;
  if (veks::O_TABIMP(TBC.TABLAIMP_DIAS.raw(), DiasDiv_d) == 0) {
    data::trace(" No liquidado por Valor de Tabla de Impuestos " + TBC.TABLAIMP_DIAS.trim() +
                " no encontrado " + " DiasDiv$ " + numberText(DiasDiv_d));
    return;
  }
  // The table gives the days to pay for the days worked; the proportion becomes 1.
  TBC.DIAS_PAG = TIM.VAR_IMP_01;
  DiasDiv_d = TBC.DIAS_SEM;
}

}  // namespace tobra::concepts::lq092_detail
