// RTGEN, the configurable restriction: the data of one call (its restriction variables and work
// values) and the routines that work on them. Nothing survives a call: each call of RTGEN makes
// one activation, clears it and reads its configuration again.
//
//   rtgen.cpp          the exported procedure and its flow: settings, the payment-type, retired
//                      and association gates, the method tables of the vacation states 1 to 5,
//                      the proportional methods of states 3 and 5, the closing entry
//   days.cpp           the days proportion on leaving (DIAS_PROPOR) with its February,
//                      conditioner and loan steps
//   periods.cpp        the payroll periods on leaving (PERIODOS, BUSCARPRDS), the calendar
//                      periods with minimum days (PERIODOS_CPR) and REPOSICIONA_CPR
//   period_count.cpp   the period count on leaving (PERIODOS_C and its two continuations) and on
//                      return (PERIODOSR), with the two February rules
//   tables.cpp         the rate-table methods (TABLA, TABLA_AVAC, TABLA_RVAC), the day-31 count
//                      QUITARDIA31 and the pay-period check on return (REVISAPERIODOVAC,
//                      LEERPRDANT)
//   vacation_search.cpp  the vacation-record search (BUSPRDVAC, SIGUE_VAC) and the pending
//                      posting (PENDIENTE)
//   netting.cpp        the value netting VALOR_NETO and the methods built on it: totals
//                      (T_TOTAL, T_TOTALCJ), N times (N_VECES), fractions (FRACCIONR,
//                      FRACCIONCJ), days of the return month (DIASMESSGTES), days before a later
//                      leave (DIASHABILESSGTES), the full-instalment check on return
//                      (VERREGRESOCOMPLETO) and what was paid in advance (RESTARPAGANT)
//   loan_interest.cpp  the loan method: the interest of the periods paid in advance
//                      (CALCULARINT) or the capital part of the advance instalments
//                      (CALCULARCAP), with the loan's movements of the period (RESTAROTRDED)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/loans.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"

