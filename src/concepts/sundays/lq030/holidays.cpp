// LQ030 with "ControlSemLab" "F": each day of the window whose day type is one of the configured
// day types (holidays among them) is paid with what the employee earned under a chosen concept
// (or concept grouping) on a Sunday, the latest one on or before the day, or on the day itself:
// that date's postings are copied, per cost centre, into movement rows of the concept.
#include <string>

#include "concepts/sundays/lq030/lq030_module.h"
#include "platform/data/globals.h"
#include "platform/data/module_queues.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/emp.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq030_detail {

namespace {

using rt::numberText;


}  // namespace

void Lq030Module::BUSCAR_FESTIVOS() {
  // 1-3.
  GLO.W_VLR_LIQ = 0;
  GLO.W_HRS_LIQ = 0;
  TBC.CPTDOM = vars.asRead("CPTDOM");
  TBC.PORAGRUPA = vars.asRead("PorAgrupa");
  double from = FchIni_d;
  if (rt::eqCode(TBC.MANEJASEMANT.raw(), "A")) from = FchIni_d - DiasBcDom_d;
  const double to = FchFnl_d;
  if (TBC.CPTDOM.blank()) return;

  // 4. The days of the configured types (every matching day that is not a Sunday counts as a
  // holiday; a Sunday keeps the flag of its non-working-day row).
  listDays(from, to, false, false);
  debug([&] {
    return " LQ030 BUSCAR_FESTIVOS " + rt::dayText(static_cast<Day>(from)) + " " +
           rt::dayText(static_cast<Day>(to)) + " TBC:CPTDOM " + TBC.CPTDOM.trim() + " TBC:PorAgrupa " +
           TBC.PORAGRUPA.trim() + " RECORDS(QDIAS) " + std::to_string(QDIAS.records());
  });

  // 5. Each day still paid after its absences, valued from a Sunday's postings.
  for (std::size_t i = 1; i <= QDIAS.records() && !guard_.blocked(); ++i) {
    QDIAS.get(i);
    if (QDIAS.HRS <= 0) continue;
    SINP_n = rt::eqCode(TBC.CTLFANTG.raw(), "N") ? 1 : 0;
    LOC.FINI = LOC.FFIN = QDIAS.FECHA;
    LOC.DIASLAB = rt::trim(TBC.DIASLAB.raw());
    RESTARALL();
    if (QDIAS.HRS > 0) {
      if (rt::trim(TBC.REVFEST.raw()) == "S" && rt::trim(QDIAS.IND_FEST.raw()) == "S") {
        LOC.FECHA_DOM = QDIAS.FECHA;  // the holiday valued from its own postings
        DOMINGO_VALOR();
      } else {
        BUSCAR_DOM();
      }
    }
    QDIAS.put();
  }
}

void Lq030Module::BUSCAR_DOM() {
  const bool byGrouping = rt::eqCode(TBC.PORAGRUPA.raw(), "S");
  const auto& sundays = QDOMINGO.entries();
  for (auto it = sundays.rbegin(); it != sundays.rend(); ++it) {
    const Day sunday = it->FDOMINGO;
    const bool qualifies = byGrouping ? sunday == QDIAS.FECHA : sunday <= QDIAS.FECHA;
    if (!qualifies) continue;
    LOC.FECHA_DOM = sunday;
    sundayFound_n = 0;
    DOMINGO_VALOR();
    // A Sunday whose postings could not be read is not taken for one without postings.
    if (sundayFound_n == 1 || guard_.blocked()) return;
  }
}

void Lq030Module::DOMINGO_VALOR() {
  const bool byGrouping = rt::eqCode(TBC.PORAGRUPA.raw(), "S");
  const std::string concepts =
      byGrouping ? " MLQ.CONCEPTO IN (SELECT CONCEPTO FROM CAD WHERE AGRUPACION = " +
                       veks::FNSQLFMT(TBC.CPTDOM) + " )"
                 : " MLQ.CONCEPTO IN (" + veks::FNSQLFMT(TBC.CPTDOM) + " ) ";
  LOC.FILTRADO = "SELECT MLQ.CCOSTO,SUM(MLQ.HORAS),SUM(MLQ.VALOR) FROM MLQ  WHERE  MLQ.TIPO_NOM = " +
                 veks::FNSQLFMT(GLO.TIPO_NOM) + " AND " + " MLQ.CLASE_NOM = " +
                 veks::FNSQLFMT(GLO.CLASE_NOM) + " AND " + " MLQ.EMPLEADO = " +
                 veks::FNSQLFMT(EMP.EMPLEADO) + " AND " + " MLQ.F_LIQ = " +
                 dateLiteral(LOC.FECHA_DOM) + " AND " + concepts + " GROUP BY MLQ.CCOSTO ";
  if (!send(WDUM)) return;
  readRows(WDUM, [&] {
    QLAB.CCOSTO = rt::trim(WDUM.C1.raw());
    QLAB.FECHA = LOC.FECHA_DOM;
    GLO.W_HRS_LIQ = rt::toNumber(WDUM.C2.raw());
    GLO.W_VLR_LIQ = rt::toNumber(WDUM.C3.raw());
    if (byGrouping) {
      GLO.W_HRS_LIQ = 0;
      GLO.W_VLR_LIQ = rt::toNumber(WDUM.C3.raw()) * TBC.FACTORDOMTRAB;
    }
    sundayFound_n = 1;
    debug([&] {
      return " LQ030 DOMINGO_VALOR " + rt::dayText(LOC.FECHA_DOM) + " para " + rt::dayText(QDIAS.FECHA) +
             " CCOSTO " + QLAB.CCOSTO.trim() + " HORAS " + numberText(GLO.W_HRS_LIQ) +
             " VALOR " + numberText(GLO.W_VLR_LIQ);
    });
    O_GRABMVTO();
  });
}

}  // namespace tobra::concepts::lq030_detail
