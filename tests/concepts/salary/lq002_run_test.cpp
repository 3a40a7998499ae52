// The hours-based concepts through whole runs: a monthly payroll whose concept 0105 is liquidated
// by LQ002 novelty by novelty ("LiqIndv" not configured) from the novelties of the period.
//
// The company (every amount worked out by hand from these rows):
//   - payroll 01/M1 (30 days of 8 hours, 240 a month), June 2026 in one period;
//   - employee E1, 2400 a month (10 an hour) since 2020; in the salary-change cases 2880 (12 an
//     hour) from 10 June.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/run.h"
#include "frame/run_context.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using test::exec;

rt::Day june(int d) { return rt::date(6, d, 2026); }

struct Posted {
  std::string conceptCode;
  double hours, value, percentage, base;
  rt::Day noveltyDate;
};

struct Reported {
  double hours, value;
  int day;
};

class Lq002Run : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";
    GLO.TIPNMN = "N";
    exec("INSERT INTO TNM (CNSTNM, TIPO_NOM, DESCRIPCION, HORS_POR_MES, HRS_DIA, DIAS_P) VALUES"
         " (1, '01', 'MENSUAL', 240, 8, 30)");
    exec("INSERT INTO CNM (CLASE_NOM, DESCRIPCION) VALUES ('M1', 'MENSUAL')");
    exec("INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION, CALENDARIO) VALUES"
         " ('01', 'M1', 'MENSUAL', 'C')");
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES"
         " ('01', 'M1', '2026', '06', '01', '20260601', '20260630')");
    EMP.clear();
    EMP.EMPLEADO = "E1";
    EMP.APELLIDO = "ALVAREZ";
    EMP.TIPO_NOM = "01";
    EMP.CLASE_NOM = "M1";
    EMP.CCOSTO = "10";
    EMP.IND_P_LIQ = "1";
    EMP.F_INGRESO = rt::date(1, 1, 2020);
    EMP.F_ANTIGUEDAD = rt::date(1, 1, 2020);
    ASSERT_EQ(EMP.add(), data::kNoError);
    exec("INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM) VALUES"
         " ('E1', '20200101', 2400, '01')");
  }
  void TearDown() override {
    GLO.TAB_C.free();
    SYF.PROCESO_WEB = "";
    test::DbTest::TearDown();
  }
  // The concept table of the run: 0105, liquidated by LQ002 with the entry's factor.
  static void conceptEntry(double factor) {
    GLO.TAB_C.free();
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Concepto = "0105";
    GLO.TAB_C.Descripcion = "RECARGO";
    GLO.TAB_C.Factor = factor;
    GLO.TAB_C.Pol_Period = "LQ002";
    GLO.TAB_C.add();
    GLO.N_CPT = static_cast<std::int32_t>(GLO.TAB_C.records());
  }
  static void report(const std::vector<Reported>& list) {
    exec("DELETE FROM NVN");
    for (const Reported& r : list) {
      const std::string day = "202606" + std::string(r.day < 10 ? "0" : "") + std::to_string(r.day);
      exec("INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION,"
           " HORAS, VALOR, F_NOVEDAD, F_P_LIQ, CCOSTO) VALUES ('01', 'M1', '2026', '06', '01', 'E1',"
           " '0105', '1', " + rt::numberText(r.hours) + ", " + rt::numberText(r.value) + ", '" +
           day + "', '" + day + "', '20')");
    }
  }
  static void run() {
    test::setRunIdentity("01", "M1", "2026", "06", "01");
    GLO.F_INICIAL = june(1);
    GLO.F_FINAL = june(30);
    NOM.clear();
    NOM.TIPO_NOM = "01";
    NOM.CLASE_NOM = "M1";
    NOM.CALENDARIO = "C";
    frame::O_LQD("");
  }
  static std::vector<Posted> posted() {
    std::vector<Posted> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back({reader.CONCEPTO.trim(), reader.HORAS, reader.VALOR, reader.PORCENTAJE,
                     reader.BASE, reader.F_NOVEDAD});
    return out;
  }
};

