// LQ26A, the transport subsidy: the subsidy of the period, reported and carried values, the gates
// of the procedure, the choice of the method and the posting. The fixture is in lq26a_fixture.h.
#include <functional>

#include "concepts/transport/lq26a_fixture.h"

#include "platform/data/tables/agreements.h"
#include "platform/veks/call_log.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq26a_detail {
namespace {

struct Want {
  std::string concepto;
  double horas, valor;
};

void expectPosted(const std::vector<Lq26aTest::Posted>& got, const std::vector<Want>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("movement " + std::to_string(i + 1));
    EXPECT_EQ(got[i].concepto, want[i].concepto);
    EXPECT_NEAR(got[i].horas, want[i].horas, 1e-9);
    EXPECT_NEAR(got[i].valor, want[i].valor, 0.005);
  }
}

class Lq26aSubsidy : public Lq26aTest {};

// The subsidy of the period, paid as it stands by the full month (TpPago "MC") to an employee
// liquidated before. A day is worth 140,000 x 8 / 240 = 4,666.67.
TEST_F(Lq26aSubsidy, SubsidyOfThePeriod) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double entryValue;
    double value;  // posted; no movement when 0
  };
  const std::vector<Case> cases{
      // 140,000 x 8 / 240 x 15 = 70,000.
      {"15 days", {{"Vlr_Sub", "1500"}}, 0, 70000},
      {"15 days, LiqESSO F", {{"Vlr_Sub", "1500"}, {"LiqESSO", "F"}}, 0, 70000},
      // 70,000 x 50 / 100.
      {"half of it", {{"Vlr_Sub", "1500"}, {"PorcSub", "50"}}, 0, 35000},
      // The entry's value: 30 days, 140,000 x 8 / 240 x 30 = 140,000; or a value of 30.
      {"entry value as days", {}, 30, 140000},
      {"entry value as the value", {{"LiqESSO", "V"}}, 30, 30},
      {"entry value as the value, LiqESSO N", {{"LiqESSO", "n"}}, 30, 30},
      // VlrAuxilio 0 or missing: the legal value, as "F".
      {"VF without VlrAuxilio", {{"Vlr_Sub", "1500"}, {"LiqESSO", "VF"}, {"VlrAuxilio", "0"}}, 0,
       70000},
      // 120,000 x 8 / 240 x 15 = 60,000.
      {"VF with VlrAuxilio", {{"Vlr_Sub", "1500"}, {"LiqESSO", "VF"}, {"VlrAuxilio", "120000"}},
       0, 60000},
      // The employee grouping's 10 days: 140,000 x 8 / 240 x 10 = 46,666.67.
      {"AgrupEmp", {{"Vlr_Sub", "1500"}, {"AgrupEmp", "s"}, {"VlrAgrupEmp", "1000"}}, 0,
       46666.666666666667},
      {"VlrAgrupEmp without AgrupEmp", {{"Vlr_Sub", "1500"}, {"VlrAgrupEmp", "1000"}}, 0, 70000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    vars({{"TpPago", "MC"}});
    GLO.TAB_C.Valor = c.entryValue;
    LQ26A();
    const auto got = posted();
    expectPosted(got, {{"0050", 0, c.value}});
    if (!got.empty()) {
      EXPECT_EQ(got[0].base, 140000);  // the legal monthly subsidy
    }
  }
}

