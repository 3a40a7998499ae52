#include "host/report.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>

#include "platform/data/table.h"
#include "platform/runtime/text.h"

namespace tobra::host {
namespace {

double number(const data::Value& v) {
  double d = v.type == data::Value::Type::Int ? static_cast<double>(v.i)
             : v.type == data::Value::Type::Real ? v.r
             : v.type == data::Value::Type::Text ? std::atof(v.s.c_str())
                                                   : 0.0;
  return std::isfinite(d) ? d : 0.0;
}

std::string text(const data::Value& v) { return rt::trim(v.s); }

std::string pad(const std::string& s, std::size_t w) { return rt::pad(s, w); }

std::string rightAlign(const std::string& s, std::size_t w) {
  return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}

std::string csvField(const std::string& s) {
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

std::string jsonString(const std::string& s) {
  std::string q = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': q += "\\\""; break;
      case '\\': q += "\\\\"; break;
      case '\n': q += "\\n"; break;
      case '\t': q += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          q += buf;
        } else {
          q += static_cast<char>(c);
        }
    }
  }
  return q + "\"";
}

// A plain decimal for CSV and JSON: two decimals, no separators.
std::string plain(double v) {
  if (!std::isfinite(v)) v = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  return s == "-0.00" ? "0.00" : s;
}

}  // namespace

std::string formatAmount(double v) {
  std::string s = plain(v);
  bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  std::size_t dot = s.find('.');
  std::string whole = s.substr(0, dot), grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  return (negative ? "-" : "") + grouped + s.substr(dot);
}

std::string criterionColumn(const std::string& criterion) {
  static const std::map<std::string, std::string> columns = {
      {"AREA", "AREA"},         {"DEPARTAMENTO", "DPTO"},      {"DEPTO", "DPTO"},
      {"DPTO", "DPTO"},         {"OFICIO", "OFICIO"},          {"CCOSTOS", "CCOSTO"},
      {"CCOSTO", "CCOSTO"},     {"RELACION SINDICAL", "REL_SINDICAL"},
      {"RELACION LABORAL", "REL_LABORAL"},                     {"GRUPO", "GRUPO"},
      {"SUBGRUPO", "SUBGRUPO"}, {"UBICACION", "UBICACION"},    {"PROYECTO", "PROYECTO"}};
  auto it = columns.find(rt::upper(rt::trim(criterion)));
  return it == columns.end() ? "" : it->second;
}

