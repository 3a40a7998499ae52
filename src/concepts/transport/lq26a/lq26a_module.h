// LQ26A, the transport subsidy: the procedure's class, shared by the files of its folder
// (internal to the procedure; the exported entry point is lq26a.h).
//
//   lq26a.cpp          the procedure: reported and carried values, the value of hours reported
//                      without value, the hand-over to the posting; the entry given back on return
//   liquidar.cpp       the calculation: the payment block, the gates, the subsidy of the period,
//                      the entry's employee grouping, the average and the choice of the method
//   first_period.cpp   the first liquidation of a new employee, the period conditioner with its
//                      vacation exceptions, the full-month method and the days of the month of
//                      hiring
//   minimum.cpp        the method by minimum: the cap in minimum salaries, as an amount or from a
//                      system variable, its projection, the income control, the comparisons and
//                      the refund of the month's payments above the cap
//   average.cpp        the average salary of the month for the cap: its windows, the final
//                      settlements inside them, the vacation days of the month, February
//   posting.cpp        the posting: vacation restriction, payment under another concept,
//                      inhibition by a grouping of the run, the second subsidy, the refund
//   by_time.cpp        the method by time: the base hours against a control base
//   by_days.cpp        the method by days: the span, its total days, the divisor, the value
//   day_subtractions.cpp  the days lost in the span: absences, incapacities, vacations, Sundays
//   day_rules.cpp      February, day 31 and vacation rules of the span; the vacation days of a
//                      day type in a window and the February days of a vacation
//   reliquidation.cpp  the month-end reliquidation of a payroll of several periods a month, the
//                      salary-base check, what counts as paid, the rounding of base hours
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "concepts/common/concept_variables.h"
#include "concepts/common/kept_records.h"
#include "concepts/common/month_vacations.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/sunday_control.h"
#include "platform/data/globals.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"
#include "platform/veks/read_failures.h"

