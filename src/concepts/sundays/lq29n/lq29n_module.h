// LQ29N, Sundays and holidays paid by days: the procedure's class, shared by the files of its
// folder (internal to the procedure; the exported entry point is lq29n.h).
//
//   lq29n.cpp        the procedure, its main flow (the vacation exclusion, the reported values
//                    and their handling code, the day calculation's factors), the hours of a
//                    day and the hourly salary, the reported hours valued, the posting step
//   day_counts.cpp   the holidays and Sundays of the period less what the employee lost of them
//                    (absence, incapacity, a lost Sunday, vacation, days after retirement), the
//                    count controlled by the hours worked, the days before a late vacation leave
//   proportion.cpp   the end subtraction by a grouping of the run (with the unpaid hours under
//                    another concept) and the hours made proportional by a rule code
#pragma once

#include <cstdint>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "platform/data/globals.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq29n_detail {

using rt::Day;
using rt::FText;
using rt::Text;

// The concept variables of LQ29N (its group of TBC: fields), cleared at every call; a field is
// filled when the routine that reads its variable runs. DIASSEM and TIPNOR are never read.
struct GRPTBC_Lq29n {
  FText<4> AGRUP_CPT_BA;        // "Agrup_Cpt_BA" (kind "Ag"): grouping whose value is averaged
  FText<4> AGRUP_CPT_BH;        // "Agrup_Cpt_BH" (kind "Ag"): grouping of the base hours
  FText<4> AGRUP_RSTA;          // "Agrup_Rsta" (kind "Ag"): grouping of the end subtraction
  FText<1> PROMEDIO;            // "Promedio": "P" average hourly salary
  FText<1> AJUSTA_BAS;          // "Ajusta_BAS" (kind "Ag"): "S" the current salary is a floor
  FText<1> DIA_F;               // "Dia_F": day-type code of holidays
  FText<1> DIA_D;               // "Dia_D": day-type code of Sundays
  FText<1> DIASVAC;             // "DiasVac": "S" days before a late vacation leave are added
  std::uint8_t DEBUG = 0;       // "Debug": trace rows
  FText<4> MNJFRA;              // "MnjFra": read, changes no value
  FText<4> NPAG;                // "Npag": "S" no day calculation
  FText<4> RSTBAS;              // "Rstbas": "S" no loss is subtracted from the counts
  double HRSMIN = 0;            // "HrsMin": fewer base hours keep the current hourly salary
  FText<4> PROPORCIONAL;        // "Proporcional": the proportion code
  FText<4> TIPORESTA;           // "TipoResta" (kind "Ag"): the end-subtraction rule
  FText<4> CPTNOPAG;            // "CptNoPag": concept of the unpaid hours
  FText<4> AGRUPPROP;           // "AgrupProp" (kind "Ag"): grouping of the proportion
  FText<4> TIPHRS;              // "TipHrs": "M" the month's hours (code "AH")
  FText<4> AGRRESTARREP;        // "AgrRestarRep": grouping taken from reported hours
  FText<1> MANEJOREP;           // "ManejoRep": handling code of reported values
  FText<1> MODREP;              // "ModRep": "V" handling "C" for a leave after the period
  double FCTHORA = 1.0;         // "FctHora" / 1000 (1.0 when not positive)
  FText<1> CTLDIAS;             // "CtlDias": "T" the days controlled by hours worked
  FText<4> AGRUPCTLDIAS;        // "AgrupCtlDias" (kind "Ag"): grouping of the hours worked
  double DIASCTLHRS = 0;        // "DiasCtlHrs": hours that earn every day of a count
  FText<1> DIAFESCTL;           // "DiaFesCtl": day type whose hours join the hours worked
  FText<1> DIASADICCTL;         // "DiasAdicCtl": the additional-days check (changes no count)
  double NDIASADICCTL = 0;      // "NDiasAdicCtl"
  FText<1> MNJNOVREP;           // "MnjNovRep" (kind "Ag"): "S" reported values as they stand
  std::int32_t DIASSEM = 0;     // never read
  FText<1> TIPNOR;              // never read
  FText<3> TIPDADICCTL;         // "TipDAdicCtl"
  FText<1> REV_RETIRO;          // "Rev_Retiro": "S" days after the retirement are removed
  FText<1> PAGINCAP;            // "PagIncap": "S" incapacity days are paid
  FText<4> TIPRESTAR;           // "TipRestar": which losses are subtracted
  FText<4> REPSINPROP;          // "RepSinProp": "S" no proportion when values were reported
  FText<4> TOMAR31;             // "Tomar31": "S" day 31 counts in the period hours
  FText<4> APLICAFCTE;          // "AplicaFctE": "N" the day's hours without the factor
  double FCTCPT = 1.0;          // "FctCpt" / 1000 (1.0 when not positive)
  FText<4> APLICAFCTPROP;       // "AplicaFctProp": "S" the period hours times the factor
};

