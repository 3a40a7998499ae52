#include "concepts/common/concept_variables.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "platform/data/globals.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/read_only_image.h"
#include "platform/runtime/text.h"
#include "platform/veks/call_log.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {

// One variable of one concept as this run read it, with its conversions made once. A read
// whose texts are known to be the same (see ResolvedConcept::Recent) takes only the answer,
// which lies in the variable's first cache line; the texts asked follow.
struct alignas(64) ResolvedVariable {
  std::string value;  // as VARCPTGEN answers it ("" when not configured)
  double number = 0.0;
  std::int32_t whole = 0;
  std::size_t hash = 0;
  std::string trimmed;       // the value trimmed both sides
  std::string code;          // the trimmed value in upper case
  std::string name;          // as asked
  std::string kind, subkey;  // as asked
};

namespace {

const char* kindText(VariableKind kind) { return kind == VariableKind::Grouping ? "Ag" : "No"; }

// The bytes of a part in 64-bit words (the parts are short: names of a few words).
inline std::uint64_t wordAt(const char* p, std::size_t n) {
  std::uint64_t w;
  if (n >= 8) {
    std::memcpy(&w, p, 8);
    return w;
  }
  // The last bytes (fewer than eight) in at most three loads of a fixed size.
  w = 0;
  unsigned shift = 0;
  if (n & 4) {
    std::uint32_t u;
    std::memcpy(&u, p, 4);
    w = u;
    p += 4;
    shift = 32;
  }
  if (n & 2) {
    std::uint16_t u;
    std::memcpy(&u, p, 2);
    w |= static_cast<std::uint64_t>(u) << shift;
    p += 2;
    shift += 16;
  }
  if (n & 1) w |= static_cast<std::uint64_t>(static_cast<unsigned char>(*p)) << shift;
  return w;
}

inline std::size_t mix(std::size_t h, std::uint64_t w) {
  h = (h ^ w) * 0x9e3779b97f4a7c15ull;
  return h ^ (h >> 29);
}

// The hash of a look-up within one concept: its three parts eight bytes at a time, each closed
// by its length.
std::size_t hashOf(std::string_view kind, std::string_view subkey, std::string_view name) {
  std::size_t h = 0xcbf29ce484222325ull;
  for (std::string_view part : {kind, subkey, name}) {
    for (std::size_t i = 0; i < part.size(); i += 8) h = mix(h, wordAt(part.data() + i, part.size() - i));
    h = mix(h, part.size());
  }
  return h;
}

// The same `n` bytes, compared a word at a time without a call.
inline bool sameBytes(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; i += 8)
    if (wordAt(a + i, n - i) != wordAt(b + i, n - i)) return false;
  return true;
}
inline bool same(const std::string& kept, std::string_view asked) {
  return kept.size() == asked.size() && sameBytes(kept.data(), asked.data(), asked.size());
}

// The variables of one concept asked so far in this run, found through a table of open
// addressing (entry index + 1 per slot, a power of two of slots, at most half of them used). The
// variables themselves lie side by side (a deque never moves what it holds), so a procedure's
// reads, employee after employee, touch a few cache lines.
struct ResolvedConcept {
  std::string code;  // as asked
  // A procedure asks with the same texts (its literals) employee after employee: the last
  // variable found through each address of a name, checked before it is taken. The slot keeps
  // the addresses and sizes asked, so a slot of another name is told apart without reaching the
  // variable; when all three texts lie in the program's read-only image (literals), their bytes
  // cannot have changed since they were first compared, and the same addresses are the same
  // texts. The table stays small enough to sit in the processor's nearest cache.
  struct Recent {
    const char* name = nullptr;
    const char* kind = nullptr;
    const char* subkey = nullptr;
    const ResolvedVariable* found = nullptr;
    std::uint32_t nameSize = 0;
    std::uint16_t kindSize = 0, subkeySize = 0;
    bool fixed = false;  // the three texts asked lie in read-only memory
  };
  static Recent recentOf(std::string_view kind, std::string_view subkey, std::string_view name,
                         const ResolvedVariable* v) {
    return {name.data(),
            kind.data(),
            subkey.data(),
            v,
            static_cast<std::uint32_t>(name.size()),
            static_cast<std::uint16_t>(kind.size()),
            static_cast<std::uint16_t>(subkey.size()),
            name.size() <= UINT32_MAX && kind.size() <= UINT16_MAX &&
                subkey.size() <= UINT16_MAX && rt::inReadOnlyImage(name) &&
                rt::inReadOnlyImage(kind) && rt::inReadOnlyImage(subkey)};
  }
  // The reads of one call of the procedure in the order it made them the first time: a call
  // usually asks the same variables in the same order, employee after employee, so the next
  // read is looked for at the cursor first, in memory that is read straight through. The cursor
  // goes back to the start each time the concept's procedure is entered again.
  static constexpr std::size_t kSequence = 512;
  std::vector<Recent> sequence;
  std::size_t cursor = 0;
  static constexpr std::size_t kRecent = 256;

