// LQ002, the hours-based earning concepts: the procedure's class, shared by the files of its folder
// (internal to the procedure; the exported entry point is lq002.h).
//
//   lq002.cpp            the procedure body, the main routine LIQUIDA, the payment factors and the
//                        period-conditioner gate
//   basis_methods.cpp    the salary-basis methods named by "Promedio", the association case "ASE"
//   cost_centres.cpp     the walk over the concept's novelties, the valuation of one novelty into
//                        the group registers, the split at a salary change, the valuation and
//                        posting of one group, the caps
//   posting.cpp          the posting step through the restriction gate, the posting chain with the
//                        split at the legal minimum salary, reliquidation by difference
//   proportionality.cpp  the value and hours prorated to the days worked, the February rule of the
//                        commercial calendar, the repricing at a salary change
#pragma once

#include <cstdint>
#include <string>

#include "concepts/common/posting_step.h"
#include "platform/data/globals.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq002_detail {

using rt::Day;
using rt::FText;
using rt::Text;

// The concept variables LQ002 reads (its group of TBC: fields), cleared at each call.
struct GRPTBC_Lq002 {
  Text<4> LIQSIEMPRE;          // "LiqSiempre": "S" goes on without novelties of the concept
  std::uint8_t DEBUG = 0;      // "Debug": trace rows of the procedure
  FText<4> CTROLHRSBAS;        // "CtrolHrsBas"
  FText<1> NPAG;               // "Npag": not paid
  FText<1> MNJNPAG;            // "MnjNpag"
  Text<4> PAGARSMIN;           // "PagarSMin": "S" splits off the excess over the minimum salary
  FText<4> CPTORMIN;           // "CptoRMin": concept that receives that excess
  FText<5> PROPDTRV;           // "PropDTRV": proportion while the employee is walked in segments
  Text<4> PROPORCIONAL;        // "Proporcional": proportion to the days worked
  FText<20> REVF_NOVEDAD;      // "RevF_novedad": "S" dates a novelty by its own date
  FText<4> REVJORN;            // "RevJorn": "S" prices at the working-day factor
  FText<1> GRABAFNVN;          // "LIQ:GRABA_FNVN"
  std::uint8_t N_CON_PER = 0;  // "N_Con_Per": the period conditioner
  FText<1> RESTVAC;            // "RestVac"
  FText<1> MANEJCONPER;        // "ManejConPer"
  Text<4> NOPAGHRS;            // "NoPagHrs": "S" posts the value without hours
  Text<4> TOPEAUS;             // "TopeAus"
  Text<4> RELIQUIDA;           // "Reliquida": "S" reliquidates by difference
  FText<5> LIQINDV;            // "LiqIndv": "S" (the default) liquidates novelty by novelty
  FText<1> PM1PS1;             // "Pm1Ps1": "I" surcharges the novelties of one shift
  FText<2> TURNO;              // "Turno": that shift
  double VLR_1 = 0;            // "Vlr_1", "Vlr_2": the surcharge Vlr_1 / Vlr_2
  double VLR_2 = 0;
  FText<1> PM1PS2;             // "Pm1Ps2"
  FText<1> FCAMBIO;            // "Fcambio": how a novelty's date splits at a salary change
  FText<1> PROCNEG;            // "ProcNeg": "S" also takes novelties without hours or value
  FText<1> MNJOFACT;           // "MnjOFact": "S" takes the payment factor from "FactorAdc"
  double FACTORADC = 0;        // "FactorAdc", a percentage
  FText<1> MNJTOPE;            // "MNJTOPE": the cap code
  Text<4> SALOFICIO;           // "Saloficio"
  Text<4> TPTOPE;              // "TPTOPE"
  FText<1> TIPCLD;             // "TipCld": calendar kind, the payroll's when blank
  FText<1> OPERFACTS;          // "OperFacts": "D" divides, "M" multiplies by the additional factor
  FText<1> TPFACTOR2;          // "TpFactor2": "M" hours of a month, else hours of a day
  double FACTOR1 = 0;          // "Factor1"
  FText<1> CALCULABOR;         // "CalcuLabor"
  Text<4> PAGADIASFEB;         // "PagaDiasFeb"
  Text<4> CTRFCAMBIO;          // "CtrFCambio"
  FText<4> AGRUP_CPT_RE;       // "Agrup_Cpt_RE" (kind "Ag"): grouping of the earlier liquidations
  FText<1> VERAUSPRD;          // "VerAusPrd"
  Text<4> APLICAFLEXIBLE;      // "AplicaFlexible"
  // Salary-basis method.
  Text<5> PROMEDIO;  // "Promedio": the method's code
  FText<4> AJUSTMIN;  // "AjustMin"
  double BASE = 0;    // the method's base
  Day FINIACU = 0;    // the window of earlier liquidations ("FIniAcu", "FFinAcu")
  Day FFINACU = 0;
};

// One movement held back for reliquidation.
struct QREL_Entry {
  Text<19> CCOSTO;
  Text<19> N_PRESTAMO;
  double HORAS = 0;
  double VALOR = 0;
};

