// LQ035, the premium types that take their value from a table or from savings: the seniority
// table (types "V", "T", "CS"), the rate table (type "I") and the savings refund (type "AH").
#include <string>

#include "concepts/common/switches.h"
#include "concepts/premiums/lq035/lq035_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/tables/seniority.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/rates.h"
#include "platform/veks/seniority.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq035_detail {

using rt::numberText;

// The class must be in GLO.CLASE_ANTG before CTL_PRIM runs, because the O_TBANTG lookups there are
// not passed one. A blank "Tbl_antg" ends the step with nothing changed. PAG_TBL runs here for a
// single lookup; the "CVA" basis has already paid record by record and comes back with w_TAnt_n at
// 0, so it is not paid twice.
void Lq035Module::VERTABLANTG() {
  TBC.TBL_ANTG = rt::left(vars.asRead("Tbl_antg"), 4);
  if (rt::isBlank(TBC.TBL_ANTG.raw())) return;
  GLO.CLASE_ANTG = rt::left(rt::trim(TBC.TBL_ANTG.raw()), 2);
  CTL_PRIM();
  if (w_TAnt_n > 0) PAG_TBL();
}

// Chooses the two dates between which seniority is measured. The end date is GLO.F_FINAL unless
// "TpDiasTabla" is "CUM", which takes F_CUMP; "VAC" and "CVA" leave before the common lookup.
void Lq035Module::CTL_PRIM() {
  // 1.
  TBC.DIAS_ANTG = positiveOr(vars.whole("Dias_antg"), 365);
  ffinaltab = GLO.F_FINAL;
  finicitab = EMP.F_ANTIGUEDAD;
  // 2.
  const std::string basis = switchCode(rt::trim(rt::left(vars.asRead("TpDiasTabla"), 4)));
  if (basis == "VAC") {
    // The table is not applied. What this call computed is cleared; a reported or carried-in
    // value held before the premium stays (it was not the table's to take away).
    w_TAnt_n = 0;
    GLO.W_VLR_LIQ = heldBeforeTables;
    debug([&] {
      return " Por TpDiasTabla " + basis + " Zerando w_TAnt# y GLO:w_vlr_liq ";
    });
    return;
  }
  if (basis == "CVA") {
    VERCUMVAC_();
    w_TAnt_n = 0;
    return;
  }
  if (basis == "CUM") ffinaltab = F_CUMP;
  // 3.
  w_TAnt_n = veks::O_TBANTG(ffinaltab, finicitab, TBC.DIAS_ANTG);
  debug([&] { return " w_TAnt# " + std::to_string(w_TAnt_n); });
}

// Pays the table once for each vacation record of the employee in state "1", in year and sequence
// order. PAG_TBL adds to GLO.W_VLR_LIQ, so the amounts of several records accumulate. A statement
// that fails adds nothing.
void Lq035Module::VERCUMVAC_() {
  FILTRADO = "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = " + veks::FNSQLFMT(EMP.EMPLEADO.raw()) +
             " AND  VAC.ESTADO = " + veks::FNSQLFMT("1") + " ORDER BY VAC.ANO,VAC.CNS";
  if (!send("VAC", FILTRADO, VAC.sql(FILTRADO) == data::kNoError)) return;
  while (nextRow("VAC", VAC.next())) CUMVAC_();
}

void Lq035Module::CUMVAC_() {
  // A record without a table row adds what the cleared TAG buffer holds: nothing.
  w_TAnt_n = veks::O_TBANTG(VAC.F_SAL_P, EMP.F_ANTIGUEDAD, TBC.DIAS_ANTG);
  PAG_TBL();
}

// Turns the TAG row left by the last O_TBANTG call into money and hours. T is the table's value, R
// the hourly salary and H the hours of a day. An unlisted type leaves both results as they were.
void Lq035Module::PAG_TBL() {
  TP_PRIM = TAG.TP_PRIM.raw();
  const std::string replacing = rt::left(vars.asRead("TAGTp_Prim"), 4);
  // A filled "TAGTp_Prim" overrides the type stored in the table row.
  if (!rt::isBlank(replacing)) TP_PRIM = replacing;
  const std::string type = switchCode(rt::trim(TP_PRIM));
  const double T = TAG.VAR_ANTG_01, R = w_sal_HR_d, H = TNM.HRS_DIA;
  if (type == "V") {
    GLO.W_VLR_LIQ += T;
    GLO.W_HRS_LIQ = T * H;
  } else if (type == "P") {
    GLO.W_VLR_LIQ += T / 100 * R * H * TNM.DIAS_P;
    GLO.W_HRS_LIQ = T / 100 * H;
  } else if (type == "D") {
    // T is a number of days here: with R 10, H 8 and T 15 the premium is 10 * 8 * 15 = 1200, for
    // 120 hours.
    GLO.W_VLR_LIQ += R * H * T;
    GLO.W_HRS_LIQ = T * H;
  } else if (type == "M") {
    // T is a percentage of the monthly pay: 50 with R 10 and 240 hours a month gives 0.5 * 10 *
    // 240 = 1200.
    GLO.W_VLR_LIQ += T / 100 * R * TNM.HORS_POR_MES;
    GLO.W_HRS_LIQ = T / 100 * H;
  } else if (type == "F") {
    GLO.W_VLR_LIQ += T / 100 * R * H * wDivVac_d;
    GLO.W_HRS_LIQ = wDivVac_d * T / 100 * H;
  } else if (type == "E") {
    // TBC:DIAS_PRIMA is above 0: the premium does not get this far without premium days.
    GLO.W_VLR_LIQ += GLO.DIAS_VR / TBC.DIAS_PRIMA * (T / 100 * R * H * TNM.DIAS_P);
    GLO.W_HRS_LIQ = GLO.DIAS_VR / TBC.DIAS_PRIMA * (T / 100 * H);
  } else if (type == "CS") {
    GLO.W_VLR_LIQ += R * H * wDivVac_d * T;
    GLO.W_HRS_LIQ = wDivVac_d * T * H;
  }
  debug([&] {
    return " loc:tp_prim " + type + " TAG:VAR_ANTG_01 " + numberText(T) + " GLO:W_VLR_LIQ " +
           numberText(GLO.W_VLR_LIQ);
  });
}

