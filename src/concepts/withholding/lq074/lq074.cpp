// LQ074, the income-tax withholding: the procedure's body, its gates, its copy of the period
// gate and the closing step of the calculation.
#include "concepts/withholding/lq074/lq074.h"

#include <cmath>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/statement_failure.h"
#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/errors.h"
#include "platform/data/module_values.h"
#include "platform/data/alias_queue.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/profile.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/groupings.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {

namespace lq074_detail {

namespace {

using rt::numberText;


// The employee's surname and first names as the summary lines give them.
std::string names() { return EMP.APELLIDO.trim() + " " + EMP.NOMBRE.trim(); }

}  // namespace

std::string Lq074Module::var(std::string_view name, std::string_view kind, std::uint8_t flag) const {
  return conceptVariable(ownConcept(), kind, kind, name, flag);
}

std::int32_t Lq074Module::longVar(std::string_view name, std::string_view kind) const {
  return rt::toInt(var(name, kind));
}

std::uint8_t Lq074Module::byteVar(std::string_view name) const {
  // A byte keeps the low eight bits of the whole value, as the runtime's byte assignment.
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(longVar(name)) & 0xFFu);
}

std::string Lq074Module::conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

std::string Lq074Module::ownConcept() const {
  // Routines called on their own (not through run()) have no copy of the concept yet.
  return TBC.CONCEPTOORG.blank() ? conceptCode() : TBC.CONCEPTOORG.trim();
}

std::string Lq074Module::employee() const { return rt::trim(EMP.EMPLEADO.raw()); }

bool Lq074Module::procedure(const char* code) const { return EMP.PROCEDIMTO == code; }

void Lq074Module::summary(const std::string& description, double value,
                          const std::string& grouping) {
  if (TBC.RESUMENCPT == 0) return;
  QRRU.NOMBRE = employee() + "," + names() + "," + description + "," + numberText(value) + "," +
                grouping;
  QRRU.add();
}

void Lq074Module::traceSummary() {
  if (TBC.RESUMENCPT == 0) return;
  QRRU.NOMBRE = " ";
  QRRU.add();
  for (const QRRU_Entry& line : QRRU.entries()) data::trace(line.NOMBRE.trim());
}

void Lq074Module::summaryHead() {
  if (TBC.RESUMENCPT == 0) return;
  for (const std::string& line : {std::string("                  Resumen de Retencion "),
                                  std::string(" EMP:EMPLEADO,Nombres,Descripcion,Valor,Agrupacion"),
                                  employee() + "," + names()}) {
    QRRU.NOMBRE = line;
    QRRU.add();
  }
}

bool Lq074Module::divisible(double divisor, const char* routine, const char* name) const {
  if (divisor != 0 && std::isfinite(divisor)) return true;
  // A zero divisor would post an infinite or undefined amount: the amount stays as it was.
  data::trace(std::string(" ") + procName() + " " + routine + " " + name + " en cero, valor no proyectado" +
              " EMP:EMPLEADO " + employee() + " Concepto " + conceptCode());
  return false;
}

bool Lq074Module::mayPost() {
  if (!statementFailed_ && !alias.readFailed && !veks::groupingsLoadFailed() &&
      veks::readFailures() == readFailuresAtStart_)
    return true;
  if (!readFailureTraced_) {
    readFailureTraced_ = true;
    data::trace(" Retencion No Liquidada por ERROR DE LECTURA Para " + employee() + " Concepto " +
                conceptCode());
  }
  return false;
}

void Lq074Module::statementRefused(const std::string& what, const std::string& statement,
                                   const std::string& box) {
  statementFailed_ = true;
  reportStatementFailure(std::string(" ") + procName() + " " + what + " " + data::errorText() + " " + box + " " +
                             statement + " EMP:EMPLEADO " + employee() + " Concepto " +
                             conceptCode(),
                         box);
}

