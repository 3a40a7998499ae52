// The selection's employee queue answers as the in-memory queue does, also once its entries
// have moved to its temporary file.
#include "platform/data/employee_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tobra {
namespace {

constexpr std::size_t kMany = EmployeeQueue::kInMemory + 1500;

// The codes of a queue, in order, read one by one.
std::vector<std::string> codes(EmployeeQueue& q) {
  std::vector<std::string> out;
  for (std::size_t i = 1; i <= q.records(); ++i) {
    EXPECT_EQ(q.get(i), 0) << i;
    out.push_back(q.EMPLEADO.raw());
  }
  return out;
}
std::vector<std::string> codes(const rt::Queue<QEMP_Entry>& q) {
  std::vector<std::string> out;
  for (const QEMP_Entry& e : q.entries()) out.push_back(e.EMPLEADO.raw());
  return out;
}

TEST(EmployeeQueue, ManyEmployeesAddedInOrderAreReadBackInTheirPositions) {
  EmployeeQueue q;
  for (std::size_t i = 1; i <= kMany; ++i) {
    q.EMPLEADO = "E" + std::to_string(i);
    q.add();
  }
  EXPECT_TRUE(q.spilled());
  ASSERT_EQ(q.records(), kMany);
  ASSERT_EQ(q.get(4097), 0);
  EXPECT_EQ(q.EMPLEADO.raw(), "E4097");
  ASSERT_EQ(q.get(1), 0);
  EXPECT_EQ(q.EMPLEADO.raw(), "E1");
  ASSERT_EQ(q.get(kMany), 0);
  EXPECT_EQ(q.EMPLEADO.raw(), "E" + std::to_string(kMany));
  // Out of range: not found, the buffer as it was.
  EXPECT_EQ(q.get(0), rt::kQueueEntryNotFound);
  EXPECT_EQ(q.get(kMany + 1), rt::kQueueEntryNotFound);
  EXPECT_EQ(q.EMPLEADO.raw(), "E" + std::to_string(kMany));
  EXPECT_EQ(q.entries().size(), kMany);
  EXPECT_TRUE(q.failure().empty());
  q.free();
  EXPECT_EQ(q.records(), 0u);
  EXPECT_FALSE(q.spilled());
  EXPECT_EQ(q.get(1), rt::kQueueEntryNotFound);
}

// The same operations on the employee queue and on an in-memory queue give the same answers and
// the same entries: codes in a scrambled order with repeats, by addUnique, then by add.
TEST(EmployeeQueue, CodesAddedInCodeOrderWithRepeatsAsTheInMemoryQueue) {
  struct Case {
    const char* name;
    bool plainFirst;  // a few plain adds before the unique ones (a mixed queue)
  };
  for (const Case c : {Case{"unique", false}, Case{"mixed", true}}) {
    SCOPED_TRACE(c.name);
    EmployeeQueue q;
    rt::Queue<QEMP_Entry> want;
    auto both = [&](const std::string& code, bool unique) {
      q.EMPLEADO = code;
      want.EMPLEADO = code;
      if (unique) {
        EXPECT_EQ(q.addUnique(&QEMP_Entry::EMPLEADO), want.addUnique(&QEMP_Entry::EMPLEADO))
            << code;
      } else {
        q.add();
        want.add();
      }
    };
    if (c.plainFirst) {
      both("Z9", false);
      both("A1", false);
    }
    // Every 7th code is one given before; "B" and "B\t" differ, and the shorter sorts after
    // (read blank-padded, a tab sorts below the blank).
    unsigned x = 12345;
    for (std::size_t i = 0; i < kMany; ++i) {
      x = x * 1103515245u + 12345u;
      const unsigned n = (i % 7 == 6) ? (x >> 8) % (i + 1) : (x >> 8) % 1000000u;
      both("C" + std::to_string(n), true);
    }
    both("B", true);
    both("B\t", true);
    both("B", true);
    EXPECT_EQ(q.spilled(), !c.plainFirst);
    both("Y", false);  // a plain add after: the queue goes on as the in-memory one
    ASSERT_EQ(q.records(), want.records());
    EXPECT_EQ(codes(q), codes(want));
    EXPECT_TRUE(q.failure().empty());
  }
}

}  // namespace
}  // namespace tobra