// One movement per novelty, each with its own date, hours and value, its percentage from the
// concept's factor and its base (the monthly equivalent of the hourly basis it was priced at).
TEST_F(Lq002Run, OneMovementPerNovelty) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> vars;
    double factor;
    bool raise;  // 2880 a month from 10 June
    std::vector<Reported> reported;
    std::vector<Posted> want;
  };
  const std::vector<Case> cases{
      // 2.5 h x 10 x 1 = 25 each, the fraction of an hour paid; base 10 x 240 = 2400.
      {"fraction paid", {}, 1, false,
       {{2.5, 0, 5}, {2.5, 0, 6}, {2.5, 0, 7}},
       {{"0105", 2.5, 25, 0, 2400, june(5)},
        {"0105", 2.5, 25, 0, 2400, june(6)},
        {"0105", 2.5, 25, 0, 2400, june(7)}}},
      // "PagFraccion" "N": 2 whole hours x 10 = 20, the hours still 2.5.
      {"fraction not paid", {{"PagFraccion", "N"}}, 1, false,
       {{2.5, 0, 5}, {2.5, 0, 6}, {2.5, 0, 7}},
       {{"0105", 2.5, 20, 0, 2400, june(5)},
        {"0105", 2.5, 20, 0, 2400, june(6)},
        {"0105", 2.5, 20, 0, 2400, june(7)}}},
      // A novelty of value 300 and no hours: 300 with 0 hours.
      {"value", {}, 1, false, {{0, 300, 8}}, {{"0105", 0, 300, 0, 2400, june(8)}}},
      // Factor 1.75: 4 h x 10 x 1.75 = 70; the movement's percentage (1.75 - 1) x 100 = 75.
      {"percentage", {}, 1.75, false, {{4, 0, 8}}, {{"0105", 4, 70, 75, 2400, june(8)}}},
      // Raise on 10 June, "Fcambio" "I": the change day is priced at the old basis (1 h x 10,
      // base 2400), the next day at the new (1 h x 12, base 12 x 240 = 2880).
      {"salary change", {{"Fcambio", "I"}}, 1, true,
       {{1, 0, 10}, {1, 0, 11}},
       {{"0105", 1, 10, 0, 2400, june(10)}, {"0105", 1, 12, 0, 2880, june(11)}}},
      // "Reliquida" "S": nothing reprices a movement of this path, so each is posted as valued.
      {"reliquidation", {{"Reliquida", "S"}}, 1, false,
       {{2.5, 0, 5}, {2.5, 0, 6}, {2.5, 0, 7}},
       {{"0105", 2.5, 25, 0, 2400, june(5)},
        {"0105", 2.5, 25, 0, 2400, june(6)},
        {"0105", 2.5, 25, 0, 2400, june(7)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("DELETE FROM CVR");
    exec("DELETE FROM MLQ");
    exec("DELETE FROM HSL WHERE F_AUMENTO = '20260610'");
    if (c.raise)
      exec("INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM) VALUES"
           " ('E1', '20260610', 2880, '01')");
    exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
         " ('0105', 'Ag', 'Ag', 'Agrup_Cpt_RE', 'RE')");
    for (const auto& [name, value] : c.vars) test::conceptVariable("0105", name, value);
    conceptEntry(c.factor);
    report(c.reported);
    run();
    const std::vector<Posted> got = posted();
    if (got.size() != c.want.size())
      for (const std::string& r : traceRows()) ADD_FAILURE() << r;
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].conceptCode, c.want[i].conceptCode);
      EXPECT_DOUBLE_EQ(got[i].hours, c.want[i].hours);
      EXPECT_DOUBLE_EQ(got[i].value, c.want[i].value);
      EXPECT_DOUBLE_EQ(got[i].percentage, c.want[i].percentage);
      EXPECT_DOUBLE_EQ(got[i].base, c.want[i].base);
      EXPECT_EQ(got[i].noveltyDate, c.want[i].noveltyDate);
    }
  }
}

