// LQ003, the walk over the concept's novelty entries: grouping, valuation, the posting condition,
// the paid-base control, the gate and the steps of later controls a concept may call for.
#include "concepts/values/lq003_fixture.h"

#include "frame/dispatch.h"

namespace tobra::concepts::lq003_test {

TEST_F(Lq003Test, TheDispatchTableNamesTheProcedure) {
  EXPECT_EQ(frame::procedureFor("LQ003"), &LQ003);
  EXPECT_TRUE(frame::procedureCalculates("lq003"));
}

// No entry of the concept: nothing is posted and the change date is as it was.
TEST_F(Lq003Test, AConceptWithoutEntriesPostsNothing) {
  entries({{.concepto = "0699", .valor = 1000}, {.concepto = "0800", .valor = 2000}});
  GLO.W_F_CAMBIO = june(11);
  LQ003();
  EXPECT_TRUE(posted().empty());
  EXPECT_EQ(GLO.W_F_CAMBIO, june(11));
}

// "LiqIndv" "N": consecutive entries of one reference, instalment and cost centre are one
// posting of their sum (3 + 2 + 1 hours, 30,000 + 20,000 + 10,000); the fourth, in another cost
// centre, a second one. The entries of the next concept are not touched.
TEST_F(Lq003Test, ConsecutiveEntriesOfOneContextAreOnePosting) {
  vars({{"LiqIndv", "N"}});
  entries({{.concepto = "0699", .valor = 5},
           {.horas = 3, .valor = 30000},
           {.horas = 2, .valor = 20000},
           {.horas = 1, .valor = 10000},
           {.horas = 4, .valor = 40000, .ccosto = "C1"},
           {.concepto = "0701", .horas = 9, .valor = 90000}});
  LQ003();
  expectPosted({{"0700", "C0", 6, 60000}, {"0700", "C1", 4, 40000}});
}

// Every entry its own posting when "LiqIndv" is not configured, and two instalments of one loan
// are two postings even with "LiqIndv" "N".
TEST_F(Lq003Test, TheDefaultAndTheInstalmentBreakTheGroup) {
  entries({{.horas = 3, .valor = 30000}, {.horas = 2, .valor = 20000}});
  LQ003();
  expectPosted({{"0700", "C0", 3, 30000}, {"0700", "C0", 2, 20000}});

  clearMovements();
  vars({{"LiqIndv", "N"}});
  entry();
  entries({{.valor = 100, .nPrestamo = "P1", .cuota = "1"},
           {.valor = 200, .nPrestamo = "P1", .cuota = "2"}});
  LQ003();
  expectPosted({{"0700", "C0", 0, 100}, {"0700", "C0", 0, 200}});
  EXPECT_EQ(posted()[0].nPrestamo, "P1");
}

// An entry of operation "2" adds its value unchanged (without hours) to the group: with "LiqIndv"
// "N" one posting of 50,000 + 100,000 with the valued entry's 4 hours; with "LiqIndv" not
// configured two postings, 50,000 without hours and 100,000 with 4. An operation that is not
// valued ("5") takes part in the grouping and adds nothing.
TEST_F(Lq003Test, AnOperationTwoValueJoinsTheGroup) {
  vars({{"LiqIndv", "N"}});
  entries({{.valor = 50000, .operacion = "2"},
           {.horas = 4, .valor = 100000},
           {.horas = 7, .valor = 70000, .operacion = "5"}});
  LQ003();
  expectPosted({{"0700", "C0", 4, 150000}});

  clearMovements();
  test::exec("DELETE FROM CVR");
  veks::invalidateRunCaches();
  entry();
  entries({{.valor = 50000, .operacion = "2"}, {.horas = 4, .valor = 100000}});
  LQ003();
  expectPosted({{"0700", "C0", 0, 50000}, {"0700", "C0", 4, 100000}});
}

// "SinRmpto" and "LiqDistrib" both "S": entries that differ only in their reference number are
// one group; "SinRmpto" alone changes nothing.
TEST_F(Lq003Test, TheReferenceBreaksTheGroupUnlessBothSwitchesSayNot) {
  vars({{"LiqIndv", "N"}, {"SinRmpto", "S"}});
  entries({{.valor = 100, .nPrestamo = "P1"}, {.valor = 200, .nPrestamo = "P2"}});
  LQ003();
  expectPosted({{"0700", "C0", 0, 100}, {"0700", "C0", 0, 200}});

  clearMovements();
  vars({{"LiqDistrib", "S"}});
  entry();
  entries({{.valor = 100, .nPrestamo = "P1"}, {.valor = 200, .nPrestamo = "P2"}});
  LQ003();
  expectPosted({{"0700", "C0", 0, 300}});
}

// A group of -10 is posted only with "ProcNeg" "S".
TEST_F(Lq003Test, ANegativeGroupIsPostedOnlyWithProcNeg) {
  entries({{.valor = -10}});
  LQ003();
  EXPECT_TRUE(posted().empty());

  vars({{"ProcNeg", "S"}});
  entry();
  entries({{.valor = -10}});
  LQ003();
  expectPosted({{"0700", "C0", 0, -10}});
}

// Each group is written with its own last entry in the novelty buffer (its dates, percentage and
// reference), not with the entry the walk has already read after it; afterwards the buffer's
// working fields are zeroed and the associated concept of the reference is blank.
TEST_F(Lq003Test, EachGroupIsWrittenWithItsOwnLastEntry) {
  entries({{.valor = 100, .nPrestamo = "R1", .fecha = june(3), .porcentaje = 10},
           {.valor = 200, .nPrestamo = "R2", .fecha = june(9), .porcentaje = 20}});
  GLO.TAB_N.buffer().CPTO_ASOC = "";
  LQ003();
  const std::vector<Posted> got = posted();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].fNovedad, june(3));
  EXPECT_EQ(got[0].nPrestamo, "R1");
  EXPECT_EQ(got[1].fNovedad, june(9));
  EXPECT_EQ(got[1].nPrestamo, "R2");
  EXPECT_EQ(GLO.TAB_N.PORCENTAJE, 0);
  EXPECT_EQ(GLO.TAB_N.BASE, 0);
  EXPECT_TRUE(GLO.TBW.Cpto_Asoc.blank());
}

