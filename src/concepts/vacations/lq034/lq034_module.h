// LQ034, the vacation pay: the procedure's class, shared by the files of its folder (internal to
// the procedure; the exported entry point is lq034.h).
//
//   lq034.cpp        the procedure: carried and reported values, the policies and the payment
//                    loop (ACTIVAR), the spell queue (VEREXTRAS), the reported hours valued again
//                    (NOVEDADES), the employee's vacation days
//   validation.cpp   each vacation record admitted or not for the period and turned into a spell
//                    (VALIDA_VAC with VER_PERIODO_PAG, REV_ANT, VAC_PAR, SUMARPRD_VAC,
//                    VACESPECIAL, FEBRERO)
//   continuity.cpp   contiguous spells of one payment key merged (BUSCAR_CONTINUIDAD, GRABA_LQVAC)
//   hours.cpp        the hours of a spell (LIQUIDAR_), counted by day type (VERTIPODIA, SUMARDIAS,
//                    CUENTADIAS, CUENTADIASDNH, ULTDIAN, ESPECIALDIA, CALCULADIASALFINAL), the
//                    absences against the premium (VALAUSPRIMV) and the day-31 steps
//   valuation.cpp    the value of a spell's hours (SALARIO_ with DINERO, SALARIO_DINERO,
//                    CALCULA_PROM_VACACIONES, VERIFICA_VALOR, LIQUIDE_CAL_PROM, INTEGRAL,
//                    LIQUIDE_PROMSAL, BUSCARIBCAMA_ANTERIOR)
//   window.cpp       the window of the average (CALCULAR_FECHA_PARA_PROMEDIO,
//                    CALCULE_FECHA_INICIAL), its absences (AUSENCIAS), the salary average
//                    (OPROMSAL) and the report of a failed look-up (ERROR_SQL)
//   savings.cpp      the refund of the vacation savings and its interest (AHORROVACA,
//                    LIQUIDA_AHE)
//   posting.cpp      the posting under the concept (GRABA_MVTLIQ, MVTLIQ), the payment through
//                    another concept (PAGOTROCPTCONS) and the pending novelty (GRABAR_NVP)
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "platform/data/globals.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq034_detail {

using rt::Day;
using rt::FText;
using rt::Text;

// A date held in a work value of the procedure: its whole part.
inline Day whole(double d) { return static_cast<Day>(d); }

// One spell of the procedure's queue QVAC (and of its merged copy LQVAC): the vacation record it
// comes from, then the spell as this run pays it.
struct QVAC_Entry {
  VAC_Record RECORD;
  FText<1> TIPO;            // "N" ordinary, "E" of an additional period
  Text<1> IND_DINERO;       // "1": days in money are paid with the spell
  double DIAS_DIN = 0;      // days paid in money
  Day F_I = 0;              // start and end of the days paid in money
  Day F_F = 0;
  std::uint8_t W_VAC = 0;   // 2 when the spell's time is taken
  Day F_SAL_R = 0;          // first vacation day as paid in this run
  Day F_REG_R = 0;          // return date as paid in this run
  Day F_SAL_P = 0;          // planned leave and return dates
  Day F_REG_P = 0;
  std::uint8_t PAGVAC = 0;  // 0 not paid now, 1 time, 2 money, 3 and 4 of an additional period
  std::uint8_t WPPRIMAV = 0;  // the payment mode whose premium is paid with the spell, 0 none
  std::int32_t ANO = 0;     // vacation year
  Day F_REG_RR = 0;         // return date as recorded
  double DIAS_VAC = 0;      // the record's days in time and days of the period
  double DIAS_P = 0;
  Text<1> TIPO_PAG;         // the record's payment type and state
  Text<1> ESTADO;
  std::uint8_t ESPECIAL = 0;  // 1: a special spell
  Text<1> INDADIC;          // the record's additional-spell mark
  double DIAS_T = 0;        // days already taken
  std::int32_t FSALR_I = 0; // the leave date before it was moved to the period start
  Text<4> ANOP;             // payment period of the record
  Text<2> MESP;
  Text<2> PRDP;
  std::int16_t CNS = 0;     // sequence of the record within its year
  // The entitlement's days the spell stands for (the record's DIAS_VAC, the share of it inside
  // the period for a record paid by its dates, summed over merged spells); 0 when the record
  // gives none.
  double entitlementDays = 0;
};

using QVAC_Queue = rt::Queue<QVAC_Entry>;

