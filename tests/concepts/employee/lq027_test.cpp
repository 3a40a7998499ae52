// LQ027, the garnishments, called as the concept loop calls it: employee E1 of a monthly payroll
// of 30 days of 8 hours (240 hours), the period and month 1-30 June 2026; concept 0460 of policy
// LQ027 (a deduction); garnishment rows in EBE, concept variables in CVR, the novelties in
// GLO:TAB_N (their reference names the garnishment row), the run's movements in GLO:QMLQ.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "concepts/employee/lq027/lq027.h"
#include "platform/data/alias_queue.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "support/aliases.h"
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
  const char* operation = "";  // "2": a value carried in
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
    GLO.QACU.free();
    QALIAS.free();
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
      GLO.TAB_N.OPERACION = n.operation;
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
  // The garnishment and refund movements (0460, 0461) in posting order, each as "concept
  // reference value".
  static std::vector<std::string> garnishmentsPosted() {
    std::vector<std::string> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ WHERE MLQ.CONCEPTO IN ('0460', '0461') ORDER BY "
                        "MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back(reader.CONCEPTO.trim() + " " + reader.N_PRESTAMO.trim() + " " +
                    rt::numberText(reader.VALOR));
    return out;
  }
  // Deductions of the garnishments (0470, grouping EMB) already made earlier in June (period 09
  // of the employee's payroll, paid on the 10th), each under the reference its movement carried
  // ("" none).
  struct Earlier {
    const char* reference;
    double value;
  };
  static void deductedEarlier(const std::vector<Earlier>& list) {
    if (list.empty()) return;
    test::groupingMember("EMB", "0470");
    for (const Earlier& e : list)
      test::addAccrual({"E1", "M", "N", "2026", "06", "09", "0470", june(10), 0, e.value,
                        e.reference});
  }
  static void deductedEarlier(double value, const char* reference = "") {
    deductedEarlier({{reference, value}});
  }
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
    const char* trace = nullptr;  // a trace row written whatever "Debug" says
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
      // The whole order already paid, or more: nothing is left to deduct.
      {"balance paid exactly", {}, "F", 0, 100000, 1000000, 1000000, nullptr, 0},
      {"balance paid over", {}, "F", 0, 100000, 1000000, 1200000, nullptr, 0},
      // "Basico" "A" on the second half of June: the base grouping of the run (1,500,000) plus
      // what it was paid earlier in the month (1,200,000 on the 15th): 20 % of 2,700,000.
      {"earlier payments of the month",
       {{"Basico", "A"}, {"Agrup_Cpt_BA", "BAS", "Ag"}, {"PorcExcEmb", "20"}}, "D", 0, 1, 0, 0,
       [] {
         test::periodAndItsMonth(june(16), june(30));
         test::groupingMember("BAS", "0001");
         test::movementOfTheRun("0001", 0, 1500000);
         test::addAccrual({"E1", "M", "N", "2026", "06", "09", "0001", june(15), 0, 1200000});
       },
       540000},
      // The same in a period that starts on the 1st: nothing is added, 20 % of 1,500,000.
      {"earlier payments from the 1st",
       {{"Basico", "A"}, {"Agrup_Cpt_BA", "BAS", "Ag"}, {"PorcExcEmb", "20"}}, "D", 0, 1, 0, 0,
       [] {
         test::groupingMember("BAS", "0001");
         test::movementOfTheRun("0001", 0, 1500000);
         test::addAccrual({"E1", "M", "N", "2026", "06", "09", "0001", june(1), 0, 1200000});
       },
       300000},
      // "PerAnt" "S" on a fixed form: the salary 1,000,000 is the base, 20 % of it.
      {"salary added", {{"PerAnt", "s", "Ag"}, {"PorcExcEmb", "20"}}, "F", 1000000, 1, 0, 0,
       nullptr, 200000},
      // The order's own grouping (EBE:AGR_DVG DVG, 2,000,000) replaces "Agrup_Cpt_BA" (BAS,
      // 1,000,000): 20 % of 2,000,000.
      {"grouping of the order", {{"Agrup_Cpt_BA", "BAS", "Ag"}, {"PorcExcEmb", "20"}}, "D", 0, 1,
       0, 0,
       [] {
         exec("UPDATE EBE SET AGR_DVG = 'DVG' WHERE CNSEBE = 101");
         test::groupingMember("BAS", "0001");
         test::groupingMember("DVG", "0002");
         test::movementOfTheRun("0001", 0, 1000000);
         test::movementOfTheRun("0002", 0, 2000000);
       },
       400000},
      // An agreement run subtracts the agreement deductions of the run (AGE, 50,000) from
      // 20 % of 1,000,000.
      {"agreement deductions", with({{"PorcExcEmb", "20"}, {"Agrup_Emb", "AGE"}}), "D", 1000000, 1,
       0, 0,
       [] {
         GLO.IND_CONVENIO = 1;
         test::groupingMember("AGE", "0480");
         test::movementOfTheRun("0480", 0, 50000);
       },
       150000},
      // Outside an agreement run they are not subtracted.
      {"agreement deductions outside", with({{"PorcExcEmb", "20"}, {"Agrup_Emb", "AGE"}}), "D",
       1000000, 1, 0, 0,
       [] {
         test::groupingMember("AGE", "0480");
         test::movementOfTheRun("0480", 0, 50000);
       },
       200000},
      // "NoEmbProp" "P": 300 hours of the run over 240, not capped: 500,000 x 1.25 = 625,000
      // protected; 20 % of 2,375,000.
      {"proportion to the run's hours",
       with({{"Vlr_2", "500000"}, {"NoEmbProp", "P"}, {"AgrupTiempo", "HT"}, {"TiempoTope", "240"},
             {"PorcExcEmb", "20"}}),
       "D", 3000000, 1, 0, 0,
       [] {
         test::groupingMember("HT", "0001");
         test::movementOfTheRun("0001", 300, 1500000);
       },
       475000},
      // A fixed instalment has no base: a maximum of 50 % of it is no maximum (traced), and the
      // 80,000 reported stand; the same for the system variable's maximum.
      {"first maximum without base",
       {{"Vlr_1", "50"}, {"Agrup_Cpt_BH", "EMB", "Ag"}}, "F", 0, 80000, 0, 0,
       [] {
         test::groupingMember("EMB", "0470");
         test::movementOfTheRun("0470", 0, 10000);
       },
       80000, " LQ027 Vlr_1 Sin Base de Embargo: no se aplica el Maximo"},
      {"system maximum without base", {{"N_Var_Sys", "1"}, {"Agrup_Cpt_AC", "EMB", "Ag"}}, "F", 0,
       80000, 0, 0, [] { VSY.VAR_SYS_01 = 30; }, 80000,
       " LQ027 N_Var_Sys Sin Base de Embargo: no se aplica el Maximo"},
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
    if (c.trace) EXPECT_EQ(tracesWith(c.trace), 1);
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

