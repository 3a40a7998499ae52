// LQ074: procedure 2 (the employee's own percentage) and the legal premiums taxed apart. The
// ground is lq074_fixture.h.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/withholding/lq074_fixture.h"

namespace tobra::concepts::test_lq074 {
namespace {

using lq074_detail::Lq074Module;

using Procedure2 = Lq074Fixture;

// Procedure 2, 4 % of a base of 3,000,000:
//   - "TipoImp" blank, the month's one period: 3,000,000 x 4 % = 120,000; base 3,000,000 and
//     percentage 4 stored with the movement;
//   - "TipoImp" "V", first half-month of 15 days (120 of the month's 240 hours):
//     3,000,000 / 240 x 120 x 4 % = 60,000;
//   - "ProyectarRet" "ME", first half-month: the ordinary pay carried to the month,
//     3,000,000 / 120 x 240 = 6,000,000, 4 % = 240,000, and the withholding prorated back to the
//     month's hours: 240,000 / 240 x 120 = 120,000;
//   - a percentage of 0: the calculation's value is discarded (the gates say so), nothing posted.
// The base stored is the base the percentage was applied to (6,000,000 when carried to the
// month).
TEST_F(Procedure2, TheEmployeesOwnPercentage) {
  struct Case {
    const char* name;
    double percentage;
    std::vector<Var> variables;
    bool halfMonth;
    double withheld, base;
  };
  const std::vector<Case> cases = {
      {"whole month", 4, {}, false, 120000, 3000000},
      {"TipoImp V, 120 of 240 hours", 4, {{"TipoImp", "V"}}, true, 60000, 3000000},
      {"ProyectarRet ME, first half", 4, {{"ProyectarRet", "me"}}, true, 120000, 6000000},
      {"no percentage", 0, {}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    EMP.PROCEDIMTO = "2";
    EMP.PORC_RFTE = c.percentage;
    if (c.halfMonth) {
      test::salariedEmployee("Q", 15);
      EMP.PROCEDIMTO = "2";
      EMP.PORC_RFTE = c.percentage;
      period(june(1), june(15));
    }
    vars(c.variables);
    earned("0001", c.halfMonth ? 120 : 240, 3000000);
    LQ074();
    const std::vector<Posted> got = postedBy(1);
    if (c.withheld == 0) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].concepto, "0400");
    EXPECT_NEAR(got[0].valor, c.withheld, 1e-6);
    EXPECT_NEAR(got[0].base, c.base, 1e-6);
    EXPECT_NEAR(got[0].porBase, 4, 1e-12);
  }
}

// "ProyMes" "A" prorates the base of a procedure-2 employee to the month's hours before the
// month's last period: 96 of 240 hours, 3,000,000 x 96 / 240 = 1,200,000 (40 %). "S" prorates
// procedure 1 only, and the month's last period nothing.
TEST_F(Procedure2, BaseProratedToTheMonthsHours) {
  struct Case {
    const char* rule;
    const char* procedure;
    std::int32_t monthEnd;
    double base;
  };
  for (const Case& c : {Case{"a", "2", 0, 1200000}, Case{"A", "2", 1, 3000000},
                        Case{"S", "2", 0, 3000000}, Case{"S", "1", 0, 1200000},
                        Case{"A", "1", 0, 3000000}}) {
    SCOPED_TRACE(std::string(c.rule) + " procedure " + c.procedure);
    EMP.PROCEDIMTO = c.procedure;
    Lq074Module m;
    m.TBC.PROYMES = c.rule;
    m.wFinMes_n = c.monthEnd;
    m.wHrsMes_d = 96;
    m.w_Base_V_d = 3000000;
    m.PROYBASEFINAL();
    EXPECT_DOUBLE_EQ(m.w_Base_V_d, c.base);
  }
}

// The legal premiums of procedure 1, taxed apart on their taxable share, tax value unit 12,000:
//   - 2,000,000 with the taxable share 0.75 (25 % of labour income exempt): 1,500,000 = 125 UVT;
//     (125 - 95) x 0.19 = 5.7 units, effective rate 5.7 / 125 = 4.56 %; 1,500,000 x 4.56 % =
//     68,400 added, the premiums' rate stored in percent (4.56) as every rate step stores it;
//   - the share 0 or less counts as 0.25: 500,000 = 41.67 UVT, the 0 % row: nothing added;
//   - procedure 2 looks no rate row up: nothing added.
TEST_F(Procedure2, PremiumsTaxedApart) {
  struct Case {
    const char* name;
    const char* procedure;
    double share;
    double added;
    double rate;
  };
  for (const Case& c : {Case{"share 0.75", "1", 0.75, 68400, 4.56},
                        Case{"share 0", "1", 0, 0, 0}, Case{"procedure 2", "2", 0.75, 0, 0}}) {
    SCOPED_TRACE(c.name);
    EMP.PROCEDIMTO = c.procedure;
    Lq074Module m;
    m.TBC.VLRUVT = 12000;
    m.TBC.VLR_2 = 1;
    m.LOC.PORCMAXSAL = c.share;
    m.wVlrPrm_d = 2000000;
    m.w_Base_V_d = 5000000;
    GLO.W_VLR_LIQ = 100000;  // the withholding of the rest of the base
    GLO.MLQPRO_BASE = 7;
    m.VERPRIMAS();
    EXPECT_NEAR(GLO.W_VLR_LIQ, 100000 + c.added, 1e-6);
    EXPECT_DOUBLE_EQ(m.xPorcExcento_d, c.share > 0 ? c.share : 0.25);
    if (c.added > 0) {
      EXPECT_NEAR(GLO.MLQPRO_BASE, c.rate, 1e-10);
      EXPECT_DOUBLE_EQ(GLO.MLQBASE, 5000000);
    }
  }
}

// A premium paid in the first half-month ("Pm1Ps1" "P" carries a half-month to the month for its
// rate) is paid once in the month: only the rest of the base is carried. Salary 2,000,000 for
// 120 of 240 hours, premium 2,000,000 (LEG), 25 % exempt: base 4,000,000 - 1,000,000 =
// 3,000,000, of which the premium's taxable share 1,500,000. The rest, 1,500,000, carried to the
// month: 3,000,000; table base 4,500,000 = 112.5 UVT, (112.5 - 95) x 0.19 = 3.325 units, rate
// 2.9556 %; on the base of the period: 88,666.67, to the peso 88,667 (carrying the premium too,
// 6,000,000 = 150 UVT at 6.9667 %: 209,000).
TEST_F(Procedure2, AHalfMonthsPremiumIsNotCarriedToTheMonth) {
  test::salariedEmployee("Q", 15);
  EMP.PROCEDIMTO = "1";
  period(june(1), june(15));
  PRF.PRC_DED = 25;
  vars({{"Pm1Ps1", "P"}, {"Grv_Leg", "LEG", "Ag"}});
  earned("0001", 120, 2000000);
  earned("0060", 0, 2000000);
  LQ074();
  const std::vector<Posted> got = postedBy(2);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR(got[0].valor, 88667, 1e-6);
  EXPECT_NEAR(got[0].base, 3000000, 1e-6);
  EXPECT_NEAR(got[0].porBase, 3.325 / 112.5 * 100, 1e-9);
}

// Under advances ("MnjAnticipos" "M") nothing is deducted or exempted (25 % exempt in the
// profile, unused):
//   - procedure 1, salary 6,000,000 = 150 UVT: 10.45 units, 418,000; the premium 8,000,000 taxed
//     apart on its share 0.75, 6,000,000 = 150 UVT, 418,000 more: 836,000, the base 6,000,000
//     and the premiums' rate stored in percent, 10.45 / 150 x 100;
//   - procedure 2 at 4 %, salary 3,000,000 and premium 2,000,000 whole in the base:
//     5,000,000 x 4 % = 200,000 (the premium was never withheld: 120,000).
TEST_F(Procedure2, PremiumsUnderAdvances) {
  struct Case {
    const char* procedure;
    double salary, premium, withheld, base, rate;
  };
  for (const Case& c : {Case{"1", 6000000, 8000000, 836000, 6000000, 10.45 / 150 * 100},
                        Case{"2", 3000000, 2000000, 200000, 5000000, 4}}) {
    SCOPED_TRACE(c.procedure);
    startOver();
    EMP.PROCEDIMTO = c.procedure;
    EMP.PORC_RFTE = 4;
    PRF.PRC_DED = 25;
    vars({{"MnjAnticipos", "M"}, {"Grv_Leg", "LEG", "Ag"}});
    earned("0001", 240, c.salary);
    earned("0060", 0, c.premium);
    LQ074();
    const std::vector<Posted> got = postedBy(2);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0].valor, c.withheld, 1e-6);
    EXPECT_NEAR(got[0].base, c.base, 1e-6);
    EXPECT_NEAR(got[0].porBase, c.rate, 1e-9);
  }
}

