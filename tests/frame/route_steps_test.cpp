// The steps of the per-employee route that adjust what the concept loop sees, on a fixture
// database: the subtraction of the time not worked from a novelty's hours, the daily cap of
// overtime with its bonus, the contract-expiry control, the cut at a retirement, the month's
// accruals for the minimum deduction, and after the loop the basic-salary tolerance adjustment
// and the checks of the distribution by salary history.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/run_context.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/concepts.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/groupings.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/novelties.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/dates.h"
#include "platform/veks/groupings.h"
#include "platform/veks/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"

namespace tobra::frame {
namespace {

const Day kFrom = rt::date(6, 1, 2026);
const Day kTo = rt::date(6, 15, 2026);

void conceptVariable(const char* code, const char* name, const char* value) {
  CVR.clear();
  CVR.CONCEPTO = code;
  CVR.RELACION = "No";
  CVR.ARGUMENTO = "No";
  CVR.VARIABLE_ = name;
  CVR.DATO = value;
  ASSERT_EQ(CVR.add(), data::kNoError);
}

// The movements of the fixture database: concept, value, hours, cost centre.
struct Movement {
  std::string code;
  double value, hours;
  std::string costCentre;
};
std::vector<Movement> movements() {
  std::vector<Movement> rows;
  MLQ_Table mlq;
  EXPECT_EQ(mlq.sql("SELECT * FROM MLQ ORDER BY CNSMLQ"), data::kNoError);
  while (mlq.next() == 0)
    rows.push_back({mlq.CONCEPTO.trim(), mlq.VALOR, mlq.HORAS, mlq.CCOSTO.trim()});
  return rows;
}

class FrameRouteSteps : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::setRunIdentity("01", "Q1", "2026", "06", "01");
    GLO.F_INICIAL = kFrom;
    GLO.F_FINAL = kTo;
    GLO.F_I = kFrom;
    GLO.F_F = rt::date(6, 30, 2026);
    SYF.PROCESO_WEB = "Kova.exe";
    TNM.clear();
    TNM.HRS_DIA = 8;
    TNM.DIAS_P = 15;
    TNM.HORS_POR_MES = 240;
    VSY.clear();
    VSY.CPTO_BAS = "0001";
    VSY.CLASE_DIA = "1";
    EMP.clear();
    EMP.EMPLEADO = "E1";
    EMP.CCOSTO = "C0";
    EMP.F_ANTIGUEDAD = rt::date(1, 1, 2020);
    ASSERT_EQ(EMP.add(), data::kNoError);
  }
  void TearDown() override {
    SYF.PROCESO_WEB = "";
    GLO.TAB_C.free();
    GLO.TAB_N.free();
    test::DbTest::TearDown();
  }
  RunContext ctx{""};
};

bool traced(const std::vector<std::string>& rows, const std::string& text) {
  return std::any_of(rows.begin(), rows.end(),
                     [&](const std::string& r) { return r.find(text) != std::string::npos; });
}

