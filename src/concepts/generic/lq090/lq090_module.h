// LQ090, the generic concept: the procedure's class, shared by the files of its folder (internal
// to the procedure; the exported entry point is lq090.h).
//
//   lq090.cpp          the entry, the reported and carried-in values, the calculation frame
//                      (preamble, dispatch, minimum, occupation factor, final operation)
//   method_table.cpp   the base methods in the order the dispatch tests their codes
//   basic_methods.cpp  the grouping sums, working days, rate-table, employee-variable and
//                      fixed-value methods and the method for no matching code
//   paid_methods.cpp   the bases set against what was already paid, and the month settlements
//   rate_date_methods.cpp  the rate table at the salary, the employee-date limit and the
//                      association gross-up
//   hourly_methods.cpp the methods that value hours at the hourly salary (novelty hours,
//                      hours since a date, run hours with the flexible part, a monthly divisor,
//                      the days before the period against what was paid for them)
//   month_base_methods.cpp  the month's base with its vacation days, the worked-hours minimums
//                      (capped novelties, the month's shortfall, the shortfall spread over three
//                      concepts) and the rest hours earned by the hours paid
//   project.cpp        the days of the period spent in configured index data
//   salary_adjust_methods.cpp  the completions of the basic salary, of the salary of the hours
//                      paid and of the legal minimum, and the retroactive part of a raise
//   hour_valuation_methods.cpp the valuations of hours (averages, rate table, proportions) and
//                      the salary-average and taxable-split methods
//   posting.cpp        the subtraction and the posting step (reported, calculated, split, under
//                      another concept)
//   distribution.cpp   the shares of a grouping, the valuation of novelty hours at liquidated
//                      rates and the posting under an association's concept
//   concept_group.cpp  the concept-variable group and its declaration table
//   association_methods.cpp  the association fixed-value, affiliation-time, seniority-table and
//                      UVT-limited allowance methods
//   period_methods.cpp the two-month accumulation, paid-days and excess-over-limit methods
//   employee_table_methods.cpp  the methods on an employee's datum (an employee variable or a
//                      value of the organisation structure), on rate tables and on seniority
//   monthly_base_methods.cpp    the monthly salary base with the transport subsidy, the flexible
//                      share and the recovery of pending advances
//   withholding_methods.cpp  the withholding of the month by side and by procedure, with refunds
//   per_hour_methods.cpp     the fixed values per hour
//   net_deduction_methods.cpp     the net-pay, deduction, bonus, exempt-income and rate-table
//                      difference methods (NET, SEG, NE, FI, DAN, DED, BONO, EXCE, SV)
//   contribution_base_methods.cpp the non-salary excess of the contribution base and the
//                      flexible-salary difference (BNS, DIF)
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "concepts/common/month_vacations.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "concepts/generic/lq090/concept_group.h"
#include "platform/runtime/dates.h"

