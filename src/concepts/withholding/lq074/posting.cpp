// LQ074: the posting of the withholding. The vacation restriction first; then the gross-up,
// when the employer bears the employee's withholding through an auxiliary concept (the auxiliary
// is itself taxable, so the base is worked out again with it until the withholding stops
// growing); the withholding of a procedure-1 employee under a concept of its own; the movement;
// and the assumed withholding, the same amount again under an earnings concept.
#include <string>

#include "concepts/common/posting_step.h"
#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/employee_vars.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/movements.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq074_detail {

namespace {

std::string number(double v) { return rt::numberText(v); }

// At most this many rounds of the gross-up, even when the withholding still grows.
constexpr int kGrossUpRounds = 20;

// The gross-up's own rounding of the withholding it compares: a step of 0, which leaves the
// amount as it is.
double grossUpRounding(double v) { return rt::roundTo(v, 0); }

}  // namespace

void Lq074Module::MVTLIQ() {
  // 1. The vacation restriction may forbid the posting: then nothing else runs either.
  if (!restrictionAllowsPosting()) return;
  // 2-3. A refund is given back as it is: grossing it up or moving it to the procedure-1
  // concept (a deduction) would charge the employee what is owed to him. A value that no run of
  // the base flow worked out (values reported for the concept) is posted as it is too.
  if (!refund_ && flowRan_) GROSSUP();
  if (!refund_) CPTOPROC1();
  // 4.
  if (GLO.W_VLR_LIQ <= 0 || !mayPost()) return;
  // 5-6.
  summary(" Liquidado ", GLO.W_VLR_LIQ, ",");
  REDONDEO();
  veks::O_MVTLIQ();
  GLO.TAB_C.Redondeo = TBC.REDONDEOORG;
  // 7.
  RFTEASUMIDA();
}

void Lq074Module::postWithOwnRounding() {
  // LQ74A keeps the rounding code the driver set in the entry.
  if (lq74a_) {
    veks::O_MVTLIQ();
    return;
  }
  REDONDEO();
  veks::O_MVTLIQ();
  GLO.TAB_C.Redondeo = TBC.REDONDEOORG;
}

int Lq074Module::readGrossUpSwitch() {
  if (grossUpSwitch_.read) return grossUpSwitch_.rc;
  grossUpSwitch_.read = true;
  EMV.clear();
  EMV.EMPLEADO = EMP.EMPLEADO.trim();
  EMV.VARIABLE_ = "LQ:APLICA_GROSSUP";
  grossUpSwitch_.rc = EMV.get(EMV.EMVLLAVE);
  if (grossUpSwitch_.rc == data::kNoError) {
    grossUpSwitch_.value = rt::upper(rt::trim(EMV.DATO.raw()));
  } else {
    if (grossUpSwitch_.rc != data::kRecordNotFound)
      grossUpSwitch_.error = data::errorText() + " " + data::fileError();
    EMV.clear();
  }
  return grossUpSwitch_.rc;
}

bool Lq074Module::grossUpMayRun() {
  if (readGrossUpSwitch() != data::kNoError || grossUpSwitch_.value != "S") return false;
  const std::string auxiliary = var("CptAuxilio");
  const std::string grouping = var("AgrupCptAuxilio");
  if (rt::isBlank(auxiliary) || rt::isBlank(grouping)) return false;
  return veks::O_BASELQ(rt::trim(grouping), EMP.EMPLEADO, 0, GLO.WSUMAJU) > 0;
}

void Lq074Module::VALIDA_GROSSUP() {
  const int rc = readGrossUpSwitch();
  if (rc == data::kRecordNotFound) {
    debug([&] {
      return " ~~ERROR VALIDA_GROSSUP BUSCA VARIABLE EMV LQ:APLICA_GROSSUP EMP:EMPLEADO " +
             employee();
    });
  } else if (rc != data::kNoError) {
    // Whether the employer bears the tax is not known: the withholding is not posted.
    statementRefused("ERROR LEYENDO EMV", "EMV LQ:APLICA_GROSSUP", grossUpSwitch_.error);
  }
  TBC.APLICAGROSSUP = grossUpSwitch_.value;
}

void Lq074Module::grossUpRound() {
  LIMPIAR_MEFT();
  CONTINUA_PROCESONORMAL();
}

