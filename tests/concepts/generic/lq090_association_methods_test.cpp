// LQ090's association methods: the fixed value of an association row with the reported value
// (FOME), scaled, capped and moved after months of affiliation (FOMF), moved by seniority (FOMM),
// the seniority-table percentage (FOMR) and the UVT-limited allowances (AUXI, AUX2, ASOC).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/generic/lq090_fixture.h"
#include "platform/data/concept_notices.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/seniority.h"

namespace tobra::concepts {
namespace {

using test::WantedMovement;

class Lq090Association : public Lq090Test {
 protected:
  // E1's row of `association` under `conceptCode`.
  static void ase(const std::string& association, const std::string& conceptCode, double fixed,
                  int conditioner, double percent = 0, rt::Day from = 0) {
    test::exec("INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, VR_FIJO, COND_PER, PORCENT, "
               "FECHA_INI) VALUES ('E1', '" + association + "', '" + conceptCode + "', " +
               std::to_string(fixed) + ", " + std::to_string(conditioner) + ", " +
               std::to_string(percent) + ", " +
               (from == 0 ? std::string("NULL") : "'" + rt::formatDate(from, "@D12") + "'") + ")");
  }
  static void uvt(double value) {
    test::exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'UVT', " +
               std::to_string(value) + ")");
  }
  static void tagRow(const std::string& cls, double low, double high, double percent,
                     const std::string& type) {
    test::exec("INSERT INTO TAG (CLASE_ANTG, LIMITE_INF, LIMITE_SUP, VAR_ANTG_01, TP_PRIM) VALUES "
               "('" + cls + "', " + std::to_string(low) + ", " + std::to_string(high) + ", " +
               std::to_string(percent) + ", '" + type + "')");
  }
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::vector<WantedMovement> want;
  };
  void runCases(const std::vector<Case>& cases, const std::vector<Var>& common) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      startOver();
      vars({{"Agrup_Cpt_AC", "AC", "Ag"}});
      vars(common);
      c.setUp();
      run();
      test::expectMovements(c.want);
    }
  }
};

// FOME: association FUN under 0345 and the second association SEG under 0346. A reported value
// counts twice; a row without period conditioner gives half its fixed value.
TEST_F(Lq090Association, FixedValueOfTheAssociation) {
  const auto second = [] { vars({{"Asociacion2", "SEG"}, {"CptAsociacion2", "0346"}}); };
  const auto first = [] { vars({{"Asociacion", "FUN"}, {"CptAsociacion", "0345"}}); };
  runCases(
      {
          {"reported 100, no association: 2 x 100",
           [] { test::reportNovelties({{"0001", 0, 100}}, rt::date(6, 10, 2026)); },
           {{"0700", 0, 200}}},
          {"nothing reported, no association", [] {}, {}},
          {"row of 300 without conditioner: 150, the second not consulted", [&] {
             first();
             second();
             ase("FUN", "0345", 300, 0);
             ase("SEG", "0346", 1000, 1);
           }, {{"0700", 0, 150}}},
          {"row of 300 with conditioner 2: 300", [&] {
             first();
             second();
             ase("FUN", "0345", 300, 2);
             ase("SEG", "0346", 1000, 1);
           }, {{"0700", 0, 300}}},
          {"first row missing, second 300 without conditioner: 150", [&] {
             first();
             second();
             ase("SEG", "0346", 300, 0);
           }, {{"0700", 0, 150}}},
          {"row of 300 with conditioner and 40 reported: 300 + 80", [&] {
             first();
             ase("FUN", "0345", 300, 1);
             test::reportNovelties({{"0001", 0, 40}}, rt::date(6, 10, 2026));
           }, {{"0700", 0, 380}}},
          {"no row and nothing reported", [&] { first(); }, {}},
      },
      {{"TpBase", "FOME"}});
  EXPECT_EQ(GLO.TAB_C.Asociacion.trim(), "FUN");
}

