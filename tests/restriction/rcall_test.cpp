// The restriction call: its early exits (stop switch, reported values, grouping rule), the walk
// over several vacation spells and the sum rule over QRCALL, and a code that names no procedure.
//
// The tests put a scripted procedure into the table for "RTDNN": call n does what step n of the
// script says and adds its QRCALL entry the way the fixed restriction procedures do.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"
#include "platform/veks/groupings.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"
#include "restriction/fixed/fixed_procedure.h"
#include "restriction/fixed/fixed_procedures.h"
#include "restriction/rcall.h"
#include "restriction/rtgen/rtgen.h"
#include "restriction/rtgen/rtgen.h"
#include "restriction/restriction_values.h"
#include "restriction_fixture.h"
#include "support/db_fixture.h"

namespace tobra::restriction {
namespace {

rt::Day july(int day) { return rt::date(7, day, 2024); }

struct Step {
  double allowed = 0;       // GLO:W_VLR_LIQ the procedure leaves
  std::uint8_t vernov = 1;  // its verdict
  bool clearString = false; // it does not pay: GLO:STRING cleared
  bool setStringOne = false;
  bool failsRead = false;   // a read of the procedure fails (traced and counted)
};

// What a procedure call saw of the layer when it ran.
struct Seen {
  std::int32_t REGQVAC;
  std::uint8_t locWVac;
  std::uint8_t gloWVac;
  rt::Day salR;
  rt::Day regR;
  rt::Day firstVectorDay;
  double valueIn;
  double rcalValue;
};

std::vector<Step> gScript;
std::vector<Seen> gSeen;

void scriptedProcedure() {
  const std::size_t n = gSeen.size();
  gSeen.push_back({RGLO.REGQVAC, RLOC.W_VAC, GLO.W_VAC, GLO.F_SAL_R, GLO.F_REG_R,
                   VECTORFECHA.FECHAS[0].FECHA, GLO.W_VLR_LIQ, RCAL.W_VLR_LIQ});
  const Step step = n < gScript.size() ? gScript[n] : Step{};
  if (step.clearString) GLO.STRING = "";
  if (step.setStringOne) GLO.STRING = "1";
  if (step.failsRead) veks::traceReadFailure(" LECTURA FALLIDA DE PRUEBA");
  GLO.W_VLR_LIQ = step.allowed;
  addEntry(step.vernov);
}

class RestrictionRcall : public tobra::test::DbTest {
 protected:
  void SetUp() override {
    tobra::test::DbTest::SetUp();
    savedSpells_ = veks::spellsQueue();
    EMP.clear();
    EMP.EMPLEADO = "E1";
    ASE.clear();
    TNM.clear();
    TNM.HRS_DIA = 8;
    TNM.DIAS_P = 15;
    GLO.F_INICIAL = july(1);
    GLO.F_FINAL = july(15);
    freeRestrictionQueues();
    RCAL = RCAL_Values{};
    RGLO = RGLO_Values{};
    RLOC = RLOC_Values{};
    VECTORFECHA = VECTORFECHA_Group{};
    gScript.clear();
    gSeen.clear();
    // The caller's side of the protocol: concept 0100 restricted by RTDNN, employee on
    // vacation (state 2), value 1000, write flag set.
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0100";
    GLO.TAB_C.Pol_Period = "LQ002";
    GLO.TAB_C.Pol_Restric = "RTDNN";
    callerSets(2, 1000);
  }

  void TearDown() override {
    veks::setSpellsQueue(savedSpells_);
    freeRestrictionQueues();
    tobra::test::DbTest::TearDown();
  }

  void callerSets(std::uint8_t vacationState, double value) {
    GLO.W_VAC = vacationState;
    GLO.W_VLR_LIQ = value;
    GLO.STRING = "1";
  }

  void exec(const std::string& sql) { test::execSql(sql); }

  void variables(const std::vector<std::pair<std::string, std::string>>& vars) {
    test::conceptVariables(vars);
  }

  void reportedValue(bool present) {
    GLO.TAB_N.free();
    GLO.N_NVN = 0;
    if (!present) return;
    GLO.TAB_N.clearBuffer();
    GLO.TAB_N.CONCEPTO = "0100";
    GLO.TAB_N.VALOR = 50000;
    GLO.TAB_N.HORAS = 8;
    GLO.TAB_N.add();
    GLO.N_NVN = 1;
  }

