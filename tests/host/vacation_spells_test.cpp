// The vacation state of whole runs of the demo company, each case on its own copy of the demo
// database, the vacation records as the host leaves them between periods (each record whose
// vacation pay 0030 a period posted locked to that period: INDPER "1", ANOP/MESP/PRDP the
// period), never a state set by hand:
//  - several spells in one month, the basic salary and the restricted concepts counting every
//    spell's days;
//  - "the next period" from the payroll calendar, on the monthly and the half-monthly payroll;
//  - a record paid two periods or more before its leave;
//  - the basic salary without a vacation dispatch code.
//
// Common ground (data/demo): the commercial calendar, 220 / 30 = 7.33 hours a day, the
// pending-basic flag of both payroll classes blank, no vacation dispatch code (VSY.ENVIO_VACAC),
// rounding to the peso half away from zero.
//  - 1001, 01/MEN: 4,500,000 a month, 150,000 a day.
//  - 1006, 01/MEN: 45,000,000 a month, 1,500,000 a day.
//  - 1007, 01/MEN: 1,750,905 a month, 58,363.50 a day; March's novelties 0010 (12 daytime overtime
//    hours) and 0011 (4 night overtime hours), their dispatch code blank.
//  - 2001, 02/QUI: 1,750,905 a month, 875,452.50 a half-month, 58,363.50 a day; the transport
//    subsidy 0051, 249,095 / 30 = 8,303.17 a day worked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/demo_copies.h"

