// LQ003, the allowance by days: a novelty that carries the allowance of a full period is paid
// for the days of the period the employee had, the days on vacation, incapacity or absence being
// left out, or paid at a percentage for the first days of each; and the classification of each
// day of the window against the employee's vacations, incapacities and absences.
#include <algorithm>
#include <cmath>
#include <string>

#include "concepts/values/lq003/lq003_module.h"
#include "platform/data/errors.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/absences.h"
#include "platform/veks/calendar.h"
#include "platform/veks/factor.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq003_detail {

using rt::numberText;
using veks::FNSQLFMT;

double Lq003Module::AUXILIO(double reported) {
  // 1-2.
  TBC.AUXILIO = var("AUXILIO");
  const std::string kind = rt::code(TBC.AUXILIO.raw());
  if (kind != "S" && kind != "R") return reported;
  if (GLO.TAB_N.VALOR <= 0) return reported;
  // 3-4. The basis: a month of 30 days from its first day, or the payroll's period.
  TBC.PORCPAG = vars_.hundredths("PorcPag");
  if (!rt::isFiniteNumber(TBC.PORCPAG)) TBC.PORCPAG = 0;
  TBC.TIPOPROP = var("TipoProp");
  TBC.LIQREG = var("LiqReg");
  if (rt::code(TBC.TIPOPROP.raw()) == "M") {
    LOC.DIASPRD = 30;
    GLOF_INICIAL_n = GLO.F_I;
  } else {
    LOC.DIASPRD = rt::isFiniteNumber(TNM.DIAS_P) ? static_cast<std::int32_t>(TNM.DIAS_P) : 0;
    GLOF_INICIAL_n = GLO.F_INICIAL;
  }
  // 5. A basis without days has no daily value: nothing is paid by days.
  LOC.VLRDIA = LOC.DIASPRD > 0 ? GLO.TAB_N.VALOR / LOC.DIASPRD : 0;
  // 6.
  BUSNOVESP();
  // 7. The vacation state, spell by spell while the employee has several.
  if (GLO.W_VAC == 9) {
    LOC.W_VAC = GLO.W_VAC;
    if (const veks::GLOQVAC_Queue* spells = veks::spellsQueue()) {
      for (const veks::GLOQVAC_Entry& spell : spells->entries()) {
        GLO.W_VAC = spell.W_VAC;
        if (VER_VAC()) break;
      }
    }
    GLO.W_VAC = static_cast<std::uint8_t>(LOC.W_VAC);
  } else {
    VER_VAC();
  }
  // 8. A window without a day of the employee (hired after it) is not completed either.
  MANEJOFEBRERO_();
  if (tnmdias_p_n > 0) tnmdias_p_n += DIASFEB_n;
  // 9.
  DIASLABAUX_d = tnmdias_p_n - (Dias_d + DiasN_d);
  // A day lost to a vacation, an incapacity and an absence at once is counted by each: the days
  // paid in full are never fewer than none, so the allowance is never negative.
  if (DIASLABAUX_d < 0) DIASLABAUX_d = 0;
  const bool awayState = GLO.W_VAC == 3 || GLO.W_VAC == 1;
  if (rt::trim(TBC.LIQREG.raw()) != "S" && awayState) DIASLABAUX_d = 0;
  if (rt::trim(TBC.LIQREG.raw()) == "S" && awayState) Dias_d = 0;
  // 10.
  const double allowance = rt::finiteOrZero(Dias_d * LOC.VLRDIA * TBC.PORCPAG / 100 +
                                            DIASLABAUX_d * LOC.VLRDIA);
  debug([&] {
    return " LQ003 AUXILIO LOC:VLRDIA " + numberText(LOC.VLRDIA) + " LOC:DIASPRD " +
           std::to_string(LOC.DIASPRD) + " tnmdias_p# " + std::to_string(tnmdias_p_n) +
           " Dias$ " + numberText(Dias_d) + " DiasN$ " + numberText(DiasN_d) + " DIASFEB# " +
           std::to_string(DIASFEB_n) + " DIASLAB " + numberText(DIASLABAUX_d) + " = " +
           numberText(allowance);
  });
  groupAllowance_d += allowance;
  return allowance;
}

