// The ground of the vacation-pay tests: employee E1 of payroll M/N (8 hours a day, 240 a month,
// 30 days a period, working-day factor 1, salary-history factor 1), hourly salary 5,000, the run
// of March 2026 (period 01, 1-31 March) with its calendar row; the concept 0700 of policy LQ034
// in the concept entry, type "1"; concept variables in CVR; vacation records in VAC.
//
// The calendar of day class N (VSY:CLASE_DIA "N" the ordinary working day): in DNH every
// Saturday ("S") and Sunday ("D") of February to April 2026 and the holiday of 23 March ("F").
// 1 March 2026 is a Sunday: Saturdays 7, 14, 21, 28 March, 4 and 11 April; Sundays 1, 8, 15, 22,
// 29 March, 5 and 12 April.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/days.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/dates.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts::test_vacations {

inline rt::Day mar(int d) { return rt::date(3, d, 2026); }
inline rt::Day apr(int d) { return rt::date(4, d, 2026); }

// A vacation record of E1; what a case does not set stays blank or 0.
struct VacRow {
  int year = 2026;
  int cns = 1;
  rt::Day leave = 0, back = 0;  // F_SAL_R, F_REG_R (also the planned dates)
  const char* state = "1";
  double daysTaken = 0;         // DIAS_T
  double daysInTime = 15;       // DIAS_VAC
  const char* payType = "";     // TIPO_PAG
  const char* money = "";       // IND_DINERO
  double moneyDays = 0;         // DIAS_DIN
  const char* employee = "E1";
};

inline void addVacation(const VacRow& r) {
  VAC.clear();
  VAC.EMPLEADO = r.employee;
  VAC.ANO = r.year;
  VAC.CNS = static_cast<std::int16_t>(r.cns);
  VAC.F_SAL_P = r.leave;
  VAC.F_REG_P = r.back;
  VAC.F_SAL_R = r.leave;
  VAC.F_REG_R = r.back;
  VAC.ESTADO = r.state;
  VAC.DIAS_T = r.daysTaken;
  VAC.DIAS_VAC = r.daysInTime;
  VAC.DIAS_P = 15;
  VAC.TIPO_PAG = r.payType;
  VAC.IND_DINERO = r.money;
  VAC.DIAS_DIN = r.moneyDays;
  ASSERT_EQ(VAC.add(), data::kNoError);
}

class VacationTest : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    test::setRunIdentity("M", "N", "2026", "03", "01");
    GLO.F_INICIAL = GLO.F_I = mar(1);
    GLO.F_FINAL = GLO.F_F = mar(31);
    CPR.clear();
    CPR.TIPO_NOM = "M";
    CPR.CLASE_NOM = "N";
    CPR.ANO = "2026";
    CPR.MES = "03";
    CPR.PERIODO = "01";
    CPR.F_INI = mar(1);
    CPR.F_FIN = mar(31);
    ASSERT_EQ(CPR.add(), data::kNoError);
    GLO.W_SALH_ACT = 5000;
    GLO.HSLFCT = 1;
    VSY.clear();
    VSY.CLASE_DIA = "N";
    GLO.TABD_CLASE = "N";
    for (rt::Day d = rt::date(2, 1, 2026); d <= apr(30); ++d) {
      const int w = rt::weekday(d);
      if (w == 0 || w == 6) nonWorkingDay(d, w == 0 ? "D" : "S", "");
    }
    nonWorkingDay(mar(23), "F", "S");
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0700";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ034";
    GLO.TAB_N.clearBuffer();
  }
  void TearDown() override {
    GLO.TAB_C.free();
    GLO.TAB_N.free();
    GLO.TABD_CLASE = "";
    EMP.clear();
    test::DbTest::TearDown();
  }
  static void nonWorkingDay(rt::Day d, const char* type, const char* holiday) {
    DNH.clear();
    DNH.CLASE = "N";
    DNH.F_NOHABIL = d;
    DNH.CLASE_DIA = type;
    DNH.IND_FEST = holiday;
    ASSERT_EQ(DNH.add(), data::kNoError);
  }
  static void vars(const std::vector<std::pair<std::string, std::string>>& list,
                   const std::string& conceptCode = "0700") {
    for (const auto& v : list) test::conceptVariable(conceptCode, v.first, v.second);
  }
  // A novelty of the period reported for concept 0700 (operation blank: valued; "2": the value
  // taken unchanged, carried in).
  static void reported(double hours, double value, const char* operation = "") {
    GLO.TAB_N.clearBuffer();
    GLO.TAB_N.CONCEPTO = "0700";
    GLO.TAB_N.OPERACION = operation;
    GLO.TAB_N.HORAS = hours;
    GLO.TAB_N.VALOR = value;
    GLO.TAB_N.add();
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }
  // A half-time working day: factor 0.5 (120 of the period's 8 x 30 hours).
  static void halfTime() {
    EMP.JORNADA = "P";
    EMP.N_HRS_P = 120;
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
};

}  // namespace tobra::concepts::test_vacations
