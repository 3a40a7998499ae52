// LQ074: whole calls that post the withholding (or give it back) and write the withholding
// detail row, the row compared column by column with a golden row worked out by hand. The
// ground is lq074_fixture.h; the run's date is 30 June 2026 (a fixed clock).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "concepts/withholding/lq074_fixture.h"
#include "platform/data/tables/meft.h"
#include "platform/runtime/numbers.h"

namespace tobra::concepts::test_lq074 {
namespace {

using lq074_detail::Lq074Module;

struct RunDay : rt::Clock {
  rt::Day today() const override { return june(30); }
  rt::Time now() const override { return rt::makeTime(10, 0, 0); }
};

// A golden row: the texts of the columns that must hold a value (amounts as the runtime writes
// numbers), and the amounts that come out of a converging calculation, to the cent. Every
// other column holds nothing (blank, 0 or no date).
struct Golden {
  std::map<std::string, std::string> texts;
  std::map<std::string, double> amounts;
};

class Lq074Detail : public Lq074Fixture {
 protected:
  void SetUp() override {
    Lq074Fixture::SetUp();
    rt::setClock(&clock_);
    employeeMaster();
    GLO.USUARIO = "NOMINA";
    GLO.CIAUSR = "CIA1";
  }
  void TearDown() override {
    rt::setClock(nullptr);
    Lq074Fixture::TearDown();
  }

  // The employee master as the run holds it, some fields beyond those the run reads.
  static void employeeMaster() {
    EMP.APELLIDO = "PEREZ";
    EMP.NOMBRE = "ANA";
    EMP.F_INGRESO = rt::date(1, 1, 2020);
    EMP.SEXO = "F";
    EMP.AREA = "ADM";
    EMP.DOCTO_IDENT = "52123456";
    EMP.CELULAR = "3001234567";
    EMP.E_MAIL = "ana.perez@example.com";
    EMP.NRO_HIJOS = 2;
    EMP.VAR_TRA_01 = 1.5;
    EMP.CNSHSL = 7;
    EMP.FCH_MDF = data::DateTime{june(29), rt::makeTime(10, 30, 0)};
    EMP.USUARIO = "OTRO";  // the detail row names the user of the run instead
  }

  // The columns every row of this employee holds.
  static Golden employeeColumns() {
    Golden g;
    g.texts = {{"TIPO_NOM", "M"},         {"CLASE_NOM", "N"},
               {"ANO", "2026"},           {"MES", "06"},
               {"PERIODO", "01"},         {"EMPLEADO", "E1"},
               {"TIPO_RET", "ORDINARIA"}, {"F_LIQ", "20260630"},
               {"APELLIDO", "PEREZ"},     {"NOMBRE", "ANA"},
               {"SEXO", "F"},             {"F_INGRESO", "20200101"},
               {"F_ANTIGUEDAD", "20200101"}, {"AREA", "ADM"},
               {"CCOSTO", "C0"},          {"ESTADO", "A"},
               {"IND_P_LIQ", "1"},        {"DOCTO_IDENT", "52123456"},
               {"CELULAR", "3001234567"}, {"E_MAIL", "ana.perez@example.com"},
               {"NRO_HIJOS", "2"},        {"VAR_TRA_01", "1.5"},
               {"CNSHSL", "7"},           {"FCH_MDF", "20260629 10:30:00.00"},
               {"USUARIO", "NOMINA"},     {"TIPO", "MLQ"},
               {"COMPANIA", "CIA1"},      {"VLRUVT", "40000"},
               {"AGRUP_ORD", "ORD"},      {"AGRUP_RETEXE", "RTCR"}};
    return g;
  }

