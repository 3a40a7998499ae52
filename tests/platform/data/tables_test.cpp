// The employee master EMP and the withholding detail rows MEFT: the columns of the created
// tables, their keys, and a round trip of each record buffer through the database.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/tables/emp.h"
#include "platform/data/tables/meft.h"
#include "support/db_fixture.h"

namespace tobra {
namespace {

using data::Kind;

// Splitting on white space makes the blank at the end of each literal in the lists below matter:
// the compiler joins neighbouring literals with nothing between them, so "TURNO " and "HORARIO"
// without that blank would give one name, TURNOHORARIO. Runs of blanks add no empty entries, and
// an empty string gives an empty list.
std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> r;
  for (std::string w; in >> w;) r.push_back(w);
  return r;
}

// Employee master fields in record order.
const std::vector<std::string> kEmpColumns = words(
    "EMPLEADO APELLIDO NOMBRE SEXO F_INGRESO F_ANTIGUEDAD AREA OFICIO TIPO_NOM CLASE_NOM TURNO "
    "HORARIO REL_LABORAL REL_SINDICAL GRUPO SUBGRUPO PROCEDIMTO PORC_RFTE DOCTO_IDENT CLASE_DOCTO "
    "EXPEDIDO_EN FORMAPAGO BANCO SUCURSAL CTA_BCO TIPO_CTA PROP_CTA BANCO_G SUCURSAL_G CTA_BCO_G "
    "DPTO CCOSTO ESTADO F_NACE P_CARGO NRO_HIJOS F_RETIRO EST_CIVIL F_ULT_SALAR IND_P_LIQ "
    "IND_RETROACT CES_SIGRAV CES_NOGRAV F_JUBILADO TP_CONTR F_VCMT_CONTR GRUPO_RH F_ULT_RETIRO "
    "F_VAC FACT_PREST JORNADA N_HRS_P CLASE_VAC TERCERO DIAS_PRUEBA FCH_L50 CDG_CCF EST_SBF "
    "SLD_CCF DIRECCION TELEFONO EXTENSION CIUDAD BARRIO LIBRETA DISTRITO CLASE CARNET_EMPR "
    "UBICACION NIVEL SECCION SUC_CIA VAR_TRA_01 VAR_TRA_02 VAR_TRA_03 VAR_TRA_04 VAR_TRA_05 "
    "VAR_TRA_06 VAR_TRA_07 VAR_TRA_08 VAR_TRA_09 VAR_TRA_10 CDGCIA CIUDAD_N CLASE_EMP E_MAIL "
    "CELULAR TELE_OFC DIR_OFC IDEMPLEADOOR NACIONALIDAD DIVISION SUBDIVISION PROYECTO "
    "TIPO_COTIZANTE CIUDAD_TRABAJA PRODUCTO IDPROFESION FINGRVAC JEFE_INMEDIATO IND_ARP EQUIPO "
    "PERFIL LABOR CELULAR2 E_MAIL2 EST_ACT USUARIO CNSHSL FCH_MDF NROCONTRATO CNSCDOC DV "
    "NIVEL_EDU ESTRACTO_SOCIO_ECO ALTORIESGOPENSION");

// Withholding detail columns in order.
const std::vector<std::string> kMeftColumns = words(
    "CNSMEFT TIPO_NOM CLASE_NOM ANO MES PERIODO EMPLEADO CONCEPTO PROCEDIMIENTO PORCENTAJE "
    "TIPO_RET AGRUP_HRS AGRUP_ORD AGRUP_SBR AGRUP_EXT AGRUP_LEG AGRUP_BON AGRUP_SALBON AGRUP_DED "
    "AGRUP_RETEXE BASE_HRS BASE_ORD BASE_SBR BASE_EXT BASE_LEG BASE_BON BASE_SALBON BASE_DED "
    "BASE_RETEXE BONOS_APLIC DEDUCCION RENTA_EXCENTA RENTA_APLICADA SALUD_OBLIG VAR_VIVIENDA "
    "VAR_SALUD_PREP VAR_DEPENDIENTE DECLARANTE CAT_EMPLEADO VAR_01 VAR_02 VIVIENDA_APLIC "
    "SALUD_PREP_APLI DEPEN_APLIC BONO_APLIC VALOR_VAR1 VALOR_VAR2 BASE1 EXCENTO EXENTO_APLIC "
    "BASE2 BASEUVT RETENCION BASE TARIFA VLRUVT VALOR1 VALOR2 VALOR3 VALOR4 F_LIQ APELLIDO NOMBRE "
    "SEXO F_INGRESO F_ANTIGUEDAD AREA OFICIO TURNO HORARIO REL_LABORAL REL_SINDICAL GRUPO "
    "SUBGRUPO PROCEDIMTO PORC_RFTE DOCTO_IDENT CLASE_DOCTO EXPEDIDO_EN FORMAPAGO BANCO SUCURSAL "
    "CTA_BCO TIPO_CTA PROP_CTA BANCO_G SUCURSAL_G CTA_BCO_G DPTO CCOSTO ESTADO F_NACE P_CARGO "
    "NRO_HIJOS F_RETIRO EST_CIVIL F_ULT_SALAR IND_P_LIQ IND_RETROACT CES_SIGRAV CES_NOGRAV "
    "F_JUBILADO TP_CONTR F_VCMT_CONTR GRUPO_RH F_ULT_RETIRO F_VAC FACT_PREST JORNADA N_HRS_P "
    "CLASE_VAC TERCERO DIAS_PRUEBA FCH_L50 CDG_CCF EST_SBF SLD_CCF DIRECCION TELEFONO EXTENSION "
    "CIUDAD BARRIO LIBRETA DISTRITO CLASE CARNET_EMPR UBICACION NIVEL SECCION SUC_CIA VAR_TRA_01 "
    "VAR_TRA_02 VAR_TRA_03 VAR_TRA_04 VAR_TRA_05 VAR_TRA_06 VAR_TRA_07 VAR_TRA_08 VAR_TRA_09 "
    "VAR_TRA_10 CDGCIA CIUDAD_N CLASE_EMP E_MAIL CELULAR TELE_OFC DIR_OFC IDEMPLEADOOR "
    "NACIONALIDAD DIVISION SUBDIVISION PROYECTO TIPO_COTIZANTE CIUDAD_TRABAJA PRODUCTO "
    "IDPROFESION FINGRVAC JEFE_INMEDIATO IND_ARP EQUIPO PERFIL LABOR CELULAR2 E_MAIL2 EST_ACT "
    "USUARIO CNSHSL FCH_MDF TIPO NROCONTRATO CNSCDOC DV COMPANIA MONEDA TASA CONVENIO CPTCONVENIO "
    "CNSEMPZ EMP_EPS SUC_EPS SER_EPS EMP_AFP SUC_AFP SER_APF EMP_ARL SUC_ARL SER_ARL CODIGO_CT "
    "FONDO PRIMA_VUELO AFV AFC BENEF_PPG BENEF_PAI MOT_RETIRO");

// Compares three views of the same layout: the lists above, the descriptors EMP_desc() and
// MEFT_desc(), and what SQLite reports about the created tables. The catalogue and the stored text
// are read with plain SQL through query(), past the record buffers, so a mistake shared by writing
// and reading a buffer still shows.
class DataTables : public test::DbTest {
 protected:
  // EMP and MEFT are not members of the fixture, so values left in them by one test would reach
  // the next. Clearing them here gives each test empty buffers.
  void SetUp() override {
    test::DbTest::SetUp();
    EMP.clear();
    MEFT.clear();
  }

