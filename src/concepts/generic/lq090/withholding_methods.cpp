// LQ090's withholding methods: the concept's value from the income-tax withholding that the
// withholding concepts of the run have already posted for the employee in the period (they are
// stored movements, so the concepts liquidated before this one are seen) and from what was
// accumulated and paid earlier in the month.
//
//   RET   the largest withholding movement of the concept's grouping (AC), with its base and
//         percentage;
//   RETA  the larger of two totals (the Tra side of AC, the Min side of a second grouping) under
//         that side's concept, less what was paid earlier in the month; a negative result is a
//         refund under "CptDev";
//   RETF  the same two totals, each less what its own side paid earlier, the other side's earlier
//         withholding and any excess refunded as movements of their own;
//   RETP  the Tra side's concept chosen by the employee's withholding procedure, refunding what
//         was withheld earlier under the other side or the other procedure.
//
// A refund is written at once, before the concept's own movement, with the entry type flipped
// and the posting context of that moment. A refund whose concept is not configured is not
// written (a movement without a concept code is no movement anyone can pay or read back): an
// always-written trace row says what was not refunded. A statement the database refuses stops
// the concept for the employee (nothing is posted, refunds included).
#include <functional>
#include <string>
#include <vector>

#include "concepts/common/month_payments.h"
#include "concepts/common/posting_guard.h"
#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/emp.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq090_detail {

using rt::numberText;
using veks::FNSQLFMT;

namespace {

const std::string& AC(const GRPTBC& tbc) { return tbc.text(F::AGRUP_CPT_AC); }

// The run's payroll, period and employee as conditions on MLQ, from the payroll type's literal
// on (the statements start with "MLQ.TIPO_NOM = ").
std::string periodConditions() {
  return FNSQLFMT(GLO.TIPO_NOM.raw()) + " AND " + " MLQ.CLASE_NOM = " +
         FNSQLFMT(GLO.CLASE_NOM.raw()) + " AND " + " MLQ.ANO = " + FNSQLFMT(GLO.ANO.raw()) +
         " AND " + " MLQ.MES = " + FNSQLFMT(GLO.MES.raw()) + " AND " + " MLQ.PERIODO = " +
         FNSQLFMT(GLO.PRD.raw()) + " AND " + " MLQ.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO.raw());
}

// The month's accumulations of `grouping` for the employee, all payrolls of the month.
std::string monthAccumulations(const std::string& grouping) {
  return "SELECT ACU.VALOR,ACU.CONCEPTO,CAD.SIGNO FROM ACU,CAD  WHERE  ACU.CONCEPTO = "
         "CAD.CONCEPTO AND  ACU.ANO = " +
         FNSQLFMT(GLO.ANO.raw()) + " AND " + " ACU.MES = " + FNSQLFMT(GLO.MES.raw()) + " AND " +
         " ACU.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO.raw()) + " AND " + " CAD.AGRUPACION = " +
         FNSQLFMT(grouping);
}

// A result column: trimmed text, or a decimal number read from it.
std::string column(const WDUM_Table& row, int n) {
  switch (n) {
    case 1: return row.C1.trim();
    case 2: return row.C2.trim();
    case 3: return row.C3.trim();
    case 4: return row.C4.trim();
    default: return row.C5.trim();
  }
}
double amount(const WDUM_Table& row, int n) { return rt::finiteOrZero(rt::toNumber(column(row, n))); }

// Runs `statement` and hands each result row to `each` while it answers true. False when the
// database refused the statement or a row could not be read (both traced, nothing posted after).
bool eachRow(PostingGuard& guard, const std::string& statement,
             const std::function<bool(const WDUM_Table&)>& each) {
  static thread_local WDUM_Table wdum;
  if (wdum.sql(statement) != data::kNoError) {
    guard.statementRefused("WDUM", statement);
    return false;
  }
  for (;;) {
    const int rc = wdum.next();
    if (!rowCame(rc, "WDUM", guard)) return rc == data::kNoCurrentRecord;
    if (!each(wdum)) {
      wdum.endRows();
      return true;
    }
  }
}

// "1" (an earning) becomes "2"; any other type becomes "1".
std::string flipped(const std::string& type) { return rt::trim(type) == "1" ? "2" : "1"; }

}  // namespace

