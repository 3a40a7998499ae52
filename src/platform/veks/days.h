// Day types of the run's day table: the type of one date and the count of days of given types.
//
// The day table GLO:TAB_D holds one entry per day of the run's window, in day order, loaded for
// the day class GLO:TABD_CLASE. A date outside it is looked up in the non-working days DNH of
// that class; a date listed nowhere is an ordinary day of the system's type VSY:CLASE_DIA.
#pragma once

#include <cstdint>

#include "platform/runtime/dates.h"
#include "platform/veks/call_log.h"

namespace tobra::veks {

// The day type of `date`, trimmed. The DNH buffer is left on that date: on the DNH row when the
// date is outside the day table and DNH lists it; otherwise cleared and filled with the class of
// the day table, the date, the type and the holiday flag of the day-table entry (blank for a
// day not listed anywhere). No date (<= 0) gives blank with the buffer cleared.
std::string O_TOMTIP(rt::Day date);

// The number of days of the run period GLO:F_INICIAL..GLO:F_FINAL whose type is one of
// `dayTypes`: every non-blank character of the text, without regard to case, is one type. "F"
// also counts a day whose holiday flag is "S" whatever its type; each day counts once.
std::int32_t O_DIA_FD(TextArg dayTypes);

// The type and holiday flag of a day found as O_TOMTIP finds them (the day table, then DNH, then
// VSY:CLASE_DIA) but without moving the DNH buffer, for the operations that walk days. `readable`
// is false when DNH could not be read (traced under `operation`): the day then has no type.
struct DayType {
  std::string type;
  std::string holiday;
  bool readable = true;
};
DayType dayTypeOf(rt::Day date, std::string_view operation);

}  // namespace tobra::veks
