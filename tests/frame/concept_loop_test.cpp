// O_CPTOS: the concept loop, its filters, the union step and the benefit-template update.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/dispatch.h"
#include "frame/run_context.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/employee_vars.h"
#include "platform/data/tables/groupings.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/ui.h"
#include "platform/veks/call_log.h"
#include "platform/veks/groupings.h"
#include "platform/veks/settings.h"
#include "support/db_fixture.h"

namespace tobra::frame {
namespace {

// What a calculation procedure finds when the loop calls it.
struct Seen {
  std::string cpt;
  std::string policy;
  std::string restriction;
  int prorating = 0;
  std::string rounding;
  int sinnConPer = 0;
  Day finalDate = 0;
  double valueRegister = 0;
  std::string noveltyBuffer;
  std::string section;
};
std::vector<Seen> seen;
double postValue = 0;  // a value the procedure posts into GLO:QMLQ for its concept

void recordingProcedure() {
  seen.push_back({GLO.TAB_C.Concepto.trim(), GLO.TAB_C.Pol_Period.trim(),
                  GLO.TAB_C.Pol_Restric.trim(), GLO.TAB_C.PromProrrateo,
                  GLO.TAB_C.Redondeo.trim(), MOD.SINN_CON_PER, GLO.F_FINAL, GLO.W_VLR_LIQ,
                  GLO.TAB_N.CONCEPTO.trim(), EMP.SECCION.trim()});
  GLO.W_VLR_LIQ = 777;  // left behind: the next concept must start from 0
  if (postValue != 0) {
    GLO.QMLQ.clearBuffer();
    GLO.QMLQ.CONCEPTO = GLO.TAB_C.Concepto;
    GLO.QMLQ.VALOR = postValue;
    GLO.QMLQ.add();
  }
}

class FrameConceptLoop : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    for (const char* code : {"LQ001", "LQ003", "LQ026", "LQ67S"})
      procs.emplace_back(std::make_unique<ScopedProcedure>(code, &recordingProcedure));
    reset();
  }
  // The starting state of one case: an employee of an ordinary run, the run's settings at their
  // defaults, no concept variables.
  void reset() {
    std::string error;
    ASSERT_TRUE(data::connection()->exec("DELETE FROM CVR; DELETE FROM EMV", error)) << error;
    resetGlobals();
    veks::invalidateRunCaches();
    seen.clear();
    postValue = 0;
    VSY.clear();
    VSY.POL_03 = "LQ003";   // the reported-values policy
    VSY.CPTO_BAS = "0001";  // the basic salary
    EMP.clear();
    EMP.EMPLEADO = "E1";
    EMP.CCOSTO = "CC1";
    EMP.SECCION = "ORIG";
    QESE.free();
    ctx.LOC.QEMPC.free();
    // The run's settings at their defaults.
    ctx.LOC.LQE_NORMAL = "N";
    ctx.LOC.LIQNORMAL = "S";
    ctx.LOC.SOLOLQD = "S";
    ctx.LOC.CTROLRET = "N";
    MOD.CPAGPERVAC = "N";
    ctx.LOC.CPAGPERADC = "N";
    ctx.LOC.CPAGPERNOR = "N";
    ctx.LOC.VALIDACPTSS = "LQ67S";
    ctx.LOC.REDONDEO = "";
    GLO.TIPNMN = "N";
    GLO.F_FINAL = rt::date(6, 30, 2024);
  }
  void TearDown() override {
    while (!procs.empty()) procs.pop_back();  // restored in reverse order
    GLO.TAB_C.free();
    GLO.TAB_N.free();
    GLO.QMLQ.free();
    QESE.free();
    test::DbTest::TearDown();
  }

