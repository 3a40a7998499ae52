// LQ092, the average salary: the adjustments of the day counts, the parameter block of O_PROMSAL,
// the premium types, CONSOLIDACION, TABLAIMPTOS and MOVERTABLA.
#include <algorithm>
#include <string>

#include "concepts/common/averaging_fill.h"
#include "concepts/common/switches.h"
#include "concepts/premiums/lq092/lq092_module.h"
#include "platform/data/averaging_block.h"
#include "platform/data/globals.h"
#include "platform/data/tables/benefit_balances.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/averages.h"
#include "platform/veks/bases.h"
#include "platform/veks/groupings.h"
#include "platform/veks/rates.h"
#include "platform/veks/read_failures.h"

namespace tobra::concepts::lq092_detail {

using rt::numberText;

void Lq092Module::average() {
  const std::string r = switchCode(TBC.REVEXT_DIV.raw());
  // 1.
  if (r == "S" || r == "F") {
    const double d = switchCode(TBC.TIPAU.raw()) == "SN" ? DiaSinAus_d : DiasDiv_d;
    if (d < TBC.EXT_DIV) TBC.EXT_DIV = d;
    if (d > TBC.DIASBSV) TBC.DIASBSV = whole(d);
  }
  // 2.
  if (r == "A") {
    if (TBC.EXT_DIV != TBC.DIAS_ACU) TBC.EXT_DIV = TBC.DIAS_ACU;
    if (TBC.DIASBSV != TBC.DIAS_ACU) TBC.DIASBSV = 0;
  }
  // 3. After a recount the day counts never exceed the days worked.
  if (calcDias_d == 1) {
    TBC.DIASBSV = whole(std::min<double>(TBC.DIASBSV, r == "F" ? DiaSinAus_d : DiasDiv_d));
    TBC.DIAS_ACU = whole(std::min<double>(TBC.DIAS_ACU, DiasDiv_d));
    TBC.DIASBSV = whole(std::min<double>(TBC.DIASBSV, DiasDiv_d));
    TBC.EXT_DIV = std::min(TBC.EXT_DIV, DiasDiv_d);
  }
  // 4.-5.
  if (TBC.EXT_DIV <= 0) TBC.EXT_DIV = TBC.DIAS_ACU;
  if (TBC.DIASBSV <= 0) TBC.DIASBSV = TBC.DIAS_ACU;
  // 6.
  TBC.CLASESAL = orWhenBlank(vars.asRead("ClaseSal"), "D");
  // 7.
  fillAveragingBlock();
  // 8. By premium type.
  const std::string type = switchCode(TBC.TPPRIMA.raw());
  if (type == "V") {
    PROMMES = 1;
  } else if (type == "T") {
    VlrEntraTab_d = veks::O_SALPRO(TBC.AGRUP_CPT_AC.raw(), EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                                   EMP.CLASE_NOM.raw(), whole(f_ini_d), whole(f_fin_d), 0);
    TABLAIMPTOS();
  } else if (type == "P") {
    PROMMES = 1;
    TBC.DIAS_PAG = TBC.DIAS_PAG / 100;
    TOPE();
  } else if (type == "R") {
    TBC.VLRFIJO = vars.number("VlrFijo");
    PROMMES = TBC.VLRFIJO;
    TBC.DIAS_PAG = 1;
    DiasDiv_d = 1;
    TBC.DIAS_SEM = 1;
  } else if (type == "F") {
    TBC.VLRFIJO = vars.number("VlrFijo");
    PROMMES = TBC.VLRFIJO;
    TBC.DIAS_PAG = 1;
  } else if (type == "VF") {
    PROMMES = TBC.VLRFIJO;
  } else if (type == "TS") {
    PROMMES = veks::O_PROMSAL(LOCGRPPRS);
    // No average (a divisor of 0, traced by the average): the fixed value is let through by no
    // threshold.
    if (veks::averageHadNoDivisor()) {
      PROMMES = 0;
      return;
    }
    w_vlr_d = PROMMES;
    TOPE();
    if (PROMMES > 0) PROMMES = TBC.VLRFIJO;
  } else if (type == "SM") {
    TBC.VLRFIJO = vars.hundredths("NroSal");
    TBC.FACTORPROM = vars.hundredths("FactorProm");
    PROMMES = TBC.VLRFIJO * VSY.SAL_MIN_LEGA;
    if (TBC.FACTORPROM > 0) PROMMES = PROMMES * TBC.FACTORPROM;
    TBC.DIAS_PAG = 1;
    DiasDiv_d = 1;
    TBC.DIAS_SEM = 1;
  } else {
    PROMMES = veks::O_PROMSAL(LOCGRPPRS);
    // No average (a divisor of 0, traced by the average): nothing is paid, not the floor of
    // "TopePrima" nor a table's value in place of an average that could not be made.
    if (veks::averageHadNoDivisor()) {
      PROMMES = 0;
      return;
    }
    CONSOLIDACION();
    TOPE();
    TABLAIMPTOS();
  }
  debug([&] {
    return " TpPrima " + TBC.TPPRIMA.trim() + " LOC:PROMMES " + numberText(PROMMES) +
           " Dias_Pag " + numberText(TBC.DIAS_PAG) + " DiasDiv$ " + numberText(DiasDiv_d);
  });
}

void Lq092Module::fillAveragingBlock() {
  // The block is shared by every procedure that averages: it is cleared whole first, so no field
  // keeps what an earlier employee's or concept's call left in it (the average reads its blank
  // and zero fields as not configured).
  PRS_Block& b = LOCGRPPRS;
  concepts::fillAveragingBlock(b, TBC);
  setPrsText(b.CPTPAG, 4, rt::trim(GLO.TAB_C.Concepto.raw()));
  setPrsText(b.AGRUP_CPT_BA, 4, TBC.AGRUP_CPT_AC.raw());
  b.F_FIN = TBC.F_FINACU;
  b.DIASLRPRM = TBC.DIAS_ACU;
  setPrsText(b.AGRUP_CPT_BH, 4, TBC.AGRUP_CPT_AH.raw());
  setPrsText(b.TIPCLD, 1, TBC.TIPCLDPROM.raw());
  b.DIASCHGSAL = TBC.DIAS_CHG_SAL;
  setPrsText(b.CLASESAL, 1, TBC.CLASESAL.raw());
  b.DIASAUSE = switchCode(TBC.TIPAU.raw()) == "SN" ? 0.0 : wDiaAus_d;
  b.DEBUG = TBC.DEBUG;
  b.FECHABSV = TBC.FECHABSV;
}

void Lq092Module::CONSOLIDACION() {
  // 1.
  TBC.FCONSOLIDADO = vars.whole("Fconsolidado");
  if (TBC.FCONSOLIDADO <= 0) return;
  TBC.AGRUPCONSOLIDADO = vars.asRead("Agrupconsolidado");
  const std::string grouping = switchCode(rt::trim(TBC.AGRUPCONSOLIDADO.raw()));
  if (grouping.empty()) return;
  // 2.-3. The grouping's concepts.
  QCONS.free();
  if (GLO.QCAD.records() == 0) veks::O_CARGARCAD();
  for (std::size_t i = 1; i <= GLO.QCAD.records(); ++i) {
    GLO.QCAD.get(i);
    if (rt::code(GLO.QCAD.AGRUPACION.raw()) != grouping) continue;
    QCONS.clearBuffer();
    QCONS.CPT = rt::code(GLO.QCAD.CONCEPTO.raw());
    QCONS.add();
  }
  if (QCONS.records() == 0) return;
  // 4. Their balances at the consolidation date.
  Promcons_d = 0;
  for (std::size_t i = 1; i <= QCONS.records(); ++i) {
    QCONS.get(i);
    ECS.clear();
    ECS.EMPLEADO = EMP.EMPLEADO.raw();
    ECS.F_CONS = TBC.FCONSOLIDADO;
    ECS.CONCEPTO = QCONS.CPT.raw();
    const int rc = ECS.get(ECS.ECSLLAVE);
    if (rc == data::kNoError) {
      Promcons_d += ECS.VLRSLDACT;
    } else if (rc != data::kRecordNotFound) {
      veks::traceReadFailure(" LQ092 ERROR LEYENDO ECS " + std::to_string(rc) + " " +
                             data::errorText() + " " + data::fileError() + who());
      guard.readFailed();
      return;
    }
  }
  // 5.-7.
  if (Promcons_d <= 0) return;
  DiasCons_d = rt::trim(prsText(LOCGRPPRS.TIPCLD, 1)) == "C" ? 360 : 365;
  PROMMES = PROMMES + Promcons_d / DiasCons_d;
  debug([&] {
    return " Promcons$ " + numberText(Promcons_d) + " DiasCons$ " + numberText(DiasCons_d) +
           " LOC:PROMMES " + numberText(PROMMES);
  });
}

void Lq092Module::TABLAIMPTOS() {
  // 1.
  TBC.TABLAIMP = vars.asRead("TABLAIMP");
  if (rt::isBlank(TBC.TABLAIMP.raw())) return;
  // 2.
  TBC.TPTABLAIMP = vars.asRead("TPTABLAIMP");
  const std::string kind = switchCode(TBC.TPTABLAIMP.raw());
  if (kind != "S" && kind != "T") VlrEntraTab_d = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
  // 3.
  if (veks::O_TABIMP(TBC.TABLAIMP.raw(), VlrEntraTab_d) == 0) {
    data::trace("No liquidado por Valor de Tabla de Impuestos " + TBC.TABLAIMP.trim() +
                " no encontrado " + "Para TPTABLAIMP " + TBC.TPTABLAIMP.trim() + " salario " +
                numberText(VlrEntraTab_d));
    return;
  }
  // 4.
  if (kind == "S") return;
  MOVERTABLA();
}

void Lq092Module::MOVERTABLA() {
  // The premium is the table's value.
  TBC.DIAS_PAG = TIM.VAR_IMP_01;
  PROMMES = 1;
  DiasDiv_d = 1;
  TBC.DIAS_SEM = 1;
}

}  // namespace tobra::concepts::lq092_detail
