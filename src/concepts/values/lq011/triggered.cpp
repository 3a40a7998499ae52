// LQ011, the postings triggered by other concepts of the employee in the same period: the
// novelties, or the movements, of the concepts of a grouping are gathered per cost centre (only
// the centres whose distribution row carries the indicator "E", unless switched off; all under
// the employee's own centre on request), and each cost centre gets one movement of the gathered
// hours or value at a rate. From movements, each row may be raised by a share of a subsidy in
// proportion to its weight in the grouping.
#include <string>

#include "concepts/common/switches.h"
#include "concepts/values/lq011/lq011_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/novelties.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/structure.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/lookups.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq011_detail {

using rt::numberText;
using veks::FNSQLFMT;

namespace {

// The conditions of the run identity and the employee, each introduced by " AND ", as both
// statements build them; `operation` adds the novelties' blank operation.
std::string runConditions(const std::string& table, bool operation) {
  std::string s = " " + table + ".TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM);
  s += " AND  " + table + ".CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM);
  s += " AND  " + table + ".ANO = " + FNSQLFMT(GLO.ANO);
  s += " AND  " + table + ".MES = " + FNSQLFMT(GLO.MES);
  s += " AND  " + table + ".PERIODO = " + FNSQLFMT(GLO.PRD);
  // One blank: a stored blank operation matches it (texts are compared without trailing blanks).
  if (operation) s += " AND  " + table + ".OPERACION = " + FNSQLFMT(" ");
  s += " AND  " + table + ".EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO);
  return s;
}

// The statement of the gathering and the concepts of the grouping, by sub-select.
std::string gatheringStatement(const std::string& table, bool operation, const std::string& grouping) {
  return "SELECT * FROM " + table + "  WHERE " + runConditions(table, operation) + " AND  " + table +
         ".CONCEPTO IN (SELECT CONCEPTO FROM CAD WHERE CAD.AGRUPACION = " + FNSQLFMT(grouping) + ")";
}

// Sends `statement` on `cursor` (a cursor of its own: the thread's buffer stays where the run
// left it, and the rows are changed in memory only) and runs `perRow` on each row; the answer is
// kNoCurrentRecord once every row was read.
template <class Table, class PerRow>
int eachRow(Table& cursor, const std::string& statement, PerRow perRow) {
  int rc = cursor.sql(statement);
  if (rc == data::kNoError)
    while ((rc = cursor.next()) == data::kNoError) perRow();
  return rc;
}

}  // namespace

void Lq011Module::DISPARACPT() {
  // 1.
  QNVNCCO.clear();
  // 2.
  TBC.DISPARACPT = rt::upper(rt::trim(vars.asRead("DisparaCPT")));
  const std::string source = TBC.DISPARACPT.str();
  if (source.empty() || source == "N") return;
  TBC.AGRDISPARA = vars.asRead("AgrDispara");
  if (TBC.AGRDISPARA.blank()) return;
  // 3. The rate: a worker variable, or "VlrHrsDispara".
  TBC.MNJHRSDISPARA = rt::upper(rt::trim(vars.asRead("MnjHrsDispara")));
  if (TBC.MNJHRSDISPARA == "Q") {
    TBC.N_VAR_TRAB = vars.byte("N_Var_Trab");
    if (TBC.N_VAR_TRAB == 0) return;
    TBC.VLRHRSDISPARA = veks::LEERVRBTRB(TBC.N_VAR_TRAB);
  } else {
    TBC.VLRHRSDISPARA = vars.number("VlrHrsDispara");
  }
  if (!(TBC.VLRHRSDISPARA > 0)) return;
  // 4.
  TBC.DIASDIVDISPARA = vars.number("DiasDivDispara");
  if (!(TBC.DIASDIVDISPARA > 0)) return;
  // 5.
  GLO.W_HRS_LIQ = 0;
  TBC.TPDISPARA = rt::upper(rt::trim(vars.asRead("TpDispara")));
  TBC.LEECCOSTO = rt::upper(rt::trim(vars.asRead("LeeCcosto")));
  TBC.DISTCCOSTO = rt::upper(rt::trim(vars.asRead("DistCcosto")));
  // 6. Any other source gathers nothing.
  if (source == "S")
    SEGUN_ZANTRE_NVN();
  else if (source == "Q")
    SEGUN_TORNIK_MLQ();
  // 8. Nothing gathered: the value stays as the earlier methods left it.
  if (QNVNCCO.empty()) {
    debug([] { return " No se encontraron Registos para la liquidacion ATENCION "; });
    return;
  }
  // 7. One movement per cost centre, in ascending order, whatever the sign of its value; what
  // the earlier methods added is not posted.
  for (const auto& [centre, gathered] : QNVNCCO) {
    if (TBC.TPDISPARA == "F")
      GLO.W_VLR_LIQ =
          dividedOrNothing(gathered.HORAS, TNM.HORS_POR_MES, "TNM:HORS_POR_MES") * TBC.VLRHRSDISPARA;
    else
      GLO.W_VLR_LIQ = gathered.VALOR / TBC.DIASDIVDISPARA * TBC.VLRHRSDISPARA;
    GLO.W_CCOSTO = centre;
    debug([&] {
      return " LQ011 DISPARACPT Centro de costo " + centre + " Horas " + numberText(gathered.HORAS) +
             " Valor " + numberText(gathered.VALOR) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ);
    });
    MVTLIQ();
  }
  GLO.W_VLR_LIQ = 0;
}

