// LQ090's period methods: the monthly salary plus the grouping's value of the previous calendar
// two-month period, over a factor, times the seniority-table value (BDM); the run's value times
// the days paid (IBCM); and the part of the run's value above a limit in tax value units (DIFM).
#include <cstdio>
#include <string>

#include "concepts/common/statement_failure.h"
#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/seniority.h"
#include "platform/data/tables/settings.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/seniority.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq090_detail {

using rt::numberText;

namespace {

const std::string& AC(const GRPTBC& tbc) { return tbc.text(F::AGRUP_CPT_AC); }

// The first month of the two-month period before the one `month` (1 to 12) belongs to, counted
// from January of the same year (0 or less: of the year before).
int firstMonthBefore(int month) { return month - (month - 1) % 2 - 2; }

std::string twoDigits(int month) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", month);
  return text;
}

}  // namespace

Outcome Lq090Module::base_BDM() {
  // 1.
  TBC.read(F::FACTORD);
  if (!(TBC.number(F::FACTORD) > 0)) TBC.setNumber(F::FACTORD, 30);
  // 2.
  LOC.SALARIOMES = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
  w_vlrPago_d = LOC.SALARIOMES;
  // 3.
  TBC.read(F::TABLAANTG);
  if (!TBC.blank(F::TABLAANTG)) GLO.CLASE_ANTG = TBC.text(F::TABLAANTG);
  // 4.
  ACUMULADOS_MEX();
  // 5-6.
  const Day reference = GLO.F_FINAL;
  const Day seniorityDate = EMP.F_ANTIGUEDAD;
  if (GLO.CLASE_ANTG.blank()) return Outcome::End;
  // 7. Without a row the buffer is cleared and the table value is 0.
  veks::O_TBANTG(reference, seniorityDate,
                 static_cast<std::int32_t>(rt::truncWhole(TBC.number(F::DIAS_ANTG))));
  TBC.setNumber(F::TABLAINT, TAG.VAR_ANTG_01);
  // 8. The factor is positive here.
  W_VLR_d = (w_vlrPago_d + W_vlrACU_d) / TBC.number(F::FACTORD) * TBC.number(F::TABLAINT);
  debug([&] {
    return " LQ090 BDM Salario " + numberText(w_vlrPago_d) + " Acumulado " +
           numberText(W_vlrACU_d) + " Factor " + numberText(TBC.number(F::FACTORD)) +
           " Tabla " + numberText(TBC.number(F::TABLAINT)) + " Base " + numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

void Lq090Module::ACUMULADOS_MEX() {
  // 1-2.
  W_vlrACU_d = 0;
  const std::string monthText = rt::trim(GLO.MES.raw());
  const int month = static_cast<int>(rt::truncWhole(rt::toNumber(monthText)));
  if (month >= 1 && month <= 12 && monthText.size() <= 2) {
    const std::string year = rt::trim(GLO.ANO.raw());
    const int first = firstMonthBefore(month);
    if (first <= 0) {
      const std::string before = std::to_string(static_cast<long long>(rt::toNumber(year)) - 1);
      LOC.PERINI = before + "11";
      LOC.PERFIN = before + "12";
    } else {
      LOC.PERINI = year + twoDigits(first);
      LOC.PERFIN = year + twoDigits(first + 1);
    }
  }
  debug([&] {
    return " LQ090 BDM Mes " + monthText + " Bimestre " + LOC.PERINI + " a " + LOC.PERFIN;
  });
  // 3-4.
  FchIniMes_d = 999999;
  FchFinMes_d = 0;
  if (GLO.QCPR.records() > 0)
    CPRCOLA();
  else
    CPRARCHIV();
  // 5.
  W_vlrACU_d = veks::O_SALPRO(AC(TBC), EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, FchIniMes_d,
                              FchFinMes_d, 0);
  debug([&] {
    return " LQ090 BDM Periodos " + rt::formatDate(FchIniMes_d, "@D12") + " a " +
           rt::formatDate(FchFinMes_d, "@D12") + " Acumulado " + numberText(W_vlrACU_d);
  });
}

void Lq090Module::CPRARCHIV() {
  using veks::FNSQLFMT;
  // The operator that joins the year and the month comes from the host: only the concatenation
  // operator of the database is pasted into the statement, so no other text reaches it. "+" is
  // the same concatenation on the server the statements were written for; the database here
  // reads it as a sum, so "||" is sent for either.
  const std::string join = rt::trim(GLO.DRIVERPEGAR.raw());
  if (join != "||" && join != "+") {
    // No statement: the two months cannot be read, and the concept is not posted on a value
    // that lacks them.
    guard.block("GLO:DRIVERPEGAR " + join + " no es un operador de concatenacion: CPR no leido");
    return;
  }
  LOC.FILTRADO = "SELECT * FROM CPR WHERE CPR.TIPO_NOM = " + FNSQLFMT(EMP.TIPO_NOM) + " AND " +
                 "CPR.CLASE_NOM = " + FNSQLFMT(EMP.CLASE_NOM) + " AND " +
                 "CPR.TIPOPERIODO IN (" + FNSQLFMT("") + "," + FNSQLFMT("N") + ") AND " +
                 "CPR.ANO || CPR.MES >= " + FNSQLFMT(LOC.PERINI) + " AND " +
                 "CPR.ANO || CPR.MES <= " + FNSQLFMT(LOC.PERFIN) + " " + "ORDER BY CPR.F_INI";
  debug([&] { return " LQ090 BDM " + LOC.FILTRADO; });
  static thread_local CPR_Table cursor;  // the CPR buffer of the run's period is not moved
  if (cursor.sql(rt::trim(LOC.FILTRADO)) != data::kNoError) {
    statementRefused(" ERROR EN CONCEPTO " + conceptCode() + " CPRARCHIV CPR " +
                         std::to_string(data::errorCode()) + " " + rt::trim(data::fileError()) +
                         " " + rt::trim(LOC.FILTRADO),
                     data::errorText() + " CPR " + data::fileError());
    return;
  }
  while (rowCame(cursor.next(), "CPR", guard)) {
    if (cursor.F_INI < FchIniMes_d) FchIniMes_d = cursor.F_INI;
    if (cursor.F_FIN > FchFinMes_d) FchFinMes_d = cursor.F_FIN;
    debug([&] {
      return " LQ090 BDM Periodo " + rt::trim(cursor.ANO.raw()) + rt::trim(cursor.MES.raw()) +
             rt::trim(cursor.PERIODO.raw()) + " " + rt::formatDate(cursor.F_INI, "@D12") + " " +
             rt::formatDate(cursor.F_FIN, "@D12");
    });
  }
}

void Lq090Module::CPRCOLA() {
  const std::string type = rt::upper(rt::trim(EMP.TIPO_NOM.raw()));
  const std::string cls = rt::upper(rt::trim(EMP.CLASE_NOM.raw()));
  for (std::size_t n = 1; n <= GLO.QCPR.records(); ++n) {
    GLO.QCPR.get(n);
    const QCPR_Entry& e = GLO.QCPR.buffer();
    if (rt::upper(rt::trim(e.TIPO.raw())) != type || rt::upper(rt::trim(e.CLASE.raw())) != cls)
      continue;
    const std::string period = e.ANO.raw() + e.MES.raw();
    if (period < LOC.PERINI || period > LOC.PERFIN) continue;
    if (!rt::trim(e.TIPOPERIODO.raw()).empty()) continue;
    if (e.F_Ini < FchIniMes_d) FchIniMes_d = e.F_Ini;
    if (e.F_Fin > FchFinMes_d) FchFinMes_d = e.F_Fin;
  }
}

Outcome Lq090Module::base_IBCM() {
  // 1-2. Under "V" the reported hours are already in GLO:W_HRS_LIQ.
  w_vlrPago_d = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (TBC.code(F::RESPETARNVN) == "V")
    w_HrsPago_d = GLO.W_HRS_LIQ;
  else
    w_HrsPago_d = veks::O_BASELQ(TBC.text(F::AGRUP_CPT_BH), EMP.EMPLEADO, 1, GLO.WSUMAJU);
  // 3.
  if (!(w_HrsPago_d > 0)) return Outcome::End;
  // 4. A payroll type without hours a day has no days paid.
  if (!divisible(TNM.HRS_DIA, "TNM:HRS_DIA")) return Outcome::End;
  w_DiasPago_d = w_HrsPago_d / TNM.HRS_DIA;
  // 5.
  W_VLR_d = w_vlrPago_d * w_DiasPago_d;
  debug([&] {
    return " LQ090 IBCM Valor " + numberText(w_vlrPago_d) + " Horas " + numberText(w_HrsPago_d) +
           " Dias " + numberText(w_DiasPago_d) + " Base " + numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_DIFM() {
  // 1.
  TBC.read(F::TOPE, "Tope", Scale::Hundredths);
  if (!(TBC.number(F::TOPE) > 0)) TBC.setNumber(F::TOPE, 3);
  // 2-3.
  if (!yearUvt()) return Outcome::End;
  TBC.setNumber(F::TOPE, TBC.number(F::TOPE) * TBC.number(F::VLRUVT));
  // 4-5.
  w_vlrPago_d = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  W_VLR_d = 0;
  if (w_vlrPago_d > TBC.number(F::TOPE)) W_VLR_d = w_vlrPago_d - TBC.number(F::TOPE);
  debug([&] {
    return " LQ090 DIFM Valor " + numberText(w_vlrPago_d) + " Tope " +
           numberText(TBC.number(F::TOPE)) + " Base " + numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

}  // namespace tobra::concepts::lq090_detail
