// LQ090's bases set against what was already paid (AJ, LA, MA, MAN, AF, APA, VF, VFN, DA, NL, PD)
// and the month settlements (AJUC, NS).
//
// The fixture's period is June 2026 (1 to 30, also the month), monthly salary 10,000 x 240 =
// 2,400,000, 30 days a period. AC is the grouping of concept 0001 (the concept's own grouping),
// CP that of 0002 (the payment grouping "CptoPago"). Earlier liquidations are accruals of other
// periods, dated by the day they were paid.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/generic/lq090/lq090_module.h"
#include "concepts/generic/lq090_fixture.h"

namespace tobra::concepts {
namespace {

using test::WantedMovement;

class Lq090Paid : public Lq090Test {
 protected:
  void SetUp() override {
    Lq090Test::SetUp();
    paymentGroupings();
  }
  static void paymentGroupings() {
    test::groupingMember("CP", "0002");
    test::groupingMember("PG", "0003");
  }
  // `value` of `code` paid on `paid` in an earlier liquidation (May's second period).
  static void paidEarlier(const std::string& code, rt::Day paid, double value,
                          double hours = 0) {
    test::addAccrual({"E1", "M", "N", "2026", "05", "02", code, paid, hours, value});
  }
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::vector<WantedMovement> want;
  };
  void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      startOver();
      vars({{"Agrup_Cpt_AC", "AC", "Ag"}});
      c.setUp();
      run();
      test::expectMovements(c.want);
    }
  }
};

constexpr auto d = rt::date;

