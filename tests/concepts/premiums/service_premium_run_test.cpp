// The service premium through whole runs of a fresh monthly payroll (01/MEN, 30 days of 8 hours,
// 240 hours a month, commercial calendar) on the configuration of its own rules, not the demo's:
// 0070 (LQ092) on the semester ("MnjFechasInf" "Semestre", "F_FinSem" 99, "Dias_Sem" 180), 15
// days to pay ("DivDias" blank), the average of the half-year's salary concepts and transport
// subsidy (grouping PSBA: 0001 and 0050) as a day's average ("ClaseSal" blank), rounded to the
// peso, paid to the employees the clerk reports it for ("Origen" "N", a novelty of operation 1).
// The run pays the basic salary (0001, LQ001) and the transport subsidy the clerk reports (0050,
// LQ003); the months before are earlier liquidations (ACU, paid on each month's last day).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "frame/run.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using rt::date;
using test::exec;

constexpr double kMinimum = 1750905;
constexpr double kTransport = 249095;

class ServicePremiumRun : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";
    GLO.TIPNMN = "N";
    exec("INSERT INTO TNM (CNSTNM, TIPO_NOM, DESCRIPCION, HORS_POR_MES, HRS_DIA, DIAS_P) VALUES"
         " (1, '01', 'MENSUAL', 240, 8, 30)");
    exec("INSERT INTO CNM (CLASE_NOM, DESCRIPCION, DIAS_VAC) VALUES ('MEN', 'MENSUAL', 15)");
    exec("INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION, CALENDARIO) VALUES"
         " ('01', 'MEN', 'MENSUAL', 'C')");
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES"
         " ('01', 'MEN', '2026', '06', '01', '20260601', '20260630'),"
         " ('01', 'MEN', '2026', '12', '01', '20261201', '20261231')");
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES"
         " ('PSBA', '0001', '+', 100), ('PSBA', '0050', '+', 100)");
    exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
         " ('0070','No','No','MnjFechasInf','Semestre'), ('0070','No','No','F_FinSem','99'),"
         " ('0070','No','No','Dias_Sem','180'), ('0070','No','No','Dias_Pag','15'),"
         " ('0070','Ag','Ag','Agrup_Cpt_AC','PSBA'), ('0070','No','No','Origen','N'),"
         " ('0070','No','No','LIQ:NOVREPORIG','S'), ('0070','No','No','REDONDEO','S')");
    test::payrollConcept("0001", "1", "SALARIO BASICO", "LQ001");
    test::payrollConcept("0050", "1", "AUXILIO DE TRANSPORTE", "LQ003");
    test::payrollConcept("0070", "1", "PRIMA DE SERVICIOS", "LQ092");
  }
  void TearDown() override {
    GLO.TAB_C.free();
    SYF.PROCESO_WEB = "";
    test::DbTest::TearDown();
  }

  // An employee with his salary of months `from`..`to` of 2026 as earlier liquidations (plus the
  // transport subsidy when he earns it), and the clerk's report of the premium in month `month`
  // (with the month's transport subsidy) unless `reported` is false.
  static void employee(const char* code, double salary, int from, int to, const char* month,
                       bool transport, bool reported = true, rt::Day hired = date(1, 1, 2020),
                       const char* relation = "") {
    test::runEmployee(code, code, "01", "MEN", salary, [&] {
      EMP.F_INGRESO = hired;
      EMP.F_ANTIGUEDAD = hired;
      EMP.REL_LABORAL = relation;
    });
    for (int m = from; m <= to; ++m) {
      const std::string mm = (m < 10 ? "0" : "") + std::to_string(m);
      const rt::Day paid = date(m + 1, 0, 2026);
      test::addAccrual({code, "01", "MEN", "2026", mm, "01", "0001", paid, 240, salary});
      if (transport)
        test::addAccrual({code, "01", "MEN", "2026", mm, "01", "0050", paid, 0, kTransport});
    }
    const std::string day = std::string("'2026") + month + "15'";
    if (transport)
      exec(std::string("INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, "
                       "CONCEPTO, OPERACION, HORAS, VALOR, F_NOVEDAD, CCOSTO) VALUES ('01', "
                       "'MEN', '2026', '") + month + "', '01', '" + code + "', '0050', '', 0, " +
           std::to_string(kTransport) + ", " + day + ", '10')");
    if (reported)
      exec(std::string("INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, "
                       "CONCEPTO, OPERACION, HORAS, F_NOVEDAD, CCOSTO) VALUES ('01', 'MEN', "
                       "'2026', '") + month + "', '01', '" + code + "', '0070', '1', 0, " + day +
           ", '10')");
  }
  static void run(const char* month, rt::Day first, rt::Day last) {
    test::setRunIdentity("01", "MEN", "2026", month, "01");
    GLO.F_INICIAL = first;
    GLO.F_FINAL = last;
    NOM.clear();
    NOM.TIPO_NOM = "01";
    NOM.CLASE_NOM = "MEN";
    NOM.CALENDARIO = "C";
    VSY.clear();
    VSY.SAL_MIN_LEGA = kMinimum;
    VSY.REL_SALIN = "INTEGRAL";
    frame::O_LQD("");
  }
  std::map<std::string, double> premiums() {
    std::map<std::string, double> got;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ WHERE MLQ.CONCEPTO = '0070' ORDER BY MLQ.EMPLEADO");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      got[reader.EMPLEADO.trim()] += reader.VALOR;
    return got;
  }
  void expectPremiums(const std::map<std::string, double>& want) {
    const std::map<std::string, double> got = premiums();
    if (got != want)
      for (const std::string& r : traceRows()) ADD_FAILURE() << r;
    EXPECT_EQ(got, want);
  }
};