  struct Column {
    std::string name;
    std::string type;
    bool primaryKey = false;
  };

  // The columns of a created table, as the database reports them.
  static std::vector<Column> columnsOf(const std::string& table) {
    // The rows of table_info are cid, name, type, notnull, dflt_value, pk, hence the places 1, 2
    // and 5. A table SQLite does not know gives no rows rather than an error, so callers see an
    // empty list.
    std::vector<Column> cols;
    auto rows = query("PRAGMA table_info(" + table + ")");
    // pk is 0 outside the primary key and otherwise the column's place in it, counted from 1, so
    // the test is for not 0 rather than for 1.
    for (const auto& r : rows) cols.push_back({r[1].s, r[2].s, r[5].i != 0});
    return cols;
  }

  // Runs one statement on the open connection and collects its rows. A statement that cannot be
  // prepared marks the test as failed and gives no rows, so callers check the row count with
  // ASSERT before they index the result.
  static std::vector<std::vector<data::Value>> query(const std::string& sql) {
    std::vector<std::vector<data::Value>> rows;
    std::string error;
    int number = 0;
    auto st = data::connection()->prepare(sql, error, number);
    if (!st) {
      // The ASSERT macros return without a value and cannot stand in a function that returns one;
      // ADD_FAILURE records the failure and leaves the return to the next line.
      ADD_FAILURE() << sql << ": " << error;
      return rows;
    }
    while (st->step() == data::StepResult::Row) {
      std::vector<data::Value> row;
      // The values are taken before the next step, which moves the statement on to another row.
      for (int c = 0; c < st->columnCount(); ++c) row.push_back(st->column(c));
      rows.push_back(std::move(row));
    }
    return rows;
  }