void Lq035Module::TABIMP() {
  const std::string table = rt::left(vars.asRead("TABLA_IMP"), 4);
  const std::string fixed = switchCode(rt::trim(rt::left(vars.asRead("VlrFijo"), 4)));
  if (rt::isBlank(table)) return;
  if (veks::O_TABIMP(table, GLO.MLQSALPRO) == 0) return;
  const double T = TIM.VAR_IMP_01;
  // With "S" the table value is an amount and carries no hours. Otherwise it is a number of days:
  // T 5, hourly salary 10, 8 hours and both factors at 1 give 400 for 40 hours.
  if (fixed == "S") {
    GLO.W_VLR_LIQ += wDivVac_d * T * FACTORAUS_d;
    GLO.W_HRS_LIQ = 0;
  } else {
    GLO.W_VLR_LIQ += w_sal_HR_d * TNM.HRS_DIA * wDivVac_d * T * FACTORAUS_d;
    GLO.W_HRS_LIQ = wDivVac_d * T * FACTORAUS_d * TNM.HRS_DIA;
  }
}

void Lq035Module::AHORRO() {
  // 1.
  const std::string current = rt::left(vars.asRead("AgrupDev", VariableKind::Grouping), 4);
  // The last argument selects what is summed: 0 the value, 1 the hours.
  wDevol_d = veks::O_BASELQ(current, EMP.EMPLEADO.raw(), 0, GLO.WSUMAJU);
  const std::string earlier = rt::left(vars.asRead("AgrupDevPag", VariableKind::Grouping), 4);
  // Both groupings are required. With either one blank nothing is added, not even the current-run
  // amount just read.
  if (rt::isBlank(current) || rt::isBlank(earlier)) return;
  // 2.
  double daysBack = rt::toNumber(rt::trim(vars.asRead("Tbc:DiasDev", VariableKind::Grouping)));
  if (daysBack <= 0) {
    const std::string calendar = orWhenBlank(rt::left(vars.asRead("TipCld"), 1),
                                             NOM.CALENDARIO.raw());
    daysBack = calendar == "C" ? 360 : 365;
  }
  // 3.-4. From the return of the last settled vacation, or the days back, to the leave date.
  const Day to = GLO.F_SAL_R;
  Day from = to - static_cast<Day>(daysBack);
  const Day lastReturn = VERVAC_();
  // VERVAC_ also returns 0 when its statement fails, so the guard is tested before 0 is taken to
  // mean that there is no settled vacation.
  if (guard.blocked()) return;
  if (lastReturn > 0) from = lastReturn;
  debug([&] { return " Fecha Ini " + rt::dayText(from) + " Fecha Fin " + rt::dayText(to); });
  // 5.
  w_vlrDevPag_d = veks::O_SALPRO(earlier, EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                                 EMP.CLASE_NOM.raw(), from, to, 0);
  // 6.
  GLO.W_VLR_LIQ += wDevol_d + w_vlrDevPag_d;
}

Day Lq035Module::VERVAC_() {
  FILTRADO = "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = " + veks::FNSQLFMT(EMP.EMPLEADO.raw()) +
             " ORDER BY VAC.ANO,VAC.CNS";
  if (!send("VAC", FILTRADO, VAC.sql(FILTRADO) == data::kNoError)) return 0;
  Day lastReturn = 0;
  // Records come in year and sequence order, so the last one in state "3" wins. Without one the
  // result stays 0 and AHORRO keeps its days-back start.
  while (nextRow("VAC", VAC.next()))
    if (VAC.ESTADO.raw() == "3") lastReturn = VAC.F_REG_R;
  return lastReturn;
}

}  // namespace tobra::concepts::lq035_detail
