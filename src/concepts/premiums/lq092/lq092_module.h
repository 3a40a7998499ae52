// LQ092, the service premium: the procedure's class, shared by the files of its folder (internal
// to the procedure; the exported entry point is lq092.h).
//
//   lq092.cpp        the procedure and LIQUIDAR: the steps in order, the period gate, the value
//                    and hours, the reliquidation
//   window.cpp       the premium window (CALCULE_F_FINSEM) and the days worked in it (VEREMR_,
//                    CONTROLACONTRATO, CALCULDIAPROP and the steps around them)
//   day_sources.cpp  the days to pay from the seniority table (BUSCARTAG) and the last settlement
//                    of the days worked (CALCULA_DIASDIV, CONTROLAUS, CONTROLAUSACU, BUSCARACU,
//                    DIAS_TABLA)
//   average.cpp      the average salary: the parameter block of O_PROMSAL, the premium types,
//                    CONSOLIDACION, TABLAIMPTOS, MOVERTABLA
//   caps.cpp         TOPE_SALARIAL, TOPE, TOPEDIAS, TOPEVALOR, the value cap and PORC
//   posting.cpp      MVTLIQ and the association split TABLA_ESP
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq092_detail {

using rt::Day;
using rt::Text;

// The concept variables of LQ092 (its group of TBC: fields), cleared at every call. Whole numbers
// are 32-bit; dates are day numbers.
struct GRPTBC_Lq092 {
  // The procedure (LIQUIDAR).
  std::uint8_t DEBUG = 0;       // "Debug"
  Text<1> NPAG;                 // "Npag": "S" not liquidated
  std::uint8_t N_CON_PER = 0;   // "N_Con_Per": the period conditioner
  Text<1> RESTVAC;              // "RestVac": the vacation rule of the period gate
  Text<4> GRABDIA;              // "Grabdia": "S" the hours field holds days
  double TOPESALARIAL = 0;      // "TopeSalarial"
  std::int32_t DIAS_SEM = 0;    // "Dias_Sem" (flag 1): the days of the window
  Text<4> CALDIAST;             // "caldiasT": "C", "S", "T", "F"
  double DIAS_PAG = 0;          // "Dias_Pag" (flag 1): the days to pay
  double DIVDIAS = 0;           // "DivDias": divisor of Dias_Pag
  Text<4> TPPRIMA;              // "TpPrima": the premium type
  Text<1> RELIQUIDA;            // "Reliquida": "R" pays the difference
  Text<4> CPTO_RLQ;             // "CPto_RLq": the recovery concept
  Text<4> AGRUP_CPT_RLQP;       // "Agrup_Cpt_RlqP": the earlier payments of the window
  std::int32_t FI_RLQP = 0;     // "Fi_RlqP"
  std::int32_t FF_RLQP = 0;     // "Ff_RlqP"
  double TOPEVLRRLQ = 0;        // "TopeVlrRlq"
  Text<4> AGRUPHRSTTL;          // "AgrupHrsTTL"
  // The window and the days worked.
  std::int32_t F_FINSEM = 0;    // "F_FinSem" (flag 1)
  Text<1> TIPCLD;               // "TipCld": "C" 30-day months
  Text<20> MNJFECHASINF;        // "MnjFechasInf": "Semestre", "Anual"
  std::int32_t F_FINACU = 0;    // "F_FinAcu"
  std::int32_t CALCMESFINACU = 0;  // "CalcMesFinACU"
  std::int32_t EXTF_FIN = 0;    // "ExtF_fin"
  std::int32_t FI_AU = 0;       // "Fi_Au"
  std::int32_t FF_AU = 0;       // "Ff_Au"
  Text<4> TIPAU;                // "TipAu": absence type for O_REVAPE
  Text<4> AGRUP_CPT_AU;         // "Agrup_Cpt_AU" (kind "Ag")
  std::int32_t DIAS_ACU = 0;    // "Dias_Acu"
  double PAGDIAS_ACU = 0;       // "PagDias_Acu"
  Text<4> REVEXT_DIV;           // "REVEXT_DIV": "S", "F", "A"
  Text<4> VCMTOCTR;             // "VcmtoCtr": "S" the window ends at the contract's expiry
  std::int32_t FCTLCONTR = 0;   // "FctlContr"
  Text<4> VEREMR;               // "VerEMR": "S" the re-hiring history
  Text<1> TIPCLDEMR;            // "TipCldEMR"
  std::int32_t FECHATOPRET = 0;  // "FechaTopRet"
  Text<4> VERIFICARET;          // "VerificaRet"
  std::int32_t F_INICTROL = 0;  // "F_INICTROL"
  Text<4> RESPETAANTG;          // "RespetaAntg": "N", "R", "S", "D", other
  Text<4> CTROLDIASPR;          // "CtrolDiasPr"
  Text<4> DIASPROP;             // "DiasProp": "A" days from paid hours
  Text<20> AGRDIASPROP;         // "AgrDiasProp"
  std::int32_t FECHA_CORTE = 0;   // "Fecha_Corte"
  std::int32_t FECHA_CORTE2 = 0;  // "Fecha_Corte2"
  std::int32_t NROSALMIN = 0;     // "NroSalMin"
  std::int32_t DIAS_MINIMOS = 0;  // "Dias_Minimos"
  Text<4> MESES_COMPLETOS;      // "Meses_completos"
  // The days to pay and the day sources.
  Text<4> BUSCARTAG;            // "BusCarTag": "T" days to pay from the seniority table
  double DIAS_ANTG = 0;         // "Dias_antg"
  Text<4> TABLAANTG;            // "TablaAntg"
  double DIASFIJO = 0;          // "DiasFijo" (/ 100)
  Text<4> CONTROLAUS;           // "ControlAus"
  Text<4> CONTROLAUSACU;        // "ControlausAcu"
  Text<20> AGRUP_CPT_AUS1;      // "Agrup_Cpt_AUS1"
  Text<20> AGRUP_CPT_AUS2;      // "Agrup_Cpt_AUS2"
  std::int32_t TOPEAUS1 = 0;    // "TopeAus1"
  std::int32_t TOPEAUS2 = 0;    // "TopeAus2"
  Text<5> MNJ_DIASTBL;          // "Mnj_DiasTbl"
  Text<20> TABLAIMP_DIAS;       // "TABLAIMP_DIAS"
  // The average.
  Text<4> AGRUP_CPT_AC;         // "Agrup_Cpt_AC" (kind "Ag")
  Text<4> AGRUP_CPT_AH;         // "Agrup_Cpt_AH" (kind "Ag")
  std::int32_t DIAS_CHG_SAL = 0;  // "Dias_Chg_Sal"
  std::int32_t DIASMENOS = 0;   // "DiasMenos"
  Text<1> TIPDMENOS;            // "TipDMenos"
  Text<1> TIPO_SAL;             // "Tipo_Sal"
  Text<4> TIPO_PROM;            // "Tipo_prom"
  double POR_EXCESO = 0;        // "Por_Exceso" (/ 10 000)
  std::uint8_t VAR_TOPSUB = 0;  // "Var_TopSub"
  double VLRSUB = 0;            // "VlrSub"
  Text<4> AGRUP_CPT_BSV;        // "Agrup_Cpt_BsV"
  std::int32_t DIASBSV = 0;     // "DiasBsV"
  double FACTOR_BSV = 0;        // "Factor_Bsv" (/ 10 000)
  Text<1> TIPPROY;              // "tipProy"
  std::int32_t DIASPRY = 0;     // "DiasPry"
  Text<4> AGRUP_CPT_PRY;        // "Agrup_Cpt_Pry"
  Text<4> EXT_AGRUP;            // "Ext_Agrup"
  Text<1> EXT_APLIC;            // "Ext_APlic"
  std::int32_t EXT_DIAS = 0;    // "Ext_dias"
  Text<1> EXT_FTE;              // "Ext_Fte"
  double EXT_DIV = 0;           // "Ext_Div"
  double VLR_EXCESO = 0;        // "Vlr_Exceso"
  std::int32_t FECHABSV = 0;    // "FechaBsv"
  Text<1> TIPCLDPROM;           // "TipCldProm"
  Text<1> CLASESAL;             // "ClaseSal"
  double VLRFIJO = 0;           // "VlrFijo"; "NroSal" (/ 100) for type "SM"
  double FACTORPROM = 0;        // "FactorProm" (/ 100)
  std::int32_t FCONSOLIDADO = 0;  // "Fconsolidado"
  Text<4> AGRUPCONSOLIDADO;     // "Agrupconsolidado"
  Text<20> TABLAIMP;            // "TABLAIMP"
  Text<4> TPTABLAIMP;           // "TPTABLAIMP"
  // The caps.
  Text<4> TPTOPE;               // "Tptope"
  double TOPEPRIMA = 0;         // "TopePrima"
  double DIASTOPE = 0;          // "DiasTope"
  Text<20> SALARIOSTOPE;        // "SalariosTope"
  double NSALTOPE = 0;          // "NSalTope"
  double PORCAPLIC = 0;         // "PorcAplic"
};

// The queue of the consolidated concepts.
struct QCONS_Entry {
  Text<4> CPT;
};

class Lq092Module {
 public:
  Lq092Module();
  void run();

  // ---- the procedure (lq092.cpp)
  void LIQUIDAR();
  void VERCONDICIONADOR();
  void reliquidate();

  // ---- the window and the days worked (window.cpp)
  void window();
  void CALCULE_F_FINSEM(std::int32_t endMonth);
  bool daysWorked();  // false: the liquidation stops
  bool VEREMR_();     // false: the history could not be read (the guard knows)
  void CONTROLACONTRATO();
  void CALCULDIAPROP();

  // ---- the days to pay and the day sources (day_sources.cpp)
  void BUSCARTAG();
  void settleDaysWorked();
  void CALCULA_DIASDIV();
  void CONTROLAUS();
  void CONTROLAUSACU();
  void BUSCARACU();
  void DIAS_TABLA();

  // ---- the average (average.cpp)
  void average();
  void fillAveragingBlock();
  void CONSOLIDACION();
  void TABLAIMPTOS();
  void MOVERTABLA();

  // ---- the caps (caps.cpp)
  void TOPE_SALARIAL();
  void TOPE();
  void TOPEDIAS();
  void TOPEVALOR();
  void valueCap();
  void PORC();

  // ---- the posting (posting.cpp)
  void MVTLIQ();
  void TABLA_ESP();

  void debug(const std::function<std::string()>& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  std::string who() const;  // " Empleado <code> Concepto <code>"

  GRPTBC_Lq092 TBC;
  ConceptVariables vars;
  PostingGuard guard{"LQ092"};
  PeriodGate gate{GateForm::Common, VacationTestForm::WithAnyActivity};
  rt::Queue<QCONS_Entry> QCONS;

  // Procedure locals.
  std::int32_t W_REP_n = 0;      // W_REP#: values reported
  double PROMMES = 0;            // LOC:PROMMES: the average, "Promedio"
  double SALARIOMES = 0;         // LOC:SALARIOMES
  double SALMIN = 0;             // LOC:SALMIN
  Day F_ANTIGUEDAD = 0;          // LOC:F_ANTIGUEDAD
  Day FECHAMRET = 0;             // LOC:FECHAMRET
  std::int32_t CUMPLEFTOPE = 0;  // LOC:CUMPLEFTOPE
  std::string AGRUPAAUSE;        // LOC:AGRUPAAUSE
  std::int32_t TOPEAUSE = 0;     // LOC:TOPEAUSE
  std::string CPTORIG;           // LOC:CPTORIG
  std::string FILTRADO;          // LOC:FILTRADO
  std::string CALCULADIAS;       // PRS:CALCULADIAS ("Prs:CalculaDias")

  // Work values, named as the traces print them.
  double f_fin_d = 0;            // f_fin$
  double f_ini_d = 0;            // f_ini$
  double DiasDiv_d = 0;          // DiasDiv$: days worked
  double DiaMulR_d = 0;          // DiaMulR$: days of earlier employments
  double calcDias_d = 0;         // calcDias$: 1 = recount
  double F_FINACU_d = 0;         // F_FINACU$
  double wDiaAus_d = 0;          // wDiaAus$
  double DiaSinAus_d = 0;        // DiaSinAus$
  std::int32_t SEGUIRPAG_n = 0;  // SEGUIRPAG#
  double Fact_d = 0;             // Fact$
  bool factSet = false;          // Fact$ has been computed by an earlier step
  double Meses_completos_d = 0;  // Meses_completos$
  double VlrEntraTab_d = 0;      // VlrEntraTab$
  double w_vlr_d = 0;            // w_vlr$
  double VlrTop_d = 0;           // VlrTop$
  double tope_d = 0;             // tope$
  double fullValue = 0;          // the value of the whole window (reliquidation)
  bool stopped = false;          // the stop flag of the period gate
  bool salaryCapPasses = true;   // the salary-cap flag
  double W_Horas_d = 0;          // W_Horas$
  double W_HRS_d = 0;            // W_HRS$
  double W_H_PRD_d = 0;          // W_H_PRD$
  double wDiaAusAcu_d = 0;       // wDiaAusAcu$
  double FFINPER_d = 0;          // FFINPER$
  double F_TABLA_d = 0;          // F_TABLA$
  std::int32_t w_TAnt_n = 0;     // w_TAnt#
  double Promcons_d = 0;         // Promcons$
  double DiasCons_d = 0;         // DiasCons$
};

using rt::whole;  // a date or a count of days held as a real, as a whole number

// The days from `from` to `to` on 30-day months: (years x 360) + (months x 30) + days, with the
// 31st of `to` counted as the 30th when `limitEnd` (the window's recount; not for the earlier
// employments), plus `plusOne`.
std::int32_t commercialDays(Day from, Day to, bool limitEnd, int plusOne);

}  // namespace tobra::concepts::lq092_detail
