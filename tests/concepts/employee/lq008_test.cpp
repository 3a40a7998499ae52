// LQ008, the salary raise, called as the concept loop calls it.
//
// Unless a case says otherwise: employee E1 of payroll Q/N, seniority date 1 January 2020, union
// relation S1, last salary change on 1 June 2026 (the first day of the period 1-15 June 2026,
// conditioner 1 set); 240 hours a month, 8 hours a day, 15 days a period (120 hours); the salary
// history holds 600,000 from 1 January 2026 (600,000 / 120 = 5,000 an hour) and 660,000 from the
// change; the current hourly salary is 5,500, salary factor 1. Concept 0008, factor 100, with,
// for S1, "Rel_Sindical" S1 and "Dias_Chg" 30; 120 hours of grouping BH (concept 0090) in the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/employee/lq008/lq008.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/veks/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using rt::date;
using test::exec;

struct Var {
  std::string name, value, kind = "RS";
};

class Lq008Test : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("Q", 15);
    EMP.REL_SINDICAL = "S1";
    EMP.F_ULT_SALAR = date(6, 1, 2026);
    ASSERT_EQ(EMP.add(), data::kNoError);
    test::addSalaryHistory("E1", 600000, date(1, 1, 2026));
    test::addSalaryHistory("E1", 660000, date(6, 1, 2026));
    GLO.W_SALH_ACT = 5500;
    GLO.HSLFCT = 1;
    GLO.W_VAC = 0;
    GLO.ANO = "2026";
    test::periodAndItsMonth(date(6, 1, 2026), date(6, 15, 2026));
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN, CON_PER_01) "
         "VALUES ('Q', 'N', '2026', '06', '01', '20260601', '20260615', 'S')");
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0008";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ008";
    GLO.TAB_C.Factor = 100;
    test::groupingMember("BH", "0090");
    test::movementOfTheRun("0090", 120, 0);
    vars({{"N_Con_Per", "1", "No"}, {"Agrup_Cpt_BH", "BH", "Ag"}, {"Rel_Sindical", "S1"},
          {"Dias_Chg", "30"}});
  }
  void TearDown() override {
    GLO.TAB_C.free();
    test::DbTest::TearDown();
  }
  // Each variable replaces any earlier value of its name; "RS" ones are kept under the
  // employee's union relation.
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) {
      const std::string subkey = v.kind == "RS" ? EMP.REL_SINDICAL.trim() : v.kind;
      exec("DELETE FROM CVR WHERE CONCEPTO = '0008' AND VARIABLE_ = '" + v.name + "'");
      exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES ('0008', '" +
           v.kind + "', '" + subkey + "', '" + v.name + "', '" + v.value + "')");
    }
    veks::invalidateRunCaches();
  }
  // What one call posts, concept by concept; the entry's factor and code as configured again.
  static std::vector<test::PostedMovement> call() {
    exec("DELETE FROM MLQ");
    GLO.TAB_C.Factor = factorBefore;
    LQ008();
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0008");
    return test::postedMovements();
  }
  static double posted() {
    const auto got = call();
    EXPECT_LE(got.size(), 1u);
    return got.empty() ? 0 : got[0].valor;
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
  static inline double factorBefore = 100;
};

// (5,500 - 5,000) an hour over the 120 hours of BH at factor 100: 60,000; "T" takes the 240
// hours of the month: 120,000; "DF" the 8 hours of a day: 4,000; "F" and "HC" pay the current
// hourly salary at a thousandth of the factor: 5,500 x 240 x 0.001 = 1,320. A change 40 days
// before the period lies outside the 30 days searched: nothing; so does a change after the
// period. Only the row of the change (none before it): nothing.
TEST_F(Lq008Test, TheRetroactiveDifferenceByMethod) {
  struct Case {
    const char* method;
    double want;
  };
  for (const Case& c : std::vector<Case>{
           {"S", 60000}, {" s ", 60000}, {"T", 120000}, {"DF", 4000}, {"F", 1320}, {"HC", 1320}}) {
    SCOPED_TRACE(c.method);
    vars({{"Por_Promedio", c.method}});
    EXPECT_NEAR(posted(), c.want, 1e-6);
  }
  vars({{"Por_Promedio", "S"}});
  EMP.F_ULT_SALAR = date(4, 22, 2026);
  EXPECT_DOUBLE_EQ(posted(), 0);
  EMP.F_ULT_SALAR = date(5, 2, 2026);  // the first day searched: in the window
  EXPECT_NEAR(posted(), 60000, 1e-6);
  EMP.F_ULT_SALAR = date(6, 16, 2026);
  EXPECT_DOUBLE_EQ(posted(), 0);
  EMP.F_ULT_SALAR = date(6, 1, 2026);
  exec("DELETE FROM HSL");
  test::addSalaryHistory("E1", 660000, date(6, 1, 2026));
  EXPECT_DOUBLE_EQ(posted(), 0);
}

