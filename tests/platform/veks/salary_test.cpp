// Salary history: the row in force for the period, the salary change inside the period, the
// salary factor, the benefit-template value of a grouping, the currency check and the salary
// operations still to be built.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/groupings.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/veks/currency.h"
#include "platform/veks/employee_scope.h"
#include "platform/veks/groupings.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/salary.h"
#include "platform/veks/settings.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::veks {
namespace {

rt::Day d2024(int month, int day) { return rt::date(month, day, 2024); }

struct SalaryRow {
  std::int32_t number;
  const char* employee;
  rt::Day raise;
  double salary;
};

class VeksSalary : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    EMP.clear();
    EMP.EMPLEADO = "E1";
    HSL.clear();
    TNM.clear();
    TNM.DIAS_P = 30;
    TNM.HRS_DIA = 8;  // 240 hours a period
    GLO.F_INICIAL = d2024(7, 1);
    GLO.F_FINAL = d2024(7, 31);
  }
  void TearDown() override {
    setCallLog(false);
    clearCallLog();
    test::DbTest::TearDown();
  }
  void exec(const std::string& sql) {
    std::string error;
    ASSERT_TRUE(data::connection()->exec(sql, error)) << error;
  }
  void salaries(const std::vector<SalaryRow>& rows) {
    exec("DELETE FROM HSL");
    static thread_local HSL_Table writer;
    for (const SalaryRow& r : rows) {
      writer.clear();
      writer.CNSHSL = r.number;
      writer.EMPLEADO = r.employee;
      writer.F_AUMENTO = r.raise;
      writer.SALARIO = r.salary;
      writer.TPSALARIO = "H";
      ASSERT_EQ(writer.add(), data::kNoError);
    }
  }
};