// Values reported for the concept are taken as they stand; a carried-in value (a novelty of
// operation "2") is the starting result.
TEST_F(Lq26aSubsidy, ReportedAndCarriedValues) {
  struct Case {
    const char* name;
    std::vector<Novelty> novelties;
    std::vector<Var> vars;
    bool legalValue;
    std::vector<Want> posted;
    int missingLegalValue;  // trace rows of the missing legal value
  };
  const std::vector<Case> cases{
      // 12 x 140,000 / 240 = 7,000, posted without hours.
      {"hours reported without value", {{"0050", 12, 0}}, {}, true, {{"0050", 0, 7000}}, 0},
      {"the hours kept", {{"0050", 12, 0}}, {{"GrbHoras", "s"}}, true, {{"0050", 12, 7000}}, 0},
      // 3,000 reported and 2,000 carried in.
      {"reported and carried", {{"0050", 0, 3000}, {"0050", 0, 2000, "2"}}, {}, true,
       {{"0050", 0, 5000}}, 0},
      // Without the year's legal value the calculation says so; the carried value is posted.
      {"no legal value, carried value", {{"0050", 0, 2000, "2"}}, {{"Vlr_Sub", "1500"}}, false,
       {{"0050", 0, 2000}}, 1},
      {"no legal value, hours reported", {{"0050", 12, 0}}, {}, false, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (!c.legalValue) test::exec("DELETE FROM ESSO");
    vars(c.vars);
    vars({{"TpPago", "MC"}});
    novelties(c.novelties);
    LQ26A();
    expectPosted(posted(), c.posted);
    EXPECT_EQ(traced(" Tabla ESSO Subsidio de Transporte No encontrado , para el AÑO 2026"),
              c.missingLegalValue);
  }
}

class Lq26aGates : public Lq26aTest {};

// The payment block, the period conditioner with the first liquidation, the vacation gate.
// Period subsidy 70,000 by the full month; the carried value is 2,000.
TEST_F(Lq26aGates, WhetherTheSubsidyIsPaid) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::function<void()> setup;
    double value;  // posted; none when 0
  };
  auto carried = [] { novelties({{"0050", 0, 2000, "2"}}); };
  auto conditioner = [](const char* value) {
    return [value] {
      test::exec(std::string("UPDATE CPR SET CON_PER_01 = '") + value + "'");
      veks::invalidateRunCaches();
    };
  };
  auto vacation = [](std::uint8_t state, rt::Day back) {
    return [state, back] {
      GLO.W_VAC = state;
      GLO.F_SAL_R = march(2);
      GLO.F_REG_R = back;
    };
  };
  const std::vector<Case> cases{
      {"MnjNpag S, Npag in lower case: nothing at all", {{"MnjNpag", "S"}, {"Npag", "s"}},
       carried, 0},
      {"Npag S alone: the carried value only", {{"Npag", "S"}}, carried, 2000},
      {"Npag s alone: calculated", {{"Npag", "s"}}, {}, 70000},
      {"Npag lifted by CptReportado",
       {{"MnjNpag", "S"}, {"Npag", "S"}, {"CptReportado", "0051"}},
       [] { novelties({{"0051", 8, 0}}); }, 70000},
      {"conditioner allows", {{"N_Con_Per", "1"}}, conditioner("S"), 70000},
      {"conditioner forbids", {{"N_Con_Per", "1"}}, conditioner(""), 0},
      {"conditioner forbids, first liquidation", {{"N_Con_Per", "1"}},
       [=] {
         conditioner("N")();
         EMP.IND_P_LIQ = "";
       },
       70000},
      {"conditioner forbids, leaving on vacation under I", {{"N_Con_Per", "1"}, {"RestVac", "I"}},
       [=] {
         conditioner("")();
         vacation(2, march(20))();
       },
       70000},
      {"conditioner forbids, leaving on vacation under E", {{"N_Con_Per", "1"}, {"RestVac", "E"}},
       [=] {
         conditioner("")();
         vacation(2, march(20))();
       },
       0},
      {"PagEnVac V, leaves and returns after the period", {{"PagEnVac", "V"}},
       vacation(2, march(20)), 70000},
      {"PagEnVac V, leaves and returns inside it", {{"PagEnVac", "V"}}, vacation(2, march(10)),
       0},
      {"PagEnVac V, away the whole period", {{"PagEnVac", "v"}}, vacation(1, march(20)), 0},
      {"PagEnVac N, away the whole period", {{"PagEnVac", "N"}}, vacation(1, march(20)), 0},
      {"PagEnVac N, leaves in the period", {{"PagEnVac", "N"}}, vacation(2, march(10)), 70000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    vars({{"Vlr_Sub", "1500"}, {"TpPago", "MC"}});
    if (c.setup) c.setup();
    LQ26A();
    if (c.value > 0)
      expectPosted(posted(), {{"0050", 0, c.value}});
    else
      EXPECT_TRUE(posted().empty());
  }
}

