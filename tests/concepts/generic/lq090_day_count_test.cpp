// LQ090's methods that count the days of a month (AJH, DL, SEG and AJM) in February, in a 31-day
// month and in a 30-day month, on a commercial-calendar payroll ("C", a month of 30 days) and on
// a calendar one ("J", the month's own days). Hourly salary 10,000, 8 hours a day (80,000 a day),
// 240 hours a month; the grouping AC is concept 0001; the employee has been with the company
// since 2020 unless a case hires him.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/generic/lq090_cases.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

class Lq090DayCount : public Lq090CaseTest {
 protected:
  // The run period is the whole month of `first` (also the month of the globals).
  static void wholeMonth(rt::Day first) {
    const int m = rt::monthOf(first), y = rt::yearOf(first);
    GLO.F_I = GLO.F_INICIAL = first;
    GLO.F_F = GLO.F_FINAL = rt::date(m, rt::lastDayOfMonth(m, y), y);
  }
  // `value` of concept 0001 paid by an earlier liquidation on `paid` (a second period: the
  // first of June is the run's own).
  static void paidEarlier(rt::Day paid, double value) {
    char month[3];
    std::snprintf(month, sizeof month, "%02d", rt::monthOf(paid));
    test::addAccrual({"E1", "M", "N", std::to_string(rt::yearOf(paid)), month, "02", "0001", paid,
                      0, value});
  }
  struct Setup {
    const char* calendar;   // NOM:CALENDARIO
    rt::Day monthStart;     // the run period's month
    rt::Day hired = 0;      // the seniority date; 0: since 2020
  };
  static void setUp(const Setup& s) {
    NOM.CALENDARIO = s.calendar;
    wholeMonth(s.monthStart);
    EMP.F_ANTIGUEDAD = s.hired != 0 ? s.hired : rt::date(1, 1, 2020);
  }
};

const rt::Day feb = rt::date(2, 1, 2026), mar = rt::date(3, 1, 2026), jun = rt::date(6, 1, 2026),
              jul = rt::date(7, 1, 2026);

// AJH: the salary of the month before the period, 80,000 a day, less what AC paid in it.
//   February (period of March), 2,000,000 paid: commercial 30 days, 2,400,000 - 2,000,000 =
//     400,000; calendar 28 days, 2,240,000 - 2,000,000 = 240,000.
//   February, hired on 10 February, nothing paid: commercial 30 - 10 + 1 = 21 days, 1,680,000;
//     calendar 28 - 10 + 1 = 19 days, 1,520,000.
//   May (31 days, period of June) paid as a full month, 2,400,000: commercial 30 days, nothing
//     owed; calendar 31 days, 2,480,000 - 2,400,000 = 80,000.
//   June (30 days, period of July), 2,000,000 paid: 30 days on both, 400,000.
TEST_F(Lq090DayCount, SalaryOfTheMonthBeforeThePeriod) {
  const auto ajh = [](Setup s, rt::Day paidOn, double paid) {
    return [=] {
      setUp(s);
      GLO.W_SALH_ACT = 10000;
      if (paid > 0) paidEarlier(paidOn, paid);
    };
  };
  const rt::Day feb15 = rt::date(2, 15, 2026), may15 = rt::date(5, 15, 2026),
                jun15 = rt::date(6, 15, 2026);
  runCases({
      {"February, commercial", ajh({"C", mar}, feb15, 2000000), {{"0700", "1", 400000}}},
      {"February, calendar", ajh({"J", mar}, feb15, 2000000), {{"0700", "1", 240000}}},
      {"February, hired the 10th, commercial", ajh({"C", mar, rt::date(2, 10, 2026)}, 0, 0),
       {{"0700", "1", 1680000}}},
      {"February, hired the 10th, calendar", ajh({"J", mar, rt::date(2, 10, 2026)}, 0, 0),
       {{"0700", "1", 1520000}}},
      {"May paid in full, commercial", ajh({"C", jun}, may15, 2400000), {}},
      {"May paid in full, calendar", ajh({"J", jun}, may15, 2400000), {{"0700", "1", 80000}}},
      {"June, commercial", ajh({"C", jul}, jun15, 2000000), {{"0700", "1", 400000}}},
      {"June, calendar", ajh({"J", jul}, jun15, 2000000), {{"0700", "1", 400000}}},
  }, [] { vars({{"TpBase", "AJH"}, {"Agrup_Cpt_AC", "AC", "Ag"}}); });
}

