// Whole runs with a concept restricted by RTGEN: the concept's value goes through the posting
// step, the restriction call and RTGEN's method for the employee's vacation, and what is posted
// is what the method allows.
//
// Monthly payroll M/N: 30-day periods of 8 hours (240 hours a month), period 1-31 March 2026,
// concept value 2,400,000 for 240 hours (10,000 an hour). Half-monthly payroll Q/N: 15-day
// periods, period 1-15 March, value 1,200,000 for 120 hours (10,000 an hour).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "concepts/common/posting_step.h"
#include "frame/dispatch.h"
#include "frame/run.h"
#include "platform/data/globals.h"
#include "platform/runtime/text.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/vacation.h"
#include "restriction_fixture.h"

namespace tobra::restriction {
namespace {

using test::march;

rt::Day april(int day) { return rt::date(4, day, 2026); }
rt::Day may(int day) { return rt::date(5, day, 2026); }

double gValue = 0;
double gHours = 0;

// The concept's calculation: a fixed value for the period's hours, posted through the shared
// posting step of the value concepts.
void fixedValueConcept() {
  GLO.W_VLR_LIQ = gValue;
  GLO.W_HRS_LIQ = gHours;
  concepts::MVTLIQ();
}

struct Posted {
  double hours = 0;
  double value = 0;
  std::string state;  // MLQ:ESTADO: "1" pending
  bool operator==(const Posted&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Posted& p) {
  return os << "{" << p.hours << " h, " << p.value << ", estado '" << p.state << "'}";
}

class RtgenRun : public test::RestrictionTest {
 protected:
  void SetUp() override {
    test::RestrictionTest::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";
    GLO.TIPNMN = "N";
    GLO.TIPPRC = "";
    CNM.clear();
    CNM.CLASE_NOM = "N";
    ASSERT_EQ(CNM.add(), data::kNoError);
    GLO.TAB_C.free();
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Concepto = "0100";
    GLO.TAB_C.Descripcion = "CONCEPTO RESTRINGIDO";
    GLO.TAB_C.Pol_Period = "LQ003";
    GLO.TAB_C.Pol_Restric = "RTGEN";
    GLO.TAB_C.add();
    GLO.N_CPT = 1;
  }
  void TearDown() override {
    GLO.TAB_C.free();
    SYF.PROCESO_WEB = "";
    test::RestrictionTest::TearDown();
  }

  // The monthly payroll M/N and its calendar of 2026, one period a month.
  void monthly() {
    tobra::test::setRunIdentity("M", "N", "2026", "03", "01");
    GLO.F_INICIAL = march(1);
    GLO.F_FINAL = march(31);
    static thread_local CPR_Table writer;
    for (int month = 1; month <= 12; ++month) {
      writer.clear();
      writer.TIPO_NOM = "M";
      writer.CLASE_NOM = "N";
      writer.ANO = "2026";
      writer.MES = (month < 10 ? "0" : "") + std::to_string(month);
      writer.PERIODO = "01";
      writer.F_INI = rt::date(month, 1, 2026);
      writer.F_FIN = rt::date(month + 1, 0, 2026);
      ASSERT_EQ(writer.add(), data::kNoError);
    }
    payrollType("M", 30);
    employee("M", "");
    gValue = 2400000;
    gHours = 240;
  }

  // The half-monthly payroll Q/N of the restriction fixture; `workingDay` "P" with `hours` a
  // period is a part-time employee.
  void halfMonthly(const char* workingDay = "", double hours = 0) {
    payrollType("Q", 15);
    employee("Q", workingDay, hours);
    gValue = 1200000;
    gHours = 120;
  }

  void payrollType(const char* type, double days) {
    TNM.clear();
    TNM.TIPO_NOM = type;
    TNM.HRS_DIA = 8;
    TNM.DIAS_P = days;
    TNM.HORS_POR_MES = 240;
    ASSERT_EQ(TNM.add(), data::kNoError);
  }

  void employee(const char* type, const char* workingDay, double hours = 0) {
    EMP.clear();
    EMP.EMPLEADO = "E1";
    EMP.APELLIDO = "VACACIONISTA";
    EMP.TIPO_NOM = type;
    EMP.CLASE_NOM = "N";
    EMP.CCOSTO = "10";
    EMP.IND_P_LIQ = "1";
    EMP.JORNADA = workingDay;
    EMP.N_HRS_P = hours;
    EMP.F_INGRESO = rt::date(1, 1, 2020);
    EMP.F_ANTIGUEDAD = rt::date(1, 1, 2020);
    ASSERT_EQ(EMP.add(), data::kNoError);
    HSL.clear();
    HSL.EMPLEADO = "E1";
    HSL.F_AUMENTO = rt::date(1, 1, 2020);
    HSL.SALARIO = gValue > 0 ? gValue : 2400000;
    ASSERT_EQ(HSL.add(), data::kNoError);
  }