TEST_F(VeksSalary, RowInForceForThePeriod) {
  struct Case {
    const char* name;
    std::vector<SalaryRow> rows;
    std::int32_t masterRow;  // EMP:CNSHSL
    std::uint8_t result;
    std::int32_t positioned;  // HSL:CNSHSL afterwards (777: buffer untouched)
    double salary;
  };
  const std::vector<Case> cases{
      {"latest change on or before the period end",
       {{1, "E1", d2024(1, 1), 1000}, {2, "E1", d2024(6, 1), 1200},
        {3, "E1", d2024(8, 1), 1500}, {4, "E2", d2024(7, 15), 9}},
       0, 0, 2, 1200},
      {"a change on the period end is in force",
       {{1, "E1", d2024(6, 1), 1200}, {2, "E1", d2024(7, 31), 1400}}, 0, 0, 2, 1400},
      {"equal dates: the highest row number",
       {{7, "E1", d2024(6, 1), 1200}, {5, "E1", d2024(6, 1), 1300}, {3, "E1", d2024(1, 1), 900}},
       0, 0, 7, 1200},
      {"nothing dated in time: the row the master names",
       {{1, "E1", d2024(8, 1), 1500}, {9, "E2", d2024(1, 1), 50}}, 1, 0, 1, 1500},
      {"the master names a missing row", {{1, "E1", d2024(8, 1), 1500}}, 42, 1, 777, 5},
      {"no rows at all", {}, 0, 1, 777, 5},
      {"only another employee's rows", {{1, "E2", d2024(1, 1), 1000}}, 0, 1, 777, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    salaries(c.rows);
    EMP.CNSHSL = c.masterRow;
    HSL.clear();
    HSL.CNSHSL = 777;
    HSL.SALARIO = 5;
    EXPECT_EQ(O_CNSHSL(), c.result);
    EXPECT_EQ(HSL.CNSHSL, c.positioned);
    EXPECT_EQ(HSL.SALARIO, c.salary);
    if (c.result == 0) {
      EXPECT_EQ(HSL.TPSALARIO, "H");  // the whole row is in the buffer
    }
  }
}

TEST_F(VeksSalary, SalaryChangeInsideThePeriod) {
  struct Case {
    const char* name;
    std::vector<SalaryRow> rows;
    double periodDays;
    rt::Day change;
    double previousHourly;
  };
  // GLO:W_SALH_ACT is 20 (4800 / 240) before each call.
  const std::vector<Case> cases{
      // 3600 / (30 x 8) = 15
      {"change inside the period", {{1, "E1", d2024(1, 1), 3600}, {2, "E1", d2024(7, 16), 4800}},
       30, d2024(7, 16), 15},
      {"change on the first day is not inside",
       {{1, "E1", d2024(1, 1), 3600}, {2, "E1", d2024(7, 1), 4800}}, 30, 0, 20},
      {"no change", {{1, "E1", d2024(1, 1), 4800}}, 30, 0, 20},
      {"change after the period", {{1, "E1", d2024(1, 1), 4800}, {2, "E1", d2024(8, 1), 6000}},
       30, 0, 20},
      // 2400 / 240 = 10
      {"change on the last day", {{1, "E1", d2024(1, 1), 2400}, {2, "E1", d2024(7, 31), 4800}},
       30, d2024(7, 31), 10},
      // the row in force before 20 July is the one of 10 July: 3600 / 240 = 15
      {"two changes: the last splits",
       {{1, "E1", d2024(1, 1), 2400}, {2, "E1", d2024(7, 10), 3600},
        {3, "E1", d2024(7, 20), 4800}},
       30, d2024(7, 20), 15},
      // The first row of the history is the salary the employee was hired at: no earlier salary
      // to change from, so no change, wherever in the period it is dated.
      {"the first row is not a change", {{1, "E1", d2024(7, 16), 4800}}, 30, 0, 20},
      {"the first row on the period end", {{1, "E1", d2024(7, 31), 4800}}, 30, 0, 20},
      {"two rows on the hiring date",
       {{1, "E1", d2024(7, 16), 4000}, {2, "E1", d2024(7, 16), 4800}}, 30, 0, 20},
      // Hired on 5 July at 3600, raised on 20 July: 3600 / 240 = 15.
      {"a raise after a hire inside the period",
       {{1, "E1", d2024(7, 5), 3600}, {2, "E1", d2024(7, 20), 4800}}, 30, d2024(7, 20), 15},
      {"divisor 0", {{1, "E1", d2024(1, 1), 3600}, {2, "E1", d2024(7, 16), 4800}}, 0,
       d2024(7, 16), 0},
      {"another employee's change", {{1, "E1", d2024(1, 1), 4800}, {2, "E2", d2024(7, 16), 1}},
       30, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    salaries(c.rows);
    TNM.DIAS_P = c.periodDays;
    GLO.W_SALH_ACT = 20;
    GLO.W_F_CAMBIO = 99;
    GLO.W_SALH_ANT = -1;
    EXPECT_EQ(O_CHGSAL(GLO.F_INICIAL, GLO.F_FINAL), c.change);
    EXPECT_EQ(GLO.W_F_CAMBIO, c.change);
    EXPECT_DOUBLE_EQ(GLO.W_SALH_ANT, c.previousHourly);
  }
  // Called from the day before the period (a change on the first day counts), a first row
  // dated on the first day is still no change.
  salaries({{1, "E1", d2024(7, 1), 4800}});
  GLO.W_SALH_ACT = 20;
  EXPECT_EQ(O_CHGSAL(GLO.F_INICIAL - 1, GLO.F_FINAL), 0);
  EXPECT_EQ(GLO.W_F_CAMBIO, 0);
  EXPECT_DOUBLE_EQ(GLO.W_SALH_ANT, 20);
  salaries({{1, "E1", d2024(1, 1), 3600}, {2, "E1", d2024(7, 1), 4800}});
  EXPECT_EQ(O_CHGSAL(GLO.F_INICIAL - 1, GLO.F_FINAL), d2024(7, 1));
  EXPECT_DOUBLE_EQ(GLO.W_SALH_ANT, 15);
}

TEST_F(VeksSalary, ChangeLeavesTheSalaryBufferOnItsRowAndLogs) {
  salaries({{1, "E1", d2024(1, 1), 3600}, {2, "E1", d2024(7, 16), 4800}});
  ASSERT_EQ(O_CNSHSL(), 0);
  ASSERT_EQ(HSL.CNSHSL, 2);
  setCallLog(true);
  clearCallLog();
  EXPECT_EQ(O_CHGSAL(GLO.F_INICIAL, GLO.F_FINAL), d2024(7, 16));
  EXPECT_EQ(HSL.CNSHSL, 2);
  EXPECT_EQ(HSL.SALARIO, 4800);
  std::vector<CallRecord> log;
  for (const CallRecord& r : callLog())
    if (r.name == "O_CHGSAL") log.push_back(r);  // the statement's literals log themselves too
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].name, "O_CHGSAL");
  EXPECT_EQ(log[0].args, (std::vector<std::string>{std::to_string(GLO.F_INICIAL),
                                                   std::to_string(GLO.F_FINAL)}));
  EXPECT_EQ(log[0].result, std::to_string(d2024(7, 16)));
}

