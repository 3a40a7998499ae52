// LQ67M: the pay amount of the contribution base (the three pay buckets with their excess rule,
// or the hourly salary's month), the seniority integration factor and the days lost.
#include <string>

#include "concepts/socialsecurity/lq67m/lq67m_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/seniority.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/seniority.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts::lq67m_detail {

namespace {

using rt::numberText;

}  // namespace

// CALCULO_BASE_DE_COTIZACIÓN
void Lq67mModule::CALCULO_BASE_DE_COTIZACION() {
  VlrBolsaCotizacion_d = 0;
  Vlr_BolsaA_ACU_d = 0;
  Vlr_BolsaB_ACU_d = 0;
  Vlr_BolsaC_ACU_d = 0;
  if (code(TBC.TIPO_CALC.raw()) == "B") CALC_POR_BOLSA();
  else VlrBolsaCotizacion_d = LOC_SALARIOMES;
  debug([&] {
    return " VlrBolsaCotizacion$ " + numberText(VlrBolsaCotizacion_d) + " Tipo_Calc " +
           TBC.TIPO_CALC.trim() + " LOC:SALARIOMES " + numberText(LOC_SALARIOMES);
  });
}

void Lq67mModule::CALC_POR_BOLSA() {
  // 1-2. The three buckets in this run.
  TBC.AGRUP_BOLSAA = vars.asRead("Agrup_BolsaA", VariableKind::Grouping);
  TBC.AGRUP_BOLSAB = vars.asRead("Agrup_BolsaB", VariableKind::Grouping);
  TBC.AGRUP_BOLSAC = vars.asRead("Agrup_BolsaC", VariableKind::Grouping);
  Vlr_BolsaA_d = veks::O_BASELQ(TBC.AGRUP_BOLSAA, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  Vlr_BolsaB_d = veks::O_BASELQ(TBC.AGRUP_BOLSAB, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  Vlr_BolsaC_d = veks::O_BASELQ(TBC.AGRUP_BOLSAC, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  TBC.AGRUP_VALORPAG = vars.asRead("Agrup_ValorPag", VariableKind::Grouping);
  debug([&] {
    return " Inicia CALCULO_BASE_DE_COTIZACIÓN Agrup_BolsaA " + TBC.AGRUP_BOLSAA.trim() + " " +
           TBC.AGRUP_BOLSAB.trim() + " " + TBC.AGRUP_BOLSAC.trim() + " " +
           std::to_string(wFinMes_n) + " " + rt::dayText(GLO.F_INICIAL) + " " +
           rt::dayText(GLO.F_FINAL) + " " + rt::dayText(GLO.F_I) + " " + rt::dayText(GLO.F_F) +
           " " + numberText(Vlr_BolsaA_d) + " " + numberText(Vlr_BolsaB_d) + " " +
           numberText(Vlr_BolsaC_d);
  });
  // 3-4. At the month's end, or after its first period, what was already paid and the month's
  // earlier parts. A later period of the month is charged the month to date, less what the month
  // paid, only when what was paid is gathered ("Agrup_ValorPag", and the earlier periods' quotas
  // found in it): the month to date charged with nothing taken off would charge the earlier
  // periods' pay a second time (a half-month of 4,000,000 owing 107,045 would be charged 214,090
  // for its month to date). Without it each period owes the quotas of its own pay for its own
  // days, as the month's first period does (DAYS_COVERED): its buckets keep only this run's pay.
  earlierParts_ = false;
  if (wFinMes_n == 1) {
    auto month = [&](const Text<4>& grouping) {
      return veks::O_SALPRO(grouping, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, GLO.F_I, GLO.F_F,
                            0);
    };
    if (!TBC.AGRUP_VALORPAG.blank()) {
      Vlr_Pagado_d = month(TBC.AGRUP_VALORPAG);
      debug([&] { return " Vlr_Pagado$ " + numberText(Vlr_Pagado_d); });
    }
    earlierParts_ = GLO.F_INICIAL <= GLO.F_I || Vlr_Pagado_d != 0;
    if (earlierParts_) {
      Vlr_BolsaA_ACU_d = month(TBC.AGRUP_BOLSAA);
      Vlr_BolsaB_ACU_d = month(TBC.AGRUP_BOLSAB);
      Vlr_BolsaC_ACU_d = month(TBC.AGRUP_BOLSAC);
      debug([&] { return " Por acumulados Vlr_BolsaA_ACU$ " + numberText(Vlr_BolsaA_ACU_d); });
    } else {
      debug([&] {
        return " Sin Vlr_Pagado$ (Agrup_ValorPag " + TBC.AGRUP_VALORPAG.trim() +
               "): cuotas del periodo sobre el pago del periodo, sin acumulados del mes";
      });
    }
  }
  Vlr_BolsaA_d += Vlr_BolsaA_ACU_d;
  Vlr_BolsaB_d += Vlr_BolsaB_ACU_d;
  Vlr_BolsaC_d += Vlr_BolsaC_ACU_d;
  // 5-7. Buckets B and C count only when each reaches the share of bucket A.
  TBC.PORCENTEXCESO = positiveOr(vars.thousandths("PorcentExceso"), 10.0);
  VlrBolsaCotizacion_d = Vlr_BolsaA_d;
  ExcesoBolsaA_d = Vlr_BolsaA_d * TBC.PORCENTEXCESO / 100;
  if (Vlr_BolsaB_d >= ExcesoBolsaA_d) VlrBolsaCotizacion_d += Vlr_BolsaB_d;
  if (Vlr_BolsaC_d >= ExcesoBolsaA_d) VlrBolsaCotizacion_d += Vlr_BolsaC_d;
  debug([&] {
    return " VlrBolsaCotizacion$ " + numberText(VlrBolsaCotizacion_d) + " ExcesoBolsaA$ " +
           numberText(ExcesoBolsaA_d);
  });
}

void Lq67mModule::CALCULO_FACTOINTEGRACION() {
  // 1. The seniority class: the concept's, which stays for the rest of the run, else the
  // payroll class's.
  FactorIntegracion_d = 0;
  TBC.DIAS_ANTG = vars.number("Dias_antg");
  if (TBC.DIAS_ANTG <= 0) TBC.DIAS_ANTG = 360;
  TBC.TABLAANTG = vars.asRead("TablaAntg");
  if (!TBC.TABLAANTG.blank()) GLO.CLASE_ANTG = rt::left(TBC.TABLAANTG.raw(), 2);
  // 2.
  FFINPER_d = GLO.F_FINAL;
  F_TABLA_d = EMP.F_ANTIGUEDAD;
  debug([&] {
    return " TBC:dias_antg " + numberText(TBC.DIAS_ANTG) + " FFINPER$ " + numberText(FFINPER_d) +
           " F_TABLA$ " + numberText(F_TABLA_d) + " GLO:F_FINAL " + rt::dayText(GLO.F_FINAL) +
           " EMP:F_ANTIGUEDAD " + rt::dayText(EMP.F_ANTIGUEDAD) + " GLO:Clase_AntG " +
           GLO.CLASE_ANTG.trim();
  });
  // 3-5. The factor of the seniority bracket.
  if (GLO.CLASE_ANTG.blank()) return;
  W_TANT_n = veks::O_TBANTG(static_cast<std::int32_t>(rt::truncWhole(FFINPER_d)),
                            static_cast<std::int32_t>(rt::truncWhole(F_TABLA_d)),
                            static_cast<std::int32_t>(rt::truncWhole(TBC.DIAS_ANTG)));
  debug([&] {
    return " despues de O_TBANTG w_TAnt# " + std::to_string(W_TANT_n) + " glo:Clase_Antg " +
           GLO.CLASE_ANTG.trim() + " TAG:Var_AntG_01 " + numberText(TAG.VAR_ANTG_01);
  });
  if (W_TANT_n > 0) FactorIntegracion_d = TAG.VAR_ANTG_01;
  debug([&] { return " Final FactorIntegracion$ " + numberText(FactorIntegracion_d); });
}

void Lq67mModule::CALCULO_AUSENCIAS() {
  // The period's days less its net working days (absence time and incapacities by default). A
  // base of the month to date owes its quotas for the month to date: its days lost are those
  // from the month's first day (the earlier periods' quotas, which lost theirs, come off).
  TBC.DIASLAB = vars.asRead("DiasLab");
  if (TBC.DIASLAB.blank()) TBC.DIASLAB = "IA";
  FiniLab_d = monthToDate_ ? GLO.F_I : GLO.F_INICIAL;
  FfinaLab_d = GLO.F_FINAL;
  debug([&] { return " Antes de O_DiasLbNet DiasLab " + TBC.DIASLAB.trim(); });
  W_DIAS_LABORADOS_d = veks::O_DIASLBNET(static_cast<Day>(FiniLab_d), static_cast<Day>(FfinaLab_d),
                                         TBC.DIASLAB, TBC.DEBUG);
  debug([&] {
    return " Despues de O_DiasLbNet W_DIAS_LABORADOS$ " + numberText(W_DIAS_LABORADOS_d);
  });
  DiaPrd_n = static_cast<std::int32_t>(rt::truncWhole(FfinaLab_d - FiniLab_d + 1));
  dias_aus_d = DiaPrd_n - W_DIAS_LABORADOS_d;
  debug([&] { return "Dias A DESCONTAR dias_aus$ " + numberText(dias_aus_d); });
}

}  // namespace tobra::concepts::lq67m_detail
