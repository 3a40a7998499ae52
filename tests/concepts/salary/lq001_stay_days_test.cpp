// The basic salary's days by the 30-day month, through whole runs: O_LQD over a small payroll
// database (payroll type, class, period calendar, one employee with its salary history, the basic
// concept), the movement read back from MLQ.
//
// Common ground of the hand work:
//   - Commercial calendar (NOM:CALENDARIO "C"): a month pays 30 days whatever its length; the 31st
//     adds nothing; a stay that reaches the last day of February completes the month; a hire on
//     the 31st pays that one day.
//   - Monthly payroll M: 30 days of 8 hours, HSL:SALARIO 3,000,000 a month. Half-monthly payroll
//     Q: 15 days of 8 hours, HSL:SALARIO 1,500,000 a half-month. Either way the hour is worth
//     3,000,000 / 240 = 1,500,000 / 120 = 12,500 and the day 100,000: N days post N x 8 hours
//     and N x 100,000.
//   - An employee hired in the period has never been liquidated (EMP:IND_P_LIQ blank) and is paid
//     from the hiring date; one hired earlier has IND_P_LIQ "1". A retired employee (EMP:ESTADO
//     "R") without a final settlement is liquidated up to the retirement date ("liq:CtrolRet"
//     "S"), in the same cycle as the active ones ("Liq:CicloxEstado" "N").
//   - March 2026 has 31 days; February 2026 has 28 (not a leap year).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/run.h"
#include "platform/data/globals.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/tables/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using rt::Day;

Day march(int d) { return rt::date(3, d, 2026); }
Day february(int d) { return rt::date(2, d, 2026); }

enum class Payroll { Monthly, FirstHalf, SecondHalf };

// One salary-history row: its date and the salary of one whole period of the payroll.
struct Salary {
  Day raise;
  double amount;
};

class Lq001StayDays : public test::DbTest {
 protected:
  void TearDown() override {
    GLO.TAB_C.free();
    SYF.PROCESO_WEB = "";
    test::DbTest::TearDown();
  }

  static void setting(const char* key, const char* value) {
    VSV.clear();
    VSV.CLAVE = key;
    VSV.TIPO = "Alfanumerica";
    VSV.VALOR = value;
    ASSERT_EQ(VSV.add(), data::kNoError);
  }

  // A fresh database for the next case of a table.
  void startOver() {
    TearDown();
    SetUp();
  }

  // The payroll of `month` 2026 (2 or 3) in the form `payroll`, its calendar row and its basic
  // concept 0001 (LQ001); the employee E1 hired on `hired` (retired on `retired` when > 0) with
  // the salary history `salaries`. Then the whole run.
  void run(Payroll payroll, int month, Day hired, Day retired,
           const std::vector<Salary>& salaries) {
    const bool monthly = payroll == Payroll::Monthly;
    const char* type = monthly ? "M" : "Q";
    const char* prd = payroll == Payroll::SecondHalf ? "02" : "01";
    const Day first = rt::date(month, 1, 2026);
    const Day last = rt::date(month, rt::lastDayOfMonth(month, 2026), 2026);
    const Day from = payroll == Payroll::SecondHalf ? rt::date(month, 16, 2026) : first;
    const Day to = payroll == Payroll::FirstHalf ? rt::date(month, 15, 2026) : last;

    SYF.PROCESO_WEB = "Kova.exe";  // nothing to answer: the run goes on where it would ask
    test::setRunIdentity(type, "N", "2026", month == 2 ? "02" : "03", prd);
    GLO.TIPNMN = "N";
    GLO.F_INICIAL = from;
    GLO.F_FINAL = to;
    GLO.F_I = first;
    GLO.F_F = last;
    TNM.clear();
    TNM.TIPO_NOM = type;
    TNM.HRS_DIA = 8;
    TNM.DIAS_P = monthly ? 30 : 15;
    TNM.HORS_POR_MES = 240;
    ASSERT_EQ(TNM.add(), data::kNoError);
    CNM.clear();
    CNM.CLASE_NOM = "N";
    ASSERT_EQ(CNM.add(), data::kNoError);
    CPR.clear();
    CPR.TIPO_NOM = type;
    CPR.CLASE_NOM = "N";
    CPR.ANO = "2026";
    CPR.MES = GLO.MES.raw();
    CPR.PERIODO = prd;
    CPR.F_INI = from;
    CPR.F_FIN = to;
    ASSERT_EQ(CPR.add(), data::kNoError);
    setting("liq:CtrolRet", "S");
    setting("Liq:CicloxEstado", "N");  // active and retired employees in one cycle
    // The run's payroll record is loaded by the host, outside the engine.
    NOM.clear();
    NOM.TIPO_NOM = type;
    NOM.CLASE_NOM = "N";
    NOM.CALENDARIO = "C";

    EMP.clear();
    EMP.EMPLEADO = "E1";
    EMP.APELLIDO = "PEREZ";
    EMP.TIPO_NOM = type;
    EMP.CLASE_NOM = "N";
    EMP.CCOSTO = "100";
    EMP.F_INGRESO = hired;
    EMP.F_ANTIGUEDAD = hired;
    EMP.IND_P_LIQ = hired >= from ? "" : "1";
    EMP.ESTADO = retired > 0 ? "R" : "";
    EMP.F_RETIRO = retired;
    ASSERT_EQ(EMP.add(), data::kNoError);
    for (const Salary& s : salaries) {
      HSL.clear();
      HSL.EMPLEADO = "E1";
      HSL.TIPO_NOM = type;
      HSL.F_AUMENTO = s.raise;
      HSL.SALARIO = s.amount;
      HSL.TPSALARIO = "F";
      ASSERT_EQ(HSL.add(), data::kNoError);
    }
    GLO.TAB_C.free();
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Concepto = "0001";
    GLO.TAB_C.Descripcion = "SALARIO BASICO";
    GLO.TAB_C.Pol_Period = "LQ001";
    GLO.TAB_C.Factor = 1;
    GLO.TAB_C.add();
    GLO.N_CPT = 1;

    frame::O_LQD("");
  }

