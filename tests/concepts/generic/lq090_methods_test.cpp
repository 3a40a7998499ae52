// LQ090's basic base methods, the employee-variable and fixed-value methods, the method for no
// matching code and the dispatch table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/generic/lq090/lq090_module.h"
#include "concepts/generic/lq090_fixture.h"

namespace tobra::concepts {
namespace {

using test::WantedMovement;

class Lq090Methods : public Lq090Test {};

// Each case configures 0700 with "Agrup_Cpt_AC" AC (concept 0001) and the "TpBase" of the case,
// operation blank:
//   L: the run's 1,000 of 0001;  N: the reported 700 of 0001;  NH: its 6 hours, value 6, 6 hours;
//   DL "D" with "NDiasLab" blank: the 30 days a period from 1 June, 1 to 30 June, less the
//     Sundays 7, 14, 21 and 28: 30 - 4 = 26;
//   T: table 30,000 for the monthly salary 10,000 x 240 = 2,400,000, 30 days, 8 hours a day and
//     40 hours of 0001: 30,000 / 30 x 40 / 8 = 5,000 with 40 hours; with 0 hours: nothing;
//   PT: hourly salary 5,000 (1,200,000 a month), table 1.5, "FACTOR" 100 (1.00) and 12 days in
//     project P01 (the change to P02 takes effect on 13 June): 1,200,000 x 1.5 / 1 / 100 / 30 x 12
//     = 7,200; "FACTOR" blank: nothing;
//   TH: 10 hours reported under "L" (value 0), table 20 for 10 hours: 10 x 20 / 100 = 2, 10 hours;
//   THM: 50 hours of 0001 paid in May, table 777 for 50 hours: 777 with the 50 hours;
//   TS: working-day factor 1, table 30,000 for 2,400,000, 3 reported hours of 0001: 90,000;
//   A with "TopeHoras" 48: 40 hours of 1,000: nothing; 48 hours: 1,000 with 48 hours;
//   VEMP with worker variable 3: 150 is capped at 100 %, the whole 80,000; 25: 20,000; "VarEmpPorc"
//     blank: nothing;
//   VFP "ValorFijo" 300000 (3,000.00) for 30 days of 8 hours, 60 hours of 0001: 3,000 / 240 x 60 =
//     750 with 60 hours; 0 hours: nothing;
//   "XX" (no method): 12,345 of 0001 liquidated earlier in June (paid on the 5th).
TEST_F(Lq090Methods, Bases) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::vector<WantedMovement> want;
  };
  const std::vector<Case> cases{
      {"L", [] { vars({{"TpBase", "L"}}); test::movementOfTheRun("0001", 0, 1000); },
       {{"0700", 0, 1000}}},
      {"N", [] {
         vars({{"TpBase", "n"}});
         test::reportNovelties({{"0001", 6, 700}}, rt::date(6, 10, 2026));
       }, {{"0700", 0, 700}}},
      {"NH", [] {
         vars({{"TpBase", "NH"}});
         test::reportNovelties({{"0001", 6, 700}}, rt::date(6, 10, 2026));
       }, {{"0700", 6, 6}}},
      {"DL", [] { vars({{"TpBase", "DL"}, {"DiasLab", "D"}}); }, {{"0700", 0, 26}}},
      {"T", [] {
         vars({{"TpBase", "T"}, {"TABLAIMP", "T1"}});
         rateRow("T1", 0, 10000000, 30000);
         test::movementOfTheRun("0001", 40, 0);
       }, {{"0700", 40, 5000}}},
      {"T, no hours", [] {
         vars({{"TpBase", "T"}, {"TABLAIMP", "T1"}});
         rateRow("T1", 0, 10000000, 30000);
       }, {}},
      {"PT", [] {
         GLO.W_SALH_ACT = 5000;
         vars({{"TpBase", "PT"}, {"TABLAIMP", "PT1"}, {"FACTOR", "100"}, {"RevDTRV", "S"},
               {"INDICE", "PROYECTO"}, {"INDDATO1", "P01"}});
         rateRow("PT1", 0, 10000000, 1.5);
         indexChange("PROYECTO", "P01", rt::date(1, 1, 2026), rt::date(6, 13, 2026), "P02");
         EMP.PROYECTO = "P02";
       }, {{"0700", 0, 7200}}},
      {"PT, no factor", [] {
         GLO.W_SALH_ACT = 5000;
         vars({{"TpBase", "PT"}, {"TABLAIMP", "PT1"}, {"RevDTRV", "S"}, {"INDICE", "PROYECTO"},
               {"INDDATO1", "P01"}});
         rateRow("PT1", 0, 10000000, 1.5);
         EMP.PROYECTO = "P01";
       }, {}},
      {"TH", [] {
         vars({{"TpBase", "TH"}, {"TABLAIMP", "TH1"}, {"RespetarNVN", "L"}});
         rateRow("TH1", 0, 100, 20);
         test::reportNovelties({{"0700", 10, 0}}, rt::date(6, 10, 2026));
       }, {{"0700", 10, 2}}},
      {"THM", [] {
         vars({{"TpBase", "THM"}, {"TABLAIMP", "TM1"}});
         rateRow("TM1", 0, 100, 777);
         test::addAccrual({"E1", "M", "N", "2026", "05", "01", "0001", rt::date(5, 31, 2026), 50, 0});
       }, {{"0700", 50, 777}}},
      {"TS", [] {
         vars({{"TpBase", "TS"}, {"TABLAIMP", "T1"}});
         rateRow("T1", 0, 10000000, 30000);
         test::reportNovelties({{"0001", 3, 0}}, rt::date(6, 10, 2026));
       }, {{"0700", 0, 90000}}},
      {"A, under the minimum", [] {
         vars({{"TpBase", "A"}, {"TopeHoras", "48"}});
         test::movementOfTheRun("0001", 40, 1000);
       }, {}},
      {"A, at the minimum", [] {
         vars({{"TpBase", "A"}, {"TopeHoras", "48"}});
         test::movementOfTheRun("0001", 48, 1000);
       }, {{"0700", 48, 1000}}},
      {"VEMP capped", [] {
         vars({{"TpBase", "VEMP"}, {"VarEmpPorc", "3"}});
         EMP.VAR_TRA_03 = 150;
         test::movementOfTheRun("0001", 0, 80000);
       }, {{"0700", 0, 80000}}},
      {"VEMP 25", [] {
         vars({{"TpBase", "VEMP"}, {"VarEmpPorc", "3"}});
         EMP.VAR_TRA_03 = 25;
         test::movementOfTheRun("0001", 0, 80000);
       }, {{"0700", 0, 20000}}},
      {"VEMP blank", [] {
         vars({{"TpBase", "VEMP"}});
         EMP.VAR_TRA_03 = 25;
         test::movementOfTheRun("0001", 0, 80000);
       }, {}},
      {"VFP", [] {
         vars({{"TpBase", "VFP"}, {"ValorFijo", "300000"}});
         test::movementOfTheRun("0001", 60, 0);
       }, {{"0700", 60, 750}}},
      {"VFP, no hours", [] { vars({{"TpBase", "VFP"}, {"ValorFijo", "300000"}}); }, {}},
      {"no matching code", [] {
         vars({{"TpBase", "XX"}});
         test::addAccrual({"E1", "M", "N", "2026", "05", "02", "0001", rt::date(6, 5, 2026), 0, 12345});
       }, {{"0700", 0, 12345}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}});
    c.setUp();
    run();
    test::expectMovements(c.want);
  }
}

