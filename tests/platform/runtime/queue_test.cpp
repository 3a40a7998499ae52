#include "platform/runtime/queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tobra::rt {
namespace {

// A novelty-like entry: employee code, sequence, amount, and a tag that identifies the entry in
// the expectations without being a key.
struct Nov {
  std::string emp;
  int seq = 0;
  double amount = 0.0;
  int tag = 0;
};

using NovQueue = Queue<Nov>;

void fill(NovQueue& q, const std::string& emp, int seq, int tag, double amount = 0.0) {
  q.emp = emp;
  q.seq = seq;
  q.amount = amount;
  q.tag = tag;
}

std::vector<int> tags(const NovQueue& q) {
  std::vector<int> out;
  for (const Nov& e : q.entries()) out.push_back(e.tag);
  return out;
}

// --- Keyed insertion ----------------------------------------------------------------------------

struct Insert {
  std::string emp;
  int seq;
  int tag;
};

struct InsertCase {
  const char* name;
  bool twoKeys;  // key (emp, seq) instead of (emp)
  std::vector<Insert> inserts;
  std::vector<int> expectedTags;
  std::vector<std::size_t> expectedPointers;  // pointer() after each insertion
};

TEST(RuntimeQueue, AddSortedKeepsAscendingKeyOrderAndPlacesAfterEqualKeys) {
  const std::vector<InsertCase> cases = {
      // Single insert into an empty queue lands at position 1.
      {"empty queue", false, {{"B", 0, 1}}, {1}, {1}},
      // B, then A goes before it (position 1), then C after both (position 3).
      {"before and after", false, {{"B", 0, 1}, {"A", 0, 2}, {"C", 0, 3}}, {2, 1, 3}, {1, 1, 3}},
      // A, C, then B goes between them (position 2).
      {"in the middle", false, {{"A", 0, 1}, {"C", 0, 2}, {"B", 0, 3}}, {1, 3, 2}, {1, 2, 2}},
      // Three B's with A and C around: each new B goes after the B's already there:
      // B1 -> [B1]; A2 -> [A2 B1]; B3 -> [A2 B1 B3] (pos 3); C4 -> pos 4; B5 -> after B3 (pos 4).
      {"equal keys stay in arrival order",
       false,
       {{"B", 0, 1}, {"A", 0, 2}, {"B", 0, 3}, {"C", 0, 4}, {"B", 0, 5}},
       {2, 1, 3, 5, 4},
       {1, 1, 3, 4, 4}},
      // Key (emp, seq): A/2, A/1 -> A/1 first; B/1 after the A's; A/2 again goes after A/2.
      // [A2(1)] ; A1(2) -> [2 1] pos 1 ; B1(3) -> [2 1 3] pos 3 ; A2(4) -> [2 1 4 3] pos 3.
      {"two keys",
       true,
       {{"A", 2, 1}, {"A", 1, 2}, {"B", 1, 3}, {"A", 2, 4}},
       {2, 1, 4, 3},
       {1, 1, 3, 3}},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.name);
    NovQueue q;
    std::vector<std::size_t> pointers;
    for (const Insert& in : c.inserts) {
      fill(q, in.emp, in.seq, in.tag);
      if (c.twoKeys)
        q.addSorted(&Nov::emp, &Nov::seq);
      else
        q.addSorted(&Nov::emp);
      pointers.push_back(q.pointer());
    }
    EXPECT_EQ(tags(q), c.expectedTags);
    EXPECT_EQ(pointers, c.expectedPointers);
    EXPECT_EQ(q.records(), c.inserts.size());
  }
}

TEST(RuntimeQueue, AddSortedOnQueueOutOfKeyOrderGoesBeforeFirstGreaterKey) {
  // Appended in statement order C, A, E; then B by key: the first entry with a key greater than
  // B is C at position 1, so B goes to position 1.
  NovQueue q;
  fill(q, "C", 0, 1);
  q.add();
  fill(q, "A", 0, 2);
  q.add();
  fill(q, "E", 0, 3);
  q.add();
  fill(q, "B", 0, 4);
  q.addSorted(&Nov::emp);
  EXPECT_EQ(tags(q), (std::vector<int>{4, 1, 2, 3}));
  EXPECT_EQ(q.pointer(), 1u);
}

