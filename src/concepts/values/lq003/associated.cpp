// LQ003, the associated-concept pass: a novelty entry of operation "3" names an associated
// concept and takes a share of what that concept has produced for the employee in the period,
// less what the other concepts associated with it already took: a payroll-deduction credit's
// instalment (fixed, or a percentage of the associated value) or a savings share.
#include <cstdio>
#include <string>

#include "concepts/values/lq003/lq003_module.h"
#include "platform/data/errors.h"
#include "platform/data/tables/concepts.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/loans.h"
#include "platform/data/tables/movements.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq003_detail {

using rt::numberText;
using veks::FNSQLFMT;

std::string periodMovements(const char* select) {
  return std::string(select) + " FROM MLQ  WHERE  MLQ.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM.raw()) +
         " AND " + " MLQ.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM.raw()) + " AND " +
         " MLQ.ANO = " + FNSQLFMT(GLO.ANO.raw()) + " AND " + " MLQ.MES = " +
         FNSQLFMT(GLO.MES.raw()) + " AND " + " MLQ.PERIODO = " + FNSQLFMT(GLO.PRD.raw()) +
         " AND " + " MLQ.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO.raw());
}

namespace {

// An instalment number as the credit rows compare it: the whole number in three digits with
// leading zeros, so that "1" and "001" are the same instalment.
std::string instalmentNumber(std::string_view text) {
  const double n = rt::finiteOrZero(rt::toNumber(rt::trim(text)));
  char out[32];
  std::snprintf(out, sizeof out, "%03lld", static_cast<long long>(n));
  return out;
}

}  // namespace

void Lq003Module::CONCEPTOSASOCIADOS() {
  // 1.
  if (associatedMarker.blank()) return;
  // 2.
  const std::string code = conceptCode();
  GLO.TAB_N.CONCEPTO = code;
  if (GLO.TAB_N.getKey(&TBN_Entry::CONCEPTO) != 0) return;
  const std::int32_t first = static_cast<std::int32_t>(GLO.TAB_N.pointer());
  // 3.
  W_HRS_d = W_VLR_d = 0;
  clearGroupAllowance();
  GLO.W_HRS_P = GLO.W_VLR_P = 0;
  // 4. Each qualifying entry is one posting.
  const std::int32_t last =
      std::min<std::int32_t>(GLO.N_NVN, static_cast<std::int32_t>(GLO.TAB_N.records()));
  for (std::int32_t i = first; i <= last; ++i) {
    // After a failed read nothing more of the concept is posted: no more statements are sent.
    if (guard_.blocked()) break;
    GLO.TAB_N.get(static_cast<std::size_t>(i));
    GLO.W_VLR_LIQ = 0;
    const TBN_Entry& n = GLO.TAB_N.buffer();
    if (!(n.CONCEPTO == code) || rt::code(n.OPERACION.raw()) != "3" || n.CPTO_ASOC.blank())
      continue;
    // 4.1. The entry's own posting context (loan number, instalment, associated concept, cost
    // centre, agreement): the pass would otherwise post with whatever the walk left, the cost
    // centre of another entry among them.
    contextRule();
    // 4.2.
    V_Aso_d = V_AsoOrg_d = 0;
    VE_CPTO_ASOC();
    // 4.3.
    if (V_Aso_d > 0) {
      GLO.W_VLR_ASO = GLO.TAB_N.VALOR;
      VERMODULOS();
      debug([&] {
        return " LQ003 CONCEPTOSASOCIADOS " + GLO.TAB_N.CPTO_ASOC.trim() + " V_Aso$ " +
               numberText(V_Aso_d) + " V_AsoOrg$ " + numberText(V_AsoOrg_d) + " V_AsoACU$ " +
               numberText(V_AsoACU_d) + " GLO:W_VLR_ASO " + numberText(GLO.W_VLR_ASO);
      });
      if (GLO.W_VLR_ASO > 0) {
        GLO.MLQBASE = GLO.TAB_N.BASE;
        MVTLIQ();
      }
      GLO.W_VLR_ASO = 0;
    }
  }
  GLO.W_VLR_LIQ = GLO.W_HRS_LIQ = 0;
}

