// LQ001, the basic salary: the procedure's class, shared by the files of its folder (internal to
// the procedure; the exported entry point is lq001.h).
//
//   lq001.cpp           the procedure's steps and gates (vacation, agreement, period conditioner,
//                       do not pay, inhibition by employee grouping)
//   vacation_gate.cpp   the vacation gate before anything is computed, the rounded posting
//   base_hours.cpp      the hours of the period and the hours not worked (CALC_BAS and the
//                       routines it runs), the days and the end of the period (VAR_SYS)
//   vacation_states.cpp the hours the period pays by vacation state, February under vacations
//   vacation_leave_return.cpp  leaving on and returning from vacation
//   date_vector.cpp     the date vector of several vacation spells and the day counts on it
//   subtraction_by_day_type.cpp  absences and incapacities subtracted day by day by day type
//   salary_change.cpp   the split of the hours and value at a salary change inside the period
//   final_postings.cpp  the excess hand-off, the peso adjustment, the final posting, the
//                       additional concept and the lost days
//   reported_values.cpp the reported values of the concept instead of the calculation
//   sunday_week_control.cpp  the Sunday week control of the reported values: the Sundays of the
//                       period whose week before fell short of the control hours
//   posting_chain.cpp   the chain every basic posting goes through: the benefit-factor discount,
//                       the split at the legal minimum salary, the proportion by days or by rate
//                       table, and the movement itself (no restriction call)
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "concepts/common/kept_records.h"
#include "concepts/common/sunday_control.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"
#include "platform/veks/read_failures.h"

