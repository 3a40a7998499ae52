// Grouping sums over the run's movements (queue, database, another employee, owner of a load)
// and over earlier liquidations (date window, payroll type and class, run identity excluded),
// the load of the accumulated amounts, and run messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/groupings.h"
#include "platform/data/tables/movements.h"
#include "platform/veks/bases.h"
#include "platform/veks/employee_scope.h"
#include "platform/veks/groupings.h"
#include "platform/veks/messages.h"
#include "platform/veks/movements.h"
#include "platform/veks/read_failures.h"
#include "support/builders.h"
#include "support/db_fixture.h"

namespace tobra::veks {
namespace {

rt::Day d2024(int month, int day) { return rt::date(month, day, 2024); }

class VeksBases : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    EMP.clear();
    EMP.EMPLEADO = "E1";
    test::setRunIdentity("Q", "N", "2024", "07", "01");
    GLO.F_INICIAL = d2024(7, 1);
    GLO.F_FINAL = d2024(7, 15);
    // BA = 0100 + 100 %, 0200 - 50 %, 0300 + 25 %.
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES "
         "('BA','0100','+',100), ('BA','0200','-',50), ('BA','0300','+',25)");
    O_CARGARCAD();
  }
  void exec(const std::string& sql) {
    std::string error;
    ASSERT_TRUE(data::connection()->exec(sql, error)) << error;
  }
  void queue(const char* conceptCode, double hours, double value) {
    GLO.QMLQ.clearBuffer();
    GLO.QMLQ.CONCEPTO = conceptCode;
    GLO.QMLQ.HORAS = hours;
    GLO.QMLQ.VALOR = value;
    GLO.QMLQ.add();
  }
  void movements() {
    exec("INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, ESTADO,"
         " HORAS, VALOR) VALUES "
         "('Q','N','2024','07','01','E1','0100','',1,100),"
         "('Q','N','2024','07','01','E1','0100','2',1,50),"
         "('Q','N','2024','07','01','E1','0100','1',1,1000),"   // pending: not counted
         "('Q','N','2024','07','01','E1','0200','',2,40),"
         "('Q','N','2024','07','02','E1','0100','',1,9999),"    // another period
         "('Q','N','2024','07','01','E2','0100','',3,300)");
  }
  void accrual(const char* employee, const char* type, const char* month, const char* period,
               const char* conceptCode, rt::Day paid, rt::Time time, double hours, double value) {
    static thread_local ACU_Table writer;
    writer.clear();
    writer.EMPLEADO = employee;
    writer.TIPO_NOM = type;
    writer.CLASE_NOM = "N";
    writer.ANO = "2024";
    writer.MES = month;
    writer.PERIODO = period;
    writer.CONCEPTO = conceptCode;
    writer.F_P = data::DateTime{paid, time};
    writer.HORAS = hours;
    writer.VALOR = value;
    ASSERT_EQ(writer.add(), data::kNoError);
  }
  void accruals() {
    accrual("E1", "Q", "06", "01", "0100", d2024(6, 15), 0, 10, 100);                    // r1
    accrual("E1", "Q", "06", "02", "0200", d2024(6, 30), 0, 4, 40);                      // r2
    accrual("E1", "M", "06", "01", "0100", d2024(6, 20), 0, 1, 1000);                    // r3
    accrual("E1", "Q", "07", "01", "0100", d2024(7, 1), 0, 1, 5000);                     // r4 run
    accrual("E1", "Q", "05", "02", "0100", d2024(5, 31), 0, 1, 7);                       // r5
    accrual("E2", "Q", "06", "01", "0100", d2024(6, 15), 0, 1, 333);                     // r6
    accrual("E1", "Q", "06", "01", "0300", d2024(6, 15), rt::makeTime(13, 45, 0), 8, 80);  // r7
  }
};

TEST_F(VeksBases, BaselqFromTheQueueOfTheCurrentEmployee) {
  movements();  // the queue wins over the table for the current employee
  queue("0100", 10, 1000);
  queue("0200", 4, 400);
  queue("0300", 8, 400);
  queue("0400", 1, 5000);  // not a member
  // Value: 1000 - 400 x 0.5 + 400 x 0.25 = 900; hours: 10 - 2 + 2 = 10.
  EXPECT_DOUBLE_EQ(O_BASELQ("BA", "E1", 0), 900);
  EXPECT_DOUBLE_EQ(O_BASELQ("ba", " E1", 1, 123.0), 10);
  EXPECT_DOUBLE_EQ(O_BASELQ("", "E1", 0), 0);
  EXPECT_DOUBLE_EQ(O_BASELQ("ZZ", "E1", 0), 0);
  EXPECT_EQ(GLO.QMLQ.records(), 4u);
}

