// The per-employee route on a fixture database: the hourly salary (part-time working day,
// missing payroll type), the employee without salary, the enrolment queue, the previous salary
// under the working-day control, the advance run and the restoration of the period values.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/run_context.h"
#include "platform/data/backend.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/novelties.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/route_tables.h"
#include "platform/data/tables/salary.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/dates.h"
#include "platform/veks/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"

namespace tobra::frame {

namespace {

// The run's period: June 1 to 15, 2024 (15 days), month June.
const Day kFrom = rt::date(6, 1, 2024);
const Day kTo = rt::date(6, 15, 2024);

class FrameRoute : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::setRunIdentity("01", "Q1", "2024", "06", "01");
    GLO.F_INICIAL = kFrom;
    GLO.F_FINAL = kTo;
    GLO.F_I = kFrom;
    GLO.F_F = rt::date(6, 30, 2024);
    GLO.TIPNMN = "N";
    SYF.PROCESO_WEB = "Kova.exe";  // under the web front: no boxes
    TNM.clear();
    TNM.HORS_POR_MES = 240;
    NOM.clear();
    NOM.MND_PATRON = "COP";
    VSY.clear();
    CPR.clear();
    CPR.F_FIN = kTo;
    EMP.clear();
    EMP.EMPLEADO = "E1";
    EMP.F_INGRESO = rt::date(1, 1, 2020);
    ASSERT_EQ(EMP.add(), 0);
    ctx.LOC.Diasperido = 15;
    ctx.LOC.TNMHRS_DIAORIG = 8;
    ctx.LOC.SYS_TNMHRS_JOR = 8;
    ctx.LOC.CARGAACU = "N";
  }
  void TearDown() override {
    resetGlobals();
    LIQ = LIQ_Values{};
    MOD = MOD_Values{};
    veks::invalidateRunCaches();
    test::DbTest::TearDown();
  }

  static void addSalary(Day from, double salary, double hours = 0, const char* type = "") {
    HSL.clear();
    HSL.EMPLEADO = "E1";
    HSL.F_AUMENTO = from;
    HSL.SALARIO = salary;
    HSL.N_HRS_P = hours;
    HSL.TPSALARIO = type;
    HSL.CNSEMD = "EST-" + std::to_string(from);
    ASSERT_EQ(HSL.add(), 0);
  }
  static void addNovelty(const char* code) {
    NVN.clear();
    NVN.TIPO_NOM = "01";
    NVN.CLASE_NOM = "Q1";
    NVN.ANO = "2024";
    NVN.MES = "06";
    NVN.PERIODO = "01";
    NVN.EMPLEADO = "E1";
    NVN.CONCEPTO = code;
    NVN.ENVIO = "XX";
    NVN.F_P_LIQ = rt::date(6, 5, 2024);
    ASSERT_EQ(NVN.add(), 0);
  }
  bool traced(const std::string& text) {
    const auto rows = traceRows();
    return std::any_of(rows.begin(), rows.end(),
                       [&](const std::string& r) { return r.find(text) != std::string::npos; });
  }

  RunContext ctx{""};
};

struct HourlyCase {
  const char* name;
  double daysOfPeriod;   // Diasperido$
  double hoursPerDay;    // TNM:HRS_DIA of the payroll type
  const char* workingDay;  // EMP:JORNADA
  const char* factorJornada;
  double expectedHourly;
  double expectedHours;  // LQ:HRSPER
};

TEST_F(FrameRoute, HourlySalaryByWorkingDayAndGuardedWithoutPayrollType) {
  const std::vector<HourlyCase> cases = {
      // 1,200,000 / (15 x 8) = 10,000 an hour; 120 hours.
      {"full time, 8 hours", 15, 8, "", "S", 10000, 120},
      // Part time in an 8-hour payroll: divisor 15 x 8 as well.
      {"part time, 8 hours", 15, 8, "P", "S", 10000, 120},
      // Part time in a 6-hour payroll uses the part-time 8 hours: 1,200,000 / 120.
      {"part time, 6 hours", 15, 6, "p", "s", 10000, 120},
      // Without the part-time control: 1,200,000 / (15 x 6) = 13,333.33..; 90 hours.
      {"part time, control off", 15, 6, "P", "N", 1200000.0 / 90, 90},
      // No payroll type (no days or hours): 0, never a division by 0.
      {"payroll type missing", 0, 0, "", "S", 0, 0},
  };
  for (const HourlyCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    addSalary(rt::date(1, 1, 2024), 1200000);
    ctx.LOC.Diasperido = c.daysOfPeriod;
    ctx.LOC.TNMHRS_DIAORIG = c.hoursPerDay;
    EMP.JORNADA = c.workingDay;
    LIQ.FACTORJORNADA = c.factorJornada;
    ctx.RUTA_LIQ();
    EXPECT_TRUE(std::isfinite(GLO.W_SALH_ACT));
    EXPECT_NEAR(GLO.W_SALH_ACT, c.expectedHourly, 1e-6);
    EXPECT_DOUBLE_EQ(GLO.W_SALA_ACT, 1200000);
    EXPECT_DOUBLE_EQ(ctx.LOC.BASPER, 1200000);
    EXPECT_DOUBLE_EQ(ctx.LOC.HRSPER, c.expectedHours);
  }
}

