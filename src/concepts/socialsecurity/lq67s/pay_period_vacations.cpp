// LQ67S: the month's vacation days at the variable pay of the payroll period in which the
// vacation was paid (its pay period). "VA1" counts the month's days of the records that touch
// the month and values them at that period's variable pay per day (grouping "Agrup_Cpt_BH");
// "VA" runs the same steps without counting days, so it values none; "HB" (month_vacations.cpp)
// replaces its value at the hourly salary by the same valuation when the pay period has
// variable pay.
#include <string>

#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq67s_detail {

namespace {

using rt::numberText;

constexpr double kNoLeaveYet = 999999;

Day day(double d) { return static_cast<Day>(d); }

}  // namespace

void Lq67sModule::fetchPeriodRow(std::string_view type, std::string_view cls,
                                 std::string_view year, std::string_view month,
                                 std::string_view period) {
  CPR.clear();
  CPR.TIPO_NOM = std::string(type);
  CPR.CLASE_NOM = std::string(cls);
  CPR.ANO = std::string(year);
  CPR.MES = std::string(month);
  CPR.PERIODO = std::string(period);
  const int rc = CPR.get(CPR.CPRLLAVE);
  if (rc == data::kNoError) return;
  if (rc != data::kRecordNotFound) readFailed("CPR");
  CPR.clear();
}

void Lq67sModule::payPeriodMethod() {
  // 1.
  TOMARVACMESA();
  if (statementFailed_) return;
  // 2.
  if ((LOC.ANOPRDVAC.trim() + LOC.MESPRDVAC.trim() + LOC.PRDPRDVAC.trim()).empty()) return;
  // 3-4. The spell's first and last vacation days inside the month.
  if (GLO.F_F < FchRegVac_d || FchRegVac_d <= 0) FchRegVac_d = GLO.F_F;
  else FchRegVac_d -= 1;
  if (GLO.F_I > FchSalVac_d) FchSalVac_d = GLO.F_I;
  // 5. A last day on a 30th pays the 31st too.
  if (isCode(TBC.PAGAVACDIA31.raw(), "S") && rt::dayOf(day(FchRegVac_d)) == 30) {
    FchRegVac_d += 1;
    LOC.DIA31 = 1;
  }
  // 6. Only "VA1" counts the days; "VA" values the days it is handed, none (an open point).
  if (isCode(TBC.INDVAC.raw(), "VA1")) w_Dias_d = FchRegVac_d - FchSalVac_d + 1;
  debug([&] {
    return " VACACIONES PERIODO DE PAGO del " + rt::dayText(day(FchSalVac_d)) + " al " +
           rt::dayText(day(FchRegVac_d)) + " w_Dias$ " + numberText(w_Dias_d) +
           " LOC:DIA31 " + std::to_string(LOC.DIA31);
  });
  // 7.
  BASE_VAC();
}

void Lq67sModule::TOMARVACMESA() {
  if (GLO.W_VAC == 9) {
    // Several spells: one pay period cannot value them all. The employee's overall dates are
    // taken and no pay period is found, so no vacation value is added; the trace says so.
    FchSalVac_d = GLO.F_SAL_R;
    FchRegVac_d = GLO.F_REG_R;
    data::trace(" LQ67S VACACIONES VARIOS PERIODOS: no se valorizan al periodo de pago EMP:EMPLEADO " +
                employee() + " Concepto " + LOC.CONCEPTOO.trim());
    return;
  }
  // 1.
  double earliest = kNoLeaveYet;
  FchSalVac_d = 0;
  FchRegVac_d = 0;
  if (!selectVacationRecords("VAC.ANO,VAC.CNS", "TOMARVACMESA")) return;
  int rc = data::kNoError;
  // 2. The last record that touches the month gives the return date and the pay period.
  while ((rc = vacationRows_.next()) == data::kNoError) {
    if (VAC.ESTADO < "1" || !(VAC.F_REG_R > GLO.F_I) || VAC.F_SAL_R > GLO.F_F) continue;
    if (VAC.F_SAL_R <= earliest) {
      FchSalVac_d = VAC.F_SAL_R;
      earliest = VAC.F_SAL_R;
    }
    FchRegVac_d = VAC.F_REG_R;
    LOC.ANOPRDVAC = VAC.ANOP.raw();
    LOC.MESPRDVAC = VAC.MESP.raw();
    LOC.PRDPRDVAC = VAC.PRDP.raw();
  }
  if (rc != data::kNoCurrentRecord) vacationRecordsRefused("TOMARVACMESA");
}

