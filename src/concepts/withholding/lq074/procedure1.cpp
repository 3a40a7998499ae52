// LQ074, procedure 1: the withholding of the period from the marginal table kept in tax value
// units. The taxable base is carried to a whole month (the table base), expressed in units of the
// year, looked up in the table of the profile's class, and the effective rate found on it is
// applied to the base of the period; or the percentage posted with another concept is taken.
#include <string>

#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/profile.h"
#include "platform/data/tables/rates.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/rates.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq074_detail {

namespace {

using veks::FNSQLFMT;

std::string number(double v) { return rt::numberText(v); }

}  // namespace

void Lq074Module::PORPRCD1() {
  // 1-4, on the base without the premiums in it (added to the table base as they stand).
  tableBaseWithoutPremiums([&] { projectTableBase(); });

  debug([&] {
    return "   1-.Base de Tabla wBaseT$ " + number(wBaseT_d) + " w_Base_V$ " + number(w_Base_V_d) +
           " ProyectarRet " + TBC.PROYECTARRET.trim() + " Pm1Ps3 " + TBC.PM1PS3.trim() +
           " wHrsMes$ " + number(wHrsMes_d) + " wHrsPgd$ " + number(wHrsPgd_d) +
           " IngresoMes# " + std::to_string(IngresoMes_n);
  });

  // 5. "SoloProc1" "S" (as written): the concept carries the table base itself.
  if (TBC.SOLOPROC1.trim() == "S") {
    GLO.W_VLR_LIQ = wBaseT_d;
    return;
  }
  // 6.
  OTRABASE();
  TABLAPROCE1();
  if (!premiumsInBase_) VERPRIMAS();
}

void Lq074Module::projectTableBase() {
  // 1-2.
  wBaseT_d = w_Base_V_d;
  const std::string pm1ps3 = code(TBC.PM1PS3.raw());
  IngresoMes_n =
      (EMP.F_ANTIGUEDAD >= GLO.F_I && EMP.F_ANTIGUEDAD <= GLO.F_F && pm1ps3 == "O") ? 1 : 0;

  // 3. The table base carried to the month.
  auto toMonth = [&] {
    if (divisible(wHrsMes_d, "PORPRCD1", "wHrsMes$"))
      wBaseT_d = w_Base_V_d / wHrsMes_d * TNM.HORS_POR_MES;
  };
  const std::string projection = code(TBC.PROYECTARRET.raw());
  if (projection == "N") {
    if (pm1ps3 == "C") {
      if (TBC.APLFACTORTOP.trim() == "S") {
        if (divisible(wHrsMes_d, "PORPRCD1", "wHrsMes$"))
          wBaseT_d = TNM.HORS_POR_MES * Fact_d * w_Base_V_d / wHrsMes_d;
      } else {
        toMonth();
      }
    }
  } else if (projection == "ME" || projection == "MT" || projection == "P1") {
    // These codes prorate the withholding instead (TABLAPROCE1).
  } else if (pm1ps3 == "T") {
    if (divisible(wHrsMes_d, "PORPRCD1", "wHrsMes$"))
      wBaseT_d = w_Base_V_d / wHrsMes_d * wHrsTtl_d;
  } else if (pm1ps3 == "C") {
    toMonth();
  } else if (wFinMes_n == 0) {
    if (TNM.DIAS_P < 30 && (rt::left(TBC.PM1PS1.raw(), 1) == "P" || code(TBC.PROYBASTAB.raw()) == "S"))
      toMonth();
  } else if (IngresoMes_n == 1) {
    toMonth();
  }

  // 4. The hours paid replace the month's when the employee worked fewer (no vacation).
  MNJHRSPAG();
}

void Lq074Module::MNJHRSPAG() {
  TBC.MNJHRSPAG = var("MnjHrsPag");
  const std::string paid = code(TBC.MNJHRSPAG.raw());
  if ((paid == "S" || paid == "VM") && GLO.W_VAC == 0 && wHrsPgd_d > 0 &&
      ((paid == "S" && wHrsPgd_d < wHrsMes_d) || (paid == "VM" && wHrsPgd_d != wHrsMes_d)))
    wBaseT_d = w_Base_V_d / wHrsPgd_d * TNM.HORS_POR_MES;
}

