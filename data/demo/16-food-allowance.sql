-- The food allowance (auxilio de alimentación, 0060, policy LQ003): a fixed amount the company
-- grants some of its monthly staff, reported every month as a novelty by the input module, and
-- paid by the days of the period ("AUXILIO" "S", the allowance by days): the 30-day month of the
-- commercial calendar (the 31st not counted), less the days of unpaid absence ("DiasVerificar"
-- and "DiasPagar" "A": the absences are loaded and each day compared with them; "NoPagAus" "S":
-- an absence day is never paid), from the hiring date of an employee liquidated for the first
-- time (the days the basic salary pays him), and posted with the employee's cost centre
-- ("Proporcional" "S", which does not prorate the days a second time). It has no legal amount
-- (it is the company's own benefit, not the transport subsidy),
-- and it is posted without hours, rounded to the peso.
--
-- The contract agrees that it is not salary (Código Sustantivo del Trabajo, art. 128: benefits
-- the parties agree in writing are not salary), so, as a Colombian payroll treats it:
--   - it is not in the contribution base of health, pension and the employer's contributions
--     (the grouping IBCP, 12-employer-contributions.sql): the non-salary payments of a month
--     enter that base only for the part above 40 % of the month's total pay (Ley 1393 de 2010,
--     art. 30), and 300,000 is far below 40 % of any of these employees' pay;
--   - it is labour income for the withholding (tax statute, art. 103: every payment that comes
--     from the labour relation, salary or not), so it joins the ordinary labour income RTOR of
--     09-withholding.sql and takes its share of the exempt 25 %.
--
-- March 2026, 300,000 / 30 = 10,000 a day: 1001 the whole month (30 days: 300,000); 1003, hired
-- on 16 March, the days from his hiring (no absence), 16 to 30 March (15 of the 30 days:
-- 150,000); 1008, absent
-- without pay on 17 and 18 March (the absence of 16 hours recorded in days of 8, 07-novelties.sql),
-- 28 days: 280,000.
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO) VALUES
  ('0060', 'AUXILIO DE ALIMENTACION',       '1', 42, 'S', 1,    'LQ003', '');
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0060', 'No', 'No', 'AUXILIO',       'S'),
  ('0060', 'No', 'No', 'DiasVerificar', 'A'),
  ('0060', 'No', 'No', 'DiasPagar',     'A'),
  ('0060', 'No', 'No', 'NoPagAus',      'S'),
  ('0060', 'No', 'No', 'Proporcional',  'S'),
  ('0060', 'No', 'No', 'REDONDEO',      'S');
INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('RTOR', '0060', 'AUXILIO DE ALIMENTACION',      '+', 100);
INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION, HORAS, VALOR, F_NOVEDAD, CCOSTO) VALUES
  ('01', 'MEN', '2026', '03', '01', '1001', '0060', '', 0, 300000, '20260301', '100'),
  ('01', 'MEN', '2026', '03', '01', '1003', '0060', '', 0, 300000, '20260316', '200'),
  ('01', 'MEN', '2026', '03', '01', '1008', '0060', '', 0, 300000, '20260301', '100');
