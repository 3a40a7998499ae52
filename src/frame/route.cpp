// The per-employee route: for one employee accepted by the continuation check it builds the
// working context every concept procedure reads (salary and hourly salary, previous salary,
// working-day factor, currency, benefit template, social-security enrolments, vacation spells,
// absences, incapacities, accruals and novelties), runs the concept loop and then restores the
// period values it changed. Its steps of other families live in their own files: the day table
// (day_tables.cpp), accruals, contract expiry, retirement and caps (accruals.cpp), the novelty
// table (novelties.cpp) and the subtraction of time not worked (subtraction.cpp), the
// after-loop adjustments (after_loop.cpp).
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/reversals.h"
#include "frame/module.h"
#include "frame/run_context.h"
#include "frame/run_settings.h"
#include "platform/data/backend.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/route_tables.h"
#include "platform/data/tables/salary.h"
#include "platform/data/tables/settings.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/runtime/ui.h"
#include "platform/veks/absences.h"
#include "platform/veks/bases.h"
#include "platform/veks/messages.h"
#include "platform/veks/currency.h"
#include "platform/veks/salary.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/vacation.h"

namespace tobra::frame {

namespace {
ModuleQueueRegistration QESE_registration("QESE", [] { QESE.free(); });

// The social-security services (SER) of the run: each service an enrolment names is read once
// per run, not once per enrolment row of every employee. Kept by the code exactly as the
// enrolment holds it (the same code gives the same row); a read that failed is not kept, so the
// next employee reads again. Forgotten with the run caches (each run, and a write to SER within
// the run).
struct ServiceMemo {
  unsigned long generation = 0;
  bool used = false;
  struct Entry {
    std::string code;
    bool found = false;
    SER_Record row;
  };
  std::vector<Entry> services;  // few: a scan is cheaper than a hash
};

const bool serviceWatched = (data::watchWrites("SER", &veks::invalidateRunCaches), true);

// The service `code` into the SER buffer, as SER.get by SERLLAVE leaves it (cleared when the
// service is missing or cannot be read).
void fetchService(const rt::Text<2>& code) {
  static thread_local ServiceMemo memo;
  const unsigned long generation = veks::runCacheGeneration();
  if (!memo.used || memo.generation != generation) {
    memo.services.clear();
    memo.generation = generation;
    memo.used = true;
  }
  SER_Record& buffer = SER;
  for (const auto& e : memo.services)
    if (e.code == code.raw()) {
      if (e.found) buffer = e.row;
      else SER.clear();
      return;
    }
  SER.clear();
  SER.SERVICIO = code;
  const int rc = SER.get(SER.SERLLAVE);
  if (rc != 0) SER.clear();
  if (rc != 0 && rc != data::kRecordNotFound) return;
  memo.services.push_back({code.raw(), rc == 0, buffer});
}
}  // namespace

veks::GLOQVAC_Queue GLOQVAC;
namespace {
ModuleQueueRegistration GLOQVAC_registration("GLOQVAC", [] { GLOQVAC.free(); });
// The library's vacation-day counts use the run's spells when their caller passes none.
const bool GLOQVAC_inForce = (veks::setSpellsQueue(&GLOQVAC), true);
}  // namespace


namespace {

using veks::FNSQLFMT;

using rt::dayNumber;
using rt::eqCode;
using rt::numberText;

// The largest salary a run pays. Amounts travel as doubles taken at their 15 significant digits,
// so a posted amount is exact to the cent below 10^13; what the concepts make of a salary
// (overtime surcharges, a month's base from a half-month, a year's projection for the
// withholding, the totals of a report) can be up to about a hundred times the salary, so a
// salary of a period beyond 10^11 could post amounts that are no longer exact, or overflow into
// a value the withholding and the contributions cannot work on.
constexpr double kMaxSalary = 1e11;

// Why the employee's current salary record cannot be paid; empty when it can. A salary of 0 is
// told apart from a text that is not a number (which reads as 0) by the stored value's type.
std::string unpayableSalary(RunContext& ctx, bool noRecord) {
  if (noRecord) return "sin registro de salario en el historial (HSL) para el periodo";
  const double salary = HSL.SALARIO;
  if (std::isnan(salary)) return "salario no numerico";
  if (salary < 0.0) return "salario negativo: " + numberText(salary);
  if (salary > kMaxSalary)
    return "salario fuera del rango del tipo monetario: " + numberText(salary) + " (a lo mas " +
           numberText(kMaxSalary) + ")";
  if (salary == 0.0) {
    const std::string probe = "SELECT TYPEOF(HSL.SALARIO), CAST(HSL.SALARIO AS TEXT), HSL.SALARIO <> 0 FROM HSL "
                              "WHERE HSL.CNSHSL = " + std::to_string(HSL.CNSHSL);
    if (ctx.send(WDUM, probe) && WDUM.next() == 0) {
      const std::string type = rt::upper(WDUM.C1.trim());
      const std::string stored = WDUM.C2.trim();
      const bool notZero = WDUM.C3.trim() == "1";
      WDUM.endRows();
      if (type == "TEXT" || type == "BLOB") return "salario no numerico: '" + stored + "'";
      if (type == "NULL") return "salario sin valor (NULL)";
      // A number the library reads as 0 that is not 0: beyond a double's range (stored "Inf").
      if (type == "REAL" && notZero)
        return "salario fuera del rango del tipo monetario: " + stored + " (a lo mas " +
               numberText(kMaxSalary) + ")";
    }
    return "salario cero";
  }
  return {};
}

// Why the employee's hire date cannot be paid on; empty when it can. A date that is not one
// (0, 99999999, a text) reads as no date at all, as an empty one does.
std::string unpayableHireDate() {
  if (EMP.F_INGRESO <= 0)
    return "fecha de ingreso (EMP.F_INGRESO) vacia o que no es una fecha valida";
  // A run without a period end (its period row missing) has no period to be hired after.
  if (GLO.F_FINAL > 0 && EMP.F_INGRESO > GLO.F_FINAL) {
    char hired[rt::kYmdRoom] = {}, end[rt::kYmdRoom] = {};
    rt::formatDateYmd(EMP.F_INGRESO, hired);
    rt::formatDateYmd(GLO.F_FINAL, end);
    return std::string("fecha de ingreso ") + hired + " posterior al fin del periodo " + end;
  }
  return {};
}

// The largest hours or quantity of a novelty, and the largest value (the amounts a run posts are
// exact to the cent up to 10^13). Nothing a period reports comes near them.
constexpr double kMaxNoveltyHours = 1e6;
constexpr double kMaxNoveltyValue = 1e13;

// Why a stored number of a novelty cannot be paid; empty when it can. `type` and `text` are the
// stored value's SQL type and text: a text that is not a number reads as 0, a number beyond a
// double's range is stored as infinity. A negative number is told apart in `negative` (the
// field and the number): whether it is paid depends on the concept's procedure and on the
// employee's other novelties of the concept (reversalNotPosted).
std::string unpayableNoveltyNumber(const std::string& field, const std::string& type,
                                   const std::string& text, double limit, std::string& negative) {
  if (type == "NULL") return {};
  if (type != "INTEGER" && type != "REAL") return field + " no numerico ('" + text + "')";
  // The stored number as SQLite writes it: "1.0e+308", "Inf" for a number beyond a double.
  const double v = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(v) || std::fabs(v) > limit)
    return field + " fuera de los limites (" + text + "; a lo mas " + numberText(limit) + ")";
  if (v < 0.0 && negative.empty()) negative = field + " negativo (" + text + ")";
  return {};
}

}  // namespace

