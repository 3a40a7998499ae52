// LQ67S: the vacation days of the month in the contribution base. The method ("IndVac") finds
// the days (w_Dias$) and their value (VVac$), which the calculation adds to the month's base:
//
//   "N"                       no vacation in the base
//   "P", blank or other       the vacation records' days in the month, at the average hourly
//                             value of the vacation concepts (needs "Agrup_Cpt_VC")
//   "V", "HB"                 the records' days at the hourly salary ("HB": at the variable pay
//                             of the vacation's pay period when it has any)
//   "VV"                      as "P"; an employee who left on or before the month's first day
//                             counts the days from the hours of the vacation concepts in the run
//   "H", "HC", "HP", "HM", "HV"  from the hours already liquidated (vacation_hours.cpp)
//   "HA"                      from the hours of the base grouping (projections.cpp)
//   "AMA", "AMAM", "AMA_M"    at the previous month's contribution base (vacation_hours.cpp)
//   "VA", "VA1"               at the pay period's variable pay (pay_period_vacations.cpp)
#include <string>

#include "concepts/common/statement_failure.h"
#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq67s_detail {

namespace {

using rt::numberText;

constexpr double kNoLeaveYet = 999999;

Day day(double d) { return static_cast<Day>(d); }

bool hoursMethod(const std::string& m) {
  return m == "H" || m == "HC" || m == "HP" || m == "HM" || m == "HV";
}

bool previousBaseMethod(const std::string& m) {
  return m == "AMA" || m == "AMAM" || m == "AMA_M";
}

}  // namespace

void Lq67sModule::vacationRecordsRefused(const char* routine) {
  statementFailed_ = true;
  const std::string box = data::errorText() + " " + data::fileError();
  reportStatementFailure(" LQ67S " + std::string(routine) + " ERROR LEYENDO VAC " + box + " " +
                             LOC.FILTRADO.trim() + " EMP:EMPLEADO " + employee() +
                             " Concepto " + LOC.CONCEPTOO.trim() +
                             ": aporte no liquidado sin las vacaciones del mes",
                         box);
}

bool Lq67sModule::selectVacationRecords(const char* orderBy, const char* routine) {
  LOC.FILTRADO = "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = " + veks::FNSQLFMT(EMP.EMPLEADO) +
                 " ORDER BY " + orderBy;
  if (vacationRows_.send(LOC.FILTRADO.trim(), std::string_view(orderBy) == "VAC.ANO,VAC.CNS") ==
      data::kNoError)
    return true;
  vacationRecordsRefused(routine);
  return false;
}

void Lq67sModule::BUSCARVACMES() {
  // 1.
  LOC.ANOPRDVAC = "";
  LOC.MESPRDVAC = "";
  LOC.PRDPRDVAC = "";
  LOC.F_SAL_R = GLO.F_SAL_R;
  // 2.
  const std::string method = code(TBC.INDVAC.raw());
  debug([&] { return " BUSCARVACMES IndVac " + method; });
  if (method == "N") return;
  if (hoursMethod(method)) {
    TOMAHRSMLQ();
  } else if (method == "HB" || method == "V") {
    byVacationRecords();
  } else if (method == "HA") {
    TOMAHRSBASEMLQ();
  } else if (previousBaseMethod(method)) {
    BUSCARIBCAMA_ANTERIOR();
  } else if (method == "VA" || method == "VA1") {
    payPeriodMethod();
  } else if (method == "VV") {
    lateVacations();
  } else if (!TBC.AGRUP_CPT_VC.blank()) {
    byVacationRecords();  // "P" and the default
  }
  debug([&] {
    return " BUSCARVACMES w_Dias$ " + numberText(w_Dias_d) + " VVac$ " + numberText(VVac_d);
  });
}

void Lq67sModule::byVacationRecords() {
  FchSalVac_d = GLO.F_SAL_R;
  FchRegVac_d = GLO.F_REG_R;
  TOMARVACMES();
  if (statementFailed_) return;
  POR_PER();
}