void Lq67sModule::BASE_VAC() {
  // 1-3.
  LOC.SALVARIABLE = 0;
  LOC.SALHRSVARIA = 0;
  TBC.AGRUP_CPT_BH = vars.asRead("Agrup_Cpt_BH", VariableKind::Grouping);
  if (TBC.AGRUP_CPT_BH.blank()) return;
  if ((LOC.ANOPRDVAC.trim() + LOC.MESPRDVAC.trim() + LOC.PRDPRDVAC.trim()).empty()) return;
  // 4. The pay period's dates.
  fetchPeriodRow(EMP.TIPO_NOM.raw(), EMP.CLASE_NOM.raw(), LOC.ANOPRDVAC.raw(),
                 LOC.MESPRDVAC.raw(), LOC.PRDPRDVAC.raw());
  LOC.FINICPR = CPR.F_INI;
  LOC.FFINCPR = CPR.F_FIN;
  // 5-6. Its variable pay: that period's liquidations, or this run's movements.
  const bool otherPeriod = CPR.ANO.trim() + CPR.MES.trim() + CPR.PERIODO.trim() !=
                           GLO.ANO.trim() + GLO.MES.trim() + GLO.PRD.trim();
  if (otherPeriod) {
    LOC.SALVARIABLE = veks::O_SALPROLQ(TBC.AGRUP_CPT_BH, EMP.EMPLEADO, EMP.TIPO_NOM,
                                       EMP.CLASE_NOM, LOC.FINICPR, LOC.FFINCPR, 0);
    LOC.SALHRSVARIA = veks::O_SALPROLQ(TBC.AGRUP_CPT_BH, EMP.EMPLEADO, EMP.TIPO_NOM,
                                       EMP.CLASE_NOM, LOC.FINICPR, LOC.FFINCPR, 1);
  } else {
    LOC.SALVARIABLE = veks::O_BASELQ(TBC.AGRUP_CPT_BH, EMP.EMPLEADO, 0, GLO.WSUMAJU);
    LOC.SALHRSVARIA = veks::O_BASELQ(TBC.AGRUP_CPT_BH, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  }
  if (LOC.SALVARIABLE <= 0) LOC.SALVARIABLE = 0;
  if (LOC.SALHRSVARIA <= 0) LOC.SALHRSVARIA = 0;
  // 7.
  BASE_VAC_CALCULE();
  debug([&] {
    return " BASE_VAC del " + rt::dayText(LOC.FINICPR) + " al " + rt::dayText(LOC.FFINCPR) +
           " LOC:SALVARIABLE " + numberText(LOC.SALVARIABLE) + " LOC:SALHRSVARIA " +
           numberText(LOC.SALHRSVARIA) + " VVac$ " + numberText(VVac_d);
  });
  // 8. The calendar row of the run's period, as the concepts after this one find it.
  fetchPeriodRow(GLO.TIPO_NOM.raw(), GLO.CLASE_NOM.raw(), GLO.ANO.raw(), GLO.MES.raw(),
                 GLO.PRD.raw());
}

void Lq67sModule::BASE_VAC_CALCULE() {
  // 1.
  if (LOC.SALVARIABLE <= 0 || LOC.SALHRSVARIA <= 0) return;
  // 2. The days the pay period paid: its hours over the employee's hours a day, the payroll
  // type's day at the employee's working-day factor, as every other day count of this procedure
  // divides. Multiplying the hours by the factor instead would count a half-time worker's (factor
  // 0.5) 60 hours of 15 days as 3.75 days, and value his vacation at four times its daily pay.
  if (!usableDivisor(TNM.HRS_DIA * Fact_d, "TNM:HRS_DIA x Fact$", "BASE_VAC_CALCULE")) return;
  diastotales_d = LOC.SALHRSVARIA / (TNM.HRS_DIA * Fact_d);
  if (diastotales_d <= 0) return;
  // 3.
  VVac_d = LOC.SALVARIABLE / diastotales_d * w_Dias_d;
  if (VVac_d <= 0) VVac_d = 0;
}

}  // namespace tobra::concepts::lq67s_detail
