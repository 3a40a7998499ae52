// LQ014, the per-novelty value concept, called as the concept loop calls it (the employee, the
// payroll type, the salary registers, the concept entry and the employee's novelties set by
// hand), and its routines one by one where a step is easier to see alone.
//
// Unless a case says otherwise (see values_fixture.h): employee E1 of the payroll M/N, June 2026,
// 240 hours a month, hourly salary 10,000, so a monthly salary base of 2,400,000; concept 0700 of
// type "1", blank rounding code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/values/lq014/lq014.h"
#include "concepts/values/lq014/lq014_module.h"
#include "concepts/values/values_fixture.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "support/builders.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using lq014_detail::Lq014Module;

rt::Day jun(int d) { return rt::date(6, d, 2026); }

struct Nov {
  const char* concepto;
  double hours = 0;
  double value = 0;
  rt::Day day = 0;
  const char* costCentre = "C0";
  const char* loan = "";
  const char* shift = "";
};

class Lq014Test : public ValuesTest {
 protected:
  Lq014Test() : ValuesTest("LQ014") {}
  void SetUp() override {
    ValuesTest::SetUp();
    test::periodAndItsMonth(jun(1), jun(30));
    GLO.W_T_DEV = 0;
    GLO.W_VLR_LIQ = 0;
    GLO.W_HRS_LIQ = 0;
    GLO.TAB_C.ValorEntrada = 0;
    SYF.FECHA = 0;
  }
  void TearDown() override {
    GLO.TAB_D.free();
    ValuesTest::TearDown();
  }
  static void novelties(const std::vector<Nov>& list) {
    GLO.TAB_N.free();
    for (const Nov& n : list) {
      GLO.TAB_N.clearBuffer();
      GLO.TAB_N.CONCEPTO = n.concepto;
      GLO.TAB_N.HORAS = n.hours;
      GLO.TAB_N.VALOR = n.value;
      GLO.TAB_N.F_NOVEDAD = n.day != 0 ? n.day : jun(10);
      GLO.TAB_N.F_P_LIQ = GLO.TAB_N.F_NOVEDAD;
      GLO.TAB_N.CCOSTO = n.costCentre;
      GLO.TAB_N.N_PRESTAMO = n.loan;
      GLO.TAB_N.TURNO = n.shift;
      GLO.TAB_N.add();
    }
    GLO.TAB_N.clearBuffer();
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }
  // A rate-table row of `cls` from `from` (exclusive) to `to`.
  static void rateRow(const char* cls, double from, double to, double rate1, double rate2) {
    TIM.clear();
    TIM.CLASE_TIMP = cls;
    TIM.LIMITE_INF = from;
    TIM.LIMITE_SUP = to;
    TIM.VAR_IMP_01 = rate1;
    TIM.VAR_IMP_02 = rate2;
    ASSERT_EQ(TIM.add(), data::kNoError);
  }
};

// Mode "S": every entry written by the procedure's own writer.
//   8 h, no value, concept value 0, factor 1.5, 10 an hour: 8 x 10 x 1.5 = 120, 8 h;
//   a value of 50 with 8 h: 50 as it stands, and no additional concept by hours for it;
//   8 h, factor 1, "CptAdic" 0701 and "VlrAdic" 2,000: 8 x 10 = 80, and 8 x 2,000 x 1 = 16,000
//     under 0701 (the variables are read in this mode too);
//   no entry of the concept: nothing, the register stays 0.
TEST_F(Lq014Test, EntryByEntryInModeS) {
  struct Case {
    const char* name;
    std::vector<Nov> novelties;
    double factor;
    std::vector<Var> vars;
    std::vector<test::WantedMovement> want;
  };
  const std::vector<Case> cases{
      {"hours at the hourly salary and factor", {{"0700", 8, 0}}, 1.5, {}, {{"0700", 8, 120}}},
      {"a value", {{"0700", 8, 50}}, 1.5, {{"CptAdic", "0701"}, {"VlrAdic", "2000"}},
       {{"0700", 8, 50}}},
      {"the additional concept by hours", {{"0700", 8, 0}}, 1,
       {{"CptAdic", "0701"}, {"VlrAdic", "2000"}}, {{"0700", 8, 80}, {"0701", 8, 16000}}},
      {"no entry of the concept", {{"0600", 8, 0}}, 1.5, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.W_SALH_ACT = 10;
    GLO.TAB_C.Factor = c.factor;
    vars({{"LiqIndiv", "S"}});
    vars(c.vars);
    novelties(c.novelties);
    LQ014();
    test::expectMovements(c.want, 1e-9);
    if (c.want.empty()) {
      EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, 0);
    }
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0700");
  }
}

