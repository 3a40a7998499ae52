// LQ034, the vacation pay, called as the concept loop calls it (fixture: lq034_fixture.h).
// Values are hours x the hourly salary 5,000; the movement's base is the reference salary,
// 5,000 x 240 hours a month x the working-day factor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/vacations/lq034/lq034.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/groupings.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/novelties.h"
#include "platform/veks/groupings.h"
#include "concepts/vacations/lq034_fixture.h"

namespace tobra::concepts::test_vacations {
namespace {

using test::expectMovements;
using test::postedMovements;

class Lq034Test : public VacationTest {};

// A record in state "1", no variables, leaving on 1 March and back on the 16th: one spell in
// time with its premium, 16 - 1 = 15 days x 8 = 120 h x 5,000 = 600,000, base 1,200,000.
TEST_F(Lq034Test, ARecordInTimePaysItsDaysAndRaisesThePremium) {
  addVacation({.leave = mar(1), .back = mar(16)});
  LQ034();
  const auto got = postedMovements();
  expectMovements(got, {{"0700", 120, 600000}});
  EXPECT_DOUBLE_EQ(got[0].base, 1200000);
  EXPECT_EQ(GLO.W_PRIMA_V, 1);
  // The employee's vacation days for the procedures after it: the 15 days the hours stand for.
  EXPECT_DOUBLE_EQ(GLO.DIAS_VR, 15);
  // The novelty-table dates of the spell are cleared at the end; the entry keeps its concept.
  EXPECT_EQ(GLO.TAB_N.buffer().FECHA_INICIO_DATE, 0);
  EXPECT_EQ(GLO.TAB_N.buffer().FECHA_FINAL_DATE, 0);
  EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0700");
}

// "PagaDiasT" "S" with 15 days in time and a half-time working day: 15 x 8 x 0.5 = 60 h
// whatever the dates (1 to 31 March), 300,000; base 5,000 x 240 x 0.5 = 600,000.
TEST_F(Lq034Test, PagaDiasTPaysTheRecordedDaysByTheWorkingDayFactor) {
  halfTime();
  vars({{"PagaDiasT", "S"}});
  addVacation({.leave = mar(1), .back = mar(31)});
  LQ034();
  const auto got = postedMovements();
  expectMovements(got, {{"0700", 60, 300000}});
  EXPECT_DOUBLE_EQ(got[0].base, 600000);
}

// Spells that continue one another (no day-31 rule):
//   1-15 March (back the 16th) and 16 March to 1 April, one key: one spell of 31 days, 248 h;
//   the second without its premium ("PagPrimPVac" "D": its 15 days taken reach the limit of 7):
//     two spells, 15 days (120 h) and 16 days (128 h), in leave-date order;
//   both in money ("PagVaDi" "S"), 5 and 3 days: one spell of 8 days in money, 64 h;
//   a one-day gap (the second leaves on the 17th): two spells, 120 h and 15 days, 120 h.
TEST_F(Lq034Test, ContiguousSpellsOfOneKeyAreMergedIntoOne) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> variables;
    VacRow first, second;
    std::vector<test::WantedMovement> want;
  };
  const std::vector<Case> cases = {
      {"one key", {}, {.leave = mar(1), .back = mar(16)},
       {.cns = 2, .leave = mar(16), .back = apr(1)}, {{"0700", 248, 1240000}}},
      {"another premium", {{"PagPrimPVac", "D"}}, {.leave = mar(1), .back = mar(16)},
       {.cns = 2, .leave = mar(16), .back = apr(1), .daysTaken = 15},
       {{"0700", 120, 600000}, {"0700", 128, 640000}}},
      {"money", {{"PagVaDi", "S"}},
       {.leave = mar(1), .back = mar(16), .money = "1", .moneyDays = 5},
       {.cns = 2, .leave = mar(16), .back = apr(1), .money = "1", .moneyDays = 3},
       {{"0700", 64, 320000}}},
      {"a gap", {}, {.leave = mar(1), .back = mar(16)},
       {.cns = 2, .leave = mar(17), .back = apr(1)},
       {{"0700", 120, 600000}, {"0700", 120, 600000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    vars(c.variables);
    addVacation(c.first);
    addVacation(c.second);
    LQ034();
    expectMovements(c.want);
  }
}

// Counting by day type over the spell 2 March (Monday) to 16 March (back on Monday); by dates
// 14 days, 112 h. Days of type "N" from the 2nd to the 16th: 2-6, 9-13 and 16 = 11; to the 15th,
// 10. The last working day before the return is Friday 13.
//   "R" takes the 11 days out: 112 - 88 = 24 h;  "U" pays them: 88 h;  "SR" to the 15th: 80 h;
//   "AM" the same: 80 h;  "SA" the days that are not in DNH to the 15th: 10 days, 80 h;
//   "UN" takes out the days after the last working day: 14 and 15 March, 112 - 16 = 96 h;
//   an unknown operation changes nothing: 112 h; "TipoDia" blank changes nothing either.
TEST_F(Lq034Test, HoursByDayTypeFollowTheCountingOperation) {
  struct Case {
    const char* operation;
    const char* letters;
    double hours;
  };
  const std::vector<Case> cases = {{"R", "N", 24},  {"U", "N", 88},  {"SR", "N", 80},
                                   {"AM", "N", 80}, {"SA", "", 112}, {"SA", "X", 80},
                                   {"UN", "N", 96}, {"XX", "N", 112}, {"U", "", 112},
                                   {"R", "Z", 112}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + c.letters);
    TearDown();
    SetUp();
    vars({{"OperacionDia", c.operation}, {"TipoDia", c.letters}});
    addVacation({.leave = mar(2), .back = mar(16)});
    LQ034();
    expectMovements({{"0700", c.hours, c.hours * 5000}});
  }
}

// The vacation days left for the premiums (GLO:DIAS_VR) are the entitlement's days the record
// stands for (its DIAS_VAC, 10 here), whatever its hours were counted on: the spell of 2 - 16
// March is 14 calendar days (14 x 8 x 0.5 = 56 h under a salary factor of 0.5, "Aplic_Fact" "S"),
// 11 by day type ("U", "N": 88 h); 10 days either way. A record that gives no days (DIAS_VAC 0)
// leaves the days counted: 14, or 11 (not 88 / (8 x 0.5) = 22: the count by type sets the hours
// without the salary factor). The days paid in the run, for the contribution's worker value on
// vacation days, are the days counted either way: 14, or 11.
TEST_F(Lq034Test, TheVacationDaysAreTheRecordsEntitlementDays) {
  struct Case {
    const char* operation;
    double recorded, days, paid;
  } cases[] = {{"", 10, 10, 14}, {"U", 10, 10, 11}, {"", 0, 14, 14}, {"U", 0, 11, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(c.recorded));
    TearDown();
    SetUp();
    GLO.HSLFCT = 0.5;
    vars({{"Aplic_Fact", "S"}, {"OperacionDia", c.operation}, {"TipoDia", "N"}});
    addVacation({.leave = mar(2), .back = mar(16), .daysInTime = c.recorded});
    LQ034();
    EXPECT_DOUBLE_EQ(GLO.DIAS_VR, c.days);
    EXPECT_DOUBLE_EQ(GLO.vacationDaysPaid, c.paid);
  }
}

// Two records of one key that continue one another are paid as one spell, which stands for the
// entitlement's days of both: 1 - 10 March (back the 11th, 10 days of the record) and 11 - 15
// March (back the 16th, 5 days): one spell of 15 days, 120 h, 600,000, and 10 + 5 = 15 vacation
// days (the first record's 10 alone would make the premiums pay two thirds of the vacation).
TEST_F(Lq034Test, AMergedSpellStandsForTheDaysOfBothRecords) {
  addVacation({.leave = mar(1), .back = mar(11), .daysInTime = 10});
  addVacation({.cns = 2, .leave = mar(11), .back = mar(16), .daysInTime = 5});
  LQ034();
  expectMovements({{"0700", 120, 600000}});
  EXPECT_DOUBLE_EQ(GLO.DIAS_VR, 15);
}

// The last working day is each spell's own. Two spells counted "UN": 2 March back on Monday 9
// (7 days, 56 h, less the weekend 7-8 March after Friday 6: 40 h) and Saturday 14 back on Monday
// 16, whose walk (14 and 15 March) finds no working day: its 2 days, 16 h, stand (an earlier
// spell's Friday 6 would take 15 - 6 = 9 days out of them).
TEST_F(Lq034Test, ASpellWithoutAWorkingDayNeverTakesAnEarlierSpellsLastWorkingDay) {
  vars({{"OperacionDia", "UN"}, {"TipoDia", "N"}});
  addVacation({.leave = mar(2), .back = mar(9)});
  addVacation({.cns = 2, .leave = mar(14), .back = mar(16)});
  LQ034();
  expectMovements({{"0700", 40, 200000}, {"0700", 16, 80000}});
}

// A special spell ("PolEsp" "S") leaving on Thursday 5 March, back on the 16th, counted "U":
// days of type "N" from the 5th to the 16th: 5, 6, 9-13, 16 = 8, less one for the first Saturday
// (the 7th): 7 days, 56 h. With the letters "NS" the Saturdays 7 and 14 add 2 days and get no
// correction of their own: 9 days, 72 h.
TEST_F(Lq034Test, TheFirstSaturdayOfASpecialSpellCountsOneDayLess) {
  for (const auto& [letters, hours] : std::vector<std::pair<const char*, double>>{
           {"N", 56}, {"NS", 72}}) {
    SCOPED_TRACE(letters);
    TearDown();
    SetUp();
    vars({{"PolEsp", "S"}, {"OperacionDia", "U"}, {"TipoDia", letters}});
    addVacation({.leave = mar(5), .back = mar(16)});
    LQ034();
    expectMovements({{"0700", hours, hours * 5000}});
  }
}

// "ValAusPrimV" "S": one day of absence EN (8 h, concept 0090 of grouping AUS) in the year
// before the planned leave of 1 March 2026 takes the premium away: the year runs from 1 March
// 2025 to 28 February 2026, so an absence on 10 June 2025 or on 1 March 2025 does, one on 28
// February 2025 or on the leave day itself does not.
TEST_F(Lq034Test, AnAbsenceInTheYearBeforeTheLeaveTakesThePremiumAway) {
  struct Case {
    rt::Day absence;
    int premium;
  };
  const std::vector<Case> cases = {{rt::date(6, 10, 2025), 0}, {rt::date(3, 1, 2025), 0},
                                   {mar(1), 1}, {rt::date(2, 28, 2025), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(rt::dayText(c.absence));
    TearDown();
    SetUp();
    vars({{"ValAusPrimV", "S"}, {"TipAuPrim", "EN"}});
    test::conceptVariable("0700", "Agrup_Cpt_AUPrim", "AUS", "Ag");
    APT.clear();
    APT.AUSENCIA = "EN";
    APT.CONCEPTO = "0090";
    ASSERT_EQ(APT.add(), data::kNoError);
    test::groupingMember("AUS", "0090");
    APE.clear();
    APE.EMPLEADO = "E1";
    APE.AUSENCIA = "EN";
    APE.F_INI = c.absence;
    APE.HORAS = 8;
    APE.HRS_DIA = 8;
    ASSERT_EQ(APE.add(), data::kNoError);
    addVacation({.leave = mar(1), .back = mar(16)});
    LQ034();
    EXPECT_EQ(GLO.W_PRIMA_V, c.premium);
    expectMovements({{"0700", 120, 600000}});
  }
}

// "PagPrimPVac" "F", "TopeDiasPrim" not set (7): a spell in state "1" with 4 days taken before
// and 3 in time gets the premium (4 + 3 = 7); one with 7 days taken before does not; a spell in
// state "3" (paid in money, "PagVaDi" "S", 5 days: 40 h) never does.
TEST_F(Lq034Test, ThePremiumByTheDaysOfTheYear) {
  struct Case {
    VacRow record;
    int premium;
    double hours;
  };
  const std::vector<Case> cases = {
      {{.leave = mar(2), .back = mar(5), .daysTaken = 4, .daysInTime = 3}, 1, 24},
      {{.leave = mar(2), .back = mar(5), .daysTaken = 7, .daysInTime = 3}, 0, 24},
      {{.leave = mar(2), .back = mar(5), .state = "3", .daysInTime = 10, .money = "1",
        .moneyDays = 5},
       0, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.daysTaken);
    TearDown();
    SetUp();
    vars({{"PagPrimPVac", "F"}});
    if (c.record.state == std::string("3")) vars({{"PagVaDi", "S"}});
    addVacation(c.record);
    LQ034();
    EXPECT_EQ(GLO.W_PRIMA_V, c.premium);
    expectMovements({{"0700", c.hours, c.hours * 5000}});
  }
}

// Payment through another concept, 0710:
//   "S" for a spell of 2025 (earlier than the run's year): 120 h, 600,000 under 0710 only;
//   "S" for a spell of 2026: only under 0700;
//   "UN" with the count "UN" over 2-16 March: the two days after the last working day (14 and
//   15 March), 16 h x 5,000 = 80,000 under 0710, and the spell's 96 h, 480,000 under 0700.
TEST_F(Lq034Test, PaymentThroughAnotherConcept) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> variables;
    VacRow record;
    std::vector<test::WantedMovement> want;
  };
  const std::vector<Case> cases = {
      {"S earlier year", {{"PVacConsOtrCpt", "S"}, {"OtroCpt", "0710"}},
       {.year = 2025, .leave = mar(1), .back = mar(16)}, {{"0710", 120, 600000}}},
      {"S this year", {{"PVacConsOtrCpt", "S"}, {"OtroCpt", "0710"}},
       {.leave = mar(1), .back = mar(16)}, {{"0700", 120, 600000}}},
      {"UN", {{"PVacConsOtrCpt", "UN"}, {"OtroCpt", "0710"}, {"OperacionDia", "UN"},
              {"TipoDia", "N"}},
       {.leave = mar(2), .back = mar(16)}, {{"0710", 16, 80000}, {"0700", 96, 480000}}},
      {"no other concept", {{"PVacConsOtrCpt", "S"}}, {.year = 2025, .leave = mar(1),
       .back = mar(16)}, {{"0700", 120, 600000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    vars(c.variables);
    addVacation(c.record);
    LQ034();
    expectMovements(c.want);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0700");
    EXPECT_EQ(GLO.TAB_C.Tipo.trim(), "1");
  }
}

// A fixed day for the pending novelty's number: 28 December 2026.
struct FixedClock : rt::Clock {
  rt::Day today() const override { return rt::date(12, 28, 2026); }
  rt::Time now() const override { return rt::makeTime(10, 0, 0); }
};

struct PendingNovelty {
  std::string employee, number, reference, conceptCode;
  double hours = 0, value = 0;
  rt::Day date = 0;
};

std::vector<PendingNovelty> pendingNovelties() {
  std::vector<PendingNovelty> out;
  NVP_Table reader;
  int rc = reader.sql("SELECT * FROM NVP ORDER BY NVP.EMPLEADO, NVP.NUMERO");
  while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
    out.push_back({reader.EMPLEADO.trim(), reader.NUMERO.trim(), reader.N_PRESTAMO.trim(),
                   reader.CONCEPTO.trim(), reader.HORAS, reader.VALOR, reader.F_P_LIQ});
  return out;
}

// "PD" for a spell that returns after the period: leaving on Monday 30 March, back on Monday
// 13 April, counted "UN": 14 days, 112 h, less the weekend 11-12 April after the last working
// day (Friday 10 April): 96 h, 480,000 under 0700; the 16 h (80,000) go to a pending novelty of
// 0710 dated on the last vacation day, 12 April, numbered 26 (this year) and the module TNNP's
// next consecutive, 123: 26000123. A second run replaces it (26000124); another employee's
// novelty of the same concept, period and day stays.
TEST_F(Lq034Test, DaysAfterThePeriodBecomeAPendingNoveltyThatARerunReplaces) {
  FixedClock clock;
  rt::setClock(&clock);
  vars({{"PVacConsOtrCpt", "PD"}, {"OtroCpt", "0710"}, {"OperacionDia", "UN"},
        {"TipoDia", "N"}});
  test::exec("INSERT INTO CNS (MODULO_, CONSECUTIVO) VALUES ('TNNP', 122)");
  test::exec("INSERT INTO NVP (TIPO_NOM, CLASE_NOM, NUMERO, ANO, MES, PERIODO, EMPLEADO, "
             "CONCEPTO, VALOR, F_P_LIQ) VALUES ('M', 'N', '26000001', '2026', '03', '01', 'E2', "
             "'0710', 1, '20260412')");
  addVacation({.leave = mar(30), .back = apr(13)});
  LQ034();
  expectMovements({{"0700", 96, 480000}});
  auto rows = pendingNovelties();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].employee, "E1");
  EXPECT_EQ(rows[0].number, "26000123");
  EXPECT_EQ(rows[0].reference, "26000123");
  EXPECT_EQ(rows[0].conceptCode, "0710");
  EXPECT_DOUBLE_EQ(rows[0].hours, 16);
  EXPECT_DOUBLE_EQ(rows[0].value, 80000);
  EXPECT_EQ(rows[0].date, apr(12));
  EXPECT_EQ(rows[1].employee, "E2");
  // The run again.
  test::exec("DELETE FROM MLQ");
  LQ034();
  rows = pendingNovelties();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].number, "26000124");
  EXPECT_EQ(rows[1].employee, "E2");
  EXPECT_EQ(rows[1].number, "26000001");
  rt::setClock(nullptr);
}

