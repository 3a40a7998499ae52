// LQ003, the proportion to the hours paid: a reported value paid in proportion to the hours the
// employee was actually paid in a grouping, against the hours of a full period, with a cap of
// hours; and the day-31 control, which takes one day of hours off the grouping base hours when
// the employee had no absence, incapacity or vacation on the 31st of the period.
#include <string>

#include "concepts/values/lq003/lq003_module.h"
#include "platform/data/errors.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/absences.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/days.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq003_detail {

using rt::numberText;
using veks::FNSQLFMT;

void Lq003Module::VERPROP() {
  // 1-3.
  TBC.TIPOPROP = var("TipoProp");
  TBC.LIQSOLOACT = var("LiqSoloAct");
  if (rt::trim(TBC.LIQSOLOACT.raw()) == "S" && EMP.ESTADO == "R") return;
  if (TBC.TIPOPROP.blank()) return;
  // 4.
  TBC.AGRUPPAGA = var("AgrupPaga", VariableKind::Grouping);
  TBC.TOPEPROP = vars_.whole("TopeProp");
  if (TBC.AGRUPPAGA.blank()) return;
  // 5. The hours of a full period.
  const std::string kind = rt::code(TBC.TIPOPROP.raw());
  if (kind == "A") {
    whrsPro_d = wHrsPgd_d = 1.0;
    return;
  }
  if (kind == "P") whrsPro_d = TNM.HRS_DIA * TNM.DIAS_P * Fact_d;
  if (kind == "M") whrsPro_d = TNM.HORS_POR_MES * Fact_d;
  // 6. The hours paid: the run's, and with "M" those of the month's earlier liquidations.
  const std::string grouping = rt::trim(TBC.AGRUPPAGA.raw());
  wHrsPgd_d = veks::O_BASELQ(grouping, EMP.EMPLEADO.raw(), 1, GLO.WSUMAJU);
  if (kind == "M") {
    wHrsPgdAnt_d = veks::O_SALPRO(grouping, EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                                  EMP.CLASE_NOM.raw(), GLO.F_I, GLO.F_F, 1);
    wHrsPgd_d += wHrsPgdAnt_d;
  }
  // 7.
  if (TBC.TOPEPROP > 0) {
    CTROLDIA31();
    if (wHrsPgd_d > TBC.TOPEPROP) wHrsPgd_d = TBC.TOPEPROP;
  }
  debug([&] {
    return " LQ003 VERPROP TipoProp " + kind + " wHrsPgd$ " + numberText(wHrsPgd_d) +
           " wHrsPgdAnt$ " + numberText(wHrsPgdAnt_d) + " whrsPro$ " + numberText(whrsPro_d) +
           " TopeProp " + std::to_string(TBC.TOPEPROP);
  });
}

void Lq003Module::CTROLDIA31() {
  // 1-3. Only a period that holds the 31st of its last month.
  TBC.CTROLDIA31 = var("CtrolDia31");
  if (rt::trim(TBC.CTROLDIA31.raw()) != "S") return;
  DIA31_n = veks::O_LASTDAY(GLO.F_FINAL);
  if (DIA31_n != 31) return;
  FECHA31_n = rt::date(rt::monthOf(GLO.F_FINAL), 31, rt::yearOf(GLO.F_FINAL));
  if (GLO.F_INICIAL > FECHA31_n || GLO.F_FINAL < FECHA31_n) return;
  // 4-5. The absence, incapacity and vacation of that day; part of a day of absence does not
  // count. A working day of 0 hours says neither how many days the absence hours make nor how
  // many hours a day is: nothing is dropped.
  wDiaVac_d = whrsAus_d = wDiaInc_d = 0;
  const double dayHours = TNM.HRS_DIA * Fact_d;
  if (!guard_.canDivide(dayHours, "TNM:HRS_DIA x Fact$")) return;
  whrsAus_d = veks::O_RSTAUS(EMP.EMPLEADO.raw(), FECHA31_n, FECHA31_n, " ", " ", " ");
  wDiaInc_d = veks::O_RSTINC(EMP.EMPLEADO.raw(), FECHA31_n, FECHA31_n, " ");
  wDiaAus_d = whrsAus_d / dayHours;
  if (wDiaAus_d < 1.0) wDiaAus_d = 0;
  // 6.
  f_ini_n = f_fin_n = FECHA31_n;
  VAC_ESP();
  // 7. The grouping base hours lose the day's hours. Their only reader, the proportion to the
  // grouping's hours, ran before this control in the posting controller, so lowering them here
  // changes no value of the concept; it is kept for the trace, which shows them.
  if (wDiaAus_d + wDiaInc_d + wDiaVac_d <= 0) w_Base_H_d -= dayHours;
  debug([&] {
    return " LQ003 CTROLDIA31 whrsAus$ " + numberText(whrsAus_d) + " wDiaAus$ " +
           numberText(wDiaAus_d) + " wDiaInc$ " + numberText(wDiaInc_d) + " wDiaVac$ " +
           numberText(wDiaVac_d) + " w_Base_H$ " + numberText(w_Base_H_d);
  });
}