// Several garnishments of one employee in one call, each movement as "concept reference value".
// Earlier deductions of the month (0470 in EMB, "Agrup_Cpt_DA") are netted order by order: each
// garnishment nets first what was deducted under its own reference (the order's row number),
// then its part of what was deducted without a reference, which the garnishments share in the
// order of the walk; what is left over is refunded under "CptoDev" 0461 once the walk is done,
// an order's own with its reference and the shared part without one. An order's balance counts
// what the walk already deducted for it.
TEST_F(Lq027Test, SeveralGarnishmentsOfOneEmployee) {
  struct Row {
    int row;
    const char* form;
    double maximum = 0, paid = 0;
    const char* employee = "E1";
  };
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::vector<Row> rows;
    std::vector<Novelty> novelties;
    std::vector<Earlier> earlier;  // deducted earlier in the month
    std::vector<std::string> expected;
  };
  const std::vector<Var> netted{{"Agrup_Cpt_DA", "EMB"}, {"CptoDev", "0461"}};
  const std::vector<Row> two{{101, "F"}, {205, "F"}};
  const std::vector<Case> cases{
      // Shared (no reference): 101 takes 100,000 of the 150,000 (50,000 left), 205: 100,000 -
      // 50,000.
      {"shared earlier deductions", netted, two, {{"101", 100000}, {"205", 100000}},
       {{"", 150000}}, {"0460 205 50000"}},
      // 300,000 of the 350,000 are taken; the 50,000 left are refunded once, after the last
      // garnishment, under no order: they were deducted under none.
      {"surplus refunded once", netted, {{101, "F"}, {205, "F"}, {309, "F"}},
       {{"101", 100000}, {"205", 100000}, {"309", 100000}}, {{"", 350000}}, {"0461  50000"}},
      {"surplus without refund concept", {{"Agrup_Cpt_DA", "EMB"}},
       {{101, "F"}, {205, "F"}, {309, "F"}},
       {{"101", 100000}, {"205", 100000}, {"309", 100000}}, {{"", 350000}}, {}},
      // 101: 20 % of the salary 1,000,000 = 200,000, all netted (100,000 left); 205: 500,000 -
      // 100,000. The month deducts 300,000 + 400,000 = 200,000 + 500,000.
      {"percentage and instalment", {{"Basico", "S"}, {"PorcExcEmb", "20"}, netted[0], netted[1]},
       {{101, "D"}, {205, "F"}}, {{"101", 1}, {"205", 500000}}, {{"", 300000}},
       {"0460 205 400000"}},
      // Each order nets its own: 101 deducted 50,000 and 205 100,000 earlier, 100,000 each now:
      // 101 50,000, 205 nothing, in either listing order (shared, the first listed would take
      // the other's deduction: 0 and 50,000).
      {"each order nets its own", netted, two, {{"101", 100000}, {"205", 100000}},
       {{"101", 50000}, {"205", 100000}}, {"0460 101 50000"}},
      {"each order nets its own, listed the other way", netted, two,
       {{"205", 100000}, {"101", 100000}}, {{"101", 50000}, {"205", 100000}}, {"0460 101 50000"}},
      // "0101" names order 101.
      {"the order's number with a leading zero", netted, two, {{"101", 100000}, {"205", 100000}},
       {{"0101", 50000}}, {"0460 101 50000", "0460 205 100000"}},
      // Its own first, then the shared: 101: 100,000 - 30,000 - 50,000 = 20,000; 205 whole.
      {"own deductions, then the shared ones", netted, two, {{"101", 100000}, {"205", 100000}},
       {{"101", 30000}, {"", 50000}}, {"0460 101 20000", "0460 205 100000"}},
      // Another order's deduction (205, not reported now) stays that order's: nothing of it is
      // netted against 101 or 309, nor refunded.
      {"another order's deductions", netted, {{101, "F"}, {205, "F"}, {309, "F"}},
       {{"101", 100000}, {"309", 50000}}, {{"205", 80000}}, {"0460 101 100000", "0460 309 50000"}},
      // A reference that names no order is no order's and not shared.
      {"a reference that names no order", netted, two, {{"101", 100000}, {"205", 100000}},
       {{"ABC", 50000}}, {"0460 101 100000", "0460 205 100000"}},
      // 101 deducted 150,000 earlier and is due 100,000: nothing now, 50,000 refunded with its
      // reference; 205 whole.
      {"an order's surplus refunded with its reference", netted, two,
       {{"101", 100000}, {"205", 100000}}, {{"101", 150000}}, {"0460 205 100000", "0461 101 50000"}},
      // 101 leaves 50,000 of its own; 205 (10,000) takes 10,000 of the 30,000 shared: two refunds,
      // 50,000 with 101's reference and the 20,000 shared without.
      {"own and shared surplus", netted, two, {{"101", 100000}, {"205", 10000}},
       {{"101", 150000}, {"", 30000}}, {"0461 101 50000", "0461  20000"}},
      // Order 101 listed twice nets its 100 once: 80 - 80, then 205's 10, then 80 - 20.
      {"an order listed twice", netted, two, {{"101", 80}, {"205", 10}, {"101", 80}},
       {{"101", 100}}, {"0460 205 10", "0460 101 60"}},
      // Order 101 has 100 left of 1,000: 80, then 205's 10, then only the 20 left of 101.
      {"one balance across references", {}, {{101, "F", 1000, 900}, {205, "F"}},
       {{"101", 80}, {"205", 10}, {"101", 80}}, {},
       {"0460 101 80", "0460 205 10", "0460 101 20"}},
      // 205 is another employee's order and 300 does not exist: only 101 is deducted.
      {"foreign and missing rows", {}, {{101, "F"}, {205, "F", 0, 0, "E9"}},
       {{"101", 40000}, {"205", 30000}, {"300", 20000}}, {}, {"0460 101 40000"}},
      // A value carried in (operation "2") before the reported ones is not a garnishment's.
      {"carried-in novelty first", {}, two, {{"101", 500, 0, "2"}, {"101", 80}, {"205", 10}}, {},
       {"0460 101 80", "0460 205 10"}},
      // Past 2^31 - 1 no row is named: 2^32 + 101 is not order 101.
      {"references out of range", {}, {{101, "F"}},
       {{"4294967397", 30000}, {"2147483648", 20000}, {"101", 10000}}, {}, {"0460 101 10000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    for (const Row& r : c.rows) garnishment(r.row, r.form, r.maximum, r.paid, r.employee);
    deductedEarlier(c.earlier);
    GLO.W_SALA_ACT = 1000000;
    novelties(c.novelties);
    LQ027();
    EXPECT_EQ(garnishmentsPosted(), c.expected);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0460");
    EXPECT_EQ(GLO.TAB_C.Tipo.trim(), "2");
  }
}

// One value reported: posted at the end, with the reference of its novelty (the order the
// host brings up to date from it). 300,000 deducted earlier against 200,000 now (20 % of
// 1,000,000): 100,000 refunded under "CptoDev", without a reference when the deductions carried
// none, with the order's when they were the order's; without "CptoDev" nothing. The value is
// the reported one: a carried-in 500 listed before the reported 80 is not it.
// A maximum that pushes the amount below 0 ("Vlr_1" 50 of 1,000,000 with 550,000 already
// garnished in the run: 200,000 + 500,000 - 750,000 = -50,000) is due nothing and nets nothing:
// the order's 60,000 deducted earlier are refunded, not the 110,000 of netting the -50,000 (the
// 50,000 are the other garnishments' excess, not this order's money).
TEST_F(Lq027Test, OneReportedValue) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::vector<Earlier> earlier;
    std::function<void()> setUp;
    std::vector<std::string> expected;
  };
  const std::vector<Var> base{{"Basico", "S"}, {"PorcExcEmb", "20"}, {"Agrup_Cpt_DA", "EMB"},
                              {"CptoDev", "0461"}};
  auto with = [&](std::vector<Var> more) {
    std::vector<Var> all = base;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::vector<Case> cases{
      {"nothing earlier", base, {}, nullptr, {"0460 101 200000"}},
      {"shared surplus", base, {{"", 300000}}, nullptr, {"0461  100000"}},
      {"the order's surplus", base, {{"101", 300000}}, nullptr, {"0461 101 100000"}},
      {"another order's deductions", base, {{"205", 300000}}, nullptr, {"0460 101 200000"}},
      {"without refund concept", {base[0], base[1], base[2]}, {{"", 300000}}, nullptr, {}},
      {"below 0 by the maximum", with({{"Vlr_1", "50"}, {"Agrup_Cpt_BH", "EMB", "Ag"}}),
       {{"101", 60000}}, [] { test::movementOfTheRun("0470", 0, 550000); },
       {"0461 101 60000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    deductedEarlier(c.earlier);
    garnishment(101, "D");
    garnishment(205, "D");
    GLO.W_SALA_ACT = 1000000;
    if (c.setUp) c.setUp();
    novelties({{"101", 1}});
    LQ027();
    EXPECT_EQ(garnishmentsPosted(), c.expected);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0460");
  }
  static thread_local MLQ_Table reader;
  startOver();
  vars(base);
  deductedEarlier(300000);
  garnishment(101, "D");
  GLO.W_SALA_ACT = 1000000;
  novelties({{"101", 1}});
  LQ027();
  ASSERT_EQ(reader.sql("SELECT * FROM MLQ WHERE MLQ.CONCEPTO = '0461'"), data::kNoError);
  ASSERT_EQ(reader.next(), data::kNoError);
  EXPECT_EQ(reader.TIPO_C.trim(), "1");  // the refund is an earning

  startOver();
  garnishment(101, "F");
  novelties({{"101", 500, 0, "2"}, {"101", 80}});
  LQ027();
  EXPECT_EQ(garnishmentsPosted(), std::vector<std::string>{"0460 101 80"});
}

// A missing row, a row of another employee and a reference that names no row are traced
// whatever "Debug" says, and nothing is held back for them, with one value or several.
TEST_F(Lq027Test, NothingIsDeductedOnARowThatIsNotTheEmployees) {
  garnishment(205, "D", 0, 0, "E9");
  novelties({{"101", 40000}, {"205", 30000}, {"", 5000}});
  LQ027();
  EXPECT_EQ(tracesWith("Embargo  del Empleado E1 No Existe  TBN:N_Prestamo 101 TBN:Concepto 0460"),
            1);
  EXPECT_EQ(tracesWith("Embargo J205 del Empleado E1 No corresponde al EMPLEADO E9 TBN:N_Prestamo "
                       "205 TBN:Concepto 0460"),
            1);
  EXPECT_EQ(tracesWith("No Existe  TBN:N_Prestamo  TBN:Concepto 0460"), 1);
  test::expectMovements({});

  for (const char* reference : {"205", "999", "4294967397"}) {
    SCOPED_TRACE(reference);
    startOver();
    garnishment(205, "F", 0, 0, "E9");
    garnishment(101, "F");
    novelties({{reference, 30000}});
    LQ027();
    test::expectMovements({});
  }
}

// The employee's other employment (alias A1, payroll 02/Q2, its second half of June from the
// 16th) on the second half of June: its run movement of the base grouping (500,000) joins E1's
// own (1,000,000): 20 % of 1,500,000 = 300,000; its deductions earlier in the month (70,000,
// paid on the 15th) join E1's own (80,000) when they carry no reference: 300,000 - 150,000 =
// 150,000 deducted. Deducted under the alias's own order 777, they are that order's: 300,000 -
// 80,000 = 220,000.
TEST_F(Lq027Test, OtherEmploymentsCountInTheBaseAndTheEarlierDeductions) {
  for (const auto& [aliasReference, expected] :
       {std::pair{"", "0460 101 150000"}, std::pair{"777", "0460 101 220000"}}) {
    SCOPED_TRACE(aliasReference);
    startOver();
    test::setRunIdentity("M", "N", "2026", "06", "02");
    test::periodAndItsMonth(june(16), june(30));
    vars({{"Agrup_Cpt_BA", "BAS", "Ag"}, {"PorcExcEmb", "20"}, {"Agrup_Cpt_DA", "EMB"}});
    test::groupingMember("BAS", "0001");
    test::groupingMember("EMB", "0470");
    test::addMovement({"M", "N", "2026", "06", "02", "E1", "0001", "", 120, 1000000});
    test::addMovement({"02", "Q2", "2026", "06", "02", "A1", "0001", "", 120, 500000});
    test::addAccrual({"E1", "M", "N", "2026", "06", "01", "0470", june(15), 0, 80000});
    test::addAccrual({"A1", "02", "Q2", "2026", "06", "01", "0470", june(15), 0, 70000,
                      aliasReference});
    QALIAS.free();
    test::queueAliasPeriod("A1", "02", "Q2", "2026", "06", "02", june(16), june(30));
    garnishment(101, "D");
    novelties({{"101", 1}});
    LQ027();
    EXPECT_EQ(garnishmentsPosted(), std::vector<std::string>{expected});
    EXPECT_EQ(GLO.PRD.trim(), "02");  // the run identity is the employee's own again
    EXPECT_EQ(GLO.TIPO_NOM.trim(), "M");
  }
}

}  // namespace
}  // namespace tobra::concepts
