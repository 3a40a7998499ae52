// The movement writers: the row written from the posting context, the rounding codes, the
// employee's net total, the run's movement queue, and the values that are never posted.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/veks/movements.h"
#include "platform/veks/rounding.h"
#include "support/builders.h"
#include "support/db_fixture.h"

namespace tobra::veks {
namespace {

// rt::date takes month, day, year; keeping the same order here means d2024(7, 15) is 15 July.
rt::Day d2024(int month, int day) { return rt::date(month, day, 2024); }

// The employee fields the movement copies, by name.
const std::vector<std::string> kEmployeeFields{
    "DPTO",     "AREA",        "NIVEL",     "OFICIO",   "GRUPO",       "SUBGRUPO",   "UBICACION",
    "SECCION",  "SUC_CIA",     "DIVISION",  "SUBDIVISION", "PROYECTO", "CLASE_EMP",  "REL_LABORAL",
    "REL_SINDICAL", "PRODUCTO", "TURNO",    "HORARIO",  "TP_CONTR",    "CDG_CCF",    "NROCONTRATO",
    "FORMAPAGO", "BANCO",      "SUCURSAL",  "CTA_BCO"};

// Sets a field through the table's descriptor, so tests can loop over field names instead of
// naming members. ASSERT_GE needs a void function and leaves only this helper: after an unknown
// name the calling test runs on, with the failure recorded.
void setText(data::File& file, const std::string& field, const std::string& value) {
  const data::TableDesc& d = file.desc();
  int i = d.fieldIndex(field);
  ASSERT_GE(i, 0) << field;
  d.fields[i].ops->load(d.fields[i].ref(file.record()), data::Value::text(value));
}

// Returns a value, so it can't use ASSERT; an unknown name is recorded as a failure and answered
// with "" before the index is used. Trailing blanks are cut, so a field of blanks compares equal
// to "".
std::string textOf(data::File& file, const std::string& field) {
  int i = file.desc().fieldIndex(field);
  EXPECT_GE(i, 0) << field;
  return i < 0 ? "" : rt::rtrim(file.fieldText(i));
}

// Gives each test a ready posting context: employee E1, the run Q/N 2024-07/01 over 1 to 15 July,
// and concept 0100 as an earning (type "1") with no novelty data. The writers take their input
// from these globals, not from arguments, so a test changes just the globals it is about and then
// calls the writer.
class VeksMovements : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    EMP.clear();
    EMP.EMPLEADO = "E1";
    EMP.APELLIDO = "PEREZ";
    test::setRunIdentity("Q", "N", "2024", "07", "01");
    GLO.F_INICIAL = d2024(7, 1);
    GLO.F_FINAL = d2024(7, 15);
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0100";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_N.clearBuffer();
  }

  // Reads the table back in the order of the database's numbering, which is the order of posting,
  // so tests can match rows to postings by index. Each call runs the query again and may be
  // repeated after further postings.
  std::vector<MLQ_Record> rows() {
    std::vector<MLQ_Record> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.CNSMLQ");
    // The code is assigned inside the condition so that rc keeps the one that ended the loop.
    // Running out of rows is the expected end; another code means the read failed, and the check
    // after the loop reports it instead of passing off a short list as complete.
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back(reader.rec());
    EXPECT_EQ(rc, data::kNoCurrentRecord);
    return out;
  }

  // Answers with the first column of the first row as text, to check what is stored without going
  // through the table's record. "(none)" for no row and "NULL" for a null keep both apart from an
  // empty string.
  std::string scalar(const std::string& sql) {
    std::string error;
    int number = 0;
    auto st = data::connection()->prepare(sql, error, number);
    if (!st) {
      ADD_FAILURE() << error;
      return "";
    }
    if (st->step() != data::StepResult::Row) return "(none)";
    data::Value v = st->column(0);
    if (v.isNull()) return "NULL";
    if (v.type == data::Value::Type::Int) return std::to_string(v.i);
    return v.s;
  }
};

