// LQ031, the grouping value concept by days.
//
// By grouping (any "Pm1Ps1" but "V"): the entry's value for the period (over the period's days)
// or, with "Pm1Ps1" "X", per day, times the days of the period less the days of absence,
// incapacity (of the day types of "TiposdeDias") and vacation and the days before the hire.
// Without "X" only the employees of the entry's employee grouping and datum are paid; with "X"
// (any case) those are the ones left out. By variable ("V"): the hourly salary's day, or the
// period's value of "AgrupBasico" per day, times the days of a period variable; or, with
// "TipoAjuste" "A", the previous month's earnings of "AgrupAjuste".
#include "concepts/values/lq031/lq031.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/employee_grouping.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "concepts/common/reported_values.h"
#include "concepts/common/switches.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/absences.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/days.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts {

namespace {

using rt::Day;
using rt::numberText;
using rt::Text;

// The concept variables of LQ031 (its group of TBC: fields), cleared at every call.
struct GRPTBC_Lq031 {
  std::uint8_t DEBUG = 0;     // "debug": trace rows
  Text<1> NPAG;               // "Npag": "S" not liquidated
  Text<1> RESTVAC;            // "RestVac": vacation rule of the period gate
  std::uint8_t N_CON_PER = 0; // "N_Con_Per": period conditioner of the gate
  Text<1> PM1PS1;             // "Pm1Ps1": "V" by variable; else by grouping ("X": see above)
  std::uint8_t N_VAR_PER = 0; // "N_Var_Per": period variable of a number of days; 0 none
  Text<12> TIPOSDEDIAS;       // "TiposdeDias" (blank: VSY:CLASE_DIA): incapacity day types
  Text<12> RESVACTIPDIAS;     // "ResVacTipDias": vacation day types instead of the day class
  Text<12> TPORDINARIO;       // "TpOrdinario": the period's days, "P", "V" or other
  Text<10> TIPOAJUSTE;        // "TipoAjuste": "A" the previous month's grouping earnings
  Text<10> AGRUPAJUSTE;       // "AgrupAjuste": that grouping
  Text<10> TIPOSAL;           // "TipoSal": "B" the daily salary from the hourly salary
  Text<10> AGRUPBASICO;       // "AgrupBasico": grouping whose period value gives the day value
};

class Lq031Module {
 public:
  void run();

 private:
  void LIQUIDAR();
  void PORAGRUPA();
  void HALLARORD();
  void DIASNORMALES();
  void BUSCARDIASEBVAR();
  void PORVARIABLE();
  void CALCULADO();
  void BASEMLQ();
  void BUSCARACUM();
  // The vacation days of the period of `dayType`, summed over the spells under several spells.
  double vacationDays(std::string_view dayType) const;
  void MVTLIQ() {
    if (guard.mayPost()) concepts::MVTLIQ();
  }
  void debug(const std::function<std::string()>& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }

  GRPTBC_Lq031 TBC;
  ConceptVariables vars;
  PostingGuard guard{"LQ031"};
  PeriodGate gate{GateForm::Common, VacationTestForm::SingleCode};

