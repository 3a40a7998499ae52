// LQ003, the allowance by days: the allowance of a full period paid for the days the employee
// had, the days of vacation, incapacity and absence left out or paid at a percentage.
#include "concepts/values/lq003_fixture.h"

#include "platform/data/tables/absences.h"
#include "platform/data/tables/vacation.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq003_test {

namespace {

void absence(rt::Day first, double hours, double hoursOfDay = 0) {
  APE.clear();
  APE.EMPLEADO = "E1";
  APE.AUSENCIA = "NR";
  APE.F_INI = first;
  APE.HORAS = hours;
  APE.HRS_DIA = hoursOfDay;
  ASSERT_EQ(APE.add(), data::kNoError);
}

void incapacity(rt::Day first, rt::Day last) {
  INE.clear();
  INE.EMPLEADO = "E1";
  INE.F_INI = first;
  INE.F_FIN = last;
  ASSERT_EQ(INE.add(), data::kNoError);
}

void vacation(rt::Day leave, rt::Day back, const char* state = "1") {
  VAC.clear();
  VAC.EMPLEADO = "E1";
  VAC.ANO = 2026;
  VAC.ESTADO = state;
  VAC.F_SAL_R = leave;
  VAC.F_REG_R = back;
  ASSERT_EQ(VAC.add(), data::kNoError);
}

}  // namespace

class Lq003AllowanceTest : public Lq003Test {
 protected:
  void SetUp() override {
    Lq003Test::SetUp();
    test::periodAndItsMonth(june(1), june(30));
    GLO.W_VAC = 0;
    GLO.F_SAL_R = GLO.F_REG_R = 0;
  }
  // The allowance of 300,000 (10,000 a day) of the entry, by the module's own routine.
  // `calendar` is the concept's calendar kind ("TipCld", as the procedure reads it).
  double allowance(const std::vector<std::pair<std::string, std::string>>& list,
                   const char* calendar = "") {
    test::exec("DELETE FROM CVR");
    vars(list);
    entries({{.valor = 300000}});
    GLO.TAB_N.get(1);
    m_ = lq003_detail::Lq003Module{};
    m_.vars_ = ConceptVariables("0700");
    m_.TBC.TIPCLD = calendar;
    return m_.AUXILIO(300000);
  }
  lq003_detail::Lq003Module m_;
};

// Whole runs of the concept ("AUXILIO" "S", a 30-day month). An employee liquidated for the
// first time ("IND_P_LIQ" 0) and hired on 11 June is paid from his hiring date, 20 of the 30
// days: 300,000 / 30 x 20 = 200,000, with "Proporcional" "S" or without it (the whole window,
// 300,000, paid him ten days before his contract); the proportion to the days does not prorate
// the allowance a second time. Hired after the window (5 July): nothing.
TEST_F(Lq003AllowanceTest, AnAllowanceIsPaidByTheDaysOfThePeriod) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> vars;
    std::vector<Entry> entries;
    std::vector<Wanted> want;
    rt::Day hired = 0;  // a first liquidation with this seniority date; 0: an old hand
  };
  absence(june(10), 32);  // 4 days of 8 hours
  const std::vector<std::pair<std::string, std::string>> absences = {
      {"AUXILIO", "S"}, {"DiasVerificar", "A"}, {"DiasPagar", "A"}};
  auto with = [&](std::vector<std::pair<std::string, std::string>> more) {
    more.insert(more.begin(), absences.begin(), absences.end());
    return more;
  };
  const std::vector<Case> cases = {
      {"no absence looked at", {{"AUXILIO", "S"}}, {{.valor = 300000}},
       {{"0700", "C0", 0, 300000}}},
      {"lower-case r", {{"AUXILIO", "r"}}, {{.valor = 300000}}, {{"0700", "C0", 0, 300000}}},
      {"4 days within DiasTope at 50 %", with({{"DiasTope", "5"}, {"PorcPag", "5000"}}),
       {{.valor = 300000}}, {{"0700", "C0", 0, 260000 + 20000}}},
      {"DiasTope 0", with({{"PorcPag", "5000"}}), {{.valor = 300000}},
       {{"0700", "C0", 0, 300000}}},
      {"two entries of one group", {{"AUXILIO", "S"}, {"LiqIndv", "N"}},
       {{.valor = 300000}, {.valor = 150000}}, {{"0700", "C0", 0, 450000}}},
      {"hired on the 11th, proportional", {{"AUXILIO", "S"}, {"Proporcional", "S"}},
       {{.valor = 300000}}, {{"0700", "C0", 0, 200000}}, june(11)},
      {"hired on the 11th", {{"AUXILIO", "S"}}, {{.valor = 300000}},
       {{"0700", "C0", 0, 200000}}, june(11)},
      {"hired after the window", {{"AUXILIO", "S"}, {"Proporcional", "S"}},
       {{.valor = 300000}}, {}, rt::date(7, 5, 2026)},
  };
  const std::string firstLiquidation = EMP.IND_P_LIQ.raw();
  const rt::Day seniority = EMP.F_ANTIGUEDAD;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EMP.IND_P_LIQ = c.hired != 0 ? "0" : firstLiquidation;
    EMP.F_ANTIGUEDAD = c.hired != 0 ? c.hired : seniority;
    test::exec("DELETE FROM CVR");
    clearMovements();
    vars(c.vars);
    entry();
    entries(c.entries);
    LQ003();
    expectPosted(c.want);
  }
}