// Local data of LQ002 that are not concept variables.
struct LOC_Lq002 {
  double FACTOR = 1;    // the additional factor of "OperFacts"
  double FACTOR2 = 0;   // hours of a month or of a day, by "TpFactor2"
  Text<20> LABOR;       // labour of the group being gathered
  Text<4> ASOCIACION;   // "Asociacion" and "CptoASE" of the method "ASE"
  FText<20> CPTOASE;
  double HRS_REL = 0;   // hours and value held back for reliquidation
  double VLR_REL = 0;
  double DIFERREL = 0;  // what is still due after the earlier liquidations
  double MINIMO = 0;    // minimum-salary part of the value
  double RETOSAL = 0;   // excess over it
  Day F_INI = 0;        // first day of the prorated stretch
  std::int32_t DIASLAB = 0;  // days of the stretch
  double VALORPROP = 0;      // value and hours prorated to the stretch
  double HORASPROP = 0;
};

class Lq002Module {
 public:
  // The whole procedure (lq002.cpp).
  void run();

  // The main flow (lq002.cpp).
  bool LIQUIDA();  // false: the period gate ended the whole procedure
  void FACTORES();
  void VERCONDICIONADOR();

  // Salary-basis methods (basis_methods.cpp).
  void PROMEDIOS_();

  // Per-cost-centre walk and valuation (cost_centres.cpp).
  void LIQUIDA_NVN();
  void VALORIZA();
  void TIPO_CAMBIO(double hours, double surchargeHours);
  void LIQ_CCOSTO();
  void TOPE_();
  bool groupKeyDiffers() const;
  void takeGroupKey();

  // Posting and reliquidation (posting.cpp).
  void MVTLIQ();
  void O_MVTLIQ_();
  void PAGARSMIN();
  void RELIQUIDA();
  void REV_RELIQU();

  // Proportionality (proportionality.cpp).
  void PROPORCIONAL();
  void MANEJOFEBRERO();
  void CONTROLF_CAMBIO();

  // Concept variable `name` of the current concept, kind and subkey `kind`.
  std::string var(const char* name, const char* kind = "No") const {
    return veks::VARCPTGEN(conceptCode_, kind, kind, name);
  }
  double number(const char* name, const char* kind = "No") const {
    const double v = rt::toNumber(rt::trim(var(name, kind)));
    return rt::isFiniteNumber(v) ? v : 0.0;
  }
  // A trace line that only the concept's Debug switch writes.
  void debug(const std::string& line) const {
    if (TBC.DEBUG != 0) data::trace(line);
  }
  // A trace line written whatever the switches: the parts of LQ002 that are not built yet.
  void notAvailable(const std::string& what) {
    data::trace(" LQ002 " + what + " NO DISPONIBLE concepto " + conceptCode_);
    unpriced_ = true;
  }
  // The hourly salaries of the employee as this call prices them: multiplied by the
  // working-day factor when "RevJorn" is "S", computed from the globals as they stand (the
  // globals are never multiplied, so every concept of the employee sees the same basis).
  double salHAct() const { return GLO.W_SALH_ACT * revJornFact_; }
  double salHAnt() const { return GLO.W_SALH_ANT * revJornFact_; }

  GRPTBC_Lq002 TBC;
  LOC_Lq002 LOC;
  rt::Queue<QREL_Entry> QREL;  // movements held back for reliquidation

  // Work values of the procedure body.
  std::string conceptCode_;  // trimmed concept code of the current entry on entry
  std::int32_t CONNVN_n = 0;  // CONNVN#: 1 = the concept has novelties to walk
  double XXW_F_CAMBIO_d = 0;  // GLO:W_F_CAMBIO as found, put back at the end
  double Xw_F_Cambio_d = 0;   // GLO:Xw_F_Cambio$: the salary change the novelties split at
  double fcamb_ini_d = 0;     // the day before the period, where "Fcambio" looks for a change
  PeriodGate gate_;           // the period gate in its common form
  bool unpriced_ = false;     // a rule of the concept is not built yet: nothing is priced

  // Pricing basis and factors.
  double W_SALHACT_d = 0;   // W_SALHACT$: hourly basis from the salary change on
  double w_SalH_Ant_d = 0;  // w_SalH_Ant$: hourly basis before it
  double WFCTPAG_d = 0;     // WFCTPAG$: payment factor (the entry's factor, or "FactorAdc")
  double Fact_d = 1;        // Fact$: working-day factor
  double revJornFact_ = 1;  // the factor the hourly salaries are priced at ("RevJorn")

  // Registers of the group being gathered (besides GLO:W_HRS_BASA and GLO:W_HRS_BASD, the
  // hours before and from a salary change).
  double W_HRS_d = 0;   // W_HRS$, W_VLR$: hours and value of the novelties that carry a value
  double W_VLR_d = 0;
  double W_HRS2_d = 0;  // W_HRS2$: hours without a salary change in the period
  // The shift surcharge's extra hours: priced with the group (at the basis before, or from, the
  // salary change) but never posted as hours.
  double surchargeHrsAnt_ = 0;
  double surchargeHrsAct_ = 0;
  double novHours_ = 0;  // hours and value of the novelty being added
  double novValue_ = 0;

  // Posting chain.
  bool postFlag_ = false;  // true while the value is still to be posted whole
  // Nothing is posted from a read that failed: the library's failed reads (and the data
  // library's failures) are counted when the procedure starts and compared before each posting.
  // False then, with one always-written trace row.
  bool mayPost();
  std::uint64_t readFailuresAtStart_ = 0;
  std::uint64_t failuresAtStart_ = 0;
  bool readFailureTraced_ = false;
  // Proportionality.
  std::int32_t DIASFEB_n = 0;  // DIASFEB#: days February is short of 30 (commercial calendar)
};

}  // namespace tobra::concepts::lq002_detail
