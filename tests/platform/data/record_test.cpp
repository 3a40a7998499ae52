// Record operations of the data library on SQLite: field kinds, keys, reading in key order,
// storing back, deleting, counting, and the error codes of each operation.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/table.h"
#include "support/db_fixture.h"

namespace tobra {

// A test table with one field of every kind.
#define TOBRA_FIELDS_TST(F) \
  F(CNSTST, RowNum, 0)      \
  F(CODIGO, Text, 10)       \
  F(FIJO, FText, 6)         \
  F(VALOR, Real, 0)         \
  F(CUENTA, Long, 0)        \
  F(CORTO, Short, 0)        \
  F(BYTE_, Byte, 0)         \
  F(FECHA, Date, 0)         \
  F(MOMENTO, DateTime, 0)   \
  F(EXACTO, Decimal, 0)
#define TOBRA_KEYS_TST(K) K(TSTLLAVE0, UNIQUE, CNSTST) K(TSTCODIGO, DUP, CODIGO, FECHA)
TOBRA_DECLARE_TABLE(TST)
TOBRA_DEFINE_TABLE(TST)

namespace {

using data::kDriverError;
using data::kDuplicateKey;
using data::kNoCurrentRecord;
using data::kNoError;
using data::kRecordNotFound;
using rt::Day;

class DataRecord : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    // Failures are reported only where a test attaches its own handler; the one in place
    // (attached by the module frame, say) is given back afterwards.
    savedHandler_ = TST.errorHandler();
    TST.attachErrorHandler(nullptr);
    TST.clear();
  }
  void TearDown() override {
    TST.attachErrorHandler(savedHandler_);
    TST.clear();
    test::DbTest::TearDown();
  }

  // Rows of TST matching `where`, counted by the database itself.
  static long long countWhere(const std::string& where) {
    std::string error;
    int number = 0;
    auto st = data::connection()->prepare("SELECT COUNT(*) FROM TST WHERE " + where, error, number);
    if (!st) {
      ADD_FAILURE() << error;
      return -1;
    }
    return st->step() == data::StepResult::Row ? st->column(0).i : -1;
  }

  // Adds a row with only a code and a date (the other fields empty); returns its row number.
  static std::int32_t addCode(const char* codigo, Day fecha = 0, double valor = 0) {
    TST.clear();
    TST.CODIGO = codigo;
    TST.FECHA = fecha;
    TST.VALOR = valor;
    EXPECT_EQ(TST.add(), kNoError) << data::fileError();
    return TST.CNSTST;
  }

  // Reads on from the positioning; the codes of the rows delivered.
  static std::vector<std::string> readCodes() {
    std::vector<std::string> codes;
    while (TST.next() == kNoError) codes.push_back(TST.CODIGO.str());
    EXPECT_EQ(data::errorCode(), kNoCurrentRecord);
    return codes;
  }

 private:
  data::ErrorClass* savedHandler_ = nullptr;
};

TEST_F(DataRecord, EveryFieldKindRoundTrips) {
  struct Case {
    const char* codigo;       // assigned
    const char* codigoBack;   // read back: cut to 10 characters
    const char* fijo;         // assigned
    const char* fijoBack;     // read back: cut to 6 and blank-padded to 6
    double valor;
    std::int32_t cuenta;
    std::int16_t corto;
    std::uint8_t byte;
    Day fecha;
    data::DateTime momento;
    const char* exacto;
  };
  const std::vector<Case> cases = {
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJ", "xy", "xy    ", 1234567.89, -2000000000, -32000, 255,
       rt::date(6, 15, 2024), {rt::date(6, 15, 2024), rt::makeTime(13, 45, 30, 25)},
       "12345678901234.56"},
      // 15 characters with accents: the cut counts characters, not bytes.
      {"ÑandúÑandúÑandú", "ÑandúÑandú", "abcdefgh", "abcdef", -0.5, 0, 7, 0, 0,
       {rt::date(1, 31, 2023), 0}, "-0.000000000001"},
      {"", "", "", "      ", 0, 2147483647, 32767, 1, rt::date(2, 29, 2000), {}, "0"},
  };
  std::vector<std::int32_t> numbers;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codigo);
    TST.clear();
    TST.CODIGO = c.codigo;
    TST.FIJO = c.fijo;
    TST.VALOR = c.valor;
    TST.CUENTA = c.cuenta;
    TST.CORTO = c.corto;
    TST.BYTE_ = c.byte;
    TST.FECHA = c.fecha;
    TST.MOMENTO = c.momento;
    TST.EXACTO = rt::Decimal::fromText(c.exacto);
    ASSERT_EQ(TST.add(), kNoError) << data::fileError();
    numbers.push_back(TST.CNSTST);
  }
  // Row number 0 on add: the database numbers the rows 1, 2, 3 and the buffer receives each.
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2, 3}));

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.codigo);
    TST.clear();
    TST.CNSTST = numbers[i];
    ASSERT_EQ(TST.get(TST.TSTLLAVE0), kNoError);
    EXPECT_EQ(TST.CNSTST, numbers[i]);
    EXPECT_EQ(TST.CODIGO.str(), c.codigoBack);
    EXPECT_EQ(TST.FIJO.str(), c.fijoBack);
    EXPECT_EQ(TST.VALOR, c.valor);
    EXPECT_EQ(TST.CUENTA, c.cuenta);
    EXPECT_EQ(TST.CORTO, c.corto);
    EXPECT_EQ(TST.BYTE_, c.byte);
    EXPECT_EQ(TST.FECHA, c.fecha);
    EXPECT_EQ(TST.MOMENTO.date, c.momento.date);
    EXPECT_EQ(TST.MOMENTO.time, c.momento.time);
    EXPECT_EQ(TST.EXACTO.text(), c.exacto);
  }
}

