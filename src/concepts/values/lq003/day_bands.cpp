// LQ003, the allowance proportion by vacation day bands: an allowance whose type has a period
// conditioner is, around the employee's vacation, paid in advance for the fortnights the
// vacation covers, paid in part for the days after the return, or not paid in the period. The
// unit of every band is the fortnight: the value as it arrives is the allowance of 15 days.
#include <algorithm>
#include <string>

#include "concepts/values/lq003/lq003_module.h"
#include "platform/data/allowance_queues.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/allowances.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/calendar.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq003_detail {

using rt::numberText;

namespace {

// One cell of the band table: multiple × V, plus V/15 × (d − offset) when perDay.
struct Cell {
  double multiple;
  bool perDay;
  int offset;
};

// The band rows in the order they are compared, each with its cell for rules A, B, C and D and
// what the row subtracts from d for DIASLABAD#.
struct Band {
  bool (*holds)(int d);
  Cell cell[4];
  int subtracted;
};

constexpr Band kBands[] = {
    {[](int d) { return d <= 0; },
     {{3, false, 0}, {2, true, 45}, {1, false, 0}, {0, false, 0}}, 0},
    {[](int d) { return d > 0 && d < 15; },
     {{1, true, 0}, {1, false, 0}, {1, false, 0}, {0, true, 0}}, 0},
    {[](int d) { return d == 15; },
     {{3, false, 0}, {1, false, 0}, {1, false, 0}, {2, false, 0}}, 0},
    {[](int d) { return d > 15 && d <= 30; },
     {{2, false, 0}, {1, true, 15}, {1, true, 15}, {1, false, 0}}, 15},
    {[](int d) { return d > 30 && d <= 45; },
     {{2, true, 30}, {2, false, 0}, {2, true, 45}, {1, true, 30}}, 30},
    {[](int d) { return d > 45 && d <= 60; },
     {{3, false, 0}, {2, true, 45}, {2, true, 45}, {2, false, 0}}, 45},
    {[](int d) { return d > 60; },
     {{3, false, 0}, {2, true, 45}, {1, false, 0}, {2, false, 0}}, 45},
};

}  // namespace

double bandValue(char rule, int d, double V, int* daysLeft) {
  const int column = rule - 'A';
  for (const Band& band : kBands) {
    if (!band.holds(d)) continue;
    const Cell& c = band.cell[column];
    if (daysLeft != nullptr) *daysLeft = d - band.subtracted;
    // Rule B's first row, 2 x V + V/15 x (d - 45), is below 0 for every d of 0 or less: an
    // allowance is never paid negative, its band floors at 0.
    return std::max(0.0, c.multiple * V + (c.perDay ? V / 15.0 * (d - c.offset) : 0.0));
  }
  return V;
}

std::int32_t countDays(Day from, Day to, bool commercial) {
  if (!commercial) return to - from + 1;
  const int d1 = std::min(rt::dayOf(from), 30);
  const int d2 = std::min(rt::dayOf(to), 30);
  return (rt::yearOf(to) - rt::yearOf(from)) * 360 + (rt::monthOf(to) - rt::monthOf(from)) * 30 +
         d2 - d1 + 1;
}

void Lq003Module::BUSCARDIASLAB() {
  DIASLAB_n = countDays(LOC.F_INI_CAL, LOC.F_FIN_CAL, rt::trim(TBC.TIPCLD.raw()) == "C");
}

void Lq003Module::FEBRERO() {
  sumdiasfEB_n = 0;
  if (rt::monthOf(LOC.F_FIN_CAL) != 2) return;
  if (rt::code(NOM.CALENDARIO.raw()) != "C") return;
  const std::int32_t DayF = veks::O_LASTDAY(LOC.F_FIN_CAL);
  const Day FechaFeb = rt::date(2, DayF, rt::yearOf(GLO.F_INICIAL));
  if (LOC.F_FIN_CAL == FechaFeb) sumdiasfEB_n = 30 - DayF;
}

void Lq003Module::PROPORCION() { dayBands(false); }

void Lq003Module::PROPORCION_COMP() { dayBands(true); }

