// LQ030, the day-type concept: the procedure's class, shared by the files of its folder (internal
// to the procedure; the exported entry point is lq030.h).
//
//   lq030.cpp            the procedure, its main step and gates, the main calculation with the
//                        hourly salary, the agreement dates and the reported hours
//   day_calendar.cpp     the choice of method and the normal count: the days of the configured
//                        types listed in QDIAS, the days already paid, the substitution hours,
//                        the labour value of a day, the valuation of the hours left
//   weekly_controls.cpp  the Sunday of a week not worked: the weeks of the period, the week
//                        ending on each Sunday, the loss, the proportion, the absence count and
//                        the net working days
//   vacations.cpp        the window fitted to vacations and retirement, suspended vacations and
//                        the procedure's report of a failed vacation-record statement
//   holidays.cpp         holidays paid from the postings of a Sunday
//   labour_sundays.cpp   Sundays paid from the week's labour, and the procedure's own movement
//                        writer (one row per cost centre)
//   proportion.cpp       the hours made proportional by a rule code
//   posting.cpp          the end subtraction, the reported rows posted one by one or by cost
//                        centre, the posting step and the lost Sunday hours
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/table.h"
#include "platform/data/tables/groupings.h"
#include "platform/data/tables/movements.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"
#include "platform/veks/read_failures.h"

