// LQ035, the vacation premium: the procedure's class, shared by the files of its folder (internal
// to the procedure; the exported entry point is lq035.h).
//
//   lq035.cpp        the procedure and LIQUIDAR (payability), TOPE_SALARIAL, DIASPRIMA/EMV_, the
//                    accrual count POR_CAUSACION/VERIFIQUE_DIAS_VAC, MVTLIQ and TABLA_ESP
//   premium.cpp      PAGARPRIMA: the day divisor, ANTIGUEDAD, RESTADIASCAUSACION, NORMALES and
//                    the premium types, the additional amount and the minimum
//   salary_base.cpp  the hourly salary base and the absence factor: OPROMSAL, HSL_CAUS, BUSCARREE
//   tables.cpp       the seniority table (VERTABLANTG, CTL_PRIM, VERCUMVAC_, CUMVAC_, PAG_TBL), the
//                    rate table TABIMP and the savings refund AHORRO/VERVAC_
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq035_detail {

using rt::Day;
using rt::Text;

// The concept variables of LQ035 that its steps keep (its group of TBC: fields), cleared at every
// call. Variables read only once are read where they are used.
struct GRPTBC_Lq035 {
  std::uint8_t DEBUG = 0;      // "Debug"
  Text<4> CPTOPRIMVAC;         // "Tnv:CptoPrimVac"
  Text<4> CTROLANO;            // "CtrolAno"
  double DIAS_PRIMA = 0;       // "Dias_Prima" (or the employee's "DiasPrima", or GLO:PRIM_VAC)
  double DIASVACMIN = 0;       // "DiasVacMin" (/ 100)
  Text<4> TP_PRIMA;            // "Tp_Prima" (or GLO:TP_PRIM)
  double DIAS_VAC = 0;         // "Dias_Vac" (or GLO:DIAS_VAC)
  Text<1> TIPCLD;              // "TipCld" (or NOM:CALENDARIO)
  std::int32_t DIASLRPRM = 0;  // "DiaSlrPrm": days of one premium year
  Text<4> DIVISOR;             // "Divisor"
  Text<4> TBL_ANTG;            // "Tbl_antg"
  std::int32_t DIAS_ANTG = 0;  // "Dias_antg"
};

// An accrued vacation year of the spell (LQVAC).
struct LQVAC_Entry {
  Text<4> ANO;
};

class Lq035Module {
 public:
  Lq035Module();
  void run();

  // ---- the procedure (lq035.cpp)
  void LIQUIDAR();
  bool TOPE_SALARIAL(double cap);  // true: the cap lets the premium through
  void DIASPRIMA();
  void EMV_();
  void POR_CAUSACION();
  bool VERIFIQUE_DIAS_VAC();  // false: the statement was refused (the guard knows)
  void MVTLIQ();
  void TABLA_ESP();

  // ---- the premium (premium.cpp)
  void PAGARPRIMA();
  bool dayDivisor();  // false: the premium stops
  void ANTIGUEDAD();
  void RESTADIASCAUSACION();
  void NORMALES();
  // The premium type applied to the value; false when the type stops for missing configuration.
  bool premiumType();

  // ---- the salary base (salary_base.cpp)
  bool salaryBase();  // false: the premium stops
  void OPROMSAL();
  void HSL_CAUS();
  void BUSCARREE();

  // ---- the tables and the savings refund (tables.cpp)
  void VERTABLANTG();
  void CTL_PRIM();
  void VERCUMVAC_();
  void CUMVAC_();
  void PAG_TBL();
  void TABIMP();
  void AHORRO();
  Day VERVAC_();

  void debug(const std::function<std::string()>& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  // Whether `statement`, sent on `tableName`, was taken (`sent`); a refused one is reported and
  // stops the premium.
  bool send(const char* tableName, std::string_view statement, bool sent);
  // The next row of a walk; a row that cannot be read stops the premium.
  bool nextRow(const char* tableName, int rc);

  GRPTBC_Lq035 TBC;
  ConceptVariables vars;
  PostingGuard guard{"LQ035"};
  rt::Queue<LQVAC_Entry> LQVAC;

  // Procedure locals.
  std::int32_t W_REP_n = 0;          // W_REP#
  std::uint8_t PAGAPRIM = 0;         // LOC:PAGAPRIM
  std::int32_t DIASLAB = 0;          // LOC:DIASLAB
  Day F_CUMP = 0;                    // LOC:F_CUMP
  std::int32_t NRO_PERIODOS = 1;     // LOC:NRO_PERIODOS
  double SALARIOMES = 0;             // LOC:SALARIOMES
  std::string FORMATF;               // LOC:FORMATF
  std::string FILTRADO;              // the statement being sent
  std::string CPTORIG;               // LOC:CPTORIG
  double PROMMES = 0;                // LOC:PROMMES
  double PROMHRA = 0;                // LOC:PROMHRA
  Day FCHINIACM = 0;                 // LOC:FCHINIACM
  Day FFINACU = 0;                   // LOC:FFINACU
  double DIAAUS = 0;                 // LOC:DIAAUS
  double SLRBSCPRD = 0;              // LOC:SLRBSCPRD
  Day FCHULTSLR = 0;                 // LOC:FCHULTSLR
  std::string TP_PRIM;               // LOC:TP_PRIM (the table row's type)

  // Work values, named as the traces print them.
  double DIAS_T_d = 0, DIAS_V_d = 0, DIAS_TT_d = 0;  // DIAS_T$, DIAS_V$, DIAS_TT$
  double w_HrsPag_d = 0;             // w_HrsPag$
  double Dias_pag_d = 0;             // Dias_pag$
  double Fact_d = 0;                 // Fact$
  double wDivVac_d = 1;              // wDivVac$
  double DiasAntg_d = 0;             // DiasAntg$
  double DiasReal_d = 0;             // DiasReal$
  double SALMIN_d = 0;               // SALMIN$
  double w_sal_HR_d = 0;             // w_sal_HR$
  double FACTORAUS_d = 1;            // FACTORAUS$
  double ausenciaPromedio_d = 0;     // the absence days for the average
  std::int32_t w_TAnt_n = 0;         // w_TAnt#
  Day ffinaltab = 0, finicitab = 0;  // ffinaltab$, finicitab$
  double wDevol_d = 0;               // wDevol$
  double w_vlrDevPag_d = 0;          // w_vlrDevPag$
  // What the premium itself added to the value (the table's "VAC" date basis clears only that).
  double heldBeforeTables = 0;
};

// The days from `from` to `to`, both counted: on 30-day months under the commercial calendar,
// else the plain difference.
std::int32_t daysBothCounted(Day from, Day to, bool commercial);

}  // namespace tobra::concepts::lq035_detail
