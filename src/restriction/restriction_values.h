// Module values of the restriction layer: the stop and trace switches (also set by the run
// driver), the value the restriction call was entered with, the spell walk's counters, the
// result queue of the restriction procedures and the date vector of the spell in force.
//
// All are single process-wide instances; a run is single-threaded.
#pragma once

#include <array>
#include <cstdint>

#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"
#include "platform/veks/vacation.h"

namespace tobra::restriction {

struct RT_Values {
  std::int32_t N_RCALL = 0;  // RT:N_RCALL: the per-employee stop switch of the restriction call
  std::uint8_t DEBUG = 0;    // RT:DEBUG: the restriction layer's trace switch
};
extern RT_Values RT;

// RCAL:W_VLR_LIQ: the concept value as it was when RCALL was entered; the procedures that run
// once per spell start each spell from it.
struct RCAL_Values {
  double W_VLR_LIQ = 0;
};
extern RCAL_Values RCAL;

// GLO:REGQVAC, held by this layer: the number of the spell being restricted (1, 2, ...); 0 when
// the layer is not walking several spells; left at the number of spells after a walk.
struct RGLO_Values {
  std::int32_t REGQVAC = 0;
};
extern RGLO_Values RGLO;

// LOC:W_VAC of the restriction call: 0 when RCALL starts, the employee's state 9 while (and
// after) it walks several spells; the restriction procedures test it to know that they run for
// one of several spells.
struct RLOC_Values {
  std::uint8_t W_VAC = 0;
};
extern RLOC_Values RLOC;

// One result of a restriction procedure call for the current concept.
struct QRCALL_Entry {
  rt::Text<5> POL_RESTRIC;   // the concept's restriction code
  rt::FText<4> CONCEPTO;     // the concept code
  double W_VLR_PRO = 0;      // GLO:W_VLR_PRO after the procedure: its prorated part
  double W_VLR_LIQ = 0;      // the value allowed for the spell: GLO:W_VLR_LIQ after the
                             // procedure (a later one of several spells: what it changed in
                             // it, addSpellEntry)
  std::uint8_t W_VAC = 0;    // GLO:W_VAC of the spell
  std::uint8_t VERNOV = 0;   // verdict: 1 = the concept is paid in this situation, 0 = not paid
  rt::Text<250> STRING;      // GLO:STRING after the procedure, trimmed
};
// QRCALL: one entry per restriction procedure call; emptied when RCALL starts its work and when
// it ends.
extern rt::Queue<QRCALL_Entry> QRCALL;

// VECTORFECHA: the day-by-day picture of the vacation spell in force (90 days).
struct VECTORFECHA_Group {
  std::array<veks::VECTORFECHA_Slot, veks::kVectorFechaDays> FECHAS{};
};
extern VECTORFECHA_Group VECTORFECHA;

// Adds a restriction procedure's QRCALL entry: its verdict `vernov`, GLO:W_VLR_PRO,
// GLO:W_VLR_LIQ, GLO:W_VAC and GLO:STRING without trailing blanks, with the concept's codes
// (the buffer cleared first).
void addEntry(std::int32_t vernov);

// True when the restriction call adds the entry's value up: its text is not blank and its
// verdict is not 0.
bool entryCounts(const QRCALL_Entry& e);

// Adds the entry of a restriction procedure's call that worked on the value it was handed
// (`received`: GLO:W_VLR_LIQ when the call began). Alone, or before any entry of the concept
// counts, it is addEntry. With several spells, once an earlier spell's entry counts, that entry
// already carries the concept's value (each spell works on the value the previous one left):
// this entry then carries only what this spell's rule changed in it, GLO:W_VLR_LIQ - received,
// so that the restriction call's sum pays the value once with every spell's additions and
// reductions, instead of once per spell. GLO:W_VLR_LIQ itself stays as the rule left it.
void addSpellEntry(std::int32_t vernov, double received);

// Empties the layer's queues and clears their buffers (the library's unload and start-up).
void freeRestrictionQueues();

}  // namespace tobra::restriction
