// LQ010: the salary the calculation works with (flexible and integral salary), indicator pay,
// the equality factor, the calculated row and the hours proportion.
#include <string>

#include "concepts/common/integral_salary.h"
#include "concepts/common/salary_cap.h"
#include "concepts/employee/lq010/lq010_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/absences.h"
#include "platform/veks/bases.h"
#include "platform/veks/enrolments.h"

namespace tobra::concepts::lq010_detail {

using rt::numberText;

void Lq010Module::VERSALFLEXIBLE() {
  // 1. Flexible salary only.
  if (rt::code(GLO.HSLTPSALARIO.raw()) != "F") {
    debug([&] { return " Salario por Hora actual " + numberText(LOC.W_SALH_ACT); });
    return;
  }
  // 2. "70": the stored (desalarised) hourly salary is the one to use.
  TBC.MNJSALARIO = vars.asRead("MnjSalario", VariableKind::Grouping);
  if (rt::code(TBC.MNJSALARIO.raw()) == "70") return;
  // 3.
  if (GLO.HSLPORCDESAL <= 0) {
    data::trace(" Empleado Con Flexible Sin % DESALARIZACION Se calcula con el HSL " + employee());
    return;
  }
  // 4. The hourly salary at 100 %.
  LOC.W_SALH_ACT = rt::decDiv(LOC.W_SALH_ACT, rt::decDiv(GLO.HSLPORCDESAL, 100));
  debug([&] { return " Salario Hora al 100 " + numberText(LOC.W_SALH_ACT) + " % DESALARIZACION " +
                     numberText(GLO.HSLPORCDESAL); });
}

// The benefit factor of an integral salary: the employee's own, else the legal one.
static double benefitFactor() { return EMP.FACT_PREST > 0 ? EMP.FACT_PREST : VSY.PORC_SAL_INT; }

void Lq010Module::SALARIOINTEGRAL() {
  // 1. The monthly salary at 100 % and its desalarised part.
  LOC.SALARIOMES = LOC.W_SALH_ACT * TNM.HORS_POR_MES * GLO.HSLFCT;
  LOC.SALARIOMES70 = LOC.SALARIOMES * rt::decDiv(GLO.HSLPORCDESAL, 100);
  // 2. Integral salaries only.
  if (!earnsIntegralSalary()) return;
  // 3.
  TBC.FACT_PRES = vars.asRead("FACT_PRES");
  const std::string how = rt::code(TBC.FACT_PRES.raw());
  if (how != "S" && how != "D") return;
  // 4.
  const double factor = benefitFactor();
  if (factor <= 0) return;
  // 5. The benefit factor taken out.
  if (how == "S")
    LOC.SALARIOMES = (1 - rt::decDiv(factor, 100)) * LOC.SALARIOMES;
  else
    LOC.SALARIOMES = rt::decDiv(LOC.SALARIOMES, rt::decDiv(factor, 100) + 1);
  // 6.
  LOC.SALARIOMES70 = LOC.SALARIOMES * rt::decDiv(GLO.HSLPORCDESAL, 100);
  debug([&] { return " Fact_Prest$ " + numberText(factor) + " Salario al 100 " +
                     numberText(LOC.SALARIOMES); });
}

void Lq010Module::INTEGRAL() {
  if (!earnsIntegralSalary()) return;
  TBC.FACT_PRES_EQ = vars.asRead("Fact_Pres");
  if (TBC.FACT_PRES_EQ.trim() != "S") return;
  const double factor = benefitFactor();
  if (factor > 0) LOC.SALARIO = (1 - rt::decDiv(factor, 100)) * LOC.SALARIO;
}

void Lq010Module::FACTORIGUALDAD() {
  // 1. Not under indicator pay.
  if (rt::code(GLO.HSLTPSALARIO.raw()) == "I") return;
  // 2. "S" as written.
  TBC.APLICFACTIGU = vars.asRead("AplicFactIgu", VariableKind::Grouping);
  if (TBC.APLICFACTIGU.trim() != "S") return;
  // 3. Eight implied decimals.
  TBC.FACTOR = vars.number("Factor", VariableKind::Grouping);
  double factor = rt::decDiv(TBC.FACTOR, 100000000);
  if (factor <= 0) factor = 1;
  // 4. The period salary, 5. without the benefit factor of an integral salary.
  LOC.SALARIO = TNM.DIAS_P * TNM.HRS_DIA * LOC.W_SALH_ACT;
  INTEGRAL();
  // 6. A percentage of the desalarised period salary replaces the template value.
  GLO.W_VLR_LIQ = (1 - rt::decDiv(GLO.HSLPORCDESAL, 100)) * LOC.SALARIO;
  debug([&] { return " (1 - (GLO:HSLPORCDESAL / 100)) " + numberText(GLO.W_VLR_LIQ) +
                     " Factor " + numberText(factor); });
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ * rt::decDiv(factor, 100);
  // 7.
  PROPORCION();
}

void Lq010Module::INDICADORES() {
  // 1. Nothing executed reported: the value stays 0.
  if (W_REP_n <= 0 || LOC.REPORTADO <= 0) return;
  // 2. No target.
  if (EMPC.VALORLIQ <= 0) {
    GLO.W_VLR_LIQ = 0;
    GLO.W_HRS_LIQ = 0;
    return;
  }
  // 3. The compliance, in percent.
  LOC.CUMPLIM = rt::decDiv(LOC.REPORTADO, EMPC.VALORLIQ) * 100;
  debug([&] { return " CUMPLIMIENTO " + numberText(LOC.CUMPLIM) + " PESO " +
                     numberText(EMPC.VALOR); });
  // 4. Below the minimum compliance nothing is paid.
  if (GLO.HSLPORCDESAL > LOC.CUMPLIM) {
    GLO.W_VLR_LIQ = 0;
    GLO.W_HRS_LIQ = 0;
    return;
  }
  // 5-6. Compliance and weight, both in percent, of the period salary.
  LOC.SALARIO = TNM.DIAS_P * TNM.HRS_DIA * LOC.W_SALH_ACT;
  GLO.W_VLR_LIQ = rt::decDiv(LOC.SALARIO * LOC.CUMPLIM * EMPC.VALOR, 10000);
  GLO.W_HRS_LIQ = 0;
}

// The percentage of a calculated row, kept as a fraction of the salary difference: the
// percentages of "PorcSS" and of the enrolment are in percent and are divided by 100; a concept
// that names no method pays the whole difference. (Taken as 100 itself, the default would pay a
// hundred times the difference.)
void Lq010Module::VERPORCENTJE() {
  Porctje_d = 1;
  TBC.TPPORC = vars.asRead("TpPorc");
  const std::string source = rt::code(TBC.TPPORC.raw());
  if (source == "V") {
    TBC.PORCSS = vars.hundredths("PorcSS");
    Porctje_d = TBC.PORCSS;
  } else if (source == "ESE" || source == "R" || source == "S" || source == "P") {
    SEGUMATRICULA();
  }
}

void Lq010Module::SEGUMATRICULA() {
  const std::string source = rt::code(TBC.TPPORC.raw());
  const std::string service = (source == "R" || source == "S") ? TBC.TPPORC.trim() : "";
  Porctje_d = rt::decDiv(
      veks::O_PCTJESS(EMP.DOCTO_IDENT, conceptCode(), service, "", TBC.DEBUG), 100);
}

void Lq010Module::BENEFICIOCALCULADO() {
  // 1. Flexible salary only.
  if (rt::code(GLO.HSLTPSALARIO.raw()) != "F") return;
  // 2.
  VERPORCENTJE();
  // 3-4. Both salaries under the cap of minimum salaries (no cap configured: 0, nothing paid).
  const SalaryCap cap = TOPE_SALARIOS(vars);
  TBC.SALARIOSTOPE = cap.kind;
  TBC.NSALTOPE = cap.times;
  debug([&] { return "Tope Minimo por SalariosTope  " + numberText(cap.cap) + " " +
                     numberText(TBC.NSALTOPE); });
  double capped = LOC.SALARIOMES;
  if (cap.cap < capped) capped = cap.cap;
  double cappedPlus = LOC.SALARIOMES70;
  if (cap.cap < cappedPlus) cappedPlus = cap.cap;
  // 5.
  if (!guard_.divisible(Diast_d, "TNM:DIAS_P")) return;
  const double periodValue = (capped - cappedPlus) * Porctje_d;
  const double dayValue = rt::decDiv(periodValue, Diast_d);
  // 6. The window of the absences.
  TBC.REVISAMES = vars.asRead("Revisames");
  const bool month = rt::code(TBC.REVISAMES.raw()) == "M";
  LOC.FINICIAL = month ? GLO.F_I : GLO.F_INICIAL;
  LOC.FFINAL = month ? GLO.F_F : GLO.F_FINAL;
  // 7. Only the absence days count. The search counts them when its kinds ask for absences;
  // the count of the last day class adds the absences only when they did not (counted again,
  // every absence day would be subtracted twice).
  wHrsAus_d = 0;
  wDiaInc_d = 0;
  wDiaVac_d = 0;
  BUSCARAUSVACINC();
  const std::string kinds = rt::code(TBC.TIPODIASREST.raw());
  const bool searchCountedAbsences = kinds == "A" || kinds == "AI" || kinds == "T";
  if (!searchCountedAbsences) {
    const double hours =
        veks::O_RSTAUS(EMP.EMPLEADO, LOC.FINICIAL, LOC.FFINAL, LOC.PTIPDIA.raw(), " ", " ");
    if (hours != 0 && guard_.divisible(TNM.HRS_DIA, "TNM:HRS_DIA"))
      wHrsAus_d += rt::decDiv(hours, TNM.HRS_DIA);
  }
  // 8.
  Diast_d -= wHrsAus_d;
  GLO.W_VLR_LIQ = dayValue * Diast_d;
  debug([&] { return " Salario al 100 " + numberText(capped) + " Salario al plus " +
                     numberText(cappedPlus) + " Porcentaje " + numberText(Porctje_d) +
                     " Valor dia " + numberText(dayValue) + " Dias " + numberText(Diast_d); });
}

void Lq010Module::PROPORCION() {
  // 1. No hour grouping: the value is not scaled.
  TBC.AGRUP_CPT_BH = vars.asRead("Agrup_Cpt_BH", VariableKind::Grouping);
  TBC.TOPEHRS = vars.asRead("TopeHrs", VariableKind::Grouping);
  TBC.REVISAMES = vars.asRead("Revisames");
  if (TBC.AGRUP_CPT_BH.blank()) return;
  // 2-3.
  const std::string grouping = TBC.AGRUP_CPT_BH.trim();
  double hours = veks::O_BASELQ(grouping, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  LOC.TIEMPO = TNM.DIAS_P * TNM.HRS_DIA * Fact_d;
  // 4. The month: the hours already liquidated in it, against the month's hours.
  if (rt::code(TBC.REVISAMES.raw()) == "M") {
    hours += veks::O_SALPRO(grouping, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, GLO.F_I, GLO.F_F,
                            1);
    LOC.TIEMPO = TNM.HORS_POR_MES;
  }
  // 5-6. The limits, "S" as written.
  TBC.LIMITAHRS_TNM = vars.asRead("LimitaHrs_Tnm");
  if (TBC.LIMITAHRS_TNM.trim() == "S" && hours > TNM.HORS_POR_MES) hours = TNM.HORS_POR_MES;
  if (TBC.TOPEHRS.trim() == "S" && hours > LOC.TIEMPO) hours = LOC.TIEMPO;
  debug([&] { return " LQ010 PROPORCION Horas " + numberText(hours) + " LOC:TIEMPO " +
                     numberText(LOC.TIEMPO) + " TopeHrs " + TBC.TOPEHRS.trim() +
                     " LimitaHrs_Tnm " + TBC.LIMITAHRS_TNM.trim(); });
  // 7. A period without hours measures nothing: the value stays as it was (one trace row).
  if (LOC.TIEMPO == hours) return;
  if (!guard_.canDivide(LOC.TIEMPO, "LOC:TIEMPO")) return;
  GLO.W_VLR_LIQ = rt::decDiv(GLO.W_VLR_LIQ * hours, LOC.TIEMPO);
}

}  // namespace tobra::concepts::lq010_detail
