// LQ002, the hours-based earning concepts: the procedure's class, shared by the files of its folder
// (internal to the procedure; the exported entry point is lq002.h).
//
//   lq002.cpp            the procedure body, the main routine LIQUIDA, the payment factors, the
//                        period-conditioner gate and the guard that posts nothing after a read
//                        failed
//   per_novelty.cpp      one movement per novelty (LIQUIDA_IND)
//   cost_centres.cpp     the walk over the concept's novelties grouped by cost centre, reference
//                        and labour, the valuation of one novelty into the group registers, the
//                        split at a salary change, the labour rate, the occupation's salary and
//                        the valuation and posting of one group
//   caps.cpp             the caps of hours and salaries of a group (TOPE_ and its routines)
//   day_rules.cpp        the absences on the novelty's days, the days before hiring, the Sundays
//                        lost and the Sunday surcharges (BUSCARAUSPRD and its routines)
//   flexible.cpp         the flexible-salary package posted beside the hours (FLEXIBLE)
//   basis_methods.cpp    the salary-basis methods named by "Promedio": the dispatch and the
//                        association case "ASE"
//   salary_methods.cpp   the methods on a salary: before the last change, the benefit template,
//                        fixed values, a worker variable, a factor
//   average_methods.cpp  the methods on averages over groupings, windows and periods
//   minimum_methods.cpp  the minimum salary, the flexible quota, the flexible salary at 100 % and
//                        the association's fixed value
//   posting.cpp          the posting step through the restriction gate, the posting chain with the
//                        split at the legal minimum salary, reliquidation by difference
//   proportionality.cpp  the value and hours prorated to the days worked, the February rule of the
//                        commercial calendar, the repricing at a salary change
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "concepts/common/concept_variables.h"
#include "concepts/common/kept_records.h"
#include "concepts/common/posting_step.h"
#include "platform/data/globals.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq002_detail {

using rt::Day;
using rt::FText;
using rt::Text;

