// LQ012 with an association row that has a percentage: the percentage methods, their bases, the
// deduction cap, the flexible quota and the controls of the value, called as the concept loop
// calls the procedure.
//
// Unless a case says otherwise: employee E1 at 5,000 an hour (salary factor 1, full time), a
// fortnightly payroll of 15 days of 8 hours (240 a month), the period 1-15 June 2026 (run
// Q N 2026 06 01); concept 0330 of policy LQ012 with the association CLUB; the row
// (E1, CLUB, 0330) with the percentage P of the case. Run movements are seeded under concepts
// 0001 to 0009; the association's postings are the rows of concepts 03xx.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/employee/lq012/lq012.h"
#include "concepts/employee/lq012/lq012_module.h"
#include "frame/loc_route.h"
#include "platform/data/globals.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/groupings.h"
#include "platform/veks/settings.h"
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

class Lq012PercentageTest : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("Q", 15);
    ASSERT_EQ(EMP.add(), data::kNoError);
    test::periodAndItsMonth(june(1), june(15));
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0330";
    GLO.TAB_C.Tipo = "2";
    GLO.TAB_C.Pol_Period = "LQ012";
    GLO.TAB_C.Asociacion = "CLUB";
    GLO.W_SALH_ACT = 5000;
    GLO.HSLFCT = 1;
    GLO.HSLTPSALARIO = "";
    GLO.W_F_CAMBIO = 0;
    GLO.W_VAC = 0;
    VSY.clear();
  }
  void TearDown() override {
    GLO.TAB_C.free();
    GLO.TAB_N.free();
    GLO.TAB_D.free();
    SYF.PROCESO_WEB = "";
    test::DbTest::TearDown();
  }
  void startOver() {
    TearDown();
    SetUp();
  }
  static void association(double percent, double fixed = 0) {
    exec("INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, PORCENT, VR_FIJO, COND_PER) VALUES "
         "('E1', 'CLUB', '0330', " + rt::numberText(percent) + ", " + rt::numberText(fixed) +
         ", 0)");
  }
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) test::conceptVariable("0330", v.name, v.value, v.kind);
  }
  // A run movement of `concept` (a member of `grouping`).
  static void inTheRun(const char* grouping, const char* conceptCode, double hours, double value,
                       const char* period = "01") {
    test::groupingMember(grouping, conceptCode);
    test::addMovement({"Q", "N", "2026", "06", period, "E1", conceptCode, "", hours, value, 0});
  }
  static void rateRow(const char* table, double from, double to, double v1, double v2 = 0) {
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02) VALUES ('" +
         std::string(table) + "', " + rt::numberText(from) + ", " + rt::numberText(to) + ", " +
         rt::numberText(v1) + ", " + rt::numberText(v2) + ")");
  }
  // The association's postings (concepts 03xx), in posting order.
  static std::vector<test::PostedMovement> association_postings() {
    std::vector<test::PostedMovement> out;
    for (const auto& m : test::postedMovements())
      if (m.concepto.rfind("03", 0) == 0) out.push_back(m);
    return out;
  }
  static void expectPostings(const std::vector<test::WantedMovement>& want) {
    test::expectMovements(association_postings(), want, 1e-6);
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
};

