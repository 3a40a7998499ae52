// LQ012: the reduction of the association value for the days of absence, incapacity and
// vacation (with the review of the previous month), the ordinary days it spreads the value over,
// the fixed value by hours, the income control and the arithmetic averages.
#include <memory>
#include <string>

#include "concepts/common/arithmetic_average.h"
#include "concepts/employee/lq012/lq012_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/absences.h"
#include "platform/veks/bases.h"
#include "platform/veks/days.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq012_detail {

using rt::numberText;

namespace {

// Puts the run period and the vacation state back when the previous-month review ends, whatever
// way it ends (an early return, a failed vacation read): the concepts after this one must see
// the run's own period.
struct ReviewRestore {
  Lq012Module& m;
  ~ReviewRestore() { m.AJUSTAVAC(); }
};

bool firstLiquidation() {
  return EMP.IND_P_LIQ.blank() || rt::toNumber(rt::trim(EMP.IND_P_LIQ.raw())) == 0;
}

}  // namespace

void Lq012Module::RESTAUSINCVAC() {
  // 1.
  whrsAus_d = 0;
  wDiaInc_d = 0;
  wDiaVac_d = 0;
  wDiaing_n = 0;
  Diaing_n = 0;
  // 2. The window by "Revisames".
  const std::string review = TBC.code(Tbc::REVISAMES);
  ReviewRestore restore{*this};
  if (review == "M") {
    LOC.FINICIAL = GLO.F_I;
    LOC.FFINAL = GLO.F_F;
  } else if (review == "MA") {
    // 3. The previous month: day 1 to day 30, or to February's last day. For the review the run
    // period and the vacation state describe that month; the run's own spells stay as they are
    // (the review's spells go to a queue of its own).
    int month = rt::monthOf(GLO.F_INICIAL) - 1;
    int year = rt::yearOf(GLO.F_INICIAL);
    if (month == 0) {
      month = 12;
      year -= 1;
    }
    LOC.FINICIAL = rt::date(month, 1, year);
    LOC.FFINAL = rt::date(month, month == 2 ? rt::lastDayOfMonth(2, year) : 30, year);
    saved_.held = true;
    saved_.F_INICPR = GLO.F_INICIAL;
    saved_.F_FINCPR = GLO.F_FINAL;
    saved_.W_VAC = GLO.W_VAC;
    saved_.F_SAL_R = GLO.F_SAL_R;
    saved_.F_REG_R = GLO.F_REG_R;
    saved_.IND_DINERO = GLO.IND_DINERO.raw();
    saved_.spells = veks::spellsQueue();
    GLO.F_INICIAL = LOC.FINICIAL;
    GLO.F_FINAL = LOC.FFINAL;
    if (!previousMonthSpells_) previousMonthSpells_ = std::make_unique<veks::GLOQVAC_Queue>();
    veks::setSpellsQueue(previousMonthSpells_.get());
    veks::O_VACACI(*previousMonthSpells_);
  } else {
    LOC.FINICIAL = GLO.F_INICIAL;
    LOC.FFINAL = GLO.F_FINAL;
    CONDICIONADOR();
    if (guard_.blocked()) return;
  }
  // 4. First liquidation: the days since the seniority date are searched and paid.
  if (firstLiquidation() && EMP.F_ANTIGUEDAD > 0 && EMP.F_ANTIGUEDAD < GLO.F_INICIAL) {
    LOC.FINICIAL = EMP.F_ANTIGUEDAD;
    if (rt::trim(NOM.CALENDARIO.raw()) == "C") {
      const int startDay = rt::dayOf(GLO.F_INICIAL) > 30 ? 30 : rt::dayOf(GLO.F_INICIAL);
      Diaing_n = (rt::yearOf(GLO.F_INICIAL) - rt::yearOf(EMP.F_ANTIGUEDAD)) * 360 +
                 (rt::monthOf(GLO.F_INICIAL) - rt::monthOf(EMP.F_ANTIGUEDAD)) * 30 + startDay -
                 rt::dayOf(EMP.F_ANTIGUEDAD);
    } else {
      Diaing_n = static_cast<std::int32_t>(GLO.F_INICIAL - EMP.F_ANTIGUEDAD);
    }
  }
  // 5.
  BUSCARAUSVACINC();
  AJUSTAVAC();
  // 6.
  RstDia_d = whrsAus_d + wDiaInc_d + wDiaVac_d + wDiaing_n;
  const std::string how = TBC.code(Tbc::RESTAUSINCVAC);
  if (how == "P") {
    GLO.W_VLR_LIQ = rt::decDiv((30 - RstDia_d) * GLO.W_VLR_LIQ, 30);
  } else if (how == "T") {
    if (!guard_.divisible(TNM.DIAS_P, "TNM:DIAS_P")) return;
    GLO.W_VLR_LIQ = rt::decDiv((TNM.DIAS_P - RstDia_d) * GLO.W_VLR_LIQ, TNM.DIAS_P);
  } else {
    wTtlDia_d = 0;
    HALLARORD();
    read(Tbc::MNJDIATNM);
    LOC.DIVISORDIAS = TBC.code(Tbc::MNJDIATNM) == "S" ? TNM.DIAS_P : wTtlDia_d;
    // Without ordinary days there is no day value: nothing is posted (one trace row).
    if (!guard_.divisible(LOC.DIVISORDIAS, "LOC:DIVISORDIAS (TpOrdinario " +
                                               rt::trim(TBC.text(Tbc::TPORDINARIO)) + ")"))
      return;
    WVALORDIA_d = rt::decDiv(GLO.W_VLR_LIQ, LOC.DIVISORDIAS);
    GLO.W_VLR_LIQ = WVALORDIA_d * (wTtlDia_d + Diaing_n - RstDia_d);
    wTtlDia_d -= RstDia_d;
  }
  debug([&] { return " LQ012 RESTAUSINCVAC " + rt::dayText(LOC.FINICIAL) + " " +
                     rt::dayText(LOC.FFINAL) + " RstDia$ " + numberText(RstDia_d) + " Diaing# " +
                     std::to_string(Diaing_n) + " Subsidio Dia " + numberText(WVALORDIA_d) +
                     " Subsidio total " + numberText(GLO.W_VLR_LIQ); });
}

