// LQ67M, the Mexican-style social-insurance quotas: the procedure's class, shared by the files of
// its folder (internal to the procedure; the exported entry point is lq67m.h).
//
//   lq67m.cpp    the body (INICIA_PROC_LIQ), the calculation (LIQUIDAR), the period gate
//                (VERCONDICIONADOR) and the posting (MVTLIQ)
//   base.cpp     the pay amount of the base (CALCULO_BASE_DE_COTIZACIÓN, CALC_POR_BOLSA), the
//                integration factor (CALCULO_FACTOINTEGRACION) and the days lost
//                (CALCULO_AUSENCIAS)
//   quotas.cpp   the five quota branches (CALCULO_ENFERMEDAD_MATERNIDAD, CALCULO_INVALIDEZ_VIDA,
//                CALCULO_CESANTIA_VEJEZ)
#pragma once

#include <cstdint>
#include <string>

#include "concepts/common/switches.h"
#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_step.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"
#include "platform/veks/read_failures.h"

namespace tobra::concepts::lq67m_detail {

using rt::Day;
using rt::Text;

// A switch or code as the rules compare it when they say "trimmed, upper case" (switches.h).
inline std::string code(std::string_view s) { return switchCode(s); }

// The concept variables of LQ67M (its group of TBC: fields), cleared at every call. The quota
// percentages are read per mille (the text over 1000) and kept as percentages.
struct GRPTBC_Lq67m {
  std::uint8_t DEBUG = 0;         // "Debug"
  Text<1> NPAG;                   // "Npag": exactly "S" the concept is not liquidated
  double VLRUVT = 0;              // the year's value unit
  std::int32_t NROUMAS = 0;       // "NroUMAS": units above which the in-kind quota applies (3)
  double DIAS_ANTG = 0;           // "Dias_antg": days of a seniority year (360)
  Text<4> TABLAANTG;              // "TablaAntg": seniority class instead of the payroll class's
  Text<4> AGRUP_BOLSAA;           // "Agrup_BolsaA" (kind "Ag"): the first pay bucket
  Text<4> AGRUP_BOLSAB;           // "Agrup_BolsaB" (kind "Ag")
  Text<4> AGRUP_BOLSAC;           // "Agrup_BolsaC" (kind "Ag")
  Text<4> MANEJCONPER;            // "ManejConPer": "S" the period conditioner applies
  std::uint8_t N_CON_PER = 0;     // "N_Con_Per"
  double PORCENTEXCESO = 0;       // "PorcentExceso": share of bucket A the others must reach (10)
  double PORCENTESPECIE = 0;      // "PorcentESPECIE": in kind (0.4)
  double PORCENTGASTOSMD = 0;     // "PorcentGastosMd": medical expenses of pensioners (0.375)
  double PORCENTDINERO = 0;       // "PorcentDinero": cash benefits (0.25)
  double PORCENTINVAVIDA = 0;     // "PorcentInvaVida": disability and life (0.625)
  double PORCENTCESANVEJ = 0;     // "PorcentCesanVej": old-age severance (1.125)
  Text<12> DIASLAB;               // "DiasLab": day classes of the days worked ("IA")
  Text<4> AGRUP_VALORPAG;         // "Agrup_ValorPag" (kind "Ag"): quotas already paid
  Text<4> TIPO_CALC;              // "Tipo_Calc" (kind "Ag"): "B" the pay buckets
};

class Lq67mModule {
 public:
  // The body, the calculation, the gate and the posting (lq67m.cpp).
  void run();
  void INICIA_PROC_LIQ();
  void LIQUIDAR();
  void VERCONDICIONADOR();
  void MVTLIQ();
  // The base (base.cpp).
  void CALCULO_BASE_DE_COTIZACION();
  void CALC_POR_BOLSA();
  void CALCULO_FACTOINTEGRACION();
  void CALCULO_AUSENCIAS();
  // The days the base covers and the days the quotas are owed for (lq67m.cpp).
  void DAYS_COVERED();
  // The quotas (quotas.cpp).
  void CALCULO_ENFERMEDAD_MATERNIDAD();
  void CALCULO_INVALIDEZ_VIDA();
  void CALCULO_CESANTIA_VEJEZ();

  GRPTBC_Lq67m TBC;
  ConceptVariables vars;  // the current concept's variables (the percentages per mille)
  PeriodGate gate{GateForm::ConditionerOnly};
  double LOC_SALARIOMES = 0;      // LOC:SALARIOMES: the monthly salary from the hourly rate
  std::int32_t W_REP_n = 0;       // W_REP#: values reported for the concept
  std::int32_t W_TANT_n = 0;      // W_TANT#: answer of the seniority-table look-up

  // Working values (zero on entry).
  std::int32_t wFinMes_n = 0;     // wFinMes#: the period ends the month or starts after its first day
  std::int32_t refused_n = 0;     // the period gate refuses the concept
  double Vlr_Pagado_d = 0;        // quotas already paid in the month
  double Dias_Tnm_d = 0;          // days of the period (the payroll type's)
  double Dias_Mes_d = 0;          // their whole part
  double VlrBolsaCotizacion_d = 0;  // pay amount of the base
  double FactorIntegracion_d = 0;
  double Divisor_Base_d = 0;      // days of the month
  double DiasBase_d = 0;          // days the pay amount of the base covers
  double DiasCotiz_d = 0;         // days the quotas are owed for (the in-kind quota's)
  double DiasCotizMes_d = 0;      // their whole part (the other quotas')
  bool earlierParts_ = false;     // the buckets hold the month's earlier parts (CALC_POR_BOLSA)
  bool monthToDate_ = false;      // the base holds the month to date: so do the days lost
  double ValosBaseCotiz_d = 0;    // the integrated daily base
  double dias_aus_d = 0;          // days lost
  double ValorEnfer_Mater_d = 0, ValorInvaVida_d = 0, ValorCesanVej_d = 0;
  double Vlr_BolsaA_d = 0, Vlr_BolsaB_d = 0, Vlr_BolsaC_d = 0;
  double Vlr_BolsaA_ACU_d = 0, Vlr_BolsaB_ACU_d = 0, Vlr_BolsaC_ACU_d = 0;
  double ExcesoBolsaA_d = 0;      // threshold of buckets B and C
  double FFINPER_d = 0, F_TABLA_d = 0;  // dates of the seniority look-up
  double FiniLab_d = 0, FfinaLab_d = 0, W_DIAS_LABORADOS_d = 0;
  std::int32_t DiaPrd_n = 0;
  double ValorNroUmas_d = 0, ValorUmasESPECIE_d = 0, DiasEspecie_d = 0, ValorESPECIE_d = 0;
  double DiasGastosMd_d = 0, ValorGastosMd_d = 0, DiasDinero_d = 0, ValorDinero_d = 0;
  double DiasInvaVida_d = 0, DiasCesanVej_d = 0;

  // Failed reads counted by the library when the procedure started: money worked out after a
  // failed read is not posted.
  std::uint64_t readFailuresAtStart_ = veks::readFailures();

  template <class MakeLine>
  void debug(MakeLine&& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  std::string conceptCode() const;
  std::string employee() const;
  bool mayPost();
};

}  // namespace tobra::concepts::lq67m_detail