namespace tobra::concepts::lq090_detail {

using rt::Day;

// What a base method leaves the frame to do.
enum class Outcome : std::uint8_t {
  HandOn,  // the final operation runs on W_VLR$ and W_HRS$
  End,     // the calculation ends: nothing is added by the calculation
};

class Lq090Module;
using BaseMethod = Outcome (Lq090Module::*)();

// One code of "TpBase" and its method.
struct MethodRow {
  const char* code;
  BaseMethod method;
};

// The base methods in the order the dispatch tests their codes (method_table.cpp).
const std::vector<MethodRow>& methodTable();

// One slice of the period with a configured index datum.
struct QDTRV_Entry {
  Day FCAMBIO = 0;     // first day
  Day FVIGENCIA = 0;   // last day
  std::string DATOINDICEA;
  std::string DATOINDICE;
};

// One reported novelty whose hours are valued at the liquidated rates.
struct QNOV_Entry {
  std::string CONCEPTO;
  std::string N_PRESTAMO;
  std::string CUOTA_P;
  std::string CPTO_ASOC;
  std::string CCOSTO;
  double HRS_TOT = 0;
  double HRS_ASIG = 0;
  double VALOR = 0;
};

// One liquidated movement that gives its rate.
struct QAGR_Entry {
  std::string TIPO;  // "E" overtime grouping, "O" ordinary grouping
  std::string CONCEPTO;
  double HRS_LIQ = 0;
  double HRS_PEN = 0;
  double VALOR = 0;
};

// The procedure's small local group (LOC:).
struct LOC_Lq090 {
  std::string CONCEPTO;   // saved concept code and type of the entry
  std::string TIPO;
  double SALARIOMES = 0;  // monthly salary of the rate-table methods
  Day FCAMBIO = 0;        // start of the last datum seen in the index data
  std::string DATOINDA;
  std::string DATOIND;
  Day FINI = 0;           // the slice being added
  Day FFIN = 0;
  double DIASLAB = 0;     // days of one slice
  double HORASLAB = 0;    // days of all slices (a day count)
  std::string AGRUPA;     // grouping being loaded into QAGR, and its type
  std::string TIPOPROC;
  double HORAS_REV = 0;   // hours of a novelty still to value
  std::string OFICIO;     // occupation description
  std::string FILTRADO;   // the statement being sent
  double SALARIOPRD = 0;  // salary of the period (seniority-table percentage)
  std::string PERINI;     // first and last month (yyyymm) of the previous two-month period
  std::string PERFIN;
  double SLRMES = 0;      // monthly salary of APA
  double BASESAL = 0;     // NS: the month's remuneration, its non-salary part, the cap of that
  double BASENSAL = 0;    // part and the excess over the cap
  double TOPENSAL = 0;
  double BASENSALF = 0;   // (also the non-salary excess of the contribution base: BNS, DIF)
  Day FECHA_EMV = 0;      // VE: the employee's date and its limit
  Day FECHAF_EMV = 0;
  // The completion and retroactive methods (salary_adjust_methods.cpp).
  double MINIMO = 0;           // the minimum of AJM (proportioned) or of SPC (with the subsidy)
  std::int32_t W_F_CAMBIO = 0; // not 0: a salary change applies
  double SALARIOP = 0;         // salary before the last raise and its hourly value
  double SALARIOH = 0;
  double FACTORHSL = 0;
  Day F_AUMENTO_ANT = 0;       // date of the salary row before the last raise
  std::string TIPO_CPT;        // kind of accrual span, and the span's days
  Day F_FINPAG = 0;
  Day F_INICORT = 0;
  Day F_INIPAG = 0;
  std::int32_t DIAS = 0;
  // The salary-average methods (hour_valuation_methods.cpp).
  double PROMMES = 0;          // the salary average
  std::string CONCEPTO_ORG;    // code and type put back after a non-taxable posting or refund
  std::string TIPO_ORG;
  double DATO_EMV = 0;    // the employee's datum, and the second one of the two-level table
  double DATO_EMV2 = 0;
  double SALMIN = 0;      // the monthly salary in legal minimum salaries
  double SUBSIDIO_TRANSP = 0;  // the year's monthly transport subsidy
  double VLRTOPE = 0;     // the cap of the subsidy, in money
  // The withholding methods (withholding_methods.cpp).
  std::string AGRUPACION;  // grouping handed to the withholding sums and to BUSCAR_BASE
  double BASE = 0;         // the period's withholding movements: base, percentage, value
  double PORC = 0;
  double VALOR = 0;        // also the method's result
  double VALORACU = 0;     // the month's accumulated withholding
  std::string CPTOACU;     // concept of a positive accumulated row
  double RET_TRAN_MLQ = 0, RET_TRAN_ACU = 0, RET_TRAN_TOT = 0, POR_TRAN = 0, BAS_TRAN = 0;
  double RET_MINI_MLQ = 0, RET_MINI_ACU = 0, RET_MINI_TOT = 0, POR_MINI = 0, BAS_MINI = 0;
  double PAGOTRA = 0;      // withholding paid earlier in the month on each side
  double PAGOMIN = 0;
  double PAGOSACU = 0;     // what the payment sum found
  double PAGOPR1 = 0;      // the Tra side's month attributed to procedure "1" or "2"
  double PAGOPR2 = 0;
  std::string CPTOACUO;    // the concept accumulated under earlier in the month
  double VALORDEV = 0;     // amount refunded by DEV_RET
  std::string CPTOPROPIO;  // the concept's own code, whose variables the methods read
  // The fixed values per hour (per_hour_methods.cpp).
  double VLRFIJO = 0;
  double PORCENTAJE = 0;  // the employee's factor (FI)
  double IBC = 0;         // the contribution base of CALCULO_IBCNS
  double IBCNORMAL = 0;   // the capped bases with the normal and the flexible grouping (DIF)
  double IBCFLEXIBLE = 0;
  double DIFERENCIA = 0;
  double FLEXIBLE = 0;    // hourly flexible part of the salary (HB)
  Day F_INILAB = 0;       // window of the worked-hours and rest-hours counts
  Day F_FINLAB = 0;
  Day F_FINLABTEMP = 0;   // the day after the window (day-31 test)
  std::string PTIPDIA;    // the day-type letter being counted
  std::string ANOPRDVAC;  // payment period of the month's vacation: year, month, period
  std::string MESPRDVAC;
  std::string PRDPRDVAC;
  Day FINICPR = 0;        // first and last day of that payment period
  Day FFINCPR = 0;
  double SALVARIABLE = 0; // variable pay of that period and its hours
  double SALHRSVARIA = 0;
};

class Lq090Module {
 public:
  Lq090Module() : guard("LQ090") {}

