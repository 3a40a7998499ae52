// The fixture of LQ090's tests: the value concepts' fixture (employee E1 of the monthly payroll
// M/N, June 2026, 30 days of 8 hours a period, 240 hours a month, hourly salary 10,000) with
// concept 0700 under LQ090, its grouping AC of concept 0001, and helpers for the rows a case
// needs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/generic/lq090/lq090.h"
#include "concepts/values/values_fixture.h"
#include "platform/data/globals.h"
#include "platform/data/tables/concepts.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/groupings.h"
#include "platform/veks/settings.h"
#include "support/movements.h"

namespace tobra::concepts {

class Lq090Test : public ValuesTest {
 protected:
  Lq090Test() : ValuesTest("LQ090") {}
  void SetUp() override {
    ValuesTest::SetUp();
    test::groupingMember("AC", "0001");
    GLO.W_VLR_P = 0;
    GLO.W_HRS_P = 0;
    GLO.VALOR_A = 0;
    GLO.TBW = TBW_Group{};
    NOM.clear();
    NOM.CALENDARIO = "J";
    GLO.F_I = rt::date(6, 1, 2026);
    GLO.F_F = rt::date(6, 30, 2026);
  }
  void TearDown() override {
    GLO.W_VLR_P = 0;
    GLO.W_HRS_P = 0;
    ValuesTest::TearDown();
  }
  // The base L on the grouping AC: the run's value of concept 0001.
  static void baseL(double value, double hours = 0) {
    vars({{"TpBase", "L"}, {"Agrup_Cpt_AC", "AC", "Ag"}});
    test::movementOfTheRun("0001", hours, value);
  }
  // A row of rate table `cls` from (`low`, `high`] with first value `value`.
  static void rateRow(const std::string& cls, double low, double high, double value) {
    test::exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES ('" + cls +
               "', " + std::to_string(low) + ", " + std::to_string(high) + ", " +
               std::to_string(value) + ")");
    veks::invalidateRunCaches();
  }
  // A concept of the master with its type.
  static void masterConcept(const std::string& code, const std::string& type) {
    test::exec("INSERT INTO CPT (CONCEPTO, TIPO) VALUES ('" + code + "', '" + type + "')");
  }
  // A member of `grouping` at `percent`.
  static void member(const std::string& grouping, const std::string& code, double percent) {
    test::exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('" + grouping +
               "', '" + code + "', '+', " + std::to_string(percent) + ")");
    veks::groupingsChanged();
  }
  // A change of the employee's index `index` from `before` (held from `from`) to `after` (from
  // `effective`).
  static void indexChange(const std::string& index, const std::string& before, rt::Day from,
                          rt::Day effective, const std::string& after) {
    test::exec("INSERT INTO DTRV (ENTIDAD, CODIGOENTIDAD, INDICE, DATOINDICEA, FCAMBIO, FVIGENCIA, "
               "DATOINDICE) VALUES ('EMP', 'E1', '" + index + "', '" + before + "', '" +
               rt::formatDate(from, "@D12") + "', '" + rt::formatDate(effective, "@D12") + "', '" +
               after + "')");
  }
  // The one movement of 0700 worth `value`, or no movement when `value` is 0.
  static void expectPosted(double value) {
    if (value != 0)
      test::expectMovements({{"0700", 0, value}});
    else
      test::expectMovements({});
  }
  static void run() {
    veks::invalidateRunCaches();
    LQ090();
  }
  static std::vector<std::string> statementsIn(const std::vector<std::string>& rows,
                                               const std::string& start) {
    std::vector<std::string> out;
    for (const std::string& r : rows)
      if (r.rfind(start, 0) == 0) out.push_back(r);
    return out;
  }
};

}  // namespace tobra::concepts
