// LQ074: what the taxable base loses - the meal tickets, health, the worker-variable deductions,
// the exempt income, the capped deductions and the overall cap - with their caps in tax value
// units, their projections to the period and their side postings net of the month. The ground
// is lq074_fixture.h (tax value unit 40,000, a 240-hour month, June 2026 in one period).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "concepts/withholding/lq074_fixture.h"
#include "platform/data/errors.h"
#include "platform/data/tables/meft.h"
#include "platform/data/tables/payroll.h"

namespace tobra::concepts::test_lq074 {
namespace {

using lq074_detail::Lq074Module;

constexpr double kUvt = 40000;

class Lq074Deductions : public Lq074Fixture {
 protected:
  // A module as the flow leaves it for these steps: the tax value unit, the withholding
  // concept, the hours paid and of the month.
  static Lq074Module module(double hoursPaid = 240, double hoursOfMonth = 240) {
    Lq074Module m;
    m.TBC.VLRUVT = kUvt;
    m.TBC.CONCEPTOORG = "0400";
    m.TBC.MNJTOPEXC = "S";
    m.wHrsPgd_d = hoursPaid;
    m.wHrsMes_d = hoursOfMonth;
    m.Fact_d = 1;
    return m;
  }
  // An amount the employee had posted on `paid` (an earlier liquidation).
  static void postedOn(const char* conceptCode, double value, rt::Day paid) {
    const int month = rt::monthOf(paid);
    test::addAccrual({"E1", GLO.TIPO_NOM.trim(), GLO.CLASE_NOM.trim(), "2026",
                      (month < 10 ? "0" : "") + std::to_string(month), "00", conceptCode, paid,
                      0, value});
  }
  static void groupings(const char* values) {
    test::exec(std::string("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ") +
               values);
    veks::groupingsChanged();
  }
};

// The default caps in tax value units, by the run's year (compared as text with "2022"),
// "AplicaResAnt" and "TipDed" (as written: "ta" is not "TA"), each taken as the month's:
//   exempt income   from 2023: 790 a year for "TA" and "E", else 790 / 12; up to 2022 or with
//                   "AplicaResAnt" "S": as many units as the month's hours (240);
//   dependants      32 in every year (art. 387: 10 % of a large income, cut), however many
//                   dependants (3 here): no per-dependant amount is configured;
//   first group     3,800 a year for "A", "C", "TA"; 3,800 / 12 for "P"; 317 for any other;
//   voluntary pen.  2,500 a year for "A", "C", "TA"; 2,500 / 12 for any other;
//   overall cap     from 2023 1,340, up to 2022 5,040; a year for "A", "TA", else a twelfth.
TEST_F(Lq074Deductions, DefaultCapsByYearRuleAndKind) {
  struct Case {
    const char *year, *earlierRules, *kind;
    double exempt, dependants, first, pension, overall;
  };
  const std::vector<Case> cases = {
      {"2022", "", "P", 240, 32, 3800.0 / 12, 2500.0 / 12, 420},
      {"2022", "", "A", 240, 32, 3800, 2500, 5040},
      {"2023", "", "TA", 790, 32, 3800, 2500, 1340},
      {"2023", "S", "TA", 240, 32, 3800, 2500, 5040},
      {"2024", "", "A", 790.0 / 12, 32, 3800, 2500, 1340},
      {"2024", "", "C", 790.0 / 12, 32, 3800, 2500, 1340.0 / 12},
      {"2024", "", "E", 790, 32, 317, 2500.0 / 12, 1340.0 / 12},
      {"2024", "", "P", 790.0 / 12, 32, 3800.0 / 12, 2500.0 / 12, 1340.0 / 12},
      {"2024", "", "X", 790.0 / 12, 32, 317, 2500.0 / 12, 1340.0 / 12},
      {"2024", "", "ta", 790.0 / 12, 32, 317, 2500.0 / 12, 1340.0 / 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.year) + " " + c.earlierRules + " " + c.kind);
    startOver();
    GLO.ANO = c.year;
    EMP.VAR_TRA_01 = 3;
    Lq074Module m = module();
    m.TBC.APLICARESANT = c.earlierRules;
    m.TBC.TIPDED = c.kind;
    m.LOC.PORCMAXSAL = 0.75;
    m.w_Base_V_d = 1e12;
    m.MANTOPEMAXEXC();
    EXPECT_NEAR(m.LOC.TOPEEXEN / kUvt, c.exempt, 1e-6);
    m.LOC.ING_BRUT = 1e12;
    m.LOC.DEDVARRIABLES = 0;
    m.ViVienda_n = 3;
    m.wNroVrbTrb_n = 1;
    m.TOMARVRBTRB();
    EXPECT_NEAR(m.LOC.DEDVARRIABLES / kUvt, c.dependants, 1e-6);
    m.wDedTop_d = 1e12;
    m.TOPEDEDUCCIONES();
    EXPECT_NEAR(m.LOC.TOP_REXE / kUvt, c.first, 1e-6);
    m.wDedTopAPV_d = 1e12;
    m.TOPEDEDUCCIONESAPV();
    EXPECT_NEAR(m.LOC.TOP_DEDAPV / kUvt, c.pension, 1e-6);
    m.w_Base_Vorg_d = 1e12;
    m.LOC.TOTALDEDUC = 1e12;
    m.TOPE_DEDUCC();
    EXPECT_NEAR(m.LOC.TOPE_DEF / kUvt, c.overall, 1e-6);
  }
}

// The projections by "VarAlMes" (upper case) of a value (PROYECTA_VALOR), of a cap (PROYECTA_TOPE,
// then PROYECTA_TOPE_DEP) and the deduction of the period of a housing interest of 1,000,000
// (below its cap of 100 UVT), with 120 hours paid of a 240-hour month, 180 hours of the month so
// far, the first of two periods ("PC"), the period not ending the month:
//   half (120 / 240 or 1 / 2), three quarters (180 / 240), or whole; "MP", "PM" and the caps of
//   "P2" only for procedures 1 and 2; housing under "X" counts nothing, under "P" the whole value
//   for procedure 1; blank: the month's hours so far, 750,000.
TEST_F(Lq074Deductions, ProjectionsByCodeAndProcedure) {
  struct Case {
    const char *rule, *procedure;
    double value, cap, capDep, housing;
  };
  const std::vector<Case> cases = {
      {"S", "1", 1000, 1000, 500, 500000},    {"C", "1", 1000, 1000, 750, 750000},
      {"M", "1", 1000, 1000, 1000, 1000000},  {"X", "1", 1000, 1000, 1000, 0},
      {"P", "1", 1000, 1000, 500, 1000000},   {"P", "3", 1000, 1000, 500, 500000},
      {"PC", "1", 500, 500, 1000, 500000},    {"PR", "1", 500, 1000, 500, 500000},
      {"MP", "1", 500, 500, 500, 500000},     {"pm", "2", 500, 500, 500, 500000},
      {"MP", "3", 1000, 1000, 1000, 1000000}, {"P2", "1", 500, 500, 500, 500000},
      {"P2", "3", 500, 1000, 500, 500000},    {"MC", "1", 1000, 1000, 500, 500000},
      {"", "1", 1000, 1000, 1000, 750000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rule) + " procedure " + c.procedure);
    startOver();
    EMP.PROCEDIMTO = c.procedure;
    EMP.VAR_TRA_02 = 1000000;
    Lq074Module m = module(120, 180);
    m.TBC.VARALMES = c.rule;
    m.LOC.PRDMES = 2;
    m.LOC.PRDACT = 1;
    m.LOC.TOPE = 1000;
    m.PROYECTA_VALOR();
    EXPECT_DOUBLE_EQ(m.LOC.TOPE, c.value);
    m.LOC.TOPE = 1000;
    m.PROYECTA_TOPE();
    EXPECT_DOUBLE_EQ(m.LOC.TOPE, c.cap);
    m.LOC.TOPE = 1000;
    m.PROYECTA_TOPE_DEP();
    EXPECT_DOUBLE_EQ(m.LOC.TOPE, c.capDep);
    m.LOC.DEDVARRIABLES = 0;
    m.ViVienda_n = 1;
    m.wNroVrbTrb_n = 2;
    m.TOMARVRBTRB();
    EXPECT_DOUBLE_EQ(m.LOC.DEDVARRIABLES, c.housing);
  }
}

