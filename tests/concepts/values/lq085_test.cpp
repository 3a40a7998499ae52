// LQ085, factor or percentage on a chosen base. The fixture's employee E1 (cost centre C0),
// concept 0700; here 15 days a period of 8 hours and 240 hours a month, so the monthly and the
// period salary differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "concepts/values/lq085/lq085.h"
#include "concepts/values/values_fixture.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/groupings.h"

namespace tobra::concepts {
namespace {

class Lq085Test : public ValuesTest {
 protected:
  Lq085Test() : ValuesTest("LQ085") {}
  void SetUp() override {
    ValuesTest::SetUp();
    test::periodAndItsMonth(rt::date(6, 1, 2026), rt::date(6, 30, 2026));
    TNM.DIAS_P = 15;
    GLO.HSLFCT = 1;
    GLO.QCUED = 0;
    GLO.QPOCI = 0;
    GLO.W_VLR_P = 0;
    GLO.W_HRS_P = 0;
  }
  // The fixture's values for a case: a factor of 100 "*" (the base itself) unless the case says
  // otherwise, then the case's own variables.
  static void baseVars(const std::vector<Var>& list) {
    vars(overriding({{"Factor", "100"}, {"Operacion", "*"}}, list));
  }
  // `base` with the variables of `over` in the place of those of the same name.
  static std::vector<Var> overriding(std::vector<Var> base, const std::vector<Var>& over) {
    for (const Var& v : over) {
      auto same = std::find_if(base.begin(), base.end(), [&](const Var& b) { return b.name == v.name; });
      if (same != base.end()) *same = v;
      else base.push_back(v);
    }
    return base;
  }
  // A member of a grouping with its sign, percentage and cost centre (CAD:CAMPO2).
  static void member(const char* grouping, const char* conceptCode, const char* sign, double pct,
                     const char* centre) {
    test::exec(std::string("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT, CAMPO2) "
                           "VALUES ('") + grouping + "', '" + conceptCode + "', '" + sign + "', " +
               std::to_string(pct) + ", '" + centre + "')");
    veks::groupingsChanged();
  }
  // A movement already in MLQ of employee E1 in June 2026, period 01.
  static void storedMovement(const char* type, const char* conceptCode, const char* centre,
                             double value, const char* state = "") {
    test::exec(std::string("INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, "
                           "CONCEPTO, CCOSTO, ESTADO, HORAS, VALOR, CANTIDAD) VALUES ('") +
               type + "', 'N', '2026', '06', '01', 'E1', '" + conceptCode + "', '" + centre +
               "', '" + state + "', 1, " + std::to_string(value) + ", 1)");
  }
};

// By hand, on an hourly salary of 10 (monthly 10 x 240 = 2,400; period 10 x 8 x 15 = 1,200):
// "Factor" 150 "*" on SALARIO: 2,400 x 1.5 = 3,600, base 2,400 and factor 0.015 kept; 5000 "%":
// 2,400 x 50 / 100 = 1,200; 150 "/": 2,400 / 1.5 = 1,600; PERIODO 1000 "%": 1,200 x 10 % = 120;
// "Operacion" blank: nothing, but 500 carried in is posted; "Factor" 0: nothing; "Npag" "S":
// nothing, "s" does not stop it; the two rounding amounts of the run (300 and 40) as bases;
// "TopeMin" 100 a threshold: a base of 100 gives 0, 100.01 is taken whole; a refused
// conditioner: nothing.
TEST_F(Lq085Test, FactorOnTheChosenBase) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double cued, carried;
    double value, base, factor;  // value 0: nothing posted
  };
  const std::vector<Case> cases{
      {"150 * salary", {{"Factor", "150"}, {"Tipbase", "salario"}}, 0, 0, 3600, 2400, 0.015},
      {"5000 %", {{"Factor", "5000"}, {"Operacion", "%"}, {"Tipbase", "SALARIO"}}, 0, 0, 1200,
       2400, 0.5},
      {"150 /", {{"Factor", "150"}, {"Operacion", "/"}, {"Tipbase", "SALARIO"}}, 0, 0, 1600, 2400,
       0.015},
      {"period 10 %", {{"Factor", "1000"}, {"Operacion", "%"}, {"Tipbase", " periodo "}}, 0, 0,
       120, 1200, 0.1},
      {"no operation", {{"Operacion", ""}, {"Tipbase", "SALARIO"}}, 0, 0, 0, 0, 0},
      {"no operation, carried in", {{"Operacion", ""}, {"Tipbase", "SALARIO"}}, 0, 500, 500, 2400,
       0.01},
      {"factor 0", {{"Factor", "0"}, {"Tipbase", "SALARIO"}}, 0, 0, 0, 0, 0},
      {"Npag S", {{"Npag", "S"}, {"Tipbase", "SALARIO"}}, 0, 0, 0, 0, 0},
      {"Npag s", {{"Npag", "s"}, {"Tipbase", "SALARIO"}}, 0, 0, 2400, 2400, 0.01},
      {"rounding of earnings", {{"Tipbase", "REDONDEODEVEN"}}, 300, 0, 300, 300, 0.01},
      {"minimum reached", {{"Tipbase", "REDONDEODEVEN"}, {"TopeMin", "100"}}, 100, 0, 0, 0, 0},
      {"minimum passed", {{"Tipbase", "REDONDEODEVEN"}, {"TopeMin", "100"}}, 100.01, 0, 100.01,
       100.01, 0.01},
      {"refused conditioner", {{"N_Con_Per", "2"}, {"Tipbase", "SALARIO"}}, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    TNM.DIAS_P = 15;
    GLO.HSLFCT = 1;
    GLO.W_SALH_ACT = 10;
    GLO.QCUED = c.cued;
    GLO.QPOCI = 40;
    baseVars(c.vars);
    if (c.carried > 0) test::reportNovelties({{"0700", 0, c.carried, "2"}}, rt::date(6, 10, 2026));
    LQ085();
    std::vector<test::PostedMovement> got = test::postedMovements();
    if (c.value == 0) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    test::expectMovements(got, {{"0700", 0, c.value}}, 1e-6);
    EXPECT_NEAR(GLO.MLQBASE, c.base, 1e-9);
    EXPECT_NEAR(GLO.MLQPRO_BASE, c.factor, 1e-12);
    EXPECT_NEAR(got[0].base, c.base, 1e-9);
  }
  // The other rounding amount.
  startOver();
  GLO.QPOCI = 40;
  baseVars({{"Tipbase", "REDONDEODEDUC"}});
  LQ085();
  test::expectMovements({{"0700", 0, 40}});
}

// Values reported for the concept (700) are the result even though "Npag", the conditioner and
// the employee filter would each stop the calculation; the 50 carried in is added, and neither
// base nor factor is kept.
TEST_F(Lq085Test, ReportedValuesPassEveryStop) {
  baseVars({{"Npag", "S"}, {"N_Con_Per", "2"}, {"MnjAgrupEmp", "S"}, {"Tipbase", "SALARIO"}});
  test::reportNovelties({{"0700", 3, 700}, {"0700", 0, 50, "2"}}, rt::date(6, 10, 2026));
  LQ085();
  test::expectMovements({{"0700", 3, 750}});
  EXPECT_EQ(GLO.MLQBASE, 0);
  EXPECT_EQ(GLO.MLQPRO_BASE, 0);
}

// The employee filters on the monthly salary (10,000 x 240 = 2,400,000): "S" needs "AgrupEmp";
// "O" the employee's row of the entry's grouping with the entry's datum; "A" the association row
// of the employee under the concept or "CptAsociacion", the association taken from "Asociacion"
// when the entry has none; any other filter lets everyone through.
TEST_F(Lq085Test, EmployeeFilters) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    const char* entryDatum;
    const char* entryAssociation;
    bool paid;
  };
  const std::vector<Case> cases{
      {"S blank", {{"MnjAgrupEmp", "S"}}, "", "", false},
      {"S named", {{"MnjAgrupEmp", "s"}, {"AgrupEmp", "X"}}, "", "", true},
      {"O datum", {{"MnjAgrupEmp", "O"}}, "D1", "", true},
      {"O other datum", {{"MnjAgrupEmp", "O"}}, "D2", "", false},
      {"A row", {{"MnjAgrupEmp", "A"}}, "", "AS1", true},
      {"A from the variable", {{"MnjAgrupEmp", "A"}, {"Asociacion", "AS1"}}, "", "", true},
      {"A no row", {{"MnjAgrupEmp", "A"}}, "", "AS2", false},
      {"A other concept", {{"MnjAgrupEmp", "A"}, {"CptAsociacion", "0800"}}, "", "AS3", true},
      {"no filter", {{"MnjAgrupEmp", "Z"}}, "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    test::exec("INSERT INTO OGR (OFICIO, AGRUPACION, DATO) VALUES ('E1', 'G1', 'D1')");
    test::exec("INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, PORCENT) VALUES "
               "('E1', 'AS1', '0700', 10), ('E1', 'AS3', '0800', 10), ('E1', 'AS2', '0800', 10)");
    GLO.TAB_C.Agrup_Trab = "G1";
    GLO.TAB_C.Dato = c.entryDatum;
    GLO.TAB_C.Asociacion = c.entryAssociation;
    baseVars(overriding({{"Tipbase", "SALARIO"}}, c.vars));
    LQ085();
    if (c.paid) test::expectMovements({{"0700", 0, 2400000}}, 1e-6);
    else EXPECT_TRUE(test::postedMovements().empty());
  }
}

