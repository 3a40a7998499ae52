// The concept entry's own code and type, put back when a procedure's call ends.
#pragma once

#include <string>

#include "platform/data/globals.h"

namespace tobra::concepts {

// A procedure that posts under another concept code or entry type for the rest of its call gives
// the driver the entry back with the concept's own code and type, whatever way the call ends.
class EntryRestore {
 public:
  EntryRestore() : code_(GLO.TAB_C.Concepto.raw()), type_(GLO.TAB_C.Tipo.raw()) {}
  ~EntryRestore() {
    GLO.TAB_C.Concepto = code_;
    GLO.TAB_C.Tipo = type_;
  }
  EntryRestore(const EntryRestore&) = delete;
  EntryRestore& operator=(const EntryRestore&) = delete;

 private:
  std::string code_;
  std::string type_;
};

}  // namespace tobra::concepts