// DL "D": the working days (Sundays left out) of the period, or of the "NDiasLab" days from its
// start.
//   "NDiasLab" blank, the period itself:
//     June 2026 (Sundays 7, 14, 21, 28), 1-30 June: 30 - 4 = 26 on both calendars.
//     July (Sundays 5, 12, 19, 26; Friday the 31st a working day): calendar, 1-31 July, 31 - 4 =
//       27; commercial, the 30-day month without its 31st: 26.
//     February (Sundays 1, 8, 15, 22), 1-28 February: 24 on both. The payroll's 30 days from
//       1 February counted on calendar days reached 2 March (Sunday 1 March): 30 - 5 = 25, and
//       paid 2 March, a day of the March period, twice.
//     The fortnight 16-31 July (Sundays 19, 26): calendar 16 - 2 = 14; commercial, to the 30th,
//       15 - 2 = 13.
//   "NDiasLab" given: that many days from the start.
//     15 days from 1 June: 1-15 June (Sundays 7, 14): 13, not the 16th as well.
//     30 days from 1 July: 1-30 July, 26 on both.
//     30 days from 1 February: commercial, the 30-day February, 1-28 February: 24; calendar, the
//       30 days asked for, to 2 March: 25.
TEST_F(Lq090DayCount, WorkingDaysOfTheWindow) {
  const auto dl = [](Setup s, const char* days, rt::Day from = 0) {
    return [=] {
      setUp(s);
      if (from != 0) GLO.F_INICIAL = from;
      if (*days != 0) vars({{"NDiasLab", days}});
    };
  };
  const rt::Day jul16 = rt::date(7, 16, 2026);
  runCases({
      {"June, commercial", dl({"C", jun}, ""), {{"0700", "1", 26}}},
      {"June, calendar", dl({"J", jun}, ""), {{"0700", "1", 26}}},
      {"July, commercial", dl({"C", jul}, ""), {{"0700", "1", 26}}},
      {"July, calendar", dl({"J", jul}, ""), {{"0700", "1", 27}}},
      {"February, commercial", dl({"C", feb}, ""), {{"0700", "1", 24}}},
      {"February, calendar", dl({"J", feb}, ""), {{"0700", "1", 24}}},
      {"16-31 July, commercial", dl({"C", jul}, "", jul16), {{"0700", "1", 13}}},
      {"16-31 July, calendar", dl({"J", jul}, "", jul16), {{"0700", "1", 14}}},
      {"15 days, commercial", dl({"C", jun}, "15"), {{"0700", "1", 13}}},
      {"15 days, calendar", dl({"J", jun}, "15"), {{"0700", "1", 13}}},
      {"30 days from 1 July, commercial", dl({"C", jul}, "30"), {{"0700", "1", 26}}},
      {"30 days from 1 July, calendar", dl({"J", jul}, "30"), {{"0700", "1", 26}}},
      {"30 days from 1 February, commercial", dl({"C", feb}, "30"), {{"0700", "1", 24}}},
      {"30 days from 1 February, calendar", dl({"J", feb}, "30"), {{"0700", "1", 25}}},
  }, [] {
    vars({{"TpBase", "DL"}, {"DiasLab", "D"}, {"Agrup_Cpt_AC", "AC", "Ag"}});
  });
}

// SEG: 8 % of the legal minimum 1,300,000 for the days of the month, nothing earned or paid.
//   July: commercial 30 days, 1,300,000 / 30 x 30 x 0.08 = 104,000; calendar 31 days, 107,466.67.
//   February: commercial 104,000; calendar 28 days, 97,066.67.
//   June: 104,000 on both.
//   Hired on 10 February: commercial 21 days, 72,800; calendar 19 days, 65,866.67.
TEST_F(Lq090DayCount, MinimumContributionOfTheMonth) {
  const auto seg = [](Setup s) { return [=] { setUp(s); }; };
  const rt::Day feb10 = rt::date(2, 10, 2026);
  runCases({
      {"July, commercial", seg({"C", jul}), {{"0700", "1", 104000}}},
      {"July, calendar", seg({"J", jul}), {{"0700", "1", 107466.666666667}}},
      {"February, commercial", seg({"C", feb}), {{"0700", "1", 104000}}},
      {"February, calendar", seg({"J", feb}), {{"0700", "1", 97066.666666667}}},
      {"June, commercial", seg({"C", jun}), {{"0700", "1", 104000}}},
      {"June, calendar", seg({"J", jun}), {{"0700", "1", 104000}}},
      {"hired 10 February, commercial", seg({"C", feb, feb10}), {{"0700", "1", 72800}}},
      {"hired 10 February, calendar", seg({"J", feb, feb10}), {{"0700", "1", 65866.666666667}}},
  }, [] {
    vars({{"TpBase", "SEG"}, {"Agrup_Cpt_AC", "AC", "Ag"}});
    VSY.SAL_MIN_LEGA = 1300000;
    GLO.W_T_DEV = 0;
  });
}

// AJM without hours paid and nothing paid: the legal minimum 1,300,000 for the days of the month
// from the hiring, 8 hours a day, over 240 hours, rounded to units.
//   Hired before February: 30 days, 240 hours: 1,300,000 on both calendars.
//   Hired on 10 February: commercial 21 days, 168 hours, 910,000; calendar 19 days, 152 hours,
//     1,300,000 / 240 x 152 = 823,333.33, 823,333.
//   Hired on 10 July: 31 - 10 + 1 - 1 = 21 days on the calendar payroll, 21 on the commercial
//     month: 910,000 on both.  Hired on 10 June: 21 days, 910,000 on both.
TEST_F(Lq090DayCount, MinimumSalaryOfTheMonth) {
  const auto ajm = [](Setup s) { return [=] { setUp(s); }; };
  runCases({
      {"February, commercial", ajm({"C", feb}), {{"0700", "1", 1300000}}},
      {"February, calendar", ajm({"J", feb}), {{"0700", "1", 1300000}}},
      {"hired 10 February, commercial", ajm({"C", feb, rt::date(2, 10, 2026)}),
       {{"0700", "1", 910000}}},
      {"hired 10 February, calendar", ajm({"J", feb, rt::date(2, 10, 2026)}),
       {{"0700", "1", 823333}}},
      {"hired 10 July, commercial", ajm({"C", jul, rt::date(7, 10, 2026)}), {{"0700", "1", 910000}}},
      {"hired 10 July, calendar", ajm({"J", jul, rt::date(7, 10, 2026)}), {{"0700", "1", 910000}}},
      {"hired 10 June, commercial", ajm({"C", jun, rt::date(6, 10, 2026)}), {{"0700", "1", 910000}}},
      {"hired 10 June, calendar", ajm({"J", jun, rt::date(6, 10, 2026)}), {{"0700", "1", 910000}}},
  }, [] {
    vars({{"TpBase", "AJM"}, {"Agrup_Cpt_AC", "AC", "Ag"}});
    VSY.SAL_MIN_LEGA = 1300000;
  });
}

}  // namespace
}  // namespace tobra::concepts
