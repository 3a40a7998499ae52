// LQ067, the contribution with the month's vacation days: the procedure's class, shared by the
// files of its folder (internal to the procedure; the exported entry point is lq067.h).
//
//   lq067.cpp        the procedure's body and the calculation (LIQUIDAR): the gates, the month's
//                    earlier base and contributions, the integral share, the projection, the cap,
//                    the lookup on the money base, the rate and the refund
//   vacations.cpp    the vacation spell of the month (TOMARVACMES), its days outside the period
//                    (DIAS_VAC) and their value (VACACION)
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "concepts/socialsecurity/rate_contribution.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq067_detail {

using rt::Day;
using rt::Text;

// The concept variables of LQ067 (its group of TBC: fields), cleared at every call. Codes are
// compared trimmed and in upper case.
struct GRPTBC_Lq067 {
  std::uint8_t DEBUG = 0;       // "Debug": trace rows of the calculation
  std::uint8_t N_CON_PER = 0;   // "N_Con_Per": period conditioner of the period gate
  Text<1> RESTVAC;              // "RestVac": vacation rule of the period gate
  Text<4> AGRUP_CPT_BA;         // "Agrup_Cpt_BA" (kind "Ag"): the base grouping
  Text<4> CAMPO_2;              // "Campo_2": concept of a refund
  Text<4> CAMPO_1;              // "Campo_1": the vacation concept that values a vacation day
  std::uint8_t N_VAR_SYS = 0;   // "n_var_sys": system variable of the cap (an amount)
  Text<1> PM2PS1;               // "Pm2Ps1": "P" projects the base to a full month
  std::int32_t VLR_1 = 0;       // "Vlr_1": percentage of an integral salary that does not count
  std::int32_t VLR_2 = 0;       // "Vlr_2": divisor of the table rate (100 when 0 or less)
  double TOPEMAX = 0;           // "TopeMax": fixed cap that replaces the system variable's
  Text<4> AGRUP_CPT_AC;         // "Agrup_Cpt_AC" (kind "Ag"): the month's earlier contributions
};

class Lq067Module : public socialsecurity::RateContribution {
 public:
  Lq067Module() : RateContribution("LQ067") {}
  void calculate() override { LIQUIDAR(); }

  // The calculation, step by step.
  void LIQUIDAR();
  // The period gate of the rate-table contributions; true when the concept is liquidated.
  bool VERCONDICIONADOR();

  // The vacation of the month (vacations.cpp).
  void TOMARVACMES();
  void DIAS_VAC();
  void VACACION(double days);

  // Steps 8 to 17; false when the calculation stops.
  bool capAndRate();

  void debug(const std::function<std::string()>& line) const;

  GRPTBC_Lq067 TBC;
  Text<10040> FILTRADO;         // the statement buffer

  // The work values, with the labels of the debug trace.
  double Factor_d = 0;          // " Factor ": the working-day pay factor
  double Base_d = 0;            // " Base ": the current run's base
  double ValorAcumulado_d = 0;  // " Valor Acumulado ": the month's earlier base
  double ValorLiqAnt_d = 0;     // " Valor Liquidado Anterior ": the month's earlier contributions
  Day FechaSalida = 0;          // the vacation's leave date
  Day FechaRegreso = 0;         // the vacation's return date (the first day back)
  double DiasVac_d = 0;         // " Dias Vac ": the month's vacation days outside the period
  double ValorVac_d = 0;        // " Valor vacaciones ": their value
  double BaseTotal_d = 0;       // " Base Busqueda ": the total base of the cap and the lookup
  double BaseLiq_d = 0;         // " Base de Liquidacion ": the base to liquidate
  double DiasMes_d = 0;         // " Dias Mes ": the month's days
  double DiasCubiertos_d = 0;   // the days the base covers
  double Tope_d = 0;            // "Tope Maximo ": the cap
  std::int32_t w_TImp_n = 0;    // a rate-table row was found
  double valueBeforeEarlier_d = 0;  // GLO:W_VLR_LIQ before the month's contributions came off
};

}  // namespace tobra::concepts::lq067_detail
