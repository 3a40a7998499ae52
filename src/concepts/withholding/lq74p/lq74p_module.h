// LQ74P, the annualised withholding for Panama: the procedure's class, shared by the files of its
// folder (internal to the procedure; the exported entry point is lq74p.h).
//
//   lq74p.cpp     the body, LIQUIDAR with its variants, the period gate (VERCONDICIONADOR) and
//                 the posting (MVTLIQ)
//   earnings.cpp  the year's earnings: DEVENGADO, PROYECTA, OTROS, UTILIDADES, PAGOS and the
//                 month spread RETENCIONMES
//   days.cpp      the days paid and to project: CALCULO_DIAS, MANEJOFEBRERO, VERIFICAREMR and
//                 the projection days of each variant
//   tax.cpp       DEDUCCIONES (VERDEPENDIENTES, TOMARVRBTRB), RETENCION and RET_PANAMA
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "concepts/common/switches.h"
#include "concepts/common/alias_bases.h"
#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq74p_detail {

using rt::Day;
using rt::Text;

// A switch or code as the rules compare it when they say "trimmed, upper case" (switches.h).
inline std::string code(std::string_view s) { return switchCode(s); }

// The calculation variant of "TipCalc".
enum class Variant : std::uint8_t { E, E1, C, M, Standard };

// The concept variables of LQ74P (its group of TBC: fields), cleared at every call.
struct GRPTBC_Lq74p {
  Text<4> AGRUP_CPT_AC;        // "Agrup_Cpt_AC": earnings with this employer
  Text<4> AGRUP_CPT_BA;        // "Agrup_Cpt_BA": earnings with other employers
  Text<4> AGRUP_CPT_RT;        // "Agrup_Cpt_RT": withholding already deducted
  std::uint8_t N_CON_PER = 0;  // "N_Con_Per"
  std::uint8_t DEBUG = 0;      // "Debug"
  Text<5> TIPOIMP;             // "TipoImp": the tax-table class
  Text<1> RESTVAC;             // "RestVac"
  Day FINIANO = 0;             // "FIniAno": first day of the tax-year window
  Day FFINANO = 0;             // "FFinAno": its last day
  Day FINIACU = 0;             // the window of the earlier-liquidation sums
  Day FFINACU = 0;
  Text<4> PAGALIAS;            // "PagAlias"
  double TARIFADEE = 0;        // "TarifaDEE": deduction per dependant
  double FACTOREDU = 0;        // not used: the education rate lives in PRF_FACTOREDU
  double DEDUCBASICA = 0;      // "Deducbasica" as an amount
  double TARIFACONY = 0;       // "TarifaCONY"; afterwards the spouse-and-dependants amount
  std::int32_t DIASPRD = 0;    // "DiasPRd": days in one pay period
  Text<1> TIPCLD;              // "TipCld": "C" commercial calendar
  Text<3> TIPCALC;             // "TipCalc": the calculation variant
  std::int32_t NROMESES = 0;   // "NroMeses": pay periods of the year
  Text<20> AGRDEDUCBASICA;     // "Deducbasica" as a grouping (variant "E")
  Day FINIACUUT = 0;           // "FIniAcuUt": the profit-sharing window
  Day FFINACUUT = 0;           // "FFinAcuUt"
  Text<4> AGRUP_CPT_UT;        // "Agrup_Cpt_UT": the profit-sharing concepts
  Text<4> DIVMESES;            // "DivMeses": "S" divides the tax still owed by NroMeses
  double SUMDIASPAGA = 0;      // "SumDiasPaga": days added to the days paid
  Text<4> MNJRFTEXIII;         // "MnjRftexiii": "S" divides by DivRftexiii (XIII month)
  double DIVRFTEXIII = 0;      // "DivRftexiii"
};

class Lq74pModule {
 public:
  // The body, the calculation, the gate and the posting (lq74p.cpp).
  void run();
  void LIQUIDAR();
  void VERCONDICIONADOR();
  void MVTLIQ();
  // The earnings (earnings.cpp).
  void DEVENGADO();
  void PROYECTA();
  void OTROS();
  void UTILIDADES();
  void PAGOS();
  void RETENCIONMES();
  // A grouping's sum, the employee's own part and his aliases' (BASELQALIAS, SALPROALIAS with
  // the window): over the run's movements, and over the earlier liquidations from `from` to
  // `to`.
  struct Parts {
    double own = 0, aliases = 0;
  };
  Parts runPart(const Text<4>& grouping);
  Parts earlierPart(const Text<4>& grouping, Day from, Day to);
  // The days (days.cpp).
  void CALCULO_DIAS();
  void MANEJOFEBRERO();
  void VERIFICAREMR();
  // Step 9 of LIQUIDAR: false when the periods cannot be counted (a period of 0 days).
  bool projectionDays();
  // The days from `from` to `to`, both counted, on the calendar of TBC:TIPCLD.
  std::int32_t days(Day from, Day to) const;
  // The deductions and the tax (tax.cpp).
  void DEDUCCIONES();
  void VERDEPENDIENTES();
  void TOMARVRBTRB(std::int32_t number);
  void RETENCION();
  void RET_PANAMA();

