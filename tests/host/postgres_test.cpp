// The payroll database on a PostgreSQL server, through the command as a clerk runs it: the
// demo's two payrolls post on the server exactly the movements they post in an SQLite file
// (every column of MLQ and MEFT, row by row), in every run kind; a re-run replaces; a load is
// all or nothing with the same refusals; one run at a time per database; a killed run leaves
// whole employees; a server that cannot be reached or holds no payroll tables ends with status
// 3 and never shows the password. The server is the test server of tests/support/pg_server.h.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host/child_process.h"
#include "host/command.h"
#include "host/host_support.h"
#include "host/server_cases.h"
#include "platform/data/backend.h"
#include "platform/data/table.h"
#include "support/pg_server.h"

namespace tobra::host {
namespace {

namespace fs = std::filesystem;
using test::command;
using test::Result;
using test::monthly;
using test::writeFile;
using Rows = std::vector<std::string>;

// One value as both databases print it: integers and texts as they are, reals with all the
// digits of a double.
std::string shown(const data::Value& v) {
  switch (v.type) {
    case data::Value::Type::Null: return "NULL";
    case data::Value::Type::Int: return std::to_string(v.i);
    case data::Value::Type::Real: {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.17g", v.r);
      return buf;
    }
    case data::Value::Type::Text: return "'" + v.s + "'";
  }
  return "?";
}

// Every column of every row of `table` on the database `db`, in the order the rows were
// written (their row number). The row number itself is left out: a run on a server takes the
// numbers of its movements in blocks and skips those it does not use, as a rolled-back row
// skips its own, so only their order is the file's.
Rows everyRow(const std::string& db, const std::string& table) {
  Rows rows;
  const data::TableEntry* t = data::findTable(table);
  if (t == nullptr) {
    ADD_FAILURE() << "no table " << table;
    return rows;
  }
  std::string columns;
  for (const auto& f : t->desc->fields) columns += (columns.empty() ? "" : ", ") + f.name;
  std::string error;
  auto conn = data::openConnection(db, error, /*create=*/false);
  if (!conn) {
    ADD_FAILURE() << error;
    return rows;
  }
  int number = 0;
  auto st = conn->prepare("SELECT " + columns + " FROM " + table + " ORDER BY rowid", error, number);
  if (!st) {
    ADD_FAILURE() << error;
    return rows;
  }
  while (st->step() == data::StepResult::Row) {
    std::string row;
    for (int c = 0; c < st->columnCount(); ++c) {
      if (c == t->desc->rowNumField()) continue;
      row += (row.empty() ? "" : " | ") + t->desc->fields[static_cast<std::size_t>(c)].name + "=" +
             shown(st->column(c));
    }
    rows.push_back(row);
  }
  return rows;
}

// The rows of a statement on the database `db`, columns joined by "|".
Rows query(const std::string& db, const std::string& sql) {
  Rows rows;
  std::string error;
  auto conn = data::openConnection(db, error, false);
  if (!conn) {
    ADD_FAILURE() << error;
    return rows;
  }
  int number = 0;
  auto st = conn->prepare(sql, error, number);
  if (!st) {
    ADD_FAILURE() << error << "\n" << sql;
    return rows;
  }
  while (st->step() == data::StepResult::Row) {
    std::string row;
    for (int c = 0; c < st->columnCount(); ++c) row += (c ? "|" : "") + shown(st->column(c));
    rows.push_back(row);
  }
  return rows;
}

class OnAServer : public test::ServerCases {
 protected:
  OnAServer() : ServerCases("tobra-pg-test-") {}
  std::string file(const std::string& name) const { return (dir_ / name).string(); }
};

// The demo on the server and in a file: the same reports, the same movements and detail rows.
TEST_F(OnAServer, TheDemoPostsWhatItPostsInAFile) {
  ::tobra::test::ServerDatabase server("demo");
  TOBRA_NEED_SERVER(server);
  const std::string sqlite = file("demo.db");
  const Result onFile = command({"demo", "--db", sqlite, "--json"});
  ASSERT_EQ(onFile.status, kExitDone) << onFile.err;
  const Result onServer = command({"demo", "--db", server.address(), "--json"});
  ASSERT_EQ(onServer.status, kExitDone) << onServer.err;
  EXPECT_EQ(onServer.out, onFile.out);
  for (const char* table : {"MLQ", "MEFT"}) {
    SCOPED_TRACE(table);
    const Rows want = everyRow(sqlite, table), got = everyRow(server.address(), table);
    ASSERT_FALSE(want.empty());
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "row " << i + 1;
  }
}

// Each run kind on the server posts what it posts in the file; a run again replaces the rows.
TEST_F(OnAServer, EveryRunKindAndAReRunAsInAFile) {
  for (const char* kind : {"N", "P", "V", "I", "D"}) {
    SCOPED_TRACE(std::string("kind ") + kind);
    ::tobra::test::ServerDatabase server(std::string("kind") + kind);
    TOBRA_NEED_SERVER(server);
    const std::string sqlite = file(std::string("kind-") + kind + ".db");
    ASSERT_EQ(command({"demo", "--db", sqlite}).status, kExitDone);
    ASSERT_EQ(command({"demo", "--db", server.address()}).status, kExitDone);
    const Result a = command(monthly(sqlite, {"--kind", kind, "--yes", "--json"}));
    const Result b = command(monthly(server.address(), {"--kind", kind, "--yes", "--json"}));
    EXPECT_EQ(b.status, a.status) << b.err;
    EXPECT_EQ(b.out, a.out);
    const char* movements =
        "SELECT EMPLEADO, CONCEPTO, HORAS, VALOR, CCOSTO FROM MLQ ORDER BY EMPLEADO, CONCEPTO, "
        "CCOSTO, VALOR, HORAS";
    EXPECT_EQ(query(server.address(), movements), query(sqlite, movements));
  }
}

// A load on the server is all or nothing, and refuses what is not data as in a file.
TEST_F(OnAServer, ALoadIsAllOrNothingAndRefusesWhatIsNotData) {
  ::tobra::test::ServerDatabase server("load");
  TOBRA_NEED_SERVER(server);
  ASSERT_EQ(command({"init-db", server.address()}).status, kExitDone);
  const std::string good = file("good.sql");
  writeFile(good,
            "-- two employees\n"
            "INSERT INTO EMP (EMPLEADO, APELLIDO) VALUES ('E1', 'ALVAREZ');\n"
            "INSERT INTO EMP (EMPLEADO, APELLIDO) VALUES ('e2', 'BENITEZ ');\n");
  Result r = command({"load", "--db", server.address(), good});
  ASSERT_EQ(r.status, kExitDone) << r.err;
  // The keys compare as in a file: case and trailing blanks do not count.
  EXPECT_EQ(query(server.address(), "SELECT APELLIDO FROM EMP WHERE EMPLEADO = 'E2 '"),
            (Rows{"'BENITEZ '"}));
  struct Case {
    const char* name;
    const char* statement;
    const char* said;
  };
  for (const Case& c : std::vector<Case>{
           {"a payroll table dropped", "DROP TABLE MLQ;", "DROP TABLE MLQ (a payroll table)"},
           {"transaction control", "COMMIT;", "transaction control (COMMIT)"},
           {"a trigger", "CREATE TRIGGER T AFTER INSERT ON MLQ EXECUTE FUNCTION F();",
            "CREATE TRIGGER"},
           {"a copy from the server's files", "COPY EMP FROM '/etc/passwd';", "COPY"},
           {"a broken statement", "INSERT INTO EMP (EMPLEADO) VALUES ('E9'", "line 2"},
       }) {
    SCOPED_TRACE(c.name);
    const std::string bad = file("bad.sql");
    writeFile(bad, std::string("INSERT INTO EMP (EMPLEADO, APELLIDO) VALUES ('E3', 'CASTRO');\n") +
                       c.statement + "\n");
    r = command({"load", "--db", server.address(), bad});
    EXPECT_EQ(r.status, kExitUsage) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(query(server.address(), "SELECT COUNT(*) FROM EMP"), (Rows{"2"}));
  }
}

// The close on the server records what it records in a file, and April runs on it as in the
// file: the same report, the same balances, accumulations, locks and the period closed.
TEST_F(OnAServer, TheCloseRecordsWhatItRecordsInAFile) {
  ::tobra::test::ServerDatabase server("close");
  TOBRA_NEED_SERVER(server);
  const std::string sqlite = file("close.db");
  ASSERT_EQ(command({"demo", "--db", sqlite}).status, kExitDone);
  ASSERT_EQ(command({"demo", "--db", server.address()}).status, kExitDone);
  auto closeMarch = [](const std::string& db) {
    return command({"close", "--db", db, "--type", "01", "--class", "MEN", "--year", "2026",
                    "--month", "3", "--period", "1"});
  };
  const Result onFile = closeMarch(sqlite);
  ASSERT_EQ(onFile.status, kExitDone) << onFile.err;
  const Result onServer = closeMarch(server.address());
  ASSERT_EQ(onServer.status, kExitDone) << onServer.err;
  EXPECT_EQ(onServer.out, onFile.out);
  for (const char* sql :
       {"SELECT CNSEBE, PAG_ACM FROM EBE ORDER BY CNSEBE",
        "SELECT N_PRESTAMO, ACUM_PAG FROM MSP ORDER BY N_PRESTAMO",
        "SELECT EMPLEADO, INDPER, ANOP, MESP, PRDP FROM VAC ORDER BY EMPLEADO, ANO, CNS",
        "SELECT EMPLEADO, IND_P_LIQ FROM EMP ORDER BY EMPLEADO",
        "SELECT TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, ESTADO FROM CPR ORDER BY TIPO_NOM,"
        " CLASE_NOM, ANO, MES, PERIODO",
        "SELECT TIPO_NOM, ANO, MES, PERIODO, ENVIO, ESTADO FROM TEV ORDER BY TIPO_NOM, ANO, MES,"
        " PERIODO, ENVIO",
        "SELECT EMPLEADO, CONCEPTO, MES, PERIODO, HORAS, VALOR, N_PRESTAMO FROM ACU ORDER BY"
        " EMPLEADO, CONCEPTO, ANO, MES, PERIODO, VALOR"}) {
    SCOPED_TRACE(sql);
    EXPECT_EQ(query(server.address(), sql), query(sqlite, sql));
  }
  EXPECT_EQ(closeMarch(server.address()).status, kExitUsage) << "closed already";
  auto april = [](const std::string& db) {
    return command({"run", "--db", db, "--type", "01", "--class", "MEN", "--year", "2026",
                    "--month", "4", "--period", "1", "--no", "--json"});
  };
  const Result aprilOnFile = april(sqlite);
  ASSERT_EQ(aprilOnFile.status, kExitDone) << aprilOnFile.err;
  const Result aprilOnServer = april(server.address());
  ASSERT_EQ(aprilOnServer.status, kExitDone) << aprilOnServer.err;
  EXPECT_EQ(aprilOnServer.out, aprilOnFile.out);
  const Result march = command(monthly(server.address(), {"--yes"}));
  EXPECT_EQ(march.status, kExitUsage) << "a closed period is not run again";
}

// One run of a database at a time: a run waits for the server's lock of the database and gives
// up with status 5 after --wait; the lock is the database's, whoever holds it.
TEST_F(OnAServer, ASecondRunWaitsForTheFirst) {
  ::tobra::test::ServerDatabase server("lock");
  TOBRA_NEED_SERVER(server);
  ASSERT_EQ(command({"demo", "--db", server.address()}).status, kExitDone);
  std::string error;
  auto holder = data::openPostgres(server.address(), error);
  ASSERT_TRUE(holder) << error;
  ASSERT_TRUE(holder->exec(
      "SELECT pg_advisory_lock(hashtext('tobra payroll run ' || current_database()))", error))
      << error;
  Result r = command(monthly(server.address(), {"--yes", "--wait", "1"}));
  EXPECT_EQ(r.status, kExitBusy) << r.err;
  holder.reset();  // the session ends: its lock with it
  r = command(monthly(server.address(), {"--yes", "--wait", "5"}));
  EXPECT_EQ(r.status, kExitDone) << r.err;
}

// A run killed while it posts leaves every employee's movements whole or absent; run again, it
// gives exactly one clean run's rows.
TEST_F(OnAServer, AKilledRunLeavesWholeEmployees) {
  ::tobra::test::ServerDatabase server("killed");
  TOBRA_NEED_SERVER(server);
  ASSERT_EQ(command({"demo", "--db", server.address()}).status, kExitDone);
  const char* movements =
      "SELECT EMPLEADO, CONCEPTO, HORAS, VALOR, CCOSTO FROM MLQ WHERE TIPO_NOM = '01' ORDER BY "
      "EMPLEADO, CONCEPTO, CCOSTO, VALOR, HORAS";
  const Rows clean = query(server.address(), movements);
  ASSERT_FALSE(clean.empty());
  test::Process run(dir_, "killed", monthly(server.address(), {"--yes"}));
  ASSERT_EQ(run.spawnError(), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  run.kill();
  // Whatever the kill cut, each employee has his clean rows or none.
  const Rows after = query(server.address(), movements);
  std::string employee;
  for (const auto& row : after)
    EXPECT_NE(std::find(clean.begin(), clean.end(), row), clean.end()) << row;
  const Result again = command(monthly(server.address(), {"--yes"}));
  EXPECT_EQ(again.status, kExitDone) << again.err;
  EXPECT_EQ(query(server.address(), movements), clean);
}

// A server that cannot be reached, a login refused, a database without the payroll tables:
// status 3, the server and database named, never the password.
TEST_F(OnAServer, AServerThatCannotServeEndsWithStatus3WithoutThePassword) {
  ::tobra::test::ServerDatabase server("empty");
  TOBRA_NEED_SERVER(server);
  Result r = command(monthly("postgresql://clerk:s3cr3t-pw@127.0.0.1:1/nominas", {"--yes"}));
  EXPECT_EQ(r.status, kExitDatabase);
  EXPECT_NE(r.err.find("nominas"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("s3cr3t-pw"), std::string::npos) << r.err;
  r = command(monthly(server.address(), {"--yes"}));
  EXPECT_EQ(r.status, kExitDatabase);
  EXPECT_NE(r.err.find("not a payroll database"), std::string::npos) << r.err;
}

// A movement the server refuses (a trigger of the server) fails alone: that employee's part is
// undone whole and he is named as not posted, every other employee of the run posts exactly his
// clean rows, and the refusal is said. Inside an employee the statements run without a
// savepoint each: the refusal rolls his part back at once and the rest of the run goes on.
TEST_F(OnAServer, AMovementTheServerRefusesUndoesThatEmployeeOnly) {
  ::tobra::test::ServerDatabase server("refused");
  TOBRA_NEED_SERVER(server);
  ASSERT_EQ(command({"demo", "--db", server.address()}).status, kExitDone);
  const char* movements =
      "SELECT EMPLEADO, CONCEPTO, HORAS, VALOR, CCOSTO FROM MLQ WHERE TIPO_NOM = '01' ORDER BY "
      "EMPLEADO, CONCEPTO, CCOSTO, VALOR, HORAS";
  const Rows clean = query(server.address(), movements);
  Rows cleanWithout1004;
  for (const auto& row : clean)
    if (row.rfind("'1004'|", 0) != 0) cleanWithout1004.push_back(row);
  ASSERT_LT(cleanWithout1004.size(), clean.size());
  std::string error;
  auto admin = data::openPostgres(server.address(), error);
  ASSERT_TRUE(admin) << error;
  // No earlier run of the payroll: every employee's rows are this run's.
  ASSERT_TRUE(admin->exec("DELETE FROM meft WHERE tipo_nom = '01'; DELETE FROM mlq WHERE tipo_nom = '01'; "
                          "CREATE FUNCTION rechazo() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                          "IF NEW.empleado = '1004' AND NEW.concepto = '0010' THEN "
                          "RAISE EXCEPTION 'movimiento rechazado'; END IF; RETURN NEW; END $$; "
                          "CREATE TRIGGER rechazo BEFORE INSERT ON mlq FOR EACH ROW EXECUTE FUNCTION rechazo()",
                          error))
      << error;
  const Result r = command(monthly(server.address(), {"--yes", "--json"}));
  EXPECT_EQ(r.status, kExitFailed) << r.err;
  EXPECT_NE(r.out.find("\"not_posted\":[{\"employee\":\"1004\",\"reason\":"), std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("tobra: employee 1004 not posted:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("movimiento rechazado"), std::string::npos) << r.err;
  // None of his movements (not his basic salary, written before the refused one); everyone
  // else's exactly; the refusal is in the run's trace.
  EXPECT_EQ(query(server.address(), movements), cleanWithout1004);
  EXPECT_FALSE(query(server.address(), "SELECT NOMBRE FROM RRU WHERE NOMBRE LIKE '%movimiento rechazado%'")
                   .empty());
}

// The transaction's parts on the server, as the data library uses them: a statement inside a
// part that fails fails alone (the next statement runs and answers), the part cannot then be
// kept as if it were whole, and rolled back it leaves the transaction going with the work
// outside it kept; outside every part a failed statement leaves the work before it in place.
TEST_F(OnAServer, AStatementThatFailsInsideAPartUndoesThePartOnly) {
  ::tobra::test::ServerDatabase server("parts");
  TOBRA_NEED_SERVER(server);
  std::string error;
  auto c = data::openPostgres(server.address(), error);
  ASSERT_TRUE(c) << error;
  ASSERT_TRUE(c->exec("CREATE TABLE piece (n integer)", error)) << error;
  int number = 0;
  auto insert = c->prepare("INSERT INTO piece VALUES (?)", error, number);
  ASSERT_TRUE(insert) << error;
  auto divide = c->prepare("SELECT 1 / (n - ?) FROM piece", error, number);
  ASSERT_TRUE(divide) << error;
  auto count = c->prepare("SELECT COUNT(*) FROM piece", error, number);
  ASSERT_TRUE(count) << error;
  auto run = [&](data::Statement& st, long long v) {
    st.reset();
    st.bindInt(1, v);
    return st.step();
  };
  auto rows = [&] {
    count->reset();
    return count->step() == data::StepResult::Row ? count->columnInt(0) : -1;
  };

  ASSERT_TRUE(c->exec("BEGIN IMMEDIATE", error)) << error;
  EXPECT_EQ(run(*insert, 1), data::StepResult::Done);
  // Outside every part: the failure is the statement's own.
  EXPECT_EQ(run(*divide, 1), data::StepResult::Error);
  EXPECT_NE(divide->error().find("division by zero"), std::string::npos) << divide->error();
  EXPECT_TRUE(c->inTransaction());
  EXPECT_EQ(rows(), 1);

  ASSERT_TRUE(c->exec("SAVEPOINT tobra_1", error)) << error;
  EXPECT_EQ(run(*insert, 2), data::StepResult::Done);
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(run(*divide, 2), data::StepResult::Error);
  EXPECT_NE(divide->error().find("division by zero"), std::string::npos) << divide->error();
  // The statements after it run; the part's rows are gone already.
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(run(*insert, 3), data::StepResult::Done);
  // Kept as a whole it is refused, with the failure that undid it.
  EXPECT_FALSE(c->exec("RELEASE SAVEPOINT tobra_1", error));
  EXPECT_NE(error.find("division by zero"), std::string::npos) << error;
  ASSERT_TRUE(c->exec("ROLLBACK TO SAVEPOINT tobra_1", error)) << error;
  ASSERT_TRUE(c->exec("RELEASE SAVEPOINT tobra_1", error)) << error;
  EXPECT_EQ(rows(), 1);

  // A part inside a part: the inner one undone alone, the outer one kept whole.
  ASSERT_TRUE(c->exec("SAVEPOINT tobra_1", error)) << error;
  EXPECT_EQ(run(*insert, 4), data::StepResult::Done);
  ASSERT_TRUE(c->exec("SAVEPOINT tobra_2", error)) << error;
  EXPECT_EQ(run(*insert, 5), data::StepResult::Done);
  EXPECT_EQ(run(*divide, 5), data::StepResult::Error);
  ASSERT_TRUE(c->exec("ROLLBACK TO SAVEPOINT tobra_2", error)) << error;
  ASSERT_TRUE(c->exec("RELEASE SAVEPOINT tobra_2", error)) << error;
  EXPECT_EQ(run(*insert, 6), data::StepResult::Done);
  ASSERT_TRUE(c->exec("RELEASE SAVEPOINT tobra_1", error)) << error;
  ASSERT_TRUE(c->exec("COMMIT", error)) << error;

  auto all = c->prepare("SELECT string_agg(n::text, ',' ORDER BY n) FROM piece", error, number);
  ASSERT_TRUE(all) << error;
  ASSERT_EQ(all->step(), data::StepResult::Row);
  EXPECT_EQ(all->columnText(0), "1,4,6");
}

}  // namespace
}  // namespace tobra::host