// FOMF: row FUN/0345 of 100,000 (Factor 50 %, cap 40,000, 36 months by default); after the
// months the movement goes under 0701.
TEST_F(Lq090Association, AffiliationTime) {
  const std::vector<Var> common{{"TpBase", "FOMF"}, {"Asociacion", "FUN"},
                                {"CptAsociacion", "0345"}, {"OtroCpt", "0701"}};
  runCases(
      {
          {"defaults: 100,000 x 50 / 100 = 50,000, capped at 40,000",
           [] { ase("FUN", "0345", 100000, 0, 0, rt::date(1, 1, 2026)); }, {{"0700", 0, 40000}}},
          {"Factor 2000 (20 %), Tope 30,000 and 5,000 reported: 105,000 x 20 % = 21,000", [] {
             vars({{"FACTOR", "2000"}, {"Tope", "30000"}});
             ase("FUN", "0345", 100000, 0, 0, rt::date(1, 1, 2026));
             test::reportNovelties({{"0001", 0, 5000}}, rt::date(6, 10, 2026));
           }, {{"0700", 0, 21000}}},
          // Calendar days: 1 July 2023 to 30 June 2026 is 1,096 days, above 1,080.
          {"calendar days over 36 months: under 0701",
           [] { ase("FUN", "0345", 100000, 0, 0, rt::date(7, 1, 2023)); }, {{"0701", 0, 40000}}},
          {"no row under 0345: nothing",
           [] { ase("FUN", "0999", 100000, 0, 0, rt::date(1, 1, 2026)); }, {}},
      },
      common);
  // Without the association concept nothing is paid, a reported value included.
  runCases({{"blank association concept", [] {
               vars({{"TpBase", "FOMF"}, {"Asociacion", "FUN"}});
               ase("FUN", "0345", 100000, 0, 0, rt::date(1, 1, 2026));
               test::reportNovelties({{"0001", 0, 5000}}, rt::date(6, 10, 2026));
             }, {}}},
           {});

  // The commercial calendar: 10 January 2020 to 31 March 2023 is 3 x 360 + 2 x 30 + (30 - 10) + 1
  // = 1,161 days, above 36 x 30 = 1,080 but not above 39 x 30 = 1,170.
  for (const char* months : {"", "39"}) {
    SCOPED_TRACE(months);
    startOver();
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TopeMes", months}});
    vars(common);
    NOM.CALENDARIO = "C";
    GLO.F_INICIAL = rt::date(3, 1, 2023);
    GLO.F_FINAL = rt::date(3, 31, 2023);
    ase("FUN", "0345", 100000, 0, 0, rt::date(1, 10, 2020));
    run();
    test::expectMovements({{std::string(months).empty() ? "0701" : "0700", 0, 40000}});
  }
}

// FOMM: the run's 1,000 of 0001 under 0702 (type "2") during the first 36 months of seniority and
// under 0701 (type "3") after them.
TEST_F(Lq090Association, SeniorityMovesTheConcept) {
  struct Case {
    const char* name;
    const char* calendar;
    rt::Day seniority;
    rt::Day periodEnd;
    const char* months;
    const char* want;
  };
  const rt::Day june30 = rt::date(6, 30, 2026);
  const std::vector<Case> cases{
      // Calendar days, both ends counted.
      {"1,080 days", "J", june30 - 1079, june30, "", "0702"},
      {"1,081 days", "J", june30 - 1080, june30, "", "0701"},
      // Commercial calendar, period ending 28 February 2023 (+2): from 29 February 2020, 3 x 360
      // + (28 - 29) + 1 + 2 = 1,082; from 1 March 2020, 3 x 360 - 30 + 27 + 1 + 2 = 1,080.
      {"28 February, from 29 February", "C", rt::date(2, 29, 2020), rt::date(2, 28, 2023), "",
       "0701"},
      {"28 February, from 1 March", "C", rt::date(3, 1, 2020), rt::date(2, 28, 2023), "", "0702"},
      // Ending 29 February 2024 (+1), from 30 March 2020: 4 x 360 - 30 + (29 - 30) + 1 + 1 = 1,411,
      // above 47 x 30 = 1,410.
      {"29 February", "C", rt::date(3, 30, 2020), rt::date(2, 29, 2024), "47", "0701"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", "FOMM"}, {"OtroCpt", "0701"},
          {"TipoCpt", "3"}, {"OtroCpt2", "0702"}, {"TipoCpt2", "2"}, {"TopeMes", c.months}});
    NOM.CALENDARIO = c.calendar;
    EMP.F_ANTIGUEDAD = c.seniority;
    GLO.F_FINAL = c.periodEnd;
    test::movementOfTheRun("0001", 0, 1000);
    run();
    test::expectMovements({{c.want, 0, 1000}});
    EXPECT_EQ(GLO.TAB_C.Tipo.trim(), std::string(c.want) == "0701" ? "3" : "2");
  }

  // No run value: nothing, and no concept change.
  startOver();
  vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", "FOMM"}, {"OtroCpt2", "0702"}});
  run();
  test::expectMovements({});
  EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0700");
}