// The novelties that entered the employee's novelty table, as stored: a text where a number
// belongs (which the table reads as 0), a number beyond the limits, or a negative one for a
// concept that posts no negative value is a reporting error no rule pays. The employee is not
// posted, with the reason, rather than paid on a value that is not the one reported or left
// without the concept silently.
std::string RunContext::unpayableNovelty() {
  auto& novelties = GLO.TAB_N;
  if (novelties.records() == 0) return {};
  // The rows no rule pays are found once for the run, by one read of the novelty table, and each
  // employee's novelties are looked up in memory: a read per employee cost as much as a fifth of
  // the run's own database work.
  if (!unpayableNoveltiesRead_) {
    // A server's columns hold numbers only: there a stored text cannot occur.
    const data::Connection* c = data::connection();
    const bool server = c != nullptr && c->dialect() == data::Dialect::PostgreSQL;
    const auto typeOf = [&](const char* column) {
      return server ? std::string("CASE WHEN NVN.") + column + " IS NULL THEN 'NULL' ELSE 'REAL' END"
                    : std::string("UPPER(TYPEOF(NVN.") + column + "))";
    };
    const auto notNumber = [&](const char* column) {
      return server ? std::string("FALSE")
                    : std::string("TYPEOF(NVN.") + column + ") NOT IN ('integer', 'real', 'null')";
    };
    const std::string probe =
        "SELECT NVN.CNSNVN, NVN.CONCEPTO, " + typeOf("HORAS") + ", CAST(NVN.HORAS AS TEXT), " +
        typeOf("CANTIDAD") + ", CAST(NVN.CANTIDAD AS TEXT), " + typeOf("VALOR") +
        ", CAST(NVN.VALOR AS TEXT) FROM NVN WHERE " + notNumber("HORAS") + " OR " +
        notNumber("CANTIDAD") + " OR " + notNumber("VALOR") +
        " OR ABS(NVN.HORAS) > " + numberText(kMaxNoveltyHours) + " OR ABS(NVN.CANTIDAD) > " +
        numberText(kMaxNoveltyHours) + " OR ABS(NVN.VALOR) > " + numberText(kMaxNoveltyValue) +
        " OR NVN.HORAS < 0 OR NVN.CANTIDAD < 0 OR NVN.VALOR < 0";
    // A failed read undoes the employee by itself (never paid on rows nobody checked); the next
    // employee with novelties reads again.
    if (!send(WDUM, probe)) return {};
    while (WDUM.next() == 0) {
      UnpayableNovelty row{WDUM.C2.trim(), {}, {}};
      row.fault = unpayableNoveltyNumber("horas", WDUM.C3.trim(), WDUM.C4.trim(),
                                         kMaxNoveltyHours, row.negative);
      if (row.fault.empty())
        row.fault = unpayableNoveltyNumber("cantidad", WDUM.C5.trim(), WDUM.C6.trim(),
                                           kMaxNoveltyHours, row.negative);
      if (row.fault.empty())
        row.fault = unpayableNoveltyNumber("valor", WDUM.C7.trim(), WDUM.C8.trim(),
                                           kMaxNoveltyValue, row.negative);
      if (!row.fault.empty() || !row.negative.empty())
        unpayableNovelties_[std::strtoll(WDUM.C1.trim().c_str(), nullptr, 10)] = std::move(row);
    }
    WDUM.endRows();
    unpayableNoveltiesRead_ = true;
  }
  if (unpayableNovelties_.empty()) return {};
  // A reversal is decided once per concept, over all of the employee's novelties of it.
  std::unordered_map<std::string, std::string> reversals;
  for (std::size_t i = 1; i <= novelties.records(); ++i) {
    if (novelties.get(i) != 0) continue;
    const auto it = unpayableNovelties_.find(novelties.CNSNVN);
    if (it == unpayableNovelties_.end()) continue;
    const UnpayableNovelty& row = it->second;
    std::string fault = row.fault;
    if (fault.empty()) {
      auto [decided, fresh] = reversals.try_emplace(row.conceptCode);
      if (fresh) decided->second = reversalNotPosted(row.conceptCode);
      if (!decided->second.empty()) fault = row.negative + " y " + decided->second;
    }
    if (!fault.empty()) return "novedad del concepto " + row.conceptCode + " con " + fault;
  }
  return {};
}

