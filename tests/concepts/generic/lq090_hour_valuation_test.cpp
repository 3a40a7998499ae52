// LQ090's hour-valuation methods (COML, THN, INCE, NLC, DPR, PH) and the salary-average and
// taxable-split methods (SALP, CES).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "concepts/generic/lq090_fixture.h"
#include "platform/data/averaging_block.h"

namespace tobra::concepts {
namespace {

using test::WantedMovement;

class Lq090HourValuation : public Lq090Test {
 protected:
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::vector<WantedMovement> want;
  };
  void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      startOver();
      vars({{"Agrup_Cpt_AC", "AC", "Ag"}});
      c.setUp();
      run();
      test::expectMovements(c.want);
    }
  }
  // Grouping `g` of the one concept `code`.
  static void grouping(const char* g, const char* code) { test::groupingMember(g, code); }
  static void uvt(const char* year, double value) {
    test::exec(std::string("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('") + year +
               "', 'UVT', " + std::to_string(value) + ")");
  }
};

// The fixture: hourly salary 10,000, 240 hours a month, 30 days of 8 hours a period; AC is
// concept 0001 of the run.
//   COML, average of 0002: 1,000,000 for 100 hours = 10,000 an hour; limits unset (4 and 8):
//     5 hours of AC: 8 x 10,000 = 80,000 with 8 hours; 4 hours: nothing; "Tope" 10 and
//     "HrsLiq" 2 with 12 hours: 20,000 with 2 hours; "Agrup_PromVlr" blank: nothing.
//   THN, row 250 for 10 hours: 2.5 hours x 10,000 = 25,000 with 2.5 hours; 150 hours, above
//     the table: nothing.
//   INCE: 240,000 of AC / 120 hours of 0002 x 10 hours of 0003 = 20,000, no hours; no hours of
//     0003: nothing.
//   NLC, AC 2,400,000 a month (10,000 an hour): 12 hours of 0002 in the run: 120,000 with 12
//     hours; none in the run, 6 reported: 60,000 with 6 hours; "PagoMes" "S" with 8 hours of
//     0002 paid on 5 June: 20 hours, 200,000; "s": 120,000 with 12 hours.
//   DPR: 480,000 for 48 paid hours of 0002 = 10,000 an hour x 8 hours of AC: 80,000 with 8
//     hours; nothing paid under "AgrupHrsPag": no movement (no base, no hours).
//   PH, 15 days of 8 hours, entry factor 1.5: "HrsProp" 240, "FACTOR" 0, 120 hours of AC:
//     120 x 240 / 120 = 240 hours, 240 x 10,000 x 1.5 = 3,600,000; 30 novelty hours of 0004 to
//     deduct: 90 x 240 / 120 = 180 hours, 2,700,000; "FACTOR" 2: 120 x 120 / 120 = 120 hours,
//     1,800,000; 120 hours to deduct: nothing.
TEST_F(Lq090HourValuation, HourValuations) {
  const auto average = [] {
    grouping("PH", "0002");
    grouping("PV", "0002");
    test::movementOfTheRun("0002", 100, 1000000);
  };
  const auto ph = [] {
    TNM.DIAS_P = 15;
    GLO.TAB_C.Factor = 1.5;
  };
  runCases({
      {"COML unset limits", [&] {
         average();
         vars({{"TpBase", "COML"}, {"Agrup_PromHrs", "PH"}, {"Agrup_PromVlr", "PV"}});
         test::movementOfTheRun("0001", 5, 0);
       }, {{"0700", 8, 80000}}},
      {"COML at the threshold", [&] {
         average();
         vars({{"TpBase", "COML"}, {"Agrup_PromHrs", "PH"}, {"Agrup_PromVlr", "PV"}});
         test::movementOfTheRun("0001", 4, 0);
       }, {}},
      {"COML own limits", [&] {
         average();
         vars({{"TpBase", "COML"}, {"Agrup_PromHrs", "PH"}, {"Agrup_PromVlr", "PV"},
               {"Tope", "10"}, {"HrsLiq", "2"}});
         test::movementOfTheRun("0001", 12, 0);
       }, {{"0700", 2, 20000}}},
      {"COML no value grouping", [&] {
         average();
         vars({{"TpBase", "COML"}, {"Agrup_PromHrs", "PH"}});
         test::movementOfTheRun("0001", 5, 0);
       }, {}},
      {"THN", [&] {
         vars({{"TpBase", "THN"}, {"TABLAIMP", "TH1"}});
         rateRow("TH1", 0, 100, 250);
         test::movementOfTheRun("0001", 10, 0);
       }, {{"0700", 2.5, 25000}}},
      {"THN no row", [&] {
         vars({{"TpBase", "THN"}, {"TABLAIMP", "TH1"}});
         rateRow("TH1", 0, 100, 250);
         test::movementOfTheRun("0001", 150, 0);
       }, {}},
      {"INCE", [&] {
         grouping("HW", "0002");
         grouping("HP", "0003");
         vars({{"TpBase", "INCE"}, {"Agrup_Cpt_BH", "HW"}, {"Agrup_Cpt_AH", "HP"}});
         test::movementOfTheRun("0001", 0, 240000);
         test::movementOfTheRun("0002", 120, 0);
         test::movementOfTheRun("0003", 10, 0);
       }, {{"0700", 0, 20000}}},
      {"INCE no hours to pay", [&] {
         grouping("HW", "0002");
         grouping("HP", "0003");
         vars({{"TpBase", "INCE"}, {"Agrup_Cpt_BH", "HW"}, {"Agrup_Cpt_AH", "HP"}});
         test::movementOfTheRun("0001", 0, 240000);
         test::movementOfTheRun("0002", 120, 0);
       }, {}},
      {"NLC", [&] {
         grouping("HW", "0002");
         vars({{"TpBase", "NLC"}, {"Agrup_Cpt_BH", "HW"}});
         test::movementOfTheRun("0001", 0, 2400000);
         test::movementOfTheRun("0002", 12, 0);
       }, {{"0700", 12, 120000}}},
      {"NLC novelty hours", [&] {
         grouping("HW", "0002");
         vars({{"TpBase", "NLC"}, {"Agrup_Cpt_BH", "HW"}});
         test::movementOfTheRun("0001", 0, 2400000);
         test::reportNovelties({{"0002", 6, 0}}, rt::date(6, 10, 2026));
       }, {{"0700", 6, 60000}}},
      {"NLC PagoMes S", [&] {
         grouping("HW", "0002");
         vars({{"TpBase", "NLC"}, {"Agrup_Cpt_BH", "HW"}, {"PagoMes", "S"}});
         test::movementOfTheRun("0001", 0, 2400000);
         test::movementOfTheRun("0002", 12, 0);
         test::addAccrual({"E1", "M", "N", "2026", "06", "09", "0002", rt::date(6, 5, 2026), 8, 0});
       }, {{"0700", 20, 200000}}},
      {"NLC PagoMes s", [&] {
         grouping("HW", "0002");
         vars({{"TpBase", "NLC"}, {"Agrup_Cpt_BH", "HW"}, {"PagoMes", "s"}});
         test::movementOfTheRun("0001", 0, 2400000);
         test::movementOfTheRun("0002", 12, 0);
         test::addAccrual({"E1", "M", "N", "2026", "06", "09", "0002", rt::date(6, 5, 2026), 8, 0});
       }, {{"0700", 12, 120000}}},
      {"DPR", [&] {
         grouping("HW", "0002");
         grouping("PV", "0002");
         vars({{"TpBase", "DPR"}, {"AgrupHrsPag", "HW"}, {"AgrupVlrPag", "PV"}});
         test::movementOfTheRun("0001", 8, 0);
         test::movementOfTheRun("0002", 48, 480000);
       }, {{"0700", 8, 80000}}},
      {"DPR nothing paid", [&] {
         grouping("HW", "0002");
         grouping("PV", "0002");
         vars({{"TpBase", "DPR"}, {"AgrupHrsPag", "HW"}, {"AgrupVlrPag", "PV"}});
         test::movementOfTheRun("0001", 8, 0);
       }, {}},
      {"PH", [&] {
         ph();
         vars({{"TpBase", "PH"}, {"HrsProp", "240"}, {"FACTOR", "0"}});
         test::movementOfTheRun("0001", 120, 0);
       }, {{"0700", 240, 3600000}}},
      {"PH deductions", [&] {
         ph();
         grouping("ND", "0004");
         vars({{"TpBase", "PH"}, {"HrsProp", "240"}, {"AgrupHrsDed", "ND"}});
         test::movementOfTheRun("0001", 120, 0);
         test::reportNovelties({{"0004", 30, 0}}, rt::date(6, 10, 2026));
       }, {{"0700", 180, 2700000}}},
      {"PH FACTOR 2", [&] {
         ph();
         vars({{"TpBase", "PH"}, {"HrsProp", "240"}, {"FACTOR", "2"}});
         test::movementOfTheRun("0001", 120, 0);
       }, {{"0700", 120, 1800000}}},
      {"PH all deducted", [&] {
         ph();
         grouping("ND", "0004");
         vars({{"TpBase", "PH"}, {"HrsProp", "240"}, {"AgrupHrsDed", "ND"}});
         test::movementOfTheRun("0001", 120, 0);
         test::reportNovelties({{"0004", 120, 0}}, rt::date(6, 10, 2026));
       }, {}},
  });
}

