-- A court garnishment of a salary (0460, policy LQ027, a deduction). The court orders the
-- company to withhold part of the worker's pay; the garnishment module records the order (EBE)
-- and every month the input module reports a novelty of the concept whose reference is the
-- order's row number. By law only the fifth of the salary that exceeds the legal minimum salary
-- can be garnished (Código Sustantivo del Trabajo, arts. 154 and 155): the minimum itself is not
-- garnishable ("MnjNoEmb" "S", "SalariosTope" "LEGAL", one salary), the base is the basic salary
-- ("Basico" "S", discount form "D" of the order) and the percentage of the excess is 20
-- ("PorcExcEmb"). A garnishment lowers no contribution or withholding base.
--
-- March 2026: order 1 against 1001 (salary 4,500,000): (4,500,000 - 1,750,905) x 20 % =
-- 2,749,095 x 0.2 = 549,819 is deducted (the movement's base is the salary, 4,500,000).
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO) VALUES
  ('0460', 'EMBARGO JUDICIAL',              '2', 85, 'S', 1,    'LQ027', '');
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0460', 'No', 'No', 'MnjNoEmb',     'S'),
  ('0460', 'No', 'No', 'SalariosTope', 'LEGAL'),
  ('0460', 'No', 'No', 'PorcExcEmb',   '20'),
  ('0460', 'No', 'No', 'Basico',       'S');
INSERT INTO EBE (CNSEBE, EMPLEADO, EMBARGO, CONCEPTO, RESOLUCION, F_RESOLUCION, F_INI, VALOR, FORMA_D, SLD_MXM, PAG_ACM, ESTADO, JUZGADO) VALUES
  (1, '1001', 'ALIM', '0460', 'OF-2025-0412', '20251120', '20251201', 0, 'D', 0, 0, 'A', 'JUZGADO 3 FAMILIA');
INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION, HORAS, VALOR, F_NOVEDAD, CCOSTO, N_PRESTAMO) VALUES
  ('01', 'MEN', '2026', '03', '01', '1001', '0460', '', 0, 20, '20260301', '100', '1');
