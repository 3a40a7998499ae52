// LQ021, the contribution by method base: the procedure's class, shared by the files of its folder
// (internal to the procedure; the exported entry point is lq021.h).
//
//   lq021.cpp        the procedure's body, the calculation (O_LIQUIDAR) with its gates, the
//                    additions to the base, the integral share, the lookup, the cap and the rate
//   methods.cpp      the monthly base of the lookup by method: the previous period's average
//                    ("P"), the monthly projection ("M"), earlier periods ("N"), the hourly
//                    value ("C") and the month's periods ("F")
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "concepts/socialsecurity/rate_contribution.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq021_detail {

using rt::Text;

// The concept variables of LQ021 (its group of TBC: fields), cleared at every call. Codes are
// compared trimmed and in upper case.
struct GRPTBC_Lq021 {
  std::uint8_t N_CON_PER = 0;   // "N_Con_Per": period conditioner of the period gate
  std::uint8_t DEBUG = 0;       // "Debug": trace rows of the calculation
  Text<1> RESTVAC;              // "RestVac": vacation rule of the period gate
  Text<1> PM1PS1;               // "Pm1Ps1": the method, "P", "M", "N", "C" or "F"
  Text<4> AGRUP_CPT_BA;         // "Agrup_Cpt_BA" (kind "Ag"): the period's base
  Text<4> AGRUP_CPT_AC;         // "Agrup_Cpt_AC" (kind "Ag"): "P" the previous period's value,
                                //   "M" a value added to the base
  Text<4> AGRUP_CPT_AH;         // "Agrup_Cpt_AH" (kind "Ag"): "P" the previous period's hours
  Text<4> AGRUP_CPT_BH;         // "Agrup_Cpt_BH" (kind "Ag"): "P", "C" the current run's hours
  std::uint8_t N_VAR_SYS = 0;   // "N_Var_Sys": system variable of the monthly cap (an amount)
  std::uint8_t N_VAR_TRAB = 0;  // "N_Var_Trab": worker variable added on vacation days
  Text<1> PM1PS2;               // "Pm1Ps2": "R" the excess of the employee's union relation
  Text<1> PM1PS3;               // "Pm1Ps3": "V" the worker value for the vacation days
  std::int32_t VLR_1 = 0;       // "Vlr_1": method "N", the earlier periods in the base
  std::int32_t VLR_2 = 0;       // "Vlr_2": divisor of the table rate (100 when 0 or less)
  // "Rel_Sindical" (kind "RS"): must be the employee's union relation for the excess to apply.
  // Kept at the relation's width, so that a relation code of more than one letter can match.
  Text<20> REL_SINDICAL;
  double POR_EXCESO = 0;        // "Por_Exceso" (kind "RS"): the excess percentage
};

class Lq021Module : public socialsecurity::RateContribution {
 public:
  Lq021Module() : RateContribution("LQ021") {}
  void calculate() override { O_LIQUIDAR(); }

  // The calculation, step by step.
  void O_LIQUIDAR();
  // The period gate of the rate-table contributions; true when the concept is liquidated.
  bool VERCONDICIONADOR();

  // The monthly base by method (methods.cpp); false when a divisor is missing.
  bool monthlyBase();
  bool previousPeriodAverage();      // "P"
  bool monthlyProjection();          // "M"
  bool earlierPeriods(double n);     // "N" with "Vlr_1" periods, "F" with the month's others
  void hourlyValue();                // "C"
  bool periodsOfTheMonth();          // "F"
  // Steps 7 to 17 after the monthly base; false when the calculation stops.
  bool additions();
  bool rateStep();

  void debug(const std::function<std::string()>& line) const;
  bool method(const char* letter) const;

  GRPTBC_Lq021 TBC;

  // The work values.
  double w_Base_V_d = 0;       // the period's base (method "P": the current run's hours)
  double w_Base_M_d = 0;       // the monthly base of the lookup
  double w_Bas_Liq_d = 0;      // the base to liquidate
  double w_Vlr_d = 0;          // "N", "F": the earlier periods' value
  double w_VlrAnt_d = 0;       // "P": the previous period's value
  double w_HrsAnt_d = 0;       // "P": the previous period's hours
  double w_Hrs_d = 0;          // "C": the current run's hours
  double w_Dias_d = 0;         // "N", "F": the days covered
  std::int32_t w_TImp_n = 0;   // a rate-table row was found
  // Method "P" has moved the period globals to the previous period and must put them back.
  bool previousPositioned_ = false;
};

}  // namespace tobra::concepts::lq021_detail
