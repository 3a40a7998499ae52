// LQ074: the month's earlier withholding taken off (or given back) and the vacation of the
// month. The ground is lq074_fixture.h; the routines run on an instance of the procedure, with
// the month's withholding already in GLO:W_VLR_LIQ.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/withholding/lq074_fixture.h"
#include "platform/data/alias_queue.h"
#include "platform/data/tables/novelties.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/ui.h"
#include "platform/veks/employee_scope.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::test_lq074 {
namespace {

using lq074_detail::Lq074Module;

class Lq074Earlier : public Lq074Fixture {
 protected:
  // A novelty of the withholding concept reported for the employee in the run's period.
  static void reported(const char* operation, double value) {
    NVN.clear();
    NVN.TIPO_NOM = "M";
    NVN.CLASE_NOM = "N";
    NVN.ANO = "2026";
    NVN.MES = "06";
    NVN.PERIODO = "01";
    NVN.EMPLEADO = "E1";
    NVN.CONCEPTO = "0400";
    NVN.OPERACION = operation;
    NVN.VALOR = value;
    ASSERT_EQ(NVN.add(), data::kNoError);
  }
  // The routine as the closing step runs it, for a month's withholding of `due`.
  static Lq074Module subtract(double due, const char* buscaMes, const char* campo2,
                              const char* mnjAnticipos = "") {
    Lq074Module m;
    m.TBC.BUSCAMES = buscaMes;
    m.TBC.CAMPO_2 = campo2;
    m.TBC.MNJANTICIPOS = mnjAnticipos;
    m.GRPPRF.CPT_RFT = "RTCR";
    m.GRPPRF.CPT_RFTANT = "ANT";
    m.LOC.FFINACU = june(30);
    GLO.W_VLR_LIQ = due;
    m.BUSCARPAGOSANT();
    return m;
  }
};

// What the month already withheld is taken off the month's withholding:
//   - 100 due; 60 in the month's earlier liquidations, none in this run, a withholding payment
//     of 10 reported for the period (operation "5"): 100 - (60 + 10) = 30 left;
//   - a novelty of another operation is no payment: 100 - 60 = 40;
//   - neither the month's figures counted up to this period nor "BuscaMes" "S": nothing taken
//     off, 100;
//   - withheld in this run already (0401, 25) and on advances (0405, 5, "MnjAnticipos" "S"):
//     100 - (60 + 25 + 5) = 10; "s" is not "S": 100 - 85 = 15.
TEST_F(Lq074Earlier, WhatTheMonthWithheldIsTakenOff) {
  struct Case {
    const char* name;
    const char* buscaMes;
    const char* operation;  // of the reported novelty; "" none
    bool thisRunAndAdvances;
    const char* mnjAnticipos;
    double left, totalWithheld;
  };
  const std::vector<Case> cases = {
      {"reported payment", "S", "5", false, "", 30, 60},
      {"other operation", "s", "2", false, "", 40, 60},
      {"month not counted", "", "5", false, "", 100, 0},
      {"this run and advances", "S", "", true, "S", 10, 90},
      {"advances s", "S", "", true, "s", 15, 85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    earlier("0400", 0, 60, june(10));
    if (*c.operation != '\0') reported(c.operation, 10);
    if (c.thisRunAndAdvances) {
      earned("0401", 0, 25);
      earlier("0405", 0, 5, june(12));
    }
    const Lq074Module m = subtract(100, c.buscaMes, "", c.mnjAnticipos);
    EXPECT_NEAR(GLO.W_VLR_LIQ, c.left, 1e-9);
    EXPECT_NEAR(m.LOC.PAGOANT, c.totalWithheld, 1e-9);
    EXPECT_NEAR(m.LOC.DESFINAL, *c.buscaMes != '\0' ? c.left : 0, 1e-9);
  }
}

// Inside the run's employee scopes, once the period's withholding payments were asked for many
// employees (64 here, of a table of a few rows), the employees with novelties of the concept are
// listed and only they send their statement; the others get none, with the error state of the
// statement's end. Every write to NVN through the library (an add, a statement) and a new run
// are seen by the next call. The payments (operation "5", concept 0400, period M/N 2026/06/01):
// E2 7; E1 9 under another concept, then 10 added; e3 4 (lower case: the codes compare
// case-folded) moved in by a statement; E4 5 written behind the library's back, seen once the
// run caches are forgotten.
TEST_F(Lq074Earlier, ReportedPaymentsSeeEveryWriteOfTheRun) {
  const auto payments = [](const char* employee) {
    EMP.EMPLEADO = employee;
    Lq074Module m;
    m.UBICARRFTPRD();
    return m.wPagRftPrd_d;
  };
  // Enough employees asked for the list to be read.
  const auto manyAsked = [&] {
    for (int i = 0; i < 64; ++i) ASSERT_EQ(payments("Z9"), 0);
  };
  const auto novelty = [](const char* employee, const char* conceptCode, double value) {
    test::exec(std::string("INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO,"
                           " CONCEPTO, OPERACION, VALOR) VALUES ('M', 'N', '2026', '06', '01', '") +
               employee + "', '" + conceptCode + "', '5', " + std::to_string(value) + ")");
  };
  novelty("E2", "0400", 7);
  novelty("E1", "0999", 9);
  novelty("X3", "0400", 4);
  {
    const veks::EmployeeScope employee;
    manyAsked();
    EXPECT_EQ(payments("E1"), 0);
    EXPECT_EQ(data::errorCode(), data::kNoCurrentRecord);
    EXPECT_EQ(data::errorFile(), "NVN");
    EXPECT_EQ(payments("E2"), 7);
    EXPECT_EQ(payments("E3"), 0);
  }
  {
    const veks::EmployeeScope employee;
    EMP.EMPLEADO = "E1";
    reported("5", 10);
    manyAsked();
    EXPECT_EQ(payments("E1"), 10);
    EXPECT_EQ(payments("E3"), 0);
    NVN_Table statement;
    ASSERT_EQ(statement.sql("UPDATE NVN SET EMPLEADO = 'e3' WHERE EMPLEADO = 'X3'"),
              data::kNoError);
    manyAsked();
    EXPECT_EQ(payments("E3"), 4);
  }
  {
    const veks::EmployeeScope employee;
    manyAsked();
    EXPECT_EQ(payments("E4"), 0);
    novelty("E4", "0400", 5);
    veks::invalidateRunCaches();
    manyAsked();
    EXPECT_EQ(payments("E4"), 5);
  }
  EMP.EMPLEADO = "E1";
}

// The person's other employee code counts too. E1 has the alias A1, liquidated half-monthly in
// payroll 02/Q2, whose second half of June (16-30 June) meets the run: A1 withheld 15 in that
// period of this run and 20 in the first half (closed, paid on 15 June); E1's own earlier
// withholding of the month is 60. 100 due: 100 - (60 + 15 + 20) = 5 left, 95 already withheld.
TEST_F(Lq074Earlier, TheAliasesWithholdingIsTakenOffToo) {
  earlier("0400", 0, 60, june(10));
  test::addMovement({"02", "Q2", "2026", "06", "02", "A1", "0400", "", 0, 15});
  test::addAccrual({"A1", "02", "Q2", "2026", "06", "01", "0400", june(15), 0, 20});
  QALIAS.free();
  QALIAS.clearBuffer();
  QALIAS.EMPLEADO = "A1";
  QALIAS.TIPO = "02";
  QALIAS.CLASE = "Q2";
  QALIAS.ANO = "2026";
  QALIAS.MES = "06";
  QALIAS.PERIODO = "02";
  QALIAS.F_INICIAL = june(16);
  QALIAS.F_FINAL = june(30);
  QALIAS.LIQUIDA = 1;
  QALIAS.add();
  Lq074Module m;
  m.alias.FFINACU = june(30);
  m.TBC.BUSCAMES = "S";
  m.GRPPRF.CPT_RFT = "RTCR";
  GLO.W_VLR_LIQ = 100;
  m.BUSCARPAGOSANT();
  EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, 5);
  EXPECT_DOUBLE_EQ(m.LOC.PAGOANT, 95);
  EXPECT_EQ(GLO.TIPO_NOM.trim(), "M");  // the run's identity again
}

// 50 due, 80 already withheld: with "Campo_2" the 30 are given back as an earning under that
// concept (the entry switched to it, and a value the gates discarded is posted all the same);
// without it the run message "Devolucion de Retencion Fuente-30" and nothing to post (-30).
TEST_F(Lq074Earlier, MoreWithheldThanDueIsGivenBack) {
  for (const char* campo2 : {"0402", ""}) {
    SCOPED_TRACE(campo2);
    startOver();
    earlier("0400", 0, 80, june(10));
    Lq074Module m;
    m.NOLIQUIDAR_n = 1;
    m.TBC.BUSCAMES = "S";
    m.TBC.CAMPO_2 = campo2;
    m.GRPPRF.CPT_RFT = "RTCR";
    GLO.W_VLR_LIQ = 50;
    m.BUSCARPAGOSANT();
    if (*campo2 != '\0') {
      EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, 30);
      EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0402");
      EXPECT_EQ(GLO.TAB_C.Tipo.trim(), "1");
      EXPECT_EQ(m.NOLIQUIDAR_n, 0);
      EXPECT_EQ(tracesWith("Devolucion de Retencion Fuente"), 0);
    } else {
      EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, -30);
      EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0400");
      EXPECT_EQ(tracesWith(" MENSAJE E1 Devolucion de Retencion Fuente-30"), 1);
    }
  }
}

