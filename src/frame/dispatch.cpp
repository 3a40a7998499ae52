// CASE_: the dispatch of the current concept by its liquidation policy code.
#include "frame/dispatch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/run_context.h"
#include "concepts/common/procedure_call.h"
#include "concepts/employee/lq008/lq008.h"
#include "concepts/employee/lq010/lq010.h"
#include "concepts/employee/lq012/lq012.h"
#include "concepts/employee/lq027/lq027.h"
#include "concepts/employee/lq093/lq093.h"
#include "concepts/employee/lq094/lq094.h"
#include "concepts/generic/lq090/lq090.h"
#include "concepts/premiums/lq004/lq004.h"
#include "concepts/premiums/lq007/lq007.h"
#include "concepts/premiums/lq006/lq006.h"
#include "concepts/premiums/lq035/lq035.h"
#include "concepts/premiums/lq055/lq055.h"
#include "concepts/premiums/lq056/lq056.h"
#include "concepts/premiums/lq079/lq079.h"
#include "concepts/premiums/lq092/lq092.h"
#include "concepts/salary/lq001/lq001.h"
#include "concepts/salary/lq002/lq002.h"
#include "concepts/socialsecurity/lq021/lq021.h"
#include "concepts/socialsecurity/lq067/lq067.h"
#include "concepts/socialsecurity/lq081/lq081.h"
#include "concepts/socialsecurity/lq67c/lq67c.h"
#include "concepts/socialsecurity/lq67m/lq67m.h"
#include "concepts/socialsecurity/lq67s/lq67s.h"
#include "concepts/socialsecurity/lq67t/lq67t.h"
#include "concepts/sundays/lq029/lq029.h"
#include "concepts/sundays/lq030/lq030.h"
#include "concepts/sundays/lq29n/lq29n.h"
#include "concepts/transport/lq26a/lq26a.h"
#include "concepts/values/lq016/lq016.h"
#include "concepts/values/lq018/lq018.h"
#include "concepts/values/lq022/lq022.h"
#include "concepts/values/lq026/lq026.h"
#include "concepts/values/lq031/lq031.h"
#include "concepts/values/lq037/lq037.h"
#include "concepts/values/lq072/lq072.h"
#include "concepts/values/lq085/lq085.h"
#include "concepts/values/lq003/lq003.h"
#include "concepts/values/lq011/lq011.h"
#include "concepts/values/lq014/lq014.h"
#include "concepts/vacations/lq005/lq005.h"
#include "concepts/vacations/lq034/lq034.h"
#include "concepts/vacations/lq051/lq051.h"
#include "concepts/vacations/lq058/lq058.h"
#include "concepts/withholding/lq074/lq074.h"
#include "concepts/withholding/lq74a/lq74a.h"
#include "concepts/withholding/lq74p/lq74p.h"
#include "restriction/rcall.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/trace.h"
#include "platform/runtime/text.h"

