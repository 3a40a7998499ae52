// LQ002, the hours-based earning concepts: the procedure body, the main routine LIQUIDA, the
// payment factors and the period-conditioner gate.
#include "concepts/salary/lq002/lq002.h"

#include <cstdint>
#include <string>

#include "concepts/salary/lq002/lq002_module.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/data/errors.h"
#include "platform/veks/factor.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/salary.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {

namespace lq002_detail {

using rt::eqCode;
using rt::numberText;

void Lq002Module::run() {
  readFailuresAtStart_ = veks::readFailures();
  failuresAtStart_ = data::failureCount();
  readFailureTraced_ = false;
  TBC = GRPTBC_Lq002{};
  LOC = LOC_Lq002{};
  QREL.free();
  conceptCode_ = rt::trim(GLO.TAB_C.Concepto.raw());
  W_HRS_d = W_HRS2_d = W_VLR_d = 0;
  GLO.W_HRS_BASA = GLO.W_HRS_BASD = 0;
  WFCTPAG_d = GLO.TAB_C.Factor;
  XXW_F_CAMBIO_d = GLO.W_F_CAMBIO;
  W_SALHACT_d = 0;
  GLO.MLQBASE = 0;
  const bool ended = !LIQUIDA();
  if (!ended) GLO.W_F_CAMBIO = static_cast<Day>(rt::truncWhole(XXW_F_CAMBIO_d));
  QREL.free();
}

bool Lq002Module::LIQUIDA() {
  QREL.free();
  TBC.LIQSIEMPRE = var("LiqSiempre");
  TBC.DEBUG = static_cast<std::uint8_t>(rt::toInt(rt::trim(var("Debug"))));
  TBC.CTROLHRSBAS = rt::trim(var("CtrolHrsBas"));
  CONNVN_n = 1;

  // The concept's first novelty.
  GLO.TAB_N.clearBuffer();
  GLO.TAB_N.CONCEPTO = conceptCode_;
  const bool found = GLO.TAB_N.getKey(&TBN_Entry::CONCEPTO) == 0;
  if (!eqCode(TBC.LIQSIEMPRE.raw(), "S")) {
    if (GLO.N_NVN < 1 || !found) return true;
  } else if (!found) {
    CONNVN_n = 0;
  }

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

  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  revJornFact_ = 1;
  if (TBC.REVJORN == "S") revJornFact_ = Fact_d;

  if (!(TBC.MNJNPAG == "S") && TBC.NPAG == "S") {
    data::trace(" Concepto no Liquidado  por Npag ");
    return true;
  }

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

  if (eqCode(TBC.MANEJCONPER.raw(), "S") || eqCode(TBC.MANEJCONPER.raw(), "R")) {
    gate_.notLiquidated = false;
    VERCONDICIONADOR();
    if (gate_.notLiquidated) {
      data::trace("No Liquidado por Condicionador N_Con_Per " + std::to_string(TBC.N_CON_PER));
      return false;
    }
  }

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
    WFCTPAG_d = TBC.FACTORADC / 100.0;
  }

  W_SALHACT_d = salHAct();
  w_SalH_Ant_d = salHAnt();
  FACTORES();

  const std::string fcambio = rt::upper(TBC.FCAMBIO.raw());
  if (fcambio == "I" || fcambio == "M") {
    fcamb_ini_d = GLO.F_INICIAL - 1;
    veks::O_CHGSAL(static_cast<Day>(fcamb_ini_d), GLO.F_FINAL);
    Xw_F_Cambio_d = GLO.W_F_CAMBIO;
    w_SalH_Ant_d = salHAnt();
    if (fcambio == "M" && Xw_F_Cambio_d <= 0) {
      Xw_F_Cambio_d = GLO.F_INICIAL;
      w_SalH_Ant_d = W_SALHACT_d;
    }
  }

  PROMEDIOS_();

  // Posting context of the first group.
  GLO.W_CCOSTO = GLO.TAB_N.CCOSTO.raw();
  GLO.TBW.N_Prestamo = GLO.TAB_N.N_PRESTAMO.raw();
  LOC.LABOR = GLO.TAB_N.LABOR.raw();

  // Rules whose routines are not built yet price nothing rather than a wrong amount.
  if (TBC.PM1PS2 == "R") notAvailable("BUSCARAUSPRD");
  TBC.CALCULABOR = var("CalcuLabor");
  if (rt::upper(TBC.CALCULABOR.raw()) == "S") notAvailable("CALCULABOR");
  if (!TBC.SALOFICIO.blank() && !eqCode(TBC.SALOFICIO.raw(), "N")) notAvailable("BUSCARSALOFI");
  // The flexible-salary parts are posted beside the concept's own movement: without them the
  // concept posts nothing.
  TBC.APLICAFLEXIBLE = var("AplicaFlexible");
  if (!TBC.APLICAFLEXIBLE.blank() && !eqCode(TBC.APLICAFLEXIBLE.raw(), "N"))
    notAvailable("FLEXIBLE");

  if (TBC.LIQINDV == "S") {
    // One movement per novelty; without a novelty of the concept nothing is posted, and the
    // reliquidation review does not run on this path.
    if (CONNVN_n == 1) notAvailable("LIQUIDA_IND");
  } else if (!unpriced_) {
    if (CONNVN_n == 1) LIQUIDA_NVN();
    REV_RELIQU();
  }

  TBN_Entry& n = GLO.TAB_N;
  n.BASE = 0;
  n.FECHA_INICIO_DATE = 0;
  n.FECHA_INICIO_TIME = 0;
  n.FECHA_FINAL_DATE = 0;
  n.FECHA_FINAL_TIME = 0;
  n.PORC_F_SOLIDARIDAD = 0;
  n.PORC_F_SUBSISTENCIA = 0;
  n.PORCENTAJE = 0;
  n.SAL_INT = 0;
  n.TIPO_INCAPACIDAD = 0;
  n.VALOR_F_SOLIDARIDAD = 0;
  n.VALOR_F_SUBSISTENCIA = 0;
  return true;
}

bool Lq002Module::mayPost() {
  if (veks::readFailures() == readFailuresAtStart_ && data::failureCount() == failuresAtStart_)
    return true;
  if (!readFailureTraced_) {
    readFailureTraced_ = true;
    data::trace(" LQ002 No Liquidado por ERROR DE LECTURA Para " + EMP.EMPLEADO.trim() +
                " Concepto " + conceptCode_);
  }
  return false;
}

void Lq002Module::FACTORES() {
  LOC.FACTOR = 1;
  TBC.OPERFACTS = var("OperFacts");
  if (TBC.OPERFACTS.blank()) return;
  TBC.TPFACTOR2 = var("TpFactor2");
  if (TBC.TPFACTOR2.blank()) return;
  LOC.FACTOR2 = eqCode(TBC.TPFACTOR2.raw(), "M") ? TNM.HORS_POR_MES : TNM.HRS_DIA;
  TBC.FACTOR1 = number("Factor1");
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

void LQ002() {
  lq002_detail::Lq002Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
