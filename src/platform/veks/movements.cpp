#include "platform/veks/movements.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/call_log.h"
#include "platform/veks/rounding.h"

namespace tobra::veks {

namespace {

// The organisation, contract and payment fields the movement takes from the employee master.
#define TOBRA_MLQ_FROM_EMP(X)                                                                \
  X(DPTO) X(AREA) X(NIVEL) X(OFICIO) X(GRUPO) X(SUBGRUPO) X(UBICACION) X(SECCION) X(SUC_CIA) \
  X(DIVISION) X(SUBDIVISION) X(PROYECTO) X(CLASE_EMP) X(REL_LABORAL) X(REL_SINDICAL)         \
  X(PRODUCTO) X(TURNO) X(HORARIO) X(TP_CONTR) X(CDG_CCF) X(NROCONTRATO) X(FORMAPAGO) X(BANCO) \
  X(SUCURSAL) X(CTA_BCO)

using rt::numberText;

// Fills the row from the posting context. The accounting fields stay blank and FECHACTABLE 0
// (stored as NULL), so the row is open. The writers' row is cleared once, when the thread first
// writes: every field it is not given here keeps that empty value, since nothing else writes
// it, and every field it is given here is set on each movement.
void fillRow(MLQ_Table& row) {
  static thread_local bool cleared = false;
  if (!cleared) {
    row.clear();
    cleared = true;
  }
  const TBC_Entry& entry = GLO.TAB_C;
  const TBN_Entry& novelty = GLO.TAB_N;
  row.CNSMLQ = 0;  // numbered by the database
  row.TIPO_NOM.update(GLO.TIPO_NOM.raw());
  row.CLASE_NOM.update(GLO.CLASE_NOM.raw());
  row.ANO.update(GLO.ANO.raw());
  row.MES.update(GLO.MES.raw());
  row.PERIODO.update(GLO.PRD.raw());
  row.EMPLEADO.update(EMP.EMPLEADO.raw());
  row.APELLIDO.update(EMP.APELLIDO.raw());
  row.CONCEPTO.update(entry.Concepto.raw());
  row.TIPO_C.update(entry.Tipo.raw());
  row.PRIORIDAD = entry.Prioridad;
  row.ACUMULA.update(entry.Acumula.raw());
  row.HORAS = GLO.W_HRS_LIQ;
  row.VALOR = GLO.W_VLR_LIQ;
  row.CANTIDAD = entry.Cantidad;
  row.PORCENTAJE = novelty.PORCENTAJE != 0 ? novelty.PORCENTAJE : entry.Porcentaje;
  row.F_LIQ = data::DateTime{novelty.F_P_LIQ > 0 ? novelty.F_P_LIQ : GLO.F_FINAL, 0};
  row.F_NOVEDAD = novelty.F_NOVEDAD;
  row.CCOSTO.update(GLO.W_CCOSTO.raw());
  row.N_PRESTAMO.update(GLO.TBW.N_Prestamo.raw());
  row.CUOTA_P.update(GLO.TBW.Cuota_P.raw());
  row.CPTO_ASOC.update(GLO.TBW.Cpto_Asoc.raw());
  row.BASE = GLO.MLQBASE != 0 ? GLO.MLQBASE : novelty.BASE;
  row.POR_BASE = GLO.MLQPRO_BASE;
  row.SALPRO = GLO.MLQSALPRO;
  row.ESTADO.update(GLO.W_NVP_EST.raw());
  row.FECHA_INICIO = data::DateTime{novelty.FECHA_INICIO_DATE, novelty.FECHA_INICIO_TIME};
  row.FECHA_FINAL = data::DateTime{novelty.FECHA_FINAL_DATE, novelty.FECHA_FINAL_TIME};
  row.PORC_F_SOLIDARIDAD = novelty.PORC_F_SOLIDARIDAD;
  row.PORC_F_SUBSISTENCIA = novelty.PORC_F_SUBSISTENCIA;
  row.VALOR_F_SOLIDARIDAD = novelty.VALOR_F_SOLIDARIDAD;
  row.VALOR_F_SUBSISTENCIA = novelty.VALOR_F_SUBSISTENCIA;
  row.SAL_INT = novelty.SAL_INT;
  row.TIPO_INCAPACIDAD = novelty.TIPO_INCAPACIDAD;
  copyEmployeeFields(row);
  row.MES_CONTABLE.update(GLO.MES_CONTABLE.raw());
  row.MONEDA.update(GLO.MONEDA.raw());
  row.TASA = GLO.TASA;
  row.USUARIO.update(rt::trimView(GLO.USUARIO.raw()));
  row.CONVENIO.update(GLO.CONVENIO.raw());
  row.CNSEMPZ = 0;  // the agreement link is not known to the library yet
}

// The first amount of the row that is not a finite number, or nullptr.
const char* nonFiniteField(const MLQ_Table& row) {
  struct Amount {
    const char* name;
    double v;
  };
  const Amount amounts[] = {{"VALOR", row.VALOR},
                            {"HORAS", row.HORAS},
                            {"CANTIDAD", row.CANTIDAD},
                            {"PORCENTAJE", row.PORCENTAJE},
                            {"BASE", row.BASE},
                            {"POR_BASE", row.POR_BASE},
                            {"SALPRO", row.SALPRO},
                            {"TASA", row.TASA},
                            {"PORC_F_SOLIDARIDAD", row.PORC_F_SOLIDARIDAD},
                            {"PORC_F_SUBSISTENCIA", row.PORC_F_SUBSISTENCIA},
                            {"VALOR_F_SOLIDARIDAD", row.VALOR_F_SOLIDARIDAD},
                            {"VALOR_F_SUBSISTENCIA", row.VALOR_F_SUBSISTENCIA}};
  for (const Amount& a : amounts)
    if (!std::isfinite(a.v)) return a.name;
  return nullptr;
}

// A movement refused for an amount that is not a finite number is a failure of the employee's
// liquidation, as a failed write is: his other movements are not kept without it.
void refused(const std::string& conceptCode, const char* field) {
  data::setError(data::kRefusedValue, "MLQ",
                 "MLQ:" + std::string(field) + " no es un numero finito, concepto " + conceptCode);
}

// Adds the row (and queues it when its state says so); false, traced, when it was not added.
bool addRow(MLQ_Table& row, const char* operation) {
  if (row.add() != data::kNoError) {
    data::trace(" " + std::string(operation) + " ERROR() " + data::errorText() + " ERRORCODE " +
                std::to_string(data::errorCode()) + " ERRORFILE() " + data::errorFile() + " " +
                data::fileError() + " CONCEPTO " + row.CONCEPTO.trim() + " MLQ:HORAS " +
                numberText(row.HORAS) + " MLQ:VALOR " + numberText(row.VALOR) + " EMPLEADO " +
                row.EMPLEADO.trim());
    return false;
  }
  const std::string_view state = rt::trimView(row.ESTADO.raw());
  if (state.empty() || state == "2") queueMovement(row);
  return true;
}

// The part of the movement that the restriction call left as paid in advance (GLO:ANTICIPO),
// taken once: only for the concept it was left for and when the movement posts the restricted
// value (up to the rounding of the concept's code); none otherwise. A movement that posts
// another value (a part of the concept, another concept) takes none, and the part is dropped.
GLO_Posting::Advance advanceOf(const MLQ_Table& row) {
  GLO_Posting::Advance& left = GLO.ANTICIPO;
  if (!(left.VALOR > 0) || left.F_DESDE <= 0 || left.F_HASTA < left.F_DESDE) return {};
  if (!rt::eqCode(left.CONCEPTO.raw(), row.CONCEPTO.raw())) return {};
  GLO_Posting::Advance a = left;
  left = {};
  // Rounding to thousands ("M") moves a value by 500 at most.
  if (!(row.VALOR > 0) || !(std::fabs(row.VALOR - a.TOTAL) <= 500)) return {};
  a.VALOR = std::min(a.VALOR, row.VALOR);
  return a;
}

// Writes the movement; true when the row was added (and queued when its state says so).
bool writeMovement(const char* operation, bool round) {
  // The library's own record: the caller's MLQ buffer is not moved.
  static thread_local MLQ_Table row;
  if (!std::isfinite(GLO.W_VLR_LIQ) || !std::isfinite(GLO.W_HRS_LIQ)) {
    data::trace(" " + std::string(operation) + " VALOR NO FINITO NO SE GRABA CONCEPTO " +
                GLO.TAB_C.Concepto.trim() + " MLQ:HORAS " + numberText(GLO.W_HRS_LIQ) +
                " MLQ:VALOR " + numberText(GLO.W_VLR_LIQ) + " EMPLEADO " + EMP.EMPLEADO.trim());
    refused(GLO.TAB_C.Concepto.trim(), "VALOR");
    return false;
  }
  if (round) GLO.W_VLR_LIQ = roundByCode(GLO.W_VLR_LIQ, GLO.TAB_C.Redondeo.raw(),
                                         RoundingTable::Movement);
  fillRow(row);
  if (const char* bad = nonFiniteField(row)) {
    data::trace(" " + std::string(operation) + " VALOR NO FINITO NO SE GRABA CONCEPTO " +
                row.CONCEPTO.trim() + " MLQ:" + bad + " MLQ:HORAS " + numberText(row.HORAS) +
                " MLQ:VALOR " + numberText(row.VALOR) + " EMPLEADO " + row.EMPLEADO.trim());
    refused(row.CONCEPTO.trim(), bad);
    return false;
  }
  const GLO_Posting::Advance advance = advanceOf(row);
  if (advance.VALOR > 0) {
    // The value pays days after the period in advance: the period's own part first, with the
    // hours, then the advance alone, dated by the days it covers. The two rows make the value
    // (and the hours) the concept posted, in the accumulations as in the run's sums.
    const double own = row.VALOR - advance.VALOR;
    if (own > 0) {
      row.VALOR = own;
      if (!addRow(row, operation)) return false;
      row.CNSMLQ = 0;  // a row of its own, numbered by the database
      row.HORAS = 0;
      row.CANTIDAD = 0;
    }
    row.VALOR = advance.VALOR;
    row.FECHA_INICIO = data::DateTime{advance.F_DESDE, kAdvanceFirstTime};
    row.FECHA_FINAL = data::DateTime{advance.F_HASTA, kAdvanceLastTime};
    row.F_LIQ = data::DateTime{GLO.F_FINAL, 0};
  }
  return addRow(row, operation);
}

}  // namespace

void copyEmployeeFields(MLQ_Record& row) {
  const EMP_Table& emp = EMP;  // the per-thread record reached once, not once per column
#define TOBRA_COPY_EMP_(f) row.f.update(emp.f.raw());
  TOBRA_MLQ_FROM_EMP(TOBRA_COPY_EMP_)
#undef TOBRA_COPY_EMP_
}

void queueMovement(const MLQ_Record& row) {
  GLO.QMLQ.clearBuffer();
  GLO.QMLQ.CONCEPTO = row.CONCEPTO.raw();
  GLO.QMLQ.HORAS = row.HORAS;
  GLO.QMLQ.VALOR = row.VALOR;
  GLO.QMLQ.CANTIDAD = row.CANTIDAD;
  GLO.QMLQ.add();
}

bool O_MVTLIQ() {
  const bool written = writeMovement("O_MVTLIQ", true);
  if (written) {
    const std::string_view type = rt::trimView(GLO.TAB_C.Tipo.raw());
    if (type == "1") GLO.W_T_DEV += GLO.W_VLR_LIQ;
    else if (type == "2") GLO.W_T_DEV -= GLO.W_VLR_LIQ;
  }
  VEKS_LOG("O_MVTLIQ", {}, "");
  return written;
}

void O_GRABMVTO() {
  writeMovement("O_GRABMVTO", false);
  VEKS_LOG("O_GRABMVTO", {}, "");
}

}  // namespace tobra::veks
