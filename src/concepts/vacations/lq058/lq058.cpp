// LQ058, the vacation pay at the average hourly salary. The values carried in and reported for
// the concept are the starting result; without reported values the days in money of the
// employee's vacation records due in the run are valued at the salary average of the payroll
// function library ("Promedio" "S") or at the current hourly salary plus a grouping's average.
#include "concepts/vacations/lq058/lq058.h"

#include <cstdint>
#include <functional>
#include <string>

#include "concepts/common/averaging_fill.h"
#include "concepts/common/concept_variables.h"
#include "concepts/common/integral_salary.h"
#include "concepts/common/month_window.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "concepts/common/reported_values.h"
#include "concepts/common/statement_failure.h"
#include "platform/data/averaging_block.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/averages.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts {

namespace {

using rt::Day;
using rt::numberText;
using rt::Text;

// The concept variables of LQ058 (its group of TBC: fields), cleared at every call.
struct GRPTBC_Lq058 {
  Text<4> AGRUP_CPT_AC;     // "Agrup_Cpt_AC" (kind "Ag"), as read
  Text<4> CALENDARIO;       // "Calendario", as read: "C" when blank
  double DIAS = 0;          // "Dias": days of the window, 360 when not above 0
  Text<1> PROMEDIO;         // "Promedio", first character: "S" the salary average
  std::int32_t DIASMENOS = 0;  // "DiasMenos": days off the window end
  Text<1> TIPDMENOS;        // "TipDMenos", as read
  Text<1> TIPO_SAL;         // "Tipo_Sal", as read
  std::uint8_t DEBUG = 0;   // "Debug"
  double FACTOR_BSV = 0;    // "Factor_Bsv" / 10000
  Text<4> TIPO_PROM;        // "Tipo_Prom", as read
  double POR_EXCESO = 0;    // "Por_Exceso" / 10000
  Text<4> TIPPOREXC;        // "TipPorExc", as read
  Text<1> FACT_PRES;        // "Fact_Pres", first character: "S" the integral-salary factor
  Text<4> AGRUP_CPT_BSV;    // "Agrup_Cpt_BsV" (kind "Ag"), as read
  std::int32_t DIASBSV = 0;
  double VLRSUB = 0;
  Text<1> TIPPROY;
  std::int32_t DIASPRY = 0;
  Text<4> AGRUP_CPT_PRY;
  Text<4> EXT_AGRUP;
  Text<1> EXT_APLIC;
  std::int32_t EXTF_FIN = 0;
  std::int32_t EXT_DIAS = 0;
  Text<1> EXT_FTE;
  double EXT_DIV = 0;
  Text<1> CLASESAL;         // "ClaseSal", trimmed: "M" when blank
  Text<4> TIPOPROMEDIO;     // "TipoPromedio": "F" the average scaled
  double FACTSALNUM = 0;    // "FACTSALNum" / 100, 14 when not above 0
  double FACTSALDEN = 0;    // "FACTSALDem" / 100, 12 when not above 0
  Text<4> ULTPERCER;        // "UltPerCer": the window end rule
};

class Lq058Module {
 public:
  void run();

