// LQ74A: the parameters of the calculation and the taxable base. The concept variables, their
// defaults, the year's tax value unit; under minimum withholding the declarant selection and the
// switch to the concept's own rate table; then the base in the order of this procedure: ordinary
// pay, tickets, surcharges, extra-legal pay, legal premiums, the deductions (without their caps,
// health and worker variables under minimum withholding), vacation paid in money, the exempt
// income; and the rate step.
#include <string>

#include "concepts/withholding/lq74a/lq74a_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/profile.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/factor.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq74a_detail {

namespace {

std::string number(double v) { return rt::numberText(v); }

}  // namespace

void Lq74aModule::readParameters() {
  // In the order they are read: name, kind and subkey, flag byte, field.
  const auto read = [&](auto& field, const char* name, const char* kind = "No",
                        std::uint8_t flag = 0) { lq074_detail::take(field, var(name, kind, flag)); };
  read(TBC.VACENBASE, "VacenBase");
  read(TBC.CPTVAC, "CptVac");
  read(TBC.INDVAC, "IndVac");
  read(TBC.PM1PS1, "Pm1Ps1");
  read(TBC.PM1PS2, "Pm1Ps2");
  read(TBC.PM1PS3, "Pm1Ps3");
  read(TBC.PM1PS4, "Pm1Ps4");
  read(TBC.VLR_2, "Vlr_2");
  read(GRPPRF.GRV_BAS, "Grv_Bas", "Ag");
  read(GRPPRF.GRV_ORD, "Grv_Ord", "Ag", 1);
  read(GRPPRF.GRV_SBR, "Grv_Sbr", "Ag");
  read(GRPPRF.GRV_EXT, "Grv_Ext", "Ag");
  read(GRPPRF.GRV_LEG, "Grv_Leg", "Ag");
  read(GRPPRF.DED_TOP, "Ded_Top", "Ag");
  read(GRPPRF.DED_STP, "Ded_STp", "Ag");
  read(TBC.TPPRCOBL, "TpprcObl");
  read(TBC.TOPOBLPR, "TopOblPr");
  read(TBC.BUSCAMES, "BuscaMes");
  read(TBC.MNJTOPEXC, "MnjTopExc");
  read(TBC.BASLIMAPOR, "BasLimApor");
  read(TBC.BASEBASICO, "BaseBasico");
  read(TBC.PROYBASTAB, "ProyBasTab");
  read(TBC.HRSPAGIGMES, "HrsPagIgMes");
  read(TBC.CTROLTIKET, "CtrolTiket");
  read(TBC.VARALMES, "VarAlMes");
  read(TBC.FACT_PRES, "Fact_Pres");
  read(TBC.PROYMES, "ProyMes");
  read(TBC.PROYRET, "ProyRet");
  read(GRPPRF.GRV_SBR2, "Grv_Sbr2", "Ag");
  read(TBC.MNJSOBDIF, "MnjSobDif");
  read(TBC.AGRUP_CPT_SL, "Agrup_Cpt_Sl");
  read(GRPPRF.GRV_LEG2, "Grv_Leg2");
  read(GRPPRF.VARIBSLDOBL, "Prf:VaribSldObl");
  read(TBC.LIQBASEALIAS, "LiqBaseAlias");
  alias.LIQBASEALIAS = TBC.LIQBASEALIAS;
  read(TBC.MNJPM1PS3, "MnjPm1Ps3");
  read(TBC.AGRUP_CPT_SAL, "Agrup_Cpt_Sal");
  read(TBC.SINVARIABLES, "Sinvariables");
  read(GRPPRF.VRB_DEP, "PRF:Vrb_Dep");
  read(TBC.TOPDED, "TopDed");
  read(TBC.MANEJDECLAR, "ManejDeclar");
  read(TBC.TOPEINGR, "TopeIngr");
  read(TBC.TIPDED, "TipDed");
  read(TBC.AGRUP_CPT_DED, "Agrup_Cpt_Ded");
  read(TBC.GRAB_DED, "Grab_Ded");
  read(GRPPRF.DED_TOP2, "Ded_Top2", "Ag");
  read(GRPPRF.GRV_ORD2, "Grv_Ord2", "Ag", 1);
  read(TBC.BUSHRSBAS, "BusHrsBas", "Ag", 1);
}

