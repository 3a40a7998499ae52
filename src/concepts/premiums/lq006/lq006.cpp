// LQ006, the vacation premium by days: the procedure, LIQUIDAR (the gates and the premium type),
// VERSIPAGAPRIMA/VERVACACIONES, CTL_PRIM and PAG_TBL (type "V"), TIPO_PROM, SALPROM and IGUAL
// (type "D") with BUSCARCRS and CTL_HOSRAS, and the posting.
#include "concepts/premiums/lq006/lq006.h"

#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/integral_salary.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "concepts/common/reported_values.h"
#include "concepts/common/seniority_class.h"
#include "concepts/common/switches.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/occupations.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/replacements.h"
#include "platform/data/tables/seniority.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/runtime/ui.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"
#include "platform/veks/lookups.h"
#include "platform/veks/novelties.h"
#include "platform/veks/seniority.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts {

namespace {

using rt::numberText;

// Calculates the vacation premium for the current employee and posts it when it is above 0.
// LIQUIDAR applies the gates, lets VERSIPAGAPRIMA settle whether the premium is payable, and then
// branches on the premium type: an amount with an optional seniority table, a percentage of
// salary, or days paid in hours. The days branch goes through TIPO_PROM to IGUAL, which may
// replace the hourly salary in wSalHr before multiplying it by the hours. Methods share state
// through members and the GLO record, and a blocked guard keeps the result from being posted.
class Lq006Module {
 public:
  Lq006Module() : vars(rt::trim(GLO.TAB_C.Concepto.raw())) {}

  void run() {
    GLO.W_VLR_LIQ = 0;
    const std::int32_t reported = veks::O_NOVREP(GLO.TAB_C.Concepto.raw());
    startFromCarriedAndReported(reported);
    if (reported == 0) LIQUIDAR();
    debug([] { return " GLO:w_Vlr_Liq " + numberText(GLO.W_VLR_LIQ); });
    if (GLO.W_VLR_LIQ > 0 && guard.mayPost()) MVTLIQ();
  }

 private:
  // Takes a function, not a string, so that the text is built only when Debug is on. DEBUG stays 0
  // until LIQUIDAR reads it, so a run that skips LIQUIDAR writes none of these rows.
  void debug(const std::function<std::string()>& line) const {
    if (DEBUG != 0) data::trace(line());
  }
  std::string who() const {
    return " Empleado " + EMP.EMPLEADO.trim() + " Concepto " + rt::trim(GLO.TAB_C.Concepto.raw());
  }
  // A report for the user: a message box on the desktop, the trace under the web front.
  void report(const std::string& text) const {
    if (webMode()) {
      data::trace(text + who());
    } else {
      rt::hostUi().messageBox(text, "LQ006", rt::Icon::Exclamation, rt::ButtonOk, rt::ButtonOk);
    }
  }
  // False stands both for the end of the rows and for a failed read, so callers look at
  // guard.blocked() after their loops.
  bool nextRow(const char* table, int rc) { return rowCame(rc, table, guard); }

