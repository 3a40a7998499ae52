// LQ074: the month's earlier withholding and the vacation of the month.
//
// The withholding is worked out on the month's income so far; what the month has already
// withheld (earlier periods, this run, the alias employments, advances and the payments reported
// as novelties of the period) is taken off, and a negative result is given back under "Campo_2".
// The vacation of the month gives the vacation hours of the month and the hours paid added when
// the employee leaves in the period.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/backend.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/novelties.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/data/table.h"
#include "platform/veks/bases.h"
#include "platform/veks/employee_scope.h"
#include "platform/veks/messages.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq074_detail {

namespace {

using veks::FNSQLFMT;

std::string number(double v) { return rt::numberText(v); }

// Sends the statement in LOC:FILTRADO (row numbers of `buffer`'s table) on `cursor`, a
// statement instance of its own, and fetches each row by its number into the thread's `buffer`,
// calling `each` for it until `each` answers false. A row gone since the statement listed it is
// skipped. A statement the database refuses, or a row it cannot read, is reported (the procedure
// then posts nothing) and ends the walk: a lost row would change the withholding.
template <class T, class R, class Each>
void eachRowByNumber(Lq074Module& m, const char* what, T& cursor, T& buffer,
                     std::int32_t R::*rowNumber, const data::Key T::*key, Each each) {
  const std::string statement = m.LOC.FILTRADO.trim();
  auto refused = [&](const std::string& failure) {
    m.statementRefused(failure, statement, data::errorText() + " " + data::fileError());
  };
  if (cursor.sql(statement) != data::kNoError) {
    refused(std::string("ERROR LEYENDO ") + what);
    return;
  }
  int rc;
  while ((rc = cursor.next()) == data::kNoError) {
    buffer.clear();
    buffer.*rowNumber = cursor.*rowNumber;
    const int got = buffer.get(buffer.*key);
    if (got == data::kRecordNotFound) continue;
    if (got != data::kNoError) {
      refused(std::string("ERROR LEYENDO ") + what + " POR LLAVE");
      return;
    }
    if (!each()) return;
  }
  if (rc != data::kNoCurrentRecord) refused(std::string("ERROR LEYENDO ") + what);
}

// The employees with novelties of one concept in one payroll period, kept for the run.
//
// The withholding payments reported for the period (UBICARRFTPRD) are asked with one statement
// per employee, and nearly every employee has none. Inside the run's employee scopes, once a
// period and concept has been asked for many employees, one statement of the same conditions but
// the employee reads which employees have novelties of it at all; an employee who is not among
// them is answered at once, as his own statement would (no row, the error state of the end of
// rows), and one who is sends his statement as before. That statement walks the whole novelty
// table (its index starts with the employee), so it is sent only when the table holds no more
// than kRowsPerStatement rows per statement already sent for the period and concept (looked at
// after 64, 128, 256 ... of them): a short run, a reliquidation of one employee or a table of
// many years' novelties go on asking employee by employee. Any write to NVN through the data
// library (a File's add, put, delete or empty, a statement naming it) on any thread, an undone
// transaction, another database and the forgetting of the run caches make the list go; a read
// that fails keeps nothing, and a period with more employees than kReportedKept keeps none.
// Outside a scope (a routine called on its own) nothing is kept.
std::atomic<std::uint64_t> reportedWrites{0};
void reportedWritten() { reportedWrites.fetch_add(1, std::memory_order_relaxed); }
const bool reportedWatched =
    (data::watchWrites("NVN", &reportedWritten), data::watchRollbacks(&reportedWritten), true);

constexpr std::size_t kReportedKept = 8192;
constexpr std::uint64_t kFirstLook = 64;
// A statement of one employee costs about what walking a dozen rows of the table costs.
constexpr std::uint64_t kRowsPerStatement = 12;

// The employee code as the statement's literal holds it (cut at a NUL; the trailing blanks the
// literal drops do not count under the column's collation either).
std::string_view asLiteral(std::string_view employee) {
  return employee.substr(0, employee.find('\0'));
}

bool lessCi(const std::string& a, const std::string& b) {
  return data::comparePayrollCi(a, b) < 0;
}

class ReportedEmployees {
 public:
  // False when the statement of `employee`'s novelties under `conditions` (the period's and the
  // concept's, as the statement writes them) is known to give no row; true when it is to be sent.
  bool mayHave(const std::string& conditions, std::string_view employee) {
    (void)reportedWatched;
    if (veks::employeeScope() == 0) return true;
    forgetIfStale();
    Period* period = nullptr;
    for (Period& p : periods_)
      if (p.conditions == conditions) period = &p;
    if (period == nullptr) {
      if (periods_.size() >= 8) periods_.clear();
      period = &periods_.emplace_back();
      period->conditions = conditions;
    }
    if (!period->listed) {
      if (++period->asked < period->nextLook) return true;
      period->nextLook *= 2;
      if (!worthListing(*period) || !list(*period)) return true;
    }
    const std::string code(asLiteral(employee));
    return std::binary_search(period->employees.begin(), period->employees.end(), code, lessCi);
  }

