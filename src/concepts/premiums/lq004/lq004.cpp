// LQ004, the bonus by system variable or union relation: the procedure, LIQUIDAR (gates, method,
// reliquidation), PRIMANM/O_VEPRIM/SAL_PROM, PRIMARS/SAL_PRM/SAL_BAS, UBICA_PRIM and the posting.
#include "concepts/premiums/lq004/lq004.h"

#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/entry_restore.h"
#include "concepts/common/integral_salary.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "concepts/common/reported_values.h"
#include "concepts/common/union_relation.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/concepts.h"
#include "platform/data/tables/contract_types.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/runtime/ui.h"
#include "platform/veks/bases.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts {

namespace lq004_detail {

using rt::Day;
using rt::numberText;
using rt::Text;

// Works out one bonus for the current employee and posts it. run takes the carried and reported
// amounts first and calls LIQUIDAR only when O_NOVREP returns 0. LIQUIDAR chooses between PRIMARS,
// for the union relation, and the path PRIMANM, O_VEPRIM, SAL_PROM, for the payroll class; both
// add to GLO.W_VLR_LIQ. With "R" in Pm1Ps1, UBICA_PRIM then finds what was already paid and only
// the difference is kept. The methods hand results on through fields such as daily, counted and
// paid, so their order matters, and a blocked guard stops the calculation early.
class Lq004Module {
 public:
  Lq004Module() : vars(rt::trim(GLO.TAB_C.Concepto.raw())) {}
  void run();
  void LIQUIDAR();
  void PRIMANM();
  void O_VEPRIM();
  void SAL_PROM();
  void PRIMARS();
  void SAL_PRM();
  void SAL_BAS();
  void UBICA_PRIM();
  void MVTLIQ();

  double yearDays();  // LEERVRBSYS(N_Var_Sys); 0 with a trace row when it cannot divide
  double count(Day from, Day to) const;  // the method's day count (commercial with "C")
  double periodValue();  // LEERVRBPRD(N_Var_Per) / 30 for an employee of the entry's grouping

