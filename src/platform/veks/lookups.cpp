/*
 * Answers keyed lookups from TRC, TGE, EMV and the DTS/DTX pair. Three of them keep their results
 * in process-wide caches, guarded by mutexes, keyed by trimmed upper-case text and emptied
 * together by the registered hooks; employee variables are read on each call. Rows are read
 * through thread-local table instances, and O_TRAEDST_DTX then copies its row into the thread's
 * DTS or DTX buffer. A missing row is cached as an answer, while a failed read is not, so a later
 * call tries again. GLO:CIAUSR must hold the company before a structure lookup, since it is part
 * of the key.
 */
#include "platform/veks/read_failures.h"
#include "platform/veks/lookups.h"

#include <map>
#include <mutex>
#include <tuple>

#include "platform/data/globals.h"
#include "platform/data/tables/employee_vars.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/structure.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/settings.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

namespace {

// Indexes looked up in this run: company and index -> the index code (blank: not defined).
struct IndexCache {
  std::mutex mutex;
  std::map<std::pair<std::string, std::string>, std::string> codes;
};
// Built on the first call, so code that runs during another unit's static initialisation still
// finds a constructed cache.
IndexCache& indexCache() {
  static IndexCache c;
  return c;
}
// Index values positioned in this run: company, index and value (upper case) -> which table
// holds the row and the row itself.
struct ValueRow {
  // Doubles as the answer of O_TRAEDST_DTX; 0 here with inDtx false records that neither table has
  // the row.
  std::uint8_t inDts = 0;
  bool inDtx = false;
  DTS_Record dts;
  DTX_Record dtx;
};
struct ValueCache {
  std::mutex mutex;
  std::map<std::tuple<std::string, std::string, std::string>, ValueRow> rows;
};
ValueCache& valueCache() {
  static ValueCache c;
  return c;
}
// Generic-table values read in this run: table, code and field (upper case) -> the value.
struct GenericCache {
  std::mutex mutex;
  std::map<std::tuple<std::string, std::string, std::string>, double> values;
};
GenericCache& genericCache() {
  static GenericCache c;
  return c;
}
// Takes each lock in its own scope and releases it before the next, so it never holds two cache
// mutexes at once.
void forgetIndexes() {
  {
    IndexCache& c = indexCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.codes.clear();
  }
  {
    ValueCache& v = valueCache();
    std::lock_guard<std::mutex> lock(v.mutex);
    v.rows.clear();
  }
  GenericCache& g = genericCache();
  std::lock_guard<std::mutex> lock(g.mutex);
  g.values.clear();
}

// Reads the row of `value` of `index`: DTS first, then DTX of `company`. False when a read
// failed (traced and counted); the row is then not kept.
bool readValueRow(const std::string& company, const std::string& index, const std::string& value,
                  ValueRow& row) {
  static thread_local DTS_Table ownDts;
  static thread_local DTX_Table ownDtx;
  data::ErrorStateGuard keep;
  ownDts.clear();
  ownDts.INDICE = index;
  ownDts.CODIGO = value;
  int rc = ownDts.get(ownDts.DTSLLAVE);
  if (rc == data::kNoError) {
    row.inDts = 1;
    row.dts = ownDts.rec();
    return true;
  }
  // Only a missing DTS row leads on to DTX. Any other error stops here, or a DTX row could answer
  // for a DTS row that exists but could not be read.
  if (rc != data::kRecordNotFound) {
    traceReadFailure(" O_TRAEDST_DTX ERROR LEYENDO DTS " + std::to_string(rc) + " " +
                     data::errorText() + " " + data::fileError());
    return false;
  }
  ownDtx.clear();
  ownDtx.COMPANIA = company;
  ownDtx.INDICE = index;
  ownDtx.CODIGO = value;
  rc = ownDtx.get(ownDtx.DTXLLAVE);
  if (rc == data::kNoError) {
    row.inDtx = true;
    row.dtx = ownDtx.rec();
    return true;
  }
  if (rc != data::kRecordNotFound) {
    traceReadFailure(" O_TRAEDST_DTX ERROR LEYENDO DTX " + std::to_string(rc) + " " +
                     data::errorText() + " " + data::fileError());
    return false;
  }
  // Neither row exists, yet both reads worked: the caller caches the empty row and does not query
  // again.
  return true;
}
// The comma expression registers forgetIndexes with both hooks once, during static initialisation,
// and then yields true; the value itself carries no information.
const bool registered_ =
    (onVeksReset(&forgetIndexes), onRunCachesInvalidated(&forgetIndexes), true);

}  // namespace