namespace tobra::concepts::lq030_detail {

using rt::Day;
using rt::FText;
using rt::Text;

// The concept variables of LQ030 (its group of TBC: fields), cleared at every call; a field is
// filled when the routine that reads its variable runs.
struct GRPTBC_Lq030 {
  // The procedure and its main step.
  std::uint8_t DEBUG = 0;       // "Debug": trace rows
  FText<1> FECTIEMPO;           // "FecTiempo" (kind "Ag"): "S" takes the shift dates
  FText<1> TIPCLD;              // "TipCld": "C" commercial calendar (blank: NOM:CALENDARIO)
  FText<1> RESTVAC;             // "RestVac": vacation alternative of the conditioner gate
  std::uint8_t N_CON_PER = 0;   // "N_Con_Per": slot of the period conditioner
  FText<1> MANEJCONPER;         // "ManejConPer": "S" applies the conditioner
  FText<5> VALIDAAGRBAS;        // "ValidaAgrBAS": "S" needs basic hours under vacations
  FText<20> AGRBAS;             // "AgrBAS": grouping of the basic hours
  // The main calculation.
  FText<4> MNJNPAG;             // "MnjNpag": "S" no calculation when nothing was reported
  FText<4> NPAG;                // "Npag": "S" never calculated
  Text<20> ESTRUCCNV;           // "EstrucCNV": index whose changes move the agreement dates
  Text<20> REVCNV;              // "RevCNV ": "S" agreement dates from EMPV directly
  Text<4> CNVPREST;             // "CnvPrest": "S" nothing under an agreement payroll
  double FACTORDOMTRAB = 0;     // "FactorDomTrab" / 100: factor of worked-Sunday pay
  double FCTHORA = 1.0;         // "FctHora" / 1000 (1.0 when not positive)
  FText<12> TIPOSDEDIAS;        // "TiposdeDias": one day-type code a character
  Text<4> RESTARALL;            // "RestarAll": "N" takes no day out
  FText<12> DIASLAB;            // "DiasLab": day classes of the net working days of a day
  FText<12> DIASLABH;           // "DiasLabH": those of a week (blank: DiasLab)
  FText<1> CTROLDIA31;          // "CtrolDia31": "S" a window ending on the 30th reaches the 31st
  FText<4> CTLFANTG;            // "CtlFAntg": start of the window for a first liquidation
  FText<1> MANEJOREP;           // "ManejoRep": the reported-values mode
  FText<1> DIASVAC;             // "DiasVac": "S" vacation window rules, "V" mode "C"
  FText<4> CPTDOMTRAB;          // "CptDomTrab": concept of worked Sundays
  FText<20> AGRDOMTRAB;         // "AgrDomTrab": grouping of days already paid as worked Sundays
  FText<1> MANEJASEMANT;        // "ManejaSemAnt": "A" look back, "S" shorter week
  std::int32_t DIASHABSEM = 6;  // "DiashabSem" (6 when not positive)
  std::int32_t DIASSEM = 7;     // "DiasSem" (7 when not positive)
  FText<4> PROPORCIONAL;        // "Proporcional": the proportion rule code
  std::int32_t N_VAR_PER = 0;   // "N_Var_Per": period variable replacing DiashabSem
  // The hourly salary.
  FText<4> AGRUP_CPT_BH;        // "Agrup_Cpt_BH" (kind "Ag"): grouping of the base hours
  double HRSMIN = 0;            // "HrsMin": fewer base hours keep the current hourly salary
  FText<2> PROMEDIO;            // "Promedio": "P", "BD" hourly salary from an average
  FText<1> AJUSTA_BAS;          // "Ajusta_BAS" (kind "Ag"): the average never below the current
  FText<4> AGRUP_CPT_BA;        // "Agrup_Cpt_BA" (kind "Ag"): grouping of the value averaged
  FText<4> AGRRESTARREP;        // "AgrRestarRep": grouping taken from the reported hours
  // The day calendar.
  Text<4> CONTROLSEMLAB;        // "ControlSemLab": the method ("S", "F", "B", "L", other)
  FText<4> AGRUPLABOR;          // "AgrupLabor": grouping of the labour postings
  FText<5> REVFEST;             // "RevFest": "S" a holiday is valued from its own date
  FText<4> CONTROLSEM;          // "ControlSem": weekly control by the period's weeks
  Text<4> CONTROLSEMPDS;        // "ControlSemPdS": weekly control ending on each Sunday
  FText<5> MANEJAFCORTE;        // "ManejaFcorte": "S" the search ends on a cut-off day
  std::int32_t DIAFCORTE = 25;  // "DiaFcorte" (25 when not positive)
  FText<4> GRAB_CPT;            // "Grab_Cpt": concept of the lost Sunday hours
  double FACTORFES = 0.75;      // "FactorFes" / 100 (0.75 when not positive)
  FText<4> AGRSUSTITUYE;        // "AgrSustituye": grouping whose hours replace a day
  // The weekly controls.
  std::int32_t HORASCTL = 0;    // "HorasCtl" x working-day factor, truncated
  std::int32_t DIASHABSEMA = 0; // "DiasHabSemA": working days of the shorter week
  FText<4> TUMDOMAPE;           // "TumDomAPE": "S" the Sunday falls on absences
  FText<4> PROPORSEM;           // "ProporSem": "S" Sunday hours in proportion to the week
  FText<4> CTROLING;            // "CtrolIng": not "S" days before hiring count as worked
  Text<4> TUMBARSD;             // "TumbarSD": "N" a failed week loses nothing
  FText<4> AGRUPAPE;            // "AgrupAPE": grouping of the absences that lose the Sunday
  // Vacations and retirement.
  FText<1> REV_RETIRO;          // "Rev_Retiro": "S" the window ends on the retirement date
  // Holiday valuation.
  FText<4> CPTDOM;              // "CPTDOM": concept (or grouping) whose Sunday postings value
  FText<5> PORAGRUPA;           // "PorAgrupa": "S" CPTDOM is a grouping
  // Labour-based Sundays.
  FText<5> CONTARLABOR;         // "ContarLabor": "S" every working day needs labour
  // The proportion.
  FText<4> AGRUPPROP;           // "AgrupProp" (kind "Ag")
  FText<4> TIPHRS;              // "TipHrs": "M" the month's hours
  double HRSDOMSEM = 0;         // "HrsDomSem" (kind "Ag")
  double HRSHABSEM = 0;         // "HrsHabSem" (kind "Ag")
  FText<4> AGRUPLAB;            // "AgrupLab" (kind "Ag")
  FText<12> DIASLABP;           // "DiasLabP" ("NDV" when blank)
  FText<20> TABLAPORC;          // "TablaPorc": rate-table class of the percentage
  FText<5> AJUSTMIN;            // "AjustMin": "S" raise to the legal minimum salary
  // The end subtraction and the postings.
  FText<4> AGRUP_RSTA;          // "Agrup_Rsta" (kind "Ag")
  Text<4> RESTAQUE;             // "RestaQue" (kind "Ag"): "V" value, "A" hours and value
  FText<4> TIPORESTA;           // "TipoResta" (kind "Ag"): "T", "P", "C", other
  FText<4> CPTCOND;             // "CptCond" (kind "Ag")
  FText<4> CPTNOPAG;            // "CptNoPag": concept of the unpaid hours
  Text<4> NOVEDAD_IND;          // "Novedad_Ind": "S" post the reported rows
  Text<4> TOTCPT;               // "TotCpt": "S" one posting per cost centre
  FText<4> LIQSOLHRS;           // "LiqSolHrs": "S" post the hours with value 0
  Text<4> SUMVLRPEN;            // "SumVlrPen": "S" add the carried-in value and hours
};

// The local data of LQ030 (its VECLOC block and procedure locals), cleared at every call.
struct LOC_Lq030 {
  Text<1> MANEJOREP;       // the reported-values mode in force
  Text<16> PTIPDIA;        // the configured day type looked for
  Text<16> WTIPDIA;        // the day type of the day examined
  double HRSDIA = 0;       // hours of one working day
  Day FINI = 0;            // first day of the span examined
  Day FFIN = 0;            // last day whose worked days are counted
  Day FFINS = 0;           // last day of the week
  double NROSEM = 0;       // weeks of the period
  Text<10039> FILTRADO;    // the statement being sent
  Text<12> DIASLAB;        // the day classes handed to the net-working-day count
  FText<4> AGRUPACION;     // grouping of the substitution hours
  double HORASNVN = 0;     // substitution hours found
  FText<4> CONCEPTO;       // the concept's own code while CptNoPag is posted
  Text<1> TBCTIPO;         // the entry's type while Grab_Cpt is posted
  FText<4> TBCCONCEPTO;    // the concept's own code while another is posted
  Day F_INIT = 0;          // the period as found, written back at the exit
  Day F_FINT = 0;
  Day FI_NOR = 0;          // window of ordinary days
  Day FF_NOR = 0;
  std::int32_t SUSP = 0;   // 1 = a vacation record of the period is suspended
  std::int32_t VERANT = 0; // 1 = an agreement change moved the start date
  std::uint8_t PROCEDURERETURN = 0;  // 1 = finish the concept without the posting steps
  double HRSNOLIQ = 0;     // hours of Sundays lost by the weekly controls
  std::int32_t DOMPRD = 0; // days listed
  std::int32_t DOMPER = 0; // days lost
  std::int32_t DOMINGO = 0;  // a date modulo 7 (0 = Sunday)
  double DIASING = 0;      // days of a week before hiring counted as worked
  double ORDPRD = 0;       // ordinary hours
  Day FECHA_DOM = 0;       // the Sunday (or holiday) whose postings value a day
  double TOTALNOM = 0;     // value of the labour postings read
  double NRODIAS = 0;      // days with labour
  double VALORDOM = 0;     // value of the Sunday per day
  std::uint8_t W_VAC = 0;  // GLO:W_VAC while the spells are walked
};

// One listed day.
struct QDIAS_Entry {
  Day FECHA = 0;
  FText<4> WTIPDIA;   // its day type
  double HRS = 0;     // paid hours (0 once lost)
  FText<1> IND_FEST;  // "S" = holiday
  double VALOR = 0;   // labour value of the day (variant "L")
};

// One cost centre of the labour postings read.
struct QLAB_Entry {
  Day FECHA = 0;       // the Sunday being paid
  Text<20> CCOSTO;     // the cost centre (the key)
  double VALOR = 0;    // its labour value
};

// One date with labour postings.
struct QDIA_Entry {
  Day FECHA = 0;
  double VALOR = 0;
};

class Lq030Module {
 public:
  // The whole procedure (lq030.cpp).
  void run();