void RunContext::PROCESO_() {
  rt::hostUi().waitCursor(true);
  GLO.W_T_DEV = 0.0;
  GLO.W_VLR_PRO = 0.0;
  LOC.RESTRINGIDO = "N";
  if (LIQ.RESTINC.trim() == "S") {
    LOC.RESTRINGIDO = veks::O_LISTARST("RI", EMP.DOCTO_IDENT, EMP.EMPLEADO, "Liq:RestInc", 0,
                                       "Restriccion de Incapacitados N-N,S-S,M-Msj",
                                       "Alfanumerica", "N");
    if (rt::toNumber(rt::upper(LOC.RESTRINGIDO.trim())) == 1) {
      rt::hostUi().waitCursor(false);
      return;
    }
  }
  ++LOC.RUTEADOS;
  if (LOC.DEBUG != 0) data::trace(" en proceso_ TIPO_NOM " + GLO.TIPO_NOM.trim());
  RUTA_LIQ();
  // The estimated total time of the run from the share of employees done; no estimate before
  // the first employee has passed.
  GLO.VALORES = LOC.PROCESADOS;
  GLO.HORAS = LOC.TOTALEMP;
  GLO.NUMERO = rt::truncWhole(rt::safeDiv(GLO.HRATTL * GLO.HORAS, GLO.VALORES));
  GLO.VARIABLE = LOC.RUTEADOS;
  rt::hostUi().refresh();
  rt::hostUi().waitCursor(false);
}

