// LQ090's rate-table bases at the salary (VT, SPT), the share under an employee-date limit (VE)
// and the association gross-up (FLE).
//
// The fixture's period is June 2026 (1 to 30), monthly salary 10,000 x 240 = 2,400,000. AC is the
// grouping of concept 0001, CP that of 0002.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "concepts/generic/lq090_fixture.h"

namespace tobra::concepts {
namespace {

using test::WantedMovement;

constexpr auto d = rt::date;

class Lq090RateDate : public Lq090Test {
 protected:
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::vector<WantedMovement> want;
  };
  void runCases(const std::vector<Case>& cases, const std::function<void()>& common = {}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      startOver();
      test::groupingMember("CP", "0002");
      vars({{"Agrup_Cpt_AC", "AC", "Ag"}});
      if (common) common();
      c.setUp();
      run();
      test::expectMovements(c.want);
    }
  }
  static void paidEarlier(const std::string& code, rt::Day paid, double value) {
    test::addAccrual({"E1", "M", "N", "2026", "05", "02", code, paid, 0, value});
  }
  static void employeeVariable(const std::string& name, const std::string& value) {
    test::exec("INSERT INTO EMV (EMPLEADO, VARIABLE_, DATO) VALUES ('E1', '" + name + "', '" +
               value + "')");
  }
  static void associationRow(const std::string& association, const std::string& code,
                             double percent) {
    test::exec("INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, PORCENT) VALUES ('E1', '" +
               association + "', '" + code + "', " + std::to_string(percent) + ")");
  }
};

// VT: the row of VT1 for the monthly salary 2,400,000 (55,000) is the value; AC's run value
// 1,234 goes on as the hours, replacing the 5 hours reported for the concept under "L".
TEST_F(Lq090RateDate, RateAtMonthlySalary) {
  runCases({
      {"VT", [] {
         vars({{"TpBase", "VT"}, {"TABLAIMP", "VT1"}, {"RespetarNVN", "L"}});
         rateRow("VT1", 2000000, 3000000, 55000);
         test::movementOfTheRun("0001", 7, 1234);
         test::reportNovelties({{"0700", 5, 0}}, d(6, 10, 2026));
       }, {{"0700", 1234, 55000}}},
      {"VT no run value", [] {
         vars({{"TpBase", "VT"}, {"TABLAIMP", "VT1"}});
         rateRow("VT1", 2000000, 3000000, 55000);
       }, {}},
      {"VT no row", [] {
         vars({{"TpBase", "VT"}, {"TABLAIMP", "VT1"}});
         rateRow("VT1", 0, 2000000, 55000);
         test::movementOfTheRun("0001", 0, 1234);
       }, {}},
  });
}

// SPT: the rate of ST1 at the monthly salary plus CP's payments of the 31 days before the period
// (1 to 31 May: 200,000) or, under the commercial calendar, of 30 commercial days (30 April to
// 31 May: 300,000), per novelty hour of AC (3). ST1: up to 2,000,000: 5; to 2,500,000: 8 (the
// salary alone); to 2,650,000: 10; above: 20.
TEST_F(Lq090RateDate, RatePerNoveltyHour) {
  const auto common = [] {
    vars({{"TpBase", "SPT"}, {"TABLAIMP", "ST1"}, {"CptoPago", "CP"}});
    rateRow("ST1", 0, 2000000, 5);
    rateRow("ST1", 2000000, 2500000, 8);
    rateRow("ST1", 2500000, 2650000, 10);
    rateRow("ST1", 2650000, 99999999, 20);
    paidEarlier("0002", d(4, 29, 2026), 1000000);  // before either window
    paidEarlier("0002", d(4, 30, 2026), 100000);
    paidEarlier("0002", d(5, 1, 2026), 200000);
    paidEarlier("0002", d(6, 1, 2026), 1000000);  // the period's own
    test::reportNovelties({{"0001", 3, 0}}, d(6, 10, 2026));
  };
  runCases({
      // 2,600,000: 10 x 3.
      {"calendar days", [] {}, {{"0700", 3, 30}}},
      // 2,700,000: 20 x 3.
      {"commercial days", [] { vars({{"TipCld", "C"}}); }, {{"0700", 3, 60}}},
      {"commercial payroll", [] { NOM.CALENDARIO = "C"; }, {{"0700", 3, 60}}},
      // The hours into the entry's quantity; "s" is not "S".
      {"hours as quantity", [] { vars({{"LiqHrs", "S"}}); }, {{"0700", 0, 30}}},
      {"hours as hours", [] { vars({{"LiqHrs", "s"}}); }, {{"0700", 3, 30}}},
      // Integral salary with "SalExc" 30: 2,400,000 x 0.70 + 200,000 = 1,880,000: 5 x 3.
      {"integral salary", [] {
         vars({{"MnjSalInt", "S"}, {"SalExc", "30"}});
         VSY.REL_SALIN = "INT";
         EMP.REL_LABORAL = "INT";
       }, {{"0700", 3, 15}}},
      {"integral salary, switch blank", [] {
         vars({{"SalExc", "30"}});
         VSY.REL_SALIN = "INT";
         EMP.REL_LABORAL = "INT";
       }, {{"0700", 3, 30}}},
  }, common);

  // The quantity the hours went to.
  startOver();
  test::groupingMember("CP", "0002");
  vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"LiqHrs", "S"}});
  common();
  run();
  EXPECT_EQ(GLO.TAB_C.Cantidad, 3);

  runCases({
      {"no CptoPago", [] {
         vars({{"TpBase", "SPT"}, {"TABLAIMP", "ST1"}});
         rateRow("ST1", 0, 99999999, 5);
         test::reportNovelties({{"0001", 3, 0}}, d(6, 10, 2026));
       }, {}},
  });
}

