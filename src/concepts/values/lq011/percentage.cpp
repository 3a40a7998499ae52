// LQ011, the percentage of a salary base (the monthly salary, the salary of the period, the
// hours of a grouping at the hourly salary, or the value of a grouping), raised to a minimum and
// then paid as a percentage or under one of five cap rules; and the minimum percentage paid to
// employees without accumulated savings in a savings plan.
#include <string>

#include "concepts/common/statement_failure.h"
#include "concepts/common/switches.h"
#include "concepts/values/lq011/lq011_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/savings.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/ui.h"
#include "platform/veks/bases.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts::lq011_detail {

using rt::numberText;
using veks::FNSQLFMT;

void Lq011Module::PORCENT_SAL() {
  // 1-2.
  if (TBC.TPPORCSAL.blank()) return;
  TBC.PORCSAL = vars.hundredths("PorcSal");
  if (!(TBC.PORCSAL > 0)) return;
  TBC.TOPEDIA = vars.hundredths("TopeDia");
  // 3-4. The base.
  w_Base_V_d = 0;
  TBC.VLRFIJO = 0;
  const std::string kind = switchCode(TBC.TPPORCSAL.raw());
  if (kind == "B") {
    w_Base_V_d = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
  } else if (kind == "P") {
    w_Base_V_d = GLO.W_SALH_ACT * TNM.HRS_DIA * TNM.DIAS_P;
  } else if (kind == "V" || kind == "A") {
    TBC.AGRUPBASE = vars.asRead("AgrupBase");
    if (TBC.AGRUPBASE.blank()) return;
    if (kind == "V")
      w_Base_V_d = GLO.W_SALH_ACT * veks::O_BASELQ(TBC.AGRUPBASE.raw(), EMP.EMPLEADO, 1, GLO.WSUMAJU);
    else
      w_Base_V_d = veks::O_BASELQ(TBC.AGRUPBASE.raw(), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  } else if (kind == "F") {
    TBC.VLRFIJO = vars.thousandths("VlrFijo");
    w_Base_V_d = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
  }
  // 5.
  if (!(w_Base_V_d > 0)) return;
  // 6.
  MINIMO();
  // 7. The cap rule.
  const std::string rule = rt::upper(rt::trim(TBC.MNJTOPE.raw()));
  if (rule == "S" || rule == "T") {
    TOPEDIAS();
  } else if (rule == "MENOR") {
    TOPEMENOR();
  } else if (rule == "MAYOR") {
    TOPEMAYOR();
  } else if (rule == "TOPE") {
    TOPE();
    GLO.W_VLR_LIQ = w_Base_V_d;
  } else if (rule == "TOPESAL") {
    TOPESAL();
    GLO.W_VLR_LIQ = w_Base_V_d;
  } else {
    GLO.W_VLR_LIQ += w_Base_V_d * TBC.PORCSAL / 100;
  }
  debug([&] {
    return " LQ011 PORCENT_SAL w_Base_V$ " + numberText(w_Base_V_d) + " PorcSal " +
           numberText(TBC.PORCSAL) + " TopeDia " + numberText(TBC.TOPEDIA) + " VlrMinimo " +
           numberText(TBC.VLRMINIMO) + " MnjTope " + TBC.MNJTOPE.trim() + " GLO:W_VLR_LIQ " +
           numberText(GLO.W_VLR_LIQ);
  });
}

void Lq011Module::MINIMO() {
  BUSCAMIN();
  if (TBC.VLRMINIMO > 0 && TBC.VLRMINIMO > w_Base_V_d) w_Base_V_d = TBC.VLRMINIMO;
}

void Lq011Module::BUSCAMIN() {
  TBC.CTLMINIMO = vars.code("CtlMinimo");
  const std::string source = switchCode(TBC.CTLMINIMO.raw());
  if (source == "VSY")
    TBC.VLRMINIMO = VSY.SAL_MIN_LEGA;
  else if (source == "VAR")
    TBC.VLRMINIMO = vars.number("VlrMinimo");
}

void Lq011Module::TOPEDIAS() {
  // 1. The value per day, capped by "TopeDia".
  valuePerDay_d = w_Base_V_d * TBC.PORCSAL / 100;
  if (TBC.TOPEDIA > 0 && TBC.TOPEDIA < valuePerDay_d) valuePerDay_d = TBC.TOPEDIA;
  // 2. The net working days of the period: rule "S" of the class "DiasLab", rule "T" of the
  // text of "MnjTope" as read.
  dayCount_d = 0;
  const std::string rule = rt::upper(rt::trim(TBC.MNJTOPE.raw()));
  const std::string classes = rule == "S" ? TBC.DIASLAB.raw() : TBC.MNJTOPE.raw();
  dayCount_d = veks::O_DIASLBNET(GLO.F_INICIAL, GLO.F_FINAL, classes, TBC.DEBUG);
  // 3. The hours of "AgrupAdi" as days of the payroll type; without hours a day they add none.
  TBC.AGRUPADI = vars.asRead("AgrupAdi");
  addedHours_d = veks::O_BASELQ(TBC.AGRUPADI.raw(), EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (addedHours_d != 0) dayCount_d += dividedOrNothing(addedHours_d, TNM.HRS_DIA, "TNM:HRS_DIA");
  // 4.
  GLO.W_VLR_LIQ += dayCount_d * valuePerDay_d;
  debug([&] {
    return " LQ011 TOPEDIAS Dias " + numberText(dayCount_d) + " Horas adicionales " +
           numberText(addedHours_d) + " Valor dia " + numberText(valuePerDay_d);
  });
}

void Lq011Module::TOPEMENOR() {
  if (TBC.TOPEDIA > 0 && TBC.TOPEDIA > w_Base_V_d) GLO.W_VLR_LIQ += TBC.TOPEDIA - w_Base_V_d;
}

void Lq011Module::TOPEMAYOR() {
  // 1.
  if (!(TBC.TOPEDIA > 0) || !(w_Base_V_d > TBC.TOPEDIA)) return;
  // 2.
  TBC.AGRCOMPAG = vars.asRead("AgrComPag");
  if (TBC.AGRCOMPAG.blank()) return;
  // 3.
  wVlrComPag_d = veks::O_SALPRO(TBC.AGRCOMPAG.raw(), EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                EMP.F_ANTIGUEDAD, GLO.F_INICIAL, 0);
  VlrAbono_d = w_Base_V_d - TBC.TOPEDIA;
  // 4. Replacing what earlier methods added.
  GLO.W_VLR_LIQ = wVlrComPag_d < VlrAbono_d ? wVlrComPag_d : VlrAbono_d;
  debug([&] {
    return " LQ011 TOPEMAYOR wVlrComPag$ " + numberText(wVlrComPag_d) + " VlrAbono$ " +
           numberText(VlrAbono_d);
  });
}

void Lq011Module::TOPE() {
  TBC.VLRTOPE = vars.number("VlrTope");
  if (!(TBC.VLRTOPE > 0)) return;  // the base stays whole
  w_Base_V_d = w_Base_V_d * TBC.PORCSAL / 100;
  if (w_Base_V_d > TBC.VLRTOPE) w_Base_V_d = TBC.VLRTOPE;
}

void Lq011Module::TOPESAL() {
  // 1.
  BUSCAMIN();
  if (!(TBC.VLRMINIMO > 0)) return;  // the base stays whole
  // 2. The cap: a number of minimums, at least one.
  TBC.NROMINIMO = vars.whole("NroMinimo");
  if (TBC.NROMINIMO < 1) TBC.NROMINIMO = 1;
  TBC.VLRMINIMO = TBC.VLRMINIMO * TBC.NROMINIMO;
  // 3-4. Within the cap the fixed amount, when there is one.
  if (w_Base_V_d > TBC.VLRMINIMO) w_Base_V_d = 0;
  if (TBC.VLRFIJO > 0 && w_Base_V_d > 0) w_Base_V_d = TBC.VLRFIJO;
}

void Lq011Module::PORCENT_MINIMO() {
  // 1. By default only employees whose first liquidation is still to come.
  TBC.EMPPRIMLIQ = vars.code("EmpPrimLiq");
  if (switchCode(TBC.EMPPRIMLIQ.raw()) != "NP" && !EMP.IND_P_LIQ.blank()) return;
  // 2.
  TBC.PORCMIN = vars.hundredths("PorcMin");
  if (!(TBC.PORCMIN > 0)) return;
  TBC.MINIMOLEGAL = vars.hundredths("MinimoLegal");
  if (!(TBC.MINIMOLEGAL > 0)) return;
  // 3-4. Only employees without savings.
  savings_d = 0;
  VERSALAHE();
  if (savings_d > 0) return;
  // 5.
  GLO.W_VLR_LIQ += TBC.MINIMOLEGAL * TBC.PORCMIN;
  debug([&] {
    return " LQ011 PORCENT_MINIMO MinimoLegal " + numberText(TBC.MINIMOLEGAL) + " PorcMin " +
           numberText(TBC.PORCMIN) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ);
  });
}

void Lq011Module::VERSALAHE() {
  TBC.CPTAHORRO = vars.asRead("CptAhorro");
  if (TBC.CPTAHORRO.blank()) return;
  LOC.FILTRADO = "SELECT * FROM AHE  WHERE  AHE.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) + " AND " +
                 " AHE.CPTO = " + FNSQLFMT(TBC.CPTAHORRO) +
                 " ORDER BY AHE.CLASE_AHE,AHE.F_DEPOSITO";
  // On a cursor of its own; a statement refused, or rows that cannot all be read, post nothing:
  // a savings total read in part could pay the minimum to an employee who has savings.
  static thread_local AHE_Table cursor;
  int rc = cursor.sql(LOC.FILTRADO);
  if (rc == data::kNoError)
    while ((rc = cursor.next()) == data::kNoError) savings_d += cursor.ACUMULADO;
  if (rc != data::kNoCurrentRecord)
    statementRefused("AHE", data::errorText() + " " + data::fileError(), false);
}

void Lq011Module::statementRefused(const char* table, const std::string& boxText,
                                   bool toClipboard) {
  guard.readFailed();
  if (toClipboard && !webMode()) rt::hostUi().setClipboard(LOC.FILTRADO);
  reportStatementFailure(" LQ011 ERROR LEYENDO " + std::string(table) + " " + data::errorText() +
                             " ERRORCODE " + std::to_string(data::errorCode()) + " " +
                             LOC.FILTRADO + " EMP:EMPLEADO " + EMP.EMPLEADO.trim() +
                             " Concepto " + conceptCode(),
                         boxText);
}

}  // namespace tobra::concepts::lq011_detail