TEST_F(DataRecord, StoredFormsOfDatesAndDecimals) {
  TST.FECHA = rt::date(6, 15, 2024);
  TST.MOMENTO = {rt::date(6, 15, 2024), rt::makeTime(13, 45, 30, 25)};
  TST.EXACTO = rt::Decimal::fromText("12345678901234.56");
  ASSERT_EQ(TST.add(), kNoError);
  TST.clear();
  TST.MOMENTO = {rt::date(1, 31, 2023), 0};
  ASSERT_EQ(TST.add(), kNoError);
  TST.clear();  // no date at all
  ASSERT_EQ(TST.add(), kNoError);

  struct Case {
    const char* where;
    long long rows;
  };
  for (const Case& c : std::vector<Case>{
           {"FECHA = '20240615'", 1},
           {"FECHA IS NULL", 2},  // date 0 is no date: NULL, not '' nor '18001228'
           {"MOMENTO = '20240615 13:45:30.25'", 1},
           {"MOMENTO = '20230131'", 1},  // without a time: the date alone
           {"MOMENTO IS NULL", 1},
           {"EXACTO = '12345678901234.56'", 1},  // exact, as text
           {"EXACTO = '0'", 2},
       }) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(countWhere(c.where), c.rows);
  }
}

// The binder keeps the text of the last few days it wrote: rows of more days than it keeps, in
// turn and again, each store their own day, in the date and in the date-and-time field.
TEST_F(DataRecord, DatesOfManyDaysInTurnAreStoredEachAsItself) {
  const Day days[] = {rt::date(1, 31, 2024), rt::date(2, 29, 2024), rt::date(12, 1, 2024),
                      rt::date(7, 4, 1999),  rt::date(6, 15, 2024), rt::date(10, 10, 2030)};
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = 0; k < 6; ++k) {
      TST.clear();
      TST.FECHA = days[k];
      TST.MOMENTO = {days[(k + 1) % 6], 0};
      ASSERT_EQ(TST.add(), kNoError);
    }
  }
  struct Case {
    const char* where;
    long long rows;
  };
  for (const Case& c : std::vector<Case>{
           {"FECHA = '20240131' AND MOMENTO = '20240229'", 2},
           {"FECHA = '20240229' AND MOMENTO = '20241201'", 2},
           {"FECHA = '20241201' AND MOMENTO = '19990704'", 2},
           {"FECHA = '19990704' AND MOMENTO = '20240615'", 2},
           {"FECHA = '20240615' AND MOMENTO = '20301010'", 2},
           {"FECHA = '20301010' AND MOMENTO = '20240131'", 2},
       }) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(countWhere(c.where), c.rows);
  }
}

TEST_F(DataRecord, RowNumberGivenByTheDatabaseOrKeptWhenSet) {
  EXPECT_EQ(addCode("uno"), 1);
  TST.clear();
  TST.CNSTST = 50;
  ASSERT_EQ(TST.add(), kNoError);
  EXPECT_EQ(TST.CNSTST, 50);
  // The next number follows the highest one in use: 50 + 1.
  EXPECT_EQ(addCode("dos"), 51);
  EXPECT_EQ(TST.records(), 3);
}

TEST_F(DataRecord, GetOfAMissingKeyKeepsTheKeyValues) {
  addCode("Abc", rt::date(3, 1, 2024), 10);
  TST.clear();
  TST.CODIGO = "nada";
  TST.FECHA = rt::date(3, 1, 2024);
  TST.VALOR = 99;
  EXPECT_EQ(TST.get(TST.TSTCODIGO), kRecordNotFound);
  EXPECT_EQ(data::errorCode(), kRecordNotFound);
  EXPECT_EQ(TST.CODIGO.str(), "nada");
  EXPECT_EQ(TST.FECHA, rt::date(3, 1, 2024));
  // Same code, another date: the whole key must match.
  TST.CODIGO = "ABC";
  TST.FECHA = rt::date(3, 2, 2024);
  EXPECT_EQ(TST.get(TST.TSTCODIGO), kRecordNotFound);
  TST.FECHA = rt::date(3, 1, 2024);
  EXPECT_EQ(TST.get(TST.TSTCODIGO), kNoError);
  EXPECT_EQ(TST.CODIGO.str(), "Abc");
  EXPECT_EQ(TST.VALOR, 10);
}

