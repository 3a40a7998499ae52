// The README's recipes, run as they are written there: every command of its sh blocks that
// starts with build/tobra or sqlite3 and every Python block, on a demo database of their own
// (the README's build/ paths stand for this build's files). A recipe that stops working, or
// that the README changes into one that does not work, fails here.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/sanitizer_preload.h"

#ifndef TOBRA_SOURCE_DIR
#error "the test needs the source tree (TOBRA_SOURCE_DIR)"
#endif

namespace tobra::host {
namespace {

namespace fs = std::filesystem;

struct Recipe {
  std::string language;  // "sh" or "python"
  std::string text;
};

// The recipes of the README: its sh commands for the command and the sqlite3 shell (a line
// ending in "\" goes on in the next) and its Python blocks whole.
std::vector<Recipe> recipes(const std::string& readme) {
  std::vector<Recipe> found;
  std::istringstream lines(readme);
  std::string line, language, block;
  while (std::getline(lines, line)) {
    if (language.empty()) {
      if (line == "```sh" || line == "```python") {
        language = line.substr(3);
        block.clear();
      }
      continue;
    }
    if (line != "```") {
      block += line + "\n";
      continue;
    }
    if (language == "python") {
      found.push_back({language, block});
    } else {
      std::istringstream commands(block);
      std::string command, part;
      while (std::getline(commands, part)) {
        const bool goesOn = !part.empty() && part.back() == '\\';
        command += goesOn ? part.substr(0, part.size() - 1) : part;
        if (goesOn) continue;
        if (command.rfind("build/tobra ", 0) == 0 || command.rfind("sqlite3 ", 0) == 0)
          found.push_back({language, command});
        command.clear();
      }
    }
    language.clear();
  }
  return found;
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

struct Ran {
  int status = -1;
  std::string output;
};

Ran runShell(const std::string& command) {
  Ran r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(HostReadme, EveryRecipeRunsAsWritten) {
  std::ifstream in(std::string(TOBRA_SOURCE_DIR) + "/README.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<Recipe> all = recipes(text.str());
  // The monthly run, the agreement run, the sqlite3 shell and Python.
  ASSERT_GE(all.size(), 4u);
  const fs::path dir = fs::temp_directory_path() / ("tobra-readme-" + std::to_string(getpid()));
  fs::create_directories(dir / "build");
  const std::string db = (dir / "build" / "demo.db").string();
  ASSERT_EQ(runShell(std::string(TOBRA_COMMAND) + " demo --db '" + db + "' >/dev/null").status, 0);
  std::string library = TOBRA_LIBRARY_FILE;
  library = library.substr(0, library.rfind(".so"));  // as the README names it: no suffix
  bool python = false;
  for (Recipe r : all) {
    SCOPED_TRACE(r.text);
    // The README's build/ is this build's: its command and library, the case's database.
    // Marks first, so a path put in is never replaced again.
    replaceAll(r.text, "/path/to/tobra/build/", "build/");
    replaceAll(r.text, "build/demo.db", "\x01" "DB\x01");
    replaceAll(r.text, "build/libtobra", "\x01LIB\x01");
    replaceAll(r.text, "build/tobra ", "\x01" "CMD\x01 ");
    replaceAll(r.text, "\x01" "DB\x01", db);
    replaceAll(r.text, "\x01LIB\x01", library);
    replaceAll(r.text, "\x01" "CMD\x01", TOBRA_COMMAND);
    Ran ran;
    if (r.language == "python") {
      // Debian's interpreter, as the README says (a pyenv build often lacks extensions).
      if (access("/usr/bin/python3", X_OK) != 0) continue;
      const std::string script = (dir / "recipe.py").string();
      std::ofstream(script) << r.text;
      ran = runShell(test::sanitizerPreload() + "/usr/bin/python3 '" + script + "'");
      python = true;
    } else {
      // The sqlite3 shell loads the library: under the sanitizer its runtime goes first.
      ran = runShell((r.text.rfind("sqlite3 ", 0) == 0 ? test::sanitizerPreload() : "") + r.text);
    }
    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_FALSE(ran.output.empty());
    EXPECT_EQ(ran.output.find("no such collation sequence"), std::string::npos) << ran.output;
  }
  EXPECT_TRUE(python || access("/usr/bin/python3", X_OK) != 0);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace tobra::host
