// LQ003, the reported-value concepts: the procedure's class, shared by the files of its folder
// (internal to the procedure; the exported entry point is lq003.h).
//
//   lq003.cpp          the procedure body, the main routine LIQUIDA with its grouping of the
//                      novelty entries, the period gate, the paid-base control CLT_SI_PAGA and
//                      the one writer behind every posting
//   valuation.cpp      the valuation of one novelty entry (VALORIZE)
//   controller.cpp     the posting controller MVTLIQ and its controls: the allowance type's test
//                      REV_COND, the allowance balance CTL_AUXILIO, the grouping-hours proportion
//                      PROPORCION_AGR, the integral-salary split DISTRIBUIRINT
//   associated.cpp     the associated-concept pass CONCEPTOSASOCIADOS: the associated concept's
//                      available value VE_CPTO_ASOC, the amount by module VERMODULOS and the
//                      credit's instalment row HALLARASCLIB
//   module_controls.cpp the balance controls of the module a novelty's reference names: the
//                      loan (BUSCAR_BASE_MSP, CTL_PRESTAMO, RESTAROTRDED, RESTAROTRDEDINT), the
//                      savings plan CTLAHE and the bonus fund (CTL_BONIFICA, SALDO_BONIFICA)
//   allowance.cpp      the allowance by days AUXILIO with its window BUSNOVESP, the vacation
//                      state VER_VAC, February's days MANEJOFEBRERO_, and the day classification
//                      RESTADIAS with its loaders CARGAVAC, CARGAINE, CARGAAPE
//   absence_time.cpp   the absence time of a novelty BUSCARAUSPRD: one day REV_NOV, the period
//                      RESTARTIEMPO, the lost Sundays PIERDEDIAS and the Sunday surcharges
//                      PAGARECARGOSDOM
//   day_bands.cpp      the allowance proportion by vacation day bands PROPORCION and
//                      PROPORCION_COMP, with the spell walk VER_VAC_COND2, the day counter
//                      BUSCARDIASLAB and the February completion FEBRERO
//   paid_hours.cpp     the proportion to the hours paid VERPROP, the day-31 control CTROLDIA31
//                      with the vacation days VAC_ESP and their February completion
//                      MANEJOFEBREROVAC
//   posting_chain.cpp  the proportional posting chain O_MVTLIQ_: the days in the period
//                      (PROPORCIONAL with CONTROLF_CAMBIO), the rate-table rule
//                      PROPOR_BRIMOTE with AJUSTMIN, the settlement base BUSCAR_BASE/BUSCAR_LQD,
//                      and the basic-hours side posting VALORICEBAS
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "concepts/common/absence_time.h"
#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "platform/data/globals.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq003_detail {

using rt::Day;
using rt::FText;
using rt::Text;