// Two entries of the concept in mode "S", between entries of other concepts: two rows, each with
// its own cost centre, loan number and date, numbered by the database; both queued for the run
// and counted as earned (1,000 + 2,000).
TEST_F(Lq014Test, EachEntryItsOwnRow) {
  vars({{"LiqIndiv", "S"}});
  novelties({{"0600", 0, 500, jun(2)},
             {"0700", 0, 1000, jun(5), "100", "L-1"},
             {"0700", 0, 2000, jun(12), "200", "L-2"},
             {"0800", 0, 700, jun(20)}});
  LQ014();
  MLQ_Table reader;
  ASSERT_EQ(reader.sql("SELECT * FROM MLQ ORDER BY MLQ.CNSMLQ"), data::kNoError);
  struct Row {
    const char* costCentre;
    const char* loan;
    rt::Day day;
    double value;
  };
  const Row want[] = {{"100", "L-1", jun(5), 1000}, {"200", "L-2", jun(12), 2000}};
  for (const Row& w : want) {
    ASSERT_EQ(reader.next(), data::kNoError);
    EXPECT_EQ(reader.CONCEPTO.trim(), "0700");
    EXPECT_EQ(reader.CCOSTO.trim(), w.costCentre);
    EXPECT_EQ(reader.N_PRESTAMO.trim(), w.loan);
    EXPECT_EQ(reader.F_LIQ.date, w.day);
    EXPECT_DOUBLE_EQ(reader.VALOR, w.value);
    EXPECT_GT(reader.CNSMLQ, 0);
  }
  EXPECT_NE(reader.next(), data::kNoError);
  EXPECT_EQ(GLO.QMLQ.records(), 2u);
  EXPECT_DOUBLE_EQ(GLO.W_T_DEV, 3000);
}

