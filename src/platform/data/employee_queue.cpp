#include "platform/data/employee_queue.h"

#include <sqlite3.h>

#include <string_view>
#include <utility>

#include "platform/data/errors.h"

namespace tobra {

namespace {

// The queue's code order: rt::Queue compares its text keys as cmpTrim does.
int queueOrder(void*, int la, const void* a, int lb, const void* b) {
  return rt::cmpTrim(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(la)),
                     std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lb)));
}

}  // namespace

// The entries in a private temporary database: table q holds them by position; a queue filled
// in code order first gathers them in table u (its key keeps them in order and without
// repeats), and numbers them into q when they are read.
class EmployeeQueue::Store {
 public:
  static std::unique_ptr<Store> open(bool unique, std::string& error) {
    std::unique_ptr<Store> s(new Store(unique));
    // An empty name is a temporary file of this connection alone, deleted when it closes.
    if (sqlite3_open_v2("", &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      error = s->db_ != nullptr ? sqlite3_errmsg(s->db_) : "cannot open a temporary file";
      return nullptr;
    }
    sqlite3_create_collation_v2(s->db_, "QUEUE_ORDER", SQLITE_UTF8, nullptr, queueOrder, nullptr);
    // Nothing here outlives the run: no journal, no syncing, a small cache, one transaction.
    const char* setUp =
        "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-256;"
        "PRAGMA locking_mode=EXCLUSIVE; PRAGMA temp_store=FILE;"
        "CREATE TABLE q (pos INTEGER PRIMARY KEY, code TEXT NOT NULL);"
        "CREATE TABLE u (code TEXT PRIMARY KEY COLLATE QUEUE_ORDER) WITHOUT ROWID; BEGIN";
    if (!s->exec(setUp, error) || !s->prepare("INSERT INTO q (pos, code) VALUES (?, ?)",
                                              s->insert_, error) ||
        !s->prepare("SELECT code FROM q WHERE pos = ?", s->byPosition_, error) ||
        !s->prepare("INSERT OR IGNORE INTO u (code) VALUES (?)", s->insertUnique_, error))
      return nullptr;
    return s;
  }

  ~Store() {
    sqlite3_finalize(insert_);
    sqlite3_finalize(byPosition_);
    sqlite3_finalize(insertUnique_);
    sqlite3_close_v2(db_);
  }

  std::size_t count() const { return count_; }
  bool unique() const { return unique_; }

  bool append(std::string_view code, std::string& error) {
    sqlite3_bind_int64(insert_, 1, static_cast<sqlite3_int64>(count_ + 1));
    sqlite3_bind_text(insert_, 2, code.data(), static_cast<int>(code.size()), SQLITE_STATIC);
    if (!stepDone(insert_, error)) return false;
    ++count_;
    return true;
  }

  // 1 added, 0 present already, -1 failed.
  int insertUnique(std::string_view code, std::string& error) {
    sqlite3_bind_text(insertUnique_, 1, code.data(), static_cast<int>(code.size()),
                      SQLITE_STATIC);
    if (!stepDone(insertUnique_, error)) return -1;
    if (sqlite3_changes(db_) == 0) return 0;
    ++count_;
    numbered_ = false;
    return 1;
  }

  bool read(std::size_t n, std::string& code, std::string& error) {
    if (unique_ && !numbered_) {
      if (!exec("DELETE FROM q; INSERT INTO q (code) SELECT code FROM u ORDER BY code", error))
        return false;
      numbered_ = true;
    }
    sqlite3_bind_int64(byPosition_, 1, static_cast<sqlite3_int64>(n));
    const int rc = sqlite3_step(byPosition_);
    bool found = false;
    if (rc == SQLITE_ROW) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(byPosition_, 0));
      code.assign(t != nullptr ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(byPosition_, 0)));
      found = true;
    } else {
      error = rc == SQLITE_DONE ? "entry " + std::to_string(n) + " missing" : sqlite3_errmsg(db_);
    }
    sqlite3_reset(byPosition_);
    return found;
  }

 private:
  explicit Store(bool unique) : unique_(unique) {}

  bool exec(const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    error = msg != nullptr ? msg : sqlite3_errmsg(db_);
    sqlite3_free(msg);
    return false;
  }
  bool prepare(const char* sql, sqlite3_stmt*& st, std::string& error) {
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK) return true;
    error = sqlite3_errmsg(db_);
    return false;
  }
  bool stepDone(sqlite3_stmt* st, std::string& error) {
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* byPosition_ = nullptr;
  sqlite3_stmt* insertUnique_ = nullptr;
  std::size_t count_ = 0;
  bool unique_;
  bool numbered_ = true;  // q holds u's entries in order
};

