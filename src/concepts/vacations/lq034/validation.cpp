// LQ034: each vacation record admitted or not for the run's period, and how it is paid (time,
// money, time or money of an additional period) with or without the premium, turned into at
// most one spell of QVAC with the dates to pay inside the period; the vacation figures that
// later procedures read are fed along the way.
#include <algorithm>
#include <string>

#include "concepts/common/vacation_spell_days.h"
#include "concepts/vacations/lq034/lq034_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/calendar.h"
#include "platform/veks/read_failures.h"

namespace tobra::concepts::lq034_detail {

namespace {

using rt::numberText;

bool inPeriod(Day d) { return d >= GLO.F_INICIAL && d <= GLO.F_FINAL; }
bool is(const Text<1>& field, const char* c) { return field.raw() == c; }  // exact, as stored

// The entitlement's days a record's spell stands for in this run: the record's days
// (VAC:DIAS_VAC); for a record paid by its dates against the period, the share of them that its
// days inside the period are of all its days (counted as the vacation counts them), so the
// periods it spans give the record's days once between them.
double entitlementDays(const VAC_Record& r, bool byDates) {
  if (!(r.DIAS_VAC > 0)) return 0;
  if (!byDates) return r.DIAS_VAC;
  const bool commercial = rt::eqCode(NOM.CALENDARIO.raw(), "C");
  const double all = vacationSpellDays(r.F_SAL_R, r.F_REG_R, commercial, true);
  if (!(all > 0)) return r.DIAS_VAC;
  const double inside =
      vacationSpellDays(std::max<Day>(r.F_SAL_R, GLO.F_INICIAL),
                        std::min<Day>(r.F_REG_R, GLO.F_FINAL + 1), commercial, true);
  return r.DIAS_VAC * std::clamp(inside / all, 0.0, 1.0);
}

}  // namespace

void Lq034Module::VALIDA_VAC() {
  // 1. Admission.
  SIGEINI_n = 0;
  if (is(VAC.IND_DINERO, "1")) SIGEINI_n = 1;
  if (TBC.VACPAR == "S") VAC.TIPO_PAG = "S";
  const bool byDates = rt::code(VAC.TIPO_PAG.raw()) == "S";
  if (!byDates) {
    if (is(VAC.ESTADO, "1")) SIGEINI_n = 1;
  } else if (is(VAC.ESTADO, "1")) {
    SIGEINI_n = 1;
  } else if (is(VAC.ESTADO, "2")) {
    if (TBC.REVENVAC != "S") {
      SIGEINI_n = 1;
    } else if (MOD.TIPOPERIODO.blank()) {
      if (inPeriod(VAC.F_REG_R)) {
        if (!inPeriod(VAC.F_SAL_R)) {
          SIGEINI_n = 1;
        } else if (GLO.W_VAC == 3) {
          TBC.CTROLREG = vars.code("CtrolReg");
          if (TBC.CTROLREG.blank()) TBC.CTROLREG = "S";
          SIGEINI_n = TBC.CTROLREG == "S" ? 0 : 1;
        }
      } else if (GLO.W_VAC == 1) {
        if (VAC.F_SAL_R < GLO.F_INICIAL)
          SIGEINI_n = 1;
        else
          VER_PERIODO_PAG();
      }
    }
  }
  // 2. A record locked to its own payment period is paid only there. The period's text is year,
  // month and period each at its own width; the texts are stored without their trailing blanks,
  // so comparing field by field (each trimmed) is comparing those padded texts, and never lets
  // year 2026, month 1, period 01 pass for month 10, period 1.
  if (is(VAC.INDPER, "1") && is(VAC.ESTADO, "1") &&
      (VAC.ANOP.trim() != GLO.ANO.trim() || VAC.MESP.trim() != GLO.MES.trim() ||
       VAC.PRDP.trim() != GLO.PRD.trim()))
    SIGEINI_n = 0;
  // 3. The extemporaneous review of an additional period.
  const bool extrasModes =
      TBC.PAGEXTRAS == "E" || TBC.PAGEXTRAS == "EA" || TBC.PAGEXTRAS == "ED";
  if (extrasModes && rt::code(VAC.INDIAD.raw()) == "1") REV_ANT();
  // 4. The kind of the record.
  debug([&] {
    return " LQ034 VALIDA_VAC ANO " + std::to_string(VAC.ANO) + " CNS " +
           std::to_string(VAC.CNS) + " ESTADO " + VAC.ESTADO.trim() + " SIGEINI# " +
           std::to_string(SIGEINI_n);
  });
  if (SIGEINI_n == 0) return;
  LOC.TIPO_VAC = VAC.INDIAD.blank() ? "N" : "E";
  if (!TBC.TIPOPAG.blank() && TBC.TIPOPAG.trim() != LOC.TIPO_VAC.trim()) return;
  seguir_n = 0;
  QVAC.clearBuffer();
  QVAC.TIPO = "N";
  if (extrasModes && VAC.INDIAD.blank()) return;
  const bool money = is(VAC.IND_DINERO, "1");
  const bool state1 = is(VAC.ESTADO, "1");
  const bool state2 = is(VAC.ESTADO, "2");
  // 5. Records of an additional period.
  if (!VAC.INDIAD.blank()) {
    const std::string mode = TBC.PAGEXTRAS.trim();
    if (mode == "N") return;
    if (mode == "E" || mode == "EP") {
      QVAC.TIPO = "E";
      if (state1) {
        seguir_n = 1;
        QVAC.PAGVAC = 3;
        if (TBC.PAGPRDI == "E") QVAC.WPPRIMAV = 3;
      }
    } else if (mode == "ED") {
      QVAC.TIPO = "E";
      if (money) {
        seguir_n = 1;
        QVAC.PAGVAC = 4;
        if (TBC.PAGPRDI == "ED") QVAC.WPPRIMAV = 4;
      }
    } else if (mode == "EA") {
      QVAC.TIPO = "E";
      seguir_n = 1;
      QVAC.PAGVAC = 3;
      if (TBC.PAGPRDI == "ED") QVAC.WPPRIMAV = 3;
      if (money) {
        QVAC.PAGVAC = 4;
        if (TBC.PAGPRDI == "EA") QVAC.WPPRIMAV = 4;
      }
    }
  }
  // 6. The payment and premium rules; later rules replace earlier ones.
  const bool ordinary = QVAC.TIPO.raw() == "N";
  const std::string premium = TBC.PAGPRIMPVAC.trim();
  const std::string paid = TBC.PAGVADI.trim();
  auto pay = [this](std::int32_t go, std::uint8_t mode) {
    seguir_n = go;
    QVAC.PAGVAC = mode;
  };
  auto premiumByPrDi = [this] {
    if (TBC.PAGPRDI == "S") QVAC.WPPRIMAV = 2;
  };
  if (premium == "S") {
    if (ordinary && paid == "T") {
      if (state1 || (state2 && byDates)) {
        pay(1, 1);
        QVAC.WPPRIMAV = 1;
      }
    } else if (ordinary && paid == "S") {
      if (money) {
        pay(1, 2);
        premiumByPrDi();
      }
    } else if (ordinary && paid == "G") {
      if (money) {
        pay(5, 0);
        premiumByPrDi();
      }
      if (state1 || state2) {
        pay(1, 1);
        QVAC.WPPRIMAV = 1;
      }
    }
  } else if (premium == "E") {
    if (ordinary && state1) QVAC.WPPRIMAV = 1;
  } else if (premium == "P") {
    if (ordinary) {
      if (state1) {
        QVAC.WPPRIMAV = 1;
        pay(1, 1);
      }
      if (byDates && (state1 || state2)) pay(1, 1);
    }
  } else if (premium == "NP") {
    if (VAC.INDIAD.blank()) {
      QVAC.WPPRIMAV = 0;
      if (state1) pay(1, 1);
    }
  } else if (ordinary) {
    if (paid == "T") {
      const bool taken = (TBC.VACPAR == "S" || byDates) ? (state1 || state2) : state1;
      if (taken) {
        pay(1, 1);
        QVAC.WPPRIMAV = 1;
      }
    } else if (paid == "S") {
      if (money) {
        pay(1, 2);
        premiumByPrDi();
      }
    } else if (paid == "C") {
      if (money) {
        pay(1, 2);
        premiumByPrDi();
      }
      if (state1) {
        pay(1, 1);
        QVAC.WPPRIMAV = 1;
      }
    } else if (paid == "G") {
      if (!money && state1) {
        pay(1, 1);
        QVAC.WPPRIMAV = 1;
      }
      if (money) {
        pay(1, 2);
        premiumByPrDi();
      }
    }
  }
  if (seguir_n == 0) return;

  // 7. The premium adjustments.
  if (TBC.VACPAR == "S") VAC.TIPO_PAG = "S";
  if (premium == "S") {
    VAC_PAR();
  } else if (premium == "D") {
    if (TBC.TOPEDIASPRIM <= 0) TBC.TOPEDIASPRIM = 7;
    DiAstotalesvac_d = VAC.DIAS_T + VAC.DIAS_VAC;
    if (DiAstotalesvac_d >= TBC.TOPEDIASPRIM && VAC.DIAS_T >= TBC.TOPEDIASPRIM)
      QVAC.WPPRIMAV = 0;
  }

  // 8. The entry.
  if (TBC.VACPAR == "S") VAC.TIPO_PAG = "S";
  if (is(VAC.INDADIC, "1") && VAC.DIAS_P <= 0) VAC.DIAS_P = 15;
  auto moneyDays = [this] {
    if (is(VAC.IND_DINERO, "1") && VAC.DIAS_DIN > 0) {
      QVAC.IND_DINERO = VAC.IND_DINERO;
      QVAC.DIAS_DIN = VAC.DIAS_DIN;
      QVAC.F_I = VAC.F_ID;
      QVAC.F_F = VAC.F_FD;
    }
  };
  auto copyRecord = [this] {
    QVAC.F_SAL_P = VAC.F_SAL_P;
    QVAC.F_REG_P = VAC.F_REG_P;
    QVAC.F_REG_RR = VAC.F_REG_R;
    QVAC.ANO = VAC.ANO;
    QVAC.DIAS_VAC = VAC.DIAS_VAC;
    QVAC.DIAS_P = VAC.DIAS_P;
    QVAC.TIPO_PAG = VAC.TIPO_PAG.trim();
    QVAC.ESTADO = VAC.ESTADO;
  };
  if (rt::code(VAC.TIPO_PAG.raw()) != "S") {
    // Paid as a whole record.
    if (!TBC.CTROLANO.blank() && state1 && VAC.ANO >= rt::toNumber(TBC.CTROLANO.raw())) {
      if (money && VAC.DIAS_DIN > 0) {
        MOD.VACESP += VAC.DIAS_DIN;
        QVAC.F_SAL_R = VAC.F_ID;
        QVAC.F_REG_R = VAC.F_FD;
      } else {
        MOD.VACESP += VAC.DIAS_VAC;
        QVAC.F_SAL_R = VAC.F_SAL_R;
        QVAC.F_REG_R = VAC.F_REG_R;
      }
      if (TBC.MNJFEBVACESP == "S") {
        LOC.MNJFEB = TBC.MNJFEB;
        TBC.MNJFEB = TBC.MNJFEBVACESP;
        FEBRERO();
        MOD.VACESP += sumdia_n;
        TBC.MNJFEB = LOC.MNJFEB;
        sumdia_n = 0;
      }
    }
    moneyDays();
    QVAC.ESPECIAL = 0;
    if (state1) {
      QVAC.W_VAC = 2;
      QVAC.F_SAL_R = VAC.F_SAL_R;
      QVAC.F_REG_R = VAC.F_REG_R;
      VACESPECIAL();
    }
    QVAC.FSALR_I = VAC.F_SAL_R;
    copyRecord();
  } else {
    // Paid by its real dates against the period.
    moneyDays();
    if (state1 || state2) {
      QVAC.W_VAC = 2;
      QVAC.F_SAL_R = VAC.F_SAL_R;
      QVAC.F_REG_R = VAC.F_REG_R;
      if (VAC.F_SAL_R > GLO.F_FINAL) {
        // Leaves after the period: paid now only on a 31st after a period ending on the 30th.
        SALIRFS_n = TBC.VALIDA31 == "S" && TBC.VAC31 == "2" && rt::dayOf(VAC.F_SAL_R) == 31 &&
                            rt::dayOf(GLO.F_FINAL) == 30
                        ? 1
                        : 0;
        if (SALIRFS_n == 0) return;
      }
      if (VAC.F_REG_R < GLO.F_INICIAL) return;
      QVAC.FSALR_I = VAC.F_SAL_R;
      if (VAC.F_SAL_R <= GLO.F_INICIAL) QVAC.F_SAL_R = GLO.F_INICIAL;
      if (VAC.F_REG_R > GLO.F_FINAL) QVAC.F_REG_R = GLO.F_FINAL + 1;
      // A paid return on a 31st moves to the next day.
      const bool move = !(TBC.VAC31 == "1" || TBC.VAC31 == "3") || TBC.DIA31SOLOHRS == "S";
      MOVERREGRESO_n = 0;
      if (move && rt::dayOf(VAC.F_REG_R) != 31 && rt::dayOf(QVAC.F_REG_R) == 31) {
        QVAC.F_REG_R = QVAC.F_REG_R + 1;
        MOVERREGRESO_n = 1;
      }
      if (TBC.OPERACIONDIA != "SR" && rt::dayOf(QVAC.F_REG_R) == 31) {
        QVAC.F_REG_R = QVAC.F_REG_R + 1;
        MOVERREGRESO_n = 2;
      }
    }
    copyRecord();
    QVAC.ESPECIAL = 0;
  }
  QVAC.INDADIC = VAC.INDADIC;
  QVAC.DIAS_T = VAC.DIAS_T;
  QVAC.ANOP = VAC.ANOP;
  QVAC.MESP = VAC.MESP;
  QVAC.PRDP = VAC.PRDP;
  QVAC.CNS = VAC.CNS;
  QVAC.RECORD = VAC.rec();
  QVAC.entitlementDays = entitlementDays(VAC.rec(), rt::code(VAC.TIPO_PAG.raw()) == "S");
  QVAC.add();
  debug([&] {
    return " LQ034 VALIDA_VAC periodo TIPO " + QVAC.TIPO.trim() + " PAGVAC " +
           std::to_string(QVAC.PAGVAC) + " WPPRIMAV " + std::to_string(QVAC.WPPRIMAV) +
           " F_SAL_R " + rt::dayText(QVAC.F_SAL_R) + " F_REG_R " + rt::dayText(QVAC.F_REG_R) +
           " DIAS_DIN " + numberText(QVAC.DIAS_DIN);
  });
}

void Lq034Module::VER_PERIODO_PAG() {
  setPeriodKey(GLO.TIPO_NOM.raw(), GLO.CLASE_NOM.raw(), VAC.ANOP.raw(), VAC.MESP.raw(),
               VAC.PRDP.raw());
  int rc = CPR.get(CPR.CPRLLAVE);
  if (rc == data::kNoError && CPR.F_FIN < GLO.F_INICIAL) SIGEINI_n = 1;
  if (rc != data::kNoError && rc != data::kRecordNotFound) {
    guard_.readFailed();
    veks::traceReadError("LQ034 VER_PERIODO_PAG", "CPR", rc);
  }
  // The calendar buffer back on the run's own period.
  setRunPeriodKey();
  rc = CPR.get(CPR.CPRLLAVE);
  if (rc != data::kNoError && rc != data::kRecordNotFound) {
    guard_.readFailed();
    veks::traceReadError("LQ034 VER_PERIODO_PAG", "CPR", rc);
  }
}

void Lq034Module::REV_ANT() {
  // 1.
  if (SIGEINI_n > 0 && TBC.PAGCUMP != "FL") return;
  if (TBC.PAGCUMP == "CF") {
    // 2. The anniversary of the planned leave.
    LOC.F_CUMP = rt::date(rt::monthOf(VAC.F_SAL_P), rt::dayOf(VAC.F_SAL_P),
                          rt::yearOf(VAC.F_SAL_P) + 1);
    if (!inPeriod(LOC.F_CUMP)) return;
    MOD.VACEXTCUMP = 1;
    MOD.DIASVACEXT = whole(VAC.DIAS_P - VAC.DIAS_T + MOD.DIASVACEXT);
    MOD.CNSVACEXT = VAC.CNSVAC;
  } else if (TBC.PAGCUMP == "FL") {
    // 3. The limit date. A record without one has no anniversary: the review does nothing.
    if (!(VAC.FLIMITE > 0)) return;
    LOC.F_CUMP = VAC.FLIMITE;
    if (!inPeriod(LOC.F_CUMP)) return;
    MOD.VACEXTCUMP = 1;
    const double left = VAC.DIAS_P - VAC.DIAS_T - VAC.DIAS_VAC;
    if (left > 0) MOD.DIASVACEXT = whole(left) + MOD.DIASVACEXT;
    MOD.CNSVACEXT = VAC.CNSVAC;
  }
}

void Lq034Module::VAC_PAR() {
  // 1.
  if (TBC.VACPAR == "S") VAC.TIPO_PAG = "S";
  // 2. The premium goes with the first spell of a year.
  if (VAC.CNS > 1 && VAC.INDIAD.blank()) QVAC.WPPRIMAV = 0;
  // 3. - 5.
  const bool byDates = rt::code(VAC.TIPO_PAG.raw()) == "S";
  if (!byDates || is(VAC.ESTADO, "1")) {
    if (VAC.DIAS_T != 0)
      QVAC.WPPRIMAV = 0;
    else
      SUMARPRD_VAC();
  } else if (VAC.DIAS_T != VAC.DIAS_VAC || VAC.F_SAL_R < GLO.F_INICIAL) {
    QVAC.WPPRIMAV = 0;
  } else {
    SUMARPRD_VAC();
  }
}

void Lq034Module::SUMARPRD_VAC() {
  if (TBC.PRIMAXPRD != "S") return;
  // 1. Special days of the years from the control year, first spells of the years before.
  if (!TBC.CTROLANO.blank() && is(VAC.ESTADO, "1")) {
    if (VAC.ANO >= rt::toNumber(TBC.CTROLANO.raw())) {
      MOD.VACESP += is(VAC.IND_DINERO, "1") && VAC.DIAS_DIN > 0 ? VAC.DIAS_DIN : VAC.DIAS_VAC;
    } else if (VAC.CNS == 1 && VAC.INDIAD.blank()) {
      MOD.VACPCOM += 1;
    }
  }
  // 2. The periods whose premium is paid.
  if (VAC.CNS > 1 && VAC.INDIAD.blank()) return;
  MOD.NVACTOM += 1;
}

void Lq034Module::VACESPECIAL() {
  if (TBC.POLESP != "S") return;
  LOC.DIASALVAC = rt::weekday(QVAC.F_SAL_R);
  if (LOC.DIASALVAC == 4 || LOC.DIASALVAC == 5) QVAC.ESPECIAL = 1;
}

void Lq034Module::FEBRERO() {
  // 1.
  sumdia_n = 0;
  const Day leave = QVAC.F_SAL_R;
  const Day back = QVAC.F_REG_R;
  const int leaveYear = rt::yearOf(leave);
  // Without a February rule of its own ("MnjFeb" blank) a spell on a payroll of the commercial
  // calendar still gets the days that complete February when February's last day is one of its
  // days: the basic salary pays the 30-day February's days before the leave and none after its
  // last day, so the 29th and 30th of the 30-day month are the spell's, or paid by no one (with
  // no extra days by default a spell 23 February - 13 March would pay 19 days where February and
  // March of 30 days give it 21). A basic salary that pays them itself
  // ("PagaDiasFeb" "P") keeps them: they are paid once (the same rule as LQ005's and LQ051's,
  // vacationSpellDays).
  if (TBC.MNJFEB.blank() && rt::eqCode(NOM.CALENDARIO.raw(), "C")) {
    const int completing = februaryCompletionDays(leave, back);
    if (completing > 0 && !basicSalaryCompletesFebruary()) {
      sumdia_n = completing;
      return;
    }
  }
  if (TBC.CALENDARIO != "C") return;
  int lastOfFebruary = 0;
  // 2.
  if (TBC.MNJFEB == "S") {
    if (rt::monthOf(leave) != 2) return;
    lastOfFebruary = veks::O_LASTDAY(leave);
  } else if (TBC.MNJFEB == "C") {
    if (rt::monthOf(leave) != 2 &&
        !(rt::monthOf(leave) < 2 && (rt::yearOf(back) > leaveYear || rt::monthOf(back) >= 2)))
      return;
    lastOfFebruary = rt::lastDayOfMonth(2, leaveYear);
  } else {
    return;
  }
  // 3. A spell past the end of February gains the days February lacks of 30.
  if (back > rt::date(2, lastOfFebruary, leaveYear)) sumdia_n = 30 - lastOfFebruary;
}

}  // namespace tobra::concepts::lq034_detail