// A payroll type whose month or period has no hours gives no base from NLC or PH (one trace row
// naming the divisor, whatever "Debug" says), never a non-finite one; the value reported for the
// concept is not posted either.
TEST_F(Lq090HourValuation, NoHoursInTheMonthOrPeriodGiveNoBase) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    const char* divisor;
  };
  const std::vector<Case> cases{
      {"NLC", [] {
         TNM.HORS_POR_MES = 0;
         grouping("HW", "0002");
         vars({{"TpBase", "NLC"}, {"Agrup_Cpt_BH", "HW"}});
         test::movementOfTheRun("0001", 0, 2400000);
         test::movementOfTheRun("0002", 12, 0);
       }, "TNM:HORS_POR_MES en cero"},
      {"PH", [] {
         TNM.DIAS_P = 0;
         GLO.TAB_C.Factor = 1;
         vars({{"TpBase", "PH"}, {"HrsProp", "240"}});
         test::movementOfTheRun("0001", 120, 0);
       }, "TNM:HRS_DIA x TNM:DIAS_P en cero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"RespetarNVN", "L"}});
    test::reportNovelties({{"0700", 0, 500}}, rt::date(6, 10, 2026));
    c.setUp();
    run();
    test::expectMovements({});
    EXPECT_EQ(tracesWith(c.divisor), 1);
  }
}