TEST_F(DataRecord, DuplicateUniqueKeyIsRefused) {
  std::int32_t first = addCode("uno");
  std::int32_t second = addCode("dos");
  TST.clear();
  TST.CNSTST = first;
  TST.CODIGO = "otro";
  EXPECT_EQ(TST.add(), kDuplicateKey);
  EXPECT_EQ(data::errorCode(), kDuplicateKey);
  EXPECT_FALSE(data::fileError().empty());
  EXPECT_EQ(TST.records(), 2);

  // Storing a row back under the number of another row is refused the same way.
  TST.CNSTST = second;
  ASSERT_EQ(TST.get(TST.TSTLLAVE0), kNoError);
  TST.CNSTST = first;
  EXPECT_EQ(TST.put(), kDuplicateKey);
  TST.clear();
  TST.CNSTST = second;
  ASSERT_EQ(TST.get(TST.TSTLLAVE0), kNoError);
  EXPECT_EQ(TST.CODIGO.str(), "dos");
}

TEST_F(DataRecord, PutAndDelNeedARowRead) {
  // Nothing read yet on this database.
  TST.CODIGO = "x";
  EXPECT_EQ(TST.put(), kNoCurrentRecord);
  EXPECT_EQ(TST.del(), kNoCurrentRecord);
  EXPECT_EQ(TST.records(), 0);

  // After the row last read is deleted there is no row to store back or delete again.
  std::int32_t n = addCode("uno");
  addCode("dos");
  TST.clear();
  TST.CNSTST = n;
  ASSERT_EQ(TST.get(TST.TSTLLAVE0), kNoError);
  EXPECT_EQ(TST.del(), kNoError);
  EXPECT_EQ(TST.put(), kNoCurrentRecord);
  EXPECT_EQ(TST.del(), kNoCurrentRecord);
  EXPECT_EQ(TST.records(), 1);

  // A fetch that finds nothing leaves no row behind: the row read before it is not touched.
  std::int32_t kept = addCode("tres");
  TST.clear();
  TST.CNSTST = kept;
  ASSERT_EQ(TST.get(TST.TSTLLAVE0), kNoError);
  TST.CNSTST = kept + 100;
  EXPECT_EQ(TST.get(TST.TSTLLAVE0), kRecordNotFound);
  TST.CODIGO = "pisado";
  EXPECT_EQ(TST.put(), kNoCurrentRecord);
  EXPECT_EQ(TST.del(), kNoCurrentRecord);
  TST.clear();
  TST.CNSTST = kept;
  ASSERT_EQ(TST.get(TST.TSTLLAVE0), kNoError);
  EXPECT_EQ(TST.CODIGO.str(), "tres");
}

