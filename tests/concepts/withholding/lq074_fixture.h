// The ground of the withholding tests: LQ074 called as the concept loop calls it, on a fixture
// database; the employee's movements of the run in MLQ, concept variables in CVR, the year's tax
// value unit in ESSO, the marginal table in TIM.
//
// Unless a case says otherwise: employee E1 of withholding procedure "1", hired in 2020, payroll
// type M of 30 days of 8 hours (240 hours a month), June 2026 in one period (1-30 June); the
// withholding concept 0400 (entry type "2"), "Grv_Ord" = ORD; tax value unit 40,000 and the
// profile's table class RT:
//     0 to  95 UVT   0 %
//    95 to 150 UVT  19 % of the units above 95
//   150 to 360 UVT  28 % of the units above 150, plus 10 units
//   360 to 640 UVT  33 % of the units above 360, plus 69 units
// Groupings: ORD = basic salary 0001; LEG = service premium 0060; RTCR = the withholding concepts
// 0400 and 0401; ANT = the withholding on advances 0405; AUX = the gross-up auxiliary 0450.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/withholding/lq074/lq074.h"
#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/employee_vars.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/profile.h"
#include "platform/veks/groupings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts::test_lq074 {

inline rt::Day june(int d) { return rt::date(6, d, 2026); }

struct Var {
  std::string name;
  std::string value;
  std::string kind = "No";
};

// A movement as posted, with its type and the base and percentage stored with it.
struct Posted {
  std::string concepto, tipo;
  double valor = 0, base = 0, porBase = 0;
};

class Lq074Fixture : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    EMP.PROCEDIMTO = "1";
    EMP.APELLIDO = "PEREZ";
    EMP.NOMBRE = "ANA";
    period(june(1), june(30));
    GLO.F_I = june(1);
    GLO.F_F = june(30);
    GLO.PRDACT = 1;
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0400";
    GLO.TAB_C.Tipo = "2";
    GLO.TAB_C.Pol_Period = "LQ074";
    GLO.TAB_N.free();
    GLO.N_NVN = 0;
    PRF.clear();
    PRF.CLASE_TIMP = "RT";
    test::exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'UVT', 40000)");
    test::exec(
        "INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02, VAR_IMP_03)"
        " VALUES ('RT', 0, 95, 0, 0, 0), ('RT', 95, 150, 19, 95, 0),"
        " ('RT', 150, 360, 28, 150, 10), ('RT', 360, 640, 33, 360, 69)");
    test::exec(
        "INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('ORD','0001','+',100),"
        " ('LEG','0060','+',100), ('RTCR','0400','+',100), ('RTCR','0401','+',100),"
        " ('ANT','0405','+',100), ('AUX','0450','+',100)");
    veks::groupingsChanged();
    vars({{"Grv_Ord", "ORD", "Ag"}});
  }

  void startOver() {
    test::DbTest::TearDown();
    SetUp();
  }

  static void period(rt::Day from, rt::Day to) {
    GLO.F_INICIAL = from;
    GLO.F_FINAL = to;
  }
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) test::conceptVariable("0400", v.name, v.value, v.kind);
  }
  // A movement of the employee in this run (with the percentage stored with it).
  static void earned(const char* conceptCode, double hours, double value, double percentage = 0) {
    test::addMovement({GLO.TIPO_NOM.trim(), GLO.CLASE_NOM.trim(), GLO.ANO.trim(), GLO.MES.trim(),
                       GLO.PRD.trim(), "E1", conceptCode, "", hours, value, percentage});
  }
  // An amount of an earlier period of the month (period 00 of the payroll), paid on `paid`.
  static void earlier(const char* conceptCode, double hours, double value, rt::Day paid,
                      const char* prd = "00") {
    test::addAccrual({"E1", GLO.TIPO_NOM.trim(), GLO.CLASE_NOM.trim(), "2026", "06", prd,
                      conceptCode, paid, hours, value});
  }
  // A value carried in for the concept (GLO:W_VLR_P): a novelty taken unchanged (operation "2").
  static void carriedIn(double value) {
    if (value == 0) return;
    GLO.TAB_N.clearBuffer();
    GLO.TAB_N.CONCEPTO = "0400";
    GLO.TAB_N.OPERACION = "2";
    GLO.TAB_N.VALOR = value;
    GLO.TAB_N.add();
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }
  // The employee variable of the gross-up.
  static void grossUpSwitch(const char* value) {
    EMV.clear();
    EMV.EMPLEADO = "E1";
    EMV.VARIABLE_ = "LQ:APLICA_GROSSUP";
    EMV.DATO = value;
    ASSERT_EQ(EMV.add(), data::kNoError);
  }
  // The movements in posting order.
  static std::vector<Posted> posted() {
    std::vector<Posted> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ WHERE MLQ.EMPLEADO = 'E1' ORDER BY MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back({reader.CONCEPTO.trim(), reader.TIPO_C.trim(), reader.VALOR, reader.BASE,
                     reader.POR_BASE});
    return out;
  }
  // The movements posted by the withholding (those the fixture wrote before left out).
  static std::vector<Posted> postedBy(std::size_t before) {
    std::vector<Posted> all = posted();
    if (before >= all.size()) return {};
    return std::vector<Posted>(all.begin() + static_cast<long>(before), all.end());
  }
  static void expectPosted(const std::vector<Posted>& got, const std::vector<Posted>& want,
                           double tolerance = 1e-6) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("movement " + std::to_string(i + 1) + " " + want[i].concepto);
      EXPECT_EQ(got[i].concepto, want[i].concepto);
      EXPECT_EQ(got[i].tipo, want[i].tipo);
      EXPECT_NEAR(got[i].valor, want[i].valor, tolerance);
    }
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
};

}  // namespace tobra::concepts::test_lq074