TEST(RuntimeQueue, AddUniqueRefusesADuplicateKey) {
  NovQueue q;
  fill(q, "B", 1, 1);
  ASSERT_EQ(q.addUnique(&Nov::emp), 0);
  fill(q, "A", 1, 2);
  ASSERT_EQ(q.addUnique(&Nov::emp), 0);
  EXPECT_EQ(q.pointer(), 1u);

  // Same employee B with another sequence: duplicate on (emp), refused; nothing added, the
  // last-read position and the buffer stay as they were.
  fill(q, "B", 7, 3);
  EXPECT_NE(q.addUnique(&Nov::emp), 0);
  EXPECT_EQ(q.records(), 2u);
  EXPECT_EQ(q.pointer(), 1u);
  EXPECT_EQ(q.tag, 3);
  EXPECT_EQ(tags(q), (std::vector<int>{2, 1}));

  // On (emp, seq) the same entry is new: B/7 sorts after B/1.
  EXPECT_EQ(q.addUnique(&Nov::emp, &Nov::seq), 0);
  EXPECT_EQ(tags(q), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(q.pointer(), 3u);
}

TEST(RuntimeQueue, AddUniqueOnQueueOutOfKeyOrderStillFindsTheDuplicate) {
  // C, A, B appended unordered; A again must be refused although a binary search would miss it.
  NovQueue q;
  for (auto [emp, tag] : std::vector<std::pair<std::string, int>>{{"C", 1}, {"A", 2}, {"B", 3}}) {
    fill(q, emp, 0, tag);
    q.add();
  }
  fill(q, "A", 0, 9);
  EXPECT_NE(q.addUnique(&Nov::emp), 0);
  EXPECT_EQ(q.records(), 3u);
}

// --- Reading ------------------------------------------------------------------------------------

TEST(RuntimeQueue, GetByPositionAndFailedGetLeavesBufferAndPointer) {
  NovQueue q;
  fill(q, "A", 1, 10, 100.0);
  q.add();
  fill(q, "B", 2, 20, 200.0);
  q.add();

  ASSERT_EQ(q.get(1), 0);
  EXPECT_EQ(q.tag, 10);
  EXPECT_EQ(q.amount, 100.0);
  EXPECT_EQ(q.pointer(), 1u);

  q.amount = 55.5;  // work value in the buffer, not stored
  for (std::size_t n : {std::size_t{0}, std::size_t{3}, std::size_t{1000}}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(q.get(n), kQueueEntryNotFound);
    EXPECT_EQ(q.tag, 10);
    EXPECT_EQ(q.amount, 55.5);
    EXPECT_EQ(q.pointer(), 1u);
  }
  EXPECT_EQ(q.entries()[0].amount, 100.0);
}

TEST(RuntimeQueue, GetKeyUsesBufferValuesAndReturnsFirstMatch) {
  // Unordered queue with two entries for B (tags 2 and 4): the first in queue order wins.
  NovQueue q;
  fill(q, "C", 1, 1);
  q.add();
  fill(q, "B", 2, 2);
  q.add();
  fill(q, "A", 1, 3);
  q.add();
  fill(q, "B", 1, 4);
  q.add();

  q.clearBuffer();
  q.emp = "B";
  ASSERT_EQ(q.getKey(&Nov::emp), 0);
  EXPECT_EQ(q.tag, 2);
  EXPECT_EQ(q.pointer(), 2u);

  // Two keys: B/1 is the fourth entry.
  q.emp = "B";
  q.seq = 1;
  ASSERT_EQ(q.getKey(&Nov::emp, &Nov::seq), 0);
  EXPECT_EQ(q.tag, 4);
  EXPECT_EQ(q.pointer(), 4u);
}

TEST(RuntimeQueue, FailedGetKeyLeavesBufferUnchanged) {
  NovQueue q;
  fill(q, "A", 1, 1, 10.0);
  q.add();
  fill(q, "C", 1, 2, 20.0);
  q.add();
  ASSERT_EQ(q.get(2), 0);

  // Sorted and unsorted paths both: "B" is absent.
  for (bool sorted : {false, true}) {
    SCOPED_TRACE(sorted ? "sorted" : "unsorted");
    if (sorted) q.sort(&Nov::emp);
    fill(q, "B", 9, 99, 1.5);
    EXPECT_EQ(q.getKey(&Nov::emp), kQueueEntryNotFound);
    EXPECT_EQ(q.emp, "B");
    EXPECT_EQ(q.seq, 9);
    EXPECT_EQ(q.tag, 99);
    EXPECT_EQ(q.amount, 1.5);
    EXPECT_EQ(q.pointer(), 2u);  // still the entry read before
  }
}

TEST(RuntimeQueue, GetKeyOnLargeSortedQueueFindsFirstOfEqualKeys) {
  // 3000 entries, three per code: entry i (0-based) has code i / 3 and tag i. Inserted from the
  // highest code down with addSorted, which keeps the queue in order. Code k then occupies
  // positions 3k+1 .. 3k+3, and within a code the arrival order is kept: entries i = 3k+2,
  // 3k+1, 3k arrive in that order, so the first entry of code k is tag 3k+2.
  struct Row {
    int code = 0;
    int tag = 0;
  };
  Queue<Row> q;
  for (int i = 2999; i >= 0; --i) {
    q.code = i / 3;
    q.tag = i;
    q.addSorted(&Row::code);
  }
  ASSERT_EQ(q.records(), 3000u);
  for (int k : {0, 1, 499, 998, 999}) {
    SCOPED_TRACE(k);
    q.code = k;
    ASSERT_EQ(q.getKey(&Row::code), 0);
    EXPECT_EQ(q.pointer(), static_cast<std::size_t>(3 * k + 1));
    EXPECT_EQ(q.tag, 3 * k + 2);
  }
  for (int missing : {-1, 1000}) {
    SCOPED_TRACE(missing);
    q.code = missing;
    EXPECT_EQ(q.getKey(&Row::code), kQueueEntryNotFound);
    EXPECT_EQ(q.code, missing);
  }
}

// A key field that counts how often it is compared.
struct CountedKey {
  int v = 0;
  static inline int comparisons = 0;
  friend bool operator==(const CountedKey& a, const CountedKey& b) {
    ++comparisons;
    return a.v == b.v;
  }
  friend bool operator<(const CountedKey& a, const CountedKey& b) {
    ++comparisons;
    return a.v < b.v;
  }
};

TEST(RuntimeQueue, GetKeyOnQueueKeptInKeyOrderDoesNotScan) {
  // 4096 entries sorted by key: a binary search takes at most log2(4096) + 1 = 13 steps of at
  // most two < each, plus one == on the entry found: 27 comparisons. A scan to entry 3001 would
  // take 3001.
  struct Row {
    CountedKey key;
  };
  Queue<Row> q;
  for (int i = 4095; i >= 0; --i) {
    q.key.v = i;
    q.add();
  }
  q.sort(&Row::key);
  q.key.v = 3000;
  CountedKey::comparisons = 0;
  ASSERT_EQ(q.getKey(&Row::key), 0);
  EXPECT_EQ(q.pointer(), 3001u);
  EXPECT_LE(CountedKey::comparisons, 27);
}

TEST(RuntimeQueue, KeyLookupStaysCorrectAfterChangesThatBreakTheOrder) {
  // The queue is sorted by emp, then changed in ways that leave it out of order; every look-up
  // must still find its entry.
  NovQueue q;
  for (auto [emp, tag] : std::vector<std::pair<std::string, int>>{{"D", 1}, {"B", 2}, {"F", 3}}) {
    fill(q, emp, 0, tag);
    q.add();
  }
  q.sort(&Nov::emp);  // B(2) D(1) F(3)

  // add() at the end with a smaller key: A is after F.
  fill(q, "A", 0, 4);
  q.add();
  q.clearBuffer();
  q.emp = "A";
  ASSERT_EQ(q.getKey(&Nov::emp), 0);
  EXPECT_EQ(q.tag, 4);
  EXPECT_EQ(q.pointer(), 4u);

  // Re-sort, then put() renames B (first entry) to Z: [Z D F] out of order.
  q.sort(&Nov::emp);  // A(4) B(2) D(1) F(3)
  q.emp = "B";
  ASSERT_EQ(q.getKey(&Nov::emp), 0);
  q.emp = "Z";
  ASSERT_EQ(q.put(), 0);
  q.emp = "Z";
  ASSERT_EQ(q.getKey(&Nov::emp), 0);
  EXPECT_EQ(q.tag, 2);
  EXPECT_EQ(q.pointer(), 2u);

  // A custom sort (descending) after a keyed one leaves no known key order: [Z F D A].
  q.sort(&Nov::emp);  // A(4) D(1) F(3) Z(2)
  q.sortBy([](const Nov& a, const Nov& b) { return b.emp < a.emp; });
  EXPECT_EQ(tags(q), (std::vector<int>{2, 3, 1, 4}));
  q.emp = "A";
  ASSERT_EQ(q.getKey(&Nov::emp), 0);
  EXPECT_EQ(q.pointer(), 4u);
}

TEST(RuntimeQueue, LookupOnLeadingKeyOfASortOnTwoKeys) {
  // Sorted by (emp, seq): B/1(3) B/2(1) C/1(2). A look-up on emp alone finds B/1 first; then an
  // insertion by emp alone (B/0 goes after both B's) breaks the (emp, seq) order, and a look-up
  // on (emp, seq) must still find B/0 at position 3.
  NovQueue q;
  fill(q, "B", 2, 1);
  q.add();
  fill(q, "C", 1, 2);
  q.add();
  fill(q, "B", 1, 3);
  q.add();
  q.sort(&Nov::emp, &Nov::seq);
  EXPECT_EQ(tags(q), (std::vector<int>{3, 1, 2}));

  q.clearBuffer();
  q.emp = "B";
  ASSERT_EQ(q.getKey(&Nov::emp), 0);
  EXPECT_EQ(q.tag, 3);

  fill(q, "B", 0, 4);
  q.addSorted(&Nov::emp);
  EXPECT_EQ(tags(q), (std::vector<int>{3, 1, 4, 2}));
  q.clearBuffer();
  q.emp = "B";
  q.seq = 0;
  ASSERT_EQ(q.getKey(&Nov::emp, &Nov::seq), 0);
  EXPECT_EQ(q.tag, 4);
  EXPECT_EQ(q.pointer(), 3u);
}

// --- Writing back and deleting ------------------------------------------------------------------

TEST(RuntimeQueue, PutAndDelWorkOnTheLastReadEntry) {
  NovQueue q;
  EXPECT_NE(q.put(), 0);  // nothing read yet
  EXPECT_NE(q.del(), 0);
  for (int t = 1; t <= 3; ++t) {
    fill(q, "E" + std::to_string(t), t, t, 10.0 * t);
    q.add();
  }

  // put() right after add() stores over the entry just added (position 3).
  q.amount = 31.0;
  ASSERT_EQ(q.put(), 0);
  EXPECT_EQ(q.entries()[2].amount, 31.0);

  // Read entry 2, change its amount, store it back.
  ASSERT_EQ(q.get(2), 0);
  q.amount += 5.0;  // 20 + 5
  ASSERT_EQ(q.put(), 0);
  EXPECT_EQ(q.entries()[1].amount, 25.0);
  EXPECT_EQ(q.entries()[0].amount, 10.0);

  // Delete it: entries 1 and 3 remain, no last entry any more, the buffer keeps its values.
  ASSERT_EQ(q.del(), 0);
  EXPECT_EQ(tags(q), (std::vector<int>{1, 3}));
  EXPECT_EQ(q.pointer(), 0u);
  EXPECT_EQ(q.tag, 2);
  EXPECT_NE(q.del(), 0);
  EXPECT_NE(q.put(), 0);
  EXPECT_EQ(q.records(), 2u);
}

TEST(RuntimeQueue, FreeEmptiesTheQueueButKeepsTheBuffer) {
  NovQueue q;
  fill(q, "A", 1, 1, 7.0);
  q.add();
  q.add();
  q.free();
  EXPECT_EQ(q.records(), 0u);
  EXPECT_EQ(q.pointer(), 0u);
  EXPECT_EQ(q.emp, "A");
  EXPECT_EQ(q.amount, 7.0);
  EXPECT_EQ(q.get(1), kQueueEntryNotFound);
  EXPECT_EQ(q.getKey(&Nov::emp), kQueueEntryNotFound);

  q.clearBuffer();
  EXPECT_EQ(q.emp, "");
  EXPECT_EQ(q.seq, 0);
  EXPECT_EQ(q.amount, 0.0);
}

TEST(RuntimeQueue, AQueueLoadedAgainAfterFreeKnowsNothingOfItsEarlierLoad) {
  // First employee: B, D, F by key, so the queue knows it is in emp order.
  NovQueue q;
  for (auto [emp, tag] : std::vector<std::pair<std::string, int>>{{"D", 1}, {"B", 2}, {"F", 3}}) {
    fill(q, emp, 0, tag);
    q.addSorted(&Nov::emp);
  }
  ASSERT_EQ(tags(q), (std::vector<int>{2, 1, 3}));
  q.free();

  // Next employee appended out of order: E, A, C. A binary search under the first load's order
  // would look for A in the middle (C) and miss it at position 2.
  for (auto [emp, tag] : std::vector<std::pair<std::string, int>>{{"E", 4}, {"A", 5}, {"C", 6}}) {
    fill(q, emp, 0, tag);
    q.add();
  }
  q.clearBuffer();
  q.emp = "A";
  ASSERT_EQ(q.getKey(&Nov::emp), 0);
  EXPECT_EQ(q.tag, 5);
  EXPECT_EQ(q.pointer(), 2u);
  // And the first load's entries are gone.
  q.emp = "B";
  EXPECT_EQ(q.getKey(&Nov::emp), kQueueEntryNotFound);
  EXPECT_EQ(tags(q), (std::vector<int>{4, 5, 6}));

  // An insertion by key now places by the first greater key (E at position 1), as in any queue
  // out of key order.
  fill(q, "B", 0, 7);
  q.addSorted(&Nov::emp);
  EXPECT_EQ(tags(q), (std::vector<int>{7, 4, 5, 6}));
  EXPECT_EQ(q.pointer(), 1u);
}

TEST(RuntimeQueue, FreeKeepsTheStorageOfASmallQueueOnlyAndGivesBackALargeOnes) {
  // A few entries: the next load reuses their storage. 100,000 entries of at least 40 bytes
  // (4 MB): given back, so a run's memory does not keep the largest load of every queue.
  NovQueue q;
  for (int i = 0; i < 4; ++i) {
    fill(q, "A", i, i);
    q.add();
  }
  const std::size_t small = q.entries().capacity();
  q.free();
  EXPECT_EQ(q.entries().capacity(), small);
  for (int i = 0; i < 100000; ++i) {
    fill(q, "A", i, i);
    q.add();
  }
  q.free();
  EXPECT_EQ(q.records(), 0u);
  EXPECT_EQ(q.entries().capacity(), 0u);
}

// --- Sorting ------------------------------------------------------------------------------------

struct Rec {
  int a = 0;
  std::string b;
  double c = 0.0;
  int d = 0;
  char e = ' ';
  int id = 0;
};

// Input order is the id order. Rows 2 and 8 are equal on all five fields.
const std::vector<Rec> kRecs = {
    {2, "x", 1.0, 1, 'b', 1}, {1, "y", 2.0, 2, 'a', 2}, {2, "x", 1.0, 1, 'a', 3},
    {1, "x", 3.0, 1, 'a', 4}, {2, "w", 1.0, 2, 'a', 5}, {2, "x", 0.5, 3, 'a', 6},
    {2, "x", 1.0, 0, 'c', 7}, {1, "y", 2.0, 2, 'a', 8},
};

TEST(RuntimeQueue, StableSortOnOneToFiveFields) {
  struct SortCase {
    int fields;
    std::vector<int> expectedIds;
  };
  const std::vector<SortCase> cases = {
      // a: a=1 -> 2 4 8; a=2 -> 1 3 5 6 7 (input order within equal a).
      {1, {2, 4, 8, 1, 3, 5, 6, 7}},
      // a,b: a=1: x(4) y(2 8); a=2: w(5) x(1 3 6 7).
      {2, {4, 2, 8, 5, 1, 3, 6, 7}},
      // a,b,c: a=2,x: c 0.5(6) before 1.0(1 3 7).
      {3, {4, 2, 8, 5, 6, 1, 3, 7}},
      // a,b,c,d: a=2,x,1.0: d 0(7) before 1(1 3).
      {4, {4, 2, 8, 5, 6, 7, 1, 3}},
      // a..e: d=1 pair: e 'a'(3) before 'b'(1); 2 and 8 equal on all fields stay 2, 8.
      {5, {4, 2, 8, 5, 6, 7, 3, 1}},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.fields);
    Queue<Rec> q;
    for (const Rec& r : kRecs) {
      q.buffer() = r;
      q.add();
    }
    switch (c.fields) {
      case 1: q.sort(&Rec::a); break;
      case 2: q.sort(&Rec::a, &Rec::b); break;
      case 3: q.sort(&Rec::a, &Rec::b, &Rec::c); break;
      case 4: q.sort(&Rec::a, &Rec::b, &Rec::c, &Rec::d); break;
      default: q.sort(&Rec::a, &Rec::b, &Rec::c, &Rec::d, &Rec::e); break;
    }
    std::vector<int> ids;
    for (const Rec& r : q.entries()) ids.push_back(r.id);
    EXPECT_EQ(ids, c.expectedIds);
  }
}

