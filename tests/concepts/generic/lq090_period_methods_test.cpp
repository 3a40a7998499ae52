// LQ090's period methods: the two-month accumulation (BDM) and its two-month period, the days
// paid (IBCM) and the excess over a UVT limit (DIFM).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/generic/lq090/lq090_module.h"
#include "concepts/generic/lq090_fixture.h"
#include "support/failing_connection.h"

namespace tobra::concepts {
namespace {

class Lq090Period : public Lq090Test {
 protected:
  void SetUp() override {
    Lq090Test::SetUp();
    GLO.QCPR.free();
    GLO.DRIVERPEGAR = "||";
  }
  void TearDown() override {
    GLO.QCPR.free();
    Lq090Test::TearDown();
  }
  static void period(const char* month, rt::Day from, rt::Day to, const char* kind) {
    test::exec(std::string("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN, "
                           "TIPOPERIODO) VALUES ('M', 'N', '2026', '") +
               month + "', '01', '" + rt::formatDate(from, "@D12") + "', '" +
               rt::formatDate(to, "@D12") + "', '" + kind + "')");
  }
  static void queued(const char* type, const char* month, rt::Day from, rt::Day to,
                     const char* kind) {
    GLO.QCPR.clearBuffer();
    GLO.QCPR.TIPO = type;
    GLO.QCPR.CLASE = "N";
    GLO.QCPR.ANO = "2026";
    GLO.QCPR.MES = month;
    GLO.QCPR.PERIODO = "01";
    GLO.QCPR.F_Ini = from;
    GLO.QCPR.F_Fin = to;
    GLO.QCPR.TIPOPERIODO = kind;
    GLO.QCPR.add();
  }
  // June's previous two months, March (a period of type "N") and April (type blank), with
  // 2,000 of 0001 paid in March, 4,000 in April and 50,000 in May; monthly salary 12 x 250 =
  // 3,000; seniority table B1 of 15 for any seniority.
  void bimester() {
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", "BDM"}, {"TablaAntg", "B1"}});
    TNM.HORS_POR_MES = 250;
    GLO.W_SALH_ACT = 12;
    test::exec("INSERT INTO TAG (CLASE_ANTG, LIMITE_INF, LIMITE_SUP, VAR_ANTG_01, TP_PRIM) "
               "VALUES ('B1', 0, 1000, 15, 'M')");
    period("03", rt::date(3, 1, 2026), rt::date(3, 31, 2026), "N");
    period("04", rt::date(4, 1, 2026), rt::date(4, 30, 2026), "");
    period("05", rt::date(5, 1, 2026), rt::date(5, 31, 2026), "");
    test::addAccrual({"E1", "M", "N", "2026", "03", "01", "0001", rt::date(3, 31, 2026), 0, 2000});
    test::addAccrual({"E1", "M", "N", "2026", "04", "01", "0001", rt::date(4, 30, 2026), 0, 4000});
    test::addAccrual({"E1", "M", "N", "2026", "05", "01", "0001", rt::date(5, 31, 2026), 0, 50000});
  }
};

// The two-month period before the run month's own.
TEST_F(Lq090Period, PreviousTwoMonths) {
  struct Case {
    const char* year;
    const char* month;
    const char* first;
    const char* last;
  };
  const std::vector<Case> cases{
      {"2024", "02", "202311", "202312"}, {"2024", "01", "202311", "202312"},
      {"2024", "7", "202405", "202406"},  {"2024", "03", "202401", "202402"},
      {"2024", "12", "202409", "202410"}, {"2024", "13", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.year) + "/" + c.month);
    GLO.ANO = c.year;
    GLO.MES = c.month;
    lq090_detail::Lq090Module m;
    m.ACUMULADOS_MEX();
    EXPECT_EQ(m.LOC.PERINI, c.first);
    EXPECT_EQ(m.LOC.PERFIN, c.last);
  }
}

// BDM: (salary + accumulated) / factor x table value.
TEST_F(Lq090Period, TwoMonthAccumulation) {
  // From the calendar table, March ("N") and April count: (3,000 + 6,000) / 30 x 15 = 4,500.
  bimester();
  run();
  test::expectMovements({{"0700", 0, 4500}});

  // "Factor" 6000 is 60: (3,000 + 6,000) / 60 x 15 = 2,250.
  startOver();
  bimester();
  vars({{"FACTOR", "6000"}});
  run();
  test::expectMovements({{"0700", 0, 2250}});

  // "+" is the same concatenation: the same window.
  startOver();
  bimester();
  GLO.DRIVERPEGAR = "+";
  run();
  test::expectMovements({{"0700", 0, 4500}});

  // From the queue only April (type blank) counts, and only for the employee's payroll type:
  // (3,000 + 4,000) / 30 x 15 = 3,500.
  startOver();
  bimester();
  queued("M", "03", rt::date(3, 1, 2026), rt::date(3, 31, 2026), "N");
  queued("M", "04", rt::date(4, 1, 2026), rt::date(4, 30, 2026), "");
  queued("Q", "03", rt::date(3, 1, 2026), rt::date(3, 15, 2026), "");
  queued("M", "05", rt::date(5, 1, 2026), rt::date(5, 31, 2026), "");
  run();
  test::expectMovements({{"0700", 0, 3500}});

  // No row of the seniority table: nothing.
  startOver();
  bimester();
  test::exec("DELETE FROM TAG");
  run();
  test::expectMovements({});
}

// The statement of the calendar table, its values as literals. An operator from the host that is
// not a concatenation never enters it: no statement, one trace row, nothing posted. A read the
// database fails halfway posts nothing either.
TEST_F(Lq090Period, TwoMonthCalendarStatement) {
  bimester();
  vars({{"Debug", "1"}});
  run();
  EXPECT_EQ(statementsIn(traceRows(), " LQ090 BDM SELECT"),
            (std::vector<std::string>{
                " LQ090 BDM SELECT * FROM CPR WHERE CPR.TIPO_NOM = 'M' AND CPR.CLASE_NOM = 'N' AND "
                "CPR.TIPOPERIODO IN ('','N') AND CPR.ANO || CPR.MES >= '202603' AND "
                "CPR.ANO || CPR.MES <= '202604' ORDER BY CPR.F_INI"}));

  startOver();
  bimester();
  vars({{"Debug", "1"}});
  GLO.DRIVERPEGAR = "OR 1";
  run();
  test::expectMovements({});
  EXPECT_EQ(tracesWith("GLO:DRIVERPEGAR OR 1"), 1);
  EXPECT_EQ(tracesWith("FROM CPR"), 0);

  test::FailingRead failing("FROM CPR WHERE CPR.TIPO_NOM", 2);
  startOver();
  bimester();
  run();
  EXPECT_TRUE(failing.failed());
  test::expectMovements({});
}

// IBCM: the run's 50 of AC times the days paid, the 16 hours of 0002 (grouping BH) over 8 hours a
// day; under "V" the 24 reported hours.
TEST_F(Lq090Period, DaysPaid) {
  const auto setUp = [this] {
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"Agrup_Cpt_BH", "BH", "Ag"}, {"TpBase", "IBCM"}});
    test::groupingMember("BH", "0002");
    test::movementOfTheRun("0001", 0, 50);
    test::movementOfTheRun("0002", 16, 0);
  };
  setUp();
  run();
  test::expectMovements({{"0700", 0, 100}});

  startOver();
  setUp();
  vars({{"RespetarNVN", "V"}});
  test::reportNovelties({{"0700", 24, 0}}, rt::date(6, 10, 2026));
  run();
  test::expectMovements({{"0700", 24, 150}});

  // No hours paid: nothing.
  startOver();
  vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"Agrup_Cpt_BH", "BH", "Ag"}, {"TpBase", "IBCM"}});
  test::movementOfTheRun("0001", 0, 50);
  run();
  test::expectMovements({});

  // A payroll type without hours a day: no days, a trace row, nothing.
  startOver();
  setUp();
  TNM.HRS_DIA = 0;
  run();
  test::expectMovements({});
  EXPECT_EQ(tracesWith("TNM:HRS_DIA"), 1);
}

// DIFM: the run's value of AC above "Tope" / 100 UVT (3 when not set), UVT 1,000.
TEST_F(Lq090Period, ExcessOverLimit) {
  struct Case {
    const char* tope;
    double value;
    double want;
  };
  const std::vector<Case> cases{
      {"150", 2000, 500}, {"150", 1500, 0}, {"150", 1500.5, 0.5}, {"", 3500, 500}, {"", 3000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tope) + " " + std::to_string(c.value));
    startOver();
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", "DIFM"}, {"Tope", c.tope}});
    test::exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'UVT', 1000)");
    test::movementOfTheRun("0001", 0, c.value);
    run();
    expectPosted(c.want);
  }
  // Without the year's UVT: the trace row whatever "Debug" says, and nothing.
  startOver();
  vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", "DIFM"}});
  test::movementOfTheRun("0001", 0, 5000);
  run();
  test::expectMovements({});
  EXPECT_EQ(tracesWith("   Tabla ESSO ValorUVT No encontrado , para el AÑO 2026"), 1);
}

}  // namespace
}  // namespace tobra::concepts
