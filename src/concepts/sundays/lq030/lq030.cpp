// LQ030, the day-type concept: the procedure, its main step and gates, the main calculation with
// the hourly salary, the agreement dates and the reported hours.
//
// The procedure keeps the period as it found it and puts it back at its exit (in a February run
// the period end left for the following concepts is the run's own, GLO:FFINTEM, or an earlier
// retirement's). The main step
// passes the vacation and conditioner gates, adds what was reported for the concept, counts and
// values the days (or lets the labour or holiday mode write its own rows), then subtracts,
// makes proportional and posts.
#include "concepts/sundays/lq030/lq030.h"

#include <string>

#include "concepts/common/reported_values.h"
#include "concepts/common/posting_step.h"
#include "concepts/sundays/lq030/lq030_module.h"
#include "platform/data/module_values.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/walk_tables.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/ui.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/vacation.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts {

namespace lq030_detail {

namespace {


using rt::eqCode;
using rt::numberText;


bool is(std::string_view value, std::string_view code) { return eqCode(value, code); }

}  // namespace

// ---- helpers shared by the files of the procedure

std::string Lq030Module::conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

std::string Lq030Module::employee() const { return rt::trim(EMP.EMPLEADO.raw()); }

void Lq030Module::failedStatement() {
  // What the statement would have read is not known: nothing is posted for the concept.
  guard_.readFailed();
  const std::string error = data::errorText() + " " + data::fileError();
  data::trace(" LQ030 ERROR SQL " + std::to_string(data::errorCode()) + " " + error + " " +
              rt::trim(LOC.FILTRADO.raw()) + " EMPLEADO " + employee() + " CONCEPTO " +
              conceptCode());
  // Shown under the web front as well: the host decides how a stop box reaches its user.
  rt::stop(error);
}

bool Lq030Module::send(data::File& table) {
  // Once a read of the concept has failed nothing is posted for it: no further statement (and
  // no further stop box) is needed.
  if (guard_.blocked()) return false;
  table.sql(rt::trim(LOC.FILTRADO.raw()));
  if (data::errorCode() == data::kNoError) return true;
  failedStatement();
  return false;
}

bool Lq030Module::sameDayType(std::string_view a, std::string_view b) { return eqCode(a, b); }

std::string Lq030Module::dateLiteral(Day d) {
  return veks::FNSQLFMT(rt::formatDate(d, rt::trim(GLO.FORMATFECHA.raw())));
}

// ---- the procedure

void Lq030Module::run() {
  // 2. The trace switch, the shift switch and the calendar kind.
  TBC.DEBUG = vars.byte("Debug");
  TBC.FECTIEMPO = vars.asRead("FecTiempo", VariableKind::Grouping);
  TBC.TIPCLD = vars.asRead("TipCld");
  if (TBC.TIPCLD.blank()) TBC.TIPCLD = NOM.CALENDARIO.raw();
  LOC.DOMPER = 0;

  // 3. The period as found; in February the run's own period end is the one put back, but
  // never past a retirement the run's retirement control ended the period on (GLO:CTROLRET 1):
  // FFINTEM, set once per run, would give the days after the retirement back to this concept
  // and to every concept liquidated after it. Any other narrower end is put back to FFINTEM.
  LOC.F_INIT = GLO.F_INICIAL;
  LOC.F_FINT = GLO.F_FINAL;
  if (MOD.FFINTEM > 0 && rt::monthOf(MOD.FFINTEM) == 2) {
    LOC.F_FINT = MOD.FFINTEM;
    if (MOD.CTROLRET == 1 && GLO.F_INICIAL <= EMP.F_RETIRO && EMP.F_RETIRO < MOD.FFINTEM)
      LOC.F_FINT = EMP.F_RETIRO;
  }
  debug([&] {
    return " INICIA LQ030 Concepto " + conceptCode() + " EMP:EMPLEADO " + employee() +
           " GLO:W_VAC " + std::to_string(GLO.W_VAC) + " GLO:F_INICIAL " + rt::dayText(GLO.F_INICIAL) +
           " GLO:F_FINAL " + rt::dayText(GLO.F_FINAL) + " TBC:TipCld " + TBC.TIPCLD.trim();
  });

  // 4. The shift dates of the period calendar.
  if (rt::trim(TBC.FECTIEMPO.raw()) == "S") BUSCAR_FECHATIEMPO();

  // 5. A concept whose liquidation could not read what it needed says so.
  PROCESO_LIQUIDA();
  guard_.mayPost();

  // 6. The period (the day queue ends with the procedure's call).
  GLO.F_INICIAL = LOC.F_INIT;
  GLO.F_FINAL = LOC.F_FINT;
}

void Lq030Module::BUSCAR_FECHATIEMPO() {
  auto joined = [](std::string_view a, std::string_view b, std::string_view c) {
    return rt::trim(a) + rt::trim(b) + rt::trim(c);
  };
  bool found = true;
  if (joined(CPR.ANO.raw(), CPR.MES.raw(), CPR.PERIODO.raw()) !=
      joined(GLO.ANO.raw(), GLO.MES.raw(), GLO.PRD.raw())) {
    setRunPeriodKey();
    const int rc = CPR.get(CPR.CPRLLAVE);
    if (rc != data::kNoError) {
      found = false;
      if (rc != data::kRecordNotFound) {
        // The calendar could not be read: the shift may not be the period's.
        guard_.readFailed();
        data::trace(" LQ030 ERROR LEYENDO CPR " + std::to_string(rc) + " " + data::errorText() +
                    " " + data::fileError() + " EMPLEADO " + employee() + " CONCEPTO " +
                    conceptCode());
      }
      CPR.clear();
    }
  }
  // Without its calendar row (or without shift dates) the concept keeps the period's dates: a
  // window at day 0 would hold no day of the period and pay nothing without a word.
  if (!found || CPR.FCH_INI_TUR <= 0 || CPR.FCH_FIN_TUR <= 0) {
    data::trace(" LQ030 SIN FECHAS DE TURNO DEL PERIODO " + rt::trim(GLO.TIPO_NOM.raw()) + " " +
                rt::trim(GLO.CLASE_NOM.raw()) + " " + rt::trim(GLO.ANO.raw()) + " " +
                rt::trim(GLO.MES.raw()) + " " + rt::trim(GLO.PRD.raw()) +
                " SE TOMAN LAS FECHAS DEL PERIODO Concepto " + conceptCode() + " EMPLEADO " +
                employee());
    LOC.FI_NOR = GLO.F_INICIAL;
    LOC.FF_NOR = GLO.F_FINAL;
    return;
  }
  LOC.FI_NOR = CPR.FCH_INI_TUR;
  LOC.FF_NOR = CPR.FCH_FIN_TUR;
  GLO.F_INICIAL = CPR.FCH_INI_TUR;
  GLO.F_FINAL = CPR.FCH_FIN_TUR;
}

void Lq030Module::PROCESO_LIQUIDA() {
  // 1.
  GLO.W_VLR_LIQ = 0;
  GLO.W_HRS_LIQ = 0;
  GLO.W_VLR_P = 0;
  GLO.W_HRS_P = 0;
  LOC.DOMPRD = 0;

  // 2-4. The vacation gates.
  TBC.RESTVAC = vars.asRead("RestVac");
  VERCONDICIONADOR_VAC();
  if (EXIT_n == 1) {
    debug([&] { return " LQ030 No Liquidado por Condicionador y Vacaciones " + conceptCode(); });
    return;
  }
  VERIFICAVAC();
  if (vacationExcluded_n > 0) {
    debug([&] {
      return " LQ030 No Liquidado por Vacaciones todo el periodo GLO:W_VAC " +
             std::to_string(GLO.W_VAC);
    });
    return;
  }

  // 5. What was reported and carried in for the concept.
  W_REP_n = veks::O_NOVREP(conceptCode());
  startFromCarriedAndReported(W_REP_n);
  carriedToAdd_ = !(GLO.W_VLR_P > 0);  // the value starts from the carried one
  S_d = GLO.W_VLR + GLO.W_VLR_P;
  H_d = GLO.W_HRS + GLO.W_HRS_P;

  // 6. The period conditioner.
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.MANEJCONPER = vars.asRead("ManejConPer");
  if (is(TBC.MANEJCONPER.raw(), "S")) {
    EXIT_n = 0;
    VERCONDICIONADOR();
    if (EXIT_n == 1) {
      debug([&] {
        return " LQ030 No Liquidado por Condicionador " + std::to_string(TBC.N_CON_PER);
      });
      return;
    }
  }

  // 7. Basic hours under vacations.
  EXIT_n = 0;
  VALIDAR_BAS();
  if (EXIT_n == 1) {
    debug([&] { return " LQ030 No Liquidado por Horas Basicas " + TBC.AGRBAS.trim(); });
    return;
  }

  // 8. The calculation.
  LIQUIDA();
  debug([&] {
    return " LQ030 DESPUES DE LIQUIDA GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ) +
           " GLO:W_HRS_LIQ " + numberText(GLO.W_HRS_LIQ) + " w_Sal_Hr$ " +
           numberText(w_Sal_Hr_d) + " LOC:DOMPRD " + std::to_string(LOC.DOMPRD) +
           " LOC:DOMPER " + std::to_string(LOC.DOMPER) + " LOC:HRSNOLIQ " +
           numberText(LOC.HRSNOLIQ);
  });
  if (LOC.PROCEDURERETURN == 1) return;

  // 9. End subtraction, proportion, reported rows.
  RESTARALFINAL_();
  PROPORCIONAL();
  NOVEDAD_();
  if (LOC.PROCEDURERETURN == 1) return;

  // 10-11. The posting and the lost Sunday hours.
  MVTLIQ_();
  debug([&] {
    return " LQ030 DESPUES DE MVTLIQ_ GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ) +
           " GLO:W_HRS_LIQ " + numberText(GLO.W_HRS_LIQ);
  });
  if (LOC.HRSNOLIQ > 0) GRABARCPT();
}

// The conditioner gate with its vacation alternative, as the value procedures have it. It runs
// before the conditioner slot is read, so it asks about slot 0.
void Lq030Module::VERCONDICIONADOR_VAC() {
  PeriodGate gate(GateForm::Common, VacationTestForm::Common);
  gate.VERCONDICIONADOR(TBC.N_CON_PER, TBC.RESTVAC.raw());
  EXIT_n = gate.notLiquidated ? 1 : 0;
}

void Lq030Module::VERIFICAVAC() {
  vacationExcluded_n = 0;
  if (rt::trim(TBC.FECTIEMPO.raw()) == "S" || is(TBC.RESTVAC.raw(), "N")) return;
  if (GLO.W_VAC == 9) {
    LOC.W_VAC = GLO.W_VAC;
    spellsPassed_n = 0;
    veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
      SALIRPORVAC_n = 0;
      VER_VACACIONES();
      if (SALIRPORVAC_n != 1) ++spellsPassed_n;
    });
    GLO.W_VAC = LOC.W_VAC;  // the dates stay the last spell's
    if (spellsPassed_n == 0) vacationExcluded_n = 1;
  } else {
    SALIRPORVAC_n = 0;
    VER_VACACIONES();
    if (SALIRPORVAC_n == 1) vacationExcluded_n = 1;
  }
}

