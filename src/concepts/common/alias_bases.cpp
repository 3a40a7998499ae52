// The alias-employee bases: one body for the copies of the contribution and withholding
// procedures, with the four points in which the copies differ taken from the copy.
#include "concepts/common/alias_bases.h"

#include <map>
#include <string>
#include <vector>

#include "concepts/common/statement_failure.h"
#include "platform/data/alias_queue.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/movements.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts {

namespace {

using veks::FNSQLFMT;

std::string number(double v) { return rt::numberText(v); }
std::string dmy(rt::Day d) { return rt::formatDate(d, "@D6"); }

// The employee's own code is never one of its aliases: a queue entry of the employee itself
// (the driver lists the person's codes, so an alias being liquidated finds its own periods
// there) would count the employee's own movements a second time.
bool isCurrentEmployee(const QALIAS_Entry& entry) {
  return rt::eqCode(entry.EMPLEADO.raw(), EMP.EMPLEADO.raw());
}

void switchIdentityTo(const QALIAS_Entry& entry) {
  GLO.TIPO_NOM = entry.TIPO;
  GLO.CLASE_NOM = entry.CLASE;
  GLO.ANO = entry.ANO;
  GLO.MES = entry.MES;
  GLO.PRD = entry.PERIODO;
}

std::string identityText() {
  return " glo:tipo_nom " + GLO.TIPO_NOM.trim() + " glo:clase_nom " + GLO.CLASE_NOM.trim() +
         " glo:ano " + GLO.ANO.trim() + " glo:mes " + GLO.MES.trim() + " glo:prd " +
         GLO.PRD.trim();
}

}  // namespace

std::string AliasBases::conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

std::string AliasBases::procedureCode() const {
  switch (copy_) {
    case AliasCopy::LQ67S: return "LQ67S";
    case AliasCopy::LQ074: return "LQ074";
    case AliasCopy::LQ74A: return "LQ7A4";  // the variant's own trace text
    case AliasCopy::LQ74P: return "LQ74P";
    case AliasCopy::LQ027: return "LQ027";
  }
  return "";
}

bool AliasBases::passesGate(bool forSalpro) {
  const bool withholding = copy_ == AliasCopy::LQ074 || copy_ == AliasCopy::LQ74A;
  // LQ074 and LQ74A: "LiqBaseAlias" as stored, trailing blanks dropped; "n" is not "N".
  if (withholding && LIQBASEALIAS.trim() == "N") return false;
  if (QALIAS.records() == 0) return false;
  if (copy_ != AliasCopy::LQ67S) return true;
  BASEALIAS = veks::VARCPTGEN(conceptCode(), "No", "No", "BaseAlias");
  if (rt::upper(BASEALIAS.trim()) != "S") {
    if (DEBUG != 0)
      data::trace(std::string(forSalpro ? " No Base de Alias Por Blanco/N no base "
                                        : " No Base de Alias Por Blanco/N ") +
                  BASEALIAS.trim());
    return false;
  }
  if (!EMP.IDEMPLEADOOR.blank()) {
    if (DEBUG != 0) data::trace(" No Base de Alias Por que es un alias " + EMP.IDEMPLEADOOR.trim());
    return false;
  }
  return true;
}

void AliasBases::saveIdentity() {
  TIPO_NOM = GLO.TIPO_NOM;
  CLASE_NOM = GLO.CLASE_NOM;
  ANO = GLO.ANO;
  MES = GLO.MES;
  PRD = GLO.PRD;
}

void AliasBases::restoreIdentity() {
  GLO.TIPO_NOM = TIPO_NOM;
  GLO.CLASE_NOM = CLASE_NOM;
  GLO.ANO = ANO;
  GLO.MES = MES;
  GLO.PRD = PRD;
}