namespace tobra::concepts::lq26a_detail {

using rt::Day;
using rt::FText;
using rt::Text;

// A date held in a work value of the procedure, as the library takes it: its whole part.
inline Day whole(double d) { return static_cast<Day>(d); }

// An amount as a decimal of 2 places (the cap and the salaries as they are compared and kept),
// half away from zero; no number gives 0.
inline double twoDecimals(double v) { return rt::roundTo(rt::finiteOrZero(v), 0.01); }

// The concept variables of LQ26A (its group of TBC: fields), cleared at every call; a field is
// filled when the routine that reads its variable runs. A field holds the variable as the
// procedure converts it (trimmed, upper case ...), so its comparisons are exact.
struct GRPTBC_Lq26a {
  // The procedure.
  Text<4> GRBHORAS;            // "GrbHoras": "S" the hours are posted with the value
  std::uint8_t DEBUG = 0;      // "Debug": trace rows
  FText<1> NPAG;               // "Npag", as read: "S" the concept is not paid
  Text<4> MNJNPAG;             // "MnjNpag": "S" the procedure applies Npag itself
  Text<4> CPTREPORTADO;        // "CptReportado", as read: its reported values lift Npag
  FText<4> RESPPRIMLIQ;        // "RespPrimliq", trimmed: used by the month-end reliquidation
  // The gates.
  std::uint8_t N_CON_PER = 0;  // "N_Con_Per": period conditioner, 0 = none
  FText<1> TIEMPOIGUAL;        // "Tiempoigual": the method by time
  FText<2> RESTVAC;            // "RestVac": vacation exceptions of the conditioner
  Text<4> BUSCAPRILIQ;         // "BuscaPriLiq": mode of the first-liquidation search
  FText<5> PAGENVAC;           // "PagEnVac": vacation gate without a conditioner, "N", "V"
  FText<1> TIPCLD;             // "TipCld", as read (blank: NOM:CALENDARIO): "C" 30-day months
  FText<5> VERDOMINGO;         // "VerDomingo": the method by days
  // The subsidy of the period.
  double VLR_SUB = 0;          // "Vlr_Sub" / 100: days of the period, then its value
  FText<20> AGRUPEMP;          // "AgrupEmp": "S" reads VlrAgrupEmp
  FText<4> LIQESSO;            // "LiqESSO": how the subsidy of the period is made
  double PORCSUB = 0;          // "PorcSub": percentage of the subsidy paid
  double VLRAGRUPEMP = 0;      // "VlrAgrupEmp" / 100: replaces Vlr_Sub
  double VLRAUXILIO = 0;       // "VlrAuxilio": monthly amount instead of the legal one ("VF")
  // Posting and reliquidation.
  FText<1> RELIQUIDA;          // "Reliquida": "V", "F" month-end reliquidation; "S" refund
  FText<4> AGRUP_REL;          // "Agrup_Rel", as read: grouping of earlier payments
  FText<4> CPTO_DEV;           // "Cpto_dev", as read: the refund concept
  double OTROSUBSIDIO = 0;     // "OtroSubsidio" / 100: second subsidy per day
  Text<4> CPTOTROSUBSIDIO;     // "CptOtroSubsidio", trimmed: its concept
  FText<4> CPTOTRO;            // "CptOtro", trimmed: concept of a payment above the cap
  Text<4> PROPORFACT;          // "ProporFact": use of the working-day factor
  // The entry's employee grouping.
  FText<1> PM1PS2;             // "Pm1Ps2", as stored: "D" the datum must match
  FText<1> PM1PS1;             // "Pm1Ps1", as stored: "I" include, otherwise exclude
  // The method's choice.
  Text<4> RESTABAS;            // "RestaBas": the method by days
  FText<4> BASE_MES;           // "Base_mes": base method of the methods by time and days
  FText<5> PROYJORN;           // "ProyJorn": "S" the average is not made full-time
  Text<4> PROYTOPE;            // "ProyTope": "S" the cap follows the hours worked
  std::int32_t DIASMES = 30;   // "DiasMes" (30 when not positive)
  FText<4> APLICAFACTSALPRO;   // "AplicaFactSalpro", as read ("S" when blank)
  FText<5> TPPROMEDIO;         // "TpPromedio": "AS" exclusion by association
  std::uint8_t N_VAR_SYS = 0;  // "N_Var_Sys": system variable of the cap
  std::uint8_t N_VAR_PER = 0;  // "N_Var_Per": the methods by time and days
  FText<1> CTL_MIN;            // "Ctl_min": the methods by time and days
  FText<4> AGRUP_CPT_BH;       // "Agrup_Cpt_BH" (kind "Ag"): grouping of the base hours
  FText<4> AGRUP_MIN;          // "Agrup_Min": employee grouping of the method by minimum
  FText<4> AGRUP_SCTL;         // "Agrup_Sctl": employee grouping of the control by time
  FText<4> DATO_SCTL;          // their data
  FText<4> DATO_MIN;
  FText<4> AGRUP_TIEMPO;       // "Agrup_Tiempo": employee grouping of the method by time
  FText<4> DATO_TIEMPO;
  FText<4> AGRUP_DIAS;         // "Agrup_Dias": employee grouping of the method by days
  FText<4> DATO_DIAS;
  FText<5> TPPAGO;             // "TpPago", trimmed: "T", "D", "MC", other
  FText<4> PAGA_MIN;           // "Paga_min", "Paga_Tiempo", "Paga_Dias", "Paga_Mes"
  FText<4> PAGA_TIEMPO;
  FText<4> PAGA_DIAS;
  FText<4> PAGA_MES;
  FText<4> AGRUP_CPT_AC;       // "Agrup_Cpt_AC" (kind "Ag"): paid in the month of hiring
  Text<4> AGRUP_NPAG;          // "Agrup_NPag" (kind "Ag"), trimmed: inhibiting grouping
  // The method by minimum.
  FText<5> VERSALBAS;          // "VerSalBas": "S", "O", "M", other
  Text<4> VER_TOPE_SALARIOS;   // "Ver_tope_Salarios": "N" no cap in salaries
  double VLRTOPE = 0;          // "VlrTope": the cap as an amount
  Text<20> SALARIOSTOPE;       // "SalariosTope", trimmed: "Convencional", "Legal", "Empresa"
  double NSALTOPE = 0;         // "NSalTope": number of minimum salaries
  FText<4> DIVNSALTOPE;        // "DivNSalTope", trimmed, case kept: "S" NSalTope in hundredths
  FText<1> CTLINGMA;           // "CTLINGMA": "S", "T" project the average to 30 days
  FText<5> SIEMPDIAS;          // "SiempDias": "S" days from the month start when none known
  FText<2> TIPREL;             // "TipRel": "MC" the month's payments, other the period's
  // The average.
  FText<5> CPTASO;             // "CptAso", trimmed: concept of the association looked up
  FText<20> EMPASOCIACION;     // "EmpAsociacion", trimmed: the association
  Text<12> TPTOPE;             // "TpTope": the window "MC", "MT", "MA", "MAC", "MCF", other
  FText<5> AGRUP_EXTR;         // "Agrup_Extr", as read: grouping of extra income
  FText<4> AGRUPTOPE;          // "AgrupTope", as read: grouping of the average
  Text<4> TIPSALTOP;           // "TipSalTop": "U", "B", "SB", "BP", "T", other
  FText<4> AGRUP_CPT_HB;       // "Agrup_Cpt_HB", as read: grouping of the hours worked
  FText<4> AGRUPNVN;           // "AgrupNVN", as read: novelty values removed (window "MT")
  FText<5> PROPVAC;            // "PropVac", trimmed, case kept: "S" adds the vacation days
  FText<4> AGRUP_CPT_BV;       // "Agrup_Cpt_BV" (kind "Ag"): values the vacation days
  FText<4> HRSVACFACT;         // "HRSVacFact": "S" the days of that period by the factor
  Text<4> PAGAVACDIA31;        // "PagaVacDia31": "S" a last vacation day on the 30th reaches
                               // the 31st
  // The method by time.
  double TIEMPOTOPE = 0;       // "TiempoTope": the control ceiling in hours
  double TIEMPOCTL = 0;        // the control ceiling (0 until CTL_TIEMPO sets it)
  Text<4> CTROLDIA31;          // "CtrolDia31": "S" a worked day 31 is not counted
  FText<4> AGRUPLICENCIAS;     // "AgrupLicencias" (kind "Ag"): licence hours
  double DIASANTES = 0;        // "DiasAntes": days of the window before the period
  Text<4> TPVLRAUX;            // "TpVlrAux": divisor of the window methods
  double TOPEMAX = 0;          // "TopeMax": cap of the window hours
  FText<4> DIASLAB;            // "DiasLab", as read: day classes of working days
  FText<5> LIMITAHRS_TNM;      // "LimitaHrs_Tnm", trimmed, case kept
  Text<4> RESTAAPE;            // "RestaApe": "S" absence hours subtracted
  double RESTATEMPORAL = 0;    // "RestaTemporal": hours subtracted from unequal base hours
  // The method by days.
  Text<4> RESTADIASVACFEB;     // "RestaDiasVacFeb": February days of a vacation
  FText<12> TIPOSDEDIAS;       // "TiposdeDias", trimmed: day types, one per character
  Text<4> DIASVAC;             // "DiasVac": "S", "VE", "VA" vacation trimming of the span
  Text<4> CTLDIASMES;          // "CtlDiasMes": the mode
  Text<5> DIVISOR;             // "Divisor": "U" the subsidy is a value per day
  FText<4> MNJDIASLAB;         // "MnjDiasLab", trimmed, case kept
  FText<5> DIASNETOS;          // "DiasNetos", as read
  Text<4> PAGADIA31;           // "PagaDia31": "S" day 31 is paid
  double DIVISORDIAS = 0;      // "DivisorDIAS": divisor of the normal mode
  Text<1> MNJDIATNM;           // "MnjDiaTNM": "S" the divisor is TNM:DIAS_P
  Text<12> TPORDINARIO;        // "TpOrdinario": how the total days are found
  double DIASTLL = 0;          // "Diastll": the total days
  Text<4> MNJFEBRERO;          // "MNJFEBRERO": "N" no February days for "L" and "TP"
  FText<4> AGRUPDOM;           // "AgrupDom": Sunday hours given back, or lost (TumDom)
  Text<4> REVLQNEG;            // "RevLqNeg": "S" a negative value is reviewed
  FText<4> TUMDOM;             // "TumDom", trimmed, case kept
  // The day subtractions.
  Text<1> APLICAFACTOR;        // "AplicaFactor" ("S" when blank)
  FText<4> AGRRESTABAS;        // "AgrRestaBas" (VSY:AGR_CP_B when blank)
  Text<1> DESDIASCOM;          // "DesDiasCom": "S" only full days of absence
  Text<4> BUSCAVAC;            // "BuscaVac": "S" grouping, "V" vacation table
  FText<20> AGRUPVAC;          // "AgrupVac": vacation hours
  Text<4> VERIFICACONPER;      // "VerificaConper"
  Text<1> BUSINCPRDANT;        // "BusIncPrdAnt"
  Text<4> TIPODEDIASINC;       // "TipodeDiasInc": "M" the month window
  FText<5> DIASLABDOM;         // "diasLabDom", as read ("NDT" when blank)
  Text<5> TIPDIADOM;           // "TipDiaDom" ("D" when blank)
  std::int32_t HORASCTL = 0;   // "HorasCtl" x Fact$ (48 when not positive)
  std::int32_t DIASHABSEM = 0; // "DiashabSem" (6 when not positive)
  // The month-end reliquidation.
  Text<4> TOPEHORASRL;         // "TopeHorasRL": "S", "25"
  Text<4> CTLBASE_TOPE;        // "CtlBase_tope": "N", "M", other
  Text<4> CTLVLRPAGADO;        // "CtlVlrPagado": "S"
  Text<1> REDONDEOBASE;        // "RedondeoBase": "S", "D"
};

// The local data of LQ26A, cleared at every call.
struct LOC_Lq26a {
  double SUBSIDIO_TRANSP = 0;  // the monthly subsidy (legal or configured, after PorcSub)
  double HRSDIA = 0;           // hours of the employee's day: TNM:HRS_DIA x Fact$
  std::uint8_t SWCOND = 0;     // 0 no conditioner; 1 it allows the period; 2 it forbids it
  Text<1> IND_P_LIQ;           // "1" first liquidation of the employee, else "0"
  Text<5> INDDIASPEND;         // "1" days of the month of hiring pending
  Day F_INICIAL = 0;           // the pending days of the month of hiring
  Day F_FINAL = 0;
  Text<4> PAGA;                // payment type when no employee grouping decides
  std::int32_t PAGOTRO = 0;    // 1 = post under CptOtro
  FText<4> CONCEPTO;           // concept code and entry type saved by the posting
  Text<1> TIPOCPT;
  FText<4> CPTO;               // concept code and entry type saved by a refund
  Text<1> CPTTIPO;
  double VLRTOPE = 0;          // the cap, 2 decimals
  double VLRTOP = 0;           // the cap as compared, 2 decimals
  double SALBASCOMPARA = 0;    // the salary as compared, 2 decimals
  double BASE_MES = 0;         // the month's salary base, 2 decimals
  double HORAS_T = 0;          // hours of the month
  Text<20> AGRUPACION_LQE;     // grouping of the final-settlement query
  Text<4> ANOPRDVAC;           // pay period of the vacation being valued
  Text<2> MESPRDVAC;
  Text<2> PRDPRDVAC;
  Day FINICPR = 0;             // that pay period's dates
  Day FFINCPR = 0;
  double SALVARIABLE = 0;      // value and hours of Agrup_Cpt_BV in that period
  double SALHRSVARIA = 0;
  Text<5> DIA31;               // "1" the 31st was added to the vacation days
  Text<10039> FILTRADO;        // the statement being sent
  std::uint8_t W_VAC = 0;      // GLO:W_VAC while the spells are walked
  double W_BASEREDO = 0;       // the hours REDONDEOBASE rounds in place
  Text<1> PTIPDIA;             // the day type being counted (blank: all)
  double DIVISORDIAS = 0;      // the divisor of the method by days
  Text<5> CTLVCMTCTR;          // the setting "liq:CtlVcmtCtr"
  std::int32_t FINIINC = 0;    // the window of absences and incapacities
  std::int32_t FFININC = 0;
  std::int32_t FINIVAC = 0;    // the window of vacations
  std::int32_t FFINVAC = 0;
};

// One vacation record of the month, as the average values it.
// TBC and LOC are kept by the thread and lent blank to each call (concepts/common/kept_records.h).
class Lq26aModule : public KeptRecords<GRPTBC_Lq26a, LOC_Lq26a> {
 public:
  // The whole procedure (lq26a.cpp).
  void run();
  void VALORIZA();

