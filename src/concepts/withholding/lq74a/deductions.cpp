// LQ74A: the steps of the base that this procedure has in a form of its own. The meal tickets
// (without the split into the parts within and above the voucher cap), the mandatory
// contributions' summary line, the two capped groups and their caps, the worker-variable
// deductions (housing, prepaid health, dependants; no side postings) and the exempt income, which
// this procedure takes off the base itself.
#include <string>

#include "concepts/withholding/lq74a/lq74a_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/profile.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq74a_detail {

namespace {

std::string number(double v) { return rt::numberText(v); }

double numberVar(const Lq74aModule& m, const char* name) {
  const double v = rt::toNumber(m.var(name));
  return rt::isFiniteNumber(v) ? v : 0.0;
}

}  // namespace

void Lq74aModule::TICKET() {
  // Kept apart from LQ074's step on purpose: no split of the vouchers at their cap into two
  // posted parts, a bonus only above the salary cap or under the concept "S".
  // 1-2. Only "CtrolTiket" "S" or "D".
  const std::string control = code(TBC.CTROLTIKET.raw());
  if (control != "S" && control != "D") return;
  wVlrTicketorg_d = 0;
  readTicketVariables();
  if (TBC.AGRUPTIKET.blank()) return;
  // 3. The caps in money.
  const double salaryCap = (TBC.TOPSALTIKET > 0 ? TBC.TOPSALTIKET : 310) * TBC.VLRUVT;
  const double voucherCap = (TBC.TOPTIKET > 0 ? TBC.TOPTIKET : 41) * TBC.VLRUVT;
  // 4-5. The salary base and the vouchers of the month.
  BaseTik_d = 0;
  BUSCABASETIKET();
  INTEGRAL();
  if (BaseTik_d <= 0) return;
  wVlrTicket_d = 0;
  BUSCATICKET();
  if (wVlrTicket_d < 0) return;
  if (wVlrTicket_d == 0) {
    // No vouchers this month (those posted were reversed): the bonus posted earlier in the
    // month is given back; the base is left as it is.
    TBC.DEV_TIK = rt::trim(var("Dev_Tik"));
    TBC.AGRUP_TIK = rt::trim(var("Agrup_Tik"));
    if (!TBC.CPT_TIK.blank() && !TBC.DEV_TIK.blank() && !TBC.AGRUP_TIK.blank())
      postSide("2", TBC.DEV_TIK.trim(), ticketsPostedEarlier(TBC.AGRUP_TIK.trim()));
    return;
  }
  const bool plus = TBC.OPERTIKET.trim() == "+";
  wVlrTicketorg_d = wVlrTicket_d;
  if (BaseTik_d > salaryCap) {
    // Above the salary cap: the vouchers are a bonus; the base is not changed.
    if (plus) wVlrTicket_d = 0;
    BUSCA_PAGTIK();
    return;
  }
  if (wVlrTicket_d > voucherCap) {
    wVlrTicket_d = voucherCap;
    if (plus) wVlrTicket_d -= voucherCap;
    wVlrTicketorg_d -= voucherCap;
  } else {
    wVlrTicketorg_d = 0;
  }
  w_Base_V_d -= wVlrTicket_d;
  wVlrTicketorg_d -= wVlrTicket_d;
  debug([&] {
    return " TICKET wVlrTicket$ " + number(wVlrTicket_d) + " wVlrTicketorg$ " +
           number(wVlrTicketorg_d) + " BaseTik$ " + number(BaseTik_d);
  });
  // Only a ticket-bonus concept named "S" (as written) is paid the rest.
  if (TBC.CPT_TIK.trim() == "S" && wVlrTicketorg_d > 0) BUSCA_PAGTIK();
}

