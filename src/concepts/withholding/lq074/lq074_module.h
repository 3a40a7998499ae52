// LQ074, the income-tax withholding on labour income: the procedure's class, shared by the files
// of its folder (internal to the procedure; the exported entry point is lq074.h).
//
//   lq074.cpp          the procedure's body, its gates (LIQUIDAR), its copy of the period gate
//                      and the closing step of the calculation (SIGUEPROCESONOR)
//   parameters.cpp     the concept variables of the calculation, the year's tax value unit, the
//                      hours of the month and the month indicators (PROCESONORMAL, PRDMESACT)
//   base_flow.cpp      the taxable base of the period and the choice of the rate step
//                      (CONTINUA_PROCESONORMAL)
//   income_groups.cpp  ordinary pay with the hours paid, surcharges, extra-legal pay, legal
//                      premiums, vacation paid in money, the hour projection of the base
//   projections.cpp    the month projections of bases and deductions
//   procedure1.cpp     procedure 1: the table base, the percentage of another concept, the
//                      marginal table in tax value units
//   procedure2.cpp     procedure 2 (the employee's own percentage) and the legal premiums taxed
//                      apart
//   earlier.cpp        the month's earlier withholding (subtracted, or given back) and the
//                      vacation of the month
//   posting.cpp        the posting: vacation restriction, gross-up, the procedure-1 concept,
//                      the assumed withholding
//   side_concepts.cpp  side concepts posted at once or queued, their rounding code, the
//                      rounding of the detail row's withholding
//   detail_row.cpp     the withholding detail row (MEFT) and the clearing of its values
//   tickets.cpp        the meal tickets: the split at the voucher cap, the base, the postings
//   contributions.cpp  the mandatory pension contributions and health
//   capped_deductions.cpp  voluntary pension and savings-account deductions and their caps
//   worker_variables.cpp   housing, prepaid health, dependants, ICETEX, research
//   exempt_income.cpp  the exempt share of labour income
//   overall_cap.cpp    the overall cap on deductions and exemptions, the room for voluntary
//                      contributions
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "concepts/common/switches.h"
#include "concepts/common/alias_bases.h"
#include "concepts/common/kept_records.h"
#include "concepts/common/month_payments.h"
#include "concepts/common/posting_step.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/variable_blocks.h"

