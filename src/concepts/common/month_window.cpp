/*
 * Derives date windows and period counts from the run's dates in GLO, the payroll calendar CPR and
 * the veks calendar functions. The functions are independent of each other, but they rely on GLO,
 * and PERIODO also on EMP, being loaded for the run.
 */
#include "concepts/common/month_window.h"

#include <algorithm>
#include <cmath>

#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/calendar.h"
#include "platform/veks/periods.h"

namespace tobra::concepts {

DayWindow MES_() {
  const int month = rt::monthOf(GLO.F_FINAL);
  const int year = rt::yearOf(GLO.F_FINAL);
  DayWindow w;
  w.from = rt::date(month, 1, year);
  w.to = month == 2 ? rt::date(2, veks::O_LASTDAY(GLO.F_FINAL), year) : rt::date(month, 30, year);
  return w;
}

double wholePeriodsInMonth(double periodDays) {
  // The +1 counts both end days. A 7-day range with 15-day periods gives 0.47, which rounds to 0
  // and is returned as 1.
  const double periods =
      std::round(rt::decDiv(static_cast<double>(GLO.F_F - GLO.F_I + 1), periodDays));
  return periods > 0 ? periods : 1;
}

bool PERIODO(rt::Day& start, std::string& statement) {
  using veks::FNSQLFMT;
  statement = " SELECT * FROM CPR  WHERE  CPR.TIPO_NOM = " + FNSQLFMT(EMP.TIPO_NOM) + " AND " +
              " CPR.CLASE_NOM = " + FNSQLFMT(EMP.CLASE_NOM) + " AND " + " CPR.ESTADO <> " +
              FNSQLFMT(" ") + " ORDER BY CPR.ANO,CPR.MES,CPR.PERIODO";
  static thread_local CPR_Table own;  // the CPR buffer of the run's period is not moved
  if (own.sql(rt::trim(statement)) != data::kNoError) return false;
  // Rows come in ascending order and each overwrites start, so the last one read is the latest
  // period.
  int rc = data::kNoError;
  while ((rc = own.next()) == data::kNoError) start = own.F_INI;
  return rc == data::kNoCurrentRecord;
}

rt::Day endOfMonthBefore(rt::Day d, bool commercial) {
  int year = rt::yearOf(d);
  int month = rt::monthOf(d) - 1;
  if (month == 0) {
    month = 12;
    --year;
  }
  int last = veks::O_LASTDAY(rt::date(month, 1, year));
  // With d in January 2024, December's 31 becomes 30 December 2023; without commercial it stays
  // the 31st.
  if (commercial && last == 31) last = 30;
  return rt::date(month, last, year);
}

rt::Day lastClosedPeriodEnd(rt::Day upTo, const std::function<void(const std::string&)>& trace) {
  const rt::Day closed = veks::O_PRDULT(upTo);
  if (closed > 0) return closed;
  // If the run starts on the 16th, an upTo of the 20th gives the 15th, while an upTo of the 10th
  // stays the 10th.
  const rt::Day end = std::min<rt::Day>(upTo, GLO.F_INICIAL - 1);
  if (trace)
    trace(" Sin periodo cerrado hasta " + rt::dayText(upTo) + ": la ventana termina el " +
          rt::dayText(end));
  return end;
}

}  // namespace tobra::concepts