  void concepts(const std::vector<std::pair<const char*, const char*>>& rows) {
    GLO.TAB_C.free();
    for (const auto& [code, policy] : rows) {
      GLO.TAB_C.clearBuffer();
      GLO.TAB_C.Concepto = code;
      GLO.TAB_C.Descripcion = code;
      GLO.TAB_C.Pol_Period = policy;
      GLO.TAB_C.Pol_Restric = "RTDNP";
      GLO.TAB_C.add();
    }
    GLO.N_CPT = static_cast<std::int32_t>(rows.size());
  }
  // A concept variable; `forget` false leaves the forgetting of what the run kept to the write.
  void variable(const char* cpt, const char* name, const char* value, bool forget = true) {
    CVR.clear();
    CVR.CONCEPTO = cpt;
    CVR.RELACION = "No";
    CVR.ARGUMENTO = "No";
    CVR.VARIABLE_ = name;
    CVR.DATO = value;
    ASSERT_EQ(CVR.add(), 0);
    if (forget) veks::invalidateRunCaches();
  }
  void novelty(const char* cpt) {
    GLO.TAB_N.clearBuffer();
    GLO.TAB_N.CONCEPTO = cpt;
    GLO.TAB_N.VALOR = 10;
    GLO.TAB_N.add();
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }
  void run() {
    rt::ScriptedUi ui;
    rt::ScopedHostUi use(ui);
    ctx.O_CPTOS();
  }

  std::vector<std::unique_ptr<ScopedProcedure>> procs;
  RunContext ctx{""};
};