// Under "P2" a capped item's value is projected once, and so is its cap: prepaid health of
// 1,000,000 with 120 of 240 hours paid is 500,000, its cap of 16 UVT = 640,000 is 320,000, so
// 320,000 is deducted (projecting the cap twice would leave 160,000). The dependants' cap the
// same: one dependant under the 2023 rule with "TopDepend" 72, 72 UVT = 2,880,000 as value, the
// cap PorcDep 50 % of a gross income of 4,000,000 = 2,000,000, projected once: 1,000,000.
TEST_F(Lq074Deductions, UnderP2TheCapIsProjectedOnceAsTheValue) {
  EMP.VAR_TRA_01 = 1000000;
  EMP.VAR_TRA_02 = 1;
  vars({{"PorcDep", "50"}, {"TopDepend", "72"}});
  Lq074Module m = module(120, 240);
  m.TBC.VARALMES = "P2";
  m.ViVienda_n = 2;
  m.wNroVrbTrb_n = 1;
  m.TOMARVRBTRB();
  EXPECT_DOUBLE_EQ(m.LOC.DEDVARRIABLES, 320000);
  m.LOC.DEDVARRIABLES = 0;
  m.LOC.ING_BRUT = 4000000;
  m.ViVienda_n = 3;
  m.wNroVrbTrb_n = 2;
  m.TOMARVRBTRB();
  EXPECT_DOUBLE_EQ(m.LOC.DEDVARRIABLES, 1000000);
}

