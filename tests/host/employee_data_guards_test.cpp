// Employee data a run cannot pay on, and input the command cannot take, reached as a clerk
// reaches them: rows loaded into a copy of the demo company, then the command run on it.
//
// The demo's March 2026: the monthly payroll 01/MEN (30-day commercial month, 220 hours, 7.33
// hours a day) and the half-monthly 02/QUI (15 days, 110 hours). 1003 is the monthly hire of 16
// March (2,200,000 a month from that day, first-liquidation indicator blank); 1004 retires on 20
// March ("liq:CtrolRet" "S": liquidated up to that day) and has 6 overtime hours reported.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

#include "host/demo_copies.h"
#include "support/pg_server.h"

namespace tobra::host {
namespace {

using test::command;
using test::query;
using test::Result;

class EmployeeDataGuards : public test::DemoCopies {
 protected:
  // The payroll's period of 2026 run, whatever its end.
  static Result runPayroll(const std::string& db, const char* type, const char* cls,
                           const char* period, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args{"run",    "--db",   db,        "--type", type, "--class", cls,
                                  "--year", "2026",   "--month", "3",      "--period", period,
                                  "--yes"};
    args.insert(args.end(), more.begin(), more.end());
    return command(args);
  }
  static std::string trace(const std::string& db) {
    return command({"trace", "--db", db}).out;
  }
};

// A first liquidation pays the days from the hire (or from the first day of the salary history,
// when that is later), never those before it, whatever seniority date is recognised.
TEST_F(EmployeeDataGuards, FirstLiquidationPaysFromTheHireNeverFromAnEarlierSeniority) {
  struct Case {
    const char* what;
    const char* change;
    Rows paid;  // 1003's basic salary, transport subsidy and food allowance
  };
  // From the 16th: 15 commercial days (16..30), 15 x 220 / 30 = 110 hours, 2,200,000 / 30 x 15 =
  // 1,100,000; transport 249,095 / 30 x 15 = 124,547.50 -> 124,548; food 300,000 / 30 x 15 =
  // 150,000 (the demo's own figures).
  const Rows fromThe16th{"0001 110.00 1100000", "0050 0.00 124548", "0060 0.00 150000"};
  // From the 20th: 11 days (20..30), 11 x 220 / 30 = 80.67 hours, 2,200,000 / 30 x 11 =
  // 806,666.67 -> 806,667; transport 249,095 / 30 x 11 = 91,334.83 -> 91,335; food 110,000.
  const Rows fromThe20th{"0001 80.67 806667", "0050 0.00 91335", "0060 0.00 110000"};
  const std::vector<Case> cases{
      // Before: 3,300 hours and 33,000,000 of salary from 1 January 2025.
      {"seniority 2025-01-01, an earlier contract",
       "UPDATE EMP SET F_ANTIGUEDAD = '20250101' WHERE EMPLEADO = '1003';", fromThe16th},
      // Before: 165,000,000.
      {"seniority 2020-01-01", "UPDATE EMP SET F_ANTIGUEDAD = '20200101' WHERE EMPLEADO = '1003';",
       fromThe16th},
      // Before: paid from the 16th.
      {"hired on the 20th, seniority the 16th",
       "UPDATE EMP SET F_INGRESO = '20260320' WHERE EMPLEADO = '1003';", fromThe20th},
      // Hired on the 1st, but no salary is known before the 16th: nothing is paid before it.
      {"hired on the 1st, salary history from the 16th",
       "UPDATE EMP SET F_INGRESO = '20260301', F_ANTIGUEDAD = '20260301' WHERE EMPLEADO = '1003';",
       fromThe16th},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("first-liquidation");
    load(db, c.change);
    const Result r = runPayroll(db, "01", "MEN", "1");
    EXPECT_EQ(r.status, kExitDone) << r.err;
    EXPECT_EQ(movements(db, "1003", "3", "1", "'0001', '0050', '0060'"), c.paid);
  }
}

// The seniority premium still counts the seniority recognised: 1003 hired on 16 March 2026 with
// a seniority from 20 March 2021 reaches his 5th anniversary on 20 March 2026, 10 days of his
// hourly salary (2,200,000 / 220 = 10,000) of 220 / 30 hours each: 10 x 7.333 x 10,000 =
// 733,333.33 -> 733,333; his salary is still paid from the hire only (110 hours, 1,100,000), and
// his contributions' detail row keeps his own seniority date.
TEST_F(EmployeeDataGuards, SeniorityPremiumKeepsTheRecognisedSeniority) {
  const std::string db = copyOfDemo("seniority-premium");
  load(db, "UPDATE EMP SET F_ANTIGUEDAD = '20210320' WHERE EMPLEADO = '1003';");
  const Result r = runPayroll(db, "01", "MEN", "1");
  ASSERT_EQ(r.status, kExitDone) << r.err;
  EXPECT_EQ(movements(db, "1003", "3", "1", "'0001', '0075'"),
            (Rows{"0001 110.00 1100000", "0075 0.00 733333"}));
  const Rows detail = query(db, "SELECT DISTINCT F_ANTIGUEDAD FROM MEFT WHERE EMPLEADO = '1003'");
  for (const std::string& d : detail) EXPECT_EQ(d, "20210320");
  EXPECT_NE(trace(db).find(" PRIMERA LIQUIDACION EMPLEADO 1003 DESDE 20260316"),
            std::string::npos);
}

// A hire in the second half-month: 2012, 02/QUI, hired on 20 March at 1,050,000 a half-month
// with a seniority of 2024 recognised. The second half (16..31 March, 15 days) pays the 11
// commercial days from the 20th: 1,050,000 / 15 x 11 = 770,000 for 11 x 220 / 30 = 80.67 hours,
// the transport subsidy 249,095 / 30 x 11 = 91,334.83 -> 91,335.
TEST_F(EmployeeDataGuards, SecondHalfHirePaidFromTheHire) {
  const std::string db = copyOfDemo("half-month-hire");
  load(db,
       "INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, SEXO, TIPO_NOM, CLASE_NOM, CCOSTO, AREA, DPTO,"
       " OFICIO, ESTADO, F_INGRESO, F_ANTIGUEDAD, F_RETIRO, TP_CONTR, CLASE_VAC, IND_P_LIQ) VALUES"
       " ('2012', 'BURGOS LEAL', 'IVAN', 'M', '02', 'QUI', '200', 'PRO', 'ENSAMBLE', 'OPERARIO',"
       " '', '20260320', '20240101', NULL, 'I', 'QUI', '');\n"
       "UPDATE EMP SET PROCEDIMTO = '1', PORC_RFTE = 0 WHERE EMPLEADO = '2012';\n"
       "INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM, TPSALARIO, COD_MOTIVO) VALUES"
       " ('2012', '20260320', 1050000, '02', 'F', 'IN');");
  const Result r = runPayroll(db, "02", "QUI", "2");
  EXPECT_EQ(r.status, kExitDone) << r.err;
  EXPECT_EQ(movements(db, "2012", "3", "2", "'0001', '0051'"),
            (Rows{"0001 80.67 770000", "0051 0.00 91335"}));
}

// A retired employee the walk takes for her novelties, on a retirement date that cannot be paid
// on, is not posted and is named with the reason (status 4); the others are posted.
TEST_F(EmployeeDataGuards, RetiredEmployeeOnAnUnpayableRetirementDateIsNamed) {
  struct Case {
    const char* stored;  // 1004's EMP.F_RETIRO as stored
    const char* reason;  // the start of the engine's reason
  };
  const std::vector<Case> cases{
      {"'abc'", "fecha de retiro (EMP.F_RETIRO) de un empleado retirado vacia o que no es una "
                "fecha valida ('abc')"},
      {"0", "fecha de retiro (EMP.F_RETIRO) de un empleado retirado vacia o que no es una fecha "
            "valida ('0')"},
      {"99999999", "fecha de retiro (EMP.F_RETIRO) de un empleado retirado vacia o que no es una "
                   "fecha valida ('99999999')"},
      {"''", "fecha de retiro (EMP.F_RETIRO) de un empleado retirado vacia"},
      {"NULL", "fecha de retiro (EMP.F_RETIRO) de un empleado retirado vacia"},
      // She was hired on 1 March 2019.
      {"'20180101'", "fecha de retiro 20180101 anterior a la fecha de ingreso 20190301"},
      {"'20260415'", "fecha de retiro 20260415 posterior al fin del periodo 20260331"},
      {"'20260110'", "fecha de retiro 20260110 anterior al periodo, sin liquidacion final (LQE)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const std::string db = copyOfDemo("retired");
    load(db, std::string("UPDATE EMP SET F_RETIRO = ") + c.stored + " WHERE EMPLEADO = '1004';");
    const Result r = runPayroll(db, "01", "MEN", "1");
    EXPECT_EQ(r.status, kExitFailed) << r.err;
    EXPECT_NE(r.out.find(c.reason), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("11 of 12 employees posted"), std::string::npos) << r.out;
    EXPECT_EQ(query(db, "SELECT COUNT(*) FROM MLQ WHERE EMPLEADO = '1004' AND MES = '03'"),
              (Rows{"0"}));
    EXPECT_EQ(movements(db, "1001", "3", "1", "'0001'"), (Rows{"0001 220.00 4500000"}));
  }
}

// Old retirees with nothing to pay stay out of the run without a word, whatever their dates:
// under "Liq:CicloxEstado" "N" the walk takes every employee of the payroll, retired ones too,
// and 1095, retired without a retirement date and without novelties, is not a failure.
TEST_F(EmployeeDataGuards, RetireeWithNothingToPayIsNoFailure) {
  const std::string db = copyOfDemo("old-retiree");
  load(db,
       "INSERT INTO VSV (CLAVE, TIPO, DESCRIPCION, VALOR) VALUES"
       " ('Liq:CicloxEstado', 'Alfanumerica', 'Ciclo por estado', 'N');\n"
       "INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, SEXO, TIPO_NOM, CLASE_NOM, CCOSTO, AREA, DPTO,"
       " OFICIO, ESTADO, F_INGRESO, F_ANTIGUEDAD, F_RETIRO, TP_CONTR, CLASE_VAC, IND_P_LIQ) VALUES"
       " ('1095', 'VIEJO RETIRADO', 'ANA', 'F', '01', 'MEN', '200', 'PRO', 'CALIDAD', 'ANALISTA',"
       " 'R', '20100101', '20100101', NULL, 'I', 'MEN', '1');");
  const Result r = runPayroll(db, "01", "MEN", "1");
  EXPECT_EQ(r.status, kExitDone) << r.err << r.out;
  EXPECT_EQ(r.out.find("1095"), std::string::npos);

  // Marked retired with her retirement after the period, she still works in it: without
  // novelties too she is named, not passed over with March unpaid.
  load(db, "UPDATE EMP SET F_RETIRO = '20260415' WHERE EMPLEADO = '1095';");
  const Result later = runPayroll(db, "01", "MEN", "1");
  EXPECT_EQ(later.status, kExitFailed) << later.err;
  EXPECT_NE(later.out.find("fecha de retiro 20260415 posterior al fin del periodo 20260331"),
            std::string::npos)
      << later.out;
}

// Dates of an active employee that are stored but are no dates: he is not posted, named with
// the reason; an empty retirement date of an active employee is no fault.
TEST_F(EmployeeDataGuards, ActiveEmployeeDatesThatAreNoDatesAreRefused) {
  struct Case {
    const char* change;
    const char* employee;
    const char* reason;  // empty: posted
  };
  const std::vector<Case> cases{
      {"UPDATE HSL SET F_AUMENTO = NULL WHERE EMPLEADO = '1001';", "1001",
       "registro del historial de salarios (HSL) con fecha de aumento (F_AUMENTO) que no es una "
       "fecha valida (NULL)"},
      // 1002's row before his raise of 16 March.
      {"UPDATE HSL SET F_AUMENTO = 'abc' WHERE EMPLEADO = '1002' AND SALARIO = 2800000;", "1002",
       "registro del historial de salarios (HSL) con fecha de aumento (F_AUMENTO) que no es una "
       "fecha valida ('abc')"},
      {"UPDATE EMP SET F_ANTIGUEDAD = 99999999 WHERE EMPLEADO = '1001';", "1001",
       "fecha de antiguedad (EMP.F_ANTIGUEDAD) que no es una fecha valida ('99999999')"},
      {"UPDATE EMP SET F_RETIRO = 'abc' WHERE EMPLEADO = '1001';", "1001",
       "fecha de retiro (EMP.F_RETIRO) que no es una fecha valida ('abc')"},
      {"UPDATE EMP SET F_RETIRO = '' WHERE EMPLEADO = '1001';", "1001", ""},
      // A day its month does not have is no date either; the 31st of a month of 31 is one.
      {"UPDATE HSL SET F_AUMENTO = '20260231' WHERE EMPLEADO = '1002' AND SALARIO = 2800000;",
       "1002",
       "registro del historial de salarios (HSL) con fecha de aumento (F_AUMENTO) que no es una "
       "fecha valida ('20260231')"},
      {"UPDATE EMP SET F_ANTIGUEDAD = '20250231' WHERE EMPLEADO = '1001';", "1001",
       "fecha de antiguedad (EMP.F_ANTIGUEDAD) que no es una fecha valida ('20250231')"},
      {"UPDATE EMP SET F_ANTIGUEDAD = '20250131' WHERE EMPLEADO = '1001';", "1001", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const std::string db = copyOfDemo("active-dates");
    load(db, c.change);
    const Result r = runPayroll(db, "01", "MEN", "1");
    const std::string posted = "SELECT COUNT(*) FROM MLQ WHERE EMPLEADO = '" +
                               std::string(c.employee) + "' AND MES = '03'";
    if (*c.reason == '\0') {
      EXPECT_EQ(r.status, kExitDone) << r.err;
      EXPECT_NE(query(db, posted), (Rows{"0"}));
      continue;
    }
    EXPECT_EQ(r.status, kExitFailed) << r.err;
    EXPECT_NE(r.out.find(std::string(c.employee) + " "), std::string::npos);
    EXPECT_NE(r.out.find(c.reason), std::string::npos) << r.out;
    EXPECT_EQ(query(db, posted), (Rows{"0"}));
  }
}

// A novelty of a concept the concept master does not hold is listed as not taken, in the report
// and the trace; the employee is posted all the same, with the demo's own movements.
TEST_F(EmployeeDataGuards, NoveltyOfAnUnknownConceptIsListedNotDropped) {
  const std::string db = copyOfDemo("unknown-concept");
  load(db,
       "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION,"
       " HORAS, VALOR, F_NOVEDAD, CCOSTO) VALUES ('01', 'MEN', '2026', '03', '01', '1001', '9999',"
       " '1', 0, 50000, '20260305', '100');");
  const Result r = runPayroll(db, "01", "MEN", "1");
  EXPECT_EQ(r.status, kExitDone) << r.err;
  EXPECT_NE(r.out.find("novedad del empleado 1001 de un concepto que no existe en el maestro de "
                       "conceptos (CPT): no se toma"),
            std::string::npos)
      << r.out;
  EXPECT_NE(trace(db).find(" NOVEDAD NO TOMADA EMPLEADO 1001 CONCEPTO 9999"), std::string::npos);
  EXPECT_EQ(movements(db, "1001", "3", "1", "'0001', '0060', '9999'"),
            (Rows{"0001 220.00 4500000", "0060 0.00 300000"}));
  // The demo's totals are those of the demo: the novelty paid nothing.
  EXPECT_NE(r.out.find("Employees 12   earnings 125,510,086.00   deductions 26,903,559.00"),
            std::string::npos);
}

// A WEB run without a condition is refused before anything is removed or posted.
TEST_F(EmployeeDataGuards, WebRunWithoutAFilterIsRefused) {
  const std::string db = copyOfDemo("web-empty");
  const Rows before = query(db, "SELECT COUNT(*), SUM(VALOR) FROM MLQ");
  for (const std::vector<std::string>& more :
       {std::vector<std::string>{"--criterion", "WEB"},
        std::vector<std::string>{"--criterion", "WEB", "--filter", ""},
        std::vector<std::string>{"--criterion", "web", "--filter", "   "}}) {
    const Result r = runPayroll(db, "01", "MEN", "1", more);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_NE(r.err.find("--criterion WEB runs the employees of its --filter condition"),
              std::string::npos)
        << r.err;
  }
  EXPECT_EQ(query(db, "SELECT COUNT(*), SUM(VALOR) FROM MLQ"), before);
}

// A first-liquidation run walks the active employees in one pass (the demo's 11; not the retired
// 1004, whose novelties a normal run pays in its pass of retirees), and only those never
// liquidated when its period is a first-liquidation period: 1003, the one hire.
TEST_F(EmployeeDataGuards, FirstLiquidationRunWalksWhatTheHelpSays) {
  const Result help = command({"run", "--help"});
  EXPECT_NE(help.out.find("only those never liquidated"), std::string::npos) << help.out;
  {
    const std::string db = copyOfDemo("kind-i");
    const Result r = runPayroll(db, "01", "MEN", "1", {"--kind", "I"});
    EXPECT_EQ(r.status, kExitDone) << r.err;
    EXPECT_NE(r.out.find("Employees 11 "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("1004  MARIA"), std::string::npos);
  }
  {
    const std::string db = copyOfDemo("kind-i-period");
    load(db, "UPDATE CPR SET TIPOPERIODO = 'I' WHERE TIPO_NOM = '01' AND CLASE_NOM = 'MEN' AND "
             "ANO = '2026' AND MES = '03';");
    const Result r = runPayroll(db, "01", "MEN", "1", {"--kind", "I"});
    EXPECT_EQ(r.status, kExitDone) << r.err;
    EXPECT_NE(r.out.find("Employees 1 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1003  CARLOS MARTINEZ ROJAS"), std::string::npos);
  }
}

// A load file that is UTF-8 but for one Latin-1 byte is refused whole, naming that byte's line;
// a file that is Latin-1 throughout is still converted.
TEST_F(EmployeeDataGuards, LoadFileMixingEncodingsIsRefused) {
  const std::string db = copyOfDemo("encodings");
  const std::string mixed = (dir_ / "mixed.sql").string();
  test::writeFile(mixed,
                  "UPDATE EMP SET NOMBRE = 'ANDR\xC3\x89S' WHERE EMPLEADO = '1007';\n"
                  "UPDATE EMP SET APELLIDO = 'NU\xD1" "EZ' WHERE EMPLEADO = '1008';\n");
  const Result refused = command({"load", "--db", db, mixed});
  EXPECT_EQ(refused.status, kExitBadLoadFile);
  EXPECT_NE(refused.err.find("line 2 holds the byte 0xD1"), std::string::npos) << refused.err;
  EXPECT_EQ(query(db, "SELECT NOMBRE FROM EMP WHERE EMPLEADO = '1007'"), (Rows{"ANDRES"}));
  const std::string latin = (dir_ / "latin.sql").string();
  test::writeFile(latin, "UPDATE EMP SET NOMBRE = 'ANDR\xC9S' WHERE EMPLEADO = '1007';\n");
  const Result converted = command({"load", "--db", db, latin});
  EXPECT_EQ(converted.status, kExitDone) << converted.err;
  EXPECT_EQ(query(db, "SELECT NOMBRE FROM EMP WHERE EMPLEADO = '1007'"),
            (Rows{"ANDR\xC3\x89S"}));
}

// A keyword string as the database: a server address, never a file name echoed with its
// password; one the server's library cannot read is refused without being shown.
TEST_F(EmployeeDataGuards, KeywordStringDatabaseNeverShowsItsPassword) {
  const std::string secret = "S3CRETO-99";
  const Result unreachable =
      command({"trace", "--db", "host=/nonexistent-tobra dbname=nominas user=clerk password=" +
                                    secret});
  EXPECT_EQ(unreachable.status, kExitDatabase);
  EXPECT_NE(unreachable.err.find("PostgreSQL database nominas on /nonexistent-tobra as clerk"),
            std::string::npos)
      << unreachable.err;
  const Result misspelt = command({"run", "--db", "hots=dbserver password=" + secret, "--type",
                                   "01", "--class", "MEN", "--year", "2026", "--month", "3",
                                   "--period", "1", "--yes"});
  EXPECT_EQ(misspelt.status, kExitUsage);
  EXPECT_NE(misspelt.err.find("not shown: it may hold a password"), std::string::npos);
  for (const Result* r : {&unreachable, &misspelt}) {
    EXPECT_EQ(r->err.find(secret), std::string::npos) << r->err;
    EXPECT_EQ(r->out.find(secret), std::string::npos) << r->out;
  }
}

// The same as a working server address: the demo loaded and run through a keyword string.
TEST(KeywordStringDatabase, RunsOnTheServer) {
  ::tobra::test::ServerDatabase database("keywords");
  TOBRA_NEED_SERVER(database);
  char* err = nullptr;
  PQconninfoOption* options = PQconninfoParse(database.address().c_str(), &err);
  ASSERT_NE(options, nullptr) << (err != nullptr ? err : "");
  std::string keywords;
  for (PQconninfoOption* o = options; o->keyword != nullptr; ++o)
    if (o->val != nullptr && *o->val != '\0')
      keywords += std::string(keywords.empty() ? "" : " ") + o->keyword + "='" + o->val + "'";
  PQconninfoFree(options);
  const Result demo = command({"demo", "--db", keywords});
  EXPECT_EQ(demo.status, kExitDone) << demo.err;
  EXPECT_NE(demo.out.find("Employees 12   earnings 125,510,086.00"), std::string::npos);
}

}  // namespace
}  // namespace tobra::host