// Run kind x Ret# x settings x variables -> skipped, or dispatched under which policy.
TEST_F(FrameConceptLoop, FiltersByRunKindRetirementSettingsAndVariables) {
  struct Case {
    const char* what;
    const char* kind = "N";
    int ret = 0;
    int retempv = 0;
    int agreement = 0;
    bool novelties = false;  // a novelty of concept 0100 in GLO:TAB_N
    std::vector<std::pair<const char*, const char*>> settings = {};  // run-context settings
    std::vector<std::pair<const char*, const char*>> vars = {};      // variables of concept 0100
    const char* policy = "LQ001";                               // the entry's own code
    const char* want;        // policy seen by the procedure; nullptr = skipped
    int sinn = 1;            // GLO:SINN_CON_PER seen
    const char* restriction = "RTDNP";
  };
  const std::vector<Case> cases = {
      {.what = "ordinary run, own policy", .want = "LQ001"},
      {.what = "blank policy is skipped", .policy = "", .want = nullptr},
      // Kind V: every concept under the reported-values policy, bypassing its conditioner
      // only when LiqNormal is not "S".
      {.what = "V, LiqNormal N", .kind = "V", .novelties = true,
       .settings = {{"LIQNORMAL", "N"}}, .want = "LQ003", .sinn = 0},
      {.what = "V without novelties", .kind = "V", .want = nullptr},
      {.what = "V, Politica names LQ", .kind = "V", .vars = {{"Politica", "lq026"}},
       .want = "LQ026"},
      {.what = "V, Politica without LQ", .kind = "V", .novelties = true,
       .vars = {{"Politica", "XX026"}}, .want = "LQ003"},
      {.what = "V, conditioner not met", .kind = "V", .novelties = true,
       .settings = {{"CONPER", "1"}}, .vars = {{"Politica", "LQ026"}}, .want = "LQ003"},
      {.what = "D, ForzaNormal", .kind = "d", .vars = {{"ForzaNormal", " s "}}, .want = "LQ001"},
      {.what = "D, no ForzaNormal", .kind = "D", .novelties = true, .want = "LQ003"},
      {.what = "D, Politica is for V only", .kind = "D", .novelties = true,
       .vars = {{"Politica", "LQ026"}}, .want = "LQ003"},
      // Ret# 2: only under a retirement control mode.
      {.what = "Ret 2, CtrolRet N", .ret = 2, .want = nullptr},
      {.what = "Ret 2, CtrolRet h", .ret = 2, .settings = {{"CTROLRET", "h"}}, .want = "LQ001"},
      // Ret# 1 outside an agreement payroll.
      {.what = "Ret 1 without novelties", .ret = 1, .want = nullptr},
      {.what = "Ret 1, Lqe:Normal N", .ret = 1, .novelties = true, .want = "LQ003", .sinn = 0,
       .restriction = ""},
      {.what = "Ret 1, Lqe:Normal S, other concept", .ret = 1, .novelties = true,
       .settings = {{"LQE_NORMAL", "S"}, {"CTROLRET", "X"}}, .want = "LQ001", .sinn = 0,
       .restriction = ""},
      {.what = "Ret 1, Lqe:Normal lower s is not S", .ret = 1, .novelties = true,
       .settings = {{"LQE_NORMAL", "s"}}, .want = "LQ003", .sinn = 0, .restriction = ""},
      // Ret# 1 in an agreement payroll.
      {.what = "agreement, Lqe:LiqNov S", .ret = 1, .retempv = 1, .agreement = 1,
       .novelties = true, .settings = {{"LIQNORMAL", "N"}}, .vars = {{"Lqe:LiqNov", "S"}},
       .want = "LQ003"},
      {.what = "agreement, Lqe:LiqNov lower s", .ret = 1, .retempv = 1, .agreement = 1,
       .novelties = true, .settings = {{"LIQNORMAL", "N"}}, .vars = {{"Lqe:LiqNov", "s"}},
       .want = "LQ001"},
      {.what = "agreement, not accepted", .ret = 1, .agreement = 1, .novelties = true,
       .want = nullptr},
      {.what = "agreement, accepted", .ret = 1, .retempv = 1, .agreement = 1, .novelties = true,
       .want = "LQ001", .restriction = ""},
      // Payment switches.
      {.what = "P, PagVac N", .kind = "P", .settings = {{"CPAGPERVAC", "S"}},
       .vars = {{"PagVac", "N"}}, .want = nullptr},
      {.what = "P, PagVac I, NPagCptoN S", .kind = "P", .settings = {{"CPAGPERVAC", "S"}},
       .vars = {{"PagVac", "i"}, {"NPagCptoN", "S"}}, .want = nullptr},
      {.what = "P, PagVac I", .kind = "P", .settings = {{"CPAGPERVAC", "S"}},
       .vars = {{"PagVac", "I"}}, .want = "LQ001"},
      {.what = "P, switch off", .kind = "P", .vars = {{"PagVac", "N"}}, .want = "LQ001"},
      {.what = "D, NPagCptoA S", .kind = "D", .novelties = true,
       .settings = {{"CPAGPERADC", "S"}}, .vars = {{"NPagCptoA", "S"}}, .want = nullptr},
      {.what = "D, retired, SoloLqd: NPagCptoD decides", .kind = "D", .ret = 1, .novelties = true,
       .settings = {{"CPAGPERADC", "S"}}, .vars = {{"NPagCptoA", "S"}}, .want = "LQ003",
       .sinn = 0},
      {.what = "D, retired, NPagCptoD S", .kind = "D", .ret = 1, .novelties = true,
       .settings = {{"CPAGPERADC", "S"}}, .vars = {{"NPagCptoD", "S"}}, .want = nullptr},
      {.what = "V, switch on, NPagCptoN S", .kind = "V", .novelties = true,
       .settings = {{"CPAGPERADC", "S"}}, .vars = {{"NPagCptoN", "S"}}, .want = "LQ003"},
      {.what = "V, switch on, no NPagCptoN", .kind = "V", .novelties = true,
       .settings = {{"CPAGPERADC", "S"}}, .want = nullptr},
      {.what = "V, switch off, NPagCptoV S", .kind = "V", .novelties = true,
       .vars = {{"NPagCptoV", "S"}}, .want = nullptr},
      {.what = "N, SoloNVN without values", .vars = {{"SoloNVN", "S"}}, .want = nullptr},
      {.what = "N, SoloNVN with values", .novelties = true, .vars = {{"SoloNVN", "S"}},
       .want = "LQ001"},
      {.what = "N, CPagPerNorm and NPagCptoN", .settings = {{"CPAGPERNOR", "S"}},
       .vars = {{"NPagCptoN", "S"}}, .want = nullptr},
      // Only-paid control and novelty origin.
      {.what = "MnjSoloPag without SoloPag", .vars = {{"MnjSoloPag", "S"}}, .want = nullptr},
      {.what = "MnjSoloPag with SoloPag", .vars = {{"MnjSoloPag", "S"}, {"SoloPag", "s"}},
       .want = "LQ001"},
      {.what = "Origen N, not by origin", .novelties = true, .vars = {{"Origen", "N"}},
       .want = nullptr},
      {.what = "Origen N, no novelties", .vars = {{"Origen", "n"}, {"LIQ:NOVREPORIG", "S"}},
       .want = nullptr},
      {.what = "Origen N with novelties", .novelties = true,
       .vars = {{"Origen", "N"}, {"LIQ:NOVREPORIG", "S"}}, .want = "LQ001"},
      // Vacation-in-money control of a vacation-staff run (exact "S").
      {.what = "vacation in money, lower s", .kind = "P",
       .settings = {{"CTROLVACDIN", "1"}}, .vars = {{"Liq:PrdVacDin", "s"}}, .want = nullptr},
      {.what = "vacation in money, S", .kind = "P", .settings = {{"CTROLVACDIN", "1"}},
       .vars = {{"Liq:PrdVacDin", "S"}}, .want = "LQ001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    concepts({{"0100", c.policy}});
    GLO.TIPNMN = c.kind;
    ctx.LOC.Ret_n = c.ret;
    ctx.LOC.RETEMPV_n = c.retempv;
    GLO.IND_CONVENIO = c.agreement;
    GLO.TAB_N.free();
    GLO.N_NVN = 0;
    if (c.novelties) novelty("0100");
    for (const auto& [name, value] : c.settings) {
      const std::string n = name;
      if (n == "LIQNORMAL") ctx.LOC.LIQNORMAL = value;
      else if (n == "LQE_NORMAL") ctx.LOC.LQE_NORMAL = value;
      else if (n == "CTROLRET") ctx.LOC.CTROLRET = value;
      else if (n == "CONPER") ctx.LOC.CONPER = 1;
      else if (n == "CPAGPERVAC") MOD.CPAGPERVAC = value;
      else if (n == "CPAGPERADC") ctx.LOC.CPAGPERADC = value;
      else if (n == "CPAGPERNOR") ctx.LOC.CPAGPERNOR = value;
      else if (n == "CTROLVACDIN") ctx.LOC.CTROLVACDIN = value;
      else FAIL() << n;
    }
    for (const auto& [name, value] : c.vars) variable("0100", name, value);
    run();
    if (c.want == nullptr) {
      EXPECT_TRUE(seen.empty());
      continue;
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].policy, c.want);
    EXPECT_EQ(seen[0].sinnConPer, c.sinn);
    EXPECT_EQ(seen[0].restriction, c.restriction);
  }
}