void AliasBases::BASELQALIAS() {
  if (DEBUG != 0) {
    const std::string count = std::to_string(QALIAS.records());
    switch (copy_) {
      case AliasCopy::LQ67S:
        data::trace(" --Inicia BaseLqAlias TBC:Concepto " + conceptCode());
        data::trace(" ALIAS " + count);
        break;
      case AliasCopy::LQ074:
        data::trace(" --BaseLqAlias ALIAS " + count);
        data::trace(" LiqBaseAlias " + LIQBASEALIAS.trim());
        break;
      case AliasCopy::LQ74A: data::trace(" ALIAS " + count + " LiqBaseAlias " + LIQBASEALIAS.trim()); break;
      case AliasCopy::LQ74P:
      case AliasCopy::LQ027: data::trace(" ALIAS " + count); break;
    }
  }
  WBaseLqAlias_d = 0;
  if (!passesGate(false)) return;

  saveIdentity();
  // The queue's buffer is left as the driver left it: the withholding gates read it.
  const std::vector<QALIAS_Entry>& entries = QALIAS.entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    index = static_cast<std::int32_t>(i + 1);
    const QALIAS_Entry& entry = entries[i];
    if (entry.LIQUIDA == 0 || isCurrentEmployee(entry)) continue;
    switchIdentityTo(entry);
    GLO.QMLQ.free();
    const double amount = veks::O_BASELQ(AGRBASEALIAS, entry.EMPLEADO, TIPOALIAS, GLO.WSUMAJU);
    if (copy_ == AliasCopy::LQ67S) WBaseLqAl_d = amount;
    WBaseLqAlias_d += amount;
    if (DEBUG != 0 && copy_ != AliasCopy::LQ67S)
      data::trace(" Base Lq qALIAS:empleado " + entry.EMPLEADO.trim() + identityText() +
                  " WBaseLqAlias$ " + number(WBaseLqAlias_d));
  }
  restoreIdentity();
  rebuildRunMovements();
}

void AliasBases::rebuildRunMovements() {
  GLO.QMLQ.free();
  const bool byRowNumber = copy_ == AliasCopy::LQ074;
  const std::string conditions =
      FNSQLFMT(GLO.TIPO_NOM) + " AND MLQ.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM) +
      " AND MLQ.ANO = " + FNSQLFMT(GLO.ANO) + " AND MLQ.MES = " + FNSQLFMT(GLO.MES) +
      " AND MLQ.PERIODO = " + FNSQLFMT(GLO.PRD) + " AND MLQ.EMPLEADO = " +
      FNSQLFMT(EMP.EMPLEADO) + " AND (MLQ.ESTADO IS NULL OR MLQ.ESTADO <> " + FNSQLFMT("1") +
      ") ORDER BY MLQ.CONCEPTO";
  FILTRADO = (byRowNumber ? "SELECT MLQ.CNSMLQ FROM MLQ  WHERE  MLQ.TIPO_NOM = "
                          : "SELECT * FROM MLQ  WHERE  MLQ.TIPO_NOM = ") +
             conditions;
  if (DEBUG != 0) data::trace(" FILTRADO MLQ " + FILTRADO.trim());

  auto queueRow = [&](const MLQ_Table& row) {
    veks::queueMovement(row);
    if (DEBUG != 0)
      data::trace(" POLITICA " + procedureCode() + " CreaQmlq mlq:concepto " + row.CONCEPTO.trim() +
                  " " + number(row.HORAS) + " " + number(row.VALOR) + " " + EMP.EMPLEADO.trim());
  };
  auto refused = [&](const std::string& what) {
    readFailed = true;
    const std::string box = data::errorText() + " " + data::fileError();
    reportStatementFailure(" " + procedureCode() + " " + what + " " + box + " " +
                               FILTRADO.trim() + " EMP:EMPLEADO " + EMP.EMPLEADO.trim() +
                               " Concepto " + conceptCode(),
                           box);
  };

  // The statement runs on a cursor of its own, so reading a row by its number (LQ074) does not
  // end the statement's rows; the rows go to the thread's MLQ buffer as the procedures see it.
  static thread_local MLQ_Table cursor;
  int rc = cursor.sql(FILTRADO.trim());
  if (rc != data::kNoError) {
    refused("ERROR LEYENDO MLQ");
    return;
  }
  while ((rc = cursor.next()) == data::kNoError) {
    if (!byRowNumber) {
      queueRow(cursor);
      continue;
    }
    MLQ.clear();
    MLQ.CNSMLQ = cursor.CNSMLQ;
    const int got = MLQ.get(MLQ.MLQLLAVE0);
    if (got == data::kNoError) {
      queueRow(MLQ);
    } else if (got != data::kRecordNotFound) {
      // Not gone but unreadable: the employee's movements are not known.
      refused("ERROR LEYENDO MLQ POR LLAVE");
      return;
    }
    // A row gone since the statement read its number is skipped.
  }
  if (rc != data::kNoCurrentRecord) {
    refused("ERROR LEYENDO MLQ");
    return;
  }
  // The queue now holds the employee's movements as re-read here, not a load of the library for
  // another employee or identity: the grouping sums of the employee read it as it stands.
  GLO.QMLQ_OWNER = QueueOwner{};
}

