// Local data of the run context: the walk group (part of LOC), with the module values that the
// walk, the employee validation and the continuation checks set for the later steps and the
// concept procedures.
#pragma once

#include <cstdint>

#include "platform/data/alias_queue.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra::frame {

// One structure segment of the employee: from FCAMBIO to FVIGENCIA (both day numbers, the last
// one inclusive) the watched structure datum held DATOINDICEA; DATOINDICE is the value after it.
struct QDTRV_Entry {
  std::int32_t FCAMBIO = 0;
  std::int32_t FVIGENCIA = 0;
  FText<20> DATOINDICEA;
  FText<20> DATOINDICE;
};

// The alias periods of the employee (QALIAS) are declared with the data library
// (platform/data/alias_queue.h), so that the procedures read them without the driver.

// Module values set per employee by the walk, the validation and the continuation checks, and
// read by the route and the concept procedures (GLO: and RT: names of this library).

struct LOC_Walk {
  // Structure segments of the employee being walked.
  rt::Queue<QDTRV_Entry> QDTRV;
  // Structure fields of the employee as fetched, restored for the last segment.
  Text<20> EMPAREA, EMPCCOSTO, EMPDPTO, EMPOFICIO, EMPGRUPO, EMPSUBGRUPO, EMPUBICACION, EMPNIVEL,
      EMPSUC_CIA, EMPSECCION, EMPPRODUCTO, EMPPROYECTO, EMPDIVISION, EMPSUBDIVISION;
  Text<4> EMPTURNO, EMPHORARIO;
  Day EMPF_VCMT_CONTR = 0;
  std::int32_t UFECHA = 0;       // LOC:UFECHA: last day of the latest segment, 0 when none
  FText<20> CODIGOPAPA;          // LOC:CODIGOPAPA: the watched datum's value for the segment
  FText<20> INDICE_O;            // LOC:INDICE_O: answer of VERDTR
  std::int32_t DelMLQPRIMERO_n = 0;  // removal mode for the employee's first segment
  // The period row of the run identity, as the first validation read it (found or missing): it
  // is the same for every employee, so later validations copy it instead of reading it again.
  std::string keptPeriodKey;     // the identity it was read for ("" none yet)
  bool keptPeriodFound = false;
  CPR_Record keptPeriod;

  // Continuation checks.
  std::int32_t SEGUIR_n = 0;     // SEGUIR#: 1 = liquidate the employee
  std::int32_t RETEMPV_n = 0;    // RETEMPV#: 1 = the agreement cycle accepts the retired employee
  std::int32_t ENCONTRADOLQE_ESTADO_n = 0;
  Day FCTROLRET = 0;             // oldest retirement date still liquidated
  Text<1> LQEESTADO;             // settlement state searched
  Text<8> PERACUM;               // period in which the settlement found is accumulated
  Text<8> PERNOM;                // the run's period (year, month, period)
  Text<5> BAZU_MANJCAMBIOREG;    // BAZU:MANJCAMBIOREG

  // Alias employees.
  std::int32_t TALIAS_n = 0;     // TALIAS#: alias rows of the employee
  Text<4> EMXTIPONOM;
  Text<4> EMXCALSENOM;
  EMP_Record SAV_EMPRECORD;      // SAV:EMPRECORD: the employee's buffer during the aliases
  Day OLOC_F_INICIAL = 0;        // the run identity saved by the alias step
  Day OLOC_F_FINAL = 0;
  Text<4> OLOC_TIPO;
  Text<4> OLOC_CLASE;
  Text<4> OLOC_ANO;
  Text<2> OLOC_MES;
  Text<2> OLOC_PRD;
  double Diasperido_SAV = 0;     // the saved copy of Diasperido$
  Text<1> CTROLVACDIN = "0";     // LOC:CTROLVACDIN: "1" = vacation days of the run paid in money
};

}  // namespace tobra::frame