// The default method pays the 120 hours at the previous salary, 600,000, and posts the raise on
// them apart under "Cpto_Ajuest" 0009 for the share of the period from the change on, here all
// 15 days: 500 x 120 = 60,000. From 11 June, 5 of 15 days: 20,000. Without a raise nothing goes
// under 0009 and the 600,000 stands.
TEST_F(Lq008Test, TheDefaultMethodPostsTheAdjustmentApart) {
  vars({{"Cpto_Ajuest", "0009"}});
  test::expectMovements(call(), {{"0009", 0, 60000}, {"0008", 0, 600000}});
  EMP.F_ULT_SALAR = date(6, 11, 2026);
  exec("DELETE FROM HSL");
  test::addSalaryHistory("E1", 600000, date(1, 1, 2026));
  test::addSalaryHistory("E1", 660000, date(6, 11, 2026));
  test::expectMovements(call(), {{"0009", 0, 20000}, {"0008", 0, 600000}}, 1e-6);
  GLO.W_SALH_ACT = 5000;
  test::expectMovements(call(), {{"0008", 0, 600000}});
}

// "Por_Oficio" "S": the occupation's scale raises the previous hourly salary. A value per day
// ("V") of 8,000 over 8 hours a day: 5,000 + 1,000 = 6,000, 1,000 x 120 = 120,000; 10 percent:
// 5,500, 60,000. A scale indexed by the union relation is read under S1. No scale row: the
// current salary stays the previous one, nothing.
TEST_F(Lq008Test, TheRaiseOfTheOccupationsScale) {
  EMP.OFICIO = "OF1";
  vars({{"Por_Promedio", "S"}, {"Por_Oficio", "S"}});
  exec("INSERT INTO OFI (OFICIO, INDICEOSA) VALUES ('OF1', '')");
  exec("INSERT INTO OSA (OFICIO, DATOINDICE, VLR_PRC, INC_SAL) VALUES ('OF1', '', 'V', 8000)");
  EXPECT_NEAR(posted(), 120000, 1e-6);
  exec("UPDATE OSA SET VLR_PRC = 'P', INC_SAL = 10");
  EXPECT_NEAR(posted(), 60000, 1e-6);
  exec("UPDATE OFI SET INDICEOSA = 'Rel_Sindical'");
  EXPECT_DOUBLE_EQ(posted(), 0);
  exec("UPDATE OSA SET DATOINDICE = 'S1'");
  EXPECT_NEAR(posted(), 60000, 1e-6);
  exec("DELETE FROM OSA");
  EXPECT_DOUBLE_EQ(posted(), 0);
}

// "Vlr_Tope" 1,000 below a new monthly salary of 1,500 (750 a period of 120 hours, x 240): the
// cap is 1,000 / 240 x 120 = 500 a period, 500 / 120 x the 60 hours of grouping BA = 250, added
// whole at factor 100 (a concept factor of 0 counts as 100). "OtroFactor" 50 replaces it: 125.
// A cap above the new salary takes the new salary: 1,500 / 240 x 120 = 750 / 120 x 60 = 375.
// Without "Dias_Chg" no earlier salary is searched, so no base percentage.
TEST_F(Lq008Test, TheCappedBaseAndTheFactor) {
  exec("DELETE FROM HSL");
  test::addSalaryHistory("E1", 600, date(1, 1, 2026));
  test::addSalaryHistory("E1", 750, date(6, 1, 2026));
  test::groupingMember("BA", "0091");
  test::movementOfTheRun("0091", 60, 999999);
  GLO.W_SALH_ACT = 5;  // no difference from 600 / 120
  vars({{"Por_Promedio", "S"}, {"Agrup_Cpt_BA", "BA", "Ag"}, {"Vlr_Tope", "1000"}});
  factorBefore = 0;
  EXPECT_NEAR(posted(), 250, 1e-9);
  EXPECT_DOUBLE_EQ(GLO.TAB_C.Factor, 100);
  vars({{"OtroFactor", "50", "No"}});
  EXPECT_NEAR(posted(), 125, 1e-9);
  EXPECT_DOUBLE_EQ(GLO.TAB_C.Factor, 50);
  factorBefore = 100;
  vars({{"OtroFactor", "", "No"}, {"Vlr_Tope", "2000"}});
  EXPECT_NEAR(posted(), 375, 1e-9);
  vars({{"Dias_Chg", ""}});
  EXPECT_DOUBLE_EQ(posted(), 0);
  // Without a cap the base is the grouping's value.
  vars({{"Dias_Chg", "30"}, {"Vlr_Tope", ""}});
  EXPECT_NEAR(posted(), 999999, 1e-6);
}