// A pending novelty the database cannot take: the spell's own movement is not held back by it,
// but the failure is traced whatever the debug settings and reported to the run as a message.
TEST_F(Lq034Test, APendingNoveltyThatCannotBeRecordedIsReported) {
  vars({{"PVacConsOtrCpt", "PD"}, {"OtroCpt", "0710"}, {"OperacionDia", "UN"},
        {"TipoDia", "N"}});
  test::exec("DROP TABLE NVP");
  addVacation({.leave = mar(30), .back = apr(13)});
  LQ034();
  EXPECT_EQ(tracesWith(" LQ034 NOVEDAD PENDIENTE NO GRABADA "), 1);
  EXPECT_EQ(tracesWith(" LQ034 ERROR SQL "), 1);
}

// The database refuses the new pending novelty (a trigger): the earlier run's row stays (the
// removal and the add are one piece of work), the failure is traced whatever the debug settings
// and given to the run as a message.
TEST_F(Lq034Test, APendingNoveltyTheDatabaseRefusesLeavesTheEarlierOne) {
  vars({{"PVacConsOtrCpt", "PD"}, {"OtroCpt", "0710"}, {"OperacionDia", "UN"},
        {"TipoDia", "N"}});
  test::exec("INSERT INTO NVP (TIPO_NOM, CLASE_NOM, NUMERO, ANO, MES, PERIODO, EMPLEADO, "
             "CONCEPTO, VALOR, F_P_LIQ) VALUES ('M', 'N', '26000001', '2026', '03', '01', 'E1', "
             "'0710', 1, '20260412')");
  test::exec("CREATE TRIGGER refuse BEFORE INSERT ON NVP BEGIN SELECT RAISE(ABORT, 'no'); END");
  addVacation({.leave = mar(30), .back = apr(13)});
  LQ034();
  const auto rows = pendingNovelties();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].number, "26000001");
  EXPECT_EQ(tracesWith(" LQ034 NOVEDAD PENDIENTE NO GRABADA "), 1);
  EXPECT_EQ(tracesWith(" MENSAJE E1 Novedad pendiente de vacaciones no grabada"), 1);
}