TEST_F(DataRecord, PutStoresOverTheRowLastReadHoweverItWasRead) {
  struct Case {
    const char* how;
    int (*read)(std::int32_t number);  // reads row `number` into the buffer
  };
  const std::vector<Case> cases = {
      {"get", [](std::int32_t n) {
         TST.clear();
         TST.CNSTST = n;
         return TST.get(TST.TSTLLAVE0);
       }},
      {"set and next", [](std::int32_t n) {
         TST.clear();
         TST.CNSTST = n;
         int rc = TST.set(TST.TSTLLAVE0);
         return rc != kNoError ? rc : TST.next();
       }},
      {"SQL and next", [](std::int32_t n) {
         int rc = TST.sql("SELECT * FROM TST WHERE TST.CNSTST = " + std::to_string(n));
         return rc != kNoError ? rc : TST.next();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ASSERT_EQ(TST.empty(), kNoError);
    addCode("uno", 0, 1);
    std::int32_t target = addCode("dos", 0, 2);
    addCode("tres", 0, 3);
    ASSERT_EQ(c.read(target), kNoError);
    ASSERT_EQ(TST.CODIGO.str(), "dos");
    TST.VALOR = 2.5;
    TST.CODIGO = "DOS bis";
    EXPECT_EQ(TST.put(), kNoError);
    // Only the row read changed: 1 + 2.5 + 3 in all, "DOS bis" once.
    EXPECT_EQ(countWhere("VALOR = 2.5 AND CODIGO = 'DOS bis'"), 1);
    EXPECT_EQ(countWhere("VALOR = 1 AND CODIGO = 'uno'"), 1);
    EXPECT_EQ(countWhere("VALOR = 3 AND CODIGO = 'tres'"), 1);
    EXPECT_EQ(TST.records(), 3);
  }
}

TEST_F(DataRecord, DelRemovesTheRowLastRead) {
  std::int32_t a = addCode("uno");
  std::int32_t b = addCode("dos");
  TST.clear();
  TST.CNSTST = b;
  ASSERT_EQ(TST.get(TST.TSTLLAVE0), kNoError);
  EXPECT_EQ(TST.del(), kNoError);
  EXPECT_EQ(TST.records(), 1);
  EXPECT_EQ(TST.get(TST.TSTLLAVE0), kRecordNotFound);
  TST.CNSTST = a;
  EXPECT_EQ(TST.get(TST.TSTLLAVE0), kNoError);
  EXPECT_EQ(TST.CODIGO.str(), "uno");
}

TEST_F(DataRecord, SetAndNextReadInKeyOrderFromTheStartingValue) {
  // Rows 1..5 in this order.
  addCode("delta", rt::date(1, 10, 2024));
  addCode("Bravo", rt::date(3, 1, 2024));
  addCode("alfa", rt::date(2, 1, 2024));
  addCode("bravo", rt::date(1, 15, 2024));
  addCode("Charlie", 0);

  struct Case {
    const char* name;
    const data::Key* key;
    bool low;  // clearLow before set: from the first row of the key
    const char* codigo;
    Day fecha;
    std::int32_t number;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      // Codes compare without case; equal codes go by date (20240115 before 20240301).
      {"code key from the lowest", &TST.TSTCODIGO, true, "", 0, 0,
       {"alfa", "bravo", "Bravo", "Charlie", "delta"}},
      // (BRAVO, 20240201): bravo/20240115 is below it, Bravo/20240301 above.
      {"code key from BRAVO 20240201", &TST.TSTCODIGO, false, "BRAVO", rt::date(2, 1, 2024), 0,
       {"Bravo", "Charlie", "delta"}},
      // (c, no date): CHARLIE > C whatever its date.
      {"code key from c", &TST.TSTCODIGO, false, "c", 0, 0, {"Charlie", "delta"}},
      {"code key past the end", &TST.TSTCODIGO, false, "zz", 0, 0, {}},
      {"row-number key from the lowest", &TST.TSTLLAVE0, true, "", 0, 0,
       {"delta", "Bravo", "alfa", "bravo", "Charlie"}},
      {"row-number key from 3", &TST.TSTLLAVE0, false, "", 0, 3, {"alfa", "bravo", "Charlie"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.low) {
      TST.clearLow();
    } else {
      TST.clear();
      TST.CODIGO = c.codigo;
      TST.FECHA = c.fecha;
      TST.CNSTST = c.number;
    }
    ASSERT_EQ(TST.set(*c.key), kNoError);
    EXPECT_EQ(readCodes(), c.expected);
    // At the end the positioning is spent.
    EXPECT_EQ(TST.next(), kNoCurrentRecord);
  }
}

TEST_F(DataRecord, RecordsAndEmpty) {
  EXPECT_EQ(TST.records(), 0);
  addCode("uno");
  addCode("dos");
  addCode("tres");
  EXPECT_EQ(TST.records(), 3);
  EXPECT_EQ(TST.empty(), kNoError);
  EXPECT_EQ(TST.records(), 0);
  TST.clearLow();
  ASSERT_EQ(TST.set(TST.TSTCODIGO), kNoError);
  EXPECT_EQ(TST.next(), kNoCurrentRecord);
  // Emptying leaves no row last read behind.
  EXPECT_EQ(TST.del(), kNoCurrentRecord);
}

TEST_F(DataRecord, AttachedErrorHandlerReceivesTheFailures) {
  data::ErrorStatus status;
  data::ErrorClass handler;
  handler.init(&status);
  TST.attachErrorHandler(&handler);

  std::int32_t n = addCode("uno");
  EXPECT_EQ(status.count(), 0);
  TST.clear();
  TST.CNSTST = n;
  ASSERT_EQ(TST.add(), kDuplicateKey);
  EXPECT_EQ(status.count(), 1);
  EXPECT_EQ(status.last().code, kDuplicateKey);
  EXPECT_EQ(status.last().file, "TST");

  ASSERT_EQ(TST.sql("SELECT * FROM NOPE"), kDriverError);
  EXPECT_EQ(status.count(), 2);
  EXPECT_EQ(status.last().code, kDriverError);
  EXPECT_EQ(status.last().fileError, data::fileError());
  EXPECT_FALSE(status.last().fileError.empty());
}

}  // namespace
}  // namespace tobra
