#include "host/load.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "host/command.h"
#include "host/text_encoding.h"
#include "platform/data/table.h"

namespace tobra::host {

namespace {

namespace fs = std::filesystem;

// The position of the first character at or after `pos` that is neither a blank nor inside a
// comment (the start of the next statement), or the end of the text.
std::size_t skipBlanksAndComments(const std::string& text, std::size_t pos) {
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      ++pos;
    } else if (text.compare(pos, 2, "--") == 0) {
      const std::size_t end = text.find('\n', pos);
      pos = end == std::string::npos ? text.size() : end + 1;
    } else if (text.compare(pos, 2, "/*") == 0) {
      const std::size_t end = text.find("*/", pos + 2);
      if (end == std::string::npos) return pos;  // an unclosed comment: reported from here
      pos = end + 2;
    } else {
      break;
    }
  }
  return pos;
}

std::size_t lineAt(const std::string& text, std::size_t pos) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < pos && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// The first words of the statement at `pos` (up to its ";"), blanks folded, for the message.
std::string firstWords(const std::string& text, std::size_t pos) {
  std::string words;
  bool blank = false;
  for (std::size_t i = pos; i < text.size() && words.size() < 60; ++i) {
    const char c = text[i];
    if (c == ';') break;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      blank = !words.empty();
      continue;
    }
    if (blank) words += ' ';
    blank = false;
    words += c;
  }
  if (words.size() >= 60) words += " ...";
  return toValidUtf8(words);
}

// The file's text as UTF-8; false with `problem` set when it cannot be read.
bool readFile(const std::string& file, std::string& text, std::string& problem, std::ostream& err) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (ec || !fs::exists(status)) {
    problem = "no such file";
    return false;
  }
  if (fs::is_directory(status)) {
    problem = "it is a directory, not an SQL file";
    return false;
  }
  if (!fs::is_regular_file(status)) {
    problem = "it is not a regular file";
    return false;
  }
  // Read to its end with the system's own calls, so that a read that fails partway (an I/O
  // error of the disk, a file of the system that refuses to be read) is told apart from the end
  // of the file: a stream would end its copy at the error and load what came before it.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    return false;
  }
  text.clear();
  char buffer[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      problem = std::string("cannot be read (") + std::strerror(errno) + ") after " +
                std::to_string(text.size()) + " bytes";
      ::close(fd);
      text.clear();
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // A NUL byte ends the statements the database reads: what follows it would be left out.
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
    problem = "it holds a NUL byte at line " + std::to_string(lineAt(text, nul)) +
              ": it is not an SQL text";
    text.clear();
    return false;
  }
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);  // a UTF-8 byte-order mark
  if (!isUtf8(text)) {
    // A file is read as one encoding: UTF-8, or Latin-1 (Windows-1252) as a whole. One that
    // holds UTF-8 letters beside a byte that is not UTF-8 is neither (a Latin-1 line pasted
    // into a UTF-8 file): converting it whole would turn its correct accents into other
    // letters, and converting only the stray bytes would guess. It is refused, naming the line.
    const TextBytes bytes = scanTextBytes(text);
    if (bytes.firstUtf8Sequence != std::string::npos) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X",
                    static_cast<unsigned char>(text[bytes.firstNotUtf8]));
      problem = "it mixes encodings: its text is UTF-8 (line " +
                std::to_string(lineAt(text, bytes.firstUtf8Sequence)) +
                ") but line " + std::to_string(lineAt(text, bytes.firstNotUtf8)) +
                " holds the byte " + hex +
                ", which is not UTF-8 (a Latin-1 letter?); save the whole file in one encoding, "
                "UTF-8 or Latin-1";
      text.clear();
      return false;
    }
    text = fromWindows1252(text);
    err << "tobra: " << file << " is not UTF-8: read as Windows-1252 (Latin-1) and converted\n";
  }
  return true;
}

// The guard of a load on the connection, taken off whatever way the load ends.
struct LoadGuard {
  data::Connection& conn;
  explicit LoadGuard(data::Connection& c) : conn(c) { conn.guardLoad(true); }
  ~LoadGuard() { conn.guardLoad(false); }
};

}  // namespace

int loadSqlFiles(const std::vector<std::string>& files, std::ostream& err, LoadCounts* counts) {
  LoadCounts done;
  data::Connection* conn = data::connection();
  if (conn == nullptr) {
    err << "tobra: no payroll database is open\n";
    return kExitDatabase;
  }
  // Every file is read (and checked) before anything is run.
  std::vector<std::string> texts;
  for (const auto& file : files) {
    std::string text, problem;
    if (!readFile(file, text, problem, err)) {
      err << "tobra: cannot load " << file << ": " << problem << "; nothing was loaded\n";
      return kExitBadLoadFile;
    }
    texts.push_back(std::move(text));
  }
  data::Transaction tx;
  if (!tx.active()) {
    err << "tobra: cannot begin the load: " << data::fileError() << "\n";
    return kExitDatabase;
  }
  auto fail = [&](const std::string& file, const std::string& text, std::size_t at,
                  const std::string& problem) {
    tx.rollback();
    err << "tobra: " << file << ", line " << lineAt(text, at) << ": " << problem
        << "\n  in: " << firstWords(text, at) << "\ntobra: the load was rolled back; nothing was loaded\n";
    return kExitBadLoadFile;
  };
  {
    LoadGuard guard(*conn);
    for (std::size_t f = 0; f < files.size(); ++f) {
      const std::string& text = texts[f];
      std::size_t pos = 0;
      while (true) {
        const std::size_t start = skipBlanksAndComments(text, pos);
        if (start >= text.size()) break;
        std::size_t used = 0;
        std::string error;
        int number = 0;
        auto st = conn->prepareFirst(std::string_view(text).substr(start), used, error, number);
        if (!st) {
          if (error.empty()) break;  // only blanks and comments were left
          return fail(files[f], text, start, error);
        }
        data::StepResult r;
        while ((r = st->step()) == data::StepResult::Row) {
        }
        if (r == data::StepResult::Error) {
          const std::string refusal = conn->refusal();
          return fail(files[f], text, start,
                      refusal.empty() ? st->error() : refusal + " is not allowed");
        }
        ++done.statements;
        if (!st->readOnly()) done.rows += conn->changes();
        pos = start + used;
      }
    }
  }
  std::string numbering;
  if (!data::continueRowNumbers(&numbering)) {
    tx.rollback();
    err << "tobra: the load could not be finished: " << numbering << "; nothing was loaded\n";
    return kExitDatabase;
  }
  if (!tx.commit()) {
    err << "tobra: the load could not be committed: " << data::fileError()
        << "; nothing was loaded\n";
    return kExitDatabase;
  }
  // A server plans its reads by what it knows of the tables, which it learns on its own some
  // time after a load: a run right after loading a company would read its employees' rows with
  // plans made for empty tables (a whole table read for every few employees). What the load
  // added is measured now; the load is done either way.
  if (conn->dialect() == data::Dialect::PostgreSQL && done.rows > 0) {
    std::string ignored;
    conn->exec("ANALYZE", ignored);
  }
  if (counts != nullptr) *counts = done;
  return kExitDone;
}

}  // namespace tobra::host