  // Two spells: 3 to 5 July and 10 to 12 July, each in state 7; the first day of each
  // spell's vector tells the vectors apart.
  void twoSpells() {
    spells_.free();
    const int days[2][2] = {{3, 6}, {10, 13}};
    for (const auto& d : days) {
      spells_.clearBuffer();
      spells_.RECORD.F_SAL_R = july(d[0]);
      spells_.RECORD.F_REG_R = july(d[1]);
      spells_.W_VAC = 7;
      spells_.VECTORFECHA[0].FECHA = july(d[0]);
      spells_.add();
    }
    veks::setSpellsQueue(&spells_);
    callerSets(9, 1000);
  }

  veks::GLOQVAC_Queue spells_;
  const veks::GLOQVAC_Queue* savedSpells_ = nullptr;
};

TEST_F(RestrictionRcall, TableHoldsTheTwentySevenCodesAndTheirProcedures) {
  const std::vector<std::string_view> want = {
      "RTDNC", "RTDNN", "RTDNP", "RTDSC", "RTDSN", "RTDSP", "RTGEN", "RTNNC", "RTNNN",
      "RTNNP", "RTNSC", "RTNSN", "RTNSP", "RTPNC", "RTPNI", "RTPNN", "RTPNP", "RTPSC",
      "RTPSN", "RTPSP", "RTTNP", "RTVNC", "RTVNN", "RTVNP", "RTVSC", "RTVSN", "RTVSP"};
  EXPECT_EQ(restrictionCodes(), want);
  // Every code has its procedure.
  for (std::string_view code : restrictionCodes())
    EXPECT_NE(restrictionProcedureFor(code), nullptr) << code;
  EXPECT_EQ(restrictionProcedureFor("rtgen "), &RTGEN);
  EXPECT_EQ(restrictionProcedureFor("RTPNN"), &RTPNN);
  EXPECT_EQ(restrictionProcedureFor("RTVSP"), &RTVSP);
  EXPECT_FALSE(setRestrictionProcedure("RTXYZ", scriptedProcedure));

  {
    ScopedRestrictionProcedure scoped("rtdnn", scriptedProcedure);
    ASSERT_TRUE(scoped.registered());
    EXPECT_EQ(restrictionProcedureFor("RTDNN  "), &scriptedProcedure);  // trailing blanks, case
    EXPECT_EQ(restrictionProcedureFor(" RTDNN"), nullptr);  // a leading blank names none
  }
  EXPECT_EQ(restrictionProcedureFor("RTDNN"), &RTDNN);  // put back as it was
}

TEST_F(RestrictionRcall, EarlyExitsStopSwitchAndReportedValues) {
  ScopedRestrictionProcedure scoped("RTDNN", scriptedProcedure);
  struct Case {
    const char* what;
    std::int32_t stopSwitch;
    const char* rsptNRep;
    bool reported;
    bool procedureRuns;
    const char* flag;
    double value;
  };
  // The scripted procedure allows 400.
  const std::vector<Case> cases = {
      {"stop switch withholds", 1, "", false, false, "", 1000},
      {"stop switch beats reported values", 1, "S", true, false, "", 1000},
      {"reported values: the whole value", 0, "S", true, false, "1", 1000},
      {"switch trimmed and in any case", 0, " s", true, false, "1", 1000},
      {"switch without reported values", 0, "S", false, true, "1", 400},
      {"reported values without the switch", 0, "N", true, true, "1", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    variables({{"Rt:RsptNRep", c.rsptNRep}});
    reportedValue(c.reported);
    RT.N_RCALL = c.stopSwitch;
    gScript = {{400}};
    gSeen.clear();
    callerSets(2, 1000);
    RCALL();
    EXPECT_EQ(gSeen.size(), c.procedureRuns ? 1u : 0u);
    EXPECT_EQ(GLO.STRING.raw(), c.flag);
    EXPECT_EQ(GLO.W_VLR_LIQ, c.value);
    EXPECT_EQ(QRCALL.records(), 0u);
  }
}

TEST_F(RestrictionRcall, GroupingRuleValuesTheGroupingsHours) {
  ScopedRestrictionProcedure scoped("RTDNN", scriptedProcedure);
  exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('HB','0001','+',100)");
  veks::O_CARGARCAD();
  variables({{"Rt:Agrup_Cpt_BH", "HB"}});
  struct Case {
    const char* what;
    double hours;
    double daysPerPeriod;
    const char* policy;
    std::int16_t condPer;
    const char* aseConcept;
    bool procedureRuns;
    const char* flag;
    double value;
  };
  // Grouping hours in the run x value / (days x hours a day); the procedure allows 400.
  const std::vector<Case> cases = {
      // 1000 x 60 / (15 x 8) = 1000 x 0.5 = 500.
      {"60 of 120 hours", 60, 15, "LQ002", 0, "", false, "1", 500},
      {"no hours withhold", 0, 15, "LQ002", 0, "", false, "", 1000},
      // 15 x 0 days: no period to share, withheld rather than divided by zero.
      {"payroll type without days", 60, 0, "LQ002", 0, "", false, "", 1000},
      {"association concept of LQ012: the procedure", 60, 15, "LQ012", 1, "0100", true, "1", 400},
      {"LQ012 without an association condition", 60, 15, "LQ012", 0, "0100", false, "1", 500},
      {"LQ012 without an association concept", 60, 15, "LQ012", 1, "", false, "1", 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GLO.QMLQ.free();
    GLO.QMLQ_OWNER = QueueOwner{};
    GLO.QMLQ.clearBuffer();
    GLO.QMLQ.CONCEPTO = "0001";
    GLO.QMLQ.HORAS = c.hours;
    GLO.QMLQ.add();
    TNM.DIAS_P = c.daysPerPeriod;
    GLO.TAB_C.Pol_Period = c.policy;
    ASE.COND_PER = c.condPer;
    ASE.CONCEPTO = c.aseConcept;
    gScript = {{400}};
    gSeen.clear();
    callerSets(2, 1000);
    RCALL();
    EXPECT_EQ(gSeen.size(), c.procedureRuns ? 1u : 0u);
    EXPECT_EQ(GLO.STRING.raw(), c.flag);
    EXPECT_EQ(GLO.W_VLR_LIQ, c.value);
    EXPECT_TRUE(std::isfinite(GLO.W_VLR_LIQ));
  }
}

TEST_F(RestrictionRcall, SeveralSpellsRunTheProcedureOncePerSpell) {
  ScopedRestrictionProcedure scoped("RTDNN", scriptedProcedure);
  twoSpells();
  gScript = {{300}, {200}};
  RCALL();
  ASSERT_EQ(gSeen.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i + 1);
    const Seen& s = gSeen[i];
    EXPECT_EQ(s.REGQVAC, static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(s.locWVac, 9);
    EXPECT_EQ(s.gloWVac, 7);  // the spell's own state
    EXPECT_EQ(s.salR, i == 0 ? july(3) : july(10));
    EXPECT_EQ(s.regR, i == 0 ? july(6) : july(13));
    EXPECT_EQ(s.firstVectorDay, july(3));  // the first spell's vector for every spell
    EXPECT_EQ(s.rcalValue, 1000);
  }
  EXPECT_EQ(gSeen[0].valueIn, 1000);
  EXPECT_EQ(gSeen[1].valueIn, 300);  // not reset between the spells
  // 300 + 200.
  EXPECT_EQ(GLO.W_VLR_LIQ, 500);
  EXPECT_EQ(GLO.STRING.raw(), "1");
  EXPECT_EQ(GLO.W_VAC, 9);
  EXPECT_EQ(RGLO.REGQVAC, 2);
  EXPECT_EQ(RLOC.W_VAC, 9);
  EXPECT_EQ(GLO.F_SAL_R, july(10));  // the last spell's dates stay
  EXPECT_EQ(GLO.F_REG_R, july(13));
  EXPECT_EQ(QRCALL.records(), 0u);
}

TEST_F(RestrictionRcall, SumRuleOverTwoSpells) {
  ScopedRestrictionProcedure scoped("RTDNN", scriptedProcedure);
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::vector<Step> script;
    const char* flag;
    double value;
  };
  const std::vector<Case> cases = {
      {"both spells paid: 300 + 200", {{300}, {200}}, "1", 500},
      {"second spell not paid: 300", {{300}, {200, 0}}, "1", 300},
      // The first spell's procedure clears the flag and nobody sets it again: both entries
      // carry a blank flag, the value stays as the last procedure left it (200).
      {"flag cleared by the first spell", {{300, 1, true}, {200}}, "", 200},
      {"flag set again by the second spell", {{300, 1, true}, {200, 1, false, true}}, "1", 200},
      // -50 + 30 = -20, not more than 0.
      {"sum not positive", {{-50}, {30}}, "", 30},
      {"a value that is not a number withholds", {{inf}, {200}}, "", 200},
      {"the last value not a number is not left", {{300, 0}, {inf}}, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    twoSpells();
    gScript = c.script;
    gSeen.clear();
    RCALL();
    EXPECT_EQ(gSeen.size(), 2u);
    EXPECT_EQ(GLO.STRING.raw(), c.flag);
    EXPECT_EQ(GLO.W_VLR_LIQ, c.value);
  }
}

// A read that fails while the value is restricted, for any spell, withholds the whole value: the
// restricted value would rest on rows that were not read. The row saying so is always written.
TEST_F(RestrictionRcall, AReadThatFailsWhileRestrictingWithholdsTheValue) {
  ScopedRestrictionProcedure scoped("RTDNN", scriptedProcedure);
  struct Case {
    const char* what;
    std::vector<Step> script;
    const char* flag;
  };
  const std::vector<Case> cases = {
      {"no failure: 300 + 200", {{300}, {200}}, "1"},
      {"the first spell's read fails", {{300, 1, false, false, true}, {200}}, ""},
      {"the second spell's read fails", {{300}, {200, 1, false, false, true}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearTrace();
    twoSpells();
    gScript = c.script;
    gSeen.clear();
    RCALL();
    EXPECT_EQ(gSeen.size(), 2u);
    EXPECT_EQ(GLO.STRING.raw(), c.flag);
    const std::vector<std::string> rows = traceRows();
    const bool failed = *c.flag == '\0';
    EXPECT_EQ(rows.size(), failed ? 2u : 0u);
    if (failed)
      EXPECT_EQ(rows.back(),
                " RCALL LECTURA FALLIDA, NO SE LIQUIDA CONCEPTO 0100 EMPLEADO E1 Tbc:Pol_Restric "
                "RTDNN");
  }
}

TEST_F(RestrictionRcall, CodeThatNamesNoProcedureWithholdsAndIsTraced) {
  struct Case {
    const char* what;
    const char* code;
    bool severalSpells;
    std::size_t rows;
  };
  // Trace off (no Debug variable): the row is written all the same, once per procedure call.
  const std::vector<Case> cases = {
      {"unknown code", "RTXYZ", false, 1},
      {"known code whose row is empty", "rtgen", false, 1},
      {"unknown code, once per spell", "RTXYZ", true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearTrace();
    GLO.TAB_C.Pol_Restric = c.code;
    if (c.severalSpells)
      twoSpells();
    else
      callerSets(2, 1000);
    {
      ScopedRestrictionProcedure empty("RTGEN", nullptr);
      RCALL();
    }
    EXPECT_EQ(GLO.STRING.raw(), "");  // the caller posts nothing
    EXPECT_EQ(GLO.W_VLR_LIQ, 1000);
    const std::string row = "Politica de Restricción " + rt::trim(c.code) +
                            " No encontrada  Liquidacion Concepto 0100";
    EXPECT_EQ(traceRows(), std::vector<std::string>(c.rows, row));
  }
}

TEST_F(RestrictionRcall, TraceSwitchFromTheConceptsDebugVariable) {
  ScopedRestrictionProcedure scoped("RTDNN", scriptedProcedure);
  struct Case {
    const char* debug;
    std::size_t vectorRows;
    bool traced;
  };
  const std::vector<Case> cases = {{"", 0, false}, {"1", 0, true}, {"2", 90, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.debug);
    clearTrace();
    variables({{"Debug", c.debug}});
    twoSpells();
    gScript = {{300}, {200}};
    RCALL();
    EXPECT_EQ(RT.DEBUG, static_cast<std::uint8_t>(rt::toInt(c.debug)));
    const std::vector<std::string> rows = traceRows();
    std::size_t vectorRows = 0;
    for (const std::string& r : rows)
      if (r.rfind(" VECTORFECHA ", 0) == 0) ++vectorRows;
    EXPECT_EQ(vectorRows, c.vectorRows);  // the first spell's 90 slots only
    ASSERT_EQ(!rows.empty(), c.traced);
    if (c.traced) {
      EXPECT_EQ(rows.front(), "");
      ASSERT_GE(rows.size(), 2u);
      EXPECT_EQ(rows[1].rfind(" Inicia Recall glo:w_vac 9", 0), 0u) << rows[1];
      EXPECT_EQ(rows.back(), "");
    }
  }
}

}  // namespace
}  // namespace tobra::restriction
