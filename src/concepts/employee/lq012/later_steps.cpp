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

// The percentage methods of a row with ASE:PORCENT > 0: they add 0, and the concept is not
// posted.
void Lq012Module::PORCENTAJE() { notBuilt("PORCENTAJE", "ASE:PORCENT mayor que 0"); }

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

}  // namespace tobra::concepts::lq012_detail
