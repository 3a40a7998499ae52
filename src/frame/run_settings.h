// The settings of a payroll run: one table of (key, type, description, default, field) read in
// order through the payroll function library at the start of every run.
#pragma once

#include <string>
#include <vector>

#include "frame/run_context.h"

namespace tobra::frame {

struct RunSetting {
  int number;               // position in the reading order (1..60)
  std::string key;          // "Liq:CajaCFF" is completed with the payroll type and class
  const char* type;         // "Alfanumerica" or "Numerica"
  const char* description;  // as passed to the settings store
  const char* fallback;     // the default
  void (*store)(RunContext& ctx, const std::string& value);  // into its field, with its conversion
};

// The whole table, in reading order (60 settings).
const std::vector<RunSetting>& runSettings();

// Reads settings `first`..`last` (numbers of the table) into the run context.
void readRunSettings(RunContext& ctx, int first, int last);

// "Liq:Debug" read again (per employee, and after the concept loop, since concept variables may
// have switched it), kept as at the run's start: the low byte of the integer.
std::uint8_t rereadDebug();

}  // namespace tobra::frame
