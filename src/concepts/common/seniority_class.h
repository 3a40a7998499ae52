// The run's seniority class, put back when a premium procedure's call ends.
#pragma once

#include <string>

#include "platform/data/globals.h"

namespace tobra::concepts {

// The seniority table a premium reads is chosen by GLO:CLASE_ANTG, which the premium may replace
// by the class its concept configures; the class is the run's again when the call ends, whatever
// way it ends (a stop box answered "end the program" included), so the next concept or employee
// finds the run's own.
class SeniorityClassKept {
 public:
  SeniorityClassKept() : kept_(GLO.CLASE_ANTG.raw()) {}
  ~SeniorityClassKept() { GLO.CLASE_ANTG = kept_; }
  SeniorityClassKept(const SeniorityClassKept&) = delete;
  SeniorityClassKept& operator=(const SeniorityClassKept&) = delete;

 private:
  std::string kept_;
};

}  // namespace tobra::concepts
