// Settings, conceptCode variables, numbered variables, period conditioners and yearly legal values.
//
// What a run reads many times (the settings store, the conceptCode variables, the legal values and
// the period-calendar rows) is read once per run into memory; `invalidateRunCaches` forgets it
// all and is called at every run entry (and at the library's start-up and shutdown), so a run
// always sees the data as it stood when it began. A read that fails is traced and answered
// with the absence value, but is never remembered: the next call reads again.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/veks/call_log.h"

namespace tobra::veks {

void invalidateRunCaches();
// A number that changes every time the run caches are invalidated (from any thread): what a
// caller works out from settings or concept variables and keeps is valid while it stays the same.
// Asked on every read of what the run keeps, so answered in line.
extern std::atomic<unsigned long> runCacheGenerationCounter;
inline unsigned long runCacheGeneration() {
  return runCacheGenerationCounter.load(std::memory_order_acquire);
}
// Registers a reset that invalidateRunCaches also runs: the per-run caches of other parts of
// the library (absence types, loaded absence windows, ...) are forgotten with these.
void onRunCachesInvalidated(void (*reset)());

// The run's debug switch ("Liq:Debug"), set by the run entry once it has read it: the library
// then traces settings that are not configured (once per key) and conditioner slots out of range.
// Invalidating the run caches sets it back to 0.
void setRunDebug(std::uint8_t on);

// The default of a setting: a text, or a number for "Numerica" settings (0 gives "0").
class SettingDefault {
 public:
  SettingDefault(const char* s) : text_(s != nullptr ? s : "") {}
  SettingDefault(std::string_view s) : text_(s) {}
  SettingDefault(const std::string& s) : text_(s) {}
  template <std::size_t N, bool F>
  SettingDefault(const rt::Text<N, F>& t) : text_(t.raw()) {}
  template <class N, std::enable_if_t<std::is_arithmetic_v<N>, int> = 0>
  SettingDefault(N v) : text_(rt::numberText(static_cast<double>(v))) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A setting key worked out once: its text as written and its code as it is matched (trimmed,
// upper case), for the look-ups a run repeats per employee or per concept:
//   static const veks::SettingKey kDebug("Liq:Debug");
//   LEERVSV(kDebug, "Visualizador O_LQD", "Numerica", 0);
class SettingKey {
 public:
  explicit SettingKey(std::string_view key);
  const std::string& text() const { return text_; }
  const std::string& code() const { return code_; }

 private:
  std::string text_;
  std::string code_;
};

// The setting `key` as text: the stored value right-trimmed (leading blanks kept) when the key
// is configured with a non-blank value, otherwise `def` as text. Keys match trimmed and without
// regard to case. The flag byte, description, type and the two trailing texts are logged only.
// "Sys:FormatFecha" always answers "@D12", the only date picture of this engine's statements.
std::string LEERVSV(TextArg key, std::uint8_t flag = 0, TextArg description = "",
                    TextArg type = "Alfanumerica", SettingDefault def = "", TextArg extra1 = "",
                    TextArg extra2 = "");
// The four-argument form of the same call: the flag byte passed as 0.
std::string LEERVSV(TextArg key, TextArg description, TextArg type, SettingDefault def);
// The same calls with a key worked out once.
std::string LEERVSV(const SettingKey& key, std::uint8_t flag = 0, TextArg description = "",
                    TextArg type = "Alfanumerica", SettingDefault def = "", TextArg extra1 = "",
                    TextArg extra2 = "");
std::string LEERVSV(const SettingKey& key, TextArg description, TextArg type, SettingDefault def);

// The conceptCode variable `name` of `conceptCode` for the relation `kind` and its qualifier `subkey`
// ("No"/"No", "Ag"/"Ag", "RS" + union relation, "RL" + labour relation, ...), right-trimmed;
// blank when not configured. Everything matches trimmed and without regard to case; with
// duplicate rows the first one stored wins. The flag byte is logged only.
std::string VARCPTGEN(TextArg conceptCode, TextArg kind, TextArg subkey, TextArg name,
                      std::uint8_t flag = 0);
std::string O_VARCPT(TextArg conceptCode, TextArg kind, TextArg subkey, TextArg name,
                     std::uint8_t flag = 0);
// The stored text VARCPTGEN would answer, without a copy and without a call-log entry: nullptr
// when the variable is not configured or the variables cannot be read (readFailures() then
// moves on). The text lives as long as the run caches: a caller that keeps the pointer or what
// it read forgets both when runCacheGeneration() moves on.
const std::string* findConceptVariable(TextArg conceptCode, TextArg kind, TextArg subkey,
                                       TextArg name);

// Worker variable `slot` (1..10) of the current employee buffer EMP; 0 for other slots.
double LEERVRBTRB(std::uint8_t slot);

// Numbered system variable `slot` (1..6, VSY:VAR_SYS_01..06 of the system-variables buffer) as a
// whole number, truncated toward zero and kept within 32 bits; 0 for other slots.
std::int32_t LEERVRBSYS(std::int32_t slot);

// Period variable `slot` (1..10) of the run identity's calendar row, truncated toward zero;
// 0 for other slots or when the row is missing.
std::int32_t LEERVRBPRD(std::int32_t slot);
// Period conditioner `slot` (1..10) of the run identity's calendar row, right-trimmed; blank for
// other slots or when the row is missing.
std::string LEERCNDPRD(std::int32_t slot);
// 1 when the concepts of conditioner `slot` are liquidated in the run's period, else 0:
// slot 0 always liquidates; slots 1..10 liquidate when the conditioner, trimmed and in upper
// case, is neither blank nor "N" nor "0"; any other slot, or a missing row, does not.
std::uint8_t O_CONPER(std::uint8_t slot);

// The yearly legal value `key` of `year` (a text "2026" or a number 2025) in the runtime's plain
// number form; "0" when missing. The two trailing bytes are logged only.
std::string LEERESSO_P(TextArg year, TextArg key, std::optional<std::uint8_t> b1 = std::nullopt,
                       std::optional<std::uint8_t> b2 = std::nullopt);
std::string LEERESSO_P(double year, TextArg key, std::optional<std::uint8_t> b1 = std::nullopt,
                       std::optional<std::uint8_t> b2 = std::nullopt);

}  // namespace tobra::veks