namespace tobra::restriction::rtgen_detail {

using rt::FText;
using rt::Text;

// The restriction variables of a call (group VARIABLES, prefix RT:), cleared at entry.
struct RTGEN_Variables {
  FText<1> SEMCAJA;        // "Rt:SemCaja": state 4 method code
  FText<6> PM1;            // "Rt:Pm1": state 2 method code
  FText<6> PM2;            // "Rt:Pm2": state 1 method code
  FText<6> PM3;            // "Rt:Pm3": state 3 method code
  FText<6> PM5;            // "Rt:Pm5": state 5 method code; the full-instalment code "QX"
  double N_DIAS = 0;       // "RT:N_Dias" / 100: days beyond the period for the N-times rule
  double N_VECES = 0;      // "RT:N_Veces" / 100: how many times in all the value is paid
  FText<20> MNJFRACCION;   // "Rt:MnjFraccion" ("Rt:MnjFraccionR" on return)
  double FRACCION = 0;     // "Rt:Fraccion" / 100 ("Rt:FraccionR" / 100 on return)
  Text<20> TABLA;          // rate table of the table methods
  FText<4> CALCINT;        // "Rt:CalcInt": blank percentage, "K" capital, "S"/"I" interest
  FText<4> CPTOK;          // "Rt:Cptok": concept whose loan movements reduce the balance
  FText<4> AMORTIZA;       // "Rt:Amortiza": "D" takes the loan class's rate
  FText<4> NOSUMA;         // "Rt:Nosuma": "S" replaces the value instead of adding to it
  FText<1> TUMBAS_P;       // "Rt:TumBas_P" (trace only)
  FText<4> TPFECHA;        // "Rt:TpFecha"
  Text<4> QUITADIA31;      // "Rt:QuitaDia31" / "Rt:QuitaDia31R": day 31 removed from counts
  Text<4> AGRPAGANT;       // "Rt:AgrPagAnt": grouping of what was paid in advance
  FText<1> PAGSLRNPEN;     // "Rt:PagSlrNPen"
  FText<1> BUSPRDVAC;      // "Rt:BusPrdVac"
  FText<1> PRDMES;         // "Rt:PrdMes"
  FText<2> RESTNOV;        // "Rt:RestNov"
  FText<12> TIPOSDEDIAS;   // "Rt:TiposdeDias"
  FText<12> TIPBASE;       // "Rt:TipBase" (trace only)
  FText<1> TIPCLD;         // "C" under the commercial calendar (February handling)
  FText<1> CUENTA31;       // "Rt:Cuenta31"
  FText<1> CTROLREGPRD;    // "Rt:CtrolRegPrd"
  FText<1> VERFRACCIONES;  // "Rt:VerFracciones"
  FText<1> FRACCDIAS;      // "Rt:FraccDias"
  FText<1> CTROLREGCON;    // "Rt:CtrolRegCon"
  FText<1> NETOMES;        // "Rt:NetoMes": divisor of the value netting
  Text<20> TABLAAVAC;      // "Rt:TablaIAvac"
  FText<4> PAGAPROP;       // "Rt:Pagaprop"
  Text<4> LIQVACPAR;       // setting / concept variable "LiqVacPar"
  Text<4> LIQPEND;         // setting "Rt:LiqPend", replaced by a non-blank concept variable
  Text<4> LIQPENDC;        // concept variable "Rt:LiqPend"
  Text<4> MNJTIPO_PAG;     // concept variable "RT:MnjTipo_Pag"
  FText<5> REVMSP;         // "Rt:RevMSP"
  std::int32_t DIASMIN = 0;  // "Rt:DiasMin"
};

// The work values of a call; all start blank or zero.
struct RTGEN_WorkValues {
  std::int32_t VERNOV_n = 0;         // VERNOV#: 1 the restricted value counts, 0 not paid
  std::int32_t SIGE_n = 0;           // SIGE#: 0 after the vacation search ends the call
  FText<5> LIQCOND;                  // RT:LIQCOND: "Rt:LiqCond" (traced only)
  std::uint8_t CONDICIONADOR = 0;    // LOC:CONDICIONADOR: the period-conditioner slot in force
  std::uint8_t N_CON_PER = 0;        // TBC:N_CON_PER: "N_Con_Per" as read
  std::uint8_t CONDICPRD = 0;        // LOC:CONDICPRD: 1 when the conditioner allows the period
  FText<4> LIQFECHAS;                // TBC:LIQFECHAS: "LiqFechas"
  double FACT_d = 0;                 // FACT$: pay factor of the employee's working day
  double CUOTACOMPLETA_d = 0;        // CUOTACOMPLETA$: 1 pays the full instalment
  std::int32_t SUMDIAFEBRERO_n = 0;  // SUMDIAFEBRERO#: days added to a February period end
  std::int32_t DIASREST_n = 0;       // DIASREST#: days numbered 31 removed from a count
  double FFINALC_d = 0;              // FFINALC$: a running date
  // The vacation record found by the vacation search.
  Text<4> ANOVAC;
  Text<2> MESVAC;
  Text<2> PRDVAC;
  Text<1> ESTADO;
  rt::Day F_SALR = 0;
  rt::Day F_REGR = 0;
  Text<1> PTIPDIA;
  double VLR = 0;
  Text<8> PERIODO;                   // LOC:PERIODO: pay year, month and period joined
  std::int32_t PERVAC_n = 0;         // PERVAC#: 1 when a vacation record was found
  double wDiaAus_d = 0;              // wDiaAus$: absence days, then hours, of the recomputation
  double wDiaInc_d = 0;              // wDiaInc$: incapacity days, then hours
  // Dates of the period methods, the February and day-31 handling, and the table methods.
  rt::Day F_INICIAL = 0;      // LOC:F_INICIAL
  rt::Day F_FINALPRD = 0;     // LOC:F_FINALPRD
  rt::Day F_REG_RO = 0;       // GLO:F_REG_RO: the return date before a day-31 shift
  rt::Day GLOF_REG_R = 0;     // GLOF_REG_R
  rt::Day GLO_F_FINAL = 0;    // LOC:GLO_F_FINAL
  Text<8> PERIODON;           // LOC:PERIODON: the run's year, month and period joined
  Text<10> FORMATF;           // LOC:FORMATF: date picture of statements
  Text<4> VERIFICAVAC;        // LOC:VERIFICAVAC
  Text<10040> FILTRADO;       // LOC:FILTRADO: the procedure's own statement buffer
  // Days proportion (DIAS_PROPOR).
  std::int32_t Enprd_n = 0;    // Enprd#: 0 add the netted value, 1 replace the value, 2 add nothing
  double FchFin_d = 0;         // FchFin$: a last-day bound of a count
  double F_INIMESS_d = 0;      // F_INIMESS$: first day of the month after GLO:F_F
  std::int32_t MESSIG_n = 0;   // that month
  std::int32_t ANOSIG_n = 0;   // and its year
  std::int32_t DIASSIG_n = 0;  // DIASSIG#: days of that month before the return
  std::int32_t sumdia_n = 0;   // sumdia#: February days added by FEBRERO
  std::int32_t Mes_n = 0;      // Mes#: month of GLO:F_FINAL
  double DayF_d = 0;           // DayF$: last day of February
  double FechaFeb_d = 0;       // FechaFeb$ (datefeb$): the date of that day
  // Periods on leaving.
  std::int32_t NRPPRD_n = 0;       // NRPPRD#: calendar periods found by BUSCARPRDS
  std::int32_t FRACCION_n = 0;     // FRACCION#: days of the return's period from the return on
  std::int32_t PRDDES_n = 0;       // PRDDES#: 1 the netted value replaces the value
  double DiasVac_d = 0;            // DiasVac$: vacation days counted
  std::int32_t NROPERIODOS_n = 0;  // NROPERIODOS#: calendar periods of PERIODOS_CPR
  // Rate tables.
  std::int32_t w_TImp_n = 0;  // w_TImp#: a rate-table row was found
  double DiasAVac_d = 0;      // DiasAVac$: days of the pay-period check
  double cprffin_d = 0;       // cprffin$: end of the vacation's pay period
  double Timvar_d = 0;        // Timvar$: the leave table's multiplier of those days
  // Totals, times, fractions and days of the following month.
  double FchIni_d = 0;    // first day of a count
  double P_d = 0;         // periods, or a fraction of a period
  double PrdEnt_d = 0;    // its whole part
  double PrdDec_d = 0;    // its fraction (in T_TOTAL the remainder days)
  double D_V_d = 0;       // N_VECES: days of vacation after the period
  double fmessgte_d = 0;  // DIASMESSGTES: the last counted day of the return month
  double Vlrdia_d = 0;    // DIASMESSGTES: the concept's value per hour
  // The loan method.
  double rate_d = 0;           // interest rate, percent a year
  double interestDays_d = 0;   // days of interest
  double yearLength_d = 0;     // days of the interest year
  double dailyFactor_d = 0;    // the rate for the days of interest
  std::int32_t instalments_n = 0;  // advance instalments, whole
  double posted_d = 0;         // RESTAROTRDED: what was posted for the loan in the period
  double balance_d = 0;        // the balance bearing interest
  double interest_d = 0;       // the interest
  double advance_d = 0;        // the amount deducted in advance
  MSP_Record loan;             // the loan of GLO:TBW, as read by the loan method
  CMP_Record loanClass;        // its loan class
};

// One call of RTGEN. Its variables are the member `RT` (RT:PM1 is RT.PM1); the restriction
// layer's module values of the same prefix are restriction::RT (restriction::RT.DEBUG).
class RtgenActivation {
 public:
  // One call of RTGEN (rtgen.cpp): clears the activation, reads its settings and variables,
  // applies the gates, runs the method of the vacation state and adds at most one QRCALL entry.
  void run();

