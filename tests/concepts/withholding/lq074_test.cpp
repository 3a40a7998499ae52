// LQ074, the income-tax withholding, called as the concept loop calls it: its gates, the
// marginal table of procedure 1, how the rate step adds its value, reported values, the missing
// tax value unit, zero divisors, a refused statement and the summary. The withholding posted is
// read back from MLQ, the trace rows from RRU.
//
// The ground is lq074_fixture.h (employee E1 of procedure "1", June 2026 in one period of 240
// hours, concept 0400, tax value unit 40,000, table class RT), with the hourly salary 25,000 and
// the surcharges' grouping SBR = 0010.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "concepts/withholding/lq074_fixture.h"
#include "frame/loc_route.h"
#include "platform/data/module_values.h"
#include "platform/data/alias_queue.h"
#include "platform/runtime/ui.h"

namespace tobra::concepts {
namespace {

using lq074_detail::Lq074Module;
using test::exec;
using test_lq074::june;
using test_lq074::Var;

// The withholding movement as posted: value, base and percentage.
struct Withholding {
  int rows = 0;
  double value = 0, base = 0, percentage = 0;
};

class Lq074Test : public test_lq074::Lq074Fixture {
 protected:
  void SetUp() override {
    Lq074Fixture::SetUp();
    GLO.W_SALH_ACT = 25000;
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('SBR','0010','+',100)");
    veks::groupingsChanged();
  }

