// The fixture of LQ011's tests, called as the concept loop calls it: employee E1 of the
// half-monthly payroll Q/N (15 days of 8 hours, 240 hours a month), cost centre C0, hourly salary
// 50, the first half of June 2026 (a Monday to a Monday; Sundays the 7th and 14th) unless a case
// moves the period; Julian calendar in the payroll definition; concept 0500 of LQ011 with no
// variables but those a case sets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/values/lq011/lq011.h"
#include "concepts/values/lq011/lq011_module.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::test {

// A concept variable of 0500: name and value.
struct Lq011Var {
  std::string name, value;
};

// A movement LQ011 posted: concept, cost centre, hours and value.
struct Lq011Posting {
  std::string concepto, ccosto;
  double horas = 0, valor = 0;
};

class Lq011Test : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    salariedEmployee("Q", 15);
    ASSERT_EQ(EMP.add(), data::kNoError);
    VSY.clear();
    NOM.clear();
    NOM.CALENDARIO = "J";
    period(rt::date(6, 1, 2026), rt::date(6, 15, 2026), rt::date(6, 1, 2026), rt::date(6, 30, 2026));
    GLO.W_SALH_ACT = 50;
    GLO.W_CCOSTO = "C0";
    GLO.W_VAC = 0;
    GLO.F_SAL_R = 0;
    GLO.F_REG_R = 0;
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Concepto = "0500";
    GLO.TAB_C.Pol_Period = "LQ011";
    GLO.TAB_N.free();
    GLO.N_NVN = 0;
    GLO.QMLQ.free();
  }
  void TearDown() override {
    GLO.TAB_C.free();
    GLO.TAB_N.free();
    GLO.QMLQ.free();
    GLO.TAB_D.free();
    DbTest::TearDown();
  }
  void startOver() {
    TearDown();
    SetUp();
  }

  static void period(rt::Day from, rt::Day to, rt::Day monthFrom, rt::Day monthTo) {
    GLO.F_INICIAL = from;
    GLO.F_FINAL = to;
    GLO.F_I = monthFrom;
    GLO.F_F = monthTo;
  }
  static void vars(const std::vector<Lq011Var>& list) {
    for (const Lq011Var& v : list) conceptVariable("0500", v.name, v.value);
  }
  // The movements of the concept in posting order.
  static std::vector<Lq011Posting> posted() {
    std::vector<Lq011Posting> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ WHERE MLQ.CONCEPTO = '0500' ORDER BY MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back({reader.CONCEPTO.trim(), reader.CCOSTO.trim(), reader.HORAS, reader.VALOR});
    return out;
  }
  // The one movement's value, 0 when nothing was posted.
  static double postedValue() {
    const std::vector<Lq011Posting> got = posted();
    EXPECT_LE(got.size(), 1u);
    return got.empty() ? 0 : got[0].valor;
  }
  int tracesWith(const std::string& part) { return countContaining(traceRows(), part); }
};

}  // namespace tobra::test
