#include "platform/veks/read_failures.h"
#include "platform/veks/settings.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/trace.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

namespace {

// A look-up key built without allocating: the code forms of its parts (trimmed both sides, upper
// case), separated, in a buffer on the stack (in a text only when it does not fit). Codes are
// plain ASCII as a rule and are folded in place; a part with other letters goes through the
// runtime's upper case.
class CodeKey {
 public:
  void add(std::string_view part) {
    if (n_ > 0) put('\x1f');
    std::size_t begin = 0, end = part.size();
    while (begin < end && part[begin] == ' ') ++begin;
    while (end > begin && part[end - 1] == ' ') --end;
    for (std::size_t i = begin; i < end; ++i) {
      const char ch = part[i];
      if (static_cast<unsigned char>(ch) >= 0x80) {
        // Letters beyond ASCII fold through the runtime's upper case, in a text.
        spill();
        long_.resize(long_.size() - (i - begin));
        long_ += rt::upper(part.substr(begin, end - begin));
        return;
      }
      put(ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch);
    }
  }
  std::string_view view() const {
    return spilled_ ? std::string_view(long_) : std::string_view(buf_, n_);
  }

 private:
  void put(char c) {
    if (!spilled_ && n_ < sizeof buf_) {
      buf_[n_++] = c;
      return;
    }
    spill();
    long_ += c;
  }
  void spill() {
    if (spilled_) return;
    long_.assign(buf_, n_);
    spilled_ = true;
  }

  char buf_[192];
  std::size_t n_ = 0;
  bool spilled_ = false;
  std::string long_;
};

// Text-keyed maps looked up with a string_view, without building a text.
// (Not noexcept: the map then keeps each key's hash instead of hashing it again on every probe.)
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

// The four arguments of a concept-variable look-up exactly as passed, and a look-up kept with
// them side by side, their lengths and its hash, found part by part without joining them.
struct AskedParts {
  std::string_view part[4];
};

// The four lengths in one word (each below 65536: longer parts are looked up without keeping).
inline std::uint64_t packedLengths(const AskedParts& a) {
  std::uint64_t w = 0;
  for (std::string_view p : a.part) w = (w << 16) | p.size();
  return w;
}
inline bool keepable(const AskedParts& a) {
  for (std::string_view p : a.part)
    if (p.size() > 0xFFFF) return false;
  return true;
}


// n bytes at a and at b are the same, in a few word loads (the parts are short).
inline bool sameBytes(const char* a, const char* b, std::size_t n) {
  std::uint64_t x, y;
  while (n >= 8) {
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) return false;
    a += 8;
    b += 8;
    n -= 8;
  }
  if (n >= 4) {
    std::uint32_t u, v;
    std::memcpy(&u, a, 4);
    std::memcpy(&v, b, 4);
    if (u != v) return false;
    a += 4;
    b += 4;
    n -= 4;
  }
  for (; n > 0; --n)
    if (*a++ != *b++) return false;
  return true;
}