  // Keeps the names in table order, so that one comparison with an expected list covers a missing,
  // an extra and a moved column.
  static std::vector<std::string> names(const std::vector<Column>& cols) {
    std::vector<std::string> r;
    for (const auto& c : cols) r.push_back(c.name);
    return r;
  }
};

TEST_F(DataTables, EmpIsCreatedWithEveryMasterFieldInRecordOrder) {
  // 36 fields the payroll reads plus 80 more of the master record.
  ASSERT_EQ(kEmpColumns.size(), 116u);
  EXPECT_EQ(names(columnsOf("EMP")), kEmpColumns);
  // The descriptor is counted apart from the database: the line above only shows what was created.
  EXPECT_EQ(EMP_desc().fields.size(), 116u);
}

TEST_F(DataTables, MeftIsCreatedWithItsColumnsInOrder) {
  // Checks the list itself first, so that a name lost while editing it is reported as such and not
  // as a fault of the table.
  ASSERT_EQ(kMeftColumns.size(), 195u);
  auto cols = columnsOf("MEFT");
  EXPECT_EQ(names(cols), kMeftColumns);
  // The row number is the table's primary key; no other column is part of it.
  ASSERT_FALSE(cols.empty());
  EXPECT_TRUE(cols[0].primaryKey);
  for (std::size_t i = 1; i < cols.size(); ++i) EXPECT_FALSE(cols[i].primaryKey) << cols[i].name;
}

// Each case is checked on both sides: kind and width in the descriptor, the declared type in the
// created table.
TEST_F(DataTables, FieldKindsAndWidths) {
  struct Case {
    const char* table;
    const char* field;
    Kind kind;
    // Characters kept by a Text field; the other kinds carry 0.
    int width;
    // Several kinds share a type: Date and DateTime are stored as TEXT, and Byte, Short, Long and
    // RowNum as INTEGER. The type alone therefore does not tell the kind.
    const char* sqlType;
  };
  const std::vector<Case> cases = {
      {"EMP", "EMPLEADO", Kind::Text, 20, "TEXT"},
      {"EMP", "APELLIDO", Kind::Text, 160, "TEXT"},
      {"EMP", "ESTADO", Kind::Text, 1, "TEXT"},
      {"EMP", "F_ANTIGUEDAD", Kind::Date, 0, "TEXT"},
      {"EMP", "FACT_PREST", Kind::Real, 0, "REAL"},
      {"EMP", "P_CARGO", Kind::Short, 0, "INTEGER"},
      {"EMP", "DIAS_PRUEBA", Kind::Long, 0, "INTEGER"},
      {"EMP", "FCH_MDF", Kind::DateTime, 0, "TEXT"},
      {"EMP", "E_MAIL", Kind::Text, 255, "TEXT"},
      {"EMP", "CELULAR", Kind::Text, 34, "TEXT"},
      {"EMP", "ALTORIESGOPENSION", Kind::Byte, 0, "INTEGER"},
      {"MEFT", "CNSMEFT", Kind::RowNum, 0, "INTEGER"},
      {"MEFT", "ANO", Kind::Text, 4, "TEXT"},
      {"MEFT", "PORCENTAJE", Kind::Real, 0, "REAL"},
      {"MEFT", "DECLARANTE", Kind::Long, 0, "INTEGER"},
      {"MEFT", "F_LIQ", Kind::DateTime, 0, "TEXT"},
      {"MEFT", "F_INGRESO", Kind::Date, 0, "TEXT"},
      {"MEFT", "NRO_HIJOS", Kind::Short, 0, "INTEGER"},
      // The detail keeps the mobile numbers in 35 characters (the master in 34).
      {"MEFT", "CELULAR", Kind::Text, 35, "TEXT"},
      {"MEFT", "CELULAR2", Kind::Text, 35, "TEXT"},
      {"MEFT", "TIPO", Kind::Text, 20, "TEXT"},
      {"MEFT", "CPTCONVENIO", Kind::Text, 30, "TEXT"},
      {"MEFT", "MOT_RETIRO", Kind::Text, 2, "TEXT"},
  };
  // Read once per table, before the loop, since many cases share a table.
  const auto empCols = columnsOf("EMP");
  const auto meftCols = columnsOf("MEFT");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.field);
    const bool emp = std::string(c.table) == "EMP";
    const data::TableDesc& d = emp ? EMP_desc() : MEFT_desc();
    const auto& cols = emp ? empCols : meftCols;
    // One index serves both the descriptor's fields and the table's columns, so the two must stand
    // in the same order. An unknown name gives a negative index, which must stop the test here, as
    // the casts below would turn it into a huge one.
    int i = d.fieldIndex(c.field);
    ASSERT_GE(i, 0);
    EXPECT_EQ(d.fields[static_cast<std::size_t>(i)].kind, c.kind);
    EXPECT_EQ(d.fields[static_cast<std::size_t>(i)].width, c.width);
    // The column list comes from the database and can be shorter than the descriptor, or empty, so
    // its size is checked before it is indexed.
    ASSERT_LT(static_cast<std::size_t>(i), cols.size());
    EXPECT_EQ(cols[static_cast<std::size_t>(i)].type, c.sqlType);
  }
}

