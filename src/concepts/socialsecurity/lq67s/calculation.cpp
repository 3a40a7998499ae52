// LQ67S: the first half of the calculation (LIQUIDAR). The concept variables, the exclusions in
// their fixed order, the rate table, the base of the current period by "Salfijo" and what happens
// when the period has no base; then the second half (month_base.cpp).
//
// An exclusion ends the calculation at once: nothing is computed, GLO:W_VLR_LIQ keeps the value
// it had, and the procedure still writes its detail row and looks for a refund.
#include <cmath>
#include <string>

#include "concepts/common/employee_grouping.h"
#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/alias_queue.h"
#include "platform/data/enrolment_queue.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/employee_vars.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq67s_detail {

namespace {

using rt::numberText;

// The first variables of the calculation, in the order they are read: name, kind and subkey
// ("No" plain, "Ag" concept grouping) and the field that receives the value (the field's type
// gives its width and how the text is taken).
#define LQ67S_FIRST_VARIABLES(V)              \
  V("Npag", Plain, NPAG)                       \
  V("RevSalTip7", Plain, REVSALTIP7)           \
  V("PagSalTip7", Plain, PAGSALTIP7)           \
  V("TablaFndPen", Plain, TABLAFNDPEN)         \
  V("PagaVacDia31", Plain, PAGAVACDIA31)       \
  V("ComIng", Plain, COMING)                   \
  V("Agrup_Cpt_VC", Plain, AGRUP_CPT_VC)       \
  V("Suma1", Plain, SUMA1)                     \
  V("ProySalPriCPR", Plain, PROYSALPRICPR)     \
  V("MnjFeb", Plain, MNJFEB)                   \
  V("STal100", Plain, STAL100)                 \
  V("Agrup_cpt_VTS", Grouping, AGRUP_CPT_VTS)     \
  V("Agrup_Cpt_BNS", Grouping, AGRUP_CPT_BNS)     \
  V("Agrup_cpt_Inc", Plain, AGRUP_CPT_INC)     \
  V("AgrApeIBC", Plain, AGRAPE)                \
  V("Agrup_Cpt_ORD", Grouping, AGRUP_CPT_ORD)     \
  V("BscVac_vect", Grouping, BSCVAC_VECT)         \
  V("ContinuarSinNom", Grouping, CONTINUARSINNOM) \
  V("F_Corte", Plain, F_CORTE)                 \
  V("HrsDiaCorte", Plain, HRSDIACORTE)         \
  V("RedBase", Plain, REDBASE)                 \
  V("Agrup_cpt_SLN", Plain, AGRUP_CPT_SLN)

// The variables of the period gate and the retirement rule (step 10).
#define LQ67S_GATE_VARIABLES(V)       \
  V("N_Con_Per", Plain, N_CON_PER)     \
  V("RestVac", Plain, RESTVAC)         \
  V("ForzVConPer", Plain, FORZVCONPER) \
  V("RstDiasVac", Plain, RSTDIASVAC)   \
  V("MnjVACmsgte", Plain, MNJVACMSGTE) \
  V("SINLIQRET", Plain, SINLIQRET)     \
  V("Ctrol31", Plain, CTROL31)

// The variables of the current base (step 14), "Salfijo" read after the base is cleared.
#define LQ67S_BASE_VARIABLES(V)         \
  V("IndVac", Plain, INDVAC)             \
  V("PagVacMes", Plain, PAGVACMES)       \
  V("Agrup_Cpt_AC", Grouping, AGRUP_CPT_AC) \
  V("Agrup_Cpt_BA", Grouping, AGRUP_CPT_BA) \
  V("SumDiasVac", Grouping, SUMDIASVAC)     \
  V("Vlr_1", Plain, VLR_1)               \
  V("VarEmpPorF", Plain, VAREMPPORF)

#define LQ67S_FIRST_BLOCK(V) \
  V("Debug", Plain, DEBUG)   \
  LQ67S_FIRST_VARIABLES(V)   \
  V("VAC:DIA31", Plain, VAC31) \
  V("VarEMV", Plain, VAREMV)

LQ67S_BLOCK(FirstBlock, LQ67S_FIRST_BLOCK)
LQ67S_BLOCK(GateBlock, LQ67S_GATE_VARIABLES)
LQ67S_BLOCK(BaseBlock, LQ67S_BASE_VARIABLES)

// The enrolment of the concept (step 8): its entity, and when there is one its service, the
// service-list switch and, with a service, the any-entity switch (a field not read stays blank).
#define LQ67S_ENROLMENT_BLOCK(V)   \
  V("EssEpr", Plain, ESSEPR)       \
  V("EssSrv", Plain, ESSSRV)       \
  V("RevVarSer", Plain, REVVARSER) \
  V("TpPlt", Plain, TPPLT)
LQ67S_BLOCK(EnrolmentBlock, LQ67S_ENROLMENT_BLOCK)

}  // namespace

