// LQ074: the posting of the withholding (vacation restriction, gross-up, the procedure-1 concept,
// the assumed withholding), the side concepts (at once, queued, held through a gross-up) and the
// rounding of the detail row's withholding. The ground is lq074_fixture.h.
//
// The gross-up, in the fixture's table: for a month's base B between 150 and 360 UVT (6,000,000
// to 14,400,000) the withholding is ((B / 40,000 - 150) x 0.28 + 10) x 40,000
// = 0.28 B - 1,280,000. The auxiliary G grossed up is part of the base, so the withholding W of
// a round is 0.28 (6,000,000 + G) - 1,280,000 for a salary of 6,000,000, and the rounds tend to
// W = G = 400,000 / 0.72 = 555,555.56, each round closing 28 % of the gap (never within 20
// rounds to the last decimal, so the 20-round cap ends them).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "concepts/withholding/lq074_fixture.h"
#include "platform/runtime/numbers.h"

namespace tobra::concepts::test_lq074 {
namespace {

using lq074_detail::Lq074Module;

class Lq074Posting : public Lq074Fixture {
 protected:
  // The gross-up configured: auxiliary 0450 from the grouping AUX, which holds 10,000 of this
  // run (the gate needs an amount of the auxiliary), rounded to the peso.
  void grossUp(const char* employeeSwitch) {
    if (*employeeSwitch != '\0') grossUpSwitch(employeeSwitch);
    vars({{"CptAuxilio", "0450"}, {"AgrupCptAuxilio", "AUX"}});
    test::conceptVariable("0450", "REDONDEO", "S");
    earned("0450", 0, 10000);
  }
};

// The gross-up by the employee variable "LQ:APLICA_GROSSUP" (upper-cased, then exactly "S"):
//   - "s", procedure 2 at 4 % of 3,000,000: W = (3,000,000 + G) x 4 %, towards
//     G = 120,000 / 0.96 = 125,000: the auxiliary 0450 gets 125,000 and the withholding 125,000;
//   - "SI", or no variable: no gross-up, 3,000,000 x 4 % = 120,000;
//   - "S", procedure 1 on 6,000,000: 418,000 at first, then the rounds of the table towards
//     555,555.56 for 20 rounds: 555,556 each, to the peso.
TEST_F(Lq074Posting, GrossUpByTheEmployeeVariable) {
  struct Case {
    const char* name;
    const char* employeeSwitch;
    const char* procedure;
    double auxiliary, withheld;
    int rounds;
  };
  const std::vector<Case> cases = {
      {"s, procedure 2", "s", "2", 125000, 125000, -1},
      {"SI", "SI", "2", 0, 120000, 0},
      {"no variable", "", "2", 0, 120000, 0},
      {"S, procedure 1", "S", "1", 555556, 555556, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    EMP.PROCEDIMTO = c.procedure;
    EMP.PORC_RFTE = 4;
    vars({{"Debug", "1"}});
    grossUp(c.employeeSwitch);
    earned("0001", 240, c.procedure[0] == '2' ? 3000000 : 6000000);
    LQ074();
    std::vector<Posted> want;
    if (c.auxiliary > 0) want.push_back({"0450", "1", c.auxiliary});
    want.push_back({"0400", "2", c.withheld});
    expectPosted(postedBy(2), want);
    if (c.rounds >= 0) {
      EXPECT_EQ(tracesWith("   GROSSUP Ronda "), c.rounds);
    }
  }
}

// A first round that does not raise the withholding ends the gross-up: one round; the auxiliary
// gets the withholding it started from and the withholding concept the round's result. Salary
// 6,000,000, the withholding raised to 900,000 before the posting: round 1 works out
// 0.28 x 6,900,000 - 1,280,000 = 652,000, below 900,000.
TEST_F(Lq074Posting, OneRoundWhenTheWithholdingDoesNotGrow) {
  grossUp("S");
  earned("0001", 240, 6000000);
  Lq074Module m;
  m.TBC.CONCEPTOORG = "0400";
  m.TBC.DEBUG = 1;
  m.LIQUIDAR();
  ASSERT_NEAR(GLO.W_VLR_LIQ, 418000, 1e-6);
  GLO.W_VLR_LIQ = 900000;
  m.MVTLIQ();
  EXPECT_EQ(tracesWith("   GROSSUP Ronda "), 1);
  expectPosted(postedBy(2), {{"0450", "1", 900000}, {"0400", "2", 652000}});
}

// Every round starts from the hours the first pass started from, the vacation of the month's
// hours included. Procedure 2 at 4 %, "TipoImp" "V" (the base's share of the month's hours),
// "HrsPagIgMes" "M" (the month's hours are the hours paid); the employee leaves on vacation on
// 10 June and is back on the 18th ("IndVac" "V"): 8 days x 8 hours = 64 hours paid besides the
// 240 of the basic salary, 304 in all. First pass: 3,000,000 / 240 x 304 x 4 % = 152,000. The
// rounds: W = (3,000,000 + G) x 304 / 240 x 4 %, towards G = 152,000 / (1 - 0.050667)
// = 160,112.36: 160,112 each. (Rounds that lost the 64 hours would stop after one at
// 3,152,000 x 4 % = 126,080.)
TEST_F(Lq074Posting, EveryRoundCountsTheSameHours) {
  EMP.PROCEDIMTO = "2";
  EMP.PORC_RFTE = 4;
  GLO.W_VAC = 2;
  GLO.F_SAL_R = june(10);
  GLO.F_REG_R = june(18);
  vars({{"TipoImp", "V"}, {"HrsPagIgMes", "M"}, {"IndVac", "V"}});
  grossUp("S");
  earned("0001", 240, 3000000);
  LQ074();
  expectPosted(postedBy(2), {{"0450", "1", 160112}, {"0400", "2", 160112}});
}

// Whether a gross-up may run is known before the base flow: the switch, both concepts and an
// amount of the auxiliary's grouping in this run.
TEST_F(Lq074Posting, WhetherAGrossUpMayRun) {
  struct Case {
    const char* employeeSwitch;
    const char* auxiliary;
    double grouping;
    bool mayRun;
  };
  for (const Case& c : {Case{"s", "0450", 10000, true}, Case{"SI", "0450", 10000, false},
                        Case{"", "0450", 10000, false}, Case{"S", "", 10000, false},
                        Case{"S", "0450", 0, false}}) {
    SCOPED_TRACE(std::string(c.employeeSwitch) + "/" + c.auxiliary);
    startOver();
    if (*c.employeeSwitch != '\0') grossUpSwitch(c.employeeSwitch);
    vars({{"AgrupCptAuxilio", "AUX"}});
    if (*c.auxiliary != '\0') vars({{"CptAuxilio", c.auxiliary}});
    if (c.grouping > 0) earned("0450", 0, c.grouping);
    Lq074Module m;
    EXPECT_EQ(m.grossUpMayRun(), c.mayRun);
  }
}

// "RevCptAux" "S": the employee's first movement of the run (GLO:QMLQ), when it belongs to the
// auxiliary's grouping, names the auxiliary through its own "CptAuxilio"; a first movement
// outside the grouping leaves the configured one, even when a later movement belongs to it.
TEST_F(Lq074Posting, AuxiliaryChosenByTheFirstMovement) {
  struct Case {
    std::vector<std::string> movements;
    const char* revCptAux;
    const char* chosen;
  };
  for (const Case& c : {Case{{"0450", "0001"}, "S", "0455"}, Case{{"0001", "0450"}, "S", "0450"},
                        Case{{"0450", "0001"}, "s", "0450"}}) {
    SCOPED_TRACE(c.movements.front() + " " + c.revCptAux);
    startOver();
    vars({{"RevCptAux", c.revCptAux}});
    test::conceptVariable("0450", "CptAuxilio", "0455");
    GLO.QMLQ.free();
    for (const std::string& code : c.movements) {
      GLO.QMLQ.clearBuffer();
      GLO.QMLQ.CONCEPTO = code;
      GLO.QMLQ.VALOR = 1;
      GLO.QMLQ.add();
    }
    veks::O_CARGARCAD();
    Lq074Module m;
    m.TBC.CPTAUXILIO = "0450";
    m.TBC.AGRUPCPTAUXILIO = "aux";
    m.VALIDACPT();
    EXPECT_EQ(m.TBC.CPTAUXILIO.trim(), c.chosen);
    EXPECT_EQ(m.LOC.CONCEPTO.trim(), "0450");
  }
}

// The procedure-1 concept and the assumed withholding, salary 6,000,000 (418,000):
//   - "CptoProc1" 0401: the withholding is posted under 0401 as a deduction and 0400 gets none;
//     no assumed withholding even when configured;
//   - "CptRtfAsum" 0410 with "AgrupRtfAsum": 418,000 again under 0410 as an earning;
//   - "CptRtfAsum" without "AgrupRtfAsum": no assumed withholding;
//   - procedure 2 (4 % of 6,000,000 = 240,000): "CptoProc1" does not apply.
TEST_F(Lq074Posting, ProcedureOneConceptAndAssumedWithholding) {
  struct Case {
    const char* name;
    const char* procedure;
    std::vector<Var> variables;
    std::vector<Posted> want;
  };
  const std::vector<Case> cases = {
      {"CptoProc1",
       "1",
       {{"CptoProc1", "0401"}, {"CptRtfAsum", "0410"}, {"AgrupRtfAsum", "RTCR", "Ag"}},
       {{"0401", "2", 418000}}},
      {"assumed", "1", {{"CptRtfAsum", "0410"}, {"AgrupRtfAsum", "RTCR", "Ag"}},
       {{"0400", "2", 418000}, {"0410", "1", 418000}}},
      {"assumed without grouping", "1", {{"CptRtfAsum", "0410"}}, {{"0400", "2", 418000}}},
      {"procedure 2", "2", {{"CptoProc1", "0401"}}, {{"0400", "2", 240000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    EMP.PROCEDIMTO = c.procedure;
    EMP.PORC_RFTE = 4;
    vars(c.variables);
    earned("0001", 240, 6000000);
    LQ074();
    expectPosted(postedBy(1), c.want);
  }
}

// More withheld earlier in the month than is due now: the difference is given back under
// "Campo_2" as an earning, as it is: not grossed up and not moved to "CptoProc1" (which would
// post it as one more deduction). Salary 6,000,000: 418,000 due for the month, 500,000 withheld
// in an earlier period: 82,000 back under 0402.
TEST_F(Lq074Posting, ARefundIsPostedUnderItsOwnConcept) {
  vars({{"BuscaMes", "S"}, {"Cpt_Rft", "RTCR", "Ag"}, {"Campo_2", "0402"}, {"CptoProc1", "0401"}});
  grossUp("S");
  earlier("0400", 0, 500000, june(10));
  earned("0001", 240, 6000000);
  LQ074();
  expectPosted(postedBy(2), {{"0402", "1", 82000}});
}

// An assumed withholding given back: the employer bore the month's earlier withholding through
// the assumed earning 0410, so the 82,000 given back under 0402 are taken back from 0410
// (-82,000): the employee's net pay does not move, as it did not when the tax was withheld.
TEST_F(Lq074Posting, AnAssumedWithholdingGivenBackIsTakenBack) {
  vars({{"BuscaMes", "S"}, {"Cpt_Rft", "RTCR", "Ag"}, {"Campo_2", "0402"},
        {"CptRtfAsum", "0410"}, {"AgrupRtfAsum", "RTCR", "Ag"}});
  earlier("0400", 0, 500000, june(10));
  earned("0001", 240, 6000000);
  LQ074();
  expectPosted(postedBy(1), {{"0402", "1", 82000}, {"0410", "1", -82000}});
}

// A value carried in for the concept (operation "2") is withholding too: a refund of the month
// is taken off it, not added to it. Salary 6,000,000: 418,000 due for the month, 500,000 withheld
// in an earlier period: 82,000 to give back.
//   - carried in 100,000: 100,000 - 82,000 = 18,000 withheld under 0400 (a deduction);
//   - carried in 50,000: 82,000 - 50,000 = 32,000 given back under 0402 (an earning);
//   - carried in 82,000: nothing either way (the entry is the withholding concept's again).
// (Added to the refund, 182,000 and 132,000 would be paid to the employee as earnings.)
TEST_F(Lq074Posting, ACarriedInValueIsNettedAgainstARefund) {
  struct Case {
    double carried;
    std::vector<Posted> want;
    const char* entry;  // the entry's concept afterwards
  };
  for (const Case& c : {Case{100000, {{"0400", "2", 18000}}, "0400"},
                        Case{50000, {{"0402", "1", 32000}}, "0402"}, Case{82000, {}, "0400"}}) {
    SCOPED_TRACE(c.carried);
    startOver();
    vars({{"BuscaMes", "S"}, {"Cpt_Rft", "RTCR", "Ag"}, {"Campo_2", "0402"}});
    earlier("0400", 0, 500000, june(10));
    earned("0001", 240, 6000000);
    carriedIn(c.carried);
    LQ074();
    expectPosted(postedBy(1), c.want);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), c.entry);
  }
}

// The gross-up grosses up the withholding worked out; a value carried in is added to what it
// posts, not lost in its rounds. Procedure 2 at 4 % of 3,000,000, carried in 5,000: the rounds
// tend to G = 120,000 / 0.96 = 125,000 as without it (the auxiliary 0450 gets 125,000), and the
// withholding is 125,000 + 5,000 = 130,000. (Had the gross-up started from 125,000 with the
// carried-in value, its one round would have posted 125,000 and dropped the 5,000.)
TEST_F(Lq074Posting, AGrossUpKeepsTheValueCarriedIn) {
  EMP.PROCEDIMTO = "2";
  EMP.PORC_RFTE = 4;
  grossUp("S");
  earned("0001", 240, 3000000);
  carriedIn(5000);
  LQ074();
  expectPosted(postedBy(2), {{"0450", "1", 125000}, {"0400", "2", 130000}});
}

// Values reported for the concept replace the calculation, so there is no base flow for a
// gross-up to work out again: the reported 50,000 is posted as it is, and no auxiliary. (Rounds
// of a base flow whose parameters were never read find nothing to withhold, and the reported
// value was lost.)
TEST_F(Lq074Posting, AReportedValueIsNotGrossedUp) {
  grossUp("S");
  earned("0001", 240, 6000000);
  GLO.TAB_N.clearBuffer();
  GLO.TAB_N.CONCEPTO = "0400";
  GLO.TAB_N.VALOR = 50000;
  GLO.TAB_N.add();
  GLO.N_NVN = 1;
  LQ074();
  expectPosted(postedBy(2), {{"0400", "2", 50000}});
}

// The employee variable of the gross-up cannot be read (the database refuses the read, not "no
// such row"): whether the employer bears the tax is not known, so nothing is posted, with a trace
// row that says so (under the web front in place of the stop box).
TEST_F(Lq074Posting, AnUnreadableGrossUpSwitchPostsNothing) {
  SYF.PROCESO_WEB = "Kova.exe";
  grossUp("S");
  earned("0001", 240, 6000000);
  test::exec("ALTER TABLE EMV RENAME TO EMV_GONE");
  LQ074();
  test::exec("ALTER TABLE EMV_GONE RENAME TO EMV");
  SYF.PROCESO_WEB = "";
  EXPECT_TRUE(postedBy(2).empty());
  EXPECT_EQ(tracesWith(" LQ074 ERROR LEYENDO EMV"), 1);
  EXPECT_EQ(tracesWith(" Retencion No Liquidada por ERROR DE LECTURA Para E1 Concepto 0400"), 1);
}

// The vacation restriction forbids the posting (a restriction code that names no procedure):
// nothing is posted, neither the gross-up's auxiliary nor the procedure-1 concept.
TEST_F(Lq074Posting, ARefusedRestrictionPostsNothing) {
  GLO.TAB_C.Pol_Restric = "RTZZZ";
  GLO.W_VAC = 1;
  vars({{"CptoProc1", "0401"}});
  grossUp("S");
  earned("0001", 240, 6000000);
  LQ074();
  EXPECT_TRUE(postedBy(2).empty());
}

// A side concept posted at once: its own "REDONDEO" blank, the setting "Liq:Redondeo" "C":
// 1,234.56 is posted as 1,200 with the code "C" in the entry during the posting; then the entry
// is the withholding concept's again, with its whole rounding code (all 8 characters of
// "M ENTERO"), type, and GLO:W_VLR_LIQ. "GrabCptFin" "s" is not "S": at once as well. An amount
// of 0 posts nothing.
TEST_F(Lq074Posting, SideConceptPostedAtOnce) {
  for (const char* grabCptFin : {"", "s"}) {
    SCOPED_TRACE(grabCptFin);
    startOver();
    GLO.TAB_C.Redondeo = "M ENTERO";
    GLO.W_VLR_LIQ = 777;
    Lq074Module m;
    m.TBC.GRABCPTFIN = grabCptFin;
    m.LOC.REDONDEO = "C";  // the setting as the procedure read it
    m.postSideConcept("1", "0460 ", 1234.56);
    m.postSideConcept("1", "0465", 0);
    expectPosted(posted(), {{"0460", "1", 1200}});
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0400");
    EXPECT_EQ(GLO.TAB_C.Tipo.trim(), "2");
    EXPECT_EQ(GLO.TAB_C.Redondeo.trim(), "M ENTERO");
    EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, 777);
  }
}

// "GrabCptFin" "S": the side concepts are queued, one entry per concept in concept order, the
// amount replaced by a later posting and the type kept from the first; a later 0 takes the
// concept out. Posted at the end in concept order with the rounding code the entry then holds
// ("D", to tens): 0460 300 (type "1"), 0470 705 -> 710 (type "2", as first queued).
TEST_F(Lq074Posting, QueuedSideConcepts) {
  Lq074Module m;
  m.TBC.GRABCPTFIN = "S";
  m.postSideConcept("2", "0470", 500);
  m.postSideConcept("1", "0460", 300);
  m.postSideConcept("1", "0470", 705);
  m.postSideConcept("2", "0480", 100);
  m.postSideConcept("2", "0480", 0);
  EXPECT_TRUE(posted().empty());
  ASSERT_EQ(m.QGRAB.records(), 2u);
  GLO.TAB_C.Redondeo = "D";
  m.MVTLIQ_QGRAB();
  expectPosted(posted(), {{"0460", "1", 300}, {"0470", "2", 710}});
  EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0400");
}

// While a gross-up may re-run the base flow, the side concepts posted at once are held: the
// same concept posted in several rounds ends with one movement, the last round's amount under
// the first round's type; one whose last round found nothing gets none.
TEST_F(Lq074Posting, SideConceptsHeldThroughAGrossUpPostOnce) {
  Lq074Module m;
  m.holdSides_ = true;
  m.postSideConcept("2", "0460", 100);  // the first pass
  m.postSideConcept("2", "0470", 50);
  m.postSideConcept("1", "0460", 80);   // a round
  m.postSideConcept("2", "0470", 0);
  EXPECT_TRUE(posted().empty());
  m.postHeldSideConcepts();
  expectPosted(posted(), {{"0460", "2", 80}});
  m.postSideConcept("2", "0490", 10);  // no longer held: at once
  expectPosted(posted(), {{"0460", "2", 80}, {"0490", "2", 10}});
}

// The rounding of the detail row's withholding by the withholding concept's code (compared
// trimmed, upper case, whole): blank and "S", "N", "U" to units; "D" tens; "C" hundreds; "M"
// thousands, but with "RendonAbajo" "N" an amount of 500 or less stays; "T" to 0.01; "P" to 0.01
// then the integer part; "+" to 0.01 then up to the next unit when a fraction remains; "8" in
// whole 8-hour blocks (42 hours: 48, the amount x 48 / 42; 40 hours: units; no hours: units); an
// unknown code or " S" leaves the amount. The hours liquidated stay as they were.
TEST_F(Lq074Posting, RoundingOfTheDetailRowsWithholding) {
  struct Case {
    const char* code;
    const char* rendonAbajo;
    double amount, hours, rounded;
  };
  const std::vector<Case> cases = {
      {"", "", 1234.5, 0, 1235},       {"s", "", 1234.56, 0, 1235},
      {"N", "", 1234.4, 0, 1234},      {"U", "", 1234.5, 0, 1235},
      {"D", "", 1234.56, 0, 1230},     {"C", "", 1250, 0, 1300},
      {"M", "N", 480, 0, 480},         {"M", "n", 501, 0, 1000},
      {"M", "", 480, 0, 0},            {"M", "", 501, 0, 1000},
      {"T", "", 1234.567, 0, 1234.57}, {"P", "", 99.996, 0, 100},
      {"+", "", 1234.001, 0, 1234},    {"+", "", 1234.006, 0, 1235},
      {"8", "", 420000, 42, 480000},   {"8", "", 400000.4, 40, 400000},
      {"8", "", 1234.5, 0, 1235},      {" S", "", 1234.56, 0, 1234.56},
      {"X", "", 1234.56, 0, 1234.56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.code + "' " + std::to_string(c.amount));
    startOver();
    if (*c.rendonAbajo != '\0') vars({{"RendonAbajo", c.rendonAbajo}});
    GLO.TAB_C.Redondeo = c.code;
    GLO.W_HRS_LIQ = c.hours;
    Lq074Module m;
    m.TBC.DEBUG = 1;
    m.LOC.RETENCION = c.amount;
    m.REDONDEA_RET();
    EXPECT_NEAR(m.LOC.RETENCION, c.rounded, 1e-9);
    EXPECT_DOUBLE_EQ(GLO.W_HRS_LIQ, c.hours);
    // No trace line when code "8" finds no hours.
    EXPECT_EQ(tracesWith("REDONDEA_RET Para el Concepto"),
              std::string(c.code) == "8" && c.hours == 0 ? 0 : 1);
  }
}

}  // namespace
}  // namespace tobra::concepts::test_lq074

namespace tobra::concepts::test_lq074 {
namespace {

// A gross-up over the whole base: procedure 2 at 4 % of 3,000,000 with 25 % exempt, the exempt
// income posted under 0480 and the deductions under the overall cap under 0485. Each round's
// withholding is 4 % of 0.75 (3,000,000 + G) = 0.03 (3,000,000 + G), towards G = 90,000 / 0.97 =
// 92,783.51 over several rounds; the side concepts are posted once, with the last round's
// amounts: the exempt 25 % of 3,092,783.51 = 773,195.88 -> 773,196 under both. The caps of the
// exempt income (790 / 12 UVT = 2,633,333.33) and of the first capped group (317 UVT =
// 12,680,000) are the same in every round.
TEST_F(Lq074Posting, AGrossUpOverTheWholeBasePostsEachSideConceptOnce) {
  PRF.PRC_DED = 25;
  EMP.PROCEDIMTO = "2";
  EMP.PORC_RFTE = 4;
  vars({{"Debug", "1"}, {"Grab_Exento", "0480"}, {"Grab_DedF", "0485"}});
  for (const char* side : {"0480", "0485"}) test::conceptVariable(side, "REDONDEO", "S");
  grossUp("S");
  earned("0001", 240, 3000000);
  LQ074();

  std::map<std::string, std::vector<Posted>> byConcept;
  for (const Posted& p : postedBy(2)) byConcept[p.concepto].push_back(p);
  ASSERT_EQ(byConcept["0480"].size(), 1u);
  ASSERT_EQ(byConcept["0485"].size(), 1u);
  EXPECT_DOUBLE_EQ(byConcept["0480"][0].valor, 773196);
  EXPECT_DOUBLE_EQ(byConcept["0485"][0].valor, 773196);
  EXPECT_EQ(byConcept["0480"][0].tipo, "2");
  ASSERT_EQ(byConcept["0450"].size(), 1u);
  EXPECT_DOUBLE_EQ(byConcept["0450"][0].valor, 92784);
  ASSERT_EQ(byConcept["0400"].size(), 1u);
  EXPECT_DOUBLE_EQ(byConcept["0400"][0].valor, 92784);

  // Every run of the base flow (the first pass and each round) traces its caps.
  std::vector<std::string> exemptCaps, groupCaps;
  for (const std::string& row : traceRows()) {
    if (row.find(" --SalarioExcento SlrExc$ ") != std::string::npos)
      exemptCaps.push_back(row.substr(row.find(" tope ")));
    if (row.find(" --Topededucciones tope ") != std::string::npos)
      groupCaps.push_back(row.substr(0, row.find(" wDedTop$")));
  }
  ASSERT_GE(exemptCaps.size(), 4u) << "the first pass and three rounds at least";
  ASSERT_EQ(groupCaps.size(), exemptCaps.size());
  for (std::size_t i = 0; i < exemptCaps.size(); ++i) {
    EXPECT_EQ(exemptCaps[i], " tope " + rt::numberText(rt::decDiv(790, 12) * 40000)) << i;
    EXPECT_EQ(groupCaps[i], " --Topededucciones tope " + rt::numberText(317.0 * 40000)) << i;
  }
}

}  // namespace
}  // namespace tobra::concepts::test_lq074
