// LQ079, the union-agreement bonus: the procedure, LIQUIDAR with its steps in order, the basic
// daily salary and the raise (CALCULARAUM, HALLARCMBSLR), the premium already paid (UBICARPRM),
// the period gate and the posting step.
#include "concepts/premiums/lq079/lq079.h"

#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "concepts/common/reported_values.h"
#include "concepts/common/union_relation.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/contract_types.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/absences.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/salary.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts {

namespace lq079_detail {

using rt::Day;
using rt::numberText;
using rt::Text;

// The concept variables (GRPTBC); the union-relation ones (GRPCRS) are the agreement's terms.
struct GRPTBC_Lq079 {
  std::uint8_t N_CON_PER = 0;  // "N_Con_Per"
  std::uint8_t DEBUG = 0;      // "Debug"
  Text<4> NPAG;                // "Npag"
  Text<1> RESTVAC;             // "RestVac"
  Text<1> PM1PS2;              // "Pm1Ps2": "A" transport subsidy, "C" salary before the raise
  std::uint8_t N_VAR_SYS = 0;  // "N_Var_Sys"
  // Divides the counted days in the final formula, so LIQUIDAR stops when it is 0.
  std::int32_t VLR_1 = 0;      // "Vlr_1": days of the semester or year
  Text<4> AGRUP_CPT_AC;        // "Agrup_Cpt_AC" (Ag)
  Text<4> AGRUP_CPT_AH;        // "Agrup_Cpt_AH" (Ag)
  Text<4> AGRUP_CPT_BA;        // "Agrup_Cpt_BA" (Ag)
  Text<4> AGRUP_CPT_BH;        // "Agrup_Cpt_BH" (Ag)
  // F_1 and F_2 bound a second averaging window, added when "Pm1Ps4" is "Y".
  std::int32_t F_1 = 0;        // "F_1"
  std::int32_t F_2 = 0;        // "F_2"
  Text<1> PM1PS1;              // "Pm1Ps1": "L", "E"
  // "C" counts days by 30-day months and "R" deducts the premium already paid. One field holds
  // both, so they cannot be combined.
  Text<1> PM1PS3;              // "Pm1Ps3": "C", "R"
  Text<1> PM1PS4;              // "Pm1Ps4": "S", "W", "P", "Y"
  // Has two uses: the days that divide the average when there is no hours grouping, and, with "R",
  // how many days back to look for the paid premium.
  std::int32_t VLR_2 = 0;      // "Vlr_2"
};

class Lq079Module {
 public:
  // The variables are bound to the concept that is current in GLO.TAB_C at construction, so that
  // entry must be in place before the module is created.
  Lq079Module() : vars(rt::trim(GLO.TAB_C.Concepto.raw())) {}
  void run();
  void LIQUIDAR();
  void CALCULARAUM();
  void HALLARCMBSLR();
  void UBICARPRM();
  void MVTLIQ();

  void debug(const std::function<std::string()>& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }

  GRPTBC_Lq079 TBC;
  UnionRelationTerms CRS;  // GRPCRS
  ConceptVariables vars;
  PostingGuard guard{"LQ079"};
  PeriodGate gate{GateForm::Common, VacationTestForm::Common};

