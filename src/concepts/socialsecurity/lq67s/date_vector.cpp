// LQ67S: the date vector of the month's vacations. The days of each chosen spell are marked in
// the 90-day vector (CREARVECTORFECHAS), then the days inside a window that the concept's
// settings and the employee's vacation state decide are counted (CONTAR_VFEC): the vacation
// days of the month, those after it, those of spells paid in an earlier pay month, those of the
// month itself and of the leave month. A counted day leaves the vector, so a second count does
// not see it again. The 31st of a month and February under the commercial calendar have rules
// of their own.
#include <string>

#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/calendar.h"
#include "platform/veks/vacation.h"
#include "restriction/restriction_values.h"

namespace tobra::concepts::lq67s_detail {

namespace {

using rt::numberText;

Day day(double d) { return static_cast<Day>(d); }

auto& vector() { return restriction::VECTORFECHA.FECHAS; }

std::string dayText(double d) { return rt::formatDate(day(d), "@D6"); }

}  // namespace

void Lq67sModule::CERARVECTOR() {
  for (veks::VECTORFECHA_Slot& slot : vector()) slot = veks::VECTORFECHA_Slot{};
}

void Lq67sModule::CREARVECTORFECHAS() {
  const std::string mode = code(TBC.BSCVAC_VECT.raw());
  // 1.
  if (LOC.F_SALINI <= 0) LOC.F_SALINI = VAC.F_SAL_R;
  if (GLO.F_SAL_R < 1) GLO.F_SAL_R = VAC.F_SAL_R;
  if (mode == "A") GLO.F_SAL_R = VAC.F_SAL_R;
  // 2. The last vacation day.
  FFIN_d = static_cast<double>(VAC.F_REG_R) - 1;
  // 3. A spell paid by month ends with the payroll period (and its 31st).
  if ((mode == "T" || mode == "C") && isCode(VAC.TIPO_PAG.raw(), "S")) {
    sepaso_n = 0;
    if (GLO.F_FINAL < FFIN_d) {
      const Day last = day(FFIN_d);
      if (rt::monthOf(last) != rt::monthOf(GLO.F_FINAL) || rt::dayOf(last) == 31) sepaso_n = 1;
      FFIN_d = GLO.F_FINAL;
    }
    VEFC_FIN_d = FFIN_d;
    if (sepaso_n == 1) {
      VERIFICADIA31();
      FFIN_d += sumdia31_d;
    }
  }
  // 4. One entry per day; a day already present is only flagged again.
  auto& v = vector();
  XF_n = 0;
  const std::string cola = std::to_string(LOC.PERIDOANT);
  for (Day d = VAC.F_SAL_R; d <= FFIN_d; ++d) {
    bool present = false;
    for (veks::VECTORFECHA_Slot& slot : v) {
      if (slot.FECHA == d) {
        slot.VACACIONES = "V";
        present = true;
        break;
      }
    }
    if (present) continue;
    XF_n = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (v[i].FECHA < 1) {
        XF_n = static_cast<std::int32_t>(i + 1);
        break;
      }
    }
    if (XF_n == 0) {
      // The vector holds 90 days: the rest of the spell is not marked, and the trace says so.
      data::trace(" LQ67S VECTORFECHA completo (90 dias): no se marcan los dias desde el " +
                  dayText(d) + " hasta el " + dayText(FFIN_d) + " EMP:EMPLEADO " + employee() +
                  " Concepto " + LOC.CONCEPTOO.trim());
      break;
    }
    veks::VECTORFECHA_Slot& slot = v[static_cast<std::size_t>(XF_n - 1)];
    slot.FECHA = d;
    slot.VACACIONES = "V";
    slot.COLA = cola;
  }
}

void Lq67sModule::VERIFICADIA31() {
  sumdia31_d = 0;
  dayFnl_d = veks::O_LASTDAY(day(VEFC_FIN_d));
  if (isCode(TBC.VAC31.raw(), "2") && GLO.F_FINAL == GLO.F_F && dayFnl_d > 30) sumdia31_d = 1;
}

