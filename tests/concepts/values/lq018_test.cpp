// LQ018, concept value by grouping, labour relation or shift. The fixture's employee; the
// concept's fixed value 50,000; the entry's employee grouping SEDE with datum NORTE unless a case
// says otherwise.
#include <gtest/gtest.h>

#include "concepts/values/lq018/lq018.h"
#include "concepts/values/values_fixture.h"
#include "platform/data/tables/agreements.h"

namespace tobra::concepts {
namespace {

class Lq018Test : public ValuesTest {
 protected:
  Lq018Test() : ValuesTest("LQ018") {}
  static void grouping(const char* datum) {
    OGR.clear();
    OGR.OFICIO = "E1";
    OGR.AGRUPACION = "SEDE";
    OGR.DATO = datum;
    ASSERT_EQ(OGR.add(), data::kNoError);
  }
};

// Who qualifies (the first test that succeeds), by hand 50,000 or nothing:
//   his datum NORTE in SEDE: yes, whatever the relation and shift;
//   datum SUR, relation "01" and "Rel_Laboral" for "01" holding "01": yes, by the relation;
//   relation "PLANTA" and "Rel_Laboral" for "PLANTA" holding "PLANTA": yes (matched whole);
//   "Rel_Laboral" for his relation holding another relation: no;
//   no relation value, "Turno" "A" and his shift "A": yes; his shift "B": no;
//   a shift "NOC" of more than two characters and "Turno" "NOC": yes;
//   an entry without employee grouping and a datum row: only relation and shift count, no;
//   nothing qualifies but 7,000 carried in: 7,000 posted.
TEST_F(Lq018Test, WhoQualifies) {
  struct Case {
    const char* name;
    const char* entryGrouping;
    const char* datum;  // "" no OGR row
    const char* relation;
    const char* shift;
    std::vector<Var> vars;
    std::vector<test::ReportedNovelty> novelties;
    double value;
  };
  const std::vector<Case> cases{
      {"grouping datum", "SEDE", "NORTE", "02", "B", {{"Turno", "A"}}, {}, 50000},
      {"labour relation", "SEDE", "SUR", "01", "B", {{"Rel_Laboral", "01", "RL"}}, {}, 50000},
      {"whole relation", "SEDE", "", "PLANTA", "", {{"Rel_Laboral", "PLANTA", "RL"}}, {}, 50000},
      {"another relation's value", "SEDE", "", "01", "", {{"Rel_Laboral", "02", "RL"}}, {}, 0},
      {"shift", "SEDE", "", "", "A", {{"Turno", "A"}}, {}, 50000},
      {"another shift", "SEDE", "", "", "B", {{"Turno", "A"}}, {}, 0},
      {"long shift", "SEDE", "", "", "NOC", {{"Turno", "NOC"}}, {}, 50000},
      {"no employee grouping", "", "NORTE", "", "B", {}, {}, 0},
      {"carried in only", "SEDE", "SUR", "", "B", {}, {{"0700", 0, 7000, "2"}}, 7000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.TAB_C.Valor = 50000;
    GLO.TAB_C.Agrup_Trab = c.entryGrouping;
    GLO.TAB_C.Dato = "NORTE";
    if (*c.datum != '\0') grouping(c.datum);
    EMP.REL_LABORAL = c.relation;
    EMP.TURNO = c.shift;
    // "Rel_Laboral" is configured under the employee's own relation as subkey.
    for (const Var& v : c.vars) {
      if (v.kind == "RL")
        test::exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
                   "('0700', 'RL', '" + std::string(c.relation) + "', 'Rel_Laboral', '" +
                   v.value + "')");
      else
        vars({v});
    }
    veks::invalidateRunCaches();
    test::reportNovelties(c.novelties, rt::date(6, 10, 2026));
    LQ018();
    if (c.value == 0) {
      EXPECT_TRUE(test::postedMovements().empty());
    } else {
      test::expectMovements({{"0700", 0, c.value}}, 1e-6);
    }
  }
}

// Values reported for the concept take the calculation's place (no test is run): 3 hours and
// 20,000 reported plus 5,000 carried in: 25,000 with 3 hours. A refusing conditioner (slot 4)
// with "Debug": nothing, and the trace row ends with the slot.
TEST_F(Lq018Test, ReportedValuesAndTheGate) {
  GLO.TAB_C.Valor = 50000;
  GLO.TAB_C.Agrup_Trab = "SEDE";
  GLO.TAB_C.Dato = "NORTE";
  grouping("NORTE");
  test::reportNovelties({{"0700", 3, 20000}, {"0700", 0, 5000, "2"}}, rt::date(6, 10, 2026));
  LQ018();
  test::expectMovements({{"0700", 3, 25000}}, 1e-6);
  startOver();
  GLO.TAB_C.Valor = 50000;
  GLO.TAB_C.Agrup_Trab = "SEDE";
  GLO.TAB_C.Dato = "NORTE";
  grouping("NORTE");
  vars({{"N_Con_Per", "4"}, {"Debug", "1"}});
  LQ018();
  EXPECT_TRUE(test::postedMovements().empty());
  EXPECT_EQ(tracesWith("No Liquidado por Condicionador 4"), 1);
}

}  // namespace
}  // namespace tobra::concepts
