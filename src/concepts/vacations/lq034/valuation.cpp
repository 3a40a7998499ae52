// LQ034: the value of a spell's hours (SALARIO_). By the concept's "Promedio" and the spell's
// payment mode: the monthly salary average of the window before the vacation ("S"), the previous
// month's contribution base ("A", which values nothing), the hourly salary plus the average of
// concept groupings before the leave (time), or the money valuation (money, and time of an
// additional period).
#include <algorithm>
#include <cstdio>
#include <string>

#include "concepts/common/integral_salary.h"
#include "concepts/common/statement_failure.h"
#include "concepts/vacations/lq034/lq034_module.h"
#include "platform/data/enrolment_queue.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/route_tables.h"
#include "platform/data/tables/salary.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"
#include "platform/veks/salary.h"
#include "platform/veks/self_settlement.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq034_detail {

namespace {
using rt::numberText;
}  // namespace

double Lq034Module::divided(double amount, double divisor, const char* what) const {
  if (divisor > 0 && rt::isFiniteNumber(divisor)) {
    const double result = amount / divisor;
    return rt::isFiniteNumber(result) ? result : 0.0;
  }
  // A divisor that is not above 0 gives nothing for that term: never a NaN or an infinity in a
  // register, never a negative rate.
  data::trace(" LQ034 DIVISOR NO VALIDO " + std::string(what) + " " + numberText(divisor) +
              " EMPLEADO " + employee() + " CONCEPTO " + vars.conceptCode());
  return 0.0;
}

void Lq034Module::readValuationVariables() {
  TBC.AGRUP_CPT_AC = vars.trimmed("Agrup_Cpt_AC", VariableKind::Grouping);
  TBC.AGRUP_CPT_AH = vars.trimmed("Agrup_Cpt_AH", VariableKind::Grouping);
  TBC.AGRUP_CPT_BA = vars.trimmed("Agrup_Cpt_BA", VariableKind::Grouping);
  TBC.AGRUP_CPT_BSV = vars.trimmed("Agrup_Cpt_BsV", VariableKind::Grouping);
  TBC.PM1PS1 = vars.asRead("Pm1Ps1");
  TBC.PM1PS2 = vars.code("Pm1Ps2");
  TBC.VLR_1 = vars.number("Vlr_1");
  // Read trimmed and in upper case, and compared so by every rule of the valuation, the exact
  // ones ("J" of the window's default length and days, "C" of the absence window) included: one
  // variable is one calendar for the whole valuation; a lower-case "j" taken as actual days by
  // some rules and as commercial by the others would mix two calendars in one average.
  TBC.CALENDARIO = vars.code("Calendario");
  TBC.CLASESAL = vars.code("ClaseSal");
  TBC.PROMEDIO = vars.code("Promedio");
  TBC.DIASMENOS = vars.whole("DiasMenos");
  TBC.VACANTICIPOS = vars.asRead("VacAnticipos");
  TBC.TIPDMENOS = vars.asRead("TipDMenos");
  TBC.TIPO_SAL = vars.code("Tipo_Sal");
  TBC.POR_EXCESO = vars.number("Por_Exceso") / 10000;
  TBC.FACTOR_BSV = vars.number("Factor_Bsv") / 10000;
  TBC.DIASBSV = vars.whole("DiasBsV");
  TBC.TIPO_PROM = vars.code("Tipo_Prom");
  TBC.VLRSUB = vars.number("VlrSub");
  TBC.TIPPROY = vars.code("tipProy");
  TBC.DIASPRY = vars.whole("DiasPry");
  TBC.AGRUP_CPT_PRY = vars.trimmed("Agrup_Cpt_Pry");
  TBC.EXT_AGRUP = vars.code("Ext_Agrup");
  TBC.EXT_APLIC = vars.code("Ext_APlic");
  TBC.EXTF_FIN = vars.whole("ExtF_fin");
  TBC.EXT_DIAS = vars.whole("Ext_dias");
  TBC.EXT_FTE = vars.code("Ext_Fte");
  TBC.EXT_DIV = vars.number("Ext_Div");
  TBC.FACT_PRES = vars.asRead("Fact_Pres");
  TBC.VAR_TOPSUB = static_cast<std::uint8_t>(vars.whole("Var_TopSub"));
  TBC.ULTPERCER = vars.code("UltPerCer");
}

