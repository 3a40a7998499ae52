// LQ090's days of the period spent in configured index data: the employee's changes of one
// organisational index (project, area, cost centre, occupation, department) recorded in DTRV cut
// the period into slices, and the days (or working days of given classes) of the slices whose
// datum is one of the concept's configured data are counted in LOC:HORASLAB.
#include <algorithm>
#include <string>

#include "concepts/common/switches.h"
#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/walk_tables.h"
#include "platform/runtime/text.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts::lq090_detail {

using veks::FNSQLFMT;

void Lq090Module::PROYECTO() {
  // 1.
  LOC.HORASLAB = 0;
  QDTRV.clear();
  // 2.
  TBC.read(F::REVDTRV);
  if (TBC.code(F::REVDTRV) != "S") return;
  // 3.
  TBC.read(F::INDICE);
  if (TBC.blank(F::INDICE)) return;
  // 4.
  TBC.read(F::INDDATO1);
  TBC.read(F::INDDATO2);
  TBC.read(F::INDDATO3);
  TBC.setText(F::INDICEDATO,
              TBC.trimmed(F::INDDATO1) + TBC.trimmed(F::INDDATO2) + TBC.trimmed(F::INDDATO3));
  if (TBC.blank(F::INDICEDATO)) return;
  // 5.
  TBC.read(F::DIASLABR);
  CARGAQDTRV();
}

// A datum is one of the configured data when it equals one of them whole (trimmed, any case).
// The joined text of the data is not searched: with the data P01 and P02 a datum 01P would
// otherwise be found inside "P01P02".
bool Lq090Module::configuredDatum(std::string_view datum) const {
  const std::string wanted = rt::code(datum);
  if (wanted.empty()) return false;
  for (F f : {F::INDDATO1, F::INDDATO2, F::INDDATO3})
    if (!TBC.blank(f) && rt::code(TBC.text(f)) == wanted) return true;
  return false;
}

void Lq090Module::CARGAQDTRV() {
  // 1.
  NRODTRV_n = 0;
  LOC.FCAMBIO = 0;
  LOC.DATOINDA.clear();
  // 2.
  LOC.FILTRADO = "SELECT * FROM DTRV WHERE DTRV.ENTIDAD = " + FNSQLFMT("EMP") + " AND " +
                 "DTRV.CODIGOENTIDAD = " + FNSQLFMT(EMP.EMPLEADO) + " AND " +
                 "DTRV.INDICE = " + FNSQLFMT(TBC.text(F::INDICE)) + " " + "ORDER BY DTRV.FCAMBIO";
  debug([&] { return LOC.FILTRADO; });
  static thread_local DTRV_Table cursor;
  int rc = cursor.sql(LOC.FILTRADO);
  if (rc != data::kNoError) {
    statementRefused(" LQ090 ERROR EN DTRV " + std::to_string(data::errorCode()) + " " +
                         rt::trim(data::fileError()) + " " + LOC.FILTRADO,
                     std::to_string(data::errorCode()) + " " + data::fileError());
    return;
  }
  // 3.
  while ((rc = cursor.next()) == data::kNoError) {
    if (cursor.FVIGENCIA < GLO.F_INICIAL) continue;  // a.
    if (cursor.FCAMBIO > GLO.F_FINAL) break;         // b.
    ++NRODTRV_n;                                     // c.
    LOC.FCAMBIO = cursor.FVIGENCIA;
    LOC.DATOIND = cursor.DATOINDICE.raw();
    if (!configuredDatum(cursor.DATOINDICEA.raw())) continue;  // d.
    // e. The former datum held up to the day before the change, and at most to the period's
    // last day when the change takes effect after it.
    LOC.FINI = std::max(cursor.FCAMBIO, GLO.F_INICIAL);
    LOC.FFIN = std::min(static_cast<Day>(cursor.FVIGENCIA - 1), GLO.F_FINAL);
    addSlice(LOC.FINI, LOC.FFIN, cursor.DATOINDICEA.raw(), cursor.DATOINDICE.raw());  // f-g.
  }
  if (rc != data::kNoCurrentRecord) {
    statementRefused(" LQ090 ERROR EN DTRV " + std::to_string(data::errorCode()) + " " +
                         rt::trim(data::fileError()) + " " + LOC.FILTRADO,
                     std::to_string(data::errorCode()) + " " + data::fileError());
    return;
  }
  // 4.
  INDICE_EMP();
  // 5. The closing slice of the current datum.
  if (!configuredDatum(LOC.DATOIND)) return;
  if (NRODTRV_n != 0)
    addSlice(LOC.FCAMBIO, GLO.F_FINAL, LOC.DATOINDA, LOC.DATOIND);
  else
    addSlice(GLO.F_INICIAL, GLO.F_FINAL, LOC.DATOIND, LOC.DATOIND);
}

// Adds the slice and counts its days. A slice that starts after it ends (the new datum of a
// change that takes effect after the period) has no day in the period: it counts 0 and is not
// queued.
void Lq090Module::addSlice(Day first, Day last, const std::string& before, const std::string& after) {
  if (first > last) {
    debug([&] { return " LQ090 DTRV " + after + " rige despues del periodo: 0 dias"; });
    return;
  }
  QDTRV.push_back({first, last, before, after});
  LOC.DIASLAB = last - first + 1;
  DIASLAB();
  LOC.HORASLAB += LOC.DIASLAB;
}

void Lq090Module::INDICE_EMP() {
  const std::string index = TBC.code(F::INDICE);
  if (index == "PROYECTO")
    LOC.DATOIND = EMP.PROYECTO.raw();
  else if (index == "AREA")
    LOC.DATOIND = EMP.AREA.raw();
  else if (index == "CCOSTO")
    LOC.DATOIND = EMP.CCOSTO.raw();
  else if (index == "OFICIO")
    LOC.DATOIND = EMP.OFICIO.raw();
  else if (index == "DEPTO")
    LOC.DATOIND = EMP.DPTO.raw();
}

void Lq090Module::DIASLAB() {
  if (TBC.blank(F::DIASLABR) || QDTRV.empty()) return;
  const QDTRV_Entry& slice = QDTRV.back();
  HrsLab_d = veks::O_DIASLBNET(slice.FCAMBIO, slice.FVIGENCIA, TBC.code(F::DIASLABR),
                               static_cast<std::uint8_t>(TBC.whole(F::DEBUG)));
  LOC.DIASLAB = HrsLab_d > 0 ? HrsLab_d : 0;
}

}  // namespace tobra::concepts::lq090_detail