TEST_F(FrameConceptLoop, BasicSalaryOfARetiredEmployeeUnderControlX) {
  // Lqe:Normal "S" with liq:CtrolRet "X": only the basic-salary concept 0001 is rewritten.
  concepts({{"0001", "LQ001"}, {"0100", "LQ001"}});
  ctx.LOC.Ret_n = 1;
  ctx.LOC.LQE_NORMAL = "S";
  ctx.LOC.CTROLRET = " x";
  novelty("0001");
  run();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].policy, "LQ003");
  EXPECT_EQ(seen[1].policy, "LQ001");
}

// An agreement cycle: every concept finds the agreement's seniority (EMPV, 11 June 2024) in the
// employee's record, not the master's (2010), even after an earlier concept moved it; outside
// an agreement cycle the master's date stays.
std::vector<Day> senioritySeen;
void seniorityProcedure() {
  senioritySeen.push_back(EMP.F_ANTIGUEDAD);
  EMP.F_ANTIGUEDAD = rt::date(1, 1, 1999);  // a procedure that moves it for its own count
}

TEST_F(FrameConceptLoop, AnAgreementCyclePaysEveryConceptOnTheAgreementsSeniority) {
  const ScopedProcedure seniority("LQ006", &seniorityProcedure);
  concepts({{"0100", "LQ006"}, {"0200", "LQ006"}});
  GLO.IND_CONVENIO = 1;
  GLO.CONVENIO = "C1";
  EMPV.clear();
  EMPV.EMPLEADO = "E1";
  EMPV.CONVENIO = "C1";
  EMPV.F_ANTIGUEDAD = rt::date(6, 11, 2024);
  EMP.F_ANTIGUEDAD = rt::date(1, 15, 2010);
  ctx.LOC.LIQCONV = 1;
  senioritySeen.clear();
  run();
  EXPECT_EQ(senioritySeen, (std::vector<Day>{rt::date(6, 11, 2024), rt::date(6, 11, 2024)}));
  // The normal cycle leaves the employee's own date to each concept.
  ctx.LOC.LIQCONV = 0;
  GLO.IND_CONVENIO = 0;
  EMP.F_ANTIGUEDAD = rt::date(1, 15, 2010);
  senioritySeen.clear();
  run();
  ASSERT_EQ(senioritySeen.size(), 2u);
  EXPECT_EQ(senioritySeen[0], rt::date(1, 15, 2010));
}

