/*
 * Turns a payroll type and class into one SQL text that serves both as the query and as the key of
 * a process-wide map shared under a mutex. A period lookup builds that text, fetches the rows from
 * the map or the database, then scans them in order for the first match.
 */
#include "restriction/calendar.h"

#include <map>
#include <mutex>

#include "platform/data/errors.h"
#include "platform/runtime/text.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/veks.h"

namespace tobra::restriction {

namespace {

using veks::FNSQLFMT;

// The calendar does not change while a run goes on. std::map keeps its rows where they are
// while later statements are added, so a caller may hold the rows it was given during its call.
struct Calendars {
  std::mutex mutex;
  std::map<std::string, std::vector<CPR_Record>> byStatement;
};
Calendars& calendars() {
  static Calendars c;
  return c;
}
// Destroys the kept vectors, so pointers from calendarRows or calendarPeriod must not outlive a
// reset or a run-cache invalidation.
void forgetCalendars() {
  Calendars& c = calendars();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.byStatement.clear();
}
// The comma expression registers both hooks during static initialisation and then yields true.
const bool registered_ =
    (veks::onVeksReset(&forgetCalendars), veks::onRunCachesInvalidated(&forgetCalendars), true);

}  // namespace

std::string payrollCalendarStatement(std::string_view type, std::string_view payrollClass) {
  return "SELECT * FROM CPR  WHERE CPR.TIPO_NOM = " + FNSQLFMT(type) + " AND " +
         "CPR.CLASE_NOM = " + FNSQLFMT(payrollClass) + " ORDER BY CPR.ANO,CPR.MES,CPR.PERIODO";
}

const std::vector<CPR_Record>* calendarRows(const std::string& statement) {
  (void)registered_;
  Calendars& c = calendars();
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    auto it = c.byStatement.find(statement);
    if (it != c.byStatement.end()) return &it->second;
  }
  static thread_local CPR_Table own;
  std::vector<CPR_Record> rows;
  int rc = own.sql(statement);
  while (rc == data::kNoError && (rc = own.next()) == data::kNoError) rows.push_back(own.rec());
  // Reading to the end leaves kNoCurrentRecord; any other code, from the statement or a later row,
  // discards the rows gathered so far. A calendar without rows is therefore a success, kept as an
  // empty vector.
  if (rc != data::kNoCurrentRecord) return nullptr;
  std::lock_guard<std::mutex> lock(c.mutex);
  return &(c.byStatement[statement] = std::move(rows));
}

// `failed` is only ever set, never cleared, so the caller must start it at false to tell a missing
// period from a failed read.
const CPR_Record* calendarPeriod(std::string_view type, std::string_view payrollClass,
                                 std::string_view year, std::string_view month,
                                 std::string_view period, bool& failed) {
  const std::vector<CPR_Record>* rows = calendarRows(payrollCalendarStatement(type, payrollClass));
  if (rows == nullptr) {
    failed = true;
    return nullptr;
  }
  for (const CPR_Record& row : *rows)
    if (rt::eqCode(row.ANO.raw(), year) && rt::eqCode(row.MES.raw(), month) &&
        rt::eqCode(row.PERIODO.raw(), period))
      return &row;
  return nullptr;
}

}  // namespace tobra::restriction