  static bool matches(const Recent& r, std::string_view kind, std::string_view subkey,
                      std::string_view name) {
    if (r.name != name.data() || r.nameSize != name.size() || r.kindSize != kind.size() ||
        r.subkeySize != subkey.size())
      return false;
    if (r.fixed && r.kind == kind.data() && r.subkey == subkey.data()) return true;
    const ResolvedVariable& v = *r.found;
    return same(v.name, name) && same(v.kind, kind) && same(v.subkey, subkey);
  }
  // The read at the cursor, or the one after it (a read this call skipped), or the first one (the
  // procedure entered again with no other concept in between); nullptr otherwise.
  const ResolvedVariable* nextInSequence(std::string_view kind, std::string_view subkey,
                                         std::string_view name) {
    for (std::size_t at = cursor; at < sequence.size() && at < cursor + 2; ++at) {
      if (matches(sequence[at], kind, subkey, name)) {
        cursor = at + 1;
        return sequence[at].found;
      }
    }
    if (cursor > 1 && !sequence.empty() && matches(sequence[0], kind, subkey, name)) {
      cursor = 1;
      return sequence[0].found;
    }
    return nullptr;
  }
  // A read found another way: this call reads otherwise than the sequence goes on, so the rest
  // of the sequence is this call's reads from here (the calls of the later employees usually read
  // as this one does: a procedure that keeps a block of its variables per run reads fewer of
  // them after its first call).
  void extendSequence(std::string_view kind, std::string_view subkey, std::string_view name,
                      const ResolvedVariable* v) {
    if (cursor < sequence.size()) sequence.resize(cursor);
    if (sequence.size() >= kSequence) return;
    sequence.push_back(recentOf(kind, subkey, name, v));
    cursor = sequence.size();
  }

  static std::size_t recentSlot(std::string_view name) {
    const auto a = reinterpret_cast<std::uintptr_t>(name.data());
    return ((a >> 3) ^ (a >> 11) ^ name.size()) & (kRecent - 1);
  }
  const ResolvedVariable* recentFind(std::string_view kind, std::string_view subkey,
                                     std::string_view name) const {
    const Recent& r = recent[recentSlot(name)];
    if (r.found == nullptr || !matches(r, kind, subkey, name)) return nullptr;
    return r.found;
  }
  void remember(std::string_view kind, std::string_view subkey, std::string_view name,
                const ResolvedVariable* v) {
    recent[recentSlot(name)] = recentOf(kind, subkey, name, v);
  }

  const ResolvedVariable* find(std::size_t hash, std::string_view kind, std::string_view subkey,
                               std::string_view name) const {
    if (slots.empty()) return nullptr;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const std::uint32_t at = slots[i];
      if (at == 0) return nullptr;
      const ResolvedVariable& r = variables[at - 1];
      if (r.hash == hash && same(r.name, name) && same(r.kind, kind) && same(r.subkey, subkey))
        return &r;
    }
  }
  const ResolvedVariable* keep(ResolvedVariable&& r) {
    variables.push_back(std::move(r));
    if (2 * variables.size() > slots.size()) {
      slots.assign(slots.empty() ? 32 : 2 * slots.size(), 0);
      for (std::size_t k = 0; k < variables.size(); ++k) place(k);
    } else {
      place(variables.size() - 1);
    }
    return &variables.back();
  }

 private:
  void place(std::size_t k) {
    const std::size_t mask = slots.size() - 1;
    std::size_t i = variables[k].hash & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = static_cast<std::uint32_t>(k + 1);
  }

 public:
  // Last, so that the code, the cursor and the sequence share the object's first cache line.
  std::deque<ResolvedVariable> variables;
  std::vector<std::uint32_t> slots;
  Recent recent[kRecent];
};

// The calling thread's memo of the run: the variables of a concept do not depend on the
// employee, and the run reads the concept variables once, so each variable is resolved once per
// run and concept instead of looked up per employee. Forgotten whenever the run caches are (a
// run's entry, a write to the concept variables within the run).
struct Memo {
  unsigned long generation = 0;
  bool used = false;
  std::vector<std::unique_ptr<ResolvedConcept>> concepts;
  ResolvedConcept* last = nullptr;
  ResolvedConcept* recent[128] = {};  // by a hash of the code: the procedures take turns
};