  // The calculation (liquidar.cpp).
  void LIQUIDAR();
  // Whether the employee is in the employee grouping `grouping` with the datum `datum` (an OGR
  // row of employee, grouping and datum); a read that fails blocks the posting.
  bool inGrouping(std::string_view grouping, std::string_view datum);

  // The first period of a new employee and the full month (first_period.cpp).
  void BUSCAPRILIQ();
  void VERCONDICIONADOR();
  void VERVACACIONES();
  void MES_COMPLETO();
  void BUSCAPRDANT();

  // The method by minimum (minimum.cpp).
  void MINIMO_();
  void TOPE_VARSYS();
  void TOPE_VAR();
  void TOPE_SALARIOS();
  void CTLINGMA();
  void TOPEPROM();
  void TOPEMAYOR();

  // The average salary (average.cpp).
  void PROMEDIO_();
  void BUSCAR_LQE();
  void VACACIONES();
  // The vacation records of the employee that fall in the month; false when they cannot be read.
  bool TOMARVACMESA(std::vector<MonthVacation>& records);
  void BASE_VAC();
  void FEBRERO();

  // The posting (posting.cpp).
  void MVTLIQ();
  void INHIBIRPAGO();
  void DEVOLUCION();

  // The method by time (by_time.cpp).
  void TIEMPO();
  void CTL_TIEMPO();
  void CONTROTBCTIEMPO();

