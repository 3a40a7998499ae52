// LQ030: the choice of method and the normal count. Every day of the counting window whose day
// type is one of the configured day types is listed in QDIAS with the hours of one working day;
// the days lost to absence, incapacity and vacation, or replaced by hours reported under other
// concepts, lose their hours; the weekly Sunday controls take out the Sundays of weeks not
// worked; the hours left are valued at the hourly salary (split at a salary change).
#include <string>

#include "concepts/sundays/lq030/lq030_module.h"
#include "platform/data/globals.h"
#include "platform/data/module_queues.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/days.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/groupings.h"
#include "platform/data/tables/movements.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/days.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq030_detail {

namespace {

using rt::numberText;


// The method of ControlSemLab: trimmed, upper case.
std::string method(const GRPTBC_Lq030& tbc) { return rt::upper(rt::trim(tbc.CONTROLSEMLAB.raw())); }

// The concept condition of the statements over a concept grouping's movements.
std::string groupingMembers(std::string_view grouping) {
  return " MLQ.CONCEPTO IN (SELECT CONCEPTO FROM CAD WHERE AGRUPACION = " +
         veks::FNSQLFMT(grouping) + " )";
}

// The employee's movements of the run's payroll type and class (of any period).
std::string employeeMovements(const char* select) {
  return std::string(select) + " FROM MLQ  WHERE  MLQ.TIPO_NOM = " + veks::FNSQLFMT(GLO.TIPO_NOM) +
         " AND " + " MLQ.CLASE_NOM = " + veks::FNSQLFMT(GLO.CLASE_NOM) + " AND " +
         " MLQ.EMPLEADO = " + veks::FNSQLFMT(EMP.EMPLEADO) + " AND ";
}

}  // namespace

void Lq030Module::TIPOSDEDIAS() {
  // 1.
  QLAB.free();
  QDIA.free();
  QDIAS.free();

  // 2. Vacations may leave nothing to count.
  VERVAC();
  if (EXIT_n == 1 || LOC.PROCEDURERETURN == 1) {
    debug([&] {
      return " LQ030 Sin Conteo por Vacaciones exit# " + std::to_string(EXIT_n) +
             " LOC:PROCEDURERETURN " + std::to_string(LOC.PROCEDURERETURN);
    });
    return;
  }

  // 3. Retirement, and the method.
  REV_RETIRO();
  TBC.CONTROLSEMLAB = vars.asRead("ControlSemLab");
  TBC.AGRUPLABOR = vars.asRead("AgrupLabor");
  TBC.REVFEST = vars.asRead("RevFest");

  // 4. The labour and holiday modes write their own rows; nothing else is posted after them.
  const std::string how = method(TBC);
  if (how == "S") {
    BUSCAR_DOMINGOS();
    CONTROL_LABOR();
    writeRows();
    LOC.PROCEDURERETURN = 1;
  } else if (how == "F") {
    BUSCAR_FESTIVOS();
    writeRows();
    LOC.PROCEDURERETURN = 1;
  } else {
    CONTROL_NORMAL();
  }
}

