// Reported novelties: the count and sums by operation code, the carried value of the current
// concept, the split of the hours at a salary change, and the grouping sum over novelties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/groupings.h"
#include "platform/data/tables/novelties.h"
#include "platform/veks/groupings.h"
#include "platform/veks/novelties.h"
#include "support/builders.h"
#include "support/db_fixture.h"

namespace tobra::veks {
namespace {

rt::Day d2024(int month, int day) { return rt::date(month, day, 2024); }

struct Novelty {
  const char* conceptCode;
  const char* operation;
  double hours, value;
  rt::Day liquidated;
};

class VeksNovelties : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    EMP.clear();
    EMP.EMPLEADO = "E1";
    test::setRunIdentity("Q", "N", "2024", "07", "01");
    load({{"0100", "", 8, 100, d2024(7, 5)},
          {"0100", "7", 4, 50, d2024(7, 20)},
          {"0100", "8", 2, 25, d2024(7, 15)},
          {"0100", "2", 3, 300, d2024(7, 5)},
          {"0100", "3", 100, 1000, d2024(7, 5)},
          {"0100", "9", 1, 1, d2024(7, 5)},
          {"0200", "", 6, 60, d2024(7, 5)},
          {"0200", "2", 1, 11, d2024(7, 5)}});
  }
  void load(const std::vector<Novelty>& rows) {
    GLO.TAB_N.free();
    for (const Novelty& n : rows) {
      GLO.TAB_N.clearBuffer();
      GLO.TAB_N.CONCEPTO = n.conceptCode;
      GLO.TAB_N.OPERACION = n.operation;
      GLO.TAB_N.HORAS = n.hours;
      GLO.TAB_N.VALOR = n.value;
      GLO.TAB_N.F_P_LIQ = n.liquidated;
      GLO.TAB_N.add();
    }
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }
  void exec(const std::string& sql) {
    std::string error;
    ASSERT_TRUE(data::connection()->exec(sql, error)) << error;
  }
};

TEST_F(VeksNovelties, NovrepByOperationCode) {
  struct Case {
    const char* name;
    const char* arg;
    const char* current;  // TBC:Concepto
    rt::Day change;       // GLO:W_F_CAMBIO
    std::uint8_t count;
    double vlr, hrs, vlrP, hrsP, basa, basd;
  };
  // Carried registers start at 999 / 7 in every case.
  const std::vector<Case> cases{
      // 0100: counted "", "7", "8": 100+50+25 = 175, 8+4+2 = 14; "2" carried 300 / 3;
      // "3" and "9" ignored.
      {"current concept", "0100", "0100", 0, 3, 175, 14, 300, 3, 0, 0},
      {"trimmed argument", " 0100 ", "0100", 0, 3, 175, 14, 300, 3, 0, 0},
      // Another concept than the current one: its "2" entry leaves the carried registers.
      {"other concept", "0200", "0100", 0, 1, 60, 6, 999, 7, 0, 0},
      // Current concept without entries: everything assigned 0.
      {"no entries", "0300", "0300", 0, 0, 0, 0, 0, 0, 0, 0},
      // Change on 15 July: 8 h liquidated on 5 July before it; 4 h (20 July) and 2 h (15 July,
      // not before) from it on.
      {"salary change", "0100", "0100", d2024(7, 15), 3, 175, 14, 300, 3, 8, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GLO.TAB_C.Concepto = c.current;
    GLO.W_F_CAMBIO = c.change;
    GLO.W_VLR_P = 999;
    GLO.W_HRS_P = 7;
    GLO.W_HRS_BASA = GLO.W_HRS_BASD = 55;
    EXPECT_EQ(O_NOVREP(c.arg), c.count);
    EXPECT_DOUBLE_EQ(GLO.W_VLR, c.vlr);
    EXPECT_DOUBLE_EQ(GLO.W_HRS, c.hrs);
    EXPECT_DOUBLE_EQ(GLO.W_VLR_P, c.vlrP);
    EXPECT_DOUBLE_EQ(GLO.W_HRS_P, c.hrsP);
    EXPECT_DOUBLE_EQ(GLO.W_HRS_BASA, c.basa);
    EXPECT_DOUBLE_EQ(GLO.W_HRS_BASD, c.basd);
  }
}

TEST_F(VeksNovelties, NovrepCountSaturates) {
  std::vector<Novelty> many(300, Novelty{"0100", "", 1, 2, d2024(7, 5)});
  load(many);
  EXPECT_EQ(O_NOVREP("0100"), 255);
  EXPECT_DOUBLE_EQ(GLO.W_VLR, 600);  // 300 x 2: every entry is summed
}

TEST_F(VeksNovelties, BasenvOverTheNovelties) {
  exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES "
       "('BA','0100','+',100), ('BA','0200','-',50)");
  O_CARGARCAD();
  // Another employee's novelties of the run identity, read from NVN.
  exec("INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION,"
       " HORAS, VALOR) VALUES "
       "('Q','N','2024','07','01','E2','0100','',5,200),"
       "('Q','N','2024','07','01','E2','0100','5',9,999),"   // never counted
       "('Q','N','2024','07','01','E2','0200','7',2,40),"
       "('Q','N','2024','07','02','E2','0100','',9,777)");   // another period
  struct Case {
    const char* grouping;
    const char* employee;
    int mode;
    double expected;
  };
  const std::vector<Case> cases{
      // E1 from GLO:TAB_N, every loaded entry: 0100 = 100+50+25+300+1000+1 = 1476,
      // 0200 = 60+11 = 71 -> 1476 - 35.5 = 1440.5.
      {"BA", "E1", 0, 1440.5},
      // Hours: 0100 = 8+4+2+3+100+1 = 118, 0200 = 6+1 = 7 -> 118 - 3.5 = 114.5.
      {"BA", "E1", 1, 114.5},
      {"ba", "E1 ", 0, 1440.5},
      // E2 from NVN: 200 - 40 x 0.5 = 180; hours 5 - 2 x 0.5 = 4.
      {"BA", "E2", 0, 180},
      {"BA", "E2", 1, 4},
      {"", "E1", 0, 0},
      {"ZZ", "E1", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.grouping) + "/" + c.employee + "/" + std::to_string(c.mode));
    EXPECT_DOUBLE_EQ(O_BASENV(c.grouping, c.employee, c.mode), c.expected);
  }
}

}  // namespace
}  // namespace tobra::veks
