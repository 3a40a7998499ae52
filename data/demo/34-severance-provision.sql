-- The monthly severance provision (provisión de cesantías, concept 0600, policy LQ090, the
-- generic concept, base method "SPC"): the company sets aside each month a twelfth of the
-- monthly salary base on which the severance pay will be settled, one month of salary for each
-- year of service (Código Sustantivo del Trabajo, art. 249). For an employee who earns up to two
-- legal minimum salaries that base includes the transport subsidy (Ley 1 de 1963, art. 7): the
-- subsidy counts as salary for the social benefits. The provision is the company's liability, not
-- pay: type "3", reported in the "other" column, neither earned nor deducted. It is kept for the
-- employees of the datum CESANTIAS of the employee grouping PROVISION: 1007 and 1010.
--
-- The base: the highest of the monthly basic salary (the hourly salary x the payroll type's 220
-- hours), the previous month's average (the basic salary SBAS paid in February over its hours x
-- 220; nobody here has one) and the legal minimum, each with the transport subsidy of the year
-- (ESSO "SUBTRANSP", 249,095) added where it stays within the cap of system variable 1 ("N_Var_Sys"
-- 1, VSY:VAR_SYS_01 = 2 legal minimum salaries: 2 x 1,750,905 = 3,501,810), and the floor is the
-- minimum plus the subsidy (2,000,000). It is posted only where the basic salary was paid in the
-- run ("Agrup_Cpt_Pag" SBAS), at a twelfth ("Operacion" "/", "Porcentaje" 1200 over the divisor
-- 100 = 12), rounded to the peso by the run's default rounding.
--
-- March 2026, monthly payroll 01/MEN:
--   1007, 1,750,905 a month, within the cap: (1,750,905 + 249,095) / 12 = 2,000,000 / 12
--     = 166,666.67, posted 166,667;
--   1010, 6,800,000 a month, above the cap: 6,800,000 / 12 = 566,666.67, posted 566,667.
-- Earnings, deductions and net pay do not change; the monthly run posts two movements more.
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO,
                 AGRUP_TRAB, DATO) VALUES
  ('0600', 'PROVISION DE CESANTIAS', '3', 84, 'S', 0, 'LQ090', '', 'PROVISION', 'CESANTIAS');

INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES
  ('1007', 'PROVISION', 'CESANTIAS', 'PROVISION DE CESANTIAS'),
  ('1010', 'PROVISION', 'CESANTIAS', 'PROVISION DE CESANTIAS');

-- The cap of the subsidy in legal minimum salaries.
UPDATE VSY SET VAR_SYS_01 = 2;

INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0600', 'No', 'No', 'TpBase',        'SPC'),
  ('0600', 'No', 'No', 'MnjAgrupEmp',   'O'),
  ('0600', 'No', 'No', 'N_Con_Per',     '2'),     -- the monthly payroll's periods
  ('0600', 'Ag', 'Ag', 'Agrup_Cpt_AC',  'SBAS'),  -- the previous month's salary
  ('0600', 'No', 'No', 'Agrup_Cpt_BH',  'SBAS'),  -- and its hours
  ('0600', 'Ag', 'Ag', 'Agrup_Cpt_Pag', 'SBAS'),  -- the basic salary paid in the run
  ('0600', 'No', 'No', 'N_Var_Sys',     '1'),
  ('0600', 'No', 'No', 'Operacion',     '/'),
  ('0600', 'No', 'No', 'Porcentaje',    '1200');
