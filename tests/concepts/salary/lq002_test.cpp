// LQ002, the hours-based concepts: movements posted from the employee's novelties, called
// directly with the buffers set as the per-employee route and the concept loop leave them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/salary/lq002_fixture.h"
#include "platform/veks/groupings.h"

namespace tobra::concepts::lq002_test {
namespace {

// Two cost centres and a salary change on 15 June: 2400 a month until then, 2880 from then
// (over 30 days of 8 hours: 10 and 12 an hour); factor 1.5.
TEST_F(Lq002Test, TwoCostCentresSplitAtTheSalaryChange) {
  exec("INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO) VALUES ('E1', '20260101', 2400),"
       "('E1', '20260615', 2880)");
  struct Case {
    const char* fcambio;
    std::vector<Movement> want;
  };
  const std::vector<Case> cases{
      // "I": the change day counts as before. A: 8 h (day 10) + 4 h (day 15) = 12 h x 10 x 1.5
      // = 180. B: 6 h (day 20) x 12 x 1.5 = 108.
      {"I", {{"0105", "A", 12, 180}, {"0105", "B", 6, 108}}},
      // "M": the change day counts as after. A: 8 x 10 x 1.5 + 4 x 12 x 1.5 = 120 + 72 = 192.
      {"M", {{"0105", "A", 12, 192}, {"0105", "B", 6, 108}}},
      // No salary-change code: every hour at the current basis. A: 12 x 12 x 1.5 = 216.
      {"", {{"0105", "A", 12, 216}, {"0105", "B", 6, 108}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("Fcambio ") + c.fcambio);
    exec("DELETE FROM CVR");
    clearMovements();
    vars("0105", {{"LiqIndv", "N"}, {"Fcambio", c.fcambio}});
    entry("0105", 1.5);
    GLO.W_SALH_ACT = 12;
    GLO.W_SALH_ANT = 12;
    GLO.W_F_CAMBIO = june(15);
    novelties({{"0105", "A", 8, 0, june(10)},
                {"0105", "A", 4, 0, june(15)},
                {"0105", "B", 6, 0, june(20)},
                {"0200", "A", 9, 0, june(20)}});
    LQ002();
    expectMovements(movements(), c.want);
    EXPECT_EQ(GLO.W_F_CAMBIO, june(15));  // restored on exit
    EXPECT_DOUBLE_EQ(GLO.W_HRS_BASA, 0);
    EXPECT_DOUBLE_EQ(GLO.W_HRS_BASD, 0);
  }
}

// A novelty with a value is posted with it; hours only are priced. 500 for 2 h, plus 3 h x 10.
TEST_F(Lq002Test, ValuedNoveltyAddsItsValue) {
  vars("0105", {{"LiqIndv", "N"}});
  novelties({{"0105", "A", 2, 500, june(5)}, {"0105", "A", 3, 0, june(6)}});
  LQ002();
  expectMovements(movements(), {{"0105", "A", 5, 530}});
}

// The excess over the legal minimum for the hours goes to CptoRMin; minimum 1000 a month of
// 240 hours, 24 hours: 1000 x 24 / 240 = 100.
TEST_F(Lq002Test, MinimumSalaryExcess) {
  VSY.SAL_MIN_LEGA = 1000;
  struct Case {
    double value;
    rt::Day hired;
    std::vector<Movement> want;
  };
  const std::vector<Case> cases{
      // 150 > 100: 100 with the hours, 50 without under 0999; proportionality does not touch them.
      {150, rt::date(1, 1, 2020), {{"0105", "A", 24, 100}, {"0999", "A", 0, 50}}},
      {150, june(16), {{"0105", "A", 24, 100}, {"0999", "A", 0, 50}}},
      // 90 < 100: posted whole, after proportionality; hired 16 June: 15 of 30 days:
      // 90 / 30 x 15 = 45 and 24 / 30 x 15 = 12 h, charged to the employee's cost centre C0.
      {90, rt::date(1, 1, 2020), {{"0105", "C0", 24, 90}}},
      {90, june(16), {{"0105", "C0", 12, 45}}},
  };
  vars("0105", {{"LiqIndv", "N"}, {"PagarSMin", "S"}, {"CptoRMin", "0999"}, {"Proporcional", "S"}});
  for (const Case& c : cases) {
    SCOPED_TRACE("value " + std::to_string(c.value) + " hired " + std::to_string(c.hired));
    clearMovements();
    entry("0105", 1);
    EMP.F_ANTIGUEDAD = c.hired;
    novelties({{"0105", "A", 24, c.value, june(5)}});
    LQ002();
    expectMovements(movements(), c.want);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0105");  // the entry's code is put back
  }
}

// Reliquidation: two held movements of 7 and 2 hours at 100/9 an hour; nothing paid earlier in
// the grouping. Due: round(9 x 100/9) = 100, paid 77.78 + 22.22 = 100, difference 0, 100 to
// distribute: 7 x 100 / 9 = 77.78 and 2 x 100 / 9 = 22.22, truncated 77 + 22 = 99; the unit
// left goes to the larger fraction: 78 and 22, which add up to 100.
TEST_F(Lq002Test, ReliquidationDistributesTheWhole) {
  GLO.W_SALH_ACT = 100.0 / 9.0;
  GLO.W_SALH_ANT = GLO.W_SALH_ACT;
  vars("0105", {{"LiqIndv", "N"}, {"Reliquida", "S"}});
  vars("0105", {{"Agrup_Cpt_RE", "RE01"}}, "Ag");
  novelties({{"0105", "A", 7, 0, june(5)}, {"0105", "B", 2, 0, june(6)}});
  LQ002();
  expectMovements(movements(), {{"0105", "A", 7, 78}, {"0105", "B", 2, 22}});
}

// Held movements without a reliquidation grouping are never posted (the review stops first).
TEST_F(Lq002Test, ReliquidationWithoutGroupingPostsNothing) {
  vars("0105", {{"LiqIndv", "N"}, {"Reliquida", "S"}});
  novelties({{"0105", "A", 7, 0, june(5)}});
  LQ002();
  EXPECT_TRUE(movements().empty());
}

// Reliquidation by difference over the earlier liquidations of grouping RE01 (0105 + 100 %)
// between 1 January and 31 May 2026: 40 hours paid for 380 in April; 8 hours held now at 10 an
// hour (80). Due (40 + 8) x 10 = 480, paid 380 + 80 = 460, difference 20: one movement of 100
// with the 8 hours. When the earlier liquidations cannot be read, nothing is posted: taken as
// "nothing paid earlier" they would give due 8 x 10 = 80, paid 80, and a movement of 80.
TEST_F(Lq002Test, ReliquidationFromAFailedReadPostsNothing) {
  exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('RE01', '0105', '+', 100)");
  veks::O_CARGARCAD();
  exec("INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, F_P, HORAS, "
       "VALOR) VALUES ('E1', '0105', '2026', '04', '01', 'M', 'N', '20260430', 40, 380)");
  vars("0105", {{"LiqIndv", "N"}, {"Reliquida", "S"}});
  vars("0105", {{"Agrup_Cpt_RE", "RE01"}, {"FIniAcu", std::to_string(rt::date(1, 1, 2026))},
                {"FFinAcu", std::to_string(rt::date(5, 31, 2026))}},
       "Ag");
  novelties({{"0105", "A", 8, 0, june(5)}});
  LQ002();
  expectMovements(movements(), {{"0105", "A", 8, 100}});
  EXPECT_FALSE(traced("ERROR DE LECTURA"));

  clearMovements();
  exec("DROP TABLE ACU");
  novelties({{"0105", "A", 8, 0, june(5)}});
  LQ002();
  EXPECT_TRUE(movements().empty());
  EXPECT_TRUE(traced(" LQ002 No Liquidado por ERROR DE LECTURA Para E1 Concepto 0105"));
}

// One movement per novelty ("LiqIndv" blank or "S"): with "LiqSiempre" "S" and no novelty of the
// concept nothing is posted, and the reliquidation review does not run on this path (it would
// post the difference of 400 due for the 40 earlier hours against 380 paid: 20, with 0 hours).
TEST_F(Lq002Test, PerNoveltyPathWithoutNoveltyPostsNothingEvenToReliquidate) {
  exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('RE01', '0105', '+', 100)");
  veks::O_CARGARCAD();
  exec("INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, F_P, HORAS, "
       "VALOR) VALUES ('E1', '0105', '2026', '04', '01', 'M', 'N', '20260430', 40, 380)");
  vars("0105", {{"Agrup_Cpt_RE", "RE01"}, {"FIniAcu", std::to_string(rt::date(1, 1, 2026))},
                {"FFinAcu", std::to_string(rt::date(5, 31, 2026))}},
       "Ag");
  struct Case {
    const char* liqIndv;
    std::size_t movements;
  };
  // The per-cost-centre path ("N") runs the review: the difference alone, 20 with 0 hours.
  for (const Case& c : std::vector<Case>{{"", 0}, {"S", 0}, {"N", 1}}) {
    SCOPED_TRACE(std::string("LiqIndv '") + c.liqIndv + "'");
    exec("DELETE FROM CVR WHERE RELACION = 'No'");
    clearMovements();
    vars("0105", {{"LiqSiempre", "S"}, {"Reliquida", "S"}, {"LiqIndv", c.liqIndv}});
    novelties({{"0200", "A", 3, 0, june(5)}});
    LQ002();
    const std::vector<Movement> got = movements();
    ASSERT_EQ(got.size(), c.movements);
    if (c.movements == 1) {
      EXPECT_DOUBLE_EQ(got[0].horas, 0);
      EXPECT_DOUBLE_EQ(got[0].valor, 20);
    }
  }
}

// The February rule through proportionality: 3000 for the period, prorated to the days worked.
TEST_F(Lq002Test, FebruaryRuleByPeriodYearAndCalendar) {
  struct Case {
    const char* name;
    rt::Day from, to;
    double diasP;
    const char* pagaDiasFeb;
    const char* tipCld;     // blank: the payroll's calendar "C"
    double want;
  };
  const std::vector<Case> cases{
      // 28 days + 2 = 30 of 30: 3000.
      {"common year", rt::date(2, 1, 2026), rt::date(2, 28, 2026), 30, "S", "C", 3000},
      // 29 + 1 = 30.
      {"leap year", rt::date(2, 1, 2024), rt::date(2, 29, 2024), 30, "S", "C", 3000},
      {"calendar of the payroll", rt::date(2, 1, 2026), rt::date(2, 28, 2026), 30, "S", "", 3000},
      // No days added: 28 / 30 x 3000 = 2800.
      {"rule off", rt::date(2, 1, 2026), rt::date(2, 28, 2026), 30, "N", "C", 2800},
      {"real calendar", rt::date(2, 1, 2026), rt::date(2, 28, 2026), 30, "S", "R", 2800},
      // 1-15 February does not reach the month's end: 15 / 30 x 3000 = 1500.
      {"first half", rt::date(2, 1, 2026), rt::date(2, 15, 2026), 30, "S", "C", 1500},
      // 16-28 February: 13 + 2 = 15 of 15.
      {"second half", rt::date(2, 16, 2026), rt::date(2, 28, 2026), 15, "S", "C", 3000},
      // Not February: hired 11 June, 20 of 30 days: 2000.
      {"hired in June", june(1), june(30), 30, "S", "C", 2000},
  };
  NOM.CALENDARIO = "C";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("DELETE FROM CVR");
    clearMovements();
    vars("0105", {{"LiqIndv", "N"}, {"Proporcional", "S"}, {"PagaDiasFeb", c.pagaDiasFeb},
                  {"TipCld", c.tipCld}});
    setPeriod(c.from, c.to);
    TNM.DIAS_P = c.diasP;
    EMP.F_ANTIGUEDAD = std::string(c.name) == "hired in June" ? june(11) : rt::date(1, 1, 2020);
    entry("0105", 1);
    novelties({{"0105", "A", 1, 3000, c.from}});
    LQ002();
    const auto got = movements();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_DOUBLE_EQ(got[0].valor, c.want);
  }
}

// A payroll type without days: counted as 1 day (and the buffer keeps 1), no division by zero.
TEST_F(Lq002Test, ProportionWithoutPeriodDays) {
  TNM.DIAS_P = 0;
  setPeriod(june(1), june(1));
  vars("0105", {{"LiqIndv", "N"}, {"Proporcional", "S"}});
  novelties({{"0105", "A", 2, 300, june(1)}});
  LQ002();
  // 1 day of 1: 300 / 1 x 1.
  expectMovements(movements(), {{"0105", "C0", 2, 300}});
  EXPECT_DOUBLE_EQ(TNM.DIAS_P, 1);
}

// "RevJorn" on two concepts of one part-time employee: 120 hours of 240 give the factor 0.5;
// each concept prices 10 h x 10 x 0.5 = 50, and the employee's hourly salaries stay 10.
TEST_F(Lq002Test, WorkingDayFactorDoesNotCompound) {
  EMP.JORNADA = "P";
  EMP.N_HRS_P = 120;
  vars("0105", {{"LiqIndv", "N"}, {"RevJorn", "S"}});
  vars("0106", {{"LiqIndv", "N"}, {"RevJorn", "S"}});
  novelties({{"0105", "A", 10, 0, june(5)}, {"0106", "A", 10, 0, june(5)}});
  LQ002();
  entry("0106", 1);
  LQ002();
  expectMovements(movements(), {{"0105", "A", 10, 50}, {"0106", "A", 10, 50}});
  EXPECT_DOUBLE_EQ(GLO.W_SALH_ACT, 10);
  EXPECT_DOUBLE_EQ(GLO.W_SALH_ANT, 10);
}

// Shift surcharge 35 / 100 (Vlr_2 0) on the novelties of shift "N" only: group A 10 h "N" x 10
// x 1.35 + 10 h "D" x 10 = 235; group B 10 h "D" = 100, not raised by the earlier match.
TEST_F(Lq002Test, ShiftSurchargeWeighsItsNoveltyOnly) {
  vars("0105", {{"LiqIndv", "N"}, {"Pm1Ps1", "I"}, {"Turno", "N"}, {"Vlr_1", "35"}});
  novelties({{"0105", "A", 10, 0, june(5), "N"},
              {"0105", "A", 10, 0, june(6), "D"},
              {"0105", "B", 10, 0, june(7), "D"}});
  LQ002();
  expectMovements(movements(), {{"0105", "A", 20, 235}, {"0105", "B", 10, 100}});
}

// The surcharge at a salary change on 15 June ("Fcambio" "I"; 2400 a month until then, 2880 from
// then: 10 and 12 an hour), 50 / 100 on shift "N": 8 h "N" on day 10 x 10 x 1.5 = 120, 4 h "N" on
// day 20 x 12 x 1.5 = 72, 2 h "D" on day 20 x 12 = 24; one movement of 14 h and 216.
TEST_F(Lq002Test, ShiftSurchargePricedOnItsSideOfTheSalaryChange) {
  exec("INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO) VALUES ('E1', '20260101', 2400),"
       "('E1', '20260615', 2880)");
  vars("0105", {{"LiqIndv", "N"}, {"Fcambio", "I"}, {"Pm1Ps1", "I"}, {"Turno", "N"},
                {"Vlr_1", "50"}});
  GLO.W_SALH_ACT = 12;
  GLO.W_SALH_ANT = 12;
  GLO.W_F_CAMBIO = june(15);
  novelties({{"0105", "A", 8, 0, june(10), "N"},
              {"0105", "A", 4, 0, june(20), "N"},
              {"0105", "A", 2, 0, june(20), "D"}});
  LQ002();
  expectMovements(movements(), {{"0105", "A", 14, 216}});
}

// "ASE": the association's fixed value 2400 over 30 x 8 = 240 hours adds 10 an hour:
// 5 h x (10 + 10) = 100. A missing row changes nothing: 5 x 10 = 50.
TEST_F(Lq002Test, AssociationFixedValue) {
  vars("0105", {{"LiqIndv", "N"}, {"Promedio", "ase"}, {"Asociacion", "FON"}, {"CptoASE", "0300"}});
  exec("INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, VR_FIJO) VALUES ('E1', 'FON', '0300', 2400)");
  novelties({{"0105", "A", 5, 0, june(5)}});
  LQ002();
  exec("DELETE FROM ASE");
  entry("0105", 1);
  novelties({{"0105", "A", 5, 0, june(5)}});
  LQ002();
  expectMovements(movements(), {{"0105", "A", 5, 100}, {"0105", "A", 5, 50}});
}

// The period-conditioner gate: conditioner 1 refuses (no calendar row).
TEST_F(Lq002Test, PeriodConditionerGate) {
  struct Case {
    const char* manejConPer;
    const char* restVac;
    std::uint8_t sinnConPer;
    std::uint8_t wVac;
    bool posted;
  };
  const std::vector<Case> cases{
      {"S", "", 1, 0, false},   // refused, no vacation rule
      {"S", "", 0, 0, true},    // the concept loop lets it bypass the conditioner
      {"R", "", 0, 0, false},   // "R" always asks
      {"S", "I", 1, 2, true},   // leaves on vacation in the period
      {"S", "I", 1, 0, false},
      {"S", "E", 1, 2, false},  // "E" needs vacation the whole period
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.manejConPer) + "/" + c.restVac + "/" + std::to_string(c.wVac));
    exec("DELETE FROM CVR");
    clearMovements();
    clearTrace();
    vars("0105", {{"LiqIndv", "N"}, {"ManejConPer", c.manejConPer}, {"N_Con_Per", "1"},
                  {"RestVac", c.restVac}, {"Debug", "1"}});
    MOD.SINN_CON_PER = c.sinnConPer;
    GLO.W_VAC = c.wVac;
    entry("0105", 1);  // no restriction code: the posting does not ask the restriction layer
    novelties({{"0105", "A", 3, 0, june(5)}});
    LQ002();
    EXPECT_EQ(movements().size(), c.posted ? 1u : 0u);
    EXPECT_EQ(traced("No Liquidado por Condicionador N_Con_Per 1"), !c.posted);
  }
}

