// The module frame: load, TOBRA:INIT, TOBRA:KILL, module objects and module queues.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "frame/module.h"
#include "platform/data/rx90.h"
#include "platform/data/tables/core.h"
#include "platform/runtime/queue.h"
#include "platform/veks/veks.h"

namespace tobra::frame {
namespace {

// Unloads before loading, so that the init and kill marks and the list of sibling calls left by an
// earlier test are gone.
class FrameModule : public ::testing::Test {
 protected:
  // Each test sees the library as if it had just been loaded.
  void SetUp() override {
    moduleUnload();
    moduleLoad();
  }
  // The handlers the tests attach live on their stack: no table keeps them afterwards.
  void TearDown() override {
    for (const auto& t : data::tables()) t.instance().attachErrorHandler(nullptr);
  }
};

TEST_F(FrameModule, LoadBindsTheModuleObjects) {
  EXPECT_EQ(GlobalErrors, &LocalErrors);
  EXPECT_EQ(INIMgr, &LocalINIMgr);
  EXPECT_EQ(LocalINIMgr.fileName(), "TOBRA.INI");
  EXPECT_TRUE(FuzzyMatcher.initialised());
  EXPECT_EQ(FuzzyMatcher.option(1), 1);
  EXPECT_EQ(FuzzyMatcher.option(2), 0);
  EXPECT_FALSE(initCalled());
  EXPECT_FALSE(killCalled());
}

TEST_F(FrameModule, InitWithNullsKeepsTheModuleObjectsAndPassesTheNullsOn) {
  // The siblings' counters run on from test to test, so the checks compare with the value read
  // here instead of a fixed number.
  int veksBefore = veks::veksState().initCalls;
  int rxBefore = data::rx90State().initCalls;
  TOBRA_INIT(nullptr, nullptr);
  EXPECT_TRUE(initCalled());
  EXPECT_EQ(GlobalErrors, &LocalErrors);
  EXPECT_EQ(INIMgr, &LocalINIMgr);
  EXPECT_EQ(veks::veksState().initCalls, veksBefore + 1);
  EXPECT_EQ(veks::veksState().errorHandler, nullptr);
  EXPECT_EQ(veks::veksState().iniManager, nullptr);
  EXPECT_EQ(data::rx90State().initCalls, rxBefore + 1);
  EXPECT_EQ(data::rx90State().errorHandler, nullptr);
  // The order counts too: VEKS is started before RX90.
  EXPECT_EQ(siblingCalls(), (std::vector<std::string>{"VEKS:INIT", "RX90:INIT"}));
  // The handler in force is the module's own, on this thread's file managers.
  EXPECT_EQ(RRU.errorHandler(), &LocalErrors);
}

// The second call must change nothing: not the module's pointers, not the handlers on the file
// managers, and not the siblings, which are not called again.
TEST_F(FrameModule, OnlyTheFirstInitHasAnyEffect) {
  data::ErrorClass first, second;
  data::INIClass firstIni, secondIni;
  TOBRA_INIT(&first, &firstIni);
  int veksAfterFirst = veks::veksState().initCalls;
  TOBRA_INIT(&second, &secondIni);
  EXPECT_EQ(GlobalErrors, &first);
  EXPECT_EQ(INIMgr, &firstIni);
  EXPECT_EQ(RRU.errorHandler(), &first);
  EXPECT_EQ(WDUM.errorHandler(), &first);
  EXPECT_EQ(veks::veksState().initCalls, veksAfterFirst);
  EXPECT_EQ(veks::veksState().errorHandler, &first);
  EXPECT_EQ(data::rx90State().iniManager, &firstIni);
  EXPECT_EQ(siblingCalls().size(), 2u);
}

TEST_F(FrameModule, InitAttachesTheHandlerToTheCallingThreadsFileManagersOnly) {
  data::ErrorClass host;
  // Starts as the host's handler, so the null expected below proves that the other thread really
  // wrote its answer.
  data::ErrorClass* seenOnOtherThread = &host;
  TOBRA_INIT(&host, nullptr);
  // RRU names a different object in each thread, and the one in a new thread has had no handler
  // attached.
  std::thread([&] { seenOnOtherThread = RRU.errorHandler(); }).join();
  EXPECT_EQ(RRU.errorHandler(), &host);
  EXPECT_EQ(seenOnOtherThread, nullptr);
}

// Shutdown does not depend on an earlier init, and a second call is ignored.
TEST_F(FrameModule, KillWithoutInitRunsTheSiblingShutdownsOnce) {
  int veksBefore = veks::veksState().killCalls;
  int rxBefore = data::rx90State().killCalls;
  TOBRA_KILL();
  TOBRA_KILL();
  EXPECT_TRUE(killCalled());
  EXPECT_FALSE(initCalled());
  EXPECT_EQ(veks::veksState().killCalls, veksBefore + 1);
  EXPECT_EQ(data::rx90State().killCalls, rxBefore + 1);
  EXPECT_EQ(siblingCalls(), (std::vector<std::string>{"VEKS:KILL", "RX90:KILL"}));
}

// After a kill, init stays without effect until the library is unloaded and loaded again, as SetUp
// does.
TEST_F(FrameModule, AKilledLibraryCannotBeStartedAgain) {
  TOBRA_INIT(nullptr, nullptr);
  TOBRA_KILL();
  int veksInits = veks::veksState().initCalls;
  TOBRA_INIT(nullptr, nullptr);
  EXPECT_EQ(veks::veksState().initCalls, veksInits);
}

TEST_F(FrameModule, EachThreadHasItsOwnErrorStatus) {
  LocalErrorStatus().reset();  // earlier tests may have reported into this thread's status
  data::ErrorState e;
  e.code = data::kDriverError;
  e.text = "File System Error";
  LocalErrors.report(e);
  // -1 tells "never written" apart from the 0 that is expected.
  long otherThreadCount = -1;
  std::thread([&] { otherThreadCount = LocalErrorStatus().count(); }).join();
  EXPECT_EQ(LocalErrorStatus().count(), 1);
  EXPECT_EQ(LocalErrorStatus().last().code, data::kDriverError);
  EXPECT_EQ(otherThreadCount, 0);
  LocalErrorStatus().reset();
}

struct ProbeEntry {
  int n = 0;
};
rt::Queue<ProbeEntry> probeQueue;
// Hands the module a way to empty the queue, which moduleUnload calls. It stands after probeQueue
// because objects of one source file are constructed in the order they are written.
ModuleQueueRegistration probeQueueRegistration("PROBE", [] { probeQueue.free(); });

TEST_F(FrameModule, UnloadEmptiesTheModuleQueues) {
  for (int i = 1; i <= 3; ++i) {
    probeQueue.n = i;
    probeQueue.add();
  }
  // Makes sure there is something to empty; otherwise the 0 after the unload would prove nothing.
  ASSERT_EQ(probeQueue.records(), 3u);
  moduleUnload();
  EXPECT_EQ(probeQueue.records(), 0u);
  moduleLoad();
}

// Other code may rely on the position of each field, so the test checks raw offsets as well as
// values. A field inserted, resized or padded moves the later ones and fails here.
TEST_F(FrameModule, SalaryAverageBlockStartsBlankAndKeepsItsByteLayout) {
  LOCGRPPRS.F_FIN = 123;
  // Text longer than the field is cut to its width: 4 characters of "CPTLONGER" are "CPTL".
  setPrsText(LOCGRPPRS.CPTPAG, 4, "CPTLONGER");
  EXPECT_EQ(prsText(LOCGRPPRS.CPTPAG, 4), "CPTL");
  clearPrsBlock(LOCGRPPRS);
  std::int32_t fin = LOCGRPPRS.F_FIN;  // packed fields are read by value, never by reference
  EXPECT_EQ(fin, 0);
  // A cleared text field holds blanks, not zero bytes, while numbers go back to 0.
  EXPECT_EQ(prsText(LOCGRPPRS.TIPPOREXC, 4), "    ");
  // A double written at its offset is read back from the same bytes (offset 32: VLRSUB).
  LOCGRPPRS.VLRSUB = 2.5;
  double raw = 0;
  std::memcpy(&raw, reinterpret_cast<const unsigned char*>(&LOCGRPPRS) + 32, sizeof raw);
  EXPECT_EQ(raw, 2.5);
  std::int32_t last = 0;
  LOCGRPPRS.FECHASALARIO = 81605;
  // Offset 129 is no multiple of 4, so the number is copied byte by byte; reading it through an
  // int pointer would be a misaligned access.
  std::memcpy(&last, reinterpret_cast<const unsigned char*>(&LOCGRPPRS) + 129, sizeof last);
  EXPECT_EQ(last, 81605);
}

}  // namespace
}  // namespace tobra::frame
