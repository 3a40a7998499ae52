// LQ035, the vacation premium: the procedure, its main routine LIQUIDAR (whether the premium is
// payable in the period at all), the salary cap, the premium days, the count of accrued vacation
// years and the posting with the association split.
#include "concepts/premiums/lq035/lq035.h"

#include <string>

#include "concepts/common/posting_step.h"
#include "concepts/common/premium_association.h"
#include "concepts/common/reported_values.h"
#include "concepts/common/seniority_class.h"
#include "concepts/common/switches.h"
#include "concepts/premiums/lq035/lq035_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/employee_vars.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/tables/core.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/ui.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"
#include "platform/veks/movements.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts {

namespace lq035_detail {

using rt::numberText;
using veks::FNSQLFMT;

// The reader is bound to the premium's own concept: the association share puts another concept
// code in the entry, and the variables read afterwards are still the premium's.
Lq035Module::Lq035Module() : vars(rt::trim(GLO.TAB_C.Concepto.raw())) {}

// The caller has already executed the statement when this runs, and `sent` carries its outcome.
// The text is passed along so that the guard can record which statement was refused.
bool Lq035Module::send(const char* tableName, std::string_view statement, bool sent) {
  if (sent) return true;
  // Without the rows the premium is not known: it is not liquidated for the employee.
  guard.statementRefused(tableName, statement);
  return false;
}

// Loops use this as their condition, and it ends them both at the last row and on a failed read.
// Callers therefore ask guard.blocked() afterwards to tell the two apart.
bool Lq035Module::nextRow(const char* tableName, int rc) {
  return rowCame(rc, tableName, guard);
}

// Counts the days from one date to the other with both ends included. 15 January to 14 February is
// 31 calendar days, but 30 - 1 + 1 = 30 on the commercial calendar of 30-day months.
std::int32_t daysBothCounted(Day from, Day to, bool commercial) {
  if (!commercial) return to - from + 1;
  const long long days = (static_cast<long long>(rt::yearOf(to)) - rt::yearOf(from)) * 360 +
                         (rt::monthOf(to) - rt::monthOf(from)) * 30 + rt::dayOf(to) -
                         rt::dayOf(from) + 1;
  return static_cast<std::int32_t>(days);
}


// Starts from the carried and reported values, lets LIQUIDAR calculate when the novelty count and
// CptoPrimVac call for it, then multiplies by the accrued years and posts. Reported novelties
// without the "S" switch skip LIQUIDAR, so the starting amount stands.
void Lq035Module::run() {
  // 1.
  GLO.W_VLR_LIQ = 0;
  GLO.W_HRS_LIQ = 0;
  GLO.MLQSALPRO = 0;
  GLO.MLQBASE = 0;
  // A neutral multiplier: it stays 1 unless LIQUIDAR reaches POR_CAUSACION, which replaces it with
  // the count of qualifying years.
  NRO_PERIODOS = 1;
  // 2.
  TBC.CPTOPRIMVAC = vars.asRead("Tnv:CptoPrimVac");
  TBC.DEBUG = vars.byte("Debug");
  TBC.CTROLANO = vars.asRead("CtrolAno");
  const bool onlyReportedDays = switchCode(rt::trim(TBC.CPTOPRIMVAC.raw())) == "S";
  // 3.
  W_REP_n = veks::O_NOVREP(GLO.TAB_C.Concepto.raw());
  startFromCarriedAndReported(W_REP_n);
  // 4.
  const SeniorityClassKept seniorityClass;
  if (W_REP_n > 0) {
    // 5. The reported hours are the vacation days of the premium.
    if (onlyReportedDays && GLO.W_HRS_LIQ > 0) {
      GLO.W_PRIMA_V = 1;
      // Copied before LIQUIDAR because that routine zeroes W_HRS_LIQ on its way to PAGARPRIMA. It
      // compares DIAS_VR with the minimum vacation days.
      GLO.DIAS_VR = GLO.W_HRS_LIQ;
      LIQUIDAR();
    }
  } else if (!onlyReportedDays) {
    // 6.
    LIQUIDAR();
  }
  // 7.
  if (switchCode(rt::trim(vars.asRead("ReportaHrs"))) != "S") GLO.W_HRS_LIQ = 0;
  debug([&] {
    return " w_Rep# " + std::to_string(W_REP_n) + " GLO:w_Vlr_Liq " + numberText(GLO.W_VLR_LIQ) +
           " LOC:NRO_PERIODOS " + std::to_string(NRO_PERIODOS);
  });
  // 8.
  if (GLO.W_VLR_LIQ > 0) {
    // Example: 500 for one period with two qualifying years becomes 1000. The base recorded on the
    // next line is not multiplied.
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ * NRO_PERIODOS;
    GLO.MLQBASE = GLO.MLQSALPRO;
    MVTLIQ();
  }
  // 9. The seniority class is put back by seniorityClass.
}

// A chain of refusals: each early return leaves before PAGARPRIMA, the last step. PAGAPRIM carries
// the decision; it starts from W_PRIMA_V, and PagReg, PagCump and PagDin may then change it in
// that order.
void Lq035Module::LIQUIDAR() {
  // 1.
  const std::string npag = vars.asRead("Npag");
  const std::int32_t ctrolFAntig = vars.whole("CtrolFAntig");
  if (rt::left(npag, 1) == "S") {
    debug([&] {
      return " Concepto no Liquidado  por " + rt::left(npag, 1) + " glo:w_Prima_V " +
             std::to_string(GLO.W_PRIMA_V);
    });
    return;
  }
  // 2.
  if (!TOPE_SALARIAL(vars.number("TopeSalarial"))) return;
  // 3.
  if (ctrolFAntig > 0 && EMP.F_ANTIGUEDAD > ctrolFAntig) {
    // A seniority date equal to the limit still passes; only a later one is refused.
    debug([&] { return " CtrolFAntig " + rt::dayText(ctrolFAntig); });
    return;
  }
  // 4.
  PAGAPRIM = GLO.W_PRIMA_V;
  // 5.
  if (rt::left(vars.asRead("PagReg"), 1) == "R")
    PAGAPRIM = GLO.F_INICIAL <= GLO.F_REG_R && GLO.F_REG_R <= GLO.F_FINAL ? 1 : 0;
  // 6.
  const std::string pagCump = rt::upper(rt::trim(rt::left(vars.asRead("PagCump"), 4)));
  if (pagCump == "C") {
    // The anniversary in the run's own year: the clock's year would find none when a closed year
    // is run again.
    F_CUMP = rt::date(rt::monthOf(EMP.F_ANTIGUEDAD), rt::dayOf(EMP.F_ANTIGUEDAD),
                      rt::toInt(GLO.ANO.raw()));
    // Replaces whatever W_PRIMA_V and PagReg decided. Both ends of the period count, so an
    // anniversary on its first or last day pays.
    PAGAPRIM = GLO.F_INICIAL <= F_CUMP && F_CUMP <= GLO.F_FINAL ? 1 : 0;
  } else if (pagCump == "CF") {
    // Cleared first, so under "CF" the earlier decision is dropped and the days held in MOD
    // decide. They go into PRIM_VAC, which DIASPRIMA uses when it finds no positive days
    // elsewhere, so this has to precede that call.
    PAGAPRIM = 0;
    if (MOD.VACEXTCUMP == 1 && MOD.DIASVACEXT > 0) {
      PAGAPRIM = 1;
      GLO.PRIM_VAC = MOD.DIASVACEXT;
      GLO.TBW.N_Prestamo = std::to_string(MOD.CNSVACEXT);
    }
  } else if (pagCump == "D") {
    // "D" can only withdraw a payment already granted, unlike "C" and "CF", which decide afresh.
    if (PAGAPRIM == 0) return;
    const double minimum = vars.number("Dias_Minimos");
    if (minimum > 0) {
      // Example on the commercial calendar: 16 June 2023 to 15 June 2024 gives 360 - 1 + 1 = 360
      // days, which meets a minimum of 360.
      DIASLAB = daysBothCounted(EMP.F_ANTIGUEDAD, GLO.F_FINAL, NOM.CALENDARIO.raw() == "C");
      PAGAPRIM = minimum <= DIASLAB ? 1 : 0;
    }
  }
  debug([&] {
    return " loc:pagaPrim " + std::to_string(PAGAPRIM) + " PagCump " + pagCump + " loc:F_Cump " +
           rt::dayText(F_CUMP) + " DIASLAB " + std::to_string(DIASLAB);
  });
  // 7.
  DIASPRIMA();
  if (TBC.DIAS_PRIMA <= 0) {
    debug([] {
      return " No liquidado por Dias de Prima   No Indicada en la Clase de Nomina ni en la "
             "variable Dias_Prima";
    });
    return;
  }
  // 8.
  TBC.DIASVACMIN = vars.hundredths("DiasVacMin");
  // 9. The yearly control of the premium hours already paid.
  if (switchCode(rt::trim(TBC.CTROLANO.raw())) == "A") {
    const std::string grouping = rt::left(vars.asRead("AgrupPagHrs"), 20);
    const int year = rt::toInt(GLO.ANO.raw());
    // The grouping's hours: the control counts hours paid (mode 1), and turns them into days.
    w_HrsPag_d = veks::O_SALPRO(grouping, EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                                EMP.CLASE_NOM.raw(), rt::date(1, 1, year),
                                rt::date(12, 31, year), 1);
    if (!guard.divisible(TNM.HRS_DIA, "TNM:HRS_DIA")) return;
    // Example: 40 hours paid at 8 a day are 5 days. With 15 premium days the run goes on, but
    // since some days are already paid, DIAS_PRIMA becomes 1.
    Dias_pag_d = w_HrsPag_d / TNM.HRS_DIA;
    debug([&] {
      return " w_HrsPag$ " + numberText(w_HrsPag_d) + " Dias_pag$ " + numberText(Dias_pag_d);
    });
    if (TBC.DIAS_PRIMA <= Dias_pag_d) return;
    if (GLO.DIAS_VR <= TBC.DIASVACMIN || Dias_pag_d > 0) TBC.DIAS_PRIMA = 1;
  }
  // 10.
  if (PAGAPRIM == 0 && rt::left(vars.asRead("PagDin"), 1) == "D" &&
      GLO.IND_DINERO.raw() == "1")
    PAGAPRIM = 1;
  // 11.
  if (PAGAPRIM == 0 && !(!rt::isBlank(TBC.CTROLANO.raw()) && MOD.VACESP > 0)) {
    // PAGAPRIM of 0 does not always end here: a non-blank CtrolAno together with a positive VACESP
    // lets the calculation continue.
    debug([] { return " No liquidado por w_Prima_V = " + std::to_string(GLO.W_PRIMA_V); });
    return;
  }
  // 12.
  const std::string forzar = switchCode(rt::trim(rt::left(vars.asRead("ForzarVac"), 1)));
  if (forzar == "S") {
    // With a minimum of 0, step 13 refuses nobody whose DIAS_VR is 0 or more.
    TBC.DIASVACMIN = 0;
  } else if (forzar == "C") {
    // Under "C" the test is made year by year from the vacation rows, so step 13 skips its
    // comparison with DIAS_VR. At least one qualifying year is required to go on.
    POR_CAUSACION();
    if (guard.blocked()) return;
    if (NRO_PERIODOS < 1) {
      debug([&] {
        return " No liquidado por CAUSACION dias minimos DiasVacMin " +
               numberText(TBC.DIASVACMIN);
      });
      return;
    }
  }
  // 13.
  if (forzar != "C" && TBC.DIASVACMIN > GLO.DIAS_VR) {
    debug([&] {
      return " No liquidado por Dias_VR = " + numberText(GLO.DIAS_VR) +
             " dias minimos DiasVacMin " + numberText(TBC.DIASVACMIN);
    });
    return;
  }
  // 14.
  GLO.W_HRS_LIQ = 0;
  // 15.
  TBC.TP_PRIMA = rt::left(vars.asRead("Tp_Prima"), 4);
  // The concept's own variable wins; the global type is a fallback, and the premium is refused
  // only when both are blank.
  if (rt::isBlank(TBC.TP_PRIMA.raw())) TBC.TP_PRIMA = GLO.TP_PRIM.raw();
  if (rt::isBlank(TBC.TP_PRIMA.raw())) {
    debug([] {
      return " No liquidado por Tipo de Prima   No Indicada en la Clase de Nomina ni en la "
             "variable Tp_Prima";
    });
    return;
  }
  PAGARPRIMA();
}

// Returns false when the monthly salary exceeds the cap. A cap of 0 or less means no cap, and a
// salary equal to it passes: 10 an hour for 240 hours with factor 1 is 2400, accepted under 2400
// and refused under 2300.
bool Lq035Module::TOPE_SALARIAL(double cap) {
  if (cap <= 0) return true;
  Fact_d = veks::O_FACTOR(EMP.JORNADA.raw());
  SALARIOMES = GLO.W_SALH_ACT * TNM.HORS_POR_MES * Fact_d;
  if (cap < SALARIOMES) {
    debug([&] {
      return " FIN TOPE_SALARIAL LOC:SALARIOMES " + numberText(SALARIOMES) + " TopeSalarial " +
             numberText(cap);
    });
    return false;
  }
  return true;
}

// Takes the days from Dias_Prima, lets the employee's own value override them under "EMV", and
// falls back on PRIM_VAC if the result is not positive.
void Lq035Module::DIASPRIMA() {
  TBC.DIAS_PRIMA = vars.number("Dias_Prima");
  if (switchCode(rt::trim(vars.asRead("TipoDiasprima"))) == "EMV") EMV_();
  if (TBC.DIAS_PRIMA <= 0) TBC.DIAS_PRIMA = GLO.PRIM_VAC;
}

void Lq035Module::EMV_() {
  EMV.clear();
  EMV.EMPLEADO = EMP.EMPLEADO.raw();
  EMV.VARIABLE_ = "DiasPrima";
  // A missing row is a normal case and keeps the days read from Dias_Prima. Other failures are
  // handed to nextRow below, which reports to the guard.
  const int rc = EMV.get(EMV.EMVLLAVE);
  if (rc == data::kNoError) {
    TBC.DIAS_PRIMA = rt::toNumber(rt::trim(EMV.DATO.raw()));
  } else if (rc != data::kRecordNotFound) {
    nextRow("EMV", rc);
  }
}

// Sets NRO_PERIODOS to the number of vacation years that cross the minimum. It first collects the
// distinct years into LQVAC, then starts from their count and takes one off for each that fails.
// On an early return for a failure, the caller stops through guard.blocked().
void Lq035Module::POR_CAUSACION() {
  // 1.
  LQVAC.free();
  // Kept in a member because VERIFIQUE_DIAS_VAC formats its dates with the same picture. The
  // setting defaults to "@D12".
  FORMATF = rt::left(veks::LEERVSV("Sys:FormatFecha", 0, "Formato Fecha Mssql=@D12 Oracle=@D10",
                                   "Alfanumerica", "@D12", "", ""),
                     12);
  const std::string picture = rt::trim(FORMATF);
  // 2.
  FILTRADO = "SELECT DISTINCT VAC.ANO FROM VAC  WHERE  VAC.EMPLEADO = " +
             FNSQLFMT(EMP.EMPLEADO.raw()) + " AND  VAC.F_SAL_R  >= " +
             FNSQLFMT(rt::formatDate(GLO.F_SAL_R, picture)) + " AND  VAC.F_SAL_R <= " +
             FNSQLFMT(rt::formatDate(GLO.F_REG_R, picture));
  if (!send("WDUM", FILTRADO, WDUM.sql(FILTRADO) == data::kNoError)) return;
  const bool desktop = !webMode();
  int rows = 0;
  while (nextRow("WDUM", WDUM.next())) {
    // On the desktop, pending interface events are handled once every 100 rows so that a long read
    // does not freeze the window; web mode skips this.
    if (desktop && ++rows == 100) {
      rt::hostUi().processEvents();
      rows = 0;
    }
    LQVAC.clearBuffer();
    LQVAC.ANO = rt::left(rt::trim(WDUM.C1.raw()), 4);
    LQVAC.add();
  }
  if (guard.blocked()) return;
  // 3.
  NRO_PERIODOS = static_cast<std::int32_t>(LQVAC.records());
  if (NRO_PERIODOS == 0) return;
  // 4. A year counts when its vacation days cross the minimum.
  for (std::size_t i = 1; i <= LQVAC.records(); ++i) {
    LQVAC.get(i);
    DIAS_T_d = 0;
    DIAS_V_d = 0;
    if (!VERIFIQUE_DIAS_VAC()) return;
    DIAS_TT_d = DIAS_T_d + DIAS_V_d;
    // Example with a minimum of 15: DIAS_T 10 and DIAS_V 8 count, since 10 < 15 <= 18. DIAS_T 15
    // had already reached it, and 3 plus 8 falls short, so neither counts.
    const bool counts = DIAS_T_d < TBC.DIASVACMIN && TBC.DIASVACMIN <= DIAS_TT_d;
    if (!counts) --NRO_PERIODOS;
    debug([&] {
      return " LQVAC:ANO " + LQVAC.ANO.trim() + " DIAS_T$ " + numberText(DIAS_T_d) +
             " DIAS_V$ " + numberText(DIAS_V_d) + " LOC:NRO_PERIODOS " +
             std::to_string(NRO_PERIODOS);
    });
  }
}

// Adds one year's rows to DIAS_T_d and DIAS_V_d, which the caller must zero before each year. The
// date window matches the one that collected the years. False means the sums are incomplete
// because a read or statement failed.
bool Lq035Module::VERIFIQUE_DIAS_VAC() {
  const std::string picture = rt::trim(FORMATF);
  FILTRADO = "SELECT * FROM VAC  WHERE  VAC.ANO = " + FNSQLFMT(LQVAC.ANO.trim()) +
             " AND  VAC.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO.raw()) + " AND  VAC.F_SAL_R  >= " +
             FNSQLFMT(rt::formatDate(GLO.F_SAL_R, picture)) + " AND  VAC.F_SAL_R <= " +
             FNSQLFMT(rt::formatDate(GLO.F_REG_R, picture));
  if (!send("VAC", FILTRADO, VAC.sql(FILTRADO) == data::kNoError)) return false;
  while (nextRow("VAC", VAC.next())) {
    DIAS_T_d += VAC.DIAS_T;
    DIAS_V_d += VAC.DIAS_VAC;
  }
  return !guard.blocked();
}

void Lq035Module::MVTLIQ() {
  // Nothing is posted from a calculation that met a failed read or a refused statement.
  if (!guard.mayPost()) return;
  if (!restrictionAllowsPosting()) return;
  TABLA_ESP();
  if (!guard.mayPost()) return;
  // Tested again because TABLA_ESP may have moved part of the amount to the association concept;
  // only a positive remainder is posted here.
  if (GLO.W_VLR_LIQ > 0) veks::O_MVTLIQ();
}

void Lq035Module::TABLA_ESP() {
  // 7. Rounding "U" with the order 0: the amount is left as it is (the reading this system takes
  // of a rounding with no multiple defined, as in the service premium). Then the share under
  // CptPago, the rest under the premium.
  CPTORIG = rt::trim(GLO.TAB_C.Concepto.raw());
  // Runs after the concept code is saved in CPTORIG, because the split puts another code in the
  // entry.
  splitWithPremiumAssociation(vars, TBC.DEBUG, "LQ035");
}

}  // namespace lq035_detail

void LQ035() {
  // A new object for each call keeps working members from carrying over to the next employee; the
  // results travel through GLO.
  lq035_detail::Lq035Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