#define LQ67S_READ(name, kind, field) take(TBC.field, vars.asRead(name, VariableKind::kind));

void Lq67sModule::readFirstVariables() {
  takeBlock<FirstBlock>(TBC, [&] {
    TBC.DEBUG = vars.byte("Debug");
    LQ67S_FIRST_VARIABLES(LQ67S_READ)
    if (TBC.REVSALTIP7.blank()) TBC.REVSALTIP7 = "S";
    TBC.VAC31 = vars.asRead("VAC:DIA31");
    TBC.VAREMV = vars.asRead("VarEMV");
  });
  alias.DEBUG = TBC.DEBUG;
  LOC.DIA31 = 0;
}

void Lq67sModule::LIQUIDAR() {
  // 1-2. The variables.
  readFirstVariables();
  debug([&] {
    return " --Inicia Liquidar TBC:Concepto " + conceptCode() + " Npag " + TBC.NPAG.trim() +
           " RevSalTip7 " + TBC.REVSALTIP7.trim() + " PagSalTip7 " + TBC.PAGSALTIP7.trim() +
           " Agrup_Cpt_VC " + TBC.AGRUP_CPT_VC.trim() + " Suma1 " + TBC.SUMA1.trim() +
           " AgrApeIBC " + TBC.AGRAPE.trim() + " BscVac_vect " + TBC.BSCVAC_VECT.trim() +
           " ContinuarSinNom " + TBC.CONTINUARSINNOM.trim() + " VarEMV " + TBC.VAREMV.trim();
  });
  // 3-11. Whether the employee contributes under this concept at all.
  if (!exclusions()) return;
  // 12-13. The rate table and the working-day factor.
  rateTable();
  // 14. The base of the current period.
  currentBase();
  // 15-17. No base.
  if (!noBaseRule()) return;
  // 18.
  LOC.LEY1393 = w_Base_STope_d;
  // 19. Fixed salary type 1: the enrolment's salary of the period is a floor of the base.
  if (rt::toNumber(QESE.SAL_FIJO.raw()) == 1 && TBC.SALFIJO == "S" && GLO.W_VAC == 0) {
    salfijoper_d = divide(QESE.SAL_REP, TNM.HORS_POR_MES, "TNM:HORS_POR_MES") * TNM.HRS_DIA *
                   TNM.DIAS_P;
    if (salfijoper_d > w_Base_V_d) w_Base_V_d = salfijoper_d;
  }
  // 20. The second half.
  monthBase();
}