bool Lq74aModule::declarantSelected() {
  const auto worker = [](std::int16_t number) {
    return number > 0 ? veks::LEERVRBTRB(static_cast<std::uint8_t>(number)) : 0.0;
  };
  const std::string handling = TBC.MANEJDECLAR.trim();  // as written
  if (handling == "S") {
    // Declarants by income: procedure 1 is never withheld at the minimum.
    if (procedure("1")) return false;
    lq074_detail::take(GRPPRF.VRB_ING, var("PRF:Vrb_Ing"));
    lq074_detail::take(GRPPRF.VRB_DEC, var("PRF:Vrb_dec"));
    TBC.VARINGRESOS = worker(GRPPRF.VRB_ING);
    TBC.VARDECLAR = worker(GRPPRF.VRB_DEC);
    debug([&] {
      return " ManejDeclar S Ingresos " + number(TBC.VARINGRESOS) + " Declarante " +
             number(TBC.VARDECLAR) + " TopeIngr " + number(TBC.TOPEINGR);
    });
    if (TBC.VARDECLAR == 0) return false;
    if (TBC.VARINGRESOS < TBC.TOPEINGR) return false;
  } else if (handling == "E") {
    // Declarants by category.
    lq074_detail::take(GRPPRF.VRB_ING, var("PRF:Vrb_Ing"));
    lq074_detail::take(GRPPRF.VRB_DEC, var("PRF:Vrb_dec"));
    lq074_detail::take(GRPPRF.VRB_EMP, var("PRF:Vrb_Emp"));
    TBC.VARINGRESOS = worker(GRPPRF.VRB_ING);
    TBC.VARDECLAR = worker(GRPPRF.VRB_DEC);
    TBC.VARCATEMP = worker(GRPPRF.VRB_EMP);
    debug([&] {
      return " ManejDeclar E Declarante " + number(TBC.VARDECLAR) + " Categoria " +
             number(TBC.VARCATEMP);
    });
    if (TBC.VARDECLAR == 0 || TBC.VARCATEMP == 0) return false;
  }
  // The table of the minimum withholding: the concept's own rate table. Without one no row is
  // found and nothing is withheld: said whatever the trace settings (a configuration to mend).
  PRF.CLASE_TIMP = rt::left(GLO.TAB_C.Tabla.raw(), 2);
  if (PRF.CLASE_TIMP.blank())
    data::trace("Retencion Minima sin tabla de rangos en el concepto " + conceptCode() +
                " EMP:EMPLEADO " + employee());
  return true;
}

void Lq74aModule::PROCESONORMAL() {
  // 1. The share of labour income that stays taxable.
  w_Base_V_d = 0;
  LOC.PORCMAXSAL = 1;
  if (PRF.PRC_DED > 0) LOC.PORCMAXSAL = 1 - PRF.PRC_DED / 100;

  // 2-3. The variables and their defaults: under minimum withholding a blank "MnjTopExc" stays
  // blank.
  readParameters();
  if (!minimum() && TBC.MNJTOPEXC.blank()) TBC.MNJTOPEXC = "S";
  if (TBC.TOPEINGR <= 0) TBC.TOPEINGR = 403;
  if (TBC.TIPDED.blank()) TBC.TIPDED = "M";

  // 4. The year's tax value unit. Without it nothing is computed.
  TBC.VLRUVT = rt::toNumber(veks::LEERESSO_P(GLO.ANO, "UVT", 1, 0));
  if (!(TBC.VLRUVT > 0) || !rt::isFiniteNumber(TBC.VLRUVT)) {
    TBC.VLRUVT = 0;
    data::trace("Tabla ESSO ValorUVT No encontrado , para el AÑO " + GLO.ANO.trim());
    uvtMissing_ = true;
    noteUvtMissing();
    return;
  }
  TBC.TOPEINGR = rt::roundTo(TBC.TOPEINGR * TBC.VLRUVT, 1000);

  // 5.
  LOC.DIAVAC = 0;
  FinMesact_n = 0;
  Fact_d = veks::O_FACTOR(EMP.JORNADA);

  // 6. Minimum withholding: the declarant selection and the concept's own table.
  if (minimum() && !declarantSelected()) return;

  // 7-11. The procedure-2 groupings, the month indicators, the hours (whole).
  monthFigures();
  // 12. The vacation of the month, then the base; a gross-up starts its rounds from the hours
  // the base first started from.
  BUSCARVACMES();
  flowHrsPgd_ = wHrsPgd_d;
  flowHrsMes_ = wHrsMes_d;
  flowRan_ = true;
  baseFlow();
}

void Lq74aModule::grossUpRound() {
  // Only the last round's side concepts are posted.
  sides_.clear();
  baseFlow();
}

