// The novelty table of the routed employee on a fixture database: the load controls (sending
// module, dates, agreement, retirement, settlement detail), the entry's fields and the
// write-back of a skipped retired employee's novelty.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/run_context.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/novelties.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/walk_tables.h"
#include "platform/runtime/dates.h"
#include "platform/veks/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"

namespace tobra::frame {

namespace {

// The run's period: June 1 to 15, 2024. Module codes: vacation "VA", hiring and termination
// "VI", shift rotation "TU".
const Day kFrom = rt::date(6, 1, 2024);
const Day kTo = rt::date(6, 15, 2024);
const Day kRetired = rt::date(6, 10, 2024);

class FrameNovelties : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::setRunIdentity("01", "Q1", "2024", "06", "01");
    GLO.F_INICIAL = kFrom;
    GLO.F_FINAL = kTo;
    GLO.TIPNMN = "N";
    VSY.clear();
    VSY.ENVIO_VACAC = "VA";
    VSY.ENVIO_VIN = "VI";
    VSY.ENVIO_TURNO = "TU";
    CPR.clear();
    EMP.clear();
    EMP.EMPLEADO = "E1";
    EMP.F_RETIRO = kRetired;
    EMP.ALTORIESGOPENSION = 1;
    ctx.LOC.ENVIOLQE = "LQ";
    ctx.LOC.ENVIOPRO = "PR";
    ctx.LOC.TNNV_REMISION = "ADC_QUIRAN";
  }
  void TearDown() override {
    resetGlobals();
    veks::invalidateRunCaches();
    test::DbTest::TearDown();
  }

  // A novelty of the run's identity for E1, tagged by its concept.
  static void addNovelty(const char* code, const char* module, Day payDate = rt::date(6, 5, 2024),
                         const std::function<void()>& more = {}) {
    NVN.clear();
    NVN.TIPO_NOM = "01";
    NVN.CLASE_NOM = "Q1";
    NVN.ANO = "2024";
    NVN.MES = "06";
    NVN.PERIODO = "01";
    NVN.EMPLEADO = "E1";
    NVN.CONCEPTO = code;
    NVN.ENVIO = module;
    NVN.HORAS = 8;
    NVN.VALOR = 1000;
    NVN.F_P_LIQ = payDate;
    NVN.F_NOVEDAD = rt::date(6, 2, 2024);
    if (more) more();
    ASSERT_EQ(NVN.add(), 0);
  }
  static void addVariable(const char* code, const char* name, const char* value) {
    CVR.clear();
    CVR.CONCEPTO = code;
    CVR.RELACION = "No";
    CVR.ARGUMENTO = "No";
    CVR.VARIABLE_ = name;
    CVR.DATO = value;
    ASSERT_EQ(CVR.add(), 0);
  }
  static void addSettled(const char* code, Day retired) {
    LQD.clear();
    LQD.EMPLEADO = "E1";
    LQD.CONCEPTO = code;
    LQD.F_RETIRO = retired;
    ASSERT_EQ(LQD.add(), 0);
  }
  static std::string loaded() {
    std::string r;
    for (const TBN_Entry& e : GLO.TAB_N.entries()) r += (r.empty() ? "" : " ") + e.CONCEPTO.trim();
    return r;
  }

  RunContext ctx{""};
};

// One case of the load controls: the rows and settings, and the concepts loaded (in order).
struct LoadCase {
  const char* name;
  std::function<void(FrameNovelties&, RunContext&)> setUp;
  const char* expected;
};

