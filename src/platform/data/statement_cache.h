// The prepared statements of one connection, kept for the life of the connection.
//
// Preparing a statement costs far more than running it, and a run sends the same few
// statements for every employee. So every statement text the data library prepares is kept
// with its connection: the shapes of the statements sent through the SQL property (their text
// with the literals as parameters, see sql_translate.h), and the statements of the record
// operations (read by key, positioning, add, store back, delete) of each table.
//
// A kept text lends its prepared statement to one user at a time (a positioning or a SELECT
// keeps it while its rows are read); a second user of the same text at the same time gets a
// statement of its own, which is kept too when it comes back. A statement comes back reset,
// with its bindings cleared, so no kept statement holds a read open. Shapes past `kMaxShapes`
// give up the one least recently used. The cache belongs to one thread's connection and is
// dropped before it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/data/backend.h"

namespace tobra::data {

struct TableDesc;

// One kept statement text with what is known of it.
struct CachedStatement {
  std::string sql;                // the text prepared
  bool refused = false;           // the translator refused it: `reason` says why
  std::string reason;
  bool literalsInText = false;    // the shape does not prepare with parameters: each statement
                                  // is prepared with its own literals, as written
  bool described = false;         // readOnly is known (after the first preparation)
  bool readOnly = false;          // a statement that delivers rows
  // The result columns as fields of the table that last read them (-1: no field), and the
  // result column of its row number field (-1: none).
  const TableDesc* mappedFor = nullptr;
  std::vector<int> map;
  int rowNumColumn = -1;
  bool mapsEveryField = false;  // every field of that table is loaded from a column
  int firstField = -1;  // columns firstField.. hold the fields in order, and no other: -1 when not
  std::vector<std::unique_ptr<Statement>> idle;  // prepared, not on loan
  unsigned long long lastUse = 0;
};

// A prepared statement on loan: given back (reset, bindings cleared) when the loan ends. A loan
// of a statement prepared for one use only finalizes it instead.
class StatementLoan {
 public:
  StatementLoan() = default;
  StatementLoan(std::shared_ptr<CachedStatement> from, std::unique_ptr<Statement> st)
      : from_(std::move(from)), st_(std::move(st)) {}
  explicit StatementLoan(std::unique_ptr<Statement> ownOnly) : st_(std::move(ownOnly)) {}
  StatementLoan(StatementLoan&& o) noexcept = default;
  StatementLoan& operator=(StatementLoan&& o) noexcept {
    if (this != &o) {
      giveBack();
      from_ = std::move(o.from_);
      st_ = std::move(o.st_);
    }
    return *this;
  }
  ~StatementLoan() { giveBack(); }

  explicit operator bool() const { return st_ != nullptr; }
  Statement* operator->() const { return st_.get(); }
  Statement& operator*() const { return *st_; }
  Statement* get() const { return st_.get(); }
  // The kept text it was lent from (nullptr for a statement prepared for one use).
  CachedStatement* cached() const { return from_.get(); }

 private:
  void giveBack();

  std::shared_ptr<CachedStatement> from_;
  std::unique_ptr<Statement> st_;
};

class StatementCache {
 public:
  static constexpr std::size_t kMaxShapes = 256;
  static constexpr std::size_t kMaxIdle = 4;  // statements kept per text

  explicit StatementCache(Connection& c) : conn_(c) {}
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // The kept shape `key` of the SQL property; `create` fills a new one (its text to prepare, or
  // its refusal) the first time.
  template <class Create>
  std::shared_ptr<CachedStatement> shape(const std::string& key, Create&& create) {
    auto it = shapes_.find(key);
    if (it != shapes_.end()) return it->second;
    if (shapes_.size() >= kMaxShapes) evictOldestShape();
    auto s = std::make_shared<CachedStatement>();
    create(*s);
    return shapes_.emplace(key, std::move(s)).first->second;
  }

  // The kept statement `slot` of the record operations of table `desc`; `create` fills it the
  // first time (it builds the text only then). A record operation is asked for at every read
  // and write of a run: the ones asked for lately are found in a small table of their own
  // before the map is searched (its entries are never dropped, so their addresses hold).
  template <class Create>
  const std::shared_ptr<CachedStatement>& record(const TableDesc* desc, int slot,
                                                 Create&& create) {
    RecentRecord& r = recent_[recentIndex(desc, slot)];
    if (r.desc == desc && r.slot == slot) return *r.kept;
    auto& s = records_[{desc, slot}];
    if (!s) {
      s = std::make_shared<CachedStatement>();
      create(*s);
    }
    r = {desc, slot, &s};
    return s;
  }

  // A statement of `from`: a kept one when one is free, else newly prepared. An empty loan with
  // `error` and `errorNumber` set when the text does not prepare.
  StatementLoan lend(const std::shared_ptr<CachedStatement>& from, std::string& error,
                     int& errorNumber);

  Connection& connection() const { return conn_; }
  std::size_t shapes() const { return shapes_.size(); }

 private:
  struct SlotHash {
    std::size_t operator()(const std::pair<const TableDesc*, int>& k) const noexcept {
      return std::hash<const void*>{}(k.first) * 31u + static_cast<std::size_t>(k.second);
    }
  };
  void evictOldestShape();

  static constexpr std::size_t kRecent = 64;  // a power of two
  struct RecentRecord {
    const TableDesc* desc = nullptr;
    int slot = 0;
    const std::shared_ptr<CachedStatement>* kept = nullptr;
  };
  static std::size_t recentIndex(const TableDesc* desc, int slot) {
    const auto p = reinterpret_cast<std::uintptr_t>(desc);
    return ((p >> 4) * 7u + static_cast<std::size_t>(slot)) & (kRecent - 1);
  }

  Connection& conn_;
  unsigned long long clock_ = 0;
  std::unordered_map<std::string, std::shared_ptr<CachedStatement>> shapes_;
  std::unordered_map<std::pair<const TableDesc*, int>, std::shared_ptr<CachedStatement>, SlotHash>
      records_;
  RecentRecord recent_[kRecent];
};

}  // namespace tobra::data
