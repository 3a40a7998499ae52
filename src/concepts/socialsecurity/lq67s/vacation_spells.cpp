// LQ67S: the vacation spells of the date vector. MOVER_VAC_VECT walks the employee's vacation
// records in leave-date order, chooses the spells that belong to the month's calculation
// ("BscVac_vect": "H" by the employee's vacation state, "A1" by pay month with the first
// spell's real leave date, "C"/"A" by pay period), files each in LOCQVAC with whether its days
// add to the month (SUMA) and whether it was paid in the run's month (PAGO), and marks its days
// in the vector. Along the way it values the working days between the month's start and the
// leave of a spell paid in an earlier pay period (REVSALANT, CARGAR_CPR), and those between the
// next month's start and a spell that begins after the month (DIASSIG).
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

std::string payMonth() { return VAC.ANOP.trim() + VAC.MESP.trim(); }
std::string payPeriod() { return payMonth() + VAC.PRDP.trim(); }
std::string runMonth() { return GLO.ANO.trim() + GLO.MES.trim(); }
bool inMonth(Day d) { return d >= GLO.F_I && d <= GLO.F_F; }

}  // namespace

void Lq67sModule::MOVER_VAC_VECT() {
  // 1.
  LOC.GLO_FSALREALO = 0;
  W_DIASA_d = 0;
  LOC.FECHAREAL = 0;
  LOC.FECHASAL = 0;
  LOC.PERIODOP = "";
  LOC.F_REG_RO = 0;
  const std::string mode = code(TBC.BSCVAC_VECT.raw());
  const bool byPayPeriod = mode == "A" || mode == "C";
  // 2.
  if (!selectVacationRecords("VAC.F_SAL_R,VAC.ANO,VAC.CNS", "MOVER_VAC_VECT")) return;
  int rc = data::kNoError;
  // 3.
  while ((rc = VAC.next()) == data::kNoError) {
    // 3.1.
    SIGUE_n = 0;
    SUMA_n = 1;
    PAGO_n = 1;
    LOC.PERIDOANT = 0;
    if (byPayPeriod && payMonth() != runMonth()) PAGO_n = 0;
    // The leave date, one day earlier when it is a 31st.
    const Day adjustedLeave = rt::dayOf(VAC.F_SAL_R) == 31 ? VAC.F_SAL_R - 1 : VAC.F_SAL_R;
    // 3.2.
    if (mode == "H") {
      if (payMonth() < runMonth()) LOC.PERIDOANT = 1;
      if (inMonth(VAC.F_SAL_R) || inMonth(VAC.F_REG_R)) SIGUE_n = 1;
      if (LOC.PERIDOANT == 1 && GLO.W_VAC == 0) SIGUE_n = 0;
      if (SIGUE_n == 0 && payMonth() == runMonth() &&
          (GLO.W_VAC == 2 || GLO.W_VAC == 4 || VAC.ESTADO == "1"))
        SIGUE_n = 1;
    } else if (mode == "A1") {
      if (payMonth() != runMonth()) {
        SIGUE_n = 0;
        if (inMonth(adjustedLeave) || inMonth(VAC.F_REG_R)) {
          SIGUE_n = 1;
          SUMA_n = 0;
        }
        if (SIGUE_n == 0) continue;
      } else {
        SUMA_n = 1;
      }
      // Every spell of one pay period takes its first spell's real leave date.
      if (payPeriod() != LOC.PERIODOP.trim()) {
        LOC.FECHAREAL = VAC.FSALR;
        LOC.FECHASAL = VAC.F_SAL_R;
        LOC.PERIODOP = payPeriod();
      } else {
        VAC.FSALR = LOC.FECHAREAL;
      }
      if (LOC.FECHAREAL != LOC.GLO_FSALREALO) LOC.GLO_FSALREALO = LOC.FECHAREAL;
      SIGUE_n = 1;
    } else {
      if (inMonth(adjustedLeave) || inMonth(VAC.F_REG_R)) SIGUE_n = 1;
      if (byPayPeriod && VAC.INDPER.blank() && !payPeriod().empty()) VAC.INDPER = "1";
      if (!VAC.INDPER.blank() && byPayPeriod) {
        if (payMonth() > runMonth()) {
          SUMA_n = 0;
        } else {
          if (VAC.F_SAL_R > GLO.F_F) {
            SIGUE_n = 1;
            DIASSIG();
          }
          if (payMonth() < runMonth()) SUMA_n = 0;
        }
      }
      if (SIGUE_n == 0) continue;
      if (LOC.GLO_FSALREALO == 0) LOC.GLO_FSALREALO = VAC.FSALR;
      if (!VAC.INDPER.blank()) {
        if (mode == "T") {
          // the spell is taken as it is
        } else if (byPayPeriod) {
          if (payPeriod() != LOC.PERIODOP.trim()) {
            LOC.FECHAREAL = VAC.FSALR;
            LOC.FECHASAL = VAC.F_SAL_R;
            LOC.PERIODOP = payPeriod();
            REVSALANT();
          }
          LOC.F_REG_RO = VAC.F_REG_R;
        } else if (VAC.ANOP != GLO.ANO || VAC.MESP != GLO.MES) {
          SIGUE_n = 0;
        }
      }
    }
    // 3.3. A record without a state is never taken.
    if (SIGUE_n == 1 && VAC.ESTADO.blank()) SIGUE_n = 0;
    if (SIGUE_n != 1) continue;
    // 3.4.
    if (byPayPeriod && LOC.FECHAREAL > 0) VAC.FSALR = LOC.FECHAREAL;
    GLOQVAC_spell = VAC.rec();
    LOCQVAC.clearBuffer();
    static_cast<VAC_Record&>(LOCQVAC) = GLOQVAC_spell;
    LOCQVAC.MES = std::to_string(rt::monthOf(VAC.F_REG_R - 1));
    LOCQVAC.SUMA = std::to_string(SUMA_n);
    LOCQVAC.PAGO = std::to_string(PAGO_n);
    LOCQVAC.add();
    debug([&] {
      return " MOVER_VAC_VECT tramo " + rt::dayText(VAC.F_SAL_R) + " al " +
             rt::dayText(VAC.F_REG_R) + " periodo de pago " + payPeriod() + " SUMA " +
             std::to_string(SUMA_n) + " PAGO " + std::to_string(PAGO_n) + " FSALR " +
             rt::dayText(VAC.FSALR);
    });
    CREARVECTORFECHAS();
  }
  if (rc != data::kNoCurrentRecord) vacationRecordsRefused("MOVER_VAC_VECT");
}

