// LQ090's contribution-base methods: the non-salary excess of the month (BNS) with the base of
// the vacation hours and the refund of what was paid beyond it, and the flexible-salary
// difference (DIF).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/generic/lq090_cases.h"
#include "platform/data/tables/route_tables.h"
#include "platform/data/tables/self_settlement.h"
#include "platform/data/tables/vacation.h"

namespace tobra::concepts {
namespace {

using Case = Lq090Case;

class Lq090ContributionBase : public Lq090CaseTest {
 protected:
  void TearDown() override {
    SYF.PROCESO_WEB = "";
    Lq090CaseTest::TearDown();
  }
  // A vacation record of E1 paid in this period (June 2026, period 01), leaving on `leave`.
  static void vacation(rt::Day leave, const char* inMoney = "") {
    static int cns = 0;
    VAC.clear();
    VAC.EMPLEADO = "E1";
    VAC.ANO = 2026;
    VAC.CNS = static_cast<std::int16_t>(++cns);
    VAC.ESTADO = "1";
    VAC.F_SAL_R = leave;
    VAC.F_REG_R = leave + 15;
    VAC.IND_DINERO = inMoney;
    VAC.ANOP = "2026";
    VAC.MESP = "06";
    VAC.PRDP = "01";
    ASSERT_EQ(VAC.add(), 0);
  }
  // The self-settled contribution base of E1's health enrolment for a month: `ibc` over 30 days.
  static void declaredBase(const char* year, const char* month, double ibc) {
    AMA.clear();
    AMA.DOCTO_IDENT = "D1";
    AMA.EMP_SS = "EPS1";
    AMA.SUCURSAL = "S1";
    AMA.SERVICIO = "EP";
    AMA.ANO = year;
    AMA.MES = month;
    AMA.IBC = ibc;
    AMA.DIAS = 30;
    ASSERT_EQ(AMA.add(), 0);
  }
  static void enrolment() {
    EMP.DOCTO_IDENT = "D1";
    ESE.clear();
    ESE.EMPLEADO = "E1";
    ESE.SERVICIO = "EP";
    ESE.EMP_SS = "EPS1";
    ESE.SUCURSAL = "S1";
    ASSERT_EQ(ESE.add(), 0);
  }
};

// BNS on the salary grouping AC (0001) and the non-salary NS (0006), 40 %:
//   salary 1,500,000 + 500,000 of June, non-salary 1,800,000: total 3,800,000, cap 1,520,000,
//     excess 280,000;
//   200,000 paid under PG (0007) earlier in June: 80,000;  300,000: 20,000 under "CptDev" 0720
//     with the type "1" flipped to "2";  a blank "CptDev": nothing;
//   integral salary with "FactPrest" S ("Vlr_1" unset: 30): salary 1,400,000, total 3,200,000,
//     cap 1,280,000, excess 520,000;
//   "FinMes" S in a period that ends on the 15th: nothing;
//   16 vacation hours (0008) in the run and 24 in June at the hourly base of May, 2,400,000 over
//     30 days of 8 hours = 10,000: 400,000 more salary: total 4,200,000, cap 1,680,000, excess
//     120,000;
//   a leave on 15 January takes December's base (2,400,000); the vacation paid in money, whose
//     leave in November would take October's 4,800,000, does not count: 120,000;
//   no enrolment of "ServicioIBC": no vacation base, 280,000.
TEST_F(Lq090ContributionBase, NonSalaryExcess) {
  const auto vacationHours = [] {
    vars({{"VacIBC", "S"}, {"Agrup_Cpt_VAC", "VC"}, {"ServicioIBC", "EP"}});
    test::groupingMember("VC", "0008");
    test::movementOfTheRun("0008", 16, 0);
    paidInJune("0008", 0, 24);
  };
  const std::vector<Case> cases{
      {"excess", [] {}, {{"0700", "1", 280000}}},
      {"paid earlier", [] {
         vars({{"Agrup_Cpt_Pag", "PG"}});
         paidInJune("0007", 200000);
       }, {{"0700", "1", 80000}}},
      {"refund", [] {
         vars({{"Agrup_Cpt_Pag", "PG"}, {"CptDev", "0720"}});
         paidInJune("0007", 300000);
       }, {{"0720", "2", 20000}}},
      {"refund without CptDev", [] {
         vars({{"Agrup_Cpt_Pag", "PG"}});
         paidInJune("0007", 300000);
       }, {}},
      {"integral", [] {
         vars({{"FactPrest", "S"}});
         VSY.REL_SALIN = "INT";
         EMP.REL_LABORAL = "INT";
       }, {{"0700", "1", 520000}}},
      {"FinMes", [] {
         vars({{"FinMes", "S"}});
         GLO.F_FINAL = rt::date(6, 15, 2026);
       }, {}},
      {"vacation hours", [&] {
         vacationHours();
         enrolment();
         vacation(rt::date(6, 10, 2026));
         declaredBase("2026", "05", 2400000);
       }, {{"0700", "1", 120000}}},
      {"leave in January", [&] {
         vacationHours();
         enrolment();
         vacation(rt::date(1, 15, 2026));
         vacation(rt::date(11, 10, 2025), "1");
         declaredBase("2025", "12", 2400000);
         declaredBase("2025", "10", 4800000);
       }, {{"0700", "1", 120000}}},
      {"no enrolment", [&] {
         vacationHours();
         vacation(rt::date(6, 10, 2026));
         declaredBase("2026", "05", 2400000);
       }, {{"0700", "1", 280000}}},
  };
  runCases(cases, [] {
    vars({{"TpBase", "BNS"}, {"Agrup_Cpt_AC", "AC", "Ag"}, {"Agrup_Cpt_NS", "NS"},
          {"PorcNS", "4000"}});
    test::groupingMember("NS", "0006");
    test::groupingMember("PG", "0007");
    test::movementOfTheRun("0001", 0, 1500000);
    paidInJune("0001", 500000);
    test::movementOfTheRun("0006", 0, 1800000);
  });
}

// The vacations of the period are selected with every condition joined by " AND ", each value
// a literal; a statement the database refuses posts nothing, with its trace row (web front).
TEST_F(Lq090ContributionBase, VacationStatement) {
  vars({{"TpBase", "BNS"}, {"Agrup_Cpt_AC", "AC", "Ag"}, {"Agrup_Cpt_NS", "NS"}, {"VacIBC", "S"},
        {"Agrup_Cpt_VAC", "VC"}, {"Debug", "1"}});
  test::groupingMember("NS", "0006");
  test::groupingMember("VC", "0008");
  test::movementOfTheRun("0001", 0, 2000000);
  test::movementOfTheRun("0006", 0, 1800000);
  test::movementOfTheRun("0008", 16, 0);
  const std::string statement =
      "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = 'E1' AND VAC.ANOP = '2026' AND VAC.MESP = '06' "
      "AND VAC.PRDP = '01' ORDER BY VAC.ANO,VAC.CNS";
  run();
  EXPECT_EQ(tracesWith(" VACIBC FILTRADO VAC " + statement), 1);
  test::expectMovements({{"0700", 0, 280000}});

  startOver();
  SYF.PROCESO_WEB = "Kova.exe";
  vars({{"TpBase", "BNS"}, {"Agrup_Cpt_AC", "AC", "Ag"}, {"Agrup_Cpt_NS", "NS"}, {"VacIBC", "S"},
        {"Agrup_Cpt_VAC", "VC"}});
  test::groupingMember("NS", "0006");
  test::groupingMember("VC", "0008");
  test::movementOfTheRun("0001", 0, 2000000);
  test::movementOfTheRun("0006", 0, 1800000);
  test::movementOfTheRun("0008", 16, 0);
  test::exec("DROP TABLE VAC");
  run();
  test::expectMovements({});
  EXPECT_EQ(tracesWith(statement), 1);
}

// DIF: AC (0001) the normal salary, FX (0009) the flexible one, minimum 1,000,000:
//   30,000,000 against 20,000,000 without non-salary payments, "TopeMax" unset: 25,000,000 -
//     20,000,000 = 5,000,000;  no flexible base: nothing;
//   2,000,000 against 1,000,000 with 3,000,000 non-salary (0006) at "PorcNS" 5000 of kind "Ag"
//     (the 1000 of kind "No" is not read): 2,500,000 - 2,000,000 = 500,000;
//   the same for an integral salary, every grouping at 70 %: 1,400,000, 700,000 and 2,100,000:
//     1,750,000 - 1,400,000 = 350,000.
TEST_F(Lq090ContributionBase, FlexibleSalaryDifference) {
  const auto withNonSalary = [] {
    vars({{"Agrup_Cpt_NS", "NS"}, {"PorcNS", "5000", "Ag"}, {"PorcNS", "1000"}});
    test::groupingMember("NS", "0006");
    test::movementOfTheRun("0001", 0, 1500000);
    paidInJune("0001", 500000);
    test::movementOfTheRun("0009", 0, 1000000);
    test::movementOfTheRun("0006", 0, 3000000);
  };
  const std::vector<Case> cases{
      {"capped", [] {
         test::movementOfTheRun("0001", 0, 30000000);
         test::movementOfTheRun("0009", 0, 20000000);
       }, {{"0700", "1", 5000000}}},
      {"no flexible base", [] { test::movementOfTheRun("0001", 0, 30000000); }, {}},
      {"non-salary", [&] { withNonSalary(); }, {{"0700", "1", 500000}}},
      {"integral", [&] {
         withNonSalary();
         VSY.REL_SALIN = "INT";
         EMP.REL_LABORAL = "INT";
       }, {{"0700", "1", 350000}}},
  };
  runCases(cases, [] {
    vars({{"TpBase", "DIF"}, {"Agrup_Cpt_AC", "AC", "Ag"}, {"CptoPago", "FX"}});
    test::groupingMember("FX", "0009");
    VSY.SAL_MIN_LEGA = 1000000;
  });
}

}  // namespace
}  // namespace tobra::concepts
