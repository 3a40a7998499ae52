// LQ030 writing its movement rows itself: Sundays paid from the week's labour ("ControlSemLab"
// "S"), holidays paid from a Sunday's postings ("F"), the procedure's own writer and the reads
// that fail.
#include <functional>

#include "concepts/sundays/lq030_fixture.h"

#include "platform/runtime/ui.h"

namespace tobra::concepts::lq030_detail {
namespace {

using Mv = test::WantedMovement;

// A posted movement with its cost centre.
struct Row {
  std::string concepto;
  std::string ccosto;
  double horas = 0;
  double valor = 0;
  rt::Day fecha = 0;
  bool operator==(const Row&) const = default;
};

class Lq030Rows : public Lq030Test {
 protected:
  // The rows of the given concepts, in posting order, values to the cent.
  static std::vector<Row> rowsOf(const std::vector<std::string>& concepts) {
    std::vector<Row> out;
    MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      for (const std::string& c : concepts)
        if (reader.CONCEPTO.trim() == c)
          out.push_back({c, reader.CCOSTO.trim(), rt::roundTo(reader.HORAS, 0.01),
                         rt::roundTo(reader.VALOR, 0.01), reader.F_LIQ.date});
    return out;
  }

  // The labour of the week before Sunday 7 June: 600 over the six days, 400 in cost centre 400
  // (Monday to Thursday) and 200 in cost centre 200 (Friday, Saturday); 100 on the Sunday itself
  // in cost centre 400. Labour postings are of concept 0100, in the grouping LAB.
  static void labourWeek(int days = 6) {
    member("LAB", "0100");
    for (int d = 1; d <= days; ++d) posted("0100", june(d), 100, d <= 4 ? "400" : "200");
    posted("0100", june(7), 100, "400");
  }
};

// The Sunday of 7 June from the week's labour, with the worked Sunday under 0026 at 75 %:
// 100 x 0.75 = 75; the week is worth 600 + 75 + 100 = 775 over 6 days + 1 = 110.71 a day, split
// over the cost centres. With ContarLabor "S" the 175 is first spread over both cost centres
// (487.5 and 287.5 of 775): 69.64 and 41.07, adding up to 110.71. Otherwise each cost centre's
// labour is its share of the 775 the day was worked out from (400 and 200 of 775): 57.14 and
// 28.57, adding up to 600 / 7 = 85.71: the worked Sunday is paid under 0026 only.
TEST_F(Lq030Rows, LabourSundays) {
  struct Case {
    const char* contarLabor;
    std::vector<Row> want;
  };
  const std::vector<Case> cases{
      {"S",
       {{"0026", "400", 0, 75, june(7)},
        {"0020", "400", 0, 69.64, june(7)},
        {"0020", "200", 0, 41.07, june(7)}}},
      {"",
       {{"0026", "400", 0, 75, june(7)},
        {"0020", "400", 0, 57.14, june(7)},
        {"0020", "200", 0, 28.57, june(7)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("ContarLabor '") + c.contarLabor + "'");
    startOver();
    period(june(1), june(7));
    labourWeek();
    GLO.TAB_C.Redondeo = "T";
    GLO.W_T_DEV = 1000;
    vars({{"ControlSemLab", "S"}, {"AgrupLabor", "LAB"}, {"CptDomTrab", "0026"},
          {"FactorDomTrab", "75"}, {"ContarLabor", c.contarLabor}});
    LQ030();
    EXPECT_EQ(rowsOf({"0020", "0026"}), c.want);
    double sum = 0;
    for (const Row& r : c.want) sum += r.valor;
    EXPECT_NEAR(GLO.W_T_DEV, 1000 + sum, 1e-6);
    EXPECT_EQ(GLO.QMLQ.records(), 3u);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0020");  // the entry is the concept's own again
  }
}

// ContarLabor "S": every day of the week that is not a holiday needs labour. Five of six:
// the Sunday is not paid, with a trace row whatever the debug settings; with Saturday a
// holiday, five are enough: 500 over 5 days, 100.
TEST_F(Lq030Rows, DaysWorkedOfTheWeek) {
  period(june(1), june(7));
  member("LAB", "0100");
  for (int d = 1; d <= 5; ++d) posted("0100", june(d), 100, "400");
  GLO.TAB_C.Redondeo = "T";
  vars({{"ControlSemLab", "S"}, {"AgrupLabor", "LAB"}, {"ContarLabor", "S"}});
  LQ030();
  EXPECT_TRUE(rowsOf({"0020"}).empty());
  EXPECT_EQ(traced(" El domingo QDIAS:Fecha 07.06.2026 No se paga por dias"), 1);

  startOver();
  period(june(1), june(7));
  member("LAB", "0100");
  for (int d = 1; d <= 5; ++d) posted("0100", june(d), 100, "400");
  dayOff(june(6), "F", "S");
  GLO.TAB_C.Redondeo = "T";
  vars({{"ControlSemLab", "S"}, {"AgrupLabor", "LAB"}, {"ContarLabor", "S"}});
  LQ030();
  EXPECT_EQ(rowsOf({"0020"}), (std::vector<Row>{{"0020", "400", 0, 100, june(7)}}));
}

// TumDomAPE "S": an absence of the grouping in the week loses the Sunday; the worked Sunday's
// row stays. The grouping is the Sunday concept's own, read while the entry holds the worked
// Sunday's concept.
TEST_F(Lq030Rows, LabourSundayLostToAnAbsence) {
  period(june(1), june(7));
  labourWeek();
  test::exec("INSERT INTO APT (AUSENCIA, CONCEPTO) VALUES ('AU', '0090')");
  member("GAP", "0090");
  absence(june(3), 8);
  vars({{"ControlSemLab", "S"}, {"AgrupLabor", "LAB"}, {"CptDomTrab", "0026"},
        {"FactorDomTrab", "75"}, {"TumDomAPE", "S"}, {"AgrupAPE", "GAP"}});
  LQ030();
  EXPECT_EQ(rowsOf({"0020", "0026"}), (std::vector<Row>{{"0026", "400", 0, 75, june(7)}}));
}

// Holidays valued from the postings of concept 0030 on the latest Sunday on or before them, per
// cost centre, dated on that Sunday.
TEST_F(Lq030Rows, HolidaysFromSundayPostings) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::function<void()> setup;
    std::vector<Row> want;
  };
  const std::vector<Case> cases{
      {"the Sunday before the holiday, two cost centres",
       {{"TiposdeDias", "F"}},
       [] {
         posted("0030", june(7), 300, "A", 8);
         posted("0030", june(7), 100, "B", 2);
       },
       {{"0020", "A", 8, 300, june(7)}, {"0020", "B", 2, 100, june(7)}}},
      {"a Sunday without postings: the one before it",
       {{"TiposdeDias", "F"}},
       [] { posted("0030", may(31), 250, "A", 8); },
       {{"0020", "A", 8, 250, may(31)}}},
      {"RevFest: the holiday's own postings",
       {{"TiposdeDias", "F"}, {"RevFest", "S"}},
       [] {
         posted("0030", june(7), 300, "A", 8);
         posted("0030", june(10), 120, "A", 4);
       },
       {{"0020", "A", 4, 120, june(10)}}},
      // By grouping only the day itself counts, at FactorDomTrab, without hours.
      {"by grouping, a Sunday of the types",
       {{"TiposdeDias", "DF"}, {"PorAgrupa", "S"}, {"FactorDomTrab", "150"}},
       [] {
         member("0030", "0031");
         posted("0031", june(14), 300, "A", 8);
       },
       {{"0020", "A", 0, 450, june(14)}}},
      {"an absence on the holiday", {{"TiposdeDias", "F"}, {"DiasLab", "A"}},
       [] {
         posted("0030", june(7), 300, "A", 8);
         absence(june(10), 8);
       },
       {}},
      {"no CPTDOM", {{"TiposdeDias", "F"}}, [] { posted("0030", june(7), 300, "A"); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    period(june(8), june(14));
    vars({{"ControlSemLab", "F"}});
    if (std::string(c.name) != "no CPTDOM") vars({{"CPTDOM", "0030"}});
    vars(c.vars);
    if (c.setup) c.setup();
    LQ030();
    EXPECT_EQ(rowsOf({"0020"}), c.want);
  }
}

// The writer rounds by the concept's rounding code (blank rounds to units) and fills the whole
// row; the total earned and the run's queue of postings grow by the row.
TEST_F(Lq030Rows, WriterRoundingAndRow) {
  struct Case {
    const char* code;
    double want;
  };
  const std::vector<Case> cases{{"+", 1235},   {"P", 1234}, {"T", 1234.56}, {"D", 1230},
                                {"C", 1200},   {"M", 1000}, {"", 1235},     {"S", 1235},
                                {" t ", 1234.56}, {"X", 1234.561}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("code '") + c.code + "'");
    startOver();
    GLO.TAB_C.Redondeo = c.code;
    GLO.W_T_DEV = 100;
    Lq030Module m;
    m.QLAB.FECHA = june(7);
    m.QLAB.CCOSTO = "400";
    GLO.W_VLR_LIQ = 1234.561;
    GLO.W_HRS_LIQ = 2;
    m.O_GRABMVTO();
    EXPECT_NEAR(GLO.W_VLR_LIQ, c.want, 1e-9);
    m.writeRows();
    EXPECT_NEAR(GLO.W_T_DEV, 100 + c.want, 1e-9);
    test::expectMovements({{"0020", 2, c.want, june(7)}});
    ASSERT_EQ(GLO.QMLQ.records(), 1u);
    EXPECT_NEAR(GLO.QMLQ.entries()[0].VALOR, c.want, 1e-9);
  }

  startOver();
  EMP.AREA = "AR1";
  EMP.BANCO = "07";
  GLO.USUARIO = "  NOMINA  ";
  GLO.TAB_C.Prioridad = 30;
  GLO.TAB_C.Cantidad = 1;
  GLO.TAB_C.Acumula = "S";
  GLO.TAB_N.PORCENTAJE = 12;  // the current novelty's, the entry has none
  GLO.MLQBASE = 99;
  Lq030Module m;
  m.QLAB.FECHA = june(7);
  m.QLAB.CCOSTO = "400";
  GLO.W_VLR_LIQ = 10;
  m.O_GRABMVTO();
  m.writeRows();
  MLQ_Table reader;
  ASSERT_EQ(reader.sql("SELECT * FROM MLQ"), data::kNoError);
  ASSERT_EQ(reader.next(), data::kNoError);
  EXPECT_EQ(reader.TIPO_NOM.trim(), "M");
  EXPECT_EQ(reader.CLASE_NOM.trim(), "N");
  EXPECT_EQ(reader.ANO.trim() + reader.MES.trim() + reader.PERIODO.trim(), "20260601");
  EXPECT_EQ(reader.APELLIDO.trim(), "PEREZ");
  EXPECT_EQ(reader.PRIORIDAD, 30);
  EXPECT_DOUBLE_EQ(reader.CANTIDAD, 1);
  EXPECT_EQ(reader.ACUMULA.trim(), "S");
  EXPECT_EQ(reader.TIPO_C.trim(), "1");
  EXPECT_EQ(reader.CCOSTO.trim(), "400");
  EXPECT_EQ(reader.F_LIQ, (data::DateTime{june(7), 0}));
  EXPECT_EQ(reader.AREA.trim(), "AR1");
  EXPECT_EQ(reader.BANCO.trim(), "07");
  EXPECT_EQ(reader.USUARIO.raw(), "NOMINA");
  EXPECT_DOUBLE_EQ(reader.PORCENTAJE, 12);
  EXPECT_DOUBLE_EQ(reader.BASE, 0);
  EXPECT_DOUBLE_EQ(GLO.MLQBASE, 0);
}

// A row that cannot be added: one trace row, and neither the total earned nor the run's queue
// of postings count it.
TEST_F(Lq030Rows, FailedRowAdd) {
  test::exec("CREATE TRIGGER refuse BEFORE INSERT ON MLQ BEGIN SELECT RAISE(ABORT, 'no'); END");
  GLO.W_T_DEV = 100;
  Lq030Module m;
  m.QLAB.FECHA = june(7);
  m.QLAB.CCOSTO = "400";
  GLO.W_VLR_LIQ = 500;
  GLO.W_HRS_LIQ = 8;
  m.O_GRABMVTO();
  m.writeRows();
  EXPECT_DOUBLE_EQ(GLO.W_T_DEV, 100);
  EXPECT_EQ(GLO.QMLQ.records(), 0u);
  EXPECT_EQ(traced(" MLQ:HORAS 8 MLQ:VALOR 500"), 1);
  EXPECT_EQ(traced(" ERROR() "), 1);
}

// A statement that fails never reads as "nothing found": the concept posts nothing, a stop box
// shows the error and the trace says why.
TEST_F(Lq030Rows, FailedReadsPostNothing) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::function<void()> setup;
    rt::Day from, to;
  };
  const std::vector<Case> cases{
      {"labour",
       {{"ControlSemLab", "S"}, {"AgrupLabor", "LAB"}, {"CptDomTrab", "0026"},
        {"FactorDomTrab", "75"}},
       [] { labourWeek(); }, june(1), june(7)},
      {"Sunday postings by grouping",
       {{"ControlSemLab", "F"}, {"CPTDOM", "0030"}, {"TiposdeDias", "D"}, {"PorAgrupa", "S"}},
       [] { posted("0031", june(7), 300, "A"); }, june(1), june(7)},
      {"days already paid",
       {{"TiposdeDias", "D"}, {"ManejaSemAnt", "A"}, {"AgrDomTrab", "GDT"}}, {}, june(8),
       june(14)},
      {"substitution grouping", {{"TiposdeDias", "D"}, {"AgrSustituye", "GS"}}, {}, june(1),
       june(15)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    period(c.from, c.to);
    vars(c.vars);
    if (c.setup) c.setup();
    veks::O_CARGARCAD();  // the groupings in memory, then the table goes
    test::exec("DROP TABLE CAD");
    rt::ScriptedUi ui;
    {
      rt::ScopedHostUi installed(ui);
      LQ030();
    }
    EXPECT_TRUE(rowsOf({"0020", "0026"}).empty());
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_GE(traced(" LQ030 ERROR SQL "), 1);
    EXPECT_EQ(traced(" LQ030 No Liquidado por ERROR DE LECTURA Para E1 Concepto 0020"), 1);
  }
}

}  // namespace
}  // namespace tobra::concepts::lq030_detail