// A zero divisor leaves the value or cap as it was, with an always-written trace row, and
// nothing infinite or undefined: a payroll type without hours per month (health from the
// employee variable, a cap under "P2", housing under "S"), no periods in the month ("PC"), a
// taxable share of 0 (a profile exempting 100 %) in the room for voluntary contributions.
TEST_F(Lq074Deductions, ZeroDivisorsLeaveTheAmountUnprojected) {
  TNM.HORS_POR_MES = 0;
  EMV.clear();
  EMV.EMPLEADO = "E1";
  EMV.VARIABLE_ = "SALUD";
  EMV.DATO = "240000";
  ASSERT_EQ(EMV.add(), data::kNoError);
  EMP.VAR_TRA_01 = 1000000;
  Lq074Module m = module(120, 240);
  m.GRPPRF.VARIBSLDOBL = "SALUD";
  m.TBC.VARALMES = "S";
  m.VAR_SALUD();
  EXPECT_DOUBLE_EQ(m.wDedSal_d, 240000);
  m.ViVienda_n = 1;
  m.wNroVrbTrb_n = 1;
  m.TOMARVRBTRB();
  EXPECT_DOUBLE_EQ(m.LOC.DEDVARRIABLES, 1000000);
  m.TBC.VARALMES = "P2";
  m.LOC.TOPE = 1000;
  m.PROYECTA_TOPE();
  EXPECT_DOUBLE_EQ(m.LOC.TOPE, 1000);
  m.TBC.VARALMES = "PC";
  m.LOC.PRDMES = 0;
  m.PROYECTA_VALOR();
  EXPECT_DOUBLE_EQ(m.LOC.TOPE, 1000);
  EXPECT_GE(tracesWith("en cero, valor no proyectado"), 4);

  vars({{"CptoMaxAporte", "0490"}});
  Lq074Module room = module();
  room.LOC.PORCMAXSAL = 0;
  room.TOPDED_d = 2000000;
  room.LOC.TOTALDEDUC = 500000;
  room.MAXIMOAPORTE();
  EXPECT_DOUBLE_EQ(room.LOC.MAXIMOAPORT, 1500000);
  EXPECT_EQ(tracesWith("MAXIMOAPORTE LOC:PORCMAXSAL en cero"), 1);
}

// Health from the grouping the payroll posted it under (this run), or from the employee variable
// named by "Prf:VaribSldObl", brought to the period by "VarAlMes": 240,000 a month, "S" with 120
// of 240 hours 120,000, with 300 hours (cut to 240) 240,000; "MP" for procedure 1 without hours
// the whole; "X" without hours 0, with hours the whole; a value of -5 is taken as it is. A
// missing variable is traced and the grouping's health stands; "DedSalProc" "S" sends procedure
// 1 to the grouping "Agrup_Cpt_Sal", which when blank leaves the first grouping's.
TEST_F(Lq074Deductions, HealthFromTheGroupingOrTheEmployeeVariable) {
  struct Case {
    const char *rule, *value;
    double hoursPaid, health;
  };
  const std::vector<Case> cases = {
      {"S", "240000", 120, 120000}, {"S", "240000", 300, 240000}, {"MP", "240000", 0, 240000},
      {"X", "240000", 0, 0},        {"X", "240000", 8, 240000},   {"S", "-5", 120, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rule) + " " + c.value + " " + std::to_string(c.hoursPaid));
    startOver();
    EMV.clear();
    EMV.EMPLEADO = "E1";
    EMV.VARIABLE_ = "SALUD";
    EMV.DATO = c.value;
    ASSERT_EQ(EMV.add(), data::kNoError);
    Lq074Module m = module(c.hoursPaid, 240);
    m.GRPPRF.VARIBSLDOBL = "SALUD";
    m.TBC.VARALMES = c.rule;
    m.DED_SALUD();
    m.VAR_SALUD();
    EXPECT_DOUBLE_EQ(m.wDedSal_d, c.health);
    EXPECT_DOUBLE_EQ(m.WSALUD_d, std::stod(c.value));
  }

  startOver();
  groupings("('SAL','0300','+',100)");
  earned("0300", 0, 200000);
  Lq074Module m = module();
  m.TBC.AGRUP_CPT_SL = "SAL";
  m.GRPPRF.VARIBSLDOBL = "SALUD";
  m.DED_SALUD();
  m.VAR_SALUD();
  EXPECT_DOUBLE_EQ(m.wDedSal_d, 200000);
  EXPECT_EQ(tracesWith(" --VAR_EMV EMPLEADO E1 SIN VARIABLE DE USUARIO PARA SALUD"), 1);
  vars({{"DedSalProc", "s"}});
  m.VAR_SALUD();
  EXPECT_DOUBLE_EQ(m.wDedSal_d, 200000);
  EXPECT_EQ(tracesWith(" --VAR_EMV EMPLEADO E1 SIN VARIABLE DE USUARIO PARA SALUD"), 1);
}