void Lq67sModule::lateVacations() {
  if (TBC.AGRUP_CPT_VC.blank()) return;
  FchSalVac_d = GLO.F_SAL_R;
  FchRegVac_d = GLO.F_REG_R;
  if (GLO.F_SAL_R > GLO.F_I) {
    TOMARVACMES();
    if (statementFailed_) return;
    POR_PER();
    return;
  }
  // The employee left on or before the month's first day: the days from the vacation hours of
  // this run.
  wHrsVac_d = veks::O_BASELQ(TBC.AGRUP_CPT_VC, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (wHrsVac_d > 0 && usableDivisor(TNM.HRS_DIA * Fact_d, "TNM:HRS_DIA x Fact$", "VV"))
    w_Dias_d = wHrsVac_d / (TNM.HRS_DIA * Fact_d);
  wVlrVacMlq_d = veks::O_BASELQ(TBC.AGRUP_CPT_VC, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  VVac_d = wVlrVacMlq_d;
}

void Lq67sModule::TOMARVACMES() {
  // 1.
  LOC.INDPER = "";
  double earliest = kNoLeaveYet;
  Day leaveKept = 0;
  LOCQVAC.free();
  // 2.
  if (!selectVacationRecords("VAC.ANO,VAC.CNS", "TOMARVACMES")) return;
  int rc = data::kNoError;
  const bool rsv = isCode(TBC.SALFIJO.raw(), "RSV");
  // 3.
  while ((rc = vacationRows_.next()) == data::kNoError) {
    if (VAC.ESTADO < "1") continue;
    if (rsv && VAC.ESTADO == "3") continue;
    const Day leaveLimit = GLO.F_SAL_R > 0 ? GLO.F_SAL_R : VAC.F_SAL_R;
    if (!(VAC.F_REG_R >= GLO.F_I && leaveLimit <= GLO.F_F)) continue;
    if (VAC.F_SAL_R <= earliest) {
      FchSalVac_d = VAC.F_SAL_R;
      earliest = VAC.F_SAL_R;
    }
    leaveKept = day(earliest);
    FchRegVac_d = VAC.F_REG_R;
    LOC.ANOPRDVAC = VAC.ANOP.raw();
    LOC.MESPRDVAC = VAC.MESP.raw();
    LOC.PRDPRDVAC = VAC.PRDP.raw();
    if (!VAC.INDPER.blank() || !(VAC.ANOP.trim() + VAC.MESP.trim() + VAC.PRDP.trim()).empty())
      LOC.INDPER = "1";
    LOCQVAC.clearBuffer();
    static_cast<VAC_Record&>(LOCQVAC) = VAC.rec();
    if (VAC.F_REG_R > GLO.F_I && VAC.TIPO_PAG == "S") {
      // Paid by month: one entry up to the end of the leave month, one from the return month.
      const Day leave = VAC.F_SAL_R;
      LOCQVAC.F_REG_R = rt::date(rt::monthOf(leave), veks::O_LASTDAY(leave), rt::yearOf(leave));
      LOCQVAC.add();
      static_cast<VAC_Record&>(LOCQVAC) = VAC.rec();
      const Day back = VAC.F_REG_R;
      LOCQVAC.F_SAL_R = rt::date(rt::monthOf(back), 1, rt::yearOf(back));
      LOCQVAC.add();
      leaveKept = LOCQVAC.F_SAL_R;
    } else {
      LOCQVAC.add();
    }
  }
  if (rc != data::kNoCurrentRecord) {
    vacationRecordsRefused("TOMARVACMES");
    return;
  }
  // 4-5.
  if (earliest == kNoLeaveYet) {
    if (rsv) {
      FchSalVac_d = 0;
      FchRegVac_d = 0;
    }
  } else {
    LOC.F_SAL_R = leaveKept;
  }
  debug([&] {
    return " TOMARVACMES Fecha Salida " + rt::dayText(day(FchSalVac_d)) + " Fecha Regreso " +
           rt::dayText(day(FchRegVac_d)) + " periodo de pago " + LOC.ANOPRDVAC.trim() +
           LOC.MESPRDVAC.trim() + LOC.PRDPRDVAC.trim() + " LOCQVAC " +
           std::to_string(LOCQVAC.records());
  });
}

void Lq67sModule::POR_PER() {
  // 1.
  if (GLO.F_I > FchRegVac_d || GLO.F_F < FchSalVac_d) return;
  // 2. The averaging window: the payroll period, or the leave month and the one before it.
  Finiacu_d = GLO.F_INICIAL;
  Ffinacu_d = GLO.F_FINAL;
  if (LOC.INDPER.blank() || GLO.W_VAC == 3) {
    const Day leave = day(FchSalVac_d);
    month_d = rt::monthOf(leave) - 1;
    year_d = rt::yearOf(leave);
    if (month_d == 0) {
      month_d = 12;
      year_d -= 1;
    }
    Finiacu_d = rt::date(static_cast<int>(month_d), 1, static_cast<int>(year_d));
    Ffinacu_d = rt::date(rt::monthOf(leave), veks::O_LASTDAY(leave), rt::yearOf(leave));
  }
  // 3. The spell's days inside the month.
  Day start = day(FchSalVac_d);
  Day end = day(FchRegVac_d) - 1;
  if (GLO.F_F < end) end = GLO.F_F;
  if (GLO.F_I > start) start = GLO.F_I;
  // 4.
  if (!rt::eqCode(NOM.CALENDARIO.raw(), "C") && !rt::eqCode(VSY.S_SYS_11.raw(), "C")) {
    w_Dias_d = static_cast<double>(end) - start + 1;
  } else {
    w_Dias_d = (rt::yearOf(end) - rt::yearOf(start)) * 360.0 +
               (rt::monthOf(end) - rt::monthOf(start)) * 30.0 + rt::dayOf(end) -
               rt::dayOf(start) + 1;
  }
  debug([&] {
    return " POR_PER del " + rt::dayText(start) + " al " + rt::dayText(end) + " w_Dias$ " +
           numberText(w_Dias_d) + " promedio del " + rt::dayText(day(Finiacu_d)) + " al " +
           rt::dayText(day(Ffinacu_d));
  });
  // 5.
  wVLRVac_d = 0;
  wHrsVac_d = 0;
  VALORICEDIASVAC();
}

void Lq67sModule::VALORICEDIASVAC() {
  // 1.
  if (w_Dias_d <= 0) return;
  // 2.
  const std::string method = code(TBC.INDVAC.raw());
  if (method == "HB") {
    VVac_d = GLO.W_SALH_ACT * TNM.HRS_DIA * w_Dias_d * Fact_d;
    BASE_VAC();
  } else if (method == "V") {
    VVac_d = GLO.W_SALH_ACT * TNM.HRS_DIA * w_Dias_d * Fact_d;
    return;
  } else if (previousBaseMethod(method)) {
    return;
  } else {
    VACACIONALPROM();
  }
  // 3. The vacation days inside the payroll period are left out of the days (not the value).
  if (isCode(TBC.RSTDIASVAC.raw(), "S")) {
    if (FchSalVac_d >= GLO.F_INICIAL && FchSalVac_d <= GLO.F_FINAL)
      w_Dias_d -= GLO.F_FINAL - FchSalVac_d + 1;
    if (FchRegVac_d >= GLO.F_INICIAL && FchRegVac_d <= GLO.F_FINAL)
      w_Dias_d -= FchRegVac_d - GLO.F_INICIAL;
    if (w_Dias_d <= 0) w_Dias_d = 0;
  }
}

void Lq67sModule::VACACIONALPROM() {
  // 1-2. The vacation concepts of this run, the employee's and the aliases'.
  wVLRVac_d = currentPart(TBC.AGRUP_CPT_VC, 0);
  wHrsVac_d = currentPart(TBC.AGRUP_CPT_VC, 1);
  // 3. None in this run: the averaging window's earlier liquidations.
  if (wVLRVac_d <= 0 || wHrsVac_d <= 0) {
    const auto earlier = [&](std::int32_t mode) {
      const double own = veks::O_SALPRO(TBC.AGRUP_CPT_VC, EMP.EMPLEADO, EMP.TIPO_NOM,
                                        EMP.CLASE_NOM, day(Finiacu_d), day(Ffinacu_d), mode);
      alias.AGRBASEALIAS = TBC.AGRUP_CPT_VC;
      alias.TIPOALIAS = static_cast<std::uint8_t>(mode);
      SALPROALIAS();
      WSalproAlias_d = alias.WSalproAlias_d;
      return own + WSalproAlias_d;
    };
    wVLRVac_d = earlier(0);
    wHrsVac_d = earlier(1);
  }
  // 4.
  if (wHrsVac_d > 0) VVac_d = wVLRVac_d / wHrsVac_d * TNM.HRS_DIA * w_Dias_d * Fact_d;
  debug([&] {
    return " VACACIONALPROM wVLRVac$ " + numberText(wVLRVac_d) + " wHrsVac$ " +
           numberText(wHrsVac_d) + " VVac$ " + numberText(VVac_d);
  });
  // 5. "RSV": the value less what completed the working month, without days.
  if (isCode(TBC.SALFIJO.raw(), "RSV")) {
    if (VVac_d > 0) VVac_d -= LOC.VLRCMPLTOVAC;
    w_Dias_d = 0;
    if (VVac_d <= 0) VVac_d = 0;
  }
}

void Lq67sModule::PAGVACMES() {
  // 1.
  if (!isCode(TBC.PAGVACMES.raw(), "S")) return;
  // 2.
  FchSalVac_d = GLO.F_SAL_R;
  FchRegVac_d = GLO.F_REG_R;
  TOMARVACMES();
  if (statementFailed_) return;
  POR_PER();
  // 3. The employee's dates when the route left none (put back when the procedure ends).
  if (GLO.F_SAL_R <= 0) GLO.F_SAL_R = day(FchSalVac_d);
  if (GLO.F_REG_R <= 0) GLO.F_REG_R = day(FchRegVac_d);
}

}  // namespace tobra::concepts::lq67s_detail
