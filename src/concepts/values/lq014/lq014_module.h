// LQ014, the per-novelty value concept: the procedure's class, shared by the files of its folder
// (internal to the procedure; the exported entry point is lq014.h).
//
//   lq014.cpp       the procedure body, the mode and variables LIQUIDA, the walks NORMAL and
//                   INDIVIDUAL over the concept's novelty entries, the final posting MVTLIQ_ with
//                   its guard VERLIQ and the posting step MVTLIQ
//   valuation.cpp   the valuation LIQUIDACION (fixed value per unit, rate or amount of the
//                   concept table, contributions of a rate table), the salary base and the
//                   exempt/taxable split VERIFICAGRABABLE
//   writer.cpp      the procedure's own movement writer O_GRABMVTO and CREAQMLQ
//   additional.cpp  the additional concepts LIQVLRADIC (contributions, shift and day-type
//                   surcharges, employer contribution) and CPTOADIC (by hours)
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "platform/data/globals.h"
#include "platform/data/trace.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq014_detail {

using rt::Text;

// The concept variables LQ014 reads (its group of TBC: fields), cleared at every call.
struct GRPTBC_Lq014 {
  std::uint8_t DEBUG = 0;      // "Debug": trace rows
  Text<4> NPAG;                // "Npag": exactly "S", the concept is not liquidated
  std::uint8_t N_CON_PER = 0;  // "N_Con_Per": period-conditioner slot of the gate
  Text<1> RESTVAC;             // "RestVac": vacation code of the gate
  Text<4> LIQINDIV;            // "LiqIndiv": "S", "I", "H" entry by entry; other: on the sum
  Text<2> TABLAIMP;            // "TablaImp": rate-table class of the contributions
  Text<4> VERVLRADIC;          // "VerVlrAdic": "S", "F", "A" additional concepts
  Text<4> CPTADIC;             // "CptAdic" (then "CptAdicRec", "CptAdicDom"): concept to post under
  Text<4> VERGRABABLE;         // "VerGrabable": "N" no exempt/taxable split
  Text<4> TPVALOR;             // "TpValor": "F", "L", "H", other the rate table
  double VALORFIJO = 0;        // "ValorFijo" / 100: fixed value per unit
  Text<4> SINHRS;              // "SinHrs": "S" the final posting carries no hours
  double VLRADIC = 0;          // "VlrAdic": rate per hour of the additional concept by hours
  // Exempt/taxable split.
  Text<20> SALARIOSTOPE;       // "SalariosTope": "Convencional", "Legal", "Empresa"
  double NSALTOPE = 0;         // "NSalTope": minimum salaries of the cap (not > 0: 1)
  Text<4> CPTEXCENTO;          // "CptExcento": exempt concept
  Text<4> CPTGRABABLE;         // "CptGrabable": taxable concept
  Text<4> TPTOPE;              // "TpTope": "A" the cap against a grouping's earnings
  Text<20> AGRSALARIO;         // "AgrSalario" ("Ag"): that grouping
  // Valuation and salary base.
  double FIJOPORC = 0;         // "FijoPorc": divisor of the fixed value (not > 0: 1)
  Text<4> MNJTOPE;             // "MnjTope": "S" the fixed value chosen by a salary cap
  double VLRTOPE = 0;          // "VlrTope": that salary cap
  double VALORFIJOB = 0;       // "ValorFijoB" / 100: fixed value at or above the cap
  double VALORFIJOC = 0;       // "ValorFijoC" / 100: fixed value below the cap
  Text<4> AGRUP_CPT_PA;        // "Agrup_Cpt_PA" ("Ag"): grouping already paid in the month
  Text<4> AGRUP_CPT_AC;        // "Agrup_Cpt_AC" ("Ag"): grouping of the salary base
  Text<4> TPBASE;              // "TpBase" ("Ag"): "P" replaces the base, "U" adds to it
  Text<4> FACT_PRES;           // "FACT_PRES": integral salary "S" subtracts, "D" divides
  double VALORTGE = 0;         // the concept entry's value, for methods "L" and "H"
  // Additional concepts.
  Text<16> TIPODIA;            // "TipoDia": day types that earn the day surcharge
  Text<4> TURNO;               // "Turno": shift that earns the shift surcharge
  double FACTOR_ = 0;          // "FactorRec" / "FactorDom": surcharge in ten-thousandths
  Text<5> AJUSTMIN;            // "AjustMin" ("Ag"): "S" raises the base to the legal minimum
  Text<20> AGRUP_CPT_BA;       // "Agrup_Cpt_BA" ("Ag"): grouping added to the salary base
};

