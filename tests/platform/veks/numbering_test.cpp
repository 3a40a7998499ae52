// OGENCNS, the numbering of the modules: the last number given out per module in CNS.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/movements.h"
#include "platform/veks/numbering.h"
#include "platform/veks/read_failures.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::veks {
namespace {

using test::exec;

class VeksNumbering : public test::DbTest {};

TEST_F(VeksNumbering, AModuleWithoutARowStartsAtOneAndEachCallGivesTheNext) {
  GLO.MODULO = "TNNP";
  OGENCNS();
  EXPECT_EQ(CNS.CONSECUTIVO, 1);
  OGENCNS();
  EXPECT_EQ(CNS.CONSECUTIVO, 2);
  // Another module keeps its own count: its row says 122 numbers were given out.
  exec("INSERT INTO CNS (MODULO_, CONSECUTIVO) VALUES ('OTRO', 122)");
  GLO.MODULO = " OTRO ";
  OGENCNS();
  EXPECT_EQ(CNS.CONSECUTIVO, 123);
  EXPECT_EQ(CNS.MODULO_.trim(), "OTRO");
  // What was given out stays given out.
  GLO.MODULO = "TNNP";
  OGENCNS();
  EXPECT_EQ(CNS.CONSECUTIVO, 3);
  EXPECT_TRUE(traceRows().empty());
}

TEST_F(VeksNumbering, ANumberingTheDatabaseRefusesGivesNoNumberAndIsCounted) {
  exec("DROP TABLE CNS");
  const auto failures = readFailures();
  GLO.MODULO = "TNNP";
  OGENCNS();
  EXPECT_EQ(CNS.CONSECUTIVO, 0);
  EXPECT_EQ(readFailures(), failures + 1);
  const auto rows = traceRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rfind(" OGENCNS ERROR NUMERANDO EL MODULO TNNP ", 0), 0u) << rows[0];
}

// Two threads, each with its own connection to one database file, numbering at once: every
// number from 1 to 2 x 50 is given out exactly once.
TEST(VeksNumberingOnAFile, TwoThreadsNumberingAtOnceGetDistinctConsecutiveNumbers) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("tobra-cns-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(data::openDatabase((dir / "cns.db").string(), &error)) << error;
  ASSERT_TRUE(data::createSchema(&error)) << error;
  GLO.MODULO = "TNNP";
  constexpr int kEach = 50;
  std::vector<int> got[2];
  auto numbering = [&got](int who) {
    for (int i = 0; i < kEach; ++i) {
      OGENCNS();
      got[who].push_back(CNS.CONSECUTIVO);
    }
  };
  std::thread a(numbering, 0), b(numbering, 1);
  a.join();
  b.join();
  std::vector<int> all = got[0];
  all.insert(all.end(), got[1].begin(), got[1].end());
  std::sort(all.begin(), all.end());
  ASSERT_EQ(all.size(), 2u * kEach);
  for (int i = 0; i < 2 * kEach; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)], i + 1);
  // Each thread's own numbers rise.
  for (const auto& own : got) EXPECT_TRUE(std::is_sorted(own.begin(), own.end()));
  data::closeDatabase();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace tobra::veks
