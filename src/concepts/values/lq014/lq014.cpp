// LQ014, the per-novelty value concept: the main flow, the mode and its variables, the walks over
// the concept's novelty entries and the final posting.
//
// The novelty table is the only input: no reported values are asked for and no carried-in value
// starts the result. Who posts what, by "LiqIndiv" and "TpValor":
//   "S"      every entry written by the procedure's own writer, by its value or its hours;
//   "I"      "F": each entry written after its valuation; "L"/"H": each posted through the
//            final posting; rate table: the last entry's contribution posted at the end;
//   "H"      "L"/"H": each entry written; "F" and the rate table: valued, not posted;
//   other    the entries' sum valued once and posted through the final posting.
#include "concepts/values/lq014/lq014.h"

#include <string>

#include "concepts/common/switches.h"
#include "concepts/values/lq014/lq014_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

namespace tobra::concepts {

namespace lq014_detail {

using rt::numberText;

void Lq014Module::run() {
  // 1. The movement quantity of the entry starts at 0 (the driver's reset, once more).
  GLO.TAB_C.ValorEntrada = 0;
  // 2.
  if (GLO.N_NVN <= 0) return;
  // 3. The concept's first novelty entry.
  TBC.DEBUG = vars.byte("Debug");
  GLO.TAB_N.clearBuffer();
  GLO.TAB_N.CONCEPTO = GLO.TAB_C.Concepto.raw();
  if (GLO.TAB_N.getKey(&TBN_Entry::CONCEPTO) != 0) {
    debug([&] {
      return " Concepto " + conceptCode() + " ESTE CONCEPTO NO VIENE REPORTADO EN EL NVN";
    });
    return;
  }
  first_ = GLO.TAB_N.pointer();
  // 4.
  LIQUIDA();
  // 5. The exempt/taxable split, on the value the valuation left.
  LOC.W_VLR_LIQ = GLO.W_VLR_LIQ;
  VERIFICAGRABABLE();
  GLO.W_VLR_LIQ = LOC.W_VLR_LIQ;
  // 6. The final posting of the modes that leave their value for it.
  const std::string mode = switchCode(TBC.LIQINDIV.raw());
  const std::string method = switchCode(TBC.TPVALOR.raw());
  if (mode != "S" && mode != "H" && method != "L" && method != "S" && method != "H") MVTLIQ_();
}

void Lq014Module::LIQUIDA() {
  // 1.
  TBC.DEBUG = vars.byte("Debug");
  TBC.NPAG = vars.asRead("Npag");
  if (rt::rtrim(TBC.NPAG.raw()) == "S") {
    debug([&] { return " Concepto no Liquidado  por " + TBC.NPAG.raw(); });
    return;
  }
  // 2. The period gate, with the single-code vacation test.
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.RESTVAC = vars.asRead("RestVac");
  if (!gate.admits(TBC.N_CON_PER, TBC.RESTVAC.raw(), TBC.DEBUG)) return;
  // 3. Mode "S": entry by entry at once, without the salary base. The additional concept by
  // hours of this mode needs "CptAdic" and "VlrAdic": they are read here too, or it could never
  // post.
  TBC.LIQINDIV = vars.asRead("LiqIndiv");
  if (switchCode(TBC.LIQINDIV.raw()) == "S") {
    TBC.CPTADIC = vars.asRead("CptAdic");
    TBC.VLRADIC = vars.number("VlrAdic");
    INDIVIDUAL();
    return;
  }
  // 4. The salary base.
  w_SalhMES_d = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
  SALARIOINTEGRAL();
  w_SalhMES_d = rt::roundTo(LOC.SALARIOMES, 1);
  SALARIO_AGRUPACION_();
  // 5.
  TBC.TABLAIMP = vars.asRead("TablaImp");
  TBC.VERVLRADIC = vars.asRead("VerVlrAdic");
  TBC.CPTADIC = vars.asRead("CptAdic");
  TBC.VERGRABABLE = vars.asRead("VerGrabable");
  TBC.TPVALOR = vars.asRead("TpValor");
  TBC.VALORFIJO = vars.hundredths("ValorFijo");
  TBC.SINHRS = vars.asRead("SinHrs");
  TBC.VLRADIC = vars.number("VlrAdic");
  wHrsCpt_d = wVlrCpt_d = wCANTIDAD_d = 0;
  // 6.
  const std::string mode = switchCode(TBC.LIQINDIV.raw());
  if (mode == "I" || mode == "H")
    INDIVIDUAL();
  else
    NORMAL();
}

void Lq014Module::backToLastEntry(std::size_t last) {
  if (last != 0) GLO.TAB_N.get(last);
}

void Lq014Module::NORMAL() {
  // 1. The posting context of the concept's first entry.
  GLO.TAB_N.get(first_);
  GLO.W_CCOSTO = GLO.TAB_N.CCOSTO.raw();
  GLO.TBW.N_Prestamo = GLO.TAB_N.N_PRESTAMO.raw();
  // 2. The concept's consecutive entries summed.
  const std::string code = GLO.TAB_C.Concepto.raw();
  std::size_t last = 0;
  for (std::size_t pos = first_; pos <= static_cast<std::size_t>(GLO.N_NVN); ++pos) {
    if (GLO.TAB_N.get(pos) != 0 || !(GLO.TAB_N.CONCEPTO == code)) break;
    wHrsCpt_d += GLO.TAB_N.HORAS;
    wVlrCpt_d += GLO.TAB_N.VALOR;
    wCANTIDAD_d += GLO.TAB_N.VALOR;
    last = pos;
  }
  // The walk may have stopped on another concept's entry: the additional concepts read the
  // shift and date of the concept's own entry.
  backToLastEntry(last);
  // 3.
  LIQUIDACION();
}

void Lq014Module::INDIVIDUAL() {
  // 1.
  GLO.TAB_N.get(first_);
  GLO.W_CCOSTO = GLO.TAB_N.CCOSTO.raw();
  GLO.TBW.N_Prestamo = GLO.TAB_N.N_PRESTAMO.raw();
  debug([&] { return " -----------------****INDIVIDUAL Concepto " + conceptCode(); });
  // 2. Every entry of the concept from its first one to the end of the table.
  const std::string code = GLO.TAB_C.Concepto.raw();
  const std::string mode = switchCode(TBC.LIQINDIV.raw());
  std::size_t last = 0;
  for (std::size_t pos = first_; pos <= GLO.TAB_N.records(); ++pos) {
    if (GLO.TAB_N.get(pos) != 0) break;
    wHrsCpt_d = GLO.TAB_N.HORAS;
    wVlrCpt_d = wCANTIDAD_d = GLO.TAB_N.VALOR;
    if (!(GLO.TAB_N.CONCEPTO == code)) continue;
    last = pos;
    SYF.FECHA = GLO.TAB_N.F_NOVEDAD;
    if (mode != "S") {
      LIQUIDACION();
      continue;
    }
    // Mode "S": the entry's value, or its hours at the concept's rate (the hourly salary
    // without one) and factor.
    GLO.W_VLR_LIQ = wVlrCpt_d;
    GLO.W_HRS_LIQ = wHrsCpt_d;
    if (GLO.W_VLR_LIQ > 0) {
      O_GRABMVTO();
      continue;
    }
    if (GLO.W_HRS_LIQ > 0) {
      wFctPag_d = GLO.TAB_C.Factor > 0 ? GLO.TAB_C.Factor : 1;
      const double rate = GLO.TAB_C.Valor > 0 ? GLO.TAB_C.Valor : GLO.W_SALH_ACT;
      GLO.W_VLR_LIQ = GLO.W_HRS_LIQ * rate * wFctPag_d;
      if (GLO.W_VLR_LIQ > 0) O_GRABMVTO();
    }
    CPTOADIC();
  }
  backToLastEntry(last);
  debug([] { return " -----------------FINAL DE INDIVIDUAL--------------------------- "; });
}

void Lq014Module::MVTLIQ_() {
  valued_d = GLO.W_VLR_LIQ;
  if (GLO.W_VLR_LIQ > 0) {
    if (rt::trim(TBC.SINHRS.raw()) == "S") GLO.W_HRS_LIQ = 0;
    MVTLIQ();
  }
  LIQVLRADIC();
}

void Lq014Module::VERLIQ() {
  if (!rt::isBlank(GLO.TAB_C.Concepto.raw()) && GLO.W_VLR_LIQ > 0) MVTLIQ();
}

void Lq014Module::MVTLIQ() {
  if (!guard.mayPost()) return;
  debug([&] {
    return " MvtLiq Liquida el concepto " + conceptCode() + " Horas " + numberText(wHrsCpt_d) +
           " Valor " + numberText(wVlrCpt_d);
  });
  concepts::MVTLIQ();
  valuePosted_ = true;
}

}  // namespace lq014_detail

void LQ014() {
  lq014_detail::Lq014Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