TEST_F(VeksSalary, UnreadableHistoryIsTracedAndGivesNoRow) {
  exec("DROP TABLE HSL");
  HSL.CNSHSL = 777;
  GLO.W_SALH_ACT = 20;
  GLO.W_F_CAMBIO = 99;
  EXPECT_EQ(O_CNSHSL(), 1);
  EXPECT_EQ(HSL.CNSHSL, 777);
  EXPECT_EQ(O_CHGSAL(GLO.F_INICIAL, GLO.F_FINAL), 0);
  EXPECT_EQ(GLO.W_F_CAMBIO, 0);
  EXPECT_EQ(GLO.W_SALH_ANT, 20);
  const auto rows = traceRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].rfind(" O_CNSHSL ERROR LEYENDO HSL ", 0), 0u) << rows[0];
  EXPECT_EQ(rows[1].rfind(" O_CHGSAL ERROR LEYENDO HSL ", 0), 0u) << rows[1];
}

// Within the run's scope of one employee the history is read once: a row stored meanwhile is not
// seen until the next employee's scope. Another employee code in the same scope (an alias) has
// its own rows; outside any scope every call reads.
TEST_F(VeksSalary, HistoryReadOncePerEmployeeScope) {
  salaries({{1, "E1", d2024(1, 1), 3600}, {2, "E2", d2024(1, 1), 9000}});
  auto addRaise = [this] {
    exec("INSERT INTO HSL (CNSHSL, EMPLEADO, F_AUMENTO, SALARIO, TPSALARIO) "
         "VALUES (3, 'E1', '20240716', 4800, 'H')");
  };
  {
    const EmployeeScope employee;
    ASSERT_EQ(O_CNSHSL(), 0);
    EXPECT_EQ(HSL.CNSHSL, 1);
    addRaise();
    EXPECT_EQ(O_CHGSAL(GLO.F_INICIAL, GLO.F_FINAL), 0);  // the raise of 16 July is not seen
    EMP.EMPLEADO = "E2";
    ASSERT_EQ(O_CNSHSL(), 0);
    EXPECT_EQ(HSL.CNSHSL, 2);
    EMP.EMPLEADO = "E1";
  }
  {
    const EmployeeScope nextEmployee;
    EXPECT_EQ(O_CHGSAL(GLO.F_INICIAL, GLO.F_FINAL), d2024(7, 16));
  }
  exec("DELETE FROM HSL WHERE CNSHSL = 3");
  EXPECT_EQ(O_CHGSAL(GLO.F_INICIAL, GLO.F_FINAL), 0);
  addRaise();
  EXPECT_EQ(O_CHGSAL(GLO.F_INICIAL, GLO.F_FINAL), d2024(7, 16));
}

