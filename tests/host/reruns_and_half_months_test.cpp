// Whole runs of the demo company where a re-run, a reversal, the two halves of a month or a
// held movement used to leave wrong money or wrong rows, each case on its own copy of the demo
// database (its March payrolls posted), changed by a load file as a clerk would change it:
//
//  - an agreement payroll run again after the employee's agreement row is retired;
//  - a reversal (a negative novelty) of a concept whose procedure posts negative values, and of
//    one whose procedure does not;
//  - the Mexican-style quotas (LQ67M) over both halves of a month, the first closed into ACU;
//  - the basic-salary adjustment of a half-month of 875,452.50 paid 875,453;
//  - a vacation through February's end valued at the previous month's base (LQ67S);
//  - a pending movement (MLQ.ESTADO "1") in the report, in table, CSV and JSON.
//
// Common ground (data/demo): the commercial calendar, 220 hours a month, 220 / 30 a day, amounts
// rounded to the peso half away from zero ("Liq:Redondeo" "S"); UVT 2026 52,374; minimum salary
// 1,750,905 (875,452.50 a half-month).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/command.h"
#include "host/host_support.h"
#include "host/json_reader.h"

namespace tobra::host {
namespace {

namespace fs = std::filesystem;
using test::command;
using test::count;
using test::query;
using Rows = std::vector<std::string>;

class RerunsAndHalfMonths : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("tobra-reruns-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    demo_ = (dir_ / "demo.db").string();
    const test::Result r = command({"demo", "--db", demo_});
    ASSERT_EQ(r.status, kExitDone) << r.err;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  static std::string copyOfDemo(const std::string& name) {
    const std::string db = (dir_ / (name + ".db")).string();
    fs::copy_file(demo_, db, fs::copy_options::overwrite_existing);
    return db;
  }
  static void load(const std::string& db, const std::string& sql) {
    const std::string file = (dir_ / "change.sql").string();
    test::writeFile(file, sql);
    const test::Result r = command({"load", "--db", db, file});
    ASSERT_EQ(r.status, kExitDone) << r.err << "\n" << sql;
  }
  // A run of the payroll's period, its question answered yes; `extra` options after.
  static test::Result run(const std::string& db, const char* type, const char* cls,
                          const char* month, const char* period,
                          std::vector<std::string> extra = {}) {
    std::vector<std::string> a = {"run",  "--db",   db,     "--type",  type,   "--class",
                                  cls,    "--year", "2026", "--month", month,  "--period",
                                  period, "--yes"};
    a.insert(a.end(), extra.begin(), extra.end());
    return command(a);
  }
  // The movements of `employee` in a period: concept, value to the cent (and state when asked).
  static Rows movements(const std::string& db, const char* type, const char* employee,
                        const char* month, const char* period, const std::string& concepts = "") {
    return query(db,
                 "SELECT CONCEPTO || ' ' || printf('%.2f', VALOR) FROM MLQ WHERE TIPO_NOM = '" +
                     std::string(type) + "' AND EMPLEADO = '" + employee +
                     "' AND ANO = '2026' AND CAST(MES AS INTEGER) = " + month +
                     " AND CAST(PERIODO AS INTEGER) = " + period +
                     (concepts.empty() ? "" : " AND CONCEPTO IN (" + concepts + ")") +
                     " ORDER BY CONCEPTO, CNSMLQ");
  }
  static std::string trace(const std::string& db) {
    return command({"trace", "--db", db}).out;
  }

  static fs::path dir_;
  static std::string demo_;
};
fs::path RerunsAndHalfMonths::dir_;
std::string RerunsAndHalfMonths::demo_;

// The agreement payroll 03/MEN (data/demo/36-agreement-payroll.sql): 1013 under agreement 001,
// whose March period is open, 4,000,000 a month: 0001 4,000,000, health 0300 and pension 0310
// 4 % each, 160,000, the family fund 0520 4 %, 160,000. His agreement row is then retired
// (EMPV.ESTADO "R"): a re-run passes the row over, and must not leave his movements of the open
// period as if they were still due: it removes them and posts nothing, 0 of 0 employees, done.
// Once the agreement's period is closed (CPV.ESTADO_NOM not blank) the period's movements are
// the agreement's to keep: the re-run removes nothing.
TEST_F(RerunsAndHalfMonths, AnAgreementReRunLeavesNothingOfARowNoLongerWalked) {
  const std::vector<std::string> agreement = {"--criterion", "CONVENIO", "--from", "001",
                                              "--to", "001"};
  const Rows posted = {"0001 4000000.00", "0300 160000.00", "0310 160000.00", "0520 160000.00"};
  struct Case {
    const char* what;
    const char* change;
    Rows left;
  };
  const std::vector<Case> cases = {
      {"the row retired, the period open", "UPDATE EMPV SET ESTADO = 'R' WHERE EMPLEADO = '1013';\n",
       {}},
      {"the row retired, the period closed",
       "UPDATE EMPV SET ESTADO = 'R' WHERE EMPLEADO = '1013';\n"
       "UPDATE CPV SET ESTADO_NOM = 'C' WHERE CONVENIO = '001';\n",
       posted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("agreement");
    test::Result first = run(db, "03", "MEN", "3", "1", agreement);
    ASSERT_EQ(first.status, kExitDone) << first.err;
    ASSERT_EQ(movements(db, "03", "1013", "3", "1"), posted);
    load(db, c.change);
    test::Result again = run(db, "03", "MEN", "3", "1", agreement);
    EXPECT_EQ(again.status, kExitDone) << again.err;
    EXPECT_EQ(movements(db, "03", "1013", "3", "1"), c.left);
    EXPECT_EQ(count(again.out, "1013  "), 0) << again.out;  // nobody walked, nobody reported
  }
}

// Reversals reported for March. 1002 earns 2,800,000 until the raise of 16 March: a night
// overtime hour dated in February is 2,800,000 / 220 x 1.75 = 22,272.73, and -4 hours of 0011
// are valued at -89,090.91. 0011 is an hours-based concept (LQ002), which posts only a value
// above 0: the reversal cannot be posted, so 1002 is not posted at all, with the reason, and the
// run ends with status 4 (the other 11 posted). "ProcNeg" blank says so for any procedure.
// 0066, an occasional bonus of the reported-value concept LQ003 with "ProcNeg" "S", posts the
// reversal of -50,000 for 1001: her earnings 4,500,000 + 300,000 - 50,000 = 4,750,000.
TEST_F(RerunsAndHalfMonths, AReversalIsPostedNegativeOrTheEmployeeIsRefusedWithTheReason) {
  const std::string overtime =
      "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION,"
      " HORAS, F_NOVEDAD, CCOSTO) VALUES ('01', 'MEN', '2026', '03', '01', '1002', '0011', '1',"
      " -4, '20260215', '100');\n";
  const std::string procNegS = "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO)"
                               " VALUES ('0011', 'No', 'No', 'ProcNeg', 'S');\n";
  struct Case {
    const char* what;
    std::string change;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"ProcNeg S, LQ002", overtime + procNegS,
       "novedad del concepto 0011 con horas negativo (-4.0) y el procedimiento LQ002 del concepto "
       "no graba valores negativos (aun con ProcNeg S)"},
      {"ProcNeg blank", overtime,
       "novedad del concepto 0011 con horas negativo (-4.0) y el concepto no liquida valores "
       "negativos (variable ProcNeg distinta de S)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("reversal");
    load(db, c.change);
    test::Result r = run(db, "01", "MEN", "3", "1", {"--json"});
    EXPECT_EQ(r.status, kExitFailed) << r.err;
    test::Json report;
    ASSERT_TRUE(test::JsonReader(r.out).read(report)) << r.out;
    const test::Json& refused = report["not_posted"];
    ASSERT_EQ(refused.items.size(), 1u) << r.out;
    EXPECT_EQ(refused.items[0]["employee"].text, "1002");
    EXPECT_NE(refused.items[0]["reason"].text.find(c.reason), std::string::npos)
        << refused.items[0]["reason"].text;
    EXPECT_EQ(report["summary"].text, "11 of 12 employees posted; 1 not posted (see Not posted)");
    EXPECT_EQ(movements(db, "01", "1002", "3", "1"), Rows{});
  }

  const std::string db = copyOfDemo("reversal-posted");
  load(db,
       "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD,"
       " ESTADO) VALUES ('0066', 'BONIFICACION OCASIONAL', '1', 43, 'S', 1, 'LQ003', '');\n"
       "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
       " ('0066', 'No', 'No', 'ProcNeg', 'S');\n"
       "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION,"
       " HORAS, VALOR, F_NOVEDAD, CCOSTO) VALUES ('01', 'MEN', '2026', '03', '01', '1001', '0066',"
       " '', 0, -50000, '20260215', '100');\n");
  test::Result r = run(db, "01", "MEN", "3", "1", {"--csv"});
  EXPECT_EQ(r.status, kExitDone) << r.err;
  EXPECT_EQ(movements(db, "01", "1001", "3", "1", "'0066'"), Rows{"0066 -50000.00"});
  EXPECT_NE(r.out.find("employee,01,MEN,NOMINA MENSUAL ADMINISTRATIVOS,2026,03,01,1001,"
                       "ANA GOMEZ PEREZ,,,,,100,,,4750000.00,"),
            std::string::npos)
      << r.out;
}

// The Mexican-style quotas (0530, LQ67M) of 2010, 4,000,000 a half-month, seniority factor
// 1.0493, the pay bucket A the basic salary 0001, what the month paid the grouping of 0530
// itself. In kind 0.4 % of the daily base above 3 UVT (157,122); the other four quotas 0.375 +
// 0.25 + 0.625 + 1.125 = 2.375 % of the daily base; no day lost.
//   First half, 1-15 March, its own bucket for its own 15 days: 4,000,000 / 15 x 1.0493 =
//     279,813.33 a day; in kind (279,813.33 - 157,122) x 15 x 0.4 % = 7,361.48; the others
//     279,813.33 x 15 x 2.375 % = 99,683.44: 107,044.92 -> 107,045.
//   The host closes it: its movements go to ACU.
//   Second half, 16-31 March, the month to date: 4,000,000 + the first half's 4,000,000 over the
//     month's 30 days, the same 279,813.33 a day; the month's quotas for 30 days: 14,722.96 +
//     199,366.88 = 214,089.84, less the first half's 107,045 paid: 107,044.84 -> 107,045.
// The month: 214,090, the quotas of its 30 days (divided by the month's days, the first half
// paid 49,842 and the second half 57,203, half of it).
TEST_F(RerunsAndHalfMonths, MexicanQuotasOverBothHalvesWithTheFirstClosed) {
  const std::string db = copyOfDemo("quotas");
  load(db,
       "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD,"
       " ESTADO) VALUES ('0530', 'CUOTAS IMSS', '2', 90, 'S', 1, 'LQ67M', '');\n"
       "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
       " ('0530', 'Ag', 'Ag', 'Tipo_Calc', 'B'), ('0530', 'Ag', 'Ag', 'Agrup_BolsaA', 'MXBA'),"
       " ('0530', 'Ag', 'Ag', 'Agrup_ValorPag', 'MXPG'), ('0530', 'No', 'No', 'TablaAntg', 'MX');\n"
       "INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES"
       " ('MXBA', '0001', 'SALARIO BASICO', '+', 100), ('MXPG', '0530', 'CUOTAS IMSS', '+', 100);\n"
       "INSERT INTO TAG (CLASE_ANTG, LIMITE_INF, LIMITE_SUP, VAR_ANTG_01) VALUES"
       " ('MX', 0, 99, 1.0493);\n");
  const std::vector<std::string> only2010 = {"--criterion", "WEB", "--filter",
                                             "EMPLEADO = '2010'"};
  test::Result first = run(db, "02", "QUI", "3", "1", only2010);
  ASSERT_EQ(first.status, kExitDone) << first.err;
  EXPECT_EQ(movements(db, "02", "2010", "3", "1", "'0530'"), Rows{"0530 107045.00"});
  // The first half closed: the demo's own accumulation of it replaced by what the run posted.
  load(db,
       "DELETE FROM ACU WHERE EMPLEADO = '2010' AND ANO = '2026' AND MES = '03' AND PERIODO = '01';\n"
       "INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, F_P, CANTIDAD,"
       " HORAS, VALOR) SELECT EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, '20260315',"
       " 1, HORAS, VALOR FROM MLQ WHERE EMPLEADO = '2010' AND TIPO_NOM = '02' AND ANO = '2026' AND"
       " MES = '03' AND PERIODO = '01';\n");
  test::Result second = run(db, "02", "QUI", "3", "2", only2010);
  ASSERT_EQ(second.status, kExitDone) << second.err;
  EXPECT_EQ(movements(db, "02", "2010", "3", "2", "'0530'"), Rows{"0530 107045.00"});
  EXPECT_EQ(query(db, "SELECT printf('%.2f', SUM(VALOR)) FROM MLQ WHERE EMPLEADO = '2010' AND"
                      " CONCEPTO = '0530' AND ANO = '2026' AND MES = '03'"),
            Rows{"214090.00"});
}

// The basic-salary adjustment ("Lq:CtrAjustBasico" "V" on the parameters concept 9999): the
// basic salary 0001 against the period salary, the difference within 5 pesos posted under 0009.
// 2001 earns the minimum, 875,452.50 a half-month; each half's 0001 is rounded to the peso,
// 875,453, a difference of -0.50.
//   0009 rounded to the cent ("REDONDEO" "T"): -0.50 in each half; the month's basic salary
//     875,453 - 0.50 + 875,453 - 0.50 = 1,750,905.00, the legal minimum.
//   0009 rounded to the peso (the run's "S"): -0.50 would post -1.00 and the month would be
//     1,750,904, a peso under the minimum: nothing is posted, and the trace says why; the month
//     keeps 1,750,906.
// 2003's 950,000 is paid exactly: no adjustment.
TEST_F(RerunsAndHalfMonths, TheHalfPesoAdjustmentIsPostedToTheCentOrNotAtAll) {
  struct Case {
    const char* rounding;
    Rows first, second;
    const char* month;
  };
  const std::vector<Case> cases = {
      {"T", {"0001 875453.00", "0009 -0.50"}, {"0001 875453.00", "0009 -0.50"}, "1750905.00"},
      {"S", {"0001 875453.00"}, {"0001 875453.00"}, "1750906.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rounding);
    const std::string db = copyOfDemo("adjustment");
    load(db,
         "UPDATE VSY SET CPTO_PARM = '9999';\n"
         "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD,"
         " ESTADO) VALUES ('0009', 'AJUSTE AL BASICO', '1', 11, 'S', 1, '', '');\n"
         "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
         " ('9999', 'No', 'No', 'Lq:CtrAjustBasico', 'V'),"
         " ('9999', 'No', 'No', 'Lq:CptAjBasV', '0009'),"
         " ('9999', 'No', 'No', 'Lq:AgrCptVlr', 'AJBA'),"
         " ('0009', 'No', 'No', 'REDONDEO', '" + std::string(c.rounding) + "');\n"
         "INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES"
         " ('AJBA', '0001', 'SALARIO BASICO', '+', 100);\n");
    for (const char* period : {"1", "2"}) {
      test::Result r = run(db, "02", "QUI", "3", period);
      ASSERT_EQ(r.status, kExitDone) << r.err;
    }
    const std::string both = "'0001', '0009'";
    EXPECT_EQ(movements(db, "02", "2001", "3", "1", both), c.first);
    EXPECT_EQ(movements(db, "02", "2001", "3", "2", both), c.second);
    EXPECT_EQ(query(db, "SELECT printf('%.2f', SUM(VALOR)) FROM MLQ WHERE EMPLEADO = '2001' AND"
                        " TIPO_NOM = '02' AND ANO = '2026' AND MES = '03' AND CONCEPTO IN (" +
                            both + ")"),
              Rows{c.month});
    EXPECT_EQ(movements(db, "02", "2003", "3", "2", both), Rows{"0001 950000.00"});
    EXPECT_EQ(count(trace(db), " control_ajusteBasico PARA EMPLEADO 2001 no realizado: la "
                               "diferencia -0.5 no cabe en el redondeo 'S' del concepto 0009"),
              std::string(c.rounding) == "S" ? 1 : 0);
  }
}

// 1001 (4,500,000 a month) is on vacation from 1 February back on 2 March, paid with January
// (the record locked to 2026/01/01): February pays her no salary, and her health contribution
// (0300) values the vacation days at the base declared for January, the month before the leave
// ("IndVac" "AMA", the days from the records "PagVacMes" "S", no date vector, "MnjDiasVac" "AMA":
// a return after the month counts the spell's days of the month): 4,500,000 / 30 = 150,000 a
// day. On the commercial calendar February's 1st to 28th is the whole month, 30 days:
// 30 x 150,000 = 4,500,000, 4 % = 180,000 (28 days gave 4,200,000 and 168,000).
TEST_F(RerunsAndHalfMonths, AVacationThroughFebruarysEndValuesThirtyDaysAtThePreviousBase) {
  const std::string db = copyOfDemo("february");
  load(db,
       "UPDATE EMP SET DOCTO_IDENT = 'CC1001' WHERE EMPLEADO = '1001';\n"
       "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
       " ('0300', 'No', 'No', 'IndVac', 'AMA'), ('0300', 'No', 'No', 'PagVacMes', 'S'),"
       " ('0300', 'Ag', 'Ag', 'BscVac_vect', 'N'), ('0300', 'No', 'No', 'MnjDiasVac', 'AMA');\n"
       "INSERT INTO AMA (DOCTO_IDENT, EMP_SS, SUCURSAL, SERVICIO, ANO, MES, IBC, DIAS,"
       " VALOR_APORTE) VALUES ('CC1001', 'EPS010', '', 'SA', '2026', '01', 4500000, 30, 180000);\n"
       "INSERT INTO VAC (EMPLEADO, ANO, CNS, F_SAL_P, F_REG_P, IND_VAC, DIAS_VAC, F_SAL_R, F_REG_R,"
       " DIAS_T, ESTADO, INDPER, ANOP, MESP, PRDP, TIPO_NOM, CLASE_NOM, CCOSTO) VALUES"
       " ('1001', 2025, 1, '20260201', '20260302', '1', 25, '20260201', '20260302', 25, '2', '1',"
       " '2026', '01', '01', '01', 'MEN', '100');\n");
  test::Result r = run(db, "01", "MEN", "2", "1", {"--criterion", "WEB", "--filter",
                                                   "EMPLEADO = '1001'"});
  ASSERT_EQ(r.status, kExitDone) << r.err;
  EXPECT_EQ(movements(db, "01", "1001", "2", "1", "'0001', '0300'"), Rows{"0300 180000.00"});
}

// A pending movement: 0068, a bonus of the reported-value concept restricted by RTGEN
// ("Rt:LiqPend" "S", the concept's pending switch CPT.DSCT_PEND "S"), reported at 500,000 for
// 1009, who is away the whole of March (25 February back on 3 April, paid with February): RTGEN
// writes it as pending (MLQ.ESTADO "1"), to be paid in a later period, and nothing else. 1009
// has no other movement. The report shows it apart, under his totals, and counts it in none of
// his or the run's earnings, deductions, other or net: 1009's net is 0.00, and the run's totals
// are those of the same run without the bonus; the pending sums are 500,000 of earnings. The
// same whether the report takes the rows as the run adds them (a first run of the period) or
// reads them back (a re-run).
TEST_F(RerunsAndHalfMonths, APendingMovementIsShownApartAndKeptOutOfTheNet) {
  const std::string db = copyOfDemo("pending");
  load(db,
       "DELETE FROM VAC WHERE EMPLEADO = '1009';\n"
       "INSERT INTO VAC (EMPLEADO, ANO, CNS, F_SAL_P, F_REG_P, IND_VAC, DIAS_VAC, F_SAL_R, F_REG_R,"
       " DIAS_T, ESTADO, INDPER, ANOP, MESP, PRDP, TIPO_NOM, CLASE_NOM, CCOSTO) VALUES"
       " ('1009', 2025, 1, '20260225', '20260403', '1', 15, '20260225', '20260403', 15, '2', '1',"
       " '2026', '02', '01', '01', 'MEN', '200');\n"
       "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD,"
       " POL_RESTRIC, DSCT_PEND, ESTADO) VALUES ('0068', 'BONO POR RESULTADOS', '1', 43, 'S', 1,"
       " 'LQ003', 'RTGEN', 'S', '');\n"
       "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
       " ('0068', 'No', 'No', 'Rt:LiqPend', 'S');\n");
  test::Result without = run(db, "01", "MEN", "3", "1", {"--json"});
  ASSERT_EQ(without.status, kExitDone) << without.err;
  test::Json before;
  ASSERT_TRUE(test::JsonReader(without.out).read(before)) << without.out;
  load(db,
       "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION,"
       " HORAS, VALOR, F_NOVEDAD, CCOSTO) VALUES ('01', 'MEN', '2026', '03', '01', '1009', '0068',"
       " '', 0, 500000, '20260310', '200');\n");
  for (const char* how : {"read back", "as added"}) {
    SCOPED_TRACE(how);
    if (std::string(how) == "as added")
      load(db, "DELETE FROM MLQ WHERE TIPO_NOM = '01' AND ANO = '2026' AND MES = '03';\n");
    // JSON.
    test::Result json = run(db, "01", "MEN", "3", "1", {"--json"});
    ASSERT_EQ(json.status, kExitDone) << json.err;
    EXPECT_EQ(query(db, "SELECT CONCEPTO || ' ' || printf('%.2f', VALOR) || ' ' || ESTADO FROM MLQ"
                        " WHERE EMPLEADO = '1009' AND ANO = '2026' AND MES = '03'"),
              Rows{"0068 500000.00 1"});
    test::Json report;
    ASSERT_TRUE(test::JsonReader(json.out).read(report)) << json.out;
    const test::Json* e1009 = nullptr;
    for (const test::Json& e : report["employees"].items)
      if (e["employee"].text == "1009") e1009 = &e;
    ASSERT_NE(e1009, nullptr) << json.out;
    EXPECT_TRUE((*e1009)["movements"].items.empty());
    EXPECT_EQ((*e1009)["earnings"].text, "0.00");
    EXPECT_EQ((*e1009)["net"].text, "0.00");
    const test::Json& held = (*e1009)["pending"];
    ASSERT_EQ(held["movements"].items.size(), 1u);
    EXPECT_EQ(held["movements"].items[0]["concept"].text, "0068");
    EXPECT_EQ(held["movements"].items[0]["value"].text, "500000.00");
    EXPECT_EQ(held["movements"].items[0]["kind"].text, "earning");
    EXPECT_EQ(held["earnings"].text, "500000.00");
    for (const char* amount : {"earnings", "deductions", "other", "net"})
      EXPECT_EQ(report["totals"][amount].text, before["totals"][amount].text) << amount;
    EXPECT_EQ(report["totals"]["pending"]["earnings"].text, "500000.00");
    EXPECT_EQ(before["totals"]["pending"]["earnings"].text, "0.00");
    // CSV.
    test::Result csv = run(db, "01", "MEN", "3", "1", {"--csv"});
    ASSERT_EQ(csv.status, kExitDone) << csv.err;
    const std::string head = ",01,MEN,NOMINA MENSUAL ADMINISTRATIVOS,2026,03,01,";
    EXPECT_NE(csv.out.find("pending_movement" + head +
                           "1009,DIEGO MORALES SUAREZ,0068,BONO POR RESULTADOS,0.00,500000.00,"
                           "200,earning,"),
              std::string::npos)
        << csv.out;
    EXPECT_NE(csv.out.find("employee" + head +
                           "1009,DIEGO MORALES SUAREZ,,,,,200,,,0.00,0.00,0.00,0.00,"),
              std::string::npos);
    EXPECT_NE(csv.out.find("employee_pending" + head +
                           "1009,DIEGO MORALES SUAREZ,,,,,200,,,500000.00,0.00,0.00,,"),
              std::string::npos);
    EXPECT_NE(csv.out.find("totals" + head + ",,,,,,,,," + before["totals"]["earnings"].text +
                           "," + before["totals"]["deductions"].text + ","),
              std::string::npos);
    EXPECT_NE(csv.out.find("totals_pending" + head + ",,,,,,,,,500000.00,0.00,0.00,,"),
              std::string::npos);
    EXPECT_EQ(count(csv.out, "\nmovement" + head + "1009,"), 0);
    // The table: 1009's lines, his totals of 0 and his pending block under them.
    test::Result table = run(db, "01", "MEN", "3", "1");
    ASSERT_EQ(table.status, kExitDone) << table.err;
    const std::size_t at = table.out.find("1009  DIEGO MORALES SUAREZ  (cost centre 200)\n");
    ASSERT_NE(at, std::string::npos) << table.out;
    const std::string block = table.out.substr(at, table.out.find("\n\n", at) - at);
    EXPECT_EQ(block,
              "1009  DIEGO MORALES SUAREZ  (cost centre 200)\n"
              "    no movements paid in the period\n"
              "                                                                0.00             "
              "0.00           0.00   net 0.00\n"
              "    pending, posted but held (not in the totals or the net):\n"
              "    0068 BONO POR RESULTADOS                   0.00       500,000.00              "
              "                    200\n"
              "                                                          500,000.00             "
              "0.00           0.00   pending")
        << table.out;
    EXPECT_NE(table.out.find("Pending, posted but held (not in the totals or the net): earnings "
                             "500,000.00   deductions 0.00   other 0.00\n"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace tobra::host
