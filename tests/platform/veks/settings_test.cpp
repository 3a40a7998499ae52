// Settings, concept variables, legal values and period conditioners of the payroll function
// library, over a fresh in-memory payroll database per test.
#include "platform/veks/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/settings.h"
#include "platform/veks/call_log.h"
#include "platform/veks/veks.h"
#include "support/db_fixture.h"

namespace tobra::veks {
namespace {

// Drives the lookup functions of the payroll library against rows that each test inserts with
// plain SQL, then checks the returned text or number and the trace rows left behind. Lookups read
// the database once per run and answer from memory until invalidateRunCaches() starts the next
// run, so a test that changes a table in mid-run sees the old answer first. The globals GLO, EMP
// and CPR, the run caches, the debug switch and the call log outlive a single call, which is why
// the fixture resets shared state around each test. The period tests build on the same fixture and
// add one calendar row with a matching identity.
class VeksSettingsTest : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    clearCallLog();
  }
  // Rows cached from one test's database would otherwise answer lookups in the next test.
  // Invalidation also turns the run's debug switch off, and the base class is torn down last,
  // after the shared state has been reset.
  void TearDown() override {
    invalidateRunCaches();
    setCallLog(false);
    clearCallLog();
    resetGlobals();
    test::DbTest::TearDown();
  }
  // ASSERT_TRUE in a void helper leaves only the helper: a failed statement is reported, but the
  // calling test carries on with its next line.
  void exec(const std::string& sql) {
    std::string error;
    ASSERT_TRUE(data::connection()->exec(sql, error)) << error << " in " << sql;
  }
  // Counts trace rows, not occurrences: a row holding the text twice still adds 1. The match is
  // case-sensitive, so the spelling given must be the one that was traced.
  int tracesContaining(const std::string& part) {
    int n = 0;
    for (const auto& r : traceRows()) n += r.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  // These five globals together select the calendar row, matching TIPO_NOM, CLASE_NOM, ANO, MES
  // and PERIODO of CPR.
  void setIdentity(const char* tipo, const char* clase, const char* ano, const char* mes,
                   const char* prd) {
    GLO.TIPO_NOM = tipo;
    GLO.CLASE_NOM = clase;
    GLO.ANO = ano;
    GLO.MES = mes;
    GLO.PRD = prd;
  }
};

// ---- LEERVSV ----

TEST_F(VeksSettingsTest, SettingWithAndWithoutStoredValue) {
  exec("INSERT INTO VSV (CLAVE, TIPO, VALOR) VALUES "
       "('Liq:Debug', 'Numerica', '1'), ('liq:CtlVcmtCtr', 'Alfanumerica', 'S'),"
       "('Tge:Labor', 'Alfanumerica', '  LAB'), ('Liq:Vacio', 'Alfanumerica', '')");
  struct Case {
    const char* what;
    std::string got;
    std::string want;
  };
  // The calls run while the list is being built, before the loop starts, so they share one run and
  // the rows above must already be stored. The trace name in the loop labels the comparison, not
  // the call.
  const std::vector<Case> cases = {
      // stored value wins over the default; key matched without regard to case or blanks
      {"case-insensitive key", LEERVSV("LIQ:DEBUG", "Visualizador O_LQD", "Numerica", 0), "1"},
      {"key read trimmed", LEERVSV(" LIQ:CTLVCMTCTR ", "Control", "Alfanumerica", "N"), "S"},
      {"leading blanks kept", LEERVSV("Tge:Labor"), "  LAB"},
      // not configured: the default as text; a number 0 reads "0"
      {"missing numeric 0", LEERVSV("Liq:NoExiste", "x", "Numerica", 0), "0"},
      {"missing numeric 2.5", LEERVSV("Liq:NoExiste", 0, "x", "Numerica", 2.5, "", ""), "2.5"},
      {"missing text default", LEERVSV("Liq:NoExiste", 0, "x", "Alfanumerica", "N", "", ""), "N"},
      {"missing, one argument", LEERVSV("Liq:NoExiste"), ""},
      {"blank stored value", LEERVSV("Liq:Vacio", "x", "Alfanumerica", "D"), "D"},
      // a key worked out once reads the same
      {"prepared key", LEERVSV(SettingKey(" liq:debug "), "Visualizador O_LQD", "Numerica", 0), "1"},
      {"prepared key, missing", LEERVSV(SettingKey("Liq:NoExiste"), 0, "x", "Alfanumerica", "N"), "N"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got, c.want);
  }
}

TEST_F(VeksSettingsTest, DateFormatIsForcedAndAnOtherStoredValueTracedOncePerRun) {
  // missing: "@D12" and no trace
  EXPECT_EQ(LEERVSV("Sys:FormatFecha", 0, "Formato Fecha Mssql=@D12 Oracle=@D10",
                    "Alfanumerica", "@D10", "", ""),
            "@D12");
  EXPECT_EQ(tracesContaining("Sys:FormatFecha"), 0);

  // The lookup above has already read the settings for this run, so the new row becomes visible
  // only after the invalidation that follows.
  exec("INSERT INTO VSV (CLAVE, VALOR) VALUES ('SYS:FORMATFECHA', '@D10')");
  invalidateRunCaches();
  EXPECT_EQ(LEERVSV("Sys:FormatFecha"), "@D12");
  EXPECT_EQ(LEERVSV("sys:formatfecha"), "@D12");
  EXPECT_EQ(tracesContaining("Sys:FormatFecha configurado @D10"), 1);  // once per run
  // Trace rows survive the invalidation, so the count is cumulative: 1 from the first run plus 1
  // from the second gives 2.
  invalidateRunCaches();
  EXPECT_EQ(LEERVSV("Sys:FormatFecha"), "@D12");
  EXPECT_EQ(tracesContaining("Sys:FormatFecha configurado @D10"), 2);  // the next run again
}

TEST_F(VeksSettingsTest, StoredDateFormatD12IsNotTraced) {
  // The stored value differs from the forced one only in case, which does not count as another
  // format.
  exec("INSERT INTO VSV (CLAVE, VALOR) VALUES ('Sys:FormatFecha', '@d12')");
  EXPECT_EQ(LEERVSV("Sys:FormatFecha"), "@D12");
  EXPECT_EQ(tracesContaining("Sys:FormatFecha"), 0);
}

TEST_F(VeksSettingsTest, UnderTheRunsDebugAMissingSettingIsTracedOncePerRun) {
  EXPECT_EQ(LEERVSV("Liq:Nada", "desc", "Alfanumerica", "N"), "N");
  EXPECT_EQ(tracesContaining("NO CONFIGURADA"), 0);  // debug off: nothing
  // The same key was already missed with debug off; that silent miss must not use up its one trace
  // for the run.
  setRunDebug(1);
  EXPECT_EQ(LEERVSV("Liq:Nada", "desc", "Alfanumerica", "N"), "N");
  EXPECT_EQ(LEERVSV("liq:nada", "desc", "Alfanumerica", "N"), "N");
  EXPECT_EQ(LEERVSV("Liq:Otra", "desc", "Numerica", 0), "0");
  // Two lookups spelled "Liq:Nada" and "liq:nada" leave one row, under the spelling asked first.
  // The row also names the default handed back.
  EXPECT_EQ(tracesContaining(" LEERVSV Liq:Nada NO CONFIGURADA, se usa N"), 1);
  EXPECT_EQ(tracesContaining(" LEERVSV Liq:Otra NO CONFIGURADA, se usa 0"), 1);
  EXPECT_EQ(O_CONPER(11), 0);
  EXPECT_EQ(tracesContaining(" O_CONPER CONDICIONADOR 11 FUERA DE RANGO"), 1);
  invalidateRunCaches();  // the next run starts with the switch off
  EXPECT_EQ(LEERVSV("Liq:Nada", "desc", "Alfanumerica", "N"), "N");
  // Still the 1 from the earlier run: the lookup after the invalidation added no row.
  EXPECT_EQ(tracesContaining("Liq:Nada NO CONFIGURADA"), 1);
}

TEST_F(VeksSettingsTest, SettingsAreReadOncePerRun) {
  exec("INSERT INTO VSV (CLAVE, VALOR) VALUES ('Liq:Redondeo', 'D')");
  EXPECT_EQ(LEERVSV("Liq:Redondeo"), "D");
  exec("UPDATE VSV SET VALOR = 'C'");
  EXPECT_EQ(LEERVSV("Liq:Redondeo"), "D");  // same run: the value read first
  invalidateRunCaches();
  EXPECT_EQ(LEERVSV("Liq:Redondeo"), "C");
}

TEST_F(VeksSettingsTest, FailedSettingsReadIsTracedAndNotRememberedAsMissing) {
  // Without the table the read itself fails, which must be told apart from a key that has no row.
  // The caller gets its default "U" in both situations.
  exec("DROP TABLE VSV");
  EXPECT_EQ(LEERVSV("Liq:Redondeo", "x", "Alfanumerica", "U"), "U");
  EXPECT_EQ(tracesContaining("LEERVSV ERROR LEYENDO VSV"), 1);
  EXPECT_EQ(data::errorCode(), data::kNoError);  // the caller's error state is untouched

  std::string error;
  // Rebuilding from the table's own description gives the columns the library expects, so the next
  // read can succeed.
  ASSERT_TRUE(data::connection()->exec(data::createTableSql(VSV_desc()), error)) << error;
  exec("INSERT INTO VSV (CLAVE, VALOR) VALUES ('Liq:Redondeo', 'D')");
  // Had the failed read been kept as an empty set of settings, this would still answer "U".
  EXPECT_EQ(LEERVSV("Liq:Redondeo", "x", "Alfanumerica", "U"), "D");  // no invalidation needed
}

TEST_F(VeksSettingsTest, CallLogRecordsArgumentsAfterDefaulting) {
  setCallLog(true);
  LEERVSV("Tge:Labor");
  LEERVSV("Liq:Debug", "Visualizador O_LQD", "Numerica", 0);
  // A local copy of the log, so the final check has to ask callLog() again to see whether the last
  // call was recorded.
  const auto log = callLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].name, "LEERVSV");
  // A one-argument call is logged with seven arguments: the key, a 0, a blank description, the
  // type "Alfanumerica" and three blanks.
  EXPECT_EQ(log[0].args, (std::vector<std::string>{"Tge:Labor", "0", "", "Alfanumerica", "", "", ""}));
  EXPECT_EQ(log[0].result, "");
  // The four-argument form leaves the second position at "0" and puts the description third; the
  // numeric default 0 is logged as the text "0".
  EXPECT_EQ(log[1].args,
            (std::vector<std::string>{"Liq:Debug", "0", "Visualizador O_LQD", "Numerica", "0", "", ""}));
  EXPECT_EQ(log[1].result, "0");
  setCallLog(false);
  LEERVSV("Tge:Labor");
  EXPECT_EQ(callLog().size(), 2u);  // off: nothing recorded
}

