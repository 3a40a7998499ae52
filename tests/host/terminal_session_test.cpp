// The tobra command on a terminal of its own (a pseudo-terminal), as a clerk runs it: the
// question whether to remove the earlier run's movements goes on only with a yes; Enter and any
// other answer end the run with nothing removed.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/command.h"
#include "host/host_support.h"
#include "platform/data/table.h"

#ifndef TOBRA_COMMAND
#error "the test needs the path of the built command (TOBRA_COMMAND)"
#endif

namespace tobra::host {
namespace {

namespace fs = std::filesystem;

struct Session {
  int status = -1;
  std::string transcript;  // everything the command wrote on its terminal
};

// Runs the command on a new pseudo-terminal, answers its first question with `typed` and a
// new line, and reads the terminal until the command ends.
// The rows of `sql`, each row's columns joined by "|", read by the data library's own
// connection, opened and closed again (the command wrote the file meanwhile).
std::vector<std::string> rowsOf(const std::string& db, const std::string& sql) {
  std::vector<std::string> rows;
  std::string error;
  if (!data::openDatabase(db, &error)) {
    ADD_FAILURE() << error;
    return rows;
  }
  int n = 0;
  auto st = data::connection()->prepare(sql, error, n);
  if (!st) ADD_FAILURE() << error;
  while (st && st->step() == data::StepResult::Row) {
    std::string row;
    for (int c = 0; c < st->columnCount(); ++c) row.append(c ? "|" : "").append(st->columnText(c));
    rows.push_back(row);
  }
  st.reset();
  data::closeDatabase();
  return rows;
}

Session onTerminal(const std::vector<std::string>& args, const std::string& typed) {
  Session s;
  std::vector<std::string> words = {TOBRA_COMMAND};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) {
    ADD_FAILURE() << "forkpty failed";
    return s;
  }
  if (pid == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  bool answered = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the command did not end:\n" << s.transcript;
      kill(pid, SIGKILL);
      break;
    }
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;  // the command closed its terminal (EIO once it has ended)
    s.transcript.append(buf, static_cast<std::size_t>(n));
    if (!answered && s.transcript.find("[y]es/[N]o ? ") != std::string::npos) {
      const std::string line = typed + "\n";
      EXPECT_EQ(write(master, line.data(), line.size()), static_cast<ssize_t>(line.size()));
      answered = true;
    }
  }
  close(master);
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) s.status = WEXITSTATUS(status);
  EXPECT_TRUE(answered) << s.transcript;
  return s;
}

TEST(HostTerminalSession, OnlyYesRemovesTheEarlierRunAtTheQuestion) {
  const fs::path dir = fs::temp_directory_path() / ("tobra-terminal-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string db = (dir / "demo.db").string();
  // Made by the command as a process of its own, like every run of the case: this process
  // only reads the file, each time on a connection opened for it.
  const std::string demo = std::string(TOBRA_COMMAND) + " demo --db '" + db + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(demo.c_str()), 0);
  const std::vector<std::string> run = {"run", "--db", db, "--type", "01", "--class", "MEN",
                                        "--year", "2026", "--month", "03", "--period", "01"};
  // The movements with their row numbers: a removal and a new posting would renumber them.
  const std::string movements = "SELECT CNSMLQ, EMPLEADO, CONCEPTO, VALOR FROM MLQ ORDER BY CNSMLQ";
  const std::vector<std::string> before = rowsOf(db, movements);
  ASSERT_FALSE(before.empty());
  const std::string monthly = "SELECT EMPLEADO, CONCEPTO, VALOR FROM MLQ WHERE TIPO_NOM = '01' "
                              "ORDER BY EMPLEADO, CONCEPTO, VALOR";
  const std::vector<std::string> monthlyBefore = rowsOf(db, monthly);
  for (const std::string typed : {"", "x", "n"}) {
    SCOPED_TRACE("typed \"" + typed + "\"");
    const Session s = onTerminal(run, typed);
    EXPECT_EQ(s.status, kExitEndedByAnswer) << s.transcript;
    EXPECT_NE(s.transcript.find("Existe Mvto liquidado - Borrar y Continuar ?"), std::string::npos);
    EXPECT_NE(s.transcript.find("nothing was removed or posted"), std::string::npos) << s.transcript;
    EXPECT_EQ(s.transcript.find("Enter: Ok"), std::string::npos);
    EXPECT_EQ(rowsOf(db, movements), before);
  }
  // A yes goes on: the earlier movements are removed and the payroll is posted again, the same
  // movements under new row numbers.
  const Session yes = onTerminal(run, "y");
  EXPECT_EQ(yes.status, kExitDone) << yes.transcript;
  EXPECT_NE(rowsOf(db, movements), before);
  EXPECT_EQ(rowsOf(db, monthly), monthlyBefore);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace tobra::host
