// LQ034, the vacation pay: the procedure. The values carried in and reported for the concept are
// the starting result; without reported values the employee's vacation records are read into
// spells, and each spell to be paid now is counted, valued and posted by itself (the payment
// loop). Reported values are posted as they stand, or valued again under "Valoriza".
#include "concepts/vacations/lq034/lq034.h"

#include <string>
#include <vector>

#include "concepts/common/posting_step.h"
#include "concepts/common/reported_values.h"
#include "concepts/common/employee_vacations.h"
#include "concepts/common/entry_restore.h"
#include "concepts/common/statement_failure.h"
#include "concepts/vacations/lq034/lq034_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/novelties.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts {

namespace lq034_detail {

using rt::numberText;

Lq034Module::Lq034Module() : vars(rt::trim(GLO.TAB_C.Concepto.raw())) {}

std::string Lq034Module::employee() const { return EMP.EMPLEADO.trim(); }

void Lq034Module::run() {
  // 1. The registers and the queues start empty.
  GLO.TBW = TBW_Group{};
  MOD.INDDINERO = "";
  GLO.W_VLR_LIQ = 0;
  LOC.W_VLR_LIQ = 0;
  GLO.MLQBASE = 0;
  QVAC.free();
  LQVAC.free();

  // 2. The switches read first.
  TBC.DEBUG = vars.byte("Debug");
  TBC.VALORIZA = vars.code("Valoriza");
  TBC.VER31VAC = vars.code("Ver31Vac");

  // 3. The carried-in value is the starting result; the reported values are added to it.
  W_REP_n = veks::O_NOVREP(vars.conceptCode());
  startFromCarriedAndReported(W_REP_n);

  // 4.
  W_HORAS_PAGAR_d = 0;
  LOC.W_HRS_LIQ = GLO.W_HRS + GLO.W_HRS_P;

  // 5. The payment loop, then the reported hours valued again.
  ACTIVAR();
  NOVEDADES();

  // What the payment loop did not post (reported values, or a carried-in value when no spell
  // was paid) is posted as it stands: left in the registers it would be lost. A concept this
  // procedure does not liquidate at all ("Npag" "S") posts nothing.
  TBC.NPAG = vars.asRead("Npag");
  if (!ended_ && GLO.W_VLR_LIQ > 0 && TBC.NPAG.raw() != "S") {
    debug([&] {
      return " LQ034 Valores reportados o traidos GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ) +
             " GLO:W_HRS_LIQ " + numberText(GLO.W_HRS_LIQ) + " EMPLEADO " + employee();
    });
    GLO.MLQBASE = GLO.MLQSALPRO;
    MVTLIQ();
  }

  // 6. The sum of the spells, the savings refund.
  if (LOC.W_VLR_LIQ > 0) {
    GLO.W_VLR_LIQ = LOC.W_VLR_LIQ;
    AHORROVACA();
    GLO.TBW = TBW_Group{};
  }
  // The novelty-table dates of the spells do not reach the concepts after this one, whatever
  // the spells came to.
  if (datesSet_) clearNoveltyFundFields();

  // The employee's vacation days for the premiums and contributions after this concept, in the
  // entitlement's days (LIQUIDAR_). No rule of the vacation pay names who leaves them, and the
  // vacation premiums divide them by the entitlement (their "Divisor" "P", "PV", "CS", "FCAU",
  // LQ055's fixed amount): the procedure that paid the spells is the one that knows their days,
  // so it leaves them here; the route clears them for each employee. Beside them the days the
  // spells' hours were counted on and the days in money (GLO vacationDaysPaid), for the
  // contribution that values the run's vacation days (LQ021 "Pm1Ps3" "V").
  if (vacationDays_d > 0 || moneyDays_d > 0) {
    GLO.DIAS_VR = vacationDays_d + moneyDays_d;
    GLO.vacationDaysPaid = paidDays_d + moneyDays_d;
    GLO.DIAS_DIN = moneyDays_d;
  }
  // 7. The queues are freed with the procedure.
}

void Lq034Module::ACTIVAR() {
  // 1. Reported values are not paid again from the records.
  if (W_REP_n > 0) return;
  // 2.
  TBC.GRBHRS = vars.code("GrbHrs");
  TBC.VACPAR = vars.code("VacPar");
  TBC.NPAG = vars.asRead("Npag");
  if (TBC.NPAG.raw() == "S") {
    ended_ = true;
    debug([&] { return " LQ034 No Liquidado por Npag EMPLEADO " + employee(); });
    return;
  }
  // 3. The policies, in the order they are read.
  TBC.PAGPRDI = vars.code("PagPrDi");
  TBC.PAGVADI = vars.code("PagVaDi");
  TBC.APLIC_FACT = vars.code("Aplic_Fact");
  TBC.PVACCONSOTRCPT = vars.code("PVacConsOtrCpt");
  TBC.OTROCPT = vars.trimmed("OtroCpt");
  TBC.PAGPRIMPVAC = vars.code("PagPrimPVac");
  TBC.PRIMAXPRD = vars.code("PrimaxPrd");
  TBC.TOPEDIASPRIM = vars.number("TopeDiasPrim");
  TBC.APLICFACTJOR = vars.code("AplicFactJor");
  TBC.RESPFSALINI = vars.code("RespFSalIni");
  TBC.MNJFEB = vars.code("MnjFeb");
  TBC.VAC31 = vars.code("VAC:DIA31");
  TBC.SALRD = vars.code("SalRd");
  TBC.CALENDARIO = vars.code("Calendario");
  TBC.PAGADIAST = vars.code("PagaDiasT");
  TBC.OPERACIONDIA = vars.code("OperacionDia");
  TBC.DIASPAGAR = vars.hundredths("DiasPagar");
  TBC.CTROLANO = vars.trimmed("CtrolAno");
  TBC.CTROLFLEXIBLE = vars.code("CtrolFlexible");
  TBC.VALIDA31 = vars.code("Valida31");
  TBC.POLESP = vars.code("PolEsp");
  TBC.TPDIA31 = vars.trimmed("TpDia31");
  TBC.CPTDIA31 = vars.trimmed("CptDia31");
  TBC.PAGCUMP = vars.code("PagCump");
  TBC.MNJFEBVACESP = vars.code("MnjFebVacEsp");
  // 4. Flexible salaries only.
  if (TBC.CTROLFLEXIBLE == "S" && rt::code(GLO.HSLTPSALARIO.raw()) != "F") {
    ended_ = true;
    debug([&] { return " LQ034 No Liquidado por CtrolFlexible EMPLEADO " + employee(); });
    return;
  }
  // 5.
  if (TBC.VAC31.blank()) TBC.VAC31 = rt::code(GLO.VAC31.raw());
  if (TBC.PAGVADI.blank()) TBC.PAGVADI = "T";

  // 6. The spells.
  GLO.MLQSALPRO = 0;
  LOC.FSALR = 99999;
  QVAC.free();
  VEREXTRAS();
  if (QVAC.records() == 0 || ended_) return;

  // 7. An additional spell takes the days taken of its year's first spell.
  for (std::size_t i = 1; i <= QVAC.records(); ++i) {
    QVAC.get(i);
    if (QVAC.INDADIC.raw() != "1") continue;
    VAC.clear();
    VAC.EMPLEADO = EMP.EMPLEADO;
    VAC.ANO = QVAC.ANO;
    VAC.CNS = 1;
    const int rc = VAC.get(VAC.VACLLAVE);
    if (rc != data::kNoError && rc != data::kRecordNotFound) {
      guard_.readFailed();
      veks::traceReadError("LQ034", "VAC", rc);
    }
    QVAC.DIAS_T = rc == data::kNoError ? static_cast<double>(VAC.DIAS_T) : 0.0;
    QVAC.put();
  }

  // 8.
  LOC.F_SALINI = 0;
  LOC.CTROLESP = 0;

  // 9. The payment loop.
  for (std::size_t i = 1; i <= QVAC.records(); ++i) {
    QVAC.get(i);
    // 9.1 The premium by the days of the year ("F").
    if (TBC.PAGPRIMPVAC == "F") {
      QVAC.WPPRIMAV = 0;
      if (TBC.TOPEDIASPRIM <= 0) TBC.TOPEDIASPRIM = 7;
      DiAstotalesvac_d = QVAC.DIAS_T + QVAC.DIAS_VAC;
      if (DiAstotalesvac_d >= TBC.TOPEDIASPRIM) QVAC.WPPRIMAV = 1;
      if (QVAC.DIAS_T >= TBC.TOPEDIASPRIM || QVAC.ESTADO.blank() || QVAC.ESTADO.raw() == "3")
        QVAC.WPPRIMAV = 0;
    }
    // 9.2
    WPPRIMAV_n = QVAC.WPPRIMAV;
    pagvac_n = QVAC.PAGVAC;
    WPAGDIN_n = rt::toInt(QVAC.IND_DINERO.raw());
    // 9.3 Not paid now.
    if (pagvac_n == 0) continue;
    // 9.4 The spell's first and last vacation day, for the spell's postings.
    GLO.TAB_N.buffer().FECHA_INICIO_DATE = QVAC.F_SAL_R;
    GLO.TAB_N.buffer().FECHA_FINAL_DATE = QVAC.F_REG_R > 0 ? QVAC.F_REG_R - 1 : 0;
    datesSet_ = true;
    // 9.5 The hours and the value.
    LIQUIDAR_();
    LOC.W_VLR_LIQ += GLO.W_VLR_LIQ;
    // 9.6 Through another concept.
    PAGOTROCPTCONS();
    // 9.7 Under the concept.
    LOC.W_HRS_LIQ = GLO.W_HRS_LIQ;
    GRABA_MVTLIQ();
    // 9.8
    GLO.W_HRS_LIQ = 0;
    GLO.W_VLR_LIQ = 0;
  }
}

void Lq034Module::VEREXTRAS() {
  // 1.
  TBC.PAGEXTRAS = vars.code("PagExtras");
  TBC.TIPOPAG = vars.code("TipoPag");
  TBC.REVENVAC = vars.code("RevEnVac");
  TBC.DIA31SOLOHRS = vars.code("Dia31SoloHrs");
  // 2. Every record of the employee, by year and sequence, read whole before any is validated
  // (the validation reads the calendar and its own records meanwhile).
  QVAC.free();
  const std::string statement = "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = " +
                                veks::FNSQLFMT(EMP.EMPLEADO) + " ORDER BY VAC.ANO,VAC.CNS";
  std::vector<VAC_Record> records;
  EmployeeVacations rows;  // within the employee's scope, the rows the library keeps for him
  int rc = rows.send(statement, true);
  while (rc == data::kNoError && (rc = rows.next()) == data::kNoError) records.push_back(VAC.rec());
  if (rc != data::kNoCurrentRecord) {
    // Which records were not read is not known: no spell is paid, nothing is posted.
    guard_.readFailed();
    const std::string error = data::errorText() + " " + data::fileError();
    reportStatementFailure(" LQ034 ERROR SQL " + std::to_string(data::errorCode()) + " VAC " +
                               error + " " + statement + " EMPLEADO " + employee() +
                               " CONCEPTO " + vars.conceptCode(),
                           data::errorText() + " VAC " + data::fileError());
    ended_ = true;
    return;
  }
  // 3. At most one spell per record.
  for (const VAC_Record& r : records) {
    VAC.rec() = r;
    VALIDA_VAC();
  }
  debug([&] {
    return " LQ034 VEREXTRAS registros " + std::to_string(records.size()) + " periodos " +
           std::to_string(QVAC.records());
  });
  // 4.
  if (QVAC.records() > 1) BUSCAR_CONTINUIDAD();
}

void Lq034Module::NOVEDADES() {
  if (ended_) return;
  if (TBC.VALORIZA != "S" || !(GLO.W_HRS > 0)) return;
  GLO.W_VLR_LIQ -= GLO.W_VLR;
  QVAC.F_SAL_R = GLO.F_INICIAL;
  SALARIO_();
}

}  // namespace lq034_detail

void LQ034() {
  EntryRestore entry;
  lq034_detail::Lq034Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
