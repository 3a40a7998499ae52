// LQ010, the benefit template: the procedure's class, shared by the files of its folder (internal
// to the procedure; the exported entry point is lq010.h).
//
//   lq010.cpp                 the procedure, its main calculation LIQUIDA and the helpers
//   template_rows.cpp         the template and its row, the indicated row and the split at a
//                             salary change
//   fixed_values.cpp          the fixed value of a row: whole or spread over the month, the cap
//                             step and the movement's base
//   vacation_restriction.cpp  the vacation restriction of the concept and its rows, the month
//                             review, the conditioner window and the absence search
//   posting.cpp               the posting through the restriction layer and the day 31
//   salary_forms.cpp          flexible and integral salary, indicator pay, the equality factor,
//                             the calculated row and the hours proportion
//   reduction.cpp             the absence, incapacity and vacation reduction of a row, the
//                             income control and the arithmetic averages
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "platform/data/tables/salary.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq010_detail {

using rt::Day;
using rt::FText;
using rt::Text;

// The concept variables of LQ010 (its group of TBC: fields), cleared at every call. Each is read
// at the step that needs it.
struct GRPTBC_Lq010 {
  std::uint8_t DEBUG = 0;      // "Debug"
  std::uint8_t N_CON_PER = 0;  // "N_Con_Per": period-conditioner slot
  FText<1> RESTVAC;            // "RestVac"
  FText<1> NPAG;               // "Npag"
  FText<1> CTL_ING;            // "Ctl_Ing"
  Text<4> MNJNOVREP;           // "MnjNovRep" (kind "Ag")
  Text<4> TPREPORTADO;         // "TpReportado" (kind "Ag")
  FText<4> CPTEMPC;            // "CptEMPC" (kind "Ag"): the row of another concept pays this one
  Text<4> CPTGRABADO;          // "CptGrabado" (kind "Ag")
  Text<4> TPVLREMPC;           // "TpVlrEMPC": "P" percentage method
  FText<12> DIASLABREG;        // "DiasLabReg": day classes of the days to subtract ("NDA")
  FText<4> TPVLRFIJO;          // "TpVlrFijo": "M" spread over the month
  FText<1> RESTAUSINCVAC;      // "RestAusIncVac"
  Text<4> TPTOPE;              // "TpTope"
  Text<4> MNJTOPE;             // "MnjTope": "G" the whole row over the cap
  Text<4> RFTEPROMEDIO;        // "RftePromedio"
  Text<4> AGRSALARIO;          // "AgrSalario" (kind "Ag"): salary for the cap
  Text<20> SALARIOSTOPE;       // "SalariosTope"
  double NSALTOPE = 0;         // "NSalTope"
  FText<4> AGRUP_CPT_BH;       // "Agrup_Cpt_BH" (kind "Ag")
  Text<4> REVISAMES;           // "Revisames": "M" month review
  Text<4> AGRUPPAGO;           // "AgrupPago": grouping of what was paid in the month
  Text<4> VERIFICACONPER;      // "VerificaConper"
  Text<4> TIPODEDIASINC;       // "TipodeDiasInc": "M" the month's window
  FText<1> BUSINCPRDANT;       // "BusIncPrdAnt"
  FText<12> TIPOSDEDIAS;       // "TiposdeDias": day classes of the absence search
  FText<3> TIPODIASREST;       // "TipoDiasRest": which counts the search collects
  Text<4> MNJSALARIO;          // "MnjSalario" (kind "Ag")
  FText<4> APLICFACTIGU;       // "AplicFactIgu" (kind "Ag")
  double FACTOR = 0;           // "Factor" (kind "Ag"): eight implied decimals
  Text<4> FACT_PRES;           // "FACT_PRES": "S" or "D" the benefit factor out of the salary
  Text<4> FACT_PRES_EQ;        // "Fact_Pres": "S" the same for the equality factor
  FText<4> TOPEHRS;            // "TopeHrs" (kind "Ag")
  FText<4> LIMITAHRS_TNM;      // "LimitaHrs_Tnm"
  Text<4> TPPORC;              // "TpPorc"
  double PORCSS = 0;           // "PorcSS" / 100
  FText<12> TPORDINARIO;       // "TpOrdinario": ordinary days "M" or "P"
  Text<4> RFTEPROMRESTO;       // "RftePromResto": "R" the average stays
  Text<4> MNJDIA31;            // "MnjDia31": "C" by concept, "A" by grouping
  Text<4> CPTDIA31;            // "CptDia31"
  Text<4> BASEDIA31;           // "BaseDia31": "A" the value before the restriction
  Text<4> AGRDIA31;            // "AgrDia31" (kind "Ag")
};