// The concept variables LQ002 reads (its group of TBC: fields), cleared at each call.
struct GRPTBC_Lq002 {
  Text<4> LIQSIEMPRE;          // "LiqSiempre": "S" goes on without novelties of the concept
  std::uint8_t DEBUG = 0;      // "Debug": trace rows of the procedure
  FText<4> CTROLHRSBAS;        // "CtrolHrsBas": "S" a whole day absent takes all the hours
  FText<1> NPAG;               // "Npag": not paid
  FText<1> MNJNPAG;            // "MnjNpag"
  Text<4> PAGARSMIN;           // "PagarSMin": "S" splits off the excess over the minimum salary
  FText<4> CPTORMIN;           // "CptoRMin": concept that receives that excess
  FText<5> PROPDTRV;           // "PropDTRV": proportion while the employee is walked in segments
  Text<4> PROPORCIONAL;        // "Proporcional": proportion to the days worked
  FText<20> REVF_NOVEDAD;      // "RevF_novedad": "S" dates a novelty by its own date
  FText<4> REVJORN;            // "RevJorn": "S" prices at the working-day factor
  FText<1> GRABAFNVN;          // "LIQ:GRABA_FNVN": "S" an empty start or end date takes the
                               // novelty's date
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
  FText<1> PM1PS2;             // "Pm1Ps2": "R" reviews the absences of each novelty
  FText<1> FCAMBIO;            // "Fcambio": how a novelty's date splits at a salary change
  FText<1> PROCNEG;            // "ProcNeg": "S" also takes novelties without hours or value
  FText<1> MNJOFACT;           // "MnjOFact": "S" takes the payment factor from "FactorAdc"
  double FACTORADC = 0;        // "FactorAdc", a percentage ("BM": the factor of the method)
  FText<1> MNJTOPE;            // "MNJTOPE": the cap code
  Text<4> SALOFICIO;           // "Saloficio": price at the occupation's salary scale
  Text<4> TPTOPE;              // "TPTOPE"
  FText<1> TIPCLD;             // "TipCld": calendar kind, the payroll's when blank
  FText<1> OPERFACTS;          // "OperFacts": "D" divides, "M" multiplies by the additional factor
  FText<1> TPFACTOR2;          // "TpFactor2": "M" hours of a month, else hours of a day
  double FACTOR1 = 0;          // "Factor1"
  FText<1> CALCULABOR;         // "CalcuLabor": "S" values the novelty by its labour rate
  Text<4> LABPORSALHRS;        // "LabPorSalHrs": "S" the labour value times the hourly salary
  Text<20> LABORTGE;           // the setting "Tge:Labor"
  double VALORTGE = 0;         // the rate of the novelty's labour
  FText<4> PAGFRACCION;        // "PagFraccion": "S" (the default) pays the fraction of an hour
  Text<4> PAGADIASFEB;         // "PagaDiasFeb"
  Text<4> CTRFCAMBIO;          // "CtrFCambio"
  FText<4> AGRUP_CPT_RE;       // "Agrup_Cpt_RE" (kind "Ag"): grouping of the earlier liquidations
  FText<1> VERAUSPRD;          // "VerAusPrd": what the absence review looks at
  FText<8> TIPAUS;             // "TipAus": kinds reviewed, "A" absences, "I" incapacities, "V"
                               // vacations, "T" all three, "G" alone the days before hiring
  FText<1> VER31VAC;           // "Ver31Vac": "S" vacation on a 31st counts only on the leave day
  Text<4> MNJDIASING;          // "MnjDiasIng": "S" the days before hiring count as absence
  Text<4> CPTDIARESTAR;        // "CptDiaRestar": concept of the hours of Sundays lost
  Text<4> CPTDIARDOM;          // "CptDiaRdom": concept of the Sunday surcharge
  // Caps.
  double TOPE = 0;             // "TOPE": hours cap of "MNJTOPE" "S"
  Text<4> CPTOTP;              // "CPTOTP": concept of the hours above the cap
  double NSALTOPE = 0;         // "NSalTope": number of minimum salaries of the ceiling
  Text<20> SALARIOSTOPE;       // "SalariosTope": "Convencional", "Legal" or "Empresa"
  FText<20> TABLAPORC;         // "TablaPorc": rate table of the proportional salary
  Text<20> AGRUPTOPEHRS;       // "AgrupTopeHrs": grouping whose hours bound the concept's
  // Flexible salary.
  Text<4> APLICAFLEXIBLE;      // "AplicaFlexible"
  Text<4> CPTHEF;              // "CptHEF", "CptIPE", "CptIPC": concepts of the flexible parts
  Text<4> CPTIPE;
  Text<4> CPTIPC;
  FText<5> TPCALCCUPO;         // "TpCalcCupo": "P" the quota is the benefit template's sum
  FText<5> SUMACUPO;           // "SumaCupo" of a template row's concept: "N" does not count
  double PLUS = 0;             // "Plus", in hundredths of a percent
  Text<4> TPPORC;              // "TpPorc": source of the contribution percentage
  double PORCSS = 0;           // "PorcSS", in hundredths of a percent
  // Salary-basis method.
  Text<5> PROMEDIO;            // "Promedio": the method's code
  Text<4> AJUSTMIN;            // "AjustMin": "S" raises to the legal minimum
  Text<4> AGRUP_CPT_BA;        // "Agrup_Cpt_BA", "Agrup_Cpt_BH" (kind "Ag"): the groupings BA, BH
  Text<4> AGRUP_CPT_BH;
  double BASE = 0;             // the method's base ("Base", "ValorFijo", the association's value)
  Text<1> VLRPRDANT;           // "VlrPrdAnt" (kind "Ag"): "A" the window of earlier liquidations
  Day FINIACU = 0;             // "FIniAcu", "FFinAcu" (kind "Ag"): the window of earlier
  Day FFINACU = 0;             // liquidations
  Text<1> BASEORIGEN;          // "BaseOrigen": "N" the novelties, "L" the run's movements
  Text<2> TIPBASE;             // "TipBase": the hourly base of "BH"
  double HRSMES = 0;           // "HrsMes": hours of a month of "SE", "PS" and "BH"
  Text<1> MNJVLRFIJO;          // "MnjVlrFijo" (kind "Ag"): "S" adds, "V" replaces
  double VLRFIJO = 0;          // "VlrFijo" (kind "Ag"), in thousandths
  double FACTORBH = 0;         // "FactorBH", in thousandths
  Text<1> TIPCLDPR;            // "TipCld" as "PR" reads it (blank is not the payroll's)
  std::int32_t DIASACU = 0;    // "DiasAcu" (kind "Ag")
  Text<4> TIPPROM;             // "TipProm" (kind "Ag"): "MA" a moving average
  Text<4> SOLOACU;             // "SoloAcu": "S" the average alone
  Text<4> TPBASE;              // "TpBase": the base of hours of "BF"/"PB"
  Text<4> APLICAFACT;          // "AplicaFact"
  std::uint8_t N_VAR_TRAB = 0; // "N_Var_Trab": the worker variable of "VT"
  Text<4> MESCAL;              // "MesCal" (kind "Ag"): "AC" the month of the run
  Text<4> AGRUPEMPMD;          // "AgrupEMPMD", "AgrupEMPMM" (kind "AG")
  Text<4> AGRUPEMPMM;
  Text<1> FACT_PRES;           // "FACT_PRES": "S" or "D" the benefit factor of an integral salary
  Text<4> CTLMINIMO;           // "CtlMinimo": "VSY", "VAR" or "EMPR"
  Text<4> SOLOMINIMO;          // "SoloMinimo": "S" the minimum alone
  double VLRMINIMO = 0;        // "VlrMinimo", in hundredths
  Text<4> AGRUPFLEX;           // "AgrupFLEX", "TipSalFlex" (kind "AG")
  Text<4> TIPSALFLEX;
  double NROMESES = 0;         // "NroMeses" (kind "Ag")
  Text<20> TPFACTORADC;        // "TpFactorAdc": "JORNADA" the factor divides the monthly salary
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
  double SALARIOHRS = 0;     // hourly basis of the novelty posted by LIQUIDA_IND
  double HRS_CPTO = 0;       // hours within the cap and above it
  double HRS_REST = 0;
  double VLRHR = 0;          // value per hour of the capped group
  double W_SALH_ANT = 0;     // salary before the last change ("SA", "SAP", "SAF")
  double W_SALH_ACT = 0;     // the hourly salary as the flexible salary found it
  double SALARIOMES = 0;     // monthly salary and the same at 100 % (flexible salary)
  double SALARIOMES100 = 0;
  Text<20> TIPOSERVICIO;     // the service whose enrolment gives the percentage
  Text<4> AGRUPA;            // grouping of the benefit template ("EMPM")
};

