// LQ26A: the days the method by days subtracts from the span: absences (as hours of a day, or
// only the full days), incapacities, vacations (from the spells, a grouping of vacation hours
// or the vacation records) and the Sundays lost because the week before them was not worked
// enough.
#include <string>

#include "concepts/common/month_window.h"
#include "concepts/transport/lq26a/lq26a_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/days.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/absences.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/days.h"
#include "platform/veks/periods.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/vacation.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts::lq26a_detail {

using rt::numberText;
using veks::FNSQLFMT;

// Works out the days to take off the span and leaves them in wDiaAus_d, wDiaInc_d, wDiaVac_d and
// DOMREST_n. RestaBas picks how absence hours become days: "S" reads a grouping of hours, "VE" and
// "E" add up day type by day type, and any other value converts one running total of hours. The
// "VE" and "E" branches add to the counters without clearing them, so what they hold on entry
// stays in the result.
void Lq26aModule::RESTBAS() {
  // 1.
  TBC.APLICAFACTOR = orWhenBlank(vars.code("AplicaFactor"), "S");
  ciclosfebrero_n = 0;
  const Day from = whole(f_ini_d);
  const Day to = whole(f_fin_d);
  // The employee's own working day: with HRS_DIA 8 and a factor of 0.5 it is 4 hours, so an
  // absence of 4 hours counts as one day.
  const double day = TNM.HRS_DIA * Fact_d;
  // 2. By RestaBas.
  const std::string mode = rt::code(TBC.RESTABAS.raw());
  if (mode == "S") {
    if (!(GLO.N_NVN > 0)) return;  // no novelties: nothing to subtract, no Sunday control
    TBC.AGRRESTABAS = orWhenBlank(vars.asRead("AgrRestaBas"), VSY.AGR_CP_B.raw());
    // This call takes no dates, so the span plays no part in this mode, and neither incapacities
    // nor vacations are added here.
    whrsAus_d = veks::O_RESTBA(TBC.AGRRESTABAS, EMP.EMPLEADO, 1);
    if (whrsAus_d != 0) {
      if (!divisorOk(TNM.HRS_DIA, "RESTBAS", "TNM:HRS_DIA")) return;
      wDiaAus_d += whrsAus_d / TNM.HRS_DIA;
    }
  } else if (mode == "VE") {
    forEachDayType([&] {
      const double hours = veks::O_RSTAUS(EMP.EMPLEADO, from, to, LOC.PTIPDIA, " ", " ");
      if (hours != 0) {
        if (!divisorOk(day, "RESTBAS", "TNM:HRS_DIA x Fact$")) return;
        wDiaAus_d += hours / day;
      }
      wDiaInc_d += veks::O_RSTINC(EMP.EMPLEADO, from, to, LOC.PTIPDIA);
      VAC_ESP();
    });
  } else if (mode == "E") {
    TBC.DESDIASCOM = vars.code("DesDiasCom");
    forEachDayType([&] {
      // Cleared for each day type because wDiaAus_d is added to below; hours kept from an earlier
      // type would be counted again.
      whrsAus_d = 0;
      if (TBC.DESDIASCOM == "S") {
        // Also adds the incapacity days, which is why only the other branch calls O_RSTINC.
        AUSENCIAXDIA();
        if (whrsAus_d != 0) {
          if (!divisorOk(day, "RESTBAS", "TNM:HRS_DIA x Fact$")) return;
          wDiaAus_d += whrsAus_d / day;
        }
      } else {
        const double hours = veks::O_RSTAUS(EMP.EMPLEADO, from, to, LOC.PTIPDIA, " ", " ");
        if (hours != 0) {
          if (!divisorOk(TNM.HRS_DIA, "RESTBAS", "TNM:HRS_DIA")) return;
          wDiaAus_d += hours / TNM.HRS_DIA * Fact_d;
        }
        wDiaInc_d += veks::O_RSTINC(EMP.EMPLEADO, from, to, LOC.PTIPDIA);
      }
      VAC_ESP();
    });
  } else {
    forEachDayType([&] {
      whrsAus_d += veks::O_RSTAUS(EMP.EMPLEADO, from, to, LOC.PTIPDIA, " ", " ");
      if (whrsAus_d != 0) {
        if (!divisorOk(TNM.HRS_DIA, "RESTBAS", "TNM:HRS_DIA")) return;
        // Assigned, not added, because whrsAus_d already runs over the day types. With 8 hours a
        // day, types giving 8 and then 16 hours leave 1 day and then 24 / 8 = 3 days; adding would
        // give 4.
        wDiaAus_d = whrsAus_d / TNM.HRS_DIA;
        if (TBC.APLICAFACTOR == "S") {
          if (!divisorOk(Fact_d, "RESTBAS", "Fact$")) return;
          wDiaAus_d = wDiaAus_d / Fact_d;
        }
      }
      wDiaInc_d += veks::O_RSTINC(EMP.EMPLEADO, from, to, LOC.PTIPDIA);
      // The vacations: each spell of several, or the vacation records.
      if (GLO.W_VAC == 9) {
        // W_VAC is kept aside during the loop and put back afterwards, so that later tests still
        // find the 9 that stands for several spells.
        LOC.W_VAC = GLO.W_VAC;
        veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
          wDiaVac_d += veks::O_RSTVAC(EMP.EMPLEADO, from, to, LOC.PTIPDIA);
        });
        GLO.W_VAC = LOC.W_VAC;
      } else {
        VAC_ESP();
      }
    });
  }
  // A return inside the day type callbacks leaves only that callback, so a rejected divisor is
  // caught here, before the Sunday control runs.
  if (divisorFailed_) return;
  // 3. The Sunday control.
  DOMREST_n = 0;
  if (rt::code(TBC.VERDOMINGO.raw()) == "S") POR_DIAS_DOM();
  debug([&] {
    return " LQ26A RESTBAS RestaBas " + mode + " " + rt::dayText(from) + " " + rt::dayText(to) +
           " wDiaAus$ " + numberText(wDiaAus_d) + " wDiaInc$ " + numberText(wDiaInc_d) +
           " wDiaVac$ " + numberText(wDiaVac_d) + " DOMREST# " + std::to_string(DOMREST_n);
  });
}

