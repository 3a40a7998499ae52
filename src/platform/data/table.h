// Tables of the data library: declarations, record buffers, keys and file managers.
//
// A table is declared once, as a list of fields in declaration order (name, kind, width) and a
// list of keys. That one declaration gives the C++ record buffer, the SQL DDL and the binding of
// columns to fields:
//
//   #define TOBRA_FIELDS_RRU(F) F(NOMBRE, FText, 1500)
//   #define TOBRA_KEYS_RRU(K)
//   TOBRA_DECLARE_TABLE(RRU)            // in a header: record struct, table class, extern instance
//   TOBRA_DEFINE_TABLE(RRU)             // in one source file: descriptor and per-thread instance
//
// Keys are declared as K(NAME, UNIQUE or DUP, FIELD1, FIELD2, ...). The table object is its own
// record buffer (`EMP.EMPLEADO`) and carries its keys (`EMP.get(EMP.EMPLLAVE)`). Table objects
// are per-thread instances; a table declared with TOBRA_DECLARE_SHARED_TABLE has one
// process-wide instance.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "platform/data/backend.h"
#include "platform/data/errors.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

namespace tobra::data {

// Field kinds of the record layouts.
enum class Kind {
  Text,      // text of up to n characters
  FText,     // fixed text of n characters (blank-padded)
  Real,      // double
  Long,      // 32-bit signed
  Short,     // 16-bit signed
  Byte,      // 8-bit unsigned
  Date,      // day number; stored 'YYYYMMDD', 0 as NULL
  DateTime,  // day number and time; stored 'YYYYMMDD' or 'YYYYMMDD HH:MM:SS.cc'
  RowNum,    // 32-bit row number numbered by the database (0 on add = give me the next)
  Decimal,   // exact decimal, stored as its text
};

// A date-and-time field: the date part and the time part.
struct DateTime {
  rt::Day date = 0;
  rt::Time time = 0;
  bool operator==(const DateTime&) const = default;
};

template <Kind K, std::size_t W> struct FieldTypeOf;
template <std::size_t W> struct FieldTypeOf<Kind::Text, W> { using type = rt::Text<W>; };
template <std::size_t W> struct FieldTypeOf<Kind::FText, W> { using type = rt::FText<W>; };
template <std::size_t W> struct FieldTypeOf<Kind::Real, W> { using type = double; };
template <std::size_t W> struct FieldTypeOf<Kind::Long, W> { using type = std::int32_t; };
template <std::size_t W> struct FieldTypeOf<Kind::Short, W> { using type = std::int16_t; };
template <std::size_t W> struct FieldTypeOf<Kind::Byte, W> { using type = std::uint8_t; };
template <std::size_t W> struct FieldTypeOf<Kind::Date, W> { using type = rt::Day; };
template <std::size_t W> struct FieldTypeOf<Kind::DateTime, W> { using type = DateTime; };
template <std::size_t W> struct FieldTypeOf<Kind::RowNum, W> { using type = std::int32_t; };
template <std::size_t W> struct FieldTypeOf<Kind::Decimal, W> { using type = rt::Decimal; };
template <Kind K, std::size_t W> using FieldT = typename FieldTypeOf<K, W>::type;

// How one field is read, written and cleared, whatever its C++ type.
struct FieldOps {
  Value (*store)(const void* field);             // buffer -> column value
  // buffer -> parameter `index` of `st`; a text bound without `copy` is read from the buffer
  // when the statement steps
  void (*bind)(Statement& st, int index, const void* field, bool copy);
  void (*load)(void* field, const ColumnView& v);  // column value -> buffer
  void (*clear)(void* field);                    // empty value
  void (*lowest)(void* field);                   // lowest value, for positioning
  std::string (*text)(const void* field);        // the field as text (WDUM, traces)
  // A text field as it is bound (trailing blanks cut); nullptr for the other kinds.
  std::string_view (*boundText)(const void* field) = nullptr;
};

struct FieldDesc {
  std::string name;
  Kind kind;
  int width;
  void* (*ref)(void* record);
  const FieldOps* ops;
};

struct KeyDesc {
  std::string name;
  bool unique;
  std::vector<int> fields;  // indexes into TableDesc::fields
};

struct TableDesc {
  std::string name;
  std::vector<FieldDesc> fields;
  std::vector<KeyDesc> keys;
  bool physical = true;   // false: a result-only table with no rows of its own (WDUM)
  bool positional = false;  // result columns fill the fields by position, not by name
  std::string extraColumns;  // technical columns of the DDL only (never in the buffer)
  std::string extraColumnsServer;  // the same columns on a PostgreSQL server
  std::unordered_map<std::string, int> fieldsByName;  // upper-case field name -> index
  int rowNum = -1;  // index of the RowNum field, -1 when none
  // The whole record at once, made by the table's declaration for its own layout: every field
  // cleared, every field bound as parameters first..first+n-1 (texts read from the buffer when
  // the statement steps), every field loaded from columns first..first+n-1. One pass over the
  // fields in straight code, without two calls through pointers per field.
  void (*clearRecord)(void* record) = nullptr;
  void (*bindRecord)(Statement& st, int first, const void* record) = nullptr;
  void (*loadRecord)(void* record, const Statement& st, int first) = nullptr;
  // A record of the table's own layout made, freed and copied whole (rows kept in memory).
  void* (*makeRecord)() = nullptr;
  void (*freeRecord)(void* record) = nullptr;
  void (*copyRecord)(void* to, const void* from) = nullptr;
  // A table of rows of one employee: the index of its employee column, -1 when it is not one.
  // Inside an employee's scope a fetch by a key that starts with that column is answered from
  // the employee's rows, read once (see employee_rows.h).
  int employeeField = -1;