namespace tobra::concepts::lq074_detail {

using rt::Day;
using rt::FText;
using rt::Text;

// Where a rule says "as written", the field's trim() is compared.
// A switch or code as the rules compare it when they say "trimmed, upper case" (switches.h).
inline std::string code(std::string_view s) { return switchCode(s); }

// How a variable's text is taken into its field: a text left-aligned and cut to the field's
// width; a double with its decimals; "Vlr_2", a whole decimal number, with its fraction rounded
// away; a worker-variable number in 16 bits, as the runtime assigns it.
template <std::size_t N, bool F>
void take(rt::Text<N, F>& field, const std::string& text) {
  field = text;
}
inline void take(double& field, const std::string& text) {
  const double v = rt::toNumber(text);
  field = rt::isFiniteNumber(v) ? v : 0.0;
}
inline void take(std::int32_t& field, const std::string& text) {
  field = static_cast<std::int32_t>(rt::roundTo(rt::toNumber(text), 1));
}
inline void take(std::int16_t& field, const std::string& text) {
  field = static_cast<std::int16_t>(
      static_cast<std::uint16_t>(static_cast<std::uint32_t>(rt::toInt(text))));
}

// Whole hours: every assignment to LQ74A's hours of the month or of one period truncates toward
// zero (an amount that is not a number gives 0 hours).
inline double wholeHours(double h) { return std::isfinite(h) ? std::trunc(h) : 0.0; }

// The concept variables of LQ074 (its group of TBC: fields), cleared at every call. Text values
// are taken left-aligned into the field's width and compared with their trailing blanks dropped
// (a leading blank counts); a field whose variable is not configured stays blank or zero. The
// later steps of the flow add their own fields here.
struct GRPTBC_Lq074 {
  // The body.
  std::uint8_t DEBUG = 0;        // "Debug": trace rows of every routine
  std::uint8_t RESUMENCPT = 0;   // "ResumenCpt": the withholding summary is traced at the end
  Text<5> LIQBASEALIAS;          // "LiqBaseAlias": "N" gives no alias amount
  Text<4> SOLOPROC1;             // "SoloProc1": "S" liquidates procedure-1 employees only
  Text<4> TIPOBASE;              // "TipoBase": "I" stores the gross income as the base
  Text<5> MEFTRETMES;            // "MeftRetMes": "N" with rounding code "M" rounds to thousands
  Text<4> APLICARESANT;          // "AplicaResAnt"
  Text<4> DEPRESANT;             // "DepResAnt"
  Text<4> DEPAPLITOPF;           // "DepApliTopF": dependants against the overall cap
  Text<4> PROYEXENTO;            // "ProyExento"
  Text<4> MNJAPORVOLNEG;         // "MnjAporVolNeg"
  Text<4> PROYECPERADC;          // "ProyecPerAdc"
  Text<4> MNJTOPEEXEPRIM;        // "MnjTopeExePrim"
  Text<4> GRABCPTFIN;            // "GrabCptFin": "S" posts the side concepts at the end
  Text<20> APLFACTORTOP;         // "AplFactorTop"
  Text<4> CPTOPROC1;             // "CptoProc1": concept of a procedure-1 employee's detail row
  Text<4> CONCEPTOORG;           // the concept being liquidated, as the entry gave it
  // The gates.
  Text<4> PROYECTARRET;          // "ProyectarRet": projection codes of the rate step
  Text<4> MNJANTICIPOS;          // "MnjAnticipos": "M" base without deductions
  Text<4> CAMPO_2;               // "Campo_2": concept of a negative result
  Text<4> PAGALIAS;              // "PagAlias": "S" liquidates an employee with an alias origin
  std::uint8_t N_CON_PER = 0;    // "N_Con_Per": period conditioner slot
  Text<1> RESTVAC;               // "RestVac": vacation rule of the period gate
  Text<1> TIPOIMP;               // "TipoImp": "V", "K" how the rate step adds its value
  // The parameters of the calculation.
  Text<4> VACENBASE;             // "VacenBase"
  Text<4> CPTVAC;                // "CptVac"
  Text<1> INDVAC;                // "IndVac"
  Text<1> PM1PS1;                // "Pm1Ps1": "P" projects the base to the month's hours
  Text<1> PM1PS2;                // "Pm1Ps2": "A", "U", "T" month indicators
  Text<1> PM1PS3;                // "Pm1Ps3": "T", "C", "O" projections of the table base
  Text<1> PM1PS4;                // "Pm1Ps4": "K" hours paid from the basic grouping
  std::int32_t VLR_2 = 0;        // "Vlr_2": divisor of the rate step, at least 1
  Text<4> TPPRCOBL;              // "TpprcObl"
  Text<1> TOPOBLPR;              // "TopOblPr": "1", "2" the procedure of the capped deductions
  Text<1> BUSCAMES;              // "BuscaMes": "S" sums to the month end
  Text<1> MNJTOPEXC;             // "MnjTopExc" ("S" when blank)
  Text<4> BASLIMAPOR;            // "BasLimApor": "O", "D", "N" base of the contribution caps
  Text<5> BASEBASICO;            // "BaseBasico": "S", "M", "F", "MC" basic-salary shortcut
  Text<4> PROYBASTAB;            // "ProyBasTab"
  Text<1> HRSPAGIGMES;           // "HrsPagIgMes": "E", "M", "X", "P", "N" hours of the month
  Text<1> CTROLTIKET;            // "CtrolTiket"
  Text<4> VARALMES;              // "VarAlMes": "PC", "MC"
  Text<1> FACT_PRES;             // "Fact_Pres"
  Text<1> PROYMES;               // "ProyMes": "A", "S" month projection
  Text<4> PROYRET;               // "ProyRet"
  Text<4> MNJSOBDIF;             // "MnjSobDif": "S" second groupings for procedure 2
  Text<4> AGRUP_CPT_SL;          // "Agrup_Cpt_Sl"
  Text<4> MNJPM1PS3;             // "MnjPm1Ps3": "S" makes "Pm1Ps3" "C" before the month end
  Text<4> AGRUP_CPT_SAL;         // "Agrup_Cpt_Sal"
  Text<5> SINVARIABLES;          // "Sinvariables"
  double TOPDED = 0;             // "TopDed"
  Text<5> TIPDED;                // "TipDed" ("M" when blank)
  Text<4> AGRUP_CPT_DED;         // "Agrup_Cpt_Ded"
  Text<4> GRAB_DED;              // "Grab_Ded"
  Text<4> BUSHRSBAS;             // "BusHrsBas" (kind "Ag"): "S" hours paid from the basic grouping
  Text<4> OTRABASPROC1;          // "OtraBasProc1" (kind "Ag"): "S" another table base
  Text<4> AGRUPOTRABAS;          // "AGrupOtraBas" (kind "Ag"): the grouping of that base
  Text<4> RENTAEXC;              // "RentaExc" (kind "Ag"): "D" exempt income after the cap
  Text<4> PROYDEDCTOP;           // "ProyDedCTop" (kind "Ag"): "S" capped deductions projected
  Text<4> REVMEFT;               // "RevMeft" (kind "Ag")
  double TOPDEDAPV = 0;          // "TopDedAPV"
  Text<4> MNJAPVOBL;             // "MnjAPVObl" ("S" when blank)
  Text<4> GRAB_EXENTO;           // "Grab_Exento"
  Text<4> GRAB_DEDF;             // "Grab_DedF"
  Text<4> AGRUP_CPT_DEDAPV;      // "Agrup_Cpt_DedAPV"
  Text<4> GRAB_DEDAPV;           // "Grab_DedAPV"
  Text<4> GRAB_DEVDEDF;          // "Grab_DevDedF"
  Text<4> AGRUP_CPT_APORT;       // "Agrup_Cpt_Aport"
  Text<4> GRAB_DEVEXEN;          // "Grab_DevExen"
  Text<4> REVISARDEVTOP;         // "RevisarDevTop"
  Text<1> FINMESP2;              // "FinMesP2" (procedure 2 only)
  // The variant with minimum withholding (LQ74A) only.
  Text<5> RETMINIMA;             // "RetMinima": "S" (as written) the concept's own table
  Text<4> CTROLMINIMA;           // "CtrolMinima": "S" procedure 2 needs a percentage
  Text<5> MANEJDECLAR;           // "ManejDeclar": "S" declarants by income, "E" by category
  double TOPEINGR = 0;           // "TopeIngr": income threshold, UVT (403), then in money
  double VARINGRESOS = 0;        // the employee's income, declarant and category indicators
  double VARDECLAR = 0;          // (worker variables)
  double VARCATEMP = 0;
  double VLRUVT = 0;             // the year's tax value unit, in money
  // Read by the routines.
  Text<4> AGROTROSINGR;          // "AgrOtrosIngr" (kind "Ag"): other income
  Text<20> AGRUP_VACDIN;         // "Agrup_VacDin": vacation paid in money
  Text<4> MNJHRSPAG;             // "MnjHrsPag": "S", "VM" table base from the hours paid
  Text<1> EXCALMES;              // "ExcAlMes"
  Text<4> TIPPORC;               // "TipPorc": "C" percentage of another concept
  Text<4> CPTOPORC;              // "CptoPorc": that concept
  Text<4> REVDEDUCF;             // "RevDeducF" (set only by the overall cap's contribution step)
  // Procedure 2 and the premiums.
  double TOPEEXCPRIM = 0;        // "TopeExcPrim": cap of the premiums' exempt amount, in UVT
  // The posting.
  Text<20> APLICAGROSSUP;        // employee variable "LQ:APLICA_GROSSUP", trimmed, upper case
  FText<4> CPTAUXILIO;           // "CptAuxilio": the gross-up auxiliary concept
  FText<4> AGRUPCPTAUXILIO;      // "AgrupCptAuxilio": the grouping that makes its amount
  Text<4> REVCPTAUX;             // "RevCptAux": "S" the auxiliary chosen by the movements
  FText<4> CPTRTFASUM;           // "CptRtfAsum": earnings concept of the assumed withholding
  FText<4> AGRUPRTFASUM;         // "AgrupRtfAsum" (kind "Ag")
  // The rounding code the entry held before a side concept's own replaced it (the whole code).
  Text<8> REDONDEOORG;
  // Meal tickets.
  FText<4> AGRUPTIKET;           // "AgrupTiket": the voucher concepts
  FText<4> AGRBASETIKET;         // "AgrBaseTiket": the salary base of the voucher caps
  double TOPSALTIKET = 0;        // "TopSalTiket": salary cap, tax value units (310)
  double TOPTIKET = 0;           // "TopTiket": voucher cap, tax value units (41)
  Text<5> OPERTIKET;             // "OperTiket": "+" the voucher beyond the cap is paid apart
  FText<4> CPT_TIK, DEV_TIK, AGRUP_TIK;        // the ticket bonus, its refund, its grouping
  FText<4> CPT_TIKST, DEV_TIKST, AGRUP_TIKST;  // the part above the voucher cap
  FText<4> CPT_TIKCT, DEV_TIKCT, AGRUP_TIKCT;  // the part within it
  FText<4> CPT_TIKLIQ, CPT_TIKDEV;             // the posting in hand and its refund
  // Health.
  Text<4> DEDSALPROC;            // "DedSalProc": "S" procedure 1 takes the grouping, not the
                                 // employee variable
  // The capped deductions, the exempt income and the overall cap.
  double TOPEEXC = 0;            // "TopeExc": cap of the exempt income, UVT, then in money
  Text<4> PROYTOPSEXC;           // "ProyTopSExc": "CD" no hours paid counts a whole period
  Text<4> EXCFIJO;               // "ExcFijo": "S" a fixed exempt amount off the base
  FText<4> AGRUP_CPT_EXC;        // "Agrup_Cpt_Exc": exempt amounts already posted
  double PROCDED = 0;            // "ProcDed": overall cap, percent of the base (40)
  double TOPDEDF = 0;            // "TopDedF": overall cap, UVT, then in money
  FText<4> AGRUP_CPT_DEDF;       // "Agrup_Cpt_DedF": deductions under the cap already posted
  FText<4> CPTOMAXAPORTE;        // "CptoMaxAporte": room for voluntary contributions
  FText<4> CPTDEVMAX;            // "CptDevMax": the excess over the cap
  FText<4> AGRUP_CPT_MAX;        // "Agrup_Cpt_Max": room postings already liquidated
  // The worker-variable deductions.
  Text<5> TIPVARSAL;             // "TipVarSal": "I" mandatory health into prepaid health
  double TOPVIVIENDA = 0, TOPSALUD = 0, TOPICETEX = 0, TOPDEPEND = 0;  // caps, UVT
  double PORCDEP = 0;            // "PorcDep" / 100: dependants' share of gross income
  Text<5> TIPVALORDEP;           // "TipValorDep": "V" the variable is an amount
  Text<4> TOPDEPANUAL;           // "TopDepAnual": "S" the 2023 default is 72 / 12
  FText<4> CPTVARGRB, CPTDEVVARGRB;  // the item's side concept and refund concept
  Text<20> AGRUPVARGRB;          // the grouping of the item's earlier postings
  Text<20> NOMVARIABLE;          // the item's name in the trace
};

// The procedure's profile group (GRPPRF): concept groupings of the base, filled from concept
// variables; not the withholding profile record PRF of the data library.
struct GRPPRF_Lq074 {
  FText<4> GRV_ORD, GRV_SBR, GRV_EXT, GRV_LEG, GRV_BAS, DED_TOP, DED_STP, CPT_RFT, GRV_SBR2,
      GRV_LEG2, CPT_RFTANT, DED_TOP2, GRV_ORD2, DED_APV, DED_AGR;
  double PRC_APV = 0;            // "Prc_APV": share of the base for voluntary pension (25)
  std::int16_t VRB_DEP = 0;      // "PRF:Vrb_Dep": worker variable of the dependants
  std::int16_t VRB_ICETEX = 0;   // "PRF:Vrb_Icetex"
  std::int16_t VRB_INVEST = 0;   // "PRF:Vrb_Invest"
  std::int16_t VRB_ING = 0;      // "PRF:Vrb_Ing", "PRF:Vrb_dec", "PRF:Vrb_Emp" (LQ74A): worker
  std::int16_t VRB_DEC = 0;      // variables of the income, the declarant and the category
  std::int16_t VRB_EMP = 0;      // indicators
  Text<35> VARIBSLDOBL;          // "Prf:VaribSldObl"
};

// Local data of LQ074 (VRBLOC and the procedure frame).
struct LOC_Lq074 {
  Text<4> REDONDEO;       // setting "Liq:Redondeo"
  double RETENCION = 0;   // the withholding as the rate step and the rounding left it
  double RETENCT = 0;
  double INGORG = 0;      // gross income of the period
  Text<10040> FILTRADO;   // statement buffer
  double PORCMAXSAL = 1;  // the taxable share of labour income: 1 - PRF:PRC_DED / 100
  double TOTALDEDUC = 0;  // deductions and exemptions subject to the overall cap
  // Days of the vacation month, then the same count in hours; never below 0 (a count, so it
  // holds 31 days of 9 hours as well).
  std::int32_t DIAVAC = 0;
  Day FFINACU = 0;          // end of the sums of the month's earlier periods (alias.FFINACU too)
  std::int32_t PRDMES = 0;  // periods in the month and the current one ("VarAlMes" "PC")
  std::int32_t PRDACT = 0;
  double HRSTRAB = 0;       // hours worked (basic-salary shortcut, proration of the withholding)
  FText<4> AGRUPACION;      // the grouping of the hours paid
  double BASEGRV = 0;       // base of the contribution maximums
  double DEDVARRIABLES = 0; // deductions from worker variables
  double ING_BRUT = 0;      // ordinary pay + surcharges + extra-legal pay
  double VALOR = 0;         // the amount handed to a projection and returned by it
  double GROSSUP = 0;       // the withholding being grossed up
  // The detail values of the withholding detail row.
  double BASE_HRS = 0, BASE_ORD = 0, BASE_SBR = 0, BASE_EXT = 0, BASE_LEG = 0;
  double DED_STOP = 0, DED_SALUD = 0, DED_APV = 0, DED_CTOP = 0;
  double TOTALDED = 0, DEDUCFIN = 0, EXENTOF = 0, BASEGRV1 = 0, BASEGRVP = 0;
  double PORC = 0, VLRUVT = 0;
  // The rate step.
  double TASAMARG = 0;   // marginal rate of the row, as a fraction
  double DSCTOUVT = 0;   // tax value units subtracted before the rate
  double ADICCUVT = 0;   // tax value units added after it
  double RFTE_ACT = 0;   // the effective rate, in percent
  double PORCENT = 0;    // percentage taken from another concept's movement
  double VALORIMP = 0;   // the amount added under "TipoImp" "V"
  // The detail values of the later steps of the base (meal tickets, worker variables, exempt
  // income, caps, voluntary pension), cleared with the others for every gross-up round.
  double BONOS = 0, SAL_BONOS = 0, BONOS_APL = 0;
  double DED_TOPEF = 0, TOP_REXE = 0, TOPE_DEF = 0, DED_CTOPF = 0;
  double VAR_VIVI = 0, VAR_PREI = 0, VAR_DEPI = 0, VAR_VIVF = 0, VAR_PREF = 0, VAR_DEPF = 0;
  double EXENTOI = 0, BASE1 = 0, BASE2 = 0, TOPEEXEN = 0;
  double TOP_DEDAPV = 0, DEDAPVF = 0, VAR_ICETEX = 0, VAR_INVEST = 0;
  // The month's earlier withholding.
  double PAGOANT = 0;       // withholding already posted in the month
  double DESFINAL = 0;      // the withholding left to post after it
  // The vacation of the month.
  Day FCHSLDVAC = 0;        // leave and return date of the month's spell
  Day FCHREGVAC = 0;
  Text<4> ANOANT;           // year and month of the previous month
  Text<2> MESANT;
  // The gross-up.
  FText<4> CONCEPTO;        // the auxiliary concept as configured
  Text<1> TBCTIPO;          // the entry's type and concept while a side concept is posted
  FText<4> TBCCONCEPTO;
  Text<4> RENDONABAJO;      // "RendonAbajo": "N" under "M" an amount of 500 or less stays
  // The deductions and their caps.
  double TOPE = 0;          // a value or cap handed to a projection and returned by it
  std::int32_t TOPEVAR = 0; // 1 when a worker variable's value was cut to its cap
  Text<20> TEXTDED;         // the capped group's label in the summary
  Day FINI = 0, FFIN = 0;   // a date range of the year's earlier postings
  double MAXIMOAPORT = 0;   // room for voluntary contributions under the overall cap
  FText<4> AGRUPA;          // the grouping BASE_AGR sums
};

// One line of the withholding summary.
struct QRRU_Entry {
  Text<255> NOMBRE;
};
// A side concept queued by a step, posted at the end.
struct QGRAB_Entry {
  Text<1> TIPO;
  FText<4> CONCEPTO;
  double VALOR = 0;
};
// A member of the gross-up auxiliary's grouping.
struct QCADL_Entry {
  FText<4> CONCEPTO;
  double PORCENT = 0;
  Text<1> SIGNO;
};

// TBC and LOC are kept by the thread and lent blank to each call (concepts/common/kept_records.h).
class Lq074Module : public KeptRecords<GRPTBC_Lq074, LOC_Lq074> {
 public:
  // LQ74A, the older variant with minimum withholding, runs most of these routines with its own
  // differences in detail (each told where it applies); it sets `lq74a_` and replaces the
  // routines whose structure differs.
  explicit Lq074Module(bool lq74a = false) : lq74a_(lq74a) {}
  virtual ~Lq074Module() = default;
  Lq074Module(const Lq074Module&) = default;
  Lq074Module& operator=(const Lq074Module&) = default;
  bool lq74a_;
  const char* procName() const { return lq74a_ ? "LQ74A" : "LQ074"; }
  // An amount of hours as the hours of the month or of one period hold it (whole in LQ74A).
  double hours(double h) const { return lq74a_ ? wholeHours(h) : h; }
  // The head of the withholding summary (when it is on).
  void summaryHead();
  // Writes the summary's lines (and a closing blank one) as trace rows, when it is on.
  void traceSummary();

