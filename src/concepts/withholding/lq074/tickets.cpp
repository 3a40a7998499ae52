// LQ074: the meal tickets. The month's vouchers are split at a voucher cap, and count whole as
// above it when the employee's salary base passes a salary cap (both in tax value units); the
// ordinary base loses the configured part, and the ticket bonus and the two parts are posted as
// side concepts, each net of what the month already posted under its grouping.
#include <string>

#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq074_detail {

void Lq074Module::TICKET() {
  // 1-2.
  const std::string control = code(TBC.CTROLTIKET.raw());
  if (control != "S" && control != "D" && control != "C") return;
  wVlrTicketorg_d = 0;
  readTicketVariables();
  if (TBC.AGRUPTIKET.blank()) return;
  // 3. The caps in money.
  const double salaryCap = (TBC.TOPSALTIKET > 0 ? TBC.TOPSALTIKET : 310) * TBC.VLRUVT;
  const double voucherCap = (TBC.TOPTIKET > 0 ? TBC.TOPTIKET : 41) * TBC.VLRUVT;
  // 4-5. The salary base and the vouchers of the month. A voucher value of 0 still gives back
  // what the month posted earlier (the base is left as it is).
  BaseTik_d = 0;
  BUSCABASETIKET();
  INTEGRAL();
  LOC.SAL_BONOS = BaseTik_d;
  if (BaseTik_d <= 0) return;
  wVlrTicket_d = 0;
  BUSCATICKET();
  LOC.BONOS = wVlrTicket_d;
  if (wVlrTicket_d < 0) return;
  if (wVlrTicket_d == 0) {
    // No vouchers this month (those posted were reversed, say): the bonus and the parts posted
    // earlier in the month are given back; the base is left as it is.
    RestaBaseTike_d = wVlrTicketorg_d = wVlrTicketorg1_d = wVlrTicketST_d = wVlrTicketCT_d = 0;
    LOC.BONOS_APL = 0;
    TBC.DEV_TIK = rt::trim(var("Dev_Tik"));
    TBC.AGRUP_TIK = rt::trim(var("Agrup_Tik"));
    if (!TBC.CPT_TIK.blank() && !TBC.DEV_TIK.blank() && !TBC.AGRUP_TIK.blank()) {
      wVlrTicketLiq_d = -ticketsPostedEarlier(TBC.AGRUP_TIK.trim());
      TBC.CPT_TIKLIQ = TBC.CPT_TIK;
      TBC.CPT_TIKDEV = TBC.DEV_TIK;
      GRABAR_CPT_LIQ();
    }
    if (control == "C") {
      TIKETST();
      TIKETCT();
    }
    return;
  }
  const bool plus = TBC.OPERTIKET.trim() == "+";
  // 6.
  RestaBaseTike_d = wVlrTicketorg_d = wVlrTicketorg1_d = wVlrTicketST_d = wVlrTicketCT_d =
      wVlrTicket_d;
  if (BaseTik_d > salaryCap) {
    // 7. Case 1: the whole value is above the cap.
    if (plus) {
      wVlrTicket_d = 0;
      RestaBaseTike_d = 0;
    }
    wVlrTicketST_d = wVlrTicketorg1_d;
    wVlrTicketCT_d = 0;
    BUSCA_PAGTIK();
    CONTROLTIKET();
    return;
  }
  if (wVlrTicket_d > voucherCap) {
    // 8. Case 2: the vouchers pass their cap.
    RestaBaseTike_d = voucherCap;
    wVlrTicket_d = plus ? wVlrTicket_d - voucherCap : voucherCap;
    wVlrTicketorg_d = wVlrTicket_d;
    wVlrTicketST_d = wVlrTicketorg1_d - voucherCap;
    wVlrTicketCT_d = voucherCap;
    BUSCA_PAGTIK();
    CONTROLTIKET();
    return;
  }
  // 9. Case 3: within both caps.
  wVlrTicketorg_d = 0;
  wVlrTicketST_d = 0;
  wVlrTicketCT_d = wVlrTicketorg1_d;
  CONTROLTIKET();
}

