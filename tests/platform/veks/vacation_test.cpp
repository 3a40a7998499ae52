// Vacation state of the employee for the period: the state of each spell by its position and
// by whether it is paid with this payroll, several spells, the date vector of a spell and the
// money flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/vacation.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"
#include "support/db_fixture.h"

namespace tobra::veks {
namespace {

rt::Day d(int month, int day) { return rt::date(month, day, 2024); }

// The run: July 2024 (1st to 31st), payroll period 2024/07/01, 30 days a period.
struct VacRow {
  const char* employee = "E1";
  int year = 2024;
  int sequence = 1;
  rt::Day leave = 0;       // F_SAL_R
  rt::Day back = 0;        // F_REG_R
  const char* state = "1";  // ESTADO
  const char* locked = "";  // INDPER
  const char* payYear = "";
  const char* payMonth = "";
  const char* payPeriod = "";
  const char* money = "";  // IND_DINERO
  rt::Day moneyFrom = 0;
  rt::Day moneyTo = 0;
};

class VeksVacation : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    EMP.clear();
    EMP.EMPLEADO = "E1";
    TNM.clear();
    TNM.DIAS_P = 30;
    GLO.F_INICIAL = d(7, 1);
    GLO.F_FINAL = d(7, 31);
    GLO.ANO = "2024";
    GLO.MES = "07";
    GLO.PRD = "01";
    GLO.TIPO_NOM = "01";
    GLO.CLASE_NOM = "MEN";
  }
  void exec(const std::string& sql) {
    std::string error;
    ASSERT_TRUE(data::connection()->exec(sql, error)) << error;
  }
  void records(const std::vector<VacRow>& rows) {
    exec("DELETE FROM VAC");
    static thread_local VAC_Table writer;
    for (const VacRow& r : rows) {
      writer.clear();
      writer.EMPLEADO = r.employee;
      writer.ANO = r.year;
      writer.CNS = static_cast<std::int16_t>(r.sequence);
      writer.F_SAL_R = r.leave;
      writer.F_REG_R = r.back;
      writer.ESTADO = r.state;
      writer.INDPER = r.locked;
      writer.ANOP = r.payYear;
      writer.MESP = r.payMonth;
      writer.PRDP = r.payPeriod;
      writer.IND_DINERO = r.money;
      writer.F_ID = r.moneyFrom;
      writer.F_FD = r.moneyTo;
      ASSERT_EQ(writer.add(), data::kNoError);
    }
  }
  // The state of the employee before each call: something the call must overwrite.
  static void dirtyState() {
    GLO.W_VAC = 77;
    GLO.F_SAL_R = 1;
    GLO.F_REG_R = 1;
    GLO.IND_DINERO = "X";
  }
  GLOQVAC_Queue spells;
};

