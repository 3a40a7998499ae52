// LQ090, the generic concept: the procedure's class, shared by the files of its folder (internal
// to the procedure; the exported entry point is lq090.h).
//
//   lq090.cpp          the entry, the reported and carried-in values, the calculation frame
//                      (preamble, dispatch, minimum, occupation factor, final operation)
//   method_table.cpp   the base methods in the order the dispatch tests their codes
//   basic_methods.cpp  the grouping sums, working days, rate-table, employee-variable and
//                      fixed-value methods and the method for no matching code
//   project.cpp        the days of the period spent in configured index data
//   posting.cpp        the subtraction and the posting step (reported, calculated, split, under
//                      another concept)
//   distribution.cpp   the shares of a grouping, the valuation of novelty hours at liquidated
//                      rates and the posting under an association's concept
//   concept_group.cpp  the concept-variable group and its declaration table
//   withholding_methods.cpp  the withholding of the month by side and by procedure, with refunds
//   per_hour_methods.cpp     the fixed values per hour
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
  // The withholding methods (withholding_methods.cpp).
  std::string AGRUPACION;  // grouping handed to the withholding sums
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
  std::string CONCEPTO_ORG;  // the entry's code and type around a refund
  std::string TIPO_ORG;
  double PAGOPR1 = 0;      // the Tra side's month attributed to procedure "1" or "2"
  double PAGOPR2 = 0;
  std::string CPTOACUO;    // the concept accumulated under earlier in the month
  double VALORDEV = 0;     // amount refunded by DEV_RET
  std::string CPTOPROPIO;  // the concept's own code, whose variables the methods read
  // The fixed values per hour (per_hour_methods.cpp).
  double VLRFIJO = 0;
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