  // The one MEFT row against the golden row, column by column.
  void expectOneRow(const Golden& golden) {
    static thread_local MEFT_Table reader;
    ASSERT_EQ(reader.sql("SELECT * FROM MEFT"), data::kNoError);
    ASSERT_EQ(reader.next(), data::kNoError);
    EXPECT_GT(reader.CNSMEFT, 0);  // numbered on add
    const data::TableDesc& desc = MEFT_desc();
    for (std::size_t i = 1; i < desc.fields.size(); ++i) {
      const std::string& name = desc.fields[i].name;
      SCOPED_TRACE(name);
      const std::string got = rt::rtrim(reader.fieldText(static_cast<int>(i)));
      if (auto t = golden.texts.find(name); t != golden.texts.end()) {
        EXPECT_EQ(got, t->second);
      } else if (auto a = golden.amounts.find(name); a != golden.amounts.end()) {
        EXPECT_NEAR(rt::toNumber(got), a->second, 0.01);
      } else {
        EXPECT_TRUE(got.empty() || got == "0") << got;
      }
    }
    EXPECT_EQ(reader.next(), data::kNoCurrentRecord) << "one row only";
  }

 private:
  RunDay clock_;
};

// Procedure 1 with legal premiums, a gross-up and the procedure-1 concept 0401. Salary
// 6,000,000; service premium 8,000,000 (grouping LEG), 25 % of labour income exempt
// (PRF:PRC_DED 25). The premium is a labour payment of the month: the table applies to it with
// the rest (E.T. art. 385), the auxiliary G among the surcharges:
//   - income 14,000,000 + G; the exempt 25 % of it, 3,500,000 + 0.25 G, cut to its cap of 790 /
//     12 UVT = 2,633,333.33, under the overall cap (40 % of the income, and 1,340 / 12 UVT =
//     4,466,666.67): the base 11,366,666.67 + G, in the 28 % bracket (150 to 360 UVT): the
//     withholding 0.28 x base - 150 x 0.28 x 40,000 + 10 x 40,000 = 1,902,666.67 + 0.28 G;
//   - the gross-up (auxiliary 0450): G = 1,902,666.67 / 0.72 = 2,642,592.59, within the 20
//     rounds; the base 14,009,259.26 = 350.23 UVT, inside the bracket;
//   - posted: the auxiliary 2,642,593 (earning, to the peso) and the withholding 2,642,593
//     under 0401 (deduction); nothing under 0400. The movement keeps the base 14,009,259.26 and
//     the effective rate in percent, 100 x 2,642,592.59 / 14,009,259.26 = 18.8632 %.
//   (Taxed apart on its 75 %, the premium started again from the table's untaxed 95 UVT: 642,566
//   in all.)
// The detail row, under 0401: hours paid 240, ordinary pay 6,000,000, surcharges (the last
// round's auxiliary) 2,642,592.59, legal premiums 8,000,000; the base before the exemption
// 16,642,592.59, the exempt 4,160,648.15 before its cap and 2,633,333.33 after it (also the
// deductions under the overall cap before and after it), the exempt cap 2,633,333.33, the
// overall cap 4,466,666.67 (below 40 % of 16,642,592.59); the caps of the capped groups,
// monthly: 317 UVT = 12,680,000 and 2,500 / 12 UVT = 8,333,333.33; the base after deductions
// and the stored base 14,009,259.26, the withholding 2,642,593, rate 18.8632, tax value unit
// 40,000.
TEST_F(Lq074Detail, ProcedureOneWithPremiumsGrossUpAndItsOwnConcept) {
  PRF.PRC_DED = 25;
  vars({{"Grv_Leg", "LEG", "Ag"}, {"Cpt_Rft", "RTCR", "Ag"}, {"CptoProc1", "0401"},
        {"CptAuxilio", "0450"}, {"AgrupCptAuxilio", "AUX"}});
  test::conceptVariable("0450", "REDONDEO", "S");
  grossUpSwitch("S");
  earned("0450", 0, 10000);
  earned("0001", 240, 6000000);
  earned("0060", 0, 8000000);
  LQ074();

  const double withoutAuxiliary = (11366666.0 + 2.0 / 3) * 0.28 - 1280000;
  const double grossUp = withoutAuxiliary / 0.72;
  const double base = 14000000 + grossUp - 2633333.0 - 1.0 / 3;
  const std::vector<Posted> got = postedBy(3);
  expectPosted(got, {{"0450", "1", 2642593}, {"0401", "2", 2642593}});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NEAR(got[1].base, base, 0.01);
  EXPECT_NEAR(got[1].porBase, 100 * grossUp / base, 1e-6);

  Golden g = employeeColumns();
  g.texts.insert({{"CONCEPTO", "0401"}, {"PROCEDIMIENTO", "1"}, {"PROCEDIMTO", "1"},
                  {"AGRUP_LEG", "LEG"}, {"BASE_HRS", "240"}, {"BASE_ORD", "6000000"},
                  {"BASE_LEG", "8000000"}, {"RETENCION", "2642593"}});
  g.amounts = {{"BASE_SBR", grossUp},          {"BASE1", 14000000 + grossUp},
               {"EXCENTO", (14000000 + grossUp) * 0.25},
               {"EXENTO_APLIC", 2633333.33},   {"VALOR_VAR1", 2633333.33},
               {"BONO_APLIC", 2633333.33},     {"VALOR_VAR2", 2633333.33},
               {"VALOR3", 4466666.67},         {"RENTA_APLICADA", 12680000},
               {"VAR_01", 8333333.33},         {"BASEUVT", base},
               {"BASE2", base},                {"BASE", base},
               {"TARIFA", 100 * grossUp / base}};
  expectOneRow(g);
}

// Procedure 2, half-monthly, second half (16-30 June), "BuscaMes" "S": the month's ordinary pay
// is this half's 1,500,000 and the first half's 1,500,000 (closed, paid on 15 June), 240 hours:
// 3,000,000 x 4 % = 120,000 for the month. The first half withheld 150,000: 30,000 too much,
// given back under "Campo_2" 0402 as an earning, with the base 3,000,000 and the percentage 4.
// The detail row, under 0400: hours 240, ordinary pay 3,000,000, the withholding of the month
// 120,000 (before the earlier withholding), rate 4, already withheld 150,000, left -30,000.
// Nothing is exempt (PRF:PRC_DED 0), the base before the exemption is 3,000,000; the caps as
// the month gives them: exempt 790 / 12 UVT = 2,633,333.33, overall 40 % of 3,000,000 =
// 1,200,000 (below 1,340 / 12 UVT), the capped groups 317 UVT = 12,680,000 and 2,500 / 12 UVT =
// 8,333,333.33.
TEST_F(Lq074Detail, ProcedureTwoGivesBackWhatTheMonthWithheldTooMuch) {
  test::salariedEmployee("Q", 15);
  employeeMaster();
  EMP.PROCEDIMTO = "2";
  EMP.PORC_RFTE = 4;
  test::setRunIdentity("Q", "N", "2026", "06", "02");
  period(june(16), june(30));
  vars({{"BuscaMes", "S"}, {"Cpt_Rft", "RTCR", "Ag"}, {"Campo_2", "0402"}});
  earlier("0001", 120, 1500000, june(15), "01");
  earlier("0400", 0, 150000, june(15), "01");
  earned("0001", 120, 1500000);
  LQ074();

  const std::vector<Posted> got = postedBy(1);
  expectPosted(got, {{"0402", "1", 30000}});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_DOUBLE_EQ(got[0].base, 3000000);
  EXPECT_DOUBLE_EQ(got[0].porBase, 4);

  Golden g = employeeColumns();
  g.texts["TIPO_NOM"] = "Q";
  g.texts["PERIODO"] = "02";
  g.texts.insert({{"CONCEPTO", "0400"}, {"PROCEDIMIENTO", "2"}, {"PROCEDIMTO", "2"},
                  {"PORCENTAJE", "4"}, {"PORC_RFTE", "4"}, {"BASE_HRS", "240"},
                  {"BASE_ORD", "3000000"}, {"BASEUVT", "3000000"}, {"BASE2", "3000000"},
                  {"BASE", "3000000"}, {"RETENCION", "120000"}, {"TARIFA", "4"},
                  {"VALOR1", "150000"}, {"VALOR2", "-30000"}, {"BASE1", "3000000"},
                  {"VALOR3", "1200000"}, {"RENTA_APLICADA", "12680000"}});
  g.amounts = {{"VALOR_VAR2", 2633333.33}, {"VAR_01", 8333333.33}};
  expectOneRow(g);
}

// A call that withholds nothing still writes its row: an employee without a withholding
// procedure is not calculated (RETENCION 0, no amounts) and nothing is posted.
TEST_F(Lq074Detail, ARowAlsoWhenNothingIsWithheld) {
  EMP.PROCEDIMTO = "";
  earned("0001", 240, 6000000);
  LQ074();
  EXPECT_TRUE(postedBy(1).empty());
  Golden g = employeeColumns();
  g.texts.erase("VLRUVT");
  g.texts.erase("AGRUP_ORD");
  g.texts.erase("AGRUP_RETEXE");
  g.texts.insert({{"CONCEPTO", "0400"}});
  expectOneRow(g);
}

// A row the database refuses is said whatever the trace settings; the withholding already
// posted stands and the call ends normally.
TEST_F(Lq074Detail, ARefusedRowIsTracedAndThePostingStands) {
  earned("0001", 240, 6000000);
  test::exec("ALTER TABLE MEFT RENAME TO MEFT_GONE");
  LQ074();
  test::exec("ALTER TABLE MEFT_GONE RENAME TO MEFT");
  EXPECT_EQ(tracesWith("ERROR CREANDO MEFT EMPLEADO E1 ERROR "), 1);
  expectPosted(postedBy(1), {{"0400", "2", 418000}});
}

// Before every round of a gross-up the 41 detail values and the posting base and percentage
// are cleared; the values of the withholding's own working block are not.
TEST_F(Lq074Detail, ClearingTheDetailValues) {
  Lq074Module m;
  double* values[] = {
      &m.LOC.BASE_HRS, &m.LOC.BASE_ORD,  &m.LOC.BASE_SBR,  &m.LOC.BASE_EXT,  &m.LOC.BASE_LEG,
      &m.LOC.BONOS,    &m.LOC.SAL_BONOS, &m.LOC.BONOS_APL, &m.LOC.DED_STOP,  &m.LOC.DED_CTOP,
      &m.LOC.DED_TOPEF, &m.LOC.TOP_REXE, &m.LOC.VAR_VIVI,  &m.LOC.VAR_PREI,  &m.LOC.VAR_DEPI,
      &m.LOC.VAR_VIVF, &m.LOC.VAR_PREF,  &m.LOC.VAR_DEPF,  &m.LOC.EXENTOI,   &m.LOC.EXENTOF,
      &m.LOC.TOTALDED, &m.LOC.TOPE_DEF,  &m.LOC.DEDUCFIN,  &m.LOC.DED_SALUD, &m.LOC.BASEGRV1,
      &m.LOC.BASEGRVP, &m.LOC.BASE1,     &m.LOC.BASE2,     &m.LOC.RETENCION, &m.LOC.PORC,
      &m.LOC.VLRUVT,   &m.LOC.PAGOANT,   &m.LOC.DESFINAL,  &m.LOC.TOPEEXEN,  &m.LOC.INGORG,
      &m.LOC.DED_APV,  &m.LOC.TOP_DEDAPV, &m.LOC.DEDAPVF,  &m.LOC.VAR_ICETEX, &m.LOC.VAR_INVEST,
      &m.LOC.RETENCT};
  ASSERT_EQ(std::size(values), 41u);
  for (double* v : values) *v = 1;
  GLO.MLQBASE = 1;
  GLO.MLQPRO_BASE = 1;
  m.LOC.GROSSUP = 1;
  m.w_Base_V_d = 1;
  m.LIMPIAR_MEFT();
  for (double* v : values) EXPECT_EQ(*v, 0);
  EXPECT_EQ(GLO.MLQBASE, 0);
  EXPECT_EQ(GLO.MLQPRO_BASE, 0);
  EXPECT_EQ(m.LOC.GROSSUP, 1);
  EXPECT_EQ(m.w_Base_V_d, 1);
}

}  // namespace
}  // namespace tobra::concepts::test_lq074

