// LQ003, the posting controller and the proportional posting chain.
#include "concepts/values/lq003_fixture.h"

#include "platform/data/allowance_queues.h"
#include "platform/data/tables/allowances.h"
#include "platform/data/tables/rates.h"
#include "platform/data/tables/salary.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/walk_tables.h"
#include "restriction/restriction_values.h"

namespace tobra::concepts::lq003_test {

namespace {

void allowance(const char* number, double amount, double paid) {
  AXE.clear();
  AXE.N_AUXILIO = number;
  AXE.EMPLEADO = "E1";
  AXE.AUXILIO = "EDU";
  AXE.MONTO = amount;
  AXE.ACUMULADO = paid;
  ASSERT_EQ(AXE.add(), 0);
}

void settlementRow(rt::Day retired, double base, double percentage) {
  LQD.clear();
  LQD.CNS_LQE = 7;
  LQD.EMPLEADO = "E1";
  LQD.CONCEPTO = "0700";
  LQD.F_RETIRO = retired;
  LQD.BASE = base;
  LQD.POR_BASE = percentage;
  ASSERT_EQ(LQD.add(), 0);
}

}  // namespace

// The restriction layer refuses every posting of the employee (RT:N_RCALL 1) while he has
// vacation activity and the concept names a restriction procedure: nothing is posted, and the
// entry's policy code is "LQ003" again even when it came to the controller as "LQ012".
// Without the restriction step (period kind "D", or "CONTROLAXE" "S" with no reference) the
// same value is posted.
TEST_F(Lq003Test, TheRestrictionStepAndWhenItIsSkipped) {
  GLO.W_VAC = 1;
  restriction::RT.N_RCALL = 1;
  GLO.TAB_C.Pol_Restric = "RTDNP";
  GLO.TAB_C.Pol_Period = "LQ012";
  entries({{.valor = 100}});
  LQ003();
  EXPECT_TRUE(posted().empty());
  EXPECT_EQ(GLO.TAB_C.Pol_Period.raw(), "LQ003");

  MOD.TIPOPERIODO = "D";
  entries({{.valor = 100}});
  LQ003();
  expectPosted({{"0700", "C0", 0, 100}});

  clearMovements();
  MOD.TIPOPERIODO = "N";
  vars({{"CONTROLAXE", "S"}});
  entries({{.valor = 200}});
  LQ003();
  expectPosted({{"0700", "C0", 0, 200}});
}

// "SaldoModulo" "AX": the allowance's balance caps the value and is the movement's base: a
// balance of 300 against 500 posts 300 with base 300; a balance of 800 leaves 500; an allowance
// with nothing left (a balance of -20) posts nothing.
TEST_F(Lq003Test, TheAllowanceBalanceCapsTheValue) {
  vars({{"SaldoModulo", "AX"}});
  allowance("AX1", 1000, 700);
  allowance("AX2", 1000, 200);
  allowance("AX3", 100, 120);
  entries({{.valor = 500, .nPrestamo = "AX1"},
           {.valor = 500, .nPrestamo = "AX2"},
           {.valor = 500, .nPrestamo = "AX3"}});
  LQ003();
  const std::vector<Posted> got = posted();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_DOUBLE_EQ(got[0].valor, 300);
  EXPECT_DOUBLE_EQ(got[0].base, 300);
  EXPECT_EQ(got[0].nPrestamo, "AX1");
  EXPECT_DOUBLE_EQ(got[1].valor, 500);
  EXPECT_DOUBLE_EQ(got[1].base, 800);
  EXPECT_EQ(got[1].nPrestamo, "AX2");
}

// An integral-salary employee with "DistriInteg" "S": 30 % of 1,000 (VSY:PORC_SAL_INT) is posted
// under "Cpto_Prest" and 700 is left for the concept; the entry's code and type are its own again.
// The associated value (GLO:W_VLR_ASO 50) joins a value of 100: 150, and is spent.
TEST_F(Lq003Test, TheIntegralSplitAndTheAssociatedValue) {
  VSY.REL_SALIN = "INTEGRAL";
  VSY.PORC_SAL_INT = 30;
  EMP.REL_LABORAL = "INTEGRAL";
  vars({{"DistriInteg", "S"}, {"Cpto_Prest", "0709"}});
  entries({{.valor = 1000}});
  LQ003();
  expectPosted({{"0709", "C0", 0, 300}, {"0700", "C0", 0, 700}});
  EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0700");
  EXPECT_EQ(GLO.TAB_C.Tipo.raw(), "1");

  clearMovements();
  EMP.REL_LABORAL = "";
  GLO.W_VLR_ASO = 50;
  entry();
  entries({{.valor = 100}});
  LQ003();
  expectPosted({{"0700", "C0", 0, 150}});
  EXPECT_DOUBLE_EQ(GLO.W_VLR_ASO, 0);
}

// The grouping-hours proportion for an employee hired inside the period ("CONTROLAXE" "C"): the
// value times the grouping's hours over a full period's, 120 / (30 x 8): 1,000 -> 500. A payroll
// type without days a period leaves the value as it was, with a trace row, never an infinite
// amount. An employee hired before the period is not proportioned.
TEST_F(Lq003Test, TheGroupingHoursProportion) {
  vars({{"CONTROLAXE", "C"}, {"Rt:Agrup_Cpt_BH", "BH"}});
  test::groupingMember("BH", "0001");
  test::movementOfTheRun("0001", 120, 0);
  EMP.F_ANTIGUEDAD = june(10);
  entries({{.valor = 1000}});
  LQ003();
  expectPosted({{"0700", "C0", 0, 500}});

  clearMovements();
  test::movementOfTheRun("0001", 120, 0);
  TNM.DIAS_P = 0;
  entry();
  entries({{.valor = 1000}});
  LQ003();
  expectPosted({{"0700", "C0", 0, 1000}});
  EXPECT_EQ(test::countContaining(traceRows(), "LOC:TIEMPO en cero"), 1);

  clearMovements();
  test::movementOfTheRun("0001", 120, 0);
  TNM.DIAS_P = 30;
  EMP.F_ANTIGUEDAD = rt::date(1, 1, 2020);
  entry();
  entries({{.valor = 1000}});
  LQ003();
  expectPosted({{"0700", "C0", 0, 1000}});
}

// The days proportion, routine by routine on the value 150,000 and 15 hours of a group.
TEST_F(Lq003Test, TheDaysProportion) {
  struct Case {
    const char* name;
    rt::Day from, to;
    double daysOfPeriod;
    rt::Day hired;
    const char* state;
    const char *proporcional, *pm1ps1, *verAusPrd, *tipCld, *pagaDiasFeb;
    double wantValue, wantHours;
    const char* wantCostCentre;
  };
  const std::vector<Case> cases = {
      // A fortnight of 15 days, hired on its 6th: 10 days, x 10 / 15.
      {"hired on day 6", june(1), june(15), 15, june(6), "A", "S", "", "", "", "",
       100000, 10, "C0"},
      // The absences of the period take the days before the hiring off already: 15 days.
      {"Pm1Ps1 R, VerAusPrd C", june(1), june(15), 15, june(6), "A", "S", "R", "C", "", "",
       150000, 15, "C0"},
      {"retired", june(1), june(15), 15, june(6), "R", "S", "", "", "", "", 150000, 15, "C9"},
      {"not proportional", june(1), june(15), 15, june(6), "A", "", "", "", "", "",
       150000, 15, "C9"},
      // 1-28 February, commercial, completed to 30 days: x 30 / 30.
      {"February completed", rt::date(2, 1, 2026), rt::date(2, 28, 2026), 30,
       rt::date(1, 1, 2020), "A", "S", "", "", "C", "S", 150000, 15, "C0"},
      // Without the switch the same: the commercial month of February is 30 days.
      {"February, commercial", rt::date(2, 1, 2026), rt::date(2, 28, 2026), 30,
       rt::date(1, 1, 2020), "A", "S", "", "", "C", "", 150000, 15, "C0"},
      // Hired on 10 February: 10 to 28 February, 19 days completed to 21: x 21 / 30.
      {"February, commercial, hired 10th", rt::date(2, 1, 2026), rt::date(2, 28, 2026), 30,
       rt::date(2, 10, 2026), "A", "S", "", "", "C", "", 105000, 10.5, "C0"},
      // "PagaDiasFeb" "N" leaves February its own days: 10 to 28 February, 19: x 19 / 30.
      {"February, commercial, hired 10th, N", rt::date(2, 1, 2026), rt::date(2, 28, 2026), 30,
       rt::date(2, 10, 2026), "A", "S", "", "", "C", "N", 95000, 9.5, "C0"},
      // On calendar days February is never completed, "S" or not: 19 days, x 19 / 30.
      {"February, calendar days, hired 10th, S", rt::date(2, 1, 2026), rt::date(2, 28, 2026),
       30, rt::date(2, 10, 2026), "A", "S", "", "", "J", "S", 95000, 9.5, "C0"},
      // A 16-28 February fortnight is the whole fortnight: x 15 / 15.
      {"16-28 February, commercial", rt::date(2, 16, 2026), rt::date(2, 28, 2026), 15,
       rt::date(1, 1, 2020), "A", "S", "", "", "C", "", 150000, 15, "C0"},
      // A 31-day month on the commercial calendar is 30 days: 1-31 March pays 30 / 30; hired on
      // the 16th, 15 days (16 to 30).
      {"March, commercial", rt::date(3, 1, 2026), rt::date(3, 31, 2026), 30,
       rt::date(1, 1, 2020), "A", "S", "", "", "C", "", 150000, 15, "C0"},
      {"March, commercial, hired 16th", rt::date(3, 1, 2026), rt::date(3, 31, 2026), 30,
       rt::date(3, 16, 2026), "A", "S", "", "", "C", "", 75000, 7.5, "C0"},
      // Calendar days: no stay counts more than the period's 30 days, 1-31 March is the whole
      // value (31 / 30 of it before); hired on the 11th, 21 days (11 to 31): x 21 / 30; hired on
      // the 31st, one day.
      {"March, calendar days", rt::date(3, 1, 2026), rt::date(3, 31, 2026), 30,
       rt::date(1, 1, 2020), "A", "S", "", "", "J", "", 150000, 15, "C0"},
      {"March, calendar days, hired 11th", rt::date(3, 1, 2026), rt::date(3, 31, 2026), 30,
       rt::date(3, 11, 2026), "A", "S", "", "", "J", "", 105000, 10.5, "C0"},
      {"March, calendar days, hired 31st", rt::date(3, 1, 2026), rt::date(3, 31, 2026), 30,
       rt::date(3, 31, 2026), "A", "S", "", "", "J", "", 5000, 0.5, "C0"},
      // A payroll type without days divides by one day (and keeps its 0), and no stay counts
      // more than that one day: the value stands (15 times it before).
      {"no days a period", june(1), june(15), 0, rt::date(1, 1, 2020), "A", "S", "", "", "",
       "", 150000, 15, "C0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GLO.F_INICIAL = c.from;
    GLO.F_FINAL = c.to;
    TNM.DIAS_P = c.daysOfPeriod;
    EMP.F_ANTIGUEDAD = c.hired;
    EMP.ESTADO = c.state;
    GLO.TAB_N.CCOSTO = "C9";
    GLO.W_CCOSTO = "C9";
    lq003_detail::Lq003Module m;
    m.vars_ = ConceptVariables("0700");
    test::exec("DELETE FROM CVR");
    veks::invalidateRunCaches();
    vars({{"PagaDiasFeb", c.pagaDiasFeb}, {"VerAusPrd", c.verAusPrd}});
    m.TBC.PROPORCIONAL = c.proporcional;
    m.TBC.PM1PS1 = c.pm1ps1;
    m.TBC.TIPCLD = c.tipCld;
    GLO.W_VLR_LIQ = 150000;
    GLO.W_HRS_LIQ = 15;
    m.PROPORCIONAL();
    EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, c.wantValue);
    EXPECT_DOUBLE_EQ(GLO.W_HRS_LIQ, c.wantHours);
    EXPECT_EQ(GLO.W_CCOSTO.trim(), c.wantCostCentre);
    EXPECT_EQ(TNM.DIAS_P, c.daysOfPeriod);
  }
}

// A salary change on 11 June, 30-day period of 8-hour days, "CtrFCambio" "S": 10 days at the old
// 5,000 an hour and 20 at the new 6,000: 80 x 5,000 + 160 x 6,000 = 1,360,000 for 240 hours,
// whatever the group's own value. GLO:W_F_CAMBIO is put back as it was.
TEST_F(Lq003Test, TheDaysRepricedAtASalaryChange) {
  HSL.clear();
  HSL.EMPLEADO = "E1";
  HSL.F_AUMENTO = rt::date(1, 1, 2020);
  HSL.SALARIO = 1200000;  // 1,200,000 / 240 = 5,000 an hour
  ASSERT_EQ(HSL.add(), 0);
  HSL.clear();
  HSL.EMPLEADO = "E1";
  HSL.F_AUMENTO = june(11);
  HSL.SALARIO = 1440000;  // 6,000 an hour
  ASSERT_EQ(HSL.add(), 0);
  GLO.W_SALH_ACT = 6000;
  GLO.W_F_CAMBIO = 0;
  vars({{"Proporcional", "S"}, {"CtrFCambio", "S"}});
  entries({{.horas = 1, .valor = 1000}});
  LQ003();
  expectPosted({{"0700", "C0", 240, 1360000}});
  EXPECT_EQ(GLO.W_F_CAMBIO, 0);
}

// "Proporcional" "L": a monthly salary of 2,000,000 (8,333.33 an hour x 240) in a rate-table row
// of 60 gives a proportional month of 1,200,000, 5,000 an hour: 120 hours post 600,000; with
// "AjustMin" "S" and a legal minimum of 1,300,000, 1,300,000 / 240 x 120 = 650,000. A month
// without hours leaves the value as it was.
TEST_F(Lq003Test, TheRateTableRule) {
  TIM.clear();
  TIM.CLASE_TIMP = "TP";
  TIM.LIMITE_INF = 0;
  TIM.LIMITE_SUP = 99999999;
  TIM.VAR_IMP_01 = 60;
  ASSERT_EQ(TIM.add(), 0);
  ESSO.clear();
  ESSO.ANO = "2026";
  ESSO.CLAVE = "SALARIOS";
  ESSO.VALOR = 1300000;
  ASSERT_EQ(ESSO.add(), 0);
  GLO.W_SALH_ACT = 2000000.0 / 240;
  vars({{"Proporcional", "L"}, {"TablaPorc", "TP"}});
  entries({{.horas = 120, .valor = 1}});
  LQ003();
  const std::vector<Posted> got = posted();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR(got[0].valor, 600000, 1e-6);
  EXPECT_DOUBLE_EQ(got[0].horas, 120);

  clearMovements();
  vars({{"AjustMin", "S"}});
  entry();
  entries({{.horas = 120, .valor = 1}});
  LQ003();
  ASSERT_EQ(posted().size(), 1u);
  EXPECT_NEAR(posted()[0].valor, 650000, 1e-6);

  clearMovements();
  TNM.HORS_POR_MES = 0;
  entry();
  entries({{.horas = 120, .valor = 1}});
  LQ003();
  ASSERT_EQ(posted().size(), 1u);
  EXPECT_DOUBLE_EQ(posted()[0].valor, 1);
}

// "ValoriceBAS" "S" after the fortnight's proportion (hired on day 6: 15 hours and 150,000 become
// 10 hours and 100,000): the side posting under "CptBAS" takes the 10 hours already proportioned
// at 5,000, 50,000, without proportioning them a second time.
TEST_F(Lq003Test, TheBasicHoursSidePostingIsNotProportionedTwice) {
  GLO.F_FINAL = june(15);
  TNM.DIAS_P = 15;
  EMP.F_ANTIGUEDAD = june(6);
  vars({{"Proporcional", "S"}, {"ValoriceBAS", "S"}, {"CptBAS", "0710"}});
  entries({{.horas = 15, .valor = 150000, .ccosto = "C9"}});
  LQ003();
  expectPosted({{"0700", "C0", 10, 100000}, {"0710", "C0", 10, 50000}});
  EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0700");
}

// An employee being settled with "BusqBase" "S": the settlement row of his retirement date gives
// the movement its base and base percentage; a row of another retirement date leaves both at 0.
TEST_F(Lq003Test, TheBaseOfTheFinalSettlement) {
  EMP.F_RETIRO = june(20);
  MOD.INDRET = 1;
  MOD.CNSLQE = 7;
  settlementRow(june(19), 999, 9);
  vars({{"BusqBase", "S"}});
  entries({{.valor = 100}});
  LQ003();
  ASSERT_EQ(posted().size(), 1u);
  EXPECT_DOUBLE_EQ(posted()[0].base, 0);
  EXPECT_DOUBLE_EQ(GLO.MLQPRO_BASE, 0);

  clearMovements();
  settlementRow(june(20), 1234, 50);
  entry();
  entries({{.valor = 100}});
  LQ003();
  ASSERT_EQ(posted().size(), 1u);
  EXPECT_DOUBLE_EQ(posted()[0].base, 1234);
  EXPECT_DOUBLE_EQ(GLO.MLQPRO_BASE, 50);
}

}  // namespace tobra::concepts::lq003_test