TEST_F(FrameNovelties, LoadControls) {
  // Rows are tagged by concept; "XX" is a module code of no special meaning.
  const std::vector<LoadCase> cases = {
      {"operation 5 is never loaded",
       [](FrameNovelties&, RunContext&) {
         addNovelty("0001", "XX");
         addNovelty("0002", "XX", rt::date(6, 5, 2024), [] { NVN.OPERACION = "5"; });
       },
       "0001"},
      // A module code that is not configured names no module: a novelty without a module is
      // not taken for one (with the default blank codes every entered novelty would be dropped).
      {"blank module with a blank distribution code is loaded",
       [](FrameNovelties&, RunContext& c) {
         c.LOC.ENVIOLQE = "";
         addNovelty("0001", "");
         addNovelty("0002", "XX");
       },
       "0001 0002"},
      {"distribution and process modules are skipped",
       [](FrameNovelties&, RunContext&) {
         addNovelty("0001", "LQ");
         addNovelty("0002", "pr");
         addNovelty("0003", "XX");
       },
       "0003"},
      {"vacation module only for concepts marked for the premium",
       [](FrameNovelties&, RunContext&) {
         addVariable("0002", "Tnv:CptoPrimVac", "S");
         addNovelty("0001", "VA");
         addNovelty("0002", "VA");
       },
       "0002"},
      {"date control: a day after the period end is skipped, rotation passes",
       [](FrameNovelties&, RunContext& c) {
         c.LOC.CTLFNVN = "S";
         c.LOC.ROTADIAS = "D";
         addNovelty("0001", "XX", kTo);
         addNovelty("0002", "XX", kTo + 1);
         addNovelty("0003", "TU", kTo + 40);
         addNovelty("0004", "XX", kFrom - 1);
       },
       "0001 0003"},
      {"without the date control any date passes",
       [](FrameNovelties&, RunContext&) { addNovelty("0001", "XX", kTo + 40); }, "0001"},
      {"novelty date replaces the liquidation date in the control",
       [](FrameNovelties&, RunContext& c) {
         c.LOC.CTLFNVN = "S";
         c.LOC.F_LIQNVN = "S";
         // Liquidated after the period but dated inside it (F_NOVEDAD June 2).
         addNovelty("0001", "XX", kTo + 5);
       },
       "0001"},
      {"seniority control skips novelties before the seniority date",
       [](FrameNovelties&, RunContext& c) {
         c.LOC.CTLANTG = "S";
         EMP.F_ANTIGUEDAD = rt::date(6, 5, 2024);
         addNovelty("0001", "XX", rt::date(6, 4, 2024));
         addNovelty("0002", "XX", rt::date(6, 5, 2024));
       },
       "0002"},
      {"retired (Ret 1) with lqd:SoloLqd: settled hiring novelties and the remission",
       [](FrameNovelties&, RunContext& c) {
         c.LOC.Ret_n = 1;
         c.LOC.SOLOLQD = "S";
         addSettled("0002", kRetired);
         addSettled("0003", kRetired - 1);  // settled for another retirement date
         addNovelty("0001", "XX");
         addNovelty("0002", "VI");
         addNovelty("0003", "VI");
         addNovelty("0004", "VI");
         addNovelty("0005", "XX", rt::date(6, 5, 2024), [] { NVN.REMISION = "ADC_QUIRAN"; });
       },
       "0002 0005"},
      {"retired (Ret 2) needs liq:CtrolRet S, H or X",
       [](FrameNovelties&, RunContext& c) {
         c.LOC.Ret_n = 2;
         c.LOC.CTROLRET = "N";
         addNovelty("0001", "XX");
       },
       ""},
      {"retired (Ret 2) with liq:CtrolRet h",
       [](FrameNovelties&, RunContext& c) {
         c.LOC.Ret_n = 2;
         c.LOC.CTROLRET = "h";
         addNovelty("0001", "XX");
       },
       "0001"},
      {"retired with Nvn:CtrlEnvioLQE: only the hiring module",
       [](FrameNovelties&, RunContext& c) {
         c.LOC.Ret_n = 2;
         c.LOC.CTROLRET = "S";
         c.LOC.NVN_CTRLENVIOLQE = "s";
         addNovelty("0001", "XX");
         addNovelty("0002", "VI");
       },
       "0002"},
      {"settlement run with lqd:SoloLqd: only the hiring module",
       [](FrameNovelties&, RunContext& c) {
         GLO.TIPNMN = "D";
         c.LOC.SOLOLQD = "S";
         addNovelty("0001", "XX");
         addNovelty("0002", "VI");
       },
       "0002"},
      // Without a hiring module (VSY:ENVIO_VIN blank) nothing is held back as "not from the
      // hiring module": a retired employee's settled novelties, the "Nvn:CtrlEnvioLQE" test and
      // a settlement run keep their novelties.
      {"retired with lqd:SoloLqd and no hiring module: the settled novelties",
       [](FrameNovelties&, RunContext& c) {
         VSY.ENVIO_VIN = "";
         c.LOC.Ret_n = 1;
         c.LOC.SOLOLQD = "S";
         addSettled("0002", kRetired);
         addNovelty("0001", "XX");
         addNovelty("0002", "XX");
         addNovelty("0003", "");
       },
       "0002"},
      {"retired with Nvn:CtrlEnvioLQE and no hiring module",
       [](FrameNovelties&, RunContext& c) {
         VSY.ENVIO_VIN = "";
         c.LOC.Ret_n = 2;
         c.LOC.CTROLRET = "S";
         c.LOC.NVN_CTRLENVIOLQE = "s";
         addNovelty("0001", "XX");
         addNovelty("0002", "");
       },
       "0001 0002"},
      {"settlement run with lqd:SoloLqd and no hiring module",
       [](FrameNovelties&, RunContext& c) {
         GLO.TIPNMN = "D";
         VSY.ENVIO_VIN = " ";
         c.LOC.SOLOLQD = "S";
         addNovelty("0001", "XX");
         addNovelty("0002", "");
       },
       "0001 0002"},
      {"agreement cycle: another agreement or link is skipped unless NvnSinCnv",
       [](FrameNovelties&, RunContext& c) {
         c.LOC.LIQCONV = 1;
         c.LOC.EMPZ_CNSEMPZ = 7;
         GLO.CONVENIO = "C1";
         addVariable("0004", "NvnSinCnv", "S");
         addNovelty("0001", "XX", rt::date(6, 5, 2024), [] { NVN.CONVENIO = "C1"; NVN.CNSEMPZ = 7; });
         addNovelty("0002", "XX", rt::date(6, 5, 2024), [] { NVN.CONVENIO = "C2"; NVN.CNSEMPZ = 7; });
         addNovelty("0003", "XX", rt::date(6, 5, 2024), [] { NVN.CONVENIO = "C1"; NVN.CNSEMPZ = 8; });
         addNovelty("0004", "XX", rt::date(6, 5, 2024), [] { NVN.CONVENIO = "C2"; NVN.CNSEMPZ = 8; });
       },
       "0001 0004"},
      {"entries in concept order, two of one concept and cost centre",
       [](FrameNovelties&, RunContext&) {
         addNovelty("0009", "XX");
         addNovelty("0003", "XX");
         addNovelty("0003", "XX");
       },
       "0003 0003 0009"},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh database, globals and run context for each case.
    TearDown();
    SetUp();
    RunContext run{""};
    run.LOC.ENVIOLQE = "LQ";
    run.LOC.ENVIOPRO = "PR";
    run.LOC.TNNV_REMISION = "ADC_QUIRAN";
    c.setUp(*this, run);
    run.CARGA_NOV();
    EXPECT_EQ(loaded(), c.expected);
    EXPECT_EQ(GLO.N_NVN, static_cast<std::int32_t>(GLO.TAB_N.records()));
  }
}

