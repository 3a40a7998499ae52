// The adjustments of an employee after the concept loop: the basic-salary tolerance adjustment
// (a rounding difference of the basic salary against the period salary, or of the hours
// against the period hours, is posted under an adjustment concept) and the distribution by
// salary history (the grouping's movements of the employee compared with the legal minimum of
// the period).
#include <cmath>
#include <string>

#include "concepts/common/legal_minimum.h"
#include "frame/run_context.h"
#include "platform/data/errors.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/rounding.h"
#include "platform/veks/salary.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"

namespace tobra::frame {

namespace {

using rt::numberText;
using veks::FNSQLFMT;

// Tolerances of the basic-salary adjustment: both bounds of each window belong to it.
constexpr double kValueTolerance = 5;
constexpr double kHoursTolerance = 0.05;

std::string parameter(const char* name) {
  return rt::trim(veks::VARCPTGEN(VSY.CPTO_PARM, "No", "No", name, 0));
}

// Whether `difference` (a target less what was paid) is a rounding difference to absorb: not
// nothing, and within the tolerance, bounds included. Compared to the cent, so that a window's
// bound is not lost to the binary form of the amounts.
bool withinTolerance(double difference, double tolerance) {
  const double d = rt::roundTo(difference, 0.01);
  return d != 0 && std::fabs(d) <= tolerance + 1e-9;
}

}  // namespace

void RunContext::CONTROL_AJUSTEBASICO() {
  // 1-2.
  if (VSY.CPTO_PARM.blank()) return;
  const std::string mode = rt::upper(parameter("Lq:CtrAjustBasico"));
  if (mode != "A" && mode != "H" && mode != "V") return;
  // 3.
  const bool debug =
      rt::toInt(veks::LEERVSV("Grab:DebugDif", "Visualizar Diferencias en redondeo", "Numerica", 0)) != 0;
  // 4.
  const std::string cptH = rt::left(parameter("Lq:CptAjBasH"), 4);
  const std::string cptV = rt::left(parameter("Lq:CptAjBasV"), 4);
  const std::string agrH = parameter("Lq:AgrCptHrs");
  const std::string agrV = parameter("Lq:AgrCptVlr");
  const bool hours = mode == "A" || mode == "H";
  const bool value = mode == "A" || mode == "V";
  if ((hours && (cptH.empty() || agrH.empty())) || (value && (cptV.empty() || agrV.empty()))) {
    if (debug)
      data::trace(" control_ajusteBasico PARA EMPLEADO " + EMP.EMPLEADO.trim() +
                  " no realizado revise variables " +
                  " Lq:CptAjBasH, Lq:CptAjBasV, Lq:AgrCptHrs, Lq:AgrCptVlr del concepto VSY:CPTO_PARM " +
                  VSY.CPTO_PARM.trim());
    return;
  }
  // 5.
  if (debug) {
    data::trace("");
    data::trace(" INICIA control_ajusteBasico PARA EMPLEADO " + EMP.EMPLEADO.trim() +
                " concepto VSY:CPTO_PARM " + VSY.CPTO_PARM.trim());
  }
  // A grouping sum that could not be read adjusts nothing: the difference would be made up.
  auto sum = [&](const std::string& grouping, std::int32_t kind, bool& read) {
    const std::uint64_t before = veks::readFailures();
    const double v = veks::O_BASELQ(grouping, EMP.EMPLEADO, kind, GLO.WSUMAJU);
    read = veks::readFailures() == before && std::isfinite(v);
    return read ? v : 0.0;
  };
  auto notRead = [&](const std::string& grouping) {
    data::trace(" control_ajusteBasico PARA EMPLEADO " + EMP.EMPLEADO.trim() +
                " no realizado: no se pudo leer la agrupacion " + grouping);
  };
  // 6.
  double blocking = 0;
  bool blockingRead = true;
  const std::string agrNo = parameter("Lq:AgrNoAjVlr");
  if (!agrNo.empty()) blocking = sum(agrNo, 0, blockingRead);
  if (debug) data::trace(" w_BasNAj$ " + numberText(blocking));
  // 7.
  GLO.W_HRS_LIQ = 0;
  GLO.W_VLR_LIQ = 0;
  // 8. The value of the grouping against the period salary.
  if (!agrV.empty()) {
    bool read = true;
    const double v = sum(agrV, 0, read);
    const double difference = LOC.BASPER - v;
    if (debug)
      data::trace(" Lq:BasPer " + numberText(LOC.BASPER) + " ToleVlr$ " +
                  numberText(kValueTolerance) + " MinBasPer$ " +
                  numberText(LOC.BASPER - kValueTolerance) + " MaxBasPer$ " +
                  numberText(LOC.BASPER + kValueTolerance) + " w_BasPer$ " + numberText(v));
    if (!read || !blockingRead) {
      notRead(!read ? agrV : agrNo);
    } else if (blocking <= 0 && withinTolerance(difference, kValueTolerance)) {
      if (cptV.empty()) {
        data::trace(" control_ajusteBasico PARA EMPLEADO " + EMP.EMPLEADO.trim() +
                    " no realizado: Lq:CptAjBasV sin concepto");
      } else {
        if (debug)
          data::trace(" ANTES DE O_MVTLIQ DifBasPer$ " + numberText(difference) + " " + cptV);
        postBasicAdjustment(cptV, v);
      }
    }
  }
  // 9. The hours of the liquidation against the period hours. The hours compared are those the
  // employee's liquidation posted under "Lq:AgrCptHrs" in this run: the hours accumulated in
  // GLO:NVNHORAS are kept by the host outside this library and nothing in the engine fills them
  // (the global would always be 0, and the adjustment could never post). GLO:NVNHORAS is still
  // traced and cleared at the end.
  if (!agrH.empty()) {
    bool read = true;
    const double h = sum(agrH, 1, read);
    const double difference = LOC.HRSPER - h;
    if (debug)
      data::trace(" Lq:HrsPer " + numberText(LOC.HRSPER) + " ToleHrs$ " +
                  numberText(kHoursTolerance) + " MinHrsPer$ " +
                  numberText(LOC.HRSPER - kHoursTolerance) + " MaxHrsPer$ " +
                  numberText(LOC.HRSPER + kHoursTolerance) + " w_HrsPer$ " + numberText(h) +
                  " GLO:NVNHORAS " + numberText(GLO.NVNHORAS) + " w_Base_HrsPer$ " +
                  numberText(h));
    if (!read) {
      notRead(agrH);
    } else if (withinTolerance(difference, kHoursTolerance)) {
      if (cptH.empty()) {
        data::trace(" control_ajusteBasico PARA EMPLEADO " + EMP.EMPLEADO.trim() +
                    " no realizado: Lq:CptAjBasH sin concepto");
      } else {
        if (debug)
          data::trace(" ANTES DE O_MVTLIQ DifHrsPer$ " + numberText(difference) + " " + cptH);
        postOutsideLoop(cptH, 0, rt::roundTo(difference, 0.01), false);  // to the hundredth
      }
    }
  }
  // 10.
  GLO.NVNHORAS = 0;
  GLO.W_HRS_LIQ = 0;
  GLO.W_VLR_LIQ = 0;
}

// The value adjustment of the basic salary, once the difference of the period salary against
// the grouping's value `paid` is within the tolerance. Where the adjustment concept keeps cents
// (its rounding code leaves 0.01 as it is: "T", or a code that rounds nothing) the difference is
// posted to the cent: the amounts compared are sums of binary doubles, and a value that is not a
// whole cent would be a tail of their arithmetic, not money. Where the concept rounds (to the
// peso, "S" as the run's "Liq:Redondeo"), the difference to the cent could not be posted as it
// is (2.50 would post 3 one time, -0.50 would post -1 the next), so the adjustment is the period
// salary rounded as the concept rounds less what was paid: a salary of 875,457.50 paid 875,455
// gets 875,458 - 875,455 = 3, and a half-month of 875,452.50 paid 875,453 gets 875,453 -
// 875,453 = 0, nothing. A rounding down never takes the basic salary below the period salary of
// an employee paid the legal minimum for the period or less (a code that drops the fraction
// would make that half-month 875,452 and its month a peso under the minimum): then nothing is
// posted, with a trace row.
void RunContext::postBasicAdjustment(const std::string& code, double paid) {
  const std::string rounding = roundingCodeOf(code);
  auto round = [&](double amount) {
    return veks::roundByCode(amount, rounding, veks::RoundingTable::Movement);
  };
  const bool keepsCents = round(0.01) == 0.01;
  const double adjustment = keepsCents ? rt::roundTo(LOC.BASPER - paid, 0.01)
                                       : round(rt::roundTo(round(LOC.BASPER) - paid, 0.01));
  auto notDone = [&](const std::string& why) {
    data::trace(" control_ajusteBasico PARA EMPLEADO " + EMP.EMPLEADO.trim() +
                " no realizado: " + why);
  };
  if (adjustment == 0) return;
  if (!withinTolerance(adjustment, kValueTolerance)) {
    notDone("el ajuste " + numberText(adjustment) + " con el redondeo '" + rt::trim(rounding) +
            "' del concepto " + code + " pasa la tolerancia de " + numberText(kValueTolerance));
    return;
  }
  const double adjusted = rt::roundTo(paid + adjustment, 0.01);
  if (adjusted < rt::roundTo(LOC.BASPER, 0.01)) {
    const double periodMinimum = rt::finiteOrZero(
        concepts::legalMinimumSalary(GLO.ANO.trim()) / TNM.HORS_POR_MES * LOC.HRSPER);
    if (adjusted < rt::roundTo(periodMinimum, 0.01)) {
      notDone("el basico ajustado " + numberText(adjusted) + " con el redondeo '" +
              rt::trim(rounding) + "' del concepto " + code +
              " quedaria por debajo del salario del periodo " + numberText(LOC.BASPER) +
              " y del minimo legal del periodo " + numberText(periodMinimum));
      return;
    }
  }
  postOutsideLoop(code, adjustment, 0, false);
}

// The distribution by salary history. The redistribution itself (removing the grouping's
// movements and writing them again in proportion to an amount) is not done: its amount is not
// settled, so the step stops before it with a trace row and removes nothing.
void RunContext::DISTRIBUIRHSL() {
  // 1-2.
  if (GLO.IND_CONVENIO == 1) return;
  double total = 0;
  LOC.QDIST.free();
  // 3.
  const std::string setting = rt::code(LOC.DISTRIBUIRHSL.raw());
  if (setting.empty() || setting == "N") return;
  struct Done {
    RunContext& ctx;
    ~Done() { ctx.LOC.QDIST.free(); }  // 13. every way out empties the queue
  } done{*this};
  // 4-5.
  const std::string cpt = rt::trim(veks::VARCPTGEN(VSY.CPTO_BAS, "No", "No", "Cptdistribuirhsl", 0));
  const std::string agr = rt::trim(veks::VARCPTGEN(VSY.CPTO_BAS, "No", "No", "Agrdistribuirhsl", 0));
  const std::string variables = " Cptdistribuirhsl " + cpt + " Agrdistribuirhsl " + agr;
  data::trace(" distribuirhsl EN EL CONCEPTO VSY:CPTO_BAS " + VSY.CPTO_BAS.trim() +
              " VERIFICA LAS VARIABLES " + variables + " O EN VSY:SAL_MIN_LEGA " +
              numberText(VSY.SAL_MIN_LEGA));
  if (cpt.empty() || agr.empty() || !(VSY.SAL_MIN_LEGA > 0)) {
    data::trace(VSY.CPTO_BAS.trim() + " EN EL CONCEPTO VSY:CPTO_BAS " + " NO EXISTEN LAS VARIABLES " +
                variables + " VSY:SAL_MIN_LEGA " + numberText(VSY.SAL_MIN_LEGA));
    return;
  }
  // 6. The legal minimum per hour of the payroll type times the hours of the period.
  const double minimum = rt::finiteOrZero(TNM.DIAS_P * TNM.HRS_DIA *
                                          rt::safeDiv(VSY.SAL_MIN_LEGA, TNM.HORS_POR_MES));
  // 7. The grouping's open movements of the employee in the run's period.
  const std::string statement =
      " SELECT * FROM MLQ  WHERE  MLQ.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) + " AND " +
      " MLQ.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) + " AND " + " MLQ.CLASE_NOM = " +
      FNSQLFMT(GLO.CLASE_NOM) + " AND " + " MLQ.ANO = " + FNSQLFMT(GLO.ANO) + " AND " +
      " MLQ.MES = " + FNSQLFMT(GLO.MES) + " AND " + " MLQ.PERIODO = " + FNSQLFMT(GLO.PRD) +
      " AND " + " MLQ.CONCEPTO IN (SELECT CAD.CONCEPTO FROM CAD WHERE CAD.AGRUPACION = " +
      FNSQLFMT(agr) + ")" + openMovementTail() + " AND " + " MLQ.ESTADO = " + FNSQLFMT("");
  LOC.FILTRADO = statement;
  // The run's own instance: the movement buffer is the procedures'.
  static thread_local MLQ_Table mlq;
  if (!send(mlq, statement)) {
    data::trace(" distribuirhsl EMPLEADO " + EMP.EMPLEADO.trim() +
                " NO SE PUDIERON LEER LOS MOVIMIENTOS - no se distribuye");
    return;
  }
  // 8.
  if (LOC.ALIAS_n != 1) {
    int rc;
    while ((rc = mlq.next()) == 0) {
      total += mlq.VALOR;
      LOC.QDIST.CONCEPTO = mlq.CONCEPTO.trim();
      if (LOC.QDIST.getKey(&QDIST_Entry::CONCEPTO) == 0) {
        LOC.QDIST.HORAS += mlq.HORAS;
        LOC.QDIST.VALOR += mlq.VALOR;
        LOC.QDIST.put();
      } else {
        LOC.QDIST.clearBuffer();
        LOC.QDIST.CONCEPTO = mlq.CONCEPTO.trim();
        LOC.QDIST.HORAS = mlq.HORAS;
        LOC.QDIST.VALOR = mlq.VALOR;
        LOC.QDIST.addSorted(&QDIST_Entry::CONCEPTO);
      }
    }
    if (rc != data::kNoCurrentRecord) {
      ERROR_SQL();
      data::trace(" distribuirhsl EMPLEADO " + EMP.EMPLEADO.trim() +
                  " NO SE PUDIERON LEER LOS MOVIMIENTOS - no se distribuye");
      return;
    }
  }
  data::trace(" el valor a distribuir " + numberText(total) + " DE LA CONSULTA " + statement);
  // 9.
  if (total <= 0) {
    data::trace(agr + " PARA ESTA AGRUPACION Agrdistribuirhsl " + " EN EL CONCEPTO VSY:CPTO_BAS " +
                VSY.CPTO_BAS.trim() + " NO HAY VALORES PARA DISTRIBUIR ");
    return;
  }
  // 10.
  if (total <= minimum) {
    data::trace(" el valor a distribuir " + numberText(total) + " ES MENOR QUE EL MINIMO LEGAL " +
                numberText(minimum) + " de esta consulta " + statement);
    return;
  }
  // 11.
  HSL.clear();
  if (veks::O_CNSHSL() != 0) {
    HSL.clear();
    return;
  }
  // 12. No redistribution: nothing is removed and nothing written.
  data::trace(" distribuirhsl EMPLEADO " + EMP.EMPLEADO.trim() + " TOTAL " + numberText(total) +
              " MINIMO DEL PERIODO " + numberText(minimum) + " HSL:SALARIO " +
              numberText(HSL.SALARIO) + " NO SE REALIZO LA REDISTRIBUCION");
}

}  // namespace tobra::frame