void Lq003Module::VE_CPTO_ASOC() {
  static thread_local MLQ_Table reader;
  const std::string associated = GLO.TAB_N.CPTO_ASOC.raw();
  // Sums MLQ:VALOR of the statement's rows into `sum`; false when the database refused it.
  const auto sumRows = [&](const std::string& statement, double& sum) {
    debug([&] { return " LQ003 VE_CPTO_ASOC " + statement; });
    int rc = reader.sql(statement);
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError) sum += reader.VALOR;
    if (rc == data::kNoCurrentRecord) return true;
    guard_.statementRefused("MLQ", statement);
    return false;
  };
  // 1. What the associated concept produced in the period.
  V_Aso_d = 0;
  if (!sumRows(periodMovements("SELECT *") + " AND " + " MLQ.CONCEPTO = " + FNSQLFMT(associated),
               V_Aso_d)) {
    V_Aso_d = 0;
    return;
  }
  V_AsoOrg_d = V_Aso_d;
  // 2. What the other concepts associated with it took (the blank state as stored matches the
  // empty literal).
  V_AsoACU_d = 0;
  if (!sumRows(periodMovements("SELECT *") + " AND " + " MLQ.ESTADO = " + FNSQLFMT("") +
                   " AND " + " MLQ.CONCEPTO <> " + FNSQLFMT(associated) + " AND " +
                   " MLQ.CPTO_ASOC = " + FNSQLFMT(associated),
               V_AsoACU_d)) {
    V_Aso_d = 0;
    return;
  }
  // 3.
  V_Aso_d -= V_AsoACU_d;
  if (V_Aso_d <= 0) V_Aso_d = 0;
}

void Lq003Module::VERMODULOS() {
  const double reported = GLO.TAB_N.VALOR;
  // 1. Savings path.
  if (!(GLO.TAB_C.Mod_Prest == "S")) {
    CPT.clear();
    CPT.CONCEPTO = conceptCode();
    const int rc = CPT.get(CPT.CPTLLAVE);
    if (rc != data::kNoError) {
      if (rc != data::kRecordNotFound) {
        veks::traceReadError("LQ003 VERMODULOS", "CPT", rc);
        guard_.readFailed();
      }
      return;
    }
    if (!(CPT.MOD_AHORRO == "S")) return;
    TBC.AHEPORC = var("AhePorc");
    if (rt::code(TBC.AHEPORC.raw()) == "S") GLO.W_VLR_ASO = V_Aso_d * reported / 100;
    return;
  }
  // 2. Loan module: the credit's instalment row. Without a row of that instalment the
  // instalment is a fixed one (the novelty's value), never a percentage read from another row.
  const bool percentage = HALLARASCLIB() && LIB.VAL_POR == "P";
  if (percentage) {
    GLO.W_VLR_ASO = V_AsoOrg_d * reported / 100;
    if (reported <= 0) GLO.W_VLR_ASO = V_AsoOrg_d * LIB.PORCENT / 100;
  }
  if (GLO.W_VLR_ASO > V_Aso_d) GLO.W_VLR_ASO = V_Aso_d;
}

bool Lq003Module::HALLARASCLIB() {
  // 1.
  LOC.FILTRADO = "SELECT * FROM LIB  WHERE  LIB.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO.raw()) +
                 " AND " + " LIB.N_PRESTAMO = " + FNSQLFMT(GLO.TBW.N_Prestamo.raw()) +
                 " ORDER BY LIB.CUOTA_P";
  const std::string statement = rt::rtrim(LOC.FILTRADO.raw());
  debug([&] { return " LQ003 HALLARASCLIB " + statement; });
  int rc = LIB.sql(statement);
  if (rc != data::kNoError) {
    guard_.statementRefused("LIB", statement);
    LIB.clear();
    return false;
  }
  // 2-4.
  const std::string instalment = instalmentNumber(GLO.TBW.Cuota_P.raw());
  while ((rc = LIB.next()) == data::kNoError) {
    if (instalmentNumber(LIB.CUOTA_P.raw()) != instalment) continue;
    SldCuo_d = LIB.VALOR - LIB.ACUM_PAG;
    debug([&] {
      return " LQ003 HALLARASCLIB Cuota " + LIB.CUOTA_P.trim() + " Valor " +
             numberText(LIB.VALOR) + " Acum_Pag " + numberText(LIB.ACUM_PAG) + " Cpto_Asoc " +
             LIB.CPTO_ASOC.trim() + " Val_Por " + LIB.VAL_POR.trim();
    });
    if (LIB.ACUM_PAG > 0 && SldCuo_d <= 0) continue;
    if (rt::trim(LIB.CPTO_ASOC.raw()) == rt::trim(GLO.TAB_N.CPTO_ASOC.raw())) return true;
  }
  if (rc != data::kNoCurrentRecord) guard_.statementRefused("LIB", statement);
  LIB.clear();
  return false;
}

}  // namespace tobra::concepts::lq003_detail
