// LQ090's subtraction and posting step, and the distributions of its value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/generic/lq090_fixture.h"
#include "platform/data/tables/associations.h"
#include "support/failing_connection.h"

namespace tobra::concepts {
namespace {

using test::WantedMovement;

class Lq090Posting : public Lq090Test {
 protected:
  // An association row of E1 for `association` under concept `code`.
  static void association(const std::string& association, const std::string& code) {
    test::exec("INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO) VALUES ('E1', '" + association +
               "', '" + code + "')");
  }
  // A movement 0911 of this run and employee already in MLQ.
  static void liquidated(const std::string& code, double hours, double value) {
    test::addMovement({"M", "N", "2026", "06", "01", "E1", code, "", hours, value, 0});
  }
};

// On the base L of the case, by "VlrInformado":
//   "AgrRestar" worth 300 on 200: 0, nothing posted;
//   "O" to 0960 of type "2": posted under 0960; "O" with "OtroCpt" blank: under 0700 itself;
//   "F" on 1,000, "Distribuir" "S", "Factor" 2555 (25.55 %), "OtroCpt" X1: 255.5 rounds to 256
//     under 0700, 744 under X1; "Distribuir" "s": the whole 1,000 under 0700;
//   "C" "M" on 2,400 with 240 hours a month and 10 hours paid: 2,400 / 240 x 10 = 100 under 0700,
//     then the shares 2,400 / 240 x 10 x 60 % = 60 and 40 % = 40;
//   "D" on 1,000, "FactorInv" 200 (2), members 60 % and 40 %: 300 and 200, then 1,000 under 0700;
//     with "NPagCptO" "S" only the shares; a member at 0 % posts nothing;
//   "DA" without association rows: under 0700; rows of 0951 (type 1) and 0952 (type 2): under 0952.
TEST_F(Lq090Posting, ByVlrInformado) {
  struct Case {
    const char* name;
    double base;
    std::vector<Var> vars;
    std::vector<WantedMovement> want;
  };
  const std::vector<Case> cases{
      {"subtracted", 200, {{"AgrRestar", "RS"}}, {}},
      {"other concept", 1000, {{"VlrInformado", "o"}, {"OtroCpt", "0960"}, {"TipoCpt", "2"}},
       {{"0960", 0, 1000}}},
      {"other concept blank", 1000, {{"VlrInformado", "O"}}, {{"0700", 0, 1000}}},
      {"split", 1000, {{"VlrInformado", "F"}, {"Distribuir", "S"}, {"Factor", "2555"}, {"OtroCpt", "X1"}},
       {{"0700", 0, 256}, {"X1", 0, 744}}},
      {"split not asked", 1000,
       {{"VlrInformado", "F"}, {"Distribuir", "s"}, {"Factor", "2555"}, {"OtroCpt", "X1"}},
       {{"0700", 0, 1000}}},
      {"calculated", 2400,
       {{"VlrInformado", "C"}, {"AgrupPaga", "PG", "Ag"}, {"TpFactor", "m"},
        {"AgrupDistribuir", "DS", "Ag"}},
       {{"0700", 0, 100}, {"0801", 0, 60}, {"0802", 0, 40}}},
      {"distributed", 1000,
       {{"VlrInformado", "D"}, {"FactorInv", "200"}, {"AgrupDistribuir", "DS", "Ag"}},
       {{"0801", 0, 300}, {"0802", 0, 200}, {"0700", 0, 1000}}},
      {"distributed only", 1000,
       {{"VlrInformado", "D"}, {"FactorInv", "200"}, {"AgrupDistribuir", "DS", "Ag"},
        {"NPagCptO", "s"}},
       {{"0801", 0, 300}, {"0802", 0, 200}}},
      {"association without rows", 1000, {{"VlrInformado", "DA"}, {"Asociacion", "FX"}},
       {{"0700", 0, 1000}}},
      {"association", 1000, {{"VlrInformado", "DA"}, {"Asociacion", "FO"}}, {{"0952", 0, 1000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    baseL(c.base);
    test::groupingMember("RS", "0003");
    test::movementOfTheRun("0003", 0, 300);
    test::groupingMember("PG", "0004");
    test::movementOfTheRun("0004", 10, 0);
    member("DS", "0801", 60);
    member("DS", "0802", 40);
    member("DS", "0803", 0);
    masterConcept("0951", "1");
    masterConcept("0952", "2");
    association("FO", "0951");
    association("FO", "0952");
    vars(c.vars);
    run();
    test::expectMovements(c.want);
  }
}

// "S" hands the value on to the concepts after this one and posts nothing, whatever "ProcNeg".
TEST_F(Lq090Posting, HandedOn) {
  baseL(1000);
  vars({{"VlrInformado", "S"}, {"ProcNeg", "S"}});
  run();
  test::expectMovements({});
  EXPECT_EQ(GLO.VALOR_A, 1000);
  EXPECT_EQ(GLO.W_VLR_LIQ, 0);
}

// "DA" with "ProcNeg" "S" and a negative value (reported -500 under "S"): no association concept
// takes it, and it is posted under the concept's own code, not under the last association
// concept looked at.
TEST_F(Lq090Posting, NegativeValueOfAnAssociationStaysWithTheConcept) {
  masterConcept("0952", "2");
  association("FO", "0952");
  vars({{"TpBase", "L"}, {"Agrup_Cpt_AC", "AC", "Ag"}, {"RespetarNVN", "S"}, {"ProcNeg", "S"},
        {"VlrInformado", "DA"}, {"Asociacion", "FO"}});
  test::reportNovelties({{"0700", 0, -500}}, rt::date(6, 10, 2026));
  run();
  test::expectMovements({{"0700", 0, -500}});
}

// "A": novelties of 10 hours (0901) and 5 hours (0902) valued at the overtime rows of 0911 of
// 4 hours for 80 (20 an hour) and 8 hours for 120 (15 an hour): the first 4 x 20 + 6 x 15 = 170
// with its 10 hours, leaving 2 hours of the second row; the second novelty gets those 2 hours,
// 2 x 15 = 30, posted with its full 5 hours. "AgrupDisORD" blank: only the overtime rates.
TEST_F(Lq090Posting, NoveltyHoursAtLiquidatedRates) {
  baseL(1000);
  vars({{"VlrInformado", "A"}, {"AgrupNovedades", "NV", "Ag"}, {"AgrupDisHEXT", "HE", "Ag"}});
  test::groupingMember("NV", "0901");
  test::groupingMember("NV", "0902");
  test::groupingMember("HE", "0911");
  liquidated("0911", 4, 80);
  liquidated("0911", 8, 120);
  test::reportNovelties({{"0901", 10, 0}, {"0902", 5, 0}}, rt::date(6, 10, 2026));
  run();
  const std::vector<test::PostedMovement> got = test::postedMovements();
  // The two liquidated rows, then the two valued novelties.
  ASSERT_EQ(got.size(), 4u);
  test::expectMovements({got[2], got[3]}, {{"0901", 10, 170}, {"0902", 5, 30}});
}

// The statements of the distributions, every value formatted as a literal (a trace row keeps no
// trailing blank).
TEST_F(Lq090Posting, StatementTexts) {
  baseL(1000);
  vars({{"Debug", "1"}, {"VlrInformado", "D"}, {"AgrupDistribuir", "D''S", "Ag"}});
  run();
  EXPECT_EQ(statementsIn(traceRows(), "Select * From CAD"),
            (std::vector<std::string>{"Select * From CAD  Where  CAD.Agrupacion = 'D''S'"}));

  startOver();
  baseL(1000);
  vars({{"Debug", "1"}, {"VlrInformado", "A"}, {"AgrupNovedades", "NV", "Ag"},
        {"AgrupDisHEXT", "HE", "Ag"}});
  test::groupingMember("NV", "0901");
  test::groupingMember("HE", "0911");
  test::reportNovelties({{"0901", 10, 0}}, rt::date(6, 10, 2026));
  run();
  const std::vector<std::string> rows = traceRows();
  EXPECT_EQ(statementsIn(rows, " SELECT * FROM CAD"),
            (std::vector<std::string>{" SELECT * FROM CAD  WHERE  CAD.AGRUPACION = 'NV'",
                                      " SELECT * FROM CAD  WHERE  CAD.AGRUPACION = 'HE'",
                                      " SELECT * FROM CAD  WHERE  CAD.AGRUPACION = ''"}));
  EXPECT_EQ(statementsIn(rows, "SELECT * FROM MLQ"),
            (std::vector<std::string>{
                "SELECT * FROM MLQ  WHERE  MLQ.TIPO_NOM = 'M' AND  MLQ.CLASE_NOM = 'N' AND  "
                "MLQ.ANO = '2026' AND  MLQ.MES = '06' AND  MLQ.PERIODO = '01' AND  MLQ.EMPLEADO = "
                "'E1' AND  MLQ.CONCEPTO = '0911'"}));

  startOver();
  baseL(1000);
  vars({{"Debug", "1"}, {"VlrInformado", "DA"}, {"Asociacion", "F''O"}});
  run();
  EXPECT_EQ(statementsIn(traceRows(), " SELECT * FROM ASE"),
            (std::vector<std::string>{" SELECT * FROM ASE  WHERE  ASE.ASOCIACION = 'F''O' AND  "
                                      "ASE.EMPLEADO = 'E1' ORDER BY ASE.CONCEPTO"}));
}

}  // namespace
}  // namespace tobra::concepts

namespace tobra::concepts {
namespace {

// A statement that fails halfway (after the first row, or at the first for the index data and
// the movements) is reported with an always-written trace row, and nothing computed is posted for
// the concept: neither the share of the member already read, nor the concept's own value, nor the
// value under the concept itself in place of an association concept, nor the 500 reported under
// "L" when the days in the index data cannot be counted, nor a novelty valued at part of the
// liquidated rates.
TEST_F(Lq090Posting, FailedStatementsPostNothing) {
  struct Case {
    const char* name;
    const char* pattern;
    int step;
    std::vector<Var> vars;
    const char* trace;
  };
  const std::vector<Case> cases{
      {"members", "Select * From CAD  Where  CAD.Agrupacion =", 2,
       {{"VlrInformado", "D"}, {"AgrupDistribuir", "DS", "Ag"}}, " LQ090 ERROR EN CAD "},
      {"associations", " SELECT * FROM ASE  WHERE  ASE.ASOCIACION =", 2,
       {{"VlrInformado", "DA"}, {"Asociacion", "FO"}}, " ERROR EN CONCEPTO 0700 O_PROMSAL ASE "},
      {"index data", "SELECT * FROM DTRV WHERE DTRV.ENTIDAD =", 1,
       {{"RespetarNVN", "L"}, {"RevDTRV", "S"}, {"INDICE", "PROYECTO"}, {"INDDATO1", "P01"}},
       " LQ090 ERROR EN DTRV "},
      {"movements", "SELECT * FROM MLQ  WHERE  MLQ.TIPO_NOM =", 1,
       {{"VlrInformado", "A"}, {"AgrupNovedades", "NV", "Ag"}, {"AgrupDisHEXT", "HE", "Ag"}},
       " LQ090 ERROR EN MLQ "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    test::FailingRead failing(c.pattern, c.step);
    startOver();
    baseL(1000);
    member("DS", "0801", 60);
    member("DS", "0802", 40);
    association("FO", "0951");
    association("FO", "0952");
    masterConcept("0951", "2");
    masterConcept("0952", "2");
    test::groupingMember("NV", "0901");
    test::groupingMember("HE", "0911");
    liquidated("0911", 4, 80);
    test::reportNovelties({{"0901", 10, 0}, {"0700", 0, 500}}, rt::date(6, 10, 2026));
    EMP.PROYECTO = "P01";
    vars(c.vars);
    run();
    EXPECT_TRUE(failing.failed());
    // Only the liquidated row put there by the case.
    test::expectMovements({{"0911", 4, 80}});
    EXPECT_EQ(tracesWith(c.trace), 1);
  }
}

}  // namespace
}  // namespace tobra::concepts

namespace tobra::concepts {
namespace {

// "C": the value 2,400 through the 10 hours paid of "AgrupPaga" (the run's hours of 0004), by
// "TpFactor":
//   "T": table 50 for the value 2,400: 10 x 50 / 100 = 5, posted with the 10 hours;
//   "S": the hours of a day, 8, over "HrsDiv" 400 (4.00): 2,400 / 4 x 8 = 4,800; "HrsDiv" blank:
//     the value unchanged, 2,400;
//   "L": over the 40 hours of "AgrupPagaDiv" (0005): 2,400 / 40 x 10 = 600; "H": the 8 hours of a
//     day in place of the 10: 2,400 / 40 x 8 = 480; "L" without "AgrupPagaDiv": 2,400;
//   any other: 2,400 x 10 = 24,000.
TEST_F(Lq090Posting, CalculatedFromPaidHours) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::vector<WantedMovement> want;
  };
  const std::vector<Case> cases{
      {"T", {{"TpFactor", "T"}, {"TablaImpto", "TC"}}, {{"0700", 10, 5}}},
      {"S", {{"TpFactor", "S"}, {"HrsDiv", "400"}}, {{"0700", 0, 4800}}},
      {"S, no divisor", {{"TpFactor", "S"}}, {{"0700", 0, 2400}}},
      {"L", {{"TpFactor", "L"}, {"AgrupPagaDiv", "PD", "Ag"}}, {{"0700", 0, 600}}},
      {"H", {{"TpFactor", "h"}, {"AgrupPagaDiv", "PD", "Ag"}}, {{"0700", 0, 480}}},
      {"L, no grouping", {{"TpFactor", "L"}}, {{"0700", 0, 2400}}},
      {"other", {{"TpFactor", "X"}}, {{"0700", 0, 24000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    baseL(2400);
    test::groupingMember("PG", "0004");
    test::movementOfTheRun("0004", 10, 0);
    test::groupingMember("PD", "0005");
    test::movementOfTheRun("0005", 40, 0);
    rateRow("TC", 0, 10000, 50);
    vars({{"VlrInformado", "C"}, {"AgrupPaga", "PG", "Ag"}});
    vars(c.vars);
    run();
    test::expectMovements(c.want);
  }
}

// A divisor of 0 gives no value at all, with one always-written trace row: the hours a month of
// "C" "M", the days a period of T and VFP.
TEST_F(Lq090Posting, ZeroDivisorsPostNothing) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    const char* trace;
  };
  const std::vector<Case> cases{
      {"C M", {{"TpBase", "L"}, {"VlrInformado", "C"}, {"AgrupPaga", "PG", "Ag"}, {"TpFactor", "M"}},
       " LQ090 TNM:HORS_POR_MES en cero"},
      {"T", {{"TpBase", "T"}, {"TABLAIMP", "TC"}}, " LQ090 TNM:DIAS_P en cero"},
      {"VFP", {{"TpBase", "VFP"}, {"ValorFijo", "300000"}}, " LQ090 TNM:DIAS_P x TNM:HRS_DIA en cero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}});
    test::movementOfTheRun("0001", 10, 2400);
    test::groupingMember("PG", "0001");
    rateRow("TC", 0, 100000000, 50);
    TNM.HORS_POR_MES = 0;
    TNM.DIAS_P = 0;
    vars(c.vars);
    run();
    test::expectMovements({});
    EXPECT_EQ(tracesWith(c.trace), 1);
  }
}

}  // namespace
}  // namespace tobra::concepts