  int fieldIndex(std::string_view name) const;  // case-insensitive; -1 when absent
  const KeyDesc* key(std::string_view name) const;
  int rowNumField() const { return rowNum; }
};


TableDesc makeTableDesc(std::string name, std::vector<FieldDesc> fields,
                        std::vector<std::pair<std::string, std::pair<bool, std::string>>> keys);

class File;
class StatementCache;
struct EmployeeRows;
struct EmployeeRowsDeleter {
  void operator()(EmployeeRows* rows) const;
};
class StatementLoan;

// A named key of a table, as a member of the table object.
class Key {
 public:
  Key(File& file, const char* name);
  const KeyDesc& desc() const { return *desc_; }
  File& file() const { return *file_; }

 private:
  File* file_;
  const KeyDesc* desc_;
};

// The file manager of one table instance: every record operation of the data library.
class File {
 public:
  File(const TableDesc& desc, void* record);
  virtual ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  const TableDesc& desc() const { return desc_; }
  const std::string& name() const { return desc_.name; }

  void clear();     // texts blank, numbers 0, dates 0
  void clearLow();  // lowest values, for positioning before reading in key order

  // Fetch the first row whose key fields equal the buffer's: 0 when found, else
  // kRecordNotFound (the buffer keeps its key values) or a driver error.
  int get(const Key& key);
  // Position on `key` at the buffer's key values; next() then reads rows in key order from there.
  int set(const Key& key);
  // The next row of the positioning or of the statement last sent: 0, or kNoCurrentRecord at the end.
  int next();
  // The SQL property: a SELECT is opened for next(); any other statement runs at once.
  int sql(std::string_view statement);
  // Leaves the File as a SELECT read to its end with next() leaves it, for the rows of such a
  // read an upper layer kept and answered from memory: the rows it was reading are ended (as
  // sql() ends them), the row last read is `lastRowid` (0: no row came, and the buffer is as it
  // was) and the error state is the end of rows. The caller has put the last row in the buffer.
  // kNoCurrentRecord, or the failure sql() would have met before reading (no database open).
  int rowsReadFromMemory(long long lastRowid);
  // Leaves the File as a get() that found the row `rowid` leaves it, for a row an upper layer
  // kept from its own read of the table and has put in the buffer: the rows it was reading are
  // ended, the row last read is `rowid` and there is no error. kNoError, or the failure get()
  // would have met before reading (no database open, a table that is not stored).
  int fetchedFromMemory(long long rowid);
  // Inside the run's scope of one employee (see employee_rows.h), for a table kept by employee:
  // the rows of `employee` whose text field `field` equals `value` as the column compares them,
  // as "SELECT * FROM table WHERE employee = ? AND field = ? ORDER BY rowid" read to its end
  // with next() gives them: each in turn is put in the buffer and `onRow(context)` is called,
  // and afterwards the File is as that read leaves it (rowsReadFromMemory). False, with nothing
  // done, when the rows are not kept (no scope, a table not kept by employee, a field the kept
  // rows do not hold, more rows than are kept): the caller sends the statement. True otherwise,
  // `rc` the end of rows or the failure of the read of the employee's rows.
  bool eachKeptEmployeeRow(std::string_view employee, int field, std::string_view value, int& rc,
                           void (*onRow)(void*), void* context);