// Without a novelty of the concept (and LiqSiempre blank) nothing is posted.
TEST_F(Lq002Test, NoNoveltyNoMovement) {
  vars("0105", {{"LiqIndv", "N"}});
  novelties({{"0200", "A", 3, 0, june(5)}});
  LQ002();
  EXPECT_TRUE(movements().empty());
}


// An employee on vacation whose concept names a restriction procedure that is not built: the
// restriction call withholds the value and nothing is posted; without vacation it is posted.
TEST_F(Lq002Test, PostingGoesThroughTheRestrictionCall) {
  vars("0105", {{"LiqIndv", "N"}});
  for (std::uint8_t wVac : {std::uint8_t{1}, std::uint8_t{0}}) {
    SCOPED_TRACE(static_cast<int>(wVac));
    clearMovements();
    entry("0105", 1);
    GLO.TAB_C.Pol_Restric = "RTDNP";
    GLO.W_VAC = wVac;
    novelties({{"0105", "A", 3, 0, june(5)}});
    LQ002();
    EXPECT_EQ(movements().size(), wVac == 0 ? 1u : 0u);
  }
}


// "CtrFCambio": a change on 11 June of a 1-30 June period, 8 hours a day, old basis 10, new
// 12: 10 days x 8 x 10 + 20 days x 8 x 12 = 800 + 1920 = 2720 with 240 hours, whatever the
// novelty was worth.
TEST_F(Lq002Test, SalaryChangeControlReprices) {
  exec("INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO) VALUES ('E1', '20260101', 2400),"
       "('E1', '20260611', 2880)");
  GLO.W_SALH_ACT = 12;
  GLO.W_SALH_ANT = 10;
  vars("0105", {{"LiqIndv", "N"}, {"Proporcional", "S"}, {"CtrFCambio", "S"}});
  novelties({{"0105", "A", 3, 0, june(5)}});
  LQ002();
  expectMovements(movements(), {{"0105", "C0", 240, 2720}});
}

}  // namespace
}  // namespace tobra::concepts::lq002_test

