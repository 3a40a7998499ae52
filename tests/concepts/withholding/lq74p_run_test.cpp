// The annualised withholding for Panama through a whole run: the basic salary liquidated first
// (LQ001), then one withholding concept per calculation variant (LQ74P).
//
// The company (every amount worked out by hand from these rows):
//   - monthly payroll 01/M1 (30 days of 8 hours), June 2026 in one period, commercial calendar;
//   - P1, withholding procedure "3", salary 2,000, paid 2,000 in each of January to May (ACU)
//     and withheld 80 under 0420 in each of them; worker variable 1 = 4,000;
//     P2, withholding procedure "1", salary 3,000, nothing earlier;
//   - groupings DEV = basic salary 0001, RTP = 0420; tax year 1 January to 31 December 2026;
//   - tax-table classes: PA, the annual brackets (rate in hundredths of a percent, threshold,
//     fixed tax in hundredths) 11,000-50,000 (1500, 11000, 0) and 50,000 up (2500, 50000,
//     585000); PE, the flat formula 1,000 up (fixed 50, fraction 0.1); PC, the percentage
//     formula 500 up (10 %, fixed 20).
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
  std::string employee, conceptCode;
  double value, base;  // the base is checked for the withholding concepts
};

// The company's tables, its monthly payroll and a run of one of its months.
class PanamaCompany : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";
    GLO.TIPNMN = "N";
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02, VAR_IMP_03)"
         " VALUES ('PA', 11000, 50000, 1500, 11000, 0), ('PA', 50000, 999999999, 2500, 50000,"
         " 585000), ('PE', 1000, 999999999, 50, 0.1, 0), ('PC', 500, 999999999, 0, 10, 20)");
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('DEV','0001','+',100),"
         " ('RTP','0420','+',100)");
    exec("INSERT INTO TNM (CNSTNM, TIPO_NOM, DESCRIPCION, HORS_POR_MES, HRS_DIA, DIAS_P) VALUES"
         " (1, '01', 'MENSUAL', 240, 8, 30)");
    exec("INSERT INTO CNM (CLASE_NOM, DESCRIPCION) VALUES ('M1', 'MENSUAL')");
    exec("INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION, CALENDARIO) VALUES"
         " ('01', 'M1', 'MENSUAL', 'C')");
  }
  void TearDown() override {
    GLO.TAB_C.free();
    SYF.PROCESO_WEB = "";
    test::DbTest::TearDown();
  }
  // The run of month `mm` of 2026, from `from` to `to`.
  static void runMonth(const char* mm, rt::Day from, rt::Day to) {
    test::setRunIdentity("01", "M1", "2026", mm, "01");
    GLO.F_INICIAL = from;
    GLO.F_FINAL = to;
    NOM.clear();
    NOM.TIPO_NOM = "01";
    NOM.CLASE_NOM = "M1";
    NOM.CALENDARIO = "C";
    frame::O_LQD("");
  }
};

class Lq74pRun : public PanamaCompany {
 protected:
  void SetUp() override {
    PanamaCompany::SetUp();
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES"
         " ('01', 'M1', '2026', '06', '01', '20260601', '20260630')");
    employee("P1", "ARIAS", "3", 2000, 4000);
    employee("P2", "BARRIOS", "1", 3000, 0);
    for (int m = 1; m <= 5; ++m) {
      const std::string month = "0" + std::to_string(m);
      const rt::Day paid = rt::date(m, rt::lastDayOfMonth(m, 2026), 2026);
      test::addAccrual({"P1", "01", "M1", "2026", month, "01", "0001", paid, 0, 2000});
      test::addAccrual({"P1", "01", "M1", "2026", month, "01", "0420", paid, 0, 80});
    }
    const std::string yearStart = std::to_string(rt::date(1, 1, 2026));
    const std::string yearEnd = std::to_string(rt::date(12, 31, 2026));
    test::payrollConcept("0001", "1", "SALARIO BASICO", "LQ001");
    struct Variant {
      const char *code, *tipCalc, *tipoImp;
      std::vector<std::pair<std::string, std::string>> own;
    } variants[] = {
        {"0420", "", "PA", {{"Agrup_Cpt_RT", "RTP"}, {"Deducbasica", "1000"}, {"DivMeses", "N"}}},
        {"0421", "E", "PE", {}},
        {"0422", "E1", "PE", {{"PRF:Vrb_GastPer", "1"}}},
        {"0423", "C", "PC", {{"Deducbasica", "50"}}},
        {"0424", "M", "PA", {{"Deducbasica", "1000"}, {"NroMeses", "12"}}},
    };
    for (const Variant& v : variants) {
      test::payrollConcept(v.code, "2", "RETENCION PANAMA", "LQ74P");
      test::conceptVariable(v.code, "TipCalc", v.tipCalc);
      test::conceptVariable(v.code, "TipoImp", v.tipoImp);
      test::conceptVariable(v.code, "Agrup_Cpt_AC", "DEV");
      // Variant "M" takes the month as its window (its earnings are projected from the period).
      test::conceptVariable(v.code, "FIniAno",
                            std::string(v.code) == "0424" ? std::to_string(june(1)) : yearStart);
      test::conceptVariable(v.code, "FFinAno", yearEnd);
      for (const auto& [name, value] : v.own) test::conceptVariable(v.code, name, value);
    }
  }
  static void employee(const char* code, const char* surname, const char* procedure,
                       double salary, double workerVariable1) {
    test::runEmployee(code, surname, "01", "M1", salary, [&] {
      EMP.PROCEDIMTO = procedure;
      EMP.VAR_TRA_01 = workerVariable1;
    });
  }
  static std::vector<Posted> posted() {
    std::vector<Posted> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.EMPLEADO, MLQ.CONCEPTO");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back({reader.EMPLEADO.trim(), reader.CONCEPTO.trim(), reader.VALOR, reader.BASE});
    return out;
  }
};