void Lq012Module::AJUSTAVAC() {
  if (!saved_.held) return;
  saved_.held = false;
  GLO.F_INICIAL = saved_.F_INICPR;
  GLO.F_FINAL = saved_.F_FINCPR;
  GLO.W_VAC = saved_.W_VAC;
  GLO.F_SAL_R = saved_.F_SAL_R;
  GLO.F_REG_R = saved_.F_REG_R;
  GLO.IND_DINERO = saved_.IND_DINERO;
  veks::setSpellsQueue(saved_.spells);
  debug([&] { return " LQ012 AJUSTAVAC GLO:W_VAC " + std::to_string(GLO.W_VAC) + " " +
                     rt::dayText(GLO.F_SAL_R) + " " + rt::dayText(GLO.F_REG_R) + " " +
                     rt::dayText(GLO.F_INICIAL) + " " + rt::dayText(GLO.F_FINAL) + " " +
                     EMP.TIPO_NOM.trim() + " " + EMP.CLASE_NOM.trim(); });
}

void Lq012Module::HALLARORD() {
  // 1.
  read(Tbc::TPORDINARIO);
  read(Tbc::QUITARSABADOS);
  if (TBC.blank(Tbc::TPORDINARIO)) TBC.set(Tbc::TPORDINARIO, "P");
  const bool noSaturdays = TBC.code(Tbc::QUITARSABADOS) == "S";
  const std::string classes = rt::trim(TBC.text(Tbc::TIPOSDEDIAS));
  // 2.
  const std::string how = TBC.code(Tbc::TPORDINARIO);
  if (how == "M") {
    if (guard_.divisible(TNM.HRS_DIA, "TNM:HRS_DIA"))
      wTtlDia_d = rt::decDiv(TNM.HORS_POR_MES, TNM.HRS_DIA);
  } else if (how == "P") {
    wTtlDia_d = TNM.DIAS_P;
  } else if (how == "DH" || how == "DHM") {
    // The days of the listed types.
    wTtlDia_d = 0;
    for (const char c : classes) {
      LOC.PTIPDIA = std::string(1, c);
      if (c == ' ') continue;
      daysOfType_n = 0;
      for (Day d = GLO.F_INICIAL; d <= GLO.F_FINAL; ++d) {
        if (rt::code(veks::O_TOMTIP(d)) != rt::code(LOC.PTIPDIA.raw())) continue;
        if (noSaturdays)
          QUITARSABADOS(d);
        else
          ++daysOfType_n;
      }
      wTtlDia_d += daysOfType_n;
    }
  } else if (how == "C") {
    // The period's days less the days of the listed types on which nothing was lost.
    wTtlDia_d = TNM.DIAS_P;
    daysOfType_n = 0;
    const bool checkLost = TBC.code(Tbc::TIPODIASREST) == "T";
    for (const char c : classes) {
      if (c == ' ' || c == 'N') continue;
      LOC.PTIPDIA = std::string(1, c);
      for (Day d = GLO.F_INICIAL; d <= GLO.F_FINAL; ++d) {
        if (rt::code(veks::O_TOMTIP(d)) != rt::code(LOC.PTIPDIA.raw())) continue;
        double lost = 0;
        if (checkLost) {
          const std::string type = LOC.PTIPDIA.raw();
          if (guard_.divisible(TNM.HRS_DIA, "TNM:HRS_DIA"))
            lost += rt::decDiv(veks::O_RSTAUS(EMP.EMPLEADO, d, d, type, " ", " "), TNM.HRS_DIA);
          lost += veks::O_RSTINC(EMP.EMPLEADO, d, d, type);
          if (GLO.W_VAC == 9)
            veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
              lost += veks::O_RSTVAC(EMP.EMPLEADO, d, d, type);
            });
          else
            lost += veks::O_RSTVAC(EMP.EMPLEADO, d, d, type);
        }
        if (lost == 0) ++daysOfType_n;
      }
    }
    wTtlDia_d -= daysOfType_n;
  }
  debug([&] { return " LQ012 HALLARORD TpOrdinario " + how + " wTtlDia$ " +
                     numberText(wTtlDia_d); });
}

