// Reading back what a calculation procedure posted, and the statements and concept variables a
// fixture sets up.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/table.h"
#include "platform/data/tables/movements.h"
#include "platform/veks/groupings.h"
#include "platform/veks/settings.h"

namespace tobra::test {

// One MLQ row as posted.
struct PostedMovement {
  std::string concepto;
  double horas = 0;
  double valor = 0;
  double base = 0;
  rt::Day fLiq = 0;
};

// A movement a case expects; a liquidation date of 0 is not checked.
struct WantedMovement {
  std::string concepto;
  double horas = 0;
  double valor = 0;
  rt::Day fLiq = 0;
};

// The MLQ rows in posting order.
inline std::vector<PostedMovement> postedMovements() {
  std::vector<PostedMovement> out;
  static thread_local MLQ_Table reader;
  int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.CNSMLQ");
  while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
    out.push_back({reader.CONCEPTO.trim(), reader.HORAS, reader.VALOR, reader.BASE,
                   reader.F_LIQ.date});
  return out;
}

inline void expectMovements(const std::vector<PostedMovement>& got,
                            const std::vector<WantedMovement>& want, double tolerance = 1e-9) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("movement " + std::to_string(i + 1));
    EXPECT_EQ(got[i].concepto, want[i].concepto);
    EXPECT_NEAR(got[i].horas, want[i].horas, tolerance);
    EXPECT_NEAR(got[i].valor, want[i].valor, tolerance);
    if (want[i].fLiq != 0) {
      EXPECT_EQ(got[i].fLiq, want[i].fLiq);
    }
  }
}

// The posted movements against the expected ones.
inline void expectMovements(const std::vector<WantedMovement>& want, double tolerance = 1e-9) {
  expectMovements(postedMovements(), want, tolerance);
}

// A movement as an earlier posting left it in MLQ: payroll type, class, year, month, period,
// employee, concept, state, hours, value and the percentage stored with it, and the novelty
// reference it carries (loan number, associated concept).
struct MovementRow {
  std::string type, cls, year, month, period, employee, concepto, state;
  double hours = 0, value = 0, percentage = 0;
  std::string loan = "", associated = "";
};
inline void addMovement(const MovementRow& m) {
  static thread_local MLQ_Table writer;
  writer.clear();
  writer.TIPO_NOM = m.type;
  writer.CLASE_NOM = m.cls;
  writer.ANO = m.year;
  writer.MES = m.month;
  writer.PERIODO = m.period;
  writer.EMPLEADO = m.employee;
  writer.CONCEPTO = m.concepto;
  writer.ESTADO = m.state;
  writer.HORAS = m.hours;
  writer.VALOR = m.value;
  writer.CANTIDAD = 1;
  writer.POR_BASE = m.percentage;
  writer.N_PRESTAMO = m.loan;
  writer.CPTO_ASOC = m.associated;
  ASSERT_EQ(writer.add(), data::kNoError);
}

// An amount accumulated by an earlier liquidation (ACU), paid on `paid`, with the reference
// (loan or order) its movement carried.
struct AccrualRow {
  std::string employee, type, cls, year, month, period, concepto;
  rt::Day paid = 0;
  double hours = 0, value = 0;
  std::string loan = "";
};
inline void addAccrual(const AccrualRow& a) {
  static thread_local ACU_Table writer;
  writer.clear();
  writer.EMPLEADO = a.employee;
  writer.TIPO_NOM = a.type;
  writer.CLASE_NOM = a.cls;
  writer.ANO = a.year;
  writer.MES = a.month;
  writer.PERIODO = a.period;
  writer.CONCEPTO = a.concepto;
  writer.F_P = data::DateTime{a.paid, 0};
  writer.HORAS = a.hours;
  writer.VALOR = a.value;
  writer.N_PRESTAMO = a.loan;
  ASSERT_EQ(writer.add(), data::kNoError);
}

// Runs one statement on the test database.
inline void exec(const std::string& sql) {
  std::string error;
  ASSERT_TRUE(data::connection()->exec(sql, error)) << error << " in " << sql;
}

// Concept variable `name` of `conceptCode` (kind and subkey `kind`); the run's cache is dropped
// so the next read sees it.
inline void conceptVariable(const std::string& conceptCode, const std::string& name,
                            const std::string& value, const std::string& kind = "No") {
  exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES ('" +
       conceptCode + "', '" + kind + "', '" + kind + "', '" + name + "', '" + value + "')");
  veks::invalidateRunCaches();
}

// Concept `conceptCode` a member of `grouping` (sign "+", 100 %); the loaded members are dropped.
inline void groupingMember(const std::string& grouping, const std::string& conceptCode) {
  exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('" + grouping + "', '" +
       conceptCode + "', '+', 100)");
  veks::groupingsChanged();
}

// A movement of this run for the employee, as the grouping sums of the run see it (GLO:QMLQ).
inline void movementOfTheRun(const std::string& conceptCode, double hours, double value) {
  GLO.QMLQ.clearBuffer();
  GLO.QMLQ.CONCEPTO = conceptCode;
  GLO.QMLQ.HORAS = hours;
  GLO.QMLQ.VALOR = value;
  GLO.QMLQ.add();
}

// A value the employee reported for a concept in the period; operation "2" carries a value in.
struct ReportedNovelty {
  const char* concepto;
  double horas;
  double valor;
  const char* operacion = "";
};

// GLO:TAB_N := the employee's novelties `list`, each in cost centre C0 and liquidated (and
// dated) on `date`; GLO:N_NVN their count.
inline void reportNovelties(const std::vector<ReportedNovelty>& list, rt::Day date) {
  GLO.TAB_N.free();
  for (const ReportedNovelty& n : list) {
    GLO.TAB_N.clearBuffer();
    GLO.TAB_N.CONCEPTO = n.concepto;
    GLO.TAB_N.HORAS = n.horas;
    GLO.TAB_N.VALOR = n.valor;
    GLO.TAB_N.CCOSTO = "C0";
    GLO.TAB_N.OPERACION = n.operacion;
    GLO.TAB_N.F_P_LIQ = date;
    GLO.TAB_N.F_NOVEDAD = date;
    GLO.TAB_N.add();
  }
  GLO.TAB_N.clearBuffer();
  GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
}

// The rows that contain `part`.
inline int countContaining(const std::vector<std::string>& rows, const std::string& part) {
  int n = 0;
  for (const std::string& r : rows)
    if (r.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace tobra::test
