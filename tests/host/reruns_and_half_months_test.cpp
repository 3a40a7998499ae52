// Whole runs of the demo company where a re-run, a reversal, the two halves of a month or a
// held movement used to leave wrong money or wrong rows, each case on its own copy of the demo
// database (its March payrolls posted), changed by a load file as a clerk would change it:
//
//  - an agreement payroll run again after the employee's agreement row is retired;
//  - a reversal (a negative novelty) of a concept whose procedure posts negative values, and of
//    one whose procedure does not;
//  - the Mexican-style quotas (LQ67M) over both halves of a month, the first closed into ACU;
//  - the basic-salary adjustment of a half-month of 875,452.50 paid 875,453, and of one paid
//    2.50 short after a raise;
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
  // The demo's first half of March of 02/QUI is closed (its accumulations loaded, a run of it
  // refused); a case that pays that half anew with data of its own opens it first.
  static constexpr const char* kOpenFirstHalfOfMarch =
      "UPDATE CPR SET ESTADO = '' WHERE TIPO_NOM = '02' AND CLASE_NOM = 'QUI' AND ANO = '2026'"
      " AND MES = '03' AND PERIODO = '01';\n";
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
// the agreement's to keep: the re-run removes nothing. An agreement whose period row is gone is
// not liquidated either, and its earlier movements stay: the trace says so for each employee,
// whatever the debug settings.
TEST_F(RerunsAndHalfMonths, AnAgreementReRunLeavesNothingOfARowNoLongerWalked) {
  const std::vector<std::string> agreement = {"--criterion", "CONVENIO", "--from", "001",
                                              "--to", "001"};
  const Rows posted = {"0001 4000000.00", "0300 160000.00", "0310 160000.00", "0520 160000.00"};
  const std::string kept = "********** EMPLEADO 1013 CONVENIO 001 SE CONSERVAN SUS MOVIMIENTOS "
                           "ABIERTOS DEL PERIODO: EL CONVENIO NO TIENE PERIODO (CPV) Y NO SE "
                           "LIQUIDA - REVISE";
  struct Case {
    const char* what;
    const char* change;
    Rows left;
    int keptTraced;
  };
  const std::vector<Case> cases = {
      {"the row retired, the period open",
       "UPDATE EMPV SET ESTADO = 'R' WHERE EMPLEADO = '1013';\n", {}, 0},
      {"the row retired, the period closed",
       "UPDATE EMPV SET ESTADO = 'R' WHERE EMPLEADO = '1013';\n"
       "UPDATE CPV SET ESTADO_NOM = 'C' WHERE CONVENIO = '001';\n",
       posted, 0},
      {"the agreement's period row gone", "DELETE FROM CPV WHERE CONVENIO = '001';\n", posted, 1},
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
    EXPECT_EQ(count(trace(db), kept), c.keptTraced);
  }
}

