// LQ090's fixed values per hour: a fixed value ("VlrFijo") for every hour of the concept's
// grouping (written AC below), the hours handed on with the amount.
//
//   AUXC  the hours reported in the period's novelties, at least "HrsFijo" of them paid, the
//         amount reduced in proportion to the days of the period that were not working days of
//         the day class "DiasLab";
//   NV    the hours of AC in the run's movements;
//   NVF   the same, for employees that pass the union-relation, location and occupation
//         restrictions; "Tipo_Sal" "P" reads the fixed value as an amount per period.
#include <string>
#include <string_view>

#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts::lq090_detail {

using rt::numberText;

namespace {

const std::string& AC(const GRPTBC& tbc) { return tbc.text(F::AGRUP_CPT_AC); }

// True when `code` is one whole item of the comma-separated `list` (items and code trimmed, any
// case). A substring test would let relation "1" pass a list "01,03"; an empty list is one empty
// item, so only a blank code is in it.
bool inList(std::string_view code, std::string_view list) {
  const std::string wanted = rt::code(code);
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    const std::string_view item =
        list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (rt::code(item) == wanted) return true;
    if (comma == std::string_view::npos) return false;
    start = comma + 1;
  }
}

}  // namespace

Outcome Lq090Module::base_AUXC() {
  // 1.
  W_HRS_d = veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 1);
  // 2.
  TBC.read(F::HRSFIJO);
  TBC.read(F::VLRFIJO);
  const double fixedHours = TBC.number(F::HRSFIJO);
  const double fixedValue = TBC.number(F::VLRFIJO);
  if (!(fixedHours > 0) || !(fixedValue > 0)) return Outcome::End;
  // 3. At least the fixed hours are paid.
  LOC.VLRFIJO = fixedHours >= W_HRS_d ? fixedHours * fixedValue : W_HRS_d * fixedValue;
  // 4. The days of the period that were not working days of the class.
  TBC.read(F::DIASLAB);
  double daysOff = 0;
  if (!TBC.blank(F::DIASLAB)) {
    const double working = veks::O_DIASLBNET(GLO.F_INICIAL, GLO.F_FINAL, TBC.text(F::DIASLAB),
                                             static_cast<std::uint8_t>(TBC.whole(F::DEBUG)));
    daysOff = TNM.DIAS_P - working;
    if (!(daysOff > 0)) daysOff = 0;
    debug([&] { return " Dias a restar encontrados Dias_Rest$ " + numberText(daysOff); });
  }
  // 5-6.
  const double daysWorked = TNM.DIAS_P - daysOff;
  debug([&] { return " Dias_lab$ " + numberText(daysWorked); });
  if (!divisible(TNM.DIAS_P, "TNM:DIAS_P")) return Outcome::End;
  LOC.VLRFIJO = LOC.VLRFIJO * daysWorked / TNM.DIAS_P;
  if (!(LOC.VLRFIJO > 0)) LOC.VLRFIJO = 0;
  // 7.
  W_VLR_d = LOC.VLRFIJO;
  debug([&] {
    return " HrsFijo " + numberText(fixedHours) + " VlrFijo " + numberText(fixedValue) +
           " Horas " + numberText(W_HRS_d) + " Valor Pagado " + numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_NV() {
  // 1.
  W_HRS_d = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 1, GLO.WSUMAJU);
  // 2.
  TBC.read(F::VLRFIJO);
  if (!(TBC.number(F::VLRFIJO) > 0)) return Outcome::End;
  // 3.
  LOC.VLRFIJO = W_HRS_d * TBC.number(F::VLRFIJO);
  W_VLR_d = LOC.VLRFIJO;
  debug([&] {
    return " Horas " + numberText(W_HRS_d) + " VlrFijo " + numberText(TBC.number(F::VLRFIJO)) +
           " Valor Pagado " + numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_NVF() {
  // 1.
  W_HRS_d = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (!(W_HRS_d > 0)) return Outcome::End;
  // 2.
  TBC.read(F::VLRFIJO);
  const double fixedValue = TBC.number(F::VLRFIJO);
  if (!(fixedValue > 0)) return Outcome::End;
  // 3.
  TBC.read(F::TIPO_SAL);
  TBC.read(F::RESTRELSIN);
  TBC.read(F::RESTUBICACION);
  TBC.read(F::RESTOFICIO);
  TBC.setText(F::UBICACIONESREST,
              veks::LEERVSV("CVR:RestUbicacion", 0,
                            "Codigos ubicaciones para cvr RestUbicacion separados por ,",
                            "Alfanumerica", "", "", ""));
  TBC.setText(F::OFICIOSREST,
              veks::LEERVSV("CVR:RestOficio", 0,
                            "Codigos oficios para cvr RestOficio separados por ,", "Alfanumerica",
                            "", "", ""));
  debug([&] {
    return " RestRelSin " + TBC.trimmed(F::RESTRELSIN) + " RestUbicacion " +
           TBC.trimmed(F::RESTUBICACION) + " CVR:RestUbicacion " +
           TBC.trimmed(F::UBICACIONESREST) + " RestOficio " + TBC.trimmed(F::RESTOFICIO) +
           " CVR:RestOficio " + TBC.trimmed(F::OFICIOSREST);
  });
  // 4-6. Whole items of the lists.
  if (!TBC.blank(F::RESTRELSIN) && !inList(EMP.REL_SINDICAL.raw(), TBC.text(F::RESTRELSIN)))
    return Outcome::End;
  if (!TBC.blank(F::RESTUBICACION) && !inList(EMP.UBICACION.raw(), TBC.text(F::UBICACIONESREST)))
    return Outcome::End;
  if (!TBC.blank(F::RESTOFICIO) && !inList(EMP.OFICIO.raw(), TBC.text(F::OFICIOSREST)))
    return Outcome::End;
  // 7. An amount per period becomes an amount per hour of the period.
  if (TBC.trimmed(F::TIPO_SAL) == "P") {
    const double periodHours = TNM.HRS_DIA * TNM.DIAS_P;
    if (!divisible(periodHours, "TNM:HRS_DIA x TNM:DIAS_P")) return Outcome::End;
    LOC.VLRFIJO = fixedValue / periodHours * W_HRS_d;
  } else {
    LOC.VLRFIJO = W_HRS_d * fixedValue;
  }
  // 8.
  W_VLR_d = LOC.VLRFIJO;
  debug([&] {
    return " Horas " + numberText(W_HRS_d) + " VlrFijo " + numberText(fixedValue) +
           " Valor Pagado " + numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

}  // namespace tobra::concepts::lq090_detail
