// The social-security contributions through a whole run: each employee's basic salary liquidated
// first (LQ001), then the contribution on a base projected to the month (LQ67T), the main
// contribution (LQ67S) and the Mexican-style quotas (LQ67M).
//
// The company (every amount worked out by hand from these rows):
//   - monthly payroll 01/M1: 30 days of 8 hours, 240 hours a month; March 2026 in one period;
//     seniority class MX of the payroll class, integration factor 1.0493 for any seniority;
//     value unit 2026: 113.14;
//   - 100 ALVAREZ, salary 2,400,000 (10,000 an hour); 200 BENITEZ, salary 3,000,000; both
//     enrolled with EPS001 for service S, hired in 2020;
//   - concept 0320 (LQ67T) for employee grouping SS datum S (100 only), the month of 30 days,
//     rate table AP of 400 (4 %); concept 0300 (LQ67S) for EPS001/S; concept 0500 (LQ67M) on
//     bucket A = the basic salary; 200 reports 120,000 for 0300.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "frame/run.h"
#include "frame/run_context.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/failing_connection.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using test::exec;

struct Posted {
  std::string employee, conceptCode;
  double value;
};

class ContributionsRun : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";
    GLO.TIPNMN = "N";
    exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'UVT', 113.14)");
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES"
         " ('AP', 0, 100000000, 400)");
    exec("INSERT INTO TAG (CLASE_ANTG, LIMITE_INF, LIMITE_SUP, VAR_ANTG_01) VALUES"
         " ('MX', 0, 99, 1.0493)");
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('BAS','0001','+',100),"
         " ('APT','0320','+',100), ('APO','0300','+',100)");
    exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
         " ('0320','Ag','Ag','AgrupBasV','BAS'), ('0320','Ag','Ag','AgrupBasH','BAS'),"
         " ('0320','Ag','Ag','Agrup_Cpt_AC','APT'), ('0320','No','No','DiasMes','30'),"
         " ('0300','No','No','EssEpr','EPS001'), ('0300','No','No','EssSrv','S'),"
         " ('0300','Ag','Ag','Agrup_Cpt_BA','BAS'), ('0300','Ag','Ag','Agrup_Cpt_AC','APO'),"
         " ('0500','Ag','Ag','Tipo_Calc','B'), ('0500','Ag','Ag','Agrup_BolsaA','BAS')");
    exec("INSERT INTO TNM (CNSTNM, TIPO_NOM, DESCRIPCION, HORS_POR_MES, HRS_DIA, DIAS_P) VALUES"
         " (1, '01', 'MENSUAL', 240, 8, 30)");
    exec("INSERT INTO CNM (CLASE_NOM, DESCRIPCION, CLASE_ANTG) VALUES ('M1', 'MENSUAL', 'MX')");
    exec("INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION, CALENDARIO) VALUES"
         " ('01', 'M1', 'MENSUAL', 'C')");
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES"
         " ('01', 'M1', '2026', '03', '01', '20260301', '20260331')");
    test::setRunIdentity("01", "M1", "2026", "03", "01");
    test::employeeWithSalary("100", "ALVAREZ", "10", 2400000);
    test::employeeWithSalary("200", "BENITEZ", "10", 3000000);
    exec("INSERT INTO OGR (OFICIO, AGRUPACION, DATO) VALUES ('100', 'SS', 'S')");
    exec("INSERT INTO ESE (EMP_SS, SUCURSAL, SERVICIO, EMPLEADO, SAL_FIJO) VALUES"
         " ('EPS001', '01', 'S', '100', 2), ('EPS001', '01', 'S', '200', 2)");
    exec("INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION,"
         " HORAS, VALOR) VALUES ('01', 'M1', '2026', '03', '01', '200', '0300', '', 0, 120000)");
    addConcept("0001", "1", "SALARIO BASICO", "LQ001");
    addConcept("0320", "2", "APORTE PROYECTADO", "LQ67T", "AP", "SS", "S");
    addConcept("0300", "2", "APORTE SALUD EMPLEADO", "LQ67S", "AP");
    addConcept("0500", "2", "CUOTAS IMSS", "LQ67M");
  }
  void TearDown() override {
    GLO.TAB_C.free();
    SYF.PROCESO_WEB = "";
    test::DbTest::TearDown();
  }
  static void addConcept(const char* code, const char* type, const char* description,
                         const char* policy, const char* table = "", const char* grouping = "",
                         const char* datum = "") {
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Tipo = type;
    GLO.TAB_C.Concepto = code;
    GLO.TAB_C.Descripcion = description;
    GLO.TAB_C.Pol_Period = policy;
    GLO.TAB_C.Tabla = table;
    GLO.TAB_C.Agrup_Trab = grouping;
    GLO.TAB_C.Dato = datum;
    GLO.TAB_C.add();
    GLO.N_CPT = static_cast<std::int32_t>(GLO.TAB_C.records());
  }
  // The run of March 2026 under the commercial calendar.
  static void marchPayroll() {
  test::setRunIdentity("01", "M1", "2026", "03", "01");
  GLO.F_INICIAL = rt::date(3, 1, 2026);
  GLO.F_FINAL = rt::date(3, 31, 2026);
  NOM.clear();
  NOM.TIPO_NOM = "01";
  NOM.CLASE_NOM = "M1";
  NOM.CALENDARIO = "C";
  }
  // The main contribution values the month's vacations at the base declared for the month
  // before the leave, the days from the vacation records; 100 away from 9 March back on 21
  // March, 200 from 20 February back on 5 March; no value reported for 200.
  static void vacationsAtThePreviousBase() {
    exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
         " ('0300','No','No','IndVac','AMA'), ('0300','No','No','PagVacMes','S'),"
         " ('0300','Ag','Ag','BscVac_vect','N')");
    exec("UPDATE EMP SET DOCTO_IDENT = 'C' || EMPLEADO");
    exec("INSERT INTO AMA (DOCTO_IDENT, EMP_SS, SUCURSAL, SERVICIO, ANO, MES, IBC, DIAS,"
         " VALOR_APORTE) VALUES ('C100', 'EPS001', '01', 'S', '2026', '02', 1500000, 30, 60000),"
         " ('C200', 'EPS001', '01', 'S', '2026', '01', 3000000, 30, 120000)");
    exec("INSERT INTO VAC (EMPLEADO, ANO, CNS, F_SAL_R, F_REG_R, ESTADO, DIAS_VAC) VALUES"
         " ('100', 2025, 1, '20260309', '20260321', '1', 12),"
         " ('200', 2025, 1, '20260220', '20260305', '1', 15)");
    exec("DELETE FROM NVN");
  }
  static std::vector<Posted> posted() {
    std::vector<Posted> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.EMPLEADO, MLQ.CONCEPTO");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back({reader.EMPLEADO.trim(), reader.CONCEPTO.trim(), reader.VALOR});
    return out;
  }
};

