-- Vacation restriction of concept values (CPT.POL_RESTRIC). The transport subsidy is paid for
-- the days worked only: not while the employee is away on vacation, and in proportion to the
-- days from the return to the end of the period ("RTNNP"); on leaving, the subsidy's own count
-- of days decides.
UPDATE CPT SET POL_RESTRIC = 'RTNNP' WHERE CONCEPTO IN ('0050', '0051');