namespace {

// The switches of the body and the run's rounding setting, as run() reads them.
#define LQ074_SWITCHES(V)                                                                     \
  V(TBC, DEBUG) V(LOC, REDONDEO) V(TBC, RESUMENCPT) V(TBC, LIQBASEALIAS) V(TBC, SOLOPROC1)     \
  V(TBC, TIPOBASE) V(TBC, MEFTRETMES) V(TBC, APLICARESANT) V(TBC, DEPRESANT)                   \
  V(TBC, DEPAPLITOPF) V(TBC, PROYEXENTO) V(TBC, MNJAPORVOLNEG) V(TBC, PROYECPERADC)            \
  V(TBC, MNJTOPEEXEPRIM) V(TBC, GRABCPTFIN) V(TBC, APLFACTORTOP)
LQ074_BLOCK(SwitchBlock, LQ074_SWITCHES)

// The variables the calculation reads for every employee before its gates (step 1), and those
// of the period gate (step 6).
#define LQ074_EVERY_EMPLOYEE(V) \
  V(TBC, PROYECTARRET) V(GRPPRF, CPT_RFT) V(TBC, MNJANTICIPOS) V(GRPPRF, CPT_RFTANT) V(TBC, CAMPO_2)
LQ074_BLOCK(EveryEmployeeBlock, LQ074_EVERY_EMPLOYEE)
#define LQ074_PERIOD_GATE(V) V(TBC, N_CON_PER) V(TBC, RESTVAC) V(TBC, TIPOIMP)
LQ074_BLOCK(PeriodGateBlock, LQ074_PERIOD_GATE)

}  // namespace

void Lq074Module::run() {
  // 1. Local data cleared (a fresh instance); the results the procedure sets.
  GLO.W_VLR_LIQ = 0;
  GLO.MLQBASE = 0;
  GLO.MLQPRO_BASE = 0;
  TBC.CONCEPTOORG = conceptCode();
  ownType_ = GLO.TAB_C.Tipo;

  // 2. The switches of the body.
  takeBlock<SwitchBlock>(*this, [&] {
    TBC.DEBUG = byteVar("Debug");
    LOC.REDONDEO = veks::LEERVSV("Liq:Redondeo", 0, "Reondeo por Defecto en la liquidacion ",
                                 "Alfanumerica", "");
    TBC.RESUMENCPT = byteVar("ResumenCpt");
    TBC.LIQBASEALIAS = var("LiqBaseAlias");
    TBC.SOLOPROC1 = var("SoloProc1");
    TBC.TIPOBASE = var("TipoBase");
    TBC.MEFTRETMES = var("MeftRetMes");
    TBC.APLICARESANT = var("AplicaResAnt");
    TBC.DEPRESANT = var("DepResAnt");
    TBC.DEPAPLITOPF = var("DepApliTopF");
    TBC.PROYEXENTO = var("ProyExento");
    TBC.MNJAPORVOLNEG = var("MnjAporVolNeg");
    TBC.PROYECPERADC = var("ProyecPerAdc");
    TBC.MNJTOPEEXEPRIM = var("MnjTopeExePrim");
    TBC.GRABCPTFIN = var("GrabCptFin");
    TBC.APLFACTORTOP = var("AplFactorTop");
  });
  alias.DEBUG = TBC.DEBUG;
  alias.LIQBASEALIAS = TBC.LIQBASEALIAS;

  // A gross-up re-runs the base flow, whose steps post their side concepts again: while one may
  // still come, the side concepts posted at once are held and posted once (queued ones are
  // replaced in their queue anyway).
  holdSides_ = TBC.GRABCPTFIN.trim() != "S" && grossUpMayRun();

  // 3. The head of the summary.
  summaryHead();

  // 4. Values reported for the concept replace the calculation.
  W_REP_n = veks::O_NOVREP(conceptCode());
  if (W_REP_n > 0) {
    GLO.W_HRS_LIQ += GLO.W_HRS;
    GLO.W_VLR_LIQ += GLO.W_VLR;
  }

  // 5.
  debug([] { return std::string(119, '-'); });
  debug([&] {
    return "   ENTRO A LIQUIDAR LQ074 REFORMA TRIBUTARIA 29/12/2016 PARA EMPLEADO " + employee() +
           " W_REP# " + std::to_string(W_REP_n) + " GLO:W_HRS_LIQ " + numberText(GLO.W_HRS_LIQ) +
           " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ);
  });
  debug([&] {
    return "   PRF:Clase_TImp " + PRF.CLASE_TIMP.trim() + " PRFCLASE_TIMP " +
           MOD.PRFCLASE_TIMP.trim() + " LiqBaseAlias " + TBC.LIQBASEALIAS.trim() +
           " SoloProc1 " + TBC.SOLOPROC1.trim() + " TipoBase " + TBC.TIPOBASE.trim() +
           " MeftRetMes " + TBC.MEFTRETMES.trim() + " AplicaResAnt " + TBC.APLICARESANT.trim() +
           " DepResAnt " + TBC.DEPRESANT.trim() + " DepApliTopF " + TBC.DEPAPLITOPF.trim() +
           " ProyExento " + TBC.PROYEXENTO.trim() + " MnjAporVolNeg " +
           TBC.MNJAPORVOLNEG.trim() + " ProyecPerAdc " + TBC.PROYECPERADC.trim() +
           " MnjTopeExePrim " + TBC.MNJTOPEEXEPRIM.trim() + " GrabCptFin " +
           TBC.GRABCPTFIN.trim() + " AplFactorTop " + TBC.APLFACTORTOP.trim();
  });

  // 6. The tax-table class: the profile's own, else the run's.
  if (PRF.CLASE_TIMP.blank() && !MOD.PRFCLASE_TIMP.blank())
    PRF.CLASE_TIMP = rt::left(MOD.PRFCLASE_TIMP.raw(), 2);
  LOCCLASE_TIMP = PRF.CLASE_TIMP;
  // 9. A class switched during the calculation lasts for this concept only; it is put back also
  // when the user ends the run from a stop box of the calculation.
  struct ClassBack {
    const Text<5>& saved;
    ~ClassBack() { PRF.CLASE_TIMP = saved; }
  };
  {
    ClassBack back{LOCCLASE_TIMP};

    // 7. The calculation, unless values were reported.
    if (W_REP_n <= 0) LIQUIDAR();
    if (NOLIQUIDAR_n == 1) GLO.W_VLR_LIQ = 0;

    // 8. Rounding to thousands.
    if (code(GLO.TAB_C.Redondeo.raw()) == "M" && TBC.MEFTRETMES.trim() == "N") {
      GLO.W_VLR_LIQ = rt::roundTo(GLO.W_VLR_LIQ, 1000);
      LOC.RETENCION = GLO.W_VLR_LIQ;
    }
  }

  // 10. A value carried in.
  if (GLO.W_VLR_P > 0) {
    carried_ = GLO.W_VLR_P;
    addCarriedIn();
    GLO.W_HRS_LIQ += GLO.W_HRS_P;
  }

  // 11. The posting, then the summary. A read of the calculation that failed is reported even
  // when nothing would be posted: the withholding of 0 may be wrong too.
  const bool readsSound = mayPost();
  if (GLO.W_VLR_LIQ > 0) {
    if (readsSound) MVTLIQ();
    traceSummary();
  }

  // The side concepts held for a gross-up that did not run (or did not get as far as posting
  // them): posted as the steps left them.
  postHeldSideConcepts();

  // 12. The detail row, posted or not.
  CONCEPTOMEFT = TBC.CONCEPTOORG;
  if (procedure("1")) {
    TBC.CPTOPROC1 = var("CptoProc1");
    if (!TBC.CPTOPROC1.blank()) CONCEPTOMEFT = rt::trim(TBC.CPTOPROC1.raw());
  }
  CREAR_MEFT();

  // 13. The side concepts queued by the steps.
  if (TBC.GRABCPTFIN.trim() == "S") MVTLIQ_QGRAB();

  // 14.
  debug([&] {
    return "   FINALIZA LQ074 EMPLEADO " + employee() + " GLO:W_HRS_LIQ " +
           numberText(GLO.W_HRS_LIQ) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ) +
           " PRF:Clase_TImp " + PRF.CLASE_TIMP.trim();
  });
  QRRU.free();
  QGRAB.free();
  QCADL.free();
  heldSides_.free();
}