// The row in force fills the salary buffer as a fetch of it does, whether it comes from the
// history read once in the employee's scope or from the database: every field, the row last read
// (for a later store back) and no error. A row added through the data library in the scope is
// seen at once.
TEST_F(VeksSalary, TheRowInForceFillsTheBufferAsItsFetch) {
  salaries({{1, "E1", d2024(1, 1), 3600}, {2, "E1", d2024(3, 1), 4000}, {5, "E2", d2024(1, 1), 9000}});
  auto buffer = [] {
    std::vector<std::string> fields;
    for (int i = 0; i < static_cast<int>(HSL.desc().fields.size()); ++i)
      fields.push_back(HSL.fieldText(i));
    fields.push_back(std::to_string(HSL.lastRowid()));
    fields.push_back(std::to_string(data::errorCode()));
    return fields;
  };
  HSL.clear();
  HSL.SALARIO = 1;  // what a fetch overwrites
  ASSERT_EQ(O_CNSHSL(), 0);
  const std::vector<std::string> fetched = buffer();
  EXPECT_EQ(HSL.CNSHSL, 2);
  EXPECT_DOUBLE_EQ(HSL.SALARIO, 4000);
  EXPECT_EQ(HSL.lastRowid(), 2);
  {
    const EmployeeScope employee;
    for (int i = 0; i < 2; ++i) {  // read, then answered from what was read
      HSL.clear();
      HSL.SALARIO = 1;
      ASSERT_EQ(O_CNSHSL(), 0);
      EXPECT_EQ(buffer(), fetched);
    }
    static thread_local HSL_Table writer;
    writer.clear();
    writer.CNSHSL = 3;
    writer.EMPLEADO = "E1";
    writer.F_AUMENTO = d2024(6, 1);
    writer.SALARIO = 5000;
    ASSERT_EQ(writer.add(), data::kNoError);
    ASSERT_EQ(O_CNSHSL(), 0);
    EXPECT_EQ(HSL.CNSHSL, 3);
    EXPECT_DOUBLE_EQ(HSL.SALARIO, 5000);
    EXPECT_EQ(HSL.lastRowid(), 3);
  }
}

// A history that cannot be read is not kept: the next call of the same scope reads again.
TEST_F(VeksSalary, UnreadableHistoryIsNotKeptInTheScope) {
  const EmployeeScope employee;
  exec("ALTER TABLE HSL RENAME TO HSL_APARTE");
  EXPECT_EQ(O_CNSHSL(), 1);
  exec("ALTER TABLE HSL_APARTE RENAME TO HSL");
  salaries({{1, "E1", d2024(1, 1), 3600}});
  EXPECT_EQ(O_CNSHSL(), 0);
  EXPECT_EQ(HSL.CNSHSL, 1);
}

TEST_F(VeksSalary, SalaryFactorIsOneAndWritesNoGlobal) {
  GLO.HSLFCT = 7;
  for (const char* type : {"H", "F", "I", "D", "M", ""}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(O_FCTHSL("E1", "PS1", type), 1.0);
  }
  EXPECT_EQ(GLO.HSLFCT, 7);
}

TEST_F(VeksSalary, TableLayouts) {
  auto columns = [](const std::string& table) {
    std::vector<std::string> out;
    std::string error;
    int number = 0;
    auto st = data::connection()->prepare("PRAGMA table_info(" + table + ")", error, number);
    while (st && st->step() == data::StepResult::Row)
      out.push_back(st->column(1).s + ":" + st->column(2).s);
    return out;
  };
  const auto hsl = columns("HSL");
  ASSERT_EQ(hsl.size(), 25u);
  EXPECT_EQ(hsl[0], "CNSHSL:INTEGER");
  EXPECT_EQ(hsl[6].substr(0, 8), "N_HRS_P:");
  EXPECT_EQ(hsl[8].substr(0, 8), "OTRAMND:");
  EXPECT_EQ(hsl[24].substr(0, 12), "NROCONTRATO:");
  EXPECT_EQ(columns("EMPC").size(), 8u);
  EXPECT_EQ(columns("MONEDA_TASA").size(), 4u);
  // The benefit template holds one row per employee, template and concept.
  EMPC.clear();
  EMPC.EMPLEADO = "E1";
  EMPC.CNSEMPB = "T1";
  EMPC.CONCEPTO = "0001";
  ASSERT_EQ(EMPC.add(), data::kNoError);
  EXPECT_EQ(EMPC.add(), data::kDuplicateKey);
}

