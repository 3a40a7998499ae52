-- Concepts kept per employee.
--
-- A food allowance by benefit template (0060, LQ010): the template BEN1 of 1007 holds a row of
-- 150,000 for the concept, an indicated row paid whole each month. 1007's salary row names the
-- template (a fixed salary, "F", takes the template its salary row names); the stored hourly
-- salary is the one to use ("MnjSalario" "70": no desalarisation). The allowance is not salary
-- (it is not in any contribution or withholding grouping) and is liquidated only for the
-- employees of the employee grouping BENEFICIO with datum ALIMENTACION (only 1007).
--
-- A sports-club fee by employee association (0330, LQ012, a deduction): the association CLUB of
-- the concept entry, with a fixed monthly fee of 40,000 ("TpVlrFijo" "M": spread over the whole
-- periods of the month) for 1011 (monthly: 40,000) and 2001 (half-monthly: March's 31 days hold
-- 2 whole periods of 15, 20,000 in each).
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO,
                 AGRUP_TRAB, DATO, ASOCIACION) VALUES
  ('0060', 'AUXILIO DE ALIMENTACION',    '1', 45, 'S', 1, 'LQ010', '', 'BENEFICIO', 'ALIMENTACION', ''),
  ('0330', 'CUOTA CLUB DEPORTIVO',       '2', 62, 'S', 1, 'LQ012', '', '', '', 'CLUB');
INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES
  ('1007', 'BENEFICIO', 'ALIMENTACION', 'AUXILIO DE ALIMENTACION');
INSERT INTO EMPB (CNSEMPB, EMPLEADO, DESCRIPCION) VALUES
  ('BEN1', '1007', 'PLANTILLA DE BENEFICIOS');
INSERT INTO EMPC (EMPLEADO, CNSEMPB, CONCEPTO, VALOR, CALCULADO, COND_PER) VALUES
  ('1007', 'BEN1', '0060', 150000, '0', 0);
UPDATE HSL SET CNSEMPB = 'BEN1' WHERE EMPLEADO = '1007';
INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, PORCENT, VR_FIJO, COND_PER) VALUES
  ('1011', 'CLUB', '0330', 0, 40000, 0),
  ('2001', 'CLUB', '0330', 0, 40000, 0);
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0060', 'Ag', 'Ag', 'MnjSalario', '70'),
  ('0330', 'No', 'No', 'TpVlrFijo',  'M');