void Lq030Module::CONTROL_NORMAL() {
  const std::string how = method(TBC);
  const bool variant = how == "B" || how == "L";

  // 1. The search window.
  TBC.CONTROLSEM = vars.asRead("ControlSem");
  TBC.CONTROLSEMPDS = vars.asRead("ControlSemPdS");
  const bool lookBack = rt::eqCode(TBC.MANEJASEMANT.raw(), "A");
  FbscIni_d = FchIni_d;
  if (lookBack) FbscIni_d = FchIni_d - DiasBcDom_d;
  FbscFin_d = FchFnl_d;
  TBC.MANEJAFCORTE = vars.asRead("ManejaFcorte");
  if (rt::eqCode(TBC.MANEJAFCORTE.raw(), "S")) {
    TBC.DIAFCORTE = positiveOr(vars.whole("DiaFcorte"), 25);
    const Day last = static_cast<Day>(FchFnl_d);
    FbscFin_d = rt::date(rt::monthOf(last), TBC.DIAFCORTE, rt::yearOf(last));
  }
  LOC.HRSNOLIQ = 0;
  debug([&] {
    return " LQ030 CONTROL_NORMAL FbscIni$ " + rt::dayText(static_cast<Day>(FbscIni_d)) + " FbscFin$ " +
           rt::dayText(static_cast<Day>(FbscFin_d)) + " TBC:TiposdeDias " + TBC.TIPOSDEDIAS.trim() +
           " TBC:ControlSemLab " + how;
  });

  // 2. The days of the configured types, the 31st left out under the commercial calendar
  // (not in the variants), the days of the look-back already paid left out.
  const bool commercial = rt::trim(TBC.TIPCLD.raw()) == "C";
  listDays(FbscIni_d, FbscFin_d, !variant && commercial, lookBack);

  // 3. The calculation replaces what was reported and carried in.
  GLO.W_VLR_LIQ = 0;
  GLO.W_HRS_LIQ = 0;
  carriedToAdd_ = true;
  TBC.GRAB_CPT = vars.asRead("Grab_Cpt");
  if (QDIAS.records() == 0) return;

  // 4. The days lost one by one.
  for (std::size_t i = 1; i <= QDIAS.records(); ++i) {
    QDIAS.get(i);
    SINP_n = rt::eqCode(TBC.CTLFANTG.raw(), "N") ? 1 : 0;
    LOC.FINI = LOC.FFIN = QDIAS.FECHA;
    LOC.DIASLAB = rt::trim(TBC.DIASLAB.raw());
    RESTARALL();
    LOC.FINI = LOC.FFINS = QDIAS.FECHA;
    if (how == "L")
      SUMARIZA_LABOR();
    else if (how != "B")
      SUSTITUIR();
    if (WWcadHoras_d > 0) QDIAS.HRS = 0;  // replaced by another concept's hours
    if (QDIAS.HRS <= 0) ++LOC.DOMPER;
    QDIAS.put();
  }

  // 5. The weekly controls.
  if (how == "L") {
    TBC.FACTORFES = positiveOr(vars.hundredths("FactorFes"), 0.75);
  } else if (how != "B") {
    CTROLSEM();
    CONTROLSEMPDS();
  }

  // 6. The valuation.
  for (const QDIAS_Entry& day : QDIAS.entries()) {
    if (how.empty() || how == "B") {
      const double h = day.HRS;
      if (GLO.W_F_CAMBIO <= 0)
        GLO.W_VLR_LIQ += h * w_Sal_Hr_d;
      else if (day.FECHA < GLO.W_F_CAMBIO)
        GLO.W_VLR_LIQ += h * GLO.W_SALH_ANT;
      else
        GLO.W_VLR_LIQ += h * GLO.W_SALH_ACT;
      GLO.W_HRS_LIQ += h / TBC.FCTHORA;
    } else if (how == "L") {
      GLO.W_VLR_LIQ += day.VALOR * TBC.FACTORFES;
      GLO.W_HRS_LIQ += day.HRS;
    }
  }
  debug([&] {
    return " LQ030 VALORACION GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ) + " GLO:W_HRS_LIQ " +
           numberText(GLO.W_HRS_LIQ) + " RECORDS(QDIAS) " + std::to_string(QDIAS.records());
  });
}

void Lq030Module::listDays(double from, double to, bool without31st, bool withoutPaid) {
  const std::string types = TBC.TIPOSDEDIAS.raw();
  if (rt::isBlank(types)) return;
  const std::size_t codes = rt::length(types);
  for (Day d = static_cast<Day>(from); d <= static_cast<Day>(to); ++d) {
    if (without31st && rt::dayOf(d) == 31) continue;
    bool typed = false;
    for (std::size_t k = 1; k <= codes; ++k) {
      LOC.PTIPDIA = rt::sub(types, k, 1);
      if (LOC.PTIPDIA.blank()) continue;
      // The day's type once per day: the DNH buffer stays on the day for its holiday flag.
      if (!typed) {
        LOC.WTIPDIA = veks::O_TOMTIP(d);
        typed = true;
      }
      if (!sameDayType(LOC.WTIPDIA.raw(), LOC.PTIPDIA.raw())) continue;
      if (withoutPaid && d < FchIni_d) {
        BUSCAR_PAGO_MLQ(d);
        if (paid_n == 1) continue;
      }
      QDIAS.clearBuffer();
      QDIAS.FECHA = d;
      QDIAS.WTIPDIA = rt::left(LOC.WTIPDIA.raw(), 4);
      QDIAS.HRS = LOC.HRSDIA;
      QDIAS.IND_FEST = rt::left(DNH.IND_FEST.raw(), 1);
      // Every listed day that is not a Sunday is a holiday; a Sunday keeps its calendar flag.
      LOC.DOMINGO = rt::weekday(d);
      if (rt::trim(QDIAS.IND_FEST.raw()) != "S" && LOC.DOMINGO != 0) QDIAS.IND_FEST = "S";
      QDIAS.VALOR = 0;
      QDIAS.add();
      ++LOC.DOMPRD;
      debug([&] {
        return " LQ030 QDIAS:FECHA " + rt::dayText(d) + " QDIAS:WTIPDIA " + QDIAS.WTIPDIA.trim() +
               " QDIAS:IND_FEST " + QDIAS.IND_FEST.trim() + " QDIAS:HRS " +
               numberText(QDIAS.HRS);
      });
    }
  }
}