  int add();  // the buffer as a new row; a RowNum field of 0 is numbered by the database
  int put();  // store the buffer back over the row last read
  int del();  // delete the row last read
  long long records();  // rows in the table
  int empty();          // remove every row
  int open();
  int close();
  bool isOpen() const { return open_; }

  long long lastRowid() const { return lastRowid_; }  // the row last read or added (0 none)
  void* record() { return record_; }
  const void* record() const { return record_; }
  std::string fieldText(int index) const;  // a field of the buffer as text

  // Error handler attached by the module frame.
  void attachErrorHandler(ErrorClass* handler) { handler_ = handler; }
  ErrorClass* errorHandler() const { return handler_; }

  // Ends the rows of the statement being read before their end: a caller that needs no more of
  // them, or a transaction of the thread that starts or ends (a read left open would keep the
  // database's old snapshot). A later next() fails: it does not answer "end of rows", since the
  // rows were not all read.
  void endRows();

 private:
  struct Cursor;
  void attachCursor(std::unique_ptr<Cursor> cursor);
  void dropCursor();
  // Another operation of this File (a fetch by key, an add, a new statement) ends the rows
  // still being read: as endRows(), a later next() fails instead of answering "end of rows".
  void interruptRows();
  bool writable();
  // The kept statement `slot` of this table's record operations; `text` builds its text (with
  // `arg`) the first time only.
  StatementLoan cached(int slot, int arg, void (*text)(const TableDesc&, int arg, std::string&));
  int fail(int code, std::string_view driverMessage = {}, int driverCode = 0);
  int failFromStatement(const Statement& st);
  // The current row of `st` into the buffer: column c into field map[c]; the fields no column
  // fills are cleared (all of them unless `everyField`).
  void loadRow(const Statement& st, const std::vector<int>& map, int rowidCol, int rowNumCol,
               bool everyField, int firstField);
  void bindFields(Statement& st, const std::vector<int>& fields, bool copyTexts) const;
  void bindAll(Statement& st) const;
  bool ready();
  void written(bool added);  // a write of this table: tells its watchers (watchWrites)
  // get() answered from the rows of the employee of the key's first field, read once inside the
  // employee's scope: false when it cannot be (outside a scope, a key the rows cannot answer),
  // else true with `rc` the answer, the buffer, lastRowid_ and the error state as get leaves them.
  bool getFromEmployeeRows(const KeyDesc& key, int& rc);
  // The employee's rows read once inside his scope (read now when they are not current): null
  // with `rc` kNoError when they cannot be kept (outside a scope, more rows than are kept), null
  // with `rc` the failure when the read failed.
  EmployeeRows* keptEmployeeRows(std::string_view employee, int& rc);
  // The reads behind keptEmployeeRows: the employee alone, or with the employees after him in
  // the walk on a server (employee_rows.h, setEmployeesAhead).
  bool readOneEmployee(EmployeeRows& kept, std::string_view employee, int& rc);
  int readAhead(EmployeeRows& kept, std::string_view employee, unsigned long long seen,
                unsigned long long written);


