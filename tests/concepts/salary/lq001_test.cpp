// LQ001, the basic salary, called as the concept loop calls it: the employee, payroll type,
// payroll, calendar and concept entry set by hand, concept variables in CVR, novelties in
// GLO.TAB_N; the movements read back from MLQ and the trace rows from RRU.
//
// Unless a case says otherwise: employee E1 already liquidated (IND_P_LIQ "1"), hired in 2020;
// payroll type of 30 days, 8 hours a day and 240 hours a month; commercial calendar; hourly
// salary 10; period 1-30 June 2026 (1 June 2026 is a Monday: Sundays 7, 14, 21, 28).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/salary/lq001/lq001.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/groupings.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/walk_tables.h"
#include "platform/veks/groupings.h"
#include "platform/veks/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

rt::Day june(int d) { return rt::date(6, d, 2026); }
rt::Day march(int d) { return rt::date(3, d, 2026); }

using Mv = test::WantedMovement;
using Row = test::PostedMovement;
using test::exec;

struct Var {
  std::string name;
  std::string value;
  std::string kind = "No";
};

struct Novelty {
  const char* concepto;
  double horas;
  double valor;
  const char* operacion = "";
  rt::Day fecha = june(5);
};

class Lq001Test : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    NOM.CALENDARIO = "C";
    period(june(1), june(30));
    GLO.F_I = june(1);
    GLO.F_F = june(30);
    GLO.W_SALH_ACT = 10;
    GLO.W_SALH_ANT = 10;
    GLO.HSLFCT = 1;
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0001";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ001";
    GLO.TAB_C.Factor = 1;
    GLO.W_CCOSTO = EMP.CCOSTO.raw();
    GLO.TAB_N.free();
    GLO.TAB_N.clearBuffer();
    GLO.N_NVN = 0;
  }

  // A fresh database and buffers for the next case of a table.
  void startOver() {
    test::DbTest::TearDown();
    SetUp();
  }

  static void period(rt::Day from, rt::Day to) {
    GLO.F_INICIAL = from;
    GLO.F_FINAL = to;
  }

  // Concept variables of the basic-salary concept 0001.
  void vars(const std::vector<Var>& list) {
    for (const Var& v : list)
      exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES ('0001', '" +
           v.kind + "', '" + v.kind + "', '" + v.name + "', '" + v.value + "')");
    veks::invalidateRunCaches();
  }

  void member(const char* grouping, const char* conceptCode) {
    exec(std::string("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('") +
         grouping + "', '" + conceptCode + "', '+', 100)");
    veks::groupingsChanged();
  }

  static void novelties(const std::vector<Novelty>& list) {
    GLO.TAB_N.free();
    for (const Novelty& n : list) {
      GLO.TAB_N.clearBuffer();
      GLO.TAB_N.CONCEPTO = n.concepto;
      GLO.TAB_N.CCOSTO = "A";
      GLO.TAB_N.HORAS = n.horas;
      GLO.TAB_N.VALOR = n.valor;
      GLO.TAB_N.OPERACION = n.operacion;
      GLO.TAB_N.F_P_LIQ = n.fecha;
      GLO.TAB_N.F_NOVEDAD = n.fecha;
      GLO.TAB_N.add();
    }
    GLO.TAB_N.clearBuffer();
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }

  // A movement of concept `code` posted earlier in this run for the employee.
  static void earlierInRun(const char* code, double hours, double value) {
    GLO.QMLQ.clearBuffer();
    GLO.QMLQ.CONCEPTO = code;
    GLO.QMLQ.HORAS = hours;
    GLO.QMLQ.VALOR = value;
    GLO.QMLQ.add();
  }

  // The run's day table from 20 May to 10 July 2026: Sundays "D", every other day "H".
  static void dayTable() {
    GLO.TAB_D.free();
    for (rt::Day d = rt::date(5, 20, 2026); d <= rt::date(7, 10, 2026); ++d) {
      GLO.TAB_D.clearBuffer();
      GLO.TAB_D.FchDia = d;
      GLO.TAB_D.TipDia = rt::weekday(d) == 0 ? "D" : "H";
      GLO.TAB_D.add();
    }
  }

  static std::vector<Row> rows() { return test::postedMovements(); }

  static void expectMovements(const std::vector<Mv>& want) { test::expectMovements(want, 1e-6); }

  int traced(const std::string& part) { return test::countContaining(traceRows(), part); }

  std::vector<std::string> messages() {
    std::vector<std::string> out;
    std::string error;
    int number = 0;
    auto st = data::connection()->prepare("SELECT TEXTO FROM MSJ ORDER BY rowid", error, number);
    if (!st) {
      ADD_FAILURE() << "run messages cannot be read: " << error;
      return out;
    }
    while (st->step() == data::StepResult::Row) out.push_back(rt::trim(st->column(0).s));
    return out;
  }

  // The run's period is what the concepts after this one see.
  static void expectRunPeriod(rt::Day from, rt::Day to) {
    EXPECT_EQ(GLO.F_INICIAL, from);
    EXPECT_EQ(GLO.F_FINAL, to);
  }
};

// The hours of the period at the hourly salary. The commercial calendar pays 30-day months: the
// 31st is not paid and February is completed; calendar days ("J", the default without a
// commercial payroll or system calendar) pay every day. GLO:MLQBASE = 10 x 240 x 1 = 2400 is
// stored with the movement, dated at the period end as found.
TEST_F(Lq001Test, HoursOfThePeriodByCalendar) {
  struct Case {
    const char* what;
    rt::Day from, to;
    double diasP;
    const char* nomCalendar;
    const char* sysCalendar;
    const char* calendarVar;
    double hours;
  };
  const std::vector<Case> cases{
      {"monthly", june(1), june(30), 30, "C", "", "", 240},      // 30 x 8
      {"first half", june(1), june(15), 15, "C", "", "", 120},   // 15 x 8
      {"second half", june(16), june(30), 15, "C", "", "", 120},
      // 16..31 March: the 31st is not paid, 15 x 8.
      {"31st not paid", march(16), march(31), 15, "C", "", "", 120},
      // Calendar days: 16 x 8.
      {"31st on calendar days", march(16), march(31), 15, "", "", "", 128},
      {"system calendar", march(16), march(31), 15, "", "C", "", 120},
      {"variable over the payroll", march(16), march(31), 15, "C", "", "J", 128},
      // 1..28 February 2026: completed to 30 days, 30 x 8; on calendar days 28 x 8.
      {"February completed", rt::date(2, 1, 2026), rt::date(2, 28, 2026), 30, "C", "", "", 240},
      {"February calendar days", rt::date(2, 1, 2026), rt::date(2, 28, 2026), 30, "", "", "",
       224},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    period(c.from, c.to);
    TNM.DIAS_P = c.diasP;
    NOM.CALENDARIO = c.nomCalendar;
    VSY.S_SYS_11 = c.sysCalendar;
    vars({{"Calendario", c.calendarVar}});
    LQ001();
    const std::vector<Row> got = rows();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].concepto, "0001");
    EXPECT_DOUBLE_EQ(got[0].horas, c.hours);
    EXPECT_DOUBLE_EQ(got[0].valor, c.hours * 10);
    EXPECT_DOUBLE_EQ(got[0].base, 2400);
    EXPECT_EQ(got[0].fLiq, c.to);
    EXPECT_DOUBLE_EQ(GLO.HORAS_BAS, c.hours);
    EXPECT_DOUBLE_EQ(GLO.MLQBASE, 2400);
    expectRunPeriod(c.from, c.to);
  }
}