// Each case names its method; "CptoPago" is CP unless said otherwise.
TEST_F(Lq090Paid, BasesAgainstPayments) {
  const auto withCP = [](const char* method) {
    vars({{"TpBase", method}, {"CptoPago", "CP"}});
  };
  runCases({
      // AJ: AC's 1,000 earlier in the period, capped at CP's 400 in the run + 200 earlier = 600.
      {"AJ capped", [&] {
         withCP("AJ");
         paidEarlier("0001", d(6, 10, 2026), 1000);
         test::movementOfTheRun("0002", 0, 400);
         paidEarlier("0002", d(6, 12, 2026), 200);
       }, {{"0700", 0, 600}}},
      // Payments of 1,500 (and one of May, outside the period) above the base: the base 1,000.
      {"AJ under the payments", [&] {
         withCP("AJ");
         paidEarlier("0001", d(6, 10, 2026), 1000);
         test::movementOfTheRun("0002", 0, 400);
         paidEarlier("0002", d(6, 12, 2026), 1100);
         paidEarlier("0002", d(5, 31, 2026), 5000);
       }, {{"0700", 0, 1000}}},
      {"AJ nothing paid", [&] { withCP("AJ"); paidEarlier("0001", d(6, 10, 2026), 1000); }, {}},
      {"AJ no CptoPago", [&] {
         vars({{"TpBase", "AJ"}});
         paidEarlier("0001", d(6, 10, 2026), 1000);
         test::movementOfTheRun("0002", 0, 400);
       }, {}},
      // LA: AC's 500 in the run + CP's 300 earlier in the period.
      {"LA", [&] {
         withCP("LA");
         test::movementOfTheRun("0001", 0, 500);
         paidEarlier("0002", d(6, 3, 2026), 300);
       }, {{"0700", 0, 800}}},
      // MA: the novelty 700 when positive; with no novelty, May's 250 of CP.
      {"MA novelty", [&] {
         withCP("MA");
         test::reportNovelties({{"0001", 0, 700}}, d(6, 10, 2026));
         paidEarlier("0002", d(5, 20, 2026), 250);
       }, {{"0700", 0, 700}}},
      {"MA previous month", [&] {
         withCP("MA");
         paidEarlier("0002", d(5, 20, 2026), 250);
       }, {{"0700", 0, 250}}},
      // MAN: 700 less May's 250 (June's 90 and April's 80 are not May's).
      {"MAN", [&] {
         withCP("MAN");
         test::reportNovelties({{"0001", 0, 700}}, d(6, 10, 2026));
         paidEarlier("0002", d(5, 1, 2026), 100);
         paidEarlier("0002", d(5, 31, 2026), 150);
         paidEarlier("0002", d(6, 1, 2026), 90);
         paidEarlier("0002", d(4, 30, 2026), 80);
       }, {{"0700", 0, 450}}},
      {"MAN paid more", [&] {
         withCP("MAN");
         test::reportNovelties({{"0001", 0, 700}}, d(6, 10, 2026));
         paidEarlier("0002", d(5, 20, 2026), 900);
       }, {}},
      // AF: CP between 1 and 15 May (300; the 500 of the 20th is outside) when AC has a run value.
      {"AF", [&] {
         withCP("AF");
         vars({{"F_IniAcu", std::to_string(d(5, 1, 2026))},
               {"F_FinAcu", std::to_string(d(5, 15, 2026))}});
         test::movementOfTheRun("0001", 0, 100);
         paidEarlier("0002", d(5, 10, 2026), 300);
         paidEarlier("0002", d(5, 20, 2026), 500);
       }, {{"0700", 0, 300}}},
      {"AF no run value", [&] {
         withCP("AF");
         vars({{"F_IniAcu", std::to_string(d(5, 1, 2026))},
               {"F_FinAcu", std::to_string(d(5, 15, 2026))}});
         paidEarlier("0002", d(5, 10, 2026), 300);
       }, {}},
      {"AF no start", [&] {
         withCP("AF");
         vars({{"F_FinAcu", std::to_string(d(5, 15, 2026))}});
         test::movementOfTheRun("0001", 0, 100);
         paidEarlier("0002", d(5, 10, 2026), 300);
       }, {}},
      // APA "a" (the month): 3,000,000 is above the salary 2,400,000; less June's 500,000.
      {"APA month", [&] {
         withCP("APA");
         vars({{"Tp_Fecha", "a"}});
         test::reportNovelties({{"0001", 0, 3000000}}, d(6, 10, 2026));
         paidEarlier("0002", d(6, 10, 2026), 500000);
         paidEarlier("0002", d(5, 31, 2026), 400000);
       }, {{"0700", 0, 2500000}}},
      // APA, the previous period: the 30 days 2 to 31 May (200,000 + 400,000; 1 May and 10 June
      // are outside): 3,000,000 - 600,000.
      {"APA previous period", [&] {
         withCP("APA");
         test::reportNovelties({{"0001", 0, 3000000}}, d(6, 10, 2026));
         paidEarlier("0002", d(5, 1, 2026), 100000);
         paidEarlier("0002", d(5, 2, 2026), 200000);
         paidEarlier("0002", d(5, 31, 2026), 400000);
         paidEarlier("0002", d(6, 10, 2026), 500000);
       }, {{"0700", 0, 2400000}}},
      {"APA at the salary", [&] {
         withCP("APA");
         test::reportNovelties({{"0001", 0, 2400000}}, d(6, 10, 2026));
       }, {}},
      // VF: 10,000.00 less the month's 7,000 (May's 500 does not count).
      {"VF", [&] {
         vars({{"TpBase", "VF"}, {"ValorFijo", "1000000"}});
         paidEarlier("0001", d(6, 5, 2026), 7000);
         paidEarlier("0001", d(5, 31, 2026), 500);
       }, {{"0700", 0, 3000}}},
      {"VF all paid", [&] {
         vars({{"TpBase", "VF"}, {"ValorFijo", "1000000"}});
         paidEarlier("0001", d(6, 5, 2026), 10000);
       }, {}},
      {"VF not configured", [&] { vars({{"TpBase", "VF"}}); }, {}},
      // VFN: 3 units x 500.00 less the run's 600.
      {"VFN", [&] {
         withCP("VFN");
         vars({{"ValorFijo", "50000"}});
         test::reportNovelties({{"0001", 3, 0}}, d(6, 10, 2026));
         test::movementOfTheRun("0002", 0, 600);
       }, {{"0700", 0, 900}}},
      {"VFN no CptoPago", [&] {
         vars({{"TpBase", "VFN"}, {"ValorFijo", "50000"}});
         test::reportNovelties({{"0001", 3, 0}}, d(6, 10, 2026));
       }, {}},
      // DA: the novelty 1,000 less the run's 400 of CP.
      {"DA", [&] {
         withCP("DA");
         test::reportNovelties({{"0001", 0, 1000}}, d(6, 10, 2026));
         test::movementOfTheRun("0002", 0, 400);
       }, {{"0700", 0, 600}}},
      // NL: the novelty 1,000 less the run's 400 of AC; 1,200 in the run leaves nothing.
      {"NL", [&] {
         vars({{"TpBase", "NL"}});
         test::reportNovelties({{"0001", 0, 1000}}, d(6, 10, 2026));
         test::movementOfTheRun("0001", 0, 400);
       }, {{"0700", 0, 600}}},
      {"NL below the run", [&] {
         vars({{"TpBase", "NL"}});
         test::reportNovelties({{"0001", 0, 1000}}, d(6, 10, 2026));
         test::movementOfTheRun("0001", 0, 1200);
       }, {}},
      // PD: 12.5 % reported as AC's novelty, of CP's 8,000 in the run.
      {"PD", [&] {
         withCP("PD");
         test::reportNovelties({{"0001", 0, 12.5}}, d(6, 10, 2026));
         test::movementOfTheRun("0002", 0, 8000);
       }, {{"0700", 0, 1000}}},
      {"PD no base", [&] {
         withCP("PD");
         test::reportNovelties({{"0001", 0, 12.5}}, d(6, 10, 2026));
       }, {}},
  });
}