// Runs RESTAUSINCVAC twice, with Tipo_n telling it what to search: 1 for absences and
// incapacities, 2 for vacations. The first pass depends on the conditioner or on novelties, while
// the vacation pass runs unless a divisor failed in the first.
void Lq26aModule::NOVEDAD_NOR() {
  // 1. Absences and incapacities, when there are novelties or the conditioner allows the period.
  if (LOC.SWCOND == 1 || GLO.N_NVN > 0) {
    Tipo_n = 1;
    whrsAus_d = 0;
    wDiaInc_d = 0;
    RESTAUSINCVAC();
    if (divisorFailed_) return;
  }
  // 2. The vacations.
  Tipo_n = 2;
  wDiaVac_d = 0;
  RESTAUSINCVAC();
}

// Sets up the windows and then searches them for the kind given by Tipo_n. The conversion of
// whrsAus_d at the end runs in both passes; as it assigns wDiaAus_d, the vacation pass repeats the
// same result instead of doubling it.
void Lq26aModule::RESTAUSINCVAC() {
  // 1-3. The window of absences and incapacities.
  agrupVacDone_ = false;
  LOC.FINIINC = whole(f_ini_d);
  if (Tipo_n == 2) {
    if (EMP.F_ANTIGUEDAD > f_ini_d) LOC.FINIINC = EMP.F_ANTIGUEDAD;
    if (f_fin_d < EMP.F_ANTIGUEDAD) return;  // hired after the span
  }
  LOC.FFININC = whole(f_fin_d);
  // Must follow the two assignments of the window, since it may replace them with the dates of a
  // month or hand the start to the period search.
  CONDICIONADOR();
  // 4.
  TBC.DESDIASCOM = vars.code("DesDiasCom");
  TBC.DIASNETOS = vars.trimmed("DiasNetos");
  if (TBC.TIPOSDEDIAS.blank()) TBC.TIPOSDEDIAS = VSY.CLASE_DIA.raw();
  TBC.BUSCAVAC = vars.code("BuscaVac");
  // 5. The vacation window, inside the month or the period.
  LOC.FINIVAC = GLO.F_SAL_R;
  // The return date is the first day back, so the last vacation day is the one before: a return on
  // the 20th ends the window on the 19th.
  LOC.FFINVAC = GLO.F_REG_R - 1;
  if (!TBC.BASE_MES.blank()) {
    if (LOC.FFINVAC > GLO.F_F) LOC.FFINVAC = GLO.F_F;
    if (LOC.FINIVAC < GLO.F_I) LOC.FINIVAC = GLO.F_I;
  } else {
    if (LOC.FFINVAC > GLO.F_FINAL) LOC.FFINVAC = GLO.F_FINAL;
    if (LOC.FINIVAC < GLO.F_INICIAL) LOC.FINIVAC = GLO.F_INICIAL;
  }
  // 6.
  ciclosfebrero_n = 0;
  const auto onePass = [&](Day absencesTo) {
    if (Tipo_n == 1) {
      if (TBC.DESDIASCOM == "S") {
        AUSENCIAXDIA();
      } else {
        whrsAus_d += veks::O_RSTAUS(EMP.EMPLEADO, LOC.FINIINC, absencesTo, LOC.PTIPDIA, " ", " ");
        wDiaInc_d += veks::O_RSTINC(EMP.EMPLEADO, LOC.FINIINC, absencesTo, LOC.PTIPDIA);
      }
    } else {
      BUSCAR_VAC();
    }
  };
  // 7-8. One search over every day type, or one per day type.
  if (TBC.DIASNETOS.raw() == "S") {
    LOC.PTIPDIA = "";
    onePass(LOC.FFININC);
  } else {
    // Here absences end on the span's last day, not on LOC.FFININC, so a window moved by
    // CONDICIONADOR changes only their start. The vacation search ignores this argument.
    forEachDayType([&] { onePass(whole(f_fin_d)); });
  }
  // 9.
  if (whrsAus_d > 0) {
    if (!divisorOk(TNM.HRS_DIA, "RESTAUSINCVAC", "TNM:HRS_DIA")) return;
    wDiaAus_d = whrsAus_d / TNM.HRS_DIA;
  }
  debug([&] {
    return " LQ26A RESTAUSINCVAC Tipo# " + std::to_string(Tipo_n) + " " +
           rt::dayText(LOC.FINIINC) + " " + rt::dayText(LOC.FFININC) + " vacaciones " +
           rt::dayText(LOC.FINIVAC) + " " + rt::dayText(LOC.FFINVAC) + " whrsAus$ " +
           numberText(whrsAus_d) + " wDiaInc$ " + numberText(wDiaInc_d) + " wDiaVac$ " +
           numberText(wDiaVac_d);
  });
}

