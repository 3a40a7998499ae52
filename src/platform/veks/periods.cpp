#include "platform/veks/read_failures.h"
#include "platform/veks/periods.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/settings.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/settings.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

namespace {

using rt::code;

std::string monthKey(std::string_view type, std::string_view cls, std::string_view year,
                     std::string_view month) {
  return code(type) + '\x1f' + code(cls) + '\x1f' + code(year) + '\x1f' + code(month);
}

// The periods of each month of the calendar (type, class, year, month -> period codes in
// order), read once per run.
struct MonthCache {
  std::mutex mutex;
  bool loaded = false;
  std::map<std::string, std::vector<std::string>> periods;
};
MonthCache& monthCache() {
  static MonthCache c;
  return c;
}
void forgetMonths() {
  MonthCache& c = monthCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.loaded = false;
  c.periods.clear();
}
const bool registered_ =
    (onVeksReset(&forgetMonths), onRunCachesInvalidated(&forgetMonths), true);

bool loadMonths(MonthCache& c) {
  if (c.loaded) return true;
  // The library's own instance: the CPR buffer the procedures read is not moved.
  static thread_local CPR_Table own;
  data::ErrorStateGuard keep;
  std::map<std::string, std::vector<std::string>> rows;
  int rc = own.sql("SELECT * FROM CPR ORDER BY CPR.TIPO_NOM, CPR.CLASE_NOM, CPR.ANO, CPR.MES, "
                   "CPR.PERIODO");
  if (rc == data::kNoError) {
    while ((rc = own.next()) == data::kNoError)
      rows[monthKey(own.TIPO_NOM.raw(), own.CLASE_NOM.raw(), own.ANO.raw(), own.MES.raw())]
          .push_back(code(own.PERIODO.raw()));
  }
  if (rc != data::kNoCurrentRecord) {
    traceReadError("O_PRDACT", "CPR", rc);
    return false;  // not remembered: the next call reads again
  }
  for (auto& [k, v] : rows) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
  }
  c.periods = std::move(rows);
  c.loaded = true;
  return true;
}

}  // namespace

void O_PRDACT() {
  (void)registered_;
  // (1) The identity's calendar row into the CPR buffer.
  setRunPeriodKey();
  bool found = false;
  {
    data::ErrorStateGuard keep;
    int rc = CPR.get(CPR.CPRLLAVE);
    if (rc == data::kNoError) {
      found = true;
    } else {
      if (rc != data::kRecordNotFound) traceReadError("O_PRDACT", "CPR", rc);
      CPR.clear();
    }
  }

  // (2) The month of the identity.
  const int year = rt::toInt(rt::trim(GLO.ANO.raw()));
  const int month = rt::toInt(rt::trim(GLO.MES.raw()));
  if (year > 0 && month >= 1 && month <= 12) {
    GLO.F_I = rt::date(month, 1, year);
    GLO.F_F = rt::date(month, rt::lastDayOfMonth(month, year), year);
  }

  // (3) Ordinal of the period among the month's periods.
  GLO.PRDACT = 1;
  GLO.PRDMES = 1;
  if (found) {
    MonthCache& c = monthCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (loadMonths(c)) {
      auto it = c.periods.find(monthKey(GLO.TIPO_NOM.raw(), GLO.CLASE_NOM.raw(),
                                        GLO.ANO.raw(), GLO.MES.raw()));
      if (it != c.periods.end() && !it->second.empty()) {
        const auto& list = it->second;
        auto pos = std::lower_bound(list.begin(), list.end(), code(GLO.PRD.raw()));
        GLO.PRDMES = static_cast<std::int32_t>(list.size());
        GLO.PRDACT = static_cast<std::int32_t>(pos - list.begin()) + 1;
        if (GLO.PRDACT > GLO.PRDMES) GLO.PRDACT = GLO.PRDMES;
      }
    }
    GLO.F_CIERRE = CPR.F_CIERRE.date;
    // (4) Runs of reported values ("V") and "D" run over the calendar period itself.
    const std::string kind = code(GLO.TIPNMN.raw());
    if (kind == "V" || kind == "D") {
      GLO.F_INICIAL = CPR.F_INI;
      GLO.F_FINAL = CPR.F_FIN;
    }
  }
  VEKS_LOG("O_PRDACT", {}, "");
}

void O_CARGARCPR() {
  GLO.QCPR.free();
  static thread_local CPR_Table own;
  data::ErrorStateGuard keep;
  int rc = own.sql("SELECT * FROM CPR ORDER BY CPR.TIPO_NOM, CPR.CLASE_NOM, CPR.ANO, CPR.MES, "
                   "CPR.PERIODO");
  if (rc == data::kNoError) {
    while ((rc = own.next()) == data::kNoError) {
      GLO.QCPR.clearBuffer();
      GLO.QCPR.TIPO = own.TIPO_NOM.raw();
      GLO.QCPR.CLASE = own.CLASE_NOM.raw();
      GLO.QCPR.ANO = own.ANO.raw();
      GLO.QCPR.MES = own.MES.raw();
      GLO.QCPR.PERIODO = own.PERIODO.raw();
      GLO.QCPR.F_Ini = own.F_INI;
      GLO.QCPR.F_Fin = own.F_FIN;
      GLO.QCPR.TIPOPERIODO = own.TIPOPERIODO.raw();
      GLO.QCPR.add();
    }
  }
  if (rc != data::kNoCurrentRecord) {
    traceReadError("O_CARGARCPR", "CPR", rc);
    GLO.QCPR.free();
  }
  VEKS_LOG("O_CARGARCPR", {}, std::to_string(GLO.QCPR.records()));
}

}  // namespace tobra::veks
