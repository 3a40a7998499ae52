// LQ007, the seniority premium: the procedure, O_PRIANT with the controls in order and the six
// formulas, the salary cap TOPE_SALARIAL and the posting step.
#include "concepts/premiums/lq007/lq007.h"

#include <string>

#include "concepts/common/integral_salary.h"
#include "concepts/common/reported_values.h"
#include "concepts/premiums/lq007/lq007_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/seniority.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"

namespace tobra::concepts {

namespace lq007_detail {

using rt::numberText;

// The reader is bound to the premium's own concept.
Lq007Module::Lq007Module() : vars(rt::trim(GLO.TAB_C.Concepto.raw())) {}

Day sameDayIn(Day d, int year) {
  const int month = rt::monthOf(d);
  const int day = rt::dayOf(d);
  const int last = rt::lastDayOfMonth(month, year);
  return rt::date(month, day < last ? day : last, year);
}

namespace {

// What the premium may change for the length of its call and gives back whatever way the call
// ends (a stop box answered "end the program" included): the run's seniority class, the run period
// (the cut dates of "TipCalPrm" "F") and the rate-table field of the concept entry (the
// hiring-date limits of the table switch blank it).
class RunValuesKept {
 public:
  RunValuesKept()
      : seniorityClass_(GLO.CLASE_ANTG.raw()),
        from_(GLO.F_INICIAL),
        to_(GLO.F_FINAL),
        table_(GLO.TAB_C.Tabla.raw()) {}
  ~RunValuesKept() {
    restorePeriod();
    GLO.CLASE_ANTG = seniorityClass_;
    GLO.TAB_C.Tabla = table_;
  }
  void restorePeriod() const {
    GLO.F_INICIAL = from_;
    GLO.F_FINAL = to_;
  }
  RunValuesKept(const RunValuesKept&) = delete;
  RunValuesKept& operator=(const RunValuesKept&) = delete;

