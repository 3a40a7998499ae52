// LQ002, salary-basis methods on a salary: the salary before the last salary change ("SA",
// "SAP", "SAF"), the benefit template of the salary-history row ("EMPM"), a monthly salary over
// other monthly hours ("SE"), fixed values ("SF", "VF"), a worker variable ("VT"), a factor
// ("F"), and the hourly value of a grouping over a window of dates (SAL_ANT, for "HP").
#include <string>

#include "concepts/salary/lq002/lq002_module.h"
#include "platform/data/errors.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/veks/bases.h"
#include "platform/veks/salary.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq002_detail {

using rt::numberText;
using veks::FNSQLFMT;

// Steps 2 to 4 of "SA": the last salary dated before the employee's last change, per hour of the
// period, becomes the basis (the basis itself when there is none).
void Lq002Module::salaryBeforeLastChange() {
  // 2. The procedure's own cursor: the salary-history row in the HSL buffer does not move.
  const std::string statement = " SELECT * FROM HSL  WHERE  HSL.EMPLEADO = " +
                                FNSQLFMT(EMP.EMPLEADO) + " ORDER BY  HSL.F_AUMENTO ";
  static thread_local HSL_Table cursor;
  const auto refused = [&] {
    statementFailed("BAS_ANT ERROR LEYENDO HSL", statement,
                    std::to_string(data::errorCode()) + " " + data::fileError());
  };
  int rc = cursor.sql(statement);
  if (rc != data::kNoError) {
    refused();
    return;
  }
  // 3. The last row dated before the last change wins. A payroll type without hours in its
  // period has no hourly salary: the basis stays.
  const double periodHours = TNM.DIAS_P * TNM.HRS_DIA;
  while ((rc = cursor.next()) == data::kNoError) {
    if (cursor.F_AUMENTO >= EMP.F_ULT_SALAR) {
      rc = data::kNoCurrentRecord;
      break;
    }
    if (periodHours > 0) LOC.W_SALH_ANT = rt::finiteOrZero(cursor.SALARIO) / periodHours;
  }
  if (rc != data::kNoCurrentRecord) {
    refused();
    return;
  }
  // 4.
  if (!(LOC.W_SALH_ANT > 0)) LOC.W_SALH_ANT = W_SALHACT_d;
  W_SALHACT_d = LOC.W_SALH_ANT;
}

void Lq002Module::BAS_ANT() {
  LOC.W_SALH_ANT = 0;
  salaryBeforeLastChange();
  debug(" BAS_ANT EMP:F_ULT_SALAR " + rt::dayText(EMP.F_ULT_SALAR) + " w_SalhAct$ " +
        numberText(W_SALHACT_d) + " LOC:W_SALH_ANT " + numberText(LOC.W_SALH_ANT));
}

void Lq002Module::BAS_ANT_PRD() {
  LOC.W_SALH_ANT = 0;
  debug(" BAS_ANT_PRD EMP:F_ULT_SALAR " + rt::dayText(EMP.F_ULT_SALAR) + " GLO:F_INICIAL " +
        rt::dayText(GLO.F_INICIAL));
  // The last change is older than the period: the basis stays.
  if (EMP.F_ULT_SALAR < GLO.F_INICIAL) return;
  salaryBeforeLastChange();
  debug(" BAS_ANT_PRD w_SalhAct$ " + numberText(W_SALHACT_d) + " LOC:W_SALH_ANT " +
        numberText(LOC.W_SALH_ANT));
}

void Lq002Module::BAS_ANT_FECHA() {
  LOC.W_SALH_ANT = 0;
  debug(" BAS_ANT_FECHA TBN:F_NOVEDAD " + rt::dayText(GLO.TAB_N.F_NOVEDAD) +
        " EMP:F_ULT_SALAR " + rt::dayText(EMP.F_ULT_SALAR));
  // A novelty dated on or after the last change is priced at the salary it has now.
  if (GLO.TAB_N.F_NOVEDAD >= EMP.F_ULT_SALAR) return;
  salaryBeforeLastChange();
  debug(" BAS_ANT_FECHA w_SalhAct$ " + numberText(W_SALHACT_d) + " LOC:W_SALH_ANT " +
        numberText(LOC.W_SALH_ANT));
}