  // The whole procedure (lq074.cpp).
  void run();

  // The gates, the period gate and the closing step (lq074.cpp).
  void LIQUIDAR();
  void VERCONDICIONADOR();
  void SIGUEPROCESONOR();
  // Adds the value carried in for the concept (carried_) to the withholding, or nets it against
  // a refund of the month.
  void addCarriedIn();

  // Parameters (parameters.cpp).
  void PROCESONORMAL();
  void readParameters();  // the concept variables of the calculation, in their order
  void PRDMESACT();
  // The procedure-2 groupings, the month indicators and the hours of one period and of the
  // month, once the tax value unit and the pay factor are known.
  void monthFigures();
  // The year has no tax value unit: the concept is noted as not liquidated for the employee.
  void noteUvtMissing();
  // A period shorter than the month whose month switches ("BuscaMes", "Pm1Ps2", "Pm1Ps1") are
  // left blank, with the grouping of the withholding concepts to net the month's earlier
  // withholding: it is withheld on the month's payments together (LQ074 only).
  bool monthOnTheDefaults();

  // The base flow (base_flow.cpp).
  void CONTINUA_PROCESONORMAL();

  // Income groups (income_groups.cpp).
  void CALCULAORDINARIO();
  void VERHORAS();
  void SUMAOTROSINGESOS();
  void CALCULASOBRERE();
  void CALCULAEXTRALEGALES();
  void PRIMASLEGALES();
  void PROYECTABASEGRV();
  void VERVAC_DIN();

