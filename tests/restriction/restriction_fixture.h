// The fixture of the restriction procedures' tests: employee E1 of payroll Q/N (15-day periods
// of 8 hours, 240 hours a month), the run period 1 to 15 March 2026, concept 0100 worth
// 1,500,000 (12,500 an hour) with the write flag set, and the half-monthly calendar of 2026.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/dates.h"
#include "platform/veks/settings.h"
#include "restriction/rcall.h"
#include "restriction/restriction_values.h"
#include "support/builders.h"
#include "support/db_fixture.h"

namespace tobra::restriction::test {

inline rt::Day march(int day) { return rt::date(3, day, 2026); }  // day 32 and on: April

inline void execSql(const std::string& sql) {
  std::string error;
  ASSERT_TRUE(data::connection()->exec(sql, error)) << error << " in " << sql;
}

// The concept variables of concept 0100 (kind and subkey "No"), replacing the earlier ones.
inline void conceptVariables(const std::vector<std::pair<std::string, std::string>>& vars) {
  execSql("DELETE FROM CVR");
  for (const auto& [name, value] : vars)
    execSql("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES ('0100',"
            " 'No', 'No', '" + name + "', '" + value + "')");
  veks::invalidateRunCaches();
}

class RestrictionTest : public tobra::test::DbTest {
 protected:
  void SetUp() override {
    tobra::test::DbTest::SetUp();
    tobra::test::setRunIdentity("Q", "N", "2026", "03", "01");
    EMP.clear();
    EMP.EMPLEADO = "E1";
    EMP.TIPO_NOM = "Q";
    EMP.CLASE_NOM = "N";
    TNM.clear();
    TNM.TIPO_NOM = "Q";
    TNM.HRS_DIA = 8;
    TNM.DIAS_P = 15;
    TNM.HORS_POR_MES = 240;
    NOM.clear();
    VSY.clear();
    GLO.F_INICIAL = march(1);
    GLO.F_FINAL = march(15);
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0100";
    GLO.TAB_C.Pol_Period = "LQ002";
    freeRestrictionQueues();
    VECTORFECHA = VECTORFECHA_Group{};
    calendar2026();
    // The run's own period in the thread's buffer, as the period set-up leaves it.
    setRunPeriodKey();
    ASSERT_EQ(CPR.get(CPR.CPRLLAVE), 0);
    spell(0, 0, 0);
  }

  void TearDown() override {
    freeRestrictionQueues();
    tobra::test::DbTest::TearDown();
  }

  void exec(const std::string& sql) { execSql(sql); }

  // Two periods a month for payroll Q/N: 1 to 15 and 16 to the month's end.
  void calendar2026() {
    static thread_local CPR_Table writer;
    for (int month = 1; month <= 12; ++month)
      for (int half = 0; half < 2; ++half) {
        writer.clear();
        writer.TIPO_NOM = "Q";
        writer.CLASE_NOM = "N";
        writer.ANO = "2026";
        writer.MES = (month < 10 ? "0" : "") + std::to_string(month);
        writer.PERIODO = half == 0 ? "01" : "02";
        writer.F_INI = rt::date(month, half == 0 ? 1 : 16, 2026);
        writer.F_FIN = half == 0 ? rt::date(month, 15, 2026) : rt::date(month + 1, 0, 2026);
        ASSERT_EQ(writer.add(), 0);
      }
  }

  void variables(const std::vector<std::pair<std::string, std::string>>& vars) {
    conceptVariables(vars);
  }

  // The spell being restricted: its state and its leave and return dates; the concept's value
  // as the caller hands it over, the write flag set, GLO:W_VLR_PRO at 777 to see who clears it.
  void spell(std::uint8_t state, rt::Day leave, rt::Day back, double value = 1500000) {
    GLO.W_VAC = state;
    GLO.F_SAL_R = leave;
    GLO.F_REG_R = back;
    GLO.W_VLR_LIQ = value;
    GLO.W_VLR_PRO = 777;
    GLO.W_HRS = 0;
    GLO.W_VLR = 0;
    GLO.STRING = "1";
  }

  // Runs the procedure of `code` as the restriction call would, and gives back the one QRCALL
  // entry it added.
  QRCALL_Entry call(const std::string& code) {
    QRCALL.free();
    GLO.TAB_C.Pol_Restric = code;
    RestrictionProcedure procedure = restrictionProcedureFor(code);
    EXPECT_NE(procedure, nullptr) << code;
    if (procedure == nullptr) return {};
    procedure();
    EXPECT_EQ(QRCALL.records(), 1u) << code;
    if (QRCALL.records() == 0) return {};
    const QRCALL_Entry e = QRCALL.entries().back();
    EXPECT_EQ(e.POL_RESTRIC.raw(), code);
    EXPECT_EQ(e.CONCEPTO.raw(), "0100");
    EXPECT_EQ(e.W_VLR_LIQ, GLO.W_VLR_LIQ);
    EXPECT_EQ(e.W_VLR_PRO, GLO.W_VLR_PRO);
    EXPECT_EQ(e.W_VAC, GLO.W_VAC);
    EXPECT_EQ(e.STRING.raw(), GLO.STRING.trim());
    return e;
  }
};

}  // namespace tobra::restriction::test
