// LQ074: the taxable base of the period. The income groups of the month (ordinary pay,
// surcharges, extra-legal pay, legal premiums, vacation paid in money), less the mandatory
// contributions, health, the research deduction, the capped deductions, the worker-variable
// deductions and the exempt income under the overall cap; then the rate step of the employee's
// procedure. Nothing here rounds; every amount is worked out again from zero at each run of the
// flow.
#include <algorithm>
#include <string>

#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/module_values.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/profile.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq074_detail {

namespace {

std::string number(double v) { return rt::numberText(v); }

}  // namespace

double Lq074Module::obligatoryShare() const {
  if (TBC.TPPRCOBL.trim() == "S") return PRF.PRC_DED > 0 ? PRF.PRC_DED / 100 : 1;
  return PRF.PRC_OBL > 0 ? PRF.PRC_OBL / 100 : 1;
}

void Lq074Module::premiumsJoinTheBase(double share) {
  premiumsInBase_ = true;
  premiumsShare_ = share;
  w_Base_V_d += wVlrPrm_d;
}

double Lq074Module::premiumsInTaxedBase() const {
  if (!premiumsInBase_ || wVlrPrm_d <= 0 || w_Base_V_d <= 0) return 0;
  const double part = wVlrPrm_d * premiumsShare_;
  return part < w_Base_V_d ? part : w_Base_V_d;
}