// Normal mode: the concept's consecutive entries summed, the sum valued once and posted once.
// "TpValor" "L" at 5,000 an hour: 3 + 4 + 5 = 12 h, 60,000; the 7 h of 0800 after them do not
// count. "SinHrs" "S": the posting carries 0 hours. "Npag" exactly "S" stops the concept; "s"
// does not.
TEST_F(Lq014Test, OnTheSumInNormalMode) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::vector<test::WantedMovement> want;
  };
  const std::vector<Case> cases{
      {"the sum of the concept's entries", {}, {{"0700", 12, 60000}}},
      {"without hours", {{"SinHrs", "S"}}, {{"0700", 0, 60000}}},
      {"not liquidated", {{"Npag", "S"}}, {}},
      {"lower case does not stop it", {{"Npag", "s"}}, {{"0700", 12, 60000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.TAB_C.Valor = 5000;
    vars({{"TpValor", "L"}});
    vars(c.vars);
    novelties({{"0600", 9, 0}, {"0700", 3, 0}, {"0700", 4, 0}, {"0700", 5, 0}, {"0800", 7, 0}});
    LQ014();
    test::expectMovements(c.want, 1e-9);
  }
}

// The period gate, with the single-code vacation test, on 3 h at 5,000 ("TpValor" "L": 15,000):
// a conditioner that refuses the period (slot 2) lets the concept through with "RestVac" "E"
// whatever the state, with "I" only in state 1, with a blank code never.
TEST_F(Lq014Test, ThePeriodGate) {
  struct Case {
    const char* restVac;
    int state;
    bool posted;
  };
  for (const Case& c : std::vector<Case>{{"E", 0, true}, {"E", 2, true}, {"I", 2, false},
                                         {"I", 1, true}, {"", 1, false}}) {
    SCOPED_TRACE(std::string(c.restVac) + " " + std::to_string(c.state));
    startOver();
    GLO.TAB_C.Valor = 5000;
    GLO.W_VAC = c.state;
    vars({{"TpValor", "L"}, {"N_Con_Per", "2"}, {"RestVac", c.restVac}});
    novelties({{"0700", 3, 0}});
    LQ014();
    test::expectMovements(c.posted ? std::vector<test::WantedMovement>{{"0700", 3, 15000}}
                                   : std::vector<test::WantedMovement>{});
  }
}

// The valuation methods, in normal mode, one entry. "F": "ValorFijo" 150,000 is 1,500 a unit,
// over "FijoPorc" 3: 500; 2 units now, 1 unit and 500 already paid in the month on the grouping
// PA (an earlier payroll of June): 500 x (2 + 1) - 500 = 1,000, 2 h (the units).
//   "MnjTope" "S", "VlrTope" 3,000,000 above the salary base: "ValorFijoC" 200,000 = 2,000 a
//     unit, no longer divided: 2,000 x 3 - 500 = 5,500;
//   "VlrTope" 2,000,000 below it: "ValorFijoB" 100,000 = 1,000 a unit: 1,000 x 3 - 500 = 2,500;
//   "H" with concept value 0: nothing; "H" with 7,000: 7,000 for 10 h;
//   "L", 10 h at 5,000: 50,000, 10 h.
TEST_F(Lq014Test, ValuationMethods) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    Nov novelty;
    double conceptValue;
    std::vector<test::WantedMovement> want;
  };
  const std::vector<Var> fixed{{"TpValor", "F"}, {"ValorFijo", "150000"}, {"FijoPorc", "3"},
                               {"Agrup_Cpt_PA", "PA", "Ag"}};
  const std::vector<Case> cases{
      {"fixed value", fixed, {"0700", 0, 2}, 0, {{"0700", 2, 1000}}},
      {"below the cap", {{"MnjTope", "S"}, {"VlrTope", "3000000"}, {"ValorFijoC", "200000"}},
       {"0700", 0, 2}, 0, {{"0700", 2, 5500}}},
      {"from the cap", {{"MnjTope", "S"}, {"VlrTope", "2000000"}, {"ValorFijoB", "100000"}},
       {"0700", 0, 2}, 0, {{"0700", 2, 2500}}},
      {"amount without a concept value", {{"TpValor", "H"}}, {"0700", 10, 0}, 0, {}},
      {"amount", {{"TpValor", "H"}}, {"0700", 10, 0}, 7000, {{"0700", 10, 7000}}},
      {"hours at the concept value", {{"TpValor", "L"}}, {"0700", 10, 0}, 5000,
       {{"0700", 10, 50000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    test::groupingMember("PA", "0700");
    test::addAccrual({"E1", "M", "N", "2026", "06", "02", "0700", jun(15), 1, 500});
    GLO.TAB_C.Valor = c.conceptValue;
    if (c.vars.empty() || c.vars[0].name != "TpValor") vars(fixed);
    vars(c.vars);
    novelties({c.novelty});
    LQ014();
    test::expectMovements(c.want, 1e-9);
  }
  // The movement quantity of the entry is the entries' value.
  startOver();
  vars(fixed);
  novelties({{"0700", 0, 2}});
  LQ014();
  EXPECT_DOUBLE_EQ(GLO.TAB_C.ValorEntrada, 2);
}

// The rate-table method: the employee's rate of the row of "TablaImp" that holds the salary base
// (2,400,000) times the value: 4 % of 100,000 = 4,000 under the concept; with "VerVlrAdic" "S"
// both contributions (4,000 + 8.5 % = 8,500) under "CptAdic": 12,500. "TpValor" "S" is valued
// but not posted; no row for the base: nothing. Valued entry by entry ("LiqIndiv" "I"), three
// entries of 100,000 each add their contributions: 3 x 4,000 = 12,000 under the concept and
// 3 x 12,500 = 37,500 under "CptAdic" (not the last entry's 4,000 and 12,500).
TEST_F(Lq014Test, RateTableContributions) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double upTo;
    std::vector<test::WantedMovement> want;
    int entries = 1;
  };
  const std::vector<Case> cases{
      {"employee contribution", {}, 10000000, {{"0700", 0, 4000}}},
      {"both under the additional concept", {{"VerVlrAdic", "S"}, {"CptAdic", "0701"}}, 10000000,
       {{"0700", 0, 4000}, {"0701", 0, 12500}}},
      {"method S", {{"TpValor", "S"}}, 10000000, {}},
      {"no row for the base", {}, 2000000, {}},
      {"three entries, mode I", {{"LiqIndiv", "I"}}, 10000000, {{"0700", 0, 12000}}, 3},
      {"three entries, mode I, additional concept",
       {{"LiqIndiv", "I"}, {"VerVlrAdic", "S"}, {"CptAdic", "0701"}}, 10000000,
       {{"0700", 0, 12000}, {"0701", 0, 37500}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    rateRow("T1", 0, c.upTo, 0.04, 0.085);
    vars({{"TablaImp", "T1"}});
    vars(c.vars);
    if (c.vars.empty() || c.vars[0].name != "TpValor") vars({{"TpValor", "R"}});
    novelties(std::vector<Nov>(static_cast<std::size_t>(c.entries), Nov{"0700", 0, 100000}));
    LQ014();
    test::expectMovements(c.want, 1e-6);
  }
}

// The salary base of an integral salary (relation INT): factor 30, 13,000 a month: "D"
// 13,000 / 1.3 = 10,000; "S" 13,000 x 0.7 = 9,100; "X" and an employee of another relation:
// unreduced; the employee's own factor 50 replaces the system's: 13,000 / 1.5 = 8,666.67.
// The grouping base AC: 100,000 in this run and 50,000 earlier in the month: "P" 150,000, "U"
// 2,400,000 + 150,000 = 2,550,000, other: unchanged.
TEST_F(Lq014Test, SalaryBase) {
  struct Integral {
    const char* name;
    const char* how;
    const char* relation;
    double ownFactor, want;
  };
  const std::vector<Integral> integral{{"divided", "D", "INT", 0, 10000},
                                       {"subtracted", "S", "INT", 0, 9100},
                                       {"neither", "X", "INT", 0, 13000},
                                       {"not integral", "D", "ORD", 0, 13000},
                                       {"the employee's factor", "D", "INT", 50, 13000 / 1.5}};
  for (const Integral& c : integral) {
    SCOPED_TRACE(c.name);
    startOver();
    VSY.REL_SALIN = "INT";
    VSY.PORC_SAL_INT = 30;
    EMP.REL_LABORAL = c.relation;
    EMP.FACT_PREST = c.ownFactor;
    vars({{"FACT_PRES", c.how}});
    Lq014Module m;
    m.w_SalhMES_d = 13000;
    m.SALARIOINTEGRAL();
    EXPECT_NEAR(m.LOC.SALARIOMES, c.want, 1e-9);
  }
  struct Grouping {
    const char* how;
    double want;
  };
  for (const Grouping& c :
       {Grouping{"P", 150000}, Grouping{"U", 2550000}, Grouping{"X", 2400000}}) {
    SCOPED_TRACE(c.how);
    startOver();
    test::groupingMember("AC", "0600");
    test::movementOfTheRun("0600", 0, 100000);
    test::addAccrual({"E1", "M", "N", "2026", "06", "02", "0600", jun(15), 0, 50000});
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"TpBase", c.how, "Ag"}});
    Lq014Module m;
    m.w_SalhMES_d = 2400000;
    m.SALARIO_AGRUPACION_();
    EXPECT_DOUBLE_EQ(m.w_SalhMES_d, c.want);
  }
}

