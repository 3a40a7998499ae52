// LQ055, the vacation premium by association, called as the concept loop calls it: the employee,
// the payroll type, the vacation globals and the concept entry set by hand; concept variables in
// CVR, the association in ASE, the salary history in HSL, the seniority table in TAG.
//
// Unless a case says otherwise: employee E1 of payroll M/N, hired on 1 January 2020, union
// relation "SI"; 30 days a period of 8 hours; the run is June 2026; the vacation liquidation
// marked the premium payable; concept 0055 of association SIND, whose association row names the
// year 2025; E1's salary changes of 2025 are 1,500,000 (1 February) and 1,800,000 (1 August), of
// 2026 2,000,000; the seniority table gives 15 premium days under class "B" and 20 under "A";
// "Campo_2" "B" for everybody, "Campo_1" "A" for the union relation "Rel_sindical" "NO"; years of
// 365 days ("Dias_Antg" 36500).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/premiums/lq055/lq055.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using rt::date;
using test::exec;

struct Var {
  std::string name, value;
};

class Lq055Test : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";
    test::salariedEmployee("M", 30);
    EMP.REL_SINDICAL = "SI";
    ASSERT_EQ(EMP.add(), data::kNoError);
    VSY.clear();
    VSY.REL_SALIN = "INTEGRAL";
    GLO.F_INICIAL = date(6, 1, 2026);
    GLO.F_FINAL = date(6, 30, 2026);
    GLO.W_PRIMA_V = 1;
    GLO.DIAS_VR = 10;
    GLO.DIAS_VAC = 15;
    GLO.CLASE_ANTG = "ZZ";
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0055";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Asociacion = "SIND";
    GLO.TAB_C.Pol_Period = "LQ055";
    test::addSalaryHistory("E1", 1800000, date(8, 1, 2025));
    test::addSalaryHistory("E1", 1500000, date(2, 1, 2025));
    test::addSalaryHistory("E1", 2000000, date(1, 1, 2026));
    exec("INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, PORCENT, VR_FIJO) VALUES ('E1', "
         "'SIND', '0055', 0, 2025)");
    exec("INSERT INTO TAG (CLASE_ANTG, LIMITE_INF, LIMITE_SUP, VAR_ANTG_01, TP_PRIM) VALUES "
         "('B', 0, 99, 15, 'D'), ('A', 0, 99, 20, 'D')");
    vars({{"Campo_2", "B"}, {"Rel_sindical", "NO"}, {"Campo_1", "A"}, {"Dias_Antg", "36500"}});
  }
  void TearDown() override {
    GLO.TAB_C.free();
    test::DbTest::TearDown();
  }
  void startOver() {
    TearDown();
    SetUp();
  }
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) {
      exec("DELETE FROM CVR WHERE VARIABLE_ = '" + v.name + "'");
      test::conceptVariable("0055", v.name, v.value);
    }
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
};

// The fixed amount: 300,000 x 10 / 15 = 200,000, replacing the 50,000 carried in.
TEST_F(Lq055Test, FixedAmountByVacationDays) {
  vars({{"Tipo_Sal", "f"}, {"VlrFijo", "300000"}});
  GLO.W_VLR_P = 50000;
  LQ055();
  test::expectMovements({{"0055", 0, 200000}}, 1e-6);
}

// The association premium: the daily salary of the last change of 2025, 1,800,000 / 30 = 60,000,
// times the premium days of the class of the employee's union relation; the run's class after.
TEST_F(Lq055Test, PremiumDaysAtTheSalaryOfTheAssociationYear) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::uint8_t marked;
    const char* relation;
    double hours, value;
  };
  const std::vector<Case> cases{
      {"class for everybody", {}, 1, "SI", 120, 900000},
      {"class of the union relation", {{"Rel_sindical", "SI"}}, 1, "SI", 160, 1200000},
      {"not marked payable", {}, 0, "SI", 0, 0},
      {"paid though not marked", {{"Pm1Ps3", "D"}}, 0, "SI", 120, 900000},
      {"integral salary", {}, 1, "INTEGRAL", 0, 0},
      {"never paid", {{"Npag", "S"}}, 1, "SI", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    GLO.W_PRIMA_V = c.marked;
    if (std::string(c.relation) == "INTEGRAL") EMP.REL_LABORAL = "INTEGRAL";
    LQ055();
    if (c.value > 0)
      test::expectMovements({{"0055", c.hours, c.value}}, 1e-6);
    else
      test::expectMovements({});
    EXPECT_EQ(GLO.CLASE_ANTG.trim(), "ZZ");
  }
}

// Nothing is liquidated, with the trace row whatever "Debug" says: no days per year; no salary
// change in the association's year (2019); a payroll type without days per period.
TEST_F(Lq055Test, NothingLiquidatedWithItsTrace) {
  vars({{"Dias_Antg", "0"}});
  LQ055();
  test::expectMovements({});
  EXPECT_EQ(tracesWith(" Dias por Ano (Dias_Antg) no definidos Concepto 0055"), 1);

  startOver();
  exec("UPDATE ASE SET VR_FIJO = 2019");
  LQ055();
  test::expectMovements({});
  EXPECT_EQ(tracesWith(" SALARIO NO ENCONTRADO EMP:EMPLEADO E1 AÑO 2019"), 1);

  startOver();
  TNM.DIAS_P = 0;
  LQ055();
  test::expectMovements({});
  EXPECT_EQ(tracesWith(" LQ055 TNM:DIAS_P en cero"), 1);

  // A salary history the database refuses: the premium is not known, nothing is posted.
  startOver();
  exec("DROP TABLE HSL");
  LQ055();
  test::expectMovements({});
  EXPECT_EQ(tracesWith(" LQ055 ERROR LEYENDO HSL"), 1);
}

}  // namespace
}  // namespace tobra::concepts
