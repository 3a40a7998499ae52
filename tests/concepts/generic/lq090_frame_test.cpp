// LQ090's calculation frame: the preamble's gates, the factor and operation, the minimum, the
// occupation factor and the February days.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "concepts/generic/lq090/lq090_module.h"
#include "concepts/generic/lq090_fixture.h"
#include "platform/data/concept_notices.h"
#include "platform/data/tables/days.h"
#include "platform/data/tables/structure.h"

namespace tobra::concepts {
namespace {

using test::WantedMovement;

class Lq090Frame : public Lq090Test {};

// On the base L of 1,000, with the divisor 100 unless set:
//   nothing set, "*": f = 1 (0 / 100 is not greater than 0): 1,000;
//   "Porcentaje" 50, "*": f = 0.5: 500; "%": 1,000 x 0.5 / 100 = 5; "/": 2,000;
//   "Porcentaje" 10 with "Divisor" 1, "%": 1,000 x 10 / 100 = 100;
//   "F" with nothing accumulated: 0 x 1,000, nothing posted;
//   "F" after "E" carried in 3: 3 x 1,000 = 3,000;
//   a decimal comma is the point: "Porcentaje" "8,33", "*": f = 8.33 / 100: 83.30 (not the whole
//     base of an unset factor); "Divisor" "1,5" with "Porcentaje" 3, "*": f = 2: 2,000;
//   a factor that is not a number ("8%", "1.000,5", "ocho") posts nothing, not even a value
//     carried in, with one trace row each;
//   a negative "Porcentaje" ("-8,33", "-50") is no factor either: it is not read as unset (the
//     whole base, 1,000), nothing is posted, with one trace row;
//   each refusal is kept for the run's report: the concept, the reason, the one employee;
//   a negative "Divisor" is not greater than 0: the default 100, "Porcentaje" 50: 500.
TEST_F(Lq090Frame, FactorAndOperation) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double carried;
    std::vector<WantedMovement> want;
    const char* refused = nullptr;  // the trace row of a factor that is not a number
  };
  const std::vector<Case> cases{
      {"f = 1", {{"Operacion", "*"}}, 0, {{"0700", 0, 1000}}},
      {"half", {{"Operacion", "*"}, {"Porcentaje", "50"}}, 0, {{"0700", 0, 500}}},
      {"per cent", {{"Operacion", "%"}, {"Porcentaje", "50"}}, 0, {{"0700", 0, 5}}},
      {"divided", {{"Operacion", "/"}, {"Porcentaje", "50"}}, 0, {{"0700", 0, 2000}}},
      {"divisor 1", {{"Operacion", "%"}, {"Porcentaje", "10"}, {"Divisor", "1"}}, 0,
       {{"0700", 0, 100}}},
      {"F, nothing before", {{"Operacion", "F"}}, 0, {}},
      {"F, 3 before", {{"Operacion", "F"}, {"RespetarNVN", "E"}}, 3, {{"0700", 0, 3000}}},
      {"decimal comma", {{"Operacion", "*"}, {"Porcentaje", "8,33"}}, 0, {{"0700", 0, 83.3}}},
      {"divisor with a comma", {{"Operacion", "*"}, {"Porcentaje", "3"}, {"Divisor", "1,5"}}, 0,
       {{"0700", 0, 2000}}},
      {"a sign", {{"Operacion", "*"}, {"Porcentaje", "8%"}}, 0, {},
       "Porcentaje \"8%\" no es un numero"},
      {"grouped thousands", {{"Operacion", "*"}, {"Porcentaje", "1.000,5"}}, 0, {},
       "Porcentaje \"1.000,5\" no es un numero"},
      {"a word, with a value carried in",
       {{"Operacion", "*"}, {"Divisor", "ocho"}, {"RespetarNVN", "E"}}, 3, {},
       "Divisor \"ocho\" no es un numero"},
      {"negative", {{"Operacion", "*"}, {"Porcentaje", "-8,33"}}, 0, {},
       "Porcentaje \"-8,33\" es negativo"},
      {"negative, dividing", {{"Operacion", "/"}, {"Porcentaje", "-50"}}, 0, {},
       "Porcentaje \"-50\" es negativo"},
      {"negative divisor", {{"Operacion", "*"}, {"Porcentaje", "50"}, {"Divisor", "-100"}}, 0,
       {{"0700", 0, 500}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    baseL(1000);
    vars(c.vars);
    if (c.carried > 0) test::reportNovelties({{"0700", 0, c.carried, "2"}}, rt::date(6, 10, 2026));
    data::clearConceptNotices();
    run();
    test::expectMovements(c.want, 1e-9);
    const std::vector<data::ConceptNotice> notices = data::conceptNotices();
    if (c.refused != nullptr) {
      EXPECT_EQ(tracesWith(c.refused), 1);
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_EQ(notices[0].code, "0700");
      EXPECT_EQ(notices[0].employees, 1);
      const std::string variable(c.refused, std::string_view(c.refused).find(' '));
      EXPECT_EQ(notices[0].reason.rfind("concept variable " + variable + " is \"", 0), 0u)
          << notices[0].reason;
    } else {
      EXPECT_TRUE(notices.empty());
    }
  }
  data::clearConceptNotices();
}

// The gates of the preamble, each on the base L of 1,000:
//   "Npag" "S": nothing; "s" is not "S": 1,000;
//   a blank "Agrup_Cpt_AC": nothing;
//   "MnjAgrupEmp" "S" with a blank "AgrupEmp": nothing; with "AgrupEmp" set: 1,000;
//   the period conditioner 3 of a period that does not liquidate it, "RestVac" blank: nothing.
TEST_F(Lq090Frame, PreambleGates) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double want;
  };
  const std::vector<Case> cases{
      {"Npag S", {{"Npag", "S"}}, 0},
      {"Npag s", {{"Npag", "s"}}, 1000},
      {"MnjAgrupEmp S, blank", {{"MnjAgrupEmp", "s"}}, 0},
      {"MnjAgrupEmp S, set", {{"MnjAgrupEmp", "S"}, {"AgrupEmp", "SEDE"}}, 1000},
      {"conditioner", {{"N_Con_Per", "3"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    baseL(1000);
    vars(c.vars);
    run();
    expectPosted(c.want);
  }
  startOver();
  vars({{"TpBase", "L"}});
  test::movementOfTheRun("0001", 0, 1000);
  run();
  test::expectMovements({});
}

// The minimum "TopeMin" 1,000 (1,200 with the working days), operation blank:
//   threshold, base 1,000: not above it, nothing; base 1,200: 1,200;
//   top-up "M" with 240 hours in "AgrupBasico", base 700: 1,000 - 700 = 300; base 1,000: nothing;
//   "M" without "AgrupBasico": nothing;
//   "M" projected by 120 hours paid of 240 ("SumeHrsPagant" "N"), base 300: 1,000 / 240 x 120 =
//     500, less 300: 200;
//   "M" with "DiasLab" "D": June 2026 has 26 days that are not Sundays, 208 hours of 240:
//     1,200 / 240 x 208 = 1,040, less 700: 340.
TEST_F(Lq090Frame, Minimum) {
  struct Case {
    const char* name;
    double base;
    std::vector<Var> vars;
    double want;
  };
  const std::vector<Var> topUp{{"TopeMin", "1000"}, {"TpTope", "m"}, {"AgrupBasico", "BA", "Ag"}};
  auto with = [&](std::vector<Var> more) {
    std::vector<Var> all = topUp;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::vector<Case> cases{
      {"threshold at", 1000, {{"TopeMin", "1000"}}, 0},
      {"threshold above", 1200, {{"TopeMin", "1000"}}, 1200},
      {"top-up", 700, topUp, 300},
      {"top-up at", 1000, topUp, 0},
      {"top-up without basic hours", 700, {{"TopeMin", "1000"}, {"TpTope", "M"}}, 0},
      {"by hours paid", 300, with({{"AgrupHrsPag", "HP", "Ag"}, {"SumeHrsPagant", "N"}}), 200},
      {"by working days", 700,
       {{"TopeMin", "1200"}, {"TpTope", "M"}, {"AgrupBasico", "BA", "Ag"}, {"DiasLab", "D"}}, 340},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    baseL(c.base);
    test::groupingMember("BA", "0002");
    test::groupingMember("HP", "0003");
    test::movementOfTheRun("0002", 240, 0);
    test::movementOfTheRun("0003", 120, 0);
    vars(c.vars);
    run();
    expectPosted(c.want);
  }
}

// "M" with "DiasLab" "ND" in a June whose Saturdays (6, 13, 20, 27) are not working days and
// whose Mondays 8 and 15 are holidays: 30 days less 4 Sundays, 4 Saturdays and 2 holidays = 20
// working days of 8 hours, 160 of the month's 240: the minimum 1,200 becomes 1,200 / 240 x 160 =
// 800, and the base 700 is topped up by 100.
TEST_F(Lq090Frame, MinimumProjectedOnTheMonthsWorkingDays) {
  for (int day : {6, 13, 20, 27, 8, 15}) {
    DNH.clear();
    DNH.CLASE = GLO.TABD_CLASE;
    DNH.F_NOHABIL = rt::date(6, day, 2026);
    DNH.CLASE_DIA = day == 8 || day == 15 ? "F" : "S";
    DNH.IND_FEST = day == 8 || day == 15 ? "S" : "";
    ASSERT_EQ(DNH.add(), data::kNoError);
  }
  baseL(700);
  test::groupingMember("BA", "0002");
  test::movementOfTheRun("0002", 240, 0);
  vars({{"TopeMin", "1200"}, {"TpTope", "M"}, {"AgrupBasico", "BA", "Ag"}, {"DiasLab", "ND"}});
  run();
  expectPosted(100);
}

// An occupation whose description holds "lider" in any case, "RevPorOfi" "S", "OtroPorcentaje"
// 75: f = 75 / 100 = 0.75, so "*" on 1,000 pays 750; "RevPorOfi" "s" does not count: 1,000 x 0.2.
// "75,5" is 75.5: 755.
TEST_F(Lq090Frame, OccupationFactor) {
  EMP.OFICIO = "OF1";
  DTS.clear();
  DTS.INDICE = "OFICIO";
  DTS.CODIGO = "OF1";
  DTS.DESCRIPCION = "Jefe lider de turno";
  ASSERT_EQ(DTS.add(), data::kNoError);
  const auto runWith = [&](const char* flag, const char* otherPercentage) {
    test::exec("DELETE FROM MLQ");
    test::exec("DELETE FROM CVR");
    GLO.QMLQ.free();
    baseL(1000);
    vars({{"Operacion", "*"}, {"Porcentaje", "20"}, {"RevPorOfi", flag},
          {"OtroPorcentaje", otherPercentage}});
    run();
  };
  for (const char* flag : {"S", "s"}) {
    SCOPED_TRACE(flag);
    runWith(flag, "75");
    test::expectMovements({{"0700", 0, flag[0] == 'S' ? 750.0 : 200.0}});
  }
  // "OtroPorcentaje" with a decimal comma: 75.5 / 100 = 0.755: 755.
  runWith("S", "75,5");
  test::expectMovements({{"0700", 0, 755}}, 1e-9);
  // "OtroPorcentaje" negative is no factor: it is not passed over for the 200 of "Porcentaje",
  // nothing is posted, with one trace row.
  runWith("S", "-75");
  test::expectMovements({});
  EXPECT_EQ(tracesWith("OtroPorcentaje \"-75\" es negativo"), 1);
  data::clearConceptNotices();
}

// The extra days of February under a commercial calendar: the 28th gives 2, the 29th 1; a Julian
// calendar, or another day or month, gives 0.
TEST_F(Lq090Frame, FebruaryDays) {
  struct Case {
    rt::Day end;
    const char* calendar;
    int want;
  };
  const std::vector<Case> cases{
      {rt::date(2, 28, 2026), "C", 2}, {rt::date(2, 29, 2028), "c", 1},
      {rt::date(2, 28, 2026), "J", 0}, {rt::date(2, 29, 2028), "J", 0},
      {rt::date(2, 15, 2026), "C", 0}, {rt::date(6, 30, 2026), "C", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rt::dayText(c.end) + " " + c.calendar);
    GLO.F_FINAL = c.end;
    NOM.CALENDARIO = c.calendar;
    lq090_detail::Lq090Module procedure;
    procedure.MANEJOFEBRERO();
    EXPECT_EQ(procedure.sumdia_n, c.want);
  }
}

}  // namespace
}  // namespace tobra::concepts