// The local data of LQ29N.
struct LOC_Lq29n {
  FText<4> CONCEPTO;        // the concept's own code while CptNoPag is posted
  Text<1> MANEJOREP;        // the handling code of reported values in force
  double DIASTP = 0;        // the count handed to the hours control
  Text<16> PTIPDIA;         // the day type being processed
  Text<16> WTIPDIA;         // the day type of a date
  Text<16> LOCDIA;          // "F" while holidays are counted, "D" while Sundays are
  Text<16> ORTIPDIA;
  double DIASADIC = 0;      // the additional-days check (changes no count)
  double NROSEM = 0;
  Day F_INI = 0;
  Day F_INIS = 0;
  Day F_FIN = 0;
  double DIASRES = 0;
  double HORASAUTOT = 0;
  double DIASUMFEST = 0;
  std::uint8_t INGRESO = 0;
  double NRODIANOR = 0;
  double HRSAUS = 0;
  double HRSINC = 0;
  Text<1> TIPDIA;
  std::uint8_t ANTIG = 0;
  std::int32_t DIA31 = 0;   // the last day of the month of the period end
  // Procedure locals.
  Day F_FINT = 0;           // last day of the period for the subtractions
  Text<5> TIPOSDEDIAS;      // the day types walked after a retirement
  double ORDPRD = 0;        // ordinary hours of the period
  double FSTPRD = 0;        // holidays of the period before losses
  double DOMPRD = 0;        // Sundays of the period before losses
  std::uint8_t W_VAC = 0;   // GLO:W_VAC while the spells are walked
};

class Lq29nModule {
 public:
  // The whole procedure (lq29n.cpp).
  void run();

  // The main flow, the vacation exclusion, the hourly salary, the reported hours and the
  // posting step (lq29n.cpp).
  void INICIALIQ();
  void ERROR_();
  void VERVACACIONES();
  bool REGRESOANTES() const;
  void LIQUIDA();
  void SALARIO();
  void VERREPORTADO();
  void RESTARREP();
  // Posts the concept entry's movement through the restriction layer; true when it was
  // written. Nothing is posted once a read of this liquidation failed.
  bool MVTLIQ();

  // The day counts (day_counts.cpp).
  void DOMIC();
  void CALCULARFST();
  void CALCULARDO();
  void VER_VAC();
  void SUMARNOPAG();
  void RESTARFST();
  void RESTARDOM();
  void PORRSTBASFST();
  void PORRSTBASDOM();
  void AUS_FST();
  void AUS_DOM();
  void INC_FST();
  void INC_DOM();
  void RST_VAC_FST();
  void RST_VAC_DOM();
  void PORDIASTRAB();
  void REV_RETIRO();
  void POR_TIPODIA();

