// The shared reader of concept variables: its conversions, its defaults and its keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/common/concept_variables.h"
#include "platform/data/globals.h"
#include "platform/data/tables/settings.h"
#include "platform/veks/call_log.h"
#include "platform/veks/settings.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

class ConceptVariablesTest : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0020";
  }
};

TEST_F(ConceptVariablesTest, Conversions) {
  test::conceptVariable("0020", "Texto", "  ab c");
  test::conceptVariable("0020", "Entero", " 12.9 ");
  test::conceptVariable("0020", "Negativo", "-3.7");
  test::conceptVariable("0020", "Grande", "300");
  test::conceptVariable("0020", "Factor", "75");
  test::conceptVariable("0020", "Hora", "2000");
  test::conceptVariable("0020", "Malo", "12abc");
  const ConceptVariables v;
  EXPECT_EQ(v.asRead("Texto"), "  ab c");  // right-trimmed by the library, leading blanks kept
  EXPECT_EQ(v.trimmed("Texto"), "ab c");
  EXPECT_EQ(v.code("Texto"), "AB C");
  EXPECT_EQ(v.whole("Entero"), 12);       // truncated toward zero
  EXPECT_EQ(v.whole("Negativo"), -3);
  EXPECT_EQ(v.byte("Grande"), 44);        // 300 keeps its low eight bits: 300 - 256
  EXPECT_DOUBLE_EQ(v.number("Entero"), 12.9);
  EXPECT_DOUBLE_EQ(v.hundredths("Factor"), 0.75);
  EXPECT_DOUBLE_EQ(v.thousandths("Hora"), 2.0);
  EXPECT_DOUBLE_EQ(v.number("Malo"), 0);  // not a plain decimal
  EXPECT_EQ(v.asRead("NoConfigurada"), "");
  EXPECT_EQ(v.whole("NoConfigurada"), 0);
}

TEST_F(ConceptVariablesTest, DefaultsWhenEmptyOrNotPositive) {
  test::conceptVariable("0020", "Cero", "0");
  test::conceptVariable("0020", "Menos", "-2");
  test::conceptVariable("0020", "Cinco", "5");
  const ConceptVariables v;
  EXPECT_EQ(positiveOr(v.whole("Cero"), 6), 6);
  EXPECT_EQ(positiveOr(v.whole("Menos"), 6), 6);
  EXPECT_EQ(positiveOr(v.whole("Vacia"), 6), 6);
  EXPECT_EQ(positiveOr(v.whole("Cinco"), 6), 5);
  EXPECT_DOUBLE_EQ(positiveOr(v.thousandths("Vacia"), 1.0), 1.0);
  EXPECT_EQ(orWhenBlank(v.asRead("Vacia"), "NDV"), "NDV");
  EXPECT_EQ(orWhenBlank(v.asRead("Cinco"), "NDV"), "5");
}

// The kind and subkey are part of the key; the concept is the current entry's at each read,
// unless the reader is bound to one.
TEST_F(ConceptVariablesTest, KeysAndConcept) {
  test::conceptVariable("0020", "FecTiempo", "S", "Ag");
  test::conceptVariable("0020", "FecTiempo", "N", "No");
  test::conceptVariable("0021", "FecTiempo", "X", "No");
  test::exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
             "('0020', 'RS', 'SIND1', 'Tope', '7')");
  veks::invalidateRunCaches();
  const ConceptVariables current;
  EXPECT_EQ(current.asRead("FecTiempo", VariableKind::Grouping), "S");
  EXPECT_EQ(current.asRead("FecTiempo"), "N");
  EXPECT_EQ(current.asRead("Tope", "RS", "SIND1"), "7");
  GLO.TAB_C.Concepto = "0021";
  EXPECT_EQ(current.asRead("FecTiempo"), "X");
  const ConceptVariables bound("0020");
  EXPECT_EQ(bound.asRead("FecTiempo"), "N");
  EXPECT_EQ(bound.conceptCode(), "0020");
}

