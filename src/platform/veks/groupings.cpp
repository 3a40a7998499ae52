#include "platform/veks/read_failures.h"
#include "platform/veks/groupings.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/data/globals.h"
#include "platform/data/tables/groupings.h"
#include "platform/data/trace.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

namespace {

// An index over GLO:QCAD, rebuilt whenever the queue is no longer the one it was built from.
struct Index {
  std::unordered_map<std::string, double> factor;  // grouping '\n' concept -> factor
  std::unordered_set<std::string> groupings;
  const void* firstEntry = nullptr;
  std::size_t count = 0;
  bool built = false;
};
Index index;
bool loadFailed = false;

using rt::code;
std::string pairKey(std::string_view g, std::string_view c) { return code(g) + '\n' + code(c); }

// The key of a look-up, made in a buffer kept for the next one: the factor of a grouping is
// asked for every concept of every employee.
const std::string& lookupKey(std::string_view g, std::string_view c) {
  static thread_local std::string key;
  key.clear();
  rt::appendCode(key, g);
  key += '\n';
  rt::appendCode(key, c);
  return key;
}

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
    index.factor[pairKey(e.AGRUPACION.raw(), e.CONCEPTO.raw())] += memberFactor(e);
    index.groupings.insert(code(e.AGRUPACION.raw()));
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
  ensureIndex();
  auto it = index.factor.find(lookupKey(grouping, conceptCode));
  if (it == index.factor.end()) return std::nullopt;
  return it->second;
}

void groupingsChanged() { index = Index{}; }

bool groupingsLoadFailed() { return loadFailed; }

bool groupingHasMembers(std::string_view grouping) {
  if (rt::isBlank(grouping)) return false;
  ensureIndex();
  static thread_local std::string key;
  key.clear();
  rt::appendCode(key, grouping);
  return index.groupings.count(key) != 0;
}

}  // namespace tobra::veks