namespace tobra::concepts::lq002_test {
namespace {

// The per-novelty path, called directly: what each novelty posts.
TEST_F(Lq002Test, PerNoveltyCases) {
  exec("INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO) VALUES ('E1', '20260101', 2400),"
       "('E1', '20260610', 2880)");
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> vars;
    std::vector<Novelty> novelties;
    std::vector<Movement> want;
  };
  const std::vector<Case> cases{
      // -2.5 h with "ProcNeg" "S": -2 x 12 = -24 (the negative fraction is not added): nothing.
      {"negative hours", {{"ProcNeg", "S"}}, {{"0105", "A", -2.5, 0, june(5)}}, {}},
      // The last novelty of the concept is of operation "3": skipped, and the walk stops at the
      // next concept's first novelty without posting it. 3 h x 12 = 36.
      {"operation 3",
       {},
       {{"0105", "A", 3, 0, june(12)},
        {"0105", "B", 4, 0, june(13), "", "", "3"},
        {"0200", "A", 9, 0, june(14)}},
       {{"0105", "A", 3, 36}}},
      // "Fcambio" "A": every hour at the basis before the change, 10.
      {"all before the change",
       {{"Fcambio", "A"}},
       {{"0105", "A", 1, 0, june(5)}, {"0105", "A", 1, 0, june(20)}},
       {{"0105", "A", 1, 10}, {"0105", "A", 1, 10}}},
      // "Fcambio" "M": the change day is the first day of the new salary, 12.
      {"change day at the new salary",
       {{"Fcambio", "M"}},
       {{"0105", "A", 1, 0, june(9)}, {"0105", "A", 1, 0, june(10)}},
       {{"0105", "A", 1, 10}, {"0105", "A", 1, 12}}},
      // Shift surcharge 50 / 100 on shift "N": the night novelty 2 h x 12 x 1.5 = 36, the day
      // novelty after it 2 h x 12 = 24 (not raised by the match before it).
      {"shift surcharge",
       {{"Pm1Ps1", "I"}, {"Turno", "N"}, {"Vlr_1", "50"}},
       {{"0105", "A", 2, 0, june(12), "N"}, {"0105", "A", 2, 0, june(13), "D"}},
       {{"0105", "A", 2, 36}, {"0105", "A", 2, 24}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("DELETE FROM CVR");
    clearMovements();
    vars("0105", c.vars);
    entry("0105", 1);
    GLO.W_SALH_ACT = 12;
    GLO.W_SALH_ANT = 10;
    novelties(c.novelties);
    LQ002();
    expectMovements(movements(), c.want);
  }
}

// "LIQ:GRABA_FNVN" "S": a novelty without start or end date takes its novelty date, the
// concept's first novelty included; one whose start date is set keeps it. The movement carries
// its own novelty's dates and reference.
TEST_F(Lq002Test, PerNoveltyDatesFromTheNovelty) {
  vars("0105", {{"LIQ:GRABA_FNVN", "S"}});
  novelties({{"0105", "A", 1, 0, june(12), "", "", "", 0, 0, "R1"},
             {"0105", "A", 1, 0, june(15), "", "", "", 0, june(3), "R2"}});
  LQ002();
  const auto got = movementDetails();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].fNovedad, june(12));
  EXPECT_EQ(got[0].fechaInicio, june(12));
  EXPECT_EQ(got[0].fechaFinal, june(12));
  EXPECT_EQ(got[0].nPrestamo, "R1");
  EXPECT_EQ(got[1].fNovedad, june(15));
  EXPECT_EQ(got[1].fechaInicio, june(3));
  EXPECT_EQ(got[1].fechaFinal, june(15));
  EXPECT_EQ(got[1].nPrestamo, "R2");
  // Without the switch the dates stay empty.
  exec("DELETE FROM CVR");
  veks::invalidateRunCaches();
  clearMovements();
  novelties({{"0105", "A", 1, 0, june(12)}});
  LQ002();
  ASSERT_EQ(movementDetails().size(), 1u);
  EXPECT_EQ(movementDetails()[0].fechaInicio, 0);
}

// A group's movement carries its own last novelty's date, reference and percentage, never those
// of the novelty the walk fetched after it (another group or another concept).
TEST_F(Lq002Test, GroupMovementCarriesItsOwnNovelty) {
  vars("0105", {{"LiqIndv", "N"}});
  novelties({{"0105", "A", 2, 0, june(5), "", "", "", 10},
             {"0105", "A", 3, 0, june(6), "", "", "", 20},
             {"0105", "B", 1, 0, june(7), "", "", "", 30},
             {"0200", "A", 9, 0, june(20), "", "", "", 40}});
  LQ002();
  const auto got = movementDetails();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_DOUBLE_EQ(got[0].valor, 50);
  EXPECT_EQ(got[0].fNovedad, june(6));
  EXPECT_DOUBLE_EQ(got[0].porcentaje, 20);
  EXPECT_EQ(got[1].fNovedad, june(7));
  EXPECT_DOUBLE_EQ(got[1].porcentaje, 30);
  // The walk still ends on the next concept's first novelty.
  EXPECT_EQ(GLO.TAB_N.CONCEPTO.trim(), "0200");
}

}  // namespace
}  // namespace tobra::concepts::lq002_test
