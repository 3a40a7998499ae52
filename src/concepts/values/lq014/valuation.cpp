// LQ014: the valuation of the novelty entries, the employee's monthly salary base and the split
// of the value into an exempt and a taxable concept.
//
//   "F"     a fixed value per unit ("ValorFijo" / 100 / "FijoPorc", or under "MnjTope" the value
//           for salaries below or from "VlrTope"), corrected by what the month already paid on
//           "Agrup_Cpt_PA": value x (units + units paid) - value paid;
//   "L"     the hours at the concept table's value; "H" the concept table's value as it stands;
//   other   the employee contribution of the rate table "TablaImp" at the salary base.
#include <string>

#include "concepts/common/entry_restore.h"
#include "concepts/common/integral_salary.h"
#include "concepts/common/switches.h"
#include "concepts/values/lq014/lq014_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/rates.h"

namespace tobra::concepts::lq014_detail {

using rt::numberText;

void Lq014Module::LIQUIDACION() {
  // 1. Something to value: hours for "L" and "H", a value (units) for the other methods.
  const std::string method = switchCode(TBC.TPVALOR.raw());
  const bool byHours = method == "L" || method == "H";
  sigue_n = (byHours ? wHrsCpt_d : wVlrCpt_d) > 0 ? 1 : 0;
  // 2. The movement quantity of the entry.
  GLO.TAB_C.ValorEntrada = wCANTIDAD_d;
  // 3.
  if (sigue_n == 0) return;
  const std::string mode = switchCode(TBC.LIQINDIV.raw());

  if (method == "F") {
    // 4. A fixed value per unit, corrected by what the month already paid.
    TBC.FIJOPORC = positiveOr(vars.number("FijoPorc"), 1.0);
    ValorFijo_d = rt::decDiv(TBC.VALORFIJO, TBC.FIJOPORC);
    BUSCARMNJTOPE();
    ANTERIORES();
    GLO.W_VLR_LIQ = ValorFijo_d * (wVlrCpt_d + LOC.HRSANT) - LOC.VLRANT;
    GLO.W_HRS_LIQ = wVlrCpt_d;
    if (!(GLO.W_VLR_LIQ > 0)) GLO.W_VLR_LIQ = 0;
    debug([&] {
      return " Valor fijo " + numberText(ValorFijo_d) + " Unidades " + numberText(wVlrCpt_d) +
             " Anteriores " + numberText(LOC.HRSANT) + " Valor anterior " +
             numberText(LOC.VLRANT) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ);
    });
    if (mode == "I") {
      O_GRABMVTO();
      GLO.W_VLR_LIQ = 0;
      GLO.W_HRS_LIQ = 0;
    }
    return;
  }

  if (byHours) {
    // 5. The concept table's value, per hour ("L") or as it stands ("H").
    CALCULABOR();
    GLO.W_VLR_LIQ = Valor_d;
    GLO.W_HRS_LIQ = wHrsCpt_d;
    if (!(GLO.W_VLR_LIQ > 0)) GLO.W_VLR_LIQ = 0;
    if (mode == "H") {
      O_GRABMVTO();
      GLO.W_VLR_LIQ = 0;
      GLO.W_HRS_LIQ = 0;
    } else {
      MVTLIQ_();
    }
    return;
  }

  // 6. The rate table.
  BUSCARTABLATIMP();
}

void Lq014Module::CALCULABOR() {
  Valor_d = 0;
  TBC.VALORTGE = GLO.TAB_C.Valor;
  if (!(TBC.VALORTGE > 0)) return;
  if (switchCode(TBC.TPVALOR.raw()) == "H")
    Valor_d = TBC.VALORTGE;
  else
    Valor_d = wHrsCpt_d * TBC.VALORTGE;
  debug([&] { return " Calcula labor, Valor " + numberText(Valor_d); });
}

