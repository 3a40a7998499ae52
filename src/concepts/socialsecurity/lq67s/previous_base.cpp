// LQ67S: the previous month's contribution base of a vacation spell. The vacation days are
// valued at the daily base the employer declared for the employee in the self-settlement of the
// month before the leave (CALCULAIBC); the first daily base found or estimated for a month stays
// for the month's later spells (CREA_QIBC). Without a declared base, "IndVac" "AMA_M" estimates
// the month's base from its salary days, absences, incapacities, unpaid leave, vacations and
// groupings (CREA_IBC, which the split by month also runs for the run's own month) and caps the
// daily base at a number of legal minimum salaries (TOPE_IBC). The spell's value (RECOMPONERDIAS)
// then goes into the buckets of the detail row and the month totals, and into the per-month
// queue QVAC1 that the split by month reads (CREA_QVAC1, GRABA_QVAC1).
//
// No NaN or infinity enters a base: where a day count or the integral-salary factor that would
// divide is 0, the value is not computed (0) and an always-written trace row says so.
#include <cstdio>
#include <string>

#include "concepts/common/integral_salary.h"
#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/enrolment_queue.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/route_tables.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/self_settlement.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq67s_detail {

std::string periodLabel(int year, int month) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d", year, month);
  return buf;
}

namespace {

using rt::numberText;

std::string periodOf(double day) {
  const auto d = static_cast<Day>(day);
  return periodLabel(rt::yearOf(d), rt::monthOf(d));
}

bool isOne(const Text<1>& flag) { return rt::toNumber(flag.raw()) == 1; }
bool isZero(const Text<1>& flag) { return rt::toNumber(flag.raw()) == 0; }

}  // namespace