// Local data of LQ010 that are not concept variables.
struct LOC_Lq010 {
  double REPORTADO = 0;        // LOC:REPORTADO: reported value set aside before the calculation
  double W_SALH_ACT = 0;       // LOC:W_SALH_ACT: hourly salary of the calculation
  Text<40> HSLCNMED;           // LOC:HSLCNMED: template identifier used to read the row
  Text<10040> FILTRADO;        // LOC:FILTRADO: the statement being sent
  Day FINICIAL = 0;            // LOC:FINICIAL .. LOC:FFINAL: window of the absence search
  Day FFINAL = 0;
  std::int32_t HORASANT = 0;   // cleared by the split; not read afterwards
  std::int32_t HORASDES = 0;
  double SALARIO = 0;          // LOC:SALARIO, LOC:SALARIOMES, LOC:SALARIOMES70
  double SALARIOMES = 0;
  double SALARIOMES70 = 0;
  Text<1> PTIPDIA;             // LOC:PTIPDIA: the day class being searched
  std::uint8_t CONDPER = 0;    // LOC:CONDPER: slot of the conditioner in force
  Text<4> CONCEPTO;            // LOC:CONCEPTO: the entry's code kept while another is posted
  double TIEMPO = 0;           // LOC:TIEMPO: hours the grouping hours are measured against
  double CUMPLIM = 0;          // LOC:CUMPLIM: compliance with the target, in percent
};

class Lq010Module {
 public:
  void run();

  // The main calculation (lq010.cpp).
  void LIQUIDA();

  // Template and rows (template_rows.cpp).
  void PLANTILABENEF();
  void BUSCARPLANTILLA();
  // Reads the row of `templ` and `rowConcept` by key into EMPC: the data library's code; a
  // failed read (other than a missing row) is traced and nothing is posted for the concept.
  int readRow(const std::string& templ, const std::string& rowConcept);
  void BENEFICIOINDICADO();
  void CAMBIO_SAL();
  double RESTARALL(Day from, Day to);  // days to subtract in [from, to]

  // Fixed values (fixed_values.cpp).
  void VALORFIJO();
  void FIJOMES();
  void PORAGRUPACION();
  void SOLOGRABADO();

  // Vacation restriction and conditioner window (vacation_restriction.cpp).
  void RESTRICCIOVAC();
  void REVISAMES();
  void CONDICIONADOR();
  void PERIODO();
  void MES_();
  void BUSCARAUSVACINC();

  // Posting (posting.cpp).
  void MVTLIQ();
  void MANEJODIA31();
  void PORCONCEPTO31();
  void PORAGRUPACION31();

  // Salary forms, the calculated row and the hours proportion (salary_forms.cpp).
  void VERSALFLEXIBLE();
  void SALARIOINTEGRAL();
  void INTEGRAL();
  void FACTORIGUALDAD();
  void INDICADORES();
  void BENEFICIOCALCULADO();
  void VERPORCENTJE();
  void SEGUMATRICULA();
  void PROPORCION();

  // Reduction, income control and averages (reduction.cpp).
  void RESTAUSINCVAC();
  void HALLARORD_DIASTTL();
  void CONTROLINGRESO();
  void VERINGRESO();
  double DISCALENDARIO(Day from, Day to) const;
  void VERPROMEDIOARIT();
  void VERRESTOPROMARIT();

  GRPTBC_Lq010 TBC;
  LOC_Lq010 LOC;
  ConceptVariables vars;          // the variables of the concept of the current entry
  EMPC_Record EMPC1;              // EMPC1:RECORD: the previous template's row
  PeriodGate gate;                // the vacation rule of RESTRICCIOVAC (steps 2 and 3)

  // Working values (cleared on entry).
  std::int32_t W_REP_n = 0;       // W_REP#: values reported for the concept
  std::int32_t calcular_n = 0;    // calculate switch: 1 = the template calculation runs
  bool notLiquidated = false;     // the not-liquidated switch of the vacation restriction
  double Diast_d = 0;             // period days
  double Fact_d = 0;              // working-day factor
  std::int32_t CAMBIOSAL_n = 0;   // CAMBIOSAL#: 1 = the row is split at the salary change
  double diasAntes_d = 0, diasDespues_d = 0;    // split at the salary change
  double valorAntes_d = 0, valorDespues_d = 0, valorCambio_d = 0;
  double Npermes_d = 0;           // Npermes$: periods in the month
  double SlrTope_d = 0;           // SlrTope$: salary for the cap
  double VlrTop_d = 0;            // VlrTop$: the cap
  double mesTotal_d = 0;          // month total of the month review
  double RstDia_d = 0;            // days found by the month review
  double wHrsAus_d = 0, wDiaInc_d = 0, wDiaVac_d = 0;  // counts of the absence search
  std::int32_t condSwitch_n = 0;  // conditioner switch of CONDICIONADOR
  double ValorLIQANTESRst_d = 0;  // ValorLIQANTESRst$: the value before the restriction
  double Valordia31_d = 0;        // Valordia31$
  double Porctje_d = 0;           // percentage of a calculated row, as a fraction
  double wTtlDia_d = 0;           // wTtlDia$: ordinary days of the reduction
  double dIASiNG_d = 0;           // dIASiNG$: days outside the employment
  double diasC_d = 0;             // diasC$: day difference
  std::int32_t ctlSwitch_n = 0;   // income-control switch: 1 = entry, retirement or first pay
  double Valordia_d = 0;          // Valordia$
  double Promarit_d = 0;          // Promarit$: the concept's average
  double WVLRLIQ_d = 0;           // WVLRLIQ$: the value before the averages

  PostingGuard guard_{"LQ010"};

  template <class MakeLine>
  void debug(MakeLine&& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  std::string conceptCode() const;
  std::string employee() const;
  // The procedure's report of a failed statement on `table` (the text in LOC:FILTRADO): nothing is
  // posted for the concept afterwards.
  void failedStatement(std::string_view table);
};

}  // namespace tobra::concepts::lq010_detail
