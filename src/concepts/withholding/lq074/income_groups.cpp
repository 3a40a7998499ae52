// LQ074: the income groups of the taxable base. Each group is a concept grouping whose amount is
// the employee's movements of this run, plus the aliases', plus, when the earlier periods of the
// month count, the employee's earlier liquidations of the month and the aliases'.
#include <optional>
#include <string>

#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/groupings.h"

namespace tobra::concepts::lq074_detail {

namespace {

// The sum of one profile grouping for the month, into `result` (left as the flow gave it when
// the grouping is blank); `ownEarlier` gets the employee's own earlier periods of the month.
void profileGroup(Lq074Module& m, const FText<4>& grouping, const char* label, double& result,
                  double* ownEarlier = nullptr) {
  if (grouping.blank()) return;
  result = m.inThisRun(grouping, 0);
  if (!m.monthSoFar()) return;
  result += m.earlierIncome(grouping, ownEarlier);
  m.summary(label, result, grouping.trim());
}

}  // namespace

bool Lq074Module::monthSoFar() {
  sige_n = (wIndMns_n != 0 || code(TBC.BUSCAMES.raw()) == "S") ? 1 : 0;
  return sige_n != 0;
}

double Lq074Module::earlierInMonth(const FText<4>& grouping, std::uint8_t mode, double* own) {
  const double employee = veks::O_SALPRO(grouping, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                         GLO.F_I, LOC.FFINACU, mode);
  if (own != nullptr) *own = employee;
  alias.AGRBASEALIAS = grouping;
  alias.TIPOALIAS = mode;
  SALPROALIAS();
  return employee + alias.WSalproAlias_d;
}

double Lq074Module::earlierIncome(const FText<4>& grouping, double* own) {
  double sum = earlierInMonth(grouping, 0, own);
  if (LOC.GROSSUP > 0 && allowanceInIncome_ != 0) {
    const std::optional<double> factor =
        veks::groupingFactor(grouping.raw(), TBC.CPTAUXILIO.raw());
    if (factor) {
      sum -= allowanceInIncome_ * *factor;
      if (own != nullptr) *own -= allowanceInIncome_ * *factor;
    }
  }
  return sum;
}

double Lq074Module::allowancePaidEarlier(rt::Day to) {
  return veks::accruedOfConcept(TBC.CPTAUXILIO, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                GLO.F_I, to, 0);
}

double Lq074Module::ticketsPostedEarlier(std::string_view grouping) {
  // The Part nets every ticket posting of the month's earlier postings, also when the vouchers
  // were summed over this run alone (no "BuscaMes", no month index): the earlier periods'
  // tickets would then be refunded against a sum that never held them.
  return monthSoFar() ? paidEarlierInMonth(grouping) : 0.0;
}

double Lq074Module::monthSum(const FText<4>& grouping) {
  if (grouping.blank()) return 0;
  double sum = inThisRun(grouping, 0);
  if (monthSoFar()) sum += earlierInMonth(grouping, 0);
  return sum;
}

void Lq074Module::accumulated(std::string_view grouping, double& year, double& month) {
  year = 0;
  month = 0;
  if (rt::trim(grouping).empty()) return;
  // From 1 January of the period's year, or the hire date when later, to the end of last month.
  LOC.FINI = rt::date(1, 1, rt::yearOf(GLO.F_FINAL));
  if (EMP.F_ANTIGUEDAD > LOC.FINI) LOC.FINI = EMP.F_ANTIGUEDAD;
  LOC.FFIN = rt::date(rt::monthOf(GLO.F_FINAL), 1, rt::yearOf(GLO.F_FINAL)) - 1;
  year = postedBetween(grouping, LOC.FINI, LOC.FFIN);
  month = paidEarlierInMonth(grouping);
}

double Lq074Module::inThisRun(const FText<4>& grouping, std::uint8_t mode) {
  const double own = veks::O_BASELQ(grouping, EMP.EMPLEADO, mode, GLO.WSUMAJU);
  alias.AGRBASEALIAS = grouping;
  alias.TIPOALIAS = mode;
  BASELQALIAS();
  return own + alias.WBaseLqAlias_d;
}

void Lq074Module::CALCULAORDINARIO() {
  // 1-2.
  if (GRPPRF.GRV_ORD.blank()) return;
  LOC.HRSTRAB = 0;

  // 3. The basic-salary shortcut: the month's salary instead of what was posted. A value that
  // does not apply is blanked for the rest of the concept.
  const std::string basic = code(TBC.BASEBASICO.raw());
  if (basic == "S" || basic == "M") {
    if (EMP.F_ANTIGUEDAD > GLO.F_I) {
      VERHORAS();
      return;
    }
    TBC.BASEBASICO = "";
  } else if (basic == "MC" || basic == "F") {
    if (procedure("1")) {
      VERHORAS();
      return;
    }
    TBC.BASEBASICO = "";
  }

  // 4-6. The hours paid: employee and aliases of this run.
  LOC.AGRUPACION = (TBC.PM1PS4.trim() == "K" || TBC.BUSHRSBAS.trim() == "S") ? GRPPRF.GRV_BAS
                                                                             : GRPPRF.GRV_ORD;
  wHrsPgd_d += inThisRun(LOC.AGRUPACION, 1);
  HrsPagadas_d = wHrsPgd_d;

  // 7. The ordinary pay of this run.
  w_Base_V_d = inThisRun(GRPPRF.GRV_ORD, 0);

  // 8-11. The earlier periods of the month.
  if (!monthSoFar()) return;
  wHrsPgd_d += earlierInMonth(LOC.AGRUPACION, 1);
  w_Base_V_d += earlierIncome(GRPPRF.GRV_ORD);
  summary(" Pago de Ordinarios ", w_Base_V_d, GRPPRF.GRV_ORD.trim());
}

void Lq074Module::VERHORAS() {
  // 1. The hours worked: of the ordinary grouping, else of the basic one.
  LOC.HRSTRAB = veks::O_BASELQ(GRPPRF.GRV_ORD, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (!(LOC.HRSTRAB > 0)) LOC.HRSTRAB = veks::O_BASELQ(GRPPRF.GRV_BAS, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  // 2. The salary of the period, or of the month.
  const std::string basic = code(TBC.BASEBASICO.raw());
  if (basic == "S") {
    w_Base_V_d = TNM.DIAS_P * TNM.HRS_DIA * GLO.W_SALH_ACT;
  } else if (basic == "M" || basic == "F") {
    w_Base_V_d = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
  } else if (basic == "MC") {
    w_Base_V_d = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
    LOC.HRSTRAB = TNM.HORS_POR_MES;
  }
  // 3.
  SUMAOTROSINGESOS();
}

void Lq074Module::SUMAOTROSINGESOS() {
  TBC.AGROTROSINGR = var("AgrOtrosIngr", "Ag");
  if (TBC.AGROTROSINGR.blank()) return;
  // This run's movements of the employee only.
  otherIncome_d = veks::O_BASELQ(TBC.AGROTROSINGR, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  w_Base_V_d += otherIncome_d;
  summary(" Otros Ingresos ", otherIncome_d, TBC.AGROTROSINGR.trim());
}

void Lq074Module::CALCULASOBRERE() {
  profileGroup(*this, GRPPRF.GRV_SBR, " Sobreremuneraciones ", wVlrSbr_d);
}

void Lq074Module::CALCULAEXTRALEGALES() {
  profileGroup(*this, GRPPRF.GRV_EXT, " Extralegales ", wVlrExtralegales_d,
               &wVlrExtralegalesAcu_d);
}

void Lq074Module::PRIMASLEGALES() {
  profileGroup(*this, GRPPRF.GRV_LEG, " Legales ", wVlrPrm_d);
}

void Lq074Module::PROYECTABASEGRV() {
  if (!procedure("1") || wBseGrv_d == 0) return;
  // The month's base of a period shorter than a month, to the total hours, then to the month.
  if (TBC.PM1PS3.trim() == "T" && TNM.DIAS_P < 30 &&
      divisible(wHrsMes_d, "PROYECTABASEGRV", "wHrsMes$"))
    wBseGrv_d = wBseGrv_d / wHrsMes_d * wHrsTtl_d;
  if (wFinMes_n == 0 && TBC.PM1PS1.trim() == "P" && TNM.DIAS_P < 30 &&
      divisible(wHrsMes_d, "PROYECTABASEGRV", "wHrsMes$"))
    wBseGrv_d = wBseGrv_d / wHrsMes_d * TNM.HORS_POR_MES;
}

void Lq074Module::VERVAC_DIN() {
  wVlrVacDin_d = 0;
  TBC.AGRUP_VACDIN = var("Agrup_VacDin");
  // This run's movements of the employee only.
  if (!TBC.AGRUP_VACDIN.blank())
    wVlrVacDin_d = veks::O_BASELQ(TBC.AGRUP_VACDIN, EMP.EMPLEADO, 0, GLO.WSUMAJU);
}

}  // namespace tobra::concepts::lq074_detail
