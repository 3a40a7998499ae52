-- The employees' fund saving (0420, LQ090, a deduction): each month the members of the
-- employees' fund save 2 % of their basic salary of the month, deducted from their pay. The
-- concept is configured by its variables alone: the base is the run's value of the basic-salary
-- grouping SBAS ("TpBase" "L"), times the factor "Porcentaje" 2 / 100 = 0.02 ("Operacion" "*").
-- Only the employees of the employee grouping FONDO with datum AHORRO save ("MnjAgrupEmp" "O"):
-- 1002. The saving is not a contribution to a voluntary pension fund: it lowers no withholding
-- base.
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO,
                 AGRUP_TRAB, DATO) VALUES
  ('0420', 'AHORRO FONDO DE EMPLEADOS', '2', 65, 'S', 1, 'LQ090', '', 'FONDO', 'AHORRO');
INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES
  ('1002', 'FONDO', 'AHORRO', 'FONDO DE EMPLEADOS');
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0420', 'No', 'No', 'TpBase',       'L'),
  ('0420', 'Ag', 'Ag', 'Agrup_Cpt_AC', 'SBAS'),
  ('0420', 'No', 'No', 'Operacion',    '*'),
  ('0420', 'No', 'No', 'Porcentaje',   '2'),
  ('0420', 'No', 'No', 'MnjAgrupEmp',  'O');