  // Month projections (projections.cpp).
  void PROYECTA();
  void PROYDEDUC();
  void PROYECTAORD();
  void PROYECTADEDUC();
  void PROYECTA_SALUD();

  // Procedure 1 (procedure1.cpp).
  void PORPRCD1();
  // Steps 1-4 of PORPRCD1: the table base wBaseT$ from w_Base_V$, carried to a whole month.
  void projectTableBase();
  // "MnjHrsPag" "S" or "VM": the table base from the hours paid (procedure 1 of both).
  void MNJHRSPAG();
  void OTRABASE();
  void TABLAPROCE1();
  virtual void PORCPTO();
  // The conditions of PORCPTO's statement: the concept "CptoPorc"'s movements of the employee in
  // this run, every value a literal.
  std::string porcptoConditions() const;
  void CONVERTIRAUVT();
  void CALCULO_NORMAL();
  // The minimum withholding of LQ74A ("RetMinima" "S"), in place of CALCULO_NORMAL; LQ074 has
  // none.
  virtual void CALCULO_MINIMA() {}

  // The grouping's amount in this run, the employee's and the aliases' (mode 0 values, 1 hours).
  double inThisRun(const FText<4>& grouping, std::uint8_t mode);

  // The alias bases (the procedure's copy).
  void BASELQALIAS() { alias.BASELQALIAS(); }
  void SALPROALIAS() { alias.SALPROALIAS(); }