// ---- VARCPTGEN / O_VARCPT ----

TEST_F(VeksSettingsTest, ConceptVariablesByKindAndSubkey) {
  // The two rows of concept 0002 differ only in case, so they are duplicates to a lookup that
  // ignores case, and the row inserted first has to win.
  exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
       "('0001', 'No', 'No', 'Dias', '15'),"
       "('0001', 'Ag', 'Ag', 'AgrupBase', 'BA'),"
       "('0001', 'RS', 'SIND1', 'Tope', '100'),"
       "('0001', 'RL', 'INDEF', 'Tipo', 'C'),"
       "('0002', 'No', 'No', 'Dup', 'primero'),"
       "('0002', 'NO', 'NO', 'DUP', 'segundo'),"
       "('0003', 'No', 'No', 'Año', 'A')");
  // Set before the case list is built, because its initialisers read both fields.
  EMP.REL_SINDICAL = "SIND1";
  EMP.REL_LABORAL = "INDEF";
  struct Case {
    const char* what;
    std::string got;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"plain No/No", VARCPTGEN("0001", "No", "No", "Dias"), "15"},
      {"grouping Ag/Ag", VARCPTGEN("0001", "Ag", "Ag", "AgrupBase"), "BA"},
      {"grouping AG/AG upper", VARCPTGEN("0001", "AG", "AG", "AGRUPBASE", 1), "BA"},
      {"trailing blanks of the name", VARCPTGEN("0001", "Ag", "Ag", "AgrupBase "), "BA"},
      {"union relation", VARCPTGEN("0001", "RS", EMP.REL_SINDICAL, "Tope"), "100"},
      {"other union: blank", VARCPTGEN("0001", "RS", "SIND2", "Tope"), ""},
      {"no fallback to No/No", VARCPTGEN("0001", "No", "No", "Tope"), ""},
      {"labour relation", VARCPTGEN("0001", "RL", EMP.REL_LABORAL, "Tipo"), "C"},
      {"unknown concept", VARCPTGEN("0009", "No", "No", "Dias"), ""},
      {"duplicates: first row", VARCPTGEN("0002", "No", "No", "Dup"), "primero"},
      {"accented letters folded", VARCPTGEN(" 0003", "no", "NO", "AÑO"), "A"},
      {"asked again as before", VARCPTGEN(" 0003", "no", "NO", "AÑO"), "A"},
      {"an accent is not folded away", VARCPTGEN("0003", "No", "No", "Ano"), ""},
      {"O_VARCPT same answer", O_VARCPT("0001", "No", "No", "Dias", 1), "15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got, c.want);
  }
  // Seven rows were inserted and seven are held: duplicates are kept, while repeated and
  // unsuccessful lookups add nothing.
  EXPECT_EQ(GLO.QCVR.records(), 7u);  // the run's copy of CVR
}