class Lq014Module {
 public:
  void run();

  // Routines, public for the tests of each step.
  void LIQUIDA();
  void NORMAL();
  void INDIVIDUAL();
  void MVTLIQ_();
  void VERLIQ();
  void MVTLIQ();
  void LIQUIDACION();
  void CALCULABOR();
  void BUSCARMNJTOPE();
  void ANTERIORES();
  void BUSCARTABLATIMP();
  void SALARIOINTEGRAL();
  void SALARIO_AGRUPACION_();
  void VERIFICAGRABABLE();
  void O_GRABMVTO();
  void CREAQMLQ();
  void LIQVLRADIC();
  void VLR_ADIC1();
  void VLR_ADIC2();
  void RECARGOS();
  void DOMINICAL();
  void AUXILIO_EMPRESA();
  void PROMEDIOMAC_();
  void CPTOADIC();

  GRPTBC_Lq014 TBC;
  // Bound to the concept itself: a read while the entry carries another code for a posting
  // beside it still reads the concept's own variables.
  ConceptVariables vars{rt::trim(GLO.TAB_C.Concepto.raw())};
  PostingGuard guard{"LQ014"};
  PeriodGate gate{GateForm::ClearedOnRefusal, VacationTestForm::SingleCode};

  double w_SalhMES_d = 0;  // monthly salary base of the employee
  double wHrsCpt_d = 0;    // hours of the entry (or of the entries' sum)
  double wVlrCpt_d = 0;    // value of the entry (or of the entries' sum)
  double wCANTIDAD_d = 0;  // quantity: the entries' value
  double wFctPag_d = 0;    // pay factor of an entry in mode "S"
  double ValorFijo_d = 0;  // fixed value per unit in use
  double Valor_d = 0;      // value of the methods "L" and "H"
  double W_BASE_V_d = 0;   // the grouping's earnings over the period's novelties
  double w_VlrAgr_d = 0;   // the grouping's earlier earnings in the month
  double EnSalMIN_d = 0;   // the salary base in legal minimum salaries
  double SlrTope_d = 0;    // the salary compared with the exempt cap
  double cap_d = 0;        // the exempt cap
  std::int32_t sigue_n = 0;
  std::size_t first_ = 0;  // position of the concept's first novelty entry
  // The value the valuation just left for the final posting, taken before the posting (the
  // restriction layer may change the register): the base of the employer contribution.
  double valued_d = 0;
  // True once the value standing in GLO:W_VLR_LIQ has been posted as the concept's own movement,
  // so the exempt/taxable split does not pay it a second time.
  bool valuePosted_ = false;
  bool baseRaised_ = false;  // the employer contribution's grouping already added to the base

  struct {
    double W_VLR_LIQ = 0;      // saved value of the concept
    Text<4> CONCEPTO;          // saved concept code while posting under another concept
    Text<1> TIPO_CPT;          // saved entry type
    double SALARIOMES = 0;     // monthly salary after the integral-salary step
    double APORTETRAB = 0;     // employee contribution of the rate table
    double APORTEEMPR = 0;     // employer contribution of the rate table
    double HRSANT = 0;         // quantity already paid in the month
    double VLRANT = 0;         // value already paid in the month
    Text<16> WTIPDIA;          // day type of the novelty's date
  } LOC;

 private:
  bool debugOn() const { return TBC.DEBUG != 0; }
  void debug(const std::function<std::string()>& line) const {
    if (debugOn()) data::trace(line());
  }
  std::string conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }
  // The concept's last entry back in the novelty buffer after a walk that may have stopped on
  // another concept's entry (the additional concepts read the entry's shift and date).
  void backToLastEntry(std::size_t last);
};

}  // namespace tobra::concepts::lq014_detail
