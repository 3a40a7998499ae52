// LQ67C, the contribution by cost centre: the procedure's class, shared by the files of its
// folder (internal to the procedure; the exported entry point is lq67c.h).
//
//   lq67c.cpp          the procedure's body, the calculation's gates (do not pay, the enrolment,
//                      its own period gate) and the posting
//   cost_centres.cpp   the members of the base grouping, the cost centres of the novelties, the
//                      employee's movements of the period and the contribution of each centre
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq67c_detail {

using rt::Text;

// The concept variables of LQ67C (its group of TBC: fields, exactly these eleven), cleared at
// every call.
struct GRPTBC_Lq67c {
  std::uint8_t DEBUG = 0;      // "Debug": trace rows
  Text<1> NPAG;                // "Npag": "S" (as read) the concept is not liquidated
  // "EssEpr" and "EssSrv" (the latter read with the flag byte 1): the enrolment's entity and
  // service. Kept at the enrolment's width, so that the whole codes are compared.
  Text<20> ESSEPR;
  Text<20> ESSSRV;
  Text<1> TPPLT;               // "TpPlt": "U" any entity of the service
  std::uint8_t N_CON_PER = 0;  // "N_Con_Per": period conditioner
  Text<4> FORZVCONPER;         // "ForzVConPer": "S" the vacation rule decides a refused period
  Text<1> RESTVAC;             // "RestVac": "I" leaves on vacation, "E" away the whole period
  Text<4> AGRUP_CPT_BA;        // "Agrup_Cpt_BA" (kind "Ag"): the base grouping
  Text<10> TABLASS;            // "TABLASS" (per cost centre): the centre's rate table
  double VLR_2 = 0;            // "Vlr_2" (per cost centre): divisor of the table rate
};

// A member of the base grouping (QCADL), kept by concept.
struct QCADL_Entry {
  double PORCENT = 0;
  std::string SIGNO;
};

// A movement of the employee in the period (QMLQL).
struct QMLQL_Entry {
  std::string CONCEPTO;
  double HORAS = 0;
  double VALOR = 0;
  std::string CCOSTO;
};

class Lq67cModule {
 public:
  void run();

  void LIQUIDAR();
  bool MATRICULA();
  bool VERCONDICIONADOR();
  void GENMLQ();
  void MVTLIQ();

  // cost_centres.cpp
  void loadGroupingMembers();          // QCADL from GLO:QCAD
  void VERCCONVN(const std::string& memberConcept);
  void CARGARMLQ();
  void LIQUIDECCO(const std::string& centre);
  void BASELQCCO(const std::string& centre);
  void CAD_(const QMLQL_Entry& movement);

  void debug(const std::function<std::string()>& line) const;
  std::string conceptCode() const;

  GRPTBC_Lq67c TBC;
  ConceptVariables vars;
  PeriodGate gate;
  PostingGuard guard{"LQ67C"};

  std::map<std::string, QCADL_Entry> QCADL;  // by member concept (trimmed, upper case)
  std::set<std::string> QCCOSTO;              // the cost centres to liquidate, trimmed
  std::vector<QMLQL_Entry> QMLQL;             // by concept, then cost centre
  Text<10040> FILTRADO;                       // the statement buffer
  struct {
    Text<20> EMPCCOSTO;   // the employee's cost centre, while "TABLASS" is read for a centre
  } LOC;

  std::int32_t W_REP_n = 0;  // values reported for the concept
  bool enrolmentFound = false;
  double payFactor_d = 0;    // the working-day pay factor (traced only)
  double centreBase_d = 0;   // the base of the cost centre
  std::int32_t rateFound_n = 0;
};

}  // namespace tobra::concepts::lq67c_detail
