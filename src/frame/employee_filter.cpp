// The employee filter: the payroll identity, the kind of process and the run's selection as one
// condition over employee columns, embedded by every statement that selects or removes the
// run's employees.
#include "frame/run.h"
#include "frame/run_context.h"
#include "frame/web_filter.h"
#include "platform/data/tables/settings.h"
#include "platform/data/trace.h"
#include "platform/veks/sql_literal.h"

namespace tobra::frame {

namespace {

struct Range {
  const char* criterion;
  const char* from;
  const char* to;
};

// The range criteria with their fragments as the statements carry them.
const Range kRanges[] = {
    {"AREA", " EMP.AREA >= ", " EMP.AREA <= "},
    {"DEPARTAMENTO", " EMP.DPTO >= ", " EMP.DPTO <= "},
    {"DEPTO", " EMP.DPTO >= ", " EMP.DPTO <= "},
    {"DPTO", " EMP.DPTO >= ", " EMP.DPTO <= "},
    {"OFICIO", " EMP.OFICIO >= ", " EMP.OFICIO <= "},
    {"CCOSTOS", " EMP.CCOSTO >= ", " EMP.CCOSTO <= "},
    {"CCOSTO", " EMP.CCOSTO >= ", " EMP.CCOSTO <= "},
    {"RELACION SINDICAL", " EMP.REL_SINDICAL >= ", " EMP.REL_SINDICAL <= "},
    {"RELACION LABORAL", " EMP.REL_LABORAL >= ", " EMP.REL_LABORAL <= "},
    {"GRUPO", " EMP.GRUPO >= ", " EMP.GRUPO <= "},
    {"SUBGRUPO", " EMP.SUBGRUPO >= ", " EMP.SUBGRUPO <= "},
    {"UBICACION", " EMP.UBICACION  >= ", " EMP.UBICACION <= "},
    {"PROYECTO", " EMP.PROYECTO  >= ", " EMP.PROYECTO <= "},
};

// The range criterion `criterion` names: compared in upper case, trailing blanks ignored.
const Range* rangeOf(std::string_view criterion) {
  const std::string c = rt::upper(rt::rtrim(criterion));
  for (const Range& r : kRanges)
    if (c == r.criterion) return &r;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& selectionCriteria() {
  static const std::vector<std::string> names = {
      "Area",      "Departamento", "Depto", "Dpto",      "Oficio",   "Ccostos", "Ccosto",
      "Relacion Sindical", "Relacion Laboral", "Grupo", "Subgrupo", "Ubicacion", "Proyecto",
      "NO",        "WEB",          "CONVENIO"};
  return names;
}

bool isRangeCriterion(std::string_view criterion) { return rangeOf(criterion) != nullptr; }

bool isSelectionCriterion(std::string_view criterion) {
  const std::string c = rt::upper(rt::rtrim(criterion));
  return c.empty() || c == "NO" || c == "WEB" || c == "CONVENIO" || isRangeCriterion(c);
}

void RunContext::append(std::string_view pieces) {
  filtrado_ = rt::rtrim(filtrado_);
  filtrado_ += pieces;
  LOC.FILTRADO = filtrado_;
}

void RunContext::ARMA_FILTROEMP() {
  filtrado_ = " EMP.TIPO_NOM = " + veks::FNSQLFMT(GLO.TIPO_NOM) + " AND " + " EMP.CLASE_NOM = " +
              veks::FNSQLFMT(GLO.CLASE_NOM);
  LOC.FILTRADO = filtrado_;
  if (GLO.TIPPRC.trim() == "R") {
    append(" AND ");
    append(" EMP.EMPLEADO = " + veks::FNSQLFMT(GLO.E_D));
  }
  std::string criterion = rt::upper(LOC.CLASIFICA.trim());
  if (const Range* r = rangeOf(criterion)) {
    append(" AND ");
    append(r->from + veks::FNSQLFMT(LOC.DESDE.trim()) + " AND " + r->to +
           veks::FNSQLFMT(LOC.HASTA.trim()));
  }
  if (criterion == "WEB" && !GLO.FILTRADO.blank()) {
    // The host's condition enters the statements only when it is a condition over employee
    // columns; otherwise the run selects no employee and removes nothing.
    WebFilterCheck check = checkWebFilter(GLO.FILTRADO.trim());
    if (check.accepted) {
      // In parentheses: the host's condition is one condition of the selection, so an OR at its
      // top level ("EMPLEADO = '1001' OR EMPLEADO = EMPLEADO") narrows the payroll's employees
      // and never reaches another payroll's (without them, AND binding tighter than OR, it
      // would select every employee of the company into this payroll).
      append(" AND (" + GLO.FILTRADO.trim() + ")");
    } else {
      append(" AND 1 = 0");
      if (!webFilterRefusalTraced_) {
        data::trace(" FILTRO WEB RECHAZADO: " + check.reason + " - no se selecciona ningun empleado");
        webFilterRefusalTraced_ = true;
      }
    }
  }
  if (CPR.TIPOPERIODO.trim() == "I") append(" AND  EMP.IND_P_LIQ = " + veks::FNSQLFMT(""));
}

}  // namespace tobra::frame