  // The method by days (by_days.cpp).
  void DIAS_();
  void PROCENORMALDIAS();
  void HALLARORD();
  // The days that complete February to 30 in the total, lost with February's last day when it
  // is a vacation day (the method by days on the days that are not working days).
  void februaryCompletionDays();
  void DIASNORMALES();
  void VERVAR();
  void MNJFEBRERO();
  void POR_AGRUPACION();
  void CALCULALQ();
  // wTtlDia$ of the span f_ini$..f_fin$ plus sumdia#: calendar days, or commercial ones under
  // TipCld "C"; an empty or inverted span counts 0 days.
  double spanDays(bool commercial) const;
  // The employee's retirement date, 0 when none (or one before the hiring, of an earlier
  // contract).
  static Day retirement();
  // A retirement inside the span ends it on the retirement date.
  void endAtRetirement();

  // The day subtractions (day_subtractions.cpp).
  void RESTBAS();
  void NOVEDAD_NOR();
  void RESTAUSINCVAC();
  void AUSENCIAXDIA();
  void BUSCAR_VAC();
  void BUSCAR_VAC_FEBRERO();
  void BUSCAVAC_ACU();
  void AGRUP_VAC();
  void VER_TABLAVAC();
  void CONDICIONADOR();
  void PERIODO();
  void MES_();
  void POR_DIAS_DOM();
  void CARGAR_DOM();
  void CTROLSEMPDS();
  // Runs `step` once per non-blank character of TiposdeDias with LOC:PTIPDIA set to it.
  template <class Step>
  void forEachDayType(Step&& step) {
    for (char c : TBC.TIPOSDEDIAS.trim()) {
      if (c == ' ') continue;
      LOC.PTIPDIA = std::string(1, c);
      step();
    }
  }

