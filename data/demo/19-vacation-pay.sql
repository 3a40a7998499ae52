-- The vacation pay (LQ034): the employee's vacation records paid at his ordinary salary, the
-- days of the spell from the leave to the return, rest days and holidays inside it included
-- (Código Sustantivo del Trabajo, arts. 186 and 192: the vacation is paid at the ordinary salary
-- in force when it is taken, and the calendar days of the spell are paid whole). A record in
-- state "1" is paid as a whole record by the period run while it is registered, here the period
-- of its leave (its 15 working days are the days between the leave and the return), with the
-- vacation premium flag for the premiums; the host then locks it to that period (README).
--
-- 1009 (08-vacations.sql) leaves on 9 March and is back on the 31st: 31 - 9 = 22 days of the
-- 30-day month, 22 x 220 / 30 = 161.33 hours at his hourly salary 3,200,000 / 220 plus the
-- average of his commissions (25-vacation-average.sql): (3,200,000 + 300,000) / 30 x 22 =
-- 2,566,667.
--
-- The vacation pay is salary (Decreto 1406 de 1999, Ley 100 de 1993): it enters the contribution
-- base of the employer's and the employee's contributions (grouping IBCP) and the labour income
-- and the hours paid of the withholding (RTOR, RTBA).
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO) VALUES
  ('0030', 'VACACIONES DISFRUTADAS', '1', 15, 'S', 1, 'LQ034', '');
INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('IBCP', '0030', 'VACACIONES DISFRUTADAS', '+', 100),
  ('RTOR', '0030', 'VACACIONES DISFRUTADAS', '+', 100),
  ('RTBA', '0030', 'VACACIONES DISFRUTADAS', '+', 100);