TEST_F(VeksVacation, StateByPositionAndPayment) {
  struct Case {
    const char* name;
    VacRow row;
    std::uint8_t state;  // 0: not a spell of the period
  };
  // Due = ESTADO "1" and not locked to another payment period; prior = paid ("2") or locked
  // elsewhere. The period end plus one period of 30 days is 30 August.
  const VacRow lockedHere{.locked = "1", .payYear = "2024", .payMonth = "07", .payPeriod = "01"};
  auto with = [](VacRow r, rt::Day leave, rt::Day back, const char* state = "1") {
    r.leave = leave;
    r.back = back;
    r.state = state;
    return r;
  };
  const VacRow lockedElsewhere{.locked = "1", .payYear = "2024", .payMonth = "08", .payPeriod = "01"};
  const VacRow paidJune{.payYear = "2024", .payMonth = "06", .payPeriod = "02"};
  const VacRow lockedJune{.locked = "1", .payYear = "2024", .payMonth = "06", .payPeriod = "02"};
  const VacRow paidAugust{.payYear = "2024", .payMonth = "08", .payPeriod = "01"};
  const VacRow paidNoPeriod{.payYear = "2024", .payMonth = "06"};
  const VacRow paidMay{.payYear = "2024", .payMonth = "05", .payPeriod = "01"};
  // The calendar of this fixture has no period after July's: "the next period" ends one period
  // of 30 days after the run's end, 30 August (CalendarsNextPeriod has a calendar).
  const std::vector<Case> cases{
      // Leaves after the period.
      {"due, leaves within the next period", with({}, d(8, 10), d(8, 25)), 2},
      {"due, leaves on the last day of the next period", with({}, d(8, 30), d(9, 14)), 2},
      {"due, leaves beyond the next period", with({}, d(8, 31), d(9, 15)), 0},
      // Locked to this period, a leave beyond the next period is still no spell of it: the
      // period pays the days before a leave in advance only as far as its next period (this case
      // was 2 while a lock made any distance an advance).
      {"due, leaves later but locked to this period", with(lockedHere, d(10, 1), d(10, 16)), 0},
      {"prior, leaves after the period", with({}, d(8, 10), d(8, 25), "2"), 0},
      // Leaves in the period, returns after it.
      {"due, leaves in it, back after it", with({}, d(7, 20), d(8, 5)), 2},
      {"prior, leaves in it, back after it", with({}, d(7, 20), d(8, 5), "2"), 4},
      {"prior, last vacation day on the period end", with({}, d(7, 20), d(8, 1), "2"), 4},
      // Paid by an earlier period (its payment period before 2024/07/01): the days before the
      // leave went with it, so the spell is on vacation for this period.
      {"paid in June, leaves in it, back after it", with(paidJune, d(7, 20), d(8, 5), "2"), 1},
      {"locked to June, leaves in it, back after it", with(lockedJune, d(7, 20), d(8, 5)), 1},
      // Paid in May (no row in the calendar: May's end, 31 May, plus 30 days is 30 June), whose
      // next period did not reach a leave on 20 July: the days before it are paid here.
      {"paid in May, leaves in July, back after it", with(paidMay, d(7, 20), d(8, 5), "2"), 4},
      {"paid with a later period, leaves in it", with(paidAugust, d(7, 20), d(8, 5), "2"), 4},
      {"paid, payment period blank in part", with(paidNoPeriod, d(7, 20), d(8, 5), "2"), 4},
      // Away the whole period.
      {"due, away the whole period", with({}, d(6, 25), d(8, 5)), 2},
      {"prior, away the whole period", with({}, d(6, 25), d(8, 5), "2"), 1},
      {"prior, exactly the period", with({}, d(7, 1), d(8, 1), "2"), 1},
      // Left before, returns in the period.
      {"due, back in the period", with({}, d(6, 20), d(7, 10)), 2},
      {"prior, back in the period", with({}, d(6, 20), d(7, 10), "2"), 3},
      {"prior, last vacation day on the period start", with({}, d(6, 20), d(7, 2), "2"), 3},
      // Wholly inside.
      {"due, wholly inside", with({}, d(7, 8), d(7, 22)), 2},
      {"prior, wholly inside", with({}, d(7, 8), d(7, 22), "2"), 5},
      {"prior, from the period start", with({}, d(7, 1), d(7, 15), "3"), 5},
      {"registered but locked to another period", with(lockedElsewhere, d(7, 8), d(7, 22)), 5},
      // Ended before the period.
      {"due, enjoyed before the period", with({}, d(6, 1), d(6, 16)), 0},
      {"due, enjoyed before, locked to this period", with(lockedHere, d(6, 1), d(6, 16)), 7},
      {"locked to another period, enjoyed before", with(lockedElsewhere, d(6, 1), d(6, 16)), 0},
      {"prior, back on the period start", with({}, d(6, 20), d(7, 1), "2"), 0},
      // Records that are no spell at all.
      {"blank state does not count", with({}, d(7, 8), d(7, 22), ""), 0},
      {"no leave date", with({}, 0, d(7, 22)), 0},
      {"return not after the leave", with({}, d(7, 8), d(7, 8)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    records({c.row});
    dirtyState();
    O_VACACI(spells);
    EXPECT_EQ(GLO.W_VAC, c.state);
    EXPECT_EQ(GLO.F_SAL_R, c.state != 0 ? c.row.leave : 0);
    EXPECT_EQ(GLO.F_REG_R, c.state != 0 ? c.row.back : 0);
    EXPECT_EQ(GLO.IND_DINERO, "0");
    ASSERT_EQ(spells.records(), c.state != 0 ? 1u : 0u);
    if (c.state != 0) {
      ASSERT_EQ(spells.get(1), 0);
      EXPECT_EQ(spells.W_VAC, c.state);
      EXPECT_EQ(spells.RECORD.F_SAL_R, c.row.leave);
      EXPECT_EQ(spells.RECORD.ESTADO, c.row.state);
    }
  }
}

// The next period is the payroll calendar's: a July run of a monthly calendar reaches 31 August
// (August's end), a first half of July reaches the second half's end, 31 July. A record paid by
// an earlier period is "on vacation" (1) in the period of its leave only when that period's next
// period reached the leave, else the days before the leave are owed there (4). The fallback
// without a following row is the same everywhere: the period's end (the calendar row's, else the
// run's end, or the paying period's month end) plus TNM:DIAS_P.
TEST_F(VeksVacation, CalendarsNextPeriod) {
  exec("DELETE FROM CPR");
  exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES "
       "('01', 'MEN', '2024', '05', '01', '20240501', '20240531'), "
       "('01', 'MEN', '2024', '06', '01', '20240601', '20240630'), "
       "('01', 'MEN', '2024', '07', '01', '20240701', '20240731'), "
       "('01', 'MEN', '2024', '08', '01', '20240801', '20240831'), "
       "('02', 'QUI', '2024', '07', '01', '20240701', '20240715'), "
       "('02', 'QUI', '2024', '07', '02', '20240716', '20240731')");
  invalidateRunCaches();
  struct Case {
    const char* name;
    const char* type;
    const char* cls;
    const char* period;
    rt::Day periodEnd;
    VacRow row;
    std::uint8_t state;
  };
  auto due = [](rt::Day leave, rt::Day back) {
    VacRow r;
    r.leave = leave;
    r.back = back;
    return r;
  };
  auto paid = [](const char* month, rt::Day leave, rt::Day back) {
    VacRow r;
    r.leave = leave;
    r.back = back;
    r.state = "2";
    r.payYear = "2024";
    r.payMonth = month;
    r.payPeriod = "01";
    return r;
  };
  const std::vector<Case> cases{
      {"monthly: 31 August is in August", "01", "MEN", "01", d(7, 31), due(d(8, 31), d(9, 15)), 2},
      {"monthly: 1 September is not", "01", "MEN", "01", d(7, 31), due(d(9, 1), d(9, 16)), 0},
      {"first half: 31 July is in the second half", "02", "QUI", "01", d(7, 15),
       due(d(7, 31), d(8, 15)), 2},
      {"first half: 1 August is not (15 July + 30 days would reach it)", "02", "QUI", "01", d(7, 15),
       due(d(8, 1), d(8, 16)), 0},
      {"second half: no following row, 31 July + 30 days", "02", "QUI", "02", d(7, 31),
       due(d(8, 30), d(9, 14)), 2},
      {"second half: no following row, 31 August beyond it", "02", "QUI", "02", d(7, 31),
       due(d(8, 31), d(9, 15)), 0},
      {"paid in June, whose next period is July", "01", "MEN", "01", d(7, 31),
       paid("06", d(7, 20), d(8, 5)), 1},
      {"paid in May, whose next period is June", "01", "MEN", "01", d(7, 31),
       paid("05", d(7, 20), d(8, 5)), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GLO.TIPO_NOM = c.type;
    GLO.CLASE_NOM = c.cls;
    GLO.PRD = c.period;
    GLO.F_FINAL = c.periodEnd;
    records({c.row});
    O_VACACI(spells);
    EXPECT_EQ(GLO.W_VAC, c.state);
  }
}

TEST_F(VeksVacation, SeveralSpellsInLeaveOrder) {
  records({
      // Read first (year 2023), but it leaves later: due, leaves in July, back in August -> 2.
      {.year = 2023, .sequence = 2, .leave = d(7, 22), .back = d(8, 10)},
      // Paid earlier, back on 5 July -> 3.
      {.year = 2024, .sequence = 1, .leave = d(6, 20), .back = d(7, 5), .state = "2"},
      // Paid and enjoyed in May: no spell of July.
      {.year = 2024, .sequence = 2, .leave = d(5, 2), .back = d(5, 17), .state = "2"},
      // Another employee.
      {.employee = "E2", .leave = d(7, 8), .back = d(7, 22)},
  });
  VAC.clear();
  VAC.EMPLEADO = "CALLER";
  dirtyState();
  O_VACACI(spells);
  O_VACACI(spells);  // a second call starts from an empty queue
  EXPECT_EQ(GLO.W_VAC, 9);
  EXPECT_EQ(GLO.F_SAL_R, d(6, 20));  // the first spell's leave
  EXPECT_EQ(GLO.F_REG_R, d(8, 10));  // the last spell's return
  ASSERT_EQ(spells.records(), 2u);
  ASSERT_EQ(spells.get(1), 0);
  EXPECT_EQ(spells.W_VAC, 3);
  EXPECT_EQ(spells.RECORD.ANO, 2024);
  EXPECT_EQ(spells.VECTORFECHA[0].FECHA, d(6, 20));  // max(min(1 Jul, 20 Jun), 31 May)
  EXPECT_EQ(spells.VECTORFECHA[0].WVAC, "3");
  ASSERT_EQ(spells.get(2), 0);
  EXPECT_EQ(spells.W_VAC, 2);
  EXPECT_EQ(spells.RECORD.ANO, 2023);
  EXPECT_EQ(VAC.EMPLEADO, "CALLER");  // the caller's buffer did not move
  // One vector for both spells, from the first spell's leave: 20 June .. 4 July the returning
  // spell's days ("3"), 5 .. 21 July days to pay, 22 July .. 9 August the leaving spell's ("2"),
  // from 10 August days to pay again.
  struct Slot {
    std::size_t index;
    rt::Day day;
    const char *normal, *vacation, *state;
  };
  const std::vector<Slot> slots{
      {0, d(6, 20), "", "V", "3"},  {14, d(7, 4), "", "V", "3"}, {15, d(7, 5), "N", "", ""},
      {31, d(7, 21), "N", "", ""},  {32, d(7, 22), "", "V", "2"}, {50, d(8, 9), "", "V", "2"},
      {51, d(8, 10), "N", "", ""},
  };
  for (std::size_t spell = 1; spell <= 2; ++spell) {
    ASSERT_EQ(spells.get(spell), 0);
    for (const Slot& s : slots) {
      SCOPED_TRACE(std::to_string(spell) + " " + std::to_string(s.index));
      EXPECT_EQ(spells.VECTORFECHA[s.index].FECHA, s.day);
      EXPECT_EQ(spells.VECTORFECHA[s.index].NORMAL, s.normal);
      EXPECT_EQ(spells.VECTORFECHA[s.index].VACACIONES, s.vacation);
      EXPECT_EQ(spells.VECTORFECHA[s.index].WVAC, s.state);
    }
  }
}

// The walk over several spells: each step sees its spell's dates and state in the globals, in
// queue order; afterwards the state is 9 again and the dates are the last spell's. Without a
// spells queue no step runs and the state is still set back to 9.
TEST_F(VeksVacation, EachSpellLoadedInTurn) {
  records({{.sequence = 1, .leave = d(6, 20), .back = d(7, 5), .state = "2"},   // 3
           {.sequence = 2, .leave = d(7, 22), .back = d(8, 10)}});              // 2
  O_VACACI(spells);
  ASSERT_EQ(GLO.W_VAC, 9);
  setSpellsQueue(&spells);
  std::vector<std::vector<long>> seen;
  forEachSpell([&](std::size_t number, const GLOQVAC_Entry& spell) {
    seen.push_back({static_cast<long>(number), GLO.F_SAL_R, GLO.F_REG_R, GLO.W_VAC,
                    spell.RECORD.CNS});
  });
  EXPECT_EQ(seen, (std::vector<std::vector<long>>{{1, d(6, 20), d(7, 5), 3, 1},
                                                  {2, d(7, 22), d(8, 10), 2, 2}}));
  EXPECT_EQ(GLO.W_VAC, 9);
  EXPECT_EQ(GLO.F_SAL_R, d(7, 22));
  EXPECT_EQ(GLO.F_REG_R, d(8, 10));

  setSpellsQueue(nullptr);
  GLO.W_VAC = 2;
  int steps = 0;
  forEachSpell([&](std::size_t, const GLOQVAC_Entry&) { ++steps; });
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(GLO.W_VAC, 9);
}

TEST_F(VeksVacation, DateVectorOfASpell) {
  // Paid earlier, wholly inside July (state 5): vacation 8..21 July, back on the 22nd; money
  // days 25..27 July; paid in June 2024, before the run's month.
  records({{.leave = d(7, 8), .back = d(7, 22), .state = "2", .payYear = "2024",
            .payMonth = "06", .money = "1", .moneyFrom = d(7, 25), .moneyTo = d(7, 27)}});
  O_VACACI(spells);
  ASSERT_EQ(spells.get(1), 0);
  ASSERT_EQ(spells.W_VAC, 5);
  const auto& v = spells.VECTORFECHA;
  struct Slot {
    std::size_t index;
    rt::Day day;
    const char *normal, *vacation, *state, *money;
  };
  // D0 = max(min(1 Jul, 8 Jul), 1 Jul - 31) = 1 July; slot i is 1 July + i.
  const std::vector<Slot> slots{
      {0, d(7, 1), "N", "", "", ""},     {6, d(7, 7), "N", "", "", ""},
      {7, d(7, 8), "", "V", "5", ""},    {20, d(7, 21), "", "V", "5", ""},
      {21, d(7, 22), "N", "", "", ""},   {23, d(7, 24), "N", "", "", ""},
      {24, d(7, 25), "N", "", "", "1"},  {26, d(7, 27), "N", "", "", "1"},
      {27, d(7, 28), "N", "", "", ""},   {89, d(9, 28), "N", "", "", ""},
  };
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.index);
    EXPECT_EQ(v[s.index].FECHA, s.day);
    EXPECT_EQ(v[s.index].NORMAL, s.normal);
    EXPECT_EQ(v[s.index].VACACIONES, s.vacation);
    EXPECT_EQ(v[s.index].WVAC, s.state);
    EXPECT_EQ(v[s.index].DINERO, s.money);
    EXPECT_EQ(v[s.index].COLA, "1");  // "202406" < "202407"
  }
  int vacationDays = 0;
  for (const auto& slot : v) vacationDays += slot.VACACIONES == "V" ? 1 : 0;
  EXPECT_EQ(vacationDays, 14);  // 8..21 July
}

