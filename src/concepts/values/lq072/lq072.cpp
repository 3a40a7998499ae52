// LQ072, hours by factor with replacement pay.
//
// Each novelty of the concept, its hours less the absence, incapacity and vacation time of its
// own day, is paid at the hourly salary of its side of a salary change times the concept's
// factor; a novelty reported with a value adds that value as it stands. When the employee
// replaces another in the period (a REE row that overlaps it), every novelty on a day of a
// replacement also earns the difference between that replacement's hourly rate (its monthly
// salary over the payroll type's hours a month) and the employee's own, at the factor; the
// differences are posted together under the concept "Campo_1". The procedure takes no reported
// or carried-in value and has no period gate.
#include "concepts/values/lq072/lq072.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/replacements.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/absences.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts {

namespace {

using rt::Day;
using rt::Text;

class Lq072Module {
 public:
  void run();

 private:
  // The replacement rows of the employee, from his first one in key order. With `day` 0: the
  // last row that overlaps the period gives the window and the rate (WHAYREE# 1 when there is
  // one). With a day: the last row whose window holds that day gives them; false when none does.
  bool BUSCARREEPRD(Day day = 0);
  void PAGARHRSFCT();
  void BUSCARAUS();
  void PAGARAJUREE();
  void LIQHRSFCT();
  void MVTLIQ() {
    if (guard.mayPost()) concepts::MVTLIQ();
  }

  struct {
    Text<4> CAMPO_1;  // "Campo_1": the concept of the replacement difference; blank: not posted
  } TBC;
  ConceptVariables vars;
  PostingGuard guard{"LQ072"};

  // The replacement search.
  std::int32_t WHAYREE_n = 0;  // 1: a replacement row overlaps the period
  double WHORREE_d = 0;        // the replacement's hourly rate
  double WVLRAJU_d = 0;        // the sum of the differences
  Day WFCHINI_n = 0;           // the window of the replacement row of WHORREE$
  Day WFCHFIN_n = 0;

  // The novelties.
  double valuedHours_ = 0;     // hours of the novelties reported with a value
  double values_ = 0;          // their values
  double hoursNoChange_ = 0;   // hours of the novelties without a salary change
  double absenceHours_ = 0;    // the day's absence hours, incapacity and vacation days
  double incapacityDays_ = 0;
  double vacationDays_ = 0;
  double difference_ = 0;      // the novelty's replacement difference
  bool anyOfConcept_ = false;  // the concept has a novelty
  TBN_Entry lastOfConcept_;    // its last novelty, as BUSCARAUS left it
  bool noRateTraced_ = false;  // the missing hours a month of the replacement rate traced
};

void Lq072Module::run() {
  // 1.-2. The replacement rows of the employee from his first one.
  BUSCARREEPRD();
  // 3.
  PAGARHRSFCT();
  // 4. The replacement difference under its own concept. The entry keeps that concept code to
  // the end of the call; the driver loads the next concept's entry afresh.
  TBC.CAMPO_1 = vars.asRead("Campo_1");
  if (WVLRAJU_d > 0 && !TBC.CAMPO_1.blank()) {
    GLO.W_VLR_LIQ = WVLRAJU_d;
    GLO.W_HRS_LIQ = 0;
    GLO.TAB_C.Concepto = TBC.CAMPO_1.raw();
    if (GLO.W_VLR_LIQ > 0) MVTLIQ();
  }
}

bool Lq072Module::BUSCARREEPRD(Day day) {
  // 1. The employee's rows, in key order (first day). Read by the employee's code rather than
  // from a position in the key: one statement of the same form for every employee, which a
  // server answers for several employees at once.
  int rc = REE.sql("SELECT * FROM REE  WHERE  REE.EMPLEADO = " + veks::FNSQLFMT(EMP.EMPLEADO.raw()) +
                   " ORDER BY REE.F_INI");
  // 2. The last row that overlaps the period (or holds the day) gives the window and the rate.
  // A row that starts after the period (or the day) ends the search without taking the window:
  // it covers no novelty of the period (of that day).
  const Day from = day != 0 ? day : GLO.F_INICIAL;
  const Day to = day != 0 ? day : GLO.F_FINAL;
  bool found = false;
  while (rc == data::kNoError) {
    rc = REE.next();
    if (rc != data::kNoError) break;
    if (REE.EMPLEADO != EMP.EMPLEADO) break;
    if (REE.F_INI > to) break;
    if (REE.F_FIN >= from) {
      // The replacement's hourly rate is its monthly salary over the payroll type's hours a
      // month: without them there is no rate, and no replacement difference is paid (one
      // trace row). The employee's own hours by factor do not need that divisor and are still
      // posted.
      if (!(TNM.HORS_POR_MES > 0) || !rt::isFiniteNumber(TNM.HORS_POR_MES)) {
        if (!noRateTraced_)
          data::trace(" LQ072 EMP:EMPLEADO " + rt::trim(EMP.EMPLEADO.raw()) + " Concepto " +
                      rt::trim(GLO.TAB_C.Concepto.raw()) +
                      " TNM:HORS_POR_MES en 0: no se paga la diferencia del reemplazo");
        noRateTraced_ = true;
        break;
      }
      WFCHINI_n = REE.F_INI;
      WFCHFIN_n = REE.F_FIN;
      WHORREE_d = REE.SAL_MES / TNM.HORS_POR_MES;
      WHAYREE_n = 1;
      found = true;
    }
  }
  if (rc != data::kNoError && rc != data::kNoCurrentRecord && rc != data::kRecordNotFound)
    veks::traceReadError("LQ072", "REE", rc);  // a failed read: nothing is posted
  return found;
}

void Lq072Module::PAGARHRSFCT() {
  // 1.
  valuedHours_ = values_ = hoursNoChange_ = 0;
  GLO.W_HRS_BASA = 0;
  GLO.W_HRS_BASD = 0;
  if (GLO.N_NVN < 1) return;
  const std::string conceptCode = GLO.TAB_C.Concepto.raw();
  GLO.TAB_N.clearBuffer();
  GLO.TAB_N.CONCEPTO = conceptCode;
  if (GLO.TAB_N.getKey(&TBN_Entry::CONCEPTO) != 0) return;
  // 2. The reference of the movement: the concept's first novelty's.
  GLO.TBW.N_Prestamo = GLO.TAB_N.N_PRESTAMO.raw();
  GLO.TBW.Cuota_P = GLO.TAB_N.CUOTA_P.raw();
  GLO.TBW.Cpto_Asoc = GLO.TAB_N.CPTO_ASOC.raw();
  // 3. The concept's novelties stand together in the table, in concept order.
  for (std::size_t pos = GLO.TAB_N.pointer();
       pos <= GLO.TAB_N.records() && GLO.TAB_N.get(pos) == 0 &&
       GLO.TAB_N.CONCEPTO == conceptCode;
       ++pos) {
    BUSCARAUS();
    TBN_Entry& n = GLO.TAB_N.buffer();
    anyOfConcept_ = true;
    lastOfConcept_ = n;
    if (n.VALOR > 0) {
      valuedHours_ += n.HORAS;
      values_ += n.VALOR;
    } else if (GLO.W_F_CAMBIO > 0) {
      if (n.F_P_LIQ < GLO.W_F_CAMBIO)
        GLO.W_HRS_BASA += n.HORAS;
      else
        GLO.W_HRS_BASD += n.HORAS;
    } else {
      hoursNoChange_ += n.HORAS;
    }
    if (WHAYREE_n == 1) PAGARAJUREE();
  }
  // 4. Posted once, after the concept's last novelty.
  LIQHRSFCT();
}

void Lq072Module::BUSCARAUS() {
  // The novelty's own day.
  TBN_Entry& n = GLO.TAB_N.buffer();
  const Day day = n.F_P_LIQ;
  absenceHours_ = veks::O_RSTAUS(EMP.EMPLEADO, day, day, VSY.CLASE_DIA, " ", "N");
  incapacityDays_ = veks::O_RSTINC(EMP.EMPLEADO, day, day, VSY.CLASE_DIA);
  vacationDays_ = 0;
  if (GLO.W_VAC == 9) {
    veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
      vacationDays_ += veks::O_RSTVAC(EMP.EMPLEADO, day, day, VSY.CLASE_DIA);
    });
  } else {
    vacationDays_ = veks::O_RSTVAC(EMP.EMPLEADO, day, day, VSY.CLASE_DIA);
  }
  n.HORAS = n.HORAS - absenceHours_ - (incapacityDays_ + vacationDays_) * TNM.HRS_DIA;
  if (n.HORAS < 0) n.HORAS = 0;
}

