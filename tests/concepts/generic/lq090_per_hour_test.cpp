// LQ090's fixed values per hour AUXC, NV and NVF: the amount, the hours handed on, the day
// proportion, the amount per period and the restrictions of whole list items.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/generic/lq090_fixture.h"

namespace tobra::concepts {
namespace {

using test::WantedMovement;

class Lq090PerHour : public Lq090Test {
 protected:
  static void setting(const std::string& key, const std::string& value) {
    test::exec("INSERT INTO VSV (CLAVE, TIPO, VALOR) VALUES ('" + key + "', 'Alfanumerica', '" +
               value + "')");
  }
  static void reported(double hours) {
    test::reportNovelties({{"0001", hours, 0}}, rt::date(6, 20, 2026));
  }
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::vector<WantedMovement> want;
  };
  void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      startOver();
      vars({{"Agrup_Cpt_AC", "AC", "Ag"}});
      c.setUp();
      run();
      test::expectMovements(c.want);
    }
  }
};

// AUXC with "HrsFijo" 8 and "VlrFijo" 5,000 over the 30 days of June:
//   6 reported hours: at least 8 paid, 8 x 5,000 = 40,000, the 6 hours handed on;
//   10 hours: 10 x 5,000 = 50,000 with 10 hours;
//   "DiasLab" "D" over 14 to 28 June (15 days, Sundays 14, 21 and 28 left out: 12 working days),
//     15 days a period: 40,000 x 12 / 15 = 32,000;
//   the same days with 10 days a period: 10 - 12 is no day off, the 40,000 whole;
//   "HrsFijo" blank: nothing; 0 days a period: nothing (a trace row).
TEST_F(Lq090PerHour, Auxc) {
  const auto vs = [] { vars({{"TpBase", "AUXC"}, {"HrsFijo", "8"}, {"VlrFijo", "5000"}}); };
  const auto midJune = [](double daysOfPeriod) {
    vars({{"DiasLab", "D"}});
    GLO.F_INICIAL = rt::date(6, 14, 2026);
    GLO.F_FINAL = rt::date(6, 28, 2026);
    TNM.DIAS_P = daysOfPeriod;
  };
  runCases({
      {"6 hours", [&] { vs(); reported(6); }, {{"0700", 6, 40000}}},
      {"10 hours", [&] { vs(); reported(10); }, {{"0700", 10, 50000}}},
      {"12 of 15 days", [&] { vs(); reported(6); midJune(15); }, {{"0700", 6, 32000}}},
      {"more working days", [&] { vs(); reported(6); midJune(10); }, {{"0700", 6, 40000}}},
      {"no HrsFijo", [&] { vars({{"TpBase", "AUXC"}, {"VlrFijo", "5000"}}); reported(6); }, {}},
      {"no days a period", [&] { vs(); reported(6); TNM.DIAS_P = 0; }, {}},
  });
  EXPECT_EQ(tracesWith("TNM:DIAS_P"), 1);
}

// NV: 4 hours of 0001 in the run at 2,500: 10,000 with 4 hours; "VlrFijo" blank: nothing.
// NVF: 10 hours; "Tipo_Sal" "P" with 1,200,000 for 30 days of 8 hours: 1,200,000 / 240 x 10 =
// 50,000; no type, 3,000 an hour: 30,000; no hours: nothing; "P" with 0 hours a day: nothing
// (a trace row).
TEST_F(Lq090PerHour, NvAndNvf) {
  runCases({
      {"NV", [] {
         vars({{"TpBase", "NV"}, {"VlrFijo", "2500"}});
         test::movementOfTheRun("0001", 4, 999);
       }, {{"0700", 4, 10000}}},
      {"NV without value", [] {
         vars({{"TpBase", "NV"}});
         test::movementOfTheRun("0001", 4, 999);
       }, {}},
      {"NVF P", [] {
         vars({{"TpBase", "NVF"}, {"VlrFijo", "1200000"}, {"Tipo_Sal", "P"}});
         test::movementOfTheRun("0001", 10, 0);
       }, {{"0700", 10, 50000}}},
      {"NVF per hour", [] {
         vars({{"TpBase", "NVF"}, {"VlrFijo", "3000"}});
         test::movementOfTheRun("0001", 10, 0);
       }, {{"0700", 10, 30000}}},
      {"NVF no hours", [] { vars({{"TpBase", "NVF"}, {"VlrFijo", "3000"}}); }, {}},
      {"NVF P, no hours a day", [] {
         vars({{"TpBase", "NVF"}, {"VlrFijo", "1200000"}, {"Tipo_Sal", "P"}});
         test::movementOfTheRun("0001", 10, 0);
         TNM.HRS_DIA = 0;
       }, {}},
  });
  EXPECT_EQ(tracesWith("TNM:HRS_DIA x TNM:DIAS_P"), 1);
}

// NVF's restrictions test whole items of the lists, trimmed and in any case: relations
// "01, 03": 03 passes (30,000), 02 and 1 do not; a location restriction with the setting
// empty keeps out an employee with a location; "u1" is in "U0,U1"; an occupation restriction
// with "OF1" out of "OF10,OF2" does not pass.
TEST_F(Lq090PerHour, NvfRestrictionsTakeWholeItems) {
  const auto nvf = [](const char* relation) {
    vars({{"TpBase", "NVF"}, {"VlrFijo", "3000"}});
    test::movementOfTheRun("0001", 10, 0);
    EMP.REL_SINDICAL = relation;
  };
  runCases({
      {"relation 03", [&] { nvf("03"); vars({{"RestRelSin", "01, 03"}}); }, {{"0700", 10, 30000}}},
      {"relation 02", [&] { nvf("02"); vars({{"RestRelSin", "01, 03"}}); }, {}},
      {"relation 1", [&] { nvf("1"); vars({{"RestRelSin", "01, 03"}}); }, {}},
      {"location, empty setting", [&] {
         nvf("03");
         vars({{"RestUbicacion", "S"}});
         EMP.UBICACION = "U1";
       }, {}},
      {"location listed", [&] {
         nvf("03");
         vars({{"RestUbicacion", "S"}});
         setting("CVR:RestUbicacion", "U0,U1");
         EMP.UBICACION = "u1";
       }, {{"0700", 10, 30000}}},
      {"occupation", [&] {
         nvf("03");
         vars({{"RestOficio", "S"}});
         setting("CVR:RestOficio", "OF10,OF2");
         EMP.OFICIO = "OF1";
       }, {}},
  });
}

}  // namespace
}  // namespace tobra::concepts