  // Procedure 2 and the legal premiums taxed apart (procedure2.cpp).
  void PORPRCD2();
  void PROYBASEFINAL();
  void CALCULALIQPRD2();
  void VERPRIMAS();
  void TOPE_EXT_PRIMA();
  void PROYECTA_(double& value);  // the premium table value, projected in place

  // The month's earlier withholding and the vacation of the month (earlier.cpp).
  void BUSCARPAGOSANT();
  void UBICARRFTPRD();
  void PAGOS_ANTER();
  void BUSCARVACMES();
  void TOMARVACMES();
  void BUSCARPAGVAC();

  // The posting (posting.cpp).
  void MVTLIQ();
  void GROSSUP();
  // One round of the gross-up: the detail values cleared and the base flow run again, with the
  // withholding being grossed up among the surcharges (LQ74A: its own base steps).
  virtual void grossUpRound();
  void VALIDA_GROSSUP();
  void CPTGROSSUP(double auxiliary);
  void VALIDACPT();
  void CADCOLA_();
  void REV_MLQ();
  void CPTOPROC1();
  void RFTEASUMIDA();
  // Posts the entry's value under the entry's concept with that concept's own rounding code
  // (REDONDEO), put back after; LQ74A posts with the entry's code as it stands.
  void postWithOwnRounding();
  // Whether the gross-up can run for the employee (its switch, concepts and auxiliary amount),
  // asked without a trace before the base flow posts its side concepts.
  bool grossUpMayRun();
  // The employee variable "LQ:APLICA_GROSSUP", read once per call: kNoError when found,
  // kRecordNotFound when the employee has none, or the read's error.
  int readGrossUpSwitch();

  // Side concepts (side_concepts.cpp).
  // The side-concept posting step: `amount` under `conceptCode` with entry type `type` ("1" or
  // "2"), at once or queued ("GrabCptFin" "S"); the entry and GLO:W_VLR_LIQ as they were after.
  void postSideConcept(const char* type, std::string_view conceptCode, double amount);
  void REDONDEO();
  void CREAR_QBRAB(std::string_view type, std::string_view conceptCode, double amount);
  void MVTLIQ_QGRAB();
  void REDONDEA_RET();
  // Posts the side concepts held while a gross-up could still re-run the base flow.
  void postHeldSideConcepts();

  // The detail row (detail_row.cpp).
  void CREAR_MEFT();
  void LIMPIAR_MEFT();

  // Sums of a grouping shared by the base's steps (income_groups.cpp).
  // Whether the month's earlier periods are added (sets sige#).
  bool monthSoFar();
  // The grouping's amount in the month's earlier liquidations (from the month's first day to
  // LOC:FFINACU), the employee's (also given in `own`) and the aliases'.
  double earlierInMonth(const FText<4>& grouping, std::uint8_t mode, double* own = nullptr);
  // The value of an income grouping in the month's earlier liquidations (earlierInMonth), less,
  // while the withholding is grossed up, the gross-up's allowance those periods paid as far as
  // the grouping holds it: the rounds count the month's whole allowance among the surcharges
  // (LOC:GROSSUP), so an allowance concept in an income grouping would count its earlier
  // periods' part twice.
  double earlierIncome(const FText<4>& grouping, double* own = nullptr);
  // The gross-up's allowance concept (TBC:CPTAUXILIO) in the employee's earlier liquidations of
  // the month's first day to `to`.
  double allowancePaidEarlier(rt::Day to);
  // The grouping's values for the month: this run and the aliases', plus the earlier periods of
  // the month when they count (BASE_AGR's sum); 0 for a blank grouping.
  double monthSum(const FText<4>& grouping);
  // What the month's earlier liquidations posted under a ticket posting's grouping, when the
  // voucher sum counts the month's earlier periods too (monthSoFar); 0 when it covers this run
  // alone: the run's vouchers are then posted whole, and the earlier parts are not refunded.
  double ticketsPostedEarlier(std::string_view grouping);
  // What earlier liquidations hold under the grouping: from 1 January (or the hire date, when
  // later) to the end of last month into `year`, and in the whole month into `month`; both 0 for
  // a blank grouping.
  void accumulated(std::string_view grouping, double& year, double& month);
  // A side concept posted net of the month: `amount` under `conceptCode` with entry type `type` when
  // positive; otherwise, when `refundAllowed`, its absolute value under `refund` with type
  // `refundType`. The concept not posted gets 0, so a gross-up round or a queued entry of the
  // other sign does not stay behind.
  void postNet(const char* type, std::string_view conceptCode, const char* refundType,
               std::string_view refund, double amount, bool refundAllowed);
  // The side posting of the exempt income and of the deductions under the overall cap: type
  // "2" under `conceptCode`, a refund of more than a peso under `refund` (type "1") when
  // "RevisarDevTop" is "S".
  void postWithRefund(std::string_view conceptCode, std::string_view refund, double amount);
  // With refunds configured, a yearly overall cap already spent clears LOC:TOTALDEDUC.
  void spentCapClears();

