// The close of a payroll period (`tobra close`): what the next period's run relies on and a run
// only reads, recorded from the period's movements in one transaction, and the period marked
// closed so that no run pays it again.
//
//   - the vacation records the period paid are locked to it (VAC.INDPER "1", ANOP/MESP/PRDP);
//   - each garnishment order's paid total (EBE.PAG_ACM) grows by what the period deducted under
//     its reference less what it refunded under it ("CptoDev");
//   - each loan's paid total (MSP.ACUM_PAG) grows by the instalments the period deducted under
//     the loan's number;
//   - the period's movements are accumulated (ACU) with the reference each carries;
//   - the period's hires are marked liquidated (EMP.IND_P_LIQ "1");
//   - the input modules that sent for the period are expected for the next one (its TEV rows);
//   - the period (CPR.ESTADO "C") and its agreements' periods (CPV.ESTADO_NOM "C") are closed.
#pragma once

#include <iosfwd>
#include <string>

namespace tobra::host {

struct CloseOptions {
  std::string db, type, cls, year, month, period;
  double wait = 30;  // seconds to wait for a run of the same database
};

// Closes the period; the exit status of the command (0 closed, 2 refused, 3 database, 4 the
// close failed and changed nothing, 5 a run of the database went on for the whole wait).
int closePeriod(CloseOptions o, std::ostream& out, std::ostream& err);

}  // namespace tobra::host