TEST_F(VeksBases, BaselqLoadsAnEmptyQueueAndSeesLaterPostings) {
  movements();
  // Run identity, E1, ESTADO blank or "2": 100 + 50 - 40 x 0.5 = 130.
  EXPECT_DOUBLE_EQ(O_BASELQ("BA", "E1", 0), 130);
  EXPECT_EQ(GLO.QMLQ.records(), 3u);
  EXPECT_DOUBLE_EQ(O_BASELQ("BA", "E1", 1), 1 + 1 - 1);  // hours 1 + 1 - 2 x 0.5
  // A posting of the writer is seen by the next sum: 130 + 70.
  GLO.TAB_C.clearBuffer();
  GLO.TAB_C.Concepto = "0100";
  GLO.TAB_C.Tipo = "1";
  GLO.W_VLR_LIQ = 70;
  O_MVTLIQ();
  EXPECT_DOUBLE_EQ(O_BASELQ("BA", "E1", 0), 200);
}

TEST_F(VeksBases, BaselqOfAnotherEmployee) {
  movements();
  queue("0100", 10, 1000);
  // Another employee while the queue holds E1's rows: MLQ directly, queue untouched.
  EXPECT_DOUBLE_EQ(O_BASELQ("BA", "E2", 0), 300);
  EXPECT_EQ(GLO.QMLQ.records(), 1u);
  EXPECT_DOUBLE_EQ(O_BASELQ("BA", "E1", 0), 1000);
}

TEST_F(VeksBases, BaselqReloadsAQueueLoadedForAnotherOwner) {
  movements();
  // Empty queue: loaded for E2 (the alias walk), then asked for the current employee E1.
  EXPECT_DOUBLE_EQ(O_BASELQ("BA", "E2", 0), 300);
  EXPECT_EQ(GLO.QMLQ.records(), 1u);
  EXPECT_DOUBLE_EQ(O_BASELQ("BA", "E1", 0), 130);
  EXPECT_EQ(GLO.QMLQ.records(), 3u);
  // The identity switched to period 02 after a load for E1: reloaded for the new identity:
  // 9999 (0100 of period 02).
  GLO.PRD = "02";
  EXPECT_DOUBLE_EQ(O_BASELQ("BA", "E1", 0), 9999);
}

TEST_F(VeksBases, SalproWindowTypeClassAndRunIdentity) {
  accruals();
  struct Case {
    const char* name;
    const char* grouping;
    const char* employee;
    const char* type;
    const char* cls;
    rt::Day from, to;
    int mode;
    double expected;
  };
  const std::vector<Case> cases{
      // June, Q/N: r1 100 - r2 40 x 0.5 + r7 80 x 0.25 = 100 (r3 is type M).
      {"june", "BA", "E1", "Q", "N", d2024(6, 1), d2024(6, 30), 0, 100},
      // One day, both ends included, the date part of a date and time: r1 100 + r7 20.
      {"one day", "BA", "E1", "Q", "N", d2024(6, 15), d2024(6, 15), 0, 120},
      {"second half", "BA", "E1", "Q", "N", d2024(6, 16), d2024(6, 30), 0, -20},
      // Blank type and class match any: 100 - 20 + 1000 + 20.
      {"any payroll", "BA", "E1", "", " ", d2024(6, 1), d2024(6, 30), 0, 1100},
      {"type M", "BA", "E1", "m", "", d2024(6, 1), d2024(6, 30), 0, 1000},
      // May 31 .. July 31: r5 7 + 100 - 20 + 20; r4 is the run's own and never counts.
      {"run excluded", "BA", "E1", "Q", "N", d2024(5, 31), d2024(7, 31), 0, 107},
      // Hours: 10 - 4 x 0.5 + 8 x 0.25 = 10.
      {"hours", "BA", "E1", "Q", "N", d2024(6, 1), d2024(6, 30), 1, 10},
      {"0..0", "BA", "E1", "Q", "N", 0, 0, 0, 0},
      {"to before from", "BA", "E1", "Q", "N", d2024(6, 30), d2024(6, 1), 0, 0},
      {"blank grouping", "", "E1", "Q", "N", d2024(6, 1), d2024(6, 30), 0, 0},
      {"other employee", "BA", "E2", "Q", "N", d2024(6, 1), d2024(6, 30), 0, 333},
  };
  auto run = [&](const char* source) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(source) + ": " + c.name);
      EXPECT_DOUBLE_EQ(O_SALPRO(c.grouping, c.employee, c.type, c.cls, c.from, c.to, c.mode),
                       c.expected);
    }
  };
  run("ACU");
  {
    // Inside an employee's scope a window within the one read last is answered from its rows.
    const EmployeeScope employee;
    run("ACU, one employee's scope");
  }
  // Loaded for E1 up to the end of July; E1's table rows are removed to prove the queue is read.
  O_CARGARACU(GLO.F_INICIAL, d2024(7, 31), "E1", "1");
  EXPECT_EQ(GLO.QACU.records(), 5u);  // r1 r2 r3 r5 r7 (r4 is the run's own)
  exec("DELETE FROM ACU WHERE EMPLEADO = 'E1'");
  run("QACU");
}