// The detail row is filled from the employee record field by field, so each detail column named
// like a master field has that field's kind and width (the mobile numbers one character wider,
// so never cut), and the copied block keeps the master's order (the payroll and employee codes
// stand at the head of the detail row instead).
TEST_F(DataTables, MeftCopiesTheMasterFieldsWithTheirLayout) {
  const auto& emp = EMP_desc();
  const auto& meft = MEFT_desc();
  std::vector<std::string> copied;
  // Walks the detail row in its own order, so copied ends up with the shared names as they stand
  // in MEFT.
  for (const auto& f : meft.fields) {
    int i = emp.fieldIndex(f.name);
    // Fields of the detail alone, such as CNSMEFT or RETENCION, have no counterpart to compare
    // with.
    if (i < 0) continue;
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.kind, emp.fields[static_cast<std::size_t>(i)].kind);
    const bool phone = f.name == "CELULAR" || f.name == "CELULAR2";
    // For CELULAR the master has 34, so 35 is expected here; for a field that is not a phone the
    // widths must be equal.
    EXPECT_EQ(f.width, emp.fields[static_cast<std::size_t>(i)].width + (phone ? 1 : 0));
    copied.push_back(f.name);
  }
  // The sets only serve the lookup below. The order of these three is given by the start of
  // expected, which follows the detail: there EMPLEADO comes after the payroll codes, while in the
  // master it is the first field.
  const std::set<std::string> atHead = {"TIPO_NOM", "CLASE_NOM", "EMPLEADO"};
  // The master's last three fields, which have no column in the detail. A field added to the
  // master must get a detail column or be named here, or the final comparison fails.
  const std::set<std::string> notCopied = {"NIVEL_EDU", "ESTRACTO_SOCIO_ECO", "ALTORIESGOPENSION"};
  std::vector<std::string> expected = {"TIPO_NOM", "CLASE_NOM", "EMPLEADO"};
  // Of the 116 master fields, 3 are at the head and 3 are not copied, so 110 are added here and
  // expected holds 113 names.
  for (const auto& f : emp.fields)
    if (!atHead.count(f.name) && !notCopied.count(f.name)) expected.push_back(f.name);
  EXPECT_EQ(copied, expected);
}