// TBC and LOC are kept by the thread and lent blank to each call (concepts/common/kept_records.h).
class Lq002Module : public KeptRecords<GRPTBC_Lq002, LOC_Lq002> {
 public:
  // The whole procedure (lq002.cpp).
  void run();

  // The main flow (lq002.cpp).
  bool LIQUIDA();  // false: the period gate ended the whole procedure
  void FACTORES();
  void VERCONDICIONADOR();

  // Per-novelty liquidation (per_novelty.cpp).
  void LIQUIDA_IND();

  // Per-cost-centre walk and valuation (cost_centres.cpp).
  void LIQUIDA_NVN();
  void VALORIZA();
  void TIPO_CAMBIO(double hours, double surchargeHours);
  void CALCULABOR();
  void LIQ_CCOSTO();
  void BUSCARSALOFI();
  bool groupKeyDiffers() const;
  void takeGroupKey();
  // True when the novelty dated `fNovedad` is priced at the basis before the salary change.
  bool beforeChange(double fNovedad) const;
  // The date that places a novelty against the salary change and the day rules.
  double noveltyDate(const TBN_Entry& n) const;
  // The shift surcharge of a novelty (Vlr_1 / Vlr_2 when its own shift earns it, else 0) and
  // its payment factor, raised by that surcharge.
  double shiftSurcharge(const TBN_Entry& n) const;
  double shiftFactor(const TBN_Entry& n) const;