  // Clears the variables and the work values (the first step of every call).
  void clear();

  // The closing step: GLO:W_HRS := 0, the write flag cleared when this call pays nothing, the
  // QRCALL entry, then the flag "1" for the next spell.
  void close();
  // State 3, "P": the days before the leave in the period (whole-periods flag) and those from
  // the return to the period end, less the 31sts under "Rt:QuitaDia31R"; VERREGRESOCOMPLETO.
  void proportionalReturn();
  // State 5, "P": the same without the full-instalment test and the 31sts; the value of the
  // hours replaces the value.
  void proportionalLeaveAndReturn();

  // State 2, "D" (days.cpp): the vacation days after the period (or, in a vacation-type
  // period, those of the period before the return) valued and added to, or put in place of,
  // the value.
  void DIAS_PROPOR();
  void FEBRERO();
  void CONDICIONADOR_();
  void PRESTAMO_();

  // State 2, "P" and "PCPR" (periods.cpp).
  void PERIODOS();
  void BUSCARPRDS();
  void REPOSICIONA_CPR();
  void PERIODOS_CPR();

  // State 2 and 3, "PC" (period_count.cpp).
  void PERIODOS_C();
  void SIGUE_PERIODOS_PC();
  void SIGUE_PERIDOS_PC();
  void PERIODOSR();
  void MANEJOFEBRERO();
  void MANEJOFEBREROR();

