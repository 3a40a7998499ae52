// LQ012, the employee association: the procedure's class, shared by the files of its folder
// (internal to the procedure; the exported entry point is lq012.h).
//
//   variables.h/.cpp          the group of 88 concept variables, declared once as a table
//   lq012.cpp                 the procedure, its main calculation LIQUIDA, the first-liquidation
//                             search and the month reconciliation
//   association.cpp           the association row: its lookup, filters, value and the time
//                             proportion
//   fixed_values.cpp          the fixed value of the row: whole, spread over the month or with the
//                             day 31
//   vacation_restriction.cpp  the vacation restriction of the concept and of its row, the month
//                             review, the conditioner window and the absence search
//   posting.cpp               the posting through the restriction layer, under another concept
//   reduction.cpp             the absence, incapacity and vacation reduction of the row, its
//                             ordinary days, the fixed value by hours, the income control and
//                             the arithmetic averages
//   hours.cpp                 flexible and integral salary, the hours paid in the month and
//                             the day 31 of the hour base
//   percentage.cpp            the percentage methods of a row with a percentage
//   bases.cpp                 the bases of the percentage methods and the deduction cap
//   flexible.cpp              the flexible quota of the table-based contribution
//   controls.cpp              the controls of the value: cap and excess, withheld payment,
//                             pay by days, non-taxed part, absences, proportion by salary
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "concepts/common/concept_variables.h"
#include "concepts/common/day31_control.h"
#include "concepts/common/posting_guard.h"
#include "concepts/employee/lq012/variables.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq012_detail {

using rt::Day;
using rt::Text;

// Locals of the procedure (all blank or 0 on every call).
struct LOC_Lq012 {
  Text<4> RSPTAVLR;          // TBC:RSPTAVLR: "Liq:RsptaVlr"
  double REPORTADO = 0;      // LOC:REPORTADO: the reported values set aside
  Text<1> IND_P_LIQ;         // LOC:IND_P_LIQ: "1" on the employee's first liquidation
  Text<5> INDDIASPEND;       // LOC:INDDIASPEND
  std::uint8_t SWCOND = 0;   // LOC:SWCOND: 0 no conditioner, 1 it allows the period, 2 it excludes it
  Text<4> CPT_ASE;           // LOC:CPT_ASE: concept under which the row is looked up
  double TIEMPO = 0;         // LOC:TIEMPO: reference hours of the time proportion
  double W_SALH_ACT = 0;     // LOC:W_SALH_ACT: hourly salary of the percentage methods
  Day FINICIAL = 0;          // LOC:FINICIAL .. LOC:FFINAL: window of the absence search
  Day FFINAL = 0;
  Text<1> PTIPDIA;           // LOC:PTIPDIA: the day class being searched
  std::uint8_t CONDPER = 0;  // LOC:CONDPER: slot of the conditioner in force
  Text<10040> FILTRADO;      // LOC:FILTRADO: the statement being sent
  Text<20> CPTOORG;          // LOC:CPTOORG, LOC:TIPOORG: the entry's code and type while posting
  Text<1> TIPOORG;
  double DIVISORDIAS = 0;    // LOC:DIVISORDIAS: divisor of the day value of the reduction
  Text<4> AGRUPACION;        // LOC:AGRUPACION: grouping handed to PERIODOANTERIOR
  // Work values of the percentage methods.
  double DEDUCCION = 0, SALARIO = 0, SALMES = 0, VALTOPE = 0;
  double APORTE = 0, APORTES = 0, APORTE1 = 0, APORTE2 = 0;
  double VALORPAG = 0;       // LOC:VALORPAG: the value as CONTROLTOPE found it
};

class Lq012Module {
 public:
  void run();

  // Main calculation (lq012.cpp).
  void LIQUIDA();
  void BUSCAPRILIQ();
  void excessConceptMissing();
  void MONTHRECONCILIATION();  // step 16 of LIQUIDA; false from reconciled_ when 17 must not run
  static double roundByCode(double value, std::string_view roundingCode);

  // The association row (association.cpp).
  void LQASO_();