void Lq034Module::SALARIO_() {
  // 1.
  readValuationVariables();
  w_Vlr_d = 0;
  w_Hrs_d = 0;
  // 2. The first leave date of the vacation being paid.
  if (LOC.F_SALINI <= 0) LOC.F_SALINI = QVAC.FSALR_I;
  // 3. The default calendar is this row's valuation's only: the variable as read goes back into
  // the group when the valuation ends, so the February rule of the next spell reads "Calendario"
  // as configured, not the default a valuation before it took.
  const std::string calendarAsRead = TBC.CALENDARIO.raw();
  if (TBC.CALENDARIO.blank()) TBC.CALENDARIO = "C";
  if (TBC.VLR_1 <= 0) TBC.VLR_1 = TBC.CALENDARIO.raw().substr(0, 1) == "J" ? 365 : 360;
  // 4. The window of the average.
  CALCULAR_FECHA_PARA_PROMEDIO();
  // 5. The valuation.
  TBC.ULTPERCER = vars.code("UltPerCer");
  if (TBC.PROMEDIO == "S") {
    OPROMSAL();
    LIQUIDE_PROMSAL();
  } else if (TBC.PROMEDIO == "A") {
    BUSCARIBCAMA_ANTERIOR();
  } else if (pagvac_n == 1) {
    CALCULA_PROM_VACACIONES();
    LIQUIDE_CAL_PROM();
  } else {
    DINERO();
  }
  TBC.CALENDARIO = calendarAsRead;
  debug([&] {
    return " LQ034 SALARIO_ Promedio " + TBC.PROMEDIO.trim() + " pagvac# " +
           std::to_string(pagvac_n) + " wsalh$ " + numberText(wsalh_d) + " GLO:W_HRS_LIQ " +
           numberText(GLO.W_HRS_LIQ) + " LOC:W_VLR " + numberText(LOC.W_VLR) +
           " GLO:MLQSALPRO " + numberText(GLO.MLQSALPRO) + " GLO:W_VLR_LIQ " +
           numberText(GLO.W_VLR_LIQ);
  });
}

void Lq034Module::DINERO() {
  // 1.
  TBC.BASICOCAUS = vars.code("BasicoCaus");
  if (TBC.BASICOCAUS != "S") {
    SALARIO_DINERO();
    return;
  }
  // 2.
  LOC.FCTJOR = 1.0;
  if (rt::eqCode(EMP.JORNADA.raw(), "P")) LOC.FCTJOR = veks::O_FACTOR(EMP.JORNADA);
  // 3. The employee's current salary row.
  LOC.FCHULTSLR = EMP.F_ULT_SALAR;
  std::int64_t row = EMP.CNSHSL;
  // 4. - 5. The last salary row dated on or before the planned leave.
  const std::string statement = " SELECT * FROM HSL  WHERE  HSL.EMPLEADO = " +
                                veks::FNSQLFMT(EMP.EMPLEADO) + " ORDER BY  HSL.F_AUMENTO ";
  int rc = HSL.sql(statement);
  while (rc == data::kNoError && (rc = HSL.next()) == data::kNoError) {
    if (HSL.F_AUMENTO > QVAC.F_SAL_P) continue;
    LOC.FCHULTSLR = HSL.F_AUMENTO;
    row = HSL.CNSHSL;
  }
  if (rc != data::kNoCurrentRecord) {
    // Which salary was in force is not known: the spell is not paid on a guess.
    guard_.readFailed();
    data::trace(" ERROR EN CONCEPTO " + vars.conceptCode() + " O_PROMSAL HSL " +
                std::to_string(data::errorCode()) + " " + data::fileError() + " " + statement);
  }
  // 6. - 7.
  HSL.clear();
  HSL.CNSHSL = row;
  const int got = HSL.get(HSL.HSLLLAVE0);
  if (got != data::kNoError) {
    if (got != data::kRecordNotFound) guard_.readFailed();
    HSL.clear();
  }
  LOC.SLRBSCPRD = HSL.SALARIO;
  const double hslfactor = veks::O_FCTHSL(HSL.EMPLEADO, HSL.CNSEMD, HSL.TPSALARIO);
  // 8. The monthly salary.
  SalBasMes_d = divided(LOC.SLRBSCPRD * TNM.HORS_POR_MES, TNM.DIAS_P * TNM.HRS_DIA,
                        "TNM:DIAS_P x TNM:HRS_DIA") *
                LOC.FCTJOR * hslfactor;
  // 9.
  LOC.W_VLR = divided(SalBasMes_d, TNM.HORS_POR_MES, "TNM:HORS_POR_MES") * GLO.W_HRS_LIQ;
  GLO.W_VLR_LIQ += LOC.W_VLR;
  GLO.MLQSALPRO = SalBasMes_d;
  debug([&] {
    return " LQ034 DINERO LOC:FCHULTSLR " + rt::dayText(LOC.FCHULTSLR) + " LOC:SLRBSCPRD " +
           numberText(LOC.SLRBSCPRD) + " hslfactor$ " + numberText(hslfactor) + " SalBasMes$ " +
           numberText(SalBasMes_d);
  });
}

