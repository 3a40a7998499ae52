/*
 * Defines the configuration tables and fills the calendar key in CPR, leaving the row's retrieval
 * to the caller.
 */
#include "platform/data/tables/settings.h"

#include "platform/data/globals.h"

namespace tobra {

TOBRA_DEFINE_TABLE(VSV)
TOBRA_DEFINE_TABLE(ESSO)
TOBRA_DEFINE_TABLE(CVR)
TOBRA_DEFINE_TABLE(CPR)
TOBRA_DEFINE_TABLE(TGE)

void setPeriodKey(std::string_view type, std::string_view payrollClass, std::string_view year,
                  std::string_view month, std::string_view period) {
  // Clearing comes first: afterwards it would erase the key, and without it the previous row's
  // other fields would remain.
  CPR.clear();
  CPR.TIPO_NOM = type;
  CPR.CLASE_NOM = payrollClass;
  CPR.ANO = year;
  CPR.MES = month;
  CPR.PERIODO = period;
}

void setRunPeriodKey() {
  setPeriodKey(GLO.TIPO_NOM.raw(), GLO.CLASE_NOM.raw(), GLO.ANO.raw(), GLO.MES.raw(),
               GLO.PRD.raw());
}

}  // namespace tobra
