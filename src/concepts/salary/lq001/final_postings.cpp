// LQ001, final and side postings: the hand-off of reported excess hours to the hours-based
// procedure, the peso adjustment against the month's hours, the final posting with what was
// carried in (and the hours moved to the additional concept), and the lost-day postings.
#include <cmath>
#include <string>

#include "concepts/salary/lq001/lq001_module.h"
#include "concepts/salary/lq002/lq002.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/movements.h"
#include "platform/veks/novelties.h"

namespace tobra::concepts::lq001_detail {

using rt::eqCode;
using rt::numberText;

// Runs after CALC_BAS, only when the excess switch is "S" or "H" and a grouping is named. It
// splits the calculated hours into those reported under the grouping, which go to LQ002, and a
// remainder posted here as basic salary. Once ended_ is set, run() finishes without AJUSTE_BASICO,
// FINCPTBAS or the lost days. With no reported hours it returns before touching anything, and the
// ordinary road goes on.
void Lq001Module::REVISA_EXCEDENTE() {
  const std::string excess = rt::upper(rt::trim(TBC.CALEXCEDENTE.raw()));
  if ((excess != "S" && excess != "H") || TBC.AGRUP_EXCED.blank()) return;
  LOC.HRS_LIQ = veks::O_BASENV(TBC.AGRUP_EXCED.trim(), EMP.EMPLEADO.raw(), 1);
  if (LOC.HRS_LIQ <= 0) return;
  // The calculated hours and value are copied before LQ002 is called, because the remainder is
  // worked out from these copies and not from the registers it may leave changed.
  LOC.HRS_TOT = GLO.W_HRS_LIQ;
  LOC.VLR_TOT = GLO.W_VLR_LIQ;
  LOC.HORASEXC = GLO.W_HRS_LIQ - LOC.HRS_LIQ;
  debug([&] {
    return std::string(" REVISA_EXCEDENTE Horas Novedad " + numberText(LOC.HRS_LIQ) +
                       " Horas Basico " + numberText(LOC.HRS_TOT) + " Valor Basico " +
                       numberText(LOC.VLR_TOT));
  });
  // The reported hours of the grouping are liquidated by the hours-based procedure at factor 1;
  // the entry's factor and policy code are put back for what follows.
  const double factor = GLO.TAB_C.Factor;
  GLO.TAB_C.Factor = 1.0;
  GLO.TAB_C.Pol_Period = "LQ002";
  concepts::LQ002();
  GLO.TAB_C.Pol_Period = "LQ001";
  GLO.TAB_C.Factor = factor;
  // The reported hours cover all the calculated ones, so there is no remainder to post.
  if (LOC.HORASEXC <= 0) {
    ended_ = true;
    return;
  }
  LOC.VALORLIQ = veks::O_BASELQ(TBC.AGRUP_EXCED.trim(), EMP.EMPLEADO.raw(), 0, GLO.WSUMAJU);
  GLO.W_HRS_LIQ = LOC.HORASEXC;
  // With 120 calculated hours worth 600,000 and 30 reported hours liquidated at 150,000, the
  // remainder is 90 hours worth 450,000. A remainder of zero or less is not posted here, and
  // ended_ stays as it was.
  GLO.W_VLR_LIQ = LOC.VLR_TOT - LOC.VALORLIQ;
  if (GLO.W_VLR_LIQ > 0) {
    GLO.W_CCOSTO = EMP.CCOSTO.raw();
    O_GRABMVTO();
    ended_ = true;
  }
}

// Compares the accumulated hours, at the current hourly salary, with the accumulated value, and
// puts a small difference into the value about to be posted. It must run before FINCPTBAS, which
// adds the carried-in amounts and posts.
void Lq001Module::AJUSTE_BASICO() {
  LOC.HRSJUSTB = LOC.VLRJUSTB = LOC.HRSTOTAL = LOC.VLRTOTAL = 0;
  TBC.AJUSTEBASICO = var("AjusteBasico");
  TBC.AGRUP_AJUSTBAS = var("Agrup_AjustBas");
  TBC.AGRUP_BAS = var("Agrup_Bas");
  if (!eqCode(TBC.AJUSTEBASICO.raw(), "S")) return;
  TBC.AGRUP_BAS = var("Agrup_Bas");
  if (TBC.AGRUP_AJUSTBAS.blank() || GLO.W_F_CAMBIO > 0 || rt::trim(GLO.HSLTPSALARIO.raw()) == "F")
    return;
  const std::string adjusting = TBC.AGRUP_AJUSTBAS.trim();
  LOC.HRSJUSTB = veks::O_BASENV(adjusting, EMP.EMPLEADO.raw(), 1);
  LOC.VLRJUSTB = veks::O_BASELQ(adjusting, EMP.EMPLEADO.raw(), 0, GLO.WSUMAJU);
  if (!TBC.AGRUP_BAS.blank()) {
    const std::string basic = TBC.AGRUP_BAS.trim();
    // Mode 1 brings hours and mode 0 brings value, both over the dates GLO.F_I to GLO.F_F.
    auto earlier = [&](const std::string& grouping, std::int32_t mode) {
      return veks::O_SALPRO(grouping, EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(), EMP.CLASE_NOM.raw(),
                            GLO.F_I, GLO.F_F, mode);
    };
    LOC.HRSJUSTACU = earlier(adjusting, 1);
    LOC.VLRJUSTACU = earlier(adjusting, 0);
    LOC.HRSSALACU = earlier(basic, 1);
    LOC.VLRSALACU = earlier(basic, 0);
    LOC.HRSTOTAL = LOC.HRSJUSTB + LOC.HRSJUSTACU + LOC.HRSSALACU;
    LOC.VLRTOTAL = LOC.VLRJUSTB + LOC.VLRJUSTACU + LOC.VLRSALACU;
  }
  if (GLO.W_HRS_LIQ > 0) LOC.HRSTOTAL += GLO.W_HRS_LIQ;
  if (GLO.W_VLR_LIQ > 0) LOC.VLRTOTAL += rt::roundTo(GLO.W_VLR_LIQ, 1);
  if (LOC.VLRTOTAL <= 0) return;
  // The month's hours at the current hourly salary, not rounded.
  liquidadoTotal_d = LOC.HRSTOTAL * GLO.W_SALH_ACT;
  DifLiquidado_d = liquidadoTotal_d - LOC.VLRTOTAL;
  debug([&] {
    return std::string(" AJUSTE_BASICO LOC:HRSTOTAL " + numberText(LOC.HRSTOTAL) +
                       " LOC:VLRTOTAL " + numberText(LOC.VLRTOTAL) + " liquidadoTotal$ " +
                       numberText(liquidadoTotal_d) + " DifLiquidado$ " +
                       numberText(DifLiquidado_d));
  });
  // Only a difference of up to 10 either way is absorbed. For 240 hours at 5,000.02, the total is
  // 1,200,004.80; against 1,200,000 liquidated, 4.80 is added. A negative difference lowers the
  // value.
  if (!rt::isFiniteNumber(DifLiquidado_d) || std::abs(DifLiquidado_d) > 10) return;
  if (DifLiquidado_d != 0) GLO.W_VLR_LIQ += DifLiquidado_d;
  // Set even when the difference is zero; it lets FINCPTBAS post a positive value that has no
  // hours.
  LOC.AJUSTEPESO = 1;
}

// run() has already valued carried-in hours that came without a value, so both sums are complete
// here.
void Lq001Module::FINCPTBAS() {
  GLO.W_VLR_LIQ += GLO.W_VLR_P;
  GLO.W_HRS_LIQ += GLO.W_HRS_P;
  if (GLO.W_VLR_LIQ <= 0) {
    data::trace("Basico No Generado por Valor NO Liquidado Para " + employee() + " Concepto " +
                conceptCode() + " EMP:EMPLEADO " + employee() + " GLO:W_VLR_P " +
                numberText(GLO.W_VLR_P));
    return;
  }
  // Must come before HORAS_BAS is filled, so that the register holds the basic hours left after
  // the move.
  OTROCPT();
  GLO.HORAS_BAS = GLO.W_HRS_LIQ;
  if (GLO.W_HRS_LIQ > 0 || LOC.AJUSTEPESO != 0) {
    restoreFinal();
    GLO.MLQBASE = GLO.W_SALH_ACT * TNM.HORS_POR_MES * FACT_d;
    if (!rt::isFiniteNumber(GLO.MLQBASE)) GLO.MLQBASE = 0;
    O_MVTLIQ_();
  } else {
    data::trace("Basico No Generado por Horas NO Liquidadas Para " + employee() + " Concepto " +
                conceptCode());
  }
}

void Lq001Module::OTROCPT() {
  if (TBC.CPTOADIC.blank()) return;
  TBC.AGRUP_CPT_AC = var("Agrup_Cpt_AC");
  if (TBC.AGRUP_CPT_AC.blank()) return;
  const double groupHours =
      veks::O_BASELQ(TBC.AGRUP_CPT_AC.trim(), EMP.EMPLEADO.raw(), 1, GLO.WSUMAJU);
  if (groupHours <= 0) return;
  TBC.TOPE = realVar("Tope");
  if (TBC.TOPE <= 0) TBC.TOPE = 4;
  TBC.HRSLIQ = realVar("HrsLiq");
  if (TBC.HRSLIQ <= 0) TBC.HRSLIQ = 8;
  // The limit itself does not qualify: with the default of 4, exactly 4 hours move nothing.
  if (!(groupHours > TBC.TOPE)) return;
  TBC.CPTOPAGO = var("Agrup_PromHrs");
  TBC.CPTOPAGOANT = var("Agrup_PromVlr");
  if (TBC.CPTOPAGO.blank() || TBC.CPTOPAGOANT.blank()) return;
  // Without basic hours there are no hours to move to the additional concept.
  if (!(GLO.W_HRS_LIQ > 0)) return;
  // The average includes the basic salary about to be posted. With 40 grouped hours worth 300,000
  // and 80 basic hours worth 600,000, it is 7,500, so 8 hours post at 60,000. The basic salary
  // then keeps 72 hours worth 540,000.
  const double hours =
      veks::O_BASELQ(TBC.CPTOPAGO.trim(), EMP.EMPLEADO.raw(), 1, GLO.WSUMAJU) + GLO.W_HRS_LIQ;
  const double value =
      veks::O_BASELQ(TBC.CPTOPAGOANT.trim(), EMP.EMPLEADO.raw(), 0, GLO.WSUMAJU) + GLO.W_VLR_LIQ;
  if (hours <= 0 || value <= 0) return;
  const double average = value / hours;
  const double additional = average * TBC.HRSLIQ;
  if (!(additional > 0) || !rt::isFiniteNumber(additional)) return;
  // Checked before any register changes, so a blocked posting leaves the basic salary whole.
  if (!mayPost()) return;
  LOC.CONCEPTO = GLO.TAB_C.Concepto.raw();
  GLOW_VLR_LIQ_d = GLO.W_VLR_LIQ;
  GLOW_HRS_LIQ_d = GLO.W_HRS_LIQ;
  GLO.TAB_C.Concepto = TBC.CPTOADIC.raw();
  GLO.W_VLR_LIQ = additional;
  GLO.W_HRS_LIQ = TBC.HRSLIQ;
  debug([&] {
    return std::string(" OTROCPT Concepto " + TBC.CPTOADIC.trim() + " Horas " +
                       numberText(TBC.HRSLIQ) + " Valor " + numberText(additional) + " Promedio " +
                       numberText(average));
  });
  veks::O_MVTLIQ();
  GLO.TAB_C.Concepto = LOC.CONCEPTO.raw();
  // The hours moved are taken off the basic salary at its own hourly value.
  GLO.W_VLR_LIQ = GLOW_VLR_LIQ_d - GLOW_VLR_LIQ_d / GLOW_HRS_LIQ_d * TBC.HRSLIQ;
  GLO.W_HRS_LIQ = GLOW_HRS_LIQ_d - TBC.HRSLIQ;
  // Moving 8 hours out of 8 or fewer leaves no positive value, so the hours are cleared too and
  // never stay negative.
  if (GLO.W_VLR_LIQ <= 0) {
    GLO.W_VLR_LIQ = 0;
    GLO.W_HRS_LIQ = 0;
  }
}

// Posts each queued entry that names a concept, with its hours and no value. run() calls it after
// the basic posting because it overwrites the concept and the liquidation registers.
void Lq001Module::GENERADIASPERDIDOS() {
  if (QDIASD.records() == 0) return;
  const std::size_t count = QDIASD.records();
  for (std::size_t i = 1; i <= count; ++i) {
    QDIASD.get(i);
    if (QDIASD.CPT.blank()) continue;
    GLO.TAB_C.Concepto = QDIASD.CPT.trim();
    GLO.W_VLR_LIQ = 0;
    GLO.W_HRS_LIQ = QDIASD.HORAS;
    restoreFinal();
    O_MVTLIQ_();
  }
  QDIASD.free();
}

}  // namespace tobra::concepts::lq001_detail