void Lq074Module::CONTINUA_PROCESONORMAL() {
  // 1. Ordinary pay and the hours paid.
  w_Base_V_d = 0;
  CALCULAORDINARIO();
  LOC.INGORG += w_Base_V_d;

  // 2. The hours of the month from the hours paid.
  const std::string hoursRule = code(TBC.HRSPAGIGMES.raw());
  const std::string periodKind = MOD.TIPOPERIODO.trim();
  if (hoursRule == "E") {
    if (wHrsPgd_d > 0) wHrsMes_d = wHrsPgd_d;
    if (wHrsMes_d > TNM.HORS_POR_MES) wHrsMes_d = TNM.HORS_POR_MES;
  } else if (hoursRule == "M") {
    if (wHrsPgd_d > 0) wHrsMes_d = wHrsPgd_d;
  } else if (hoursRule == "X") {
    if (wHrsPgd_d == 0 && periodKind == "F")
      wHrsPgd_d = wHrsMes_d;
    else if (wHrsPgd_d > 0)
      wHrsMes_d = wHrsPgd_d;
  } else if (hoursRule == "P") {
    if (wHrsPgd_d == 0 && periodKind == "V")
      wHrsMes_d = TNM.HORS_POR_MES;
    else if (wHrsPgd_d > 0)
      wHrsMes_d = wHrsPgd_d;
  }

  // 3. The ordinary pay carried to the month.
  LOC.VALOR = w_Base_V_d;
  PROYECTA();
  w_Base_V_d = LOC.VALOR;
  LOC.VALOR = w_Base_V_d;
  PROYECTAORD();
  w_Base_V_d = LOC.VALOR;

  // 4-5. Meal tickets; the detail values of the income.
  TICKET();
  LOC.BASE_HRS = wHrsPgd_d;
  LOC.BASE_ORD = TBC.REVMEFT.trim() == "S" ? w_Base_V_d - wVlrTicketST_d : w_Base_V_d;
  LOC.BASE_SBR = 0;
  LOC.BASE_EXT = 0;
  LOC.BASE_LEG = 0;
  LOC.ING_BRUT = w_Base_V_d;

  // 6. Surcharges (the withholding being grossed up counts as one).
  wVlrSbr_d = 0;
  CALCULASOBRERE();
  if (LOC.GROSSUP > 0) wVlrSbr_d += LOC.GROSSUP;
  LOC.INGORG += wVlrSbr_d;
  LOC.ING_BRUT += wVlrSbr_d;
  LOC.VALOR = wVlrSbr_d;
  PROYECTA();
  wVlrSbr_d = LOC.VALOR;
  LOC.BASE_SBR = wVlrSbr_d;

  // 7. Extra-legal pay.
  wVlrExtralegales_d = 0;
  CALCULAEXTRALEGALES();
  LOC.BASE_EXT = wVlrExtralegales_d;
  LOC.INGORG += wVlrExtralegales_d;
  LOC.ING_BRUT += wVlrExtralegales_d;

  // 8-11. Taxable income before contributions. The legal premiums are part of it for every
  // procedure (they join the taxed base at step 27, see there); only under advances, where no
  // deduction or exemption is worked out, are those of procedure 1 taxed apart by its rate step
  // on their taxable share (those of procedure 2 join the base there, whole as the rest).
  const bool advances = TBC.MNJANTICIPOS.trim() == "M";
  premiumsInBase_ = false;
  wBseGrv_d = w_Base_V_d + wVlrSbr_d;
  PROYECTABASEGRV();
  wVlrPrm_d = 0;
  PRIMASLEGALES();
  LOC.BASE_LEG = wVlrPrm_d;
  if (procedure("1") && advances) {
    wBseGrv_d += wVlrExtralegales_d;
  } else {
    wBseGrv_d += wVlrExtralegales_d + wVlrPrm_d;
    LOC.INGORG += wVlrPrm_d;
  }
  LOC.BASEGRV = wBseGrv_d;

  // 12.
  if (hoursRule != "N" && wHrsPgd_d > 0) wHrsMes_d = wHrsPgd_d;

  debug([&] {
    return "   w_Base_V$ " + number(w_Base_V_d) + " wVlrSbr$ " + number(wVlrSbr_d) +
           " wVlrExtralegales$ " + number(wVlrExtralegales_d) + " wVlrPrm$ " +
           number(wVlrPrm_d) + " wBseGrv$ " + number(wBseGrv_d) + " wHrsPgd$ " +
           number(wHrsPgd_d) + " wHrsMes$ " + number(wHrsMes_d) + " LOC:INGORG " +
           number(LOC.INGORG);
  });

  // 13. Advances: the base without contributions, deductions, exemptions or caps.
  if (advances) {
    w_Base_V_d += wVlrExtralegales_d;
    if (!procedure("1")) premiumsJoinTheBase(1);
  } else {
    // 14-16. Mandatory contributions, health, research.
    CALCULADEDUSINTOPE();
    PROYDEDUC();
    PROYECTADEDUC();
    summary("Deducciones sin Tope (AFP Y FSP)", Deduc_d, GRPPRF.DED_STP.trim());
    LOC.DED_STOP = Deduc_d;
    wDedSal_d = 0;
    DED_SALUD();
    VAR_SALUD();
    PROYECTA_SALUD();
    LOC.DED_SALUD = wDedSal_d;
    summary("Salud", wDedSal_d, ",");
    VARINVEST();

    // 17-19. The maximums of the capped deductions, as shares of the base.
    wMxmObl_d = obligatoryShare();
    wMxmOblAPV_d = 1;
    if (GRPPRF.PRC_APV > 0) wMxmOblAPV_d = GRPPRF.PRC_APV / 100;
    const std::string capBase = code(TBC.BASLIMAPOR.raw());
    if (capBase == "O")
      LOC.BASEGRV = w_Base_V_d;
    else if (capBase == "D")
      LOC.BASEGRV = w_Base_V_d + wVlrSbr_d;
    else if (capBase == "N")
      LOC.BASEGRV = w_Base_V_d + wVlrExtralegales_d;
    wMxmObl_d *= LOC.BASEGRV;
    wMxmOblAPV_d *= LOC.BASEGRV;

    // 20-26. The capped deductions: voluntary pension, the first and the second group.
    const std::string capProcedure = TBC.TOPOBLPR.trim();
    if ((capProcedure == "1" && !procedure("1")) || (capProcedure == "2" && procedure("1")))
      GRPPRF.DED_TOP = "";
    wDedTop_d = 0;
    wDedTopAPV_d = 0;
    if (!GRPPRF.DED_APV.blank()) {
      GRPPRF.DED_AGR = GRPPRF.DED_APV;
      TIPODED_n = 2;
      CALCULADEDUTOPE();
      wDedTopAPV_d = wDedTopGral_d;
      LOC.DED_APV = wDedTopAPV_d;
    }
    GRPPRF.DED_AGR = GRPPRF.DED_TOP;
    TIPODED_n = 1;
    CALCULADEDUTOPE();
    wDedTop_d = wDedTopGral_d;
    GRPPRF.DED_AGR = GRPPRF.DED_TOP2;
    TIPODED_n = 3;
    CALCULADEDUTOPE();
    wDedTop2_d = wDedTopGral_d;
    wDedTop_d += wDedTop2_d;
    if (TBC.PROYDEDCTOP.trim() == "S") {
      // The projection routines work on Deduc$: each amount is lent to it and taken back.
      auto project = [&](double& amount) {
        const double kept = Deduc_d;
        Deduc_d = amount;
        PROYDEDUC();
        PROYECTADEDUC();
        amount = Deduc_d;
        Deduc_d = kept;
      };
      if (wDedTopAPV_d != 0) project(wDedTopAPV_d);
      if (wDedTop_d > 0) project(wDedTop_d);
    }
    LOC.DED_CTOP = wDedTop_d;
    VERAPLIQUETOPE();
    TOPEDEDUCCIONES();
    TOPEDEDUCCIONESAPV();

    // 27. The base after contributions and deductions.
    w_Base_V_d = w_Base_V_d + wVlrSbr_d + wVlrExtralegales_d - Deduc_d - wDedSal_d -
                 wDedInvestig_d;
    const bool apvInBase = TBC.MNJAPVOBL.trim() == "S";
    if (apvInBase) w_Base_V_d -= wDedTopAPV_d;
    // The legal premiums are labour payments of the month like the rest: the table (procedure
    // 1, E.T. art. 385) or the fixed percentage (procedure 2, art. 386) applies to all of them
    // together, after the deductions and the exempt 25 % of the whole (art. 206-10, 388) under
    // the one overall cap (art. 336). Left apart and taxed on their own share, the premiums of
    // procedure 1 started again from the table's untaxed bracket and those of procedure 2 were
    // never withheld.
    premiumsJoinTheBase(LOC.PORCMAXSAL);

    // 28-29. Vacation paid in money; the worker-variable and capped deductions.
    wVlrVacDin_d = 0;
    VERVAC_DIN();
    w_Base_V_d += wVlrVacDin_d;
    LOC.DEDVARRIABLES = 0;
    VARTRABAJADOR();

    // Exempt income and the overall cap. "Dependants apart": "DepApliTopF" "N" (as written).
    const std::string dependants = TBC.DEPAPLITOPF.trim();
    const bool dependantsApart = dependants == "N";
    const bool exemptAfterCap = code(TBC.RENTAEXC.raw()) == "D";
    // Voluntary pension is exempt income inside the overall cap (E.T. art. 126-1, 336). Under
    // "MnjAPVObl" "S" the base lost it with the contributions; where the capped total counts it
    // ("DepApliTopF" other than "A" and "SA") it is given back to the base before the capped
    // deductions, so that it is deducted once, with the capped total, and the 40 % cap is taken
    // on the income before it, as under "N". ("A" and "SA" leave it out of the total: it stays
    // deducted with the contributions.)
    const bool apvInTotal = exemptAfterCap || (dependants != "A" && dependants != "SA");
    w_Base_Vorg_d = w_Base_V_d + (apvInBase && apvInTotal ? wDedTopAPV_d : 0);
    w_Base_V_d = w_Base_V_d - LOC.DEDVARRIABLES - wDedTop_d;
    if (!apvInBase) w_Base_V_d -= wDedTopAPV_d;

    if (exemptAfterCap) {
      // The exemption after the cap.
      LOC.TOTALDEDUC = LOC.DEDVARRIABLES + wDedTop_d + wDedTopAPV_d;
      if (dependantsApart) LOC.TOTALDEDUC -= wDedDep_d;
      LOC.TOTALDED = LOC.TOTALDEDUC;
      TOPE_DEDUCC();
      LOC.DEDUCFIN = LOC.TOTALDEDUC;
      w_Base_V_d = w_Base_Vorg_d - LOC.TOTALDEDUC;
      if (dependantsApart) w_Base_V_d -= wDedDep_d;
      // The overall cap of E.T. art. 336 holds deductions and exempt income together (40 % and
      // 1,340 UVT a year): the exemption worked out after it gets only what the deductions left
      // of the cap (all of it where no cap applies, "ProcDed" 100). Outside the cap, 10,000,000
      // with a voluntary pension of 2,500,000 was withheld on 5,625,000 where the law taxes
      // 6,000,000.
      exemptRoom_ = TBC.PROCDED == 100 ? -1 : std::max(0.0, TOPDED_d - LOC.TOTALDEDUC);
      MANTOPEMAXEXC();
      exemptRoom_ = -1;
      LOC.EXENTOF = SlrExc_d;
      // The exempt income is computed, posted and shown as exempt: it is taken off the base that
      // is taxed too (E.T. art. 206-10), not only off the detail row's.
      w_Base_V_d -= SlrExc_d;
      LOC.BASEGRV1 = w_Base_V_d;
    } else {
      // The exemption inside the cap.
      MANTOPEMAXEXC();
      if (dependants == "N")
        LOC.TOTALDEDUC = LOC.DEDVARRIABLES + wDedTop_d + wDedTopAPV_d + SlrExc_d - wDedDep_d;
      else if (dependants == "A")
        LOC.TOTALDEDUC = LOC.DEDVARRIABLES + wDedTop_d + SlrExc_d - wDedDep_d;
      else if (dependants == "SA")
        LOC.TOTALDEDUC = LOC.DEDVARRIABLES + wDedTop_d + SlrExc_d;
      else
        LOC.TOTALDEDUC = LOC.DEDVARRIABLES + wDedTop_d + wDedTopAPV_d + SlrExc_d;
      LOC.EXENTOF = SlrExc_d;
      LOC.TOTALDED = LOC.TOTALDEDUC;
      TOPE_DEDUCC();
      LOC.DEDUCFIN = LOC.TOTALDEDUC;
      w_Base_V_d = w_Base_Vorg_d - LOC.TOTALDEDUC;
      if (dependantsApart) w_Base_V_d -= wDedDep_d;
      LOC.BASEGRV1 = w_Base_V_d;
    }
  }

  // 30-31. The divisor of the rate step; a base of 0 or less.
  if (TBC.VLR_2 <= 0) TBC.VLR_2 = 1;
  if (w_Base_V_d <= 0) {
    w_Base_V_d = 0;
    // (Premiums taxed apart still go on to the rate step; premiums in the base are in the 0.)
    if (procedure("1") && (wVlrPrm_d <= 0 || premiumsInBase_)) {
      data::trace("   Proceso No continuado  w_Base_V$ " + number(w_Base_V_d) + " wVlrPrm$ " +
                  number(wVlrPrm_d));
      return;
    }
    if (procedure("2")) {
      data::trace("   Proceso No continuado  w_Base_V$ " + number(w_Base_V_d));
      return;
    }
  }

  // 32. The rate step of the employee's procedure.
  if (procedure("1")) {
    PORPRCD1();
  } else if (procedure("2")) {
    PORPRCD2();
  } else {
    // The gates let any procedure through; only 1 and 2 have a rate step, so the employee is not
    // withheld: said whatever the trace settings, so that the payroll department sees it.
    data::trace("   Retencion No Calculada Procedimiento " + EMP.PROCEDIMTO.trim() +
                " no es 1 ni 2 EMP:EMPLEADO " + employee() + " Concepto " + conceptCode());
  }

  // 33-35. The base stored with the movement and the detail values.
  if (TBC.TIPOBASE.trim() == "I") GLO.MLQBASE = LOC.INGORG;
  LOC.BASEGRVP = GLO.MLQBASE;
  LOC.RETENCION = GLO.W_VLR_LIQ;
  LOC.PORC = GLO.MLQPRO_BASE;
  LOC.VLRUVT = TBC.VLRUVT;
  summary("Porcentaje", GLO.MLQPRO_BASE, ",");
  summary("Base", GLO.MLQBASE, ",");

  // 36. The overall cap's contribution step may forbid the withholding.
  if (TBC.REVDEDUCF.trim() == "S" && SUPERATOPE_d == 1) GLO.W_VLR_LIQ = 0;
}

}  // namespace tobra::concepts::lq074_detail