void Lq030Module::VER_VACACIONES() {
  if (GLO.W_VAC == 1) SALIRPORVAC_n = 1;
  if (GLO.W_VAC == 2 && GLO.F_SAL_R == GLO.F_INICIAL && GLO.F_REG_R >= LOC.F_FINT)
    SALIRPORVAC_n = 1;
  if (GLO.W_VAC == 3 && GLO.F_REG_R > LOC.F_FINT) SALIRPORVAC_n = 1;
}

void Lq030Module::VERCONDICIONADOR() {
  if (veks::O_CONPER(TBC.N_CON_PER) == 0) EXIT_n = 1;
}

void Lq030Module::VALIDAR_BAS() {
  TBC.VALIDAAGRBAS = vars.asRead("ValidaAgrBAS");
  if (!is(TBC.VALIDAAGRBAS.raw(), "S") || GLO.W_VAC == 0) return;
  TBC.AGRBAS = vars.asRead("AgrBAS");
  if (TBC.AGRBAS.blank()) return;
  W_BASE_H_d = veks::O_BASELQ(TBC.AGRBAS, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (W_BASE_H_d <= 0) EXIT_n = 1;
}

void Lq030Module::LIQUIDA() {
  // 1-2. The do-not-pay switches.
  LOC.VERANT = 0;
  TBC.MNJNPAG = vars.asRead("MnjNpag");
  TBC.NPAG = vars.asRead("Npag");
  TBC.ESTRUCCNV = vars.asRead("EstrucCNV");
  TBC.REVCNV = vars.asRead("RevCNV ");
  TBC.CNVPREST = vars.asRead("CnvPrest");
  noCalculation_n = 0;
  if ((is(TBC.MNJNPAG.raw(), "S") && W_REP_n <= 0) || is(TBC.NPAG.raw(), "S"))
    noCalculation_n = 1;
  if (noCalculation_n == 1) {
    debug([&] { return " LQ030 Sin Calculo por TBC:Npag " + TBC.NPAG.trim() +
                       " TBC:MnjNpag " + TBC.MNJNPAG.trim(); });
    return;
  }

  // 3. The employee's stay in the agreement being liquidated.
  if (!GLO.CONVENIO.blank()) {
    if (is(TBC.CNVPREST.raw(), "S")) {
      LOC.PROCEDURERETURN = 1;
      return;
    }
    if (EMPV.F_RETIRO > 0 && EMPV.F_RETIRO < GLO.F_INICIAL) return;
    if (EMPV.F_ANTIGUEDAD > GLO.F_FINAL) return;
    if (is(TBC.REVCNV.raw(), "S")) {
      if (GLO.F_INICIAL <= EMPV.F_ANTIGUEDAD && EMPV.F_ANTIGUEDAD <= GLO.F_FINAL) {
        GLO.F_INICIAL = EMPV.F_ANTIGUEDAD;
        EMP.IND_P_LIQ = "";
        EMP.F_ANTIGUEDAD = EMPV.F_ANTIGUEDAD;
      }
      if (GLO.F_INICIAL <= EMPV.F_RETIRO && EMPV.F_RETIRO <= GLO.F_FINAL)
        GLO.F_FINAL = EMPV.F_RETIRO;
    } else {
      BUSCAMB_DTRV();
    }
  }

  // 4. The variables of the count.
  TBC.FACTORDOMTRAB = vars.hundredths("FactorDomTrab");
  TBC.FCTHORA = positiveOr(vars.thousandths("FctHora"), 1.0);
  TBC.TIPOSDEDIAS = vars.asRead("TiposdeDias");
  TBC.RESTARALL = vars.asRead("RestarAll");
  TBC.DIASLAB = vars.asRead("DiasLab");
  TBC.DIASLABH = orWhenBlank(vars.asRead("DiasLabH"), TBC.DIASLAB.raw());

  // 5-7. The counting window.
  FchIni_d = GLO.F_INICIAL;
  FchFnl_d = GLO.F_FINAL;
  TBC.CTROLDIA31 = vars.asRead("CtrolDia31");
  if (is(TBC.CTROLDIA31.raw(), "S") && rt::dayOf(GLO.F_FINAL) == 30)
    FchFnl_d = rt::date(rt::monthOf(GLO.F_FINAL), veks::O_LASTDAY(GLO.F_FINAL),
                        rt::yearOf(GLO.F_FINAL));
  TBC.CTLFANTG = vars.asRead("CtlFAntg");
  const std::string firstLiquidation = rt::upper(rt::trim(TBC.CTLFANTG.raw()));
  // A seniority date of 0 is no date: the window never starts at day 0.
  if (firstLiquidation != "N" && rt::toNumber(EMP.IND_P_LIQ.raw()) == 0 &&
      EMP.F_ANTIGUEDAD > 0) {
    if (firstLiquidation == "R") {
      if (EMP.F_ANTIGUEDAD <= GLO.F_FINAL) FchIni_d = EMP.F_ANTIGUEDAD;
    } else if (EMP.F_ANTIGUEDAD > GLO.F_INICIAL) {
      FchIni_d = EMP.F_ANTIGUEDAD;
    }
  }

  // 8. The hourly salary.
  SALARIO();

  // 9-11. The reported values decide whether the days are counted.
  calculate_n = 0;
  LOC.MANEJOREP = rt::trim(vars.asRead("ManejoRep"));
  TBC.MANEJOREP = LOC.MANEJOREP.raw();
  TBC.DIASVAC = vars.asRead("DiasVac");
  if (is(TBC.DIASVAC.raw(), "V") && GLO.W_VAC == 2 && GLO.F_SAL_R > LOC.F_FINT)
    LOC.MANEJOREP = "C";
  const std::string mode = rt::upper(rt::trim(LOC.MANEJOREP.raw()));
  if (mode == "N") {
    calculate_n = S_d <= 0 ? 1 : 0;
  } else if (mode == "R") {
    calculate_n = (W_REP_n > 0 && S_d <= 0) ? 1 : 0;
  } else if (mode == "C" || mode == "S") {
    calculate_n = W_REP_n <= 0 ? 1 : 0;
  } else if (mode == "L") {
    if (W_REP_n > 0) VERREPORTADO();
  } else {
    calculate_n = 1;
    VERREPORTADO();
  }
  debug([&] {
    return " LQ030 LOC:MANEJOREP " + mode + " w_Rep# " + std::to_string(W_REP_n) + " S$ " +
           numberText(S_d) + " H$ " + numberText(H_d) + " Calcula " +
           std::to_string(calculate_n) + " FchIni$ " + rt::dayText(static_cast<Day>(FchIni_d)) +
           " FchFnl$ " + rt::dayText(static_cast<Day>(FchFnl_d));
  });
  if (calculate_n == 0) return;

  // 12. The variables of the calendar.
  TBC.CPTDOMTRAB = vars.asRead("CptDomTrab");
  TBC.AGRDOMTRAB = vars.asRead("AgrDomTrab");
  TBC.MANEJASEMANT = vars.asRead("ManejaSemAnt");
  TBC.DIASHABSEM = positiveOr(vars.whole("DiashabSem"), 6);
  TBC.DIASSEM = positiveOr(vars.whole("DiasSem"), 7);
  TBC.PROPORCIONAL = vars.asRead("Proporcional");
  DiasBcDom_d = TBC.DIASHABSEM;
  TBC.N_VAR_PER = vars.whole("N_Var_Per");
  if (TBC.N_VAR_PER > 0) {
    wdisSEM_n = veks::LEERVRBPRD(TBC.N_VAR_PER);
    if (wdisSEM_n > 0) DiasBcDom_d = wdisSEM_n;
  }

  // 13.
  TIPOSDEDIAS();
}

void Lq030Module::VERREPORTADO() {
  if (W_REP_n <= 0) return;
  const std::string reported = std::string(S_d > 0 ? "1" : "0") + (H_d > 0 ? "1" : "0");
  if (reported == "01") {
    // Hours reported without a value: valued at the concept's hourly salary.
    RESTARREP();
    GLO.W_VLR_LIQ = H_d * w_Sal_Hr_d;
    GLO.W_HRS_LIQ = H_d;
    carriedToAdd_ = false;  // H$ holds the hours carried in
  }
  calculate_n = 0;
}

void Lq030Module::RESTARREP() {
  TBC.AGRRESTARREP = vars.asRead("AgrRestarRep");
  if (TBC.AGRRESTARREP.blank()) return;
  const double hours = veks::O_BASELQ(TBC.AGRRESTARREP, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (hours > 0) {
    H_d -= hours;
    if (H_d < 0) H_d = 0;
  }
}

void Lq030Module::SALARIO() {
  // 1. Hours of one working day.
  FACT_d = veks::O_FACTOR(EMP.JORNADA);
  LOC.HRSDIA = TNM.HRS_DIA * FACT_d;
  if (!rt::isFiniteNumber(LOC.HRSDIA)) LOC.HRSDIA = 0;

  // 2. The current hourly salary and the base hours.
  w_Sal_Hr_d = GLO.W_SALH_ACT;
  W_BASE_H_d = 0;
  TBC.AGRUP_CPT_BH = vars.asRead("Agrup_Cpt_BH", VariableKind::Grouping);
  if (!TBC.AGRUP_CPT_BH.blank())
    W_BASE_H_d = veks::O_BASELQ(TBC.AGRUP_CPT_BH, EMP.EMPLEADO, 1, GLO.WSUMAJU);

  // 3. Too few base hours keep the current hourly salary.
  TBC.HRSMIN = vars.number("HrsMin");
  if (TBC.HRSMIN > 0 && W_BASE_H_d > 0 && W_BASE_H_d < TBC.HRSMIN) return;

  // 4. An average.
  TBC.PROMEDIO = vars.asRead("Promedio");
  const std::string average = rt::upper(rt::trim(TBC.PROMEDIO.raw()));
  if (average == "P") {
    TBC.AJUSTA_BAS = vars.asRead("Ajusta_BAS", VariableKind::Grouping);
    if (W_BASE_H_d <= 0) return;
    TBC.AGRUP_CPT_BA = vars.asRead("Agrup_Cpt_BA", VariableKind::Grouping);
    w_Sal_Hr_d = veks::O_BASELQ(TBC.AGRUP_CPT_BA, EMP.EMPLEADO, 0, GLO.WSUMAJU) / W_BASE_H_d;
    if (!rt::isFiniteNumber(w_Sal_Hr_d)) w_Sal_Hr_d = 0;
    if (is(TBC.AJUSTA_BAS.raw(), "S") && GLO.W_SALH_ACT >= w_Sal_Hr_d) w_Sal_Hr_d = GLO.W_SALH_ACT;
  } else if (average == "BD") {
    w_Sal_Hr_d = 0;
    TBC.AGRUP_CPT_BA = vars.asRead("Agrup_Cpt_BA", VariableKind::Grouping);
    if (TBC.AGRUP_CPT_BA.blank()) return;
    const double value = veks::O_BASELQ(TBC.AGRUP_CPT_BA, EMP.EMPLEADO, 0, GLO.WSUMAJU);
    if (TBC.DIASLAB.blank()) return;
    LOC.DIASLAB = rt::trim(TBC.DIASLAB.raw());
    HrsLab_F_d = veks::O_DIASLBNET(static_cast<Day>(FchIni_d), static_cast<Day>(FchFnl_d),
                                   LOC.DIASLAB, TBC.DEBUG) *
                 LOC.HRSDIA;
    HrsLab_d = rt::roundTo(HrsLab_F_d, 0.01);
    if (HrsLab_d > 0) w_Sal_Hr_d = rt::decDiv(value, HrsLab_d);
  }
  debug([&] {
    return " LQ030 SALARIO w_Sal_Hr$ " + numberText(w_Sal_Hr_d) + " W_BASE_H$ " +
           numberText(W_BASE_H_d) + " LOC:HRSDIA " + numberText(LOC.HRSDIA);
  });
}

void Lq030Module::BUSCAMB_DTRV() {
  if (TBC.ESTRUCCNV.blank()) return;
  LOC.FILTRADO = "SELECT * FROM DTRV WHERE DTRV.ENTIDAD = " + veks::FNSQLFMT("EMP") + " AND " +
                 "DTRV.CODIGOENTIDAD = " + veks::FNSQLFMT(EMP.EMPLEADO) + " AND " +
                 "DTRV.INDICE = " + veks::FNSQLFMT(TBC.ESTRUCCNV) + " " +
                 "ORDER BY DTRV.FCAMBIO";
  if (!send(DTRV)) return;
  const std::string agreement = rt::upper(rt::trim(GLO.CONVENIO.raw()));
  bool ended = false;
  readRows(DTRV, [&] {
    if (ended || DTRV.FVIGENCIA < GLO.F_INICIAL) return;
    if (DTRV.FCAMBIO > GLO.F_FINAL) {
      ended = true;
      return;
    }
    if (rt::upper(rt::trim(DTRV.DATOINDICEA.raw())) != agreement &&
        rt::upper(rt::trim(DTRV.DATOINDICE.raw())) != agreement)
      return;
    if (GLO.F_INICIAL <= EMPV.F_ANTIGUEDAD && EMPV.F_ANTIGUEDAD <= GLO.F_FINAL) {
      GLO.F_INICIAL = EMPV.F_ANTIGUEDAD;
      EMP.IND_P_LIQ = "";
      EMP.F_ANTIGUEDAD = EMPV.F_ANTIGUEDAD;
      TBC.ESTRUCCNV = "";
      LOC.VERANT = 1;
    }
    if (GLO.F_INICIAL <= EMPV.F_RETIRO && EMPV.F_RETIRO <= GLO.F_FINAL) {
      EMP.IND_P_LIQ = "";
      EMP.F_ANTIGUEDAD = GLO.F_INICIAL;
      GLO.F_FINAL = EMPV.F_RETIRO;
      TBC.ESTRUCCNV = "";
    }
  });
}

}  // namespace lq030_detail

void LQ030() {
  lq030_detail::Lq030Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
