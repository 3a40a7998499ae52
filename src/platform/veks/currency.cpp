/*
 * Converts amounts between currencies and answers whether the salary's currency can be turned into
 * the payroll's. O_MULTIPLEMND takes its rates from one store shared by the threads, which
 * loadRateStore fills on first need and rateOn searches. A library reset or an invalidation of the
 * run's caches empties the store, so the next conversion that needs a rate reads the table again.
 * POLSALARIOMND bypasses the store and queries the table itself whenever the two currencies
 * differ.
 */
#include "platform/veks/read_failures.h"
#include "platform/veks/currency.h"

#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/rounding.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

namespace {

// The rate store, read once per run: (from, to) as codes -> (date, rate) in date order.
struct RateStore {
  // Guards both fields below. loadRateStore and rateOn take no lock themselves, so their caller
  // must already hold it.
  std::mutex mutex;
  bool loaded = false;
  std::map<std::pair<std::string, std::string>, std::vector<std::pair<rt::Day, double>>> rates;
};
RateStore& rateStore() {
  static RateStore s;
  return s;
}
void forgetRateStore() {
  RateStore& s = rateStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.loaded = false;
  s.rates.clear();
}
const bool registered_ =
    (onVeksReset(&forgetRateStore), onRunCachesInvalidated(&forgetRateStore), true);

bool loadRateStore(RateStore& s) {
  (void)registered_;
  if (s.loaded) return true;
  static thread_local MONEDA_TASA_Table own;
  data::ErrorStateGuard keep;
  // Rows gather in a local map and move into the store only after a full read, so a failure
  // halfway leaves no partial rates.
  decltype(s.rates) rows;
  // rateOn needs the date order to stop at the first later row; rowid settles two rows of one
  // date, where the last usable one wins.
  int rc = own.sql("SELECT * FROM MONEDA_TASA ORDER BY MONEDA_TASA.FECHA, MONEDA_TASA.rowid");
  if (rc == data::kNoError) {
    while ((rc = own.next()) == data::kNoError)
      rows[{rt::code(own.MONEDA_DE.raw()), rt::code(own.MONEDA_A.raw())}].emplace_back(own.FECHA,
                                                                                      own.TASA);
  }
  // Running out of rows is the normal end, so an empty table also counts as loaded, with no rates.
  if (rc != data::kNoCurrentRecord) {
    traceReadFailure(" VEKS:O_MULTIPLEMND ERROR LEYENDO MONEDA_TASA " + std::to_string(rc) + " " +
                     data::errorText() + " " + data::fileError());
    return false;  // not remembered: the next call reads again
  }
  s.rates = std::move(rows);
  s.loaded = true;
  return true;
}

// The rate in force on `day` (0: the latest), or 0 when none is usable.
double rateOn(const RateStore& s, const std::string& from, const std::string& to, rt::Day day) {
  auto it = s.rates.find({from, to});
  if (it == s.rates.end()) return 0;
  double rate = 0;
  for (const auto& [date, r] : it->second) {
    if (day != 0 && date > day) break;
    // An unusable rate leaves the earlier one standing: with 3900 on day 10, 0 on day 20 and 4000
    // on day 30, day 25 gives 3900.
    if (std::isfinite(r) && r > 0) rate = r;
  }
  return rate;
}

std::string optionalArg(const std::optional<double>& v) { return v ? logArg(*v) : ""; }

}  // namespace

std::uint8_t POLSALARIOMND() {
  std::uint8_t result = 1;
  if (rt::eqCode(GLO.MONEDA.raw(), NOM.MND_PATRON.raw())) {
    result = 0;
  } else {
    static thread_local MONEDA_TASA_Table own;
    int rc = own.sql("SELECT * FROM MONEDA_TASA WHERE MONEDA_TASA.MONEDA_DE = " +
                     FNSQLFMT(rt::trim(GLO.MONEDA.raw())) + " AND MONEDA_TASA.MONEDA_A = " +
                     FNSQLFMT(rt::trim(NOM.MND_PATRON.raw())));
    // Reads on after a positive rate, because only kNoCurrentRecord shows the read was complete;
    // another code puts the answer back to 1. Rows count whatever their date.
    while (rc == data::kNoError && (rc = own.next()) == data::kNoError)
      if (std::isfinite(own.TASA) && own.TASA > 0) result = 0;
    if (rc != data::kNoCurrentRecord) {
      traceReadFailure(" VEKS:POLSALARIOMND ERROR LEYENDO MONEDA_TASA " +
                  std::to_string(data::errorCode()) + " " + data::errorText() + " " +
                  data::fileError());
      result = 1;
    }
  }
  VEKS_LOG("VEKS:POLSALARIOMND", {}, logArg(result));
  return result;
}

double O_MULTIPLEMND(TextArg reserved, double amount, TextArg from, TextArg to,
                     std::optional<double> extra1, std::optional<double> extra2,
                     std::optional<double> extra3, TextArg rounding, std::uint8_t debug) {
  const std::string f = rt::code(from.view());
  const std::string t = rt::code(to.view());
  double result = 0;
  if (std::isfinite(amount)) {
    if (f.empty() || t.empty() || f == t) {
      result = amount;
    } else {
      RateStore& s = rateStore();
      // Held through the look-ups as well, since forgetRateStore may clear the map from another
      // thread.
      std::lock_guard<std::mutex> lock(s.mutex);
      if (loadRateStore(s)) {
        const double direct = rateOn(s, f, t, GLO.F_FINAL);
        const double inverse = direct > 0 ? 0 : rateOn(s, t, f, GLO.F_FINAL);
        // With a direct rate of 4000, 100 becomes 400000; with only an inverse rate of 4000,
        // 400000 becomes 100.
        if (direct > 0) result = amount * direct;
        else if (inverse > 0) result = rt::decDiv(amount, inverse);
        else
          traceReadFailure(" VEKS:O_MULTIPLEMND SIN TASA DE " + f + " A " + t + " AL " +
                           rt::dayText(GLO.F_FINAL));
      }
    }
    result = roundByCode(rt::finiteOrZero(result), rounding.view(), RoundingTable::Movement);
  }
  if (debug != 0)
    data::trace(" VEKS:O_MULTIPLEMND " + rt::numberText(amount) + " " + f + " A " + t + " = " +
                rt::numberText(result));
  VEKS_LOG("O_MULTIPLEMND",
           {logArg(reserved), logArg(amount), logArg(from), logArg(to), optionalArg(extra1),
            optionalArg(extra2), optionalArg(extra3), logArg(rounding), logArg(debug)},
           logArg(result));
  return result;
}

}  // namespace tobra::veks
