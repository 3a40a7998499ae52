// LQ001, the basic salary: the procedure's class, shared by the files of its folder. Internal
// to the procedure (not exported, not in the dispatch table until its body is in place).
//
// Built so far: the posting chain O_MVTLIQ_ (posting_chain.cpp) that posts the value of one
// stretch of the period: the benefit-factor discount, the split at the legal minimum salary,
// the proportion by days or by rate table, and the movement itself (no restriction call).
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq001_detail {

using rt::Day;
using rt::FText;
using rt::Text;

// The concept variables of LQ001 that its posting chain reads (its group of TBC: fields).
struct GRPTBC_Lq001 {
  std::uint8_t DEBUG = 0;    // "Debug": trace rows of the chain
  FText<5> DESCFACT_PREST;   // "DescFact_Prest": "S" discounts the benefit factor
  Text<4> PAGARSMIN;         // "PagarSMin": "S" splits off the excess over the minimum salary
  FText<4> CPTORMIN;         // "CptoRMin": concept that receives that excess
  FText<5> PROPDTRV;         // "PropDTRV": "S" proportion by days, "L" by rate table
  FText<20> TABLAPORC;       // "TablaPorc": rate table of the proportion by rate table
  Text<5> AJUSTMIN;          // "AjustMin": "S" floors the proportional salary at the minimum
};

// Local data of LQ001 that are not concept variables.
struct LOC_Lq001 {
  double MINIMO = 0;       // minimum-salary part of the value
  double RETOSAL = 0;      // excess over it
  Text<4> CONCEPTO;        // concept code of the entry, kept while the excess is posted
  std::int32_t DIASLAB = 0;  // calendar days of the stretch
  double VALORPROP = 0;    // value prorated to the stretch
  double HORASPROP = 0;    // hours prorated to the stretch
};

class Lq001Module {
 public:
  // The posting chain (posting_chain.cpp). Works on GLO:W_VLR_LIQ and GLO:W_HRS_LIQ for the
  // current GLO:TAB_C entry, with GLO:F_INICIAL/GLO:F_FINAL narrowed to the stretch being
  // posted and F_FINALO holding the period end; writes zero, one or two movements.
  void O_MVTLIQ_();
  void FACTOR_PREST();
  void PAGARSMIN();
  void PROPORCIONAL();
  void PROPOR_DTRV();
  void PROPOR_BRIMOTE();
  void AJUSTMIN();

  GRPTBC_Lq001 TBC;
  LOC_Lq001 LOC;
  // GLO:F_FINALO: the period end as it was before the caller narrowed GLO:F_FINAL to a
  // stretch. 0 while no stretch has been narrowed: nothing to put back.
  Day F_FINALO = 0;

  // Work values of the chain.
  double Fact_Prest_d = 0;    // benefit percentage used by the discount
  double SalMes_d = 0;        // monthly salary
  double wBaseT_d = 0;        // proportion read from the rate table (a fraction of 1)
  std::int32_t w_TImp_n = 0;  // rate-table lookup: greater than 0 when a row was found
  double SalMesProp_d = 0;    // proportional monthly salary
  double xw_SalH_Act_d = 0;   // proportional hourly salary
  double SalMin_d = 0;        // legal minimum salary of the year
  // The posting mark: true while the value is still to be posted whole by O_MVTLIQ_; false
  // once PAGARSMIN has posted it in its two parts.
  bool postWhole_ = true;

 private:
  // Concept variable `name` of the current entry's concept, kind "No".
  std::string var(const char* name) const;
  // A trace row that only the concept's Debug switch writes.
  void debug(const std::string& line) const;
  // Puts the period end back into GLO:F_FINAL before a movement is written.
  void restoreFinal();
};

}  // namespace tobra::concepts::lq001_detail