  void LIQUIDAR() {
    // 1.
    const std::string npag = rt::left(vars.asRead("Npag"), 1);
    PROMEDIO = rt::left(vars.asRead("Promedio"), 4);
    DEBUG = vars.byte("Debug");
    const std::int32_t topeMin = vars.whole("topeMin");
    if (npag == "S") {
      debug([&] { return " Concepto no Liquidado  por " + npag; });
      return;
    }
    // 2. An integral salary only with "Pm2Ps3" "I".
    pagaPrim = GLO.W_PRIMA_V;
    // Clearing pagaPrim here is final, because VERSIPAGAPRIMA returns at once when it finds 0.
    if (earnsIntegralSalary() && rt::left(vars.asRead("Pm2Ps3"), 1) != "I")
      pagaPrim = 0;
    // 3.
    if (topeMin > 0 && !(GLO.DIAS_VR > 0 && GLO.DIAS_VR >= topeMin)) return;
    // 4.
    VERSIPAGAPRIMA();
    if (pagaPrim == 0) {
      debug([&] {
        return " No liquidado por loc:pagaPrim = " + std::to_string(pagaPrim) +
               " GLO:w_Prima_V " + std::to_string(GLO.W_PRIMA_V);
      });
      return;
    }
    // 5.
    diasVac = vars.whole("Dias_Vac");
    // Without a positive variable the vacation days of the payroll data apply, cut to whole days;
    // IGUAL divides by this number in its proportional form.
    if (diasVac <= 0) diasVac = static_cast<std::int32_t>(rt::truncWhole(GLO.DIAS_VAC));
    wFct = veks::O_FACTOR(EMP.JORNADA.raw());
    // Only IGUAL sets the hours, so the other premium types post without hours from an earlier
    // concept.
    GLO.W_HRS_LIQ = 0;
    // 6. The payroll class first, the concept's variables when it gives none.
    std::string type = GLO.TP_PRIM.raw();
    if (rt::isBlank(type)) type = rt::left(vars.asRead("Tp_Prima", VariableKind::Plain, 1), 4);
    if (rt::isBlank(type)) {
      debug([] {
        return " No liquidado por Tipo de Prima   No Indicada en la Clase de Nomina ni en la "
               "variable Tp_Prima";
      });
      return;
    }
    // 7.
    premiumDays = GLO.PRIM_VAC;
    // The payroll class wins here as well; the variable is read only when the class gives no
    // positive figure.
    if (premiumDays <= 0)
      premiumDays = rt::toNumber(rt::trim(vars.asRead("Dias_Prima", VariableKind::Plain, 1)));
    if (premiumDays <= 0) {
      debug([] {
        return " No liquidado por Dias de Prima   No Indicada en la Clase de Nomina ni en la "
               "variable Dias_Prima";
      });
      return;
    }
    // 8.
    const std::string code = rt::rtrim(type);
    if (code == "V") {
      // For type "V" premiumDays is a sum of money and is added as it stands.
      GLO.W_VLR_LIQ += premiumDays;
      const std::string table = rt::left(vars.asRead("Tbl_antg"), 4);
      // Without a seniority table the fixed amount is the whole premium, and the vacation records
      // are not checked.
      if (rt::isBlank(table)) return;
      // The look-up in CTL_PRIM works with this global class, so it must be set before the call.
      GLO.CLASE_ANTG = rt::left(rt::trim(table), 2);
      CTL_PRIM();
      if (rowFound > 0) PAG_TBL();
    } else if (code == "P") {
      // Here premiumDays is a percentage: an hourly salary of 10, 8 hours, 30 days and 50 percent
      // give 10 * 8 * 30 * 50 / 100 = 1,200.
      GLO.W_VLR_LIQ += GLO.W_SALH_ACT * TNM.HRS_DIA * TNM.DIAS_P * premiumDays / 100;
    } else if (code == "D") {
      // Starting value for the days branch; IGUAL keeps it where no average takes its place.
      wSalHr = GLO.W_SALH_ACT * wFct;
      wDivVac = 1;
      TIPO_PROM();
    }
  }