void Lq003Module::applyRule(char rule, bool commercialMonth) {
  // The days from the start of the month to the last day of vacation, less 30.
  LOC.F_INI_CAL = GLO.F_I;
  LOC.F_FIN_CAL = GLO.F_REG_R - 1;
  BUSCARDIASLAB();
  // d counts the days beyond a month of 30. On calendar days a vacation that runs past a
  // February of 28 or 29 days would count fewer than 30 days to the month's end and give d of 0
  // or less (the rows of a vacation that does not pass the month): February is counted as the
  // 30-day month the commercial count makes of it, so its days after the month are days beyond
  // 30 (leave on 20 February, return on 2 March: 29 days to 1 March, 31 on the 30-day month,
  // d = 1).
  if (rt::trim(TBC.TIPCLD.raw()) != "C" && rt::monthOf(GLO.F_I) == 2 && LOC.F_FIN_CAL > GLO.F_F)
    DIASLAB_n += 30 - rt::dayOf(GLO.F_F);
  const int d = DIASLAB_n - 30;
  const double V = GLO.W_VLR_LIQ;
  // The commercial-month proportion pays two fortnights where rule D's first row pays none.
  // Its rule B at d of exactly 15 is the table's own V, not the 2 x V + V/15 x (15 - 45) = 0 of
  // its row order: a vacation of 15 days beyond the month would pay nothing between the V of 14
  // days and the V + V/15 of 16.
  if (commercialMonth && rule == 'D' && d <= 0) {
    GLO.W_VLR_LIQ = 2 * V;
  } else {
    GLO.W_VLR_LIQ = bandValue(rule, d, V, &DIASLABAD_n);
  }
  debug([&] {
    return " LQ003 Regla " + std::string(1, rule) + " DIASLAB# " + std::to_string(DIASLAB_n) +
           " DIASLABAD# " + std::to_string(DIASLABAD_n) + " GLO:W_VLR_LIQ " +
           numberText(GLO.W_VLR_LIQ);
  });
}

std::int32_t Lq003Module::daysFromReturn(Day to) const {
  return countDays(GLO.F_REG_R, to, rt::trim(TBC.TIPCLD.raw()) == "C");
}

void Lq003Module::dayBands(bool comp) {
  const double V = GLO.W_VLR_LIQ;
  const std::int32_t state = GLO.W_VAC;
  const std::int32_t conditioner = AXT.COND_PER;
  // 1. A return on the 1st after a 31-day month is taken as the 31st.
  LOC.F_REG_R = GLO.F_REG_R;
  if (rt::dayOf(GLO.F_REG_R - 1) == 31) LOC.F_REG_R = GLO.F_REG_R - 1;
  const bool pastMonth = GLO.F_F < LOC.F_REG_R - 1;  // the vacation runs past the month

  if (veks::O_CONPER(static_cast<std::uint8_t>(conditioner)) != 0) {
    // 2. The conditioner allows the period.
    if (state == 0) {
      SALIRPORVAC_n = 0;
    } else if (conditioner == 1) {
      if (!comp && (state == 1 || state == 3)) {
        if (GLO.F_FINAL < GLO.F_REG_R) {
          GLO.W_VLR_LIQ = 0;
        } else {
          DIASLAB_n = daysFromReturn(GLO.F_FINAL);
          GLO.W_VLR_LIQ = V / 15.0 * DIASLAB_n;
          SALIRPORVAC_n = 2;
        }
      } else {
        if (pastMonth) applyRule('A', comp);
        SALIRPORVAC_n = 2;
      }
    } else if (state == 3) {
      if (LOC.F_REG_R - 1 < GLO.F_F) {
        SALIRPORVAC_n = 2;
        DIASLAB_n = daysFromReturn(GLO.F_F);
        if (DIASLAB_n > 0) GLO.W_VLR_LIQ = V / 15.0 * DIASLAB_n;
      }
    } else if (state == 9) {
      if (!comp) {
        spellWalk(V);
        SALIRPORVAC_n = 2;
      }
    } else if (state == 2) {
      if (pastMonth) applyRule('B', comp);
      SALIRPORVAC_n = 2;
    } else if (state == 1) {
      SALIRPORVAC_n = 1;
    }
  } else {
    // 3. The conditioner refuses the period.
    const bool away = state == 9 || state == 2;
    if (rt::code(TBC.RESTVAC.raw()) != "IP") {
      SALIRPORVAC_n = 1;
    } else if (conditioner == 2) {
      if (away) {
        LOC.F_INI_CAL = GLO.F_I;
        LOC.F_FIN_CAL = GLO.F_REG_R - 1;
        BUSCARDIASLAB();
        if (GLO.F_F < GLO.F_REG_R) {
          debug([] { return std::string(" MAYOR MES "); });
          applyRule('C', comp);
          SALIRPORVAC_n = 2;
        } else if (comp) {
          if (state == 9) SALIRPORVAC_n = 1;
        } else {
          debug([] { return std::string(" MENOR MES "); });
          if (DIASLAB_n > 15 && DIASLAB_n <= 30) {
            DIASLABAD_n = DIASLAB_n - 15;
            GLO.W_VLR_LIQ = V / 15.0 * DIASLABAD_n;
          } else {
            GLO.W_VLR_LIQ = 0;
          }
        }
      } else {
        SALIRPORVAC_n = 1;
      }
    } else if (away && conditioner == 1 && GLO.F_F < GLO.F_REG_R) {
      applyRule('D', comp);
      SALIRPORVAC_n = 2;
    } else {
      SALIRPORVAC_n = 1;
    }
    // 3.4. The association the restriction layer reads, in memory only. Its validity is the
    // allowance's own, from its entry in the allowance queue (the AXE buffer may hold another
    // allowance's row).
    GLO.TAB_C.Pol_Period = "LQ012";
    ASE.COND_PER = static_cast<std::int16_t>(conditioner);
    ASE.CONCEPTO = conceptCode();
    QAXE.N_AUXILIO1 = rt::trim(GLO.TBW.N_Prestamo.raw());
    const bool own = QAXE.getKey(&QAXE_Entry::N_AUXILIO1) == 0;
    ASE.FECHA_INI.date = own ? QAXE.RECORD.F_INI : 0;
    ASE.FECHA_FIN.date = own ? QAXE.RECORD.F_FIN : 0;
  }
  debug([&] {
    return " LQ003 " + std::string(comp ? "PROPORCION_COMP" : "PROPORCION") + " COND_PER " +
           std::to_string(conditioner) + " W_VAC " + std::to_string(state) + " SALIRPORVAC# " +
           std::to_string(SALIRPORVAC_n) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ);
  });
}

