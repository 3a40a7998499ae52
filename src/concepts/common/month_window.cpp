#include "concepts/common/month_window.h"

#include "platform/data/globals.h"
#include "platform/veks/calendar.h"

namespace tobra::concepts {

DayWindow MES_() {
  const int month = rt::monthOf(GLO.F_FINAL);
  const int year = rt::yearOf(GLO.F_FINAL);
  DayWindow w;
  w.from = rt::date(month, 1, year);
  w.to = month == 2 ? rt::date(2, veks::O_LASTDAY(GLO.F_FINAL), year) : rt::date(month, 30, year);
  return w;
}

}  // namespace tobra::concepts