// The dispatch knows the 89 codes of "TpBase", in the order it tests them, each with a method of
// its own: the codes as the index of base methods lists them.
TEST_F(Lq090Methods, DispatchTable) {
  const std::vector<std::string> index{
      "L",    "N",    "NH",   "DL",   "T",    "PT",   "TH",   "THM",  "A",    "TS",   "NB",
      "NBM",  "NH1",  "AJ",   "LA",   "MA",   "VE",   "AF",   "VT",   "HS",   "HB",   "MAN",
      "AJH",  "FLE",  "NL",   "APA",  "VF",   "SPT",  "NS",   "PD",   "BM",   "VFN",  "PP",
      "DB",   "DA",   "DBO",  "AMD",  "COM",  "NET",  "SEG",  "NE",   "FI",   "BNS",  "DAN",
      "DED",  "BONO", "EXCE", "SV",   "RET",  "RETA", "RETP", "RETF", "DIF",  "AUXC", "NV",
      "NVF",  "AJB",  "COML", "THN",  "AJS",  "SALP", "CES",  "INCE", "EMV",  "TIMP", "TIM2",
      "TAG",  "TIC",  "FLEX", "PH",   "DPR",  "AJM",  "SPC",  "NLC",  "CANT", "RETR", "BDM",
      "IBCM", "DIFM", "FOME", "FOMF", "ASOC", "FOMM", "FOMR", "AJUC", "AUXI", "AUX2", "VEMP",
      "VFP"};
  ASSERT_EQ(index.size(), 89u);
  const auto& table = lq090_detail::methodTable();
  ASSERT_EQ(table.size(), index.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].code, index[i]) << "row " << i;
    EXPECT_NE(table[i].method, nullptr) << index[i];
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(table[j].method == table[i].method) << index[j] << " and " << index[i];
  }
}

}  // namespace
}  // namespace tobra::concepts