TEST_F(FrameConceptLoop, EachConceptStartsFromItsOwnEntryAndClearedRegisters) {
  concepts({{"0100", "LQ001"}, {"0200", "RTDNP"}, {"0300", "LQ026"}});
  novelty("0300");
  ASSERT_EQ(GLO.TAB_N.get(1), 0);  // a novelty left in the buffer
  variable("0100", "PROMPRORRATEO", "1");
  variable("0100", "REDONDEO", "T");
  variable("0300", "REDONDEO", "");
  ctx.LOC.REDONDEO = "D";
  ctx.LOC.F_VCMT_CONTR_F = rt::date(6, 20, 2024);
  GLO.TIPNMN = "V";  // first employee: everything under the reported-values policy
  ctx.LOC.LIQNORMAL = "N";
  run();
  // The employee has a novelty, so every concept is liquidated by the reported-values policy.
  ASSERT_EQ(seen.size(), 3u);
  for (const Seen& s : seen) EXPECT_EQ(s.policy, "LQ003");

  // The next employee in an ordinary run reads the entries unchanged.
  seen.clear();
  GLO.TIPNMN = "N";
  clearTrace();
  run();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].cpt, "0100");
  EXPECT_EQ(seen[0].policy, "LQ001");
  EXPECT_EQ(seen[0].prorating, 1);
  EXPECT_EQ(seen[0].rounding, "T");        // its own rounding code is kept
  EXPECT_EQ(seen[1].rounding, "D");        // blank: the run's "Liq:Redondeo"
  EXPECT_EQ(seen[1].valueRegister, 0.0);   // not the 777 the previous concept left
  EXPECT_EQ(seen[1].noveltyBuffer, "");    // the novelty buffer is cleared
  EXPECT_EQ(seen[1].finalDate, rt::date(6, 20, 2024));  // the contract expiry
  EXPECT_EQ(GLO.REGCPT, 1000);             // 3 of 3 entries
  // The concept whose policy names no procedure leaves its one row.
  const auto rows = traceRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], "Politica de Liquidacion RTDNP No encontrada Liquidacion Concepto 0200");
}

// The loop keeps each concept's switches for the run; a concept variable written within the
// run (no explicit forgetting here: the write itself must make them go) is read afresh.
TEST_F(FrameConceptLoop, SwitchesKeptForTheRunGoWhenAConceptVariableIsWritten) {
  concepts({{"0100", "LQ001"}, {"0200", "LQ001"}});
  variable("0100", "MnjSoloPag", "S");  // only-paid control without "SoloPag": not liquidated
  run();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].cpt, "0200");

  // The next employee: the same switches, now answered from what the loop kept.
  seen.clear();
  run();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].cpt, "0200");

  // "SoloPag" written through the data library within the run: 0100 now passes; and "PagVac"
  // set to "n" in a vacation run with the switch on skips 0200, which had no such variable.
  variable("0100", "SoloPag", " s", false);
  variable("0200", "PagVac", "n", false);
  GLO.TIPNMN = "p";
  MOD.CPAGPERVAC = "S";
  seen.clear();
  run();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].cpt, "0100");
  EXPECT_EQ(seen[0].policy, "LQ001");
}