bool Lq67sModule::exclusions() {
  // 3. An employee variable that must hold "S".
  if (!rt::isBlank(code(TBC.VAREMV.raw()))) {
    EMV.clear();
    EMV.EMPLEADO = EMP.EMPLEADO;
    EMV.VARIABLE_ = TBC.VAREMV.trim();
    const int rc = EMV.get(EMV.EMVLLAVE);
    if (rc != data::kNoError) {
      // Not set for the employee: not liquidated. A variable that cannot be read is a failure.
      if (rc != data::kRecordNotFound) readFailed("EMV");
      return false;
    }
    TBC.DATOEMV = EMV.DATO;
    if (TBC.DATOEMV != "S") return false;
    debug([&] {
      return TBC.VAREMV.trim() + " liquida por control de Variable " + " Dato " +
             TBC.DATOEMV.trim();
    });
  }
  // 4.
  if (TBC.VAC31.blank()) TBC.VAC31 = GLO.VAC31;
  // 5. An agreement payroll narrows the period to the hiring and leaving under the agreement;
  // the changes stay for the rest of the employee's liquidation.
  if (!GLO.CONVENIO.blank()) {
    EMP.IND_P_LIQ = "1";
    if (EMPV.F_ANTIGUEDAD >= GLO.F_INICIAL && EMPV.F_ANTIGUEDAD <= GLO.F_FINAL) {
      GLO.F_INICIAL = EMPV.F_ANTIGUEDAD;
      EMP.IND_P_LIQ = "";
      EMP.F_ANTIGUEDAD = EMPV.F_ANTIGUEDAD;
    }
    if (EMPV.F_RETIRO >= GLO.F_INICIAL && EMPV.F_RETIRO <= GLO.F_FINAL) {
      EMP.IND_P_LIQ = "";
      EMP.F_ANTIGUEDAD = GLO.F_INICIAL;
      GLO.F_FINAL = EMPV.F_RETIRO;
    }
  }
  // 6. Not paid.
  if (TBC.NPAG == "S") {
    debug([&] { return " Concepto no Liquidado  por " + TBC.NPAG.trim(); });
    return false;
  }
  // 7. An alias employee, unless its alias state is retired, when "PagAlias" is "N".
  if (!EMP.IDEMPLEADOOR.blank()) {
    TBC.PAGALIAS = vars.asRead("PagAlias");
    if (isCode(TBC.PAGALIAS.raw(), "N") && rt::rtrimView(QALIAS.ESTADOO.raw()) != "R") return false;
  }
  // 8. The enrolment of the concept's entity and service, or the employee grouping.
  takeBlock<EnrolmentBlock>(TBC, [&] {
    TBC.ESSEPR = vars.asRead("EssEpr");
    if (TBC.ESSEPR.blank()) return;
    TBC.ESSSRV = vars.asRead("EssSrv", VariableKind::Plain, 1);
    TBC.REVVARSER = vars.asRead("RevVarSer");
    if (!TBC.ESSSRV.blank()) TBC.TPPLT = vars.asRead("TpPlt");
  });
  if (!TBC.ESSEPR.blank()) {
    if (TBC.ESSSRV.blank()) return false;
    encont_n = 0;
    MATRICULA();
    if (encont_n == 0) {
      debug([&] {
        return " No liquidado por falta de Matricula Qese:emp_ss " + QESE.EMP_SS.trim() +
               " QESE:SERVICO " + QESE.SERVICIO.trim();
      });
      return false;
    }
  } else {
    // No enrolment is selected: the enrolment rules below see none, not whatever entry an
    // earlier reader left in the queue's buffer.
    QESE.clearBuffer();
    if (!employeeHasConceptDatum("LQ67S")) return false;
  }
  // 9. An enrolment with salary type 7.
  const std::string revise = code(TBC.REVSALTIP7.raw());
  const std::string pay = code(TBC.PAGSALTIP7.raw());
  if ((revise == "S" || revise.empty()) && rt::toNumber(QESE.SAL_FIJO.raw()) == 7 &&
      (pay == "N" || pay.empty())) {
    debug([] { return std::string(" No liquidado por Tener matricula con salario tipo 7 "); });
    return false;
  }
  // 10. A retired enrolment.
  takeBlock<GateBlock>(TBC, [&] { LQ67S_GATE_VARIABLES(LQ67S_READ) });
  if (isCode(TBC.SINLIQRET.raw(), "S") && isCode(QESE.ESTADO.raw(), "R")) {
    debug([] { return std::string("No liquidado por estar Retirado"); });
    return false;
  }
  // 11. The period gate.
  VERCONDICIONADOR();
  if (exit_n == 1) {
    debug([&] {
      return "No Liquidado por Condicionador N_Con_Per " + std::to_string(TBC.N_CON_PER);
    });
    return false;
  }
  return true;
}

