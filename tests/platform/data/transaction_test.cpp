// Transactions of the calling thread's connection and the trace rows written inside them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/table.h"
#include "platform/data/trace.h"
#include "support/db_fixture.h"

namespace tobra {

// A test table for the work a transaction keeps or undoes.
#define TOBRA_FIELDS_TTX(F) F(CNSTTX, RowNum, 0) F(CODIGO, Text, 10)
#define TOBRA_KEYS_TTX(K) K(TTXLLAVE0, UNIQUE, CNSTTX)
TOBRA_DECLARE_TABLE(TTX)
TOBRA_DEFINE_TABLE(TTX)

namespace {

using data::kNoError;
using data::Transaction;

class DataTransaction : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    TTX.clear();
  }

  static void addRow(const char* codigo) {
    TTX.clear();
    TTX.CODIGO = codigo;
    ASSERT_EQ(TTX.add(), kNoError) << data::fileError();
  }
};

TEST_F(DataTransaction, RollbackUndoesTheAddsAndCommitKeepsThem) {
  addRow("antes");
  {
    Transaction tx;
    ASSERT_TRUE(tx.active());
    addRow("uno");
    addRow("dos");
    EXPECT_EQ(TTX.records(), 3);
    tx.rollback();
    EXPECT_FALSE(tx.active());
  }
  EXPECT_EQ(TTX.records(), 1);
  {
    Transaction tx;
    addRow("tres");
    EXPECT_TRUE(tx.commit());
    EXPECT_FALSE(tx.active());
  }  // a committed transaction is not rolled back when it ends
  EXPECT_EQ(TTX.records(), 2);
  {
    Transaction tx;
    addRow("cuatro");
  }  // ended without a commit: rolled back
  EXPECT_EQ(TTX.records(), 2);
}

TEST_F(DataTransaction, ATransactionInsideAnotherIsAPartOfIt) {
  {
    // The part's commit keeps nothing on its own: the outer rollback undoes it.
    Transaction outer;
    addRow("uno");
    {
      Transaction inner;
      addRow("dos");
      EXPECT_TRUE(inner.commit());
    }
    outer.rollback();
  }
  EXPECT_EQ(TTX.records(), 0);
  {
    // A part undone alone: the work around it goes on and is kept.
    Transaction outer;
    addRow("uno");
    {
      Transaction inner;
      addRow("dos");
      inner.rollback();
    }
    addRow("tres");
    EXPECT_TRUE(outer.commit());
  }
  EXPECT_EQ(TTX.records(), 2);
  // Both ends left no transaction open: work outside one is kept at once.
  EXPECT_FALSE(data::inTransaction());
  addRow("cuatro");
  EXPECT_EQ(TTX.records(), 3);
}

TEST_F(DataTransaction, WorkInWhichSomethingFailedIsNeverKept) {
  auto failingAdd = [] {
    TTX.clear();
    TTX.CNSTTX = 1;  // row 1 exists: a duplicate key
    EXPECT_EQ(TTX.add(), data::kDuplicateKey);
  };
  addRow("uno");  // row 1
  {
    // The failure was not tested by the code that met it: the transaction still knows.
    Transaction tx;
    addRow("dos");
    failingAdd();
    data::clearError();
    EXPECT_TRUE(tx.failed());
    EXPECT_NE(tx.failure().find("TTX"), std::string::npos) << tx.failure();
    EXPECT_FALSE(tx.commit());
  }
  EXPECT_EQ(TTX.records(), 1);
  {
    // A failed part undone alone no longer counts against the work around it; one committed
    // with its failure inside is undone by its commit and does not count either.
    Transaction outer;
    addRow("dos");
    {
      Transaction part;
      addRow("tres");
      failingAdd();
      part.rollback();
    }
    {
      Transaction part;
      addRow("cuatro");
      failingAdd();
      EXPECT_FALSE(part.commit());
    }
    EXPECT_FALSE(outer.failed());
    EXPECT_TRUE(outer.commit());
  }
  EXPECT_EQ(TTX.records(), 2);  // "uno" and "dos"
  {
    // A failure in the work around a part fails the whole.
    Transaction outer;
    failingAdd();
    {
      Transaction part;
      addRow("cinco");
      EXPECT_TRUE(part.commit());
    }
    EXPECT_FALSE(outer.commit());
  }
  EXPECT_EQ(TTX.records(), 2);
}

