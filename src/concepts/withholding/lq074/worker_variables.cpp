// LQ074: the deductions kept per employee in numbered worker variables: housing interest,
// prepaid health, dependants, ICETEX interest and research. Each item is read, valued (a count of
// dependants becomes an amount), capped in tax value units, brought to the part of the month the
// period covers, and posted as a side concept net of what the month already posted.
#include <string>

#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/profile.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq074_detail {

namespace {

// A cap read as a number of tax value units, with its default when 0 or less.
double capVar(const Lq074Module& m, const char* name, double def) {
  const double v = rt::toNumber(m.var(name));
  return rt::isFiniteNumber(v) && v > 0 ? v : def;
}

// The hours paid, cut to the month's hours.
double paidUpToMonth(const Lq074Module& m) {
  return m.wHrsPgd_d < TNM.HORS_POR_MES ? m.wHrsPgd_d : TNM.HORS_POR_MES;
}

}  // namespace

void Lq074Module::VARTRABAJADOR() {
  // 1.
  if (TBC.SINVARIABLES.trim() == "S") return;
  // 2-5. One item at a time; housing and prepaid health are replaced on every pass, dependants
  // and ICETEX only when their item runs.
  const auto item = [&](std::int32_t which, std::int32_t number) {
    if (number <= 0) return false;
    ViVienda_n = which;
    wNroVrbTrb_n = number;
    TOMARVRBTRB();
    GRABAR_ACU_VAR();
    return true;
  };
  item(1, PRF.VRB_VIV);
  wDedVivienda_d = LOC.DEDVARRIABLES;
  LOC.DEDVARRIABLES = 0;
  item(2, PRF.VRB_SAL);
  wDedSalPrep_d = LOC.DEDVARRIABLES;
  LOC.DEDVARRIABLES = 0;
  if (item(3, GRPPRF.VRB_DEP)) wDedDep_d = LOC.DEDVARRIABLES;
  LOC.DEDVARRIABLES = 0;
  if (item(4, GRPPRF.VRB_ICETEX)) wDedIcetesx_d = LOC.DEDVARRIABLES;
  LOC.DEDVARRIABLES = 0;
  // 6-7. Research is not part of the sum: the base takes it off apart.
  LOC.DEDVARRIABLES = wDedDep_d + wDedVivienda_d + wDedSalPrep_d + wDedIcetesx_d;
  LOC.VAR_VIVF = wDedVivienda_d;
  LOC.VAR_PREF = wDedSalPrep_d;
  LOC.VAR_DEPF = wDedDep_d;
  LOC.VAR_ICETEX = wDedIcetesx_d;
  LOC.VAR_INVEST = wDedInvestig_d;
  // 8.
  summary(" Vivienda ", wDedVivienda_d, std::to_string(PRF.VRB_VIV));
  summary(" Salud ", wDedSalPrep_d, std::to_string(PRF.VRB_SAL));
  summary(" Dependientes ", wDedDep_d, std::to_string(GRPPRF.VRB_DEP));
  summary(" Icetex ", wDedIcetesx_d, std::to_string(GRPPRF.VRB_ICETEX));
}