class VeksSalaryTemplate : public VeksSalary {
 protected:
  void SetUp() override {
    VeksSalary::SetUp();
    GLO.QCAD.free();
    groupingsChanged();
    member("AGM", "0001", "+", 100);
    member("AGM", "0002", "-", 100);
    member("AGM", "0003", "+", 50);
    member("AGX", "0004", "+", 100);
    subject("E1", "T1", "0001", 10);
    subject("E1", "T1", "0002", 3);
    subject("E1", "T1", "0003", 8);
    subject("E1", "T1", "0004", 100);  // not a member of AGM
    subject("E1", "T2", "0001", 1000);
    subject("E2", "T1", "0001", 500);
  }
  void TearDown() override {
    GLO.QCAD.free();
    groupingsChanged();
    VeksSalary::TearDown();
  }
  static void member(const char* grouping, const char* code, const char* sign, double pct) {
    CAD.clear();
    CAD.AGRUPACION = grouping;
    CAD.CONCEPTO = code;
    CAD.SIGNO = sign;
    CAD.PORCENT = pct;
    ASSERT_EQ(CAD.add(), data::kNoError);
  }
  static void subject(const char* employee, const char* templ, const char* code, double value) {
    static thread_local EMPC_Table writer;
    writer.clear();
    writer.EMPLEADO = employee;
    writer.CNSEMPB = templ;
    writer.CONCEPTO = code;
    writer.VALOR = value;
    ASSERT_EQ(writer.add(), data::kNoError);
  }
};

TEST_F(VeksSalaryTemplate, SubjectsOfTheGroupingWithSignsAndPercentages) {
  struct Case {
    const char* employee;
    const char* templ;
    const char* grouping;
    double value;
  };
  const std::vector<Case> cases{
      {"E1", "T1", "AGM", 11},    // 10 - 3 + 8 x 50 / 100
      {"E1", "T1  ", "agm", 11},  // template key trimmed, grouping without regard to case
      {"E1", "T1", "AGX", 100},   // 100 x 100 / 100
      {"E1", "T2", "AGM", 1000},  // the other template of the employee
      {"E2", "T1", "AGM", 500},
      {"E1", "T9", "AGM", 0},     // no such template
      {"E1", "T1", "ZZZ", 0},     // a grouping without members
      {"E1", "T1", "  ", 0},      // blank grouping
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.employee) + "/" + c.templ + "/" + c.grouping);
    EXPECT_DOUBLE_EQ(O_SALEMPM(c.employee, c.templ, "D", c.grouping), c.value);
  }
}

TEST_F(VeksSalaryTemplate, CallerTemplateBufferDoesNotMove) {
  EMPC.clear();
  EMPC.EMPLEADO = "E1";
  EMPC.CNSEMPB = "T2";
  EMPC.CONCEPTO = "0001";
  ASSERT_EQ(EMPC.get(EMPC.EMPCLLAVE), data::kNoError);
  EXPECT_DOUBLE_EQ(O_SALEMPM("E1", "T1", "M", "AGM"), 11);
  EXPECT_EQ(EMPC.CNSEMPB, "T2");
  EXPECT_EQ(EMPC.VALOR, 1000);
}

class VeksCurrency : public VeksSalary {
 protected:
  static void rate(const char* from, const char* to, rt::Day day, double value) {
    static thread_local MONEDA_TASA_Table writer;
    writer.clear();
    writer.MONEDA_DE = from;
    writer.MONEDA_A = to;
    writer.FECHA = day;
    writer.TASA = value;
    ASSERT_EQ(writer.add(), data::kNoError);
  }
};

TEST_F(VeksCurrency, SalaryInAnotherCurrencyNeedsARateToThePayrollCurrency) {
  NOM.clear();
  NOM.MND_PATRON = "COP";
  rate("USD", "COP", d2024(1, 2), 4000);
  rate("COP", "EUR", d2024(1, 2), 0.00023);  // only the other way round
  rate("BRL", "COP", d2024(1, 2), 0);        // a zero rate converts nothing
  struct Case {
    const char* currency;
    std::uint8_t result;
  };
  const std::vector<Case> cases{
      {"COP", 0}, {"cop ", 0}, {"USD", 0}, {"usd", 0}, {"EUR", 1}, {"BRL", 1}, {"", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency);
    GLO.MONEDA = c.currency;
    EXPECT_EQ(POLSALARIOMND(), c.result);
  }
}

