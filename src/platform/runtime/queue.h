#pragma once
// In-memory queues of the runtime: a record buffer plus an ordered list of entries.
//
// A queue object is its own entry buffer (it derives from the entry type), so a caller fills
// q.FIELD and then adds, or reads an entry into q.FIELD and then looks at it. Entries are
// copies of the buffer. Keyed operations name the key fields as pointers to members; only ==
// and < are needed on those fields.
//
// Queues hold thousands of entries (employees, novelties, calendar periods) and are looked up by
// key inside the employee and concept loops. To keep those look-ups cheap the queue remembers
// the key fields it is known to be ordered by (after a keyed sort or keyed insertions) and then
// answers a look-up on those fields, or on a leading part of them, by binary search; every
// operation that could break that order either checks it locally or forgets it, so a look-up
// falls back to a linear scan and is always correct.

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <numeric>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/runtime/blank.h"

namespace tobra::rt {

inline constexpr int kQueueEntryNotFound = 30;  // error code of a failed get (also put/del with no entry)
inline constexpr int kQueueDuplicateKey = 40;   // error code of addUnique when the key is present

template <class E>
class Queue : public E {
 public:
  using Entry = E;

  // The buffer starts out as an empty record (numbers 0, texts empty).
  Queue() : E() {}

  E& buffer() noexcept { return *this; }
  const E& buffer() const noexcept { return *this; }

  void clearBuffer() { clearToBlank(buffer()); }

  // Removes every entry; the buffer keeps its values. Most queues are emptied and filled again
  // for every employee or concept with a few entries, so a small queue keeps its storage for the
  // next load instead of giving it back and growing it again entry by entry; a large one (the
  // employees of the run) gives it back, so the memory of a run stays flat.
  void free() {
    if (queueRows_.capacity() * sizeof(E) <= kKeptStorageBytes)
      queueRows_.clear();
    else
      std::vector<E>().swap(queueRows_);
    queuePointer_ = 0;
    forgetOrder();
  }

  std::size_t records() const noexcept { return queueRows_.size(); }

  // Copies entry n (1-based) into the buffer. Out of range: kQueueEntryNotFound, and neither
  // the buffer nor the last-read position change.
  int get(std::size_t n) {
    if (n == 0 || n > queueRows_.size()) return kQueueEntryNotFound;
    buffer() = queueRows_[n - 1];
    queuePointer_ = n;
    return 0;
  }

  // Finds the first entry (in queue order) whose key fields equal the buffer's current values,
  // copies it into the buffer and makes it the last-read entry.
  template <class... M>
  int getKey(M E::*... keys) {
    static_assert(sizeof...(M) >= 1, "getKey needs at least one key field");
    const E& probe = buffer();
    std::size_t at = queueRows_.size();
    if (orderCovers(keyIds(keys...))) {
      auto it = std::lower_bound(queueRows_.begin(), queueRows_.end(), probe,
                                 [&](const E& row, const E& p) { return keyLess(row, p, keys...); });
      if (it != queueRows_.end() && keyEqual(*it, probe, keys...))
        at = static_cast<std::size_t>(it - queueRows_.begin());
    } else {
      auto it = std::find_if(queueRows_.begin(), queueRows_.end(),
                             [&](const E& row) { return keyEqual(row, probe, keys...); });
      at = static_cast<std::size_t>(it - queueRows_.begin());
    }
    if (at == queueRows_.size()) return kQueueEntryNotFound;
    buffer() = queueRows_[at];
    queuePointer_ = at + 1;
    return 0;
  }

  // Appends a copy of the buffer.
  void add() {
    queueRows_.push_back(buffer());
    queuePointer_ = queueRows_.size();
    if (hasOrder() && queueRows_.size() > 1 && !inOrderAt(queueRows_.size() - 1)) forgetOrder();
  }