// 100: basic 2,400,000 for 240 hours (30 days of the month's 30: nothing projected); the
//   projected contribution 4 % of 2,400,000 = 96,000. Its main contribution, at the 4 % of AP
//   on the month's base: 96,000 (no rounding code: unrounded). Quotas: daily base 2,400,000 / 30 x 1.0493 =
//   83,944; in kind (83,944 - 339.42) x 30 x 0.4 % = 10,032.5496; the other four 83,944 x 30 x
//   (0.375 + 0.25 + 0.625 + 1.125) % = 59,810.1: 69,842.6496.
// 200: basic 3,000,000; no grouping row, no projected contribution; the 120,000 reported for
//   0300 are posted; quotas on 104,930 a day: 12,550.8696 + 74,762.625 = 87,313.4946.
TEST_F(ContributionsRun, AMonthlyRunPostsTheContributions) {
  marchPayroll();
  frame::O_LQD("");
  const std::vector<Posted> want = {
      {"100", "0001", 2400000}, {"100", "0300", 96000},  {"100", "0320", 96000},
      {"100", "0500", 69842.6496},
      {"200", "0001", 3000000}, {"200", "0300", 120000}, {"200", "0500", 87313.4946},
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
  }
}

// The main contribution reaches the caps step with the month's base, projected to the month
// ("Pm2Ps1" "P"): March has 31 days, 30 under the commercial calendar.
//   100: 2,400,000 for the whole month, 30 days: 2,400,000 / (30 x 8) x 240 = 2,400,000.
//   300, hired on 16 March (CASTRO, 2,400,000 a month, first liquidation): paid 15 days,
//        1,200,000; the days of his stay, 16-31 March, are 15 in 30-day months, so the month's
//        base is 1,200,000 / (15 x 8) x 240 = 2,400,000 and the base to liquidate 1,200,000.
//   200 has a reported value: no calculation.
// The monthly salary for the caps is 10,000 x 240 for both. Each contributes 4 % of the base to
// liquidate: 100 96,000, 300 48,000; 200 the 120,000 reported.
TEST_F(ContributionsRun, TheMainContributionReachesTheCapsStepWithTheMonthsBase) {
  marchPayroll();
  exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
       " ('0300','No','No','Pm2Ps1','P')");
  EMP.clear();
  EMP.EMPLEADO = "300";
  EMP.APELLIDO = "CASTRO";
  EMP.TIPO_NOM = "01";
  EMP.CLASE_NOM = "M1";
  EMP.CCOSTO = "10";
  EMP.F_INGRESO = rt::date(3, 16, 2026);
  EMP.F_ANTIGUEDAD = rt::date(3, 16, 2026);
  ASSERT_EQ(EMP.add(), 0);
  HSL.clear();
  HSL.EMPLEADO = "300";
  HSL.F_AUMENTO = rt::date(3, 16, 2026);
  HSL.SALARIO = 2400000;
  ASSERT_EQ(HSL.add(), 0);
  exec("INSERT INTO ESE (EMP_SS, SUCURSAL, SERVICIO, EMPLEADO, SAL_FIJO) VALUES"
       " ('EPS001', '01', 'S', '300', 2)");
  struct AtCaps {
    std::string employee;
    double T, Liq, wDiaMes, diasMes, baseTab, baseLiq, salary;
  };
  std::vector<AtCaps> seen;
  {
    lq67s_detail::ScopedCapsStepObserver watch([&](const lq67s_detail::Lq67sModule& m) {
      seen.push_back({EMP.EMPLEADO.trim(), m.w_Base_T_d, m.w_Bas_Liq_d, m.wDiaMes_d, m.diasMes_d,
                      m.LOC.BASE_TAB, m.LOC.BASE_LIQ, m.SalarioMes_d});
    });
    frame::O_LQD("");
  }
  const std::vector<AtCaps> want = {
      {"100", 2400000, 2400000, 30, 30, 2400000, 2400000, 2400000},
      {"300", 2400000, 1200000, 15, 30, 2400000, 1200000, 2400000},
  };
  ASSERT_EQ(seen.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].employee);
    EXPECT_EQ(seen[i].employee, want[i].employee);
    EXPECT_NEAR(seen[i].T, want[i].T, 1e-6);
    EXPECT_NEAR(seen[i].Liq, want[i].Liq, 1e-6);
    EXPECT_EQ(seen[i].wDiaMes, want[i].wDiaMes);
    EXPECT_EQ(seen[i].diasMes, want[i].diasMes);
    EXPECT_NEAR(seen[i].baseTab, want[i].baseTab, 1e-6);
    EXPECT_NEAR(seen[i].baseLiq, want[i].baseLiq, 1e-6);
    EXPECT_NEAR(seen[i].salary, want[i].salary, 1e-6);
  }
  std::vector<Posted> contributions;
  for (const Posted& p : posted())
    if (p.conceptCode == "0300") contributions.push_back(p);
  ASSERT_EQ(contributions.size(), 3u);
  const double expected[] = {96000, 120000, 48000};  // 100, 200, 300
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(contributions[i].value, expected[i], 1e-6);
}