  // The hours and value of the basic salary posted for E1 (one movement expected).
  void expectBasic(double hours, double value) {
    const std::vector<test::PostedMovement> got = test::postedMovements();
    if (got.size() != 1) {
      for (const std::string& r : traceRows()) ADD_FAILURE() << r;
    }
    test::expectMovements(got, {{"0001", hours, value}}, 1e-6);
  }
};

// A stay inside the period: hires, retirements, both, on every payroll form. A hire is run twice,
// with the first salary-history row dated on the hiring date and dated a year before it: the
// first row of the history is the salary the employee was hired at, not a change of salary, and
// both give the same days.
TEST_F(Lq001StayDays, DaysOfAStayByTheThirtyDayMonth) {
  struct Case {
    const char* what;
    Payroll payroll;
    int month;
    Day hired;    // 0: hired long before the period
    Day retired;  // 0: not retired
    double days;
  };
  const std::vector<Case> cases{
      // Monthly, March (31 days).
      {"hired 2 March: 2..30", Payroll::Monthly, 3, march(2), 0, 29},
      {"hired 15 March: 15..30", Payroll::Monthly, 3, march(15), 0, 16},
      {"hired 16 March: 16..30", Payroll::Monthly, 3, march(16), 0, 15},
      {"hired 28 March: 28..30", Payroll::Monthly, 3, march(28), 0, 3},
      {"hired 31 March: the 31st, one day", Payroll::Monthly, 3, march(31), 0, 1},
      {"retired 10 March: 1..10", Payroll::Monthly, 3, 0, march(10), 10},
      {"retired 27 March: 1..27", Payroll::Monthly, 3, 0, march(27), 27},
      {"retired 30 March: 1..30", Payroll::Monthly, 3, 0, march(30), 30},
      {"retired 31 March: the 31st adds nothing", Payroll::Monthly, 3, 0, march(31), 30},
      {"hired 5, retired 20 March: 5..20", Payroll::Monthly, 3, march(5), march(20), 16},
      {"hired 16, retired 31 March: 16..30", Payroll::Monthly, 3, march(16), march(31), 15},
      {"hired and retired 31 March: one day", Payroll::Monthly, 3, march(31), march(31), 1},
      // Monthly, February (28 days).
      {"hired 2 February: 2..30", Payroll::Monthly, 2, february(2), 0, 29},
      {"hired 15 February: 15..30", Payroll::Monthly, 2, february(15), 0, 16},
      {"hired 16 February: 16..30", Payroll::Monthly, 2, february(16), 0, 15},
      {"hired 28 February: 28..30", Payroll::Monthly, 2, february(28), 0, 3},
      {"retired 10 February: 1..10", Payroll::Monthly, 2, 0, february(10), 10},
      {"retired 27 February: 1..27", Payroll::Monthly, 2, 0, february(27), 27},
      {"retired 28 February completes the month", Payroll::Monthly, 2, 0, february(28), 30},
      {"hired 5, retired 20 February: 5..20", Payroll::Monthly, 2, february(5), february(20), 16},
      {"hired 10, retired 28 February: 10..30", Payroll::Monthly, 2, february(10), february(28),
       21},
      // Half-monthly, March.
      {"first half, hired 2 March: 2..15", Payroll::FirstHalf, 3, march(2), 0, 14},
      {"first half, hired 15 March: one day", Payroll::FirstHalf, 3, march(15), 0, 1},
      {"first half, retired 10 March: 1..10", Payroll::FirstHalf, 3, 0, march(10), 10},
      {"second half, hired 16 March: 16..30", Payroll::SecondHalf, 3, march(16), 0, 15},
      {"second half, hired 28 March: 28..30", Payroll::SecondHalf, 3, march(28), 0, 3},
      {"second half, hired 31 March: one day", Payroll::SecondHalf, 3, march(31), 0, 1},
      {"second half, retired 27 March: 16..27", Payroll::SecondHalf, 3, 0, march(27), 12},
      {"second half, retired 30 March: 16..30", Payroll::SecondHalf, 3, 0, march(30), 15},
      {"second half, retired 31 March: 16..30", Payroll::SecondHalf, 3, 0, march(31), 15},
      {"second half, hired 17, retired 27 March", Payroll::SecondHalf, 3, march(17), march(27),
       11},
      // Half-monthly, February.
      {"first half, hired 2 February: 2..15", Payroll::FirstHalf, 2, february(2), 0, 14},
      {"first half, retired 10 February: 1..10", Payroll::FirstHalf, 2, 0, february(10), 10},
      {"second half, hired 16 February: 16..30", Payroll::SecondHalf, 2, february(16), 0, 15},
      {"second half, hired 28 February: 28..30", Payroll::SecondHalf, 2, february(28), 0, 3},
      {"second half, retired 27 February: 16..27", Payroll::SecondHalf, 2, 0, february(27), 12},
      {"second half, retired 28 February: 16..30", Payroll::SecondHalf, 2, 0, february(28), 15},
      {"second half, hired 20, retired 28 February: 20..30", Payroll::SecondHalf, 2, february(20),
       february(28), 11},
  };
  for (const Case& c : cases) {
    const double amount = c.payroll == Payroll::Monthly ? 3000000 : 1500000;
    const Day hired = c.hired > 0 ? c.hired : rt::date(1, 10, 2020);
    std::vector<std::vector<Salary>> histories{{{hired, amount}}};
    if (c.hired > 0)
      histories.push_back({{rt::date(rt::monthOf(hired), rt::dayOf(hired), 2025), amount}});
    for (std::size_t h = 0; h < histories.size(); ++h) {
      SCOPED_TRACE(std::string(c.what) + (h == 0 ? "" : ", first salary row a year before"));
      startOver();
      run(c.payroll, c.month, hired, c.retired, histories[h]);
      expectBasic(c.days * 8, c.days * 100000);
    }
  }
}