namespace tobra::frame {

namespace {

struct DispatchRow {
  std::string_view code;
  Procedure procedure;
};

constexpr std::size_t kRows = 47;

// The codes in the order they are compared. Every row holds its procedure; a row emptied with
// setProcedure is treated as a code that names no procedure.
std::array<DispatchRow, kRows>& table() {
  static std::array<DispatchRow, kRows> rows{{
      {"LQ001", &concepts::LQ001}, {"LQ002", &concepts::LQ002}, {"LQ003", &concepts::LQ003}, {"LQ004", &concepts::LQ004},
      {"LQ005", &concepts::LQ005}, {"LQ006", &concepts::LQ006}, {"LQ007", &concepts::LQ007}, {"LQ008", &concepts::LQ008},
      {"LQ010", &concepts::LQ010}, {"LQ011", &concepts::LQ011}, {"LQ012", &concepts::LQ012}, {"LQ014", &concepts::LQ014},
      {"LQ016", &concepts::LQ016}, {"LQ018", &concepts::LQ018}, {"LQ021", &concepts::LQ021}, {"LQ022", &concepts::LQ022},
      {"LQ026", &concepts::LQ026}, {"LQ027", &concepts::LQ027}, {"LQ029", &concepts::LQ029}, {"LQ030", &concepts::LQ030},
      {"LQ031", &concepts::LQ031}, {"LQ034", &concepts::LQ034}, {"LQ035", &concepts::LQ035}, {"LQ037", &concepts::LQ037},
      {"LQ051", &concepts::LQ051}, {"LQ055", &concepts::LQ055}, {"LQ056", &concepts::LQ056}, {"LQ058", &concepts::LQ058},
      {"LQ067", &concepts::LQ067}, {"LQ072", &concepts::LQ072}, {"LQ074", &concepts::LQ074},
      {"LQ079", &concepts::LQ079},
      {"LQ081", &concepts::LQ081}, {"LQ085", &concepts::LQ085}, {"LQ090", &concepts::LQ090}, {"LQ092", &concepts::LQ092},
      {"LQ093", &concepts::LQ093}, {"LQ094", &concepts::LQ094}, {"LQ26A", &concepts::LQ26A}, {"LQ29N", &concepts::LQ29N},
      {"LQ67C", &concepts::LQ67C}, {"LQ67S", &concepts::LQ67S},
      {"LQ67M", &concepts::LQ67M}, {"LQ67T", &concepts::LQ67T},
      {"LQ74A", &concepts::LQ74A},
      {"LQ74P", &concepts::LQ74P},
      {"RCALL", &restriction::RCALL},
  }};
  return rows;
}

// Every concept of every employee is dispatched here, so a code is matched as one word: its
// bytes (at most eight) with the ASCII letters in upper case. The table's codes are capitals
// and digits, and the upper case of a byte beyond ASCII is never one of them, so such a code
// (like a longer one, an empty one or one holding a NUL byte) names no row: it packs to 0.
std::uint64_t packedCode(std::string_view code) {
  if (code.empty() || code.size() > 8) return 0;
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    auto c = static_cast<unsigned char>(code[i]);
    if (c == 0 || c >= 0x80) return 0;
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - ('a' - 'A'));
    word |= static_cast<std::uint64_t>(c) << (8 * i);
  }
  return word;
}

// The row of `code`: the policy code in upper case, trailing blanks dropped, compared whole
// (leading blanks are significant, so " LQ001" names nothing).
DispatchRow* rowFor(std::string_view code) {
  static const std::array<std::uint64_t, kRows> packed = [] {
    std::array<std::uint64_t, kRows> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = packedCode(table()[i].code);
    return out;
  }();
  const std::uint64_t key = packedCode(rt::rtrimView(code));
  if (key == 0) return nullptr;
  for (std::size_t i = 0; i < packed.size(); ++i)
    if (packed[i] == key) return &table()[i];
  return nullptr;
}

// The procedures that hand a concept to another one reach it through this table.
[[maybe_unused]] const bool lookupInstalled_ = (concepts::setProcedureLookup(&procedureFor), true);

}  // namespace

const std::vector<std::string_view>& policyCodes() {
  static const std::vector<std::string_view> codes = [] {
    std::vector<std::string_view> v;
    for (const DispatchRow& row : table()) v.push_back(row.code);
    return v;
  }();
  return codes;
}

Procedure procedureFor(std::string_view code) {
  const DispatchRow* row = rowFor(code);
  return row != nullptr ? row->procedure : nullptr;
}

bool procedureCalculates(std::string_view code) { return procedureFor(code) != nullptr; }

std::string_view dispatchedPolicy(std::string_view code) {
  const DispatchRow* row = rowFor(code);
  return row != nullptr && row->procedure != nullptr ? row->code : std::string_view();
}

bool setProcedure(std::string_view code, Procedure procedure, Procedure* previous) {
  DispatchRow* row = rowFor(code);
  if (row == nullptr) return false;
  if (previous != nullptr) *previous = row->procedure;
  row->procedure = procedure;
  return true;
}

