// LQ67S: the month's vacation days from the hours of the vacation concepts already liquidated
// (TOMAHRSMLQ: "H", "HC", "HP", "HM", "HV"; "FactPresD25M" "A" takes their value instead), and
// the month's vacations at the previous month's contribution base (BUSCARIBCAMA_ANTERIOR:
// "AMA", "AMAM", "AMA_M"): the days from the hours or the records, or day by day in the date
// vector, valued once or spell by spell at the base the employer declared the month before.
#include <string>

#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/enrolment_queue.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/route_tables.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/vacation.h"
#include "restriction/restriction_values.h"

namespace tobra::concepts::lq67s_detail {

namespace {

using rt::numberText;

}  // namespace

void Lq67sModule::TOMAHRSMLQ() {
  // 1.
  if (TBC.AGRUP_CPT_VC.blank()) return;
  const std::string method = code(TBC.INDVAC.raw());
  const double dailyHours = TNM.HRS_DIA * Fact_d;
  // A payroll period that starts after the month's first day.
  const bool laterPeriod = GLO.F_I < GLO.F_INICIAL;
  const auto inDays = [&](double hours) {
    return usableDivisor(dailyHours, "TNM:HRS_DIA x Fact$", "TOMAHRSMLQ") ? hours / dailyHours
                                                                          : 0.0;
  };
  // 2. The value of the vacation concepts, without days.
  if (isCode(TBC.FACTPRESD25M.raw(), "A")) {
    w_Dias_d = 0;
    VVac_d = veks::O_BASELQ(TBC.AGRUP_CPT_VC, EMP.EMPLEADO, 0, GLO.WSUMAJU);
    wVLRVac_d = 0;
    if (laterPeriod || (method == "H" && GLO.W_VAC == 1))
      wVLRVac_d = veks::O_SALPRO(TBC.AGRUP_CPT_VC, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                 GLO.F_I, GLO.F_F, 0);
    VVac_d += wVLRVac_d;
    debug([&] { return " TOMAHRSMLQ FactPresD25M A VVac$ " + numberText(VVac_d); });
    return;
  }
  // 3.
  if (method == "AMA_M") {
    wHrsVac_ACU_d = 0;
    wHrsVac_d = veks::O_BASELQ(TBC.AGRUP_CPT_VC, EMP.EMPLEADO, 1, GLO.WSUMAJU);
    if (laterPeriod)
      wHrsVac_ACU_d = veks::O_SALPRO(TBC.AGRUP_CPT_VC, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                     GLO.F_I, GLO.F_F, 1);
    wHrsVac_d += wHrsVac_ACU_d;
    if (wHrsVac_d > 0) w_Dias_d += inDays(wHrsVac_d);
    debug([&] { return " TOMAHRSMLQ AMA_M w_Dias$ " + numberText(w_Dias_d); });
    return;
  }
  // 4.1. The hours of this run, the employee's and the aliases'.
  wHrsVac_d = currentPart(TBC.AGRUP_CPT_VC, 1);
  if (wHrsVac_d > 0) w_Dias_d = inDays(wHrsVac_d);
  // 4.2.
  if (method == "HP" || method == "HC") {
    if (laterPeriod) {
      wHrsVac_d = earlierPart(TBC.AGRUP_CPT_VC, 1, GLO.F_F);
      if (wHrsVac_d > 0) w_Dias_d += inDays(wHrsVac_d);
    }
  } else if (method == "HM") {
    if (laterPeriod) {
      wHrsVac_d = earlierPart(TBC.AGRUP_CPT_VC, 1, GLO.F_F);
      if (wHrsVac_d > 0) w_Dias_d = 0;
    }
    // The whole spell lies in the payroll period.
    if (GLO.F_SAL_R >= GLO.F_INICIAL && GLO.F_REG_R <= GLO.F_FINAL) w_Dias_d = 0;
  } else if (method == "HV") {
    if (w_Dias_d <= 0) return;
    if (!enrolmentRow()) return;
    wVlrVacMlq_d = veks::O_BASELQ(TBC.AGRUP_CPT_VC, EMP.EMPLEADO, 0, GLO.WSUMAJU);
    VVac_d = wVlrVacMlq_d / w_Dias_d;  // a daily value, w_Dias$ > 0
    RECOMPONERDIAS();
  }
  debug([&] {
    return " TOMAHRSMLQ " + method + " wHrsVac$ " + numberText(wHrsVac_d) + " w_Dias$ " +
           numberText(w_Dias_d) + " VVac$ " + numberText(VVac_d);
  });
}

void Lq67sModule::BUSCARIBCAMA_ANTERIOR() {
  // 1.
  W_DIASA_d = 0;
  W_BasSalAnt_d = 0;
  const std::string mode = code(TBC.BSCVAC_VECT.raw());
  const veks::GLOQVAC_Queue* spells = veks::spellsQueue();
  // The spell buffer starts as the run's spells queue left it.
  GLOQVAC_spell = spells != nullptr ? spells->buffer().RECORD : VAC_Record{};
  if (mode == "N") {
    // 2. No vector: the days from the hours, or from the records with "PagVacMes" "S".
    TOMAHRSMLQ();
    PAGVACMES();
  } else {
    // 3. The vector.
    LOCQVAC.free();
    CERARVECTOR();
    if (mode == "T" || mode == "H" || mode == "C" || mode == "A" || GLO.W_VAC == 0 ||
        GLO.W_VAC == 3) {
      MOVER_VAC_VECT();
    } else if (spells != nullptr && spells->records() > 0) {
      // The employee's spells as the route found them, the vector of the first one.
      for (const veks::GLOQVAC_Entry& spell : spells->entries()) {
        LOCQVAC.clearBuffer();
        static_cast<VAC_Record&>(LOCQVAC) = spell.RECORD;
        LOCQVAC.add();
      }
      const veks::GLOQVAC_Entry& first = spells->entries().front();
      VAC.rec() = first.RECORD;
      restriction::VECTORFECHA.FECHAS = first.VECTORFECHA;
      if (TBC.DEBUG == 2) {
        for (std::size_t i = 0; i < first.VECTORFECHA.size(); ++i) {
          const veks::VECTORFECHA_Slot& slot = first.VECTORFECHA[i];
          data::trace(" VECTORFECHA " + std::to_string(i + 1) + " " +
                      rt::formatDate(slot.FECHA, "@D6") + " NORMAL " + slot.NORMAL.str() +
                      " VACACIONES " + slot.VACACIONES.str() + " WVAC " + slot.WVAC.str() +
                      " DINERO " + slot.DINERO.str() + " COLA " + slot.COLA.str());
        }
      }
    }
    if (statementFailed_) return;
    CONTAR_VFEC();
  }
  if (statementFailed_) return;
  // 4.
  if (w_Dias_d <= 0) return;
  // 5.
  W_DIASVA_d = 0;
  if (!enrolmentRow()) return;
  if (mode != "C" && mode != "A") {
    // 6. Valued once.
    LOC.GLO_FSALREAL = LOC.GLO_FSALREALO;
    CALCULAIBC();
  } else {
    // 7. Spell by spell.
    LOC.GLO_F_SAL_RO = GLO.F_SAL_R;
    LOC.GLO_F_REG_RO = GLO.F_REG_R;
    const double daysOfTheVector = w_Dias_d;
    VVacAcu_d = 0;
    if (LOCQVAC.records() == 0) {
      LOC.GLO_FSALREAL = LOC.GLO_FSALREALO;
      CALCULAIBC();
      VVacAcu_d += VVac_d;
    } else {
      for (std::size_t i = 1; i <= LOCQVAC.records(); ++i) {
        LOCQVAC.get(i);
        VAC.rec() = LOCQVAC;
        GLOQVAC_spell = LOCQVAC;
        GLO.F_SAL_R = LOCQVAC.F_SAL_R;
        GLO.F_REG_R = LOCQVAC.F_REG_R;
        LOC.GLO_FSALREAL = LOCQVAC.FSALR;
        LOC.DIASMESACT = 0;
        LOC.DIASMESSAL = 0;
        w_Dias_d = 0;
        CREARVECTORFECHAS();
        CONTAR_VFEC();
        CALCULAIBC();
        VVacAcu_d += VVac_d;
        debug([&] {
          return " BUSCARIBCAMA_ANTERIOR tramo " + std::to_string(i) + " del " +
                 rt::dayText(GLO.F_SAL_R) + " al " + rt::dayText(GLO.F_REG_R) + " w_Dias$ " +
                 numberText(w_Dias_d) + " VVac$ " + numberText(VVac_d);
        });
      }
    }
    GLO.F_SAL_R = LOC.GLO_F_SAL_RO;
    GLO.F_REG_R = LOC.GLO_F_REG_RO;
    w_Dias_d = daysOfTheVector;
    VVac_d = VVacAcu_d + W_BasSalAnt_d;
    W_DLABANT_d += W_DIASA_d;
  }
  // 8.
  LOC.SAL_ANT = W_BasSalAnt_d;
  LOC.DIAS_ANT = W_DIASA_d;
  debug([&] {
    return " BUSCARIBCAMA_ANTERIOR w_Dias$ " + numberText(w_Dias_d) + " VVac$ " +
           numberText(VVac_d) + " W_DIASA$ " + numberText(W_DIASA_d) + " W_BasSalAnt$ " +
           numberText(W_BasSalAnt_d);
  });
}

}  // namespace tobra::concepts::lq67s_detail