// The methods on 5,000 an hour, P 10 unless said:
//   grouping base BA of 2,000,000: 200,000; with the shift T1 and Agrup_Cpt_AC's 500,000 as well:
//   250,000; with a novelty adjustment of 100,000 (AgrNvnAj): 210,000;
//   "F", VlrFijo 150000 (1,500.00): 150;
//   "B": 15 x 8 x 5,000 = 600,000 -> 60,000;  "BP" the same 600,000 -> 60,000;
//   "VH" with TipBase "M": 240 hours x 5,000 -> 120,000;  "H": 5,000 x 240 -> 120,000;
//   "P": the average 2,000,000 / 100 hours = 20,000 an hour x 8 -> 16,000; "A": 20,000 -> 2,000;
//   "P" without AgrupVlr: 5,000 x 8 -> 4,000;  any other code: 5,000 x 8 -> 4,000;
//   "AF" on AgrupVlr BA: 2,000,000 -> 200,000; "SA": 600,000 + 2,000,000 -> 260,000;
//   "SMA" P 3: 3 days of 5,000 x 8 = 120,000, 3 hours;
//   "SML" P 2: 2 x 1,750,905 = 3,501,810, 2 hours;
//   "BF" PorcFlexible 30 on 700,000 a period (5,000 x 15 x 8 less 100,000 of it: the hourly
//   salary is 700,000 / 120): 700,000 / 0.7 = 1,000,000 -> 100,000; "SF": 300,000 -> 30,000.
TEST_F(Lq012PercentageTest, PercentageMethods) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double percent, expected, hours;
  };
  const std::vector<Case> cases{
      {"grouping", {{"Agrup_Cpt_BA", "BA", "Ag"}}, 10, 200000, 0},
      {"grouping and shift",
       {{"Agrup_Cpt_BA", "BA", "Ag"}, {"Agrup_Cpt_AC", "AC", "Ag"}, {"Turno", "T1"}}, 10, 250000,
       0},
      {"grouping, other shift",
       {{"Agrup_Cpt_BA", "BA", "Ag"}, {"Agrup_Cpt_AC", "AC", "Ag"}, {"Turno", "T2"}}, 10, 200000,
       0},
      {"grouping and novelties", {{"Agrup_Cpt_BA", "BA", "Ag"}, {"AgrNvnAj", "NV"}}, 10, 210000, 0},
      {"F", {{"Pm1Ps1", "F"}, {"VlrFijo", "150000"}}, 10, 150, 0},
      {"B", {{"Pm1Ps1", "b"}}, 10, 60000, 0},
      {"BP", {{"Pm1Ps1", "BP"}}, 10, 60000, 0},
      {"VH", {{"Pm1Ps1", "VH"}, {"TipBase", "M"}}, 10, 120000, 0},
      {"H", {{"Pm1Ps1", "H"}}, 10, 120000, 0},
      {"P", {{"Pm1Ps1", "P"}, {"AgrupHrs", "AV", "Ag"}, {"AgrupVlr", "AV", "Ag"}}, 10, 16000, 0},
      {"A", {{"Pm1Ps1", "A"}, {"AgrupHrs", "AV", "Ag"}, {"AgrupVlr", "AV", "Ag"}}, 10, 2000, 0},
      {"P without value", {{"Pm1Ps1", "P"}, {"AgrupHrs", "AV", "Ag"}}, 10, 4000, 0},
      {"other", {{"Pm1Ps1", "ZZ"}}, 10, 4000, 0},
      {"AF", {{"Pm1Ps1", "AF"}, {"AgrupVlr", "BA", "Ag"}}, 10, 200000, 0},
      {"SA", {{"Pm1Ps1", "SA"}, {"AgrupVlr", "BA", "Ag"}}, 10, 260000, 0},
      {"SMA", {{"Pm1Ps1", "SMA"}}, 3, 120000, 3},
      {"SML", {{"Pm1Ps1", "SML"}}, 2, 3501810, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    VSY.SAL_MIN_CONV = 1750905;
    EMP.TURNO = "T1";
    inTheRun("BA", "0001", 0, 2000000);
    inTheRun("AC", "0002", 0, 500000);
    inTheRun("AV", "0003", 100, 2000000);
    test::groupingMember("NV", "0004");
    GLO.TAB_N.clearBuffer();
    GLO.TAB_N.CONCEPTO = "0004";
    GLO.TAB_N.VALOR = 100000;
    GLO.TAB_N.add();
    GLO.N_NVN = 1;
    association(c.percent);
    vars(c.vars);
    LQ012();
    expectPostings({{"0330", c.hours, c.expected}});
  }
  // "SMA": the base and percentage handed to the movement writer.
  {
    startOver();
    association(3);
    vars({{"Pm1Ps1", "SMA"}});
    lq012_detail::Lq012Module m;
    m.LOC.W_SALH_ACT = 5000;
    ASE.PORCENT = 3;
    m.PORCENTAJE();
    EXPECT_NEAR(GLO.W_VLR_LIQ, 120000, 1e-6);
    EXPECT_NEAR(GLO.MLQBASE, 1200000, 1e-6);
    EXPECT_NEAR(GLO.MLQPRO_BASE, 3, 1e-9);
    // "SML" replaces what was added before.
    startOver();
    vars({{"Pm1Ps1", "SML"}});
    GLO.W_VLR_LIQ = 999;
    VSY.SAL_MIN_CONV = 1000;
    ASE.PORCENT = 2;
    lq012_detail::Lq012Module n;
    n.PORCENTAJE();
    EXPECT_NEAR(GLO.W_VLR_LIQ, 2000, 1e-9);
  }
  // "BF" and "SF"; PorcFlexible 100 leaves nothing to gross up from: nothing, one trace row.
  struct Flex {
    const char* method;
    const char* percent;
    double expected;
  };
  for (const Flex& f : std::vector<Flex>{{"BF", "30", 100000}, {"SF", "30", 30000},
                                         {"BF", "100", 0}, {"SF", "100", 0}}) {
    SCOPED_TRACE(std::string(f.method) + " " + f.percent);
    startOver();
    GLO.W_SALH_ACT = 700000.0 / 120;
    association(10);
    vars({{"Pm1Ps1", f.method}, {"PorcFlexible", f.percent}});
    LQ012();
    if (f.expected > 0) {
      expectPostings({{"0330", 0, f.expected}});
    } else {
      expectPostings({});
      EXPECT_EQ(tracesWith("PorcFlexible 100"), 1);
    }
  }
}

