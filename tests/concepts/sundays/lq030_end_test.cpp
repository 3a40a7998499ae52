// LQ030: the end of the concept (proportion, end subtraction, reported rows, posting), the
// window fitted to vacations and retirement, and the statements the procedure builds.
#include <functional>

#include "concepts/sundays/lq030_fixture.h"

#include "platform/data/tables/rates.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/ui.h"

namespace tobra::concepts::lq030_detail {
namespace {

using Mv = test::WantedMovement;

class Lq030End : public Lq030Test {};

// The proportion rules on the counted hours, the hourly salary 5,000, 8 hours a day and 15 days
// a period (120 hours). The grouping GP holds concept 0001, liquidated in the run with the hours
// of each case.
TEST_F(Lq030End, Proportion) {
  struct Case {
    const char* code;
    std::vector<Var> vars;
    double hours;          // H before
    double groupingHours;  // of GP in the run
    double wantHours, wantValue;
    std::function<void(Lq030Module&)> setup;
  };
  const std::vector<Case> cases{
      // 8 x 96 / 120 = 6.4 h.
      {"S", {}, 8, 0, 6.4, 32000, [](Lq030Module& m) { m.W_BASE_H_d = 96; }},
      {"s ", {}, 8, 0, 6.4, 32000, [](Lq030Module& m) { m.W_BASE_H_d = 96; }},
      // 8 x 60 / 120 = 4; with the month's 240 hours: 2.
      {"A", {{"AgrupProp", "GP", "Ag"}}, 8, 60, 4, 20000, {}},
      {"A", {{"AgrupProp", "GP", "Ag"}, {"TipHrs", "M"}}, 8, 60, 2, 10000, {}},
      {"A", {}, 8, 60, 8, 1, {}},  // no grouping: unchanged
      // Without grouping hours: nothing; with 56: 8 x 56 / (120 - 8) = 4.
      {"BL", {{"AgrupProp", "GP", "Ag"}}, 8, 0, 0, 0, {}},
      {"BL", {{"AgrupProp", "GP", "Ag"}}, 8, 56, 4, 20000, {}},
      // (8 + 4) x 5,000; the hours stay.
      {"BD", {{"AgrupProp", "GP", "Ag"}}, 8, 4, 8, 60000, {}},
      // No Sunday lost: 40 x 8 / 48 = 6.6667 h.
      {"HS", {{"AgrupProp", "GP", "Ag"}, {"HrsDomSem", "8", "Ag"}, {"HrsHabSem", "48", "Ag"}},
       8, 40, 40.0 * 8 / 48, 40.0 * 8 / 48 * 5000, {}},
      {"HS", {{"AgrupProp", "GP", "Ag"}, {"HrsDomSem", "8", "Ag"}, {"HrsHabSem", "48", "Ag"}},
       8, 40, 8, 1, [](Lq030Module& m) { m.LOC.DOMPER = 1; }},
      // 12 ordinary days of the period (15 less two Sundays and the holiday): 96 hours; 96 of
      // the grouping keep 7.5 h, valued 37,500, then the hours are cut to 7.
      {"HL", {{"AgrupProp", "GP", "Ag"}}, 7.5, 96, 7, 37500, {}},
      // The period's worked days of "NDV" (12) x 8 = 96 hours: 16 x 48 / 96 = 8.
      {"DP", {{"AgrupProp", "GP", "Ag"}}, 16, 48, 8, 40000, {}},
      // Hired after the period: no worked hours, unchanged.
      {"DP", {{"AgrupProp", "GP", "Ag"}}, 16, 48, 16, 1,
       [](Lq030Module&) { EMP.F_ANTIGUEDAD = june(20); }},
      // 8 x 48 / 96 of the grouping GL (concept 0002).
      {"DPA", {{"AgrupProp", "GP", "Ag"}, {"AgrupLab", "GL", "Ag"}}, 8, 48, 4, 20000, {}},
      // 1,200,000 a month at 50 % = 600,000, raised to the minimum 1,300,000: 16 h x
      // 1,300,000 / 240 = 86,666.67.
      {"L", {{"TablaPorc", "TP"}, {"AjustMin", "S"}}, 16, 0, 16, 16 * 1300000.0 / 240, {}},
      {"L", {{"TablaPorc", "TP"}}, 16, 0, 16, 16 * 600000.0 / 240, {}},
      {"X", {{"AgrupProp", "GP", "Ag"}}, 8, 60, 8, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("code '") + c.code + "'");
    startOver();
    member("GP", "0001");
    member("GL", "0002");
    liquidated("0001", c.groupingHours, 0);
    liquidated("0002", 96, 0);
    test::exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES "
               "('TP', 0, 99999999, 50)");
    test::exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'SALARIOS', 1300000)");
    vars(c.vars);
    Lq030Module m;
    m.TBC.PROPORCIONAL = c.code;
    m.w_Sal_Hr_d = 5000;
    m.LOC.HRSDIA = 8;
    if (c.setup) c.setup(m);
    GLO.W_HRS_LIQ = c.hours;
    GLO.W_VLR_LIQ = 1;
    m.PROPORCIONAL();
    EXPECT_NEAR(GLO.W_HRS_LIQ, c.wantHours, 1e-9);
    EXPECT_NEAR(GLO.W_VLR_LIQ, c.wantValue, 1e-6);
  }
}