// The exempt/taxable split of a fixed value of 1,000 (2 units at 500), against a cap of
// "NSalTope" legal minimum salaries (0 counts as 1) and the salary base of 2,400,000:
//   minimum 2,500,000 above it: the whole value under the exempt 0702, nothing under 0700;
//   2 x 1,300,000 = 2,600,000 above it: the same;
//   minimum 2,000,000: the concept keeps its value (the taxable 0703 gets the contributions, 0);
//   "VerGrabable" "N": no split;
//   mode "I", "L", 10 h at 5,000: the entry is already posted and is not paid again as exempt.
TEST_F(Lq014Test, ExemptAndTaxableSplit) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double minimum;
    std::vector<test::WantedMovement> want;
  };
  const std::vector<Case> cases{
      {"below the cap", {{"NSalTope", "0"}}, 2500000, {{"0702", 2, 1000}}},
      {"two minimum salaries", {{"NSalTope", "2"}}, 1300000, {{"0702", 2, 1000}}},
      {"from the cap", {}, 2000000, {{"0700", 2, 1000}}},
      {"no split", {{"VerGrabable", "N"}}, 2500000, {{"0700", 2, 1000}}},
      {"already posted", {{"LiqIndiv", "I"}, {"TpValor", "L"}}, 2500000, {{"0700", 10, 50000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    VSY.SAL_MIN_LEGA = c.minimum;
    GLO.TAB_C.Valor = 5000;
    vars({{"SalariosTope", "Legal"}, {"CptExcento", "0702"}, {"CptGrabable", "0703"}});
    vars(c.vars);
    if (c.name != std::string("already posted")) vars({{"TpValor", "F"}, {"ValorFijo", "50000"}});
    novelties({{"0700", 10, 2}});
    LQ014();
    test::expectMovements(c.want, 1e-9);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0700");
  }
  EXPECT_EQ(tracesWith(" ya liquidado: no se traslada al concepto exento 0702"), 1);
}

// The writer's rounding by the concept's rounding code, and the employee's net total by the
// entry type: an earning adds, a deduction subtracts.
TEST_F(Lq014Test, WriterRounding) {
  struct Case {
    const char* code;
    double value, want;
    const char* type = "1";
  };
  const std::vector<Case> cases{
      {"P", 1234.567, 1234},   {"+", 1234.001, 1234}, {"+", 1234.2, 1235},
      {"D", 1234.5, 1230},     {"", 1234.5, 1235},    {"t", 1234.567, 1234.57},
      {"+", -1234.5, -1234.5}, {"Z", 1234.567, 1234.567},
      {"S", 1234.5, 1235, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("code '") + c.code + "' " + std::to_string(c.value));
    startOver();
    GLO.TAB_C.Redondeo = c.code;
    GLO.TAB_C.Tipo = c.type;
    GLO.W_T_DEV = 100;
    GLO.W_VLR_LIQ = c.value;
    GLO.W_HRS_LIQ = 1;
    Lq014Module m;
    m.O_GRABMVTO();
    test::expectMovements({{"0700", 1, c.want}}, 1e-9);
    EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, c.want);
    EXPECT_DOUBLE_EQ(GLO.W_T_DEV, std::string(c.type) == "1" ? 100 + c.want : 100 - c.want);
  }
}

// The row the writer makes, field by field: the run's payroll identity (not the employee's), the
// employee's payment and contract fields, the concept entry's, the novelty entry's organisation,
// shift, rate and reference, the novelty's date, no base, the concept's fixed quantity (0) and
// not the novelty's; and its entry in the run's queue.
TEST_F(Lq014Test, WriterRow) {
  EMP.TIPO_NOM = "X";
  EMP.CLASE_NOM = "Y";
  EMP.DPTO = "EMPDPTO";
  EMP.FORMAPAGO = "TR";
  EMP.BANCO = "07";
  EMP.SUCURSAL = "S1";
  EMP.CTA_BCO = "123";
  EMP.HORARIO = "HD";
  EMP.CLASE_EMP = "CE";
  EMP.TP_CONTR = "TI";
  EMP.CDG_CCF = "CCF1";
  EMP.NROCONTRATO = "K-9";
  GLO.TAB_C.Prioridad = 42;
  GLO.TAB_C.Acumula = "S";
  GLO.TAB_C.Cantidad = 0;
  GLO.MES_CONTABLE = "06";
  GLO.MONEDA = "COP";
  GLO.USUARIO = "  NOMINA";
  GLO.MLQBASE = 5;
  GLO.MLQPRO_BASE = 6;
  GLO.MLQSALPRO = 7;
  TBN_Entry& n = GLO.TAB_N.buffer();
  n.CONCEPTO = "0700";
  n.CANTIDAD = 9;
  n.N_PRESTAMO = "L-77";
  n.CUOTA_P = "002";
  n.CPTO_ASOC = "0555";
  n.TASA = 3.5;
  n.DPTO = "D1";
  n.AREA = "A1";
  n.CCOSTO = "300";
  n.NIVEL = "N1";
  n.OFICIO = "O1";
  n.GRUPO = "G1";
  n.SUBGRUPO = "SG";
  n.UBICACION = "U1";
  n.TURNO = "T1";
  n.SECCION = "SE";
  n.SUC_CIA = "SC";
  n.DIVISION = "DV";
  n.SUBDIVISION = "SD";
  n.PROYECTO = "PR";
  n.REL_LABORAL = "RL";
  n.REL_SINDICAL = "RS";
  n.PRODUCTO = "PD";
  SYF.FECHA = jun(12);
  GLO.W_VLR_LIQ = 1000.4;
  GLO.W_HRS_LIQ = 8;
  Lq014Module m;
  m.O_GRABMVTO();

  MLQ_Table r;
  ASSERT_EQ(r.sql("SELECT * FROM MLQ"), data::kNoError);
  ASSERT_EQ(r.next(), data::kNoError);
  EXPECT_GT(r.CNSMLQ, 0);
  const std::vector<std::pair<std::string, std::string>> texts{
      {r.TIPO_NOM.trim(), "M"},     {r.CLASE_NOM.trim(), "N"},     {r.ANO.trim(), "2026"},
      {r.MES.trim(), "06"},         {r.PERIODO.trim(), "01"},      {r.EMPLEADO.trim(), "E1"},
      {r.APELLIDO.trim(), "UNO"},   {r.CONCEPTO.trim(), "0700"},   {r.ACUMULA.trim(), "S"},
      {r.MES_CONTABLE.trim(), "06"}, {r.N_PRESTAMO.trim(), "L-77"}, {r.CUOTA_P.trim(), "002"},
      {r.CPTO_ASOC.trim(), "0555"}, {r.FORMAPAGO.trim(), "TR"},    {r.BANCO.trim(), "07"},
      {r.SUCURSAL.trim(), "S1"},    {r.CTA_BCO.trim(), "123"},     {r.ESTADO.trim(), ""},
      {r.TIPO_C.trim(), "1"},       {r.MONEDA.trim(), "COP"},      {r.DPTO.trim(), "D1"},
      {r.AREA.trim(), "A1"},        {r.CCOSTO.trim(), "300"},      {r.NIVEL.trim(), "N1"},
      {r.OFICIO.trim(), "O1"},      {r.GRUPO.trim(), "G1"},        {r.SUBGRUPO.trim(), "SG"},
      {r.UBICACION.trim(), "U1"},   {r.TURNO.trim(), "T1"},        {r.HORARIO.trim(), "HD"},
      {r.SECCION.trim(), "SE"},     {r.SUC_CIA.trim(), "SC"},      {r.DIVISION.trim(), "DV"},
      {r.SUBDIVISION.trim(), "SD"}, {r.PROYECTO.trim(), "PR"},     {r.CLASE_EMP.trim(), "CE"},
      {r.REL_LABORAL.trim(), "RL"}, {r.REL_SINDICAL.trim(), "RS"}, {r.PRODUCTO.trim(), "PD"},
      {r.TP_CONTR.trim(), "TI"},    {r.CDG_CCF.trim(), "CCF1"},    {r.USUARIO.raw(), "NOMINA"},
      {r.NROCONTRATO.trim(), "K-9"},
  };
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i].first, texts[i].second) << i;
  EXPECT_EQ(r.PRIORIDAD, 42);
  EXPECT_DOUBLE_EQ(r.HORAS, 8);
  EXPECT_DOUBLE_EQ(r.VALOR, 1000);
  EXPECT_EQ(r.F_LIQ, (data::DateTime{jun(12), 0}));
  EXPECT_DOUBLE_EQ(r.TASA, 3.5);
  EXPECT_DOUBLE_EQ(r.BASE, 0);
  EXPECT_DOUBLE_EQ(r.POR_BASE, 0);
  EXPECT_DOUBLE_EQ(r.SALPRO, 0);
  EXPECT_DOUBLE_EQ(r.CANTIDAD, 0);
  EXPECT_DOUBLE_EQ(GLO.MLQBASE + GLO.MLQPRO_BASE + GLO.MLQSALPRO, 0);
  EXPECT_NE(r.next(), data::kNoError);

  ASSERT_EQ(GLO.QMLQ.records(), 1u);
  GLO.QMLQ.get(1);
  EXPECT_EQ(GLO.QMLQ.CONCEPTO.trim(), "0700");
  EXPECT_DOUBLE_EQ(GLO.QMLQ.HORAS, 8);
  EXPECT_DOUBLE_EQ(GLO.QMLQ.VALOR, 1000);
  EXPECT_DOUBLE_EQ(GLO.QMLQ.CANTIDAD, 0);
}