void Lq67sModule::rateTable() {
  // 12. A rate table of the contribution instead of the concept's, and the special pension's.
  TBC.TABLASS = vars.asRead("TABLASS");
  TBC.VALORADICIBC = 0;
  if (!TBC.TABLASS.blank()) {
    GLO.TAB_C.Tabla = TBC.TABLASS;
    TBC.VAREMP = vars.asRead("VarEmp");
    TBC.VAREMPADIC = vars.asRead("VarEmpAdic");
    if (!TBC.VAREMP.blank()) {
      // The worker variable written as text selects the table only when it reads "2.67".
      TBC.VALORVAREMP = numberText(workerVariable(TBC.VAREMP.raw()));
      if (rt::trim(TBC.VALORVAREMP.raw()) == "2.67") {
        TBC.TABLAPENESP = vars.asRead("TablaPenEsp");
        if (!TBC.TABLAPENESP.blank()) GLO.TAB_C.Tabla = TBC.TABLAPENESP;
      }
    }
    if (rt::toNumber(TBC.VAREMPADIC.raw()) > 0)
      TBC.VALORADICIBC = workerVariable(TBC.VAREMPADIC.raw());
  }
  // 13.
  VERANTIG_();
  Fact_d = veks::O_FACTOR(EMP.JORNADA) * GLO.HSLFCT;
}

void Lq67sModule::currentBase() {
  // 14. The base of the current period by "Salfijo".
  takeBlock<BaseBlock>(TBC, [&] { LQ67S_BASE_VARIABLES(LQ67S_READ) });
  w_Base_V_d = 0;
  TBC.SALFIJO = vars.asRead("Salfijo");
  const std::string method = code(TBC.SALFIJO.raw());
  if (method == "E") {
    // The enrolment's monthly salary brought to the payroll period.
    w_Base_V_d = divide(QESE.SAL_REP, TNM.HORS_POR_MES, "TNM:HORS_POR_MES") * TNM.HRS_DIA *
                 TNM.DIAS_P;
    debug([&] {
      return "Base por E " + numberText(QESE.SAL_REP) + " " + numberText(TNM.HORS_POR_MES);
    });
    return;
  }
  if (method == "H") {
    w_Base_V_d = GLO.W_SALH_ACT * TNM.HORS_POR_MES * Fact_d;
    debug([&] { return "Base por h " + numberText(w_Base_V_d); });
    return;
  }
  // The movements of the base grouping, the aliases' and the absences at the previous base.
  w_Base_V_d = currentPart(TBC.AGRUP_CPT_BA, 0);
  LOC.IBCPRD = w_Base_V_d;
  BASEAUSENTISMO_IBC();
  if (method == "RSV") completeToWorkingMonth();
}