TEST_F(VeksMovements, RowFieldMapFromThePostingContext) {
  // A different value per field, "e0" for DPTO up to "e24" for CTA_BCO, so that two fields swapped
  // in the copy would show as well as one left out.
  for (std::size_t i = 0; i < kEmployeeFields.size(); ++i)
    setText(EMP, kEmployeeFields[i], "e" + std::to_string(i));
  TBC_Entry& c = GLO.TAB_C;
  c.Tipo = "2";
  c.Prioridad = 35;
  c.Acumula = "S";
  c.Cantidad = 3;
  // Set together with the novelty's 40 below, so the row shows which of the two wins. The bases
  // are paired in the same way: 777 in the novelty against 5000 in MLQBASE.
  c.Porcentaje = 12.5;
  c.Redondeo = "T";
  TBN_Entry& n = GLO.TAB_N;
  n.CONCEPTO = "9999";  // another concept's novelty: the row still takes the buffer as it stands
  n.PORCENTAJE = 40;
  n.F_P_LIQ = d2024(7, 10);
  n.F_NOVEDAD = d2024(7, 8);
  n.BASE = 777;
  n.FECHA_INICIO_DATE = d2024(7, 2);
  n.FECHA_INICIO_TIME = rt::makeTime(8, 30, 0);
  n.FECHA_FINAL_DATE = d2024(7, 3);
  n.FECHA_FINAL_TIME = rt::makeTime(17, 0, 0);
  n.PORC_F_SOLIDARIDAD = 0.5;
  n.PORC_F_SUBSISTENCIA = 0.75;
  n.VALOR_F_SOLIDARIDAD = 11;
  n.VALOR_F_SUBSISTENCIA = 22;
  n.SAL_INT = 1;
  n.TIPO_INCAPACIDAD = 2;
  n.TASA = 9;  // the novelty's rate is not the movement's
  GLO.W_VLR_LIQ = 1234.567;
  GLO.W_HRS_LIQ = 7.5;
  GLO.W_CCOSTO = "CC10";
  GLO.TBW.N_Prestamo = "PR123";
  GLO.TBW.Cuota_P = "002";
  GLO.TBW.Cpto_Asoc = "0500";
  GLO.MLQBASE = 5000;
  GLO.MLQPRO_BASE = 60;
  GLO.MLQSALPRO = 4100;
  GLO.MES_CONTABLE = "08";
  GLO.MONEDA = "USD";
  GLO.TASA = 3900.5;
  // Blanks on both sides: the row is expected to hold "ANA", without the leading ones either.
  GLO.USUARIO = "  ANA  ";
  GLO.CONVENIO = "CONV1";

  O_MVTLIQ();

  auto written = rows();
  ASSERT_EQ(written.size(), 1u);
  // The record is put into a table object because textOf needs the descriptor that comes with it
  // to find fields by name.
  MLQ_Table row;
  row.rec() = written[0];
  EXPECT_GT(row.CNSMLQ, 0);  // numbered by the database
  EXPECT_EQ(row.TIPO_NOM.str(), "Q");
  EXPECT_EQ(row.CLASE_NOM.str(), "N");
  EXPECT_EQ(row.ANO.str(), "2024");
  EXPECT_EQ(row.MES.str(), "07");
  EXPECT_EQ(row.PERIODO.str(), "01");
  EXPECT_EQ(row.EMPLEADO.str(), "E1");
  EXPECT_EQ(row.APELLIDO.str(), "PEREZ");
  EXPECT_EQ(row.CONCEPTO.str(), "0100");
  EXPECT_EQ(row.TIPO_C.str(), "2");
  EXPECT_EQ(row.PRIORIDAD, 35);
  EXPECT_EQ(row.ACUMULA.str(), "S");
  EXPECT_DOUBLE_EQ(row.HORAS, 7.5);
  EXPECT_DOUBLE_EQ(row.VALOR, 1234.57);  // "T": 1234.567 to 0.01
  // The rounded amount is written back to the global, so code that reads W_VLR_LIQ after the call
  // sees what was posted, not the 1234.567 it put there.
  EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, 1234.57);
  EXPECT_DOUBLE_EQ(row.CANTIDAD, 3);      // the entry's quantity
  EXPECT_DOUBLE_EQ(row.PORCENTAJE, 40);   // the novelty's percentage, not 0
  EXPECT_EQ(row.F_LIQ, (data::DateTime{d2024(7, 10), 0}));
  EXPECT_EQ(row.F_NOVEDAD, d2024(7, 8));
  EXPECT_EQ(row.CCOSTO.str(), "CC10");
  EXPECT_EQ(row.N_PRESTAMO.str(), "PR123");
  EXPECT_EQ(row.CUOTA_P.str(), "002");
  EXPECT_EQ(row.CPTO_ASOC.str(), "0500");
  EXPECT_DOUBLE_EQ(row.BASE, 5000);  // GLO:MLQBASE when not 0
  EXPECT_DOUBLE_EQ(row.POR_BASE, 60);
  EXPECT_DOUBLE_EQ(row.SALPRO, 4100);
  EXPECT_EQ(row.ESTADO.str(), "");
  EXPECT_EQ(row.FECHA_INICIO, (data::DateTime{d2024(7, 2), rt::makeTime(8, 30, 0)}));
  EXPECT_EQ(row.FECHA_FINAL, (data::DateTime{d2024(7, 3), rt::makeTime(17, 0, 0)}));
  EXPECT_DOUBLE_EQ(row.PORC_F_SOLIDARIDAD, 0.5);
  EXPECT_DOUBLE_EQ(row.PORC_F_SUBSISTENCIA, 0.75);
  EXPECT_DOUBLE_EQ(row.VALOR_F_SOLIDARIDAD, 11);
  EXPECT_DOUBLE_EQ(row.VALOR_F_SUBSISTENCIA, 22);
  EXPECT_EQ(row.SAL_INT, 1);
  EXPECT_EQ(row.TIPO_INCAPACIDAD, 2);
  for (std::size_t i = 0; i < kEmployeeFields.size(); ++i) {
    SCOPED_TRACE(kEmployeeFields[i]);
    EXPECT_EQ(textOf(row, kEmployeeFields[i]), "e" + std::to_string(i));
  }
  EXPECT_EQ(row.MES_CONTABLE.str(), "08");
  EXPECT_EQ(row.MONEDA.str(), "USD");
  EXPECT_DOUBLE_EQ(row.TASA, 3900.5);
  EXPECT_EQ(row.USUARIO.str(), "ANA");
  EXPECT_EQ(row.CONVENIO.str(), "CONV1");
  EXPECT_EQ(row.CNSEMPZ, 0);
  // The row is open: accounting fields blank, accounting date NULL; F_LIQ stored with time 0.
  for (const char* f : {"COMPANIA", "CNSFINANCIERO", "DESTINOFINANCIERO", "DOCUMENTO",
                        "ANOCTBLE", "MESCTBLE"}) {
    SCOPED_TRACE(f);
    EXPECT_EQ(textOf(row, f), "");
  }
  EXPECT_EQ(scalar("SELECT FECHACTABLE IS NULL FROM MLQ"), "1");
  EXPECT_EQ(scalar("SELECT F_LIQ FROM MLQ"), "20240710");
  // Deduction of 1234.57 from a net total of 0.
  EXPECT_DOUBLE_EQ(GLO.W_T_DEV, -1234.57);
}