EmployeeQueue::EmployeeQueue() = default;
EmployeeQueue::EmployeeQueue(EmployeeQueue&& other) noexcept = default;
EmployeeQueue& EmployeeQueue::operator=(EmployeeQueue&& other) noexcept = default;
EmployeeQueue::~EmployeeQueue() = default;

void EmployeeQueue::free() {
  memory_.free();
  store_.reset();
  adds_ = Adds::None;
  noSpill_ = false;
  failure_.clear();
}

std::size_t EmployeeQueue::records() const noexcept {
  return store_ ? store_->count() : memory_.records();
}

int EmployeeQueue::get(std::size_t n) {
  if (!store_) {
    const int rc = memory_.get(n);
    if (rc == 0) buffer() = memory_.buffer();
    return rc;
  }
  if (n == 0 || n > store_->count()) return rt::kQueueEntryNotFound;
  std::string code, error;
  if (!store_->read(n, code, error)) {
    failure_ = "no se pudo leer la entrada " + std::to_string(n) + " de la cola de empleados: " +
               error;
    return rt::kQueueEntryNotFound;
  }
  EMPLEADO = code;
  return 0;
}

void EmployeeQueue::noteAdds(Adds kind) {
  if (adds_ == Adds::None) adds_ = kind;
  else if (adds_ != kind) adds_ = Adds::Mixed;
}

bool EmployeeQueue::spill(Adds kind) {
  std::string error;
  std::unique_ptr<Store> s = Store::open(kind == Adds::Unique, error);
  if (!s) {
    noSpill_ = true;  // the entries stay in memory; not tried again until the queue is emptied
    return false;
  }
  // Added one by one, or in code order without repeats: either way they go in as they stand.
  for (const QEMP_Entry& e : memory_.entries()) {
    const bool ok = kind == Adds::Unique ? s->insertUnique(e.EMPLEADO.raw(), error) == 1
                                         : s->append(e.EMPLEADO.raw(), error);
    if (!ok) {
      noSpill_ = true;
      return false;
    }
  }
  store_ = std::move(s);
  memory_.free();
  return true;
}

void EmployeeQueue::backToMemory() {
  // A queue filled both ways keeps the in-memory queue's answers for every mix of them.
  rt::Queue<QEMP_Entry> back;
  std::string code, error;
  for (std::size_t i = 1; i <= store_->count(); ++i) {
    if (!store_->read(i, code, error)) {
      failure_ = "no se pudo leer la cola de empleados: " + error;
      data::setError(data::kDriverError, "QEMP", failure_);
      break;
    }
    back.EMPLEADO = code;
    back.add();
  }
  store_.reset();
  memory_ = std::move(back);
}

void EmployeeQueue::add() {
  noteAdds(Adds::Plain);
  if (store_ && store_->unique()) backToMemory();
  if (!store_ && !noSpill_ && adds_ == Adds::Plain && memory_.records() >= kInMemory)
    spill(Adds::Plain);
  if (store_) {
    std::string error;
    if (store_->append(EMPLEADO.raw(), error)) return;
    // The entry is not kept: the run must not go on as if it were.
    failure_ = "no se pudo guardar en la cola de empleados a " + EMPLEADO.raw() + ": " + error;
    data::setError(data::kDriverError, "QEMP", failure_);
    return;
  }
  memory_.buffer() = buffer();
  memory_.add();
}

int EmployeeQueue::addUnique(rt::FText<20> QEMP_Entry::*key) {
  noteAdds(Adds::Unique);
  if (store_ && !store_->unique()) backToMemory();
  if (!store_ && !noSpill_ && adds_ == Adds::Unique && memory_.records() >= kInMemory)
    spill(Adds::Unique);
  if (store_) {
    std::string error;
    const int r = store_->insertUnique(EMPLEADO.raw(), error);
    if (r >= 0) return r == 1 ? 0 : rt::kQueueDuplicateKey;
    failure_ = "no se pudo guardar en la cola de empleados a " + EMPLEADO.raw() + ": " + error;
    data::setError(data::kDriverError, "QEMP", failure_);
    return 0;
  }
  memory_.buffer() = buffer();
  return memory_.addUnique(key);
}

std::vector<QEMP_Entry> EmployeeQueue::entries() const {
  if (!store_) return memory_.entries();
  std::vector<QEMP_Entry> out;
  std::string code, error;
  for (std::size_t i = 1; i <= store_->count() && store_->read(i, code, error); ++i) {
    out.emplace_back();
    out.back().EMPLEADO = code;
  }
  return out;
}

}  // namespace tobra
