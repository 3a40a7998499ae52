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

void Lq74pModule::DEVENGADO() {
  // 1.
  WDeveng_d = 0;
  if (TBC.AGRUP_CPT_AC.blank()) return;
  // 2-3. The run's movements, the employee's and his aliases'.
  WDeveng_d += veks::O_BASELQ(TBC.AGRUP_CPT_AC, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  debug([&] {
    return "Valor devengado del periodo " + numberText(WDeveng_d) + " AGRUPACION Agrup_Cpt_AC " +
           TBC.AGRUP_CPT_AC.trim();
  });
  alias.AGRBASEALIAS = TBC.AGRUP_CPT_AC;
  alias.TIPOALIAS = 0;
  alias.BASELQALIAS();
  WDeveng_d += alias.WBaseLqAlias_d;
  // 4-5. The earlier liquidations of the window.
  WDevengAcu_d += veks::O_SALPRO(TBC.AGRUP_CPT_AC, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                 TBC.FINIACU, GLO.F_FINAL, 0);
  debug([&] { return " Valor Devengados Anteriores " + numberText(WDevengAcu_d); });
  alias.AGRBASEALIAS = TBC.AGRUP_CPT_AC;
  alias.TIPOALIAS = 0;
  alias.F_I = TBC.FINIACU;
  alias.F_F = GLO.F_FINAL;
  alias.SALPROALIAS();
  WDevengAcu_d += alias.WSalproAlias_d;
  // 6.
  WDeveng_d += WDevengAcu_d;
  debug([&] { return "Devengado total " + numberText(WDeveng_d); });
}

void Lq74pModule::OTROS() {
  WDevotr_d = 0;
  if (TBC.AGRUP_CPT_BA.blank()) return;
  WDevotr_d += veks::O_BASELQ(TBC.AGRUP_CPT_BA, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  debug([&] {
    return " OTROS Valor devengado otras empresas del periodo " + numberText(WDevotr_d) +
           " AGRUPACION Agrup_Cpt_BA " + TBC.AGRUP_CPT_BA.trim();
  });
  alias.AGRBASEALIAS = TBC.AGRUP_CPT_BA;
  alias.TIPOALIAS = 0;
  alias.BASELQALIAS();
  WDevotr_d += alias.WBaseLqAlias_d;
  debug([&] { return "+ Alias valor Pagadas " + numberText(alias.WBaseLqAlias_d); });
  WDevotrAcu_d += veks::O_SALPRO(TBC.AGRUP_CPT_BA, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                 TBC.FINIACU, GLO.F_FINAL, 0);
  debug([&] { return " Valor Devengados Pagadas Anteriores " + numberText(WDevotrAcu_d); });
  alias.AGRBASEALIAS = TBC.AGRUP_CPT_BA;
  alias.TIPOALIAS = 0;
  alias.F_I = TBC.FINIACU;
  alias.F_F = GLO.F_FINAL;
  alias.SALPROALIAS();
  WDevotrAcu_d += alias.WSalproAlias_d;
  debug([&] { return "+ Valor Pagadas Anteriores " + numberText(alias.WSalproAlias_d); });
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
  LOC_UTILIDADES = veks::O_SALPRO(TBC.AGRUP_CPT_UT, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                  TBC.FINIACUUT, TBC.FFINACUUT, 0);
  debug([&] { return " Valor Utilidades Pagadas Anteriores " + numberText(LOC_UTILIDADES); });
  alias.AGRBASEALIAS = TBC.AGRUP_CPT_UT;
  alias.TIPOALIAS = 0;
  alias.F_I = TBC.FINIACUUT;
  alias.F_F = TBC.FFINACUUT;
  alias.SALPROALIAS();
  LOC_UTILIDADES += alias.WSalproAlias_d;
  debug([&] { return " Utilidades Totales " + numberText(LOC_UTILIDADES); });
}

void Lq74pModule::PAGOS() {
  // The earlier liquidations of the window only: the run's own withholding movements are not
  // counted.
  wDedRtf_d = 0;
  if (code(TBC.AGRUP_CPT_RT.raw()).empty()) return;
  wDedRtf_d += veks::O_SALPRO(TBC.AGRUP_CPT_RT, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                              TBC.FINIACU, GLO.F_FINAL, 0);
  debug([&] { return " Valor Descuentos Anteriores " + numberText(wDedRtf_d); });
  alias.AGRBASEALIAS = TBC.AGRUP_CPT_RT;
  alias.TIPOALIAS = 0;
  alias.F_I = TBC.FINIACU;
  alias.F_F = GLO.F_FINAL;
  alias.SALPROALIAS();
  wDedRtf_d += alias.WSalproAlias_d;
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
