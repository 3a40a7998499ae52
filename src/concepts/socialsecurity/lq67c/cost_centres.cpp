// LQ67C, the contribution by cost centre: the members of the base grouping, the cost centres that
// their novelties carry, the employee's movements of the payroll period, and the contribution of
// one cost centre on the base its movements make.
#include <algorithm>
#include <string>

#include "concepts/common/switches.h"
#include "concepts/socialsecurity/lq67c/lq67c_module.h"
#include "concepts/socialsecurity/rate_contribution.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/rates.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/groupings.h"
#include "platform/veks/rates.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq67c_detail {

using rt::numberText;
using veks::FNSQLFMT;

void Lq67cModule::loadGroupingMembers() {
  // The members as the library loaded them for the run; the first entry of a concept wins.
  if (GLO.QCAD.records() == 0) veks::O_CARGARCAD();
  if (veks::groupingsLoadFailed()) {
    guard.block("no se pudieron leer las agrupaciones de conceptos");
    return;
  }
  const std::string grouping = switchCode(TBC.AGRUP_CPT_BA.raw());
  for (const QCAD_Entry& member : GLO.QCAD.entries()) {
    if (switchCode(member.AGRUPACION.raw()) != grouping) continue;
    QCADL.emplace(switchCode(member.CONCEPTO.raw()),
                  QCADL_Entry{member.PORCENT, rt::trim(member.SIGNO.raw())});
  }
}

void Lq67cModule::VERCCONVN(const std::string& memberConcept) {
  // The cost centres of the member's valued novelties (no operation code); a novelty without a
  // cost centre gives none.
  const std::size_t count =
      std::min<std::size_t>(GLO.TAB_N.records(), static_cast<std::size_t>(std::max(GLO.N_NVN, 0)));
  for (std::size_t i = 0; i < count; ++i) {
    const TBN_Entry& novelty = GLO.TAB_N.entries()[i];
    if (switchCode(novelty.CONCEPTO.raw()) != memberConcept) continue;
    if (!novelty.OPERACION.blank()) continue;
    const std::string centre = rt::trim(novelty.CCOSTO.raw());
    if (!centre.empty()) QCCOSTO.insert(centre);
  }
}

void Lq67cModule::CARGARMLQ() {
  // 1-2. The employee's movements of the run's payroll period; every value a literal.
  QMLQL.clear();
  FILTRADO = "Select * FROM MLQ  WHERE MLQ.TIPO_NOM= " + FNSQLFMT(GLO.TIPO_NOM) + " AND " +
             "MLQ.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM) + " AND " + "MLQ.ANO = " +
             FNSQLFMT(GLO.ANO) + " AND " + "MLQ.MES = " + FNSQLFMT(GLO.MES) + " AND " +
             "MLQ.PERIODO = " + FNSQLFMT(GLO.PRD) + " AND " + "MLQ.EMPLEADO = " +
             FNSQLFMT(EMP.EMPLEADO);
  // 3. Read on a cursor of its own: the movement buffer stays where the run left it. A refused
  // statement, or rows that cannot all be read, liquidate nothing: a base read in part would
  // pay a part.
  static thread_local MLQ_Table cursor;
  int rc = cursor.sql(FILTRADO.trim());
  if (rc == data::kNoError) {
    // 4. Movements cancelled ("1") or of state "5" do not count.
    while ((rc = cursor.next()) == data::kNoError) {
      const std::string state = switchCode(cursor.ESTADO.raw());
      if (state == "1" || state == "5") continue;
      QMLQL.push_back({switchCode(cursor.CONCEPTO.raw()), cursor.HORAS, cursor.VALOR,
                       rt::trim(cursor.CCOSTO.raw())});
    }
  }
  if (rc != data::kNoCurrentRecord) {
    guard.statementRefused("MLQ", FILTRADO.trim());
    return;
  }
  std::stable_sort(QMLQL.begin(), QMLQL.end(), [](const QMLQL_Entry& a, const QMLQL_Entry& b) {
    return a.CONCEPTO != b.CONCEPTO ? a.CONCEPTO < b.CONCEPTO : a.CCOSTO < b.CCOSTO;
  });
}

void Lq67cModule::LIQUIDECCO(const std::string& centre) {
  // 1. The centre's rate table, read with the employee's cost centre set to it.
  LOC.EMPCCOSTO = EMP.CCOSTO;
  EMP.CCOSTO = centre;
  TBC.TABLASS = vars.asRead("TABLASS");
  EMP.CCOSTO = LOC.EMPCCOSTO;
  if (!TBC.TABLASS.blank()) GLO.TAB_C.Tabla = rt::trim(TBC.TABLASS.raw());
  // 2-3. The centre's base.
  centreBase_d = 0;
  BASELQCCO(centre);
  if (centreBase_d <= 0) {
    debug([&] {
      return "No liquidado por no Existe Valor base TBC:Agrup_CPT_BA " + numberText(centreBase_d);
    });
    return;
  }
  // 4. The row of the centre's base. Without one the centre has no rate: it adds nothing.
  TBC.VLR_2 = vars.number("Vlr_2");
  rateFound_n = veks::O_TABIMP(GLO.TAB_C.Tabla, centreBase_d);
  if (rateFound_n == 0) {
    data::trace(" LQ67C Sin fila de la tabla " + rt::trim(GLO.TAB_C.Tabla.raw()) +
                " para la base " + numberText(centreBase_d) + " del centro de costo " + centre +
                ": no se liquida EMP:EMPLEADO " + EMP.EMPLEADO.trim() + " Concepto " +
                conceptCode());
    return;
  }
  // 5. The table's rate on the centre's base ("Vlr_2" 0 or less reads as 100).
  GLO.W_VLR_LIQ += socialsecurity::tableContribution(centreBase_d, TBC.VLR_2);
}

void Lq67cModule::BASELQCCO(const std::string& centre) {
  const std::string key = switchCode(centre);
  for (const QMLQL_Entry& movement : QMLQL)
    if (switchCode(movement.CCOSTO) == key) CAD_(movement);
}

void Lq67cModule::CAD_(const QMLQL_Entry& movement) {
  // A member with sign "+" adds its share of the movement's value; any other sign subtracts it.
  const auto member = QCADL.find(movement.CONCEPTO);
  if (member == QCADL.end()) return;
  const double share = movement.VALOR * member->second.PORCENT / 100;
  if (member->second.SIGNO == "+")
    centreBase_d += share;
  else
    centreBase_d -= share;
}

}  // namespace tobra::concepts::lq67c_detail