bool Lq003Module::VER_VAC() {
  if (rt::trim(TBC.LIQREG.raw()) == "S") return false;
  const bool flag = GLO.W_VAC == 1 || (GLO.W_VAC == 3 && rt::code(TBC.AUXILIO.raw()) == "S");
  if (flag) {
    DiasN_d = Dias_d;
    Dias_d = 0;
  }
  return flag;
}

void Lq003Module::MANEJOFEBRERO_() {
  // A window to February's last day is completed to 30 days as "PagaDiasFeb" reads
  // (completesFebruary): "N" never, whatever the calendar (a full February 28 days, a hire on 10
  // February 19), another value always, and blank by the calendar. Blank is read as "no
  // completion" only on calendar days: on the commercial calendar February is a month of 30
  // days, as the basic salary pays it (a full February the whole allowance, 16 to 28 February a
  // whole fortnight's, a hire on 10 February 21 days), where 28 days of 30 would pay the demo's
  // food allowance, which leaves the switch blank, two days short every February.
  DIASFEB_n = 0;
  if (rt::monthOf(GLO.F_INICIAL) != 2) return;
  if (!completesFebruary()) return;
  const std::int32_t DayF = veks::O_LASTDAY(GLO.F_INICIAL);
  const Day FechaFeb = rt::date(2, DayF, rt::yearOf(GLO.F_INICIAL));
  if (FechaFeb != GLO.F_FINAL) return;
  DIASFEB_n = 30 - DayF;
}

void Lq003Module::BUSNOVESP() {
  // 1-2.
  Dias_d = DiasN_d = 0;
  TBC.DIASTOPE = rt::finiteOrZero(rt::toNumber(rt::trim(var("DiasTope"))));
  TBC.DIASVERIFICAR = var("DiasVerificar");
  TBC.NOPAGAUS = var("NoPagAus");
  TBC.SIN31 = var("Sin31");
  TBC.REVISAVAC = var("RevisaVac");
  TBC.DIASPAGAR = var("DiasPagar");
  const auto has = [](const std::string& text, char letter) {
    return text.find('T') != std::string::npos || text.find(letter) != std::string::npos;
  };
  const std::string load = rt::upper(TBC.DIASVERIFICAR.raw());
  const std::string check = rt::upper(TBC.DIASPAGAR.raw());
  chkVac_ = has(check, 'V');
  chkIne_ = has(check, 'I');
  chkApe_ = has(check, 'A');
  // 3.
  qvac_.clear();
  qine_.clear();
  qape_.clear();
  if (has(load, 'V')) CARGAVAC();
  if (has(load, 'I')) CARGAINE();
  if (has(load, 'A')) CARGAAPE();
  // 4-6. The window, to day 30 of the period's last month, or to the day before the return.
  GLOF_FINAL_n = GLO.F_FINAL;
  if (rt::dayOf(GLOF_FINAL_n) > 30) GLOF_FINAL_n = rt::date(rt::monthOf(GLOF_FINAL_n), 30,
                                                             rt::yearOf(GLOF_FINAL_n));
  FFINREV_n = GLOF_FINAL_n;
  if (rt::code(TBC.REVISAVAC.raw()) != "N" && GLOF_FINAL_n < GLO.F_REG_R)
    FFINREV_n = GLO.F_REG_R - 1;
  // 7. The days before the hiring. An employee liquidated for the first time whose seniority
  // date lies after the window's first day is paid from that date: the window starts there and
  // its days are counted from there, whether the concept is made proportional to the period
  // ("Proporcional") or not. The allowance is thus paid for the days the employee had, once:
  // the posting chain does not take the days before the hiring off a second time. (Moving only
  // the examined days for a seniority date after the window, and keeping the window's length,
  // would pay a hire the days before his contract when the concept is not proportional, or
  // prorate his absences by his share of the period when it is.) A hire is counted as the basic
  // salary counts him: a window cut at the 30th of a 31-day month ends, for him, on the 31st on
  // a calendar-days payroll (11 to 31 July is 21 days), while on the 30-day month of the
  // commercial calendar a hire on the 31st is a hire on the 30th (one day).
  const Day windowStart = GLOF_INICIAL_n;
  Day first = windowStart;
  const bool hired =
      rt::toNumber(rt::trim(EMP.IND_P_LIQ.raw())) == 0 && EMP.F_ANTIGUEDAD > windowStart;
  if (hired) {
    first = EMP.F_ANTIGUEDAD;
    const bool cutAtThe30th = FFINREV_n == GLOF_FINAL_n && GLOF_FINAL_n < GLO.F_FINAL;
    if (cutAtThe30th && first <= GLO.F_FINAL) {
      if (commercialCalendar())
        first = std::min(first, FFINREV_n);
      else
        FFINREV_n = GLO.F_FINAL;
    }
  }
  F_Ini_n = first;
  DiaPrd_n = first > FFINREV_n ? 0 : FFINREV_n - first + 1;
  tnmdias_p_n = DiaPrd_n;
  // A hire's days are never more than the basis (2 to 31 July on calendar days: 30).
  if (hired && LOC.DIASPRD > 0 && tnmdias_p_n > LOC.DIASPRD) tnmdias_p_n = LOC.DIASPRD;
  // 8-9.
  std::int32_t skipped31 = 0;
  for (std::int32_t i = 0; i < DiaPrd_n; ++i) {
    if (F_Ini_n <= FFINREV_n) {
      if (rt::trim(TBC.SIN31.raw()) == "S" && rt::dayOf(F_Ini_n) > 30) {
        F_Ini_n += 1;
        skipped31 = 1;
        continue;
      }
      RESTADIAS();
    }
    F_Ini_n += 1;
  }
  if (skipped31 == 1) {
    DiaPrd_n -= 1;
    tnmdias_p_n -= 1;
  }
  // 10.
  qvac_.clear();
  qine_.clear();
  qape_.clear();
}

