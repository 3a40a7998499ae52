// Opening the payroll database file for the host. Nothing is written to a file until it is
// known to be a payroll database: the checks read the file system and then the file itself,
// opened read-only; the connections that set the journal mode come after.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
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

// What the first bytes of a file say about it: not an SQLite database, an SQLite database whose
// file is shorter than the pages its header counts (cut short: a copy or a disk that stopped
// halfway), or one whose header looks whole.
enum class Header { NotSqlite, Truncated, Whole };

Header sqliteHeader(const std::string& path, std::uintmax_t size) {
  static const char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero
  unsigned char h[100] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(h), sizeof h);
  const std::streamsize got = in.gcount();
  if (got < 16 || std::memcmp(h, kMagic, 16) != 0) return Header::NotSqlite;
  if (got < static_cast<std::streamsize>(sizeof h)) return Header::Truncated;
  auto be32 = [&](int at) {
    return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) |
           (std::uint32_t{h[at + 2]} << 8) | std::uint32_t{h[at + 3]};
  };
  std::uint32_t pageSize = (std::uint32_t{h[16]} << 8) | h[17];
  if (pageSize == 1) pageSize = 65536;
  // The page count of the header holds only when the change counter matches the version it was
  // written at (older writers leave it stale).
  const std::uint32_t pages = be32(28);
  if (pages > 0 && be32(24) == be32(92) &&
      size < static_cast<std::uintmax_t>(pages) * pageSize)
    return Header::Truncated;
  return Header::Whole;
}

// A database of several names corrupts: SQLite finds its journal and its write-ahead log by the
// name it was opened by, so a run through one name and a load through another would each miss
// the other's journal.
bool oneName(const std::string& path, const struct stat& st, std::string& error) {
  if (st.st_nlink <= 1) return true;
  error = path + " has " + std::to_string(st.st_nlink) +
          " names (hard links): a payroll database must have one, since SQLite keeps its "
          "journal beside the name it was opened by and two names of one file corrupt it; copy "
          "the file (cp) instead of linking it (ln), or use a symbolic link (ln -s)";
  return false;
}

std::string readOnlyUri(const std::string& path, bool unchanging);

