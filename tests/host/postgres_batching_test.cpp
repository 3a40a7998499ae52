// The round trips a run saves on a PostgreSQL server, held to what a clerk gets: the movements
// an employee writes inside his part of the transaction wait and go together with the next
// statement that must follow them, yet each has its row number at once, a read of the part sees
// them, an undone part drops them and a refused one undoes that employee only; a read of one
// employee's rows made for the employees after him answers each of them exactly his rows, as
// they are after the connection's own writes and undone parts, codes compared as the payroll
// compares them. Through the command, a run on the server still posts what it posts in a file,
// with far fewer statements than rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/command.h"
#include "host/host_support.h"
#include "host/server_cases.h"
#include "platform/data/backend.h"
#include "platform/data/employee_rows.h"
#include "platform/data/table.h"
#include "support/pg_server.h"

namespace tobra::host {
namespace {

using test::command;
using test::monthly;
using test::Result;
using Rows = std::vector<std::string>;

std::string shownValue(const data::Value& v) {
  switch (v.type) {
    case data::Value::Type::Null: return "NULL";
    case data::Value::Type::Int: return std::to_string(v.i);
    case data::Value::Type::Real: {
      std::ostringstream s;
      s.precision(17);
      s << v.r;
      return s.str();
    }
    case data::Value::Type::Text: return "'" + v.s + "'";
  }
  return "?";
}

// The rows the statement gives from its current bindings, columns joined by "|"; "error: ..."
// when it fails.
Rows stepAll(data::Statement& st) {
  Rows rows;
  for (;;) {
    const data::StepResult r = st.step();
    if (r == data::StepResult::Error) {
      rows.push_back("error: " + st.error());
      return rows;
    }
    if (r != data::StepResult::Row) return rows;
    std::string row;
    for (int c = 0; c < st.columnCount(); ++c) row += (c ? "|" : "") + shownValue(st.column(c));
    rows.push_back(row);
  }
}

// The rows of `sql` on `db`, read by a connection of its own (what is committed).
Rows committed(const std::string& db, const std::string& sql) {
  std::string error;
  auto conn = data::openConnection(db, error, false);
  if (!conn) {
    ADD_FAILURE() << error;
    return {};
  }
  int number = 0;
  auto st = conn->prepare(sql, error, number);
  if (!st) {
    ADD_FAILURE() << error << "\n" << sql;
    return {};
  }
  return stepAll(*st);
}

// The insert of one movement as the data library writes it (every column in declaration order,
// the row number from the table's numbering when it is bound NULL).
class MovementInsert {
 public:
  explicit MovementInsert(data::Connection& c) : conn_(c) {
    desc_ = data::findTable("MLQ")->desc;
    std::string columns, marks;
    for (std::size_t i = 0; i < desc_->fields.size(); ++i) {
      const data::FieldDesc& f = desc_->fields[i];
      columns += (i ? ",\"" : "\"") + f.name + "\"";
      marks += i ? "," : "";
      if (f.kind == data::Kind::RowNum) {
        std::string seq = "mlq_" + f.name + "_seq";
        for (char& ch : seq) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        marks += "COALESCE(?, nextval('" + seq + "'))";
      } else {
        marks += "?";
      }
    }
    std::string error;
    int number = 0;
    st_ = c.prepare("INSERT INTO MLQ (" + columns + ") VALUES (" + marks + ")", error, number);
    EXPECT_TRUE(st_) << error;
  }
  // Writes a movement of `employee`; its row number, 0 when the write failed.
  long long add(const std::string& employee, const std::string& cpto, double value,
                const std::string& type = "01") {
    if (!st_) return 0;
    st_->reset();
    for (std::size_t i = 0; i < desc_->fields.size(); ++i) {
      const data::FieldDesc& f = desc_->fields[i];
      const int at = static_cast<int>(i) + 1;
      if (f.name == "EMPLEADO") st_->bindText(at, employee);
      else if (f.name == "CONCEPTO") st_->bindText(at, cpto);
      else if (f.name == "TIPO_NOM") st_->bindText(at, type);
      else if (f.name == "VALOR") st_->bindReal(at, value);
      else if (f.kind == data::Kind::Text || f.kind == data::Kind::FText) st_->bindText(at, "");
      else if (f.kind == data::Kind::Real) st_->bindReal(at, 0);
      else if (f.kind == data::Kind::Long || f.kind == data::Kind::Short || f.kind == data::Kind::Byte)
        st_->bindInt(at, 0);
      else st_->bindNull(at);  // the row number, the dates
    }
    if (st_->step() != data::StepResult::Done) {
      ADD_FAILURE() << "the movement was not written: " << st_->error();
      return 0;
    }
    return conn_.lastInsertId();
  }
  void drop() { st_.reset(); }