void Lq034Module::SALARIO_DINERO() {
  // 1. The window before the period.
  const Day to = GLO.F_INICIAL;
  Day from = to - static_cast<Day>(TBC.VLR_1);
  const double days = TBC.CALENDARIO.raw().substr(0, 1) == "J" ? to - from + 1 : TBC.VLR_1;
  if (EMP.F_ANTIGUEDAD > from) from = EMP.F_ANTIGUEDAD;
  // 2.
  double average = 0;
  if (!TBC.AGRUP_CPT_AC.blank()) {
    average = veks::O_SALPRO(TBC.AGRUP_CPT_AC, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from,
                             to, 0);
    if (days > 0) average = divided(average, days * TNM.HRS_DIA, "dias x TNM:HRS_DIA");
  }
  // 3. - 4.
  wsalh_d = GLO.W_SALH_ACT + average;
  GLO.W_VLR_LIQ += GLO.W_HRS_LIQ * wsalh_d;
  GLO.MLQSALPRO = wsalh_d * TNM.HORS_POR_MES * Fact_d;
  LOC.W_VLR = GLO.W_HRS_LIQ * wsalh_d;
  debug([&] {
    return " LQ034 SALARIO_DINERO desde " + rt::dayText(from) + " hasta " + rt::dayText(to) +
           " dias " + numberText(days) + " promedio " + numberText(average);
  });
}

void Lq034Module::CALCULA_PROM_VACACIONES() {
  // 1.
  wVlrAgn_d = 0;
  w_Vlr_d = 0;
  w_Hrs_d = 0;
  w_Sal_Hr_d = 0;
  // 2. The window before the leave.
  const Day to = QVAC.F_SAL_R;
  Day from = to - static_cast<Day>(TBC.VLR_1);
  if (from < EMP.F_ANTIGUEDAD) from = EMP.F_ANTIGUEDAD;
  // 3.
  TBC.TIPOBASE = vars.code("TipoBase");
  TBC.DIVISOR = vars.number("Divisor");
  const bool run = TBC.TIPOBASE == "L";
  auto sum = [&](const std::string& grouping, std::int32_t mode) {
    return run ? veks::O_BASELQ(grouping, EMP.EMPLEADO, mode, GLO.WSUMAJU)
               : veks::O_SALPRO(grouping, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from, to,
                                mode);
  };
  // 4.
  if (!TBC.AGRUP_CPT_AH.blank()) w_Hrs_d = sum(TBC.AGRUP_CPT_AH.trim(), 1);
  // 5.
  std::string grouping = TBC.AGRUP_CPT_AC.trim();
  if (wOtrTip_n == 1) {
    wVlrAgn_d = GLO.W_SALH_ACT * 1.5 / 12;
    grouping = TBC.AGRUP_CPT_BA.trim();
  }
  if (!grouping.empty()) w_Vlr_d = sum(grouping, 0);
  // 6.
  VERIFICA_VALOR();
  debug([&] {
    return " LQ034 CALCULA_PROM_VACACIONES desde " + rt::dayText(from) + " hasta " +
           rt::dayText(to) + " w_Vlr$ " + numberText(w_Vlr_d) + " w_Hrs$ " +
           numberText(w_Hrs_d) + " w_Sal_Hr$ " + numberText(w_Sal_Hr_d);
  });
}

void Lq034Module::VERIFICA_VALOR() {
  if (w_Vlr_d <= 0) return;
  if (TBC.DIVISOR > 0) {
    w_Sal_Hr_d = w_Vlr_d / TBC.DIVISOR;
  } else if (w_Hrs_d > 0) {
    w_Vlr_d = w_Vlr_d / w_Hrs_d * TNM.HRS_DIA;
    w_Sal_Hr_d = divided(w_Vlr_d, TNM.HRS_DIA, "TNM:HRS_DIA");
  } else if (TBC.VLR_1 > 0) {
    w_Sal_Hr_d = divided(w_Vlr_d, TBC.VLR_1 * TNM.HRS_DIA, "Vlr_1 x TNM:HRS_DIA");
  }
}

void Lq034Module::INTEGRAL() {
  if (!earnsIntegralSalary() || TBC.FACT_PRES.raw() != "S") return;
  const double percentage = EMP.FACT_PREST > 0 ? EMP.FACT_PREST : VSY.PORC_SAL_INT;
  if (percentage > 0) LOC.W_SALH_ACT = LOC.W_SALH_ACT * (percentage / 100 + 1);
}