void Lq003Module::VAC_ESP() {
  // 1.
  LOC.FILTRADO = "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO.raw()) +
                 " ORDER BY VAC.ANO,VAC.CNS";
  const std::string statement = rt::rtrim(LOC.FILTRADO.raw());
  int rc = VAC.sql(statement);
  if (rc != data::kNoError) {
    guard_.statementRefused("VAC", statement);
    return;
  }
  // 2. The days of each counted vacation inside the range, the return day not among them; on
  // the commercial calendar the 31st is never a day.
  const bool commercial = rt::trim(TBC.TIPCLD.raw()) == "C";
  const std::string wanted = rt::trim(LOC.PTIPDIA.raw());
  while ((rc = VAC.next()) == data::kNoError) {
    if (VAC.ESTADO.blank() || f_ini_n > VAC.F_REG_R || f_fin_n < VAC.F_SAL_R) continue;
    FS_R_n = f_ini_n < VAC.F_SAL_R ? VAC.F_SAL_R : f_ini_n;
    FR_R_n = f_fin_n >= VAC.F_REG_R ? VAC.F_REG_R - 1 : f_fin_n;
    wTtlV_n = 0;
    for (Day d = FS_R_n; d <= FR_R_n; ++d) {
      if (commercial && rt::dayOf(d) > 30) continue;
      if (rt::trim(veks::O_TOMTIP(d)) == wanted) wTtlV_n += 1;
    }
    wDiaVac_d += wTtlV_n;
    MANEJOFEBREROVAC();
    wDiaVac_d += sumdiasVAC_n;
  }
  if (rc != data::kNoCurrentRecord) guard_.statementRefused("VAC", statement);
}

void Lq003Module::MANEJOFEBREROVAC() {
  // 1-2. Once in a call of the procedure, whatever the month and the vacation row.
  sumdiasVAC_n = 0;
  if (febreroVac_n != 0) return;
  febreroVac_n = 1;
  if (rt::monthOf(GLO.F_INICIAL) != 2) return;
  // 3-4.
  TBC.RESTADIASVACFEB = var("RestaDiasVacFeb");
  const std::string complete = rt::code(TBC.RESTADIASVACFEB.raw());
  if (complete.empty() || complete == "N") return;
  if (rt::code(NOM.CALENDARIO.raw()) != "C") return;
  // 5-6. A vacation that covers February's last day completes the month to 30.
  const std::int32_t DayF = veks::O_LASTDAY(GLO.F_INICIAL);
  const Day FechaFeb = rt::date(2, DayF, rt::yearOf(GLO.F_INICIAL));
  if (VAC.F_SAL_R > FechaFeb) return;
  if (VAC.F_REG_R >= FechaFeb) sumdiasVAC_n = 30 - DayF;
}

}  // namespace tobra::concepts::lq003_detail