void Lq074Module::TOMARVRBTRB() {
  // 1-2. The worker variable; prepaid health may take in the mandatory health.
  Wvar_d = veks::LEERVRBTRB(static_cast<std::uint8_t>(wNroVrbTrb_n));
  if (ViVienda_n == 2) {
    TBC.TIPVARSAL = var("TipVarSal");
    if (TBC.TIPVARSAL.trim() == "I" && WSALUD_d > 0) {
      // The mandatory health moves into this item, out of its own deduction. The base lost it
      // already (the contributions come off before the worker variables), so it is given back
      // there: the health counts once, within this item's cap.
      Wvar_d += WSALUD_d;
      w_Base_V_d += wDedSal_d;
      wDedSal_d = 0;
    }
  }
  // 3.
  if (Wvar_d <= 0) return;
  LOC.TOPEVAR = 0;

  const std::string rule = code(TBC.VARALMES.raw());
  // Under "P2" the value is projected once (PROYECTA_VALOR), and so is the cap: PROYECTA_TOPE
  // projects it for procedures 1 and 2, so the second projection does not apply it again.
  const bool capProjectedOnce = rule == "P2" && (procedure("1") || procedure("2"));
  const auto projectValue = [&] {
    LOC.TOPE = Wvar_d;
    PROYECTA_VALOR();
    Wvar_d = LOC.TOPE;
  };
  const auto projectCap = [&](double cap, bool second) {
    LOC.TOPE = cap;
    PROYECTA_TOPE();
    if (second && rule != "MC" && rule != "PM" && rule != "MP" && !capProjectedOnce)
      PROYECTA_TOPE_DEP();
    return LOC.TOPE;
  };
  // A value above a positive cap is cut to it; a cap of 0 or less leaves nothing.
  const auto applyCap = [&](double cap, bool marks) {
    if (cap > 0 && Wvar_d > cap) {
      Wvar_d = cap;
      if (marks) LOC.TOPEVAR = 1;
    } else if (cap <= 0) {
      Wvar_d = 0;
    }
  };

  // 4. By item.
  if (ViVienda_n == 1 || ViVienda_n == 4) {
    projectValue();
    if (ViVienda_n == 1) LOC.VAR_VIVI = Wvar_d;
    const double units = ViVienda_n == 1 ? capVar(*this, "TopVivienda", 100)
                                         : capVar(*this, "TopIcetex", 100);
    if (ViVienda_n == 1)
      TBC.TOPVIVIENDA = units;
    else
      TBC.TOPICETEX = units;
    applyCap(projectCap(units * TBC.VLRUVT, false), false);
  } else if (ViVienda_n == 2) {
    projectValue();
    LOC.VAR_PREI = Wvar_d;
    TBC.TOPSALUD = capVar(*this, "TopSalud", 16);
    applyCap(projectCap(TBC.TOPSALUD * TBC.VLRUVT, true), true);
  } else if (ViVienda_n == 5) {
    projectValue();
  } else {
    // Dependants.
    TBC.TOPDEPEND = rt::toNumber(var("TopDepend"));
    TBC.PORCDEP = rt::decDiv(rt::toNumber(var("PorcDep")), 100);
    TBC.TIPVALORDEP = var("TipValorDep");
    TBC.TOPDEPANUAL = var("TopDepAnual");
    if (!rt::isFiniteNumber(TBC.TOPDEPEND)) TBC.TOPDEPEND = 0;
    if (!rt::isFiniteNumber(TBC.PORCDEP)) TBC.PORCDEP = 0;
    const bool asAmount = TBC.TIPVALORDEP.trim() == "V";
    const bool from2023 = rt::trim(GLO.ANO.raw()) > "2022" && TBC.APLICARESANT.trim() != "S" &&
                          TBC.DEPRESANT.trim() != "S";
    // The monthly withholding takes the dependants' deduction of E.T. art. 387: 10 % of the
    // month's gross labour income, at most 32 UVT, for a worker with dependants (the variable
    // only has to be positive). The 72 UVT a year per dependant that Ley 2277 of 2022 added to
    // art. 336 num. 3 is a deduction of the worker's annual return, not of the withholding base
    // (DIAN's unified concept on that law, 2023), so from 2023 too the payroll's defaults keep
    // art. 387: a per-dependant amount is taken only where the payroll asks for one, by
    // configuring "TopDepend" (units per dependant), "TipValorDep" or "TopDepAnual" "S".
    const bool perDependant = from2023 && (TBC.TOPDEPEND > 0 || !TBC.TIPVALORDEP.blank() ||
                                           TBC.TOPDEPANUAL.trim() == "S");
    double cap = 0;
    if (!perDependant) {
      if (TBC.TOPDEPEND <= 0) TBC.TOPDEPEND = 32;
      if (TBC.PORCDEP <= 0) TBC.PORCDEP = 0.1;
      if (!asAmount) Wvar_d = LOC.ING_BRUT * TBC.PORCDEP;
      cap = TBC.TOPDEPEND * TBC.VLRUVT;
    } else {
      // The variable is the number of dependants, at most 4. A payroll that asks for the
      // per-dependant amount without saying how many units gets the month's part of the year's
      // 72, 6 UVT, whether or not "TopDepAnual" says so: 72 a month would deduct the year's
      // amount twelve times. A configured "TopDepend" stands as it is.
      if (TBC.TOPDEPEND <= 0) TBC.TOPDEPEND = 6;
      if (TBC.PORCDEP <= 0) TBC.PORCDEP = 1;
      if (Wvar_d > 4) Wvar_d = 4;
      if (TBC.TOPDEPEND == 32 && Wvar_d > 0) Wvar_d = 1;
      Wvar_d = Wvar_d * TBC.TOPDEPEND * TBC.VLRUVT;
      cap = TBC.PORCDEP == 1 ? Wvar_d : LOC.ING_BRUT * TBC.PORCDEP;
    }
    LOC.VAR_DEPI = Wvar_d;
    // The cap is projected with the hours paid cut to the month's (but under "MP").
    wHrsPgdAnt_d = wHrsPgd_d;
    if (rule != "MP") wHrsPgd_d = paidUpToMonth(*this);
    LOC.TOPE = cap;
    PROYECTA_TOPE();
    wHrsPgd_d = wHrsPgdAnt_d;
    if (rule != "MC" && rule != "PM" && rule != "MP" && !capProjectedOnce) PROYECTA_TOPE_DEP();
    applyCap(LOC.TOPE, true);
    if (!asAmount) {
      LOC.DEDVARRIABLES = Wvar_d;
      return;
    }
  }

  // 5. A value cut to its cap is taken as it is.
  if (LOC.TOPEVAR == 1) {
    LOC.DEDVARRIABLES += Wvar_d;
    return;
  }
  // 6. The value brought to the period. A payroll type without hours per month leaves it whole.
  const double H = TNM.HORS_POR_MES;
  const auto part = [&](double hours) {
    return divisible(H, "TOMARVRBTRB", "TNM:HORS_POR_MES") ? Wvar_d / H * hours : Wvar_d;
  };
  if (rule == "S" || rule == "MC") {
    wHrsVar_d = paidUpToMonth(*this);
    LOC.DEDVARRIABLES = part(wHrsVar_d);
  } else if (rule == "C") {
    LOC.DEDVARRIABLES += part(wHrsMes_d);
  } else if (rule == "M") {
    LOC.DEDVARRIABLES += Wvar_d;
  } else if (rule == "X") {
  } else if (rule == "P") {
    LOC.DEDVARRIABLES += procedure("1") ? Wvar_d : part(wHrsPgd_d);
  } else if (rule == "PC" || rule == "PR" || rule == "MP" || rule == "PM" || rule == "P2") {
    LOC.DEDVARRIABLES = Wvar_d;
  } else if (code(TBC.VACENBASE.raw()) == "S") {
    LOC.DEDVARRIABLES = part(wHrsPgd_d);
  } else if (TBC.PM1PS4.raw().substr(0, 1) == "K") {
    LOC.DEDVARRIABLES += part(wHrsPgd_d);
  } else if (TBC.PM1PS3.raw().substr(0, 1) == "T") {
    LOC.DEDVARRIABLES = part(wHrsTtl_d + LOC.DIAVAC);
  } else if (wFinMes_n != 0 && TBC.PM1PS3.raw().substr(0, 1) != "C") {
    LOC.DEDVARRIABLES += Wvar_d;
  } else if (LOC.DIAVAC != 0) {
    LOC.DEDVARRIABLES += part(wHrsPgd_d);
  } else {
    LOC.DEDVARRIABLES += part(wHrsMes_d);
  }
}