bool Lq011Module::centreTriggers(const char* table, const std::string& centre) {
  if (TBC.LEECCOSTO == "N") return true;
  LOC.IND_CIUDAD = veks::O_TRAEDST_DTX(table, centre, "Ccosto") == 1 ? DTS.IND_CIUDAD.raw()
                                                                     : DTX.IND_CIUDAD.raw();
  return switchCode(rt::trim(LOC.IND_CIUDAD.raw())) == "E";
}

void Lq011Module::gather(const std::string& centre, double hours, double value) {
  QNVNCCO_Entry& entry = QNVNCCO[rt::rtrim(centre)];
  entry.HORAS += hours;
  entry.VALOR += value;
}

void Lq011Module::SEGUN_ZANTRE_NVN() {
  // 1.
  LOC.FILTRADO = gatheringStatement("NVN", true, TBC.AGRDISPARA.raw());
  debug([&] { return LOC.FILTRADO; });
  // 2-3. A statement refused, or rows that cannot all be read, post nothing: the cost centres
  // would be paid in part.
  static thread_local NVN_Table cursor;
  const int rc = eachRow(cursor, LOC.FILTRADO, [&] {
    std::string centre = cursor.CCOSTO.raw();
    if (!centreTriggers("NVN", centre)) return;
    double value = cursor.VALOR;
    if (cursor.CANTIDAD > 0)
      value = dividedOrNothing(cursor.CANTIDAD, TNM.HORS_POR_MES, "TNM:HORS_POR_MES") * cursor.HORAS;
    if (TBC.DISTCCOSTO == "N") centre = EMP.CCOSTO.raw();
    gather(centre, cursor.HORAS, value);
  });
  if (rc != data::kNoCurrentRecord) gatheringRefused("NVN");
}

void Lq011Module::SEGUN_TORNIK_MLQ() {
  // 1.
  TBC.VLRSUB = vars.number("VlrSub");
  w_Base_Sal_d = veks::O_BASELQ(TBC.AGRDISPARA, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  // 2.
  LOC.FILTRADO = gatheringStatement("MLQ", false, TBC.AGRDISPARA.raw());
  debug([&] { return LOC.FILTRADO; });
  static thread_local MLQ_Table cursor;
  // 3.
  const int rc = eachRow(cursor, LOC.FILTRADO, [&] {
    std::string centre = cursor.CCOSTO.raw();
    if (!centreTriggers("MLQ", centre)) return;
    MLQvALOR_d = cursor.VALOR;
    if (cursor.CANTIDAD > 0)
      MLQvALOR_d =
          dividedOrNothing(cursor.CANTIDAD, TNM.HORS_POR_MES, "TNM:HORS_POR_MES") * cursor.HORAS;
    if (TBC.VLRSUB > 0) {
      // The row's share of the subsidy, for its hours of the month; a grouping base or hours a
      // month of 0 leave the row without it.
      ProporSub_d = dividedOrNothing(TBC.VLRSUB * MLQvALOR_d, w_Base_Sal_d, "La base de la agrupacion");
      Valorsub_d = dividedOrNothing(ProporSub_d, TNM.HORS_POR_MES, "TNM:HORS_POR_MES") * cursor.HORAS;
      MLQvALOR_d += Valorsub_d;
    }
    if (TBC.DISTCCOSTO == "N") centre = EMP.CCOSTO.raw();
    gather(centre, cursor.HORAS, MLQvALOR_d);
  });
  if (rc != data::kNoCurrentRecord) gatheringRefused("MLQ");
}

void Lq011Module::gatheringRefused(const char* table) {
  QNVNCCO.clear();
  statementRefused(table,
                   data::errorText() + " - " + table + " - " + data::fileError() + " " + LOC.FILTRADO,
                   true);
}

}  // namespace tobra::concepts::lq011_detail
