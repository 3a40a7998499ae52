-- The vacation premium (prima de vacaciones, 0032, policy LQ035). The law fixes none: it is the
-- company's own, agreed in the contracts of its administrative staff, 15 days of salary for
-- every vacation year taken, paid with the vacation when the employee is back from it (the
-- return date falls in the period: "PagReg" "R"), on the salary in force ("SinPromedio" "S"),
-- as days of salary (type "D": the hourly salary x the hours of a day x 15 premium days, of a
-- 15-day entitlement "Dias_Vac"). The contracts agree that it is not salary (Código Sustantivo
-- del Trabajo, art. 128), so it stays out of the contribution base IBCP, but it is labour income
-- for the withholding (tax statute, art. 103): it joins the ordinary labour income RTOR.
--
-- March 2026: 1009 (08-vacations.sql) is back from his vacation on 31 March: 3,200,000 / 220
-- an hour x 220 / 30 hours a day x 15 days = 3,200,000 / 30 x 15 = 1,600,000, posted without
-- hours, with his monthly salary 3,200,000 as base. No other employee returns from a vacation
-- in March.
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO) VALUES
  ('0032', 'PRIMA DE VACACIONES',           '1', 16, 'S', 1,    'LQ035', '');
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0032', 'No', 'No', 'Tp_Prima',    'D'),
  ('0032', 'No', 'No', 'Dias_Prima',  '15'),
  ('0032', 'No', 'No', 'Dias_Vac',    '15'),
  ('0032', 'No', 'No', 'PagReg',      'R'),
  ('0032', 'No', 'No', 'SinPromedio', 'S'),
  ('0032', 'No', 'No', 'REDONDEO',    'S');
INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('RTOR', '0032', 'PRIMA DE VACACIONES',           '+', 100);
