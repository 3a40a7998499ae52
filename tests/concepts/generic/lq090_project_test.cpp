// LQ090's days of the period in configured index data (June 2026, 1 to 30).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/generic/lq090/lq090_module.h"
#include "concepts/generic/lq090_fixture.h"

namespace tobra::concepts {
namespace {

class Lq090Project : public Lq090Test {
 protected:
  // The days counted for the employee, with "RevDTRV" "S", index PROYECTO and the data set.
  static double days(const std::vector<Var>& data) {
    vars({{"RevDTRV", "s"}, {"INDICE", "Proyecto"}});
    vars(data);
    veks::invalidateRunCaches();
    lq090_detail::Lq090Module procedure;
    procedure.TBC.read(lq090_detail::F::DEBUG);
    procedure.PROYECTO();
    return procedure.LOC.HORASLAB;
  }
};

// No change row and the current project P01 configured: the whole period, 30 days; with
// "DiasLabR" "D" its 26 days that are not Sundays.
// A change on the 10th from P01 (configured) to P09: 1st to 9th, 9 days, no closing slice.
// The same change from P09 to P01: the closing slice 10th to 30th, 21 days.
// A change whose new datum takes effect before the period: not counted as a change; the current
// P01 counts the whole period.
// The data P01 and P02 and the current datum 01P: no match, 0 (the joined "P01P02" holds "01P").
// A change on the 20th from P01 to P02 that takes effect on 5 July, both configured: P01 from the
// 20th to the period's last day, 11 days; P02 has no day in the period (0, never negative).
TEST_F(Lq090Project, DaysInConfiguredData) {
  struct Case {
    const char* name;
    std::vector<Var> data;
    std::function<void()> rows;
    const char* current;
    double want;
  };
  const std::vector<Case> cases{
      {"no row", {{"INDDATO1", "P01"}}, [] {}, "P01", 30},
      {"no row, working days", {{"INDDATO1", "P01"}, {"DiasLabR", "D"}}, [] {}, "P01", 26},
      {"from a configured datum", {{"INDDATO1", "P01"}},
       [] { indexChange("PROYECTO", "P01", rt::date(1, 1, 2026), rt::date(6, 10, 2026), "P09"); },
       "P09", 9},
      {"to a configured datum", {{"INDDATO1", "P01"}},
       [] { indexChange("PROYECTO", "P09", rt::date(1, 1, 2026), rt::date(6, 10, 2026), "P01"); },
       "P01", 21},
      {"change before the period", {{"INDDATO1", "P01"}},
       [] { indexChange("PROYECTO", "P09", rt::date(1, 1, 2026), rt::date(5, 10, 2026), "P01"); },
       "P01", 30},
      {"part of a joined datum", {{"INDDATO1", "P01"}, {"INDDATO2", "P02"}}, [] {}, "01P", 0},
      {"effective after the period", {{"INDDATO1", "P01"}, {"INDDATO2", "p02"}},
       [] { indexChange("PROYECTO", "P01", rt::date(6, 20, 2026), rt::date(7, 5, 2026), "P02"); },
       "P02", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    c.rows();
    EMP.PROYECTO = c.current;
    EXPECT_EQ(days(c.data), c.want);
  }
}

// Without "S" in "RevDTRV", or without data, nothing is counted and the frame does not look at
// the count; with "S" and 0 days the concept is not liquidated.
TEST_F(Lq090Project, TheFrameStopsAtZeroDays) {
  baseL(1000);
  vars({{"RevDTRV", "S"}, {"INDICE", "PROYECTO"}, {"INDDATO1", "P01"}});
  EMP.PROYECTO = "P02";
  run();
  test::expectMovements({});
  EMP.PROYECTO = "P01";
  run();
  test::expectMovements({{"0700", 0, 1000}});
}

// The statement of the change rows, every value formatted as a literal.
TEST_F(Lq090Project, StatementText) {
  vars({{"Debug", "1"}});
  EMP.EMPLEADO = "E'1";
  days({{"INDDATO1", "P01"}});
  EXPECT_EQ(statementsIn(traceRows(), "SELECT * FROM DTRV"),
            (std::vector<std::string>{
                "SELECT * FROM DTRV WHERE DTRV.ENTIDAD = 'EMP' AND DTRV.CODIGOENTIDAD = 'E''1' AND "
                "DTRV.INDICE = 'Proyecto' ORDER BY DTRV.FCAMBIO"}));
}

}  // namespace
}  // namespace tobra::concepts
