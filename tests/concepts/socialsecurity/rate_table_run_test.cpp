// The rate-table contributions, the cost-centre contribution and the integral-salary benefit
// factor through whole runs of a half-monthly payroll: each employee's basic salary (LQ001) and
// hours-based concepts (LQ002) are liquidated first, the contributions after them on what those
// posted.
//
// The company (every amount worked out by hand from these rows):
//   - payroll 02/Q2: 15 days of 8 hours, 240 hours a month, commercial calendar; March 2026 in
//     two half-months; legal minimum salary 1,000,000; integral salaries under the labour
//     relation INTEGRAL, 30 % benefits;
//   - 0001 basic salary (LQ001), 0010 daytime overtime (LQ002, factor 1.25), 0090 unpaid absence
//     (LQ002, a deduction of factor 1), each by cost centre;
//   - 0600 contribution by rate table (LQ081) for the employees of datum SENA of grouping
//     APORTES: table T1 in minimum salaries, 4 % up to 4 salaries; base BA (0001 and 0010, less
//     0090); what the month deducted: 0600 itself; refunds under 0610;
//   - 0640 contribution by cost centre (LQ67C) of the enrolment in the family fund COMFA (service
//     CF): table C4, 4 %; the same base BA;
//   - 0700 benefit factor of an integral salary (LQ056) on the basic salary.
// The employees (salary of a half-month):
//   S1  1,200,000, cost centre 10, datum SENA;
//   C1    960,000 (8,000 an hour), cost centre B, enrolled in COMFA; in the first half 10 hours of
//       overtime in centre A and 12 hours of absence in centre B;
//   I1  7,000,000, cost centre 10, integral salary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/dispatch.h"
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

rt::Day march(int d) { return rt::date(3, d, 2026); }

struct Posted {
  std::string employee, conceptCode, centre;
  double hours, value;
  std::string kind;
};

std::vector<std::string> standardFor;
void standardContribution() {
  standardFor.push_back(EMP.EMPLEADO.trim() + "/" + rt::trim(GLO.TAB_C.Concepto.raw()));
}