void Lq012Module::QUITARSABADOS(Day d) {
  // In the library's day numbering a day number divisible by 7 is a Sunday: 7 is a Saturday.
  std::int64_t r = static_cast<std::int64_t>(d) % 7;
  if (r < 0) r += 7;
  const std::int64_t weekday = r + 1;
  debug([&] { return " LQ012 QUITARSABADOS " + rt::dayText(d) + " " + std::to_string(weekday); });
  if (weekday != 7) ++daysOfType_n;
}

void Lq012Module::FIJO_BASE_HORAS() {
  // 1.
  if (TBC.blank(Tbc::AGRUP_CPT_BA)) return;
  const std::string grouping = rt::trim(TBC.text(Tbc::AGRUP_CPT_BA));
  // 2. What was paid earlier in the month, for the month review.
  if (!TBC.blank(Tbc::AGRUPPAGO))
    Wvlrpagado_d += veks::O_SALPRO(rt::trim(TBC.text(Tbc::AGRUPPAGO)), EMP.EMPLEADO, EMP.TIPO_NOM,
                                   EMP.CLASE_NOM, GLO.F_I, GLO.F_INICIAL, 0);
  // 3. The hours of the grouping, at most a month's.
  w_Base_H_d = veks::O_BASELQ(grouping, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (w_Base_H_d > TNM.HORS_POR_MES) w_Base_H_d = TNM.HORS_POR_MES;
  // 4.
  const std::string how = TBC.code(Tbc::RESTAUSINCVAC);
  if (how == "A") {
    hourDivisor_d = TNM.HRS_DIA * TNM.DIAS_P;
  } else if (how == "M") {
    read(Tbc::TIPOCUOTA);
    LOC.AGRUPACION = grouping;
    PERIODOANTERIOR();
    w_Base_H_d += ValorAgrupacion_d;
    hourDivisor_d = TBC.code(Tbc::TIPOCUOTA) == "P" ? TNM.HRS_DIA * TNM.DIAS_P : TNM.HORS_POR_MES;
  } else {
    return;
  }
  if (!guard_.divisible(hourDivisor_d, "divisor de horas")) return;
  GLO.W_VLR_LIQ = rt::decDiv(ASE.VR_FIJO * w_Base_H_d, hourDivisor_d);
  debug([&] { return " LQ012 FIJO_BASE_HORAS w_Base_H$ " + numberText(w_Base_H_d) + " Divisor " +
                     numberText(hourDivisor_d) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ); });
}