TEST_F(VeksVacation, VectorStartAndTail) {
  struct Case {
    const char* name;
    VacRow row;
    rt::Day first;     // VECTORFECHA[0].FECHA
    const char* tail;  // COLA
  };
  const std::vector<Case> cases{
      // Left on 1 April, back on 10 July (prior -> 3): the vector starts 31 days before the
      // period, 31 May, already on vacation.
      {"long spell: 31 days before the period", {.leave = d(4, 1), .back = d(7, 10), .state = "2"},
       d(5, 31), "0"},
      {"leaves after the period: the period start",
       {.leave = d(8, 10), .back = d(8, 25), .payYear = "2024", .payMonth = "07"}, d(7, 1), "0"},
      {"pay month later than the run's",
       {.leave = d(7, 8), .back = d(7, 22), .state = "2", .payYear = "2024", .payMonth = "08"},
       d(7, 1), "0"},
      {"pay year earlier",
       {.leave = d(7, 8), .back = d(7, 22), .state = "2", .payYear = "2023", .payMonth = "12"},
       d(7, 1), "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    records({c.row});
    O_VACACI(spells);
    ASSERT_EQ(spells.get(1), 0);
    EXPECT_EQ(spells.VECTORFECHA[0].FECHA, c.first);
    EXPECT_EQ(spells.VECTORFECHA[0].COLA, c.tail);
    EXPECT_EQ(spells.VECTORFECHA[89].COLA, c.tail);
  }
  // The long spell: 31 May .. 9 July on vacation, 10 July back at work.
  records({cases[0].row});
  O_VACACI(spells);
  ASSERT_EQ(spells.get(1), 0);
  EXPECT_EQ(spells.VECTORFECHA[0].VACACIONES, "V");
  EXPECT_EQ(spells.VECTORFECHA[0].WVAC, "3");
  EXPECT_EQ(spells.VECTORFECHA[39].FECHA, d(7, 9));
  EXPECT_EQ(spells.VECTORFECHA[39].VACACIONES, "V");
  EXPECT_EQ(spells.VECTORFECHA[40].NORMAL, "N");
}

TEST_F(VeksVacation, MoneyFlag) {
  struct Case {
    const char* name;
    VacRow row;
    const char* money;
  };
  const std::vector<Case> cases{
      {"money days in the period, paid record, no time",
       {.state = "2", .money = "1", .moneyFrom = d(7, 25), .moneyTo = d(7, 27)}, "1"},
      {"money days meet the period on its last day",
       {.state = "2", .money = "1", .moneyFrom = d(7, 31), .moneyTo = d(8, 5)}, "1"},
      {"money days before the period, paid record",
       {.state = "2", .money = "1", .moneyFrom = d(6, 10), .moneyTo = d(6, 12)}, "0"},
      {"money days after the period, paid record",
       {.state = "2", .money = "1", .moneyFrom = d(8, 1), .moneyTo = d(8, 5)}, "0"},
      {"money days before the period, due record",
       {.state = "1", .money = "1", .moneyFrom = d(6, 10), .moneyTo = d(6, 12)}, "1"},
      {"dates in the period without the money mark",
       {.state = "2", .money = "", .moneyFrom = d(7, 25), .moneyTo = d(7, 27)}, "0"},
      {"blank state does not count",
       {.state = "", .money = "1", .moneyFrom = d(7, 25), .moneyTo = d(7, 27)}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    records({c.row});
    dirtyState();
    O_VACACI(spells);
    EXPECT_EQ(GLO.IND_DINERO, c.money);
    EXPECT_EQ(spells.records(), 0u);  // a money-only record adds no spell
    EXPECT_EQ(GLO.W_VAC, 0);
  }
  records({});
  dirtyState();
  O_VACACI(spells);
  EXPECT_EQ(GLO.IND_DINERO, "0");
}

TEST_F(VeksVacation, RecordLayout) {
  std::vector<std::string> columns;
  std::string error;
  int number = 0;
  auto st = data::connection()->prepare("PRAGMA table_info(VAC)", error, number);
  while (st && st->step() == data::StepResult::Row)
    columns.push_back(st->column(1).s + ":" + st->column(2).s);
  ASSERT_EQ(columns.size(), 73u);
  EXPECT_EQ(columns[0], "CNSVAC:INTEGER");
  // Year and sequence are numbers (ordered as numbers); the payment period is text.
  EXPECT_EQ(columns[2], "ANO:INTEGER");
  EXPECT_EQ(columns[3], "CNS:INTEGER");
  EXPECT_EQ(columns[31].substr(0, 5), "ANOP:");
  EXPECT_NE(columns[31], "ANOP:INTEGER");
  EXPECT_EQ(columns[72].substr(0, 8), "HRS_DIA:");
}

TEST_F(VeksVacation, UnreadableRecordsAreTracedAndLeaveNoVacation) {
  exec("DROP TABLE VAC");
  dirtyState();
  O_VACACI(spells);
  EXPECT_EQ(GLO.W_VAC, 0);
  EXPECT_EQ(GLO.F_SAL_R, 0);
  EXPECT_EQ(GLO.F_REG_R, 0);
  EXPECT_EQ(spells.records(), 0u);
  const auto rows = traceRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rfind(" O_VACACI ERROR LEYENDO VAC ", 0), 0u) << rows[0];
}

}  // namespace
}  // namespace tobra::veks
