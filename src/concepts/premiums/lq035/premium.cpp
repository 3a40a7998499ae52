// LQ035, PAGARPRIMA: which share of the premium the vacation earns (the day divisor), the salary
// base, and the premium type that combines them; then the additional amount and the minimum.
#include <algorithm>
#include <string>

#include "concepts/common/switches.h"
#include "concepts/premiums/lq035/lq035_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/days.h"
#include "platform/veks/rates.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq035_detail {

using rt::numberText;

// Works out the vacation premium in a fixed order, each step relying on fields the earlier ones
// filled. The calendar and the premium year are settled first, because both the day divisor and
// the salary base read them. The divisor leaves its share in wDivVac_d and the salary base leaves
// w_sal_HR_d and FACTORAUS_d; premiumType then combines these into GLO.W_VLR_LIQ and
// GLO.W_HRS_LIQ. A false return at any step ends the call there, so later amounts are not added.
void Lq035Module::PAGARPRIMA() {
  // What the call held before the premium (a reported or carried-in value).
  heldBeforeTables = GLO.W_VLR_LIQ;
  const std::string type = switchCode(rt::trim(TBC.TP_PRIMA.raw()));
  // 1.
  if (type == "AH") {
    // The savings refund ends here, so it needs neither vacation days nor a salary base, and gets
    // no additional amount or minimum.
    AHORRO();
    return;
  }
  // 2.
  TBC.DIAS_VAC = positiveOr(vars.number("Dias_Vac"), GLO.DIAS_VAC);
  // Several divisor codes divide by DIAS_VAC, so a count of zero or less has to stop before
  // dayDivisor.
  if (TBC.DIAS_VAC <= 0) {
    debug([] {
      return " No liquidado por Dias de vacaciones   No Indicada en la Clase de Nomina ni en la "
             "variable Dias_Vac";
    });
    return;
  }
  // 3.
  TBC.TIPCLD = orWhenBlank(rt::left(vars.asRead("TipCld"), 1), NOM.CALENDARIO.raw());
  TBC.DIASLRPRM = vars.whole("DiaSlrPrm");
  // After this default the premium year is above zero, which the absence factor needs because it
  // divides by it.
  if (TBC.DIASLRPRM <= 0) TBC.DIASLRPRM = TBC.TIPCLD.raw() == "C" ? 360 : 365;
  // 4.
  wDivVac_d = 1;
  // The share starts at 1 and dayDivisor may leave it alone, for an unknown code for instance, so
  // 1 means the full premium. A share of 0 does not stop the call.
  if (!dayDivisor()) return;
  debug([&] { return " wDivVac$ " + numberText(wDivVac_d); });
  // 5.
  if (!salaryBase()) return;
  // 6. A type that stops for missing configuration returns from here with the value unchanged:
  // neither the additional amount nor the minimum is paid on it.
  if (!premiumType() || guard.blocked()) return;
  // 7.
  const double additional = vars.hundredths("VlrAdic");
  // Added before the minimum is tested, so the additional amount counts towards reaching it.
  if (additional > 0) GLO.W_VLR_LIQ += additional;
  // 8.
  double minimum = vars.number("TopeMin");
  if (minimum > 0) {
    // Under NP and PV the minimum shrinks or grows with the share: a minimum of 100,000 with a
    // share of 0.5 becomes 50,000. Under other divisors it applies whole.
    const std::string divisor = switchCode(rt::trim(TBC.DIVISOR.raw()));
    if (divisor == "NP" || divisor == "PV") minimum = minimum * wDivVac_d;
    if (GLO.W_VLR_LIQ <= minimum) GLO.W_VLR_LIQ = minimum;
  }
  debug([&] {
    return " Tp_Prima " + type + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ) +
           " GLO:W_HRS_LIQ " + numberText(GLO.W_HRS_LIQ);
  });
}

