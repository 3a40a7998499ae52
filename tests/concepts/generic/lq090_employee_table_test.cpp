// LQ090's methods on an employee's datum and on the rate and seniority tables: EMV, TIMP, TIM2,
// TAG and TIC.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/generic/lq090_fixture.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "support/failing_connection.h"

namespace tobra::concepts {
namespace {

using test::WantedMovement;

class Lq090EmployeeTable : public Lq090Test {
 protected:
  static void employeeVariable(const std::string& name, const std::string& value) {
    test::exec("INSERT INTO EMV (EMPLEADO, VARIABLE_, DATO) VALUES ('E1', '" + name + "', '" +
               value + "')");
  }
  static void structureValue(const std::string& use, const std::string& id,
                             const std::string& variable, const std::string& value) {
    test::exec("INSERT INTO VGSD (USO, IDENTIFICADOR, IDVARIABLE, DATO, COMPLEMENTO) VALUES ('" +
               use + "', '" + id + "', '" + variable + "', '" + value + "', '')");
  }
  // A row of rate table `cls` from (`low`, `high`] with its four values and its text.
  static void fullRateRow(const std::string& cls, double low, double high, double v1, double v2,
                          double v3, double v4, const std::string& text = "") {
    test::exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02, "
               "VAR_IMP_03, VAR_IMP_04, CAMPO_IMP_01) VALUES ('" + cls + "', " +
               std::to_string(low) + ", " + std::to_string(high) + ", " + std::to_string(v1) +
               ", " + std::to_string(v2) + ", " + std::to_string(v3) + ", " + std::to_string(v4) +
               ", '" + text + "')");
  }
  // A bracket [`low`, `high`) years of seniority class `cls` worth `percent`.
  static void seniorityRow(const std::string& cls, double low, double high, double percent) {
    test::exec("INSERT INTO TAG (CLASE_ANTG, LIMITE_INF, LIMITE_SUP, VAR_ANTG_01) VALUES ('" + cls +
               "', " + std::to_string(low) + ", " + std::to_string(high) + ", " +
               std::to_string(percent) + ")");
  }
  static void novelties(double value) {
    test::reportNovelties({{"0001", 0, value}}, rt::date(6, 10, 2026));
  }
};

// Employee E1 in cost centre C0, hired 1 January 2020; June 2026; concept 0700 on grouping AC
// (concept 0001), operation blank. The rate table R: (0, 10] worth 100, 200, 300, 400.
//   EMV "FACTOR" 100, variable V1 "150": datum 1.5 x novelties 10,000 = 15,000; without the
//     variable: nothing; without novelties: nothing;
//   EMV "TipVar" "dtr", "Indice" "ccosto " (any case, blanks): the VGSD row of Ccosto C0 TARIFA
//     "3" gives 3 x 10,000 = 30,000; an index that is none of the 18 ("Planta", even with a row
//     for it and a blank value): nothing; no VGSD row: nothing;
//   TIMP (no Agrup_Cpt_AC needed) on V1 "5": "NroVarTim" "3" gives 300, blank 100, "5" nothing;
//     "FACTOR" 100 takes the datum to 0.05, still (0, 10]: 100;
//   TIM2 V1 "5" and V2 "20": R1's row for 5 names the table R2, whose row for 20 is worth 777;
//     R1's row without a second table: nothing; V2 missing: nothing;
//   TAG novelties 1,000,000, "TablaAntg" "AB" (brackets 0-10 years 10 %, against 50 % of the
//     run's class ZZ), 6.5 years: 100,000; "TablaAntg" blank: the run's class, 500,000; class AB
//     with only a bracket 10-20 years: nothing;
//   TIC minimum 1,000,000, hourly 14,583.3333 x 240 = 3,499,999.99, rounded to 3,500,000 = 3.5
//     minimum salaries, bands (0, 3] 5 %, (3, 4] 8 %, (4, 10] 12 %: 3,500,000 x 8 / 100 = 280,000;
//     without a run value of AC: nothing; minimum 0: nothing (a trace row).
TEST_F(Lq090EmployeeTable, Bases) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::vector<WantedMovement> want;
    bool grouping = true;  // "Agrup_Cpt_AC" AC
  };
  const auto rateR = [] { fullRateRow("R", 0, 10, 100, 200, 300, 400); };
  const auto zz = [] {
    GLO.CLASE_ANTG = "ZZ";
    seniorityRow("ZZ", 0, 50, 50);
  };
  const auto ticBands = [] {
    VSY.SAL_MIN_LEGA = 1000000;
    GLO.W_SALH_ACT = 3500000.0 / 240 - 0.00001;
    fullRateRow("TC", 0, 3, 5, 0, 0, 0);
    fullRateRow("TC", 3, 4, 8, 0, 0, 0);
    fullRateRow("TC", 4, 10, 12, 0, 0, 0);
  };
  const std::vector<Case> cases{
      {"EMV", [] {
         vars({{"TpBase", "EMV"}, {"FACTOR", "100"}, {"VarEMV", "V1"}});
         employeeVariable("V1", "150");
         novelties(10000);
       }, {{"0700", 0, 15000}}},
      {"EMV, no variable", [] {
         vars({{"TpBase", "EMV"}, {"FACTOR", "100"}, {"VarEMV", "V1"}});
         novelties(10000);
       }, {}},
      {"EMV, no novelties", [] {
         vars({{"TpBase", "EMV"}, {"VarEMV", "V1"}});
         employeeVariable("V1", "150");
       }, {}},
      {"EMV dtr", [] {
         vars({{"TpBase", "EMV"}, {"TipVar", "dtr"}, {"VarDTR", "TARIFA"}, {"Indice", "ccosto "}});
         structureValue("Ccosto", "C0", "TARIFA", "3");
         novelties(10000);
       }, {{"0700", 0, 30000}}},
      {"EMV dtr, unknown index", [] {
         vars({{"TpBase", "EMV"}, {"TipVar", "DTR"}, {"VarDTR", "TARIFA"}, {"Indice", "Planta"}});
         structureValue("Planta", "", "TARIFA", "3");
         novelties(10000);
       }, {}},
      {"EMV dtr, no row", [] {
         vars({{"TpBase", "EMV"}, {"TipVar", "DTR"}, {"VarDTR", "TARIFA"}, {"Indice", "Ccosto"}});
         structureValue("Ccosto", "C9", "TARIFA", "3");
         novelties(10000);
       }, {}},
      {"TIMP 3", [&] {
         vars({{"TpBase", "TIMP"}, {"VarEMV", "V1"}, {"TABLAIMP", "R"}, {"NroVarTim", "3"}});
         employeeVariable("V1", "5");
         rateR();
       }, {{"0700", 0, 300}}, false},
      {"TIMP blank", [&] {
         vars({{"TpBase", "TIMP"}, {"VarEMV", "V1"}, {"TABLAIMP", "R"}});
         employeeVariable("V1", "5");
         rateR();
       }, {{"0700", 0, 100}}},
      {"TIMP 5", [&] {
         vars({{"TpBase", "TIMP"}, {"VarEMV", "V1"}, {"TABLAIMP", "R"}, {"NroVarTim", "5"}});
         employeeVariable("V1", "5");
         rateR();
       }, {}},
      {"TIMP FACTOR", [&] {
         vars({{"TpBase", "TIMP"}, {"VarEMV", "V1"}, {"TABLAIMP", "R"}, {"FACTOR", "100"}});
         employeeVariable("V1", "5");
         rateR();
       }, {{"0700", 0, 100}}},
      {"TIM2", [] {
         vars({{"TpBase", "TIM2"}, {"VarEMV", "V1"}, {"VarEMV2", "V2"}, {"TABLAIMP", "R1"}});
         employeeVariable("V1", "5");
         employeeVariable("V2", "20");
         fullRateRow("R1", 0, 10, 1, 0, 0, 0, "R2");
         fullRateRow("R2", 10, 30, 777, 0, 0, 0);
       }, {{"0700", 0, 777}}},
      {"TIM2, no second table", [] {
         vars({{"TpBase", "TIM2"}, {"VarEMV", "V1"}, {"VarEMV2", "V2"}, {"TABLAIMP", "R1"}});
         employeeVariable("V1", "5");
         employeeVariable("V2", "20");
         fullRateRow("R1", 0, 10, 1, 0, 0, 0);
         fullRateRow("R2", 10, 30, 777, 0, 0, 0);
       }, {}},
      {"TIM2, no second variable", [] {
         vars({{"TpBase", "TIM2"}, {"VarEMV", "V1"}, {"VarEMV2", "V2"}, {"TABLAIMP", "R1"}});
         employeeVariable("V1", "5");
         fullRateRow("R1", 0, 10, 1, 0, 0, 0, "R2");
         fullRateRow("R2", 0, 30, 777, 0, 0, 0);
       }, {}},
      {"TAG AB", [&] {
         vars({{"TpBase", "TAG"}, {"TablaAntg", "AB"}});
         zz();
         seniorityRow("AB", 0, 10, 10);
         novelties(1000000);
       }, {{"0700", 0, 100000}}},
      {"TAG, the run's class", [&] {
         vars({{"TpBase", "TAG"}});
         zz();
         seniorityRow("AB", 0, 10, 10);
         novelties(1000000);
       }, {{"0700", 0, 500000}}},
      {"TAG, no bracket", [&] {
         vars({{"TpBase", "TAG"}, {"TablaAntg", "AB"}});
         zz();
         seniorityRow("AB", 10, 20, 10);
         novelties(1000000);
       }, {}},
      {"TIC", [&] {
         vars({{"TpBase", "TIC"}, {"TABLAIMP", "TC"}});
         ticBands();
         test::movementOfTheRun("0001", 0, 1);
       }, {{"0700", 0, 280000}}},
      {"TIC, no run value", [&] {
         vars({{"TpBase", "TIC"}, {"TABLAIMP", "TC"}});
         ticBands();
       }, {}},
      {"TIC, no minimum", [&] {
         vars({{"TpBase", "TIC"}, {"TABLAIMP", "TC"}});
         ticBands();
         VSY.SAL_MIN_LEGA = 0;
         test::movementOfTheRun("0001", 0, 1);
       }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (c.grouping) vars({{"Agrup_Cpt_AC", "AC", "Ag"}});
    c.setUp();
    run();
    test::expectMovements(c.want, 1e-6);
  }
}

