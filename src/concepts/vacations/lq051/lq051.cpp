// LQ051, the vacation time pay with average and savings refund. The values carried in and
// reported for the concept are the starting result; without reported values the vacation hours
// of the employee's spells are valued at the hourly salary plus the average of the window
// before the vacation. Once vacation hours were valued, the savings of the configured savings
// concept are refunded under the refund concept of their class, with interest on a year of 360
// days.
#include "concepts/vacations/lq051/lq051.h"

#include <cstdint>
#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/entry_restore.h"
#include "concepts/common/integral_salary.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "concepts/common/reported_values.h"
#include "concepts/common/vacation_savings.h"
#include "concepts/common/vacation_spell_days.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/factor.h"
#include "platform/veks/messages.h"
#include "platform/veks/novelties.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts {

namespace {

using rt::Day;
using rt::numberText;
using rt::Text;

// The concept variables of LQ051 (its group of TBC: fields), cleared at every call.
struct GRPTBC_Lq051 {
  Text<4> AGRUP_CPT_AC;     // "Agrup_Cpt_AC" (kind "Ag"), as read: the grouping averaged
  Text<4> CAMPO_1;          // "Campo_1", as read: the savings concept of the plans refunded
  Text<4> CAMPO_2;          // "Campo_2", as read: the interest concept
  Text<1> PM1PS1;           // "Pm1Ps1", first character: "R" the union-relation condition
  Text<1> PM1PS2;           // "Pm1Ps2", first character: "D" the days paid in money
  Text<1> PM1PS3;           // "Pm1Ps3", first character: "P" the window ends before the period
  std::int32_t VLR_1 = 0;   // "Vlr_1": days of the average window
  Text<1> SINFACPRES;       // "SinFacPres", first character: "S" no benefit factor
  std::uint8_t DEBUG = 0;   // "Debug": trace rows
  Text<4> MNJFEB;           // "MnjFeb": "S" the February rule
};

std::string firstCharacter(const std::string& text) { return text.substr(0, 1); }

class Lq051Module {
 public:
  void run();

  void LIQUIDAR();
  void VER_VAC();
  void VERVACACIONES();
  void FEBRERO();
  void MVTLIQ();
  void FONDOAHORRO();
  void debug(const std::function<std::string()>& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }

  GRPTBC_Lq051 TBC;
  Text<20> CRS_REL_SINDICAL;  // "Rel_Sindical" (kind "RS", the employee's union relation)
  ConceptVariables vars{rt::trim(GLO.TAB_C.Concepto.raw())};  // the concept's own, whatever
                                                             // the entry names later
  PostingGuard guard{"LQ051"};
  std::int32_t W_REP_n = 0;   // values reported for the concept
  std::int32_t FNDV_n = 0;    // 1 once vacation hours were valued
  std::int32_t Seguir_n = 0;  // 0 nothing to pay, 1 vacation in time, 2 in money
  std::int32_t kind_n = 0;    // the kind of the spell being counted, and the last one found
  std::int32_t lastKind_n = 0;
  std::int32_t sumdia_n = 0;  // February extra days
  double Fact_d = 0;
  double Horasvac_d = 0;
};

void Lq051Module::run() {
  // 1.
  TBC.AGRUP_CPT_AC = vars.asRead("Agrup_Cpt_AC", VariableKind::Grouping);
  TBC.CAMPO_1 = vars.asRead("Campo_1");
  TBC.CAMPO_2 = vars.asRead("Campo_2");
  TBC.VLR_1 = vars.whole("Vlr_1");
  TBC.SINFACPRES = firstCharacter(vars.asRead("SinFacPres"));
  TBC.DEBUG = vars.byte("Debug");
  TBC.MNJFEB = vars.code("MnjFeb");
  CRS_REL_SINDICAL = vars.asRead("Rel_Sindical", "RS", EMP.REL_SINDICAL.trim());
  FNDV_n = 0;
  GLO.W_VLR_LIQ = 0;
  // 2. The carried-in value is the starting result; the reported values are added to it.
  W_REP_n = veks::O_NOVREP(vars.conceptCode());
  startFromCarriedAndReported(W_REP_n);
  debug([&] { return " LQ051 valores reportados " + std::to_string(W_REP_n); });
  // 3. - 5.
  if (W_REP_n <= 0) LIQUIDAR();
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
  FONDOAHORRO();
}

void Lq051Module::LIQUIDAR() {
  // 1.
  Seguir_n = 0;
  TBC.PM1PS2 = firstCharacter(vars.asRead("Pm1Ps2"));
  VER_VAC();
  if (Seguir_n == 0) return;
  // 2. Only the employees of the concept's union relation.
  TBC.PM1PS1 = firstCharacter(vars.asRead("Pm1Ps1"));
  if (TBC.PM1PS1 == "R" && !rt::eqTrim(CRS_REL_SINDICAL.raw(), EMP.REL_SINDICAL.raw())) return;
  // 3.
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  GLO.W_PRIMA_V = 1;
  GLO.W_HRS_LIQ = Horasvac_d;
  // 4. The window of the average.
  Day from = 0, to = 0;
  if (Seguir_n == 2) {
    to = GLO.F_INICIAL - 1;
    from = to - TBC.VLR_1;
  } else {
    to = GLO.F_SAL_R;
    from = GLO.F_SAL_R - TBC.VLR_1;
    TBC.PM1PS3 = firstCharacter(vars.asRead("Pm1Ps3"));
    if (TBC.PM1PS3 == "P") {
      to = GLO.F_INICIAL - 1;
      from = to - TBC.VLR_1;
    }
  }
  if (from < EMP.F_ANTIGUEDAD) from = EMP.F_ANTIGUEDAD;
  // 5. - 6. The hourly salary of the vacation.
  double hourly = GLO.W_SALH_ACT;
  double average = 0;
  if (!earnsIntegralSalary()) {
    const double sum = veks::O_SALPRO(TBC.AGRUP_CPT_AC, EMP.EMPLEADO, EMP.TIPO_NOM,
                                      EMP.CLASE_NOM, from, to, 0);
    const double divisor = TBC.VLR_1 * TNM.HRS_DIA;
    if (divisor > 0) {
      average = sum / divisor;
    } else if (sum != 0) {
      // A window of no days (or a payroll type without hours) has no average: the vacation is
      // paid at the hourly salary alone, never at an undefined rate.
      data::trace(" LQ051 DIVISOR NO VALIDO Vlr_1 x TNM:HRS_DIA " + numberText(divisor) +
                  " EMPLEADO " + EMP.EMPLEADO.trim() + " CONCEPTO " + vars.conceptCode());
    }
  } else if (TBC.SINFACPRES != "S") {
    hourly = (EMP.FACT_PREST / 100 + 1) * GLO.W_SALH_ACT;
  }
  hourly += average;
  // 7. A carried-in value stays added.
  GLO.W_VLR_LIQ = GLO.W_HRS_LIQ * hourly * Fact_d + GLO.W_VLR_LIQ;
  FNDV_n = 1;
  debug([&] {
    return " LQ051 desde " + rt::dayText(from) + " hasta " + rt::dayText(to) + " promedio " +
           numberText(average) + " salario hora " + numberText(hourly) + " GLO:W_HRS_LIQ " +
           numberText(GLO.W_HRS_LIQ) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ);
  });
}

void Lq051Module::VER_VAC() {
  // 1.
  Horasvac_d = 0;
  Seguir_n = 0;
  kind_n = 0;
  lastKind_n = 0;
  // 2. Several spells, one by one.
  if (GLO.W_VAC == 9) {
    const std::uint8_t state = GLO.W_VAC;
    const std::string money = GLO.IND_DINERO.raw();
    veks::forEachSpell([this](std::size_t, const veks::GLOQVAC_Entry& spell) {
      GLO.F_SAL_R = spell.RECORD.F_SAL_R;
      GLO.F_REG_R = spell.RECORD.F_REG_R;
      GLO.W_VAC = spell.W_VAC;
      GLO.IND_DINERO = spell.RECORD.IND_DINERO;
      GLO.DIAS_DIN = spell.RECORD.DIAS_DIN;
      kind_n = 0;
      VERVACACIONES();
      if (kind_n != 0) lastKind_n = kind_n;
    });
    GLO.W_VAC = state;
    GLO.IND_DINERO = money;
    Seguir_n = lastKind_n;
    return;
  }
  // 3.
  VERVACACIONES();
  Seguir_n = kind_n;
}