void RunContext::RUTA_LIQ() {
  // 1. The per-employee queues start empty.
  GLO.QMLQ.free();
  QESE.free();
  GLO.TAB_N.free();
  if (GLO.IND_CONVENIO == 0) GLO.CONVENIO.clear();
  LOC.F_F_KEPT = GLO.F_F;
  LOC.F_FINAL_KEPT = GLO.F_FINAL;
  GLO.QCUED = 0.0;
  GLO.QPOCI = 0.0;

  // 2. Minimum deduction.
  GLO.W_DSCTO_MIN = TNM.DSCTO_MIN;
  const std::string manDescMin = rt::upper(LOC.MANDESCMIN.trim());
  if (rt::trim(manDescMin) == "E") {
    if (!MOD.TIPOPERIODO.blank())
      GLO.W_DSCTO_MIN = 0.0;
    else
      GLO.W_DSCTO_MIN = rt::toNumber(veks::VARCPTGEN(VSY.CPTO_BAS, "No", "No", "Liq:DescMin", 0));
  } else if (rt::trim(manDescMin) == "M") {
    BUSCAR_ACU();
    if (!employeeFailure.empty()) return;
  }
  if (!std::isfinite(GLO.W_DSCTO_MIN)) GLO.W_DSCTO_MIN = 0.0;

  // 3. Social-security enrolments.
  MATRICULAESE();

  // 4. Currency and template defaults.
  GLO.TASA = 1.0;
  GLO.MONEDA = NOM.MND_PATRON;
  GLO.NOMTIPOTASA = NOM.TIPOTASA;
  LOC.QEMPC.free();
  GLO.HSLCNMED.clear();
  GLO.HSLPORCDESAL = 100.0;
  GLO.HSLPLUS = 100.0;

  // 5. The current salary record.
  LOC.CNSHSL_b = veks::O_CNSHSL();
  if (LOC.CNSHSL_b != 0) HSL.clear();
  GLO.HSLTPSALARIO = HSL.TPSALARIO.trim();
  MOD.MOTIVOHSL = HSL.COD_MOTIVO.trim();
  const std::string salaryType = rt::upper(HSL.TPSALARIO.trim());
  if (salaryType == "H") {
    GLO.HSLCNMED = HSL.CNSEMD;
  } else if (salaryType == "F" || salaryType == "I") {
    GLO.HSLCNMED = HSL.CNSEMPB;
    GLO.HSLPORCDESAL = HSL.PORCDESAL;
    GLO.HSLPLUS = HSL.PLUS;
    CARGAPLANTILLABEN();
  } else if (salaryType == "D" || salaryType == "M") {
    ASIGNATURAS();
  }

  // 6. Days of the period and the salary.
  TNM.DIAS_P = LOC.Diasperido;
  GLO.SALARIO = std::isfinite(HSL.SALARIO) ? HSL.SALARIO : 0.0;
  GLO.HSLFCT = veks::O_FCTHSL(HSL.EMPLEADO, HSL.CNSEMD, HSL.TPSALARIO);
  if (LOC.DEBUG != 0)
    data::trace(" Ruta_Liq TIPO_NOM " + GLO.TIPO_NOM.trim() + " EMPLEADO " + EMP.EMPLEADO.trim() +
                " SALARIO " + numberText(GLO.SALARIO));

  // 7. Salary in another currency.
  MONEDA();

  // 8. No salary: the employee is not liquidated. Nor is he when the salary cannot be paid (not
  // a number, negative, beyond what the money type carries): the walk undoes him and lists him
  // as not posted with the reason, so the run ends failed instead of leaving him out silently
  // (a salary of 1e308 would otherwise post a basic salary of 0 and contributions at the cap).
  const std::string salaryFault = unpayableSalary(*this, LOC.CNSHSL_b != 0);
  if (GLO.SALARIO <= 0.0) {
    if (!webMode()) veks::O_CREAMG("Empleado sin salario definido");
    data::trace(" EMPLEADO " + EMP.EMPLEADO.trim() + " sin salario definido ");
    employeeFailure = salaryFault.empty() ? "salario cero" : salaryFault;
    return;
  }
  if (!salaryFault.empty()) {
    employeeFailure = salaryFault;
    return;
  }
  // Nor is he paid before he was hired, or on a hire date that is no date (a full period would
  // be paid to somebody who did not work it).
  if (const std::string hireFault = unpayableHireDate(); !hireFault.empty()) {
    employeeFailure = hireFault;
    return;
  }
  // Nor on a seniority, retirement or salary-history date that is stored but is no date.
  if (std::string dateFault = unpayableEmployeeDates(); !dateFault.empty()) {
    employeeFailure = std::move(dateFault);
    return;
  }
  // A first liquidation pays from the hire (or the start of the salary history), never from a
  // seniority date recognised before it; the seniority date is his again when the route ends.
  startFirstLiquidationAtHire();
  struct SeniorityBack {
    RunContext& run;
    ~SeniorityBack() { run.endFirstLiquidationAtHire(); }
  } seniorityBack{*this};
  if (!employeeFailure.empty()) return;

  // 9. Hours per day: a part-time working day uses the part-time hours.
  GLO.W_SALA_ACT = GLO.SALARIO;
  TNM.HRS_DIA = LOC.TNMHRS_DIAORIG;
  if (eqCode(EMP.JORNADA.raw(), "P") && eqCode(LIQ.FACTORJORNADA.raw(), "S")) {
    TNM.HRS_DIA = LOC.SYS_TNMHRS_JOR;
    // With "Sys:TNMHrs_JOR" unset the day of the payroll type: its hours of a month over the 30
    // days of the month (220 / 30 = 7.33 under the 44-hour week), so that a part-timer's hours
    // are a share of the full-time ones on which the payroll type's salaries are paid; 8 hours
    // (the old default) only for a payroll type without hours.
    if (LOC.TNMHRS_JOR_FROM_TYPE)
      TNM.HRS_DIA = TNM.HORS_POR_MES > 0 && std::isfinite(TNM.HORS_POR_MES)
                        ? TNM.HORS_POR_MES / 30
                        : 8.0;
    if (LOC.DEBUG != 0) data::trace(" Modificando las horas por Dia " + numberText(TNM.HRS_DIA));
  }

  // 10. Hourly salary; a payroll type without days or hours gives 0, never a division by 0.
  GLO.W_SALH_ACT = rt::safeDiv(GLO.SALARIO, TNM.DIAS_P * TNM.HRS_DIA);
  if (LOC.DEBUG != 0)
    data::trace(" Despues de Salario EMPLEADO " + EMP.EMPLEADO.trim() + " " +
                numberText(GLO.W_SALH_ACT));

  // 11. Salary change inside the period (leaves GLO:W_F_CAMBIO and GLO:W_SALH_ANT).
  veks::O_CHGSAL(GLO.F_INICIAL, GLO.F_FINAL);
  if (!std::isfinite(GLO.W_SALH_ANT)) GLO.W_SALH_ANT = 0.0;
  if (LOC.DEBUG != 0)
    data::trace(" Despues de o_ChgSal glo:w_SalH_Ant " + numberText(GLO.W_SALH_ANT) + " " +
                dayNumber(GLO.W_F_CAMBIO));

  // 12. Advance runs are liquidated over the whole month.
  const std::string runKind = rt::upper(GLO.TIPNMN.trim());
  const std::string advance = rt::upper(LOC.MNJANTICIPO.trim());
  if (runKind != "V" && runKind != "D" && advance != "N" && !advance.empty()) {
    TNM.DIAS_P = LOC.Diasperido * 2;
    GLO.W_SALA_ACT = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
    GLO.SALARIO = GLO.W_SALA_ACT;
    GLO.F_INICIAL = GLO.F_I;
    GLO.F_FINAL = GLO.F_F;
  }

  // 13. Previous salary.
  CTROL_JORN();
  CTROL_SALANT();

  // 14. Vacation state.
  GLO.F_SAL_R = 0;
  GLO.F_REG_R = 0;
  GLO.W_VAC = 0;
  GLO.W_PRIMA_V = 0;
  // Beyond the four the step names: the vacation days valued (DIAS_VR, and beside them the days
  // paid that LQ021 counts), the days in money (DIAS_DIN) and the money flag (INDDINERO) are set
  // by the vacation-pay procedure for the employee it pays and read by the premiums and
  // contributions after it. Left standing they
  // would carry one employee's vacation into the next employee's premiums and money days, so
  // they start from nothing with every employee, as the state and dates do.
  GLO.DIAS_VR = 0;
  GLO.vacationDaysPaid = 0;
  GLO.DIAS_DIN = 0;
  MOD.INDDINERO = "";
  LOC.W_VACX = 0;

  // 15. Per-class vacation calendars: employees of one class share one load of the day table.
  data::trace(" REVISAR CargarTAB_D EMPLEADO " + EMP.EMPLEADO.trim() + " " + VSY.MNJ_VACAC.trim() +
              " " + LOC.CLASEDNHINI.trim() + " " + EMP.CLASE_VAC.trim() + " " +
              std::to_string(GLO.TAB_D.records()));
  if (eqCode(VSY.MNJ_VACAC.raw(), "E") && !rt::eqCode(EMP.CLASE_VAC.raw(), LOC.CLASEDNHINI.raw())) {
    TVA.clear();
    TVA.CLASE_VAC = EMP.CLASE_VAC;
    if (TVA.get(TVA.TVALLAVE) != 0) TVA.clear();
    if (LOC.ORIGBASPEN.trim() != "S") GLO.BAS_PEN_V = TVA.BAS_PEN_V;
    GLO.DIAS_VAC = TVA.DIAS_VAC;
    GLO.PRIM_VAC = TVA.PRIM_VAC;
    GLO.TP_PRIM = TVA.TP_PRIM;
    LOC.CLASEDNH = EMP.CLASE_VAC;
    const bool loaded = CARGARTAB_D();
    data::trace(" DESPUES CargarTAB_D RECORDS(Glo:TAB_D) " + std::to_string(GLO.TAB_D.records()));
    if (!loaded) {
      // The next employee of the class loads it again.
      LOC.CLASEDNHINI = "";
      employeeFailure = "la tabla de dias de la clase " + EMP.CLASE_VAC.trim() + " no se pudo leer";
      return;
    }
    LOC.CLASEDNHINI = EMP.CLASE_VAC.trim();
  }

  // 16. Vacation spells.
  if (LOC.DEBUG != 0) data::trace(" ANTES O_VACACI EMPLEADO " + EMP.EMPLEADO.trim());
  veks::O_VACACI(GLOQVAC);
  if (LOC.DEBUG != 0)
    data::trace(" DESPUES DE O_VACACI EMPLEADO " + EMP.EMPLEADO.trim() + " " +
                std::to_string(GLO.W_VAC) + " " + dayNumber(GLO.F_SAL_R) + " " +
                dayNumber(GLO.F_REG_R) + " " + std::to_string(GLOQVAC.records()) + " " +
                GLO.IND_DINERO.trim() + " " + dayNumber(LOC.FechaCarge));

  // 17. The absence load reaches the day before a return from vacation after the period.
  LOC.CPRF_FINL = CPR.F_FIN;
  if (LOC.CPRF_FINL < GLO.F_REG_R) LOC.CPRF_FINL = GLO.F_REG_R - 1;

  // 18. Absences and incapacities.
  if (LIQ.CARGARAPE.trim() == "S")
    veks::O_CARGARAPE(LOC.FechaCarge, LOC.CPRF_FINL, EMP.EMPLEADO, LOC.DEBUG);
  if (LIQ.CARGARINE.trim() == "S")
    veks::O_CARGARINE(LOC.FechaCarge, LOC.CPRF_FINL, EMP.EMPLEADO, LOC.DEBUG);

  // 19. The leave and return dates kept for the concept loop.
  LOC.F_SAL_R = GLO.F_SAL_R;
  LOC.F_REG_R = GLO.F_REG_R;
  GLO.N_NVN = 0;

  // 20. Novelties and their caps. A novelty that cannot be paid leaves the employee not posted.
  CARGA_NOV();
  if (!employeeFailure.empty()) return;
  listNoveltiesOfUnknownConcepts();
  if (std::string fault = unpayableNovelty(); !fault.empty()) {
    employeeFailure = std::move(fault);
    return;
  }
  REVISA_TOPE();

  // 21. Contract expiry.
  MANEJOVCMTOCTR();
  if (LOC.SALIRVEN_n == 1) return;

  // 22. Retirement inside the period.
  CTROLRET();

  // 23. Accruals.
  if (eqCode(LOC.CARGAACU.raw(), "S"))
    veks::O_CARGARACU(GLO.F_INICIAL, GLO.F_INICIAL, EMP.EMPLEADO, "1");
  else
    GLO.QACU.free();

  // 24. Basic value and hours of the period for the after-loop adjustments.
  LOC.BASPER = GLO.W_SALA_ACT;
  LOC.HRSPER = rt::roundTo(TNM.DIAS_P * TNM.HRS_DIA, 0.01);
  if (LOC.DEBUG != 0) {
    data::trace(" inicia O_CPTOS DEL EMPLEADO " + EMP.EMPLEADO.trim() + " " +
                std::to_string(GLO.QACU.records()) + " " + std::to_string(MEM.QLAPE.records()) +
                " " + std::to_string(MEM.QLINE.records()));
    data::trace(" " + VSY.CPTO_PARM.trim() + " " + numberText(LOC.BASPER) + " " +
                numberText(HSL.SALARIO) + " " + numberText(LOC.HRSPER) + " " + GLO.TIPO_NOM.trim() +
                " " + GLO.CLASE_NOM.trim() + " " + numberText(TNM.DIAS_P) + " " +
                numberText(TNM.HRS_DIA) + " " + numberText(TNM.HORS_POR_MES));
  }

  // 25. The concept loop and the after-loop adjustments.
  O_CPTOS();
  LOC.DEBUG = rereadDebug();
  CONTROL_AJUSTEBASICO();
  if (LOC.DEBUG != 0) data::trace(" FINALIZO O_CPTOS DEL EMPLEADO " + EMP.EMPLEADO.trim());

  // 26. Timing.
  LOC.locHraFIN = rt::clockTime();
  LOC.Tiempo = rt::elapsed(LOC.locHraini, LOC.locHraFIN);
  if (LIQ.DEBUGTIME != 0)
    data::trace(" 3. TIEMPO DE LIQUIDACION EMPLEADO " + EMP.EMPLEADO.trim() + " " +
                GLO.TAB_C.Concepto.trim() + " " +
                rt::timeSpan(LOC.locHraini, LOC.locHraFIN, " Tiempo = ") + " " +
                std::to_string(GLO.QACU.records()));

  // 27. The period values changed for this employee are set back.
  TNM.DIAS_P = LOC.Diasperido;
  GLO.F_F = LOC.F_F_KEPT;
  GLO.F_FINAL = LOC.F_FINAL_KEPT;
  GLO.PE.clear();
  GLO.QCUED = 0.0;
  GLO.QPOCI = 0.0;
  GLO.TAB_N.free();
  QESE.free();
  GLO.QMLQ.free();
}