// The end subtraction by the grouping GR (concept 0005, 10 hours and 30,000 in the run) from
// the 8 counted hours of Sunday 7 June (40,000).
TEST_F(Lq030End, EndSubtraction) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::vector<Mv> want;
  };
  const std::vector<Case> cases{
      // 8 - 10 hours: nothing is paid; the 10 unpaid hours go to 0022 at value 0.
      {"rule P", {{"TipoResta", "P", "Ag"}, {"CptNoPag", "0022"}}, {{"0022", 10, 0}}},
      {"rule P without CptNoPag", {{"TipoResta", "P", "Ag"}}, {}},
      // The value: 40,000 - 30,000; the hours: 8 - 10, 0.
      {"value rule", {}, {{"0020", 0, 10000}}},
      {"rule T", {{"TipoResta", "T", "Ag"}, {"CptNoPag", "0022"}}, {{"0022", 8, 0}}},
      // A novelty of CptCond 0040 of value -5 keeps the concept paid.
      {"rule C with the condition", {{"TipoResta", "C", "Ag"}, {"CptCond", "0040", "Ag"}},
       {{"0020", 8, 40000}}},
      {"rule C without the condition", {{"TipoResta", "C", "Ag"}, {"CptCond", "0041", "Ag"}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    member("GR", "0005");
    liquidated("0005", 10, 30000);
    novelties({{"0040", 0, -5}});
    period(june(1), june(7));
    vars({{"TiposdeDias", "D"}, {"Agrup_Rsta", "GR", "Ag"}});
    vars(c.vars);
    LQ030();
    test::expectMovements(movementsOf({"0020", "0022"}), c.want);
  }
}

// A value of 1,000 carried into 0020 (operation "2") under "SumVlrPen" "S", with the value rule
// and "CptNoPag": the concept posts 40,000 - 30,000 + 1,000 = 11,000 (its hours 8 - 10, none);
// the 10 unpaid hours go to 0022 as hours only, without the carried 1,000 a second time.
TEST_F(Lq030End, CarriedValuePostedOnce) {
  member("GR", "0005");
  liquidated("0005", 10, 30000);
  novelties({{"0020", 0, 1000, "C0", 0, "2"}});
  period(june(1), june(7));
  vars({{"TiposdeDias", "D"}, {"Agrup_Rsta", "GR", "Ag"}, {"CptNoPag", "0022"},
        {"SumVlrPen", "S"}});
  LQ030();
  test::expectMovements(movementsOf({"0020", "0022"}), {{"0022", 10, 0}, {"0020", 0, 11000}});
}

// The reported rows of the concept posted one by one, or one total per cost centre.
TEST_F(Lq030End, ReportedRowsPosted) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::vector<Novelty> reported;
    std::vector<Mv> want;
    std::vector<std::string> costCentres;
  };
  const std::vector<Case> cases{
      {"one posting per row", {},
       {{"0020", 2, 10000, "X"}, {"0020", 1, 5000, "X"}, {"0020", 3, 3000, "Y"}},
       {{"0020", 2, 10000}, {"0020", 1, 5000}, {"0020", 3, 3000}}, {"X", "X", "Y"}},
      {"one posting per cost centre", {{"TotCpt", "S"}},
       {{"0020", 2, 10000, "X"}, {"0020", 1, 5000, "X"}, {"0020", 3, 3000, "Y"}},
       {{"0020", 3, 15000}, {"0020", 3, 3000}}, {"X", "Y"}},
      // The last rows in X followed by another concept's row also in X: X is still posted.
      {"the concept's last rows", {{"TotCpt", "S"}},
       {{"0020", 2, 10000, "X"}, {"0021", 1, 500, "X"}}, {{"0020", 2, 10000}}, {"X"}},
      // A row without value before the salary change of the 10th is valued at 4,500: in X
      // 10,000 + 4 x 4,500 = 28,000.
      {"a row without value joins its cost centre", {{"TotCpt", "S"}},
       {{"0020", 0, 10000, "X"}, {"0020", 4, 0, "X", june(5)}}, {{"0020", 4, 28000}}, {"X"}},
      {"a row without value alone", {},
       {{"0020", 0, 10000, "X"}, {"0020", 4, 0, "X", june(12)}},
       {{"0020", 0, 10000}, {"0020", 4, 20000}}, {"X", "X"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.W_F_CAMBIO = june(10);
    GLO.W_SALH_ANT = 4500;
    vars({{"TiposdeDias", "D"}, {"Novedad_Ind", "S"}, {"Grab_Cpt", "0021"}});
    vars(c.vars);
    novelties(c.reported);
    GLO.HORAS_DFS = 0;
    LQ030();
    test::expectMovements(movementsOf({"0020"}), c.want);
    std::vector<std::string> centres;
    MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      centres.push_back(reader.CCOSTO.trim());
    EXPECT_EQ(centres, c.costCentres);
    double hours = 0;
    for (const Mv& m : c.want) hours += m.horas;
    EXPECT_DOUBLE_EQ(GLO.HORAS_DFS, hours);
  }
}

// The run's Sunday and holiday hours grow by the hours posted, not by a posting the
// restriction layer forbids.
TEST_F(Lq030End, SundayHoursOfTheRun) {
  for (bool forbidden : {false, true}) {
    SCOPED_TRACE(forbidden ? "forbidden" : "posted");
    startOver();
    vars({{"TiposdeDias", "D"}, {"RestVac", "N"}});
    if (forbidden) {
      GLO.W_VAC = 3;
      GLO.F_SAL_R = may(20);
      GLO.F_REG_R = june(3);
      GLO.TAB_C.Pol_Restric = "RTXXX";  // names no restriction procedure
    }
    GLO.HORAS_DFS = 10;
    LQ030();
    EXPECT_DOUBLE_EQ(GLO.HORAS_DFS, forbidden ? 10 : 26);
    EXPECT_EQ(movementsOf({"0020"}).size(), forbidden ? 0u : 1u);
  }
}

// "DiasVac" "S": the window fitted to the vacation state; "Rev_Retiro": to the retirement.
TEST_F(Lq030End, VacationsAndRetirement) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::function<void()> setup;
    rt::Day from, to;  // the counting window
    std::vector<rt::Day> days;
    bool posted;
  };
  auto leaves = [](rt::Day out, rt::Day back) {
    GLO.W_VAC = 2;
    GLO.F_SAL_R = out;
    GLO.F_REG_R = back;
  };
  auto returns = [](rt::Day out, rt::Day back) {
    GLO.W_VAC = 3;
    GLO.F_SAL_R = out;
    GLO.F_REG_R = back;
  };
  const std::vector<Case> cases{
      {"leaves on the 10th, period of kind V",
       {{"DiasVac", "S"}},
       [&] {
         MOD.TIPOPERIODO = "V";
         leaves(june(10), june(25));
       },
       june(1), june(9), {june(7)}, true},
      {"leaves on the 10th, period of kind V, base pending",
       {{"DiasVac", "S"}},
       [&] {
         MOD.TIPOPERIODO = "V";
         GLO.BAS_PEN_V = "S";
         leaves(june(10), june(25));
       },
       june(10), june(15), {june(14)}, true},
      // Other kinds: leaving after the period counts up to the day before, past the period end.
      {"leaves after the period",
       {{"DiasVac", "S"}},
       [&] { leaves(june(22), rt::date(7, 6, 2026)); },
       june(1), june(21), {june(7), june(14), june(21)}, true},
      {"returns on the 12th",
       {{"DiasVac", "S"}},
       [&] { returns(may(20), june(12)); },
       june(12), june(15), {june(14)}, true},
      {"returns on the 12th from a suspended vacation",
       {{"DiasVac", "S"}},
       [&] {
         returns(may(20), june(12));
         test::exec("INSERT INTO VAC (EMPLEADO, ANO, CNS, F_SAL_R, F_REG_R, ESTADO, SUSP) "
                    "VALUES ('E1', 2025, 1, '20260520', '20260612', '2', '1')");
       },
       june(1), june(15), {june(7), june(14)}, true},
      // On vacation the whole period: nothing, not even the hours reported (mode "R" counts
      // when hours were reported without a value).
      {"on vacation the whole period",
       {{"DiasVac", "S"}, {"RestVac", "N"}, {"ManejoRep", "R"}},
       [] {
         GLO.W_VAC = 1;
         novelties({{"0020", 3, 0}});
       },
       june(1), june(15), {}, false},
      {"several spells, none in the queue",
       {{"DiasVac", "S"}, {"RestVac", "N"}},
       [] { GLO.W_VAC = 9; },
       june(1), june(15), {}, false},
      {"retired on the 20th",
       {{"Rev_Retiro", "S"}},
       [] {
         EMP.ESTADO = "R";
         EMP.F_RETIRO = june(20);
         period(june(1), june(30));
       },
       june(1), june(20), {june(7), june(14)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"TiposdeDias", "D"}});
    vars(c.vars);
    if (c.setup) c.setup();
    Lq030Module m;
    m.run();
    if (c.posted) {
      EXPECT_EQ(static_cast<rt::Day>(m.FchIni_d), c.from);
      EXPECT_EQ(static_cast<rt::Day>(m.FchFnl_d), c.to);
    }
    EXPECT_EQ(listed(m), c.days);
    EXPECT_EQ(!movementsOf({"0020"}).empty(), c.posted);
  }
}