  // Inserts a copy of the buffer in ascending key order, after the entries with an equal key.
  template <class... M>
  void addSorted(M E::*... keys) {
    static_assert(sizeof...(M) >= 1, "addSorted needs at least one key field");
    insertByKey(false, keys...);
  }

  // Like addSorted, but when an entry with the same key is present nothing is added and
  // kQueueDuplicateKey is returned (buffer and last-read position unchanged).
  template <class... M>
  int addUnique(M E::*... keys) {
    static_assert(sizeof...(M) >= 1, "addUnique needs at least one key field");
    return insertByKey(true, keys...);
  }

  // Stores the buffer over the entry last read or added.
  int put() {
    if (queuePointer_ == 0) return kQueueEntryNotFound;
    const std::size_t at = queuePointer_ - 1;
    queueRows_[at] = buffer();
    if (hasOrder() && !inOrderAt(at)) forgetOrder();
    return 0;
  }

  // Deletes the entry last read or added; afterwards there is no last entry.
  int del() {
    if (queuePointer_ == 0) return kQueueEntryNotFound;
    queueRows_.erase(queueRows_.begin() + static_cast<std::ptrdiff_t>(queuePointer_ - 1));
    queuePointer_ = 0;
    return 0;
  }

  // Position (1-based) of the entry last read or added; 0 when there is none.
  std::size_t pointer() const noexcept { return queuePointer_; }

  // Stable ascending sort on the given fields, the first one most significant. The entry last
  // read stays the last-read entry at its new position.
  template <class... M>
  void sort(M E::*... keys) {
    static_assert(sizeof...(M) >= 1, "sort needs at least one key field");
    stableSortRows([&](const E& a, const E& b) { return keyLess(a, b, keys...); });
    rememberOrder(keys...);
  }

  // Stable sort with the caller's strict "comes before" comparator (for example descending).
  template <class F>
  void sortBy(F less) {
    stableSortRows([&](const E& a, const E& b) { return static_cast<bool>(less(a, b)); });
    forgetOrder();
  }

  const std::vector<E>& entries() const noexcept { return queueRows_; }

 private:
  // Identity of a key field: its place in the record and its type.
  struct KeyId {
    std::ptrdiff_t offset;
    const std::type_info* type;
    bool operator==(const KeyId& other) const {
      return offset == other.offset && (type == other.type || *type == *other.type);
    }
  };

  // The key fields the entries are known to be in ascending order by, with their comparator.
  struct KnownOrder {
    std::vector<KeyId> keys;
    std::function<bool(const E&, const E&)> less;
  };

  // The storage an emptied queue keeps for its next load.
  static constexpr std::size_t kKeptStorageBytes = 32 * 1024;

  static bool keyLess(const E&, const E&) { return false; }

  template <class M, class... R>
  static bool keyLess(const E& a, const E& b, M E::*key, R E::*... rest) {
    if (a.*key < b.*key) return true;
    if (b.*key < a.*key) return false;
    return keyLess(a, b, rest...);
  }

  template <class... M>
  static bool keyEqual(const E& a, const E& b, M E::*... keys) {
    return ((a.*keys == b.*keys) && ...);
  }

  template <class M>
  KeyId keyId(M E::*key) const {
    const E& b = buffer();
    const auto* base = reinterpret_cast<const char*>(std::addressof(b));
    const auto* field = reinterpret_cast<const char*>(std::addressof(b.*key));
    return KeyId{field - base, &typeid(M)};
  }

  template <class... M>
  std::array<KeyId, sizeof...(M)> keyIds(M E::*... keys) const {
    return {keyId(keys)...};
  }

  bool hasOrder() const noexcept { return static_cast<bool>(queueOrder_.less); }

  void forgetOrder() {
    queueOrder_.keys.clear();  // keeps its storage: the order is known again at the next load
    queueOrder_.less = nullptr;
  }