// Within the run's scope of one employee his accumulation rows are read once: every window is
// summed from them; another employee or the next scope reads the table again. A failed read is
// not kept.
TEST_F(VeksBases, SalproReadsAWindowOncePerEmployeeScope) {
  accruals();
  {
    const EmployeeScope employee;
    // May 31 .. July 31 (as in the table of cases): 107.
    EXPECT_DOUBLE_EQ(O_SALPRO("BA", "E1", "Q", "N", d2024(5, 31), d2024(7, 31), 0), 107);
    exec("DELETE FROM ACU WHERE EMPLEADO = 'E1'");
    EXPECT_DOUBLE_EQ(O_SALPRO("BA", "E1", "Q", "N", d2024(6, 1), d2024(6, 30), 0), 100);
    EXPECT_DOUBLE_EQ(O_SALPRO("BA", "E1", "Q", "N", d2024(6, 15), d2024(6, 15), 0), 120);
    // A wider window comes from the same rows: May 30 .. July 31 is 107 as well.
    EXPECT_DOUBLE_EQ(O_SALPRO("BA", "E1", "Q", "N", d2024(5, 30), d2024(7, 31), 0), 107);
    EXPECT_DOUBLE_EQ(O_SALPRO("BA", "E2", "Q", "N", d2024(6, 1), d2024(6, 30), 0), 333);
  }
  accruals();
  {
    const EmployeeScope nextEmployee;
    exec("ALTER TABLE ACU RENAME TO ACU_APARTE");
    EXPECT_DOUBLE_EQ(O_SALPRO("BA", "E1", "Q", "N", d2024(6, 1), d2024(6, 30), 0), 0);
    exec("ALTER TABLE ACU_APARTE RENAME TO ACU");
    EXPECT_DOUBLE_EQ(O_SALPRO("BA", "E1", "Q", "N", d2024(6, 15), d2024(6, 15), 0), 120);
  }
}

// In one employee's scope the load up to a date and the sums of windows come from one read of
// his rows, so rows removed behind the library's back are still seen; a row the library adds, or
// an undone transaction, makes them read again at once.
TEST_F(VeksBases, LoadAndSumsShareTheEmployeesRowsUntilAWrite) {
  accruals();
  const EmployeeScope employee;
  // Paid on or before 19 June: r5, r1, r7.
  O_CARGARACU(GLO.F_INICIAL, d2024(6, 19), "E1", "1");
  EXPECT_EQ(GLO.QACU.records(), 3u);
  exec("DELETE FROM ACU WHERE EMPLEADO = 'E1'");
  // June beyond the load, from the kept rows: 100 (as in the table of cases).
  EXPECT_DOUBLE_EQ(O_SALPRO("BA", "E1", "Q", "N", d2024(6, 1), d2024(6, 30), 0), 100);
  // The library adds 0100 of 10 June, 50: E1 now has that row alone.
  accrual("E1", "Q", "06", "01", "0100", d2024(6, 10), 0, 1, 50);
  EXPECT_DOUBLE_EQ(O_SALPRO("BA", "E1", "Q", "N", d2024(6, 1), d2024(6, 30), 0), 50);
  {
    data::Transaction undone;
    accrual("E1", "Q", "06", "01", "0100", d2024(6, 11), 0, 1, 5);
    EXPECT_DOUBLE_EQ(O_SALPRO("BA", "E1", "Q", "N", d2024(6, 1), d2024(6, 30), 0), 55);
    undone.rollback();
  }
  EXPECT_DOUBLE_EQ(O_SALPRO("BA", "E1", "Q", "N", d2024(6, 1), d2024(6, 30), 0), 50);
  O_CARGARACU(GLO.F_INICIAL, d2024(6, 19), "E1", "1");
  EXPECT_EQ(GLO.QACU.records(), 1u);
}