class RateTableRun : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";
    GLO.TIPNMN = "N";
    exec("INSERT INTO TNM (CNSTNM, TIPO_NOM, DESCRIPCION, HORS_POR_MES, HRS_DIA, DIAS_P) VALUES"
         " (1, '02', 'QUINCENAL', 240, 8, 15)");
    exec("INSERT INTO CNM (CLASE_NOM, DESCRIPCION) VALUES ('Q2', 'QUINCENAL')");
    exec("INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION, CALENDARIO) VALUES"
         " ('02', 'Q2', 'QUINCENAL', 'C')");
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES"
         " ('02', 'Q2', '2026', '03', '01', '20260301', '20260315'),"
         " ('02', 'Q2', '2026', '03', '02', '20260316', '20260331')");
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES"
         " ('T1', 0, 4, 4), ('C4', 0, 1000000000, 4)");
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('BA','0001','+',100),"
         " ('BA','0010','+',100), ('BA','0090','-',100), ('AC','0600','+',100),"
         " ('SI','0001','+',100)");
    exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
         " ('0010','No','No','LiqIndv','N'), ('0090','No','No','LiqIndv','N'),"
         " ('0600','Ag','Ag','Agrup_Cpt_BA','BA'), ('0600','Ag','Ag','Agrup_Cpt_AC','AC'),"
         " ('0600','No','No','Vlr_2','1'), ('0600','No','No','Campo_2','0610'),"
         " ('0640','No','No','EssSrv','CF'), ('0640','No','No','EssEpr','COMFA'),"
         " ('0640','Ag','Ag','Agrup_Cpt_BA','BA'), ('0640','No','No','Vlr_2','1'),"
         " ('0700','Ag','Ag','Agrup_Cpt_AC','SI'), ('0700','No','No','Pm1Ps2','V')");
    employee("S1", "ALVAREZ", "10", 1200000, "");
    employee("C1", "BENITEZ", "B", 960000, "");
    employee("I1", "CASTRO", "10", 7000000, "INTEGRAL");
    exec("INSERT INTO OGR (OFICIO, AGRUPACION, DATO) VALUES ('S1', 'APORTES', 'SENA')");
    exec("INSERT INTO ESE (EMP_SS, SUCURSAL, SERVICIO, EMPLEADO) VALUES ('COMFA', '', 'CF', 'C1')");
    exec("INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION,"
         " HORAS, F_NOVEDAD, CCOSTO) VALUES"
         " ('02', 'Q2', '2026', '03', '01', 'C1', '0010', '', 10, '20260305', 'A'),"
         " ('02', 'Q2', '2026', '03', '01', 'C1', '0090', '', 12, '20260306', 'B')");
    addConcept("0001", "1", "SALARIO BASICO", "LQ001", 1, "", "", "");
    addConcept("0010", "1", "HORA EXTRA DIURNA", "LQ002", 1.25, "", "", "");
    addConcept("0090", "2", "AUSENCIA NO REMUNERADA", "LQ002", 1, "", "", "");
    addConcept("0600", "2", "APORTE POR TABLA", "LQ081", 0, "APORTES", "SENA", "T1");
    addConcept("0640", "3", "APORTE POR CENTRO DE COSTO", "LQ67C", 0, "", "", "C4");
    addConcept("0700", "3", "FACTOR PRESTACIONAL", "LQ056", 0, "", "", "");
    standardFor.clear();
  }
  void TearDown() override {
    GLO.TAB_C.free();
    SYF.PROCESO_WEB = "";
    test::DbTest::TearDown();
  }
  static void employee(const char* code, const char* surname, const char* centre, double salary,
                       const char* relation) {
    EMP.clear();
    EMP.EMPLEADO = code;
    EMP.APELLIDO = surname;
    EMP.TIPO_NOM = "02";
    EMP.CLASE_NOM = "Q2";
    EMP.CCOSTO = centre;
    EMP.IND_P_LIQ = "1";
    EMP.F_INGRESO = rt::date(1, 1, 2020);
    EMP.F_ANTIGUEDAD = rt::date(1, 1, 2020);
    EMP.REL_LABORAL = relation;
    ASSERT_EQ(EMP.add(), data::kNoError);
    HSL.clear();
    HSL.EMPLEADO = code;
    HSL.F_AUMENTO = rt::date(1, 1, 2020);
    HSL.SALARIO = salary;
    HSL.TIPO_NOM = "02";
    ASSERT_EQ(HSL.add(), data::kNoError);
  }
  static void addConcept(const char* code, const char* type, const char* description,
                      const char* policy, double factor, const char* grouping, const char* datum,
                      const char* table) {
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Tipo = type;
    GLO.TAB_C.Concepto = code;
    GLO.TAB_C.Descripcion = description;
    GLO.TAB_C.Pol_Period = policy;
    GLO.TAB_C.Factor = factor;
    GLO.TAB_C.Agrup_Trab = grouping;
    GLO.TAB_C.Dato = datum;
    GLO.TAB_C.Tabla = table;
    GLO.TAB_C.add();
    GLO.N_CPT = static_cast<std::int32_t>(GLO.TAB_C.records());
  }
  static void run(const char* prd, rt::Day from, rt::Day to) {
    test::setRunIdentity("02", "Q2", "2026", "03", prd);
    GLO.F_INICIAL = from;
    GLO.F_FINAL = to;
    NOM.clear();
    NOM.TIPO_NOM = "02";
    NOM.CLASE_NOM = "Q2";
    NOM.CALENDARIO = "C";
    VSY.clear();
    VSY.SAL_MIN_LEGA = 1000000;
    VSY.REL_SALIN = "INTEGRAL";
    VSY.PORC_SAL_INT = 30;
    frame::O_LQD("");
  }
  // What the first half-month paid, as the period's close accumulates it (paid on 15 March).
  static void firstHalfClosed(double base, double deducted) {
    test::addAccrual({"S1", "02", "Q2", "2026", "03", "01", "0001", march(15), 120, base});
    test::addAccrual({"S1", "02", "Q2", "2026", "03", "01", "0600", march(15), 0, deducted});
  }
  static std::vector<Posted> posted(const char* period) {
    std::vector<Posted> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql(std::string("SELECT * FROM MLQ WHERE MLQ.PERIODO = '") + period +
                        "' ORDER BY MLQ.EMPLEADO, MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back({reader.EMPLEADO.trim(), reader.CONCEPTO.trim(), reader.CCOSTO.trim(),
                     reader.HORAS, reader.VALOR, reader.TIPO_C.trim()});
    return out;
  }
  void expectPosted(const char* period, const std::vector<Posted>& want) {
    const std::vector<Posted> got = posted(period);
    if (got.size() != want.size())
      for (const std::string& r : traceRows()) ADD_FAILURE() << r;
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(want[i].employee + " " + want[i].conceptCode + " " + want[i].centre);
      EXPECT_EQ(got[i].employee, want[i].employee);
      EXPECT_EQ(got[i].conceptCode, want[i].conceptCode);
      EXPECT_EQ(got[i].centre, want[i].centre);
      EXPECT_NEAR(got[i].hours, want[i].hours, 1e-6);
      EXPECT_NEAR(got[i].value, want[i].value, 1e-6);
      EXPECT_EQ(got[i].kind, want[i].kind);
    }
  }
};

