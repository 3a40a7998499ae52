// LQ011, the multi-method value concept: the procedure's class, shared by the files of its folder
// (internal to the procedure; the exported entry point is lq011.h).
//
//   lq011.cpp       the procedure's body (reported and carried-in values, the posting), LIQUIDAR
//                   with its filters and the order of the methods, and the default value
//   days.cpp        net working days at a value per day (with the vacation narrowing and the
//                   February rule), the days of chosen day types, the rate-table value per day
//   percentage.cpp  the percentage of a salary base with its minimum and cap rules, and the
//                   minimum percentage for employees without savings
//   triggered.cpp   the postings per cost centre triggered by the novelties or the movements of
//                   a concept grouping
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq011_detail {

using rt::Day;
using rt::FText;
using rt::Text;

// The concept variables of LQ011 (its group of TBC: fields), cleared at every call. Fixed texts
// are blank-padded to their width; the others keep what was read, cut to their width.
struct GRPTBC_Lq011 {
  std::uint8_t N_CON_PER = 0;     // "N_Con_Per": period conditioner of the gate
  FText<1> NPAG;                  // "Npag": exactly "S" the concept is not liquidated
  std::uint8_t DEBUG = 0;         // "Debug": trace rows of the steps
  FText<12> VLRDEF;               // "VlrDef": not blank, the default value runs
  FText<12> TPDIA;                // "TpDia": day-type codes of the day-type method
  FText<12> AGRUPDIA;             // "AgrupDia": grouping valued by the day-type method
  FText<12> AGREMP;               // "AgrEmp": employee grouping of the variable filter
  FText<12> MNJAGR;               // "MnjAgr": "E" excludes the grouping's employees
  FText<12> AGRDATO;              // "AgrDato": the datum looked up in that grouping
  FText<12> DIASLAB;              // "DiasLab": day class of the net days (and rule "S")
  double VLRDIA = 0;              // "Vlrdia" / 100: value per day of the net days
  FText<12> TPPORCSAL;            // "TpPorcSal": kind of base of the percentage of salary
  double PORCSAL = 0;             // "PorcSal" / 100: percentage of the base
  FText<12> AGRUPBASE;            // "AgrupBase": grouping of the bases "V" and "A"
  double TOPEDIA = 0;             // "TopeDia" / 100: per-day cap, floor or ceiling
  FText<12> MNJTOPE;              // "MnjTope": cap rule
  FText<4> AGRUPADI;              // "AgrupAdi": grouping whose hours add days (rules S, T)
  FText<1> RESTVAC;               // "RestVac": vacation code of the gate
  double PORCMIN = 0;             // "PorcMin" / 100: the minimum percentage
  double MINIMOLEGAL = 0;         // "MinimoLegal" / 100: the amount it applies to
  FText<4> CPTAHORRO;             // "CptAhorro": savings concept
  FText<4> AGRCOMPAG;             // "AgrComPag": earlier payments of the rule "Mayor"
  FText<4> EMPPRIMLIQ;            // "EmpPrimLiq": "NP" the minimum percentage for everyone
  FText<1> BUSCAMES;              // "BuscaMes": "S" the calendar month, "P" no correction
  FText<1> TIPCLD;                // "TipCld": "C" commercial calendar, else Julian
  FText<3> CTLMINIMO;             // "CtlMinimo": "VSY" or "VAR" source of the minimum
  double VLRMINIMO = 0;           // "VlrMinimo": the minimum under "VAR"
  Text<4> DISPARACPT;             // "DisparaCPT": "S" novelties, "Q" movements trigger
  Text<20> AGRDISPARA;            // "AgrDispara": grouping whose concepts trigger
  double VLRHRSDISPARA = 0;       // "VlrHrsDispara": rate of the triggered postings
  double DIASDIVDISPARA = 0;      // "DiasDivDispara": divisor of the gathered value
  Text<4> TPDISPARA;              // "TpDispara": "F" the value from the hours
  double VLRTOPE = 0;             // "VlrTope": cap amount of the rule "Tope"
  Text<4> MNJHRSDISPARA;          // "MnjHrsDispara": "Q" the rate is a worker variable
  std::uint8_t N_VAR_TRAB = 0;    // "N_Var_Trab": that worker variable
  double VLRSUB = 0;              // "VlrSub": subsidy shared out over the movements
  FText<5> DIASVAC;               // "DiasVac": "S" narrows the stretch by the vacation dates
  FText<12> DIASLABTAB;           // "DiasLabTab": day class of the rate-table method
  FText<12> TABLAIMP;             // "TABLAIMP": rate table of the value per day
  Text<4> LEECCOSTO;              // "LeeCcosto": anything but "N" keeps only centres "E"
  Text<4> DISTCCOSTO;             // "DistCcosto": "N" every row under the employee's centre
  FText<5> SUMA31;                // "Suma31": "S" extends the stretch to the 31st
  std::int32_t NROMINIMO = 0;     // "NroMinimo": minimum salaries of the rule "TopeSal"
  double VLRFIJO = 0;             // "VlrFijo" / 1000: fixed amount of the rule "TopeSal"
};

// The local data of LQ011 (LOC:), cleared at every call.
struct LOC_Lq011 {
  Day F_INI = 0;           // LOC:F_INI, LOC:F_FIN: the stretch whose days are counted
  Day F_FIN = 0;
  double SALARIOMES = 0;   // LOC:SALARIOMES: monthly salary of the rate-table look-up
  FText<1> IND_CIUDAD;     // LOC:IND_CIUDAD: the cost centre's distribution indicator
  std::string FILTRADO;    // LOC:FILTRADO: the statement being sent
};

// One cost centre of the triggered postings, with the hours and value gathered for it.
struct QNVNCCO_Entry {
  double HORAS = 0;
  double VALOR = 0;
};

class Lq011Module {
 public:
  Lq011Module() : guard("LQ011") {}

  // The procedure (lq011.cpp).
  void run();
  void LIQUIDAR();
  void VLR_DEF();
  void MVTLIQ();  // the posting step, unless a read of the liquidation failed

  // Net days, day types and the rate-table value per day (days.cpp).
  void BUSCA_DIASNETOS();
  void MANEJOFEBRERO();
  void DIAS_NETOS();
  void VER_VAC();
  void GLOVER_VAC();
  void DIAS();
  void TABLA();
  void BUSCA_VALOR();

  // The percentage of salary and the minimum percentage (percentage.cpp).
  void PORCENT_SAL();
  void MINIMO();
  void BUSCAMIN();
  void TOPEDIAS();
  void TOPEMENOR();
  void TOPEMAYOR();
  void TOPE();
  void TOPESAL();
  void PORCENT_MINIMO();
  void VERSALAHE();

  // The triggered postings (triggered.cpp).
  void DISPARACPT();
  void SEGUN_ZANTRE_NVN();
  void SEGUN_TORNIK_MLQ();
  // Whether a row of cost centre `centre` read from `table` ("NVN", "MLQ") is gathered: unless
  // "LeeCcosto" is "N", only when the centre's distribution row carries the indicator "E".
  bool centreTriggers(const char* table, const std::string& centre);
  void gather(const std::string& centre, double hours, double value);
  // The gathering's statement was refused: nothing gathered, nothing posted for the concept.
  void gatheringRefused(const char* table);
  // The statement in LOC:FILTRADO that `table` refused: traced, on the desktop the stop box
  // `boxText` (and the statement on the clipboard when `toClipboard`), and nothing posted for the
  // concept.
  void statementRefused(const char* table, const std::string& boxText, bool toClipboard);

  // `numerator` / `divisor`, or 0 with one trace row naming `what` when the divisor is 0 (the
  // term that needs it adds nothing).
  double dividedOrNothing(double numerator, double divisor, const char* what) const;

  bool commercial() const;  // the calendar kind is "C"
  void debug(const std::function<std::string()>& line) const;
  std::string conceptCode() const;

  ConceptVariables vars;
  PeriodGate gate;
  PostingGuard guard;
  GRPTBC_Lq011 TBC;
  LOC_Lq011 LOC;
  std::map<std::string, QNVNCCO_Entry> QNVNCCO;  // by cost centre, in ascending order

  // The body.
  std::int32_t W_REP_n = 0;      // W_REP#: values reported for the concept
  bool groupingRowMissing = false;  // the variable filter's OGR row was not found
  bool ended_ = false;           // the employee is on vacation the whole period: nothing posted

  // Net days and the rate table.
  std::int32_t DIA_n = 0;        // DIA#: last day of the stretch's month
  std::int32_t sumdia_n = 0;     // sumdia#: February extra days of the commercial calendar
  Day FFEB = 0;                  // last day of February while the February rule runs
  double dayCount_d = 0;         // the day count (shared by the net days and the rule "S")
  bool stretchNarrowed = false;  // the vacation narrowing shortened the stretch

  // The percentage of salary.
  double w_Base_V_d = 0;         // w_Base_V$: the base
  double valuePerDay_d = 0;      // the value per day of the rules "S" and "T"
  double addedHours_d = 0;       // the hours of "AgrupAdi"
  double wVlrComPag_d = 0;       // wVlrComPag$: earlier payments of the rule "Mayor"
  double VlrAbono_d = 0;         // VlrAbono$: the excess over the ceiling
  double savings_d = 0;          // the accumulated savings of VERSALAHE

  // The triggered postings.
  double w_Base_Sal_d = 0;       // w_Base_Sal$: the grouping base of the subsidy share
  double MLQvALOR_d = 0;         // MLQvALOR$: the row's value
  double ProporSub_d = 0;        // ProporSub$: the row's share of the subsidy
  double Valorsub_d = 0;         // Valorsub$: the subsidy addition
};

}  // namespace tobra::concepts::lq011_detail
