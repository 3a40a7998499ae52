// LQ74A, the withholding with minimum withholding: the procedure's class, shared by the files of
// its folder (internal to the procedure; the exported entry point is lq74a.h).
//
// It runs the routines of LQ074 (src/concepts/withholding/lq074/) on the same data: where a
// routine of this procedure differs from LQ074's only in a detail, LQ074's routine tests
// `lq74a_`; the routines below differ in structure and are this procedure's own.
//
//   lq74a.cpp        the body and its gates (LIQUIDAR)
//   base_flow.cpp    the parameters, the declarant selection of the minimum withholding and the
//                    taxable base (PROCESONORMAL)
//   deductions.cpp   the meal tickets, the capped deductions of both groups, the worker-variable
//                    deductions and the exempt income, as this procedure has them
//   rate.cpp         procedure 1, the percentage of another concept, the minimum withholding,
//                    the posting (the gross-up is LQ074's, its rounds over this procedure's base)
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "concepts/withholding/lq074/lq074_module.h"

namespace tobra::concepts::lq74a_detail {

using lq074_detail::code;
using lq074_detail::wholeHours;
using rt::FText;
using rt::Text;

// A side concept held until the withholding is posted.
struct HeldSide {
  std::string type, conceptCode;
  double amount = 0;
};

class Lq74aModule : public lq074_detail::Lq074Module {
 public:
  Lq74aModule() : Lq074Module(true) {}

  // The body and the gates (lq74a.cpp).
  void run();
  void LIQUIDAR();
  // "RetMinima" "S" (as written): the minimum withholding.
  bool minimum() const { return TBC.RETMINIMA.trim() == "S"; }

  // Parameters and the base (base_flow.cpp).
  void PROCESONORMAL();
  // Steps 13-34 of PROCESONORMAL: the taxable base and the rate step.
  void baseFlow();
  // A round of the gross-up: the base again, with the withholding being grossed up.
  void grossUpRound() override;
  void readParameters();
  // The declarant selection of the minimum withholding: false leaves PROCESONORMAL.
  bool declarantSelected();
  void PROYECTAORD();
  void PROYECTADEDUC();

  // Deductions (deductions.cpp).
  void TICKET();
  void BUSCA_PAGTIK();
  void CALCULADEDUSINTOPE();
  void CALCULADEDUTOPE();
  void CALCULADEDUTOPE2();
  void VERAPLIQUETOPE();
  void TOPEDEDUCCIONES();
  void GRABAR_DED();
  void VARTRABAJADOR();
  void TOMARVRBTRB();
  void MANTOPEMAXEXC();
  void SALARIOEXCENTO();
  // A side concept of the base's steps: `amount` under `conceptCode` with entry type `type`,
  // when greater than 0, with the entry's rounding code as it stands. Held until the
  // withholding is posted, so that nothing is posted when a later read of the call fails.
  void postSide(const char* type, std::string_view conceptCode, double amount);

  // The rate steps and the posting (rate.cpp).
  void PORPRCD1();
  void projectTableBase();  // PORPRCD1's table base carried to the month, as this copy has it
  void PORCPTO() override;
  void CALCULO_MINIMA() override;
  void MVTLIQ();

  double exemptCap_ = 0;  // the exempt income's cap in money before its projection
  std::vector<HeldSide> sides_;  // the side concepts of this call, in the order of their steps
  // Posts the held side concepts (when every read of the call was sound) and forgets them.
  void postSides();
};

}  // namespace tobra::concepts::lq74a_detail