// A row the database refuses: no row, no queue entry, the net total unchanged, one trace row
// whatever the debug settings, and the employee's liquidation failed (a failure is counted).
TEST_F(Lq014Test, WriterFailedAdd) {
  test::exec("CREATE TRIGGER refuse BEFORE INSERT ON MLQ BEGIN SELECT RAISE(ABORT, 'no'); END");
  GLO.W_T_DEV = 100;
  GLO.W_VLR_LIQ = 500;
  GLO.W_HRS_LIQ = 8;
  const auto failures = data::failureCount();
  Lq014Module m;
  m.O_GRABMVTO();
  EXPECT_TRUE(test::postedMovements().empty());
  EXPECT_EQ(GLO.QMLQ.records(), 0u);
  EXPECT_DOUBLE_EQ(GLO.W_T_DEV, 100);
  EXPECT_EQ(tracesWith(" ERROR() "), 1);
  EXPECT_EQ(tracesWith(" MLQ:HORAS 8 MLQ:VALOR 500"), 1);
  EXPECT_GT(data::failureCount(), failures);
}

// The additional concepts after the final posting, on a concept value of 1,000.
//   "F", shift "n1 " against "Turno" "N1", "FactorRec" 3500: 350 under 0703; the entry's code
//     and value restored, EMP:TURNO "N1"; another shift: nothing, EMP:TURNO unchanged;
//   "F", day types "FD" with "FactorDom" 7500: the 7th (a "D" day) 750 under 0705, the 10th
//     (an "H" day) nothing; "FactorDom" 0: nothing.
TEST_F(Lq014Test, SurchargesOfShiftAndDayType) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    const char* shift;
    rt::Day day;
    std::vector<test::WantedMovement> want;
    const char* turno;
  };
  const std::vector<Var> shift{{"Turno", "N1"}, {"CptAdicRec", "0703"}, {"FactorRec", "3500"}};
  const std::vector<Var> day{{"TipoDia", "FD"}, {"CptAdicDom", "0705"}, {"FactorDom", "7500"}};
  const std::vector<Case> cases{
      {"the shift", shift, "n1 ", jun(10), {{"0700", 0, 1000}, {"0703", 0, 350}}, "N1"},
      {"another shift", shift, "D1", jun(10), {{"0700", 0, 1000}}, "E0"},
      {"a day type listed", day, "", jun(7), {{"0700", 0, 1000}, {"0705", 0, 750}}, "E0"},
      {"a day type not listed", day, "", jun(10), {{"0700", 0, 1000}}, "E0"},
      {"no day factor", {{"TipoDia", "FD"}, {"CptAdicDom", "0705"}, {"FactorDom", "0"}}, "",
       jun(7), {{"0700", 0, 1000}}, "E0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    EMP.TURNO = "E0";
    GLO.TAB_D.free();
    for (int d : {7, 10}) {
      GLO.TAB_D.clearBuffer();
      GLO.TAB_D.FchDia = jun(d);
      GLO.TAB_D.TipDia = d == 7 ? "D" : "H";
      GLO.TAB_D.add();
    }
    vars(c.vars);
    Lq014Module m;
    m.TBC.VERVLRADIC = "F";
    GLO.TAB_N.clearBuffer();
    GLO.TAB_N.TURNO = c.shift;
    GLO.TAB_N.F_NOVEDAD = c.day;
    GLO.W_VLR_LIQ = 1000;
    m.MVTLIQ_();
    test::expectMovements(c.want, 1e-9);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0700");
    EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, 1000);
    EXPECT_EQ(EMP.TURNO.trim(), c.turno);
  }
}

