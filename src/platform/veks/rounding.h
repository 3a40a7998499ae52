// Rounding of a posted amount by the concept's rounding code (TBC:Redondeo).
//
// Codes are compared whole, without trailing blanks and without regard to case (a leading blank
// makes the code match nothing). Steps are rounded half away from zero in decimal arithmetic.
//
//   code          Movement (writer)   DirectWriter        Withholding (detail row)
//   "S" "N" "U"   units               units               units
//   blank         unchanged           units               units
//   "D" "C"       tens, hundreds      tens, hundreds      tens, hundreds
//   "M"           thousands           thousands           thousands; with `rendonAbajo` "N"
//                                                         an amount of 500 or less unchanged
//   "T"           0.01                0.01                0.01
//   "P"           0.01 then the integer part (toward zero)
//   "+"           0.01 then integer part + 1 when a positive fraction remains
//   "8"           unchanged           unchanged           whole 8-hour blocks (below)
//   other         unchanged           unchanged           unchanged
//
// Withholding "8": h = hours rounded to 0.01; h <= 0: the amount to units. Otherwise the hours
// are raised to the next multiple of 8 when h / 8 has a fraction (written back through `hours`)
// and the amount becomes amount x hours / h, to units.
#pragma once

#include <string_view>

namespace tobra::veks {

enum class RoundingTable {
  Movement,      // the movement writer and the basic salary's own posting
  DirectWriter,  // the procedures that write their movement rows themselves
  Withholding,   // the withholding amount of the withholding detail row
};

// A non-finite amount gives 0 (such an amount is never posted). `hours` is only used (and
// changed) by code "8" of the withholding table; nullptr there means GLO:W_HRS_LIQ.
double roundByCode(double amount, std::string_view code, RoundingTable table,
                   std::string_view rendonAbajo = {}, double* hours = nullptr);

}  // namespace tobra::veks