  const TableDesc& desc_;
  void* record_;
  ErrorClass* handler_ = nullptr;
  bool open_ = true;
  long long lastRowid_ = 0;  // row last read (0 none)
  std::unique_ptr<Cursor> cursor_;
  File* cursorPrev_ = nullptr;  // the thread's list of Files with rows being read
  File* cursorNext_ = nullptr;
  bool rowsEnded_ = false;      // endRows() closed the rows before they were read to their end
  const Connection* cacheConn_ = nullptr;
  unsigned long cacheGeneration_ = 0;
  std::unique_ptr<EmployeeRows, EmployeeRowsDeleter> employeeRows_;  // see getFromEmployeeRows
  // The watches of this table (their places among all the watches), found at its first write
  // and again whenever a watch was registered since: a write tells them without going through
  // the watches of every other table.
  std::vector<std::size_t> watchers_;
  std::size_t watchesSeen_ = static_cast<std::size_t>(-1);  // how many watches there were then
  struct ShapeMemo;  // the shapes of the statements this File was sent lately (File::sql)
  std::unique_ptr<ShapeMemo> shapeMemo_;
};

// The registry of declared tables: every table's descriptor and its calling-thread instance.
struct TableEntry {
  const TableDesc* desc;
  File& (*instance)();  // the calling thread's instance (the process-wide one for shared tables)
};
const std::vector<TableEntry>& tables();
bool registerTable(const TableDesc& desc, File& (*instance)());
const TableEntry* findTable(std::string_view name);

// Tables whose rows an upper layer keeps in memory for the run (the concept variables, the
// settings, ...): a write to one of them on any thread, through a File (add, put, del, empty) or
// a statement that names it, calls `written` once the write is done, so what was kept is
// forgotten and read again. Registered at start-up.
void watchWrites(std::string_view table, void (*written)());
// The same, told what the write was: `added` for a row File::add added (the File holds it in its
// buffer, its rowid in lastRowid()), `changed` for every other write (put, del, empty: an empty
// statement; or the text of a statement that names the table). Either may be nullptr.
struct WriteWatch {
  void (*added)(const File& file) = nullptr;
  void (*changed)(std::string_view statement) = nullptr;
};
void watchWrites(std::string_view table, WriteWatch watch);
// `undone` is called whenever a transaction or a part of one is undone on any thread (rows
// written inside it are gone).
void watchRollbacks(void (*undone)());

// The payroll database. `openDatabase` sets the file (or ":memory:") that every thread's
// connection opens; each thread opens its own connection on first use. With `create` false the
// connections never create the file.
bool openDatabase(const std::string& path, std::string* error = nullptr, bool create = true);

// Opens a payroll database file for the host, checking it before anything is written to it:
//   Existing  the file must exist, be a readable and writable regular file in a writable
//             directory (the journal files live beside it), be an SQLite database (it is first
//             opened read-only) and hold every table of the schema; only then is it opened for
//             use, which sets its journal mode. A file with more than one name (hard link)
//             is refused: SQLite finds its journal by name, and two names of one file corrupt
//             it. An SQLite file cut short or unreadable is called damaged.
//   ReadOnly  as Existing, but the file and its directory need not be writable: it is opened
//             read-only (the trace of a run is read from a read-only copy).
//   New       the file must not exist and its directory must be writable; it is created with
//             the whole schema.
// False with `error` saying in plain words what is wrong; the file is then left as it was.
enum class DatabaseFile { Existing, New, ReadOnly };
bool openPayrollDatabase(const std::string& path, DatabaseFile kind, std::string& error);
void closeDatabase();
const std::string& databasePath();
Connection* connection();  // the calling thread's connection, nullptr when none can be opened
unsigned long databaseGeneration();
// The prepared statements kept with the calling thread's connection (nullptr without one).
StatementCache* statementCache();

// DDL of a declared table and the creation of the whole schema.
// After rows were added with row numbers of their own (a load): the numbering of each row number
// column goes on after the highest number, as SQLite's does by itself. False with `error` set
// when the database refused it.
bool continueRowNumbers(std::string* error);
std::string createTableSql(const TableDesc& desc, Dialect dialect = Dialect::SQLite);
std::vector<std::string> createIndexSql(const TableDesc& desc, Dialect dialect = Dialect::SQLite);
bool createSchema(std::string* error = nullptr);
// True when the database holds the payroll schema (every physical table exists).
bool hasSchema(std::string* missing = nullptr);

// Transactions of the calling thread's connection. The outer one takes the database's write
// lock when it begins (waiting up to the busy timeout while another connection holds it); one
// begun inside another is a part of it (a savepoint) that can be undone alone. No statement's
// rows stay open across the start or the end of an outer transaction.
//
// A transaction in which an operation of the data library failed (anything but "not found" and
// "end of rows", whether or not the caller tested it) is never kept: commit() undoes it and
// answers false. A part that was undone no longer counts against the work around it.
class Transaction {
 public:
  Transaction();   // not active() when it could not begin (the error is set)
  ~Transaction();  // rolls back unless committed
  bool commit();
  void rollback();
  bool active() const { return active_; }
  // Something failed inside it, so it cannot be kept; failure() names the first failure.
  bool failed() const;
  std::string failure() const;

