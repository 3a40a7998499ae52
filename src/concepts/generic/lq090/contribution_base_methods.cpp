// LQ090's contribution-base methods: the non-salary payments of the month above a share of the
// whole remuneration (BNS), with the contribution base of the month's vacation hours and the
// salary share of an integral salary, less what was already paid for the excess in the month,
// a negative result refunded under another concept; and the difference between the capped
// contribution base of the normal salary grouping and that of the flexible one (DIF).
#include <string>

#include "concepts/common/integral_salary.h"
#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/route_tables.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/self_settlement.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq090_detail {

using rt::numberText;
using veks::FNSQLFMT;

Outcome Lq090Module::base_BNS() {
  // 1.
  TBC.read(F::AGRUP_CPT_NS);
  TBC.read(F::VLR_1);
  TBC.read(F::FINMES);
  TBC.read(F::VACIBC);
  TBC.read(F::AGRUP_CPT_VAC);
  // 2. Only in the period that ends the month.
  if (TBC.trimmed(F::FINMES) == "S" && GLO.F_F != GLO.F_FINAL) {
    debug([&] { return " LQ090 BNS no Liquidado por FinMes: el periodo no cierra el mes"; });
    return Outcome::End;
  }
  // 3.
  if (!(TBC.number(F::VLR_1) > 0)) TBC.setNumber(F::VLR_1, 30);
  if (TBC.blank(F::AGRUP_CPT_NS)) return Outcome::End;
  const std::string& NS = TBC.text(F::AGRUP_CPT_NS);
  const std::string& AC = TBC.text(F::AGRUP_CPT_AC);
  // 4.
  double salaryRun = inTheRun(AC, 0);
  const double nonSalaryRun = inTheRun(NS, 0);
  // 5.
  TBC.read(F::PORCNS);
  TBC.read(F::FACTPREST);
  if (!(TBC.number(F::PORCNS) > 0)) TBC.setNumber(F::PORCNS, 0.4);
  // 6.
  double salaryMonth = paidInTheMonth(AC, 0);
  const double nonSalaryMonth = paidInTheMonth(NS, 0);
  // 7. The contribution base of the month's vacation hours.
  IBCVAC_d = 0;
  if (TBC.trimmed(F::VACIBC) == "S" && !TBC.blank(F::AGRUP_CPT_VAC)) {
    HRSVAC_d = inTheRun(TBC.text(F::AGRUP_CPT_VAC), 1);
    const double hoursOfTheMonth = paidInTheMonth(TBC.text(F::AGRUP_CPT_VAC), 1);
    const double hours = HRSVAC_d + hoursOfTheMonth;
    if (hours > 0) {
      VACIBC();
      if (IBCVAC_d > 0) IBCVAC_d = IBCVAC_d * hours;
    }
    debug([&] {
      return " LQ090 BNS Horas de vacaciones " + numberText(HRSVAC_d) + " + " +
             numberText(hoursOfTheMonth) + " IBCVAC " + numberText(IBCVAC_d);
    });
  }
  // 8.
  salaryRun = salaryRun + IBCVAC_d;
  // 9. The salary share of an integral salary.
  if (TBC.trimmed(F::FACTPREST) == "S" && earnsIntegralSalary()) {
    const double share = 1 - TBC.number(F::VLR_1) / 100;
    salaryRun = salaryRun * share;
    salaryMonth = salaryMonth * share;
  }
  // 10.
  const double total = salaryRun + nonSalaryRun + salaryMonth + nonSalaryMonth;
  const double cap = total * TBC.number(F::PORCNS);
  // 11.
  LOC.BASENSALF = nonSalaryRun + nonSalaryMonth - cap;
  if (!(LOC.BASENSALF > 0)) LOC.BASENSALF = 0;
  W_VLR_d = LOC.BASENSALF;
  debug([&] {
    return " LQ090 BNS Salarial " + numberText(salaryRun) + " + " + numberText(salaryMonth) +
           " No salarial " + numberText(nonSalaryRun) + " + " + numberText(nonSalaryMonth) +
           " Total " + numberText(total) + " Tope " + numberText(cap) + " Exceso " +
           numberText(LOC.BASENSALF) + " Desde " + rt::dayText(GLO.F_I) + " Hasta " +
           rt::dayText(GLO.F_F);
  });
  // 12. Less what was paid for the excess earlier in the month; a negative result is refunded
  // under "CptDev" with the entry type flipped.
  TBC.read(F::CPTOPAGOANT);
  if (!TBC.blank(F::CPTOPAGOANT)) {
    BaseNSAnt_d = paidInTheMonth(TBC.text(F::CPTOPAGOANT), 0);
    if (BaseNSAnt_d > 0) {
      W_VLR_d = W_VLR_d - BaseNSAnt_d;
      if (W_VLR_d < 0) refundUnderCptDev();
    }
    debug([&] {
      return " LQ090 BNS Pagado antes " + numberText(BaseNSAnt_d) + " Base " +
             numberText(W_VLR_d) + " Concepto " + conceptCode();
    });
  }
  // 13.
  return Outcome::HandOn;
}

