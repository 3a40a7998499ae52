// A walk of the employee's vacation rows through the VAC buffer: within his scope it is answered
// from the rows the library keeps for him, leaving the buffer, the row last read and the error
// state as the database's walk leaves them; a write to VAC, an undone transaction or the next
// employee makes them read again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/common/employee_vacations.h"
#include "platform/data/errors.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/vacation.h"
#include "platform/veks/employee_scope.h"
#include "platform/veks/sql_literal.h"
#include "support/db_fixture.h"

namespace tobra::concepts {
namespace {

class EmployeeVacationsWalk : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    EMP.clear();
    EMP.EMPLEADO = "E1";
    // E1: 2024/2 and 2024/1 (read in year and sequence order: 1 then 2); E2: one of his own.
    record("E1", 2, rt::date(7, 10, 2024));
    record("E1", 1, rt::date(3, 4, 2024));
    record("E2", 1, rt::date(5, 6, 2024));
  }
  static void record(const char* employee, int sequence, rt::Day leave) {
    static thread_local VAC_Table writer;
    writer.clear();
    writer.EMPLEADO = employee;
    writer.ANO = 2024;
    writer.CNS = static_cast<std::int16_t>(sequence);
    writer.F_SAL_R = leave;
    writer.F_REG_R = leave + 5;
    writer.ESTADO = "1";
    ASSERT_EQ(writer.add(), data::kNoError);
  }
  static void behindTheLibrary(const std::string& statement) {
    std::string error;
    ASSERT_TRUE(data::connection()->exec(statement, error)) << error;
  }
  // What a walk saw (the leave date of each row) and what it left behind.
  struct Walk {
    std::vector<rt::Day> leaves;
    int end = 0;
    rt::Day bufferLeave = 0;
    long long lastRowid = 0;
    int errorCode = 0;
    std::string errorFile;
    int nextAfter = 0;
  };
  static Walk walk() {
    Walk w;
    EmployeeVacations rows;
    const std::string statement = "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = " +
                                  veks::FNSQLFMT(EMP.EMPLEADO) + " ORDER BY VAC.ANO,VAC.CNS";
    EXPECT_EQ(rows.send(statement, true), data::kNoError);
    while ((w.end = rows.next()) == data::kNoError) w.leaves.push_back(VAC.F_SAL_R);
    w.bufferLeave = VAC.F_SAL_R;
    w.lastRowid = VAC.lastRowid();
    w.errorCode = data::errorCode();
    w.errorFile = data::errorFile();
    w.nextAfter = VAC.next();
    return w;
  }
  static void expectSame(const Walk& a, const Walk& b) {
    EXPECT_EQ(a.leaves, b.leaves);
    EXPECT_EQ(a.end, b.end);
    EXPECT_EQ(a.bufferLeave, b.bufferLeave);
    EXPECT_EQ(a.lastRowid, b.lastRowid);
    EXPECT_EQ(a.errorCode, b.errorCode);
    EXPECT_EQ(a.errorFile, b.errorFile);
    EXPECT_EQ(a.nextAfter, b.nextAfter);
  }
};

TEST_F(EmployeeVacationsWalk, KeptRowsAnswerAsTheDatabaseUntilAWriteOrTheNextEmployee) {
  const rt::Day march4 = rt::date(3, 4, 2024), july10 = rt::date(7, 10, 2024);
  const Walk database = walk();  // outside any scope: the database's walk
  EXPECT_EQ(database.leaves, (std::vector<rt::Day>{march4, july10}));
  EXPECT_EQ(database.bufferLeave, july10);
  EXPECT_EQ(database.errorCode, data::kNoCurrentRecord);
  {
    const veks::EmployeeScope employee;
    expectSame(walk(), database);  // read now and kept
    behindTheLibrary("DELETE FROM VAC WHERE CNS = 2");
    expectSame(walk(), database);  // answered from the kept rows
    EMP.EMPLEADO = "E2";
    EXPECT_EQ(walk().leaves, (std::vector<rt::Day>{rt::date(5, 6, 2024)}));
    EMP.EMPLEADO = "E1";
    // The library writes VAC: read again, without the row removed behind its back.
    record("E1", 3, rt::date(9, 1, 2024));
    EXPECT_EQ(walk().leaves, (std::vector<rt::Day>{march4, rt::date(9, 1, 2024)}));
    {
      data::Transaction undone;
      record("E1", 4, rt::date(11, 2, 2024));
      EXPECT_EQ(walk().leaves.size(), 3u);
      undone.rollback();
    }
    EXPECT_EQ(walk().leaves.size(), 2u);  // the row went with its transaction
    behindTheLibrary("DELETE FROM VAC WHERE CNS = 3");
    EXPECT_EQ(walk().leaves.size(), 2u);
  }
  const veks::EmployeeScope nextEmployee;
  const Walk next = walk();
  EXPECT_EQ(next.leaves, (std::vector<rt::Day>{march4}));
  EXPECT_EQ(next.bufferLeave, march4);
  // No rows at all: the buffer stays as it was, no row was read.
  EMP.EMPLEADO = "E9";
  VAC.F_SAL_R = 123;
  const Walk none = walk();
  EXPECT_TRUE(none.leaves.empty());
  EXPECT_EQ(none.bufferLeave, 123);
  EXPECT_EQ(none.lastRowid, 0);
  EXPECT_EQ(none.errorCode, data::kNoCurrentRecord);
}

}  // namespace
}  // namespace tobra::concepts