namespace tobra::concepts::lq003_test {

namespace {

// An open allowance of the run's queue and its type, with the type's period conditioner.
void queuedAllowance(const char* number, const char* type, std::int32_t conditioner,
                     bool typeQueued = true) {
  QAXE.clearBuffer();
  QAXE.RECORD.N_AUXILIO = number;
  QAXE.RECORD.EMPLEADO = "E1";
  QAXE.RECORD.AUXILIO = type;
  QAXE.N_AUXILIO1 = number;
  QAXE.addSorted(&QAXE_Entry::N_AUXILIO1);
  if (!typeQueued) return;
  QAXT.clearBuffer();
  QAXT.RECORD.AUXILIO = type;
  QAXT.RECORD.COND_PER = static_cast<std::int16_t>(conditioner);
  QAXT.AUXILIO1 = type;
  QAXT.COND_PER1 = conditioner;
  QAXT.addSorted(&QAXT_Entry::AUXILIO1);
}

}  // namespace

// The allowance type's test ("CONTROLAXE" "S", "RevCondic" "S"): a type whose period
// conditioner (3, blank in the period's calendar row) refuses the period, with "RestVac" blank,
// is not liquidated, and the entry's policy code is "LQ003" again.
// A type without one lets the value go on; an allowance whose type is not in the queue writes
// " ERROR ABRIENDO QAXT " whatever the trace setting, and the value goes on.
TEST_F(Lq003Test, TheAllowanceTypesConditioner) {
  QAXE.free();
  QAXT.free();
  vars({{"CONTROLAXE", "S"}, {"RevCondic", "S"}});
  queuedAllowance("AX1", "EDU", 3);
  entries({{.valor = 100, .nPrestamo = "AX1"}});
  LQ003();
  EXPECT_TRUE(posted().empty());
  EXPECT_EQ(GLO.TAB_C.Pol_Period.raw(), "LQ003");

  QAXE.free();
  QAXT.free();
  queuedAllowance("AX2", "SAL", 0);
  queuedAllowance("AX3", "OTR", 0, false);
  entry();
  entries({{.valor = 200, .nPrestamo = "AX2"}, {.valor = 300, .nPrestamo = "AX3"}});
  LQ003();
  expectPosted({{"0700", "C0", 0, 200}, {"0700", "C0", 0, 300}});
  EXPECT_EQ(test::countContaining(traceRows(), " ERROR ABRIENDO QAXT "), 1);
  QAXE.free();
  QAXT.free();
}

// "Rt:SiempreProp" "S": the grouping-hours proportion in the place of the restriction, whatever
// the vacation state; a grouping without hours leaves nothing of any group (the controller hands
// the 0 down the chain as it stands). A contract ending inside the period also proportions under
// "CONTROLAXE" "C".
TEST_F(Lq003Test, TheGroupingProportionAlwaysOrForAContractEnd) {
  vars({{"Rt:SiempreProp", "S"}, {"Rt:Agrup_Cpt_BH", "BH"}});
  test::groupingMember("BH", "0001");
  GLO.W_VAC = 1;
  GLO.TAB_C.Pol_Restric = "RTDNP";
  restriction::RT.N_RCALL = 1;
  entries({{.horas = 2, .valor = 1000}, {.horas = 3, .valor = 2000}});
  LQ003();
  expectPosted({{"0700", "C0", 2, 0}, {"0700", "C0", 3, 0}});

  clearMovements();
  test::exec("DELETE FROM CVR");
  veks::invalidateRunCaches();
  GLO.W_VAC = 0;
  vars({{"CONTROLAXE", "C"}, {"Rt:Agrup_Cpt_BH", "BH"}});
  test::movementOfTheRun("0001", 60, 0);
  EMP.F_VCMT_CONTR = june(30);
  entry();
  entries({{.valor = 1000}});
  LQ003();
  expectPosted({{"0700", "C0", 0, 250}});  // 1,000 x 60 / 240
}

}  // namespace tobra::concepts::lq003_test