// A payment date that does not read as a date is compared by the database as the text it is:
// 'XYZ' comes after every date, so no load up to a date takes it, inside a scope as outside.
TEST_F(VeksBases, AnUnreadablePaymentDateIsSelectedAsTheDatabaseDoes) {
  accruals();
  exec("INSERT INTO ACU (EMPLEADO, TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, CONCEPTO, F_P, VALOR)"
       " VALUES ('E1', 'Q', 'N', '2024', '05', '01', '0100', 'XYZ', 1)");
  O_CARGARACU(GLO.F_INICIAL, d2024(6, 19), "E1", "1");
  EXPECT_EQ(GLO.QACU.records(), 3u);  // r5, r1, r7
  const EmployeeScope employee;
  O_CARGARACU(GLO.F_INICIAL, d2024(6, 19), "E1", "1");
  EXPECT_EQ(GLO.QACU.records(), 3u);
  EXPECT_DOUBLE_EQ(O_SALPRO("BA", "E1", "Q", "N", d2024(6, 1), d2024(6, 30), 0), 100);
}

TEST_F(VeksBases, CargaracuUpToTheDateInPaymentOrder) {
  accruals();
  O_CARGARACU(GLO.F_INICIAL, d2024(6, 19), "E1", "1");
  // Paid on or before 19 June: r5 (31 May), r1 and r7 (15 June, r7 later in the day).
  ASSERT_EQ(GLO.QACU.records(), 3u);
  GLO.QACU.get(1);
  EXPECT_EQ(GLO.QACU.F_P, d2024(5, 31));
  EXPECT_DOUBLE_EQ(GLO.QACU.VALOR, 7);
  GLO.QACU.get(3);
  EXPECT_EQ(GLO.QACU.CONCEPTO.trim(), "0300");
  EXPECT_EQ(GLO.QACU.F_P, d2024(6, 15));
  EXPECT_EQ(GLO.QACU.TIPO_NOM.trim(), "Q");
  EXPECT_EQ(GLO.QACU.MES.trim(), "06");
  EXPECT_DOUBLE_EQ(GLO.QACU.HORAS, 8);
  // A window beyond the load reads the table: June = 100 (as in the table of cases).
  EXPECT_DOUBLE_EQ(O_SALPRO("BA", "E1", "Q", "N", d2024(6, 1), d2024(6, 30), 0), 100);
}

TEST_F(VeksBases, UnreadableTablesSumNothingAndAreTraced) {
  accruals();
  movements();
  exec("DROP TABLE MLQ");
  exec("DROP TABLE ACU");
  EXPECT_DOUBLE_EQ(O_BASELQ("BA", "E1", 0), 0);
  EXPECT_EQ(GLO.QMLQ.records(), 0u);
  EXPECT_DOUBLE_EQ(O_SALPRO("BA", "E1", "Q", "N", d2024(6, 1), d2024(6, 30), 0), 0);
  O_CARGARACU(GLO.F_INICIAL, d2024(7, 31), "E1", "1");
  EXPECT_EQ(GLO.QACU.records(), 0u);
  auto trace = traceRows();
  ASSERT_EQ(trace.size(), 3u);
  EXPECT_EQ(trace[0].rfind(" O_BASELQ ERROR LEYENDO MLQ ", 0), 0u) << trace[0];
  EXPECT_EQ(trace[1].rfind(" O_SALPRO ERROR LEYENDO ACU ", 0), 0u) << trace[1];
  EXPECT_EQ(trace[2].rfind(" O_CARGARACU ERROR LEYENDO ACU ", 0), 0u) << trace[2];
}

TEST_F(VeksBases, CreamgWritesTheMessageAndItsTraceRow) {
  GLO.TAB_C.clearBuffer();
  GLO.TAB_C.Concepto = "0100";
  O_CREAMG("Empleado sin salario definido");
  static thread_local MSJ_Table reader;
  ASSERT_EQ(reader.sql("SELECT * FROM MSJ"), data::kNoError);
  ASSERT_EQ(reader.next(), data::kNoError);
  EXPECT_EQ(reader.EMPLEADO.str(), "E1");
  EXPECT_EQ(reader.CONCEPTO.str(), "0100");
  EXPECT_EQ(reader.TEXTO.str(), "Empleado sin salario definido");
  EXPECT_GT(reader.CNSMSJ, 0);
  EXPECT_EQ(reader.next(), data::kNoCurrentRecord);
  auto trace = traceRows();
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0], " MENSAJE E1 Empleado sin salario definido");
}