TEST_F(VeksSettingsTest, ConceptVariableCacheIsInvalidatedAtRunEntry) {
  exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
       "('0001', 'No', 'No', 'Dias', '15')");
  // Even a miss loads the table for the run, so the row inserted next stays unseen until the
  // caches are dropped.
  EXPECT_EQ(VARCPTGEN("0003", "No", "No", "Factor"), "");
  exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
       "('0003', 'No', 'No', 'Factor', '1.5')");
  EXPECT_EQ(VARCPTGEN("0003", "No", "No", "Factor"), "");  // read once per run
  invalidateRunCaches();
  // Invalidation empties the copy at once; the next lookup refills it with both rows, not just the
  // one asked for.
  EXPECT_EQ(GLO.QCVR.records(), 0u);
  EXPECT_EQ(VARCPTGEN("0003", "No", "No", "Factor"), "1.5");
  EXPECT_EQ(GLO.QCVR.records(), 2u);
}

TEST_F(VeksSettingsTest, ConceptVariableCacheIsResetByLibraryStartAndStop) {
  EXPECT_EQ(VARCPTGEN("0003", "No", "No", "Factor"), "");
  exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
       "('0003', 'No', 'No', 'Factor', '2')");
  // Stopping the library drops the copy made by the miss above, and starting it further down drops
  // the copy holding "2". Neither step needs invalidateRunCaches().
  VEKS_KILL();
  EXPECT_EQ(VARCPTGEN("0003", "No", "No", "Factor"), "2");
  exec("UPDATE CVR SET DATO = '3'");
  VEKS_INIT(nullptr, nullptr);
  EXPECT_EQ(VARCPTGEN("0003", "No", "No", "Factor"), "3");
}