  Variant variant() const { return variant_; }

  GRPTBC_Lq74p TBC;
  ConceptVariables vars;  // the current concept's variables
  PeriodGate gate;
  AliasBases alias{AliasCopy::LQ74P};
  PostingGuard guard{"LQ74P"};

  // Frame locals.
  std::int32_t W_REP_n = 0;          // W_REP#: values reported for the concept
  double LOC_VALORRFTE = 0;          // LOC:VALORRFTE: the tax found for the year
  double LOC_UTILIDADES = 0;         // LOC:UTILIDADES: profit-sharing paid in its window
  std::int32_t LOC_DIASPAG = 0;      // LOC:DIASPAG: days paid
  std::int32_t LOC_DIASPRY = 0;      // LOC:DIASPRY: days to project
  std::int32_t LOC_DIASTOT = 0;      // LOC:DIASTOT: their sum
  Day LOC_FI_ = 0, LOC_FF_ = 0;      // LOC:FI_, LOC:FF_: the span being counted
  double LOC_PORCENTAJE = 0;         // LOC:PORCENTAJE
  double LOC_SOBREEXCESO = 0;        // LOC:SOBREEXCESO
  double LOC_BASE = 0;               // LOC:BASE
  double PRF_FACTOREDU = 0;          // PRF:FACTOREDU: the education rate as a fraction
  std::int16_t PRF_VRB_GASTPER = 0;  // PRF:VRB_GASTPER, PRF:VRB_CONY, PRF:VRB_DEPEN:
  std::int16_t PRF_VRB_CONY = 0;     //   worker-variable numbers
  std::int16_t PRF_VRB_DEPEN = 0;
  Text<10040> LOC_FILTRADO;          // LOC:FILTRADO: the statement buffer

  // Working values (zero on entry).
  double WDeveng_d = 0;        // WDeveng$: earnings of the tax year with this employer
  double WDevengAcu_d = 0;     // WDevengAcu$: its earlier-liquidation part
  double WDevotr_d = 0;        // WDevotr$: earnings with other employers
  double WDevotrAcu_d = 0;     // their earlier-liquidation part
  double WDevPry_d = 0;        // WDevPry$: projected earnings
  double WDevTot_d = 0;        // WDevTot$: total earnings
  double Deduccion_d = 0;      // Deduccion$
  double BaseGrv_d = 0;        // BaseGrv$: taxable base
  double wDedRtf_d = 0;        // wDedRtf$: withholding already deducted in the window
  double mesesfaltan_d = 0;    // mesesfaltan$: periods that remain
  double mesesTotales_d = 0;   // mesesTotales$: periods of the whole window
  std::int32_t sumdia_n = 0;   // sumdia#: days added by the February rule
  std::int32_t Mes_n = 0;      // Mes#
  double DayF_d = 0;           // DayF$
  std::int32_t sigef_n = 0;    // sigef#
  double Wvar_d = 0;           // Wvar$: the worker variable last read
  double DescuentoCony_d = 0;  // DescuentoCony$
  double DescuentoDep_d = 0;   // DescuentoDep$
  double VLrAcuEduc_d = 0;     // VLrAcuEduc$: the education amount
  double wBaseT_d = 0;         // wBaseT$: the base looked up in the tax table
  double WVALOr_1_d = 0, WVALOr_2_d = 0, WVALOREXCESO_d = 0, WVALORPORCETAJE_d = 0;
  std::int32_t dependants_n = 0;  // the number of dependants
  double dependantsAmount_d = 0;  // traced as " DEPENDIENTES "
  std::uint8_t found_n = 0;       // the answer of O_TABIMP
  bool refused_ = false;          // the period gate refuses the concept

  template <class MakeLine>
  void debug(MakeLine&& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  std::string conceptCode() const;
  std::string employee() const;

 private:
  Variant variant_ = Variant::Standard;
};

}  // namespace tobra::concepts::lq74p_detail
