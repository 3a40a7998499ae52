// The route's steps that adjust what the concept loop will see: the month's accruals (the base of
// the minimum-deduction rule), the contract-expiry control, the cut at a retirement inside the
// period and the caps of the novelty hours.
#include <string>

#include "frame/run_context.h"
#include "platform/data/errors.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/emp.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/messages.h"
#include "platform/veks/movements.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"

namespace tobra::frame {

using rt::dayNumber;
using veks::FNSQLFMT;

// The base of the minimum-deduction rule from the month's accumulated amounts of the employee
// (all periods of the month, the in-kind concepts left out): earnings less legal deductions
// less the other deductions grossed up by the minimum-deduction percentage. The route calls it
// only under "Liq:ManDescMin" "M". A failed read leaves the employee unposted: a base of 0
// would let the deductions take what the rule protects.
void RunContext::BUSCAR_ACU() {
  // 1.
  LOC.DEVENGADOSMES = 0;
  LOC.DEDUCCLEYMES = 0;
  LOC.DEDUCCIONMES = 0;
  LOC.DEVENGADOSSUM = 0;
  // 2. A concept with several "DeLey" "C" rows (qualifiers) counts once.
  const std::string statement =
      std::string(" SELECT SUM(CASE WHEN CPT.TIPO = ") + FNSQLFMT("1") +
      " THEN ACU.VALOR ELSE 0 END) DEVENGADO," + " SUM(CASE WHEN ISNULL(D.DELEY,0) = 1" +
      " THEN ACU.VALOR ELSE 0 END) DEDDELEY," + " SUM(CASE WHEN CPT.TIPO = " + FNSQLFMT("2") +
      " THEN ACU.VALOR ELSE 0 END) DEDUCCIONES" +
      " FROM ACU INNER JOIN CPT ON ACU.CONCEPTO = CPT.CONCEPTO " +
      " LEFT JOIN (SELECT DISTINCT 1 DELEY, CONCEPTO FROM CVR WHERE VARIABLE_ = " +
      FNSQLFMT("DeLey") + " AND DATO = " + FNSQLFMT("C") + ") D ON D.CONCEPTO = ACU.CONCEPTO " +
      " WHERE " + " ACU.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) + " AND " + " ACU.CLASE_NOM = " +
      FNSQLFMT(GLO.CLASE_NOM) + " AND " + " ACU.ANO = " + FNSQLFMT(GLO.ANO) + " AND " +
      " ACU.MES = " + FNSQLFMT(GLO.MES) + " AND " + " ACU.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) +
      " AND " + " ACU.CONCEPTO NOT IN (SELECT CONCEPTO FROM CVR WHERE VARIABLE_ LIKE " +
      FNSQLFMT("%ESPECIE%") + ")";
  LOC.FILTRADO = statement;
  if (LOC.DEBUG != 0) data::trace(" **FILTRO BUSCAR_ACU " + statement);
  int rc = data::kDriverError;
  if (send(WDUM, statement)) {
    rc = WDUM.next();
    if (rc != 0 && rc != data::kNoCurrentRecord) ERROR_SQL();
  }
  if (rc != 0 && rc != data::kNoCurrentRecord) {
    GLO.W_T_DEV = 0;
    employeeFailure = "no se pudieron leer los acumulados del mes (Liq:ManDescMin)";
    return;
  }
  // 3.
  if (rc == 0) {
    LOC.DEVENGADOSMES = rt::finiteOrZero(rt::toNumber(WDUM.C1.trim()));
    LOC.DEDUCCLEYMES = rt::finiteOrZero(rt::toNumber(WDUM.C2.trim()));
    LOC.DEDUCCIONMES = rt::finiteOrZero(rt::toNumber(WDUM.C3.trim())) - LOC.DEDUCCLEYMES;
  }
  // 4.
  if (LOC.DEVENGADOSMES > 0) {
    if (GLO.W_DSCTO_MIN > 0)
      LOC.DEVENGADOSSUM = (LOC.DEVENGADOSMES - LOC.DEDUCCLEYMES) -
                          LOC.DEDUCCIONMES / (GLO.W_DSCTO_MIN / 100);
    else
      LOC.DEVENGADOSSUM = LOC.DEVENGADOSMES - LOC.DEDUCCLEYMES - LOC.DEDUCCIONMES;
  }
  // 5.
  GLO.W_T_DEV = rt::finiteOrZero(LOC.DEVENGADOSSUM);
  if (LOC.DEBUG != 0)
    data::trace(" LOC:DEVENGADOSSUM " + rt::numberText(LOC.DEVENGADOSSUM) + " LOC:DEVENGADOSMES " +
                rt::numberText(LOC.DEVENGADOSMES) + " LOC:DEDUCCLEYMES " +
                rt::numberText(LOC.DEDUCCLEYMES) + " LOC:DEDUCCIONMES " +
                rt::numberText(LOC.DEDUCCIONMES) + " GLO:W_DSCTO_MIN " +
                rt::numberText(GLO.W_DSCTO_MIN));
}

// The contract-expiry control. With the defaults ("liq:CtlVcmtCtr" and "liq:CtlVcmtCtrAnt"
// "N", "liq:DiasVcmtCtr" 0) an expiry inside the period leaves two warning rows, the period is
// not cut and the route goes on. A contract expiring on or after the period's end within
// "liq:DiasVcmtCtr" days of it leaves the alert rows for the notification.
void RunContext::MANEJOVCMTOCTR() {
  LOC.SALIRVEN_n = 0;
  LOC.F_VCMT_CONTR_F = 0;
  const Day expiry = EMP.F_VCMT_CONTR;
  if (expiry <= 0) return;
  const std::string date = rt::formatDate(expiry, "@D6.");
  if (expiry < GLO.F_INICIAL) {
    if (!EMP.ESTADO.blank()) return;
    const std::string mode = rt::upper(LOC.CTLVCMTCTRANT.trim());
    if (mode == "S" || mode == "E") {
      veks::O_CREAMG("Vencimiento de Contrato Anteriores " + date);
      std::string row = " Vencimiento de Contrato Anteriores " + date + " Del Empleado " +
                        EMP.EMPLEADO.trim();
      if (mode == "E") row += " TIPO DE PERIODO " + MOD.TIPOPERIODO.trim();
      data::trace(row);
      if (mode == "S") {
        GLO.F_FINAL = expiry;
        LOC.F_VCMT_CONTR_F = expiry;
      } else if (MOD.TIPOPERIODO.blank()) {
        LOC.SALIRVEN_n = 1;
      }
    }
    return;
  }
  if (expiry < GLO.F_FINAL) {
    const std::string mode = rt::upper(LOC.CTLVCMTCTR.trim());
    const std::string row =
        " Vencimiento de Contrato " + date + " Del Empleado " + EMP.EMPLEADO.trim();
    if (mode == "S" || mode == "A") {
      GLO.F_FINAL = expiry;
      LOC.F_VCMT_CONTR_F = expiry;
    }
    if (mode == "M" || mode == "A") {
      veks::O_CREAMG("Vencimiento de Contrato " + date);
      data::trace(row);
    }
    if (mode != "S" && mode != "M" && mode != "A") {
      data::trace(row);
      data::trace(
          " No existe ningun Control !!!! ATENCION SIN CONTROL por Vencimiento de Contrato en "
          "fecha " +
          date);
    }
    return;
  }
  // 4. About to expire: the alert, whatever the trace settings.
  const Day alert = GLO.F_FINAL + LOC.DIASVCMTCTR;
  if (LOC.DIASVCMTCTR > 0 && alert >= expiry) {
    data::trace("----------------- ALERTA VENCIMIENTOS DE CONTRATO ---------- ");
    data::trace("");
    data::trace(" Para el empleado " + EMP.EMPLEADO.trim() + " " + EMP.APELLIDO.trim() + " " +
                EMP.NOMBRE.trim());
    data::trace(" Con Fecha de Vencimiento " + date);
    data::trace(" El contrato se Vence el " + rt::formatDate(alert, "@D6."));
    data::trace(" Esta por debajo de los " + std::to_string(LOC.DIASVCMTCTR) +
                " Dias  Especificados");
    data::trace(" , Por lo tanto : ");
    data::trace("");
    data::trace("----------- debe Hacer la Notificacion Correspondiente ---------- ");
  }
}

void RunContext::CTROLRET() {
  const std::string mode = rt::upper(LOC.CTROLRET.trim());
  if (mode != "S" && mode != "H" && mode != "X") return;
  if (LOC.Ret_n != 2) return;
  if (EMP.F_RETIRO < GLO.F_INICIAL || EMP.F_RETIRO > GLO.F_FINAL) return;
  if (LOC.DEBUG != 0)
    data::trace(" Control por Retiro Inicia " + dayNumber(GLO.F_F) + " " + dayNumber(GLO.F_FINAL));
  if (GLO.F_F == GLO.F_FINAL) GLO.F_F = EMP.F_RETIRO;
  GLO.F_FINAL = EMP.F_RETIRO;
  if (LOC.DEBUG != 0)
    data::trace(" Control por Retiro Fin " + dayNumber(GLO.F_F) + " " + dayNumber(GLO.F_FINAL));
}

// The daily cap of the novelty hours of the capped concepts (typically overtime): the entries
// of one day share, in concept order, the "TopeDiario" of the first capped entry of the day;
// the hours above it go to the concept "CptoBono", valued at the hourly salary times
// "FactorCpt" / 100. Only with both "LIQ:TOPEHEDIA" and "LIQ:TOPEHEPRD" non-zero.
void RunContext::REVISA_TOPE() {
  // 1.
  if (GLO.TAB_N.records() == 0 || LIQ.TOPEHEDIA == 0 || LIQ.TOPEHEPRD == 0) return;
  if (LOC.DEBUG != 0)
    data::trace(" REVISA_TOPE RECORDS(GLO:Tab_N)  LIQ:TOPEHEDIA " +
                std::to_string(GLO.TAB_N.records()) + " " + std::to_string(LIQ.TOPEHEDIA));
  // 2.
  LOC.FECHANVN = 0;
  LOC.TOPENVN = 0.0;
  GLO.TAB_N.sort(&TBN_Entry::F_NOVEDAD, &TBN_Entry::CONCEPTO);
  // 3.
  for (std::size_t i = 1; i <= GLO.TAB_N.records(); ++i) {
    if (GLO.TAB_N.get(i) != 0) continue;
    GLO.TAB_C.Concepto = GLO.TAB_N.CONCEPTO;
    const std::string code = GLO.TAB_C.Concepto.trim();
    LOC.TOPEDIARIO = rt::toInt(veks::VARCPTGEN(code, "No", "No", "TopeDiario", 0));
    LOC.CPTOBONO = veks::VARCPTGEN(code, "No", "No", "CptoBono", 0);
    LOC.wFctPag = rt::finiteOrZero(
        rt::toNumber(veks::VARCPTGEN(code, "No", "No", "FactorCpt", 0)) / 100);
    if (LOC.DEBUG != 0)
      data::trace(" ----XTABN#  TBN:CONCEPTO " + code + " TopeDiario " +
                  std::to_string(LOC.TOPEDIARIO) + " CptoBono " + LOC.CPTOBONO.trim() +
                  " FactorCpt " + rt::numberText(LOC.wFctPag));
    if (LOC.TOPEDIARIO == 0 || LOC.CPTOBONO.blank()) continue;
    if (GLO.TAB_N.F_NOVEDAD != LOC.FECHANVN) {
      LOC.TOPENVN = LOC.TOPEDIARIO;
      LOC.FECHANVN = GLO.TAB_N.F_NOVEDAD;
    }
    LOC.wHrsCpt = GLO.TAB_N.HORAS;
    REV_TOPE();
  }
  // 4.
  if (LOC.DEBUG != 0)
    for (const TBN_Entry& e : GLO.TAB_N.entries())
      data::trace(" ----REVISANDO XTABN# " + e.CONCEPTO.trim() + " " + e.CCOSTO.trim() + " " +
                  dayNumber(e.F_NOVEDAD) + " " + rt::numberText(e.HORAS));
  // 5.
  GLO.TAB_N.sort(&TBN_Entry::CONCEPTO);
  if (LOC.DEBUG != 0) data::trace(" AL FINAL SORTEAR POR CONCEPTO ");
}

void RunContext::REV_TOPE() {
  if (LOC.TOPEDIARIO <= 0) return;
  if (LOC.TOPENVN == 0) {
    // The day's allowance is used up: all the entry's hours go to the bonus.
    LOC.wHrsCptLiq = LOC.wHrsCpt;
    LIQUIDA_BONO();
    GLO.TAB_N.HORAS = 0.0;
    GLO.TAB_N.put();
    if (LOC.DEBUG != 0) data::trace(" ACTUALIZANDO PUT POR CERO GLO:Tab_N TBN:HORAS ");
  } else if (LOC.TOPENVN >= LOC.wHrsCpt) {
    LOC.TOPENVN -= LOC.wHrsCpt;
  } else {
    LOC.wHrsCptLiq = LOC.wHrsCpt - LOC.TOPENVN;
    LOC.wHrsCpt -= LOC.wHrsCptLiq;
    GLO.TAB_N.HORAS = LOC.TOPENVN;
    GLO.TAB_N.put();
    if (LOC.DEBUG != 0) data::trace(" ACTUALIZANDO PUT GLO:Tab_N TBN:HORAS ");
    LIQUIDA_BONO();
    LOC.TOPENVN = 0.0;
  }
}

void RunContext::LIQUIDA_BONO() {
  // 1-2.
  const double hours = LOC.wHrsCptLiq;
  const double value = hours * GLO.W_SALH_ACT * LOC.wFctPag;
  // 3. The movement is dated by the novelty.
  GLO.TAB_N.FECHA_INICIO_DATE = GLO.TAB_N.F_NOVEDAD;
  if (LOC.DEBUG != 0)
    data::trace(" LIQUIDAR CONCEPTO " + LOC.CPTOBONO.trim() + " TIPO 1 " + rt::numberText(value) +
                " " + rt::numberText(hours) + " " + rt::numberText(GLO.W_SALH_ACT) + " " +
                rt::numberText(LOC.wFctPag));
  // 4-6. Posted before the concept loop: the posting context is the employee's own.
  postOutsideLoop(LOC.CPTOBONO.trim(), value, hours, true);
}

void RunContext::postOutsideLoop(const std::string& code, double value, double hours,
                                 bool withNovelty) {
  const TBC_Entry entry = GLO.TAB_C;
  const TBN_Entry novelty = GLO.TAB_N;
  if (!withNovelty) GLO.TAB_N.clearBuffer();
  const double savedValue = GLO.W_VLR_LIQ;
  const double savedHours = GLO.W_HRS_LIQ;
  // The concept's own entry of the payroll when it has one (its priority, accumulation and
  // rounding), else a bare entry of the code; the type is "1". The after-loop steps post under
  // the last concept's entry with only its code replaced, so the adjustment would carry that
  // concept's type, factor, rounding code and posting context (cost centre, novelty reference,
  // base): a movement of the adjustment concept is written with its own entry, rounding and a
  // fresh context instead, as any movement of that concept would be.
  TBC_Entry own;
  for (const TBC_Entry& e : GLO.TAB_C.entries())
    if (rt::eqCode(e.Concepto.raw(), code)) {
      own = e;
      break;
    }
  own.Concepto = code;
  own.Tipo = "1";
  own.Redondeo = roundingCodeOf(code);
  own.ValorEntrada = 0;
  static_cast<TBC_Entry&>(GLO.TAB_C) = own;
  resetPostingContext(EMP.CCOSTO.raw());
  GLO.W_VLR_LIQ = value;
  GLO.W_HRS_LIQ = hours;
  veks::O_MVTLIQ();
  static_cast<TBC_Entry&>(GLO.TAB_C) = entry;
  static_cast<TBN_Entry&>(GLO.TAB_N) = novelty;
  GLO.W_VLR_LIQ = savedValue;
  GLO.W_HRS_LIQ = savedHours;
}

std::string RunContext::roundingCodeOf(const std::string& code) {
  const std::string own = veks::VARCPTGEN(code, "No", "No", "REDONDEO", 0);
  return rt::rtrimView(own).empty() ? LOC.REDONDEO.str() : own;
}

}  // namespace tobra::frame
