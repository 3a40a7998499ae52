// LQ26A, the method by minimum: the cap, the comparisons, the payment under another concept and
// the refund of the month's payments above the cap. The fixture is in lq26a_fixture.h; the
// subsidy of the period is 70,000 (Vlr_Sub 1500) and the method is the default one.
#include <functional>

#include "concepts/transport/lq26a_fixture.h"

namespace tobra::concepts::lq26a_detail {
namespace {

class Lq26aMinimum : public Lq26aTest {
 protected:
  // The employee's monthly salary, as the hourly salary of 240 hours a month.
  static void earns(double monthly) { GLO.W_SALH_ACT = monthly / 240; }
};

TEST_F(Lq26aMinimum, TheCapAndTheComparison) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double salary;
    const char* concepto;  // posted 70,000 under it; "" nothing posted
    std::function<void()> setup;
  };
  const std::vector<Case> cases{
      // 200 / 100 = 2 legal minimum salaries: 2,600,000. At the cap it is paid.
      {"2 minimums, at the cap", {{"SalariosTope", "Legal"}, {"NSalTope", "200"},
                                  {"DivNSalTope", "S"}}, 2600000, "0050", {}},
      {"2 minimums, a peso above", {{"SalariosTope", "Legal"}, {"NSalTope", "200"},
                                    {"DivNSalTope", "S"}}, 2600001, "", {}},
      // 1.5 minimums: 1,950,000.
      {"1.5 minimums", {{"SalariosTope", "Legal"}, {"NSalTope", "150"}, {"DivNSalTope", "S"}},
       1950000, "0050", {}},
      // DivNSalTope in lower case is not "S": 150 minimums.
      {"DivNSalTope s is not S", {{"SalariosTope", "Legal"}, {"NSalTope", "150"},
                                  {"DivNSalTope", "s"}}, 5000000, "0050", {}},
      // NSalTope blank: one minimum, 1,300,000.
      {"one minimum, at it", {{"SalariosTope", "Legal"}}, 1300000, "0050", {}},
      {"one minimum, above", {{"SalariosTope", "Legal"}}, 1300001, "", {}},
      {"legal in lower case", {{"SalariosTope", " legal "}}, 1300000, "0050", {}},
      {"the company's minimum", {{"SalariosTope", "Empresa"}}, 1400000, "0050", {}},
      {"the company's minimum, above", {{"SalariosTope", "EMPRESA"}}, 1400001, "", {}},
      {"the agreement's, twice", {{"SalariosTope", "Convencional"}, {"NSalTope", "2"}}, 3000000,
       "0050", {}},
      // Another word keeps the cap of VlrTope.
      {"an unknown word keeps VlrTope", {{"SalariosTope", "Otro"}, {"VlrTope", "1000000"}},
       1200000, "", {}},
      {"the cap as an amount", {{"VlrTope", "1250000"}}, 1200000, "0050", {}},
      // System variable 1 holds 2 legal minimums: 2,600,000.
      {"a system variable of minimums", {{"N_Var_Sys", "1"}}, 2600000, "0050",
       [] { VSY.VAR_SYS_01 = 2; }},
      {"a system variable of minimums, above", {{"N_Var_Sys", "1"}}, 2600001, "",
       [] { VSY.VAR_SYS_01 = 2; }},
      {"no cap", {}, 1000000, "", {}},
      // No cap in salaries: the full subsidy, whatever the salary.
      {"Ver_tope_Salarios N", {{"Ver_tope_Salarios", "N"}, {"SalariosTope", "Legal"}}, 5000000,
       "0050", {}},
      // "M" pays at or above the cap only.
      {"M at the cap", {{"VerSalBas", "M"}, {"SalariosTope", "Legal"}}, 1300000, "0050", {}},
      {"M above", {{"VerSalBas", "M"}, {"SalariosTope", "Legal"}}, 1500000, "0050", {}},
      {"M below", {{"VerSalBas", "M"}, {"SalariosTope", "Legal"}}, 1200000, "", {}},
      // "S" compares the basic salary with 2 decimals: 1,300,000.004 is 1,300,000.00, not above;
      // 1,300,000.006 is 1,300,000.01.
      {"S, less than half a cent above", {{"VerSalBas", "S"}, {"SalariosTope", "Legal"}},
       1300000.004, "0050", {}},
      {"S, half a cent above", {{"VerSalBas", "S"}, {"SalariosTope", "Legal"}}, 1300000.006, "",
       {}},
      // "O" above the cap: the full subsidy under CptOtro; below it, under the concept.
      {"O above", {{"VerSalBas", "O"}, {"SalariosTope", "Legal"}, {"CptOtro", "0055"}}, 1500000,
       "0055", {}},
      {"O below", {{"VerSalBas", "O"}, {"SalariosTope", "Legal"}, {"CptOtro", "0055"}}, 1200000,
       "0050", {}},
      {"O above without CptOtro", {{"VerSalBas", "O"}, {"SalariosTope", "Legal"}}, 1500000,
       "0050", {}},
      // Above the cap with "Reliquida" "V": in a later period of the month the full subsidy.
      {"V above, a later period", {{"Reliquida", "V"}, {"SalariosTope", "Legal"}}, 1500000,
       "0050",
       [] {
         GLO.F_INICIAL = march(16);
         GLO.F_FINAL = march(31);
       }},
      {"V above, the first period", {{"Reliquida", "V"}, {"SalariosTope", "Legal"}}, 1500000, "",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    vars({{"Vlr_Sub", "1500"}});
    earns(c.salary);
    if (c.setup) c.setup();
    LQ26A();
    const auto got = posted();
    if (*c.concepto == '\0') {
      EXPECT_TRUE(got.empty());
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].concepto, c.concepto);
    EXPECT_NEAR(got[0].valor, 70000, 1e-6);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0050");  // the entry is its own again
  }
}