TEST_F(VeksSettingsTest, VariableCallLogKeepsTheOperationName) {
  setCallLog(true);
  VARCPTGEN("0001", "No", "No", "Dias");
  O_VARCPT("0001", "No", "No", "Dias", 1);
  const auto log = callLog();
  // Exactly two entries: neither operation also logs a call under the other's name. The fifth
  // argument left out of the first call is logged as "0".
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].name, "VARCPTGEN");
  EXPECT_EQ(log[0].args, (std::vector<std::string>{"0001", "No", "No", "Dias", "0"}));
  EXPECT_EQ(log[1].name, "O_VARCPT");
  EXPECT_EQ(log[1].args.back(), "1");
}

// ---- LEERESSO_P ----

TEST_F(VeksSettingsTest, LegalValuesByYearAndKey) {
  exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES "
       "('2025', 'SALARIOS', 1423500), ('2026', 'SALARIOS', 1750905),"
       "('2026', 'UVT', 52374.5), ('2025', 'SUBTRANSP', 200000)");
  struct Case {
    const char* what;
    std::string got;
    std::string want;
  };
  // A missing year or key reads "0", not blank. The year may be text or a number: 2026 - 1 finds
  // the row stored under '2025'. GLO.ANO has not been set in this test, so its lookup finds no
  // row.
  const std::vector<Case> cases = {
      {"text year", LEERESSO_P("2026", "SALARIOS", 1, 0), "1750905"},
      {"number year (ANO - 1)", LEERESSO_P(2026 - 1, "SALARIOS"), "1423500"},
      {"key case and blanks", LEERESSO_P("2026 ", " uvt "), "52374.5"},
      {"year held in a global", LEERESSO_P(GLO.ANO, "UVT"), "0"},  // blank year
      {"key missing that year", LEERESSO_P(2026, "SUBTRANSP"), "0"},
      {"year missing", LEERESSO_P("2024", "SALARIOS"), "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got, c.want);
  }
}