  std::int32_t W_REP_n = 0;  // values reported for the concept
  double wTtlDia_d = 0;      // days of the period
  double wDiaAus_d = 0;      // absence days, or days before the hire
  double wDiaInc_d = 0;      // incapacity days
  double wDiaVac_d = 0;      // vacation days
  double VS_d = 0;           // value per day
  double w_VlrAgr_d = 0;     // the grouping's earnings of the previous month
};

void Lq031Module::run() {
  // 1.
  GLO.W_VLR_LIQ = 0;
  W_REP_n = veks::O_NOVREP(GLO.TAB_C.Concepto);
  // 2.-3. A value carried in, and the values reported, which take the calculation's place.
  startFromCarriedAndReported(W_REP_n);
  if (W_REP_n <= 0) LIQUIDAR();
  // 4.
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
}

void Lq031Module::LIQUIDAR() {
  // 1.
  TBC.DEBUG = vars.byte("debug");
  TBC.NPAG = vars.asRead("Npag");
  if (switchCode(TBC.NPAG.raw()) == "S") {
    debug([&] { return " Concepto no Liquidado  por Npag"; });
    return;
  }
  // 2. The period gate, with the single-code vacation test.
  TBC.RESTVAC = vars.asRead("RestVac");
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  if (!gate.admits(TBC.N_CON_PER, TBC.RESTVAC.raw(), TBC.DEBUG)) return;
  // 3.
  TBC.PM1PS1 = vars.asRead("Pm1Ps1");
  TBC.N_VAR_PER = vars.byte("N_Var_Per");
  TBC.TIPOSDEDIAS = orWhenBlank(vars.asRead("TiposdeDias"), VSY.CLASE_DIA.raw());
  TBC.RESVACTIPDIAS = vars.asRead("ResVacTipDias");
  TBC.TPORDINARIO = vars.asRead("TpOrdinario");
  // 4.
  if (rt::code(TBC.PM1PS1.raw()) == "V")
    PORVARIABLE();
  else
    PORAGRUPA();
}

void Lq031Module::PORAGRUPA() {
  // 1. The employee grouping: only its members, or ("X") everybody but them.
  const bool exclude = rt::code(TBC.PM1PS1.raw()) == "X";
  const bool blankGrouping = GLO.TAB_C.Agrup_Trab.blank();
  if (!exclude) {
    if (blankGrouping) {
      data::trace("Indique agrupacion de empleados " + GLO.TAB_C.Concepto.raw() + " No liquidado");
      return;
    }
    if (!employeeHasConceptDatum("LQ031")) return;
  } else if (!blankGrouping && employeeHasConceptDatum("LQ031")) {
    return;
  }
  // 2.
  wTtlDia_d = wDiaAus_d = wDiaInc_d = wDiaVac_d = 0;
  // 3. The absence and incapacity days are counted whatever the novelty table holds: an
  // employee absent the whole period reports no novelty at all, and would otherwise be paid
  // every day he was away.
  wDiaAus_d = veks::O_BSCAUS();
  for (char type : rt::trim(TBC.TIPOSDEDIAS.raw())) {
    if (type == ' ') continue;
    wDiaInc_d += veks::O_RSTINC(EMP.EMPLEADO, GLO.F_INICIAL, GLO.F_FINAL, std::string(1, type));
  }
  // 4. The days before the hire take the absence days' place.
  if (GLO.F_INICIAL < EMP.F_INGRESO) wDiaAus_d = EMP.F_INGRESO - GLO.F_INICIAL;
  // 5.-6. The vacation days of the system's day class, or of the day types of "ResVacTipDias".
  wDiaVac_d = vacationDays(VSY.CLASE_DIA.raw());
  if (!rt::code(TBC.RESVACTIPDIAS.raw()).empty()) {
    wDiaVac_d = 0;
    // Each day type as the variable holds it (the library compares day types without regard to
    // case); only the test for blank is in upper case.
    for (char type : rt::trim(TBC.RESVACTIPDIAS.raw())) {
      if (type == ' ') continue;
      wDiaVac_d += vacationDays(std::string(1, type));
    }
  }
  // 7.
  HALLARORD();
  // 8. The rate: per day with "X" exactly; otherwise the period's value over its days.
  if (rt::trim(TBC.PM1PS1.raw()) == "X") {
    VS_d = GLO.TAB_C.Valor;
  } else {
    if (!guard.divisible(wTtlDia_d, "Dias del periodo")) return;
    VS_d = GLO.TAB_C.Valor / wTtlDia_d;
  }
  // 9.
  GLO.W_VLR_LIQ += VS_d * (wTtlDia_d - wDiaAus_d - wDiaInc_d - wDiaVac_d);
  debug([&] {
    return " LQ031 Dias " + numberText(wTtlDia_d) + " Ausencias " + numberText(wDiaAus_d) +
           " Incapacidades " + numberText(wDiaInc_d) + " Vacaciones " + numberText(wDiaVac_d) +
           " Valor dia " + numberText(VS_d) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ);
  });
}