// On vacation the whole period (state 1) with "LiqReg" blank: nothing.
TEST_F(Lq003AllowanceTest, NothingForTheDaysAway) {
  vars({{"AUXILIO", "S"}});
  GLO.W_VAC = 1;
  entries({{.valor = 300000}});
  LQ003();
  EXPECT_TRUE(posted().empty());
}

// The classification of the days of the window: counted (paid at the percentage) while a
// record's day is within "DiasTope" of its first day, uncounted after.
TEST_F(Lq003AllowanceTest, TheDaysOfTheWindowAreClassified) {
  struct Case {
    const char* name;
    std::function<void()> records;
    std::vector<std::pair<std::string, std::string>> vars;
    double counted, uncounted;
  };
  const std::vector<Case> cases = {
      {"an incapacity of 5 days, DiasTope 2", [] { incapacity(june(10), june(14)); },
       {{"DiasVerificar", "I"}, {"DiasPagar", "I"}, {"DiasTope", "2"}}, 2, 3},
      {"the same from 3 days before", [] { incapacity(rt::date(5, 29, 2026), june(2)); },
       {{"DiasVerificar", "I"}, {"DiasPagar", "I"}, {"DiasTope", "2"}}, 0, 2},
      {"absences of 4 and 20 hours", [] { absence(june(10), 4); absence(june(20), 20); },
       {{"DiasVerificar", "A"}, {"DiasPagar", "A"}, {"DiasTope", "10"}}, 1 + 3, 0},
      {"16 hours recorded in days of 8, the payroll's of 7.5", [] { absence(june(10), 16, 8); },
       {{"DiasVerificar", "A"}, {"DiasPagar", "A"}, {"DiasTope", "10"}, {"Hrs", "7.5"}}, 2, 0},
      {"16 hours in the payroll's days of 7.5", [] { absence(june(10), 16); },
       {{"DiasVerificar", "A"}, {"DiasPagar", "A"}, {"DiasTope", "10"}, {"Hrs", "7.5"}}, 3, 0},
      {"NoPagAus S", [] { absence(june(10), 4); absence(june(20), 20); },
       {{"DiasVerificar", "a"}, {"DiasPagar", "xa"}, {"DiasTope", "10"}, {"NoPagAus", "S"}}, 0, 4},
      {"a vacation from the 10th back on the 20th", [] { vacation(june(10), june(20)); },
       {{"DiasVerificar", "V"}, {"DiasPagar", "V"}, {"DiasTope", "30"}}, 10, 0},
      {"a vacation of blank state", [] { vacation(june(10), june(20), ""); },
       {{"DiasVerificar", "T"}, {"DiasPagar", "T"}, {"DiasTope", "30"}}, 0, 0},
      {"two overlapping incapacities, each day once", [] { incapacity(june(10), june(12));
                                             incapacity(june(11), june(13)); },
       {{"DiasVerificar", "I"}, {"DiasPagar", "I"}, {"DiasTope", "10"}}, 4, 0},
      {"loaded but not compared", [] { incapacity(june(10), june(12)); },
       {{"DiasVerificar", "I"}, {"DiasPagar", "V"}, {"DiasTope", "10"}}, 0, 0},
      {"a vacation day beyond DiasTope and an incapacity day within it",
       [] { vacation(june(1), june(20)); incapacity(june(15), june(15)); },
       {{"DiasVerificar", "VI"}, {"DiasPagar", "VI"}, {"DiasTope", "10"}}, 10 + 1, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* t : {"APE", "INE", "VAC"}) test::exec(std::string("DELETE FROM ") + t);
    c.records();
    std::vector<std::pair<std::string, std::string>> list = {{"AUXILIO", "S"},
                                                            {"RevisaVac", "N"}};
    TNM.HRS_DIA = 8;  // "Hrs" stands for the payroll's hours a day
    for (const auto& [name, value] : c.vars) {
      if (name == "Hrs") TNM.HRS_DIA = std::stod(value);
      else list.push_back({name, value});
    }
    allowance(list);
    EXPECT_DOUBLE_EQ(m_.Dias_d, c.counted);
    EXPECT_DOUBLE_EQ(m_.DiasN_d, c.uncounted);
  }
}