void Lq074Module::GROSSUP() {
  // 1-3. The switch, the auxiliary concept and its amount in this run. LQ74A asks no employee
  // variable: its auxiliary concepts alone switch the gross-up on.
  if (!lq74a_) {
    VALIDA_GROSSUP();
    if (TBC.APLICAGROSSUP.trim() != "S") return;
  }
  TBC.CPTAUXILIO = var("CptAuxilio");
  TBC.AGRUPCPTAUXILIO = var("AgrupCptAuxilio");
  if (TBC.CPTAUXILIO.blank() || TBC.AGRUPCPTAUXILIO.blank()) return;
  wVlrAuxilio_d = veks::O_BASELQ(TBC.AGRUPCPTAUXILIO, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (wVlrAuxilio_d <= 0) return;
  // When the month's earlier periods count, the rounds gross up the month's whole withholding,
  // and the amount grossed up stands for the month's whole allowance: what the earlier periods
  // paid of it leaves the income groups that hold it, so that it counts once.
  allowanceInIncome_ = monthSoFar() ? allowancePaidEarlier(LOC.FFINACU) : 0;

  // 4. The withholding worked out is grossed up; a value carried in is added after it.
  VlrRftIni_d = GLO.W_VLR_LIQ - carried_;
  LOC.GROSSUP = grossUpRounding(VlrRftIni_d);
  GLO.W_VLR_LIQ = 0;
  int round = 1;
  // 5-6. Each round works the base out again with the withholding being grossed up among the
  // surcharges, from the hours the first pass started from. LQ74A grosses up the same way: its
  // own single computation added the auxiliary's amount to a base already past the exempt
  // income and exempted it again, stored the rate as a fraction and posted the month's whole
  // withholding after what the month had withheld (10,000,000 with 100,000 in the auxiliary's
  // grouping grossed up to 205,999, less than before the gross-up, where the rounds give
  // 536,749).
  for (;;) {
    wHrsPgd_d = flowHrsPgd_;
    wHrsMes_d = flowHrsMes_;
    grossUpRound();
    VlrRftNew_d = grossUpRounding(GLO.W_VLR_LIQ);
    VlrCtl_d = VlrRftNew_d - LOC.GROSSUP;
    ++round;
    debug([&] {
      return "   GROSSUP Ronda " + std::to_string(round - 1) + " LOC:GROSSUP " +
             number(LOC.GROSSUP) + " VlrRftNew$ " + number(VlrRftNew_d) + " VlrCtl$ " +
             number(VlrCtl_d);
    });
    if (VlrCtl_d <= 0 || round > kGrossUpRounds) break;
    LOC.GROSSUP = VlrRftNew_d;
    GLO.W_VLR_LIQ = 0;
  }
  // No rate for the grossed-up base (a table that ends below it): the withholding worked out
  // before the gross-up stands, without auxiliary, rather than none at all. The base flow runs
  // once more without the gross-up, so that its side concepts and detail values are those of
  // the withholding posted.
  if (GLO.W_VLR_LIQ <= 0 && VlrRftIni_d > 0) {
    debug([&] {
      return "   GROSSUP sin tarifa para la base con el auxilio, se liquida sin GrossUp " +
             number(VlrRftIni_d);
    });
    LOC.GROSSUP = 0;
    wHrsPgd_d = flowHrsPgd_;
    wHrsMes_d = flowHrsMes_;
    grossUpRound();
    postHeldSideConcepts();
    SIGUEPROCESONOR();
    addCarriedIn();
    return;
  }
  // The base flow will not run again: its side concepts are posted as the last round left them.
  postHeldSideConcepts();

  // 7. The auxiliary gets the gross-up amount of the last round, less what the month's earlier
  // periods paid of it (below).
  const double auxiliary = LOC.GROSSUP;
  GLO.MLQBASE = w_Base_V_d;
  MLQBASE_O = GLO.MLQBASE;
  MLQPRO_BASE_0 = GLO.MLQPRO_BASE;
  // 8. Nothing worked out to gross up: only a value carried in is left to post.
  if (GLO.W_VLR_LIQ <= 0) {
    GLO.W_VLR_LIQ = 0;
    addCarriedIn();
    return;
  }
  // 9. The auxiliary's movement, under the concept the movements choose.
  LOC.TBCTIPO = GLO.TAB_C.Tipo;
  LOC.TBCCONCEPTO = GLO.TAB_C.Concepto;
  GLO.W_VLR_LIQ = 0;
  if (!lq74a_) VALIDACPT();
  // When the month's earlier periods count, the amount grossed up is the month's whole
  // withholding: its closing step (10) takes off what the month already withheld, and the
  // auxiliary, likewise, what the month already paid of it (the auxiliary's own accumulations of
  // the month, as the withholding's are netted). Posted whole, a half-month's second half paid
  // the first half's allowance again (8,000,000 a half: 2,553,617 where 2,326,621 was due). A
  // month already paid in full posts no auxiliary.
  const double paidBefore = monthSoFar() ? allowancePaidEarlier(GLO.F_F) : 0;
  debug([&] {
    return "   GROSSUP Auxilio " + number(auxiliary) + " pagado antes en el mes " +
           number(paidBefore);
  });
  CPTGROSSUP(auxiliary - paidBefore);
  GLO.TAB_C.Tipo = LOC.TBCTIPO;
  GLO.TAB_C.Concepto = LOC.TBCCONCEPTO;
  GLO.MLQBASE = MLQBASE_O;
  GLO.MLQPRO_BASE = MLQPRO_BASE_0;
  // 10. The last round's withholding, less what the month already withheld, and the value
  // carried in.
  GLO.W_VLR_LIQ = VlrRftNew_d;
  SIGUEPROCESONOR();
  addCarriedIn();
}

void Lq074Module::CPTGROSSUP(double auxiliary) {
  GLO.MLQBASE = 0;
  GLO.MLQPRO_BASE = 0;
  GLO.TAB_C.Tipo = "1";
  GLO.TAB_C.Concepto = TBC.CPTAUXILIO.trim();
  GLO.W_VLR_LIQ = auxiliary;
  if (GLO.W_VLR_LIQ <= 0 || !mayPost()) return;
  postWithOwnRounding();
}

void Lq074Module::VALIDACPT() {
  // 1-3.
  LOC.CONCEPTO = TBC.CPTAUXILIO.trim();
  if (GLO.QCAD.records() == 0 || GLO.QMLQ.records() == 0) return;
  TBC.REVCPTAUX = var("RevCptAux");
  if (TBC.REVCPTAUX.trim() != "S") return;
  // 4-5. The employee's first movement, when it belongs to the auxiliary's grouping, names the
  // auxiliary through its own "CptAuxilio"; otherwise the configured one stays.
  TBC.CPTAUXILIO = "";
  QCADL.free();
  CADCOLA_();
  REV_MLQ();
  if (TBC.CPTAUXILIO.blank()) TBC.CPTAUXILIO = LOC.CONCEPTO;
}

void Lq074Module::CADCOLA_() {
  const std::string grouping = rt::upper(TBC.AGRUPCPTAUXILIO.trim());
  for (const QCAD_Entry& member : GLO.QCAD.entries()) {
    if (rt::upper(member.AGRUPACION.trim()) != grouping) continue;
    QCADL.clearBuffer();
    QCADL.CONCEPTO = rt::upper(member.CONCEPTO.trim());
    if (QCADL.getKey(&QCADL_Entry::CONCEPTO) == 0) continue;
    QCADL.CONCEPTO = rt::upper(member.CONCEPTO.trim());
    QCADL.PORCENT = member.PORCENT;
    QCADL.SIGNO = member.SIGNO;
    QCADL.addSorted(&QCADL_Entry::CONCEPTO);
  }
}

void Lq074Module::REV_MLQ() {
  if (GLO.QMLQ.records() == 0) return;
  const std::string first = rt::upper(GLO.QMLQ.entries().front().CONCEPTO.trim());
  QCADL.clearBuffer();
  QCADL.CONCEPTO = first;
  if (QCADL.getKey(&QCADL_Entry::CONCEPTO) != 0) return;
  TBC.CPTAUXILIO = veks::VARCPTGEN(first, "No", "No", "CptAuxilio");
}

void Lq074Module::CPTOPROC1() {
  // 1.
  if (!procedure("1")) return;
  TBC.CPTOPROC1 = var("CptoProc1");
  if (TBC.CPTOPROC1.blank()) return;
  // 2-3. Posted as a deduction under its own concept.
  const Text<1> type = GLO.TAB_C.Tipo;
  const FText<4> own = GLO.TAB_C.Concepto;
  GLO.TAB_C.Tipo = "2";
  GLO.TAB_C.Concepto = TBC.CPTOPROC1.trim();
  if (GLO.W_VLR_LIQ > 0 && mayPost()) {
    REDONDEO();
    veks::O_MVTLIQ();
    GLO.TAB_C.Redondeo = TBC.REDONDEOORG;
  }
  // 4. The withholding concept itself gets no movement.
  GLO.TAB_C.Tipo = type;
  GLO.TAB_C.Concepto = own;
  GLO.W_VLR_LIQ = 0;
}

void Lq074Module::RFTEASUMIDA() {
  // 1.
  TBC.CPTRTFASUM = var("CptRtfAsum");
  if (TBC.CPTRTFASUM.blank()) return;
  TBC.AGRUPRTFASUM = var("AgrupRtfAsum", "Ag");
  if (TBC.AGRUPRTFASUM.blank()) return;
  // 2. The alias base of the grouping (it re-reads the employee's movements of the run).
  alias.AGRBASEALIAS = TBC.AGRUPRTFASUM;
  alias.TIPOALIAS = 0;
  BASELQALIAS();
  // 3. The withholding just posted, again as an earning: the employer bears it. A withholding
  // given back is taken back from the earning the same way (a negative amount): the employee,
  // who never bore the tax, keeps his net pay instead of being paid the refund twice.
  const Text<1> type = GLO.TAB_C.Tipo;
  const FText<4> own = GLO.TAB_C.Concepto;
  const double posted = GLO.W_VLR_LIQ;
  GLO.TAB_C.Tipo = "1";
  GLO.TAB_C.Concepto = TBC.CPTRTFASUM.trim();
  if (refund_) GLO.W_VLR_LIQ = -posted;
  if (mayPost()) postWithOwnRounding();
  if (refund_) GLO.W_VLR_LIQ = -GLO.W_VLR_LIQ;
  GLO.TAB_C.Tipo = type;
  GLO.TAB_C.Concepto = own;
}

}  // namespace tobra::concepts::lq074_detail
