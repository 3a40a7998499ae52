// What the cases on the server database share: a temporary directory of their own for files
// (an SQLite copy to compare with, a child process's output), removed after each case with the
// database the case opened closed, and the monthly payroll's run arguments.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/data/table.h"

namespace tobra::host::test {

class ServerCases : public ::testing::Test {
 protected:
  // The directory is the temporary directory's `prefix` followed by the test process's id.
  explicit ServerCases(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / (prefix_ + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    data::closeDatabase();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;

 private:
  std::string prefix_;
};

// The run of the monthly payroll 01/MEN of March 2026 on `db`; `extra` adds options.
inline std::vector<std::string> monthly(const std::string& db, std::vector<std::string> extra) {
  std::vector<std::string> a = {"run",    "--db",   db,      "--type",   "01", "--class", "MEN",
                                "--year", "2026", "--month", "03", "--period", "01"};
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

}  // namespace tobra::host::test