// Asks for the absence hours one day at a time, because a total over the span would hide partial
// days: two absences of 4 hours would look like one full day of 8. With HRS_DIA 8 and a factor of
// 0.5, a day with 3 hours adds nothing and a day with 4 adds 4. It reads the span itself, not the
// LOC.FINIINC window.
void Lq26aModule::AUSENCIAXDIA() {
  TopAus_d = TNM.HRS_DIA * Fact_d;
  for (Day d = whole(f_ini_d); d <= whole(f_fin_d); ++d) {
    whrsAus1_d = veks::O_RSTAUS(EMP.EMPLEADO, d, d, LOC.PTIPDIA, " ", " ");
    if (whrsAus1_d < TopAus_d) whrsAus1_d = 0;  // only a full day of absence counts
    whrsAus_d += whrsAus1_d;
  }
  wDiaInc_d += veks::O_RSTINC(EMP.EMPLEADO, whole(f_ini_d), whole(f_fin_d), LOC.PTIPDIA);
}

void Lq26aModule::BUSCAR_VAC() {
  // Without a current spell the vacation window has no dates to rest on, so the search goes to the
  // grouping or the records, which use LOC.FINIINC and LOC.FFININC.
  if (GLO.W_VAC == 0) {
    BUSCAVAC_ACU();
    return;
  }
  const auto oneSpell = [&] {
    wDiaVac_d += veks::O_RSTVAC(EMP.EMPLEADO, LOC.FINIVAC, LOC.FFINVAC, LOC.PTIPDIA);
    // The buffer takes the spell's dates for the February rule; it is never stored.
    VAC.F_SAL_R = GLO.F_SAL_R;
    VAC.F_REG_R = GLO.F_REG_R;
    BUSCAR_VAC_FEBRERO();
  };
  if (GLO.W_VAC == 9) {
    LOC.W_VAC = GLO.W_VAC;
    veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) { oneSpell(); });
    GLO.W_VAC = LOC.W_VAC;
    return;
  }
  oneSpell();
}