// June, the first half-year (1 January - 30 June, 180 commercial days):
//   P1 at the minimum with the subsidy: (1,750,905 + 249,095) x 6 / 180 = 66,666.67 a day,
//      x 15 x 180 / 180 = 1,000,000;
//   P2 at 5,000,000: 30,000,000 / 180 = 166,666.67 a day, x 15 = 2,500,000;
//   P3 at 2,000,000 with the subsidy, hired on 1 April: 90 days (April - June),
//      2,249,095 x 3 / 90 = 74,969.83 a day, x 15 x 90 / 180 = 562,273.75 -> 562,274;
//   P4, an integral salary of 13 minimum salaries the clerk does not report: nothing.
TEST_F(ServicePremiumRun, JunePaysTheFirstHalfYear) {
  employee("P1", kMinimum, 1, 5, "06", true);
  employee("P2", 5000000, 1, 5, "06", false);
  employee("P3", 2000000, 4, 5, "06", true, true, date(4, 1, 2026));
  employee("P4", 13 * kMinimum, 1, 5, "06", false, false, date(1, 1, 2020), "INTEGRAL");
  run("06", date(6, 1, 2026), date(6, 30, 2026));
  expectPremiums({{"P1", 1000000}, {"P2", 2500000}, {"P3", 562274}});
}

// December, the second half-year (1 July - 30 December, 180 commercial days):
//   D1 at the minimum with the subsidy: 2,000,000 x 6 / 180 x 15 = 1,000,000;
//   D2 raised from 4,000,000 to 4,600,000 on 1 October: (3 x 4,000,000 + 3 x 4,600,000) / 180
//      = 143,333.33 a day (4,300,000 a month), x 15 = 2,150,000.
TEST_F(ServicePremiumRun, DecemberPaysTheSecondHalfYear) {
  employee("D1", kMinimum, 7, 11, "12", true);
  employee("D2", 4600000, 10, 11, "12", false);
  for (int m = 7; m <= 9; ++m)
    test::addAccrual({"D2", "01", "MEN", "2026", "0" + std::to_string(m), "01", "0001",
                      date(m + 1, 0, 2026), 240, 4000000});
  run("12", date(12, 1, 2026), date(12, 31, 2026));
  expectPremiums({{"D1", 1000000}, {"D2", 2150000}});
}

// "DiasMenos" 30 in June: the window ends 30 commercial days before 30 June, on 30 May, May's last
// day on the 30-day month, so on 31 May, where May's salary is paid. P3 of the first test (hired
// on 1 April at 2,000,000 with the subsidy): the window 1 April - 31 May, 60 commercial days,
// holds April and May, 2 x 2,249,095 / 60 = 74,969.83 a day, x 15 x 90 / 180 (his 90 days worked
// in the half-year) = 562,273.75 -> 562,274, the premium without the days less; ended on 30 May
// it held April alone and paid half, 281,137.
TEST_F(ServicePremiumRun, DaysLessKeepTheMonthPaidOnThe31st) {
  exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
       " ('0070','No','No','DiasMenos','30')");
  employee("P3", 2000000, 4, 5, "06", true, true, date(4, 1, 2026));
  run("06", date(6, 1, 2026), date(6, 30, 2026));
  expectPremiums({{"P3", 562274}});
}

}  // namespace
}  // namespace tobra::concepts