// "TT", 10,000 an hour x 240 x factor 1 = 2,400,000 a month, P 16: 384,000; Tope 300,000,
// PorTope blank (10 %), the rate table T1 covering the salary:
//   a row with VAR_IMP_02 0: 300,000 posted at once, 84,000 under CptoVol 0332; CptoVol blank:
//   384,000 under the concept only;
//   a row with VAR_IMP_01 50 and VAR_IMP_02 1: the share 50 % x 384,000 = 192,000, the cap base
//   10 % x 2,400,000 = 240,000 (P is not PorTope): 192,000 x 300,000 / 240,000 = 240,000 at once,
//   144,000 under 0332; PorTope 1600 (16.00 %, P equals it): the cap base 50 % x 384,000 =
//   192,000, 192,000 x 300,000 / 192,000 = 300,000 and 84,000;
//   flexible salary with the quota 600,000 and PorcFLEX 50: (2,400,000 + 600,000) x 0.5 =
//   1,500,000, 240,000 is under the cap: 240,000 under the concept;
//   no rate table on the entry, or no row for the salary: nothing.
TEST_F(Lq012PercentageTest, ContributionSplitAtACap) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double v1, v2;
    bool flexible;
    std::vector<test::WantedMovement> expected;
  };
  const std::vector<Var> tt{{"Pm1Ps1", "TT"}, {"Tope", "300000"}};
  const auto with = [&](std::vector<Var> more) {
    std::vector<Var> all = tt;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::vector<Case> cases{
      {"cap", with({{"CptoVol", "0332"}}), 0, 0, false, {{"0330", 0, 300000}, {"0332", 0, 84000}}},
      {"no CptoVol", tt, 0, 0, false, {{"0330", 0, 384000}}},
      {"share", with({{"CptoVol", "0332"}}), 50, 1, false,
       {{"0330", 0, 240000}, {"0332", 0, 144000}}},
      {"share, P is PorTope", with({{"CptoVol", "0332"}, {"PorTope", "1600"}}), 50, 1, false,
       {{"0330", 0, 300000}, {"0332", 0, 84000}}},
      {"flexible",
       with({{"CptoVol", "0332"}, {"AgrupFLEX", "FX", "AG"}, {"PorcFLEX", "50", "AG"}}), 0, 0,
       true, {{"0330", 0, 240000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.W_SALH_ACT = 10000;
    GLO.TAB_C.Tabla = "T1";
    rateRow("T1", 0, 10000000, c.v1, c.v2);
    if (c.flexible) {
      GLO.HSLTPSALARIO = "F";
      GLO.HSLCNMED = "PL1";
      test::groupingMember("FX", "0050");
      exec("INSERT INTO EMPC (EMPLEADO, CNSEMPB, CONCEPTO, VALOR) VALUES ('E1', 'PL1', '0050', "
           "600000)");
    }
    association(16);
    vars(c.vars);
    LQ012();
    expectPostings(c.expected);
  }
  for (const bool tableOnEntry : {false, true}) {
    SCOPED_TRACE(tableOnEntry);
    startOver();
    GLO.W_SALH_ACT = 10000;
    if (tableOnEntry) GLO.TAB_C.Tabla = "T1";
    rateRow("T1", 0, 1000000, 0);
    association(16);
    vars(tt);
    LQ012();
    expectPostings({});
  }
  // The cap base of 0 (a rate-table share of 0 with P equal to PorTope): nothing, one trace row.
  startOver();
  GLO.W_SALH_ACT = 10000;
  GLO.TAB_C.Tabla = "T1";
  rateRow("T1", 0, 10000000, 0, 1);
  association(16);
  vars(with({{"CptoVol", "0332"}, {"PorTope", "1600"}}));
  LQ012();
  expectPostings({});
  EXPECT_EQ(tracesWith("LOC:VALTOPE en cero"), 1);
}

// The flexible quota on a monthly salary of 1,000,000, the template PL1 holding 500,000 for
// concept 0050 of grouping FX (and 70,000 for 0051, outside it):
//   PorcFLEX 80: (1,000,000 + 500,000) x 0.8 = 1,200,000; salary type "f" is flexible too;
//   87.5: x 0.875 = 1,312,500 (not the 0.87 of four characters: 1,305,000);
//   integral salary (relation INT), FACT_PRES "S", the system's factor 30: 500,000 x 0.7 =
//   350,000 -> 1,350,000 x 0.8 = 1,080,000; "D": 500,000 / 1.3 = 384,615.38 -> 1,107,692.31;
//   the employee's own factor 20 first: "S" 400,000 -> 1,120,000;
//   PorcFLEX not configured: 0;  salary type not flexible, or no AgrupFLEX: 1,000,000.
TEST_F(Lq012PercentageTest, FlexibleQuota) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    const char* salaryType;
    bool integral;
    double ownFactor, expected;
  };
  const Var grouping{"AgrupFLEX", "FX", "AG"};
  const std::vector<Case> cases{
      {"80", {grouping, {"PorcFLEX", "80", "AG"}}, "F", false, 0, 1200000},
      {"lower case", {grouping, {"PorcFLEX", "80", "AG"}}, "f", false, 0, 1200000},
      {"87.5", {grouping, {"PorcFLEX", "87.5", "AG"}}, "F", false, 0, 1312500},
      {"integral S", {grouping, {"PorcFLEX", "80", "AG"}, {"FACT_PRES", "s"}}, "F", true, 0,
       1080000},
      {"integral D", {grouping, {"PorcFLEX", "80", "AG"}, {"FACT_PRES", "D"}}, "F", true, 0,
       (1000000 + 500000 / 1.3) * 0.8},
      {"own factor", {grouping, {"PorcFLEX", "80", "AG"}, {"FACT_PRES", "S"}}, "F", true, 20,
       1120000},
      {"not integral", {grouping, {"PorcFLEX", "80", "AG"}, {"FACT_PRES", "S"}}, "F", false, 20,
       1200000},
      {"no PorcFLEX", {grouping}, "F", false, 0, 0},
      {"not flexible", {grouping, {"PorcFLEX", "80", "AG"}}, "I", false, 0, 1000000},
      {"no grouping", {{"PorcFLEX", "80", "AG"}}, "F", false, 0, 1000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.HSLTPSALARIO = c.salaryType;
    GLO.HSLCNMED = "PL1";
    VSY.REL_SALIN = "INT";
    VSY.PORC_SAL_INT = 30;
    EMP.REL_LABORAL = c.integral ? "INT" : "ORD";
    EMP.FACT_PREST = c.ownFactor;
    test::groupingMember("FX", "0050");
    exec("INSERT INTO EMPC (EMPLEADO, CNSEMPB, CONCEPTO, VALOR) VALUES ('E1', 'PL1', '0050', "
         "500000), ('E1', 'PL1', '0051', 70000), ('E1', 'PL2', '0050', 900000)");
    vars(c.vars);
    lq012_detail::Lq012Module m;
    m.LOC.SALMES = 1000000;
    m.FLEXIBLE();
    EXPECT_NEAR(m.LOC.SALMES, c.expected, 1e-6);
  }
  // The statement, every value a literal.
  startOver();
  GLO.HSLTPSALARIO = "F";
  GLO.HSLCNMED = "P'1";
  vars({{"AgrupFLEX", "FX", "AG"}, {"PorcFLEX", "80", "AG"}});
  lq012_detail::Lq012Module m;
  m.FLEXIBLE();
  EXPECT_EQ(m.LOC.FILTRADO.trim(),
            "SELECT * FROM EMPC  WHERE  EMPC.EMPLEADO = 'E1' AND  EMPC.CNSEMPB = 'P''1' AND  "
            "EMPC.CONCEPTO IN (SELECT CAD.CONCEPTO FROM CAD WHERE CAD.AGRUPACION = 'FX')");
  // A refused statement under the web front: a trace row, nothing posted for the concept.
  startOver();
  SYF.PROCESO_WEB = "Kova.exe";
  GLO.W_SALH_ACT = 10000;
  GLO.HSLTPSALARIO = "F";
  GLO.HSLCNMED = "PL1";
  GLO.TAB_C.Tabla = "T1";
  rateRow("T1", 0, 10000000, 0);
  exec("DROP TABLE EMPC");
  association(16);
  vars({{"Pm1Ps1", "TT"}, {"Tope", "300000"}, {"AgrupFLEX", "FX", "AG"},
        {"PorcFLEX", "80", "AG"}});
  LQ012();
  expectPostings({});
  EXPECT_EQ(tracesWith("LQ012 ERROR LEYENDO EMPC"), 1);
}

// The cap of a deduction, the year's unit 40,000, a deduction of 200,000,000: TipDed "A" 3,800
// units = 152,000,000; "P" 3,800 / 12 = 12,666,666.67; any other 317 = 12,680,000; TopDed 10:
// 400,000; no unit for the year: the trace row, written without Debug, and no cap.
// "MA" on a run: AgrupVlr V1 1,000,000 and AgrupVlrDed D1 5,000 already deducted, P 10:
// 100,000 - 5,000 = 95,000; OtraBase "S" takes V2 2,000,000 and D2 10,000: 190,000; TopDed 2
// (80,000): 80,000 - 10,000 = 70,000.
TEST_F(Lq012PercentageTest, DeductionCap) {
  struct Cap {
    const char* name;
    std::vector<Var> vars;
    bool unit;
    double expected;
  };
  const std::vector<Cap> caps{
      {"A", {{"TipDed", "A"}}, true, 152000000},
      {"P", {{"TipDed", " P"}}, true, 3800.0 / 12 * 40000},
      {"other", {}, true, 12680000},
      {"units", {{"TopDed", "10"}, {"TipDed", "A"}}, true, 400000},
      {"no unit", {{"TipDed", "A"}}, false, 200000000},
  };
  for (const Cap& c : caps) {
    SCOPED_TRACE(c.name);
    startOver();
    if (c.unit) exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'UVT', 40000)");
    veks::invalidateRunCaches();
    vars(c.vars);
    lq012_detail::Lq012Module m;
    m.LOC.DEDUCCION = 200000000;
    m.TOPE_DEDUC();
    EXPECT_NEAR(m.LOC.DEDUCCION, c.expected, 0.005);
    EXPECT_EQ(tracesWith("Tabla ESSO ValorUVT No encontrado , para el AÑO 2026"), c.unit ? 0 : 1);
  }
  struct Ma {
    const char* name;
    std::vector<Var> vars;
    double expected;
  };
  const std::vector<Var> ma{{"Pm1Ps1", "MA"},
                            {"AgrupVlr", "V1", "Ag"},
                            {"AgrupVlr2", "V2", "Ag"},
                            {"AgrupVlrDed", "D1", "Ag"},
                            {"AgrupVlrDed2", "D2", "Ag"}};
  const auto with = [&](std::vector<Var> more) {
    std::vector<Var> all = ma;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  for (const Ma& c : std::vector<Ma>{{"own groupings", ma, 95000},
                                     {"other base", with({{"OtraBase", "S", "Ag"}}), 190000},
                                     {"capped", with({{"OtraBase", "S", "Ag"}, {"TopDed", "2"}}),
                                      70000}}) {
    SCOPED_TRACE(c.name);
    startOver();
    exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'UVT', 40000)");
    veks::invalidateRunCaches();
    inTheRun("V1", "0001", 0, 1000000);
    inTheRun("V2", "0002", 0, 2000000);
    inTheRun("D1", "0003", 0, 5000);
    inTheRun("D2", "0004", 0, 10000);
    association(10);
    vars(c.vars);
    LQ012();
    expectPostings({{"0330", 0, c.expected}});
  }
}

// "B" with a salary change inside the period counts the period's own days, as without one: the
// days from the period start to the day before the change at the salary before it, the rest of
// the period's days after it; under the commercial calendar and on calendar days alike.
// 4,000 an hour before the change, 5,000 after, 8 hours a day, P 10:
//   a monthly period of 30 days on 1-31 March, change on the 16th: 15 x 8 x 4,000 + 15 x 8 x
//   5,000 = 1,080,000 -> 108,000 (the 16 calendar days 16-31 after it would make 112,000: 31
//   days of basic salary);
//   February (1-28), change on the 15th: 14 x 8 x 4,000 + 16 x 8 x 5,000 = 1,088,000 -> 108,800;
//   the second fortnight of March (16-31), change on the 20th: 4 x 8 x 4,000 + 11 x 8 x 5,000 =
//   568,000 -> 56,800;
//   the first fortnight of June (1-15), change on the 11th: 10 x 8 x 4,000 + 5 x 8 x 5,000 =
//   520,000 -> 52,000.
TEST_F(Lq012PercentageTest, BasicSalaryOfThePeriodWithASalaryChange) {
  struct Case {
    const char* name;
    double periodDays;
    rt::Day from, to, change;
    double expected;
  };
  const std::vector<Case> cases{
      {"31-day month", 30, rt::date(3, 1, 2026), rt::date(3, 31, 2026), rt::date(3, 16, 2026),
       108000},
      {"February", 30, rt::date(2, 1, 2026), rt::date(2, 28, 2026), rt::date(2, 15, 2026),
       108800},
      {"second fortnight of a 31-day month", 15, rt::date(3, 16, 2026), rt::date(3, 31, 2026),
       rt::date(3, 20, 2026), 56800},
      {"first fortnight", 15, june(1), june(15), june(11), 52000},
  };
  for (const char* calendar : {"C", ""}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " calendar '" + calendar + "'");
      startOver();
      NOM.CALENDARIO = calendar;
      TNM.DIAS_P = c.periodDays;
      test::periodAndItsMonth(c.from, c.to);
      GLO.W_F_CAMBIO = c.change;
      GLO.W_SALH_ANT = 4000;
      association(10);
      vars({{"Pm1Ps1", "B"}});
      LQ012();
      expectPostings({{"0330", 0, c.expected}});
    }
  }
}