// The employer contribution ("VerVlrAdic" "A", "CptAdic" 0704, "TablaImp" EA): the salary base
// 2,400,000 raised by the grouping BA (50,000 in the period's novelties and 20,000 paid earlier
// in the month): 2,470,000;
//   legal minimum 0: nothing, the base still raised;
//   minimum 1,235,000: 2 minimum salaries, no row of EA for it: nothing, the code kept;
//   a row of EA up to 3 at 2.5: each entry of mode "I", "L" at 5,000 an hour (10 h and 4 h:
//     50,000 and 20,000) earns 2.5 % of its own value: 1,250 and 500, of type "1".
TEST_F(Lq014Test, EmployerContribution) {
  struct Case {
    const char* name;
    double minimum;
    bool row;
    std::vector<test::WantedMovement> want;
  };
  const std::vector<Case> cases{
      {"no legal minimum", 0, true, {{"0700", 10, 50000}, {"0700", 4, 20000}}},
      {"no row for the salary", 1235000, false, {{"0700", 10, 50000}, {"0700", 4, 20000}}},
      {"the entry's own value", 1235000, true,
       {{"0700", 10, 50000}, {"0704", 10, 1250}, {"0700", 4, 20000}, {"0704", 4, 500}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    VSY.SAL_MIN_LEGA = c.minimum;
    if (c.row) rateRow("EA", 0, 3, 2.5, 0);
    test::groupingMember("BA", "0709");
    test::addAccrual({"E1", "M", "N", "2026", "06", "02", "0709", jun(15), 0, 20000});
    GLO.TAB_C.Valor = 5000;
    GLO.TAB_C.Tipo = "2";
    vars({{"LiqIndiv", "I"}, {"TpValor", "L"}, {"VerVlrAdic", "A"}, {"CptAdic", "0704"},
          {"TablaImp", "EA"}, {"Agrup_Cpt_BA", "BA", "Ag"}});
    novelties({{"0700", 10, 0}, {"0700", 4, 0}, {"0709", 0, 50000}});
    Lq014Module m;
    m.run();
    test::expectMovements(c.want, 1e-9);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0700");
    EXPECT_EQ(GLO.TAB_C.Tipo.trim(), "2");
    // Raised once in the call, not once more for every entry.
    EXPECT_DOUBLE_EQ(m.w_SalhMES_d, 2470000);
  }
}

}  // namespace
}  // namespace tobra::concepts
