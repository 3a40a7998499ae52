/*
 * Collects notices about concepts in one process-wide list, guarded by one mutex. Both public note
 * functions end in note(), which merges repeats, while readers get a copy and so hold no lock
 * afterwards.
 */
#include "platform/data/concept_notices.h"

#include <mutex>
#include <set>

#include "platform/runtime/text.h"

namespace tobra::data {

namespace {

// The set remembers who was counted; notice.employees keeps equal to its size.
struct Notice {
  ConceptNotice notice;
  std::set<std::string> employees;
};

std::mutex& noticesLock() {
  static std::mutex m;
  return m;
}

std::vector<Notice>& notices() {
  static std::vector<Notice> list;
  return list;
}

// The key is code, reason and `liquidated` together, so the same concept and reason noted both
// ways give two entries. The search is linear, which keeps the order of first noting.
void note(std::string_view conceptCode, std::string_view reason, std::string_view employee,
          bool liquidated) {
  const std::string code = rt::trim(conceptCode);
  const std::lock_guard<std::mutex> hold(noticesLock());
  std::vector<Notice>& list = notices();
  Notice* found = nullptr;
  for (Notice& n : list)
    if (n.notice.code == code && n.notice.reason == reason &&
        n.notice.liquidated == liquidated)
      found = &n;
  if (found == nullptr) {
    list.push_back({{code, std::string(reason), 0, liquidated}, {}});
    // Taken after push_back, which may move the list's elements.
    found = &list.back();
  }
  // insert reports true only for a new employee, so noting one twice counts 1.
  if (found->employees.insert(rt::trim(employee)).second) found->notice.employees += 1;
}

}  // namespace

void noteConceptNotLiquidated(std::string_view conceptCode, std::string_view reason,
                              std::string_view employee) {
  note(conceptCode, reason, employee, false);
}

void noteConceptLiquidatedWithNotice(std::string_view conceptCode, std::string_view reason,
                                     std::string_view employee) {
  note(conceptCode, reason, employee, true);
}

std::vector<ConceptNotice> conceptNotices() {
  const std::lock_guard<std::mutex> hold(noticesLock());
  std::vector<ConceptNotice> out;
  for (const Notice& n : notices()) out.push_back(n.notice);
  return out;
}

void clearConceptNotices() {
  const std::lock_guard<std::mutex> hold(noticesLock());
  notices().clear();
}

}  // namespace tobra::data