void Lq26aModule::BUSCAR_VAC_FEBRERO() {
  MANEJOFEBREROVAC();
  wDiaVac_d += sumdiasVAC_n;
}

// Any BuscaVac value other than "S" or "V" adds no vacation days.
void Lq26aModule::BUSCAVAC_ACU() {
  HrsVacT_d = 0;
  if (TBC.BUSCAVAC == "S")
    AGRUP_VAC();
  else if (TBC.BUSCAVAC == "V")
    VER_TABLAVAC();
}

void Lq26aModule::AGRUP_VAC() {
  TBC.AGRUPVAC = vars.asRead("AgrupVac");
  if (TBC.AGRUPVAC.blank() || agrupVacDone_) return;
  // The grouping is read without a day type, so each further pass would add the same hours again:
  // 40 hours at 8 a day are 5 days, but three day types would make them 15. RESTAUSINCVAC clears
  // the flag at the start of each run.
  agrupVacDone_ = true;
  const double hours = veks::O_SALPRO(TBC.AGRUPVAC, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                      LOC.FINIINC, LOC.FFININC, 1);
  if (hours == 0) return;
  if (!divisorOk(TNM.HRS_DIA, "AGRUP_VAC", "TNM:HRS_DIA")) return;
  // Holds days from here on, not hours.
  HrsVacT_d = hours / TNM.HRS_DIA;
  wDiaVac_d += HrsVacT_d;
}

void Lq26aModule::VER_TABLAVAC() {
  // The query does not filter by day type, so every pass recounts the same records; starting from
  // zero keeps repeated passes from adding up.
  wDiaVac_d = 0;
  LOC.FILTRADO = "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) +
                 " ORDER BY VAC.ANO,VAC.CNS";
  if (VAC.sql(rt::trim(LOC.FILTRADO.raw())) != data::kNoError) {
    failedStatement("", false);
    return;
  }
  int rc = data::kNoError;
  while ((rc = VAC.next()) == data::kNoError) {
    // Skips records with a blank state and those wholly outside the window. One that returns on
    // the window's first day passes but adds 0 days.
    if (VAC.ESTADO.blank() || VAC.F_REG_R < LOC.FINIINC || VAC.F_SAL_R > LOC.FFININC) continue;
    FS_R_d = VAC.F_SAL_R > LOC.FINIINC ? VAC.F_SAL_R : LOC.FINIINC;
    // A record returning inside the window counts up to the day before its return; one running
    // past the window counts through the window's last day.
    if (VAC.F_REG_R <= LOC.FFININC) {
      FR_R_d = VAC.F_REG_R;
      // For a window from the 1st to the 15th, leaving on the 10th and returning on the 13th gives
      // 13 - 10 = 3 days; leaving on the 12th and returning on the 20th gives 15 - 12 + 1 = 4 in
      // the other branch.
      wDiaVac_d += FR_R_d - FS_R_d;
    } else {
      FR_R_d = LOC.FFININC;
      wDiaVac_d += FR_R_d - FS_R_d + 1;
    }
  }
  // Running out of records is the normal end of the loop; any other code is reported as a failed
  // read.
  if (rc != data::kNoCurrentRecord) failedStatement("", false);
}