struct AskedHash {
  // The parts hashed inline, eight bytes at a time, each closed by its length.
  static std::size_t mix(std::size_t h, std::uint64_t w) {
    h = (h ^ w) * 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 29);
  }
  static std::size_t mix(std::size_t h, std::string_view s) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      std::uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      h = mix(h, w);
    }
    // The last bytes (fewer than eight) in at most three loads, and the length.
    std::uint64_t tail = s.size();
    const char* p = s.data() + i;
    std::size_t rest = s.size() - i;
    if (rest >= 4) {
      std::uint32_t w;
      std::memcpy(&w, p, 4);
      tail = (tail << 32) ^ w;
      p += 4;
      rest -= 4;
    }
    if (rest >= 2) {
      std::uint16_t w;
      std::memcpy(&w, p, 2);
      tail = (tail << 16) ^ w;
      p += 2;
      rest -= 2;
    }
    if (rest == 1) tail = (tail << 8) ^ static_cast<unsigned char>(*p);
    return mix(h, tail);
  }
  std::size_t operator()(const AskedParts& a) const noexcept {
    std::size_t h = 0xcbf29ce484222325ull;
    for (std::string_view p : a.part) h = mix(h, p);
    return h;
  }
};
// The look-ups made so far, in a table of open addressing (a power of two of slots, at most half
// of them used): a probe compares the kept hash and lengths first and the bytes only on a match,
// with no division and no node to follow.
class AskedTable {
 public:
  // What the look-up found (nullptr: not configured); false when it was not made before.
  bool find(const AskedParts& a, std::size_t hash, const std::string*& found) const {
    if (slots_.empty()) return false;
    const std::uint64_t lengths = packedLengths(a);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (!s.used) return false;
      if (s.hash == hash && s.lengths == lengths && same(s, a)) {
        found = s.found;
        return true;
      }
    }
  }
  void keep(const AskedParts& a, std::size_t hash, const std::string* found) {
    if (2 * (used_ + 1) > slots_.size()) grow();
    Slot s;
    s.used = true;
    s.hash = hash;
    s.lengths = packedLengths(a);
    s.found = found;
    for (std::string_view p : a.part) s.joined.append(p);
    place(std::move(s));
    ++used_;
  }

 private:
  struct Slot {
    bool used = false;
    std::size_t hash = 0;
    std::uint64_t lengths = 0;  // packedLengths
    const std::string* found = nullptr;
    std::string joined;  // the parts one after the other
  };
  static bool same(const Slot& s, const AskedParts& a) {
    const char* j = s.joined.data();
    for (std::string_view p : a.part) {
      if (!sameBytes(j, p.data(), p.size())) return false;
      j += p.size();
    }
    return true;
  }
  void place(Slot&& s) {
    std::size_t i = s.hash & mask_;
    while (slots_[i].used) i = (i + 1) & mask_;
    slots_[i] = std::move(s);
  }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot());
    mask_ = slots_.size() - 1;
    for (Slot& s : old)
      if (s.used) place(std::move(s));
  }
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t used_ = 0;
};

using rt::code;

// The calendar values the library reads by slot, of one period.
struct PeriodRow {
  std::string conditioners[10];
  double variables[10] = {};
};

// The run's caches. Each map is valid only when its `loaded` flag is set.
struct RunCaches {
  unsigned long generation = 0;  // the run generation they were read in
  bool settingsLoaded = false;
  TextMap<std::string> settings;  // key code -> stored value
  bool dateFormatTraced = false;
  std::set<std::string> missingTraced;  // settings traced as not configured in this run
  std::uint8_t debug = 0;               // the run's "Liq:Debug"
  bool variablesLoaded = false;
  TextMap<std::string> variables;  // conceptCode|kind|subkey|name -> value
  // The arguments of the look-ups made so far, exactly as passed, and what they found (nullptr:
  // not configured): the same calls recur for every employee and skip the trimming and folding.
  AskedTable variablesAsAsked;
  bool legalLoaded = false;
  std::map<std::pair<std::string, std::string>, double> legal;  // (year, key code) -> value
  std::map<std::string, std::optional<PeriodRow>> periods;  // identity -> row (nullopt: none)
};

}  // namespace

// Each thread keeps its own caches, so a look-up takes no lock; invalidating them moves the
// run generation on, and a thread's caches are emptied the next time it looks into them.
std::atomic<unsigned long> runCacheGenerationCounter{1};