// The vacation records cannot be read: nothing is posted; on the desktop a stop box with the
// statement, under the web front one trace row " error ..." instead.
TEST_F(Lq030End, VacationRecordsUnreadable) {
  const std::string statement = "SELECT VAC.CNSVAC FROM VAC  WHERE  VAC.EMPLEADO  = 'E1'";
  for (bool web : {false, true}) {
    SCOPED_TRACE(web ? "web front" : "desktop");
    startOver();
    vars({{"TiposdeDias", "D"}, {"DiasVac", "S"}});
    GLO.W_VAC = 3;
    GLO.F_SAL_R = may(20);
    GLO.F_REG_R = june(12);
    test::exec("DROP TABLE VAC");
    SYF.PROCESO_WEB = web ? "Kova.exe" : "";
    rt::ScriptedUi ui;
    {
      rt::ScopedHostUi installed(ui);
      LQ030();
    }
    SYF.PROCESO_WEB = "";
    EXPECT_TRUE(movementsOf({"0020"}).empty());
    EXPECT_EQ(traced(" LQ030 No Liquidado por ERROR DE LECTURA Para E1 Concepto 0020"), 1);
    int errorRows = 0;
    for (const std::string& row : traceRows())
      if (row.rfind(" error ", 0) == 0 && row.find(statement) != std::string::npos) ++errorRows;
    if (web) {
      EXPECT_TRUE(ui.boxes.empty());
      EXPECT_EQ(errorRows, 1);
    } else {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_NE(ui.boxes[0].text.find(statement), std::string::npos);
      EXPECT_EQ(errorRows, 0);
    }
  }
}

