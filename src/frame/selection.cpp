// Employee selection by run kind: fills SYF:QEMP with the codes of the employees to liquidate,
// from the employee filter and, for run kinds "V" and "P", from the period's novelties and the
// vacation records.
#include <string>

#include "frame/run_context.h"
#include "platform/data/errors.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/ui.h"
#include "platform/veks/sql_literal.h"

namespace tobra::frame {


void RunContext::SELECT_EMP() {
  if (LOC.DEBUG != 0) data::trace(" Inicia SELECT_EMP Liq:CicloxEstado " + LIQ.CICLOXESTADO.trim());
  LOC.SELECT = "SELECT EMP.EMPLEADO FROM EMP ";
  LOC.ORDEN = " ORDER BY EMP.TIPO_NOM,EMP.CLASE_NOM,EMP.APELLIDO,EMP.EMPLEADO";
  ARMA_FILTROEMP();
  const std::string empFilter = rt::rtrim(filter());

  GLO.NMBEMP = "Creando Filtros ..... un momento ";
  LOC.TOTALEMP = static_cast<std::int32_t>(EMP.records());
  LOC.PROCESADOS = 0;
  LOC.RUTEADOS = 0;
  rt::hostUi().refresh();

  SYF.QEMP.free();
  LOC.FILTROEMP = empFilter;
  filtroEmp = empFilter;

  std::string select = LOC.SELECT.str();
  if (rt::upper(LIQ.CICLOXESTADO.trim()) == "S") {
    // Active employees only: the retired ones come in the second pass of the normal cycle.
    select = rt::rtrim(select) + " WHERE " + " EMP.ESTADO = " + veks::FNSQLFMT("");
    if (!rt::isBlank(empFilter)) select += " AND ";
  } else if (!rt::isBlank(empFilter)) {
    select += " WHERE ";
  }
  LOC.SELECT = select;
  const std::string statement = rt::rtrim(select) + " " + empFilter + " " + LOC.ORDEN.trim();
  LOC.FILTRO_T = statement;
  if (LOC.DEBUG != 0) {
    data::trace(" SELECT_EMP FILTRADO EMP  " + rt::rtrim(select) + " " + empFilter + " " +
                LOC.ORDEN.trim());
    data::trace(" SELECT_EMP FILTRADO EMP1 " + statement);
  }
  if (send(EMP, statement)) {
    int rc;
    while ((rc = EMP.next()) == 0) {
      pumpEvents();
      SYF.QEMP.EMPLEADO = rt::upper(EMP.EMPLEADO.trim());
      SYF.QEMP.add();
      if (LOC.DEBUG != 0) data::trace(" ADD(SYF:QEMP) EMP:EMPLEADO " + SYF.QEMP.EMPLEADO.trim());
    }
    readFailed(rc);
  }
  if (LOC.DEBUG != 0) data::trace(" RECORDS(SYF:QEMP) " + std::to_string(SYF.QEMP.records()));
}

void RunContext::PORVALORES_REPORTADOS() {
  SYF.QEMP.free();
  LOC.FILTRADO = "";
  ARMA_FILTROEMP();
  const std::string empFilter = rt::rtrim(filter());

  std::string statement =
      "SELECT EMP.EMPLEADO FROM EMP,NVN WHERE " + empFilter + " AND " +
      " EMP.EMPLEADO = NVN.EMPLEADO AND " + " NVN.TIPO_NOM = " + veks::FNSQLFMT(GLO.TIPO_NOM) +
      "  AND " + " NVN.CLASE_NOM = " + veks::FNSQLFMT(GLO.CLASE_NOM) + "  AND " +
      " NVN.ANO = " + veks::FNSQLFMT(GLO.ANO) + "  AND " + " NVN.MES = " +
      veks::FNSQLFMT(GLO.MES) + "  AND " + " NVN.PERIODO = " + veks::FNSQLFMT(GLO.PRD) +
      "  AND " + " NVN.OPERACION <> " + veks::FNSQLFMT("5");
  // "S" exactly (not "s"): every employee of the filter, with or without novelties.
  if (LIQ.PRDVRSINNVN.trim() == std::string("S"))
    statement = "SELECT EMP.EMPLEADO FROM EMP WHERE " + empFilter;
  LOC.SELECT = statement;
  if (LOC.DEBUG != 0) data::trace("Por pORvALORES_REPORTADOS FILTRADO " + statement);
  if (!send(WDUM, statement)) return;
  int rc;
  while ((rc = WDUM.next()) == 0) {
    const std::string code = WDUM.C1.trim();
    EMP.EMPLEADO = code;
    if (rt::isBlank(code)) continue;
    GLO.NMBEMP = "Verificando nvn del empleado " + code + " WDUM:C1 " + WDUM.C1.trim();
    rt::hostUi().refresh();
    SYF.QEMP.EMPLEADO = rt::upper(code);
    // An employee with several novelties is queued once, in code order.
    if (SYF.QEMP.addUnique(&QEMP_Entry::EMPLEADO) != 0) continue;
    data::trace(" por valores reportados empleado SYFQEMP:EMPLEADO " + SYF.QEMP.EMPLEADO.str() +
                " records(SYF:QEMP) " + std::to_string(SYF.QEMP.records()) + " LIQ:PrdVRSinNVN " +
                LIQ.PRDVRSINNVN.str());
  }
  readFailed(rc);
}

namespace {

// The row numbers of the vacation records a statement selects (read in full first: fetching a
// record by key ends the statement's rows).
std::vector<std::int32_t> vacationRows(RunContext& ctx, const std::string& statement) {
  std::vector<std::int32_t> rows;
  if (!ctx.send(VAC, statement)) return rows;
  int rc;
  while ((rc = VAC.next()) == 0) rows.push_back(VAC.CNSVAC);
  ctx.readFailed(rc);
  return rows;
}

}  // namespace

void RunContext::POR_VAC() {
  auto& qva = QVA;
  qva.free();
  ARMA_FILTROEMP();
  const std::string empFilter = rt::rtrim(filter());
  const std::string employees =
      std::string(" VAC.EMPLEADO IN(SELECT EMP.EMPLEADO FROM EMP ") + " WHERE " + empFilter + ") " +
      " ORDER BY VAC.ANO,VAC.CNS";
  const std::string runPeriod = GLO.ANO.str() + GLO.MES.str() + GLO.PRD.str();

  // Registered spells of state "1"; a spell tied to a pay period counts in that period only.
  LOC.FILTRADOOTRO = "SELECT VAC.CNSVAC FROM VAC  WHERE  VAC.ESTADO  = " + veks::FNSQLFMT("1") +
                     " AND " + employees;
  if (LOC.DEBUG != 0) data::trace(" Por_Vac 1 FILTRO " + LOC.FILTRADOOTRO.trim());
  std::size_t taken = 0;
  for (std::int32_t row : vacationRows(*this, LOC.FILTRADOOTRO.trim())) {
    VAC.clear();
    VAC.CNSVAC = row;
    if (VAC.get(VAC.VACLLAVE0) != 0) continue;
    if (VAC.INDPER == "1" && VAC.ANOP.str() + VAC.MESP.str() + VAC.PRDP.str() != runPeriod) continue;
    ++taken;
    qva.EMPLEADO = VAC.EMPLEADO.trim();
    if (qva.getKey(&QVA_Entry::EMPLEADO) != 0) {
      qva.EMPLEADO = VAC.EMPLEADO.trim();
      qva.DIAS = 1;
      qva.DINERO = 0;
      qva.addSorted(&QVA_Entry::EMPLEADO);
    } else {
      qva.DIAS = 1;
      qva.put();
    }
  }
  if (LOC.DEBUG != 0) data::trace(" Por_Vac 1 registros tomados " + std::to_string(taken));

  // Days paid in money, of a spell whose state is blank or "1" (no period test).
  LOC.FILTRADOOTRO = "SELECT VAC.CNSVAC FROM VAC  WHERE  VAC.IND_DINERO = " + veks::FNSQLFMT("1") +
                     " AND " + employees;
  if (LOC.DEBUG != 0) data::trace(" Por_Vac 2 FILTRO " + LOC.FILTRADOOTRO.trim());
  taken = 0;
  for (std::int32_t row : vacationRows(*this, LOC.FILTRADOOTRO.trim())) {
    VAC.clear();
    VAC.CNSVAC = row;
    if (VAC.get(VAC.VACLLAVE0) != 0) continue;
    if (!VAC.ESTADO.blank() && VAC.ESTADO != "1") continue;
    ++taken;
    qva.EMPLEADO = VAC.EMPLEADO.trim();
    if (qva.getKey(&QVA_Entry::EMPLEADO) != 0) {
      qva.EMPLEADO = VAC.EMPLEADO.trim();
      qva.DIAS = 0;
      qva.DINERO = 1;
      qva.addSorted(&QVA_Entry::EMPLEADO);
    } else {
      qva.DINERO = 1;
      qva.put();
    }
  }
  if (LOC.DEBUG != 0) {
    data::trace(" Por_Vac 2 registros tomados " + std::to_string(taken));
    data::trace(" Records(qva) " + std::to_string(qva.records()));
  }

  for (std::size_t i = 1; i <= qva.records(); ++i) {
    qva.get(i);
    SYF.QEMP.EMPLEADO = rt::upper(qva.EMPLEADO.trim());
    SYF.QEMP.add();
  }
}

}  // namespace tobra::frame
