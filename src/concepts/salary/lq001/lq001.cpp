// LQ001, the basic salary: the procedure's steps. It keeps the period as it found it, passes the
// vacation gate (once, or once per vacation spell), fixes the hours of one day, reads the period
// variable, narrows the period to the employee's stay in the agreement being liquidated, and
// stops at the period conditioner, the do-not-pay switch or the inhibition by employee grouping.
// Then it calculates the hours and value (or takes the reported ones), adds what was carried in,
// posts, posts the lost days, and puts the period back.
#include "concepts/salary/lq001/lq001.h"

#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/salary/lq001/lq001_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/walk_tables.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/runtime/ui.h"
#include "platform/veks/calendar.h"
#include "platform/veks/call_log.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts {

namespace lq001_detail {

using rt::eqCode;
using rt::numberText;

std::string Lq001Module::var(std::string_view name, std::string_view kind) const {
  return conceptVariable(rt::trimView(GLO.TAB_C.Concepto.raw()), kind, kind, name);
}

std::string Lq001Module::var(std::string_view name, std::string_view kind, const std::string& subkey) const {
  return conceptVariable(rt::trimView(GLO.TAB_C.Concepto.raw()), kind, subkey, name);
}

double Lq001Module::realVar(std::string_view name, std::string_view kind) const {
  const double v = rt::toNumber(rt::trim(var(name, kind)));
  return rt::isFiniteNumber(v) ? v : 0.0;
}

std::int32_t Lq001Module::longVar(std::string_view name, std::string_view kind) const {
  return rt::toInt(rt::trim(var(name, kind)));
}

std::uint8_t Lq001Module::byteVar(std::string_view name, std::string_view kind) const {
  // A byte field keeps the low eight bits of the whole value, as the runtime's byte assignment.
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(longVar(name, kind)) & 0xFFu);
}

void Lq001Module::restoreFinal() {
  if (F_FINALO > 0 && GLO.F_FINAL != F_FINALO) GLO.F_FINAL = F_FINALO;
}

std::string Lq001Module::conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

std::string Lq001Module::employee() const { return rt::trim(EMP.EMPLEADO.raw()); }

bool Lq001Module::mayPost() {
  if (!postingBlocked_ && veks::readFailures() == readFailuresAtStart_) return true;
  if (!readFailureTraced_) {
    readFailureTraced_ = true;
    data::trace(" Basico No Liquidado por ERROR DE LECTURA Para " + employee() + " Concepto " +
                conceptCode());
  }
  return false;
}

double Lq001Module::commercialCount(Day a, Day b, bool plusOne) {
  return (rt::yearOf(b) - rt::yearOf(a)) * 360.0 + (rt::monthOf(b) - rt::monthOf(a)) * 30.0 +
         rt::dayOf(b) - rt::dayOf(a) + (plusOne ? 1.0 : 0.0);
}

void Lq001Module::sqlStop(const std::string& text) {
  // Shown under the web front as well: the host decides how a stop box reaches its user.
  rt::stop(text);
}

double Lq001Module::daysUpTo30(Day from, Day to) {
  double days = 0;
  for (Day d = from; d <= to; ++d)
    if (rt::dayOf(d) <= 30) days += 1;
  return days;
}

Day Lq001Module::februaryEnd(Day d, std::int32_t* lastDay) {
  *lastDay = veks::O_LASTDAY(rt::date(2, 1, rt::yearOf(d)));
  return rt::date(2, *lastDay, rt::yearOf(d));
}

bool Lq001Module::commercial() const { return eqCode(LOC.CALENDARIO.raw(), "C"); }