// The writers keep their row from one movement to the next and give it only what changed: a
// movement after another takes nothing of the first one's texts.
TEST_F(VeksMovements, NextMovementKeepsNothingOfThePrevious) {
  for (std::size_t i = 0; i < kEmployeeFields.size(); ++i)
    setText(EMP, kEmployeeFields[i], "e" + std::to_string(i));
  EMP.EMPLEADO = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 characters: the movement's field takes 20
  GLO.W_CCOSTO = "CC10";
  GLO.TBW.N_Prestamo = "PR123";
  GLO.TBW.Cuota_P = "002";
  GLO.USUARIO = "ANA";
  GLO.W_NVP_EST = "2";
  GLO.W_VLR_LIQ = 100;
  O_MVTLIQ();
  // The employee's code still has 25 characters while the kept row holds 20, so the two never
  // compare equal as whole strings. The second row must nevertheless carry the same cut code and
  // the same employee texts as the first.
  GLO.W_VLR_LIQ = 200;  // the same employee again: the same cut code
  O_MVTLIQ();
  // The next employee: blank organisation, no loan, no user, a shorter code and name.
  EMP.clear();
  EMP.EMPLEADO = "E2";
  EMP.APELLIDO = "RUIZ";
  GLO.W_CCOSTO = "";
  GLO.TBW.N_Prestamo = "";
  GLO.TBW.Cuota_P = "";
  GLO.USUARIO = "";
  GLO.W_NVP_EST = "";
  GLO.TAB_C.Concepto = "0200";
  GLO.W_VLR_LIQ = 300;
  O_MVTLIQ();

  auto written = rows();
  ASSERT_EQ(written.size(), 3u);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    MLQ_Table row;
    row.rec() = written[k];
    EXPECT_EQ(row.EMPLEADO.str(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(row.N_PRESTAMO.str(), "PR123");
    EXPECT_EQ(row.ESTADO.str(), "2");
    EXPECT_EQ(textOf(row, "DPTO"), "e0");
    EXPECT_EQ(textOf(row, "CTA_BCO"), "e24");
  }
  MLQ_Table row;
  row.rec() = written[2];
  EXPECT_EQ(row.EMPLEADO.str(), "E2");
  EXPECT_EQ(row.APELLIDO.str(), "RUIZ");
  EXPECT_EQ(row.CONCEPTO.str(), "0200");
  EXPECT_DOUBLE_EQ(row.VALOR, 300);
  EXPECT_EQ(row.CCOSTO.str(), "");
  EXPECT_EQ(row.N_PRESTAMO.str(), "");
  EXPECT_EQ(row.CUOTA_P.str(), "");
  EXPECT_EQ(row.USUARIO.str(), "");
  EXPECT_EQ(row.ESTADO.str(), "");
  for (const std::string& f : kEmployeeFields) {
    SCOPED_TRACE(f);
    EXPECT_EQ(textOf(row, f), "");
  }
  // Asked in SQL because the blanks must be stored as empty strings: a NULL column would not
  // satisfy = '' and the count would be 0.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM MLQ WHERE EMPLEADO = 'E2' AND N_PRESTAMO = '' AND "
                   "DPTO = '' AND USUARIO = ''"),
            "1");
}

