// Process-wide globals of the data library: the period group (part of GLO).
#pragma once

#include <cstdint>

#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra {

// One day of the day table: the day, its type and its holiday flag, kept in day order.
struct TBD_Entry {
  rt::Day FchDia = 0;
  rt::Text<1> TipDia;
  rt::Text<1> IND_FEST;
};

// One member of a concept grouping.
struct QCAD_Entry {
  rt::FText<4> AGRUPACION;
  rt::FText<4> CONCEPTO;
  rt::Text<1> SIGNO;
  double PORCENT = 0;
};

struct GLO_Period {
  rt::Queue<TBD_Entry> TAB_D;  // the day table of the run's window
  rt::Text<4> TABD_CLASE;      // the day class the day table was loaded for
  rt::Queue<QCAD_Entry> QCAD;  // the members of every concept grouping
};

}  // namespace tobra
