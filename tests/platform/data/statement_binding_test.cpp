// A statement's parameters are bound by what changed: what a reset statement is not given again
// is NULL, a text bound without a copy is read where it stands when the statement steps, and a
// value bound again is what the statement uses.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/backend.h"

namespace tobra::data {
namespace {

std::string row(Statement& st) {
  EXPECT_EQ(st.step(), StepResult::Row);
  std::string out;
  for (int c = 0; c < st.columnCount(); ++c) {
    const Value v = st.column(c);
    if (c) out += "|";
    out += v.type == Value::Type::Null  ? "NULL"
           : v.type == Value::Type::Int ? std::to_string(v.i)
           : v.type == Value::Type::Real ? std::to_string(v.r)
                                         : "'" + v.s + "'";
  }
  st.reset();
  return out;
}

TEST(DataStatementBinding, WhatChangedIsBoundAndWhatIsNotBoundIsNull) {
  std::string error;
  auto conn = openSqlite(":memory:", error, true);
  ASSERT_TRUE(conn) << error;
  int number = 0;
  auto st = conn->prepare("SELECT ?1, ?2, ?3, ?4", error, number);
  ASSERT_TRUE(st) << error;

  std::string text = "ABC";  // bound without a copy: read where it stands
  st->bindText(1, text, false);
  st->bindInt(2, 7);
  st->bindReal(3, 0.0);
  st->bindText(4, "2026", true);
  EXPECT_EQ(row(*st), "'ABC'|7|0.000000|'2026'");

  // The same values again; the text changed in place (same address and length), -0.0 is not 0.
  text[1] = 'X';
  st->bindText(1, text, false);
  st->bindInt(2, 7);
  st->bindReal(3, -0.0);
  st->bindText(4, "2026", true);
  EXPECT_EQ(row(*st), "'AXC'|7|-0.000000|'2026'");

  // Only some bound after the reset: the others are NULL, as with cleared bindings.
  st->bindInt(2, 8);
  EXPECT_EQ(row(*st), "NULL|8|NULL|NULL");

  // Bound again after being NULL, a shorter text at the same address, a copied text changed.
  text = "A";
  st->bindText(1, text, false);
  st->bindInt(2, 8);
  st->bindNull(3);
  st->bindText(4, "2027", true);
  EXPECT_EQ(row(*st), "'A'|8|NULL|'2027'");
  st->bind(1, Value::integer(5));
  st->bind(2, Value::text("x"));
  EXPECT_EQ(row(*st), "5|'x'|NULL|NULL");
}

}  // namespace
}  // namespace tobra::data