 private:
  struct Period {
    std::string conditions;
    std::uint64_t asked = 0;  // statements sent for it without a list
    std::uint64_t nextLook = kFirstLook;
    bool listed = false;      // `employees` holds every employee with novelties of it
    bool tooMany = false;     // more than kReportedKept: never listed
    std::vector<std::string> employees;  // in the collation's order
  };
  struct Stamp {
    unsigned long run = 0, database = 0;
    std::uint64_t writes = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp now() {
    return {veks::runCacheGeneration(), data::databaseGeneration(),
            reportedWrites.load(std::memory_order_relaxed)};
  }
  void forgetIfStale() {
    const Stamp s = now();
    if (s == stamp_) return;
    stamp_ = s;
    periods_.clear();
  }
  // Whether the table is small enough for the statements already sent: its highest row number
  // (at least its number of rows) within kRowsPerStatement of each.
  bool worthListing(const Period& p) {
    if (p.tooMany) return false;
    static thread_local NVN_Table cursor;
    const data::ErrorStateGuard callers;
    if (cursor.sql("SELECT NVN.CNSNVN FROM NVN  ORDER BY NVN.CNSNVN DESC LIMIT 1") !=
        data::kNoError)
      return false;
    const int rc = cursor.next();
    if (rc == data::kNoCurrentRecord) return true;  // no novelty at all
    if (rc != data::kNoError) return false;
    const std::int64_t highest = cursor.CNSNVN;
    cursor.endRows();
    return highest >= 0 &&
           static_cast<std::uint64_t>(highest) <= p.asked * kRowsPerStatement;
  }
  // Reads the employees of `p`; false (nothing kept) when the read fails, a write came in
  // meanwhile or they are too many. The error state is the caller's own again afterwards: the
  // employee's statement is sent or answered after this read.
  bool list(Period& p) {
    static thread_local NVN_Table cursor;
    const data::ErrorStateGuard callers;
    const Stamp before = stamp_;
    std::vector<std::string> employees;
    int rc = cursor.sql("SELECT DISTINCT NVN.EMPLEADO FROM NVN  WHERE " + p.conditions);
    while (rc == data::kNoError && (rc = cursor.next()) == data::kNoError) {
      if (employees.size() == kReportedKept) {
        cursor.endRows();
        p.tooMany = true;
        return false;
      }
      employees.emplace_back(cursor.EMPLEADO.raw());
    }
    if (rc != data::kNoCurrentRecord || now() != before) return false;
    std::sort(employees.begin(), employees.end(), lessCi);
    p.employees = std::move(employees);
    p.listed = true;
    return true;
  }