void Lq014Module::BUSCARMNJTOPE() {
  TBC.MNJTOPE = vars.asRead("MnjTope");
  if (switchCode(TBC.MNJTOPE.raw()) != "S") return;
  TBC.VLRTOPE = vars.number("VlrTope");
  TBC.VALORFIJOB = vars.hundredths("ValorFijoB");
  TBC.VALORFIJOC = vars.hundredths("ValorFijoC");
  ValorFijo_d = TBC.VLRTOPE > w_SalhMES_d ? TBC.VALORFIJOC : TBC.VALORFIJOB;
}

void Lq014Module::ANTERIORES() {
  LOC.HRSANT = 0;
  LOC.VLRANT = 0;
  TBC.AGRUP_CPT_PA = vars.asRead("Agrup_Cpt_PA", VariableKind::Grouping);
  if (TBC.AGRUP_CPT_PA.blank()) return;
  LOC.HRSANT = veks::O_SALPRO(TBC.AGRUP_CPT_PA, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                              GLO.F_I, GLO.F_F, 1);
  LOC.VLRANT = veks::O_SALPRO(TBC.AGRUP_CPT_PA, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                              GLO.F_I, GLO.F_F, 0);
}

void Lq014Module::BUSCARTABLATIMP() {
  if (switchCode(TBC.VERVLRADIC.raw()) == "A" || TBC.TABLAIMP.blank()) return;
  if (veks::O_TABIMP(TBC.TABLAIMP, w_SalhMES_d) == 0) {
    debug([&] {
      return " Sin fila en la tabla " + TBC.TABLAIMP.raw() + " Base " + numberText(w_SalhMES_d);
    });
    return;
  }
  // The rates apply as the table holds them. Valued entry by entry ("LiqIndiv" "I" or "H"),
  // the contributions of the concept's entries add up: the concept is posted once at the end,
  // and the exempt/taxable split once after the whole valuation, so each entry's contribution
  // replacing the one before would pay the last entry's alone.
  const std::string mode = switchCode(TBC.LIQINDIV.raw());
  const bool entryByEntry = mode == "I" || mode == "H";
  const double employee = TIM.VAR_IMP_01 * wVlrCpt_d;
  const double employer = TIM.VAR_IMP_02 * wVlrCpt_d;
  LOC.APORTETRAB = entryByEntry ? LOC.APORTETRAB + employee : employee;
  LOC.APORTEEMPR = entryByEntry ? LOC.APORTEEMPR + employer : employer;
  GLO.W_VLR_LIQ = LOC.APORTETRAB;
  debug([&] {
    return " Aporte Empleado " + numberText(LOC.APORTETRAB) + " Aporte Empresa " +
           numberText(LOC.APORTEEMPR);
  });
}

void Lq014Module::SALARIOINTEGRAL() {
  LOC.SALARIOMES = w_SalhMES_d;
  if (!earnsIntegralSalary()) return;
  TBC.FACT_PRES = vars.asRead("FACT_PRES");
  const std::string how = switchCode(TBC.FACT_PRES.raw());
  if (how != "S" && how != "D") {
    debug([] { return "Empleado de salario Integral FACT_PRES No es S ni D "; });
    return;
  }
  const double factor = EMP.FACT_PREST > 0 ? EMP.FACT_PREST : VSY.PORC_SAL_INT;
  if (!(factor > 0)) return;
  if (how == "S")
    LOC.SALARIOMES = LOC.SALARIOMES * (1 - factor / 100);
  else
    LOC.SALARIOMES = LOC.SALARIOMES / (1 + factor / 100);
  debug([&] { return " Salario desalarizado  " + numberText(LOC.SALARIOMES); });
}

