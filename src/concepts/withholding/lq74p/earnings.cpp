// LQ74P, the earnings of the tax year: with this employer (paid in the run and earlier in the
// window), projected to the window's end, with other employers, the profit-sharing, the
// withholding already deducted, and the month spread of variant "E1".
#include <string>

#include "concepts/withholding/lq74p/lq74p_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"

namespace tobra::concepts::lq74p_detail {

namespace {

using rt::numberText;

}  // namespace

Lq74pModule::Parts Lq74pModule::runPart(const Text<4>& grouping) {
  Parts part;
  part.own = veks::O_BASELQ(grouping, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  alias.AGRBASEALIAS = grouping;
  alias.TIPOALIAS = 0;
  alias.BASELQALIAS();
  part.aliases = alias.WBaseLqAlias_d;
  return part;
}

Lq74pModule::Parts Lq74pModule::earlierPart(const Text<4>& grouping, Day from, Day to) {
  Parts part;
  part.own = veks::O_SALPRO(grouping, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from, to, 0);
  alias.AGRBASEALIAS = grouping;
  alias.TIPOALIAS = 0;
  alias.F_I = from;
  alias.F_F = to;
  alias.SALPROALIAS();
  part.aliases = alias.WSalproAlias_d;
  return part;
}

void Lq74pModule::DEVENGADO() {
  // 1.
  WDeveng_d = 0;
  if (TBC.AGRUP_CPT_AC.blank()) return;
  // 2-3. The run's movements, the employee's and his aliases'.
  const Parts run = runPart(TBC.AGRUP_CPT_AC);
  WDeveng_d += run.own;
  debug([&] {
    return "Valor devengado del periodo " + numberText(WDeveng_d) + " AGRUPACION Agrup_Cpt_AC " +
           TBC.AGRUP_CPT_AC.trim();
  });
  WDeveng_d += run.aliases;
  // 4-5. The earlier liquidations of the window.
  const Parts earlier = earlierPart(TBC.AGRUP_CPT_AC, TBC.FINIACU, GLO.F_FINAL);
  WDevengAcu_d += earlier.own;
  debug([&] { return " Valor Devengados Anteriores " + numberText(WDevengAcu_d); });
  WDevengAcu_d += earlier.aliases;
  // 6.
  WDeveng_d += WDevengAcu_d;
  debug([&] { return "Devengado total " + numberText(WDeveng_d); });
}

void Lq74pModule::OTROS() {
  // The steps of DEVENGADO on the other employers' grouping.
  WDevotr_d = 0;
  if (TBC.AGRUP_CPT_BA.blank()) return;
  const Parts run = runPart(TBC.AGRUP_CPT_BA);
  WDevotr_d += run.own;
  debug([&] {
    return " OTROS Valor devengado otras empresas del periodo " + numberText(WDevotr_d) +
           " AGRUPACION Agrup_Cpt_BA " + TBC.AGRUP_CPT_BA.trim();
  });
  WDevotr_d += run.aliases;
  debug([&] { return "+ Alias valor Pagadas " + numberText(run.aliases); });
  const Parts earlier = earlierPart(TBC.AGRUP_CPT_BA, TBC.FINIACU, GLO.F_FINAL);
  WDevotrAcu_d += earlier.own;
  debug([&] { return " Valor Devengados Pagadas Anteriores " + numberText(WDevotrAcu_d); });
  WDevotrAcu_d += earlier.aliases;
  debug([&] { return "+ Valor Pagadas Anteriores " + numberText(earlier.aliases); });
  WDevotr_d += WDevotrAcu_d;
  debug([&] { return " Devengado total " + numberText(WDevotr_d); });
}

void Lq74pModule::PROYECTA() {
  WDevPry_d = 0;
  if (WDeveng_d > 0 && LOC_DIASPAG > 0 && LOC_DIASPRY > 0)
    WDevPry_d = WDeveng_d / LOC_DIASPAG * LOC_DIASPRY;
  debug([&] {
    return " en PROYECTA VALOR PROYECTADO WDevPry$ " + numberText(WDevPry_d) +
           " DEVENGADOS WDeveng$ " + numberText(WDeveng_d) + " por DIAS PROYECCION LOC:DIASPRY " +
           std::to_string(LOC_DIASPRY) + " dividido DIAS PAGADOS LOC:DIASPAG " +
           std::to_string(LOC_DIASPAG);
  });
  debug([] { return std::string("-"); });
}

void Lq74pModule::UTILIDADES() {
  // 1.
  LOC_UTILIDADES = 0;
  TBC.FINIACUUT = vars.whole("FIniAcuUt");
  TBC.FFINACUUT = vars.whole("FFinAcuUt");
  TBC.AGRUP_CPT_UT = vars.asRead("Agrup_Cpt_UT");
  debug([&] {
    return " UTILIDADES FIniAcuUt " + rt::dayText(TBC.FINIACUUT) + " FFinAcuUt " +
           rt::dayText(TBC.FFINACUUT) + " EMP:F_ANTIGUEDAD " + rt::dayText(EMP.F_ANTIGUEDAD) +
           " Agrup_Cpt_UT " + TBC.AGRUP_CPT_UT.trim();
  });
  // 2. The window starts at the seniority date at the earliest.
  if (TBC.AGRUP_CPT_UT.blank()) return;
  if (TBC.FINIACUUT < EMP.F_ANTIGUEDAD) TBC.FINIACUUT = EMP.F_ANTIGUEDAD;
  if (TBC.FFINACUUT < TBC.FINIACUUT) return;
  // 3-4.
  const Parts earlier = earlierPart(TBC.AGRUP_CPT_UT, TBC.FINIACUUT, TBC.FFINACUUT);
  LOC_UTILIDADES = earlier.own;
  debug([&] { return " Valor Utilidades Pagadas Anteriores " + numberText(LOC_UTILIDADES); });
  LOC_UTILIDADES += earlier.aliases;
  debug([&] { return " Utilidades Totales " + numberText(LOC_UTILIDADES); });
}

void Lq74pModule::PAGOS() {
  // The earlier liquidations of the window only: the run's own withholding movements are not
  // counted.
  wDedRtf_d = 0;
  if (code(TBC.AGRUP_CPT_RT.raw()).empty()) return;
  const Parts earlier = earlierPart(TBC.AGRUP_CPT_RT, TBC.FINIACU, GLO.F_FINAL);
  wDedRtf_d += earlier.own;
  debug([&] { return " Valor Descuentos Anteriores " + numberText(wDedRtf_d); });
  wDedRtf_d += earlier.aliases;
  debug([&] { return "+ Valor Descuentos Anteriores " + numberText(wDedRtf_d); });
}

void Lq74pModule::RETENCIONMES() {
  if (variant() != Variant::E1) return;
  // No periods in the window would divide the year's tax by zero: the concept is not
  // liquidated.
  if (!guard.divisible(mesesTotales_d, "RetencionMes mesesTotales$")) {
    GLO.W_VLR_LIQ = 0;
    return;
  }
  GLO.W_VLR_LIQ = LOC_VALORRFTE / mesesTotales_d;
  debug([&] {
    return " RetencionMes GLO:w_vlr_liq  " + numberText(GLO.W_VLR_LIQ) + " LOC:VALORRFTE " +
           numberText(LOC_VALORRFTE) + " mesesTotales$ " + numberText(mesesTotales_d);
  });
}

}  // namespace tobra::concepts::lq74p_detail
