// LQ034: the posting of each paid spell: what is paid through another concept (at once, or as a
// pending novelty of a later payroll when the days fall after the period), then what remains
// under the concept itself, through the restriction layer when the employee has vacations.
#include <cstdio>
#include <string>

#include "concepts/common/posting_step.h"
#include "concepts/common/statement_failure.h"
#include "concepts/vacations/lq034/lq034_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/table.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/novelties.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/messages.h"
#include "platform/veks/numbering.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq034_detail {

namespace {

using rt::numberText;

std::string dateLiteral(Day d) { return veks::FNSQLFMT(rt::formatDate(d, "@D12")); }

}  // namespace

void Lq034Module::GRABA_MVTLIQ() {
  // 1.
  if (!(GLO.W_VLR_LIQ > 0)) return;
  // 2. - 3. The hours posted with the value.
  GLO.W_HRS_LIQ = LOC.W_HRS_LIQ;
  if (TBC.GRBHRS == "N") {
    GLO.W_HRS_LIQ = 0;
  } else if (TBC.GRBHRS == "P") {
    GLO.W_HRS_LIQ = TBC.DIASPAGAR > 0 ? W_HORAS_PAGAR_d : 0;
  }
  // 4.
  GLO.MLQBASE = GLO.MLQSALPRO;
  MVTLIQ();
}

void Lq034Module::MVTLIQ() {
  if (!guard_.mayPost()) return;
  concepts::MVTLIQ();
}

void Lq034Module::PAGOTROCPTCONS() {
  // 1.
  const std::string mode = TBC.PVACCONSOTRCPT.trim();
  if (mode != "S" && mode != "UN" && mode != "PD") return;
  if (TBC.OTROCPT.blank()) return;
  if (mode == "S") {
    // 2. Vacations of earlier years only.
    LOC.ANOACT = GLO.ANO.trim();
    if (QVAC.ANO >= rt::toNumber(LOC.ANOACT.raw())) return;
  } else {
    // 3. The days after the spell's last working day, at the current hourly salary.
    GloWvlrLiq_d = GLO.W_VLR_LIQ;
    GloWhrsliq_d = GLO.W_HRS_LIQ;
    LOC.W_VLR = wHrsDia_d * GLO.W_SALH_ACT;
    GLO.W_HRS_LIQ = wHrsDia_d;
  }
  // 4.
  LOC.CPT = GLO.TAB_C.Concepto.raw();
  LOC.TIPO = GLO.TAB_C.Tipo.raw();
  // 5. Under the other concept.
  if (LOC.W_VLR > 0) {
    GLO.TAB_C.Concepto = TBC.OTROCPT.raw();
    GLO.TAB_C.Tipo = "1";
    GLO.W_VLR_LIQ = LOC.W_VLR;
    debug([&] {
      return " LQ034 PAGOTROCPTCONS " + mode + " OtroCpt " + TBC.OTROCPT.trim() + " valor " +
             numberText(LOC.W_VLR) + " horas " + numberText(GLO.W_HRS_LIQ);
    });
    if (mode == "PD" && QVAC.F_REG_R > GLO.F_FINAL) {
      GRABAR_NVP();
    } else {
      GLO.MLQBASE = GLO.MLQSALPRO;
      MVTLIQ();
    }
  }
  // 6.
  GLO.TAB_C.Concepto = LOC.CPT.raw();
  GLO.TAB_C.Tipo = LOC.TIPO.raw();
  // 7.
  if (mode == "S") {
    GLO.W_VLR_LIQ = 0;
    GLO.W_HRS_LIQ = 0;
  } else {
    GLO.W_VLR_LIQ = GloWvlrLiq_d;
    GLO.W_HRS_LIQ = GloWhrsliq_d;
  }
}