// The statements as the procedure builds them, before the dialect translation: every value a
// literal, the dates in the picture of GLO:FORMATFECHA.
TEST_F(Lq030End, Statements) {
  struct Case {
    const char* name;
    std::function<void(Lq030Module&)> run;
    std::string want;
  };
  const std::string employee =
      " FROM MLQ  WHERE  MLQ.TIPO_NOM = 'M' AND  MLQ.CLASE_NOM = 'N' AND  MLQ.EMPLEADO = 'E1' AND ";
  const std::vector<Case> cases{
      {"days already paid",
       [](Lq030Module& m) {
         m.TBC.AGRDOMTRAB = "G'1";
         m.BUSCAR_PAGO_MLQ(june(7));
       },
       "SELECT SUM(MLQ.VALOR)" + employee +
           " MLQ.F_LIQ = '20260607' AND  MLQ.CONCEPTO IN (SELECT CONCEPTO FROM CAD WHERE "
           "AGRUPACION = 'G''1' )"},
      {"labour of a day",
       [](Lq030Module& m) {
         m.TBC.AGRUPLABOR = "LAB";
         m.LOC.FINI = june(1);
         m.LOC.FFIN = june(6);
         m.SUMARIZA_LABOR();
       },
       "SELECT *" + employee +
           " MLQ.F_LIQ BETWEEN '20260601' AND '20260606' AND  MLQ.CONCEPTO IN (SELECT CONCEPTO "
           "FROM CAD WHERE AGRUPACION = 'LAB' )  ORDER BY MLQ.VALOR DESC"},
      {"labour of a week",
       [](Lq030Module& m) {
         m.TBC.AGRUPLABOR = "LAB";
         m.LOC.FINI = june(1);
         m.LOC.FFIN = june(6);
         m.CARGAR_LABOR();
       },
       "SELECT *" + employee +
           " MLQ.F_LIQ BETWEEN '20260601' AND '20260606' AND  MLQ.CONCEPTO IN (SELECT CONCEPTO "
           "FROM CAD WHERE AGRUPACION = 'LAB' )  ORDER BY MLQ.VALOR DESC"},
      {"Sunday postings of a concept",
       [](Lq030Module& m) {
         m.TBC.CPTDOM = "0030";
         m.LOC.FECHA_DOM = june(7);
         m.DOMINGO_VALOR();
       },
       "SELECT MLQ.CCOSTO,SUM(MLQ.HORAS),SUM(MLQ.VALOR)" + employee +
           " MLQ.F_LIQ = '20260607' AND  MLQ.CONCEPTO IN ('0030' )  GROUP BY MLQ.CCOSTO"},
      {"Sunday postings of a grouping",
       [](Lq030Module& m) {
         m.TBC.CPTDOM = "0030";
         m.TBC.PORAGRUPA = "S";
         m.LOC.FECHA_DOM = june(7);
         m.DOMINGO_VALOR();
       },
       "SELECT MLQ.CCOSTO,SUM(MLQ.HORAS),SUM(MLQ.VALOR)" + employee +
           " MLQ.F_LIQ = '20260607' AND  MLQ.CONCEPTO IN (SELECT CONCEPTO FROM CAD WHERE "
           "AGRUPACION = '0030' ) GROUP BY MLQ.CCOSTO"},
      {"members of a grouping",
       [](Lq030Module& m) {
         m.LOC.AGRUPACION = "GS";
         m.CARGA_CAD();
       },
       "SELECT * FROM CAD  WHERE  CAD.AGRUPACION = 'GS' ORDER BY CAD.CONCEPTO"},
      {"vacation records", [](Lq030Module& m) { m.VAC_SUS(); },
       "SELECT VAC.CNSVAC FROM VAC  WHERE  VAC.EMPLEADO  = 'E1' ORDER BY VAC.ANO,VAC.CNS"},
      {"agreement changes",
       [](Lq030Module& m) {
         m.TBC.ESTRUCCNV = "CONV";
         m.BUSCAMB_DTRV();
       },
       "SELECT * FROM DTRV WHERE DTRV.ENTIDAD = 'EMP' AND DTRV.CODIGOENTIDAD = 'E1' AND "
       "DTRV.INDICE = 'CONV' ORDER BY DTRV.FCAMBIO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lq030Module m;
    c.run(m);
    EXPECT_EQ(rt::trim(m.LOC.FILTRADO.raw()), c.want);
    EXPECT_FALSE(m.guard_.blocked());  // the statement ran
  }
}

}  // namespace
}  // namespace tobra::concepts::lq030_detail