bool buildReport(const RunIdentity& id, const std::vector<ConceptRef>& concepts, RunReport& report,
                 std::string& error) {
  report = RunReport{};
  report.id = id;
  data::Connection* c = data::connection();
  if (c == nullptr) {
    error = "no connection to the payroll database";
    return false;
  }
  int num = 0;
  auto bindIdentity = [&](data::Statement& st, int from) {
    st.bind(from, data::Value::text(id.type));
    st.bind(from + 1, data::Value::text(id.cls));
  };

  if (auto st = c->prepare("SELECT DESCRIPCION FROM NOM WHERE TIPO_NOM = ?1 AND CLASE_NOM = ?2",
                           error, num)) {
    bindIdentity(*st, 1);
    if (st->step() == data::StepResult::Row) report.payrollName = text(st->column(0));
  } else {
    return false;
  }

  // The employees of the run: those of the payroll working some day of the period, and anyone
  // the period has movements for; both inside the selection's range (a run over part of the
  // payroll reports that part, not the movements an earlier run left for the others).
  std::string range;
  std::string column = criterionColumn(id.criterion);
  if (!column.empty()) range = " AND E." + column + " BETWEEN ?7 AND ?8";
  const std::string periodOf =
      "M.TIPO_NOM = ?1 AND M.CLASE_NOM = ?2 AND M.ANO = ?3 AND M.MES = ?4 AND M.PERIODO = ?5";
  std::string sql =
      "SELECT E.EMPLEADO, TRIM(E.NOMBRE || ' ' || E.APELLIDO), E.CCOSTO FROM EMP E "
      "WHERE ((E.TIPO_NOM = ?1 AND E.CLASE_NOM = ?2 "
      "AND (E.F_INGRESO IS NULL OR E.F_INGRESO <= ?6) "
      "AND (E.F_RETIRO IS NULL OR E.F_RETIRO >= (SELECT MIN(F_INI) FROM CPR WHERE TIPO_NOM = ?1 "
      "AND CLASE_NOM = ?2 AND ANO = ?3 AND MES = ?4 AND PERIODO = ?5))) "
      "OR E.EMPLEADO IN (SELECT M.EMPLEADO FROM MLQ M WHERE " + periodOf + "))" + range +
      " ORDER BY E.EMPLEADO";
  auto employees = c->prepare(sql, error, num);
  if (!employees) return false;
  auto bindPeriod = [&](data::Statement& st) {
    bindIdentity(st, 1);
    st.bind(3, data::Value::text(id.year));
    st.bind(4, data::Value::text(id.month));
    st.bind(5, data::Value::text(id.period));
  };
  bindPeriod(*employees);
  std::string periodEnd;
  if (auto st = c->prepare("SELECT F_FIN FROM CPR WHERE TIPO_NOM = ?1 AND CLASE_NOM = ?2 AND "
                           "ANO = ?3 AND MES = ?4 AND PERIODO = ?5",
                           error, num)) {
    bindPeriod(*st);
    if (st->step() == data::StepResult::Row) periodEnd = text(st->column(0));
  } else {
    return false;
  }
  employees->bind(6, data::Value::text(periodEnd.empty() ? "99991231" : periodEnd));
  if (!column.empty()) {
    employees->bind(7, data::Value::text(id.from));
    employees->bind(8, data::Value::text(id.to.empty() ? id.from : id.to));
  }
  std::map<std::string, std::size_t> index;
  while (employees->step() == data::StepResult::Row) {
    EmployeeReport e;
    e.code = text(employees->column(0));
    e.name = text(employees->column(1));
    e.costCentre = text(employees->column(2));
    index[e.code] = report.employees.size();
    report.employees.push_back(e);
  }

  auto movements = c->prepare(
      "SELECT M.EMPLEADO, M.CONCEPTO, IFNULL(P.DESCRIPCION, ''), M.HORAS, M.VALOR, M.CCOSTO, "
      "M.TIPO_C FROM MLQ M LEFT JOIN CPT P ON P.CONCEPTO = M.CONCEPTO WHERE " +
          periodOf + " ORDER BY M.EMPLEADO, M.PRIORIDAD, M.CONCEPTO, M.CNSMLQ",
      error, num);
  if (!movements) return false;
  bindPeriod(*movements);
  std::map<std::string, bool> liquidated;
  while (movements->step() == data::StepResult::Row) {
    auto it = index.find(text(movements->column(0)));
    if (it == index.end()) continue;
    ReportMovement m;
    m.code = text(movements->column(1));
    m.description = text(movements->column(2));
    m.hours = number(movements->column(3));
    m.value = number(movements->column(4));
    m.costCentre = text(movements->column(5));
    m.kind = text(movements->column(6));
    liquidated[rt::upper(m.code)] = true;
    EmployeeReport& e = report.employees[it->second];
    if (m.kind == "1") e.earnings += m.value;
    if (m.kind == "2") e.deductions += m.value;
    e.movements.push_back(m);
  }
  for (const auto& e : report.employees) {
    report.earnings += e.earnings;
    report.deductions += e.deductions;
  }
  for (const auto& cpt : concepts)
    if (!liquidated.count(rt::upper(rt::trim(cpt.code)))) report.notLiquidated.push_back(cpt);
  return true;
}

