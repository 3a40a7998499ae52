// LQ002, the hours-based earning concepts: the procedure body, the main routine LIQUIDA, the
// payment factors and the period-conditioner gate. The other groups of routines (salary-basis
// methods, per-cost-centre valuation, posting and reliquidation, proportionality) are the
// fragments included at the end: one class, one translation unit.
#include "concepts/salary/lq002/lq002.h"

#include <cstdint>
#include <string>
#include <vector>

#include "concepts/common/posting_step.h"
#include "platform/data/module_values.h"
#include "platform/data/globals.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/factor.h"
#include "platform/veks/movements.h"
#include "platform/veks/salary.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {
namespace {

using rt::eqCode;
using rt::numberText;

// The concept variables LQ002 reads (its group of TBC: fields), cleared at each call.
struct GRPTBC {
  Text<4> LIQSIEMPRE;
  std::uint8_t DEBUG = 0;
  FText<4> CTROLHRSBAS;
  FText<1> NPAG;
  FText<1> MNJNPAG;
  Text<4> PAGARSMIN;
  FText<4> CPTORMIN;
  FText<5> PROPDTRV;
  Text<4> PROPORCIONAL;
  FText<20> REVF_NOVEDAD;
  FText<4> REVJORN;
  FText<1> GRABAFNVN;
  std::uint8_t N_CON_PER = 0;
  FText<1> RESTVAC;
  FText<1> MANEJCONPER;
  Text<4> NOPAGHRS;
  Text<4> TOPEAUS;
  Text<4> RELIQUIDA;
  FText<5> LIQINDV;
  FText<1> PM1PS1;
  FText<2> TURNO;
  double VLR_1 = 0;
  double VLR_2 = 0;
  FText<1> PM1PS2;
  FText<1> FCAMBIO;
  FText<1> PROCNEG;
  FText<1> MNJOFACT;
  double FACTORADC = 0;
  FText<1> MNJTOPE;
  Text<4> SALOFICIO;
  Text<4> TPTOPE;
  FText<1> TIPCLD;
  FText<1> OPERFACTS;
  FText<1> TPFACTOR2;
  double FACTOR1 = 0;
  FText<1> CALCULABOR;
  Text<4> PAGADIASFEB;
  Text<4> CTRFCAMBIO;
  FText<4> AGRUP_CPT_RE;
  FText<1> VERAUSPRD;
  Text<4> APLICAFLEXIBLE;
  // Salary-basis method.
  Text<5> PROMEDIO;
  FText<4> AJUSTMIN;
  double BASE = 0;
  Day FINIACU = 0;
  Day FFINACU = 0;
};

// One movement held back for reliquidation.
struct QREL_Entry {
  Text<19> CCOSTO;
  Text<19> N_PRESTAMO;
  double HORAS = 0;
  double VALOR = 0;
};

// Local data of LQ002 that are not concept variables.
struct LOC_Lq002 {
  double FACTOR = 1;
  double FACTOR2 = 0;
  Text<20> LABOR;
  Text<4> ASOCIACION;
  FText<20> CPTOASE;
  double HRS_REL = 0;
  double VLR_REL = 0;
  double DIFERREL = 0;
  double MINIMO = 0;
  double RETOSAL = 0;
  Text<20> CONCEPTO;
  Day F_INI = 0;
  std::int32_t DIASLAB = 0;
  double VALORPROP = 0;
  double HORASPROP = 0;
};

class Lq002 {
 public:
  void run();

 private:
  // Procedure body and main flow (this file).
  bool LIQUIDA();  // false: the gate ended the whole procedure
  void FACTORES();
  void VERCONDICIONADOR();
  // Salary-basis methods (basis_methods.inc).
  void PROMEDIOS_();
  // Per-cost-centre walk and valuation (cost_centres.inc).
  void LIQUIDA_NVN();
  void VALORIZA();
  void TIPO_CAMBIO(double hours, double weighted);
  void LIQ_CCOSTO();
  void TOPE_();
  bool groupKeyDiffers() const;
  void takeGroupKey();
  // Posting and reliquidation (posting.inc).
  void MVTLIQ();
  void O_MVTLIQ_();
  void PAGARSMIN();
  void RELIQUIDA();
  void REV_RELIQU();
  // Proportionality (proportionality.inc).
  void PROPORCIONAL();
  void MANEJOFEBRERO();
  void CONTROLF_CAMBIO();