void Lq074Module::PROYECTA_VALOR() {
  const std::string rule = code(TBC.VARALMES.raw());
  const double H = TNM.HORS_POR_MES;
  if (rule == "PC") {
    if (LOC.PRDMES != 0)
      LOC.TOPE = LOC.TOPE * LOC.PRDACT / LOC.PRDMES;
    else
      divisible(0, "PROYECTA_VALOR", "LOC:PRDMES");
  } else if (rule == "PR" || (rule == "P2" && !lq74a_)) {  // LQ74A: "PC" and "PR" only
    wHrsVar_d = paidUpToMonth(*this);
    if (divisible(H, "PROYECTA_VALOR", "TNM:HORS_POR_MES")) LOC.TOPE = LOC.TOPE * wHrsVar_d / H;
  } else if ((rule == "MP" || rule == "PM") && !lq74a_) {
    if (!procedure("1") && !procedure("2")) return;
    wHrsVar_d = wHrsPgd_d > 0 ? wHrsPgd_d : H;
    if (divisible(H, "PROYECTA_VALOR", "TNM:HORS_POR_MES")) LOC.TOPE = LOC.TOPE * wHrsVar_d / H;
  }
}

void Lq074Module::PROYECTA_TOPE_DEP() {
  LOC.TOPEVAR = 0;
  const std::string rule = code(TBC.VARALMES.raw());
  const double H = TNM.HORS_POR_MES;
  const auto scale = [&](double hours) {
    if (divisible(H, "PROYECTA_TOPE_DEP", "TNM:HORS_POR_MES")) LOC.TOPE = LOC.TOPE * hours / H;
  };
  // LQ74A: "P2", "MP" and "PM" leave the cap unchanged.
  if (lq74a_ && (rule == "P2" || rule == "MP" || rule == "PM")) return;
  if (rule == "S" || rule == "PR" || rule == "MC" || rule == "P2") {
    wHrsVar_d = wHrsPgd_d > 0 ? paidUpToMonth(*this) : H;
    scale(wHrsVar_d);
  } else if (rule == "C") {
    scale(wHrsMes_d);
  } else if (rule == "P") {
    scale(wHrsPgd_d);
  } else if (rule == "MP" || rule == "PM") {
    if (!procedure("1") && !procedure("2")) return;
    wHrsVar_d = wHrsPgd_d;
    const bool keepHours = TBC.PROYECPERADC.trim() == "S" && MOD.TIPOPERIODO.blank();
    if (wHrsVar_d <= 0 && !keepHours) wHrsVar_d = H;
    if (!divisible(H, "PROYECTA_TOPE_DEP", "TNM:HORS_POR_MES")) return;
    if (TBC.APLFACTORTOP.trim() == "S") {
      if (divisible(Fact_d, "PROYECTA_TOPE_DEP", "Fact$"))
        LOC.TOPE = LOC.TOPE / H * (wHrsVar_d / Fact_d);
    } else {
      LOC.TOPE = LOC.TOPE / H * wHrsVar_d;
    }
  }
}

