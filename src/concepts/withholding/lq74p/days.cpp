// LQ74P, the days of the tax year: the days paid (with the February rule and the earlier
// employments of a re-hired employee) and the days and periods still to come.
#include <string>

#include "concepts/common/statement_failure.h"
#include "concepts/withholding/lq74p/lq74p_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/rehiring.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/ui.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq74p_detail {

namespace {

using rt::numberText;

}  // namespace

std::int32_t Lq74pModule::days(Day from, Day to) const {
  // The calendar is compared exactly: only "C" is the commercial one. Its count caps the last
  // day at 30 and nothing else (no February completion: MANEJOFEBRERO adds those days where the
  // days paid ask for them), so it is not the stay count of the other procedures.
  if (TBC.TIPCLD.raw() != "C") return to - from + 1;
  const int dayTo = rt::dayOf(to) < 30 ? rt::dayOf(to) : 30;
  return (rt::yearOf(to) - rt::yearOf(from)) * 360 + (rt::monthOf(to) - rt::monthOf(from)) * 30 +
         dayTo - rt::dayOf(from) + 1;
}

void Lq74pModule::MANEJOFEBRERO() {
  // 1.
  sumdia_n = 0;
  Mes_n = rt::monthOf(GLO.F_FINAL);
  debug([&] {
    return " MANEJOFEBRERO Mes# " + std::to_string(Mes_n) + " GLO:F_Final " +
           rt::dayText(GLO.F_FINAL) + " TipCld " + TBC.TIPCLD.raw();
  });
  // 2.
  if (Mes_n != 2 || code(TBC.TIPCLD.raw()) != "C") return;
  // 3-4. A period ending on 28 or 29 February completes the 30-day month.
  DayF_d = rt::dayOf(GLO.F_FINAL);
  sigef_n = (DayF_d == 28 || DayF_d == 29) ? 1 : 0;
  debug([&] { return " DayF$ " + numberText(DayF_d) + " sigef# " + std::to_string(sigef_n); });
  if (sigef_n == 1) {
    sumdia_n = static_cast<std::int32_t>(30 - DayF_d);
    debug([&] { return " sumdia# " + std::to_string(sumdia_n); });
  }
}

void Lq74pModule::CALCULO_DIAS() {
  debug([&] { return " INICIA CALCULO_DIAS TipCalc " + TBC.TIPCALC.trim(); });
  // 1.
  if (variant() == Variant::M) {
    TBC.FFINANO = GLO.F_F;
    LOC_DIASPAG = 1;
    debug([&] {
      return " LOC:DIASPAG " + std::to_string(LOC_DIASPAG) + " Tbc:FFinAno " +
             rt::dayText(TBC.FFINANO) + " Tbc:FIniAno " + rt::dayText(TBC.FINIANO) +
             " EMP:F_Antiguedad " + rt::dayText(EMP.F_ANTIGUEDAD) + " TipCld " + TBC.TIPCLD.raw();
    });
    return;
  }
  // 2.
  if (variant() == Variant::C) {
    LOC_DIASPAG = TBC.DIASPRD;
    LOC_DIASPRY = 0;
    debug([&] { return " POR C LOC:DIASPAG " + std::to_string(LOC_DIASPAG); });
    return;
  }
  // 3. From the window start to the period end.
  LOC_DIASPAG = days(TBC.FINIANO, GLO.F_FINAL);
  if (TBC.TIPCLD.raw() == "C") {
    MANEJOFEBRERO();
    LOC_DIASPAG += sumdia_n;
  }
  // 4.
  if (TBC.SUMDIASPAGA > 0) {
    LOC_DIASPAG = static_cast<std::int32_t>(rt::truncWhole(LOC_DIASPAG + TBC.SUMDIASPAGA));
    debug([&] { return " Despues de SumDiasPaga " + std::to_string(LOC_DIASPAG); });
  }
  // 5.
  if (EMP.F_ANTIGUEDAD <= TBC.FINIANO) return;
  // 6. Hired after the window start: the days of the earlier employments replace the count.
  VERIFICAREMR();
  // 7. And the days of the current employment.
  LOC_FI_ = EMP.F_ANTIGUEDAD >= TBC.FINIANO ? EMP.F_ANTIGUEDAD : TBC.FINIANO;
  LOC_FF_ = GLO.F_FINAL;
  LOC_DIASPAG += days(LOC_FI_, LOC_FF_);
  if (TBC.TIPCLD.raw() == "C") {
    MANEJOFEBRERO();
    LOC_DIASPAG += sumdia_n;
  }
  debug([&] {
    return " --LOC:DIASPAG " + std::to_string(LOC_DIASPAG) + " LOC:FF_ " + rt::dayText(LOC_FF_) +
           " LOC:FI_ " + rt::dayText(LOC_FI_) + " sumdia# " + std::to_string(sumdia_n);
  });
}

