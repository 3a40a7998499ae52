// LQ001, the Sunday week control of the reported values: the Sundays of the period whose week
// before fell short of the control hours are counted (and traced); the reported hours stand.
//
// Employee E1 hired in 2020, 8 hours a day, factor 1; the period 1-30 June 2026 (Sundays 7, 14,
// 21, 28). The calendar of day class N lists the Sundays with day type "D".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/salary/lq001/lq001.h"
#include "concepts/salary/lq001/lq001_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts::lq001_detail {
namespace {

rt::Day june(int d) { return rt::date(6, d, 2026); }

class Lq001SundayWeek : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    NOM.CALENDARIO = "C";
    GLO.F_INICIAL = june(1);
    GLO.F_FINAL = june(30);
    GLO.W_SALH_ACT = 10;
    GLO.W_SALH_ANT = 10;
    GLO.HSLFCT = 1;
    VSY.CLASE_DIA = "1";
    GLO.TABD_CLASE = "N";
    for (rt::Day d = june(7); d <= june(28); d += 7) dayOff(d, "D", "N");
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0001";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ001";
    GLO.TAB_C.Factor = 1;
    GLO.W_CCOSTO = EMP.CCOSTO.raw();
    GLO.TAB_N.free();
    GLO.N_NVN = 0;
  }

  void startOver() {
    test::DbTest::TearDown();
    SetUp();
  }

  static void dayOff(rt::Day d, const char* type, const char* holiday) {
    test::exec("DELETE FROM DNH WHERE F_NOHABIL = '" + rt::formatDate(d, "@D12") + "'");
    test::exec(std::string("INSERT INTO DNH (CLASE, F_NOHABIL, CLASE_DIA, IND_FEST) VALUES ('N', '") +
               rt::formatDate(d, "@D12") + "', '" + type + "', '" + holiday + "')");
    veks::invalidateRunCaches();
  }

  static void absence(rt::Day d, double hours) {
    test::exec("INSERT INTO APE (EMPLEADO, AUSENCIA, F_INI, HORAS) VALUES ('E1', 'AU', '" +
               rt::formatDate(d, "@D12") + "', " + rt::numberText(hours) + ")");
    veks::invalidateRunCaches();
  }

  static void vars(const std::vector<std::pair<std::string, std::string>>& list) {
    for (const auto& [name, value] : list) test::conceptVariable("0001", name, value);
  }
};

// The Sundays listed and the Sundays to subtract over the period.
TEST_F(Lq001SundayWeek, SundaysToSubtract) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> vars;
    std::function<void()> setup;
    std::size_t listed;
    std::int32_t toSubtract;
  };
  const std::vector<Case> cases{
      {"control off", {{"diasLabDom", "A"}}, [] { absence(june(3), 8); }, 0, 0},
      // Six days of 8 hours before each Sunday: 48 hours, none lost.
      {"weeks worked", {{"VerDomingo", "S"}, {"diasLabDom", "A"}}, {}, 4, 0},
      // A day of absence in the first week: 40 hours < 48.
      {"a day of absence", {{"VerDomingo", "S"}, {"diasLabDom", "A"}},
       [] { absence(june(3), 8); }, 4, 1},
      {"half a day of absence", {{"VerDomingo", "S"}, {"diasLabDom", "A"}},
       [] { absence(june(3), 4); }, 4, 1},
      {"control hours of 40", {{"VerDomingo", "S"}, {"diasLabDom", "A"}, {"HorasCtl", "40"}},
       [] { absence(june(3), 8); }, 4, 0},
      // Hired on Wednesday the 3rd: Monday and Tuesday count as worked, 4 + 2 days.
      {"hired on the Wednesday", {{"VerDomingo", "S"}, {"diasLabDom", "A"}},
       [] { EMP.F_ANTIGUEDAD = june(3); }, 4, 0},
      // The default day class "NDT" leaves the Sunday itself out of the working days (the
      // library's "D"), so no Sunday is controlled.
      {"default day class", {{"VerDomingo", "S"}}, [] { absence(june(3), 8); }, 4, 0},
      {"a Sunday flagged holiday", {{"VerDomingo", "S"}, {"diasLabDom", "A"}},
       [] { dayOff(june(14), "D", "S"); }, 3, 0},
      // A holiday of type "F" on Wednesday the 10th: not a Sunday.
      {"a type that marks no Sunday", {{"VerDomingo", "S"}, {"TipDiaDom", "F"}},
       [] { dayOff(june(10), "F", "S"); }, 0, 0},
      // The day class of the weeks is "NDA" (a numeric day class would be kept): the holiday is
      // not a working day, and its week falls to 40 hours.
      {"a holiday in the week", {{"VerDomingo", "S"}, {"diasLabDom", "A"}},
       [] { dayOff(june(10), "F", "S"); }, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    if (c.setup) c.setup();
    Lq001Module m;
    m.rangeStart_d = june(1);
    m.rangeEnd_d = june(30);
    m.VERDOM();
    EXPECT_EQ(m.QDOM.records(), c.listed);
    EXPECT_EQ(m.DOMREST_n, c.toSubtract);
  }
}

// On the reported-values path the control runs over the period and its count is traced; the
// 96 reported hours are still paid whole: 96 x 10 = 960.
TEST_F(Lq001SundayWeek, ReportedHoursStand) {
  vars({{"VerDomingo", "S"}, {"diasLabDom", "A"}, {"Debug", "1"}});
  absence(june(3), 8);
  GLO.TAB_N.clearBuffer();
  GLO.TAB_N.CONCEPTO = "0001";
  GLO.TAB_N.HORAS = 96;
  GLO.TAB_N.F_P_LIQ = june(5);
  GLO.TAB_N.add();
  GLO.TAB_N.clearBuffer();
  GLO.N_NVN = 1;
  LQ001();
  test::expectMovements({{"0001", 96, 960}});
  EXPECT_EQ(test::countContaining(traceRows(), " DOMINGOS A RESTAR AL FINAL 1"), 1);
}

}  // namespace
}  // namespace tobra::concepts::lq001_detail