// SALP: the average hourly salary of a fixed salary ("Tipo_Sal" F: 10,000 x 240 a month, per
// hour 10,000) times the 10 hours reported for the concept: 100,000, with the 10 hours once; no
// hours yet: nothing. Every field of the average's block is set, whatever it held before.
TEST_F(Lq090HourValuation, SalaryAverageTimesTheConceptsHours) {
  const std::vector<Var> config{{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", "SALP"},
                                {"Tipo_Sal", "F"}, {"Dias_Acu", "30"}, {"RespetarNVN", "L"},
                                {"Dias_Chg_Sal", "45"}, {"FechaBsV", "46000"},
                                {"Ext_Agrup", "EX"}, {"Ext_Div", "3"}, {"Tipo_Prom", "P1"}};
  vars(config);
  test::reportNovelties({{"0700", 10, 0}}, rt::date(6, 10, 2026));
  std::memset(&LOCGRPPRS, 'x', sizeof(LOCGRPPRS));
  run();
  test::expectMovements({{"0700", 10, 100000}});
  const PRS_Block& b = LOCGRPPRS;
  EXPECT_EQ(prsText(b.CPTPAG, 4), "0700");
  EXPECT_EQ(prsText(b.TIPO_SAL, 1), "F");
  EXPECT_EQ(prsText(b.AGRUP_CPT_BA, 4), "AC  ");
  EXPECT_EQ(+b.F_FIN, 0);
  EXPECT_EQ(+b.DIASLRPRM, 30);
  EXPECT_EQ(prsText(b.AGRUP_CPT_BH, 4), "    ");
  EXPECT_EQ(prsText(b.TIPCLD, 1), "J");  // blank TipCld: the payroll's calendar
  EXPECT_EQ(+b.DIASCHGSAL, 45);
  EXPECT_EQ(+b.DIASMENOS, 0);
  EXPECT_EQ(prsText(b.TIPDMENOS, 1), " ");
  EXPECT_EQ(+b.VAR_TOPSUB, 0);
  EXPECT_EQ(+b.VLRSUB, 0);
  EXPECT_EQ(prsText(b.AGRUP_CPT_BSV, 4), "    ");
  EXPECT_EQ(+b.DIASBSV, 0);
  EXPECT_EQ(+b.FACTOR_BSV, 0);
  EXPECT_EQ(prsText(b.TIPPROY, 1), " ");
  EXPECT_EQ(+b.DIASPRY, 0);
  EXPECT_EQ(prsText(b.AGRUP_CPT_PRY, 4), "0   ");
  EXPECT_EQ(+b.POR_EXCESO, 0);
  EXPECT_EQ(+b.VLR_EXCESO, 0);
  EXPECT_EQ(prsText(b.CLASESAL, 1), "H");
  EXPECT_EQ(prsText(b.EXT_AGRUP, 4), "EX  ");
  EXPECT_EQ(prsText(b.EXT_APLIC, 1), "B");  // blank becomes "B"
  EXPECT_EQ(+b.EXTF_FIN, 0);
  EXPECT_EQ(+b.EXT_DIAS, 0);
  EXPECT_EQ(prsText(b.EXT_FTE, 1), " ");
  EXPECT_EQ(+b.EXT_DIV, 3);
  EXPECT_EQ(+b.DIASAUSE, 0);
  EXPECT_EQ(+b.DEBUG, 0);
  EXPECT_EQ(prsText(b.TIPO_PROM, 4), "P1  ");
  EXPECT_EQ(+b.FECHABSV, 46000);
  EXPECT_EQ(+b.FECHAIBSV, 0);
  EXPECT_EQ(prsText(b.TIPPOREXC, 4), "    ");
  EXPECT_EQ(+b.FECHASALARIO, 0);

  startOver();
  vars(config);
  run();
  test::expectMovements({});
}

// CES: 800 of concept 0005 (grouping CP) split by the band of the average in UVT of the year
// (UVT 8,000; a fixed salary of 2,400,000 a month is 300 UVT), non-taxable part under 0750.
//   band 25 for 300: 600 under 0750 with 0 hours, then the base 200 under 0700; the 50 and 3
//     hours reported for 0700 go neither with the side posting nor with the concept;
//   band 0: 800 under 0750 alone; band 120: the whole 800 taxable (the two parts add up to the
//     amount), nothing under 0750;
//   "AplicFactJor" S with a salary-row factor of 2: 150 UVT, band 50 for it: 400 and 400; with
//     a factor of 0: the average stays 300 UVT (band 25), with one trace row;
//   no UVT for the year, or "CptoNoGrav" blank, or no band: nothing.
TEST_F(Lq090HourValuation, TaxableSplitByTheAverageInTaxUnits) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::vector<WantedMovement> want;
  };
  const auto bands = [](double upTo200, double upTo400) {
    rateRow("UV1", 0, 200, upTo200);
    rateRow("UV1", 200, 400, upTo400);
  };
  const std::vector<Case> cases{
      {"band 25", [&] {
         bands(50, 25);
         vars({{"RespetarNVN", "L"}});
         test::reportNovelties({{"0700", 3, 50}}, rt::date(6, 10, 2026));
       }, {{"0750", 0, 600}, {"0700", 0, 200}}},
      {"band 0", [&] { bands(50, 0); }, {{"0750", 0, 800}}},
      {"band above 100", [&] { bands(50, 120); }, {{"0700", 0, 800}}},
      {"working-day factor", [&] {
         bands(50, 25);
         vars({{"AplicFactJor", "S"}});
         GLO.HSLFCT = 2;
       }, {{"0750", 0, 400}, {"0700", 0, 400}}},
      {"working-day factor 0", [&] {
         bands(50, 25);
         vars({{"AplicFactJor", "S"}});
         GLO.HSLFCT = 0;
       }, {{"0750", 0, 600}, {"0700", 0, 200}}},
      {"no UVT", [&] {
         bands(50, 25);
         test::exec("DELETE FROM ESSO");
       }, {}},
      {"no non-taxable concept", [&] {
         bands(50, 25);
         test::exec("DELETE FROM CVR WHERE VARIABLE_ = 'CptoNoGrav'");
       }, {}},
      {"no band", [&] { rateRow("UV1", 0, 200, 50); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.HSLFCT = 1;
    uvt("2026", 8000);
    grouping("CP", "0005");
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", "CES"}, {"CptoPago", "CP"},
          {"CptoNoGrav", "0750"}, {"TABLAIMP", "UV1"}, {"Tipo_Sal", "F"}, {"Dias_Acu", "30"}});
    test::movementOfTheRun("0005", 0, 800);
    c.setUp();
    run();
    test::expectMovements(c.want);
    if (std::string(c.name) == "working-day factor 0") {
      EXPECT_EQ(tracesWith(" LQ090 O_FACTOR x GLO:HSLFCT en cero"), 1);
    }
  }
  GLO.HSLFCT = 0;
}

// The average of CES ends with the month before the run month: 31 May 2026 for June 2026, 29
// February 2024 for a run of March 2024.
TEST_F(Lq090HourValuation, TaxableSplitAverageEndsTheMonthBefore) {
  const std::vector<std::pair<rt::Day, rt::Day>> months{
      {rt::date(6, 1, 2026), rt::date(5, 31, 2026)}, {rt::date(3, 1, 2024), rt::date(2, 29, 2024)}};
  for (const auto& [first, end] : months) {
    startOver();
    GLO.F_I = first;
    uvt("2026", 8000);
    grouping("CP", "0005");
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", "CES"}, {"CptoPago", "CP"},
          {"CptoNoGrav", "0750"}, {"TABLAIMP", "UV1"}, {"Dias_Acu", "30"}});
    test::movementOfTheRun("0005", 0, 800);
    run();
    EXPECT_EQ(+LOCGRPPRS.F_FIN, end);
  }
}

}  // namespace
}  // namespace tobra::concepts
