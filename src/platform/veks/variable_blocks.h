// Blocks of concept variables kept per run and concept by the calculation procedures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/veks/call_log.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/settings.h"

namespace tobra::veks {

// Blocks of concept variables as a calculation procedure took them into its fields, kept per run
// and concept: the variables do not depend on the employee, so the block read for the first
// employee of a concept is copied into the fields of every later one instead of being read and
// converted again. The memo of each block is the calling thread's own and is forgotten whenever
// the run caches are (each run entry, a write to the concept variables, the settings or the
// legal values within the run). Nothing is kept while the call log is on (the log shows every
// read), when a read of the block failed or when the run caches were forgotten meanwhile.
template <class Block>
class VariableBlockMemo {
 public:
  // The block kept for `conceptCode` in this run; nullptr when it is to be read.
  const Block* find(std::string_view conceptCode) {
    if (callLogOn()) return nullptr;
    forgetIfStale(runCacheGeneration());
    for (const auto& [code, block] : entries_)
      if (code == conceptCode) return &block;
    return nullptr;
  }
  // What a read of a block needs to know when it ends: whether the block may be kept.
  struct Reading {
    unsigned long generation = runCacheGeneration();
    std::uint64_t failures = readFailures();
  };
  // Keeps `block`, read for `conceptCode` since `reading` began, unless it may not be kept.
  void keep(std::string_view conceptCode, const Reading& reading, Block block) {
    if (callLogOn() || readFailures() != reading.failures ||
        runCacheGeneration() != reading.generation)
      return;
    forgetIfStale(reading.generation);
    entries_.emplace_back(std::string(conceptCode), std::move(block));
  }

 private:
  void forgetIfStale(unsigned long generation) {
    if (generation == generation_) return;
    entries_.clear();
    generation_ = generation;
  }
  unsigned long generation_ = 0;
  std::vector<std::pair<std::string, Block>> entries_;
};

// A block type `Name` over the fields of a `Target` named by the entries of `LIST(V)`: FIELD
// declares each field's copy in the block, SAVE copies it from the target `t` into `block`, LOAD
// from the block into `t`.
#define VEKS_VARIABLE_BLOCK(Name, Target, LIST, FIELD, SAVE, LOAD) \
  struct Name {                                                    \
    LIST(FIELD)                                                    \
    static Name of(const Target& t) {                              \
      Name block;                                                  \
      LIST(SAVE)                                                   \
      return block;                                                \
    }                                                              \
    void into(Target& t) const { LIST(LOAD) }                      \
  };

// Takes the block `Block` of `conceptCode` into `target`: from the run's memo when the block was
// read for the concept already, otherwise by `read`, which fills `target`, whose fields are then
// kept (`Block::of(target)` saves them, `Block::into(target)` puts them back).
template <class Block, class Target, class Read>
void takeBlock(std::string_view conceptCode, Target& target, Read read) {
  static thread_local VariableBlockMemo<Block> memo;
  if (const Block* kept = memo.find(conceptCode)) {
    kept->into(target);
    return;
  }
  const typename VariableBlockMemo<Block>::Reading reading;
  read();
  memo.keep(conceptCode, reading, Block::of(target));
}

}  // namespace tobra::veks
