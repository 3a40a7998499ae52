// LQ011, the multi-method value concept: the body (reported and carried-in values), the filters
// of LIQUIDAR and the default value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/values/lq011/lq011.h"
#include "concepts/values/lq011_fixture.h"
#include "platform/data/globals.h"
#include "platform/data/tables/payroll.h"

namespace tobra::concepts {
namespace {

using test::exec;
using test::Lq011Var;

class Lq011Body : public test::Lq011Test {};

// The default value, on the concept entry's quantity, value and factor ("VlrDef" set):
//   quantity 2 days of 8 hours at 5,000 an hour: 2 x 8 x 5,000 = 80,000;
//   quantity 0, value 30,000, factor 0: the factor becomes 100 in the entry, 30,000 x 100 / 100;
//   value 30,000 at factor 50: 15,000;
//   quantity, value and factor 0: nothing;
//   "VlrDef" blank: nothing, whatever the entry holds.
TEST_F(Lq011Body, DefaultValueFromTheConceptEntry) {
  struct Case {
    const char* name;
    const char* vlrDef;
    double quantity, value, factor;
    double want;
    double factorAfter;
  };
  const std::vector<Case> cases{
      {"quantity", "S", 2, 0, 0, 80000, 100},
      {"value, factor 0", "S", 0, 30000, 0, 30000, 100},
      {"value, factor 50", "S", 0, 30000, 50, 15000, 50},
      {"all 0", "S", 0, 0, 0, 0, 0},
      {"not selected", "", 2, 30000, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.W_SALH_ACT = 5000;
    if (c.vlrDef[0] != '\0') vars({{"VlrDef", c.vlrDef}});
    GLO.TAB_C.Cantidad = c.quantity;
    GLO.TAB_C.Valor = c.value;
    GLO.TAB_C.Factor = c.factor;
    LQ011();
    EXPECT_DOUBLE_EQ(postedValue(), c.want);
    EXPECT_EQ(GLO.TAB_C.Factor, c.factorAfter);
  }
}

// Reported values take the place of the calculation; a carried-in value (operation "2") is the
// starting result and is posted whatever the filters say.
//   reported 7,000 and 3 hours with the default value 30,000 selected: 7,000 and 3 hours;
//   carried in 5,000 plus reported 7,000: 12,000;
//   carried in 5,000, default value 30,000: 35,000;
//   "Npag" "S": the carried-in 5,000 alone; "Npag" "s" is not "S": 35,000;
//   the entry's grouping APORTES/SENA without an OGR row for E1: the carried-in 5,000 alone;
//     with the row of another datum: the same; with the row of SENA: 35,000.
TEST_F(Lq011Body, ReportedAndCarriedInValuesAndTheConceptGrouping) {
  struct Case {
    const char* name;
    double reported, reportedHours, carried;
    const char* npag;
    const char* ogrDatum;  // nullptr: the entry has no grouping; "": no OGR row
    double want, wantHours;
  };
  const std::vector<Case> cases{
      {"reported", 7000, 3, 0, "", nullptr, 7000, 3},
      {"carried and reported", 7000, 3, 5000, "", nullptr, 12000, 3},
      {"carried and calculated", 0, 0, 5000, "", nullptr, 35000, 0},
      {"Npag S", 0, 0, 5000, "S", nullptr, 5000, 0},
      {"Npag s", 0, 0, 5000, "s", nullptr, 35000, 0},
      {"no OGR row", 0, 0, 5000, "", "", 5000, 0},
      {"no OGR row, nothing carried", 0, 0, 0, "", "", 0, 0},
      {"another datum", 0, 0, 5000, "", "ICBF", 5000, 0},
      {"the datum", 0, 0, 5000, "", "SENA", 35000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"VlrDef", "S"}, {"Debug", "1"}});
    if (c.npag[0] != '\0') vars({{"Npag", c.npag}});
    GLO.TAB_C.Valor = 30000;
    if (c.ogrDatum != nullptr) {
      GLO.TAB_C.Agrup_Trab = "APORTES";
      GLO.TAB_C.Dato = "SENA";
      if (c.ogrDatum[0] != '\0')
        exec(std::string("INSERT INTO OGR (OFICIO, AGRUPACION, DATO) VALUES ('E1', 'APORTES', '") +
             c.ogrDatum + "')");
    }
    std::vector<test::ReportedNovelty> novelties;
    if (c.reported != 0) novelties.push_back({"0500", c.reportedHours, c.reported, ""});
    if (c.carried != 0) novelties.push_back({"0500", 0, c.carried, "2"});
    test::reportNovelties(novelties, GLO.F_FINAL);
    LQ011();
    const auto got = posted();
    if (c.want == 0) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_DOUBLE_EQ(got[0].valor, c.want);
    EXPECT_DOUBLE_EQ(got[0].horas, c.wantHours);
    if (std::string(c.npag) == "S") {
      EXPECT_EQ(tracesWith("Concepto 0500 no Liquidado  por Npag S"), 1);
    }
  }
}

// The employee grouping of the variables: "AgrEmp" GRUPO with "AgrDato" A1 (the datum as a
// 12-character text in the 20-character key). E1 in GRUPO with datum A1, or not at all:
//   "MnjAgr" blank or "I" admits only the employees found; "E" (any case) excludes them.
TEST_F(Lq011Body, EmployeeGroupingOfTheVariables) {
  struct Case {
    const char* name;
    const char* mnjAgr;
    bool inGrouping;
    double want;
  };
  const std::vector<Case> cases{
      {"blank, outside", "", false, 0},      {"blank, inside", "", true, 30000},
      {"E, outside", "E", false, 30000},     {"e, inside", "e", true, 0},
      {"I, outside", "I", false, 0},         {"I, inside", "I", true, 30000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"VlrDef", "S"}, {"AgrEmp", "GRUPO"}, {"AgrDato", "A1"}});
    if (c.mnjAgr[0] != '\0') vars({{"MnjAgr", c.mnjAgr}});
    GLO.TAB_C.Valor = 30000;
    exec(std::string("INSERT INTO OGR (OFICIO, AGRUPACION, DATO) VALUES ('E1', 'GRUPO', '") +
         (c.inGrouping ? "A1" : "B2") + "')");
    LQ011();
    EXPECT_DOUBLE_EQ(postedValue(), c.want);
  }
}

// The period gate: a period conditioner that refuses the period and a blank "RestVac" stop the
// calculation (traced under "Debug"); nothing selected by the variables posts nothing.
TEST_F(Lq011Body, PeriodGateAndNothingSelected) {
  vars({{"VlrDef", "S"}, {"N_Con_Per", "1"}, {"Debug", "1"}});
  GLO.TAB_C.Valor = 30000;
  // No calendar row of the run carries a conditioner in slot 1: it does not liquidate.
  LQ011();
  EXPECT_TRUE(posted().empty());
  EXPECT_EQ(tracesWith(" Concepto 0500 No Liquidado por Condicionador N_Con_Per 1"), 1);
  startOver();
  GLO.TAB_C.Valor = 30000;
  LQ011();
  EXPECT_TRUE(posted().empty());
  EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, 0);
}

}  // namespace
}  // namespace tobra::concepts