// Without the withholding grouping ("Cpt_Rft") the trace says so whatever the trace settings,
// and only the payments reported for the period are taken off: 100 - 10 = 90.
TEST_F(Lq074Earlier, MissingWithholdingGrouping) {
  earlier("0400", 0, 60, june(10));
  reported("5", 10);
  Lq074Module m;
  m.TBC.BUSCAMES = "S";
  GLO.W_VLR_LIQ = 100;
  m.BUSCARPAGOSANT();
  EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, 90);
  EXPECT_EQ(tracesWith("   Falta Agrupacion de Ref.Fuente en variable Cpt_Rft"), 1);
}

// The subtraction runs twice in a call that grosses up (after the first pass and after the
// last round): each time it starts from nothing. Without the withholding grouping, advances of
// 5 ("MnjAnticipos" "S") and a reported payment of 10: 100 - (5 + 10) = 85 both times (a second
// run that kept the first one's total would take the advances off again: 80).
TEST_F(Lq074Earlier, EachSubtractionStartsFromNothing) {
  earlier("0405", 0, 5, june(12));
  reported("5", 10);
  Lq074Module m;
  m.TBC.BUSCAMES = "S";
  m.TBC.MNJANTICIPOS = "S";
  m.GRPPRF.CPT_RFTANT = "ANT";
  m.LOC.FFINACU = june(30);
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    GLO.W_VLR_LIQ = 100;
    m.BUSCARPAGOSANT();
    EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, 85);
    EXPECT_DOUBLE_EQ(m.LOC.PAGOANT, 5);
  }
}