  // Fixed values (fixed_values.cpp).
  void VALORFIJO();
  void FIJOMES();

  // Vacation restriction and conditioner window (vacation_restriction.cpp).
  void RESTRICCIOVAC();
  void REVISAMES();
  void VERVACACIONES();
  void CONDICIONADOR();
  void PERIODO();
  void MES_();
  void BUSCARAUSVACINC();
  // True when the days of the span before the employee's entry come off: the seniority date
  // falls after `from` and on or before `to`, and "CtrolIng" (read here, "S" when blank) is "S".
  bool entryInside(Day from, Day to);

  // Posting (posting.cpp).
  void MVTLIQ();
  // "NnvPenComp" "S" and a value carried in that no posting of this call has added yet.
  bool carriedInToAdd() const;
  void addCarriedIn();

  // Reduction of the row, ordinary days, fixed value by hours, income control and averages
  // (reduction.cpp).
  void RESTAUSINCVAC();
  void AJUSTAVAC();
  void HALLARORD();
  void QUITARSABADOS(Day d);
  void FIJO_BASE_HORAS();
  void PERIODOANTERIOR();
  void CONTROLINGRESO();
  void VERPROMEDIOARIT();
  void VERRESTOPROMARIT();

  // Salary forms, hours paid and the day 31 (hours.cpp).
  void VERSALFLEXIBLE();
  void SALARIOINTEGRAL();
  void PAGAMES();
  void CTROLDIA31();

  // The amount without the benefit part of an integral salary ("FACT_PRES" "S" or "D"), or as
  // it stands.
  double withoutBenefitPart(double amount);

  // The percentage methods (percentage.cpp).
  void PORCENTAJE();
  void methodMA();
  void methodFlexibleSalary(bool onlyFlexiblePart);  // "BF", "SF"
  void methodTT();

  // Their bases and the deduction cap (bases.cpp).
  void BASE_HORAS();
  void PROMEDIO();
  void BASEV();
  void SUMA_MES();
  void VERAJUSTESNVN();
  void TOPE_DEDUC();
  void HALLARBSCPRD();
  double vacationDaysOf(Day from, Day to, std::string_view dayClass);

  // The flexible quota (flexible.cpp).
  void FLEXIBLE();
  void FLEXINTEGRAL();

  // The controls of the value (controls.cpp).
  void VERTOPE();
  void VERAGRUPNOPAGAR();
  void VERIFICADIAS();
  void CONTROLTOPE();
  void CONTROLAUSENCIAS();
  void CASO_RUFIOTAN();
  void CASO_TABLA_IMP();
  void PROPOR_BRIMOTE();

  GRPTBC_Lq012 TBC;
  LOC_Lq012 LOC;
  ConceptVariables vars;  // the variables of the concept of the current entry

