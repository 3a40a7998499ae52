// The employee filter text per criterion, process kind and period kind.
#include <gtest/gtest.h>

#include "frame/run_context.h"
#include "platform/data/tables/settings.h"
#include "support/db_fixture.h"

namespace tobra::frame {
namespace {

// Fixes the payroll as 01/Q1 and blanks the other inputs of the filter: process kind, employee,
// web condition and period record.
class FrameEmployeeFilter : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    GLO.TIPO_NOM = "01";
    GLO.CLASE_NOM = "Q1";
    GLO.TIPPRC = "";
    GLO.E_D = "";
    GLO.FILTRADO = "";
    CPR.clear();
  }
  void TearDown() override {
    GLO.FILTRADO = "";
    GLO.TIPPRC = "";
    CPR.clear();
    test::DbTest::TearDown();
  }
  // Each call builds its own RunContext, but GLO and CPR carry over from one call to the next; the
  // tests change them between calls on purpose.
  std::string filterFor(const char* criterion, const char* from = "", const char* to = "") {
    RunContext ctx{""};
    ctx.LOC.CLASIFICA = criterion;
    ctx.LOC.DESDE = from;
    ctx.LOC.HASTA = to;
    ctx.ARMA_FILTROEMP();
    // The filter can be read in two places, and both must hold the same text.
    EXPECT_EQ(ctx.LOC.FILTRADO.str(), ctx.filter());
    return ctx.filter();
  }
};

// The texts are compared exactly, so the leading blank and the double blank after AND count.
const std::string kPayroll = " EMP.TIPO_NOM = '01' AND  EMP.CLASE_NOM = 'Q1'";

TEST_F(FrameEmployeeFilter, TextPerCriterion) {
  struct Case {
    const char* criterion;
    const char* from;
    const char* to;
    std::string expected;
  };
  // Criteria match in any case and with trailing blanks; an unknown one adds nothing. Limits lose
  // trailing blanks but keep leading ones (" A  " becomes ' A'), and a quote is doubled (O'1
  // becomes 'O''1').
  std::vector<Case> cases{
      {"NO", "", "", kPayroll},
      {"", "", "", kPayroll},
      {"CONVENIO", "A", "B", kPayroll},
      {"Cualquiera", "A", "B", kPayroll},
      {"Depto", "D1", "D2", kPayroll + " AND EMP.DPTO >= 'D1' AND  EMP.DPTO <= 'D2'"},
      {"departamento", "D1", "D2", kPayroll + " AND EMP.DPTO >= 'D1' AND  EMP.DPTO <= 'D2'"},
      {"ccosto", "10", "20", kPayroll + " AND EMP.CCOSTO >= '10' AND  EMP.CCOSTO <= '20'"},
      {"Ccostos   ", "10", "20", kPayroll + " AND EMP.CCOSTO >= '10' AND  EMP.CCOSTO <= '20'"},
      {"Area", " A  ", "Z", kPayroll + " AND EMP.AREA >= ' A' AND  EMP.AREA <= 'Z'"},
      {"Relacion Sindical", "S1", "S9",
       kPayroll + " AND EMP.REL_SINDICAL >= 'S1' AND  EMP.REL_SINDICAL <= 'S9'"},
      {"Relacion  Sindical", "S1", "S9", kPayroll},  // two blanks: not recognised
      {"Ubicacion", "U1", "U2", kPayroll + " AND EMP.UBICACION  >= 'U1' AND  EMP.UBICACION <= 'U2'"},
      {"PROYECTO", "P1", "P2", kPayroll + " AND EMP.PROYECTO  >= 'P1' AND  EMP.PROYECTO <= 'P2'"},
      {"Oficio", "O'1", "O9", kPayroll + " AND EMP.OFICIO >= 'O''1' AND  EMP.OFICIO <= 'O9'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.criterion);
    EXPECT_EQ(filterFor(c.criterion, c.from, c.to), c.expected);
  }
}

TEST_F(FrameEmployeeFilter, OneEmployeeProcessAndFirstLiquidationPeriod) {
  GLO.TIPPRC = "R";
  GLO.E_D = "1001";
  EXPECT_EQ(filterFor("NO"), kPayroll + " AND EMP.EMPLEADO = '1001'");
  // The employee number is still set, so only the process kind can remove the condition.
  GLO.TIPPRC = "r";  // lower case is not an "R" process
  EXPECT_EQ(filterFor("NO"), kPayroll);
  GLO.TIPPRC = "";
  CPR.TIPOPERIODO = "I";
  // The first-liquidation condition comes after the range of the criterion.
  EXPECT_EQ(filterFor("Grupo", "G1", "G2"),
            kPayroll + " AND EMP.GRUPO >= 'G1' AND  EMP.GRUPO <= 'G2' AND  EMP.IND_P_LIQ = ''");
  CPR.TIPOPERIODO = "i";
  EXPECT_EQ(filterFor("NO"), kPayroll);
}

TEST_F(FrameEmployeeFilter, WebConditionAcceptedOrRefused) {
  EXPECT_EQ(filterFor("WEB"), kPayroll);  // nothing left by the host
  GLO.FILTRADO = "  EMP.CCOSTO IN ('10','20')   ";
  EXPECT_EQ(filterFor("web"), kPayroll + " AND (  EMP.CCOSTO IN ('10','20'))");
  // A condition with OR at its top level stays one condition of the payroll's selection.
  GLO.FILTRADO = "EMPLEADO = '1001' OR EMPLEADO = EMPLEADO";
  EXPECT_EQ(filterFor("WEB"), kPayroll + " AND (EMPLEADO = '1001' OR EMPLEADO = EMPLEADO)");
  GLO.FILTRADO = "EMP.CCOSTO = '10'; DELETE FROM MLQ";
  // A refused condition selects nobody. Simply leaving it out would widen the run to the whole
  // payroll.
  EXPECT_EQ(filterFor("WEB"), kPayroll + " AND 1 = 0");
  auto rows = traceRows();
  ASSERT_EQ(rows.size(), 1u);
  // Checks the beginning of the row only; what follows the prefix is left open.
  EXPECT_EQ(rows[0].rfind(" FILTRO WEB RECHAZADO: ", 0), 0u);
}

}  // namespace
}  // namespace tobra::frame