 private:
  data::Connection& conn_;
  const data::TableDesc* desc_ = nullptr;
  std::unique_ptr<data::Statement> st_;
};

// "id|'employee'|'concept'|value" of a movement, as a read of CNSMLQ, EMPLEADO, CONCEPTO, VALOR
// shows it.
std::string movement(long long id, const std::string& employee, const std::string& cpto, int value) {
  return std::to_string(id) + "|'" + employee + "'|'" + cpto + "'|" + std::to_string(value);
}
const char* const kMovements = "SELECT CNSMLQ, EMPLEADO, CONCEPTO, VALOR FROM MLQ ORDER BY rowid";

// The walk's list of employees ahead, emptied when the case ends.
struct EmployeesAhead {
  explicit EmployeesAhead(std::vector<std::string> codes) { data::setEmployeesAhead(std::move(codes)); }
  ~EmployeesAhead() { data::setEmployeesAhead({}); }
};

// The sums of the counts a connection leaves in the TOBRA_SERVER_COUNTS file, by name.
std::map<std::string, unsigned long long> countsIn(const std::string& path) {
  std::map<std::string, unsigned long long> sum;
  std::ifstream in(path);
  std::string name;
  unsigned long long n = 0;
  while (in >> name >> n) sum[name] += n;
  return sum;
}

// TOBRA_SERVER_COUNTS set while the object lives.
struct CountsFile {
  explicit CountsFile(const std::string& path) { ::setenv("TOBRA_SERVER_COUNTS", path.c_str(), 1); }
  ~CountsFile() { ::unsetenv("TOBRA_SERVER_COUNTS"); }
};

// A trigger of the server on `db` that refuses every movement of value 13 ("movimiento
// rechazado"); false with `error` when it could not be made.
bool refuseMovementsOf13(const std::string& db, std::string& error) {
  auto admin = data::openPostgres(db, error);
  return admin && admin->exec("CREATE FUNCTION rechazo() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                              "IF NEW.valor = 13 THEN RAISE EXCEPTION 'movimiento rechazado'; END IF; "
                              "RETURN NEW; END $$; "
                              "CREATE TRIGGER rechazo BEFORE INSERT ON mlq FOR EACH ROW EXECUTE FUNCTION rechazo()",
                              error);
}

class BatchingOnAServer : public test::ServerCases {
 protected:
  BatchingOnAServer() : ServerCases("tobra-pg-batching-") {}
  std::string file(const std::string& name) const { return (dir_ / name).string(); }
};

// Inside an employee's part a movement has its row number at once, ascending in the order the
// movements are written (across a block of numbers taken and a nested part that writes at
// once); a read of the part sees it; a part rolled back drops what waited in it (its numbers
// never given again) and a nested part rolled back only its own; released and committed, every
// movement is there with the number it was given, also when its statement was dropped before
// the release or the transaction ends without one.
TEST_F(BatchingOnAServer, WaitingMovementsKeepTheirNumbersAndGoWithTheirPart) {
  ::tobra::test::ServerDatabase server("waiting");
  TOBRA_NEED_SERVER(server);
  ASSERT_EQ(command({"init-db", server.address()}).status, kExitDone);
  std::string error;
  auto c = data::openPostgres(server.address(), error);
  ASSERT_TRUE(c) << error;
  MovementInsert insert(*c);
  // As the walk has it for an employee's part: rows wait, releases are answered later.
  c->releaseLater(true);
  int number = 0;
  auto inside = c->prepare(kMovements, error, number);
  ASSERT_TRUE(inside) << error;
  auto seen = [&] {
    inside->reset();
    return stepAll(*inside);
  };
  Rows want;          // what the transaction leaves
  long long last = 0;  // the highest number given so far
  std::string inversion;  // the first movement numbered below one written before it
  auto added = [&](const std::string& employee, const std::string& cpto, int value) {
    const long long id = insert.add(employee, cpto, value);
    EXPECT_GT(id, 0);
    if (id <= last && inversion.empty())
      inversion = employee + " " + cpto + " has " + std::to_string(id) + ", after " + std::to_string(last);
    last = std::max(last, id);
    return id;
  };

  ASSERT_TRUE(c->exec("BEGIN IMMEDIATE", error)) << error;
  // An employee whose part is rolled back: his movements were seen inside it, then none remain.
  ASSERT_TRUE(c->exec("SAVEPOINT tobra_1", error)) << error;
  Rows his;
  for (int k = 1; k <= 3; ++k) his.push_back(movement(added("E1", "000" + std::to_string(k), k), "E1", "000" + std::to_string(k), k));
  EXPECT_EQ(seen(), his);
  added("E1", "0004", 4);  // waits: dropped with the part
  ASSERT_TRUE(c->exec("ROLLBACK TO SAVEPOINT tobra_1", error)) << error;
  ASSERT_TRUE(c->exec("RELEASE SAVEPOINT tobra_1", error)) << error;
  EXPECT_EQ(seen(), Rows{});

  // An employee with more movements than one block of numbers and one insert hold, and a part
  // inside his: its movement kept, the one of a nested part rolled back gone.
  ASSERT_TRUE(c->exec("SAVEPOINT tobra_1", error)) << error;
  for (int k = 1; k <= 70; ++k) {
    const std::string cpto = std::to_string(1000 + k);
    want.push_back(movement(added("E2", cpto, k), "E2", cpto, k));
    if (k == 40) {
      ASSERT_TRUE(c->exec("SAVEPOINT tobra_2", error)) << error;
      want.push_back(movement(added("E2", "2040", 40), "E2", "2040", 40));
      ASSERT_TRUE(c->exec("RELEASE SAVEPOINT tobra_2", error)) << error;
      ASSERT_TRUE(c->exec("SAVEPOINT tobra_2", error)) << error;
      added("E2", "3040", 40);
      ASSERT_TRUE(c->exec("ROLLBACK TO SAVEPOINT tobra_2", error)) << error;
      ASSERT_TRUE(c->exec("RELEASE SAVEPOINT tobra_2", error)) << error;
    }
  }
  ASSERT_TRUE(c->exec("RELEASE SAVEPOINT tobra_1", error)) << error;
  EXPECT_EQ(committed(server.address(), kMovements), Rows{}) << "nothing is committed yet";

  // The statement of the waiting movements dropped before the part is released: they are kept.
  ASSERT_TRUE(c->exec("SAVEPOINT tobra_1", error)) << error;
  want.push_back(movement(added("E3", "0001", 1), "E3", "0001", 1));
  want.push_back(movement(added("E3", "0002", 2), "E3", "0002", 2));
  insert.drop();
  ASSERT_TRUE(c->exec("RELEASE SAVEPOINT tobra_1", error)) << error;
  MovementInsert again(*c);
  // A transaction ended inside a part: what waited in it is committed with it.
  ASSERT_TRUE(c->exec("SAVEPOINT tobra_1", error)) << error;
  const long long e4 = again.add("E4", "0001", 1);
  EXPECT_GT(e4, last);
  want.push_back(movement(e4, "E4", "0001", 1));
  ASSERT_TRUE(c->exec("COMMIT", error)) << error;
  c.reset();

  EXPECT_EQ(inversion, "") << "the movements are numbered in the order they are written";
  // Each movement with the number it was given; in the order of the numbers, the order written.
  Rows got = committed(server.address(), kMovements), given = want;
  std::sort(got.begin(), got.end());
  std::sort(given.begin(), given.end());
  EXPECT_EQ(got, given);
}

// A movement the server refuses, waiting in an employee's part and sent before the release of
// his part, undoes his part whichever statement sends it (a read of the movements, another part
// opened, any other statement): the statement runs (the read no longer sees the part's rows), as
// a statement after a failure inside an undone part does, the failure is counted against the
// part (so the walk undoes the employee instead of releasing him), and the part cannot be
// released, with the reason. Nothing of that employee remains, while the employees before and
// after him keep theirs. (Refused with the release itself: ReleasesAnsweredLater...)
TEST_F(BatchingOnAServer, ARefusedWaitingMovementUndoesItsEmployeeOnly) {
  ::tobra::test::ServerDatabase server("refusedwait");
  TOBRA_NEED_SERVER(server);
  ASSERT_EQ(command({"init-db", server.address()}).status, kExitDone);
  std::string error;
  ASSERT_TRUE(refuseMovementsOf13(server.address(), error)) << error;
  auto c = data::openPostgres(server.address(), error);
  ASSERT_TRUE(c) << error;
  MovementInsert insert(*c);
  // As the walk has it for an employee's part: rows wait, releases are answered later.
  c->releaseLater(true);
  int number = 0;
  auto read = c->prepare("SELECT COUNT(*) FROM MLQ", error, number);
  ASSERT_TRUE(read) << error;
  Rows want;
  ASSERT_TRUE(c->exec("BEGIN IMMEDIATE", error)) << error;
  // Before any part: written at once.
  want.push_back(movement(insert.add("E0", "0001", 1), "E0", "0001", 1));

  struct Sender {
    const char* name;
    // Sends what waits; false with `why` when it failed.
    std::function<bool(std::string& why)> send;
  };
  const std::vector<Sender> senders = {
      {"a read of the movements",
       [&](std::string& why) {
         read->reset();
         const bool ok = read->step() == data::StepResult::Row;
         why = read->error();
         // The part's rows are gone: what was committed before it and the employees before.
         if (ok) EXPECT_EQ(read->columnInt(0), static_cast<long long>(want.size()));
         return ok;
       }},
      {"a part inside the employee's", [&](std::string& why) { return c->exec("SAVEPOINT tobra_2", why); }},
      {"a statement of another table",
       [&](std::string& why) { return c->exec("UPDATE EMP SET APELLIDO = APELLIDO", why); }},
  };
  int employee = 0;
  for (const Sender& s : senders) {
    SCOPED_TRACE(s.name);
    const std::string good = "G" + std::to_string(++employee), bad = "B" + std::to_string(employee);
    // An employee posted whole before him.
    ASSERT_TRUE(c->exec("SAVEPOINT tobra_1", error)) << error;
    want.push_back(movement(insert.add(good, "0001", 1), good, "0001", 1));
    want.push_back(movement(insert.add(good, "0002", 2), good, "0002", 2));
    ASSERT_TRUE(c->exec("RELEASE SAVEPOINT tobra_1", error)) << error;
    // His: a good movement, the refused one, another good one.
    ASSERT_TRUE(c->exec("SAVEPOINT tobra_1", error)) << error;
    EXPECT_GT(insert.add(bad, "0001", 1), 0);
    EXPECT_GT(insert.add(bad, "0002", 13), 0);
    EXPECT_GT(insert.add(bad, "0003", 3), 0);
    std::string why;
    const std::uint64_t failuresBefore = data::failureCount();
    EXPECT_TRUE(s.send(why)) << why;
    EXPECT_EQ(data::failureCount(), failuresBefore + 1);
    EXPECT_NE(data::failureSince(failuresBefore).find("movimiento rechazado"), std::string::npos)
        << data::failureSince(failuresBefore);
    EXPECT_TRUE(c->inTransaction());
    // Kept as if whole, the part is refused with the reason.
    why.clear();
    EXPECT_FALSE(c->exec("RELEASE SAVEPOINT tobra_1", why));
    EXPECT_NE(why.find("movimiento rechazado"), std::string::npos) << why;
    ASSERT_TRUE(c->exec("ROLLBACK TO SAVEPOINT tobra_1", error)) << error;
    ASSERT_TRUE(c->exec("RELEASE SAVEPOINT tobra_1", error)) << error;
    read->reset();
    ASSERT_EQ(read->step(), data::StepResult::Row) << read->error();
    EXPECT_EQ(read->columnInt(0), static_cast<long long>(want.size()));
  }
  // The employee after the last one refused posts.
  ASSERT_TRUE(c->exec("SAVEPOINT tobra_1", error)) << error;
  want.push_back(movement(insert.add("G9", "0001", 1), "G9", "0001", 1));
  ASSERT_TRUE(c->exec("RELEASE SAVEPOINT tobra_1", error)) << error;
  ASSERT_TRUE(c->exec("COMMIT", error)) << error;
  c.reset();
  EXPECT_EQ(committed(server.address(), kMovements), want);
}

// A read of one employee's rows, with the walk's employees ahead: each employee gets exactly
// what the same read gives with no one ahead (his rows of the other parameters, in the read's
// order, the LIMIT his own), codes matched as the payroll matches them (case, trailing blanks),
// also after the connection writes the table (at once, through a statement of its own text, or
// inside a part) and after a part is rolled back. The reads are answered ahead at least once.
TEST_F(BatchingOnAServer, AnEmployeesRowsReadAheadAreHisOwnAsTheyAreNow) {
  ::tobra::test::ServerDatabase server("ahead");
  TOBRA_NEED_SERVER(server);
  ASSERT_EQ(command({"init-db", server.address()}).status, kExitDone);
  const std::string countsPath = file("counts.txt");
  std::string error;
  {
    auto admin = data::openPostgres(server.address(), error);
    ASSERT_TRUE(admin) << error;
    MovementInsert seed(*admin);
    // E3's rows stored in another case with trailing blanks; E4 has none; other payroll types.
    const struct { const char* employee; const char* cpto; int value; const char* type; } rows[] = {
        {"E1", "0002", 12, "01"}, {"E2", "0001", 21, "01"}, {"E1", "0001", 11, "01"},
        {"e3  ", "0003", 33, "01"}, {"E2", "0002", 22, "02"}, {"E5", "0001", 51, "01"},
        {"E1", "0003", 13, "02"}, {"e3  ", "0001", 31, "01"}, {"E2", "0003", 23, "01"},
        {"E6", "0001", 61, "01"}};
    for (const auto& r : rows) ASSERT_GT(seed.add(r.employee, r.cpto, r.value, r.type), 0);
  }
  const std::vector<std::string> walk = {"E1", "E2", "E3", "E4", "E5", "E6"};
  const char* const texts[] = {
      "SELECT CONCEPTO, VALOR FROM MLQ WHERE TIPO_NOM = ? AND EMPLEADO = ? ORDER BY CONCEPTO DESC, rowid",
      "SELECT VALOR FROM MLQ WHERE EMPLEADO = ? AND TIPO_NOM = ? ORDER BY VALOR, rowid LIMIT 1"};
  // The read of `employee` of payroll type `type` by `st` (its parameters in text order).
  auto readOf = [](data::Statement& st, int text, const std::string& type, const std::string& employee) {
    st.reset();
    st.bindText(text == 0 ? 1 : 2, type);
    st.bindText(text == 0 ? 2 : 1, employee);
    return stepAll(st);
  };
  // The reads the case makes, in order; the answers with no one ahead are the expectation.
  struct Read {
    int text;
    std::string type, employee;
  };
  const std::vector<Read> reads = {
      {0, "01", "E1"}, {0, "01", "E2"}, {0, "01", "e3"}, {0, "01", "E4"}, {0, "02", "E2"},
      {0, "01", "E5 "}, {1, "01", "E1"}, {1, "01", "E3"}, {1, "02", "E1"}, {1, "01", "E6"}};
  // Each read twice: with no one ahead (the expectation) and with the walk's employees ahead.
  std::vector<std::vector<Rows>> answers(2);
  for (int ahead = 0; ahead < 2; ++ahead) {
    SCOPED_TRACE(ahead ? "with employees ahead" : "with no one ahead");
    // The same rows each time: the case's writes are undone at the end.
    CountsFile counts(countsPath);
    auto c = data::openPostgres(server.address(), error);
    ASSERT_TRUE(c) << error;
    EmployeesAhead list(ahead ? walk : std::vector<std::string>{});
    int number = 0;
    std::unique_ptr<data::Statement> st[2];
    for (int t = 0; t < 2; ++t) {
      st[t] = c->prepare(texts[t], error, number);
      ASSERT_TRUE(st[t]) << error;
    }
    MovementInsert insert(*c);
    // As the walk has it for an employee's part: rows wait, releases are answered later.
    c->releaseLater(true);
    auto update = c->prepare("UPDATE MLQ SET VALOR = VALOR + 100 WHERE EMPLEADO = ? AND CONCEPTO = '0001'",
                             error, number);
    ASSERT_TRUE(update) << error;
    Rows& got = answers[static_cast<std::size_t>(ahead)].emplace_back();
    auto record = [&](const Read& r) {
      for (const std::string& row : readOf(*st[r.text], r.text, r.type, r.employee))
        got.push_back(r.employee + "/" + r.type + ": " + row);
      got.push_back("--");
    };
    ASSERT_TRUE(c->exec("BEGIN", error)) << error;
    for (const Read& r : reads) record(r);
    // A write of the connection between the read of E1 (made for the employees after him too)
    // and that of E2: E2's read gives his rows as they are after it. A statement of its own
    // for each, so that the reads unused ahead do not make it read fewer employees at once.
    auto around = [&](const char* what, const std::function<void()>& write) {
      got.push_back(what);
      auto fresh = c->prepare(texts[0], error, number);
      ASSERT_TRUE(fresh) << error;
      for (const std::string& row : readOf(*fresh, 0, "01", "E1")) got.push_back("E1: " + row);
      write();
      for (const std::string& row : readOf(*fresh, 0, "01", "E2")) got.push_back("E2: " + row);
    };
    around("a movement written at once", [&] { ASSERT_GT(insert.add("E2", "0007", 27), 0); });
    around("an update of its own text", [&] {
      update->reset();
      update->bindText(1, "E2");
      ASSERT_EQ(update->step(), data::StepResult::Done) << update->error();
    });
    around("a statement run as it is",
           [&] { ASSERT_TRUE(c->exec("UPDATE MLQ SET VALOR = VALOR + 1000 WHERE EMPLEADO = 'E2'", error)) << error; });
    ASSERT_TRUE(c->exec("SAVEPOINT tobra_1", error)) << error;
    around("a movement waiting in a part", [&] { ASSERT_GT(insert.add("e2 ", "0008", 28), 0); });
    around("the part rolled back", [&] {
      ASSERT_TRUE(c->exec("ROLLBACK TO SAVEPOINT tobra_1", error)) << error;
      ASSERT_TRUE(c->exec("RELEASE SAVEPOINT tobra_1", error)) << error;
    });
    for (const Read& r : reads) record(r);
    ASSERT_TRUE(c->exec("ROLLBACK", error)) << error;
  }
  ASSERT_EQ(answers[1].size(), 1u);
  const Rows& alone = answers[0][0];
  const Rows& together = answers[1][0];
  ASSERT_EQ(together.size(), alone.size());
  for (std::size_t i = 0; i < alone.size(); ++i) EXPECT_EQ(together[i], alone[i]) << "line " << i + 1;
  // Worked out by hand: the first read of E1 and of E3 (rows stored "e3  ").
  EXPECT_EQ(Rows(alone.begin(), alone.begin() + 3), (Rows{"E1/01: '0002'|12", "E1/01: '0001'|11", "--"}));
  EXPECT_EQ(Rows(alone.begin() + 6, alone.begin() + 9), (Rows{"e3/01: '0003'|33", "e3/01: '0001'|31", "--"}));
  // After the writes: the movement waiting in the part seen, then gone with the part.
  auto section = [&](const char* what) {
    const auto at = std::find(alone.begin(), alone.end(), what);
    EXPECT_NE(at, alone.end()) << what;
    return at == alone.end() || alone.end() - at < 7 ? Rows{} : Rows(at + 3, at + 7);
  };
  EXPECT_EQ(section("a movement waiting in a part"),
            (Rows{"E2: '0008'|28", "E2: '0007'|1027", "E2: '0003'|1023", "E2: '0001'|1121"}));
  EXPECT_EQ(section("the part rolled back"),
            (Rows{"E2: '0007'|1027", "E2: '0003'|1023", "E2: '0001'|1121", "E1/01: '0002'|12"}));
  // The connection with no one ahead answered none ahead; the other did.
  std::ifstream in(countsPath);
  std::string line;
  std::vector<std::map<std::string, unsigned long long>> lines;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name;
    unsigned long long n = 0;
    auto& m = lines.emplace_back();
    while (words >> name >> n) m[name] = n;
  }
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2]["read_ahead"], 0u);
  EXPECT_GT(lines.back()["read_ahead"], 0u);
}