// A refused statement of the reported payments: under the web front a trace row stands for the
// stop box, on the desktop the box is shown; either way the withholding is not posted, since
// the payments it would have taken off are not known.
TEST_F(Lq074Earlier, ARefusedPaymentsStatementPostsNothing) {
  for (bool web : {true, false}) {
    SCOPED_TRACE(web ? "web" : "desktop");
    startOver();
    SYF.PROCESO_WEB = web ? "Kova.exe" : "";
    vars({{"BuscaMes", "S"}, {"Cpt_Rft", "RTCR", "Ag"}});
    earned("0001", 240, 6000000);
    test::exec("ALTER TABLE NVN RENAME TO NVN_GONE");
    rt::ScriptedUi ui({}, {false});
    {
      rt::ScopedHostUi installed(ui);
      LQ074();
    }
    test::exec("ALTER TABLE NVN_GONE RENAME TO NVN");
    EXPECT_EQ(ui.boxes.size(), web ? 0u : 1u);
    EXPECT_EQ(tracesWith(" LQ074 ERROR LEYENDO NVN"), 1);
    EXPECT_EQ(tracesWith(" Retencion No Liquidada por ERROR DE LECTURA Para E1 Concepto 0400"), 1);
    EXPECT_TRUE(postedBy(1).empty());
    SYF.PROCESO_WEB = "";
  }
}

