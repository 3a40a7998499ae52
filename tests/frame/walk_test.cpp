// The employee queue walk: employees missing from EMP, the walk without segments, and the walk
// in structure segments from DTRV with the dependent values of the hierarchy (DTUP).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/run_context.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/structure.h"
#include "platform/data/tables/walk_tables.h"
#include "platform/runtime/dates.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/run_hooks.h"

namespace tobra::frame {

namespace {

// The run: payroll 01/Q1, period 2024/06/01 from 1 to 30 June 2024.
const Day kJun1 = rt::date(6, 1, 2024);
const Day kJun30 = rt::date(6, 30, 2024);
const Day kHired = rt::date(1, 1, 2020);
const Day kExpiry = rt::date(12, 31, 2024);

struct Seen {
  std::string employee;
  Day from, to, seniority, expiry;
  std::string indPLiq, ccosto, division, subdivision;
  int segments;
  std::int32_t removal = 0;  // removal mode of earlier movements handed to the employee
};

class FrameWalk : public test::DbTest {
 protected:
  test::WatchedRun watch;  // installed before SetUp, for the whole test
  void SetUp() override {
    test::DbTest::SetUp();
    test::setRunIdentity("01", "Q1", "2024", "06", "01");
    GLO.F_INICIAL = kJun1;
    GLO.F_FINAL = kJun30;
    GLO.CIAUSR = "CIAWALK";
    CPR.clear();
    CPR.TIPO_NOM = "01";
    CPR.CLASE_NOM = "Q1";
    CPR.ANO = "2024";
    CPR.MES = "06";
    CPR.PERIODO = "01";
    CPR.F_INI = kJun1;
    CPR.F_FIN = kJun30;
    ASSERT_EQ(CPR.add(), 0);
    TNM.clear();
    TNM.TIPO_NOM = "01";
    TNM.DIAS_P = 30;
    addEmployee("E1");
    addEmployee("E2");
  }
  void TearDown() override {
    resetGlobals();
    MOD = MOD_Values{};
    test::DbTest::TearDown();
  }
  static void addEmployee(const char* code) {
    EMP.clear();
    EMP.EMPLEADO = code;
    EMP.TIPO_NOM = "01";
    EMP.CLASE_NOM = "Q1";
    EMP.IND_P_LIQ = "1";
    EMP.F_ANTIGUEDAD = kHired;
    EMP.F_VCMT_CONTR = kExpiry;
    EMP.CCOSTO = "C2";
    EMP.DIVISION = "D9";
    EMP.SUBDIVISION = "S9";
    ASSERT_EQ(EMP.add(), 0);
  }
  static void addChange(const char* employee, Day from, Day validFrom, const char* before,
                        const char* after) {
    DTRV.clear();
    DTRV.ENTIDAD = "EMP";
    DTRV.CODIGOENTIDAD = employee;
    DTRV.INDICE = "Ccosto";
    DTRV.FCAMBIO = from;
    DTRV.FVIGENCIA = validFrom;
    DTRV.DATOINDICEA = before;
    DTRV.DATOINDICE = after;
    ASSERT_EQ(DTRV.add(), 0);
  }
  static void addIndex(const char* index, const char* hierarchy) {
    TRC.clear();
    TRC.COMPANIA = "CIAWALK";
    TRC.INDICE = index;
    TRC.INDJERARQUIA = hierarchy;
    ASSERT_EQ(TRC.add(), 0);
  }
  static void addDependent(const char* parent, const char* index, const char* value) {
    DTUP.clear();
    DTUP.COMPANIA = "CIAWALK";
    DTUP.INDICEPAPA = "Ccosto";
    DTUP.CODIGOPAPA = parent;
    DTUP.INDICEHIJO = index;
    DTUP.CODIGOHIJO = value;
    ASSERT_EQ(DTUP.add(), 0);
  }
  void prepare(RunContext& ctx, const std::vector<const char*>& queue) {
    ctx.LOC.F_INICIAL = ctx.LOC.F_INICIALX = kJun1;
    ctx.LOC.F_FINAL = ctx.LOC.F_FINALX = kJun30;
    ctx.LOC.TIPO = "01";
    ctx.LOC.CLASE = "Q1";
    ctx.LOC.ANO = "2024";
    ctx.LOC.MES = "06";
    ctx.LOC.PRD = "01";
    ctx.LOC.LIMITERETIRO = 90;
    ctx.LOC.CTROLRET = "N";
    SYF.QEMP.free();
    for (const char* code : queue) {
      SYF.QEMP.EMPLEADO = code;
      SYF.QEMP.add();
    }
    watch.routeStandIn = [this, &ctx] {
      seen.push_back({EMP.EMPLEADO.trim(), GLO.F_INICIAL, GLO.F_FINAL, EMP.F_ANTIGUEDAD,
                      EMP.F_VCMT_CONTR, EMP.IND_P_LIQ.trim(), EMP.CCOSTO.trim(),
                      EMP.DIVISION.trim(), EMP.SUBDIVISION.trim(), MOD.INDDTRV, ctx.LOC.DelMLQ_n});
    };
  }
  std::vector<Seen> seen;
};

TEST_F(FrameWalk, WithoutSegmentsEachEmployeeOnceAndMissingOnesTraced) {
  addChange("E1", rt::date(6, 10, 2024), rt::date(6, 20, 2024), "C1", "C2");
  RunContext ctx{""};
  prepare(ctx, {"E1", "x9", "E2"});
  ctx.LOC.REVDRTV = "N";  // segments off: the change is not looked at
  ctx.LOC.ESTRUCDTRV = "Ccosto";
  ctx.POR_COLA_EMP();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].employee, "E1");
  EXPECT_EQ(seen[1].employee, "E2");
  for (const Seen& s : seen) {
    EXPECT_EQ(s.from, kJun1);
    EXPECT_EQ(s.segments, 0);
    EXPECT_EQ(s.ccosto, "C2");
  }
  EXPECT_EQ(watch.walked, (std::vector<std::string>{"E1", "E2"}));
  EXPECT_EQ(ctx.LOC.TOTALEMP, 3);
  EXPECT_EQ(GLO.TREG, 666);  // 2 passed x 1000 / 3 in the queue
  bool traced = false;
  for (const std::string& row : traceRows())
    traced = traced || rt::trim(row) == "EMPLEADO X9 no encontrado  SYFQEMP:EMPLEADO x9";
  EXPECT_TRUE(traced);
}