ResolvedConcept& entered(Memo& memo, std::string_view code);

// The concept asked last in this thread and the run generation its memo belongs to: a plain
// pair that a read checks in line before it goes to the memo (which it mirrors).
struct LastConcept {
  ResolvedConcept* entry = nullptr;
  unsigned long generation = 0;
  // The entry's code, when it is eight bytes or shorter, as one word and its size: checked
  // without reaching the entry.
  std::uint64_t codeWord = 0;
  std::size_t codeSize = ~std::size_t{0};
};
thread_local LastConcept lastConcept;

// The memo of `code`; a concept other than the last one asked starts its reads' sequence over.
ResolvedConcept& resolvedConcept(std::string_view code) {
  static thread_local Memo memo;
  const unsigned long generation = veks::runCacheGeneration();
  if (!memo.used || memo.generation != generation) {
    memo.concepts.clear();
    memo.last = nullptr;
    for (auto& r : memo.recent) r = nullptr;
    memo.generation = generation;
    memo.used = true;
  }
  ResolvedConcept* c = memo.last;
  if (c == nullptr || !same(c->code, code)) {
    c = &entered(memo, code);
    c->cursor = 0;
  }
  lastConcept.entry = c;
  lastConcept.generation = generation;
  lastConcept.codeSize = c->code.size() <= 8 ? c->code.size() : ~std::size_t{0};
  lastConcept.codeWord = c->code.size() <= 8 ? wordAt(c->code.data(), c->code.size()) : 0;
  return *c;
}

// The same, answered in line when the concept is the one asked last within the same run caches.
inline ResolvedConcept& conceptOf(std::string_view code) {
  const LastConcept& last = lastConcept;
  if (last.codeSize == code.size() && last.generation == veks::runCacheGeneration() &&
      last.codeWord == wordAt(code.data(), code.size()))
    return *last.entry;
  return resolvedConcept(code);
}

ResolvedConcept& entered(Memo& memo, std::string_view code) {
  std::size_t h = 0;
  for (std::size_t i = 0; i < code.size(); i += 8) h = mix(h, wordAt(code.data() + i, code.size() - i));
  ResolvedConcept*& slot = memo.recent[mix(h, code.size()) & 127];
  if (slot != nullptr && same(slot->code, code)) return *(memo.last = slot);
  for (auto& c : memo.concepts)
    if (same(c->code, code)) return *(memo.last = slot = c.get());
  memo.concepts.push_back(std::make_unique<ResolvedConcept>());
  memo.concepts.back()->code = std::string(code);
  return *(memo.last = slot = memo.concepts.back().get());
}

// The variable of `code`, from the memo or resolved now (see resolved below).
[[gnu::noinline]] const ResolvedVariable* resolvedSlowly(std::string_view code,
                                                         std::string_view kind,
                                                         std::string_view subkey,
                                                         std::string_view name) {
  ResolvedConcept& c = conceptOf(code);
  if (const ResolvedVariable* r = c.nextInSequence(kind, subkey, name)) return r;
  if (const ResolvedVariable* r = c.recentFind(kind, subkey, name)) {
    c.extendSequence(kind, subkey, name, r);
    return r;
  }
  const std::size_t hash = hashOf(kind, subkey, name);
  if (const ResolvedVariable* r = c.find(hash, kind, subkey, name)) {
    c.remember(kind, subkey, name, r);
    c.extendSequence(kind, subkey, name, r);
    return r;
  }
  const std::uint64_t failures = veks::readFailures();
  const std::string* stored = veks::findConceptVariable(code, kind, subkey, name);
  if (veks::readFailures() != failures) return nullptr;
  ResolvedVariable r;
  r.hash = hash;
  r.kind = std::string(kind);
  r.subkey = std::string(subkey);
  r.name = std::string(name);
  if (stored != nullptr) r.value = *stored;
  r.whole = rt::toInt(r.value);
  r.number = rt::toNumber(r.value);
  r.trimmed = rt::trim(r.value);
  r.code = rt::upper(r.trimmed);
  const ResolvedVariable* kept = c.keep(std::move(r));
  c.remember(kind, subkey, name, kept);
  c.extendSequence(kind, subkey, name, kept);
  return kept;
}