void Lq74aModule::BUSCA_PAGTIK() {
  if (wVlrTicketorg_d <= 0) return;
  TBC.DEV_TIK = rt::trim(var("Dev_Tik"));
  TBC.AGRUP_TIK = rt::trim(var("Agrup_Tik"));
  if (TBC.CPT_TIK.blank() || TBC.DEV_TIK.blank() || TBC.AGRUP_TIK.blank() || wVlrTicket_d <= 0)
    return;
  // Net of the month's earlier postings: a smaller bonus gives the difference back.
  const double wVlrTicketAct =
      wVlrTicketorg_d - ticketsPostedEarlier(TBC.AGRUP_TIK.trim());
  if (wVlrTicketAct > 0)
    postSide("1", TBC.CPT_TIK.trim(), wVlrTicketAct);
  else
    postSide("2", TBC.DEV_TIK.trim(), -wVlrTicketAct);
}

void Lq74aModule::CALCULADEDUSINTOPE() {
  Lq074Module::CALCULADEDUSINTOPE();
  if (!GRPPRF.DED_STP.blank() && sige_n == 1)
    summary(" Deducciones sin Tope (F.S.P.) ", Deduc_d, GRPPRF.DED_STP.trim());
}

void Lq74aModule::CALCULADEDUTOPE() {
  // Straight into wDedTop$; a blank grouping leaves it as the caller set it.
  if (GRPPRF.DED_TOP.blank()) return;
  wDedTop_d = inThisRun(GRPPRF.DED_TOP, 0);
  debug([&] {
    return " Inicia calculadedutope Ded_Top " + GRPPRF.DED_TOP.trim() + " wDedTop$ " +
           number(wDedTop_d);
  });
  if (!monthSoFar()) return;
  wDedTop_d += earlierInMonth(GRPPRF.DED_TOP, 0);
  summary(" Deduciones con Tope ", wDedTop_d, GRPPRF.DED_TOP.trim());
}

void Lq74aModule::CALCULADEDUTOPE2() {
  // 1-3. The second group (pension contributions): this run, the employee's and the aliases'.
  wDedTop2_d = 0;
  if (GRPPRF.DED_TOP2.blank()) return;
  wDedTop2_d = inThisRun(GRPPRF.DED_TOP2, 0);
  debug([&] {
    return " Inicia calculadedutope Ded_Top2 " + GRPPRF.DED_TOP2.trim() +
           " Deducciones con tope (Aportes Pensionales) wDedTop2$ " + number(wDedTop2_d);
  });
  // 4-7. The month's earlier liquidations when they count.
  if (!monthSoFar()) return;
  wDedTop2_d += earlierInMonth(GRPPRF.DED_TOP2, 0);
  summary(" Deduciones con Tope ", wDedTop2_d, GRPPRF.DED_TOP2.trim());
}

void Lq74aModule::VERAPLIQUETOPE() {
  if (wDedTop_d <= 0)
    wDedTop_d = 0;
  else if (wDedTop_d > wMxmObl_d)
    wDedTop_d = wMxmObl_d;
}

void Lq74aModule::TOPEDEDUCCIONES() {
  // The configured cap, or yearly 3800 units under "TipDed" "A" (as written), 3800 / 12 under
  // "P", 317 otherwise.
  const std::string kind = TBC.TIPDED.trim();
  const bool yearly = kind == "A";
  double cap = TBC.TOPDED;
  if (cap <= 0) cap = yearly ? 3800 : kind == "P" ? rt::decDiv(3800, 12) : 317;
  cap *= TBC.VLRUVT;
  if (yearly) {
    ACUMULA_DEDUC();
    if (wDedTopAcum_d > 0) cap -= wDedTopAcum_d;
    if (cap <= 0) cap = 0;
  } else {
    LOC.TOPE = cap;
    PROYECTA_TOPE();
    PROYECTA_TOPE_DEP();
    cap = LOC.TOPE;
  }
  if (wDedTop_d > cap) wDedTop_d = cap;
  debug([&] {
    return " Topededucciones tope " + number(cap) + " wDedTop$ " + number(wDedTop_d);
  });
  GRABAR_DED();
}