void Lq034Module::LIQUIDE_CAL_PROM() {
  // 1.
  LOC.W_SALH_ACT = GLO.W_SALH_ACT;
  INTEGRAL();
  // 2. The hourly rate.
  if (TBC.PM1PS1.raw() == "A") {
    wsalh_d = std::max(LOC.W_SALH_ACT, w_Sal_Hr_d) + wVlrAgn_d;
  } else if (TBC.PM1PS2 == "F") {
    double numerator = vars.hundredths("FACTSALNum");
    if (numerator <= 0) numerator = 14;
    TBC.FACTSALDEN = vars.hundredths("FACTSALDem");
    if (TBC.FACTSALDEN <= 0) TBC.FACTSALDEN = 12;
    wsalh_d = numerator / TBC.FACTSALDEN * LOC.W_SALH_ACT;
  } else if (TBC.PM1PS2 == "S") {
    wsalh_d = LOC.W_SALH_ACT + wVlrAgn_d;
  } else if (TBC.PM1PS2 == "L") {
    wsalh_d = w_Sal_Hr_d + wVlrAgn_d;
  } else {
    wsalh_d = LOC.W_SALH_ACT + w_Sal_Hr_d + wVlrAgn_d;
  }
  // 3.
  GLO.W_VLR_LIQ += GLO.W_HRS_LIQ * wsalh_d;
  GLO.MLQSALPRO = wsalh_d * TNM.HORS_POR_MES * Fact_d;
  LOC.W_VLR = GLO.W_HRS_LIQ * wsalh_d;
}

void Lq034Module::LIQUIDE_PROMSAL() {
  const double prommes = LOC.PROMMES;
  if (TBC.PAGADIAST == "S" || TBC.PAGADIAST == "E") {
    const double share = divided(TBC.DIASPAGAR, QVAC.DIAS_P, "QVAC:DIAS_P");
    GLO.W_VLR_LIQ += divided(GLO.W_HRS_LIQ * prommes * share, TNM.HORS_POR_MES,
                             "TNM:HORS_POR_MES");
    GLO.MLQSALPRO = prommes;
    LOC.W_VLR = GLO.W_VLR_LIQ;
    W_HORAS_PAGAR_d = TBC.PAGADIAST == "S" ? share * GLO.W_HRS_LIQ : GLO.W_HRS_LIQ;
  } else if (TBC.CLASESAL.raw().substr(0, 1) == "H") {
    GLO.W_VLR_LIQ += GLO.W_HRS_LIQ * prommes;
    GLO.MLQSALPRO = prommes * TNM.HORS_POR_MES;
    LOC.W_VLR = GLO.W_HRS_LIQ * prommes;
  } else if (TBC.SALRD == "R") {
    // Eight hours a day whatever the payroll's day.
    GLO.W_VLR_LIQ += GLO.W_HRS_LIQ * (prommes / 8);
    GLO.MLQSALPRO = prommes / 8;
    LOC.W_VLR = GLO.W_VLR_LIQ;
  } else {
    LOC.W_VLR = divided(prommes, TNM.HORS_POR_MES, "TNM:HORS_POR_MES") * GLO.W_HRS_LIQ;
    GLO.W_VLR_LIQ += LOC.W_VLR;
    GLO.MLQSALPRO = prommes;
  }
}

void Lq034Module::BUSCARIBCAMA_ANTERIOR() {
  // 1.
  const std::string service = vars.trimmed("Servicio");
  if (service.empty()) return;
  // 2.
  ESE.clear();
  ESE.EMPLEADO = EMP.EMPLEADO;
  ESE.SERVICIO = service;
  const int rc = ESE.get(ESE.ESELLAVE);
  if (rc != data::kNoError) {
    if (rc != data::kRecordNotFound) guard_.readFailed();
    return;
  }
  // 3. The month before the window end.
  int year = rt::yearOf(f_sal_r_);
  int month = rt::monthOf(f_sal_r_) - 1;
  if (month == 0) {
    month = 12;
    --year;
  }
  const Day first = rt::date(month, 1, year);
  // 4.
  const double base = veks::O_IBCAMA(EMP.DOCTO_IDENT, QESE.EMP_SS, ESE.SUCURSAL, QESE.SERVICIO,
                                     first, first, "D", TBC.DEBUG);
  // 5. The base values nothing here; its absence is reported.
  if (base <= 0) {
    char period[24];  // wide enough for any whole year and month: never cut
    std::snprintf(period, sizeof period, "%04d%02d", year, month);
    data::trace(" NO SE ENCONTRO EL IBC PARA  empleado " + EMP.EMPLEADO.trim() + " Periodo " +
                period + " al " + period + " servicio " + QESE.SERVICIO.trim());
    data::trace(" FIN BUSCARIBCAMA_ANTERIOR w_Dias$ 0 w_diasvac$ 0 VVac$ " + numberText(base));
  }
}

}  // namespace tobra::concepts::lq034_detail