bool Lq090Module::RETENCION_MLQ() {
  LOC.FILTRADO = "SELECT BASE,POR_BASE,VALOR,CONCEPTO FROM MLQ  WHERE  MLQ.TIPO_NOM = " +
                 periodConditions() + " AND " +
                 " MLQ.CONCEPTO IN (SELECT CONCEPTO FROM CAD WHERE AGRUPACION = " +
                 FNSQLFMT(AC(TBC)) + " ) " + " ORDER BY MLQ.VALOR DESC";
  debug([&] { return " FILTRADO RETENCION_MLQ " + LOC.FILTRADO; });
  // Only the first row: the largest movement.
  return eachRow(guard, LOC.FILTRADO, [&](const WDUM_Table& row) {
    GLO.MLQBASE = amount(row, 1);
    GLO.MLQPRO_BASE = amount(row, 2);
    LOC.VALOR = amount(row, 3);
    debug([&] {
      return " RETENCION_MLQ Concepto " + column(row, 4) + " Base " + numberText(GLO.MLQBASE) +
             " Porcentaje " + numberText(GLO.MLQPRO_BASE) + " Valor " + numberText(LOC.VALOR);
    });
    return false;
  });
}

bool Lq090Module::BASE_RETENCION() {
  // 1.
  LOC.BASE = 0;
  LOC.PORC = 0;
  LOC.VALOR = 0;
  LOC.VALORACU = 0;
  // 2. The period's movements: base and percentage are added whatever the sign.
  LOC.FILTRADO =
      "SELECT MLQ.BASE,MLQ.POR_BASE,MLQ.VALOR,MLQ.CONCEPTO,CAD.SIGNO FROM MLQ,CAD  WHERE  "
      "MLQ.CONCEPTO = CAD.CONCEPTO  AND  MLQ.TIPO_NOM = " +
      periodConditions() + " AND " + " CAD.AGRUPACION = " + FNSQLFMT(LOC.AGRUPACION);
  debug([&] { return " FILTRADO BASE_RETENCION " + LOC.FILTRADO; });
  if (!eachRow(guard, LOC.FILTRADO, [&](const WDUM_Table& row) {
        LOC.BASE += amount(row, 1);
        LOC.PORC += amount(row, 2);
        const double value = amount(row, 3);
        LOC.VALOR += column(row, 5) == "+" ? value : -value;
        debug([&] {
          return " BASE_RETENCION MLQ Agrupacion " + LOC.AGRUPACION + " Concepto " +
                 column(row, 4) + " Base " + column(row, 1) + " Porcentaje " + column(row, 2) +
                 " Valor " + column(row, 3) + " Signo " + column(row, 5);
        });
        return true;
      }))
    return false;
  // 3. The month's accumulations, all payrolls of the month.
  LOC.FILTRADO = monthAccumulations(LOC.AGRUPACION);
  debug([&] { return " FILTRADO BASE_RETENCION " + LOC.FILTRADO; });
  return eachRow(guard, LOC.FILTRADO, [&](const WDUM_Table& row) {
    if (column(row, 3) == "+") {
      LOC.VALORACU += amount(row, 1);
      LOC.CPTOACU = column(row, 2);
    } else {
      LOC.VALORACU -= amount(row, 1);
    }
    debug([&] {
      return " BASE_RETENCION ACU Agrupacion " + LOC.AGRUPACION + " Concepto " + column(row, 2) +
             " Valor " + column(row, 1) + " Signo " + column(row, 3);
    });
    return true;
  });
}

void Lq090Module::BUSCARPAGOS() { LOC.PAGOSACU = paidEarlierInMonth(LOC.AGRUPACION); }