namespace tobra::host {
namespace {

using test::query;
using Rows = std::vector<std::string>;

class VacationSpells : public test::DemoCopies {
 protected:
  struct Spell {
    const char* leave;
    const char* back;
    const char* state = "1";  // ESTADO
    const char* paidMonth = "";  // the payment period <year>/<month>/<period> of a record paid
    const char* paidPeriod = "01";
    const char* paidYear = "2026";
  };
  static std::string vacations(const char* employee, const std::vector<Spell>& spells) {
    std::string sql = "DELETE FROM VAC WHERE EMPLEADO = '" + std::string(employee) + "';\n";
    int sequence = 0;
    for (const Spell& s : spells) {
      const std::string month = s.paidMonth;
      sql += "INSERT INTO VAC (EMPLEADO, ANO, CNS, F_SAL_P, F_REG_P, IND_VAC, DIAS_VAC, F_SAL_R, "
             "F_REG_R, DIAS_T, ESTADO, INDPER, ANOP, MESP, PRDP, TIPO_NOM, CLASE_NOM, CCOSTO) "
             "VALUES ('" + std::string(employee) + "', 2025, " + std::to_string(++sequence) +
             ", '" + s.leave + "', '" + s.back + "', '1', 15, '" + s.leave + "', '" + s.back +
             "', 15, '" + s.state + "', '" + (month.empty() ? "" : "1") + "', '" +
             (month.empty() ? "" : s.paidYear) + "', '" + month + "', '" +
             (month.empty() ? "" : s.paidPeriod) + "', '', '', '100');\n";
    }
    return sql;
  }
  // The host's record after a period, as its close leaves it: when the period paid the employee
  // a vacation (a concept of the vacation-pay procedures LQ034, LQ005, LQ051, LQ058), each of
  // his registered records not locked yet is locked to the period, however far ahead its leave.
  static void lockPaid(const std::string& db, const char* employee, const char* month,
                       const char* period) {
    const std::string mm = std::string(month).size() == 1 ? "0" + std::string(month) : month;
    const std::string pp = std::string(period).size() == 1 ? "0" + std::string(period) : period;
    load(db, "UPDATE VAC SET INDPER = '1', ANOP = '2026', MESP = '" + mm + "', PRDP = '" + pp +
                 "' WHERE EMPLEADO = '" + employee + "' AND ESTADO = '1' AND "
                 "COALESCE(INDPER, '') <> '1' AND EXISTS (SELECT 1 FROM MLQ JOIN CPT ON "
                 "CPT.CONCEPTO = MLQ.CONCEPTO WHERE MLQ.EMPLEADO = VAC.EMPLEADO AND "
                 "TRIM(CPT.POL_PERIOD) IN ('LQ034', 'LQ005', 'LQ051', 'LQ058') AND MLQ.ANO = '2026' AND "
                 "CAST(MLQ.MES AS INTEGER) = " + month + " AND CAST(MLQ.PERIODO AS INTEGER) = " +
                 period + ");\n");
  }
};

// Two spells of 1006 in March. The basic salary pays only the days away from both, 1 March and
// 9 - 15 March, 8 days: 58.67 h, 12,000,000 (the second spell's days were paid as salary too,
// 23 days, 34,500,000). A bonus of 300,000 reported for March (0068, LQ003) restricted by RTPNN
// or by RTGEN "P" ("Rt:Pm1"): only the last leaving spell is valued; its vacation days after
// March, 1 - 19 April, are 19 of April's 30, more than half a period, so one period is paid in
// advance: 300,000 + 300,000 = 600,000 (300,000 while the vector held the first spell only).
// The same two spells in the other orders of states the walk meets:
//   returning (left 20 February, back 5 March, paid by February) then leaving (20 March, back
//     10 April): 5 - 19 March, 15 days, 110 h, 22,500,000;
//   a spell inside March paid by February (2 March, back 6 March; February's next period is
//     March, so February paid 1 March in advance) then leaving on 20 March: 6 - 19 March, 14
//     days, 102.67 h, 21,000,000 (1 March not paid a second time);
//   the same spell paid by January (whose next period, February, did not reach 2 March: 1 March
//     is still owed): 1 March and 6 - 19 March, 15 days, 110 h, 22,500,000.
TEST_F(VacationSpells, TwoSpellsInOneMonthPayTheDaysAwayFromBoth) {
  struct Case {
    const char* what;
    std::vector<Spell> spells;
    const char* restriction;  // of the bonus 0068; blank: no bonus
    Rows paid;
  };
  const std::vector<Spell> both{{"20260302", "20260309"}, {"20260316", "20260420"}};
  const std::vector<Case> cases{
      {"two leaving spells", both, "", {"0001 58.67 12000000"}},
      // 600,000 in all: the period's 300,000 and, as a movement of its own dated by the days
      // after the period it pays, the advance of 300,000 for the second spell's April.
      {"two leaving spells, RTPNN", both, "RTPNN",
       {"0001 58.67 12000000", "0068 0.00 300000", "0068 0.00 300000"}},
      {"two leaving spells, RTGEN P", both, "RTGEN",
       {"0001 58.67 12000000", "0068 0.00 300000", "0068 0.00 300000"}},
      {"returning then leaving",
       {{"20260220", "20260305", "2", "02"}, {"20260320", "20260410"}}, "",
       {"0001 110.00 22500000"}},
      {"inside, paid in advance, then leaving",
       {{"20260302", "20260306", "2", "02"}, {"20260320", "20260410"}}, "",
       {"0001 102.67 21000000"}},
      {"inside, paid two months before, then leaving",
       {{"20260302", "20260306", "2", "01"}, {"20260320", "20260410"}}, "",
       {"0001 110.00 22500000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("two-spells");
    std::string sql = vacations("1006", c.spells);
    if (*c.restriction != '\0')
      sql += "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, "
             "POL_PERIOD, POL_RESTRIC, ESTADO) VALUES ('0068', 'BONO POR RESULTADOS', '1', 43, "
             "'S', 1, 'LQ003', '" + std::string(c.restriction) + "', '');\n"
             "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
             "('0068', 'No', 'No', 'Rt:Pm1', 'P');\n"
             "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, "
             "OPERACION, HORAS, VALOR, F_NOVEDAD, CCOSTO) VALUES ('01', 'MEN', '2026', '03', "
             "'01', '1006', '0068', '', 0, 300000, '20260310', '100');\n";
    load(db, sql);
    run(db, "01", "MEN", "3", "1");
    EXPECT_EQ(movements(db, "1006", "3", "1", "'0001', '0068'"), c.paid);
  }
  // April after the two leaving spells, both locked to March by the host: the second spell
  // returns on 20 April, 20 - 30 April, 11 days, 80.67 h, 16,500,000. 8 + 11 days of salary and
  // 7 + 34 of vacation: the 60 days of the two months once.
  const std::string db = copyOfDemo("two-spells-april");
  load(db, vacations("1006", both));
  run(db, "01", "MEN", "3", "1");
  lockPaid(db, "1006", "3", "1");
  run(db, "01", "MEN", "4", "1");
  EXPECT_EQ(movements(db, "1006", "4", "1", "'0001', '0030'"), Rows{"0001 80.67 16500000"});
}

// A leave on 2 March (back on the 17th, 15 days) and the months before it, run in order with the
// host's lock between them. The period before the leave pays the days before it in advance;
// the vacation pay 0030 is paid by the first period run while the record is registered.
// Monthly, 1001:
//   registered before January's run: January's next period is February, which does not reach
//     2 March: January 0001 30 days, 220 h, 4,500,000 (and the vacation pay); February, the
//     record locked to January, 30 days, 4,500,000; March (the spell inside it, paid by January,
//     1 March still owed) 1 March and 17 - 30 March, 15 days, 110 h, 2,250,000. 30 + 30 + 15
//     days and 15 of vacation: each of the 90 commercial days once (January paid 9,150,000,
//     its 30 days and February's and 1 March in advance, and February 4,500,000 again);
//   registered after January's run: February's next period is March: February pays 1 - 30
//     February and 1 March in advance, 31 days, 227.33 h, 4,650,000 (and the vacation pay);
//     March, the record locked to February, 17 - 30 March, 14 days, 102.67 h, 2,100,000.
// Half-monthly, 2001:
//   registered before 02/1 (1 - 15 February), whose next period is 02/2 (16 - 28 February):
//     02/1 0001 15 days, 110 h, 875,453 (875,452.50); 02/2 the whole half, 875,453; 03/1, the
//     spell leaving in it and paid by 02/1 (too far ahead to pay 1 March), 1 March, 7.33 h,
//     58,364 (58,363.50); 03/2 the return, 17 - 30 March, 14 days, 102.67 h, 817,089;
//   registered after 02/1: 02/2's next period is 03/1 (1 - 15 March): 02/2 pays 16 - 30
//     February and 1 March, 16 days, 117.33 h, 933,816; 03/1 nothing (paid in advance); 03/2
//     817,089.
TEST_F(VacationSpells, TheNextPeriodIsTheCalendars) {
  struct Run {
    const char* month;
    const char* period;
    Rows paid;  // 0001 and 0030
  };
  struct Case {
    const char* what;
    const char* employee;
    const char* type;
    const char* cls;
    std::vector<Run> runs;
  };
  const std::vector<Case> cases{
      {"monthly, registered before January", "1001", "01", "MEN",
       {{"1", "1", {"0001 220.00 4500000", "0030 110.00 2250000"}},
        {"2", "1", {"0001 220.00 4500000"}},
        {"3", "1", {"0001 110.00 2250000"}}}},
      {"monthly, registered after January", "1001", "01", "MEN",
       {{"2", "1", {"0001 227.33 4650000", "0030 110.00 2250000"}},
        {"3", "1", {"0001 102.67 2100000"}}}},
      {"half-monthly, registered before 02/1", "2001", "02", "QUI",
       {{"2", "1", {"0001 110.00 875453", "0030 110.00 875453"}},
        {"2", "2", {"0001 110.00 875453"}},
        {"3", "1", {"0001 7.33 58364"}},
        {"3", "2", {"0001 102.67 817089"}}}},
      {"half-monthly, registered after 02/1", "2001", "02", "QUI",
       {{"2", "2", {"0001 117.33 933816", "0030 110.00 875453"}},
        {"3", "1", {}},
        {"3", "2", {"0001 102.67 817089"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("next-period");
    load(db, std::string(kOpenFirstHalfOfMarch) +
                 vacations(c.employee, {{"20260302", "20260317"}}));
    for (const Run& r : c.runs) {
      SCOPED_TRACE(std::string(r.month) + "/" + r.period);
      // The half-monthly payroll's February is run for the employee alone: 2011, hired in
      // March, has no salary for it.
      if (std::string(c.type) == "02")
        run(db, c.type, c.cls, r.month, r.period, c.employee);
      else
        run(db, c.type, c.cls, r.month, r.period);
      EXPECT_EQ(movements(db, c.employee, r.month, r.period, "'0001', '0030'"), r.paid);
      lockPaid(db, c.employee, r.month, r.period);
    }
  }
}

// A leave two months after the period that paid its vacation: 1001 registered for 20 May (back
// on 4 June) when March is run. March pays the vacation pay and March's days, 4,500,000; the host
// locks the record to March. April is no period of the spell: 4,500,000. March's next period,
// April, did not reach 20 May, so May owes the days before the leave: 1 - 19 May, 19 days,
// 139.33 h, 2,850,000 (nothing while the lock made the spell "paid in advance"). June pays the
// return, 4 - 30 June, 27 days, 198 h, 4,050,000. 30 + 30 + 19 + 27 days and the vacation's
// 14 (20 - 30 May, 1 - 3 June): each day of the four months once.
TEST_F(VacationSpells, ALeaveTwoMonthsAfterThePeriodThatPaidIt) {
  const std::string db = copyOfDemo("two-months-ahead");
  load(db, vacations("1001", {{"20260520", "20260604"}}));
  const std::vector<std::pair<const char*, Rows>> months{
      {"3", {"0001 220.00 4500000"}},
      {"4", {"0001 220.00 4500000"}},
      {"5", {"0001 139.33 2850000"}},
      {"6", {"0001 198.00 4050000"}},
  };
  for (const auto& [month, paid] : months) {
    SCOPED_TRACE(month);
    run(db, "01", "MEN", month, "1");
    EXPECT_EQ(movements(db, "1001", month, "1", "'0001'"), paid);
    if (std::string(month) == "3")
      EXPECT_EQ(query(db, "SELECT COUNT(*) FROM MLQ WHERE EMPLEADO = '1001' AND CONCEPTO = "
                          "'0030' AND CAST(MES AS INTEGER) = 3"),
                Rows{"1"});  // the vacation pay, with the period run while it is registered
    lockPaid(db, "1001", month, "1");
  }
}

// The basic salary of 1007, who leaves on 16 March (back on 7 April): 1 - 15 March, 15 days,
// 110 h, 875,453 (875,452.50). Without a vacation dispatch code no novelty is the vacation
// module's: his 16 hours of overtime (0010, 0011), whose dispatch code is blank as well, were
// taken as the basic salary's hours (16 h, 127,339). With a code ("VA") that his novelties do
// not carry, the same. The overtime is paid either way, at 1,750,905 / 220 = 7,958.66 an hour:
// 12 x 1.25 x 7,958.66 = 119,380 and 4 x 1.75 x 7,958.66 = 55,711.
TEST_F(VacationSpells, TheBasicSalaryWithoutAVacationDispatchCode) {
  for (const char* code : {"", "VA"}) {
    SCOPED_TRACE(std::string("dispatch code '") + code + "'");
    const std::string db = copyOfDemo("dispatch-code");
    load(db, vacations("1007", {{"20260316", "20260407"}}) + "UPDATE VSY SET ENVIO_VACAC = '" +
                 code + "';\n");
    run(db, "01", "MEN", "3", "1");
    EXPECT_EQ(movements(db, "1007", "3", "1", "'0001', '0010', '0011'"),
              (Rows{"0001 110.00 875453", "0010 12.00 119380", "0011 4.00 55711"}));
  }
}

// 2001 away 25 February - 4 March (back on 5 March) on the half-monthly payroll, registered
// before 02/1, the halves run in order with the host's lock. 02/1's next period, 02/2, holds the
// leave: 02/1 pays 1 - 24 February in advance, 24 days, 176 h, 1,400,724, and the transport
// subsidy of its own 15 days, 124,548 (124,547.50); 02/2 is on vacation (paid in advance by 02/1):
// no basic salary, the transport subsidy of 16 - 24 February, 9 days, 74,729 (74,728.50); 03/1
// the return, 5 - 15 March, 11 days, 80.67 h, 641,999 (641,998.50), and 11 days of transport,
// 91,335 (91,334.83).
TEST_F(VacationSpells, AwayAcrossFebruarysEndOnTheHalfMonths) {
  const std::string db = copyOfDemo("february-halves");
  load(db, std::string(kOpenFirstHalfOfMarch) + vacations("2001", {{"20260225", "20260305"}}));
  const std::vector<std::pair<std::pair<const char*, const char*>, Rows>> halves{
      {{"2", "1"}, {"0001 176.00 1400724", "0051 0.00 124548"}},
      {{"2", "2"}, {"0051 0.00 74729"}},
      {{"3", "1"}, {"0001 80.67 641999", "0051 0.00 91335"}},
  };
  for (const auto& [half, paid] : halves) {
    SCOPED_TRACE(std::string(half.first) + "/" + half.second);
    run(db, "02", "QUI", half.first, half.second, "2001");  // 2011 has no salary in February
    EXPECT_EQ(movements(db, "2001", half.first, half.second, "'0001', '0051'"), paid);
    lockPaid(db, "2001", half.first, half.second);
  }
}

// Two spells one period paid, both leaving in its next period, run in order with the host's
// lock between the periods. The period pays in advance the days up to the day before the first
// spell's leave only: the days between the first spell's return and the second's leave are
// paid by the period they fall in.
// Monthly, 1001 (150,000 a day), 2 - 4 March (back on the 5th) and 20 March - 9 April (back on
// 10 April), registered before February's run, whose next period is March:
//   February: 1 - 28 February completed to 30 and 1 March in advance, 31 days, 227.33 h,
//     31 x 150,000 = 4,650,000 (29 days, 4,350,000, when the walk over both leaving spells
//     counted from the second spell's side);
//   March: 5 - 19 March, 15 days, 110 h, 2,250,000 (nothing while the second spell was taken
//     as paid in advance by February);
//   April: the return, 10 - 30 April, 21 days, 154 h, 3,150,000.
//   31 + 15 + 21 days of salary and 3 + 11 + 9 of vacation: the 90 commercial days once.
// The same a month earlier, 2 - 4 February and 20 February - 9 March, registered before
// January's run: January 1 - 30 January and 1 February in advance, 31 days, 4,650,000 (31
// January is no commercial day); February 5 - 19 February, 15 days, 2,250,000; March the
// return, 10 - 30 March, 21 days, 3,150,000. 31 + 15 + 21 and 3 + 11 (20 - 28 February to the
// 30th) + 9.
// Half-monthly, 2001 (58,363.50 a day), 17 - 19 March (back on the 20th) and 25 March - 5 April
// (back on 6 April), registered before 03/1, whose next period is 03/2 (16 - 31 March):
//   03/1: 1 - 15 March and 16 March in advance, 16 days, 117.33 h, 16 x 58,363.50 = 933,816;
//   03/2: 20 - 24 March, 5 days, 36.67 h, 5 x 58,363.50 = 291,817.50, 291,818;
//   04/1: the return, 6 - 15 April, 10 days, 73.33 h, 583,635.
//   16 + 5 + 10 days of salary and 3 + 6 + 5 of vacation: the 45 commercial days once.
TEST_F(VacationSpells, TwoSpellsPaidByOnePeriodOweTheDaysBetweenThem) {
  struct Run {
    const char* month;
    const char* period;
    Rows paid;  // 0001
  };
  struct Case {
    const char* what;
    const char* employee;
    const char* type;
    const char* cls;
    std::vector<Spell> spells;
    std::vector<Run> runs;
  };
  const std::vector<Case> cases{
      {"monthly", "1001", "01", "MEN", {{"20260302", "20260305"}, {"20260320", "20260410"}},
       {{"2", "1", {"0001 227.33 4650000"}},
        {"3", "1", {"0001 110.00 2250000"}},
        {"4", "1", {"0001 154.00 3150000"}}}},
      {"monthly, a month earlier", "1001", "01", "MEN",
       {{"20260202", "20260205"}, {"20260220", "20260310"}},
       {{"1", "1", {"0001 227.33 4650000"}},
        {"2", "1", {"0001 110.00 2250000"}},
        {"3", "1", {"0001 154.00 3150000"}}}},
      {"half-monthly", "2001", "02", "QUI", {{"20260317", "20260320"}, {"20260325", "20260406"}},
       {{"3", "1", {"0001 117.33 933816"}},
        {"3", "2", {"0001 36.67 291818"}},
        {"4", "1", {"0001 73.33 583635"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("two-spells-one-period");
    load(db, std::string(kOpenFirstHalfOfMarch) + vacations(c.employee, c.spells));
    for (const Run& r : c.runs) {
      SCOPED_TRACE(std::string(r.month) + "/" + r.period);
      run(db, c.type, c.cls, r.month, r.period, c.employee);
      EXPECT_EQ(movements(db, c.employee, r.month, r.period, "'0001'"), r.paid);
      lockPaid(db, c.employee, r.month, r.period);
    }
  }
}

// A record already paid (ESTADO 2) by a period the payroll calendar has no row for (the demo's
// calendar starts in January 2026): its next period is taken to end one payroll period after
// its own end (the month's end, or the 15th for a first half-month).
// Monthly, 1001 away 12 - 26 January (back on the 27th), January's run:
//   paid by November 2025 (next period to 30 November + 30 = 30 December, short of the leave):
//     1 - 11 and 27 - 30 January, 15 days, 110 h, 2,250,000 (4 days, 600,000, while the first
//     calendar row after November, January, was taken as its next period);
//   paid by December 2025 (31 December + 30 = 30 January, reaching the leave: 1 - 11 January
//     paid in advance): 27 - 30 January, 4 days, 29.33 h, 600,000.
// Half-monthly, 2001 away 5 - 9 January (back on the 10th), 01/1's run:
//   paid by the first half of December 2025 (15 December + 15 = 30 December, short of the
//     leave): 1 - 4 and 10 - 15 January, 10 days, 73.33 h, 583,635;
//   paid by the second half (31 December + 15 = 15 January: 1 - 4 January paid in advance):
//     10 - 15 January, 6 days, 44 h, 6 x 58,363.50 = 350,181.
TEST_F(VacationSpells, APaymentPeriodBeforeTheCalendar) {
  struct Case {
    const char* what;
    const char* employee;
    const char* type;
    const char* cls;
    Spell spell;
    Rows paid;  // 0001 of January (the first half on the half-monthly payroll)
  };
  const std::vector<Case> cases{
      {"monthly, paid by November", "1001", "01", "MEN",
       {"20260112", "20260127", "2", "11", "01", "2025"}, {"0001 110.00 2250000"}},
      {"monthly, paid by December", "1001", "01", "MEN",
       {"20260112", "20260127", "2", "12", "01", "2025"}, {"0001 29.33 600000"}},
      {"half-monthly, paid by December's first half", "2001", "02", "QUI",
       {"20260105", "20260110", "2", "12", "01", "2025"}, {"0001 73.33 583635"}},
      {"half-monthly, paid by December's second half", "2001", "02", "QUI",
       {"20260105", "20260110", "2", "12", "02", "2025"}, {"0001 44.00 350181"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("before-the-calendar");
    load(db, vacations(c.employee, {c.spell}));
    run(db, c.type, c.cls, "1", "1", c.employee);
    EXPECT_EQ(movements(db, c.employee, "1", "1", "'0001'"), c.paid);
  }
}

}  // namespace
}  // namespace tobra::host