void Lq090Module::VACIBC() {
  // 1.
  VACIBC_found_n = 0;
  IBCVAC_d = 0;
  VACF_Sal_RC_d = 999999;
  // 2. The vacations whose payment period is the current one.
  LOC.FILTRADO = "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) +
                 " AND VAC.ANOP = " + FNSQLFMT(GLO.ANO) + " AND VAC.MESP = " + FNSQLFMT(GLO.MES) +
                 " AND VAC.PRDP = " + FNSQLFMT(GLO.PRD) + " ORDER BY VAC.ANO,VAC.CNS";
  debug([&] { return " VACIBC FILTRADO VAC " + LOC.FILTRADO; });
  // A refused statement, or a row that cannot be read, leaves no base to value: nothing is
  // posted for the concept (the rows read so far are not a whole answer).
  int rc = VAC.sql(LOC.FILTRADO);
  if (rc != data::kNoError) {
    guard.statementRefused("VAC", LOC.FILTRADO);
    return;
  }
  // 3. Vacations taken in time, not paid in money: the earliest leave.
  while ((rc = VAC.next()) == data::kNoError) {
    if (rt::trim(VAC.IND_DINERO.raw()) == "1") continue;
    VACIBC_found_n = 1;
    if (VAC.F_SAL_R < VACF_Sal_RC_d) VACF_Sal_RC_d = VAC.F_SAL_R;
  }
  if (rc != data::kNoCurrentRecord) {
    guard.statementRefused("VAC", LOC.FILTRADO);
    return;
  }
  // 4.
  if (VACIBC_found_n == 0) return;
  // 5. The enrolment of the service gives entity and branch; none: no vacation base. An
  // enrolment that cannot be read is a failed read.
  TBC.read(F::SERVICIOIBC);
  ESE.clear();
  ESE.EMPLEADO = EMP.EMPLEADO;
  ESE.SERVICIO = TBC.trimmed(F::SERVICIOIBC);
  rc = ESE.get(ESE.ESELLAVE);
  if (rc != data::kNoError) {
    if (rc != data::kRecordNotFound) {
      data::trace(" LQ090 ERROR LEYENDO ESE " + std::to_string(rc) + " " + EMP.EMPLEADO.trim() +
                  " " + TBC.trimmed(F::SERVICIOIBC));
      guard.readFailed();
    }
    return;
  }
  // 6. The first day of the month before the leave.
  const Day FsalRibc = static_cast<Day>(VACF_Sal_RC_d);
  int year = rt::yearOf(FsalRibc);
  int month = rt::monthOf(FsalRibc) - 1;
  if (month < 1) {
    year = year - 1;
    month = 12;
  }
  const Day FINI_ibc = rt::date(month, 1, year);
  // 7. A base per hour.
  IBCVAC_d = veks::O_IBCAMA(EMP.DOCTO_IDENT, ESE.EMP_SS, ESE.SUCURSAL, TBC.trimmed(F::SERVICIOIBC),
                            FINI_ibc, FINI_ibc, "H", static_cast<std::uint8_t>(TBC.whole(F::DEBUG)));
  debug([&] {
    return " LQ090 VACIBC Salida " + rt::dayText(FsalRibc) + " Mes " + rt::dayText(FINI_ibc) +
           " IBC hora " + numberText(IBCVAC_d);
  });
}

