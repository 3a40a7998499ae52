// The fixture of the small value concepts (LQ016, LQ018, LQ022, LQ031, LQ037): the concept loop's
// state set by hand for one concept of one employee.
//
// Employee E1 of the monthly payroll M/N (cost centre C0, hired 1 January 2020), 30 days of 8
// hours a period and 240 hours a month, June 2026 (1 to 30), its calendar row with every period
// conditioner blank; hourly salary 10,000; no vacation; concept 0700 of type "1" under the
// procedure `policy`.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {

struct Var {
  std::string name, value, kind = "No";
};

class ValuesTest : public test::DbTest {
 protected:
  explicit ValuesTest(const char* policy) : policy_(policy) {}
  void SetUp() override {
    test::DbTest::SetUp();
    test::runPayroll("M", "N", "2026", "06", "01", rt::date(6, 1, 2026), rt::date(6, 30, 2026),
                     8, 30);
    TNM.HORS_POR_MES = 240;
    test::employeeWithSalary("E1", "UNO", "C0", 2400000);
    VSY.clear();
    VSY.CLASE_DIA = "H";
    GLO.W_SALH_ACT = 10000;
    GLO.W_VAC = 0;
    GLO.W_CCOSTO = "C0";
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0700";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = policy_;
    GLO.TAB_N.free();
    GLO.N_NVN = 0;
  }
  void TearDown() override {
    GLO.TAB_C.free();
    GLO.TAB_N.free();
    GLO.QMLQ.free();
    GLO.N_NVN = 0;
    test::DbTest::TearDown();
  }
  void startOver() {
    TearDown();
    SetUp();
  }
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) test::conceptVariable("0700", v.name, v.value, v.kind);
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }

 private:
  const char* policy_;
};

}  // namespace tobra::concepts