  std::int32_t W_REP_n = 0;
  double factor = 0;       // the working day's pay factor
  Day start = 0, end = 0;  // the counted window
  double counted = 0;      // counted days
  double subtracted = 0;   // time subtracted (hours)
  double extraDaily = 0;   // the daily amount of Agrup_Cpt_BH ("W")
  double avgValue = 0, avgHours = 0;
  double dailyBase = 0;
  double basicDaily = 0;   // basic (or pre-raise) daily salary
  double monthly = 0;      // monthly salary
  double basicFromMonthly = 0;
  Day raiseDate = 0;
  double premium = 0;      // the premium already paid
  std::string FILTRADO;
};

// A reported value replaces the calculation: LIQUIDAR runs only when O_NOVREP returns 0. LIQUIDAR
// stores its result in its last statement, so any early return leaves the carried-in value, which
// is still offered for posting when positive.
void Lq079Module::run() {
  GLO.W_VLR_LIQ = 0;
  W_REP_n = veks::O_NOVREP(GLO.TAB_C.Concepto.raw());
  startFromCarriedAndReported(W_REP_n);
  if (W_REP_n == 0) LIQUIDAR();
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
}

void Lq079Module::LIQUIDAR() {
  // 1.
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.DEBUG = vars.byte("Debug");
  TBC.NPAG = vars.asRead("Npag");
  if (TBC.NPAG.raw() == "S") {
    debug([] { return " Concepto no Liquidado  por "; });
    return;
  }
  // 2.
  TBC.RESTVAC = vars.asRead("RestVac");
  if (!gate.admits(TBC.N_CON_PER, TBC.RESTVAC.raw(), TBC.DEBUG)) return;
  // 3.
  if (TBC.N_CON_PER == 0 || rt::isBlank(veks::LEERCNDPRD(TBC.N_CON_PER))) return;
  // 4.
  TBC.PM1PS2 = vars.asRead("Pm1Ps2");
  const bool subsidy = TBC.PM1PS2.raw() == "A";
  // The amount, the variable number and the cap are checked here because CALCULARAUM uses them
  // later without testing them.
  if (subsidy) {
    if (GLO.TAB_C.Valor <= 0) {
      data::trace("Falta especificar Auxilio Transporte");
      return;
    }
    TBC.N_VAR_SYS = vars.byte("N_Var_Sys");
    if (TBC.N_VAR_SYS == 0) {
      data::trace("Falta No. Variable Tope Auxilio Transporte");
      return;
    }
    if (veks::LEERVRBSYS(TBC.N_VAR_SYS) <= 0) {
      data::trace("Falta Tope Auxilio Transporte");
      return;
    }
  }
  // 5.
  TBC.VLR_1 = vars.whole("Vlr_1");
  if (TBC.VLR_1 == 0) {
    data::trace("Falta definir los dias del Semestre/Ano en Valor_1");
    return;
  }
  // 6.-7.
  if (!readUnionRelationTerms(vars, 2, CRS)) return;
  TBC.AGRUP_CPT_AC = vars.asRead("Agrup_Cpt_AC", VariableKind::Grouping);
  TBC.AGRUP_CPT_AH = vars.asRead("Agrup_Cpt_AH", VariableKind::Grouping);
  TBC.AGRUP_CPT_BA = vars.asRead("Agrup_Cpt_BA", VariableKind::Grouping);
  TBC.AGRUP_CPT_BH = vars.asRead("Agrup_Cpt_BH", VariableKind::Grouping);
  TBC.F_1 = vars.whole("F_1");
  TBC.F_2 = vars.whole("F_2");
  TBC.PM1PS1 = vars.asRead("Pm1Ps1");
  TBC.PM1PS3 = vars.asRead("Pm1Ps3");
  TBC.PM1PS4 = vars.asRead("Pm1Ps4");
  TBC.VLR_2 = vars.whole("Vlr_2");
  const std::string ps4 = TBC.PM1PS4.raw();
  // "W" changes three things: the time subtracted comes from absences, the Agrup_Cpt_BH grouping
  // becomes an extra daily amount, and the POR_EXCESO share is left out.
  const bool byAbsences = ps4 == "W";
  const bool basic = CRS.TIPO_SAL == "B";
  const bool bhGrouping = !rt::isBlank(TBC.AGRUP_CPT_BH.raw());
  // 8.
  factor = veks::O_FACTOR(EMP.JORNADA.raw());
  end = CRS.F_TOP_PAG;
  // Both ends count, hence the + 1: with Vlr_1 180 the window is the 180 days ending on F_TOP_PAG.
  // It is then cut to the employee's seniority date.
  start = ps4 == "S" ? CRS.F_TOP_PAG - TBC.VLR_1 + 1 : CRS.F_REFERENCIA;
  if (start < EMP.F_ANTIGUEDAD) start = EMP.F_ANTIGUEDAD;
  // 9. The time subtracted, in hours: the grouping's hours, or the absence time with "W". Both
  // are turned into days once, below, by the hours of the working day.
  subtracted = 0;
  if (bhGrouping && !byAbsences) {
    subtracted = veks::O_SALPRO(TBC.AGRUP_CPT_BH.raw(), EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                                EMP.CLASE_NOM.raw(), start, end, 1);
  } else if (byAbsences) {
    subtracted = veks::O_RSTAUS(EMP.EMPLEADO.raw(), start, end, "", "N", "");
  }
  // 10.
  if (TBC.PM1PS3.raw() == "C") {
    // Counts 30-day months, with the closing month taken whole whatever the day of end. From 15
    // March to a date in June: 3 * 30 + 31 - 15 = 106 days.
    counted = (rt::yearOf(end) - rt::yearOf(start)) * 360.0 +
              (rt::monthOf(end) - rt::monthOf(start)) * 30.0 + 31 - rt::dayOf(start);
  } else {
    counted = static_cast<double>(end) - start + 1;
  }
  if (subtracted != 0) {
    if (!guard.divisible(TNM.HRS_DIA * factor, "TNM:HRS_DIA x factor")) return;
    // The factor shortens the working day: 16 hours are 2 days at 8 hours and factor 1, but 4 days
    // at factor 0.5.
    counted -= subtracted / (TNM.HRS_DIA * factor);
  }
  // 11.
  const Day from = CRS.F_REFERENCIA > EMP.F_ANTIGUEDAD ? static_cast<Day>(CRS.F_REFERENCIA)
                                                       : EMP.F_ANTIGUEDAD;
  extraDaily = 0;
  if (bhGrouping && byAbsences) {
    const double amount =
        veks::O_SALPRO(TBC.AGRUP_CPT_BH.raw(), EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                       EMP.CLASE_NOM.raw(), from, CRS.F_TOP_PAG, 0) +
        veks::O_BASELQ(TBC.AGRUP_CPT_BH.raw(), EMP.EMPLEADO.raw(), 0, GLO.WSUMAJU);
    // Dividing by the days to be paid cancels the proration of step 16. An amount of 300 with
    // DIAS_PAG 30, 90 counted days and Vlr_1 180 gives 15 days and 20 a day; 20 * 30 * 90 / 180
    // returns 300, before the factor.
    const double days = CRS.DIAS_PAG * counted / TBC.VLR_1;
    if (!guard.divisible(days, "Dias_Pag x dias contados / Vlr_1")) return;
    extraDaily = amount / days;
  }
  // 12.
  avgHours = 0;
  if (!basic && rt::isBlank(TBC.AGRUP_CPT_AH.raw())) {
    if (TBC.VLR_2 == 0) {
      data::trace("Definir los dias para Dividir Promedio en Valor_2");
      return;
    }
    // An employee present since the reference date is averaged over the fixed Vlr_2 days. A later
    // entrant gets the real span in 30-day months: 16 March to 30 June is 90 + 14 + 1 = 105 days,
    // or 840 hours at 8 a day.
    if (from == CRS.F_REFERENCIA) {
      avgHours = TBC.VLR_2 * TNM.HRS_DIA;
    } else {
      const Day to = CRS.F_TOP_ACM;
      avgHours = ((rt::yearOf(to) - rt::yearOf(from)) * 360.0 +
                  (rt::monthOf(to) - rt::monthOf(from)) * 30.0 + (rt::dayOf(to) - rt::dayOf(from)) +
                  1) *
                 TNM.HRS_DIA;
    }
  }
  // 13.
  CTB.clear();
  CTB.TP_CONTR = EMP.TP_CONTR.raw();
  // A contract type that is not found leaves the buffer cleared, so an earlier employee's FIJO
  // cannot lift the minimum below.
  if (CTB.get(CTB.CTBLLAVE) != data::kNoError) CTB.clear();
  const std::string ps1 = TBC.PM1PS1.raw();
  if (ps1 == "L") {
    // With "L" the minimum days do not apply to contract types marked FIJO "S"; with "E" they
    // apply to every contract type.
    if (rt::trim(CTB.FIJO.raw()) != "S" && counted < CRS.DIAS_MINIMOS) return;
  } else if (ps1 == "E") {
    if (counted < CRS.DIAS_MINIMOS) return;
    // With "P", an employee who entered after the reference date also loses the minimum from the
    // count: 120 counted days with a minimum of 60 pay 60.
    if (ps4 == "P" && CRS.F_REFERENCIA < EMP.F_ANTIGUEDAD) counted -= CRS.DIAS_MINIMOS;
  }
  // 14.
  monthly = 0;
  if (!basic) {
    avgValue = veks::O_SALPRO(TBC.AGRUP_CPT_AC.raw(), EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                              EMP.CLASE_NOM.raw(), from, CRS.F_TOP_ACM, 0);
    if (!rt::isBlank(TBC.AGRUP_CPT_AH.raw()))
      avgHours = veks::O_SALPRO(TBC.AGRUP_CPT_AH.raw(), EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                                EMP.CLASE_NOM.raw(), from, CRS.F_TOP_ACM, 1);
    // Sets basicDaily and monthly, which the rest of the calculation reads. It can block the
    // guard, so the guard is tested before either value is used.
    CALCULARAUM();
    if (guard.blocked()) return;
    if (ps4 == "Y") {
      avgValue += veks::O_SALPRO(TBC.AGRUP_CPT_AC.raw(), EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                                 EMP.CLASE_NOM.raw(), TBC.F_1, TBC.F_2, 0);
      if (!rt::isBlank(TBC.AGRUP_CPT_AH.raw()))
        avgHours += veks::O_SALPRO(TBC.AGRUP_CPT_AH.raw(), EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                                   EMP.CLASE_NOM.raw(), TBC.F_1, TBC.F_2, 1);
    }
    if (!guard.divisible(avgHours, "horas del promedio")) return;
    // Average value per hour times the hours of a day: 4800 over 960 hours at 8 hours gives 40.
    // With TIPO_SAL "M" a basic daily salary of 45 would replace it, the higher of the two being
    // kept.
    dailyBase = avgValue / avgHours * TNM.HRS_DIA;
    if (CRS.TIPO_SAL == "M" && basicDaily > dailyBase) dailyBase = basicDaily;
  } else {
    // A "B" agreement takes the current hourly salary directly. CALCULARAUM is not run, so neither
    // the transport subsidy nor the salary before the raise enters the base.
    dailyBase = GLO.W_SALH_ACT * TNM.HRS_DIA;
  }
  // 15.
  basicFromMonthly = 0;
  if (!basic) {
    if (!guard.divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return;
    basicFromMonthly = monthly / TNM.HORS_POR_MES * TNM.HRS_DIA;
  }
  // POR_EXCESO is a percentage of the basic daily salary: 10 on a basic 80 adds 8. With a "B"
  // agreement basicFromMonthly is 0 and nothing is added.
  if (!byAbsences) dailyBase += basicFromMonthly * CRS.POR_EXCESO / 100;
  dailyBase += extraDaily;
  // 16.
  double value = GLO.W_VLR_LIQ + (dailyBase * CRS.DIAS_PAG) * (counted / TBC.VLR_1) * factor;
  debug([&] {
    return " Dias contados " + numberText(counted) + " Base diaria " + numberText(dailyBase) +
           " Dias_Pag " + numberText(CRS.DIAS_PAG) + " Vlr_1 " + std::to_string(TBC.VLR_1) +
           " Factor " + numberText(factor) + " Valor " + numberText(value);
  });
  // 17.
  if (TBC.PM1PS3.raw() == "R") {
    if (TBC.VLR_2 == 0) {
      data::trace("Se requieren los dias a devolver para buscar prima");
      return;
    }
    UBICARPRM();
    // Leaves the difference still owed. If the earlier premium was the larger, the value turns
    // negative and run does not post it. When no premium is found the full value stands.
    if (premium > 0) value = rt::roundTo(value - premium, 1);
  }
  GLO.W_VLR_LIQ = value;
}

// The order matters: the salary before the raise must replace basicDaily before monthly is derived
// from it, and the subsidy is added last so that monthly, which is compared with the cap and feeds
// the excess share, stays without it.
void Lq079Module::CALCULARAUM() {
  // 1.
  basicDaily = GLO.W_SALH_ACT * TNM.HRS_DIA;
  // 2.
  if (static_cast<double>(EMP.F_ULT_SALAR) + CRS.DIAS_CHG_SAL > CRS.F_TOP_PAG &&
      TBC.PM1PS2.raw() == "C") {
    HALLARCMBSLR();
    if (guard.blocked()) return;
  }
  // 3.
  if (!guard.divisible(TNM.HRS_DIA, "TNM:HRS_DIA")) return;
  monthly = basicDaily * TNM.HORS_POR_MES / TNM.HRS_DIA;
  // 4.
  if (TBC.PM1PS2.raw() == "A" && monthly <= veks::LEERVRBSYS(TBC.N_VAR_SYS)) {
    if (!guard.divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return;
    // The monthly subsidy is brought to a day through the hours: 240 over 240 hours at 8 hours a
    // day adds 8.
    basicDaily += GLO.TAB_C.Valor / TNM.HORS_POR_MES * TNM.HRS_DIA;
  }
}

// Finds the daily salary in force before the last change. The period's own history row gives a
// starting value, which stays if no earlier row exists.
void Lq079Module::HALLARCMBSLR() {
  if (!guard.divisible(TNM.DIAS_P, "TNM:DIAS_P")) return;
  // The salary-history row of the period, then the rows before the last change.
  HSL.clear();
  if (veks::O_CNSHSL() != 0) HSL.clear();
  basicDaily = HSL.SALARIO / TNM.DIAS_P;
  // Read with a cursor of its own: the HSL buffer stays on the row of the period.
  static thread_local HSL_Table history;
  FILTRADO = " SELECT * FROM HSL  WHERE  HSL.Empleado = " + veks::FNSQLFMT(EMP.EMPLEADO.raw()) +
             " ORDER BY HSL.F_AUMENTO";
  GLO.FILTRADO = FILTRADO;
  history.sql(rt::trim(FILTRADO));
  if (data::errorCode() != data::kNoError) {
    guard.statementRefused("HSL", rt::trim(FILTRADO));
    return;
  }
  int rc;
  bool done = false;
  while ((rc = history.next()) == data::kNoError) {
    if (done) continue;  // read to the end, so that no read stays open
    // Rows come in ascending date order, so each earlier row overwrites the one before it and the
    // first row on or after F_ULT_SALAR ends the search.
    if (!(history.F_AUMENTO < EMP.F_ULT_SALAR)) {
      done = true;
      continue;
    }
    raiseDate = history.F_AUMENTO;
    basicDaily = history.SALARIO / TNM.DIAS_P;
  }
  // kNoCurrentRecord is the normal end of the rows. Any other code blocks the guard, which
  // CALCULARAUM and LIQUIDAR test before going on.
  if (rc != data::kNoCurrentRecord) guard.block("ERROR LEYENDO HSL " + data::errorText());
}

void Lq079Module::UBICARPRM() {
  // The search ends the day before the current period starts. With Vlr_2 30 and a period starting
  // on day 1000 it covers days 969 to 999.
  premium = veks::O_SALPRO(TBC.AGRUP_CPT_BA.raw(), EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                           EMP.CLASE_NOM.raw(), GLO.F_INICIAL - TBC.VLR_2 - 1, GLO.F_INICIAL - 1, 0);
  if (!(premium > 0)) data::trace("Prima no ubicada ");
}

void Lq079Module::MVTLIQ() {
  if (!guard.mayPost()) return;
  // The namespace is needed: an unqualified MVTLIQ would call this method again without end.
  concepts::MVTLIQ();
}

}  // namespace lq079_detail

// A new module for each call starts the terms, work values and guard afresh, so nothing in them
// passes from one employee to the next.
void LQ079() {
  lq079_detail::Lq079Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