void Lq67sModule::REVSALANT() {
  // 1-2.
  if (!(LOC.FECHASAL > GLO.F_I && W_BasSalAnt_d <= 0)) return;
  if (VAC.F_SAL_R == LOC.F_REG_RO || payPeriod().empty() || payMonth() == runMonth()) return;
  // 3. The working days from the month's first day to the leave.
  W_DIASA_d = static_cast<double>(LOC.FECHASAL) - GLO.F_I;
  if (W_DIASA_d > 0) CARGAR_CPR();
}

void Lq67sModule::CARGAR_CPR() {
  // 1. The vacation's pay period in the calendar; the calendar buffer as it was is put back at
  // the end.
  const CPR_Record saved = CPR.rec();
  fetchPeriodRow(GLO.TIPO_NOM.raw(), GLO.CLASE_NOM.raw(), VAC.ANOP.trim(), VAC.MESP.raw(),
                 VAC.PRDP.raw());
  // 2. A pay period that does not start before the month values nothing.
  if (CPR.F_INI >= GLO.F_I) {
    CPR.rec() = saved;
    return;
  }
  // 3. Its ordinary pay.
  Horas_d = veks::O_SALPRO(TBC.AGRUP_CPT_ORD, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                           CPR.F_INI, CPR.F_FIN, 1);
  Valor_d = veks::O_SALPRO(TBC.AGRUP_CPT_ORD, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                           CPR.F_INI, CPR.F_FIN, 0);
  // 4. The hours of a day; before the cut date, "HrsDiaCorte" (8 when not above 0).
  LOC.TNMHRS_DIA = TNM.HRS_DIA;
  if (TBC.F_CORTE > 0) {
    if (TBC.HRSDIACORTE <= 0) TBC.HRSDIACORTE = 8;
    if (TBC.F_CORTE >= CPR.F_FIN) LOC.TNMHRS_DIA = TBC.HRSDIACORTE;
  }
  // 5-7. The days in hours, valued at the pay period's ordinary pay per hour, back to days.
  const double dailyHours = LOC.TNMHRS_DIA * Fact_d;
  W_DIASA_d = W_DIASA_d * dailyHours;
  Valor_d = Horas_d <= 0 ? 0 : Valor_d / Horas_d * W_DIASA_d;
  W_DIASA_d = usableDivisor(dailyHours, "TNMHRS_DIA x Fact$", "CARGAR_CPR")
                  ? W_DIASA_d / dailyHours
                  : 0;
  W_BasSalAnt_d = Valor_d;
  debug([&] {
    return " CARGAR_CPR del " + rt::dayText(CPR.F_INI) + " al " + rt::dayText(CPR.F_FIN) +
           " Horas$ " + numberText(Horas_d) + " W_DIASA$ " + numberText(W_DIASA_d) +
           " W_BasSalAnt$ " + numberText(W_BasSalAnt_d);
  });
  // 8.
  CPR.rec() = saved;
}

void Lq67sModule::DIASSIG() {
  // 1.
  if (LOC.VLR_SAL_SIG > 0) return;
  if (payPeriod() != GLO.ANO.trim() + GLO.MES.trim() + GLO.PRD.trim()) return;
  if (VAC.F_SAL_R <= GLO.F_F || VAC.F_SAL_R == LOC.F_REG_RO) return;
  // 2. The next month's first working day considered.
  LOC.FSIG = GLO.F_F + 1;
  if (rt::dayOf(LOC.FSIG) == 31) LOC.FSIG += 1;
  if (LOC.FSIG < LOC.F_REG_RO) LOC.FSIG = LOC.F_REG_RO;
  // 3.
  LOC.DIAS_SAL_SIG = static_cast<double>(VAC.F_SAL_R) - LOC.FSIG;
  if (rt::dayOf(VAC.F_SAL_R) == 31) LOC.DIAS_SAL_SIG += 1;
  if (LOC.DIAS_SAL_SIG <= 0) return;
  // 4.
  LOC.VLR_SAL_SIG = LOC.DIAS_SAL_SIG * TNM.HRS_DIA * GLO.W_SALH_ACT * Fact_d;
}

}  // namespace tobra::concepts::lq67s_detail