void Lq67sModule::CONTAR_VFEC() {
  const std::string mode = code(TBC.BSCVAC_VECT.raw());
  const bool spellMode = mode == "T" || mode == "C" || mode == "A";
  const bool byPayPeriod = mode == "C" || mode == "A";
  // 1.
  VEFC_INI_d = GLO.F_INICIAL;
  VEFC_FIN_d = GLO.F_FINAL;
  if (spellMode) VAC.rec() = GLOQVAC_spell;
  siguevac_n = 1;
  const auto extendToReturn = [&] {
    if (GLO.F_F < GLO.F_REG_R) VEFC_FIN_d = static_cast<double>(GLO.F_REG_R) - 1;
  };
  const auto payPeriodTest = [&] {
    if (!VAC.INDPER.blank() && (VAC.ANOP != GLO.ANO || VAC.MESP != GLO.MES)) siguevac_n = 0;
  };
  // 2. The window.
  const std::string window = code(TBC.PAGVACMES.raw());
  if (window == "S") {
    VEFC_INI_d = GLO.F_I;
    VEFC_FIN_d = GLO.F_F;
    if (byPayPeriod) {
      if (GLO.W_VAC == 9) {
        VEFC_INI_d = GLO.F_SAL_R < GLO.F_F ? GLO.F_I : GLO.F_SAL_R;
        VEFC_FIN_d = static_cast<double>(GLO.F_REG_R) - 1;
      } else if (GLO.W_VAC == 1 || GLO.W_VAC == 2) {
        if (GLO.F_F < static_cast<double>(GLO.F_REG_R) - 1)
          VEFC_FIN_d = static_cast<double>(GLO.F_REG_R) - 1;
      }
    }
  } else if (window == "N") {
    VEFC_INI_d = GLO.F_I;
    VEFC_FIN_d = GLO.F_F;
    if (mode == "T" || mode == "C") {
      if (isCode(VAC.TIPO_PAG.raw(), "S")) {
        VERIFICADIA31();
        VEFC_FIN_d += sumdia31_d;
      }
    } else {
      switch (GLO.W_VAC) {
        case 2:
          extendToReturn();
          break;
        case 1:
        case 4:
          extendToReturn();
          payPeriodTest();
          break;
        case 3:
          VEFC_FIN_d = static_cast<double>(GLO.F_REG_R) - 1;
          if (mode != "H" && mode != "A" && !mode.empty()) {
            if (GLO.F_SAL_R < GLO.F_I) siguevac_n = 0;
            payPeriodTest();
          }
          break;
        case 9:
          if (mode == "H" || mode == "A") {
            VEFC_INI_d = GLO.F_I;
            VEFC_FIN_d = static_cast<double>(GLO.F_REG_R) - 1;
          } else {
            VEFC_INI_d = GLO.F_SAL_R;
            VEFC_FIN_d = GLO.F_REG_R;
          }
          break;
        default:
          break;
      }
    }
  }
  debug([&] {
    return " CONTAR_VFEC del " + dayText(VEFC_INI_d) + " al " + dayText(VEFC_FIN_d) +
           " siguevac# " + std::to_string(siguevac_n);
  });
  // 3. The count.
  if (siguevac_n == 0) return;
  W_DIASANT_d = 0;
  const bool day31Counts = isCode(TBC.VAC31.raw(), "2");
  const std::string state = std::to_string(GLO.W_VAC);
  const std::string payMonth = VAC.ANOP.trim() + VAC.MESP.trim();
  const bool earlierPayMonth = !(payMonth + VAC.PRDP.trim()).empty() &&
                               payMonth < GLO.ANO.trim() + GLO.MES.trim();
  const int leaveMonth = rt::monthOf(GLO.F_SAL_R);
  auto& v = vector();
  for (VEFC_n = 1; VEFC_n <= static_cast<std::int32_t>(v.size()); ++VEFC_n) {
    veks::VECTORFECHA_Slot& slot = v[static_cast<std::size_t>(VEFC_n - 1)];
    const Day d = slot.FECHA;
    if (d < 1 || slot.VACACIONES != "V" || d < VEFC_INI_d || d > VEFC_FIN_d) continue;
    if (TBC.DEBUG == 2)
      data::trace(" CONTAR_VFEC " + std::to_string(VEFC_n) + " " + dayText(d) + " WVAC " +
                  slot.WVAC.str() + " COLA " + slot.COLA.str());
    // 3.1.
    if (mode != "T") {
      if (rt::dayOf(d) == 31 && !day31Counts) continue;
      if (!byPayPeriod) {
        if (GLO.W_VAC == 2 && mode != "H" && slot.WVAC != state) continue;
        if (GLO.W_VAC == 9 && slot.WVAC == "3" && TNM.DIAS_P != 30) continue;
      }
    }
    // 3.2-3.4.
    if (byPayPeriod && earlierPayMonth) W_DIASVA_d += 1;
    w_Dias_d += 1;
    if (GLO.F_F < d) W_DIASSIG_d += 1;
    if (slot.COLA == "1") W_DIASANT_d += 1;
    if (d >= GLO.F_I && d <= GLO.F_F) LOC.DIASMESACT += 1;
    if (rt::monthOf(d) == leaveMonth) LOC.DIASMESSAL += 1;
    // 3.5. A counted day leaves the vector.
    slot.FECHA = 0;
    if (TBC.DEBUG == 2) data::trace(" CONTAR_VFEC contado y retirado " + dayText(d));
  }
  // 4-6. February's days under the commercial calendar.
  if (w_Dias_d <= 0) return;
  sumdia_n = 0;
  if (TBC.MNJFEB.trim() == "S") FEBRERO();
  else CUENTEFEBREROPORVACACIONES();
  w_Dias_d += sumdia_n;
  if (sumdia_n > 0) {
    if (leaveMonth == 2) LOC.DIASMESSAL += sumdia_n;
    if (GLO.MES == "02") LOC.DIASMESACT += sumdia_n;
  }
  debug([&] {
    return " CONTAR_VFEC w_Dias$ " + numberText(w_Dias_d) + " W_DIASSIG$ " +
           numberText(W_DIASSIG_d) + " W_DIASANT$ " + numberText(W_DIASANT_d) + " W_DIASVA$ " +
           numberText(W_DIASVA_d) + " sumdia# " + std::to_string(sumdia_n);
  });
}

