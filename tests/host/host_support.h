// What the command's tests share: running the command as a user would, reading a database file
// back on a connection of its own, and a file's bytes.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/command.h"
#include "platform/data/backend.h"

namespace tobra::host::test {

struct Result {
  int status;
  std::string out, err;
};

// The command with these words, without a terminal (questions need --yes or --no).
inline Result command(std::vector<std::string> args, std::istream* terminal = nullptr) {
  std::ostringstream out, err;
  int status = runCommand(std::move(args), out, err, terminal);
  return {status, out.str(), err.str()};
}

inline int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// The rows of `sql` on the database file `db`, each row's columns joined by "|".
inline std::vector<std::string> query(const std::string& db, const std::string& sql) {
  std::vector<std::string> rows;
  std::string error;
  auto conn = data::openSqlite(db, error, /*create=*/false);
  if (!conn) {
    ADD_FAILURE() << db << ": " << error;
    return rows;
  }
  int number = 0;
  auto st = conn->prepare(sql, error, number);
  if (!st) {
    ADD_FAILURE() << sql << ": " << error;
    return rows;
  }
  while (st->step() == data::StepResult::Row) {
    std::string row;
    for (int c = 0; c < st->columnCount(); ++c) {
      const data::Value v = st->column(c);
      if (c) row += "|";
      row += v.type == data::Value::Type::Int    ? std::to_string(v.i)
             : v.type == data::Value::Type::Real ? std::to_string(v.r)
                                                 : v.s;
    }
    rows.push_back(row);
  }
  return rows;
}

inline std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tobra::host::test
