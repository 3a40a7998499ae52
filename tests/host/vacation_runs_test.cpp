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

#include <string>
#include <vector>

#include "host/demo_copies.h"

namespace tobra::host {
namespace {

using test::query;
using Rows = std::vector<std::string>;

class VacationRuns : public test::DemoCopies {
 protected:
  static std::string vacation(const char* employee, const char* leave, const char* back) {
    return "DELETE FROM VAC WHERE EMPLEADO = '" + std::string(employee) +
           "';\nINSERT INTO VAC (EMPLEADO, ANO, CNS, F_SAL_P, F_REG_P, IND_VAC, DIAS_VAC, F_SAL_R, "
           "F_REG_R, DIAS_T, ESTADO, TIPO_NOM, CLASE_NOM, CCOSTO) VALUES ('" +
           employee + "', 2025, 1, '" + leave + "', '" + back + "', '1', 15, '" + leave + "', '" +
           back + "', 15, '1', '', '', '200');\n";
  }

  // A monthly employee of 01/MEN hired on 2 January 2020 at 3,000,000 a month, with his basic
  // salary 0001 of April 2025 up to the month `last` of 2026 accumulated (ACU, paid on each
  // month's last day: the closed months). The grouping PROM (kAverageGrouping) averages that
  // basic salary alone.
  static std::string employeeOfClosedMonths(const char* code, const char* name, int last) {
    const std::string c = code;
    std::string sql =
        "INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, SEXO, TIPO_NOM, CLASE_NOM, CCOSTO, AREA, "
        "DPTO, OFICIO, ESTADO, F_INGRESO, F_ANTIGUEDAD, F_RETIRO, TP_CONTR, CLASE_VAC, "
        "IND_P_LIQ) VALUES ('" + c + "', '" + name + "', 'PRUEBA', 'M', '01', 'MEN', '200', "
        "'PRO', 'LOGISTICA', 'COORDINADOR', '', '20200102', '20200102', NULL, 'I', 'MEN', '1');\n"
        "INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM, TPSALARIO, COD_MOTIVO) VALUES "
        "('" + c + "', '20200102', 3000000, '01', 'F', 'IN');\n";
    static const char* const kMonthEnds[] = {"0131", "0228", "0331", "0430", "0531", "0630",
                                             "0731", "0831", "0930", "1031", "1130", "1231"};
    for (int m = 16; m <= 24 + last; ++m) {  // April 2025 is month 16 counted from January 2024
      const int year = 2024 + (m - 1) / 12, month = (m - 1) % 12 + 1;
      const std::string mm = (month < 10 ? "0" : "") + std::to_string(month);
      sql += "INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, F_P, "
             "CANTIDAD, HORAS, VALOR) VALUES ('" + c + "', '0001', '" + std::to_string(year) +
             "', '" + mm + "', '01', '01', 'MEN', '" + std::to_string(year) +
             kMonthEnds[month - 1] + "', 1, 220, 3000000);\n";
    }
    return sql;
  }
  static constexpr const char* kAverageGrouping =
      "INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES "
      "('PROM', '0001', 'SALARIO BASICO', '+', 100);\n";
};

// 1009's vacation concept 0030 under LQ005 and under LQ051 ("Vlr_1" 360 days of window, the
// demo's grouping PVAC of the commissions), the record due ("1"): every spell that leaves in
// the period or has left before it is paid whole, its days from the leave to the return, less
// a 31st inside it (the commercial month has none: 31 March is no vacation day), with the days
// that complete February to 30 when its last day is in the spell.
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
//   returning: left on 20 February, back on 14 March, 22 days and the 29th and 30th of
//     February, 24 (11 of February and 13 of March): 0001 14-30 March, 17 days, 124.67 h,
//     1,813,333.33; 176 h, LQ005 24 x 106,666.67 = 2,560,000; LQ051 24 x 115,833.33 =
//     2,780,000 (on the 22 calendar days 2,346,667 and 2,548,333);
//   across: left on 25 February, back on 3 April, 37 days less the 31st and with February's two,
//     38 (6 + 30 + 2): no basic salary; 278.67 h, LQ005 38 x 106,666.67 = 4,053,333.33; LQ051
//     38 x 115,833.33 = 4,401,666.67 (on 36 days 3,840,000 and 4,170,000).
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
       "0030 176.00 2560000", "0030 176.00 2780000"},
      {"across it", "20260225", "20260403", {}, "0030 278.67 4053333", "0030 278.67 4401667"},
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

// The salary average of a window that ends before the period's end holds none of the run's
// movements: they are paid on the period's end, as the earlier liquidations are counted by the
// day they were paid. April 2026 (1-30 April), two employees at 3,000,000 a month with the
// closed months April 2025 - March 2026 (ACU, 3,000,000 each, on each month's last day), the
// average of the basic salary alone (grouping PROM), every other variable at its default:
//   1095 takes 15 working days from 6 April, back on the 27th (21 days, 21 x 220 / 30 = 154 h);
//     the run pays him 0001 for 1-5 and 27-30 April, 9 days, 900,000, before the vacation;
//   1096 is paid 15 days in money (a record of DIAS_DIN 15, no dates), 15 x 220 / 30 = 110 h,
//     and 0001 for the whole month, 3,000,000.
//   0030 LQ034 ("Promedio" "S"): the window of 360 commercial days ends on the day before the
//     leave, 5 April (6 April 2025 - 5 April 2026): the 12 closed months, 36,000,000 / 360 x 30
//     = 3,000,000 a month; 3,000,000 / 220 x 154 = 2,100,000 (the run's 900,000 added made it
//     3,075,000 and 2,152,500).
//   0031 LQ058 ("Promedio" "S"): the window ends on the period's start, 1 April (2 April 2025 -
//     1 April 2026): 3,000,000; 3,000,000 / 220 x 110 = 1,500,000 (with the run's 3,000,000,
//     3,250,000 and 1,625,000).
//   0032 LQ035 (type "D", 15 days, on the return, the average of "Agrup_Cpt_BA" PROM): the window
//     ends on the period's start: 3,000,000 / 220 x 220 / 30 x 15 = 1,500,000 (1,537,500).
// 0030's window by "UltPerCer" (1095):
//   "S" with no closed period in the calendar: the window ends before the run's period, on
//     31 March (1 April 2025 - 31 March 2026), not on the period's end: 2,100,000;
//   "S" with January and February closed: on 28 February (1 March 2025 - 28 February 2026):
//     the 11 closed months April 2025 - February 2026, 33,000,000 / 360 x 30 = 2,750,000;
//     x 154 / 220 = 1,925,000;
//   "S" with January to March closed: on 31 March: 2,100,000;
//   "PA", the period's end (1 May 2025 - 30 April 2026): the 11 closed months May 2025 - March
//     2026 and the run's 900,000: 33,900,000 / 360 x 30 = 2,825,000; x 154 / 220 = 1,977,500.
TEST_F(VacationRuns, AnAverageEndingBeforeThePeriodsEndHoldsNoneOfTheRun) {
  const std::string averages =
      employeeOfClosedMonths("1095", "PROMEDIO TIEMPO", 3) +
      employeeOfClosedMonths("1096", "PROMEDIO DINERO", 3) + kAverageGrouping +
      "DELETE FROM CVR WHERE CONCEPTO IN ('0030', '0032');\n"
      "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, "
      "ESTADO) VALUES ('0031', 'VACACIONES EN DINERO', '1', 15, 'S', 1, 'LQ058', '');\n"
      "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
      "('0030', 'No', 'No', 'Promedio', 'S'), ('0030', 'Ag', 'Ag', 'Agrup_Cpt_AC', 'PROM'), "
      "('0031', 'No', 'No', 'Promedio', 'S'), ('0031', 'Ag', 'Ag', 'Agrup_Cpt_AC', 'PROM'), "
      "('0032', 'No', 'No', 'Tp_Prima', 'D'), ('0032', 'No', 'No', 'Dias_Prima', '15'), "
      "('0032', 'No', 'No', 'Dias_Vac', '15'), ('0032', 'No', 'No', 'PagReg', 'R'), "
      "('0032', 'Ag', 'Ag', 'Agrup_Cpt_BA', 'PROM');\n"
      "INSERT INTO VAC (EMPLEADO, ANO, CNS, F_SAL_P, F_REG_P, IND_VAC, DIAS_VAC, F_SAL_R, "
      "F_REG_R, DIAS_T, ESTADO, TIPO_NOM, CLASE_NOM, CCOSTO) VALUES ('1095', 2025, 1, "
      "'20260406', '20260427', '1', 15, '20260406', '20260427', 0, '1', '01', 'MEN', '200');\n"
      "INSERT INTO VAC (EMPLEADO, ANO, CNS, IND_VAC, DIAS_VAC, DIAS_T, ESTADO, IND_DINERO, "
      "DIAS_DIN, TIPO_NOM, CLASE_NOM, CCOSTO) VALUES ('1096', 2025, 1, '1', 0, 0, '1', '1', 15, "
      "'01', 'MEN', '200');\n";
  {
    const std::string db = copyOfDemo("averages");
    load(db, averages);
    run(db, "01", "MEN", "4", "1");
    EXPECT_EQ(movements(db, "1095", "4", "1", "'0030', '0032'"),
              (Rows{"0030 154.00 2100000", "0032 0.00 1500000"}));
    EXPECT_EQ(movements(db, "1096", "4", "1", "'0031'"), (Rows{"0031 110.00 1500000"}));
  }
  struct Case {
    const char* what;
    const char* rule;
    const char* closed;  // the months of 2026 the calendar has closed
    const char* vacation;
  };
  const std::vector<Case> cases{
      {"S, no period closed", "S", "", "0030 154.00 2100000"},
      {"S, January and February closed", "S", "'01', '02'", "0030 154.00 1925000"},
      {"S, January to March closed", "S", "'01', '02', '03'", "0030 154.00 2100000"},
      {"PA", "PA", "", "0030 154.00 1977500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("averages-window");
    std::string change = averages +
                         "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
                         "('0030', 'No', 'No', 'UltPerCer', '" + c.rule + "');\n";
    if (*c.closed != '\0')
      change += "UPDATE CPR SET ESTADO = 'C' WHERE TIPO_NOM = '01' AND CLASE_NOM = 'MEN' AND "
                "ANO = '2026' AND MES IN (" + std::string(c.closed) + ");\n";
    load(db, change);
    run(db, "01", "MEN", "4", "1");
    EXPECT_EQ(movements(db, "1095", "4", "1", "'0030'"), Rows{c.vacation});
  }
}

// A window of the commercial calendar ending on the 30th of a 31-day month ends on the 31st: what
// was paid on the month's last day is in it (1095 of the test above).
//   0030 LQ034 "UltPerCer" "MAP", April: the month before the period, to its 30th, 30 March,
//     that is to 31 March (1 April 2025 - 31 March 2026): the 12 closed months, 3,000,000;
//     2,100,000 (ended on the 30th it lost March's 3,000,000: 2,750,000 and 1,925,000).
//   0070 LQ092 (the demo's semester premium, 15 days of the day's average of grouping PSBA)
//     with "DiasMenos" 30, June, closed months up to May 2026 and the clerk's report of the
//     premium: the window of 180 commercial days ends 30 days before 30 June, on 30 May, that is
//     on 31 May (1 December 2025 - 31 May 2026), before the run's June: 6 x 3,000,000 / 180 =
//     100,000 a day, x 15 x 180 / 180 = 1,500,000 (ended on the 30th, December to April:
//     1,250,000).
TEST_F(VacationRuns, ACommercialWindowEndingOnThe30thKeepsThe31st) {
  {
    const std::string db = copyOfDemo("window-31st");
    load(db, employeeOfClosedMonths("1095", "PROMEDIO TIEMPO", 3) + kAverageGrouping +
                 "DELETE FROM CVR WHERE CONCEPTO = '0030';\n"
                 "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
                 "('0030', 'No', 'No', 'Promedio', 'S'), "
                 "('0030', 'Ag', 'Ag', 'Agrup_Cpt_AC', 'PROM'), "
                 "('0030', 'No', 'No', 'UltPerCer', 'MAP');\n" +
                 vacation("1095", "20260406", "20260427"));
    run(db, "01", "MEN", "4", "1");
    EXPECT_EQ(movements(db, "1095", "4", "1", "'0030'"), (Rows{"0030 154.00 2100000"}));
  }
  {
    const std::string db = copyOfDemo("window-31st-premium");
    load(db, employeeOfClosedMonths("1095", "PROMEDIO PRIMA", 5) +
                 "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
                 "('0070', 'No', 'No', 'DiasMenos', '30');\n"
                 "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, "
                 "OPERACION, HORAS, F_NOVEDAD, CCOSTO) VALUES ('01', 'MEN', '2026', '06', '01', "
                 "'1095', '0070', '1', 0, '20260615', '200');\n");
    run(db, "01", "MEN", "6", "1");
    EXPECT_EQ(query(db, "SELECT printf('%.0f', VALOR) FROM MLQ WHERE EMPLEADO = '1095' AND "
                        "CONCEPTO = '0070'"),
              (Rows{"1500000"}));
  }
}

// The salary average of a window that ends at a leave holds the year before the leave: it ends
// on the day before it. An employee at 3,000,000 a month with the closed months February 2025 up
// to the month before the run (ACU, on each month's last day), 0030 LQ034 "Promedio" "S" over
// the basic salary alone (grouping PROM), back on 21 March or 21 April (100,000 a day):
//   March, leaving on the 27th: the window 27 March 2025 - 26 March 2026, the 12 closed months
//     March 2025 - February 2026, 36,000,000 / 360 x 30 = 3,000,000; the vacation 27 March -
//     20 April, 25 days, 183.33 h, 2,500,000; 0001 1-26 March, 26 days, 190.67 h, 2,600,000;
//   March, leaving on the 30th: the window 30 March 2025 - 29 March 2026, the 12 closed months
//     again: 22 days, 161.33 h, 2,200,000; 0001 1-29 March, 212.67 h, 2,900,000. Ended on the
//     leave day, the 30th, the month's last commercial day, it reached the 31st the run pays on
//     and started on 1 April 2025: 11 closed months and the run's 2,900,000, 2,991,666.67 a
//     month, 2,193,889;
//   March, leaving on the 31st: the window ends on the 30th, the month's last commercial day,
//     all of it worked, that is on the 31st (1 April 2025 - 31 March 2026): the 11 closed months
//     April 2025 - February 2026 and the run's March, 0001 for the 30 days of the commercial
//     month, 220 h, 3,000,000: 36,000,000 / 360 x 30 = 3,000,000; the vacation 31 March -
//     20 April, 21 days, 154 h, 2,100,000;
//   February, leaving on the 28th, its last day, back on 21 March: the window 28 February 2025 -
//     27 February 2026, the 12 closed months February 2025 - January 2026: 3,000,000; the
//     vacation 28 February, the 2 days that complete February and 1-20 March, 23 days,
//     168.67 h, 2,300,000; 0001 1-27 February, 198 h, 2,700,000 (ended on the 28th it took the
//     run's 2,700,000 for the 12th month: 2,975,000 a month, 2,280,833).
TEST_F(VacationRuns, AnAverageEndingAtALeaveHoldsTheYearBeforeIt) {
  struct Case {
    const char* month;
    int lastClosed;  // the last closed month of 2026
    const char* leave;
    const char* back;
    Rows paid;
  };
  const std::vector<Case> cases{
      {"3", 2, "20260327", "20260421", {"0001 190.67 2600000", "0030 183.33 2500000"}},
      {"3", 2, "20260330", "20260421", {"0001 212.67 2900000", "0030 161.33 2200000"}},
      {"3", 2, "20260331", "20260421", {"0001 220.00 3000000", "0030 154.00 2100000"}},
      {"2", 1, "20260228", "20260321", {"0001 198.00 2700000", "0030 168.67 2300000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leave);
    const std::string db = copyOfDemo("average-at-a-leave");
    load(db, employeeOfClosedMonths("1095", "PROMEDIO TIEMPO", c.lastClosed) + kAverageGrouping +
                 "INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, "
                 "F_P, CANTIDAD, HORAS, VALOR) VALUES ('1095', '0001', '2025', '02', '01', '01', "
                 "'MEN', '20250228', 1, 220, 3000000), ('1095', '0001', '2025', '03', '01', '01', "
                 "'MEN', '20250331', 1, 220, 3000000);\n"
                 "DELETE FROM CVR WHERE CONCEPTO = '0030';\n"
                 "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
                 "('0030', 'No', 'No', 'Promedio', 'S'), "
                 "('0030', 'Ag', 'Ag', 'Agrup_Cpt_AC', 'PROM');\n" +
                 vacation("1095", c.leave, c.back));
    run(db, "01", "MEN", c.month, "1");
    EXPECT_EQ(movements(db, "1095", c.month, "1", "'0001', '0030'"), c.paid);
  }
}

// The vacation days the vacation pay leaves, in two units. The vacation premiums divide them by
// the days of a year's entitlement (15 working days): the entitlement's days its record stands
// for (VAC:DIAS_VAC), not the calendar days of the spell. The contribution's worker value on
// vacation days (0515, LQ021 "Pm1Ps3" "V": a 1 % table on the base IBCP of the basic salary and
// the vacation pay, "Pm1Ps1" "M", the worker variable 1 of 3,000,000 a month, 3,000,000 / 220 x
// 220 / 30 = 100,000 a day) multiplies a day's value by the days the run paid as vacation. March,
// 1009 (3,200,000, 106,666.67 a day; his vacation at that plus 10,000 a day of commissions):
//   his record of 15 working days, 9 March back on the 31st (22 days of the commercial month):
//     0032 LQ035 with "Divisor" "PV": 106,666.67 x 15 x 15 / 15 = 1,600,000, one full
//       vacation's premium (22 / 15 gave 2,346,667);
//     0055 LQ055, a fixed 300,000 for a full year's vacation ("Tipo_Sal" "F"): 300,000 x 15 / 15
//       = 300,000 (440,000);
//     0515: 0001 1-8 March 853,333.33 and 0030 22 x 116,666.67 = 2,566,666.67, 3,420,000, and
//       22 days x 100,000 = 2,200,000: 5,620,000 x 1 % = 56,200 (on the 15 entitlement days
//       49,200);
//   15 days in money (a record of DIAS_DIN 15 without dates, the vacation pay paying money under
//   "PagVaDi" "S"): 0030 15 x 116,666.67 = 1,750,000, 110 h; 0055 300,000 x 15 / 15 = 300,000;
//   0032 none (on the return, "PagReg" "R": a vacation in money has none); 0515: 0001 3,200,000
//   and 0030 1,750,000, 4,950,000, and 15 x 100,000 = 1,500,000: 6,450,000 x 1 % = 64,500;
//   a record paid by its dates against each period (TIPO_PAG "S", in course, ESTADO "2"), 15
//   working days from 20 March, back on 10 April: 11 of its 20 days of the 30-day months fall in
//   March (20-30), 9 in April: 15 x 11 / 20 = 8.25 days in March, 6.75 in April; 0032 (without
//   "PagReg", paid in each month the vacation is paid) 1,600,000 x 8.25 / 15 = 880,000 and
//   1,600,000 x 6.75 / 15 = 720,000; 0055 165,000 and 135,000: one full vacation between them.
//   0515: March pays 0001 1-19 March, 2,026,666.67, and the vacation its days 20-31 March by the
//   vacation pay's count, 12 days, 88 h, 12 x 116,666.67 = 1,400,000: (3,426,666.67 + 12 x
//   100,000) x 1 % = 46,266.67; April 0001 10-30 April, 21 days, 2,240,000, and the vacation
//   1-9 April, 9 days, 66 h, at 106,666.67 and the commissions of the 360 days before 1 April
//   (April 2025 - February 2026, 3,300,000 / 360 = 9,166.67 a day), 9 x 115,833.33 =
//   1,042,500: (3,282,500 + 900,000) x 1 % = 41,825.
// Half-monthly, 2001 (02/QUI, the worker variable the same 100,000 a day: 3,000,000 / 220 x
// 220 / 30), a spell across both halves of April, 10 April back on 4 May, paid whole with 04/1
// (ConsecutiveHalfMonthsPayEachDayOnce): 04/1 0001 1-9 April 525,271.50 and 0030 24 days,
// 1,400,724, and 24 x 100,000: (1,925,995.50 + 2,400,000) x 1 % = 43,259.96; 04/2, the record
// locked to 04/1 by the host, pays neither the vacation nor its days again: no base, no 0515.
TEST_F(VacationRuns, VacationDaysInTheEntitlementsDaysAndInTheDaysPaid) {
  const std::string contribution =
      "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, "
      "ESTADO, AGRUP_TRAB, DATO, TABLA) VALUES ('0515', 'APORTE PRUEBA 1%', '3', 83, 'S', 0, "
      "'LQ021', '', 'APORTES', 'PARAFISCAL', 'XX');\n"
      "INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, CAMPO_IMP_01) VALUES "
      "('XX', 0, 9999999999.00, 1, 'PORCENTAJE');\n"
      "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
      "('0515', 'Ag', 'Ag', 'Agrup_Cpt_BA', 'IBCP'), ('0515', 'No', 'No', 'Pm1Ps1', 'M'), "
      "('0515', 'No', 'No', 'Vlr_2', '1'), ('0515', 'No', 'No', 'Pm1Ps3', 'V'), "
      "('0515', 'No', 'No', 'N_Var_Trab', '1');\n"
      "UPDATE EMP SET VAR_TRA_01 = 3000000 WHERE EMPLEADO IN ('1009', '2001');\n";
  const std::string premiums =
      contribution +
      "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, "
      "ESTADO) VALUES ('0055', 'PRIMA VACACIONES FIJA', '1', 17, 'S', 1, 'LQ055', '');\n"
      "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
      "('0032', 'No', 'No', 'Divisor', 'PV'), ('0055', 'No', 'No', 'Tipo_Sal', 'F'), "
      "('0055', 'No', 'No', 'VlrFijo', '300000');\n";
  const std::string concepts = "'0030', '0032', '0055', '0515'";
  {
    const std::string db = copyOfDemo("premiums");
    load(db, premiums);
    run(db, "01", "MEN", "3", "1");
    EXPECT_EQ(movements(db, "1009", "3", "1", concepts),
              (Rows{"0030 161.33 2566667", "0032 0.00 1600000", "0055 0.00 300000",
                    "0515 0.00 56200"}));
  }
  {
    const std::string db = copyOfDemo("premiums-in-money");
    load(db, premiums +
                 "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
                 "('0030', 'No', 'No', 'PagVaDi', 'S');\n"
                 "DELETE FROM VAC WHERE EMPLEADO = '1009';\n"
                 "INSERT INTO VAC (EMPLEADO, ANO, CNS, IND_VAC, DIAS_VAC, DIAS_T, ESTADO, "
                 "IND_DINERO, DIAS_DIN, TIPO_NOM, CLASE_NOM, CCOSTO) VALUES ('1009', 2025, 1, "
                 "'1', 0, 0, '1', '1', 15, '01', 'MEN', '200');\n");
    run(db, "01", "MEN", "3", "1");
    EXPECT_EQ(movements(db, "1009", "3", "1", concepts),
              (Rows{"0030 110.00 1750000", "0055 0.00 300000", "0515 0.00 64500"}));
  }
  {
    const std::string db = copyOfDemo("premiums-by-dates");
    load(db, premiums +
                 "DELETE FROM CVR WHERE CONCEPTO = '0032' AND VARIABLE_ = 'PagReg';\n"
                 "DELETE FROM VAC WHERE EMPLEADO = '1009';\n"
                 "INSERT INTO VAC (EMPLEADO, ANO, CNS, F_SAL_P, F_REG_P, IND_VAC, DIAS_VAC, "
                 "F_SAL_R, F_REG_R, DIAS_T, ESTADO, TIPO_PAG, TIPO_NOM, CLASE_NOM, CCOSTO) VALUES "
                 "('1009', 2025, 1, '20260320', '20260410', '1', 15, '20260320', '20260410', 0, "
                 "'2', 'S', '01', 'MEN', '200');\n");
    run(db, "01", "MEN", "3", "1");
    EXPECT_EQ(movements(db, "1009", "3", "1", concepts),
              (Rows{"0030 88.00 1400000", "0032 0.00 880000", "0055 0.00 165000",
                    "0515 0.00 46267"}));
    run(db, "01", "MEN", "4", "1");
    EXPECT_EQ(movements(db, "1009", "4", "1", concepts),
              (Rows{"0030 66.00 1042500", "0032 0.00 720000", "0055 0.00 135000",
                    "0515 0.00 41825"}));
  }
  {
    const std::string db = copyOfDemo("contribution-half-months");
    load(db, contribution + vacation("2001", "20260410", "20260504"));
    run(db, "02", "QUI", "4", "1");
    EXPECT_EQ(movements(db, "2001", "4", "1", "'0001', '0030', '0515'"),
              (Rows{"0001 66.00 525272", "0030 176.00 1400724", "0515 0.00 43260"}));
    load(db, "UPDATE VAC SET INDPER = '1', ANOP = '2026', MESP = '04', PRDP = '01' "
             "WHERE EMPLEADO = '2001';\n");
    run(db, "02", "QUI", "4", "2");
    EXPECT_EQ(movements(db, "2001", "4", "2", "'0001', '0030', '0515'"), Rows{});
  }
}

// A spell across March's 31st under LQ005 and LQ051 (the first test's "leaving in it"), then
// April with the record locked to March by the host: March pays 0001 for 1-19 March (19 days)
// and the 21 vacation days of 20 March - 10 April less the 31st (154 h: LQ005 2,240,000, LQ051
// 2,450,000); April the 20 days from the return, 11-30 April (146.67 h, 2,133,333) and no
// vacation. 19 + 21 + 20 = the 60 days of the two 30-day months, each paid once.
TEST_F(VacationRuns, ASpellAcrossThe31stPaysTheTwoMonthsDaysOnce) {
  for (const char* policy : {"LQ005", "LQ051"}) {
    SCOPED_TRACE(policy);
    const std::string db = copyOfDemo("across-the-31st");
    load(db, "UPDATE CPT SET POL_PERIOD = '" + std::string(policy) +
                 "' WHERE CONCEPTO = '0030';\n"
                 "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
                 "('0030', 'No', 'No', 'Vlr_1', '360');\n" +
                 vacation("1009", "20260320", "20260411"));
    run(db, "01", "MEN", "3", "1");
    EXPECT_EQ(movements(db, "1009", "3", "1", "'0001', '0030'"),
              (Rows{"0001 139.33 2026667",
                    std::string(policy) == "LQ005" ? "0030 154.00 2240000" : "0030 154.00 2450000"}));
    load(db, "UPDATE VAC SET INDPER = '1', ANOP = '2026', MESP = '03', PRDP = '01' "
             "WHERE EMPLEADO = '1009';\n");
    run(db, "01", "MEN", "4", "1");
    EXPECT_EQ(movements(db, "1009", "4", "1", "'0001', '0030'"), (Rows{"0001 146.67 2133333"}));
  }
}

// The vacation procedures that count a spell by its dates, each on its default variables (no
// February rule of its own), on the commercial calendar: a spell over February's last day pays
// the days that complete February to 30 with it, the basic salary paying the days before the
// leave and none after February's last day. The vacation pay LQ034 (its demo concept without the
// commissions' average), the pay at the hourly salary LQ005 and the time pay with average LQ051
// (its window of "Vlr_1" 360 days averaging no grouping) pay the same; LQ051 with its own
// February rule ("MnjFeb" "S", in a February period) too. 1009 (3,200,000, 106,666.67 a day,
// 220 / 30 h a day), February then March with the record locked to February:
//   23 February, back on 14 March: 6 days of February, 2 that complete it and 13 of March, 21
//     days, 154 h, 2,240,000 (19 days, 2,026,667, left the 29th and 30th unpaid); 0001 1-22
//     February, 22 days, 161.33 h, 2,346,667; March 14-30, 17 days, 124.67 h, 1,813,333:
//     30 + 30 days;
//   16 February, back on 1 March: 13 days and 2, 15 days, 110 h, 1,600,000; 0001 1-15 February,
//     15 days, 110 h, 1,600,000; March the whole month, 220 h, 3,200,000;
//   23 February, back on 14 March, the basic salary paying the days that complete February of a
//     vacation itself ("PagaDiasFeb" "P" of 0001): 0001 1-22 February and the 2 days, 24 days,
//     176 h, 2,560,000; the vacation its 19 days, 139.33 h, 2,026,667; once between them (not
//     with "MnjFeb" "S", a rule that adds them whatever the basic salary does).
TEST_F(VacationRuns, FebruarysEndInsideASpellPaysTheDaysThatCompleteIt) {
  struct Case {
    const char* what;
    const char* leave;
    const char* back;
    const char* change;
    Rows february, march;
  };
  const std::vector<Case> cases{
      {"into March", "20260223", "20260314", "", {"0001 161.33 2346667", "0030 154.00 2240000"},
       {"0001 124.67 1813333"}},
      {"to February's end", "20260216", "20260301", "",
       {"0001 110.00 1600000", "0030 110.00 1600000"}, {"0001 220.00 3200000"}},
      {"the basic salary completing it", "20260223", "20260314",
       "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
       "('0001', 'No', 'No', 'PagaDiasFeb', 'P');\n",
       {"0001 176.00 2560000", "0030 139.33 2026667"}, {"0001 124.67 1813333"}},
  };
  struct Policy {
    const char* name;
    std::string change;
    bool ownFebruaryRule;
  };
  const std::string window =
      "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
      "('0030', 'No', 'No', 'Vlr_1', '360');\n";
  const std::vector<Policy> policies{
      {"LQ034", "", false},
      {"LQ005", "UPDATE CPT SET POL_PERIOD = 'LQ005' WHERE CONCEPTO = '0030';\n", false},
      {"LQ051", "UPDATE CPT SET POL_PERIOD = 'LQ051' WHERE CONCEPTO = '0030';\n" + window, false},
      {"LQ051 MnjFeb S",
       "UPDATE CPT SET POL_PERIOD = 'LQ051' WHERE CONCEPTO = '0030';\n" + window +
           "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
           "('0030', 'No', 'No', 'MnjFeb', 'S');\n",
       true},
  };
  for (const Policy& p : policies) {
    for (const Case& c : cases) {
      if (p.ownFebruaryRule && *c.change != '\0') continue;
      SCOPED_TRACE(std::string(p.name) + ", " + c.what);
      const std::string db = copyOfDemo("february-end");
      load(db, "DELETE FROM CVR WHERE CONCEPTO = '0030';\n" + p.change + std::string(c.change) +
                   vacation("1009", c.leave, c.back));
      run(db, "01", "MEN", "2", "1");
      EXPECT_EQ(movements(db, "1009", "2", "1", "'0001', '0030'"), c.february);
      load(db, "UPDATE VAC SET INDPER = '1', ANOP = '2026', MESP = '02', PRDP = '01' "
               "WHERE EMPLEADO = '1009';\n");
      run(db, "01", "MEN", "3", "1");
      EXPECT_EQ(movements(db, "1009", "3", "1", "'0001', '0030'"), c.march);
    }
  }
}

// On a payroll of calendar days (NOM.CALENDARIO "R") the return date is a day worked, paid by the
// basic salary. 1009 in March (31 days, 220 / 30 h a day, 3,200,000 / 220 an hour):
//   a spell 9 - 30 March, back on the 31st, inside the period: 1-8 March and the 31st, 9 days,
//     66 h, 960,000 (the 31st was left unpaid: 58.67 h, 853,333);
//   left on 20 February, back on 14 March: 14-31 March, 18 days, 132 h, 1,920,000.
TEST_F(VacationRuns, TheReturnDayIsPaidOnCalendarDays) {
  struct Case {
    const char* what;
    const char* leave;
    const char* back;
    const char* basic;
  };
  const std::vector<Case> cases{
      {"inside the period", "20260309", "20260331", "0001 66.00 960000"},
      {"back in the period", "20260220", "20260314", "0001 132.00 1920000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string db = copyOfDemo("calendar-days");
    load(db, "UPDATE NOM SET CALENDARIO = 'R' WHERE TIPO_NOM = '01';\n" +
                 vacation("1009", c.leave, c.back));
    run(db, "01", "MEN", "3", "1");
    EXPECT_EQ(movements(db, "1009", "3", "1", "'0001'"), Rows{c.basic});
  }
}

}  // namespace
}  // namespace tobra::host
