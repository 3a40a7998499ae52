// LQ67S: the previous month's contribution base of a vacation spell, in the short form it has
// until its own module lands (this file goes then): the daily base the employer declared for
// the month before the spell's leave (O_IBCAMA, kind "D") times the spell's days. No estimate,
// no cap, no integral-salary factor, no buckets by payment or month yet.
#include <string>

#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/enrolment_queue.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/route_tables.h"
#include "platform/runtime/dates.h"
#include "platform/veks/self_settlement.h"

namespace tobra::concepts::lq67s_detail {

void Lq67sModule::CALCULAIBC() {
  const Day leave = GLO.F_SAL_R;
  int year = rt::yearOf(leave);
  int month = rt::monthOf(leave) - 1;
  if (month < 1) {
    year -= 1;
    month = 12;
  }
  const Day first = rt::date(month, 1, year);
  VVac_d = veks::O_IBCAMA(EMP.DOCTO_IDENT, QESE.EMP_SS, ESE.SUCURSAL, QESE.SERVICIO, first, first,
                          "D", TBC.DEBUG);
  RECOMPONERDIAS();
}

void Lq67sModule::RECOMPONERDIAS() {
  w_diasvac_d = w_Dias_d;
  VVac_d *= w_diasvac_d;
}

}  // namespace tobra::concepts::lq67s_detail
