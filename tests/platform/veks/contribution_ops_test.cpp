// The library's operations of the social-security contributions: the numbered system variables,
// the seniority table, the self-settlement's declared base and the absences valued at the
// previous month's base.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/seniority.h"
#include "platform/veks/self_settlement.h"
#include "platform/veks/seniority.h"
#include "platform/veks/settings.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::veks {
namespace {

using rt::date;
using test::exec;

class VeksContributionOps : public test::DbTest {
 protected:
  void TearDown() override {
    EMP.clear();
    TNM.clear();
    VSY.clear();
    TAG.clear();
    test::DbTest::TearDown();
  }
};

TEST_F(VeksContributionOps, NumberedSystemVariablesAsWholeNumbers) {
  VSY.clear();
  VSY.VAR_SYS_01 = 2000000.7;
  VSY.VAR_SYS_04 = 17;
  VSY.VAR_SYS_06 = -3.9;
  EXPECT_EQ(LEERVRBSYS(1), 2000000);  // the fraction cannot be expressed
  EXPECT_EQ(LEERVRBSYS(4), 17);
  EXPECT_EQ(LEERVRBSYS(6), -3);       // toward zero
  EXPECT_EQ(LEERVRBSYS(0), 0);
  EXPECT_EQ(LEERVRBSYS(7), 0);
  VSY.VAR_SYS_02 = 1e12;
  EXPECT_EQ(LEERVRBSYS(2), 2147483647);  // kept within 32 bits
  EXPECT_TRUE(traceRows().empty());
}

// The integration-factor table of class MX, in years: [0, 1) 1.0452, [1, 2) 1.0493,
// [2, 5) 1.0507; class CO [0, 99) 5. Hired 1 January 2024.
TEST_F(VeksContributionOps, SeniorityBracketOfTheRunsClass) {
  exec("INSERT INTO TAG (CLASE_ANTG, LIMITE_INF, LIMITE_SUP, VAR_ANTG_01, TP_PRIM) VALUES"
       " ('MX', 1, 2, 1.0493, 'F'), ('MX', 0, 1, 1.0452, 'F'), ('MX', 2, 5, 1.0507, 'F'),"
       " ('CO', 0, 99, 5, 'V')");
  const std::int32_t hired = date(1, 1, 2024);
  struct Case {
    const char* seniorityClass;
    std::int32_t end;
    std::int32_t daysPerYear;
    int found;
    double value;
    const char* why;
  } cases[] = {
      {"MX", date(12, 29, 2024), 365, 1, 1.0452, "364 days: under a year"},
      {"MX", date(12, 30, 2024), 365, 1, 1.0493, "365 days: the anniversary opens the next bracket"},
      {"MX", date(12, 30, 2024), 0, 1, 1.0493, "0 days a year count 365"},
      {"MX", date(12, 25, 2024), 360, 1, 1.0493, "360 days of a 360-day year"},
      {"mx ", date(6, 30, 2026), 360, 1, 1.0507, "the class trimmed, without regard to case"},
      {"MX", date(1, 1, 2034), 365, 0, 0, "beyond the last bracket: no row, buffer cleared"},
      {"CO", date(6, 30, 2026), 365, 1, 5, "another class"},
      {"", date(6, 30, 2026), 365, 0, 0, "no seniority class"},
      {"MX", date(12, 31, 2023), 365, 0, 0, "an end before the start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TAG.clear();
    TAG.VAR_ANTG_01 = 99;  // what an earlier look-up left
    GLO.CLASE_ANTG = c.seniorityClass;
    EXPECT_EQ(O_TBANTG(c.end, hired, c.daysPerYear), c.found);
    EXPECT_DOUBLE_EQ(TAG.VAR_ANTG_01, c.value);
  }
}

// Self-settlement lines: document C1, entity EPS001 branch 01, service S: May 2024 declared
// 1,500,000 over 30 days (50,000 a day; 6,250 an hour of 8), 60,000 paid; June 2024 declared
// 900,000 over 0 days.
class VeksSelfSettlement : public VeksContributionOps {
 protected:
  void SetUp() override {
    VeksContributionOps::SetUp();
    exec("INSERT INTO AMA (DOCTO_IDENT, EMP_SS, SUCURSAL, SERVICIO, ANO, MES, IBC, DIAS,"
         " VALOR_APORTE) VALUES ('C1', 'EPS001', '01', 'S', '2024', '05', 1500000, 30, 60000),"
         " ('C1', 'EPS001', '01', 'S', '2024', '06', 900000, 0, 36000),"
         " ('C1', 'EPS001', '01', 'S', '2023', '12', 1200000, 30, 48000)");
    TNM.clear();
    TNM.HRS_DIA = 8;
  }
};

TEST_F(VeksSelfSettlement, DeclaredBaseOfTheMonth) {
  struct Case {
    const char* entity;
    rt::Day from;
    const char* kind;
    double base, paid;
    const char* why;
  } cases[] = {
      {"EPS001", date(5, 1, 2024), "D", 50000, 60000, "per day: 1,500,000 / 30"},
      {"eps001", date(5, 20, 2024), "d", 50000, 60000, "any day of the month, any case"},
      {"EPS001", date(5, 1, 2024), "H", 6250, 60000, "per hour: 1,500,000 / (30 x 8)"},
      {"EPS001", date(6, 1, 2024), "D", 0, 36000, "a line without days has no daily base"},
      {"EPS001", date(7, 1, 2024), "D", 0, 0, "no line for the month"},
      {"EPS002", date(5, 1, 2024), "D", 0, 0, "another entity"},
      {"EPS001", date(5, 1, 2024), "X", 0, 0, "another kind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    GLO.QGCIG.VALOR = 123;  // what an earlier look-up left
    EXPECT_DOUBLE_EQ(O_IBCAMA("C1", c.entity, "01", "S", c.from, c.from, c.kind, 0), c.base);
    EXPECT_DOUBLE_EQ(GLO.QGCIG.VALOR, c.paid);
  }
  EXPECT_TRUE(traceRows().empty());
}

// E1 (document C1) enrolled with EPS001 branch 01 for service S, and with AFP009 for service P;
// absences of June 2024 at 8 hours a day: 16 hours from the 10th (2 days) and 4 hours on the
// 12th (half a day). May's declared base is 50,000 a day: 2.5 days are worth 125,000.
TEST_F(VeksSelfSettlement, AbsencesAtThePreviousMonthsBase) {
  EMP.clear();
  EMP.EMPLEADO = "E1";
  EMP.DOCTO_IDENT = "C1";
  exec("INSERT INTO ESE (EMP_SS, SUCURSAL, SERVICIO, EMPLEADO) VALUES ('EPS001', '01', 'S', 'E1'),"
       " ('AFP009', '01', 'P', 'E1')");
  auto absence = [](const char* employee, rt::Day first, double hours) {
    APE.clear();
    APE.EMPLEADO = employee;
    APE.AUSENCIA = "LN";
    APE.F_INI = first;
    APE.HORAS = hours;
    APE.HRS_DIA = 8;
    ASSERT_EQ(APE.add(), data::kNoError);
  };
  absence("E1", date(6, 10, 2024), 16);
  absence("E1", date(6, 12, 2024), 4);
  absence("E1", date(1, 8, 2024), 8);
  GLO.QGCIG.VALOR = 7;
  EXPECT_DOUBLE_EQ(O_AUSENIBC("E1", date(6, 1, 2024), date(6, 30, 2024), "S"), 125000);
  EXPECT_DOUBLE_EQ(GLO.QGCIG.VALOR, 7);  // the settlement buffer is left as it was
  // Only the 12th's half day inside the window.
  EXPECT_DOUBLE_EQ(O_AUSENIBC("E1", date(6, 12, 2024), date(6, 30, 2024), "S"), 25000);
  // January looks at December of the year before: 1,200,000 / 30 = 40,000 a day, one day.
  EXPECT_DOUBLE_EQ(O_AUSENIBC("E1", date(1, 1, 2024), date(1, 31, 2024), "S"), 40000);
  // No declared base for the pension enrolment, no enrolment for service R, no absence in July.
  EXPECT_DOUBLE_EQ(O_AUSENIBC("E1", date(6, 1, 2024), date(6, 30, 2024), "P"), 0);
  EXPECT_DOUBLE_EQ(O_AUSENIBC("E1", date(6, 1, 2024), date(6, 30, 2024), "R"), 0);
  EXPECT_DOUBLE_EQ(O_AUSENIBC("E1", date(7, 1, 2024), date(7, 31, 2024), "S"), 0);
  // Another employee than the one in the buffer: the document is read.
  exec("INSERT INTO EMP (EMPLEADO, DOCTO_IDENT) VALUES ('E2', 'C1')");
  exec("INSERT INTO ESE (EMP_SS, SUCURSAL, SERVICIO, EMPLEADO) VALUES ('EPS001', '01', 'S', 'E2')");
  absence("E2", date(6, 3, 2024), 8);
  EXPECT_DOUBLE_EQ(O_AUSENIBC("E2", date(6, 1, 2024), date(6, 30, 2024), "S"), 50000);
  EXPECT_TRUE(traceRows().empty());
  // Absences that cannot be read are traced and value nothing.
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DROP TABLE APE", error)) << error;
  EXPECT_DOUBLE_EQ(O_AUSENIBC("E1", date(6, 1, 2024), date(6, 30, 2024), "S"), 0);
  ASSERT_EQ(traceRows().size(), 1u);
  EXPECT_EQ(traceRows()[0].rfind(" O_AUSENIBC ERROR LEYENDO APE", 0), 0u) << traceRows()[0];
}

}  // namespace
}  // namespace tobra::veks