template <class Table, class Row>
bool Lq003Module::loadDays(Table& table, const char* name, const std::string& statement,
                           Row&& row) {
  debug([&] { return " LQ003 " + std::string(name) + " " + statement; });
  int rc = table.sql(statement);
  while (rc == data::kNoError && (rc = table.next()) == data::kNoError) row();
  if (rc == data::kNoCurrentRecord) return true;
  guard_.statementRefused(name, statement);
  return false;
}

void Lq003Module::CARGAVAC() {
  static thread_local VAC_Table vac;
  loadDays(vac, "VAC",
           "SELECT * FROM VAC WHERE VAC.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO.raw()) + " " +
               "ORDER BY VAC.ANO,VAC.CNS",
           [&] {
             if (vac.ESTADO.blank() || vac.F_REG_R < GLO.F_INICIAL) return;
             qvac_.push_back({vac.F_SAL_R, vac.F_REG_R});
           });
}

void Lq003Module::CARGAINE() {
  static thread_local INE_Table ine;
  loadDays(ine, "INE",
           "SELECT * FROM INE WHERE INE.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO.raw()) + " " +
               "ORDER BY INE.F_INI",
           [&] {
             if (ine.F_FIN < GLO.F_INICIAL || ine.F_INI > GLO.F_FINAL) return;
             qine_.push_back({ine.F_INI, ine.F_FIN});
           });
}

void Lq003Module::CARGAAPE() {
  const double dayHours = TNM.HRS_DIA * veks::O_FACTOR(EMP.JORNADA.raw());
  auto take = [&](Day first, double hours, double hoursOfDay) {
    if (first > GLO.F_FINAL) return;
    // The absence's last day from its hours, a part of a day raised to a whole one. An absence
    // recorded with its own hours a day is measured in them (16 hours recorded as two days of 8
    // are two days, not 2.18 days of a 44-hour week's 7.33 raised to 3); without hours of a day
    // it is one day long.
    const double hd = rt::isFiniteNumber(hoursOfDay) && hoursOfDay > 0 ? hoursOfDay : dayHours;
    Day last = first;
    if (rt::isFiniteNumber(hd) && hd > 0 && !(hd > hours)) {
      const double days = std::ceil(hours / hd - 1e-9);
      if (rt::isFiniteNumber(days)) last = first + static_cast<Day>(days) - 1;
    }
    if (last < GLO.F_INICIAL) return;
    qape_.push_back({first, last});
  };
  const std::string statement = "SELECT * FROM APE WHERE APE.EMPLEADO = " +
                                FNSQLFMT(EMP.EMPLEADO.raw()) + " " + "ORDER BY APE.F_INI";
  // Within the employee's scope, the rows the library keeps for him (the same statement).
  bool failed = false;
  const std::vector<veks::AbsenceRow>* kept = veks::keptAbsences(EMP.EMPLEADO.raw(), failed);
  if (kept != nullptr) {
    debug([&] { return " LQ003 APE " + statement; });
    for (const veks::AbsenceRow& r : *kept) take(r.first, r.hours, r.hoursOfDay);
    data::setError(data::kNoCurrentRecord, "APE");  // as the end of the statement's rows
    return;
  }
  if (failed) {
    debug([&] { return " LQ003 APE " + statement; });
    guard_.statementRefused("APE", statement);
    return;
  }
  static thread_local APE_Table ape;
  loadDays(ape, "APE", statement, [&] { take(ape.F_INI, ape.HORAS, ape.HRS_DIA); });
}