TEST_F(FrameNovelties, EntryCopiesTheNoveltyAndThePlotWhenAsked) {
  addVariable("0002", "LIQ:SUERTE", "S");
  addNovelty("0001", "XX", rt::date(6, 5, 2024), [] {
    NVN.N_PRESTAMO = "P-1";
    NVN.SUERTE = "LOTE9";
    NVN.CCOSTO = "CC1";
    NVN.CANTIDAD = 3;
    NVN.CONVENIO = "ABCDEFGHIJKLMNOP";  // only 12 characters reach the entry
    NVN.FECHA_INICIO = data::DateTime{rt::date(6, 3, 2024), rt::makeTime(7, 30, 0)};
  });
  addNovelty("0002", "XX", rt::date(6, 5, 2024), [] {
    NVN.N_PRESTAMO = "P-2";
    NVN.SUERTE = "LOTE7";
  });
  ctx.CARGA_NOV();
  ASSERT_EQ(GLO.TAB_N.records(), 2u);
  const TBN_Entry& a = GLO.TAB_N.entries()[0];
  EXPECT_EQ(a.CONCEPTO.trim(), "0001");
  EXPECT_EQ(a.N_PRESTAMO.trim(), "P-1");
  EXPECT_EQ(a.CCOSTO.trim(), "CC1");
  EXPECT_DOUBLE_EQ(a.HORAS, 8);
  EXPECT_DOUBLE_EQ(a.VALOR, 1000);
  EXPECT_DOUBLE_EQ(a.CANTIDAD, 3);
  EXPECT_EQ(a.F_P_LIQ, rt::date(6, 5, 2024));
  EXPECT_EQ(a.F_NOVEDAD, rt::date(6, 2, 2024));
  EXPECT_EQ(a.CONVENIO.raw(), "ABCDEFGHIJKL");
  EXPECT_EQ(a.FECHA_INICIO_DATE, rt::date(6, 3, 2024));
  EXPECT_EQ(a.FECHA_INICIO_TIME, rt::makeTime(7, 30, 0));
  EXPECT_EQ(a.ALTORIESGOPENSION, 1);
  EXPECT_GT(a.CNSNVN, 0);
  EXPECT_TRUE(a.FILLER1.blank());
  EXPECT_EQ(GLO.TAB_N.entries()[1].N_PRESTAMO.trim(), "LOTE7");
}

