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
// of each day as O_TOMTIP gives it (the run's day table, else the non-working days DNH of the
// table's class, else the system's ordinary type VSY:CLASE_DIA); a blank class takes every day.
// These operations never move the DNH buffer the procedures read after O_TOMTIP.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/dates.h"
#include "platform/veks/call_log.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"

namespace tobra::veks {

// One absence row (APE) as the library reads it.
struct AbsenceRow {
  std::int32_t number = 0;  // APE:CNSAPE
  std::string employee;     // APE:EMPLEADO
  std::string absenceCode;  // APE:AUSENCIA
  rt::Day first = 0;        // APE:F_INI
  rt::Day fechaFinal = 0;   // APE:FECHA_FINAL
  double hours = 0;         // APE:HORAS
  double hoursOfDay = 0;    // APE:HRS_DIA
};
// Every absence row of `employee` in F_INI order, as "SELECT * FROM APE WHERE APE.EMPLEADO =
// <FNSQLFMT(employee)> ORDER BY APE.F_INI" reads them, kept while the run works on the employee
// (veks::EmployeeScope) and read again after a write to APE through the library or an undone
// transaction. nullptr outside an employee's scope (the caller reads the table itself) and when
// the rows cannot be read (`failed` set; the thread's error state tells why; nothing is kept).
const std::vector<AbsenceRow>* keptAbsences(std::string_view employee, bool& failed);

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

// Distinct days of the run period [GLO:F_INICIAL, GLO:F_FINAL] on which the current employee
// (EMP:EMPLEADO) has absence hours, whatever the absence type (a day counts once however many
// absences fall on it). Saturates at 255. Absences that cannot be read are traced and counted
// as a failed read, and give 0.
std::uint8_t O_BSCAUS();
// "S" when the Sunday that goes with [from, to] is lost: some day of the span of the day class
// (the callers pass the ordinary day's VSY:CLASE_DIA; a blank class takes every day) carries
// absence hours of the employee whose absence type loses the rest day (APT:TUM_DOM "S");
// blank otherwise, and blank when the absences or their types cannot be read (the failure is
// traced and counted). The two options are logged only. A span answers as the walk of its days
// one by one would: "S" as soon as one day does.
std::string O_SINDOM(TextArg employee, rt::Day from, rt::Day to, TextArg dayClass,
                     TextArg option1 = "", TextArg option2 = "");

// Absence days of the current employee (EMP:EMPLEADO) in [from, to], fractional: on each day the
// hours of an absence over its hours of a day (at most one day a day; a day with absence hours
// but no known daily hours counts whole). Only the absence codes of the comma-separated
// `absenceTypes` (each trimmed, without regard to case; blank: every code) count, and, with a
// `grouping`, only those whose type's concept (APT:CONCEPTO) is a member of it. With `debug` set
// one trace row gives the days per code.
double O_REVAPE(TextArg absenceTypes, rt::Day from, rt::Day to, TextArg grouping,
                std::uint8_t debug = 0);

// Vacation days of [from, to] of the day class for the vacation state in GLO:W_VAC: states 1,
// 2, 3, 4, 5 and 7 count the days of [GLO:F_SAL_R, GLO:F_REG_R - 1]; state 9 (a caller that
// did not load each spell into the globals) the days of any spell of `spells`, each
// [F_SAL_R, F_REG_R - 1], a day once (no queue: 0); other states 0. Saturates at 255. The
// employee argument is logged only: the state is the one loaded for the current employee.
std::uint8_t O_RSTVAC(TextArg employee, rt::Day from, rt::Day to, TextArg dayClass = "",
                      const GLOQVAC_Queue* spells = nullptr);

// Novelty hours that the employee's novelties with a blank operation give the concepts of the
// grouping (hours x sign x percentage), counting the novelties whose liquidation date F_P_LIQ
// lies in: kind 1 the run period GLO:F_INICIAL..GLO:F_FINAL; kind 3 the days before the salary
// change GLO:W_F_CAMBIO; kind 5 the days from the change on. Without a change kind 3 is kind 1
// and kind 5 gives 0; any other kind is kind 1. The current employee's novelties come from
// GLO:TAB_N, another employee's from NVN of the run identity (operation other than "5").
double O_RESTBA(TextArg grouping, TextArg employee, std::uint8_t kind);

// Restriction lists of the route. List "RI" (incapacitated employees): the setting `key`, read
// with the arguments 4 to 8 as LEERVSV reads them, "S" -> "1" when one incapacity of the
// employee covers the whole run period, else "0"; "M" -> the same test, and on a hit the run
// message "Empleado incapacitado todo el periodo" and "0"; any other setting value "0". Any
// other list gives "0".
std::string O_LISTARST(TextArg list, TextArg document, TextArg employee, TextArg key,
                       std::uint8_t flag = 0, TextArg description = "",
                       TextArg type = "Alfanumerica", SettingDefault def = "");

namespace absence_detail {

// One absence laid on its days.
struct Spread {
  std::string code;  // APE:AUSENCIA, trimmed and upper case
  rt::Day first = 0;
  rt::Day last = 0;
  double hours = 0;  // APE:HORAS
  double perDay = 0; // hours of every day but the last
  double hd = 0;     // hours of a whole day of this absence (0 when unknown)
  double on(rt::Day d) const;  // hours that fall on day d
};

// The employee's absences that meet [from, to]; hoursOfDay > 0 replaces hd. No value when they
// cannot be read (the failure is traced under `operation`).
std::optional<std::vector<Spread>> absences(std::string_view operation, std::string_view employee,
                                            rt::Day from, rt::Day to, double hoursOfDay = 0);

// The absence days of O_REVAPE for `employee`, per absence code (trimmed, upper case). No value
// when the absences or their types cannot be read (traced under `operation`).
std::optional<std::map<std::string, double>> absenceDays(std::string_view operation,
                                                         std::string_view employee, rt::Day from,
                                                         rt::Day to, std::string_view selector,
                                                         std::string_view grouping);

// The employee's incapacities that meet [from, to], as [first, last] pairs.
std::optional<std::vector<std::pair<rt::Day, rt::Day>>> incapacities(std::string_view operation,
                                                                      std::string_view employee,
                                                                      rt::Day from, rt::Day to);

// The day type and holiday flag of day d (both trimmed), as O_TOMTIP finds them, but without
// moving the DNH buffer: a DNH row is read with the library's own instance, once per run and
// date. A DNH read that fails is traced under `operation` and gives a blank type.
struct DayKind {
  std::string type;
  std::string holiday;
};
DayKind dayKind(rt::Day d, std::string_view operation);

// True when day d is of the class (blank class: every day).
bool dayOfClass(rt::Day d, std::string_view dayClass, std::string_view operation);

// The days of [from, to] of the class inside the union of the spans ([first, last] pairs), each
// day once.
std::int64_t daysInUnion(std::vector<std::pair<rt::Day, rt::Day>> spans, rt::Day from, rt::Day to,
                         std::string_view dayClass, std::string_view operation);

// The vacation days of the spells, [F_SAL_R, F_REG_R - 1] each (records without a time spell
// left out).
std::vector<std::pair<rt::Day, rt::Day>> spellDays(const GLOQVAC_Queue& spells);
// The vacation days [GLO:F_SAL_R, GLO:F_REG_R - 1] of the globals, when they form a spell.
std::optional<std::pair<rt::Day, rt::Day>> globalSpellDays();

// The employee's hours of a day: TNM:HRS_DIA x O_FACTOR(EMP:JORNADA).
double employeeDailyHours();

}  // namespace absence_detail

}  // namespace tobra::veks