// The demo's monthly payroll on the server with the employees' codes of their novelties,
// groupings, associations and template rows stored with trailing blanks (the payroll compares codes without
// them), run again: the movements the file's copy posts, row for row in the order they were
// written; the server was sent fewer writes than the run posts movements, and reads were
// answered for employees ahead.
TEST_F(BatchingOnAServer, ARunPostsTheFilesMovementsWithFewerStatementsThanRows) {
  ::tobra::test::ServerDatabase server("blanks");
  TOBRA_NEED_SERVER(server);
  const std::string sqlite = file("blanks.db");
  ASSERT_EQ(command({"demo", "--db", sqlite}).status, kExitDone);
  ASSERT_EQ(command({"demo", "--db", server.address()}).status, kExitDone);
  const std::string moved =
      "UPDATE NVN SET EMPLEADO = EMPLEADO || '  '; UPDATE OGR SET OFICIO = OFICIO || ' '; "
      "UPDATE ASE SET EMPLEADO = EMPLEADO || '   '; UPDATE EMPC SET EMPLEADO = EMPLEADO || ' '";
  for (const std::string& db : {sqlite, server.address()}) {
    std::string error;
    auto c = data::openConnection(db, error, false);
    ASSERT_TRUE(c) << error;
    ASSERT_TRUE(c->exec(moved, error)) << error;
  }
  const char* const movements =
      "SELECT EMPLEADO, CONCEPTO, HORAS, VALOR, CCOSTO, N_PRESTAMO FROM MLQ WHERE TIPO_NOM = '01' "
      "ORDER BY rowid";
  const Rows before = committed(sqlite, movements);
  ASSERT_FALSE(before.empty());
  const Result onFile = command(monthly(sqlite, {"--yes", "--json"}));
  ASSERT_EQ(onFile.status, kExitDone) << onFile.err;
  const std::string countsPath = file("run-counts.txt");
  Result onServer;
  {
    CountsFile counts(countsPath);
    onServer = command(monthly(server.address(), {"--yes", "--json"}));
  }
  ASSERT_EQ(onServer.status, kExitDone) << onServer.err;
  EXPECT_EQ(onServer.out, onFile.out);
  const Rows want = committed(sqlite, movements), got = committed(server.address(), movements);
  // The codes as stored compare as the demo's own: the run posts what it posted before.
  EXPECT_EQ(want, before);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "movement " << i + 1;
  const auto counts = countsIn(countsPath);
  const std::size_t posted = committed(server.address(), "SELECT CNSMLQ FROM MLQ WHERE TIPO_NOM = '01'").size() +
                             committed(server.address(), "SELECT CNSMEFT FROM MEFT WHERE TIPO_NOM = '01'").size();
  ASSERT_TRUE(counts.count("writes")) << "no counts written";
  EXPECT_LT(counts.at("writes"), posted);
  EXPECT_GT(counts.at("read_ahead"), 0u);
}

