// LQ035, the salary base of the premium: the absence window and factor, the monthly salary (the
// current one, the one in force at the leave date, a share of the legal minimum salary, or an
// average over a window before the vacation), its hourly rate and the adjustments to it (a
// salary factor, a replacement salary, an employee variable).
#include <algorithm>
#include <string>

#include "concepts/common/month_window.h"
#include "concepts/common/switches.h"
#include "concepts/premiums/lq035/lq035_module.h"
#include "platform/data/averaging_block.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/occupations.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/replacements.h"
#include "platform/data/tables/salary.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/absences.h"
#include "platform/veks/averages.h"
#include "platform/veks/calendar.h"
#include "platform/veks/factor.h"
#include "platform/veks/lookups.h"
#include "platform/veks/salary.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq035_detail {

using rt::numberText;

// Builds the hourly salary the premium types multiply, along with the absence factor. The absence
// window comes first, since the average needs its days; next a monthly salary is chosen in PROMMES
// by one of three routes and divided into PROMHRA. The adjustments then work on w_sal_HR_d,
// leaving PROMHRA as the unadjusted rate that BUSCARREE compares with. Their order matters,
// because BUSCARREE overwrites w_sal_HR_d while the employee variable adds to it. False means no
// premium can be worked out.
bool Lq035Module::salaryBase() {
  const bool commercial = TBC.TIPCLD.raw() == "C";
  // 1. (The pass-through variables are read where the averaging block is filled.)
  const std::string absenceTypes = rt::left(vars.asRead("TipAu"), 4);
  std::int32_t fromAbsence = vars.whole("Fi_Au");
  std::int32_t toAbsence = vars.whole("Ff_Au");
  const std::string absenceGrouping = rt::left(vars.asRead("Agrup_Cpt_AU", VariableKind::Grouping), 4);
  const std::string appliesAbsences = switchCode(rt::trim(rt::left(vars.asRead("APlicaAu"), 1)));
  const std::string withoutAverage = switchCode(rt::trim(rt::left(vars.asRead("SinPromedio"), 1)));
  // 2. The last premium year, not before the seniority date.
  FCHINIACM = commercial ? veks::O_FCHCOMERCIAL(GLO.F_INICIAL, TBC.DIASLRPRM, "-")
                         : GLO.F_INICIAL - TBC.DIASLRPRM;
  // For someone who joined within the year, the window opens at the seniority date, so no earlier
  // days are searched for absences.
  if (EMP.F_ANTIGUEDAD > FCHINIACM) FCHINIACM = EMP.F_ANTIGUEDAD;
  // 3. The absences.
  DIAAUS = 0;
  ausenciaPromedio_d = 0;
  double lastYear = 0;
  // With no absence types configured both counts stay at zero, and the factor below can only be 1.
  if (!rt::isBlank(absenceTypes)) {
    // A missing start falls back to the premium year and a missing end to the closing date; a
    // configured start earlier than the seniority date is moved up to it.
    if (fromAbsence <= 0) fromAbsence = FCHINIACM;
    if (EMP.F_ANTIGUEDAD > fromAbsence) fromAbsence = EMP.F_ANTIGUEDAD;
    if (toAbsence <= 0) toAbsence = GLO.F_CIERRE;
    DIAAUS = veks::O_REVAPE(absenceTypes, fromAbsence, toAbsence, absenceGrouping, TBC.DEBUG);
    // Counted again over the premium year, whatever window the variables set, so that "APlicaAu"
    // can choose: "A" takes this count, "T" the configured window's, and another code leaves zero.
    lastYear = veks::O_REVAPE(absenceTypes, FCHINIACM, GLO.F_CIERRE, absenceGrouping, TBC.DEBUG);
    if (appliesAbsences == "A") ausenciaPromedio_d = lastYear;
    else if (appliesAbsences == "T") ausenciaPromedio_d = DIAAUS;
  }
  // 4.
  FACTORAUS_d = 1;
  // With 36 absence days in a 360-day year the factor is 0.9. Without "P" it stays 1, but the
  // absence days still reach the average through OPROMSAL.
  if (switchCode(rt::trim(rt::left(vars.asRead("MnjAusencias"), 4))) == "P")
    FACTORAUS_d = (TBC.DIASLRPRM - ausenciaPromedio_d) / TBC.DIASLRPRM;
  debug([&] {
    return " Fecha Ini " + rt::dayText(FCHINIACM) + " Dias de Ausencia Total " +
           numberText(DIAAUS) + " Dias de Ausencia Ultimo Ano " + numberText(lastYear) +
           " Dias de Ausencia Para Promedio " + numberText(ausenciaPromedio_d) +
           " Factor de Ausencias " + numberText(FACTORAUS_d);
  });
  // 5. The monthly salary.
  if (withoutAverage == "S") {
    // The current salary is set first because HSL_CAUS replaces it only when "BasicoCaus" is "S";
    // otherwise it returns at once and this value stands.
    PROMMES = GLO.W_SALH_ACT * TNM.HORS_POR_MES * GLO.HSLFCT;
    HSL_CAUS();
  } else if (withoutAverage == "F") {
    // The default is already a fraction, as the variable is once read in hundredths: a minimum
    // salary of 1,000 gives a base of 400.
    const double share = positiveOr(vars.hundredths("FactorMin"), 0.40);
    PROMMES = VSY.SAL_MIN_LEGA * share;
  } else {
    OPROMSAL();
  }
  // OPROMSAL and HSL_CAUS return nothing, so a read that failed in HSL_CAUS shows only in the
  // guard, and PROMMES may then still hold the current salary.
  if (guard.blocked()) return false;
  debug([&] { return " Loc:PromMes " + numberText(PROMMES); });
  // 6.
  if (!(PROMMES > 0)) {
    // Traced whether or not debugging is on, so that an employee left without a premium for lack
    // of a salary can be found.
    data::trace("Empleado sin Salario Calculado Revise LQ035 " + EMP.EMPLEADO.trim() + " " +
                EMP.APELLIDO.trim() + " CONCEPTO " + rt::trim(GLO.TAB_C.Concepto.raw()));
    return false;
  }
  // 7.
  if (!guard.divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return false;
  // A monthly 2,400 over 240 hours gives 10 an hour.
  PROMHRA = PROMMES / TNM.HORS_POR_MES;
  w_sal_HR_d = PROMHRA;
  // 8.
  if (switchCode(rt::trim(rt::left(vars.asRead("TipoPromedio"), 4))) == "F") {
    // With neither variable set the rate grows by 14/12, so 12 an hour becomes 14.
    const double numerator = positiveOr(vars.hundredths("FACTSALNum"), 14.0);
    const double denominator = positiveOr(vars.hundredths("FACTSALDem"), 12.0);
    w_sal_HR_d = w_sal_HR_d * (numerator / denominator);
  }
  // 9.
  if (switchCode(rt::trim(rt::left(vars.asRead("SalReemp"), 2))) == "R") {
    BUSCARREE();
    // A blocked read leaves the replacement undecided, so the premium stops rather than being paid
    // on the rate reached so far.
    if (guard.blocked()) return false;
  }
  // 10.
  if (vars.byte("N_Var_Trab") > 0)
    w_sal_HR_d += rt::toNumber(rt::trim(veks::O_VAREMP(EMP.EMPLEADO.raw(), "N_Var_Trab", 0))) /
                  TNM.HORS_POR_MES;
  // 11.
  GLO.MLQSALPRO = w_sal_HR_d * TNM.HORS_POR_MES;
  debug([&] {
    return " w_sal_HR$ " + numberText(w_sal_HR_d) + " GLO:MLQSALPRO " + numberText(GLO.MLQSALPRO);
  });
  return true;
}

// Replaces PROMMES with the salary in force at the leave date. A first pass over the history finds
// which row applies and keeps only its number; the row is then read again by key, because the walk
// has usually gone one row too far by the time it stops.
void Lq035Module::HSL_CAUS() {
  if (switchCode(rt::trim(rt::left(vars.asRead("BasicoCaus"), 4))) != "S") return;
  Fact_d = veks::O_FACTOR(EMP.JORNADA.raw());
  // The employee's current salary row is the starting choice, so it stays in use when no history
  // row is dated on or before the departure.
  std::int32_t kept = EMP.CNSHSL;
  FCHULTSLR = EMP.F_ULT_SALAR;
  FILTRADO = " SELECT * FROM HSL  WHERE  HSL.EMPLEADO = " + veks::FNSQLFMT(EMP.EMPLEADO.raw()) +
             " ORDER BY  HSL.F_AUMENTO ";
  GLO.FILTRADO = FILTRADO;
  if (HSL.sql(rt::trim(FILTRADO)) != data::kNoError) {
    // The salary in force at the leave date is not known: the premium is not liquidated (going on
    // with the current row could pay on a salary that was not in force).
    data::trace(" ERROR EN CONCEPTO " + rt::trim(GLO.TAB_C.Concepto.raw()) + " O_PROMSAL HSL " +
                std::to_string(data::errorCode()) + " " + data::fileError() + " " +
                rt::trim(FILTRADO));
    guard.readFailed();
    return;
  }
  while (nextRow("HSL", HSL.next())) {
    // Rows come in date order, so the first later raise ends the search and the last row kept is
    // the one in force. With raises on 1 January and 1 July, a departure on 20 June keeps
    // January's; a raise on the departure date itself counts.
    if (HSL.F_AUMENTO > GLO.F_SAL_R) break;
    kept = HSL.CNSHSL;
    FCHULTSLR = HSL.F_AUMENTO;
  }
  // The loop also ends when a row cannot be read, and the row kept so far might then not be the
  // right one.
  if (guard.blocked()) return;
  // Cleared before the key is set, so no field of the last walked row mixes with the search.
  HSL.clear();
  HSL.CNSHSL = kept;
  const int rc = HSL.get(HSL.HSLLLAVE0);
  // A row not found is not reported as a read failure; the buffer is cleared so that the
  // calculation below cannot use a row left from the walk. Other errors go through nextRow, which
  // stops the premium.
  if (rc != data::kNoError) {
    if (rc != data::kRecordNotFound) nextRow("HSL", rc);
    HSL.clear();
  }
  SLRBSCPRD = HSL.SALARIO;
  veks::O_FCTHSL(HSL.EMPLEADO.raw(), HSL.CNSEMD.raw(), HSL.TPSALARIO.raw());
  // The row's salary is the salary of one period, brought to a month.
  if (!guard.divisible(TNM.DIAS_P * TNM.HRS_DIA, "TNM:DIAS_P x TNM:HRS_DIA")) return;
  // A salary of 600 for a period of 15 days of 8 hours, in a month of 240 hours, gives 600 x 240 /
  // 120 = 1,200 before the two factors.
  PROMMES = HSL.SALARIO * TNM.HORS_POR_MES / (TNM.DIAS_P * TNM.HRS_DIA) * Fact_d * GLO.HSLFCT;
  debug([&] {
    return " HSL:F_Aumento " + rt::dayText(FCHULTSLR) + " HSL:Salario " + numberText(SLRBSCPRD);
  });
}

// Picks the date the average ends on, copies the concept's variables into the shared block and
// lets O_PROMSAL compute PROMMES. It relies on salaryBase having set ausenciaPromedio_d, and on
// the calendar and premium year PAGARPRIMA settled.
void Lq035Module::OPROMSAL() {
  // 1. The end of the averaging window.
  const std::string lastClosed = switchCode(rt::trim(rt::left(vars.asRead("UltPerCer"), 3)));
  const auto endOfMonthBefore = [&](Day d) {
    // Going through the first of the previous month avoids asking for a day that month lacks: from
    // 31 March it reaches 1 February, then that month's real last day.
    const Day first = rt::date(rt::monthOf(d) - 1, 1, rt::yearOf(d));
    int last = veks::O_LASTDAY(first);
    // The commercial calendar has no day 31, so a departure in June ends the window on 30 May;
    // February keeps its 28 or 29.
    if (TBC.TIPCLD.raw() == "C" && last == 31) last = 30;
    return rt::date(rt::monthOf(first), last, rt::yearOf(first));
  };
  // "S" and "MA" count back from the leave date, "MAP" from the vacation's initial date. With
  // another code the window ends on the initial date itself.
  if (lastClosed == "S")
    FFINACU = lastClosedPeriodEnd(GLO.F_SAL_R, [this](const std::string& line) {
      debug([&] { return " LQ035" + line; });
    });
  else if (lastClosed == "MA") FFINACU = endOfMonthBefore(GLO.F_SAL_R);
  else if (lastClosed == "MAP") FFINACU = endOfMonthBefore(GLO.F_INICIAL);
  else FFINACU = GLO.F_INICIAL;
  // 2.-3. The block is shared by every procedure that averages: it is cleared whole first, so no
  // field keeps what an earlier employee's or concept's call left in it.
  PRS_Block& b = LOCGRPPRS;
  clearPrsBlock(b);
  setPrsText(b.CPTPAG, 4, rt::trim(GLO.TAB_C.Concepto.raw()));
  setPrsText(b.TIPO_SAL, 1, rt::left(vars.asRead("Tipo_Sal"), 1));
  setPrsText(b.AGRUP_CPT_BA, 4, rt::left(vars.asRead("Agrup_Cpt_BA", "AG", "AG"), 4));
  setPrsText(b.AGRUP_CPT_BH, 4, rt::left(vars.asRead("Agrup_Cpt_BH", "AG", "AG"), 4));
  b.DIASCHGSAL = vars.whole("DiasChgSal");
  b.DIASMENOS = vars.whole("DiasMenos");
  setPrsText(b.TIPDMENOS, 1, rt::left(vars.asRead("tipDmenos"), 1));
  b.VAR_TOPSUB = vars.byte("Var_topSub");
  b.VLRSUB = vars.number("VlrSub");
  setPrsText(b.AGRUP_CPT_BSV, 4, rt::left(vars.asRead("Agrup_Cpt_BsV"), 4));
  b.DIASBSV = vars.whole("DiasBsV");
  b.FACTOR_BSV = vars.number("Factor_BsV");
  setPrsText(b.TIPPROY, 1, rt::left(vars.asRead("tipProy"), 1));
  b.DIASPRY = vars.whole("DiasPry");
  setPrsText(b.AGRUP_CPT_PRY, 4, rt::left(vars.asRead("Agrup_Cpt_Pry"), 4));
  b.POR_EXCESO = vars.hundredths("Por_Exceso");
  b.VLR_EXCESO = vars.number("Vlr_Exceso");
  setPrsText(b.CLASESAL, 1, rt::left(vars.asRead("ClaseSal"), 1));
  setPrsText(b.EXT_AGRUP, 4, rt::left(vars.asRead("Ext_Agrup"), 4));
  setPrsText(b.EXT_APLIC, 1, rt::left(vars.asRead("Ext_APlic"), 1));
  b.EXTF_FIN = vars.whole("ExtF_fin");
  // An extra window with no end date of its own closes together with the main one.
  if (b.EXTF_FIN <= 0) b.EXTF_FIN = FFINACU;
  b.EXT_DIAS = vars.whole("Ext_dias");
  setPrsText(b.EXT_FTE, 1, rt::left(vars.asRead("Ext_Fte"), 1));
  b.EXT_DIV = vars.number("Ext_Div");
  setPrsText(b.TIPO_PROM, 4, rt::left(vars.asRead("Tipo_Prom"), 4));
  b.F_FIN = FFINACU;
  b.DIASLRPRM = TBC.DIASLRPRM;
  setPrsText(b.TIPCLD, 1, TBC.TIPCLD.raw());
  // Zero unless "APlicaAu" chose a count, so absences weigh on the average only when configured.
  b.DIASAUSE = ausenciaPromedio_d;
  b.DEBUG = TBC.DEBUG;
  // 4.
  PROMMES = veks::O_PROMSAL(b);
}

// Raises the hourly rate to the best salary scale among the occupations the employee replaced,
// provided the replacement days reach the minimum. It applies to one union relation only; for the
// others it returns with w_sal_HR_d untouched, including a factor already applied.
void Lq035Module::BUSCARREE() {
  // 1.
  if (rt::trim(rt::left(vars.asRead("Rel_Sindical"), 4)) != EMP.REL_SINDICAL.trim()) return;
  // 2.
  const double minimumDays = vars.number("Dias_Minimos");
  // Starting from the employee's own monthly salary means a lower or missing scale can never
  // reduce the rate.
  double best = PROMHRA * TNM.HORS_POR_MES;
  double replacedDays = 0;
  // 3.
  FILTRADO = "SELECT * FROM REE  WHERE  REE.EMPLEADO = " + veks::FNSQLFMT(EMP.EMPLEADO.raw()) +
             " ORDER BY REE.F_INI";
  if (!send("REE", FILTRADO, REE.sql(FILTRADO) == data::kNoError)) return;
  while (nextRow("REE", REE.next())) {
    // Replacements are read by start date, so the first one starting after the departure ends the
    // search.
    if (REE.F_INI > GLO.F_SAL_R) break;
    // The key is rebuilt for each replacement: its occupation together with the employee's union
    // relation, so the scale found is the one agreed for that group.
    OSA.clear();
    OSA.OFICIO = REE.OFICIO_R.raw();
    OSA.INDICEOSA = "Rel_Sindical";
    OSA.DATOINDICE = EMP.REL_SINDICAL.raw();
    const int rc = OSA.get(OSA.OSALLAVE);
    double scale = 0;
    // An occupation with no scale counts as 0 and loses to the best so far, but its days still add
    // to the total. Any other error is reported.
    if (rc == data::kNoError) scale = OSA.SAL_MES;
    else if (rc != data::kRecordNotFound) nextRow("OSA", rc);
    best = std::max(best, scale);
    // Both ends count: from the 10th to the 19th is 10 days. Days add up across replacements,
    // while the salary is the highest one and not an average.
    replacedDays += REE.F_FIN - REE.F_INI + 1;
  }
  // Checked before the rate is written, so an incomplete search does not change w_sal_HR_d. With
  // no minimum configured zero days are enough, and the rate is then simply PROMHRA if no
  // replacement was found.
  if (guard.blocked()) return;
  // 4. Either way a factor applied by "TipoPromedio" "F" is replaced.
  w_sal_HR_d = replacedDays >= minimumDays ? std::max(best / TNM.HORS_POR_MES, PROMHRA) : PROMHRA;
  debug([&] {
    return " Salario Reemplazo " + numberText(best) + " Dias Reemplazo " +
           numberText(replacedDays) + " w_sal_HR$ " + numberText(w_sal_HR_d);
  });
}

}  // namespace tobra::concepts::lq035_detail