void Lq74aModule::GRABAR_DED() {
  if (TBC.GRAB_DED.blank()) return;
  // Net of what the month already posted under the group's grouping (a second period of the
  // month would post the month's amount again); no refund for this group.
  if (TBC.TIPDED.trim() != "A") ACUMULA_DEDUC();
  postSide("2", TBC.GRAB_DED.trim(), wDedTop_d - wDedTopMes_d);
}

void Lq74aModule::VARTRABAJADOR() {
  // Kept apart from LQ074's walk on purpose: three items (no ICETEX), no side posting.
  if (TBC.SINVARIABLES.trim() == "S") return;
  // Housing and prepaid health are replaced on every pass, dependants only when their item runs.
  const auto item = [&](std::int32_t which, std::int32_t number) {
    if (number <= 0) return false;
    ViVienda_n = which;
    wNroVrbTrb_n = number;
    TOMARVRBTRB();
    return true;
  };
  item(1, PRF.VRB_VIV);
  wDedVivienda_d = LOC.DEDVARRIABLES;
  LOC.DEDVARRIABLES = 0;
  item(2, PRF.VRB_SAL);
  wDedSalPrep_d = LOC.DEDVARRIABLES;
  LOC.DEDVARRIABLES = 0;
  if (item(3, GRPPRF.VRB_DEP)) wDedDep_d = LOC.DEDVARRIABLES;
  LOC.DEDVARRIABLES = wDedDep_d + wDedVivienda_d + wDedSalPrep_d;
  summary(" Vivienda ", wDedVivienda_d, std::to_string(PRF.VRB_VIV));
  summary(" Salud ", wDedSalPrep_d, std::to_string(PRF.VRB_SAL));
  summary(" Dependientes ", wDedDep_d, std::to_string(GRPPRF.VRB_DEP));
}

