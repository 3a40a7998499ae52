// LQ002's flexible-salary package: for an employee paid a flexible salary (type "F") the hours of
// each group also earn the contribution parts ("CptIPE", "CptIPC") and the rest of the quota
// ("CptHEF"). Employee E1 earns 1,200,000 a month (5000 an hour over 240 hours), which is 80 % of
// the full remuneration of 1,500,000: the flexible part of the salary is 300,000 a month, 1250 an
// hour. Each group is one novelty of 10 hours of concept 0105, factor 1 (50,000).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/salary/lq002_fixture.h"
#include "platform/data/tables/route_tables.h"

namespace tobra::concepts::lq002_test {
namespace {

using Vars = std::vector<std::pair<std::string, std::string>>;

class Lq002Flexible : public Lq002Test {
 protected:
  void SetUp() override {
    Lq002Test::SetUp();
    GLO.W_SALH_ACT = GLO.W_SALH_ANT = 5000;
    GLO.HSLFCT = 1;
    GLO.HSLTPSALARIO = "F";
    GLO.HSLPORCDESAL = 80;
    GLO.HSLCNMED = "PB1";
    EMP.F_ANTIGUEDAD = rt::date(1, 1, 2020);
  }
  void expectPosted(const std::vector<Movement>& want) {
    const std::vector<Movement> got = movements();
    if (got.size() != want.size())
      for (const std::string& r : traceRows()) ADD_FAILURE() << r;
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].concepto, want[i].concepto);
      EXPECT_NEAR(got[i].horas, want[i].horas, 1e-6);
      EXPECT_NEAR(got[i].valor, want[i].valor, 1e-6);
    }
    // No part reached the movement writer with an infinite or undefined value.
    EXPECT_FALSE(traced("NO FINITO"));
  }
};