void Lq034Module::GRABAR_NVP() {
  // Nothing is recorded once the concept may not post (a read of its liquidation failed).
  if (guard_.blocked()) return;
  const std::string who = " EMPLEADO " + employee() + " CONCEPTO " + TBC.OTROCPT.trim();
  auto notRecorded = [&](const std::string& why) {
    data::trace(" LQ034 NOVEDAD PENDIENTE NO GRABADA " + why + who);
    veks::O_CREAMG("Novedad pendiente de vacaciones no grabada, concepto " + TBC.OTROCPT.trim());
  };
  // The removal of an earlier run's row for the same spell and the new row are one piece of
  // work: either both stand or neither does.
  data::Transaction work;
  if (!work.active()) {
    notRecorded(data::errorText() + " " + data::fileError());
    return;
  }
  // 1. - 2. The row of an earlier run for the same spell (same employee, payroll period,
  // concept and last vacation day) goes. A removal the database refuses removes nothing and
  // adds nothing: the old row may still stand, a second one would pay twice.
  const std::string statement =
      "DELETE FROM NVP WHERE NVP.EMPLEADO = " + veks::FNSQLFMT(EMP.EMPLEADO) +
      " AND NVP.TIPO_NOM = " + veks::FNSQLFMT(GLO.TIPO_NOM) + " AND NVP.CLASE_NOM = " +
      veks::FNSQLFMT(GLO.CLASE_NOM) + " AND NVP.ANO = " + veks::FNSQLFMT(GLO.ANO) +
      " AND NVP.MES = " + veks::FNSQLFMT(GLO.MES) + " AND NVP.PERIODO = " +
      veks::FNSQLFMT(GLO.PRD) + " AND NVP.CONCEPTO = " + veks::FNSQLFMT(TBC.OTROCPT) +
      " AND NVP.F_P_LIQ = " + dateLiteral(whole(FregVac_d));
  if (NVP.sql(statement) != data::kNoError) {
    const std::string error = data::errorText() + " " + data::fileError();
    work.rollback();
    reportStatementFailure(" LQ034 ERROR SQL " + std::to_string(data::errorCode()) + " NVP " +
                               error + " " + statement + who,
                           data::errorText() + " NVP " + data::fileError());
    notRecorded("NVP");
    return;
  }
  // 3. - 4. The number: two digits of this year and six of the module's consecutive.
  GLO.MODULO = "TNNP";
  veks::OGENCNS();
  if (CNS.CONSECUTIVO <= 0) {
    work.rollback();
    notRecorded("sin consecutivo TNNP");
    return;
  }
  char number[24];
  std::snprintf(number, sizeof number, "%02d%06d", rt::yearOf(rt::today()) % 100,
                static_cast<int>(CNS.CONSECUTIVO));
  const std::string numero = rt::numberText(rt::toNumber(number));
  // 5. The pending novelty.
  NVP.clear();
  NVP.TIPO_NOM = GLO.TIPO_NOM;
  NVP.CLASE_NOM = GLO.CLASE_NOM;
  NVP.NUMERO = numero;
  NVP.ANO = GLO.ANO;
  NVP.MES = GLO.MES;
  NVP.PERIODO = GLO.PRD;
  NVP.EMPLEADO = EMP.EMPLEADO;
  NVP.CONCEPTO = TBC.OTROCPT;
  NVP.HORAS = GLO.W_HRS_LIQ;
  NVP.VALOR = LOC.W_VLR;
  NVP.F_P_LIQ = whole(FregVac_d);
  NVP.CCOSTO = EMP.CCOSTO;
  NVP.N_PRESTAMO = numero;
  NVP.OFICIO = EMP.OFICIO;
  NVP.DPTO = EMP.DPTO;
  NVP.AREA = EMP.AREA;
  NVP.GRUPO = EMP.GRUPO;
  NVP.SUBGRUPO = EMP.SUBGRUPO;
  NVP.UBICACION = EMP.UBICACION;
  if (NVP.add() != data::kNoError) {
    notRecorded(data::errorText() + " " + data::fileError());
    return;  // the transaction is undone with the add that failed
  }
  if (!work.commit()) notRecorded(work.failure());
  debug([&] {
    return " LQ034 GRABAR_NVP NUMERO " + numero + " F_P_LIQ " + rt::dayText(whole(FregVac_d)) +
           " VALOR " + numberText(LOC.W_VLR) + who;
  });
}

}  // namespace tobra::concepts::lq034_detail
