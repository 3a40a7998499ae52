// The concept entry given back to the driver as the procedure found it.
#pragma once

#include <string>

#include "platform/data/globals.h"

namespace tobra::concepts {

// A procedure that posts under another concept names that concept in the current entry
// (GLO:TAB_C) for a while; the driver gets the entry back with the concept's own code and type,
// whatever way the procedure ends. Made when the procedure starts, restores on destruction.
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