void Lq072Module::PAGARAJUREE() {
  const TBN_Entry& n = GLO.TAB_N.buffer();
  const Day day = n.F_P_LIQ;
  // 1.-2. The replacement of the novelty's day: the last row, in key order, whose window holds
  // it; none, no difference. Each novelty is priced at the rate of its own day's replacement, not
  // at that of the last row overlapping the period, whose window the novelty's day may lie
  // outside of. A novelty without a date lies in no replacement.
  if (day <= 0 || !BUSCARREEPRD(day)) return;
  // 3. The replacement's rate stands as it was read. Its window's absence time is not taken off
  // it: the novelty's hours already lost the time not worked on its own day, and taking the
  // window's time off the rate once for every novelty would lower it again and again.
  // 4. The employee's own hourly salary on the novelty's day.
  const double own =
      GLO.W_F_CAMBIO > 0 && day < GLO.W_F_CAMBIO ? GLO.W_SALH_ANT : GLO.W_SALH_ACT;
  // 5.
  difference_ = (WHORREE_d - own) * n.HORAS * GLO.TAB_C.Factor;
  if (difference_ > 0) WVLRAJU_d += difference_;
}

void Lq072Module::LIQHRSFCT() {
  // The movement carries the concept's own last novelty (its date and percentage), not the
  // entry of another concept the walk stopped on.
  if (anyOfConcept_) GLO.TAB_N.buffer() = lastOfConcept_;
  // 1.-2.
  GLO.W_VLR_LIQ = (hoursNoChange_ * GLO.W_SALH_ACT + GLO.W_HRS_BASD * GLO.W_SALH_ACT +
                   GLO.W_HRS_BASA * GLO.W_SALH_ANT) *
                      GLO.TAB_C.Factor +
                  values_;
  GLO.W_HRS_LIQ = GLO.W_HRS_BASA + GLO.W_HRS_BASD + valuedHours_ + hoursNoChange_;
  // 3.
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
  // 4.
  valuedHours_ = values_ = hoursNoChange_ = 0;
  GLO.W_HRS_BASA = 0;
  GLO.W_HRS_BASD = 0;
  GLO.TBW.N_Prestamo = GLO.TAB_N.N_PRESTAMO.raw();
  GLO.TBW.Cuota_P = GLO.TAB_N.CUOTA_P.raw();
  GLO.TBW.Cpto_Asoc = GLO.TAB_N.CPTO_ASOC.raw();
}

}  // namespace

void LQ072() {
  Lq072Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