TEST_F(FrameConceptLoop, RunWideTraceSwitchServesOnlyTheFirstConceptWithoutItsOwn) {
  // Concepts 0100 and 0200 are not liquidated by origin; the line is written only under the
  // concept's trace switch: the run-wide "Liq:Debug" stands in for 0100 only.
  concepts({{"0100", "LQ001"}, {"0200", "LQ001"}, {"0300", "LQ001"}});
  for (const char* c : {"0100", "0200", "0300"}) variable(c, "Origen", "N");
  variable("0300", "Debug", "1");
  ctx.LOC.DEBUG = 1;
  run();
  std::vector<std::string> origin;
  for (const std::string& r : traceRows())
    if (r.find("No liquidado por Origen") != std::string::npos) origin.push_back(r);
  ASSERT_EQ(origin.size(), 2u);
  EXPECT_EQ(origin[0], " Concepto 0100 No liquidado por Origen");
  EXPECT_EQ(origin[1], " Concepto 0300 No liquidado por Origen");
}

TEST_F(FrameConceptLoop, SocialSecurityEnrolmentOfTheContributionPolicy) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> vars = {};
    bool dispatched;
  };
  const std::vector<Case> cases = {
      {"service list", {{"EssEpr", "eps01"}, {"EssSrv", "AFP,EPS"}, {"RevVarSer", "S"}}, true},
      {"list without RevVarSer", {{"EssEpr", "EPS01"}, {"EssSrv", "AFP,EPS"}}, false},
      {"equal service", {{"EssEpr", "EPS01"}, {"EssSrv", " eps"}}, true},
      {"other entity", {{"EssEpr", "EPS02"}, {"EssSrv", "EPS"}}, false},
      {"any entity", {{"TpPlt", "u"}, {"EssEpr", "EPS02"}, {"EssSrv", "EPS"}}, true},
      {"no matching service", {{"TpPlt", "U"}, {"EssSrv", "ARL"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    concepts({{"0100", "lq67s"}});
    QESE.clearBuffer();
    QESE.EMP_SS = "AFP09";
    QESE.SERVICIO = "AFP";
    QESE.add();
    QESE.EMP_SS = "EPS01";
    QESE.SERVICIO = "EPS";
    QESE.add();
    for (const auto& [name, value] : c.vars) variable("0100", name, value);
    run();
    EXPECT_EQ(seen.size(), c.dispatched ? 1u : 0u);
  }
}

TEST_F(FrameConceptLoop, UnionStepSetsTheSectionFromTheEmployeeVariable) {
  struct Case {
    const char* what;
    const char* unions;  // EMV:DATO of the employee's union variable; nullptr = no row
    const char* sections;
    const char* want;
  };
  const std::vector<Case> cases = {
      {"first listed union inside the sections", "S9, S22 ,S1", "XS1-S22Y", "S22"},
      {"a code inside a longer code", "s1", "AS12", "s1"},
      {"none occurs", "S7,S8", "S1S2", "NA"},
      {"no row", nullptr, "S1", "NA"},
      {"blank list", "  ", "S1", "NA"},
  };
  // With the call log on, both texts of the step are the library's answers, each its own.
  for (const bool logged : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (logged ? ", call log on" : ""));
      reset();
      concepts({{"0100", "LQ001"}, {"0200", "LQ001"}});
      variable("0100", "EMVSindicato", "SINDICATOS");
      variable("0100", "EMVSeccion", c.sections);
      if (c.unions != nullptr) {
        EMV.clear();
        EMV.EMPLEADO = "E1";
        EMV.VARIABLE_ = "SINDICATOS";
        EMV.DATO = c.unions;
        ASSERT_EQ(EMV.add(), 0);
      }
      veks::setCallLog(logged);
      run();
      veks::setCallLog(false);
      veks::clearCallLog();
      ASSERT_EQ(seen.size(), 2u);
      EXPECT_EQ(seen[0].section, c.want);
      EXPECT_EQ(seen[1].section, c.want);  // kept for the following concepts
      EXPECT_EQ(ctx.LOC.QSIND.records(), 0u);
      EXPECT_EQ(GLO.QTX.records(), 0u);
    }
  }
}

