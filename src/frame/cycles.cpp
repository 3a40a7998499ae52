// The employee cycles: one cycle, or a second one over the averages of the first.
#include "frame/module.h"
#include "frame/run_context.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/settings.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/sql_literal.h"

namespace tobra::frame {

namespace {
ModuleQueueRegistration qpromaRegistration("QPROMA", [] { QPROMA.free(); });
}

void RunContext::CICLOEMPLEADOS() {
  LOC.DelMLQ_n = 0;
  LOC.HayMLQ_n = 0;
  BORRA_MGL();
  LOC.LIQCONV = 0;
  GLO.CONVENIO = "";
  if (GLO.IND_CONVENIO == 1 && rt::upper(LOC.CLASIFICA.trim()) == "CONVENIO")
    LOC.LIQCONV = 1;
  if (LOC.DEBUG != 0)
    data::trace(" Glo:Ind_Convenio " + std::to_string(GLO.IND_CONVENIO) + " Glo:clasifica " +
                LOC.CLASIFICA.trim() + " LOC:LIQCONV " + std::to_string(LOC.LIQCONV));
  if (LOC.LIQCONV == 1) {
    // The agreement rows are loaded before the earlier run is looked for: its removal is that
    // of exactly the rows and links the run walks.
    LOC.SINCONVENIO = "";
    CARGAR_CNV();
    CARGAR_EMPV_EMPZ();
    CICLOEMPV();
    try {
      SELECT_EMPV();
    } catch (...) {
      // The rows and links walked before the end are kept; the one being walked was undone.
      commitGroup();
      throw;
    }
    commitGroup();
    return;
  }
  NORMALCICLOEMPLEADOS();
}

void RunContext::MANEJOPROMARIT() {
  std::string prom = rt::upper(LOC.PROMARTIMET.trim());
  if (prom.empty() || prom == "N") return;
  LOC.FILTRADO = " SELECT * FROM CVR  WHERE  CVR.VARIABLE_ = " + veks::FNSQLFMT("RftePromedio") +
                 " AND " + " CVR.DATO = " + veks::FNSQLFMT("S");
  // The run's own instance: the rows are walked while each one's sum is read.
  static thread_local CVR_Table cvr;
  cvr.sql(LOC.FILTRADO.trim());
  ERROR_SQL();
  int rc;
  while ((rc = cvr.next()) == data::kNoError) SUMARMLQ(cvr.CONCEPTO.trim());
  readFailed(rc);
}

void RunContext::SUMARMLQ(const std::string& conceptCode) {
  // The average of the period's postings of the concept: all their value, over the postings
  // but the advance rows (a value that paid days after the period in advance is posted as the
  // period's part and the advance, marked by the times of its days: one posting, not two).
  std::string s = " SELECT SUM(MLQ.VALOR),COUNT(CASE WHEN MLQ.FECHA_INICIO LIKE " +
                  veks::FNSQLFMT("% 00:00:00.00") + " AND MLQ.FECHA_FINAL LIKE " +
                  veks::FNSQLFMT("% 23:59:59.99") +
                  " THEN NULL ELSE MLQ.EMPLEADO END) FROM MLQ  WHERE  MLQ.TIPO_NOM = " +
                  veks::FNSQLFMT(GLO.TIPO_NOM);
  s += " AND  MLQ.CLASE_NOM = " + veks::FNSQLFMT(GLO.CLASE_NOM);
  s += " AND  MLQ.ANO = " + veks::FNSQLFMT(GLO.ANO);
  s += " AND  MLQ.MES = " + veks::FNSQLFMT(GLO.MES);
  s += " AND  MLQ.PERIODO = " + veks::FNSQLFMT(GLO.PRD);
  if (LOC.LIQCONV == 1) s += " AND  MLQ.CONVENIO = " + veks::FNSQLFMT(GLO.CONVENIO);
  s += " AND  MLQ.CONCEPTO = " + veks::FNSQLFMT(conceptCode);
  s += openMovementTail();
  s += " AND  MLQ.ESTADO = " + veks::FNSQLFMT("");
  LOC.FILTRADO = s;
  WDUM.sql(s);
  if (ERROR_SQL()) return;  // a failed aggregate adds nothing
  const int rc = WDUM.next();
  if (rc != data::kNoError) {
    readFailed(rc);
    return;
  }
  std::int32_t count = rt::toInt(rt::left(WDUM.C2.trim(), 8));
  if (count <= 0) return;
  QPROMA.clearBuffer();
  QPROMA.CONCEPTO = rt::upper(conceptCode);
  QPROMA.PROMARIT = rt::decDiv(rt::toNumber(WDUM.C1.trim()), count);
  QPROMA.addSorted(&QPROMA_Entry::CONCEPTO);
}

}  // namespace tobra::frame