// A day lost to a vacation and to an incapacity at once is taken off by each: "DiasTope" 1 and
// "PorcPag" 10000 (100 %), a vacation from 1 June back on 1 July and an incapacity of 1 to 30
// June: 1 June is counted (the vacation's first day, which stops the other tests), 2 to 30 June
// uncounted twice: Dias$ 1, DiasN$ 58, the days paid in full 30 - 59, floored at 0: the
// allowance is 1 x 10,000 x 100 / 100 = 10,000, not 10,000 - 29 x 10,000 = -280,000.
TEST_F(Lq003AllowanceTest, ADayLostTwiceLeavesNoNegativeAllowance) {
  vacation(june(1), rt::date(7, 1, 2026));
  incapacity(june(1), june(30));
  EXPECT_DOUBLE_EQ(allowance({{"AUXILIO", "S"}, {"RevisaVac", "N"}, {"DiasVerificar", "VI"},
                              {"DiasPagar", "VI"}, {"DiasTope", "1"}, {"PorcPag", "10000"}}),
                   10000);
  EXPECT_DOUBLE_EQ(m_.DiasN_d, 58);
}

// Several spells (state 9): a day is classified by the spell that holds it; the employee's
// state and dates are his own again afterwards.
TEST_F(Lq003AllowanceTest, TwoSpellsAndTheDayInTheSecond) {
  veks::GLOQVAC_Queue spells;
  const auto spell = [&](std::uint8_t state, rt::Day leave, rt::Day back) {
    vacation(leave, back);
    spells.clearBuffer();
    spells.RECORD.F_SAL_R = leave;
    spells.RECORD.F_REG_R = back;
    spells.W_VAC = state;
    spells.add();
  };
  spell(5, june(2), june(5));
  spell(2, june(20), rt::date(7, 10, 2026));
  veks::setSpellsQueue(&spells);
  GLO.W_VAC = 9;
  GLO.F_SAL_R = june(2);
  GLO.F_REG_R = rt::date(7, 10, 2026);
  allowance({{"AUXILIO", "S"}, {"RevisaVac", "N"}, {"DiasVerificar", "V"}, {"DiasPagar", "V"},
             {"DiasTope", "30"}});
  EXPECT_DOUBLE_EQ(m_.Dias_d, 3 + 11);  // 2 to 4 June, 20 to 30 June
  EXPECT_EQ(GLO.W_VAC, 9);
  EXPECT_EQ(GLO.F_SAL_R, june(2));
  EXPECT_EQ(GLO.F_REG_R, rt::date(7, 10, 2026));
  veks::setSpellsQueue(nullptr);
}

// The window: 1-28 February completed to 30 days by "PagaDiasFeb": "S" on either calendar,
// never "N" (28 days: 280,000, the window's own days, on the commercial calendar as well), and
// blank by the calendar: the 30-day February of the commercial calendar (300,000), the 28 days
// on calendar days (280,000). Extended to the day before the return unless "RevisaVac" is "N",
// with a 31st left out under "Sin31".
TEST_F(Lq003AllowanceTest, TheWindowOfDays) {
  GLO.F_INICIAL = rt::date(2, 1, 2026);
  GLO.F_FINAL = rt::date(2, 28, 2026);
  struct February {
    const char *pay, *calendar;
    std::int32_t days;
  };
  for (const February& f : {February{"S", "J", 30}, February{"s", "C", 30},
                            February{"N", "J", 28}, February{"n", "C", 28},
                            February{"", "J", 28}, February{"", "C", 30}}) {
    SCOPED_TRACE(std::string("\"") + f.pay + "\" on " + f.calendar);
    EXPECT_DOUBLE_EQ(allowance({{"AUXILIO", "S"}, {"PagaDiasFeb", f.pay}}, f.calendar),
                     10000.0 * f.days);
    EXPECT_EQ(m_.tnmdias_p_n, f.days);
  }

  GLO.F_INICIAL = june(1);
  GLO.F_FINAL = june(30);
  GLO.W_VAC = 2;
  GLO.F_REG_R = rt::date(7, 10, 2026);
  allowance({{"AUXILIO", "S"}});
  EXPECT_EQ(m_.FFINREV_n, rt::date(7, 9, 2026));
  EXPECT_EQ(m_.tnmdias_p_n, 39);
  GLO.F_REG_R = rt::date(8, 3, 2026);  // the window holds 31 July
  allowance({{"AUXILIO", "S"}});
  EXPECT_EQ(m_.tnmdias_p_n, 63);
  allowance({{"AUXILIO", "S"}, {"Sin31", "S"}});
  EXPECT_EQ(m_.tnmdias_p_n, 62);
  allowance({{"AUXILIO", "S"}, {"RevisaVac", "n"}});
  EXPECT_EQ(m_.tnmdias_p_n, 30);
}

}  // namespace tobra::concepts::lq003_test