// A variable is resolved once per run and concept, so a write to the concept variables within
// the run (through the data library, however it is made) must be seen by the next read: nobody
// is paid on the value the run itself replaced. A new run reads them again too.
TEST_F(ConceptVariablesTest, AWriteWithinTheRunIsSeenByTheNextRead) {
  test::conceptVariable("0020", "Dias", "10");
  test::conceptVariable("0020", "Modo", " ab");
  const ConceptVariables v;
  ASSERT_EQ(v.whole("Dias"), 10);
  ASSERT_EQ(v.whole("Nueva"), 0);  // not configured yet: resolved as blank
  ASSERT_EQ(v.code("Modo"), "AB");
  ASSERT_EQ(v.trimmed("Modo"), "ab");

  CVR_Table cvr;
  ASSERT_EQ(cvr.sql("UPDATE CVR SET DATO = '20' WHERE VARIABLE_ = 'Dias'"), 0);
  EXPECT_EQ(v.whole("Dias"), 20);
  EXPECT_EQ(v.asRead("Dias"), "20");
  ASSERT_EQ(cvr.sql("UPDATE CVR SET DATO = ' cd' WHERE VARIABLE_ = 'Modo'"), 0);
  EXPECT_EQ(v.code("Modo"), "CD");  // the trimmed and upper-case forms follow the value
  EXPECT_EQ(v.trimmed("Modo"), "cd");
  veks::setCallLog(true);  // read from the library each time, in every form
  EXPECT_EQ(v.code("Modo"), "CD");
  EXPECT_EQ(v.trimmed("Modo"), "cd");
  // Each answer of the library is the reader's own while it lives: two held at once differ.
  const std::string& days = v.asRead("Dias");
  const std::string& mode = v.asRead("Modo", "No", "No");
  EXPECT_EQ(days + "|" + mode + "|" + v.code("Modo"), "20| cd|CD");
  veks::setCallLog(false);
  veks::clearCallLog();

  cvr.clear();
  cvr.CONCEPTO = "0020";
  cvr.RELACION = "No";
  cvr.ARGUMENTO = "No";
  cvr.VARIABLE_ = "Dias";
  ASSERT_EQ(cvr.set(cvr.CVRLLAVE), 0);
  ASSERT_EQ(cvr.next(), 0);
  cvr.DATO = "30";
  ASSERT_EQ(cvr.put(), 0);
  EXPECT_DOUBLE_EQ(v.number("Dias"), 30);

  cvr.clear();
  cvr.CONCEPTO = "0020";
  cvr.RELACION = "No";
  cvr.ARGUMENTO = "No";
  cvr.VARIABLE_ = "Nueva";
  cvr.DATO = "5";
  ASSERT_EQ(cvr.add(), 0);
  EXPECT_EQ(v.whole("Nueva"), 5);

  cvr.clear();
  cvr.CONCEPTO = "0020";
  cvr.RELACION = "No";
  cvr.ARGUMENTO = "No";
  cvr.VARIABLE_ = "Nueva";
  ASSERT_EQ(cvr.get(cvr.CVRLLAVE), 0);
  ASSERT_EQ(cvr.del(), 0);
  EXPECT_EQ(v.asRead("Nueva"), "");

  // Another run (or a reliquidation) starts with the caches forgotten: a change made outside
  // the data library in between is read.
  test::exec("UPDATE CVR SET DATO = '40' WHERE VARIABLE_ = 'Dias'");
  veks::invalidateRunCaches();
  EXPECT_EQ(v.whole("Dias"), 40);
}