void RunContext::MATRICULAESE() {
  const std::string statement = "SELECT * FROM ESE  WHERE ESE.EMPLEADO = " +
                                FNSQLFMT(EMP.EMPLEADO) +
                                " ORDER BY ESE.EMP_SS,ESE.SERVICIO,ESE.SUCURSAL";
  LOC.FILTRADO = statement;
  if (send(ESE, statement)) {
    int rc;
    while ((rc = ESE.next()) == 0) {
      pumpEvents();
      fetchService(ESE.SERVICIO);
      // The first branch of an entity and service wins.
      QESE.EMP_SS = ESE.EMP_SS;
      QESE.SERVICIO = ESE.SERVICIO;
      if (QESE.getKey(&QESE_Entry::EMP_SS, &QESE_Entry::SERVICIO) == 0) continue;
      QESE.clearBuffer();
      QESE.EMP_SS = ESE.EMP_SS;
      QESE.SERVICIO = ESE.SERVICIO;
      QESE.SAL_FIJO = std::to_string(ESE.SAL_FIJO);
      QESE.SAL_REP = ESE.SAL_REP;
      QESE.ESTADO = rt::left(ESE.ESTADO.raw(), 1);
      QESE.SERTIPO = SER.TIPO;
      QESE.APORTE = 0.0;
      if (eqCode(SER.TIPO.raw(), "R")) {
        CTR.clear();
        CTR.CODIGO_CT = ESE.CODIGO_CT;
        if (CTR.get(CTR.CTRLLAVE) != 0) CTR.clear();
        QESE.APORTE = CTR.APORTE;
      }
      QESE.add();
    }
    readFailed(rc);
  }
  // The family compensation fund as one more enrolment.
  if (!EMP.CDG_CCF.blank() && eqCode(LIQ.CAJACFF.raw(), "S")) {
    CCF.clear();
    CCF.CDG_CCF = EMP.CDG_CCF;
    if (CCF.get(CCF.CCFLLAVE) == 0) {
      QESE.EMP_SS = CCF.CDG_CCF;
      QESE.SERVICIO = "CF";
      if (QESE.getKey(&QESE_Entry::EMP_SS, &QESE_Entry::SERVICIO) != 0) {
        QESE.clearBuffer();
        QESE.EMP_SS = CCF.CDG_CCF;
        QESE.SERVICIO = "CF";
        QESE.SAL_FIJO = "0";
        QESE.SAL_REP = 0.0;
        QESE.SERTIPO = "C";
        QESE.APORTE = CCF.PORC_CCF;
        QESE.add();
      }
    }
  }
}

