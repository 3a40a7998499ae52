// LQ26A: whether the subsidy is due in the period, and the full month. The first liquidation of
// a new employee (which lets a period its conditioner would skip be paid, and in one mode marks
// the days of the month of hiring as pending), the period conditioner with its vacation
// exceptions, and the full-month method: the subsidy of the period, plus, on a first
// liquidation, the days from the hiring to the end of that month when they were not paid.
#include <string>

#include "concepts/transport/lq26a/lq26a_module.h"
#include "platform/data/module_values.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq26a_detail {

namespace {

using rt::numberText;

}  // namespace

void Lq26aModule::BUSCAPRILIQ() {
  LOC.IND_P_LIQ = "0";
  LOC.INDDIASPEND = "0";
  const Day hired = EMP.F_ANTIGUEDAD;
  const bool neverLiquidated = rt::toNumber(EMP.IND_P_LIQ.raw()) == 0;
  const std::string mode = TBC.BUSCAPRILIQ.trim();
  bool first = false;
  if (mode == "S") {
    first = neverLiquidated && hired <= GLO.F_FINAL;
  } else if (mode == "CP" || (mode == "AMC" && LOC.SWCOND == 1)) {
    // Hired in this period or within one period's length before it.
    first = LOC.SWCOND == 1 && GLO.F_INICIAL - static_cast<Day>(TNM.DIAS_P) <= hired &&
            hired <= GLO.F_FINAL;
  } else if (mode == "MC") {
    first = LOC.SWCOND == 1 && GLO.F_I <= hired && hired <= GLO.F_F;
  } else if (mode == "AMC") {
    // A conditioner that forbids the period: hired before the run's month and never liquidated,
    // the days from the hiring to the end of that month are pending. A hiring date of 0 is no
    // date: no days are pending from it.
    if (LOC.SWCOND == 2 && !(EMP.IND_P_LIQ.trim() == "1") && hired > 0 && hired < GLO.F_I) {
      first = true;
      LOC.INDDIASPEND = "1";
      LOC.F_INICIAL = hired;
      int last = veks::O_LASTDAY(hired);
      if (rt::eqCode(TBC.TIPCLD.raw(), "C") && last == 31) last = 30;
      LOC.F_FINAL = rt::date(rt::monthOf(hired), last, rt::yearOf(hired));
    }
  } else if (mode != "N") {
    first = neverLiquidated;
  }
  if (first) LOC.IND_P_LIQ = "1";
  debug([&] {
    return " LQ26A BUSCAPRILIQ TBC:BuscaPriLiq " + mode + " LOC:IND_P_LIQ " + LOC.IND_P_LIQ.trim() +
           " LOC:INDDIASPEND " + LOC.INDDIASPEND.trim() + " EMP:F_ANTIGUEDAD " +
           rt::dayText(hired) + " LOC:F_INICIAL " + rt::dayText(LOC.F_INICIAL) +
           " LOC:F_FINAL " + rt::dayText(LOC.F_FINAL);
  });
}

void Lq26aModule::VERCONDICIONADOR() {
  debug([&] { return " LQ26A INICIA VERCONDICIONADOR LOC:SWCOND " + std::to_string(LOC.SWCOND); });
  exit_n = 0;
  // No conditioner, or one that allows the period.
  if (LOC.SWCOND == 0 || LOC.SWCOND == 1) return;
  // The conditioner forbids the period: only the vacation exceptions can let the concept through.
  const std::string restVac = TBC.RESTVAC.trim();
  if (restVac.empty() || restVac == "N" || GLO.W_VAC == 0) {
    exit_n = 1;
  } else {
    SALIRPORVAC_n = 0;
    if (GLO.W_VAC == 9) {
      LOC.W_VAC = GLO.W_VAC;
      spellsPassed_n = 0;
      veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
        SALIRPORVAC_n = 0;
        VERVACACIONES();
        if (SALIRPORVAC_n != 1) ++spellsPassed_n;
      });
      GLO.W_VAC = LOC.W_VAC;  // the dates stay the last spell's
      if (spellsPassed_n == 0) exit_n = 1;
    } else {
      VERVACACIONES();
      if (SALIRPORVAC_n == 1) exit_n = 1;
    }
  }
  debug([&] { return " LQ26A FIN VERCONDICIONADOR exit# " + std::to_string(exit_n); });
}