void Lq051Module::VERVACACIONES() {
  if (TBC.PM1PS2 == "D") {
    if (rt::trim(GLO.IND_DINERO.raw()) == "1") {
      kind_n = 2;
      Horasvac_d += GLO.DIAS_DIN * TNM.HRS_DIA;
    }
  } else if (GLO.W_VAC == 2) {
    kind_n = 1;
    // The procedure has no day-31 setting: on the commercial calendar its days are those of the
    // basic salary's 30-day months (vacationSpellDays), a 31st inside the spell no vacation day.
    // The days that complete February are the spell's by the same rule when February's last day
    // is one of its days (without it the 29th and 30th were paid by no one), unless its own
    // February rule ("MnjFeb" "S", FEBRERO) adds them instead.
    Horasvac_d += vacationSpellDays(GLO.F_SAL_R, GLO.F_REG_R,
                                    rt::eqCode(NOM.CALENDARIO.raw(), "C"), TBC.MNJFEB != "S") *
                  TNM.HRS_DIA;
    FEBRERO();
    Horasvac_d += sumdia_n * TNM.HRS_DIA;
  }
  debug([&] {
    return " LQ051 VERVACACIONES salida " + rt::dayText(GLO.F_SAL_R) + " regreso " +
           rt::dayText(GLO.F_REG_R) + " Horasvac$ " + numberText(Horasvac_d) + " sumdia# " +
           std::to_string(sumdia_n);
  });
}

void Lq051Module::FEBRERO() {
  // 1.
  sumdia_n = 0;
  if (TBC.MNJFEB != "S" || rt::monthOf(GLO.F_FINAL) != 2 ||
      !rt::eqCode(NOM.CALENDARIO.raw(), "C"))
    return;
  // 2. - 3. A vacation over the end of February gets the days up to the 30th.
  const std::int32_t last = veks::O_LASTDAY(GLO.F_FINAL);
  const Day lastDay = rt::date(2, last, rt::yearOf(GLO.F_FINAL));
  if (GLO.F_SAL_R <= lastDay && lastDay < GLO.F_REG_R) sumdia_n = 30 - last;
}

void Lq051Module::MVTLIQ() {
  if (!guard.mayPost()) return;
  concepts::MVTLIQ();
}

void Lq051Module::FONDOAHORRO() {
  // 1.
  const std::string savingsConcept = TBC.CAMPO_1.trim();
  if (FNDV_n <= 0 || savingsConcept.empty()) return;
  // 2. - 4. The employee's plans of the savings concept.
  const VacationSavings saved = readVacationSavings("LQ051", savingsConcept, guard);
  if (!saved.read) return;
  GLO.TBW = TBW_Group{};
  GLO.TBW.N_Prestamo = saved.plan;
  // 5.
  if (!(saved.sum > 0) || !rt::isFiniteNumber(saved.sum)) return;
  const std::string refundConcept = refundConceptOf("LQ051", saved.savingsClass, guard);
  if (refundConcept.empty()) return;
  // 6. A refund reported by hand takes precedence.
  if (veks::O_NOVREP(refundConcept) > 0) {
    veks::O_CREAMG("Devolucion del Fondo viene Reportada");
    return;
  }
  // 7. The refund.
  const double factor = GLO.TAB_C.Factor;
  GLO.TAB_C.Concepto = refundConcept;
  GLO.TAB_C.Tipo = "1";
  GLO.W_VLR_LIQ = saved.sum;
  GLO.W_HRS_LIQ = 0;
  MVTLIQ();
  // 8. - 10. The interest, on a year of 360 days whatever the calendar.
  const std::string interestConcept = TBC.CAMPO_2.trim();
  if (interestConcept.empty()) return;
  const double days = interestDays360(saved.earliest, GLO.F_FINAL);
  const double interest = factor / 100 * (days / 360) * saved.sum;
  debug([&] {
    return " LQ051 FONDOAHORRO ahorro " + numberText(saved.sum) + " desde " +
           rt::dayText(saved.earliest) + " dias " + numberText(days) + " interes " +
           numberText(interest);
  });
  if (!(interest > 0) || !rt::isFiniteNumber(interest)) return;
  // 11.
  GLO.TBW = TBW_Group{};
  GLO.TAB_C.Concepto = interestConcept;
  GLO.TAB_C.Tipo = "1";
  GLO.W_VLR_LIQ = interest;
  MVTLIQ();
}

}  // namespace

void LQ051() {
  // The entry gets its own code and type back whatever the savings postings named.
  EntryRestore entry;
  Lq051Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
