// Runs of the command on copies of the demo company: the demo database is built once per test
// suite, and each case loads its rows into a copy of its own and runs its payrolls there, so the
// states a run works on come from the records as the host leaves them, never set by hand.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/command.h"
#include "host/host_support.h"

namespace tobra::host::test {

class DemoCopies : public ::testing::Test {
 protected:
  using Rows = std::vector<std::string>;

  static void SetUpTestSuite() {
    dir_ = std::filesystem::temp_directory_path() /
           ("tobra-demo-copies-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    demo_ = (dir_ / "demo.db").string();
    const Result r = command({"demo", "--db", demo_});
    ASSERT_EQ(r.status, kExitDone) << r.err;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A copy of the demo database, its March payrolls posted.
  static std::string copyOfDemo(const std::string& name) {
    const std::string db = (dir_ / (name + ".db")).string();
    std::filesystem::copy_file(demo_, db, std::filesystem::copy_options::overwrite_existing);
    return db;
  }
  static void load(const std::string& db, const std::string& sql) {
    const std::string file = (dir_ / "change.sql").string();
    writeFile(file, sql);
    const Result r = command({"load", "--db", db, file});
    ASSERT_EQ(r.status, kExitDone) << r.err << "\n" << sql;
  }
  // The payroll's period of 2026 run to its end ("done"); `more` adds options (a selection).
  static void run(const std::string& db, const char* type, const char* cls, const char* month,
                  const char* period, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args{"run",   "--db",    db,   "--type",   type,   "--class", cls,
                                  "--year", "2026",   "--month", month, "--period", period,
                                  "--yes"};
    args.insert(args.end(), more.begin(), more.end());
    const Result r = command(args);
    ASSERT_EQ(r.status, kExitDone) << r.err;
  }
  // The reliquidation of one employee alone (--process R) in the payroll's period of 2026, or
  // the whole payroll when `employee` is null.
  static void run(const std::string& db, const char* type, const char* cls, const char* month,
                  const char* period, const char* employee) {
    if (employee == nullptr) return run(db, type, cls, month, period);
    run(db, type, cls, month, period, {"--process", "R", "--employee", employee});
  }
  // The employee's movements of `concepts` in one period of 2026, in concept and posting order:
  // concept, hours, value.
  static Rows movements(const std::string& db, const char* employee, const char* month,
                        const char* period, const std::string& concepts) {
    return query(db,
                 "SELECT CONCEPTO || ' ' || printf('%.2f', HORAS) || ' ' || printf('%.0f', VALOR) "
                 "FROM MLQ WHERE EMPLEADO = '" + std::string(employee) +
                 "' AND ANO = '2026' AND CAST(MES AS INTEGER) = " + month +
                 " AND CAST(PERIODO AS INTEGER) = " + period + " AND CONCEPTO IN (" + concepts +
                 ") ORDER BY CONCEPTO, CNSMLQ");
  }

  // The demo's first half of March of 02/QUI is closed (its accumulations loaded, a run of it
  // refused); a case that pays that half anew with data of its own opens it first.
  static constexpr const char* kOpenFirstHalfOfMarch =
      "UPDATE CPR SET ESTADO = '' WHERE TIPO_NOM = '02' AND CLASE_NOM = 'QUI' AND ANO = '2026'"
      " AND MES = '03' AND PERIODO = '01';\n";

  static inline std::filesystem::path dir_;
  static inline std::string demo_;
};

}  // namespace tobra::host::test
