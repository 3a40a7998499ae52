// LQ030 with "ControlSemLab" "S": employees whose earnings are posted day by day as labour
// concepts earn the paid Sunday from the week before it: the week's labour, averaged per day
// worked, is paid for the Sunday and split over the cost centres in proportion to where the
// labour was done. A Sunday the employee worked can also be paid under a concept of its own, at
// a factor of that day's labour, and then counts as one more day of the week's average.
//
// The procedure's own movement writer lives here too: O_GRABMVTO rounds the value by the
// concept's rounding code and makes one movement row per cost centre. The rows of a mode are
// added once the mode has read every posting it values them from, so a statement that fails on
// a later Sunday never leaves the earlier Sundays of the concept posted alone.
#include <string>

#include "concepts/common/direct_movement.h"
#include "concepts/sundays/lq030/lq030_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/days.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/days.h"
#include "platform/veks/movements.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq030_detail {

namespace {

using rt::numberText;


}  // namespace

void Lq030Module::CONTROL_LABOR() {
  // 1-2.
  if (QDIAS.records() == 0) return;
  LOC.TBCCONCEPTO = GLO.TAB_C.Concepto.raw();
  const std::string how = rt::upper(rt::trim(TBC.CONTROLSEMLAB.raw()));
  if (how.empty() || how == "N") return;
  TBC.TUMDOMAPE = vars.asRead("TumDomAPE");
  TBC.CONTARLABOR = vars.asRead("ContarLabor");
  if (TBC.AGRUPLABOR.blank()) return;

  // 3. Each Sunday still paid.
  for (std::size_t i = 1; i <= QDIAS.records() && !guard_.blocked(); ++i) {
    QDIAS.get(i);
    if (QDIAS.HRS <= 0) continue;
    LOC.FINI = LOC.FFIN = QDIAS.FECHA;
    LOC.DIASLAB = rt::trim(TBC.DIASLAB.raw());
    RESTARALL();
    QDIAS.put();
    if (QDIAS.HRS <= 0) continue;
    LOC.DOMINGO = rt::weekday(QDIAS.FECHA);
    if (LOC.DOMINGO != 0) continue;  // holidays are not paid by this mode
    const Day sunday = QDIAS.FECHA;
    Basedom_d = 0;
    Valordom_d = 0;
    DiaDom_d = 0;

    // The worked Sunday, under its own concept.
    if (!TBC.CPTDOMTRAB.blank()) {
      GLO.TAB_C.Concepto = TBC.CPTDOMTRAB.raw();
      verificadom_d = 1;
      LOC.FINI = LOC.FFIN = sunday;
      CARGAR_LABOR();
      if (Valordom_d > 0) DiaDom_d = 1;
      if (guard_.blocked()) break;
    }

    // The week before the Sunday.
    LOC.FINI = sunday - TBC.DIASHABSEM;
    LOC.FFIN = LOC.FINI + TBC.DIASHABSEM - 1;
    LOC.FFINS = LOC.FINI + TBC.DIASSEM - 1;
    if (rt::eqCode(TBC.TUMDOMAPE.raw(), "S")) {
      BUSCARAPE();
      if (DiasAPE_d > 0) {
        QDIAS.HRS = 0;  // the Sunday is lost to the week's absences
        QDIAS.put();
        GLO.TAB_C.Concepto = LOC.TBCCONCEPTO.raw();
        continue;
      }
    }
    GLO.TAB_C.Concepto = LOC.TBCCONCEPTO.raw();
    verificadom_d = 0;
    CARGAR_LABOR();
  }
  GLO.TAB_C.Concepto = LOC.TBCCONCEPTO.raw();
}

