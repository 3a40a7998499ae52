// LQ74A: the rate steps and the posting. Procedure 1's table base, the percentage posted with
// another concept, the minimum withholding of the concept's own rate table; the posting with
// its vacation restriction, the gross-up (LQ074's rounds over this procedure's base) and the
// assumed withholding.
#include <string>

#include "concepts/common/posting_step.h"
#include "concepts/withholding/lq74a/lq74a_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"
#include "platform/veks/movements.h"

namespace tobra::concepts::lq74a_detail {

namespace {

std::string number(double v) { return rt::numberText(v); }

// The first character of a code as written (no trimming, case kept).
bool startsWith(std::string_view s, char c) { return !s.empty() && s.front() == c; }

}  // namespace

void Lq74aModule::PORPRCD1() {
  // On the base without the premiums in it (added to the table base as they stand).
  tableBaseWithoutPremiums([&] { projectTableBase(); });
  debug([&] {
    return "   1-.Base de Tabla wBaseT$ " + number(wBaseT_d) + " w_Base_V$ " + number(w_Base_V_d) +
           " ProyectarRet " + TBC.PROYECTARRET.trim() + " Pm1Ps3 " + TBC.PM1PS3.trim() +
           " wHrsMes# " + number(wHrsMes_d) + " wHrsPgd$ " + number(wHrsPgd_d);
  });
  TABLAPROCE1();
  if (!premiumsInBase_) VERPRIMAS();
}

void Lq74aModule::projectTableBase() {
  wBaseT_d = w_Base_V_d;
  const std::string pm1ps3 = code(TBC.PM1PS3.raw());
  IngresoMes_n =
      (EMP.F_ANTIGUEDAD >= GLO.F_I && EMP.F_ANTIGUEDAD <= GLO.F_F && pm1ps3 == "O") ? 1 : 0;
  const auto toMonth = [&] {
    if (divisible(wHrsMes_d, "PORPRCD1", "wHrsMes#"))
      wBaseT_d = w_Base_V_d / wHrsMes_d * TNM.HORS_POR_MES;
  };
  // The table base carried to the month; "N" and "ME" leave it as it is.
  const std::string projection = code(TBC.PROYECTARRET.raw());
  if (projection != "N" && projection != "ME") {
    if (startsWith(TBC.PM1PS3.raw(), 'T')) {
      if (divisible(wHrsMes_d, "PORPRCD1", "wHrsMes#"))
        wBaseT_d = w_Base_V_d / wHrsMes_d * wHrsTtl_d;
    } else if (wFinMes_n == 0) {
      if (TNM.DIAS_P < 30 &&
          (startsWith(TBC.PM1PS1.raw(), 'P') || code(TBC.PROYBASTAB.raw()) == "S"))
        toMonth();
    } else if (startsWith(TBC.PM1PS3.raw(), 'C')) {
      Fact_d = veks::O_FACTOR(EMP.JORNADA);
      if (divisible(wHrsMes_d, "PORPRCD1", "wHrsMes#"))
        wBaseT_d = TNM.HORS_POR_MES * Fact_d * w_Base_V_d / wHrsMes_d;
    } else if (IngresoMes_n == 1) {
      toMonth();
    }
  }
  // The hours paid replace the month's when the employee worked fewer (no vacation).
  MNJHRSPAG();
}

void Lq74aModule::PORCPTO() {
  SEGUIR_n = 1;
  TBC.TIPPORC = var("TipPorc");
  if (code(TBC.TIPPORC.raw()) != "C") return;
  TBC.CPTOPORC = var("CptoPorc");
  if (TBC.CPTOPORC.blank()) return;
  // The concept's movements of the employee in this run, whole rows; every value is a literal.
  LOC.FILTRADO = " SELECT *" + porcptoConditions();
  debug([&] { return " FILTRADO PORCPTO " + LOC.FILTRADO.trim(); });
  static thread_local MLQ_Table cursor;
  const auto refused = [&] {
    statementRefused("ERROR LEYENDO MLQ", LOC.FILTRADO.trim(),
                     std::to_string(data::errorCode()) + " " + data::fileError());
  };
  if (cursor.sql(LOC.FILTRADO.trim()) != data::kNoError) {
    refused();
    return;
  }
  // The first row gives the percentage.
  const int rc = cursor.next();
  if (rc == data::kNoError) {
    LOC.PORCENT = cursor.POR_BASE;
  } else if (rc != data::kNoCurrentRecord) {
    refused();
    return;
  }
  if (LOC.PORCENT > 0) {
    LOC.RFTE_ACT = LOC.PORCENT;
    w_TImp_n = 1;
    SEGUIR_n = 0;
  }
}

void Lq74aModule::CALCULO_MINIMA() {
  // 1. The row: a fixed amount, or a percentage less a discount, in hundredths of a unit.
  LOC.TASAMARG = TIM.VAR_IMP_01 / 100;
  LOC.ADICCUVT = TIM.VAR_IMP_02;
  LOC.DSCTOUVT = TIM.VAR_IMP_03 / 100;
  debug([&] {
    return " CALCULO_MINIMA TIM:Var_Imp_01 " + number(TIM.VAR_IMP_01) + " TIM:Var_Imp_02 " +
           number(TIM.VAR_IMP_02) + " TIM:Var_Imp_03 " + number(TIM.VAR_IMP_03);
  });
  // 2. The withholding of the month in units.
  if (TIM.VAR_IMP_01 > 0)
    Impuesto_d = LOC.TASAMARG;
  else
    Impuesto_d = wBaseT_d * (LOC.ADICCUVT / 100) - LOC.DSCTOUVT;
  // A discount larger than the percentage leaves no minimum withholding: nothing is added.
  if (!(Impuesto_d > 0)) {
    debug([&] { return " CALCULO_MINIMA Impuesto$ " + number(Impuesto_d) + " sin retencion"; });
    Impuesto_d = 0;
  }
  // 3. In money, unrounded.
  LOC.RFTE_ACT = Impuesto_d * TBC.VLRUVT;
  w_vlr_liqUVT_d = LOC.RFTE_ACT;
  debug([&] {
    return " 4-.Base de Tabla " + number(wBaseT_d) + " Porcentaje " + number(LOC.ADICCUVT) +
           " Descuento  " + number(LOC.DSCTOUVT) + " Impuesto$ " + number(Impuesto_d) +
           " Tarifa " + number(LOC.TASAMARG) + " VlrUVT " + number(TBC.VLRUVT);
  });
  // 4. The base and the withholding as a whole percentage of it (before the proration).
  GLO.MLQBASE = w_Base_V_d;
  if (divisible(w_Base_V_d, "CALCULO_MINIMA", "w_Base_V$"))
    GLO.MLQPRO_BASE = rt::roundTo(rt::decDiv(w_vlr_liqUVT_d, w_Base_V_d), 0.01) * 100;
  else
    GLO.MLQPRO_BASE = 0;
  // 5. Prorated to the hours of the month so far.
  const std::string projection = code(TBC.PROYECTARRET.raw());
  const bool prorate = projection == "N"    ? false
                       : projection == "ME" ? wFinMes_n == 0
                                            : GLO.F_F != GLO.F_FINAL;
  const double monthHours = TNM.HORS_POR_MES * Fact_d;
  if (prorate && divisible(monthHours, "CALCULO_MINIMA", "TNM:HORS_POR_MES x Fact$"))
    w_vlr_liqUVT_d = w_vlr_liqUVT_d / monthHours * wHrsMes_d;
  debug([&] {
    return " CALCULO_MINIMA mensual " + number(LOC.RFTE_ACT) + " prorrateado " +
           number(w_vlr_liqUVT_d);
  });
  // 6.
  GLO.W_VLR_LIQ += w_vlr_liqUVT_d;
}

void Lq74aModule::MVTLIQ() {
  // The vacation restriction may forbid the posting: then nothing else runs either.
  if (!restrictionAllowsPosting()) return;
  // A refund is given back as it is; a value no base flow worked out is posted as it is.
  if (!refund_ && flowRan_) GROSSUP();
  if (GLO.W_VLR_LIQ <= 0 || !mayPost()) return;
  summary(" Liquidado ", GLO.W_VLR_LIQ, ",");
  veks::O_MVTLIQ();
  RFTEASUMIDA();
}

}  // namespace tobra::concepts::lq74a_detail