// Turns the "Divisor" code into wDivVac_d. Returning false is kept for a blank grouping, a zero
// divisor caught by the guard or a blocked read; an unknown code returns true and leaves the share
// at 1.
bool Lq035Module::dayDivisor() {
  TBC.DIVISOR = rt::left(vars.asRead("Divisor"), 4);
  const std::string pagSolDis = rt::left(vars.asRead("PagSolDis"), 5);
  const std::string divisor = switchCode(rt::trim(TBC.DIVISOR.raw()));
  const bool inMoney = GLO.IND_DINERO.raw() == "1";
  const double premiumDays = TBC.DIAS_PRIMA;
  if (divisor == "P") {
    // With "S" the days paid in money are taken off when the call is for money: 15 days less 7 in
    // money over a premium of 15 gives 8/15. Without "S" the same call gives 7/15.
    if (switchCode(rt::trim(pagSolDis)) == "S") {
      const double days = std::max(0.0, inMoney ? GLO.DIAS_VR - GLO.DIAS_DIN : GLO.DIAS_VR);
      wDivVac_d = days / premiumDays;
    } else {
      wDivVac_d = (inMoney ? GLO.DIAS_DIN : GLO.DIAS_VR) / premiumDays;
    }
  } else if (divisor == "PV" || divisor == "CS") {
    // While the money days are fewer than the vacation days, the share uses the whole DIAS_VR,
    // whichever way the call is paid: 10 of 15 gives 0.67.
    if (GLO.DIAS_DIN < GLO.DIAS_VR)
      wDivVac_d = GLO.DIAS_VR / TBC.DIAS_VAC;
    else
      wDivVac_d = (inMoney ? GLO.DIAS_DIN : GLO.DIAS_VR) / TBC.DIAS_VAC;
  } else if (divisor == "PH") {
    const std::string grouping = MOD.INDDINERO.raw() == "1"
                                     ? rt::left(vars.asRead("AgrupCptDin", "AG", "AG"), 4)
                                     : rt::left(vars.asRead("AgrupCptVac", "AG", "AG"), 4);
    if (rt::isBlank(grouping)) return false;
    if (!guard.divisible(TNM.HRS_DIA, "TNM:HRS_DIA")) return false;
    // The grouping's total is divided by the hours of a day to become days, then by DIAS_VAC to
    // become a share.
    wDivVac_d = veks::O_BASELQ(grouping, EMP.EMPLEADO.raw(), 1, GLO.WSUMAJU) / TNM.HRS_DIA /
                TBC.DIAS_VAC;
  } else if (divisor == "AN" || divisor == "PT") {
    // Start of the premium year that ends at the vacation's initial date, stepped back by the same
    // calendar the day counts use.
    const Day start = TBC.TIPCLD.raw() == "C"
                          ? veks::O_FCHCOMERCIAL(GLO.F_INICIAL, TBC.DIASLRPRM, "-")
                          : GLO.F_INICIAL - TBC.DIASLRPRM;
    debug([&] { return " Ver Antiguedad del " + rt::dayText(start); });
    // Only an employee whose seniority begins after that start is prorated; one who began on the
    // start date itself keeps the share of 1.
    if (start < EMP.F_ANTIGUEDAD) {
      ANTIGUEDAD();
      const double fullYear = [&] {
        const double d = vars.number("Dias_Max");
        return d > 0 ? d : (switchCode(TBC.TIPCLD.raw()) == "C" ? 360.0 : 365.0);
      }();
      // With 180 days of seniority and a 360-day year the share is 0.5.
      wDivVac_d = DiasAntg_d / fullYear;
    }
  } else if (divisor == "NP") {
    wDivVac_d = MOD.NVACTOM;
  } else if (divisor == "ESP") {
    wDivVac_d = MOD.VACESP / TBC.DIAS_VAC;
  } else if (divisor == "ESP2") {
    wDivVac_d = MOD.VACPCOM > 0 ? 1 : 0;
  } else if (divisor == "ESP3") {
    wDivVac_d = MOD.VACESP > 0 && MOD.NVACTOM > 0 ? 1 : 0;
  } else if (divisor == "FCAU") {
    // RESTADIASCAUSACION reads VAC and may block the guard, so its total is used only after that
    // check. With 12 ordinary days counted, 15 vacation days and a premium of 15, the share is
    // 12/15 = 0.8.
    RESTADIASCAUSACION();
    if (guard.blocked()) return false;
    wDivVac_d = std::max(0.0, std::min(DiasReal_d, GLO.DIAS_VR) / premiumDays);
  } else if (divisor == "FC") {
    wDivVac_d = MOD.VACEXTCUMP == 1 && MOD.DIASVACEXT > 0 ? MOD.DIASVACEXT / premiumDays : 1;
  }
  return true;
}

void Lq035Module::ANTIGUEDAD() {
  DiasAntg_d = daysBothCounted(EMP.F_ANTIGUEDAD, GLO.F_FINAL, TBC.TIPCLD.raw() == "C");
  debug([&] { return " DiasAntg$ " + numberText(DiasAntg_d); });
}

// Adds up in DiasReal_d the ordinary days of the employee's vacations in state "1". The total
// restarts at zero on each call because NORMALES only adds to it.
void Lq035Module::RESTADIASCAUSACION() {
  DiasReal_d = 0;
  FILTRADO = "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = " + veks::FNSQLFMT(EMP.EMPLEADO.raw()) +
             " ORDER BY VAC.ANO,VAC.CNS";
  if (!send("VAC", FILTRADO, VAC.sql(FILTRADO) == data::kNoError)) return;
  while (nextRow("VAC", VAC.next())) {
    if (VAC.ESTADO.raw() != "1") continue;
    // The limit is the planned date one year on, and is itself excluded: planned for 10 March
    // 2023, a departure on 9 March 2024 counts and one on 10 March 2024 does not.
    F_CUMP = rt::date(rt::monthOf(VAC.F_SAL_P), rt::dayOf(VAC.F_SAL_P),
                      rt::yearOf(VAC.F_SAL_P) + 1);
    // Only a vacation taken within a year of its planned date counts its days.
    if (VAC.F_SAL_R < F_CUMP) NORMALES();
  }
  debug([&] { return " DiasReal$ " + numberText(DiasReal_d); });
}

