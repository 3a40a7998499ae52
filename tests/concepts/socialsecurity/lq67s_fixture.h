// The fixture of the LQ67S tests: the procedure called as the concept loop calls it, with the
// employee, the payroll type, the period, the employee's enrolments (QESE) and the concept entry
// set by hand; the run's movements in MLQ, the earlier periods' in ACU; concept variables in
// CVR.
//
// Unless a case says otherwise: employee E1, hired on 1 January 2020, hourly salary 10,000;
// half-monthly payroll type Q (15 days of 8 hours, 240 hours a month); June 2026, first
// fortnight 1-15 June; concept 0300, a deduction with rate table SALUD, for the enrolment with
// entity EPS001 and service S ("EssEpr", "EssSrv"); E1's enrolments: EPS001/S (salary type 2,
// reported salary 2,400,000) and AFP009/P; base grouping BAS = 0001, contributions APO = 0300;
// uncapped grouping ST = 0040, absences AUS = 0090; no integral salary (the labour relation of
// integral salaries is SI, E1's is blank).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/socialsecurity/lq67s/lq67s.h"
#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "frame/loc_route.h"
#include "platform/data/alias_queue.h"
#include "platform/data/enrolment_queue.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/meft.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/dates.h"
#include "platform/veks/groupings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using lq67s_detail::Lq67sModule;
using test::exec;

rt::Day june(int d) { return rt::date(6, d, 2026); }

struct Var {
  std::string name, value, kind = "No";
};

struct Enrolment {
  const char* entity;
  const char* service;
  const char* salaryType;
  double reported;
  const char* state = "";
};

class Lq67sTest : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("Q", 15);
    GLO.F_INICIAL = june(1);
    GLO.F_FINAL = june(15);
    GLO.F_I = june(1);
    GLO.F_F = june(30);
    GLO.W_SALH_ACT = 10000;
    GLO.HSLFCT = 1;
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0300";
    GLO.TAB_C.Tipo = "2";
    GLO.TAB_C.Pol_Period = "LQ67S";
    GLO.TAB_C.Tabla = "SALUD";
    GLO.TAB_C.Agrup_Trab = "SS";
    GLO.TAB_C.Dato = "S";
    VSY.clear();
    VSY.REL_SALIN = "SI";
    enrolments({{"EPS001", "S", "2", 2400000}, {"AFP009", "P", "2", 2400000}});
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('BAS', '0001', '+', 100),"
         " ('APO', '0300', '+', 100), ('AUS', '0090', '+', 100), ('ST', '0040', '+', 100)");
    veks::groupingsChanged();
    vars({{"EssEpr", "EPS001"},
          {"EssSrv", "S"},
          {"Agrup_Cpt_BA", "BAS", "Ag"},
          {"Agrup_Cpt_AC", "APO", "Ag"}});
  }
  void TearDown() override {
    SYF.PROCESO_WEB = "";
    EMP.clear();
    EMPV.clear();
    TNM.clear();
    VSY.clear();
    QESE.free();
    QESE.clearBuffer();
    QALIAS.free();
    QALIAS.clearBuffer();
    frame::GLOQVAC.free();
    test::DbTest::TearDown();
  }
  void startOver() {
    TearDown();
    SetUp();
  }
  static void enrolments(const std::vector<Enrolment>& list) {
    QESE.free();
    for (const Enrolment& e : list) {
      QESE.clearBuffer();
      QESE.EMP_SS = e.entity;
      QESE.SERVICIO = e.service;
      QESE.SAL_FIJO = e.salaryType;
      QESE.SAL_REP = e.reported;
      QESE.ESTADO = e.state;
      QESE.add();
    }
  }
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) {
      exec("DELETE FROM CVR WHERE VARIABLE_ = '" + v.name + "'");  // a case's value replaces it
      test::conceptVariable("0300", v.name, v.value, v.kind);
    }
  }
  // A movement of this run.
  static void earned(const char* conceptCode, double hours, double value) {
    test::addMovement({GLO.TIPO_NOM.trim(), GLO.CLASE_NOM.trim(), GLO.ANO.trim(), GLO.MES.trim(),
                       GLO.PRD.trim(), "E1", conceptCode, "", hours, value, 0});
  }
  // The second fortnight, 16-30 June, after a first one that paid `base` under 0001 and
  // deducted `deducted` under 0300 on the 15th.
  static void secondFortnight(double base, double deducted) {
    test::addAccrual({"E1", "Q", "N", "2026", "06", "01", "0001", june(15), 0, base});
    test::addAccrual({"E1", "Q", "N", "2026", "06", "01", "0300", june(15), 0, deducted});
    GLO.PRD = "02";
    GLO.F_INICIAL = june(16);
    GLO.F_FINAL = june(30);
  }
  // A value carried in for the concept (GLO:W_VLR_P): a novelty taken unchanged.
  static void carriedIn(double value) {
    GLO.TAB_N.clearBuffer();
    GLO.TAB_N.CONCEPTO = "0300";
    GLO.TAB_N.OPERACION = "2";
    GLO.TAB_N.VALOR = value;
    GLO.TAB_N.add();
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }
  static std::vector<test::PostedMovement> contribution() {
    std::vector<test::PostedMovement> out;
    for (const auto& m : test::postedMovements())
      if (m.concepto == "0300") out.push_back(m);
    return out;
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
  // The detail rows written, in the order the database numbered them.
  static std::vector<MEFT_Record> detailRows() {
    std::vector<MEFT_Record> out;
    static thread_local MEFT_Table reader;
    int rc = reader.sql("SELECT * FROM MEFT ORDER BY MEFT.CNSMEFT");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back(static_cast<const MEFT_Record&>(reader));
    return out;
  }
};

}  // namespace
}  // namespace tobra::concepts
