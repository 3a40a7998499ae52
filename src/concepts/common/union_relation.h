// The terms of a union agreement that the agreement bonuses read per union relation: concept
// variables of kind "RS" kept under the employee's union relation (EMP:REL_SINDICAL).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "concepts/common/concept_variables.h"

namespace tobra::concepts {

struct UnionRelationTerms {
  std::string REL_SINDICAL;        // "Rel_Sindical", cut to the procedure's width
  std::int32_t DIAS_CHG_SAL = 0;   // "Dias_Chg_Sal": days after a raise while it is recent
  std::int32_t DIAS_MINIMOS = 0;   // "Dias_Minimos": minimum counted days
  double DIAS_PAG = 0;             // "Dias_Pag": days to pay, four implied decimals (/ 10 000)
  std::int32_t F_REFERENCIA = 0;   // "F_Referencia": start of the counted window and average
  std::int32_t F_TOP_ACM = 0;      // "F_Top_Acm": end of the average's window
  std::int32_t F_TOP_PAG = 0;      // "F_Top_Pag": end of the counted window
  double POR_EXCESO = 0;           // "Por_Exceso": two implied decimals (/ 100)
  std::string TIPO_SAL;            // "Tipo_Sal", one character
};

// The variable `name` of kind "RS" under the employee's union relation, as read.
std::string unionRelationVariable(const ConceptVariables& vars, std::string_view name);

// Reads "Rel_Sindical" (cut to `relationWidth` characters); when it is not the employee's union
// relation (both trimmed), records the run message "Sin Relacion Sindical Bonificacion no
// Generada" and answers false. Otherwise reads the other terms into `terms` and answers true.
bool readUnionRelationTerms(const ConceptVariables& vars, std::size_t relationWidth,
                            UnionRelationTerms& terms);

}  // namespace tobra::concepts