TEST_F(Lq002Flexible, PartsOfTheQuota) {
  const Vars parts{{"AplicaFlexible", "S"}, {"CptIPE", "0981"}, {"CptIPC", "0982"},
                   {"CptHEF", "0983"}};
  struct Case {
    const char* name;
    Vars vars;
    std::function<void()> data;
    std::vector<Movement> want;
  };
  const auto with = [&](Vars more) {
    Vars v = parts;
    v.insert(v.end(), more.begin(), more.end());
    return v;
  };
  const std::vector<Case> cases{
      // "TpPorc" "V", "PorcSS" 400 = 4 %: 1250 x 10 h x 4 / 100 = 500 (not 50,000). No quota
      // configured: 1.176666 x 300,000 = 352,999.8, less the first part: 352,999.8 / 240 x 10 -
      // 500 = 14,208.325. IPC without a percentage of its own: 100 %, 12,500.
      {"percentage from the variable", with({{"TpPorc", "V"}, {"PorcSS", "400"}}), {},
       {{"0105", "A", 10, 50000},
        {"0981", "A", 10, 500},
        {"0982", "A", 10, 12500},
        {"0983", "A", 10, 352999.8 / 240 * 10 - 500}}},
      // The quota of the benefit template: a calculated row (300 liquidated), a row of 200, and
      // a row whose concept does not count ("SumaCupo" "N"): 500. The second part's own
      // percentage, 8 %: 1000. The rest: 500 / 240 x 10 - 0 (no first part) = 20.8333.
      {"quota of the template",
       {{"AplicaFlexible", "S"}, {"CptIPC", "0982"}, {"CptHEF", "0983"}, {"TpCalcCupo", "P"}},
       [&] {
         exec("INSERT INTO EMPC (EMPLEADO, CNSEMPB, CONCEPTO, VALOR, CALCULADO, VALORLIQ) VALUES"
              " ('E1', 'PB1', '0701', 100, '1', 300), ('E1', 'PB1', '0702', 200, '', 0),"
              " ('E1', 'PB1', '0703', 999, '', 0), ('E1', 'PB2', '0704', 5000, '', 0)");
         vars("0703", {{"SumaCupo", "N"}});
         vars("0982", {{"TpPorc", "V"}, {"PorcSS", "800"}});
       },
       {{"0105", "A", 10, 50000}, {"0982", "A", 10, 1000}, {"0983", "A", 10, 500.0 / 240 * 10}}},
      // Quota 2400, first part 30 ("PorcSS" 24 is 0.24 %: 12,500 x 0.0024): the rest
      // 2400 / 240 x 10 - 30 = 70.
      {"rest of the quota",
       with({{"TpPorc", "V"}, {"PorcSS", "24"}, {"TpCalcCupo", "P"}}),
       [&] {
         exec("INSERT INTO EMPC (EMPLEADO, CNSEMPB, CONCEPTO, VALOR) VALUES ('E1', 'PB1', '0701', 2400)");
       },
       {{"0105", "A", 10, 50000},
        {"0981", "A", 10, 30},
        {"0982", "A", 10, 12500},
        {"0983", "A", 10, 70}}},
      // The percentage of the employee's enrolment in the occupational-risk service ("R"): the
      // work centre's rate 0.522 %: 12,500 x 0.00522 = 65.25.
      {"percentage of the enrolment", with({{"TpPorc", "R"}}),
       [&] {
         exec("INSERT INTO SER (SERVICIO, DESCRIPCION, TIPO) VALUES ('R', 'RIESGOS', 'R')");
         exec("INSERT INTO CTR (CODIGO_CT, APORTE) VALUES ('CT1', 0.522)");
         exec("INSERT INTO ESE (EMP_SS, SERVICIO, EMPLEADO, CODIGO_CT) VALUES ('ARL1', 'R', 'E1', 'CT1')");
       },
       {{"0105", "A", 10, 50000},
        {"0981", "A", 10, 65.25},
        {"0982", "A", 10, 12500},
        {"0983", "A", 10, 352999.8 / 240 * 10 - 65.25}}},
      // Hired on 16 June with "Proporcional" "S": the group is prorated to 15 of 30 days (5 h,
      // 25,000) and the parts are priced on those 5 hours, once: 1250 x 5 x 4 % = 250.
      {"prorated once", with({{"TpPorc", "V"}, {"PorcSS", "400"}, {"Proporcional", "S"}}),
       [&] { EMP.F_ANTIGUEDAD = june(16); },
       {{"0105", "C0", 5, 25000},
        {"0981", "C0", 5, 250},
        {"0982", "C0", 5, 6250},
        {"0983", "C0", 5, 352999.8 / 240 * 5 - 250}}},
      // A payroll type without hours a month prices no part (and no flexible part of the
      // salary): the hours alone, nothing infinite.
      {"month without hours", with({{"TpCalcCupo", "P"}}),
       [&] {
         exec("INSERT INTO EMPC (EMPLEADO, CNSEMPB, CONCEPTO, VALOR) VALUES ('E1', 'PB1', '0701', 2400)");
         TNM.HORS_POR_MES = 0;
       },
       {{"0105", "A", 10, 50000}}},
      // Another salary type, or "AplicaFlexible" "N": the hours alone.
      {"not flexible", parts, [&] { GLO.HSLTPSALARIO = "M"; }, {{"0105", "A", 10, 50000}}},
      {"switched off", {{"AplicaFlexible", "N"}, {"CptIPE", "0981"}}, {}, {{"0105", "A", 10, 50000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("DELETE FROM CVR");
    exec("DELETE FROM EMPC");
    exec("DELETE FROM ESE");
    exec("DELETE FROM SER");
    exec("DELETE FROM CTR");
    clearMovements();
    GLO.HSLTPSALARIO = "F";
    EMP.F_ANTIGUEDAD = rt::date(1, 1, 2020);
    TNM.HORS_POR_MES = 240;
    Vars vs = c.vars;
    vs.push_back({"LiqIndv", "N"});
    vars("0105", vs);
    if (c.data) c.data();
    entry("0105", 1);
    novelties({{"0105", "A", 10, 0, june(5)}});
    LQ002();
    expectPosted(c.want);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0105");
  }
}

}  // namespace
}  // namespace tobra::concepts::lq002_test