// The first half-month (1-15 March, 120 hours):
//   S1: basic 1,200,000 = 1.2 minimum salaries, 4 %: 48,000 (not the month's end: nothing is
//       subtracted);
//   C1: basic 960,000 in B, overtime 10 x 8,000 x 1.25 = 100,000 in A, absence 12 x 8,000 =
//       96,000 in B; the contribution by centre: A 100,000 at 4 % = 4,000; B 960,000 - 96,000 =
//       864,000 at 4 % = 34,560;
//   I1: basic 7,000,000; the benefit part 7,000,000 x 30 % = 2,100,000 with the basic hours, 120.
TEST_F(RateTableRun, FirstHalfMonth) {
  run("01", march(1), march(15));
  expectPosted("01", {
      {"C1", "0001", "B", 120, 960000, "1"},
      {"C1", "0010", "A", 10, 100000, "1"},
      {"C1", "0090", "B", 12, 96000, "2"},
      {"C1", "0640", "A", 0, 4000, "3"},
      {"C1", "0640", "B", 0, 34560, "3"},
      {"I1", "0001", "10", 120, 7000000, "1"},
      {"I1", "0700", "10", 120, 2100000, "3"},
      {"S1", "0001", "10", 120, 1200000, "1"},
      {"S1", "0600", "10", 0, 48000, "2"},
  });
}

// The second half-month (16-31 March), the month's end: S1's month is 1,000,000 paid before and
// 1,200,000 now, 2.2 minimum salaries at 4 % = 88,000, less what the first half deducted:
//   40,000 deducted: 48,000;
//   100,000 deducted: -12,000, a refund of 12,000 posted under 0610 as an earning.
// C1 has no novelties this half-month: no cost centre, the concept goes to the procedure of
// "LQ67S" (stood in for here), once for C1 alone (S1 and I1 have no enrolment).
TEST_F(RateTableRun, SecondHalfMonthSubtractsOrRefundsWhatTheMonthDeducted) {
  frame::ScopedProcedure standard("LQ67S", &standardContribution);
  struct Case {
    double deducted;
    Posted contribution;
  };
  const std::vector<Case> cases{
      {40000, {"S1", "0600", "10", 0, 48000, "2"}},
      {100000, {"S1", "0610", "10", 0, 12000, "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deducted);
    exec("DELETE FROM ACU");
    firstHalfClosed(1000000, c.deducted);
    standardFor.clear();
    run("02", march(16), march(31));
    expectPosted("02", {
        {"C1", "0001", "B", 120, 960000, "1"},
        {"I1", "0001", "10", 120, 7000000, "1"},
        {"I1", "0700", "10", 120, 2100000, "3"},
        {"S1", "0001", "10", 120, 1200000, "1"},
        c.contribution,
    });
    EXPECT_EQ(standardFor, std::vector<std::string>{"C1/0640"});
  }
}

// The same second half-month with the standard contribution itself: C1, without cost centres,
// is liquidated by LQ67S, which starts from the 5,000 carried in for the concept (a novelty of
// operation "2") and adds 4 % of C1's base of the month (table C4, 4 with "Vlr_2" 1; the base
// BA is this half's 960,000, nothing earlier): 5,000 + 38,400 = 43,400, posted once in C1's own
// cost centre; LQ67C's start from the same value is not posted beside it.
TEST_F(RateTableRun, TheStandardContributionLiquidatesAnEmployeeWithoutCostCentres) {
  exec("INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION,"
       " VALOR, F_NOVEDAD) VALUES ('02', 'Q2', '2026', '03', '02', 'C1', '0640', '2', 5000,"
       " '20260320')");
  firstHalfClosed(1000000, 40000);
  run("02", march(16), march(31));
  std::vector<Posted> c1;
  for (const Posted& p : posted("02"))
    if (p.employee == "C1") c1.push_back(p);
  ASSERT_EQ(c1.size(), 2u);
  EXPECT_EQ(c1[0].conceptCode, "0001");
  EXPECT_EQ(c1[1].conceptCode, "0640");
  EXPECT_EQ(c1[1].centre, "B");
  EXPECT_NEAR(c1[1].value, 43400, 1e-6);
  EXPECT_EQ(test::countContaining(traceRows(), " LQ67C Sin procedimiento"), 0);
}

}  // namespace
}  // namespace tobra::concepts