TEST_F(DataTransaction, TraceRowsSurviveARollbackExactlyOnce) {
  enum class End { Commit, Rollback, Abandon };
  struct Case {
    const char* name;
    End end;
    long long rowsKept;
  };
  for (const Case& c : std::vector<Case>{{"commit", End::Commit, 1},
                                         {"rollback", End::Rollback, 0},
                                         {"abandon", End::Abandon, 0}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(TTX.empty(), kNoError);
    std::string error;
    ASSERT_TRUE(data::connection()->exec("DELETE FROM RRU", error)) << error;
    data::trace("antes");
    {
      Transaction tx;
      data::trace("dentro 1");
      addRow("uno");
      data::trace("dentro 2");
      if (c.end == End::Commit) {
        EXPECT_TRUE(tx.commit());
      } else if (c.end == End::Rollback) {
        tx.rollback();
      }
    }
    data::trace("despues");
    EXPECT_EQ(traceRows(), (std::vector<std::string>{"antes", "dentro 1", "dentro 2", "despues"}));
    EXPECT_EQ(TTX.records(), c.rowsKept);
  }
}

TEST_F(DataTransaction, TraceRowsAreCutAt1500Characters) {
  std::string ascii;
  for (int i = 0; i < 1600; ++i) ascii += static_cast<char>('a' + i % 26);
  std::string accented;  // 1499 letters, then ñ as the 1500th character, then more
  accented.assign(1499, 'x');
  accented += "ñ";
  accented += "ñññ";
  struct Case {
    const char* name;
    std::string line;
    std::string stored;
  };
  const std::vector<Case> cases = {
      {"1600 characters", ascii, ascii.substr(0, 1500)},
      // Characters, not bytes: the 1500 kept characters take 1501 bytes.
      {"accented", accented, std::string(1499, 'x') + "ñ"},
      {"exactly 1500", ascii.substr(0, 1500), ascii.substr(0, 1500)},
      {"short", "linea corta", "linea corta"},
  };
  for (const Case& c : cases) data::trace(c.line);
  const std::vector<std::string> rows = traceRows();
  ASSERT_EQ(rows.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(rows[i], cases[i].stored);
  }
}

// On a database file, with a second connection (another thread's) writing.
class DataTransactionOnAFile : public DataTransaction {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("tobra-tx-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::string error;
    ASSERT_TRUE(data::openDatabase((dir_ / "tx.db").string(), &error)) << error;
    ASSERT_TRUE(data::createSchema(&error)) << error;
    TTX.clear();
    data::clearError();
  }
  void TearDown() override {
    DataTransaction::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Runs `work` on a thread of its own, with its own connection to the same file, while `hold`
  // keeps it inside its write transaction; returns once the transaction has begun.
  std::thread otherWriter(std::chrono::milliseconds hold) {
    std::atomic<bool> begun{false};
    std::thread t([&begun, hold] {
      data::Connection* c = data::connection();
      std::string err;
      ASSERT_TRUE(c->exec("BEGIN IMMEDIATE", err)) << err;
      ASSERT_TRUE(c->exec("INSERT INTO TTX (CODIGO) VALUES ('otro')", err)) << err;
      begun = true;
      std::this_thread::sleep_for(hold);
      ASSERT_TRUE(c->exec("COMMIT", err)) << err;
    });
    while (!begun) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return t;
  }
  std::filesystem::path dir_;
};

TEST_F(DataTransactionOnAFile, TheWriteLockOfAnotherConnectionIsWaitedFor) {
  using namespace std::chrono_literals;
  std::thread other = otherWriter(300ms);
  const auto start = std::chrono::steady_clock::now();
  {
    Transaction tx;  // takes the write lock now: it waits for the other writer
    EXPECT_TRUE(tx.active()) << data::fileError();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
    addRow("uno");
    EXPECT_TRUE(tx.commit());
  }
  other.join();
  EXPECT_EQ(TTX.records(), 2);
}

TEST_F(DataTransactionOnAFile, NoReadStaysOpenAcrossATransaction) {
  using namespace std::chrono_literals;
  addRow("uno");
  addRow("dos");
  // A read left open on its first row, then another connection writes: the read's snapshot is
  // old, yet the transaction takes the write lock, and the read left open fails instead of
  // answering "end of rows".
  ASSERT_EQ(TTX.sql("SELECT * FROM TTX"), kNoError);
  ASSERT_EQ(TTX.next(), kNoError);
  EXPECT_TRUE(data::readsOpen());
  otherWriter(0ms).join();
  {
    Transaction tx;
    ASSERT_TRUE(tx.active()) << data::fileError();
    EXPECT_FALSE(data::readsOpen());
    addRow("tres");
    EXPECT_TRUE(tx.commit());
  }
  EXPECT_EQ(TTX.next(), data::kDriverError);
  EXPECT_EQ(TTX.records(), 4);
}

TEST_F(DataTransactionOnAFile, ATraceRowWaitsWhileAReadHoldsAnOldSnapshot) {
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DELETE FROM RRU", error)) << error;
  addRow("uno");
  ASSERT_EQ(TTX.sql("SELECT * FROM TTX"), kNoError);
  ASSERT_EQ(TTX.next(), kNoError);
  otherWriter(std::chrono::milliseconds(0)).join();
  const auto failures = data::traceFailures();
  data::trace("leyendo");  // cannot be written yet: the read holds its snapshot
  data::trace("leyendo 2");
  EXPECT_EQ(data::traceFailures(), failures);
  EXPECT_EQ(TTX.next(), data::kNoCurrentRecord);  // the read ends
  data::trace("despues");
  EXPECT_EQ(traceRows(), (std::vector<std::string>{"leyendo", "leyendo 2", "despues"}));
  EXPECT_EQ(data::traceFailures(), failures);
}

}  // namespace
}  // namespace tobra
