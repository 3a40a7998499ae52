// Local data of the run context: the agreement cycle group (part of LOC): the agreements of the
// range with an open period, the agreement rows and links to walk, and the key of the
// final-settlement look-up.
#pragma once

#include <cstdint>

#include "platform/data/tables/agreements.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra::frame {

// One agreement of the range with a row in the agreement calendar for the run's period.
struct QCPV_Entry {
  Text<12> CONVENIO;
  std::int32_t LIQUIDA = 0;  // 1: the agreement's period is open
};

// One agreement row to walk. RETEMPV: 1 when the row is a retired employee admitted by its
// final settlement (a period of kind "D"); kept with the entry so that each walked entry carries
// its own admission.
struct QEMPV_Entry {
  Text<20> EMPLEADO_;
  Text<12> CONVENIO_;
  EMPV_Record RECORD;
  std::int32_t RETEMPV = 0;
};

// One agreement link to walk, with its own admission as above.
struct QEMPZ_Entry {
  Text<20> EMPLEADO_;
  Text<12> CONVENIO_;
  std::int32_t CNSEMPZ_ = 0;
  EMPZ_Record RECORD;
  std::int32_t RETEMPV = 0;
};

struct LOC_Agreement {
  rt::Queue<QCPV_Entry> QCPV;
  rt::Queue<QEMPV_Entry> QEMPV;
  rt::Queue<QEMPZ_Entry> QEMPZ;
  Text<10039> FILTRADOCPV;
  Text<10039> FILTRADOEMPV;
  Text<20> LQEEMPLEADO;         // the key of the final-settlement look-up
  Text<12> LQECONVENIO;
  std::int32_t LQECNSEMPZ = 0;
  std::int32_t PERIODOABIERTO_n = 0;  // answer of VALIDA_CPR: 1 = the agreement's period is open
  double Diasperido_CNV = 0;    // days of the period for the agreement entry
};

}  // namespace tobra::frame