void Lq001Module::readVariables() {
  TBC.N_VAR_PER = byteVar("N_Var_Per");
  TBC.PM1PS1 = var("Pm1Ps1");
  TBC.PM1PS2 = var("Pm1Ps2");
  TBC.PM1PS3 = var("Pm1Ps3");
  TBC.PM1PS4 = var("Pm1Ps4");
  TBC.PM2PS1 = var("Pm2Ps1");
  TBC.PM2PS4 = var("Pm2Ps4");
  TBC.PM1PS5 = var("Pm1Ps5");
  TBC.AGRUP_RST = var("Agrup_Rst");
  TBC.NPAG = var("Npag");
  TBC.MNJNPAG = var("MnjNpag");
  TBC.CTRFCAMBIO = var("CtrFCambio");
  TBC.RESPNOVREP = var("RespNovRep");
  TBC.N_CON_PER = byteVar("N_Con_Per");
  TBC.MANEJCONPER = var("ManejConPer");
  TBC.VCMTOCTR = var("VcmtoCtr");
  TBC.FCTLCONTR = longVar("FctlContr");
  TBC.PAGPRDCOMP = var("PagPrdComp");
  TBC.CALEXCEDENTE = var("CalExcedente");
  TBC.AGRUP_EXCED = var("Agrup_Exced");
  TBC.REVCNV = var("RevCNV");
  TBC.ESTRUCCNV = var("EstrucCNV");
  TBC.CNVPREST = var("CnvPrest");
  TBC.PAGARSMIN = var("PagarSMin");
  TBC.CPTORMIN = var("CptoRMin");
  TBC.PROPDTRV = var("PropDTRV");
  TBC.VERFEB_FANTG = var("VerFeb_fantg");
  TBC.LIQVACPAR = var("LiqVacPar");
  TBC.CPTOADIC = var("CptoAdic");
  TBC.AFECVARING = var("AfecVarIng");
  TBC.NPAGREP = var("NpagRep");
  TBC.CTROLREG = var("CtrolReg");
  TBC.DESCFACT_PREST = var("DescFact_Prest");
}