  // Rate tables (tables.cpp). TABLA looks DiasVac$ up in RT:TABLA; `onReturn` says whether the
  // first-spell rule applies (only the first of several spells pays on return).
  void TABLA(bool onReturn);
  void TABLA_AVAC();
  void TABLA_RVAC();
  // DIASREST# := the days numbered 31 from `from` to `to` when GLO:VAC31 is "1", else 0.
  void QUITARDIA31(double from, double to);
  void REVISAPERIODOVAC();
  void LEERPRDANT();
  void BUSCAROTROPRD() {}

  // The vacation-record search and the pending posting (vacation_search.cpp).
  void BUSPRDVAC();
  void SIGUE_VAC();
  void PENDIENTE();

  // Value netting: the share of GLO:W_VLR_LIQ for GLO:W_HRS hours into GLO:W_VLR_PRO (and
  // GLO:W_VLR). With CUOTACOMPLETA$ 1 the full value. With no hours nothing changes. The
  // divisor by "Rt:NetoMes": "S" the hours of a month, "V" those of a month under a period
  // conditioner and else those of a period, anything else those of a period. False, with an
  // always-written trace row and nothing changed, when the divisor is not positive: the callers
  // that would replace the value keep it as it came.
  bool VALOR_NETO();
  // State 2, "T": every payroll period the vacation covers after the period paid in advance, a
  // started period counting whole.
  void T_TOTAL();
  // State 2, "V": paid RT:N_VECES times in all when the return is more than RT:N_DIAS days
  // after the period.
  void N_VECES();
  // State 2, "DMS": the days of the return month from the return to its end (day 31 not
  // counted) paid in advance at the concept's value per hour. A concept without hours has no
  // value per hour: nothing is added (always traced).
  void DIASMESSGTES();
  // State 2, "DHS": the days between the period end and a later leave, at the day value the
  // association procedure left (GLO:MDLVLRDIA).
  void DIASHABILESSGTES();
  // State 3, "F": paid whole or not by the fraction of the period spent away before the return.
  void FRACCIONR();
  // State 3, end of "P": the full instalment of the first of several spells under "QX" is not
  // paid; otherwise the value of the hours replaces the value.
  void VERREGRESOCOMPLETO();
  // State 4, "T": the value of the days from the leave to the period end is subtracted (at
  // least 0 is left).
  void T_TOTALCJ();
  // State 4, "F": paid whole or not by the fraction of the period from the leave to its end.
  void FRACCIONCJ();
  // State 5, "RA": what was already paid in advance on the grouping "Rt:AgrPagAnt" in the
  // period is subtracted (no floor).
  void RESTARPAGANT();