namespace {

void printTable(const RunReport& r, std::ostream& out) {
  out << "Payroll " << r.id.type << "/" << r.id.cls << " " << r.payrollName << ", period "
      << r.id.year << "-" << r.id.month << "-" << r.id.period;
  if (!criterionColumn(r.id.criterion).empty())
    out << ", " << r.id.criterion << " " << r.id.from << " to " << (r.id.to.empty() ? r.id.from : r.id.to);
  out << "\n\n";
  for (const auto& e : r.employees) {
    out << e.code << "  " << e.name << "  (cost centre " << e.costCentre << ")\n";
    if (e.movements.empty()) out << "    no movements\n";
    for (const auto& m : e.movements) {
      std::string earning = m.kind == "1" ? formatAmount(m.value) : "";
      std::string deduction = m.kind == "2" ? formatAmount(m.value) : "";
      std::string other = m.kind != "1" && m.kind != "2" ? formatAmount(m.value) : "";
      out << "    " << pad(m.code, 5) << pad(m.description, 32) << rightAlign(formatAmount(m.hours), 10)
          << rightAlign(earning, 17) << rightAlign(deduction, 17) << rightAlign(other, 15) << "  "
          << m.costCentre << "\n";
    }
    out << "    " << pad("", 47) << rightAlign(formatAmount(e.earnings), 17)
        << rightAlign(formatAmount(e.deductions), 17) << "   net " << formatAmount(e.net()) << "\n\n";
  }
  out << "Employees " << r.employees.size() << "   earnings " << formatAmount(r.earnings)
      << "   deductions " << formatAmount(r.deductions) << "   net " << formatAmount(r.net()) << "\n";
  if (!r.notLiquidated.empty()) {
    out << "Not liquidated:";
    for (const auto& c : r.notLiquidated)
      out << "\n    " << pad(c.code, 5) << pad(c.description, 32) << " policy " << c.policy;
    out << "\n";
  }
  if (!r.failure.empty()) out << "The run did not end as done: " << r.failure << "\n";
  if (!r.notPosted.empty()) {
    out << "Not posted (" << r.notPosted.size() << " employees, none of their movements written):";
    for (const auto& n : r.notPosted) out << "\n    " << pad(n.employee, 12) << n.reason;
    out << "\n";
  }
}

void printCsv(const RunReport& r, std::ostream& out) {
  out << "employee,name,concept,description,hours,value,cost_centre,kind\n";
  for (const auto& e : r.employees)
    for (const auto& m : e.movements)
      out << csvField(e.code) << ',' << csvField(e.name) << ',' << csvField(m.code) << ','
          << csvField(m.description) << ',' << plain(m.hours) << ',' << plain(m.value) << ','
          << csvField(m.costCentre) << ','
          << (m.kind == "1" ? "earning" : m.kind == "2" ? "deduction" : "other") << '\n';
}

void printJson(const RunReport& r, std::ostream& out) {
  out << "{\"payroll\":{\"type\":" << jsonString(r.id.type) << ",\"class\":" << jsonString(r.id.cls)
      << ",\"name\":" << jsonString(r.payrollName) << ",\"year\":" << jsonString(r.id.year)
      << ",\"month\":" << jsonString(r.id.month) << ",\"period\":" << jsonString(r.id.period)
      << "},\"employees\":[";
  for (std::size_t i = 0; i < r.employees.size(); ++i) {
    const auto& e = r.employees[i];
    out << (i ? "," : "") << "{\"employee\":" << jsonString(e.code) << ",\"name\":" << jsonString(e.name)
        << ",\"cost_centre\":" << jsonString(e.costCentre) << ",\"movements\":[";
    for (std::size_t j = 0; j < e.movements.size(); ++j) {
      const auto& m = e.movements[j];
      out << (j ? "," : "") << "{\"concept\":" << jsonString(m.code)
          << ",\"description\":" << jsonString(m.description) << ",\"hours\":" << plain(m.hours)
          << ",\"value\":" << plain(m.value) << ",\"cost_centre\":" << jsonString(m.costCentre)
          << ",\"kind\":" << jsonString(m.kind) << "}";
    }
    out << "],\"earnings\":" << plain(e.earnings) << ",\"deductions\":" << plain(e.deductions)
        << ",\"net\":" << plain(e.net()) << "}";
  }
  out << "],\"totals\":{\"employees\":" << r.employees.size() << ",\"earnings\":" << plain(r.earnings)
      << ",\"deductions\":" << plain(r.deductions) << ",\"net\":" << plain(r.net())
      << "},\"not_liquidated\":[";
  for (std::size_t i = 0; i < r.notLiquidated.size(); ++i)
    out << (i ? "," : "") << "{\"concept\":" << jsonString(r.notLiquidated[i].code)
        << ",\"description\":" << jsonString(r.notLiquidated[i].description)
        << ",\"policy\":" << jsonString(r.notLiquidated[i].policy) << "}";
  out << "],\"failure\":" << jsonString(r.failure) << ",\"not_posted\":[";
  for (std::size_t i = 0; i < r.notPosted.size(); ++i)
    out << (i ? "," : "") << "{\"employee\":" << jsonString(r.notPosted[i].employee)
        << ",\"reason\":" << jsonString(r.notPosted[i].reason) << "}";
  out << "]}\n";
}

}  // namespace

void printReport(const RunReport& report, ReportFormat format, std::ostream& out) {
  switch (format) {
    case ReportFormat::Table: printTable(report, out); break;
    case ReportFormat::Csv: printCsv(report, out); break;
    case ReportFormat::Json: printJson(report, out); break;
  }
}

}  // namespace tobra::host
