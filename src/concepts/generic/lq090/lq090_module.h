// LQ090, the generic concept: the procedure's class, shared by the files of its folder (internal
// to the procedure; the exported entry point is lq090.h).
//
//   lq090.cpp          the entry, the reported and carried-in values, the calculation frame
//                      (preamble, dispatch, minimum, occupation factor, final operation)
//   method_table.cpp   the base methods in the order the dispatch tests their codes
//   basic_methods.cpp  the grouping sums, working days, rate-table, employee-variable and
//                      fixed-value methods and the method for no matching code
//   hourly_methods.cpp the methods that value hours at the hourly salary (novelty hours,
//                      hours since a date, run hours with the flexible part, a monthly divisor,
//                      the days before the period against what was paid for them)
//   month_base_methods.cpp  the month's base with its vacation days, the worked-hours minimums
//                      (capped novelties, the month's shortfall, the shortfall spread over three
//                      concepts) and the rest hours earned by the hours paid
//   project.cpp        the days of the period spent in configured index data
//   posting.cpp        the subtraction and the posting step (reported, calculated, split, under
//                      another concept)
//   distribution.cpp   the shares of a grouping, the valuation of novelty hours at liquidated
//                      rates and the posting under an association's concept
//   concept_group.cpp  the concept-variable group and its declaration table
#pragma once

#include <cstdint>
#include <functional>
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

// One code of "TpBase" and its method; a null method is one the procedure does not offer yet.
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
