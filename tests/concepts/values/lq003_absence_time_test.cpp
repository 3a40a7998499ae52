// LQ003, the absence time of a novelty ("Pm1Ps1" "R"): the entry reduced by the absence time of
// its date or of the period, and the Sundays lost or kept posted beside it.
#include "concepts/values/lq003_fixture.h"

#include "platform/data/module_queues.h"
#include "platform/data/paid_sundays.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/concepts.h"

namespace tobra::concepts::lq003_test {

namespace {

// An absence of `hours` from `first`, recorded in days of 8 hours (or of all its hours, when
// more: one day).
void absence(rt::Day first, double hours) {
  APE.clear();
  APE.EMPLEADO = "E1";
  APE.AUSENCIA = "NR";
  APE.F_INI = first;
  APE.HORAS = hours;
  APE.HRS_DIA = hours > 8 ? hours : 8;
  ASSERT_EQ(APE.add(), data::kNoError);
}

// The run's Sundays of June 2026 (7, 14, 21 and 28), each with its week from the Monday.
void sundaysOfJune() {
  QDOMINGO.free();
  for (int d : {7, 14, 21, 28}) {
    QDOMINGO.clearBuffer();
    QDOMINGO.FI = june(d) - 6;
    QDOMINGO.FF = june(d);
    QDOMINGO.FDOMINGO = june(d);
    QDOMINGO.addSorted(&QDOMINGO_Entry::FDOMINGO);
  }
  QDOMRECARGO.free();
}

}  // namespace

class Lq003AbsenceTest : public Lq003Test {
 protected:
  void SetUp() override {
    Lq003Test::SetUp();
    test::periodAndItsMonth(june(1), june(30));
    APT.clear();
    APT.AUSENCIA = "NR";
    APT.TUM_DOM = "S";
    ASSERT_EQ(APT.add(), data::kNoError);
    veks::invalidateRunCaches();
  }
  void TearDown() override {
    QDOMINGO.free();
    QDOMRECARGO.free();
    Lq003Test::TearDown();
  }
  // The entry of `horas` and `valor` on 10 June measured by the module's own routine.
  std::pair<double, double> reduced(const std::vector<std::pair<std::string, std::string>>& list,
                                    double horas, double valor) {
    test::exec("DELETE FROM CVR");
    vars(list);
    entries({{.horas = horas, .valor = valor, .fecha = june(10)}});
    GLO.TAB_N.get(1);
    m_ = lq003_detail::Lq003Module{};
    m_.vars_ = ConceptVariables("0700");
    m_.TBC.MNJNEG = m_.var("MnjNeg");
    double h = horas, v = valor;
    m_.BUSCARAUSPRD(h, v);
    return {h, v};
  }
  lq003_detail::Lq003Module m_;
};

// A novelty of 8 hours and 80,000 on 10 June, 8 hours a day.
TEST_F(Lq003AbsenceTest, TheAbsenceTimeOfTheNoveltysDate) {
  struct Case {
    const char* name;
    double absenceHours;
    std::vector<std::pair<std::string, std::string>> vars;
    double horas, valor;
    double wantHours, wantValue;
  };
  const std::vector<Case> cases = {
      {"4 hours of absence", 4, {{"TipAus", "A"}}, 8, 80000, 4, 40000},
      {"10 hours: nothing left", 10, {{"TipAus", "A"}}, 8, 80000, 0, 0},
      {"10 hours, MnjNeg S", 10, {{"TipAus", "A"}, {"MnjNeg", "S"}}, 8, 80000, -2, -20000},
      {"a novelty without hours", 4, {{"TipAus", "A"}}, 0, 80000, 0, 40000},
      {"without hours, MnjNeg S: unreduced", 4, {{"TipAus", "A"}, {"MnjNeg", "S"}}, 0, 80000, 0,
       80000},
      {"TA: the absence once", 4, {{"TipAus", "TA"}}, 8, 80000, 4, 40000},
      {"incapacities only", 4, {{"TipAus", "I"}}, 8, 80000, 8, 80000},
      {"VerAusPrd S, salary type F", 4, {{"TipAus", "A"}, {"VerAusPrd", "S"}}, 8, 80000, 8,
       80000},
      {"VerAusPrd S, salary type M: the period", 4, {{"TipAus", "A"}, {"VerAusPrd", "S"}}, 8,
       80000, 4, 40000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::exec("DELETE FROM APE");
    absence(june(10), c.absenceHours);  // on the novelty's date alone
    veks::invalidateRunCaches();
    GLO.HSLTPSALARIO = std::string(c.name).find("type M") != std::string::npos ? "M" : "F";
    const auto [h, v] = reduced(c.vars, c.horas, c.valor);
    EXPECT_DOUBLE_EQ(h, c.wantHours);
    EXPECT_DOUBLE_EQ(v, c.wantValue);
  }
}

// A vacation day on the 31st counts under "Ver31Vac" "S" only on the leave date.
TEST_F(Lq003AbsenceTest, AVacationOnThe31st) {
  GLO.F_INICIAL = rt::date(7, 1, 2026);
  GLO.F_FINAL = rt::date(7, 31, 2026);
  GLO.W_VAC = 2;
  GLO.F_SAL_R = rt::date(7, 20, 2026);
  GLO.F_REG_R = rt::date(8, 5, 2026);
  const auto on31 = [&](const char* ver31) {
    test::exec("DELETE FROM CVR");
    vars({{"TipAus", "V"}, {"Ver31Vac", ver31}});
    entries({{.horas = 8, .valor = 80000, .fecha = rt::date(7, 31, 2026)}});
    GLO.TAB_N.get(1);
    m_ = lq003_detail::Lq003Module{};
    m_.vars_ = ConceptVariables("0700");
    double h = 8, v = 80000;
    m_.BUSCARAUSPRD(h, v);
    return v;
  };
  EXPECT_DOUBLE_EQ(on31(""), 0);
  EXPECT_DOUBLE_EQ(on31("S"), 80000);
  GLO.F_SAL_R = rt::date(7, 31, 2026);
  EXPECT_DOUBLE_EQ(on31("S"), 0);
  GLO.W_VAC = 0;
  GLO.F_SAL_R = GLO.F_REG_R = 0;
}

// "VerAusPrd" "C": the week of 8 to 14 June with one day of absence loses its Sunday, posted as
// 8 hours without value under "CptDiaRestar"; the other three Sundays are paid their surcharge
// under "CptDiaRdom" (8 hours x 5,000 x its factor 1.75 = 70,000), once each however many
// entries of the call are measured.
TEST_F(Lq003AbsenceTest, TheSundaysLostAndKept) {
  CPT.clear();
  CPT.CONCEPTO = "0710";
  CPT.FACTOR = 1.75;
  ASSERT_EQ(CPT.add(), data::kNoError);
  sundaysOfJune();
  absence(june(10), 8);
  veks::invalidateRunCaches();
  vars({{"Pm1Ps1", "R"}, {"VerAusPrd", "C"}, {"TipAus", "A"}, {"CptDiaRestar", "0709"},
        {"CptDiaRdom", "0710"}});
  entries({{.horas = 240, .valor = 1200000}});
  LQ003();
  expectPosted({{"0709", "C0", 8, 0},
                {"0710", "C0", 8, 70000},
                {"0710", "C0", 8, 70000},
                {"0710", "C0", 8, 70000},
                {"0700", "C0", 240 - 16, 1200000 - 5000.0 * 16}});

  // Three days of absence in that week (9 to 11 June) still lose the one Sunday: 0709 8 hours;
  // the entry loses the 24 hours of absence and the Sunday's 8: 240 - 32 = 208 hours,
  // 1,200,000 - 5,000 x 32 = 1,040,000 (a day of hours for each absence day lost 24 more).
  clearMovements();
  test::exec("DELETE FROM APE");
  sundaysOfJune();
  absence(june(9), 8);
  absence(june(10), 8);
  absence(june(11), 8);
  veks::invalidateRunCaches();
  entry();
  entries({{.horas = 240, .valor = 1200000}});
  LQ003();
  expectPosted({{"0709", "C0", 8, 0},
                {"0710", "C0", 8, 70000},
                {"0710", "C0", 8, 70000},
                {"0710", "C0", 8, 70000},
                {"0700", "C0", 240 - 32, 1200000 - 5000.0 * 32}});

  // No absence time: every entry measures again, the four Sundays are paid once.
  clearMovements();
  test::exec("DELETE FROM APE");
  veks::invalidateRunCaches();
  sundaysOfJune();
  entry();
  entries({{.horas = 8, .valor = 40000}, {.horas = 8, .valor = 40000},
           {.horas = 8, .valor = 40000}});
  LQ003();
  const std::vector<Posted> got = posted();
  int surcharges = 0;
  for (const Posted& p : got) surcharges += p.concepto == "0710" ? 1 : 0;
  EXPECT_EQ(surcharges, 4);
  EXPECT_EQ(got.size(), 4u + 3u);
}

}  // namespace tobra::concepts::lq003_test