  // Working values (0 at the start of every call).
  std::int32_t W_REP_n = 0;    // W_REP#
  std::int32_t exit_n = 0;     // exit#: 1 = the concept is not liquidated
  std::int32_t NOCON_n = 0;    // NOCON#: 1 = the first liquidation overrode the conditioner
  std::int32_t sige_n = 0;     // sige#: 1 = the calculation goes on after the reported values
  std::int32_t DEVOL_n = 0;    // DEVOL#: 1 = the month review found days to give back
  std::int32_t vacMark_n = 0;  // vacation mark: 1 = the vacation test of one spell failed
  std::int32_t spellsPassed_n = 0;
  std::int32_t condSwitch_n = 0;
  double Wvlrpagado_d = 0;     // Wvlrpagado$: what AgrupPago already paid in the month
  double RstDia_d = 0;         // RstDia$: days found by the month review
  double whrsAus_d = 0, wDiaInc_d = 0, wDiaVac_d = 0;  // counts of the absence search
  std::int32_t wDiaing_n = 0;  // wDiaing#: days of the window before the seniority date
  double w_Base_V_d = 0;       // w_Base_V$
  double Fact_d = 0;           // Fact$: working-day factor
  double w_Base_H_d = 0;       // w_Base_H$: hour base of the time proportion
  double w_HrsRest_d = 0;      // w_HrsRest$
  double w_Base_HInt_d = 0;    // w_Base_HInt$
  double Hpagado_d = 0;        // Hpagado$
  double FiniCtling_d = 0, FfinCtling_d = 0;
  double Npermes_d = 0;        // Npermes#: whole periods in the month
  double WVALORDIA_d = 0;      // WVALORDIA$: day value of the reduction and the income control
  double wTtlDia_d = 0;        // wTtlDia$: ordinary days
  std::int32_t Diaing_n = 0;   // Diaing#: days from the seniority date to the period start
  std::int32_t daysOfType_n = 0;  // days of the type (HALLARORD, QUITARSABADOS)
  double DIAST_d = 0;          // DIAST$: days paid by the income control
  double DIVISORVLR_d = 0;     // DIVISORVLR$: days the monthly value is divided by
  std::int32_t ctlSwitch_n = 0;  // income control: 1 = entry or retirement in the period
  double Promarit_d = 0;       // Promarit$: the concept's average
  double WVLRLIQ_d = 0;        // WVLRLIQ$: the value before the averages
  double ValorAgrupacion_d = 0;  // ValorAgrupacion$: the grouping before the period
  double hourDivisor_d = 0;    // hours of a month or of a period (FIJO_BASE_HORAS)
  double w_SalhAct_d = 0;      // w_SalhAct$: salary of the percentage methods
  double w_VlrAgr_d = 0;       // w_VlrAgr$: value of a grouping
  double wBscPrd_d = 0;        // wBscPrd$: basic salary of the period
  double w_VlrAgrded_d = 0;    // w_VlrAgrded$: deductions already made
  double w_Vlrnvn_d = 0;       // w_Vlrnvn$: novelty adjustment of a base
  double w_VlrACU_d = 0;       // w_VlrACU$: the month's part from earlier liquidations
  double SalMes_d = 0;         // SalMes$: monthly salary of the table-based contribution
  double wAusPrd_d = 0;        // wAusPrd$: absence hours of the span
  std::int32_t w_TImp_n = 0;   // w_TImp#: rate-table row found
  double flexQuota_d = 0;      // the flexible quota total
  double porcFlex_d = 0;       // the factor of "PorcFLEX" (the percentage over 100)
  double excess_d = 0;         // the value above the cap of VERTOPE
  double controlBase_d = 0;    // base of the grouping of a control
  double baseCap_d = 0;        // CONTROLTOPE's cap of the base (traced only)
  double nonTaxedCap_d = 0;    // CONTROLTOPE's non-taxed cap
  VacationDayCount vacationDays_;  // the February vacation rule, once per call
  // The run period, vacation state and dates kept while the previous month is reviewed
  // ("Revisames" "MA"); AJUSTAVAC puts them back.
  struct SavedPeriod {
    bool held = false;
    Day F_INICPR = 0, F_FINCPR = 0, F_SAL_R = 0, F_REG_R = 0;
    std::uint8_t W_VAC = 0;
    std::string IND_DINERO;
    const veks::GLOQVAC_Queue* spells = nullptr;
  } saved_;
  // The spells of the reviewed month, built when a month is reviewed: a spell is a large record
  // (its day vector), and most calls review none.
  std::unique_ptr<veks::GLOQVAC_Queue> previousMonthSpells_;
  // The register holds the carried-in value that step 3 of the procedure placed there (not
  // cleared since): step 11 of LIQUIDA does not add it a second time.
  bool carriedInHeld_ = false;
  // With "NnvPenComp" "S" the posting step adds the carried-in value: once per call, whichever
  // posting (the cap's or the final one) comes first.
  bool carriedInPosted_ = false;
  bool reconciled_ = false;    // the month reconciliation ended LIQUIDA before step 17

  PostingGuard guard_{"LQ012"};

  template <class MakeLine>
  void debug(MakeLine&& line) const {
    if (TBC.number(Tbc::DEBUG) != 0) data::trace(line());
  }
  std::string conceptCode() const;
  std::string employee() const;
  void read(Tbc f) { TBC.read(f, vars); }
  void failedStatement(std::string_view table);
};

}  // namespace tobra::concepts::lq012_detail
