// LQ074: the overall cap on the deductions and exemptions: a share of the base before them
// (40 %) and at most an amount in tax value units, yearly (less what the year already deducted)
// or monthly (brought to the period). Then the room left for voluntary contributions under the
// cap, and the deductions of the month not yet posted, each posted as a side concept; and the
// research deduction, which the base takes off outside the cap.
#include <string>

#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"

namespace tobra::concepts::lq074_detail {

namespace {

double numberVar(const Lq074Module& m, const char* name) {
  const double v = rt::toNumber(m.var(name));
  return rt::isFiniteNumber(v) ? v : 0.0;
}

}  // namespace

void Lq074Module::TOPE_DEDUCC() {
  // 1-3.
  APLICATOPE_d = 0;
  SUPERATOPE_d = 0;
  TBC.PROCDED = numberVar(*this, "ProcDed");
  if (TBC.PROCDED <= 0) TBC.PROCDED = 40;
  if (TBC.PROCDED == 100) return;
  // 4. The share of the base.
  TOPDED_d = w_Base_Vorg_d * TBC.PROCDED / 100;
  // 5-6. The cap in tax value units: from 2023 1340 a year, up to 2022 5040.
  const std::string kind = TBC.TIPDED.trim();
  const bool yearly = kind == "A" || kind == "TA";
  TBC.TOPDEDF = numberVar(*this, "TopDedF");
  if (TBC.TOPDEDF <= 0) {
    const double units =
        rt::trim(GLO.ANO.raw()) > "2022" && TBC.APLICARESANT.trim() != "S" ? 1340 : 5040;
    TBC.TOPDEDF = yearly ? units : rt::decDiv(units, 12);
  }
  TBC.TOPDEDF *= TBC.VLRUVT;
  // 7. Yearly: less what the year deducted; monthly: brought to the period.
  SUPERATOPE_n = 0;
  if (yearly) {
    ACUMULA_DEDUCF();
    if (TBC.TOPDEDF <= wDedTopAcumF_d + wDedTopMesF_d) SUPERATOPE_n = 1;
    if (wDedTopAcumF_d > 0) TBC.TOPDEDF -= wDedTopAcumF_d;
    if (TBC.TOPDEDF <= 0) TBC.TOPDEDF = 0;
  } else {
    LOC.TOPE = TBC.TOPDEDF;
    PROYECTA_TOPE();
    const std::string rule = code(TBC.VARALMES.raw());
    if (rule != "MC" && rule != "PM") PROYECTA_TOPE_DEP();
    TBC.TOPDEDF = LOC.TOPE;
  }
  // 8-11.
  if (TBC.TOPDEDF <= TOPDED_d) {
    TOPDED_d = TBC.TOPDEDF;
    APLICATOPE_d = 1;
  }
  LOC.TOPE_DEF = TOPDED_d;
  if (TOPDED_d <= 0) SUPERATOPE_d = 1;
  if (TOPDED_d < LOC.TOTALDEDUC) LOC.TOTALDEDUC = TOPDED_d;
  debug([&] {
    return " --TOPE_DEDUCC ProcDed " + rt::numberText(TBC.PROCDED) + " TOPDED$ " +
           rt::numberText(TOPDED_d) + " LOC:TOTALDEDUC " + rt::numberText(LOC.TOTALDEDUC);
  });
  // 12.
  MAXIMOAPORTE();
  GRABAR_DEDF();
}

void Lq074Module::ACUMULA_DEDUCF() {
  accumulated(rt::trim(var("Agrup_Cpt_DedF")), wDedTopAcumF_d, wDedTopMesF_d);
}

void Lq074Module::MAXIMOAPORTE() {
  // 1-2.
  TBC.CPTOMAXAPORTE = rt::trim(var("CptoMaxAporte"));
  TBC.CPTDEVMAX = rt::trim(var("CptDevMax"));
  if (TBC.CPTOMAXAPORTE.blank()) return;
  TBC.REVDEDUCF = var("RevDeducF");
  // 3-4. The room under the cap; under the percentage it is room of income, not yet exempted.
  LOC.MAXIMOAPORT = TOPDED_d - LOC.TOTALDEDUC;
  if (LOC.MAXIMOAPORT <= 0) LOC.MAXIMOAPORT = 0;
  if (APLICATOPE_d == 1) {
    LOC.MAXIMOAPORT = rt::roundTo(LOC.MAXIMOAPORT, 1);
  } else if (divisible(LOC.PORCMAXSAL, "MAXIMOAPORTE", "LOC:PORCMAXSAL")) {
    LOC.MAXIMOAPORT = rt::roundTo(LOC.MAXIMOAPORT / LOC.PORCMAXSAL, 1);
  } else {
    LOC.MAXIMOAPORT = rt::roundTo(LOC.MAXIMOAPORT, 1);
  }
  // 5-6. Net of the room the month already posted, no more than this run contributes.
  PAGOSMAX();
  wMaxAporteNeto_d = LOC.MAXIMOAPORT - wMaxAporteAcu_d;
  APORTEPRD();
  if (TotalAportPrd_d > 0 && wMaxAporteNeto_d > 0 && TotalAportPrd_d < wMaxAporteNeto_d)
    wMaxAporteNeto_d = TotalAportPrd_d;
  debug([&] {
    return " --MAXIMOAPORTE CptoMaxAporte " + TBC.CPTOMAXAPORTE.trim() + " " +
           rt::numberText(wMaxAporteNeto_d);
  });
  // 7. An excess goes back under its own concept.
  if (wMaxAporteNeto_d < 0 && TBC.CPTDEVMAX.blank()) {
    debug([&] {
      return "   No existe concepto para liquidar devolucion de Maximo aporte Valor a devolver " +
             rt::numberText(-wMaxAporteNeto_d);
    });
  }
  postNet("2", TBC.CPTOMAXAPORTE.trim(), "1", TBC.CPTDEVMAX.trim(), wMaxAporteNeto_d,
          wMaxAporteNeto_d < 0);
}

void Lq074Module::PAGOSMAX() {
  wMaxAporteAcu_d = 0;
  TBC.AGRUP_CPT_MAX = rt::trim(var("Agrup_Cpt_Max"));
  if (TBC.AGRUP_CPT_MAX.blank()) return;
  LOC.FINI = GLO.F_I;
  LOC.FFIN = GLO.F_F;
  wMaxAporteAcu_d = postedBetween(TBC.AGRUP_CPT_MAX.trim(), GLO.F_I, GLO.F_F);
}

void Lq074Module::APORTEPRD() {
  TotalAportPrd_d = 0;
  TBC.AGRUP_CPT_APORT = rt::trim(var("Agrup_Cpt_Aport"));
  if (TBC.AGRUP_CPT_APORT.blank()) return;
  TotalAportPrd_d = veks::O_BASELQ(TBC.AGRUP_CPT_APORT.trim(), EMP.EMPLEADO, 0, GLO.WSUMAJU);
}

void Lq074Module::GRABAR_DEDF() {
  if (TBC.GRAB_DEDF.blank()) return;
  // The deductions under the cap (the rounding with a step of 0 leaves them as they are, as in
  // the gross-up), net of what the month already posted.
  const double amount = LOC.TOTALDEDUC - wDedTopMesF_d;
  postWithRefund(TBC.GRAB_DEDF.trim(), TBC.GRAB_DEVDEDF.trim(), amount);
  if (amount <= 0) DEVOLUCION_DEDF();
}

void Lq074Module::DEVOLUCION_DEDF() { spentCapClears(); }

void Lq074Module::VARINVEST() {
  wDedInvestig_d = 0;
  if (GRPPRF.VRB_INVEST <= 0) return;
  LOC.DEDVARRIABLES = 0;
  wNroVrbTrb_n = GRPPRF.VRB_INVEST;
  ViVienda_n = 5;
  TOMARVRBTRB();
  wDedInvestig_d = LOC.DEDVARRIABLES;
}

}  // namespace tobra::concepts::lq074_detail