void AliasBases::SALPROALIAS() {
  if (DEBUG != 0 && copy_ == AliasCopy::LQ67S)
    data::trace(" --Inicia SalproAlias TBC:Concepto " + conceptCode());
  WSalproAlias_d = 0;
  if (DEBUG != 0) data::trace(" SalproAlias Records(QALIAS) " + std::to_string(QALIAS.records()));
  if (!passesGate(true)) return;

  saveIdentity();
  const std::vector<QALIAS_Entry>& entries = QALIAS.entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    index = static_cast<std::int32_t>(i + 1);
    const QALIAS_Entry& entry = entries[i];
    // Only alias periods that start after the first day of the run's month were liquidated
    // earlier in it.
    if (entry.LIQUIDA == 0 || entry.F_INICIAL <= GLO.F_I || isCurrentEmployee(entry)) continue;
    GLO.QACU.free();
    switchIdentityTo(entry);
    rt::Day from = GLO.F_I;
    rt::Day to = GLO.F_INICIAL;
    if (copy_ == AliasCopy::LQ074 || copy_ == AliasCopy::LQ74A) to = FFINACU;
    if (copy_ == AliasCopy::LQ74P) {
      from = F_I;
      to = F_F;
    }
    double amount = 0;
    if (paidByReference == nullptr) {
      amount = veks::O_SALPRO(AGRBASEALIAS, entry.EMPLEADO, GLO.TIPO_NOM, GLO.CLASE_NOM, from, to,
                              TIPOALIAS);
    } else {
      std::map<std::string, double> paid;
      if (!veks::salproByReference(AGRBASEALIAS, entry.EMPLEADO, GLO.TIPO_NOM, GLO.CLASE_NOM,
                                   from, to, TIPOALIAS, paid))
        readFailed = true;
      for (const auto& [reference, value] : paid) {
        (*paidByReference)[reference] += value;
        amount += value;
      }
    }
    if (copy_ == AliasCopy::LQ67S) WSalproA_d = amount;
    WSalproAlias_d += amount;
    if (DEBUG != 0) {
      if (copy_ == AliasCopy::LQ67S)
        data::trace(" WSalproAlias$ " + number(WSalproAlias_d) + " WSalproA$ " +
                    number(WSalproA_d) + " " + AGRBASEALIAS.trim() + " DEL " + dmy(from) +
                    " AL " + dmy(to) + " LOC:TIPOAlias " + std::to_string(TIPOALIAS));
      else
        data::trace(" Salpro qALIAS:empleado " + entry.EMPLEADO.trim() + identityText() +
                    " WSalproAlias$ " + number(WSalproAlias_d));
    }
  }
  GLO.QACU.free();
  restoreIdentity();
  veks::O_CARGARACU(GLO.F_INICIAL, GLO.F_INICIAL, EMP.EMPLEADO, "1");
}

}  // namespace tobra::concepts