TEST_F(VeksMovements, FallbacksOfTheRow) {
  // No novelty percentage, liquidation date or base: the entry's percentage, the period end and
  // the novelty base; MLQBASE 0 takes TBN:BASE.
  GLO.TAB_C.Porcentaje = 12.5;
  // SetUp cleared the novelty buffer, so its percentage and liquidation date are blank and only
  // the base is given. The row then takes 12.5 from the concept entry and 15 July from F_FINAL.
  GLO.TAB_N.BASE = 777;
  GLO.W_VLR_LIQ = 10;
  O_MVTLIQ();
  auto written = rows();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_DOUBLE_EQ(written[0].PORCENTAJE, 12.5);
  EXPECT_EQ(written[0].F_LIQ, (data::DateTime{d2024(7, 15), 0}));
  EXPECT_DOUBLE_EQ(written[0].BASE, 777);
}

TEST_F(VeksMovements, NetTotalByEntryTypeAndNoMerging) {
  struct Case {
    const char* type;
    const char* rounding;
    double value;
    double posted;  // value after the rounding
    double total;   // W_T_DEV from 1000
  };
  const std::vector<Case> cases{
      {"1", "S", 250.4, 250, 1250},       // earning: 1000 + 250
      {"2", "S", 250.4, 250, 750},        // deduction: 1000 - 250
      {"3", "S", 250.4, 250, 1000},       // other type: untouched
      {"1", "", -80.25, -80.25, 919.75},  // a refund posted as an earning, unrounded
      {"1", "", 0, 0, 1000},              // value 0 written all the same
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.value));
    // The total is reset for each case, so every expected total is 1000 plus or minus that case's
    // rounded value alone. The rows are not removed: they pile up in the table for the count after
    // the loop.
    GLO.W_T_DEV = 1000;
    GLO.TAB_C.Tipo = c.type;
    GLO.TAB_C.Redondeo = c.rounding;
    GLO.W_VLR_LIQ = c.value;
    O_MVTLIQ();
    EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, c.posted);
    EXPECT_DOUBLE_EQ(GLO.W_T_DEV, c.total);
  }
  auto written = rows();
  ASSERT_EQ(written.size(), cases.size());  // same concept and period: one row per posting
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_DOUBLE_EQ(written[i].VALOR, cases[i].posted);
}