void Lq001Module::run() {
  // 1. Start: the registers the basic salary fills, and the period as found.
  GLO.HORAS_BAS = 0;
  GLO.HORAS_DFS = 0;
  GLO.W_HRS = 0;
  GLO.W_VLR = 0;
  GLO.W_HRS_A = 0;
  GLO.W_HRS_D = 0;
  GLO.W_VLR_A = 0;
  GLO.W_VLR_D = 0;
  GLO.W_HRS_BAS = 0;
  GLO.W_HRS_BASA = 0;
  GLO.W_HRS_BASD = 0;
  GLO.MLQBASE = 0;
  GLO.W_VLR_P = 0;
  GLO.W_VLR_LIQ = 0;
  GLO.W_HRS_LIQ = 0;
  LOC.AJUSTEPESO = 0;
  F_INICIALOR = F_INICIALO = LOC.F_INICIAL = GLO.F_INICIAL;
  F_FINALO = LOC.F_FINAL = GLO.F_FINAL;
  FACTOR_O = GLO.TAB_C.Factor;

  auto finish = [&] {
    // 18. End. The period and the entry's factor are put back whatever the road: the concepts
    // liquidated after this one see the run's period, not a shift period, an agreement stay or
    // a contract end narrowed here.
    GLO.F_INICIAL = F_INICIALO;
    GLO.F_FINAL = F_FINALO;
    GLO.TAB_C.Factor = FACTOR_O;
    QDIASD.free();
  };

  // 2. The trace switch, the reported values and the first switches.
  TBC.DEBUG = byteVar("Debug");
  W_REP_n = veks::O_NOVREP(conceptCode());
  TBC.RESPNOVREP = var("RespNovRep");
  TBC.RESPNOVREPR = var("RespNovRepR");
  TBC.ANTPERVAC = var("AntPerVac");
  TBC.CALENDARIO = var("Calendario");
  TBC.MNJPRIMLIQ = var("MnjPrimLiq");
  TBC.VACPRIMLIQ = var("VacPrimLiq");
  TBC.FECTIEMPO = var("FecTiempo", "Ag");
  TBC.LIQCAMSAL = var("LiqCamSal", "Ag");
  debug([&] {
    return std::string(" INICIA LQ001 Concepto " + conceptCode() + " EMP:EMPLEADO " + employee() +
                       " W_REP# " + std::to_string(W_REP_n) + " GLO:W_VAC " +
                       std::to_string(GLO.W_VAC) + " GLO:F_INICIAL " +
                       rt::formatDate(GLO.F_INICIAL, "@D6") + " GLO:F_FINAL " +
                       rt::formatDate(GLO.F_FINAL, "@D6"));
  });

  // 3. The shift period of the calendar.
  if (rt::trim(TBC.FECTIEMPO.raw()) == "S") {
    GLO.F_INICIAL = CPR.FCH_INI_TUR;
    GLO.F_FINAL = CPR.FCH_FIN_TUR;
  }

  // 4. Vacation dates as found, calendar kind.
  TBC.PAGACOMPLETO = var("PagaCompleto");
  LOC.W_VAC = GLO.W_VAC;
  F_REG_R_O = GLO.F_REG_R;
  LOC.CALENDARIO = "J";
  if (NOM.CALENDARIO == "C" || VSY.S_SYS_11 == "C") LOC.CALENDARIO = "C";
  if (!TBC.CALENDARIO.blank()) LOC.CALENDARIO = TBC.CALENDARIO.raw();
  SALIRPORVAC_n = 0;

  // 5. Vacation gate: once, or once per spell (the concept goes on when one spell passes).
  if (GLO.W_VAC == 9) {
    PASARPORVAC_n = 0;
    LOC.W_VAC = 9;
    veks::forEachSpell([&](std::size_t number, const veks::GLOQVAC_Entry&) {
      GLOQVAC_n = static_cast<std::int32_t>(number);
      SALIRPORVAC_n = 0;
      VERVACACIONES();
      if (SALIRPORVAC_n != 1) ++PASARPORVAC_n;
    });
    if (PASARPORVAC_n == 0) {
      debug([&] {
        return std::string(" LQ001 No Liquidado por Vacaciones: ningun periodo de vacaciones paso");
      });
      return finish();
    }
  } else {
    VERVACACIONES();
    if (SALIRPORVAC_n == 1) {
      debug([&] {
        return std::string(" LQ001 No Liquidado por Vacaciones GLO:W_VAC " +
                           std::to_string(GLO.W_VAC));
      });
      return finish();
    }
  }

  // 6. Hours of one day.
  TBC.HRSDIA = realVar("HrsDia");
  FACT_d = veks::O_FACTOR(EMP.JORNADA.raw());
  HRSDIA_d = TBC.HRSDIA > 0 ? TBC.HRSDIA : TNM.HRS_DIA;
  HRSDIA_d = HRSDIA_d * FACT_d * GLO.HSLFCT;
  if (!rt::isFiniteNumber(HRSDIA_d)) HRSDIA_d = 0;

  // 7. The other variables.
  readVariables();

  // 8. Days of the period variable.
  LOC.DIAS_N_VAR_PER = 0;
  if (TBC.N_VAR_PER != 0) {
    LOC.DIAS_N_VAR_PER = veks::LEERVRBPRD(TBC.N_VAR_PER);
    if (LOC.DIAS_N_VAR_PER <= 0)
      data::trace(" !!!! ATENCION !!!! EMP:EMPLEADO " + employee() +
                  " Indico Variable del Periodo N_Var_Per " + std::to_string(TBC.N_VAR_PER) +
                  " PERO NO INDICO DATO LOC:Dias_N_Var_Per " + numberText(LOC.DIAS_N_VAR_PER));
  }

  // 9. Agreement: the employee's stay in the agreement being liquidated.
  if (!rt::trim(GLO.CONVENIO.raw()).empty()) {
    EMP.IND_P_LIQ = "1";
    if (eqCode(TBC.CNVPREST.raw(), "S") || (EMPV.F_RETIRO > 0 && EMPV.F_RETIRO < GLO.F_INICIAL) ||
        EMPV.F_ANTIGUEDAD > GLO.F_FINAL) {
      debug([&] {
        return std::string(" LQ001 No Liquidado por Convenio " + GLO.CONVENIO.trim() +
                           " TBC:CnvPrest " + TBC.CNVPREST.trim());
      });
      return finish();
    }
    if (!eqCode(TBC.REVCNV.raw(), "S")) {
      BUSCAMB_DTRV();
    } else {
      if (GLO.F_INICIAL <= EMPV.F_ANTIGUEDAD && EMPV.F_ANTIGUEDAD <= GLO.F_FINAL) {
        GLO.F_INICIAL = EMPV.F_ANTIGUEDAD;
        EMP.IND_P_LIQ = "";
        EMP.F_ANTIGUEDAD = EMPV.F_ANTIGUEDAD;
      }
      if (GLO.F_INICIAL <= EMPV.F_RETIRO && EMPV.F_RETIRO <= GLO.F_FINAL) {
        EMP.IND_P_LIQ = "";
        EMP.F_ANTIGUEDAD = GLO.F_INICIAL;
        GLO.F_FINAL = EMPV.F_RETIRO;
      }
    }
  }

  // 10. Period conditioner.
  if (eqCode(TBC.MANEJCONPER.raw(), "S")) {
    EXIT_n = 0;
    VERCONDICIONADOR();
    if (EXIT_n == 1) {
      debug([&] {
        return std::string("No Liquidado por Condicionador " + std::to_string(TBC.N_CON_PER));
      });
      return finish();
    }
  }

  // 11. Do not pay, when nothing was reported for the concept.
  if (eqCode(TBC.MNJNPAG.raw(), "S") && W_REP_n <= 0) {
    if (TBC.NPAGREP.blank()) TBC.NPAGREP = TBC.NPAG.raw();
    if (eqCode(TBC.NPAGREP.raw(), "S")) {
      debug([&] {
        return std::string(" Concepto " + conceptCode() + " no Liquidado  por Tbc:Npag " +
                           TBC.NPAG.str() + " MnjNpag " + TBC.MNJNPAG.str());
      });
      return finish();
    }
  }

  // 12. Payment inhibited by employee grouping.
  INHIBIR_n = 0;
  INHIBIRPAGO();
  if (INHIBIR_n == 1) {
    debug([&] {
      return std::string(" Concepto " + conceptCode() +
                         " no Liquidado por Agrupacion de Empleados " +
                         GLO.TAB_C.Agrup_Trab.trim() + " Dato " + GLO.TAB_C.Dato.trim());
    });
    return finish();
  }

  // 13. The excess switch: the hours are calculated and reported values are ignored.
  const std::string excess = rt::upper(rt::trim(TBC.CALEXCEDENTE.raw()));
  if (excess == "S") {
    W_REP_n = 0;
    GLO.W_HRS_BASA = 0;
    GLO.W_HRS_BASD = 0;
  } else if (excess == "H") {
    W_REP_n = 0;
    GLO.W_HRS = 0;
    GLO.W_HRS_BASA = 0;
    GLO.W_HRS_BASD = 0;
  }

  // 14. The calculation, or the reported values.
  if (W_REP_n <= 0) {
    CALC_BAS();
    REVISA_EXCEDENTE();
    if (ended_) return finish();
    AJUSTE_BASICO();
  } else {
    VALORESREPORTADOS();
    if (ended_) return finish();
  }

  // 15. Carried-in hours valued at the current hourly salary.
  if (GLO.W_HRS_P > 0 && GLO.W_VLR_P <= 0) GLO.W_VLR_P = GLO.W_HRS_P * GLO.W_SALH_ACT;

  // 16. The final posting.
  FINCPTBAS();

  // 17. Lost days over the period as found.
  GLO.F_FINAL = LOC.F_FINAL;
  GLO.F_INICIAL = LOC.F_INICIAL;
  GENERADIASPERDIDOS();
  finish();
}

