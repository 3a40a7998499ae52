// The next period with the command alone: the demo's monthly payroll run for March, closed with
// `tobra close`, run for April, closed, run for May. The close records what the next period
// relies on (accumulations, vacation records locked, garnishment and loan balances, hires'
// first liquidation, the next period's input modules) and marks the period closed, which a run
// then refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/demo_copies.h"

namespace tobra::host {
namespace {

using test::command;
using test::count;
using test::query;
using test::Result;

class PeriodClose : public test::DemoCopies {
 protected:
  static Result close(const std::string& db, const char* type, const char* cls, const char* month,
                      const char* period = "1") {
    return command({"close", "--db", db, "--type", type, "--class", cls, "--year", "2026",
                    "--month", month, "--period", period});
  }
  // A run answering No to every question: it ends at a question (status 1) when it asks one.
  static Result runAnsweringNo(const std::string& db, const char* month) {
    return command({"run", "--db", db, "--type", "01", "--class", "MEN", "--year", "2026",
                    "--month", month, "--period", "1", "--no"});
  }
  static Rows one(const std::string& db, const std::string& sql) { return query(db, sql); }
};

// 1001's garnishment order gets a maximum of 1,000,000 and is reported again in April and May;
// 1010's loan instalment of 200,000 is reported again in April. March is run again with the
// order's maximum, then each month is closed before the next one runs.
//   March: 1001 0460 (4,500,000 - 1,750,905) x 20 % = 549,819, under the 1,000,000 left;
//          1010 0440 the loan's last 100,000 (2,000,000 - 1,900,000 paid);
//          1003, hired on 16 March, 15 days of 2,200,000: 1,100,000 for 110 hours;
//          1009's vacation (0030): (3,200,000 + 300,000) / 30 x 22 = 2,566,667, 161.33 hours,
//          and its premium (0032) 3,200,000 / 30 x 15 = 1,600,000.
//   close: EBE 1 PAG_ACM 0 + 549,819 = 549,819; MSP PR0871 ACUM_PAG 1,900,000 + 100,000 =
//          2,000,000; 1003's IND_P_LIQ "1"; 1009's record locked to 2026/03/01.
//   April: 1001 0460 the order's rest, 1,000,000 - 549,819 = 450,181 (less than the 549,819 of
//          the month's fifth); 1010 no 0440 (nothing left of the loan); 1003 the whole month,
//          2,200,000 for 220 hours (not 45 days); 1009 no 0030 nor 0032, his 0001 220 hours,
//          3,200,000.
//   close: PAG_ACM 549,819 + 450,181 = 1,000,000; ACUM_PAG stays 2,000,000 (nothing deducted).
//   May:   1001 no 0460 (1,000,000 - 1,000,000 = 0 left); 1003 2,200,000 for 220 hours.
TEST_F(PeriodClose, MarchAprilAndMayEachPaidOnceThroughTheClose) {
  const std::string db = copyOfDemo("three-months");
  load(db,
       "UPDATE EBE SET SLD_MXM = 1000000 WHERE CNSEBE = 1;\n"
       "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION,"
       " HORAS, VALOR, F_NOVEDAD, CCOSTO, N_PRESTAMO) VALUES"
       " ('01', 'MEN', '2026', '04', '01', '1001', '0460', '', 0, 20, '20260401', '100', '1'),"
       " ('01', 'MEN', '2026', '05', '01', '1001', '0460', '', 0, 20, '20260501', '100', '1'),"
       " ('01', 'MEN', '2026', '04', '01', '1010', '0440', '', 0, 200000, '20260401', '100',"
       " 'PR0871');\n");
  run(db, "01", "MEN", "3", "1");
  EXPECT_EQ(movements(db, "1001", "3", "1", "'0460'"), Rows({"0460 0.00 549819"}));
  EXPECT_EQ(movements(db, "1010", "3", "1", "'0440'"), Rows({"0440 0.00 100000"}));
  EXPECT_EQ(movements(db, "1003", "3", "1", "'0001'"), Rows({"0001 110.00 1100000"}));
  EXPECT_EQ(movements(db, "1009", "3", "1", "'0030', '0032'"),
            Rows({"0030 161.33 2566667", "0032 0.00 1600000"}));

  const Result march = close(db, "01", "MEN", "3");
  ASSERT_EQ(march.status, kExitDone) << march.err;
  EXPECT_NE(march.out.find("1 vacation record locked"), std::string::npos) << march.out;
  EXPECT_NE(march.out.find("1 hire marked"), std::string::npos) << march.out;
  EXPECT_EQ(one(db, "SELECT printf('%.0f', PAG_ACM) FROM EBE WHERE CNSEBE = 1"), Rows({"549819"}));
  EXPECT_EQ(one(db, "SELECT printf('%.0f', ACUM_PAG) FROM MSP WHERE N_PRESTAMO = 'PR0871'"),
            Rows({"2000000"}));
  EXPECT_EQ(one(db, "SELECT IND_P_LIQ FROM EMP WHERE EMPLEADO = '1003'"), Rows({"1"}));
  EXPECT_EQ(one(db, "SELECT INDPER || ANOP || MESP || PRDP FROM VAC WHERE EMPLEADO = '1009'"),
            Rows({"1202603" "01"}));
  // Every movement of March is accumulated once, with its reference.
  EXPECT_EQ(one(db, "SELECT COUNT(*) FROM ACU WHERE TIPO_NOM = '01' AND ANO = '2026' AND MES = '03'"),
            one(db, "SELECT COUNT(*) FROM MLQ WHERE TIPO_NOM = '01' AND ANO = '2026' AND MES = '03'"
                    " AND COALESCE(ESTADO, '') <> '1'"));
  EXPECT_EQ(one(db, "SELECT N_PRESTAMO || ' ' || printf('%.0f', VALOR) FROM ACU WHERE"
                    " EMPLEADO = '1001' AND CONCEPTO = '0460' AND MES = '03'"),
            Rows({"1 549819"}));
  EXPECT_EQ(one(db, "SELECT ESTADO FROM CPR WHERE TIPO_NOM = '01' AND ANO = '2026' AND MES = '03'"),
            Rows({"C"}));

  // April asks nothing (its input modules are expected: the close wrote its TEV rows), so a
  // run answering No goes through.
  const Result april = runAnsweringNo(db, "4");
  ASSERT_EQ(april.status, kExitDone) << april.err;
  EXPECT_EQ(movements(db, "1001", "4", "1", "'0460'"), Rows({"0460 0.00 450181"}));
  EXPECT_EQ(movements(db, "1010", "4", "1", "'0440'"), Rows());
  EXPECT_EQ(movements(db, "1003", "4", "1", "'0001'"), Rows({"0001 220.00 2200000"}));
  EXPECT_EQ(movements(db, "1009", "4", "1", "'0001', '0030', '0032'"),
            Rows({"0001 220.00 3200000"}));

  const Result aprilClosed = close(db, "01", "MEN", "4");
  ASSERT_EQ(aprilClosed.status, kExitDone) << aprilClosed.err;
  EXPECT_EQ(one(db, "SELECT printf('%.0f', PAG_ACM) FROM EBE WHERE CNSEBE = 1"), Rows({"1000000"}));
  EXPECT_EQ(one(db, "SELECT printf('%.0f', ACUM_PAG) FROM MSP WHERE N_PRESTAMO = 'PR0871'"),
            Rows({"2000000"}));

  const Result may = runAnsweringNo(db, "5");
  ASSERT_EQ(may.status, kExitDone) << may.err;
  EXPECT_EQ(movements(db, "1001", "5", "1", "'0460'"), Rows());
  EXPECT_EQ(movements(db, "1003", "5", "1", "'0001'"), Rows({"0001 220.00 2200000"}));
  EXPECT_EQ(movements(db, "1009", "5", "1", "'0030', '0032'"), Rows());
  // 1003's days, each paid once: 15 in March, 30 in April and in May.
  EXPECT_EQ(one(db, "SELECT printf('%.2f', SUM(HORAS)) FROM MLQ WHERE EMPLEADO = '1003' AND"
                    " CONCEPTO = '0001'"),
            Rows({"550.00"}));
}

// The half-monthly payroll across the month's turn: the demo's second half of March closed, the
// first half of April run and closed, then the second half of April, which reads the first half
// through its accumulations as the month's earlier period.
//   2010, 4,000,000 a half-month: 04/1 as the demo's first half of March, health and pension
//   4 % of 4,000,000, 160,000 each, and the withholding of the half carried to a month, 52,000;
//   04/2 the month's 8,000,000 less what 04/1 deducted: health 320,000 - 160,000 = 160,000,
//   pension 5 % of 8,000,000 = 400,000 - 160,000, 160,000 under 0310 and the fund's 1 %,
//   80,000, under 0312; the withholding (5,460,000 - 95 x 52,374) x 0.19 = 92,049.34 for the
//   month, less 04/1's 52,000: 40,049 -> 40,000.
//   2003's vehicle allowance, 200,000 a month less what the month paid of it: 04/1 200,000
//   (nothing paid in April yet), 04/2 nothing (200,000 - 200,000).
TEST_F(PeriodClose, TheSecondHalfReadsTheClosedFirstHalf) {
  const std::string db = copyOfDemo("half-months");
  ASSERT_EQ(close(db, "02", "QUI", "3", "2").status, kExitDone);
  run(db, "02", "QUI", "4", "1");
  EXPECT_EQ(movements(db, "2010", "4", "1", "'0300', '0310', '0312', '0400'"),
            Rows({"0300 0.00 160000", "0310 0.00 160000", "0400 0.00 52000"}));
  EXPECT_EQ(movements(db, "2003", "4", "1", "'0056'"), Rows({"0056 0.00 200000"}));
  const Result first = close(db, "02", "QUI", "4", "1");
  ASSERT_EQ(first.status, kExitDone) << first.err;
  run(db, "02", "QUI", "4", "2");
  EXPECT_EQ(movements(db, "2010", "4", "2", "'0300', '0310', '0312', '0400'"),
            Rows({"0300 0.00 160000", "0310 0.00 160000", "0312 0.00 80000", "0400 0.00 40000"}));
  EXPECT_EQ(movements(db, "2003", "4", "2", "'0056'"), Rows());
}

// A closed period is not run again, nor closed again; a period with no run is not closed.
TEST_F(PeriodClose, AClosedPeriodIsRefused) {
  const std::string db = copyOfDemo("refusals");
  const Result notRun = close(db, "01", "MEN", "6");
  EXPECT_EQ(notRun.status, kExitUsage);
  EXPECT_NE(notRun.err.find("has no movements: run it first"), std::string::npos) << notRun.err;
  const Result unknown = close(db, "01", "MEN", "3", "7");
  EXPECT_EQ(unknown.status, kExitUsage);
  EXPECT_NE(unknown.err.find("has no period 2026-03-07"), std::string::npos) << unknown.err;

  ASSERT_EQ(close(db, "01", "MEN", "3").status, kExitDone);
  const std::string before = one(db, "SELECT COUNT(*) FROM MLQ")[0] + " " +
                             one(db, "SELECT COUNT(*) FROM ACU")[0];
  const Result again = close(db, "01", "MEN", "3");
  EXPECT_EQ(again.status, kExitUsage);
  EXPECT_NE(again.err.find("is already closed"), std::string::npos) << again.err;
  const Result rerun = command({"run", "--db", db, "--type", "01", "--class", "MEN", "--year",
                                "2026", "--month", "3", "--period", "1", "--yes"});
  EXPECT_EQ(rerun.status, kExitUsage);
  EXPECT_NE(rerun.err.find("is closed"), std::string::npos) << rerun.err;
  EXPECT_EQ(one(db, "SELECT COUNT(*) FROM MLQ")[0] + " " + one(db, "SELECT COUNT(*) FROM ACU")[0],
            before)
      << "a refused close or run changes nothing";
}

// A period whose run did not post an employee is not closed (he could never be paid for it):
// April's run fails for 1005 (his movements refused by the database), the close is refused and
// changes nothing; once 1005 alone is run again and posted, the close goes through. A run
// ended at a question after a good run does not stop the close.
TEST_F(PeriodClose, APeriodWhoseRunLeftAnEmployeeOutIsNotClosed) {
  const std::string db = copyOfDemo("run-failed");
  ASSERT_EQ(close(db, "01", "MEN", "3").status, kExitDone);
  query(db, "CREATE TRIGGER refuse1005 BEFORE INSERT ON MLQ WHEN NEW.EMPLEADO = '1005' "
            "BEGIN SELECT RAISE(ABORT, 'movimiento rechazado'); END");
  const Result failed = command({"run", "--db", db, "--type", "01", "--class", "MEN", "--year",
                                 "2026", "--month", "4", "--period", "1", "--yes"});
  ASSERT_EQ(failed.status, kExitFailed) << failed.err;
  const std::string accumulated = "SELECT COUNT(*) FROM ACU";
  const Rows before = one(db, accumulated);
  const Result refused = close(db, "01", "MEN", "4");
  EXPECT_EQ(refused.status, kExitUsage);
  EXPECT_NE(refused.err.find("did not post every employee"), std::string::npos) << refused.err;
  EXPECT_EQ(one(db, "SELECT COALESCE(ESTADO, '') FROM CPR WHERE TIPO_NOM = '01' AND "
                    "CLASE_NOM = 'MEN' AND ANO = '2026' AND MES = '04'"),
            Rows({""}));
  EXPECT_EQ(one(db, accumulated), before) << "a refused close changes nothing";

  query(db, "DROP TRIGGER refuse1005");
  // A run of another employee alone does not post 1005: still refused, naming him.
  run(db, "01", "MEN", "4", "1", "1002");
  const Result stillOut = close(db, "01", "MEN", "4");
  EXPECT_EQ(stillOut.status, kExitUsage);
  EXPECT_NE(stillOut.err.find("did not post 1 employee (1005)"), std::string::npos)
      << stillOut.err;
  run(db, "01", "MEN", "4", "1", "1005");
  const Result ended = runAnsweringNo(db, "4");  // asks to remove April's movements: No
  EXPECT_NE(ended.status, kExitDone) << ended.err;
  const Result closed = close(db, "01", "MEN", "4");
  EXPECT_EQ(closed.status, kExitDone) << closed.err;
}

// A vacation registered before March's run for a leave two months ahead (4 May, back on the
// 26th) has its vacation pay posted by March with 1009's March spell; the close locks both
// records to March, so April pays no vacation again, and May pays the days he works around
// the spell: 1 - 3 and 26 - 30 May, 8 days of 3,200,000 / 30 = 853,333, and the premium of the
// return month.
TEST_F(PeriodClose, AVacationRegisteredMonthsAheadIsPaidOnce) {
  const std::string db = copyOfDemo("vacation-ahead");
  load(db, "INSERT INTO VAC (EMPLEADO, ANO, CNS, F_SAL_P, F_REG_P, IND_VAC, DIAS_VAC, F_SAL_R,"
           " F_REG_R, DIAS_T, ESTADO, APELLIDO, TIPO_NOM, CLASE_NOM, CCOSTO) VALUES ('1009', 2026,"
           " 2, '20260504', '20260526', '1', 15, '20260504', '20260526', 15, '1',"
           " 'MORALES SUAREZ', '01', 'MEN', '200');\n");
  run(db, "01", "MEN", "3", "1");
  EXPECT_EQ(movements(db, "1009", "3", "1", "'0030'").size(), 2u)
      << "March pays both records' vacation";
  ASSERT_EQ(close(db, "01", "MEN", "3").status, kExitDone);
  EXPECT_EQ(one(db, "SELECT CNS || INDPER || ANOP || MESP || PRDP FROM VAC WHERE EMPLEADO = "
                    "'1009' ORDER BY CNS"),
            Rows({"11202603" "01", "21202603" "01"}));
  run(db, "01", "MEN", "4", "1");
  EXPECT_EQ(movements(db, "1009", "4", "1", "'0001', '0030', '0032'"),
            Rows({"0001 220.00 3200000"}));
  ASSERT_EQ(close(db, "01", "MEN", "4").status, kExitDone);
  run(db, "01", "MEN", "5", "1");
  EXPECT_EQ(movements(db, "1009", "5", "1", "'0001', '0030'"), Rows({"0001 58.67 853333"}));
}

// The demo's first half of March of the half-monthly payroll is closed: its re-run is refused
// (it would withhold 2010 495,000 over the 52,000 the half withheld, and add a seniority
// premium), and the second half still nets it from its accumulations.
TEST_F(PeriodClose, TheDemosClosedHalfIsNotPaidAgain) {
  const std::string db = copyOfDemo("closed-half");
  const Result r = command({"run", "--db", db, "--type", "02", "--class", "QUI", "--year", "2026",
                            "--month", "3", "--period", "1", "--yes"});
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_NE(r.err.find("period 2026-03-01 of payroll 02/QUI is closed"), std::string::npos)
      << r.err;
  EXPECT_EQ(movements(db, "2010", "3", "1", "'0400'"), Rows());
  // 2010's second half: (5,460,000 - 95 x 52,374) x 0.19 = 92,049 for the month, less the
  // first half's 52,000: 40,049 -> 40,000.
  EXPECT_EQ(movements(db, "2010", "3", "2", "'0400'"), Rows({"0400 0.00 40000"}));
}

// A period with accumulations of its own already (loaded by hand) is not closed: its movements
// would count twice.
TEST_F(PeriodClose, APeriodAccumulatedAlreadyIsNotClosed) {
  const std::string db = copyOfDemo("accumulated");
  load(db, "INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, F_P,"
           " CANTIDAD, HORAS, VALOR) VALUES ('1001', '0001', '2026', '03', '01', '01', 'MEN',"
           " '20260331', 1, 220, 4500000);\n");
  const Result r = close(db, "01", "MEN", "3");
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_NE(r.err.find("already has 1 accumulation row"), std::string::npos) << r.err;
  EXPECT_EQ(one(db, "SELECT COALESCE(ESTADO, '') FROM CPR WHERE TIPO_NOM = '01' AND MES = '03'"),
            Rows({""}));
}

// The agreement payroll 03/MEN run without the agreement criterion and then with it, and the
// other way round: the second run replaces the first's movements of 1013, whatever the cycle,
// so March pays him 4,000,000 once (30 days of 4,000,000 a month), in cost centre 300 under the
// agreement after the agreement run, in his own cost centre 100 after the payroll's run.
TEST_F(PeriodClose, TheAgreementPayrollIsNeverPaidTwice) {
  const std::vector<std::string> agreement = {"--criterion", "CONVENIO", "--from", "001", "--to",
                                              "001"};
  const std::string basic =
      "SELECT printf('%.0f', VALOR) || ' ' || COALESCE(CONVENIO, '') || ' ' || CCOSTO FROM MLQ"
      " WHERE EMPLEADO = '1013' AND CONCEPTO = '0001' ORDER BY CNSMLQ";
  for (const bool agreementFirst : {false, true}) {
    SCOPED_TRACE(agreementFirst ? "agreement run first" : "payroll run first");
    const std::string db = copyOfDemo("agreement");
    run(db, "03", "MEN", "3", "1", agreementFirst ? agreement : std::vector<std::string>{});
    run(db, "03", "MEN", "3", "1", agreementFirst ? std::vector<std::string>{} : agreement);
    EXPECT_EQ(one(db, basic), Rows({agreementFirst ? "4000000  100" : "4000000 001 300"}));
    EXPECT_EQ(one(db, "SELECT COUNT(*) FROM MLQ WHERE EMPLEADO = '1013'"), Rows({"4"}))
        << "0001, 0300, 0310 and 0520 once each";
  }
}

}  // namespace
}  // namespace tobra::host