  // February, day 31 and vacation rules (day_rules.cpp).
  void MANEJOFEBRERO();
  void REVFEB();
  void VERIFICADIA_31();
  void VERVAC();
  void BUSDIASLAB();
  void BUSDOMPER();
  void VAC_ESP();
  void MANEJOFEBREROVAC();

  // The month-end reliquidation (reliquidation.cpp).
  void RELIQUIDA_();
  void VERBASE_TOPE();
  void CONTROLAVALORPAGADO();
  void REDONDEOBASE();
  // Day 31 worked inside the period (no whole day of absence, no incapacity, no vacation on
  // it): the rule of CtrolDia31, shared by the method by time and the reliquidation.
  bool day31Worked();

  // Whether `divisor` can divide the method's value: above 0 and finite. Otherwise the method
  // keeps its value, with a trace row whatever the debug settings that names the routine and the
  // divisor, and no later step of the method runs (divisorFailed_).
  bool divisorOk(double divisor, std::string_view routine, std::string_view what);

  // The method by time in the employee's own hours ("ProporFact" "S": the factor scales the
  // ceiling and the control base) or in full-time hours (otherwise: the base hours are divided
  // by the factor): the hours of one day of work in the unit the method counts in.
  double timeDayHours() const;
  // No configuration of the method by time pays more than the subsidy of the days its base
  // stands for: the period's days plus `advance` days paid in advance before a leave.
  void capAtPeriodSubsidy(std::string_view method, double advance = 0);
  // The days after the period's end up to the day before a leave on vacation that the basic
  // salary pays in advance with this period (state 2, the leave after the period's end); 0 when
  // none.
  double advanceDays() const;