void Lq030Module::BUSCAR_PAGO_MLQ(Day searchDate) {
  paid_n = 0;
  LOC.FILTRADO = employeeMovements("SELECT SUM(MLQ.VALOR)") + " MLQ.F_LIQ = " +
                 dateLiteral(searchDate) + " AND " + groupingMembers(TBC.AGRDOMTRAB.str());
  if (!send(WDUM)) return;
  bool first = true;
  readRows(WDUM, [&] {
    if (first && rt::toNumber(WDUM.C1.raw()) > 0) paid_n = 1;
    first = false;
  });
}

void Lq030Module::BUSCAR_DOMINGOS() {
  GLO.W_VLR_LIQ = 0;
  GLO.W_HRS_LIQ = 0;
  const bool lookBack = rt::eqCode(TBC.MANEJASEMANT.raw(), "A");
  const double from = lookBack ? FchIni_d - DiasBcDom_d : FchIni_d;
  for (const QDOMINGO_Entry& sunday : QDOMINGO.entries()) {
    const Day d = sunday.FDOMINGO;
    if (d < from || d > FchFnl_d) continue;
    if (lookBack && d < FchIni_d) {
      BUSCAR_PAGO_MLQ(d);
      if (paid_n == 1) continue;
    }
    QDIAS.clearBuffer();
    QDIAS.FECHA = d;
    QDIAS.WTIPDIA = "D";
    QDIAS.HRS = LOC.HRSDIA;
    QDIAS.IND_FEST = "N";
    QDIAS.add();
  }
}

void Lq030Module::SUSTITUIR() {
  WWcadHoras_d = 0;
  TBC.AGRSUSTITUYE = vars.asRead("AgrSustituye");
  if (TBC.AGRSUSTITUYE.blank()) return;
  LOC.AGRUPACION = TBC.AGRSUSTITUYE.raw();
  CARGA_CAD();
  WWcadHoras_d = LOC.HORASNVN;
}

void Lq030Module::CARGA_CAD() {
  LOC.HORASNVN = 0;
  // The members of a grouping do not change during the call: they are read once, at the first
  // day or week that asks for them.
  if (!cadLoaded_ || !(cadGrouping_ == LOC.AGRUPACION)) {
    cadLoaded_ = false;
    cadMembers_.clear();
    LOC.FILTRADO = "SELECT * FROM CAD  WHERE  CAD.AGRUPACION = " +
                   veks::FNSQLFMT(LOC.AGRUPACION) + " ORDER BY CAD.CONCEPTO";
    if (!send(CAD)) return;
    if (!readRows(CAD, [&] { cadMembers_.push_back(CAD.rec()); })) return;
    cadGrouping_ = LOC.AGRUPACION;
    cadLoaded_ = true;
  }
  for (const CAD_Record& member : cadMembers_) {
    static_cast<CAD_Record&>(CAD) = member;
    if (!CAD.CONCEPTO.blank()) SUMA_NVN();
  }
}

void Lq030Module::SUMA_NVN() {
  for (const TBN_Entry& n : GLO.TAB_N.entries()) {
    if (!rt::eqCode(n.CONCEPTO.raw(), CAD.CONCEPTO.raw()) || !n.OPERACION.blank()) continue;
    if (!(n.HORAS > 0) || n.F_P_LIQ < LOC.FINI || n.F_P_LIQ > LOC.FFINS) continue;
    const double hours = n.HORAS * CAD.PORCENT / 100;
    if (CAD.SIGNO.raw() == "+")
      LOC.HORASNVN += hours;
    else
      LOC.HORASNVN -= hours;
  }
}

void Lq030Module::SUMARIZA_LABOR() {
  double sum = 0;
  LOC.FILTRADO = employeeMovements("SELECT *") + " MLQ.F_LIQ BETWEEN " + dateLiteral(LOC.FINI) +
                 " AND " + dateLiteral(LOC.FFIN) + " AND " + groupingMembers(TBC.AGRUPLABOR.str()) +
                 "  ORDER BY MLQ.VALOR DESC";
  if (send(MLQ)) readRows(MLQ, [&] { sum += MLQ.VALOR; });
  QDIAS.VALOR = sum;
  if (sum <= 0) QDIAS.HRS = 0;
}

}  // namespace tobra::concepts::lq030_detail