TEST(RuntimeQueue, SortByCustomComparatorIsStable) {
  Queue<Rec> q;
  for (const Rec& r : kRecs) {
    q.buffer() = r;
    q.add();
  }
  // Descending a: a=2 -> 1 3 5 6 7, then a=1 -> 2 4 8, input order kept within equal a.
  q.sortBy([](const Rec& x, const Rec& y) { return y.a < x.a; });
  std::vector<int> ids;
  for (const Rec& r : q.entries()) ids.push_back(r.id);
  EXPECT_EQ(ids, (std::vector<int>{1, 3, 5, 6, 7, 2, 4, 8}));
}

TEST(RuntimeQueue, SortKeepsArrivalOrderOfEqualKeysOnALargeQueue) {
  // Small inputs would be ordered stably even by an unstable sort; 600 entries are not.
  // Entry i has key (7 i) mod 5 and tag i; after the sort every key group must list its tags
  // ascending, and the groups come 0..4 with 120 entries each (600 / 5, as 7 is prime to 5).
  struct Row {
    int key = 0;
    int tag = 0;
  };
  Queue<Row> q;
  for (int i = 0; i < 600; ++i) {
    q.key = (7 * i) % 5;
    q.tag = i;
    q.add();
  }
  q.sort(&Row::key);
  const auto& rows = q.entries();
  for (std::size_t n = 0; n < rows.size(); ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(rows[n].key, static_cast<int>(n / 120));
    if (n % 120 != 0) {
      ASSERT_LT(rows[n - 1].tag, rows[n].tag);
    }
  }
}

TEST(RuntimeQueue, SortFollowsTheLastReadEntry) {
  NovQueue q;
  for (auto [emp, tag] : std::vector<std::pair<std::string, int>>{{"C", 1}, {"A", 2}, {"B", 3}}) {
    fill(q, emp, 0, tag);
    q.add();
  }
  ASSERT_EQ(q.get(1), 0);  // C
  q.sort(&Nov::emp);       // A B C: C is now third
  EXPECT_EQ(q.pointer(), 3u);
  q.amount = 9.0;
  ASSERT_EQ(q.put(), 0);
  EXPECT_EQ(q.entries()[2].tag, 1);
  EXPECT_EQ(q.entries()[2].amount, 9.0);
}

}  // namespace
}  // namespace tobra::rt
