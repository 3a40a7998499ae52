// CASE_: the one table from liquidation policy code to calculation procedure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/dispatch.h"
#include "concepts/employee/lq008/lq008.h"
#include "concepts/employee/lq010/lq010.h"
#include "concepts/employee/lq012/lq012.h"
#include "concepts/employee/lq027/lq027.h"
#include "concepts/employee/lq093/lq093.h"
#include "concepts/employee/lq094/lq094.h"
#include "concepts/generic/lq090/lq090.h"
#include "concepts/premiums/lq004/lq004.h"
#include "concepts/premiums/lq007/lq007.h"
#include "concepts/premiums/lq006/lq006.h"
#include "concepts/premiums/lq035/lq035.h"
#include "concepts/premiums/lq055/lq055.h"
#include "concepts/premiums/lq056/lq056.h"
#include "concepts/premiums/lq079/lq079.h"
#include "concepts/premiums/lq092/lq092.h"
#include "concepts/salary/lq001/lq001.h"
#include "concepts/salary/lq002/lq002.h"
#include "concepts/socialsecurity/lq021/lq021.h"
#include "concepts/socialsecurity/lq067/lq067.h"
#include "concepts/socialsecurity/lq081/lq081.h"
#include "concepts/socialsecurity/lq67c/lq67c.h"
#include "concepts/socialsecurity/lq67m/lq67m.h"
#include "concepts/socialsecurity/lq67s/lq67s.h"
#include "concepts/socialsecurity/lq67t/lq67t.h"
#include "concepts/sundays/lq029/lq029.h"
#include "concepts/sundays/lq030/lq030.h"
#include "concepts/sundays/lq29n/lq29n.h"
#include "concepts/transport/lq26a/lq26a.h"
#include "concepts/values/lq016/lq016.h"
#include "concepts/values/lq018/lq018.h"
#include "concepts/values/lq022/lq022.h"
#include "concepts/values/lq026/lq026.h"
#include "concepts/values/lq031/lq031.h"
#include "concepts/values/lq037/lq037.h"
#include "concepts/values/lq072/lq072.h"
#include "concepts/values/lq085/lq085.h"
#include "concepts/values/lq014/lq014.h"
#include "concepts/values/lq003/lq003.h"
#include "concepts/values/lq011/lq011.h"
#include "concepts/vacations/lq005/lq005.h"
#include "concepts/vacations/lq051/lq051.h"
#include "concepts/vacations/lq058/lq058.h"
#include "concepts/vacations/lq034/lq034.h"
#include "concepts/withholding/lq074/lq074.h"
#include "concepts/withholding/lq74a/lq74a.h"
#include "concepts/withholding/lq74p/lq74p.h"
#include "restriction/rcall.h"
#include "frame/run_context.h"
#include "support/db_fixture.h"