namespace tobra::concepts::test_lq074 {
namespace {

// Two whole calls with the whole base (25 % of labour income exempt, "DepApliTopF" "SA": the
// dependants inside the overall cap, voluntary pension taken off the base before it), the side
// concepts of the exempt income (0480), of the deductions under the cap (0485) and of the
// dependants (0481), each rounded to the peso.
//
// Procedure 1: salary 8,000,000 (240 hours) and meal vouchers 2,000,000 (0070, in the ordinary
// pay); pension 320,000 and solidarity fund 80,000 (PEN), health 320,000 (SAL), voluntary
// pension 1,000,000 (APV), housing interest 1,200,000 (worker variable 2), one dependant (worker
// variable 3, the rule before 2023).
//   - vouchers: the salary base 8,000,000 is within 310 UVT (12,400,000) and the vouchers pass
//     41 UVT (1,640,000): the base loses 1,640,000 (10,000,000 -> 8,360,000), 360,000 stay taxed;
//   - maximum of voluntary pension 25 % of 8,360,000 = 2,090,000: 1,000,000 stays, below 2,500 /
//     12 UVT = 8,333,333.33; the first capped group is empty (its cap 317 UVT = 12,680,000);
//   - base after contributions: 8,360,000 - 400,000 - 320,000 - 1,000,000 = 6,640,000;
//   - housing 1,200,000 (below 100 UVT); dependants 10 % of 8,360,000 = 836,000 (below 32 UVT =
//     1,280,000): 2,036,000, the base 4,604,000; exempt 25 % of it, 1,151,000 (below 790 / 12
//     UVT = 2,633,333.33);
//   - under the overall cap: 2,036,000 + 1,151,000 = 3,187,000 against 40 % of 6,640,000 =
//     2,656,000 (below 1,340 / 12 UVT): cut to 2,656,000; the base 6,640,000 - 2,656,000 =
//     3,984,000 = 99.6 UVT: (99.6 - 95) x 0.19 = 0.874 UVT = 34,960, rate 0.874 / 99.6.
//   - posted: 0481 836,000, 0480 1,151,000, 0485 2,656,000 (deductions), the withholding
//     34,960.
TEST_F(Lq074Detail, TheWholeBaseOfAProcedureOneEmployee) {
  PRF.PRC_DED = 25;
  PRF.PRC_OBL = 30;
  PRF.VRB_VIV = 2;
  EMP.VAR_TRA_02 = 1200000;
  EMP.VAR_TRA_03 = 1;
  test::exec(
      "INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('ORD','0070','+',100),"
      " ('BTK','0001','+',100), ('TKT','0070','+',100), ('PEN','0310','+',100),"
      " ('PEN','0311','+',100), ('SAL','0300','+',100), ('APV','0320','+',100),"
      " ('DEP','0481','+',100)");
  veks::groupingsChanged();
  vars({{"Cpt_Rft", "RTCR", "Ag"},  {"Ded_STp", "PEN", "Ag"},    {"Agrup_Cpt_Sl", "SAL"},
        {"Ded_APV", "APV", "Ag"},   {"CtrolTiket", "S"},         {"AgrBaseTiket", "BTK"},
        {"AgrupTiket", "TKT"},      {"PRF:Vrb_Dep", "3"},        {"DepResAnt", "S"},
        {"DepApliTopF", "SA"},      {"CptVarDep", "0481"},       {"CptDevVarDep", "0482"},
        {"AgrupVarDep", "DEP"},     {"Grab_Exento", "0480"},     {"Grab_DedF", "0485"}});
  for (const char* side : {"0480", "0481", "0485"}) test::conceptVariable(side, "REDONDEO", "S");
  earned("0001", 240, 8000000);
  earned("0070", 0, 2000000);
  earned("0310", 0, 320000);
  earned("0311", 0, 80000);
  earned("0300", 0, 320000);
  earned("0320", 0, 1000000);
  LQ074();

  expectPosted(postedBy(6), {{"0481", "2", 836000},
                             {"0480", "2", 1151000},
                             {"0485", "2", 2656000},
                             {"0400", "2", 34960}});

  Golden g = employeeColumns();
  g.texts.insert({{"CONCEPTO", "0400"},       {"PROCEDIMIENTO", "1"},
                  {"PROCEDIMTO", "1"},        {"VAR_TRA_02", "1200000"},
                  {"VAR_TRA_03", "1"},        {"AGRUP_BON", "TKT"},
                  {"AGRUP_SALBON", "BTK"},    {"AGRUP_DED", "PEN"},
                  {"BASE_HRS", "240"},        {"BASE_ORD", "8360000"},
                  {"BASE_BON", "8000000"},    {"BASE_SALBON", "2000000"},
                  {"DEDUCCION", "400000"},    {"SALUD_OBLIG", "320000"},
                  {"RENTA_APLICADA", "12680000"}, {"VAR_VIVIENDA", "1200000"},
                  {"VAR_DEPENDIENTE", "836000"},  {"VAR_02", "1000000"},
                  {"VIVIENDA_APLIC", "1200000"},  {"DEPEN_APLIC", "836000"},
                  {"BONO_APLIC", "2656000"},  {"VALOR_VAR1", "3187000"},
                  {"BASE1", "4604000"},       {"EXCENTO", "1151000"},
                  {"EXENTO_APLIC", "1151000"}, {"BASE2", "3984000"},
                  {"BASEUVT", "3984000"},     {"RETENCION", "34960"},
                  {"BASE", "3984000"},        {"VALOR3", "2656000"},
                  {"VALOR4", "1000000"}});
  g.amounts = {{"VAR_01", 8333333.33}, {"VALOR_VAR2", 2633333.33},
               {"TARIFA", 0.874 / 99.6 * 100}};
  expectOneRow(g);
}

// Procedure 2 at 5 %: salary 6,000,000 (240 hours), pension 240,000, health 240,000, prepaid
// health 400,000 (worker variable 2, below 16 UVT = 640,000).
//   - base after contributions 6,000,000 - 480,000 = 5,520,000; less the prepaid health:
//     5,120,000; exempt 25 %: 1,280,000;
//   - under the overall cap: 400,000 + 1,280,000 = 1,680,000, below 40 % of 5,520,000 =
//     2,208,000; the base 5,520,000 - 1,680,000 = 3,840,000 x 5 % = 192,000.
//   - posted: 0480 1,280,000, 0485 1,680,000, the withholding 192,000.
TEST_F(Lq074Detail, TheWholeBaseOfAProcedureTwoEmployee) {
  PRF.PRC_DED = 25;
  PRF.VRB_SAL = 2;
  EMP.PROCEDIMTO = "2";
  EMP.PORC_RFTE = 5;
  EMP.VAR_TRA_02 = 400000;
  test::exec(
      "INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('PEN','0310','+',100),"
      " ('SAL','0300','+',100)");
  veks::groupingsChanged();
  vars({{"Cpt_Rft", "RTCR", "Ag"}, {"Ded_STp", "PEN", "Ag"}, {"Agrup_Cpt_Sl", "SAL"},
        {"DepApliTopF", "SA"},     {"Grab_Exento", "0480"},  {"Grab_DedF", "0485"}});
  for (const char* side : {"0480", "0485"}) test::conceptVariable(side, "REDONDEO", "S");
  earned("0001", 240, 6000000);
  earned("0310", 0, 240000);
  earned("0300", 0, 240000);
  LQ074();

  expectPosted(postedBy(3),
               {{"0480", "2", 1280000}, {"0485", "2", 1680000}, {"0400", "2", 192000}});

  Golden g = employeeColumns();
  g.texts.insert({{"CONCEPTO", "0400"},        {"PROCEDIMIENTO", "2"},
                  {"PROCEDIMTO", "2"},         {"PORCENTAJE", "5"},
                  {"PORC_RFTE", "5"},          {"VAR_TRA_02", "400000"},
                  {"AGRUP_DED", "PEN"},        {"BASE_HRS", "240"},
                  {"BASE_ORD", "6000000"},     {"DEDUCCION", "240000"},
                  {"SALUD_OBLIG", "240000"},   {"RENTA_APLICADA", "12680000"},
                  {"VAR_SALUD_PREP", "400000"}, {"SALUD_PREP_APLI", "400000"},
                  {"BONO_APLIC", "1680000"},   {"VALOR_VAR1", "1680000"},
                  {"BASE1", "5120000"},        {"EXCENTO", "1280000"},
                  {"EXENTO_APLIC", "1280000"}, {"BASE2", "3840000"},
                  {"BASEUVT", "3840000"},      {"RETENCION", "192000"},
                  {"BASE", "3840000"},         {"TARIFA", "5"},
                  {"VALOR3", "2208000"}});
  g.amounts = {{"VAR_01", 8333333.33}, {"VALOR_VAR2", 2633333.33}};
  expectOneRow(g);
}

}  // namespace
}  // namespace tobra::concepts::test_lq074
