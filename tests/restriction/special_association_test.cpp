// The special-association split: the association's share of the current concept's value posted
// under the payment concept, the rest left for the caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/exports.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "restriction/special_association.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::restriction {
namespace {

using test::exec;

class SpecialAssociation : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    EMP.clear();
    EMP.EMPLEADO = "E1";
    TNM.clear();
    TNM.HRS_DIA = 8;
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0300";
    test::setRunIdentity("M", "N", "2026", "06", "01");
    GLO.F_FINAL = rt::date(6, 30, 2026);
  }
  void configure(const char* liquida, const char* cptPago = "0320") {
    test::conceptVariable("0300", "LiquidaTabEsp", liquida);
    test::conceptVariable("0300", "AsociacionEsp", "SINDXXXX");  // the key takes "SIND"
    test::conceptVariable("0300", "CptAsocEsp", "0310");
    test::conceptVariable("0300", "CptPago", cptPago);
  }
  void association(double percent) {
    exec("INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, PORCENT) VALUES ('E1', 'SIND', '0310', " +
         rt::numberText(percent) + ")");
  }
};

TEST_F(SpecialAssociation, ShareUnderThePaymentConcept) {
  struct Case {
    const char* name;
    const char* liquida;
    double percent;  // 0: no association row
    double value;
    std::vector<test::WantedMovement> posted;
    double left;
    const char* cptPago = "0320";
  };
  const std::vector<Case> cases{
      // 30 % of 1000: 300 under 0320, 700 left under 0300.
      {"share", "S", 30, 1000, {{"0320", 4, 300}}, 700},
      // 120 %: 1200 under 0320, nothing left (never below 0).
      {"more than the whole", "S", 120, 1000, {{"0320", 4, 1200}}, 0},
      // No row, a percentage of 0, the switch off or in another case, a blank payment concept:
      // nothing moves.
      {"no row", "S", 0, 1000, {}, 1000},
      {"zero percent", "S", -1, 1000, {}, 1000},
      {"switched off", "N", 30, 1000, {}, 1000},
      {"lower case", "s", 30, 1000, {}, 1000},
      {"no payment concept", "S", 30, 1000, {}, 1000, "  "},
      // Nothing to share of a value of 0 or less.
      {"no value", "S", 30, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("DELETE FROM CVR");
    exec("DELETE FROM ASE");
    exec("DELETE FROM MLQ");
    configure(c.liquida, c.cptPago);
    if (c.percent > 0) association(c.percent);
    if (c.percent < 0) association(0);
    GLO.W_VLR_LIQ = c.value;
    GLO.W_HRS_LIQ = 4;
    EXPECT_DOUBLE_EQ(O_GRBTABESP(99, 99, 0), 8);
    test::expectMovements(c.posted);
    EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, c.left);
    EXPECT_DOUBLE_EQ(GLO.W_HRS_LIQ, 4);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0300");
  }
}

// The exported entry: the same split; its debug byte switches the split's trace rows on.
TEST_F(SpecialAssociation, ExportedEntryAndItsTrace) {
  configure("S");
  association(30);
  GLO.W_VLR_LIQ = 1000;
  GLO.W_HRS_LIQ = 0;
  EXPECT_DOUBLE_EQ(::O_GRBTABESP(0, 0, 0), 8);
  EXPECT_TRUE(traceRows().empty());
  GLO.W_VLR_LIQ = 1000;
  EXPECT_DOUBLE_EQ(::O_GRBTABESP(0, 0, 1), 8);
  EXPECT_EQ(test::countContaining(traceRows(), " --------INICIA FUNCION O_GrbTabEsp------------"), 1);
  test::expectMovements({{"0320", 0, 300}, {"0320", 0, 300}});
}

// A concept posted in two parts of one period (before and after a salary change, one posting
// step each) is split part by part: the association's share is of the value handed over, so the
// two shares make 30 % of the concept's value once. 30 % of 600 = 180 (420 left), of 400 = 120
// (280 left): 300 of 1000 in all.
TEST_F(SpecialAssociation, TwoPartsOfOnePeriodShareTheValueOnce) {
  configure("S");
  association(30);
  GLO.W_HRS_LIQ = 0;
  GLO.W_VLR_LIQ = 600;
  O_GRBTABESP(0, 0, 0);
  EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, 420);
  GLO.W_VLR_LIQ = 400;
  O_GRBTABESP(0, 0, 0);
  EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, 280);
  test::expectMovements({{"0320", 0, 180}, {"0320", 0, 120}});
}

// An association table that cannot be read: traced whatever the switches, nothing is split.
TEST_F(SpecialAssociation, UnreadableAssociationSplitsNothing) {
  configure("S");
  exec("DROP TABLE ASE");
  GLO.W_VLR_LIQ = 1000;
  EXPECT_DOUBLE_EQ(O_GRBTABESP(0, 0, 0), 8);
  EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, 1000);
  EXPECT_EQ(test::countContaining(traceRows(), " O_GRBTABESP ERROR LEYENDO ASE"), 1);
  test::expectMovements({});
}

}  // namespace
}  // namespace tobra::restriction