  // Caps of hours and salaries (caps.cpp).
  void TOPE_();
  void TOPE_SALARIOS();
  void CONTROLESALMINIMOS();
  void TOPEHRSNPAG();
  void SIGUETOPEHORAS();
  void PROPOR_BRIMOTE();
  void AJUSTMIN();

  // Day rules of the novelties (day_rules.cpp).
  void BUSCARAUSPRD();
  void REV_NOV();
  void RESTARTIEMPO();
  void PIERDEDIAS();
  void PAGARECARGOSDOM();

  // Flexible salary (flexible.cpp).
  void FLEXIBLE();
  void CALCULACUPOTOTAL();
  void IPE_();
  void IPC_();
  void HEF_();
  void VERPORCENTJE();
  void SEGUMATRICULA();
  void postFlexiblePart(const std::string& conceptCode);

  // Salary-basis methods (basis_methods.cpp, salary_methods.cpp, average_methods.cpp,
  // minimum_methods.cpp).
  void PROMEDIOS_();
  void PROMEDIOASE();
  void BAS_ANT();
  void BAS_ANT_PRD();
  void BAS_ANT_FECHA();
  void salaryBeforeLastChange();
  void PROMEDIOEMPM();
  void PROMEDIOSE();
  void PROMEDIOSF();
  void PROMEDIOVT();
  void PROMEDIOF();
  void PROMEDIOVF();
  void SAL_ANT();
  void PROMEDIOP();
  void PROMEDIOHP();
  void PROMEDIOBH();
  void PROMEDIOPR();
  void PROMEDIOBF();
  void PROMEDIORP();
  void PROMEDIOPS();
  void PROMEDIOPP();
  void PROMEDIOMACP();
  void BASE_NVN_ACT();
  void PROMEDIOBA();
  void PROMEDIOBM();
  void PROMEDIOMIN();
  void PROMEDIOFLEX();
  void VERSALARIOFLEXIBLE();
  void ASO_();
  void associationFixedValue(const std::string& conceptCode);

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

  // The movement writer behind every posting of LQ002 (veks::O_MVTLIQ), unless a read of the
  // library failed during this call or one of LQ002's own statements failed: then nothing is
  // posted, with one always-written trace row. False when the guard kept the movement back.
  bool writeMovement();
  // The same with `code` in the current entry's concept code while the movement is written.
  void writeMovementUnder(const std::string& code);
  bool mayPost();
  // A statement of LQ002 that the database refused: the always-written trace row (with the
  // statement), on the desktop `statement` on the clipboard and the stop box `box`; nothing is
  // posted after it in this call.
  void statementFailed(const std::string& what, const std::string& statement,
                       const std::string& box);

  // Concept variable `name` of the concept being liquidated (even while another code stands in
  // the entry for a posting), kind and subkey `kind`.
  std::string var(std::string_view name, std::string_view kind = "No") const {
    return ConceptVariables(conceptCode_).asRead(name, kind, kind);
  }
  double number(std::string_view name, std::string_view kind = "No") const {
    const double v = rt::toNumber(rt::trim(var(name, kind)));
    return rt::isFiniteNumber(v) ? v : 0.0;
  }
  // A grouping variable: its trimmed code.
  std::string grouping(std::string_view name, std::string_view kind = "Ag") const {
    return rt::trim(var(name, kind));
  }
  // A trace line that only the concept's Debug switch writes.
  void debug(const std::string& line) const {
    if (TBC.DEBUG != 0) data::trace(line);
  }
  // The hourly salaries of the employee as this call prices them: multiplied by the
  // working-day factor when "RevJorn" is "S", computed from the globals as they stand (the
  // globals are never multiplied, so every concept of the employee sees the same basis).
  double salHAct() const { return GLO.W_SALH_ACT * revJornFact_; }
  double salHAnt() const { return GLO.W_SALH_ANT * revJornFact_; }
  std::string employee() const;  // the trimmed employee code

