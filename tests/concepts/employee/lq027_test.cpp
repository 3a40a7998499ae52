// LQ027, the garnishments, called as the concept loop calls it: employee E1 of a monthly payroll
// of 30 days of 8 hours (240 hours), the period and month 1-30 June 2026; concept 0460 of policy
// LQ027 (a deduction); garnishment rows in EBE, concept variables in CVR, the novelties in
// GLO:TAB_N (their reference names the garnishment row), the run's movements in GLO:QMLQ.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/employee/lq027/lq027.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using test::exec;

rt::Day june(int day) { return rt::date(6, day, 2026); }

struct Var {
  std::string name, value, kind = "No";
};

struct Novelty {
  const char* reference;
  double value;
  double hours = 0;
};

class Lq027Test : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    ASSERT_EQ(EMP.add(), data::kNoError);
    test::periodAndItsMonth(june(1), june(30));
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0460";
    GLO.TAB_C.Tipo = "2";
    GLO.TAB_C.Pol_Period = "LQ027";
    GLO.W_SALA_ACT = 0;
    VSY.SAL_MIN_LEGA = 1000000;
  }
  void TearDown() override {
    GLO.TAB_C.free();
    GLO.TAB_N.free();
    GLO.QMLQ.free();
    test::DbTest::TearDown();
  }
  void startOver() {
    TearDown();
    SetUp();
  }
  // Garnishment row `row` of `employee`, discount form `form`, maximum total and what is paid.
  static void garnishment(int row, const char* form, double maximum = 0, double paid = 0,
                          const char* employee = "E1") {
    exec("INSERT INTO EBE (CNSEBE, EMPLEADO, EMBARGO, FORMA_D, SLD_MXM, PAG_ACM) VALUES (" +
         std::to_string(row) + ", '" + employee + "', 'J" + std::to_string(row) + "', '" + form +
         "', " + std::to_string(maximum) + ", " + std::to_string(paid) + ")");
  }
  static void novelties(const std::vector<Novelty>& list) {
    GLO.TAB_N.free();
    for (const Novelty& n : list) {
      GLO.TAB_N.clearBuffer();
      GLO.TAB_N.CONCEPTO = "0460";
      GLO.TAB_N.VALOR = n.value;
      GLO.TAB_N.HORAS = n.hours;
      GLO.TAB_N.N_PRESTAMO = n.reference;
      GLO.TAB_N.F_P_LIQ = june(1);
      GLO.TAB_N.add();
    }
    GLO.TAB_N.clearBuffer();
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) test::conceptVariable("0460", v.name, v.value, v.kind);
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
};