void Lq67sModule::CALCULAIBC() {
  // 1-3. The date whose previous month gives the base.
  FsalRibc_d = GLO.F_SAL_R;
  TBC.CAMBIAFECHAIBC = vars.asRead("CambiaFechaIbc");
  const std::string change = code(TBC.CAMBIAFECHAIBC.raw());
  if (change == "S") {
    if (GLO.F_SAL_R > GLO.F_F) FsalRibc_d = GLO.F_I;
  } else if (change == "P") {
    // A date of 0 is no date: the leave date stays.
    if (LOC.F_SALINI > 0 && FsalRibc_d > LOC.F_SALINI) FsalRibc_d = LOC.F_SALINI;
  } else if (change == "R") {
    // The real leave date when the route knows one; without it (0) the leave date stays, as a
    // date of 0 would take the base of a month that does not exist.
    if (LOC.GLO_FSALREAL > 0) FsalRibc_d = LOC.GLO_FSALREAL;
  }
  // 4. The month before it (December of the year before for January).
  const auto reference = static_cast<Day>(FsalRibc_d);
  year_d = rt::yearOf(reference);
  month_d = rt::monthOf(reference) - 1;
  if (month_d < 1) {
    year_d -= 1;
    month_d = 12;
  }
  FINI_d = rt::date(static_cast<int>(month_d), 1, static_cast<int>(year_d));
  const auto first = static_cast<Day>(FINI_d);
  // 5. The daily base the employer declared for that month, for the enrolment row of the
  // employee and the service (the vacation step has it in the buffer; read when it has not).
  enrolmentRow();
  VVac_d = veks::O_IBCAMA(EMP.DOCTO_IDENT, QESE.EMP_SS, ESE.SUCURSAL, QESE.SERVICIO, first, first,
                          "D", TBC.DEBUG);
  debug([&] {
    return " CALCULAIBC FsalRibc$ " + numberText(FsalRibc_d) + " FINI$ " + numberText(FINI_d) +
           " VVac$ " + numberText(VVac_d);
  });
  // 6. The integral-salary percentage, for the rest of the liquidation.
  defaultBenefitPercentage();
  // 7. A declared base is kept for the month; without one it may be estimated.
  if (VVac_d > 0) {
    LOC.PERIODO = periodLabel(static_cast<int>(year_d), static_cast<int>(month_d));
    CREA_QIBC();
  } else {
    const std::string month = periodLabel(rt::yearOf(first), rt::monthOf(first));
    data::trace(" *********************");
    data::trace(" NO SE ENCONTRO EL IBC PARA  empleado " + employee() + " Periodo " + month +
                " al " + month + " servicio " + QESE.SERVICIO.trim());
    if (isCode(TBC.INDVAC.raw(), "AMA_M")) {
      VVac_d = TNM.HRS_DIA * GLO.W_SALH_ACT * Fact_d;
      data::trace("       PARA empleado " + employee() + " se Valorizan al Basico " +
                  numberText(VVac_d) + " ANTES IR CREA_IBC");
      CREA_IBC();
      TOPE_IBC();
    }
  }
  // 8-9. The spell's value.
  RECOMPONERDIAS();
  APLICAFACTOR_n = 0;
  // 10. The buckets, only for a spell walked by the date vector.
  const std::string vector = code(TBC.BSCVAC_VECT.raw());
  if (vector != "C" && vector != "A") return;
  const double D = LOC.DIASMESACT, W = w_Dias_d, V = VVac_d;
  // 10.1 Paid in this payroll: the current month's days and the following month's; paid in
  // another: the current month's days and the rest.
  if (!isZero(LOCQVAC.PAGO)) {
    if (W == D) {
      LOC.VLR_VACMES += V;
      LOC.DIAS_VACMES += W;
    } else if (W > 0) {
      const double share = V / W * D;
      LOC.VLR_VACMES += share;
      LOC.DIAS_VACMES += D;
      LOC.VLR_VACSIG += V - share;
      LOC.DIAS_VACSIG += W - D;
    }
  } else if (W > D && W > 0) {
    const double share = V / W * D;
    LOC.VLR_VACANT += share;
    LOC.DIAS_VACANT += D;
    LOC.VLR_VACANTS += V - share;
    LOC.DIAS_VACANTS += W - D;
  } else {
    LOC.VLR_VACANT += V;
    LOC.DIAS_VACANT += W;
  }
  // 10.2 The month totals, and the spell's months.
  spellVlrVacM_d = 0;
  spellDiaVacM_d = 0;
  if (!isZero(LOCQVAC.SUMA)) {
    if (D < 1) {
      spellVlrVacM_d = V;
      spellDiaVacM_d = W;
    } else if (W > 0) {
      spellVlrVacM_d = V / W * D;
      spellDiaVacM_d = D;
    }
    LOC.VLR_VACM += spellVlrVacM_d;
    LOC.DIA_VACM += spellDiaVacM_d;
    CREA_QVAC1();
  } else {
    spellVlrVacM_d = V;
    spellDiaVacM_d = W;
    LOC.VLR_VACM += V;
    LOC.DIA_VACM += W;
    LOC.VLR_VACMT += V;
    LOC.DIA_VACMT += W;
    CREA_QVAC1();
    // The spell adds nothing to the caller's sum.
    w_Dias_d = 0;
    VVac_d = 0;
  }
  debug([&] {
    return " CALCULAIBC LOC:VLR_VACM " + numberText(LOC.VLR_VACM) + " LOC:DIA_VACM " +
           numberText(LOC.DIA_VACM) + " LOC:VLR_VACMES " + numberText(LOC.VLR_VACMES) +
           " LOC:VLR_VACSIG " + numberText(LOC.VLR_VACSIG) + " LOC:VLR_VACANT " +
           numberText(LOC.VLR_VACANT) + " LOC:VLR_VACANTS " + numberText(LOC.VLR_VACANTS);
  });
}

void Lq67sModule::CREA_QIBC() {
  // 1-2. A month keeps the first daily base stored for it; a month without one gets this one
  // when there is one.
  LOC.IBC = 0;
  QIBC.clearBuffer();
  QIBC.PERIODO = LOC.PERIODO;
  if (QIBC.getKey(&QIBC_Entry::PERIODO) != 0) {
    if (!(VVac_d > 0)) return;
    QIBC.clearBuffer();
    QIBC.PERIODO = LOC.PERIODO;
    QIBC.IBC = VVac_d;
    QIBC.addSorted(&QIBC_Entry::PERIODO);
  }
  // 3.
  LOC.IBC = QIBC.IBC;
  BaseMes_d = QIBC.IBC * 30;
}