// "MnjTopeExePrim" "S": the premiums' exempt amount is capped at "TopeExcPrim" tax value units,
// 790 / 12 = 65.8333 when not configured; tax value unit 40,000: a cap of 2,633,333.33.
// Premiums 20,000,000 with the share 0.75: exempt 20,000,000 x 0.25 = 5,000,000, capped at
// 2,633,333.33, so 17,366,666.67 = 434.1667 UVT goes to the table: (434.1667 - 360) x 0.33 + 69
// = 93.475 units, effective rate 93.475 / 434.1667 = 21.5297504 %; the withholding is still
// taken on the share 20,000,000 x 0.75 = 15,000,000: 3,229,462.57. With "TopeExcPrim" 200 the
// cap (8,000,000) does not bite: 5,000,000 exempt, 15,000,000 = 375 UVT to the table,
// (375 - 360) x 0.33 + 69 = 73.95 units, 19.72 %, 15,000,000 x 19.72 % = 2,958,000.
TEST_F(Procedure2, CapOfThePremiumsExemptAmount) {
  struct Case {
    const char* cap;
    double exempt, toTable, added;
  };
  for (const Case& c : {Case{"", 790.0 / 12 * 40000, 20000000 - 790.0 / 12 * 40000,
                             15000000 * 93.475 * 12 / 5210},
                        Case{"200", 5000000, 15000000, 2958000}}) {
    SCOPED_TRACE(c.cap);
    startOver();
    if (*c.cap != '\0') vars({{"TopeExcPrim", c.cap}});
    Lq074Module m;
    m.TBC.VLRUVT = 40000;
    m.TBC.VLR_2 = 1;
    m.TBC.MNJTOPEEXEPRIM = "S";
    m.LOC.PORCMAXSAL = 0.75;
    m.wVlrPrm_d = 20000000;
    GLO.W_VLR_LIQ = 0;
    m.VERPRIMAS();
    EXPECT_NEAR(m.wVlrPrmExc_d, c.exempt, 1e-4);
    EXPECT_NEAR(m.wBaseconvertir_d, c.toTable, 1e-4);
    EXPECT_NEAR(GLO.W_VLR_LIQ, c.added, 1e-4);
  }
}