// Tests each day of the current VAC row against the ordinary day class. The return date is left
// out, so leaving on the 1st and returning on the 8th tests seven days.
void Lq035Module::NORMALES() {
  const std::string ordinary = rt::trim(VSY.CLASE_DIA.raw());
  for (Day day = VAC.F_SAL_R; day <= VAC.F_REG_R - 1; ++day)
    if (rt::trim(veks::O_TOMTIP(day)) == ordinary) DiasReal_d += 1;
}

bool Lq035Module::premiumType() {
  const std::string type = switchCode(rt::trim(TBC.TP_PRIMA.raw()));
  const double days = TBC.DIAS_PRIMA;
  const double hoursADay = TNM.HRS_DIA;
  if (type == "V") {
    GLO.W_VLR_LIQ += days;
    VERTABLANTG();
  } else if (type == "P") {
    // Here the premium days act as a percentage of the period's salary: 10 an hour, 8 hours, 15
    // days and 50 give 600. Neither the vacation share nor the absence factor enters.
    GLO.W_VLR_LIQ += w_sal_HR_d * hoursADay * TNM.DIAS_P * days / 100;
    GLO.W_HRS_LIQ = days / 100 * hoursADay;
  } else if (type == "D") {
    const double factor = positiveOr(vars.hundredths("FactPago"), 1.0);
    // An hourly 10, 8 hours, a share of 0.5 and 15 premium days, with both factors at 1, give 600,
    // and the hours below come to 60.
    GLO.W_VLR_LIQ += w_sal_HR_d * hoursADay * wDivVac_d * days * FACTORAUS_d * factor;
    GLO.W_HRS_LIQ = wDivVac_d * days * FACTORAUS_d * hoursADay * factor;
  } else if (type == "MP") {
    // Assigned, not added: the monthly salary times the share replaces whatever value the call
    // already held.
    GLO.W_VLR_LIQ = w_sal_HR_d * TNM.HORS_POR_MES * wDivVac_d;
    GLO.W_HRS_LIQ = wDivVac_d * days * hoursADay;
  } else if (type == "T" || type == "CS") {
    VERTABLANTG();
  } else if (type == "I") {
    TABIMP();
  } else if (type == "VC") {
    const std::int32_t agreement = vars.whole("FechaConv");
    const double first = vars.number("VLR1"), next = vars.number("VLR2");
    // All three variables must be set, even though a given year uses just one of the amounts.
    if (agreement <= 0 || first <= 0 || next <= 0) return false;
    const int year = rt::toInt(GLO.ANO.raw());
    // An agreement dated 2022 pays VLR1 in 2022 and VLR2 in 2023. In other years nothing is added,
    // yet the type still succeeds, so the additional amount and the minimum apply.
    if (rt::yearOf(agreement) == year) {
      GLO.W_VLR_LIQ += first * wDivVac_d;
      GLO.W_HRS_LIQ = 0;
    } else if (rt::yearOf(agreement) + 1 == year) {
      GLO.W_VLR_LIQ += next * wDivVac_d;
      GLO.W_HRS_LIQ = 0;
    }
  } else if (type == "VU") {
    const double amount = vars.number("Vlr_Prim");
    if (amount <= 0) return false;
    GLO.W_VLR_LIQ += amount * wDivVac_d;
    GLO.W_HRS_LIQ = wDivVac_d * days * FACTORAUS_d * hoursADay;
  } else if (type == "RS") {
    const std::string table = rt::left(vars.asRead("TABLAIMP"), 10);
    if (rt::isBlank(table)) return false;
    SALARIOMES = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
    if (!guard.divisible(VSY.SAL_MIN_LEGA, "VSY:SAL_MIN_LEGA")) return false;
    // The table is searched by salary expressed in legal minimum salaries: 3,000 against a minimum
    // of 1,000 looks up 3.
    SALMIN_d = SALARIOMES / VSY.SAL_MIN_LEGA;
    if (veks::O_TABIMP(table, SALMIN_d) == 0) {
      debug([&] {
        return rt::trim(table) + " No liquidado por Valor de Tabla de Impuestos " +
               " no encontrado " + numberText(SALARIOMES);
      });
      return false;
    }
    // Read from the TIM row after the lookup has succeeded, so nothing that moves TIM may come
    // between them.
    const double amount = TIM.VAR_IMP_01;
    if (amount <= 0) return false;
    GLO.W_VLR_LIQ += amount * wDivVac_d;
    GLO.W_HRS_LIQ = wDivVac_d * days * FACTORAUS_d * hoursADay;
  }
  // An unrecognised type also ends here: it adds nothing but still lets the later steps run.
  return true;
}

}  // namespace tobra::concepts::lq035_detail