  // Meal tickets (tickets.cpp).
  void TICKET();
  // The meal tickets' variables, read by the step of both procedures.
  void readTicketVariables();
  void BUSCABASETIKET();
  void INTEGRAL();
  void BUSCATICKET();
  void CONTROLTIKET();
  void BUSCA_PAGTIK();
  void TIKETST();
  void TIKETCT();
  void GRABAR_CPT_LIQ();

  // Mandatory contributions and health (contributions.cpp).
  void CALCULADEDUSINTOPE();
  void DED_SALUD();
  void VAR_SALUD();
  void SALUD_PRD();
  void VAR_EMV();
  void BASE_AGR();

  // The capped deductions and voluntary pension (capped_deductions.cpp).
  void CALCULADEDUTOPE();
  void VERAPLIQUETOPE();
  void COMPAR_TOPE();
  void TOPEDEDUCCIONES();
  void ACUMULA_DEDUC();
  void GRABAR_DED();
  void PROYECTA_TOPE();
  void TOPEDEDUCCIONESAPV();
  void ACUMULA_DEDUCAPV();
  void GRABAR_DEDAPV();

  // The worker-variable deductions (worker_variables.cpp).
  void VARTRABAJADOR();
  void TOMARVRBTRB();
  void GRABAR_ACU_VAR();
  void PROYECTA_VALOR();
  void PROYECTA_TOPE_DEP();

  // The exempt labour income (exempt_income.cpp).
  void MANTOPEMAXEXC();
  void ACUMULA_EXCENTO();
  void EXCENTO_FIJO();
  void SALARIOEXCENTO();
  void GRABAR_EXENTO();
  void DEVOLUCION_EXENTO();

  // The overall cap and the research deduction (overall_cap.cpp).
  void TOPE_DEDUCC();
  void ACUMULA_DEDUCF();
  void MAXIMOAPORTE();
  void PAGOSMAX();
  void APORTEPRD();
  void GRABAR_DEDF();
  void DEVOLUCION_DEDF();
  void VARINVEST();

  GRPPRF_Lq074 GRPPRF;
  AliasBases alias{lq74a_ ? AliasCopy::LQ74A : AliasCopy::LQ074};
  PeriodGate gate;
  rt::Queue<QRRU_Entry> QRRU;
  rt::Queue<QGRAB_Entry> QGRAB;
  rt::Queue<QCADL_Entry> QCADL;
  Text<5> LOCCLASE_TIMP;  // the tax-table class as the procedure found it
  Text<4> CONCEPTOMEFT;   // TBC:CONCEPTOMEFT: the concept of the detail row

