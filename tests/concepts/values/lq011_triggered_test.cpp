// LQ011, the postings triggered per cost centre by the novelties ("DisparaCPT" S) or the
// movements ("Q") of the concepts of the grouping GT (0010 and 0020) in the run's period. Unless
// a case says otherwise: the gathered value is divided by "DiasDivDispara" 30 and paid at the
// rate "VlrHrsDispara" 2, and "LeeCcosto" "N" takes every cost centre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/values/lq011/lq011.h"
#include "concepts/values/lq011_fixture.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/groupings.h"

namespace tobra::concepts {
namespace {

using test::exec;
using test::Lq011Posting;
using test::Lq011Var;

class Lq011Triggered : public test::Lq011Test {
 protected:
  void SetUp() override {
    test::Lq011Test::SetUp();
    test::groupingMember("GT", "0010");
    test::groupingMember("GT", "0020");
  }
  void TearDown() override {
    SYF.PROCESO_WEB = "";
    test::Lq011Test::TearDown();
  }
  // A novelty of E1 in the run's period.
  static void novelty(const char* conceptCode, const char* operation, double quantity, double hours,
                      double value, const char* centre) {
    exec(std::string("INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO,"
                     " OPERACION, CANTIDAD, HORAS, VALOR, CCOSTO) VALUES ('Q', 'N', '2026', '06',"
                     " '01', 'E1', '") +
         conceptCode + "', '" + operation + "', " + std::to_string(quantity) + ", " +
         std::to_string(hours) + ", " + std::to_string(value) + ", '" + centre + "')");
  }
  // A movement of E1 in this run.
  static void movement(const char* conceptCode, double hours, double value, const char* centre) {
    exec(std::string("INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO,"
                     " ESTADO, CANTIDAD, HORAS, VALOR, CCOSTO) VALUES ('Q', 'N', '2026', '06', '01',"
                     " 'E1', '") +
         conceptCode + "', '', 0, " + std::to_string(hours) + ", " + std::to_string(value) + ", '" +
         centre + "')");
  }
  void expectPostings(const std::vector<Lq011Posting>& want) {
    const std::vector<Lq011Posting> got = posted();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("posting " + std::to_string(i + 1));
      EXPECT_EQ(got[i].ccosto, want[i].ccosto);
      EXPECT_NEAR(got[i].valor, want[i].valor, 1e-9);
      EXPECT_EQ(got[i].horas, 0);
    }
  }
};

// From the novelties. The rows: 0010 in centre 200 worth 3,000; 0020 in centre 100 worth 1,500;
// a 0010 of operation "2" (carried in) in centre 300 and a 0030 (outside GT) in centre 400 never
// count. Cost centre 200 carries the indicator "E" in DTS, 100 "X" in DTX.
//   "LeeCcosto" N: centre 100 first, 1,500 / 30 x 2 = 100, then 200, 3,000 / 30 x 2 = 200;
//   "DistCcosto" N: one posting under the employee's C0, 4,500 / 30 x 2 = 300;
//   "LeeCcosto" blank: only the centre "E", 200;
//   the rate in worker variable 3 ("MnjHrsDispara" Q): 2 there, as "VlrHrsDispara";
//   the default value 30,000 added before is not posted when rows were found;
//   "DisparaCPT" "n" or "N_Var_Trab" 0 under "Q": the method does not run, the default value is
//     posted; "DisparaCPT" X gathers nothing: the default value, and the row under "Debug".
TEST_F(Lq011Triggered, NoveltiesByCostCentre) {
  struct Case {
    const char* name;
    std::vector<Lq011Var> vars;
    std::vector<Lq011Posting> want;
  };
  const std::vector<Lq011Var> s{{"DisparaCPT", "S"}, {"AgrDispara", "GT"}, {"DiasDivDispara", "30"},
                                {"VlrDef", "S"}};
  auto with = [&](const std::vector<Lq011Var>& more) {
    std::vector<Lq011Var> v = s;
    v.insert(v.end(), more.begin(), more.end());
    return v;
  };
  const std::vector<Case> cases{
      {"every centre", with({{"VlrHrsDispara", "2"}, {"LeeCcosto", "n"}}),
       {{"0500", "100", 0, 100}, {"0500", "200", 0, 200}}},
      {"employee's centre", with({{"VlrHrsDispara", "2"}, {"LeeCcosto", "N"}, {"DistCcosto", "N"}}),
       {{"0500", "C0", 0, 300}}},
      {"indicator E", with({{"VlrHrsDispara", "2"}}), {{"0500", "200", 0, 200}}},
      {"worker variable", with({{"MnjHrsDispara", "q"}, {"N_Var_Trab", "3"}, {"LeeCcosto", "N"}}),
       {{"0500", "100", 0, 100}, {"0500", "200", 0, 200}}},
      {"worker variable 0", with({{"MnjHrsDispara", "Q"}, {"LeeCcosto", "N"}}),
       {{"0500", "C0", 0, 30000}}},
      {"switched off", {{"DisparaCPT", "n"}, {"AgrDispara", "GT"}, {"DiasDivDispara", "30"},
                        {"VlrHrsDispara", "2"}, {"VlrDef", "S"}},
       {{"0500", "C0", 0, 30000}}},
      {"other source", {{"DisparaCPT", "X"}, {"AgrDispara", "GT"}, {"DiasDivDispara", "30"},
                        {"VlrHrsDispara", "2"}, {"VlrDef", "S"}, {"Debug", "1"}},
       {{"0500", "C0", 0, 30000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.CIAUSR = "CIA1";
    EMP.VAR_TRA_03 = 2;
    GLO.TAB_C.Valor = 30000;
    exec("INSERT INTO DTS (INDICE, CODIGO, IND_CIUDAD) VALUES ('CCOSTO', '200', 'E')");
    exec("INSERT INTO DTX (COMPANIA, INDICE, CODIGO, IND_CIUDAD) VALUES ('CIA1', 'CCOSTO', '100', 'X')");
    novelty("0010", "", 0, 0, 3000, "200");
    novelty("0020", "", 0, 0, 1500, "100");
    novelty("0010", "2", 0, 0, 9000, "300");
    novelty("0030", "", 0, 0, 9000, "400");
    vars(c.vars);
    LQ011();
    expectPostings(c.want);
    if (std::string(c.name) == "other source") {
      EXPECT_EQ(tracesWith(" No se encontraron Registos para la liquidacion ATENCION"), 1);
    }
    GLO.CIAUSR = "";
  }
}

// The value of a centre from its hours or from a novelty's quantity, and a grouping code with a
// quote, which stays a literal:
//   "TpDispara" F, 120 hours, 240 hours a month, rate 800: 120 / 240 x 800 = 400;
//   quantity 10 and 8 hours: the novelty is worth 10 / 240 x 8 = 1/3; at rate 2,700 over 30:
//     1/3 / 30 x 2,700 = 30;
//   "AgrDispara" G'T: no concept of that grouping, nothing gathered: nothing posted.
TEST_F(Lq011Triggered, ValueFromHoursOrQuantity) {
  struct Case {
    const char* name;
    std::vector<Lq011Var> vars;
    double quantity, hours, value;
    std::vector<Lq011Posting> want;
  };
  const std::vector<Case> cases{
      {"hours", {{"AgrDispara", "GT"}, {"TpDispara", "f"}, {"VlrHrsDispara", "800"}}, 0, 120, 0,
       {{"0500", "100", 0, 400}}},
      {"quantity", {{"AgrDispara", "GT"}, {"VlrHrsDispara", "2700"}}, 10, 8, 5000,
       {{"0500", "100", 0, 30}}},
      {"quote", {{"AgrDispara", "G''T"}, {"VlrHrsDispara", "2"}}, 0, 0, 3000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"DisparaCPT", "S"}, {"DiasDivDispara", "30"}, {"LeeCcosto", "N"}});
    vars(c.vars);
    novelty("0010", "", c.quantity, c.hours, c.value, "100");
    LQ011();
    expectPostings(c.want);
  }
}

// From the movements, each row raised by its share of the subsidy "VlrSub" 1,000 in proportion
// to its weight in the grouping's base (the grouping GT's value in the run, 4,000), for its
// hours of the month; "DiasDivDispara" 1 and rate 1 post the rows' value as it is:
//   a row of 2,000 and 120 hours in centre 100 and one of 2,000 and 120 hours in 200:
//     2,000 + 1,000 x 2,000 / 4,000 / 240 x 120 = 2,250 each;
//   "VlrSub" 0: 2,000 each;
//   a payroll type without hours a month: the addition adds nothing, 2,000 each, with a row.
TEST_F(Lq011Triggered, MovementsWithTheSubsidyShare) {
  struct Case {
    const char* name;
    const char* vlrSub;
    double hoursAMonth;
    double want;
  };
  const std::vector<Case> cases{
      {"subsidy", "1000", 240, 2250},
      {"no subsidy", "0", 240, 2000},
      {"no hours a month", "1000", 0, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    TNM.HORS_POR_MES = c.hoursAMonth;
    vars({{"DisparaCPT", "Q"}, {"AgrDispara", "GT"}, {"DiasDivDispara", "1"},
          {"VlrHrsDispara", "1"}, {"LeeCcosto", "N"}, {"VlrSub", c.vlrSub}});
    movement("0010", 120, 2000, "100");
    movement("0020", 120, 2000, "200");
    LQ011();
    expectPostings({{"0500", "100", 0, c.want}, {"0500", "200", 0, c.want}});
    EXPECT_EQ(tracesWith(" LQ011 TNM:HORS_POR_MES es 0"), c.hoursAMonth == 0 ? 2 : 0);
  }
}

// A grouping base of 0 (GT's members cancel out: 0020 counts with sign "-") leaves each row
// without its subsidy share, with a row that says so: the rows of 2,000 post 2,000 each.
TEST_F(Lq011Triggered, GroupingBaseOfZeroGivesNoSubsidyShare) {
  exec("UPDATE CAD SET SIGNO = '-' WHERE CONCEPTO = '0020'");
  veks::groupingsChanged();
  vars({{"DisparaCPT", "Q"}, {"AgrDispara", "GT"}, {"DiasDivDispara", "1"},
        {"VlrHrsDispara", "1"}, {"LeeCcosto", "N"}, {"VlrSub", "1000"}});
  movement("0010", 120, 2000, "100");
  movement("0020", 120, 2000, "200");
  LQ011();
  expectPostings({{"0500", "100", 0, 2000}, {"0500", "200", 0, 2000}});
  EXPECT_EQ(tracesWith(" LQ011 La base de la agrupacion es 0"), 2);
}

// The statements as sent (traced under "Debug"): the run identity, the novelties' blank
// operation and the employee, each value a literal, the concepts of the grouping by sub-select.
TEST_F(Lq011Triggered, StatementTexts) {
  vars({{"DisparaCPT", "S"}, {"AgrDispara", "GT"}, {"DiasDivDispara", "30"},
        {"VlrHrsDispara", "2"}, {"LeeCcosto", "N"}, {"Debug", "1"}});
  LQ011();
  EXPECT_EQ(tracesWith("SELECT * FROM NVN  WHERE  NVN.TIPO_NOM = 'Q' AND  NVN.CLASE_NOM = 'N' AND "
                       " NVN.ANO = '2026' AND  NVN.MES = '06' AND  NVN.PERIODO = '01' AND "
                       " NVN.OPERACION = '' AND  NVN.EMPLEADO = 'E1' AND  NVN.CONCEPTO IN (SELECT"
                       " CONCEPTO FROM CAD WHERE CAD.AGRUPACION = 'GT')"),
            1);
  startOver();
  vars({{"DisparaCPT", "Q"}, {"AgrDispara", "GT"}, {"DiasDivDispara", "30"},
        {"VlrHrsDispara", "2"}, {"LeeCcosto", "N"}, {"Debug", "1"}});
  LQ011();
  EXPECT_EQ(tracesWith("SELECT * FROM MLQ  WHERE  MLQ.TIPO_NOM = 'Q' AND  MLQ.CLASE_NOM = 'N' AND "
                       " MLQ.ANO = '2026' AND  MLQ.MES = '06' AND  MLQ.PERIODO = '01' AND "
                       " MLQ.EMPLEADO = 'E1' AND  MLQ.CONCEPTO IN (SELECT CONCEPTO FROM CAD WHERE"
                       " CAD.AGRUPACION = 'GT')"),
            1);
}

// A statement the database refuses posts nothing for the concept, not even the default value
// added before, with the statement in the trace.
TEST_F(Lq011Triggered, RefusedStatementPostsNothing) {
  for (const char* source : {"S", "Q"}) {
    SCOPED_TRACE(source);
    startOver();
    SYF.PROCESO_WEB = "Kova.exe";
    GLO.TAB_C.Valor = 30000;
    vars({{"DisparaCPT", source}, {"AgrDispara", "GT"}, {"DiasDivDispara", "30"},
          {"VlrHrsDispara", "2"}, {"LeeCcosto", "N"}, {"VlrDef", "S"}});
    exec(std::string("DROP TABLE ") + (source[0] == 'S' ? "NVN" : "CAD"));
    LQ011();
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(tracesWith(std::string(" LQ011 ERROR LEYENDO ") + (source[0] == 'S' ? "NVN" : "MLQ")),
              1);
  }
}

}  // namespace
}  // namespace tobra::concepts