bool Lq090Module::PAGOSACU() {
  LOC.CPTOACU = "";
  LOC.FILTRADO = monthAccumulations(LOC.AGRUPACION);
  debug([&] { return " FILTRADO PAGOSACU " + LOC.FILTRADO; });
  // The last positive row read names the concept.
  return eachRow(guard, LOC.FILTRADO, [&](const WDUM_Table& row) {
    if (column(row, 3) == "+") LOC.CPTOACU = column(row, 2);
    return true;
  });
}

bool Lq090Module::withholdingSides(const std::string& traGrouping,
                                   const std::string& minGrouping) {
  LOC.AGRUPACION = rt::trim(traGrouping);
  if (!BASE_RETENCION()) return false;
  LOC.RET_TRAN_MLQ = LOC.VALOR;
  LOC.RET_TRAN_ACU = LOC.VALORACU;
  LOC.RET_TRAN_TOT = LOC.RET_TRAN_MLQ + LOC.RET_TRAN_ACU;
  LOC.POR_TRAN = LOC.PORC;
  LOC.BAS_TRAN = LOC.BASE;
  LOC.AGRUPACION = rt::trim(minGrouping);
  if (!BASE_RETENCION()) return false;
  LOC.RET_MINI_MLQ = LOC.VALOR;
  LOC.RET_MINI_ACU = LOC.VALORACU;
  LOC.RET_MINI_TOT = LOC.RET_MINI_MLQ + LOC.RET_MINI_ACU;
  LOC.POR_MINI = LOC.PORC;
  LOC.BAS_MINI = LOC.BASE;
  debug([&] {
    return " Retencion Tra " + numberText(LOC.RET_TRAN_TOT) + " (" + numberText(LOC.RET_TRAN_MLQ) +
           " + " + numberText(LOC.RET_TRAN_ACU) + ") Min " + numberText(LOC.RET_MINI_TOT) + " (" +
           numberText(LOC.RET_MINI_MLQ) + " + " + numberText(LOC.RET_MINI_ACU) + ")";
  });
  return true;
}

void Lq090Module::refund(double amount, F refundConcept, const char* variable) {
  LOC.CONCEPTO_ORG = GLO.TAB_C.Concepto.raw();
  LOC.TIPO_ORG = GLO.TAB_C.Tipo.raw();
  GLO.W_HRS_LIQ = 0;
  if (TBC.blank(refundConcept)) {
    data::trace(" LQ090 " + std::string(variable) + " en blanco: devolucion de " +
                numberText(amount) + " no registrada EMP:EMPLEADO " + EMP.EMPLEADO.trim() +
                " Concepto " + conceptCode());
  } else {
    GLO.W_VLR_LIQ = amount;
    GLO.TAB_C.Concepto = TBC.trimmed(refundConcept);
    GLO.TAB_C.Tipo = flipped(LOC.TIPO_ORG);
    debug([&] {
      return " Devolucion " + numberText(amount) + " bajo " + std::string(variable) + " " +
             conceptCode();
    });
    post();
  }
  GLO.W_VLR_LIQ = 0;
  GLO.TAB_C.Concepto = LOC.CONCEPTO_ORG;
  GLO.TAB_C.Tipo = LOC.TIPO_ORG;
}

void Lq090Module::DEV_RET(F refundConcept, const char* variable) {
  refund(LOC.VALORDEV, refundConcept, variable);
  LOC.VALOR = LOC.RET_TRAN_TOT;
  GLO.W_VLR_LIQ = 0;
}

// A variable read once the entry may carry another concept's code is still the concept's own:
// the refund concept configured on the concept, not on the concept its withholding went under.
void Lq090Module::readOwn(F f, const char* variable) {
  const std::string entry = GLO.TAB_C.Concepto.raw();
  GLO.TAB_C.Concepto = LOC.CPTOPROPIO;
  TBC.read(f, variable);
  GLO.TAB_C.Concepto = entry;
}

