// Value concepts paid by days, through the command on the demo company, in the months and cases
// a payroll meets every year: February, a 31-day month on a calendar-days payroll, a hire in mid
// month and on the 31st. The demo's food allowance 0060 (LQ003, "AUXILIO" "S", absences never
// paid, "Proporcional" "S", no "PagaDiasFeb") and three generic concepts (LQ090) that a case
// adds: a factor typed negative, the retroactive part of a raise (RETR) and the working days of
// the period (DL).
//
// Each case is one employee, 1090, of occupation ZZTEST (the run selects that occupation only),
// 3,000,000 a month (100,000 a day of the 30-day month), added to a copy of the demo database.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/command.h"
#include "host/host_support.h"

namespace tobra::host {
namespace {

namespace fs = std::filesystem;
using test::command;
using test::query;
using test::writeFile;

class ValueConceptsByDays : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("tobra-by-days-test-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    base_ = (dir_ / "demo.db").string();
    const test::Result demo = command({"demo", "--db", base_});
    ASSERT_EQ(demo.status, kExitDone) << demo.err;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  struct Employee {
    const char* type = "01";          // payroll type and class
    const char* klass = "MEN";
    const char* hired = "20200101";   // seniority and hiring date
    bool firstLiquidation = false;    // EMP:IND_P_LIQ blank: never liquidated (a new hire)
    const char* lastRaise = nullptr;  // EMP:F_ULT_SALAR
  };
  // A case of a run of the monthly payroll of 2026: the employee, the month, the case's own
  // rows and the value posted.
  struct MonthCase {
    const char* name;
    Employee employee;
    const char* month;
    std::string more;
    const char* paid;
  };
  // A fresh copy of the demo with employee 1090 and the case's own rows; `novelty` is the
  // allowance 0060 reported for the run's period (0: none).
  std::string database(const Employee& e, const std::string& year, const std::string& month,
                       const std::string& period, double novelty, const std::string& more = "") {
    const std::string db = (dir_ / (std::string(::testing::UnitTest::GetInstance()
                                                     ->current_test_info()
                                                     ->name()) +
                                    "-" + std::to_string(++copies_) + ".db"))
                               .string();
    fs::copy_file(base_, db, fs::copy_options::overwrite_existing);
    std::string sql =
        "INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, SEXO, TIPO_NOM, CLASE_NOM, CCOSTO, AREA,\n"
        "  DPTO, OFICIO, ESTADO, F_INGRESO, F_ANTIGUEDAD, F_RETIRO, F_ULT_SALAR, TP_CONTR,\n"
        "  CLASE_VAC, IND_P_LIQ) VALUES ('1090', 'NAVARRO PAZ', 'ELENA', 'F', '" +
        std::string(e.type) + "', '" + e.klass + "', '200', 'PRO', 'CALIDAD', 'ZZTEST', '', '" +
        e.hired + "', '" + e.hired + "', NULL, " +
        (e.lastRaise ? "'" + std::string(e.lastRaise) + "'" : std::string("NULL")) + ", 'I', '" +
        e.klass + "', '" + (e.firstLiquidation ? "" : "1") + "');\n";
    if (e.lastRaise == nullptr)
      sql += "INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM, TPSALARIO, COD_MOTIVO)\n"
             "  VALUES ('1090', '" + std::string(e.hired) + "', 3000000, '" + e.type +
             "', 'F', 'IN');\n";
    if (novelty > 0)
      sql += reported(e, year, month, period, "0060", "", static_cast<long long>(novelty));
    sql += more;
    const std::string file = db + ".sql";
    writeFile(file, sql);
    const test::Result load = command({"load", "--db", db, file});
    EXPECT_EQ(load.status, kExitDone) << load.err;
    return db;
  }
  // A novelty row of 1090 for the period: the value `value` of the concept `code`, of the
  // operation `operation` (blank: an ordinary entry; "2": a value added unchanged), dated the
  // month's first day, in his cost centre.
  static std::string reported(const Employee& e, const std::string& year,
                              const std::string& month, const std::string& period,
                              const std::string& code, const std::string& operation,
                              long long value) {
    return "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO,\n"
           "  OPERACION, HORAS, VALOR, F_NOVEDAD, CCOSTO) VALUES ('" + std::string(e.type) +
           "', '" + e.klass + "', '" + year + "', '" + month + "', '" + period + "', '1090', '" +
           code + "', '" + operation + "', 0, " + std::to_string(value) + ", '" + year + month +
           "01', '200');\n";
  }
  // The run of the period for employee 1090 alone.
  static test::Result run(const std::string& db, const Employee& e, const std::string& year,
                          const std::string& month, const std::string& period,
                          std::vector<std::string> extra = {}) {
    std::vector<std::string> a = {"run",      "--db",   db,       "--type",      e.type,
                                  "--class",  e.klass,  "--year", year,        "--month",
                                  month,      "--period", period, "--criterion", "Oficio",
                                  "--from",   "ZZTEST", "--to",   "ZZTEST",      "--yes"};
    a.insert(a.end(), extra.begin(), extra.end());
    return command(a);
  }
  // The values of the movements of 1090 under the concept `code`, rounded to the peso.
  static std::vector<std::string> posted(const std::string& db, const std::string& code) {
    return query(db, "SELECT CAST(ROUND(VALOR) AS INTEGER) FROM MLQ WHERE EMPLEADO = '1090' "
                     "AND CONCEPTO = '" + code + "' ORDER BY CNSMLQ");
  }

  static fs::path dir_;
  static std::string base_;
  static int copies_;
};
fs::path ValueConceptsByDays::dir_;
std::string ValueConceptsByDays::base_;
int ValueConceptsByDays::copies_ = 0;

// A concept variable row: the setting `name` of the concept `code` is `value`.
std::string setting(const char* code, const char* name, const char* value) {
  return std::string("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES\n"
                     "  ('") +
         code + "', 'No', 'No', '" + name + "', '" + value + "');\n";
}

const char* const kCalendarDays = "UPDATE NOM SET CALENDARIO = 'J' WHERE TIPO_NOM = '01';\n";
const char* const kNotProportional =
    "DELETE FROM CVR WHERE CONCEPTO = '0060' AND VARIABLE_ = 'Proporcional';\n";

// The food allowance of 300,000 a month (150,000 a fortnight), 10,000 a day of its basis (30
// days, 15 for the fortnight), paid once for the days the employee had, the same days as his
// basic salary 0001 (100,000 a day):
//   February on the commercial calendar (the demo's), the month of 30 days:
//     the whole month: 1-28 February completed to 30 days: 300,000 (the salary 3,000,000);
//     hired on 10 February: 10-28 February, 19 days completed to 21: 210,000 (the salary
//       2,100,000); counting the 28 days of February in the allowance and again in the days
//       proportion paid 261,333 and 177,333;
//     the half-monthly payroll's 16-28 February: 13 days completed to the fortnight's 15:
//       150,000 (112,667 before), the whole fortnight as the salary's (its row, 3,000,000, is
//       the fortnight's on that payroll).
//   June (30 days), hired on 11 June: 11-30 June, 20 days: 200,000 with "Proporcional" and
//     without it (without it the whole window was paid, 300,000, ten days before the contract).
//   The same hire absent without pay on 15 and 16 June (16 hours in days of 8): 18 days,
//     180,000; prorating the absences by his share of the month as well paid 280,000 x 20 / 30
//     = 186,667.
//   A hire on 31 March (commercial): the 31st stands for the 30th, one day: 10,000, as the
//     basic salary's 100,000 (nothing before).
//   July on calendar days ("J"): the whole month is the whole allowance, 300,000 (31/30 of it,
//     310,000, before); hired on 11 July: 11-31 July, 21 days, 210,000 (the salary 2,100,000);
//     hired on 31 July: one day, 10,000 (the salary 100,000).
//   February on calendar days: the 28 days of 30, 280,000, as the salary's 2,800,000 (28/30 of
//     it twice, 261,333, before).
TEST_F(ValueConceptsByDays, TheFoodAllowanceIsPaidForTheEmployeesDaysOnce) {
  struct Case {
    const char* name;
    Employee employee;
    const char* year;
    const char* month;
    const char* period;
    double allowance;  // the novelty
    std::string more;
    std::vector<std::string> allowancePaid, salaryPaid;
  };
  const Employee oldHand{};
  const auto hiredOn = [](const char* day, const char* type = "01", const char* klass = "MEN") {
    return Employee{type, klass, day, true};
  };
  const std::string absent =
      "INSERT INTO APE (N_AUSENCIA, EMPLEADO, AUSENCIA, F_INI, FECHA_FINAL, HORAS, HRS_DIA,\n"
      "  CCOSTO) VALUES ('A-1090-01', '1090', 'NR', '20260615', '20260616', 16, 8, '200');\n";
  const std::vector<Case> cases = {
      {"February", oldHand, "2026", "02", "01", 300000, "", {"300000"}, {"3000000"}},
      {"February, hired on the 10th", hiredOn("20260210"), "2026", "02", "01", 300000, "",
       {"210000"}, {"2100000"}},
      {"16-28 February", Employee{"02", "QUI"}, "2026", "02", "02", 150000, "", {"150000"},
       {"3000000"}},
      {"June, hired on the 11th", hiredOn("20260611"), "2026", "06", "01", 300000, "",
       {"200000"}, {"2000000"}},
      {"June, hired on the 11th, not proportional", hiredOn("20260611"), "2026", "06", "01",
       300000, kNotProportional, {"200000"}, {"2000000"}},
      {"June, hired on the 11th, absent two days", hiredOn("20260611"), "2026", "06", "01",
       300000, absent, {"180000"}, {"2000000"}},
      {"March, hired on the 31st", hiredOn("20260331"), "2026", "03", "01", 300000, "",
       {"10000"}, {"100000"}},
      {"July on calendar days", oldHand, "2026", "07", "01", 300000, kCalendarDays, {"300000"},
       {"3100000"}},
      {"July on calendar days, hired on the 11th", hiredOn("20260711"), "2026", "07", "01",
       300000, kCalendarDays, {"210000"}, {"2100000"}},
      {"July on calendar days, hired on the 31st", hiredOn("20260731"), "2026", "07", "01",
       300000, kCalendarDays, {"10000"}, {"100000"}},
      {"July on calendar days, hired on the 31st, not proportional", hiredOn("20260731"),
       "2026", "07", "01", 300000, std::string(kCalendarDays) + kNotProportional, {"10000"},
       {"100000"}},
      {"February on calendar days", oldHand, "2026", "02", "01", 300000, kCalendarDays,
       {"280000"}, {"2800000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string db = database(c.employee, c.year, c.month, c.period, c.allowance, c.more);
    const test::Result r = run(db, c.employee, c.year, c.month, c.period);
    ASSERT_EQ(r.status, kExitDone) << r.out << r.err;
    EXPECT_EQ(posted(db, "0060"), c.allowancePaid);
    EXPECT_EQ(posted(db, "0001"), c.salaryPaid);
  }
}

// A reported value made proportional to the days of the period ("Proporcional" "S"), not an
// allowance: 0061, 300,000 reported. On calendar days the whole of July is the whole period,
// 300,000 (31/30 of it, 310,000, before); a hire on 11 July has 21 of the 30 days, 210,000. On
// the commercial calendar the whole of February is 300,000 (28/30, 280,000, before), a hire on
// 10 February 21 days, 210,000. "PagaDiasFeb" "N" leaves February its own days: the hire on 10
// February 19 days, 190,000; the whole month is still the whole period, 300,000.
TEST_F(ValueConceptsByDays, AProportionalValueIsTheWholeValueForTheWholePeriod) {
  const std::string conceptRows =
      "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD,\n"
      "  ESTADO) VALUES ('0061', 'BONIFICACION PROPORCIONAL', '1', 43, 'S', 1, 'LQ003', '');\n"
      "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES\n"
      "  ('0061', 'No', 'No', 'Proporcional', 'S'), ('0061', 'No', 'No', 'REDONDEO', 'S');\n";
  const std::string notCompleted = setting("0061", "PagaDiasFeb", "N");
  const Employee hiredOn10February{"01", "MEN", "20260210", true};
  const std::vector<MonthCase> cases = {
      {"July on calendar days", {}, "07", kCalendarDays, "300000"},
      {"July on calendar days, hired on the 11th", {"01", "MEN", "20260711", true}, "07",
       kCalendarDays, "210000"},
      {"February", {}, "02", "", "300000"},
      {"February, hired on the 10th", hiredOn10February, "02", "", "210000"},
      {"February, N", {}, "02", notCompleted, "300000"},
      {"February, hired on the 10th, N", hiredOn10February, "02", notCompleted, "190000"},
  };
  for (const MonthCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string db = database(
        c.employee, "2026", c.month, "01", 0,
        conceptRows + reported(c.employee, "2026", c.month, "01", "0061", "", 300000) + c.more);
    ASSERT_EQ(run(db, c.employee, "2026", c.month, "01").status, kExitDone);
    EXPECT_EQ(posted(db, "0061"), (std::vector<std::string>{c.paid}));
  }
}

// 0068, an allowance on the defaults of its settings ("AUXILIO" "S" alone), and two settings a
// case adds to it.
const std::string kAllowanceRows =
    "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD,\n"
    "  ESTADO) VALUES ('0068', 'AUXILIO DE ALIMENTACION B', '1', 44, 'S', 1, 'LQ003', '');\n"
    "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES\n"
    "  ('0068', 'No', 'No', 'AUXILIO', 'S');\n";
const std::string kProportional = setting("0068", "Proporcional", "S");
const std::string kNotCompleted = setting("0068", "PagaDiasFeb", "N");

// An allowance on the defaults of its settings: 0068, "AUXILIO" "S" and nothing else (no
// absence looked at, "TipoProp" and "TipCld" blank: the payroll's period and its commercial
// calendar), then with "Proporcional" "S" as well; each run once with "PagaDiasFeb" blank, once
// with it "N". 300,000 reported, 10,000 a day of the 30-day basis, paid once for the days the
// employee had; the basic salary 0001, 100,000 a day, counts the same days with the switch
// blank:
//   June, hired on 11 June: 11-30 June, 20 days, 200,000 (the salary 2,000,000), whether
//     proportional or not (not proportional, the whole window was paid, 300,000).
//   February blank, on the commercial calendar: the whole month 28 days completed to 30,
//     300,000 (the salary 3,000,000); hired on 10 February 19 days completed to 21, 210,000
//     (2,100,000); hired on 28 February one day completed to 3, 30,000 (300,000).
//   February "N": February's own days, the window's 28, 280,000; hired on 10 February 19,
//     190,000; hired on 28 February 1, 10,000.
TEST_F(ValueConceptsByDays, AnAllowanceOnTheDefaultsOfItsSettings) {
  struct Case {
    const char* name;
    const char* hired;  // a first liquidation; nullptr: an old hand
    const char* month;
    bool completed;  // "PagaDiasFeb" blank; false: "N"
    const char *allowancePaid, *salaryPaid;
  };
  const std::vector<Case> cases = {
      {"June, hired on the 11th", "20260611", "06", true, "200000", "2000000"},
      {"February", nullptr, "02", true, "300000", "3000000"},
      {"February, hired on the 10th", "20260210", "02", true, "210000", "2100000"},
      {"February, hired on the 28th", "20260228", "02", true, "30000", "300000"},
      {"February, N", nullptr, "02", false, "280000", "3000000"},
      {"February, hired on the 10th, N", "20260210", "02", false, "190000", "2100000"},
      {"February, hired on the 28th, N", "20260228", "02", false, "10000", "300000"},
  };
  for (const bool isProportional : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (isProportional ? ", proportional" : ""));
      const Employee e = c.hired ? Employee{"01", "MEN", c.hired, true} : Employee{};
      const std::string db =
          database(e, "2026", c.month, "01", 0,
                   kAllowanceRows + (isProportional ? kProportional : std::string()) +
                       (c.completed ? std::string() : kNotCompleted) +
                       reported(e, "2026", c.month, "01", "0068", "", 300000));
      const test::Result r = run(db, e, "2026", c.month, "01");
      ASSERT_EQ(r.status, kExitDone) << r.out << r.err;
      EXPECT_EQ(posted(db, "0068"), (std::vector<std::string>{c.allowancePaid}));
      EXPECT_EQ(posted(db, "0001"), (std::vector<std::string>{c.salaryPaid}));
    }
  }
}

// What joins an allowance in its group is made proportional to the days of the period as it
// always was; only the allowance, which counts the employee's days itself, is not prorated a
// second time. 0068 ("AUXILIO" "S", "Proporcional" "S", "ProcNeg" "S": a negative novelty is
// taken; "LiqIndv" "N": the entries of one cost centre are one posting) with three entries of
// one group: the allowance of 300,000, a value of 60,000 carried
// in unchanged (operation "2") and an entry of -30,000 (no value of its own: the allowance
// passes it over and it joins the group as it stands). The employee's days d of the period's
// 30:
//   hired on 11 June, d = 20: 200,000 + 60,000 x 20 / 30 - 30,000 x 20 / 30
//     = 200,000 + 40,000 - 20,000 = 220,000 (the whole of what joined, 230,000, before);
//     not proportional: nothing is prorated, 200,000 + 60,000 - 30,000 = 230,000;
//   hired on 10 February, d = 21 (19 days completed to 21): 210,000 + 42,000 - 21,000 = 231,000;
//     "PagaDiasFeb" "N", d = 19: 190,000 + 38,000 - 19,000 = 209,000;
//   an old hand in June, the whole period: 300,000 + 60,000 - 30,000 = 330,000.
// And a value handed on by an earlier concept ("SumInformado" "S"): 0795 (LQ090, 10 % of the
// basic salary, "VlrInformado" "S": not posted, handed to the next concept), for the hire of 11
// June 10 % of 2,000,000 = 200,000, added to the allowance alone and prorated: 200,000 +
// 200,000 x 20 / 30 = 333,333.33, 333,333.
TEST_F(ValueConceptsByDays, WhatJoinsAnAllowanceIsStillProrated) {
  const std::string oneGroup = setting("0068", "ProcNeg", "S") + setting("0068", "LiqIndv", "N");
  const auto entries = [&](const Employee& e, const char* month) {
    return oneGroup + reported(e, "2026", month, "01", "0068", "", 300000) +
           reported(e, "2026", month, "01", "0068", "2", 60000) +
           reported(e, "2026", month, "01", "0068", "", -30000);
  };
  const Employee hiredOn11June{"01", "MEN", "20260611", true};
  const Employee hiredOn10February{"01", "MEN", "20260210", true};
  const std::vector<MonthCase> cases = {
      {"hired on 11 June", hiredOn11June, "06", kProportional, "220000"},
      {"hired on 11 June, not proportional", hiredOn11June, "06", "", "230000"},
      {"hired on 10 February", hiredOn10February, "02", kProportional, "231000"},
      {"hired on 10 February, N", hiredOn10February, "02", kProportional + kNotCompleted,
       "209000"},
      {"an old hand in June", {}, "06", kProportional, "330000"},
  };
  for (const MonthCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string db = database(c.employee, "2026", c.month, "01", 0,
                                    kAllowanceRows + c.more + entries(c.employee, c.month));
    const test::Result r = run(db, c.employee, "2026", c.month, "01");
    ASSERT_EQ(r.status, kExitDone) << r.out << r.err;
    EXPECT_EQ(posted(db, "0068"), (std::vector<std::string>{c.paid}));
  }

  SCOPED_TRACE("a value handed on by an earlier concept");
  const std::string handedOn =
      "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD,\n"
      "  ESTADO) VALUES ('0795', 'PRIMA INFORMADA', '1', 42, 'S', 1, 'LQ090', '');\n"
      "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES\n"
      "  ('0795', 'No', 'No', 'TpBase', 'L'), ('0795', 'Ag', 'Ag', 'Agrup_Cpt_AC', 'XBAS'),\n"
      "  ('0795', 'No', 'No', 'Operacion', '*'), ('0795', 'No', 'No', 'Porcentaje', '10'),\n"
      "  ('0795', 'No', 'No', 'VlrInformado', 'S'), ('0068', 'No', 'No', 'SumInformado', 'S');\n"
      "INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES\n"
      "  ('XBAS', '0001', 'SALARIO BASICO', '+', 100);\n";
  const std::string db =
      database(hiredOn11June, "2026", "06", "01", 0,
               kAllowanceRows + kProportional + handedOn +
                   reported(hiredOn11June, "2026", "06", "01", "0068", "", 300000));
  const test::Result r = run(db, hiredOn11June, "2026", "06", "01");
  ASSERT_EQ(r.status, kExitDone) << r.out << r.err;
  EXPECT_TRUE(posted(db, "0795").empty());
  EXPECT_EQ(posted(db, "0068"), (std::vector<std::string>{"333333"}));
}

// A generic concept of "Porcentaje" typed negative ("-8,33") on the basic salary ("TpBase" "L",
// "Operacion" "*"): refused as a number that cannot be a factor, where it was read as unset (a
// factor of 1) and paid the whole salary, 3,000,000. Nothing is posted, the trace says why, and
// the report lists the concept under the concepts not liquidated for a reason, in the table and
// in JSON. "8,33" pays 8.33 % of it: 249,900.
TEST_F(ValueConceptsByDays, ANegativeFactorIsRefusedAndReported) {
  const auto conceptRows = [](const char* percentage) {
    return "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD,\n"
           "  ESTADO) VALUES ('0791', 'PRIMA SOBRE BASICO', '1', 95, 'S', 1, 'LQ090', '');\n"
           "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES\n"
           "  ('0791', 'No', 'No', 'TpBase', 'L'), ('0791', 'Ag', 'Ag', 'Agrup_Cpt_AC', 'XBAS'),\n"
           "  ('0791', 'No', 'No', 'Operacion', '*'),\n"
           "  ('0791', 'No', 'No', 'Porcentaje', '" + std::string(percentage) + "');\n"
           "INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES\n"
           "  ('XBAS', '0001', 'SALARIO BASICO', '+', 100);\n";
  };
  const Employee e{};
  const std::string db = database(e, "2026", "03", "01", 0, conceptRows("-8,33"));
  const test::Result r = run(db, e, "2026", "03", "01");
  EXPECT_EQ(r.status, kExitDone) << r.err;
  EXPECT_TRUE(posted(db, "0791").empty());
  EXPECT_EQ(posted(db, "0001"), (std::vector<std::string>{"3000000"}));
  const std::size_t at = r.out.find("Not liquidated, for a reason:");
  ASSERT_NE(at, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("0791 PRIMA SOBRE BASICO               concept variable Porcentaje is "
                       "\"-8,33\": a factor cannot be negative (1 employee)",
                       at),
            std::string::npos)
      << r.out;
  const test::Result trace = command({"trace", "--db", db});
  EXPECT_NE(trace.out.find(" LQ090 Porcentaje \"-8,33\" es negativo: Concepto no liquidado"),
            std::string::npos)
      << trace.out;
  const test::Result json = run(db, e, "2026", "03", "01", {"--json"});
  EXPECT_NE(json.out.find("\"not_liquidated\":[{\"concept\":\"0791\",\"description\":"
                          "\"PRIMA SOBRE BASICO\",\"reason\":\"concept variable Porcentaje is "
                          "\\\"-8,33\\\": a factor cannot be negative\",\"employees\":1}]"),
            std::string::npos)
      << json.out;

  const std::string typedWithAComma = database(e, "2026", "03", "01", 0, conceptRows("8,33"));
  const test::Result paid = run(typedWithAComma, e, "2026", "03", "01");
  EXPECT_EQ(paid.status, kExitDone) << paid.err;
  EXPECT_EQ(posted(typedWithAComma, "0791"), (std::vector<std::string>{"249900"}));
  EXPECT_EQ(paid.out.find("Not liquidated, for a reason:"), std::string::npos) << paid.out;
}

// RETR, the retroactive part of a raise on 1 March 2026 from 2,000,000 to 2,300,000 a month:
// the hourly salaries 2,000,000 / (30 x 220 / 30) = 9,090.91 and 2,300,000 / 220 = 10,454.55,
// a daily difference of 1,363.64 x 220 / 30 = 10,000. Retroactive over the year ("Tipo_Cpt"
// blank, "C"): 1 January to 28 February, the day before the raise, on the commercial months
// the basic salary paid: 30 + 30 = 60 days, 600,000 (February's own days gave 58, 580,000).
TEST_F(ValueConceptsByDays, ARetroactiveRaiseCountsFebruaryAsThirtyDays) {
  const Employee e{"01", "MEN", "20200101", false, "20260301"};
  const std::string db = database(
      e, "2026", "03", "01", 0,
      "INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM, TPSALARIO, COD_MOTIVO) VALUES\n"
      "  ('1090', '20200101', 2000000, '01', 'F', 'IN'),\n"
      "  ('1090', '20260301', 2300000, '01', 'F', 'AU');\n"
      "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD,\n"
      "  ESTADO) VALUES ('0792', 'RETROACTIVO AUMENTO', '1', 95, 'S', 1, 'LQ090', '');\n"
      "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES\n"
      "  ('0792', 'No', 'No', 'TpBase', 'RETR');\n");
  ASSERT_EQ(run(db, e, "2026", "03", "01").status, kExitDone);
  EXPECT_EQ(posted(db, "0792"), (std::vector<std::string>{"600000"}));
  EXPECT_EQ(posted(db, "0001"), (std::vector<std::string>{"2300000"}));
}

// DL, the working days of the period (day class "D": Sundays left out) at 10,000 a day
// ("Operacion" "*", "Porcentaje" 10000 over "Divisor" 1), "NDiasLab" blank: the period itself.
//   February 2026 (Sundays 1, 8, 15, 22) on calendar days: 1-28 February, 24 days, 240,000;
//     the payroll's 30 days from 1 February reached 2 March (25 days, 250,000), a day the March
//     run pays again. On the commercial calendar: the same 24.
//   July 2026 (Sundays 5, 12, 19, 26; Friday the 31st a working day): on calendar days the 31
//     days, 27 working days, 270,000; on the commercial calendar the 30-day month, the 31st not
//     one of its days: 26, 260,000.
TEST_F(ValueConceptsByDays, WorkingDaysOfThePeriodStayInsideIt) {
  const std::string conceptRows =
      "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD,\n"
      "  ESTADO) VALUES ('0793', 'AUXILIO POR DIA LABORADO', '1', 95, 'S', 1, 'LQ090', '');\n"
      "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES\n"
      "  ('0793', 'No', 'No', 'TpBase', 'DL'), ('0793', 'Ag', 'Ag', 'Agrup_Cpt_AC', 'XBAS'),\n"
      "  ('0793', 'No', 'No', 'DiasLab', 'D'), ('0793', 'No', 'No', 'Operacion', '*'),\n"
      "  ('0793', 'No', 'No', 'Porcentaje', '10000'), ('0793', 'No', 'No', 'Divisor', '1');\n"
      "INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES\n"
      "  ('XBAS', '0001', 'SALARIO BASICO', '+', 100);\n";
  struct Case {
    const char* name;
    const char* month;
    std::string more;
    const char* paid;
  };
  const std::vector<Case> cases = {
      {"February on calendar days", "02", kCalendarDays, "240000"},
      {"February, commercial", "02", "", "240000"},
      {"July on calendar days", "07", kCalendarDays, "270000"},
      {"July, commercial", "07", "", "260000"},
  };
  const Employee e{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string db = database(e, "2026", c.month, "01", 0, conceptRows + c.more);
    ASSERT_EQ(run(db, e, "2026", c.month, "01").status, kExitDone);
    EXPECT_EQ(posted(db, "0793"), (std::vector<std::string>{c.paid}));
  }
}

}  // namespace
}  // namespace tobra::host
