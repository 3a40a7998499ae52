// The working-day factor, and the structure-index lookup over the same employee context.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/employee_vars.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/structure.h"
#include "platform/veks/factor.h"
#include "platform/veks/lookups.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/settings.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::veks {
namespace {

using test::exec;

TEST(VeksFactor, PartTimeShareAndGuards) {
  struct Case {
    const char* code;
    double hoursOfPeriod, hoursOfDay, daysOfPeriod;
    double factor;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases{
      {"P", 60, 8, 15, 0.5},     // 60 / (8 x 15 = 120)
      {" p ", 96, 8, 15, 0.8},   // 96 / 120
      {"P", 240, 8, 15, 2.0},    // more than full time: 240 / 120, not capped
      {"P", 0, 8, 15, 1.0},      // no hours of its own
      {"P", -10, 8, 15, 1.0},
      {"P", 60, 0, 15, 1.0},     // divisor 0
      {"P", 60, 8, 0, 1.0},
      {"P", nan, 8, 15, 1.0},
      {"P", 60, inf, 15, 1.0},
      {"C", 60, 8, 15, 1.0},     // full-time codes
      {"", 60, 8, 15, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.code + "' " + std::to_string(c.hoursOfPeriod));
    EMP.N_HRS_P = c.hoursOfPeriod;
    TNM.HRS_DIA = c.hoursOfDay;
    TNM.DIAS_P = c.daysOfPeriod;
    EXPECT_DOUBLE_EQ(O_FACTOR(c.code), c.factor);
  }
  EMP.N_HRS_P = 0;
  TNM.HRS_DIA = 0;
  TNM.DIAS_P = 0;
}

TEST(VeksFactor, LogsItsCall) {
  clearCallLog();
  setCallLog(true);
  EMP.N_HRS_P = 60;
  TNM.HRS_DIA = 8;
  TNM.DIAS_P = 15;
  O_FACTOR("P");
  setCallLog(false);
  auto log = callLog();
  clearCallLog();
  EMP.N_HRS_P = 0;
  TNM.HRS_DIA = 0;
  TNM.DIAS_P = 0;
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].name, "O_FACTOR");
  EXPECT_EQ(log[0].args, std::vector<std::string>{"P"});
  EXPECT_EQ(log[0].result, "0.5");
}

class VeksFactorAtADate : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    EMP.clear();
    EMP.EMPLEADO = "E1";
    EMP.N_HRS_P = 96;  // the master's current part-time hours
    TNM.HRS_DIA = 8;
    TNM.DIAS_P = 15;   // a full period: 120 hours
    salaryRow("E1", rt::date(1, 1, 2024), 60);
    salaryRow("E1", rt::date(2, 10, 2024), 0);  // a row without part-time hours of its own
    salaryRow("E1", rt::date(3, 1, 2024), 30);
    salaryRow("E1", rt::date(3, 1, 2024), 90);  // the later row of that date
    salaryRow("E2", rt::date(1, 1, 2020), 12);  // another employee's
  }
  void TearDown() override {
    EMP.clear();
    TNM.clear();
    test::DbTest::TearDown();
  }
  static void salaryRow(const char* employee, Day raise, double partTimeHours) {
    HSL.clear();
    HSL.EMPLEADO = employee;
    HSL.F_AUMENTO = raise;
    HSL.SALARIO = 1000000;
    HSL.N_HRS_P = partTimeHours;
    ASSERT_EQ(HSL.add(), data::kNoError);
  }
};

TEST_F(VeksFactorAtADate, PartTimeHoursOfTheSalaryRowInForce) {
  struct Case {
    const char* code;
    Day date;
    double factor;
  };
  const std::vector<Case> cases{
      {"P", rt::date(1, 1, 2024), 0.5},    // the January row: 60 / 120
      {"P", rt::date(2, 9, 2024), 0.5},    // still the January row
      {"P", rt::date(2, 10, 2024), 0.8},   // a row without hours: the master's 96 / 120
      {"P", rt::date(3, 1, 2024), 0.75},   // two rows of 1 March: the later one, 90 / 120
      {"p", rt::date(12, 31, 2025), 0.75},
      {"P", rt::date(12, 31, 2023), 0.8},  // before the first row: the master's hours
      {"P", 0, 0.8},
      {"C", rt::date(1, 15, 2024), 1.0},   // a full-time code reads no history
  };
  HSL.clear();
  HSL.EMPLEADO = "KEEP";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.date));
    EXPECT_DOUBLE_EQ(O_FACTOR_HSL(c.code, c.date), c.factor);
  }
  EXPECT_EQ(HSL.EMPLEADO.trim(), "KEEP");  // the caller's buffer is not moved
  EXPECT_TRUE(traceRows().empty());
}

