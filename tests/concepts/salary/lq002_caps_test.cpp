// LQ002 by cost centre: the caps of hours and salaries of a group, the labour rate and the
// occupation's salary scale. The employee E1 earns 10 an hour (240 hours a month), concept
// 0105 with factor 1 unless a row says otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/salary/lq002_fixture.h"
#include "platform/runtime/ui.h"
#include "platform/veks/groupings.h"
#include "support/movements.h"

namespace tobra::concepts::lq002_test {
namespace {

using Vars = std::vector<std::pair<std::string, std::string>>;

TEST_F(Lq002Test, CapsOfAGroup) {
  VSY.SAL_MIN_LEGA = 1000;
  exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'SALARIOS', 1000)");
  exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES"
       " ('PROP', 0, 99999, 50)");
  GLO.HSLFCT = 1;
  struct Case {
    const char* name;
    Vars vars;
    double basis;         // the hourly salary
    double hours, value;  // the group's one novelty
    std::vector<Movement> want;
    double hoursMonth = 240;  // TNM:HORS_POR_MES
  };
  const Vars legal2{{"MNJTOPE", "V"}, {"SalariosTope", "Legal"}, {"NSalTope", "2"}};
  const Vars hoursCap{{"MNJTOPE", "S"}, {"TOPE", "8"}, {"CPTOTP", "0999"}};
  const std::vector<Case> cases{
      // "V": at most 2 x 1000 = 2000: 1800 is paid, 2100 not at all (nor cut to 2000).
      {"below the ceiling", legal2, 10, 3, 1800, {{"0105", "A", 3, 1800}}},
      {"above the ceiling", legal2, 10, 3, 2100, {}},
      {"lower case", {{"MNJTOPE", "v"}, {"SalariosTope", "legal"}, {"NSalTope", "2"}}, 10, 3, 2100,
       {}},
      {"no such minimum", {{"MNJTOPE", "V"}, {"SalariosTope", "Integral"}}, 10, 3, 2100,
       {{"0105", "A", 3, 2100}}},
      // "S" per concept, cap 8: 10 hours at 20, worth 200, give 8 h (160) under the concept and
      // 2 h (40) under CPTOTP.
      {"hours cap", hoursCap, 20, 10, 0, {{"0105", "A", 8, 160}, {"0999", "A", 2, 40}}},
      {"within the cap", {{"MNJTOPE", "S"}, {"TOPE", "12"}, {"CPTOTP", "0999"}}, 20, 10, 0,
       {{"0105", "A", 10, 200}}},
      // An unknown cap kind posts nothing for the group.
      {"unknown kind", {{"MNJTOPE", "S"}, {"TPTOPE", "X"}, {"TOPE", "8"}, {"CPTOTP", "0999"}}, 20,
       10, 0, {}},
      // "L": half of the monthly salary 1500 (6.25 an hour) is 750, raised to the minimum 1000
      // by "AjustMin": 24 h x 1000 / 240 = 100; without the raise 24 x 750 / 240 = 75.
      {"proportional salary at the minimum",
       {{"MNJTOPE", "L"}, {"TablaPorc", "PROP"}, {"AjustMin", "S"}}, 6.25, 24, 0,
       {{"0105", "A", 24, 100}}},
      {"proportional salary", {{"MNJTOPE", "L"}, {"TablaPorc", "PROP"}}, 6.25, 24, 0,
       {{"0105", "A", 24, 75}}},
      // A payroll type without hours a month: the monthly salary is 0, raised to the minimum
      // 1000, which has no hourly salary over 0 hours: nothing is priced (not 24 x 1000 / 0).
      {"proportional salary, month without hours",
       {{"MNJTOPE", "L"}, {"TablaPorc", "PROP"}, {"AjustMin", "S"}}, 6.25, 24, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("DELETE FROM CVR");
    clearMovements();
    Vars vs = c.vars;
    vs.push_back({"LiqIndv", "N"});
    vars("0105", vs);
    entry("0105", 1);
    GLO.W_SALH_ACT = GLO.W_SALH_ANT = c.basis;
    TNM.HORS_POR_MES = c.hoursMonth;
    novelties({{"0105", "A", c.hours, c.value, june(5)}});
    LQ002();
    expectMovements(movements(), c.want);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0105");
    EXPECT_FALSE(traced("NO FINITO"));
  }
  TNM.HORS_POR_MES = 240;
}

// "TPTOPE" "G": one cap of 10 hours over the employee's concepts. 6 hours all under the first
// concept; 7 hours of the second: 4 under it and 3 under CPTOTP; 5 of the third: all under
// CPTOTP; a group with a value and no hours after the cap is passed has no value per hour and
// posts nothing.
TEST_F(Lq002Test, GlobalHoursCapOverTheEmployeesConcepts) {
  for (const char* code : {"0105", "0106", "0107", "0108"})
    vars(code, {{"LiqIndv", "N"}, {"MNJTOPE", "S"}, {"TPTOPE", "G"}, {"TOPE", "10"},
                {"CPTOTP", "0999"}});
  MOD.TOPEHRS = 0;
  novelties({{"0105", "A", 6, 0, june(5)},
             {"0106", "A", 7, 0, june(6)},
             {"0107", "A", 5, 0, june(7)},
             {"0108", "A", 0, 300, june(8)}});
  for (const char* code : {"0105", "0106", "0107", "0108"}) {
    entry(code, 1);
    LQ002();
  }
  expectMovements(movements(), {{"0105", "A", 6, 60},
                                {"0106", "A", 4, 40},
                                {"0999", "A", 3, 30},
                                {"0999", "A", 5, 50}});
  EXPECT_DOUBLE_EQ(MOD.TOPEHRS, 18);
}

// "TPTOPE" "H": the hours to pay against the grouping's hours since hiring (earlier liquidations
// and this run): 10 hours to pay with 6 in the grouping are not paid; with 12 they are.
TEST_F(Lq002Test, HoursAgainstTheGroupingSinceHiring) {
  exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('HT', '0001', '+', 100)");
  veks::O_CARGARCAD();
  GLO.F_F = june(30);
  vars("0105", {{"LiqIndv", "N"}, {"MNJTOPE", "S"}, {"TPTOPE", "H"}, {"AgrupTopeHrs", "HT"}});
  test::addAccrual({"E1", "M", "N", "2026", "05", "01", "0001", rt::date(5, 31, 2026), 4, 40});
  GLO.QMLQ.clearBuffer();
  GLO.QMLQ.CONCEPTO = "0001";
  GLO.QMLQ.HORAS = 2;
  GLO.QMLQ.add();
  novelties({{"0105", "A", 10, 0, june(5)}});
  LQ002();
  EXPECT_TRUE(movements().empty());
  GLO.QMLQ.get(1);
  GLO.QMLQ.HORAS = 8;  // 4 + 8 = 12 hours since hiring
  GLO.QMLQ.put();
  entry("0105", 1);
  novelties({{"0105", "A", 10, 0, june(5)}});
  LQ002();
  expectMovements(movements(), {{"0105", "A", 10, 100}});
}

// "CalcuLabor" "S": the group is valued at the rate of its labour ("Tge:Labor" table, 7.5 an
// hour): two novelties of labour L1, 2 and 4 hours, give 6 x 7.5 = 45; with "LabPorSalHrs" "S"
// the rate is a factor of the hourly salary: 450. Without the labour table configured the
// group has no value.
TEST_F(Lq002Test, LabourRate) {
  exec("INSERT INTO TGE (TABLA, CODIGO, CAMPO, VALOR) VALUES ('Tge:Labor', 'L1', 'Tge:LabValor', '7.5')");
  struct Case {
    Vars vars;
    bool setting;
    std::vector<Movement> want;
  };
  const std::vector<Case> cases{
      {{{"CalcuLabor", "S"}}, true, {{"0105", "A", 6, 45}}},
      {{{"CalcuLabor", "s"}, {"LabPorSalHrs", "S"}}, true, {{"0105", "A", 6, 450}}},
      {{{"CalcuLabor", "S"}}, false, {}},
  };
  for (const Case& c : cases) {
    exec("DELETE FROM CVR");
    exec("DELETE FROM VSV");
    if (c.setting) exec("INSERT INTO VSV (CLAVE, TIPO, VALOR) VALUES ('Tge:Labor', 'Alfanumerica', 'S')");
    clearMovements();
    Vars vs = c.vars;
    vs.push_back({"LiqIndv", "N"});
    vars("0105", vs);
    entry("0105", 1);
    novelties({{"0105", "A", 2, 0, june(5), "", "L1"}, {"0105", "A", 4, 0, june(6), "", "L1"}});
    LQ002();
    expectMovements(movements(), c.want);
  }
}

// "Saloficio" "S": group A's novelty row names occupation OF1, whose scale is indexed by the union
// relation: 4800 a month over 240 hours prices its 5 hours at 20; group B has no occupation and
// is priced again at the employee's 10.
TEST_F(Lq002Test, OccupationSalaryScale) {
  EMP.REL_SINDICAL = "SIN1";
  exec("INSERT INTO OFI (OFICIO, INDICEOSA) VALUES ('OF1', 'Rel_Sindical')");
  exec("INSERT INTO OSA (OFICIO, DATOINDICE, SAL_MES) VALUES ('OF1', 'SIN1', 4800),"
       " ('OF1', '', 9600)");
  exec("INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION,"
       " CCOSTO, OFICIO, HORAS) VALUES ('M', 'N', '2026', '06', '01', 'E1', '0105', '', 'A', 'OF1', 5),"
       " ('M', 'N', '2026', '06', '01', 'E1', '0105', '', 'B', '', 5)");
  vars("0105", {{"LiqIndv", "N"}, {"Saloficio", "S"}});
  novelties({{"0105", "A", 5, 0, june(5)}, {"0105", "B", 5, 0, june(6)}});
  LQ002();
  expectMovements(movements(), {{"0105", "A", 5, 100}, {"0105", "B", 5, 50}});
}

// The occupation's statement refused by the database: the stop box on the desktop with the
// statement on the clipboard, an always-written trace row, and nothing of the concept posted.
TEST_F(Lq002Test, OccupationStatementFailurePostsNothing) {
  rt::ScriptedUi ui;
  rt::ScopedHostUi installed(ui);
  exec("DROP TABLE NVN");
  vars("0105", {{"LiqIndv", "N"}, {"Saloficio", "S"}});
  novelties({{"0105", "A", 5, 0, june(5)}});
  LQ002();
  EXPECT_TRUE(movements().empty());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].kind, rt::ScriptedUi::BoxKind::Stop);
  EXPECT_NE(ui.clipboard.find("SELECT * FROM NVN  WHERE NVN.TIPO_NOM = 'M'"), std::string::npos);
  EXPECT_TRUE(traced(" LQ002 BUSCARSALOFI ERROR LEYENDO NVN"));
  EXPECT_TRUE(traced(" LQ002 No Liquidado por ERROR DE LECTURA Para E1 Concepto 0105"));
}

}  // namespace
}  // namespace tobra::concepts::lq002_test