// The seniority class of "TablaAntg" is the one in force when the concept ends; the run driver
// puts the run's own back for the next concept.
TEST_F(Lq090EmployeeTable, SeniorityClassOfTheConcept) {
  vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", "TAG"}, {"TablaAntg", "AB"}});
  GLO.CLASE_ANTG = "ZZ";
  seniorityRow("AB", 0, 10, 10);
  novelties(1000000);
  run();
  EXPECT_EQ(GLO.CLASE_ANTG.trim(), "AB");
  test::expectMovements({{"0700", 0, 100000}});
}

// An employee variable that cannot be read is no datum of 0: nothing is posted, not even the
// value reported for the concept, and one trace row says why.
TEST_F(Lq090EmployeeTable, FailedReadOfTheVariablePostsNothing) {
  const auto configure = [this] {
    startOver();
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", "EMV"}, {"VarEMV", "V1"},
          {"RespetarNVN", "L"}});
    employeeVariable("V1", "2");
    test::reportNovelties({{"0001", 0, 10000}, {"0700", 0, 500}}, rt::date(6, 10, 2026));
  };
  {
    test::FailingRead failing("FROM EMV WHERE", 1);
    configure();
    run();
    EXPECT_TRUE(failing.failed());
  }
  test::expectMovements({});
  EXPECT_EQ(tracesWith(" LQ090 ERROR LEYENDO EMV"), 1);
  EXPECT_EQ(tracesWith("No Liquidado por ERROR DE LECTURA"), 1);

  // The same configuration with the read answered: 10,000 x 2 plus the reported 500.
  configure();
  run();
  test::expectMovements({{"0700", 0, 20500}});
}

}  // namespace
}  // namespace tobra::concepts
