// The fixture of the hours-based concept tests: the employee, the concept entry and the
// novelties as the per-employee route and the concept loop leave them, and the movements posted.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/salary/lq002/lq002.h"
#include "frame/run_context.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"

namespace tobra::concepts::lq002_test {

// Tests build these by position, so the field order is part of the contract: {"0105", "A", 8, 160}
// reads as concept, cost centre, 8 hours, value 160.
struct Movement {
  std::string concepto;
  std::string ccosto;
  double horas;
  double valor;
};

// One MLQ row with the fields the per-novelty movements carry from their novelty.
struct MovementDetail {
  std::string concepto;
  double horas = 0, valor = 0, base = 0, porcentaje = 0;
  rt::Day fNovedad = 0, fechaInicio = 0, fechaFinal = 0;
  std::string nPrestamo;
};

// One input row for novelties(). The first five fields are given by position and the rest default
// to empty or zero, so a labour needs the shift spelled out before it: {"0105", "A", 2, 0,
// june(5), "", "L1"}.
struct Novelty {
  const char* concepto;
  const char* ccosto;
  double horas;
  double valor;
  rt::Day fecha;
  const char* turno = "";
  const char* labor = "";
  const char* operacion = "";
  double porcentaje = 0;
  rt::Day fechaInicio = 0;
  const char* nPrestamo = "";
};


class Lq002Test : public test::DbTest {
 protected:
  // The order matters: the employee is set up before entry(), which copies the cost centre from
  // EMP. Current and previous hourly salary are both 10, so 10 hours at factor 1 are worth 100.
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30, "");
    setPeriod(rt::date(6, 1, 2026), rt::date(6, 30, 2026));
    GLO.W_SALH_ACT = 10;
    GLO.W_SALH_ANT = 10;
    entry("0105", 1);
  }

  // Sets only F_INICIAL and F_FINAL; a test whose rules read F_I and F_F assigns those itself.
  void setPeriod(rt::Day from, rt::Day to) {
    GLO.F_INICIAL = from;
    GLO.F_FINAL = to;
  }

  // Rebuilds the concept entry from a cleared buffer, so nothing of the previous concept remains.
  // Tests call it again before each further LQ002() run.
  void entry(const char* code, double factor) {
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = code;
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Factor = factor;
    GLO.TAB_C.Pol_Period = "LQ002";
    GLO.W_CCOSTO = EMP.CCOSTO.raw();
    GLO.TBW.N_Prestamo = "";
  }

  // ASSERT_TRUE leaves only this helper: a refused statement marks the test as failed, but the
  // caller goes on with its next line.
  void exec(const std::string& sql) {
    std::string error;
    ASSERT_TRUE(data::connection()->exec(sql, error)) << error << " in " << sql;
  }

  // Concept variables of kind "No" of concept `code`.
  void vars(const char* code, const std::vector<std::pair<std::string, std::string>>& list,
            const char* kind = "No") {
    // Rows are added to those already in CVR; a test that configures the same concept again
    // deletes the old ones first.
    for (const auto& [name, value] : list)
      exec(std::string("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES ('") +
           code + "', '" + kind + "', '" + kind + "', '" + name + "', '" + value + "')");
    // Drops cached settings, so that the next run sees the rows just inserted.
    veks::invalidateRunCaches();
  }

  // Replaces the whole queue rather than appending, and gives the one date to both F_P_LIQ and
  // F_NOVEDAD.
  void novelties(const std::vector<Novelty>& list) {
    GLO.TAB_N.free();
    for (const Novelty& n : list) {
      GLO.TAB_N.clearBuffer();
      GLO.TAB_N.CONCEPTO = n.concepto;
      GLO.TAB_N.CCOSTO = n.ccosto;
      GLO.TAB_N.HORAS = n.horas;
      GLO.TAB_N.VALOR = n.valor;
      GLO.TAB_N.F_P_LIQ = n.fecha;
      GLO.TAB_N.F_NOVEDAD = n.fecha;
      GLO.TAB_N.TURNO = n.turno;
      GLO.TAB_N.LABOR = n.labor;
      GLO.TAB_N.OPERACION = n.operacion;
      GLO.TAB_N.PORCENTAJE = n.porcentaje;
      GLO.TAB_N.FECHA_INICIO_DATE = n.fechaInicio;
      GLO.TAB_N.N_PRESTAMO = n.nPrestamo;
      GLO.TAB_N.add();
    }
    // The count kept beside the queue has to match its records.
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }

  // Returns the whole table in CNSMLQ order, which is what lets expectMovements() compare by
  // position.
  std::vector<Movement> movements() {
    std::vector<Movement> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back({reader.CONCEPTO.trim(), reader.CCOSTO.trim(), reader.HORAS, reader.VALOR});
    return out;
  }

  std::vector<MovementDetail> movementDetails() {
    std::vector<MovementDetail> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back({reader.CONCEPTO.trim(), reader.HORAS, reader.VALOR, reader.BASE,
                     reader.PORCENTAJE, reader.F_NOVEDAD, reader.FECHA_INICIO.date,
                     reader.FECHA_FINAL.date, reader.N_PRESTAMO.trim()});
    return out;
  }

  // movements() reads every row, so a test with several cases empties the table between them.
  void clearMovements() { exec("DELETE FROM MLQ"); }

  // Matches any part of a trace row, so callers need not know the text around it.
  bool traced(const std::string& part) {
    for (const auto& r : traceRows())
      if (r.find(part) != std::string::npos) return true;
    return false;
  }

  static void expectMovements(const std::vector<Movement>& got, const std::vector<Movement>& want) {
    // Ends the comparison on a size mismatch, before the loop could index past the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("movement " + std::to_string(i + 1));
      EXPECT_EQ(got[i].concepto, want[i].concepto);
      EXPECT_EQ(got[i].ccosto, want[i].ccosto);
      EXPECT_DOUBLE_EQ(got[i].horas, want[i].horas);
      EXPECT_DOUBLE_EQ(got[i].valor, want[i].valor);
    }
  }
};

inline rt::Day june(int d) { return rt::date(6, d, 2026); }

}  // namespace tobra::concepts::lq002_test