// FOMR with "Dias_antg" 1, so the table's brackets count days of seniority: the bracket of the
// anniversary pays 10 %, that of the period's end 20 %, of the monthly salary 2,400,000.
TEST_F(Lq090Association, SeniorityReferenceDate) {
  struct Case {
    const char* name;
    rt::Day seniority, first, last, anniversary;
  };
  const std::vector<Case> cases{
      {"anniversary in the period", rt::date(3, 15, 2010), rt::date(3, 1, 2024),
       rt::date(3, 31, 2024), rt::date(3, 15, 2024)},
      {"anniversary before the period", rt::date(3, 15, 2010), rt::date(3, 16, 2024),
       rt::date(3, 31, 2024), 0},
      {"period over the turn of the month", rt::date(1, 28, 2010), rt::date(1, 25, 2024),
       rt::date(2, 5, 2024), rt::date(1, 28, 2024)},
      {"period over the turn of the year, anniversary in the first year", rt::date(12, 28, 2010),
       rt::date(12, 26, 2023), rt::date(1, 10, 2024), rt::date(12, 28, 2023)},
      {"period over the turn of the year, anniversary in the second year", rt::date(1, 2, 2010),
       rt::date(12, 26, 2023), rt::date(1, 10, 2024), rt::date(1, 2, 2024)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"TpBase", "FOMR"}, {"TablaAntg", "S1"}, {"Dias_antg", "1"}, {"Tp_Prim", "M"}});
    EMP.F_ANTIGUEDAD = c.seniority;
    GLO.F_INICIAL = c.first;
    GLO.F_FINAL = c.last;
    const double atEnd = c.last - c.seniority + 1;
    tagRow("S1", atEnd, atEnd + 1, 20, "M");
    double want = 480000;
    if (c.anniversary != 0) {
      const double atAnniversary = c.anniversary - c.seniority + 1;
      tagRow("S1", atAnniversary, atAnniversary + 1, 10, "M");
      want = 240000;
    }
    run();
    test::expectMovements({{"0700", 0, want}});
  }
}