  template <class... M>
  void rememberOrder(M E::*... keys) {
    const auto ids = keyIds(keys...);
    queueOrder_.keys.assign(ids.begin(), ids.end());
    queueOrder_.less = [keys...](const E& a, const E& b) { return keyLess(a, b, keys...); };
  }

  // True when the entries are known to be ordered by the given fields: they are the known
  // order's fields or a leading part of them.
  template <std::size_t N>
  bool orderCovers(const std::array<KeyId, N>& ids) const {
    if (!hasOrder() || ids.size() > queueOrder_.keys.size()) return false;
    return std::equal(ids.begin(), ids.end(), queueOrder_.keys.begin());
  }

  // Entry i is in place under the known order with respect to its neighbours.
  bool inOrderAt(std::size_t i) const {
    const auto& less = queueOrder_.less;
    if (i > 0 && less(queueRows_[i], queueRows_[i - 1])) return false;
    if (i + 1 < queueRows_.size() && less(queueRows_[i + 1], queueRows_[i])) return false;
    return true;
  }

  template <class... M>
  int insertByKey(bool unique, M E::*... keys) {
    const E& probe = buffer();
    const auto ids = keyIds(keys...);
    auto less = [&](const E& a, const E& b) { return keyLess(a, b, keys...); };

    bool ordered = orderCovers(ids);
    if (!ordered && std::is_sorted(queueRows_.begin(), queueRows_.end(), less)) {
      rememberOrder(keys...);
      ordered = true;
    }

    std::size_t at = 0;
    if (ordered && (queueRows_.empty() || !less(probe, queueRows_.back()))) {
      // Entries loaded in key order: the new one goes last (where the search below would put
      // it), and the queue is still in order.
      if (unique && !queueRows_.empty() && keyEqual(queueRows_.back(), probe, keys...))
        return kQueueDuplicateKey;
      at = queueRows_.size();
    } else if (ordered) {
      auto it = std::upper_bound(queueRows_.begin(), queueRows_.end(), probe, less);
      if (unique && it != queueRows_.begin() && keyEqual(*std::prev(it), probe, keys...))
        return kQueueDuplicateKey;
      at = static_cast<std::size_t>(it - queueRows_.begin());
    } else {
      // Entries out of key order: place the new one before the first entry with a greater
      // key, which is where it goes in a queue that is in order.
      if (unique && std::any_of(queueRows_.begin(), queueRows_.end(),
                                [&](const E& row) { return keyEqual(row, probe, keys...); }))
        return kQueueDuplicateKey;
      auto it = std::find_if(queueRows_.begin(), queueRows_.end(),
                             [&](const E& row) { return less(probe, row); });
      at = static_cast<std::size_t>(it - queueRows_.begin());
    }

    queueRows_.insert(queueRows_.begin() + static_cast<std::ptrdiff_t>(at), probe);
    queuePointer_ = at + 1;

    // Inserting by a leading part of the known order's fields may break the full order; the
    // order by the fields just used still holds then.
    if (hasOrder() && !inOrderAt(at)) {
      if (ordered)
        rememberOrder(keys...);
      else
        forgetOrder();
    }
    return 0;
  }

  // Stable sort through a permutation, so that the last-read entry can be followed.
  template <class Less>
  void stableSortRows(Less less) {
    const std::size_t n = queueRows_.size();
    if (n < 2) return;
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return less(queueRows_[x], queueRows_[y]); });
    std::vector<E> sorted;
    sorted.reserve(n);
    std::size_t newPointer = 0;
    for (std::size_t k = 0; k < n; ++k) {
      sorted.push_back(std::move(queueRows_[order[k]]));
      if (queuePointer_ != 0 && order[k] == queuePointer_ - 1) newPointer = k + 1;
    }
    queueRows_.swap(sorted);
    queuePointer_ = newPointer;
  }

  std::vector<E> queueRows_;
  std::size_t queuePointer_ = 0;
  KnownOrder queueOrder_;
};

}  // namespace tobra::rt
