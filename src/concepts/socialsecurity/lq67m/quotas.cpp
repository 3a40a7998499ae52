// LQ67M: the five quota branches on the integrated daily base for the days worked. Sickness and
// maternity: in kind on the part of the base above a multiple of the year's value unit, medical
// expenses of pensioners and cash benefits on the whole base; disability and life; old-age
// severance.
#include <string>

#include "concepts/socialsecurity/lq67m/lq67m_module.h"
#include "platform/data/globals.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq67m_detail {

namespace {

using rt::numberText;

}  // namespace

void Lq67mModule::CALCULO_ENFERMEDAD_MATERNIDAD() {
  ValorEnfer_Mater_d = 0;
  ValorESPECIE_d = 0;
  // 1. The year's value unit. Without it the in-kind quota, the only one that uses it, is 0;
  // the medical-expenses and cash quotas are due all the same.
  TBC.VLRUVT = rt::toNumber(veks::LEERESSO_P(GLO.ANO, "UVT", 1, 0));
  const bool unitKnown = TBC.VLRUVT > 0;
  if (!unitKnown)
    data::trace("   Tabla ESSO ValorUVT No encontrado , para el AÑO " + GLO.ANO.trim());
  // 2.
  TBC.NROUMAS = vars.whole("NroUMAS");
  if (TBC.NROUMAS <= 0) TBC.NROUMAS = 3;
  ValorNroUmas_d = TBC.NROUMAS * TBC.VLRUVT;
  TBC.PORCENTESPECIE = positiveOr(vars.thousandths("PorcentESPECIE"), 0.4);
  TBC.PORCENTGASTOSMD = positiveOr(vars.thousandths("PorcentGastosMd"), 0.375);
  TBC.PORCENTDINERO = positiveOr(vars.thousandths("PorcentDinero"), 0.25);
  debug([&] {
    return "inicia Enfer_Mater ValosBaseCotiz$ " + numberText(ValosBaseCotiz_d) + " VlrUVT " +
           numberText(TBC.VLRUVT) + " NroUMAS " + std::to_string(TBC.NROUMAS) +
           " ValorNroUmas$ " + numberText(ValorNroUmas_d) + " PorcentESPECIE " +
           numberText(TBC.PORCENTESPECIE);
  });
  // 3. In kind, on the daily base above the threshold, for the days owed (the payroll type's
  // days of the period, or the month to date: DAYS_COVERED), fractions kept.
  ValorUmasESPECIE_d = ValosBaseCotiz_d - ValorNroUmas_d;
  DiasEspecie_d = DiasCotiz_d - dias_aus_d;
  if (unitKnown && ValorUmasESPECIE_d > 0)
    ValorESPECIE_d = ValorUmasESPECIE_d * DiasEspecie_d * TBC.PORCENTESPECIE / 100;
  // 4. Medical expenses of pensioners.
  DiasGastosMd_d = DiasCotizMes_d - dias_aus_d;
  ValorGastosMd_d = ValosBaseCotiz_d * DiasGastosMd_d * TBC.PORCENTGASTOSMD / 100;
  // 5. Cash benefits.
  DiasDinero_d = DiasCotizMes_d - dias_aus_d;
  ValorDinero_d = ValosBaseCotiz_d * DiasDinero_d * TBC.PORCENTDINERO / 100;
  // 6.
  ValorEnfer_Mater_d = ValorESPECIE_d + ValorGastosMd_d + ValorDinero_d;
  debug([&] {
    return "ValorESPECIE$ " + numberText(ValorESPECIE_d) + " ValorGastosMd$ " +
           numberText(ValorGastosMd_d) + " ValorDinero$ " + numberText(ValorDinero_d) +
           " fin Enfer_Mater ValorEnfer_Mater$ " + numberText(ValorEnfer_Mater_d);
  });
}

void Lq67mModule::CALCULO_INVALIDEZ_VIDA() {
  TBC.PORCENTINVAVIDA = positiveOr(vars.thousandths("PorcentInvaVida"), 0.625);
  DiasInvaVida_d = DiasCotizMes_d - dias_aus_d;
  ValorInvaVida_d = ValosBaseCotiz_d * DiasInvaVida_d * TBC.PORCENTINVAVIDA / 100;
  debug([&] { return "ValorInvaVida$ " + numberText(ValorInvaVida_d); });
}

void Lq67mModule::CALCULO_CESANTIA_VEJEZ() {
  TBC.PORCENTCESANVEJ = positiveOr(vars.thousandths("PorcentCesanVej"), 1.125);
  DiasCesanVej_d = DiasCotizMes_d - dias_aus_d;
  ValorCesanVej_d = ValosBaseCotiz_d * DiasCesanVej_d * TBC.PORCENTCESANVEJ / 100;
  debug([&] { return "ValorCesanVej$ " + numberText(ValorCesanVej_d); });
}

}  // namespace tobra::concepts::lq67m_detail