// Employees on vacation: the month's vacation days enter the main contribution's base at the
// base the employer declared for the month before the leave ("IndVac" "AMA", the days from the
// vacation records: "PagVacMes" "S", no date vector). No value is reported for 200 this time.
//   100, away from 9 March back on 21 March (within the month: 12 days): the basic pays the
//        other 18 days, 18 x 80,000 = 1,440,000; February's declared base 1,500,000 for 30 days,
//        50,000 a day x 12 = 600,000; contribution 4 % of 2,040,000 = 81,600.
//   200, away from 20 February back on 5 March (across the month's start: 1 to 4 March, 4
//        days): the basic pays 26 days, 26 x 100,000 = 2,600,000; January's declared base
//        3,000,000 for 30 days, 100,000 a day x 4 = 400,000; 4 % of 3,000,000 = 120,000.
// The projected contribution (0320, 100 only) sees no vacation: 4 % of the basic, 57,600.
TEST_F(ContributionsRun, TheMonthsVacationsAtThePreviousMonthsBase) {
  marchPayroll();
  vacationsAtThePreviousBase();
  frame::O_LQD("");
  std::vector<Posted> got;
  for (const Posted& p : posted())
    if (p.conceptCode != "0500") got.push_back(p);
  const std::vector<Posted> want = {
      {"100", "0001", 1440000}, {"100", "0300", 81600}, {"100", "0320", 57600},
      {"200", "0001", 2600000}, {"200", "0300", 120000},
  };
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].employee + " " + want[i].conceptCode);
    EXPECT_EQ(got[i].employee, want[i].employee);
    EXPECT_EQ(got[i].conceptCode, want[i].conceptCode);
    EXPECT_NEAR(got[i].value, want[i].value, 1e-6);
  }
}

// The read of 100's vacation records fails: within his scope the run reads them once (the
// vacation state of the library, O_VACACI, reads first) and the main contribution's month walk
// takes them from there, so 100 is not posted at all (no contribution without the month's
// vacations, and his basic goes with it), the run says so and does not end as done; 200 is
// posted as before.
TEST_F(ContributionsRun, AFailedReadOfTheVacationRecordsLeavesTheEmployeeUnposted) {
  {
    // The connections opened from here on fail that read: the database is opened again.
    test::FailingRead failing("SELECT * FROM VAC WHERE VAC.EMPLEADO = ", 1, "100");
    TearDown();
    SetUp();
    marchPayroll();
    vacationsAtThePreviousBase();
    frame::O_LQD("");
    EXPECT_TRUE(failing.failed());
  }
  std::vector<Posted> got;
  for (const Posted& p : posted())
    if (p.conceptCode != "0500") got.push_back(p);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].employee + got[0].conceptCode, "2000001");
  EXPECT_EQ(got[1].employee + got[1].conceptCode, "2000300");
  EXPECT_NEAR(got[1].value, 120000, 1e-6);
  ASSERT_EQ(frame::lastRunResult().notPosted.size(), 1u);
  EXPECT_EQ(frame::lastRunResult().notPosted[0].employee, "100");
  EXPECT_NE(frame::lastRunResult().outcome, frame::kRunDone);
  EXPECT_EQ(test::countContaining(traceRows(), "O_VACACI ERROR LEYENDO VAC"), 1);
}

}  // namespace
}  // namespace tobra::concepts