namespace tobra::concepts::lq001_detail {

using rt::Day;
using rt::FText;
using rt::Text;

// The concept variables of LQ001 (its group of TBC: fields), cleared at every call.
struct GRPTBC_Lq001 {
  std::uint8_t DEBUG = 0;      // "Debug": trace rows of the procedure and its routines
  FText<1> RESPNOVREP;         // "RespNovRep"
  FText<1> RESPNOVREPR;        // "RespNovRepR"
  FText<1> ANTPERVAC;          // "AntPerVac"
  FText<1> CALENDARIO;         // "Calendario": replaces the calendar kind when not blank
  FText<5> MNJPRIMLIQ;         // "MnjPrimLiq"
  FText<5> VACPRIMLIQ;         // "VacPrimLiq"
  FText<4> FECTIEMPO;          // "FecTiempo" (kind "Ag"): "S" takes the shift period
  FText<4> LIQCAMSAL;          // "LiqCamSal" (kind "Ag")
  Text<4> PAGACOMPLETO;        // "PagaCompleto"
  double HRSDIA = 0;           // "HrsDia": hours of one day instead of the payroll type's
  std::uint8_t N_VAR_PER = 0;  // "N_Var_Per": period variable that gives the days
  FText<1> PM1PS1;             // "Pm1Ps1": "F" subtracts the holidays
  FText<1> PM1PS2;             // "Pm1Ps2": "I" subtracts by day types
  FText<1> PM1PS3;             // "Pm1Ps3": Saturday day type
  FText<1> PM1PS4;             // "Pm1Ps4": holiday day type
  FText<1> PM1PS5;             // "Pm1Ps5": "O" switches the grouping inhibition off
  FText<1> PM2PS1;             // "Pm2Ps1": "D" subtracts the Sundays
  FText<1> PM2PS4;             // "Pm2Ps4": Sunday day type
  FText<4> AGRUP_RST;          // "Agrup_Rst"
  FText<1> NPAG;               // "Npag"
  FText<1> MNJNPAG;            // "MnjNpag"
  FText<1> CTRFCAMBIO;         // "CtrFCambio"
  std::uint8_t N_CON_PER = 0;  // "N_Con_Per"
  FText<1> MANEJCONPER;        // "ManejConPer"
  FText<4> VCMTOCTR;           // "VcmtoCtr"
  std::int32_t FCTLCONTR = 0;  // "FctlContr": last day up to which a contract end counts
  FText<1> PAGPRDCOMP;         // "PagPrdComp"
  Text<4> CALEXCEDENTE;        // "CalExcedente"
  FText<4> AGRUP_EXCED;        // "Agrup_Exced"
  Text<4> REVCNV;              // "RevCNV"
  Text<20> ESTRUCCNV;          // "EstrucCNV"
  Text<4> CNVPREST;            // "CnvPrest"
  Text<4> PAGARSMIN;           // "PagarSMin": "S" splits off the excess over the minimum salary
  FText<4> CPTORMIN;           // "CptoRMin": concept that receives that excess
  FText<5> PROPDTRV;           // "PropDTRV": "S" proportion by days, "L" by rate table
  Text<4> VERFEB_FANTG;        // "VerFeb_fantg"
  Text<4> LIQVACPAR;           // "LiqVacPar"
  FText<4> CPTOADIC;           // "CptoAdic"
  FText<5> AFECVARING;         // "AfecVarIng"
  FText<1> NPAGREP;            // "NpagRep"
  FText<1> CTROLREG;           // "CtrolReg"
  FText<5> DESCFACT_PREST;     // "DescFact_Prest": "S" discounts the benefit factor
  // Read by the routines.
  FText<4> VACPAR;            // "VacPar"
  FText<20> VALIDAAGRVAC;     // "ValidaAgrVac"
  Text<20> AGRVAC;            // "AgrVac"
  FText<20> AJUSTEBASICO;     // "AjusteBasico"
  FText<4> AGRUP_AJUSTBAS;    // "Agrup_AjustBas"
  FText<4> AGRUP_BAS;         // "Agrup_Bas"
  FText<14> AGRUP_CPT_AC;     // "Agrup_Cpt_AC"
  double TOPE = 0;            // "Tope"
  double HRSLIQ = 0;          // "HrsLiq"
  FText<14> CPTOPAGO;         // "Agrup_PromHrs"
  FText<14> CPTOPAGOANT;      // "Agrup_PromVlr"
  Text<4> SIEMPFEB;           // "SiempFeb"
  Text<4> PAGSIEMPRE;         // "PagSiempre": a late leave pays the whole period
  Text<5> MANEJOFEB;          // "manejofeb"
  Text<5> REVFEBRERO;         // "REVfebrero"
  FText<4> MNJFEBVAC;         // "MnjFebVac"
  Text<4> PAGADIASFEB;        // "PagaDiasFeb"
  Text<4> DSCTAHRSANTES;      // "DsctaHrsAntes"
  Text<4> FORZA_BAS_PEN;      // "ForZa_bas_pen"
  FText<4> REVISADIASLABREG;  // "RevisaDiasLabReg"
  FText<12> DIASLABREG;       // "DiasLabReg"
  Text<4> ADIDIA31;           // "AdiDia31"
  Text<4> VE_VAC;             // "Ve_vac"
  Text<4> NO_RESTAR;          // "No_Restar"
  double FACTOR_SAL = 0;      // "Factor_Sal" divided by 100
  FText<4> AGRUP_RSTA;        // "Agrup_Rsta" (kind "Ag")
  Text<12> DIARESTAR;         // "DiaRestar"
  Text<4> CPTDIARESTAR;       // "CptDiaRestar"
  Text<4> RESTARPORDIA;       // "RestarPorDia"
  FText<20> AJUSHRSBAS;       // "AjusHrsBas"
  FText<5> BUSAUSFEB;         // "BusAusFeb"
  Text<4> SOLODIASFEB;        // "Ine:SoloDiasFeb"
  FText<2> USAHOR;            // "UsaHor" (kind "NM"): "SI" takes a day's hours from the schedule
  FText<5> APEF_ANTG;         // "APEF_antg"
  FText<4> AGR_CPT_AUS;       // "Agr_Cpt_Aus": grouping whose novelties count as absences
  FText<4> HCPRESTAR;         // "HcpRestar"
  FText<20> TABLAPORC;        // "TablaPorc": rate table of the proportion by rate table
  Text<5> AJUSTMIN;           // "AjustMin": "S" floors the proportional salary at the minimum
  // The Sunday week control.
  FText<5> VERDOMINGO;           // "VerDomingo": "S" runs the control
  FText<5> DIASLABDOM;           // "diasLabDom": day class of the net working days ("NDT")
  FText<5> TIPDIADOM;            // "TipDiaDom": day types of a Sunday ("D")
  std::int32_t HORASCTL = 0;     // "HorasCtl" x FACT$, truncated (48 x FACT$ when not positive)
  std::int32_t DIASHABSEM = 0;   // "DiashabSem": days looked at before each Sunday (6)
  std::int32_t DIASSEM = 0;      // "DiasSem": days of the week (7)
};

// Local data of LQ001 that are not concept variables.
struct LOC_Lq001 {
  std::uint8_t W_VAC = 0;   // the vacation state as found (9 while the spells are walked)
  std::uint8_t W_VACX = 0;  // 5 once a spell paid the days after its return (several spells)
  std::int32_t SUSP = 0;    // 1 = a vacation overlapping the period is suspended
  double HRSREST = 0;       // hours of a returning spell that a later on-vacation spell gives back
  Day F_REG_R_O = 0;        // the return date when the vacation handling started
  Day FEBVAC = 0;           // the date handed to the February check of the vector count
  Day FINI = 0;             // the range whose working days are reviewed after a return
  Day FFIN = 0;
  Text<10040> FILTRADO;       // the statement being sent
  Text<1> CALENDARIO;         // calendar kind: "C" commercial (30-day months), "J" calendar days
  double DIAS_N_VAR_PER = 0;  // days of the period from the period variable
  Day F_INICIAL = 0;          // the period as the procedure found it
  Day F_FINAL = 0;
  std::int32_t AJUSTEPESO = 0;  // 1 once the peso adjustment ran
  Text<4> CTLVCMTCTR;           // setting "liq:CtlVcmtCtr"
  // Final postings.
  double HRS_LIQ = 0;  // novelty hours of the excess grouping
  double HRS_TOT = 0;  // basic hours and value before the excess hand-off
  double VLR_TOT = 0;
  double HORASEXC = 0;  // basic hours left after the excess
  double VALORLIQ = 0;  // value of the excess grouping in the run
  double HRSJUSTB = 0, VLRJUSTB = 0, HRSJUSTACU = 0, VLRJUSTACU = 0;  // peso adjustment
  double HRSSALACU = 0, VLRSALACU = 0, HRSTOTAL = 0, VLRTOTAL = 0;
  // Lost days and day types.
  Text<1> PTIPDIA;       // the day type looked for
  Text<1> WTIPDIA;       // the day type of the day examined
  Text<10> TIPOSDEDIAS;  // the day-type codes counted before and from a salary change
  // Posting chain.
  double MINIMO = 0;         // minimum-salary part of the value
  double RETOSAL = 0;        // excess over it
  Text<4> CONCEPTO;          // concept code of the entry, kept while another code is posted
  std::int32_t DIASLAB = 0;  // calendar days of the stretch
  double VALORPROP = 0;      // value prorated to the stretch
  double HORASPROP = 0;      // hours prorated to the stretch
  // The Sunday week control.
  double HRSDIA = 0;       // hours of one working day for the control: TNM:HRS_DIA x FACT$
};

// A lost-day stretch: the days up to a day of the type that can be lost.
struct QDIASD_Entry {
  std::int32_t FI = 0;
  std::int32_t FF = 0;
  Text<4> TIPDIA;
  Text<4> CPT;
  double HORAS = 0;
};

// TBC and LOC are kept by the thread and lent blank to each call (concepts/common/kept_records.h).
class Lq001Module : public KeptRecords<GRPTBC_Lq001, LOC_Lq001> {
 public:
  // The whole procedure (lq001.cpp).
  void run();

