-- Work at home and an attendance bonus.
--
-- A connectivity allowance (auxilio de conectividad digital, 0052, policy LQ026) for 1007, who
-- works from home: a worker at home earning up to two legal minimum salaries is paid, instead of
-- the transport subsidy, an allowance of the same amount (Ley 2088 de 2021, trabajo en casa),
-- never both. 1007 is in the employee grouping TRABAJO with datum CASA; the transport subsidy
-- 0050 is not paid to a member of that grouping ("Pm1Ps1" blank: members excluded) and the
-- allowance only to the members with that datum ("Pm1Ps1" "I", "Pm1Ps2" "D"). The allowance is
-- the legal subsidy of the year (ESSO "SUBTRANSP") made daily by the payroll type's hours (220 /
-- 30 hours a day over 220 hours a month) for the 30 days of the concept's value field (3000, in
-- hundredths), in the monthly payroll's periods (conditioner 2), under the cap of two legal
-- minimum salaries ("SalariosTope" and "NSalTope" blank: 2 x 1,750,905 = 3,501,810, against the
-- basic monthly salary). It is reduced in proportion to the hours of unpaid absence of the period
-- ("TpBaseLq" "HR" over the grouping HAUS of 0090: 30 x 220 / 30 = 220 hours of a full period
-- less those hours). Like the transport subsidy it is no salary for the contributions and is
-- ordinary labour income for the withholding (RTOR). Its value counts the hours of absence
-- only, so it is restricted on vacations (RTNNP: nothing while away, in proportion to the days
-- from a return to the period end).
-- March 2026: 1007 earns 1,750,905 and has no unpaid absence: 249,095 x (220 / 30) / 220 x 30 =
-- 249,095, 220 hours, and no 0050.
--
-- An attendance bonus (bonificacion por asistencia, 0037, policy LQ085) for 2001 in the
-- half-monthly payroll: 10 % of the half-month's salary ("Factor" 1000, "%": 1000 / 100 = 10,
-- then x 10 / 100; "Tipbase" "PERIODO": the hourly salary x 220 / 30 hours a day x 15 days),
-- only for the employees of the employee grouping BONIFICACION with datum ASISTENCIA
-- ("MnjAgrupEmp" "O": only 2001), in the half-monthly payroll's periods (conditioner 3). It has
-- no legal amount; the company agrees in writing that it is not salary (Código Sustantivo del
-- Trabajo, art. 128), so it is in no contribution grouping (and 10 % of the pay is far below the
-- 40 % of Ley 1393 de 2010, art. 30), and it is labour income for the withholding (RTOR).
-- Second half of March 2026: 875,452.50 x 10 % = 87,545.25, posted rounded to the peso: 87,545.
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, VALOR, POL_PERIOD,
                 POL_RESTRIC, ESTADO, AGRUP_TRAB, DATO) VALUES
  ('0052', 'AUXILIO DE CONECTIVIDAD DIGITAL', '1', 40, 'S', 1, 3000, 'LQ026', 'RTNNP', '',
   'TRABAJO', 'CASA'),
  ('0037', 'BONIFICACION POR ASISTENCIA',     '1', 43, 'S', 1, 0,    'LQ085', '',      '',
   'BONIFICACION', 'ASISTENCIA');
UPDATE CPT SET AGRUP_TRAB = 'TRABAJO' WHERE CONCEPTO = '0050';
INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES
  ('1007', 'TRABAJO', 'CASA', 'TRABAJO EN CASA'),
  ('2001', 'BONIFICACION', 'ASISTENCIA', 'BONIFICACION POR ASISTENCIA');
INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('HAUS', '0090', 'AUSENCIA NO REMUNERADA',          '+', 100),
  ('RTOR', '0052', 'AUXILIO DE CONECTIVIDAD DIGITAL', '+', 100),
  ('RTOR', '0037', 'BONIFICACION POR ASISTENCIA',     '+', 100);
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0052', 'No', 'No', 'N_Con_Per',    '2'),
  ('0052', 'No', 'No', 'Pm1Ps1',       'I'),
  ('0052', 'No', 'No', 'Pm1Ps2',       'D'),
  ('0052', 'No', 'No', 'TpBaseLq',     'HR'),
  ('0052', 'Ag', 'Ag', 'Agrup_Cpt_BH', 'HAUS'),
  ('0037', 'No', 'No', 'N_Con_Per',    '3'),
  ('0037', 'No', 'No', 'Factor',       '1000'),
  ('0037', 'No', 'No', 'Operacion',    '%'),
  ('0037', 'No', 'No', 'Tipbase',      'PERIODO'),
  ('0037', 'No', 'No', 'MnjAgrupEmp',  'O');
