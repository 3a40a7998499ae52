// Vacations through whole runs of the demo company, each case on its own copy of the demo
// database: the spell's state comes from the vacation record through the run, never set by hand.
//
//  - The vacation concept of a company whose policy is LQ005 (at the current hourly salary) or
//    LQ051 (with the average of a window before the leave), for a spell inside the monthly
//    period, leaving in it, returning in it and across it.
//  - Consecutive half-months with a vacation across them, run in order and the first re-run,
//    with the vacation record as the host leaves it between the periods.
//
// Common ground (data/demo): the commercial calendar, 220 / 30 hours a day, rounding to the peso
// half away from zero.
//  - 1009, monthly 01/MEN, March 2026 (1-31 March, 30 days): 3,200,000 a month, 3,200,000 / 30 =
//    106,666.67 a day; commissions (0045, grouping PVAC) of 300,000 a month in ACU, dated on the
//    last day of each month from March 2025 to February 2026.
//  - 2001, half-monthly 02/QUI: 1,750,905 a month, 875,452.50 a half-month of 15 days, 58,363.50
//    a day; the transport subsidy 0051 of 249,095 / 30 = 8,303.17 a day worked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/command.h"
#include "host/host_support.h"

namespace tobra::host {
namespace {

namespace fs = std::filesystem;
using test::command;
using test::query;
using Rows = std::vector<std::string>;

class VacationRuns : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("tobra-vacation-runs-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    demo_ = (dir_ / "demo.db").string();
    const test::Result r = command({"demo", "--db", demo_});
    ASSERT_EQ(r.status, kExitDone) << r.err;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A copy of the demo database, its March payrolls posted.
  static std::string copyOfDemo(const std::string& name) {
    const std::string db = (dir_ / (name + ".db")).string();
    fs::copy_file(demo_, db, fs::copy_options::overwrite_existing);
    return db;
  }
  static void load(const std::string& db, const std::string& sql) {
    const std::string file = (dir_ / "change.sql").string();
    test::writeFile(file, sql);
    const test::Result r = command({"load", "--db", db, file});
    ASSERT_EQ(r.status, kExitDone) << r.err << "\n" << sql;
  }
  static void run(const std::string& db, const char* type, const char* cls, const char* month,
                  const char* period) {
    const test::Result r = command({"run", "--db", db, "--type", type, "--class", cls, "--year",
                                    "2026", "--month", month, "--period", period, "--yes"});
    ASSERT_EQ(r.status, kExitDone) << r.err;
  }
  // The employee's movements of `concepts` in one period: concept, hours, value.
  static Rows movements(const std::string& db, const char* employee, const char* month,
                        const char* period, const std::string& concepts) {
    return query(db,
                 "SELECT CONCEPTO || ' ' || printf('%.2f', HORAS) || ' ' || printf('%.0f', VALOR) "
                 "FROM MLQ WHERE EMPLEADO = '" + std::string(employee) +
                 "' AND ANO = '2026' AND CAST(MES AS INTEGER) = " + month +
                 " AND CAST(PERIODO AS INTEGER) = " + period + " AND CONCEPTO IN (" + concepts +
                 ") ORDER BY CONCEPTO");
  }
  static std::string vacation(const char* employee, const char* leave, const char* back) {
    return "DELETE FROM VAC WHERE EMPLEADO = '" + std::string(employee) +
           "';\nINSERT INTO VAC (EMPLEADO, ANO, CNS, F_SAL_P, F_REG_P, IND_VAC, DIAS_VAC, F_SAL_R, "
           "F_REG_R, DIAS_T, ESTADO, TIPO_NOM, CLASE_NOM, CCOSTO) VALUES ('" +
           employee + "', 2025, 1, '" + leave + "', '" + back + "', '1', 15, '" + leave + "', '" +
           back + "', 15, '1', '', '', '200');\n";
  }

  static fs::path dir_;
  static std::string demo_;
};
fs::path VacationRuns::dir_;
std::string VacationRuns::demo_;

// 1009's vacation concept 0030 under LQ005 and under LQ051 ("Vlr_1" 360 days of window, the
// demo's grouping PVAC of the commissions), the record due ("1"): every spell that leaves in
// the period or has left before it is paid whole, its days from the leave to the return, less
// a 31st inside it (the commercial month has none: 31 March is no vacation day).
//   LQ005: days x 220 / 30 h x 3,200,000 / 220 = days x 106,666.67.
//   LQ051: days x (106,666.67 + the window's commissions / 360): the window ends on the leave
//   and starts 360 days before it; a leave in March takes the 12 months March 2025 - February
//   2026 (3,600,000: 10,000 a day more), a leave in February the 11 up to January (3,300,000:
//   9,166.67 a day more).
// The basic salary 0001 pays the days outside the spell (days of 30 or less):
//   inside 9-30 March (back on the 31st), 22 days: 0001 1-8 March, 8 days, 58.67 h, 853,333;
//     LQ005 2,346,666.67; LQ051 22 x 116,666.67 = 2,566,666.67.
//   leaving on 20 March, back on 11 April, 22 days less the 31st, 21 (11 of March and 10 of
//     April, the 30-day months' 30 with the days paid beside them): 0001 1-19 March, 19 days,
//     139.33 h, 2,026,666.67; 154 h, LQ005 21 x 106,666.67 = 2,240,000; LQ051 21 x 116,666.67
//     = 2,450,000.
//   returning: left on 20 February, back on 14 March, 22 days: 0001 14-30 March, 17 days,
//     124.67 h, 1,813,333.33; LQ005 2,346,666.67; LQ051 22 x 115,833.33 = 2,548,333.33.
//   across: left on 25 February, back on 3 April, 37 days less the 31st, 36: no basic salary;
//     264 h, LQ005 36 x 106,666.67 = 3,840,000; LQ051 36 x 115,833.33 = 4,170,000.
TEST_F(VacationRuns, Lq005AndLq051PayEverySpellThatLeavesInThePeriod) {
  struct Case {
    const char* what;
    const char* leave;
    const char* back;
    Rows basic;
    const char* lq005;
    const char* lq051;
  };
  const std::vector<Case> cases{
      {"inside", "20260309", "20260331", {"0001 58.67 853333"}, "0030 161.33 2346667",
       "0030 161.33 2566667"},
      {"leaving in it", "20260320", "20260411", {"0001 139.33 2026667"}, "0030 154.00 2240000",
       "0030 154.00 2450000"},
      {"returning in it", "20260220", "20260314", {"0001 124.67 1813333"},
       "0030 161.33 2346667", "0030 161.33 2548333"},
      {"across it", "20260225", "20260403", {}, "0030 264.00 3840000", "0030 264.00 4170000"},
  };
  for (const char* policy : {"LQ005", "LQ051"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(policy) + ", " + c.what);
      const std::string db = copyOfDemo("vacation-concept");
      load(db, "UPDATE CPT SET POL_PERIOD = '" + std::string(policy) +
                   "' WHERE CONCEPTO = '0030';\n"
                   "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
                   "('0030', 'No', 'No', 'Vlr_1', '360');\n" +
                   vacation("1009", c.leave, c.back));
      run(db, "01", "MEN", "3", "1");
      Rows want = c.basic;
      want.push_back(std::string(policy) == "LQ005" ? c.lq005 : c.lq051);
      EXPECT_EQ(movements(db, "1009", "3", "1", "'0001', '0030'"), want);
    }
  }
}

// 2001's vacation record across the two halves of April, the half-months run in order: 04/1
// (1-15 April), the host's record of what it paid, 04/2 (16-30 April), 05/1 (1-15 May), then
// 04/1 again. After 04/1 the host locks the record to it (INDPER "1", payment period
// 2026/04/01), as the README says; a re-run of 04/1 pays it again, after removing what the
// first run of 04/1 posted. Each day's basic salary (0001), the vacation pay (0030, LQ034: the
// record whole, its days from the leave to the return) and the transport subsidy (0051) of each
// day worked are paid once.
//   leaving in the first half, 8 April, back on the 22nd (14 days):
//     04/1: 0001 1-7 April, 7 days, 51.33 h, 408,544.50; 0030 14 days, 102.67 h, 817,089;
//           0051 7 days, 58,122.17.
//     04/2: 0001 22-30 April, 9 days, 66 h, 525,271.50; 0051 9 days, 74,728.50.
//     05/1: 0001 15 days, 110 h, 875,452.50; 0051 15 days, 124,547.50.
//   leaving in the second half, 20 April, back on 5 May (15 days), paid with 04/1:
//     04/1: 0001 1-19 April in advance, 19 days, 139.33 h, 1,108,906.50; 0030 15 days, 110 h,
//           875,452.50; 0051 the 15 days of the half, 124,547.50.
//     04/2: no basic salary (16-19 April went with 04/1, 20-30 April are vacation); 0051 the
//           16th to the 19th, 4 days, 33,212.67.
//     05/1: 0001 5-15 May, 11 days, 80.67 h, 641,998.50; 0051 11 days, 91,334.83.
//   across both halves, 10 April, back on 4 May (24 days):
//     04/1: 0001 1-9 April, 9 days, 66 h, 525,271.50; 0030 24 days, 176 h, 1,400,724;
//           0051 9 days, 74,728.50.
//     04/2: nothing of the three.
//     05/1: 0001 4-15 May, 12 days, 88 h, 700,362; 0051 12 days, 99,638.
TEST_F(VacationRuns, ConsecutiveHalfMonthsPayEachDayOnce) {
  struct Case {
    const char* what;
    const char* leave;
    const char* back;
    Rows first, second, may;
  };
  const std::vector<Case> cases{
      {"leaving in the first half", "20260408", "20260422",
       {"0001 51.33 408545", "0030 102.67 817089", "0051 0.00 58122"},
       {"0001 66.00 525272", "0051 0.00 74729"},
       {"0001 110.00 875453", "0051 0.00 124548"}},
      {"leaving in the second half", "20260420", "20260505",
       {"0001 139.33 1108907", "0030 110.00 875453", "0051 0.00 124548"},
       {"0051 0.00 33213"},
       {"0001 80.67 641999", "0051 0.00 91335"}},
      {"across both halves", "20260410", "20260504",
       {"0001 66.00 525272", "0030 176.00 1400724", "0051 0.00 74729"},
       {},
       {"0001 88.00 700362", "0051 0.00 99638"}},
  };
  const std::string concepts = "'0001', '0030', '0051'";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("half-months");
    load(db, vacation("2001", c.leave, c.back));
    run(db, "02", "QUI", "4", "1");
    EXPECT_EQ(movements(db, "2001", "4", "1", concepts), c.first);
    load(db, "UPDATE VAC SET INDPER = '1', ANOP = '2026', MESP = '04', PRDP = '01' "
             "WHERE EMPLEADO = '2001';\n");
    run(db, "02", "QUI", "4", "2");
    EXPECT_EQ(movements(db, "2001", "4", "2", concepts), c.second);
    run(db, "02", "QUI", "5", "1");
    EXPECT_EQ(movements(db, "2001", "5", "1", concepts), c.may);
    run(db, "02", "QUI", "4", "1");
    EXPECT_EQ(movements(db, "2001", "4", "1", concepts), c.first) << "04/1 re-run";
    EXPECT_EQ(movements(db, "2001", "4", "2", concepts), c.second) << "after the re-run";
  }
}

