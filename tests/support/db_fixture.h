// Test fixture: a fresh in-memory payroll database per test, with every declared table created.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/module.h"
#include "frame/run_context.h"
#include "platform/data/globals.h"
#include "platform/data/table.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"
#include "restriction/restriction_values.h"

namespace tobra::test {

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(data::openDatabase(":memory:", &error)) << error;
    ASSERT_TRUE(data::createSchema(&error)) << error;
    // Every test starts from a loaded library: empty buffers, globals and module values at their
    // initial values, no cache of an earlier test's run.
    for (const auto& t : data::tables()) {
      t.instance().open();
      t.instance().clear();
    }
    resetGlobals();
    MOD = MOD_Values{};
    LIQ = LIQ_Values{};
    restriction::RT = restriction::RT_Values{};
    restriction::RCAL = restriction::RCAL_Values{};
    restriction::RGLO = restriction::RGLO_Values{};
    restriction::RLOC = restriction::RLOC_Values{};
    frame::freeModuleQueues();
    veks::setSpellsQueue(&frame::GLOQVAC);  // the run's spells queue, as the library registers it
    veks::invalidateRunCaches();
    data::clearError();
  }

  void TearDown() override {
    data::closeDatabase();
    data::clearError();
  }

  // Every trace row's text, in the order the rows were written.
  std::vector<std::string> traceRows() {
    std::vector<std::string> rows;
    data::Connection* c = data::connection();
    if (c == nullptr) {
      ADD_FAILURE() << "no database connection";
      return rows;
    }
    std::string error;
    int number = 0;
    auto st = c->prepare("SELECT NOMBRE FROM RRU ORDER BY rowid", error, number);
    if (!st) {
      ADD_FAILURE() << "trace rows cannot be read: " << error;
      return rows;
    }
    while (st->step() == data::StepResult::Row) rows.push_back(st->column(0).s);
    return rows;
  }

  // Removes every trace row (between the cases of one test).
  void clearTrace() {
    std::string error;
    ASSERT_TRUE(data::connection()->exec("DELETE FROM RRU", error)) << error;
  }
};

}  // namespace tobra::test