 private:
  std::string seniorityClass_;  // LOC:TBLANTGO
  Day from_;                    // F_INICIAL$
  Day to_;                      // F_FINAL$
  std::string table_;
};

}  // namespace

void Lq007Module::run() {
  // 1. and 5.: the class and the period are saved here and put back on every exit.
  RunValuesKept kept;
  W_TANT_n = 0;
  GLO.W_VLR_LIQ = 0;
  // 2.
  W_REP_n = veks::O_NOVREP(GLO.TAB_C.Concepto.raw());
  // 3.-4.
  startFromCarriedAndReported(W_REP_n);
  // 6.
  if (W_REP_n < 1) O_PRIANT();
  // The period of the cut dates was only the anniversary's: it is put back before the posting,
  // so that the restriction layer and the movement see the run's own period.
  kept.restorePeriod();
  // 7.
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
  // 8. By `kept`.
}

void Lq007Module::O_PRIANT() {
  // 1.
  conper_n = 0;
  W_TANT_n = 0;
  wPagVac_n = 0;
  // 2.
  TBC.DEBUG = vars.byte("Debug");
  TBC.NPAG = vars.asRead("Npag");
  TBC.TIPCALPRM = vars.asRead("TipCalPrm");
  TBC.F_INICA = vars.whole("F_iniCA");
  TBC.F_FINCA = vars.whole("F_finCA");
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.RESTVAC = vars.asRead("RestVac");
  TBC.CTROLVAC = vars.asRead("CtrolVac");
  TBC.CTROLPAG = vars.asRead("CtrolPag");
  TBC.AGRUPPAG = vars.asRead("AgrupPag");
  // 3.
  if (rt::trim(TBC.CTROLVAC.raw()) == "S") {
    CTROLVAC();
    if (SEGUIR_n == 0) {
      debug([] { return " Concepto no Liquidado  por Ctrol de Vacaciones "; });
      return;
    }
  }
  // 4.
  if (rt::trim(TBC.CTROLPAG.raw()) == "S") {
    CTROLPAG();
    if (guard.blocked()) return;
    if (SEGUIR_n == 0) {
      debug([] { return " Concepto no Liquidado  por Pago realizado en el mes "; });
      return;
    }
  }
  // 5.
  if (TBC.NPAG.raw() == "S") {
    debug([&] { return " Concepto no Liquidado  por " + TBC.NPAG.str(); });
    return;
  }
  // 6.
  if (!VERCONDICIONADOR()) return;
  // 7.
  if (TBC.N_CON_PER > 0) conper_n = 1;
  // 8.
  TBC.TABLAANTG = vars.asRead("TablaAntg");
  if (!rt::isBlank(TBC.TABLAANTG.raw())) GLO.CLASE_ANTG = rt::left(TBC.TABLAANTG.raw(), 2);
  if (rt::isBlank(GLO.CLASE_ANTG.raw())) GLO.CLASE_ANTG = rt::left(GLO.TAB_C.Tabla.raw(), 2);
  if (rt::isBlank(GLO.CLASE_ANTG.raw())) {
    debug([] { return " No liquidado por Tabla de Antiguedad "; });
    return;
  }
  // 9.
  TBC.TIPO_CTL = vars.asRead("Tipo_ctl");
  TBC.PM2PS1 = vars.asRead("Pm2Ps1");
  TBC.PM2PS2 = vars.asRead("Pm2Ps2");
  TBC.FCTINT = vars.number("FctInt");
  TBC.PAGAVAC = vars.asRead("PagaVac");
  TBC.TOPESALARIAL = vars.number("TopeSalarial");
  // 10.
  if (!TOPE_SALARIAL()) return;
  // 11.
  if (rt::upper(TBC.TIPCALPRM.raw()) == "F") {
    GLO.F_INICIAL = TBC.F_INICA;
    GLO.F_FINAL = TBC.F_FINCA;
  }
  // 12.
  if (TBC.FCTINT <= 0) TBC.FCTINT = 100;
  // 13.
  if (TBC.PM2PS1.raw() == "S") {
    VERIFICAPAGOPRIMA();
    if (wPagVac_n == 0) return;
  }
  // 14.
  TBC.PM2PS3 = vars.asRead("Pm2Ps3");
  const std::string integralRule = vars.code("Pm2Ps3");
  const bool integral = earnsIntegralSalary();
  if (integralRule == "I") {
    if (!integral) {
      debug([] { return " no Liquidado por No Integral "; });
      return;
    }
  } else if (integralRule != "T") {
    if (integral) {
      debug([] { return " no Liquidado por Integral "; });
      return;
    }
  }
  // 15.
  TBC.PORFINGRESO = vars.asRead("PorFIngreso");
  F_TABLA = EMP.F_ANTIGUEDAD;
  if (vars.code("PorFIngreso") == "S") F_TABLA = EMP.F_INGRESO;
  // 16.
  TBC.TIPCLD = vars.asRead("TipCld");
  if (rt::isBlank(TBC.TIPCLD.raw())) TBC.TIPCLD = rt::left(NOM.CALENDARIO.raw(), 1);
  // 17.
  F_Ini = GLO.F_INICIAL;
  // 18. An employee without the table's date (0: no seniority or hiring date recorded) has no
  // anniversary to move the search to: the search starts at the period, as without "C", rather
  // than on a day and month made up from a missing date.
  if (TBC.PM2PS2.raw() == "C" && F_TABLA > 0) {
    F_Ini = sameDayIn(F_TABLA, rt::yearOf(GLO.F_INICIAL) - 1);
    debug([&] { return " Fecha Inicial Por Pm2Ps2 C " + rt::dayText(F_Ini); });
  }
  // 19.
  fact_d = veks::O_FACTOR(EMP.JORNADA.raw());
  // 20.
  VER_VAC();
  // 21.
  VERAUSENCIAS();
  if (guard.blocked()) return;
  CTL_PRIM();
  if (guard.blocked()) return;
  VERPORCE();
  TIPO_SAL();
  if (guard.blocked()) return;
  // 22.
  if (W_TANT_n <= 0) return;
  // 23.
  TBC.TP_PRIM = vars.asRead("Tp_Prim");
  if (rt::isBlank(TBC.TP_PRIM.raw())) TBC.TP_PRIM = TAG.TP_PRIM.raw();
  // 24.
  const double VAR = TAG.VAR_ANTG_01;
  const double F = TBC.FCTINT;
  const double S = w_Sal_Hr_d;
  const double H = TNM.HRS_DIA;
  const double P = Porc_d;
  const double B = wBaseT_d;
  const std::string type = rt::upper(rt::trim(TBC.TP_PRIM.raw()));
  double amount = 0;
  if (type == "V") {
    amount = VAR * F / 100;
  } else if (type == "P") {
    amount = (F / 100) * ((VAR / 100) * (S * P));
  } else if (type == "D") {
    amount = S * H * VAR * F / 100;
  } else if (type == "T") {
    amount = (F / 100) * (S * B);
  } else if (type == "E") {
    amount = (F / 100) * (VAR * B);
  } else if (type == "A") {
    amount = S * H * VAR * F / 100 * P;
  }
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + amount;
  // 25.
  debug([&] {
    return " Valor Liquidado " + numberText(GLO.W_VLR_LIQ) + " TAG:VAR_ANTG_01 " +
           numberText(VAR) + " w_Sal_Hr$ " + numberText(S) + " Porc$ " + numberText(P) +
           " wBaseT$ " + numberText(B) + " FctInt " + numberText(F) + " Tp_Prim " + type;
  });
}

bool Lq007Module::TOPE_SALARIAL() {
  // 1.
  if (TBC.TOPESALARIAL <= 0) return true;
  // 2.
  fact_d = veks::O_FACTOR(EMP.JORNADA.raw());
  SALARIOMES = GLO.W_SALH_ACT * TNM.HORS_POR_MES * fact_d;
  // 3.
  if (SALARIOMES > TBC.TOPESALARIAL) {
    debug([&] {
      return " FIN TOPE_SALARIAL LOC:SALARIOMES " + numberText(SALARIOMES) + " TopeSalarial " +
             numberText(TBC.TOPESALARIAL);
    });
    return false;
  }
  return true;
}

void Lq007Module::MVTLIQ() {
  // Nothing is posted from a calculation that met a failed read, a refused statement or a
  // divisor of 0.
  if (!guard.mayPost()) return;
  concepts::MVTLIQ();
}

}  // namespace lq007_detail

void LQ007() {
  lq007_detail::Lq007Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