void RunContext::CARGAPLANTILLABEN() {
  const std::string statement = "SELECT * FROM EMPC  WHERE  EMPC.EMPLEADO = " +
                                FNSQLFMT(EMP.EMPLEADO) + " AND " + " EMPC.CNSEMPB = " +
                                FNSQLFMT(HSL.CNSEMPB);
  LOC.FILTRADO = statement;
  // Inside the employee's scope his template rows are the ones the data library already keeps
  // for him (in rowid order, as the statement gives them); else the statement is sent.
  auto addRow = [](void* context) {
    RunContext& run = *static_cast<RunContext*>(context);
    run.pumpEvents();
    static_cast<EMPC_Record&>(run.LOC.QEMPC) = EMPC.rec();
    run.LOC.QEMPC.add();
  };
  static const int templateField = EMPC_desc().fieldIndex("CNSEMPB");
  int rc;
  if (EMPC.eachKeptEmployeeRow(EMP.EMPLEADO.raw(), templateField, HSL.CNSEMPB.raw(), rc, addRow,
                               this)) {
    readFailed(rc);
    return;
  }
  if (!send(EMPC, statement)) return;
  while ((rc = EMPC.next()) == 0) addRow(this);
  readFailed(rc);
}

void RunContext::ASIGNATURAS() {
  const std::string type = rt::upper(HSL.TPSALARIO.trim());
  LOC.AGRUPA.clear();
  if (type == "D") LOC.AGRUPA = LOC.PRS_AGRUPEMPMD;
  if (type == "M") LOC.AGRUPA = LOC.PRS_AGRUPEMPMM;
  if (!LOC.AGRUPA.blank()) {
    const double perHour = veks::O_SALEMPM(EMP.EMPLEADO, HSL.CNSEMD, HSL.TPSALARIO, LOC.AGRUPA);
    const double salary = TNM.DIAS_P * TNM.HRS_DIA * perHour;
    HSL.SALARIO = std::isfinite(salary) ? salary : 0.0;
  }
  if (LOC.DEBUG != 0) data::trace(" En Asiganturas HSL:Salario " + numberText(HSL.SALARIO));
}

