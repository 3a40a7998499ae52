// LQ002, flexible salary: for an employee paid a flexible salary (salary type "F"), the hours of
// each group also earn the parts of the flexible package, each posted under a concept of its own:
// the parts charged to two contributions ("CptIPE", "CptIPC") and the rest of the monthly quota
// ("CptHEF").
#include <string>

#include "concepts/salary/lq002/lq002_module.h"
#include "platform/data/errors.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/veks/enrolments.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq002_detail {

using rt::eqCode;
using rt::numberText;
using veks::FNSQLFMT;

void Lq002Module::FLEXIBLE() {
  // 1-2.
  if (!eqCode(GLO.HSLTPSALARIO.raw(), "F")) return;
  TBC.APLICAFLEXIBLE = var("AplicaFlexible");
  if (TBC.APLICAFLEXIBLE.blank() || eqCode(TBC.APLICAFLEXIBLE.raw(), "N")) return;
  // 3.
  VERSALARIOFLEXIBLE();
  CALCULACUPOTOTAL();
  if (CUPOTOTAL_d <= 0) return;
  // 4. Every part is priced for the hours the group's posting left, and is not prorated again
  // when that posting already prorated them.
  TBC.CPTHEF = var("CptHEF");
  TBC.CPTIPE = var("CptIPE");
  TBC.CPTIPC = var("CptIPC");
  flexHours_ = GLO.W_HRS_LIQ;
  prorateAgain_ = !groupProrated_;
  IPE_();
  IPC_();
  HEF_();
  prorateAgain_ = true;
}

void Lq002Module::CALCULACUPOTOTAL() {
  // 1.
  CUPOTOTAL_d = 0;
  TBC.TPCALCCUPO = var("TpCalcCupo");
  // 2. The benefit template's sum.
  if (rt::upper(rt::trim(TBC.TPCALCCUPO.raw())) == "P") {
    const std::string statement = "SELECT * FROM EMPC  WHERE  EMPC.EMPLEADO = " +
                                  FNSQLFMT(EMP.EMPLEADO) + " AND " + " EMPC.CNSEMPB = " +
                                  FNSQLFMT(GLO.HSLCNMED);
    static thread_local EMPC_Table cursor;
    const auto refused = [&] {
      statementFailed("CALCULACUPOTOTAL ERROR LEYENDO EMPC", statement,
                      data::errorText() + " EMPC " + data::fileError() + " " + statement);
    };
    int rc = cursor.sql(statement);
    if (rc != data::kNoError) {
      refused();
      return;
    }
    while ((rc = cursor.next()) == data::kNoError) {
      TBC.SUMACUPO = ConceptVariables(rt::trim(cursor.CONCEPTO.raw())).asRead("SumaCupo");
      if (eqCode(TBC.SUMACUPO.raw(), "N")) continue;
      const double amount =
          rt::toNumber(cursor.CALCULADO.raw()) == 1 ? cursor.VALORLIQ : cursor.VALOR;
      CUPOTOTAL_d += rt::finiteOrZero(amount);
    }
    if (rc != data::kNoCurrentRecord) refused();
  } else {
    // 3. The plus over the flexible part of the salary.
    TBC.PLUS = number("Plus") / 10000;
    if (TBC.PLUS <= 0) TBC.PLUS = 17.6666;
    CUPOTOTAL_d = (TBC.PLUS / 100 + 1) * (LOC.SALARIOMES100 - LOC.SALARIOMES);
  }
  debug(" CUPOTOTAL$ " + numberText(CUPOTOTAL_d) + " TpCalcCupo " + TBC.TPCALCCUPO.str() +
        " Tbc:Plus " + numberText(TBC.PLUS));
}

void Lq002Module::postFlexiblePart(const std::string& code) {
  const std::string kept = GLO.TAB_C.Concepto.raw();
  GLO.TAB_C.Concepto = rt::left(rt::trim(code), 4);
  GLO.W_HRS_LIQ = flexHours_;
  O_MVTLIQ_();
  GLO.TAB_C.Concepto = kept;
}