// The association cap ("TopeMin" 500, "TipoTope" "A") on a base of 1,000 with "Factor" 150 "*":
// the cap is 500 / 100 x (1,000 / (ASE:PORCENT 2 x 100)) = 25, under 1,000 x 1.5, so 25 is
// posted with the factor 0.01. Without the association filter there is no row of this call, and
// with a percentage of 0 the cap would divide by 0: the base goes on uncapped, 1,500.
TEST_F(Lq085Test, AssociationCap) {
  struct Case {
    const char* name;
    const char* filter;
    double percentage;
    double value;
  };
  for (const Case& c : std::vector<Case>{{"capped", "A", 2, 25},
                                         {"no association read", "", 2, 1500},
                                         {"percentage 0", "A", 0, 1500}}) {
    SCOPED_TRACE(c.name);
    startOver();
    test::exec("INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, PORCENT) VALUES ('E1', 'AS1', "
               "'0700', " + std::to_string(c.percentage) + ")");
    GLO.TAB_C.Asociacion = "AS1";
    // A row of the association left in the buffer by an earlier read.
    ASE.clear();
    ASE.PORCENT = 2;
    GLO.QCUED = 1000;
    baseVars({{"Factor", "150"}, {"Tipbase", "REDONDEODEVEN"}, {"MnjAgrupEmp", c.filter},
              {"TopeMin", "500"}, {"TipoTope", "a"}});
    LQ085();
    test::expectMovements({{"0700", 0, c.value}}, 1e-9);
    if (c.value == 25) {
      EXPECT_NEAR(GLO.MLQPRO_BASE, 0.01, 1e-12);
    } else {
      EXPECT_EQ(tracesWith(" LQ085 Tope por asociacion sin fila"), 1);
    }
  }
}

