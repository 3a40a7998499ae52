// LQ016, worker value by payment form.
//
// "TipVar" chooses the worker value: "V" the employee variable "EMVvariable", "F" the fixed
// "VarFijo" (in hundredths), "B" the tariff of a bank account (BCT), "M" the title value plus
// the training and the experience as shares of their full measures, any other the worker
// variable "N_Var_Trab". "FormaPago" turns it into the amount: "P" prorated (the value of a full
// period's hours, for the hours paid), "E" per person in the employee's charge, "S" a
// percentage of the hourly salary for the hours paid, within "TopeMin" and "TopeMax", "FMI" a
// fund contribution when the salary falls in a row of the rate table, any other the value itself.
// A division by hours that are 0 (a payroll type without hours, a working-day factor of 0) adds
// nothing, with a trace row: never an amount that is not a number.
#include "concepts/values/lq016/lq016.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "concepts/common/reported_values.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/bank_accounts.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"
#include "platform/veks/lookups.h"
#include "platform/veks/novelties.h"
#include "platform/veks/rates.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {

namespace {

using rt::numberText;
using rt::Text;

// The concept variables of LQ016 (its group of TBC: fields), cleared at every call. The codes
// ("TipVar", "CtaBcoG", "FormaPago", "TipoProp") are kept trimmed and in upper case.
struct GRPTBC_Lq016 {
  std::uint8_t N_CON_PER = 0;      // "N_Con_Per": period conditioner of the gate
  Text<1> RESTVAC;                 // "RestVac": vacation rule of the gate
  std::uint8_t DEBUG = 0;          // "Debug": trace rows
  Text<1> NPAG;                    // "Npag": exactly "S" not liquidated
  Text<1> TIPVAR;                  // "TipVar": "V", "F", "B", "M" or other
  Text<25> EMVVARIABLE;            // "EMVvariable": the employee variable of "V"
  double VARFIJO = 0;              // "VarFijo" / 100: the value of "F"
  Text<20> CTABCOG;                // "CtaBcoG": "M", "P" or an account number
  std::uint8_t TITULO = 0;         // "titulo": worker variable of the title value
  std::uint8_t EXPERIENCIA = 0;    // "Experiencia": worker variable of the experience
  std::uint8_t CAPACITACION = 0;   // "Capacitacion": worker variable of the training
  double TOPECAPACITACION = 0;     // "topeCapacitacion": full measure of training (0 or less: 1)
  double TOPEEXPERIENCIA = 0;      // "topeexperiencia": full measure of experience (0 or less: 1)
  double PORCCAPACITACION = 0;     // "PorcCapacitacion" / 100: value of the full training
  double PORCEXPERIENCIA = 0;      // "Porcexperiencia" / 100: value of the full experience
  std::uint8_t N_VAR_TRAB = 0;     // "N_Var_Trab": worker variable (other "TipVar"; "E")
  Text<4> FORMAPAGO;               // "FormaPago": "P", "FMI", "E", "S" or other
  Text<1> TIPOPROP;                // "TipoProp": "A", "P", "D", "V" or other
  double DIVISOR = 0;              // "Divisor": the hours of a full period of "D"
  Text<4> AGRUPPAGA;               // "AgrupPaga" (kind "Ag"): grouping of the hours paid
  double TOPEMIN = 0;              // "TopeMin" / 100: floor of the percentage of "S"
  double TOPEMAX = 0;              // "TopeMax" / 100: ceiling of the percentage of "S"
  Text<2> CLASETIMP;               // "ClaseTImp": the rate table of "FMI"
  std::uint8_t NVARMINIMO = 0;     // "NVarMinimo": system variable of the salary measure's unit
  std::uint8_t NVARTOPFMI = 0;     // "NVarTopFMI": system variable of the contribution ceiling
  std::int32_t APTLEGVOL = 0;      // "AptLegVol": multiple of the legal part (less than 1: 2)
};

class Lq016Module {
 public:
  void run();

 private:
  void LIQUIDAR();
  bool workerValue();  // step 4; false: the calculation ends
  void bankTariff();
  void VERPROP();
  void TOPES();
  void VERFMI();
  // True when `hours` can divide an amount; otherwise one trace row and nothing is added.
  bool usableHours(double hours, const char* what);
  void debug(const std::function<std::string()>& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }

  GRPTBC_Lq016 TBC;
  ConceptVariables vars;
  PostingGuard guard{"LQ016"};
  PeriodGate gate;
  std::int32_t W_REP_n = 0;

  double Fact_d = 0;                  // pay factor of the employee's working-day code
  double ValorVarTrab_d = 0;          // the worker value
  double BctTarifa_d = 0;             // the bank account's tariff
  double Valor_trabtitulo_d = 0;      // the title value
  double Valor_trabexperiencia_d = 0; // the experience
  double Valor_trabCapacitacion_d = 0;  // the training
  double VlrCapacitacion_d = 0;       // the training's value
  double Vlrexperiencia_d = 0;        // the experience's value
  double wHrsPgd_d = 1;               // hours paid
  double whrsPro_d = 1;               // hours of a full period
  double nperso_d = 0;                // persons counted
  double apt_d = 0;                   // contribution
  double AptTrab_d = 0;               // the percentage as a fraction
  double measure_d = 0;               // "FMI": the monthly salary in units
  double unit_d = 0;                  // "FMI": the unit of the measure
  std::uint8_t rate_n = 0;            // "FMI": the byte of the rate-table row
  double TopemaxEmpr_d = 0;           // "FMI": the contribution ceiling
  double V1_d = 0, V2_d = 0, alv_d = 0;  // "FMI": the legal parts
};

void Lq016Module::run() {
  // 1.
  GLO.W_VLR_LIQ = 0;
  GLO.W_HRS_LIQ = 0;
  // 2.-4.
  W_REP_n = veks::O_NOVREP(GLO.TAB_C.Concepto);
  startFromCarriedAndReported(W_REP_n);
  if (W_REP_n <= 0) LIQUIDAR();
  // 5.
  if (GLO.W_VLR_LIQ > 0 && guard.mayPost()) MVTLIQ();
}

bool Lq016Module::usableHours(double hours, const char* what) {
  if (hours != 0 && std::isfinite(hours)) return true;
  data::trace(" LQ016 " + std::string(what) + " en cero: nada que liquidar EMP:EMPLEADO " +
              EMP.EMPLEADO.trim() + " Concepto " + rt::trim(GLO.TAB_C.Concepto.raw()));
  return false;
}

void Lq016Module::LIQUIDAR() {
  // 1.
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.RESTVAC = vars.asRead("RestVac");
  TBC.DEBUG = vars.byte("Debug");
  gate.VERCONDICIONADOR(TBC.N_CON_PER, TBC.RESTVAC.raw());
  if (gate.notLiquidated) {
    debug([] { return std::string("No Liquidado por Condicionador "); });
    return;
  }
  // 2.
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  // 3.
  TBC.NPAG = vars.asRead("Npag");
  if (TBC.NPAG.raw() == "S") {
    debug([&] { return " Concepto no Liquidado  por " + TBC.NPAG.raw(); });
    return;
  }
  // 4.-5.
  if (!workerValue()) return;
  if (!(ValorVarTrab_d > 0)) return;
  // 6.
  wHrsPgd_d = 1;
  whrsPro_d = 1;
  TBC.FORMAPAGO = vars.code("FormaPago");
  const std::string form = TBC.FORMAPAGO.raw();
  if (form == "P") {
    VERPROP();
    if (!usableHours(whrsPro_d, "whrsPro$")) return;
    GLO.W_VLR_LIQ += ValorVarTrab_d / whrsPro_d * wHrsPgd_d;
  } else if (form == "FMI") {
    VERFMI();
  } else if (form == "E") {
    if (EMP.P_CARGO < 1) return;
    nperso_d = EMP.P_CARGO;
    TBC.N_VAR_TRAB = vars.byte("N_Var_Trab");
    if (TBC.N_VAR_TRAB != 0 && std::round(veks::LEERVRBTRB(TBC.N_VAR_TRAB)) != 0) nperso_d -= 1;
    if (!(nperso_d > 0)) return;
    VERPROP();
    apt_d = ValorVarTrab_d * TNM.DIAS_P * nperso_d;
    if (!usableHours(whrsPro_d, "whrsPro$")) return;
    GLO.W_VLR_LIQ += apt_d / whrsPro_d * wHrsPgd_d;
  } else if (form == "S") {
    AptTrab_d = ValorVarTrab_d / 100;
    TOPES();
    VERPROP();
    apt_d = GLO.W_SALH_ACT * AptTrab_d * wHrsPgd_d;
    GLO.W_VLR_LIQ += apt_d;
  } else {
    GLO.W_VLR_LIQ += ValorVarTrab_d;
  }
  // 7.
  debug([&] {
    return " LQ016 ValorVarTrab$ " + numberText(ValorVarTrab_d) + " FormaPago " + form +
           " wHrsPgd$ " + numberText(wHrsPgd_d) + " whrsPro$ " + numberText(whrsPro_d) +
           " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ) + " GLO:W_HRS_LIQ " +
           numberText(GLO.W_HRS_LIQ);
  });
}

bool Lq016Module::workerValue() {
  TBC.TIPVAR = vars.code("TipVar");
  const std::string kind = TBC.TIPVAR.raw();
  if (kind == "V") {
    TBC.EMVVARIABLE = vars.asRead("EMVvariable");
    if (TBC.EMVVARIABLE.blank()) return false;
    ValorVarTrab_d =
        rt::finiteOrZero(rt::toNumber(rt::trim(veks::O_VAREMP(EMP.EMPLEADO, TBC.EMVVARIABLE))));
  } else if (kind == "F") {
    TBC.VARFIJO = vars.hundredths("VarFijo");
    ValorVarTrab_d = TBC.VARFIJO;
  } else if (kind == "B") {
    bankTariff();
    ValorVarTrab_d = BctTarifa_d;
  } else if (kind == "M") {
    TBC.TITULO = vars.byte("titulo");
    TBC.EXPERIENCIA = vars.byte("Experiencia");
    TBC.CAPACITACION = vars.byte("Capacitacion");
    Valor_trabtitulo_d = veks::LEERVRBTRB(TBC.TITULO);
    Valor_trabexperiencia_d = veks::LEERVRBTRB(TBC.EXPERIENCIA);
    Valor_trabCapacitacion_d = veks::LEERVRBTRB(TBC.CAPACITACION);
    TBC.TOPECAPACITACION = positiveOr(vars.number("topeCapacitacion"), 1.0);
    TBC.PORCCAPACITACION = vars.hundredths("PorcCapacitacion");
    VlrCapacitacion_d = TBC.PORCCAPACITACION * Valor_trabCapacitacion_d / TBC.TOPECAPACITACION;
    TBC.TOPEEXPERIENCIA = positiveOr(vars.number("topeexperiencia"), 1.0);
    TBC.PORCEXPERIENCIA = vars.hundredths("Porcexperiencia");
    Vlrexperiencia_d = TBC.PORCEXPERIENCIA * Valor_trabexperiencia_d / TBC.TOPEEXPERIENCIA;
    ValorVarTrab_d = Valor_trabtitulo_d + VlrCapacitacion_d + Vlrexperiencia_d;
  } else {
    TBC.N_VAR_TRAB = vars.byte("N_Var_Trab");
    if (TBC.N_VAR_TRAB == 0) return false;
    ValorVarTrab_d = veks::LEERVRBTRB(TBC.N_VAR_TRAB);
  }
  return true;
}

void Lq016Module::bankTariff() {
  TBC.CTABCOG = vars.code("CtaBcoG");
  const std::string account = TBC.CTABCOG.raw();
  const bool second = account == "M" || account == "P";
  BCT.clear();
  if (second) {
    BCT.BANCO = EMP.BANCO_G;
    BCT.SUCURSAL = EMP.SUCURSAL_G;
    BCT.CTA_BCO = EMP.CTA_BCO_G;
  } else {
    BCT.BANCO = EMP.BANCO;
    BCT.SUCURSAL = EMP.SUCURSAL;
    BCT.CTA_BCO = account;
  }
  const int rc = BCT.get(BCT.BCTLLAVE);
  if (rc != data::kNoError) {
    // No row (or a read that failed, traced and counted: nothing is posted): no tariff.
    if (rc != data::kRecordNotFound) veks::traceReadError("LQ016", "BCT", rc);
    BCT.clear();
  }
  BctTarifa_d = BCT.TARIFA;
  if (account == "M") {
    // A monthly tariff brought to the period.
    if (!usableHours(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) {
      BctTarifa_d = 0;
      return;
    }
    BctTarifa_d = BCT.TARIFA * (TNM.HRS_DIA * TNM.DIAS_P) / TNM.HORS_POR_MES;
  }
}

void Lq016Module::VERPROP() {
  // 1.
  TBC.TIPOPROP = vars.code("TipoProp");
  const std::string kind = TBC.TIPOPROP.raw();
  if (kind == "A") {
  } else if (kind == "P") {
    whrsPro_d = TNM.HRS_DIA * TNM.DIAS_P * Fact_d;
  } else if (kind == "D") {
    TBC.DIVISOR = vars.number("Divisor");
    if (TBC.DIVISOR > 0) whrsPro_d = TBC.DIVISOR;
  } else if (kind == "V") {
    // An hourly value paid for the month's hours; the grouping of the hours paid is not read.
    wHrsPgd_d = TNM.HORS_POR_MES * Fact_d;
    return;
  } else {
    whrsPro_d = TNM.HORS_POR_MES * Fact_d;
  }
  // 2.-4.
  TBC.AGRUPPAGA = vars.asRead("AgrupPaga", VariableKind::Grouping);
  if (TBC.AGRUPPAGA.blank()) return;
  wHrsPgd_d = veks::O_BASELQ(TBC.AGRUPPAGA, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (kind == "A") GLO.W_HRS_LIQ = wHrsPgd_d;
}

void Lq016Module::TOPES() {
  TBC.TOPEMIN = vars.hundredths("TopeMin");
  TBC.TOPEMAX = vars.hundredths("TopeMax");
  if (TBC.TOPEMIN > 0 && TBC.TOPEMIN > AptTrab_d) AptTrab_d = TBC.TOPEMIN;
  if (TBC.TOPEMAX > 0 && TBC.TOPEMAX < AptTrab_d) AptTrab_d = TBC.TOPEMAX;
}

void Lq016Module::VERFMI() {
  // 1.-2.
  TBC.CLASETIMP = vars.asRead("ClaseTImp");
  if (TBC.CLASETIMP.blank()) return;
  TBC.NVARMINIMO = vars.byte("NVarMinimo");
  if (TBC.NVARMINIMO == 0) return;
  unit_d = veks::LEERVRBSYS(TBC.NVARMINIMO);
  if (!(unit_d > 0)) return;
  // 3. The monthly salary in units of the system variable.
  measure_d = GLO.W_SALH_ACT * TNM.HORS_POR_MES * Fact_d / unit_d;
  if (!(measure_d > 0)) return;
  // 4.
  rate_n = veks::O_TABIMP(TBC.CLASETIMP, measure_d);
  if (rate_n == 0) return;
  // 5.-6.
  VERPROP();
  AptTrab_d = ValorVarTrab_d / 100;
  apt_d = GLO.W_SALH_ACT * AptTrab_d * wHrsPgd_d;
  // 7. The ceiling: the row's, or a system variable's.
  TopemaxEmpr_d = TIM.VAR_IMP_02;
  TBC.NVARTOPFMI = vars.byte("NVarTopFMI");
  if (TBC.NVARTOPFMI != 0) TopemaxEmpr_d = veks::LEERVRBSYS(TBC.NVARTOPFMI);
  if (!(TopemaxEmpr_d > 0)) return;
  // 8. The legal part (the smaller of the rate's share and the ceiling for the hours paid) and
  // the voluntary rest add up to the contribution itself; the parts are only shown.
  TBC.APTLEGVOL = vars.whole("AptLegVol");
  if (TBC.APTLEGVOL < 1) TBC.APTLEGVOL = 2;
  V1_d = apt_d * rate_n / 100;
  V2_d = TNM.HORS_POR_MES != 0 ? wHrsPgd_d * TopemaxEmpr_d / TNM.HORS_POR_MES : 0;
  alv_d = TBC.APTLEGVOL * std::min(V1_d, V2_d);
  GLO.W_VLR_LIQ += apt_d;
  // 9.
  debug([&] {
    return " Base de Tabla " + numberText(measure_d) + " Tope " + numberText(TopemaxEmpr_d) +
           " V1 " + numberText(V1_d) + " V2 " + numberText(V2_d) + " Legal " + numberText(alv_d) +
           " Voluntario " + numberText(apt_d - alv_d);
  });
}

}  // namespace

void LQ016() {
  Lq016Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
