// LQ029, rest days of one day type paid by days: the procedure's class, shared by the files of
// its folder (internal to the procedure; the exported entry point is lq029.h).
//
//   lq029.cpp      the procedure, its main flow (the period gate, the vacation exclusion, the
//                  reported values and their handling code) and the posting step
//   day_count.cpp  the days of the type and what is lost of them (the Sunday path, the holiday
//                  path, the accumulated-hours path, day 31, the days before a late vacation
//                  leave), the hours of a day, the hourly salary and the valuation
#pragma once

#include <cstdint>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "platform/data/globals.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq029_detail {

using rt::Day;
using rt::FText;
using rt::Text;

// The concept variables of LQ029 (its group of TBC: fields), cleared at every call; a field is
// filled when the routine that reads its variable runs. AGRUP_CPT_BH and N_CON_PER are never
// read: the period gate asks the conditioner of slot 0.
struct GRPTBC_Lq029 {
  FText<4> AGRUP_CPT_AC;       // "Agrup_Cpt_AC" (kind "Ag"): grouping whose value is the salary
  FText<4> AGRUP_CPT_AH;       // "Agrup_Cpt_AH" (kind "Ag"): grouping of the accumulated hours
  FText<4> AGRUP_CPT_BA;       // "Agrup_Cpt_BA" (kind "Ag"): grouping whose hours divide it
  FText<4> AGRUP_CPT_BH;       // never read
  FText<4> CAMPO_1;            // "Campo_1": concept of the one-day row when no day is left
  FText<1> PM2PS1;             // "Pm2Ps1": "B" the current hourly salary is a floor
  FText<1> PM2PS2;             // "Pm2Ps2": the day type counted ("F" the holiday path)
  FText<1> PM2PS3;             // "Pm2Ps3": handling code of reported values
  FText<1> PM2PS4;             // "Pm2Ps4": "T" losses from accumulated hours; "S"/"T" Campo_1
  FText<1> LIQDEF;             // "LiqDef": "D" nothing unless values were reported
  double HRSMIN = 0;           // "HrsMin": read after the base hours, changes no value
  std::uint8_t DEBUG = 0;      // "Debug" (kind "Ag"): trace rows
  FText<1> MODREP;             // "ModRep": "V" handling "C" for a leave after the period
  FText<1> DIASVAC;            // "DiasVac": "S" days before a late vacation leave are added
  FText<4> RESTA31;            // "Resta31" (kind "Ag"): "S" day 31 of the type is lost
  std::uint8_t N_CON_PER = 0;  // never read: slot 0
  FText<1> RESTVAC;            // "RestVac": vacation rule of the period gate
};

// The local data of LQ029.
struct LOC_Lq029 {
  Text<1> MANEJOREP;  // the handling code of reported values in force
  Day F_FINT = 0;     // last day of the period for the subtractions and gates
  std::uint8_t W_VAC = 0;  // GLO:W_VAC while the spells are walked
};

class Lq029Module {
 public:
  // The whole procedure (lq029.cpp).
  void run();

  // The main flow, its gates and the posting step (lq029.cpp).
  void LIQUIDA();
  void VERCONDICIONADOR();
  void VERIFICAVAC();
  void VER_VACACIONES();
  // Posts the concept entry's movement through the restriction layer; true when it was
  // written. Nothing is posted once a read of this liquidation failed.
  bool MVTLIQ();

  // The day count and its valuation (day_count.cpp).
  void DOMIC();
  void CALC_HORAS();
  void SALARIO();
  void RESTARDOM();
  void RESTARFST();
  void RESTARAUS();
  // Absence days (absence hours over HRSDIA) and incapacity days of the day code taken from
  // `count`, into wDiaAus$ and wDiaInc$.
  void lossesOn(const char* dayCode, double& count);
  void VER_VAC();
  void SUMARNOPAG();
  void CALC_HR();
  void RESTA31();
  void postUnderCampo1();

  GRPTBC_Lq029 TBC;
  LOC_Lq029 LOC;
  ConceptVariables vars{rt::trim(GLO.TAB_C.Concepto.raw())};

  // Work values (cleared at entry; named as the trace rows print them).
  double HRSDIA = 0;               // HRSDIA: hours of one working day
  std::int32_t W_REP_n = 0;        // w_Rep#: values reported for the concept
  double S_d = 0;                  // S$: reported plus carried-in value
  double H_d = 0;                  // H$: reported plus carried-in hours, then net hours
  double w_Sal_Hr_d = 0;           // w_Sal_Hr$: hourly salary
  double w_Vlr_d = 0;              // w_Vlr$: value of Agrup_Cpt_AC in the run
  double W_BASE_H_d = 0;           // W_BASE_H$: hours of Agrup_Cpt_BA in the run
  double FACT_d = 0;               // the working-day factor (O_FACTOR)
  Text<32> dayType;                // the day-type code handed to the day counters
  double DIAS_D_d = 0;             // DIAS_D$: days of the type (ordinary path)
  double holidays_d = 0;           // the holiday count (path "F")
  double wDiaAus_d = 0;            // wDiaAus$: days lost to absence (and the lost Sunday)
  double wDiaInc_d = 0;            // wDiaInc$: days lost to incapacity
  double wDiaVac_d = 0;            // wDiaVac$: vacation days
  double day31_d = 0;              // the day-31 subtraction (0 or 1)
  double accumulatedHours_d = 0;   // hours of Agrup_Cpt_AH (path "T")
  double expectedHours_d = 0;      // expected hours of the period (path "T")
  double copy_d = 0;               // the copy of the day count (path "T")
  std::int32_t unpaidDays_n = 0;   // days counted before a late vacation leave
  Day unpaidFrom = 0;              // their window
  Day unpaidTo = 0;
  bool notLiquidated_ = false;     // refused by the period gate
  std::int32_t excluded_n = 0;     // 1 = the employee is away the whole period
  std::int32_t away_n = 0;         // 1 = the vacation test of one spell marks the employee

  // Nothing is posted once a read of this liquidation failed.
  PostingGuard guard_{"LQ029"};

  // A trace row that only the concept's Debug switch writes; the text is made only then.
  template <class MakeLine>
  void debug(MakeLine&& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  std::string conceptCode() const;
  std::string employee() const;
};

}  // namespace tobra::concepts::lq029_detail
