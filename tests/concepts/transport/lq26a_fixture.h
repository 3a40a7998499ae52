// The fixture of the transport subsidy (LQ26A) tests.
//
// Unless a case says otherwise: the legal transport subsidy of 2026 is 140,000 a month and the
// legal minimum salary 1,300,000 (company 1,400,000, agreement 1,500,000); payroll type M of 240
// hours a month, 8 hours a day and 15 days a period; the run M/N 2026, March, period 01: 1-15
// March 2026 (F_I 1 March, F_F 31 March), on the calendar of real days. Employee E1 (cost centre
// C0, already liquidated, hired on 1 January 2020, working-day factor 1) earns 1,200,000 a month:
// an hourly salary of 5,000. The concept is 0050, an earning, policy LQ26A, without rounding
// code, restriction or employee grouping. Earlier payments are ACU rows paid in March; a
// grouping's members count in full. The ordinary day type (VSY:CLASE_DIA) is "1", as a company's.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/transport/lq26a/lq26a.h"
#include "concepts/transport/lq26a/lq26a_module.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/veks/groupings.h"
#include "platform/veks/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts::lq26a_detail {

inline rt::Day march(int d) { return rt::date(3, d, 2026); }

struct Var {
  std::string name;
  std::string value;
  std::string kind = "No";
};

class Lq26aTest : public test::DbTest {
 public:
  // The MLQ rows in posting order, with their entry type.
  struct Posted {
    std::string concepto, tipo;
    double horas = 0, valor = 0, base = 0;
  };

 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 15);
    EMP.APELLIDO = "PEREZ";
    GLO.MES = "03";
    GLO.F_INICIAL = march(1);
    GLO.F_FINAL = march(15);
    GLO.F_I = march(1);
    GLO.F_F = march(31);
    MOD.FFINTEM = march(15);
    GLO.FORMATFECHA = "@D12";
    GLO.W_SALH_ACT = 5000;
    GLO.W_SALH_ANT = 5000;
    NOM.CALENDARIO = "";
    VSY.SAL_MIN_LEGA = 1300000;
    VSY.SAL_MIN_EMPR = 1400000;
    VSY.SAL_MIN_CONV = 1500000;
    VSY.CLASE_DIA = "1";
    test::exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'SUBTRANSP', 140000)");
    calendarRow("M", "N", "03", "01", march(1), march(15), "");
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0050";
    GLO.TAB_C.Descripcion = "AUXILIO DE TRANSPORTE";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ26A";
    GLO.W_CCOSTO = EMP.CCOSTO.raw();
    GLO.TAB_N.free();
    GLO.TAB_N.clearBuffer();
    GLO.N_NVN = 0;
    GLO.QMLQ.free();
    veks::invalidateRunCaches();
  }

  // A fresh database and buffers for the next case of a table.
  void startOver() {
    TearDown();
    SetUp();
  }

  // The calendar row of a period of 2026, with its first period conditioner.
  static void calendarRow(const char* type, const char* cls, const char* month, const char* prd,
                          rt::Day from, rt::Day to, const char* conditioner1) {
    test::exec(std::string("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, "
                           "F_FIN, CON_PER_01) VALUES ('") +
               type + "', '" + cls + "', '2026', '" + month + "', '" + prd + "', '" +
               rt::formatDate(from, "@D12") + "', '" + rt::formatDate(to, "@D12") + "', '" +
               conditioner1 + "')");
    veks::invalidateRunCaches();
  }

  // Concept variables of the concept 0050.
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) test::conceptVariable("0050", v.name, v.value, v.kind);
  }

  static void member(const char* grouping, const char* conceptCode, const char* sign = "+",
                     double percent = 100) {
    test::exec(std::string("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('") +
               grouping + "', '" + conceptCode + "', '" + sign + "', " +
               rt::numberText(percent) + ")");
    veks::groupingsChanged();
  }

  // A movement of this run for the employee, as the grouping sums of the run see it.
  static void liquidated(const char* conceptCode, double hours, double value) {
    GLO.QMLQ.clearBuffer();
    GLO.QMLQ.CONCEPTO = conceptCode;
    GLO.QMLQ.HORAS = hours;
    GLO.QMLQ.VALOR = value;
    GLO.QMLQ.add();
  }

  // An amount paid to E1 by an earlier liquidation of March (another run of the month), on `paid`.
  static void paidEarlier(const char* conceptCode, rt::Day paid, double value, double hours = 0) {
    test::addAccrual({"E1", "M", "N", "2026", "03", "99", conceptCode, paid, hours, value});
  }

  // An employee grouping value of E1.
  static void employeeGrouping(const char* grouping, const char* datum) {
    test::exec(std::string("INSERT INTO OGR (OFICIO, AGRUPACION, DATO) VALUES ('E1', '") +
               grouping + "', '" + datum + "')");
  }

  // The values reported for the employee in the period; operation "2" carries a value in.
  using Novelty = test::ReportedNovelty;
  static void novelties(const std::vector<Novelty>& list) { test::reportNovelties(list, march(5)); }

  static std::vector<Posted> posted() {
    std::vector<Posted> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back({reader.CONCEPTO.trim(), reader.TIPO_C.trim(), reader.HORAS, reader.VALOR,
                     reader.BASE});
    return out;
  }

  int traced(const std::string& part) { return test::countContaining(traceRows(), part); }
};

}  // namespace tobra::concepts::lq26a_detail