// The concept variables LQ003 reads (its group of TBC: fields), cleared at each call.
struct GRPTBC_Lq003 {
  FText<1> PM1PS1;            // "Pm1Ps1": "R" takes the period's absence time off an entry
  FText<4> SALDOMODULO;       // "SaldoModulo": module whose balance limits the value
  FText<4> SUMINFORMADO;      // "SumInformado": "S" adds GLO:VALOR_A
  std::uint8_t DEBUG = 0;     // "Debug": trace rows of the procedure
  FText<4> TIPOPROP;          // "TipoProp": kind of the paid-hours proportion
  FText<4> AGRUPPAGA;         // "AgrupPaga" (kind "Ag"): the grouping of the hours paid
  FText<4> RESTVAC;           // "RestVac": the gate's vacation code, four characters wide
  std::uint8_t N_CON_PER = 0; // "N_Con_Per": the period-conditioner slot
  FText<1> MANEJCONPER;       // "ManejConPer": "S" or "R" runs the period gate
  Text<4> PROCNEG;            // "ProcNeg": "S" posts a group whose value or hours are not 0
  double FACTORPAG = 0;       // "FactorPag" / 100: the payment factor in percent
  Text<4> VALORICEBAS;        // "ValoriceBAS": posts the hours valued at the hourly salary
  Text<4> CPTBAS;             // "CptBAS": the concept of that posting
  Text<4> SINRMPTO;           // "SinRmpto" and "LiqDistrib": both "S", the reference number
  Text<4> LIQDISTRIB;         // does not break a group
  Text<4> AUXILIO;            // "AUXILIO": "S" or "R" makes the concept an allowance by days
  FText<1> NPAG;              // "Npag": exactly "S", the concept is not liquidated
  FText<1> VERAUSPRD;         // "VerAusPrd"
  FText<5> VER31VAC;          // "Ver31Vac"
  FText<5> PROPDTRV;          // "PropDTRV": the days proportion also while walked in segments
  FText<5> GRABBASE;          // "GrabaBase": "S" a group's base starts at its first rate
  Text<4> PROPORCIONAL;       // "Proporcional": "S" days in the period, "L" the rate-table rule
  Text<4> CTRFCAMBIO;         // "CtrFCambio": exactly "S" splits the days at a salary change
  Text<4> MNJNEG;             // "MnjNeg"
  Text<4> TIPCLD;             // "TipCld": the calendar kind, the payroll's when blank
  Text<4> PAGADIASFEB;        // "PagaDiasFeb": completes February to 30 days
  Text<4> VALORICE;           // "Valorice": "S" values an entry without value at the hourly salary
  Text<4> AGRUP_SIPAGA;       // "Agrup_SiPaga" (kind "Ag"): paid only when that grouping pays
  std::int32_t TOPEPROP = 0;  // "TopeProp"
  FText<5> BUSQBASE;          // "BusqBase": "S" takes the final settlement's base
  FText<5> LIQSOLOACT;        // "LiqSoloAct"
  FText<4> DISTRIINTEG;       // "DistriInteg": "S" splits an integral salary's value
  FText<4> CPTO_PREST;        // "Cpto_Prest": the concept of the benefit part
  FText<5> AJUSTMIN;          // "AjustMin": "S" raises the proportional salary to the minimum
  FText<20> TABLAPORC;        // "TablaPorc": rate table of the rate-table rule
  FText<1> APLFACTORPAG;      // "AplFactorPag": "A" hours and value, "V" value, "H" hours
  FText<20> REVF_NOVEDAD;     // "RevF_novedad"
  FText<5> PROPORALPAGO;      // "ProporAlPago": "S" caps the group at the paid base
  FText<5> LIQINDV;           // "LiqIndv": "S" (the default) every entry is its own posting
  FText<5> CONTROLAXE;        // "CONTROLAXE": "S" or "C" the allowance control
  FText<5> REVCONDIC;         // "RevCondic": "S" tests the allowance type's conditioner
  FText<5> PROPORCOM;         // "ProporCom"
  FText<4> SIEMPREPROP;       // "Rt:SiempreProp": "S" the grouping proportion in place of RCALL
  Text<4> AHEPORC;            // "AhePorc": "S" a savings share is a percentage of the associated
  FText<5> AGRUPBASE;         // "AgrupBase": the base grouping of a reported percentage
  FText<4> RESTINT;           // "RestInt": "S" takes the loan's interest already posted off
  FText<4> RESTAMORT;         // "RestAmort": only for loans of this amortisation type
  double PORCPAG = 0;         // "PorcPag" / 100: the percentage the counted days are paid at
  FText<5> LIQREG;            // "LiqReg": "S" the uncounted days stay paid on vacation
  double DIASTOPE = 0;        // "DiasTope": days of each absence counted at the percentage
  Text<20> DIASVERIFICAR;     // "DiasVerificar": records loaded (V, I, A, T)
  Text<20> DIASPAGAR;         // "DiasPagar": records each day is compared with
  Text<4> NOPAGAUS;           // "NoPagAus": "S" absence days are never paid
  FText<5> SIN31;             // "Sin31": "S" a 31st is no day of the window
  FText<5> REVISAVAC;         // "RevisaVac": not "N" extends the window to the return
  FText<8> TIPAUS;            // "TipAus": the kinds of absence time measured
  Text<4> MNJDIASING;         // "MnjDiasIng": "S" adds the days before hiring
  Text<4> CPTDIARESTAR;       // "CptDiaRestar": the concept of the lost Sunday hours
  Text<4> CPTDIARDOM;         // "CptDiaRdom": the concept of the Sunday surcharges
  Text<4> CTROLDIA31;         // "CtrolDia31": "S" the day-31 control
  Text<4> RESTADIASVACFEB;    // "RestaDiasVacFeb": completes February to 30 vacation days
};

