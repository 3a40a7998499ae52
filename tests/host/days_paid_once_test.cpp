// Days paid once and paid at all, through the command on copies of the demo company: February's
// days that complete the 30-day month under the transport subsidy by days, the subsidy by time
// of a period whose basic salary pays in advance before a leave, a half-timer's two halves under
// the month-end reliquidation with the first half closed into ACU by a load, a half-timer's full
// month of salary and subsidy, a half-timer's base hours rounded to whole days, and reported
// Sunday values and hours with a value carried in.
//
// Common ground (data/demo): the commercial calendar, 220 hours a month, 220 / 30 hours a day,
// the legal transport subsidy of 2026, 249,095 a month (249,095 / 30 = 8,303.1667 a day, a
// half-month 124,547.50), amounts rounded to the peso half away from zero. The monthly 0050 and
// the half-monthly 0051 pay the subsidy by days: the 30-day month ("MC") or the half-month's 15
// days ("P"), less the days that are not working days (day classes "TP" and "T": absences,
// incapacities, vacations).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/demo_copies.h"

namespace tobra::host {
namespace {

using Rows = std::vector<std::string>;
using test::query;

class DaysPaidOnce : public test::DemoCopies {
 protected:
  // A vacation record of the employee's payroll, due, from `leave` to the day before `back`.
  static std::string vacation(const char* employee, const char* type, const char* cls,
                              const char* leave, const char* back) {
    return "INSERT INTO VAC (EMPLEADO, ANO, CNS, F_SAL_P, F_REG_P, IND_VAC, DIAS_VAC, F_SAL_R, "
           "F_REG_R, DIAS_T, ESTADO, TIPO_NOM, CLASE_NOM, CCOSTO) VALUES ('" +
           std::string(employee) + "', 2025, 1, '" + leave + "', '" + back + "', '1', 15, '" +
           leave + "', '" + back + "', 15, '1', '" + type + "', '" + cls + "', '200');\n";
  }
  // A half-timer (working day "P") of the payroll: `hours` of the full-time period's, paid on
  // the full-time salary `salary` of a period, enrolled and bearing the employer's
  // contributions like every employee of the company.
  static std::string halfTimer(const char* employee, const char* type, const char* cls,
                               const char* hours, const char* salary) {
    const std::string e = employee;
    return "INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, SEXO, TIPO_NOM, CLASE_NOM, CCOSTO, AREA, "
           "DPTO, OFICIO, ESTADO, F_INGRESO, F_ANTIGUEDAD, F_RETIRO, TP_CONTR, CLASE_VAC, "
           "IND_P_LIQ, JORNADA, N_HRS_P) VALUES ('" + e + "', 'MEDIO TIEMPO', 'ANA', 'F', '" +
           type + "', '" + cls + "', '200', 'PRO', 'CALIDAD', 'ANALISTA', '', '20240105', "
           "'20240105', NULL, 'I', '" + cls + "', '1', 'P', " + hours + ");\n"
           "INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM, TPSALARIO, COD_MOTIVO) "
           "VALUES ('" + e + "', '20260101', " + salary + ", '" + type + "', 'F', 'AJ');\n"
           "INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES ('" + e +
           "', 'APORTES', 'PARAFISCAL', 'APORTES PARAFISCALES');\n"
           "INSERT INTO ESE (EMP_SS, SUCURSAL, SERVICIO, EMPLEADO, F_VIGENCIA, SAL_REP, ESTADO, "
           "SAL_INT, SAL_FIJO) VALUES ('EPS037', '', 'SA', '" + e + "', '20240105', " + salary +
           ", '', 'N', 1), ('230301', '', 'PE', '" + e + "', '20240105', " + salary +
           ", '', 'N', 1);\n";
  }
  // The host closes the first half of March of the half-monthly payroll for `employee`: his
  // movements of it accumulated (ACU), paid on 15 March.
  static void closeFirstHalfOfMarch(const std::string& db, const char* employee) {
    load(db,
         "INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, F_P, "
         "CANTIDAD, HORAS, VALOR) SELECT EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, "
         "CLASE_NOM, '20260315', 1, HORAS, VALOR FROM MLQ WHERE EMPLEADO = '" +
             std::string(employee) +
             "' AND TIPO_NOM = '02' AND ANO = '2026' AND MES = '03' AND PERIODO = '01';\n");
  }
  // The half-monthly 0051 paid by time ("TpPago" "T") on the hours of the basic salary 0001
  // (grouping GBH), against the hours of the period (no first-liquidation search "N", whose
  // control base is a whole month).
  static std::string halfMonthByTime() {
    return "INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES\n"
           "  ('GBH', '0001', 'SALARIO BASICO', '+', 100),\n"
           "  ('GREL', '0051', 'AUXILIO DE TRANSPORTE QUINCENA', '+', 100);\n"
           "UPDATE CVR SET DATO = 'T' WHERE CONCEPTO = '0051' AND VARIABLE_ = 'TpPago';\n"
           "DELETE FROM CVR WHERE CONCEPTO = '0051' AND VARIABLE_ = 'BuscaPriLiq';\n"
           "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES\n"
           "  ('0051', 'Ag', 'Ag', 'Agrup_Cpt_BH', 'GBH');\n";
  }
};

// February 2026 (1-28 February), the 30-day month of the commercial calendar: its 29th and 30th
// are no day of the calendar, so no vacation, absence or incapacity takes them off; they follow
// the 28th, a vacation day of whoever is away on it, which the vacation pays.
//  - Monthly 01/MEN, 0050 ("MC": 30 days less the days off):
//    1011, on vacation 26 January to 4 March (back on the 5th), away the whole February: no
//      basic salary and no subsidy (the 28 calendar days off left the 2 that complete the month,
//      16,606, to him);
//    1008, away from 16 February (back on 9 March): the basic salary pays 1-15 February, 15 days,
//      110 hours, 1,750,905 / 30 x 15 = 875,452.50 -> 875,453, and the subsidy the same 15 days,
//      15 x 8,303.1667 = 124,547.50 -> 124,548 (the 13 calendar days off paid 17, 141,154);
//    1002, back on 10 February from a vacation of 20 January: 1-9 February off, the 28th worked:
//      the basic salary pays 10-30 February, 21 days, 154 hours, 2,800,000 / 30 x 21 =
//      1,960,000, and the subsidy 30 - 9 = 21 days, 174,366.50 -> 174,367.
//  - Half-monthly 02/QUI, second half 16-28 February (15 days of the half-month, "P"), the
//    department PINTURA: 2003, away from 16 February (back on 9 March), no basic salary and no
//    subsidy (13 calendar days off of 15 paid 2, 16,606); 2004, at work, the half-month's 15
//    days: 110 hours, 875,453, and 124,548.
TEST_F(DaysPaidOnce, FebruarysLastDaysFollowTheTwentyEighth) {
  const std::string db = copyOfDemo("february");
  load(db, vacation("1011", "01", "MEN", "20260126", "20260305") +
               vacation("1008", "01", "MEN", "20260216", "20260309") +
               vacation("1002", "01", "MEN", "20260120", "20260210") +
               vacation("2003", "02", "QUI", "20260216", "20260309"));
  run(db, "01", "MEN", "2", "1");
  EXPECT_EQ(movements(db, "1011", "2", "1", "'0001', '0050'"), Rows{});
  EXPECT_EQ(movements(db, "1008", "2", "1", "'0001', '0050'"),
            (Rows{"0001 110.00 875453", "0050 0.00 124548"}));
  EXPECT_EQ(movements(db, "1002", "2", "1", "'0001', '0050'"),
            (Rows{"0001 154.00 1960000", "0050 0.00 174367"}));
  run(db, "02", "QUI", "2", "2", {"--criterion", "Dpto", "--from", "PINTURA", "--to", "PINTURA"});
  EXPECT_EQ(movements(db, "2003", "2", "2", "'0001', '0051'"), Rows{});
  EXPECT_EQ(movements(db, "2004", "2", "2", "'0001', '0051'"),
            (Rows{"0001 110.00 875453", "0051 0.00 124548"}));
}

// The subsidy by time in the first half of March (1-15 March) for 2001, who leaves on vacation
// on 25 March (back on 8 April): his basic salary pays in advance 1-24 March, 24 days of
// 220 / 30 hours, 176 hours (1,750,905 / 30 x 24 = 1,400,724), which no later period pays
// again. The subsidy of the days his hours stand for: 124,547.50 x 176 / 110 = 199,276 (24 x
// 8,303.1667), where the subsidy of a half-month, 124,548, was the most paid; 2002, at work,
// his 110 hours of the half-month, 124,548.
TEST_F(DaysPaidOnce, TheSubsidyByTimeOfAnAdvanceBeforeALeave) {
  const std::string db = copyOfDemo("advance");
  load(db, std::string(kOpenFirstHalfOfMarch) + halfMonthByTime() + vacation("2001", "02", "QUI", "20260325", "20260408"));
  run(db, "02", "QUI", "3", "1");
  EXPECT_EQ(movements(db, "2001", "3", "1", "'0001', '0051'"),
            (Rows{"0001 176.00 1400724", "0051 0.00 199276"}));
  EXPECT_EQ(movements(db, "2002", "3", "1", "'0001', '0051'"),
            (Rows{"0001 110.00 875453", "0051 0.00 124548"}));
}

// A half-timer, 2095, 55 of the half-month's 110 hours on the full-time 875,452.50 (the minimum
// salary's half-month), under the subsidy by time with the month-end reliquidation ("Reliquida"
// "V", the month's payments of 0051 in GREL). First half of March: his 55 hours are his whole
// share, 55 / 0.5 = 110 full-time hours, the subsidy of the half-month, 124,547.50 -> 124,548;
// his salary 875,452.50 x 55 / 110 = 437,726.25 -> 437,726. The host closes the first half into
// ACU (a load of its movements, paid on 15 March). Second half: the month's hours, 55 + 55 =
// 110 of his own, are 220 full-time ones: 249,095 due, 124,548 paid, 124,547 now, as the
// full-timer 2002 gets. His own hours against the full-time month paid 0 (124,548 due, all
// paid). "ProporFact" "S", his own hours against his own month, comes to the same.
TEST_F(DaysPaidOnce, AHalfTimersTwoHalvesUnderTheReliquidation) {
  for (const char* proporFact : {"", "S"}) {
    SCOPED_TRACE(std::string("ProporFact '") + proporFact + "'");
    const std::string db = copyOfDemo(std::string("reliquidation") + proporFact);
    load(db, std::string(kOpenFirstHalfOfMarch) + halfMonthByTime() + halfTimer("2095", "02", "QUI", "55", "875452.50") +
                 "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES\n"
                 "  ('0051', 'No', 'No', 'Reliquida', 'V'),\n"
                 "  ('0051', 'No', 'No', 'Agrup_Rel', 'GREL'),\n"
                 "  ('0051', 'No', 'No', 'ProporFact', '" + proporFact + "');\n");
    run(db, "02", "QUI", "3", "1");
    EXPECT_EQ(movements(db, "2095", "3", "1", "'0001', '0051'"),
              (Rows{"0001 55.00 437726", "0051 0.00 124548"}));
    closeFirstHalfOfMarch(db, "2095");
    run(db, "02", "QUI", "3", "2");
    EXPECT_EQ(movements(db, "2095", "3", "2", "'0001', '0051'"),
              (Rows{"0001 55.00 437726", "0051 0.00 124547"}));
    EXPECT_EQ(movements(db, "2002", "3", "2", "'0051'"), (Rows{"0051 0.00 124547"}));
  }
}

// Base hours rounded to whole days ("RedondeoBase": "S" to the nearest day, "D" up to the next,
// blank none) under the subsidy by time with the absences of the period taken off ("RestaApe"
// "S"), for the half-timer 2095 (55 of the half-month's 110 hours, a factor of 0.5) away 2
// hours of his own on one day, and the full-timer 2002 away 4 hours: the same share of a day
// (2 of his 3.6667, 4 of 7.3333), so the same subsidy. The days are full-time ones, 220 / 30 =
// 7.3333 hours, as the base hours are full-time: the half-timer's 55 - 2 hours are 110 - 4 =
// 106 full-time ones, 14.4545 days. The subsidy of a half-month is 249,095 / 2 = 124,547.50,
// 1,132.25 an hour of the half-month's 110.
//  - First half (1-15 March), away on 10 March, the method by time against the half-month's
//    110 hours: "S" 14 days, 102.6667 hours, 1,132.25 x 102.6667 = 116,244.33 -> 116,244; "D"
//    15 days, 110 hours, 124,548; blank 106 hours, 120,018.50 -> 120,019.
//  - Second half (16-31 March), away on 20 March, the first half paid 124,548 and closed into
//    ACU (the demo's for 2002, a load for 2095), under the month-end reliquidation ("Reliquida"
//    "V"): the month's 110 + 110 - 4 = 216 full-time hours, 29.4545 days of the month's 30, and
//    249,095 / 220 = 1,132.25 an hour: "S" 29 days, 212.6667 hours, 240,791.83 -> 240,792 due,
//    116,244 now; "D" 30 days, 249,095 due, 124,547 now; blank 216 hours, 244,566 due, 120,018
//    now.
// Days of the half-timer's own 3.6667 hours rounded his full-time hours to half-days ("S":
// 106 / 3.6667 = 28.91, 29 half-days, 106.3333 hours, 120,395.92 -> 120,396; in the
// reliquidation 216 / 3.6667 = 58.91, 59, 216.3333 hours, 244,943 due, 120,395 now), and
// full-time days turned back into his own hours ("D") paid him half a full-timer's subsidy
// however he worked: 15 days x 3.6667 = 55 hours, 62,274 for either half-month (the month's 30
// days 110 hours, 124,548 due, 62,274 after a first half of 62,274).
TEST_F(DaysPaidOnce, AHalfTimersBaseHoursRoundedToWholeDays) {
  struct Case {
    const char* mode;
    const char* firstHalf;
    const char* secondHalf;
  };
  for (const Case& c : std::vector<Case>{{"", "120019", "120018"},
                                         {"S", "116244", "116244"},
                                         {"D", "124548", "124547"}}) {
    SCOPED_TRACE(std::string("RedondeoBase '") + c.mode + "'");
    const std::string settings =
        halfMonthByTime() + halfTimer("2095", "02", "QUI", "55", "875452.50") +
        "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES\n"
        "  ('0051', 'No', 'No', 'RestaApe', 'S'),\n"
        "  ('0051', 'No', 'No', 'RedondeoBase', '" + std::string(c.mode) + "');\n";
    // The absences, unpaid leave of a few hours on one day, as the host records them: the
    // absence and its novelty under 0090.
    const auto away = [](const char* period, const char* day) {
      return "INSERT INTO APE (N_AUSENCIA, EMPLEADO, AUSENCIA, F_INI, FECHA_FINAL, HORAS, "
             "HRS_DIA, CCOSTO) VALUES\n"
             "  ('A-2095-" + std::string(period) + "', '2095', 'NR', '" + day + "', '" + day +
             "', 2, 2, '200'),\n"
             "  ('A-2002-" + period + "', '2002', 'NR', '" + day + "', '" + day +
             "', 4, 4, '200');\n"
             "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, "
             "OPERACION, HORAS, F_NOVEDAD, CCOSTO) VALUES\n"
             "  ('02', 'QUI', '2026', '03', '" + period + "', '2095', '0090', '1', 2, '" + day +
             "', '200'),\n"
             "  ('02', 'QUI', '2026', '03', '" + period + "', '2002', '0090', '1', 4, '" + day +
             "', '200');\n";
    };

    const std::string first = copyOfDemo(std::string("rounding-first") + c.mode);
    load(first, std::string(kOpenFirstHalfOfMarch) + settings + away("01", "20260310"));
    run(first, "02", "QUI", "3", "1");
    for (const char* employee : {"2095", "2002"})
      EXPECT_EQ(movements(first, employee, "3", "1", "'0051'"),
                Rows{std::string("0051 0.00 ") + c.firstHalf})
          << employee;

    const std::string second = copyOfDemo(std::string("rounding-second") + c.mode);
    load(second, std::string(kOpenFirstHalfOfMarch) + settings +
                     "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES\n"
                     "  ('0051', 'No', 'No', 'Reliquida', 'V'),\n"
                     "  ('0051', 'No', 'No', 'Agrup_Rel', 'GREL');\n" +
                     away("02", "20260320"));
    run(second, "02", "QUI", "3", "1");
    EXPECT_EQ(movements(second, "2095", "3", "1", "'0051'"), Rows{"0051 0.00 124548"});
    closeFirstHalfOfMarch(second, "2095");
    run(second, "02", "QUI", "3", "2");
    for (const char* employee : {"2095", "2002"})
      EXPECT_EQ(movements(second, employee, "3", "2", "'0051'"),
                Rows{std::string("0051 0.00 ") + c.secondHalf})
          << employee;
  }
}

// A half-timer of the monthly payroll, 1095: 110 of the month's 220 hours on the full-time
// salary 3,000,000. With "Sys:TNMHrs_JOR" unset his day is the payroll type's, 220 / 30 hours,
// his share of it 110 / 220 = 0.5: the basic salary pays his 110 hours at 3,000,000 / 220 =
// 13,636.36, 1,500,000, and the subsidy by days the month's 30 days, 249,095 (below two minimum
// salaries: 1,500,000). The old day of 8 hours paid 110 x 3,000,000 / 240 = 1,375,000 and a
// subsidy of 249,095 x 8 / 220 a day, 271,740 a month. Set to 8 the setting still has his
// salary paid on 8-hour days (1,375,000), but no day of the subsidy passes a 30th of the month:
// 249,095, a full-timer's.
TEST_F(DaysPaidOnce, AHalfTimersFullMonthOfSalaryAndSubsidy) {
  const std::string db = copyOfDemo("half-timer");
  load(db, halfTimer("1095", "01", "MEN", "110", "3000000"));
  run(db, "01", "MEN", "3", "1");
  EXPECT_EQ(movements(db, "1095", "3", "1", "'0001', '0050'"),
            (Rows{"0001 110.00 1500000", "0050 0.00 249095"}));
  load(db, "INSERT INTO VSV (CLAVE, TIPO, DESCRIPCION, VALOR) VALUES ('Sys:TNMHrs_JOR', "
           "'Numerica', 'Horas por Dia para Jornada parcial', '8');\n");
  run(db, "01", "MEN", "3", "1");
  EXPECT_EQ(movements(db, "1095", "3", "1", "'0001', '0050'"),
            (Rows{"0001 110.00 1375000", "0050 0.00 249095"}));
  // The days of the month ("CtlDiasMes" "S": the month's 30 days on the commercial calendar,
  // over a month of 220 / 8 = 27.5 such days) are never fewer than 30: 249,095 / 30 x 30, where
  // 249,095 / 27.5 x 30 = 271,740.
  load(db, "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
           "('0050', 'No', 'No', 'CtlDiasMes', 'S');\n");
  run(db, "01", "MEN", "3", "1");
  EXPECT_EQ(movements(db, "1095", "3", "1", "'0050'"), (Rows{"0050 0.00 249095"}));
}

// A Sunday and holiday concept (0021, LQ030, rounded to the peso) with values reported and a
// value carried in: 1001 reported 10,000 (8 March, cost centre 100) and 5,000 (15 March, cost
// centre 200) and carries 1,000 (a novelty of operation "2", cost centre 100). Whatever the
// settings, the carried 1,000 is paid once: 16,000 in all.
//  - "Novedad_Ind" blank: the value the concept starts from, the carried 1,000 and the reported
//    15,000, stands (reported values stop the day count): one movement of 16,000, also under
//    "SumVlrPen" "S", which added the carried value to it once more (17,000).
//  - "Novedad_Ind" "S", "SumVlrPen" blank: the novelties posted as they came, the carried one
//    too, in its own cost centre: 10,000, 1,000 and 5,000; one total per cost centre ("TotCpt"
//    "S"): 10,000 + 1,000 = 11,000 in 100 and 5,000 in 200. Walking only the rows of reported
//    values lost the carried 1,000 (15,000).
//  - "Novedad_Ind" "S", "SumVlrPen" "S": the rows of reported values, the carried value and
//    hours added once, to the first movement written: 10,000 + 1,000 = 11,000 in 100 and 5,000
//    in 200, with or without "TotCpt". Walking the carried row too, with the carried value added
//    at every movement, posted 11,000 + 2,000 + 6,000 (19,000).
// With the 5,000 in cost centre 100 as well, every setting still posts 16,000 in all (the rows
// of one cost centre come in no set order, so there only the total is held).
TEST_F(DaysPaidOnce, AReportedSundayValueWithAValueCarriedIn) {
  struct Case {
    const char* novedadInd;
    const char* sumVlrPen;
    const char* totCpt;
    Rows posted;  // value and cost centre, in order of value
  };
  const std::vector<Case> cases{
      {"", "", "", {"16000 100"}},
      {"", "S", "", {"16000 100"}},
      {"S", "", "", {"1000 100", "5000 200", "10000 100"}},
      {"S", "", "S", {"5000 200", "11000 100"}},
      {"S", "S", "", {"5000 200", "11000 100"}},
      {"S", "S", "S", {"5000 200", "11000 100"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    for (const char* second : {"200", "100"}) {
      SCOPED_TRACE(std::string("Novedad_Ind '") + c.novedadInd + "' SumVlrPen '" + c.sumVlrPen +
                   "' TotCpt '" + c.totCpt + "', 5,000 in " + second);
      const std::string db = copyOfDemo("sunday" + std::to_string(n++));
      load(db,
           "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, "
           "ESTADO) VALUES ('0021', 'DOMINICAL REPORTADO', '1', 31, 'S', 1, 'LQ030', '');\n"
           "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES\n"
           "  ('0021', 'No', 'No', 'Novedad_Ind', '" + std::string(c.novedadInd) + "'),\n"
           "  ('0021', 'No', 'No', 'SumVlrPen', '" + c.sumVlrPen + "'),\n"
           "  ('0021', 'No', 'No', 'TotCpt', '" + c.totCpt + "');\n"
           "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, "
           "OPERACION, HORAS, VALOR, F_NOVEDAD, CCOSTO) VALUES\n"
           "  ('01', 'MEN', '2026', '03', '01', '1001', '0021', '', 0, 10000, '20260308', '100'),\n"
           "  ('01', 'MEN', '2026', '03', '01', '1001', '0021', '', 0, 5000, '20260315', '" +
               second + "'),\n"
           "  ('01', 'MEN', '2026', '03', '01', '1001', '0021', '2', 0, 1000, '20260301', "
           "'100');\n");
      run(db, "01", "MEN", "3", "1");
      const std::string of1001 =
          " FROM MLQ WHERE EMPLEADO = '1001' AND ANO = '2026' AND MES = '03' AND PERIODO = '01' "
          "AND CONCEPTO = '0021'";
      EXPECT_EQ(query(db, "SELECT printf('%.0f', SUM(VALOR))" + of1001), Rows{"16000"});
      if (std::string(second) == "200")
        EXPECT_EQ(query(db, "SELECT printf('%.0f', VALOR) || ' ' || TRIM(CCOSTO)" + of1001 +
                                " ORDER BY VALOR, CCOSTO"),
                  c.posted);
    }
  }
}

// Hours reported without a value, 8, and 4 hours carried in without a value (operation "2"):
// the reported and carried hours, 12, valued at 1001's hourly salary, 4,500,000 / 220 =
// 20,454.5454, are 245,454.55 -> 245,455 for 12 hours, with or without "SumVlrPen" "S" (which
// added the 4 carried hours to them once more: 16 hours).
TEST_F(DaysPaidOnce, ReportedHoursWithHoursCarriedIn) {
  for (const char* sumVlrPen : {"", "S"}) {
    SCOPED_TRACE(std::string("SumVlrPen '") + sumVlrPen + "'");
    const std::string db = copyOfDemo(std::string("sunday-hours") + sumVlrPen);
    load(db,
         "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, "
         "ESTADO) VALUES ('0021', 'DOMINICAL REPORTADO', '1', 31, 'S', 1, 'LQ030', '');\n"
         "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES\n"
         "  ('0021', 'No', 'No', 'SumVlrPen', '" + std::string(sumVlrPen) + "');\n"
         "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION, "
         "HORAS, VALOR, F_NOVEDAD, CCOSTO) VALUES\n"
         "  ('01', 'MEN', '2026', '03', '01', '1001', '0021', '', 8, 0, '20260308', '100'),\n"
         "  ('01', 'MEN', '2026', '03', '01', '1001', '0021', '2', 4, 0, '20260301', '100');\n");
    run(db, "01", "MEN", "3", "1");
    EXPECT_EQ(movements(db, "1001", "3", "1", "'0021'"), Rows{"0021 12.00 245455"});
  }
}

}  // namespace
}  // namespace tobra::host
