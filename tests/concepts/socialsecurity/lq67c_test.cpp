// LQ67C, the contribution by cost centre, called as the concept loop calls it: the employee, the
// payroll, the period and the concept entry set by hand; his enrolments in QESE, his novelties in
// GLO:TAB_N, his movements of the period in MLQ, concept variables in CVR, the rate table in TIM.
//
// Unless a case says otherwise: employee E1 (cost centre C0) of the monthly payroll M/N, March
// 2026; enrolled in the family compensation fund COMFAMA (service "CF"), the concept's "EssSrv"
// and "EssEpr"; concept 0640 of rate table T4 (4 % for any base), "Vlr_2" 1; its base grouping BA:
// the basic salary 0001 and the overtime 0010 adding, the unpaid absence 0090 subtracting; the
// overtime's novelty in centre A and the absence's in centre B; the movements of the period:
// 0001 600,000 in A, 0001 400,000 and 0090 100,000 in B. So A's base is 600,000 (24,000) and B's
// 400,000 - 100,000 = 300,000 (12,000).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/socialsecurity/lq67c/lq67c.h"
#include "frame/dispatch.h"
#include "platform/data/enrolment_queue.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/groupings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/failing_connection.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using test::exec;

struct Var {
  std::string name, value, kind = "No";
};

// A posting of the concept: its cost centre, hours and value.
struct CentrePosting {
  std::string centre;
  double hours = 0, value = 0;
};

int standardCalls = 0;
void standardContribution() { ++standardCalls; }

class Lq67cTest : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    ASSERT_EQ(EMP.add(), data::kNoError);
    test::setRunIdentity("M", "N", "2026", "03", "01");
    GLO.F_I = GLO.F_INICIAL = rt::date(3, 1, 2026);
    GLO.F_F = GLO.F_FINAL = rt::date(3, 31, 2026);
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0640";
    GLO.TAB_C.Tipo = "3";
    GLO.TAB_C.Pol_Period = "LQ67C";
    GLO.TAB_C.Tabla = "T4";
    GLO.W_CCOSTO = "";
    QESE.free();
    enrolment("COMFAMA", "CF");
    GLO.TAB_N.free();
    GLO.N_NVN = 0;
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES"
         " ('T4', 0, 1000000000, 4), ('T6', 0, 1000000000, 2)");
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('BA','0001','+',100),"
         " ('BA','0010','+',100), ('BA','0090','-',100)");
    veks::groupingsChanged();
    vars({{"EssSrv", "CF"}, {"EssEpr", "COMFAMA"}, {"Agrup_Cpt_BA", "BA", "Ag"}, {"Vlr_2", "1"}});
    standardCalls = 0;
  }
  void TearDown() override {
    GLO.TAB_C.free();
    GLO.TAB_N.free();
    QESE.free();
    test::DbTest::TearDown();
  }
  void startOver() {
    TearDown();
    SetUp();
  }
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) test::conceptVariable("0640", v.name, v.value, v.kind);
  }
  static void enrolment(const char* entity, const char* service) {
    QESE.clearBuffer();
    QESE.EMP_SS = entity;
    QESE.SERVICIO = service;
    QESE.add();
  }
  static void novelty(const char* conceptCode, const char* centre, const char* operation = "",
                      double value = 0, double hours = 0) {
    GLO.TAB_N.clearBuffer();
    GLO.TAB_N.CONCEPTO = conceptCode;
    GLO.TAB_N.CCOSTO = centre;
    GLO.TAB_N.OPERACION = operation;
    GLO.TAB_N.VALOR = value;
    GLO.TAB_N.HORAS = hours;
    GLO.TAB_N.add();
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }
  static void movement(const char* conceptCode, double value, const char* centre,
                       const char* state = "") {
    static thread_local MLQ_Table writer;
    writer.clear();
    writer.TIPO_NOM = "M";
    writer.CLASE_NOM = "N";
    writer.ANO = "2026";
    writer.MES = "03";
    writer.PERIODO = "01";
    writer.EMPLEADO = "E1";
    writer.CONCEPTO = conceptCode;
    writer.ESTADO = state;
    writer.VALOR = value;
    writer.CCOSTO = centre;
    ASSERT_EQ(writer.add(), data::kNoError);
  }
  // The fixture's novelties and movements.
  static void twoCentres() {
    novelty("0010", "A");
    novelty("0090", "B");
    movement("0001", 600000, "A");
    movement("0001", 400000, "B");
    movement("0090", 100000, "B");
  }
  static std::vector<CentrePosting> posted() {
    std::vector<CentrePosting> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ WHERE MLQ.CONCEPTO = '0640' ORDER BY MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back({reader.CCOSTO.trim(), reader.HORAS, reader.VALOR});
    return out;
  }
  void expectPosted(const std::vector<CentrePosting>& want) {
    const std::vector<CentrePosting> got = posted();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("posting " + std::to_string(i + 1));
      EXPECT_EQ(got[i].centre, want[i].centre);
      EXPECT_NEAR(got[i].hours, want[i].hours, 1e-9);
      EXPECT_NEAR(got[i].value, want[i].value, 1e-6);
    }
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
};

