// Absences, incapacities and vacation days of an employee, as the payroll procedures subtract
// them from the days and hours they pay.
//
// Absences (APE) and incapacities (INE) come from MEM:QLAPE / MEM:QLINE when the loaders filled
// them for the employee and the asked days lie inside the loaded window, otherwise from the
// database with the library's own cursor (no buffer of the procedures moves).
//
// How an absence falls on its days: hd, the hours of a day, is APE:HRS_DIA when > 0, otherwise
// the employee's daily hours TNM:HRS_DIA x O_FACTOR(EMP:JORNADA). With APE:FECHA_FINAL set the
// absence covers [F_INI, FECHA_FINAL] with its hours spread evenly; otherwise it covers
// consecutive days from F_INI, hd hours a day and what remains on the last day (HORAS / hd days,
// raised to the next whole day when a fraction remains; one day when hd is 0).
//
// Day classes ("day class/type" arguments) compare trimmed and in upper case with the day type
// of each day (O_TOMTIP); a blank class takes every day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/dates.h"
#include "platform/veks/call_log.h"
#include "platform/veks/settings.h"

namespace tobra::veks {

// MEM:QLAPE := the employee's absences that meet [from, to], in F_INI order, and the loaded
// window (employee, from, to) recorded. Debug set: one trace row with the count.
void O_CARGARAPE(rt::Day from, rt::Day to, TextArg employee, std::uint8_t debug = 0);
// MEM:QLINE := the employee's incapacities that meet [from, to], in F_INI order.
void O_CARGARINE(rt::Day from, rt::Day to, TextArg employee, std::uint8_t debug = 0);

// Hours of absence of the employee on the days of [from, to] of the day class. Option 1 "N"
// leaves out the absence types marked compensated (APT:COMPENSADA <> 0); option 2 has no effect.
// from > to gives 0.
double O_RSTAUS(TextArg employee, rt::Day from, rt::Day to, TextArg dayClass = "",
                TextArg option1 = "", TextArg option2 = "");

// O_RSTAUS with the hours of a whole day of absence given by the caller: when hoursOfDay > 0
// it is the hd of every absence spread by days. The two options have no effect.
double LQRSTAUS(TextArg employee, rt::Day from, rt::Day to, TextArg dayClass,
                std::int32_t option1, std::int32_t option2, double hoursOfDay);

// Days of [from, to] of the day class covered by an incapacity of the employee; a day covered
// by several incapacities counts once.
double O_RSTINC(TextArg employee, rt::Day from, rt::Day to, TextArg dayClass = "");

// Distinct days of [from, to] with absence hours of the current employee (EMP:EMPLEADO) whose
// type counts: blank grouping -> types with APT:TUM_DOM "S" (they lose the rest day); otherwise
// types whose APT:CONCEPTO is a member of the grouping.
double O_AUSEBAS(TextArg grouping, rt::Day from, rt::Day to);

namespace absence_detail {

// One absence laid on its days.
struct Spread {
  std::string code;  // APE:AUSENCIA, trimmed and upper case
  rt::Day first = 0;
  rt::Day last = 0;
  double hours = 0;  // APE:HORAS
  double perDay = 0; // hours of every day but the last
  double on(rt::Day d) const;  // hours that fall on day d
};

// The employee's absences that meet [from, to]; hoursOfDay > 0 replaces hd. No value when they
// cannot be read (the failure is traced under `operation`).
std::optional<std::vector<Spread>> absences(std::string_view operation, std::string_view employee,
                                            rt::Day from, rt::Day to, double hoursOfDay = 0);

// The employee's incapacities that meet [from, to], as [first, last] pairs.
std::optional<std::vector<std::pair<rt::Day, rt::Day>>> incapacities(std::string_view operation,
                                                                      std::string_view employee,
                                                                      rt::Day from, rt::Day to);

// True when day d is of the class (blank class: every day).
bool dayOfClass(rt::Day d, std::string_view dayClass);

// The employee's hours of a day: TNM:HRS_DIA x O_FACTOR(EMP:JORNADA).
double employeeDailyHours();

}  // namespace absence_detail

}  // namespace tobra::veks
