/*
 * Counts the days of a span, both ends included, that remain after the classes of day named by
 * letters are taken away. The employee's incapacities, vacation spells and absences are gathered
 * once for the span, then each day is tested in a fixed order and charged to the first class that
 * takes it whole, so no day is deducted twice. Absences come last and may take only part of a day.
 * The employee and the contract dates are read from the shared EMP buffer, which must hold the
 * right employee before the call.
 */
#include "platform/veks/workdays.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/veks/absences.h"

namespace tobra::veks {

namespace {

// A span longer than this many days is counted up to there (about a century): only a broken
// date asks for more.
constexpr std::int64_t kMaxSpan = 36600;

// Both ends of a span belong to it, and spans may overlap or come in any order.
bool covered(const std::vector<std::pair<rt::Day, rt::Day>>& spans, rt::Day d) {
  return std::any_of(spans.begin(), spans.end(),
                     [d](const auto& s) { return s.first <= d && d <= s.second; });
}

// Days taken away, per class.
struct Removed {
  double contract = 0;  // before the seniority date or after the retirement date
  double nonWorking = 0;
  double sundays = 0;
  double incapacity = 0;
  double vacation = 0;
  double absence = 0;
};

}  // namespace

double O_DIASLBNET(rt::Day from, rt::Day to, TextArg classes, std::uint8_t debug,
                   const GLOQVAC_Queue* spells) {
  const std::string wanted = rt::upper(rt::trim(classes.view()));
  auto has = [&](char c) { return wanted.find(c) != std::string::npos; };
  const bool wholeSpan = has('P');
  const bool dropNonWorking = has('N');
  const bool dropSundays = has('D');
  const bool dropAbsence = has('A') || has('T');
  const bool dropIncapacity = has('I') || has('T');
  const bool dropVacation = has('V') || has('T');

  Removed removed;
  std::int64_t calendar = 0;
  double net = 0;
  bool readable = true;
  if (from <= to) {
    // Widened to 64 bits so that adding the cap cannot overflow a day number: from 1000, the last
    // day counted is at most 37599.
    const rt::Day last =
        static_cast<rt::Day>(std::min<std::int64_t>(to, std::int64_t{from} + kMaxSpan - 1));
    calendar = std::int64_t{last} - from + 1;
    const std::string employee = EMP.EMPLEADO.raw();

    std::vector<std::pair<rt::Day, rt::Day>> incapacities, vacation;
    std::vector<absence_detail::Spread> absences;
    if (dropIncapacity) {
      auto list = absence_detail::incapacities("O_DIASLBNET", employee, from, last);
      if (list) incapacities = std::move(*list);
      else readable = false;
    }
    if (dropVacation) {
      if (spells == nullptr) spells = spellsQueue();  // the run's spells when the caller gives none
      // An empty queue is treated like a missing one: the spell held in the globals is used
      // instead, provided GLO:W_VAC is not 0.
      if (spells != nullptr && spells->records() > 0) {
        vacation = absence_detail::spellDays(*spells);
      } else if (GLO.W_VAC != 0) {
        if (auto s = absence_detail::globalSpellDays()) vacation.push_back(*s);
      }
    }
    double hoursOfDay = 0;
    if (dropAbsence && readable) {
      auto list = absence_detail::absences("O_DIASLBNET", employee, from, last);
      if (list) absences = std::move(*list);
      else readable = false;
      if (!absences.empty()) hoursOfDay = absence_detail::employeeDailyHours();
    }

    const std::string ordinaryType = rt::upper(rt::trim(VSY.CLASE_DIA.raw()));
    const rt::Day seniority = EMP.F_ANTIGUEDAD, retirement = EMP.F_RETIRO;
    // An unreadable list skips the loop altogether, so net stays 0 and the removed counts do not
    // add up to the calendar days.
    for (std::int64_t n = from; readable && n <= last; ++n) {
      const auto d = static_cast<rt::Day>(n);
      // A zero date sets no limit, and the seniority and retirement days themselves still count.
      if (!wholeSpan && ((seniority > 0 && d < seniority) || (retirement > 0 && d > retirement))) {
        ++removed.contract;
        continue;
      }
      const bool sunday = rt::weekday(d) == 0;
      if (dropSundays && sunday) {
        ++removed.sundays;
        continue;
      }
      // Sundays are left to D: with N alone a Sunday stays in the count, whatever its day type or
      // holiday mark.
      if (dropNonWorking && !sunday) {
        const absence_detail::DayKind k = absence_detail::dayKind(d, "O_DIASLBNET");
        if (rt::upper(k.type) != ordinaryType || rt::upper(k.holiday) == "S") {
          ++removed.nonWorking;
          continue;
        }
      }
      if (dropIncapacity && covered(incapacities, d)) {
        ++removed.incapacity;
        continue;
      }
      if (dropVacation && covered(vacation, d)) {
        ++removed.vacation;
        continue;
      }
      double lost = 0;
      if (dropAbsence) {
        double hours = 0;
        for (const auto& s : absences) hours += s.on(d);
        // With 8 daily hours, 4 hours of absence take 0.5 of the day and 10 hours take 1. When the
        // daily hours are not positive, any absence takes the whole day.
        if (std::isfinite(hours) && hours > 0)
          lost = hoursOfDay > 0 ? std::min(1.0, hours / hoursOfDay) : 1.0;
      }
      removed.absence += lost;
      net += 1.0 - lost;
    }
  }
  // A table that cannot be read (traced) gives no working days rather than days that may not be.
  const double result = readable && std::isfinite(net) && net > 0 ? net : 0.0;
  if (debug != 0)
    data::trace(" O_DIASLBNET " + std::to_string(from) + " " + std::to_string(to) + " " + wanted +
                " DIAS " + std::to_string(calendar) + " CONTRATO " + rt::numberText(removed.contract) +
                " N " + rt::numberText(removed.nonWorking) + " D " + rt::numberText(removed.sundays) +
                " I " + rt::numberText(removed.incapacity) + " V " + rt::numberText(removed.vacation) +
                " A " + rt::numberText(removed.absence) + " NETO " + rt::numberText(result));
  VEKS_LOG("O_DIASLBNET", {logArg(from), logArg(to), logArg(classes), logArg(debug)},
           logArg(result));
  return result;
}

}  // namespace tobra::veks
