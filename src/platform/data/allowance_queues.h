// The allowance queues that the run entry loads once per run and the allowance controls of the
// reported-value concepts read (kept here, below both, so that a procedure reads them without
// depending on the driver).
#pragma once

#include <cstdint>

#include "platform/data/tables/allowances.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra {

// One open allowance of an employee of the run's payroll: the whole AXE row and its number as
// the queue's key.
struct QAXE_Entry {
  AXE_Record RECORD;
  rt::Text<12> N_AUXILIO1;
};

// One allowance type: the whole AXT row, its code as the key, and its period conditioner as a
// number and as a text of two characters.
struct QAXT_Entry {
  AXT_Record RECORD;
  rt::Text<10> AUXILIO1;
  std::int32_t COND_PER1 = 0;
  rt::FText<2> COND_PER2;
};

// QAXE: the open allowances (paid so far below the amount granted) of the run's payroll, in
// allowance-number order; QAXT: the allowance types in type order. Loaded at the run entry
// under "LIQ:CARGARAXE" "S"; they keep their rows until the next run or the library's unload.
extern rt::Queue<QAXE_Entry> QAXE;
extern rt::Queue<QAXT_Entry> QAXT;

}  // namespace tobra
