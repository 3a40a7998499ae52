// LQ027, the garnishments: the procedure's class, shared by the files of its folder (internal to
// the procedure; the exported entry point is lq027.h).
//
//   lq027.cpp   the procedure, the walk of the novelties, the garnishment row and its base
//   amount.cpp  the amount of one garnishment: non-garnishable part, percentage or fixed plus
//               variable quota, the maxima, earlier deductions and refund, remaining balance
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "concepts/common/alias_bases.h"
#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"

namespace tobra::concepts::lq027_detail {

// The garnishment row a novelty's or a movement's reference names: its row number, up to 12
// digits and within the row numbers of EBE. Anything else (a sign, a letter, a number past
// 2^31 - 1) names no row.
std::optional<std::int32_t> garnishmentRow(const std::string& reference);

class Lq027Module {
 public:
  Lq027Module();
  void run();

  // The walk and the garnishment row (lq027.cpp). BUSCARAGRCPT is false when the period gate
  // refused the concept: what was carried in then stands as it came.
  bool BUSCARAGRCPT();
  void TOMAREBE();
  void EBEPORCETDEV();

  // The amount (amount.cpp).
  void LIQUIDAREBE();
  void VERTPSALARIONOEMB();
  void VERPROPOR();
  void TOPENOEMB();
  void SIGUEPORPRCDEV();
  void TOPENOEMB2();
  void CUOTAFIJAMASVARIABLE();
  void VERMAXPORVLR_1();
  void VERMAXPORVARSYS();
  void DEVOLUCION();

 private:
  // The alias sum of `grouping` (value) over the employee's other employments.
  double aliasBase(const std::string& grouping);
  double aliasPaid(const std::string& grouping);
  // The first novelty of the concept in GLO:TAB_N (1-based), 0 when there is none; with
  // `reportedOnly`, the first one with a blank operation code (a value reported for a
  // garnishment, not one carried in).
  std::size_t firstNovelty(bool reportedOnly) const;
  bool ofTheConcept(std::size_t position) const;
  // The amount of the garnishment whose novelties were just walked: LIQUIDAREBE when its row was
  // found for the employee and something was reported, else nothing to deduct.
  void amountOfTheGarnishment();
  // A maximum that is a percentage of the full base needs a base: with none every fixed
  // instalment would be cut to nothing or below. False (with a trace row) when there is none.
  bool baseForMaximum(const char* variable) const;
  // Reads the month's earlier deductions of `grouping` by reference (once per call).
  void readEarlierDeductions(const std::string& grouping);
  // Earlier deductions of the month left over once every garnishment of the call has taken its
  // part, refunded under "CptoDev" when it names a concept: what is left of an order's own
  // deductions with that order's reference, what is left of the shared ones without a reference.
  void refundTheSurpluses();
  // Posts one refund of `value` under "CptoDev" from the novelty at `position`, with `reference`.
  void postRefund(double value, std::size_t position, const std::string& reference);
  // Posts the values carried in for the concept (novelties with operation "2"), one movement per
  // reference, each from its novelty and with its reference.
  void postCarriedIn();
  // Posts the garnishment in GLO:W_VLR_LIQ when it is above 0 and nothing went wrong.
  bool post();  // true when the movement was written
  // The concept entry's own code and type, given back to each garnishment.
  void restoreEntry();
  void debug(const std::function<std::string()>& line) const;
  std::string employee() const;

  std::string code_;      // the concept's own code, trimmed
  std::string entryCode_;  // the entry's code and type as the driver gave them
  std::string entryType_;
  ConceptVariables vars;
  PostingGuard guard_;
  PeriodGate gate_;
  AliasBases alias_;

  // Concept variables.
  std::uint8_t DEBUG = 0;
  std::string MNJNOEMB;  // "MnjNoEmb", trimmed and in upper case

  // Procedure data.
  std::int32_t W_REP_n = 0;
  double value_ = 0, hours_ = 0;  // value and hours reported for the current garnishment
  double base_ = 0;               // garnishment base
  double savedBase_ = 0;
  double maxBalance_ = 0;
  double earlierPayments_ = 0;
  double VLRNOEMB = 0;            // LOC:VLRNOEMB
  double Vlr_2 = 0, Vlr_3 = 0, TopeNoEmb = 0, PorcExcEmb = 0;
  double totalBase_ = 0, fullBase_ = 0;
  std::int32_t exitFlag_ = 0;
  // Earlier deductions of the month ("Agrup_Cpt_DA", here and in the other employments), read
  // once per call and kept apart by the reference they were deducted under (the movement's and
  // the accumulated row's N_PRESTAMO). Each garnishment nets the deductions of its own order
  // first; what was deducted without a reference is shared by the garnishments in the order of
  // the walk. A deduction is never netted twice.
  bool earlierRead_ = false;
  std::map<std::int32_t, double> ownLeft_;  // by garnishment row: what is left to net
  double sharedLeft_ = 0;                   // deducted without a reference, left to net
  // The orders that netted their earlier deductions in this call, in the order of the walk, each
  // with the novelty a refund of what is left of its own deductions is posted from.
  std::vector<std::pair<std::int32_t, std::size_t>> netted_;
  std::size_t sharedPosition_ = 0;  // the novelty of the last garnishment that reached the netting
  std::size_t position_ = 0;        // the novelty of the garnishment being calculated
  // What this call posted for each garnishment row: it comes off the row's balance for the
  // novelties of the same order that follow in the walk.
  std::map<std::int32_t, double> postedFor_;
  std::int32_t CNSEBE = 0;        // EBE:CNSEBE of the current garnishment
  bool found_ = false;            // the garnishment's EBE row was found for the employee
  std::string FORMA_D;            // EBE:FORMA_D of the row (as stored)
  double PAG_ACM = 0;             // EBE:PAG_ACM of the row
  std::string agrupCpt_;          // LOC:AGRUPCPT: grouping of the base, trimmed
};

}  // namespace tobra::concepts::lq027_detail