// "Npag" exactly "S" stops the concept; a lower-case "s" does not. "ManejConPer" "S" with the
// driver's flag at 0 liquidates the concept whatever its conditioner says.
TEST_F(Lq003Test, NpagAndTheDriversFlag) {
  vars({{"Npag", "s"}});
  entries({{.valor = 100}});
  LQ003();
  EXPECT_EQ(posted().size(), 1u);

  clearMovements();
  vars({{"Npag", "S"}}, "0701");
  entry("0701");
  entries({{.concepto = "0701", .valor = 100}});
  LQ003();
  EXPECT_TRUE(posted().empty());

  vars({{"ManejConPer", "S"}, {"N_Con_Per", "7"}, {"RestVac", "N"}}, "0702");
  entry("0702");
  entries({{.concepto = "0702", .valor = 100}});
  MOD.SINN_CON_PER = 0;
  LQ003();
  EXPECT_EQ(posted().size(), 1u);

  // Slot 7 has no conditioner in the period (no calendar row): with the driver's flag at 1, or
  // with "R", which never looks at it, the gate refuses the concept; "ManejConPer" blank runs no
  // gate at all.
  struct Case {
    const char* code;
    const char* manejConPer;
    std::uint8_t flag;
    std::size_t postings;
  };
  const std::vector<Case> cases = {
      {"0703", "S", 1, 0}, {"0704", "R", 0, 0}, {"0705", "", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    clearMovements();
    vars({{"ManejConPer", c.manejConPer}, {"N_Con_Per", "7"}, {"RestVac", "N"}}, c.code);
    entry(c.code);
    entries({{.concepto = c.code, .valor = 100}});
    MOD.SINN_CON_PER = c.flag;
    LQ003();
    EXPECT_EQ(posted().size(), c.postings);
  }
}

// "Agrup_SiPaga": a grouping without value in the run pays nothing; 80,000 in it caps a group
// of 100,000 at 80,000 with "ProporAlPago" "S".
TEST_F(Lq003Test, TheConceptIsPaidOnlyWhenItsGroupingPays) {
  test::conceptVariable("0700", "Agrup_SiPaga", "PAGA", "Ag");
  test::groupingMember("PAGA", "0001");
  entries({{.valor = 100000}});
  LQ003();
  EXPECT_TRUE(posted().empty());

  vars({{"ProporAlPago", "S"}});
  test::movementOfTheRun("0001", 0, 80000);
  entry();
  entries({{.valor = 100000}});
  LQ003();
  expectPosted({{"0700", "C0", 0, 80000}});
}

// The valuation of one entry: hours without a value priced at the hourly salary with
// "Valorice" "S" (8 x 5,000, written into the entry), the payment factor ("FactorPag" 15000 is
// 150 %) on the value by default, on both or on the hours, and nothing from an entry without
// hours and value.
TEST_F(Lq003Test, TheValuationOfAnEntry) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> vars;
    double horas, valor;
    double wantHours, wantValue;
  };
  const std::vector<Case> cases = {
      {"Valorice S", {{"Valorice", "S"}}, 8, 0, 8, 40000},
      {"Valorice blank", {}, 8, 0, 8, 0},
      {"FactorPag, AplFactorPag blank: the value", {{"FactorPag", "15000"}}, 6, 60000, 6, 90000},
      {"FactorPag, A", {{"FactorPag", "15000"}, {"AplFactorPag", "A"}}, 6, 60000, 9, 90000},
      {"FactorPag, H", {{"FactorPag", "15000"}, {"AplFactorPag", "H"}}, 6, 60000, 9, 60000},
      {"no FactorPag, A: 100 %", {{"AplFactorPag", "A"}}, 6, 60000, 6, 60000},
      {"hours and value 0", {{"Valorice", "S"}}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::exec("DELETE FROM CVR");
    veks::invalidateRunCaches();
    vars(c.vars);
    entry();
    entries({{.horas = c.horas, .valor = c.valor}});
    GLO.TAB_N.get(1);
    lq003_detail::Lq003Module m;
    m.vars_ = ConceptVariables("0700");
    m.TBC.VALORICE = m.var("Valorice");
    GLO.W_CCOSTO = "C0";
    m.VALORIZE();
    EXPECT_DOUBLE_EQ(m.W_HRS_d, c.wantHours);
    EXPECT_DOUBLE_EQ(m.W_VLR_d, c.wantValue);
    if (c.name == std::string("Valorice S")) {
      EXPECT_DOUBLE_EQ(GLO.TAB_N.VALOR, 40000);
    }
  }
}

}  // namespace tobra::concepts::lq003_test