// The same spell leaving on 20 April with the record as the host may leave it after 04/1.
//   Marked paid (ESTADO "2", payment period 2026/04/01): 04/2 as with the lock, the transport
//   subsidy of the 16th to the 19th alone.
//   Left registered (ESTADO "1", not locked): the run takes it as not paid, as the README says,
//   and 04/2 pays it as the period of its leave: 0001 16-19 April, 4 days, 29.33 h, 233,454
//   (the days 04/1 paid in advance) and 0030 again, 875,453. The host's record is what keeps
//   them from being paid twice.
TEST_F(VacationRuns, TheSecondHalfPaysByTheRecordTheHostLeft) {
  struct Case {
    const char* what;
    const char* update;
    Rows second;
  };
  const std::vector<Case> cases{
      {"marked paid",
       "UPDATE VAC SET ESTADO = '2', ANOP = '2026', MESP = '04', PRDP = '01' WHERE EMPLEADO = "
       "'2001';\n",
       {"0051 0.00 33213"}},
      {"left registered", "",
       {"0001 29.33 233454", "0030 110.00 875453", "0051 0.00 33213"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("host-record");
    load(db, vacation("2001", "20260420", "20260505"));
    run(db, "02", "QUI", "4", "1");
    if (*c.update != '\0') load(db, c.update);
    run(db, "02", "QUI", "4", "2");
    EXPECT_EQ(movements(db, "2001", "4", "2", "'0001', '0030', '0051'"), c.second);
  }
}

}  // namespace
}  // namespace tobra::host