// Reversals reported for March, each decided by what the concept's procedure would post.
//
// 1002 earns 2,800,000 until the raise of 16 March; a night overtime hour (0011, LQ002, factor
// 1.75, "LiqIndv" "N" in the demo: one movement per group of novelties of one cost centre)
// dated before the raise is 2,800,000 / 220 x 1.75 = 22,272.73. Under "ProcNeg" "S":
//   - +6 hours on 10 March and -2 on the 11th, both of cost centre 100: one group of 4 hours,
//     4 x 22,272.73 = 89,090.91 -> 89,091, posted;
//   - -4 hours alone: a group of -4 hours, -89,090.91, which LQ002 never posts (it posts only a
//     value above 0): 1002 is not posted, with the reason;
//   - +6 hours in cost centre 100 and -2 in 200: two groups, the second of -2 hours: refused;
//   - +6 and -2 hours with "LiqIndv" "S" (one movement per novelty): the -2 hours alone are
//     -44,545.45, not posted: refused;
//   - a value of 50,000 and -2 hours in one group: whether 50,000 less 2 priced hours stays
//     above 0 only the pricing tells: refused.
// "ProcNeg" blank: LQ002 does not even read the reversal: refused.
// 0066, an occasional bonus reported at -50,000 for 1001 (4,500,000 a month and the food
// allowance's 300,000: her earnings 4,750,000 with the reversal):
//   - of the reported-value concept LQ003 with "ProcNeg" "S": posted;
//   - of the generic concept LQ090 with "ProcNeg" "S": posted with "RespetarNVN" "S" (the
//     reported value replaces the calculation) or "L" (added to it; the concept computes
//     nothing else); with "RespetarNVN" blank LQ090 ignores reported values and computes its
//     own: refused, the reversal would be posted nowhere;
//   - of the bonus LQ004 and of the commissions LQ093, whatever "ProcNeg" says (blank here):
//     posted; LQ093 with "RespetarNVN" "N" computes its own: refused.
// A refused employee leaves the other 11 posted, and the run ends with status 4.
TEST_F(RerunsAndHalfMonths, AReversalIsPostedWhereItsProcedurePostsItElseTheEmployeeIsRefused) {
  auto overtime = [](const char* hours, const char* date, const char* centre,
                     const char* value = "0") {
    return std::string(
               "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO,"
               " OPERACION, HORAS, VALOR, F_NOVEDAD, CCOSTO) VALUES ('01', 'MEN', '2026', '03',"
               " '01', '1002', '0011', '1', ") +
           hours + ", " + value + ", '" + date + "', '" + centre + "');\n";
  };
  auto variable = [](const char* code, const char* name, const char* value) {
    return std::string("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
                       " ('") +
           code + "', 'No', 'No', '" + name + "', '" + value + "');\n";
  };
  auto bonus = [](const char* code, const char* policy, const char* value) {
    return std::string("INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR,"
                       " POL_PERIOD, ESTADO) VALUES ('") +
           code + "', 'BONIFICACION OCASIONAL', '1', 43, 'S', 1, '" + policy + "', '');\n" +
           "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO,"
           " OPERACION, HORAS, VALOR, F_NOVEDAD, CCOSTO) VALUES ('01', 'MEN', '2026', '03', '01',"
           " '1001', '" + code + "', '', 0, " + value + ", '20260215', '100');\n";
  };
  const std::string procNeg = variable("0011", "ProcNeg", "S");
  const std::string perNovelty = "UPDATE CVR SET DATO = 'S' WHERE CONCEPTO = '0011' AND"
                                 " VARIABLE_ = 'LiqIndv';\n";
  struct Case {
    const char* what;
    std::string change;
    const char* employee;
    const char* code;
    Rows posted;          // the code's movements of the employee when he is posted
    const char* refused;  // the reason when he is not
  };
  const std::vector<Case> cases = {
      {"LQ002, a group of +6 and -2 hours", procNeg + overtime("6", "20260310", "100") +
       overtime("-2", "20260311", "100"), "1002", "'0011'", {"0011 89091.00"}, nullptr},
      // +2 and -2 hours: the reversal cancels what was reported, 0 hours, nothing owed.
      {"LQ002, a group of +2 and -2 hours", procNeg + overtime("2", "20260310", "100") +
       overtime("-2", "20260311", "100"), "1002", "'0011'", {}, nullptr},
      {"LQ002, -4 hours alone", procNeg + overtime("-4", "20260215", "100"), "1002", "'0011'", {},
       "novedad del concepto 0011 con horas negativo (-4.0) y el grupo de novedades del concepto "
       "del centro de costo 100 (variable LiqIndv distinta de S) suma -4 horas y el procedimiento "
       "LQ002 no graba un valor de 0 o menos"},
      {"LQ002, the reversal in a cost centre of its own",
       procNeg + overtime("6", "20260310", "100") + overtime("-2", "20260311", "200"), "1002",
       "'0011'", {}, "del centro de costo 200 (variable LiqIndv distinta de S) suma -2 horas"},
      {"LQ002, novelty by novelty",
       procNeg + perNovelty + overtime("6", "20260310", "100") +
           overtime("-2", "20260311", "100"),
       "1002", "'0011'", {},
       "el procedimiento LQ002 liquida cada novedad por separado (variable LiqIndv S o en blanco) "
       "y no graba una de valor 0 o menos"},
      {"LQ002, a value less hours", procNeg + overtime("0", "20260310", "100", "50000") +
       overtime("-2", "20260311", "100"), "1002", "'0011'", {},
       "resta 2 horas a un valor reportado y el procedimiento LQ002 solo graba un valor mayor que "
       "0"},
      {"LQ002, ProcNeg blank", overtime("-4", "20260215", "100"), "1002", "'0011'", {},
       "novedad del concepto 0011 con horas negativo (-4.0) y el concepto no liquida valores "
       "negativos (variable ProcNeg distinta de S)"},
      {"LQ003", bonus("0066", "LQ003", "-50000") + variable("0066", "ProcNeg", "S"), "1001",
       "'0066'", {"0066 -50000.00"}, nullptr},
      {"LQ090, RespetarNVN S",
       bonus("0066", "LQ090", "-50000") + variable("0066", "ProcNeg", "S") +
           variable("0066", "RespetarNVN", "S"),
       "1001", "'0066'", {"0066 -50000.00"}, nullptr},
      {"LQ090, RespetarNVN L",
       bonus("0066", "LQ090", "-50000") + variable("0066", "ProcNeg", "S") +
           variable("0066", "RespetarNVN", "L"),
       "1001", "'0066'", {"0066 -50000.00"}, nullptr},
      {"LQ090, RespetarNVN blank", bonus("0066", "LQ090", "-50000") +
       variable("0066", "ProcNeg", "S"), "1001", "'0066'", {},
       "novedad del concepto 0066 con valor negativo (-50000.0) y el procedimiento LQ090 no toma "
       "los valores reportados con la variable RespetarNVN en blanco (los toma con S, I, L o V): "
       "liquida su propio calculo"},
      {"LQ004, ProcNeg blank", bonus("0067", "LQ004", "-30000"), "1001", "'0067'",
       {"0067 -30000.00"}, nullptr},
      {"LQ093, ProcNeg blank", bonus("0069", "LQ093", "-20000"), "1001", "'0069'",
       {"0069 -20000.00"}, nullptr},
      {"LQ093, RespetarNVN N", bonus("0069", "LQ093", "-20000") +
       variable("0069", "RespetarNVN", "N"), "1001", "'0069'", {},
       "novedad del concepto 0069 con valor negativo (-20000.0) y el procedimiento LQ093 no toma "
       "los valores reportados con la variable RespetarNVN 'N'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("reversal");
    load(db, c.change);
    test::Result r = run(db, "01", "MEN", "3", "1", {"--json"});
    test::Json report;
    ASSERT_TRUE(test::JsonReader(r.out).read(report)) << r.out;
    const test::Json& refused = report["not_posted"];
    if (c.refused == nullptr) {
      EXPECT_EQ(r.status, kExitDone) << r.err;
      EXPECT_TRUE(refused.items.empty()) << r.out;
      EXPECT_EQ(movements(db, "01", c.employee, "3", "1", c.code), c.posted);
      // 1001's earnings: 4,500,000 + 300,000 less the reversal (50,000; 30,000; 20,000).
      const std::string earnings = c.posted == Rows{"0067 -30000.00"}   ? "4770000.00"
                                   : c.posted == Rows{"0069 -20000.00"} ? "4780000.00"
                                                                        : "4750000.00";
      for (const test::Json& e : report["employees"].items) {
        if (e["employee"].text == "1001" && std::string(c.employee) == "1001") {
          EXPECT_EQ(e["earnings"].text, earnings);
        }
      }
      continue;
    }
    EXPECT_EQ(r.status, kExitFailed) << r.err;
    ASSERT_EQ(refused.items.size(), 1u) << r.out;
    EXPECT_EQ(refused.items[0]["employee"].text, c.employee);
    EXPECT_NE(refused.items[0]["reason"].text.find(c.refused), std::string::npos)
        << refused.items[0]["reason"].text;
    EXPECT_EQ(report["summary"].text, "11 of 12 employees posted; 1 not posted (see Not posted)");
    EXPECT_EQ(movements(db, "01", c.employee, "3", "1"), Rows{});
  }
}

// The Mexican-style quotas (0530, LQ67M) over both halves of March, the pay bucket A the basic
// salary 0001, seniority factor 1.0493. In kind 0.4 % of the daily base above 3 UVT (157,122);
// the other four quotas 0.375 + 0.25 + 0.625 + 1.125 = 2.375 % of the daily base; no day lost.
//   2010, 4,000,000 a half-month. The first half, 1-15 March, its own bucket for its own 15
//     days: 4,000,000 / 15 x 1.0493 = 279,813.33 a day; in kind (279,813.33 - 157,122) x 15 x
//     0.4 % = 7,361.48; the others 279,813.33 x 15 x 2.375 % = 99,683.50: 107,044.98 -> 107,045.
//   2001, the minimum's half-month 875,452.50 paid 875,453: 875,453 / 15 x 1.0493 = 61,240.86 a
//     day, below the threshold (no quota in kind); 61,240.86 x 15 x 2.375 % = 21,817.06 -> 21,817.
// The host closes the first half into ACU. The second half, 16-31 March:
//   - with what the month paid gathered ("Agrup_ValorPag" the grouping of 0530 itself, and the
//     first half's quota in ACU): the month to date, both halves' pay over the month's 30 days
//     (the same daily base), its quotas for 30 days less the first half's: 2010 7,361.48 x 2 +
//     99,683.50 x 2 = 214,089.96 - 107,045 = 107,044.96 -> 107,045; 2001 43,634.11 - 21,817 =
//     21,817.11 -> 21,817;
//   - with "Agrup_ValorPag" blank (the procedure's default), or with the first half's quota not
//     in ACU: nothing of the month's payments comes off, so the month to date would charge the
//     first half's pay again (2010 214,090, 2001 43,634 in the second half): each half owes the
//     quotas of its own pay for its own 15 days, 107,045 and 21,817 as in the first.
// Whichever way, the month's 30 days owe 214,090 for 2010 and 43,634 for 2001.
TEST_F(RerunsAndHalfMonths, MexicanQuotasOverBothHalvesWithTheFirstClosed) {
  const std::string quotas =
      "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD,"
      " ESTADO) VALUES ('0530', 'CUOTAS IMSS', '2', 90, 'S', 1, 'LQ67M', '');\n"
      "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
      " ('0530', 'Ag', 'Ag', 'Tipo_Calc', 'B'), ('0530', 'Ag', 'Ag', 'Agrup_BolsaA', 'MXBA'),"
      " ('0530', 'No', 'No', 'TablaAntg', 'MX');\n"
      "INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES"
      " ('MXBA', '0001', 'SALARIO BASICO', '+', 100), ('MXPG', '0530', 'CUOTAS IMSS', '+', 100);\n"
      "INSERT INTO TAG (CLASE_ANTG, LIMITE_INF, LIMITE_SUP, VAR_ANTG_01) VALUES"
      " ('MX', 0, 99, 1.0493);\n";
  const std::string paidGrouping =
      "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
      " ('0530', 'Ag', 'Ag', 'Agrup_ValorPag', 'MXPG');\n";
  // The first half closed: the demo's own accumulation of it replaced by what the run posted.
  const std::string close =
      "DELETE FROM ACU WHERE EMPLEADO IN ('2001', '2010') AND ANO = '2026' AND MES = '03' AND"
      " PERIODO = '01';\n"
      "INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, F_P, CANTIDAD,"
      " HORAS, VALOR) SELECT EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM,"
      " '20260315', 1, HORAS, VALOR FROM MLQ WHERE EMPLEADO IN ('2001', '2010') AND"
      " TIPO_NOM = '02' AND ANO = '2026' AND MES = '03' AND PERIODO = '01';\n";
  // The first half's pay closed, its quota not.
  const std::string quotaNotClosed = close + "DELETE FROM ACU WHERE CONCEPTO = '0530';\n";
  struct Case {
    const char* what;
    std::string settings, closing;
  };
  const std::vector<Case> cases = {
      {"what was paid gathered", quotas + paidGrouping, close},
      {"Agrup_ValorPag blank", quotas, close},
      {"the first half's quota missing from ACU", quotas + paidGrouping, quotaNotClosed},
  };
  const std::vector<std::string> both = {"--criterion", "WEB", "--filter",
                                         "EMPLEADO IN ('2001', '2010')"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("quotas");
    load(db, kOpenFirstHalfOfMarch + c.settings);
    test::Result first = run(db, "02", "QUI", "3", "1", both);
    ASSERT_EQ(first.status, kExitDone) << first.err;
    EXPECT_EQ(movements(db, "02", "2010", "3", "1", "'0530'"), Rows{"0530 107045.00"});
    EXPECT_EQ(movements(db, "02", "2001", "3", "1", "'0530'"), Rows{"0530 21817.00"});
    load(db, c.closing);
    test::Result second = run(db, "02", "QUI", "3", "2", both);
    ASSERT_EQ(second.status, kExitDone) << second.err;
    EXPECT_EQ(movements(db, "02", "2010", "3", "2", "'0530'"), Rows{"0530 107045.00"});
    EXPECT_EQ(movements(db, "02", "2001", "3", "2", "'0530'"), Rows{"0530 21817.00"});
    EXPECT_EQ(query(db, "SELECT EMPLEADO || ' ' || printf('%.2f', SUM(VALOR)) FROM MLQ WHERE"
                        " CONCEPTO = '0530' AND ANO = '2026' AND MES = '03' GROUP BY EMPLEADO"
                        " ORDER BY EMPLEADO"),
              (Rows{"2001 43634.00", "2010 214090.00"}));
  }
}

// The basic-salary adjustment ("Lq:CtrAjustBasico" "V" on the parameters concept 9999): the
// basic salary 0001 against the period salary, a difference within 5 pesos posted under 0009.
// 2001 earns the minimum, 875,452.50 a half-month; each half's 0001 is rounded to the peso,
// 875,453, a difference of -0.50.
//   0009 rounded to the cent ("REDONDEO" "T"): -0.50 in each half; the month's basic salary
//     875,453 - 0.50 + 875,453 - 0.50 = 1,750,905.00, the legal minimum.
//   0009 rounded to the peso ("S", as the run's "Liq:Redondeo"): the period salary rounded to
//     the peso less the basic, 875,453 - 875,453 = 0: nothing (-0.50 posted to the peso would be
//     -1, and the month 1,750,904, a peso under the minimum); the month keeps 1,750,906.
//   0009 rounded down to the peso ("P"): 875,452 - 875,453 = -1 would leave the half-month under
//     the period salary, which is the legal minimum's 1,750,905 / 220 x 110 = 875,452.50: nothing,
//     and the trace says why.
// With a raise on 9 March to 875,457.50 the first half pays 8 days at 875,452.50 and 7 at
// 875,457.50: 466,908 + 408,546.83 = 875,454.83 -> 875,455 against a period salary of 875,457.50,
// 2.50 short: to the cent 0009 is 2.50; to the peso 875,458 - 875,455 = 3. The second half pays
// 875,457.50 -> 875,458: -0.50 to the cent, 875,458 - 875,458 = 0 to the peso.
// 2003's 950,000 is paid exactly: no adjustment.
TEST_F(RerunsAndHalfMonths, TheBasicSalaryAdjustmentPostsWhatTheConceptsRoundingCanHold) {
  const std::string raise =
      "INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM, TPSALARIO, COD_MOTIVO) VALUES"
      " ('2001', '20260309', 875457.5, '02', 'F', 'AU');\n";
  const std::string belowMinimum =
      " control_ajusteBasico PARA EMPLEADO 2001 no realizado: el basico ajustado 875452 con el "
      "redondeo 'P' del concepto 0009 quedaria por debajo del salario del periodo 875452.5 y del "
      "minimo legal del periodo 875452.5";
  struct Case {
    const char* rounding;
    std::string change;
    Rows first, second;
    const char* month;
    int refusalsTraced;  // in the second half's trace
  };
  const std::vector<Case> cases = {
      {"T", "", {"0001 875453.00", "0009 -0.50"}, {"0001 875453.00", "0009 -0.50"},
       "1750905.00", 0},
      {"S", "", {"0001 875453.00"}, {"0001 875453.00"}, "1750906.00", 0},
      {"P", "", {"0001 875453.00"}, {"0001 875453.00"}, "1750906.00", 1},
      {"T", raise, {"0001 875455.00", "0009 2.50"}, {"0001 875458.00", "0009 -0.50"},
       "1750915.00", 0},
      {"S", raise, {"0001 875455.00", "0009 3.00"}, {"0001 875458.00"}, "1750916.00", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rounding) + (c.change.empty() ? "" : ", the raise"));
    const std::string db = copyOfDemo("adjustment");
    load(db,
         std::string(kOpenFirstHalfOfMarch) +
         "UPDATE VSY SET CPTO_PARM = '9999';\n"
         "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD,"
         " ESTADO) VALUES ('0009', 'AJUSTE AL BASICO', '1', 11, 'S', 1, '', '');\n"
         "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
         " ('9999', 'No', 'No', 'Lq:CtrAjustBasico', 'V'),"
         " ('9999', 'No', 'No', 'Lq:CptAjBasV', '0009'),"
         " ('9999', 'No', 'No', 'Lq:AgrCptVlr', 'AJBA'),"
         " ('0009', 'No', 'No', 'REDONDEO', '" + std::string(c.rounding) + "');\n"
         "INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES"
         " ('AJBA', '0001', 'SALARIO BASICO', '+', 100);\n" + c.change);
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
    EXPECT_EQ(count(trace(db), belowMinimum), c.refusalsTraced);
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
