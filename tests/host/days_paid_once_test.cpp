// Days paid once and paid at all, through the command on copies of the demo company: February's
// days that complete the 30-day month under the transport subsidy by days, the subsidy by time
// of a period whose basic salary pays in advance before a leave, a half-timer's two halves under
// the month-end reliquidation with the first half closed into ACU by a load, a half-timer's full
// month of salary and subsidy, and a reported Sunday value with a value carried in.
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
  load(db, halfMonthByTime() + vacation("2001", "02", "QUI", "20260325", "20260408"));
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
    load(db, halfMonthByTime() + halfTimer("2095", "02", "QUI", "55", "875452.50") +
                 "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES\n"
                 "  ('0051', 'No', 'No', 'Reliquida', 'V'),\n"
                 "  ('0051', 'No', 'No', 'Agrup_Rel', 'GREL'),\n"
                 "  ('0051', 'No', 'No', 'ProporFact', '" + proporFact + "');\n");
    run(db, "02", "QUI", "3", "1");
    EXPECT_EQ(movements(db, "2095", "3", "1", "'0001', '0051'"),
              (Rows{"0001 55.00 437726", "0051 0.00 124548"}));
    load(db,
         "INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, F_P, "
         "CANTIDAD, HORAS, VALOR) SELECT EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, "
         "CLASE_NOM, '20260315', 1, HORAS, VALOR FROM MLQ WHERE EMPLEADO = '2095' AND "
         "TIPO_NOM = '02' AND ANO = '2026' AND MES = '03' AND PERIODO = '01';\n");
    run(db, "02", "QUI", "3", "2");
    EXPECT_EQ(movements(db, "2095", "3", "2", "'0001', '0051'"),
              (Rows{"0001 55.00 437726", "0051 0.00 124547"}));
    EXPECT_EQ(movements(db, "2002", "3", "2", "'0051'"), (Rows{"0051 0.00 124547"}));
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

// A Sunday and holiday concept (0021, LQ030) that posts its reported rows ("Novedad_Ind" "S")
// with the value carried in ("SumVlrPen" "S"): 1001 reported 10,000 and 5,000 in cost centre 100
// and carries 1,000 (a novelty of operation "2"). Row by row: 10,000 + 1,000 = 11,000 and 5,000,
// 16,000 in all; one total per cost centre ("TotCpt" "S"): 16,000. Walking the carried row as a
// reported one, with the carried value added at every row, posted 11,000 + 6,000 + 2,000 =
// 19,000, and 17,000 by cost centre.
TEST_F(DaysPaidOnce, AReportedSundayValueWithAValueCarriedIn) {
  for (const char* total : {"", "S"}) {
    SCOPED_TRACE(std::string("TotCpt '") + total + "'");
    const std::string db = copyOfDemo(std::string("sunday") + total);
    load(db,
         "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, "
         "ESTADO) VALUES ('0021', 'DOMINICAL REPORTADO', '1', 31, 'S', 1, 'LQ030', '');\n"
         "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES\n"
         "  ('0021', 'No', 'No', 'Novedad_Ind', 'S'),\n"
         "  ('0021', 'No', 'No', 'SumVlrPen', 'S'),\n"
         "  ('0021', 'No', 'No', 'TotCpt', '" + std::string(total) + "');\n"
         "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION, "
         "HORAS, VALOR, F_NOVEDAD, CCOSTO) VALUES\n"
         "  ('01', 'MEN', '2026', '03', '01', '1001', '0021', '', 0, 10000, '20260308', '100'),\n"
         "  ('01', 'MEN', '2026', '03', '01', '1001', '0021', '', 0, 5000, '20260315', '100'),\n"
         "  ('01', 'MEN', '2026', '03', '01', '1001', '0021', '2', 0, 1000, '20260301', '100');\n");
    run(db, "01", "MEN", "3", "1");
    const Rows posted = *total == 'S' ? Rows{"0021 0.00 16000"}
                                      : Rows{"0021 0.00 11000", "0021 0.00 5000"};
    EXPECT_EQ(movements(db, "1001", "3", "1", "'0021'"), posted);
  }
}

}  // namespace
}  // namespace tobra::host