  void VERSIPAGAPRIMA() {
    if (pagaPrim == 0) return;
    pm1Ps1 = rt::left(vars.asRead("Pm1Ps1"), 1);
    pm1Ps2 = rt::left(vars.asRead("Pm1Ps2"), 1);
    // With "R" the mark from the payroll data is not enough: the premium is cleared and must be
    // earned again through VERVACACIONES. With other codes the mark stands whatever the test
    // returns.
    if (pm1Ps1 == "R") pagaPrim = 0;
    if (GLO.W_VAC == 9) {
      // Several spells: one that passes the test is enough.
      int passed = 0;
      veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
        if (VERVACACIONES() != 0) ++passed;
      });
      if (passed > 0) pagaPrim = 1;
    } else if (VERVACACIONES() == 1) {
      pagaPrim = 1;
    }
    debug([&] {
      return " PAGAPRIMA$ " + std::to_string(pagaPrim) + " GLO:W_VAC " +
             std::to_string(GLO.W_VAC) + " GLO:F_REG_R " + rt::dayText(GLO.F_REG_R) +
             " GLO:F_INICIAL " + rt::dayText(GLO.F_INICIAL) + " GLO:F_FINAL " +
             rt::dayText(GLO.F_FINAL);
    });
  }

  // Returns 1 on either of two grounds: with "R", the return date F_REG_R falls within the period,
  // both ends included; or a "D" in Pm1Ps1 or Pm1Ps2 goes with vacation paid in money.
  int VERVACACIONES() const {
    int result = 0;
    if (pm1Ps1 == "R" && GLO.F_INICIAL <= GLO.F_REG_R && GLO.F_REG_R <= GLO.F_FINAL) result = 1;
    if (result == 0 && (pm1Ps1 == "D" || pm1Ps2 == "D") && GLO.IND_DINERO.raw() == "1")
      result = 1;
    return result;
  }

  void CTL_PRIM() {
    // 1.
    const std::int32_t daysPerYear = positiveOr(vars.whole("Dias_antg"), 365);
    // A result of 0 means that no row of the seniority table applies, and LIQUIDAR then skips
    // PAG_TBL.
    rowFound = veks::O_TBANTG(GLO.F_FINAL, EMP.F_ANTIGUEDAD, daysPerYear);
    // 2. The premium stands only with a vacation record still to take in time.
    const std::string statement = "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = " +
                                  veks::FNSQLFMT(EMP.EMPLEADO.raw()) + " ORDER BY VAC.ANO,VAC.CNS";
    if (VAC.sql(statement) != data::kNoError) {
      guard.statementRefused("VAC", statement);
      return;
    }
    bool qualifies = false;
    // One record is enough: DIAS_T at 0 or below, together with "1" in either ESTADO or
    // IND_DINERO.
    while (nextRow("VAC", VAC.next()))
      if (VAC.DIAS_T <= 0 && (VAC.ESTADO.raw() == "1" || VAC.IND_DINERO.raw() == "1"))
        qualifies = true;
    if (guard.blocked()) return;
    if (!qualifies) {
      rowFound = 0;
      // This also removes the fixed amount LIQUIDAR had already added, so without a qualifying
      // record the whole premium is lost and not just the table's part.
      GLO.W_VLR_LIQ = 0;
    }
    debug([&] { return " Tabla Antiguedad " + std::to_string(rowFound); });
  }

  // Reads the current TAG record, so it must follow a successful look-up in CTL_PRIM. With a value
  // of 15, an hourly salary of 10, 8 hours and 30 days, "V" adds 15, "P" adds 360 and "D" adds
  // 1,200.
  void PAG_TBL() {
    const std::string type = rt::rtrim(TAG.TP_PRIM.raw());
    const double T = TAG.VAR_ANTG_01;
    if (type == "V") GLO.W_VLR_LIQ += T;
    else if (type == "P") GLO.W_VLR_LIQ += T / 100 * GLO.W_SALH_ACT * TNM.HRS_DIA * TNM.DIAS_P;
    else if (type == "D") GLO.W_VLR_LIQ += GLO.W_SALH_ACT * TNM.HRS_DIA * T;
  }

  void TIPO_PROM() {
    if (switchCode(rt::trim(PROMEDIO)) == "S") {
      // SALPROM: the current hourly salary, without hours.
      GLO.W_VLR_LIQ += wSalHr * TNM.HRS_DIA * wDivVac * premiumDays;
    } else {
      IGUAL();
    }
  }

  // Settles the hourly salary first, then the hours, and multiplies them at the end. An early
  // return on a blocked guard or missing hours leaves the premium of this branch out.
  void IGUAL() {
    // 1.
    const std::int32_t periods = vars.whole("Vlr_1");
    if (rt::left(vars.asRead("Pm1Ps4"), 1) == "R") {
      // Must come before the averages: it resets wSalHr, which method "B" compares with and method
      // "S" builds on.
      BUSCARCRS();
      if (guard.blocked()) return;
    }
    // 2.
    const std::string valueGrouping = rt::left(vars.asRead("Agrup_Cpt_AC", VariableKind::Grouping), 4);
    const std::string hoursGrouping = rt::left(vars.asRead("Agrup_Cpt_AH", VariableKind::Grouping), 4);
    const std::string method = rt::left(vars.asRead("Pm2Ps1"), 1);
    // 3. The window: the periods before the current one.
    const rt::Day end = static_cast<rt::Day>(rt::truncWhole(GLO.F_FINAL - TNM.DIAS_P));
    // With F_FINAL on 30 June, periods of 15 days and Vlr_1 at 4, the window runs from 16 April to
    // 15 June.
    rt::Day start = static_cast<rt::Day>(rt::truncWhole(end - periods * TNM.DIAS_P));
    if (start < EMP.F_ANTIGUEDAD) start = EMP.F_ANTIGUEDAD;
    // Every average uses this one window; mode 0 is used for amounts and mode 1 for hours.
    const auto sum = [&](const std::string& grouping, int mode) {
      return veks::O_SALPRO(grouping, EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(), EMP.CLASE_NOM.raw(),
                            start, end, mode);
    };
    debug([&] { return " F_Ini$ " + rt::dayText(start) + " F_Fin$ " + rt::dayText(end); });
    if (method == "B") {
      // 4.
      double value = sum(valueGrouping, 0);
      if (value > 0) {
        value += sum(hoursGrouping, 0);
        const double hours = sum(hoursGrouping, 1);
        if (hours > 0) {
          const double average = value / hours * wFct;
          // Method "B" can only raise the salary. Values of 200 and 1,000 over 100 hours with a
          // factor of 1 give 12, which replaces 10 but would not replace 13.
          if (average > wSalHr) wSalHr = average;
        }
        debug([&] { return " VlrExt$ " + numberText(value) + " HrsOrd$ " + numberText(hours); });
      }
    } else if (!rt::isBlank(valueGrouping)) {
      // 5.
      const double value = sum(valueGrouping, 0);
      if (method == "S") {
        const double hours = sum(rt::left(vars.asRead("Agrup_Cpt_BH", VariableKind::Grouping), 4), 1);
        // Without hours the variable part counts as 0, which avoids the division and keeps the
        // rest of the calculation.
        const double perHour = hours > 0 ? value / hours : 0;
        double reportedPerHour = 0;
        if (vars.byte("N_Var_Trab") > 0) {
          if (!guard.divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return;
          reportedPerHour =
              rt::toNumber(rt::trim(veks::O_VAREMP(EMP.EMPLEADO.raw(), "N_Var_Trab", 0))) /
              TNM.HORS_POR_MES;
        }
        // Method "S" adds a twelfth of the fixed part and then the variable part: a salary of 12,
        // nothing reported and 2 per hour give 12 + 1 + 2 = 15. The variable part does not enter
        // the twelfth.
        const double twelfth = (wSalHr + reportedPerHour) / 12;
        wSalHr = wSalHr + reportedPerHour + twelfth + perHour;
        debug([&] {
          return " VlrPrm$ " + numberText(value) + " HraPrm$ " + numberText(hours) + " VlrRep$ " +
                 numberText(reportedPerHour);
        });
      } else if (method == "A") {
        if (!rt::isBlank(hoursGrouping)) {
          const double hours = sum(hoursGrouping, 1);
          // An average per hour cannot be formed, so the user is told and nothing is added for the
          // days.
          if (hours <= 0) {
            report(rt::left(hoursGrouping, 4) + " No contiene Horas");
            return;
          }
          // Unlike method "B", this replaces the current salary even when the average is lower.
          wSalHr = value / hours;
        }
      } else if (periods > 0) {
        if (!guard.divisible(periods * TNM.DIAS_P * TNM.HRS_DIA, "Vlr_1 x TNM:DIAS_P x TNM:HRS_DIA"))
          return;
        // The divisor is the nominal hours of all periods: 4 periods of 15 days and 8 hours are
        // 480, so 4,800 gives 10 per hour. It is not reduced when the window was shortened by the
        // seniority date.
        wSalHr = value / (periods * TNM.DIAS_P * TNM.HRS_DIA);
      } else {
        report("Falta el Numero de Periodos en VALOR_1");
      }
    }
    // 6.
    double dayCount = premiumDays;
    if (rt::left(vars.asRead("Pm1Ps3"), 1) == "P") {
      if (!guard.divisible(diasVac, "Dias_Vac")) return;
      const double days = GLO.IND_DINERO.raw() == "1" ? GLO.DIAS_DIN : GLO.DIAS_VR;
      // Shares the premium out over the vacation days: 10 days out of 15 with 30 premium days give
      // 20. The premium days are now inside wDivVac, so dayCount drops to 1 to avoid counting them
      // twice.
      wDivVac = days * premiumDays / diasVac;
      dayCount = 1;
    }
    // 7.
    const std::int32_t added = vars.whole("Vlr_2");
    // Vlr_2 is a flat sum of money, added outside the hours and untouched by the deduction below.
    if (added > 0) GLO.W_VLR_LIQ += added;
    // 8. The hours, less those already paid in the leave year, never below 0.
    double hours = TNM.HRS_DIA * wDivVac * dayCount;
    const double paid = CTL_HOSRAS();
    // 8 hours for 15 days make 120; with 40 already paid 80 remain, and with 130 paid the result
    // is 0, not -10.
    hours = hours > paid ? hours - paid : 0;
    GLO.W_HRS_LIQ = hours;
    // 9.
    GLO.W_VLR_LIQ += wSalHr * hours;
    debug([&] {
      return " w_Sal_Hr$ " + numberText(wSalHr) + " wFct$ " + numberText(wFct) + " wDivVac$ " +
             numberText(wDivVac) + " hRS_ctl$ " + numberText(paid);
    });
  }

  // Sums the hours accumulated in the calendar year of F_SAL_R, from 1 January to 31 December. A
  // blank Agrup_CtlAcu turns the deduction off.
  double CTL_HOSRAS() const {
    const std::string grouping = rt::left(vars.asRead("Agrup_CtlAcu"), 20);
    if (rt::isBlank(grouping)) return 0;
    const int year = rt::yearOf(GLO.F_SAL_R);
    return veks::O_SALPRO(grouping, EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(), EMP.CLASE_NOM.raw(),
                          rt::date(1, 1, year), rt::date(12, 31, year), 1);
  }

  // Sets wSalHr from the posts the employee has replaced, provided the union relation matches and
  // the replaced days reach the minimum. A different relation leaves wSalHr as it was.
  void BUSCARCRS() {
    const std::string relation = EMP.REL_SINDICAL.raw();
    // 1.
    if (rt::trim(rt::left(vars.asRead("Rel_Sindical", "RS", relation), 1)) != rt::trim(relation))
      return;
    // 2.
    const double minimumDays = rt::toInt(rt::trim(vars.asRead("Dias_Minimos", "RS", relation)));
    // The comparison is made in monthly salaries, so the current hourly salary is scaled up first;
    // it is the floor for the search.
    double best = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
    double replacedDays = 0;
    // 3.
    const std::string statement = "SELECT * FROM REE  WHERE  REE.EMPLEADO = " +
                                  veks::FNSQLFMT(EMP.EMPLEADO.raw()) + " ORDER BY REE.F_INI";
    if (REE.sql(statement) != data::kNoError) {
      guard.statementRefused("REE", statement);
      return;
    }
    while (nextRow("REE", REE.next())) {
      // The rows come in order of start date, so the first replacement that begins after F_SAL_R
      // ends the search.
      if (REE.F_INI > GLO.F_SAL_R) break;
      OFI.clear();
      OFI.OFICIO = REE.OFICIO_R.raw();
      int rc = OFI.get(OFI.OFILLAVE);
      if (rc != data::kNoError) {
        // A post that is not found goes on with a cleared record; only a real read error is handed
        // to the guard.
        if (rc != data::kRecordNotFound) nextRow("OFI", rc);
        OFI.clear();
      }
      OSA.clear();
      OSA.OFICIO = REE.OFICIO_R.raw();
      // The relation is part of the salary key only for posts indexed by it; for others DATOINDICE
      // keeps its cleared value.
      if (rt::upper(rt::trim(OFI.INDICEOSA.raw())) == "REL_SINDICAL") OSA.DATOINDICE = relation;
      rc = OSA.get(OSA.OSALLAVE);
      if (rc == data::kNoError) {
        if (OSA.SAL_MES > best) best = OSA.SAL_MES;
      } else if (rc != data::kRecordNotFound) {
        nextRow("OSA", rc);
      }
      // Both end days count: the 1st to the 30th is 30 days.
      replacedDays += REE.F_FIN - REE.F_INI + 1;
    }
    if (guard.blocked()) return;
    // 4.
    if (replacedDays >= minimumDays) {
      if (!guard.divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return;
      wSalHr = best / TNM.HORS_POR_MES;
      // Back in hourly terms, 2,400 a month over 240 hours gives 10; the current hourly salary
      // still wins if it is higher.
      if (GLO.W_SALH_ACT > wSalHr) wSalHr = GLO.W_SALH_ACT;
    } else {
      wSalHr = GLO.W_SALH_ACT;
    }
  }

  ConceptVariables vars;
  PostingGuard guard{"LQ006"};
  std::uint8_t DEBUG = 0;
  std::string PROMEDIO;
  std::string pm1Ps1, pm1Ps2;
  std::uint8_t pagaPrim = 0;  // loc:pagaPrim
  std::int32_t diasVac = 0;
  // Its unit depends on the premium type: money for "V", a percentage for "P", days for "D".
  double premiumDays = 0;
  double wFct = 0;            // wFct$
  double wSalHr = 0;          // w_Sal_Hr$
  double wDivVac = 1;         // wDivVac$
  std::uint8_t rowFound = 0;  // the seniority-table result
};

}  // namespace

void LQ006() {
  // Declared before the procedure, so it is built before and destroyed after it; the procedure
  // overwrites GLO.CLASE_ANTG for type "V".
  const SeniorityClassKept seniorityClass;
  Lq006Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