// The percentage (Porctje$) is in percent, as the enrolment and "PorcSS" give it: the parts
// take Porctje$ / 100 of the flexible part of the salary. Multiplied in as it stands, the
// default of 100 would pay a hundred times the flexible part, and "PorcSS" 400 (4 %) four
// hundred times it.
void Lq002Module::IPE_() {
  // 1.
  ValorIpe_d = 0;
  if (TBC.CPTIPE.blank()) return;
  // 2.
  VERPORCENTJE();
  // 3. A payroll type without hours a month prices no part.
  if (TNM.HORS_POR_MES <= 0) return;
  GLO.W_VLR_LIQ = (LOC.SALARIOMES100 - LOC.SALARIOMES) / TNM.HORS_POR_MES * WFCTPAG_d *
                  flexHours_ * Porctje_d / 100;
  ValorIpe_d = GLO.W_VLR_LIQ > 0 ? GLO.W_VLR_LIQ : 0.0;
  // 4.
  if (GLO.W_VLR_LIQ > 0) postFlexiblePart(TBC.CPTIPE.raw());
}

void Lq002Module::IPC_() {
  // 1.
  if (TBC.CPTIPC.blank()) return;
  // 2. The percentage is that of the part's own concept.
  const std::string kept = GLO.TAB_C.Concepto.raw();
  GLO.TAB_C.Concepto = rt::left(rt::trim(TBC.CPTIPC.raw()), 4);
  VERPORCENTJE();
  GLO.TAB_C.Concepto = kept;
  // 3.
  if (TNM.HORS_POR_MES <= 0) return;
  GLO.W_VLR_LIQ = (LOC.SALARIOMES100 - LOC.SALARIOMES) / TNM.HORS_POR_MES * WFCTPAG_d *
                  flexHours_ * Porctje_d / 100;
  // 4.
  if (GLO.W_VLR_LIQ > 0) postFlexiblePart(TBC.CPTIPC.raw());
}

void Lq002Module::HEF_() {
  // 1.
  if (TBC.CPTHEF.blank()) return;
  // 2. The rest of the quota for the hours, less what the first contribution part took.
  if (TNM.HORS_POR_MES <= 0) return;
  GLO.W_VLR_LIQ = CUPOTOTAL_d / TNM.HORS_POR_MES * WFCTPAG_d * flexHours_ - ValorIpe_d;
  // 3.
  if (GLO.W_VLR_LIQ > 0) postFlexiblePart(TBC.CPTHEF.raw());
}

void Lq002Module::VERPORCENTJE() {
  // The variables of the concept in the current entry (a part's own concept for IPC_).
  const ConceptVariables entry;
  const std::string code = entry.conceptCode();
  // 1.
  Porctje_d = 100;
  TBC.TPPORC = entry.asRead("TpPorc");
  // 2.
  const std::string source = rt::upper(rt::trim(TBC.TPPORC.raw()));
  if (source == "V") {
    TBC.PORCSS = entry.hundredths("PorcSS");
    Porctje_d = TBC.PORCSS;
  } else if (source == "ESE" || source == "R" || source == "S" || source == "P") {
    SEGUMATRICULA();
  }
  debug(" TpPorc " + TBC.TPPORC.str() + " Porctje$ " + numberText(Porctje_d) + " Tbc:Concepto " +
        code);
}

void Lq002Module::SEGUMATRICULA() {
  // 1.
  LOC.TIPOSERVICIO = "";
  const std::string source = rt::upper(rt::trim(TBC.TPPORC.raw()));
  if (source == "R" || source == "S") LOC.TIPOSERVICIO = rt::trim(TBC.TPPORC.raw());
  // 2.
  Porctje_d = veks::O_PCTJESS(EMP.DOCTO_IDENT, rt::trim(GLO.TAB_C.Concepto.raw()),
                              LOC.TIPOSERVICIO, "", TBC.DEBUG);
}

}  // namespace tobra::concepts::lq002_detail
