// LQ002, the hours-based earning concepts: the procedure body, the main routine LIQUIDA, the
// payment factors and the period-conditioner gate.
#include "concepts/salary/lq002/lq002.h"

#include <cstdint>
#include <string>

#include "concepts/common/statement_failure.h"
#include "concepts/salary/lq002/lq002_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/blank.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/runtime/ui.h"
#include "platform/veks/factor.h"
#include "platform/veks/movements.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/salary.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {

namespace lq002_detail {

using rt::eqCode;
using rt::numberText;

// Both failure counters are taken before LIQUIDA reads anything, so mayPost can compare them at
// each posting. GLO.W_F_CAMBIO is saved here because LIQUIDA may have it recalculated by O_CHGSAL,
// and it is put back unless the period gate ended the procedure, which happens ahead of that call.
void Lq002Module::run() {
  readFailuresAtStart_ = veks::readFailures();
  failuresAtStart_ = data::failureCount();
  readFailureTraced_ = false;
  // TBC and LOC come blank from the lease.
  QREL.free();
  conceptCode_ = rt::trim(GLO.TAB_C.Concepto.raw());
  W_HRS_d = W_HRS2_d = W_VLR_d = 0;
  GLO.W_HRS_BASA = GLO.W_HRS_BASD = 0;
  // Default payment factor, from the concept's entry; LIQUIDA replaces it when "MnjOFact" is "S".
  WFCTPAG_d = GLO.TAB_C.Factor;
  XXW_F_CAMBIO_d = GLO.W_F_CAMBIO;
  VALOR_d = 0;
  W_SALHACT_d = 0;
  GLO.MLQBASE = 0;
  const bool ended = !LIQUIDA();
  if (!ended) GLO.W_F_CAMBIO = static_cast<Day>(rt::truncWhole(XXW_F_CAMBIO_d));
  QREL.free();
}

std::string Lq002Module::employee() const { return rt::trim(EMP.EMPLEADO.raw()); }

// The counters are compared for equality, so a single failed read since run() started blocks every
// later posting of this call. Movements written before the failure are not undone here. The trace
// row is written once, however many postings are held back.
bool Lq002Module::mayPost() {
  if (!statementFailed_ && veks::readFailures() == readFailuresAtStart_ &&
      data::failureCount() == failuresAtStart_)
    return true;
  if (!readFailureTraced_) {
    readFailureTraced_ = true;
    data::trace(" LQ002 No Liquidado por ERROR DE LECTURA Para " + employee() + " Concepto " +
                conceptCode_);
  }
  return false;
}

// True means the movement was handed to O_MVTLIQ. PAGARECARGOSDOM relies on this to mark a week as
// paid only when the guard let its surcharge through.
bool Lq002Module::writeMovement() {
  if (!mayPost()) return false;
  veks::O_MVTLIQ();
  return true;
}

// The entry's code is restored even when the guard refuses the movement, so later steps find the
// concept they started with. The posting code is trimmed and cut to 4 characters.
void Lq002Module::writeMovementUnder(const std::string& code) {
  const std::string kept = GLO.TAB_C.Concepto.raw();
  GLO.TAB_C.Concepto = rt::left(rt::trim(code), 4);
  writeMovement();
  GLO.TAB_C.Concepto = kept;
}

void Lq002Module::statementFailed(const std::string& what, const std::string& statement,
                                  const std::string& box) {
  // Set before the failure is reported, so no later posting of this call can pass mayPost.
  statementFailed_ = true;
  if (!webMode()) rt::hostUi().setClipboard(statement);
  reportStatementFailure(" LQ002 " + what + " " + data::errorText() + " ERRORCODE " +
                             std::to_string(data::errorCode()) + " " + data::fileError() + " " +
                             statement + " EMPLEADO " + employee() + " Concepto " + conceptCode_,
                         box);
}

// Returns false only when the period gate stops the concept. The other early exits, no novelties
// or "Npag", return true, so run() still restores the salary change date.
bool Lq002Module::LIQUIDA() {
  QREL.free();
  TBC.LIQSIEMPRE = var("LiqSiempre");
  TBC.DEBUG = static_cast<std::uint8_t>(rt::toInt(rt::trim(var("Debug"))));
  TBC.CTROLHRSBAS = rt::trim(var("CtrolHrsBas"));
  CONNVN_n = 1;

  // 2. The concept's first novelty.
  GLO.TAB_N.clearBuffer();
  GLO.TAB_N.CONCEPTO = conceptCode_;
  const bool found = GLO.TAB_N.getKey(&TBN_Entry::CONCEPTO) == 0;
  // Without "LiqSiempre" "S" a concept with no novelties ends here. With it the flow goes on and
  // CONNVN_n 0 skips the walks, though REV_RELIQU still runs when "LiqIndv" is not "S".
  if (!eqCode(TBC.LIQSIEMPRE.raw(), "S")) {
    if (GLO.N_NVN < 1 || !found) return true;
  } else if (!found) {
    CONNVN_n = 0;
  }

  // 3.
  TBC.NPAG = var("Npag");
  TBC.PAGARSMIN = var("PagarSMin");
  TBC.CPTORMIN = var("CptoRMin");
  TBC.MNJNPAG = var("MnjNpag");
  TBC.PROPDTRV = var("PropDTRV");
  TBC.PROPORCIONAL = var("Proporcional");
  TBC.REVF_NOVEDAD = var("RevF_novedad");
  TBC.REVJORN = var("RevJorn");
  TBC.GRABAFNVN = rt::trim(var("LIQ:GRABA_FNVN"));
  debug(" Politica LQ002 PagarSMin " + TBC.PAGARSMIN.str() + " CptoRMin " + TBC.CPTORMIN.str() +
        " VSY:SAL_MIN_LEGA " + numberText(VSY.SAL_MIN_LEGA));
  debug(" GLO:w_Salh_Act " + numberText(GLO.W_SALH_ACT) + " GLO:w_SalH_Ant " +
        numberText(GLO.W_SALH_ANT) + " RevJorn " + TBC.REVJORN.str());
  debug(" GLO:xXw_F_Cambio$ " + rt::dayText(static_cast<Day>(XXW_F_CAMBIO_d)) +
        " GLO:w_F_Cambio " + rt::dayText(GLO.W_F_CAMBIO));

  // 4.
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  // Must be settled before salHAct() and salHAnt() are used, since both multiply by it. With a
  // factor of 0.5, an hourly salary of 8000 is priced at 4000. It has its own field because Fact_d
  // is set again in step 6.
  revJornFact_ = 1;
  if (TBC.REVJORN == "S") revJornFact_ = Fact_d;

  // 5.
  if (!(TBC.MNJNPAG == "S") && TBC.NPAG == "S") {
    debug(" Concepto no Liquidado  por Npag ");
    return true;
  }

  // 6.
  TBC.N_CON_PER = static_cast<std::uint8_t>(rt::toInt(rt::trim(var("N_Con_Per"))));
  TBC.RESTVAC = var("RestVac");
  TBC.MANEJCONPER = var("ManejConPer");
  TBC.NOPAGHRS = var("NoPagHrs");
  TBC.TOPEAUS = var("TopeAus");
  TBC.RELIQUIDA = var("Reliquida");
  TBC.LIQINDV = var("LiqIndv");
  if (TBC.LIQINDV.blank()) TBC.LIQINDV = "S";
  Fact_d = 1;
  if (eqCode(TBC.TOPEAUS.raw(), "S")) Fact_d = veks::O_FACTOR(EMP.JORNADA);

  // 7.
  if (eqCode(TBC.MANEJCONPER.raw(), "S") || eqCode(TBC.MANEJCONPER.raw(), "R")) {
    // Cleared first because VERCONDICIONADOR can return without consulting the gate; the flag must
    // then read as "liquidate".
    gate_.notLiquidated = false;
    VERCONDICIONADOR();
    if (gate_.notLiquidated) {
      debug("No Liquidado por Condicionador N_Con_Per " + std::to_string(TBC.N_CON_PER));
      return false;
    }
  }

  // 8.
  TBC.PM1PS1 = var("Pm1Ps1");
  TBC.TURNO = var("Turno");
  TBC.VLR_1 = number("Vlr_1");
  TBC.VLR_2 = number("Vlr_2");
  TBC.PM1PS2 = var("Pm1Ps2");
  TBC.FCAMBIO = var("Fcambio");
  TBC.PROCNEG = var("ProcNeg");
  TBC.MNJOFACT = var("MnjOFact");
  TBC.MNJTOPE = var("MNJTOPE");
  TBC.SALOFICIO = var("Saloficio");
  TBC.TPTOPE = var("TPTOPE");
  TBC.TIPCLD = var("TipCld");
  if (TBC.TIPCLD.blank()) TBC.TIPCLD = NOM.CALENDARIO.raw();
  if (TBC.MNJOFACT == "S") {
    TBC.FACTORADC = 0;
    TBC.FACTORADC = number("FactorAdc");
    // "FactorAdc" is a percentage: 150 gives a payment factor of 1.5, in place of the entry's
    // factor.
    WFCTPAG_d = TBC.FACTORADC / 100.0;
  }

  // 9.
  W_SALHACT_d = salHAct();
  w_SalH_Ant_d = salHAnt();
  FACTORES();

  // 10.
  const std::string fcambio = rt::upper(TBC.FCAMBIO.raw());
  if (fcambio == "I" || fcambio == "M") {
    // The search starts one day before the period, so a change on its first day lies inside the
    // range. O_CHGSAL leaves its answer in the globals, which is why the earlier basis is read
    // again after it.
    fcamb_ini_d = GLO.F_INICIAL - 1;
    veks::O_CHGSAL(static_cast<Day>(fcamb_ini_d), GLO.F_FINAL);
    Xw_F_Cambio_d = GLO.W_F_CAMBIO;
    w_SalH_Ant_d = salHAnt();
    // With "M" and no change found, the first day of the period acts as the change date. Both
    // bases are made equal, so the split by itself does not alter the price.
    if (fcambio == "M" && Xw_F_Cambio_d <= 0) {
      Xw_F_Cambio_d = GLO.F_INICIAL;
      w_SalH_Ant_d = W_SALHACT_d;
    }
  }

  // 11.
  PROMEDIOS_();

  // 12. Posting context of the first group.
  GLO.W_CCOSTO = GLO.TAB_N.CCOSTO.raw();
  GLO.TBW.N_Prestamo = GLO.TAB_N.N_PRESTAMO.raw();
  LOC.LABOR = GLO.TAB_N.LABOR.raw();

  // 13. Novelty by novelty, or by cost centre with the reliquidation review after it. Nothing
  // reprices the novelty-by-novelty movements, so they are never held back (posted as valued).
  perNovelty_ = TBC.LIQINDV == "S";
  if (perNovelty_) {
    if (CONNVN_n == 1) LIQUIDA_IND();
  } else {
    if (CONNVN_n == 1) LIQUIDA_NVN();
    REV_RELIQU();
  }

  // 14.
  clearNoveltyFundFields();
  return true;
}

// Leaves LOC.FACTOR at 1 unless both "OperFacts" and "TpFactor2" are given. With 240 hours a
// month, "TpFactor2" "M" and "Factor1" 2, "D" gives 1/480 and "M" gives 480.
void Lq002Module::FACTORES() {
  LOC.FACTOR = 1;
  TBC.OPERFACTS = var("OperFacts");
  if (TBC.OPERFACTS.blank()) return;
  TBC.TPFACTOR2 = var("TpFactor2");
  if (TBC.TPFACTOR2.blank()) return;
  LOC.FACTOR2 = eqCode(TBC.TPFACTOR2.raw(), "M") ? TNM.HORS_POR_MES : TNM.HRS_DIA;
  TBC.FACTOR1 = number("Factor1");
  // A missing, zero or negative "Factor1" counts as 1, leaving the hours alone to set the factor.
  if (TBC.FACTOR1 <= 0) TBC.FACTOR1 = 1;
  const std::string op = rt::upper(rt::trim(TBC.OPERFACTS.raw()));
  if (op == "D") {
    // Hours of the month or day not configured: no division by zero, the factor stays 1.
    const double divisor = LOC.FACTOR2 * TBC.FACTOR1;
    if (divisor > 0) LOC.FACTOR = 1.0 / divisor;
  } else if (op == "M") {
    LOC.FACTOR = LOC.FACTOR2 * TBC.FACTOR1;
  }
}

// With "ManejConPer" "S" the concept bypasses its period conditioner when the run lets it
// (MOD:SINN_CON_PER 0); otherwise, as with "R", the common period gate decides.
void Lq002Module::VERCONDICIONADOR() {
  if (eqCode(TBC.MANEJCONPER.raw(), "S") && MOD.SINN_CON_PER == 0) return;
  gate_.VERCONDICIONADOR(TBC.N_CON_PER, TBC.RESTVAC.raw());
}

}  // namespace lq002_detail

// Each call builds its own module, so the failure flags and group registers of one concept never
// carry over to the next.
void LQ002() {
  lq002_detail::Lq002Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
