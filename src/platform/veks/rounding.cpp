/*
 * Finds the rounding rule by testing the upper-cased code against each letter in turn; the table
 * matters only for a blank code, M and 8.
 */
#include "platform/veks/rounding.h"

#include <cmath>
#include <string>

#include "platform/data/globals.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

namespace tobra::veks {

namespace {

// Rounded to 0.01, then up to the next whole number when a positive fraction remains; a
// negative amount keeps its rounding to 0.01.
double roundUpCents(double amount) {
  // Cents first, so a tiny remainder does not count as a fraction: 12.001 gives 12, while 12.01
  // gives 13.
  double v = rt::roundTo(amount, 0.01);
  double whole = rt::truncWhole(v);
  return v - whole > 0 ? whole + 1 : v;
}

double eightHourBlocks(double amount, double* hours) {
  double& h0 = hours != nullptr ? *hours : GLO.W_HRS_LIQ;
  double h = rt::roundTo(h0, 0.01);
  // Negated so that a NaN h also ends here; past this line h is a positive divisor.
  if (!(h > 0)) return rt::roundTo(amount, 1);
  double q = h / 8;
  // 12 hours give q 1.5, so h0, and with it the caller's hours, becomes 16 and an amount of 90
  // becomes 90 x 16 / 12 = 120.
  if (q - rt::truncWhole(q) > 0) h0 = (rt::truncWhole(q) + 1) * 8;
  double scaled = amount * h0 / h;
  return std::isfinite(scaled) ? rt::roundTo(scaled, 1) : 0.0;
}

}  // namespace

double roundByCode(double amount, std::string_view code, RoundingTable table,
                   std::string_view rendonAbajo, double* hours) {
  if (!std::isfinite(amount)) return 0.0;
  const std::string c = rt::upper(rt::rtrim(code));
  if (c.empty()) return table == RoundingTable::Movement ? amount : rt::roundTo(amount, 1);
  if (c == "S" || c == "N" || c == "U") return rt::roundTo(amount, 1);
  if (c == "D") return rt::roundTo(amount, 10);
  if (c == "C") return rt::roundTo(amount, 100);
  if (c == "M") {
    if (table == RoundingTable::Withholding && rt::upper(rt::trim(rendonAbajo)) == "N" &&
        amount <= 500)
      return amount;
    return rt::roundTo(amount, 1000);
  }
  if (c == "T") return rt::roundTo(amount, 0.01);
  // Rounding before the cut lets 2.999 give 3 rather than 2.
  if (c == "P") return rt::truncWhole(rt::roundTo(amount, 0.01));
  if (c == "+") return roundUpCents(amount);
  if (c == "8" && table == RoundingTable::Withholding) return eightHourBlocks(amount, hours);
  return amount;
}

}  // namespace tobra::veks
