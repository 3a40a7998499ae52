// LQ67S, the employee's social-security contribution: its entry, its calculation and the base
// of the month it hands to the second stage (the fixture: lq67s_fixture.h). The cases read what
// the calculation handed to the second stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/socialsecurity/lq67s_fixture.h"

namespace tobra::concepts {
namespace {

// Values reported for the concept replace the calculation: the value carried in plus the
// reported value is posted (100 + 12,345), nothing is handed on, the refund check clears the
// settlement buffer. Whatever the calculation changed of the entry is put back, and the
// novelty buffer's fund fields are cleared for the concepts that follow.
TEST_F(Lq67sTest, ReportedValuesSkipTheCalculation) {
  carriedIn(100);
  GLO.TAB_N.clearBuffer();
  GLO.TAB_N.CONCEPTO = "0300";
  GLO.TAB_N.VALOR = 12345;
  GLO.TAB_N.HORAS = 4;
  GLO.TAB_N.add();
  GLO.N_NVN = 2;
  GLO.TAB_N.PORC_F_SOLIDARIDAD = 1;
  GLO.TAB_N.VALOR_F_SUBSISTENCIA = 50;
  GLO.QGCIG.VALOR = 9;
  GLO.TAB_C.Factor = 3;
  earned("0001", 120, 1200000);
  Lq67sModule m;
  m.run();
  EXPECT_FALSE(m.handedToSecondStage);
  test::expectMovements(contribution(), {{"0300", 4, 12445}});
  EXPECT_EQ(GLO.QGCIG.VALOR, 0);
  EXPECT_EQ(GLO.TAB_C.Factor, 0);
  EXPECT_EQ(GLO.TAB_N.PORC_F_SOLIDARIDAD, 0);
  EXPECT_EQ(GLO.TAB_N.VALOR_F_SUBSISTENCIA, 0);
}

// The hand-over of the month's base to the second stage. Second fortnight, 100,000 of base
// liquidated in the first with 8,000 deducted, 100,000 now: the total base counts both
// fortnights, 200,000, and the value starts from -8,000 (nothing reported or carried in).
// Nothing is posted: the concept's rate table has no row for the base.
TEST_F(Lq67sTest, TheMonthsBaseLessTheMonthsContributions) {
  secondFortnight(100000, 8000);
  earned("0001", 120, 100000);
  Lq67sModule m;
  m.run();
  ASSERT_TRUE(m.handedToSecondStage);
  EXPECT_DOUBLE_EQ(m.handedToSecondStage->W_VLR_LIQ, -8000);
  EXPECT_DOUBLE_EQ(m.handedToSecondStage->w_Base_T, 200000);
  EXPECT_DOUBLE_EQ(m.handedToSecondStage->w_Base_V, 100000);
  EXPECT_DOUBLE_EQ(m.handedToSecondStage->w_Vlr, 100000);
  EXPECT_DOUBLE_EQ(m.LOC.DESANT, 8000);
  EXPECT_DOUBLE_EQ(m.LOC.IBCACU, 100000);
  EXPECT_DOUBLE_EQ(m.LOC.IBCPRD, 100000);
  EXPECT_EQ(m.handedToSecondStage->rateTable, "SALUD");
  // The concept's rate table SALUD has no rows: no rate, nothing posted.
  EXPECT_EQ(m.Contabla_n, 0);
  EXPECT_TRUE(contribution().empty());
  // Called again on the same entry, as the cost-centre contribution calls it: the same result,
  // whatever the register held.
  GLO.W_VLR_LIQ = 777;
  Lq67sModule again;
  again.run();
  ASSERT_TRUE(again.handedToSecondStage);
  EXPECT_DOUBLE_EQ(again.handedToSecondStage->W_VLR_LIQ, -8000);
  EXPECT_DOUBLE_EQ(again.handedToSecondStage->w_Base_T, 200000);
}

// The second half of the calculation, case by case (a base of 100,000 of this run unless said;
// T the total base, V the current, value the register handed on):
TEST_F(Lq67sTest, EarlierPaymentsIntegralSalaryAndTheTotalBase) {
  struct Case {
    const char* name;
    std::vector<Var> variables;
    bool second = false;       // second fortnight (100,000 and 8,000 before)
    bool integral = false;     // E1 earns an integral salary
    double current = 100000;   // this run's basic salary
    double T = 0, V = 0, value = 0;
    int applied = 0;           // APLICAFACTOR#
  };
  const std::vector<Case> cases = {
      {"first fortnight", {}, false, false, 100000, 100000, 100000, 0},
      // Another period of June paid 50,000 and deducted 2,000 on the 3rd: the first fortnight
      // seeks it only with "BuscaMes" "S".
      {"first fortnight, BuscaMes S", {{"BuscaMes", "S"}}, false, false, 100000, 150000, 100000,
       -2000},
      {"second fortnight, NoBaseAnt", {{"NoBaseAnt", "X"}}, true, false, 100000, 100000, 100000, 0},
      {"second fortnight, NoBaseAnt, BuscaMes S", {{"NoBaseAnt", "X"}, {"BuscaMes", "S"}}, true,
       false, 100000, 250000, 100000, -10000},
      {"Suma1", {{"Suma1", "S"}}, false, false, 100000, 100001, 100000, 0},
      // An integral salary with "Vlr_1", EMP:FACT_PREST and VSY:PORC_SAL_INT all 0: 30 %, the
      // base becomes 70 % of itself.
      {"integral, 30 % by default", {}, false, true, 100000, 70000, 100000, 0, 1},
      {"integral, Vlr_1 20", {{"Vlr_1", "20"}}, false, true, 100000, 80000, 100000, 0, 1},
      // Without a labour relation of integral salaries configured, a blank relation is not one.
      {"no integral relation configured", {}, false, true, 100000, 100000, 100000, 0},
      {"integral, FactPresD25M S", {{"FactPresD25M", "S"}}, false, true, 100000, 100000, 100000, 0},
      // "A" reduces the current and earlier bases and adds the vacations unreduced (the +1 of
      // "Suma1" is not kept); any other value reduces the whole total.
      {"integral, FactPresD25M A, Suma1", {{"FactPresD25M", "A"}, {"Suma1", "S"}}, false, true,
       100000, 70000, 100000, 0},
      {"integral, FactPresD25M X, Suma1", {{"FactPresD25M", "X"}, {"Suma1", "S"}}, false, true,
       100000, 70000.7, 100000, 0, 1},
      // Reversals exceeding the pay: the base of -500 goes on (a refund may follow with
      // "VerDevol" "R") and both bases count -500 again.
      {"base -500", {{"VerDevol", "R"}}, false, false, -500, -500, -500, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (c.second) secondFortnight(100000, 8000);
    test::addAccrual({"E1", "Q", "N", "2026", "06", "09", "0001", june(3), 0, 50000});
    test::addAccrual({"E1", "Q", "N", "2026", "06", "09", "0300", june(3), 0, 2000});
    if (c.integral) EMP.REL_LABORAL = "SI";
    if (c.name == std::string("no integral relation configured")) {
      EMP.REL_LABORAL = "";
      VSY.REL_SALIN = "";
    }
    vars(c.variables);
    earned("0001", 120, c.current);
    Lq67sModule m;
    m.run();
    ASSERT_TRUE(m.handedToSecondStage);
    EXPECT_NEAR(m.handedToSecondStage->w_Base_T, c.T, 1e-9);
    EXPECT_NEAR(m.handedToSecondStage->w_Base_V, c.V, 1e-9);
    EXPECT_NEAR(m.handedToSecondStage->W_VLR_LIQ, c.value, 1e-9);
    EXPECT_EQ(m.handedToSecondStage->APLICAFACTOR, c.applied);
    EXPECT_EQ(m.handedToSecondStage->NEGATIVO, 0);
  }
}

// Each exclusion ends the calculation: nothing is handed on, the value carried in (700) is still
// posted, the refund check still runs (the settlement buffer is cleared).
TEST_F(Lq67sTest, Exclusions) {
  struct Case {
    const char* name;
    std::vector<Var> variables;
    bool liquidated;
    std::vector<Enrolment> enrolled = {{"EPS001", "S", "2", 2400000}, {"AFP009", "P", "2", 0}};
    const char* origin = "";      // EMP:IDEMPLEADOOR
    const char* aliasState = "";  // QALIAS:ESTADOO in the queue's buffer
    std::uint8_t vacation = 0;
  };
  const std::vector<Case> cases = {
      {"every gate passes", {}, true},
      {"VarEMV without a row", {{"VarEMV", "APORTA_SS"}}, false},
      {"VarEMV N", {{"VarEMV", "APORTA_N"}}, false},
      {"VarEMV S", {{"VarEMV", "APORTA_S"}}, true},
      {"Npag S", {{"Npag", "S"}}, false},
      {"alias, PagAlias N", {{"PagAlias", "n"}}, false, {{"EPS001", "S", "2", 0}}, "X9", "A"},
      {"alias, PagAlias N, retired", {{"PagAlias", "N"}}, true, {{"EPS001", "S", "2", 0}}, "X9",
       "R"},
      {"alias, PagAlias blank", {}, true, {{"EPS001", "S", "2", 0}}, "X9", "A"},
      {"EssSrv blank", {{"EssSrv", ""}}, false},
      {"another entity", {{"EssEpr", "EPS999"}}, false},
      {"another entity, TpPlt U", {{"EssEpr", "EPS999"}, {"TpPlt", "u"}}, true},
      {"a list of services", {{"EssSrv", "P,S"}, {"RevVarSer", "S"}}, true},
      {"a list without RevVarSer", {{"EssSrv", "P,S"}}, false},
      {"employee grouping with the datum", {{"EssEpr", ""}}, true},
      // No enrolment is selected by the grouping: an entry of salary type 7 that an earlier
      // reader left in the queue's buffer does not exclude the employee.
      {"employee grouping, type 7 in the buffer", {{"EssEpr", ""}}, true, {{"EPS001", "S", "7", 0}}},
      {"employee grouping, another datum", {{"EssEpr", ""}, {"EssSrv", ""}}, false, {}, "", "", 0},
      {"salary type 7", {}, false, {{"EPS001", "S", "7", 0}}},
      {"salary type 7, PagSalTip7 S", {{"PagSalTip7", "S"}}, true, {{"EPS001", "S", "7", 0}}},
      {"salary type 7, RevSalTip7 N", {{"RevSalTip7", "N"}}, true, {{"EPS001", "S", "7", 0}}},
      {"retired enrolment, SINLIQRET S", {{"SINLIQRET", "s"}}, false,
       {{"EPS001", "S", "2", 0, "R"}}},
      {"retired enrolment", {}, true, {{"EPS001", "S", "2", 0, "R"}}},
      // A switch is compared without its trailing blanks only: " S" is not "S".
      {"retired enrolment, SINLIQRET with a leading blank", {{"SINLIQRET", " S"}}, true,
       {{"EPS001", "S", "2", 0, "R"}}},
      // The conditioner of slot 3 refuses the period (no calendar row).
      {"conditioner refuses", {{"N_Con_Per", "3"}, {"RestVac", "I"}}, false},
      {"conditioner refuses, leaving, vacation rule not forced", {{"N_Con_Per", "3"}, {"RestVac", "I"}},
       false, {{"EPS001", "S", "2", 0}}, "", "", 2},
      {"conditioner refuses, leaving, vacation rule forced",
       {{"N_Con_Per", "3"}, {"RestVac", "I"}, {"ForzVConPer", "S"}}, true, {{"EPS001", "S", "2", 0}},
       "", "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    exec("INSERT INTO EMV (EMPLEADO, VARIABLE_, DATO) VALUES ('E1', 'APORTA_N', 'N'),"
         " ('E1', 'APORTA_S', 'S')");
    exec("INSERT INTO OGR (OFICIO, AGRUPACION, DATO) VALUES ('E1', 'SS', '" +
         std::string(c.name == std::string("employee grouping, another datum") ? "X" : "S") + "')");
    enrolments(c.enrolled);
    EMP.IDEMPLEADOOR = c.origin;
    QALIAS.ESTADOO = c.aliasState;
    GLO.W_VAC = c.vacation;
    vars(c.variables);
    carriedIn(700);
    earned("0001", 120, 100000);
    GLO.QGCIG.VALOR = 5;
    Lq67sModule m;
    m.run();
    EXPECT_EQ(m.handedToSecondStage.has_value(), c.liquidated);
    test::expectMovements(contribution(), {{"0300", 0, 700}});
    EXPECT_EQ(GLO.QGCIG.VALOR, 0);
  }
}

// Two vacation spells and "RestVac" "E" under a conditioner that refuses the period with the
// vacation rule forced: liquidated when one spell is a full-period spell (state 1), not when
// neither is. The state is the employee's again afterwards.
TEST_F(Lq67sTest, SeveralSpellsUnderThePeriodGate) {
  for (std::uint8_t second : {std::uint8_t{1}, std::uint8_t{3}}) {
    SCOPED_TRACE(static_cast<int>(second));
    startOver();
    vars({{"N_Con_Per", "3"}, {"RestVac", "E"}, {"ForzVConPer", "S"}});
    GLO.W_VAC = 9;
    for (std::uint8_t state : {std::uint8_t{2}, second}) {
      frame::GLOQVAC.clearBuffer();
      frame::GLOQVAC.W_VAC = state;
      frame::GLOQVAC.RECORD.F_SAL_R = june(1);
      frame::GLOQVAC.RECORD.F_REG_R = june(20);
      frame::GLOQVAC.add();
    }
    earned("0001", 120, 100000);
    Lq67sModule m;
    m.run();
    EXPECT_EQ(m.handedToSecondStage.has_value(), second == 1);
    EXPECT_EQ(GLO.W_VAC, 9);
  }
}

// The current base by "Salfijo" (hours and value of this run's 0001 as given):
TEST_F(Lq67sTest, CurrentBaseBySalfijo) {
  struct Case {
    const char* salfijo;
    const char* salaryType;
    double hours, value;
    double base;
    const char* why;
  } cases[] = {
      // The enrolment's monthly salary brought to the period: 2,400,000 / 240 x 8 x 15.
      {"E", "2", 120, 100000, 1200000, "the enrolment's salary, whatever the movements"},
      // 10,000 an hour x 240 hours x the working-day factor 1.
      {"h", "2", 120, 100000, 2400000, "the hourly salary's month"},
      {"", "2", 120, 100000, 100000, "the movements"},
      // 100 hours of 240: the 140 missing at 10,000 are added.
      {"RSV", "2", 100, 1000000, 2400000, "completed to the working month"},
      // 300 hours of 240: the 60 in excess at 10,000 are taken off.
      {"RSV", "2", 300, 3000000, 2400000, "cut back to the working month"},
      // The enrolment's salary of the period, 1,200,000, is the floor of a fixed salary type 1.
      {"S", "1", 120, 100000, 1200000, "the floor of salary type 1"},
      {"S", "2", 120, 100000, 100000, "no floor for another salary type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    startOver();
    enrolments({{"EPS001", "S", c.salaryType, 2400000}});
    vars({{"Salfijo", c.salfijo}});
    earned("0001", c.hours, c.value);
    Lq67sModule m;
    m.run();
    ASSERT_TRUE(m.handedToSecondStage);
    EXPECT_NEAR(m.handedToSecondStage->w_Base_V, c.base, 1e-6);
  }
  // "RSV" never leaves a negative base: 300 hours worth 100,000 less 600,000 is 0, and without a
  // base the calculation stops.
  startOver();
  vars({{"Salfijo", "RSV"}});
  earned("0001", 300, 100000);
  Lq67sModule m;
  m.run();
  EXPECT_EQ(m.w_Base_V_d, 0);
  EXPECT_FALSE(m.handedToSecondStage);
}

// No base in the period (this run's 0001 is 0): the vacation method decides whether to go on
// ("VerDevol" "R" then lets the calculation reach the second stage), an uncapped base stands in
// for the base, and a period without a base stops unless "VerDevol" says otherwise.
TEST_F(Lq67sTest, APeriodWithoutABase) {
  struct Case {
    const char* name;
    std::vector<Var> variables;
    bool handedOver;
    std::uint8_t vacation = 0;
    std::size_t spells = 0;
    double uncapped = 0;  // this run's 0040, of the uncapped grouping ST
  };
  const std::vector<Case> cases = {
      {"IndVac N", {{"IndVac", "N"}, {"VerDevol", "R"}}, false},
      {"IndVac HB", {{"IndVac", "HB"}, {"VerDevol", "R"}}, true},
      {"IndVac NEG", {{"IndVac", "neg"}, {"VerDevol", "R"}}, true},
      {"IndVac HA", {{"IndVac", "HA"}, {"VerDevol", "R"}}, true},
      {"IndVac AMA_M, on vacation, one spell", {{"IndVac", "AMA_M"}, {"VerDevol", "R"}}, false, 1, 1},
      {"IndVac AMA_M, no vacation", {{"IndVac", "AMA_M"}, {"VerDevol", "R"}}, true},
      {"IndVac AMA_M, ContinuarSinNom S",
       {{"IndVac", "AMA_M"}, {"ContinuarSinNom", "S", "Ag"}, {"VerDevol", "R"}}, true, 1, 1},
      {"IndVac blank, no vacation", {{"VerDevol", "R"}}, false},
      {"IndVac blank, on vacation", {{"VerDevol", "R"}}, true, 2},
      {"IndVac N, an uncapped base", {{"IndVac", "N"}, {"Agrup_Cpt_ST", "ST", "Ag"}}, true, 0, 0,
       50000},
      // "VerDevol" with no base of the period (going on through "ContinuarSinNom").
      {"VerDevol blank", {{"ContinuarSinNom", "S", "Ag"}}, false},
      {"VerDevol S, no earlier base", {{"ContinuarSinNom", "S", "Ag"}, {"VerDevol", "S"}}, true},
      {"VerDevol R", {{"VerDevol", "r"}}, false},  // the no-base rule stops it first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.W_VAC = c.vacation;
    for (std::size_t i = 0; i < c.spells; ++i) {
      frame::GLOQVAC.clearBuffer();
      frame::GLOQVAC.W_VAC = c.vacation;
      frame::GLOQVAC.add();
    }
    vars(c.variables);
    earned("0001", 0, 0);
    if (c.uncapped != 0) earned("0040", 0, c.uncapped);
    Lq67sModule m;
    m.run();
    EXPECT_EQ(m.handedToSecondStage.has_value(), c.handedOver);
    if (c.uncapped != 0 && m.handedToSecondStage) {
      EXPECT_EQ(m.handedToSecondStage->w_Base_STope, c.uncapped);
      EXPECT_EQ(m.LOC.LEY1393, c.uncapped);
    }
  }
  // A period of another kind ("F") is not refused for want of a base.
  startOver();
  MOD.TIPOPERIODO = "F";
  vars({{"ContinuarSinNom", "S", "Ag"}});
  earned("0001", 0, 0);
  Lq67sModule m;
  m.run();
  EXPECT_TRUE(m.handedToSecondStage);
  MOD.TIPOPERIODO = "";
}

// "ProySalPriCPR" "S": in the month's first period (GLO:F_INICIAL the month's first day) the
// uncapped (ST, 0040) and non-salary (NS, 0050) groupings are dropped: this run's 50,000 of
// 0040 and 30,000 of 0050 stand in for no base of 0001, and with the switch nothing does; in
// the second fortnight (16-30 June) the switch drops nothing: the uncapped 50,000 stands.
TEST_F(Lq67sTest, ProySalPriCPRDropsTheUncappedAndNonSalaryGroupingsInTheFirstPeriod) {
  struct Case {
    const char* name;
    const char* proySalPriCPR;
    bool second;
    bool handedOver;
    double uncapped;
  };
  const std::vector<Case> cases = {
      {"first period, blank", "", false, true, 50000},
      {"first period, S", "s", false, false, 0},
      {"second period, S", "S", true, true, 50000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (c.second) secondFortnight(0, 0);
    vars({{"IndVac", "N"}, {"Agrup_Cpt_ST", "ST", "Ag"}, {"Agrup_Cpt_NS", "NS", "Ag"},
          {"ProySalPriCPR", c.proySalPriCPR}});
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('NS', '0050', '+', 100)");
    veks::groupingsChanged();
    earned("0001", 0, 0);
    earned("0040", 0, 50000);
    earned("0050", 0, 30000);
    Lq67sModule m;
    m.run();
    EXPECT_EQ(m.handedToSecondStage.has_value(), c.handedOver);
    if (m.handedToSecondStage) {
      EXPECT_EQ(m.handedToSecondStage->w_Base_STope, c.uncapped);
    }
  }
}

// The rate table: "TABLASS" replaces the concept's; the special pension's table only for a
// worker variable whose text is exactly "2.67"; the table of employees hired from "Flimite"
// (E1 was hired on 1 January 2020). The entry's own table is put back at the end.
TEST_F(Lq67sTest, RateTable) {
  struct Case {
    std::vector<Var> variables;
    double workerVariable;
    const char* table;
  };
  const std::string before2020 = std::to_string(rt::date(1, 1, 2019));
  const std::string after2020 = std::to_string(rt::date(2, 1, 2020));
  const std::vector<Case> cases = {
      {{}, 2.67, "SALUD"},  // no TABLASS: the worker variables are not read
      {{{"TABLASS", "SALUD2"}}, 2.67, "SALUD2"},
      {{{"TABLASS", "SALUD2"}, {"VarEmp", "3"}, {"TablaPenEsp", "PENESP"}}, 2.67, "PENESP"},
      {{{"TABLASS", "SALUD2"}, {"VarEmp", "3"}, {"TablaPenEsp", "PENESP"}}, 2.670001, "SALUD2"},
      {{{"TABLASS", "SALUD2"}, {"VarEmp", "3"}}, 2.67, "SALUD2"},  // no special table named
      {{{"Tbl_Adic", "T2"}, {"Flimite", before2020}}, 0, "T2"},
      {{{"Tbl_Adic", "T2"}, {"Flimite", after2020}}, 0, "SALUD"},
      {{{"Tbl_Adic", "T2"}, {"Flimite", "2019-01-01"}}, 0, "SALUD"},  // not a number: off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    startOver();
    EMP.VAR_TRA_03 = c.workerVariable;
    vars(c.variables);
    earned("0001", 120, 100000);
    Lq67sModule m;
    m.run();
    ASSERT_TRUE(m.handedToSecondStage);
    EXPECT_EQ(m.handedToSecondStage->rateTable, c.table);
    EXPECT_EQ(GLO.TAB_C.Tabla.trim(), "SALUD");
  }
}

// A rate-table code of the entry longer than five characters is put back whole.
TEST_F(Lq67sTest, TheEntrysRateTableIsPutBackWhole) {
  GLO.TAB_C.Tabla = "SALUDEPS01";
  vars({{"TABLASS", "SALUD2"}});
  earned("0001", 120, 100000);
  Lq67sModule m;
  m.run();
  ASSERT_TRUE(m.handedToSecondStage);
  EXPECT_EQ(m.handedToSecondStage->rateTable, "SALUD2");
  EXPECT_EQ(GLO.TAB_C.Tabla.trim(), "SALUDEPS01");
  EXPECT_EQ(m.LOC.TABLA.trim(), "SALUD");
}

// The rate table of the hiring date is traced whatever the trace settings.
TEST_F(Lq67sTest, TheRuleOfTheHiringDateIsTraced) {
  vars({{"Tbl_Adic", "T2"}, {"Flimite", std::to_string(rt::date(1, 1, 2019))}});
  earned("0001", 120, 100000);
  LQ67S();
  EXPECT_EQ(tracesWith("Fecha de Antiguedad posterior a: 01/01/2019 Tbl_Adic = T2 Tbc:Concepto = 0300"),
            1);
}

// An agreement payroll narrows the period to the hiring under the agreement on the 10th of a
// monthly period, and the narrowing stays when the procedure returns.
TEST_F(Lq67sTest, AnAgreementHiringNarrowsThePeriod) {
  GLO.F_FINAL = june(30);
  GLO.CONVENIO = "C1";
  EMPV.clear();
  EMPV.F_ANTIGUEDAD = june(10);
  earned("0001", 120, 100000);
  LQ67S();
  EXPECT_EQ(GLO.F_INICIAL, june(10));
  EXPECT_EQ(EMP.F_ANTIGUEDAD, june(10));
  EXPECT_TRUE(EMP.IND_P_LIQ.blank());
  GLO.CONVENIO = "";
}

// The absences of the period valued at the previous month's base: E1's 8 hours on the 10th are
// one day; May's declared base for EPS001/S is 1,500,000 over 30 days, 50,000 a day. An integral
// salary's value is grossed up to the whole salary: 50,000 / 0.7 = 71,428.571429. With
// "BscVac_vect" "A" the absence days of the grouping AUS (0090, 8 hours this run, 1 day) and
// the month's figures are kept in QMES.
TEST_F(Lq67sTest, AbsencesAtThePreviousBase) {
  struct Case {
    const char* name;
    std::vector<Var> variables;
    bool integral;
    double hslfct;
    double added;  // to the base of 100,000
    double days;
    const char* traced;  // the trace row of a value or divisor that cannot be used
  };
  const std::vector<Case> cases = {
      {"not asked", {{"Val_APE_IBC", "N"}}, false, 1, 0, 0, ""},
      {"asked", {{"Val_APE_IBC", "s"}}, false, 1, 50000, 0, ""},
      // "FactPresD25M" "S" keeps the total unreduced so that the gross-up shows in it.
      {"integral", {{"Val_APE_IBC", "S"}, {"FactPresD25M", "S"}}, true, 1, 50000 / 0.7, 0, ""},
      // A benefit factor of 100 % leaves no salary share to gross up: as returned.
      {"integral, Vlr_1 100", {{"Val_APE_IBC", "S"}, {"FactPresD25M", "S"}, {"Vlr_1", "100"}}, true,
       1, 50000, 0, " LQ67S BASEAUSENTISMO_IBC factor de salario integral 0 (Vlr_1 100)"},
      {"days in QMES", {{"Val_APE_IBC", "S"}, {"BscVac_vect", "A", "Ag"}, {"AgrApeIBC", "AUS"}},
       false, 1, 50000, 1, ""},
      // Without a working-day factor the hours cannot be days: 0 days, traced.
      {"days without a factor", {{"Val_APE_IBC", "S"}, {"BscVac_vect", "A", "Ag"}, {"AgrApeIBC", "AUS"}},
       false, 0, 50000, 0, " LQ67S TNM:HRS_DIA x Fact$ en cero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    EMP.DOCTO_IDENT = "C1";
    if (c.integral) EMP.REL_LABORAL = "SI";
    GLO.HSLFCT = c.hslfct;
    exec("INSERT INTO ESE (EMP_SS, SUCURSAL, SERVICIO, EMPLEADO) VALUES ('EPS001', '01', 'S', 'E1')");
    exec("INSERT INTO AMA (DOCTO_IDENT, EMP_SS, SUCURSAL, SERVICIO, ANO, MES, IBC, DIAS,"
         " VALOR_APORTE) VALUES ('C1', 'EPS001', '01', 'S', '2026', '05', 1500000, 30, 60000)");
    APE.clear();
    APE.EMPLEADO = "E1";
    APE.AUSENCIA = "LN";
    APE.F_INI = june(10);
    APE.HORAS = 8;
    APE.HRS_DIA = 8;
    ASSERT_EQ(APE.add(), data::kNoError);
    vars(c.variables);
    earned("0001", 120, 100000);
    earned("0090", 8, 0);
    Lq67sModule m;
    m.run();
    ASSERT_TRUE(m.handedToSecondStage);
    EXPECT_NEAR(m.handedToSecondStage->w_Base_V, 100000 + c.added, 1e-6);
    EXPECT_NEAR(m.LOC.IBCPRD, 100000, 1e-9);
    EXPECT_NEAR(m.handedToSecondStage->VLR_AUSER, c.added == 0 ? 0 : 50000, 1e-6);
    EXPECT_NEAR(m.LOC.DIA_AUSET, c.days, 1e-9);
    const bool inQmes = c.name == std::string("days in QMES") ||
                        c.name == std::string("days without a factor");
    ASSERT_EQ(m.QMES.records(), inQmes ? 1u : 0u);
    if (inQmes) {
      m.QMES.get(1);
      EXPECT_EQ(m.QMES.PERIODO.trim(), "202606");
      EXPECT_NEAR(m.QMES.BASE, 100000, 1e-9);
      EXPECT_NEAR(m.QMES.VLR_AUSE, 50000, 1e-9);
      EXPECT_NEAR(m.QMES.DIA_AUSE, c.days, 1e-9);
    }
    if (*c.traced != '\0') {
      EXPECT_EQ(tracesWith(c.traced), 1);
    }
    // The detail row does not gross up either (its own row, "Vlr_1" 100 only).
    const int detailRow =
        tracesWith(" LQ67S 1 - Vlr_1 / 100 en cero: se omite las vacaciones brutas del detalle");
    EXPECT_EQ(detailRow, c.name == std::string("integral, Vlr_1 100") ? 1 : 0);
    EXPECT_EQ(tracesWith("en cero") - detailRow + tracesWith("factor de salario integral"),
              *c.traced != '\0' ? 1 : 0);
  }
}

// The month sum of a grouping: this run plus the month's earlier liquidations, one kind a call.
// 0001 now: 120 hours, 100,000; earlier in June: 40 hours, 30,000. A call asks one kind and
// starts both parts of that kind from 0, so "NoBaseAnt" set afterwards drops the earlier part of
// the next call of the same kind.
TEST_F(Lq67sTest, MonthSumOfAGrouping) {
  test::addAccrual({"E1", "Q", "N", "2026", "06", "09", "0001", june(3), 40, 30000});
  earned("0001", 120, 100000);
  Lq67sModule m;
  m.LOC.AGRUPACION = "";
  m.BUSCAR_BASE();
  EXPECT_EQ(m.w_Base_VlrTotG_d, 0);
  EXPECT_EQ(m.w_Base_HrsTotG_d, 0);
  m.LOC.AGRUPACION = "BAS";
  m.LOC.TIPOBASE = 0;
  m.BUSCAR_BASE();
  EXPECT_DOUBLE_EQ(m.w_Base_VlrTotG_d, 130000);
  m.LOC.TIPOBASE = 1;
  m.BUSCAR_BASE();
  EXPECT_DOUBLE_EQ(m.w_Base_HrsTotG_d, 160);
  m.TBC.NOBASEANT = "X";
  m.LOC.TIPOBASE = 0;
  m.BUSCAR_BASE();
  EXPECT_DOUBLE_EQ(m.w_Base_VlrTotG_d, 100000);  // not 100,000 + the 30,000 of the first call
}

// The month queue: two calls for one month add up in one entry; other months keep their own
// entries, in month order.
TEST_F(Lq67sTest, MonthQueue) {
  Lq67sModule m;
  auto load = [&](const char* month, double base, double value, double days) {
    m.LOC.PERIODO = month;
    m.LOC.BASEQMES = base;
    m.LOC.VLR_AUSE = value;
    m.LOC.DIA_AUSE = days;
    m.CARGAR_QMES();
  };
  load("202606", 100, 10, 1);
  ASSERT_EQ(m.QMES.records(), 1u);
  load("202606", 200, 20, 2);
  ASSERT_EQ(m.QMES.records(), 1u);
  m.QMES.get(1);
  EXPECT_EQ(m.QMES.BASE, 300);
  EXPECT_EQ(m.QMES.VLR_AUSE, 30);
  EXPECT_EQ(m.QMES.DIA_AUSE, 3);
  load("202607", 1, 1, 1);
  load("202605", 5, 5, 5);
  ASSERT_EQ(m.QMES.records(), 3u);
  std::vector<std::string> months;
  for (const auto& e : m.QMES.entries()) months.push_back(e.PERIODO.trim());
  EXPECT_EQ(months, (std::vector<std::string>{"202605", "202606", "202607"}));
}

// The subsistence-fund share already paid in the month counts with the month's contributions
// ("IndFondo" "s" counts as "S"; without "CptSubst" it is not sought). Second fortnight, 8,000
// deducted and 300 of fund share (0310, grouping FSP) before.
TEST_F(Lq67sTest, EarlierSubsistenceFundPayments) {
  for (bool withConcept : {true, false}) {
    SCOPED_TRACE(withConcept);
    startOver();
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('FSP', '0310', '+', 100)");
    veks::groupingsChanged();
    secondFortnight(100000, 8000);
    test::addAccrual({"E1", "Q", "N", "2026", "06", "01", "0310", june(15), 0, 300});
    vars({{"IndFondo", "s"}, {"AgrupSubs", "FSP", "Ag"}});
    if (withConcept) vars({{"CptSubst", "0310"}});
    earned("0001", 120, 100000);
    Lq67sModule m;
    m.run();
    ASSERT_TRUE(m.handedToSecondStage);
    EXPECT_DOUBLE_EQ(m.handedToSecondStage->ValorSubsAnt, withConcept ? 300 : 0);
    EXPECT_DOUBLE_EQ(m.handedToSecondStage->W_VLR_LIQ, withConcept ? -8300 : -8000);
  }
}

// A read of the procedure that fails posts nothing, not even a value carried in, and says so.
TEST_F(Lq67sTest, AFailedReadPostsNothing) {
  vars({{"VarEMV", "APORTA_S"}});
  carriedIn(700);
  earned("0001", 120, 100000);
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DROP TABLE EMV", error)) << error;
  LQ67S();
  EXPECT_TRUE(contribution().empty());
  EXPECT_EQ(tracesWith(" LQ67S ERROR LEYENDO EMV"), 1);
  EXPECT_EQ(tracesWith(" Aporte No Liquidado por ERROR DE LECTURA Para E1 Concepto 0300"), 1);
}

// The group, the locals, the queues and the spell buffer kept between calls start blank at every
// call, and a call made while another runs works on its own records.
TEST(Lq67sRecords, EachCallStartsBlankAndANestedCallHasItsOwn) {
  {
    Lq67sModule outer;
    outer.TBC.INDVAC = "AMA";
    outer.TBC.TOPEMAX = 25;
    outer.LOC.BASESAL = 1500000;
    outer.QMES.PERIODO = "202602";
    outer.QMES.BASE = 900000;
    outer.QMES.add();
    outer.LOCQVAC.DIAS_VAC = 15;
    outer.LOCQVAC.add();
    outer.GLOQVAC_spell.DIAS_VAC = 12;
    {
      Lq67sModule nested;
      EXPECT_NE(&nested.LOC, &outer.LOC);
      EXPECT_TRUE(nested.TBC.INDVAC.blank());
      EXPECT_EQ(nested.LOC.BASESAL, 0);
      EXPECT_EQ(nested.QMES.records(), 0u);
      EXPECT_EQ(nested.LOCQVAC.records(), 0u);
      EXPECT_EQ(nested.GLOQVAC_spell.DIAS_VAC, 0);
      nested.QMES.PERIODO = "202601";
      nested.QMES.add();
    }
    EXPECT_EQ(outer.QMES.records(), 1u);
    outer.QMES.get(1);
    EXPECT_EQ(outer.QMES.PERIODO.raw(), "202602");
    EXPECT_EQ(outer.GLOQVAC_spell.DIAS_VAC, 12);
  }
  Lq67sModule next;
  EXPECT_TRUE(next.TBC.INDVAC.blank());
  EXPECT_EQ(next.TBC.TOPEMAX, 0);
  EXPECT_EQ(next.LOC.BASESAL, 0);
  EXPECT_EQ(next.QMES.records(), 0u);
  EXPECT_TRUE(next.QMES.PERIODO.blank());
  EXPECT_EQ(next.QMES.BASE, 0);
  EXPECT_EQ(next.LOCQVAC.records(), 0u);
  EXPECT_EQ(next.LOCQVAC.DIAS_VAC, 0);
  EXPECT_EQ(next.GLOQVAC_spell.DIAS_VAC, 0);
}

// A switch compared as a code without making the text: as code() gives it, trailing blanks
// dropped and in upper case, a leading blank kept, accented letters cased as the runtime cases
// them.
TEST(Lq67sCodes, ASwitchIsComparedAsItsCode) {
  struct Case {
    const char* text;
    const char* upperCode;
    bool is;
  };
  const Case cases[] = {
      {"S", "S", true},     {"s", "S", true},      {"S   ", "S", true},   {" S", "S", false},
      {"SF", "S", false},   {"S", "SF", false},    {"rsV ", "RSV", true}, {"", "", true},
      {"", "S", false},     {"ñ", "Ñ", true},      {"ñ", "N", false},     {"Sí", "SÍ", true},
      {"Sí", "SI", false},  {"N", "S", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "' '" + c.upperCode + "'");
    EXPECT_EQ(lq67s_detail::isCode(c.text, c.upperCode), c.is);
    EXPECT_EQ(lq67s_detail::code(c.text) == c.upperCode, c.is);
  }
}

}  // namespace
}  // namespace tobra::concepts
