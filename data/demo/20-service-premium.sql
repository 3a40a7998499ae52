-- The service premium (prima de servicios, CST art. 306): 30 days of salary a year, paid by
-- semesters (15 days each, by 30 June and by 20 December) in proportion to the time worked, on
-- the average salary of the semester with overtime, surcharges and the transport subsidy (Ley 1
-- de 1963); not salary for contributions (CST art. 307), but labour income for withholding.
--
-- Concept 0070, policy LQ092, on the semester ("MnjFechasInf" "Semestre", "F_FinSem" 99: the
-- window ends on 30 June, or on 30 December in the second semester, under the commercial
-- calendar; "Dias_Sem" 180 days) with 15 days to pay: half a month's average a semester. The
-- average (O_PROMSAL) is that of grouping PSBA over the window (the earlier liquidations paid in
-- it, the accumulations ACU, and this run's movements), a day's average ("ClaseSal" blank); the
-- window is the employee's own stay in it (from the hiring, up to the retirement), and its days
-- are the days worked ("Prs:CalculaDias" "S").
--
-- The premium is paid in the ordinary monthly run only to the employees the payroll clerk
-- reports it for ("Origen" "N", "LIQ:NOVREPORIG" "S": a novelty of 0070, operation 1, no hours):
-- in March 2026, 1004, who retires on the 20th without a final settlement (at the semester's end
-- the clerk reports it for every employee).
--
-- 1004 earned 3,600,000 in January and in February (the accumulations below, paid on the months'
-- last days) and, in March up to her retirement, 2,400,000 of basic salary and 122,727 of
-- overtime (this run): 9,722,727 over the 80 commercial days of 1 January - 20 March, an average
-- of 9,722,727 / 80 = 121,534.09 a day; the premium 121,534.09 x 15 x 80 / 180
-- (= 9,722,727 x 15 / 180) = 810,227.25, to the peso 810,227.
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO) VALUES
  ('0070', 'PRIMA DE SERVICIOS',            '1', 55, 'S', 1,    'LQ092', '');
INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('PSBA', '0001', 'SALARIO BASICO',                 '+', 100),
  ('PSBA', '0002', 'SALARIO POR HORAS',              '+', 100),
  ('PSBA', '0010', 'HORA EXTRA DIURNA',              '+', 100),
  ('PSBA', '0011', 'HORA EXTRA NOCTURNA',            '+', 100),
  ('PSBA', '0012', 'RECARGO NOCTURNO',               '+', 100),
  ('PSBA', '0013', 'HORA EXTRA DIURNA DOM/FESTIVA',  '+', 100),
  ('PSBA', '0014', 'HORA EXTRA NOCT. DOM/FESTIVA',   '+', 100),
  ('PSBA', '0020', 'DOMINICALES Y FESTIVOS',         '+', 100),
  ('PSBA', '0050', 'AUXILIO DE TRANSPORTE',          '+', 100),
  ('PSBA', '0051', 'AUXILIO DE TRANSPORTE QUINCENA', '+', 100),
  ('PSBA', '0090', 'AUSENCIA NO REMUNERADA',         '-', 100),
-- Labour income for the withholding (0400's ordinary income RTOR).
  ('RTOR', '0070', 'PRIMA DE SERVICIOS',             '+', 100);
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0070', 'No', 'No', 'MnjFechasInf',    'Semestre'),
  ('0070', 'No', 'No', 'F_FinSem',        '99'),
  ('0070', 'No', 'No', 'Dias_Sem',        '180'),
  ('0070', 'No', 'No', 'Dias_Pag',        '15'),
  ('0070', 'Ag', 'Ag', 'Agrup_Cpt_AC',    'PSBA'),
  ('0070', 'No', 'No', 'Prs:CalculaDias', 'S'),
  ('0070', 'No', 'No', 'Origen',          'N'),
  ('0070', 'No', 'No', 'LIQ:NOVREPORIG',  'S'),
  ('0070', 'No', 'No', 'REDONDEO',        'S');
-- The clerk's report of 1004's premium.
INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION, HORAS, F_NOVEDAD, CCOSTO) VALUES
  ('01', 'MEN', '2026', '03', '01', '1004', '0070', '1',  0, '20260320', '200');
-- 1004's basic salary of January and February 2026 (220 hours each), paid and closed.
INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, F_P, CANTIDAD, HORAS, VALOR) VALUES
  ('1004', '0001', '2026', '01', '01', '01', 'MEN', '20260131', 1, 220, 3600000),
  ('1004', '0001', '2026', '02', '01', '01', 'MEN', '20260228', 1, 220, 3600000);
