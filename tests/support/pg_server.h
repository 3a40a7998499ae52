// The PostgreSQL server of the tests: scripts/test starts a throw-away server of its own and
// names it in TOBRA_TEST_PG (a connection address of a user who may create databases); each
// case makes a database of its own on it and drops it afterwards. Without a server the cases
// are skipped, unless TOBRA_REQUIRE_PG is set (scripts/test sets it): then they fail, so the
// suite never passes over the server silently.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/data/backend.h"

namespace tobra::test {

// The address of the test server; empty when there is none.
inline std::string testServer() {
  const char* s = std::getenv("TOBRA_TEST_PG");
  return s != nullptr ? std::string(s) : std::string();
}

inline bool serverRequired() {
  const char* s = std::getenv("TOBRA_REQUIRE_PG");
  return s != nullptr && *s != '\0' && std::string(s) != "0";
}

// `address` with its database name replaced by `dbname` (the path of postgresql://host/dbname).
inline std::string withDatabase(const std::string& address, const std::string& dbname) {
  const std::size_t scheme = address.find("://");
  const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
  const std::size_t slash = address.find('/', start);
  const std::size_t query = address.find('?', start);
  const std::string head =
      address.substr(0, slash != std::string::npos && (query == std::string::npos || slash < query)
                            ? slash
                            : (query == std::string::npos ? address.size() : query));
  const std::string tail = query == std::string::npos ? "" : address.substr(query);
  return head + "/" + dbname + tail;
}

// A database of its own on the test server, dropped when the object goes.
class ServerDatabase {
 public:
  explicit ServerDatabase(const std::string& tag) {
    const std::string server = testServer();
    if (server.empty()) return;
    // Unquoted names are folded to lower case by the server: the name is made so.
    name_ = "tobra_" + tag + "_" + std::to_string(::getpid());
    for (char& c : name_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    admin_ = data::openPostgres(server, error_);
    if (!admin_) return;
    std::string ignored;
    admin_->exec("DROP DATABASE IF EXISTS " + name_, ignored);
    if (!admin_->exec("CREATE DATABASE " + name_ + " ENCODING 'UTF8' TEMPLATE template0", error_)) {
      admin_.reset();
      return;
    }
    address_ = withDatabase(server, name_);
  }
  ~ServerDatabase() {
    if (!admin_) return;
    std::string ignored;
    admin_->exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)", ignored);
  }
  ServerDatabase(const ServerDatabase&) = delete;
  ServerDatabase& operator=(const ServerDatabase&) = delete;

  // The address of the database; empty when the server is missing or refused it.
  const std::string& address() const { return address_; }
  const std::string& error() const { return error_; }

 private:
  std::string name_, address_, error_;
  std::unique_ptr<data::Connection> admin_;
};

}  // namespace tobra::test

// Skips the case when there is no test server (or fails it when one is required).
#define TOBRA_NEED_SERVER(database)                                                         \
  do {                                                                                      \
    if ((database).address().empty()) {                                                     \
      if (::tobra::test::serverRequired() || !::tobra::test::testServer().empty())          \
        FAIL() << "the PostgreSQL test server is not usable: "                              \
               << (::tobra::test::testServer().empty() ? std::string("TOBRA_TEST_PG is not set") \
                                                       : (database).error());               \
      GTEST_SKIP() << "no PostgreSQL test server (TOBRA_TEST_PG)";                          \
    }                                                                                       \
  } while (0)
