// LQ26A: the method by minimum. The subsidy of the period is paid in full while the employee's
// salary is not above a cap (a number of minimum salaries, an amount, or a numbered system
// variable), nothing when it is above, or under another concept; above the cap with "Reliquida"
// "S" what was already paid in the month is refunded and the procedure ends.
#include <string>

#include "concepts/common/salary_cap.h"
#include "concepts/common/variable_cap.h"
#include "concepts/transport/lq26a/lq26a_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"

namespace tobra::concepts::lq26a_detail {

using rt::numberText;

void Lq26aModule::MINIMO_() {
  // 1-2. The cap: a system variable, then an amount, then a number of minimum salaries, each
  // configured one replacing the one before.
  TBC.VERSALBAS = vars.code("VerSalBas");
  TOPE_VARSYS();
  TOPE_VAR();
  TBC.VER_TOPE_SALARIOS = vars.code("Ver_tope_Salarios");
  if (TBC.VER_TOPE_SALARIOS == "N")
    W_LQ_d = TBC.VLR_SUB;
  else
    TOPE_SALARIOS();

  // 3. No cap: the value stays as it is.
  if (!(VlrTop_d > 0)) {
    debug([&] { return " LQ26A MINIMO_ sin tope W_LQ$ " + numberText(W_LQ_d); });
    return;
  }

  // 4. The cap in proportion to the hours worked against the hours of the working day.
  ProyectaTope_n = 0;
  if (TBC.PROYTOPE == "S") {
    HORASJORNADA_d =
        rt::eqCode(EMP.JORNADA.raw(), "P") ? EMP.N_HRS_P : TNM.DIAS_P * TNM.HRS_DIA;
    if (HORASJORNADA_d > 0 && HORBAS_d > 0) {
      VlrTop_d = VlrTop_d / HORASJORNADA_d * HORBAS_d;
      ProyectaTope_n = 1;
    }
  }

  // 5. The income of the month as compared.
  CTLINGMA();

  // 6. The comparison.
  const std::string mode = TBC.VERSALBAS.trim();
  if (mode == "S" || mode == "O") {
    SalbasCompara_d = ProyectaTope_n == 1 ? Sal_Pro_d : Sal_Bas_d;
    LOC.SALBASCOMPARA = twoDecimals(SalbasCompara_d);
    LOC.VLRTOP = twoDecimals(VlrTop_d);
    if (LOC.SALBASCOMPARA > LOC.VLRTOP) {
      W_LQ_d = 0;
      SUPTOP_d = 1;
    } else {
      TOPEPROM();
    }
    if (mode == "O" && W_LQ_d == 0) {
      // Above the cap the subsidy goes under the other concept.
      LOC.PAGOTRO = 1;
      W_LQ_d = TBC.VLR_SUB;
    }
  } else if (mode == "M") {
    TOPEMAYOR();
  } else {
    TOPEPROM();
  }
  debug([&] {
    return " LQ26A MINIMO_ TBC:VerSalBas " + mode + " Sal_Pro$ " + numberText(Sal_Pro_d) +
           " Sal_Bas$ " + numberText(Sal_Bas_d) + " VlrTop$ " + numberText(VlrTop_d) +
           " SUPTOP$ " + numberText(SUPTOP_d) + " W_LQ$ " + numberText(W_LQ_d) +
           " LOC:PAGOTRO " + std::to_string(LOC.PAGOTRO);
  });

  // 7-8. Above the cap with "Reliquida" "S": what was paid in the month (or the period). The
  // switch is read trimmed and in upper case, as the procedure's other modes of "Reliquida" ("V",
  // "F") are: a clerk's "s" asks for the refund, and taking it for no would leave a subsidy paid
  // to a salary above the cap.
  if (SUPTOP_d == 0 || !(TBC.RELIQUIDA == "S")) return;
  TBC.TIPREL = vars.code("TipRel");
  if (TBC.AGRUP_REL.blank()) return;
  if (TBC.TIPREL == "MC") {
    f_ini_d = GLO.F_I;
    f_fin_d = GLO.F_F;
  } else {
    f_ini_d = GLO.F_INICIAL;
    f_fin_d = GLO.F_FINAL;
  }
  VlrPAg_d = veks::O_SALPRO(TBC.AGRUP_REL, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                            static_cast<Day>(f_ini_d), static_cast<Day>(f_fin_d), 0);
  debug([&] { return " LQ26A MINIMO_ pagado " + TBC.AGRUP_REL.trim() + " VlrPAg$ " +
                     numberText(VlrPAg_d); });
  if (!(VlrPAg_d > 0)) return;

  // 9. The refund: posted under the refund concept as a deduction, and nothing else is posted.
  GLO.W_VLR_LIQ = VlrPAg_d;
  const bool refunded = !TBC.CPTO_DEV.blank();
  DEVOLUCION();
  if (refunded) ended_ = true;
}

void Lq26aModule::TOPE_VARSYS() {
  // The variable holds the amount under "LiqESSO" "N", otherwise a number of legal minimums.
  const auto cap = capBySystemVariable(TBC.N_VAR_SYS, TBC.LIQESSO == "N");
  if (!cap) return;
  N_salarios_Min_d = cap->variable;
  VlrTop_d = cap->cap;
  LOC.VLRTOPE = twoDecimals(VlrTop_d);
}

void Lq26aModule::TOPE_VAR() {
  const auto cap = capByAmount(vars, TBC.VLRTOPE);
  if (!cap) return;
  VlrTop_d = *cap;
  LOC.VLRTOPE = twoDecimals(VlrTop_d);
}

void Lq26aModule::TOPE_SALARIOS() {
  TBC.SALARIOSTOPE = vars.trimmed("SalariosTope");
  if (TBC.SALARIOSTOPE.blank()) return;
  TBC.NSALTOPE = vars.number("NSalTope");
  TBC.DIVNSALTOPE = vars.trimmed("DivNSalTope");
  if (TBC.DIVNSALTOPE.trim() == "S") TBC.NSALTOPE = rt::decDiv(TBC.NSALTOPE, 100);
  if (!(TBC.NSALTOPE > 0)) TBC.NSALTOPE = 1;
  if (const auto minimum = minimumSalaryOfKind(TBC.SALARIOSTOPE.raw())) {
    VlrTop_d = rt::finiteOrZero(*minimum * TBC.NSALTOPE);
    WSalMinimo_d = *minimum;
  }
  LOC.VLRTOPE = twoDecimals(VlrTop_d);
}

void Lq26aModule::CTLINGMA() {
  TBC.CTLINGMA = vars.code("CTLINGMA");
  TBC.SIEMPDIAS = vars.code("SiempDias");
  if (TBC.SIEMPDIAS == "S") {
    DIASPER_n = static_cast<std::int32_t>(GLO.F_FINAL - GLO.F_I + 1);
    if (DIASPER_n > 30) DIASPER_n = 30;
    if (!(diasma_d > 0)) diasma_d = DIASPER_n;
  }
  const std::string control = TBC.CTLINGMA.trim();
  const bool extra = !TBC.AGRUP_EXTR.blank() && BASEEXT_d > 0;
  if (control == "S" || control == "T") {
    // The average made a month of 30 days (and full-time), the extra income added under "S".
    if (!(diasma_d > 0)) return;
    const double average = Sal_Pro_d;
    if (TBC.PROYTOPE != "S" && TBC.PROYTOPE != "P") {
      Sal_Pro_d = rt::decDiv(average, diasma_d) * 30;
      if (TBC.PROYJORN != "S" && TBC.PROYJORN != "P" &&
          rt::trim(TBC.APLICAFACTSALPRO.raw()) == "S")
        Sal_Pro_d = rt::decDiv(average, diasma_d) * 30 * Fact_d;
    }
    if (control == "S" && extra) Sal_Pro_d += BASEEXT_d;
    LOC.BASE_MES = twoDecimals(Sal_Pro_d);
  } else if (extra) {
    Sal_Pro_d += BASEEXT_d;
  }
  debug([&] {
    return " LQ26A CTLINGMA " + control + " diasma$ " + numberText(diasma_d) + " Sal_Pro$ " +
           numberText(Sal_Pro_d) + " BASEEXT$ " + numberText(BASEEXT_d);
  });
}

void Lq26aModule::TOPEPROM() {
  SUPTOP_d = 1;
  Sal_Pro_d = rt::roundTo(Sal_Pro_d, 1);
  if (BASEEXT_d > 0 && TBC.VER_TOPE_SALARIOS == "N") TOPE_SALARIOS();
  if (Sal_Pro_d > VlrTop_d) {
    W_LQ_d = 0;
    // In a later period of the month the month-end reliquidation decides.
    if (TBC.RELIQUIDA == "V" && w_finmes_n == 1) {
      W_LQ_d = TBC.VLR_SUB;
      SUPTOP_d = 0;
    }
  } else {
    W_LQ_d = TBC.VLR_SUB;
    SUPTOP_d = 0;
  }
}

void Lq26aModule::TOPEMAYOR() {
  SUPTOP_d = 0;
  Sal_Pro_d = rt::roundTo(Sal_Pro_d, 1);
  if (Sal_Pro_d >= VlrTop_d) W_LQ_d = TBC.VLR_SUB;
}

}  // namespace tobra::concepts::lq26a_detail
