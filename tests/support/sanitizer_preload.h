// Under AddressSanitizer the library needs its runtime loaded first in a process that loads it
// as an extension (the sqlite3 shell, Python): the runtime the calling test process runs on.
#pragma once

#include <fstream>
#include <string>

namespace tobra::test {

// "LD_PRELOAD=<the runtime> ASAN_OPTIONS=detect_leaks=0 " to put before a shell command; empty
// when the test process does not run under the sanitizer.
inline std::string sanitizerPreload() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const std::size_t at = line.find('/');
    if (at != std::string::npos && line.find("libasan.so") != std::string::npos)
      return "LD_PRELOAD=" + line.substr(at) + " ASAN_OPTIONS=detect_leaks=0 ";
  }
  return {};
}

}  // namespace tobra::test
