// The alias-employee bases of the contribution and withholding procedures.
//
// A person may hold several employee codes, each liquidated in its own payroll; the employee's
// other codes are its aliases, listed by the run driver in QALIAS (one entry per alias payroll
// period that meets the run period). The contribution procedure LQ67S, the garnishment
// procedure LQ027 and the three withholding procedures LQ074, LQ74A and LQ74P add the aliases'
// amounts to the employee's own bases:
//
//   BASELQALIAS  what the aliases were liquidated in their own periods of this run (the alias
//                counterpart of O_BASELQ); afterwards GLO:QMLQ holds the employee's own
//                movements of the run's period again, state other than "1", in concept order;
//   SALPROALIAS  what the aliases were liquidated earlier in the month (the counterpart of
//                O_SALPRO); afterwards GLO:QACU holds the employee's accumulated amounts,
//                reloaded with the period start as both dates.
//
// Each procedure carries its own copy, and the copies differ in four points only: the gate
// before any alias work, whether an employee who is itself an alias gets no alias amount, how
// the employee's movements are re-read for GLO:QMLQ, and the end of the earlier-liquidation
// window. One body serves the four, told apart by AliasCopy. While a routine sums, the run
// identity (GLO:TIPO_NOM, GLO:CLASE_NOM, GLO:ANO, GLO:MES, GLO:PRD) names the alias period; it is
// the caller's again when the routine returns. The period dates are never switched.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"

namespace tobra::concepts {

enum class AliasCopy : std::uint8_t {
  LQ67S,  // gate "BaseAlias" "S" at each call; none for an employee who is itself an alias;
          // whole rows re-read; earlier window GLO:F_I to GLO:F_INICIAL
  LQ074,  // gate "LiqBaseAlias" not "N" (before the empty-queue test); row numbers re-read by
          // key; earlier window GLO:F_I to FFINACU
  LQ74A,  // gate as LQ074; whole rows re-read; earlier window GLO:F_I to FFINACU
  LQ74P,  // no gate; whole rows re-read; earlier window F_I to F_F, set by the caller
  LQ027,  // the garnishments: no gate; whole rows re-read; earlier window GLO:F_I to
          // GLO:F_INICIAL
};

// The interface fields of one procedure's copy (the caller's LOC: fields of the same names) and
// the two routines over them. The procedure owns one object for the length of its call.
class AliasBases {
 public:
  explicit AliasBases(AliasCopy copy) : copy_(copy) {}

  // Set by the caller before each call.
  rt::FText<4> AGRBASEALIAS;  // LOC:AGRBASEALIAS: the concept grouping to sum
  std::uint8_t TIPOALIAS = 0;  // LOC:TIPOALIAS: 0 sums values, 1 sums hours
  rt::Day F_I = 0;             // LQ74P: the window of the earlier-liquidation sum
  rt::Day F_F = 0;
  // Set by the procedure's parameter step.
  rt::Day FFINACU = 0;          // LOC:FFINACU: end of the earlier window of LQ074 and LQ74A
  rt::Text<5> LIQBASEALIAS;     // TBC:LIQBASEALIAS: "N" (as stored) gives no alias amount
  std::uint8_t DEBUG = 0;       // the procedure's TBC:DEBUG
  // Kept by the routines.
  rt::FText<4> BASEALIAS;       // TBC:BASEALIAS of LQ67S, read at each call
  rt::Text<4> TIPO_NOM, CLASE_NOM, ANO;  // the run identity saved while the aliases are summed
  rt::Text<2> MES, PRD;
  rt::Text<10040> FILTRADO;     // LOC:FILTRADO: the statement that re-reads the movements
  std::int32_t index = 0;       // position in QALIAS
  double WBaseLqAlias_d = 0;    // result of BASELQALIAS
  double WSalproAlias_d = 0;    // result of SALPROALIAS
  double WBaseLqAl_d = 0;       // LQ67S: the amount of the last alias entry, for the trace
  double WSalproA_d = 0;
  // When set, SALPROALIAS also adds what each alias paid under each reference into it
  // (veks::salproByReference: the accumulated rows' N_PRESTAMO, "" for none); the garnishments
  // net an order's earlier deductions by the order they were deducted under.
  std::map<std::string, double>* paidByReference = nullptr;
  // True once the statement that re-reads the employee's movements failed or one of its rows
  // could not be read for a reason other than being gone: the procedure then posts nothing.
  bool readFailed = false;

  void BASELQALIAS();
  void SALPROALIAS();

  AliasCopy copy() const { return copy_; }

 private:
  // The copy's gate before any alias work; false leaves the result at 0 and touches nothing.
  bool passesGate(bool forSalpro);
  void saveIdentity();
  void restoreIdentity();
  // GLO:QMLQ := the current employee's movements of the run's period, state other than "1", in
  // concept order, read the copy's way.
  void rebuildRunMovements();
  std::string conceptCode() const;  // the current concept entry's code, trimmed
  std::string procedureCode() const;  // the code of the copy in its trace texts

  AliasCopy copy_;
};

}  // namespace tobra::concepts
