#include "platform/veks/read_failures.h"
#include "platform/veks/groupings.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/groupings.h"
#include "platform/data/trace.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

namespace {

// The members of one grouping: concept code -> factor, in code order.
using Members = std::vector<std::pair<std::string, double>>;

// Codes looked up by view: a look-up builds no key text.
struct CodeHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// An index over GLO:QCAD, rebuilt whenever the queue is no longer the one it was built from.
// Callers ask for one grouping over and over (its factor for each movement of the employee),
// so the grouping last asked for, as it was written, is kept with its members.
struct Index {
  std::unordered_map<std::string, Members, CodeHash, std::equal_to<>> groupings;
  const void* firstEntry = nullptr;
  std::size_t count = 0;
  bool built = false;
  bool hasLast = false;
  std::string lastGrouping;         // the grouping last asked for, as the caller wrote it
  const Members* last = nullptr;    // its members; nullptr when it has none
};
Index index;
bool loadFailed = false;

using rt::code;

double memberFactor(const QCAD_Entry& e) {
  double sign = rt::trim(e.SIGNO.raw()) == "+" ? 1.0 : -1.0;
  return sign * e.PORCENT / 100.0;
}

void ensureIndex() {
  const auto& entries = GLO.QCAD.entries();
  const void* first = entries.empty() ? nullptr : &entries.front();
  if (index.built && index.count == entries.size() && index.firstEntry == first) return;
  // Not loaded yet, or emptied since (the run entry empties it): load the members once.
  if (GLO.QCAD.records() == 0) O_CARGARCAD();
  first = entries.empty() ? nullptr : &entries.front();
  index = Index{};
  for (const auto& e : entries) {
    Members& members = index.groupings[code(e.AGRUPACION.raw())];
    std::string concept_ = code(e.CONCEPTO.raw());
    auto at = std::lower_bound(members.begin(), members.end(), concept_,
                               [](const auto& m, const std::string& c) { return m.first < c; });
    // A concept listed more than once counts with every row.
    if (at != members.end() && at->first == concept_)
      at->second += memberFactor(e);
    else
      members.emplace(at, std::move(concept_), memberFactor(e));
  }
  index.firstEntry = first;
  index.count = entries.size();
  index.built = true;
}

const bool registered = (onVeksReset([] {
                            index = Index{};
                            loadFailed = false;
                          }),
                          true);

// The members of `grouping` (not blank), nullptr when it has none.
const Members* membersOf(std::string_view grouping) {
  ensureIndex();
  if (index.hasLast && grouping == index.lastGrouping) return index.last;
  static thread_local std::string key;
  key.clear();
  rt::appendCode(key, grouping);
  auto it = index.groupings.find(std::string_view(key));
  index.last = it == index.groupings.end() ? nullptr : &it->second;
  index.lastGrouping.assign(grouping.data(), grouping.size());
  index.hasLast = true;
  return index.last;
}

}  // namespace

void O_CARGARCAD() {
  (void)registered;
  index = Index{};
  loadFailed = false;
  GLO.QCAD.free();
  // The library's own table instance: the caller's CAD buffer is not moved.
  static thread_local CAD_Table cad;
  int rc = cad.sql("SELECT * FROM CAD ORDER BY CAD.AGRUPACION, CAD.CONCEPTO");
  while (rc == data::kNoError && (rc = cad.next()) == data::kNoError) {
    GLO.QCAD.clearBuffer();
    GLO.QCAD.AGRUPACION = cad.AGRUPACION.raw();
    GLO.QCAD.CONCEPTO = cad.CONCEPTO.raw();
    GLO.QCAD.SIGNO = cad.SIGNO.raw();
    GLO.QCAD.PORCENT = cad.PORCENT;
    GLO.QCAD.add();
  }
  if (rc != data::kNoCurrentRecord) {
    // A failed read leaves no members: every grouping then sums 0, and the failure is traced.
    traceReadFailure(" O_CARGARCAD ERROR LEYENDO CAD " + std::to_string(data::errorCode()) + " " +
                data::errorText() + " " + data::fileError());
    GLO.QCAD.free();
    loadFailed = true;
  }
  VEKS_LOG("O_CARGARCAD", {}, std::to_string(GLO.QCAD.records()));
}

std::optional<double> groupingFactor(std::string_view grouping, std::string_view conceptCode) {
  if (rt::isBlank(grouping)) return std::nullopt;
  const Members* members = membersOf(grouping);
  if (members == nullptr) return std::nullopt;
  static thread_local std::string key;
  key.clear();
  rt::appendCode(key, conceptCode);
  auto at = std::lower_bound(members->begin(), members->end(), std::string_view(key),
                             [](const auto& m, std::string_view c) { return m.first < c; });
  if (at == members->end() || at->first != key) return std::nullopt;
  return at->second;
}

void groupingsChanged() { index = Index{}; }

bool groupingsLoadFailed() { return loadFailed; }

bool groupingHasMembers(std::string_view grouping) {
  if (rt::isBlank(grouping)) return false;
  return membersOf(grouping) != nullptr;
}

}  // namespace tobra::veks
