// LQ090's withholding methods RET, RETA, RETF and RETP: the withholding posted earlier in the
// run and accumulated earlier in the month, the side that wins, the refunds written before the
// concept's own movement, and what a refused statement or a missing refund concept gives.
//
// Concept 0700 is a deduction (entry type "2"); a refund flips it to "1".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/generic/lq090_fixture.h"
#include "support/failing_connection.h"

namespace tobra::concepts {
namespace {

// One movement as written: concept, entry type, value, base and percentage.
struct Written {
  std::string concepto, tipo;
  double valor = 0, base = 0, porBase = 0;
};

std::vector<Written> allRows() {
  std::vector<Written> out;
  static thread_local MLQ_Table reader;
  int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.CNSMLQ");
  while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
    out.push_back({reader.CONCEPTO.trim(), reader.TIPO_C.trim(), reader.VALOR, reader.BASE,
                   reader.POR_BASE});
  return out;
}

class Lq090Withholding : public Lq090Test {
 protected:
  void SetUp() override {
    Lq090Test::SetUp();
    GLO.TAB_C.Tipo = "2";
  }
  // `conceptCode` a member of `grouping` with `sign`.
  static void member(const std::string& grouping, const std::string& conceptCode,
                     const std::string& sign = "+") {
    test::exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('" + grouping +
               "', '" + conceptCode + "', '" + sign + "', 100)");
    veks::groupingsChanged();
  }
  // A withholding movement the run posted earlier in this period.
  void withheld(const std::string& conceptCode, double value, double base = 0, double pct = 0) {
    static thread_local MLQ_Table writer;
    writer.clear();
    writer.TIPO_NOM = "M";
    writer.CLASE_NOM = "N";
    writer.ANO = "2026";
    writer.MES = "06";
    writer.PERIODO = "01";
    writer.EMPLEADO = "E1";
    writer.CONCEPTO = conceptCode;
    writer.TIPO_C = "2";
    writer.VALOR = value;
    writer.BASE = base;
    writer.POR_BASE = pct;
    ASSERT_EQ(writer.add(), data::kNoError);
    ++seeded_;
  }
  // Withheld earlier in June by another liquidation of the payroll (paid on the 10th).
  static void earlier(const std::string& conceptCode, double value) {
    test::addAccrual({"E1", "M", "N", "2026", "06", "00", conceptCode, rt::date(6, 10, 2026), 0,
                      value});
  }
  // What this run of 0700 wrote, in order.
  std::vector<Written> written() {
    std::vector<Written> rows = allRows();
    rows.erase(rows.begin(), rows.begin() + seeded_);
    return rows;
  }
  void expectWritten(const std::vector<Written>& want) {
    const std::vector<Written> got = written();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("movement " + std::to_string(i + 1));
      EXPECT_EQ(got[i].concepto, want[i].concepto);
      EXPECT_EQ(got[i].tipo, want[i].tipo);
      EXPECT_NEAR(got[i].valor, want[i].valor, 1e-9);
      if (want[i].base != 0) {
        EXPECT_NEAR(got[i].base, want[i].base, 1e-9);
      }
      if (want[i].porBase != 0) {
        EXPECT_NEAR(got[i].porBase, want[i].porBase, 1e-9);
      }
    }
  }
  void restart() {
    startOver();
    seeded_ = 0;
  }
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::vector<Written> want;
  };
  void runCases(const std::vector<Case>& cases, const std::function<void()>& common) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      restart();
      common();
      c.setUp();
      run();
      expectWritten(c.want);
    }
  }

  std::size_t seeded_ = 0;
};

