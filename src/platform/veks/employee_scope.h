// What the library reads of one employee is read once while the run works on that employee.
//
// The run's walk opens a scope for each employee it takes from its queue; inside it, the reads
// that depend only on the employee and on data the run does not write (the salary history) are
// kept and answered from memory until the scope closes. Outside a scope (a procedure called on
// its own, a test) every call reads the database. A failed read is never kept.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

namespace tobra::veks {

class EmployeeScope {
 public:
  EmployeeScope();
  ~EmployeeScope();
  EmployeeScope(const EmployeeScope&) = delete;
  EmployeeScope& operator=(const EmployeeScope&) = delete;

 private:
  unsigned long outer_;
};

// The calling thread's open scope: 0 outside any, else a number no other scope had.
unsigned long employeeScope();

// When rows kept for an employee were read: his scope, the writes to the tables whose rows are
// kept (see keepRowsOf) and the database. Rows kept under one stamp answer only while the stamp
// of a new read equals it.
struct KeptStamp {
  unsigned long scope = 0;  // 0: outside any employee's scope, nothing is kept
  unsigned long database = 0;
  std::uint64_t writes = 0;
  bool operator==(const KeptStamp& o) const {
    return scope == o.scope && database == o.database && writes == o.writes;
  }
  bool operator!=(const KeptStamp& o) const { return !(*this == o); }
};
KeptStamp keptStamp();

// Rows a library operation keeps per employee code (an employee and his aliases) within the
// calling thread's employee scope, under the stamp they were read with. One per thread.
template <class Rows>
class KeptRows {
 public:
  // The rows kept for `key` and still answering; nullptr when the caller is to read them (and
  // keep() them when the read succeeds). Outside a scope nothing is kept.
  const Rows* find(std::string_view key) {
    const KeptStamp now = keptStamp();
    if (now != stamp_) {
      stamp_ = now;
      kept_.clear();
    }
    if (now.scope == 0) return nullptr;
    for (const auto& k : kept_)
      if (k.first == key) return &k.second;
    return nullptr;
  }
  // Keeps `rows` read for `key` just now (after find() gave nullptr) and gives them back; outside
  // a scope they are held only until the next read.
  const Rows* keep(std::string key, Rows rows) {
    if (stamp_.scope == 0) kept_.clear();
    kept_.emplace_back(std::move(key), std::move(rows));
    return &kept_.back().second;
  }

 private:
  KeptStamp stamp_;
  std::deque<std::pair<std::string, Rows>> kept_;  // a deque: what was handed out stays in place
};

// Registers `table` as one whose rows are kept within an employee's scope: every write to it
// through the data library (add, put, delete, empty, or a statement naming it), on any thread,
// and every undone transaction or part of one change the stamp, so what was kept is read again.
// Called at start-up.
bool keepRowsOf(std::string_view table);

}  // namespace tobra::veks