  void LIQUIDA();
  void VER_VAC();
  void VERVACACIONES();
  void averagePath();
  void CAL_PROM();
  void INTEGRAL();
  void MVTLIQ();
  void debug(const std::function<std::string()>& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  // `amount` / `divisor`; a divisor not above 0 gives 0 with a trace row naming `what`.
  double divided(double amount, double divisor, const char* what) const;

  GRPTBC_Lq058 TBC;
  ConceptVariables vars;
  PostingGuard guard{"LQ058"};
  std::int32_t W_REP_n = 0;
  double PROMMES = 0;        // LOC:PROMMES
  Day FSALR = 99999;         // LOC:FSALR: above any date, lowered by the "MA" rule
  double SALARIO = 0;        // LOC:SALARIO
  double Fact_d = 0;
  double Horasvac_d = 0;
  Day f_sal_r_ = 0;
  double VlrExt_d = 0;
};

double Lq058Module::divided(double amount, double divisor, const char* what) const {
  if (divisor > 0 && rt::isFiniteNumber(divisor)) return amount / divisor;
  data::trace(" LQ058 DIVISOR NO VALIDO " + std::string(what) + " " + numberText(divisor) +
              " EMPLEADO " + EMP.EMPLEADO.trim() + " CONCEPTO " + vars.conceptCode());
  return 0.0;
}

void Lq058Module::run() {
  // 1.
  GLO.W_VLR_LIQ = 0;
  GLO.MLQBASE = 0;
  TBC.DEBUG = vars.byte("Debug");
  W_REP_n = veks::O_NOVREP(vars.conceptCode());
  startFromCarriedAndReported(W_REP_n);
  if (W_REP_n <= 0) LIQUIDA();
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
}

void Lq058Module::VER_VAC() {
  // 2. The days in money of the records due in the run.
  Horasvac_d = 0;
  const std::uint8_t state = GLO.W_VAC;
  const std::int32_t money = rt::toInt(GLO.IND_DINERO.raw());
  const std::string statement = "SELECT * FROM VAC  WHERE  VAC.EMPLEADO  = " +
                                veks::FNSQLFMT(EMP.EMPLEADO) + " AND  VAC.IND_DINERO  = " +
                                veks::FNSQLFMT("1");
  static thread_local VAC_Table vac;
  int rc = vac.sql(statement);
  while (rc == data::kNoError && (rc = vac.next()) == data::kNoError) {
    // A record already paid, not yet approved, or locked to another payment period is not
    // paid again in this run.
    if (!veks::vacationRecordDue(vac.rec())) continue;
    GLO.IND_DINERO = vac.IND_DINERO;
    GLO.DIAS_DIN = vac.DIAS_DIN;
    VERVACACIONES();
  }
  if (rc != data::kNoCurrentRecord) {
    // Which days are due is not known: nothing is paid on the rows read so far.
    guard.readFailed();
    reportStatementFailure(" LQ058 ERROR SQL " + std::to_string(data::errorCode()) + " VAC " +
                               data::errorText() + " " + data::fileError() + " " + statement +
                               " EMPLEADO " + EMP.EMPLEADO.trim(),
                           data::errorText() + " " + data::fileError());
  }
  GLO.W_VAC = state;
  GLO.IND_DINERO = std::to_string(money);
}

void Lq058Module::VERVACACIONES() {
  if (rt::trim(GLO.IND_DINERO.raw()) == "1") Horasvac_d += GLO.DIAS_DIN * TNM.HRS_DIA;
}

void Lq058Module::LIQUIDA() {
  // 1.
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  VER_VAC();
  debug([&] { return " LQ058 Horasvac$ " + numberText(Horasvac_d); });
  if (Horasvac_d <= 0) return;
  // 2.
  GLO.W_HRS_LIQ = Horasvac_d * Fact_d;
  // 3. The variables.
  TBC.AGRUP_CPT_AC = vars.asRead("Agrup_Cpt_AC", VariableKind::Grouping);
  TBC.CALENDARIO = vars.asRead("Calendario");
  TBC.DIAS = vars.number("Dias");
  TBC.PROMEDIO = vars.asRead("Promedio").substr(0, 1);
  TBC.DIASMENOS = vars.whole("DiasMenos");
  TBC.TIPDMENOS = vars.asRead("TipDMenos");
  TBC.TIPO_SAL = vars.asRead("Tipo_Sal");
  TBC.TIPO_PROM = vars.asRead("Tipo_Prom");
  TBC.POR_EXCESO = vars.number("Por_Exceso") / 10000;
  TBC.TIPPOREXC = vars.asRead("TipPorExc");
  TBC.DEBUG = vars.byte("Debug");
  TBC.FACT_PRES = vars.asRead("Fact_Pres").substr(0, 1);
  TBC.FACTOR_BSV = vars.number("Factor_Bsv") / 10000;
  TBC.AGRUP_CPT_BSV = vars.asRead("Agrup_Cpt_BsV", VariableKind::Grouping);
  TBC.DIASBSV = vars.whole("DiasBsV");
  TBC.VLRSUB = vars.number("VlrSub");
  TBC.TIPPROY = vars.asRead("tipProy");
  TBC.DIASPRY = vars.whole("DiasPry");
  TBC.AGRUP_CPT_PRY = vars.asRead("Agrup_Cpt_Pry");
  TBC.EXT_AGRUP = vars.asRead("Ext_Agrup");
  TBC.EXT_APLIC = vars.asRead("Ext_APlic");
  TBC.EXTF_FIN = vars.whole("ExtF_fin");
  TBC.EXT_DIAS = vars.whole("Ext_dias");
  TBC.EXT_FTE = vars.asRead("Ext_Fte");
  TBC.EXT_DIV = vars.number("Ext_Div");
  if (TBC.CALENDARIO.blank()) TBC.CALENDARIO = "C";
  if (TBC.DIAS <= 0) TBC.DIAS = 360;
  // 4.
  if (TBC.PROMEDIO != "S") {
    CAL_PROM();
    return;
  }
  averagePath();
}

void Lq058Module::averagePath() {
  // 5. The window end.
  f_sal_r_ = GLO.F_INICIAL;
  if (TBC.DIASMENOS > 0) f_sal_r_ -= TBC.DIASMENOS;
  TBC.ULTPERCER = vars.code("UltPerCer");
  const bool commercial = TBC.CALENDARIO.raw().substr(0, 1) == "C";
  const std::string rule = TBC.ULTPERCER.trim();
  const auto noClosedPeriod = [this](const std::string& line) {
    debug([&] { return " LQ058" + line; });
  };
  if (rule == "S") {
    f_sal_r_ = lastClosedPeriodEnd(f_sal_r_ - 1, noClosedPeriod);
  } else if (rule == "P") {
    f_sal_r_ = lastClosedPeriodEnd(f_sal_r_, noClosedPeriod);
  } else if (rule == "MAP") {
    f_sal_r_ = endOfMonthBefore(GLO.F_INICIAL, commercial);
  } else if (rule == "MA") {
    // The earliest window end met, as the vacation pay keeps it: the month before it.
    if (f_sal_r_ < FSALR) FSALR = f_sal_r_;
    f_sal_r_ = endOfMonthBefore(FSALR, commercial);
  } else if (rule == "PA") {
    f_sal_r_ = GLO.F_FINAL;
  }
  // 6. The salary average of the window.
  TBC.CLASESAL = vars.trimmed("ClaseSal");
  if (TBC.CLASESAL.blank()) TBC.CLASESAL = "M";
  PRS_Block& b = LOCGRPPRS;
  fillAveragingBlock(b, TBC);
  setPrsText(b.CPTPAG, 4, vars.conceptCode());
  setPrsText(b.AGRUP_CPT_BA, 4, TBC.AGRUP_CPT_AC.raw());
  b.F_FIN = f_sal_r_;
  b.DIASLRPRM = static_cast<std::int32_t>(TBC.DIAS);
  setPrsText(b.TIPCLD, 1, TBC.CALENDARIO.raw().substr(0, 1));
  b.DIASCHGSAL = 0;
  // The window end above already carries "DiasMenos": "I" tells the average so, and it takes
  // nothing more off ("TipDMenos" is read and not handed on).
  setPrsText(b.TIPDMENOS, 1, "I");
  setPrsText(b.CLASESAL, 1, TBC.CLASESAL.raw());
  b.DEBUG = TBC.DEBUG;
  PROMMES = veks::O_PROMSAL(b);
  GLO.MLQBASE = PROMMES;
  // 7. The average scaled, the base left unscaled.
  TBC.TIPOPROMEDIO = vars.code("TipoPromedio");
  if (TBC.TIPOPROMEDIO == "F") {
    TBC.FACTSALNUM = vars.hundredths("FACTSALNum");
    if (TBC.FACTSALNUM <= 0) TBC.FACTSALNUM = 14;
    TBC.FACTSALDEN = vars.hundredths("FACTSALDem");
    if (TBC.FACTSALDEN <= 0) TBC.FACTSALDEN = 12;
    PROMMES = TBC.FACTSALNUM / TBC.FACTSALDEN * PROMMES;
  }
  // 8.
  GLO.W_VLR_LIQ += divided(PROMMES, TNM.HORS_POR_MES, "TNM:HORS_POR_MES") * GLO.W_HRS_LIQ;
  debug([&] {
    return " LQ058 UltPerCer " + rule + " f_sal_r$ " + rt::dayText(f_sal_r_) + " LOC:PROMMES " +
           numberText(PROMMES) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ);
  });
}

void Lq058Module::CAL_PROM() {
  VlrExt_d = 0;
  Day from = 0, to = 0;
  double divisor = 0;
  if (!TBC.AGRUP_CPT_AC.blank()) {
    to = GLO.F_INICIAL;
    from = to - static_cast<Day>(TBC.DIAS);
    divisor = TBC.CALENDARIO.raw().substr(0, 1) == "J" ? TBC.DIAS + 1 : TBC.DIAS;
    if (from < EMP.F_ANTIGUEDAD) from = EMP.F_ANTIGUEDAD;
    VlrExt_d = divided(veks::O_SALPRO(TBC.AGRUP_CPT_AC, EMP.EMPLEADO, EMP.TIPO_NOM,
                                      EMP.CLASE_NOM, from, to, 0),
                       divisor * TNM.HRS_DIA, "dias x TNM:HRS_DIA");
  }
  SALARIO = GLO.W_SALH_ACT;
  INTEGRAL();
  GLO.W_VLR_LIQ += (SALARIO + VlrExt_d) * GLO.W_HRS_LIQ;
  GLO.MLQBASE = SALARIO + VlrExt_d;
  debug([&] {
    return " LQ058 CAL_PROM desde " + rt::dayText(from) + " hasta " + rt::dayText(to) +
           " dias " + numberText(divisor) + " VlrExt$ " + numberText(VlrExt_d) +
           " LOC:SALARIO " + numberText(SALARIO) + " GLO:W_VLR_LIQ " +
           numberText(GLO.W_VLR_LIQ);
  });
}

void Lq058Module::INTEGRAL() {
  if (!earnsIntegralSalary() || TBC.FACT_PRES != "S") return;
  const double percentage = EMP.FACT_PREST > 0 ? EMP.FACT_PREST : VSY.PORC_SAL_INT;
  if (percentage > 0) SALARIO = (percentage / 100 + 1) * SALARIO;
}

void Lq058Module::MVTLIQ() {
  if (!guard.mayPost()) return;
  concepts::MVTLIQ();
}

}  // namespace

void LQ058() {
  Lq058Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