// RET takes the largest movement of the grouping with its base and percentage; 0900, larger but
// outside the grouping, plays no part; no movement: nothing.
TEST_F(Lq090Withholding, RetCopiesTheLargestMovement) {
  runCases(
      {
          {"two movements", [&] {
             withheld("0800", 90000, 1800000, 4);
             withheld("0801", 150000, 3000000, 5);
             withheld("0900", 500000, 9000000, 9);
           }, {{"0700", "2", 150000, 3000000, 5}}},
          {"none", [&] { withheld("0900", 500000, 9000000, 9); }, {}},
      },
      [] {
        vars({{"TpBase", "RET"}, {"Agrup_Cpt_AC", "RTT", "Ag"}});
        member("RTT", "0800");
        member("RTT", "0801");
      });
}

// RETA: Tra = the period's 200,000 of 0800 + June's 100,000 = 300,000 against Min 250,000 (0810);
// 120,000 paid earlier under "Agrup_Cpt_Pag" (0820): 300,000 - 120,000 = 180,000 under "Cpt_Tra"
// 0830 with the Tra base and percentage.
//   equal totals (Min 300,000): Min side, 300,000 - 120,000 = 180,000 under "Cpt_Min" 0831;
//   350,000 paid earlier: 300,000 - 350,000 = -50,000, a refund of 50,000 under "CptDev" 0832,
//     type "2" flipped to "1"; "CptDev" blank: nothing;
//   a member 0802 of sign "-" with 20,000 (base 500,000, 1 %): Tra 200,000 - 20,000 + 100,000 =
//     280,000, base 4,500,000 and 6 % (added whatever the sign): 280,000 - 120,000 = 160,000;
//   "Agrup_Cpt_Pag" blank: nothing.
TEST_F(Lq090Withholding, RetaKeepsTheLargerSide) {
  const auto vs = [](bool withDev, bool withPag = true) {
    vars({{"TpBase", "RETA"}, {"Agrup_Cpt_AC", "RTT", "Ag"}, {"Agrup_Cpt_Min", "RTM"},
          {"Cpt_Min", "0831"}, {"Cpt_Tra", "0830"}});
    if (withPag) vars({{"Agrup_Cpt_Pag", "RTP"}});
    if (withDev) vars({{"CptDev", "0832"}});
  };
  runCases(
      {
          {"Tra wins", [&] {
             vs(true);
             withheld("0800", 200000, 4000000, 5);
             withheld("0810", 250000, 3500000, 4);
             earlier("0800", 100000);
             earlier("0820", 120000);
           }, {{"0830", "2", 180000, 4000000, 5}}},
          {"equal totals", [&] {
             vs(true);
             withheld("0800", 200000, 4000000, 5);
             withheld("0810", 300000, 3500000, 4);
             earlier("0800", 100000);
             earlier("0820", 120000);
           }, {{"0831", "2", 180000, 3500000, 4}}},
          {"refund", [&] {
             vs(true);
             withheld("0800", 200000, 4000000, 5);
             withheld("0810", 250000, 3500000, 4);
             earlier("0800", 100000);
             earlier("0820", 350000);
           }, {{"0832", "1", 50000}}},
          {"refund without CptDev", [&] {
             vs(false);
             withheld("0800", 200000, 4000000, 5);
             earlier("0800", 100000);
             earlier("0820", 350000);
           }, {}},
          {"sign -", [&] {
             vs(true);
             member("RTT", "0802", "-");
             withheld("0800", 200000, 4000000, 5);
             withheld("0802", 20000, 500000, 1);
             withheld("0810", 250000, 3500000, 4);
             earlier("0800", 100000);
             earlier("0820", 120000);
           }, {{"0830", "2", 160000, 4500000, 6}}},
          {"no Agrup_Cpt_Pag", [&] {
             vs(true, false);
             withheld("0800", 200000, 4000000, 5);
           }, {}},
      },
      [] {
        member("RTT", "0800");
        member("RTM", "0810");
        member("RTP", "0820");
      });
}