  // The end subtraction and the proportion (proportion.cpp).
  void RESTAR_();
  void PROPORCIONAL();
  void TIPOHRSPROP_();
  void NORMALES();
  // H := baseHours / divisor x H and V := H x the hourly salary; a divisor not above 0 changes
  // nothing and writes a row whatever the trace settings.
  void scaleHours(double baseHours, double divisor, const char* divisorName);

  GRPTBC_Lq29n TBC;
  LOC_Lq29n LOC;
  ConceptVariables vars{rt::trim(GLO.TAB_C.Concepto.raw())};

  // Work values of the procedure (cleared at entry; named as the trace rows print them).
  double HRSDIA = 0;               // HRSDIA: hours of one working day
  std::int32_t excluded_n = 0;     // 1 = the employee is away, the concept is not liquidated
  std::int32_t away_n = 0;         // 1 = the vacation test of one spell marks the employee
  std::int32_t W_REP_n = 0;        // w_Rep#: values reported for the concept
  double S_d = 0;                  // S$: reported plus carried-in value
  double H_d = 0;                  // H$: reported plus carried-in hours
  double FACT_d = 0;               // the working-day factor (O_FACTOR)
  double w_Sal_Hr_d = 0;           // w_Sal_Hr$: the hourly salary
  double W_BASE_H_d = 0;           // W_BASE_H$: hours of Agrup_Cpt_BH in the run
  double averagedValue_d = 0;      // value of Agrup_Cpt_BA in the run
  std::int32_t count_n = 0;        // 1 = the day calculation runs
  Text<32> valueDigit;             // VERREPORTADO: "1" a reported value
  Text<32> hoursDigit;             // VERREPORTADO: "1" reported hours
  double restarRepHours_d = 0;     // hours of AgrRestarRep
  // The day counts.
  double Dias_F_d = 0;             // Dias_F$: holidays of the type
  double Dias_D_d = 0;             // Dias_D$: Sundays of the type
  double total_d = 0;              // the days paid
  double absenceHours_d = 0;
  double absenceDays_d = 0;
  double incapacityDays_d = 0;
  double vacationDays_d = 0;
  double retirementDays_d = 0;
  std::int32_t unpaidDays_n = 0;   // days counted before a late vacation leave
  Day unpaidFrom = 0;              // their window
  Day unpaidTo = 0;
  Day walked = 0;                  // the date being walked
  double WBASECtlDias_d = 0;       // WBASECtlDias$: hours worked
  double DIASumfest_d = 0;         // DIASumfest$: hours of the days of type DiaFesCtl
  double controlled_d = 0;         // the controlled count
  // The end subtraction and the proportion.
  double W_H_rst_d = 0;            // W_H_rst$: hours to subtract
  double unpaidHours_d = 0;        // hours recorded under CptNoPag
  double paidValue_d = 0;
  double paidHours_d = 0;
  double rstaValue_d = 0;          // value of Agrup_Rsta
  double HorasNetas_d = 0;         // HorasNetas$: net hours of the period
  double Horasperiodo_d = 0;       // Horasperiodo$: hours of the period
  double day31Extra_d = 0;         // 1 when day 31 counts in the period hours
  Day day31End = 0;                // the end day of the day-31 rule
  double W_BASEH_d = 0;            // W_BASEH$: hours of AgrupProp in the run
  double wTtlDia_d = 0;            // wTtlDia$: ordinary days counted by NORMALES
  bool ordinaryDaysCounted_ = false;

  // Nothing is posted once a read of this liquidation failed.
  PostingGuard guard_{"LQ29N"};

  // A trace row that only the concept's Debug switch writes; the text is made only then.
  template <class MakeLine>
  void debug(MakeLine&& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  std::string conceptCode() const;
  std::string employee() const;
  // The absence hours of the day type being processed, as days of HRSDIA hours (none, with a
  // trace row, when a day has no hours).
  double absenceDays();
  // The vacation days of the day type being processed, summed over the spells.
  double vacationDays();
};

}  // namespace tobra::concepts::lq29n_detail
