/*
 * Loads agreement terms for the employee currently in EMP, who must be read beforehand because his
 * relation is the key of each variable.
 */
#include "concepts/common/union_relation.h"

#include "platform/data/tables/emp.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/messages.h"

namespace tobra::concepts {

std::string unionRelationVariable(const ConceptVariables& vars, std::string_view name) {
  return vars.asRead(name, "RS", EMP.REL_SINDICAL.raw());
}

bool readUnionRelationTerms(const ConceptVariables& vars, std::size_t relationWidth,
                            UnionRelationTerms& terms) {
  auto rs = [&](std::string_view name) { return unionRelationVariable(vars, name); };
  terms.REL_SINDICAL = rt::left(rs("Rel_Sindical"), relationWidth);
  // Checks that the terms found really name his relation. On a mismatch only REL_SINDICAL has been
  // overwritten; the other fields of `terms` keep what the caller had there.
  if (rt::trim(terms.REL_SINDICAL) != rt::trim(EMP.REL_SINDICAL.raw())) {
    veks::O_CREAMG("Sin Relacion Sindical Bonificacion no Generada");
    return false;
  }
  terms.DIAS_CHG_SAL = rt::whole(rt::toNumber(rs("Dias_Chg_Sal")));
  terms.DIAS_MINIMOS = rt::whole(rt::toNumber(rs("Dias_Minimos")));
  // The variable holds a scaled whole number: 125000 stands for 12.5 days.
  terms.DIAS_PAG = rt::decDiv(rt::toNumber(rs("Dias_Pag")), 10000);
  terms.F_REFERENCIA = rt::whole(rt::toNumber(rs("F_Referencia")));
  terms.F_TOP_ACM = rt::whole(rt::toNumber(rs("F_Top_Acm")));
  terms.F_TOP_PAG = rt::whole(rt::toNumber(rs("F_Top_Pag")));
  // Scaled by 100 in the same way, so 150 becomes 1.5.
  terms.POR_EXCESO = rt::decDiv(rt::toNumber(rs("Por_Exceso")), 100);
  terms.TIPO_SAL = rt::left(rs("Tipo_Sal"), 1);
  return true;
}

}  // namespace tobra::concepts
