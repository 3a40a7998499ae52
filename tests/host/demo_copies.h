// A test suite's own demo database (`tobra demo`: the demo company with its March payrolls
// posted), made once for the suite, and a copy of it for each case: the case changes its copy as
// the host would (a load of SQL rows) and runs payrolls through the command, as a user does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/command.h"
#include "host/host_support.h"

namespace tobra::host::test {

// `Suite` names its scratch folder by a static member `kDirectory` ("tobra-vacation-runs"); the
// process number is added, so runs of the tests at once do not meet.
template <class Suite>
class DemoCopies : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::filesystem::temp_directory_path() /
           (std::string(Suite::kDirectory) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    demo_ = (dir_ / "demo.db").string();
    const Result r = command({"demo", "--db", demo_});
    ASSERT_EQ(r.status, kExitDone) << r.err;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A copy of the suite's demo database named `name` (made anew at each call).
  static std::string copyOfDemo(const std::string& name) {
    const std::string db = (dir_ / (name + ".db")).string();
    std::filesystem::copy_file(demo_, db, std::filesystem::copy_options::overwrite_existing);
    return db;
  }
  // `tobra load` of the rows `sql`; the load must succeed.
  static void load(const std::string& db, const std::string& sql) {
    const std::string file = (dir_ / "change.sql").string();
    writeFile(file, sql);
    const Result r = command({"load", "--db", db, file});
    ASSERT_EQ(r.status, kExitDone) << r.err << "\n" << sql;
  }
  // `tobra run` of the payroll's period of 2026, answering yes; with `employee`, the
  // reliquidation of that employee alone (--process R). Every employee must be posted.
  static void run(const std::string& db, const char* type, const char* cls, const char* month,
                  const char* period, const char* employee = nullptr) {
    std::vector<std::string> args{"run",   "--db",    db,       "--type", type,
                                  "--class", cls,     "--year", "2026",   "--month",
                                  month,   "--period", period,  "--yes"};
    if (employee != nullptr) args.insert(args.end(), {"--process", "R", "--employee", employee});
    const Result r = command(args);
    ASSERT_EQ(r.status, kExitDone) << r.err;
  }

  inline static std::filesystem::path dir_;
  inline static std::string demo_;
};

}  // namespace tobra::host::test
