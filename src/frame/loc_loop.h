// Local data of the run context: the loop group (part of LOC).
#pragma once

#include <cstdint>

#include "platform/data/globals.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra::frame {

// One union of the current employee while the union step of the concept loop runs.
struct QSIND_Entry {
  Text<20> SINDICATO;
};

struct LOC_Loop {
  // Unions of the employee's union list; emptied at the end of each union step.
  rt::Queue<QSIND_Entry> QSIND;
  // Counters of the concept walk of one employee.
  std::int32_t CONTCPT = 0;       // concepts read so far (progress)
  std::int32_t ENTRADASCPT = 0;   // entries of GLO:TAB_C when the loop started
  std::uint8_t DEBUGEMP = 0;      // the run-wide trace switch kept for the first concept without one
  std::uint8_t DEBUGCPT = 0;      // the concept's own trace switch (its variable "Debug")
  Time HRAINICPT = 0;             // clock time when the concept started
  Time HRAFINCPT = 0;             // clock time when the concept ended
  // Values of the last concept's checks, for the traces.
  std::int32_t PASASS = 0;        // 1: a social-security enrolment matched
  std::uint8_t CONPERCPT = 0;     // result of the concept's period conditioner
  std::int32_t NOVREPCPT = 0;     // reported-value count of the concept
  double VALIDACPT = 0;           // value of the blocking grouping
};

}  // namespace tobra::frame