// What was paid in advance on a grouping for the days of a window, whatever the run: the
// movements dated by the days they pay after their own period (FECHA_INICIO after F_LIQ, with or
// without a time) whose days meet the window from the first to the last day, for the share of
// their days inside it, of the payroll type and class when given, of the loan when the
// reference names one; state "1" never counts. A movement of the window's period that pays no
// days in advance (no days, or days not after its date) does not count, nor does a movement
// dated by days after its period without the writer's mark of an advance (its first day at
// 00:00:00.00, its last at 23:59:59.99): a vacation pay for 2-12 July (5,000, no time; 6,000
// with the first time only). (This test summed before the movements dated in the window, which
// is not where the writer dates an advance.)
TEST_F(VeksBases, BaseMlqfSumsTheGroupingOverTheMovementsOfTheDates) {
  exec("INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, ESTADO,"
       " N_PRESTAMO, F_LIQ, FECHA_INICIO, FECHA_FINAL, HORAS, VALOR) VALUES "
       "('Q','N','2024','06','02','E1','0100','',  '',  '20240630', '20240701 00:00:00.00','20240705 23:59:59.99', 1, 100),"
       "('Q','N','2024','06','02','E1','0100','2', 'P1','20240630 10:30:00.00',"
       " '20240715 00:00:00.00', '20240715 23:59:59.99', 2, 50),"
       "('Q','N','2024','06','02','E1','0100','1', '',  '20240630', '20240701 00:00:00.00','20240710 23:59:59.99', 4, 1000),"
       "('Q','N','2024','06','02','E1','0200','',  '',  '20240630', '20240701 00:00:00.00','20240701 23:59:59.99', 4, 40),"
       "('Q','N','2024','06','02','E1','0100','',  '',  '20240630', '20240716 00:00:00.00','20240731 23:59:59.99', 1, 9999),"
       "('Q','N','2024','07','01','E1','0100','',  '',  '20240705', NULL, NULL, 1, 8888),"
       "('Q','N','2024','07','01','E1','0100','',  '',  '20240715', '20240703 00:00:00.00','20240703 23:59:59.99', 1, 7777),"
       "('Q','N','2024','06','02','E2','0100','',  '',  '20240630', '20240701 00:00:00.00','20240705 23:59:59.99', 1, 300),"
       "('M','N','2024','06','01','E1','0100','',  '',  '20240630', '20240701 00:00:00.00','20240705 23:59:59.99', 1, 70),"
       "('Q','N','2024','06','02','E1','0300','',  'P1','20240630', '20240712 00:00:00.00','20240712 23:59:59.99', 8, 400),"
       "('Q','N','2024','06','02','E1','0100','',  '',  '20240630', '20240711 00:00:00.00','20240720 23:59:59.99', 2, 1000),"
       "('Q','N','2024','06','02','E1','0100','',  '',  '20240630', '20240702','20240712', 80, 5000),"
       "('Q','N','2024','06','02','E1','0100','',  '',  '20240630', '20240702 00:00:00.00','20240712', 80, 6000)");
  TBW_Group none;
  TBW_Group loan;
  loan.N_Prestamo = "P1";
  struct Case {
    const char* what;
    const char* grouping;
    const char* type;
    rt::Day from, to;
    std::int32_t mode;
    const TBW_Group* reference;
    double want;
  };
  const rt::Day first = d2024(7, 1), last = d2024(7, 15);
  const std::vector<Case> cases = {
      // 100 + 50 - 40 x 50 % + 400 x 25 % + 1,000 x 5 / 10 (11-15 of 11-20 July) = 730 (state
      // "1", days after the window, no advance, E2, type M out).
      {"values of the window", "BA", "Q", first, last, 0, &none, 730},
      // The same and type M's 70.
      {"any payroll type", "BA", "", first, last, 0, &none, 800},
      // 1 + 2 - 4 x 50 % + 8 x 25 % + 2 x 5 / 10 = 4.
      {"hours", "BA", "Q", first, last, 1, &none, 4},
      // 50 + 400 x 25 % = 150.
      {"one loan", "BA", "Q", first, last, 0, &loan, 150},
      // 15 July: 50 and 1,000 x 1 / 10.
      {"one day", "BA", "Q", last, last, 0, &none, 150},
      {"dates reversed", "BA", "Q", last, first, 0, &none, 0},
      {"grouping without members", "ZZ", "Q", first, last, 0, &none, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(O_BASEMLQF(c.grouping, "E1", c.type, c.type[0] ? "N" : "", c.from, c.to,
                                c.mode, 0, *c.reference),
                     c.want);
  }
  EXPECT_TRUE(traceRows().empty());

  // A read that fails sums 0, is traced and counted.
  const auto failures = readFailures();
  exec("DROP TABLE MLQ");
  EXPECT_EQ(O_BASEMLQF("BA", "E1", "Q", "N", first, last, 0, 0, none), 0.0);
  EXPECT_EQ(readFailures(), failures + 1);
  const auto trace = traceRows();
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].rfind(" O_BASEMLQF ERROR LEYENDO MLQ ", 0), 0u) << trace[0];
}