// One garnishment of a base of the salary (discount form "D", "Basico" "S") or a fixed
// instalment, through the non-garnishable part, the percentage, the maxima and the balance.
TEST_F(Lq027Test, AmountOfOneGarnishment) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    const char* form;
    double salary, reported;
    double maximum, paid;
    std::function<void()> setUp;
    double expected;  // 0: nothing posted
  };
  const std::vector<Var> salaryBase{{"Basico", "S"}};
  auto with = [&](std::vector<Var> more) {
    std::vector<Var> all = salaryBase;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::vector<Case> cases{
      // One legal minimum salary ("legal" in any case, 0 salaries count as 1) out of 3,000,000:
      // 20 % of 2,000,000.
      {"minimum salaries",
       with({{"MnjNoEmb", "S"}, {"SalariosTope", "legal"}, {"NSalTope", "0"}, {"PorcExcEmb", "20"}}),
       "D", 3000000, 1, 0, 0, nullptr, 400000},
      // A fixed non-garnishable value, not divided by 100: 20 % of 2,500,000.
      {"fixed value", with({{"Vlr_2", "500000"}, {"PorcExcEmb", "20"}}), "D", 3000000, 1, 0, 0,
       nullptr, 500000},
      // Two brackets in hundredths: (5,000 - 1,000 - 2,000) x 10 % + 200.
      {"upper bracket",
       with({{"MnjNoEmb", "CR"}, {"Vlr_2", "100000"}, {"TopeNoEmb", "200000"}, {"Vlr_3", "20000"},
             {"PorcExcEmb2", "1000"}, {"PorcExcEmb", "2000"}}),
       "D", 5000, 1, 0, 0, nullptr, 400},
      // Below the threshold: (1,500 - 1,000) x 20 %, nothing added.
      {"lower bracket",
       with({{"MnjNoEmb", "CR"}, {"Vlr_2", "100000"}, {"TopeNoEmb", "200000"}, {"Vlr_3", "20000"},
             {"PorcExcEmb2", "1000"}, {"PorcExcEmb", "2000"}}),
       "D", 1500, 1, 0, 0, nullptr, 100},
      // 120 of 240 hours: half of 500,000 is protected; 20 % of 2,750,000.
      {"proportion to the hours",
       with({{"Vlr_2", "500000"}, {"NoEmbProp", "S"}, {"AgrupTiempo", "HT"}, {"TiempoTope", "240"},
             {"PorcExcEmb", "20"}}),
       "D", 3000000, 1, 0, 0,
       [] {
         test::groupingMember("HT", "0001");
         test::movementOfTheRun("0001", 120, 1500000);
       },
       550000},
      // 300 hours are capped at 240: the part stays whole; 20 % of 2,500,000.
      {"proportion capped",
       with({{"Vlr_2", "500000"}, {"NoEmbProp", "S"}, {"AgrupTiempo", "HT"}, {"TiempoTope", "240"},
             {"PorcExcEmb", "20"}}),
       "D", 3000000, 1, 0, 0,
       [] {
         test::groupingMember("HT", "0001");
         test::movementOfTheRun("0001", 300, 1500000);
       },
       500000},
      // No hours of full time at all (no "TiempoTope", a payroll of 0 days): no proportion.
      {"proportion without divisor",
       with({{"Vlr_2", "500000"}, {"NoEmbProp", "P"}, {"AgrupTiempo", "HT"}, {"PorcExcEmb", "20"}}),
       "D", 3000000, 1, 0, 0,
       [] {
         TNM.DIAS_P = 0;
         test::groupingMember("HT", "0001");
         test::movementOfTheRun("0001", 120, 1500000);
       },
       500000},
      // The reported 25 is the percentage: 25 % of 1,000,000.
      {"reported percentage", salaryBase, "D", 1000000, 25, 0, 0, nullptr, 250000},
      // The non-garnishable part wipes the base out under "D": nothing.
      {"base wiped out", with({{"Vlr_2", "2000000"}, {"PorcExcEmb", "20"}}), "D", 1000000, 1, 0, 0,
       nullptr, 0},
      // Another discount form: the base is 0 and the reported instalment stands.
      {"fixed instalment", {{"PorcExcEmb", "20"}}, "F", 1000000, 80000, 0, 0, nullptr, 80000},
      // First maximum: 50 % of 1,000,000 for all garnishments, 400,000 already liquidated.
      {"first maximum",
       with({{"PorcExcEmb", "20"}, {"Vlr_1", "50"}, {"Agrup_Cpt_BH", "EMB", "Ag"}}), "D", 1000000,
       1, 0, 0,
       [] {
         test::groupingMember("EMB", "0470");
         test::movementOfTheRun("0470", 0, 400000);
       },
       100000},
      // Second maximum: system variable 1 holds 30; 250,000 garnished, amount 100,000.
      {"system maximum",
       with({{"PorcExcEmb", "10"}, {"N_Var_Sys", "1"}, {"Agrup_Cpt_AC", "EMB", "Ag"}}), "D",
       1000000, 1, 0, 0,
       [] {
         VSY.VAR_SYS_01 = 30;
         test::groupingMember("EMB", "0470");
         test::movementOfTheRun("0470", 0, 250000);
       },
       50000},
      // The remaining balance: 1,000,000 ordered, 950,000 paid.
      {"remaining balance", {}, "F", 0, 100000, 1000000, 950000, nullptr, 50000},
      // Nothing paid yet, 1,200,000 on the percentage path: capped at 1,000,000.
      {"balance with nothing paid", with({{"PorcExcEmb", "40"}}), "D", 3000000, 1, 1000000, 0,
       nullptr, 1000000},
      // Fixed plus variable quota: 100,000 + 10 % of 2,000,000, capped at the balance 250,000
      // with nothing paid yet.
      {"fixed plus variable capped",
       {{"Pm1Ps1", "V"}, {"AgrupVariable", "VAR", "Ag"}, {"PorcVariable", "1000", "Ag"}}, "F", 0,
       100000, 250000, 0,
       [] {
         test::groupingMember("VAR", "0001");
         test::movementOfTheRun("0001", 0, 2000000);
       },
       250000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    garnishment(101, c.form, c.maximum, c.paid);
    GLO.W_SALA_ACT = c.salary;
    if (c.setUp) c.setUp();
    novelties({{"101", c.reported}});
    LQ027();
    if (c.expected == 0)
      test::expectMovements({});
    else
      test::expectMovements({{"0460", 0, c.expected}}, 1e-6);
  }
}

// References 101, 101, 205: two garnishments, the first with both values (and the hours of the
// later novelty), each movement carrying its reference.
TEST_F(Lq027Test, EachRunOfOneReferenceIsOneGarnishment) {
  garnishment(101, "F");
  garnishment(205, "F");
  novelties({{"101", 100, 2}, {"101", 50, 3}, {"205", 70, 0}});
  LQ027();
  test::expectMovements({{"0460", 3, 150}, {"0460", 0, 70}});
  static thread_local MLQ_Table reader;
  ASSERT_EQ(reader.sql("SELECT * FROM MLQ ORDER BY MLQ.CNSMLQ"), data::kNoError);
  std::vector<std::string> references;
  while (reader.next() == data::kNoError) references.push_back(reader.N_PRESTAMO.trim());
  EXPECT_EQ(references, (std::vector<std::string>{"101", "205"}));
}

// 300,000 deducted earlier in the month against 200,000 now: 100,000 refunded under "CptoDev";
// the following garnishment is still liquidated under the concept (500,000 - 300,000), and the
// entry keeps its own code and type afterwards.
TEST_F(Lq027Test, RefundDoesNotHideTheFollowingGarnishment) {
  vars({{"Basico", "S"}, {"PorcExcEmb", "20"}, {"Agrup_Cpt_DA", "EMB"}, {"CptoDev", "0461"}});
  test::groupingMember("EMB", "0470");
  test::addAccrual({"E1", "M", "N", "2026", "06", "09", "0470", june(10), 0, 300000});
  garnishment(101, "D");
  garnishment(205, "F");
  GLO.W_SALA_ACT = 1000000;
  novelties({{"101", 1}, {"205", 500000}});
  LQ027();
  test::expectMovements({{"0461", 0, 100000}, {"0460", 0, 200000}}, 1e-6);
  EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0460");
  EXPECT_EQ(GLO.TAB_C.Tipo.trim(), "2");

  // Without a refund concept the surplus is not posted at all.
  startOver();
  vars({{"Basico", "S"}, {"PorcExcEmb", "20"}, {"Agrup_Cpt_DA", "EMB"}});
  test::groupingMember("EMB", "0470");
  test::addAccrual({"E1", "M", "N", "2026", "06", "09", "0470", june(10), 0, 300000});
  garnishment(101, "D");
  GLO.W_SALA_ACT = 1000000;
  novelties({{"101", 1}});
  LQ027();
  test::expectMovements({});
}

// A missing row and a row of another employee are traced whatever "Debug" says; the reported
// instalment still goes through the amount with a base of 0.
TEST_F(Lq027Test, MissingOrForeignGarnishmentRowIsTraced) {
  garnishment(205, "D", 0, 0, "E9");
  novelties({{"101", 40000}, {"205", 30000}});
  LQ027();
  EXPECT_EQ(tracesWith("Embargo  del Empleado E1 No Existe  TBN:N_Prestamo 101 TBN:Concepto 0460"),
            1);
  EXPECT_EQ(tracesWith("Embargo J205 del Empleado E1 No corresponde al EMPLEADO E9 TBN:N_Prestamo "
                       "205 TBN:Concepto 0460"),
            1);
  test::expectMovements({{"0460", 0, 40000}, {"0460", 0, 30000}});
}

}  // namespace
}  // namespace tobra::concepts