void Lq67sModule::CREA_IBC() {
  // 1. Without both groupings there is no estimate.
  VVacLiq_d = 0;
  if (TBC.AGRUP_CPT_VTS.blank() || TBC.AGRUP_CPT_BNS.blank()) return;
  // 2-3. A month already found or estimated keeps its daily base.
  VVac_d = 0;
  BaseMes_d = 0;
  Vlr_Inc_d = 0;
  Dia_Inc_d = 0;
  Vlr_Sln_d = 0;
  Dia_Sln_d = 0;
  const std::string month = periodLabel(static_cast<int>(year_d), static_cast<int>(month_d));
  LOC.PERIODO = month;
  CREA_QIBC();
  if (LOC.IBC > 0) {
    VVac_d = LOC.IBC;
    return;
  }
  // 4. The month's groupings.
  const auto sum = [&](const Text<4>& grouping, std::int32_t mode) {
    LOC.AGRUPACION = grouping;
    LOC.TIPOBASE = mode;
    BUSCAR_BASE();
    return mode == 0 ? w_Base_VlrTotG_d : w_Base_HrsTotG_d;
  };
  w_Base_VST_d = sum(TBC.AGRUP_CPT_VTS, 0);
  Vlr_NS_d = sum(TBC.AGRUP_CPT_BNS, 0);
  const double hoursADay = Fact_d * TNM.HRS_DIA;
  // 5. The incapacities, 30 days at most.
  if (!TBC.AGRUP_CPT_INC.blank()) {
    const double value = sum(TBC.AGRUP_CPT_INC, 0);
    Vlr_Inc_d = value;
    Dia_Inc_d = divide(sum(TBC.AGRUP_CPT_INC, 1), hoursADay, "Fact$ x TNM:HRS_DIA (incapacidad)");
    if (Dia_Inc_d > 30) {
      Vlr_Inc_d = rt::roundTo(30 * (value / Dia_Inc_d), 1);
      Dia_Inc_d = 30;
    }
  }
  // 6. The unpaid leave.
  if (!TBC.AGRUP_CPT_SLN.blank()) {
    Vlr_Sln_d = sum(TBC.AGRUP_CPT_SLN, 0);
    Dia_Sln_d = divide(sum(TBC.AGRUP_CPT_SLN, 1), hoursADay, "Fact$ x TNM:HRS_DIA (licencia)");
  }
  // 7. The absences.
  Vlr_AUSE_d = LOC.VLR_AUSET;
  Dia_AUSE_d = LOC.DIA_AUSET;
  // 8. The vacation value not paid here, back to its gross amount when the calculation reduced
  // it ("Vlr_1" 100 leaves no factor: the value is not computed).
  const bool integral = earnsIntegralSalary();
  if (integral && APLICAFACTOR_n == 1)
    LOC.VLR_VACANT = divide(LOC.VLR_VACANT, integralFactor(), "1 - Vlr_1 / 100 (CREA_IBC)");
  // 9-10. The vacations of the month; no negative days.
  Vlr_VAC_d = LOC.VLR_VACANT + LOC.VLR_VACMES;
  Dia_VAC_d = LOC.DIAS_VACANT + LOC.DIAS_VACMES;
  if (Dia_AUSE_d <= 0) Dia_AUSE_d = 0;
  if (Dia_VAC_d <= 0) Dia_VAC_d = 0;
  if (Dia_Inc_d <= 0) Dia_Inc_d = 0;
  // 11-12. The days worked at the day's salary (the liquidated count is not clamped).
  DIASLAB_d = 30 - W_DIASA_d - Dia_AUSE_d - LOC.DIAS_VACANT - LOC.DIAS_VACMES - Dia_Inc_d -
              Dia_Sln_d;
  DIASLABLiq_d = DIASLAB_d;
  if (DIASLAB_d <= 0) DIASLAB_d = 0;
  const double daySalary = Fact_d * GLO.W_SALH_ACT * TNM.HRS_DIA;
  VVac_d = daySalary * DIASLAB_d;
  VVacSal_d = daySalary * DIASLABLiq_d;
  // 13. An integral salary counts the salary before the vacation as it was.
  double salaryBefore = W_BasSalAnt_d;
  if (integral && LOC.SAL_ANT > 0 && LOC.SAL_ANT != W_BasSalAnt_d) salaryBefore = LOC.SAL_ANT;
  // 14-16. The month's base, and the part liquidated.
  VVac_d += Vlr_AUSE_d + w_Base_VST_d + Vlr_Inc_d + salaryBefore + Vlr_VAC_d + Vlr_Sln_d;
  VVacLiq_d = VVacSal_d + Vlr_AUSE_d + w_Base_VST_d + Vlr_Inc_d + Vlr_Sln_d;
  if (LOC.VLR_VACMES > 0) VVacLiq_d += LOC.VLR_VACMES;
  if (integral) {
    VVac_d *= integralFactor();
    VVacLiq_d *= integralFactor();
  }
  if (Vlr_NS_d > 0) {
    VVac_d += Vlr_NS_d;
    VVacLiq_d += Vlr_NS_d;
  }
  // 17-18. The daily base, kept for the month.
  BaseMes_d = VVac_d;
  VVac_d /= 30;
  LOC.PERIODO = month;
  CREA_QIBC();
  // 19. What the detail row shows of the estimate.
  LOC.VALOR_VST = w_Base_VST_d;
  LOC.LEY1393 = Vlr_NS_d;
  LOC.IBCPROY = BaseMes_d;
  debug([&] {
    return " CREA_IBC Periodo " + month + " BaseMes$ " + numberText(BaseMes_d) + " DIASLAB$ " +
           numberText(DIASLAB_d) + " VVacLiq$ " + numberText(VVacLiq_d);
  });
}

