// The fixture of the reported-value concept tests: the employee E1 (cost centre C0, hired in 2020)
// of a 30-day monthly payroll of 8-hour days (240 hours a month), the period 1-30 June 2026, the
// concept entry 0700 of policy LQ003, its novelty entries, and the movements posted.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/values/lq003/lq003.h"
#include "concepts/values/lq003/lq003_module.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts::lq003_test {

// One novelty entry of the employee.
struct Entry {
  const char* concepto = "0700";
  double horas = 0;
  double valor = 0;
  const char* ccosto = "C0";
  const char* operacion = "";
  const char* nPrestamo = "";
  const char* cuota = "";
  rt::Day fecha = 0;
  double porcentaje = 0;
  const char* cptoAsoc = "";
};

// One movement as posted, with the fields a reported value carries from its entry.
struct Posted {
  std::string concepto;
  std::string ccosto;
  double horas = 0;
  double valor = 0;
  double base = 0;
  rt::Day fNovedad = 0;
  std::string nPrestamo;
};

inline rt::Day june(int d) { return rt::date(6, d, 2026); }

class Lq003Test : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    GLO.F_INICIAL = june(1);
    GLO.F_FINAL = june(30);
    GLO.W_SALH_ACT = 5000;
    GLO.W_SALH_ANT = 5000;
    GLO.HSLFCT = 1;
    MOD.TIPOPERIODO = "N";
    entry();
  }

  // The concept entry 0700, an earning of policy LQ003, and its posting context cleared.
  void entry(const char* code = "0700") {
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = code;
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ003";
    GLO.W_CCOSTO = "";
    GLO.TBW = TBW_Group{};
    GLO.W_VLR_LIQ = GLO.W_HRS_LIQ = 0;
  }

  void vars(const std::vector<std::pair<std::string, std::string>>& list,
            const char* code = "0700") {
    for (const auto& [name, value] : list) test::conceptVariable(code, name, value);
  }

  void entries(const std::vector<Entry>& list) {
    GLO.TAB_N.free();
    for (const Entry& e : list) {
      GLO.TAB_N.clearBuffer();
      GLO.TAB_N.CONCEPTO = e.concepto;
      GLO.TAB_N.HORAS = e.horas;
      GLO.TAB_N.VALOR = e.valor;
      GLO.TAB_N.CCOSTO = e.ccosto;
      GLO.TAB_N.OPERACION = e.operacion;
      GLO.TAB_N.N_PRESTAMO = e.nPrestamo;
      GLO.TAB_N.CUOTA_P = e.cuota;
      GLO.TAB_N.F_P_LIQ = e.fecha != 0 ? e.fecha : june(15);
      GLO.TAB_N.F_NOVEDAD = e.fecha != 0 ? e.fecha : june(15);
      GLO.TAB_N.PORCENTAJE = e.porcentaje;
      GLO.TAB_N.CPTO_ASOC = e.cptoAsoc;
      GLO.TAB_N.add();
    }
    GLO.TAB_N.clearBuffer();
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }

  std::vector<Posted> posted() {
    std::vector<Posted> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back({reader.CONCEPTO.trim(), reader.CCOSTO.trim(), reader.HORAS, reader.VALOR,
                     reader.BASE, reader.F_NOVEDAD, reader.N_PRESTAMO.trim()});
    return out;
  }

  // A movement a case expects.
  struct Wanted {
    std::string concepto;
    std::string ccosto;
    double horas = 0;
    double valor = 0;
  };

  // The movements against the expected concept, cost centre, hours and value.
  void expectPosted(const std::vector<Wanted>& want) {
    const std::vector<Posted> got = posted();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("movement " + std::to_string(i + 1));
      EXPECT_EQ(got[i].concepto, want[i].concepto);
      EXPECT_EQ(got[i].ccosto, want[i].ccosto);
      EXPECT_NEAR(got[i].horas, want[i].horas, 1e-9);
      EXPECT_NEAR(got[i].valor, want[i].valor, 1e-9);
    }
  }

  void clearMovements() {
    test::exec("DELETE FROM MLQ");
    GLO.QMLQ.free();
  }
};

}  // namespace tobra::concepts::lq003_test
