// The fixture of the rest-day procedures' tests (LQ029, rest days of one type by days; LQ29N,
// Sundays and holidays by days).
//
// Unless a case says otherwise: employee E1 (payroll type M, class N, cost centre C0, active,
// already liquidated), 8 hours a day, working-day factor 1, 30 days a period, 240 hours a month;
// hourly salary 5,000; the period 1-30 June 2026 (1 June 2026 is a Monday: Sundays 7, 14, 21,
// 28). The calendar of day class N lists every Sunday of 2026 with day type "D" and the holidays
// Monday 15 June and Monday 29 June with day type "F" (flag "S"); every other day is an ordinary
// day of type "1". The absence type "AU" (a permission) keeps the rest day, "SN" (unjustified)
// loses it. The concept is 0020, an earning, without restriction or rounding code.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/groupings.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"
#include "frame/loc_route.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::test {

inline rt::Day june(int d) { return rt::date(6, d, 2026); }

struct RestVar {
  std::string name;
  std::string value;
  std::string kind = "No";
};

class RestDaysTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    salariedEmployee("M", 30);
    EMP.APELLIDO = "PEREZ";
    period(june(1), june(30));
    GLO.F_I = june(1);
    GLO.F_F = june(30);
    MOD.FFINTEM = june(30);
    GLO.FORMATFECHA = "@D12";
    GLO.W_SALH_ACT = 5000;
    GLO.W_SALH_ANT = 5000;
    GLO.HSLFCT = 1;
    VSY.CLASE_DIA = "1";
    VSY.AGR_CP_B = "AB";
    GLO.TABD_CLASE = "N";
    std::string rows;
    for (rt::Day d = rt::date(1, 4, 2026); d <= rt::date(12, 27, 2026); d += 7)
      rows += std::string(rows.empty() ? "" : ", ") + "('N', '" + rt::formatDate(d, "@D12") +
              "', 'D', 'N')";
    rows += ", ('N', '20260615', 'F', 'S'), ('N', '20260629', 'F', 'S')";
    exec("INSERT INTO DNH (CLASE, F_NOHABIL, CLASE_DIA, IND_FEST) VALUES " + rows);
    exec("INSERT INTO APT (AUSENCIA, CONCEPTO, TUM_DOM) VALUES ('AU', '0090', ''), "
         "('SN', '0091', 'S')");
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0020";
    GLO.TAB_C.Descripcion = "DOMINICALES Y FESTIVOS";
    GLO.TAB_C.Tipo = "1";
    GLO.W_CCOSTO = EMP.CCOSTO.raw();
    GLO.TAB_N.free();
    GLO.TAB_N.clearBuffer();
    GLO.N_NVN = 0;
    GLO.QMLQ.free();
    frame::GLOQVAC.free();
    veks::invalidateRunCaches();
  }

  void TearDown() override {
    frame::GLOQVAC.free();
    DbTest::TearDown();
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

  // Concept variables of the concept 0020.
  static void vars(const std::vector<RestVar>& list) {
    for (const RestVar& v : list) conceptVariable("0020", v.name, v.value, v.kind);
  }

  static void member(const char* grouping, const char* conceptCode) {
    test::groupingMember(grouping, conceptCode);
  }

  // A movement of this run for the employee, as the grouping sums of the run see it.
  static void liquidated(const char* conceptCode, double hours, double value) {
    test::movementOfTheRun(conceptCode, hours, value);
  }

  // The values reported for the employee in the period; operation "2" carries a value in.
  using Novelty = test::ReportedNovelty;
  static void novelties(const std::vector<Novelty>& list) { test::reportNovelties(list, GLO.F_INICIAL); }

  // An absence of the employee of `type` on `d`: one day of `hours`.
  static void absence(const char* type, rt::Day d, double hours = 8) {
    exec(std::string("INSERT INTO APE (EMPLEADO, AUSENCIA, F_INI, HORAS, HRS_DIA) VALUES ('E1', '") +
         type + "', '" + rt::formatDate(d, "@D12") + "', " + rt::numberText(hours) + ", " +
         rt::numberText(hours) + ")");
    veks::invalidateRunCaches();
  }

  static void incapacity(rt::Day first, rt::Day last) {
    exec("INSERT INTO INE (EMPLEADO, F_INI, F_FIN) VALUES ('E1', '" +
         rt::formatDate(first, "@D12") + "', '" + rt::formatDate(last, "@D12") + "')");
    veks::invalidateRunCaches();
  }

  // One vacation spell of the employee in the globals (leave, return, state).
  static void onVacation(std::uint8_t state, rt::Day leave, rt::Day back) {
    GLO.W_VAC = state;
    GLO.F_SAL_R = leave;
    GLO.F_REG_R = back;
  }

  // Several spells: the run's spells queue and GLO:W_VAC 9.
  struct Spell {
    std::uint8_t state;
    rt::Day leave, back;
  };
  static void spells(const std::vector<Spell>& list) {
    frame::GLOQVAC.free();
    for (const Spell& s : list) {
      frame::GLOQVAC.clearBuffer();
      frame::GLOQVAC.RECORD.F_SAL_R = s.leave;
      frame::GLOQVAC.RECORD.F_REG_R = s.back;
      frame::GLOQVAC.W_VAC = s.state;
      frame::GLOQVAC.add();
    }
    GLO.W_VAC = 9;
  }

  // The movements posted, in posting order.
  static std::vector<PostedMovement> posted() { return postedMovements(); }

  int traced(const std::string& part) { return countContaining(traceRows(), part); }
};

}  // namespace tobra::test