void RunContext::MONEDA() {
  MOD.OTRAMND = 0;
  if (HSL.OTRAMND != 0 && !HSL.POLITICA.blank()) {
    MOD.OTRAMND = 1;
    GLO.MONEDA = HSL.MONEDA;
    LOC.POLSALMND_b = veks::POLSALARIOMND();
    if (LOC.POLSALMND_b > 0)
      data::trace("Para empleado " + EMP.EMPLEADO.trim() +
                  " Salario por otra moneda CON INCOVENIENTES revise el debug ");
  }
}

void RunContext::BUSCAHSLANT() {
  LOC.HSLTPSALARIO.clear();
  LOC.HSLCNSEMD.clear();
  LOC.HSLCNSEMPB.clear();
  LOC.HSLF_AUMENTO = 0;
  // Built in the run's own statement buffer: GLO:FILTRADO holds the host's filter, which must
  // neither be overwritten nor reach a later employee's statement.
  LOC.FILTRADO = " SELECT * FROM HSL  WHERE  HSL.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) +
                 " ORDER BY  HSL.F_AUMENTO ";
  if (!send(HSL, LOC.FILTRADO.raw())) return;
  int rc;
  while ((rc = HSL.next()) == 0) {
    if (HSL.F_AUMENTO >= EMP.F_ULT_SALAR) break;
    LOC.JORNADA_ANT = HSL.N_HRS_P;
    LOC.HSLTPSALARIO = HSL.TPSALARIO.trim();
    LOC.HSLCNSEMD = HSL.CNSEMD;
    LOC.HSLCNSEMPB = HSL.CNSEMPB;
    LOC.HSLF_AUMENTO = HSL.F_AUMENTO;
  }
  readFailed(rc);
}