void Lq090Module::applyConcept(F conceptField) {
  if (!TBC.blank(conceptField)) GLO.TAB_C.Concepto = TBC.trimmed(conceptField);
}

void Lq090Module::takeSide(bool tra) {
  LOC.VALOR = tra ? LOC.RET_TRAN_TOT : LOC.RET_MINI_TOT;
  GLO.MLQBASE = tra ? LOC.BAS_TRAN : LOC.BAS_MINI;
  GLO.MLQPRO_BASE = tra ? LOC.POR_TRAN : LOC.POR_MINI;
}

void Lq090Module::traceFinal() {
  debug([&] { return "  CONCEPTO FINAL " + conceptCode(); });
  debug([&] { return " Valor a liquidar " + numberText(W_VLR_d); });
}

Outcome Lq090Module::base_RET() {
  // 1.
  if (!RETENCION_MLQ()) return Outcome::End;
  // 2.
  W_VLR_d = LOC.VALOR;
  traceFinal();
  if (!(LOC.VALOR > 0)) {
    W_VLR_d = 0;
    return Outcome::End;
  }
  // 3.
  return Outcome::HandOn;
}

Outcome Lq090Module::base_RETA() {
  LOC.CPTOPROPIO = GLO.TAB_C.Concepto.raw();
  // 1. The Min side's grouping is read into a field of 14 characters.
  TBC.read(F::CPTOPAGO, "Agrup_Cpt_Min");
  TBC.read(F::CPTOPAGOANT);
  if (TBC.blank(F::CPTOPAGO) || TBC.blank(F::AGRUP_CPT_AC) || TBC.blank(F::CPTOPAGOANT))
    return Outcome::End;
  // 2-3.
  if (!withholdingSides(AC(TBC), TBC.text(F::CPTOPAGO))) return Outcome::End;
  // 4.
  TBC.read(F::CPTOMIN);
  TBC.read(F::CPTOTRA, "Cpt_Tra");
  // 5. Equal totals: the Min side.
  const bool tra = LOC.RET_MINI_TOT < LOC.RET_TRAN_TOT;
  takeSide(tra);
  applyConcept(tra ? F::CPTOTRA : F::CPTOMIN);
  // 6.
  W_VLR_d = LOC.VALOR;
  if (!(W_VLR_d > 0) || conceptCode().empty()) {
    W_VLR_d = 0;
    return Outcome::End;
  }
  // 7.
  const double earlier = paidEarlierInMonth(TBC.trimmed(F::CPTOPAGOANT));
  W_VLR_d = W_VLR_d - earlier;
  debug([&] { return " Pago anterior " + numberText(earlier); });
  // 8. More withheld than is due: a refund of the difference, or nothing without its concept.
  if (W_VLR_d < 0) {
    readOwn(F::CPTDEV, "CptDev");
    if (TBC.blank(F::CPTDEV)) {
      W_VLR_d = 0;
    } else {
      GLO.TAB_C.Concepto = TBC.trimmed(F::CPTDEV);
      GLO.TAB_C.Tipo = flipped(GLO.TAB_C.Tipo.raw());
      W_VLR_d = -W_VLR_d;
    }
  }
  traceFinal();
  // 9.
  return Outcome::HandOn;
}