  // The loan method of the rate-table method (TIM positioned on its row): the loan of GLO:TBW
  // and its class, then by RT:CALCINT the capital ("K") or the interest ("S", "I") of the
  // advance instalments into GLO:W_VLR_PRO, which replaces ("Rt:Nosuma" "S") or is added to
  // the value. No loan or no class: the value is unchanged.
  void CALCULAR_INT();
  // The interest of the advance periods: TIM:VAR_IMP_01 / 100 interest periods of MSP:PER_I
  // days on the balance less this period's movements of RT:CPTOK for the loan; a year of 365.25
  // days under the loan's "J" calendar, else 360; a balance below zero charges nothing.
  void CALCULARINT();
  // The capital part of TIM:VAR_IMP_01 / 100 advance instalments, settled by substitution: the
  // interest is charged on the balance that remains after the capital part.
  void CALCULARCAP();
  // The movements of the period already posted for the loan under RT:CPTOK.
  void RESTAROTRDED();

  RTGEN_Variables RT;
  RTGEN_WorkValues W;
  bool readFailed = false;  // a read of the call failed: nothing may be paid from it
  // GLO:W_VLR_LIQ as the call received it (the value the previous spell left).
  double received = 0;
  // The entry carries only this spell's own part, not the concept's value (DIAS_PROPOR for a
  // later one of several spells): it is added up as it stands.
  bool ownPartOnly = false;

 private:
  // Adds the call's QRCALL entry: with several spells, once an earlier spell's entry counts,
  // only what this call changed in the value it received (addSpellEntry), unless the entry
  // holds its own part only.
  void addCallEntry();
  // A date of a trace line (dd/mm/yyyy).
  static std::string dmy(double d);
  // The spells of the employee's queue.
  static std::size_t spellCount();
  bool debug() const;
  void trace(const std::string& line) const;  // a trace line, written when RT:DEBUG is set
  void dayTrace(const std::string& line) const;  // a per-day line, written when RT:DEBUG is 2
  // The concept variable `name` of the current concept (kind and subkey "No").
  std::string var(std::string_view name, std::uint8_t flag = 0) const;
  // The method of the state in GLO:W_VAC; false when the call ends there without an entry.
  bool method();
  bool stateOne();
  bool stateTwo();
  bool stateThree();
  void stateFour();
  void stateFive();
  // Step 9: the association validity of an LQ012 concept; false when the call has ended.
  bool associationValid();
  // The several-spells rule: true for the second and later of several spells, whose calls end
  // without an entry (only the first spell reports).
  bool laterSpell() const;
  // The leave days of the date vector (several spells) from `from` to `to`, each counted once:
  // its date is cleared so a later spell does not count it again. `mark` selects the days by
  // their VACACIONES ("V") or NORMAL ("N") flag; `count31` also counts the 31sts into
  // DIASREST# (over all the days counted).
  double takeVectorDays(double from, double to, bool vacationDays, bool count31);
  // The calendar rows of W.FILTRADO; nullptr after reporting a failed statement.
  const std::vector<CPR_Record>* calendarOfStatement(std::string_view routine);
  // Reports a statement that failed on `table`: always traced and counted as a failed read,
  // the statement put on the clipboard and shown in a stop box on the desktop.
  void statementFailed(std::string_view routine, std::string_view table, bool clipboard);
  // The fraction handling "Rt:MnjFraccion" and the fraction "Rt:Fraccion" / 100.
  void readFraction();
  // False, with an always-written trace row, when the payroll type has no days a period.
  bool periodDaysKnown(std::string_view routine) const;
  // The loan's rate (the class's under "Rt:Amortiza" "D"), interest days, year and daily factor.
  void loanTerms();
};

}  // namespace tobra::restriction::rtgen_detail