  // The procedure's steps and gates (lq030.cpp).
  void BUSCAR_FECHATIEMPO();
  void PROCESO_LIQUIDA();
  void VERCONDICIONADOR_VAC();
  void VERIFICAVAC();
  void VER_VACACIONES();
  void VERCONDICIONADOR();
  void VALIDAR_BAS();
  void LIQUIDA();
  void VERREPORTADO();
  void RESTARREP();
  void SALARIO();
  void BUSCAMB_DTRV();

  // The day calendar (day_calendar.cpp).
  void TIPOSDEDIAS();
  void CONTROL_NORMAL();
  // Appends to QDIAS every day of from..to whose day type is one of TiposdeDias (once per code
  // that matches), with the hours of one working day; the 31st of a month left out when
  // `without31st`, a day before the counting window already paid as a worked Sunday when
  // `withoutPaid`.
  void listDays(double from, double to, bool without31st, bool withoutPaid);
  void BUSCAR_PAGO_MLQ(Day searchDate);  // the date in the search-date work value
  void BUSCAR_DOMINGOS();
  void SUSTITUIR();
  void CARGA_CAD();
  void SUMA_NVN();
  void SUMARIZA_LABOR();

  // The weekly controls (weekly_controls.cpp).
  void CTROLSEM();
  void CONTROLSEMPDS();
  void BUSCARSD();
  void PROPORSEM();
  void BUSCARAPE();
  void RESTARALL();
  // The control of the week LOC:FINI..LOC:FFINS, the same for both controls: its Sunday falls
  // on absences of a grouping (or is paid in proportion), or on the hours worked, counting
  // `daysBeforeHiring` days as worked.
  void controlWeek(double daysBeforeHiring);