// The concept variables of LQ034 (its group of TBC: fields), cleared at every call. A field holds
// the variable as the procedure compares it (trimmed and in upper case, unless it says "as read").
struct GRPTBC_Lq034 {
  std::uint8_t DEBUG = 0;    // "Debug": trace rows
  Text<4> VALORIZA;          // "Valoriza": "S" reported hours valued again
  Text<5> VER31VAC;          // "Ver31Vac"
  Text<4> GRBHRS;            // "GrbHrs": "N" no hours, "P" the hours of the days to pay
  Text<4> VACPAR;            // "VacPar": "S" every record paid by its dates
  FText<1> NPAG;             // "Npag", as read: "S" (exact, upper case) not liquidated here
  Text<4> PAGPRDI;           // "PagPrDi": payment modes with the premium
  Text<4> PAGVADI;           // "PagVaDi": records paid, "T" when blank
  Text<1> APLIC_FACT;        // "Aplic_Fact": "S" the salary-history factor
  Text<4> PVACCONSOTRCPT;    // "PVacConsOtrCpt": "S", "UN", "PD"
  FText<4> OTROCPT;          // "OtroCpt", trimmed: the other concept
  Text<4> PAGPRIMPVAC;       // "PagPrimPVac": premium rule
  Text<4> PRIMAXPRD;         // "PrimaxPrd": "S" premium periods counted
  double TOPEDIASPRIM = 0;   // "TopeDiasPrim": 7 when 0 or less
  Text<4> APLICFACTJOR;      // "AplicFactJor": "S" money days by the working-day factor
  Text<1> RESPFSALINI;       // "RespFSalIni"
  Text<4> MNJFEB;            // "MnjFeb": "S" or "C"
  Text<3> VAC31;             // "VAC:DIA31", GLO:VAC31 when blank
  Text<4> SALRD;             // "SalRd"
  Text<1> CALENDARIO;        // "Calendario": "C" commercial
  Text<4> PAGADIAST;         // "PagaDiasT": "S" the recorded days in time
  Text<4> OPERACIONDIA;      // "OperacionDia": counting by day type
  double DIASPAGAR = 0;      // "DiasPagar" / 100
  FText<4> CTROLANO;         // "CtrolAno", trimmed: control year of special vacations
  Text<5> CTROLFLEXIBLE;     // "CtrolFlexible": "S" flexible salaries only
  Text<4> VALIDA31;          // "Valida31"
  Text<4> POLESP;            // "PolEsp": "S" special spells
  FText<4> TPDIA31;          // "TpDia31", trimmed as stored
  FText<4> CPTDIA31;         // "CptDia31", trimmed as stored
  Text<4> PAGCUMP;           // "PagCump": "CF" or "FL"
  Text<4> MNJFEBVACESP;      // "MnjFebVacEsp"
  Text<4> PAGEXTRAS;         // "PagExtras": "N", "E", "ED", "EA", "EP"
  Text<4> TIPOPAG;           // "TipoPag": "N" or "E"
  Text<4> REVENVAC;          // "RevEnVac"
  Text<4> DIA31SOLOHRS;      // "Dia31SoloHrs"
  Text<4> CTROLREG;          // "CtrolReg": "S" when blank
  Text<4> PAGSALINT;         // "PagSalInt", as read: "S" integral salaries valued
  Text<4> APLICJORNADA;      // "AplicJornada": "N" factor 1
  FText<10> TIPODIA;         // "TipoDia", as read: the day-type letters
  Text<5> VALAUSPRIMV;       // "ValAusPrimV": "S" absences against the premium
  FText<4> TIPAUPRIM;        // "TipAuPrim", trimmed: the absence type
  FText<4> AGRUP_CPT_AUPRIM; // "Agrup_Cpt_AUPrim" (kind "Ag"): its grouping
  Day FI_AUPRIM = 0;         // the window of those absences
  Day FF_AUPRIM = 0;
  Text<1> FACT_PRES;         // "Fact_Pres", as read: "S" the integral-salary factor (exact)
  // The valuation and its average window, read again for every spell.
  FText<4> AGRUP_CPT_AC;     // "Agrup_Cpt_AC" (kind "Ag"): the grouping averaged
  FText<4> AGRUP_CPT_AH;     // "Agrup_Cpt_AH" (kind "Ag"): the grouping whose hours divide
  FText<4> AGRUP_CPT_BA;     // "Agrup_Cpt_BA" (kind "Ag"): averaged for another type of employee
  FText<4> AGRUP_CPT_BSV;    // "Agrup_Cpt_BsV" (kind "Ag"): the variable-salary grouping
  Text<1> PM1PS1;            // "Pm1Ps1", as read: "A" the greater of salary and average (exact)
  Text<1> PM1PS2;            // "Pm1Ps2": "F", "S" or "L"
  double VLR_1 = 0;          // "Vlr_1": days of the window (360, or 365 under "J", when 0)
  Text<4> CLASESAL;          // "ClaseSal": "H" an hourly average
  Text<1> PROMEDIO;          // "Promedio": "S" the salary average, "A" the previous month's base
  std::int32_t DIASMENOS = 0;  // "DiasMenos": days off the window end of money paid now
  FText<4> VACANTICIPOS;     // "VacAnticipos", as read: "S" no longer than the seniority
  Text<1> TIPDMENOS;         // "TipDMenos", as read
  Text<1> TIPO_SAL;          // "Tipo_Sal": "H" the window ends at the planned leave
  double POR_EXCESO = 0;     // "Por_Exceso" / 10000
  double FACTOR_BSV = 0;     // "Factor_Bsv" / 10000
  std::int32_t DIASBSV = 0;  // "DiasBsV"
  Text<4> TIPO_PROM;         // "Tipo_Prom"
  double VLRSUB = 0;         // "VlrSub"
  Text<1> TIPPROY;           // "tipProy"
  std::int32_t DIASPRY = 0;  // "DiasPry"
  FText<4> AGRUP_CPT_PRY;    // "Agrup_Cpt_Pry"
  Text<4> EXT_AGRUP;         // the extras of the average: "Ext_Agrup", "Ext_APlic",
  Text<1> EXT_APLIC;         // "ExtF_fin", "Ext_dias", "Ext_Fte", "Ext_Div"
  std::int32_t EXTF_FIN = 0;
  std::int32_t EXT_DIAS = 0;
  Text<1> EXT_FTE;
  double EXT_DIV = 0;
  std::uint8_t VAR_TOPSUB = 0;  // "Var_TopSub"
  Text<3> ULTPERCER;         // "UltPerCer": the window end rule
  Text<4> BASICOCAUS;        // "BasicoCaus": "S" the salary in force at the planned leave
  Text<4> TIPOBASE;          // "TipoBase": "L" the current run's movements
  double DIVISOR = 0;        // "Divisor"
  double FACTSALDEN = 0;     // "FACTSALDem" / 100, 12 when 0 or less
};