// The variable of `code`, from the memo; nullptr when it must be asked of the library each
// time: with the call log on (so the log shows every read), or when the read failed. The read
// that comes next in the concept's sequence, asked with literals, is answered here in line; any
// other goes the longer way.
[[gnu::always_inline]] inline const ResolvedVariable* resolved(std::string_view code,
                                                              std::string_view kind,
                                                              std::string_view subkey,
                                                              std::string_view name) {
  if (veks::callLogOn()) return nullptr;
  const LastConcept& last = lastConcept;
  if (last.codeSize == code.size() && last.generation == veks::runCacheGeneration() &&
      last.codeWord == wordAt(code.data(), code.size())) {
    ResolvedConcept& c = *last.entry;
    if (c.cursor < c.sequence.size()) {
      const ResolvedConcept::Recent& r = c.sequence[c.cursor];
      if (r.fixed && r.name == name.data() && r.kind == kind.data() && r.subkey == subkey.data() &&
          r.nameSize == name.size() && r.kindSize == kind.size() && r.subkeySize == subkey.size()) {
        ++c.cursor;
        return r.found;
      }
    }
  }
  return resolvedSlowly(code, kind, subkey, name);
}

// The concept of the current concept entry, trimmed. The entry keeps its code right-trimmed, so
// only a code that starts with a blank needs trimming.
inline std::string_view currentConcept() {
  const std::string& raw = GLO.TAB_C.Concepto.raw();
  if (!raw.empty() && raw.front() != ' ') return raw;
  return rt::trimView(raw);
}

}  // namespace

std::string ConceptVariables::conceptCode() const {
  return fixed_.empty() ? rt::trim(GLO.TAB_C.Concepto.raw()) : fixed_;
}

const ResolvedVariable* ConceptVariables::find(std::string_view name, VariableKind kind) const {
  const std::string_view k = kindText(kind);
  if (!fixed_.empty()) return resolved(fixed_, k, k, name);
  return resolved(currentConcept(), k, k, name);
}

std::string conceptVariable(std::string_view conceptCode, std::string_view kind,
                            std::string_view subkey, std::string_view name, std::uint8_t flag) {
  if (const ResolvedVariable* r = resolved(conceptCode, kind, subkey, name)) return r->value;
  return veks::VARCPTGEN(conceptCode, kind, subkey, name, flag);
}

const std::string& ConceptVariables::kept(std::string value) const {
  return answers_.emplace_front(std::move(value));
}

const std::string& ConceptVariables::asRead(std::string_view name, VariableKind kind,
                                            std::uint8_t flag) const {
  if (const ResolvedVariable* r = find(name, kind)) return r->value;
  return kept(veks::VARCPTGEN(conceptCode(), kindText(kind), kindText(kind), name, flag));
}

const std::string& ConceptVariables::asRead(std::string_view name, std::string_view kind,
                                            std::string_view subkey) const {
  const std::string_view code = fixed_.empty() ? currentConcept() : std::string_view(fixed_);
  if (const ResolvedVariable* r = resolved(code, kind, subkey, name)) return r->value;
  return kept(veks::VARCPTGEN(code, kind, subkey, name, 0));
}

const std::string& ConceptVariables::trimmed(std::string_view name, VariableKind kind) const {
  if (const ResolvedVariable* r = find(name, kind)) return r->trimmed;
  return kept(rt::trim(asRead(name, kind)));
}

const std::string& ConceptVariables::code(std::string_view name, VariableKind kind) const {
  if (const ResolvedVariable* r = find(name, kind)) return r->code;
  return kept(rt::upper(trimmed(name, kind)));
}

std::int32_t ConceptVariables::whole(std::string_view name, VariableKind kind) const {
  if (const ResolvedVariable* r = find(name, kind)) return r->whole;
  return rt::toInt(asRead(name, kind));
}

std::uint8_t ConceptVariables::byte(std::string_view name, VariableKind kind) const {
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(whole(name, kind)) & 0xFFu);
}

double ConceptVariables::number(std::string_view name, VariableKind kind) const {
  if (const ResolvedVariable* r = find(name, kind)) return r->number;
  return rt::toNumber(asRead(name, kind));
}

double ConceptVariables::hundredths(std::string_view name, VariableKind kind) const {
  return rt::decDiv(number(name, kind), 100);
}

double ConceptVariables::thousandths(std::string_view name, VariableKind kind) const {
  return rt::decDiv(number(name, kind), 1000);
}

std::string orWhenBlank(std::string value, std::string_view fallback) {
  if (rt::isBlank(value)) return std::string(fallback);
  return value;
}

}  // namespace tobra::concepts