// Local data of LQ003 that are not concept variables.
struct LOC_Lq003 {
  Day F_INI = 0;             // first day counted by the days proportion
  std::int32_t DIASLAB = 0;  // days counted
  double VALORPROP = 0;      // proportioned value and hours
  double HORASPROP = 0;
  double TIEMPO = 0;         // hours of a full period (the grouping-hours proportion)
  Text<4> CONCEPTO;          // the concept code saved by VALORICEBAS
  FText<4> CONCEPTO_ORG;     // code, type and value saved by the integral-salary split
  Text<1> TIPO_ORG;
  double VALOR_ORG = 0;
  double DESCUENTO = 0;      // the period's movements of LOC:CONCEPTO for the same loan
  double VALOR = 0;          // the percentage base of a loan instalment
  FText<20> AGRUPADEV;       // the groupings of the bonus fund's earnings and deductions
  FText<20> AGRUPADED;
  double VLRDEV = 0;
  double VLRDED = 0;
  Text<10040> FILTRADO;      // the statement text
  Text<4> PTIPDIA;           // the day type the vacation days count: always empty here
  std::int32_t DIASPRD = 0;  // days of the allowance's basis
  double VLRDIA = 0;         // the allowance's daily value
  Day F_REG_R = 0;           // the return date, the 31st when the return is on the 1st after it
  Day F_INI_CAL = 0;         // the range the day counter counts
  Day F_FIN_CAL = 0;
  Day F_ULT_REG = 0;         // the previous spell's return in the spell walk
  double DIAS_PROPORCION = 0;  // days gathered over the spells
  Day F_SAL_R_I = 0;         // the employee's own leave, return and state during the walk
  Day F_REG_R_I = 0;
  std::int32_t W_VAC = 0;
};

// The beginning of a statement over the run identity's movements of the employee: `select`
// (such as "SELECT *") from MLQ with the payroll type, class, year, month, period and employee,
// every value quoted by FNSQLFMT.
std::string periodMovements(const char* select);

// The band table of the allowance day bands: the value of rule `rule` ('A' to 'D') for d days
// beyond the first 30, V being the allowance of a fortnight; `daysLeft`, when given, receives d
// less what the band subtracts (DIASLABAD#).
double bandValue(char rule, int d, double V, int* daysLeft = nullptr);
// The days from `from` to `to`, both included: calendar days, or on the commercial calendar
// months of 30 days (a day of the month above 30 counted as the 30th).
std::int32_t countDays(Day from, Day to, bool commercial);

class Lq003Module {
 public:
  // The whole procedure (lq003.cpp).
  void run();

  // The main routine and its pieces (lq003.cpp).
  void LIQUIDA();
  void VERCONDICIONADOR();
  void CLT_SI_PAGA();
  void postGroup();
  void contextRule();
  // True when the group in the buffer ends before the entry now in the buffer.
  bool groupBreaks() const;

  // The associated-concept pass of the operation-"3" entries (associated.cpp).
  void CONCEPTOSASOCIADOS();
  void VE_CPTO_ASOC();
  void VERMODULOS();
  // True when the credit's instalment row of the entry was found (then it is in LIB).
  bool HALLARASCLIB();

  // The balance controls of the referenced module (module_controls.cpp).
  void BUSCAR_BASE_MSP();
  void CTL_PRESTAMO();
  void RESTAROTRDED();
  void RESTAROTRDEDINT();
  void CTLAHE();
  void CTL_BONIFICA();
  void SALDO_BONIFICA();
  // The sum of the period's earnings (or deductions) of `grouping` into `sum`, through WDUM.
  void sumOfGrouping(const std::string& grouping, double& sum);

  // Valuation (valuation.cpp).
  void VALORIZE();

  // The absence time of a novelty (absence_time.cpp): reduces the entry's `hours` and `value`.
  void BUSCARAUSPRD(double& hours, double& value);
  void REV_NOV();
  void RESTARTIEMPO();
  void PIERDEDIAS();
  void PAGARECARGOSDOM();

  // The allowance by days (allowance.cpp): the allowance of the entry in the buffer, or
  // `reported` when the concept is no allowance or the entry has no value.
  double AUXILIO(double reported);
  bool VER_VAC();
  void MANEJOFEBRERO_();
  void BUSNOVESP();
  template <class Table, class Row>
  bool loadDays(Table& table, const char* name, const std::string& statement, Row&& row);
  void CARGAVAC();
  void CARGAINE();
  void CARGAAPE();
  void RESTADIAS();
  void countDay(Day first);
  void SUMADIA();
  void VE_DIA_VAC();
  bool VE_DIA_VAC_V();
  void VE_DIA_INE();
  void VE_DIA_APE();
  // The share of the group's allowances in the value being posted (groupAllowance_d,
  // allowanceShare_): cleared with a new group; taken when GLO:W_VLR_LIQ becomes the group's
  // value; lowered when the controls add an amount that is no allowance by days (an associated
  // value, the concept's earlier reported value) to it (lq003.cpp).
  void clearGroupAllowance() { groupAllowance_d = allowanceShare_ = 0; }
  void takeAllowanceShare();
  void addCarriedValue(double amount);

  // Posting controller (controller.cpp).
  void MVTLIQ();
  void REV_COND();