 private:
  bool active_ = false;
  unsigned long long id_ = 0;
};

// True while the calling thread has a transaction open.
bool inTransaction();

// The release of an employee's part sent without waiting for its answer (see
// Connection::releaseLater), on the calling thread's connection: on while the walk works on an
// employee (his rows may wait for the release); the number of that release (0 when it was answered at once); and the releases the
// database refused since the last call, each with why (those employees' parts were undone
// whole). When any was refused, what is kept of the run's writes is forgotten as after any
// undone part.
void releaseLater(bool on);
std::uint64_t lastLaterRelease();
std::vector<std::pair<std::uint64_t, std::string>> takeRefusedReleases();
// A part the database undid after its release was sent (a backend's own recovery): what is kept
// of the run's writes is forgotten, as after any undone part.
void undoneByDatabase();
// True while a File of the calling thread holds rows of a statement not read to their end.
bool readsOpen();
// Ends the rows every File of the calling thread is still reading (as File::endRows()).
void endOpenReads();

// A test seam: every connection opened from now on (on any thread) is passed through `wrapper`,
// which may return a connection of its own that delegates to it (to make a read fail, say).
// An empty wrapper stops wrapping.
using ConnectionWrapper = std::function<std::unique_ptr<Connection>(std::unique_ptr<Connection>)>;
void setConnectionWrapper(ConnectionWrapper wrapper);

}  // namespace tobra::data

#include "platform/data/field_ops.h"

// ---- declaration macros ----

#define TOBRA_FIELD_MEMBER_(name, kind, width) \
  ::tobra::data::FieldT<::tobra::data::Kind::kind, width> name{};
#define TOBRA_KEY_MEMBER_(name, uniq, ...) ::tobra::data::Key name{*this, #name};
#define TOBRA_FIELD_DESC_(name, kind, width)                                                     \
  ::tobra::data::FieldDesc{#name, ::tobra::data::Kind::kind, width,                             \
                           [](void* r) -> void* { return &static_cast<Rec*>(r)->name; },         \
                           ::tobra::data::fieldOps<::tobra::data::Kind::kind, width>()},
#define TOBRA_FIELD_CLEAR_(name, kind, width) \
  ::tobra::data::detail::OpsImpl<::tobra::data::Kind::kind, width>::clear(&r.name);
#define TOBRA_FIELD_BIND_(name, kind, width) \
  ::tobra::data::detail::OpsImpl<::tobra::data::Kind::kind, width>::bind(st, i++, &r.name, false);
#define TOBRA_FIELD_LOAD_(name, kind, width)                            \
  ::tobra::data::detail::OpsImpl<::tobra::data::Kind::kind, width>::load( \
      &r.name, ::tobra::data::ColumnView::of(st, i++));