// A real change of salary inside the period still splits the month at the change: the days
// before it at the earlier salary, the days from it at the new one, 15 + 15 whatever the month's
// length.
//   Monthly, 2,000,000 to 2,600,000 on the 16th: 15 x 2,000,000 / 30 + 15 x 2,600,000 / 30
//   = 1,000,000 + 1,300,000 = 2,300,000 for 240 hours.
//   Second half of March, 1,000,000 to 1,300,000 a half-month on the 20th: 16..19 at
//   1,000,000 / 120 an hour, 4 x 8 x 8,333.33 = 266,666.67; 20..30 at 1,300,000 / 120,
//   11 x 8 x 10,833.33 = 953,333.33; together 1,220,000 for 120 hours.
TEST_F(Lq001StayDays, ARealSalaryChangeStillSplitsTheMonth) {
  struct Case {
    const char* what;
    Payroll payroll;
    int month;
    Day hired;  // 0: long before the period (the first row then dated on 10 January 2020)
    Day retired;
    Day change;
    double before, after;
    double hours, value;
  };
  const std::vector<Case> cases{
      {"March, change on the 16th", Payroll::Monthly, 3, 0, 0, march(16), 2000000, 2600000, 240,
       2300000},
      {"February, change on the 16th", Payroll::Monthly, 2, 0, 0, february(16), 2000000, 2600000,
       240, 2300000},
      {"second half of March, change on the 20th", Payroll::SecondHalf, 3, 0, 0, march(20),
       1000000, 1300000, 120, 1220000},
      // Retired on the 31st or on February's last day: still 15 + 15.
      {"retired 31 March, change on the 16th", Payroll::Monthly, 3, 0, march(31), march(16),
       2000000, 2600000, 240, 2300000},
      {"retired 28 February, change on the 16th", Payroll::Monthly, 2, 0, february(28),
       february(16), 2000000, 2600000, 240, 2300000},
      // A change dated on the 31st: the 30 days of the month at the earlier salary, the 31st
      // adds nothing.
      {"March, change on the 31st", Payroll::Monthly, 3, 0, 0, march(31), 2000000, 2600000, 240,
       2000000},
      // Hired 2 February at 2,000,000, raised on the 16th: 2..15 = 14 days at 66,666.67,
      // 16..30 = 15 days at 86,666.67: 933,333.33 + 1,300,000 = 2,233,333.33 for 29 x 8 hours.
      {"hired 2 February, change on the 16th", Payroll::Monthly, 2, february(2), 0, february(16),
       2000000, 2600000, 232, 2233333.3333333},
      // Hired 2 March, raised on the 16th: 14 days + 15 days (16..30).
      {"hired 2 March, change on the 16th", Payroll::Monthly, 3, march(2), 0, march(16), 2000000,
       2600000, 232, 2233333.3333333},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOver();
    const Day hired = c.hired > 0 ? c.hired : rt::date(1, 10, 2020);
    run(c.payroll, c.month, hired, c.retired, {{hired, c.before}, {c.change, c.after}});
    expectBasic(c.hours, c.value);
  }
}