void Lq003Module::spellWalk(double V) {
  // 1. With no earlier return the days since it count from the start of the period.
  LOC.F_SAL_R_I = GLO.F_SAL_R;
  LOC.F_REG_R_I = GLO.F_REG_R;
  LOC.W_VAC = GLO.W_VAC;
  LOC.F_ULT_REG = GLO.F_INICIAL;
  LOC.DIAS_PROPORCION = 0;
  // 2.
  veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
    SALIRPORVAC_n = 0;
    VER_VAC_COND2();
    LOC.F_ULT_REG = GLO.F_REG_R;
  });
  // 3.
  if (!(LOC.DIAS_PROPORCION > 0)) LOC.DIAS_PROPORCION = 0;
  GLO.W_VLR_LIQ = V / 15.0 * LOC.DIAS_PROPORCION;
  // 4.
  GLO.W_VAC = LOC.W_VAC;
  GLO.F_SAL_R = LOC.F_SAL_R_I;
  GLO.F_REG_R = LOC.F_REG_R_I;
}

void Lq003Module::VER_VAC_COND2() {
  if (GLO.W_VAC != 2) return;  // only a spell leaving in the period adds days
  // 1. The days since the previous return, to the end of the period.
  if (LOC.F_ULT_REG <= GLO.F_FINAL) {
    LOC.F_INI_CAL = LOC.F_ULT_REG;
    LOC.F_FIN_CAL = GLO.F_FINAL;
    BUSCARDIASLAB();
    LOC.DIAS_PROPORCION += DIASLAB_n;
    FEBRERO();
    LOC.DIAS_PROPORCION += sumdiasfEB_n;
  }
  if (!(GLO.F_F < GLO.F_REG_R - 1)) return;
  if (GLO.F_F >= LOC.F_ULT_REG) {
    // 2. The vacation days after the month, less the fortnights already paid.
    const int month = rt::monthOf(GLO.F_F);
    LOC.F_INI_CAL = month == 12 ? rt::date(1, 1, rt::yearOf(GLO.F_F) + 1)
                                : rt::date(month + 1, 1, rt::yearOf(GLO.F_F));
    LOC.F_FIN_CAL = GLO.F_REG_R - 1;
    BUSCARDIASLAB();
    if (DIASLAB_n > 15 && DIASLAB_n <= 30) {
      DIASLAB_n -= 15;
    } else if (DIASLAB_n > 30 && DIASLAB_n <= 45) {
      DIASLAB_n -= 30;
    } else {
      DIASLAB_n -= 45;
    }
    LOC.DIAS_PROPORCION += DIASLAB_n;
    return;
  }
  // 3. From the previous return's fortnight.
  const Day start = rt::dayOf(LOC.F_ULT_REG) > 15
                        ? LOC.F_ULT_REG
                        : rt::date(rt::monthOf(LOC.F_ULT_REG), 16, rt::yearOf(LOC.F_ULT_REG));
  LOC.F_INI_CAL = start;
  LOC.F_FIN_CAL = GLO.F_REG_R - 1;
  if (LOC.F_FIN_CAL < LOC.F_INI_CAL) return;
  BUSCARDIASLAB();
  if (DIASLAB_n > 30 && DIASLAB_n <= 45) DIASLAB_n -= 15;
  LOC.DIAS_PROPORCION += DIASLAB_n;
}

}  // namespace tobra::concepts::lq003_detail