// The hours of a day: "HrsDia" when positive, else the payroll type's; times the working-day
// factor and the salary-history factor. "Factor_Sal" (a percentage) raises the hourly salary of
// this liquidation only. GLO:MLQBASE = hourly salary x 240 x working-day factor.
TEST_F(Lq001Test, HoursOfADayAndSalaryFactor) {
  struct Case {
    const char* what;
    const char* hrsDia;
    double hslfct;
    const char* jornada;
    double nHrsP;
    const char* factorSal;
    double hours, value, base;
  };
  const std::vector<Case> cases{
      {"HrsDia 7.5", "7.5", 1, "", 0, "", 225, 2250, 2400},  // 30 x 7.5 = 225; x 10
      {"HrsDia 0", "0", 1, "", 0, "", 240, 2400, 2400},      // payroll type's 8
      {"HrsDia negative", "-2", 1, "", 0, "", 240, 2400, 2400},
      // Salary-history factor 0.5: 8 x 0.5 = 4 hours a day, 30 x 4 = 120.
      {"history factor", "", 0.5, "", 0, "", 120, 1200, 2400},
      // Part time: 120 hours of 8 x 30 = 0.5; 4 hours a day, 120 hours; base 10 x 240 x 0.5.
      {"part time", "", 1, "P", 120, "", 120, 1200, 1200},
      // 150 %: 240 x 15 = 3600; the base is taken at the hourly salary put back, 10 x 240.
      {"Factor_Sal 150", "", 1, "", 0, "150", 240, 3600, 2400},
      {"Factor_Sal 0", "", 1, "", 0, "0", 240, 2400, 2400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    GLO.HSLFCT = c.hslfct;
    EMP.JORNADA = c.jornada;
    EMP.N_HRS_P = c.nHrsP;
    vars({{"HrsDia", c.hrsDia}, {"Factor_Sal", c.factorSal}});
    LQ001();
    const std::vector<Row> got = rows();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_DOUBLE_EQ(got[0].horas, c.hours);
    EXPECT_DOUBLE_EQ(got[0].valor, c.value);
    EXPECT_DOUBLE_EQ(got[0].base, c.base);
    EXPECT_DOUBLE_EQ(GLO.W_SALH_ACT, 10);  // the salary factor is for this liquidation only
  }
}

// "N_Var_Per": the days of the period from the period variable. A variable without a value
// writes the warning row whatever the trace switch, and the payroll type's days are paid.
TEST_F(Lq001Test, DaysFromThePeriodVariable) {
  struct Case {
    const char* what;
    const char* value;  // VAR_PER_03 of the calendar row; nullptr: no row
    double hours;
    const char* warning;
  };
  const std::vector<Case> cases{
      // 12 days x 8; the period end becomes 12 June for the count only.
      {"12 days", "12", 96, nullptr},
      {"value 0", "0", 240,
       " !!!! ATENCION !!!! EMP:EMPLEADO E1 Indico Variable del Periodo N_Var_Per 3 PERO NO "
       "INDICO DATO LOC:Dias_N_Var_Per 0"},
      {"negative value", "-5", 240, " PERO NO INDICO DATO LOC:Dias_N_Var_Per -5"},
      {"no calendar row", nullptr, 240, " PERO NO INDICO DATO LOC:Dias_N_Var_Per 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    if (c.value != nullptr)
      exec(std::string("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, VAR_PER_03) "
                       "VALUES ('M', 'N', '2026', '06', '01', ") + c.value + ")");
    vars({{"N_Var_Per", "3"}});
    LQ001();
    const std::vector<Row> got = rows();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_DOUBLE_EQ(got[0].horas, c.hours);
    EXPECT_DOUBLE_EQ(got[0].valor, c.hours * 10);
    EXPECT_EQ(got[0].fLiq, june(30));
    EXPECT_EQ(traced(" !!!! ATENCION !!!! "), c.warning == nullptr ? 0 : 1);
    if (c.warning != nullptr) {
      EXPECT_EQ(traced(c.warning), 1);
    }
    expectRunPeriod(june(1), june(30));
  }
}

// The period conditioner: with "ManejConPer" S (any case) the conditioner named by "N_Con_Per"
// must let the concept be liquidated; without the switch it is not consulted. Conditioner 1 of
// the calendar row says "N" (refuses), conditioner 2 says "S".
TEST_F(Lq001Test, PeriodConditioner) {
  struct Case {
    const char* manejConPer;
    const char* nConPer;
    bool posted;
  };
  const std::vector<Case> cases{
      {"S", "1", false}, {"s", "1", false}, {"S", "2", true}, {"", "1", true}, {"N", "1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("ManejConPer '") + c.manejConPer + "' N_Con_Per " + c.nConPer);
    startOver();
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, CON_PER_01, CON_PER_02) "
         "VALUES ('M', 'N', '2026', '06', '01', 'N', 'S')");
    vars({{"Debug", "1"}, {"ManejConPer", c.manejConPer}, {"N_Con_Per", c.nConPer}});
    LQ001();
    if (c.posted) expectMovements({{"0001", 240, 2400}});
    else expectMovements({});
    EXPECT_EQ(traced("No Liquidado por Condicionador 1"), c.posted ? 0 : 1);
  }
}

// Do not pay: with "MnjNpag" S and nothing reported, "NpagRep" S (or, when blank, "Npag" S)
// stops the concept. A value reported for the concept lets it be liquidated from the report:
// 96 hours reported at 10 = 960.
TEST_F(Lq001Test, DoNotPay) {
  struct Case {
    const char* mnjNpag;
    const char* npag;
    const char* npagRep;
    bool reported;
    std::vector<Mv> want;
  };
  const std::vector<Case> cases{
      {"S", "S", "", false, {}},
      {"s", "S", "", false, {}},
      {"S", "", "s", false, {}},
      {"S", "S", "N", false, {{"0001", 240, 2400}}},  // NpagRep wins over Npag
      {"", "S", "S", false, {{"0001", 240, 2400}}},   // gate off
      {"S", "S", "", true, {{"0001", 96, 960}}},
      {"S", "S", "S", true, {{"0001", 96, 960}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("MnjNpag '") + c.mnjNpag + "' Npag '" + c.npag + "' NpagRep '" +
                 c.npagRep + "' reported " + (c.reported ? "yes" : "no"));
    startOver();
    if (c.reported) novelties({{"0001", 96, 0}});
    vars({{"MnjNpag", c.mnjNpag}, {"Npag", c.npag}, {"NpagRep", c.npagRep}});
    LQ001();
    expectMovements(c.want);
  }
}

// Agreement payrolls (GLO:CONVENIO C01). The employee's stay under the agreement (EMPV) narrows
// the period; the concept is not paid under "CnvPrest" S, to an employee gone before the period
// or joining after it, or to one outside the agreement by the "EstrucCNV" structure field. An
// employee joining or leaving inside the period is paid as a first liquidation of his stay.
TEST_F(Lq001Test, AgreementPayroll) {
  struct Case {
    const char* what;
    std::vector<Var> vars;
    rt::Day joined, left;
    const char* ccosto;
    std::vector<Mv> want;
    const char* indAfter;
    rt::Day hiredAfter;
  };
  const rt::Day y2020 = rt::date(1, 1, 2020);
  const std::vector<Case> cases{
      // Compared in upper case: "s" is "S". The indicator is set to "1" before the gate.
      {"CnvPrest s", {{"CnvPrest", "s"}, {"RevCNV", "S"}}, y2020, 0, "C0", {}, "1", y2020},
      {"left before the period", {{"RevCNV", "S"}}, y2020, rt::date(5, 20, 2026), "C0", {}, "1",
       y2020},
      {"joins after the period", {{"RevCNV", "S"}}, rt::date(7, 5, 2026), 0, "C0", {}, "1",
       y2020},
      // Joins 10 June: days 10..30, 21 x 8 = 168.
      {"joins on the 10th", {{"RevCNV", "S"}}, june(10), 0, "C0", {{"0001", 168, 1680}}, "",
       june(10)},
      // Leaves 20 June: days 1..20, 20 x 8 = 160; the stay starts at the period start.
      {"leaves on the 20th", {{"RevCNV", "S"}}, y2020, june(20), "C0", {{"0001", 160, 1600}}, "",
       june(1)},
      // Cost centre "c01 " belongs to C01 (trimmed, upper case): 30 x 8.
      {"in the agreement", {{"RevCNV", "S"}, {"EstrucCNV", "CCOSTO"}}, y2020, 0, "c01 ",
       {{"0001", 240, 2400}}, "1", y2020},
      {"outside the agreement", {{"RevCNV", "S"}, {"EstrucCNV", "CCOSTO"}}, y2020, 0, "C02", {},
       "1", y2020},
      {"unknown structure", {{"RevCNV", "S"}, {"EstrucCNV", "PLANTA"}}, y2020, 0, "C01", {}, "1",
       y2020},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    GLO.CONVENIO = "C01";
    EMP.IND_P_LIQ = "";
    EMP.CCOSTO = c.ccosto;
    EMPV.clear();
    EMPV.EMPLEADO = "E1";
    EMPV.CONVENIO = "C01";
    EMPV.F_ANTIGUEDAD = c.joined;
    EMPV.F_RETIRO = c.left;
    vars(c.vars);
    LQ001();
    expectMovements(c.want);
    EXPECT_EQ(EMP.IND_P_LIQ.trim(), c.indAfter);
    EXPECT_EQ(EMP.F_ANTIGUEDAD, c.hiredAfter);
    expectRunPeriod(june(1), june(30));
  }
}

// Inhibition by employee grouping: an employee with an OGR row of the entry's grouping and datum
// is not paid, unless "Pm1Ps5" is exactly "O".
TEST_F(Lq001Test, InhibitionByEmployeeGrouping) {
  struct Case {
    const char* what;
    const char* grouping;  // of the concept entry
    const char* datum;     // of the employee's OGR row; nullptr: no row
    const char* pm1ps5;
    bool posted;
  };
  const std::vector<Case> cases{
      {"in the grouping", "GR1", "X", "", false},
      {"in the grouping, other case and trailing blanks", "gr1  ", "X", "", false},
      {"in the grouping, Pm1Ps5 o", "GR1", "X", "o", false},
      {"in the grouping, Pm1Ps5 O", "GR1", "X", "O", true},
      {"other datum", "GR1", "Y", "", true},
      {"no row", "GR1", nullptr, "", true},
      {"entry without grouping", "", "X", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    GLO.TAB_C.Agrup_Trab = c.grouping;
    GLO.TAB_C.Dato = "X";
    if (c.datum != nullptr)
      exec(std::string("INSERT INTO OGR (OFICIO, AGRUPACION, DATO) VALUES ('E1', 'GR1', '") +
           c.datum + "')");
    vars({{"Pm1Ps5", c.pm1ps5}});
    LQ001();
    if (c.posted) expectMovements({{"0001", 240, 2400}});
    else expectMovements({});
  }
}

// The vacation gate: the states that stop the basic salary before anything is computed. An
// employee away for the whole period gets the refund check (one movement of 0 and 0) when the
// run verifies vacations.
TEST_F(Lq001Test, VacationGateStops) {
  struct Case {
    const char* what;
    std::uint8_t wVac;
    rt::Day leave, back;
    const char* verificaVac;
    const char* tipoPeriodo;
    std::vector<Mv> want;
  };
  const std::vector<Case> cases{
      {"on vacation all the period", 1, rt::date(5, 20, 2026), rt::date(7, 10, 2026), "", "", {}},
      {"away the whole period", 2, june(1), rt::date(7, 10, 2026), "", "", {}},
      {"away, refund check", 2, june(1), rt::date(7, 10, 2026), "S", "", {{"0001", 0, 0}}},
      {"leaves after a vacation period", 2, rt::date(7, 5, 2026), rt::date(7, 20, 2026), "", "V",
       {}},
      {"returns after the period", 3, rt::date(5, 20, 2026), rt::date(7, 5, 2026), "", "", {}},
      {"several spells, none loaded", 9, 0, 0, "", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    GLO.W_VAC = c.wVac;
    GLO.F_SAL_R = c.leave;
    GLO.F_REG_R = c.back;
    MOD.VERIFICAVAC = c.verificaVac;
    MOD.TIPOPERIODO = c.tipoPeriodo;
    LQ001();
    expectMovements(c.want);
    expectRunPeriod(june(1), june(30));
  }
}

// Every early end puts back the period found on entry: a shift period ("FecTiempo", 25 May to
// 24 June) or an agreement stay narrowed before the end is not left to the concepts after this
// one. Nothing is posted in any of these.
TEST_F(Lq001Test, EarlyEndsPutThePeriodBack) {
  struct Case {
    const char* what;
    std::vector<Var> vars;
    std::function<void()> setup;
  };
  const std::vector<Case> cases{
      {"shift period, do not pay",
       {{"FecTiempo", "S", "Ag"}, {"MnjNpag", "S"}, {"Npag", "S"}}, [] {}},
      {"shift period, vacation gate", {{"FecTiempo", "S", "Ag"}}, [] { GLO.W_VAC = 1; }},
      // The stay from 10 June narrows the start; conditioner 1 has no calendar row: refused.
      {"agreement start, conditioner",
       {{"RevCNV", "S"}, {"ManejConPer", "S"}, {"N_Con_Per", "1"}},
       [] {
         GLO.CONVENIO = "C01";
         EMPV.F_ANTIGUEDAD = june(10);
       }},
      // The stay up to 20 June narrows the end; the employee's grouping row inhibits.
      {"agreement end, inhibited",
       {{"RevCNV", "S"}},
       [this] {
         GLO.CONVENIO = "C01";
         EMPV.F_ANTIGUEDAD = rt::date(1, 1, 2020);
         EMPV.F_RETIRO = june(20);
         GLO.TAB_C.Agrup_Trab = "GR1";
         GLO.TAB_C.Dato = "X";
         exec("INSERT INTO OGR (OFICIO, AGRUPACION, DATO) VALUES ('E1', 'GR1', 'X')");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    CPR.FCH_INI_TUR = rt::date(5, 25, 2026);
    CPR.FCH_FIN_TUR = june(24);
    c.setup();
    vars(c.vars);
    LQ001();
    expectMovements({});
    expectRunPeriod(june(1), june(30));
  }
}

// The excess hand-off: with "CalExcedente" S the novelty hours of the grouping "Agrup_Exced"
// (EX = 0001) go through the hours-based procedure at factor 1, and the basic salary posts the
// hours left at the value left, rounded by the entry's code, then ends. With "RespNovRep" S the
// reported hours go the same way. The entry's factor (2) and policy code are put back.
// Hourly salary 10.5: 240 hours = 2520.
TEST_F(Lq001Test, HandOffToTheHoursProcedure) {
  struct Case {
    const char* what;
    std::vector<Var> vars;
    double noveltyHours;
    const char* rounding;
    std::vector<Mv> want;
  };
  const std::vector<Case> cases{
      // 10 h x 10.5 x 1 = 105; left 230 h and 2520 - 105 = 2415.
      {"excess",
       {{"CalExcedente", "S"}, {"Agrup_Exced", "EX"}},
       10, "", {{"0001", 10, 105}, {"0001", 230, 2415}}},
      // Rounded to hundreds: 105 -> 100 by the movement writer; 2520 - 100 = 2420 -> 2400.
      {"excess rounded",
       {{"CalExcedente", "s"}, {"Agrup_Exced", "EX"}},
       10, "C", {{"0001", 10, 100}, {"0001", 230, 2400}}},
      // All the basic hours reported: 240 x 10.5 = 2520, nothing more.
      {"all the hours", {{"CalExcedente", "S"}, {"Agrup_Exced", "EX"}}, 240, "",
       {{"0001", 240, 2520}}},
      // "H" without a grouping: the report is ignored, the hours calculated: 240 x 10.5.
      {"H ignores the report", {{"CalExcedente", "H"}}, 96, "", {{"0001", 240, 2520}}},
      // The reported 96 hours at factor 1: 96 x 10.5 = 1008.
      {"reported hours handed over", {{"RespNovRep", "S"}}, 96, "", {{"0001", 96, 1008}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    GLO.W_SALH_ACT = 10.5;
    GLO.W_SALH_ANT = 10.5;
    GLO.TAB_C.Factor = 2;
    GLO.TAB_C.Redondeo = c.rounding;
    member("EX", "0001");
    std::vector<Var> list = c.vars;
    list.push_back({"LiqIndv", "N"});
    vars(list);
    novelties({{"0001", c.noveltyHours, 0}});
    LQ001();
    expectMovements(c.want);
    EXPECT_DOUBLE_EQ(GLO.TAB_C.Factor, 2);
    EXPECT_EQ(GLO.TAB_C.Pol_Period.trim(), "LQ001");
    expectRunPeriod(june(1), june(30));
  }
}

// The peso adjustment of the second half of June: hourly salary 5000, 120 hours this period
// (15 x 8) for 600,000; earlier in the month 120 hours of the basic grouping BA (0001); nothing
// in the adjusting grouping AJ. The month's 240 hours are worth 1,200,000; a difference of at
// most 10 from what was liquidated is added to this posting.
TEST_F(Lq001Test, PesoAdjustment) {
  struct Case {
    const char* what;
    double earlier;
    double salH;
    const char* salaryType;
    double want;
  };
  const std::vector<Case> cases{
      // 1,200,000 - (599,995 + 600,000) = 5 -> 600,005.
      {"5 short", 599995, 5000, "", 600005},
      // 1,200,000 - 1,199,989 = 11: too far, nothing added.
      {"11 short", 599989, 5000, "", 600000},
      // 1,200,000 - 1,200,010 = -10: taken off, 599,990.
      {"10 over", 600010, 5000, "", 599990},
      // 5000.01: this period 120 x 5000.01 = 600,001.2, counted rounded as 600,001; the month
      // 240 x 5000.01 = 1,200,002.4 taken as it is; 1,200,002.4 - 1,199,996 = 6.4 ->
      // 600,001.2 + 6.4 = 600,007.6.
      {"fractions", 599995, 5000.01, "", 600007.6},
      // A fixed salary is not adjusted.
      {"fixed salary", 599995, 5000, "F", 600000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    test::setRunIdentity("M", "N", "2026", "06", "02");
    period(june(16), june(30));
    TNM.DIAS_P = 15;
    GLO.W_SALH_ACT = c.salH;
    GLO.HSLTPSALARIO = c.salaryType;
    member("BA", "0001");
    member("AJ", "0020");
    ACU.clear();
    ACU.EMPLEADO = "E1";
    ACU.CONCEPTO = "0001";
    ACU.ANO = "2026";
    ACU.MES = "06";
    ACU.PERIODO = "01";
    ACU.TIPO_NOM = "M";
    ACU.CLASE_NOM = "N";
    ACU.F_P = data::DateTime{june(15), 0};
    ACU.HORAS = 120;
    ACU.VALOR = c.earlier;
    ASSERT_EQ(ACU.add(), data::kNoError);
    vars({{"AjusteBasico", "S"}, {"Agrup_AjustBas", "AJ"}, {"Agrup_Bas", "BA"}});
    LQ001();
    expectMovements({{"0001", 120, c.want}});
  }
}

// The additional concept: when the hours of grouping AC (0050) in this run exceed "Tope" (4
// when not set), "HrsLiq" hours (8 when not set) go to "CptoAdic" 0002 at the average hourly
// value of the groupings PH/PV (0050) plus the basic salary, and are taken off the basic salary
// at its own hourly value, 10.
TEST_F(Lq001Test, AdditionalConcept) {
  struct Case {
    const char* what;
    const char* tope;
    const char* hrsLiq;
    double hours050, value050;
    std::vector<Mv> want;
  };
  const std::vector<Case> cases{
      {"at the cap", "", "", 4, 534, {{"0001", 240, 2400}}},
      // (534 + 2400) / (4.5 + 240) = 2934 / 244.5 = 12; 8 x 12 = 96. Basic 2400 - 8 x 10.
      {"above the cap", "", "", 4.5, 534, {{"0002", 8, 96}, {"0001", 232, 2320}}},
      {"own cap", "5", "", 4.5, 534, {{"0001", 240, 2400}}},
      // (552 + 2400) / (6 + 240) = 2952 / 246 = 12; 4 x 12 = 48. Basic 2400 - 4 x 10.
      {"own cap and hours", "5", "4", 6, 552, {{"0002", 4, 48}, {"0001", 236, 2360}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    member("AC", "0050");
    member("PH", "0050");
    member("PV", "0050");
    earlierInRun("0050", c.hours050, c.value050);
    vars({{"CptoAdic", "0002"},
          {"Agrup_Cpt_AC", "AC"},
          {"Agrup_PromHrs", "PH"},
          {"Agrup_PromVlr", "PV"},
          {"Tope", c.tope},
          {"HrsLiq", c.hrsLiq}});
    LQ001();
    expectMovements(c.want);
    EXPECT_DOUBLE_EQ(GLO.HORAS_BAS, c.want.back().horas);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0001");
  }
}

// Without value, or with a value but no hours, the final posting posts nothing and an
// always-written row says why. The additional concept (its grouping above the cap) is not split
// off a basic salary without hours.
TEST_F(Lq001Test, NothingToPost) {
  struct Case {
    const char* what;
    double salH;
    double hrsDia;
    double carriedValue;
    const char* trace;
  };
  const std::vector<Case> cases{
      {"no value", 0, 8, 0,
       "Basico No Generado por Valor NO Liquidado Para E1 Concepto 0001 EMP:EMPLEADO E1 "
       "GLO:W_VLR_P 0"},
      // Days of 0 hours: only the 500 carried in (a novelty of operation 2), without hours.
      {"no hours", 10, 0, 500,
       "Basico No Generado por Horas NO Liquidadas Para E1 Concepto 0001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    GLO.W_SALH_ACT = c.salH;
    TNM.HRS_DIA = c.hrsDia;
    member("AC", "0050");
    member("PH", "0050");
    member("PV", "0050");
    earlierInRun("0050", 4.5, 534);
    vars({{"CptoAdic", "0002"},
          {"Agrup_Cpt_AC", "AC"},
          {"Agrup_PromHrs", "PH"},
          {"Agrup_PromVlr", "PV"}});
    if (c.carriedValue > 0) novelties({{"0001", 0, c.carriedValue, "2"}});
    LQ001();
    expectMovements({});
    EXPECT_EQ(traced(c.trace), 1);
  }
}

// What was carried in (novelties of operation 2 of the concept) is added to the final posting;
// hours carried without a value are valued at the hourly salary.
TEST_F(Lq001Test, CarriedInValuesPosted) {
  struct Case {
    double salH;
    double carriedHours, carriedValue;
    Mv want;
  };
  const std::vector<Case> cases{
      {1000, 8, 0, {"0001", 248, 248000}},  // 240 x 1000 + 8 x 1000
      {10, 2, 300, {"0001", 242, 2700}},    // 240 x 10 + 300
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.salH);
    startOver();
    GLO.W_SALH_ACT = c.salH;
    novelties({{"0001", c.carriedHours, c.carriedValue, "2"}});
    LQ001();
    expectMovements({c.want});
    EXPECT_DOUBLE_EQ(GLO.HORAS_BAS, c.want.horas);
  }
}

// Hours not worked, first half of June (120 hours): the novelty hours of the system grouping NT
// (0010), the hours of grouping RS (0060) already liquidated in the run ("Agrup_Rsta"), Sundays
// ("Pm2Ps1" D: the 7th and 14th), incapacities ("Ine:SoloDiasFeb": 3 and 4 June, days of 8
// hours), the rounding to hundredths of a day ("AjusHrsBas"), more hours subtracted than paid,
// and the subtraction by day types ("Pm1Ps2" I) instead of the system grouping.
TEST_F(Lq001Test, HoursNotWorked) {
  struct Case {
    const char* what;
    std::vector<Var> vars;
    double novelty;      // hours of 0010 in the period
    double earlier;      // hours of 0060 already in the run
    bool incapacity;     // 3-4 June
    double hrsDia;
    std::vector<Mv> want;
    const char* trace;   // an always-written row expected
    bool message;        // the run message of more hours subtracted than paid
  };
  const std::vector<Case> cases{
      {"grouping", {}, 16, 0, false, 8, {{"0001", 104, 1040}}, nullptr, false},  // 120 - 16
      {"No_Restar N", {{"No_Restar", "n"}}, 16, 0, false, 8, {{"0001", 120, 1200}}, nullptr,
       false},
      {"grouping of the run", {{"Agrup_Rsta", "RS", "Ag"}}, 0, 4, false, 8,
       {{"0001", 116, 1160}}, nullptr, false},                                    // 120 - 4
      {"Sundays", {{"Pm2Ps1", "D"}}, 0, 0, false, 8, {{"0001", 104, 1040}}, nullptr,
       false},                                                                    // 120 - 2 x 8
      // 16 + 2 days x 8 = 32: 88 hours.
      {"incapacities", {{"Ine:SoloDiasFeb", "S"}}, 16, 0, true, 8, {{"0001", 88, 880}}, nullptr,
       false},
      // 6-hour days: 15 x 6 = 90; 10 / 6 = 1.6667 days -> 1.67 x 6 = 10.02; 79.98 x 10.
      {"rounded to hundredths of a day", {{"AjusHrsBas", "S"}}, 10, 0, false, 6,
       {{"0001", 79.98, 799.8}}, nullptr, false},
      {"all the hours", {}, 120, 0, false, 8, {},
       "Basico No Generado por Valor NO Liquidado Para E1 Concepto 0001", false},
      {"one hour too many", {}, 121, 0, false, 8, {},
       "Con Mayor Horas Descontadas del Basico GLO:w_hrs_bas 121 GLO:w_hrs 120 EMP:EMPLEADO E1 "
       "Concepto 0001",
       true},
      // By day types the system grouping is not used: nothing to subtract.
      {"by day types, no absence", {{"Pm1Ps2", "I"}}, 16, 0, false, 8, {{"0001", 120, 1200}},
       nullptr, false},
      // The incapacity of Wednesday 3 and Thursday 4 June on the ordinary-day pass: 2 x 8;
      // the Sunday and holiday passes find none.
      {"by day types, incapacity", {{"Pm1Ps2", "I"}}, 0, 0, true, 8, {{"0001", 104, 1040}},
       nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    period(june(1), june(15));
    TNM.DIAS_P = 15;
    TNM.HRS_DIA = c.hrsDia;
    VSY.AGR_CP_B = "NT";
    member("NT", "0010");
    member("RS", "0060");
    dayTable();
    if (c.earlier > 0) earlierInRun("0060", c.earlier, c.earlier * 10);
    if (c.novelty > 0) novelties({{"0010", c.novelty, 0}});
    if (c.incapacity) {
      INE.clear();
      INE.EMPLEADO = "E1";
      INE.F_INI = june(3);
      INE.F_FIN = june(4);
      ASSERT_EQ(INE.add(), data::kNoError);
    }
    vars(c.vars);
    LQ001();
    expectMovements(c.want);
    if (c.trace != nullptr) {
      EXPECT_EQ(traced(c.trace), 1);
    }
    const std::vector<std::string> msgs = messages();
    if (c.message) {
      ASSERT_EQ(msgs.size(), 1u);
      EXPECT_EQ(msgs[0], "Con Mayor Horas Descontadas del Basico");
    } else {
      EXPECT_TRUE(msgs.empty());
    }
  }
}

// Lost days, second half of June (16 is a Tuesday; Sundays 21 and 28). "DiaRestar" D cuts the
// period into stretches ending on Sundays (16-21, 22-28; or, with "RestarPorDia" S, the seven
// days up to each Sunday: 15-21, 22-28). A stretch with one day of an absence that loses the
// rest day (type IN) loses one day of 8 hours: taken off the basic salary and posted under
// "CptDiaRestar" 0003 with value 0. Stretches that lose nothing post nothing. A stretch loses at
// most its one rest day: an absence from Tuesday 23 to Thursday 25 June (three days) loses the
// Sunday 28 alone, 8 hours (120 - 8 = 112), not 3 x 8 = 24.
TEST_F(Lq001Test, LostDays) {
  struct Case {
    const char* what;
    std::vector<Var> vars;
    rt::Day absence;
    const char* type;
    std::vector<Mv> want;
    rt::Day absenceEnd = 0;  // 0: a one-day absence
  };
  const std::vector<Case> cases{
      {"absence on the 23rd", {{"DiaRestar", "D"}, {"CptDiaRestar", "0003"}}, june(23), "IN",
       {{"0001", 112, 1120}, {"0003", 8, 0}}},
      {"absence on the 15th", {{"DiaRestar", "D"}, {"CptDiaRestar", "0003"}}, june(15), "IN",
       {{"0001", 120, 1200}}},
      {"weekly, absence on the 15th",
       {{"DiaRestar", "D"}, {"CptDiaRestar", "0003"}, {"RestarPorDia", "S"}}, june(15), "IN",
       {{"0001", 112, 1120}, {"0003", 8, 0}}},
      {"no lost-day concept", {{"DiaRestar", "D"}}, june(23), "IN", {{"0001", 120, 1200}}},
      {"absence keeping the rest day", {{"DiaRestar", "D"}, {"CptDiaRestar", "0003"}}, june(23),
       "NO", {{"0001", 120, 1200}}},
      {"three absence days lose the one Sunday", {{"DiaRestar", "D"}, {"CptDiaRestar", "0003"}},
       june(23), "IN", {{"0001", 112, 1120}, {"0003", 8, 0}}, june(25)},
      {"weekly, three absence days lose the one Sunday",
       {{"DiaRestar", "D"}, {"CptDiaRestar", "0003"}, {"RestarPorDia", "S"}}, june(23), "IN",
       {{"0001", 112, 1120}, {"0003", 8, 0}}, june(25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    test::setRunIdentity("M", "N", "2026", "06", "02");
    period(june(16), june(30));
    TNM.DIAS_P = 15;
    dayTable();
    exec("INSERT INTO APT (AUSENCIA, TUM_DOM) VALUES ('IN', 'S'), ('NO', 'N')");
    APE.clear();
    APE.EMPLEADO = "E1";
    APE.AUSENCIA = c.type;
    APE.F_INI = c.absence;
    APE.HORAS = 8;
    if (c.absenceEnd != 0) {
      APE.FECHA_FINAL = c.absenceEnd;
      APE.HORAS = 8.0 * (c.absenceEnd - c.absence + 1);
    }
    ASSERT_EQ(APE.add(), data::kNoError);
    vars(c.vars);
    LQ001();
    expectMovements(c.want);
    for (const Row& r : rows()) EXPECT_EQ(r.fLiq, june(30));
    expectRunPeriod(june(16), june(30));
  }
}

// The end of the period for the employee: a fixed-term contract ending inside it ("VcmtoCtr" S),
// the leaving the run driver has already moved the period end to (MOD.CTROLRET 1), and the first
// liquidation of an employee hired inside the period (paid from the hiring date; the 31st not
// paid under the commercial calendar; "PagPrdComp" S pays the full period).
TEST_F(Lq001Test, EndOfThePeriodForTheEmployee) {
  struct Case {
    const char* what;
    rt::Day from, to;
    double diasP;
    const char* calendar;
    std::vector<Var> vars;
    rt::Day expires;
    std::uint8_t ctrolret;
    const char* indPLiq;
    rt::Day hired;
    double hours;  // 0: nothing posted
  };
  const rt::Day y2020 = rt::date(1, 1, 2020);
  const std::vector<Case> cases{
      // 1..10: 10 x 8, commercial and calendar days alike.
      {"contract ends on the 10th", june(1), june(15), 15, "C", {{"VcmtoCtr", "S"}}, june(10), 0,
       "1", y2020, 80},
      {"contract ends, calendar days", june(1), june(15), 15, "", {{"VcmtoCtr", "s"}}, june(10),
       0, "1", y2020, 80},
      {"contract control off", june(1), june(15), 15, "C", {}, june(10), 0, "1", y2020, 120},
      {"contract ends after", june(1), june(15), 15, "C", {{"VcmtoCtr", "S"}}, june(20), 0, "1",
       y2020, 120},
      {"contract ended before", june(1), june(15), 15, "C", {{"VcmtoCtr", "S"}},
       rt::date(5, 20, 2026), 0, "1", y2020, 0},
      // The driver moved the end to the 20th: 16..20, 5 x 8.
      {"leaves on the 20th", june(16), june(20), 15, "C", {}, 0, 1, "1", y2020, 40},
      {"leaves on the 20th, calendar days", june(16), june(20), 15, "", {}, 0, 1, "1", y2020, 40},
      // Hired 10 March in 1..31 March: 10..30 = 21 days x 8; calendar days 10..31 = 22 x 8.
      {"hired on the 10th", march(1), march(31), 30, "C", {}, 0, 0, "", march(10), 168},
      {"hired on the 10th, calendar days", march(1), march(31), 30, "", {}, 0, 0, "", march(10),
       176},
      {"hired on the 10th, full period", march(1), march(31), 30, "C", {{"PagPrdComp", "S"}}, 0,
       0, "", march(10), 240},
      // Hired 20 February: the stay reaches February's last day and completes the month,
      // 20..30 = 11 days x 8, with or without the February revision of a new employee (which
      // adds nothing on top of the stay's count).
      {"hired on 20 February", rt::date(2, 1, 2026), rt::date(2, 28, 2026), 30, "C", {}, 0, 0,
       "", rt::date(2, 20, 2026), 88},
      {"hired on 20 February, February revision", rt::date(2, 1, 2026), rt::date(2, 28, 2026), 30,
       "C", {{"VerFeb_fantg", "E"}}, 0, 0, "", rt::date(2, 20, 2026), 88},
      // An indicator "0" is never liquidated too, but not blank: the commercial period end is
      // recomputed, 1 February + 30 - 1 = 2 March; the stay still ends at the period's last date,
      // 28 February: 11 x 8 (not 20 February to 2 March).
      {"hired on 20 February, indicator 0", rt::date(2, 1, 2026), rt::date(2, 28, 2026), 30, "C",
       {{"VerFeb_fantg", "E"}}, 0, 0, "0", rt::date(2, 20, 2026), 88},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    period(c.from, c.to);
    TNM.DIAS_P = c.diasP;
    NOM.CALENDARIO = c.calendar;
    EMP.F_VCMT_CONTR = c.expires;
    EMP.IND_P_LIQ = c.indPLiq;
    EMP.F_ANTIGUEDAD = c.hired;
    MOD.CTROLRET = c.ctrolret;
    vars(c.vars);
    LQ001();
    if (c.hours > 0) {
      const std::vector<Row> got = rows();
      ASSERT_EQ(got.size(), 1u);
      EXPECT_DOUBLE_EQ(got[0].horas, c.hours);
      EXPECT_DOUBLE_EQ(got[0].valor, c.hours * 10);
      EXPECT_EQ(got[0].fLiq, c.to);
    } else {
      expectMovements({});
    }
    expectRunPeriod(c.from, c.to);
  }
}

// A salary change on 16 June: hourly 10 before, 12 from the change. The hours not worked (system
// grouping NT) are split in proportion to the days, 15 of 30 before and 15 from the change; the
// paid hours are 15 days x 8 on each side less the hours not worked, taken from the hours before
// the change when they fit there, else from those after, else from both.
TEST_F(Lq001Test, SalaryChangeInThePeriod) {
  struct Case {
    const char* what;
    double notWorked;
    const char* factorSal;
    double basA, basD, hrsA, hrsD, value;
  };
  const std::vector<Case> cases{
      // 120 x 10 + 120 x 12 = 2640.
      {"nothing subtracted", 0, "", 0, 0, 120, 120, 2640},
      // 16 x 15 / 30 = 8 each side; 120 - 16 = 104 before: 1040 + 1440 = 2480.
      {"16 hours", 16, "", 8, 8, 104, 120, 2480},
      // 130 fits neither side: 0 before, 240 - 130 = 110 after: 110 x 12 = 1320.
      {"130 hours", 130, "", 65, 65, 0, 110, 1320},
      // The salary factor only on the salary after the change: 120 x 10 + 120 x 18 = 3360.
      {"salary factor", 0, "150", 0, 0, 120, 120, 3360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    GLO.W_SALH_ANT = 10;
    GLO.W_SALH_ACT = 12;
    GLO.W_F_CAMBIO = june(16);
    VSY.AGR_CP_B = "NT";
    member("NT", "0010");
    if (c.notWorked > 0) novelties({{"0010", c.notWorked, 0}});
    vars({{"Factor_Sal", c.factorSal}});
    LQ001();
    expectMovements({{"0001", c.hrsA + c.hrsD, c.value}});
    EXPECT_DOUBLE_EQ(GLO.W_HRS_BASA, c.basA);
    EXPECT_DOUBLE_EQ(GLO.W_HRS_BASD, c.basD);
    EXPECT_DOUBLE_EQ(GLO.W_HRS_A, c.hrsA);
    EXPECT_DOUBLE_EQ(GLO.W_HRS_D, c.hrsD);
    EXPECT_DOUBLE_EQ(GLO.W_VLR_A, c.hrsA * 10);
    EXPECT_DOUBLE_EQ(GLO.W_SALH_ACT, 12);
  }
}

// A read that fails inside the liquidation (the earlier liquidations of the peso adjustment,
// ACU gone) posts nothing for the concept, neither the basic salary nor its lost days, and says
// so in one row whatever the trace switch.
TEST_F(Lq001Test, ReadFailurePostsNothing) {
  test::setRunIdentity("M", "N", "2026", "06", "02");
  period(june(16), june(30));
  TNM.DIAS_P = 15;
  dayTable();
  member("BA", "0001");
  member("AJ", "0020");
  exec("INSERT INTO APT (AUSENCIA, TUM_DOM) VALUES ('IN', 'S')");
  APE.clear();
  APE.EMPLEADO = "E1";
  APE.AUSENCIA = "IN";
  APE.F_INI = june(23);
  APE.HORAS = 8;
  ASSERT_EQ(APE.add(), data::kNoError);
  vars({{"AjusteBasico", "S"},
        {"Agrup_AjustBas", "AJ"},
        {"Agrup_Bas", "BA"},
        {"DiaRestar", "D"},
        {"CptDiaRestar", "0003"}});
  exec("DROP TABLE ACU");
  LQ001();
  expectMovements({});
  EXPECT_EQ(GLO.QMLQ.records(), 0u);
  EXPECT_EQ(traced(" Basico No Liquidado por ERROR DE LECTURA Para E1 Concepto 0001"), 1);
  expectRunPeriod(june(16), june(30));
}

}  // namespace
}  // namespace tobra::concepts

namespace tobra::concepts {
namespace {

// Agreement payroll without "RevCNV": a change of the employee's structure field that concerns
// the agreement and falls in the period narrows the period to the stay in the agreement, with
// the dates of the agreement record; rows before the period are skipped and a change after it
// ends the reading.
TEST_F(Lq001Test, AgreementStayFromTheIndexChanges) {
  struct Change {
    const char* before;
    const char* after;
    rt::Day changed, validTo;
  };
  struct Case {
    const char* what;
    std::vector<Change> changes;
    std::vector<Mv> want;
    const char* indAfter;
  };
  const std::vector<Case> cases{
      // Joins on 10 June (the agreement code in another case still matches): the employee counts
      // as not yet liquidated and is paid from the joining date, days 10..30 = 21 x 8 = 168.
      {"joins", {{"", "c01", june(10), rt::date(12, 31, 2026)}}, {{"0001", 168, 1680}}, ""},
      // A change valid only before the period is skipped, the next one still read.
      {"skipped then joins",
       {{"", "C01", rt::date(4, 1, 2026), rt::date(5, 31, 2026)},
        {"X", "C01", june(10), rt::date(12, 31, 2026)}},
       {{"0001", 168, 1680}},
       ""},
      // A change after the period (the rows are read in change-date order, so the reading stops
      // there): the whole month at 30 x 8.
      {"change after the period", {{"", "C01", rt::date(7, 2, 2026), rt::date(12, 31, 2026)}},
       {{"0001", 240, 2400}}, "1"},
      // A change between two other agreements changes nothing.
      {"other agreements", {{"C07", "C08", june(10), rt::date(12, 31, 2026)}},
       {{"0001", 240, 2400}}, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    GLO.CONVENIO = "C01";
    EMP.CCOSTO = "C01";
    EMPV.clear();
    EMPV.EMPLEADO = "E1";
    EMPV.CONVENIO = "C01";
    EMPV.F_ANTIGUEDAD = june(10);
    vars({{"EstrucCNV", "CCOSTO"}});
    for (const Change& ch : c.changes) {
      DTRV.clear();
      DTRV.ENTIDAD = "EMP";
      DTRV.CODIGOENTIDAD = "E1";
      DTRV.INDICE = "CCOSTO";
      DTRV.DATOINDICEA = ch.before;
      DTRV.DATOINDICE = ch.after;
      DTRV.FCAMBIO = ch.changed;
      DTRV.FVIGENCIA = ch.validTo;
      ASSERT_EQ(DTRV.add(), data::kNoError);
    }
    LQ001();
    expectMovements(c.want);
    EXPECT_EQ(EMP.IND_P_LIQ.trim(), c.indAfter);
    expectRunPeriod(june(1), june(30));
  }
}

// Reported values of the basic salary: the reported hours less the hours not worked of the
// system grouping ("Pm1Ps2" "R"), valued at the hourly salary unless a value was reported; or
// handed to the hours-based procedure.
TEST_F(Lq001Test, ReportedValues) {
  struct Case {
    const char* what;
    std::vector<Var> vars;
    double reportedValue;
    std::vector<Mv> want;
  };
  const std::vector<Case> cases{
      // 96 reported hours less the 8 hours of the absence concept 0090: 88 x 5 = 440.
      {"valued at the hourly salary", {{"Pm1Ps2", "R"}}, 0, {{"0001", 88, 440}}},
      // A reported value stands; the hours are still 88.
      {"reported value", {{"Pm1Ps2", "R"}}, 900, {{"0001", 88, 900}}},
      // Without "R" nothing is subtracted: 96 x 5 = 480.
      {"no subtraction", {}, 0, {{"0001", 96, 480}}},
      // "RespNovRep" "I": the reported values stand as they are, nothing is valued or posted.
      {"left untouched", {{"Pm1Ps2", "R"}, {"RespNovRep", "I"}}, 0, {}},
      // "RespNovRep" "S": the hours-based procedure posts the 96 hours at factor 1: 96 x 5.
      {"handed over", {{"RespNovRep", "S"}, {"LiqIndv", "N"}}, 0, {{"0001", 96, 480}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    GLO.W_SALH_ACT = 5;
    VSY.AGR_CP_B = "AUS";
    member("AUS", "0090");
    GLO.TAB_C.Factor = 2;
    vars(c.vars);
    novelties({{"0001", 96, c.reportedValue}, {"0090", 8, 0}});
    LQ001();
    expectMovements(c.want);
    EXPECT_DOUBLE_EQ(GLO.TAB_C.Factor, 2);
  }
}

// "Pm1Ps2" "R" for an employee who left on vacation before the period and is back inside it:
// nothing is posted.
TEST_F(Lq001Test, ReportedValuesOfAnEmployeeWhoLeftBeforeThePeriod) {
  GLO.W_VAC = 2;
  GLO.F_SAL_R = rt::date(5, 20, 2026);
  GLO.F_REG_R = june(10);
  vars({{"Pm1Ps2", "R"}});
  novelties({{"0001", 96, 0}});
  LQ001();
  expectMovements({});
}

}  // namespace
}  // namespace tobra::concepts
