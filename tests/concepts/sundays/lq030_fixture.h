// The fixture of the day-type concept (LQ030) tests.
//
// Unless a case says otherwise: employee E1 (payroll type M, class N, cost centre C0, already
// liquidated, hired in 2020), 8 hours a day, working-day factor 1, 15 days a period, 240 hours a
// month; hourly salary 5,000; the period 1-15 June 2026 (1 June 2026 is a Monday: Sundays 7, 14,
// 21, 28; 31 May is a Sunday too). The calendar of day class N lists the Sundays of May to July
// with day type "D" and a holiday on Wednesday 10 June with day type "F" (flag "S"); every other
// day is an ordinary day of type "1". QDOMINGO holds the Sundays from April to July, as the run
// entry loads them. The concept is 0020, an earning, policy LQ030, without rounding code.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/sundays/lq030/lq030.h"
#include "concepts/sundays/lq030/lq030_module.h"
#include "platform/data/module_values.h"
#include "platform/data/globals.h"
#include "platform/data/module_queues.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/days.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/groupings.h"
#include "platform/veks/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts::lq030_detail {

inline rt::Day june(int d) { return rt::date(6, d, 2026); }
inline rt::Day may(int d) { return rt::date(5, d, 2026); }

struct Var {
  std::string name;
  std::string value;
  std::string kind = "No";
};

class Lq030Test : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 15);
    EMP.APELLIDO = "PEREZ";
    period(june(1), june(15));
    GLO.F_I = june(1);
    GLO.F_F = june(30);
    MOD.FFINTEM = june(15);
    GLO.FORMATFECHA = "@D12";
    GLO.W_SALH_ACT = 5000;
    GLO.W_SALH_ANT = 5000;
    GLO.HSLFCT = 1;
    NOM.CALENDARIO = "";
    VSY.CLASE_DIA = "1";
    GLO.TABD_CLASE = "N";
    for (rt::Day d = may(3); d <= rt::date(7, 26, 2026); d += 7) dayOff(d, "D", "N");
    dayOff(june(10), "F", "S");
    QDOMINGO.free();
    for (rt::Day d = rt::date(4, 5, 2026); d <= rt::date(7, 26, 2026); d += 7) {
      QDOMINGO.clearBuffer();
      QDOMINGO.FDOMINGO = d;
      QDOMINGO.FI = d - 6;
      QDOMINGO.FF = d;
      QDOMINGO.TIPDIA = "D";
      QDOMINGO.add();
    }
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0020";
    GLO.TAB_C.Descripcion = "DOMINICALES Y FESTIVOS";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ030";
    GLO.W_CCOSTO = EMP.CCOSTO.raw();
    GLO.TAB_N.free();
    GLO.TAB_N.clearBuffer();
    GLO.N_NVN = 0;
    GLO.QMLQ.free();
  }

  void TearDown() override {
    QDOMINGO.free();
    test::DbTest::TearDown();
  }

  // A fresh database and buffers for the next case of a table.
  void startOver() {
    TearDown();
    SetUp();
  }

  static void period(rt::Day from, rt::Day to) {
    GLO.F_INICIAL = from;
    GLO.F_FINAL = to;
  }

  // A row of the non-working days of class N.
  static void dayOff(rt::Day d, const char* type, const char* holiday) {
    test::exec("DELETE FROM DNH WHERE F_NOHABIL = '" + rt::formatDate(d, "@D12") + "'");
    test::exec("INSERT INTO DNH (CLASE, F_NOHABIL, CLASE_DIA, IND_FEST) VALUES ('N', '" +
               rt::formatDate(d, "@D12") + "', '" + type + "', '" + holiday + "')");
    veks::invalidateRunCaches();
  }

  // Concept variables of the concept 0020.
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) test::conceptVariable("0020", v.name, v.value, v.kind);
  }

  static void member(const char* grouping, const char* conceptCode) {
    test::groupingMember(grouping, conceptCode);
  }

  // A movement of an earlier concept or run of the employee, on `d`.
  static void posted(const char* conceptCode, rt::Day d, double value, const char* costCentre,
                     double hours = 0) {
    test::exec(std::string("INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, "
                           "CONCEPTO, HORAS, VALOR, CCOSTO, F_LIQ) VALUES ('M', 'N', '2026', "
                           "'06', '01', 'E1', '") +
               conceptCode + "', " + rt::numberText(hours) + ", " + rt::numberText(value) +
               ", '" + costCentre + "', '" + rt::formatDate(d, "@D12") + "')");
  }

  // A movement of this run for the employee, as the grouping sums of the run see it.
  static void liquidated(const char* conceptCode, double hours, double value) {
    test::movementOfTheRun(conceptCode, hours, value);
  }

  struct Novelty {
    const char* concepto;
    double horas;
    double valor;
    const char* ccosto = "C0";
    rt::Day fecha = 0;
    const char* operacion = "";
  };
  static void novelties(const std::vector<Novelty>& list) {
    GLO.TAB_N.free();
    for (const Novelty& n : list) {
      GLO.TAB_N.clearBuffer();
      GLO.TAB_N.CONCEPTO = n.concepto;
      GLO.TAB_N.HORAS = n.horas;
      GLO.TAB_N.VALOR = n.valor;
      GLO.TAB_N.CCOSTO = n.ccosto;
      GLO.TAB_N.OPERACION = n.operacion;
      GLO.TAB_N.F_P_LIQ = n.fecha != 0 ? n.fecha : june(5);
      GLO.TAB_N.F_NOVEDAD = GLO.TAB_N.F_P_LIQ;
      GLO.TAB_N.add();
    }
    GLO.TAB_N.clearBuffer();
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }

  // An absence of the employee on `d`.
  static void absence(rt::Day d, double hours) {
    test::exec("INSERT INTO APE (EMPLEADO, AUSENCIA, F_INI, HORAS) VALUES ('E1', 'AU', '" +
               rt::formatDate(d, "@D12") + "', " + rt::numberText(hours) + ")");
    veks::invalidateRunCaches();
  }

  // The movements of the given concepts, in posting order (the movements the fixture set up as
  // earlier postings are left out).
  static std::vector<test::PostedMovement> movementsOf(const std::vector<std::string>& concepts) {
    std::vector<test::PostedMovement> out;
    for (const test::PostedMovement& m : test::postedMovements())
      for (const std::string& c : concepts)
        if (m.concepto == c) out.push_back(m);
    return out;
  }

  // The dates of the listed days.
  static std::vector<rt::Day> listed(const Lq030Module& m) {
    std::vector<rt::Day> out;
    for (const QDIAS_Entry& e : m.QDIAS.entries()) out.push_back(e.FECHA);
    return out;
  }

  int traced(const std::string& part) { return test::countContaining(traceRows(), part); }
};

}  // namespace tobra::concepts::lq030_detail