  // Steps and gates (lq001.cpp).
  void readVariables();
  void VERCONDICIONADOR();
  void INHIBIRPAGO();
  void INHIBEPORAGR();
  void INHIBEPORTURNO();
  void BUSCAROGR();
  void BUSCAMB_DTRV();

  // Vacation gate and rounded posting (vacation_gate.cpp).
  void VERVACACIONES();
  void VALIDAR_BAS_VAC();
  void O_GRABMVTO();

  // Vacation states of the base hours (vacation_states.cpp).
  void VEGLO_W_VAC();
  void ENVACACIONES();
  void VACAATRASADAS();
  void SALE4();
  void PAGARCOLASALIDA();
  void MANEJOFEB();
  void REVFEBRERO_PORVAC();

  // Several spells: the date vector (date_vector.cpp).
  void LOAD_VECTOR();
  void CONTAR_VFEC();
  void CONTAR_VFECDISFRUTADOS();
  void MNJFEBVAC();
  bool walking() const { return LOC.W_VAC == 9; }  // the spells are walked on the date vector
  const VAC_Record* currentSpell() const;  // the spell being paid (walked, or the only one)
  void countOnVector(double from, double to);      // CONTAR_VFEC over from..to
  double commercialDays(Day d) const;  // the days a counted date is worth (commercialDates_)

