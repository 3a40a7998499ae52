// LQ090's distributions of the concept's value: shares of a concept grouping by percentage, the
// valuation of reported novelty hours at the rates of the overtime and ordinary concepts already
// liquidated in the period, and the posting under the concept of one of the employee's
// associations.
#include <algorithm>
#include <string>

#include "concepts/common/switches.h"
#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/concepts.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/groupings.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq090_detail {

using rt::numberText;
using veks::FNSQLFMT;

namespace {

// The box of a refused statement: the error code, a space and the file error message.
std::string boxOfRefusal() { return std::to_string(data::errorCode()) + " " + data::fileError(); }

// Carries the table and the full statement, which the box leaves out.
std::string traceOfRefusal(const char* table, const std::string& statement) {
  return " LQ090 ERROR EN " + std::string(table) + " " + std::to_string(data::errorCode()) + " " +
         rt::trim(data::fileError()) + " " + statement;
}

}  // namespace

// Reads the whole result into a vector before returning, so callers can post or run other
// statements per member without holding the shared cursor open. A grouping without rows gives an
// empty vector and no error.
std::vector<Lq090Module::Member> Lq090Module::members(const std::string& statement) {
  std::vector<Member> out;
  static thread_local CAD_Table cursor;
  int rc = cursor.sql(statement);
  if (rc == data::kNoError)
    while ((rc = cursor.next()) == data::kNoError) out.push_back({cursor.CONCEPTO.raw(), cursor.PORCENT});
  // Running out of rows is the normal end of the loop. Any other code, from the statement or from
  // a later fetch, is a failure, and the members read so far are dropped so that nobody works on
  // part of a grouping.
  if (rc != data::kNoCurrentRecord) {
    statementRefused(traceOfRefusal("CAD", statement), boxOfRefusal());
    out.clear();
  }
  return out;
}

// Prepares the amount to share and protects the concept's own state around DISTRIBUYE, which
// overwrites the global concept and value for each member. A value of 1000 with a FACTORINV of 2
// gives a base of 500, so a member at 30 percent receives 150.
void Lq090Module::DISTRIBUIR() {
  // 1.
  w_HrsPag_d = 1;
  W_VLr_Liq_d = 0;
  LOC.CONCEPTO = GLO.TAB_C.Concepto.raw();
  LOC.TIPO = GLO.TAB_C.Tipo.raw();
  const double saved = GLO.W_VLR_LIQ;
  w_VLr_org_d = GLO.W_VLR_LIQ;
  // 2.
  TBC.read(F::FACTORINV);
  // A missing, zero or negative divisor becomes 1, which keeps the division below defined and
  // leaves the value whole.
  if (!(TBC.number(F::FACTORINV) > 0)) TBC.setNumber(F::FACTORINV, 1);
  TBC.read(F::NPAGCPTO);
  // 3.
  w_VLr_org_d = w_VLr_org_d / TBC.number(F::FACTORINV);
  // 4.
  DISTRIBUYE();
  // 5.
  GLO.TAB_C.Concepto = LOC.CONCEPTO;
  GLO.TAB_C.Tipo = LOC.TIPO;
  GLO.W_VLR_LIQ = saved;
  // The concept gives up its own value only here, after the shares were calculated from it;
  // without the "S" it keeps the full value besides the shares.
  if (rt::upper(TBC.text(F::NPAGCPTO)) == "S") GLO.W_VLR_LIQ = 0;
}

