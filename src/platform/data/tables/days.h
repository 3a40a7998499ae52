// DNH: the non-working days of each day class (calendar). A day listed for a class has its own
// day type and holiday flag; every other day of the class is an ordinary day of the system's
// day type (VSY:CLASE_DIA). The run loads the rows of its window into the day table GLO:TAB_D.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_DNH(F) \
  F(CLASE, Text, 4)         \
  F(F_NOHABIL, Date, 0)     \
  F(CLASE_DIA, Text, 1)     \
  F(IND_FEST, Text, 1)      \
  F(IND_HRSDIA, Text, 1)    \
  F(HORASDIAS, Real, 0)
// A day may be listed twice for a class; the first row read wins, so the key allows duplicates.
#define TOBRA_KEYS_DNH(K) K(DNHLLAVE, DUP, CLASE, F_NOHABIL)
TOBRA_DECLARE_TABLE(DNH)

}  // namespace tobra