// "Cuota_eq" "S" with "Porct_eq" 0 (100 %) and "DvPorcteq" 12: a twelfth of the monthly salary
// 5,500 x 240 = 1,320,000, 110,000, on top of the difference of 60,000; 50 % over 0 (1): 660,000
// + 60,000. "s" is not the switch: the difference alone.
TEST_F(Lq008Test, TheEquivalentQuota) {
  vars({{"Por_Promedio", "S"}, {"Cuota_eq", "S"}, {"Porct_eq", "0"}, {"DvPorcteq", "12"}});
  EXPECT_NEAR(posted(), 170000, 1e-6);
  vars({{"Porct_eq", "50"}, {"DvPorcteq", "0"}});
  EXPECT_NEAR(posted(), 720000, 1e-6);
  vars({{"Cuota_eq", "s"}});
  EXPECT_NEAR(posted(), 60000, 1e-6);
}

// A raise reason "AU" with the window 1 January - 31 December of the run's year: (5,500 -
// 5,000) x 240 = 120,000, replacing the difference of "Dias_Chg". Compared as written: "au"
// does not match. A window ending before the period's end, or a change outside it: nothing. No
// salary-history row before the change: no difference (not the whole current salary).
TEST_F(Lq008Test, TheDifferenceOfARaiseReason) {
  MOD.MOTIVOHSL = "AU";
  vars({{"Por_Promedio", "S"}, {"Motivo", "AU"}, {"MesIni", "01"}, {"DiaIni", "01"},
        {"MesFin", "12"}, {"DiaFin", "31"}});
  EXPECT_NEAR(posted(), 120000, 1e-6);
  vars({{"Motivo", "au"}});
  EXPECT_NEAR(posted(), 60000, 1e-6);  // the difference of "Dias_Chg" stands
  vars({{"Motivo", "AU"}, {"Dias_Chg", ""}, {"MesFin", "06"}, {"DiaFin", "14"}});
  EXPECT_DOUBLE_EQ(posted(), 0);
  vars({{"MesIni", "06"}, {"DiaIni", "02"}, {"MesFin", "06"}, {"DiaFin", "30"}});
  EXPECT_DOUBLE_EQ(posted(), 0);
  vars({{"DiaIni", "01"}});
  EXPECT_NEAR(posted(), 120000, 1e-6);
  exec("DELETE FROM HSL");
  test::addSalaryHistory("E1", 660000, date(6, 1, 2026));
  EXPECT_DOUBLE_EQ(posted(), 0);
}

// The terms are those of the employee's union relation: a relation of ten characters matches
// its own; "all" lets any relation through; none for the relation (and "MnjSeccion" blank):
// nothing. "MnjSeccion" "S" reads the terms plainly, whatever the relation.
TEST_F(Lq008Test, TheUnionRelation) {
  vars({{"Por_Promedio", "S"}});
  EMP.REL_SINDICAL = "SINDICATO1";
  EXPECT_DOUBLE_EQ(posted(), 0);
  vars({{"Rel_Sindical", "SINDICATO1"}, {"Dias_Chg", "30"}, {"Por_Promedio", "S"}});
  EXPECT_NEAR(posted(), 60000, 1e-6);
  vars({{"Rel_Sindical", "all"}});
  EXPECT_NEAR(posted(), 60000, 1e-6);
  EMP.REL_SINDICAL = "S2";
  EXPECT_DOUBLE_EQ(posted(), 0);
  vars({{"MnjSeccion", "S", "No"}, {"Dias_Chg", "30", "No"}, {"Por_Promedio", "S", "No"}});
  EXPECT_NEAR(posted(), 60000, 1e-6);
}

// Reported values are posted as they are; a period the conditioner does not select is not
// liquidated, unless the vacation rule lets it through: "E" while on vacation the whole period.
// On vacation without a rule, with "Debug", the row saying so. A refused salary-history
// statement posts nothing, with its row.
TEST_F(Lq008Test, ReportedValuesTheGateAndAFailedRead) {
  vars({{"Por_Promedio", "S"}});
  test::reportNovelties({{"0008", 0, 77000}}, date(6, 10, 2026));
  EXPECT_DOUBLE_EQ(posted(), 77000);
  GLO.N_NVN = 0;
  GLO.TAB_N.free();
  exec("UPDATE CPR SET CON_PER_01 = ''");
  veks::invalidateRunCaches();
  EXPECT_DOUBLE_EQ(posted(), 0);
  GLO.W_VAC = 1;
  vars({{"Debug", "1", "No"}});
  EXPECT_DOUBLE_EQ(posted(), 0);
  EXPECT_EQ(tracesWith("ESTA EN VACACIONES CON CONDIONADOR Y NO DICE QUE HACER RestVac"), 1);
  vars({{"Debug", "", "No"}, {"RestVac", "E", "No"}});
  EXPECT_NEAR(posted(), 60000, 1e-6);
  vars({{"RestVac", "I", "No"}});
  EXPECT_DOUBLE_EQ(posted(), 0);
  exec("DROP TABLE HSL");
  vars({{"RestVac", "E", "No"}});
  EXPECT_DOUBLE_EQ(posted(), 0);
  EXPECT_EQ(tracesWith(" LQ008 ERROR LEYENDO HSL"), 1);
}

}  // namespace
}  // namespace tobra::concepts