// The meal tickets at 40,000 a unit: salary cap 310 units (12,400,000), voucher cap 41 units
// (1,640,000), both by default. Base grouping BTK (0001), vouchers TKT (0070); the bonus 0071
// (refund 0074, grouping PTK), the part above the cap 0072, the part within it 0073.
//   - base 5,000,000, vouchers 2,000,000, "C": case 2; bonus 1,640,000; the base loses 1,640,000;
//     above 360,000, within 1,640,000;
//   - vouchers 1,000,000: case 3; no bonus; the base loses 1,000,000; within 1,000,000;
//   - base 13,000,000: case 1; the bonus and the part above are the whole 2,000,000, the base
//     loses it; with "OperTiket" "+" no bonus and the base is not reduced;
//   - base exactly 12,400,000: within the salary cap (case 2);
//   - an integral salary of 17,000,000 with "Fact_Pres" "S" and the system's 30 %: 11,900,000,
//     case 2; without "Fact_Pres", case 1;
//   - "D", case 2: the bonus 1,640,000, no parts, and the amount left for the detail row 0;
//   - the month already posted 2,000,000 of bonus, with the month's earlier periods in the sums
//     ("BuscaMes" "S"): 360,000 given back under 0074 (type "2");
//   - no vouchers this month, 500,000 of bonus posted earlier ("BuscaMes" "S"): given back, the
//     base unchanged;
//   - the same two when the sums hold this run alone ("BuscaMes" blank): the earlier periods'
//     bonus is not in the voucher sum, so nothing of it is netted or given back: the bonus of
//     this run's vouchers, 1,640,000, and nothing at all without vouchers.
TEST_F(Lq074Deductions, MealTickets) {
  struct Case {
    const char *name, *control, *oper, *factPres;
    double base, vouchers, earlierBonus;
    bool integral;
    std::vector<Posted> postings;
    double baseAfter;
    const char* buscaMes = "";
  };
  const std::vector<Case> cases = {
      {"case 2", "C", "", "", 5000000, 2000000, 0, false,
       {{"0071", "1", 1640000}, {"0072", "1", 360000}, {"0073", "1", 1640000}}, 3360000},
      {"case 3", "C", "", "", 5000000, 1000000, 0, false, {{"0073", "1", 1000000}}, 4000000},
      {"case 1", "C", "", "", 13000000, 2000000, 0, false,
       {{"0071", "1", 2000000}, {"0072", "1", 2000000}}, 11000000},
      {"case 1 +", "C", "+", "", 13000000, 2000000, 0, false, {{"0072", "1", 2000000}}, 13000000},
      {"at the salary cap", "c", "", "", 12400000, 2000000, 0, false,
       {{"0071", "1", 1640000}, {"0072", "1", 360000}, {"0073", "1", 1640000}}, 10760000},
      {"integral 70 %", "C", "", "S", 17000000, 2000000, 0, true,
       {{"0071", "1", 1640000}, {"0072", "1", 360000}, {"0073", "1", 1640000}}, 15360000},
      {"integral whole", "C", "", "", 17000000, 2000000, 0, true,
       {{"0071", "1", 2000000}, {"0072", "1", 2000000}}, 15000000},
      {"D", "D", "", "", 5000000, 2000000, 0, false, {{"0071", "1", 1640000}}, 3360000},
      {"earlier larger", "D", "", "", 5000000, 2000000, 2000000, false, {{"0074", "2", 360000}},
       3360000, "S"},
      {"no vouchers", "C", "", "", 5000000, 0, 500000, false, {{"0074", "2", 500000}}, 5000000,
       "S"},
      {"earlier bonus, this run alone", "D", "", "", 5000000, 2000000, 2000000, false,
       {{"0071", "1", 1640000}}, 3360000},
      {"no vouchers, this run alone", "C", "", "", 5000000, 0, 500000, false, {}, 5000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    groupings("('BTK','0001','+',100), ('TKT','0070','+',100), ('PTK','0071','+',100),"
              " ('STK','0072','+',100), ('CTK','0073','+',100)");
    vars({{"AgrBaseTiket", "BTK"}, {"AgrupTiket", "TKT"}, {"OperTiket", c.oper},
          {"Cpt_Tik", "0071"},     {"Dev_Tik", "0074"},    {"Agrup_Tik", "PTK"},
          {"Cpt_TikST", "0072"},   {"Dev_TikST", "0075"},  {"Agrup_TikST", "STK"},
          {"Cpt_TikCT", "0073"},   {"Dev_TikCT", "0076"},  {"Agrup_TikCT", "CTK"}});
    if (c.integral) {
      EMP.REL_LABORAL = "INTEGRAL";
      VSY.REL_SALIN = "INTEGRAL";
      VSY.PORC_SAL_INT = 30;
    }
    earned("0001", 240, c.base);
    if (c.vouchers > 0) earned("0070", 0, c.vouchers);
    if (c.earlierBonus > 0) postedOn("0071", c.earlierBonus, june(15));
    const std::size_t before = posted().size();
    Lq074Module m = module();
    m.TBC.CTROLTIKET = c.control;
    m.TBC.FACT_PRES = c.factPres;
    m.TBC.BUSCAMES = c.buscaMes;
    m.w_Base_V_d = c.base;
    m.TICKET();
    expectPosted(postedBy(before), c.postings);
    EXPECT_DOUBLE_EQ(m.w_Base_V_d, c.baseAfter);
    if (std::string(c.name) == "D") EXPECT_DOUBLE_EQ(m.wVlrTicketorg_d, 0);
  }
}

// The worker-variable items, with the side postings of dependants (0481, refund 0482, grouping
// DEP over 0481) net of the month:
//   - housing 5,000,000, cap 100 UVT = 4,000,000, "S" with 120 of 240 hours: cut to the cap,
//     then projected as an uncapped value: 2,000,000;
//   - prepaid health with "TipVarSal" "I": the variable 0, the mandatory health 300,000 moves
//     into it (below 16 UVT = 640,000) and out of its own deduction, which the base had lost
//     already: the base gets it back, so it is deducted once;
//   - dependants, "M", gross income 8,000,000: on the defaults, also from 2023, art. 387: 10 %
//     of it, 800,000 (below 32 UVT = 1,280,000), whatever the number of dependants; a
//     per-dependant amount where the payroll asks for one: "TopDepAnual" "S" or "TipValorDep"
//     "V" without "TopDepend", 6 dependants count as 4, 4 x 6 UVT (a twelfth of the year's 72) =
//     960,000; "TopDepend" 72 configured: taken as it stands, 4 x 72 UVT = 11,520,000;
//     "TopDepend" 32: one dependant, 1,280,000; "DepResAnt" "S": art. 387 again, 800,000; before
//     2023 (2022): 800,000, of which the month posted 500,000: 300,000 posted under 0481;
//   - a variable that fell to 0 while the month posted 300,000: given back under 0482;
//   - "Sinvariables" "S": nothing at all.
TEST_F(Lq074Deductions, WorkerVariables) {
  EMP.VAR_TRA_01 = 5000000;
  Lq074Module m = module(120, 240);
  m.TBC.VARALMES = "S";
  m.ViVienda_n = 1;
  m.wNroVrbTrb_n = 1;
  m.TOMARVRBTRB();
  EXPECT_DOUBLE_EQ(m.LOC.DEDVARRIABLES, 2000000);

  vars({{"TipVarSal", "I"}});
  m = module();
  m.TBC.VARALMES = "M";
  m.WSALUD_d = 300000;
  m.wDedSal_d = 300000;
  m.w_Base_V_d = 5000000;  // already without the health
  m.ViVienda_n = 2;
  m.wNroVrbTrb_n = 2;
  m.TOMARVRBTRB();
  EXPECT_DOUBLE_EQ(m.LOC.DEDVARRIABLES, 300000);
  EXPECT_DOUBLE_EQ(m.wDedSal_d, 0);
  EXPECT_DOUBLE_EQ(m.w_Base_V_d, 5300000);  // given back: the health is deducted once

  struct Case {
    const char *year, *topDepend;
    double dependants, earlierPosted, deduction;
    std::vector<Posted> postings;
    std::vector<Var> more = {};
  };
  const std::vector<Case> cases = {
      {"2026", "", 6, 0, 800000, {{"0481", "2", 800000}}},
      {"2026", "", 1, 0, 800000, {{"0481", "2", 800000}}},
      {"2026", "", 6, 0, 960000, {{"0481", "2", 960000}}, {{"TopDepAnual", "S"}}},
      {"2026", "", 6, 0, 960000, {{"0481", "2", 960000}}, {{"TipValorDep", "V"}}},
      {"2026", "72", 6, 0, 11520000, {{"0481", "2", 11520000}}},
      {"2026", "32", 3, 0, 1280000, {{"0481", "2", 1280000}}},
      {"2026", "72", 6, 0, 800000, {{"0481", "2", 800000}}, {{"DepResAnt", "S"}}},
      {"2022", "", 1, 500000, 800000, {{"0481", "2", 300000}}},
      {"2026", "", 0, 300000, 0, {{"0482", "1", 300000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.year) + " " + c.topDepend + " " + std::to_string(c.dependants) +
                 (c.more.empty() ? "" : " " + c.more[0].name));
    startOver();
    groupings("('DEP','0481','+',100)");
    vars({{"CptVarDep", "0481"}, {"CptDevVarDep", "0482"}, {"AgrupVarDep", "DEP"},
          {"TopDepend", c.topDepend}});
    vars(c.more);
    GLO.ANO = c.year;
    EMP.VAR_TRA_03 = c.dependants;
    if (c.earlierPosted > 0) postedOn("0481", c.earlierPosted, june(15));
    const std::size_t start = posted().size();
    Lq074Module d = module();
    // "DepResAnt" is read by the procedure's body.
    for (const Var& v : c.more)
      if (v.name == "DepResAnt") d.TBC.DEPRESANT = v.value;
    d.TBC.VARALMES = "M";
    d.GRPPRF.VRB_DEP = 3;
    d.LOC.ING_BRUT = 8000000;
    d.VARTRABAJADOR();
    EXPECT_DOUBLE_EQ(d.wDedDep_d, c.deduction);
    EXPECT_DOUBLE_EQ(d.LOC.DEDVARRIABLES, c.deduction);
    expectPosted(postedBy(start), c.postings);
  }

  startOver();
  EMP.VAR_TRA_03 = 2;
  Lq074Module none = module();
  none.TBC.SINVARIABLES = "S";
  none.GRPPRF.VRB_DEP = 3;
  none.VARTRABAJADOR();
  EXPECT_DOUBLE_EQ(none.LOC.DEDVARRIABLES, 0);
  EXPECT_DOUBLE_EQ(none.wDedDep_d, 0);
  EXPECT_TRUE(posted().empty());
}

// The exempt income: 25 % of a base of 8,000,000 is 2,000,000, cut to a cap of 37.5 UVT =
// 1,500,000. A fixed exempt amount ("ExcFijo" "S") comes off the base: 3,000,000 less 2,000,000
// is 1,000,000, less 4,000,000 is 0, and nothing is exempt. The month exempted 900,000 already
// (grouping EXC over 0480, "TipDed" "TA" yearly) and is due 600,000 now (25 % of 2,400,000):
// 300,000 given back under "Grab_DevExen" 0481 (type "1") with "RevisarDevTop" "S"; a
// difference of -0.50 gives nothing back.
TEST_F(Lq074Deductions, ExemptIncome) {
  struct Case {
    const char *name, *cap, *fixed, *kind;
    double base, earlier, exempt, baseAfter;
    std::vector<Posted> postings;
  };
  const std::vector<Case> cases = {
      {"share capped", "37.5", "", "P", 8000000, 0, 1500000, 8000000, {{"0480", "2", 1500000}}},
      {"fixed", "50", "S", "P", 3000000, 0, 0, 1000000, {}},
      {"fixed above the base", "100", "S", "P", 3000000, 0, 0, 0, {}},
      {"refund", "", "", "TA", 2400000, 900000, 600000, 2400000, {{"0481", "1", 300000}}},
      {"half a peso", "", "", "TA", 2400000, 600000.50, 600000, 2400000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    groupings("('EXC','0480','+',100)");
    vars({{"TopeExc", c.cap}, {"ExcFijo", c.fixed}, {"Agrup_Cpt_Exc", "EXC"}});
    if (c.earlier > 0) postedOn("0480", c.earlier, june(15));
    const std::size_t before = posted().size();
    Lq074Module m = module();
    m.TBC.TIPDED = c.kind;
    m.TBC.GRAB_EXENTO = "0480";
    m.TBC.GRAB_DEVEXEN = "0481";
    m.TBC.REVISARDEVTOP = "S";
    m.LOC.PORCMAXSAL = 0.75;
    m.w_Base_V_d = c.base;
    m.MANTOPEMAXEXC();
    EXPECT_DOUBLE_EQ(m.SlrExc_d, c.exempt);
    EXPECT_DOUBLE_EQ(m.w_Base_V_d, c.baseAfter);
    expectPosted(postedBy(before), c.postings);
  }
}

// The first capped group and voluntary pension:
//   - yearly ("TipDed" "A"), 5,000,000 deducted from January to May (grouping DED over 0470):
//     3,800 UVT x 40,000 - 5,000,000 = 147,000,000; with 160,000,000 deducted, 0;
//   - 900,000 against a maximum of 600,000 (a share of the base): 600,000; a group of -200,000
//     stays so with "MnjAporVolNeg" "S", else 0;
//   - monthly "P" under "PC", the first of two periods: 3,800 / 12 UVT halved, 6,333,333.33;
//   - "Grab_Ded" 0470 with 500,000 deducted and the month's 500,000 posted: nothing posted;
//   - voluntary pension yearly ("TA"), 7,000,000 earlier in the year (APV over 0475): 2,500 x
//     40,000 - 7,000,000 = 93,000,000; monthly ("TopDedAPV" 50 = 2,000,000) 3,000,000 is cut to
//     2,000,000, of which the month posted 1,500,000: 500,000 posted under 0475.
TEST_F(Lq074Deductions, CappedDeductionsAndVoluntaryPension) {
  groupings("('DED','0470','+',100), ('APV','0475','+',100)");
  struct Year {
    double deducted, cap;
  };
  for (const Year& y : {Year{5000000, 147000000}, Year{160000000, 0}}) {
    SCOPED_TRACE(y.deducted);
    startOver();
    groupings("('DED','0470','+',100)");
    postedOn("0470", y.deducted, rt::date(3, 31, 2026));
    Lq074Module m = module();
    m.TBC.TIPDED = "A";
    m.TBC.AGRUP_CPT_DED = "DED";
    m.wDedTop_d = 200000000;
    m.TOPEDEDUCCIONES();
    EXPECT_DOUBLE_EQ(m.LOC.TOP_REXE, y.cap);
    EXPECT_DOUBLE_EQ(m.wDedTop_d, y.cap);
  }

  startOver();
  groupings("('DED','0470','+',100), ('APV','0475','+',100)");
  Lq074Module m = module();
  m.wDedTop_d = 900000;
  m.wMxmObl_d = 600000;
  m.wDedTopAPV_d = -200000;
  m.wMxmOblAPV_d = 600000;
  m.VERAPLIQUETOPE();
  EXPECT_DOUBLE_EQ(m.wDedTop_d, 600000);
  EXPECT_DOUBLE_EQ(m.wDedTopAPV_d, 0);
  m.TBC.MNJAPORVOLNEG = "S";
  m.wDedTopAPV_d = -200000;
  m.VERAPLIQUETOPE();
  EXPECT_DOUBLE_EQ(m.wDedTopAPV_d, -200000);

  m.TBC.TIPDED = "P";
  m.TBC.VARALMES = "PC";
  m.LOC.PRDMES = 2;
  m.LOC.PRDACT = 1;
  m.wDedTop_d = 1e12;
  m.TOPEDEDUCCIONES();
  EXPECT_NEAR(m.LOC.TOP_REXE, 3800.0 / 12 * kUvt / 2, 1e-6);

  postedOn("0470", 500000, june(15));
  postedOn("0475", 1500000, june(15));
  postedOn("0475", 7000000, rt::date(2, 28, 2026));
  const std::size_t before = posted().size();
  Lq074Module g = module();
  g.TBC.TIPDED = "M";
  g.TBC.AGRUP_CPT_DED = "DED";
  g.TBC.GRAB_DED = "0470";
  g.wDedTop_d = 500000;
  g.TOPEDEDUCCIONES();
  EXPECT_TRUE(postedBy(before).empty());

  g.TBC.TIPDED = "TA";
  g.TBC.AGRUP_CPT_DEDAPV = "APV";
  g.wDedTopAPV_d = 1e12;
  g.TOPEDEDUCCIONESAPV();
  EXPECT_DOUBLE_EQ(g.LOC.TOP_DEDAPV, 93000000);

  g.TBC.TIPDED = "M";
  g.TBC.TOPDEDAPV = 50;
  g.TBC.GRAB_DEDAPV = "0475";
  g.wDedTopAPV_d = 3000000;
  g.TOPEDEDUCCIONESAPV();
  EXPECT_DOUBLE_EQ(g.wDedTopAPV_d, 2000000);
  expectPosted(postedBy(before), {{"0475", "2", 500000}});
}

// The overall cap: 40 % of a base of 20,000,000 is 8,000,000, above 1,340 / 12 UVT =
// 4,466,666.67, which cuts deductions of 9,000,000 ("ProcDed" 100: no cap, 9,000,000 stay).
// The room for voluntary contributions (0490, excess 0491): 40 % of 10,000,000 = 4,000,000 less
// 2,000,000 deducted leaves 2,000,000 of deduction, 2,666,667 of income with 25 % exempt; the
// cap in UVT setting it (a base of 20,000,000, 4,466,666.67 less 2,466,666.67): 2,000,000 as it
// is; 1,200,000 of room posted this month (grouping MAX over 0490) against 1,000,000: 200,000
// given back under 0491; voluntary contributions of 300,000 this run (VOL over 0495) within a
// room of 1,000,000: 300,000.
TEST_F(Lq074Deductions, OverallCapAndTheRoomForVoluntaryContributions) {
  Lq074Module m = module();
  m.TBC.TIPDED = "P";
  m.w_Base_Vorg_d = 20000000;
  m.LOC.TOTALDEDUC = 9000000;
  m.TOPE_DEDUCC();
  EXPECT_NEAR(m.LOC.TOTALDEDUC, 1340.0 / 12 * kUvt, 1e-6);
  EXPECT_DOUBLE_EQ(m.APLICATOPE_d, 1);
  vars({{"ProcDed", "100"}});
  m.LOC.TOTALDEDUC = 9000000;
  m.TOPE_DEDUCC();
  EXPECT_DOUBLE_EQ(m.LOC.TOTALDEDUC, 9000000);

  struct Case {
    const char* name;
    double base, deducted, roomPosted, contributions;
    std::vector<Posted> postings;
  };
  const std::vector<Case> cases = {
      {"percentage", 10000000, 2000000, 0, 0, {{"0490", "2", 2666667}}},
      {"units", 20000000, 2466666.67, 0, 0, {{"0490", "2", 2000000}}},
      {"excess", 20000000, 3466666.67, 1200000, 0, {{"0491", "1", 200000}}},
      {"contributions", 20000000, 3466666.67, 0, 300000, {{"0490", "2", 300000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    groupings("('MAX','0490','+',100), ('VOL','0495','+',100)");
    vars({{"CptoMaxAporte", "0490"}, {"CptDevMax", "0491"}, {"Agrup_Cpt_Max", "MAX"},
          {"Agrup_Cpt_Aport", "VOL"}});
    test::conceptVariable("0490", "REDONDEO", "S");
    if (c.roomPosted > 0) postedOn("0490", c.roomPosted, june(15));
    if (c.contributions > 0) earned("0495", 0, c.contributions);
    const std::size_t before = posted().size();
    Lq074Module r = module();
    r.TBC.TIPDED = "P";
    r.LOC.PORCMAXSAL = 0.75;
    r.w_Base_Vorg_d = c.base;
    r.LOC.TOTALDEDUC = c.deducted;
    r.TOPE_DEDUCC();
    expectPosted(postedBy(before), c.postings, 0.5);
  }
}

// Where the exempt income, the dependants and the voluntary pension stand against the overall
// cap ("RentaExc", "DepApliTopF", "MnjAPVObl"), in whole calls: procedure 2 at 10 %, salary
// 6,000,000, voluntary pension P (500,000 unless said), one dependant (10 % = 600,000), exempt
// 25 %. Voluntary pension is exempt income inside the cap (E.T. art. 126-1, 336): it is deducted
// once, with the capped total, and the 40 % cap is taken on the income before it, whether the
// base first loses it with the contributions ("MnjAPVObl" "S", the default) or not ("N"): both
// give the same. The exemption is 25 % of 6,000,000 - P - 600,000 = 1,225,000 for P 500,000.
// The detail row shows the total before the cap, after it, and the base after it.
//   - exemption inside the cap, "DepApliTopF" blank: 600,000 + 500,000 + 1,225,000 = 2,325,000,
//     under 40 % of 6,000,000 = 2,400,000: 6,000,000 - 2,325,000 = 3,675,000 -> 367,500 (the cap
//     taken on 5,500,000, 2,200,000, withheld 380,000);
//   - P 100,000: the exemption 25 % of 5,300,000 = 1,325,000, the total 2,025,000 not cut:
//     3,975,000 -> 397,500;
//   - P 1,400,000 (under its own 25 % of 6,000,000): the exemption 25 % of 4,000,000 =
//     1,000,000, the total 3,000,000 cut to 2,400,000: 3,600,000 -> 360,000, under "S" and "N";
//   - "N" (dependants apart): 1,725,000 under the cap, the dependants after it: 6,000,000 -
//     1,725,000 - 600,000 = 3,675,000 -> 367,500;
//   - "A" (dependants out of the cap and of the base): 1,225,000: 5,500,000 - 1,225,000 =
//     4,275,000 -> 427,500;
//   - "SA" (voluntary pension out of the cap, only taken with the contributions): 1,825,000:
//     5,500,000 - 1,825,000 = 3,675,000 -> 367,500;
//   - "RentaExc" "D" (exemption after the cap), blank or "N": the deductions 1,100,000 (or
//     500,000 and the dependants apart) leave 6,000,000 - 1,100,000 = 4,900,000; the exemption,
//     25 % of 4,900,000 = 1,225,000, is taken off the taxed base too: 3,675,000 -> 367,500 (not
//     490,000 on 4,900,000);
//   - "MnjAPVObl" "N": the pension is not taken with the contributions, the base of the cap is
//     6,000,000 (2,400,000); exemption 25 % of 4,900,000; 2,325,000 not cut: 3,675,000 -> 367,500.
TEST_F(Lq074Deductions, ExemptIncomeAndDependantsAgainstTheOverallCap) {
  struct Case {
    const char *apvWithContributions, *exemptAfter, *dependants;
    double pension, withheld, total, capped, base;
  };
  const std::vector<Case> cases = {
      {"", "", "", 500000, 367500, 2325000, 2325000, 3675000},
      {"", "", "", 100000, 397500, 2025000, 2025000, 3975000},
      {"", "", "", 1400000, 360000, 3000000, 2400000, 3600000},
      {"N", "", "", 1400000, 360000, 3000000, 2400000, 3600000},
      {"", "", "N", 500000, 367500, 1725000, 1725000, 3675000},
      {"", "", "A", 500000, 427500, 1225000, 1225000, 4275000},
      {"", "", "SA", 500000, 367500, 1825000, 1825000, 3675000},
      {"", "D", "", 500000, 367500, 1100000, 1100000, 3675000},
      {"", "d", "N", 500000, 367500, 500000, 500000, 3675000},
      {"N", "", "", 500000, 367500, 2325000, 2325000, 3675000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.apvWithContributions) + "/" + c.exemptAfter + "/" + c.dependants +
                 "/" + std::to_string(c.pension));
    startOver();
    PRF.PRC_DED = 25;
    EMP.PROCEDIMTO = "2";
    EMP.PORC_RFTE = 10;
    EMP.VAR_TRA_01 = 1;
    groupings("('APV','0320','+',100)");
    vars({{"Ded_APV", "APV", "Ag"}, {"PRF:Vrb_Dep", "1"}, {"DepResAnt", "S"},
          {"RentaExc", c.exemptAfter, "Ag"}, {"DepApliTopF", c.dependants},
          {"MnjAPVObl", c.apvWithContributions}});
    earned("0001", 240, 6000000);
    earned("0320", 0, c.pension);
    LQ074();
    expectPosted(postedBy(2), {{"0400", "2", c.withheld}});
    static thread_local MEFT_Table row;
    ASSERT_EQ(row.sql("SELECT * FROM MEFT"), data::kNoError);
    ASSERT_EQ(row.next(), data::kNoError);
    EXPECT_NEAR(row.VALOR_VAR1, c.total, 0.01);   // before the overall cap
    EXPECT_NEAR(row.BONO_APLIC, c.capped, 0.01);  // after it
    EXPECT_NEAR(row.BASEUVT, c.base, 0.01);
  }
}

// A yearly overall cap already spent (1,340 UVT = 53,600,000 deducted from January to May under
// DEDF over 0485): the cap left is 0, so nothing is deducted under it and the 6,000,000 of the
// month (150 UVT) is withheld 418,000; with "RevDeducF" "S" (read with the room for voluntary
// contributions, 0490) the withholding is not posted at all. With "RevisarDevTop" "S" and
// "Grab_DedF" the spent cap also clears what would be deducted (DEVOLUCION_DEDF).
TEST_F(Lq074Deductions, ASpentYearlyOverallCap) {
  struct Case {
    const char* revDeducF;
    std::vector<Posted> postings;
  };
  for (const Case& c : {Case{"", {{"0400", "2", 418000}}}, Case{"S", {}}}) {
    SCOPED_TRACE(c.revDeducF);
    startOver();
    groupings("('DEDF','0485','+',100)");
    vars({{"TipDed", "A"}, {"Agrup_Cpt_DedF", "DEDF"}, {"CptoMaxAporte", "0490"},
          {"RevDeducF", c.revDeducF}});
    postedOn("0485", 53600000, rt::date(4, 30, 2026));
    earned("0001", 240, 6000000);
    LQ074();
    expectPosted(postedBy(1), c.postings);
  }

  startOver();
  groupings("('DEDF','0485','+',100)");
  postedOn("0485", 53600000, rt::date(4, 30, 2026));
  vars({{"Agrup_Cpt_DedF", "DEDF"}});
  Lq074Module m = module();
  m.TBC.TIPDED = "A";
  m.TBC.GRAB_DEDF = "0485";
  m.TBC.REVISARDEVTOP = "S";
  m.w_Base_Vorg_d = 6000000;
  m.LOC.TOTALDEDUC = 800000;
  m.TOPE_DEDUCC();
  EXPECT_EQ(m.SUPERATOPE_n, 1);
  EXPECT_DOUBLE_EQ(m.SUPERATOPE_d, 1);
  EXPECT_DOUBLE_EQ(m.LOC.TOTALDEDUC, 0);
}

}  // namespace
}  // namespace tobra::concepts::test_lq074