// FOMR percentages: monthly salary 20 x 250 = 5,000, period salary 8 x 30 x 20 = 4,800; table S1
// pays its percentage for any seniority, of the row's premium type unless "Tp_Prim" says;
// association FUN under 0345.
TEST_F(Lq090Association, SeniorityPercentage) {
  const auto table = [](double percent, const char* type) {
    tagRow("S1", 0, 1000, percent, type);
  };
  const auto association = [](double percent) {
    vars({{"Asociacion", "FUN"}, {"CptAsociacion", "0345"}});
    ase("FUN", "0345", 0, 0, percent);
  };
  const std::vector<Case> cases{
      {"no association, table 6, M: 300", [&] { table(6, "M"); }, {{"0700", 0, 300}}},
      {"type blank takes the row's P: 4,800 x 6 % = 288", [&] { table(6, "P"); },
       {{"0700", 0, 288}}},
      {"type M over the row's P: 300", [&] { vars({{"Tp_Prim", "m"}}); table(6, "P"); },
       {{"0700", 0, 300}}},
      {"association 3 raised to 5, capped by the table's 4: 200",
       [&] { table(4, "M"); association(3); }, {{"0700", 0, 200}}},
      {"association 9 lowered to 7 below the table's 8: 350",
       [&] { table(8, "M"); association(9); }, {{"0700", 0, 350}}},
      {"association 6 within the limits: 300", [&] { table(8, "M"); association(6); },
       {{"0700", 0, 300}}},
      {"TopeMax 10 keeps the association's 9 below the table's 12: 450", [&] {
         vars({{"TopeMax", "10"}});
         table(12, "M");
         association(9);
       }, {{"0700", 0, 450}}},
      {"no row in the table: nothing", [&] { tagRow("S2", 0, 1000, 6, "M"); }, {}},
      {"premium type X: nothing", [&] { vars({{"Tp_Prim", "X"}}); table(6, "M"); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    TNM.HORS_POR_MES = 250;
    GLO.W_SALH_ACT = 20;
    vars({{"TpBase", "FOMR"}, {"TablaAntg", "S1"}});
    c.setUp();
    run();
    test::expectMovements(c.want);
  }
}

// AUXI, AUX2 and ASOC with a UVT of 10: limits 41 x 10 = 410 and 310 x 10 = 3,100; monthly salary
// 12.5 x 240 = 3,000; the run's 350 of 0001.
TEST_F(Lq090Association, UvtLimitedAllowances) {
  struct Case {
    const char* name;
    const char* method;
    std::function<void()> setUp;
    WantedMovement want;  // a blank concept: nothing posted
    bool otherConcept = true;  // "OtroCpt" 0701
  };
  const auto reported = [](double value) {
    test::reportNovelties({{"0001", 0, value}}, rt::date(6, 10, 2026));
  };
  const std::vector<Case> cases{
      {"AUXI within the limits", "AUXI", [&] { reported(300); }, {"0700", 0, 350}},
      {"AUXI reported 410, not above", "AUXI", [&] { reported(410); }, {"0700", 0, 350}},
      {"AUXI reported 500: under OtroCpt", "AUXI", [&] { reported(500); }, {"0701", 0, 350}},
      {"AUXI salary 3,200: under OtroCpt", "AUXI", [&] {
         reported(300);
         GLO.W_SALH_ACT = 12.8;
         TNM.HORS_POR_MES = 250;
       }, {"0701", 0, 350}},
      {"AUXI without OtroCpt keeps the concept", "AUXI", [&] { reported(500); },
       {"0700", 0, 350}, false},
      {"AUXI nothing reported: nothing", "AUXI", [] {}, {"", 0, 0}},
      {"AUX2 nothing reported: the run's value", "AUX2", [] {}, {"0700", 0, 350}},
      {"AUX2 run value above 410 with Tope 30: under OtroCpt", "AUX2",
       [] { vars({{"Tope", "30"}}); }, {"0701", 0, 350}},
      {"ASOC 200 + 100 reported", "ASOC", [&] {
         vars({{"Asociacion", "FUN"}, {"CptAsociacion", "0345"}});
         ase("FUN", "0345", 200, 2);
         reported(100);
       }, {"0700", 0, 300}},
      {"ASOC 400 + 100 reported above 410: under OtroCpt", "ASOC", [&] {
         vars({{"Asociacion", "FUN"}, {"CptAsociacion", "0345"}});
         ase("FUN", "0345", 400, 2);
         reported(100);
       }, {"0701", 0, 500}},
      {"ASOC without a row: nothing", "ASOC", [&] {
         vars({{"Asociacion", "FUN"}, {"CptAsociacion", "0345"}});
         reported(100);
       }, {"", 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.W_SALH_ACT = 12.5;
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", c.method}});
    if (c.otherConcept) vars({{"OtroCpt", "0701"}});
    uvt(10);
    test::movementOfTheRun("0001", 0, 350);
    c.setUp();
    run();
    if (c.want.concepto.empty()) {
      test::expectMovements({});
      continue;
    }
    test::expectMovements({c.want});
    EXPECT_EQ(GLO.TAB_C.Pol_Period.trim(), "LQ012");
  }
  // ASOC leaves its row in the ASE buffer, as the association restriction reads it.
  EXPECT_EQ(ASE.CONCEPTO.trim(), "");
  startOver();
  vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", "ASOC"}, {"Asociacion", "FUN"},
        {"CptAsociacion", "0345"}});
  uvt(10);
  ase("FUN", "0345", 200, 2);
  test::movementOfTheRun("0001", 0, 350);
  run();
  EXPECT_EQ(GLO.TAB_C.Pol_Period.trim(), "LQ012");
  EXPECT_EQ(ASE.ASOCIACION.trim() + " " + ASE.CONCEPTO.trim(), "FUN 0345");
  EXPECT_EQ(ASE.COND_PER, 2);

  // AUXI and AUX2 look no row up: the row an earlier lookup left (another employee's, with a
  // period conditioner) must not reach the restriction as theirs.
  for (const char* method : {"AUXI", "AUX2"}) {
    SCOPED_TRACE(method);
    startOver();
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", method}});
    uvt(10);
    ASE.EMPLEADO = "E9";
    ASE.ASOCIACION = "FUN";
    ASE.CONCEPTO = "0345";
    ASE.COND_PER = 2;
    test::movementOfTheRun("0001", 0, 350);
    test::reportNovelties({{"0001", 0, 300}}, rt::date(6, 10, 2026));
    run();
    test::expectMovements({{"0700", 0, 350}});
    EXPECT_EQ(GLO.TAB_C.Pol_Period.trim(), "LQ012");
    EXPECT_TRUE(ASE.CONCEPTO.blank());
    EXPECT_EQ(ASE.COND_PER, 0);
  }
}

// A year without its UVT writes the trace row whatever "Debug" says, posts nothing (limits of 0
// would move every amount to the other concept) and leaves the run's report a notice.
TEST_F(Lq090Association, MissingUvtEndsTheCalculation) {
  for (const char* method : {"AUXI", "AUX2", "ASOC"}) {
    SCOPED_TRACE(method);
    startOver();
    data::clearConceptNotices();
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", method}, {"OtroCpt", "0701"},
          {"Asociacion", "FUN"}, {"CptAsociacion", "0345"}});
    ase("FUN", "0345", 200, 2);
    test::movementOfTheRun("0001", 0, 350);
    test::reportNovelties({{"0001", 0, 100}}, rt::date(6, 10, 2026));
    run();
    test::expectMovements({});
    EXPECT_EQ(tracesWith("   Tabla ESSO ValorUVT No encontrado , para el AÑO 2026"), 1);
    // And for the run's report: the concept, the reason and the one employee.
    const std::vector<data::ConceptNotice> notices = data::conceptNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].code, "0700");
    EXPECT_EQ(notices[0].reason, "no UVT for 2026 in the legal values");
    EXPECT_EQ(notices[0].employees, 1);
    data::clearConceptNotices();
  }
}

}  // namespace
}  // namespace tobra::concepts