  // Working values (zero on entry).
  std::int32_t W_REP_n = 0;       // W_REP#: values reported for the concept
  std::int32_t NOLIQUIDAR_n = 0;  // NOLIQUIDAR#: 1 = the computed value is discarded
  std::int32_t exit_n = 0;        // exit#: 1 = the period gate refuses the concept
  std::int32_t conper_n = 0;      // conper#: 1 = the concept has a period conditioner
  std::int32_t FinMesact_n = 0;   // FinMesact#: the month's figures are wanted now
  std::int32_t wIndMns_n = 0;     // wIndMns#: the month's hours are counted up to this period
  std::int32_t wFinMes_n = 0;     // wFinMes#: this period ends the month
  std::int32_t sige_n = 0;        // sige#: 1 when the earlier periods of the month are added
  double Fact_d = 0;              // Fact$: pay factor of the working-day code
  double wHrsTtl_d = 0;           // wHrsTtl$: hours of one period
  double wHrsMes_d = 0;           // wHrsMes$: hours of the month the amounts cover
  double wHrsPgd_d = 0;           // wHrsPgd$: hours paid (employee, aliases, earlier periods)
  double HrsPagadas_d = 0;        // HrsPagadas$: hours paid in the current period
  double w_Base_V_d = 0;          // w_Base_V$: the running base, then the taxable base
  double w_Base_Vorg_d = 0;       // w_Base_Vorg$: the base before the capped deductions
  double wVlrTicketST_d = 0;      // wVlrTicketST$: meal tickets without cap
  double wVlrSbr_d = 0;           // wVlrSbr$: surcharges
  double wVlrExtralegales_d = 0;  // wVlrExtralegales$: extra-legal pay
  double wVlrExtralegalesAcu_d = 0;  // the employee's own extra-legal pay of earlier periods
  double wBseGrv_d = 0;           // wBseGrv$: taxable income before contributions
  double wVlrPrm_d = 0;           // wVlrPrm$: legal premiums
  double otherIncome_d = 0;       // other income of this run (for the summary line)
  double Deduc_d = 0;             // Deduc$: mandatory contributions without a cap
  double wDedSal_d = 0;           // wDedSal$: health
  double wDedInvestig_d = 0;      // wDedInvestig$: research deduction
  double wMxmObl_d = 0;           // wMxmObl$: maximum of the capped deductions
  double wMxmOblAPV_d = 0;        // wMxmOblAPV$: maximum of the voluntary-pension deductions
  double wDedTopGral_d = 0;       // wDedTopGral$: one capped-deduction group
  double wDedTopAPV_d = 0;        // wDedTopAPV$: voluntary-pension deductions
  double wDedTop_d = 0;           // wDedTop$: capped deductions (both groups)
  double wDedTop2_d = 0;          // wDedTop2$: the second group
  double wVlrVacDin_d = 0;        // wVlrVacDin$: vacation paid in money
  double wDedDep_d = 0;           // wDedDep$: dependants
  double SlrExc_d = 0;            // SlrExc$: exempt labour income
  double SUPERATOPE_d = 0;        // SUPERATOPE$: 1 when the overall cap in money is 0 or less
  std::int32_t TIPODED_n = 0;     // TIPODED: 1 capped, 2 voluntary pension, 3 second capped
  double wBaseT_d = 0;            // wBaseT$: table base, in money and then in tax value units
  double wBaseconvertir_d = 0;    // wBaseconvertir$: the amount handed to the conversion
  std::int32_t IngresoMes_n = 0;  // IngresoMes#: hired in the month with "Pm1Ps3" "O"
  std::int32_t SEGUIR_n = 0;      // SEGUIR#: 1 = look the rate table up
  std::int32_t w_TImp_n = 0;      // w_TImp#: greater than 0 = a rate row was found
  double Impuesto_d = 0;          // Impuesto$: tax in tax value units
  double w_vlr_liqUVT_d = 0;      // w_vlr_liqUVT$: the withholding before the last step
  // Procedure 2 and the premiums.
  double xPorcExcento_d = 0;      // xPorcExcento$: the premiums' taxable share factor
  double wVlrPrmExc_d = 0;        // wVlrPrmExc$: the premiums' exempt amount
  double wVlrTicketorg_d = 0;     // wVlrTicketorg$: the meal-ticket bonus to post
  // Meal tickets.
  double BaseTik_d = 0;           // BaseTik$: the salary base of the voucher caps
  double wVlrTicket_d = 0;        // wVlrTicket$: the vouchers of the month, then the reduction
  double wVlrTicketorg1_d = 0;    // wVlrTicketorg1$: the vouchers of the month, unchanged
  double wVlrTicketCT_d = 0;      // wVlrTicketCT$: the part within the voucher cap
  double RestaBaseTike_d = 0;     // RestaBaseTike$: what the ordinary base loses
  double wVlrTicketLiq_d = 0;     // wVlrTicketLiq$: one ticket posting (negative: a refund)
  // Health.
  double WSALUD_d = 0;            // WSALUD$: health before any proration
  double wHrsVar_d = 0;           // wHrsVar$: hours of a proration
  double wBaseAgr_d = 0;          // wBaseAgr$: BASE_AGR's sum
  // The capped deductions.
  double wDedTopGralA_d = 0;      // wDedTopGralA$: the group's earlier periods of the month
  double wDedTopG_d = 0;          // wDedTopG$, wMxmOblG$: the pair COMPAR_TOPE compares
  double wMxmOblG_d = 0;
  double wDedTopAcum_d = 0;       // wDedTopAcum$, wDedTopMes$: the first group posted in the
  double wDedTopMes_d = 0;        // year before this month and in the month
  double wDedTopAcumAPV_d = 0;    // the same of the voluntary-pension group
  double wDedTopMesAPV_d = 0;
  // The exempt income and the overall cap.
  double wDedTopExcMes_d = 0;     // wDedTopExcMes$, wDedTopExcAcu$: exempt amounts posted in
  double wDedTopExcAcu_d = 0;     // the month and in the year before it
  std::int32_t SUPERATOPE_n = 0;  // SUPERATOPE#: the yearly overall cap is spent
  double TOPDED_d = 0;            // TOPDED$: the overall cap in money
  double APLICATOPE_d = 0;        // APLICATOPE$: 1 when the cap in UVT set it
  double wDedTopAcumF_d = 0;      // wDedTopAcumF$, wDedTopMesF$: deductions under the cap posted
  double wDedTopMesF_d = 0;       // in the year before this month and in the month
  double wMaxAporteAcu_d = 0;     // wMaxAporteAcu$: room postings of the month
  double wMaxAporteNeto_d = 0;    // wMaxAporteNeto$: room left, net of the month
  double TotalAportPrd_d = 0;     // TotalAportPrd$: voluntary contributions of this run
  // The worker-variable deductions.
  std::int32_t ViVienda_n = 0;    // ViVienda#: the item (1 housing .. 5 research)
  std::int32_t wNroVrbTrb_n = 0;  // wNroVrbTrb#: its worker-variable number
  double Wvar_d = 0;              // Wvar$: the item's value
  double wHrsPgdAnt_d = 0;        // wHrsPgdAnt$: hours paid kept around a projection
  double VariableAcu_d = 0;       // VariableAcu$: the item posted earlier in the month
  double wVlrVarGrabar_d = 0;     // wVlrVarGrabar$: the item's side posting
  double wDedVivienda_d = 0;      // each item's deduction of the period
  double wDedSalPrep_d = 0;
  double wDedIcetesx_d = 0;
  // The month's earlier withholding.
  double wPagRftPrd_d = 0;        // wPagRftPrd$: withholding payments reported in the period
  double wPagRetAct_d = 0;        // wPagRetAct$: withheld in this run (employee and aliases)
  double wRftTotal_d = 0;         // wRftTotal$: withheld in the month so far
  double wRftAnticipos_d = 0;     // wRftAnticipos$: withheld on advances
  std::int32_t wFchVac_n = 0;     // wFchVac#: leave + return date, only tested for being set
  // The gross-up.
  double wVlrAuxilio_d = 0;       // wVlrAuxilio$: the auxiliary's grouping in this run
  double VlrRftIni_d = 0;         // VlrRftIni$: the withholding before the gross-up
  double VlrRftNew_d = 0;         // VlrRftNew$: the withholding of the last round
  double VlrCtl_d = 0;            // VlrCtl$: how much the last round raised it
  double MLQBASE_O = 0;           // GLO:MLQBASE_O, GLO:MLQPRO_BASE_0: the posting base and
  double MLQPRO_BASE_0 = 0;       // percentage kept while the auxiliary is posted
  double GLOW_VLR_LIQ = 0;        // GLO:W_VLR_LIQ kept while a side concept is posted