TEST_F(DataTables, EmpHasTheUniqueEmployeeKeyAndMeftOneOnTheEmployee) {
  // The unique employee key, and a key of our own in the selection's order.
  ASSERT_EQ(EMP_desc().keys.size(), 2u);
  const data::KeyDesc& k = EMP.EMPLLAVE.desc();
  EXPECT_EQ(k.name, "EMPLLAVE");
  EXPECT_TRUE(k.unique);
  // A key holds positions in the descriptor's fields, not names, so the expected value is looked
  // up by name and stays right if the record order changes.
  EXPECT_EQ(k.fields, std::vector<int>{EMP_desc().fieldIndex("EMPLEADO")});
  const data::KeyDesc& order = EMP.EMPNOMINA.desc();
  EXPECT_FALSE(order.unique);
  // The order of the parts counts. EMPLEADO comes last and, being unique, settles the order of
  // employees with the same surname in one payroll.
  EXPECT_EQ(order.fields,
            (std::vector<int>{EMP_desc().fieldIndex("TIPO_NOM"), EMP_desc().fieldIndex("CLASE_NOM"),
                              EMP_desc().fieldIndex("APELLIDO"), EMP_desc().fieldIndex("EMPLEADO")}));
  // MEFT has no key of its documented layout; ours is on the employee and his period (not
  // unique: one row per concept of the period).
  ASSERT_EQ(MEFT_desc().keys.size(), 1u);
  EXPECT_FALSE(MEFT_desc().keys[0].unique);
  EXPECT_EQ(MEFT_desc().keys[0].fields,
            (std::vector<int>{MEFT_desc().fieldIndex("EMPLEADO"), MEFT_desc().fieldIndex("TIPO_NOM"),
                              MEFT_desc().fieldIndex("CLASE_NOM"), MEFT_desc().fieldIndex("ANO"),
                              MEFT_desc().fieldIndex("MES"), MEFT_desc().fieldIndex("PERIODO")}));

  // PRAGMA index_list: seq, name, unique, origin, partial.
  auto empIndexes = query("PRAGMA index_list(EMP)");
  ASSERT_EQ(empIndexes.size(), 2u);
  // A set, because the order in which SQLite lists the indexes does not matter here. The number
  // beside each name is its unique flag.
  std::set<std::pair<std::string, long long>> byName;
  for (const auto& row : empIndexes) byName.insert({row[1].s, row[2].i});
  // An index is named after its table and key: EMP and EMPLLAVE give EMP_EMPLLAVE.
  EXPECT_EQ(byName, (std::set<std::pair<std::string, long long>>{{"EMP_EMPLLAVE", 1},
                                                                  {"EMP_EMPNOMINA", 0}}));
  auto meftIndexes = query("PRAGMA index_list(MEFT)");
  // The primary key CNSMEFT adds no entry: an INTEGER primary key is SQLite's own row id and needs
  // no index.
  ASSERT_EQ(meftIndexes.size(), 1u);
  EXPECT_EQ(meftIndexes[0][1].s, "MEFT_MEFTEMPLEADO");
  EXPECT_EQ(meftIndexes[0][2].i, 0);

  EMP.EMPLEADO = "1001";
  ASSERT_EQ(EMP.add(), data::kNoError);
  // Empties the buffer only; the row just added stays in the table and makes the next add a
  // duplicate.
  EMP.clear();
  EMP.EMPLEADO = "1001";
  EMP.NOMBRE = "OTRO";
  // Another NOMBRE does not help, since EMPLLAVE is on EMPLEADO alone. The count below shows that
  // the refused row was not stored.
  EXPECT_EQ(EMP.add(), data::kDuplicateKey);
  EXPECT_EQ(EMP.records(), 1);
}