  // The employee's one vacation record: state "1" due (leaving in the period), "2" of an earlier
  // payment; with a pay period when `paid` is set.
  void vacation(rt::Day leave, rt::Day back, const char* state, bool paid = false) {
    exec("DELETE FROM VAC");
    VAC.clear();
    VAC.EMPLEADO = "E1";
    VAC.ANO = 2025;
    VAC.CNS = 1;
    VAC.F_SAL_R = leave;
    VAC.F_REG_R = back;
    VAC.ESTADO = state;
    if (paid) {
      VAC.ANOP = "2026";
      VAC.MESP = "03";
      VAC.PRDP = "01";
    }
    ASSERT_EQ(VAC.add(), data::kNoError);
  }

  // Runs the payroll; the movements of the concept, in posting order.
  std::vector<Posted> run() {
    frame::ScopedProcedure use("LQ003", &fixedValueConcept);
    EXPECT_TRUE(use.registered());
    frame::O_LQD("");
    std::vector<Posted> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql(
        "SELECT * FROM MLQ WHERE MLQ.EMPLEADO = 'E1' AND MLQ.CONCEPTO = '0100' ORDER BY "
        "MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError) {
      // A value that pays days after the period in advance is posted in two rows, the period's
      // part and the advance dated by its days (after the period's end): one posting.
      const bool advance = reader.FECHA_INICIO.date > reader.F_LIQ.date;
      if (advance && !out.empty() && out.back().state == reader.ESTADO.trim()) {
        out.back().value += reader.VALOR;
        out.back().hours += reader.HORAS;
        continue;
      }
      out.push_back({reader.HORAS, reader.VALOR, reader.ESTADO.trim()});
    }
    return out;
  }
  std::vector<double> values() {
    std::vector<double> v;
    for (const Posted& p : run()) v.push_back(p.value);
    return v;
  }
};

using Vars = std::vector<std::pair<std::string, std::string>>;

// Leave on 20 March; monthly period 1-31 March, 2,400,000 for 240 hours.
TEST_F(RtgenRun, MonthlyLeavingPaysTheVacationAfterThePeriodInAdvance) {
  monthly();
  struct Case {
    const char* what;
    rt::Day back;
    Vars vars;
    double posted;
  };
  const std::vector<Case> cases = {
      // "D": 1-9 April, 9 days = 72 h x 10,000 = 720,000 added: 3,120,000.
      {"D, back 10 April", april(10), {{"Rt:Pm1", "D"}}, 3120000},
      // "P": 1 April to 9 May, 39 days = 1.3 periods of 30.
      //   blank rule, 0.5: the rest 0.3 is not above it, one period: 2,400,000 + 2,400,000.
      {"P, 50", may(10), {{"Rt:Pm1", "P"}, {"Rt:Fraccion", "50"}}, 4800000},
      //   0.2: the rest counts as a period, two: 2,400,000 + 4,800,000.
      {"P, 20", may(10), {{"Rt:Pm1", "P"}, {"Rt:Fraccion", "20"}}, 7200000},
      //   "Fraccion": 1.3 x 240 h = 312 h x 10,000 = 3,120,000 added.
      {"P, Fraccion", may(10), {{"Rt:Pm1", "P"}, {"Rt:MnjFraccion", "Fraccion"}}, 5520000},
      // "PCPR": April ends before the return and counts whole; the May period holds the
      // return with 1 vacation day (not more than 2): paid twice in all.
      {"PCPR, back 2 May", may(2), {{"Rt:Pm1", "PCPR"}}, 4800000},
      //   back 10 May: 9 days of May, more than 2: three times.
      {"PCPR, back 10 May", may(10), {{"Rt:Pm1", "PCPR"}}, 7200000},
      {"pcpr in lower case", may(10), {{"Rt:Pm1", "pcpr "}}, 7200000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vacation(march(20), c.back, "1");
    variables(c.vars);
    EXPECT_EQ(values(), std::vector<double>{c.posted});
  }
}

// Leave on 10 March, back 2 April; half-monthly period 1-15 March, 1,200,000 for 120 hours.
// "PC": 16 March to 1 April without the 31st, 16 days: one period of 15 and 8 hours left.
TEST_F(RtgenRun, HalfMonthlyPeriodCountOnLeaving) {
  halfMonthly();
  struct Case {
    const char* what;
    Vars vars;
    double posted;
  };
  const std::vector<Case> cases = {
      // 10 hours: the 8 are dropped, one period (120 h) in advance: + 1,200,000.
      {"threshold 10 h", {{"Rt:Pm1", "PC"}, {"Rt:Fraccion", "1000"}}, 2400000},
      // 5 hours: the rest counts as a period, two (240 h): + 2,400,000.
      {"threshold 5 h", {{"Rt:Pm1", "PC"}, {"Rt:Fraccion", "500"}}, 3600000},
      // "Fraccion": the rest is paid as its hours, 120 + 8 = 128 h: + 1,280,000.
      {"Fraccion", {{"Rt:Pm1", "PC"}, {"Rt:MnjFraccion", "Fraccion"}}, 2480000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vacation(march(10), april(2), "1");
    variables(c.vars);
    EXPECT_EQ(values(), std::vector<double>{c.posted});
  }
}

// "Rt:BusPrdVac" S and a record of state "1" paid in the period, leaving on 10 March: the value
// is recomputed from 1-9 March, 9 days of 8 hours at the pay factor, at 1,200,000 / 120 h =
// 10,000 an hour, and posted with those hours.
TEST_F(RtgenRun, RecordOfStateOneIsPaidForTheDaysBeforeTheLeave) {
  struct Case {
    const char* what;
    const char* workingDay;
    double periodHours;
    Posted posted;
  };
  const std::vector<Case> cases = {
      // Full time, factor 1: 72 h, 720,000.
      {"factor 1", "", 0, {72, 720000, ""}},
      // Part time, 60 of the period's 120 hours, factor 0.5: 9 x 8 x 0.5 = 36 h, 360,000.
      {"factor 0.5", "P", 60, {36, 360000, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    exec("DELETE FROM EMP");
    exec("DELETE FROM HSL");
    exec("DELETE FROM TNM");
    exec("DELETE FROM MLQ");
    halfMonthly(c.workingDay, c.periodHours);
    vacation(march(10), march(25), "1", true);
    variables({{"Rt:BusPrdVac", "S"}});
    EXPECT_EQ(run(), std::vector<Posted>{c.posted});
  }
}

// Away the whole period (a vacation paid before, 20 February to 20 March): "Rt:Pm2" blank does
// not pay the concept; with "Rt:LiqPend" S and the concept's pending switch S it is written once
// as a pending movement, and nothing else is posted.
TEST_F(RtgenRun, AwayTheWholePeriodPostsThePendingMovementOnly) {
  halfMonthly();
  vacation(rt::date(2, 20, 2026), march(20), "2");
  variables({});
  EXPECT_EQ(run(), std::vector<Posted>{});
  variables({{"Rt:LiqPend", "S"}});
  EXPECT_EQ(run(), std::vector<Posted>{}) << "without the concept's pending switch";
  GLO.TAB_C.get(1);
  GLO.TAB_C.Pendiente = "S";
  GLO.TAB_C.put();
  EXPECT_EQ(run(), (std::vector<Posted>{{120, 1200000, "1"}}));
  variables({{"Rt:Pm2", "C"}});
  EXPECT_EQ(run(), (std::vector<Posted>{{120, 1200000, ""}})) << "a configured code pays whole";
}

// An agreement payroll run again: the pending movement that RTGEN wrote in the first run (state
// "1", away the whole period with "Rt:LiqPend" S) is removed with the earlier run's other
// movements and written again, so it stands once after any number of re-runs.
TEST_F(RtgenRun, AnAgreementReRunPostsThePendingMovementOnce) {
  halfMonthly();
  vacation(rt::date(2, 20, 2026), march(20), "2");
  variables({{"Rt:LiqPend", "S"}});
  GLO.TAB_C.get(1);
  GLO.TAB_C.Pendiente = "S";
  GLO.TAB_C.put();
  GLO.IND_CONVENIO = 1;
  CPV.clear();
  CPV.CONVENIO = "A1";
  CPV.ANO = "2026";
  CPV.MES = "03";
  CPV.PERIODO = "01";
  ASSERT_EQ(CPV.add(), data::kNoError);
  EMPV.clear();
  EMPV.EMPLEADO = "E1";
  EMPV.CONVENIO = "A1";
  EMPV.TIPO_NOM = "Q";
  EMPV.CLASE_NOM = "N";
  EMPV.CCOSTO = "10";
  ASSERT_EQ(EMPV.add(), data::kNoError);
  const std::string selection = rt::pad("CONVENIO", 20) + rt::pad("A1", 20) + rt::pad("A1", 20);
  auto agreementRun = [&] {
    frame::ScopedProcedure use("LQ003", &fixedValueConcept);
    frame::O_LQD(selection);
    std::vector<std::string> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ WHERE MLQ.EMPLEADO = 'E1' ORDER BY MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back(reader.CONCEPTO.trim() + " " + reader.CONVENIO.trim() + " '" +
                    reader.ESTADO.trim() + "'");
    return out;
  };
  const std::vector<std::string> once{"0100 A1 '1'"};
  EXPECT_EQ(agreementRun(), once);
  EXPECT_EQ(agreementRun(), once) << "the first re-run";
  EXPECT_EQ(agreementRun(), once) << "the second re-run";
  GLO.IND_CONVENIO = 0;
}

}  // namespace
}  // namespace tobra::restriction
