// LQ012: the controls of the association value before its posting: the fixed cap with its excess
// concept, the payment withheld by a grouping, the pay by days not of a type, the non-taxed part
// up to a number of minimum salaries, the absence control and the client's proportion by salary.
// Each is off unless its variables are configured. The cap, the withheld payment and the
// non-taxed part post some movements themselves and leave the entry under another concept code
// for the rest of the concept's liquidation.
#include <string>

#include "concepts/employee/lq012/lq012_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/days.h"
#include "platform/veks/movements.h"
#include "platform/veks/novelties.h"
#include "platform/veks/rates.h"

namespace tobra::concepts::lq012_detail {

using rt::numberText;

namespace {

// The monthly minimum salary of a kind ("CONVENCIONAL", "LEGAL", "EMPRESA"); 0 for any other.
double minimumSalaryOfKind(std::string_view kind) {
  const std::string k = rt::code(kind);
  if (k == "CONVENCIONAL") return VSY.SAL_MIN_CONV;
  if (k == "LEGAL") return VSY.SAL_MIN_LEGA;
  if (k == "EMPRESA") return VSY.SAL_MIN_EMPR;
  return 0;
}

}  // namespace

void Lq012Module::VERTOPE() {
  // 1.
  if (TBC.code(Tbc::PM1PS1) != "T") return;
  // 2.
  excess_d = 0;
  if (TBC.number(Tbc::VLR_1) >= GLO.W_VLR_LIQ) return;
  // 3.
  excess_d = GLO.W_VLR_LIQ - TBC.number(Tbc::VLR_1);
  GLO.W_VLR_LIQ = TBC.number(Tbc::VLR_1);
  debug([&] { return " LQ012 VERTOPE Tope " + numberText(TBC.number(Tbc::VLR_1)) + " Exceso " +
                     numberText(excess_d) + " Campo_2 " + rt::trim(TBC.text(Tbc::CAMPO_2)); });
  // 4.
  if (guard_.mayPost()) MVTLIQ();
  // 5. Without an excess concept the capped value has been recorded: it is not the concept's
  // result as well, or the final posting would record it a second time.
  if (TBC.blank(Tbc::CAMPO_2)) {
    GLO.W_VLR_LIQ = 0;
    GLO.W_HRS_LIQ = 0;
    return;
  }
  // 6.
  GLO.TAB_C.Concepto = rt::trim(TBC.text(Tbc::CAMPO_2));
  GLO.W_VLR_LIQ = excess_d;
}

void Lq012Module::VERAGRUPNOPAGAR() {
  // 1.
  read(Tbc::AGRUP_NPAG);
  if (TBC.blank(Tbc::AGRUP_NPAG)) return;
  // 2.
  controlBase_d =
      veks::O_BASELQ(rt::trim(TBC.text(Tbc::AGRUP_NPAG)), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (!(controlBase_d > 0)) return;
  // 3.
  read(Tbc::CPTNPAG);
  debug([&] { return " LQ012 VERAGRUPNOPAGAR Agrup_NPag " + rt::trim(TBC.text(Tbc::AGRUP_NPAG)) +
                     " Base " + numberText(controlBase_d) + " CptNPag " +
                     rt::trim(TBC.text(Tbc::CPTNPAG)) + " Valor " + numberText(GLO.W_VLR_LIQ); });
  if (!TBC.blank(Tbc::CPTNPAG)) {
    GLO.TAB_C.Concepto = rt::trim(TBC.text(Tbc::CPTNPAG));
    if (guard_.mayPost()) veks::O_MVTLIQ();
  }
  // 4.
  GLO.W_VLR_LIQ = 0;
  GLO.W_HRS_LIQ = 0;
}

void Lq012Module::VERIFICADIAS() {
  // 1.
  read(Tbc::NRO_DIAS);
  const double days = TBC.number(Tbc::NRO_DIAS);
  if (days <= 0) return;
  // 2-3.
  read(Tbc::TIPO_DIA);
  const double notPaid = veks::O_DIA_FD(TBC.text(Tbc::TIPO_DIA));
  double paid = days - notPaid;
  if (paid <= 0) paid = 0;
  // 4.
  GLO.W_VLR_LIQ = rt::decDiv(GLO.W_VLR_LIQ * paid, days);
  debug([&] { return " LQ012 VERIFICADIAS Nro_dias " + numberText(days) + " No pagados " +
                     numberText(notPaid) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ); });
}

void Lq012Module::CONTROLTOPE() {
  // 1.
  LOC.VALORPAG = GLO.W_VLR_LIQ;
  // 2.
  read(Tbc::CTROLTOPE);
  if (TBC.code(Tbc::CTROLTOPE) != "S") return;
  // 3.
  read(Tbc::AGRUP_BASE);
  if (TBC.blank(Tbc::AGRUP_BASE)) return;
  controlBase_d =
      veks::O_BASELQ(rt::trim(TBC.text(Tbc::AGRUP_BASE)), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (!(controlBase_d > 0)) return;
  // 4. The base's cap is traced only: the gate below compares with the base itself.
  read(Tbc::TIPTOPBASE);
  if (TBC.blank(Tbc::TIPTOPBASE)) return;
  read(Tbc::NSALTOPEBASE);
  double baseSalaries = TBC.number(Tbc::NSALTOPEBASE);
  if (baseSalaries <= 0) baseSalaries = 15;
  baseCap_d = minimumSalaryOfKind(TBC.text(Tbc::TIPTOPBASE)) * baseSalaries;
  // 5.
  if (LOC.VALORPAG < controlBase_d) return;
  // 6.
  TBC.set(Tbc::TIPOTOPEGRAB, vars.asRead("TipoTopeGrab"));
  if (TBC.blank(Tbc::TIPOTOPEGRAB)) return;
  TBC.set(Tbc::NSALTOPEGRAB, rt::finiteOrZero(rt::toNumber(rt::trim(vars.asRead("Tbc:NSalTopeGrab")))));
  if (TBC.number(Tbc::NSALTOPEGRAB) <= 0) TBC.set(Tbc::NSALTOPEGRAB, 2.0);
  nonTaxedCap_d = minimumSalaryOfKind(TBC.text(Tbc::TIPOTOPEGRAB)) * TBC.number(Tbc::NSALTOPEGRAB);
  // 7.
  read(Tbc::CPTNGRA);
  if (TBC.blank(Tbc::CPTNGRA)) return;
  debug([&] { return " LQ012 CONTROLTOPE Base " + numberText(controlBase_d) + " Tope base " +
                     numberText(baseCap_d) + " Tope no gravado " + numberText(nonTaxedCap_d) +
                     " Valor " + numberText(LOC.VALORPAG) + " CptNGra " +
                     rt::trim(TBC.text(Tbc::CPTNGRA)); });
  if (nonTaxedCap_d >= LOC.VALORPAG) {
    // 8.
    GLO.TAB_C.Concepto = rt::trim(TBC.text(Tbc::CPTNGRA));
    GLO.W_VLR_LIQ = LOC.VALORPAG;
    if (guard_.mayPost()) veks::O_MVTLIQ();
  } else {
    // 9.
    GLO.W_VLR_LIQ = LOC.VALORPAG - nonTaxedCap_d;
    if (guard_.mayPost()) veks::O_MVTLIQ();
    GLO.TAB_C.Concepto = rt::trim(TBC.text(Tbc::CPTNGRA));
    GLO.W_VLR_LIQ = nonTaxedCap_d;
    if (guard_.mayPost()) veks::O_MVTLIQ();
  }
  // 10.
  GLO.W_VLR_LIQ = 0;
  GLO.W_HRS_LIQ = 0;
}

void Lq012Module::CONTROLAUSENCIAS() {
  read(Tbc::AGRUPAUSENCIAS);
  if (TBC.blank(Tbc::AGRUPAUSENCIAS)) return;
  read(Tbc::TPCTLAUS);
  if (TBC.code(Tbc::TPCTLAUS) == "TIM")
    CASO_TABLA_IMP();
  else
    CASO_RUFIOTAN();
}

// The value in proportion to the month's hours left after the absences.
void Lq012Module::CASO_RUFIOTAN() {
  const std::string grouping = rt::trim(TBC.text(Tbc::AGRUPAUSENCIAS));
  // 1.
  const double paidInMonth = veks::O_SALPRO(grouping, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                            GLO.F_I, GLO.F_F, 1);
  // 2.
  double ofTheRun = veks::O_BASELQ(grouping, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (ofTheRun <= 0) ofTheRun = veks::O_BASENV(grouping, EMP.EMPLEADO, 1);
  // 3.
  double total = TNM.HORS_POR_MES * Fact_d;
  double toPay = total - paidInMonth - ofTheRun;
  if (toPay <= 0) toPay = 0;
  // 4.
  if (total <= 0) {
    total = 0;
    GLO.W_VLR_LIQ = 0;
  } else {
    GLO.W_VLR_LIQ = rt::decDiv(GLO.W_VLR_LIQ * toPay, total);
  }
  debug([&] { return " LQ012 CASO_RUFIOTAN Pagadas " + numberText(paidInMonth) + " Del proceso " +
                     numberText(ofTheRun) + " Tiempo " + numberText(total) + " A pagar " +
                     numberText(toPay) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ); });
}

// An amount taken from a rate table by the days of absence of the run.
void Lq012Module::CASO_TABLA_IMP() {
  // 1.
  GLO.TAB_C.Tabla = vars.asRead("Tabla");
  if (GLO.TAB_C.Tabla.blank()) return;
  const std::string table = GLO.TAB_C.Tabla.trim();
  // 2.
  const double hours =
      veks::O_BASELQ(rt::trim(TBC.text(Tbc::AGRUPAUSENCIAS)), EMP.EMPLEADO, 1, GLO.WSUMAJU);
  const double days = rt::decDiv(hours, TNM.HRS_DIA * Fact_d);
  // 3.
  w_TImp_n = veks::O_TABIMP(table, days);
  if (!(w_TImp_n > 0)) return;
  // 4.
  GLO.W_VLR_LIQ -= TIM.VAR_IMP_01;
  if (GLO.W_VLR_LIQ <= 0) GLO.W_VLR_LIQ = 0;
  debug([&] { return " LQ012 CASO_TABLA_IMP Tabla " + table + " Dias " + numberText(days) +
                     " Descuento " + numberText(TIM.VAR_IMP_01) + " GLO:W_VLR_LIQ " +
                     numberText(GLO.W_VLR_LIQ); });
}

void Lq012Module::PROPOR_BRIMOTE() {
  // 1.
  read(Tbc::PROPORCIONAL);
  if (TBC.code(Tbc::PROPORCIONAL) != "L") return;
  // 2.
  const double salary = GLO.W_SALH_ACT * TNM.HORS_POR_MES * GLO.HSLFCT;
  // 3.
  read(Tbc::TABLAPORC);
  if (TBC.blank(Tbc::TABLAPORC)) return;
  // 4.
  w_TImp_n = veks::O_TABIMP(rt::trim(TBC.text(Tbc::TABLAPORC)), salary);
  const double factor = w_TImp_n > 0 ? TIM.VAR_IMP_01 / 100 : 0;
  // 5.
  GLO.W_VLR_LIQ *= factor;
  debug([&] { return " LQ012 PROPOR_BRIMOTE Salario " + numberText(salary) + " Factor " +
                     numberText(factor) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ); });
}

}  // namespace tobra::concepts::lq012_detail
