// LQ003, the reported-value concepts: the procedure body, the main routine LIQUIDA with its
// grouping of the novelty entries, the period gate, the paid-base control, and the one writer
// behind every posting.
#include "concepts/values/lq003/lq003.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "concepts/values/lq003/lq003_module.h"
#include "platform/data/allowance_queues.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/blank.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/movements.h"

namespace tobra::concepts {

namespace lq003_detail {

using rt::eqCode;
using rt::numberText;

namespace {

// The operation of an entry as the walk compares it.
std::string operationOf(const TBN_Entry& n) { return rt::code(n.OPERACION.raw()); }

}  // namespace

std::string Lq003Module::employee() const { return rt::trim(EMP.EMPLEADO.raw()); }

void Lq003Module::run() {
  // 1. The group, the working values and the guard of this call.
  rt::clearToBlank(TBC);
  rt::clearToBlank(LOC);
  const std::string code = rt::trim(GLO.TAB_C.Concepto.raw());
  vars_ = ConceptVariables(code);

  // 2. The concept's first entry in the novelty table; none: nothing is computed or posted.
  // A look-up that finds nothing leaves the buffer as it was but for the code it looked for.
  const rt::Text<4> before = GLO.TAB_N.CONCEPTO;
  GLO.TAB_N.CONCEPTO = code;
  if (GLO.N_NVN < 1 || GLO.TAB_N.getKey(&TBN_Entry::CONCEPTO) != 0) {
    GLO.TAB_N.CONCEPTO = before;  // the buffer as the concept found it
    return;
  }

  // 3. The variables the body reads.
  I_n = static_cast<std::int32_t>(GLO.TAB_N.pointer());
  TBC.DEBUG = vars_.byte("Debug");
  TBC.SUMINFORMADO = var("SumInformado");
  TBC.RESTVAC = var("RestVac");
  TBC.N_CON_PER = vars_.byte("N_Con_Per");
  TBC.MANEJCONPER = var("ManejConPer");
  TBC.SINRMPTO = var("SinRmpto");
  TBC.NPAG = var("Npag");
  TBC.VER31VAC = var("Ver31Vac");
  TBC.PROPDTRV = var("PropDTRV");
  TBC.GRABBASE = var("GrabaBase");
  TBC.TIPCLD = var("TipCld");
  if (TBC.TIPCLD.blank()) TBC.TIPCLD = NOM.CALENDARIO.raw();
  TBC.VALORICE = var("Valorice");
  TBC.BUSQBASE = var("BusqBase");
  TBC.REVF_NOVEDAD = var("RevF_novedad");
  TBC.LIQINDV = var("LiqIndv");
  if (TBC.LIQINDV.blank()) TBC.LIQINDV = "S";
  TBC.CONTROLAXE = var("CONTROLAXE");
  TBC.REVCONDIC = var("RevCondic");
  TBC.SIEMPREPROP = var("Rt:SiempreProp");
  AGRUP_CPT_BH = var("Rt:Agrup_Cpt_BH");
  MNJTERCERO = var("LIQ:MNJTERCERO");
  debug([&] {
    return " LQ003 Concepto " + code + " EMPLEADO " + employee() + " Posicion " +
           std::to_string(I_n) + " LiqIndv " + TBC.LIQINDV.trim() + " TipCld " +
           TBC.TIPCLD.trim() + " ManejConPer " + TBC.MANEJCONPER.trim();
  });

  // 4.
  XXW_F_CAMBIO = GLO.W_F_CAMBIO;
  LIQUIDA();

  // 5. Nothing of this concept's references and working fields reaches the next concept.
  GLO.TBW.Cpto_Asoc = "";
  clearNoveltyFundFields();
  GLO.W_F_CAMBIO = XXW_F_CAMBIO;
}

void Lq003Module::LIQUIDA() {
  // 1.
  TBC.PROPORCIONAL = var("Proporcional");

  // 2. Not paid: only an "S" exactly as stored.
  if (TBC.NPAG.raw() == "S") {
    debug([&] {
      return " Concepto " + conceptCode() + " no Liquidado  por Npag " + TBC.NPAG.str() +
             " Politica lq003 ";
    });
    return;
  }

  // 3. The period gate, only when the concept asks for it.
  const std::string manejConPer = rt::code(TBC.MANEJCONPER.raw());
  if (manejConPer == "S" || manejConPer == "R") {
    notLiquidated_n = 0;
    VERCONDICIONADOR();
    if (notLiquidated_n == 1) {
      debug([&] {
        return "No Liquidado por Condicionador " + std::to_string(TBC.N_CON_PER);
      });
      return;
    }
  }

  // 4.
  TBC.PROCNEG = var("ProcNeg");
  TBC.MNJNEG = var("MnjNeg");
  associatedMarker = "";
  W_HRS_d = W_VLR_d = 0;
  clearGroupAllowance();
  GLO.W_HRS_P = GLO.W_VLR_P = 0;
  austotales_d = 0;

  // 5. The posting context of the first group.
  contextRule();

  // 6.
  Rmpto_n = 0;
  if (eqCode(TBC.SINRMPTO.raw(), "S")) {
    TBC.LIQDISTRIB = var("LiqDistrib");
    if (eqCode(TBC.LIQDISTRIB.raw(), "S")) Rmpto_n = 1;
  }

  // The walk. The count is the table's when the driver's count says more than it holds.
  const std::int32_t last =
      std::min<std::int32_t>(GLO.N_NVN, static_cast<std::int32_t>(GLO.TAB_N.records()));
  const std::string code = conceptCode();
  for (N_N_n = I_n; N_N_n <= last; ++N_N_n) {
    // 1.
    if (GLO.TAB_N.CONCEPTO == code) {
      const std::string operation = operationOf(GLO.TAB_N.buffer());
      if (operation == "2") {
        GLO.W_VLR_P += GLO.TAB_N.VALOR;
      } else if (operation == "3") {
        associatedMarker = "1";
      } else if (operation.empty() || operation == "7" || operation == "8") {
        VALORIZE();
      }
    }
    // 2. The entry just valued is the group's last so far.
    groupLast_ = GLO.TAB_N.buffer();
    // 3.
    ++I_n;
    if (I_n <= last) GLO.TAB_N.get(static_cast<std::size_t>(I_n));
    // 4.
    if (Rmpto_n == 1) GLO.TBW.N_Prestamo = GLO.TAB_N.N_PRESTAMO.raw();
    debug([&] {
      return " LQ003 N_N# " + std::to_string(N_N_n) + " I# " + std::to_string(I_n) +
             " TBN:Concepto " + GLO.TAB_N.CONCEPTO.trim() + " GLO:TBW " +
             GLO.TBW.N_Prestamo.trim() + "/" + GLO.TBW.Cuota_P.trim() + " GLO:W_CCOSTO " +
             GLO.W_CCOSTO.trim() + " W_HRS$ " + numberText(W_HRS_d) + " W_VLR$ " +
             numberText(W_VLR_d) + " GLO:W_VLR_P " + numberText(GLO.W_VLR_P);
    });
    // 5-6.
    if (I_n > last || groupBreaks()) {
      postGroup();
      if (!(GLO.TAB_N.CONCEPTO == code)) break;
    }
  }

  CONCEPTOSASOCIADOS();
}

bool Lq003Module::groupBreaks() const {
  const TBN_Entry& n = GLO.TAB_N.buffer();
  return !(n.CONCEPTO == conceptCode()) || !(n.N_PRESTAMO == GLO.TBW.N_Prestamo) ||
         !(n.CUOTA_P == GLO.TBW.Cuota_P) || !(n.CCOSTO == GLO.W_CCOSTO) ||
         eqCode(TBC.LIQINDV.raw(), "S");
}

void Lq003Module::contextRule() {
  const TBN_Entry& n = GLO.TAB_N.buffer();
  GLO.TBW.N_Prestamo = n.N_PRESTAMO.raw();
  GLO.TBW.Cuota_P = n.CUOTA_P.raw();
  GLO.TBW.Cpto_Asoc = n.CPTO_ASOC.raw();
  GLO.W_CCOSTO = n.CCOSTO.raw();
  if (rt::trim(MNJTERCERO.raw()) == "S") GLO.CONVENIO = rt::trim(n.CONVENIO.raw());
  GLO.MLQBASE = 0;
  if (n.TASA > 0 && eqCode(TBC.GRABBASE.raw(), "S")) GLO.MLQBASE = n.TASA;
}

void Lq003Module::postGroup() {
  // 1-2.
  GLO.W_VLR_LIQ = W_VLR_d + GLO.W_VLR_P;
  GLO.W_HRS_LIQ = W_HRS_d;
  takeAllowanceShare();
  CLT_SI_PAGA();

  // 3. The group is posted with its own last entry in the novelty buffer, its identity and its
  // working fields alike (the movement writer reads the buffer): the entry the walk has already
  // read after it belongs to the next group.
  following_ = GLO.TAB_N.buffer();
  GLO.TAB_N.buffer() = groupLast_;
  GLO.MLQBASE = GLO.TAB_N.BASE;
  if (GLO.TAB_N.PORCENTAJE <= 0) GLO.TAB_N.PORCENTAJE = 0;

  // 4.
  const bool post = eqCode(TBC.PROCNEG.raw(), "S")
                        ? (GLO.W_VLR_LIQ != 0 || GLO.W_HRS_LIQ != 0)
                        : (GLO.W_VLR_LIQ > 0 || GLO.W_HRS_LIQ > 0);
  debug([&] {
    return " LQ003 Grupo GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ) + " GLO:W_HRS_LIQ " +
           numberText(GLO.W_HRS_LIQ) + " ProcNeg " + TBC.PROCNEG.trim() + " Graba " +
           (post ? "S" : "N");
  });
  if (post) MVTLIQ();

  // 5-6. The following entry back in the buffer starts the next group.
  GLO.TAB_N.buffer() = following_;
  W_HRS_d = W_VLR_d = 0;
  clearGroupAllowance();
  GLO.W_VLR_P = GLO.W_HRS_P = 0;
  GLO.W_VLR_LIQ = GLO.W_HRS_LIQ = 0;
  contextRule();
}

void Lq003Module::CLT_SI_PAGA() {
  TBC.AGRUP_SIPAGA = var("Agrup_SiPaga", VariableKind::Grouping);
  if (TBC.AGRUP_SIPAGA.blank()) return;
  wVlrPgd_d = veks::O_BASELQ(rt::trim(TBC.AGRUP_SIPAGA.raw()), EMP.EMPLEADO.raw(), 0,
                             GLO.WSUMAJU);
  TBC.PROPORALPAGO = var("ProporAlPago");
  if (wVlrPgd_d <= 0) {
    GLO.W_VLR_LIQ = 0;
    GLO.W_HRS_LIQ = 0;
    debug([&] {
      return " No Paga el TBC:Concepto " + conceptCode() +
             " Porque no hay base de Agrup_SiPaga " + TBC.AGRUP_SIPAGA.trim();
    });
    return;
  }
  if (eqCode(TBC.PROPORALPAGO.raw(), "S") && GLO.W_VLR_LIQ >= wVlrPgd_d)
    GLO.W_VLR_LIQ = wVlrPgd_d;
}

void Lq003Module::VERCONDICIONADOR() {
  // "S" lets the driver's flag liquidate the concept at once; "R" never looks at it.
  if (eqCode(TBC.MANEJCONPER.raw(), "S") && MOD.SINN_CON_PER == 0) {
    notLiquidated_n = 0;
    return;
  }
  gate_.VERCONDICIONADOR(TBC.N_CON_PER, TBC.RESTVAC.raw());
  notLiquidated_n = gate_.notLiquidated ? 1 : 0;
}

void Lq003Module::takeAllowanceShare() {
  allowanceShare_ = GLO.W_VLR_LIQ != 0 ? groupAllowance_d / GLO.W_VLR_LIQ : 0;
}

void Lq003Module::addCarriedValue(double amount) {
  const double before = GLO.W_VLR_LIQ;
  GLO.W_VLR_LIQ += amount;
  allowanceShare_ = GLO.W_VLR_LIQ != 0 ? allowanceShare_ * before / GLO.W_VLR_LIQ : 0;
}

bool Lq003Module::completesFebruary() {
  TBC.PAGADIASFEB = var("PagaDiasFeb");
  const std::string pay = rt::code(TBC.PAGADIASFEB.raw());
  if (pay == "N") return false;
  return !pay.empty() || commercialCalendar();
}

bool Lq003Module::writeMovement() {
  if (!guard_.mayPost()) return false;
  return veks::O_MVTLIQ();
}

}  // namespace lq003_detail

void LQ003() {
  lq003_detail::Lq003Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