std::string VERDTR(TextArg index) {
  (void)registered_;
  std::string result;
  const std::string wanted = rt::trim(index.view());
  if (!wanted.empty()) {
    const std::string company = rt::trim(GLO.CIAUSR.raw());
    const auto key = std::make_pair(rt::upper(company), rt::upper(wanted));
    IndexCache& c = indexCache();
    // Held through the database read as well, so threads that ask for the same new index together
    // cause one successful read while the others wait.
    std::lock_guard<std::mutex> lock(c.mutex);
    auto it = c.codes.find(key);
    if (it != c.codes.end()) {
      result = it->second;
    } else {
      static thread_local TRC_Table own;
      data::ErrorStateGuard keep;
      own.clear();
      own.COMPANIA = company;
      own.INDICE = wanted;
      int rc = own.get(own.TRCLLAVE);
      if (rc == data::kNoError) {
        result = rt::trim(own.INDICE.raw());
        c.codes.emplace(key, result);
      } else if (rc == data::kRecordNotFound) {
        c.codes.emplace(key, std::string());
      } else {
        traceReadFailure(" VERDTR ERROR LEYENDO TRC " + std::to_string(rc) + " " + data::errorText() +
                    " " + data::fileError());
      }
    }
  }
  VEKS_LOG("VERDTR", {logArg(index)}, result);
  return result;
}

double VERTGE(TextArg tableKey, TextArg code, TextArg fieldKey) {
  (void)registered_;
  double result = 0;
  const std::string table = rt::trim(tableKey.view());
  const std::string row = rt::trim(code.view());
  const std::string field = rt::trim(fieldKey.view());
  // A blank code is let through as part of the key; only a blank table or field skips the read and
  // gives 0.
  if (!table.empty() && !field.empty()) {
    const auto key = std::make_tuple(rt::upper(table), rt::upper(row), rt::upper(field));
    GenericCache& c = genericCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    auto it = c.values.find(key);
    if (it != c.values.end()) {
      result = it->second;
    } else {
      static thread_local TGE_Table own;
      data::ErrorStateGuard keep;
      own.clear();
      own.TABLA = table;
      own.CODIGO = row;
      own.CAMPO = field;
      const int rc = own.get(own.TGELLAVE);
      if (rc == data::kNoError || rc == data::kRecordNotFound) {
        if (rc == data::kNoError) {
          const double v = rt::toNumber(rt::trim(own.VALOR.raw()));
          result = rt::isFiniteNumber(v) ? v : 0.0;
        }
        // A missing row and a non-finite value are both kept as 0, so a row added during the run
        // is not seen until the caches are cleared.
        c.values.emplace(key, result);
      } else {
        traceReadFailure(" VERTGE ERROR LEYENDO TGE " + std::to_string(rc) + " " +
                         data::errorText() + " " + data::fileError());
      }
    }
  }
  VEKS_LOG("VERTGE", {logArg(tableKey), logArg(code), logArg(fieldKey)}, logArg(result));
  return result;
}

std::string O_VAREMP(TextArg employee, TextArg name, std::optional<std::uint8_t> flag) {
  std::string result;
  const std::string variable = rt::trim(name.view());
  if (!variable.empty()) {
    static thread_local EMV_Table own;
    data::ErrorStateGuard keep;
    own.clear();
    own.EMPLEADO = rt::trim(employee.view());
    own.VARIABLE_ = variable;
    const int rc = own.get(own.EMVLLAVE);
    if (rc == data::kNoError) {
      result = own.DATO.raw();
    } else if (rc != data::kRecordNotFound) {
      traceReadFailure(" O_VAREMP ERROR LEYENDO EMV " + std::to_string(rc) + " " +
                       data::errorText() + " " + data::fileError());
    }
  }
  VEKS_LOG("O_VAREMP", {logArg(employee), logArg(name), flag ? logArg(*flag) : std::string()},
           result);
  return result;
}

std::uint8_t O_TRAEDST_DTX(TextArg tableCode, TextArg value, TextArg fieldName) {
  (void)registered_;
  const std::string company = rt::trim(GLO.CIAUSR.raw());
  const std::string index = rt::upper(rt::trim(fieldName.view()));
  const std::string code = rt::trim(value.view());
  const auto key = std::make_tuple(rt::upper(company), index, rt::upper(code));
  ValueRow row;
  bool known = false;
  {
    ValueCache& c = valueCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    auto it = c.rows.find(key);
    if (it != c.rows.end()) {
      row = it->second;
      known = true;
    }
  }
  // The read runs without the lock, so two threads may load the same key at once; emplace keeps
  // the first row stored and each thread goes on with its own copy.
  if (!known && readValueRow(company, index, code, row)) {
    ValueCache& c = valueCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.rows.emplace(key, row);
  }
  // With answer 0 the DTS buffer keeps whatever it held before, so a caller may rely on DTS only
  // after an answer of 1. Clearing DTX keeps an earlier value's row from passing as this one's.
  if (row.inDts == 1) {
    DTS.rec() = row.dts;
  } else if (row.inDtx) {
    DTX.rec() = row.dtx;
  } else {
    DTX.clear();
  }
  VEKS_LOG("O_TRAEDST_DTX", {logArg(tableCode), logArg(value), logArg(fieldName)},
           logArg(row.inDts));
  return row.inDts;
}

}  // namespace tobra::veks
