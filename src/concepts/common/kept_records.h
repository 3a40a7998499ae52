// The group of concept variables (TBC) and the locals (LOC) of a procedure's call, kept by the
// thread and lent to one call at a time.
//
// Built and destroyed at every call, these records cost the construction and the destruction of
// every text they hold, for every concept of every employee. The thread keeps one pair per
// procedure and lends it to the call being made; a call made while another of the same procedure
// is running (nested) gets a pair of its own. Each call starts from records exactly as freshly
// built ones (defaults such as a 30-day month included). A copied module gets its own pair with
// the values of the original.
//
// A procedure's module derives from KeptRecords<its TBC, its LOC> and reaches them as TBC and LOC.
#pragma once

#include <memory>

#include "platform/runtime/blank.h"

namespace tobra::concepts {

template <class Tbc, class Loc>
class KeptRecords {
  struct Pair {
    Tbc tbc;
    Loc loc;
  };

  static Pair& keptPair() {
    static thread_local Pair pair;
    return pair;
  }
  static bool& keptPairLent() {
    static thread_local bool lent = false;
    return lent;
  }
  Pair* lend() {
    if (keptPairLent()) {
      own_ = std::make_unique<Pair>();
      return own_.get();
    }
    keptPairLent() = true;
    Pair& pair = keptPair();
    rt::clearToBlank(pair);
    return &pair;
  }

  std::unique_ptr<Pair> own_;  // set only when the kept pair was already lent
  Pair* records_;

 public:
  KeptRecords() : records_(lend()), TBC(records_->tbc), LOC(records_->loc) {}
  KeptRecords(const KeptRecords& other) : KeptRecords() { *records_ = *other.records_; }
  KeptRecords& operator=(const KeptRecords& other) {
    if (this != &other) *records_ = *other.records_;
    return *this;
  }
  ~KeptRecords() {
    if (!own_) keptPairLent() = false;
  }

  Tbc& TBC;
  Loc& LOC;
};

}  // namespace tobra::concepts