void Lq014Module::SALARIO_AGRUPACION_() {
  TBC.AGRUP_CPT_AC = vars.asRead("Agrup_Cpt_AC", VariableKind::Grouping);
  TBC.TPBASE = vars.asRead("TpBase", VariableKind::Grouping);
  if (TBC.AGRUP_CPT_AC.blank()) return;
  const double period = veks::O_BASELQ(TBC.AGRUP_CPT_AC, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  const double earlier = veks::O_SALPRO(TBC.AGRUP_CPT_AC, EMP.EMPLEADO, EMP.TIPO_NOM,
                                        EMP.CLASE_NOM, GLO.F_I, GLO.F_F, 0);
  const std::string how = switchCode(TBC.TPBASE.raw());
  if (how == "P")
    w_SalhMES_d = period + earlier;
  else if (how == "U")
    w_SalhMES_d = w_SalhMES_d + period + earlier;
}

void Lq014Module::VERIFICAGRABABLE() {
  // 1.
  if (switchCode(TBC.VERGRABABLE.raw()) == "N") return;
  // 2. The cap in minimum salaries.
  cap_d = 0;
  TBC.SALARIOSTOPE = vars.asRead("SalariosTope");
  if (TBC.SALARIOSTOPE.blank()) return;
  TBC.NSALTOPE = positiveOr(vars.number("NSalTope"), 1.0);
  const std::string kind = rt::upper(rt::trim(TBC.SALARIOSTOPE.raw()));
  if (kind == "CONVENCIONAL")
    cap_d = VSY.SAL_MIN_CONV * TBC.NSALTOPE;
  else if (kind == "LEGAL")
    cap_d = VSY.SAL_MIN_LEGA * TBC.NSALTOPE;
  else if (kind == "EMPRESA")
    cap_d = VSY.SAL_MIN_EMPR * TBC.NSALTOPE;
  // 3. The salary compared with it.
  TBC.CPTEXCENTO = vars.asRead("CptExcento");
  TBC.CPTGRABABLE = vars.asRead("CptGrabable");
  TBC.TPTOPE = vars.asRead("TpTope");
  SlrTope_d = 0;
  if (switchCode(TBC.TPTOPE.raw()) == "A") {
    // PORAGRUPACION: the grouping's earnings in the run.
    TBC.AGRSALARIO = vars.asRead("AgrSalario", VariableKind::Grouping);
    if (!TBC.AGRSALARIO.blank())
      SlrTope_d = veks::O_BASELQ(TBC.AGRSALARIO, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  } else {
    SlrTope_d = w_SalhMES_d;
  }
  debug([&] {
    return "Tope Minimo por SalariosTope  " + numberText(cap_d) + " Salario " +
           numberText(SlrTope_d) + " Valor " + numberText(LOC.W_VLR_LIQ);
  });
  // 4.-5. Under the concept's code for the rest of the call, whatever way the split ends.
  EntryRestore own;
  if (cap_d > SlrTope_d) {
    // Exempt: the whole value under the exempt concept, nothing under the concept itself. A
    // value the concept already posted (the methods and modes that post entry by entry) is not
    // paid a second time.
    if (valuePosted_) {
      if (LOC.W_VLR_LIQ > 0)
        data::trace(" LQ014 Concepto " + conceptCode() + " Valor " + numberText(LOC.W_VLR_LIQ) +
                    " ya liquidado: no se traslada al concepto exento " + TBC.CPTEXCENTO.raw());
    } else if (LOC.W_VLR_LIQ > 0 && TBC.CPTEXCENTO.blank()) {
      data::trace(" LQ014 Concepto " + conceptCode() + " Valor " + numberText(LOC.W_VLR_LIQ) +
                  " exento sin CptExcento: no liquidado");
    } else {
      GLO.TAB_C.Concepto = TBC.CPTEXCENTO.raw();
      GLO.W_VLR_LIQ = LOC.W_VLR_LIQ;
      VERLIQ();
    }
    LOC.W_VLR_LIQ = 0;
    GLO.W_VLR_LIQ = 0;
  } else {
    GLO.TAB_C.Concepto = TBC.CPTGRABABLE.raw();
    GLO.W_VLR_LIQ = LOC.APORTETRAB + LOC.APORTEEMPR;
    VERLIQ();
  }
}

}  // namespace tobra::concepts::lq014_detail