namespace tobra::frame {
namespace {

// Kept at namespace scope because a registered procedure takes no arguments and returns nothing: a
// counter is its only way to show that it was called. Each case sets it back to 0.
int calls = 0;
void countingProcedure() { ++calls; }

// Pins the whole table: the codes, their order, and the procedure behind each one. The order is
// not alphabetical throughout, since LQ67S stands before LQ67M and RCALL closes the list.
TEST(FrameDispatchTable, HoldsTheFortySevenCodesInOrder) {
  const std::vector<std::string_view> expected = {
      "LQ001", "LQ002", "LQ003", "LQ004", "LQ005", "LQ006", "LQ007", "LQ008", "LQ010", "LQ011",
      "LQ012", "LQ014", "LQ016", "LQ018", "LQ021", "LQ022", "LQ026", "LQ027", "LQ029", "LQ030",
      "LQ031", "LQ034", "LQ035", "LQ037", "LQ051", "LQ055", "LQ056", "LQ058", "LQ067", "LQ072",
      "LQ074", "LQ079", "LQ081", "LQ085", "LQ090", "LQ092", "LQ093", "LQ094", "LQ26A", "LQ29N",
      "LQ67C", "LQ67S", "LQ67M", "LQ67T", "LQ74A", "LQ74P", "RCALL"};
  // Compares length and sequence at once, so a code added, dropped or moved in the table fails
  // here and needs the same change in the list above.
  EXPECT_EQ(policyCodes(), expected);
  // The procedures built so far reach their rows (listed below); every other code is in the
  // table without a procedure, traced and skipped when a concept names it.
  for (std::string_view code : expected) {
    SCOPED_TRACE(std::string(code));
    // Compares function addresses, so two procedures exchanged between rows are noticed even
    // though both rows are filled. RCALL comes from the restriction namespace, the other codes
    // from concepts.
    if (code == "RCALL") EXPECT_EQ(procedureFor(code), &restriction::RCALL);
    else if (code == "LQ001") EXPECT_EQ(procedureFor(code), &concepts::LQ001);
    else if (code == "LQ002") EXPECT_EQ(procedureFor(code), &concepts::LQ002);
    else if (code == "LQ003") EXPECT_EQ(procedureFor(code), &concepts::LQ003);
    else if (code == "LQ029") EXPECT_EQ(procedureFor(code), &concepts::LQ029);
    else if (code == "LQ030") EXPECT_EQ(procedureFor(code), &concepts::LQ030);
    else if (code == "LQ29N") EXPECT_EQ(procedureFor(code), &concepts::LQ29N);
    else if (code == "LQ074") EXPECT_EQ(procedureFor(code), &concepts::LQ074);
    else if (code == "LQ74A") EXPECT_EQ(procedureFor(code), &concepts::LQ74A);
    else if (code == "LQ056") EXPECT_EQ(procedureFor(code), &concepts::LQ056);
    else if (code == "LQ006") EXPECT_EQ(procedureFor(code), &concepts::LQ006);
    else if (code == "LQ035") EXPECT_EQ(procedureFor(code), &concepts::LQ035);
    else if (code == "LQ055") EXPECT_EQ(procedureFor(code), &concepts::LQ055);
    else if (code == "LQ092") EXPECT_EQ(procedureFor(code), &concepts::LQ092);
    else if (code == "LQ007") EXPECT_EQ(procedureFor(code), &concepts::LQ007);
    else if (code == "LQ004") EXPECT_EQ(procedureFor(code), &concepts::LQ004);
    else if (code == "LQ079") EXPECT_EQ(procedureFor(code), &concepts::LQ079);
    else if (code == "LQ021") EXPECT_EQ(procedureFor(code), &concepts::LQ021);
    else if (code == "LQ067") EXPECT_EQ(procedureFor(code), &concepts::LQ067);
    else if (code == "LQ081") EXPECT_EQ(procedureFor(code), &concepts::LQ081);
    else if (code == "LQ67C") EXPECT_EQ(procedureFor(code), &concepts::LQ67C);
    else if (code == "LQ26A") EXPECT_EQ(procedureFor(code), &concepts::LQ26A);
    else if (code == "LQ67S") EXPECT_EQ(procedureFor(code), &concepts::LQ67S);
    else if (code == "LQ67T") EXPECT_EQ(procedureFor(code), &concepts::LQ67T);
    else if (code == "LQ67M") EXPECT_EQ(procedureFor(code), &concepts::LQ67M);
    else if (code == "LQ74P") EXPECT_EQ(procedureFor(code), &concepts::LQ74P);
    else if (code == "LQ016") EXPECT_EQ(procedureFor(code), &concepts::LQ016);
    else if (code == "LQ018") EXPECT_EQ(procedureFor(code), &concepts::LQ018);
    else if (code == "LQ022") EXPECT_EQ(procedureFor(code), &concepts::LQ022);
    else if (code == "LQ031") EXPECT_EQ(procedureFor(code), &concepts::LQ031);
    else if (code == "LQ037") EXPECT_EQ(procedureFor(code), &concepts::LQ037);
    else if (code == "LQ072") EXPECT_EQ(procedureFor(code), &concepts::LQ072);
    else if (code == "LQ010") EXPECT_EQ(procedureFor(code), &concepts::LQ010);
    else if (code == "LQ012") EXPECT_EQ(procedureFor(code), &concepts::LQ012);
    else if (code == "LQ093") EXPECT_EQ(procedureFor(code), &concepts::LQ093);
    else if (code == "LQ011") EXPECT_EQ(procedureFor(code), &concepts::LQ011);
    else if (code == "LQ014") EXPECT_EQ(procedureFor(code), &concepts::LQ014);
    else if (code == "LQ034") EXPECT_EQ(procedureFor(code), &concepts::LQ034);
    else if (code == "LQ005") EXPECT_EQ(procedureFor(code), &concepts::LQ005);
    else if (code == "LQ026") EXPECT_EQ(procedureFor(code), &concepts::LQ026);
    else if (code == "LQ085") EXPECT_EQ(procedureFor(code), &concepts::LQ085);
    else if (code == "LQ090") EXPECT_EQ(procedureFor(code), &concepts::LQ090);
    else if (code == "LQ051") EXPECT_EQ(procedureFor(code), &concepts::LQ051);
    else if (code == "LQ058") EXPECT_EQ(procedureFor(code), &concepts::LQ058);
    else if (code == "LQ027") EXPECT_EQ(procedureFor(code), &concepts::LQ027);
    else if (code == "LQ094") EXPECT_EQ(procedureFor(code), &concepts::LQ094);
    else if (code == "LQ008") EXPECT_EQ(procedureFor(code), &concepts::LQ008);
    else EXPECT_EQ(procedureFor(code), nullptr);
    // The two look-ups must agree for every code of the table: a code calculates exactly when it
    // has a procedure.
    EXPECT_EQ(procedureCalculates(code), procedureFor(code) != nullptr);
  }
  // A code outside the table gives a plain false, not an error.
  EXPECT_FALSE(procedureCalculates("LQ999"));
}

// Covers the life of a ScopedProcedure: it takes over the row of its code, refuses a code the
// table does not hold, and gives the row back at the end of its block.
TEST(FrameDispatchTable, RegistrationIsRestoredAndOnlyForTableCodes) {
  {
    // Registered in lower case and found below as "LQ093", so the code is matched without regard
    // to case.
    ScopedProcedure p("lq093", &countingProcedure);
    EXPECT_TRUE(p.registered());
    EXPECT_EQ(procedureFor("LQ093"), &countingProcedure);
    ScopedProcedure restriction("RTDNP", &countingProcedure);  // a restriction code
    // A refused registration adds no row: the look-up that follows still finds nothing for the
    // code.
    EXPECT_FALSE(restriction.registered());
    EXPECT_EQ(procedureFor("RTDNP"), nullptr);
  }
  // LQ093 had a procedure of its own before the block. The end of the scope must bring that one
  // back, not leave the row empty.
  EXPECT_EQ(procedureFor("LQ093"), &concepts::LQ093);
}

// CASE_ writes trace rows, which the tests read back through the database fixture. The table tests
// above do without it and use plain TEST.
class FrameDispatch : public test::DbTest {};

// Runs CASE_ for codes that reach a procedure and codes that do not, and checks both the number of
// calls and the exact trace text.
TEST_F(FrameDispatch, CodesInLowerCaseBlankAndUnknown) {
  // Stands in for the real LQ002 during the whole test, so the cases count calls without running a
  // payroll calculation.
  ScopedProcedure p("LQ002", &countingProcedure);
  // One context serves all the cases, and a context traces a given policy and concept only once.
  // The unknown pairs below therefore all differ; a new case that repeats a pair would get no row
  // and fail.
  RunContext ctx{""};
  struct Case {
    const char* policy;
    const char* cpt;
    int calls;          // calls of the LQ002 procedure
    std::string trace;  // the one trace row, empty when none
  };
  // The code is trimmed before it goes into the message: " LQ02" is traced as "LQ02", and a blank
  // code leaves two blanks between "Liquidacion" and "No".
  const std::vector<Case> cases = {
      {"LQ002", "0100", 1, ""},
      {"lq002", "0100", 1, ""},  // compared in upper case
      {"Lq002", "0100", 1, ""},
      // blank: the trimmed code is empty, the concept is written with its 4 characters
      {"", "0100", 0, "Politica de Liquidacion  No encontrada Liquidacion Concepto 0100"},
      {"RTDNP", "0100", 0, "Politica de Liquidacion RTDNP No encontrada Liquidacion Concepto 0100"},
      // a policy code of the form no procedure has: as unknown as any other
      {"LQ099", "0200", 0, "Politica de Liquidacion LQ099 No encontrada Liquidacion Concepto 0200"},
      {" LQ02", "0100", 0, "Politica de Liquidacion LQ02 No encontrada Liquidacion Concepto 0100"},
      // a code's beginning is not the code
      {"LQ00", "0300", 0, "Politica de Liquidacion LQ00 No encontrada Liquidacion Concepto 0300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("policy '") + c.policy + "'");
    calls = 0;
    clearTrace();
    // Empties the concept record first, so that nothing but the two fields set next differs from a
    // blank one.
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Pol_Period = c.policy;
    GLO.TAB_C.Concepto = c.cpt;
    // Takes no arguments: policy and concept are read from GLO.TAB_C, which has to be filled
    // before the call.
    ctx.CASE_();
    EXPECT_EQ(calls, c.calls);
    const std::vector<std::string> rows = traceRows();
    if (c.trace.empty()) {
      EXPECT_TRUE(rows.empty());
    } else {
      // Stops here on a wrong count, because rows[0] would not exist in an empty list.
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0], c.trace);
    }
  }
}

// A policy without a procedure says the same of every employee: one row per run and concept,
// whatever its code.
TEST_F(FrameDispatch, APolicyWithoutProcedureIsTracedOncePerRunAndConcept) {
  // Returns the rows written by these calls alone, as the trace is emptied first. Emptying it does
  // not make the run forget what it has already said, which is why a repeated pair gives 0.
  auto rowsAfter = [this](RunContext& ctx, const char* policy, const char* cpt, int times) {
    clearTrace();
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Pol_Period = policy;
    GLO.TAB_C.Concepto = cpt;
    for (int i = 0; i < times; ++i) ctx.CASE_();
    return traceRows().size();
  };
  RunContext run{""};
  // Three calls stand for three employees with the same concept, and leave one row.
  EXPECT_EQ(rowsAfter(run, "LQ099", "0200", 3), 1u);
  EXPECT_EQ(rowsAfter(run, "lq099", "0200", 1), 0u);  // the same code, already said
  EXPECT_EQ(rowsAfter(run, "LQ099", "0201", 2), 1u);  // another concept of the same code
  // The concept is the one already traced for LQ099, but the code is new: both together decide
  // whether a row is written.
  EXPECT_EQ(rowsAfter(run, "RTDNP", "0200", 3), 1u);
  // A blank code is remembered like any other, so two calls leave one row.
  EXPECT_EQ(rowsAfter(run, "", "0200", 2), 1u);
  // What was already traced belongs to the RunContext. A new one starts with nothing said and
  // writes the row for LQ099 and 0200 again, even while the first context still exists.
  RunContext nextRun{""};
  EXPECT_EQ(rowsAfter(nextRun, "LQ099", "0200", 2), 1u);
}

}  // namespace
}  // namespace tobra::frame