// Decides whether absences are looked for in another window. "E" goes on only when O_CONPER gives
// 0, "N" goes on without asking, and any other value needs a result other than 0. Each early
// return leaves the window as RESTAUSINCVAC set it.
void Lq26aModule::CONDICIONADOR() {
  if (TBC.N_CON_PER == 0) return;
  TBC.VERIFICACONPER = vars.code("VerificaConper");
  if (TBC.VERIFICACONPER == "E") {
    if (veks::O_CONPER(TBC.N_CON_PER) != 0) return;
  } else if (!(TBC.VERIFICACONPER == "N")) {
    if (veks::O_CONPER(TBC.N_CON_PER) == 0) return;
  }
  TBC.BUSINCPRDANT = rt::upper(vars.asRead("BusIncPrdAnt"));
  if (!(TBC.BUSINCPRDANT == "S")) return;
  TBC.TIPODEDIASINC = vars.code("TipodeDiasInc");
  if (TBC.TIPODEDIASINC == "M")
    MES_();
  else
    PERIODO();
}

void Lq26aModule::MES_() {
  const DayWindow month = concepts::MES_();
  LOC.FINIINC = month.from;
  LOC.FFININC = month.to;
}

void Lq26aModule::PERIODO() {
  std::string statement;
  const bool found = concepts::PERIODO(LOC.FINIINC, statement);
  LOC.FILTRADO = statement;
  if (!found) failedStatement("", false);
}

void Lq26aModule::POR_DIAS_DOM() {
  TBC.DIASLABDOM = orWhenBlank(vars.asRead("diasLabDom"), "NDT");
  TBC.TIPDIADOM = orWhenBlank(vars.code("TipDiaDom"), "D");
  CARGAR_DOM();
  if (QDOM.records() == 0) return;
  // Must come before CTROLSEMPDS, which may replace TBC.DIASLABDOM: with the default, Sundays are
  // dropped by "NDT" and the weeks are then checked with "NDA".
  dropSundaysNotWorked(QDOM, TBC.DIASLABDOM.raw(), TBC.DEBUG);
  CTROLSEMPDS();
}

void Lq26aModule::CARGAR_DOM() {
  listSundays(QDOM, whole(f_ini_d), whole(f_fin_d), TBC.TIPDIADOM.raw(), LOC.HRSDIA);
}

void Lq26aModule::CTROLSEMPDS() {
  // The configured hours are scaled by the factor and cut to a whole number: 45 at 0.5 gives 22. A
  // result of 0 or less becomes 48, to which the factor is not applied.
  TBC.HORASCTL = static_cast<std::int32_t>(rt::truncWhole(vars.number("HorasCtl") * Fact_d));
  if (!(TBC.HORASCTL > 0)) TBC.HORASCTL = 48;
  TBC.DIASHABSEM = vars.whole("DiashabSem");
  if (!(TBC.DIASHABSEM > 0)) TBC.DIASHABSEM = 6;
  // Day classes of letters are no positive number: the week is checked with "NDA".
  if (!(rt::toNumber(TBC.DIASLABDOM.trim()) > 0)) TBC.DIASLABDOM = "NDA";
  const WeekControl control{TBC.HORASCTL, TBC.DIASHABSEM, TBC.DIASLABDOM.raw(), LOC.HRSDIA,
                            EMP.F_ANTIGUEDAD, TBC.DEBUG};
  // The callback only writes the trace; the count comes from what sundaysLost returns, added to
  // the zero set in RESTBAS.
  DOMREST_n += sundaysLost(QDOM, control, [&](const SundayWeek& w, std::int32_t) {
    debug([&] {
      return " LQ26A CTROLSEMPDS " + rt::dayText(w.sunday) + " " + rt::dayText(w.first) + " " +
             rt::dayText(w.last) + " HrsLab$ " + numberText(w.hours) + " TBC:HorasCtl " +
             std::to_string(TBC.HORASCTL);
    });
  });
}

}  // namespace tobra::concepts::lq26a_detail