void Lq67sModule::completeToWorkingMonth() {
  // A variable salary completed to (or cut back to) the hours of the working month at the
  // current hourly salary.
  periodoant_n = 0;
  HrsrestarBas_d = 0;
  HrsSumarBas_d = 0;
  wHrsVac_d = 0;
  LOC.VLRCMPLTOVAC = 0;
  if (GLO.F_SAL_R > 0) {
    periodoant_n = 1;
    wHrsVac_d = veks::O_BASELQ(TBC.AGRUP_CPT_VC, EMP.EMPLEADO, 1, GLO.WSUMAJU);
    if (wHrsVac_d <= 0) periodoant_n = 0;
  }
  wHrsVac_d = 0;
  w_hrs_V_d = veks::O_BASELQ(TBC.AGRUP_CPT_BA, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  HorasJornada_d = TNM.HORS_POR_MES * Fact_d;
  if (HorasJornada_d != w_hrs_V_d) {
    if (HorasJornada_d > w_hrs_V_d) {
      // A return inside the period: the vacation hours complete the month first.
      if (GLO.F_REG_R < GLO.F_FINAL)
        wHrsVac_d = veks::O_BASELQ(TBC.AGRUP_CPT_VC, EMP.EMPLEADO, 1, GLO.WSUMAJU);
      w_hrs_V_d += wHrsVac_d;
    }
    if (HorasJornada_d >= w_hrs_V_d) {
      HrsSumarBas_d = HorasJornada_d - w_hrs_V_d;
      w_SUMBas_d = GLO.W_SALH_ACT * HrsSumarBas_d;
      LOC.VLRCMPLTOVAC = w_SUMBas_d;
      w_Base_V_d += w_SUMBas_d;
      debug([&] { return "NUEVA SUMANDO " + numberText(w_SUMBas_d); });
    } else {
      HrsrestarBas_d = w_hrs_V_d - HorasJornada_d;
      if (HrsrestarBas_d <= 0) HrsrestarBas_d = 0;
      w_rstBas_d = GLO.W_SALH_ACT * HrsrestarBas_d;
      w_Base_V_d -= w_rstBas_d;
      debug([&] { return "NUEVA RESTANDO " + numberText(w_rstBas_d); });
    }
  }
  if (w_Base_V_d <= 0) w_Base_V_d = 0;
}

bool Lq67sModule::noBaseRule() {
  // 15. The uncapped and non-salary groupings.
  TBC.AGRUP_CPT_ST = vars.asRead("Agrup_Cpt_ST", VariableKind::Grouping);
  TBC.AGRUP_CPT_NS = vars.asRead("Agrup_Cpt_NS", VariableKind::Grouping);
  if (GLO.F_I == GLO.F_INICIAL && isCode(TBC.PROYSALPRICPR.raw(), "S")) {
    TBC.AGRUP_CPT_ST.clear();
    TBC.AGRUP_CPT_NS.clear();
  }
  w_Base_STope_d = 0;
  w_Base_NSal_d = 0;
  NEGATIVO_n = 0;
  w_Base_VNeg_d = 0;
  // 16. No current base: the uncapped base, else the non-salary base, may stand for it.
  if (w_Base_V_d > 0) return true;
  debug([] {
    return std::string("Posiblemente No se liquide por no Existir Valor base DE Agrup_CPT_BA");
  });
  if (!TBC.AGRUP_CPT_ST.blank())
    w_Base_STope_d = veks::O_BASELQ(TBC.AGRUP_CPT_ST, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (w_Base_STope_d > 0) return true;
  w_Base_NSal_d = 0;
  TBC.AGRUP_CPT_NS = vars.asRead("Agrup_Cpt_NS", VariableKind::Grouping);  // read again, whatever the first period said
  if (!TBC.AGRUP_CPT_NS.blank())
    w_Base_NSal_d = veks::O_BASELQ(TBC.AGRUP_CPT_NS, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (w_Base_NSal_d > 0) return true;
  // 17. Nothing at all: the vacation method decides.
  const std::string method = code(TBC.INDVAC.raw());
  const bool goOnWithoutPayroll = isCode(TBC.CONTINUARSINNOM.raw(), "S");
  if (method == "N") return false;
  if (method == "AMA_M") {
    if (isCode(TBC.SALFIJO.raw(), "SEI") || goOnWithoutPayroll) return true;
    const veks::GLOQVAC_Queue* spells = veks::spellsQueue();
    const std::size_t count = spells != nullptr ? spells->records() : 0;
    return !(count <= 1 && GLO.W_VAC == 1);
  }
  if (method == "HB" || method == "NEG" || method == "HA") return true;
  if (goOnWithoutPayroll || GLO.W_VAC != 0) return true;
  NEGATIVO_n = 0;
  w_Base_VNeg_d = 0;
  if (w_Base_V_d >= 0) return false;
  // Reversals exceeding the pay: the vacation steps see the base as positive, the second half
  // gives it its sign back.
  w_Base_VNeg_d = w_Base_V_d;
  NEGATIVO_n = 1;
  w_Base_V_d = std::fabs(w_Base_V_d);
  debug([&] {
    return " Poner base positiva para buscar en la tabla w_Base_V$ " + numberText(w_Base_V_d);
  });
  return true;
}

}  // namespace tobra::concepts::lq67s_detail