void Lq003Module::RESTADIAS() {
  // A counted day stops the later tests; an uncounted one does not.
  dayCounted_ = false;
  if (chkVac_) VE_DIA_VAC();
  if (dayCounted_) return;
  if (chkIne_) VE_DIA_INE();
  if (dayCounted_) return;
  if (chkApe_) VE_DIA_APE();
}

void Lq003Module::countDay(Day first) {
  DIASCTL_d = F_Ini_n - first + 1;
  if (!(TBC.DIASTOPE > 0)) return;  // no day is counted either way: paid in full
  if (DIASCTL_d <= TBC.DIASTOPE) {
    SUMADIA();
  } else {
    DiasN_d += 1;
  }
}

void Lq003Module::SUMADIA() {
  dayCounted_ = true;
  Dias_d += 1;
}

void Lq003Module::VE_DIA_VAC() {
  if (qvac_.empty()) return;
  if (GLO.W_VAC != 9) {
    // A day inside several vacation records counts once, by the first.
    for (const auto& [leave, back] : qvac_)
      if (leave <= F_Ini_n && back > F_Ini_n) {
        countDay(leave);
        return;
      }
    return;
  }
  // Several spells: the first that holds the day classifies it. The employee's own state and
  // dates are his again afterwards, for the concepts liquidated after this one.
  LOC.W_VAC = GLO.W_VAC;
  const Day leaveBefore = GLO.F_SAL_R, backBefore = GLO.F_REG_R;
  if (const veks::GLOQVAC_Queue* spells = veks::spellsQueue()) {
    for (const veks::GLOQVAC_Entry& spell : spells->entries()) {
      veks::loadSpell(spell);
      if (VE_DIA_VAC_V()) break;
    }
  }
  GLO.W_VAC = static_cast<std::uint8_t>(LOC.W_VAC);
  GLO.F_SAL_R = leaveBefore;
  GLO.F_REG_R = backBefore;
}

bool Lq003Module::VE_DIA_VAC_V() {
  if (GLO.W_VAC != 3) {
    if (GLO.F_SAL_R > F_Ini_n || F_Ini_n >= GLO.F_REG_R) return false;
  } else if (!(F_Ini_n < GLO.F_REG_R)) {
    return false;
  }
  countDay(GLO.F_SAL_R);
  // The day lies in this spell: the later ones do not classify it again.
  return true;
}

void Lq003Module::VE_DIA_INE() {
  if (qine_.empty()) return;
  // A day inside several incapacity records (an extension recorded over the first record)
  // counts once, by the first: applying each would take one lost day off twice, and could make
  // the days paid in full fewer than none.
  for (const auto& [first, last] : qine_)
    if (first <= F_Ini_n && last >= F_Ini_n) {
      countDay(first);
      return;
    }
}

void Lq003Module::VE_DIA_APE() {
  if (qape_.empty()) return;
  // A day inside several absence records counts once, by the first, as for the incapacities.
  for (const auto& [first, last] : qape_)
    if (first <= F_Ini_n && last >= F_Ini_n) {
      if (rt::code(TBC.NOPAGAUS.raw()) == "S") {
        DiasN_d += 1;
      } else {
        countDay(first);
      }
      return;
    }
}

}  // namespace tobra::concepts::lq003_detail