void Lq030Module::CARGAR_LABOR() {
  // 1-3. The labour postings of the window, by date and by cost centre.
  QLAB.free();
  QDIA.free();
  LOC.TOTALNOM = 0;
  const Day sunday = QDIAS.FECHA;
  LOC.FILTRADO = "SELECT * FROM MLQ  WHERE  MLQ.TIPO_NOM = " + veks::FNSQLFMT(GLO.TIPO_NOM) +
                 " AND " + " MLQ.CLASE_NOM = " + veks::FNSQLFMT(GLO.CLASE_NOM) + " AND " +
                 " MLQ.EMPLEADO = " + veks::FNSQLFMT(EMP.EMPLEADO) + " AND " +
                 " MLQ.F_LIQ BETWEEN " + dateLiteral(LOC.FINI) + " AND " + dateLiteral(LOC.FFIN) +
                 " AND " + " MLQ.CONCEPTO IN (SELECT CONCEPTO FROM CAD WHERE AGRUPACION = " +
                 veks::FNSQLFMT(TBC.AGRUPLABOR) + " ) " + " ORDER BY MLQ.VALOR DESC";
  if (!send(MLQ)) return;
  const bool read = readRows(MLQ, [&] {
    const double value = MLQ.VALOR;
    QDIA.FECHA = MLQ.F_LIQ.date;
    if (QDIA.getKey(&QDIA_Entry::FECHA) == 0) {
      QDIA.VALOR += value;
      QDIA.put();
    } else {
      QDIA.clearBuffer();
      QDIA.FECHA = MLQ.F_LIQ.date;
      QDIA.VALOR = value;
      QDIA.add();
    }
    QLAB.CCOSTO = rt::trim(MLQ.CCOSTO.raw());
    if (QLAB.getKey(&QLAB_Entry::CCOSTO) == 0) {
      QLAB.VALOR += value;
      QLAB.put();
    } else {
      QLAB.clearBuffer();
      QLAB.CCOSTO = rt::trim(MLQ.CCOSTO.raw());
      QLAB.FECHA = sunday;
      QLAB.VALOR = value;
      QLAB.add();
    }
    LOC.TOTALNOM += value;
    debug([&] {
      return " LQ030 CARGAR_LABOR " + rt::dayText(MLQ.F_LIQ.date) + " " + MLQ.CCOSTO.trim() + " " +
             numberText(value) + " LOC:TOTALNOM " + numberText(LOC.TOTALNOM);
    });
  });
  if (!read) return;

  // 4-5. The days worked against the days required.
  LOC.NRODIAS = static_cast<double>(QDIA.records());
  if (verificadom_d == 0 && rt::eqCode(TBC.CONTARLABOR.raw(), "S")) {
    double required = 0;
    for (Day d = LOC.FINI; d <= LOC.FFIN; ++d) {
      veks::O_TOMTIP(d);
      if (rt::trim(DNH.IND_FEST.raw()) != "S") required += 1;
    }
    if (required > LOC.NRODIAS) {
      data::trace(" El domingo QDIAS:Fecha " + rt::formatDate(sunday, "@D6.") +
                  " No se paga por dias ");
      return;
    }
  }

  // 6-9. The value of one day.
  LOC.TOTALNOM = Valordom_d + Basedom_d + LOC.TOTALNOM;
  DISTRIBUYE_DOMTRABAJADO();
  LOC.NRODIAS = LOC.NRODIAS + DiaDom_d;
  if (QLAB.records() == 0) return;  // no labour in the window: nothing to pay, nothing to say
  if (LOC.NRODIAS <= 0) {
    data::trace(" LQ030 DOMINGO " + rt::dayText(sunday) + " SIN DIAS LABORADOS NO SE PAGA Concepto " +
                conceptCode() + " EMPLEADO " + employee());
    return;
  }
  LOC.VALORDOM = rt::decDiv(LOC.TOTALNOM, LOC.NRODIAS);
  if (verificadom_d == 1) Basedom_d = LOC.TOTALNOM;

  // 10. One row per cost centre, by its labour's share of the total the day's value was worked
  // out from. With a worked Sunday and "ContarLabor" not "S" that total holds the worked
  // Sunday's value and labour the cost centres do not, so the week's rows add up to the week's
  // labour over the days (600 / 7, not 775 / 7): only "ContarLabor" "S" spreads the worked
  // Sunday over the cost centres and pays it in the week's rows.
  const double centres = LOC.TOTALNOM;
  if (!(centres > 0)) {
    data::trace(" LQ030 DOMINGO " + rt::dayText(sunday) + " LABOR DE LOS CENTROS DE COSTO " +
                numberText(centres) + " NO SE PAGA Concepto " + conceptCode() + " EMPLEADO " +
                employee());
    return;
  }
  debug([&] {
    return " LQ030 CARGAR_LABOR Domingo " + rt::dayText(sunday) + " LOC:NRODIAS " +
           numberText(LOC.NRODIAS) + " LOC:TOTALNOM " + numberText(LOC.TOTALNOM) +
           " LOC:VALORDOM " + numberText(LOC.VALORDOM);
  });
  for (std::size_t i = 1; i <= QLAB.records(); ++i) {
    QLAB.get(i);
    GLO.W_CCOSTO = QLAB.CCOSTO.raw();
    GLO.W_VLR_LIQ = LOC.VALORDOM * (QLAB.VALOR / centres);
    if (verificadom_d == 1) {
      GLO.W_VLR_LIQ = TBC.FACTORDOMTRAB * GLO.W_VLR_LIQ;
      Valordom_d += GLO.W_VLR_LIQ;
    }
    O_GRABMVTO();
  }
}