  // Leaving on and returning from vacation (vacation_leave_return.cpp).
  void SALIDA();
  void VERENVIOVAC();
  void SALIODESPUESPERIODO();
  void SALIDASINCAMBIO();
  void SALIOANTESPERIODO();
  void SALIOENPERIODO();
  void POR_PAGAVCA();
  void SALIOENPRD_REGRESOANTES();
  void CALCULAFINALPERIODO();
  void MANEJOFEBRERO_PORVAC();
  void SIEMPREFEB();
  void REGRESO();
  void LIQUIDAR_REGRESO();
  void REVISA_NOV();
  void VEDIA31();
  void VAC_SUS();
  // The days from the period start to the day before the leave are paid (GLO:W_HRS, at the hours
  // of one day): commercial days, which are also the days to pay, or calendar days.
  void addHoursBeforeLeave();
  // The procedure's report of a failed statement (the text in LOC:FILTRADO): true when the last
  // statement failed; nothing is then posted for the concept.
  bool LQ001_ERROR_SQL();

  // Base hours (base_hours.cpp).
  void CALC_BAS();
  void AGRUP_RSTA();
  void AGRUP_RST();
  void VE_VAC();
  void VAR_SYS();
  void VERVARSYS();
  void CONTROLCONTRATO();
  void CTROLRET();
  void PRIMERALIQ();
  void REVESTUC_();
  void REVFEB();
  void PAGPRDCOM();
  void PIERDEDIAS();
  void PIERDEDIASNORMAL();
  void PIERDEDIASCRES();
  void RESTA_BAS();
  void AJUSTE_HORAS();

  // Subtraction by day types (subtraction_by_day_type.cpp).
  void RESTAR_();
  void REST_AUSINC();
  void CONTROLA_INCPACIDAD();
  void REST_FEB();
  void BSCAUS();
  void BUSCARNVN_();
  void SUMA_NVN();
  void RESTARPORPM1PS2I();

  // Salary change (salary_change.cpp).
  void VERIFICA_CAMBI_SAL();
  void VERCAMBIOSVACACIONES();
  void CAMB_NORM();
  void CAMBIO_();
  double daysBeforeChange() const;  // days of the stretch before the change
  double daysFromChange() const;    // days of the stretch from the change to the period end
  void CAMB_ANT();
  void RESTAROTRORD();
  void POR_TIPODIA();
  void CONTROLF_CAMBIO();

  // Final postings (final_postings.cpp).
  void REVISA_EXCEDENTE();
  void AJUSTE_BASICO();
  void FINCPTBAS();
  void OTROCPT();
  void GENERADIASPERDIDOS();

  // Reported values (reported_values.cpp).
  void VALORESREPORTADOS();
  void VACVALORESREPORTADOS();
  void VACRESTBAC();

  // The Sunday week control (sunday_week_control.cpp), over rangeStart_d..rangeEnd_d.
  void VERDOM();
  void CARGAR_DOM();
  void CTROLSEMPDS();

  // The posting chain (posting_chain.cpp). Works on GLO:W_VLR_LIQ and GLO:W_HRS_LIQ for the
  // current GLO:TAB_C entry, with GLO:F_INICIAL/GLO:F_FINAL narrowed to the stretch being
  // posted and F_FINALO holding the period end; writes zero, one or two movements.
  void O_MVTLIQ_();
  void FACTOR_PREST();
  void PAGARSMIN();
  void PROPORCIONAL();
  void PROPOR_DTRV();
  void PROPOR_BRIMOTE();
  void AJUSTMIN();

  // The period as the procedure found it, as day numbers: GLO:F_INICIALO and GLO:F_INICIALOR
  // (two copies of the start) and GLO:F_FINALO (the end; 0 while nothing is to be put back).
  Day F_INICIALO = 0;
  Day F_INICIALOR = 0;
  Day F_FINALO = 0;
  Day F_REG_R_O = 0;    // GLO:F_REG_R_O: the vacation return date as found
  double FACTOR_O = 0;  // the concept entry's factor as found (put back after a hand-off)