// ---- LEERVRBTRB ----

TEST_F(VeksSettingsTest, WorkerVariablesBySlot) {
  EMP.VAR_TRA_01 = 2.67;
  EMP.VAR_TRA_05 = 1000;
  EMP.VAR_TRA_10 = -5.5;
  struct Case {
    int slot;
    double want;
  };
  // Slots 1 to 10 hold values; 0, 11 and 255, the largest std::uint8_t, read 0. The doubles are
  // compared exactly, so a slot has to come back unrounded.
  for (const Case& c : std::vector<Case>{{0, 0}, {1, 2.67}, {5, 1000}, {10, -5.5}, {11, 0}, {255, 0}}) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(LEERVRBTRB(static_cast<std::uint8_t>(c.slot)), c.want);
  }
}

// ---- O_CONPER / LEERCNDPRD / LEERVRBPRD ----

class VeksPeriodTest : public VeksSettingsTest {
 protected:
  void SetUp() override {
    VeksSettingsTest::SetUp();
    // CON_PER_07 and VAR_PER_03 are left out on purpose of the cases below, which read them as
    // blank and 0.
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, CON_PER_01, CON_PER_02,"
         " CON_PER_03, CON_PER_04, CON_PER_05, CON_PER_06, CON_PER_10, VAR_PER_01, VAR_PER_02,"
         " VAR_PER_10) VALUES ('Q', 'EMP', '2026', '02', '01', 'S', 'N', '0', '', 'x', ' 1',"
         " 'n', 15.9, -2.7, 30)");
    // Has to name the row just inserted, otherwise the lookups behave as if the calendar had no
    // row.
    setIdentity("Q", "EMP", "2026", "02", "01");
  }
};

