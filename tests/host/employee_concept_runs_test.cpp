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
//    salary change inside the period, a hire's included.
//  - The income control of a benefit template row (LQ010 "Ctl_Ing" "S") for a hire on both
//    payrolls.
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

class EmployeeConceptRuns : public test::DemoCopies {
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
  // The food voucher 0065 paid to `employee` (LQ010) by a template of his own, `code`, with a row
  // of `value` ("TpVlrFijo" "M": a monthly value).
  static std::string foodVoucher(const char* employee, const char* code, const char* value) {
    const std::string e = employee;
    return "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
           " ('0065', 'No', 'No', 'TpVlrFijo', 'M');\n"
           "INSERT INTO EMPB (CNSEMPB, EMPLEADO, DESCRIPCION) VALUES ('" + std::string(code) +
           "', '" + e + "', 'PLANTILLA DE BENEFICIOS');\n"
           "INSERT INTO EMPC (EMPLEADO, CNSEMPB, CONCEPTO, VALOR, CALCULADO, COND_PER) VALUES ('" +
           e + "', '" + code + "', '0065', " + value + ", '0', 0);\n"
           "UPDATE HSL SET CNSEMPB = '" + code + "' WHERE EMPLEADO = '" + e + "';\n"
           "INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES ('" + e +
           "', 'BENEFICIO', 'ALIMENTACION', 'BONO DE ALIMENTACION');\n";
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
// (8,000,000 a month), with court orders under the garnishment concept 0465 (policy LQ027; the
// fixture's rows below):
//   A (order 11, discount form "D"): 20 % (the value reported) of the month's basic salary in
//     excess of one legal minimum ("MnjNoEmb" "S", "SalariosTope" "LEGAL"; "Basico" "A": the
//     run's basic salary of the base grouping EBAS plus what it paid earlier in the month);
//   B (order 12, form "F"): a fixed instalment of 100,000 a month, the value reported;
// the deductions of the month made earlier (grouping EDED of 0465, "Agrup_Cpt_DA") are netted,
// a surplus refunded under 0466 ("CptoDev").
class Garnishments : public EmployeeConceptRuns {
 protected:
  static std::string employee() {
    return "INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, SEXO, TIPO_NOM, CLASE_NOM, CCOSTO, AREA,"
           " DPTO, OFICIO, ESTADO, F_INGRESO, F_ANTIGUEDAD, F_RETIRO, TP_CONTR, CLASE_VAC,"
           " IND_P_LIQ) VALUES ('2012', 'GOMEZ RUIZ', 'ANDRES', 'M', '02', 'QUI', '200', 'PRO',"
           " 'ENSAMBLE', 'SUPERVISOR', '', '20200106', '20200106', NULL, 'I', 'QUI', '1');\n"
           "INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM, TPSALARIO, COD_MOTIVO) VALUES"
           " ('2012', '20260101', 4000000, '02', 'F', 'AJ');\n"
           "UPDATE EMP SET PROCEDIMTO = '1', PORC_RFTE = 0 WHERE EMPLEADO = '2012';\n"
           "INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES"
           " ('2012', 'APORTES', 'PARAFISCAL', 'APORTES PARAFISCALES');\n"
           "INSERT INTO ESE (EMP_SS, SUCURSAL, SERVICIO, EMPLEADO, F_VIGENCIA, SAL_REP, ESTADO,"
           " SAL_INT, SAL_FIJO) VALUES ('EPS037', '', 'SA', '2012', '20200106', 8000000, '', 'N',"
           " 1), ('230301', '', 'PE', '2012', '20200106', 8000000, '', 'N', 1);\n"
           "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD,"
           " ESTADO) VALUES ('0465', 'EMBARGO QUINCENAL', '2', 86, 'S', 1, 'LQ027', ''),"
           " ('0466', 'DEVOLUCION EMBARGO', '1', 87, 'S', 1, '', '');\n"
           "INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES"
           " ('EBAS', '0001', 'SALARIO BASICO', '+', 100),"
           " ('EDED', '0465', 'EMBARGO QUINCENAL', '+', 100);\n"
           "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
           " ('0465', 'No', 'No', 'MnjNoEmb', 'S'), ('0465', 'No', 'No', 'SalariosTope', 'LEGAL'),"
           " ('0465', 'No', 'No', 'Basico', 'A'), ('0465', 'Ag', 'Ag', 'Agrup_Cpt_BA', 'EBAS'),"
           " ('0465', 'No', 'No', 'Agrup_Cpt_DA', 'EDED'),"
           " ('0465', 'No', 'No', 'CptoDev', '0466');\n";
  }
  static std::string order(int row, const char* form, double maximum) {
    return "INSERT INTO EBE (CNSEBE, EMPLEADO, EMBARGO, CONCEPTO, FORMA_D, SLD_MXM, PAG_ACM,"
           " ESTADO) VALUES (" + std::to_string(row) + ", '2012', 'J" + std::to_string(row) +
           "', '0465', '" + form + "', " + std::to_string(maximum) + ", 0, 'A');\n";
  }
  // A novelty of 0465 for 2012 in a half-month of 2026 (month "04", period "01"): a value
  // reported (blank operation) or carried in (operation "2"), with the order's reference.
  static std::string novelty(const char* month, const char* period, const char* reference,
                             double value, const char* operation = "") {
    const std::string day =
        std::string("2026") + month + (std::string(period) == "01" ? "01" : "16");
    return "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO,"
           " OPERACION, HORAS, VALOR, F_NOVEDAD, CCOSTO, N_PRESTAMO) VALUES ('02', 'QUI',"
           " '2026', '" + std::string(month) + "', '" + period + "', '2012', '0465', '" +
           operation + "', 0, " +
           std::to_string(value) + ", '" + day + "', '200', '" + reference + "');\n";
  }
  // The host's close of a half-month of 2026 paid on `payday`: its movements accumulated with
  // their references, and each order's paid total brought up to date by what the period
  // deducted under the order's reference (0465) less what it refunded under it (0466, the
  // garnishment concept's "CptoDev").
  static std::string close(const char* month, const char* period, const char* payday) {
    const std::string thePeriod = " TIPO_NOM = '02' AND CLASE_NOM = 'QUI' AND ANO = '2026' AND"
                                  " MES = '" + std::string(month) + "' AND PERIODO = '" + period +
                                  "' AND COALESCE(ESTADO, '') <> '1'";
    return "INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, F_P,"
           " CANTIDAD, HORAS, VALOR, N_PRESTAMO) SELECT EMPLEADO, CONCEPTO, ANO, MES, PERIODO,"
           " TIPO_NOM, CLASE_NOM, '" + std::string(payday) + "', CANTIDAD, HORAS, VALOR,"
           " N_PRESTAMO FROM MLQ WHERE" + thePeriod + ";\n"
           "UPDATE EBE SET PAG_ACM = PAG_ACM + (SELECT COALESCE(SUM(CASE WHEN MLQ.CONCEPTO ="
           " EBE.CONCEPTO THEN MLQ.VALOR ELSE -MLQ.VALOR END), 0) FROM MLQ WHERE MLQ.EMPLEADO ="
           " EBE.EMPLEADO AND (MLQ.CONCEPTO = EBE.CONCEPTO OR MLQ.CONCEPTO = (SELECT TRIM(DATO)"
           " FROM CVR WHERE CVR.CONCEPTO = EBE.CONCEPTO AND CVR.VARIABLE_ = 'CptoDev')) AND"
           " TRIM(COALESCE(MLQ.N_PRESTAMO, '')) <> '' AND CAST(TRIM(MLQ.N_PRESTAMO) AS INTEGER) ="
           " EBE.CNSEBE AND MLQ." + thePeriod.substr(1) + ");\n";
  }
  static Rows paid(const std::string& db) {
    return query(db, "SELECT CNSEBE || '|' || printf('%.0f', PAG_ACM) FROM EBE WHERE "
                     "EMPLEADO = '2012' ORDER BY CNSEBE");
  }
  static constexpr const char* kGarnishments = "'0465', '0466'";
};

// Both halves of April, each with the host's close after it, then the first half run again:
//   04/1 (1-15 April): A (4,000,000 - 1,750,905) x 20 % = 449,819; B 100,000.
//   04/2 (16-30 April): A (4,000,000 + 4,000,000 - 1,750,905) x 20 % = 1,249,819 less its own
//     449,819 = 800,000; B 100,000 less its own 100,000 = nothing. April: A 1,249,819, B 100,000.
// Whichever order is listed first: netted as one sum, A listed first took B's 100,000 too (A
// 700,000, B 100,000: B paid twice, A's creditor short).
//   B paid off in the first half (SLD_MXM 100,000, PAG_ACM 100,000 after the close): the same,
//   and nothing of B's deduction is refunded.
//   Orders 13 and 14, fixed instalments: 50,000 and 100,000 in the first half, 100,000 each in
//   the second: 13 100,000 - 50,000 = 50,000, 14 100,000 - 100,000 = nothing.
//   B's 100,000 carried in to the first half (a pending novelty, operation "2") and nothing
//   reported: posted under B's reference, so the close credits B and the second half nets it
//   as B's: A 1,249,819 whole (nothing of A's was deducted), B nothing. Without the reference
//   the carried-in 100,000 was shared: A listed first 1,149,819, B 100,000 again.
//   A's 50,000 and B's 100,000 both carried in: one movement for each order; the second half A
//   1,249,819 - 50,000 = 1,199,819, B nothing.
// The second half run again posts the same movements. The first half run again after the second
// half was closed posts its own movements again: the second half's deductions, paid on the
// 30th, came after it (netted, A's 449,819 went to 0 and 350,181 of the second half's 800,000
// were refunded). Every garnishment movement carries the reference of its order.
TEST_F(Garnishments, OverBothHalvesOfAMonth) {
  struct Novelty {
    const char* reference;
    double first, second;  // in 04/1 and 04/2; 0: none
    const char* firstOperation = "";
  };
  struct Case {
    const char* what;
    std::string orders;
    std::vector<Novelty> novelties;  // in their listing order
    Rows first, second;
    Rows paidFirst, paidMonth;  // each order's PAG_ACM after each close
    bool rerunFirst = true;     // the first half is run again after the second half's close
  };
  const std::vector<Case> cases{
      {"A listed first", order(11, "D", 0) + order(12, "F", 0),
       {{"11", 20, 20}, {"12", 100000, 100000}}, {"0465 11 449819", "0465 12 100000"},
       {"0465 11 800000"}, {"11|449819", "12|100000"}, {"11|1249819", "12|100000"}},
      {"B listed first", order(11, "D", 0) + order(12, "F", 0),
       {{"12", 100000, 100000}, {"11", 20, 20}}, {"0465 11 449819", "0465 12 100000"},
       {"0465 11 800000"}, {"11|449819", "12|100000"}, {"11|1249819", "12|100000"}},
      // Not run again: B's maximum is used up by the closed first half itself.
      {"B paid off in the first half", order(11, "D", 0) + order(12, "F", 100000),
       {{"11", 20, 20}, {"12", 100000, 100000}}, {"0465 11 449819", "0465 12 100000"},
       {"0465 11 800000"}, {"11|449819", "12|100000"}, {"11|1249819", "12|100000"}, false},
      {"two referenced earlier deductions", order(13, "F", 0) + order(14, "F", 0),
       {{"13", 50000, 100000}, {"14", 100000, 100000}}, {"0465 13 50000", "0465 14 100000"},
       {"0465 13 50000"}, {"13|50000", "14|100000"}, {"13|100000", "14|100000"}},
      {"B carried in, A listed first", order(11, "D", 0) + order(12, "F", 0),
       {{"11", 0, 20}, {"12", 100000, 100000, "2"}}, {"0465 12 100000"}, {"0465 11 1249819"},
       {"11|0", "12|100000"}, {"11|1249819", "12|100000"}},
      {"A and B carried in", order(11, "D", 0) + order(12, "F", 0),
       {{"11", 50000, 20, "2"}, {"12", 100000, 100000, "2"}}, {"0465 11 50000", "0465 12 100000"},
       {"0465 11 1199819"}, {"11|50000", "12|100000"}, {"11|1249819", "12|100000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("garnishments");
    std::string novelties;
    for (const Novelty& n : c.novelties)
      if (n.first != 0) novelties += novelty("04", "01", n.reference, n.first, n.firstOperation);
    for (const Novelty& n : c.novelties)
      if (n.second != 0) novelties += novelty("04", "02", n.reference, n.second);
    load(db, employee() + c.orders + novelties);
    run(db, "02", "QUI", "4", "1");
    EXPECT_EQ(movements(db, "2012", "4", "1", kGarnishments), c.first);
    load(db, close("04", "01", "20260415"));
    EXPECT_EQ(paid(db), c.paidFirst);
    run(db, "02", "QUI", "4", "2");
    EXPECT_EQ(movements(db, "2012", "4", "2", kGarnishments), c.second);
    const Rows secondHalf = allMovements(db, "2012", "4", "2");
    run(db, "02", "QUI", "4", "2");
    EXPECT_EQ(allMovements(db, "2012", "4", "2"), secondHalf) << "04/2 re-run";
    load(db, close("04", "02", "20260430"));
    EXPECT_EQ(paid(db), c.paidMonth);
    if (c.rerunFirst) {
      run(db, "02", "QUI", "4", "1");
      EXPECT_EQ(movements(db, "2012", "4", "1", kGarnishments), c.first) << "04/1 re-run";
    }
    EXPECT_EQ(query(db, "SELECT COUNT(*) FROM MLQ WHERE CONCEPTO IN ('0460', '0465', '0466') "
                        "AND TRIM(COALESCE(N_PRESTAMO, '')) = ''"),
              Rows{"0"})
        << "a garnishment movement without its order's reference";
  }
}

// B alone (order 12, form "F") with a maximum of 200,000 (SLD_MXM), over April and May with the
// host's close after every half-month:
//   04/1: 150,000 reported, deducted whole (nothing paid yet): PAG_ACM 150,000.
//   04/2: 100,000 reported less the month's own 150,000: nothing, and 50,000 refunded under 0466
//     with B's reference. April deducted 100,000 for B: PAG_ACM 150,000 - 50,000 = 100,000.
//   05/1: 150,000 reported, cut to what is left of the maximum, 200,000 - 100,000 = 100,000
//     (with the refund not taken off, PAG_ACM 150,000 left 50,000): PAG_ACM 200,000.
//   05/2: 150,000 reported less May's own 100,000 = 50,000, but nothing is left of the maximum:
//     nothing posted, nothing refunded. The order has its 200,000: 150,000 - 50,000 + 100,000.
TEST_F(Garnishments, ARefundComesOffTheOrdersPaidTotal) {
  const std::string db = copyOfDemo("garnishment-refund");
  load(db, employee() + order(12, "F", 200000) + novelty("04", "01", "12", 150000) +
               novelty("04", "02", "12", 100000) + novelty("05", "01", "12", 150000) +
               novelty("05", "02", "12", 150000));
  struct Half {
    const char* month;
    const char* period;
    const char* payday;
    Rows posted;
    Rows paidAfter;
  };
  const std::vector<Half> halves{
      {"04", "01", "20260415", {"0465 12 150000"}, {"12|150000"}},
      {"04", "02", "20260430", {"0466 12 50000"}, {"12|100000"}},
      {"05", "01", "20260515", {"0465 12 100000"}, {"12|200000"}},
      {"05", "02", "20260531", {}, {"12|200000"}},
  };
  for (const Half& h : halves) {
    SCOPED_TRACE(std::string(h.month) + "/" + h.period);
    const std::string month = std::to_string(std::stoi(h.month));
    const std::string period = std::to_string(std::stoi(h.period));
    run(db, "02", "QUI", month.c_str(), period.c_str());
    EXPECT_EQ(movements(db, "2012", month.c_str(), period.c_str(), kGarnishments), h.posted);
    load(db, close(h.month, h.period, h.payday));
    EXPECT_EQ(paid(db), h.paidAfter);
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
       std::string(kOpenFirstHalfOfMarch) +
           "UPDATE EMPC SET VALOR = 300000 WHERE EMPLEADO = '1007' AND CONCEPTO = '0065';\n" +
           foodVoucher("2001", "BEN2", "300000") +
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
// With "Pm1Ps2" "T" the days before an entry inside the period come off, a salary change or not,
// as the basic salary (0001) pays them:
//   1003, 01/MEN March, hired on the 16th at 2,200,000 a month (73,333.33 a day): 15 days,
//     1,100,000 -> 11,000;
//   the same raised to 2,500,000 (83,333.33 a day) on the 25th: 9 x 73,333.33 + 6 x 83,333.33 =
//     660,000 + 500,000 = 1,160,000 -> 11,600 (counted from the 1st, 24 days before the raise:
//     2,260,000 -> 22,600);
//   2011, 02/QUI first half of March, hired on the 5th at 1,050,000 a half-month (70,000 a day),
//     in his first liquidation, raised to 1,200,000 (80,000 a day) on the 10th: 4 days before the
//     entry, 5 x 70,000 + 6 x 80,000 = 830,000 -> 8,300 (from the 1st, 9 x 70,000 + 480,000 =
//     1,110,000 -> 11,100).
TEST_F(EmployeeConceptRuns, BasicSalaryOfThePeriodWithASalaryChange) {
  const std::string fee =
      "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD,"
      " ESTADO, AGRUP_TRAB, DATO, ASOCIACION) VALUES ('0336', 'CUOTA FONDO MUTUO', '2', 64, 'S',"
      " 1, 'LQ012', '', '', '', 'MUTU');\n"
      "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
      " ('0336', 'No', 'No', 'Pm1Ps1', 'B'), ('0336', 'Ag', 'Ag', 'MnjSalario', '70');\n";
  const std::string fromTheEntry =
      "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
      " ('0336', 'No', 'No', 'Pm1Ps2', 'T');\n";
  auto member = [](const char* employee) {
    return "INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, PORCENT, VR_FIJO, COND_PER) VALUES"
           " ('" + std::string(employee) + "', 'MUTU', '0336', 1, 0, 0);\n";
  };
  auto raise = [](const char* employee, const char* day, const char* salary, const char* type) {
    return "INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM, TPSALARIO, COD_MOTIVO) VALUES"
           " ('" + std::string(employee) + "', '" + day + "', " + salary + ", '" + type +
           "', 'F', 'AU');\n";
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
    const char* basic = nullptr;  // what 0001 pays, when the case states it
  };
  const std::vector<Case> cases{
      {"March, monthly", member("1002"), "1002", "01", "MEN", "3", "1", "29000"},
      {"February, monthly", member("1002") + raise("1002", "20260215", "3000000", "01"), "1002",
       "01", "MEN", "2", "1", "29067"},
      {"second half of March", member("2001") + raise("2001", "20260320", "1000000", "02"),
       "2001", "02", "QUI", "3", "2", "9668"},
      {"a hire", member("1003") + fromTheEntry, "1003", "01", "MEN", "3", "1", "11000",
       "1100000"},
      {"a hire raised in his first month",
       member("1003") + fromTheEntry + raise("1003", "20260325", "2500000", "01"), "1003", "01",
       "MEN", "3", "1", "11600", "1160000"},
      {"a hire raised in his first half-month",
       member("2011") + fromTheEntry + raise("2011", "20260310", "1200000", "02") +
           "UPDATE EMP SET IND_P_LIQ = '' WHERE EMPLEADO = '2011';\n",
       "2011", "02", "QUI", "3", "1", "8300", "830000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("salary-change");
    load(db, kOpenFirstHalfOfMarch + fee + c.more);
    run(db, c.type, c.cls, c.month, c.period);
    EXPECT_EQ(movements(db, c.employee, c.month, c.period, "'0336'"),
              Rows{std::string("0336  ") + c.value});
    if (c.basic != nullptr)
      EXPECT_EQ(movements(db, c.employee, c.month, c.period, "'0001'"),
                Rows{std::string("0001  ") + c.basic});
  }
}

// The income control ("Ctl_Ing" "S", the demo's food voucher 0065 of LQ010) pays the period's
// value for the days of the period the employee was employed, a day being the period's value
// over its days: 300,000 a month ("TpVlrFijo" "M") pays 150,000 a half-month, 10,000 a day.
//   2011, hired on 5 March, first liquidated in the first half: 15 - 4 = 11 days, 110,000 (the
//     month's 30 days made the day 5,000: 55,000);
//   2011 in the second half, liquidated before: the whole 150,000;
//   2011 first liquidated in the second half: its 15 days and the 11 of the first half since his
//     entry, 26 x 10,000 = 260,000 (the half-month's 150,000 and the first half's 110,000);
//   1003 on the monthly payroll, hired on 16 March: 300,000 / 30 = 10,000 a day, 15 days,
//     150,000 (the demo's row of 150,000 pays 75,000, as before).
TEST_F(EmployeeConceptRuns, IncomeControlOfAFixedMonthlyValue) {
  const std::string voucher =
      foodVoucher("2011", "BEN4", "300000") +
      "UPDATE EMPC SET VALOR = 300000 WHERE EMPLEADO = '1003' AND CONCEPTO = '0065';\n";
  const std::string firstLiquidation = "UPDATE EMP SET IND_P_LIQ = '' WHERE EMPLEADO = '2011';\n";
  struct Case {
    const char* what;
    std::string more;
    const char* employee;
    const char* type;
    const char* cls;
    const char* period;
    const char* value;
  };
  const std::vector<Case> cases{
      {"a hire in the first half", firstLiquidation, "2011", "02", "QUI", "1", "110000"},
      {"the second half after it", "", "2011", "02", "QUI", "2", "150000"},
      {"a hire first liquidated in the second half", firstLiquidation, "2011", "02", "QUI", "2",
       "260000"},
      {"a hire on the monthly payroll", "", "1003", "01", "MEN", "1", "150000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("income-control");
    load(db, kOpenFirstHalfOfMarch + voucher + c.more);
    run(db, c.type, c.cls, "3", c.period, c.employee);
    EXPECT_EQ(movements(db, c.employee, "3", c.period, "'0065'"),
              Rows{std::string("0065  ") + c.value});
  }
}

}  // namespace
}  // namespace tobra::host