void Lq002Module::PROMEDIOEMPM() {
  // 1.
  TBC.AGRUPEMPMD = var("AgrupEMPMD", "AG");
  TBC.AGRUPEMPMM = var("AgrupEMPMM", "AG");
  debug(" ASIGNATURA AgrupEMPMD " + TBC.AGRUPEMPMD.str() + " AgrupEMPMM " +
        TBC.AGRUPEMPMM.str() + " CONCEPTO " + conceptCode_);
  // 2.
  if (veks::O_CNSHSL() != 0) HSL.clear();
  // 3. Subjects by the day ("D") or by the month ("M").
  const std::string type = rt::upper(rt::trim(HSL.TPSALARIO.raw()));
  if (type == "D") LOC.AGRUPA = TBC.AGRUPEMPMD.raw();
  else if (type == "M") LOC.AGRUPA = TBC.AGRUPEMPMM.raw();
  else return;
  // 4.
  W_SALHACT_d = veks::O_SALEMPM(EMP.EMPLEADO, HSL.CNSEMD, HSL.TPSALARIO, rt::trim(LOC.AGRUPA.raw()));
}

void Lq002Module::PROMEDIOSE() {
  TBC.HRSMES = number("HrsMes");
  if (!(TBC.HRSMES > 0)) return;
  W_SALHACT_d = salHAct() * TNM.HORS_POR_MES / TBC.HRSMES;
}

void Lq002Module::PROMEDIOSF() {
  TBC.VLRFIJO = rt::decDiv(number("VlrFijo", "Ag"), 1000);
  if (TBC.VLRFIJO > 0) W_SALHACT_d = TBC.VLRFIJO;
}

void Lq002Module::PROMEDIOVT() {
  // The basis is the worker variable alone: 0 when none is named.
  W_SALHACT_d = 0;
  TBC.N_VAR_TRAB = static_cast<std::uint8_t>(rt::toInt(rt::trim(var("N_Var_Trab"))) & 0xFF);
  if (TBC.N_VAR_TRAB == 0) return;
  W_SALHACT_d = rt::finiteOrZero(veks::LEERVRBTRB(TBC.N_VAR_TRAB));
}

void Lq002Module::PROMEDIOF() {
  TBC.FACTORBH = rt::decDiv(number("FactorBH"), 1000);
  if (TBC.FACTORBH > 0) W_SALHACT_d = W_SALHACT_d * TBC.FACTORBH;
}

void Lq002Module::PROMEDIOVF() {
  // 1.
  TBC.MNJVLRFIJO = var("MnjVlrFijo", "Ag");
  TBC.VLRFIJO = rt::decDiv(number("VlrFijo", "Ag"), 1000);
  if (!(TBC.VLRFIJO > 0)) return;
  // 2.
  const std::string how = rt::upper(rt::trim(TBC.MNJVLRFIJO.raw()));
  if (how == "S") {
    BaseHora_d = W_SALHACT_d;
    W_SALHACT_d = BaseHora_d + TBC.VLRFIJO;
  } else if (how == "V") {
    W_SALHACT_d = TBC.VLRFIJO;
  }
}

void Lq002Module::SAL_ANT() {
  const std::string group = rt::trim(TBC.AGRUP_CPT_BH.raw());
  const double value = veks::O_SALPRO(group, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                      TBC.FINIACU, TBC.FFINACU, 0);
  const double hours = veks::O_SALPRO(group, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                      TBC.FINIACU, TBC.FFINACU, 1);
  // Without hours in the window there is no hourly value ("HP" then ends on the same hours).
  if (hours > 0) BaseHora_d = value / hours;
  debug(" SAL_ANT Valor " + numberText(value) + " Horas " + numberText(hours) + " Base hora " +
        numberText(BaseHora_d));
}

}  // namespace tobra::concepts::lq002_detail