  // The entry and the reported values (lq090.cpp).
  void run();
  void INICIA_PROC_LIQ();

  // The calculation frame (lq090.cpp).
  void LIQUIDAR();
  Outcome dispatch(const std::string& code);
  void finalOperation();
  void TOPEMIN();
  void PROYECTETOPEMIN();
  void DIASPROYECT();
  void REVPOROFI();
  void MANEJOFEBRERO();
  // Reads the number of the operation `f` ("Porcentaje", "Divisor", "OtroPorcentaje") into the
  // group, a decimal comma taken as the point. A text that is not a number, or with
  // Sign::NotNegative a negative number (a factor): false, one trace row, the concept posts
  // nothing for the employee, and the run's report lists it with the reason.
  enum class Sign { Any, NotNegative };
  bool readOperationNumber(F f, Sign sign = Sign::Any);
  // The days of a stay from `from` to `to`, both included, on the concept's calendar ("TipCld",
  // the payroll's when blank): the 30-day month of the commercial calendar (a 31st is not a
  // day, a stay to February's last day counts to the 30th), or the calendar's own days.
  double stayDays(Day from, Day to) const;
  bool commercialCalendar() const { return TBC.trimmed(F::TIPCLD) == "C"; }

  // The index data (project.cpp).
  void PROYECTO();
  void CARGAQDTRV();
  void INDICE_EMP();
  void DIASLAB();
  bool configuredDatum(std::string_view datum) const;
  void addSlice(Day first, Day last, const std::string& before, const std::string& after);

  // The base methods (basic_methods.cpp).
  Outcome base_L();
  Outcome base_N();
  Outcome base_NH();
  Outcome base_DL();
  Outcome base_T();
  Outcome base_PT();
  Outcome base_TH();
  Outcome base_THM();
  Outcome base_A();
  Outcome base_TS();
  Outcome base_VEMP();
  Outcome base_VFP();
  Outcome noMatchingCode();
  bool tableRow(double amount);  // the rate-table lookup of TABLAIMP
  void monthlySalary(double factor);
  void integralSalaryReduction();
  void VERTOPEHORAS();
  void VERAJUSTESNVN();

