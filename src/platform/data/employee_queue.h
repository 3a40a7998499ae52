// The selection's employee queue (SYF:QEMP): the codes of the employees a run walks, in walk
// order, added one by one (in the order the selection reads them) or in code order without
// repeats (addUnique).
//
// A payroll of a few thousand employees keeps its queue in memory. Past kInMemory entries the
// entries move to a private temporary database file of their own (deleted when the queue is
// emptied or ends; it holds only a small cache in memory), so a run's memory does not grow with
// its employees. Either way the queue answers exactly as an in-memory queue: the same entries in
// the same positions. When the temporary file cannot be made or written, the entries stay in (or
// come back to) memory; an entry that could not be read back is reported by failure().
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra {

// Employee of the selection queue.
struct QEMP_Entry {
  rt::FText<20> EMPLEADO;
};

class EmployeeQueue : public QEMP_Entry {
 public:
  static constexpr std::size_t kInMemory = 4096;

  EmployeeQueue();
  EmployeeQueue(EmployeeQueue&& other) noexcept;
  EmployeeQueue& operator=(EmployeeQueue&& other) noexcept;
  ~EmployeeQueue();

  QEMP_Entry& buffer() noexcept { return *this; }
  const QEMP_Entry& buffer() const noexcept { return *this; }
  void clearBuffer() { buffer() = QEMP_Entry{}; }

  // Removes every entry (and the temporary file); the buffer keeps its value.
  void free();
  std::size_t records() const noexcept;
  // Copies entry n (1-based) into the buffer; rt::kQueueEntryNotFound when out of range or
  // when it could not be read (failure() then says why), the buffer unchanged.
  int get(std::size_t n);
  // Appends a copy of the buffer.
  void add();
  // Inserts a copy of the buffer in code order; rt::kQueueDuplicateKey when the code is
  // present (nothing added). The queue has one field, so `key` is always EMPLEADO.
  int addUnique(rt::FText<20> QEMP_Entry::*key);
  // A copy of every entry, in order.
  std::vector<QEMP_Entry> entries() const;

  // The entries are in the temporary file.
  bool spilled() const noexcept { return store_ != nullptr; }
  // Why an entry could not be kept or read ("" when nothing failed since the last free()).
  const std::string& failure() const noexcept { return failure_; }

 private:
  class Store;
  enum class Adds { None, Plain, Unique, Mixed };

  void noteAdds(Adds kind);
  bool spill(Adds kind);
  void backToMemory();

  rt::Queue<QEMP_Entry> memory_;
  std::unique_ptr<Store> store_;
  Adds adds_ = Adds::None;  // how the entries since the last free() were added
  bool noSpill_ = false;    // the temporary file could not be made: the entries stay in memory
  std::string failure_;
};

}  // namespace tobra