  // Working values of the procedure (cleared on entry).
  std::int32_t W_REP_n = 0;               // W_REP#: values reported for the concept
  double HRSDIA_d = 0;                    // HRSDIA$: hours of one working day
  double FACT_d = 0;                      // FACT$: pay factor of the working-day code
  std::int32_t SALIRPORVAC_n = 0;         // SALIRPORVAC#: 1 = the vacation gate stops
  std::int32_t PASARPORVAC_n = 0;         // PASARPORVAC#: spells that passed the gate
  std::int32_t GLOQVAC_n = 0;             // GLOQVAC#: the spell being walked
  std::int32_t EXIT_n = 0;                // EXIT#: 1 = the period conditioner stops
  std::int32_t INHIBIR_n = 0;             // INHIBIR#: 1 = payment inhibited by employee grouping
  bool ogrFound_ = false;                 // the row-found flag of BUSCAROGR
  std::int32_t SALIR_n = 0;               // SALIR#: 1 = not in the agreement being liquidated
  double SUMHORAS_d = 0;                  // SUMHORAS$: February and vacation hours
  double REVFEBias_d = 0;                 // REVFEBias$: February days of REVFEB
  std::int32_t revisafebporf_antg_n = 0;  // the February revision mode of REVFEB
  std::int32_t DIASFEB_n = 0;             // DIASFEB#: February days taken off the period end
  double DIAS_T_P_d = 0;                  // DIAS_T_P$: days of the period to pay
  double dias_t_p_O_d = 0;                // the days before the contract-end recount
  double XFINI_d = 0, XFFIN_d = 0;        // range in which vacation pay is looked for
  double VLR_VAC_d = 0;                   // vacation pay found
  double WHrsPerdidas_d = 0;              // hours of the lost days
  double GLOW_SALH_ACT_d = 0;             // the hourly salary before "Factor_Sal"
  double GLOW_VLR_LIQ_d = 0;              // value and hours kept while the additional concept posts
  double GLOW_HRS_LIQ_d = 0;
  double liquidadoTotal_d = 0;  // the month's hours at the current hourly salary
  double DifLiquidado_d = 0;    // its difference from what was liquidated
  double FINIRT_d = 0;          // stretch start of the weekly cut of the lost days
  double FchIni_d = 0;          // walk position and end of the day walks
  double FchFinRst_d = 0;
  // The Sunday week control (concepts/common/sunday_control.h): its range (the period of the
  // reported values), the Sundays to subtract, the Sundays found.
  double rangeStart_d = 0, rangeEnd_d = 0;
  std::int32_t DOMREST_n = 0;
  SundayQueue QDOM;  // the Sundays of the week control
  double DiaRst_d = 0;  // hours of the chosen day types found by the walk
  double DiaRstAnt_d = 0, DiaRstAct_d = 0;
  double Finicambisal_d = 0;                // first day of the salary-change split
  double W_DA_d = 0, W_DD_d = 0, WP_d = 0;  // days before, from and of the split
  double HorastotalesChg_d = 0;             // hours before plus after the change
  std::int32_t restar_n = 0;                // 1 once the hours not worked were placed
  double W_HRSvAC_d = 0;                    // hours of the period not liquidated
  double HRSBASANT = 0, HRSBASACT = 0;      // hours not worked before and from the change
  double w_HrsR_d = 0;                      // vacation hours taken off reported hours
  double wDiaVac_d = 0;                     // vacation days found in the period
  double DDisfrutados_d = 0;                // vacation days taken between leave and return
  std::int32_t SUMHORASENVIOVAC_n = 0;      // hours reported by the vacation module
  std::int32_t PAGAVCA_n = 0;               // 1 = the days before the leave are paid
  double DsctaHrsAntes_d = 0;               // vacation hours before the period start, discounted
  std::int32_t leaveAfter_n = 0;  // 1 while the leave after the period takes its February days
  // While a walk counts the days up to a leave after the period under the commercial calendar:
  // each date counts as commercial days (the 31st none, February's last day up to the 30th).
  bool commercialDates_ = false;
  bool februaryCompleted_ = false;  // such a count took February to its 30th (LOAD_VECTOR clears)
  std::int32_t PAGARREG_n = 0;    // 1 = the days after the return are paid
  Text<32> TIPODIARESTA;          // the day class or day type of a subtraction pass
  double wDiaAus_d = 0;           // whole days of absence of the pass
  double WHRSAUS = 0;             // hours of partial absences
  double HrsDiaAus_d = 0;         // hours of a whole day of absence
  double WHRSTMP = 0;             // absence hours of the day examined
  double DIAAUSANT = 0, DIAAUSACT = 0, HRSAUSANT = 0, HRSAUSACT = 0;  // split at a salary change
  double DIAINCANT = 0, DIAINCACT = 0, HRSINCANT = 0, HRSINCACT = 0;
  double incapacityDays_d = 0;          // incapacity days of a pass without salary change
  double w_HrsInc_d = 0;                // the same in hours
  std::int32_t sumdiaFebAu_n = 0;       // February days of an absence reaching February's end
  double wFinAus_d = 0;                 // last day of an absence
  double wFchIni_d = 0, wFchFin_d = 0;  // the novelty window
  std::int32_t DIASVAC_n = 0, DIASVACANT_n = 0, DIASVACACT_n = 0;  // vacation days
  std::array<Day, 90> FECHASBORRADAS{};  // dates erased from the date vector, by position
  double VEFC_INI_d = 0;                 // the range the vector count takes
  double VEFC_FIN_d = 0;
  std::int32_t COMPLETOMES_n = 0;  // 1 once a returning spell counted the period's last date
  std::int32_t DIASFEBVAC_n = 0;   // February extra days of the vector count
  double LOCO_F_REG_R_d = 0;       // LOCO:F_REG_R: the current spell's return date
  Day F_REG_RO = 0;                // GLO:F_REG_RO: the return date before the spells are walked
  Day F_REG_C = 0;                 // GLO:F_REG_C: the return date of the spell walked before
  rt::Queue<QDIASD_Entry> QDIASD;  // the lost-day stretches

