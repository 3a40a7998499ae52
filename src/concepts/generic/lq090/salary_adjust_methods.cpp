// LQ090's completion methods: what is still owed to complete the monthly basic salary (AJB), the
// salary of the hours paid in the month (AJS) or the legal minimum of the month (AJM), and the
// retroactive part of a salary raise (RETR) with the salary before the raise (CAMBIO_SALARIO).
#include <string>

#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/factor.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq090_detail {

using rt::numberText;

namespace {

const std::string& AC(const GRPTBC& tbc) { return tbc.text(F::AGRUP_CPT_AC); }

// A day as a commercial date: 31 counts as the 30th.
Day commercialEnd(Day d) { return rt::dayOf(d) > 30 ? d - 1 : d; }

}  // namespace

double Lq090Module::paidInRunAndEarlier(const std::string& grouping, int mode, Day from, Day to) {
  return veks::O_BASELQ(grouping, EMP.EMPLEADO, mode, GLO.WSUMAJU) +
         veks::O_SALPRO(grouping, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from, to, mode);
}

Outcome Lq090Module::base_AJB() {
  // 1-2. Nothing paid in the period: nothing to complete.
  w_vlrPago_d = paidInRunAndEarlier(AC(TBC), 0, GLO.F_INICIAL, GLO.F_FINAL);
  if (!(w_vlrPago_d > 0)) return Outcome::End;
  // 3-4.
  LOC.SALARIOMES = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
  W_VLR_d = LOC.SALARIOMES - w_vlrPago_d;
  debug([&] {
    return " LQ090 AJB Salario mes " + numberText(LOC.SALARIOMES) + " pagado " +
           numberText(w_vlrPago_d) + " complemento " + numberText(W_VLR_d);
  });
  if (!(W_VLR_d > 0)) {
    W_VLR_d = 0;
    return Outcome::End;
  }
  return Outcome::HandOn;
}

Outcome Lq090Module::base_AJS() {
  // 1.
  TBC.read(F::AGRUP_CPT_BH);
  if (TBC.blank(F::AGRUP_CPT_BH)) return Outcome::End;
  // 2-4. Over the month.
  w_vlrPago_d = paidInRunAndEarlier(AC(TBC), 0, GLO.F_I, GLO.F_F);
  w_HrsPago_d = paidInRunAndEarlier(TBC.text(F::AGRUP_CPT_BH), 1, GLO.F_I, GLO.F_F);
  if (!(w_vlrPago_d > 0) || !(w_HrsPago_d > 0)) return Outcome::End;
  // 5.
  LOC.SALARIOMES = GLO.W_SALH_ACT * w_HrsPago_d;
  W_VLR_d = LOC.SALARIOMES - w_vlrPago_d;
  debug([&] {
    return " LQ090 AJS Horas pagadas " + numberText(w_HrsPago_d) + " salario " +
           numberText(LOC.SALARIOMES) + " pagado " + numberText(w_vlrPago_d) + " complemento " +
           numberText(W_VLR_d);
  });
  if (!(W_VLR_d > 0)) {
    W_VLR_d = 0;
    return Outcome::End;
  }
  return Outcome::HandOn;
}