// RETF: Tra (0800) 300,000 against Min (0810) 200,000; paid earlier 60,000 on the Tra side (0840)
// and 40,000 on the Min side (0841):
//   the Min side's 40,000 refunded under "CptDevMin" 0850 first, then 300,000 - 60,000 =
//     240,000 under "Cpt_Tra" 0830;
//   350,000 paid earlier on the Tra side and none on Min: 300,000 - 350,000, a refund of 50,000
//     under "CptDevTra" 0851 and no base;
//   Min winning (350,000): the Tra side's 60,000 under 0851, then 350,000 - 40,000 = 310,000
//     under "Cpt_Min" 0831;
//   "CptDevMin" blank: no refund row (a trace row instead), the 240,000 as before;
//   no withholding at all but 40,000 paid on Min: Min wins with 0 (equal totals), the Tra side
//     paid nothing, 0 - 40,000: the 40,000 refunded under 0850 and no base.
TEST_F(Lq090Withholding, RetfRefundsAsMovementsOfTheirOwn) {
  const auto vs = [](bool devMin) {
    vars({{"TpBase", "RETF"}, {"Agrup_Cpt_AC", "RTT", "Ag"}, {"Agrup_Cpt_Min", "RTM"},
          {"Agrup_Cpt_PagT", "RPT"}, {"Agrup_Cpt_PagM", "RPM"}, {"Cpt_Min", "0831"},
          {"Cpt_Tra", "0830"}, {"CptDevTra", "0851"}});
    if (devMin) vars({{"CptDevMin", "0850"}});
  };
  runCases(
      {
          {"Tra wins", [&] {
             vs(true);
             withheld("0800", 300000, 6000000, 5);
             withheld("0810", 200000, 5000000, 4);
             earlier("0840", 60000);
             earlier("0841", 40000);
           }, {{"0850", "1", 40000}, {"0830", "2", 240000, 6000000, 5}}},
          {"Tra excess", [&] {
             vs(true);
             withheld("0800", 300000, 6000000, 5);
             withheld("0810", 200000, 5000000, 4);
             earlier("0840", 350000);
           }, {{"0851", "1", 50000}}},
          {"Min wins", [&] {
             vs(true);
             withheld("0800", 300000, 6000000, 5);
             withheld("0810", 350000, 5000000, 4);
             earlier("0840", 60000);
             earlier("0841", 40000);
           }, {{"0851", "1", 60000}, {"0831", "2", 310000, 5000000, 4}}},
          {"CptDevMin blank", [&] {
             vs(false);
             withheld("0800", 300000, 6000000, 5);
             withheld("0810", 200000, 5000000, 4);
             earlier("0840", 60000);
             earlier("0841", 40000);
           }, {{"0830", "2", 240000, 6000000, 5}}},
          {"no withholding", [&] {
             vs(true);
             earlier("0841", 40000);
           }, {{"0850", "1", 40000}}},
      },
      [] {
        member("RTT", "0800");
        member("RTM", "0810");
        member("RPT", "0840");
        member("RPM", "0841");
      });
  // The blank refund concept left its trace row, written whatever "Debug" says.
  restart();
  vars({{"TpBase", "RETF"}, {"Agrup_Cpt_AC", "RTT", "Ag"}, {"Agrup_Cpt_Min", "RTM"},
        {"Agrup_Cpt_PagT", "RPT"}, {"Agrup_Cpt_PagM", "RPM"}, {"Cpt_Tra", "0830"}});
  member("RTT", "0800");
  member("RPM", "0841");
  withheld("0800", 300000);
  earlier("0841", 40000);
  run();
  EXPECT_EQ(tracesWith(" LQ090 CptDevMin en blanco: devolucion de 40000 no registrada "
                       "EMP:EMPLEADO E1 Concepto 0700"),
            1);
  expectWritten({{"0830", "2", 300000}});
}