// Above the cap with "Reliquida" "S", what was paid earlier (10,000 on 5 March, an earlier run)
// is refunded under Cpto_dev as a deduction, and nothing else is posted.
TEST_F(Lq26aMinimum, RefundAboveTheCap) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double salary;
    rt::Day paidOn;
    std::function<void()> setup;
    std::vector<Posted> posted;  // concept, type, hours, value
    int dropped;                 // trace rows of a refund without a refund concept
  };
  const std::vector<Var> refund{{"Reliquida", "S"}, {"Agrup_Rel", "GREL"}, {"Cpto_dev", "0056"}};
  auto with = [&](std::vector<Var> more) {
    std::vector<Var> all = refund;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::vector<Case> cases{
      {"refunded", refund, 1400000, march(5), {}, {{"0056", "2", 0, 10000}}, 0},
      {"no refund concept", {{"Reliquida", "S"}, {"Agrup_Rel", "GREL"}}, 1400000, march(5), {},
       {}, 1},
      // The refund goes straight to the movement writer: no restriction, no payment under
      // another concept, no inhibition, no second subsidy computed from it.
      {"only the refund",
       with({{"CptOtroSubsidio", "0057"},
             {"OtroSubsidio", "250000"},
             {"Agrup_NPag", "GINH", "Ag"},
             {"VerSalBas", "O"},
             {"CptOtro", "0055"}}),
       1400000, march(5),
       [] {
         member("GINH", "0099");
         liquidated("0099", 0, 50000);
         GLO.TAB_C.Pol_Restric = "RTZZZ";
         GLO.W_VAC = 2;
         GLO.F_SAL_R = march(10);
         GLO.F_REG_R = march(25);
       },
       {{"0056", "2", 0, 10000}}, 0},
      // The period's payments by default, the month's under TipRel "MC".
      {"paid after the period", refund, 1400000, march(20), {}, {}, 0},
      {"paid after the period, the month", with({{"TipRel", "MC"}}), 1400000, march(20), {},
       {{"0056", "2", 0, 10000}}, 0},
      {"below the cap", refund, 1200000, march(5), {}, {{"0050", "1", 0, 70000}}, 0},
      {"Reliquida blank", {{"Agrup_Rel", "GREL"}, {"Cpto_dev", "0056"}}, 1400000, march(5), {}, {},
       0},
      // A clerk's lower-case "s" asks for the refund as "S" does.
      {"Reliquida s", {{"Reliquida", "s"}, {"Agrup_Rel", "GREL"}, {"Cpto_dev", "0056"}}, 1400000,
       march(5), {}, {{"0056", "2", 0, 10000}}, 0},
      // The 8 hours the driver left for the concept are no hours of the money given back: the
      // refund row carries none, unless "GrbHoras" is "S".
      {"hours of the concept", refund, 1400000, march(5), [] { GLO.W_HRS_LIQ = 8; },
       {{"0056", "2", 0, 10000}}, 0},
      {"hours of the concept, GrbHoras S", with({{"GrbHoras", "S"}}), 1400000, march(5),
       [] { GLO.W_HRS_LIQ = 8; }, {{"0056", "2", 8, 10000}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    vars({{"Vlr_Sub", "1500"}, {"SalariosTope", "Legal"}});
    member("GREL", "0050");
    paidEarlier("0050", c.paidOn, 10000);
    earns(c.salary);
    if (c.setup) c.setup();
    LQ26A();
    const auto got = posted();
    ASSERT_EQ(got.size(), c.posted.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].concepto, c.posted[i].concepto);
      EXPECT_EQ(got[i].tipo, c.posted[i].tipo);
      EXPECT_EQ(got[i].horas, c.posted[i].horas);
      EXPECT_NEAR(got[i].valor, c.posted[i].valor, 1e-6);
    }
    EXPECT_EQ(traced(" LQ26A DEVOLUCION NO LIQUIDADA SIN Cpto_dev VALOR 10000"), c.dropped);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0050");
    EXPECT_EQ(GLO.TAB_C.Tipo.trim(), "1");
  }
}