TEST_F(VeksMovements, QueueTakesRowsWithStateBlankOrTwo) {
  struct Case {
    const char* state;
    bool queued;
  };
  const std::vector<Case> cases{{"", true}, {"2", true}, {"1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // Emptied per case, so the count after the call is 1 or 0 for this state alone. The hours and
    // amount are set again too, which keeps the three postings alike except for the state.
    GLO.QMLQ.free();
    GLO.W_NVP_EST = c.state;
    GLO.TAB_C.Cantidad = 2;
    GLO.W_HRS_LIQ = 8;
    GLO.W_VLR_LIQ = 100;
    O_MVTLIQ();
    ASSERT_EQ(GLO.QMLQ.records(), c.queued ? 1u : 0u);
    if (c.queued) {
      // Positions are counted from 1. get copies the entry into the queue's own fields, which the
      // next lines read.
      GLO.QMLQ.get(1);
      EXPECT_EQ(GLO.QMLQ.CONCEPTO.trim(), "0100");
      EXPECT_DOUBLE_EQ(GLO.QMLQ.HORAS, 8);
      EXPECT_DOUBLE_EQ(GLO.QMLQ.VALOR, 100);
      EXPECT_DOUBLE_EQ(GLO.QMLQ.CANTIDAD, 2);
    }
  }
  auto written = rows();
  ASSERT_EQ(written.size(), 3u);  // the pending movement is written, only not queued
  EXPECT_EQ(written[2].ESTADO.str(), "1");
}

TEST_F(VeksMovements, NonFiniteValuesAreNeverPosted) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    double value, hours, base;
  };
  // Each case spoils one number and leaves the other two finite, so the value, the hours and the
  // base each have to be checked on their own.
  const std::vector<Case> cases{{"NaN value", nan, 8, 0},
                                {"infinite value", -inf, 8, 0},
                                {"infinite hours", 100, inf, 0},
                                {"NaN base", 100, 8, nan}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearTrace();
    GLO.W_T_DEV = 50;
    GLO.W_VLR_LIQ = c.value;
    GLO.W_HRS_LIQ = c.hours;
    GLO.MLQBASE = c.base;
    // With this code the order of steps matters: roundByCode turns NaN into 0, so a check made
    // only after the rounding would let the NaN value be posted as a 0.
    GLO.TAB_C.Redondeo = "S";
    O_MVTLIQ();
    O_GRABMVTO();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(GLO.QMLQ.records(), 0u);
    EXPECT_DOUBLE_EQ(GLO.W_T_DEV, 50);
    auto trace = traceRows();
    // One trace row per writer, in the order of the calls; the trace is cleared at the start of
    // each case so that the count holds.
    ASSERT_EQ(trace.size(), 2u);
    // rfind with position 0 matches only at the start of the string, so this is a prefix test and
    // the rest of the trace text is left open.
    EXPECT_EQ(trace[0].rfind(" O_MVTLIQ VALOR NO FINITO NO SE GRABA CONCEPTO 0100", 0), 0u)
        << trace[0];
    EXPECT_EQ(trace[1].rfind(" O_GRABMVTO VALOR NO FINITO NO SE GRABA CONCEPTO 0100", 0), 0u)
        << trace[1];
  }
}