  // The legal premiums of the month are in the taxed base (LQ074's base flow, but under
  // advances): the rate steps then tax them with the rest and not apart, and carry only the
  // rest of the base to a whole month.
  bool premiumsInBase_ = false;
  double premiumsShare_ = 1;  // the share of the premiums that the taxed base keeps
  // The legal premiums join the running base, of which `share` stays in the taxed base (the
  // share of labour income left after the exempt income; all of it where nothing is exempted).
  void premiumsJoinTheBase(double share);
  // The premiums' part of the taxed base, at most the base.
  double premiumsInTaxedBase() const;
  // Works the table base out (`project`, from w_Base_V$ into wBaseT$) on the base without the
  // premiums in it, which are then added as they stand: a premium is paid once in the month and
  // is not carried to a whole month with the rest.
  template <class Project>
  void tableBaseWithoutPremiums(Project project) {
    const double premiums = premiumsInTaxedBase();
    const double wholeBase = w_Base_V_d;
    w_Base_V_d -= premiums;
    project();
    w_Base_V_d = wholeBase;
    wBaseT_d += premiums;
  }
  // The share of the base that caps the capped deductions (wMxmObl$ before it is turned into
  // money): the profile's exempt percentage under "TpprcObl" "S", else its obligatory one; the
  // whole base when the one chosen is not configured.
  double obligatoryShare() const;

  // What the overall cap leaves for the exempt income worked out after it ("RentaExc" "D");
  // negative where no cap limits it.
  double exemptRoom_ = -1;
  // The gross-up's allowance the month's earlier periods paid, as the income groups' month sums
  // hold it (to LOC:FFINACU); 0 when the month's earlier periods do not count.
  double allowanceInIncome_ = 0;
  // Set by PROCESONORMAL when the year has no tax value unit: nothing is computed, withheld or
  // given back for the concept.
  bool uvtMissing_ = false;
  // Failed reads counted by the library when the procedure started, and the procedure's own
  // failed statements: money worked out after a failed read is not posted.
  std::uint64_t readFailuresAtStart_ = veks::readFailures();
  bool statementFailed_ = false;
  bool readFailureTraced_ = false;
  // The hours paid and of the month as the base flow first started from them (the vacation of
  // the month included): every gross-up round starts from them again.
  double flowHrsPgd_ = 0;
  double flowHrsMes_ = 0;
  // The base flow ran in this call. Only then can a gross-up work the withholding out again:
  // values reported for the concept replace the calculation, and a gate that refused it read
  // none of its parameters, so rounds of the base flow would lose the value to post.
  bool flowRan_ = false;
  // A negative withholding is being given back under "Campo_2": it is posted as it is, neither
  // grossed up nor moved to "CptoProc1" (which posts a deduction).
  bool refund_ = false;
  Text<1> ownType_;  // the entry's type as the driver set it (a refund switches it to "1")
  // The value carried in for the concept (GLO:W_VLR_P), added to the withholding worked out (a
  // refund taken off it). A gross-up grosses up the withholding worked out, and adds this again
  // once its closing step has taken off what the month already withheld.
  double carried_ = 0;
  // While a gross-up may still re-run the base flow, the side concepts posted at once are held
  // here (one per concept, the last amount, the first type) and posted once it has ended, so
  // that every side concept gets one movement per call with the last round's amount.
  bool holdSides_ = false;
  rt::Queue<QGRAB_Entry> heldSides_;
  struct {
    bool read = false;
    int rc = 0;
    std::string value;  // trimmed, upper case
    std::string error;  // the failed read's error text
  } grossUpSwitch_;

  // Concept variable `name` of the withholding concept (the one being liquidated, also while
  // the entry is switched to a refund concept), kind and subkey `kind` ("No" or "Ag").
  std::string var(std::string_view name, std::string_view kind = "No", std::uint8_t flag = 0) const;
  std::int32_t longVar(std::string_view name, std::string_view kind = "No") const;
  std::uint8_t byteVar(std::string_view name) const;
  // A trace row that only the concept's Debug switch writes; the row's text is made only then.
  template <class MakeLine>
  void debug(MakeLine&& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  // Adds a line to the withholding summary (when it is on): employee code, names, the
  // description, the amount and the grouping, separated by commas.
  void summary(const std::string& description, double value, const std::string& grouping);
  std::string conceptCode() const;  // the concept entry's code, trimmed
  std::string ownConcept() const;   // the withholding concept's code (TBC:CONCEPTOORG)
  std::string employee() const;     // the employee code, trimmed
  bool procedure(const char* code) const;  // EMP:PROCEDIMTO is `code`
  // `divisor` may divide an amount of `routine`: false, with an always-written trace row, when it
  // is 0 (or not a number); the amount is then left as it was.
  bool divisible(double divisor, const char* routine, const char* name) const;
  // False (with one always-written trace row) when a read of this liquidation failed, or the
  // grouping members could not be loaded for the run: nothing is then posted for the concept.
  bool mayPost();
  // A statement of the procedure that the database refused, or a row it could not read: one
  // always-written trace row (the stop box `box` on the desktop) and nothing posted for the
  // concept.
  void statementRefused(const std::string& what, const std::string& statement,
                        const std::string& box);
};

// A block of the concept's variables as the module's fields hold them once read, kept per run
// and concept: the fields of each entry of `LIST(V)`, V(group, field), and their copies from and
// into the module.
#define LQ074_BLOCK_FIELD(group, field) \
  std::remove_cvref_t<decltype(std::declval<Lq074Module&>().group.field)> group##_##field{};
#define LQ074_BLOCK_SAVE(group, field) block.group##_##field = t.group.field;
#define LQ074_BLOCK_LOAD(group, field) t.group.field = group##_##field;
#define LQ074_BLOCK(Name, LIST) \
  VEKS_VARIABLE_BLOCK(Name, Lq074Module, LIST, LQ074_BLOCK_FIELD, LQ074_BLOCK_SAVE, LQ074_BLOCK_LOAD)

// Takes a block of the withholding concept's variables into the module's fields, once per run
// and concept.
template <class Block, class Read>
void takeBlock(Lq074Module& m, Read read) {
  veks::takeBlock<Block>(m.ownConcept(), m, read);
}

}  // namespace tobra::concepts::lq074_detail
