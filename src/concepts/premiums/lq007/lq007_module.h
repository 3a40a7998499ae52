// LQ007, the seniority premium: the procedure's class, shared by the files of its folder (internal
// to the procedure; the exported entry point is lq007.h).
//
//   lq007.cpp        the procedure, O_PRIANT (the controls in order and the six formulas),
//                    TOPE_SALARIAL and MVTLIQ
//   controls.cpp     the payment controls: CTROLVAC, CTROLPAG, the period gate,
//                    VERIFICAPAGOPRIMA, VER_VAC
//   anniversary.cpp  the anniversary and the table look-up: VERAUSENCIAS, CTL_PRIM, AUSAFECCUM,
//                    CARGA_CAD, VEREMR_, BUSCAREMR, FEBRERO, CONTROLANT, POR_O_TBTAG
//   bases.cpp        the percentage and salary bases: VERPORCE, AGRUPACION_PAG, TABLAIMP,
//                    POR_FACTOR_ANTIGUEDAD, TIPO_SAL, BASE_LIQ, O_PROMSALA
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq007_detail {

using rt::Day;
using rt::Text;

// The concept variables of LQ007 (its group of TBC: fields), cleared at every call.
struct GRPTBC_Lq007 {
  // O_PRIANT.
  std::uint8_t DEBUG = 0;       // "Debug"
  Text<1> NPAG;                 // "Npag": "S" never paid
  Text<1> TIPCALPRM;            // "TipCalPrm": "F" the cut dates replace the period
  std::int32_t F_INICA = 0;     // "F_iniCA"
  std::int32_t F_FINCA = 0;     // "F_finCA"
  std::uint8_t N_CON_PER = 0;   // "N_Con_Per"
  Text<1> RESTVAC;              // "RestVac"
  Text<5> CTROLVAC;             // "CtrolVac"
  Text<5> CTROLPAG;             // "CtrolPag"
  Text<5> AGRUPPAG;             // "AgrupPag"
  Text<4> TABLAANTG;            // "TablaAntg"
  Text<4> TIPO_CTL;             // "Tipo_ctl"
  Text<1> PM2PS1;               // "Pm2Ps1": "S" paid only with vacations
  Text<1> PM2PS2;               // "Pm2Ps2": "C" the search starts a year back
  double FCTINT = 0;            // "FctInt": percentage applied to every formula
  Text<4> PAGAVAC;              // "PagaVac": read and traced
  double TOPESALARIAL = 0;      // "TopeSalarial"
  Text<1> PM2PS3;               // "Pm2Ps3": "I" integral only, "T" all
  Text<4> PORFINGRESO;          // "PorFIngreso": "S" hiring date, "C" birth date
  Text<1> TIPCLD;               // "TipCld": "C" 30-day months
  Text<4> TP_PRIM;              // "Tp_Prim"
  // The anniversary and the table look-up.
  Text<1> APLICAAU;             // "APlicaAu"
  std::int32_t DIASLRPRM = 0;   // "DiaSlrPrm"
  Text<4> TIPAU;                // "TipAu"
  std::int32_t FI_AU = 0;       // "Fi_Au"
  std::int32_t FF_AU = 0;       // "Ff_Au"
  Text<4> AGRUP_CPT_AU;         // "Agrup_Cpt_AU" (kind "Ag")
  Text<4> PAGOQSGTE;            // "PagoQSgte"
  Text<4> AUSAFECCUMP;          // "AusAfecCump"
  double DIASANO = 0;           // "DiasAno" (/ 100)
  Text<1> VEREMR;               // "VerEMR"
  Text<1> TIPCLDEMR;            // "TipCldEMR"
  Text<4> TODOSEMR;             // "TodosEMR"
  Text<4> BUSCARTAG;            // "BusCarTag"
  double DIAS_ANTG = 0;         // "Dias_antg"
  std::int32_t FECHALIM1 = 0;   // "FechaLim1"
  std::int32_t FECHALIM2 = 0;   // "FechaLim2"
  Text<4> TABLAANTG1;           // "TablaAntg1"
  Text<4> TPLIMITE;             // "Tplimite"
  // The percentage and salary bases.
  Text<1> TIPPORC;              // "TipPorc"
  Text<20> AGRUPPAGA;           // "AgrupPaga" (kind "Ag")
  Text<20> TABLATOPE;           // "TablaTope" (kind "Ag")
  std::int32_t DIASFCTANTG = 0;  // "DiasFctAntg"
  Text<5> TIPO_SAL;             // "Tipo_Sal"
  Text<4> AGRUPBASE;            // "AgrupBase" (kind "Ag", flag 1)
  Text<4> AGRUP_CPT_BA;         // "Agrup_Cpt_BA" (kind "AG")
  Text<4> AGRUP_CPT_BH;         // "Agrup_Cpt_BH" (kind "AG")
  std::int32_t DIASCHGSAL = 0;  // "DiasChgSal"
  std::int32_t DIASMENOS = 0;   // "DiasMenos"
  std::int32_t DIASBSV = 0;     // "DiasBsV"
  std::int32_t DIASPRY = 0;     // "DiasPry"
  std::int32_t EXTF_FIN = 0;    // "ExtF_fin"
  std::int32_t EXT_DIAS = 0;    // "Ext_dias"
  Text<1> TIPDMENOS;            // "tipDmenos"
  Text<1> TIPPROY;              // "tipProy"
  Text<1> CLASESAL;             // "ClaseSal"
  Text<1> EXT_APLIC;            // "Ext_APlic"
  Text<1> EXT_FTE;              // "Ext_Fte"
  std::uint8_t VAR_TOPSUB = 0;  // "Var_topSub"
  double VLRSUB = 0;            // "VlrSub"
  double FACTOR_BSV = 0;        // "Factor_BsV"
  double VLR_EXCESO = 0;        // "Vlr_Exceso"
  double EXT_DIV = 0;           // "Ext_Div"
  double POR_EXCESO = 0;        // "Por_Exceso" (/ 100)
  Text<4> AGRUP_CPT_BSV;        // "Agrup_Cpt_BsV"
  Text<4> AGRUP_CPT_PRY;        // "Agrup_Cpt_Pry"
  Text<4> EXT_AGRUP;            // "Ext_Agrup"
  Text<4> TIPO_PROM;            // "Tipo_Prom"
};

class Lq007Module {
 public:
  Lq007Module();
  void run();

  // ---- the procedure (lq007.cpp)
  void O_PRIANT();
  bool TOPE_SALARIAL();  // false: the cap refuses the premium
  void MVTLIQ();

  // ---- the payment controls (controls.cpp)
  void CTROLVAC();
  void CTROLVACACIONES();
  void CTROLPAG();
  bool VERCONDICIONADOR();  // true: the concept is liquidated in this period
  void VERIFICAPAGOPRIMA();
  bool VERPAGAPRIMA() const;
  void VER_VAC();

  // ---- the anniversary and the table look-up (anniversary.cpp)
  void VERAUSENCIAS();
  void CTL_PRIM();
  void AUSAFECCUM();
  bool CARGA_CAD();  // false: the grouping could not be read (the guard knows)
  void VEREMR_();
  void BUSCAREMR();
  void FEBRERO();
  void CONTROLANT();
  void POR_O_TBTAG();

  // ---- the percentage and salary bases (bases.cpp)
  void VERPORCE();
  void AGRUPACION_PAG(std::int32_t mode);
  void TABLAIMP();
  void POR_FACTOR_ANTIGUEDAD();
  void TIPO_SAL();
  void BASE_LIQ();
  void O_PROMSALA();

  void debug(const std::function<std::string()>& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  std::string conceptCode() const { return vars.conceptCode(); }

  GRPTBC_Lq007 TBC;
  ConceptVariables vars;
  PostingGuard guard{"LQ007"};
  PeriodGate gate{GateForm::Common, VacationTestForm::Common};

  // Procedure locals, named as the traces print them.
  std::int32_t W_REP_n = 0;     // W_REP#
  std::int32_t W_TANT_n = 0;    // W_TANT#: > 0 the TAG buffer holds the row
  std::int32_t conper_n = 0;    // conper#
  std::int32_t wPagVac_n = 0;   // wPagVac#
  std::int32_t SEGUIR_n = 0;    // SEGUIR#
  double SALARIOMES = 0;        // LOC:SALARIOMES
  Day F_TABLA = 0;              // F_TABLA$
  Day F_Ini = 0;                // F_Ini$
  Day F_Fin = 0;                // F_Fin$
  double fact_d = 0;            // fact$
  double w_Sal_Hr_d = 0;        // w_Sal_Hr$
  double Porc_d = 0;            // Porc$
  double wBaseT_d = 0;          // wBaseT$
  std::int32_t w_TImp_n = 0;    // w_TImp#
  double DiaTrbIng_d = 0;       // DiaTrbIng$
  double PROMMES = 0;           // LOC:PROMMES
  double PROMHRA = 0;           // LOC:PROMHRA
  double F_emp_d = 0;           // F_emp$
  double F_cumpl_d = 0;         // F_cumpl$
  Day FbsqAntg = 0;             // FbsqAntg$
  Day LocF_control = 0;         // LocF_control$
  double DiaTrb_d = 0;          // DiaTrb$
  double wFinAus_d = 0;         // wFinAus$
  Day FFINPER = 0;              // FFINPER$
  double HrsDia_d = 0;          // HrsDia$
  std::int32_t DIASFEB_n = 0;   // DIASFEB#
  double DIAAUS = 0;            // LOC:DIAAUS: absences of the window
  double DIAAUS_YEAR = 0;       // the absences of the last year
  double diasAusencias = 0;     // "Dias Ausencias": the absence days that count
  Day FCHINIACM = 0;            // LOC:FCHINIACM
  std::string TBLANTG;          // LOC:TBLANTG
  std::set<std::string> QCADX;  // QCADX: the grouping's concepts
  std::string FILTRADO;         // LOC:FILTRADO
};

using rt::whole;  // a date or a count of days held as a real, as a whole number

// The day of `year` with the month and day of `d` (29 February is the 28th in a common year).
Day sameDayIn(Day d, int year);

}  // namespace tobra::concepts::lq007_detail