// Days in money are hours by the salary-history factor only: with a half-time working day and
// "AplicFactJor" blank, 5 days x 8 = 40 h (200,000); with "AplicFactJor" "S", 20 h.
TEST_F(Lq034Test, MoneyDaysTakeTheWorkingDayFactorOnlyUnderAplicFactJor) {
  for (const auto& [rule, hours] :
       std::vector<std::pair<const char*, double>>{{"", 40}, {"S", 20}}) {
    SCOPED_TRACE(rule);
    TearDown();
    SetUp();
    halfTime();
    vars({{"PagVaDi", "S"}});
    if (*rule != '\0') vars({{"AplicFactJor", rule}});
    addVacation({.leave = mar(2), .back = mar(16), .money = "1", .moneyDays = 5});
    LQ034();
    expectMovements({{"0700", hours, hours * 5000}});
    EXPECT_EQ(MOD.INDDINERO.trim(), "1");
    EXPECT_EQ(GLO.IND_DINERO.trim(), "1");
    EXPECT_DOUBLE_EQ(GLO.DIAS_DIN, 5);
  }
}

// With vacation activity and a restriction procedure named, the spell goes through the
// restriction layer: a code that names no restriction procedure forbids the posting.
TEST_F(Lq034Test, TheSpellIsPostedThroughTheRestrictionLayer) {
  GLO.W_VAC = 2;
  GLO.TAB_C.Pol_Restric = "RTXXX";
  addVacation({.leave = mar(1), .back = mar(16)});
  LQ034();
  EXPECT_TRUE(postedMovements().empty());
}