namespace {

RunCaches& caches() {
  // A plain pointer per thread: found without the guard of a thread object built on first use.
  thread_local RunCaches* c = nullptr;
  if (c == nullptr) {
    thread_local RunCaches own;
    c = &own;
  }
  const unsigned long g = runCacheGenerationCounter.load(std::memory_order_acquire);
  if (c->generation != g) {
    *c = RunCaches();
    c->generation = g;
  }
  return *c;
}

void resetCaches() {
  runCacheGenerationCounter.fetch_add(1, std::memory_order_acq_rel);
  GLO.QCVR.free();
}

const bool registered_ = (onVeksReset(&resetCaches), true);

// Reads every row of `table` in storage order with the table's own cursor (a private instance,
// so no buffer the procedures use is moved) and hands each row to `each`. A failure is traced
// always and answered false; the caller's pending error state is kept either way.
template <class T, class F>
bool readAll(T& table, std::string_view operation, F each) {
  data::ErrorStateGuard keep;
  const std::string name = table.name();
  int rc = table.sql("SELECT * FROM " + name + " ORDER BY " + name + ".rowid");
  if (rc == data::kNoError) {
    while ((rc = table.next()) == data::kNoError) each(table);
    if (rc == data::kNoCurrentRecord) return true;
  }
  traceReadFailure(" " + std::string(operation) + " ERROR LEYENDO " + name + " " +
              std::to_string(rc) + " " + data::errorText() + " " + data::fileError());
  return false;
}

bool loadSettings(RunCaches& c) {
  if (c.settingsLoaded) return true;
  TextMap<std::string> rows;
  VSV_Table t;
  if (!readAll(t, "LEERVSV", [&](VSV_Table& r) {
        rows.emplace(code(r.CLAVE.raw()), rt::rtrim(r.VALOR.raw()));
      }))
    return false;
  c.settings = std::move(rows);
  c.settingsLoaded = true;
  return true;
}

// The look-up key of a concept variable.
void variableKey(CodeKey& k, std::string_view conceptCode, std::string_view kind,
                 std::string_view subkey, std::string_view name) {
  k.add(conceptCode);
  k.add(kind);
  k.add(subkey);
  k.add(name);
}

bool loadVariables(RunCaches& c) {
  if (c.variablesLoaded) return true;
  TextMap<std::string> rows;
  rt::Queue<QCVR_Entry> copy;
  CVR_Table t;
  if (!readAll(t, "VARCPTGEN", [&](CVR_Table& r) {
        // emplace keeps the first row of a key: the lowest row number wins.
        CodeKey key;
        variableKey(key, r.CONCEPTO.raw(), r.RELACION.raw(), r.ARGUMENTO.raw(), r.VARIABLE_.raw());
        rows.emplace(std::string(key.view()), rt::rtrim(r.DATO.raw()));
        copy.CONCEPTO = r.CONCEPTO;
        copy.RELACION = r.RELACION;
        copy.ARGUMENTO = r.ARGUMENTO;
        copy.VARIABLE_ = r.VARIABLE_;
        copy.TP_VARIABLE = r.TP_VARIABLE;
        copy.DATO = r.DATO;
        copy.DESCRIPCION = r.DESCRIPCION;
        copy.REGLA = r.REGLA;
        copy.CDGCIA = r.CDGCIA;
        copy.add();
      }))
    return false;
  c.variables = std::move(rows);
  GLO.QCVR.free();
  for (const auto& e : copy.entries()) {
    GLO.QCVR.buffer() = e;
    GLO.QCVR.add();
  }
  c.variablesLoaded = true;
  return true;
}

// A year as the legal-value table stores it: four digits, zero-filled.
std::string yearText(double year) {
  double y = std::trunc(year);
  if (!std::isfinite(y) || y < 0 || y > 9999) return "";
  char b[8];
  std::snprintf(b, sizeof b, "%04d", static_cast<int>(y));
  return b;
}

bool loadLegal(RunCaches& c) {
  if (c.legalLoaded) return true;
  std::map<std::pair<std::string, std::string>, double> rows;
  ESSO_Table t;
  if (!readAll(t, "LEERESSO_P", [&](ESSO_Table& r) {
        std::string y = rt::trim(r.ANO.raw());
        if (!y.empty() && rt::toNumber(y) > 0) y = yearText(rt::toNumber(y));
        double v = std::isfinite(r.VALOR) ? r.VALOR : 0.0;
        rows.emplace(std::make_pair(y, code(r.CLAVE.raw())), v);
      }))
    return false;
  c.legal = std::move(rows);
  c.legalLoaded = true;
  return true;
}

// The calendar row of the run identity as it stands now, read by key with the library's own
// record buffer. nullptr when there is none or it cannot be read (a failure is traced and not
// remembered).
const PeriodRow* periodRow(RunCaches& c, std::string_view operation) {
  std::string id = code(GLO.TIPO_NOM.raw()) + '\x1f' + code(GLO.CLASE_NOM.raw()) + '\x1f' +
                   code(GLO.ANO.raw()) + '\x1f' + code(GLO.MES.raw()) + '\x1f' +
                   code(GLO.PRD.raw());
  auto it = c.periods.find(id);
  if (it != c.periods.end()) return it->second ? &*it->second : nullptr;

  data::ErrorStateGuard keep;
  CPR_Table t;
  t.clear();
  t.TIPO_NOM = GLO.TIPO_NOM;
  t.CLASE_NOM = GLO.CLASE_NOM;
  t.ANO = GLO.ANO;
  t.MES = GLO.MES;
  t.PERIODO = GLO.PRD;
  int rc = t.get(t.CPRLLAVE);
  if (rc == data::kRecordNotFound) {
    c.periods.emplace(id, std::nullopt);
    return nullptr;
  }
  if (rc != data::kNoError) {
    traceReadFailure(" " + std::string(operation) + " ERROR LEYENDO CPR " + std::to_string(rc) + " " +
                data::errorText() + " " + data::fileError());
    return nullptr;
  }
  PeriodRow row;
  const rt::Text<2>* cons[10] = {&t.CON_PER_01, &t.CON_PER_02, &t.CON_PER_03, &t.CON_PER_04,
                                 &t.CON_PER_05, &t.CON_PER_06, &t.CON_PER_07, &t.CON_PER_08,
                                 &t.CON_PER_09, &t.CON_PER_10};
  const double* vars[10] = {&t.VAR_PER_01, &t.VAR_PER_02, &t.VAR_PER_03, &t.VAR_PER_04,
                            &t.VAR_PER_05, &t.VAR_PER_06, &t.VAR_PER_07, &t.VAR_PER_08,
                            &t.VAR_PER_09, &t.VAR_PER_10};
  for (int i = 0; i < 10; ++i) {
    row.conditioners[i] = rt::rtrim(cons[i]->raw());
    row.variables[i] = std::isfinite(*vars[i]) ? *vars[i] : 0.0;
  }
  auto [pos, added] = c.periods.emplace(id, row);
  (void)added;
  return &*pos->second;
}

std::int32_t truncInt32(double v) {
  double t = std::trunc(v);
  if (!std::isfinite(t)) return 0;
  if (t >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (t <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(t);
}

std::string conditioner(std::int32_t slot, std::string_view operation) {
  if (slot < 1 || slot > 10) return "";
  RunCaches& c = caches();
  const PeriodRow* row = periodRow(c, operation);
  return row != nullptr ? row->conditioners[slot - 1] : std::string();
}

const std::string* storedVariable(TextArg conceptCode, TextArg kind, TextArg subkey,
                                  TextArg name) {
  RunCaches& c = caches();
  if (!loadVariables(c)) return nullptr;
  const AskedParts asked{{conceptCode.view(), kind.view(), subkey.view(), name.view()}};
  const std::string* found = nullptr;
  const std::size_t hash = AskedHash{}(asked);
  if (!c.variablesAsAsked.find(asked, hash, found)) {
    CodeKey key;
    variableKey(key, conceptCode.view(), kind.view(), subkey.view(), name.view());
    auto it = c.variables.find(key.view());
    if (it != c.variables.end()) found = &it->second;
    if (keepable(asked)) c.variablesAsAsked.keep(asked, hash, found);
  }
  return found;
}

std::string variable(std::string_view operation, TextArg conceptCode, TextArg kind, TextArg subkey,
                     TextArg name, std::uint8_t flag) {
  std::string result;
  if (const std::string* found = storedVariable(conceptCode, kind, subkey, name)) result = *found;
  VEKS_LOG(operation,
          {logArg(conceptCode), logArg(kind), logArg(subkey), logArg(name), logArg(flag)}, result);
  return result;
}

std::string legalValue(const std::string& year, const std::string& yearArg, TextArg key,
                       std::optional<std::uint8_t> b1, std::optional<std::uint8_t> b2) {
  std::string result = "0";
  {
    RunCaches& c = caches();
    if (!year.empty() && loadLegal(c)) {
      auto it = c.legal.find(std::make_pair(year, code(key.view())));
      if (it != c.legal.end()) result = rt::numberText(it->second);
    }
  }
  VEKS_LOG("LEERESSO_P",
          {yearArg, logArg(key), b1 ? logArg(*b1) : std::string(), b2 ? logArg(*b2) : std::string()},
          result);
  return result;
}

}  // namespace

static std::vector<void (*)()>& runCacheResets() {
  static std::vector<void (*)()> r;
  return r;
}

void onRunCachesInvalidated(void (*reset)()) { runCacheResets().push_back(reset); }

void setRunDebug(std::uint8_t on) { caches().debug = on; }

void invalidateRunCaches() {
  resetCaches();
  for (auto f : runCacheResets()) f();
}

namespace {
// The tables whose values the run caches hold: a write to one of them within the run (through
// the data library) forgets the caches, so nobody is paid on a value the run itself changed. The
// calendar (CPR) is not among them: a run keeps the periods as they stood when it began.
const bool watched_ = [] {
  for (const char* table : {"VSV", "CVR", "ESSO"}) data::watchWrites(table, &invalidateRunCaches);
  return true;
}();
}  // namespace

namespace {
std::string setting(TextArg key, std::string_view k, std::uint8_t flag, TextArg description,
                    TextArg type, const SettingDefault& def, TextArg extra1, TextArg extra2) {
  std::string result;
  {
    RunCaches& c = caches();
    const std::string* stored = nullptr;
    if (loadSettings(c)) {
      auto it = c.settings.find(k);
      if (it != c.settings.end()) stored = &it->second;
    }
    const bool blank = stored == nullptr || rt::isBlank(*stored);
    if (k == "SYS:FORMATFECHA") {
      // Statements of this engine compare dates as yyyymmdd texts: any other picture would
      // make every date comparison silently wrong.
      result = "@D12";
      if (!blank && code(*stored) != "@D12" && !c.dateFormatTraced) {
        c.dateFormatTraced = true;
        data::trace(" LEERVSV Sys:FormatFecha configurado " + *stored + " se usa @D12");
      }
    } else {
      result = blank ? def.text() : *stored;
      if (blank && c.debug != 0 && c.missingTraced.insert(std::string(k)).second)
        data::trace(" LEERVSV " + std::string(rt::rtrim(key.view())) + " NO CONFIGURADA, se usa " +
                    def.text());
    }
  }
  VEKS_LOG("LEERVSV",
          {logArg(key), logArg(flag), logArg(description), logArg(type), def.text(),
           logArg(extra1), logArg(extra2)},
          result);
  return result;
}
}  // namespace

SettingKey::SettingKey(std::string_view key) : text_(key), code_(veks::code(key)) {}

std::string LEERVSV(TextArg key, std::uint8_t flag, TextArg description, TextArg type,
                    SettingDefault def, TextArg extra1, TextArg extra2) {
  CodeKey k;
  k.add(key.view());
  return setting(key, k.view(), flag, description, type, def, extra1, extra2);
}

std::string LEERVSV(TextArg key, TextArg description, TextArg type, SettingDefault def) {
  return LEERVSV(key, 0, description, type, std::move(def), "", "");
}

std::string LEERVSV(const SettingKey& key, std::uint8_t flag, TextArg description, TextArg type,
                    SettingDefault def, TextArg extra1, TextArg extra2) {
  return setting(key.text(), key.code(), flag, description, type, def, extra1, extra2);
}

std::string LEERVSV(const SettingKey& key, TextArg description, TextArg type, SettingDefault def) {
  return setting(key.text(), key.code(), 0, description, type, def, "", "");
}

std::string VARCPTGEN(TextArg conceptCode, TextArg kind, TextArg subkey, TextArg name,
                      std::uint8_t flag) {
  return variable("VARCPTGEN", conceptCode, kind, subkey, name, flag);
}

const std::string* findConceptVariable(TextArg conceptCode, TextArg kind, TextArg subkey,
                                       TextArg name) {
  return storedVariable(conceptCode, kind, subkey, name);
}

std::string O_VARCPT(TextArg conceptCode, TextArg kind, TextArg subkey, TextArg name,
                     std::uint8_t flag) {
  return variable("O_VARCPT", conceptCode, kind, subkey, name, flag);
}

double LEERVRBTRB(std::uint8_t slot) {
  double result = 0.0;
  const double* vars[10] = {&EMP.VAR_TRA_01, &EMP.VAR_TRA_02, &EMP.VAR_TRA_03, &EMP.VAR_TRA_04,
                            &EMP.VAR_TRA_05, &EMP.VAR_TRA_06, &EMP.VAR_TRA_07, &EMP.VAR_TRA_08,
                            &EMP.VAR_TRA_09, &EMP.VAR_TRA_10};
  if (slot >= 1 && slot <= 10 && std::isfinite(*vars[slot - 1])) result = *vars[slot - 1];
  VEKS_LOG("LEERVRBTRB", {logArg(slot)}, logArg(result));
  return result;
}

std::int32_t LEERVRBSYS(std::int32_t slot) {
  std::int32_t result = 0;
  const double* vars[6] = {&VSY.VAR_SYS_01, &VSY.VAR_SYS_02, &VSY.VAR_SYS_03,
                           &VSY.VAR_SYS_04, &VSY.VAR_SYS_05, &VSY.VAR_SYS_06};
  if (slot >= 1 && slot <= 6) result = truncInt32(*vars[slot - 1]);
  VEKS_LOG("LEERVRBSYS", {logArg(slot)}, logArg(result));
  return result;
}

std::int32_t LEERVRBPRD(std::int32_t slot) {
  std::int32_t result = 0;
  if (slot >= 1 && slot <= 10) {
    RunCaches& c = caches();
    const PeriodRow* row = periodRow(c, "LEERVRBPRD");
    if (row != nullptr) result = truncInt32(row->variables[slot - 1]);
  }
  VEKS_LOG("LEERVRBPRD", {logArg(slot)}, logArg(result));
  return result;
}

std::string LEERCNDPRD(std::int32_t slot) {
  std::string result = conditioner(slot, "LEERCNDPRD");
  VEKS_LOG("LEERCNDPRD", {logArg(slot)}, result);
  return result;
}

std::uint8_t O_CONPER(std::uint8_t slot) {
  std::uint8_t result = 0;
  if (slot == 0) {
    result = 1;  // no conditioner: the conceptCode is liquidated in every period
  } else {
    const std::string c = code(conditioner(slot, "O_CONPER"));
    result = (!c.empty() && c != "N" && c != "0") ? 1 : 0;
    if (slot > 10 && caches().debug != 0)
      data::trace(" O_CONPER CONDICIONADOR " + std::to_string(slot) + " FUERA DE RANGO: no se liquida");
  }
  VEKS_LOG("O_CONPER", {logArg(slot)}, logArg(result));
  return result;
}

std::string LEERESSO_P(TextArg year, TextArg key, std::optional<std::uint8_t> b1,
                       std::optional<std::uint8_t> b2) {
  const std::string y = rt::trim(year.view());
  const double n = rt::toNumber(y);
  return legalValue(n > 0 ? yearText(n) : std::string(), year.str(), key, b1, b2);
}

std::string LEERESSO_P(double year, TextArg key, std::optional<std::uint8_t> b1,
                       std::optional<std::uint8_t> b2) {
  return legalValue(year > 0 ? yearText(year) : std::string(), logArg(year), key, b1, b2);
}

}  // namespace tobra::veks