  // The association, affiliation-time, seniority-table and UVT-limited methods
  // (association_methods.cpp) and the two-month, paid-days and excess methods
  // (period_methods.cpp).
  Outcome base_FOME();
  Outcome base_FOMF();
  Outcome base_FOMM();
  Outcome base_FOMR();
  Outcome base_AUXI();
  Outcome base_AUX2();
  Outcome base_ASOC();
  Outcome base_BDM();
  Outcome base_IBCM();
  Outcome base_DIFM();
  // The employee's association row of `association` and `conceptCode` into the ASE buffer:
  // true when found; otherwise the buffer is cleared (a row that cannot be read is traced and
  // nothing is posted for the concept).
  bool associationRow(const std::string& association, const std::string& conceptCode);
  // The entry's association and "CptAsociacion", read; true when both are set.
  bool readAssociation();
  // Under "Debug", the trace row of an association row that does not exist.
  void missingAssociation() const;
  // With the association configured and its row found: W_VLR$ := its fixed value (0 when not
  // positive) plus a positive W_VlrNVN$; false otherwise (a missing row traced under "Debug").
  bool rowValueWithReported(bool configured);
  // The fixed value of the row, halved without a period conditioner; 0 when not positive.
  static double conditionedFixedValue();
  // Days from `start` to GLO:F_FINAL: 30-day months on the commercial calendar, else calendar days.
  double daysUpToPeriodEnd(Day start);
  // The run year's UVT into TBC:VLRUVT; a missing one writes its trace row and answers false.
  bool yearUvt();
  // The UVT limits "Tope" and "TopeSal" and the run's value of the grouping: false when the
  // calculation ends (no UVT, no value).
  bool uvtLimitsAndRunValue();
  // The monthly salary and W_VLR$ against the limits: the policy code "LQ012", and "OtroCpt"
  // when a limit is exceeded.
  void applyUvtLimits();
  Outcome uvtLimitedAllowance(bool reportedValue);
  void ACUMULADOS_MEX();
  void CPRARCHIV();
  void CPRCOLA();
  double w_vlr1_d = 0;       // fixed value of the first association row
  double w_vlr2_d = 0;       // fixed value of the second association row
  double DIASAFIL_d = 0;     // days of affiliation or of seniority
  double w_vlrPago_d = 0;    // payments (AJ), the grouping's value in the run (FLE, AUXI...)
  double W_PORC_d = 0;       // percentage of the association row
  double W_vlrACU_d = 0;     // payments of an earlier window (the previous two-month period)
  Day FchIniMes_d = 0;       // first and last day of the two-month period's calendar periods
  Day FchFinMes_d = 0;
  double w_HrsPago_d = 0;    // hours paid
  double w_DiasPago_d = 0;   // days paid
  // The paid-amount methods and the month settlements (paid_methods.cpp), the rate-table,
  // employee-date and association methods (rate_date_methods.cpp).
  Outcome base_AJ();
  Outcome base_LA();
  Outcome base_MA();
  Outcome base_MAN();
  Outcome base_AF();
  Outcome base_APA();
  Outcome base_VF();
  Outcome base_VFN();
  Outcome base_DA();
  Outcome base_NL();
  Outcome base_PD();
  Outcome base_AJUC();
  Outcome base_NS();
  Outcome base_VT();
  Outcome base_SPT();
  Outcome base_VE();
  Outcome base_FLE();
  void previousMonth(Day& first, Day& last) const;  // the calendar month before GLO:F_I's
  bool paymentGrouping();  // reads "CptoPago"; false when it is blank
  bool rateAtSalary();     // the row of TABLAIMP for LOC:SALARIOMES into the TIM buffer
  void noveltiesAndPreviousMonth();  // W_VLR$ := AC's novelties, W_vlrACU$ := CP's last month
  // A keyed read's answer `rc`: true when the row came; a read error is traced and nothing of
  // the concept is posted.
  bool rowRead(int rc, const char* operation, const char* table);
  Day F_ini_d = 0;         // F_ini$, F_fin$: the window of the earlier payments
  Day F_fin_d = 0;
  // The completion and retroactive methods (salary_adjust_methods.cpp).
  Outcome base_AJB();
  Outcome base_AJS();
  Outcome base_AJM();
  Outcome base_RETR();
  void CAMBIO_SALARIO();
  // The grouping's value (mode 0) or hours (1) in this run and in the earlier liquidations
  // from `from` to `to`.
  double paidInRunAndEarlier(const std::string& grouping, int mode, Day from, Day to);

  // The hour-valuation and salary-average methods (hour_valuation_methods.cpp).
  Outcome base_COML();
  Outcome base_THN();
  Outcome base_INCE();
  Outcome base_NLC();
  Outcome base_DPR();
  Outcome base_PH();
  Outcome base_SALP();
  Outcome base_CES();
  void PROP_DPR();
  void PROP_PH();
  void PROMEDIO();
  // Their work values.
  double w_MinPago_d = 0;        // minimum completions already paid
  double DiasLab_d = 0;          // days of the month (the minimum completion, SEG)
  double W_vlrDia_d = 0;         // daily salary difference (retroactive part)
  double w_vlrLQ_d = 0;          // value of a grouping
  double w_HrsaCUM_d = 0;        // earlier hours of the month
  double W_HrsPagProp_d = 0;     // W_HrsPag$: hours paid (DPR), proportioned hours (PH)
  double w_HrsDed_d = 0;         // hours to deduct
  double W_vlrGrab_d = 0;        // taxable part
  double W_vlrNoGrab_d = 0;      // non-taxable part
  double DiasAusencia_d = 0;     // absence days handed to the average
  // The employee-variable and rate-table methods (employee_table_methods.cpp).
  Outcome base_EMV();
  Outcome base_TIMP();
  Outcome base_TIM2();
  Outcome base_TAG();
  Outcome base_TIC();
  void LEERVAR();
  void BUSCAR_ESTR();
  void readDatumDivisor();
  // The value of the employee's variable `variable` (EMV:DATO), or nothing when the employee has
  // no such row or it cannot be read (then reported, and nothing is posted for the concept).
  std::optional<std::string> employeeVariable(const std::string& variable);

