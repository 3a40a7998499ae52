// LQ074: the mandatory contributions the taxable base loses. The pension contributions (pension
// and solidarity fund) are the month's sum of a grouping; the health contribution is the month's
// sum of the grouping the payroll liquidated it under, or a fixed monthly amount kept in an
// employee variable and brought to the part of the month the period covers.
#include <string>

#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/globals.h"
#include "platform/data/errors.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/employee_vars.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq074_detail {

void Lq074Module::CALCULADEDUSINTOPE() {
  // Blank grouping: Deduc$ keeps its value (0 on every run, the flow clears nothing else).
  if (GRPPRF.DED_STP.blank()) return;
  Deduc_d = inThisRun(GRPPRF.DED_STP, 0);
  if (monthSoFar()) Deduc_d += earlierInMonth(GRPPRF.DED_STP, 0);
  debug([&] {
    return " --CalculadeduSintope Deducciones sin Tope Deduc$ " + rt::numberText(Deduc_d) +
           " Ded_STp " + GRPPRF.DED_STP.trim();
  });
}

void Lq074Module::BASE_AGR() { wBaseAgr_d = monthSum(LOC.AGRUPA); }

void Lq074Module::DED_SALUD() {
  debug([&] { return " --DED_SALUD INICIA SALUD POR LIQUIDACION " + TBC.AGRUP_CPT_SL.trim(); });
  LOC.AGRUPA = TBC.AGRUP_CPT_SL.raw();
  BASE_AGR();
  wDedSal_d = wBaseAgr_d;
  TBC.AGRUP_CPT_SAL = var("Agrup_Cpt_Sal");
}

void Lq074Module::VAR_SALUD() {
  if (GRPPRF.VARIBSLDOBL.blank()) return;
  TBC.DEDSALPROC = var("DedSalProc");
  if (code(TBC.DEDSALPROC.raw()) == "S" && procedure("1"))
    SALUD_PRD();
  else
    VAR_EMV();
}

void Lq074Module::SALUD_PRD() {
  TBC.AGRUP_CPT_SAL = var("Agrup_Cpt_Sal");
  if (TBC.AGRUP_CPT_SAL.blank()) return;
  wDedSal_d = 0;
  LOC.AGRUPA = TBC.AGRUP_CPT_SAL.raw();
  BASE_AGR();
  WSALUD_d = wBaseAgr_d;
  wDedSal_d = wBaseAgr_d;
}

void Lq074Module::VAR_EMV() {
  debug([&] { return " --INICIA SALUD POR VARIABLE " + GRPPRF.VARIBSLDOBL.trim(); });
  // 1-2. The employee's variable; without it the grouping's health stands.
  EMV.clear();
  EMV.EMPLEADO = EMP.EMPLEADO.trim();
  EMV.VARIABLE_ = GRPPRF.VARIBSLDOBL.trim();
  const int rc = EMV.get(EMV.EMVLLAVE);
  if (rc != data::kNoError) {
    const std::string error = data::errorText();
    const std::string code = std::to_string(rc);
    EMV.clear();
    if (rc != data::kRecordNotFound) {
      // The variable could not be read: what the employee's health is, is not known.
      statementRefused("ERROR LEYENDO EMV", "EMV " + GRPPRF.VARIBSLDOBL.trim(), error);
      return;
    }
    data::trace(std::string(lq74a_ ? " EMPLEADO " : " --VAR_EMV EMPLEADO ") + employee() +
                " SIN VARIABLE DE USUARIO PARA SALUD REVISE ERROR() " + error + " " + code);
    return;
  }
  // 3-4. A monthly amount; 0 or less is taken as it is.
  const double value = rt::toNumber(EMV.DATO.raw());
  wDedSal_d = rt::isFiniteNumber(value) ? value : 0.0;
  WSALUD_d = wDedSal_d;
  if (wDedSal_d <= 0) return;

  // 5. Brought to the part of the month the period covers. A payroll type without hours per
  // month leaves the amount as it is (with a trace row).
  const double H = TNM.HORS_POR_MES;
  const auto prorate = [&](double hours) {
    if (divisible(H, "VAR_EMV", "TNM:HORS_POR_MES")) wDedSal_d = wDedSal_d / H * hours;
  };
  const std::string rule = code(TBC.VARALMES.raw());
  // LQ74A has no "P2" here (it falls to the rules of "VacenBase") and no "MP"/"PM" rule.
  if (rule == "S" || rule == "PR" || rule == "MC" || (rule == "P2" && !lq74a_)) {
    wHrsVar_d = wHrsPgd_d < H ? wHrsPgd_d : H;
    prorate(wHrsVar_d);
  } else if (rule == "C") {
    prorate(wHrsMes_d);
  } else if (rule == "M") {
  } else if (rule == "X") {
    if (wHrsPgd_d == 0) wDedSal_d = 0;
  } else if (rule == "P") {
    if (!procedure("1")) prorate(wHrsPgd_d);
  } else if (rule == "PC") {
    LOC.TOPE = wDedSal_d;
    PROYECTA_TOPE();
    wDedSal_d = LOC.TOPE;
  } else if ((rule == "MP" || rule == "PM") && !lq74a_) {
    if (procedure("1") || procedure("2")) {
      wHrsVar_d = wHrsPgd_d > 0 ? wHrsPgd_d : H;
      prorate(wHrsVar_d);
    }
  } else {
    const std::string inBase = code(TBC.VACENBASE.raw());
    if (inBase == "S") {
      prorate(wHrsPgd_d);
    } else if (inBase == "P") {
      prorate(GLO.W_VAC == 2 || GLO.W_VAC == 3 ? HrsPagadas_d : wHrsPgd_d);
    } else if (TBC.PM1PS4.raw().substr(0, 1) == "K") {
      prorate(wHrsPgd_d);
    } else if (TBC.PM1PS3.raw().substr(0, 1) == "T") {
      prorate(wHrsTtl_d + LOC.DIAVAC);
    } else if (wFinMes_n == 0 || TBC.PM1PS3.raw().substr(0, 1) == "C") {
      prorate(LOC.DIAVAC != 0 ? wHrsPgd_d : wHrsMes_d);
    }
  }
  debug([&] { return " --VAR_EMV wDedSal$ " + rt::numberText(wDedSal_d); });
}

}  // namespace tobra::concepts::lq074_detail