void Lq074Module::readTicketVariables() {
  const auto number = [&](const char* name) {
    const double v = rt::toNumber(var(name));
    return rt::isFiniteNumber(v) ? v : 0.0;
  };
  TBC.TOPSALTIKET = number("TopSalTiket");
  TBC.AGRBASETIKET = rt::trim(var("AgrBaseTiket"));
  TBC.TOPTIKET = number("TopTiket");
  TBC.AGRUPTIKET = rt::trim(var("AgrupTiket"));
  TBC.OPERTIKET = var("OperTiket");
  TBC.CPT_TIK = rt::trim(var("Cpt_Tik"));
}

void Lq074Module::BUSCABASETIKET() {
  if (TBC.AGRBASETIKET.blank()) return;
  BaseTik_d = monthSum(TBC.AGRBASETIKET);
}

void Lq074Module::BUSCATICKET() { wVlrTicket_d = monthSum(TBC.AGRUPTIKET); }

void Lq074Module::INTEGRAL() {
  if (!(EMP.REL_LABORAL == VSY.REL_SALIN) || TBC.FACT_PRES.trim() != "S") return;
  double percentage = VSY.PORC_SAL_INT;
  if (EMP.FACT_PREST > 0) percentage = EMP.FACT_PREST;
  if (percentage > 0) BaseTik_d = BaseTik_d * (1 - percentage / 100);
}

void Lq074Module::CONTROLTIKET() {
  const std::string control = code(TBC.CTROLTIKET.raw());
  if (control == "D" || control == "S") {
    w_Base_V_d -= RestaBaseTike_d;
    wVlrTicketorg_d -= wVlrTicket_d;
  } else if (control == "C") {
    w_Base_V_d -= RestaBaseTike_d;
    TIKETST();
    TIKETCT();
  }
}

void Lq074Module::BUSCA_PAGTIK() {
  LOC.BONOS_APL = wVlrTicketorg_d;
  if (wVlrTicketorg_d <= 0) return;
  TBC.DEV_TIK = rt::trim(var("Dev_Tik"));
  TBC.AGRUP_TIK = rt::trim(var("Agrup_Tik"));
  if (TBC.CPT_TIK.blank() || TBC.DEV_TIK.blank() || TBC.AGRUP_TIK.blank() || wVlrTicket_d <= 0)
    return;
  wVlrTicketLiq_d = wVlrTicketorg_d - ticketsPostedEarlier(TBC.AGRUP_TIK.trim());
  TBC.CPT_TIKLIQ = TBC.CPT_TIK;
  TBC.CPT_TIKDEV = TBC.DEV_TIK;
  GRABAR_CPT_LIQ();
}

namespace {

// One of the two parts: `value` net of the month's earlier postings under its grouping (when the
// month's earlier periods are in the voucher sum).
void ticketPart(Lq074Module& m, const FText<4>& refund, const FText<4>& posting,
                const FText<4>& grouping, double value) {
  if (refund.blank() || posting.blank() || grouping.blank()) return;
  m.wVlrTicketLiq_d = value - m.ticketsPostedEarlier(grouping.trim());
  m.TBC.CPT_TIKLIQ = posting;
  m.TBC.CPT_TIKDEV = refund;
  m.GRABAR_CPT_LIQ();
}

}  // namespace

void Lq074Module::TIKETST() {
  TBC.DEV_TIKST = rt::trim(var("Dev_TikST"));
  TBC.CPT_TIKST = rt::trim(var("Cpt_TikST"));
  TBC.AGRUP_TIKST = rt::trim(var("Agrup_TikST"));
  ticketPart(*this, TBC.DEV_TIKST, TBC.CPT_TIKST, TBC.AGRUP_TIKST, wVlrTicketST_d);
}

void Lq074Module::TIKETCT() {
  TBC.DEV_TIKCT = rt::trim(var("Dev_TikCT"));
  TBC.CPT_TIKCT = rt::trim(var("Cpt_TikCT"));
  TBC.AGRUP_TIKCT = rt::trim(var("Agrup_TikCT"));
  ticketPart(*this, TBC.DEV_TIKCT, TBC.CPT_TIKCT, TBC.AGRUP_TIKCT, wVlrTicketCT_d);
}

void Lq074Module::GRABAR_CPT_LIQ() {
  // A positive amount under the posting concept (type "1"), a negative one as a refund (type
  // "2"); hours are not touched.
  postNet("1", TBC.CPT_TIKLIQ.trim(), "2", TBC.CPT_TIKDEV.trim(), wVlrTicketLiq_d, true);
}

}  // namespace tobra::concepts::lq074_detail