  // The monthly salary base, flexible share and advance recovery methods
  // (monthly_base_methods.cpp).
  Outcome base_SPC();
  Outcome base_FLEX();
  Outcome base_CANT();
  void TOPE_VARSYS();
  // The withholding methods (withholding_methods.cpp).
  Outcome base_RET();
  Outcome base_RETA();
  Outcome base_RETF();
  Outcome base_RETP();
  bool RETENCION_MLQ();  // false: a statement failed (reported; nothing is posted)
  bool BASE_RETENCION();
  void BUSCARPAGOS();
  bool PAGOSACU();
  bool withholdingSides(const std::string& traGrouping, const std::string& minGrouping);
  void refund(double amount, F refundConcept, const char* variable);
  void DEV_RET(F refundConcept, const char* variable);
  void applyConcept(F conceptField);
  void takeSide(bool tra);  // the winning side's total, base and percentage
  void readOwn(F f, const char* variable);
  void traceFinal();

  // The fixed values per hour (per_hour_methods.cpp).
  Outcome base_AUXC();
  Outcome base_NV();
  Outcome base_NVF();
  // The net-pay, deduction, bonus, exempt-income and rate-table difference methods
  // (net_deduction_methods.cpp) and the contribution-base methods (contribution_base_methods.cpp).
  Outcome base_NET();
  Outcome base_SEG();
  Outcome base_NE();
  Outcome base_FI();
  Outcome base_DAN();
  Outcome base_DED();
  Outcome base_BONO();
  Outcome base_EXCE();
  Outcome base_SV();
  Outcome base_BNS();
  Outcome base_DIF();
  void VACIBC();
  void BUSCAR_DIFIBC();
  // The run and month values of the grouping LOC:AGRUPACION, at the salary share of an integral
  // salary.
  void BUSCAR_BASE(double& runPart, double& monthPart);
  // LOC:BASENSALF and LOC:IBC from a salary and a non-salary base.
  void CALCULO_IBCNS(double salary, double nonSalary);
  // The grouping's value (mode 0) or hours (1) in the run's movements, over the employee's
  // earlier liquidations from `from` to `to`, and over both for the month (GLO:F_I..GLO:F_F).
  static double inTheRun(const std::string& grouping, std::int32_t mode = 0);
  static double paidBetween(const std::string& grouping, Day from, Day to, std::int32_t mode = 0);
  static double paidInTheMonth(const std::string& grouping, std::int32_t mode = 0);
  static double ofTheMonth(const std::string& grouping);
  std::string LIQ_PORCIGUAL;       // LIQ:PORCIGUAL: the employee variable of the factor (FI)
  double w_vlrDev_d = 0;           // earned in the month (SEG)
  double ValMin_d = 0;             // the minimum contribution (SEG)
  double W_VlrDed_d = 0;           // already paid (SEG)
  double porSInt_d = 0;            // the integral-salary percentage (BONO)
  double w_vlrL_d = 0;             // the amount paid (SV)
  double FACTOR_d = 0;             // the table rate (SV)
  double IBCVAC_d = 0;             // IBCVAC: the contribution base of the vacation hours (BNS)
  double BaseNSAnt_d = 0;          // the excess paid earlier in the month (BNS)
  double VACF_Sal_RC_d = 0;        // the earliest leave of the vacations paid in the period
  std::int32_t VACIBC_found_n = 0; // 1 when such a vacation was found
  // The hourly-salary methods (hourly_methods.cpp).
  Outcome base_NB();
  Outcome base_NBM();
  Outcome base_NH1();
  Outcome base_HS();
  Outcome base_HB();
  Outcome base_PP();
  Outcome base_AJH();
  bool FLEXIBLE();  // false: no hourly value can be had (nothing is posted for the concept)
  // The month's base with vacation days, the worked-hours minimums and the rest hours
  // (month_base_methods.cpp).
  Outcome base_BM();
  Outcome base_DB();
  Outcome base_DBO();
  Outcome base_AMD();
  Outcome base_COM();
  void VACACIONES();
  bool TOMARVACMESA(std::vector<MonthVacation>& records);
  void BASE_VAC();
  void readValorMin();
  void DIASLABPRD();
  void CONTROL_DIAS();
  void DISTRIBUIR_CPTOS();
  void DIAS_LAB();
  double FchSalVac_d = 0;    // first and last vacation day in the month
  double FchRegVac_d = 0;
  double VVac_d = 0;         // value of the month's vacation days
  double diastotales_d = 0;  // days the payment period's variable pay covers
  double w_Dias_d = 0;       // vacation days in the month
  double totalHours_d = 0;   // hours of the worked-hours window
  double prorated_d = 0;     // the reference amount for the hours worked (a whole number)
  double paid_d = 0;         // what the payment grouping paid in the window and the run
  double missing_d = 0;      // the shortfall of the payments to the prorated amount
  double DIASTOTMES_d = 0;   // days, then hours, of the rest-hours window
  double workingDays_d = 0;  // days of the listed types, then working hours