  // Vacations and retirement (vacations.cpp).
  void VERVAC();
  void GLOVER_VAC();
  void VAC_SUS();
  void REV_RETIRO();
  void ERROR_SQL();

  // Holiday valuation (holidays.cpp).
  void BUSCAR_FESTIVOS();
  void BUSCAR_DOM();
  void DOMINGO_VALOR();

  // Labour-based Sundays and the direct movement writer (labour_sundays.cpp).
  void CONTROL_LABOR();
  void CARGAR_LABOR();
  void DISTRIBUYE_DOMTRABAJADO();
  void O_GRABMVTO();
  void CREAQMLQ(const MLQ_Record& row);
  // Adds the rows the writer made, once the mode has read everything it needed.
  void writeRows();

  // The proportion (proportion.cpp).
  void PROPORCIONAL();
  void TIPOHRSPROP_();
  void NORMALES();
  void DIAS_TOTALES();
  void PROPOR_BRIMOTE();
  void AJUSTMIN();

  // The end subtraction and the postings (posting.cpp).
  void RESTARALFINAL_();
  void VERNOVEDADCPTCOND();
  void NOVEDAD_();
  void TIPO_CAMBIO(const TBN_Entry& novelty);
  void MVTLIQ_();
  // true when the movement was written; `withCarried` false leaves the carried-in value and
  // hours ("SumVlrPen") to the concept's own posting.
  bool MVTLIQ(bool withCarried = true);
  void GRABARCPT();

  GRPTBC_Lq030 TBC;
  LOC_Lq030 LOC;
  // The variables of the concept being liquidated, also while the entry holds another concept
  // for a moment (the worked Sunday's, the unpaid hours', the lost Sunday hours').
  ConceptVariables vars{rt::trim(GLO.TAB_C.Concepto.raw())};

  rt::Queue<QDIAS_Entry> QDIAS;  // the listed days, from TIPOSDEDIAS to the exit
  rt::Queue<QLAB_Entry> QLAB;    // the cost centres of the labour read
  rt::Queue<QDIA_Entry> QDIA;    // the dates of the labour read