void Lq67sModule::TOPE_IBC() {
  // 1-4. The daily base at most 1/30 of the monthly cap in legal minimum salaries (25 when the
  // system variable holds none).
  if (!(VVac_d > 0) || TBC.N_VAR_SYS == 0) return;
  N_salarios_Min_d = veks::LEERVRBSYS(TBC.N_VAR_SYS);
  if (N_salarios_Min_d <= 0) N_salarios_Min_d = 25;
  wTopMaxMes_d = N_salarios_Min_d * VSY.SAL_MIN_LEGA;
  if (wTopMaxMes_d <= 0) wTopMaxMes_d = 0;
  wTopMaxDia_d = wTopMaxMes_d / 30;
  if (VVac_d > wTopMaxDia_d) VVac_d = wTopMaxDia_d;
  debug([&] {
    return " TOPE_IBC wTopMaxDia$ " + numberText(wTopMaxDia_d) + " VVac$ " + numberText(VVac_d);
  });
}

void Lq67sModule::RECOMPONERDIAS() {
  // 1-2. An integral salary's daily base back to its gross amount ("Vlr_1" 100 leaves no factor:
  // the value is not computed).
  TBC.RECOMPONEDIASVAC = vars.asRead("RecomponeDiasVac", VariableKind::Grouping);
  if (!isCode(TBC.RECOMPONEDIASVAC.raw(), "N") && isCode(ESE.SAL_INT.raw(), "S"))
    VVac_d = divide(VVac_d, integralFactor(), "1 - Vlr_1 / 100 (RECOMPONERDIAS)");
  // 3-4. The days valued: up to the month end for a return after it (not on a 31st). The days
  // are those of the spell inside the run's month, both ends counted: from the later of the
  // leave and the month's first day to the month's end. The month end less the leave date
  // would count a spell from January, run in February, with January's days as well, and lose
  // the last day of a leave inside the month. Under the commercial calendar the month is one of
  // 30 days, as the rest of the base counts it: the 31st is no day, and a spell that reaches
  // February's last day completes the month (1 to 28 February is 30 days; counted as 28, the
  // vacation of a whole February lost 2 days of the base). Otherwise the days are calendar
  // days, the 31st left out.
  w_diasvac_d = w_Dias_d;
  const std::string method = code(TBC.MNJDIASVAC.raw());
  const bool toMonthEnd = method == "AMA" || method == "AMAM" || method == "AMA_M" || method == "HV";
  if (toMonthEnd && GLO.F_REG_R > GLO.F_F && rt::dayOf(GLO.F_REG_R) != 31) {
    const Day from = GLO.F_SAL_R > GLO.F_I ? GLO.F_SAL_R : GLO.F_I;
    Day to = GLO.F_F;
    if (NOM.CALENDARIO == "C") {  // as stayDays tells the calendar
      w_diasvac_d = to >= from ? stayDays(from, to) : 0.0;
    } else {
      if (rt::dayOf(to) == 31) to -= 1;
      w_diasvac_d = to >= from ? static_cast<double>(to - from + 1) : 0.0;
    }
  }
  // 5.
  VVac_d *= w_diasvac_d;
  debug([&] {
    return " RECOMPONERDIAS w_diasvac$ " + numberText(w_diasvac_d) + " VVac$ " + numberText(VVac_d);
  });
}

