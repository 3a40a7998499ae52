// Validation of one employee: the per-employee values reset, the employee's alias employees
// (other codes of the same person, each liquidated in the open periods of its own payroll that
// overlap the run's period), the continuation checks and the route. Whatever happens to the
// employee, the run identity and period are the run's own again when the validation returns.
#include <string>

#include "frame/run_context.h"
#include "frame/run_hooks.h"
#include "frame/user_interface.h"
#include "platform/data/errors.h"
#include "platform/data/paid_sundays.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/walk_tables.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/periods.h"
#include "platform/veks/sql_literal.h"

namespace tobra::frame {

namespace {

using veks::FNSQLFMT;

std::string identity() {
  return GLO.TIPO_NOM.trim() + " CLASE_NOM " + GLO.CLASE_NOM.trim() + " ANO " + GLO.ANO.trim() +
         " MES " + GLO.MES.trim() + " PRD " + GLO.PRD.trim();
}

// Fetches one record by key after clearing it and setting the key; false when it is missing
// (the buffer is then cleared).
template <class SetKey>
bool fetch(data::File& file, const data::Key& key, SetKey setKey) {
  file.clear();
  setKey();
  if (file.get(key) == 0) return true;
  file.clear();
  data::clearError();
  return false;
}

}  // namespace

void RunContext::fetchRunPeriod() {
  const std::string key = rt::code(GLO.TIPO_NOM.raw()) + '\x1f' +
                          rt::code(GLO.CLASE_NOM.raw()) + '\x1f' + GLO.ANO.trim() + '\x1f' +
                          GLO.MES.trim() + '\x1f' + GLO.PRD.trim();
  if (!LOC.keptPeriodKey.empty() && LOC.keptPeriodKey == key) {
    if (LOC.keptPeriodFound) static_cast<CPR_Record&>(CPR) = LOC.keptPeriod;
    else CPR.clear();
    return;
  }
  CPR.clear();
  setRunPeriodKey();
  const int rc = CPR.get(CPR.CPRLLAVE);
  if (rc != 0) {
    CPR.clear();
    data::clearError();
  }
  // A row found, or known to be missing, is kept; a failed read is read again next time.
  if (rc == 0 || rc == data::kRecordNotFound) {
    LOC.keptPeriodKey = key;
    LOC.keptPeriodFound = rc == 0;
    LOC.keptPeriod = CPR.rec();
  }
}

void RunContext::routeEmployee() {
  // Inside the employee's part of the walk's transaction (walkEmployee): a failure here undoes
  // all his writes.
  RunHooks* hooks = runHooks();
  if (hooks == nullptr || !hooks->replaceRoute()) PROCESO_();
}

void RunContext::VALIEMP_() {
  LOC.locHraini = rt::clockTime();
  GLO.TIPOOC = std::to_string(MOD.INDDTRV);
  GLO.IND_DINERO = "0";
  if (LOC.DEBUG != 0)
    data::trace("******** VALIDANDO PARA LIQUIDAR EMPLEADO " + EMP.EMPLEADO.trim() +
                " GLO:TIPOOC " + GLO.TIPOOC.trim() + " GLO:IND_DINERO " + GLO.IND_DINERO.trim());

  LOC.ALIAS_n = 0;
  MOD.TOPEHRS = 0.0;
  // No Sunday of the run carries another employee's marks or paid surcharges (a run that ended
  // inside an employee left them).
  clearSundayMarks();
  MOD.NVACTOM = 0.0;
  MOD.VACESP = 0.0;
  MOD.VACPCOM = 0.0;
  MOD.CTROLRET = 0;
  MOD.INDRET = 0;
  MOD.VACEXTCUMP = 0;
  MOD.DIASVACEXT = 0;
  MOD.CNSVACEXT = 0;
  LOC.CTROLVACDIN = "0";

  // The day-type procedure's QDIAS needs no emptying here: it lives for one call of it.
  MEM.QLINE.free();
  MEM.QLAPE.free();
  if (rt::upper(rt::trim(LOC.CARGADNH.raw())) != "S") GLO.TAB_D.free();

  if (LOC.DEBUG != 0) data::trace(" ANTES DEL ALIAS TIPO_NOM " + identity());
  ALIAS_();
  if (LOC.DEBUG != 0) data::trace(" DESPUES DEL ALIAS TIPO_NOM " + identity());

  if (MOD.INDDTRV == 1) LOC.DelMLQ_n = LOC.DelMLQPRIMERO_n;
  LOC.SEGUIR_n = 1;

  fetchRunPeriod();
  LOC.FechaCarge = GLO.F_I > 0 ? GLO.F_I : CPR.F_INI;

  if (rt::trim(LIQ.CTROLVACDIN.raw()) == "S" && rt::upper(rt::trim(GLO.TIPNMN.raw())) == "P") {
    QVA.EMPLEADO = EMP.EMPLEADO;
    if (QVA.getKey(&QVA_Entry::EMPLEADO) == 0 && QVA.DIAS == 0 && QVA.DINERO == 1)
      LOC.CTROLVACDIN = "1";
  }

  CONTINUAEMP();
  // A retired employee the walk took for something to pay is never passed over in silence on a
  // retirement date that cannot be paid on (no date, before the hire, outside the period without
  // a settlement that liquidates her): she is not posted, with the reason.
  if (LOC.LIQCONV == 0 && !EMP.ESTADO.blank() && employeeFailure.empty()) {
    if (std::string fault = retiredEmployeeFault(LOC.SEGUIR_n == 1); !fault.empty()) {
      employeeFailure = std::move(fault);
      LOC.SEGUIR_n = 0;
    }
  }
  if (LOC.DEBUG != 0)
    data::trace(" DESPUES DE CONTINUAEMP EMP:ESTADO " + EMP.ESTADO.trim() + " SEGUIR# " +
                std::to_string(LOC.SEGUIR_n));
  // The run's own identity and period are put back whether or not the employee goes on, so a
  // rejected employee never hands an alias's or a segment's identity to the next one.
  auto restoreRunIdentity = [&] {
    GLO.F_INICIAL = LOC.F_INICIAL;
    GLO.F_FINAL = LOC.F_FINAL;
    GLO.TIPO_NOM = LOC.TIPO;
    GLO.CLASE_NOM = LOC.CLASE;
    GLO.ANO = LOC.ANO;
    GLO.MES = LOC.MES;
    GLO.PRD = LOC.PRD;
  };
  if (LOC.SEGUIR_n != 1) {
    restoreRunIdentity();
    return;
  }

  employeeRouted = true;
  routeEmployee();

  const rt::Time end = rt::clockTime();
  const rt::Time spent = rt::elapsed(LOC.locHraini, end);
  if (LIQ.DEBUGTIME != 0)
    data::trace(" finaliza tIEMPO DE LIQUIDACION DE UN EMPLEADO " + rt::formatTime(LOC.locHraini) +
                " " + rt::formatTime(end) + " " + rt::formatTime(spent));
  if (LOC.DEBUG != 0) data::trace(" FINALIZA PROCESO EMPLEADO " + EMP.EMPLEADO.trim());

  QALIAS.free();
  restoreRunIdentity();
  // 14. The distribution by salary history, and the run's Sundays clean for the next employee
  // (their marks and the surcharges paid on them).
  DISTRIBUIRHSL();
  clearSundayMarks();
}

void RunContext::ALIAS_() {
  QALIAS.clearBuffer();
  if (LOC.DEBUG != 0) {
    data::trace(" ALIAS LOC:EMXTIPO_REL " + LOC.EMXTIPO_REL.trim());
    data::trace(" Liq:MnjAlias " + LOC.MNJALIAS.trim() + " EMP:TIPO_NOM " + EMP.TIPO_NOM.trim() +
                " EMP:CLASE_NOM " + EMP.CLASE_NOM.trim());
  }
  if (LOC.EMXTIPO_REL.blank() || LOC.LIQCONV == 1) return;

  QALIAS.free();
  const std::string employee = EMP.EMPLEADO.str();
  const std::string where = "  WHERE  EMX.EMPLEADO  = " + FNSQLFMT(employee) + " AND " +
                            " EMX.ESTADO  = " + FNSQLFMT(" ");
  const std::string count = "SELECT COUNT(*) FROM EMX" + where;
  LOC.FILTRADO = count;
  if (LOC.DEBUG != 0) data::trace(" FILTRADO EMX " + count);
  LOC.TALIAS_n = 0;
  if (send(WDUM, count)) {
    const int rc = WDUM.next();
    if (rc == 0) LOC.TALIAS_n = rt::toInt(WDUM.C1.raw());
    readFailed(rc);
  }
  if (LOC.DEBUG != 0) data::trace(" TALIAS# " + std::to_string(LOC.TALIAS_n));
  if (LOC.TALIAS_n == 0) return;

  LOC.ALIAS_n = 1;
  LOC.SAV_EMPRECORD = EMP.rec();
  LOC.OLOC_F_INICIAL = LOC.F_INICIAL;
  LOC.OLOC_F_FINAL = LOC.F_FINAL;
  LOC.OLOC_TIPO = LOC.TIPO;
  LOC.OLOC_CLASE = LOC.CLASE;
  LOC.OLOC_ANO = LOC.ANO;
  LOC.OLOC_MES = LOC.MES;
  LOC.OLOC_PRD = LOC.PRD;
  LOC.Diasperido_SAV = LOC.Diasperido;
  // The period the caller handed in (a structure segment may have cut it).
  const Day callerStart = GLO.F_INICIAL;
  const Day callerEnd = GLO.F_FINAL;

  // The alias rows are read first: the per-row fetches below would end the statement's rows.
  struct AliasRow {
    std::string code, kind, relation;
  };
  std::vector<AliasRow> rows;
  const std::string select = " SELECT * FROM EMX" + where + " ORDER BY EMX.TIPO_REL,EMX.EMPLEADO";
  LOC.FILTRADO = select;
  if (send(EMX, select)) {
    int rc;
    while ((rc = EMX.next()) == 0)
      rows.push_back({EMX.IDEMPLEADO.str(), EMX.TIPO_REL.str(), EMX.RELACION.str()});
    readFailed(rc);
  }
  for (const AliasRow& row : rows) {
    EMX.IDEMPLEADO = row.code;
    if (rt::upper(rt::trim(row.kind)) != "N") {
      EMP.clear();
      EMP.EMPLEADO = row.code;
      if (EMP.get(EMP.EMPLLAVE) != 0) {
        data::clearError();
        if (LOC.DEBUG != 0) data::trace(" ALIAS NO EXISTE EMPLEADO " + rt::trim(row.code));
        continue;
      }
      LOC.EMXTIPONOM = EMP.TIPO_NOM;
      LOC.EMXCALSENOM = EMP.CLASE_NOM;
    } else {
      LOC.EMXTIPONOM = rt::sub(row.relation, 1, 2);
      LOC.EMXCALSENOM = rt::sub(row.relation, 3, 2);
    }
    BUSCARPRDS();
  }

  for (std::size_t i = 1; i <= QALIAS.records(); ++i) {
    if (QALIAS.get(i) != 0) continue;
    if (QALIAS.LIQUIDA == 0) {
      data::trace(" Revise Periodo Ya cerrado para qALIAS:empleado " + QALIAS.EMPLEADO.trim() +
                  " QALIAS:TIPO " + QALIAS.TIPO.trim() + " QALIAS:CLASE " + QALIAS.CLASE.trim() +
                  " QALIAS:ANO " + QALIAS.ANO.trim() + " QALIAS:MES " + QALIAS.MES.trim() +
                  " QALIAS:PERIODO " + QALIAS.PERIODO.trim());
      continue;
    }
    const QALIAS_Entry entry = QALIAS.buffer();
    bool found = fetch(EMP, EMP.EMPLLAVE, [&] { EMP.EMPLEADO = entry.EMPLEADO; }) &&
                 EMP.TIPO_NOM == entry.TIPO && EMP.CLASE_NOM == entry.CLASE &&
                 fetch(NOM, NOM.NOMLLAVE,
                       [&] {
                         NOM.TIPO_NOM = entry.TIPO;
                         NOM.CLASE_NOM = entry.CLASE;
                       }) &&
                 fetch(TNM, TNM.TNMLLAVE, [&] { TNM.TIPO_NOM = entry.TIPO; }) &&
                 fetch(CNM, CNM.CNMLLAVE, [&] { CNM.CLASE_NOM = entry.CLASE; }) &&
                 fetch(CPR, CPR.CPRLLAVE, [&] {
                   setPeriodKey(entry.TIPO.raw(), entry.CLASE.raw(), entry.ANO.raw(),
                                entry.MES.raw(), entry.PERIODO.raw());
                 });
    if (!found) {
      if (LOC.DEBUG != 0) data::trace(" ALIAS SIN REGISTROS " + entry.EMPLEADO.trim());
      continue;
    }
    MOVERCPRNOMCPR();
    veks::O_PRDACT();
    LOC.Diasperido = TNM.DIAS_P;
    LOC.DelMLQ_n = 1;
    LOC.SEGUIR_n = 1;
    CONTINUAEMP();
    if (LOC.SEGUIR_n == 1) routeEmployee();
  }

  // Restoration: the employee and the run's own payroll, period and identity.
  static_cast<EMP_Record&>(EMP) = LOC.SAV_EMPRECORD;
  LOC.F_INICIAL = LOC.OLOC_F_INICIAL;
  LOC.F_FINAL = LOC.OLOC_F_FINAL;
  LOC.TIPO = LOC.OLOC_TIPO;
  LOC.CLASE = LOC.OLOC_CLASE;
  LOC.ANO = LOC.OLOC_ANO;
  LOC.MES = LOC.OLOC_MES;
  LOC.PRD = LOC.OLOC_PRD;
  LOC.Diasperido = LOC.Diasperido_SAV;
  if (!fetch(NOM, NOM.NOMLLAVE, [&] {
        NOM.TIPO_NOM = LOC.TIPO;
        NOM.CLASE_NOM = LOC.CLASE;
      }))
    stopBox("NOM");
  if (!fetch(TNM, TNM.TNMLLAVE, [&] { TNM.TIPO_NOM = LOC.TIPO; })) stopBox("TNM");
  if (!fetch(CNM, CNM.CNMLLAVE, [&] { CNM.CLASE_NOM = LOC.CLASE; })) stopBox("CNM");
  if (!fetch(CPR, CPR.CPRLLAVE, [&] {
        setPeriodKey(LOC.TIPO.raw(), LOC.CLASE.raw(), LOC.ANO.raw(), LOC.MES.raw(), LOC.PRD.raw());
      }))
    stopBox("CPR");
  if (LOC.DEBUG != 0) data::trace(" ANTESDE ,MOVERCPRNOMCPR TNM:TIPO_NOM " + TNM.TIPO_NOM.trim());
  MOVERCPRNOMCPR();
  // The identity comes from the run's saved values, not from the buffers: a record missing at
  // the restoration (cleared buffer) must not leave a blank identity; and the period is the one
  // the caller handed in (the run's, or the structure segment's).
  GLO.TIPO_NOM = LOC.TIPO;
  GLO.CLASE_NOM = LOC.CLASE;
  GLO.ANO = LOC.ANO;
  GLO.MES = LOC.MES;
  GLO.PRD = LOC.PRD;
  veks::O_PRDACT();
  GLO.F_INICIAL = callerStart;
  GLO.F_FINAL = callerEnd;
}

void RunContext::BUSCARPRDS() {
  const std::string statement =
      "SELECT CPR.TIPO_NOM,CPR.CLASE_NOM,CPR.ANO,CPR.MES,CPR.PERIODO FROM CPR  WHERE  "
      "CPR.TIPO_NOM  = " + FNSQLFMT(LOC.EMXTIPONOM) + " AND " + " CPR.CLASE_NOM = " +
      FNSQLFMT(LOC.EMXCALSENOM) + " ORDER BY CPR.ANO,CPR.MES,CPR.PERIODO";
  LOC.FILTRADO = statement;
  if (LOC.DEBUG != 0) data::trace(" FILTRADO CPR " + statement);
  struct PeriodKey {
    std::string tipo, clase, ano, mes, periodo;
  };
  std::vector<PeriodKey> keys;
  if (send(WDUM, statement)) {
    int rc;
    while ((rc = WDUM.next()) == 0)
      keys.push_back({WDUM.C1.str(), WDUM.C2.str(), WDUM.C3.str(), WDUM.C4.str(), WDUM.C5.str()});
    readFailed(rc);
  }
  for (const PeriodKey& k : keys) {
    if (!fetch(CPR, CPR.CPRLLAVE, [&] { setPeriodKey(k.tipo, k.clase, k.ano, k.mes, k.periodo); }))
      continue;
    // Overlap with the run's period: a period that only touches its first or last day is out.
    if (!(CPR.F_FIN > LOC.OLOC_F_INICIAL && CPR.F_INI < LOC.OLOC_F_FINAL)) continue;
    QALIAS.clearBuffer();
    QALIAS.EMPLEADO = EMX.IDEMPLEADO;
    QALIAS.TIPO = CPR.TIPO_NOM;
    QALIAS.CLASE = CPR.CLASE_NOM;
    QALIAS.ANO = CPR.ANO;
    QALIAS.MES = CPR.MES;
    QALIAS.PERIODO = CPR.PERIODO;
    QALIAS.F_INICIAL = CPR.F_INI;
    QALIAS.F_FINAL = CPR.F_FIN;
    QALIAS.OTIPO = LOC.OLOC_TIPO;
    QALIAS.OCLASE = LOC.OLOC_CLASE;
    QALIAS.OANO = LOC.OLOC_ANO;
    QALIAS.OMES = LOC.OLOC_MES;
    QALIAS.OPRD = LOC.OLOC_PRD;
    QALIAS.ESTADOO = EMP.ESTADO;
    QALIAS.LIQUIDA = 1;
    if (!CPR.ESTADO.blank()) QALIAS.LIQUIDA = 0;
    if (!CPR.TIPOPERIODO.blank()) QALIAS.LIQUIDA = 0;
    const int rc = QALIAS.addUnique(&QALIAS_Entry::EMPLEADO, &QALIAS_Entry::TIPO,
                                    &QALIAS_Entry::CLASE, &QALIAS_Entry::ANO, &QALIAS_Entry::MES,
                                    &QALIAS_Entry::PERIODO);
    if (rc == 0 && LOC.DEBUG != 0)
      data::trace(" ADICIONANDO QALIAS EMPLEADO " + QALIAS.EMPLEADO.trim() + " TIPO " +
                  QALIAS.TIPO.trim() + " CLASE " + QALIAS.CLASE.trim() + " ANO " +
                  QALIAS.ANO.trim() + " MES " + QALIAS.MES.trim() + " PERIODO " +
                  QALIAS.PERIODO.trim() + " LIQUIDA " + std::to_string(QALIAS.LIQUIDA));
  }
}

void RunContext::MOVERCPRNOMCPR() {
  GLO.F_INICIAL = CPR.F_INI;
  GLO.F_FINAL = CPR.F_FIN;
  GLO.TIPO_NOM = NOM.TIPO_NOM;
  GLO.CLASE_NOM = NOM.CLASE_NOM;
  GLO.ANO = CPR.ANO;
  GLO.MES = CPR.MES;
  GLO.PRD = CPR.PERIODO;
  CLASS_VALUES_();
}

}  // namespace tobra::frame