double Lq031Module::vacationDays(std::string_view dayType) const {
  if (GLO.W_VAC != 9)
    return veks::O_RSTVAC(EMP.EMPLEADO, GLO.F_INICIAL, GLO.F_FINAL, dayType);
  double days = 0;
  veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
    days += veks::O_RSTVAC(EMP.EMPLEADO, GLO.F_INICIAL, GLO.F_FINAL, dayType);
  });
  return days;
}

void Lq031Module::HALLARORD() {
  const std::string kind = rt::code(TBC.TPORDINARIO.raw());
  if (kind == "P") {
    wTtlDia_d = TNM.DIAS_P;
  } else if (kind == "V") {
    wTtlDia_d = TNM.DIAS_P;
    if (TBC.N_VAR_PER != 0) BUSCARDIASEBVAR();
  } else {
    DIASNORMALES();
  }
}

void Lq031Module::BUSCARDIASEBVAR() {
  wTtlDia_d = veks::LEERVRBPRD(TBC.N_VAR_PER);
  if (!(wTtlDia_d > 0)) wTtlDia_d = TNM.DIAS_P;
}

void Lq031Module::DIASNORMALES() {
  // The days of the period of the system's day class.
  wTtlDia_d = 0;
  for (Day d = GLO.F_INICIAL; d <= GLO.F_FINAL && GLO.F_INICIAL > 0; ++d)
    if (rt::eqCode(veks::O_TOMTIP(d), VSY.CLASE_DIA.raw())) wTtlDia_d += 1;
}

void Lq031Module::PORVARIABLE() {
  TBC.TIPOAJUSTE = vars.asRead("TipoAjuste");
  if (rt::code(TBC.TIPOAJUSTE.raw()) == "A")
    BUSCARACUM();
  else
    CALCULADO();
}

void Lq031Module::CALCULADO() {
  TBC.TIPOSAL = vars.asRead("TipoSal");
  if (rt::code(TBC.TIPOSAL.raw()) == "B")
    VS_d = GLO.W_SALH_ACT * TNM.HRS_DIA;
  else
    BASEMLQ();
  if (guard.blocked()) return;
  // The days of the period variable; none named: 0 days.
  if (TBC.N_VAR_PER != 0) wTtlDia_d = veks::LEERVRBPRD(TBC.N_VAR_PER);
  GLO.W_VLR_LIQ += VS_d * wTtlDia_d;
}

void Lq031Module::BASEMLQ() {
  TBC.AGRUPBASICO = vars.asRead("AgrupBasico");
  if (TBC.AGRUPBASICO.blank()) return;
  if (!guard.divisible(TNM.DIAS_P, "TNM:DIAS_P")) return;
  VS_d = veks::O_BASELQ(TBC.AGRUPBASICO, EMP.EMPLEADO, 0, GLO.WSUMAJU) / TNM.DIAS_P;
}

void Lq031Module::BUSCARACUM() {
  TBC.AGRUPAJUSTE = vars.asRead("AgrupAjuste");
  if (TBC.AGRUPAJUSTE.blank()) return;
  // The previous month: 1 to 30, February to its last day.
  int month = rt::monthOf(GLO.F_INICIAL) - 1;
  int year = rt::yearOf(GLO.F_INICIAL);
  if (month <= 0) {
    month = 12;
    year -= 1;
  }
  const Day from = rt::date(month, 1, year);
  const Day to = month == 2 ? rt::date(2, veks::O_LASTDAY(from), year) : rt::date(month, 30, year);
  w_VlrAgr_d = veks::O_SALPRO(TBC.AGRUPAJUSTE, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from,
                              to, 0);
  GLO.W_VLR_LIQ += w_VlrAgr_d;
}

}  // namespace

void LQ031() {
  Lq031Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