  // Concept variable `name` of the current concept, kind and subkey `kind`.
  std::string var(const char* name, const char* kind = "No") const {
    return veks::VARCPTGEN(conceptCode_, kind, kind, name);
  }
  double number(const char* name, const char* kind = "No") const {
    const double v = rt::toNumber(rt::trim(var(name, kind)));
    return rt::isFiniteNumber(v) ? v : 0.0;
  }
  // A trace line that only the concept's Debug switch writes.
  void debug(const std::string& line) const {
    if (TBC.DEBUG != 0) data::trace(line);
  }
  // A trace line written whatever the switches: the parts of LQ002 that are not built yet.
  void notAvailable(const std::string& what) {
    data::trace(" LQ002 " + what + " NO DISPONIBLE concepto " + conceptCode_);
    unpriced_ = true;
  }
  // The hourly salaries of the employee as this call prices them: multiplied by the
  // working-day factor when "RevJorn" is "S", computed from the globals as they stand (the
  // globals are never multiplied, so every concept of the employee sees the same basis).
  double salHAct() const { return GLO.W_SALH_ACT * revJornFact_; }
  double salHAnt() const { return GLO.W_SALH_ANT * revJornFact_; }

  GRPTBC TBC;
  LOC_Lq002 LOC;
  rt::Queue<QREL_Entry> QREL;
  std::string conceptCode_;  // trimmed concept code of the current entry on entry

  double W_SALHACT_d = 0;
  double w_SalH_Ant_d = 0;
  double WFCTPAG_d = 0;
  double Fact_d = 1;
  double W_HRS_d = 0;
  double W_VLR_d = 0;
  double W_HRS2_d = 0;
  double VALOR_d = 0;
  double XXW_F_CAMBIO_d = 0;
  double Xw_F_Cambio_d = 0;
  double fcamb_ini_d = 0;
  double W_BASE_H_d = 0;
  double w_VlrAgr_d = 0;
  std::int32_t CONNVN_n = 0;
  std::int32_t DIASFEB_n = 0;
  double revJornFact_ = 1;
  // Hours of the current group weighted by each novelty's shift surcharge: they price the
  // group; the unweighted hours are what is posted.
  double wBasA_ = 0;
  double wBasD_ = 0;
  double wHrs2_ = 0;
  double novHours_ = 0;
  double novValue_ = 0;
  PeriodGate gate_;  // the period gate in its common form
  bool postFlag_ = false;
  bool unpriced_ = false;  // a rule of the concept is not built yet: nothing is priced
};

void Lq002::run() {
  TBC = GRPTBC{};
  LOC = LOC_Lq002{};
  QREL.free();
  conceptCode_ = rt::trim(GLO.TAB_C.Concepto.raw());
  W_HRS_d = W_HRS2_d = W_VLR_d = 0;
  GLO.W_HRS_BASA = GLO.W_HRS_BASD = 0;
  WFCTPAG_d = GLO.TAB_C.Factor;
  XXW_F_CAMBIO_d = GLO.W_F_CAMBIO;
  VALOR_d = W_SALHACT_d = 0;
  GLO.MLQBASE = 0;
  const bool ended = !LIQUIDA();
  if (!ended) GLO.W_F_CAMBIO = static_cast<Day>(rt::truncWhole(XXW_F_CAMBIO_d));
  QREL.free();
}

bool Lq002::LIQUIDA() {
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
  debug(" GLO:xXw_F_Cambio$ " + rt::formatDate(static_cast<Day>(XXW_F_CAMBIO_d), "@D6") +
        " GLO:w_F_Cambio " + rt::formatDate(GLO.W_F_CAMBIO, "@D6"));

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

  if (TBC.LIQINDV == "S") {
    if (CONNVN_n == 1) notAvailable("LIQUIDA_IND");
  } else if (CONNVN_n == 1 && !unpriced_) {
    LIQUIDA_NVN();
  }
  // The review runs after either path, so a movement held for reliquidation is always posted.
  if (!unpriced_) REV_RELIQU();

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

void Lq002::FACTORES() {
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
void Lq002::VERCONDICIONADOR() {
  if (eqCode(TBC.MANEJCONPER.raw(), "S") && MOD.SINN_CON_PER == 0) return;
  gate_.VERCONDICIONADOR(TBC.N_CON_PER, TBC.RESTVAC.raw());
}

#include "concepts/salary/lq002/basis_methods.inc"
#include "concepts/salary/lq002/cost_centres.inc"
#include "concepts/salary/lq002/posting.inc"
#include "concepts/salary/lq002/proportionality.inc"

}  // namespace

void LQ002() {
  Lq002 procedure;
  procedure.run();
}

}  // namespace tobra::concepts