  Stamp stamp_;
  std::vector<Period> periods_;
};

}  // namespace

void Lq074Module::BUSCARPAGOSANT() {
  // 1-2. Only when the month's figures are counted up to this period, or always with "BuscaMes".
  sige_n = 0;
  if (wIndMns_n != 0) sige_n = 1;
  if (code(TBC.BUSCAMES.raw()) == "S") sige_n = 1;
  if (sige_n == 0) return;
  // 3.
  UBICARRFTPRD();
  debug([&] { return "   Valor Pagos Rfte del Periodo " + number(wPagRftPrd_d); });
  PAGOS_ANTER();
}

void Lq074Module::UBICARRFTPRD() {
  wPagRftPrd_d = 0;
  // The statement's conditions but the employee: the period's and the concept's.
  std::string conditions;
  conditions.reserve(160);
  conditions.append(" NVN.TIPO_NOM = ").append(FNSQLFMT(EMP.TIPO_NOM));
  conditions.append(" AND NVN.CLASE_NOM = ").append(FNSQLFMT(EMP.CLASE_NOM));
  conditions.append(" AND NVN.ANO = ").append(FNSQLFMT(GLO.ANO));
  conditions.append(" AND NVN.MES = ").append(FNSQLFMT(GLO.MES));
  conditions.append(" AND NVN.PERIODO = ").append(FNSQLFMT(GLO.PRD));
  const std::size_t periodEnd = conditions.size();
  conditions.append(" AND NVN.CONCEPTO = ").append(FNSQLFMT(conceptCode()));
  // The statement is written out when it is sent, or traced.
  const auto statement = [&] {
    LOC.FILTRADO = "SELECT NVN.CNSNVN FROM NVN  WHERE " + conditions.substr(0, periodEnd) +
                   " AND NVN.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) +
                   conditions.substr(periodEnd);
  };
  if (TBC.DEBUG != 0) {
    statement();
    debug([&] { return " FILTRADO UBICARRFTPRD " + LOC.FILTRADO.trim(); });
  }
  // No novelty of the concept for the employee in the period: no row, as the statement ends.
  static thread_local ReportedEmployees reported;
  if (!reported.mayHave(conditions, EMP.EMPLEADO.raw())) {
    data::setError(data::kNoCurrentRecord, "NVN");
    return;
  }
  if (TBC.DEBUG == 0) statement();
  static thread_local NVN_Table cursor;
  // Operation "5": a withholding payment of the period.
  eachRowByNumber(*this, "NVN", cursor, NVN, &NVN_Record::CNSNVN, &NVN_Table::NVNLLAVE0, [&] {
    if (NVN.OPERACION.trim() == "5") wPagRftPrd_d += NVN.VALOR;
    return true;
  });
}

void Lq074Module::PAGOS_ANTER() {
  // Every subtraction starts from nothing: a gross-up's closing step runs it a second time in
  // the call, and without the withholding grouping the first one's advances would otherwise be
  // taken off twice.
  wPagRetAct_d = 0;
  wRftTotal_d = 0;
  wRftAnticipos_d = 0;
  // 1-5. What the withholding grouping holds: this run (employee and aliases), then the month's
  // earlier liquidations (employee and aliases).
  if (GRPPRF.CPT_RFT.blank()) {
    data::trace("   Falta Agrupacion de Ref.Fuente en variable Cpt_Rft ");
  } else {
    wPagRetAct_d = veks::O_BASELQ(GRPPRF.CPT_RFT, EMP.EMPLEADO, 0, GLO.WSUMAJU);
    alias.AGRBASEALIAS = GRPPRF.CPT_RFT;
    alias.TIPOALIAS = 0;
    BASELQALIAS();
    wPagRetAct_d += alias.WBaseLqAlias_d;
    wRftTotal_d = veks::O_SALPRO(GRPPRF.CPT_RFT, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                 GLO.F_I, GLO.F_F, 0);
    alias.AGRBASEALIAS = GRPPRF.CPT_RFT;
    alias.TIPOALIAS = 0;
    SALPROALIAS();
    wRftTotal_d += alias.WSalproAlias_d;
    wRftTotal_d += wPagRetAct_d;
  }
  // 6. The withholding on advances ("MnjAnticipos" "S", as written).
  if (TBC.MNJANTICIPOS.trim() == "S" && !GRPPRF.CPT_RFTANT.blank()) {
    wRftAnticipos_d = veks::O_SALPRO(GRPPRF.CPT_RFTANT, EMP.EMPLEADO, EMP.TIPO_NOM,
                                     EMP.CLASE_NOM, GLO.F_I, LOC.FFINACU, 0);
    wRftTotal_d += wRftAnticipos_d;
  }
  // 7-8.
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ - (wRftTotal_d + wPagRftPrd_d);
  LOC.PAGOANT = wRftTotal_d;
  LOC.DESFINAL = GLO.W_VLR_LIQ;
  debug([&] {
    return "   Pagos Anteriores wPagRetAct$ " + number(wPagRetAct_d) + " wRftTotal$ " +
           number(wRftTotal_d) + " wRftAnticipos$ " + number(wRftAnticipos_d) +
           " GLO:W_VLR_LIQ " + number(GLO.W_VLR_LIQ);
  });
  // 9. More withheld than due: given back under "Campo_2", or only said.
  if (GLO.W_VLR_LIQ >= 0) return;
  if (TBC.CAMPO_2.blank()) {
    veks::O_CREAMG("Devolucion de Retencion Fuente" + number(GLO.W_VLR_LIQ));
    return;
  }
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ * -1;
  GLO.TAB_C.Tipo = "1";
  GLO.TAB_C.Concepto = TBC.CAMPO_2.trim();
  NOLIQUIDAR_n = 0;
  refund_ = true;
}

void Lq074Module::BUSCARVACMES() {
  // 1-3.
  LOC.FCHSLDVAC = 0;
  LOC.FCHREGVAC = 0;
  LOC.DIAVAC = 0;
  const std::string rule = code(TBC.INDVAC.raw());
  if (rule.empty() || rule == "N") return;
  wFchVac_n = GLO.F_SAL_R + GLO.F_REG_R;
  if (wFchVac_n <= 0) return;
  // 4-5. The spell; the days away count as paid when the employee leaves in the period.
  LOC.FCHSLDVAC = GLO.F_SAL_R;
  LOC.FCHREGVAC = GLO.F_REG_R;
  if (GLO.W_VAC == 2) wHrsPgd_d += (LOC.FCHREGVAC - LOC.FCHSLDVAC) * TNM.HRS_DIA;
  // 6. From the first of the leave month to the return date, both counted.
  const rt::Day monthStart = rt::date(rt::monthOf(LOC.FCHSLDVAC), 1, rt::yearOf(LOC.FCHSLDVAC));
  LOC.DIAVAC = (LOC.FCHREGVAC - LOC.FCHSLDVAC) + (LOC.FCHSLDVAC - monthStart) + 1;
  if (LOC.DIAVAC < 0) LOC.DIAVAC = 0;
  // 7-8.
  TOMARVACMES();
  if (LOC.FCHSLDVAC >= GLO.F_I && LOC.FCHREGVAC <= GLO.F_F) BUSCARPAGVAC();
  // 9. From days to hours.
  LOC.DIAVAC = static_cast<std::int32_t>(rt::truncWhole(LOC.DIAVAC * TNM.HRS_DIA));
  if (LOC.DIAVAC < 0) LOC.DIAVAC = 0;
  debug([&] {
    return "   Horas Pagadas por Vacaciones Loc:DiaVac " + std::to_string(LOC.DIAVAC);
  });
}

void Lq074Module::TOMARVACMES() {
  LOC.FILTRADO = "SELECT VAC.CNSVAC FROM VAC  WHERE  VAC.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) +
                 " ORDER BY VAC.ANO,VAC.CNS";
  debug([&] { return " FILTRADO TOMARVACMES " + LOC.FILTRADO.trim(); });
  static thread_local VAC_Table cursor;
  eachRowByNumber(*this, "VAC", cursor, VAC, &VAC_Record::CNSVAC, &VAC_Table::VACLLAVE0, [&] {
    // Spells registered and paid ("1" is registered only).
    if (!(VAC.ESTADO.trim() > std::string("1"))) return true;
    // A spell that began before the month: its days of the month before the return are not
    // counted from the leave month.
    if (VAC.F_SAL_R < GLO.F_I && GLO.F_I < VAC.F_REG_R) {
      LOC.DIAVAC -= VAC.F_REG_R - GLO.F_I;
      if (LOC.DIAVAC < 0) LOC.DIAVAC = 0;
    }
    // A spell within the month is the month's spell (the last one in the statement's order).
    if (VAC.F_SAL_R >= GLO.F_I && VAC.F_REG_R <= GLO.F_F) {
      LOC.FCHSLDVAC = VAC.F_SAL_R;
      LOC.FCHREGVAC = VAC.F_REG_R;
    }
    return true;
  });
}

void Lq074Module::BUSCARPAGVAC() {
  // 1. The previous month.
  const rt::Day lastOfPrevious = rt::date(rt::toInt(GLO.MES.raw()), 1, rt::toInt(GLO.ANO.raw())) - 1;
  const int previousYear = rt::yearOf(lastOfPrevious);
  const int previousMonth = rt::monthOf(lastOfPrevious);
  LOC.ANOANT = std::to_string(previousYear);
  LOC.MESANT = std::to_string(previousMonth);
  // 2.
  LOC.FILTRADO = "SELECT ACU.CNSACU FROM ACU  WHERE  ACU.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) +
                 " AND " + " ACU.CONCEPTO = " + FNSQLFMT(TBC.CPTVAC) +
                 " ORDER BY ACU.ANO,ACU.MES,ACU.PERIODO";
  debug([&] { return " FILTRADO BUSCARPAGVAC " + LOC.FILTRADO.trim(); });
  static thread_local ACU_Table cursor;
  // 3. The oldest accumulation of the vacation concept only: paid last month, the spell's days
  // were paid then. Year and month compare as numbers ("03" is March as well as "3").
  eachRowByNumber(*this, "ACU", cursor, ACU, &ACU_Record::CNSACU, &ACU_Table::ACULLAVE0, [&] {
    if (rt::toInt(ACU.ANO.raw()) == previousYear && rt::toInt(ACU.MES.raw()) == previousMonth) {
      LOC.DIAVAC -= LOC.FCHREGVAC - LOC.FCHSLDVAC;
      if (LOC.DIAVAC < 0) LOC.DIAVAC = 0;
    }
    return false;
  });
}

}  // namespace tobra::concepts::lq074_detail