// Lost days through a whole run, March 2026 (Sundays 1, 8, 15, 22 and 29 in the payroll class's
// calendar): "DiaRestar" D and "CptDiaRestar" 0098 cut the month into stretches ending on the
// Sundays. An absence that loses the rest day (APT "IN", TUM_DOM "S") from Tuesday 24 to
// Thursday 26 March lies in the stretch 23-29: that stretch loses its one Sunday, 8 hours (not
// the 3 x 8 = 24 of its three absence days). The basic salary: 30 x 8 = 240 hours less 8 =
// 232 hours x 12,500 = 2,900,000; the lost Sunday posted under 0098 with 8 hours and no value.
TEST_F(Lq001StayDays, AnAbsenceWeekLosesItsOneSunday) {
  for (int sunday : {1, 8, 15, 22, 29})
    test::exec("INSERT INTO DNH (CLASE, F_NOHABIL, CLASE_DIA, IND_FEST) VALUES ('N', '202603" +
               std::string(sunday < 10 ? "0" : "") + std::to_string(sunday) + "', 'D', 'N')");
  test::exec("INSERT INTO APT (AUSENCIA, TUM_DOM) VALUES ('IN', 'S')");
  APE.clear();
  APE.EMPLEADO = "E1";
  APE.AUSENCIA = "IN";
  APE.F_INI = march(24);
  APE.FECHA_FINAL = march(26);
  APE.HORAS = 24;
  ASSERT_EQ(APE.add(), data::kNoError);
  test::conceptVariable("0001", "DiaRestar", "D");
  test::conceptVariable("0001", "CptDiaRestar", "0098");
  run(Payroll::Monthly, 3, rt::date(1, 10, 2020), 0, {{rt::date(1, 10, 2020), 3000000}});
  const std::vector<test::PostedMovement> got = test::postedMovements();
  if (got.size() != 2)
    for (const std::string& r : traceRows()) ADD_FAILURE() << r;
  test::expectMovements(got, {{"0001", 232, 2900000}, {"0098", 8, 0}}, 1e-6);
}

}  // namespace
}  // namespace tobra::concepts