#define TOBRA_UNIQUE true
#define TOBRA_DUP false
#define TOBRA_KEY_DESC_(name, uniq, ...) {#name, {TOBRA_##uniq, #__VA_ARGS__}},

#define TOBRA_DECLARE_TABLE_TYPES_(T)                                            \
  struct T##_Record {                                                           \
    TOBRA_FIELDS_##T(TOBRA_FIELD_MEMBER_)                                       \
  };                                                                            \
  const ::tobra::data::TableDesc& T##_desc();                                   \
  class T##_Table : public T##_Record, public ::tobra::data::File {             \
   public:                                                                      \
    T##_Table() : ::tobra::data::File(T##_desc(), static_cast<T##_Record*>(this)) {} \
    T##_Record& rec() { return *this; }                                         \
    TOBRA_KEYS_##T(TOBRA_KEY_MEMBER_)                                           \
  };

// A per-thread table.
#define TOBRA_DECLARE_TABLE(T)  \
  TOBRA_DECLARE_TABLE_TYPES_(T) \
  extern thread_local T##_Table T;

// A table with one process-wide instance.
#define TOBRA_DECLARE_SHARED_TABLE(T) \
  TOBRA_DECLARE_TABLE_TYPES_(T)       \
  extern T##_Table T;

#define TOBRA_DEFINE_TABLE_DESC_(T, ...)                                                   \
  const ::tobra::data::TableDesc& T##_desc() {                                            \
    using Rec = T##_Record;                                                               \
    static const ::tobra::data::TableDesc d = [] {                                        \
      auto t = ::tobra::data::makeTableDesc(#T, {TOBRA_FIELDS_##T(TOBRA_FIELD_DESC_)},     \
                                            {TOBRA_KEYS_##T(TOBRA_KEY_DESC_)});            \
      t.clearRecord = [](void* p) {                                                       \
        Rec& r = *static_cast<Rec*>(p);                                                   \
        TOBRA_FIELDS_##T(TOBRA_FIELD_CLEAR_)                                              \
      };                                                                                  \
      t.bindRecord = [](::tobra::data::Statement& st, int i, const void* p) {              \
        const Rec& r = *static_cast<const Rec*>(p);                                       \
        TOBRA_FIELDS_##T(TOBRA_FIELD_BIND_)                                               \
      };                                                                                  \
      t.loadRecord = [](void* p, const ::tobra::data::Statement& st, int i) {              \
        Rec& r = *static_cast<Rec*>(p);                                                   \
        TOBRA_FIELDS_##T(TOBRA_FIELD_LOAD_)                                               \
      };                                                                                  \
      t.makeRecord = []() -> void* { return new Rec(); };                                 \
      t.freeRecord = [](void* p) { delete static_cast<Rec*>(p); };                        \
      t.copyRecord = [](void* to, const void* from) {                                     \
        *static_cast<Rec*>(to) = *static_cast<const Rec*>(from);                          \
      };                                                                                  \
      __VA_ARGS__;                                                                        \
      return t;                                                                           \
    }();                                                                                  \
    return d;                                                                             \
  }

// In one source file: the descriptor, the instance and its registration. Optional trailing
// statements adjust the descriptor `t` (for example `t.physical = false`).
#define TOBRA_DEFINE_TABLE(T, ...)                                                         \
  TOBRA_DEFINE_TABLE_DESC_(T, __VA_ARGS__)                                                \
  thread_local T##_Table T;                                                               \
  namespace {                                                                             \
  const bool T##_registered_ = ::tobra::data::registerTable(                              \
      T##_desc(), []() -> ::tobra::data::File& { return T; });                            \
  }

#define TOBRA_DEFINE_SHARED_TABLE(T, ...)                                                  \
  TOBRA_DEFINE_TABLE_DESC_(T, __VA_ARGS__)                                                \
  T##_Table T;                                                                            \
  namespace {                                                                             \
  const bool T##_registered_ = ::tobra::data::registerTable(                              \
      T##_desc(), []() -> ::tobra::data::File& { return T; });                            \
  }