void Lq74aModule::TOMARVRBTRB() {
  // 1-2. The worker variable; prepaid health may take in the mandatory health.
  Wvar_d = veks::LEERVRBTRB(static_cast<std::uint8_t>(wNroVrbTrb_n));
  if (!rt::isFiniteNumber(Wvar_d)) Wvar_d = 0;
  if (ViVienda_n == 2) {
    TBC.TIPVARSAL = var("TipVarSal");
    if (TBC.TIPVARSAL.trim() == "I" && WSALUD_d > 0) {
      // The health counts once, within this item's cap: it moves into the item and out of its
      // own deduction. Unlike LQ074, this procedure takes the health off the base only after the
      // worker variables (its step 30), so nothing is to be given back to the base here.
      Wvar_d += WSALUD_d;
      wDedSal_d = 0;
    }
  }
  if (Wvar_d <= 0) return;
  LOC.TOPEVAR = 0;
  const std::string rule = code(TBC.VARALMES.raw());
  const auto projectValue = [&] {
    LOC.TOPE = Wvar_d;
    PROYECTA_VALOR();
    Wvar_d = LOC.TOPE;
  };
  // A value above a positive cap is cut to it; a cap of 0 or less leaves the value as it is.
  const auto applyCap = [&](double cap, bool marks) {
    if (cap > 0 && Wvar_d > cap) {
      Wvar_d = cap;
      if (marks) LOC.TOPEVAR = 1;
    }
  };
  const auto capVar = [&](const char* name, double def) {
    const double v = numberVar(*this, name);
    return v > 0 ? v : def;
  };
  if (ViVienda_n == 1) {
    projectValue();
    TBC.TOPVIVIENDA = capVar("TopVivienda", 100);
    LOC.TOPE = TBC.TOPVIVIENDA * TBC.VLRUVT;
    PROYECTA_TOPE();
    applyCap(LOC.TOPE, false);
  } else if (ViVienda_n == 2) {
    projectValue();
    TBC.TOPSALUD = capVar("TopSalud", 16);
    LOC.TOPE = TBC.TOPSALUD * TBC.VLRUVT;
    PROYECTA_TOPE();
    PROYECTA_TOPE_DEP();
    applyCap(LOC.TOPE, true);
  } else {
    // Dependants: a share of gross income (or the variable's amount) under a cap in units.
    TBC.TOPDEPEND = numberVar(*this, "TopDepend");
    TBC.PORCDEP = rt::decDiv(numberVar(*this, "PorcDep"), 100);
    TBC.TIPVALORDEP = var("TipValorDep");
    if (TBC.TOPDEPEND <= 0) TBC.TOPDEPEND = 32;
    if (TBC.PORCDEP <= 0) TBC.PORCDEP = 0.1;
    const bool asAmount = TBC.TIPVALORDEP.trim() == "V";
    if (!asAmount) Wvar_d = LOC.ING_BRUT * TBC.PORCDEP;
    LOC.TOPE = TBC.TOPDEPEND * TBC.VLRUVT;
    PROYECTA_TOPE();
    PROYECTA_TOPE_DEP();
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
  // 6. The value brought to the period ("MP", "PM" and "P2" fall to the last rules here).
  const double H = TNM.HORS_POR_MES;
  const auto part = [&](double hours) {
    return divisible(H, "TOMARVRBTRB", "TNM:HORS_POR_MES") ? Wvar_d / H * hours : Wvar_d;
  };
  const double paid = wHrsPgd_d < H ? wHrsPgd_d : H;
  if (rule == "S" || rule == "MC") {
    wHrsVar_d = paid;
    LOC.DEDVARRIABLES = part(wHrsVar_d);
  } else if (rule == "C") {
    LOC.DEDVARRIABLES += part(wHrsMes_d);
  } else if (rule == "M") {
    LOC.DEDVARRIABLES += Wvar_d;
  } else if (rule == "X") {
  } else if (rule == "P") {
    LOC.DEDVARRIABLES += procedure("1") ? Wvar_d : part(wHrsPgd_d);
  } else if (rule == "PC" || rule == "PR") {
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

void Lq74aModule::MANTOPEMAXEXC() {
  if (code(TBC.MNJTOPEXC.raw()) != "S") return;
  debug([] { return std::string(" ManTopeMaxExc INICIA CALCULO DEL EXCENTO "); });
  // The cap in tax value units: as many as the payroll type's hours per month when not set.
  TBC.TOPEEXC = numberVar(*this, "TopeExc");
  if (TBC.TOPEEXC <= 0) TBC.TOPEEXC = TNM.HORS_POR_MES;
  TBC.PROYTOPSEXC = var("ProyTopSExc");
  TBC.EXCFIJO = var("ExcFijo");
  TBC.TOPEEXC *= TBC.VLRUVT;
  exemptCap_ = TBC.TOPEEXC;
  if (TBC.EXCFIJO.trim() == "S")
    EXCENTO_FIJO();
  else
    SALARIOEXCENTO();
}

void Lq74aModule::SALARIOEXCENTO() {
  // The exempt share of the base, under the cap brought to the period; taken off the base here.
  // The cap starts from its amount in money every time (the gross-up runs this again).
  xPorcExcento_d = 1 - LOC.PORCMAXSAL;
  SlrExc_d = w_Base_V_d * xPorcExcento_d;
  LOC.TOPE = exemptCap_;
  if (code(TBC.PROYTOPSEXC.raw()) == "CD" && wHrsPgd_d == 0)
    wHrsPgd_d = wholeHours(TNM.DIAS_P * TNM.HRS_DIA);
  PROYECTA_TOPE();
  PROYECTA_TOPE_DEP();
  TBC.TOPEEXC = LOC.TOPE;
  if (SlrExc_d > TBC.TOPEEXC) SlrExc_d = TBC.TOPEEXC;
  summary(" Salario Excento ,,", SlrExc_d, "");
  debug([&] {
    return " SalarioExcento SlrExc$ " + number(SlrExc_d) + " tope " + number(TBC.TOPEEXC);
  });
  w_Base_V_d -= SlrExc_d;
}

}  // namespace tobra::concepts::lq74a_detail