void Lq26aModule::VERVACACIONES() {
  const std::string code = TBC.RESTVAC.trim();
  const bool leaves = GLO.W_VAC == 2;
  const bool returnsAfterMonth = GLO.F_REG_R > GLO.F_F;
  const bool vacationPeriod = MOD.TIPOPERIODO.raw() == "V";  // as stored
  bool passes = true;
  if (code == "I") passes = leaves;
  else if (code == "E") passes = GLO.W_VAC == 1;
  else if (code == "VA") passes = leaves && vacationPeriod;
  else if (code == "IR") passes = leaves && returnsAfterMonth && !vacationPeriod;
  else if (code == "IV") passes = leaves && returnsAfterMonth;
  else if (code == "R") passes = leaves && returnsAfterMonth && vacationPeriod;
  if (!passes) SALIRPORVAC_n = 1;
}

void Lq26aModule::MES_COMPLETO() {
  // 1-3. The subsidy of the period, unless this first liquidation finds the days of the month of
  // hiring unpaid.
  W_LQ_d = TBC.VLR_SUB;
  diasadc_n = 0;
  retiro_n = 0;
  if (rt::toNumber(LOC.IND_P_LIQ.raw()) != 1) return;
  BUSCAPRDANT();
  if (retiro_n == 0) return;
  // 4-5. The days from the hiring to the end of a month of DiasMes days (not the commercial count
  // of a stay: with DiasMes 30 a hire on the 31st has no day of that month left to pay).
  diasadc_n = TBC.DIASMES - rt::dayOf(EMP.F_ANTIGUEDAD) + 1;
  if (diasadc_n <= 0) return;
  W_LQ_d = rt::decDiv(W_LQ_d, TBC.DIASMES) * diasadc_n;
  // 6-7. Hired in the run's month on an overridden conditioner: only those days; otherwise those
  // days and the whole period.
  if (!(NOCON_n == 1 && rt::monthOf(EMP.F_ANTIGUEDAD) == rt::toInt(GLO.MES.raw())))
    W_LQ_d += TBC.VLR_SUB;
  debug([&] {
    return " LQ26A MES_COMPLETO diasadc# " + std::to_string(diasadc_n) + " NOCON# " +
           std::to_string(NOCON_n) + " W_LQ$ " + numberText(W_LQ_d);
  });
}

void Lq26aModule::BUSCAPRDANT() {
  FINICIAL_d = rt::date(rt::toInt(GLO.MES.raw()), 1, rt::toInt(GLO.ANO.raw()));
  FFINAL_d = EMP.F_ANTIGUEDAD;
  TBC.AGRUP_CPT_AC = vars.asRead("Agrup_Cpt_AC", VariableKind::Grouping);
  if (TBC.AGRUP_CPT_AC.blank()) return;
  // A window that ends before it starts (hired before the run's month) holds nothing paid.
  const double paid = veks::O_SALPRO(TBC.AGRUP_CPT_AC, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                     static_cast<Day>(FINICIAL_d), static_cast<Day>(FFINAL_d), 0);
  if (!(paid > 0)) retiro_n = 1;
  debug([&] {
    return " LQ26A BUSCAPRDANT " + TBC.AGRUP_CPT_AC.trim() + " " +
           rt::dayText(static_cast<Day>(FINICIAL_d)) + " " +
           rt::dayText(static_cast<Day>(FFINAL_d)) + " pagado " + numberText(paid) +
           " retiro# " + std::to_string(retiro_n);
  });
}

}  // namespace tobra::concepts::lq26a_detail
