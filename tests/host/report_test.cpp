// The run's report built from the rows the run posted: the same lines as reading them back, and
// read back whenever something else may have changed the payroll's rows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "frame/run_context.h"
#include "host/report.h"
#include "platform/data/table.h"
#include "platform/data/tables/concepts.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::host {
namespace {

class HostReportRows : public tobra::test::DbTest {
 protected:
  void SetUp() override {
    tobra::test::DbTest::SetUp();
    tobra::test::exec("INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, CCOSTO) VALUES "
                      "('A1', 'ROJAS', 'ANA', '10'), ('B2', 'PEREZ', 'LUIS', '20')");
    tobra::test::exec("INSERT INTO CPT (CONCEPTO, DESCRIPCION) VALUES ('0001', 'SUELDO'), "
                      "('0010', 'HORAS EXTRA'), ('0900', 'SALUD')");
  }
  // A movement of the payroll 01/MEN 2026-03-01 through the data library, as a run posts it.
  static void post(const std::string& employee, const std::string& conceptCode, int priority,
                   double hours, double value, const std::string& kind) {
    static thread_local MLQ_Table row;
    row.clear();
    row.TIPO_NOM = "01";
    row.CLASE_NOM = "MEN";
    row.ANO = "2026";
    row.MES = "03";
    row.PERIODO = "01";
    row.EMPLEADO = employee;
    row.CONCEPTO = conceptCode;
    row.PRIORIDAD = priority;
    row.HORAS = hours;
    row.VALOR = value;
    row.TIPO_C = kind;
    row.CCOSTO = "10";
    ASSERT_EQ(row.add(), 0);
  }
  static RunIdentity identity() { return {"01", "MEN", "2026", "03", "01", "", "", ""}; }
  // The CSV report of what `steps` posts and reports, from the rows the report was told of.
  static std::string reportOf(const std::function<void(RunReport&)>& steps) {
    std::ostringstream out;
    {
      ReportDocument doc(out, ReportFormat::Csv, false);
      RunReport report(doc, identity(), {}, false);
      std::string error;
      EXPECT_TRUE(report.open(error)) << error;
      steps(report);
      report.finish();
    }
    return out.str();
  }
  // The movement rows of a CSV report, each as type,class,year,month,period,employee,name,
  // concept,description,hours,value,cost_centre,kind (the texts here hold no comma).
  static std::string movementsOf(const std::string& csv) {
    std::istringstream lines(csv);
    std::string line, kept;
    while (std::getline(lines, line)) {
      if (line.rfind("movement,", 0) != 0) continue;
      std::vector<std::string> cells;
      std::istringstream row(line);
      for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
      for (std::size_t i = 1; i <= 14 && i < cells.size(); ++i) {
        if (i == 3) continue;  // payroll_name
        kept += cells[i] + (i < 14 ? "," : "\n");
      }
    }
    return kept;
  }
  // The report of `employees` as a fresh report reads them back (it posted nothing itself).
  static std::string readBack(std::initializer_list<const char*> employees) {
    std::ostringstream out;
    {
      ReportDocument doc(out, ReportFormat::Csv, false);
      RunReport report(doc, identity(), {}, false);
      std::string error;
      EXPECT_TRUE(report.open(error)) << error;
      for (const char* e : employees) report.employeeFinished(e, true);
      report.finish();
    }
    return out.str();
  }
};

TEST_F(HostReportRows, ThePostedRowsGiveTheLinesTheReadBackGives) {
  std::ostringstream out;
  {
    ReportDocument doc(out, ReportFormat::Csv, false);
    RunReport report(doc, identity(), {}, false);
    std::string error;
    ASSERT_TRUE(report.open(error)) << error;
    // Out of the report's order (priority, then concept as the database compares it, then row
    // number), a concept in small letters, an amount that is not a number (kept as 0).
    post("A1", "0900", 90, 0, 70036.2, "2");
    post("A1", "0010", 10, 4.5, 45000.004, "1");
    post("A1", "0001", 10, 240, 1750905, "1");
    post("a1", "0001", 10, 1, std::nan(""), "1");
    post("A1", "7777", 5, 0, 12, "3");  // a concept the table does not hold: no description
    report.employeeFinished("A1", true);
    report.finish();
  }
  const std::string tapped = out.str();
  EXPECT_EQ(tapped, readBack({"A1"}));
  // 7777 (priority 5), then 0001 twice in row order, 0010, and 0900 last.
  const auto at = [&](const char* s) { return tapped.find(s); };
  ASSERT_NE(at("7777"), std::string::npos);
  EXPECT_LT(at("7777"), at("SUELDO"));
  EXPECT_LT(at("SUELDO"), at("HORAS EXTRA"));
  EXPECT_LT(at("HORAS EXTRA"), at("SALUD"));
}

// The report keeps the places of the employees it reported and writes later employees over
// them: nothing of an earlier employee shows in a later one's lines. Rows of one employee come
// apart (a row of another in between, his code in small letters) and employees are reported out
// of the order their rows came.
TEST_F(HostReportRows, ALaterEmployeeTakesNothingFromAnEarlierOnesPlace) {
  const std::string s = reportOf([](RunReport& report) {
    post("A1", "0001", 10, 240, 1750905, "1");
    post("A1", "0010", 10, 4, 40000, "1");
    post("B2", "0001", 10, 240, 2000000, "1");
    post("a1", "0900", 90, 0, 70036, "2");  // A1's, after B2's row
    report.employeeFinished("B2", true);
    report.employeeFinished("A1", true);
    // Z9 has no employee row: no name. One movement, in the place A1's three were in.
    post("Z9", "0010", 10, 1, 10000, "1");
    report.employeeFinished("Z9", true);
    EXPECT_EQ(report.totals().employees, 3u);
    // 1,750,905 + 40,000 + 2,000,000 + 10,000 earned; 70,036 deducted.
    EXPECT_EQ(report.totals().earnings, 380090500);
    EXPECT_EQ(report.totals().deductions, 7003600);
  });
  EXPECT_EQ(s, readBack({"B2", "A1", "Z9"}));
  EXPECT_EQ(movementsOf(s),
                   "01,MEN,2026,03,01,B2,LUIS PEREZ,0001,SUELDO,240.00,2000000.00,10,earning\n"
                   "01,MEN,2026,03,01,A1,ANA ROJAS,0001,SUELDO,240.00,1750905.00,10,earning\n"
                   "01,MEN,2026,03,01,A1,ANA ROJAS,0010,HORAS EXTRA,4.00,40000.00,10,earning\n"
                   "01,MEN,2026,03,01,A1,ANA ROJAS,0900,SALUD,0.00,70036.00,10,deduction\n"
                   "01,MEN,2026,03,01,Z9,,0010,HORAS EXTRA,1.00,10000.00,10,earning\n");
}

// An employee whose rows wait while later employees are reported (and get more rows meanwhile,
// under his code in small letters) keeps every one of them.
TEST_F(HostReportRows, AnEmployeeReportedAfterLaterOnesKeepsAllHisRows) {
  const std::string s = reportOf([](RunReport& report) {
    post("A1", "0001", 10, 240, 1750905, "1");
    post("B2", "0001", 10, 240, 2000000, "1");
    report.employeeFinished("A1", true);
    post("Z9", "0010", 10, 1, 10000, "1");
    post("b2", "0010", 10, 2, 20000, "1");
    report.employeeFinished("Z9", true);
    report.employeeFinished("B2", true);
  });
  EXPECT_EQ(s, readBack({"A1", "Z9", "B2"}));
  EXPECT_EQ(movementsOf(s),
                   "01,MEN,2026,03,01,A1,ANA ROJAS,0001,SUELDO,240.00,1750905.00,10,earning\n"
                   "01,MEN,2026,03,01,Z9,,0010,HORAS EXTRA,1.00,10000.00,10,earning\n"
                   "01,MEN,2026,03,01,B2,LUIS PEREZ,0001,SUELDO,240.00,2000000.00,10,earning\n"
                   "01,MEN,2026,03,01,B2,LUIS PEREZ,0010,HORAS EXTRA,2.00,20000.00,10,earning\n");
}

// A concept's description is the one the concept table holds when the employee is reported:
// a write to the table within the run is seen by the employees reported after it.
TEST_F(HostReportRows, AConceptRenamedWithinTheRunIsReportedWithItsNewDescription) {
  const std::string s = reportOf([](RunReport& report) {
    post("A1", "0001", 10, 240, 1750905, "1");
    report.employeeFinished("A1", true);
    CPT_Table cpt;
    ASSERT_EQ(cpt.sql("UPDATE CPT SET DESCRIPCION = 'SUELDO BASICO' WHERE CONCEPTO = '0001'"), 0);
    post("B2", "0001", 10, 240, 2000000, "1");
    report.employeeFinished("B2", true);
  });
  EXPECT_NE(s.find("A1,ANA ROJAS,0001,SUELDO,240.00"), std::string::npos) << s;
  EXPECT_NE(s.find("B2,LUIS PEREZ,0001,SUELDO BASICO,240.00"), std::string::npos) << s;
}

// After the run's first row, an update, a delete, a statement that writes MLQ or an undone
// transaction may change rows the report took as added: from then on the report reads back.
TEST_F(HostReportRows, AChangeItCannotFollowIsReadBack) {
  for (int change = 0; change < 3; ++change) {
    SCOPED_TRACE(change);
    tobra::test::exec("DELETE FROM MLQ");
    std::ostringstream out;
    {
      ReportDocument doc(out, ReportFormat::Csv, false);
      RunReport report(doc, identity(), {}, false);
      std::string error;
      ASSERT_TRUE(report.open(error)) << error;
      post("A1", "0001", 10, 240, 1750905, "1");
      post("B2", "0001", 10, 240, 2000000, "1");
      MLQ_Table mlq;
      if (change == 0) {
        ASSERT_EQ(mlq.sql("UPDATE MLQ SET VALOR = 1234567 WHERE EMPLEADO = 'B2'"), 0);
      } else if (change == 1) {
        ASSERT_EQ(mlq.sql("SELECT * FROM MLQ WHERE EMPLEADO = 'B2'"), 0);
        ASSERT_EQ(mlq.next(), 0);
        mlq.VALOR = 1234567;
        ASSERT_EQ(mlq.put(), 0);
      } else {
        data::Transaction part;
        post("B2", "0010", 10, 1, 99999, "1");
        part.rollback();
      }
      report.employeeFinished("A1", true);
      report.employeeFinished("B2", true);
      report.finish();
    }
    EXPECT_EQ(out.str(), readBack({"A1", "B2"}));
    EXPECT_EQ(out.str().find("99999.00"), std::string::npos);  // undone
    if (change < 2) {
      EXPECT_NE(out.str().find("1234567.00"), std::string::npos);
    }
  }
}

// Rows of the payroll that were there before the run's first (an earlier run's, kept) are in
// the report too: it reads back.
TEST_F(HostReportRows, RowsLeftBeforeTheRunAreReported) {
  post("A1", "0010", 10, 2, 20000, "1");
  std::ostringstream out;
  {
    ReportDocument doc(out, ReportFormat::Csv, false);
    RunReport report(doc, identity(), {}, false);
    std::string error;
    ASSERT_TRUE(report.open(error)) << error;
    post("A1", "0001", 10, 240, 1750905, "1");
    report.employeeFinished("A1", true);
    report.finish();
  }
  EXPECT_NE(out.str().find("20000.00"), std::string::npos);
  EXPECT_EQ(out.str(), readBack({"A1"}));
}

// The row the walk read of an employee names him in the report exactly as the stored row does
// (TRIM of the names joined by a space); once the employee table is written, the stored row is
// read again.
TEST_F(HostReportRows, TheWalksRowNamesTheEmployeeUntilTheEmployeeTableIsWritten) {
  tobra::test::exec("INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, CCOSTO) VALUES "
                    "('C3', 'DE LA CRUZ  ', ' MARIA  ', ' 30 ')");
  std::ostringstream out;
  {
    ReportDocument doc(out, ReportFormat::Csv, false);
    RunReport report(doc, identity(), {}, false);
    std::string error;
    ASSERT_TRUE(report.open(error)) << error;
    frame::RunObserver* previous = frame::setRunObserver(&report);
    post("C3", "0001", 10, 240, 1750905, "1");
    const frame::WalkedEmployeeRow stored{"C3", " MARIA  ", "DE LA CRUZ  ", " 30 "};
    frame::employeeWalked("C3", true, &stored);
    // A row that is not the stored one shows where the name comes from.
    post("A1", "0001", 10, 240, 1750905, "1");
    const frame::WalkedEmployeeRow other{"A1", "OTRA", "PERSONA", "99"};
    frame::employeeWalked("A1", true, &other);
    EMP_Table emp;
    ASSERT_EQ(emp.sql("UPDATE EMP SET CCOSTO = '21' WHERE EMPLEADO = 'B2'"), 0);
    post("B2", "0001", 10, 240, 1750905, "1");
    const frame::WalkedEmployeeRow stale{"B2", "OTRA", "PERSONA", "99"};
    frame::employeeWalked("B2", true, &stale);
    frame::setRunObserver(previous);
    report.finish();
  }
  const std::string s = out.str();
  // ' MARIA  ' + ' ' + 'DE LA CRUZ  ', trimmed at both ends: three blanks inside.
  EXPECT_NE(s.find("MARIA   DE LA CRUZ"), std::string::npos) << s;
  EXPECT_NE(s.find("OTRA PERSONA"), std::string::npos) << s;
  EXPECT_EQ(s.find("ANA ROJAS"), std::string::npos) << s;
  EXPECT_NE(s.find("LUIS PEREZ"), std::string::npos) << s;  // after the write: the stored row
}

}  // namespace
}  // namespace tobra::host