// The centres and their bases (4 % unless said):
//   two centres: A 600,000 -> 24,000; B 400,000 less the "-" member's 100,000 -> 12,000;
//   two novelties in one centre (the overtime's and the absence's both in A, movements in A only)
//     give one posting for A: 24,000;
//   movements cancelled (state "1") or of state "5" do not count: A stays at 600,000;
//   a centre whose base ends at 0 (B: 100,000 - 100,000) posts nothing;
//   5,000 carried in (operation "2", with 2 hours) starts A, the first centre: 29,000 with the
//     2 hours; B from 0: 12,000 without hours;
//   "Vlr_2" 0 reads as 100: A 4 / 100 x 600,000 / 100 = 240, B 120;
//   the centre's table "TABLASS" T6 (2 %): A 12,000, B 6,000;
//   no row in the entry's table (T5): nothing, one trace row per centre.
TEST_F(Lq67cTest, OneContributionPerCostCentre) {
  struct Case {
    const char* name;
    std::vector<CentrePosting> want;
    int noRateTraces = 0;
  };
  const std::vector<Case> cases{
      {"two centres", {{"A", 0, 24000}, {"B", 0, 12000}}},
      {"two novelties, one centre", {{"A", 0, 24000}}},
      {"states 1 and 5", {{"A", 0, 24000}, {"B", 0, 12000}}},
      {"base at zero", {{"A", 0, 24000}}},
      {"carried in", {{"A", 2, 29000}, {"B", 0, 12000}}},
      {"Vlr_2 zero", {{"A", 0, 240}, {"B", 0, 120}}},
      {"centre table", {{"A", 0, 12000}, {"B", 0, 6000}}},
      {"no rate row", {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    const std::string name = c.name;
    if (name == "two novelties, one centre") {
      novelty("0010", "A");
      novelty("0090", "A");
      movement("0001", 600000, "A");
    } else if (name == "base at zero") {
      novelty("0010", "A");
      novelty("0090", "B");
      movement("0001", 600000, "A");
      movement("0001", 100000, "B");
      movement("0090", 100000, "B");
    } else {
      twoCentres();
    }
    if (name == "states 1 and 5") {
      movement("0001", 1000000, "A", "1");
      movement("0001", 500000, "A", "5");
    }
    if (name == "carried in") {
      novelty("0640", "", "2", 5000, 2);
    }
    if (name == "Vlr_2 zero") {
      exec("UPDATE CVR SET DATO = '0' WHERE VARIABLE_ = 'Vlr_2'");
      veks::invalidateRunCaches();
    }
    if (name == "centre table") vars({{"TABLASS", "T6"}});
    if (name == "no rate row") GLO.TAB_C.Tabla = "T5";
    LQ67C();
    expectPosted(c.want);
    EXPECT_EQ(tracesWith(" LQ67C Sin fila de la tabla T5"), c.noRateTraces);
    EXPECT_EQ(standardCalls, 0);
    EXPECT_EQ(EMP.CCOSTO.trim(), "C0");  // the employee's own centre, after "TABLASS" was read
  }
}

// Without a cost centre from the base grouping's novelties (none, only novelties with an
// operation code, or without a centre, or of concepts outside the grouping) the concept goes to
// the procedure of "LQ67S" as it stands, and LQ67C posts nothing itself. Reported values are
// posted once, unsplit, and never reach it.
TEST_F(Lq67cTest, WithoutCostCentresTheStandardContributionLiquidates) {
  frame::ScopedProcedure standard("LQ67S", &standardContribution);
  struct Case {
    const char* name;
    std::vector<CentrePosting> want;
    int standardCalls;
  };
  const std::vector<Case> cases{
      {"no novelties", {}, 1},
      {"novelties with an operation code or without a centre", {}, 1},
      {"novelty outside the grouping", {}, 1},
      {"reported values", {{"", 0, 50000}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    const std::string name = c.name;
    if (name == "novelties with an operation code or without a centre") {
      novelty("0010", "A", "3");
      novelty("0090", "");
    }
    if (name == "novelty outside the grouping") novelty("0050", "A");
    if (name == "reported values") {
      novelty("0640", "", "", 50000);
      novelty("0010", "A");
    }
    movement("0001", 600000, "A");
    LQ67C();
    expectPosted(c.want);
    EXPECT_EQ(standardCalls, c.standardCalls);
  }
  // Without a procedure for the code, the concept is not liquidated and the trace says why.
  startOver();
  frame::ScopedProcedure none("LQ67S", nullptr);
  movement("0001", 600000, "A");
  LQ67C();
  expectPosted({});
  EXPECT_EQ(tracesWith(" LQ67C Sin procedimiento LQ67S para el concepto 0640"), 1);
}

// The gates before the centres: "Npag" "S" (upper case only) does not pay; without "EssSrv" or
// without an enrolment of the service (and of the entity, unless "TpPlt" is "U") nothing; the
// period conditioner (slot 1 refuses the period: no calendar row) decides only with the employee
// on vacation and "ForzVConPer" "S", then "RestVac" does ("I": leaving in the period, state 2).
TEST_F(Lq67cTest, GatesBeforeTheCentres) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    const char* entity;
    std::uint8_t vacationState;
    bool liquidated;
  };
  const std::vector<Case> cases{
      {"not paid", {{"Npag", "S"}}, "COMFAMA", 0, false},
      {"not paid in lower case", {{"Npag", "s"}}, "COMFAMA", 0, true},
      {"no service", {{"EssSrv", ""}}, "COMFAMA", 0, false},
      {"another entity", {}, "CAFAM", 0, false},
      {"any entity", {{"TpPlt", "U"}}, "CAFAM", 0, true},
      {"refused, no vacation", {{"N_Con_Per", "1"}, {"ForzVConPer", "S"}}, "COMFAMA", 0, true},
      {"refused, on vacation, not forced", {{"N_Con_Per", "1"}}, "COMFAMA", 1, true},
      {"refused, forced, no rule", {{"N_Con_Per", "1"}, {"ForzVConPer", "S"}}, "COMFAMA", 1, false},
      {"refused, forced, leaving", {{"N_Con_Per", "1"}, {"ForzVConPer", "S"}, {"RestVac", "I"}},
       "COMFAMA", 2, true},
      {"refused, forced, away", {{"N_Con_Per", "1"}, {"ForzVConPer", "S"}, {"RestVac", "I"}},
       "COMFAMA", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    for (const Var& v : c.vars) {
      exec("DELETE FROM CVR WHERE VARIABLE_ = '" + v.name + "'");
      vars({v});
    }
    QESE.free();
    enrolment(c.entity, "CF");
    GLO.W_VAC = c.vacationState;
    twoCentres();
    LQ67C();
    if (c.liquidated)
      expectPosted({{"A", 0, 24000}, {"B", 0, 12000}});
    else
      expectPosted({});
  }
}

// The movements of the period cannot all be read (the read fails after the first row): a base
// read in part would pay a part, so no centre is posted, with an always-written trace row.
TEST_F(Lq67cTest, MovementsThatCannotBeReadPostNothing) {
  test::FailingRead failing("Select * FROM MLQ  WHERE MLQ.TIPO_NOM=", 2);
  startOver();
  twoCentres();
  LQ67C();
  EXPECT_TRUE(failing.failed());
  expectPosted({});
  EXPECT_EQ(tracesWith(" LQ67C ERROR LEYENDO MLQ"), 1);
}

}  // namespace
}  // namespace tobra::concepts
