// The transport subsidy of an employee hired and retired in one month, through the command on
// the demo company: the run's retirement control ends the month on the retirement date, and the
// subsidy pays the days between the hiring and the retirement once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/command.h"
#include "host/host_support.h"

namespace tobra::host {
namespace {

namespace fs = std::filesystem;
using test::command;
using test::query;
using test::writeFile;

// 1090, monthly payroll 01/MEN, 3,000,000 a month (below the cap of two minimum salaries,
// 3,501,810), hired on 5 March 2026 and retired on 24 March 2026. The demo's 0050: the 30-day
// month ("TpOrdinario" "MC") less the days before the hiring (1..4 March, 4 days), ended at the
// retirement (25..30 March are not paid): 5..24 March = 20 days of 249,095 / 30 =
// 166,063.33 -> 166,063. Taking the days after the retirement off twice paid 14 days (116,244).
TEST(TransportHireAndRetire, PaysTheDaysBetweenThemOnce) {
  const fs::path dir =
      fs::temp_directory_path() / ("tobra-transport-test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string db = (dir / "demo.db").string();
  ASSERT_EQ(command({"demo", "--db", db}).status, kExitDone);
  const std::string more = (dir / "90-hire-and-retire.sql").string();
  writeFile(more,
            "INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, SEXO, TIPO_NOM, CLASE_NOM, CCOSTO, AREA,\n"
            "  DPTO, OFICIO, ESTADO, F_INGRESO, F_ANTIGUEDAD, F_RETIRO, TP_CONTR, CLASE_VAC,\n"
            "  IND_P_LIQ) VALUES ('1090', 'NAVARRO PAZ', 'ELENA', 'F', '01', 'MEN', '200',\n"
            "  'PRO', 'CALIDAD', 'ANALISTA', 'R', '20260305', '20260305', '20260324', 'F',\n"
            "  'MEN', '');\n"
            "INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM, TPSALARIO, COD_MOTIVO)\n"
            "  VALUES ('1090', '20260305', 3000000, '01', 'F', 'IN');\n"
            // A retired employee is walked when he has a novelty in the period: 2 overtime hours.
            "INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO,\n"
            "  OPERACION, HORAS, F_NOVEDAD, CCOSTO) VALUES ('01', 'MEN', '2026', '03', '01',\n"
            "  '1090', '0010', '1', 2, '20260310', '200');\n");
  const test::Result load = command({"load", "--db", db, more});
  ASSERT_EQ(load.status, kExitDone) << load.err;
  const test::Result run = command({"run", "--db", db, "--type", "01", "--class", "MEN", "--year",
                                    "2026", "--month", "3", "--period", "1", "--yes"});
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_EQ(query(db, "SELECT CAST(ROUND(VALOR) AS INTEGER) FROM MLQ WHERE EMPLEADO = '1090' "
                      "AND CONCEPTO = '0050'"),
            (std::vector<std::string>{"166063"}));
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace tobra::host
