// LQ008, the salary raise: the procedure, LIQUIDAR, its period gate, the capped base
// (HALLARTOPE), the salary-history search (HALLARCMBSLR), the retroactive difference
// (CALCULARAUM, SALA_ANT), the difference of a raise reason (MOTIVO) and the posting step.
#include "concepts/employee/lq008/lq008.h"

#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "concepts/common/reported_values.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/occupations.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts {

namespace lq008_detail {

using rt::Day;
using rt::numberText;
using rt::Text;

// The concept variables (GRPTBC).
struct GRPTBC_Lq008 {
  std::uint8_t N_CON_PER = 0;  // "N_Con_Per"
  std::uint8_t DEBUG = 0;      // "Debug"
  Text<1> RESTVAC;             // "RestVac"
  // "Rel_Sindical": held as wide as the employee's union relation, so that a relation of more
  // than four characters can match it.
  Text<20> REL_SINDICAL;
  Text<4> MNJSECCION;          // "MnjSeccion"
  Text<4> AGRUP_CPT_BA;        // "Agrup_Cpt_BA" (Ag)
  Text<4> AGRUP_CPT_BH;        // "Agrup_Cpt_BH" (Ag)
  std::int32_t VLR_TOPE = 0;   // "Vlr_Tope": salary cap of the capped base
  std::int32_t DIAS_CHG = 0;   // "Dias_Chg": days before the period searched for the change
  Text<4> CPTO_AJUSTE;         // "Cpto_Ajuest": concept of the adjustment posted apart
  Text<1> POR_OFICIO;          // "Por_Oficio": "S" = raise from the occupation's scale
  Text<1> CUOTA_EQ;            // "Cuota_eq": "S" = equivalent quota
  std::int32_t PORCT_EQ = 0;   // "Porct_eq"
  std::int32_t DVPORCTEQ = 0;  // "DvPorcteq"
  Text<4> POR_PROMEDIO;        // "Por_Promedio": method of the retroactive difference
  Text<2> MESINI, DIAINI, MESFIN, DIAFIN;  // window of the raise reason
  Text<4> MOTIVO;              // "Motivo": raise reason code
  double OTROFACTOR = 0;       // "OtroFactor"
};

class Lq008Module {
 public:
  void run();
  void LIQUIDAR();
  void VERCONDICIONADOR();
  void HALLARTOPE();
  void HALLARCMBSLR();
  void salaryHistoryWalk();
  void CALCULARAUM();
  void SALA_ANT();
  void MOTIVO();
  void MVTLIQ();