void Lq001Module::VERCONDICIONADOR() {
  if (veks::O_CONPER(TBC.N_CON_PER) == 0) EXIT_n = 1;
}

void Lq001Module::INHIBIRPAGO() {
  INHIBEPORAGR();
  if (INHIBIR_n != 1) INHIBEPORTURNO();
}

void Lq001Module::INHIBEPORAGR() {
  if (GLO.TAB_C.Agrup_Trab.blank() || TBC.PM1PS5.raw() == "O") return;
  BUSCAROGR();
  if (ogrFound_) INHIBIR_n = 1;
}

// Inhibition by shift: no rule of the basic salary inhibits by shift.
void Lq001Module::INHIBEPORTURNO() {}

void Lq001Module::BUSCAROGR() {
  ogrFound_ = false;
  // The grouping cannot be read: the employee may be one the concept must not pay.
  const auto readFailed = [&](const std::string& error, const std::string& driver) {
    postingBlocked_ = true;
    data::trace(" LQ001 ERROR LEYENDO OGR " + error + " " + driver + " EMP:EMPLEADO " +
                employee() + " Concepto " + conceptCode());
    sqlStop(error + " " + driver);
  };
  // The employee, grouping and datum are the unique key OGRLLAVE2 (the same widths, compared
  // with the same collation), so the fetch by that key finds the one row the statement below
  // would read, from the employee's rows kept for his scope. A row not found leaves the buffer
  // as the statement leaves it: as it was. A value holding a NUL (which the statement's literal
  // would cut) and a run whose call log is on take the statement, as written.
  const auto plain = [](const std::string& v) { return v.find('\0') == std::string::npos; };
  if (!veks::callLogOn() && plain(EMP.EMPLEADO.raw()) && plain(GLO.TAB_C.Agrup_Trab.raw()) &&
      plain(GLO.TAB_C.Dato.raw())) {
    const OGR_Record before = OGR.rec();
    OGR.OFICIO = EMP.EMPLEADO;
    OGR.AGRUPACION = GLO.TAB_C.Agrup_Trab;
    OGR.DATO = GLO.TAB_C.Dato;
    const int rc = OGR.get(OGR.OGRLLAVE2);
    if (rc == data::kNoError) {
      ogrFound_ = true;
      return;
    }
    OGR.rec() = before;
    if (rc != data::kRecordNotFound) readFailed(data::errorText(), data::fileError());
    return;
  }
  const std::string statement =
      "SELECT * FROM OGR  WHERE  OGR.AGRUPACION = " + veks::FNSQLFMT(GLO.TAB_C.Agrup_Trab.raw()) +
      " AND " + " OGR.DATO = " + veks::FNSQLFMT(GLO.TAB_C.Dato.raw()) + " AND " +
      " OGR.OFICIO = " + veks::FNSQLFMT(EMP.EMPLEADO.raw());
  OGR.sql(rt::trim(statement));
  if (!data::errorText().empty()) {
    readFailed(data::errorText(), data::fileError());
    return;
  }
  while (OGR.next() == 0) ogrFound_ = true;
}