// VE with "TopeAno" 2 and the date 10 March 2020 in "FECHAING": 730 days later is 10 March 2022,
// so the limit is 1 April 2022. "A" pays while the period starts on or before it, "D" once it
// starts after it; "Fact_Base" 5000 is half of AC's 8,000 in the run, 10000 the whole.
TEST_F(Lq090RateDate, EmployeeDateLimit) {
  const auto common = [] {
    employeeVariable("FECHAING", std::to_string(d(3, 10, 2020)));
    test::movementOfTheRun("0001", 0, 8000);
  };
  const auto ve = [](const char* control, const char* factor, rt::Day start,
                     const char* years = "2", const char* variable = "FECHAING") {
    vars({{"TpBase", "VE"}, {"VarEMV", variable}, {"TopeAno", years}, {"TpCtrol", control},
          {"Fact_Base", factor}});
    GLO.F_INICIAL = start;
  };
  runCases({
      {"A on the limit", [&] { ve("A", "5000", d(4, 1, 2022)); }, {{"0700", 0, 4000}}},
      {"A after the limit", [&] { ve("a", "5000", d(5, 1, 2022)); }, {}},
      {"D on the limit", [&] { ve("D", "5000", d(4, 1, 2022)); }, {}},
      {"D after the limit", [&] { ve("D", "10000", d(5, 1, 2022)); }, {{"0700", 0, 8000}}},
      {"other control", [&] { ve("X", "10000", d(5, 1, 2022)); }, {}},
      {"no years", [&] { ve("D", "10000", d(5, 1, 2022), "dos"); }, {}},
      // 30 March 2020: 730 days later is 30 March 2022, the limit 1 April again.
      {"A at the month's end", [&] {
         ve("A", "10000", d(5, 1, 2022), "2", "FECHAFIN");
         employeeVariable("FECHAFIN", std::to_string(d(3, 30, 2020)));
       }, {}},
      {"D at the month's end", [&] {
         ve("D", "10000", d(5, 1, 2022), "2", "FECHAFIN");
         employeeVariable("FECHAFIN", std::to_string(d(3, 30, 2020)));
       }, {{"0700", 0, 8000}}},
      {"no employee row", [&] { ve("D", "10000", d(5, 1, 2022), "2", "OTRA"); }, {}},
  }, common);
}

// FLE: AC's run value grossed up by the association row's percentage, p / (100 - p); the
// association read stays in the entry.
TEST_F(Lq090RateDate, AssociationGrossUp) {
  const auto fle = [](double percent, const char* rowConcept = "0330") {
    vars({{"TpBase", "FLE"}, {"Asociacion", "SIN"}, {"CptAsociacion", "0330"}});
    associationRow("SIN", rowConcept, percent);
    test::movementOfTheRun("0001", 0, 800);
  };
  runCases({
      {"20 %", [&] { fle(20); }, {{"0700", 0, 200}}},
      {"above 100 %", [&] { fle(120); }, {}},
      {"no row", [&] { fle(20, "0331"); }, {}},
      {"no association", [&] {
         vars({{"TpBase", "FLE"}, {"CptAsociacion", "0330"}});
         associationRow("SIN", "0330", 20);
         test::movementOfTheRun("0001", 0, 800);
       }, {}},
  });
  EXPECT_EQ(rt::trim(GLO.TAB_C.Asociacion.raw()), "");

  // 100 %: no base, and one trace row for the divisor; nothing posted, not even the 500 that
  // "L" carries in.
  startOver();
  vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"RespetarNVN", "L"}});
  fle(100);
  test::reportNovelties({{"0700", 0, 500}}, d(6, 10, 2026));
  run();
  test::expectMovements({});
  EXPECT_EQ(tracesWith("100 - ASE:PORCENT"), 1);
  EXPECT_EQ(rt::trim(GLO.TAB_C.Asociacion.raw()), "SIN");
}

// A row of the employee variables or associations that cannot be read stops the concept: not
// even the 500 carried in under "L" is posted; an absent row only ends the method.
TEST_F(Lq090RateDate, UnreadableRowPostsNothing) {
  const auto carried = [] {
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"RespetarNVN", "L"}});
    test::reportNovelties({{"0700", 0, 500}}, d(6, 10, 2026));
    test::movementOfTheRun("0001", 0, 800);
  };
  const auto ve = [] {
    vars({{"TpBase", "VE"}, {"VarEMV", "FECHAING"}, {"TopeAno", "2"}, {"TpCtrol", "A"},
          {"Fact_Base", "10000"}});
  };
  const auto fle = [] {
    vars({{"TpBase", "FLE"}, {"Asociacion", "SIN"}, {"CptAsociacion", "0330"}});
  };
  for (const auto& [name, setUp, table] :
       std::vector<std::tuple<const char*, std::function<void()>, const char*>>{
           {"VE", ve, "EMV"}, {"FLE", fle, "ASE"}}) {
    SCOPED_TRACE(name);
    startOver();
    carried();
    setUp();
    run();
    test::expectMovements({{"0700", 0, 500}});

    startOver();
    carried();
    setUp();
    test::exec(std::string("DROP TABLE ") + table);
    run();
    test::expectMovements({});
    EXPECT_EQ(tracesWith(std::string("ERROR LEYENDO ") + table), 1);
  }
}

}  // namespace
}  // namespace tobra::concepts