Outcome Lq090Module::base_AJM() {
  // 1. Exactly "S", as stored but for blanks: only the period that closes the month.
  TBC.read(F::AGRUP_CPT_BH);
  TBC.read(F::FINMES);
  if (TBC.trimmed(F::FINMES) == "S" && GLO.F_F != GLO.F_FINAL) {
    debug([&] { return " LQ090 AJM FinMes S: el periodo no cierra el mes"; });
    return Outcome::End;
  }
  // 2. A contract that expires in the month is settled elsewhere.
  const Day expiry = EMP.F_VCMT_CONTR;
  if (expiry > 0 && expiry >= GLO.F_I && expiry <= GLO.F_F) {
    debug([&] { return " LQ090 AJM contrato vence en el mes " + rt::dayText(expiry); });
    return Outcome::End;
  }
  // 3.
  w_vlrPago_d = paidInRunAndEarlier(AC(TBC), 0, GLO.F_I, GLO.F_F);
  w_HrsPago_d = TBC.blank(F::AGRUP_CPT_BH)
                    ? 0
                    : paidInRunAndEarlier(TBC.text(F::AGRUP_CPT_BH), 1, GLO.F_I, GLO.F_F);
  // 4. Back to ordinary hours.
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  if (Fact_d > 0) w_HrsPago_d = w_HrsPago_d / Fact_d;
  // 5. No hours paid: the days of the month the employee was with the company.
  if (!(w_HrsPago_d > 0)) {
    const Day hired = EMP.F_ANTIGUEDAD;
    if (hired < GLO.F_I || hired > GLO.F_F) {
      DiasLab_d = 30;
    } else if (commercialCalendar()) {
      // On the commercial calendar the month has 30 days whatever its length: a hire on 10
      // February has 21 days, as he would in any other month.
      DiasLab_d = veks::commercialStayDays(hired, GLO.F_F);
    } else {
      DiasLab_d = GLO.F_F - hired + 1;
      if (rt::dayOf(GLO.F_F) > 30) DiasLab_d -= 1;
    }
    w_HrsPago_d = DiasLab_d * TNM.HRS_DIA;
  }
  // 6.
  if (!divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return Outcome::End;
  LOC.MINIMO = rt::roundTo(VSY.SAL_MIN_LEGA / TNM.HORS_POR_MES * w_HrsPago_d, 1);
  // 7.
  W_VLR_d = LOC.MINIMO - w_vlrPago_d;
  if (!(W_VLR_d > 0)) W_VLR_d = 0;
  // 8. The completions already paid.
  w_MinPago_d = 0;
  TBC.read(F::CPTOPAGO);
  if (!TBC.blank(F::CPTOPAGO))
    w_MinPago_d = paidInRunAndEarlier(TBC.text(F::CPTOPAGO), 0, GLO.F_I, GLO.F_F);
  W_VLR_d = W_VLR_d - w_MinPago_d;
  debug([&] {
    return " LQ090 AJM Horas " + numberText(w_HrsPago_d) + " minimo " + numberText(LOC.MINIMO) +
           " pagado " + numberText(w_vlrPago_d) + " completado " + numberText(w_MinPago_d) +
           " complemento " + numberText(W_VLR_d);
  });
  // 9. More completed than owed: the excess goes back under CptDev, with the entry type switched;
  // the entry keeps that code and type for the rest of this concept's liquidation.
  if (!(W_VLR_d > 0) && refundUnderCptDev())
    debug([&] {
      return " LQ090 AJM devolucion " + numberText(W_VLR_d) + " bajo " + conceptCode();
    });
  // 10.
  return Outcome::HandOn;
}

void Lq090Module::CAMBIO_SALARIO() {
  // 1.
  LOC.SALARIOP = 0;
  LOC.SALARIOH = 0;
  LOC.FACTORHSL = 0;
  LOC.F_AUMENTO_ANT = 0;
  const double periodHours = TNM.DIAS_P * TNM.HRS_DIA;
  if (!divisible(periodHours, "TNM:DIAS_P x TNM:HRS_DIA")) return;
  // 2. A cursor of its own: the HSL buffer stays on the row in force.
  LOC.FILTRADO = " SELECT * FROM HSL  WHERE  HSL.EMPLEADO = " + veks::FNSQLFMT(EMP.EMPLEADO) +
                 " ORDER BY  HSL.F_AUMENTO ";
  static thread_local HSL_Table history;
  int rc = history.sql(LOC.FILTRADO);
  // 3. The last row dated before the raise wins.
  if (rc == data::kNoError) {
    while ((rc = history.next()) == data::kNoError) {
      if (history.F_AUMENTO >= EMP.F_ULT_SALAR) {
        rc = data::kNoCurrentRecord;
        break;
      }
      LOC.SALARIOP = history.SALARIO;
      LOC.SALARIOH = history.SALARIO / periodHours;
      LOC.F_AUMENTO_ANT = history.F_AUMENTO;
    }
  }
  if (rc != data::kNoCurrentRecord) {
    // A history that could not be read gives no salary before the raise: nothing is posted.
    statementRefused(" LQ090 ERROR EN HSL " + std::to_string(data::errorCode()) + " " +
                         rt::trim(data::fileError()) + " " + LOC.FILTRADO,
                     std::to_string(data::errorCode()) + " " + data::fileError());
    return;
  }
  // 4.
  if (LOC.SALARIOP != 0) LOC.W_F_CAMBIO = 1;
  debug([&] {
    return " LQ090 CAMBIO_SALARIO F_AUMENTO_ANT " + rt::dayText(LOC.F_AUMENTO_ANT) +
           " SALARIOP " + numberText(LOC.SALARIOP) + " SALARIOH " + numberText(LOC.SALARIOH);
  });
}

Outcome Lq090Module::base_RETR() {
  // 1.
  LOC.W_F_CAMBIO = GLO.W_F_CAMBIO;
  // 2. The last raise falls in the period.
  const Day raise = EMP.F_ULT_SALAR;
  if (raise < GLO.F_INICIAL || raise > GLO.F_FINAL) return Outcome::End;
  // 3. Without a salary row before the raise there is no earlier salary to compare with: the
  // whole daily salary would be paid as a difference, so there is no retroactive part.
  CAMBIO_SALARIO();
  if (guard.blocked()) return Outcome::End;
  if (!(LOC.SALARIOP > 0)) {
    debug([&] { return " LQ090 RETR sin salario anterior al aumento " + rt::dayText(raise); });
    return Outcome::End;
  }
  if (LOC.W_F_CAMBIO == 0) return Outcome::End;
  // 4. The daily difference.
  W_VLR_d = (GLO.W_SALH_ACT - LOC.SALARIOH) * TNM.HRS_DIA;
  if (!(W_VLR_d > 0)) {
    W_VLR_d = 0;
    return Outcome::End;
  }
  W_vlrDia_d = W_VLR_d;
  // 5. The paid span ends the day before the raise (the 30th for a 31st).
  const ConceptVariables vars;
  LOC.TIPO_CPT = rt::cut(vars.asRead("Tipo_Cpt"), 5);
  if (rt::isBlank(LOC.TIPO_CPT)) LOC.TIPO_CPT = "C";
  LOC.F_FINPAG = commercialEnd(raise - 1);
  // 6. Its start by the kind of accrual span.
  const int year = rt::toInt(rt::trim(GLO.ANO.raw()));
  const std::string kind = rt::upper(rt::trim(LOC.TIPO_CPT));
  if (kind == "C")
    LOC.F_INICORT = rt::date(1, 1, year);
  else if (kind == "S")
    LOC.F_INICORT = rt::date(rt::trim(GLO.MES.raw()) > "06" ? 7 : 1, 1, year);
  else if (kind == "V")
    LOC.F_INICORT =
        rt::date(rt::monthOf(EMP.F_ANTIGUEDAD), rt::dayOf(EMP.F_ANTIGUEDAD), year - 1);
  else
    LOC.F_INICORT = 0;
  // 7. Not before the seniority date.
  LOC.F_INIPAG = LOC.F_INICORT;
  if (LOC.F_INIPAG < EMP.F_ANTIGUEDAD) LOC.F_INIPAG = EMP.F_ANTIGUEDAD;
  if (!(LOC.F_INIPAG > 0)) {
    // Neither a start of the span nor a seniority date: no span to count days over.
    data::trace(" LQ090 RETR Concepto " + conceptCode() + " EMP:EMPLEADO " +
                rt::trim(EMP.EMPLEADO.raw()) + " sin fecha inicial del periodo retroactivo");
    return Outcome::End;
  }
  // 8. Commercial days of 30-day months, the stay the basic salary paid: a span to February's
  // last day counts February as 30 days (1 January to 28 February is 60 days, where the days of
  // the month as they stand would give 58 and leave two paid days without their difference), and
  // a span from a 31st counts that day as the 30th.
  LOC.DIAS = veks::commercialStayDays(LOC.F_INIPAG, LOC.F_FINPAG);
  // 9.
  W_VLR_d = W_vlrDia_d * LOC.DIAS;
  if (!(W_VLR_d > 0)) W_VLR_d = 0;
  debug([&] {
    return " LQ090 RETR Tipo_Cpt " + kind + " desde " + rt::dayText(LOC.F_INIPAG) + " hasta " +
           rt::dayText(LOC.F_FINPAG) + " dias " + std::to_string(LOC.DIAS) + " diferencia dia " +
           numberText(W_vlrDia_d) + " retroactivo " + numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

}  // namespace tobra::concepts::lq090_detail