// Where the payments equal the novelties (or, for MAN, exceed them), MAN and APA hand on a base
// of 0 (the final operation then adds nothing) while DA ends; a novelty equal to the monthly
// salary ends APA.
TEST_F(Lq090Paid, PaymentsAtTheNoveltiesHandOnOrEnd) {
  using lq090_detail::Lq090Module;
  using lq090_detail::Outcome;
  struct Case {
    const char* name;
    Outcome (Lq090Module::*method)();
    double novelty, paidBefore, paidInRun;
    Outcome want;
  };
  const std::vector<Case> cases{
      {"MAN", &Lq090Module::base_MAN, 700, 700, 0, Outcome::HandOn},
      {"MAN paid more", &Lq090Module::base_MAN, 700, 900, 0, Outcome::HandOn},
      {"APA", &Lq090Module::base_APA, 3000000, 3000000, 0, Outcome::HandOn},
      {"APA at the salary", &Lq090Module::base_APA, 2400000, 0, 0, Outcome::End},
      {"DA", &Lq090Module::base_DA, 1000, 0, 1000, Outcome::End},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"CptoPago", "CP"}, {"Tp_Fecha", "A"}});
    test::reportNovelties({{"0001", 0, c.novelty}}, d(6, 10, 2026));
    // In May for MAN, in June for APA "A".
    if (c.paidBefore > 0)
      paidEarlier("0002", c.method == &Lq090Module::base_MAN ? d(5, 20, 2026) : d(6, 5, 2026),
                  c.paidBefore);
    if (c.paidInRun > 0) test::movementOfTheRun("0002", 0, c.paidInRun);
    veks::invalidateRunCaches();
    Lq090Module m;
    m.TBC.read(lq090_detail::F::AGRUP_CPT_AC);
    EXPECT_EQ((m.*c.method)(), c.want);
    EXPECT_EQ(m.W_VLR_d, 0);
  }
}

// The previous month of a January run is December of the year before, 1 to 31; a run in March
// of a leap year takes February's 29 days.
TEST_F(Lq090Paid, PreviousMonth) {
  lq090_detail::Lq090Module m;
  rt::Day first = 0, last = 0;
  GLO.F_I = d(1, 1, 2024);
  m.previousMonth(first, last);
  EXPECT_EQ(first, d(12, 1, 2023));
  EXPECT_EQ(last, d(12, 31, 2023));
  GLO.F_I = d(3, 1, 2024);
  m.previousMonth(first, last);
  EXPECT_EQ(first, d(2, 1, 2024));
  EXPECT_EQ(last, d(2, 29, 2024));

  // A run of January 2024: MAN takes 1 December's 200 and 31 December's 400, not 30 November's
  // nor 1 January's: 10,000 - 600.
  GLO.F_I = d(1, 1, 2024);
  GLO.F_F = d(1, 31, 2024);
  vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", "MAN"}, {"CptoPago", "CP"}});
  test::reportNovelties({{"0001", 0, 10000}}, d(6, 10, 2026));
  paidEarlier("0002", d(11, 30, 2023), 100);
  paidEarlier("0002", d(12, 1, 2023), 200);
  paidEarlier("0002", d(12, 31, 2023), 400);
  paidEarlier("0002", d(1, 1, 2024), 800);
  run();
  test::expectMovements({{"0700", 0, 9400}});
}