  // Work values of the chain.
  double Fact_Prest_d = 0;    // benefit percentage used by the discount
  double SalMes_d = 0;        // monthly salary
  double wBaseT_d = 0;        // proportion read from the rate table (a fraction of 1)
  std::int32_t w_TImp_n = 0;  // rate-table lookup: greater than 0 when a row was found
  double SalMesProp_d = 0;    // proportional monthly salary
  double xw_SalH_Act_d = 0;   // proportional hourly salary
  double SalMin_d = 0;        // legal minimum salary of the year
  // The posting mark: true while the value is still to be posted whole by O_MVTLIQ_; false
  // once PAGARSMIN has posted it in its two parts.
  bool postWhole_ = true;

  // Set by a routine that ends the whole procedure at once (the excess hand-off, the hand-off of
  // reported values): the procedure skips its later steps.
  bool ended_ = false;
  // Failed reads counted by the library when the procedure started, and the procedure's own
  // failed statements: money computed after a failed read is not posted.
  std::uint64_t readFailuresAtStart_ = veks::readFailures();
  bool postingBlocked_ = false;
  bool readFailureTraced_ = false;

  // Concept variable `name` of the current entry's concept, kind "No" (or `kind` for both the kind
  // and the subkey).
  std::string var(std::string_view name, std::string_view kind = "No") const;
  std::string var(std::string_view name, std::string_view kind, const std::string& subkey) const;
  double realVar(std::string_view name, std::string_view kind = "No") const;
  std::int32_t longVar(std::string_view name, std::string_view kind = "No") const;
  std::uint8_t byteVar(std::string_view name, std::string_view kind = "No") const;
  // A trace row that only the concept's Debug switch writes; the row's text is made only then.
  template <class MakeLine>
  void debug(MakeLine&& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  // Puts the period end back into GLO:F_FINAL before a movement is written.
  void restoreFinal();
  // The concept code and the employee code, trimmed.
  std::string conceptCode() const;
  std::string employee() const;
  // False (with one always-written trace row) when a read of this liquidation failed: nothing is
  // then posted for the concept.
  bool mayPost();
  // The commercial count of days from `a` to `b`: 360 a year, 30 a month, the day of the month
  // not capped (both ends counted when `plusOne`).
  static double commercialCount(Day a, Day b, bool plusOne);
  // The days from `from` to `to`, both included, whose day of the month is 30 or less (the 31st
  // of a month is not paid under the commercial calendar).
  static double daysUpTo30(Day from, Day to);
  // The last day of February of the year of `d`; `lastDay` gets that day of the month (28, 29).
  static Day februaryEnd(Day d, std::int32_t* lastDay);
  bool commercial() const;  // LOC:CALENDARIO trimmed, upper case "C"
  // The stop box of a failed statement, on the desktop and under the web front (the user may end
  // the program there); a trace row of the failure has been written first.
  void sqlStop(const std::string& text);
};

}  // namespace tobra::concepts::lq001_detail
