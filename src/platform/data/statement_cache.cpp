/*
 * Moves prepared statements between a text's idle list and their loans: lending pops an idle one
 * or prepares another, giving back returns it, and the use stamp set on lending picks the shape to
 * evict.
 */
#include "platform/data/statement_cache.h"

namespace tobra::data {

void StatementLoan::giveBack() {
  if (!st_) return;
  st_->reset();
  // With four already idle the move is skipped, and the reset below finalizes the statement.
  if (from_ && from_->idle.size() < StatementCache::kMaxIdle) from_->idle.push_back(std::move(st_));
  st_.reset();
  from_.reset();
}

StatementLoan StatementCache::lend(const std::shared_ptr<CachedStatement>& from,
                                   std::string& error, int& errorNumber) {
  from->lastUse = ++clock_;
  if (!from->idle.empty()) {
    std::unique_ptr<Statement> st = std::move(from->idle.back());
    from->idle.pop_back();
    return StatementLoan(from, std::move(st));
  }
  std::unique_ptr<Statement> st = conn_.prepare(from->sql, error, errorNumber);
  if (!st) return {};
  if (!from->described) {
    from->readOnly = st->readOnly();
    from->described = true;
  }
  return StatementLoan(from, std::move(st));
}

// Scans every shape for the lowest stamp; a refused shape is never lent, so it stays at 0 and goes
// first.
void StatementCache::evictOldestShape() {
  auto oldest = shapes_.end();
  for (auto it = shapes_.begin(); it != shapes_.end(); ++it)
    if (oldest == shapes_.end() || it->second->lastUse < oldest->second->lastUse) oldest = it;
  // A statement of it still on loan lives on with its loan and is finalized when it comes back.
  if (oldest != shapes_.end()) shapes_.erase(oldest);
}

}  // namespace tobra::data