// The income control: the average made a month of 30 days, and the extra income added.
TEST_F(Lq26aMinimum, IncomeControl) {
  Lq26aModule m;
  m.Fact_d = 1;
  m.Sal_Pro_d = 600000;  // 600,000 over 10 days
  m.diasma_d = 10;
  m.BASEEXT_d = 50000;
  m.TBC.AGRUP_EXTR = "GEXT";
  m.TBC.APLICAFACTSALPRO = "S";
  vars({{"CTLINGMA", "S"}});
  m.CTLINGMA();
  // 600,000 / 10 x 30 = 1,800,000, plus 50,000 of extra income.
  EXPECT_NEAR(m.Sal_Pro_d, 1850000, 1e-6);
  EXPECT_NEAR(m.LOC.BASE_MES, 1850000, 1e-6);

  startOver();
  Lq26aModule t;
  t.Fact_d = 1;
  t.Sal_Pro_d = 600000;
  t.BASEEXT_d = 50000;
  t.TBC.AGRUP_EXTR = "GEXT";
  vars({{"CTLINGMA", "T"}, {"SiempDias", "S"}});
  // No days known: the days from the month start to the period end, 15: 600,000 / 15 x 30;
  // under "T" no extra income.
  t.CTLINGMA();
  EXPECT_NEAR(t.Sal_Pro_d, 1200000, 1e-6);

  startOver();
  Lq26aModule n;
  n.Sal_Pro_d = 600000;
  n.BASEEXT_d = 50000;
  n.TBC.AGRUP_EXTR = "GEXT";
  n.CTLINGMA();  // neither "S" nor "T": only the extra income
  EXPECT_NEAR(n.Sal_Pro_d, 650000, 1e-6);
  EXPECT_EQ(n.LOC.BASE_MES, 0);
}

}  // namespace
}  // namespace tobra::concepts::lq26a_detail