// Several spells in the period under a conditioner that forbids it: liquidated when one spell
// passes the vacation test; the state is the employee's again, the dates the last spell's.
TEST_F(Lq26aGates, SeveralSpellsUnderTheConditioner) {
  const veks::GLOQVAC_Queue* saved = veks::spellsQueue();
  veks::GLOQVAC_Queue spells;
  auto spell = [&](rt::Day out, rt::Day back, std::uint8_t state) {
    spells.clearBuffer();
    spells.RECORD.F_SAL_R = out;
    spells.RECORD.F_REG_R = back;
    spells.W_VAC = state;
    spells.add();
  };
  spell(rt::date(2, 20, 2026), march(3), 3);  // returns in the period: fails "I"
  spell(march(12), march(25), 2);             // leaves in the period: passes
  veks::setSpellsQueue(&spells);
  test::exec("UPDATE CPR SET CON_PER_01 = ''");
  vars({{"N_Con_Per", "1"}, {"RestVac", "I"}, {"Vlr_Sub", "1500"}, {"TpPago", "MC"}});
  GLO.W_VAC = 9;
  LQ26A();
  veks::setSpellsQueue(saved);
  expectPosted(posted(), {{"0050", 0, 70000}});
  EXPECT_EQ(GLO.W_VAC, 9);
  EXPECT_EQ(GLO.F_SAL_R, march(12));
  EXPECT_EQ(GLO.F_REG_R, march(25));
}

// The vacation exceptions of a conditioner that forbids the period, by RestVac; the month ends on
// 31 March, the period kind "V" is a vacation period.
TEST_F(Lq26aGates, VacationExceptionsOfTheConditioner) {
  struct Case {
    const char* code;
    std::uint8_t state;
    rt::Day back;
    const char* periodKind;
    bool passes;
  };
  const rt::Day april5 = rt::date(4, 5, 2026);
  const std::vector<Case> cases{
      {"I", 2, march(20), "", true},      {"I", 1, march(20), "", false},
      {"E", 1, march(20), "", true},      {"E", 2, march(20), "", false},
      {"VA", 2, march(20), "V", true},    {"VA", 2, march(20), "N", false},
      {"IR", 2, april5, "N", true},       {"IR", 2, april5, "V", false},
      {"IR", 2, march(31), "N", false},   {"IV", 2, april5, "V", true},
      {"IV", 2, march(31), "", false},    {"IV", 3, april5, "", false},
      {"R", 2, april5, "V", true},        {"R", 2, april5, "v", false},  // compared as stored
      {"R", 2, march(20), "V", false},    {"X", 1, march(20), "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " state " + std::to_string(c.state) + " kind '" +
                 c.periodKind + "'");
    Lq26aModule m;
    m.TBC.RESTVAC = c.code;
    GLO.W_VAC = c.state;
    GLO.F_REG_R = c.back;
    MOD.TIPOPERIODO = c.periodKind;
    m.SALIRPORVAC_n = 0;
    m.VERVACACIONES();
    EXPECT_EQ(m.SALIRPORVAC_n, c.passes ? 0 : 1);
  }
}

// The employee grouping of the concept entry includes or excludes the employees of a grouping.
TEST_F(Lq26aGates, EmployeeGroupingOfTheEntry) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    const char* datum;  // the entry's datum
    bool inGrouping;    // E1 has a row of G1 with datum D1
    bool paid;
  };
  const std::vector<Case> cases{
      {"included, in it", {{"Pm1Ps1", "I"}}, "", true, true},
      {"included, not in it", {{"Pm1Ps1", "I"}}, "", false, false},
      {"excluded, in it", {}, "", true, false},
      {"excluded, not in it", {}, "", false, true},
      {"included with the datum", {{"Pm1Ps1", "I"}, {"Pm1Ps2", "D"}}, "D1", true, true},
      {"included, another datum", {{"Pm1Ps1", "I"}, {"Pm1Ps2", "D"}}, "D2", true, false},
      // As stored: a lower-case "i" excludes.
      {"lower-case i excludes", {{"Pm1Ps1", "i"}}, "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    vars({{"Vlr_Sub", "1500"}, {"TpPago", "MC"}});
    GLO.TAB_C.Agrup_Trab = "G1";
    GLO.TAB_C.Dato = c.datum;
    if (c.inGrouping) employeeGrouping("G1", "D1");
    LQ26A();
    EXPECT_EQ(posted().size(), c.paid ? 1u : 0u);
  }
}