void Lq074Module::LIQUIDAR() {
  // 1. Read for every employee, before any gate.
  takeBlock<EveryEmployeeBlock>(*this, [&] {
    TBC.PROYECTARRET = var("ProyectarRet");
    GRPPRF.CPT_RFT = var("Cpt_Rft", "Ag", 1);
    TBC.MNJANTICIPOS = var("MnjAnticipos");
    GRPPRF.CPT_RFTANT = var("Cpt_RftAnt", "Ag", 1);
    TBC.CAMPO_2 = var("Campo_2");
  });
  wHrsPgd_d = 0;
  wIndMns_n = 0;

  // 2. Gate 1: a withholding procedure is required.
  if (EMP.PROCEDIMTO.blank()) {
    debug([&] {
      return "   Empleado sin Procedimiento " + EMP.PROCEDIMTO.trim() + " EMP:Porc_Rfte " +
             numberText(EMP.PORC_RFTE) + " - Revise ";
    });
    return;
  }
  // 3. Gate 2: "SoloProc1" "S" (as written) liquidates procedure-1 employees only.
  if (TBC.SOLOPROC1.trim() == "S" && !procedure("1")) {
    debug([&] {
      return "   Empleado de Procedimiento " + EMP.PROCEDIMTO.trim() +
             " no se puede liquidar porque esta la variable SoloProc1 " + TBC.SOLOPROC1.trim();
    });
    return;
  }
  // 4. Gate 3: procedure 2 needs a percentage; the calculation runs and its value is discarded.
  NOLIQUIDAR_n = 0;
  if (procedure("2") && EMP.PORC_RFTE <= 0) {
    NOLIQUIDAR_n = 1;
    debug([&] {
      return "   Empleado de Procedimiento 2 sin porcentaje " + EMP.PROCEDIMTO.trim() +
             " EMP:Porc_Rfte " + numberText(EMP.PORC_RFTE);
    });
  }
  // 5. Gate 4: an employee with an alias origin, unless "PagAlias" "S" or the alias retired
  // (the state in the alias queue's buffer, as the driver left it).
  if (!EMP.IDEMPLEADOOR.blank()) {
    TBC.PAGALIAS = var("PagAlias");
    if (code(TBC.PAGALIAS.raw()) != "S" && QALIAS.ESTADOO.trim() != "R") return;
  }
  // 6.
  takeBlock<PeriodGateBlock>(*this, [&] {
    TBC.N_CON_PER = byteVar("N_Con_Per");
    TBC.RESTVAC = var("RestVac");
    TBC.TIPOIMP = var("TipoImp");
  });
  debug([&] {
    return "   N_Con_Per " + std::to_string(TBC.N_CON_PER) + " O_CONPER " +
           std::to_string(veks::O_CONPER(TBC.N_CON_PER)) + " RestVac " + TBC.RESTVAC.trim() +
           " GLO:W_VAC " + std::to_string(GLO.W_VAC) + " TipoImp " + TBC.TIPOIMP.trim();
  });
  // 7. Gate 5: the period.
  VERCONDICIONADOR();
  if (exit_n == 1) {
    debug([&] { return "   No Liquidado por Condicionador " + std::to_string(TBC.N_CON_PER); });
    return;
  }
  // 8. The calculation. Without the year's tax value unit nothing was computed: the closing step
  // would take the month's earlier withholding off a withholding of 0 and give it back.
  conper_n = TBC.N_CON_PER > 0 ? 1 : 0;
  PROCESONORMAL();
  if (!uvtMissing_) SIGUEPROCESONOR();
}