void Lq090Module::BUSCAR_BASE(double& runPart, double& monthPart) {
  runPart = inTheRun(LOC.AGRUPACION, 0);
  monthPart = paidInTheMonth(LOC.AGRUPACION, 0);
  if (earnsIntegralSalary()) {
    const double share = 1 - TBC.number(F::VLR_1) / 100;
    runPart = runPart * share;
    monthPart = monthPart * share;
  }
  debug([&] {
    return " LQ090 BUSCAR_BASE " + rt::trim(LOC.AGRUPACION) + " Liquidacion " +
           numberText(runPart) + " Mes " + numberText(monthPart);
  });
}

void Lq090Module::CALCULO_IBCNS(double salary, double nonSalary) {
  const double total = salary + nonSalary;
  const double cap = total * TBC.number(F::PORCNS);
  LOC.BASENSALF = nonSalary - cap;
  if (!(LOC.BASENSALF > 0)) LOC.BASENSALF = 0;
  LOC.IBC = salary + LOC.BASENSALF;
}

Outcome Lq090Module::base_DIF() {
  BUSCAR_DIFIBC();
  return Outcome::HandOn;
}

void Lq090Module::BUSCAR_DIFIBC() {
  double runPart = 0;
  double monthPart = 0;
  // 1.
  TBC.read(F::VLR_1);
  if (!(TBC.number(F::VLR_1) > 0)) TBC.setNumber(F::VLR_1, 30);
  // 2. The normal base.
  LOC.AGRUPACION = TBC.text(F::AGRUP_CPT_AC);
  BUSCAR_BASE(runPart, monthPart);
  const double normal = runPart + monthPart;
  if (!(normal > 0)) {
    W_VLR_d = LOC.DIFERENCIA;
    return;
  }
  // 3. The flexible base.
  TBC.read(F::CPTOPAGO);
  LOC.AGRUPACION = TBC.text(F::CPTOPAGO);
  BUSCAR_BASE(runPart, monthPart);
  const double flexible = runPart + monthPart;
  if (!(flexible > 0)) {
    W_VLR_d = LOC.DIFERENCIA;
    return;
  }
  // 4. The non-salary base.
  TBC.read(F::AGRUP_CPT_NS);
  LOC.AGRUPACION = TBC.text(F::AGRUP_CPT_NS);
  BUSCAR_BASE(runPart, monthPart);
  const double nonSalary = runPart + monthPart;
  // 5.
  if (nonSalary > 0) {
    TBC.read(F::PORCNS, "PorcNS", VariableKind::Grouping);
    if (!(TBC.number(F::PORCNS) > 0)) TBC.setNumber(F::PORCNS, 0.4);
    CALCULO_IBCNS(normal, nonSalary);
    LOC.IBCNORMAL = LOC.IBC;
    CALCULO_IBCNS(flexible, nonSalary);
    LOC.IBCFLEXIBLE = LOC.IBC;
  } else {
    LOC.IBCNORMAL = normal;
    LOC.IBCFLEXIBLE = flexible;
  }
  // 6.
  TBC.read(F::TOPEMAX);
  if (!(TBC.number(F::TOPEMAX) > 0)) TBC.setNumber(F::TOPEMAX, 25 * VSY.SAL_MIN_LEGA);
  debug([&] {
    return " LQ090 DIF IBC normal " + numberText(LOC.IBCNORMAL) + " IBC flexible " +
           numberText(LOC.IBCFLEXIBLE) + " TopeMax " + numberText(TBC.number(F::TOPEMAX));
  });
  if (LOC.IBCNORMAL > TBC.number(F::TOPEMAX)) LOC.IBCNORMAL = TBC.number(F::TOPEMAX);
  if (LOC.IBCFLEXIBLE > TBC.number(F::TOPEMAX)) LOC.IBCFLEXIBLE = TBC.number(F::TOPEMAX);
  // 7. A negative difference adds nothing.
  LOC.DIFERENCIA = LOC.IBCNORMAL - LOC.IBCFLEXIBLE;
  W_VLR_d = LOC.DIFERENCIA;
  debug([&] { return " LQ090 DIF Diferencia " + numberText(LOC.DIFERENCIA); });
}

}  // namespace tobra::concepts::lq090_detail
