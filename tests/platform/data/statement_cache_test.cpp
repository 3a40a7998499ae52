// The record operations' statements are kept per table and operation: whatever order they are
// asked for in, each table and slot gets its own, made once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/backend.h"
#include "platform/data/statement_cache.h"

namespace tobra::data {
namespace {

TEST(DataStatementCache, EachTableAndSlotKeepsItsOwnRecordStatement) {
  std::string error;
  auto conn = openSqlite(":memory:", error, true);
  ASSERT_TRUE(conn) << error;
  StatementCache cache(*conn);
  // Only the address of a table's layout tells tables apart here: 40 of them, 6 slots each, are
  // more than the cache's table of recent ones holds, so many pairs share a place in it.
  std::vector<TableDesc*> tables(40);
  static char layouts[40][64];
  for (std::size_t t = 0; t < tables.size(); ++t)
    tables[t] = reinterpret_cast<TableDesc*>(layouts[t]);
  auto text = [](std::size_t t, int slot) {
    return std::to_string(t) + "/" + std::to_string(slot);
  };
  int made = 0;
  auto ask = [&](std::size_t t, int slot) {
    return cache.record(tables[t], slot, [&](CachedStatement& c) {
      c.sql = text(t, slot);
      ++made;
    });
  };
  for (int round = 0; round < 3; ++round) {
    // Slots in a different order each round, so a pair is asked for after others took its place.
    for (int s = 0; s < 6; ++s) {
      const int slot = round == 1 ? 5 - s : s;
      for (std::size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE(text(t, slot));
        EXPECT_EQ(ask(t, slot)->sql, text(t, slot));
        EXPECT_EQ(ask(t, slot)->sql, text(t, slot));  // at once again: the recent one
      }
    }
  }
  EXPECT_EQ(made, 40 * 6);  // each made the first time only
}

}  // namespace
}  // namespace tobra::data