// A queue longer than the employee queue keeps in memory is walked the same way: the employees
// past that point are read back from its file.
TEST_F(FrameWalk, AQueueKeptOnDiskIsWalkedInOrder) {
  std::vector<std::string> codes{"E1"};
  for (std::size_t i = 0; i < EmployeeQueue::kInMemory; ++i) codes.push_back("N" + std::to_string(i));
  codes.push_back("E2");
  std::vector<const char*> queue;
  for (const std::string& c : codes) queue.push_back(c.c_str());
  RunContext ctx{""};
  prepare(ctx, queue);
  ASSERT_TRUE(SYF.QEMP.spilled());
  ctx.LOC.REVDRTV = "N";
  ctx.POR_COLA_EMP();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].employee, "E1");
  EXPECT_EQ(seen[1].employee, "E2");
  EXPECT_EQ(ctx.LOC.TOTALEMP, static_cast<std::int32_t>(codes.size()));
  EXPECT_TRUE(ctx.notPosted.empty());
}

TEST_F(FrameWalk, SegmentsFromTheStructureChangesOfThePeriod) {
  // Ended before the period: ignored. Began before the period and ends on 9 June. Changes on
  // 10 June and holds to 19 June. After the period: ends the reading.
  addChange("E1", rt::date(3, 1, 2024), rt::date(5, 1, 2024), "CX", "C0");
  addChange("E1", rt::date(5, 20, 2024), rt::date(6, 10, 2024), "C0", "C1");
  addChange("E1", rt::date(6, 10, 2024), rt::date(6, 20, 2024), "C1", "C2");
  addChange("E1", rt::date(7, 1, 2024), rt::date(7, 5, 2024), "C2", "C3");
  addIndex("Ccosto", "1");
  addIndex("Division", "");
  addIndex("SubDivision", "");
  addDependent("C1", "Division", "D1");
  addDependent("C1", "SubDivision", "S1");
  addDependent("C0", "Oficio", "O0");  // an index TRC does not define: no value set
  RunContext ctx{""};
  prepare(ctx, {"E1"});
  ctx.LOC.REVDRTV = "s";
  ctx.LOC.ESTRUCDTRV = "Ccosto";
  ctx.LOC.DelMLQ_n = 1;  // the employee's earlier movements go before its first segment only
  ctx.POR_COLA_EMP();

  const std::vector<Seen> expected = {
      // Began before the period: start, seniority and first-liquidation mark kept; expires on
      // the day before its validity date (10 June - 1).
      {"E1", kJun1, kJun30, kHired, rt::date(6, 9, 2024), "1", "C0", "D9", "S9", 1, 1},
      // Changed on 10 June: starts there, senior from there, mark cleared, expires on 19 June;
      // the hierarchy gives its division and subdivision.
      {"E1", rt::date(6, 10, 2024), kJun30, rt::date(6, 10, 2024), rt::date(6, 19, 2024), "",
       "C1", "D1", "S1", 1, 0},
      // Last segment: full period, senior from 20 June (19 + 1, inside: mark cleared), current
      // structure and the fetched contract expiry.
      {"E1", kJun1, kJun30, rt::date(6, 20, 2024), kExpiry, "", "C2", "D9", "S9", 1, 0},
  };
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("segment " + std::to_string(i + 1));
    EXPECT_EQ(seen[i].from, expected[i].from);
    EXPECT_EQ(seen[i].to, expected[i].to);
    EXPECT_EQ(seen[i].seniority, expected[i].seniority);
    EXPECT_EQ(seen[i].expiry, expected[i].expiry);
    EXPECT_EQ(seen[i].indPLiq, expected[i].indPLiq);
    EXPECT_EQ(seen[i].ccosto, expected[i].ccosto);
    EXPECT_EQ(seen[i].division, expected[i].division);
    EXPECT_EQ(seen[i].subdivision, expected[i].subdivision);
    EXPECT_EQ(seen[i].segments, expected[i].segments);
    EXPECT_EQ(seen[i].removal, expected[i].removal);
  }
  EXPECT_EQ(watch.walked.size(), 3u);
  // After the walk the run's period is in place.
  EXPECT_EQ(GLO.F_INICIAL, kJun1);
  EXPECT_EQ(GLO.F_FINAL, kJun30);
}

TEST_F(FrameWalk, IndexOutsideTheStructureTableStillCutsThePeriod) {
  addChange("E1", rt::date(6, 10, 2024), rt::date(6, 20, 2024), "C1", "C2");
  std::string error;
  ASSERT_TRUE(data::connection()->exec("UPDATE DTRV SET INDICE = 'Turno'", error)) << error;
  RunContext ctx{""};
  prepare(ctx, {"E1"});
  ctx.LOC.REVDRTV = "S";
  ctx.LOC.ESTRUCDTRV = "Turno";
  ctx.POR_COLA_EMP();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].from, rt::date(6, 10, 2024));
  EXPECT_EQ(seen[0].ccosto, "C2");  // no field named by the index: nothing but the dates moves
  EXPECT_EQ(seen[1].from, kJun1);
  EXPECT_EQ(seen[1].seniority, rt::date(6, 20, 2024));
}

}  // namespace

}  // namespace tobra::frame