// RETP: Tra (0800 and the procedure concepts 0861 and 0862) and Min (0810 and 0863); the
// accumulations of "Agrup_Cpt_Pag" (0861 to 0863) tell the concept used earlier.
//   procedure "1": 200,000 in the period + 100,000 accumulated under 0861 = 300,000 against Min
//     200,000: 300,000 - 100,000 = 200,000 under "Cpt_Pro1" 0861, no refund;
//   procedure "2" with the same month: 200,000 would go under 0862, but the month was withheld
//     under 0861: 100,000 refunded under "CptDevPr1" 0871, then the whole 300,000 under 0862;
//   Min 300,000 winning against Tra 170,000 + 80,000 under 0861 = 250,000: the 80,000 refunded
//     under 0871, then 300,000 under "Cpt_Min" 0863; under procedure "2" the 80,000 is the
//     procedure's own ("PagoPr2") and goes under "CptDevPr2" 0872;
//   "CptDevPr1" blank: no refund row, 300,000 under 0863;
//   "Cpt_Min" blank after the refund: the 300,000 under the concept's own code 0700;
//   the period's Min movements net -50,000 (0864 of sign "-") after 150,000 accumulated under
//     0863: Min -50,000 + 150,000 = 100,000 against Tra 0, less the 150,000 paid: one refund of
//     50,000 under "CptDevMin" 0870 and no base.
TEST_F(Lq090Withholding, RetpFollowsTheProcedure) {
  const auto monthUnderPro1 = [&](const char* procedure) {
    EMP.PROCEDIMTO = procedure;
    withheld("0800", 200000, 4000000, 5);
    withheld("0810", 200000, 3000000, 4);
    earlier("0861", 100000);
  };
  const auto minWins = [&](const char* procedure) {
    EMP.PROCEDIMTO = procedure;
    withheld("0800", 170000, 4000000, 5);
    withheld("0810", 300000, 6000000, 6);
    earlier("0861", 80000);
  };
  runCases(
      {
          {"procedure 1", [&] { monthUnderPro1("1"); }, {{"0861", "2", 200000, 4000000, 5}}},
          {"changed to 2", [&] { monthUnderPro1("2"); },
           {{"0871", "1", 100000}, {"0862", "2", 300000, 4000000, 5}}},
          {"Min wins", [&] { minWins("1"); },
           {{"0871", "1", 80000}, {"0863", "2", 300000, 6000000, 6}}},
          {"Min wins, procedure 2", [&] { minWins("2"); },
           {{"0872", "1", 80000}, {"0863", "2", 300000, 6000000, 6}}},
          {"CptDevPr1 blank", [&] {
             test::exec("DELETE FROM CVR WHERE VARIABLE_ = 'CptDevPr1'");
             veks::invalidateRunCaches();
             minWins("1");
           }, {{"0863", "2", 300000}}},
          {"Cpt_Min blank", [&] {
             test::exec("DELETE FROM CVR WHERE VARIABLE_ = 'Cpt_Min'");
             veks::invalidateRunCaches();
             minWins("1");
           }, {{"0871", "1", 80000}, {"0700", "2", 300000}}},
          {"Min excess", [&] {
             member("RTM", "0864", "-");
             withheld("0864", 50000);
             earlier("0863", 150000);
           }, {{"0870", "1", 50000}}},
      },
      [] {
        vars({{"TpBase", "RETP"}, {"Agrup_Cpt_AC", "AC", "Ag"}, {"Agrup_Cpt_Tra", "RTT"},
              {"Agrup_Cpt_Min", "RTM"}, {"Agrup_Cpt_Pag", "RTP"}, {"Cpt_Min", "0863"},
              {"Cpt_Pro1", "0861"}, {"Cpt_Pro2", "0862"}, {"CptDevMin", "0870"},
              {"CptDevPr1", "0871"}, {"CptDevPr2", "0872"}});
        for (const char* c : {"0800", "0861", "0862"}) member("RTT", c);
        for (const char* c : {"0810", "0863"}) member("RTM", c);
        for (const char* c : {"0861", "0862", "0863"}) member("RTP", c);
      });
}

