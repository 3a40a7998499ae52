-- Concepts kept per employee.
--
-- A food voucher by benefit template (0065, LQ010): the template BEN1 of 1007 holds a row of
-- 150,000 for the concept, an indicated row paid whole each month. 1007's salary row names the
-- template (a fixed salary, "F", takes the template its salary row names); the stored hourly
-- salary is the one to use ("MnjSalario" "70": no desalarisation). The voucher, paid to the food
-- provider, is agreed as not salary (CST art. 128: in no contribution grouping) and, for a worker
-- earning up to 310 UVT a month, is not his income up to 41 UVT a month (E.T. art. 387-1: in no
-- withholding grouping). The employee grouping BENEFICIO with datum ALIMENTACION names who is
-- meant to get it (1007, and 1003 in 29-food-voucher-entry.sql). The template procedure asks
-- every employee's template; the others have none and are not meant to have one, so the report
-- lists under "Not paid, no row in the employee's benefit template" only a member of the
-- grouping whose template lacks the row. The cash food allowance reported as a novelty
-- (16-food-allowance.sql) is another concept.
--
-- A sports-club fee by employee association (0330, LQ012, a deduction): the association CLUB of
-- the concept entry, with a fixed monthly fee of 40,000 ("TpVlrFijo" "M": spread over the whole
-- periods of the month) for 1011 (monthly: 40,000) and 2001 (half-monthly: March's 31 days hold
-- 2 whole periods of 15, 20,000 in each).
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO,
                 AGRUP_TRAB, DATO, ASOCIACION) VALUES
  ('0065', 'BONO DE ALIMENTACION',       '1', 45, 'S', 1, 'LQ010', '', 'BENEFICIO', 'ALIMENTACION', ''),
  ('0330', 'CUOTA CLUB DEPORTIVO',       '2', 62, 'S', 1, 'LQ012', '', '', '', 'CLUB');
INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES
  ('1007', 'BENEFICIO', 'ALIMENTACION', 'BONO DE ALIMENTACION');
INSERT INTO EMPB (CNSEMPB, EMPLEADO, DESCRIPCION) VALUES
  ('BEN1', '1007', 'PLANTILLA DE BENEFICIOS');
INSERT INTO EMPC (EMPLEADO, CNSEMPB, CONCEPTO, VALOR, CALCULADO, COND_PER) VALUES
  ('1007', 'BEN1', '0065', 150000, '0', 0);
UPDATE HSL SET CNSEMPB = 'BEN1' WHERE EMPLEADO = '1007';
INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, PORCENT, VR_FIJO, COND_PER) VALUES
  ('1011', 'CLUB', '0330', 0, 40000, 0),
  ('2001', 'CLUB', '0330', 0, 40000, 0);
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0065', 'Ag', 'Ag', 'MnjSalario', '70'),
  ('0330', 'No', 'No', 'TpVlrFijo',  'M');
