// LQ003, the associated-concept pass (credit instalments and savings shares taken from another
// concept) and the balance controls of the loan, savings-plan and bonus modules.
#include "concepts/values/lq003_fixture.h"

#include "platform/data/tables/concepts.h"
#include "platform/data/tables/loans.h"
#include "platform/data/tables/savings.h"
#include "support/failing_connection.h"

namespace tobra::concepts::lq003_test {

namespace {

// A movement of this period for E1, as an earlier posting of the run left it in MLQ.
void periodMovement(const char* concepto, double value, const char* loan = "",
                    const char* associated = "", const char* state = "") {
  test::addMovement({"M", "N", "2026", "06", "01", "E1", concepto, state, 0, value, 0, loan,
                     associated});
}

void setting(const char* key, const char* value) {
  test::exec(std::string("INSERT INTO VSV (CLAVE, TIPO, VALOR) VALUES ('") + key +
             "', 'Alfanumerica', '" + value + "')");
}

void credit(const char* instalment, double value, double paid, const char* valPor,
            double percentage) {
  LIB.clear();
  LIB.EMPLEADO = "E1";
  LIB.N_PRESTAMO = "L1";
  LIB.CUOTA_P = instalment;
  LIB.CPTO_ASOC = "0100";
  LIB.VALOR = value;
  LIB.ACUM_PAG = paid;
  LIB.VAL_POR = valPor;
  LIB.PORCENT = percentage;
  ASSERT_EQ(LIB.add(), data::kNoError);
}

void loan(const char* number, double total, double paid, double insurance = 0,
          const char* loanClass = "K1") {
  MSP.clear();
  MSP.N_PRESTAMO = number;
  MSP.EMPLEADO = "E1";
  MSP.CLASE_PRE = loanClass;
  MSP.MONTO_T = total;
  MSP.ACUM_PAG = paid;
  MSP.ACUM_SEG = insurance;
  ASSERT_EQ(MSP.add(), data::kNoError);
}

}  // namespace

class Lq003ModulesTest : public Lq003Test {
 protected:
  // LQ003 on the entries, the movements already in MLQ set apart from those it posts.
  void run() {
    before_ = posted().size();
    LQ003();
  }
  // What the last run posted under 0700 (the concept under test), as value and base.
  std::vector<std::pair<double, double>> own() {
    std::vector<std::pair<double, double>> out;
    const std::vector<Posted> all = posted();
    for (std::size_t i = before_; i < all.size(); ++i)
      if (all[i].concepto == "0700") out.push_back({all[i].valor, all[i].base});
    return out;
  }
  void again() { clearTrace(); }
  std::size_t before_ = 0;
};

// The associated concept 0100 produced 1,000,000 in the period and 0800, associated with it
// (its blank state stored as one blank), already took 300,000: 700,000 are available.
TEST_F(Lq003ModulesTest, AnAssociatedEntryTakesItsShareOfTheAssociatedConcept) {
  periodMovement("0100", 1000000);
  periodMovement("0800", 300000, "", "0100", " ");
  // A fixed credit instalment of 900,000 without its row in the credit table: cut to the
  // 700,000 available, posted in the entry's own cost centre.
  GLO.TAB_C.Mod_Prest = "S";
  entries({{.valor = 50, .ccosto = "C1"},
           {.valor = 900000, .ccosto = "C7", .operacion = "3", .nPrestamo = "L1", .cuota = "1",
            .cptoAsoc = "0100"}});
  run();
  ASSERT_EQ(posted().size(), 4u);
  EXPECT_EQ(posted()[2].ccosto, "C1");
  EXPECT_DOUBLE_EQ(posted()[2].valor, 50);
  EXPECT_EQ(posted()[3].ccosto, "C7");
  EXPECT_DOUBLE_EQ(posted()[3].valor, 700000);

  // The credit row of instalment "001" as a percentage: the novelty gives none, the row 5 % of
  // the 1,000,000 = 50,000, capped to the 20,000 left once 0800 has taken 980,000. Before it, a
  // fully paid row of the same instalment at 50 % is passed over.
  test::exec("DELETE FROM MLQ");
  periodMovement("0100", 1000000);
  periodMovement("0800", 980000, "", "0100");
  credit("001", 100, 100, "P", 50);
  credit("001", 100, 0, "P", 5);
  entries({{.valor = 0, .operacion = "3", .nPrestamo = "L1", .cuota = "1", .cptoAsoc = "0100"}});
  run();
  EXPECT_EQ(own(), (std::vector<std::pair<double, double>>{{20000, 0}}));

  // With 300,000 taken, the open row at 5 % gives its 50,000 uncapped; instalment 2 has no row:
  // a fixed instalment of 0, nothing posted.
  test::exec("DELETE FROM MLQ");
  periodMovement("0100", 1000000);
  periodMovement("0800", 300000, "", "0100");
  entries({{.valor = 0, .operacion = "3", .nPrestamo = "L1", .cuota = "1", .cptoAsoc = "0100"},
           {.valor = 0, .operacion = "3", .nPrestamo = "L1", .cuota = "2", .cptoAsoc = "0100"}});
  run();
  EXPECT_EQ(own(), (std::vector<std::pair<double, double>>{{50000, 0}}));
}

// Savings path (the concept is not of the loan module): with "AhePorc" "S" and a savings concept
// master, 10 is 10 % of the 700,000 available; without the master's savings flag the novelty's
// value goes unchanged; an associated concept without movement gives nothing.
TEST_F(Lq003ModulesTest, ASavingsShareIsAPercentageOfTheAvailableValue) {
  periodMovement("0100", 1000000);
  periodMovement("0800", 300000, "", "0100");
  vars({{"AhePorc", "s"}});
  CPT.clear();
  CPT.CONCEPTO = "0700";
  CPT.MOD_AHORRO = "S";
  ASSERT_EQ(CPT.add(), data::kNoError);
  const auto share = [&](const char* associated) {
    entries({{.valor = 10, .operacion = "3", .cptoAsoc = associated}});
    run();
  };
  share("0100");
  EXPECT_EQ(own(), (std::vector<std::pair<double, double>>{{70000, 0}}));

  again();
  share("0900");
  EXPECT_TRUE(own().empty());

  again();
  test::exec("UPDATE CPT SET MOD_AHORRO = 'N'");
  share("0100");
  EXPECT_EQ(own(), (std::vector<std::pair<double, double>>{{10, 0}}));
}

// The loan control: the balance less what the period already took for the loan under the
// concept caps the instalment, and the balance before those deductions is the movement's base.
TEST_F(Lq003ModulesTest, ALoanInstalmentStopsAtTheLoansBalance) {
  vars({{"SaldoModulo", "PR"}, {"AgrupBase", "BAS"}});
  test::groupingMember("BAS", "0001");
  test::movementOfTheRun("0001", 0, 2000000);
  loan("L2", 1000000, 900000);
  loan("L3", 1000000, 900000);
  loan("L4", 1000000, 900000, 50000);
  loan("L5", 1000000, 1000000);
  periodMovement("0700", 10000, "L3");
  periodMovement("0700", 20000, "L3");
  periodMovement("0700", 99000, "L9");  // another loan's
  entries({
      {.valor = 8, .nPrestamo = "NOLOAN"},      // 8 % of the 2,000,000 of the base grouping
      {.valor = 150, .nPrestamo = "NOLOAN"},    // above 100: an amount
      {.valor = 120000, .nPrestamo = "L2"},     // balance 100,000
      {.valor = 120000, .nPrestamo = "L3"},     // 100,000 less 10,000 and 20,000 taken
      {.valor = 200000, .nPrestamo = "L5"},     // nothing left: nothing posted
  });
  run();
  EXPECT_EQ(own(), (std::vector<std::pair<double, double>>{
                       {160000, 0}, {150, 0}, {100000, 100000}, {70000, 100000}}));

  // "CapMasInt": the insurance paid counts in the balance: 1,000,000 + 50,000 - 900,000.
  vars({{"CapMasInt", "1"}});
  entries({{.valor = 200000, .nPrestamo = "L4"}});
  run();
  EXPECT_EQ(own(), (std::vector<std::pair<double, double>>{{150000, 150000}}));
}

// "RestInt" "S": the interest the loan's class posts under 0710 (5,000 this period for the loan)
// comes off the instalment before the balance cap; an instalment below it leaves nothing. With
// "RestAmort" naming another amortisation type it is not taken off.
TEST_F(Lq003ModulesTest, TheInterestAlreadyPostedComesOffTheInstalment) {
  vars({{"SaldoModulo", "PR"}, {"RestInt", "S"}});
  loan("L6", 5000000, 0);
  CMP.clear();
  CMP.CLASE_PRE = "K1";
  CMP.CPTO_I = "0710";
  ASSERT_EQ(CMP.add(), data::kNoError);
  periodMovement("0710", 5000, "L6");
  entries({{.valor = 50000, .nPrestamo = "L6"}});
  run();
  EXPECT_EQ(own(), (std::vector<std::pair<double, double>>{{45000, 5000000}}));

  again();
  entries({{.valor = 4000, .nPrestamo = "L6"}});
  run();
  EXPECT_TRUE(own().empty());

  again();
  test::exec("UPDATE MSP SET TP_AMORTIZA = 'FIJA'");
  vars({{"RestAmort", "VARIABLE"}});
  entries({{.valor = 4000, .nPrestamo = "L6"}});
  run();
  EXPECT_EQ(own(), (std::vector<std::pair<double, double>>{{4000, 5000000}}));
}

// The savings plan: a refund of the class's refund concept needs the plan in state "D"; a plan
// not found liquidates nothing. Both refusals write their trace row without the debug setting.
TEST_F(Lq003ModulesTest, ASavingsRefundNeedsAnAuthorisedPlan) {
  vars({{"SaldoModulo", "AH"}});
  AHE.clear();
  AHE.N_AHORRO = "S1";
  AHE.EMPLEADO = "E1";
  AHE.ACUMULADO = 800000;
  AHE.ESTADO = "A";
  ASSERT_EQ(AHE.add(), data::kNoError);
  CHE.clear();
  CHE.CPTO_DEV = "0700";
  entries({{.valor = 300000, .nPrestamo = "S1"}});
  run();
  EXPECT_TRUE(own().empty());
  EXPECT_EQ(test::countContaining(traceRows(), " NO LIQUIDADO - REVISE ESTADO DE DEVOLUCION"), 1);

  again();
  test::exec("UPDATE AHE SET ESTADO = 'D'");
  entries({{.valor = 300000, .nPrestamo = "S1"}});
  run();
  EXPECT_EQ(own(), (std::vector<std::pair<double, double>>{{300000, 800000}}));

  again();
  entries({{.valor = 300000, .nPrestamo = "S9"}});
  run();
  EXPECT_TRUE(own().empty());
  EXPECT_EQ(test::countContaining(traceRows(),
                                  " Tbw:N_Prestamo S9 Modulo de AHorros no encontrado "),
            1);
}

// The bonus fund: earnings of "DEV" less deductions of "DED" in the period cap the bonus (a
// movement in state "1" does not count); deductions above the earnings leave nothing; a blank
// setting, no cap.
TEST_F(Lq003ModulesTest, ABonusStaysWithinEarningsLessDeductions) {
  vars({{"SaldoModulo", "PB"}});
  test::groupingMember("DEV", "0100");
  test::groupingMember("DED", "0500");
  periodMovement("0100", 500000);
  periodMovement("0100", 900000, "", "", "1");
  periodMovement("0500", 450000);
  const auto bonus = [&] {
    veks::invalidateRunCaches();
    entries({{.valor = 80000, .nPrestamo = "B1"}});
    run();
  };
  bonus();
  EXPECT_EQ(own(), (std::vector<std::pair<double, double>>{{80000, 0}}));

  setting("CHQ48:AgrupaDev", "DEV");
  bonus();
  EXPECT_EQ(own(), (std::vector<std::pair<double, double>>{{80000, 0}}));

  setting("CHQ48:AgrupaDed", "DED");
  bonus();
  EXPECT_EQ(own(), (std::vector<std::pair<double, double>>{{50000, 0}}));

  periodMovement("0500", 100000);
  bonus();
  EXPECT_TRUE(own().empty());
}

// A statement the database refuses (under the web front, where its trace row stands for the
// stop box): the credit rows of an associated entry, the sums of the bonus fund: nothing of the
// concept is posted, with the always-written trace row of the refused statement.
TEST_F(Lq003ModulesTest, ARefusedStatementPostsNothing) {
  SYF.PROCESO_WEB = "Kova.exe";
  periodMovement("0100", 1000000);
  GLO.TAB_C.Mod_Prest = "S";
  test::exec("DROP TABLE LIB");
  entries({{.valor = 90000, .operacion = "3", .nPrestamo = "L1", .cuota = "1", .cptoAsoc = "0100"},
           {.valor = 90000, .operacion = "3", .nPrestamo = "L1", .cuota = "2",
            .cptoAsoc = "0100"}});
  run();
  EXPECT_TRUE(own().empty());
  EXPECT_EQ(test::countContaining(traceRows(), "SELECT * FROM LIB  WHERE  LIB.EMPLEADO = "), 1);

  clearTrace();
  GLO.TAB_C.Mod_Prest = "";
  vars({{"SaldoModulo", "PB"}});
  setting("CHQ48:AgrupaDev", "DEV");
  setting("CHQ48:AgrupaDed", "DED");
  test::exec("DROP TABLE CAD");
  veks::invalidateRunCaches();
  entry();
  entries({{.valor = 80000, .nPrestamo = "B1"}});
  run();
  EXPECT_TRUE(own().empty());
  EXPECT_EQ(test::countContaining(traceRows(), "SELECT SUM(VALOR) FROM MLQ  WHERE "), 1);
  SYF.PROCESO_WEB = "";
}

}  // namespace tobra::concepts::lq003_test