void Lq030Module::DISTRIBUYE_DOMTRABAJADO() {
  if (verificadom_d != 0 || !rt::eqCode(TBC.CONTARLABOR.raw(), "S") || QLAB.records() == 0)
    return;
  const double share = (Valordom_d + Basedom_d) / static_cast<double>(QLAB.records());
  for (std::size_t i = 1; i <= QLAB.records(); ++i) {
    QLAB.get(i);
    QLAB.VALOR += share;
    QLAB.put();
  }
}

void Lq030Module::O_GRABMVTO() {
  // 1.-2. Rounded by the concept's rounding code; the movement carries no base.
  if (!prepareDirectMovement()) {
    data::trace(" LQ030 O_GRABMVTO VALOR NO FINITO NO SE GRABA CONCEPTO " + conceptCode() +
                " EMPLEADO " + employee());
    guard_.readFailed();
    return;
  }

  // 3. The row.
  const TBC_Entry& entry = GLO.TAB_C;
  MLQ_Record row{};
  row.TIPO_NOM = EMP.TIPO_NOM.raw();
  row.CLASE_NOM = EMP.CLASE_NOM.raw();
  row.ANO = GLO.ANO.raw();
  row.MES = GLO.MES.raw();
  row.PERIODO = GLO.PRD.raw();
  row.EMPLEADO = EMP.EMPLEADO.raw();
  row.APELLIDO = EMP.APELLIDO.raw();
  row.CONCEPTO = entry.Concepto.raw();
  row.PRIORIDAD = entry.Prioridad;
  row.CANTIDAD = entry.Cantidad;
  row.HORAS = GLO.W_HRS_LIQ;
  row.VALOR = GLO.W_VLR_LIQ;
  row.F_LIQ = data::DateTime{QLAB.FECHA, 0};
  row.CCOSTO = QLAB.CCOSTO.raw();
  row.ACUMULA = entry.Acumula.raw();
  row.TIPO_C = entry.Tipo.raw();
  row.MES_CONTABLE = GLO.MES_CONTABLE.raw();
  row.ESTADO = " ";
  row.TASA = GLO.TASA;
  row.MONEDA = GLO.MONEDA.raw();
  row.BASE = GLO.MLQBASE;
  row.POR_BASE = GLO.MLQPRO_BASE;
  row.SALPRO = GLO.MLQSALPRO;
  veks::copyEmployeeFields(row);  // organisation, contract and payment
  row.USUARIO = rt::trim(GLO.USUARIO.raw());
  row.PORCENTAJE = entry.Porcentaje > 0 ? entry.Porcentaje : GLO.TAB_N.PORCENTAJE;
  rows_.push_back(row);
  debug([&] {
    return " LQ030 O_GRABMVTO CONCEPTO " + row.CONCEPTO.trim() + " FECHA " + rt::dayText(QLAB.FECHA) +
           " CCOSTO " + row.CCOSTO.trim() + " MLQ:HORAS " + numberText(row.HORAS) +
           " MLQ:VALOR " + numberText(row.VALOR);
  });
}

void Lq030Module::writeRows() {
  if (rows_.empty()) return;
  if (!guard_.mayPost()) {
    rows_.clear();
    return;
  }
  for (const MLQ_Record& row : rows_) {
    MLQ.clear();
    static_cast<MLQ_Record&>(MLQ) = row;
    MLQ.CNSMLQ = 0;  // numbered by the database
    if (MLQ.add() != data::kNoError) {
      // Nothing else happens: the row is not counted as earned nor queued for the run's bases.
      traceRefusedMovementRow(row.HORAS, row.VALOR);
      continue;
    }
    GLO.W_T_DEV += row.VALOR;
    CREAQMLQ(row);
  }
  rows_.clear();
}

void Lq030Module::CREAQMLQ(const MLQ_Record& row) {
  const std::string state = rt::upper(rt::trim(row.ESTADO.raw()));
  if (state.empty() || state == "2") veks::queueMovement(row);
}

}  // namespace tobra::concepts::lq030_detail