// The premium table value under "TipoImp" "V" (PROYECTA_), 1,000 for a half-month of 120 of the
// month's 240 hours (wHrsMes$ 120):
//   "Pm1Ps3" "T": 1,000 / wHrsTtl$ 80 x 120 = 1,500, in any period;
//   before the month's end, "Pm1Ps1" "P" (first character, as written) on a period shorter than
//   30 days: 1,000 / 240 x 120 = 500; "p" does not;
//   in the month's last period, "Pm1Ps3" "C": 500; any other: unchanged.
TEST_F(Procedure2, PremiumTableValueProjection) {
  struct Case {
    const char* pm1ps1;
    const char* pm1ps3;
    std::int32_t monthEnd;
    double value;
  };
  for (const Case& c : {Case{"", "t", 0, 1500}, Case{"", "T", 1, 1500}, Case{"P", "", 0, 500},
                        Case{"p", "", 0, 1000}, Case{"P", "", 1, 1000}, Case{"", "C", 1, 500},
                        Case{"", "C", 0, 1000}}) {
    SCOPED_TRACE(std::string(c.pm1ps1) + "/" + c.pm1ps3 + "/" + std::to_string(c.monthEnd));
    TNM.DIAS_P = 15;
    Lq074Module m;
    m.TBC.PM1PS1 = c.pm1ps1;
    m.TBC.PM1PS3 = c.pm1ps3;
    m.wFinMes_n = c.monthEnd;
    m.wHrsTtl_d = 80;
    m.wHrsMes_d = 120;
    double v = 1000;
    m.PROYECTA_(v);
    EXPECT_DOUBLE_EQ(v, c.value);
  }
}

}  // namespace
}  // namespace tobra::concepts::test_lq074