TEST_F(DataTables, EmpRoundTripByEmployeeKey) {
  const std::string phone40(40, '7');  // cut to the field's 34 characters
  // 250 characters and the 5 of "@x.co" make 255, which must come back uncut.
  const std::string mail255 = std::string(250, 'm') + "@x.co";
  EMP.EMPLEADO = "1001";
  EMP.APELLIDO = "PÉREZ GÓMEZ";
  EMP.TIPO_NOM = "NOM";
  EMP.ESTADO = "RX";  // one character kept: "R"
  // The arguments are month, day, year: this is 1 March 2020, stored as 20200301.
  EMP.F_ANTIGUEDAD = rt::date(3, 1, 2020);
  EMP.FACT_PREST = 1.25;
  EMP.P_CARGO = -2;
  EMP.NRO_HIJOS = 3;
  EMP.DIAS_PRUEBA = 60;
  // Has no exact binary form, but SQLite keeps a REAL as an 8-byte double, so the number read back
  // is the same double as the literal and can be compared with EXPECT_EQ.
  EMP.VAR_TRA_10 = 1234567.89;
  EMP.CELULAR = phone40;
  EMP.E_MAIL2 = mail255;
  EMP.FCH_MDF = {rt::date(4, 15, 2023), rt::makeTime(8, 30, 0)};
  EMP.ALTORIESGOPENSION = 1;
  ASSERT_EQ(EMP.add(), data::kNoError);

  // A second employee, so the fetch has to pick the right one.
  EMP.clear();
  EMP.EMPLEADO = "1002";
  EMP.APELLIDO = "RUIZ";
  EMP.FACT_PREST = 2.0;
  // The largest value of a byte. Read back as 255 and not as -1, it shows that the field has no
  // sign.
  EMP.ALTORIESGOPENSION = 255;
  ASSERT_EQ(EMP.add(), data::kNoError);

  // The buffer still holds the second employee. It is emptied and given only the key, so what is
  // checked after the get has come from the database.
  EMP.clear();
  EMP.EMPLEADO = "1001";
  ASSERT_EQ(EMP.get(EMP.EMPLLAVE), data::kNoError);
  EXPECT_EQ(EMP.EMPLEADO.str(), "1001");
  EXPECT_EQ(EMP.APELLIDO.str(), "PÉREZ GÓMEZ");
  EXPECT_EQ(EMP.TIPO_NOM.str(), "NOM");
  EXPECT_EQ(EMP.ESTADO.str(), "R");
  EXPECT_EQ(EMP.F_ANTIGUEDAD, rt::date(3, 1, 2020));
  EXPECT_EQ(EMP.FACT_PREST, 1.25);
  EXPECT_EQ(EMP.P_CARGO, -2);
  EXPECT_EQ(EMP.NRO_HIJOS, 3);
  EXPECT_EQ(EMP.DIAS_PRUEBA, 60);
  EXPECT_EQ(EMP.VAR_TRA_10, 1234567.89);
  EXPECT_EQ(EMP.CELULAR.str(), std::string(34, '7'));
  EXPECT_EQ(EMP.E_MAIL2.str(), mail255);
  EXPECT_EQ(EMP.FCH_MDF.date, rt::date(4, 15, 2023));
  EXPECT_EQ(EMP.FCH_MDF.time, rt::makeTime(8, 30, 0));
  EXPECT_EQ(EMP.ALTORIESGOPENSION, 1);
  // Fields never filled read back empty.
  EXPECT_TRUE(EMP.NOMBRE.blank());
  // An empty date is 0 in the buffer and NULL in the table, as the stored row below shows.
  EXPECT_EQ(EMP.F_RETIRO, 0);
  EXPECT_EQ(EMP.CES_SIGRAV, 0.0);

  // Dates are stored as 'YYYYMMDD', a date and time as 'YYYYMMDD HH:MM:SS.cc'.
  auto stored = query("SELECT F_ANTIGUEDAD, FCH_MDF, F_RETIRO FROM EMP WHERE EMPLEADO = '1001'");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0][0].s, "20200301");
  EXPECT_EQ(stored[0][1].s, "20230415 08:30:00.00");
  EXPECT_TRUE(stored[0][2].isNull());

  EMP.clear();
  EMP.EMPLEADO = "1002";
  ASSERT_EQ(EMP.get(EMP.EMPLLAVE), data::kNoError);
  EXPECT_EQ(EMP.APELLIDO.str(), "RUIZ");
  EXPECT_EQ(EMP.ALTORIESGOPENSION, 255);

  EMP.clear();
  EMP.EMPLEADO = "9999";
  EXPECT_EQ(EMP.get(EMP.EMPLLAVE), data::kRecordNotFound);
}