void Lq001Module::BUSCAMB_DTRV() {
  if (rt::trim(TBC.ESTRUCCNV.raw()).empty()) return;
  GLO.FILTRADO = "SELECT * FROM DTRV WHERE DTRV.ENTIDAD = " + veks::FNSQLFMT("EMP") + " AND " +
                 "DTRV.CODIGOENTIDAD = " + veks::FNSQLFMT(EMP.EMPLEADO.raw()) + " AND " +
                 "DTRV.INDICE = " + veks::FNSQLFMT(TBC.ESTRUCCNV.raw()) + " " +
                 "ORDER BY DTRV.FCAMBIO";
  DTRV.sql(rt::trim(GLO.FILTRADO.raw()));
  if (data::errorCode() != data::kNoError) {
    // Without the changes the agreement stay is unknown: nothing is posted for the concept.
    postingBlocked_ = true;
    data::trace(" LQ001 ERROR LEYENDO DTRV " + std::to_string(data::errorCode()) + " " +
                data::fileError() + " EMP:EMPLEADO " + employee() + " Concepto " + conceptCode());
    sqlStop(std::to_string(data::errorCode()) + " " + data::fileError());
    return;
  }
  const std::string agreement = rt::upper(rt::trim(GLO.CONVENIO.raw()));
  while (DTRV.next() == 0) {
    if (DTRV.FVIGENCIA < GLO.F_INICIAL) continue;
    if (DTRV.FCAMBIO > GLO.F_FINAL) break;
    if (rt::upper(rt::trim(DTRV.DATOINDICEA.raw())) != agreement &&
        rt::upper(rt::trim(DTRV.DATOINDICE.raw())) != agreement)
      continue;
    if (GLO.F_INICIAL <= EMPV.F_ANTIGUEDAD && EMPV.F_ANTIGUEDAD <= GLO.F_FINAL) {
      GLO.F_INICIAL = EMPV.F_ANTIGUEDAD;
      EMP.IND_P_LIQ = "";
      EMP.F_ANTIGUEDAD = EMPV.F_ANTIGUEDAD;
      TBC.ESTRUCCNV = "";
      TBC.REVCNV = "S";
    }
    if (GLO.F_INICIAL <= EMPV.F_RETIRO && EMPV.F_RETIRO <= GLO.F_FINAL) {
      EMP.IND_P_LIQ = "";
      EMP.F_ANTIGUEDAD = GLO.F_INICIAL;
      GLO.F_FINAL = EMPV.F_RETIRO;
      TBC.ESTRUCCNV = "";
      TBC.REVCNV = "S";
    }
  }
}

}  // namespace lq001_detail

void LQ001() {
  lq001_detail::Lq001Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
