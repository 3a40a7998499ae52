// A disk that fails: while a FailingDisk lives, every SQLite connection the process opens reads
// and writes its files through a file system that refuses one operation, as a failing disk or a
// full one does. The operation is the `at`-th write (or sync) of a file whose name ends with
// `suffix` ("" the database itself, "-wal" its log), counted from the FailingDisk's creation;
// the ones after it go through again (a disk's error comes once). The system error the
// connection reports is the one a real disk would give (EIO, ENOSPC).
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace tobra::test {

class FailingDisk {
 public:
  enum class Op { Write, Sync };
  // `error`: EIO (an input/output error) or ENOSPC (no room left on the disk).
  FailingDisk(Op op, std::string suffix, int at, int error) {
    s().op = op;
    s().suffix = std::move(suffix);
    s().at = at;
    s().error = error;
    s().seen = 0;
    s().failed = false;
    s().base = sqlite3_vfs_find(nullptr);
    vfs_ = *s().base;
    vfs_.zName = "tobra-failing-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + s().base->szOsFile;
    vfs_.xOpen = open;
    vfs_.xGetLastError = lastError;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FailingDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(s().base, 1);
  }
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;
  bool failed() const { return s().failed; }

 private:
  struct State {
    Op op = Op::Write;
    std::string suffix;
    int at = 1;
    int error = EIO;
    std::atomic<int> seen{0};
    std::atomic<bool> failed{false};
    std::atomic<int> lastErrno{0};
    sqlite3_vfs* base = nullptr;
  };
  static State& s() {
    static State state;
    return state;
  }
  struct File {
    sqlite3_file base;           // methods_ below
    sqlite3_io_methods methods;  // the real file's methods, with write and sync wrapped
    bool watched;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static bool failHere(File* f, Op op) {
    if (!f->watched || s().op != op || s().failed) return false;
    if (++s().seen != s().at) return false;
    s().failed = true;
    s().lastErrno = s().error;
    return true;
  }
  static int write(sqlite3_file* file, const void* data, int n, sqlite3_int64 at) {
    File* f = reinterpret_cast<File*>(file);
    if (failHere(f, Op::Write)) return s().error == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    return f->real()->pMethods->xWrite(f->real(), data, n, at);
  }
  static int sync(sqlite3_file* file, int flags) {
    File* f = reinterpret_cast<File*>(file);
    if (failHere(f, Op::Sync)) return SQLITE_IOERR_FSYNC;
    return f->real()->pMethods->xSync(f->real(), flags);
  }
  // Every other method of the file passes to the real one.
#define TOBRA_PASS(name, ret, params, args)                     \
  static ret name params {                                      \
    File* f = reinterpret_cast<File*>(file);                    \
    return f->real()->pMethods->name args;                      \
  }
  TOBRA_PASS(xRead, int, (sqlite3_file * file, void* p, int n, sqlite3_int64 o), (f->real(), p, n, o))
  TOBRA_PASS(xTruncate, int, (sqlite3_file * file, sqlite3_int64 n), (f->real(), n))
  TOBRA_PASS(xFileSize, int, (sqlite3_file * file, sqlite3_int64 * n), (f->real(), n))
  TOBRA_PASS(xLock, int, (sqlite3_file * file, int l), (f->real(), l))
  TOBRA_PASS(xUnlock, int, (sqlite3_file * file, int l), (f->real(), l))
  TOBRA_PASS(xCheckReservedLock, int, (sqlite3_file * file, int* r), (f->real(), r))
  TOBRA_PASS(xFileControl, int, (sqlite3_file * file, int op, void* a), (f->real(), op, a))
  TOBRA_PASS(xSectorSize, int, (sqlite3_file * file), (f->real()))
  TOBRA_PASS(xDeviceCharacteristics, int, (sqlite3_file * file), (f->real()))
  TOBRA_PASS(xShmMap, int, (sqlite3_file * file, int i, int n, int w, void volatile** p),
             (f->real(), i, n, w, p))
  TOBRA_PASS(xShmLock, int, (sqlite3_file * file, int o, int n, int fl), (f->real(), o, n, fl))
  TOBRA_PASS(xShmUnmap, int, (sqlite3_file * file, int d), (f->real(), d))
  TOBRA_PASS(xFetch, int, (sqlite3_file * file, sqlite3_int64 o, int n, void** p), (f->real(), o, n, p))
  TOBRA_PASS(xUnfetch, int, (sqlite3_file * file, sqlite3_int64 o, void* p), (f->real(), o, p))
#undef TOBRA_PASS
  static void xShmBarrier(sqlite3_file* file) {
    File* f = reinterpret_cast<File*>(file);
    f->real()->pMethods->xShmBarrier(f->real());
  }
  static int xClose(sqlite3_file* file) {
    File* f = reinterpret_cast<File*>(file);
    return f->real()->pMethods->xClose(f->real());
  }
  static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = reinterpret_cast<File*>(file);
    std::memset(f, 0, sizeof(File));
    const int rc = s().base->xOpen(s().base, name, f->real(), flags, outFlags);
    if (rc != SQLITE_OK || f->real()->pMethods == nullptr) {
      f->base.pMethods = nullptr;
      return rc;
    }
    const std::string n = name != nullptr ? name : "";
    const std::string& suffix = s().suffix;
    const bool db = (flags & SQLITE_OPEN_MAIN_DB) != 0, wal = (flags & SQLITE_OPEN_WAL) != 0;
    f->watched = suffix.empty() ? db : (wal && n.size() >= suffix.size() &&
                                        n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0);
    const sqlite3_io_methods* m = f->real()->pMethods;
    f->methods = sqlite3_io_methods{m->iVersion, xClose, xRead, write, xTruncate, sync, xFileSize,
                                    xLock, xUnlock, xCheckReservedLock, xFileControl, xSectorSize,
                                    xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier,
                                    xShmUnmap, xFetch, xUnfetch};
    f->base.pMethods = &f->methods;
    return rc;
  }
  static int lastError(sqlite3_vfs* v, int n, char* text) {
    if (int e = s().lastErrno.exchange(0); e != 0) {
      if (n > 0 && text != nullptr) std::snprintf(text, static_cast<std::size_t>(n), "%s", std::strerror(e));
      return e;
    }
    return s().base->xGetLastError(s().base, n, text);
  }

  sqlite3_vfs vfs_{};
};

}  // namespace tobra::test