void Lq67sModule::CREA_QVAC1() {
  const std::string leave = periodOf(GLO.F_SAL_R);
  // 1. A spell within one month files its own value and days there (a second spell of the
  // same month adds its own, not the month's running total again).
  if (leave == periodOf(static_cast<double>(GLO.F_REG_R) - 1)) {
    LOC.PERIODO = leave;
    LOC.QLOC_VLR_VAC = spellVlrVacM_d;
    LOC.QLOC_DIA_VAC = spellDiaVacM_d;
    GRABA_QVAC1();
    return;
  }
  // 2. A spell over two months: the days of its leave month (the run's month at the earliest)
  // at the spell's daily value, the rest under the return date's month.
  std::string first = leave;
  const std::string run = periodLabel(rt::toInt(GLO.ANO.raw()), rt::toInt(GLO.MES.raw()));
  if (first < run) first = run;
  LOC.PERIODO = first;
  LOC.QLOC_VLR_VAC =
      divide(VVac_d, w_Dias_d, "w_Dias$ (CREA_QVAC1)") * LOC.DIASMESSAL;
  LOC.QLOC_DIA_VAC = LOC.DIASMESSAL;
  const double firstValue = LOC.QLOC_VLR_VAC;
  GRABA_QVAC1();
  LOC.PERIODO = periodOf(GLO.F_REG_R);
  LOC.QLOC_VLR_VAC = VVac_d - firstValue;
  LOC.QLOC_DIA_VAC = w_Dias_d - LOC.DIASMESSAL;
  GRABA_QVAC1();
}

void Lq67sModule::GRABA_QVAC1() {
  const bool adds = isOne(LOCQVAC.SUMA);
  QVAC1.clearBuffer();
  QVAC1.PERIODO = LOC.PERIODO;
  if (QVAC1.getKey(&QVAC1_Entry::PERIODO) != 0) {
    QVAC1.clearBuffer();
    QVAC1.PERIODO = LOC.PERIODO;
    QVAC1.VLR_VAC = LOC.QLOC_VLR_VAC;
    QVAC1.DIA_VAC = LOC.QLOC_DIA_VAC;
    QVAC1.VLR_VACSUM = adds ? LOC.QLOC_VLR_VAC : 0;
    QVAC1.DIA_VACSUM = adds ? LOC.QLOC_DIA_VAC : 0;
    QVAC1.add();  // in the order the months are filed, which the split by month walks
  } else {
    QVAC1.VLR_VAC += LOC.QLOC_VLR_VAC;
    QVAC1.DIA_VAC += LOC.QLOC_DIA_VAC;
    if (adds) {
      QVAC1.VLR_VACSUM += LOC.QLOC_VLR_VAC;
      QVAC1.DIA_VACSUM += LOC.QLOC_DIA_VAC;
    }
    QVAC1.put();
  }
  debug([&] {
    return " GRABA_QVAC1 Periodo " + LOC.PERIODO.trim() + " VLR_VAC " + numberText(QVAC1.VLR_VAC) +
           " DIA_VAC " + numberText(QVAC1.DIA_VAC);
  });
}

}  // namespace tobra::concepts::lq67s_detail