TEST_F(FrameConceptLoop, GroupingWithAPositiveValueBlocksTheConcept) {
  CAD.clear();
  CAD.AGRUPACION = "GV";
  CAD.CONCEPTO = "0500";
  CAD.SIGNO = "+";
  CAD.PORCENT = 100;
  ASSERT_EQ(CAD.add(), 0);
  GLO.QCAD.free();
  veks::groupingsChanged();
  struct Case {
    double value;  // the run's movement of member 0500
    bool dispatched;
  };
  for (const Case& c : std::vector<Case>{{-10, true}, {0, true}, {10, false}}) {
    SCOPED_TRACE(c.value);
    seen.clear();
    concepts({{"0100", "LQ001"}});
    variable("0100", "ValidaCptos", "GV");
    GLO.QMLQ.free();
    GLO.QMLQ.clearBuffer();
    GLO.QMLQ.CONCEPTO = "0500";
    GLO.QMLQ.VALOR = c.value;
    GLO.QMLQ.add();
    run();
    EXPECT_EQ(seen.size(), c.dispatched ? 1u : 0u);
    std::string error;
    ASSERT_TRUE(data::connection()->exec("DELETE FROM CVR", error)) << error;
    veks::invalidateRunCaches();
  }
}

TEST_F(FrameConceptLoop, LiquidatedValueOfACalculatedTemplateConceptIsStored) {
  GLO.HSLCNMED = "PB01 ";
  for (const auto& [cpt, calculated] :
       std::vector<std::pair<const char*, const char*>>{{"0100", "1"}, {"0200", "0"}}) {
    EMPC.clear();
    EMPC.EMPLEADO = "E1";
    EMPC.CNSEMPB = "PB01";
    EMPC.CONCEPTO = cpt;
    EMPC.CALCULADO = calculated;
    EMPC.VALORLIQ = -1;
    ASSERT_EQ(EMPC.add(), 0);
    ctx.LOC.QEMPC.clearBuffer();
    ctx.LOC.QEMPC.EMPLEADO = "E1";
    ctx.LOC.QEMPC.CNSEMPB = "PB01";
    ctx.LOC.QEMPC.CONCEPTO = cpt;
    ctx.LOC.QEMPC.CALCULADO = calculated;
    ctx.LOC.QEMPC.add();
  }
  // An earlier movement of 0100 in the run (50) and the one the procedure posts (100).
  GLO.QMLQ.clearBuffer();
  GLO.QMLQ.CONCEPTO = "0100";
  GLO.QMLQ.VALOR = 50;
  GLO.QMLQ.add();
  postValue = 100;
  concepts({{"0100", "LQ001"}, {"0200", "LQ001"}});
  run();
  ASSERT_EQ(seen.size(), 2u);
  struct Want {
    const char* cpt;
    double valorliq;
  };
  // 0100: 50 + 100 = 150; 0200 is not calculated and keeps its -1.
  for (const Want& w : std::vector<Want>{{"0100", 150}, {"0200", -1}}) {
    SCOPED_TRACE(w.cpt);
    EMPC.clear();
    EMPC.EMPLEADO = "E1";
    EMPC.CNSEMPB = "PB01";
    EMPC.CONCEPTO = w.cpt;
    ASSERT_EQ(EMPC.get(EMPC.EMPCLLAVE), 0);
    EXPECT_DOUBLE_EQ(EMPC.VALORLIQ, w.valorliq);
  }
}

}  // namespace
}  // namespace tobra::frame
