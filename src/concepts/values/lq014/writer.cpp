// LQ014: the procedure's own movement writer. Each novelty entry written in the individual modes
// is one movement row built from the run identity, the employee, the concept entry and the
// novelty entry itself (its cost centre, organisation, loan reference and date), rounded by the
// concept's rounding code (a blank code rounds to units). The rows do not go through the
// vacation restriction layer.
#include <cmath>
#include <string>

#include "concepts/common/direct_movement.h"
#include "concepts/values/lq014/lq014_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/movements.h"

namespace tobra::concepts::lq014_detail {

using rt::numberText;

void Lq014Module::O_GRABMVTO() {
  // Money is never written from a failed read, nor as an amount that is no number.
  if (!guard.mayPost()) return;
  // 1., 3. Rounded by the concept's rounding code; the movement carries no base.
  if (!prepareDirectMovement()) {
    guard.block("O_grabmvto VALOR NO FINITO MLQ:HORAS " + numberText(GLO.W_HRS_LIQ) +
                " MLQ:VALOR " + numberText(GLO.W_VLR_LIQ));
    return;
  }

  // 4. The row. The payroll type and class are the run's: the removal of an earlier run finds
  // the rows by the run identity, on alias and agreement runs too.
  const TBC_Entry& entry = GLO.TAB_C;
  const TBN_Entry& novelty = GLO.TAB_N;
  MLQ.clear();
  MLQ.CNSMLQ = 0;  // numbered by the database
  MLQ.TIPO_NOM = GLO.TIPO_NOM.raw();
  MLQ.CLASE_NOM = GLO.CLASE_NOM.raw();
  MLQ.ANO = GLO.ANO.raw();
  MLQ.MES = GLO.MES.raw();
  MLQ.PERIODO = GLO.PRD.raw();
  MLQ.EMPLEADO = EMP.EMPLEADO.raw();
  MLQ.APELLIDO = EMP.APELLIDO.raw();
  MLQ.CONCEPTO = entry.Concepto.raw();
  MLQ.PRIORIDAD = entry.Prioridad;
  MLQ.HORAS = GLO.W_HRS_LIQ;
  MLQ.VALOR = GLO.W_VLR_LIQ;
  MLQ.F_LIQ = data::DateTime{SYF.FECHA, 0};
  MLQ.ACUMULA = entry.Acumula.raw();
  MLQ.MES_CONTABLE = GLO.MES_CONTABLE.raw();
  MLQ.N_PRESTAMO = novelty.N_PRESTAMO.raw();
  MLQ.CUOTA_P = novelty.CUOTA_P.raw();
  MLQ.CPTO_ASOC = novelty.CPTO_ASOC.raw();
  MLQ.FORMAPAGO = EMP.FORMAPAGO.raw();
  MLQ.BANCO = EMP.BANCO.raw();
  MLQ.SUCURSAL = EMP.SUCURSAL.raw();
  MLQ.CTA_BCO = EMP.CTA_BCO.raw();
  MLQ.ESTADO = " ";
  MLQ.TIPO_C = entry.Tipo.raw();
  MLQ.TASA = novelty.TASA;
  MLQ.MONEDA = GLO.MONEDA.raw();
  MLQ.BASE = GLO.MLQBASE;
  MLQ.POR_BASE = GLO.MLQPRO_BASE;
  MLQ.SALPRO = GLO.MLQSALPRO;
  MLQ.DPTO = novelty.DPTO.raw();
  MLQ.AREA = novelty.AREA.raw();
  MLQ.CCOSTO = novelty.CCOSTO.raw();
  MLQ.NIVEL = novelty.NIVEL.raw();
  MLQ.OFICIO = novelty.OFICIO.raw();
  MLQ.GRUPO = novelty.GRUPO.raw();
  MLQ.SUBGRUPO = novelty.SUBGRUPO.raw();
  MLQ.UBICACION = novelty.UBICACION.raw();
  MLQ.TURNO = novelty.TURNO.raw();
  MLQ.HORARIO = EMP.HORARIO.raw();
  MLQ.SECCION = novelty.SECCION.raw();
  MLQ.SUC_CIA = novelty.SUC_CIA.raw();
  MLQ.DIVISION = novelty.DIVISION.raw();
  MLQ.SUBDIVISION = novelty.SUBDIVISION.raw();
  MLQ.PROYECTO = novelty.PROYECTO.raw();
  MLQ.CLASE_EMP = EMP.CLASE_EMP.raw();
  MLQ.REL_LABORAL = novelty.REL_LABORAL.raw();
  MLQ.REL_SINDICAL = novelty.REL_SINDICAL.raw();
  MLQ.PRODUCTO = novelty.PRODUCTO.raw();
  MLQ.TP_CONTR = EMP.TP_CONTR.raw();
  MLQ.CDG_CCF = EMP.CDG_CCF.raw();
  MLQ.CANTIDAD = entry.Cantidad;  // the concept's fixed quantity, not the novelty's
  MLQ.USUARIO = rt::trim(GLO.USUARIO.raw());
  MLQ.NROCONTRATO = EMP.NROCONTRATO.raw();
  if (!std::isfinite(MLQ.TASA) || !std::isfinite(MLQ.CANTIDAD)) {
    guard.block("O_grabmvto VALOR NO FINITO MLQ:TASA " + numberText(MLQ.TASA) + " MLQ:CANTIDAD " +
                numberText(MLQ.CANTIDAD));
    return;
  }

  // 5. A failed add is traced whatever the debug settings; as every failed write it leaves the
  // employee's liquidation failed, and nothing is counted as earned or queued for it.
  if (MLQ.add() != data::kNoError) {
    traceRefusedMovementRow(MLQ.HORAS, MLQ.VALOR);
    return;
  }
  // 2. The employee's net total, once the row stands: earnings add, deductions subtract.
  const std::string type = rt::trim(entry.Tipo.raw());
  if (type == "1")
    GLO.W_T_DEV += MLQ.VALOR;
  else if (type == "2")
    GLO.W_T_DEV -= MLQ.VALOR;
  valuePosted_ = true;
  // 6.
  CREAQMLQ();
  debug([&] {
    return "SE GRABAN O_grabmvto Para el Concepto " + MLQ.CONCEPTO.trim() + "  MLQ:VALOR " +
           numberText(MLQ.VALOR) + " MLQ:HORAS " + numberText(MLQ.HORAS) + " emp:empleado " +
           EMP.EMPLEADO.trim() + " MLQ:ESTADO " + MLQ.ESTADO.raw() + " MLQ:TIPO_C " +
           MLQ.TIPO_C.raw() + " MLQ:DPTO " + MLQ.DPTO.trim() + " syf:fecha " +
           rt::dayText(SYF.FECHA) + " MLQ:F_LIQ_DATE " + rt::dayText(MLQ.F_LIQ.date);
  });
}

void Lq014Module::CREAQMLQ() {
  const std::string state = rt::upper(rt::trim(MLQ.ESTADO.raw()));
  if (!state.empty() && state != "2") return;
  veks::queueMovement(MLQ);
  debug([&] {
    return " POLITICA LQ014 CreaQmlq mlq:concepto " + MLQ.CONCEPTO.trim() + " mlq:horas " +
           numberText(MLQ.HORAS) + " mlq:valor " + numberText(MLQ.VALOR) + " emp:empleado " +
           EMP.EMPLEADO.trim();
  });
}

}  // namespace tobra::concepts::lq014_detail