bool checkExisting(const std::string& path, bool readOnly, std::string& error) {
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
  if (!oneName(path, st, error)) return false;
  if (::access(path.c_str(), R_OK) != 0) {
    error = path + " cannot be read (permission denied)";
    return false;
  }
  if (!readOnly) {
    if (::access(path.c_str(), W_OK) != 0) {
      error = path + " is read-only: the payroll database is written to (movements, trace)";
      return false;
    }
    // The journal files go beside the real file (a symbolic link's target), not beside the link.
    std::error_code ec;
    const fs::path real = fs::canonical(path, ec);
    if (!directoryWritable(ec ? path : real.string(), path, error)) return false;
  }
  if (st.st_size == 0) {
    error = path + " is an empty file, not a payroll database (tobra init-db creates one)";
    return false;
  }
  // The look reads the file as SQLite reads it: with its write-ahead log, whose pages may not be
  // folded back into the file yet. A file in a directory nobody may write to (a read-only
  // mount), with no log, has nobody writing it either: it is read as unchanging, without the
  // shared-memory file a reader of a file in WAL mode otherwise makes beside it.
  std::error_code ec;
  const bool hadWal = fs::exists(path + "-wal", ec), hadShm = fs::exists(path + "-shm", ec);
  const bool unchanging = readOnly && !hadWal && ::access(directoryOf(path).c_str(), W_OK) != 0;
  const std::string uri = readOnlyUri(path, unchanging);
  std::vector<std::string> present;
  std::string driver;
  FileProblem problem = FileProblem::None;
  auto lookFailed = [&](const std::string& damage) {
    // A file in WAL mode gets its log and shared-memory files from the look itself: the look
    // that failed takes away what it made (an empty log), so the file is left as it was found.
    if (problem != FileProblem::Busy && !hadWal && fs::file_size(path + "-wal", ec) == 0 && !ec) {
      fs::remove(path + "-wal", ec);
      if (!hadShm) fs::remove(path + "-shm", ec);
    }
    error = problem == FileProblem::Busy ? path + " is kept locked by another process (" + driver + ")"
            : problem == FileProblem::IoError
                ? path + " cannot be read: an input/output error (" + driver +
                      "): the disk or the file system failed; nothing was written to the file"
            : problem == FileProblem::DiskFull
                ? path + " cannot be opened: disk full (" + driver +
                      "): the database needs room beside it for its journal files; free some "
                      "space and run again (the file is whole and was not touched)"
                : damage;
    return false;
  };
  // The header's page count against the file's size is a quick sign of a file cut short; it is
  // read without the log and without a lock, so a file whose pages are still in its log (a
  // write-back cut short) or that another run is writing can look short while it is whole.
  // SQLite's own check of the whole file, with its log and under one snapshot, decides.
  const Header header = sqliteHeader(path, static_cast<std::uintmax_t>(st.st_size));
  if (header == Header::Truncated && !checkSqliteFile(uri, driver, &problem))
    return lookFailed(path + " is a damaged SQLite database: the file is shorter than the pages "
                             "its header counts (cut short) and SQLite's own check fails (" +
                      driver + "); restore it from a backup");
  bool looked = readSqliteTables(uri, present, driver, &problem);
  // A look that failed on a file with an SQLite header is looked at once more, after SQLite's own
  // check of the whole file: "damaged" is said only of a file that fails that check (an
  // input/output error is the disk's, said as such).
  if (!looked && header != Header::NotSqlite && problem == FileProblem::None &&
      checkSqliteFile(uri, driver, &problem))
    looked = readSqliteTables(uri, present, driver, &problem);
  if (!looked)
    return lookFailed(header != Header::NotSqlite
                          ? path + " is a damaged SQLite database (" + driver +
                                "); restore it from a backup"
                          : path + " is not a payroll database: it is not an SQLite database file (" +
                                driver + ")");
  // A file a run or a load writes to is checked page by page before anything is written: a page
  // that does not read back (a table's page overwritten, say) would take the run's rows with it.
  // SQLite's quick check reads every page of every table and index once, under one snapshot
  // with the log; the full check (which compares every index with its table, row by row) takes
  // several times as long on a big file and finds nothing more a run would trip on first.
  if (!readOnly && header != Header::NotSqlite && !checkSqliteFile(uri, driver, &problem))
    return lookFailed(path + " is a damaged SQLite database: SQLite's own check of its pages "
                             "fails (" + driver + "); restore it from a backup");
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

// Whether the calling thread's connection reads the database's schema.
bool readable(std::string& error) {
  int number = 0;
  auto st = connection()->prepare("SELECT COUNT(*) FROM sqlite_master", error, number);
  if (!st) return false;
  if (st->step() == StepResult::Row) return true;
  error = "the database cannot be read";
  return false;
}

// The database named by `path` as a read-only URI: its reads never write the file; `unchanging`
// tells SQLite that nobody writes it meanwhile (no shared-memory file needed).
std::string readOnlyUri(const std::string& path, bool unchanging) {
  std::string uri = "file:";
  std::error_code ec;
  fs::path full = fs::absolute(path, ec);
  for (char c : ec ? path : full.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + (unchanging ? "?mode=ro&immutable=1" : "?mode=ro");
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

namespace {

// A payroll database on a server: reached, logged in, and holding the payroll tables (or, to
// create one, holding none of them yet). Messages name the database without the password the
// address may hold.
bool openServerDatabase(const std::string& uri, DatabaseFile kind, std::string& error) {
  const std::string name = serverDatabaseName(uri);
  std::string driver;
  if (!openDatabase(uri, &driver, /*create=*/false) || connection() == nullptr) {
    error = "cannot connect to the " + name + ": " + fileError();
    closeDatabase();
    return false;
  }
  std::string missing;
  const bool whole = hasSchema(&missing);
  if (kind == DatabaseFile::New) {
    // The tables are made in one transaction: a database without the first has none of them.
    std::string first;
    for (const auto& entry : tables())
      if (entry.desc->physical && first.empty()) first = entry.desc->name;
    if (whole || missing != first) {
      error = "the " + name + " already holds payroll tables";
      closeDatabase();
      return false;
    }
    if (!createSchema(&driver)) {
      error = "cannot create the payroll tables in the " + name + ": " + driver;
      closeDatabase();
      return false;
    }
    return true;
  }
  if (!whole) {
    error = "the " + name + " is not a payroll database (it has no table " + missing + ")";
    closeDatabase();
    return false;
  }
  return true;
}

}  // namespace

bool openPayrollDatabase(const std::string& path, DatabaseFile kind, std::string& error) {
  closeDatabase();
  error.clear();
  if (path.empty()) {
    error = "no database file given (the file name is empty)";
    return false;
  }
  if (isServerDatabase(path)) return openServerDatabase(path, kind, error);
  if (kind == DatabaseFile::Existing || kind == DatabaseFile::ReadOnly) {
    const bool readOnly = kind == DatabaseFile::ReadOnly;
    if (!checkExisting(path, readOnly, error)) return false;
    std::string driver;
    if (!openDatabase(readOnly ? readOnlyUri(path, false) : path, &driver, /*create=*/false) ||
        connection() == nullptr) {
      error = "cannot open " + path + ": " + driver;
      closeDatabase();
      return false;
    }
    // A database in WAL mode is read through its shared-memory file, which a read-only reader
    // creates beside it; in a directory nobody may write to, and with no log there, nobody can
    // be writing the file either: it is read as unchanging.
    if (readOnly && !readable(driver)) {
      std::error_code ec;
      if (fs::exists(path + "-wal", ec) ||
          !openDatabase(readOnlyUri(path, true), &driver, /*create=*/false) ||
          connection() == nullptr || !readable(driver)) {
        error = "cannot read " + path + ": " + driver;
        closeDatabase();
        return false;
      }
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