  // The variables of the concept of the current entry: after a payment under another concept
  // (CptOtro) the procedure reads and posts under that concept's code.
  ConceptVariables vars;

  // Procedure locals and work values (cleared on entry; names as the trace rows print them).
  std::int32_t W_REP_n = 0;      // W_REP#: values reported for the concept
  std::int32_t W_REPBAS_n = 0;   // W_REPBAS#: values reported for CptReportado
  double W_LQ_d = 0;             // W_LQ$: the method's value
  double W_LH_d = 0;             // W_LH$: the method's hours
  double TNMHORS_POR_MES = 0;    // hours of a month of the payroll type
  double Fact_d = 0;             // Fact$: pay factor of the working-day code
  std::int32_t exit_n = 0;       // exit#: 1 = the conditioner stops the liquidation
  std::int32_t NOCON_n = 0;      // NOCON#: 1 = a first liquidation overrode the conditioner
  std::int32_t w_finmes_n = 0;   // w_finmes#: 1 = the period does not begin the month
  std::int32_t error_n = 0;      // error#: file error of the entry's grouping lookup
  std::int32_t agr_n = 0;        // agr#: 1 = an employee grouping chose the method
  double Sal_Pro_d = 0;          // Sal_Pro$: the average salary of the month
  double Sal_Bas_d = 0;          // Sal_Bas$: the basic monthly salary
  double Promedio_d = 0;         // Promedio$: 1 = the association excludes the concept
  double wHorasAusencia_d = 0;   // wHorasAusencia$: absence hours of the period
  std::int32_t SALIRPORVAC_n = 0;  // SALIRPORVAC#: the vacation test failed
  std::int32_t spellsPassed_n = 0;
  // The full month.
  double FfinCtling_d = 0;       // FfinCtling$, FiniCtling$
  double FiniCtling_d = 0;
  std::int32_t Mes_n = 0;        // Mes#
  std::int32_t diasadc_n = 0;    // diasadc#: days of the month of hiring to pay
  std::int32_t retiro_n = 0;     // retiro#: 1 = nothing paid in the month before hiring
  double FINICIAL_d = 0;         // FINICIAL$, FFINAL$: the window of that search
  double FFINAL_d = 0;
  // The method by minimum.
  double VlrTop_d = 0;           // VlrTop$: the cap
  double SalbasCompara_d = 0;    // SalbasCompara$
  double HORASJORNADA_d = 0;     // HORASJORNADA$: hours of the employee's working day
  std::int32_t ProyectaTope_n = 0;  // ProyectaTope#: 1 = the cap follows the hours worked
  double SUPTOP_d = 0;           // SUPTOP$: 1 = above the cap
  double N_salarios_Min_d = 0;   // N_salarios_Min$
  double WSalMinimo_d = 0;       // WSalMinimo$
  std::int32_t DIASPER_n = 0;    // DIASPER#
  double VlrPAg_d = 0;           // VlrPAg$: earlier payments to refund
  // The average.
  double BASEACT_d = 0;          // BASEACT$: the grouping in the current run
  double BASEEXT_d = 0;          // BASEEXT$: extra income
  double LSal_Pro_d = 0;         // LSal_Pro$: the grouping in earlier liquidations
  double Vlr_nvn_d = 0;          // Vlr_nvn$
  double HORBAS_d = 0;           // HORBAS$: hours worked
  double HORBASA_d = 0;          // HORBASA$: hours of earlier liquidations
  double VVac_d = 0;             // VVac$, HRSVAC$: value and hours of the month's vacation days
  double HRSVAC_d = 0;
  std::int32_t VERLQE_n = 0;     // VERLQE#: 1 = final settlements were looked up
  double HORASLQD_d = 0;         // HORASLQD$, VALORLQD$: what they paid
  double VALORLQD_d = 0;
  double diasma_d = 0;           // diasma$: days the average covers
  double f_ini_d = 0;            // f_ini$, f_fin$: the window
  double f_fin_d = 0;
  double FchSalVac_d = 0;        // FchSalVac$, FchRegVac$: vacation days of the month
  double FchRegVac_d = 0;
  double diastotales_d = 0;
  double w_Dias_d = 0;
  double DiasFact_d = 0;
  double DayF_d = 0;             // DayF$, FechaFeb$: February's last day
  double FechaFeb_d = 0;
  std::int32_t sumdia_n = 0;     // sumdia#: February extra days
  // The method by time.
  double w_Base_H_d = 0;         // w_Base_H$: base hours of liquidation
  double w_Acu_H_d = 0;          // w_Acu_H$: hours liquidated earlier in the month
  double Base_d = 0;             // Base$: control base hours
  double Dias_T_P_d = 0;         // Dias_T_P$
  double FFINACU_d = 0;          // FFINACU$, finiacu$: a look-back window
  double finiacu_d = 0;
  double BaseHoras_d = 0;        // BaseHoras$: divisor of the window methods
  double DIA31_d = 0;            // DIA31$, FECHA31$: day 31
  double FECHA31_d = 0;
  // The method by days and its subtractions.
  double f_INI_O_d = 0;          // f_INI_O$: the span start before the vacation rule
  double wTtlDia_d = 0;          // wTtlDia$: total days of the span
  double wDiaAus_d = 0;          // wDiaAus$, wDiaInc$, wDiaVac$: days to subtract
  double wDiaInc_d = 0;
  double wDiaVac_d = 0;
  double whrsAus_d = 0;          // whrsAus$: absence hours
  double whrsAus1_d = 0;         // whrsAus1$: absence hours of one day
  std::int32_t DOMREST_n = 0;    // DOMREST#: Sundays lost
  std::int32_t wDiaIng_n = 0;    // wDiaIng#: days before the date of hiring
  double DiaFfin_d = 0;          // DiaFfin$
  double HORSdom_d = 0;          // HORSdom$: Sunday hours of AgrupDom
  double VS_d = 0;               // VS$: subsidy per day
  double RstDia_d = 0;           // RstDia$: all days subtracted
  double DiasPagar_d = 0;        // DiasPagar$: days payable
  std::int32_t Tipo_n = 0;       // Tipo#: 1 absences and incapacities, 2 vacations
  double TopAus_d = 0;           // TopAus$: hours of a full working day
  double HrsVacT_d = 0;          // HrsVacT$
  double FS_R_d = 0;             // FS_R$, FR_R$: one vacation record in the window
  double FR_R_d = 0;
  std::int32_t ciclosfebrero_n = 0;  // ciclosfebrero#: the February vacation rule was used
  std::int32_t sumdiasVAC_n = 0;     // sumdiasVAC#: February days of one vacation record
  std::int32_t febdias_n = 0;    // febdias#: February days of the month of hiring (trace)
  double DIASTOT_d = 0;          // DIASTOT$, Diahablab$: days and working days of the span
  double Diahablab_d = 0;
  double HRSRESTDOM_d = 0;       // HRSRESTDOM$: lost Sundays of AgrupdOM
  bool agrupVacDone_ = false;    // AGRUP_VAC ran in this pass
  SundayQueue QDOM;  // the Sundays of the Sunday control (concepts/common/sunday_control.h)
  // The month-end reliquidation.
  double T_VlrPAg_d = 0;         // T_VlrPAg$
  double w_Vlr_estep_d = 0;      // w_Vlr_estep$: this period's value
  double W_LIQ_H_d = 0;          // W_LIQ_H$: hours of Agrup_Cpt_BH in the run
  double TNMHORS_POR_PRD_d = 0;  // TNMHORS_POR_PRD$
  double Valor_apagar_d = 0;     // Valor_apagar$: due for the month so far
  double Valor_Aliq_d = 0;       // Valor_Aliq$: due less paid
  double Valor_Prd_d = 0;        // Valor_Prd$: the subsidy of one period
  bool baseCapStop_ = false;     // VERBASE_TOPE refunded: nothing more this period
  bool absenceHoursOwn_ = false; // wHorasAusencia$ is in the employee's own hours (by days)
  // A method set W_LQ$ in this liquidation (the entry value that equal base hours keep).
  bool methodValueSet_ = false;
  // A divisor of the method was not above 0: the method keeps its value.
  bool divisorFailed_ = false;
  Day lqeFrom_ = 0;              // the dates of the final-settlement query
  Day lqeTo_ = 0;
  // The posting.
  double keptValue_d = 0;        // the value kept before a change of concept
  double inhibitingBase_d = 0;   // the value of the inhibiting grouping in the run