  // Work values of the procedure (cleared on entry; names as the trace rows print them).
  std::int32_t EXIT_n = 0;              // exit#: 1 = the concept is not liquidated
  std::int32_t vacationExcluded_n = 0;  // 1 = excluded by VERIFICAVAC
  std::int32_t W_REP_n = 0;             // w_Rep#: values reported for the concept
  double S_d = 0;                       // S$: reported plus carried-in value
  double H_d = 0;                       // H$: reported plus carried-in hours
  double w_Sal_Hr_d = 0;                // w_Sal_Hr$: hourly salary of the concept
  std::int32_t SALIRPORVAC_n = 0;       // SALIRPORVAC#: the vacation test of one spell fails
  std::int32_t spellsPassed_n = 0;      // spells that passed a test
  double W_BASE_H_d = 0;                // W_BASE_H$: base hours
  double FACT_d = 0;                    // working-day factor
  std::int32_t noCalculation_n = 0;     // 1 = Npag/MnjNpag forbid the calculation
  // The value and hours carried in (GLO:W_VLR_P, GLO:W_HRS_P) are not in what is to be posted:
  // the posting adds them, once, under SumVlrPen.
  bool carriedToAdd_ = true;
  double FchIni_d = 0;                  // FchIni$: first day of the counting window
  double FchFnl_d = 0;                  // FchFnl$: last day of the counting window
  std::int32_t calculate_n = 0;         // 1 = the day calculation runs
  double DiasBcDom_d = 0;               // DiasBcDom$: days to look back
  std::int32_t wdisSEM_n = 0;           // wdisSEM#: the period variable of N_Var_Per
  double HrsLab_F_d = 0;                // HrsLab_F$: worked hours before rounding
  double HrsLab_d = 0;                  // HrsLab$: worked days, then worked hours
  double HrsLab_r_d = 0;                // HrsLab_r$: worked hours of a week before rounding
  double FbscIni_d = 0;                 // FbscIni$, FbscFin$: the search window
  double FbscFin_d = 0;
  std::int32_t SINP_n = 0;              // SINP#: 1 = RESTARALL adds the day class "P"
  double WWcadHoras_d = 0;              // WWcadHoras$: substitution hours
  std::int32_t paid_n = 0;              // 1 = the day searched was already paid
  double DiasAPE_d = 0;                 // DiasAPE$: absence days of the week
  double W_BASEH_d = 0;                 // W_BASEH$: hours of a week or of a grouping
  double wTtlDia_d = 0;                 // wTtlDia$: ordinary days counted by NORMALES
  std::int32_t notOrdinaryStart_n = 0;  // 1 = the week's first day is not an ordinary day
  std::int32_t sundayFound_n = 0;       // 1 = DOMINGO_VALOR wrote a row
  double verificadom_d = 0;             // verificadom$: 1 while the worked Sunday is valued
  double Valordom_d = 0;                // Valordom$: value written for the worked Sunday
  double Basedom_d = 0;                 // Basedom$: the worked Sunday's labour
  double DiaDom_d = 0;                  // DiaDom$: 1 = the worked Sunday gave a value
  double Horasperiodo_d = 0;            // Horasperiodo$: hours of the period
  double hoursWorked_d = 0;             // the period's worked hours of DIAS_TOTALES
  double SalMes_d = 0;                  // SalMes$: monthly salary
  double wBaseT_d = 0;                  // wBaseT$: the rate table's percentage as a fraction
  std::int32_t w_TImp_n = 0;            // w_TImp#: a rate row was found
  double SalMesProp_d = 0;              // SalMesProp$: proportional monthly salary
  double xw_SalH_Act_d = 0;             // xw_SalH_Act$: proportional hourly salary
  double SalMin_d = 0;                  // SalMin$: legal minimum salary
  double paidValue_d = 0;               // end subtraction: paid value and hours
  double paidHours_d = 0;
  double unpaidHours_d = 0;             // end subtraction: unpaid hours
  double conditionAmount_d = 0;         // VERNOVEDADCPTCOND
  double GLOW_VLR_LIQ = 0;              // value and hours kept while Grab_Cpt is posted
  double GLOW_HRS_LIQ = 0;

  // The members of the substitution grouping, read once per call.
  bool cadLoaded_ = false;
  FText<4> cadGrouping_;
  std::vector<CAD_Record> cadMembers_;

  // The movement rows of the labour and holiday modes, made by O_GRABMVTO and added by
  // writeRows once every statement of the mode has been read.
  std::vector<MLQ_Record> rows_;

  // Nothing is posted for the concept once a read of its liquidation failed (a statement of the
  // procedure, or a read of the library or the data library since the procedure started):
  // guard_.mayPost() says so, with one always-written trace row.
  PostingGuard guard_{"LQ030"};

  // Sends LOC:FILTRADO, trimmed, to `table`. A failure blocks the posting, is traced whatever
  // the debug settings and shown in a stop box (error text, a blank, the file error message).
  // Nothing is sent once the posting is blocked.
  bool send(data::File& table);
  // Reads the rows of the statement last sent to `table`, handing each to `row`; a row that
  // cannot be read is reported as a failed statement.
  template <class Row>
  bool readRows(data::File& table, Row&& row);
  void failedStatement();
  // A trace row that only the concept's Debug switch writes; the text is made only then.
  template <class MakeLine>
  void debug(MakeLine&& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  std::string conceptCode() const;
  std::string employee() const;
  // The day types compared trimmed and in upper case.
  static bool sameDayType(std::string_view a, std::string_view b);
  static bool isSunday(Day d) { return rt::weekday(d) == 0; }
  // `d` in the picture of statement dates (GLO:FORMATFECHA), as an SQL literal.
  static std::string dateLiteral(Day d);
};

template <class Row>
bool Lq030Module::readRows(data::File& table, Row&& row) {
  int rc = data::kNoError;
  while ((rc = table.next()) == data::kNoError) row();
  if (rc == data::kNoCurrentRecord) return true;
  failedStatement();
  return false;
}

}  // namespace tobra::concepts::lq030_detail