// An amount in another currency: the rate in force at the end of the run period (31 March
// 2024), the inverse rate when only the other way round is stored, rounded as the movement
// writer rounds by the code. No usable rate gives 0 and counts as a failed read, so nothing is
// posted from an amount left in the wrong currency.
TEST_F(VeksCurrency, AmountInAnotherCurrency) {
  rate("USD", "COP", d2024(1, 2), 4000);
  rate("USD", "COP", d2024(3, 1), 4100);
  rate("USD", "COP", d2024(4, 1), 4200);  // not yet in force on 31 March
  rate("BRL", "COP", d2024(1, 2), 0);
  struct Case {
    const char* name;
    double amount;
    const char* from;
    const char* to;
    const char* rounding;
    rt::Day periodEnd;
    double result;
    bool failed = false;
  };
  const double nan = std::nan("");
  const std::vector<Case> cases{
      {"March rate", 100, "USD", "COP", "", d2024(3, 31), 410000},         // 100 x 4,100
      {"codes trimmed, any case", 100, "usd ", "cop", "", d2024(3, 31), 410000},
      {"no period end: the latest", 100, "USD", "COP", "", 0, 420000},     // 100 x 4,200
      {"January rate", 100, "USD", "COP", "", d2024(2, 28), 400000},        // 100 x 4,000
      // 1,000,000 / 4,100 = 243.90..., to units 244; to hundreds 200.
      {"inverse rate", 1000000, "COP", "USD", "U", d2024(3, 31), 244},
      {"inverse rate, hundreds", 1000000, "COP", "USD", "C", d2024(3, 31), 200},
      {"same currency", 1234.56, "COP", "cop", "", d2024(3, 31), 1234.56},
      {"same currency, hundreds", 1234.56, "COP", "COP", "C", d2024(3, 31), 1200},
      {"no currency", 1234.56, "", "COP", "", d2024(3, 31), 1234.56},
      {"no rate", 100, "EUR", "COP", "", d2024(3, 31), 0, true},
      {"only a rate of 0", 100, "BRL", "COP", "", d2024(3, 31), 0, true},
      {"not a number", nan, "USD", "COP", "", d2024(3, 31), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GLO.F_FINAL = c.periodEnd;
    const std::uint64_t before = readFailures();
    EXPECT_NEAR(O_MULTIPLEMND("", c.amount, c.from, c.to, std::nullopt, std::nullopt,
                              std::nullopt, c.rounding, 0),
                c.result, 1e-9);
    EXPECT_EQ(readFailures() - before, c.failed ? 1u : 0u);
  }
  EXPECT_EQ(test::countContaining(traceRows(), " VEKS:O_MULTIPLEMND SIN TASA DE EUR A COP"), 1);
}

TEST_F(VeksCurrency, UnreadableRatesRefuseAndTrace) {
  NOM.clear();
  NOM.MND_PATRON = "COP";
  GLO.MONEDA = "USD";
  exec("DROP TABLE MONEDA_TASA");
  EXPECT_EQ(POLSALARIOMND(), 1);
  const auto rows = traceRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rfind(" VEKS:POLSALARIOMND ERROR LEYENDO MONEDA_TASA ", 0), 0u) << rows[0];
}

// The flexible amount of a period sums the same template rows as the value per hour: 10 - 3 +
// 8 x 50 / 100 = 11 over AGM for template T1, 1,000 for T2, nothing for a blank grouping; a
// read of the rows that fails gives 0, traced and counted as a failed read.
TEST_F(VeksSalaryTemplate, FlexibleAmountOfThePeriod) {
  EXPECT_DOUBLE_EQ(O_SALEMPC("E1", "T1", "F", "AGM"), 11);
  EXPECT_DOUBLE_EQ(O_SALEMPC("E1", "T2", "F", "agm"), 1000);
  EXPECT_DOUBLE_EQ(O_SALEMPC("E1", "T1", "F", " "), 0);
  EXPECT_TRUE(traceRows().empty());
  const std::uint64_t before = readFailures();
  test::exec("DROP TABLE EMPC");
  EXPECT_DOUBLE_EQ(O_SALEMPC("E1", "T1", "F", "AGM"), 0);
  EXPECT_EQ(readFailures(), before + 1);
  const auto rows = traceRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rfind(" O_SALEMPC ERROR LEYENDO EMPC", 0), 0u) << rows[0];
}

}  // namespace
}  // namespace tobra::veks