  // The procedure ends at once (the refund of the method by minimum): no later step runs.
  bool ended_ = false;
  // The calculation cannot go on (a gate, a missing legal value, a payroll type without hours):
  // LIQUIDAR stops; what was carried in may still be posted.
  bool stopped_ = false;

  // Nothing is posted for the concept once a read of its liquidation failed (a statement of the
  // procedure, or a read of the library or the data library since the procedure started):
  // guard_.mayPost() says so, with one always-written trace row.
  PostingGuard guard_{"LQ26A"};

  // A read of the procedure that failed: the posting is blocked and the failure traced whatever
  // the debug settings; the statement's failure is shown in a stop box on the desktop (with the
  // statement on the clipboard when `clipboard`).
  void failedStatement(std::string_view what, bool clipboard);
  void failedRead(std::string_view what, int code);
  // Whether `divisor`, hours of the payroll type, is above 0; otherwise the calculation stops
  // with a trace row that names the payroll type.
  bool payrollTypeHours(double divisor, std::string_view what);
  // A trace row that only the concept's Debug switch writes; the text is made only then.
  template <class MakeLine>
  void debug(MakeLine&& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  std::string conceptCode() const;
  std::string employee() const;
  // A datum variable, read with the flag argument 1 (the library's flag, logged only).
  std::string datum(std::string_view name) const;
  // The legal monthly subsidy of the run's year ("SUBTRANSP"): 0 when the table has none.
  static double legalSubsidy();
  // `d` in the picture "@D12" as an SQL literal.
  static std::string d12(Day d);
};

}  // namespace tobra::concepts::lq26a_detail