// O_SALPROLQ: the liquidations of the pay periods that end inside the window, the current run's
// among them, each movement by its own period's calendar row.
TEST_F(VeksBases, SalprolqSumsTheLiquidationsOfThePayPeriods) {
  exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES "
       "('Q','N','2024','06','02','20240616','20240630'),"
       "('Q','N','2024','07','01','20240701','20240715'),"
       "('Q','N','2024','07','02','20240716','20240731'),"
       "('M','N','2024','07','01','20240701','20240731')");
  exec("INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, ESTADO,"
       " F_LIQ, HORAS, VALOR) VALUES "
       "('Q','N','2024','06','02','E1','0100','',  '20240710', 8, 800),"   // period of June
       "('Q','N','2024','07','01','E1','0100','',  '20240701', 1, 100),"   // the current run
       "('Q','N','2024','07','01','E1','0100','2', '20240701', 1, 50),"
       "('Q','N','2024','07','01','E1','0100','1', '20240701', 4, 1000),"  // pending: not counted
       "('Q','N','2024','07','01','E1','0200','',  '20240701', 4, 40),"
       "('Q','N','2024','07','02','E1','0300','',  '20240630', 8, 400),"   // ends 31 July
       "('Q','N','2024','07','01','E2','0100','',  '20240701', 3, 300),"   // another employee
       "('M','N','2024','07','01','E1','0100','',  '20240701', 1, 70),"    // type M, ends 31 July
       "('Q','N','2024','05','01','E1','0100','',  '20240701', 1, 5555)"); // no calendar row
  struct Case {
    const char* what;
    const char* grouping;
    const char* type;
    rt::Day from, to;
    std::int32_t mode;
    double want;
  };
  const std::vector<Case> cases = {
      // Period 01 of July: 100 + 50 - 40 x 50 % = 130 (its own dates, not the movement's).
      {"the current run's period", "BA", "Q", d2024(7, 1), d2024(7, 15), 0, 130},
      {"hours", "BA", "Q", d2024(7, 1), d2024(7, 15), 1, 0},  // 1 + 1 - 4 x 50 %
      // July's periods of type Q: 130 + 400 x 25 % = 230; any type: and type M's 70.
      {"the month", "BA", "Q", d2024(7, 1), d2024(7, 31), 0, 230},
      {"the month, any type", "BA", "", d2024(7, 1), d2024(7, 31), 0, 300},
      // June's second half ends on the 30th: 800.
      {"an earlier period", "BA", "Q", d2024(6, 16), d2024(6, 30), 0, 800},
      {"dates reversed", "BA", "Q", d2024(7, 15), d2024(7, 1), 0, 0},
      {"no dates", "BA", "Q", 0, 0, 0, 0},
      {"grouping without members", "ZZ", "Q", d2024(7, 1), d2024(7, 31), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(O_SALPROLQ(c.grouping, "E1", c.type, c.type[0] ? "N" : "", c.from, c.to,
                                c.mode),
                     c.want);
  }
  EXPECT_TRUE(traceRows().empty());

  // A read that fails sums 0, is traced and counted.
  const auto failures = readFailures();
  exec("DROP TABLE CPR");
  EXPECT_EQ(O_SALPROLQ("BA", "E1", "Q", "N", d2024(7, 1), d2024(7, 31), 0), 0.0);
  EXPECT_EQ(readFailures(), failures + 1);
  const auto trace = traceRows();
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].rfind(" O_SALPROLQ ERROR LEYENDO MLQ ", 0), 0u) << trace[0];
}

}  // namespace
}  // namespace tobra::veks