Outcome Lq090Module::base_RETF() {
  // 1.
  TBC.read(F::AGRUP_CPT_MIN);
  TBC.read(F::AGRUP_CPT_PAGM);
  TBC.read(F::AGRUP_CPT_PAGT);
  if (TBC.blank(F::AGRUP_CPT_MIN) || TBC.blank(F::AGRUP_CPT_PAGM) ||
      TBC.blank(F::AGRUP_CPT_PAGT) || TBC.blank(F::AGRUP_CPT_AC))
    return Outcome::End;
  // 2.
  if (!withholdingSides(AC(TBC), TBC.text(F::AGRUP_CPT_MIN))) return Outcome::End;
  // 3.
  LOC.AGRUPACION = TBC.trimmed(F::AGRUP_CPT_PAGT);
  BUSCARPAGOS();
  LOC.PAGOTRA = LOC.PAGOSACU;
  LOC.AGRUPACION = TBC.trimmed(F::AGRUP_CPT_PAGM);
  BUSCARPAGOS();
  LOC.PAGOMIN = LOC.PAGOSACU;
  debug([&] {
    return " PagoTran " + numberText(LOC.PAGOTRA) + " Pago min " + numberText(LOC.PAGOMIN);
  });
  // 4.
  TBC.read(F::CPTOMIN);
  TBC.read(F::CPTOTRA, "Cpt_Tra");
  TBC.read(F::CPTDEVMIN);
  TBC.read(F::CPTDEVTRA);
  // 5-6. The winning side (Min on equal totals) refunds what the other side withheld earlier,
  // then its total less what it paid itself; what it paid beyond its total is refunded too.
  const bool tra = LOC.RET_MINI_TOT < LOC.RET_TRAN_TOT;
  const double ownPaid = tra ? LOC.PAGOTRA : LOC.PAGOMIN;
  const double otherPaid = tra ? LOC.PAGOMIN : LOC.PAGOTRA;
  const F ownRefund = tra ? F::CPTDEVTRA : F::CPTDEVMIN;
  const F otherRefund = tra ? F::CPTDEVMIN : F::CPTDEVTRA;
  const char* ownName = tra ? "CptDevTra" : "CptDevMin";
  const char* otherName = tra ? "CptDevMin" : "CptDevTra";
  if (otherPaid > 0) refund(otherPaid, otherRefund, otherName);
  takeSide(tra);
  applyConcept(tra ? F::CPTOTRA : F::CPTOMIN);
  LOC.VALOR = LOC.VALOR - ownPaid;
  if (LOC.VALOR < 0) {
    refund(-LOC.VALOR, ownRefund, ownName);
    LOC.VALOR = 0;
  }
  // 7.
  W_VLR_d = LOC.VALOR;
  traceFinal();
  if (!(W_VLR_d > 0) || conceptCode().empty()) {
    W_VLR_d = 0;
    return Outcome::End;
  }
  return Outcome::HandOn;
}