  // The allowance day bands (day_bands.cpp).
  void PROPORCION();
  void PROPORCION_COMP();
  void dayBands(bool comp);
  void applyRule(char rule, bool commercialMonth);
  std::int32_t daysFromReturn(Day to) const;
  void spellWalk(double V);
  void VER_VAC_COND2();
  void BUSCARDIASLAB();
  void FEBRERO();
  void CTL_AUXILIO();
  void PROPORCION_AGR();
  void DISTRIBUIRINT();

  // The proportion to the hours paid and the day-31 control (paid_hours.cpp).
  void VERPROP();
  void CTROLDIA31();
  void VAC_ESP();
  void MANEJOFEBREROVAC();

  // Posting chain (posting_chain.cpp).
  void O_MVTLIQ_();
  void PROPORCIONAL();
  void CONTROLF_CAMBIO();
  void PROPOR_BRIMOTE();
  void AJUSTMIN();
  void BUSCAR_BASE();
  void BUSCAR_LQD();
  void VALORICEBAS();

  // The movement writer behind every posting of LQ003 (veks::O_MVTLIQ), unless a read of the
  // library or of the data library failed during this call or one of LQ003's statements
  // failed: then nothing is posted, with one always-written trace row.
  bool writeMovement();

  // Concept variables of the concept being liquidated (its own even while another code stands in
  // the entry for a side posting).
  std::string var(std::string_view name, VariableKind kind = VariableKind::Plain) const {
    return vars_.asRead(name, kind);
  }
  template <class MakeLine>
  void debug(MakeLine&& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  std::string conceptCode() const { return vars_.conceptCode(); }
  std::string employee() const;
  // The concept counts days on the commercial calendar of 30-day months ("TipCld" "C", the
  // payroll's calendar when blank).
  bool commercialCalendar() const { return rt::eqCode(TBC.TIPCLD.raw(), "C"); }
  // "PagaDiasFeb" (read into the group, trimmed, upper case) as the allowance and the days
  // proportion read it: "N" never completes February to 30 days, another value does, and blank
  // follows the calendar, completing the 30-day February of the commercial calendar only.
  bool completesFebruary();

  GRPTBC_Lq003 TBC;
  LOC_Lq003 LOC;
  ConceptVariables vars_;
  PostingGuard guard_{"LQ003"};

  // Work values of the procedure body and LIQUIDA.
  std::int32_t notLiquidated_n = 0;  // 1: the gate refused the period
  Text<32> associatedMarker;         // "1": an entry of operation "3" waits for the associated pass
  double W_HRS_d = 0;                // W_HRS$, W_VLR$: hours and value of the group being gathered
  double W_VLR_d = 0;
  std::int32_t Rmpto_n = 0;          // Rmpto#: 1 = the reference number does not break a group
  double austotales_d = 0;           // austotales$: absence hours subtracted in this call
  std::int32_t N_N_n = 0;            // N_N#, I#: the entry valued and the entry read next
  std::int32_t I_n = 0;
  double wVlrPgd_d = 0;              // wVlrPgd$: the paid base of CLT_SI_PAGA
  TBN_Entry groupLast_;              // the group's last entry, in the buffer while it is posted
  TBN_Entry following_;              // the entry after the group, put back after the posting
  Day XXW_F_CAMBIO = 0;              // GLO:W_F_CAMBIO as found, put back at the end
  PeriodGate gate_;                  // the common period gate

  // Posting controller.
  std::int32_t CONTINUARCall_n = 0;   // CONTINUARCall#: 1 = the restriction step runs
  std::int32_t CONTINUAPROPOR_n = 0;  // CONTINUAPROPOR#: hired or contract ending in the period
  std::int32_t SALIRPORVAC_n = 0;     // SALIRPORVAC#: the allowance type's verdict
  double wHrsPgd_d = 1;               // wHrsPgd$, whrsPro$: the paid-hours proportion
  double whrsPro_d = 1;
  double Fact_d = 1;                  // Fact$: pay factor of the working-day code
  double Sal_d = 0;                   // Sal$: balance of the module that limits the value
  double w_Base_H_d = 0;              // w_Base_H$: hours of the grouping Rt:Agrup_Cpt_BH
  double GLOW_VLR_LIQ_d = 0;          // GLOW_VLR_LIQ$: the grouping-proportioned value
  Text<4> AGRUP_CPT_BH;               // "Rt:Agrup_Cpt_BH" (RT:AGRUP_CPT_BH)
  FText<5> MNJTERCERO;                // "LIQ:MNJTERCERO" (LIQ:MNJTERCERO)
  // The balance control of the module left nothing to pay (an allowance, a loan or a bonus fund
  // without balance, a savings plan that refuses the refund): the group posts nothing.
  bool moduleLeftNothing_ = false;

  // The associated-concept pass.
  double V_Aso_d = 0;     // V_Aso$: available value of the associated concept
  double V_AsoOrg_d = 0;  // V_AsoOrg$: its value in the period before what others took
  double V_AsoACU_d = 0;  // V_AsoACU$: what the other concepts associated with it took
  double SldCuo_d = 0;    // SldCuo$: unpaid part of an instalment row
  std::int32_t CapInt_n = 0;  // CapInt#: "CapMasInt", the balance includes the insurance

  // The absence time of a novelty.
  Day FNOVEDAD_n = 0;            // FNOVEDAD$: the day measured
  std::string dayType_;          // its day type
  AbsenceTimeOfDay dayTime_;     // wHrsAus$, wDiaInc$, wDiaVac$ of that day
  double wHrsAusT_d = 0;         // wHrsAusT$: absence hours found
  double wDiaIng_d = 0;          // wDiaIng$: days before hiring
  double lostSundayHours_d = 0;  // hours of the Sundays lost
  double DiasPerdidos_d = 0;     // DiasPerdidos$
  bool sundaysPosted_ = false;   // the Sundays of this call are posted

  // The allowance by days.
  Day GLOF_INICIAL_n = 0;      // GLOF_INICIAL, GLOF_FINAL: the window before revision
  Day GLOF_FINAL_n = 0;
  Day F_Ini_n = 0;             // F_Ini$: the day examined
  Day FFINREV_n = 0;           // FFINREV$: the revised last day
  std::int32_t DiaPrd_n = 0;   // DiaPrd#: days to examine
  std::int32_t DIASFEB_n = 0;  // DIASFEB#: the February completion
  std::int32_t tnmdias_p_n = 0;  // tnmdias_p#: days of the window for payment
  double Dias_d = 0;           // Dias$: counted days (paid at the percentage)
  double DiasN_d = 0;          // DiasN$: uncounted days (not paid)
  double DIASLABAUX_d = 0;     // DIASLAB: days paid in full
  double DIASCTL_d = 0;        // DIASCTL$: the day's ordinal in its range
  // The allowances by days of the group's entries (each already the employee's days of the
  // period), and their share of the value being posted (GLO:W_VLR_LIQ), which the posting
  // chain's days proportion does not take again; the rest of the value it proportions. The
  // controls that cap, cut or proportion the value as a whole keep the share;
  // addCarriedValue lowers it.
  double groupAllowance_d = 0;
  double allowanceShare_ = 0;
  bool chkVac_ = false, chkIne_ = false, chkApe_ = false;  // "DiasPagar"
  bool dayCounted_ = false;
  std::vector<std::pair<Day, Day>> qvac_, qine_, qape_;  // the day queues

  // The allowance day bands.
  std::int32_t DIASLAB_n = 0;     // DIASLAB#: days of the last day count
  int DIASLABAD_n = 0;            // DIASLABAD#: d less what the band subtracted
  std::int32_t sumdiasfEB_n = 0;  // sumdiasfEB#: days completing February to 30

  // The proportion to the hours paid and the day-31 control.
  double wHrsPgdAnt_d = 0;     // wHrsPgdAnt$: hours paid earlier in the month
  Day DIA31_n = 0;             // DIA31$, FECHA31$: the last day of the month, its 31st
  Day FECHA31_n = 0;
  double whrsAus_d = 0;        // whrsAus$, wDiaAus$, wDiaInc$, wDiaVac$: absence hours and the
  double wDiaAus_d = 0;        // days of absence, incapacity and vacation on the 31st
  double wDiaInc_d = 0;
  double wDiaVac_d = 0;
  Day f_ini_n = 0;             // f_ini$, f_fin$: the range VAC_ESP counts
  Day f_fin_n = 0;
  Day FS_R_n = 0;              // FS_R$, FR_R$: one vacation's part inside it
  Day FR_R_n = 0;
  std::int32_t wTtlV_n = 0;    // wTtlV#: days counted in one vacation
  std::int32_t sumdiasVAC_n = 0;  // sumdiasVAC#: February completion days
  std::int32_t febreroVac_n = 0;  // MANEJOFEBREROVAC has run in this call

  // Posting chain.
  std::int32_t quitarIngreso_n = 0;  // quitarIngreso#: 1 = the count starts at the hiring date
  double SalMesProp_d = 0;           // SalMesProp$: the proportional monthly salary
  bool prorate_ = true;              // false while VALORICEBAS posts hours already proportioned
};

}  // namespace tobra::concepts::lq003_detail