class Lq26aMethods : public Lq26aTest {};

// An employee in the groupings of the minimum and of the days goes through both methods, in
// that order, and the payment type is not read. The cap is one legal minimum salary, 1,300,000;
// the employee earns 1,200,000: 70,000; then the days, 12 configured days of the 15 of the
// period: 70,000 / 15 x 12 = 56,000.
TEST_F(Lq26aMethods, GroupingsRunTheirMethodsInTurn) {
  vars({{"Vlr_Sub", "1500"},
        {"SalariosTope", "Legal"},
        {"Agrup_Min", "GMIN"},
        {"Dato_Min", "S"},
        {"Agrup_Dias", "GDIA"},
        {"Dato_Dias", "S"},
        {"TpOrdinario", "V"},
        {"Diastll", "12"},
        {"MnjDiaTNM", "S"},
        {"TpPago", "T"}});
  employeeGrouping("GMIN", "S");
  employeeGrouping("GDIA", "S");
  veks::setCallLog(true);
  veks::clearCallLog();
  LQ26A();
  veks::setCallLog(false);
  expectPosted(posted(), {{"0050", 0, 56000}});
  int tpPago = 0, dato = 0;
  for (const veks::CallRecord& r : veks::callLog()) {
    if (r.name != "VARCPTGEN" || r.args.size() < 5) continue;
    if (r.args[3] == "TpPago") ++tpPago;
    if (r.args[3] == "Dato_Min") {
      ++dato;
      EXPECT_EQ(r.args[4], "1");  // the datum variables are read with the flag 1
    }
  }
  EXPECT_EQ(tpPago, 0);
  EXPECT_EQ(dato, 1);
}

// Without an employee grouping the payment type decides: TpPago, or the last Paga_ switch set.
// Without a cap the method by minimum pays nothing; the full month pays the subsidy; by time
// without a grouping of base hours nothing; by days the 15 ordinary days of the period.
TEST_F(Lq26aMethods, PaymentType) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double value;
  };
  const std::vector<Case> cases{
      {"Paga_min and Paga_Mes: the full month", {{"Paga_min", "S"}, {"Paga_Mes", "S"}}, 70000},
      {"Paga_Mes and Paga_Dias: the full month", {{"Paga_Dias", "S"}, {"Paga_Mes", "X"}}, 70000},
      {"TpPago wins over the switches", {{"TpPago", " mc "}, {"Paga_min", "S"}}, 70000},
      {"nothing: the minimum, without a cap", {}, 0},
      {"by time", {{"TpPago", "T"}}, 0},
      {"by days", {{"Paga_Dias", "S"}}, 70000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    vars({{"Vlr_Sub", "1500"}});
    LQ26A();
    EXPECT_EQ(posted().size(), c.value > 0 ? 1u : 0u);
    if (c.value > 0) expectPosted(posted(), {{"0050", 0, c.value}});
  }
}

class Lq26aPosting : public Lq26aTest {};