TEST_F(VeksPeriodTest, ConditionerPerSlot) {
  struct Case {
    int slot;
    int conper;            // O_CONPER
    const char* text;      // LEERCNDPRD
  };
  // The decision trims the mark and ignores case: blank, "0" and "N" give 0, and other marks give
  // 1. So " 1" gives 1 while "n" gives 0, yet the text function returns both as stored.
  const std::vector<Case> cases = {
      {0, 1, ""},     // slot 0: always liquidates, no conditioner text
      {1, 1, "S"},
      {2, 0, "N"},
      {3, 0, "0"},
      {4, 0, ""},     // blank
      {5, 1, "x"},    // any other mark, compared in upper case
      {6, 1, " 1"},   // leading blank kept in the text, trimmed for the decision
      {7, 0, ""},
      {10, 0, "n"},   // "n" is "N"
      {11, 0, ""},    // beyond the ten slots
      {255, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(O_CONPER(static_cast<std::uint8_t>(c.slot)), c.conper);
    EXPECT_EQ(LEERCNDPRD(c.slot), c.text);
  }
}

// Both fractions matter: rounding would turn 15.9 into 16, and rounding down would turn -2.7 into
// -3.
TEST_F(VeksPeriodTest, PeriodVariablesTruncateTowardZero) {
  struct Case {
    int slot;
    int want;
  };
  // 15.9 -> 15, -2.7 -> -2, 30 -> 30; unset slot 3 -> 0; slots 0 and 11 -> 0
  for (const Case& c : std::vector<Case>{{1, 15}, {2, -2}, {3, 0}, {10, 30}, {0, 0}, {11, 0}}) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(LEERVRBPRD(c.slot), c.want);
  }
}

TEST_F(VeksPeriodTest, MissingCalendarRow) {
  // Period 02 has no row. Slot 0 still answers 1 because it does not depend on the calendar, while
  // slot 1 falls back to 0 and blank.
  setIdentity("Q", "EMP", "2026", "02", "02");
  EXPECT_EQ(O_CONPER(0), 1);
  EXPECT_EQ(O_CONPER(1), 0);
  EXPECT_EQ(LEERCNDPRD(1), "");
  EXPECT_EQ(LEERVRBPRD(1), 0);
}

TEST_F(VeksPeriodTest, IdentityIsReadAsItStandsAndTheCalendarBufferIsNotMoved) {
  // Values foreign to the run are put in the shared buffer, so the checks at the end reveal a
  // lookup that loads its row there.
  CPR.TIPO_NOM = "OTRO";
  CPR.CON_PER_01 = "Z";
  EXPECT_EQ(O_CONPER(1), 1);
  // No invalidation comes between the switches: the identity is looked at on each call, and an
  // answer for one period must not serve another.
  setIdentity("q", "emp", "2026", "02", "02");  // switched identity: no row
  EXPECT_EQ(O_CONPER(1), 0);
  setIdentity("q", "emp", "2026", "02", "01");  // codes matched without regard to case
  EXPECT_EQ(O_CONPER(1), 1);
  EXPECT_EQ(CPR.TIPO_NOM.trim(), "OTRO");
  EXPECT_EQ(CPR.CON_PER_01.trim(), "Z");
}

TEST_F(VeksPeriodTest, CalendarRowsAreReadOncePerRun) {
  EXPECT_EQ(O_CONPER(2), 0);
  exec("UPDATE CPR SET CON_PER_02 = 'S'");
  // The row fetched by the first call still answers, although the table now holds 'S'.
  EXPECT_EQ(O_CONPER(2), 0);
  invalidateRunCaches();
  EXPECT_EQ(O_CONPER(2), 1);
}

TEST_F(VeksPeriodTest, FailedCalendarReadIsTracedAndRetried) {
  // Renaming makes the read fail but keeps the row, so restoring the name is enough for the retry.
  exec("ALTER TABLE CPR RENAME TO CPR_APARTE");
  EXPECT_EQ(O_CONPER(1), 0);
  EXPECT_EQ(tracesContaining("O_CONPER ERROR LEYENDO CPR"), 1);
  exec("ALTER TABLE CPR_APARTE RENAME TO CPR");
  // The 0 from the failed read was not remembered; the same run now reads the row and finds 'S'.
  EXPECT_EQ(O_CONPER(1), 1);
}

}  // namespace
}  // namespace tobra::veks