TEST_F(VeksFactorAtADate, AFailedReadIsTracedAndCounted) {
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DROP TABLE HSL", error)) << error;
  const auto before = readFailures();
  EXPECT_DOUBLE_EQ(O_FACTOR_HSL("P", rt::date(3, 1, 2024)), 0.8);
  EXPECT_EQ(readFailures(), before + 1);
  const auto rows = traceRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rfind(" O_FACTOR_HSL ERROR LEYENDO HSL ", 0), 0u) << rows[0];
}

class VeksLookups : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    index("CIA1", "CCOSTO", "1");
    index("CIA1", "DIVISION", "");
    index("CIA2", "AREA", "1");
    GLO.CIAUSR = "CIA1 ";
  }
  void TearDown() override {
    GLO.CIAUSR = "";
    TRC.clear();
    invalidateRunCaches();
    test::DbTest::TearDown();
  }
  static void index(const char* company, const char* name, const char* hierarchy) {
    TRC.clear();
    TRC.COMPANIA = company;
    TRC.INDICE = name;
    TRC.INDJERARQUIA = hierarchy;
    ASSERT_EQ(TRC.add(), data::kNoError);
  }
};

TEST_F(VeksLookups, StructureIndexOfTheUsersCompany) {
  struct Case {
    const char* index;
    const char* result;
  };
  const std::vector<Case> cases{
      {"CCOSTO", "CCOSTO"}, {" ccosto  ", "CCOSTO"}, {"DIVISION", "DIVISION"},
      {"AREA", ""},  // defined for another company only
      {"OFICIO", ""}, {"", ""},
  };
  TRC.clear();
  TRC.INDICE = "KEEP";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(VERDTR(c.index), c.result);
  }
  EXPECT_EQ(TRC.INDICE.str(), "KEEP");  // the caller's buffer is not moved
  GLO.CIAUSR = "CIA2";
  EXPECT_EQ(VERDTR("AREA"), "AREA");
  EXPECT_EQ(VERDTR("CCOSTO"), "");
  EXPECT_TRUE(traceRows().empty());
}

// The generic tables: a labour's rate, read as a number, whatever the case and blanks of the
// three keys; anything else 0. A table that cannot be read is a failed read, counted.
TEST_F(VeksLookups, GenericTableValues) {
  TGE.clear();
  TGE.TABLA = "Tge:Labor";
  TGE.CODIGO = "L1";
  TGE.CAMPO = "Tge:LabValor";
  TGE.VALOR = " 7.5 ";
  ASSERT_EQ(TGE.add(), data::kNoError);
  TGE.CODIGO = "L2";
  TGE.VALOR = "siete";
  ASSERT_EQ(TGE.add(), data::kNoError);
  struct Case {
    const char* table;
    const char* code;
    const char* field;
    double value;
  };
  const std::vector<Case> cases{
      {"Tge:Labor", "L1", "Tge:LabValor", 7.5},
      {" tge:labor", "l1 ", "TGE:LABVALOR", 7.5},
      {"Tge:Labor", "L2", "Tge:LabValor", 0},  // not a number
      {"Tge:Labor", "L3", "Tge:LabValor", 0},  // not configured
      {"Tge:Labor", "", "Tge:LabValor", 0},
      {"", "L1", "Tge:LabValor", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "/" + c.code);
    EXPECT_EQ(VERTGE(c.table, c.code, c.field), c.value);
  }
  EXPECT_TRUE(traceRows().empty());
  invalidateRunCaches();
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DROP TABLE TGE", error)) << error;
  const std::uint64_t before = readFailures();
  EXPECT_EQ(VERTGE("Tge:Labor", "L1", "Tge:LabValor"), 0.0);
  EXPECT_EQ(readFailures(), before + 1);
}