// The inhibition by a grouping of the run, the second subsidy and the entry given back.
TEST_F(Lq26aPosting, InhibitionAndSecondSubsidy) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::function<void()> setup;
    std::vector<Want> posted;
    int secondSkipped;  // trace rows of a second subsidy that cannot be worked out
  };
  const std::vector<Case> cases{
      {"inhibiting grouping worth 0", {{"Vlr_Sub", "1500"}, {"Agrup_NPag", "GINH", "Ag"}},
       [] { member("GINH", "0099"); }, {{"0050", 0, 70000}}, 0},
      // 50,000 of the grouping in the run: nothing without CptNPag.
      {"inhibited", {{"Vlr_Sub", "1500"}, {"Agrup_NPag", "GINH", "Ag"}},
       [] {
         member("GINH", "0099");
         liquidated("0099", 0, 50000);
       },
       {}, 0},
      {"inhibited, posted under CptNPag",
       {{"Vlr_Sub", "1500"}, {"Agrup_NPag", "GINH", "Ag"}, {"CptNPag", "0058", "Ag"}},
       [] {
         member("GINH", "0099");
         liquidated("0099", 0, 50000);
       },
       {{"0058", 0, 70000}}, 0},
      // 2,500 a day x 70,000 x 15 / 70,000 = 37,500, without hours.
      {"second subsidy",
       {{"Vlr_Sub", "1500"}, {"OtroSubsidio", "250000"}, {"CptOtroSubsidio", "0057"}}, {},
       {{"0050", 0, 70000}, {"0057", 0, 37500}}, 0},
      // 14,000 carried in beside the 70,000: 2,500 x 84,000 x 15 / 70,000 = 45,000.
      {"second subsidy in proportion",
       {{"Vlr_Sub", "1500"}, {"OtroSubsidio", "250000"}, {"CptOtroSubsidio", "0057"}},
       [] { novelties({{"0050", 0, 14000, "2"}}); }, {{"0050", 0, 84000}, {"0057", 0, 45000}},
       0},
      // No subsidy of the period: the carried value is posted, the second subsidy cannot be
      // worked out.
      {"second subsidy without a subsidy of the period",
       {{"OtroSubsidio", "250000"}, {"CptOtroSubsidio", "0057"}, {"LiqESSO", "V"}},
       [] {
         GLO.TAB_C.Valor = 0;
         novelties({{"0050", 0, 2000, "2"}});
       },
       {{"0050", 0, 2000}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    vars({{"TpPago", "MC"}});
    if (c.setup) c.setup();
    LQ26A();
    expectPosted(posted(), c.posted);
    EXPECT_EQ(traced(" LQ26A OtroSubsidio 0057 NO LIQUIDADO"), c.secondSkipped);
    // Only that case has no subsidy of the period, and says so.
    EXPECT_EQ(traced(" ATENCION vLR_SUB 0 NO DEFINIDA"), c.secondSkipped);
    // Whatever concept the posting worked under, the entry is the concept's own again.
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0050");
    EXPECT_EQ(GLO.TAB_C.Tipo.trim(), "1");
  }
}

// Under a month-end reliquidation the posting runs whatever the value; without hours in the
// month the reliquidation leaves the value of 0, and nothing is posted.
TEST_F(Lq26aPosting, MonthEndReliquidationPostsWhateverTheValue) {
  for (const char* mode : {"V", "f", ""}) {
    SCOPED_TRACE(std::string("Reliquida '") + mode + "'");
    startOver();
    // Above the cap: the method gives 0.
    vars({{"Vlr_Sub", "1500"}, {"SalariosTope", "Legal"}, {"Reliquida", mode}});
    GLO.W_SALH_ACT = 2000000.0 / 240;
    LQ26A();
    EXPECT_TRUE(posted().empty());
  }
}

// Under the vacation restriction the value posted is the one the restriction allows; with
// vacation state 0 no restriction runs, whatever the code.
TEST_F(Lq26aPosting, VacationRestriction) {
  vars({{"Vlr_Sub", "1500"}, {"TpPago", "MC"}});
  GLO.TAB_C.Pol_Restric = "RTZZZ";  // names no restriction procedure
  LQ26A();
  expectPosted(posted(), {{"0050", 0, 70000}});

  startOver();
  vars({{"Vlr_Sub", "1500"}, {"TpPago", "MC"}});
  GLO.TAB_C.Pol_Restric = "RTZZZ";
  GLO.W_VAC = 2;
  GLO.F_SAL_R = march(10);
  GLO.F_REG_R = march(25);
  LQ26A();
  // The unknown restriction leaves nothing to sum: the flag is emptied and nothing is posted.
  EXPECT_TRUE(posted().empty());
}

}  // namespace
}  // namespace tobra::concepts::lq26a_detail