// A procedure's reads are followed in the order of its first call, employee after employee; a
// call that reads in another order, skips reads or reads more, a concept entered again with
// none other in between, and a name held in the same buffer with another text all get the
// variable they name.
TEST_F(ConceptVariablesTest, ReadsInAnotherOrderOrFromAReusedBufferGetTheirOwnVariable) {
  test::conceptVariable("0020", "Uno", "1");
  test::conceptVariable("0020", "Dos", "2");
  test::conceptVariable("0020", "Tres", "3");
  test::conceptVariable("0020", "Tres", "33", "Ag");
  test::conceptVariable("0021", "Uno", "100");
  const ConceptVariables v;
  auto call = [&](std::vector<std::string> names) {
    std::string got;
    for (const std::string& n : names) got += std::to_string(v.whole(n)) + " ";
    return got;
  };
  GLO.TAB_C.Concepto = "0020";
  EXPECT_EQ(call({"Uno", "Dos", "Tres"}), "1 2 3 ");  // the first call sets the order
  GLO.TAB_C.Concepto = "0021";
  EXPECT_EQ(v.whole("Uno"), 100);
  GLO.TAB_C.Concepto = "0020";
  EXPECT_EQ(call({"Tres", "Uno", "Dos"}), "3 1 2 ");
  EXPECT_EQ(call({"Uno", "Tres"}), "1 3 ");            // a read skipped
  EXPECT_EQ(call({"Uno", "Dos", "Tres", "Cuatro", "Uno"}), "1 2 3 0 1 ");
  EXPECT_EQ(v.whole("Tres", VariableKind::Grouping), 33);  // the kind is part of the key
  EXPECT_EQ(v.whole("Tres"), 3);

  // One buffer, read under one name and then another: the address alone proves nothing.
  std::string name = "Uno";
  for (int round = 0; round < 3; ++round) {
    name.assign("Uno");
    EXPECT_EQ(v.whole(name), 1);
    name.assign("Dos");
    EXPECT_EQ(v.whole(name), 2);
    name.assign("Tre");
    name.push_back('s');
    EXPECT_EQ(v.whole(name), 3);
  }
}

// Reads named by literals are answered by the addresses of their texts when they come in the
// order the procedure read them last; the same address with another length or another kind,
// a call that reads otherwise (the order is then taken from it) and a write within the run all
// still get the variable they name.
TEST_F(ConceptVariablesTest, ReadsNamedByLiteralsFollowTheirOrderAndStillGetTheirOwnVariable) {
  static constexpr char kTres[] = "Tres";
  test::conceptVariable("0020", "Uno", "1");
  test::conceptVariable("0020", "Dos", "2");
  test::conceptVariable("0020", "Tres", "3");
  test::conceptVariable("0020", "Tres", "33", "Ag");
  test::conceptVariable("0020", "Tre", "4");
  const ConceptVariables v;
  auto read = [&](std::string_view name, VariableKind kind = VariableKind::Plain) {
    return " " + std::to_string(v.whole(name, kind));
  };
  // Each call begins with "Uno", the first read of the order kept: the second read is then
  // compared with the one that followed it last time.
  auto plain = [&] { return read("Uno") + read(kTres); };
  auto grouping = [&] { return read("Uno") + read(kTres, VariableKind::Grouping); };
  auto shorter = [&] { return read("Uno") + read(std::string_view(kTres, 3)); };
  auto more = [&] { return read("Uno") + read(kTres) + read("Dos") + read("Uno"); };
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(plain(), " 1 3");
    EXPECT_EQ(plain(), " 1 3");
    EXPECT_EQ(grouping(), " 1 33");
    EXPECT_EQ(grouping(), " 1 33");
    EXPECT_EQ(plain(), " 1 3");
    EXPECT_EQ(shorter(), " 1 4");
    EXPECT_EQ(shorter(), " 1 4");
    EXPECT_EQ(plain(), " 1 3");
    EXPECT_EQ(more(), " 1 3 2 1");
    EXPECT_EQ(more(), " 1 3 2 1");
  }
  CVR_Table cvr;
  ASSERT_EQ(cvr.sql("UPDATE CVR SET DATO = '30' WHERE VARIABLE_ = 'Tres' AND RELACION = 'No'"), 0);
  EXPECT_EQ(more(), " 1 30 2 1");
  EXPECT_EQ(more(), " 1 30 2 1");
}

}  // namespace
}  // namespace tobra::concepts