TEST_F(DataTables, MeftRoundTripNumbersTheRowsAndReadsThemBackBySql) {
  // First detail row; CNSMEFT left at 0 so the database numbers it.
  MEFT.TIPO_NOM = "NOM";
  MEFT.CLASE_NOM = "QUIN";
  MEFT.ANO = "2024";
  MEFT.MES = "01";
  MEFT.PERIODO = "02";
  MEFT.EMPLEADO = "1001";
  MEFT.CONCEPTO = "RF01";
  MEFT.TIPO_RET = "ORDINARIA";
  MEFT.BASE_ORD = 4500000.5;
  MEFT.RETENCION = 123000;
  MEFT.TARIFA = 19;
  MEFT.DECLARANTE = 1;
  MEFT.F_LIQ = {rt::date(1, 31, 2024), 0};
  MEFT.F_INGRESO = rt::date(7, 1, 2015);
  MEFT.P_CARGO = 2;
  MEFT.CELULAR = "3001234567";
  // The fourth argument of makeTime is hundredths of a second; the times given without it are
  // stored with .00.
  MEFT.FCH_MDF = {rt::date(12, 24, 2023), rt::makeTime(23, 59, 59, 99)};
  MEFT.TIPO = "MLQ";
  MEFT.BENEF_PPG = 0.75;
  MEFT.MOT_RETIRO = "ZZ";
  ASSERT_EQ(MEFT.add(), data::kNoError);
  EXPECT_EQ(MEFT.CNSMEFT, 1);  // the number given is left in the buffer

  // Also puts CNSMEFT back to 0, which asks the database for a new number; otherwise the buffer
  // would still carry the 1 of the first row.
  MEFT.clear();
  MEFT.EMPLEADO = "1002";
  MEFT.RETENCION = 0;  // a withholding of 0 still leaves its row
  ASSERT_EQ(MEFT.add(), data::kNoError);
  EXPECT_EQ(MEFT.CNSMEFT, 2);
  EXPECT_EQ(MEFT.records(), 2);

  MEFT.clear();
  // Running the statement and reading a row are separate steps: next() brings the row into the
  // buffer, so the fields are checked only after it.
  ASSERT_EQ(MEFT.sql("SELECT * FROM MEFT WHERE EMPLEADO = '1001'"), data::kNoError);
  ASSERT_EQ(MEFT.next(), data::kNoError);
  EXPECT_EQ(MEFT.CNSMEFT, 1);
  EXPECT_EQ(MEFT.TIPO_NOM.str(), "NOM");
  EXPECT_EQ(MEFT.CLASE_NOM.str(), "QUIN");
  EXPECT_EQ(MEFT.ANO.str(), "2024");
  EXPECT_EQ(MEFT.MES.str(), "01");
  EXPECT_EQ(MEFT.PERIODO.str(), "02");
  EXPECT_EQ(MEFT.EMPLEADO.str(), "1001");
  EXPECT_EQ(MEFT.CONCEPTO.str(), "RF01");
  EXPECT_EQ(MEFT.TIPO_RET.str(), "ORDINARIA");
  EXPECT_EQ(MEFT.BASE_ORD, 4500000.5);
  EXPECT_EQ(MEFT.RETENCION, 123000.0);
  EXPECT_EQ(MEFT.TARIFA, 19.0);
  EXPECT_EQ(MEFT.DECLARANTE, 1);
  EXPECT_EQ(MEFT.F_LIQ.date, rt::date(1, 31, 2024));
  EXPECT_EQ(MEFT.F_LIQ.time, 0);
  EXPECT_EQ(MEFT.F_INGRESO, rt::date(7, 1, 2015));
  EXPECT_EQ(MEFT.P_CARGO, 2);
  EXPECT_EQ(MEFT.CELULAR.str(), "3001234567");
  EXPECT_EQ(MEFT.FCH_MDF.date, rt::date(12, 24, 2023));
  EXPECT_EQ(MEFT.FCH_MDF.time, rt::makeTime(23, 59, 59, 99));
  EXPECT_EQ(MEFT.TIPO.str(), "MLQ");
  EXPECT_EQ(MEFT.BENEF_PPG, 0.75);
  EXPECT_EQ(MEFT.MOT_RETIRO.str(), "ZZ");
  // Columns neither writer fills keep the cleared value.
  EXPECT_EQ(MEFT.CAT_EMPLEADO, 0);
  EXPECT_TRUE(MEFT.CPTCONVENIO.blank());
  EXPECT_EQ(MEFT.AFC, 0.0);
  EXPECT_EQ(MEFT.NRO_HIJOS, 0);
  // The row of 1002 does not match the statement, so the second call finds the end of the result.
  // That is told by another code than the kRecordNotFound of a get by key.
  EXPECT_EQ(MEFT.next(), data::kNoCurrentRecord);

  // The run date is stored as a plain date (time 0 adds nothing), the change moment with its
  // time: 23:59:59 and 99 hundredths.
  auto stored = query("SELECT F_LIQ, FCH_MDF FROM MEFT WHERE CNSMEFT = 1");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0][0].s, "20240131");
  EXPECT_EQ(stored[0][1].s, "20231224 23:59:59.99");

  MEFT.clear();
  ASSERT_EQ(MEFT.sql("SELECT * FROM MEFT WHERE CNSMEFT = 2"), data::kNoError);
  // The success of this call is what shows that the row exists: a cleared buffer holds a RETENCION
  // of 0 as well.
  ASSERT_EQ(MEFT.next(), data::kNoError);
  EXPECT_EQ(MEFT.EMPLEADO.str(), "1002");
  EXPECT_EQ(MEFT.RETENCION, 0.0);
  EXPECT_TRUE(MEFT.TIPO_NOM.blank());
}

}  // namespace
}  // namespace tobra