// The statements, every value a literal (the grouping's quote doubled), the period's conditions
// joined to the grouping's by " AND ".
TEST_F(Lq090Withholding, StatementTexts) {
  vars({{"Debug", "1"}, {"TpBase", "RET"}, {"Agrup_Cpt_AC", "R''T", "Ag"}});
  run();
  EXPECT_EQ(statementsIn(traceRows(), " FILTRADO"),
            (std::vector<std::string>{
                " FILTRADO RETENCION_MLQ SELECT BASE,POR_BASE,VALOR,CONCEPTO FROM MLQ  WHERE  "
                "MLQ.TIPO_NOM = 'M' AND  MLQ.CLASE_NOM = 'N' AND  MLQ.ANO = '2026' AND  MLQ.MES "
                "= '06' AND  MLQ.PERIODO = '01' AND  MLQ.EMPLEADO = 'E1' AND  MLQ.CONCEPTO IN "
                "(SELECT CONCEPTO FROM CAD WHERE AGRUPACION = 'R''T' )  ORDER BY MLQ.VALOR DESC"}));

  restart();
  vars({{"Debug", "1"}, {"TpBase", "RETP"}, {"Agrup_Cpt_AC", "AC", "Ag"},
        {"Agrup_Cpt_Tra", "RTT"}, {"Agrup_Cpt_Min", "RTM"}, {"Agrup_Cpt_Pag", "RTP"}});
  run();
  const std::string mlq =
      " FILTRADO BASE_RETENCION SELECT MLQ.BASE,MLQ.POR_BASE,MLQ.VALOR,MLQ.CONCEPTO,CAD.SIGNO "
      "FROM MLQ,CAD  WHERE  MLQ.CONCEPTO = CAD.CONCEPTO  AND  MLQ.TIPO_NOM = 'M' AND  "
      "MLQ.CLASE_NOM = 'N' AND  MLQ.ANO = '2026' AND  MLQ.MES = '06' AND  MLQ.PERIODO = '01' AND  "
      "MLQ.EMPLEADO = 'E1' AND  CAD.AGRUPACION = ";
  const std::string acu =
      "SELECT ACU.VALOR,ACU.CONCEPTO,CAD.SIGNO FROM ACU,CAD  WHERE  ACU.CONCEPTO = CAD.CONCEPTO "
      "AND  ACU.ANO = '2026' AND  ACU.MES = '06' AND  ACU.EMPLEADO = 'E1' AND  CAD.AGRUPACION = ";
  EXPECT_EQ(statementsIn(traceRows(), " FILTRADO"),
            (std::vector<std::string>{mlq + "'RTT'", " FILTRADO BASE_RETENCION " + acu + "'RTT'",
                                      mlq + "'RTM'", " FILTRADO BASE_RETENCION " + acu + "'RTM'",
                                      " FILTRADO PAGOSACU " + acu + "'RTP'"}));
}

// A refused read of the month's accumulations stops the concept: no refund, no movement, the
// always-written trace row, and the entry keeps its own code.
TEST_F(Lq090Withholding, AFailedReadPostsNothing) {
  test::FailingRead failing("FROM ACU,CAD", 1);
  restart();
  member("RTT", "0800");
  member("RPM", "0841");
  vars({{"TpBase", "RETF"}, {"Agrup_Cpt_AC", "RTT", "Ag"}, {"Agrup_Cpt_Min", "RTM"},
        {"Agrup_Cpt_PagT", "RPT"}, {"Agrup_Cpt_PagM", "RPM"}, {"Cpt_Tra", "0830"},
        {"CptDevMin", "0850"}});
  withheld("0800", 300000);
  earlier("0800", 50000);
  earlier("0841", 40000);
  run();
  EXPECT_TRUE(failing.failed());
  expectWritten({});
  EXPECT_EQ(tracesWith(" LQ090 ERROR LEYENDO WDUM"), 1);
  EXPECT_EQ(rt::trim(GLO.TAB_C.Concepto.raw()), "0700");
}

}  // namespace
}  // namespace tobra::concepts