// The procedure's local data.
struct LOC_Lq034 {
  double W_VLR_LIQ = 0;      // sum of the values liquidated for the spells
  double W_HRS_LIQ = 0;      // hours handed to the posting
  double W_VLR = 0;          // value of the current spell
  Text<5> TIPO_VAC;          // kind of the record under validation, "N" or "E"
  Text<4> MNJFEB;            // saved MnjFeb
  std::int32_t DIASALVAC = 0;  // weekday of the leave date
  Day F_CUMP = 0;            // anniversary of the extemporaneous review
  std::string ROMPIMIENTO;   // merge keys
  std::string ROMPIMIENTOVAC;
  FText<5> CPT;              // the concept code and entry type kept while posting elsewhere
  Text<1> TIPO;
  Text<5> ANOACT;            // the run's year
  std::int32_t FSALR = 0;
  double F_SALINI = 0;
  std::int32_t CTROLESP = 0; // 1 while the Saturday correction of a special spell is pending
  double FACTORHSL = 1.0;    // salary-history factor of the hours
  Text<4> CLASE_VAC;         // the day class whose non-working days apply to vacations
  Text<1> TIPDIA;            // the day-type letter being counted
  double W_SALH_ACT = 0;     // the hourly salary, raised by the integral-salary factor
  double PROMMES = 0;        // the monthly salary average of the last spell valued by it
  double SLRBSCPRD = 0;      // salary and date of the salary-history row of the money valuation
  Day FCHULTSLR = 0;
  double FCTJOR = 0;         // working-day factor of the money valuation
  Day FECHASALARIO = 0;      // salary date passed to the average
  std::string FILTRADO;      // the statement of the window's look-ups
  Day FDIA31 = 0;            // the last day 31 taken out for the concept
  std::int32_t PAGDIA31 = 0; // day 31 paid under "CptDia31": 0 no, 1 value and hours, 2 hours
};

class Lq034Module {
 public:
  Lq034Module();
  void run();