// "LiqSiempre" "S" without a novelty of the concept and "Reliquida" "S": the per-novelty path
// has nothing to post and runs no reliquidation. (The review would post the difference of May:
// 40 h x 10 = 400 due, 300 paid, 100.)
TEST_F(Lq002Run, WithoutNoveltyThePerNoveltyPathPostsNothing) {
  test::conceptVariable("0105", "LiqSiempre", "S");
  test::conceptVariable("0105", "Reliquida", "S");
  test::conceptVariable("0105", "Agrup_Cpt_RE", "RE", "Ag");
  test::conceptVariable("0105", "FIniAcu", std::to_string(rt::date(5, 1, 2026)), "Ag");
  test::conceptVariable("0105", "FFinAcu", std::to_string(rt::date(5, 31, 2026)), "Ag");
  exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('RE', '0105', '+', 100)");
  test::addAccrual({"E1", "01", "M1", "2026", "05", "01", "0105", rt::date(5, 31, 2026), 40, 300});
  conceptEntry(1);
  report({});
  run();
  EXPECT_TRUE(posted().empty());
  // The same concept by cost centre reviews the reliquidation and posts the difference.
  test::conceptVariable("0105", "LiqIndv", "N");
  run();
  const std::vector<Posted> got = posted();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_DOUBLE_EQ(got[0].value, 100);
  EXPECT_DOUBLE_EQ(got[0].hours, 0);
}

}  // namespace
}  // namespace tobra::concepts

namespace tobra::concepts {
namespace {

// "Proporcional" "S" over whole periods and over stays that begin inside them, through whole
// runs. E1 earns 10 an hour (2400 a month of 30 days of 8 hours, 1200 a half-month of 15) and
// reports 10 hours of 0105 (factor 1): 100 and 10 hours before any proportion.
//   - A stay over the whole period is the whole period: 1-31 March is not 31/30 of the month,
//     16-31 March not 16/15 of the half-month, a February not 28/30 of the month, on the
//     commercial calendar ("C") and on the calendar of real days alike: 100 and 10 hours.
//   - A stay from 21 March in a 1-31 March month: on the commercial calendar the 31st is not a
//     day, 21 to 30 = 10 days: 100 / 30 x 10 = 33.33 and 3.33 hours; on real days 21 to 31 = 11
//     days: 36.67 and 3.67 hours.
//   - A stay from 10 February in a 1-28 February month on the commercial calendar: 19 days, and
//     with "PagaDiasFeb" "S" the 2 that complete February: 21 days, 70 and 7 hours; without it
//     19 days, 63.33 and 6.33 hours.
TEST_F(Lq002Run, ProportionalNeverPaysMoreThanTheWholePeriod) {
  struct Case {
    const char* name;
    rt::Day from, to;
    double days;          // TNM:DIAS_P
    const char* calendar;  // NOM:CALENDARIO
    rt::Day hired;         // 0: long before the period
    const char* pagaDiasFeb;
    double value, hours;
  };
  const auto march = [](int d) { return rt::date(3, d, 2026); };
  const auto february = [](int d) { return rt::date(2, d, 2026); };
  const std::vector<Case> cases{
      {"1-31 March, commercial", march(1), march(31), 30, "C", 0, "", 100, 10},
      {"1-31 March, real days", march(1), march(31), 30, "R", 0, "", 100, 10},
      {"16-31 March, commercial", march(16), march(31), 15, "C", 0, "", 100, 10},
      {"16-31 March, real days", march(16), march(31), 15, "R", 0, "", 100, 10},
      {"1-28 February, commercial", february(1), february(28), 30, "C", 0, "", 100, 10},
      {"1-28 February, real days", february(1), february(28), 30, "R", 0, "", 100, 10},
      {"16-28 February, commercial", february(16), february(28), 15, "C", 0, "", 100, 10},
      {"hired 21 March, commercial", march(1), march(31), 30, "C", march(21), "", 100.0 / 3,
       10.0 / 3},
      {"hired 21 March, real days", march(1), march(31), 30, "R", march(21), "", 110.0 / 3,
       11.0 / 3},
      {"hired 10 February, PagaDiasFeb", february(1), february(28), 30, "C", february(10), "S",
       70, 7},
      {"hired 10 February", february(1), february(28), 30, "C", february(10), "", 190.0 / 3,
       19.0 / 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string year = "2026";
    const std::string month = rt::monthOf(c.from) == 2 ? "02" : "03";
    const std::string period = rt::dayOf(c.from) == 16 ? "02" : "01";
    const std::string day25 = year + month + "25";
    exec("DELETE FROM CVR");
    exec("DELETE FROM MLQ");
    exec("DELETE FROM NVN");
    exec("DELETE FROM CPR");
    exec("UPDATE TNM SET DIAS_P = " + rt::numberText(c.days));
    exec("UPDATE NOM SET CALENDARIO = '" + std::string(c.calendar) + "'");
    exec("UPDATE HSL SET SALARIO = " + rt::numberText(c.days * 8 * 10));
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES"
         " ('01', 'M1', '2026', '" + month + "', '" + period + "', '" +
         rt::formatDate(c.from, "@D12") + "', '" + rt::formatDate(c.to, "@D12") + "')");
    const rt::Day hired = c.hired != 0 ? c.hired : rt::date(1, 1, 2020);
    exec("UPDATE EMP SET F_ANTIGUEDAD = '" + rt::formatDate(hired, "@D12") + "', F_INGRESO = '" +
         rt::formatDate(hired, "@D12") + "'");
    exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
         " ('0105', 'Ag', 'Ag', 'Agrup_Cpt_RE', 'RE')");
    test::conceptVariable("0105", "Proporcional", "S");
    if (c.pagaDiasFeb[0] != '\0') test::conceptVariable("0105", "PagaDiasFeb", c.pagaDiasFeb);
    conceptEntry(1);
    exec("INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION,"
         " HORAS, VALOR, F_NOVEDAD, F_P_LIQ, CCOSTO) VALUES ('01', 'M1', '2026', '" + month +
         "', '" + period + "', 'E1', '0105', '1', 10, 0, '" + day25 + "', '" + day25 + "', '20')");
    test::setRunIdentity("01", "M1", year.c_str(), month.c_str(), period.c_str());
    GLO.F_INICIAL = c.from;
    GLO.F_FINAL = c.to;
    NOM.clear();
    NOM.TIPO_NOM = "01";
    NOM.CLASE_NOM = "M1";
    NOM.CALENDARIO = c.calendar;
    frame::O_LQD("");
    const std::vector<Posted> got = posted();
    if (got.size() != 1)
      for (const std::string& r : traceRows()) ADD_FAILURE() << r;
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].conceptCode, "0105");
    EXPECT_NEAR(got[0].value, c.value, 0.005);
    EXPECT_NEAR(got[0].hours, c.hours, 0.005);
  }
}

}  // namespace
}  // namespace tobra::concepts