  // The subtraction and the posting step (posting.cpp).
  void RESTAR();
  // A value to give back: when "CptDev" is set the entry takes it with its type switched ("1"
  // becomes "2", any other "1") and W_VLR$ its opposite; false, with nothing changed, when blank.
  bool refundUnderCptDev();
  void MVTLIQ();
  void INFORMADO();
  void CALCULADO();
  void split();
  void finalPosting();

  // The distributions (distribution.cpp).
  void DISTRIBUIR();
  void DISTRIBUYE();
  void AGRUPACION();
  void CARGA_QNOV();
  void VERIFICA_CPT(const std::string& member);
  void CARGA_QAGR();
  void MOVIMIENTO(const std::string& member);
  void REVISA_MLQ(QNOV_Entry& novelty);
  bool DISTRIBUIRASE();
  // The member concepts of `grouping` with their percentages, in the order returned; a refused
  // statement is reported and nothing is posted for the concept afterwards.
  struct Member {
    std::string CONCEPTO;
    double percent = 0;
  };
  std::vector<Member> members(const std::string& statement);

  // Writes one movement from the posting context, unless something that went wrong in this call
  // forbids posting.
  bool post();
  // The refused statement in LOC:FILTRADO of `table`: the always-written trace row `traceLine`,
  // on the desktop the stop box `boxText`; nothing is posted for the concept afterwards.
  void statementRefused(const std::string& traceLine, const std::string& boxText);
  // `divisor` can divide an amount; otherwise one trace row naming `what`, and nothing is posted
  // for the concept.
  bool divisible(double divisor, std::string_view what) { return guard.divisible(divisor, what); }

  void debug(const std::function<std::string()>& line) const;
  std::string conceptCode() const;

  PostingGuard guard;
  PeriodGate gate;
  GRPTBC TBC;
  LOC_Lq090 LOC;
  std::vector<QDTRV_Entry> QDTRV;
  std::vector<QNOV_Entry> QNOV;
  std::vector<QAGR_Entry> QAGR;

  // Work values.
  std::int32_t W_REP_n = 0;      // W_REP#: values reported for the concept
  double W_VLR_d = 0;            // W_VLR$: base value of the method
  double W_HRS_d = 0;            // W_HRS$: base hours of the method
  std::int32_t sumdia_n = 0;     // sumdia#: extra days of February
  double w_HrsBasico_d = 0;      // hours of the basic-pay grouping
  double w_HrsPagdas_d = 0;      // hours paid now (minimum projection)
  double w_HrsPagdasA_d = 0;     // hours paid earlier in the month
  double HorasPrd_d = 0;         // hours of the period of the projection
  double HRSVAC_d = 0;           // vacation hours, set by the vacation-based methods
  double VD_d = 0;               // value per day
  double W_VlrNVN_d = 0;         // novelty adjustment
  double W_HrsACU_d = 0;         // hours of the previous month
  double Fact_d = 0;             // working-day factor
  std::int32_t NRODTRV_n = 0;    // index-data rows inside the period
  double HrsLab_d = 0;           // working days of a slice
  double w_VLr_org_d = 0;        // value before the computed-value step, or to distribute
  double W_VLr_Liq_d = 0;        // value computed from paid hours, or a share
  double w_HrsPag_d = 0;         // hours of the paid grouping (or of a day)
  double w_HrsPagDiv_d = 0;      // hours of the dividing grouping
  bool distributionPosted = false;
};

}  // namespace tobra::concepts::lq090_detail