void Lq74aModule::baseFlow() {
  // 13. The ordinary income of the month so far.
  w_Base_V_d = 0;
  CALCULAORDINARIO();
  // 14.
  const std::string hoursRule = code(TBC.HRSPAGIGMES.raw());
  if (hoursRule == "E") {
    if (wHrsPgd_d > 0) wHrsMes_d = wholeHours(wHrsPgd_d);
    if (wHrsMes_d > TNM.HORS_POR_MES) wHrsMes_d = wholeHours(TNM.HORS_POR_MES);
  }
  // 15. Carried to the month (this procedure's own PROYECTAORD: "ME" only); the meal tickets.
  LOC.VALOR = w_Base_V_d;
  PROYECTA();
  w_Base_V_d = LOC.VALOR;
  LOC.VALOR = w_Base_V_d;
  PROYECTAORD();
  w_Base_V_d = LOC.VALOR;
  TICKET();
  // 16. Surcharges.
  LOC.ING_BRUT = w_Base_V_d;
  wVlrSbr_d = 0;
  CALCULASOBRERE();
  // The withholding being grossed up counts as a surcharge, as in LQ074's base.
  if (LOC.GROSSUP > 0) wVlrSbr_d += LOC.GROSSUP;
  LOC.ING_BRUT += wVlrSbr_d;
  LOC.VALOR = wVlrSbr_d;
  PROYECTA();
  wVlrSbr_d = LOC.VALOR;
  // 17. Extra-legal pay.
  wVlrExtralegales_d = 0;
  CALCULAEXTRALEGALES();
  LOC.ING_BRUT += wVlrExtralegales_d;
  // 18. Taxable income before contributions. Under normal withholding the legal premiums are
  // labour payments of the month taxed with the rest, as in LQ074 (see step 28); under minimum
  // withholding they stay out, and under advances those of procedure 1 stay apart (those of
  // procedure 2 join the base there, whole as the rest).
  const bool advances = TBC.MNJANTICIPOS.trim() == "M";
  premiumsInBase_ = false;
  wBseGrv_d = w_Base_V_d + wVlrSbr_d;
  PROYECTABASEGRV();
  wVlrPrm_d = 0;
  PRIMASLEGALES();
  if (minimum() || (procedure("1") && advances))
    wBseGrv_d += wVlrExtralegales_d;
  else
    wBseGrv_d += wVlrPrm_d + wVlrExtralegales_d;
  LOC.BASEGRV = wBseGrv_d;
  // 19.
  if (hoursRule != "N" && wHrsPgd_d > 0) wHrsMes_d = wholeHours(wHrsPgd_d);
  debug([&] {
    return " w_Base_V$ " + number(w_Base_V_d) + " wVlrSbr$ " + number(wVlrSbr_d) +
           " wVlrExtralegales$ " + number(wVlrExtralegales_d) + " wVlrPrm$ " + number(wVlrPrm_d) +
           " wBseGrv$ " + number(wBseGrv_d) + " wHrsPgd$ " + number(wHrsPgd_d) + " wHrsMes# " +
           number(wHrsMes_d);
  });

  // 20. Advances: the base is the ordinary and the extra-legal pay.
  if (advances) {
    w_Base_V_d += wVlrExtralegales_d;
    if (!minimum() && !procedure("1")) premiumsJoinTheBase(1);
  } else {
    // 21. The maximum of the capped deductions (normal withholding only).
    if (!minimum()) {
      // The maximum as LQ074 takes it: the profile's obligatory percentage unless "TpprcObl" "S"
      // chooses its exempt one. (Reading "otherwise" as nested under "TpprcObl" "S" left a
      // blank "TpprcObl" capping the capped deductions at the whole base, where LQ074, on the
      // same profile, caps them at its obligatory percentage.)
      wMxmObl_d = obligatoryShare();
      const std::string capBase = code(TBC.BASLIMAPOR.raw());
      if (capBase == "O")
        LOC.BASEGRV = w_Base_V_d;
      else if (capBase == "D")
        LOC.BASEGRV = w_Base_V_d + wVlrSbr_d;
      else if (capBase == "N")
        LOC.BASEGRV = w_Base_V_d + wVlrExtralegales_d;
      else
        LOC.BASEGRV = wBseGrv_d;
      wMxmObl_d *= LOC.BASEGRV;
    }
    // 22.
    const std::string capProcedure = TBC.TOPOBLPR.trim();
    if ((capProcedure == "1" && !procedure("1")) || (capProcedure == "2" && procedure("1")))
      GRPPRF.DED_TOP = "";
    // 23. Both capped groups; the first one projected to the month.
    wDedTop_d = 0;
    CALCULADEDUTOPE();
    CALCULADEDUTOPE2();
    {
      const double kept = Deduc_d;
      Deduc_d = wDedTop_d;
      PROYDEDUC();
      wDedTop_d = Deduc_d;
      Deduc_d = kept;
    }
    PROYECTADEDUC();
    wDedTop_d += wDedTop2_d;
    // 24. Their caps (normal withholding only).
    if (!minimum()) {
      VERAPLIQUETOPE();
      TOPEDEDUCCIONES();
    }
    // 25. The deductions without cap.
    Deduc_d = 0;
    CALCULADEDUSINTOPE();
    Deduc_d += wDedTop_d;
    w_Base_V_d = w_Base_V_d + wVlrSbr_d - Deduc_d;
    // 26. Vacation paid in money.
    wVlrVacDin_d = 0;
    VERVAC_DIN();
    w_Base_V_d += wVlrVacDin_d;
    // 27. Health and the worker variables (normal withholding only).
    wDedSal_d = 0;
    if (!minimum()) {
      DED_SALUD();
      VAR_SALUD();
      summary(" Salud ", wDedSal_d, "");
      LOC.DEDVARRIABLES = 0;
      VARTRABAJADOR();
    }
    // 28-29.
    w_Base_V_d += wVlrExtralegales_d;
    if (!minimum()) w_Base_V_d -= LOC.DEDVARRIABLES;
    // The legal premiums join the base before the exempt income (E.T. art. 385, 386, 206-10):
    // left apart, procedure 2 never withheld them and procedure 1 taxed their share from the
    // table's untaxed bracket again.
    if (!minimum()) premiumsJoinTheBase(LOC.PORCMAXSAL);
    // 30. Health, and the exempt income (taken off the base by its own routine).
    w_Base_V_d -= wDedSal_d;
    MANTOPEMAXEXC();
  }

  // 31. The divisor of the rate step.
  if (TBC.VLR_2 <= 0) TBC.VLR_2 = 1;
  // 32. A base of 0 or less.
  if (w_Base_V_d <= 0) {
    w_Base_V_d = 0;
    debug([] { return std::string(" Base Negativa se iguala a cero "); });
    return;
  }
  // 33. The rate step.
  if (minimum()) {
    wBaseT_d = w_Base_V_d;
    const std::string projection = code(TBC.PROYECTARRET.raw());
    if (projection != "N" && projection != "ME" && GLO.F_F != GLO.F_FINAL &&
        divisible(wHrsMes_d, "PROCESONORMAL", "wHrsMes#")) {
      // The ordinary part carried to the month's hours at the employee's pay factor.
      wBaseT_d = wVlrSbr_d + wVlrExtralegales_d +
                 Fact_d * TNM.HORS_POR_MES * (w_Base_V_d - wVlrExtralegales_d - wVlrSbr_d) /
                     wHrsMes_d;
    }
    wBaseconvertir_d = wBaseT_d;
    CONVERTIRAUVT();
  } else if (procedure("1")) {
    PORPRCD1();
  } else if (procedure("2")) {
    PORPRCD2();
  } else {
    // Only procedures 1 and 2 have a rate step: the employee is not withheld, said whatever the
    // trace settings so that the payroll department sees it.
    data::trace("Retencion No Calculada Procedimiento " + EMP.PROCEDIMTO.trim() +
                " no es 1 ni 2 EMP:EMPLEADO " + employee() + " Concepto " + conceptCode());
  }
  // 34.
  summary(" Porcentaje ", GLO.MLQPRO_BASE, "");
  summary(" Base ", GLO.MLQBASE, "");
}

void Lq74aModule::PROYECTAORD() {
  // Only "ME", before the month's last period, for every employee.
  if (wFinMes_n != 0 || code(TBC.PROYECTARRET.raw()) != "ME") return;
  if (LOC.VALOR == 0 || !divisible(wHrsMes_d, "PROYECTAORD", "wHrsMes#")) return;
  LOC.VALOR = LOC.VALOR / wHrsMes_d * (TNM.HORS_POR_MES * Fact_d);
}

void Lq74aModule::PROYECTADEDUC() {
  if (wFinMes_n != 0 || code(TBC.PROYECTARRET.raw()) != "ME") return;
  if (wDedTop_d == 0 || !divisible(wHrsMes_d, "PROYECTADEDUC", "wHrsMes#")) return;
  wDedTop_d = wDedTop_d / wHrsMes_d * (TNM.HORS_POR_MES * Fact_d);
}

}  // namespace tobra::concepts::lq74a_detail