// Trace rows the server refuses, written inside employees' parts where they wait and go with
// the employee's movements: only the refused rows are lost (counted, the run does not end as
// done), every employee still posts the file's movements and every other trace row is written.
// The rows refused are those naming one employee; how many the run writes is taken from the
// same run on a file.
TEST_F(BatchingOnAServer, RefusedTraceRowsAreLostAloneAndTheMovementsPost) {
  ::tobra::test::ServerDatabase server("tracerefused");
  TOBRA_NEED_SERVER(server);
  const std::string sqlite = file("tracerefused.db");
  ASSERT_EQ(command({"demo", "--db", sqlite}).status, kExitDone);
  ASSERT_EQ(command({"demo", "--db", server.address()}).status, kExitDone);
  const char* const lastRun = "SELECT NOMBRE FROM RRU WHERE CORRIDA = (SELECT MAX(CORRIDA) FROM RRU) ORDER BY rowid";
  ASSERT_EQ(command(monthly(sqlite, {"--yes"})).status, kExitDone);
  const Rows fileTrace = committed(sqlite, lastRun);
  std::size_t naming = 0;
  for (const std::string& row : fileTrace) naming += row.find("1004") != std::string::npos ? 1 : 0;
  ASSERT_GT(naming, 0u);
  ASSERT_LT(naming, fileTrace.size());
  std::string error;
  auto admin = data::openPostgres(server.address(), error);
  ASSERT_TRUE(admin) << error;
  ASSERT_TRUE(admin->exec("CREATE FUNCTION refuse_trace() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                          "IF strpos(NEW.nombre::text COLLATE \"C\", '1004') > 0 THEN "
                          "RAISE EXCEPTION 'traza rechazada'; END IF; RETURN NEW; END $$; "
                          "CREATE TRIGGER refuse_trace BEFORE INSERT ON rru FOR EACH ROW "
                          "EXECUTE FUNCTION refuse_trace()",
                          error))
      << error;
  const Result r = command(monthly(server.address(), {"--yes"}));
  EXPECT_EQ(r.status, kExitFailed) << r.err;
  EXPECT_NE(r.err.find(std::to_string(naming) + " fila(s) de la traza no se pudieron grabar: traza rechazada"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("not posted"), std::string::npos) << r.err;
  const char* const movements =
      "SELECT EMPLEADO, CONCEPTO, HORAS, VALOR, CCOSTO FROM MLQ WHERE TIPO_NOM = '01' ORDER BY rowid";
  EXPECT_EQ(committed(server.address(), movements), committed(sqlite, movements));
  // Every other row, in the file's order (the first two carry the moment of the run),
  Rows kept;
  for (const std::string& row : fileTrace)
    if (row.find("1004") == std::string::npos) kept.push_back(row);
  // and the run's last row says what it lost.
  Rows got = committed(server.address(), lastRun);
  ASSERT_EQ(got.size(), kept.size() + 1);
  EXPECT_NE(got.back().find("FIN LIQUIDACION CON ERRORES: " + std::to_string(naming) + " fila(s) de la traza"),
            std::string::npos)
      << got.back();
  got.pop_back();
  for (std::size_t i = 2; i < kept.size(); ++i) EXPECT_EQ(got[i], kept[i]) << "trace row " << i + 1;
}

// Movements the server refuses once the employee's part was sent to be released while the run
// went on with the next employee: those employees are named as not posted with the server's
// reason, none of their movements stays, every other employee posts the file's movements;
// whether the refused one is in the middle of the walk, its last employee (whose release is
// answered only at the group's commit) or two in a row.
TEST_F(BatchingOnAServer, MovementsRefusedAfterTheReleaseUndoThoseEmployeesOnly) {
  // The employees refused, and which of their movements (after some of his rows went already,
  // with a read of his movements, for 1010's).
  // A detail row refused is sent before a read of the employee's movements: he fails there,
  // not his group.
  struct Case {
    std::vector<std::string> refused;
    std::string which;
    std::string table = "mlq";
  };
  const std::vector<Case> cases = {{{"1004"}, "true"},
                                   {{"1011"}, "true"},
                                   {{"1002", "1011"}, "true"},
                                   {{"1010"}, "NEW.concepto = '0600'"},
                                   {{"1010"}, "true", "meft"}};
  const std::string sqlite = file("late.db");
  ASSERT_EQ(command({"demo", "--db", sqlite}).status, kExitDone);
  ASSERT_EQ(command(monthly(sqlite, {"--yes"})).status, kExitDone);
  const char* const movements =
      "SELECT EMPLEADO, CONCEPTO, HORAS, VALOR, CCOSTO FROM MLQ WHERE TIPO_NOM = '01' ORDER BY rowid";
  const Rows clean = committed(sqlite, movements);
  const Rows fileTrace = committed(sqlite, "SELECT NOMBRE FROM RRU WHERE CORRIDA = (SELECT MAX(CORRIDA) FROM RRU) ORDER BY rowid");
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const std::vector<std::string>& refused = cases[k].refused;
    SCOPED_TRACE(refused.back());
    ::tobra::test::ServerDatabase server("late" + std::to_string(k));
    TOBRA_NEED_SERVER(server);
    ASSERT_EQ(command({"demo", "--db", server.address()}).status, kExitDone);
    std::string list;
    for (const std::string& e : refused) list += (list.empty() ? "'" : ",'") + e + "'";
    std::string error;
    auto admin = data::openPostgres(server.address(), error);
    ASSERT_TRUE(admin) << error;
    ASSERT_TRUE(admin->exec("CREATE FUNCTION refuse_late() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                            "IF NEW.tipo_nom = '01' AND NEW.empleado IN (" + list + ") AND " + cases[k].which + " THEN "
                            "RAISE EXCEPTION 'movimiento rechazado'; END IF; RETURN NEW; END $$; "
                            "CREATE TRIGGER refuse_late BEFORE INSERT ON " + cases[k].table + " FOR EACH ROW "
                            "EXECUTE FUNCTION refuse_late()",
                            error))
        << error;
    const Result r = command(monthly(server.address(), {"--yes", "--json"}));
    EXPECT_EQ(r.status, kExitFailed) << r.err;
    for (const std::string& e : refused) {
      EXPECT_NE(r.err.find("tobra: employee " + e + " not posted:"), std::string::npos) << r.err;
      EXPECT_NE(r.out.find("{\"employee\":\"" + e + "\",\"reason\":"), std::string::npos) << r.out;
      EXPECT_FALSE(committed(server.address(), "SELECT NOMBRE FROM RRU WHERE NOMBRE LIKE '% EMPLEADO " + e +
                                                   " NO LIQUIDADO%movimiento rechazado%'")
                       .empty());
    }
    EXPECT_NE(r.err.find("movimiento rechazado"), std::string::npos) << r.err;
    std::size_t notPosted = 0;
    for (std::size_t at = r.out.find("\"reason\":"); at != std::string::npos; at = r.out.find("\"reason\":", at + 1))
      ++notPosted;
    EXPECT_EQ(notPosted, refused.size()) << r.out;
    Rows want;
    for (const std::string& row : clean) {
      bool theirs = false;
      for (const std::string& e : refused) theirs = theirs || row.rfind("'" + e + "'|", 0) == 0;
      if (!theirs) want.push_back(row);
    }
    ASSERT_LT(want.size(), clean.size());
    EXPECT_EQ(committed(server.address(), movements), want);
    // Their trace rows are all there: those their parts wrote before they were undone too.
    const Rows trace =
        committed(server.address(), "SELECT NOMBRE FROM RRU WHERE CORRIDA = (SELECT MAX(CORRIDA) FROM RRU) ORDER BY rowid");
    for (const std::string& e : refused)
      for (const std::string& row : fileTrace)
        if (row.find("EMPLEADO " + e + " ") != std::string::npos || row.find("Empleado " + e + " ") != std::string::npos)
          EXPECT_NE(std::find(trace.begin(), trace.end(), row), trace.end()) << row;
  }
}

// Releases sent to be answered later carry their own numbers: an employee whose part sends
// nothing has none (0), not the employee's before him; a refused one comes back, once, with its
// number and the server's reason after the commit, and only its rows are missing.
TEST_F(BatchingOnAServer, ReleasesAnsweredLaterAreTheirEmployeesOwn) {
  ::tobra::test::ServerDatabase server("later");
  TOBRA_NEED_SERVER(server);
  ASSERT_EQ(command({"init-db", server.address()}).status, kExitDone);
  std::string error;
  ASSERT_TRUE(refuseMovementsOf13(server.address(), error)) << error;
  auto c = data::openPostgres(server.address(), error);
  ASSERT_TRUE(c) << error;
  MovementInsert insert(*c);
  // As the walk has it for an employee's part: rows wait, releases are answered later.
  c->releaseLater(true);
  ASSERT_TRUE(c->exec("BEGIN IMMEDIATE", error)) << error;
  // One employee: his movements and the release of his part, answered later.
  auto employee = [&](const std::string& code, std::vector<int> values) {
    EXPECT_TRUE(c->exec("SAVEPOINT tobra_1", error)) << error;
    std::vector<long long> ids;
    for (int v : values) ids.push_back(insert.add(code, "000" + std::to_string(ids.size() + 1), v));
    EXPECT_TRUE(c->exec("RELEASE SAVEPOINT tobra_1", error)) << error;
    return std::make_pair(c->lastLaterRelease(), ids);
  };
  const auto [first, firstIds] = employee("E1", {1, 2});
  EXPECT_GT(first, 0u);
  const auto [empty, none] = employee("E2", {});
  EXPECT_EQ(empty, 0u);
  const auto [refused, refusedIds] = employee("E3", {3, 13});
  EXPECT_GT(refused, first);
  const auto [last, lastIds] = employee("E4", {4});
  EXPECT_GT(last, refused);
  ASSERT_TRUE(c->exec("COMMIT", error)) << error;
  const auto answers = c->takeRefusedReleases();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].first, refused);
  EXPECT_NE(answers[0].second.find("movimiento rechazado"), std::string::npos) << answers[0].second;
  EXPECT_TRUE(c->takeRefusedReleases().empty());
  c.reset();
  EXPECT_EQ(committed(server.address(), kMovements),
            (Rows{movement(firstIds[0], "E1", "0001", 1), movement(firstIds[1], "E1", "0002", 2),
                  movement(lastIds[0], "E4", "0001", 4)}));
}

}  // namespace
}  // namespace tobra::host