void Lq074Module::GRABAR_ACU_VAR() {
  // 1. An item of 0 takes the same step as a smaller amount: what earlier periods of the month
  // posted is given back.
  if (LOC.DEDVARRIABLES < 0) return;
  VariableAcu_d = 0;
  // 2-3. The item's concepts.
  static const char* const names[4][4] = {
      {"CptVarVivi", "CptDevVarVivi", "AgrupVarVivi", "Vivienda"},
      {"CptVarSal", "CptDevVarSal", "AgrupVarSal", "Salud"},
      {"CptVarDep", "CptDevVarDep", "AgrupVarDep", "Dependiente"},
      {"CptVarIcetex", "CptDevVarIcetex", "AgrupVarIcetex", "Icetex"}};
  if (ViVienda_n >= 1 && ViVienda_n <= 4) {
    const char* const* n = names[ViVienda_n - 1];
    TBC.CPTVARGRB = rt::trim(var(n[0]));
    TBC.CPTDEVVARGRB = rt::trim(var(n[1]));
    TBC.AGRUPVARGRB = rt::trim(var(n[2]));
    TBC.NOMVARIABLE = n[3];
  }
  if (TBC.CPTVARGRB.blank() || TBC.AGRUPVARGRB.blank() || TBC.CPTDEVVARGRB.blank()) return;
  // 4-7. Net of the month's earlier postings; less than them is given back.
  VariableAcu_d = paidEarlierInMonth(TBC.AGRUPVARGRB.trim());
  wVlrVarGrabar_d = LOC.DEDVARRIABLES - VariableAcu_d;
  debug([&] {
    return " --GRABAR_ACU_VAR " + TBC.NOMVARIABLE.trim() + " " +
           rt::numberText(LOC.DEDVARRIABLES) + " VariableAcu$ " + rt::numberText(VariableAcu_d);
  });
  postNet("2", TBC.CPTVARGRB.trim(), "1", TBC.CPTDEVVARGRB.trim(), wVlrVarGrabar_d, true);
}

}  // namespace tobra::concepts::lq074_detail
