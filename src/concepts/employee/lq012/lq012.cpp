// LQ012, the employee association: the procedure, its main calculation LIQUIDA, the
// first-liquidation search and the month reconciliation.
#include "concepts/employee/lq012/lq012.h"

#include <string>

#include "concepts/common/entry_restore.h"
#include "concepts/common/statement_failure.h"
#include "concepts/employee/lq012/lq012_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/ui.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {

namespace lq012_detail {

using rt::numberText;

std::string Lq012Module::conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

std::string Lq012Module::employee() const { return rt::trim(EMP.EMPLEADO.raw()); }

void Lq012Module::failedStatement(std::string_view table) {
  // What the statement would have read is not known: nothing is posted for the concept.
  guard_.readFailed();
  const std::string statement = rt::trim(LOC.FILTRADO.raw());
  const std::string error = std::to_string(data::errorCode()) + " " + std::string(table) + " " +
                            data::fileError();
  reportStatementFailure(" LQ012 ERROR SQL " + error + " " + statement + " EMPLEADO " + employee() +
                             " CONCEPTO " + conceptCode(),
                         error);
}

void Lq012Module::run() {
  // 1. The group and the working values are new for the call.
  GLO.W_VLR_LIQ = 0;
  // 2.
  W_REP_n = veks::O_NOVREP(conceptCode());
  read(Tbc::NNVPENCOMP);
  read(Tbc::DEBUG);
  // 3. The carried-in value is the starting result, unless the posting step adds it.
  if (TBC.code(Tbc::NNVPENCOMP) != "S" && GLO.W_VLR_P > 0) {
    GLO.W_VLR_LIQ = GLO.W_VLR_P;
    GLO.W_HRS_LIQ = GLO.W_HRS_P;
    carriedInHeld_ = true;
  }
  // 4.
  if (W_REP_n > 0) {
    GLO.W_HRS_LIQ += GLO.W_HRS;
    GLO.W_VLR_LIQ += GLO.W_VLR;
  }
  // 5.
  LIQUIDA();
  // 6. A calculation that could not read what it needed posts nothing (one trace row says so).
  // With "NnvPenComp" "S" the posting step adds the carried-in value itself: it runs for it too,
  // unless a cap's posting already carried it. A calculated value below 0 posts nothing: it is
  // not netted with the value carried in, which is posted on its own as with a value of 0.
  if (carriedInToAdd() && GLO.W_VLR_LIQ < 0) {
    debug([&] { return " LQ012 Valor Negativo no se Liquida " + numberText(GLO.W_VLR_LIQ); });
    GLO.W_VLR_LIQ = 0;
    GLO.W_HRS_LIQ = 0;
  }
  if ((GLO.W_VLR_LIQ > 0 || carriedInToAdd()) && guard_.mayPost()) MVTLIQ();
  // 7. "C": the employee buffer goes back to the stored row. A fetch that fails keeps the buffer
  // as it was (a half-read row would reach the concepts that follow) and says so.
  LOC.RSPTAVLR = vars.asRead("Liq:RsptaVlr");
  if (rt::code(LOC.RSPTAVLR.raw()) == "C") {
    const EMP_Record kept = EMP.rec();
    EMP.EMPLEADO = rt::trim(EMP.EMPLEADO.raw());
    const int rc = EMP.get(EMP.EMPLLAVE);
    if (rc != data::kNoError) {
      EMP.rec() = kept;
      data::trace(" LQ012 Liq:RsptaVlr C Empleado " + employee() +
                  " no se pudo leer de nuevo, se conserva el registro en memoria " +
                  std::to_string(rc) + " " + data::errorText());
    }
  }
}

void Lq012Module::LIQUIDA() {
  // 1.
  for (Tbc f : {Tbc::DEBUG, Tbc::N_CON_PER, Tbc::REVISAMES, Tbc::RESTVAC, Tbc::RESTVACEMP,
                Tbc::BUSCAPRILIQ, Tbc::TIPCLD, Tbc::OTROCPTO, Tbc::OTROCPT, Tbc::TIPOCPT,
                Tbc::AGRUPPAGO, Tbc::LIQFECHAS})
    read(f);
  if (TBC.blank(Tbc::TIPCLD)) TBC.set(Tbc::TIPCLD, NOM.CALENDARIO.raw());
  // 2.
  const auto slot = static_cast<std::uint8_t>(TBC.number(Tbc::N_CON_PER));
  LOC.SWCOND = 0;
  LOC.INDDIASPEND = "0";
  if (slot != 0) {
    LOC.SWCOND = 1;
    if (veks::O_CONPER(slot) == 0) LOC.SWCOND = 2;
  }
  // 3.
  BUSCAPRILIQ();
  // 4. The period gate: the vacation rule, or the employee's first liquidation, let it through.
  if (slot > 0 && veks::O_CONPER(slot) == 0) {
    exit_n = 1;
    if (TBC.code(Tbc::RESTVACEMP) != "S") RESTRICCIOVAC();
    if (LOC.IND_P_LIQ.raw() == "1") {
      exit_n = 0;
      NOCON_n = 1;
    }
    if (exit_n == 1) {
      debug([&] { return " LQ012 No Liquidado por Condicionador " + std::to_string(slot); });
      return;
    }
  }
  // 5.
  read(Tbc::NPAG);
  if (!TBC.text(Tbc::NPAG).empty() && TBC.text(Tbc::NPAG)[0] == 'S') return;
  // 6. The reported values. The register also holds the carried-in value, which step 11 adds:
  // only the reported values (GLO:W_VLR) are set aside.
  LOC.REPORTADO = 0;
  sige_n = 0;
  read(Tbc::MNJNOVREP);
  const bool reportedReplaces = TBC.code(Tbc::MNJNOVREP) == "S";
  if (reportedReplaces) {
    if (W_REP_n <= 0) {
      sige_n = 1;
    } else if (GLO.W_VLR_LIQ > 0) {
      LOC.REPORTADO = GLO.W_VLR;
      GLO.W_VLR_LIQ = 0;
      carriedInHeld_ = false;
      sige_n = 1;
    }
  } else if (W_REP_n <= 0) {
    sige_n = 1;
  }
  if (sige_n == 0) return;
  // 7.
  LOC.W_SALH_ACT = GLO.W_SALH_ACT;
  VERSALFLEXIBLE();
  // 8. The excess concept of a cap by value: only an upper-case "T" with an upper-case "V"
  // names one (the cap itself applies in either case); both are compared as configured.
  read(Tbc::PM1PS1);
  if (rt::eqTrim(TBC.text(Tbc::PM1PS1), "T")) {
    read(Tbc::PM1PS2);
    if (rt::eqTrim(TBC.text(Tbc::PM1PS2), "V")) {
      read(Tbc::CAMPO_2);
      if (TBC.blank(Tbc::CAMPO_2)) {
        excessConceptMissing();
        return;
      }
    }
  }
  // 9.
  read(Tbc::VLR_1);
  // 10. The association of the entry, or of the variable "Asociacion".
  if (GLO.TAB_C.Asociacion.blank())
    GLO.TAB_C.Asociacion = vars.asRead("Asociacion", VariableKind::Plain, 1);
  if (!GLO.TAB_C.Asociacion.blank()) LQASO_();
  if (guard_.blocked()) return;
  // 11. The carried-in value, once. A calculated value below 0 is no amount to pay: it is not
  // netted with the value carried in, which is added to 0 and stands whole, as the posting step
  // adds it under "NnvPenComp" "S" (netted, 20,000 carried in with -5,000 calculated would pay
  // 15,000, and with -50,000 nothing).
  if (TBC.code(Tbc::NNVPENCOMP) != "S" && !carriedInHeld_) {
    if (GLO.W_VLR_LIQ < 0 && GLO.W_VLR_P > 0) {
      debug([&] { return " LQ012 Valor Negativo no se Liquida " + numberText(GLO.W_VLR_LIQ); });
      GLO.W_VLR_LIQ = 0;
    }
    GLO.W_VLR_LIQ += GLO.W_VLR_P;
  }
  // 12.
  const bool withReported = reportedReplaces && LOC.REPORTADO > 0;
  if (!(GLO.W_VLR_LIQ > 0) && !withReported) return;
  // 13.
  if (withReported) {
    read(Tbc::TPREPORTADO);
    if (TBC.code(Tbc::TPREPORTADO) == "V")
      GLO.W_VLR_LIQ += LOC.REPORTADO;
    else
      GLO.W_VLR_LIQ = rt::decDiv(LOC.REPORTADO, 100) * GLO.W_VLR_LIQ;
  }
  // 14.
  if (!(GLO.W_VLR_LIQ > 0)) return;
  // 15. The controls, in order, while there is a value to control: a control that cleared the
  // value (or posted it all) leaves nothing for the ones after it.
  for (void (Lq012Module::*control)() :
       {&Lq012Module::VERTOPE, &Lq012Module::VERAGRUPNOPAGAR, &Lq012Module::CONTROLINGRESO,
        &Lq012Module::VERIFICADIAS, &Lq012Module::CONTROLTOPE, &Lq012Module::CONTROLAUSENCIAS}) {
    if (!(GLO.W_VLR_LIQ > 0) || guard_.blocked()) break;
    (this->*control)();
  }
  if (guard_.blocked()) return;
  // 16.
  if (TBC.code(Tbc::REVISAMES) == "M") {
    MONTHRECONCILIATION();
    if (reconciled_) return;
  }
  // 17.
  PROPOR_BRIMOTE();
}

void Lq012Module::excessConceptMissing() {
  static constexpr std::string_view kMessage = "Debe indicar el concepto de Exceso del Tope";
  if (webMode())
    data::trace(std::string(kMessage) + " Concepto " + conceptCode() + " EMPLEADO " + employee());
  else
    rt::message(kMessage, "LQ012", rt::Icon::Exclamation, rt::ButtonOk, rt::ButtonOk);
}

double Lq012Module::roundByCode(double value, std::string_view roundingCode) {
  const std::string c = rt::code(roundingCode);
  if (c.empty() || c == "S" || c == "N" || c == "U") return rt::roundTo(value, 1);
  if (c == "D") return rt::roundTo(value, 10);
  if (c == "C") return rt::roundTo(value, 100);
  if (c == "M") return rt::roundTo(value, 1000);
  if (c == "T") return rt::roundTo(value, 0.01);
  if (c == "A") return rt::roundTo(value - 0.00000001, 100);
  return value;
}

void Lq012Module::MONTHRECONCILIATION() {
  reconciled_ = false;
  // 16.1
  GLO.W_VLR_LIQ = roundByCode(GLO.W_VLR_LIQ, GLO.TAB_C.Redondeo.raw());
  // 16.2 Nothing paid earlier in the month.
  if (!(Wvlrpagado_d > 0)) {
    reconciled_ = true;
    return;
  }
  // 16.3 What is left to pay in the month.
  if (!(Wvlrpagado_d > GLO.W_VLR_LIQ)) {
    GLO.W_VLR_LIQ -= Wvlrpagado_d;
    reconciled_ = true;
    return;
  }
  // 16.4 Overpaid: the difference is deducted (entry type "2"), under CptDedu when set.
  read(Tbc::CPTDEDU);
  if (!TBC.blank(Tbc::CPTDEDU)) GLO.TAB_C.Concepto = rt::trim(TBC.text(Tbc::CPTDEDU));
  GLO.TAB_C.Tipo = "2";
  GLO.W_VLR_LIQ = Wvlrpagado_d - GLO.W_VLR_LIQ;
  debug([&] { return " LQ012 Revisames Pagado " + numberText(Wvlrpagado_d) + " Deduccion " +
                     numberText(GLO.W_VLR_LIQ) + " Concepto " + conceptCode(); });
}

void Lq012Module::BUSCAPRILIQ() {
  // 1.
  LOC.IND_P_LIQ = "0";
  LOC.INDDIASPEND = "0";
  const std::string how = TBC.code(Tbc::BUSCAPRILIQ);
  if (how == "S") {
    // 2.
    const bool firstLiquidation =
        EMP.IND_P_LIQ.blank() || rt::toNumber(rt::trim(EMP.IND_P_LIQ.raw())) == 0;
    if (firstLiquidation && !(EMP.F_ANTIGUEDAD > GLO.F_FINAL)) LOC.IND_P_LIQ = "1";
  } else if (how == "MC") {
    // 3.
    if (LOC.SWCOND == 2) {
      FiniCtling_d = GLO.F_INICIAL;
      FfinCtling_d = GLO.F_FINAL;
      if (EMP.F_ANTIGUEDAD >= FiniCtling_d && EMP.F_ANTIGUEDAD <= FfinCtling_d)
        LOC.IND_P_LIQ = "1";
    }
  }
}

}  // namespace lq012_detail

void LQ012() {
  EntryRestore entry;
  lq012_detail::Lq012Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