TEST_F(FrameNovelties, SkippedRetiredNoveltyIsWrittenBackAndRestoredNextRun) {
  ctx.LOC.Ret_n = 1;
  ctx.LOC.SOLOLQD = "S";
  ctx.LOC.AFECTANVN = "S";
  addNovelty("0001", "XX", rt::date(6, 5, 2024), [] { NVN.CANTIDAD = 0; });
  addNovelty("0002", "XX", rt::date(6, 5, 2024), [] { NVN.OPERACION = "5"; NVN.CANTIDAD = 2; });
  ctx.CARGA_NOV();
  EXPECT_EQ(GLO.TAB_N.records(), 0u);
  // The skipped row keeps its 8 reported hours in the quantity; its hours are 0.
  NVN.clear();
  ASSERT_EQ(NVN.sql("SELECT * FROM NVN ORDER BY NVN.CONCEPTO"), 0);
  ASSERT_EQ(NVN.next(), 0);
  EXPECT_DOUBLE_EQ(NVN.CANTIDAD, 8);
  EXPECT_DOUBLE_EQ(NVN.HORAS, 0);
  ASSERT_EQ(NVN.next(), 0);
  EXPECT_DOUBLE_EQ(NVN.HORAS, 8);  // operation "5": never touched
  // The next run (no longer retired) restores the hours from the quantity first.
  ctx.LOC.Ret_n = 0;
  ctx.CARGA_NOV();
  ASSERT_EQ(GLO.TAB_N.records(), 1u);
  EXPECT_DOUBLE_EQ(GLO.TAB_N.entries()[0].HORAS, 8);
  // Operation "5" is not restored: its hours stay 8, not its quantity 2.
  NVN.clear();
  ASSERT_EQ(NVN.sql("SELECT * FROM NVN WHERE NVN.CONCEPTO = '0002'"), 0);
  ASSERT_EQ(NVN.next(), 0);
  EXPECT_DOUBLE_EQ(NVN.HORAS, 8);
}

// Without a hiring module a retired employee's settled novelty keeps its hours under
// "Liq:AfectaNVN" (nothing is written back as 0), and the blank module is traced once a run.
TEST_F(FrameNovelties, NoHiringModuleWritesNoHoursBackAndIsTracedOnce) {
  VSY.ENVIO_VIN = "";
  ctx.LOC.Ret_n = 1;
  ctx.LOC.SOLOLQD = "S";
  ctx.LOC.AFECTANVN = "S";
  addSettled("0001", kRetired);
  addSettled("0002", kRetired);
  addNovelty("0001", "XX", rt::date(6, 5, 2024), [] { NVN.CANTIDAD = 3; });
  addNovelty("0002", "XX", rt::date(6, 5, 2024), [] { NVN.CANTIDAD = 3; });
  ctx.CARGA_NOV();
  ASSERT_EQ(GLO.TAB_N.records(), 2u);
  EXPECT_DOUBLE_EQ(GLO.TAB_N.entries()[0].HORAS, 3);  // restored from the quantity, kept
  NVN.clear();
  ASSERT_EQ(NVN.sql("SELECT * FROM NVN ORDER BY NVN.CONCEPTO"), 0);
  while (NVN.next() == 0) EXPECT_DOUBLE_EQ(NVN.HORAS, 3);
  ctx.CARGA_NOV();  // a second employee of the same run
  int traced = 0;
  for (const std::string& row : traceRows())
    if (row.find("VSY:ENVIO_VIN en blanco") != std::string::npos) ++traced;
  EXPECT_EQ(traced, 1);
}

TEST_F(FrameNovelties, FailedWriteBackIsReportedInTheTrace) {
  ctx.LOC.Ret_n = 1;
  ctx.LOC.SOLOLQD = "S";
  ctx.LOC.AFECTANVN = "S";
  addNovelty("0001", "XX");
  std::string error;
  ASSERT_TRUE(data::connection()->exec(
      "CREATE TRIGGER NVN_LOCKED BEFORE UPDATE ON NVN BEGIN SELECT RAISE(ABORT, 'locked'); END",
      error))
      << error;
  SYF.PROCESO_WEB = "Kova.exe";  // no stop box
  ctx.CARGA_NOV();
  bool reported = false;
  for (const std::string& row : traceRows())
    if (row.find(" ERROR ACTUALIZANDO NVN") != std::string::npos &&
        row.find("CONCEPTO 0001") != std::string::npos)
      reported = true;
  EXPECT_TRUE(reported);
  EXPECT_EQ(GLO.TAB_N.records(), 0u);
}

}  // namespace

}  // namespace tobra::frame