// The grouping's value ("BscPrdAntes" "S") or hours ("H") in the employee's earlier liquidations
// of the days of the month before the period.
void Lq012Module::PERIODOANTERIOR() {
  ValorAgrupacion_d = 0;
  if (!(GLO.F_I < GLO.F_INICIAL)) return;
  read(Tbc::BSCPRDANTES);
  const std::string how = TBC.code(Tbc::BSCPRDANTES);
  std::int32_t mode = 0;
  if (how == "H")
    mode = 1;
  else if (how != "S")
    return;
  ValorAgrupacion_d = veks::O_SALPRO(LOC.AGRUPACION.trim(), EMP.EMPLEADO, EMP.TIPO_NOM,
                                     EMP.CLASE_NOM, GLO.F_I, GLO.F_FINAL, mode);
  debug([&] { return " LQ012 PERIODOANTERIOR " + LOC.AGRUPACION.trim() + " " + how + " " +
                     numberText(ValorAgrupacion_d); });
}

void Lq012Module::CONTROLINGRESO() {
  // 1.
  read(Tbc::CTL_ING);
  if (TBC.code(Tbc::CTL_ING) != "S") return;
  read(Tbc::CTL_INGDIV);
  // 2. The days: the ordinary days of the reduction, else the period's.
  ctlSwitch_n = 0;
  DIVISORVLR_d = 0;
  DIAST_d = 0;
  if (wTtlDia_d > 0) DIVISORVLR_d = DIAST_d = wTtlDia_d;
  if (DIAST_d <= 0) DIVISORVLR_d = DIAST_d = TNM.DIAS_P;
  if (TBC.number(Tbc::CTL_INGDIV) > 0) DIVISORVLR_d = TBC.number(Tbc::CTL_INGDIV);
  // 4. Entry inside the period.
  if (EMP.F_ANTIGUEDAD > GLO.F_INICIAL) {
    ctlSwitch_n = 1;
    DIAST_d -= static_cast<double>(EMP.F_ANTIGUEDAD - GLO.F_INICIAL);
  }
  // 5. Retirement inside the period.
  if (EMP.F_RETIRO > 0 && EMP.F_RETIRO >= GLO.F_INICIAL && EMP.F_RETIRO <= GLO.F_FINAL) {
    ctlSwitch_n = 1;
    DIAST_d -= static_cast<double>(GLO.F_FINAL - EMP.F_RETIRO + 1);
  }
  // 6.
  if (ctlSwitch_n == 0) return;
  if (DIAST_d <= 0) DIAST_d = 0;
  // 3. The day value (only needed here: without entry or retirement the value stays).
  if (!guard_.divisible(DIVISORVLR_d, "DIVISORVLR$")) return;
  WVALORDIA_d = rt::decDiv(GLO.W_VLR_LIQ, DIVISORVLR_d);
  GLO.W_VLR_LIQ = WVALORDIA_d * DIAST_d;
  debug([&] { return " Valor Liquidado por Ctl_ING " + numberText(GLO.W_VLR_LIQ) + " DIAST$ " +
                     numberText(DIAST_d) + " DIVISORVLR$ " + numberText(DIVISORVLR_d); });
}

void Lq012Module::VERPROMEDIOARIT() {
  read(Tbc::CPTGRABADO);
  subtractAverage(Promarit_d, TBC.text(Tbc::CPTGRABADO), guard_);
  debug([&] { return " LQ012 Promarit$ " + numberText(Promarit_d) + " GLO:W_VLR_LIQ " +
                     numberText(GLO.W_VLR_LIQ); });
}

void Lq012Module::VERRESTOPROMARIT() {
  read(Tbc::RFTEPROMRESTO);
  valueAfterAverage(Promarit_d, WVLRLIQ_d, TBC.text(Tbc::RFTEPROMRESTO));
  debug([&] { return " LQ012 RftePromResto " + rt::trim(TBC.text(Tbc::RFTEPROMRESTO)) +
                     " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ); });
}

}  // namespace tobra::concepts::lq012_detail
