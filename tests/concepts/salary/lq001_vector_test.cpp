// LQ001, several vacation spells: the day counts on the date vector. Each normal, non-vacation
// date of the range pays one day of hours and is consumed; vacation dates stay for the count of
// the days taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/salary/lq001/lq001_module.h"
#include "platform/data/globals.h"
#include "restriction/restriction_values.h"
#include "support/builders.h"
#include "support/db_fixture.h"

namespace tobra::concepts::lq001_detail {
namespace {

rt::Day june(int d) { return rt::date(6, d, 2026); }

struct Slot {
  rt::Day date;
  const char* normal;
  const char* vacation;
};

class Lq001Vector : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::setRunIdentity("Q", "N", "2026", "06", "01");
    GLO.F_INICIAL = june(1);
    GLO.F_FINAL = june(30);
    GLO.W_HRS = 0;
    m.HRSDIA_d = 8;
    m.LOC.W_VAC = 9;
  }

  static void load(const std::vector<Slot>& slots) {
    auto& v = restriction::VECTORFECHA.FECHAS;
    for (auto& e : v) e = veks::VECTORFECHA_Slot{};
    for (std::size_t i = 0; i < slots.size(); ++i) {
      v[i].FECHA = slots[i].date;
      v[i].NORMAL = slots[i].normal;
      v[i].VACACIONES = slots[i].vacation;
    }
  }
  static rt::Day dateAt(std::size_t i) { return restriction::VECTORFECHA.FECHAS[i].FECHA; }

  Lq001Module m;
};

// A late-leave spell (any state but 1 and 3): only the normal dates inside the range are paid
// and consumed; a vacation date, a date not flagged normal and a date outside the range stay.
TEST_F(Lq001Vector, OrdinaryCountPaysNormalDatesOfTheRangeOnly) {
  GLO.W_VAC = 7;
  load({{june(1), "N", ""}, {june(2), "", "V"}, {june(3), "S", ""}, {june(4), "N", ""}});
  m.countOnVector(june(1), june(3));
  EXPECT_DOUBLE_EQ(GLO.W_HRS, 8);  // June 1 only: 1 day x 8 hours
  EXPECT_EQ(dateAt(0), 0);         // consumed
  EXPECT_EQ(dateAt(1), june(2));
  EXPECT_EQ(dateAt(2), june(3));
  EXPECT_EQ(dateAt(3), june(4));
  // The vacation date is counted as a day taken, once.
  m.DDisfrutados_d = 0;
  m.VEFC_INI_d = june(1);
  m.VEFC_FIN_d = june(30);
  m.CONTAR_VFECDISFRUTADOS();
  m.CONTAR_VFECDISFRUTADOS();
  EXPECT_DOUBLE_EQ(m.DDisfrutados_d, 8);
  EXPECT_EQ(dateAt(1), 0);
}

// A returning spell whose return comes before the employee's final return, under a payroll class
// that does not pay pending days ("N"): the dates from the spell's return to the period end are
// paid and collected to be given back; the period's last date completes the month, after which
// an ordinary spell pays only dates after the period.
TEST_F(Lq001Vector, ReturningSpellCompletesTheMonth) {
  GLO.W_VAC = 3;
  GLO.BAS_PEN_V = "N";
  m.LOCO_F_REG_R_d = june(10);
  m.F_REG_RO = june(20);
  load({{june(9), "N", ""},
        {june(10), "N", ""},
        {june(30), "N", ""},
        {rt::date(7, 1, 2026), "N", ""},
        {june(5), "N", ""},
        {rt::date(7, 2, 2026), "N", ""}});
  m.countOnVector(june(9), june(30) + 1);  // June 9 to July 1
  // June 10 and June 30 paid: 2 x 8; June 9 (before the return) and July 1 (after the period)
  // consumed unpaid.
  EXPECT_DOUBLE_EQ(GLO.W_HRS, 16);
  EXPECT_DOUBLE_EQ(m.LOC.HRSREST, 16);
  EXPECT_EQ(m.COMPLETOMES_n, 1);
  for (std::size_t i : {0u, 1u, 2u, 3u}) EXPECT_EQ(dateAt(i), 0) << i;
  GLO.W_VAC = 7;
  m.countOnVector(june(1), rt::date(7, 5, 2026));
  EXPECT_DOUBLE_EQ(GLO.W_HRS, 24);  // July 2 only (June 5 is inside the completed month)
  EXPECT_EQ(dateAt(4), 0);          // consumed unpaid
}

// On vacation under a class that does not pay pending days: a date before the period stays for a
// later spell, a date in the period is consumed unpaid; any other class pays the date.
TEST_F(Lq001Vector, OnVacationSpell) {
  GLO.W_VAC = 1;
  struct Case {
    const char* pending;
    double hours;
    bool mayStays;
  };
  for (const Case& c : std::vector<Case>{{"N", 0, true}, {"S", 16, false}, {"", 16, false}}) {
    SCOPED_TRACE(std::string("BAS_PEN_V '") + c.pending + "'");
    GLO.BAS_PEN_V = c.pending;
    GLO.W_HRS = 0;
    load({{rt::date(5, 31, 2026), "N", ""}, {june(5), "N", ""}});
    m.countOnVector(rt::date(5, 1, 2026), june(30));
    EXPECT_DOUBLE_EQ(GLO.W_HRS, c.hours);  // 2 dates x 8 when paid
    EXPECT_EQ(dateAt(0) != 0, c.mayStays);
    EXPECT_EQ(dateAt(1), 0);
  }
}

}  // namespace
}  // namespace tobra::concepts::lq001_detail