// "Sys:TNMHrs_JOR" unset: a part-timer's day has the payroll type's hours, its hours of a month
// over 30 days, so his hourly salary is the full-time one. A monthly payroll type of 220 hours
// (the 44-hour week): 3,000,000 / (30 x 220 / 30) = 13,636.36 an hour, where the old 8-hour day
// gave 3,000,000 / 240 = 12,500. A payroll type without hours of a month keeps the 8 hours.
TEST_F(FrameRoute, APartTimersDayIsThePayrollTypesWhenTheSettingIsUnset) {
  struct Case {
    const char* name;
    double hoursPerMonth;
    double expectedHourly;
  };
  for (const Case& c : std::vector<Case>{{"220 hours a month", 220, 3000000.0 / 220},
                                         {"240 hours a month", 240, 3000000.0 / 240},
                                         {"no hours of a month", 0, 3000000.0 / 240}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    addSalary(rt::date(1, 1, 2024), 3000000);
    ctx.LOC.Diasperido = 30;
    ctx.LOC.TNMHRS_DIAORIG = 220.0 / 30;
    ctx.LOC.SYS_TNMHRS_JOR = 0;
    ctx.LOC.TNMHRS_JOR_FROM_TYPE = true;
    TNM.HORS_POR_MES = c.hoursPerMonth;
    EMP.JORNADA = "P";
    LIQ.FACTORJORNADA = "S";
    ctx.RUTA_LIQ();
    EXPECT_NEAR(GLO.W_SALH_ACT, c.expectedHourly, 1e-6);
  }
}

TEST_F(FrameRoute, EmployeeWithoutSalaryIsNotLiquidated) {
  addNovelty("0001");
  SYF.PROCESO_WEB = "";  // on the desktop the message is recorded too
  ctx.RUTA_LIQ();
  // The trace keeps rows right-trimmed.
  EXPECT_TRUE(traced(" EMPLEADO E1 sin salario definido"));
  EXPECT_TRUE(traced(" MENSAJE E1 Empleado sin salario definido"));  // the run message
  EXPECT_EQ(GLO.TAB_N.records(), 0u);  // the route ended before the novelty load
  EXPECT_DOUBLE_EQ(ctx.LOC.BASPER, 0);
  // He is not left out silently: the walk lists him as not posted with the reason.
  EXPECT_EQ(ctx.employeeFailure, "sin registro de salario en el historial (HSL) para el periodo");
}

// A salary no payroll can pay (negative, beyond what the money type carries) ends the route
// before anything is liquidated; the largest salary it carries is paid.
TEST_F(FrameRoute, ASalaryThatCannotBePaidEndsTheRouteWithItsReason) {
  struct Case {
    double salary;
    std::string failure;  // empty: the route goes on
  };
  const std::vector<Case> cases = {
      {-1, "salario negativo: -1"},
      {0, "salario cero"},
      {1e11, ""},
      {1e11 + 1, "salario fuera del rango del tipo monetario: 100000000001 (a lo mas 100000000000)"},
      // Stored beyond a double's range (1e999 is stored as infinity, which the library reads as
      // 0 and never writes itself, so it is written by SQL).
      {std::numeric_limits<double>::infinity(),
       "salario fuera del rango del tipo monetario: Inf (a lo mas 100000000000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.salary);
    TearDown();
    SetUp();
    const bool finite = std::isfinite(c.salary);
    addSalary(rt::date(1, 1, 2024), finite ? c.salary : 1.0);
    std::string error;
    if (!finite) {
      ASSERT_TRUE(data::connection()->exec("UPDATE HSL SET SALARIO = 1e999", error)) << error;
    }
    ctx.employeeFailure.clear();  // the walk clears it for every employee
    ctx.LOC.BASPER = 0;
    ctx.RUTA_LIQ();
    EXPECT_EQ(ctx.employeeFailure, c.failure);
    EXPECT_DOUBLE_EQ(ctx.LOC.BASPER, c.failure.empty() ? c.salary : 0.0);
  }
}

TEST_F(FrameRoute, NoveltiesAreLoadedForTheLoopAndEmptiedAfterIt) {
  addSalary(rt::date(1, 1, 2024), 1200000);
  addNovelty("0001");
  addNovelty("0002");
  ctx.RUTA_LIQ();
  EXPECT_EQ(GLO.N_NVN, 2);             // counted by the load
  EXPECT_EQ(GLO.TAB_N.records(), 0u);  // emptied at the end of the route
}

TEST_F(FrameRoute, EnrolmentsOneEntryPerEntityAndServiceAndTheFund) {
  auto enrol = [](const char* entity, const char* branch, const char* service, short salFijo,
                  const char* centre) {
    ESE.clear();
    ESE.EMPLEADO = "E1";
    ESE.EMP_SS = entity;
    ESE.SUCURSAL = branch;
    ESE.SERVICIO = service;
    ESE.SAL_FIJO = salFijo;
    ESE.SAL_REP = 100;
    ESE.ESTADO = "A";
    ESE.CODIGO_CT = centre;
    ASSERT_EQ(ESE.add(), 0);
  };
  // Entity EPS1, service "SA" twice (branches B2 and B1): the first branch in order, B1, wins.
  enrol("EPS1", "B2", "SA", 2, "");
  enrol("EPS1", "B1", "SA", 1, "");
  enrol("ARL1", "B1", "RP", 0, "CT3");
  SER.clear();
  SER.SERVICIO = "RP";
  SER.TIPO = "r";
  ASSERT_EQ(SER.add(), 0);
  CTR.clear();
  CTR.CODIGO_CT = "CT3";
  CTR.APORTE = 2.436;
  ASSERT_EQ(CTR.add(), 0);
  CCF.clear();
  CCF.CDG_CCF = "C01";
  CCF.PORC_CCF = 4;
  ASSERT_EQ(CCF.add(), 0);

  struct FundCase {
    const char* fund;
    const char* cajaCff;
    std::size_t entries;
  };
  for (const FundCase& f : std::vector<FundCase>{{"C01", "S", 3}, {"C01", "N", 2}, {"C99", "S", 2}}) {
    SCOPED_TRACE(std::string(f.fund) + " " + f.cajaCff);
    QESE.free();
    EMP.CDG_CCF = f.fund;
    LIQ.CAJACFF = f.cajaCff;
    ctx.MATRICULAESE();
    ASSERT_EQ(QESE.records(), f.entries);
    const auto& e = QESE.entries();
    EXPECT_EQ(e[0].EMP_SS.trim(), "ARL1");
    EXPECT_EQ(e[0].SERTIPO.trim(), "r");
    EXPECT_DOUBLE_EQ(e[0].APORTE, 2.436);
    EXPECT_EQ(e[1].EMP_SS.trim(), "EPS1");
    EXPECT_EQ(e[1].SAL_FIJO.trim(), "1");  // branch B1
    EXPECT_DOUBLE_EQ(e[1].SAL_REP, 100);
    EXPECT_EQ(e[1].ESTADO.trim(), "A");
    EXPECT_DOUBLE_EQ(e[1].APORTE, 0);  // no service row: no type, no rate
    if (f.entries == 3) {
      EXPECT_EQ(e[2].EMP_SS.trim(), "C01");
      EXPECT_EQ(e[2].SERVICIO.trim(), "CF");
      EXPECT_EQ(e[2].SAL_FIJO.trim(), "0");
      EXPECT_EQ(e[2].SERTIPO.trim(), "C");
      EXPECT_DOUBLE_EQ(e[2].APORTE, 4);
    }
  }
}

TEST_F(FrameRoute, PreviousSalaryUnderTheWorkingDayControlKeepsTheHostFilter) {
  // Salary records: Jan 1 (80 hours a period, type "H"), then the change on June 10 inside the
  // period. The previous record gives the factor 80 / (8 x 15) x 1.0 = 0.666..
  addSalary(rt::date(1, 1, 2024), 1000000, 80, "H");
  addSalary(rt::date(6, 10, 2024), 1200000, 120, "H");
  EMP.F_ULT_SALAR = rt::date(6, 10, 2024);
  ctx.LOC.CTLJORN = "S";
  GLO.FILTRADO = "EMP.AREA = 'WEB'";
  ctx.RUTA_LIQ();
  EXPECT_EQ(GLO.W_F_CAMBIO, rt::date(6, 10, 2024));
  EXPECT_NEAR(MOD.FACTOR_ANT, 80.0 / 120.0, 1e-12);
  EXPECT_EQ(MOD.HSLF_AUMENTOA, rt::date(1, 1, 2024));
  EXPECT_EQ(MOD.HSLTPSALARIOA.trim(), "H");
  EXPECT_EQ(GLO.HSLCNMED.trim(), "EST-" + std::to_string(rt::date(1, 1, 2024)));
  EXPECT_EQ(GLO.FILTRADO.raw(), "EMP.AREA = 'WEB'");  // the host's filter is untouched
}

TEST_F(FrameRoute, WorkingDayFactorIsFiniteWithoutPayrollTypeHours) {
  addSalary(rt::date(1, 1, 2024), 1000000, 80, "H");
  addSalary(rt::date(6, 10, 2024), 1200000, 120, "H");
  EMP.F_ULT_SALAR = rt::date(6, 10, 2024);
  ctx.LOC.CTLJORN = "S";
  ctx.LOC.TNMHRS_DIAORIG = 0;  // hours per day missing
  ctx.RUTA_LIQ();
  EXPECT_TRUE(std::isfinite(MOD.FACTOR_ANT));
  EXPECT_DOUBLE_EQ(MOD.FACTOR_ANT, 0);
  EXPECT_DOUBLE_EQ(GLO.W_SALH_ACT, 0);
}

TEST_F(FrameRoute, AdvanceRunCoversTheMonthAndPeriodValuesAreRestored) {
  addSalary(rt::date(1, 1, 2024), 1200000);
  ctx.LOC.MNJANTICIPO = "S";
  ctx.RUTA_LIQ();
  // Hourly 1,200,000 / (15 x 8) = 10,000; salary of the advance 10,000 x 240 hours a month.
  EXPECT_DOUBLE_EQ(GLO.W_SALA_ACT, 2400000);
  EXPECT_DOUBLE_EQ(GLO.SALARIO, 2400000);
  EXPECT_DOUBLE_EQ(ctx.LOC.BASPER, 2400000);
  EXPECT_DOUBLE_EQ(ctx.LOC.HRSPER, 240);  // 30 days x 8 hours
  EXPECT_EQ(GLO.F_INICIAL, kFrom);         // set back by the validation, not by the route
  EXPECT_EQ(GLO.F_FINAL, kTo);             // the period end kept at the start
  EXPECT_DOUBLE_EQ(TNM.DIAS_P, 15);

  // In a run of kind "V" the rule does not apply.
  GLO.TIPNMN = "V";
  ctx.RUTA_LIQ();
  EXPECT_DOUBLE_EQ(GLO.W_SALA_ACT, 1200000);
  EXPECT_DOUBLE_EQ(ctx.LOC.HRSPER, 120);
}

TEST_F(FrameRoute, ReturnFromVacationAfterThePeriodExtendsTheAbsenceLoad) {
  addSalary(rt::date(1, 1, 2024), 1200000);
  VAC.clear();
  VAC.EMPLEADO = "E1";
  VAC.ESTADO = "1";
  VAC.F_SAL_R = rt::date(6, 10, 2024);
  VAC.F_REG_R = rt::date(6, 25, 2024);
  ASSERT_EQ(VAC.add(), 0);
  ctx.RUTA_LIQ();
  EXPECT_EQ(GLO.F_REG_R, rt::date(6, 25, 2024));
  EXPECT_EQ(ctx.LOC.CPRF_FINL, rt::date(6, 24, 2024));  // the day before the return
  EXPECT_EQ(ctx.LOC.F_SAL_R, rt::date(6, 10, 2024));    // kept for the concept loop
  EXPECT_EQ(ctx.LOC.F_REG_R, rt::date(6, 25, 2024));
}

TEST_F(FrameRoute, IncapacityRestrictionSkipsTheEmployee) {
  addSalary(rt::date(1, 1, 2024), 1200000);
  // "Liq:RestInc" "S" with the employee incapacitated the whole period: not routed.
  VSV.clear();
  VSV.CLAVE = "Liq:RestInc";
  VSV.VALOR = "S";
  ASSERT_EQ(VSV.add(), 0);
  INE.clear();
  INE.EMPLEADO = "E1";
  INE.F_INI = rt::date(5, 20, 2024);
  INE.F_FIN = rt::date(6, 30, 2024);
  ASSERT_EQ(INE.add(), 0);
  LIQ.RESTINC = "S";
  ctx.PROCESO_();
  EXPECT_EQ(ctx.LOC.RUTEADOS, 0);
  EXPECT_DOUBLE_EQ(ctx.LOC.BASPER, 0);

  // Without the restriction the employee is routed; progress without employees passed: 0.
  LIQ.RESTINC = "N";
  ctx.PROCESO_();
  EXPECT_EQ(ctx.LOC.RUTEADOS, 1);
  EXPECT_DOUBLE_EQ(ctx.LOC.BASPER, 1200000);
  EXPECT_DOUBLE_EQ(GLO.NUMERO, 0);
  EXPECT_DOUBLE_EQ(GLO.VARIABLE, 1);
}

}  // namespace

}  // namespace tobra::frame