// The employee variables: the EMV row of the employee and the variable, as stored (leading blanks
// kept), whatever the blanks and case of the two arguments; another employee's row, an unknown
// variable or a blank name answer blank. The EMV buffer the procedures read stays on its row. A
// table that cannot be read is a failed read, counted, and answers blank.
TEST_F(VeksLookups, EmployeeVariables) {
  EMV.clear();
  EMV.EMPLEADO = "E1";
  EMV.VARIABLE_ = "BONO";
  EMV.DATO = " 1500.5";
  ASSERT_EQ(EMV.add(), data::kNoError);
  EMV.VARIABLE_ = "PERSONAS";
  EMV.DATO = "2";
  ASSERT_EQ(EMV.add(), data::kNoError);
  EMV.EMPLEADO = "E2";
  EMV.VARIABLE_ = "BONO";
  EMV.DATO = "99";
  ASSERT_EQ(EMV.add(), data::kNoError);
  // The procedures' buffer on E2's row.
  EMV.clear();
  EMV.EMPLEADO = "E2";
  EMV.VARIABLE_ = "BONO";
  ASSERT_EQ(EMV.get(EMV.EMVLLAVE), data::kNoError);
  struct Case {
    const char* employee;
    const char* name;
    const char* value;
  };
  const std::vector<Case> cases{
      {"E1", "BONO", " 1500.5"},
      {" E1 ", "bono ", " 1500.5"},
      {"E1", "PERSONAS", "2"},
      {"E2", "BONO", "99"},
      {"E3", "BONO", ""},
      {"E1", "OTRA", ""},
      {"E1", "  ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.employee) + "/" + c.name);
    EXPECT_EQ(O_VAREMP(c.employee, c.name), c.value);
  }
  EXPECT_EQ(EMV.DATO.raw(), "99");
  EXPECT_TRUE(traceRows().empty());
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DROP TABLE EMV", error)) << error;
  const std::uint64_t before = readFailures();
  EXPECT_EQ(O_VAREMP("E1", "BONO", 0), "");
  EXPECT_EQ(readFailures(), before + 1);
}

// The row of a structure index's value: the company-wide DTS row first, else the DTX row of the
// user's company (CIA1); with neither the DTX buffer is cleared. The index is the field name in
// upper case, the value trimmed; each side's buffer carries the row read.
//   DTS CCOSTO/100 "E"; DTX CIA1 CCOSTO/100 "X" (hidden by DTS) and CIA1 CCOSTO/200 "E",
//   CIA2 CCOSTO/300 "E"; DTS OFICIO/100 "N" (another index, same code).
TEST_F(VeksLookups, StructureValueFromDtsElseDtxOfTheCompany) {
  exec("INSERT INTO DTS (INDICE, CODIGO, DESCRIPCION, IND_CIUDAD) VALUES"
       " ('CCOSTO', '100', 'Administracion', 'E'), ('OFICIO', '100', 'Contador', 'N')");
  exec("INSERT INTO DTX (COMPANIA, INDICE, CODIGO, DESCRIPCION, IND_CIUDAD) VALUES"
       " ('CIA1', 'CCOSTO', '100', 'Otra', 'X'), ('CIA1', 'CCOSTO', '200', 'Planta', 'E'),"
       " ('CIA2', 'CCOSTO', '300', 'Bodega', 'E')");
  struct Case {
    const char* value;
    const char* field;
    std::uint8_t result;
    const char* dts;  // DTS:IND_CIUDAD after the call
    const char* dtx;  // DTX:IND_CIUDAD after the call ("?" as the case left it: not moved)
  };
  const std::vector<Case> cases{
      {"100", "Ccosto", 1, "E", "?"},
      {" 100 ", "CCOSTO", 1, "E", "?"},
      {"100", "Oficio", 1, "N", "?"},
      {"200", "Ccosto", 0, "", "E"},
      {"300", "Ccosto", 0, "", ""},  // only another company's
      {"400", "Ccosto", 0, "", ""},
  };
  for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from what the run kept
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.value) + "/" + c.field + (pass == 0 ? "" : " kept"));
      DTS.clear();
      DTX.clear();
      DTX.IND_CIUDAD = "?";  // a neither-row answer clears it
      EXPECT_EQ(O_TRAEDST_DTX("NVN", c.value, c.field), c.result);
      EXPECT_EQ(DTS.IND_CIUDAD.trim(), c.dts);
      EXPECT_EQ(DTX.IND_CIUDAD.trim(), c.dtx);
    }
  }
  EXPECT_EQ(DTX.DESCRIPCION.trim(), "");
  EXPECT_EQ(O_TRAEDST_DTX("MLQ", "200", "Ccosto"), 0);
  EXPECT_EQ(DTX.DESCRIPCION.trim(), "Planta");
  EXPECT_TRUE(traceRows().empty());
  // A table that cannot be read is a failed read, counted, and answers as if no row existed.
  invalidateRunCaches();
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DROP TABLE DTX", error)) << error;
  const std::uint64_t before = readFailures();
  DTX.IND_CIUDAD = "E";
  EXPECT_EQ(O_TRAEDST_DTX("NVN", "200", "Ccosto"), 0);
  EXPECT_EQ(DTX.IND_CIUDAD.trim(), "");
  EXPECT_EQ(readFailures(), before + 1);
  EXPECT_EQ(O_TRAEDST_DTX("NVN", "100", "Ccosto"), 1);  // DTS still answers
}

}  // namespace
}  // namespace tobra::veks