// The vacation of the month ("IndVac"), 8 hours a day:
//   - leaves on 20 June, back on the 28th, nothing accumulated: (28 - 20) + (20 - 1) + 1 = 28
//     days from the first of the month, 224 hours; leaving in the period (state 2) the 8 days
//     away count as 64 hours paid;
//   - the same spell while on vacation the whole period (state 1): 224 hours, no hours paid;
//   - "IndVac" blank or "N": nothing;
//   - 9 hours a day, away from 1 to 31 March: 30 + 0 + 1 = 31 days, 279 hours (above what one
//     byte holds);
//   - the oldest accumulation of the vacation concept "CptVac" was paid in the previous month
//     (May, stored "05"): the 8 days away were paid then: 28 - 8 = 20 days, 160 hours; when the
//     oldest one is of an earlier month nothing changes, even with one of May after it. The
//     vacation concept is a literal of the statement, a quote included.
TEST_F(Lq074Earlier, VacationOfTheMonth) {
  struct Accrual {
    const char* year;
    const char* month;
  };
  struct Case {
    const char* name;
    const char* indVac;
    std::uint8_t state;
    rt::Day leave, back;
    double hoursPerDay;
    std::vector<Accrual> accruals;
    std::int32_t hours;
    double paid;
  };
  const std::vector<Case> cases = {
      {"leaves 20th", "v", 2, june(20), june(28), 8, {}, 224, 64},
      {"away", "V", 1, june(20), june(28), 8, {}, 224, 0},
      {"IndVac blank", "", 2, june(20), june(28), 8, {}, 0, 0},
      {"IndVac N", "n", 2, june(20), june(28), 8, {}, 0, 0},
      {"31 days of 9 hours", "V", 1, rt::date(3, 1, 2026), rt::date(3, 31, 2026), 9, {}, 279, 0},
      {"paid last month", "V", 1, june(20), june(28), 8, {{"2026", "05"}}, 160, 0},
      {"oldest of an earlier month", "V", 1, june(20), june(28), 8,
       {{"2025", "12"}, {"2026", "5"}}, 224, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (c.leave < GLO.F_I) {
      test::setRunIdentity("M", "N", "2026", "03", "01");
      GLO.F_I = rt::date(3, 1, 2026);
      GLO.F_F = rt::date(3, 31, 2026);
    }
    TNM.HRS_DIA = c.hoursPerDay;
    GLO.W_VAC = c.state;
    GLO.F_SAL_R = c.leave;
    GLO.F_REG_R = c.back;
    for (const Accrual& a : c.accruals)
      test::addAccrual({"E1", "M", "N", a.year, a.month, "01", "0'9", rt::date(1, 1, 2025), 0, 1});
    Lq074Module m;
    m.TBC.INDVAC = c.indVac;
    m.TBC.CPTVAC = "0'9";
    m.BUSCARVACMES();
    EXPECT_EQ(m.LOC.DIAVAC, c.hours);
    EXPECT_DOUBLE_EQ(m.wHrsPgd_d, c.paid);
    EXPECT_EQ(tracesWith("ERROR"), 0);
  }
}

// The employee's vacation records of the month (registered and paid, VAC:ESTADO above "1"):
// one that began before the month takes its days up to the return off the count; one within the
// month is the month's spell (the last of them). Leaves 20 June, back the 28th: 28 days; a spell
// from 25 May to 5 June takes 5 - 1 = 4 days off: 24 days, 192 hours; a registered but unpaid
// record ("1") counts for nothing.
TEST_F(Lq074Earlier, VacationRecordsOfTheMonth) {
  struct Record {
    const char* state;
    rt::Day leave, back;
  };
  struct Case {
    std::vector<Record> records;
    std::int32_t hours;
    rt::Day spellLeave;
  };
  for (const Case& c :
       {Case{{{"2", rt::date(5, 25, 2026), june(5)}}, 192, june(20)},
        Case{{{"1", rt::date(5, 25, 2026), june(5)}}, 224, june(20)},
        Case{{{"2", june(21), june(27)}, {"3", june(22), june(26)}}, 224, june(22)}}) {
    SCOPED_TRACE(c.hours);
    startOver();
    short cns = 1;
    for (const Record& r : c.records) {
      VAC.clear();
      VAC.EMPLEADO = "E1";
      VAC.ANO = 2026;
      VAC.CNS = cns++;
      VAC.ESTADO = r.state;
      VAC.F_SAL_R = r.leave;
      VAC.F_REG_R = r.back;
      ASSERT_EQ(VAC.add(), data::kNoError);
    }
    GLO.W_VAC = 1;
    GLO.F_SAL_R = june(20);
    GLO.F_REG_R = june(28);
    Lq074Module m;
    m.TBC.INDVAC = "V";
    m.BUSCARVACMES();
    EXPECT_EQ(m.LOC.DIAVAC, c.hours);
    EXPECT_EQ(m.LOC.FCHSLDVAC, c.spellLeave);
  }
}

}  // namespace
}  // namespace tobra::concepts::test_lq074
