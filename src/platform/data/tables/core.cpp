#include "platform/data/tables/core.h"

namespace tobra {

TOBRA_DEFINE_TABLE(RRU, t.extraColumns =
                            "CORRIDA INTEGER NOT NULL DEFAULT 0, "
                            "MOMENTO TEXT NOT NULL DEFAULT (strftime('%Y%m%d %H:%M:%f','now','localtime'))";
                   t.extraColumnsServer =
                       "corrida bigint NOT NULL DEFAULT 0, "
                       "momento text NOT NULL DEFAULT to_char(clock_timestamp(), 'YYYYMMDD HH24:MI:SS.MS')")
TOBRA_DEFINE_TABLE(WDUM, t.physical = false; t.positional = true)

}  // namespace tobra
