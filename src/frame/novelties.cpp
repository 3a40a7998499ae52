// The novelty table GLO:TAB_N of the routed employee: the novelties of the run's period,
// filtered by sending module, agreement, dates and retirement state, with the time not worked
// subtracted from their hours (subtraction.cpp), one entry per novelty in concept order.
#include <string>
#include <unordered_set>

#include "frame/run_context.h"
#include "platform/data/concept_notices.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/novelties.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/walk_tables.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"

namespace tobra::frame {

namespace {

using veks::FNSQLFMT;

// Module codes compare trimmed and in upper case; a blank code equals a blank setting.
// A novelty comes from the module `configured` when their codes match; a module code that is not
// configured (blank) names no module, so it cannot make every novelty without a module its own.
bool sameModule(std::string_view novelty, std::string_view configured) {
  return !rt::isBlank(configured) && rt::eqCode(novelty, configured);
}
bool firstIsS(std::string_view s) { return rt::upper(rt::left(s, 1)) == "S"; }

// "NVN.TIPO_NOM = .. AND NVN.CLASE_NOM = .. AND .. NVN.EMPLEADO = ..": the employee's
// novelties of the run identity.
// Built by appending into one text: it is built for every employee of the run.
std::string identityConditions() {
  std::string s;
  s.reserve(192);
  s += "NVN.TIPO_NOM = ";
  s += FNSQLFMT(GLO.TIPO_NOM);
  s += "  AND NVN.CLASE_NOM = ";
  s += FNSQLFMT(GLO.CLASE_NOM);
  s += "  AND NVN.ANO = ";
  s += FNSQLFMT(GLO.ANO);
  s += "  AND NVN.MES = ";
  s += FNSQLFMT(GLO.MES);
  s += "  AND NVN.PERIODO = ";
  s += FNSQLFMT(GLO.PRD);
  s += "  AND NVN.EMPLEADO = ";
  s += FNSQLFMT(EMP.EMPLEADO);
  return s;
}

}  // namespace

void RunContext::INICIALIZANVN() {
  if (!rt::eqCode(LOC.AFECTANVN.raw(), "S")) return;
  const std::string statement = "UPDATE NVN SET NVN.HORAS = NVN.CANTIDAD WHERE " +
                                identityConditions() + "  AND " + "NVN.CANTIDAD > " +
                                FNSQLFMT(0) + "  AND " + "NVN.OPERACION <> " + FNSQLFMT("5");
  LOC.FILTRADO = statement;
  send(NVN, statement);
  if (LOC.DEBUG != 0) data::trace(" INICIALIZANVN FILTRADO UPDATE NVN " + statement);
}

void RunContext::CONTROLFECHA() {
  LOC.ROTACION_n = 0;
  if (LOC.F_LIQNVN.trim() == "S") NVN.F_P_LIQ = NVN.F_NOVEDAD;
  if (LOC.DEBUG != 0) data::trace(" CONTROL FECHA NVN:ENVIO " + NVN.ENVIO.trim());
  if (sameModule(NVN.ENVIO.raw(), VSY.ENVIO_TURNO.raw()) && rt::eqCode(LOC.ROTADIAS.raw(), "D")) {
    LOC.ROTACION_n = 1;
    LOC.pasar_n = 1;
  } else if (rt::eqCode(LOC.CTLFNVN.raw(), "S")) {
    if (GLO.F_INICIAL <= NVN.F_P_LIQ && NVN.F_P_LIQ <= GLO.F_FINAL) LOC.pasar_n = 1;
  } else {
    LOC.pasar_n = 1;
  }
  if (LOC.DEBUG != 0) data::trace(" CONTROL FECHA pasar# " + std::to_string(LOC.pasar_n));
}

void RunContext::VALIDALQD() {
  LOC.ENLQD_n = 0;
  const std::string statement = " SELECT * FROM LQD  WHERE  LQD.EMPLEADO   = " +
                                FNSQLFMT(EMP.EMPLEADO) + " AND " + " LQD.CONCEPTO   = " +
                                FNSQLFMT(NVN.CONCEPTO) + " AND " + " LQD.N_PRESTAMO = " +
                                FNSQLFMT(NVN.N_PRESTAMO);
  LOC.FILTRADO = statement;
  if (LOC.DEBUG != 0) data::trace("FILTRADO " + statement);
  if (!send(LQD, statement)) return;
  int rc;
  while ((rc = LQD.next()) == 0) {
    if (LQD.F_RETIRO == EMP.F_RETIRO) {
      LOC.ENLQD_n = 1;
      break;
    }
  }
  readFailed(rc);
}

bool RunContext::conceptExists(const std::string& code) {
  // The codes of the run's concept table and of the concept master, read once for the run (a
  // few hundred rows); a failed read is reported and read again at the next novelty, and
  // meanwhile takes every concept as known.
  if (!conceptCodesRead_) {
    const std::string statement = "SELECT CPT.CONCEPTO FROM CPT";
    if (!send(WDUM, statement)) return true;
    std::unordered_set<std::string> codes;
    for (const TBC_Entry& entry : GLO.TAB_C.entries()) codes.insert(rt::upper(entry.Concepto.trim()));
    int rc;
    while ((rc = WDUM.next()) == 0) codes.insert(rt::upper(WDUM.C1.trim()));
    WDUM.endRows();
    if (readFailed(rc)) return true;
    conceptCodes_ = std::move(codes);
    conceptCodesRead_ = true;
  }
  return conceptCodes_.count(rt::upper(code)) != 0;
}

void RunContext::listNoveltiesOfUnknownConcepts() {
  // A novelty of a concept neither the run's concept table nor the concept master holds is paid
  // by no procedure: the trace (whatever the debug settings) and the run's report say it was not
  // taken, rather than the amount reported being lost without a word. The employee is posted.
  auto& novelties = GLO.TAB_N;
  for (std::size_t i = 1; i <= novelties.records(); ++i) {
    if (novelties.get(i) != 0 || conceptExists(novelties.CONCEPTO.trim())) continue;
    data::trace(" NOVEDAD NO TOMADA EMPLEADO " + EMP.EMPLEADO.trim() + " CONCEPTO " +
                novelties.CONCEPTO.trim() + " CNSNVN " + std::to_string(novelties.CNSNVN) +
                " HORAS " + rt::numberText(novelties.HORAS) + " VALOR " +
                rt::numberText(novelties.VALOR) + ": EL CONCEPTO NO EXISTE (CPT)");
    data::noteConceptNotLiquidated(novelties.CONCEPTO.trim(),
                                   "novedad del empleado " + EMP.EMPLEADO.trim() +
                                       " de un concepto que no existe en el maestro de "
                                       "conceptos (CPT): no se toma",
                                   EMP.EMPLEADO.trim());
  }
}

void RunContext::CARGA_NOV() {
  INICIALIZANVN();
  LOC.QHCPREL.free();

  std::string statement = "SELECT * FROM NVN  WHERE ";
  statement += identityConditions();
  statement += "  AND NVN.OPERACION <> ";
  statement += FNSQLFMT("5");
  statement += " ORDER BY NVN.CONCEPTO,NVN.CCOSTO";
  LOC.FILTRADO = statement;
  if (LOC.DEBUG != 0) {
    data::trace(" FILTRADO NVN " + statement);
    data::trace(" FILTRADO NVN ENVIO_VACAC " + VSY.ENVIO_VACAC.trim() + " ENVIOLQE " +
                LOC.ENVIOLQE.trim() + " ENVIOPRO " + LOC.ENVIOPRO.trim() + " ENVIO_VIN " +
                VSY.ENVIO_VIN.trim());
  }
  // A failed statement, or a read that fails halfway, is reported; a novelty table without
  // those novelties is not the employee's: the failure undoes his liquidation (walkEmployee).
  if (!send(NVN, statement)) return;

  const bool agreementCycle = LOC.LIQCONV == 1;
  int rc;
  while ((rc = NVN.next()) == 0) {
    pumpEvents();
    // 1. Vacation module: only for concepts marked for the vacation premium.
    LOC.CPTOVACESP = veks::VARCPTGEN(NVN.CONCEPTO, "No", "No", "Tnv:CptoPrimVac", 0);
    if (LOC.CPTOVACESP.trim() != "S" && sameModule(NVN.ENVIO.raw(), VSY.ENVIO_VACAC.raw()))
      continue;
    // 2. Novelties of the settlement distribution and of the process module.
    if (sameModule(NVN.ENVIO.raw(), LOC.ENVIOLQE.raw())) continue;
    if (sameModule(NVN.ENVIO.raw(), LOC.ENVIOPRO.raw())) continue;
    // 3. Agreement cycles: another agreement or agreement link is skipped unless the concept
    // takes novelties without agreement.
    if (agreementCycle) {
      if (CPR.TIPOPERIODO.trim() != "D")
        LOC.NVNSINCNV = veks::VARCPTGEN(NVN.CONCEPTO, "No", "No", "NvnSinCnv", 0);
      if (LOC.NVNSINCNV.trim() != "S") {
        if (!(NVN.CONVENIO == GLO.CONVENIO)) continue;
        if (NVN.CNSEMPZ != LOC.EMPZ_CNSEMPZ) continue;
      }
    }
    // 4. Date control.
    LOC.pasar_n = 0;
    CONTROLFECHA();
    if (LOC.pasar_n == 0) continue;
    // 5. Seniority.
    if (firstIsS(LOC.CTLANTG.raw()) && !agreementCycle && NVN.F_P_LIQ < EMP.F_ANTIGUEDAD)
      continue;
    // 6. Retired employees. Without a hiring and termination module (VSY:ENVIO_VIN blank) no
    // novelty can be told to come from it: the tests that hold back what is "not from the hiring
    // module" are skipped (traced once a run), as a blank run module setting skips its own,
    // rather than every novelty of a retired employee or a settlement being dropped.
    const bool noHiringModule = rt::isBlank(VSY.ENVIO_VIN.raw());
    const bool fromHiring = noHiringModule || sameModule(NVN.ENVIO.raw(), VSY.ENVIO_VIN.raw());
    if (noHiringModule && !LOC.ENVIOVINBLANCO_TRAZADO &&
        (LOC.Ret_n == 1 || LOC.Ret_n == 2 || rt::eqCode(GLO.TIPNMN.raw(), "D"))) {
      LOC.ENVIOVINBLANCO_TRAZADO = true;
      data::trace(" VSY:ENVIO_VIN en blanco: las novedades no se filtran por el modulo de"
                  " vinculacion y retiro");
    }
    if (LOC.Ret_n == 1) {
      if (!(NVN.REMISION == LOC.TNNV_REMISION) && firstIsS(LOC.SOLOLQD.raw())) {
        if (!fromHiring) {
          if (rt::eqCode(LOC.AFECTANVN.raw(), "S")) {
            // The row keeps the reported hours in its quantity; a failed write-back is
            // reported, never passed over.
            NVN.CANTIDAD = NVN.HORAS;
            NVN.HORAS = 0.0;
            if (NVN.put() != 0) {
              data::trace(" ERROR ACTUALIZANDO NVN CNSNVN " + std::to_string(NVN.CNSNVN) +
                          " EMPLEADO " + EMP.EMPLEADO.trim() + " CONCEPTO " + NVN.CONCEPTO.trim());
              ERROR_SQL();
              ++LOC.NVNNOGRABADAS;
            }
          }
          continue;
        }
        if (!agreementCycle) {
          VALIDALQD();
          if (LOC.ENLQD_n != 1) continue;
        }
      }
    } else if (LOC.Ret_n == 2) {
      const std::string ctrol = rt::upper(LOC.CTROLRET.trim());
      if (ctrol != "S" && ctrol != "H" && ctrol != "X") continue;
    }
    // 7. Retired employees under "Nvn:CtrlEnvioLQE": only the hiring and termination module.
    if ((LOC.Ret_n == 1 || LOC.Ret_n == 2) && rt::eqCode(LOC.NVN_CTRLENVIOLQE.raw(), "S") &&
        !fromHiring)
      continue;
    // 8. Final-settlement runs under "lqd:SoloLqd": only the hiring and termination module.
    if (rt::eqCode(GLO.TIPNMN.raw(), "D") && firstIsS(LOC.SOLOLQD.raw()) && !fromHiring) {
      if (LOC.DEBUG != 0) data::trace(" Novedad cicliada por que no es de definitva restar# ");
      continue;
    }
    // 9. Time not worked.
    RESTAR_();
    // 10. The plot replaces the loan number for the concepts that ask for it.
    LOC.LIQ_SUERTE = veks::VARCPTGEN(NVN.CONCEPTO, "No", "No", "LIQ:SUERTE", 0);
    if (LOC.DEBUG != 0) data::trace(" Despues de restar#  LIQ:SUERTE " + LOC.LIQ_SUERTE.trim());
    // 11. The entry.
    ++GLO.N_NVN;
    auto& q = GLO.TAB_N;
    q.clearBuffer();
    q.CONCEPTO = NVN.CONCEPTO;
    q.HORAS = NVN.HORAS;
    q.VALOR = NVN.VALOR;
    q.OPERACION = NVN.OPERACION;
    q.CCOSTO = NVN.CCOSTO;
    q.N_PRESTAMO = LOC.LIQ_SUERTE.trim() == "S" ? NVN.SUERTE.raw() : NVN.N_PRESTAMO.raw();
    q.CUOTA_P = NVN.CUOTA_P;
    q.F_P_LIQ = NVN.F_P_LIQ;
    q.F_NOVEDAD = NVN.F_NOVEDAD;
    q.CPTO_ASOC = NVN.CPTO_ASOC;
    q.LABOR = NVN.LABOR;
    q.TURNO = NVN.TURNO;
    q.AREA = NVN.AREA;
    q.DPTO = NVN.DPTO;
    q.OFICIO = NVN.OFICIO;
    q.GRUPO = NVN.GRUPO;
    q.SUBGRUPO = NVN.SUBGRUPO;
    q.UBICACION = NVN.UBICACION;
    q.NIVEL = NVN.NIVEL;
    q.SUC_CIA = NVN.SUC_CIA;
    q.SECCION = NVN.SECCION;
    q.DIVISION = NVN.DIVISION;
    q.SUBDIVISION = NVN.SUBDIVISION;
    q.PROYECTO = NVN.PROYECTO;
    q.FECHAMONEDA = NVN.FECHAMONEDA;
    q.TASA = NVN.TASA;
    q.PRODUCTO = NVN.PRODUCTO;
    q.REL_LABORAL = NVN.REL_LABORAL;
    q.REL_SINDICAL = NVN.REL_SINDICAL;
    q.CONVENIO = NVN.CONVENIO;
    q.CPTCONVENIO = NVN.CPTCONVENIO;
    q.BASE = NVN.BASE;
    q.FECHA_INICIO_DATE = NVN.FECHA_INICIO.date;
    q.FECHA_INICIO_TIME = NVN.FECHA_INICIO.time;
    q.FECHA_FINAL_DATE = NVN.FECHA_FINAL.date;
    q.FECHA_FINAL_TIME = NVN.FECHA_FINAL.time;
    q.PORC_F_SOLIDARIDAD = NVN.PORC_F_SOLIDARIDAD;
    q.PORC_F_SUBSISTENCIA = NVN.PORC_F_SUBSISTENCIA;
    q.PORCENTAJE = NVN.PORCENTAJE;
    q.SAL_INT = NVN.SAL_INT;
    q.TIPO_INCAPACIDAD = NVN.TIPO_INCAPACIDAD;
    q.VALOR_F_SOLIDARIDAD = NVN.VALOR_F_SOLIDARIDAD;
    q.VALOR_F_SUBSISTENCIA = NVN.VALOR_F_SUBSISTENCIA;
    q.ALTORIESGOPENSION = EMP.ALTORIESGOPENSION;
    q.CANTIDAD = NVN.CANTIDAD;
    q.DIAS = NVN.DIAS;
    q.CNSNVN = NVN.CNSNVN;
    q.addSorted(&TBN_Entry::CONCEPTO);
    if (LOC.DEBUG != 0)
      data::trace(" TAB_N CONCEPTO " + q.CONCEPTO.trim() + " HORAS " + rt::numberText(q.HORAS) +
                  " VALOR " + rt::numberText(q.VALOR) + " CCOSTO " + q.CCOSTO.trim());
  }
  readFailed(rc);
}

}  // namespace tobra::frame