Outcome Lq090Module::base_RETP() {
  LOC.CPTOPROPIO = GLO.TAB_C.Concepto.raw();
  // 1.
  TBC.read(F::AGRUP_CPT_MIN);
  TBC.read(F::AGRUP_CPT_TRA);
  TBC.read(F::AGRUP_CPT_PAG);
  if (TBC.blank(F::AGRUP_CPT_MIN) || TBC.blank(F::AGRUP_CPT_TRA)) return Outcome::End;
  // 2-4. The Tra side's month is attributed to the employee's procedure.
  LOC.PAGOTRA = 0;
  LOC.PAGOPR1 = 0;
  LOC.PAGOPR2 = 0;
  LOC.PAGOMIN = 0;
  if (!withholdingSides(TBC.text(F::AGRUP_CPT_TRA), TBC.text(F::AGRUP_CPT_MIN)))
    return Outcome::End;
  const bool procedure2 = rt::trim(EMP.PROCEDIMTO.raw()) == "2";
  (procedure2 ? LOC.PAGOPR2 : LOC.PAGOPR1) = LOC.RET_TRAN_ACU;
  LOC.PAGOMIN = LOC.RET_MINI_ACU;
  // 5.
  LOC.AGRUPACION = TBC.trimmed(F::AGRUP_CPT_PAG);
  if (!PAGOSACU()) return Outcome::End;
  // 6.
  TBC.read(F::CPT_MIN);
  TBC.read(F::CPT_PRO1);
  TBC.read(F::CPT_PRO2);
  LOC.PAGOTRA = LOC.PAGOPR1 + LOC.PAGOPR2;
  debug([&] {
    return " PagoTran " + numberText(LOC.PAGOTRA) + " Pago min " + numberText(LOC.PAGOMIN) +
           " PagoPr1 " + numberText(LOC.PAGOPR1) + " PagoPr2 " + numberText(LOC.PAGOPR2);
  });
  const F traConcept = procedure2 ? F::CPT_PRO2 : F::CPT_PRO1;
  // The refund of the Tra side's earlier withholding goes under the procedure it was made by.
  const bool underPr1 = LOC.PAGOPR1 > 0;
  const char* procedureRefund = underPr1 ? "CptDevPr1" : "CptDevPr2";
  if (LOC.RET_MINI_TOT < LOC.RET_TRAN_TOT) {
    // 7. The Tra side wins.
    takeSide(true);
    if (LOC.PAGOTRA < LOC.PAGOMIN) {
      // 7.1 The month was withheld on the Min side.
      TBC.read(F::CPTDEV, "CptDevMin");
      refund(LOC.PAGOMIN, F::CPTDEV, "CptDevMin");
      LOC.VALOR = LOC.RET_TRAN_TOT;
      applyConcept(traConcept);
    } else {
      // 7.2
      LOC.VALOR = LOC.RET_TRAN_TOT - LOC.PAGOTRA;
      if (LOC.VALOR < 0) {
        TBC.read(F::CPTDEV, procedureRefund);
        refund(-LOC.VALOR, F::CPTDEV, procedureRefund);
        LOC.VALOR = 0;
        GLO.W_VLR_LIQ = 0;
      } else {
        applyConcept(traConcept);
        LOC.CPTOACUO = LOC.CPTOACU;
        debug([&] { return " --LOC:CPTOACUO " + LOC.CPTOACUO; });
        const std::string accumulatedUnder = rt::trim(LOC.CPTOACUO);
        const std::string entry = conceptCode();
        // Withheld earlier under the other procedure's concept: refunded, and the month's
        // withholding posted again whole under this one.
        if (!accumulatedUnder.empty() && accumulatedUnder != entry) {
          if (accumulatedUnder == TBC.trimmed(F::CPT_PRO1) && entry == TBC.trimmed(F::CPT_PRO2)) {
            readOwn(F::CPTDEV, "CptDevPr1");
            LOC.VALORDEV = LOC.PAGOTRA;
            DEV_RET(F::CPTDEV, "CptDevPr1");
          } else if (accumulatedUnder == TBC.trimmed(F::CPT_PRO2) &&
                     entry == TBC.trimmed(F::CPT_PRO1)) {
            readOwn(F::CPTDEV, "CptDevPr2");
            LOC.VALORDEV = LOC.PAGOTRA;
            DEV_RET(F::CPTDEV, "CptDevPr2");
          }
        }
      }
    }
  } else {
    // 8. The Min side wins (equal totals included).
    takeSide(false);
    if (LOC.PAGOMIN < LOC.PAGOTRA) {
      // 8.1 The month was withheld on the Tra side.
      TBC.read(F::CPTDEV, procedureRefund);
      refund(LOC.PAGOTRA, F::CPTDEV, procedureRefund);
      applyConcept(F::CPT_MIN);
      LOC.VALOR = LOC.RET_MINI_TOT;
    } else {
      // 8.2
      LOC.VALOR = LOC.RET_MINI_TOT - LOC.PAGOMIN;
      if (LOC.VALOR < 0) {
        TBC.read(F::CPTDEV, "CptDevMin");
        refund(-LOC.VALOR, F::CPTDEV, "CptDevMin");
        LOC.VALOR = 0;
        GLO.W_VLR_LIQ = 0;
      } else {
        applyConcept(F::CPT_MIN);
      }
    }
  }
  // 9.
  W_VLR_d = LOC.VALOR;
  traceFinal();
  if (!(W_VLR_d > 0) || conceptCode().empty()) {
    W_VLR_d = 0;
    return Outcome::End;
  }
  // 10.
  return Outcome::HandOn;
}

}  // namespace tobra::concepts::lq090_detail