// Who the spell is valued for (1-16 March, 120 h):
//   an integral salary without "PagSalInt" "S": not valued, nothing posted; with it: 600,000;
//   with "Fact_Pres" "S" as well, raised by his benefit factor 30: 5,000 x 1.3 = 6,500 an hour,
//   780,000;
//   a concept of the employee grouping TURNO, datum A, for an employee of datum B: valued as
//   another type, 5,000 + 5,000 x 1.5 / 12 = 5,625 an hour, 675,000; of datum A: 600,000.
TEST_F(Lq034Test, TheEmployeeAndHisGroupingDecideTheRate) {
  struct Case {
    const char* name;
    bool integral;
    std::vector<std::pair<std::string, std::string>> variables;
    const char* datum;
    std::vector<test::WantedMovement> want;
  };
  const std::vector<Case> cases = {
      {"integral", true, {}, "", {}},
      {"integral, PagSalInt", true, {{"PagSalInt", "S"}}, "", {{"0700", 120, 600000}}},
      {"integral, Fact_Pres", true, {{"PagSalInt", "S"}, {"Fact_Pres", "S"}}, "",
       {{"0700", 120, 780000}}},
      {"another datum", false, {}, "B", {{"0700", 120, 675000}}},
      {"the datum", false, {}, "A", {{"0700", 120, 600000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.integral) {
      VSY.REL_SALIN = "INTEGRAL";
      EMP.REL_LABORAL = "INTEGRAL";
      EMP.FACT_PREST = 30;
    }
    if (*c.datum != '\0') {
      GLO.TAB_C.Agrup_Trab = "TURNO";
      GLO.TAB_C.Dato = "A";
      OGR.clear();
      OGR.OFICIO = "E1";
      OGR.AGRUPACION = "TURNO";
      OGR.DATO = c.datum;
      ASSERT_EQ(OGR.add(), data::kNoError);
    }
    vars(c.variables);
    addVacation({.leave = mar(1), .back = mar(16)});
    LQ034();
    expectMovements(c.want);
  }
}

// The module figures add up over the employee's LQ034 concepts: two concepts of the premium
// per period ("PrimaxPrd" "S", "PagPrimPVac" "S") each count the first spell of the year once.
TEST_F(Lq034Test, TwoVacationConceptsAddTwiceToTheModuleFigures) {
  vars({{"PrimaxPrd", "S"}, {"PagPrimPVac", "S"}});
  vars({{"PrimaxPrd", "S"}, {"PagPrimPVac", "S"}}, "0701");
  addVacation({.leave = mar(1), .back = mar(16)});
  LQ034();
  EXPECT_DOUBLE_EQ(MOD.NVACTOM, 1);
  GLO.TAB_C.Concepto = "0701";
  LQ034();
  EXPECT_DOUBLE_EQ(MOD.NVACTOM, 2);
  expectMovements({{"0700", 120, 600000}, {"0701", 120, 600000}});
  // The vacation days are the spells' own, not added per concept.
  EXPECT_DOUBLE_EQ(GLO.DIAS_VR, 15);
}

// "GrbHrs" "N": the value without hours; "P" with "DiasPagar" 0: no hours either.
TEST_F(Lq034Test, GrbHrsChoosesTheHoursPosted) {
  for (const char* rule : {"N", "P"}) {
    SCOPED_TRACE(rule);
    TearDown();
    SetUp();
    vars({{"GrbHrs", rule}});
    addVacation({.leave = mar(1), .back = mar(16)});
    LQ034();
    expectMovements({{"0700", 0, 600000}});
  }
}

// Values reported for the concept (10 h, 30,000) are posted as they stand, and no spell is
// paid; with "Valoriza" "S" the reported hours are valued again: 10 x 5,000 = 50,000.
TEST_F(Lq034Test, ReportedValuesArePostedAndValuedAgainUnderValoriza) {
  for (const char* valoriza : {"", "S"}) {
    SCOPED_TRACE(valoriza);
    TearDown();
    SetUp();
    if (*valoriza != '\0') vars({{"Valoriza", valoriza}});
    reported(10, 30000);
    addVacation({.leave = mar(1), .back = mar(16)});
    LQ034();
    expectMovements({{"0700", 10, *valoriza == '\0' ? 30000.0 : 50000.0}});
    GLO.TAB_N.free();
  }
  // Not under "Npag" "S": the concept is not liquidated by this procedure at all.
  TearDown();
  SetUp();
  vars({{"Npag", "S"}});
  reported(10, 30000);
  LQ034();
  EXPECT_TRUE(postedMovements().empty());
}

// Nothing is paid: an employee without records (the module figures keep their values), "Npag"
// "S", a flexible-salary control on a fixed salary, the records that cannot be read (one trace
// row, the stop box's).
TEST_F(Lq034Test, NothingIsPaidWhenTheConceptCannotOrMayNotBe) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> variables;
    bool records;
    const char* trace;
  };
  const std::vector<Case> cases = {
      {"no records", {}, false, ""},
      {"Npag", {{"Npag", "S"}}, true, ""},
      {"CtrolFlexible", {{"CtrolFlexible", "S"}}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    MOD.NVACTOM = 2;
    vars(c.variables);
    if (c.records) addVacation({.leave = mar(1), .back = mar(16)});
    LQ034();
    EXPECT_TRUE(postedMovements().empty());
    EXPECT_EQ(MOD.NVACTOM, 2);
    if (*c.trace != '\0') {
      EXPECT_EQ(tracesWith(c.trace), 1);
    }
  }
  TearDown();
  SetUp();
  test::exec("DROP TABLE VAC");
  LQ034();
  EXPECT_TRUE(postedMovements().empty());
  EXPECT_EQ(tracesWith(" LQ034 ERROR SQL "), 1);
}

}  // namespace
}  // namespace tobra::concepts::test_vacations
