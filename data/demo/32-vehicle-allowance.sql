-- A vehicle allowance (auxilio de rodamiento, 0056, policy LQ090, an earning) for 2003, the
-- plant's painter, who uses his own motorcycle to go between the plant and the clients' sites:
-- the company pays 200,000 a month for the use of the vehicle, split among the month's
-- half-monthly periods as they come. The concept is configured by its variables alone: a fixed
-- value for the month ("TpBase" "VF", "ValorFijo" 20000000, in hundredths: 200,000.00) less what
-- the grouping AVEH (the allowance itself) already paid in the month, never below 0. Only the
-- employees of the employee grouping VEHICULO with datum RODAMIENTO are paid ("MnjAgrupEmp" "O":
-- only 2003).
--
-- It pays for a work tool, not for the work: it is no salary for the contributions (Código
-- Sustantivo del Trabajo, art. 128: what the worker receives to do his job well, such as the
-- means of transport, is not salary), and it does not enrich the worker, so it is no labour
-- income for the withholding either. It is in no contribution or withholding grouping.
--
-- March 2026: the closed first half paid 120,000 of it (13-first-half-of-march.sql); the
-- second half pays the rest of the month: 200,000 - 120,000 = 80,000.
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO,
                 AGRUP_TRAB, DATO) VALUES
  ('0056', 'AUXILIO DE RODAMIENTO', '1', 44, 'S', 1, 'LQ090', '', 'VEHICULO', 'RODAMIENTO');
INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES
  ('2003', 'VEHICULO', 'RODAMIENTO', 'AUXILIO DE RODAMIENTO');
INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('AVEH', '0056', 'AUXILIO DE RODAMIENTO', '+', 100);
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0056', 'No', 'No', 'TpBase',       'VF'),
  ('0056', 'Ag', 'Ag', 'Agrup_Cpt_AC', 'AVEH'),
  ('0056', 'No', 'No', 'ValorFijo',    '20000000'),
  ('0056', 'No', 'No', 'MnjAgrupEmp',  'O');