void Lq67sModule::CUENTEFEBREROPORVACACIONES() {
  // 1.
  sumdia_n = 0;
  Mes_n = rt::monthOf(GLO.F_FINAL);
  if (Mes_n != 2) return;
  // 2.
  TBC.FEBREROENBAS = vars.asRead("FebreroenBas");
  if (isCode(TBC.FEBREROENBAS.raw(), "N")) return;
  if (!isCode(NOM.CALENDARIO.raw(), "C")) return;
  // 3-4. Still on vacation at the end of February.
  DayF_d = veks::O_LASTDAY(GLO.F_FINAL);
  datefeb_d = rt::date(2, static_cast<int>(DayF_d), rt::yearOf(GLO.F_FINAL));
  if (datefeb_d <= GLO.F_REG_R) MANEJOFEBRERO();
}

void Lq67sModule::FEBRERO() {
  // 1.
  sumdia_n = 0;
  if (TBC.MNJFEB.trim() != "S" || !isCode(NOM.CALENDARIO.raw(), "C") || GLO.MES > "02") return;
  // 2.
  Mes_n = rt::monthOf(GLO.F_SAL_R);
  MesfIN_n = rt::monthOf(GLO.F_REG_R);
  if (Mes_n > 2 || MesfIN_n < 2) return;
  // 3-4.
  const int year = rt::yearOf(GLO.F_SAL_R);
  DayF_d = veks::O_LASTDAY(rt::date(2, 1, year));
  FechaFeb_d = rt::date(2, static_cast<int>(DayF_d), year);
  if (FechaFeb_d < GLO.F_REG_R) sumdia_n = static_cast<std::int32_t>(30 - DayF_d);
}

}  // namespace tobra::concepts::lq67s_detail
