#include "platform/veks/read_failures.h"
#include "platform/veks/days.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/data/globals.h"
#include "platform/data/tables/days.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/veks/settings.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

namespace {

using rt::code;

constexpr long long kMaxSpan = 36600;  // days counted at most by one call (about a century)

// The entry of the day table for `date`, or nullptr. The table normally holds every day of its
// window, so the entry is found by its distance from the first day; a table with gaps is
// searched by day.
const TBD_Entry* tableDay(rt::Day date) {
  const auto& days = GLO.TAB_D.entries();
  if (days.empty()) return nullptr;
  const long long at = static_cast<long long>(date) - days.front().FchDia;
  if (at >= 0 && at < static_cast<long long>(days.size()) &&
      days[static_cast<std::size_t>(at)].FchDia == date)
    return &days[static_cast<std::size_t>(at)];
  auto it = std::lower_bound(days.begin(), days.end(), date,
                             [](const TBD_Entry& e, rt::Day d) { return e.FchDia < d; });
  return (it != days.end() && it->FchDia == date) ? &*it : nullptr;
}

// Non-working days read from DNH for dates outside the day table, per run: class and date ->
// the row (nullopt: DNH does not list the date).
struct DnhCache {
  std::mutex mutex;
  std::map<std::pair<std::string, rt::Day>, std::optional<DNH_Record>> rows;
};
DnhCache& dnhCache() {
  static DnhCache c;
  return c;
}
void forgetDnh() {
  DnhCache& c = dnhCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.rows.clear();
}
const bool registered_ = (onVeksReset(&forgetDnh), onRunCachesInvalidated(&forgetDnh), true);

enum class Lookup { Found, NotFound, Failed };

// The DNH row of (class of the day table, date), read through the library's own instance.
Lookup dnhRow(rt::Day date, DNH_Record& out, std::string_view operation = "O_TOMTIP") {
  (void)registered_;
  DnhCache& c = dnhCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  const auto key = std::make_pair(code(GLO.TABD_CLASE.raw()), date);
  auto it = c.rows.find(key);
  if (it == c.rows.end()) {
    static thread_local DNH_Table own;
    data::ErrorStateGuard keep;
    own.clear();
    own.CLASE = GLO.TABD_CLASE;
    own.F_NOHABIL = date;
    int rc = own.get(own.DNHLLAVE);
    if (rc == data::kNoError) {
      it = c.rows.emplace(key, static_cast<const DNH_Record&>(own)).first;
    } else if (rc == data::kRecordNotFound) {
      it = c.rows.emplace(key, std::nullopt).first;
    } else {
      traceReadFailure(" " + std::string(operation) + " ERROR LEYENDO DNH " + std::to_string(rc) + " " +
                  data::errorText() + " " + data::fileError());
      return Lookup::Failed;  // not remembered: the next call reads again
    }
  }
  if (!it->second) return Lookup::NotFound;
  out = *it->second;
  return Lookup::Found;
}

// Type and holiday flag of one day, and whether a row of the table or of DNH gave them.
struct DayInfo {
  std::string type;
  std::string holiday;
  bool fromDnh = false;
  DNH_Record row;
};

DayInfo dayInfo(rt::Day date, std::string_view operation = "O_TOMTIP", bool* readable = nullptr) {
  DayInfo d;
  if (const TBD_Entry* e = tableDay(date)) {
    d.type = rt::trim(e->TipDia.raw());
    d.holiday = rt::trim(e->IND_FEST.raw());
    return d;
  }
  switch (dnhRow(date, d.row, operation)) {
    case Lookup::Found:
      d.type = rt::trim(d.row.CLASE_DIA.raw());
      d.holiday = rt::trim(d.row.IND_FEST.raw());
      d.fromDnh = true;
      break;
    case Lookup::NotFound:
      d.type = rt::trim(VSY.CLASE_DIA.raw());
      break;
    case Lookup::Failed:
      if (readable != nullptr) *readable = false;
      break;  // no type: blank
  }
  return d;
}

}  // namespace

DayType dayTypeOf(rt::Day date, std::string_view operation) {
  DayType t;
  if (date <= 0) return t;
  DayInfo d = dayInfo(date, operation, &t.readable);
  t.type = d.type;
  t.holiday = d.holiday;
  return t;
}

std::string O_TOMTIP(rt::Day date) {
  std::string result;
  if (date <= 0) {
    DNH.clear();
  } else {
    DayInfo d = dayInfo(date);
    if (d.fromDnh) {
      static_cast<DNH_Record&>(DNH) = d.row;
    } else {
      DNH.clear();
      DNH.CLASE = GLO.TABD_CLASE;
      DNH.F_NOHABIL = date;
      DNH.CLASE_DIA = d.type;
      DNH.IND_FEST = d.holiday;
    }
    result = d.type;
  }
  VEKS_LOG("O_TOMTIP", {logArg(date)}, result);
  return result;
}

std::int32_t O_DIA_FD(TextArg dayTypes) {
  const std::string wanted = code(dayTypes.view());
  std::string types;
  for (char ch : wanted)
    if (ch != ' ' && types.find(ch) == std::string::npos) types += ch;
  const bool holidays = types.find('F') != std::string::npos;
  std::int32_t count = 0;
  if (!types.empty() && GLO.F_INICIAL > 0) {
    // A run period is weeks long; a span of more than a century can only come from a broken
    // date and is not walked past that.
    const long long last =
        std::min<long long>(GLO.F_FINAL, static_cast<long long>(GLO.F_INICIAL) + kMaxSpan);
    for (long long d = GLO.F_INICIAL; d <= last; ++d) {
      DayInfo info = dayInfo(static_cast<rt::Day>(d));
      const std::string t = rt::upper(info.type);
      const bool typed = t.size() == 1 && types.find(t[0]) != std::string::npos;
      if (typed || (holidays && rt::upper(info.holiday) == "S")) ++count;
    }
  }
  VEKS_LOG("O_DIA_FD", {logArg(dayTypes)}, logArg(count));
  return count;
}

}  // namespace tobra::veks