void Lq074Module::VERCONDICIONADOR() {
  gate.VERCONDICIONADOR(TBC.N_CON_PER, TBC.RESTVAC.raw());
  exit_n = gate.notLiquidated ? 1 : 0;
}

void Lq074Module::addCarriedIn() {
  if (carried_ <= 0) return;
  if (!refund_) {
    GLO.W_VLR_LIQ += carried_;
    return;
  }
  // The carried-in value is withholding of the concept, so a refund of the month is taken off it
  // rather than added to it: what is left of the carried-in value is withheld under the concept
  // itself, what is left of the refund is given back under "Campo_2".
  const double net = carried_ - GLO.W_VLR_LIQ;
  if (net >= 0) {
    refund_ = false;
    GLO.TAB_C.Tipo = ownType_;
    GLO.TAB_C.Concepto = TBC.CONCEPTOORG.trim();
    GLO.W_VLR_LIQ = net;
  } else {
    GLO.W_VLR_LIQ = -net;
  }
}

void Lq074Module::SIGUEPROCESONOR() {
  // 1. The basic-salary shortcut prorates the month's withholding to the hours worked.
  const std::string basic = code(TBC.BASEBASICO.raw());
  if ((basic == "S" || basic == "M" || basic == "F" || basic == "MC") && LOC.HRSTRAB > 0 &&
      divisible(TNM.HORS_POR_MES, "SIGUEPROCESONOR", "TNM:HORS_POR_MES"))
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ / TNM.HORS_POR_MES * LOC.HRSTRAB;
  // 2.
  if (code(GLO.TAB_C.Redondeo.raw()) != "T") GLO.W_VLR_LIQ = rt::roundTo(GLO.W_VLR_LIQ, 1);
  // 3.
  LOC.RETENCION = GLO.W_VLR_LIQ;
  LOC.RETENCT = GLO.W_VLR_LIQ;
  // 4.
  BUSCARPAGOSANT();
}

}  // namespace lq074_detail

void LQ074() {
  lq074_detail::Lq074Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