void Lq074Module::OTRABASE() {
  if (TBC.OTRABASPROC1.trim() != "S" || TBC.AGRUPOTRABAS.blank()) return;
  const double other = inThisRun(TBC.AGRUPOTRABAS, 0);
  // Another grouping replaces the table base as it stands, not projected.
  if (other > 0) wBaseT_d = other;
}

void Lq074Module::TABLAPROCE1() {
  // 1-2.
  TBC.EXCALMES = var("ExcAlMes");
  wBaseconvertir_d = wBaseT_d;
  PORCPTO();
  if (SEGUIR_n == 1) CONVERTIRAUVT();

  // 3. No row of the table for the base: no withholding.
  if (w_TImp_n <= 0) {
    GLO.W_VLR_LIQ = 0;
    debug([&] {
      return " Rango de Impuesto No encontrado TImp# " + std::to_string(w_TImp_n) + " " +
             number(wBaseT_d);
    });
    return;
  }

  // 4. The effective rate found on the table base applies to the base of the period.
  w_vlr_liqUVT_d = w_Base_V_d * (LOC.RFTE_ACT / 100) / TBC.VLR_2;

  // 5. Prorated to the month's hours.
  const std::string projection = code(TBC.PROYECTARRET.raw());
  // LQ74A: "ME" prorates in every period, "MT" and "P1" never.
  const bool byProyRet = code(TBC.PROYRET.raw()) == "S" && projection != "N";
  const bool prorate =
      lq74a_ ? byProyRet || projection == "ME"
             : byProyRet || projection == "MT" ||
                   ((projection == "ME" || projection == "P1") && wFinMes_n == 0);
  if (prorate && divisible(TNM.HORS_POR_MES, "TABLAPROCE1", "TNM:HORS_POR_MES"))
    w_vlr_liqUVT_d = w_vlr_liqUVT_d / TNM.HORS_POR_MES * wHrsMes_d;

  // 6. How the value is added.
  const std::string kind = code(TBC.TIPOIMP.raw());
  if (kind == "V") {
    double v = w_vlr_liqUVT_d;
    if (code(TBC.EXCALMES.raw()) != "S" &&
        divisible(TNM.HORS_POR_MES, "TABLAPROCE1", "TNM:HORS_POR_MES"))
      v = w_vlr_liqUVT_d / TNM.HORS_POR_MES * wHrsMes_d;
    if (IngresoMes_n == 1) v = w_vlr_liqUVT_d;
    LOC.VALORIMP = v;
    GLO.W_VLR_LIQ += v;
  } else if (kind == "K") {
    if (divisible(TNM.HORS_POR_MES, "TABLAPROCE1", "TNM:HORS_POR_MES"))
      GLO.W_VLR_LIQ += w_vlr_liqUVT_d / TNM.HORS_POR_MES * wHrsMes_d;
    else
      GLO.W_VLR_LIQ += w_vlr_liqUVT_d;
  } else {
    GLO.W_VLR_LIQ += w_vlr_liqUVT_d;
  }

  // 7. The base and the rate stored with the movement.
  GLO.MLQBASE = w_Base_V_d;
  GLO.MLQPRO_BASE = LOC.RFTE_ACT;
}