TEST_F(VeksMovements, FailedAddIsTracedAndNotQueued) {
  std::string error;
  // With the table gone the add itself fails, after the value has been rounded but before the
  // total and the queue are touched. The checks below fix that order: 99.6 has become 100, while
  // W_T_DEV is still 50 and the queue is empty.
  ASSERT_TRUE(data::connection()->exec("DROP TABLE MLQ", error)) << error;
  GLO.W_T_DEV = 50;
  GLO.W_VLR_LIQ = 99.6;
  GLO.W_HRS_LIQ = 4;
  GLO.TAB_C.Redondeo = "S";
  O_MVTLIQ();
  EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, 100);  // the rounding stands
  EXPECT_DOUBLE_EQ(GLO.W_T_DEV, 50);
  EXPECT_EQ(GLO.QMLQ.records(), 0u);
  auto trace = traceRows();
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].rfind(" O_MVTLIQ ERROR() ", 0), 0u) << trace[0];
  EXPECT_NE(trace[0].find("ERRORFILE() MLQ"), std::string::npos) << trace[0];
  EXPECT_NE(trace[0].find(" CONCEPTO 0100 MLQ:HORAS 4 MLQ:VALOR 100 EMPLEADO E1"),
            std::string::npos)
      << trace[0];
}

TEST_F(VeksMovements, GrabMvtoNeitherRoundsNorCounts) {
  GLO.W_T_DEV = 1000;
  GLO.TAB_C.Tipo = "1";
  // Type "1" and code "S" are set on purpose: O_MVTLIQ would turn the same input into 250 and a
  // total of 1250, so the unchanged 250.4 and 1000 show that O_GRABMVTO does neither step.
  GLO.TAB_C.Redondeo = "S";
  GLO.W_VLR_LIQ = 250.4;
  GLO.W_NVP_EST = "";
  O_GRABMVTO();
  EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, 250.4);
  EXPECT_DOUBLE_EQ(GLO.W_T_DEV, 1000);
  auto written = rows();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_DOUBLE_EQ(written[0].VALOR, 250.4);
  EXPECT_EQ(GLO.QMLQ.records(), 1u);
  // The pending movement of the restriction layer: written, not queued.
  GLO.W_NVP_EST = "1";
  O_GRABMVTO();
  EXPECT_EQ(rows().size(), 2u);
  EXPECT_EQ(GLO.QMLQ.records(), 1u);
}