  static Withholding withholding() {
    Withholding w;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ WHERE MLQ.CONCEPTO = '0400' ORDER BY MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError) {
      ++w.rows;
      w.value = reader.VALOR;
      w.base = reader.BASE;
      w.percentage = reader.POR_BASE;
    }
    return w;
  }
};

// The marginal table at its limits and between them, for a month's base (no projection):
//   3,800,000 =  95 UVT: row 0-95, 0 %: nothing is withheld, nothing posted;
//   4,800,000 = 120 UVT: (120 - 95) x 0.19 = 4.75 units; 4.75 / 120 = 3.958333 %; 190,000;
//   6,000,000 = 150 UVT: (150 - 95) x 0.19 = 10.45 units; 6.966667 %; 418,000;
//   8,000,000 = 200 UVT: (200 - 150) x 0.28 + 10 = 24 units; 12 %; 960,000;
//  14,400,000 = 360 UVT: (360 - 150) x 0.28 + 10 = 68.8 units; 19.111111 %; 2,752,000;
//  20,000,000 = 500 UVT: (500 - 360) x 0.33 + 69 = 115.2 units; 23.04 %; 4,608,000;
//  30,000,000 = 750 UVT: no row of the table holds it: nothing.
TEST_F(Lq074Test, MarginalTableInTaxValueUnits) {
  struct Case {
    double base, withheld, rate;
  };
  const std::vector<Case> cases = {
      {3800000, 0, 0},           {4800000, 190000, 4.75 / 120 * 100},
      {6000000, 418000, 10.45 / 150 * 100}, {8000000, 960000, 12},
      {14400000, 2752000, 68.8 / 360 * 100}, {20000000, 4608000, 23.04},
      {30000000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    startOver();
    earned("0001", 240, c.base);
    LQ074();
    const Withholding w = withholding();
    if (c.withheld == 0) {
      EXPECT_EQ(w.rows, 0);
      continue;
    }
    ASSERT_EQ(w.rows, 1);
    EXPECT_NEAR(w.value, c.withheld, 1e-6);
    EXPECT_NEAR(w.base, c.base, 1e-6);
    EXPECT_NEAR(w.percentage, c.rate, 1e-9);
  }
}

// The gates, in their order, for a base of 6,000,000 (418,000 when the calculation runs).
TEST_F(Lq074Test, GatesDecideWhetherTheWithholdingIsComputed) {
  struct Spell {
    std::uint8_t state;
    rt::Day leave;
  };
  struct Case {
    const char* name;
    const char* procedure;
    double percentage;
    std::vector<Var> variables;
    const char* origin = "";   // EMP:IDEMPLEADOOR
    const char* aliasState = "";  // QALIAS:ESTADOO in the queue's buffer
    std::uint8_t vacation = 0;
    std::vector<Spell> spells = {};
    double carried = 0;  // GLO:W_VLR_P
    double posted = 0;
  };
  const std::vector<Case> cases = {
      {"procedure 1", "1", 0, {}, "", "", 0, {}, 0, 418000},
      {"no procedure", "", 0, {}, "", "", 0, {}, 0, 0},
      // The table base itself is the concept's value when "SoloProc1" is "S".
      {"SoloProc1 S, procedure 1", "1", 0, {{"SoloProc1", "S"}}, "", "", 0, {}, 0, 6000000},
      {"procedure 2 without a percentage, 500 carried in", "2", 0, {}, "", "", 0, {}, 500, 500},
      {"alias origin", "1", 0, {}, "X9", "", 0, {}, 0, 0},
      {"alias origin, PagAlias s", "1", 0, {{"PagAlias", "s"}}, "X9", "", 0, {}, 0, 418000},
      {"alias origin, alias retired", "1", 0, {}, "X9", "R", 0, {}, 0, 418000},
      {"alias origin, PagAlias N, active", "1", 0, {{"PagAlias", "N"}}, "X9", "A", 0, {}, 0, 0},
      // The conditioner of slot 1 refuses the period (no calendar row); "RestVac" decides.
      {"RestVac I, leaves", "1", 0, {{"N_Con_Per", "1"}, {"RestVac", "I"}}, "", "", 2, {}, 0,
       418000},
      {"RestVac I, away", "1", 0, {{"N_Con_Per", "1"}, {"RestVac", "I"}}, "", "", 1, {}, 0, 0},
      {"RestVac blank", "1", 0, {{"N_Con_Per", "1"}}, "", "", 2, {}, 0, 0},
      {"RestVac X", "1", 0, {{"N_Con_Per", "1"}, {"RestVac", "X"}}, "", "", 0, {}, 0, 418000},
      {"RestVac E, spells 1 and 2", "1", 0, {{"N_Con_Per", "1"}, {"RestVac", "E"}}, "", "", 9,
       {{1, june(1) - 20}, {2, june(25)}}, 0, 418000},
      {"RestVac E, spells 2 and 3", "1", 0, {{"N_Con_Per", "1"}, {"RestVac", "E"}}, "", "", 9,
       {{2, june(20)}, {3, june(1) - 10}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    EMP.PROCEDIMTO = c.procedure;
    EMP.PORC_RFTE = c.percentage;
    EMP.IDEMPLEADOOR = c.origin;
    QALIAS.ESTADOO = c.aliasState;
    GLO.W_VAC = c.vacation;
    frame::GLOQVAC.free();
    for (const Spell& s : c.spells) {
      frame::GLOQVAC.clearBuffer();
      frame::GLOQVAC.W_VAC = s.state;
      frame::GLOQVAC.RECORD.F_SAL_R = s.leave;
      frame::GLOQVAC.RECORD.F_REG_R = s.leave + 15;
      frame::GLOQVAC.add();
    }
    carriedIn(c.carried);
    vars(c.variables);
    earned("0001", 240, 6000000);
    LQ074();
    const Withholding w = withholding();
    EXPECT_EQ(w.rows, c.posted > 0 ? 1 : 0);
    EXPECT_NEAR(w.value, c.posted, 1e-6);
    if (!c.spells.empty()) {
      // The state is the employee's again; the dates are the last spell's.
      EXPECT_EQ(GLO.W_VAC, 9);
      EXPECT_EQ(GLO.F_SAL_R, c.spells.back().leave);
    }
  }
}

// A procedure other than 1 and 2 passes the gates but has no rate step: the employee is not
// withheld, and the trace says so whatever the trace settings. "SoloProc1" "S" stops it before
// (compared as written: "s" does not).
TEST_F(Lq074Test, AProcedureWithoutARateStepIsTraced) {
  struct Case {
    const char* soloProc1;
    int rows;
  };
  for (const Case& c : {Case{"", 1}, Case{"s", 1}, Case{"S", 0}}) {
    SCOPED_TRACE(c.soloProc1);
    startOver();
    EMP.PROCEDIMTO = "3";
    if (*c.soloProc1 != '\0') vars({{"SoloProc1", c.soloProc1}});
    earned("0001", 240, 6000000);
    LQ074();
    EXPECT_EQ(withholding().rows, 0);
    EXPECT_EQ(tracesWith("Retencion No Calculada Procedimiento 3 no es 1 ni 2 EMP:EMPLEADO E1"),
              c.rows);
  }
}

// The percentage posted with another concept replaces the table: 4 % of 6,000,000 = 240,000,
// with 4 stored as the posting percentage; the code may hold a quote. With a percentage of 0 or
// no such movement, the table: 418,000.
TEST_F(Lq074Test, PercentageTakenFromAnotherConcept) {
  struct Case {
    const char* code;
    double percentage;
    bool posted;
    double withheld, rate;
  };
  const std::vector<Case> cases = {
      {"0450", 4, true, 240000, 4},
      {"4'5", 4, true, 240000, 4},
      {"0450", 0, true, 418000, 10.45 / 150 * 100},
      {"0450", 4, false, 418000, 10.45 / 150 * 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    startOver();
    std::string quoted;  // the code as a literal of the fixture's statement
    for (const char ch : std::string(c.code)) quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
    vars({{"TipPorc", "c"}, {"CptoPorc", quoted}});
    earned("0001", 240, 6000000);
    if (c.posted) earned(c.code, 0, 0, c.percentage);
    LQ074();
    const Withholding w = withholding();
    ASSERT_EQ(w.rows, 1);
    EXPECT_NEAR(w.value, c.withheld, 1e-6);
    EXPECT_NEAR(w.percentage, c.rate, 1e-9);
    EXPECT_EQ(tracesWith("ERROR"), 0);
  }
}

// Half-monthly period 1 (1-15 June, 15 days of 8 hours), base 4,000,000 for 120 hours, "Pm1Ps1"
// "P": table base 4,000,000 / 120 x 240 = 8,000,000 = 200 UVT: 24 units, effective rate 12 %;
// withholding of the period 4,000,000 x 12 % = 480,000. "TipoImp" then decides how it is added:
//   blank: 480,000; "V" with "ExcAlMes" "S": 480,000 whole; "V" otherwise: prorated to the month's
//   hours 480,000 / 240 x 120 = 240,000, unless the employee was hired in the month with "Pm1Ps3"
//   "O": 480,000; "K": 240,000.
TEST_F(Lq074Test, HowTheRateStepAddsItsValue) {
  struct Case {
    const char* tipoImp;
    const char* excAlMes;
    bool hiredInMonth;
    double withheld;
  };
  const std::vector<Case> cases = {
      {"", "", false, 480000},  {"V", "S", false, 480000}, {"V", "", false, 240000},
      {"v", "", true, 480000},  {"K", "S", false, 240000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tipoImp) + "/" + c.excAlMes);
    startOver();
    test::salariedEmployee("Q", 15);
    EMP.PROCEDIMTO = "1";
    period(june(1), june(15));
    std::vector<Var> v = {{"Pm1Ps1", "P"}, {"TipoImp", c.tipoImp}, {"ExcAlMes", c.excAlMes}};
    if (c.hiredInMonth) {
      EMP.F_ANTIGUEDAD = june(3);
      v.push_back({"Pm1Ps3", "O"});
    }
    vars(v);
    earned("0001", 120, 4000000);
    LQ074();
    EXPECT_NEAR(withholding().value, c.withheld, 1e-6);
  }
}

// Values reported for the concept replace the calculation: 123,456 reported. With rounding code
// "M" and "MeftRetMes" "N" the body rounds to thousands (123,000); with "n" or blank it leaves
// the value, which the movement writer rounds by the same code (the concept's "REDONDEO", put
// into the entry for the posting).
TEST_F(Lq074Test, ReportedValuesAndTheThousandsRounding) {
  struct Case {
    const char* meftRetMes;
    double retention;
  };
  for (const Case& c : {Case{"N", 123000}, Case{"n", 0}, Case{"", 0}}) {
    SCOPED_TRACE(c.meftRetMes);
    startOver();
    // The code as the concept loop writes it into the entry, from the concept's variable.
    vars({{"MeftRetMes", c.meftRetMes}, {"REDONDEO", "m"}});
    GLO.TAB_C.Redondeo = "m";
    GLO.TAB_N.clearBuffer();
    GLO.TAB_N.CONCEPTO = "0400";
    GLO.TAB_N.VALOR = 123456;
    GLO.TAB_N.add();
    GLO.N_NVN = 1;
    earned("0001", 240, 6000000);  // not calculated
    Lq074Module m;
    m.run();
    EXPECT_DOUBLE_EQ(m.LOC.RETENCION, c.retention);
    EXPECT_NEAR(withholding().value, 123000, 1e-6);
  }
}

// No tax value unit for 2024: one row whatever the trace settings, nothing computed; the
// closing step does not run (the month's earlier withholding is neither taken off nor given
// back), and a value carried in is still posted.
TEST_F(Lq074Test, MissingTaxValueUnitOfTheYear) {
  for (double carried : {0.0, 500.0}) {
    SCOPED_TRACE(carried);
    startOver();
    test::setRunIdentity("M", "N", "2024", "06", "01");
    carriedIn(carried);
    earned("0001", 240, 6000000);
    Lq074Module m;
    m.LOC.RETENCT = -1;  // the closing step would set it
    m.run();
    EXPECT_EQ(tracesWith("   Tabla ESSO ValorUVT No encontrado , para el AÑO 2024"), 1);
    EXPECT_DOUBLE_EQ(m.LOC.RETENCT, -1);
    const Withholding w = withholding();
    EXPECT_EQ(w.rows, carried > 0 ? 1 : 0);
    EXPECT_NEAR(w.value, carried, 1e-9);
  }
}

// A divisor of 0 leaves the amount as it was, with a trace row; no undefined amount is posted.
//   - A payroll type without days: the month's hours are 0; the ordinary pay, the taxable base
//     and the table base stay unprojected (6,000,000 for 0 hours): 418,000.
//   - A payroll type without hours a month: "TipoImp" "K" and "ProyRet" "S" cannot prorate:
//     418,000; the basic-salary shortcut ("BaseBasico" "S", hired on 2 June: 30 days x 8 hours
//     x 25,000 = 6,000,000) cannot prorate the withholding to the 240 hours worked: 418,000.
TEST_F(Lq074Test, ZeroDivisorsLeaveTheAmountUnprojected) {
  struct Case {
    const char* name;
    double daysPerPeriod, hoursPerMonth, hoursPaid;
    std::vector<Var> variables;
    const char* trace;
    int rows;
  };
  const std::vector<Case> cases = {
      {"no days", 0, 240, 0, {{"ProyMes", "A"}, {"Pm1Ps1", "P"}}, "wHrsMes$ en cero", 3},
      {"no hours a month", 30, 0, 0, {{"TipoImp", "K"}, {"ProyRet", "S"}},
       "TABLAPROCE1 TNM:HORS_POR_MES en cero", 2},
      {"no hours a month, basic shortcut", 30, 0, 240, {{"BaseBasico", "S"}},
       "SIGUEPROCESONOR TNM:HORS_POR_MES en cero", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    period(june(1), june(15));  // a period that does not end the month
    TNM.DIAS_P = c.daysPerPeriod;
    TNM.HORS_POR_MES = c.hoursPerMonth;
    EMP.F_ANTIGUEDAD = june(2);
    vars(c.variables);
    earned("0001", c.hoursPaid, 6000000);
    LQ074();
    const Withholding w = withholding();
    ASSERT_EQ(w.rows, 1);
    EXPECT_TRUE(std::isfinite(w.value));
    EXPECT_NEAR(w.value, 418000, 1e-6);
    EXPECT_EQ(tracesWith(c.trace), c.rows);
  }
}

// A refused statement of the rate step: under the web front a trace row stands for the stop box;
// on the desktop the box is shown and the user may go on. Either way the withholding worked out
// without the percentage is not posted, and the trace says so.
TEST_F(Lq074Test, ARefusedPercentageStatementPostsNothing) {
  for (bool web : {true, false}) {
    SCOPED_TRACE(web ? "web" : "desktop");
    startOver();
    SYF.PROCESO_WEB = web ? "Kova.exe" : "";
    vars({{"TipPorc", "C"}, {"CptoPorc", "0450"}});
    // The run's movements are already in the queue; the table the statement reads is gone.
    GLO.QMLQ.clearBuffer();
    GLO.QMLQ.CONCEPTO = "0001";
    GLO.QMLQ.VALOR = 6000000;
    GLO.QMLQ.add();
    exec("ALTER TABLE MLQ RENAME TO MLQ_GONE");
    rt::ScriptedUi ui({}, {false});
    {
      rt::ScopedHostUi installed(ui);
      LQ074();
    }
    EXPECT_EQ(ui.boxes.size(), web ? 0u : 1u);
    EXPECT_EQ(tracesWith(" LQ074 ERROR LEYENDO MLQ"), 1);
    EXPECT_EQ(tracesWith(" Retencion No Liquidada por ERROR DE LECTURA Para E1 Concepto 0400"), 1);
    exec("ALTER TABLE MLQ_GONE RENAME TO MLQ");
    EXPECT_EQ(withholding().rows, 0);
    SYF.PROCESO_WEB = "";
  }
}

// The summary of the withholding: its head, the income groups, the rate, the base and the amount
// posted, written after the posting whatever the trace settings.
TEST_F(Lq074Test, SummaryLinesAreTracedAfterThePosting) {
  vars({{"ResumenCpt", "1"}, {"BuscaMes", "S"}});
  earned("0001", 240, 6000000);
  LQ074();
  const std::vector<std::string> rows = traceRows();
  const std::vector<std::string> expected = {
      "                  Resumen de Retencion",
      " EMP:EMPLEADO,Nombres,Descripcion,Valor,Agrupacion",
      "E1,PEREZ ANA",
      "E1,PEREZ ANA, Pago de Ordinarios ,6000000,ORD",
      "E1,PEREZ ANA,Deducciones sin Tope (AFP Y FSP),0,",
      "E1,PEREZ ANA,Salud,0,,",
      // The worker-variable items (none configured: 0, variable number 0) and the exempt
      // income (nothing exempt: PRF:PRC_DED 0), each with its line.
      "E1,PEREZ ANA, Vivienda ,0,0",
      "E1,PEREZ ANA, Salud ,0,0",
      "E1,PEREZ ANA, Dependientes ,0,0",
      "E1,PEREZ ANA, Icetex ,0,0",
      "E1,PEREZ ANA, Salario Excento ,,,0,",
      "E1,PEREZ ANA,Porcentaje," + rt::numberText(10.45 / 150 * 100) + ",,",
      "E1,PEREZ ANA,Base,6000000,,",
      "E1,PEREZ ANA, Liquidado ,418000,,",
      "",
  };
  ASSERT_GE(rows.size(), expected.size());
  std::vector<std::string> tail(rows.end() - static_cast<long>(expected.size()), rows.end());
  EXPECT_EQ(tail, expected);
  EXPECT_NEAR(withholding().value, 418000, 1e-6);
}

}  // namespace
}  // namespace tobra::concepts
