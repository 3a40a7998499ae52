// Opening the payroll database file for the host. Nothing is written to a file until it is
// known to be a payroll database: the checks read the file system and then the file itself,
// opened read-only; the connections that set the journal mode come after.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/data/backend.h"
#include "platform/data/table.h"

namespace tobra::data {

namespace {

namespace fs = std::filesystem;

// The directory a database file lives in ("." for a bare file name).
std::string directoryOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// The journal files of the database are created beside it: its directory must take them.
bool directoryWritable(const std::string& path, const std::string& what, std::string& error) {
  const std::string dir = directoryOf(path);
  struct stat d {};
  if (::stat(dir.c_str(), &d) != 0) {
    error = what + ": no such directory " + dir;
    return false;
  }
  if (!S_ISDIR(d.st_mode)) {
    error = what + ": " + dir + " is not a directory";
    return false;
  }
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    error = what + ": the directory " + dir +
            " is not writable (the database keeps its journal files beside it)";
    return false;
  }
  return true;
}

bool sameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

bool checkExisting(const std::string& path, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    error = errno == ENOENT || errno == ENOTDIR ? path + ": no such file"
                                                : path + ": " + std::strerror(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = path + " is a directory, not a payroll database file";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path + " is not a regular file";
    return false;
  }
  if (::access(path.c_str(), R_OK) != 0) {
    error = path + " cannot be read (permission denied)";
    return false;
  }
  if (::access(path.c_str(), W_OK) != 0) {
    error = path + " is read-only: the payroll database is written to (movements, trace)";
    return false;
  }
  if (!directoryWritable(path, path, error)) return false;
  if (st.st_size == 0) {
    error = path + " is an empty file, not a payroll database (tobra init-db creates one)";
    return false;
  }
  std::vector<std::string> present;
  std::string driver;
  bool busy = false;
  if (!readSqliteTables(path, present, driver, &busy)) {
    error = busy ? path + " is kept locked by another process (" + driver + ")"
                 : path + " is not a payroll database: it is not an SQLite database file (" +
                       driver + ")";
    return false;
  }
  for (const auto& entry : tables()) {
    if (!entry.desc->physical) continue;
    const std::string& name = entry.desc->name;
    if (std::none_of(present.begin(), present.end(),
                     [&](const std::string& p) { return sameName(p, name); })) {
      error = present.empty()
                  ? path + " is an SQLite database without tables, not a payroll database"
                  : path + " is an SQLite database but not a payroll database (it has no table " +
                        name + ")";
      return false;
    }
  }
  return true;
}

bool checkNew(const std::string& path, std::string& error) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    error = path + " already exists";
    return false;
  }
  return directoryWritable(path, "cannot create " + path, error);
}

}  // namespace

bool openPayrollDatabase(const std::string& path, DatabaseFile kind, std::string& error) {
  closeDatabase();
  error.clear();
  if (path.empty()) {
    error = "no database file given (the file name is empty)";
    return false;
  }
  if (kind == DatabaseFile::Existing) {
    if (!checkExisting(path, error)) return false;
    std::string driver;
    if (!openDatabase(path, &driver, /*create=*/false) || connection() == nullptr) {
      error = "cannot open " + path + ": " + driver;
      closeDatabase();
      return false;
    }
    return true;
  }
  if (!checkNew(path, error)) return false;
  std::string driver;
  if (!openDatabase(path, &driver, /*create=*/true) || connection() == nullptr ||
      !createSchema(&driver)) {
    error = "cannot create the payroll database " + path + ": " + driver;
    closeDatabase();
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
    return false;
  }
  return true;
}

}  // namespace tobra::data