  // ---- lq034.cpp
  void ACTIVAR();
  void VEREXTRAS();
  void NOVEDADES();
  // ---- savings.cpp
  void AHORROVACA();
  void LIQUIDA_AHE(const std::string& savingsConcept);
  // ---- validation.cpp
  void VALIDA_VAC();
  void VER_PERIODO_PAG();
  void REV_ANT();
  void VAC_PAR();
  void SUMARPRD_VAC();
  void VACESPECIAL();
  void FEBRERO();
  // ---- continuity.cpp
  void BUSCAR_CONTINUIDAD();
  void GRABA_LQVAC();
  std::string mergeKey(const QVAC_Entry& e) const;
  // ---- hours.cpp
  void LIQUIDAR_();
  void VERTIPODIA();
  void SUMARDIAS(Day from, Day to, const std::function<void()>& step);
  void CUENTADIAS();
  void CUENTADIASDNH();
  void ULTDIAN();
  void ESPECIALDIA();
  void CALCULADIASALFINAL();
  void VALAUSPRIMV();
  void VERIFICADIA31();
  void VERIFICADIA31PDIA();
  void CPTODIA31();
  void LIQDIA31();
  bool dayThirtyOneTakenOut() const;
  bool nonWorkingDay(Day d);  // a DNH row of LOC:CLASE_VAC for the day
  // ---- valuation.cpp
  void SALARIO_();
  void readValuationVariables();
  void DINERO();
  void SALARIO_DINERO();
  void CALCULA_PROM_VACACIONES();
  void VERIFICA_VALOR();
  void LIQUIDE_CAL_PROM();
  void INTEGRAL();
  void LIQUIDE_PROMSAL();
  void BUSCARIBCAMA_ANTERIOR();
  // `amount` / `divisor`; a divisor not above 0 gives 0 with a trace row naming `what`.
  double divided(double amount, double divisor, const char* what) const;
  // ---- window.cpp
  void CALCULAR_FECHA_PARA_PROMEDIO();
  void CALCULE_FECHA_INICIAL();
  void OPROMSAL();
  void AUSENCIAS();
  // False (the failure reported, nothing posted) when the statement of LOC:FILTRADO failed.
  bool ERROR_SQL(int rc);
  bool commercialCalendar() const;
  Day averageWindowEnd() const;
  // ---- posting.cpp
  void GRABA_MVTLIQ();
  void MVTLIQ();
  void PAGOTROCPTCONS();
  void GRABAR_NVP();

  // ---- helpers shared by the files
  std::string employee() const;
  void debug(const std::function<std::string()>& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  bool ended() const { return ended_; }

  GRPTBC_Lq034 TBC;
  LOC_Lq034 LOC;
  ConceptVariables vars;  // the variables of the concept itself, whatever the entry names
  PostingGuard guard_{"LQ034"};
  QVAC_Queue QVAC;
  QVAC_Queue LQVAC;

  // Work values, named as documented.
  std::int32_t W_REP_n = 0;          // values reported for the concept
  double W_HORAS_PAGAR_d = 0;        // hours of the configured days to pay
  std::int32_t SIGEINI_n = 0;        // the record is admitted for this run
  std::int32_t seguir_n = 0;         // an entry is to be made: 0 no, 1 yes, 5 yes but not paid
  std::int32_t SALIRFS_n = 0;
  std::int32_t MOVERREGRESO_n = 0;   // 1 or 2: the paid return date moved off a 31st
  std::int32_t sumdia_n = 0;         // February extra days of the spell
  std::int32_t WPPRIMAV_n = 0;       // the current spell's premium, payment mode, money mark
  std::int32_t pagvac_n = 0;
  std::int32_t WPAGDIN_n = 0;
  double DiAstotalesvac_d = 0;
  double GloWvlrLiq_d = 0;           // registers kept around a posting elsewhere
  double GloWhrsliq_d = 0;
  std::int32_t unified_n = 0;        // at least two spells were merged
  std::int32_t wOtrTip_n = 0;        // the spell is valued as another type of employee
  double Fact_d = 0;                 // working-day factor
  double DiasSum_d = 0;              // days counted by type
  double wHrsDia_d = 0;              // hours of the counted days
  double FchInid_d = 0;              // current day of the day walk
  double ndias31_d = 0;              // 1: the current day is a 31st taken out
  double lastWorkingDay_d = 0;       // last day of a walk that is not a non-working day
  double FregVac_d = 0;              // last vacation day of the spell
  double absenceDays_d = 0;          // absences against the premium
  double w_Sal_Hr_d = 0;             // the valuation: average hourly value, surcharge, rate
  double wVlrAgn_d = 0;
  double wsalh_d = 0;
  double w_Vlr_d = 0;                // value and hours sums of the averaged groupings
  double w_Hrs_d = 0;
  double SalBasMes_d = 0;            // monthly salary of the money valuation
  Day f_sal_r_ = 0;                  // end of the spell's average window
  // The window ends at the leave (no end rule, a row in time): the average's window then ends on
  // the day before it (OPROMSAL, averageWindowEnd).
  bool windowEndsAtLeave_ = false;
  double FchFnl_d = 0;               // reference date of the "MA" and "MAP" end rules
  double DiasTrb_d = 0;              // seniority days at the leave date
  double absenceDaysAvg_d = 0;       // absence days passed to the average
  double W_VLRdIAS31_d = 0;          // the day-31 value set aside when only its hours are paid
  double vacationDays_d = 0;         // the entitlement's days of the spells paid in time
  double paidDays_d = 0;             // the days counted for the hours of the spells paid in time
  double spellDays_d = 0;            // days of the spell being valued paid in time
  double moneyDays_d = 0;
  bool datesSet_ = false;            // the payment loop set the novelty-table dates
  bool ended_ = false;               // the concept is not paid for the employee
};

}  // namespace tobra::concepts::lq034_detail
