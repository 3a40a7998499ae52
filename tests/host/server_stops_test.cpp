// The server database as a clerk meets it when something is in the way: a filter with LIKE, a
// session of another clerk holding the rows the run removes, a stop asked while the run waits.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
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
using namespace std::chrono_literals;
using test::command;
using test::Result;
using test::monthly;

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The monthly payroll's movements of March on either database: employee, concept, value.
std::vector<std::string> movements(const std::string& db) {
  std::vector<std::string> rows;
  std::string error;
  auto conn = data::openConnection(db, error, /*create=*/false);
  if (!conn) {
    ADD_FAILURE() << error;
    return rows;
  }
  int number = 0;
  auto st = conn->prepare(
      "SELECT EMPLEADO, CONCEPTO, CAST(ROUND(VALOR * 100) AS BIGINT) FROM MLQ WHERE TIPO_NOM = "
      "'01' AND CLASE_NOM = 'MEN' AND ANO = '2026' AND MES = '03' AND PERIODO = '01' ORDER BY 1, "
      "2, 3",
      error, number);
  if (!st) {
    ADD_FAILURE() << error;
    return rows;
  }
  while (st->step() == data::StepResult::Row)
    rows.push_back(trimmed(st->column(0).s) + " " + trimmed(st->column(1).s) + " " +
                   std::to_string(st->column(2).i));
  return rows;
}

class ServerStops : public test::ServerCases {
 protected:
  ServerStops() : ServerCases("tobra-server-stops-") {}
};

// A web filter with LIKE runs on the server as in a file: the same employees posted, the same
// report (the pattern is matched in the server's own byte-wise collation "C").
TEST_F(ServerStops, ALikeFilterPostsTheSameEmployeesAsInAFile) {
  ::tobra::test::ServerDatabase server("like");
  TOBRA_NEED_SERVER(server);
  const std::string file = (dir_ / "like.db").string();
  ASSERT_EQ(command({"demo", "--db", file}).status, kExitDone);
  ASSERT_EQ(command({"demo", "--db", server.address()}).status, kExitDone);
  const std::vector<std::string> filter = {"--yes", "--criterion", "WEB", "--filter",
                                           "EMP.APELLIDO LIKE 'g%' OR EMP.NOMBRE LIKE '%ia'"};
  const Result onFile = command(monthly(file, filter));
  const Result onServer = command(monthly(server.address(), filter));
  ASSERT_EQ(onFile.status, kExitDone) << onFile.err;
  EXPECT_EQ(onServer.status, kExitDone) << onServer.err;
  EXPECT_NE(onFile.out.find("1001  ANA GOMEZ PEREZ"), std::string::npos) << onFile.out;
  EXPECT_EQ(onFile.out.find("1005  JORGE CASTRO MORENO"), std::string::npos) << onFile.out;
  EXPECT_EQ(onServer.out, onFile.out);
  EXPECT_EQ(movements(server.address()), movements(file));
}

// Another session holds the movements the run removes (a clerk's open transaction): the run
// waits for the server, and once the statement timeout passes gives the connection up as lost:
// status 4, the run's open work absent, every earlier movement in place.
TEST_F(ServerStops, AStatementPastTheTimeoutEndsTheRunAsALostConnection) {
  ::tobra::test::ServerDatabase server("timeout");
  TOBRA_NEED_SERVER(server);
  ASSERT_EQ(command({"demo", "--db", server.address()}).status, kExitDone);
  const auto before = movements(server.address());
  ASSERT_FALSE(before.empty());
  std::string error;
  auto holder = data::openPostgres(server.address(), error);
  ASSERT_TRUE(holder) << error;
  ASSERT_TRUE(holder->exec("BEGIN; SELECT 1 FROM mlq WHERE empleado = '1005' FOR UPDATE", error))
      << error;
  const auto began = std::chrono::steady_clock::now();
  const Result r = command(monthly(server.address(), {"--yes", "--server-timeout", "2"}));
  const auto took = std::chrono::steady_clock::now() - began;
  holder->exec("ROLLBACK", error);
  holder.reset();
  EXPECT_EQ(r.status, kExitFailed) << r.err;
  EXPECT_LT(took, 30s);
  EXPECT_EQ(movements(server.address()), before);
}

// INT while the run waits for the server (the rows it removes held by another session): the
// statement is cancelled and the run ends as interrupted (status 6), the earlier run kept.
TEST_F(ServerStops, AnInterruptDuringAWaitOnTheServerEndsAsInterrupted) {
  ::tobra::test::ServerDatabase server("stop");
  TOBRA_NEED_SERVER(server);
  ASSERT_EQ(command({"demo", "--db", server.address()}).status, kExitDone);
  const auto before = movements(server.address());
  std::string error;
  auto holder = data::openPostgres(server.address(), error);
  ASSERT_TRUE(holder) << error;
  ASSERT_TRUE(holder->exec("BEGIN; SELECT 1 FROM mlq WHERE empleado = '1005' FOR UPDATE", error))
      << error;
  test::Process run(dir_, "stop", monthly(server.address(), {"--yes"}));
  ASSERT_EQ(run.spawnError(), 0);
  run.says("el servidor aun no responde", 30s);
  run.signal(SIGINT);
  const int status = run.waitStatus(30s);
  holder->exec("ROLLBACK", error);
  holder.reset();
  const std::string said = run.err();
  EXPECT_NE(said.find("el servidor aun no responde"), std::string::npos) << said;
  ASSERT_TRUE(WIFEXITED(status)) << said;
  EXPECT_EQ(WEXITSTATUS(status), kExitInterrupted) << said;
  EXPECT_NE(said.find("tobra: run interrupted: 0 of 12 employees posted"), std::string::npos)
      << said;
  EXPECT_EQ(movements(server.address()), before);
}

}  // namespace
}  // namespace tobra::host