// The edge cases of the subtraction, one novelty each on 10 June 2026, an employee of 8 hours a
// day.
TEST_F(FrameRouteSteps, TimeNotWorkedIsSubtractedFromTheNoveltysHours) {
  struct Case {
    const char* name;
    const char* mode;          // "HcpRestar"
    double hours;              // reported
    double absenceHours;       // absence of the day
    bool incapacity;           // an incapacity covers the day
    const char* fraction;      // "HcpAusFraccion"
    const char* negatives;     // "Hcpnegativos"
    Day entry;                 // EMP:F_ANTIGUEDAD
    Day expiry;                // EMP:F_VCMT_CONTR
    const char* expiryRule;    // "HcpRestar_F"
    Day date;                  // NVN:F_P_LIQ
    double expected;
  };
  const Day d = rt::date(6, 10, 2026);
  const Day old = rt::date(1, 1, 2020);
  const Case cases[] = {
      // 8 - 4 = 4.
      {"absence", "A", 8, 4, false, "", "", old, 0, "", d, 4},
      // The absence counts 4 x 2 / 8 = 1 hour of a 2-hour novelty: 1 remains.
      {"absence as a share of the day", "A", 2, 4, false, "F", "", old, 0, "", d, 1},
      // 3 - 8 = -5 becomes 0 ...
      {"incapacity", "I", 3, 0, true, "", "", old, 0, "", d, 0},
      // ... unless negatives are kept.
      {"incapacity kept negative", "I", 3, 0, true, "", "S", old, 0, "", d, -5},
      // A day before the entry on 12 June: one day of 8 hours.
      {"before the entry", "ALL", 8, 0, false, "", "", rt::date(6, 12, 2026), 0, "", d, 0},
      // A contract expiring on the 10th removes the novelty of that day; "HcpRestar_F" "N" not.
      {"expiry day", "ALL", 8, 0, false, "", "", old, d, "", d, 0},
      {"expiry day kept", "ALL", 8, 0, false, "", "", old, d, "N", d, 8},
      // A contract that expired before the period removes every treated novelty.
      {"expired before", "ALL", 6, 0, false, "", "", old, rt::date(5, 20, 2026), "N", d, 0},
      // Another kind of time configured: nothing is subtracted.
      {"vacations only", "V", 8, 4, true, "", "", old, 0, "", d, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(data::connection() != nullptr);
    std::string error;
    ASSERT_TRUE(data::connection()->exec("DELETE FROM CVR; DELETE FROM APE; DELETE FROM INE; "
                                         "DELETE FROM NVN; DELETE FROM APT",
                                         error))
        << error;
    veks::invalidateRunCaches();
    ctx.LOC.QHCPREL.free();
    conceptVariable("0010", "HcpRestar", c.mode);
    if (*c.fraction) conceptVariable("0010", "HcpAusFraccion", c.fraction);
    if (*c.negatives) conceptVariable("0010", "Hcpnegativos", c.negatives);
    if (*c.expiryRule) conceptVariable("0010", "HcpRestar_F", c.expiryRule);
    if (c.absenceHours > 0) {
      APT.clear();
      APT.AUSENCIA = "01";
      ASSERT_EQ(APT.add(), data::kNoError);
      APE.clear();
      APE.EMPLEADO = "E1";
      APE.AUSENCIA = "01";
      APE.F_INI = d;
      APE.HORAS = c.absenceHours;
      ASSERT_EQ(APE.add(), data::kNoError);
    }
    if (c.incapacity) {
      INE.clear();
      INE.EMPLEADO = "E1";
      INE.F_INI = rt::date(6, 9, 2026);
      INE.F_FIN = rt::date(6, 11, 2026);
      ASSERT_EQ(INE.add(), data::kNoError);
    }
    EMP.F_ANTIGUEDAD = c.entry;
    EMP.F_VCMT_CONTR = c.expiry;
    NVN.clear();
    NVN.CONCEPTO = "0010";
    NVN.HORAS = c.hours;
    NVN.F_P_LIQ = c.date;
    ctx.RESTAR_();
    EXPECT_TRUE(ctx.employeeFailure.empty()) << ctx.employeeFailure;
    EXPECT_DOUBLE_EQ(NVN.HORAS, c.expected);
  }
}

// The first novelty of two concepts related to each other takes the subtraction; a novelty of
// 0 hours is never changed nor remembered; the reduced hours are written back with the reported
// ones in the quantity under "Liq:AfectaNVN" "S".
TEST_F(FrameRouteSteps, RelatedConceptsSubtractOnceAndTheRowKeepsTheReportedHours) {
  const Day d = rt::date(6, 10, 2026);
  for (const char* c : {"0010", "0011"}) conceptVariable(c, "HcpRestar", "A");
  conceptVariable("0010", "HcpRelacion", "0011");
  conceptVariable("0011", "HcpRelacion", "0010");
  APT.clear();
  APT.AUSENCIA = "01";
  ASSERT_EQ(APT.add(), data::kNoError);
  APE.clear();
  APE.EMPLEADO = "E1";
  APE.AUSENCIA = "01";
  APE.F_INI = d;
  APE.HORAS = 4;
  ASSERT_EQ(APE.add(), data::kNoError);
  ctx.LOC.AFECTANVN = "S";
  auto novelty = [&](const char* code, double hours) {
    NVN.clear();
    NVN.EMPLEADO = "E1";
    NVN.CONCEPTO = code;
    NVN.HORAS = hours;
    NVN.F_P_LIQ = d;
    EXPECT_EQ(NVN.add(), data::kNoError);
    EXPECT_EQ(NVN.get(NVN.NVNLLAVE0), data::kNoError);
    ctx.RESTAR_();
    return NVN.HORAS;
  };
  EXPECT_DOUBLE_EQ(novelty("0011", 0), 0);  // never treated
  EXPECT_EQ(ctx.LOC.QHCPREL.records(), 0u);
  EXPECT_DOUBLE_EQ(novelty("0011", 6), 2);  // 6 - 4
  EXPECT_DOUBLE_EQ(novelty("0010", 6), 6);  // its related concept already took it
  NVN_Table stored;
  ASSERT_EQ(stored.sql("SELECT * FROM NVN WHERE CONCEPTO = '0011' AND CANTIDAD > 0"), 0);
  ASSERT_EQ(stored.next(), 0);
  EXPECT_DOUBLE_EQ(stored.HORAS, 2);
  EXPECT_DOUBLE_EQ(stored.CANTIDAD, 6);
}

// With several vacation spells the vacation days of every spell count for the novelty's day.
TEST_F(FrameRouteSteps, EverySpellsVacationDaysCount) {
  conceptVariable("0010", "HcpRestar", "V");
  GLOQVAC.free();
  for (auto [leave, back] : {std::pair{rt::date(6, 2, 2026), rt::date(6, 5, 2026)},
                             std::pair{rt::date(6, 9, 2026), rt::date(6, 12, 2026)}}) {
    GLOQVAC.clearBuffer();
    GLOQVAC.RECORD.F_SAL_R = leave;
    GLOQVAC.RECORD.F_REG_R = back;
    GLOQVAC.W_VAC = 1;
    GLOQVAC.add();
  }
  GLO.W_VAC = 9;
  NVN.clear();
  NVN.CONCEPTO = "0010";
  NVN.HORAS = 8;
  NVN.F_P_LIQ = rt::date(6, 10, 2026);  // inside the second spell: one day of 8 hours
  ctx.RESTAR_();
  EXPECT_DOUBLE_EQ(NVN.HORAS, 0);
  EXPECT_EQ(GLO.W_VAC, 9);
  NVN.HORAS = 8;
  NVN.F_P_LIQ = rt::date(6, 7, 2026);  // between the spells
  ctx.LOC.QHCPREL.free();
  ctx.RESTAR_();
  EXPECT_DOUBLE_EQ(NVN.HORAS, 8);
  GLOQVAC.free();
}

// Overtime at an hourly salary of 8,000, "TopeDiario" 4, "FactorCpt" 175, three entries on one
// day: 3 h kept; 3 h of which 1 h is kept and 2 h go to the bonus (2 x 8,000 x 1.75 = 28,000);
// 2 h of which none is kept, all to the bonus (28,000). An entry of another day gets a fresh
// allowance.
TEST_F(FrameRouteSteps, DailyOvertimeCapPostsTheExcessUnderTheBonusConcept) {
  LIQ.TOPEHEDIA = 1;
  LIQ.TOPEHEPRD = 1;
  GLO.W_SALH_ACT = 8000;
  for (const char* c : {"0010", "0011"}) {
    conceptVariable(c, "TopeDiario", "4");
    conceptVariable(c, "CptoBono", "0150");
    conceptVariable(c, "FactorCpt", "175");
  }
  const Day day = rt::date(6, 10, 2026);
  auto entry = [](const char* code, double hours, Day date, const char* costCentre) {
    GLO.TAB_N.clearBuffer();
    GLO.TAB_N.CONCEPTO = code;
    GLO.TAB_N.HORAS = hours;
    GLO.TAB_N.F_NOVEDAD = date;
    GLO.TAB_N.CCOSTO = costCentre;
    GLO.TAB_N.addSorted(&TBN_Entry::CONCEPTO);
  };
  entry("0010", 3, day, "N1");
  entry("0010", 3, day, "N2");
  entry("0011", 2, day, "N3");
  entry("0011", 5, rt::date(6, 11, 2026), "N4");
  // The previous employee's last concept left its context behind.
  GLO.W_CCOSTO = "OTRO";
  GLO.TBW.N_Prestamo = "LOAN";
  GLO.MLQBASE = 99;
  ctx.REVISA_TOPE();
  std::vector<double> kept;
  for (const TBN_Entry& e : GLO.TAB_N.entries()) kept.push_back(e.HORAS);
  // Back in concept order: 0010 (3, 1), 0011 (0 on the 10th, 4 on the 11th: 1 h over).
  EXPECT_EQ(kept, (std::vector<double>{3, 1, 0, 4}));
  const auto rows = movements();
  ASSERT_EQ(rows.size(), 3u);
  for (const Movement& m : rows) {
    EXPECT_EQ(m.code, "0150");
    EXPECT_EQ(m.costCentre, "C0");  // the employee's own
  }
  EXPECT_DOUBLE_EQ(rows[0].value, 28000);
  EXPECT_DOUBLE_EQ(rows[0].hours, 2);
  EXPECT_DOUBLE_EQ(rows[1].value, 28000);
  EXPECT_DOUBLE_EQ(rows[1].hours, 2);
  EXPECT_DOUBLE_EQ(rows[2].value, 14000);  // 1 x 8,000 x 1.75
  MLQ_Table mlq;
  ASSERT_EQ(mlq.sql("SELECT * FROM MLQ WHERE N_PRESTAMO <> '' OR BASE <> 0"), 0);
  EXPECT_NE(mlq.next(), 0);

  // Without both switches nothing is capped.
  GLO.TAB_N.free();
  entry("0010", 9, day, "N1");
  LIQ.TOPEHEPRD = 0;
  ctx.REVISA_TOPE();
  EXPECT_DOUBLE_EQ(GLO.TAB_N.entries()[0].HORAS, 9);
}

// The contract-expiry control, by mode; the period is 1 to 15 June.
TEST_F(FrameRouteSteps, ContractExpiryCutsWarnsOrTakesTheEmployeeOut) {
  struct Case {
    const char* name;
    Day expiry;
    const char* state;       // EMP:ESTADO
    const char* inside;      // "liq:CtlVcmtCtr"
    const char* before;      // "liq:CtlVcmtCtrAnt"
    std::int32_t days;       // "liq:DiasVcmtCtr"
    const char* periodKind;  // GLO:TIPOPERIODO
    Day end;                 // GLO:F_FINAL after the step
    std::int32_t out;        // SALIRVEN#
    const char* row;         // a row written, or ""
  };
  const Day tenth = rt::date(6, 10, 2026);
  const Day may = rt::date(5, 20, 2026);
  const Case cases[] = {
      {"inside, cut", tenth, "", "S", "N", 0, "", tenth, 0, ""},
      {"inside, message only", tenth, "", "M", "N", 0, "", kTo, 0, " Vencimiento de Contrato 10.06.2026 Del Empleado E1"},
      {"inside, no control", tenth, "", "N", "N", 0, "", kTo, 0, "ATENCION SIN CONTROL"},
      {"last day with alert", kTo, "", "S", "N", 10, "", kTo, 0, " Con Fecha de Vencimiento 15.06.2026"},
      {"last day, no alert days", kTo, "", "S", "N", 0, "", kTo, 0, ""},
      {"before, active, S", may, "", "N", "S", 0, "", may, 0, " Vencimiento de Contrato Anteriores 20.05.2026"},
      {"before, retired", may, "R", "N", "S", 0, "", kTo, 0, ""},
      {"before, E ordinary period", may, "", "N", "E", 0, "", kTo, 1, " TIPO DE PERIODO"},
      {"before, E special period", may, "", "N", "E", 0, "A", kTo, 0, " TIPO DE PERIODO A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearTrace();
    GLO.F_FINAL = kTo;
    EMP.F_VCMT_CONTR = c.expiry;
    EMP.ESTADO = c.state;
    ctx.LOC.CTLVCMTCTR = c.inside;
    ctx.LOC.CTLVCMTCTRANT = c.before;
    ctx.LOC.DIASVCMTCTR = c.days;
    MOD.TIPOPERIODO = c.periodKind;
    ctx.MANEJOVCMTOCTR();
    EXPECT_EQ(GLO.F_FINAL, c.end);
    EXPECT_EQ(ctx.LOC.SALIRVEN_n, c.out);
    const auto rows = traceRows();
    if (*c.row) EXPECT_TRUE(traced(rows, c.row));
    if (std::string(c.name) == "last day with alert") {
      // 15 June + 10 days = 25 June, on or after the expiry.
      EXPECT_TRUE(traced(rows, " El contrato se Vence el 25.06.2026"));
      EXPECT_TRUE(traced(rows, "----------- debe Hacer la Notificacion Correspondiente"));
    }
    if (std::string(c.name) == "last day, no alert days" || std::string(c.name) == "before, retired")
      EXPECT_TRUE(rows.empty());
  }
}

// A retirement inside the period under "liq:CtrolRet": a half-month period moves only its end;
// a period ending on the month's end moves both.
TEST_F(FrameRouteSteps, RetirementInsideThePeriodCutsIt) {
  ctx.LOC.CTROLRET = "S";
  ctx.LOC.Ret_n = 2;
  EMP.F_RETIRO = rt::date(6, 12, 2026);
  ctx.CTROLRET();
  EXPECT_EQ(GLO.F_FINAL, rt::date(6, 12, 2026));
  EXPECT_EQ(GLO.F_F, rt::date(6, 30, 2026));
  GLO.F_INICIAL = rt::date(6, 1, 2026);
  GLO.F_FINAL = GLO.F_F = rt::date(6, 30, 2026);
  EMP.F_RETIRO = rt::date(6, 20, 2026);
  ctx.CTROLRET();
  EXPECT_EQ(GLO.F_FINAL, rt::date(6, 20, 2026));
  EXPECT_EQ(GLO.F_F, rt::date(6, 20, 2026));
}

// The base of the minimum deduction from the month's accumulated amounts: earnings 1000, legal
// deductions 100, deductions 300 (other deductions 200). With 50 %: 1000 - 100 - 200 / 0.5 =
// 500; with 0 %: 1000 - 100 - 200 = 700. A concept marked twice as a legal deduction counts once
// and the in-kind concept does not count.
TEST_F(FrameRouteSteps, MonthsAccrualsGiveTheBaseOfTheMinimumDeduction) {
  auto master = [](const char* code, const char* type) {
    CPT.clear();
    CPT.CONCEPTO = code;
    CPT.TIPO = type;
    ASSERT_EQ(CPT.add(), data::kNoError);
  };
  auto accrued = [](const char* code, double value, const char* period) {
    ACU.clear();
    ACU.EMPLEADO = "E1";
    ACU.CONCEPTO = code;
    ACU.TIPO_NOM = "01";
    ACU.CLASE_NOM = "Q1";
    ACU.ANO = "2026";
    ACU.MES = "06";
    ACU.PERIODO = period;
    ACU.VALOR = value;
    ASSERT_EQ(ACU.add(), data::kNoError);
  };
  master("0001", "1");
  master("0002", "1");
  master("0300", "2");
  master("0400", "2");
  master("0500", "1");
  accrued("0001", 600, "01");
  accrued("0002", 400, "02");  // both periods of the month
  accrued("0300", 100, "01");  // the legal deduction
  accrued("0400", 200, "01");
  accrued("0500", 900, "01");  // in kind: left out
  conceptVariable("0300", "DeLey", "C");
  CVR.clear();
  CVR.CONCEPTO = "0300";
  CVR.RELACION = "Si";  // a second qualifier of the same variable
  CVR.ARGUMENTO = "No";
  CVR.VARIABLE_ = "DeLey";
  CVR.DATO = "C";
  ASSERT_EQ(CVR.add(), data::kNoError);
  conceptVariable("0500", "PagoESPECIE", "S");
  for (auto [percent, base] : {std::pair{50.0, 500.0}, std::pair{0.0, 700.0}}) {
    GLO.W_DSCTO_MIN = percent;
    ctx.BUSCAR_ACU();
    EXPECT_TRUE(ctx.employeeFailure.empty());
    EXPECT_DOUBLE_EQ(ctx.LOC.DEDUCCLEYMES, 100);
    EXPECT_DOUBLE_EQ(ctx.LOC.DEDUCCIONMES, 200);
    EXPECT_DOUBLE_EQ(GLO.W_T_DEV, base);
  }
  // A failed read leaves the employee unposted.
  std::string error;
  WDUM.sql("DELETE FROM WDUM WHERE 0 = 1");  // the last result's cursor closed
  ASSERT_TRUE(data::connection()->exec("DROP TABLE ACU", error)) << error;
  ctx.BUSCAR_ACU();
  EXPECT_FALSE(ctx.employeeFailure.empty());
  EXPECT_EQ(GLO.W_T_DEV, 0);
}

// The basic-salary tolerance adjustment: a basic value of 1000 against period salaries 1003
// (3), 1005 (5, the bound), 1005.01 (nothing) and 997 (-3); the grouping's posted hours 119.96
// against 120 (0.04) and 119.94 (nothing), whatever GLO:NVNHORAS holds (the host's global is
// only traced). A positive value of the blocking grouping stops the value adjustment only.
TEST_F(FrameRouteSteps, BasicSalaryToleranceAbsorbsRoundingDifferences) {
  VSY.CPTO_PARM = "9999";
  conceptVariable("9999", "Lq:CtrAjustBasico", "A");
  conceptVariable("9999", "Lq:CptAjBasV", "0002");
  conceptVariable("9999", "Lq:CptAjBasH", "0003");
  conceptVariable("9999", "Lq:AgrCptVlr", "BAS");
  conceptVariable("9999", "Lq:AgrCptHrs", "BAS");
  conceptVariable("9999", "Lq:AgrNoAjVlr", "BLQ");
  for (const char* g : {"BAS", "BLQ"}) {
    CAD.clear();
    CAD.AGRUPACION = g;
    CAD.CONCEPTO = std::string(g) == "BAS" ? "0001" : "0090";
    CAD.SIGNO = "+";
    CAD.PORCENT = 100;
    ASSERT_EQ(CAD.add(), data::kNoError);
  }
  veks::O_CARGARCAD();
  struct Case {
    double salary, hoursWorked;
    bool blocked;
    std::vector<Movement> expected;
  };
  const Case cases[] = {
      {1003, 120, false, {{"0002", 3, 0, "C0"}}},
      {1005, 120, false, {{"0002", 5, 0, "C0"}}},
      {1005.01, 120, false, {}},
      {997, 120, false, {{"0002", -3, 0, "C0"}}},
      {1000, 119.96, false, {{"0003", 0, 0.04, "C0"}}},
      {1000, 119.94, false, {}},
      {1003, 119.96, true, {{"0003", 0, 0.04, "C0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.salary);
    std::string error;
    ASSERT_TRUE(data::connection()->exec("DELETE FROM MLQ", error)) << error;
    GLO.QMLQ.free();
    GLO.QMLQ.clearBuffer();
    GLO.QMLQ.CONCEPTO = "0001";
    GLO.QMLQ.VALOR = 1000;
    GLO.QMLQ.HORAS = c.hoursWorked;
    GLO.QMLQ.add();
    if (c.blocked) {
      GLO.QMLQ.clearBuffer();
      GLO.QMLQ.CONCEPTO = "0090";
      GLO.QMLQ.VALOR = 50;
      GLO.QMLQ.add();
    }
    ctx.LOC.BASPER = c.salary;
    ctx.LOC.HRSPER = 120;
    GLO.NVNHORAS = 77;  // not the hours compared
    GLO.W_CCOSTO = "LEFT";  // the last concept's cost centre must not be the adjustment's
    ctx.CONTROL_AJUSTEBASICO();
    const auto rows = movements();
    ASSERT_EQ(rows.size(), c.expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].code, c.expected[i].code);
      EXPECT_NEAR(rows[i].value, c.expected[i].value, 1e-9);
      EXPECT_NEAR(rows[i].hours, c.expected[i].hours, 1e-9);
      EXPECT_EQ(rows[i].costCentre, "C0");
    }
    EXPECT_EQ(GLO.NVNHORAS, 0);
  }
  GLO.QMLQ.free();
}

// The distribution by salary history stops with its trace rows and removes nothing, in every
// case.
TEST_F(FrameRouteSteps, SalaryHistoryDistributionChecksAndRemovesNothing) {
  // The period minimum: 15 days x 8 hours x (1,750,905 / 240) = 875,452.50.
  VSY.SAL_MIN_LEGA = 1750905;
  CAD.clear();
  CAD.AGRUPACION = "DIS";
  CAD.CONCEPTO = "0001";
  ASSERT_EQ(CAD.add(), data::kNoError);
  HSL.clear();
  HSL.EMPLEADO = "E1";
  HSL.F_AUMENTO = rt::date(1, 1, 2020);
  HSL.SALARIO = 2000000;
  ASSERT_EQ(HSL.add(), data::kNoError);
  auto movement = [](double value) {
    MLQ.clear();
    MLQ.EMPLEADO = "E1";
    MLQ.TIPO_NOM = "01";
    MLQ.CLASE_NOM = "Q1";
    MLQ.ANO = "2026";
    MLQ.MES = "06";
    MLQ.PERIODO = "01";
    MLQ.CONCEPTO = "0001";
    MLQ.VALOR = value;
    MLQ.HORAS = 120;
    ASSERT_EQ(MLQ.add(), data::kNoError);
  };
  struct Case {
    const char* name;
    int agreement;
    const char* setting;
    bool variables;
    double value;  // the grouping's movement, 0 for none
    const char* row;
  };
  const Case cases[] = {
      {"agreement payroll", 1, "S", true, 1000000, nullptr},
      {"setting N", 0, "N", true, 1000000, nullptr},
      {"a variable missing", 0, "S", false, 1000000, " NO EXISTEN LAS VARIABLES "},
      {"total 0", 0, "S", true, 0, " NO HAY VALORES PARA DISTRIBUIR"},
      {"under the minimum", 0, "S", true, 800000, " ES MENOR QUE EL MINIMO LEGAL 875452.5"},
      {"above the minimum", 0, "S", true, 1000000, " NO SE REALIZO LA REDISTRIBUCION"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearTrace();
    std::string error;
    ASSERT_TRUE(data::connection()->exec("DELETE FROM MLQ; DELETE FROM CVR", error)) << error;
    veks::invalidateRunCaches();
    GLO.IND_CONVENIO = c.agreement;
    ctx.LOC.DISTRIBUIRHSL = c.setting;
    if (c.variables) {
      conceptVariable("0001", "Cptdistribuirhsl", "0005");
      conceptVariable("0001", "Agrdistribuirhsl", "DIS");
    }
    if (c.value > 0) movement(c.value);
    ctx.DISTRIBUIRHSL();
    const auto rows = traceRows();
    if (c.row == nullptr) {
      EXPECT_TRUE(rows.empty());
    } else {
      EXPECT_TRUE(traced(rows, " distribuirhsl EN EL CONCEPTO VSY:CPTO_BAS 0001"));
      EXPECT_TRUE(traced(rows, c.row));
    }
    EXPECT_EQ(movements().size(), c.value > 0 ? 1u : 0u);
    EXPECT_EQ(ctx.LOC.QDIST.records(), 0u);
  }
  // The statement the distribution reads, as it is sent.
  const auto rows = traceRows();
  auto it = std::find_if(rows.begin(), rows.end(), [](const std::string& r) {
    return r.find(" el valor a distribuir ") == 0;
  });
  ASSERT_NE(it, rows.end());
  EXPECT_EQ(*it,
            " el valor a distribuir 1000000 DE LA CONSULTA  SELECT * FROM MLQ  WHERE  "
            "MLQ.EMPLEADO = 'E1' AND  MLQ.TIPO_NOM = '01' AND  MLQ.CLASE_NOM = 'Q1' AND  "
            "MLQ.ANO = '2026' AND  MLQ.MES = '06' AND  MLQ.PERIODO = '01' AND  MLQ.CONCEPTO IN "
            "(SELECT CAD.CONCEPTO FROM CAD WHERE CAD.AGRUPACION = 'DIS') AND  MLQ.COMPANIA  = '' "
            "AND  MLQ.CNSFINANCIERO = '' AND  MLQ.DESTINOFINANCIERO = '' AND  MLQ.DOCUMENTO = '' "
            "AND  MLQ.ANOCTBLE = '' AND  MLQ.MESCTBLE = '' AND  MLQ.FECHACTABLE IS NULL AND  "
            "MLQ.ESTADO = ''");
}

}  // namespace
}  // namespace tobra::frame
