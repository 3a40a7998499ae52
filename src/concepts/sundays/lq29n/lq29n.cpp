// LQ29N, Sundays and holidays paid by days: the procedure, its main flow, the hourly salary, the
// reported hours valued and the posting step.
//
// The call counts from the hiring when it falls inside the period, and to the period end (in
// February to the run's own end, GLO:FFINTEM, unless a retirement ends the stay before it), and
// puts both period dates back on every return. An employee away on vacation for the period (or, under the
// setting "Liq:VerificaVac", back from a vacation inside it) is not liquidated. What was
// reported and carried in for the concept is taken first; the handling code of the reported
// values decides whether the days are counted (day_counts.cpp) or the reported hours valued.
// The result is then cut and made proportional (proportion.cpp) and posted when it is greater
// than zero; the hours the movement carries join the run's Sunday-and-holiday hours.
#include "concepts/sundays/lq29n/lq29n.h"

#include <string>

#include "concepts/common/posting_step.h"
#include "concepts/sundays/lq29n/lq29n_module.h"
#include "concepts/sundays/rest_days.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"

namespace tobra::concepts {

namespace lq29n_detail {

namespace {

using rt::eqCode;
using rt::numberText;

}  // namespace

std::string Lq29nModule::conceptCode() const { return vars.conceptCode(); }

std::string Lq29nModule::employee() const { return rt::trim(EMP.EMPLEADO.raw()); }

void Lq29nModule::run() {
  // 1. The stay of the call (from a hiring inside the period, to the February end or an earlier
  // retirement); both period dates are put back whatever happens inside.
  RestDayPeriod periodEnd;
  LOC.F_FINT = periodEnd.lastDay();
  GLO.W_VLR_LIQ = 0;
  TBC.DEBUG = vars.byte("Debug");
  INICIALIQ();
}

void Lq29nModule::INICIALIQ() {
  // 2.1 The employee away on vacation: not liquidated.
  ERROR_();
  if (excluded_n == 1) {
    debug([&] { return " LQ29N EMPLEADO " + employee() + " EXCLUIDO POR VACACIONES"; });
    return;
  }

  // 2.2 What was reported and carried in for the concept.
  const ReportedValues reported = takeReportedValues(conceptCode());
  W_REP_n = reported.count;
  S_d = reported.value;
  H_d = reported.hours;

  // 2.3 Reported values posted as they stand: no calculation, subtraction or proportion, and the
  // run's Sunday-and-holiday hours are left alone.
  TBC.MNJNOVREP = vars.asRead("MnjNovRep", VariableKind::Grouping);
  TBC.REPSINPROP = vars.asRead("RepSinProp");
  debug([&] {
    return " LQ29N Concepto " + conceptCode() + " EMPLEADO " + employee() + " w_Rep# " +
           std::to_string(W_REP_n) + " S$ " + numberText(S_d) + " H$ " + numberText(H_d) +
           " TBC:MnjNovRep " + TBC.MNJNOVREP.trim();
  });
  if (eqCode(TBC.MNJNOVREP.raw(), "S") && W_REP_n > 0) {
    if (GLO.W_VLR_LIQ > 0) MVTLIQ();
    return;
  }
  LIQUIDA();

  // 2.4 The end subtraction and the proportion.
  RESTAR_();
  PROPORCIONAL();

  // 2.5 The posting; the run's Sunday-and-holiday hours grow by the hours actually written.
  GLO.W_VLR_LIQ = rt::finiteOrZero(GLO.W_VLR_LIQ);
  GLO.W_HRS_LIQ = rt::finiteOrZero(GLO.W_HRS_LIQ);
  debug([&] {
    return " LQ29N RESULTADO GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ) + " GLO:W_HRS_LIQ " +
           numberText(GLO.W_HRS_LIQ);
  });
  if (GLO.W_VLR_LIQ > 0 && MVTLIQ()) GLO.HORAS_DFS += GLO.W_HRS_LIQ;
}

void Lq29nModule::ERROR_() {
  // 3. Excluded when the vacation test marks the employee; with several spells, when it marks
  // every one of them.
  excluded_n = awayForThePeriod([&] {
                 away_n = 0;
                 VERVACACIONES();
                 return away_n == 1;
               })
                   ? 1
                   : 0;
}

void Lq29nModule::VERVACACIONES() {
  // On vacation the whole period; leaving on its first day and back after its end; leaving and
  // back inside it (under "Liq:VerificaVac"); back after its end.
  if (GLO.W_VAC == 1) away_n = 1;
  if (GLO.W_VAC == 2 && GLO.F_SAL_R == GLO.F_INICIAL && GLO.F_REG_R >= LOC.F_FINT) away_n = 1;
  if (GLO.W_VAC == 2 && GLO.F_SAL_R != GLO.F_INICIAL && REGRESOANTES()) away_n = 1;
  if (GLO.W_VAC == 3 && GLO.F_REG_R > LOC.F_FINT) away_n = 1;
}

bool Lq29nModule::REGRESOANTES() const {
  // A spell that starts and ends inside the period, whose Sundays the vacation paid in advance.
  return GLO.F_INICIAL <= GLO.F_SAL_R && GLO.F_SAL_R <= LOC.F_FINT &&
         GLO.F_REG_R <= LOC.F_FINT && eqCode(MOD.VERIFICAVAC.raw(), "S");
}

void Lq29nModule::LIQUIDA() {
  // 4.1 No day calculation: only what was reported and carried in goes on.
  TBC.NPAG = vars.asRead("Npag");
  if (eqCode(TBC.NPAG.raw(), "S")) return;

  // 4.2 The factors of the hours and of the value, in thousandths.
  TBC.FCTHORA = positiveOr(vars.thousandths("FctHora"), 1.0);
  TBC.FCTCPT = positiveOr(vars.thousandths("FctCpt"), 1.0);

  // 4.3
  TBC.CTLDIAS = vars.asRead("CtlDias");
  TBC.MNJFRA = vars.asRead("MnjFra");
  TBC.RSTBAS = vars.asRead("Rstbas");
  SALARIO();

  // 4.4 The handling code of the reported values.
  count_n = 0;
  TBC.MANEJOREP = vars.asRead("ManejoRep");
  LOC.MANEJOREP = rt::trim(TBC.MANEJOREP.raw());
  TBC.MODREP = vars.asRead("ModRep");
  if (eqCode(TBC.MODREP.raw(), "V") && GLO.W_VAC == 2 && GLO.F_SAL_R > LOC.F_FINT)
    LOC.MANEJOREP = "C";

  // 4.5
  const std::string mode = rt::code(LOC.MANEJOREP.raw());
  if (mode == "N") {
    if (S_d <= 0) count_n = 1;
  } else if (mode == "R") {
    if (W_REP_n > 0 && S_d <= 0) count_n = 1;
  } else if (mode == "C") {
    if (W_REP_n <= 0) count_n = 1;
  } else {
    count_n = 1;
    VERREPORTADO();
  }
  debug([&] {
    return " LQ29N FctHora " + numberText(TBC.FCTHORA) + " FctCpt " + numberText(TBC.FCTCPT) +
           " LOC:MANEJOREP " + mode + " Cuenta dias " + std::to_string(count_n);
  });

  // 4.6
  if (count_n == 1) DOMIC();
}

void Lq29nModule::SALARIO() {
  // LQ030 keeps its own SALARIO: it has no "AplicaFctE" and values the average otherwise.
  // 5.1 The hours of one working day, with or without the working-day factor.
  TBC.APLICAFCTE = vars.asRead("AplicaFctE");
  FACT_d = veks::O_FACTOR(EMP.JORNADA);
  HRSDIA = rt::finiteOrZero(TNM.HRS_DIA * FACT_d);
  if (eqCode(TBC.APLICAFCTE.raw(), "N")) HRSDIA = TNM.HRS_DIA;

  // 5.2 The current hourly salary, unless an average of the run replaces it.
  w_Sal_Hr_d = GLO.W_SALH_ACT;
  W_BASE_H_d = 0;
  TBC.AGRUP_CPT_BH = vars.asRead("Agrup_Cpt_BH", VariableKind::Grouping);
  if (!TBC.AGRUP_CPT_BH.blank())
    W_BASE_H_d = veks::O_BASELQ(TBC.AGRUP_CPT_BH, EMP.EMPLEADO, 1, GLO.WSUMAJU);

  // 5.3 Fewer base hours than the minimum: the current hourly salary.
  TBC.HRSMIN = vars.number("HrsMin");
  if (TBC.HRSMIN > 0 && W_BASE_H_d > 0 && TBC.HRSMIN > W_BASE_H_d) {
    debug([&] {
      return " LQ29N W_BASE_H$ " + numberText(W_BASE_H_d) + " MENOR QUE TBC:HrsMin " +
             numberText(TBC.HRSMIN) + " SALARIO HORA " + numberText(w_Sal_Hr_d);
    });
    return;
  }

  // 5.4
  TBC.PROMEDIO = vars.asRead("Promedio");
  if (!eqCode(TBC.PROMEDIO.raw(), "P")) return;
  TBC.AJUSTA_BAS = vars.asRead("Ajusta_BAS", VariableKind::Grouping);
  if (W_BASE_H_d <= 0) return;

  // 5.5 The average: the value of one grouping over the hours of the other, with the current
  // hourly salary as a floor under "Ajusta_BAS" "S".
  TBC.AGRUP_CPT_BA = vars.asRead("Agrup_Cpt_BA", VariableKind::Grouping);
  averagedValue_d = veks::O_BASELQ(TBC.AGRUP_CPT_BA, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  w_Sal_Hr_d = rt::finiteOrZero(averagedValue_d / W_BASE_H_d);
  if (eqCode(TBC.AJUSTA_BAS.raw(), "S") && GLO.W_SALH_ACT >= w_Sal_Hr_d)
    w_Sal_Hr_d = GLO.W_SALH_ACT;
  debug([&] {
    return " LQ29N SALARIO PROMEDIO " + numberText(averagedValue_d) + " / " +
           numberText(W_BASE_H_d) + " = " + numberText(w_Sal_Hr_d);
  });
}

void Lq29nModule::VERREPORTADO() {
  // 6. Only hours reported: they are paid at the hourly salary instead of the days.
  if (W_REP_n <= 0) return;
  valueDigit = S_d > 0 ? "1" : "0";
  hoursDigit = H_d > 0 ? "1" : "0";
  const std::string digits = valueDigit.trim() + hoursDigit.trim();
  if (digits == "01") {
    RESTARREP();
    GLO.W_VLR_LIQ = rt::finiteOrZero(H_d * w_Sal_Hr_d);
    GLO.W_HRS_LIQ = H_d;
  }
  count_n = 0;
  debug([&] {
    return " LQ29N VERREPORTADO " + digits + " H$ " + numberText(H_d) + " GLO:W_VLR_LIQ " +
           numberText(GLO.W_VLR_LIQ);
  });
}

void Lq29nModule::RESTARREP() {
  // 7. The hours of another grouping of the run are taken from the reported hours.
  TBC.AGRRESTARREP = vars.asRead("AgrRestarRep");
  if (TBC.AGRRESTARREP.blank()) return;
  restarRepHours_d = veks::O_BASELQ(TBC.AGRRESTARREP, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (restarRepHours_d > 0) {
    H_d -= restarRepHours_d;
    if (H_d <= 0) H_d = 0;
  }
}

bool Lq29nModule::MVTLIQ() {
  // 8. Any value it is given: the callers decide what is worth a row.
  if (!guard_.mayPost()) return false;
  return concepts::MVTLIQ();
}

}  // namespace lq29n_detail

void LQ29N() {
  lq29n_detail::Lq29nModule procedure;
  procedure.run();
}

}  // namespace tobra::concepts