  void debug(const std::function<std::string()>& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  double factor() const { return GLO.TAB_C.Factor; }

  GRPTBC_Lq008 TBC;
  ConceptVariables vars;
  PostingGuard guard{"LQ008"};
  PeriodGate gate{GateForm::Common, VacationTestForm::Common};

  std::int32_t W_REP_n = 0;
  double baseValue = 0;
  double monthlySalary = 0;
  Day previousRaiseDate = 0;
  double currentHourly = 0, previousHourly = 0, newMonthly = 0;
  double raiseFactor = 0;
  Day windowStart = 0, windowEnd = 0;
  double raiseHours = 0;
  double salaryCap = 0, baseHours = 0;
};

void Lq008Module::run() {
  GLO.W_VLR_LIQ = 0;
  W_REP_n = veks::O_NOVREP(GLO.TAB_C.Concepto.raw());
  startFromCarriedAndReported(W_REP_n);
  if (W_REP_n == 0) LIQUIDAR();
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
}

void Lq008Module::LIQUIDAR() {
  // 1.
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.DEBUG = vars.byte("Debug");
  TBC.RESTVAC = vars.asRead("RestVac");
  VERCONDICIONADOR();
  if (gate.notLiquidated) {
    debug([&] { return "No Liquidado por Condicionador " + std::to_string(TBC.N_CON_PER); });
    return;
  }
  // 2. Both relations are compared trimmed: the variable is held in the employee's width.
  const std::string relation = EMP.REL_SINDICAL.raw();
  TBC.REL_SINDICAL = vars.asRead("Rel_Sindical", "RS", relation);
  TBC.MNJSECCION = vars.asRead("MnjSeccion");
  const bool plainSet = rt::trim(TBC.MNJSECCION.raw()) == "S";
  debug([&] {
    return " Rel_Sindical " + TBC.REL_SINDICAL.raw() + " EMP:REL_SINDICAL " + relation +
           " MnjSeccion " + TBC.MNJSECCION.raw();
  });
  if (rt::code(TBC.REL_SINDICAL.raw()) != "ALL" &&
      rt::trim(relation) != rt::trim(TBC.REL_SINDICAL.raw()) && !plainSet)
    return;
  // 3.
  TBC.AGRUP_CPT_BA = vars.asRead("Agrup_Cpt_BA", VariableKind::Grouping);
  TBC.AGRUP_CPT_BH = vars.asRead("Agrup_Cpt_BH", VariableKind::Grouping);
  auto set = [&](std::string_view name) {
    return plainSet ? vars.asRead(name) : vars.asRead(name, "RS", relation);
  };
  auto wholeOf = [&](std::string_view name) { return rt::whole(rt::toNumber(set(name))); };
  TBC.VLR_TOPE = wholeOf("Vlr_Tope");
  TBC.DIAS_CHG = wholeOf("Dias_Chg");
  TBC.CPTO_AJUSTE = set("Cpto_Ajuest");
  TBC.POR_OFICIO = set("Por_Oficio");
  TBC.CUOTA_EQ = set("Cuota_eq");
  TBC.PORCT_EQ = wholeOf("Porct_eq");
  TBC.DVPORCTEQ = wholeOf("DvPorcteq");
  TBC.POR_PROMEDIO = set("Por_Promedio");
  TBC.MESINI = set("MesIni");
  TBC.DIAINI = set("DiaIni");
  TBC.MESFIN = set("MesFin");
  TBC.DIAFIN = set("DiaFin");
  TBC.MOTIVO = set("Motivo");
  TBC.OTROFACTOR = vars.number("OtroFactor");
  // 4.
  if (TBC.OTROFACTOR > 0) GLO.TAB_C.Factor = TBC.OTROFACTOR;
  if (GLO.TAB_C.Factor <= 0) GLO.TAB_C.Factor = 100;
  // 5.
  baseValue = 0;
  if (!rt::isBlank(TBC.AGRUP_CPT_BA.raw()))
    baseValue = veks::O_BASELQ(TBC.AGRUP_CPT_BA.raw(), EMP.EMPLEADO.raw(), 0, GLO.WSUMAJU);
  // 6.
  if (TBC.VLR_TOPE > 0) {
    HALLARTOPE();
    if (guard.blocked() || baseValue <= 0) return;
  }
  // 7.
  monthlySalary = GLO.W_SALH_ACT * TNM.HORS_POR_MES * GLO.HSLFCT;
  previousRaiseDate = 0;
  // 8.
  if (TBC.DIAS_CHG > 0) {
    CALCULARAUM();
    if (guard.blocked()) return;
  }
  if (!rt::isBlank(TBC.MOTIVO.raw())) {
    MOTIVO();
    if (guard.blocked()) return;
  }
  // 9.
  if (TBC.CUOTA_EQ.raw() == "S") {
    if (TBC.PORCT_EQ < 1) TBC.PORCT_EQ = 100;
    if (TBC.DVPORCTEQ < 1) TBC.DVPORCTEQ = 1;
    GLO.W_VLR_LIQ += rt::decDiv(TBC.PORCT_EQ, 100) * monthlySalary / TBC.DVPORCTEQ;
    debug([&] {
      return " Cuota equivalente " + std::to_string(TBC.PORCT_EQ) + " / " +
             std::to_string(TBC.DVPORCTEQ) + " Salario mensual " + numberText(monthlySalary) +
             " Valor " + numberText(GLO.W_VLR_LIQ);
    });
    return;
  }
  // 10.
  if (previousRaiseDate <= 0) return;
  GLO.W_VLR_LIQ += factor() / 100 * baseValue;
  debug([&] {
    return " Base " + numberText(baseValue) + " Factor " + numberText(factor()) + " Valor " +
           numberText(GLO.W_VLR_LIQ);
  });
}

void Lq008Module::VERCONDICIONADOR() {
  // 1.
  gate.notLiquidated = false;
  if (veks::O_CONPER(TBC.N_CON_PER) != 0) return;
  // 2.
  if (GLO.W_VAC == 0 && rt::isBlank(veks::LEERCNDPRD(TBC.N_CON_PER))) {
    gate.notLiquidated = true;
    return;
  }
  // 3.
  const std::string restVac = rt::code(TBC.RESTVAC.raw());
  if (restVac.empty() || restVac == "N") {
    gate.notLiquidated = true;
    debug([&] {
      return "ESTA EN VACACIONES CON CONDIONADOR Y NO DICE QUE HACER RestVac " +
             TBC.RESTVAC.raw();
    });
    return;
  }
  // 4.-6. The vacation test, spell by spell under several spells.
  gate.vacationRuleDecides(TBC.RESTVAC.raw());
}

void Lq008Module::HALLARTOPE() {
  // 1.
  salaryCap = 0;
  newMonthly = 0;
  HALLARCMBSLR();
  if (guard.blocked()) return;
  // 2.
  if (!guard.divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return;
  const double periodHours = TNM.HRS_DIA * TNM.DIAS_P;
  salaryCap = newMonthly / TNM.HORS_POR_MES * periodHours;
  if (TBC.VLR_TOPE < newMonthly) salaryCap = TBC.VLR_TOPE / TNM.HORS_POR_MES * periodHours;
  // 3.
  baseHours = veks::O_BASELQ(TBC.AGRUP_CPT_BA.raw(), EMP.EMPLEADO.raw(), 1, GLO.WSUMAJU);
  // 4.
  if (!guard.divisible(periodHours, "TNM:HRS_DIA x TNM:DIAS_P")) return;
  baseValue = salaryCap / periodHours * baseHours;
  debug([&] {
    return " Tope " + std::to_string(TBC.VLR_TOPE) + " Salario nuevo " + numberText(newMonthly) +
           " Tope periodo " + numberText(salaryCap) + " Horas base " + numberText(baseHours) +
           " Base " + numberText(baseValue);
  });
}

// The employee's salary history in date order: the rows before the last salary change give the
// previous hourly salary and its date, the first row from the change on the new monthly salary.
// A refused statement posts nothing: a difference against no history would be a wrong amount.
void Lq008Module::salaryHistoryWalk() {
  const double periodHours = TNM.DIAS_P * TNM.HRS_DIA;
  if (!guard.divisible(periodHours, "TNM:DIAS_P x TNM:HRS_DIA")) return;
  // A cursor of its own: the HSL buffer stays on the row of the period.
  static thread_local HSL_Table history;
  GLO.FILTRADO = " SELECT * FROM HSL  WHERE  HSL.Empleado = " +
                 veks::FNSQLFMT(EMP.EMPLEADO.raw()) + " ORDER BY HSL.F_AUMENTO";
  const std::string statement = rt::trim(GLO.FILTRADO.raw());
  history.sql(statement);
  if (data::errorCode() != data::kNoError) {
    guard.statementRefused("HSL", statement);
    return;
  }
  int rc;
  bool done = false;
  while ((rc = history.next()) == data::kNoError) {
    if (done) continue;  // read to the end, so that no read stays open
    if (history.F_AUMENTO < EMP.F_ULT_SALAR) {
      previousRaiseDate = history.F_AUMENTO;
      previousHourly = history.SALARIO / periodHours;
    } else {
      newMonthly = history.SALARIO / periodHours * TNM.HORS_POR_MES * GLO.HSLFCT;
      done = true;
    }
  }
  if (rc != data::kNoCurrentRecord) guard.block("ERROR LEYENDO HSL " + data::errorText());
}

void Lq008Module::HALLARCMBSLR() {
  // 1.-3.
  previousHourly = GLO.W_SALH_ACT;
  previousRaiseDate = 0;
  salaryHistoryWalk();
  if (guard.blocked()) return;
  currentHourly = GLO.W_SALH_ACT;
  // 4.
  if (TBC.POR_OFICIO.raw() != "S") return;
  // 5. The raise of the occupation's scale, on the previous salary.
  currentHourly = previousHourly;
  OFI.clear();
  OFI.OFICIO = EMP.OFICIO.raw();
  int rc = OFI.get(OFI.OFILLAVE);
  if (rc != data::kNoError) {
    if (rc != data::kRecordNotFound) {
      guard.block("ERROR LEYENDO OFI " + data::errorText());
      return;
    }
    OFI.clear();
  }
  OSA.clear();
  OSA.OFICIO = EMP.OFICIO.raw();
  OSA.DATOINDICE =
      rt::code(OFI.INDICEOSA.raw()) == "REL_SINDICAL" ? EMP.REL_SINDICAL.raw() : std::string();
  rc = OSA.get(OSA.OSALLAVE);
  if (rc != data::kNoError) {
    if (rc != data::kRecordNotFound) guard.block("ERROR LEYENDO OSA " + data::errorText());
    return;
  }
  // 6.
  if (OSA.VLR_PRC.raw() != "V") {
    currentHourly += currentHourly * OSA.INC_SAL / 100;
  } else {
    if (!guard.divisible(TNM.HRS_DIA, "TNM:HRS_DIA")) return;
    currentHourly += OSA.INC_SAL / TNM.HRS_DIA;
  }
}

void Lq008Module::CALCULARAUM() {
  // 1.
  windowStart = GLO.F_INICIAL - TBC.DIAS_CHG;
  if (windowStart < EMP.F_ANTIGUEDAD) windowStart = EMP.F_ANTIGUEDAD;
  // 2.
  if (windowStart > EMP.F_ULT_SALAR || GLO.F_FINAL < EMP.F_ULT_SALAR) return;
  // 3.
  HALLARCMBSLR();
  if (guard.blocked() || previousRaiseDate <= 0) return;
  // 4.
  raiseHours = veks::O_BASELQ(TBC.AGRUP_CPT_BH.raw(), EMP.EMPLEADO.raw(), 1, GLO.WSUMAJU);
  // 5.
  const std::string method = rt::code(TBC.POR_PROMEDIO.raw());
  const double difference = currentHourly - previousHourly;
  if (method == "S") {
    raiseFactor = factor() / 100;
    GLO.W_VLR_LIQ = difference * raiseHours * raiseFactor;
  } else if (method == "T") {
    raiseHours = TNM.HORS_POR_MES;
    raiseFactor = factor() / 100;
    GLO.W_VLR_LIQ = difference * raiseHours * raiseFactor;
  } else if (method == "F") {
    raiseHours = TNM.HORS_POR_MES;
    raiseFactor = factor() / 100000;
    GLO.W_VLR_LIQ = currentHourly * raiseHours * raiseFactor;
  } else if (method == "HC") {
    raiseHours = TNM.HORS_POR_MES * GLO.HSLFCT;
    raiseFactor = factor() / 100000;
    GLO.W_VLR_LIQ = currentHourly * raiseHours * raiseFactor;
  } else if (method == "DF") {
    raiseHours = TNM.HRS_DIA;
    raiseFactor = factor() / 100;
    GLO.W_VLR_LIQ = difference * raiseHours * raiseFactor;
  } else {
    SALA_ANT();
  }
  debug([&] {
    return " Aumento desde " + std::to_string(windowStart) + " Cambio " +
           std::to_string(EMP.F_ULT_SALAR) + " Salario anterior " + numberText(previousHourly) +
           " Salario actual " + numberText(currentHourly) + " Horas " + numberText(raiseHours) +
           " Factor " + numberText(raiseFactor) + " Valor " + numberText(GLO.W_VLR_LIQ);
  });
}

void Lq008Module::SALA_ANT() {
  // 1.
  GLO.W_VLR_LIQ += factor() / 100 * previousHourly * raiseHours;
  // 2.
  if (rt::isBlank(TBC.CPTO_AJUSTE.raw())) return;
  // 3. The share of the period from the change on.
  const double periodHours = TNM.HRS_DIA * TNM.DIAS_P;
  if (!guard.divisible(periodHours, "TNM:HRS_DIA x TNM:DIAS_P")) return;
  raiseFactor = (static_cast<double>(GLO.F_FINAL) - EMP.F_ULT_SALAR + 1) * TNM.HRS_DIA / periodHours;
  // 4.
  const double saved = GLO.W_VLR_LIQ;
  const double adjustment = (currentHourly - previousHourly) * raiseHours * raiseFactor;
  // 5. The adjustment under its own concept; the entry's code is put back.
  if (adjustment > 0) {
    const std::string own = GLO.TAB_C.Concepto.raw();
    GLO.TAB_C.Concepto = TBC.CPTO_AJUSTE.raw();
    GLO.W_VLR_LIQ = adjustment;
    MVTLIQ();
    GLO.TAB_C.Concepto = own;
  }
  // 6.
  GLO.W_VLR_LIQ = saved;
}

void Lq008Module::MOTIVO() {
  // 1.
  if (rt::isBlank(TBC.MESINI.raw()) || rt::isBlank(TBC.DIAINI.raw()) ||
      rt::isBlank(TBC.MESFIN.raw()) || rt::isBlank(TBC.DIAFIN.raw()))
    return;
  // 2.
  const int year = rt::whole(rt::toNumber(GLO.ANO.raw()));
  windowStart = rt::date(rt::whole(rt::toNumber(TBC.MESINI.raw())),
                         rt::whole(rt::toNumber(TBC.DIAINI.raw())), year);
  windowEnd = rt::date(rt::whole(rt::toNumber(TBC.MESFIN.raw())),
                       rt::whole(rt::toNumber(TBC.DIAFIN.raw())), year);
  // 3.
  if (windowEnd < GLO.F_FINAL) return;
  if (windowStart < EMP.F_ANTIGUEDAD) windowStart = EMP.F_ANTIGUEDAD;
  // 4.
  if (windowStart > EMP.F_ULT_SALAR || windowEnd < EMP.F_ULT_SALAR) return;
  // 5. The reason is compared as configured: case counts.
  if (rt::trim(MOD.MOTIVOHSL.raw()) != rt::trim(TBC.MOTIVO.raw())) return;
  // 6. The previous salary starts from the current one, as in HALLARCMBSLR: without a row
  // before the change there is no difference, rather than one against whatever an earlier
  // search of this call left.
  currentHourly = GLO.W_SALH_ACT;
  previousHourly = GLO.W_SALH_ACT;
  previousRaiseDate = 0;
  salaryHistoryWalk();
  if (guard.blocked()) return;
  // 7.
  raiseFactor = factor() / 100;
  GLO.W_VLR_LIQ = (currentHourly - previousHourly) * TNM.HORS_POR_MES * raiseFactor;
  debug([&] {
    return " Motivo " + TBC.MOTIVO.raw() + " Ventana " + std::to_string(windowStart) + " - " +
           std::to_string(windowEnd) + " Salario anterior " + numberText(previousHourly) +
           " Salario actual " + numberText(currentHourly) + " Valor " +
           numberText(GLO.W_VLR_LIQ);
  });
}

void Lq008Module::MVTLIQ() {
  if (!guard.mayPost()) return;
  concepts::MVTLIQ();
}

}  // namespace lq008_detail

void LQ008() {
  lq008_detail::Lq008Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
