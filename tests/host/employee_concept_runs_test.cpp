// The employee-specific concepts through whole runs of the demo company, each case on its own
// copy of the demo database, with what the host records between periods loaded as the host
// does it:
//
//  - Garnishments (LQ027) over the two halves of April on the half-monthly payroll 02/QUI: the
//    first half run, closed (its movements into ACU with their references, each order's PAG_ACM
//    brought up to date from its movements), the second half run and run again.
//  - A fixed monthly value ("TpVlrFijo" "M") of a benefit template row (LQ010) and of an
//    association row (LQ012) over February and March on both payrolls.
//  - An association's percentage of the basic salary of the period (LQ012 "Pm1Ps1" "B") with a
//    salary change inside the period.
//
// Common ground (data/demo): the commercial calendar, 220 / 30 hours a day, the legal minimum
// salary of 2026 1,750,905, rounding to the peso.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/demo_copies.h"
#include "host/host_support.h"

namespace tobra::host {
namespace {

using test::query;
using Rows = std::vector<std::string>;

class EmployeeConceptRuns : public test::DemoCopies<EmployeeConceptRuns> {
 public:
  static constexpr const char* kDirectory = "tobra-employee-concepts";

 protected:
  // The employee's movements of `concepts` in one period of 2026: concept, reference, value.
  static Rows movements(const std::string& db, const char* employee, const char* month,
                        const char* period, const std::string& concepts) {
    return query(db,
                 "SELECT CONCEPTO || ' ' || COALESCE(N_PRESTAMO, '') || ' ' || "
                 "printf('%.0f', VALOR) FROM MLQ WHERE EMPLEADO = '" + std::string(employee) +
                 "' AND ANO = '2026' AND CAST(MES AS INTEGER) = " + month +
                 " AND CAST(PERIODO AS INTEGER) = " + period + " AND CONCEPTO IN (" + concepts +
                 ") ORDER BY CONCEPTO, N_PRESTAMO, VALOR");
  }
  // Every movement of the employee in one period, as above.
  static Rows allMovements(const std::string& db, const char* employee, const char* month,
                           const char* period) {
    return query(db,
                 "SELECT CONCEPTO || ' ' || COALESCE(N_PRESTAMO, '') || ' ' || "
                 "printf('%.2f', HORAS) || ' ' || printf('%.2f', VALOR) FROM MLQ WHERE "
                 "EMPLEADO = '" + std::string(employee) +
                 "' AND ANO = '2026' AND CAST(MES AS INTEGER) = " + month +
                 " AND CAST(PERIODO AS INTEGER) = " + period +
                 " ORDER BY CONCEPTO, N_PRESTAMO, VALOR");
  }
};

// 2012, a supervisor of the half-monthly payroll 02/QUI since 2020, 4,000,000 a half-month
// (8,000,000 a month), with two court orders under the garnishment concept 0465 (policy LQ027):
//   A (order 11, discount form "D"): 20 % (the value reported) of the month's basic salary in
//     excess of one legal minimum ("MnjNoEmb" "S", "SalariosTope" "LEGAL"; "Basico" "A": the
//     run's basic salary of the base grouping EBAS plus what it paid earlier in the month);
//   B (order 12, form "F"): a fixed instalment of 100,000 a month, the value reported;
// each half-month reports both; the deductions of the month made earlier (grouping EDED of
// 0465, "Agrup_Cpt_DA") are netted, a surplus refunded under 0466 ("CptoDev").
//   04/1 (1-15 April): A (4,000,000 - 1,750,905) x 20 % = 449,819; B 100,000.
//   04/2 (16-30 April): A (4,000,000 + 4,000,000 - 1,750,905) x 20 % = 1,249,819 less its own
//     449,819 = 800,000; B 100,000 less its own 100,000 = nothing.
// Whichever order is listed first: netted as one sum, A listed first took B's 100,000 too (A
// 700,000, B 100,000: B paid twice, A's creditor short).
//   B paid off in the first half (SLD_MXM 100,000, PAG_ACM 100,000 after the close): the same,
//   and nothing of B's deduction is refunded.
//   Orders C (13) and D (14), fixed instalments: 50,000 and 100,000 in the first half, 100,000
//   each in the second: C 100,000 - 50,000 = 50,000, D 100,000 - 100,000 = nothing.
// The second half run again posts the same movements. Every garnishment movement carries the
// reference of its order.
TEST_F(EmployeeConceptRuns, GarnishmentsOverBothHalvesOfAMonth) {
  const std::string employee =
      "INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, SEXO, TIPO_NOM, CLASE_NOM, CCOSTO, AREA, DPTO,"
      " OFICIO, ESTADO, F_INGRESO, F_ANTIGUEDAD, F_RETIRO, TP_CONTR, CLASE_VAC, IND_P_LIQ) VALUES"
      " ('2012', 'GOMEZ RUIZ', 'ANDRES', 'M', '02', 'QUI', '200', 'PRO', 'ENSAMBLE', 'SUPERVISOR',"
      " '', '20200106', '20200106', NULL, 'I', 'QUI', '1');\n"
      "INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM, TPSALARIO, COD_MOTIVO) VALUES"
      " ('2012', '20260101', 4000000, '02', 'F', 'AJ');\n"
      "UPDATE EMP SET PROCEDIMTO = '1', PORC_RFTE = 0 WHERE EMPLEADO = '2012';\n"
      "INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES"
      " ('2012', 'APORTES', 'PARAFISCAL', 'APORTES PARAFISCALES');\n"
      "INSERT INTO ESE (EMP_SS, SUCURSAL, SERVICIO, EMPLEADO, F_VIGENCIA, SAL_REP, ESTADO,"
      " SAL_INT, SAL_FIJO) VALUES ('EPS037', '', 'SA', '2012', '20200106', 8000000, '', 'N', 1),"
      " ('230301', '', 'PE', '2012', '20200106', 8000000, '', 'N', 1);\n"
      "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD,"
      " ESTADO) VALUES ('0465', 'EMBARGO QUINCENAL', '2', 86, 'S', 1, 'LQ027', '');\n"
      "INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES"
      " ('EBAS', '0001', 'SALARIO BASICO', '+', 100),"
      " ('EDED', '0465', 'EMBARGO QUINCENAL', '+', 100);\n"
      "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
      " ('0465', 'No', 'No', 'MnjNoEmb', 'S'), ('0465', 'No', 'No', 'SalariosTope', 'LEGAL'),"
      " ('0465', 'No', 'No', 'Basico', 'A'), ('0465', 'Ag', 'Ag', 'Agrup_Cpt_BA', 'EBAS'),"
      " ('0465', 'No', 'No', 'Agrup_Cpt_DA', 'EDED'), ('0465', 'No', 'No', 'CptoDev', '0466');\n";
  auto order = [](int row, const char* form, double maximum) {
    return "INSERT INTO EBE (CNSEBE, EMPLEADO, EMBARGO, CONCEPTO, FORMA_D, SLD_MXM, PAG_ACM,"
           " ESTADO) VALUES (" + std::to_string(row) + ", '2012', 'J" + std::to_string(row) +
           "', '0465', '" + form + "', " + std::to_string(maximum) + ", 0, 'A');\n";
  };
  auto novelty = [](const char* period, const char* reference, double value) {
    const std::string day = std::string(period) == "01" ? "20260401" : "20260416";
    return "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO,"
           " OPERACION, HORAS, VALOR, F_NOVEDAD, CCOSTO, N_PRESTAMO) VALUES ('02', 'QUI', '2026',"
           " '04', '" + std::string(period) + "', '2012', '0465', '', 0, " +
           std::to_string(value) + ", '" + day + "', '200', '" + reference + "');\n";
  };
  // The host's close of the first half: its movements accumulated with their references, and
  // each order's paid total brought up to date by what was deducted under it.
  const std::string close =
      "INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, F_P,"
      " CANTIDAD, HORAS, VALOR, N_PRESTAMO) SELECT EMPLEADO, CONCEPTO, ANO, MES, PERIODO,"
      " TIPO_NOM, CLASE_NOM, '20260415', CANTIDAD, HORAS, VALOR, N_PRESTAMO FROM MLQ WHERE"
      " TIPO_NOM = '02' AND CLASE_NOM = 'QUI' AND ANO = '2026' AND MES = '04' AND PERIODO = '01'"
      " AND COALESCE(ESTADO, '') <> '1';\n"
      "UPDATE EBE SET PAG_ACM = PAG_ACM + (SELECT COALESCE(SUM(MLQ.VALOR), 0) FROM MLQ WHERE"
      " MLQ.EMPLEADO = EBE.EMPLEADO AND MLQ.CONCEPTO = EBE.CONCEPTO AND MLQ.N_PRESTAMO ="
      " CAST(EBE.CNSEBE AS TEXT) AND MLQ.TIPO_NOM = '02' AND MLQ.CLASE_NOM = 'QUI' AND MLQ.ANO ="
      " '2026' AND MLQ.MES = '04' AND MLQ.PERIODO = '01');\n";

  struct Novelty {
    const char* reference;
    double first, second;  // reported in 04/1 and 04/2
  };
  struct Case {
    const char* what;
    std::string orders;
    std::vector<Novelty> novelties;  // in their listing order
    Rows first, second;
    Rows paid;  // each order's PAG_ACM after the close
  };
  const std::vector<Case> cases{
      {"A listed first", order(11, "D", 0) + order(12, "F", 0),
       {{"11", 20, 20}, {"12", 100000, 100000}},
       {"0465 11 449819", "0465 12 100000"}, {"0465 11 800000"}, {"11|449819", "12|100000"}},
      {"B listed first", order(11, "D", 0) + order(12, "F", 0),
       {{"12", 100000, 100000}, {"11", 20, 20}},
       {"0465 11 449819", "0465 12 100000"}, {"0465 11 800000"}, {"11|449819", "12|100000"}},
      {"B paid off in the first half", order(11, "D", 0) + order(12, "F", 100000),
       {{"11", 20, 20}, {"12", 100000, 100000}},
       {"0465 11 449819", "0465 12 100000"}, {"0465 11 800000"}, {"11|449819", "12|100000"}},
      {"two referenced earlier deductions", order(13, "F", 0) + order(14, "F", 0),
       {{"13", 50000, 100000}, {"14", 100000, 100000}},
       {"0465 13 50000", "0465 14 100000"}, {"0465 13 50000"}, {"13|50000", "14|100000"}},
  };
  const std::string garnishments = "'0465', '0466'";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("garnishments");
    std::string novelties;
    for (const Novelty& n : c.novelties) novelties += novelty("01", n.reference, n.first);
    for (const Novelty& n : c.novelties) novelties += novelty("02", n.reference, n.second);
    load(db, employee + c.orders + novelties);
    run(db, "02", "QUI", "4", "1");
    EXPECT_EQ(movements(db, "2012", "4", "1", garnishments), c.first);
    load(db, close);
    EXPECT_EQ(query(db, "SELECT CNSEBE || '|' || printf('%.0f', PAG_ACM) FROM EBE WHERE "
                        "EMPLEADO = '2012' ORDER BY CNSEBE"),
              c.paid);
    run(db, "02", "QUI", "4", "2");
    EXPECT_EQ(movements(db, "2012", "4", "2", garnishments), c.second);
    const Rows secondHalf = allMovements(db, "2012", "4", "2");
    run(db, "02", "QUI", "4", "2");
    EXPECT_EQ(allMovements(db, "2012", "4", "2"), secondHalf) << "04/2 re-run";
    EXPECT_EQ(query(db, "SELECT COUNT(*) FROM MLQ WHERE CONCEPTO IN ('0460', '0465', '0466') "
                        "AND TRIM(COALESCE(N_PRESTAMO, '')) = ''"),
              Rows{"0"})
        << "a garnishment movement without its order's reference";
  }
}

// The demo's own garnishment of 1001 (0460, order 1, reported alone): (4,500,000 - 1,750,905) x
// 20 % = 549,819, with the order's reference, from which the host brings order 1 up to date.
TEST_F(EmployeeConceptRuns, TheDemosGarnishmentCarriesItsOrder) {
  EXPECT_EQ(movements(demo_, "1001", "3", "1", "'0460'"), Rows{"0460 1 549819"});
}

// A fixed monthly value of 300,000 ("TpVlrFijo" "M") is paid in the whole periods the month
// holds, the same share in each: on the monthly payroll 01/MEN 300,000 in February (28 / 30 =
// 0.93 -> 1 period) and in March (31 / 30 -> 1); on the half-monthly payroll 02/QUI 150,000 in
// each half of February (28 / 15 = 1.87 -> 2) and of March (31 / 15 = 2.07 -> 2). The same for
// the benefit template row of the food voucher (0065, LQ010: 1007 monthly, 2001 half-monthly,
// the half-monthly periods reliquidated for 2001 alone)
// and the sports-club association row (0330, LQ012: 1011 monthly, 2001 half-monthly). By the
// fraction of periods the template row paid 321,429 and 290,323 a month, 160,714 and 145,161 a
// half.
TEST_F(EmployeeConceptRuns, FixedMonthlyValuesInFebruaryAndMarch) {
  const std::string db = copyOfDemo("monthly-values");
  load(db,
       "UPDATE EMPC SET VALOR = 300000 WHERE EMPLEADO = '1007' AND CONCEPTO = '0065';\n"
       "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
       " ('0065', 'No', 'No', 'TpVlrFijo', 'M');\n"
       "INSERT INTO EMPB (CNSEMPB, EMPLEADO, DESCRIPCION) VALUES"
       " ('BEN2', '2001', 'PLANTILLA DE BENEFICIOS');\n"
       "INSERT INTO EMPC (EMPLEADO, CNSEMPB, CONCEPTO, VALOR, CALCULADO, COND_PER) VALUES"
       " ('2001', 'BEN2', '0065', 300000, '0', 0);\n"
       "UPDATE HSL SET CNSEMPB = 'BEN2' WHERE EMPLEADO = '2001';\n"
       "INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES"
       " ('2001', 'BENEFICIO', 'ALIMENTACION', 'BONO DE ALIMENTACION');\n"
       "UPDATE ASE SET VR_FIJO = 300000 WHERE ASOCIACION = 'CLUB' AND CONCEPTO = '0330';\n");
  struct Case {
    const char* type;
    const char* cls;
    const char* month;
    const char* period;
    const char* templateEmployee;
    const char* associationEmployee;
    const char* value;
  };
  const std::vector<Case> cases{
      {"01", "MEN", "2", "1", "1007", "1011", "300000"},
      {"01", "MEN", "3", "1", "1007", "1011", "300000"},
      {"02", "QUI", "2", "1", "2001", "2001", "150000"},
      {"02", "QUI", "2", "2", "2001", "2001", "150000"},
      {"02", "QUI", "3", "1", "2001", "2001", "150000"},
      {"02", "QUI", "3", "2", "2001", "2001", "150000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "/" + c.cls + " " + c.month + "/" + c.period);
    // The half-monthly periods are reliquidated for 2001 alone: the demo's 2011, hired in March,
    // has no salary for February.
    const bool half = std::string(c.type) == "02";
    run(db, c.type, c.cls, c.month, c.period, half ? c.templateEmployee : nullptr);
    EXPECT_EQ(movements(db, c.templateEmployee, c.month, c.period, "'0065'"),
              Rows{std::string("0065  ") + c.value});
    EXPECT_EQ(movements(db, c.associationEmployee, c.month, c.period, "'0330'"),
              Rows{std::string("0330  ") + c.value});
  }
}

// An association's 1 % of the basic salary of the period (0336, LQ012 "Pm1Ps1" "B", the stored
// hourly salary), counted on the period's own days at each side of a salary change:
//   1002, 01/MEN March (2,800,000 a month to the 15th, 3,000,000 from the 16th): 15 days x
//     93,333.33 + 15 x 100,000 = 2,900,000 -> 29,000 (16 days after the change, 31 in all,
//     made 30,000);
//   1002, 01/MEN February, raised to 3,000,000 on 15 February: 14 x 93,333.33 + 16 x 100,000 =
//     2,906,666.67 -> 29,066.67 -> 29,067;
//   2001, 02/QUI second half of March (875,452.50 a half-month to the 19th, 1,000,000 from the
//     20th): 4 x 58,363.50 + 11 x 66,666.67 = 966,787.33 -> 9,667.87 -> 9,668 (12 days after
//     the change made 10,335).
TEST_F(EmployeeConceptRuns, BasicSalaryOfThePeriodWithASalaryChange) {
  const std::string fee =
      "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD,"
      " ESTADO, AGRUP_TRAB, DATO, ASOCIACION) VALUES ('0336', 'CUOTA FONDO MUTUO', '2', 64, 'S',"
      " 1, 'LQ012', '', '', '', 'MUTU');\n"
      "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
      " ('0336', 'No', 'No', 'Pm1Ps1', 'B'), ('0336', 'Ag', 'Ag', 'MnjSalario', '70');\n";
  auto member = [](const char* employee) {
    return "INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, PORCENT, VR_FIJO, COND_PER) VALUES"
           " ('" + std::string(employee) + "', 'MUTU', '0336', 1, 0, 0);\n";
  };
  struct Case {
    const char* what;
    std::string more;
    const char* employee;
    const char* type;
    const char* cls;
    const char* month;
    const char* period;
    const char* value;
  };
  const std::vector<Case> cases{
      {"March, monthly", member("1002"), "1002", "01", "MEN", "3", "1", "29000"},
      {"February, monthly",
       member("1002") + "INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM, TPSALARIO,"
                        " COD_MOTIVO) VALUES ('1002', '20260215', 3000000, '01', 'F', 'AU');\n",
       "1002", "01", "MEN", "2", "1", "29067"},
      {"second half of March",
       member("2001") + "INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM, TPSALARIO,"
                        " COD_MOTIVO) VALUES ('2001', '20260320', 1000000, '02', 'F', 'AU');\n",
       "2001", "02", "QUI", "3", "2", "9668"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("salary-change");
    load(db, fee + c.more);
    run(db, c.type, c.cls, c.month, c.period);
    EXPECT_EQ(movements(db, c.employee, c.month, c.period, "'0336'"),
              Rows{std::string("0336  ") + c.value});
  }
}

}  // namespace
}  // namespace tobra::host
