// LQ012: steps of calculations this procedure does not have yet. Each is named here and changes
// nothing while the variables (or the association row) that ask for it are unset; when they ask
// for one, nothing is posted for the concept, with one trace row whatever the debug settings: a
// value computed without the step could be wrong.
#include <string>

#include "concepts/employee/lq012/lq012_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"

namespace tobra::concepts::lq012_detail {

void Lq012Module::notBuilt(std::string_view step, std::string_view because) {
  guard_.block(std::string(step) + " no disponible (" + std::string(because) + ")");
}

// The flexible salary adjusts only the hourly salary of the percentage methods, which are not
// built (PORCENTAJE stops the concept): nothing to adjust.
void Lq012Module::VERSALFLEXIBLE() {}

// The percentage methods of a row with ASE:PORCENT > 0: they add 0, and the concept is not
// posted.
void Lq012Module::PORCENTAJE() { notBuilt("PORCENTAJE", "ASE:PORCENT mayor que 0"); }

// The hours already paid in the month ("PromHrs" "M").
void Lq012Module::PAGAMES() { notBuilt("PAGAMES", "PromHrs M"); }

// The day-31 control of the hour base: only with "CtrolDia31" "S".
void Lq012Module::CTROLDIA31() {
  read(Tbc::CTROLDIA31);
  if (TBC.code(Tbc::CTROLDIA31) != "S") return;
  notBuilt("CTROLDIA31", "CtrolDia31 S");
}

// The fixed cap with its excess concept: only with "Pm1Ps1" "T".
void Lq012Module::VERTOPE() {
  if (TBC.code(Tbc::PM1PS1) != "T") return;
  notBuilt("VERTOPE", "Pm1Ps1 T");
}

// The payment withheld by a grouping: only with "Agrup_NPag".
void Lq012Module::VERAGRUPNOPAGAR() {
  read(Tbc::AGRUP_NPAG);
  if (TBC.blank(Tbc::AGRUP_NPAG)) return;
  notBuilt("VERAGRUPNOPAGAR", "Agrup_NPag");
}

// The income control: only with "Ctl_Ing" "S".
void Lq012Module::CONTROLINGRESO() {
  read(Tbc::CTL_ING);
  if (TBC.code(Tbc::CTL_ING) != "S") return;
  notBuilt("CONTROLINGRESO", "Ctl_Ing S");
}

// The pay by days not of a type: only with "Nro_dias" above 0.
void Lq012Module::VERIFICADIAS() {
  read(Tbc::NRO_DIAS);
  if (TBC.number(Tbc::NRO_DIAS) <= 0) return;
  notBuilt("VERIFICADIAS", "Nro_dias");
}

// The non-taxed part up to a number of minimum salaries: only with "CtrolTope" "S".
void Lq012Module::CONTROLTOPE() {
  read(Tbc::CTROLTOPE);
  if (TBC.code(Tbc::CTROLTOPE) != "S") return;
  notBuilt("CONTROLTOPE", "CtrolTope S");
}

// The absence control: only with "AgrupAusencias".
void Lq012Module::CONTROLAUSENCIAS() {
  read(Tbc::AGRUPAUSENCIAS);
  if (TBC.blank(Tbc::AGRUPAUSENCIAS)) return;
  notBuilt("CONTROLAUSENCIAS", "AgrupAusencias");
}

// The proportion by salary: only with "Proporcional" "L".
void Lq012Module::PROPOR_BRIMOTE() {
  read(Tbc::PROPORCIONAL);
  if (TBC.code(Tbc::PROPORCIONAL) != "L") return;
  notBuilt("PROPOR_BRIMOTE", "Proporcional L");
}

// The absence, incapacity and vacation reduction ("RestAusIncVac" "S", "P" or "T").
void Lq012Module::RESTAUSINCVAC() { notBuilt("RESTAUSINCVAC", "RestAusIncVac"); }

// The fixed value by hours ("RestAusIncVac" "A" or "M").
void Lq012Module::FIJO_BASE_HORAS() { notBuilt("FIJO_BASE_HORAS", "RestAusIncVac"); }

// The arithmetic averages of the second employee cycle ("RftePromedio" "S"); the rest of the
// average follows the average and stops with it.
void Lq012Module::VERPROMEDIOARIT() { notBuilt("VERPROMEDIOARIT", "RftePromedio S"); }
void Lq012Module::VERRESTOPROMARIT() {}

}  // namespace tobra::concepts::lq012_detail