// The bases, P 10:
//   "B" with 16 absence hours (two days of 8) in the period: (15 - 2) x 8 x 5,000 = 520,000 ->
//   52,000; with a salary change on the 11th, 4,000 an hour before it, and vacation on the
//   12th and 13th: 10 x 8 x 4,000 + (5 - 2) x 8 x 5,000 = 440,000 -> 44,000 (the vacation days
//   come off the days after the change);
//   "V" with BscPrdAntes "S": on 16-30 June the run's 1,000,000 and the 900,000 liquidated in
//   the first fortnight: 190,000; on a period from the 1st: 100,000; BscPrdAntes blank: 100,000;
//   "M" (Agrup_Cpt_AC): 16-30 June: 190,000; 1-15 June: 100,000, with ForzaFinMes "S" the
//   whole month: 190,000.
TEST_F(Lq012PercentageTest, Bases) {
  for (const bool change : {false, true}) {
    SCOPED_TRACE(change);
    startOver();
    exec("INSERT INTO APT (AUSENCIA, DESCRIPCION) VALUES ('A', 'AUSENCIA')");
    if (change) {
      GLO.W_F_CAMBIO = june(11);
      GLO.W_SALH_ANT = 4000;
      GLO.W_VAC = 2;
      GLO.F_SAL_R = june(12);
      GLO.F_REG_R = june(14);
    } else {
      exec("INSERT INTO APE (EMPLEADO, AUSENCIA, F_INI, HORAS, HRS_DIA) VALUES "
           "('E1', 'A', '20260603', 8, 8), ('E1', 'A', '20260604', 8, 8)");
    }
    association(10);
    vars({{"Pm1Ps1", "B"}});
    LQ012();
    expectPostings({{"0330", 0, change ? 44000 : 52000}});
  }
  // Vacation days ("Pm1Ps2" "V") of two spells, 3-4 and 10 June: (15 - 3) x 8 x 5,000 =
  // 480,000 -> 48,000; the state of several spells is back afterwards.
  {
    startOver();
    frame::GLOQVAC.free();
    for (const auto& [leaves, returns] : {std::pair{june(3), june(5)}, std::pair{june(10), june(11)}}) {
      frame::GLOQVAC.clearBuffer();
      frame::GLOQVAC.RECORD.F_SAL_R = leaves;
      frame::GLOQVAC.RECORD.F_REG_R = returns;
      frame::GLOQVAC.W_VAC = 2;
      frame::GLOQVAC.add();
    }
    GLO.W_VAC = 9;
    association(10);
    vars({{"Pm1Ps1", "B"}, {"Pm1Ps2", "V"}});
    LQ012();
    expectPostings({{"0330", 0, 48000}});
    EXPECT_EQ(GLO.W_VAC, 9);
    frame::GLOQVAC.free();
  }
  struct Case {
    const char* name;
    std::vector<Var> vars;
    rt::Day from, to;
    double expected;
  };
  const std::vector<Case> cases{
      {"V second fortnight", {{"Pm1Ps1", "V"}, {"BscPrdAntes", "S", "Ag"}}, june(16), june(30),
       190000},
      {"V first fortnight", {{"Pm1Ps1", "V"}, {"BscPrdAntes", "S", "Ag"}}, june(1), june(15),
       100000},
      {"V without BscPrdAntes", {{"Pm1Ps1", "V"}}, june(16), june(30), 100000},
      {"M second fortnight", {{"Pm1Ps1", "M"}}, june(16), june(30), 190000},
      {"M first fortnight", {{"Pm1Ps1", "M"}}, june(1), june(15), 100000},
      {"M whole month", {{"Pm1Ps1", "M"}, {"ForzaFinMes", "s", "Ag"}}, june(1), june(15), 190000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    test::setRunIdentity("Q", "N", "2026", "06", "02");
    test::periodAndItsMonth(c.from, c.to);
    inTheRun("V1", "0001", 0, 1000000, "02");
    test::addAccrual({"E1", "Q", "N", "2026", "06", "01", "0001", june(15), 0, 900000});
    association(10);
    vars(c.vars);
    vars({{"AgrupVlr", "V1", "Ag"}, {"Agrup_Cpt_AC", "V1", "Ag"}});
    LQ012();
    expectPostings({{"0330", 0, c.expected}});
  }
}

// The controls, on a fixed value of 800 (Pm1Ps1 "T", Vlr_1 500), 2,500 or 300,000:
//   Campo_2 0331 (Pm1Ps2 "V"): 500 posted at once, then 300 under 0331; Campo_2 not read
//   (Pm1Ps2 blank): 500 once; a value equal to the cap: 500 once (by the final posting);
//   Agrup_NPag with a positive base, CptNPag blank: nothing; CptNPag 0333: 800 under 0333;
//   CONTROLTOPE "legal", the legal minimum 1,000 (2 salaries by default), 2,500 on a base of 150:
//   500 under the concept and 2,000 under CptNGra 0334; 100 on a base of 150: 100 as it stands;
//   a cap of 2,500 or more (3 salaries): 2,500 under 0334 only;
//   Nro_dias 30 with 4 days of type X in the period: 300,000 x 26/30 = 260,000;
//   absences, hour case: 240 hours, none in the run, 16 in the novelties: x 224/240 = 280,000;
//   table case ("tim") with 16 hours in the run (2 days) and a row of 400,000: 0, nothing;
//   Proporcional "L": a row of 50 % for the salary 1,200,000: 150,000; no row: nothing;
//   TablaPorc blank: 300,000.
TEST_F(Lq012PercentageTest, ValueControls) {
  struct Case {
    const char* name;
    double fixed;
    std::vector<Var> vars;
    std::vector<test::WantedMovement> expected;
  };
  const std::vector<Var> cap{{"Pm1Ps1", "T"}, {"Vlr_1", "500"}};
  const std::vector<Var> nonTaxed{{"CtrolTope", "s"},          {"Agrup_Base", "CB", "Ag"},
                                  {"TipTopBase", "LEGAL", "Ag"}, {"TipoTopeGrab", "legal"},
                                  {"CptNGra", "0334", "Ag"}};
  const auto with = [](std::vector<Var> a, std::vector<Var> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<Case> cases{
      {"excess", 800, with(cap, {{"Pm1Ps2", "V"}, {"Campo_2", "0331"}}),
       {{"0330", 0, 500}, {"0331", 0, 300}}},
      {"cap without excess concept", 800, cap, {{"0330", 0, 500}}},
      {"lower-case cap", 800,
       {{"Pm1Ps1", "t"}, {"Vlr_1", "500"}, {"Pm1Ps2", "V"}, {"Campo_2", "0331"}},
       {{"0330", 0, 500}}},
      {"equal to the cap", 500, cap, {{"0330", 0, 500}}},
      {"withheld", 800, {{"Agrup_NPag", "NP", "Ag"}}, {}},
      {"withheld under another", 800, {{"Agrup_NPag", "NP", "Ag"}, {"CptNPag", "0333", "Ag"}},
       {{"0333", 0, 800}}},
      {"non-taxed part", 2500, nonTaxed, {{"0330", 0, 500}, {"0334", 0, 2000}}},
      {"below the base", 100, nonTaxed, {{"0330", 0, 100}}},
      {"within the cap", 2500, with(nonTaxed, {{"Tbc:NSalTopeGrab", "3"}}), {{"0334", 0, 2500}}},
      {"days", 300000, {{"Nro_dias", "30"}, {"Tipo_Dia", "X"}}, {{"0330", 0, 260000}}},
      {"absence hours", 300000, {{"AgrupAusencias", "AU", "Ag"}}, {{"0330", 0, 280000}}},
      {"absence table", 300000,
       {{"AgrupAusencias", "RU", "Ag"}, {"TpCtlAus", "tim", "Ag"}, {"Tabla", "AUS"}}, {}},
      {"proportion", 300000, {{"Proporcional", "l"}, {"TablaPorc", "PRP"}},
       {{"0330", 0, 150000}}},
      {"proportion without row", 300000, {{"Proporcional", "L"}, {"TablaPorc", "NONE"}}, {}},
      {"proportion without table", 300000, {{"Proporcional", "L"}}, {{"0330", 0, 300000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    VSY.SAL_MIN_LEGA = 1000;
    inTheRun("NP", "0005", 0, 1);
    inTheRun("CB", "0006", 0, 150);
    inTheRun("RU", "0008", 16, 0);
    test::groupingMember("AU", "0007");
    GLO.TAB_N.clearBuffer();
    GLO.TAB_N.CONCEPTO = "0007";
    GLO.TAB_N.HORAS = 16;
    GLO.TAB_N.add();
    GLO.N_NVN = 1;
    for (rt::Day d = june(1); d <= june(15); ++d) {
      GLO.TAB_D.clearBuffer();
      GLO.TAB_D.FchDia = d;
      GLO.TAB_D.TipDia = d >= june(2) && d <= june(5) ? "X" : "H";
      GLO.TAB_D.add();
    }
    rateRow("AUS", 0, 5, 400000);
    rateRow("PRP", 1000000, 2000000, 50);
    association(0, c.fixed);
    vars(c.vars);
    LQ012();
    expectPostings(c.expected);
  }
  // After the excess concept takes the entry, the later controls read that concept's variables:
  // 0331's "Nro_dias" 30 with the 4 days of type X pays its 300 x 26/30 = 260.
  startOver();
  for (rt::Day d = june(1); d <= june(15); ++d) {
    GLO.TAB_D.clearBuffer();
    GLO.TAB_D.FchDia = d;
    GLO.TAB_D.TipDia = d >= june(2) && d <= june(5) ? "X" : "H";
    GLO.TAB_D.add();
  }
  association(0, 800);
  vars({{"Pm1Ps1", "T"}, {"Vlr_1", "500"}, {"Pm1Ps2", "V"}, {"Campo_2", "0331"}});
  test::conceptVariable("0331", "Nro_dias", "30");
  test::conceptVariable("0331", "Tipo_Dia", "X");
  LQ012();
  expectPostings({{"0330", 0, 500}, {"0331", 0, 260}});
}

}  // namespace
}  // namespace tobra::concepts
