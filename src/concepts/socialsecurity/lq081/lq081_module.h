// LQ081, the contribution by rate table: the procedure's class, shared by the files of its folder
// (internal to the procedure; the exported entry point is lq081.h).
//
//   lq081.cpp        the procedure's body (reported and carried-in values, the posting), the
//                    calculation's gates (employee selector, period gate, hours grouping) and the
//                    rate step with the rounding and the refund
//   base.cpp         the base: the hours of the period, the month-end rule with the month's
//                    earlier base and contributions, the integral-salary share, the projection,
//                    the cap and the floor
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "concepts/socialsecurity/rate_contribution.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq081_detail {

using rt::Text;

// The concept variables of LQ081 (its group of TBC: fields), cleared at every call. Codes are
// compared trimmed and in upper case.
struct GRPTBC_Lq081 {
  std::uint8_t N_CON_PER = 0;   // "N_Con_Per": period conditioner of the period gate
  std::uint8_t DEBUG = 0;       // "Debug": trace rows of the calculation
  Text<1> RESTVAC;              // "RestVac": vacation rule of the period gate
  Text<1> PM1PS4;               // "Pm1Ps4": "H" the period's hours are those of a grouping
  Text<4> AGRUP_CPT_BH;         // "Agrup_Cpt_BH" (kind "Ag"): that hours grouping
  Text<4> AGRUP_CPT_BA;         // "Agrup_Cpt_BA" (kind "Ag"): the base grouping
  Text<4> AGRUP_CPT_AC;         // "Agrup_Cpt_AC" (kind "Ag"): the month's earlier contributions
  Text<4> CAMPO_2;              // "Campo_2": concept of a refund
  std::uint8_t N_VAR_SYS = 0;   // "N_Var_Sys": system variable of the cap in minimum salaries
  Text<1> PM1PS1;               // "Pm1Ps1": "P" projects the base to a full month
  Text<1> PM1PS2;               // "Pm1Ps2": "M" raises the base to the minimum salary
  Text<1> PM1PS3;               // "Pm1Ps3": "T" month-end rule in every period after the first
  std::int32_t VLR_1 = 0;       // "Vlr_1": percentage of an integral salary that does not count
  std::int32_t VLR_2 = 0;       // "Vlr_2": divisor of the table rate (100 when 0 or less)
  double TOPEMAX = 0;           // "TopeMax": fixed cap that replaces the computed one
  Text<4> BUSCAMES;             // "BuscaMes": "S" the whole month outside the month-end rule
};

class Lq081Module : public socialsecurity::RateContribution {
 public:
  Lq081Module() : RateContribution("LQ081") {}
  void calculate() override { LIQUIDAR(); }

  // The calculation (LIQUIDAR), step by step.
  void LIQUIDAR();
  // The period gate of the rate-table contributions; true when the concept is liquidated.
  bool VERCONDICIONADOR();

  // The families of LIQUIDAR (base.cpp).
  void hoursOfPeriod();        // step 6
  void monthEnd();             // steps 7 to 9
  bool capAndFloor();          // steps 10 to 15; false when a divisor is missing
  void rate();                 // steps 16 to 22

  void debug(const std::function<std::string()>& line) const;
  std::string employee() const;

  GRPTBC_Lq081 TBC;

  // The work values, named as the debug trace labels them.
  double w_Base_V_d = 0;        // " w_Base_V$ ": base of the current run
  double w_Vlr_d = 0;           // " w_Vlr$ ": base of the month's earlier periods
  double w_Base_T_d = 0;        // " w_Base_T$ ": total base, for the cap and the lookup
  double w_Bas_Liq_d = 0;       // " w_Bas_Liq$ ": base to liquidate
  std::int32_t wHrsMes_n = 0;   // " wHrsMes# ": hours of the period, or of the month so far
  std::int32_t VrfTop_n = 0;    // " VrfTop# ": the month-end test passed
  std::int32_t FinMes_n = 0;    // " FinMes# ": the month-end rule applies
  double wTopMax_d = 0;         // " wTopMax$ ": the cap
  std::int32_t SlrMinPrd_n = 0; // " SlrMinPrd# ": minimum salary for the period's hours
  double w_Bas_tAB_d = 0;       // " w_Bas_tAB$ ": total base in minimum salaries
  std::int32_t w_TImp_n = 0;    // " w_TImp# ": a rate-table row was found
  double valueBeforeEarlier_d = 0;  // GLO:W_VLR_LIQ before the month's contributions came off
};

}  // namespace tobra::concepts::lq081_detail