void RunContext::CTROL_SALANT() {
  MOD.HSLCNSEMPBA.clear();
  MOD.HSLTPSALARIOA.clear();
  if (GLO.W_F_CAMBIO > 0) {
    BUSCAHSLANT();
    MOD.HSLCNSEMPBA = LOC.HSLCNSEMPB;
    MOD.HSLTPSALARIOA = LOC.HSLTPSALARIO;
    MOD.HSLF_AUMENTOA = LOC.HSLF_AUMENTO;
  }
}

void RunContext::CTROL_JORN() {
  MOD.FACTOR_ANT = 1.0;
  LOC.JORNADA_ANT = 0.0;
  if (!eqCode(LOC.CTLJORN.raw(), "S") || GLO.W_F_CAMBIO <= 0) return;
  BUSCAHSLANT();
  if (LOC.HSLCNSEMD.blank() && LOC.JORNADA_ANT <= 0) return;
  GLO.HSLTPSALARIO = LOC.HSLTPSALARIO.trim();
  if (GLO.HSLTPSALARIO.trim() == "H") GLO.HSLCNMED = LOC.HSLCNSEMD;
  LOC.HSLFCT = veks::O_FCTHSL(HSL.EMPLEADO, HSL.CNSEMD, HSL.TPSALARIO);
  // The previous hours per period against a full period; a payroll type without days or hours
  // gives 0, never a division by 0.
  const double factor = rt::safeDiv(LOC.JORNADA_ANT, TNM.HRS_DIA * TNM.DIAS_P) * LOC.HSLFCT;
  MOD.FACTOR_ANT = std::isfinite(factor) ? factor : 0.0;
}

}  // namespace tobra::frame