  ConceptVariables vars;
  PostingGuard guard{"LQ004"};
  PeriodGate gate{GateForm::Common, VacationTestForm::Common};
  struct {
    std::uint8_t N_CON_PER = 0, DEBUG = 0, N_VAR_SYS = 0, N_VAR_PER = 0;
    Text<1> RESTVAC, PM1PS1, PM1PS2, PM1PS3;
    Text<4> AGRUP_CPT_AC, CAMPO_2;
    std::int32_t F_1 = 0, F_2 = 0, VLR_1 = 0, VLR_2 = 0;
  } XBC;
  UnionRelationTerms CRS;  // the "CRS:" group
  std::int32_t W_REP_n = 0;
  double daily = 0, seniorityDays = 0, counted = 0, average = 0, paid = 0;
  bool refund = false;  // the reliquidation gives back more than the new bonus
  std::string FILTRADO;
};

void Lq004Module::run() {
  // A refund is posted under "Campo_2": the entry is given back with its own code.
  EntryRestore entry;
  // The bonus methods add to this global instead of assigning it, so it has to start at 0 or an
  // amount left by another concept would be included.
  GLO.W_VLR_LIQ = 0;
  W_REP_n = veks::O_NOVREP(GLO.TAB_C.Concepto.raw());
  startFromCarriedAndReported(W_REP_n);
  if (W_REP_n == 0) LIQUIDAR();
  if (GLO.W_VLR_LIQ != 0) MVTLIQ();
}

// A result of 0 means "do not divide": each caller tests for it and returns before adding its
// bonus.
double Lq004Module::yearDays() {
  const double days = veks::LEERVRBSYS(XBC.N_VAR_SYS);
  return guard.divisible(days, "LEERVRBSYS(N_Var_Sys)") ? days : 0;
}

// Counts both end dates. In the commercial form the day of "to" does not enter, so its month
// counts as a full 30 days: 1 January to 30 June gives 5 * 30 + 31 - 1 = 180.
double Lq004Module::count(Day from, Day to) const {
  if (XBC.PM1PS3.raw() == "C")
    return (rt::yearOf(to) - rt::yearOf(from)) * 360.0 +
           (rt::monthOf(to) - rt::monthOf(from)) * 30.0 + 31 - rt::dayOf(from);
  return static_cast<double>(to) - from + 1;
}

double Lq004Module::periodValue() {
  // Without a variable number or a worker grouping there is no extra daily value, and no OGR read
  // is made.
  if (XBC.N_VAR_PER == 0 || rt::isBlank(GLO.TAB_C.Agrup_Trab.raw())) return 0;
  OGR.clear();
  OGR.OFICIO = EMP.EMPLEADO.raw();
  OGR.AGRUPACION = GLO.TAB_C.Agrup_Trab.raw();
  const int rc = OGR.get(OGR.OGRLLAVE);
  if (rc != data::kNoError) {
    // A missing OGR row only means that the employee is outside the grouping, which is worth 0.
    // Any other read error blocks the guard, so that a failed read is not taken for
    // non-membership.
    if (rc != data::kRecordNotFound) guard.block("ERROR LEYENDO OGR " + data::errorText());
    return 0;
  }
  return veks::LEERVRBPRD(XBC.N_VAR_PER) / 30.0;
}

void Lq004Module::LIQUIDAR() {
  // 1.
  XBC.N_CON_PER = vars.byte("N_Con_Per");
  XBC.DEBUG = vars.byte("Debug");
  XBC.RESTVAC = vars.asRead("RestVac");
  if (!gate.admits(XBC.N_CON_PER, XBC.RESTVAC.raw(), XBC.DEBUG)) return;
  // 2.
  if (rt::isBlank(veks::LEERCNDPRD(XBC.N_CON_PER))) return;
  if (earnsIntegralSalary()) return;
  XBC.N_VAR_SYS = vars.byte("N_Var_Sys");
  // The year divisor of both methods comes from this system variable, so without its number there
  // is nothing to calculate.
  if (XBC.N_VAR_SYS == 0) return;
  // 3.
  XBC.AGRUP_CPT_AC = vars.asRead("Agrup_Cpt_AC", VariableKind::Grouping);
  XBC.CAMPO_2 = vars.asRead("Campo_2");
  XBC.F_1 = vars.whole("F_1");
  XBC.F_2 = vars.whole("F_2");
  XBC.N_VAR_PER = vars.byte("N_Var_Per");
  XBC.PM1PS1 = vars.asRead("Pm1Ps1");
  XBC.PM1PS2 = vars.asRead("Pm1Ps2");
  XBC.PM1PS3 = vars.asRead("Pm1Ps3");
  // 4.
  if (XBC.PM1PS2.raw() == "S") {
    PRIMARS();
  } else if (veks::LEERVRBSYS(XBC.N_VAR_SYS) > 0) {
    PRIMANM();
  } else if (webMode()) {
    data::trace("Revise variable del sistema");
  } else {
    rt::message("Revise variable del sistema ", "LQ004", rt::Icon::Information, rt::ButtonOk,
                rt::ButtonOk);
  }
  if (guard.blocked()) return;
  // 5.
  if (XBC.PM1PS1.raw() != "R") return;
  // The new bonus is set aside and the global cleared, so that the early return below leaves 0 and
  // posts nothing.
  const double computed = GLO.W_VLR_LIQ;
  GLO.W_VLR_LIQ = 0;
  UBICA_PRIM();
  // A reliquidation corrects an earlier payment: when the window holds no positive amount, the new
  // bonus is not posted either.
  if (guard.blocked() || !(paid > 0)) return;
  // A new bonus of 1,200 against 1,000 paid leaves 200 under the bonus's own code; 900 against
  // 1,000 gives -100, which is turned into 100 under the Campo_2 code.
  GLO.W_VLR_LIQ = computed - paid;
  if (GLO.W_VLR_LIQ < 0) {
    // What was paid beyond the new bonus is posted, as a positive amount, under the recovery
    // concept: the entry's code (which the movement writer posts under) and the concept master's
    // are both set to it. Without a recovery concept nothing is posted, so a recovery is never
    // paid out again as bonus.
    GLO.W_VLR_LIQ = -GLO.W_VLR_LIQ;
    if (rt::isBlank(XBC.CAMPO_2.raw())) {
      data::trace(" LQ004 Campo_2 sin concepto: la diferencia " + numberText(GLO.W_VLR_LIQ) +
                  " no se liquida EMP:EMPLEADO " + EMP.EMPLEADO.trim());
      GLO.W_VLR_LIQ = 0;
      return;
    }
    refund = true;
    CPT.CONCEPTO = XBC.CAMPO_2.raw();
    GLO.TAB_C.Concepto = XBC.CAMPO_2.raw();
  }
}

void Lq004Module::PRIMANM() {
  XBC.VLR_1 = vars.whole("Vlr_1");
  XBC.VLR_2 = vars.whole("Vlr_2");
  // Seniority must begin before the period does, and the payroll class must grant premium days.
  if (EMP.F_ANTIGUEDAD < GLO.F_INICIAL && GLO.DIAS_P_SERV > 0) O_VEPRIM();
}

void Lq004Module::O_VEPRIM() {
  // 1.
  seniorityDays = static_cast<double>(XBC.F_2) - EMP.F_ANTIGUEDAD;
  // Vlr_1 is the least number of days between the seniority date and F_2; an employee with fewer
  // gets nothing, one with exactly that many goes on.
  if (XBC.VLR_1 > seniorityDays) return;
  const std::string type = rt::trim(GLO.TIPO_P_SERV.raw());
  // 2.
  if (type == "B") {
    // The current salary is used only if it has stood for more than Vlr_2 days at F_2. With Vlr_2
    // at 90, a change 91 days before F_2 keeps the basic salary, while one 90 days before goes to
    // the average.
    if (static_cast<double>(XBC.F_2) - XBC.VLR_2 > EMP.F_ULT_SALAR) {
      daily = GLO.W_SALH_ACT * TNM.HRS_DIA + periodValue();
      const double year = yearDays();
      if (year == 0) return;
      // "T" pays half of a month's hours at the current hourly salary and leaves out both the
      // premium days and periodValue.
      double bonus = XBC.PM1PS1.raw() == "T" ? GLO.W_SALH_ACT * TNM.HORS_POR_MES / 2
                                             : daily * GLO.DIAS_P_SERV;
      // Below a full year the bonus is proportional: 180 days of seniority against a year of 360
      // pays half. From a full year on it is not increased.
      if (seniorityDays < year) bonus = bonus * seniorityDays / year;
      GLO.W_VLR_LIQ += bonus;
    } else {
      SAL_PROM();
    }
  } else if (type == "P") {
    // 3.
    SAL_PROM();
  }
}

void Lq004Module::SAL_PROM() {
  // Accumulations before the seniority date must not enter the average, so the later of the two
  // dates opens the window.
  const Day from = XBC.F_1 < EMP.F_ANTIGUEDAD ? EMP.F_ANTIGUEDAD : static_cast<Day>(XBC.F_1);
  average = veks::O_SALPRO(XBC.AGRUP_CPT_AC.raw(), EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                           EMP.CLASE_NOM.raw(), from, XBC.F_2, 0);
  // "P" adds the current period at the current salary, counting both F_INICIAL and F_2: the 1st to
  // the 15th adds 15 days. The field average holds a total at this point; dividing by the year's
  // days below makes it a daily figure.
  if (average > 0 && XBC.PM1PS1.raw() == "P")
    average += GLO.W_SALH_ACT * TNM.HRS_DIA * (static_cast<double>(XBC.F_2) - GLO.F_INICIAL + 1);
  const double year = yearDays();
  if (year == 0) return;
  GLO.W_VLR_LIQ += average / year * GLO.DIAS_P_SERV;
}

// Calculates the bonus from the union relation's terms: counted days first, then the contract
// test, then a daily salary left in the field daily, and last the proportion of the year.
void Lq004Module::PRIMARS() {
  // 1.-2.
  if (!readUnionRelationTerms(vars, 1, CRS)) return;
  // 3.
  const Day start = CRS.F_REFERENCIA < EMP.F_ANTIGUEDAD ? EMP.F_ANTIGUEDAD
                                                        : static_cast<Day>(CRS.F_REFERENCIA);
  counted = count(start, CRS.F_TOP_PAG);
  // 4.
  CTB.clear();
  CTB.TP_CONTR = EMP.TP_CONTR.raw();
  // A contract type that cannot be read leaves a blank record, so FIJO is not "S" and the minimum
  // number of days applies.
  if (CTB.get(CTB.CTBLLAVE) != data::kNoError) CTB.clear();
  if (rt::trim(CTB.FIJO.raw()) != "S" && CRS.DIAS_MINIMOS > counted) return;
  // 5.
  const std::string type = CRS.TIPO_SAL;
  if (type == "B") {
    const Day changed = EMP.F_ULT_SALAR < EMP.F_ANTIGUEDAD ? EMP.F_ANTIGUEDAD : EMP.F_ULT_SALAR;
    // A salary changed too recently is averaged. With DIAS_CHG_SAL at 90, a change counted as 60
    // days old calls SAL_PRM, and one of 90 days or more calls SAL_BAS.
    if (CRS.DIAS_CHG_SAL > count(changed, CRS.F_TOP_PAG)) {
      SAL_PRM();
    } else {
      SAL_BAS();
    }
  } else if (type == "M") {
    SAL_PRM();
    // SAL_PRM and SAL_BAS both write daily, so the average is saved before the second call
    // overwrites it; "M" then keeps the higher one.
    const double averageDaily = daily;
    SAL_BAS();
    if (averageDaily > daily) daily = averageDaily;
  } else {
    SAL_PRM();
  }
  if (guard.blocked()) return;
  // 6.
  const double year = yearDays();
  if (year == 0) return;
  double bonus = daily * CRS.DIAS_PAG;
  // With 90 counted days and a year of 360, a quarter of the bonus remains; 360 or more pay it in
  // full.
  if (counted < year) bonus = bonus * counted / year;
  GLO.W_VLR_LIQ += bonus;
}

void Lq004Module::SAL_PRM() {
  const Day start = CRS.F_REFERENCIA < EMP.F_ANTIGUEDAD ? EMP.F_ANTIGUEDAD
                                                        : static_cast<Day>(CRS.F_REFERENCIA);
  average = veks::O_SALPRO(XBC.AGRUP_CPT_AC.raw(), EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                           EMP.CLASE_NOM.raw(), start, CRS.F_TOP_ACM, 0);
  if (average > 0 && XBC.PM1PS1.raw() == "P") {
    // An employee whose seniority starts inside the period adds only the days from that date.
    const Day from = GLO.F_INICIAL < EMP.F_ANTIGUEDAD ? EMP.F_ANTIGUEDAD : GLO.F_INICIAL;
    average += GLO.W_SALH_ACT * TNM.HRS_DIA * count(from, CRS.F_TOP_ACM);
  }
  const double days = count(start, CRS.F_TOP_ACM);
  // The total is divided by the days of the same window it was summed over; when the guard rejects
  // the divisor, daily becomes 0 and not a figure left from before.
  daily = guard.divisible(days, "dias del promedio") ? average / days : 0;
}

void Lq004Module::SAL_BAS() { daily = GLO.W_SALH_ACT * TNM.HRS_DIA + periodValue(); }

// Leaves in paid the sum of this concept's accumulations whose payment day lies from F_1 to F_2,
// both included. LIQUIDAR tests the guard afterwards, because a failed read may leave a partial
// sum.
void Lq004Module::UBICA_PRIM() {
  paid = 0;
  static thread_local ACU_Table accumulations;
  FILTRADO = "SELECT * FROM ACU  WHERE  ACU.EMPLEADO = " + veks::FNSQLFMT(EMP.EMPLEADO.raw()) +
             " AND  ACU.CONCEPTO = " + veks::FNSQLFMT(vars.conceptCode()) +
             " ORDER BY ACU.ANO, ACU.MES, ACU.PERIODO";
  accumulations.sql(FILTRADO);
  if (data::errorCode() != data::kNoError) {
    // Never as if nothing had been paid: the concept is not liquidated for the employee.
    guard.statementRefused("ACU", FILTRADO);
    return;
  }
  int rc;
  while ((rc = accumulations.next()) == data::kNoError) {
    // The day of the payment date (its time of day left aside) against the whole-number dates.
    const Day day = accumulations.F_P.date;
    if (day >= XBC.F_1 && day <= XBC.F_2) paid += accumulations.VALOR;
  }
  // kNoCurrentRecord is the normal end of the rows. Any other code means the sum is incomplete,
  // and subtracting it would post too much.
  if (rc != data::kNoCurrentRecord) guard.block("ERROR LEYENDO ACU " + data::errorText());
}

void Lq004Module::MVTLIQ() {
  if (!guard.mayPost()) return;
  // The qualified name reaches the shared posting step; a plain MVTLIQ() here would call this
  // method again without end.
  concepts::MVTLIQ();
}

}  // namespace lq004_detail

void LQ004() {
  lq004_detail::Lq004Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