// June for P1 (earned so far 10,000 + 2,000 = 12,000; days paid 180, to project 180):
//   - standard 0420: 12,000 + 12,000 projected = 24,000, less 1,000: base 23,000; tax
//     (23,000 - 11,000) x 15 % = 1,800; less the 400 withheld, over 6 periods to come + 1:
//     1,400 / 7 = 200;
//   - "E" 0421: June alone, 2,000: (2,000 - 1,000) x 0.1 + 50 = 150;
//   - "E1" 0422: 24,000 less worker variable 1 (4,000): 20,000; (20,000 - 1,000) x 0.1 + 50 =
//     1,950 over the window's 360 / 30 = 12 periods: 162.50;
//   - "C" 0423: June alone, 2,000, no deduction off the base: (2,000 - 500) x 10 % + 20 = 170,
//     less "Deducbasica" 50: 120;
//   - "M" 0424: window 1-30 June, one day paid, 12 to project: 2,000 / 1 x 12 = 24,000, less
//     1,000: base 23,000; tax 1,800 over 12 periods: 150.
// P2 (procedure "1") is withheld only under "E", which requires no procedure: (3,000 - 1,000) x
// 0.1 + 50 = 250.
TEST_F(Lq74pRun, EachVariantPostsItsWithholding) {
  runMonth("06", june(1), june(30));
  const std::vector<Posted> want = {
      {"P1", "0001", 2000, 0},  {"P1", "0420", 200, 23000}, {"P1", "0421", 150, 0},
      {"P1", "0422", 162.5, 0}, {"P1", "0423", 120, 0},     {"P1", "0424", 150, 23000},
      {"P2", "0001", 3000, 0},  {"P2", "0421", 250, 0},
  };
  const std::vector<Posted> got = posted();
  if (got.size() != want.size())
    for (const std::string& r : traceRows()) ADD_FAILURE() << r;
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].employee + " " + want[i].conceptCode);
    EXPECT_EQ(got[i].employee, want[i].employee);
    EXPECT_EQ(got[i].conceptCode, want[i].conceptCode);
    EXPECT_NEAR(got[i].value, want[i].value, 1e-6);
    if (want[i].conceptCode != "0001") {
      EXPECT_NEAR(got[i].base, want[i].base, 1e-6);
    }
  }
  EXPECT_EQ(frame::lastRunResult().outcome, frame::kRunDone);
}

// A tax year of twelve monthly runs, on the defaults ("DivMeses" blank, so "S"; "NroMeses" blank,
// so 13), with what was withheld counted (RTP): P3, procedure "3", salary 5,000 a month on the
// commercial calendar. Each month's earnings so far, projected to the year, are 60,000 (5,000 x
// 12); base 60,000, the annual tax (60,000 - 50,000) x 25 % + 5,850 = 8,350. January owes it all
// over 11 periods to come + 1: 695.8333; every later month owes what is left over the periods
// left, (8,350 - 695.8333 x k) / (12 - k) = 695.8333 again, and December (nothing to project)
// divides what is left by 1. The year withholds 8,350 in full (divided by 13 in every month, it
// withheld about 62 % of it).
using Lq74pYear = PanamaCompany;

TEST_F(Lq74pYear, TwelveMonthlyRunsWithholdTheYearsTaxInFull) {
  test::runEmployee("P3", "CASTRO", "01", "M1", 5000, [] { EMP.PROCEDIMTO = "3"; });
  test::payrollConcept("0001", "1", "SALARIO BASICO", "LQ001");
  test::payrollConcept("0420", "2", "RETENCION PANAMA", "LQ74P");
  test::conceptVariable("0420", "TipoImp", "PA");
  test::conceptVariable("0420", "Agrup_Cpt_AC", "DEV");
  test::conceptVariable("0420", "Agrup_Cpt_RT", "RTP");
  test::conceptVariable("0420", "FIniAno", std::to_string(rt::date(1, 1, 2026)));
  test::conceptVariable("0420", "FFinAno", std::to_string(rt::date(12, 31, 2026)));

  double withheld = 0;
  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE("month " + std::to_string(month));
    const std::string mm = (month < 10 ? "0" : "") + std::to_string(month);
    const rt::Day from = rt::date(month, 1, 2026);
    const rt::Day to = rt::date(month, rt::lastDayOfMonth(month, 2026), 2026);
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES ('01',"
         " 'M1', '2026', '" + mm + "', '01', '" + rt::formatDate(from, "@D12") + "', '" +
         rt::formatDate(to, "@D12") + "')");
    runMonth(mm.c_str(), from, to);
    ASSERT_EQ(frame::lastRunResult().outcome, frame::kRunDone);
    // The month closed: its movements are the earlier liquidations of the months after it.
    double salary = 0, tax = 0;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ WHERE MLQ.MES = '" + mm + "'");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError) {
      (reader.CONCEPTO.trim() == "0420" ? tax : salary) += reader.VALOR;
      test::addAccrual({"P3", "01", "M1", "2026", mm, "01", reader.CONCEPTO.trim(), to, 0,
                        reader.VALOR});
    }
    EXPECT_DOUBLE_EQ(salary, 5000);
    EXPECT_NEAR(tax, 8350.0 / 12, 1e-6);
    withheld += tax;
  }
  EXPECT_NEAR(withheld, 8350, 1e-6);
}

}  // namespace
}  // namespace tobra::concepts
