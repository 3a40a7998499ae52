// LQ26A: the calculation (LIQUIDAR). The payment block, the period conditioner with the first
// liquidation, the vacation gate; the subsidy of one payroll period from the year's legal value;
// the concept's employee grouping; the average salary; then the method: by the employee
// groupings that choose one (each that matches runs, in order, on the same value), or by the
// payment type.
#include <string>

#include "concepts/transport/lq26a/lq26a_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/factor.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq26a_detail {

namespace {

using rt::numberText;

}  // namespace

bool Lq26aModule::inGrouping(std::string_view grouping, std::string_view datum) {
  OGR.clear();
  OGR.OFICIO = EMP.EMPLEADO;
  OGR.AGRUPACION = grouping;
  OGR.DATO = datum;
  const int rc = OGR.get(OGR.OGRLLAVE2);
  if (rc == data::kNoError) return true;
  // A missing row means the employee is not in the grouping; a read that failed says nothing.
  if (rc != data::kRecordNotFound) failedRead("OGR", rc);
  return false;
}

void Lq26aModule::LIQUIDAR() {
  // 1. The payment block: the stored upper-case "S" only, lifted by values of CptReportado.
  if (TBC.NPAG.raw() == "S" && W_REPBAS_n <= 0) {
    debug([&] { return " LQ26A No Liquidado por Npag " + conceptCode(); });
    return;
  }

  // 2-3. The gate variables, the calendar kind and the employee's day.
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.TIEMPOIGUAL = vars.asRead("Tiempoigual");
  TBC.RESTVAC = vars.code("RestVac");
  TBC.BUSCAPRILIQ = vars.code("BuscaPriLiq");
  TBC.PAGENVAC = vars.code("PagEnVac");
  TBC.TIPCLD = vars.asRead("TipCld");
  if (TBC.TIPCLD.blank()) TBC.TIPCLD = NOM.CALENDARIO.raw();
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  LOC.HRSDIA = rt::finiteOrZero(TNM.HRS_DIA * Fact_d);
  TBC.VERDOMINGO = vars.asRead("VerDomingo");

  // 4. The period conditioner.
  LOC.SWCOND = 0;
  LOC.INDDIASPEND = "0";
  if (TBC.N_CON_PER != 0) {
    LOC.SWCOND = 1;
    if (veks::O_CONPER(TBC.N_CON_PER) == 0) LOC.SWCOND = 2;
  }

  // 5-6. The first liquidation and the conditioner gate.
  BUSCAPRILIQ();
  NOCON_n = 0;
  exit_n = 0;
  VERCONDICIONADOR();

  // 7. The gate: a first liquidation overrides the conditioner; without one, the vacations.
  if (LOC.SWCOND == 1 || LOC.SWCOND == 2) {
    if (rt::toNumber(LOC.IND_P_LIQ.raw()) == 1) {
      exit_n = 0;
      NOCON_n = 1;
    }
    if (exit_n == 1) {
      debug([&] { return " LQ26A No Liquidado por Condicionador " +
                         std::to_string(TBC.N_CON_PER) + " Concepto " + conceptCode(); });
      return;
    }
  } else if (TBC.PAGENVAC == "N") {
    if (GLO.W_VAC == 1) {
      debug([&] { return " LQ26A No Liquidado por PagEnVac N GLO:W_VAC 1"; });
      return;
    }
  } else if (TBC.PAGENVAC == "V") {
    if ((GLO.W_VAC == 2 && GLO.F_REG_R <= GLO.F_FINAL) || GLO.W_VAC == 1) {
      debug([&] { return " LQ26A No Liquidado por PagEnVac V GLO:W_VAC " +
                         std::to_string(GLO.W_VAC) + " GLO:F_REG_R " + rt::dayText(GLO.F_REG_R); });
      return;
    }
  }

  // 8. The subsidy of the period.
  // 8.1-8.2 Its days (or its value), from the concept, or from the employee grouping's value.
  TBC.VLR_SUB = vars.hundredths("Vlr_Sub");
  if (!(TBC.VLR_SUB > 0)) TBC.VLR_SUB = rt::finiteOrZero(GLO.TAB_C.Valor);
  TBC.AGRUPEMP = vars.code("AgrupEmp");
  TBC.LIQESSO = vars.code("LiqESSO");
  TBC.PORCSUB = vars.number("PorcSub");
  if (TBC.AGRUPEMP == "S") {
    TBC.VLRAGRUPEMP = vars.hundredths("VlrAgrupEmp");
    if (TBC.VLRAGRUPEMP > 0) TBC.VLR_SUB = TBC.VLRAGRUPEMP;
  }
  // 8.3 The legal monthly subsidy, the movement's base.
  LOC.SUBSIDIO_TRANSP = legalSubsidy();
  GLO.MLQBASE = LOC.SUBSIDIO_TRANSP;
  if (!(LOC.SUBSIDIO_TRANSP > 0)) {
    data::trace(" Tabla ESSO Subsidio de Transporte No encontrado , para el AÑO " +
                rt::trim(GLO.ANO.raw()));
    return;
  }
  // 8.4 Days of the period are valued at the subsidy of a day (hours of a day over the month's).
  // A day's subsidy is at most the month's over its 30 days: the hours of a part-timer's day
  // (TNM:HRS_DIA is his, "Sys:TNMHrs_JOR") against the payroll type's hours of a month made a
  // half-timer's day of 8 hours on a 220-hour month worth 8/220 of the month, and his month
  // 271,740 where the law's is 249,095 and a full-timer's no more.
  const std::string liqEsso = TBC.LIQESSO.trim();
  if (liqEsso != "N" && liqEsso != "V") {
    if (!payrollTypeHours(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return;
    const auto periodSubsidy = [&](double monthly) {
      const double byHours = rt::decDiv(monthly * TNM.HRS_DIA * TBC.VLR_SUB, TNM.HORS_POR_MES);
      const double byMonth = rt::decDiv(monthly * TBC.VLR_SUB, 30);
      return byHours > byMonth ? byMonth : byHours;
    };
    if (liqEsso == "VF") {
      TBC.VLRAUXILIO = vars.number("VlrAuxilio");
      if (!(TBC.VLRAUXILIO > 0)) TBC.VLRAUXILIO = LOC.SUBSIDIO_TRANSP;
      TBC.VLR_SUB = periodSubsidy(TBC.VLRAUXILIO);
      LOC.SUBSIDIO_TRANSP = TBC.VLRAUXILIO;
    } else {
      TBC.VLR_SUB = periodSubsidy(LOC.SUBSIDIO_TRANSP);
    }
  }
  // 8.5 The share of the subsidy that is paid.
  if (TBC.PORCSUB > 0) {
    TBC.VLR_SUB = rt::decDiv(TBC.VLR_SUB * TBC.PORCSUB, 100);
    LOC.SUBSIDIO_TRANSP = rt::decDiv(LOC.SUBSIDIO_TRANSP * TBC.PORCSUB, 100);
  }
  TBC.VLR_SUB = rt::finiteOrZero(TBC.VLR_SUB);
  debug([&] {
    return " LQ26A Subsidio del periodo TBC:Vlr_Sub " + numberText(TBC.VLR_SUB) +
           " LOC:SUBSIDIO_TRANSP " + numberText(LOC.SUBSIDIO_TRANSP) + " TBC:LiqESSO " + liqEsso +
           " TBC:PorcSub " + numberText(TBC.PORCSUB);
  });

  // 9. Posting and reliquidation.
  TBC.RELIQUIDA = vars.code("Reliquida");
  TBC.AGRUP_REL = vars.asRead("Agrup_Rel");
  TBC.CPTO_DEV = vars.asRead("Cpto_dev");
  TBC.OTROSUBSIDIO = vars.hundredths("OtroSubsidio");
  TBC.CPTOTROSUBSIDIO = vars.trimmed("CptOtroSubsidio");
  TBC.CPTOTRO = vars.trimmed("CptOtro");
  TBC.PROPORFACT = vars.code("ProporFact");

  // 10. A period that does not begin the month.
  w_finmes_n = GLO.F_I < GLO.F_INICIAL ? 1 : 0;

  // 11. The employee grouping of the concept entry: employees included, or excluded.
  if (!GLO.TAB_C.Agrup_Trab.blank()) {
    TBC.PM1PS2 = vars.asRead("Pm1Ps2");
    OGR.clear();
    OGR.OFICIO = EMP.EMPLEADO;
    OGR.AGRUPACION = GLO.TAB_C.Agrup_Trab.raw();
    if (TBC.PM1PS2.raw() == "D") {
      OGR.DATO = GLO.TAB_C.Dato.raw();
      error_n = OGR.get(OGR.OGRLLAVE2);
    } else {
      error_n = OGR.get(OGR.OGRLLAVE);
    }
    if (error_n != data::kNoError && error_n != data::kRecordNotFound) {
      failedRead("OGR", error_n);
      return;
    }
    TBC.PM1PS1 = vars.asRead("Pm1Ps1");
    const bool found = error_n == data::kNoError;
    const bool include = TBC.PM1PS1.raw() == "I";
    if (include != found) {
      debug([&] { return " LQ26A No Liquidado por Agrupacion " + GLO.TAB_C.Agrup_Trab.trim() +
                         " Dato " + GLO.TAB_C.Dato.trim() + (include ? " no incluido" : " excluido"); });
      return;
    }
  }

  // 12. A subsidy of the period that is not defined is said, and the calculation goes on.
  if (!(TBC.VLR_SUB > 0))
    data::trace(" ATENCION vLR_SUB " + numberText(TBC.VLR_SUB) + " NO DEFINIDA ");

  // 13. The variables of the methods.
  TBC.RESTABAS = vars.asRead("RestaBas");
  TBC.BASE_MES = vars.asRead("Base_mes");
  TBC.PROYJORN = vars.code("ProyJorn");
  TBC.PROYTOPE = vars.code("ProyTope");
  TBC.DIASMES = positiveOr(vars.whole("DiasMes"), 30);

  // 14-15. The basic monthly salary, then the average of the month.
  agr_n = 0;
  Sal_Pro_d = rt::finiteOrZero(GLO.W_SALH_ACT * TNMHORS_POR_MES * Fact_d);
  Sal_Bas_d = Sal_Pro_d;
  PROMEDIO_();
  if (stopped_) return;

  // 16-17. Excluded by the employee's association.
  TBC.APLICAFACTSALPRO = orWhenBlank(vars.asRead("AplicaFactSalpro"), "S");
  TBC.TPPROMEDIO = vars.code("TpPromedio");
  if (TBC.TPPROMEDIO == "AS" && Promedio_d == 1) {
    data::trace(" Empleado " + employee() + " NO LIQUIDADO POR ASOCIACION ");
    return;
  }

  // 18. The average of a part-time employee made full-time.
  if (TBC.PROYJORN == "S" && TBC.PROYTOPE != "S" && TBC.PROYTOPE != "P" &&
      rt::trim(TBC.APLICAFACTSALPRO.raw()) == "S" && Fact_d > 0)
    Sal_Pro_d = Sal_Pro_d / Fact_d;

  // 19.
  TBC.N_VAR_SYS = vars.byte("N_Var_Sys");
  TBC.N_VAR_PER = vars.byte("N_Var_Per");
  TBC.CTL_MIN = vars.asRead("Ctl_min");
  TBC.AGRUP_CPT_BH = vars.asRead("Agrup_Cpt_BH", VariableKind::Grouping);
  TBC.AGRUP_MIN = vars.asRead("Agrup_Min");
  TBC.AGRUP_SCTL = vars.asRead("Agrup_Sctl");

  // 20. The methods of the employee groupings the employee is in, each in turn on W_LQ$.
  if (!TBC.AGRUP_SCTL.blank()) {
    TBC.DATO_SCTL = datum("Dato_Sctl");
    if (inGrouping(TBC.AGRUP_SCTL.raw(), TBC.DATO_SCTL.raw())) {
      W_LQ_d = TBC.VLR_SUB;
      methodValueSet_ = true;
      CTL_TIEMPO();
      agr_n = 1;
    }
  }
  if (!TBC.AGRUP_MIN.blank()) {
    TBC.DATO_MIN = datum("Dato_Min");
    if (inGrouping(TBC.AGRUP_MIN.raw(), TBC.DATO_MIN.raw())) {
      agr_n = 1;
      MINIMO_();
      methodValueSet_ = true;
      if (ended_) return;
    }
  }
  TBC.AGRUP_TIEMPO = vars.asRead("Agrup_Tiempo");
  if (!TBC.AGRUP_TIEMPO.blank()) {
    TBC.DATO_TIEMPO = datum("Dato_Tiempo");
    if (inGrouping(TBC.AGRUP_TIEMPO.raw(), TBC.DATO_TIEMPO.raw())) {
      agr_n = 1;
      TIEMPO();
    }
  }
  TBC.AGRUP_DIAS = vars.asRead("Agrup_Dias");
  if (!TBC.AGRUP_DIAS.blank()) {
    TBC.DATO_DIAS = datum("Dato_Dias");
    if (inGrouping(TBC.AGRUP_DIAS.raw(), TBC.DATO_DIAS.raw())) {
      agr_n = 1;
      DIAS_();
    }
  }

  // 21. Otherwise the payment type: TpPago, or the last of the Paga_ switches that is set.
  if (agr_n == 0) {
    LOC.PAGA = "";
    TBC.TPPAGO = vars.trimmed("TpPago");
    if (!TBC.TPPAGO.blank()) {
      LOC.PAGA = TBC.TPPAGO.trim();
    } else {
      TBC.PAGA_MIN = vars.asRead("Paga_min");
      TBC.PAGA_TIEMPO = vars.asRead("Paga_Tiempo");
      TBC.PAGA_DIAS = vars.asRead("Paga_Dias");
      TBC.PAGA_MES = vars.asRead("Paga_Mes");
      if (!TBC.PAGA_MIN.blank()) LOC.PAGA = "M";
      if (!TBC.PAGA_TIEMPO.blank()) LOC.PAGA = "T";
      if (!TBC.PAGA_DIAS.blank()) LOC.PAGA = "D";
      if (!TBC.PAGA_MES.blank()) LOC.PAGA = "MC";
    }
    wHorasAusencia_d = 0;
    absenceHoursOwn_ = false;
    const std::string pay = rt::code(LOC.PAGA.raw());
    debug([&] { return " LQ26A Forma de pago " + pay + " Concepto " + conceptCode(); });
    if (pay == "T") {
      TIEMPO();
    } else if (pay == "D") {
      DIAS_();
    } else if (pay == "MC") {
      MES_COMPLETO();
    } else {
      MINIMO_();
      if (ended_) return;
    }
  }

  // 22.
  W_LQ_d = rt::finiteOrZero(W_LQ_d);
  W_LH_d = rt::finiteOrZero(W_LH_d);
  GLO.W_VLR_LIQ += W_LQ_d;
  GLO.W_HRS_LIQ += W_LH_d;
  debug([&] {
    return " LQ26A LIQUIDAR W_LQ$ " + numberText(W_LQ_d) + " W_LH$ " + numberText(W_LH_d) +
           " Sal_Pro$ " + numberText(Sal_Pro_d) + " VlrTop$ " + numberText(VlrTop_d) +
           " agr# " + std::to_string(agr_n);
  });
}

}  // namespace tobra::concepts::lq26a_detail