  rt::Queue<QREL_Entry> QREL;  // movements held back for reliquidation

  // Work values of the procedure body.
  std::string conceptCode_;  // trimmed concept code of the current entry on entry
  std::int32_t CONNVN_n = 0;  // CONNVN#: 1 = the concept has novelties to walk
  double XXW_F_CAMBIO_d = 0;  // GLO:W_F_CAMBIO as found, put back at the end
  double Xw_F_Cambio_d = 0;   // GLO:Xw_F_Cambio$: the salary change the novelties split at
  double fcamb_ini_d = 0;     // the day before the period, where "Fcambio" looks for a change
  PeriodGate gate_;           // the period gate in its common form
  bool perNovelty_ = false;   // the concept is liquidated novelty by novelty

  // The guard of the postings: the library's failed reads and the data library's failures
  // counted when the procedure starts, compared before each posting.
  std::uint64_t readFailuresAtStart_ = veks::readFailures();
  std::uint64_t failuresAtStart_ = 0;
  bool statementFailed_ = false;
  bool readFailureTraced_ = false;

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
  double novHours_ = 0;  // hours and value of the novelty being added (after the day rules)
  double novValue_ = 0;
  double VALOR_d = 0;    // VALOR$: labour value of one novelty
  TBN_Entry groupNovelty_;        // the group's last novelty, in the buffer while it is posted
  bool groupHasNovelty_ = false;
  double laborValue_ = 0;  // labour value of the group

  // Salary-basis methods.
  double W_BASE_H_d = 0;   // W_BASE_H$: hours of a grouping as a method read them
  double W_BASE_V_d = 0;   // W_BASE_V$: value of a grouping ("PS"; the commission base of "M")
  double w_VlrAgr_d = 0;   // w_VlrAgr$: value of a grouping as a method read it
  double BaseHora_d = 0;   // BaseHora$: the hourly salary before a method added to it
  double CUPOTOTAL_d = 0;  // CUPOTOTAL$: the flexible quota
  bool baseByHoursValued_ = false;  // "BH" reached its base times the grouping's hours

  // Caps.
  double salaryCeiling_ = 0;  // ceiling of TOPE_SALARIOS
  double SalMesProp_d = 0;    // SalMesProp$: proportional monthly salary

  // Day rules of the novelty being reviewed.
  double FNOVEDAD_d = 0;        // FNOVEDAD$: the day reviewed
  std::string dayType_;         // its day type
  double wHrsAusT_d = 0;        // wHrsAusT$: hours to take off the novelty
  double lostSundayHours_ = 0;  // hours of the Sundays lost (PIERDEDIAS)

  // Flexible salary.
  double Porctje_d = 0;   // Porctje$: the contribution percentage, in percent
  double ValorIpe_d = 0;  // ValorIpe$: value posted by IPE_
  double flexHours_ = 0;  // hours the flexible parts are priced for
  bool groupProrated_ = false;  // the group's posting already prorated value and hours
  bool prorateAgain_ = true;    // PROPORCIONAL scales the value posted (false for the parts
                                // priced on hours already prorated)

  // Posting chain.
  bool postFlag_ = false;  // true while the value is still to be posted whole
  // Proportionality.
  std::int32_t DIASFEB_n = 0;  // DIASFEB#: days February is short of 30 (commercial calendar)
};

}  // namespace tobra::concepts::lq002_detail
