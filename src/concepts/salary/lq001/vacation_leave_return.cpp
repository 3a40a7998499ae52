// LQ001, leaving on and returning from vacation (one spell): the days the basic salary pays
// around the leave (before it, in advance when the leave comes after the period; after a return
// inside the period; the whole period under the payroll class's pending-basic rule) and after a
// return (from the return date to the period end, a suspended vacation from its leave date),
// with the February extra days of the commercial calendar. With several spells the days are
// counted on the date vector.
#include <algorithm>
#include <string>
#include <vector>

#include "concepts/common/vacation_suspension.h"
#include "concepts/salary/lq001/lq001_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/novelties.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/calendar.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/vacation.h"
#include "platform/veks/workdays.h"
#include "restriction/restriction_values.h"

namespace tobra::concepts::lq001_detail {

using rt::dayText;
using rt::eqCode;
using rt::numberText;
using veks::FNSQLFMT;

void Lq001Module::addHoursBeforeLeave() {
  double days = 0;
  if (commercial()) {
    days = commercialCount(GLO.F_INICIAL, GLO.F_SAL_R, false);
    DIAS_T_P_d = days;
  } else {
    days = GLO.F_SAL_R - GLO.F_INICIAL;
  }
  GLO.W_HRS += days * HRSDIA_d;
}

bool Lq001Module::LQ001_ERROR_SQL() {
  if (data::errorText().empty()) return false;
  // The rows of the statement are not known: nothing is posted for the concept.
  postingBlocked_ = true;
  reportVacationStatementError("LQ001", LOC.FILTRADO.raw(), employee(), conceptCode());
  return true;
}

// State 2: leaves on vacation with respect to this period.
void Lq001Module::SALIDA() {
  VAR_SYS();
  SUMHORAS_d = 0;
  if (LOC.W_VACX == 5) return;
  VERENVIOVAC();
  if (GLO.F_FINAL < GLO.F_SAL_R)
    SALIODESPUESPERIODO();
  else if (GLO.F_SAL_R < GLO.F_INICIAL)
    SALIOANTESPERIODO();
  else
    SALIOENPERIODO();
}

void Lq001Module::VERENVIOVAC() {
  SUMHORASENVIOVAC_n = 0;
  // Without a dispatch code the vacation module sends no novelties of its own: the novelties
  // whose dispatch is blank are the ones reported by hand (overtime, absences), never hours of
  // the basic salary, so none is read as such.
  if (VSY.ENVIO_VACAC.blank()) {
    debug([] { return std::string(" VERENVIOVAC sin codigo de envio de vacaciones"); });
    return;
  }
  LOC.FILTRADO = "SELECT * FROM NVN  WHERE NVN.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM.raw()) +
                 "  AND " + "NVN.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM.raw()) + "  AND " +
                 "NVN.ANO = " + FNSQLFMT(GLO.ANO.raw()) + "  AND " +
                 "NVN.MES = " + FNSQLFMT(GLO.MES.raw()) + "  AND " +
                 "NVN.PERIODO = " + FNSQLFMT(GLO.PRD.raw()) + "  AND " +
                 "NVN.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO.raw()) + "  AND " +
                 "NVN.ENVIO = " + FNSQLFMT(VSY.ENVIO_VACAC.raw()) + "  AND " + "NVN.OPERACION <> " +
                 FNSQLFMT("5") + " ORDER BY NVN.CONCEPTO,NVN.CCOSTO";
  debug([&] { return std::string(" VERENVIOVAC " + rt::trim(LOC.FILTRADO.raw())); });
  NVN.sql(rt::trim(LOC.FILTRADO.raw()));
  if (!data::errorText().empty()) {
    // The hours the vacation module reported are not known: nothing is posted for the concept.
    postingBlocked_ = true;
    data::trace(" LQ001 ERROR LEYENDO NVN " + data::errorText() + " " + data::fileError() +
                " EMP:EMPLEADO " + employee() + " Concepto " + conceptCode());
    sqlStop(data::errorText() + " " + data::fileError());
    return;
  }
  while (NVN.next() == 0)
    SUMHORASENVIOVAC_n = static_cast<std::int32_t>(rt::truncWhole(SUMHORASENVIOVAC_n + NVN.HORAS));
}

void Lq001Module::SALIODESPUESPERIODO() {
  if (GLO.BAS_PEN_V == "S") {
    if (DIAS_T_P_d <= 0) DIAS_T_P_d = TNM.DIAS_P;
    VAR_SYS();
    if (walking())
      countOnVector(GLO.F_INICIAL, GLO.F_FINAL);
    else
      GLO.W_HRS += HRSDIA_d * DIAS_T_P_d;
    return;
  }
  if (walking()) {
    // The days up to the leave cross the period's end: under the commercial calendar they are
    // counted as the single spell counts them (commercialCount), February completed to its 30th
    // and no 31st, not one a date.
    commercialDates_ = commercial();
    countOnVector(F_REG_C > 0 ? F_REG_C : GLO.F_INICIAL, GLO.F_SAL_R);
    commercialDates_ = false;
  } else {
    addHoursBeforeLeave();
  }
  leaveAfter_n = 1;
  MANEJOFEBRERO_PORVAC();
  GLO.W_HRS += SUMHORAS_d;
  SALIDASINCAMBIO();
}

void Lq001Module::SALIDASINCAMBIO() {
  if (GLO.W_F_CAMBIO > 0) return;
  Day first = GLO.F_FINAL + 1;
  if (commercial() && rt::dayOf(first) == 31) first += 1;
  const Day last = GLO.F_SAL_R - 1;
  if (rt::monthOf(GLO.F_INICIAL) == 2 && !(GLO.F_FINAL > last)) first = GLO.F_FINAL;
  LOC.TIPOSDEDIAS = rt::trim(TBC.PM1PS1.raw()) + rt::trim(TBC.PM2PS1.raw());
  DiaRst_d = 0;
  if (walking()) {
    // The discount runs once over the whole range, when a normal, non-vacation date of the
    // vector lies in it.
    for (const veks::VECTORFECHA_Slot& e : restriction::VECTORFECHA.FECHAS) {
      if (e.VACACIONES == "V" || e.NORMAL != "N" || e.FECHA < first || e.FECHA > last) continue;
      FchIni_d = first;
      FchFinRst_d = last;
      RESTAROTRORD();
      break;
    }
  } else {
    FchIni_d = first;
    FchFinRst_d = last;
    RESTAROTRORD();
  }
  GLO.W_HRS -= DiaRst_d;
  debug([&] {
    return std::string(" SALIDASINCAMBIO del " + dayText(first) + " al " + dayText(last) +
                       " DiaRst$ " + numberText(DiaRst_d));
  });
}

void Lq001Module::SALIOANTESPERIODO() {
  if (eqCode(MOD.VERIFICAVAC.raw(), "S") && MOD.TIPOPERIODO == "V") return;
  if (!(GLO.F_REG_R > GLO.F_FINAL)) {
    if (walking()) {
      countOnVector(GLO.F_REG_R + 1, GLO.F_FINAL);
    } else {
      double days = 0;
      if (commercial()) {
        days = daysUpTo30(GLO.F_REG_R, GLO.F_FINAL);
        DIAS_T_P_d = days;
      } else {
        days = GLO.F_FINAL - GLO.F_REG_R + 1;
      }
      GLO.W_HRS += days * HRSDIA_d;
    }
    DsctaHrsAntes_d = 0;
    TBC.DSCTAHRSANTES = var("DsctaHrsAntes");
    if (eqCode(TBC.DSCTAHRSANTES.raw(), "S") && GLO.F_SAL_R < GLO.F_INICIAL) {
      const double before = commercial() ? commercialCount(GLO.F_SAL_R, GLO.F_INICIAL, false)
                                         : GLO.F_INICIAL - GLO.F_SAL_R;
      DsctaHrsAntes_d = before * HRSDIA_d;
    }
    GLO.W_HRS -= DsctaHrsAntes_d;
    if (GLO.W_HRS <= 0) GLO.W_HRS = 0;
  }
  MANEJOFEBRERO_PORVAC();
  if (rt::trim(TBC.VACPAR.raw()) == "S" && SUMHORAS_d == 0) REVFEBRERO_PORVAC();
  GLO.W_HRS += SUMHORAS_d;
}

void Lq001Module::SALIOENPERIODO() {
  if (SUMHORASENVIOVAC_n > 0) {
    // The hours the vacation module reported replace the calculation.
    DIAS_T_P_d = HRSDIA_d > 0 ? SUMHORASENVIOVAC_n / HRSDIA_d : 0.0;
    GLO.W_HRS = SUMHORASENVIOVAC_n;
  } else {
    PAGAVCA_n = 0;
    if (MOD.TIPOPERIODO != "V") {
      TBC.FORZA_BAS_PEN = var("ForZa_bas_pen");
      if (!eqCode(TBC.FORZA_BAS_PEN.raw(), "V"))
        PAGAVCA_n = 1;
      else
        PAGAVCA_n = GLO.BAS_PEN_V == "S" ? 1 : 0;
    } else if (GLO.BAS_PEN_V != "S") {
      PAGAVCA_n = 1;
    } else {
      TBC.FORZA_BAS_PEN = var("ForZa_bas_pen");
      if (eqCode(TBC.FORZA_BAS_PEN.raw(), "S")) PAGAVCA_n = 1;
    }
    POR_PAGAVCA();
  }
  if (!(LOC.F_FINAL < GLO.F_REG_R)) SALIOENPRD_REGRESOANTES();
  MANEJOFEBRERO_PORVAC();
  GLO.W_HRS += SUMHORAS_d;
}

void Lq001Module::POR_PAGAVCA() {
  if (PAGAVCA_n != 1) return;
  if (walking()) {
    // A leave after the period's own end (the commercial February's period reaches into March
    // to hold its 30 days): the days before it counted as commercialCount counts them.
    commercialDates_ = commercial() && GLO.F_SAL_R > F_FINALO;
    countOnVector(GLO.F_INICIAL, GLO.F_SAL_R);
    commercialDates_ = false;
  } else if (commercial()) {
    DIAS_T_P_d = commercialCount(GLO.F_INICIAL, GLO.F_SAL_R, false);
    GLO.W_HRS += DIAS_T_P_d * HRSDIA_d;
  } else {
    GLO.W_HRS += (GLO.F_SAL_R - GLO.F_INICIAL) * HRSDIA_d;
  }
  SIEMPREFEB();
  GLO.W_HRS += DIASFEB_n * HRSDIA_d;
}

void Lq001Module::SALIOENPRD_REGRESOANTES() {
  const std::string v = rt::upper(rt::trim(MOD.VERIFICAVAC.raw()));
  const bool periodKind = !MOD.TIPOPERIODO.blank();
  const std::string p = rt::upper(rt::trim(TBC.PAGACOMPLETO.raw()));
  const bool l = rt::trim(TBC.LIQVACPAR.raw()) == "S";
  bool pay = false;
  if (v.empty() || v == "N") {
    if (!l && p == "N" && periodKind)
      pay = false;
    else if (l && periodKind && p != "S")
      pay = false;
    else
      pay = true;
  } else if (v == "I") {
    pay = !periodKind;
  } else if (v == "S") {
    pay = !(periodKind && p != "S");
  }
  if (pay) CALCULAFINALPERIODO();
}

void Lq001Module::CALCULAFINALPERIODO() {
  // "SumdiaFPrd" is not read: it chose whether the calendar-days count below paid the return
  // day, which it now always pays (below), so the setting would change nothing.
  if (walking()) {
    countOnVector(GLO.F_REG_R, GLO.F_FINAL);
  } else if (commercial()) {
    DIAS_T_P_d = daysUpTo30(GLO.F_REG_R, GLO.F_FINAL);
    GLO.W_HRS += DIAS_T_P_d * HRSDIA_d;
    if (DIASFEB_n > 0) GLO.W_HRS -= DIASFEB_n * HRSDIA_d;
  } else {
    // On calendar days the return date is the first day back at work: it is paid with the days
    // after it, as the return in the period (LIQUIDAR_REGRESO) and the commercial count above
    // pay it. Added only under "SumdiaFPrd" "S", as that setting had it, a spell 9 - 30 March
    // back on the 31st, inside the period, would pay 1 - 8 March and not the 31st worked. A
    // period end moved before the return (a contract's expiry) pays no day after it, never a
    // negative count.
    GLO.W_HRS += std::max(0.0, GLO.F_FINAL - GLO.F_REG_R + 1.0) * HRSDIA_d;
  }
}

void Lq001Module::MANEJOFEBRERO_PORVAC() {
  SUMHORAS_d = 0;
  DIASFEB_n = 0;
  if (rt::monthOf(GLO.F_INICIAL) != 2) return;
  TBC.PAGADIASFEB = var("PagaDiasFeb");
  const std::string rule = rt::upper(rt::trim(TBC.PAGADIASFEB.raw()));
  if (rule.empty() || rule == "N" || !commercial()) return;
  std::int32_t lastDay = 0;
  const Day february = februaryEnd(GLO.F_INICIAL, &lastDay);
  if (rule == "P") {
    if (!(GLO.F_SAL_R <= february && GLO.F_REG_R > february)) return;
  } else if (!(GLO.F_SAL_R > february || GLO.F_REG_R < february)) {
    return;
  }
  if (february < GLO.F_INICIAL || february > GLO.F_FINAL) return;
  if (leaveAfter_n == 1 && !(GLO.F_SAL_R <= february && !(GLO.F_REG_R < february))) return;
  SUMHORAS_d = (30 - lastDay) * TNM.HRS_DIA;
  debug([&] {
    return std::string(" MANEJOFEBRERO_PORVAC FechaFeb$ " + dayText(february) + " SUMHORAS$ " +
                       numberText(SUMHORAS_d));
  });
}

void Lq001Module::SIEMPREFEB() {
  std::int32_t follow = 1;  // SIGUEFEB#
  if (LOC.W_VAC == 9) {
    if (GLOQVAC_n > 1) follow = 0;
  } else if (LOC.W_VAC == 2) {
    if (eqCode(GLO.BAS_PEN_V.raw(), "S") || MOD.TIPOPERIODO == "V") {
      if (!(GLO.F_REG_R > F_FINALO)) follow = 0;
    } else if (GLO.F_INICIAL <= GLO.F_SAL_R && GLO.F_SAL_R <= GLO.F_FINAL &&
               GLO.F_REG_R > GLO.F_FINAL) {
      follow = 0;
    }
  }
  if (follow == 0) return;
  if (februaryCompleted_) return;  // the walk counted February to its 30th already
  if (rt::monthOf(F_FINALO) != 2) return;
  if (rt::trim(TBC.SIEMPFEB.raw()) != "S" || !commercial()) return;
  std::int32_t lastDay = 0;
  const Day february = februaryEnd(F_FINALO, &lastDay);
  if (february == F_FINALO) DIASFEB_n = 30 - lastDay;
}

// State 3: returns from vacation in the period.
void Lq001Module::REGRESO() {
  VAR_SYS();
  VAC_SUS();
  if (GLO.BAS_PEN_V == "S" && GLO.F_SAL_R > GLO.F_INICIAL && !(GLO.F_SAL_R > GLO.F_FINAL) &&
      walking()) {
    countOnVector(F_REG_C > 0 ? F_REG_C : GLO.F_INICIAL, GLO.F_SAL_R);
  } else if (GLO.BAS_PEN_V == "S" && GLO.F_SAL_R > GLO.F_INICIAL && !(GLO.F_SAL_R > GLO.F_FINAL)) {
    addHoursBeforeLeave();
  }
  if (walking())
    countOnVector(GLO.F_REG_R, GLO.F_FINAL);
  else
    LIQUIDAR_REGRESO();
}

void Lq001Module::LIQUIDAR_REGRESO() {
  PAGARREG_n = 1;
  const std::string verify = rt::upper(rt::trim(MOD.VERIFICAVAC.raw()));
  if (GLO.F_INICIAL <= GLO.F_SAL_R && GLO.F_SAL_R <= GLO.F_FINAL && !(GLO.F_REG_R > GLO.F_FINAL) &&
      (verify.empty() || verify == "N")) {
    const bool noKind = MOD.TIPOPERIODO.blank();
    const std::string complete = rt::upper(rt::trim(TBC.PAGACOMPLETO.raw()));
    if (rt::trim(TBC.LIQVACPAR.raw()) != "S") {
      if (noKind && complete.empty() && rt::trim(TBC.CTROLREG.raw()) == "S") PAGARREG_n = 0;
    } else if (noKind && complete == "S") {
      PAGARREG_n = 0;
    }
  }
  debug([&] {
    return std::string(" LIQUIDAR_REGRESO PAGARREG# " + std::to_string(PAGARREG_n) + " LOC:SUSP " +
                       std::to_string(LOC.SUSP));
  });
  if (PAGARREG_n == 0) return;
  TBC.REVISADIASLABREG = var("RevisaDiasLabReg");
  const std::string review = rt::upper(rt::trim(TBC.REVISADIASLABREG.raw()));
  if (rt::trim(TBC.LIQVACPAR.raw()) == "S" && MOD.TIPOPERIODO.blank() && review != "N" &&
      !review.empty())
    GLO.W_HRS_BAS = 0;
  if (!commercial()) {
    GLO.W_HRS += (GLO.F_FINAL - GLO.F_REG_R + 1) * HRSDIA_d;
    LOC.FINI = GLO.F_REG_R;
    LOC.FFIN = GLO.F_FINAL;
    REVISA_NOV();
    return;
  }
  DIAS_T_P_d = 0;
  const Day start = LOC.SUSP == 1 ? GLO.F_SAL_R : GLO.F_REG_R;
  for (Day d = start; d <= GLO.F_FINAL; ++d) {
    if (rt::dayOf(d) > 30) continue;
    DIAS_T_P_d += 1;
    LOC.FINI = d;
    LOC.FFIN = d;
    REVISA_NOV();
  }
  GLO.W_HRS += DIAS_T_P_d * HRSDIA_d;
  MANEJOFEBRERO_PORVAC();
  GLO.W_HRS += SUMHORAS_d;
  VEDIA31();
}

void Lq001Module::REVISA_NOV() {
  if (!eqCode(TBC.REVISADIASLABREG.raw(), "S")) return;
  TBC.DIASLABREG = var("DiasLabReg");
  if (TBC.DIASLABREG.blank()) TBC.DIASLABREG = "NDT";
  const double workdays = veks::O_DIASLBNET(LOC.FINI, LOC.FFIN, TBC.DIASLABREG.trim(), TBC.DEBUG);
  if (workdays == 0) DIAS_T_P_d -= 1;
}

void Lq001Module::VEDIA31() {
  if (DIAS_T_P_d > 0 || rt::dayOf(GLO.F_REG_R) != 31 || rt::dayOf(GLO.F_FINAL) != 31) return;
  TBC.ADIDIA31 = var("AdiDia31");
  if (eqCode(TBC.ADIDIA31.raw(), "S")) GLO.W_HRS = HRSDIA_d;
}

void Lq001Module::VAC_SUS() {
  LOC.SUSP = 0;
  std::string statement;
  bool suspended = false;
  const bool read = readSuspendedVacation(statement, suspended);
  LOC.FILTRADO = statement;
  if (!read) {
    LQ001_ERROR_SQL();
    return;
  }
  LOC.SUSP = suspended ? 1 : 0;
}

}  // namespace tobra::concepts::lq001_detail