void Lq074Module::PORCPTO() {
  // 1.
  SEGUIR_n = 1;
  TBC.TIPPORC = var("TipPorc");
  if (code(TBC.TIPPORC.raw()) != "C") return;
  TBC.CPTOPORC = var("CptoPorc");
  if (TBC.CPTOPORC.blank()) return;

  // 2. The row numbers of the concept's movements of the employee in this run; every value is a
  // literal.
  LOC.FILTRADO = " SELECT MLQ.CNSMLQ" + porcptoConditions();
  debug([&] { return " FILTRADO PORCPTO " + LOC.FILTRADO.trim(); });
  // The statement runs on a cursor of its own; the movement is read by its number into MLQ.
  static thread_local MLQ_Table cursor;
  auto refused = [&](const char* what) {
    statementRefused(what, LOC.FILTRADO.trim(),
                     std::to_string(data::errorCode()) + " " + data::fileError());
  };
  int rc = cursor.sql(LOC.FILTRADO.trim());
  if (rc != data::kNoError) {
    refused("ERROR LEYENDO MLQ");
    return;
  }
  // 3. The first movement that can be read gives the percentage.
  while ((rc = cursor.next()) == data::kNoError) {
    MLQ.clear();
    MLQ.CNSMLQ = cursor.CNSMLQ;
    const int got = MLQ.get(MLQ.MLQLLAVE0);
    if (got == data::kNoError) {
      LOC.PORCENT = MLQ.POR_BASE;
      rc = data::kNoCurrentRecord;
      break;
    }
    if (got != data::kRecordNotFound) {
      refused("ERROR LEYENDO MLQ POR LLAVE");
      return;
    }
  }
  if (rc != data::kNoCurrentRecord) {
    refused("ERROR LEYENDO MLQ");
    return;
  }
  // 4. A positive percentage is used instead of the table.
  if (LOC.PORCENT > 0) {
    LOC.RFTE_ACT = LOC.PORCENT;
    w_TImp_n = 1;
    SEGUIR_n = 0;
  }
}

std::string Lq074Module::porcptoConditions() const {
  return " FROM MLQ  WHERE  MLQ.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) +
         " AND MLQ.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM) + " AND MLQ.ANO = " +
         FNSQLFMT(GLO.ANO) + " AND MLQ.MES = " + FNSQLFMT(GLO.MES) + " AND MLQ.PERIODO = " +
         FNSQLFMT(GLO.PRD) + " AND MLQ.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) +
         " AND MLQ.CONCEPTO = " + FNSQLFMT(TBC.CPTOPORC);
}

void Lq074Module::CONVERTIRAUVT() {
  // 1. Nothing to look up for a base of 0 or less (the division below needs a positive base).
  if (wBaseconvertir_d <= 0) return;
  // 2. The base in tax value units.
  LOC.TASAMARG = 0;
  LOC.DSCTOUVT = 0;
  LOC.ADICCUVT = 0;
  LOC.RFTE_ACT = 0;
  if (!divisible(TBC.VLRUVT, "CONVERTIRAUVT", "TBC:VLRUVT")) return;
  wBaseT_d = wBaseconvertir_d / TBC.VLRUVT;
  // 3.
  w_TImp_n = veks::O_TABIMP(PRF.CLASE_TIMP, wBaseT_d);
  if (w_TImp_n <= 0) return;
  // LQ74A under "RetMinima" "S" (as written) takes the minimum withholding of the row instead.
  if (lq74a_ && TBC.RETMINIMA.trim() == "S")
    CALCULO_MINIMA();
  else
    CALCULO_NORMAL();
}

void Lq074Module::CALCULO_NORMAL() {
  // 1. The row: marginal rate, units subtracted before it, units added after it.
  LOC.TASAMARG = TIM.VAR_IMP_01 / 100;
  LOC.DSCTOUVT = TIM.VAR_IMP_02;
  LOC.ADICCUVT = TIM.VAR_IMP_03;
  debug([&] {
    return "   3-.Base de Tabla " + number(wBaseT_d) + " Tasa " + number(LOC.TASAMARG) +
           " Descuento UVT " + number(LOC.DSCTOUVT) + " Adicional UVT " + number(LOC.ADICCUVT) +
           " TipoImp " + TBC.TIPOIMP.trim();
  });
  // 2-3. The tax in units, and the effective rate in percent.
  Impuesto_d = (wBaseT_d - LOC.DSCTOUVT) * LOC.TASAMARG + LOC.ADICCUVT;
  LOC.RFTE_ACT = Impuesto_d / wBaseT_d * 100;
  debug([&] {
    return "   4-.Base de Tabla " + number(wBaseT_d) + " Impuesto$ " + number(Impuesto_d) +
           " Tarifa " + number(LOC.RFTE_ACT) + " UVT " + number(TBC.VLRUVT) + " Vlr_2 " +
           std::to_string(TBC.VLR_2);
  });
}

}  // namespace tobra::concepts::lq074_detail