TEST(VeksRounding, CodesOfTheThreeTables) {
  using T = RoundingTable;
  struct Case {
    T table;
    const char* code;
    double amount;
    double expected;
  };
  // "D", "C" and "M" go to the nearest ten, hundred and thousand. The double nearest to 2.675 lies
  // slightly below it, so rounding the binary value would give 2.67 where 2.68 is expected. "P"
  // and "+" work on the amount already rounded to cents, which is why 1000.004 stays at 1000 under
  // "+". A blank code depends on the table: Movement leaves the amount alone, the other two round
  // to units.
  const std::vector<Case> cases{
      {T::Movement, "S", 1234.5, 1235},        // half away from zero
      {T::Movement, "N", -1234.5, -1235},
      {T::Movement, "U", 0.49, 0},
      {T::Movement, "D", 1236, 1240},
      {T::Movement, "C", 1260, 1300},
      {T::Movement, "M", 1400, 1000},
      {T::Movement, "T", 2.675, 2.68},          // in decimal, not binary
      {T::Movement, "P", 1234.567, 1234},       // 1234.57 then the integer part
      {T::Movement, "P", -1234.56, -1234},      // toward zero
      {T::Movement, "p", 1234.567, 1234},       // lower case acts as "P"
      {T::Movement, "+", 1234.01, 1235},
      {T::Movement, "+", 1000.004, 1000},       // 1000.00: no fraction left
      {T::Movement, "+", -1234.567, -1234.57},  // negative keeps its cents
      {T::Movement, "T ", 2.675, 2.68},         // trailing blanks dropped
      {T::Movement, " T", 2.675, 2.675},        // a leading blank matches nothing
      {T::Movement, "SS", 1234.5, 1234.5},      // compared whole
      {T::Movement, "", 1234.567, 1234.567},    // blank: unchanged
      {T::Movement, "8", 1234.567, 1234.567},
      {T::Movement, "X", 1234.567, 1234.567},
      {T::DirectWriter, "", 1234.561, 1235},    // blank: units
      {T::DirectWriter, "+", 1234.561, 1235},   // 1234.56 then 1235
      {T::DirectWriter, "P", 1234.561, 1234},
      {T::DirectWriter, "X", 1234.561, 1234.561},
      {T::DirectWriter, "8", 1234.561, 1234.561},
      {T::Withholding, "", 1234.5, 1235},
      {T::Withholding, "M", 500, 1000},         // 0.5 thousand rounds away from zero
      {T::Withholding, "D", 1234, 1230},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.code + "' " + std::to_string(c.amount));
    double hours = 0;
    // The fourth argument is left blank, and under Withholding that lets "M" take 500 up to 1000;
    // the next test passes "N" there and the same amount stays at 500.
    EXPECT_DOUBLE_EQ(roundByCode(c.amount, c.code, c.table, {}, &hours), c.expected);
  }
  // NaN comes back as 0, so a caller that must not post it has to test the amount before rounding.
  EXPECT_EQ(roundByCode(std::numeric_limits<double>::quiet_NaN(), "S", T::Movement), 0.0);
}

TEST(VeksRounding, WithholdingThousandsAndEightHourBlocks) {
  using T = RoundingTable;
  // "M" with RendonAbajo "N": 500 or less stays; above, thousands.
  EXPECT_DOUBLE_EQ(roundByCode(500, "M", T::Withholding, "n"), 500);
  EXPECT_DOUBLE_EQ(roundByCode(499.4, "M", T::Withholding, "N"), 499.4);
  EXPECT_DOUBLE_EQ(roundByCode(501, "M", T::Withholding, "N"), 1000);
  // The same 499.4 that "N" leaves alone goes to the nearest thousand, which is 0: a small amount
  // disappears unless "N" is given.
  EXPECT_DOUBLE_EQ(roundByCode(499.4, "M", T::Withholding, "S"), 0);
  struct Case {
    double hours, amount, expectedHours, expectedAmount;
  };
  const std::vector<Case> cases{
      {10, 1000, 16, 1600},         // 10/8 = 1.25 -> 2 blocks = 16 h; 1000 x 16 / 10
      {16, 1000.4, 16, 1000},       // whole blocks: hours kept; 1000.4 to units
      {0, 1234.5, 0, 1235},         // no hours: units
      {7.999, 700, 7.999, 700},     // 8.00 after cents: whole blocks, hours kept; 700 x 7.999 / 8
                                    // = 699.9125 -> 700
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hours));
    // A copy, because roundByCode reads the hours through the pointer and may replace them: in the
    // first case 10 goes in and 16 comes out, along with the amount scaled to match.
    double hours = c.hours;
    EXPECT_DOUBLE_EQ(roundByCode(c.amount, "8", T::Withholding, {}, &hours), c.expectedAmount);
    EXPECT_DOUBLE_EQ(hours, c.expectedHours);
  }
}

}  // namespace
}  // namespace tobra::veks