ScopedProcedure::ScopedProcedure(std::string_view code, Procedure procedure) {
  DispatchRow* row = rowFor(code);
  if (row == nullptr) return;
  code_ = row->code;  // the table's own text outlives the caller's
  registered_ = setProcedure(code_, procedure, &previous_);
}

ScopedProcedure::~ScopedProcedure() {
  if (registered_) setProcedure(code_, previous_);
}

namespace {

std::string notFoundRow(std::string_view policy, std::string_view conceptCode) {
  return "Politica de Liquidacion " + rt::trim(policy) + " No encontrada Liquidacion Concepto " +
         std::string(conceptCode);
}

}  // namespace

void RunContext::traceConceptsWithoutProcedure() {
  // Every concept of the table whose policy names no procedure, once at the start of the run,
  // whatever filters would skip it later (a contribution concept without enrolments, say): the
  // trace says once what the run cannot liquidate.
  for (const TBC_Entry& entry : GLO.TAB_C.entries()) {
    if (procedureFor(entry.Pol_Period.raw()) != nullptr) continue;
    if (unbuiltTraced_.insert(rt::upper(rt::trim(entry.Pol_Period.raw())) + "/" +
                              entry.Concepto.str()).second)
      data::trace(notFoundRow(entry.Pol_Period.raw(), entry.Concepto.str()));
  }
}

namespace {

// The procedures that count the employee's years of service (the premiums and bonuses by
// seniority, the anniversary, the vacation entitlement and pay, the seniority class of the
// insurance quotas): in an employee's first liquidation they read his own seniority date,
// while the others prorate the first period from its first payable day (MOD.SENIORITY). The
// service premium (LQ092) is not one of them: it pays the semester actually worked, so its
// window starts at the hire whatever seniority an earlier contract left him.
bool countsService(std::string_view policy) {
  static constexpr std::array<std::string_view, 12> kService{
      "LQ004", "LQ005", "LQ006", "LQ007", "LQ034", "LQ035", "LQ051",
      "LQ055", "LQ056", "LQ058", "LQ079", "LQ67M"};
  const std::string_view code = dispatchedPolicy(policy);
  return std::find(kService.begin(), kService.end(), code) != kService.end();
}

// The seniority date in force while one procedure runs, and put back after it, however it ends.
class SeniorityForService {
 public:
  explicit SeniorityForService(bool service) : active_(service && MOD.SENIORITYMOVED != 0) {
    if (!active_) return;
    firstDay_ = EMP.F_ANTIGUEDAD;
    EMP.F_ANTIGUEDAD = MOD.SENIORITY;
  }
  ~SeniorityForService() {
    if (active_) EMP.F_ANTIGUEDAD = firstDay_;
  }
  SeniorityForService(const SeniorityForService&) = delete;
  SeniorityForService& operator=(const SeniorityForService&) = delete;

 private:
  bool active_;
  Day firstDay_ = 0;
};

}  // namespace

void RunContext::CASE_() {
  if (Procedure procedure = procedureFor(GLO.TAB_C.Pol_Period.raw())) {
    const SeniorityForService seniority(MOD.SENIORITYMOVED != 0 &&
                                        countsService(GLO.TAB_C.Pol_Period.raw()));
    procedure();
    return;
  }
  // Not an error for the run, and nothing is posted for the concept. The row is written once
  // per run for each policy and concept, whatever the trace settings (a policy the filters
  // put in place of the concept's own is met here first), not once per employee and concept:
  // the row says what the run cannot liquidate, which is the same for every employee, and a
  // row per employee would put thousands of copies of it in the trace of a large payroll (and
  // a write per employee and concept in its time). The report lists the concepts not
  // liquidated by name.
  if (unbuiltTraced_.insert(rt::upper(rt::trim(GLO.TAB_C.Pol_Period.raw())) + "/" +
                            GLO.TAB_C.Concepto.str()).second)
    data::trace(notFoundRow(GLO.TAB_C.Pol_Period.raw(), GLO.TAB_C.Concepto.str()));
}

}  // namespace tobra::frame
