// Restricted concepts of employees on vacation through whole runs of the demo company, each case
// on its own copy of the demo database: the spell's state comes from the vacation record through
// the run (the library's own vacation state), never set by hand, and the restriction layer
// restricts the value the concept's procedure computed.
//
// Common ground (data/demo): the commercial calendar (NOM:CALENDARIO "C": 30-day months, the
// 31st no day, February completed to 30), 220 / 30 hours a day, rounding to the peso.
//   0097, the concept of these tests: a bonus reported by the input module (LQ003, a novelty of
//   300,000 in each period it is paid), restricted by the procedure each case names. On a monthly
//   period of 30 commercial days 300,000 is 10,000 a day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/demo_copies.h"

namespace tobra::host {
namespace {

using test::query;
using Rows = std::vector<std::string>;

class VacationRestrictionRuns : public test::DemoCopies {
 protected:
  // The bonus 0097 under the restriction `policy`, reported for `employee` at 300,000 in the
  // periods (type, class, month, period) given.
  static std::string bonus(const char* policy, const char* employee,
                           const std::vector<std::vector<std::string>>& periods) {
    std::string sql =
        "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, "
        "POL_RESTRIC, ESTADO) VALUES ('0097', 'BONIFICACION RESTRINGIDA', '1', 44, 'S', 1, "
        "'LQ003', '" + std::string(policy) + "', '');\n";
    for (const auto& p : periods)
      sql += "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, "
             "OPERACION, HORAS, VALOR, F_NOVEDAD, CCOSTO) VALUES ('" + p[0] + "', '" + p[1] +
             "', '2026', '" + p[2] + "', '" + p[3] + "', '" + employee + "', '0097', '', 0, "
             "300000, '2026" + p[2] + "01', '100');\n";
    return sql;
  }
  // The employee's one vacation record: time from `leave` to the day before `back`, in the
  // state `estado`, with the payment period `paid` ("YYYYMMPP", blank none) locked when `locked`.
  static std::string vacation(const char* employee, const char* leave, const char* back,
                              const char* estado = "1", const char* paid = "",
                              bool locked = false) {
    const std::string p = paid;
    const std::string anop = p.empty() ? "''" : "'" + p.substr(0, 4) + "'";
    const std::string mesp = p.empty() ? "''" : "'" + p.substr(4, 2) + "'";
    const std::string prdp = p.empty() ? "''" : "'" + p.substr(6, 2) + "'";
    return "DELETE FROM VAC WHERE EMPLEADO = '" + std::string(employee) +
           "';\nINSERT INTO VAC (EMPLEADO, ANO, CNS, F_SAL_P, F_REG_P, IND_VAC, DIAS_VAC, F_SAL_R, "
           "F_REG_R, DIAS_T, ESTADO, INDPER, ANOP, MESP, PRDP, TIPO_NOM, CLASE_NOM, CCOSTO) "
           "VALUES ('" + employee + "', 2025, 1, '" + leave + "', '" + back + "', '1', 15, '" +
           leave + "', '" + back + "', 15, '" + estado + "', '" + (locked ? "1" : "") + "', " +
           anop + ", " + mesp + ", " + prdp + ", '', '', '100');\n";
  }
  // The period's values of 0097 for the employee, in posting order.
  static Rows bonusOf(const std::string& db, const char* employee, const char* month,
                      const char* period = "1") {
    return movements(db, employee, month, period, "'0097'");
  }
  // The host's close of a period, as the README says the host does it: the period's movements
  // accumulated (ACU, paid on the movement's date, with its reference), and every vacation
  // record the period paid locked to it.
  static std::string close(const char* type, const char* cls, const char* month,
                           const char* period, const char* employee) {
    return "INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, F_P, "
           "CANTIDAD, HORAS, VALOR, N_PRESTAMO) SELECT EMPLEADO, CONCEPTO, ANO, MES, PERIODO, "
           "TIPO_NOM, CLASE_NOM, F_LIQ, CANTIDAD, HORAS, VALOR, N_PRESTAMO FROM MLQ WHERE "
           "TIPO_NOM = '" + std::string(type) + "' AND CLASE_NOM = '" + cls +
           "' AND ANO = '2026' AND MES = '" + month + "' AND PERIODO = '" + period + "';\n"
           "UPDATE VAC SET INDPER = '1', ANOP = '2026', MESP = '" + month + "', PRDP = '" +
           period + "' WHERE EMPLEADO = '" + employee + "';\n";
  }
};

// A spell due in the period (ESTADO "1", so the run pays it here) under RTNNP ("nothing while
// away"): nothing is paid for the days away inside the period, whatever the spell does after it.
// March (1-31 March, 30 commercial days), 1001, 300,000 = 10,000 a day:
//   away 10-24 March (back on the 25th), 15 days: the 15 worked, 150,000 (the whole 300,000
//     before);
//   away from 20 March, back on 10 April: 20-30 March, 11 commercial days away (the 31st is no
//     day), 19 worked: 190,000;
//   away 9-30 March, back on the 31st: 22 days, 8 worked (1-8 March): 80,000.
// The demo's own 0052 (RTNNP), the connectivity allowance of the legal transport subsidy
// 249,095, for 1009 put in the grouping of the employees working at home: away 9-30 March
// (08-vacations.sql), 8 days of 30 worked: 249,095 / 30 x 8 = 66,425.33, 66,425 (the whole
// 249,095 before). Its hours are those of the days worked: 220 x 8 / 30 = 58.67 (the whole 220
// before), as 1009's basic salary 0001 posts them.
TEST_F(VacationRestrictionRuns, ADueSpellUnderNothingWhileAwayPaysTheDaysWorked) {
  struct Case {
    const char* what;
    const char* leave;
    const char* back;
    Rows want;
  };
  const std::vector<Case> cases = {
      {"away 10-24 March", "20260310", "20260325", {"0097 0.00 150000"}},
      {"away past the period end", "20260320", "20260410", {"0097 0.00 190000"}},
      {"back on the 31st", "20260309", "20260331", {"0097 0.00 80000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("rtnnp-due");
    load(db, bonus("RTNNP", "1001", {{"01", "MEN", "03", "01"}}) +
                 vacation("1001", c.leave, c.back));
    run(db, "01", "MEN", "3", "1");
    EXPECT_EQ(bonusOf(db, "1001", "3"), c.want);
  }
  const std::string db = copyOfDemo("rtnnp-0052");
  load(db, "INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES ('1009', 'TRABAJO', "
           "'CASA', 'TRABAJO EN CASA');\n");
  run(db, "01", "MEN", "3", "1");
  EXPECT_EQ(movements(db, "1009", "3", "1", "'0052'"), (Rows{"0052 58.67 66425"}));
  // 1007, at home and never away, keeps the whole allowance.
  EXPECT_EQ(movements(db, "1007", "3", "1", "'0052'"), (Rows{"0052 220.00 249095"}));
}

// The same restriction on a calendar payroll (NOM:CALENDARIO "J", the demo's payrolls changed):
// the basic salary still values a day at the period's value over the days of a period (the
// month's / 30, the half-month's / 15), so the days worked, counted on the calendar, are paid at
// 10,000 a day on the monthly payroll (300,000 / 30) and 20,000 on the half-monthly one
// (300,000 / 15), up to the period's value; 1001 on the monthly payroll, 2001 on the
// half-monthly one, the spell due in the run (ESTADO "1") or paid by an earlier period and leaving
// in this one (ESTADO "2", paid by the run's own month: the away test withholds the value, the
// days before the leave are paid):
//   due, away 10-24 March (31 days), 16 worked: 160,000 (15 / 31 off, 154,839, before);
//   due, away from 16 February to 9 March, 1-15 February worked, 15: 150,000 (15 / 28 of
//     300,000, 160,714, before);
//   paid, leaving on 16 February: 1-15 February, 15 days: 150,000 (160,714 before);
//   paid, leaving on 16 March: 1-15 March, 15 days: 150,000 (15 / 31, 145,161, before);
//   half-monthly, 16-31 March (16 days), due, away 16-20 March, 11 worked: 11 x 20,000 = 220,000
//     (the half's value over its own 16 days would give 206,250).
TEST_F(VacationRestrictionRuns, OnACalendarPayrollTheDaysWorkedAreValuedAsTheSalaryValuesThem) {
  struct Case {
    const char* what;
    const char* type;
    const char* cls;
    const char* employee;
    const char* month;
    const char* period;
    const char* leave;
    const char* back;
    const char* estado;
    const char* paid;
    Rows want;
  };
  const std::vector<Case> cases = {
      {"due, away 10-24 March", "01", "MEN", "1001", "03", "01", "20260310", "20260325", "1",
       "", {"0097 0.00 160000"}},
      {"due, away from 16 February", "01", "MEN", "1001", "02", "01", "20260216", "20260310",
       "1", "", {"0097 0.00 150000"}},
      {"paid, leaving on 16 February", "01", "MEN", "1001", "02", "01", "20260216", "20260310",
       "2", "20260201", {"0097 0.00 150000"}},
      {"paid, leaving on 16 March", "01", "MEN", "1001", "03", "01", "20260316", "20260410",
       "2", "20260301", {"0097 0.00 150000"}},
      {"half-monthly, away 16-20 March", "02", "QUI", "2001", "03", "02", "20260316",
       "20260321", "1", "", {"0097 0.00 220000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("rtnnp-calendar");
    load(db, "UPDATE NOM SET CALENDARIO = 'J';\n" +
                 bonus("RTNNP", c.employee, {{c.type, c.cls, c.month, c.period}}) +
                 vacation(c.employee, c.leave, c.back, c.estado, c.paid));
    const std::string month = std::to_string(std::stoi(c.month));
    const std::string period = std::to_string(std::stoi(c.period));
    run(db, c.type, c.cls, month.c_str(), period.c_str());
    EXPECT_EQ(bonusOf(db, c.employee, month.c_str(), period.c_str()), c.want);
  }
}

// Both halves of March on the half-monthly payroll (02/QUI, 15 commercial days each, 300,000 a
// half-month = 20,000 a day) for 2001 away 10-20 March (back on the 21st), the spell due in the
// first half and locked to it by the host's close before the second:
//   first half, 1-15 March: away 10-15, 6 days, 9 worked: 180,000;
//   second half, 16-31 March: the spell paid by the first half returns here (back on the 21st):
//     RTNNP pays the days from the return, 21-30 March, 10 days: 200,000.
TEST_F(VacationRestrictionRuns, BothHalvesOfAMonthPayTheirOwnDaysWorked) {
  const std::string db = copyOfDemo("rtnnp-halves");
  load(db, std::string(kOpenFirstHalfOfMarch) + bonus("RTNNP", "2001", {{"02", "QUI", "03", "01"}, {"02", "QUI", "03", "02"}}) +
               vacation("2001", "20260310", "20260321"));
  run(db, "02", "QUI", "3", "1");
  EXPECT_EQ(bonusOf(db, "2001", "3", "1"), (Rows{"0097 0.00 180000"}));
  load(db, close("02", "QUI", "03", "01", "2001"));
  run(db, "02", "QUI", "3", "2");
  EXPECT_EQ(bonusOf(db, "2001", "3", "2"), (Rows{"0097 0.00 200000"}));
}

// The proportional rules of a commercial payroll count the days as its basic salary pays them,
// on a spell paid by an earlier period (ESTADO "2", its payment period earlier or the run's own):
//   RTNNP, back on 16 March (away since 20 February, paid in February): the days from the
//     return, 16-30 March, 15: 150,000 (160,000 on 16 calendar days before);
//   RTNNP, back on 20 February (away since 20 January, paid in January): 20-28 February
//     completed to the 30th, 11 days: 110,000 (90,000 on 9 calendar days before);
//   RTNNP, back on 31 March (away since 20 February): no day of the 30-day month is left after
//     the return: nothing is posted (10,000 before);
//   RTGEN with "Rt:SemCaja" "T", leaving on 16 February, back on 10 March, paid by February
//     itself (state 4): the value less the days from the leave to the period end, 16-28
//     February completed to the 30th, 15 days: 300,000 - 150,000 = 150,000 (170,000 on 13
//     calendar days before).
TEST_F(VacationRestrictionRuns, ProportionalRulesCountCommercialDays) {
  struct Case {
    const char* what;
    const char* policy;
    const char* month;
    const char* leave;
    const char* back;
    const char* paid;
    Rows want;
  };
  const std::vector<Case> cases = {
      {"RTNNP back on 16 March", "RTNNP", "03", "20260220", "20260316", "20260201",
       {"0097 0.00 150000"}},
      {"RTNNP back on 20 February", "RTNNP", "02", "20260120", "20260220", "20260101",
       {"0097 0.00 110000"}},
      {"RTNNP back on 31 March", "RTNNP", "03", "20260220", "20260331", "20260201", {}},
      {"RTGEN SemCaja T, leaving on 16 February", "RTGEN", "02", "20260216", "20260310",
       "20260201", {"0097 0.00 150000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("commercial-days");
    std::string change = bonus(c.policy, "1001", {{"01", "MEN", c.month, "01"}}) +
                         vacation("1001", c.leave, c.back, "2", c.paid);
    if (std::string(c.policy) == "RTGEN")
      change += "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
                "('0097', 'No', 'No', 'Rt:SemCaja', 'T');\n";
    load(db, change);
    const std::string month = std::to_string(std::stoi(c.month));
    run(db, "01", "MEN", month.c_str(), "1");
    EXPECT_EQ(bonusOf(db, "1001", month.c_str()), c.want);
  }
}

// A bonus paid in February with March's days in advance, and March subtracting what was paid in
// advance for it (RTGEN "RA"), with the host's close of February between the runs.
//   1001 leaves on 2 March and is back on 31 March; the record is due in February (the leave
//   falls in the next period), so February pays it: RTGEN "Rt:Pm1" "T" adds the periods the
//   spell covers after February, 2-30 March, one started period: 300,000 for February and
//   300,000 in advance, posted as two movements, the advance dated by the days it pays, 2-30
//   March (the leave, after February's end, to the day before the return; 1 March is worked
//   and paid by March: it was dated 1-30 March before), marked as an advance by
//   the times of those days (the first from 00:00:00.00, the last to 23:59:59.99).
//   The close accumulates both (600,000 in February) and locks the record to February.
//   March: the spell lies inside the month and was paid by February (state 5); "Rt:Pm5" "RA"
//   subtracts what the grouping PANT (0097) paid in advance for March's days, the 300,000 dated
//   2-30 March: 300,000 - 300,000 = 0, nothing is posted (300,000 again before, where the
//   advance, dated on February's end, was never found).
TEST_F(VacationRestrictionRuns, AnAdvancePaidInFebruaryIsSubtractedInMarch) {
  const std::string db = copyOfDemo("advance");
  load(db, bonus("RTGEN", "1001", {{"01", "MEN", "02", "01"}, {"01", "MEN", "03", "01"}}) +
               vacation("1001", "20260302", "20260331") +
               "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
               "('0097', 'No', 'No', 'Rt:Pm1', 'T'), ('0097', 'No', 'No', 'Rt:Pm5', 'RA'), "
               "('0097', 'No', 'No', 'Rt:AgrPagAnt', 'PANT');\n"
               "INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES "
               "('PANT', '0097', 'BONIFICACION RESTRINGIDA', '+', 100);\n");
  run(db, "01", "MEN", "2", "1");
  EXPECT_EQ(bonusOf(db, "1001", "2"), (Rows{"0097 0.00 300000", "0097 0.00 300000"}));
  EXPECT_EQ(query(db, "SELECT printf('%.0f', VALOR) || ' ' || COALESCE(FECHA_INICIO, '-') || ' ' || "
                      "COALESCE(FECHA_FINAL, '-') FROM MLQ "
                      "WHERE EMPLEADO = '1001' AND CONCEPTO = '0097' AND MES = '02' "
                      "ORDER BY CNSMLQ"),
            (Rows{"300000 - -", "300000 20260302 00:00:00.00 20260330 23:59:59.99"}));
  load(db, close("01", "MEN", "02", "01", "1001"));
  EXPECT_EQ(query(db, "SELECT printf('%.0f', SUM(VALOR)) FROM ACU WHERE EMPLEADO = '1001' AND "
                      "CONCEPTO = '0097' AND MES = '02'"),
            (Rows{"600000"}));
  run(db, "01", "MEN", "3", "1");
  EXPECT_EQ(bonusOf(db, "1001", "3"), Rows{});
}

// Only the writer's advance movements count as paid in advance: with the grouping PANT holding
// the vacation pay 0030 instead of the bonus, February's vacation pay for 1001's leave on 2
// March (dated by the vacation's days, from 2 March, after February's end, but no advance) is
// not subtracted in March: RTGEN "RA" takes off 0 and March pays 300,000 - 0 = 300,000 (nothing
// before: the vacation pay was taken as paid in advance and left less than nothing).
TEST_F(VacationRestrictionRuns, AVacationPayDatedAfterItsPeriodIsNoAdvance) {
  const std::string db = copyOfDemo("advance-vacation-pay");
  load(db, bonus("RTGEN", "1001", {{"01", "MEN", "02", "01"}, {"01", "MEN", "03", "01"}}) +
               vacation("1001", "20260302", "20260331") +
               "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
               "('0097', 'No', 'No', 'Rt:Pm1', 'T'), ('0097', 'No', 'No', 'Rt:Pm5', 'RA'), "
               "('0097', 'No', 'No', 'Rt:AgrPagAnt', 'PANT');\n"
               "INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES "
               "('PANT', '0030', 'VACACIONES', '+', 100);\n");
  run(db, "01", "MEN", "2", "1");
  // February's vacation pay is dated by the vacation's days, after February.
  EXPECT_EQ(query(db, "SELECT COUNT(*) FROM MLQ WHERE EMPLEADO = '1001' AND CONCEPTO = '0030' "
                      "AND MES = '02' AND substr(FECHA_INICIO, 1, 8) > '20260228'"),
            (Rows{"1"}));
  load(db, close("01", "MEN", "02", "01", "1001"));
  run(db, "01", "MEN", "3", "1");
  EXPECT_EQ(bonusOf(db, "1001", "3"), (Rows{"0097 0.00 300000"}));
}


}  // namespace
}  // namespace tobra::host
