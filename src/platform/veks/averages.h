// The salary average of the vacation, premium and generic procedures: O_PROMSAL over the averaging
// block LOCGRPPRS that the caller fills field by field.
#pragma once

#include "platform/data/averaging_block.h"
#include "platform/veks/call_log.h"

namespace tobra::veks {

// The employee's (EMP, the current buffer) average salary for the settings of `block`, in the
// unit its class asks for. The fields it reads:
//
//   window   F_FIN     last day of the window (0: the run period's end, GLO:F_FINAL)
//            DIASLRPRM days of the window back from its last day (0 or less: nothing is averaged)
//            DIASMENOS days taken off the window's end (its length kept); TIPDMENOS "I": the
//                      caller's F_FIN already carries them, nothing more is taken off
//            TIPCLD    "C": the window and its days on the commercial calendar of 30-day months
//                      (commercialStayDays); otherwise real days. Under "C" a window (and the
//                      extras' window) ending on the 30th of a 31-day month ends on the 31st:
//                      what was paid on the month's last day is in it, its days unchanged. The
//                      30th is the commercial month's last day: a caller whose window ends at a
//                      leave passes the day before the leave (the vacation pay LQ034), so a
//                      leave on the 30th does not make the window reach the month's pay
//            the window never starts before EMP:F_ANTIGUEDAD nor ends after EMP:F_RETIRO (when
//            set): the employee's own stay inside it
//   divisor  DIASAUSE  absence days taken off the window's days (never below 0)
//   base     AGRUP_CPT_BA  the grouping averaged: its value over the employee's earlier
//                      liquidations paid in the window (O_SALPRO, the employee's payroll type and
//                      class) plus, when the window reaches the day the run pays on (the period's
//                      end, or the employee's retirement inside the period), the current run's
//                      movements (O_BASELQ); the sum / divisor x 30 is the monthly amount. A
//                      window ending at the period's start or at a leave inside the period holds
//                      none of the run's movements
//   fixed    TIPO_SAL  "F": the salary in force (GLO:W_SALH_ACT x TNM:HORS_POR_MES) stands for
//                      the grouping's average when the salary did not change (EMP:F_ULT_SALAR)
//                      within the last DIASCHGSAL days of the window (DIASCHGSAL 0: never
//                      changed for this rule); any other type: the grouping's average
//   extras   EXT_APLIC "S" with EXT_AGRUP: the extra pay of that grouping over its own window
//                      (EXTF_FIN, 0: the window's end; EXT_DIAS days, 0: the window's days;
//                      the same stay cuts), divided by EXT_DIV (0 or less: that window's days),
//                      x 30, is added
//            AGRUP_CPT_BSV the variable-salary grouping: its sum over the last DIASBSV days of the
//                      window (0: the window's days) / those days x 30, times FACTOR_BSV when it
//                      is above 0, is added
//   class    CLASESAL  "D": a day's average, the monthly amount / 30;
//                      "H": an hour's average: with AGRUP_CPT_BH, what the window paid (the
//                      monthly amount x divisor / 30) over the hours that grouping posted in the
//                      window (earlier liquidations and the run's movements, as the base);
//                      without it, the monthly amount / TNM:HORS_POR_MES;
//                      any other class, blank included: the monthly amount of 30 days.
//                      AGRUP_CPT_BH is read under "H" only: the monthly and daily amounts are
//                      the window's days' own.
//   debug    DEBUG     not 0: one trace row with the window, the days and the sums
//
// The class each caller passes: the vacation pay LQ034 its "ClaseSal" (blank: monthly) and LQ058
// its "ClaseSal", "M" when blank; the service premium LQ092 its "ClaseSal", "D" when blank (its
// formula multiplies the average by days to pay); the vacation premium LQ035 and the seniority
// premium LQ007 their "ClaseSal" as read (blank: monthly, which they turn into an hourly rate
// over TNM:HORS_POR_MES themselves); the generic liquidator LQ090 "H" in its hourly valuation and
// its "ClaseSal" in its average valuation.
//
// It leaves the divisor days in GLO:QGCIG (its typed field VALOR; 0 when nothing was averaged),
// for the callers that take their days worked from the average. The other fields (CPTPAG only
// traced; VAR_TOPSUB, VLRSUB, TIPPROY, DIASPRY, AGRUP_CPT_PRY, POR_EXCESO, VLR_EXCESO, EXT_FTE,
// TIPO_PROM, FECHABSV, FECHAIBSV, TIPPOREXC, FECHASALARIO) are received and not read by this
// average. A divisor of 0 (no days in the window, no hours of the hours grouping, a payroll type
// without hours under "H") gives 0, never a division by 0, with a trace row whatever the debug
// setting. A failed read sums 0 and is counted (readFailures), so a caller that compares the
// count never posts an average made of a failed read.
double O_PROMSAL(PRS_Block& block);

// Whether the last O_PROMSAL of this thread found a divisor of 0 (no days in its window, no hours
// of its hours grouping, no hours a month under "H"): its 0 is no average, and a caller that
// would lift or replace the average (a floor, a table) posts nothing on it instead.
bool averageHadNoDivisor();

}  // namespace tobra::veks