namespace tobra::concepts {
namespace {

// The additional factor ("OperFacts" with "TpFactor2" and "Factor1") on 10 hours of 0105 at 10
// an hour (100 before it), by cost centre ("LiqIndv" "N"):
//   - "M" by the hours of a day ("TpFactor2" "D": 8), "Factor1" blank (1): 100 x 8 = 800;
//   - "M" by the hours of a month ("M": 240) and "Factor1" 0.5: 100 x 120 = 12,000;
//   - "D" by a day and "Factor1" 2: 100 / 16 = 6.25;
//   - "D" by a month: 100 / 240 = 0.42 (0.4167);
//   - "OperFacts" without "TpFactor2": no factor, 100.
TEST_F(Lq002Run, TheAdditionalFactorMultipliesOrDividesTheValue) {
  struct Case {
    const char *oper, *type, *factor1;
    double value;
  };
  const std::vector<Case> cases{{"M", "D", "", 800},      {"M", "M", "0.5", 12000},
                                {"d", "D", "2", 6.25},    {"D", "M", "", 100.0 / 240},
                                {"M", "", "", 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.oper) + "/" + c.type + "/" + c.factor1);
    exec("DELETE FROM CVR");
    exec("DELETE FROM MLQ");
    exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
         " ('0105', 'Ag', 'Ag', 'Agrup_Cpt_RE', 'RE')");
    test::conceptVariable("0105", "LiqIndv", "N");
    test::conceptVariable("0105", "OperFacts", c.oper);
    if (c.type[0] != '\0') test::conceptVariable("0105", "TpFactor2", c.type);
    if (c.factor1[0] != '\0') test::conceptVariable("0105", "Factor1", c.factor1);
    conceptEntry(1);
    report({{10, 0, 8}});
    run();
    const std::vector<Posted> got = posted();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].conceptCode, "0105");
    EXPECT_DOUBLE_EQ(got[0].hours, 10);
    EXPECT_NEAR(got[0].value, c.value, 0.005);
  }
}

}  // namespace
}  // namespace tobra::concepts