void Lq74pModule::VERIFICAREMR() {
  // 1.
  LOC_DIASPAG = 0;
  // 2. The employee's earlier employments, by leaving date.
  LOC_FILTRADO = "SELECT * FROM EMR  WHERE  EMR.EMPLEADO  = " + veks::FNSQLFMT(EMP.EMPLEADO.raw()) +
                 " ORDER BY EMR.F_RETIRO";
  debug([&] { return " FILTRADO EMR " + LOC_FILTRADO.trim(); });
  EMR.sql(rt::trim(LOC_FILTRADO.raw()));
  if (!data::errorText().empty()) {
    // Without the earlier employments the days paid are not known: nothing is posted.
    const std::string box = data::errorText() + " " + data::fileError();
    reportStatementFailure(" LQ74P ERROR LEYENDO EMR " + box + " " + LOC_FILTRADO.trim() +
                               " EMP:EMPLEADO " + employee() + " Concepto " + conceptCode(),
                           box);
    guard.readFailed();
    return;
  }
  // 3.
  const bool desktop = !webMode();
  std::int32_t rows = 0;
  while (EMR.next() == data::kNoError) {
    if (desktop && ++rows == 100) {
      rt::hostUi().processEvents();
      rows = 0;
    }
    if (EMR.F_RETIRO < TBC.FINIANO || EMR.F_ANTIGUEDAD > GLO.F_FINAL) continue;
    LOC_FI_ = EMR.F_ANTIGUEDAD >= TBC.FINIANO ? EMR.F_ANTIGUEDAD : TBC.FINIANO;
    LOC_FF_ = EMR.F_RETIRO <= GLO.F_FINAL ? EMR.F_RETIRO : GLO.F_FINAL;
    LOC_DIASPAG += days(LOC_FI_, LOC_FF_);
    debug([&] {
      return " EMR:F_Antiguedad " + rt::dayText(EMR.F_ANTIGUEDAD) + " EMR:F_Retiro " +
             rt::dayText(EMR.F_RETIRO) + " LOC:FI_ " + rt::dayText(LOC_FI_) + " LOC:FF_ " +
             rt::dayText(LOC_FF_) + " LOC:DIASPAG " + std::to_string(LOC_DIASPAG);
    });
  }
}

bool Lq74pModule::projectionDays() {
  switch (variant()) {
    case Variant::M:
      // 1. The months to come are the configured periods; the window ends at the month's end.
      LOC_DIASPRY = TBC.NROMESES;
      mesesfaltan_d = TBC.NROMESES;
      TBC.FINIACU = TBC.FINIANO;
      TBC.FFINACU = TBC.FFINANO;
      debug([&] {
        return " LOC:DIASPRY " + std::to_string(LOC_DIASPRY) + " mesesfaltan$ " +
               numberText(mesesfaltan_d);
      });
      return true;
    case Variant::E:
    case Variant::C:
      // 2. The period alone.
      TBC.FINIACU = GLO.F_I;
      TBC.FFINACU = GLO.F_FINAL;
      return true;
    default: break;
  }
  // 3. "E1" and the standard variant.
  if (TBC.NROMESES <= 0) TBC.NROMESES = 13;
  if (TBC.DIVMESES.blank()) TBC.DIVMESES = "S";
  LOC_DIASPRY = TBC.TIPCLD.raw() == "C" ? days(GLO.F_FINAL + 1, TBC.FFINACU)
                                        : TBC.FFINACU - GLO.F_FINAL;
  LOC_DIASTOT = LOC_DIASPAG + LOC_DIASPRY;
  // A pay period of 0 days (neither "DiasPRd" nor the payroll type's days) gives no periods to
  // count: the concept is not liquidated.
  if (!guard.divisible(TBC.DIASPRD, "DiasPRd")) return false;
  mesesfaltan_d = rt::decDiv(LOC_DIASPRY, TBC.DIASPRD);
  mesesTotales_d = rt::decDiv(LOC_DIASTOT, TBC.DIASPRD);
  debug([&] {
    return " DIAS QUE FALTAN mesesfaltan$ " + numberText(mesesfaltan_d) + " DIAS TOTALES " +
           std::to_string(LOC_DIASTOT) + " DIAS PAGADOS " + std::to_string(LOC_DIASPAG) +
           " DIAS PROYECCION " + std::to_string(LOC_DIASPRY);
  });
  debug([&] {
    return " Fecha Inicial " + rt::dayText(TBC.FINIACU) + " Fecha Final " +
           rt::dayText(TBC.FFINACU) + " PERIODOS QUE FALTAN " + numberText(mesesfaltan_d) +
           " mesesTotales$ " + numberText(mesesTotales_d);
  });
  return true;
}

}  // namespace tobra::concepts::lq74p_detail