// The grouping bases, factor 10 %, the run's grouping GB holding 0001 (value `run`), the month's
// earlier payments of GA (0002 paid on 10 June in period 02: 500):
// DEDUSALARIO with GB at 0: nothing; with GB at 5: the monthly salary 2,400,000 x 10 % = 240,000;
// the grouping base: (1,000 + 500) x 10 % = 150, without "AgrupBaseACU" 100, without "AgrupBase"
// nothing; AMBOS: (2,400,000 + 1,000) x 10 % = 240,100.
TEST_F(Lq085Test, GroupingBases) {
  struct Case {
    const char* name;
    const char* base;
    double run;
    const char* grouping;
    const char* paidGrouping;
    double value;
  };
  const std::vector<Case> cases{
      {"salary deduction, grouping 0", "DEDUSALARIO", 0, "GB", "", 0},
      {"salary deduction, grouping above 0", "DEDUSALARIO", 5, "GB", "", 240000},
      {"grouping and the month", "", 1000, "GB", "GA", 150},
      {"grouping only", "OTRA", 1000, "GB", "", 100},
      {"no grouping", "", 1000, "", "GA", 0},
      {"both", "AMBOS", 1000, "GB", "", 240100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    test::groupingMember("GB", "0001");
    test::groupingMember("GA", "0002");
    test::movementOfTheRun("0001", 0, c.run);
    test::addAccrual({"E1", "M", "N", "2026", "06", "02", "0002", rt::date(6, 10, 2026), 0, 500});
    baseVars({{"Factor", "1000"}, {"Operacion", "%"}, {"Tipbase", c.base}});
    vars({{"AgrupBase", c.grouping, "Ag"}, {"AgrupBaseACU", c.paidGrouping, "Ag"}});
    LQ085();
    if (c.value == 0) EXPECT_TRUE(test::postedMovements().empty());
    else test::expectMovements({{"0700", 0, c.value}}, 1e-6);
  }
}

// "BaseCCO" "S": members 0001 (+, 100 %, cost centre C1) and 0002 (-, 50 %, C1). Counted:
// 0001 in C1, 1,000; 0002 in C1, 400, which subtracts 200. Not counted: 0001 in C2 (another
// cost centre), 0001 in payroll type Q (another payroll), 0001 cancelled (state 1). Base 800.
// A statement the database refuses posts nothing, not even the value carried in, with the row.
TEST_F(Lq085Test, CostCentreBase) {
  member("GB", "0001", "+", 100, "C1");
  member("GB", "0002", "-", 50, "C1");
  storedMovement("M", "0001", "C1", 1000);
  storedMovement("M", "0002", "C1", 400, "2");
  storedMovement("M", "0001", "C2", 300);
  storedMovement("Q", "0001", "C1", 200);
  storedMovement("M", "0001", "C1", 700, "1");
  baseVars({{"Tipbase", ""}});
  vars({{"AgrupBase", "GB", "Ag"}, {"BaseCCO", "s", "Ag"}});
  LQ085();
  std::vector<test::PostedMovement> got = test::postedMovements();
  ASSERT_EQ(got.size(), 6u);  // the five stored and the concept's
  EXPECT_EQ(got.back().concepto, "0700");
  EXPECT_NEAR(got.back().valor, 800, 1e-9);

  startOver();
  baseVars({{"Tipbase", ""}});
  vars({{"AgrupBase", "GB", "Ag"}, {"BaseCCO", "S", "Ag"}});
  test::exec("DROP TABLE CAD");
  test::reportNovelties({{"0700", 0, 50, "2"}}, rt::date(6, 10, 2026));
  LQ085();
  EXPECT_TRUE(test::postedMovements().empty());
  EXPECT_EQ(tracesWith(" FILEERROR "), 1);
  EXPECT_EQ(tracesWith(" LQ085 No Liquidado por ERROR DE LECTURA"), 1);
}

// The exempt and taxable split, legal minimum salary 1,000, "NSalTope" 2 (threshold 2,000),
// "NSalTope2" blank (exempt limit 1 minimum, 1,000), exempt part under 0710, taxable under 0720,
// the base the run's rounding amount, "Factor" 100 "*":
// salary 1,500, base 1,200: 200 taxable then 1,000 exempt; base 800: 800 exempt; base 1,000 (the
// limit): all exempt; salary 2,000: 1,200 taxable; "SalariosTope" blank: 1,200 taxable;
// "VerGrabable" "n": no split, 1,200 under the concept; "CptExcento" blank: no split either, with
// its row. The concept itself posts nothing after a split, and its code is back in the entry.
TEST_F(Lq085Test, ExemptAndTaxableSplit) {
  struct Case {
    const char* name;
    double salary, base;
    std::vector<Var> vars;
    std::vector<test::WantedMovement> wanted;
  };
  const std::vector<Case> cases{
      {"taxable then exempt", 1500, 1200, {}, {{"0720", 0, 200}, {"0710", 0, 1000}}},
      {"all exempt", 1500, 800, {}, {{"0710", 0, 800}}},
      {"the limit", 1500, 1000, {}, {{"0710", 0, 1000}}},
      {"salary at the threshold", 2000, 1200, {}, {{"0720", 0, 1200}}},
      {"no kind of minimum", 1500, 1200, {{"SalariosTope", ""}}, {{"0720", 0, 1200}}},
      {"no split", 1500, 1200, {{"VerGrabable", "n"}}, {{"0700", 0, 1200}}},
      {"no exempt concept", 1500, 1200, {{"CptExcento", ""}}, {{"0700", 0, 1200}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    VSY.SAL_MIN_LEGA = 1000;
    TNM.HORS_POR_MES = 200;
    GLO.HSLFCT = 1;
    GLO.W_SALH_ACT = c.salary / 200;
    GLO.QCUED = c.base;
    baseVars(overriding({{"Tipbase", "REDONDEODEVEN"}, {"VerGrabable", "S"},
                         {"CptExcento", "0710"}, {"CptGrabable", "0720"}, {"NSalTope", "2"},
                         {"SalariosTope", "legal"}},
                        c.vars));
    LQ085();
    test::expectMovements(c.wanted, 1e-9);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0700");
    EXPECT_EQ(tracesWith("no se separa exento y gravado"),
              std::string(c.name) == "no exempt concept" ? 1 : 0);
  }
}

}  // namespace
}  // namespace tobra::concepts