// AJUC sets paid (CP's novelties of the period and CP earlier in the month) against earned (AC in
// the run and earlier in the month). The concept entry is left as rewritten.
TEST_F(Lq090Paid, MonthSettlement) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::vector<WantedMovement> want;
    const char* type;  // the entry's type afterwards
  };
  // Earned 600 in the run and 400 earlier in June: 1,000.
  const auto earned1000 = [] {
    test::movementOfTheRun("0001", 0, 600);
    paidEarlier("0001", d(6, 5, 2026), 400);
    paidEarlier("0001", d(5, 28, 2026), 9999);  // May's is not the month's
  };
  const std::vector<Case> cases{
      // Paid 1,200 (novelty 700 + 500 earlier): 200 under "OtroCpt" 0710 with its type "2".
      {"excess of payments", [&] {
         vars({{"OtroCpt", "0710"}, {"TipoCpt", "2"}});
         earned1000();
         test::reportNovelties({{"0002", 0, 700}}, d(6, 10, 2026));
         paidEarlier("0002", d(6, 8, 2026), 500);
       }, {{"0710", 0, 200}}, "2"},
      {"excess of payments, no other concept", [&] {
         vars({{"TipoCpt", "2"}});
         earned1000();
         test::reportNovelties({{"0002", 0, 1200}}, d(6, 10, 2026));
       }, {{"0700", 0, 200}}, "1"},
      // Paid 800: the 200 earned in excess under the refund concept 0720, type "3".
      {"refund", [&] {
         vars({{"CptDev", "0720"}, {"TipoCptDev", "3"}, {"OtroCpt", "0710"}});
         earned1000();
         paidEarlier("0002", d(6, 8, 2026), 800);
       }, {{"0720", 0, 200}}, "3"},
      {"refund, no refund concept", [&] {
         earned1000();
         paidEarlier("0002", d(6, 8, 2026), 800);
       }, {}, "1"},
      // Paid as much as earned: the refund concept takes the entry, with nothing to post.
      {"settled", [&] {
         vars({{"CptDev", "0720"}, {"TipoCptDev", "3"}});
         earned1000();
         paidEarlier("0002", d(6, 8, 2026), 1000);
       }, {}, "3"},
      {"nothing earned", [&] {
         vars({{"OtroCpt", "0710"}});
         test::reportNovelties({{"0002", 0, 1000}}, d(6, 10, 2026));
       }, {}, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    masterConcept("0710", "2");
    masterConcept("0720", "3");
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", "AJUC"}, {"CptoPago", "CP"}});
    c.setUp();
    run();
    test::expectMovements(c.want);
    EXPECT_EQ(rt::trim(GLO.TAB_C.Tipo.raw()), c.type);
  }
}

// NS: the month's non-salary payments (CP) above the share "PorcNS" ("Ag"; 40 % when unset) of
// the month's salary (AC) and non-salary together, less what "AgrupPaga" paid in the month.
TEST_F(Lq090Paid, NonSalaryExcess) {
  // Salary 4,000 in the run + 2,000 earlier in June; non-salary 3,000 + 1,500: 10,500 in all.
  const auto month = [] {
    test::movementOfTheRun("0001", 0, 4000);
    paidEarlier("0001", d(6, 5, 2026), 2000);
    test::movementOfTheRun("0002", 0, 3000);
    paidEarlier("0002", d(6, 5, 2026), 1500);
  };
  runCases({
      // 4,500 - 10,500 x 0.40 = 4,500 - 4,200.
      {"40 %", [&] { vars({{"TpBase", "NS"}, {"CptoPago", "CP"}}); month(); },
       {{"0700", 0, 300}}},
      // Less the 100 paid under PG in June (May's 50 is not the month's).
      {"already paid", [&] {
         vars({{"TpBase", "NS"}, {"CptoPago", "CP"}, {"AgrupPaga", "PG", "Ag"}});
         month();
         paidEarlier("0003", d(6, 7, 2026), 100);
         paidEarlier("0003", d(5, 7, 2026), 50);
       }, {{"0700", 0, 200}}},
      // 30 % under "Ag": 4,500 - 3,150.
      {"30 %", [&] {
         vars({{"TpBase", "NS"}, {"CptoPago", "CP"}, {"PorcNS", "3000", "Ag"}});
         month();
       }, {{"0700", 0, 1350}}},
      // A share under "No" is not seen: 40 %.
      {"share under No", [&] {
         vars({{"TpBase", "NS"}, {"CptoPago", "CP"}, {"PorcNS", "3000"}});
         month();
       }, {{"0700", 0, 300}}},
      // Non-salary 2,000 within 40 % of 8,000.
      {"within the share", [&] {
         vars({{"TpBase", "NS"}, {"CptoPago", "CP"}});
         test::movementOfTheRun("0001", 0, 6000);
         test::movementOfTheRun("0002", 0, 2000);
       }, {}},
  });
}

}  // namespace
}  // namespace tobra::concepts