void Lq090Module::DISTRIBUYE() {
  // 1.
  TBC.read(F::AGRUPDISTRIBUIR);
  // Without a grouping there is nothing to share, and the caller still restores its saved state.
  if (TBC.blank(F::AGRUPDISTRIBUIR)) return;
  // 2.
  LOC.FILTRADO = "Select * From CAD  Where  CAD.Agrupacion = " + FNSQLFMT(TBC.text(F::AGRUPDISTRIBUIR));
  debug([&] { return LOC.FILTRADO; });
  const bool perMonthHours = TBC.code(F::TPFACTOR) == "M";
  // Tested once before the loop, so a month without hours ends the method before a share is
  // divided or posted.
  if (perMonthHours && !divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return;
  // 3.
  for (const Member& m : members(LOC.FILTRADO)) {
    GLO.TAB_C.Concepto = m.CONCEPTO;
    // With a base of 2400000, 240 hours in the month, one paid hour and 50 percent, the "M" form
    // gives 10000 per hour and a share of 5000; the other form gives 1200000. Percentages are
    // applied as stored, with no check that they add up to 100.
    W_VLr_Liq_d = perMonthHours ? w_VLr_org_d / TNM.HORS_POR_MES * w_HrsPag_d * m.percent / 100
                                : w_VLr_org_d * w_HrsPag_d * m.percent / 100;
    GLO.W_VLR_LIQ = W_VLr_Liq_d;
    debug([&] { return " LQ090 Distribuye " + m.CONCEPTO + " " + numberText(W_VLr_Liq_d); });
    // A zero or negative share is not posted, though it has already replaced the global value.
    if (W_VLr_Liq_d > 0) post();
  }
}

// Matches two lists: QNOV holds the reported hours still to be valued and QAGR the liquidated
// movements whose hours supply the rates. Both are rebuilt on entry, so nothing carries over from
// an earlier call.
void Lq090Module::AGRUPACION() {
  // 1.
  QNOV.clear();
  QAGR.clear();
  TBC.read(F::AGRUPNOVEDADES);
  TBC.read(F::AGRUPDISHEXT);
  TBC.read(F::AGRUPDISORD);
  if (TBC.blank(F::AGRUPNOVEDADES) || TBC.blank(F::AGRUPDISHEXT)) return;
  // 2-3.
  CARGA_QNOV();
  if (QNOV.empty()) return;
  // 4.
  LOC.AGRUPA = TBC.text(F::AGRUPDISHEXT);
  // CARGA_QAGR stamps this mark on each entry it loads. The sort below relies on "E" coming before
  // "O", so changing either letter can change which rates are used first.
  LOC.TIPOPROC = "E";
  CARGA_QAGR();
  LOC.AGRUPA = TBC.text(F::AGRUPDISORD);
  LOC.TIPOPROC = "O";
  CARGA_QAGR();
  // 5.
  if (QAGR.empty()) {
    debug([] { return " LQ090 No se liquidaron conceptos de horas extras ni ordinarios"; });
    return;
  }
  // 6. Overtime before ordinary, each in the order loaded.
  std::stable_sort(QAGR.begin(), QAGR.end(),
                   [](const QAGR_Entry& a, const QAGR_Entry& b) { return a.TIPO < b.TIPO; });
  // 7.
  for (QNOV_Entry& novelty : QNOV) {
    // Nothing is assigned yet at this point, so this passes over novelties with zero or negative
    // hours.
    if (!(novelty.HRS_TOT > novelty.HRS_ASIG)) continue;
    REVISA_MLQ(novelty);
    // The value stays 0 when earlier novelties have used up the pending hours, and such a novelty
    // is not posted.
    if (!(novelty.VALOR > 0)) continue;
    GLO.TAB_C.Concepto = novelty.CONCEPTO;
    GLO.TBW.N_Prestamo = novelty.N_PRESTAMO;
    GLO.TBW.Cuota_P = novelty.CUOTA_P;
    GLO.TBW.Cpto_Asoc = novelty.CPTO_ASOC;
    GLO.W_CCOSTO = novelty.CCOSTO;
    GLO.W_VLR_LIQ = novelty.VALOR;
    GLO.W_HRS_LIQ = novelty.HRS_TOT;
    post();
  }
}

void Lq090Module::CARGA_QNOV() {
  LOC.FILTRADO = " SELECT * FROM CAD  WHERE  CAD.AGRUPACION = " + FNSQLFMT(TBC.text(F::AGRUPNOVEDADES));
  debug([&] { return LOC.FILTRADO; });
  for (const Member& m : members(LOC.FILTRADO)) VERIFICA_CPT(m.CONCEPTO);
}

void Lq090Module::VERIFICA_CPT(const std::string& member) {
  // 1. The member's first novelty (the novelties are in concept order).
  const std::vector<TBN_Entry>& novelties = GLO.TAB_N.entries();
  // Limits the count to the entries that exist and treats a negative N_NVN as 0, since the loops
  // below index the table directly.
  const std::size_t count = std::min<std::size_t>(novelties.size(),
                                                  static_cast<std::size_t>(std::max(GLO.N_NVN, 0)));
  std::size_t at = 0;
  while (at < count && !rt::eqCode(novelties[at].CONCEPTO.raw(), member)) ++at;
  if (at == count) return;
  // 2.
  const TBN_Entry& first = novelties[at];
  // These globals also feed the entries loaded below, so each entry of the run carries the first
  // entry's associated concept.
  GLO.TBW.N_Prestamo = first.N_PRESTAMO.raw();
  GLO.TBW.Cuota_P = first.CUOTA_P.raw();
  GLO.TBW.Cpto_Asoc = first.CPTO_ASOC.raw();
  GLO.W_CCOSTO = first.CCOSTO.raw();
  // 3. The run of entries of the member with the first entry's reference and cost centre.
  for (; at < count; ++at) {
    const TBN_Entry& n = novelties[at];
    // The first mismatch ends the run instead of being skipped. With cost centres A, A and B under
    // one concept, the two A entries are loaded and the B entry is not.
    if (!rt::eqCode(n.CONCEPTO.raw(), member) || !rt::eqTrim(n.N_PRESTAMO.raw(), first.N_PRESTAMO.raw()) ||
        !rt::eqTrim(n.CUOTA_P.raw(), first.CUOTA_P.raw()) || !rt::eqTrim(n.CCOSTO.raw(), first.CCOSTO.raw()))
      break;
    // CARGA_NOV.
    QNOV.push_back({n.CONCEPTO.raw(), GLO.TBW.N_Prestamo.raw(), GLO.TBW.Cuota_P.raw(),
                    GLO.TBW.Cpto_Asoc.raw(), GLO.W_CCOSTO.raw(), n.HORAS, 0, 0});
  }
}

void Lq090Module::CARGA_QAGR() {
  const std::string statement = " SELECT * FROM CAD  WHERE  CAD.AGRUPACION = " + FNSQLFMT(LOC.AGRUPA);
  LOC.FILTRADO = statement;
  debug([&] { return LOC.FILTRADO; });
  for (const Member& m : members(statement)) MOVIMIENTO(m.CONCEPTO);
}

// Adds one entry for each movement of the employee under this concept in the current period. The
// hours go in twice: one copy stays fixed as the divisor of the hourly rate, the other is the
// pending balance that REVISA_MLQ draws down.
void Lq090Module::MOVIMIENTO(const std::string& member) {
  LOC.FILTRADO = "SELECT * FROM MLQ  WHERE  MLQ.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) + " AND " +
                 " MLQ.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM) + " AND " + " MLQ.ANO = " +
                 FNSQLFMT(GLO.ANO) + " AND " + " MLQ.MES = " + FNSQLFMT(GLO.MES) + " AND " +
                 " MLQ.PERIODO = " + FNSQLFMT(GLO.PRD) + " AND " + " MLQ.EMPLEADO = " +
                 FNSQLFMT(EMP.EMPLEADO) + " AND " + " MLQ.CONCEPTO = " + FNSQLFMT(member);
  debug([&] { return LOC.FILTRADO; });
  static thread_local MLQ_Table cursor;
  int rc = cursor.sql(LOC.FILTRADO);
  if (rc == data::kNoError)
    while ((rc = cursor.next()) == data::kNoError)
      QAGR.push_back({LOC.TIPOPROC, cursor.CONCEPTO.raw(), cursor.HORAS, cursor.HORAS, cursor.VALOR});
  if (rc != data::kNoCurrentRecord)
    statementRefused(traceOfRefusal("MLQ", LOC.FILTRADO),
                     data::errorText() + " " + data::fileError());
}

// Values one novelty by consuming rates in order; what it consumes stays consumed for the
// novelties after it. Take 10 reported hours, an overtime movement of 4 hours worth 80000 and an
// ordinary one of 8 hours worth 80000. The first gives 4 hours at 20000, the second 6 hours at
// 10000, so the value is 140000 and 2 ordinary hours stay pending.
void Lq090Module::REVISA_MLQ(QNOV_Entry& novelty) {
  for (QAGR_Entry& rate : QAGR) {
    if (!(rate.HRS_PEN > 0)) continue;
    // 1.
    LOC.HORAS_REV = novelty.HRS_TOT - novelty.HRS_ASIG;
    // The novelty is fully assigned, so the remaining rates are left untouched.
    if (!(LOC.HORAS_REV > 0)) return;
    // 2. Pending hours never exceed the movement's hours, so these are positive.
    const double perHour = rate.VALOR / rate.HRS_LIQ;
    // 3.
    if (LOC.HORAS_REV < rate.HRS_PEN) {
      novelty.VALOR += perHour * LOC.HORAS_REV;
      novelty.HRS_ASIG += LOC.HORAS_REV;
      rate.HRS_PEN -= LOC.HORAS_REV;
    } else {
      novelty.VALOR += perHour * rate.HRS_PEN;
      novelty.HRS_ASIG += rate.HRS_PEN;
      // Equal hours also take this branch, so a rate used up exactly ends at a true 0 and not at a
      // rounding remainder.
      rate.HRS_PEN = 0;
    }
  }
}

// Returns true only after posting, and then the global concept stays on the code that received the
// value. When it returns false the concept's own code is in place.
bool Lq090Module::DISTRIBUIRASE() {
  // 1.
  if (GLO.TAB_C.Asociacion.blank()) {
    const ConceptVariables vars;
    // The concept's variable is only a fallback; an association already on the concept takes
    // precedence.
    GLO.TAB_C.Asociacion = vars.asRead("Asociacion", VariableKind::Plain, 1);
  }
  if (GLO.TAB_C.Asociacion.blank()) return false;
  // 2.
  distributionPosted = false;
  // The order by concept decides who is paid, because one concept takes the whole value. If the
  // codes are 0101 of type 1, 0205 of type 2 and 0300 of type 2, then 0205 receives it and 0300
  // nothing.
  LOC.FILTRADO = " SELECT * FROM ASE  WHERE  ASE.ASOCIACION = " + FNSQLFMT(GLO.TAB_C.Asociacion) +
                 " AND " + " ASE.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) + " ORDER BY ASE.CONCEPTO ";
  debug([&] { return LOC.FILTRADO; });
  std::vector<std::string> concepts;
  {
    static thread_local ASE_Table cursor;
    int rc = cursor.sql(LOC.FILTRADO);
    if (rc == data::kNoError)
      while ((rc = cursor.next()) == data::kNoError) concepts.push_back(cursor.CONCEPTO.raw());
    if (rc != data::kNoCurrentRecord) {
      statementRefused(" ERROR EN CONCEPTO " + conceptCode() + " O_PROMSAL ASE " +
                           std::to_string(data::errorCode()) + " " + rt::trim(data::fileError()) +
                           " " + rt::trim(LOC.FILTRADO),
                       boxOfRefusal());
      return false;
    }
  }
  // 3. The first association concept that is not of type 1 takes the value.
  const std::string ownCode = GLO.TAB_C.Concepto.raw();
  for (const std::string& code : concepts) {
    A_CPT.clear();
    A_CPT.CONCEPTO = code;
    const int rc = A_CPT.get(A_CPT.CPTLLAVE);
    if (rc != data::kNoError) {
      // A code absent from the concept table is passed over silently, while other read errors
      // leave a trace; either way the next code is tried.
      if (rc != data::kRecordNotFound) veks::traceReadError("LQ090", "CPT", rc);
      continue;
    }
    if (rt::trim(A_CPT.TIPO.raw()) == "1") continue;
    GLO.TAB_C.Concepto = code;
    // The loop never changes the value, so when it is not positive no later code can post either
    // and the method ends with false.
    if (!(GLO.W_VLR_LIQ > 0)) continue;
    distributionPosted = true;
    post();
    return true;
  }
  // Nothing posted here: the final posting is the concept's own, under its own code (the code of
  // the last association concept looked at would post the value under a concept it was not
  // distributed to).
  GLO.TAB_C.Concepto = ownCode;
  return false;
}

}  // namespace tobra::concepts::lq090_detail
