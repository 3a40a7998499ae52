-- The food voucher by benefit template (0065, LQ010) paid for the days employed: "Ctl_Ing" "S"
-- pays the monthly row only for the days from the seniority date (and to the retirement date).
-- 1003, hired on 16 March 2026, gets his own template BEN3 with a row of 150,000 and joins the
-- employee grouping BENEFICIO with datum ALIMENTACION. Under the commercial calendar of the
-- monthly payroll the entry leaves 30 - 15 = 15 days: the period's 150,000 over its 30 days,
-- 5,000 a day, 75,000. 1007, employed all month, keeps 150,000.
--
-- The sports-club fee (0330, LQ012) is a fixed value: like the voucher it takes the stored hourly
-- salary ("MnjSalario" "70"), so the association of a salary row without a desalarisation
-- percentage writes no trace line for every employee.
INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES
  ('1003', 'BENEFICIO', 'ALIMENTACION', 'BONO DE ALIMENTACION');
INSERT INTO EMPB (CNSEMPB, EMPLEADO, DESCRIPCION) VALUES
  ('BEN3', '1003', 'PLANTILLA DE BENEFICIOS');
INSERT INTO EMPC (EMPLEADO, CNSEMPB, CONCEPTO, VALOR, CALCULADO, COND_PER) VALUES
  ('1003', 'BEN3', '0065', 150000, '0', 0);
UPDATE HSL SET CNSEMPB = 'BEN3' WHERE EMPLEADO = '1003';
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0065', 'No', 'No', 'Ctl_Ing',    'S'),
  ('0330', 'Ag', 'Ag', 'MnjSalario', '70');
