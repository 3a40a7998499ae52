-- The seniority premium (prima de antigüedad, concept 0075, policy LQ007). The law fixes no such
-- premium; the company pays it under its seniority plan: 10 days of salary at each anniversary
-- from the 5th to the 10th year of service. The plan is the seniority table of class 01, the
-- class of both payrolls (CNM:CLASE_ANTG), and covers every employee. In March 2026 two
-- employees reach an anniversary of the bracket: 1012 (her 9th, on the 20th) and 1004 (her 7th,
-- on the 1st; she retires on the 20th, after it). Nobody of the half-monthly payroll does (2005's
-- 4th anniversary, on 7 March, is below the bracket).
--
-- The table: one bracket of 5 to 10 years, both included (limit type "S"), of 10 days ("D");
-- the anniversary must fall in the run period (the anniversary control of the look-up, from the
-- period's first day to its last), counted in calendar years (365 days a year, "DiasAno" 0).
-- The salary is the current hourly salary ("Tipo_Sal" "H"): formula "D" = hourly salary x hours
-- a day x days, at "FctInt" 100 %.
--
-- It is not salary: the contracts agree so in writing (CST art. 128), so it is not in the
-- social-security or parafiscal bases; as it stays under 40 % of the month's pay, Ley 1393 de
-- 2010 (art. 30) adds nothing back. It is labour income for the withholding (grouping RTOR).
--
-- What it changes for 1012 (seniority date 20 March 2017, 12,500,000 a month, 220 hours, 220 / 30
-- hours a day; March 2026, monthly payroll 01/MEN):
--   9th anniversary on 20 March 2026, in the bracket: 12,500,000 / 220 x 220 / 30 x 10
--     = 12,500,000 / 30 x 10 = 4,166,666.67, to the peso ("REDONDEO" "S") 4,166,667;
--   contributions unchanged (base 12,500,000): health 500,000, pension 500,000, solidarity fund
--     125,000, family compensation fund 500,000;
--   withholding (procedure 2, 12.60 %): income 16,666,667 less the contributions 1,125,000 =
--     15,541,667; its exempt 25 % (3,885,416.75) is capped at 3,447,955; deductions and exempt
--     income 4,572,955, under 40 % of the income (6,666,667) and 5,848,430: base 12,093,712 x
--     12.60 % = 1,523,807.71, to the nearest thousand 1,524,000 (1,075,000 without it);
--   earnings 16,666,667, deductions 500,000 + 500,000 + 125,000 + 1,524,000 = 2,649,000, net
--     14,017,667 (10,300,000 without it).
-- What it changes for 1004 (seniority date 1 March 2019, 3,600,000 a month): 3,600,000 / 30 x 10
--   = 1,200,000; her contributions stay on 2,522,727; no withholding (income 4,532,954 less
--   201,818 of contributions and the exempt 25 %: 3,248,352 = 62.02 UVT, below 95); earnings
--   4,532,954, deductions 201,818, net 4,331,136 (3,131,136 without it).
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO) VALUES
  ('0075', 'PRIMA DE ANTIGUEDAD', '1', 56, 'S', 1, 'LQ007', '');

INSERT INTO TAG (CLASE_ANTG, LIMITE_INF, LIMITE_SUP, VAR_ANTG_01, TP_PRIM) VALUES
  ('01', 5, 10, 10, 'D');

INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0075', 'No', 'No', 'Tipo_Sal',  'H'),   -- the current hourly salary
  ('0075', 'No', 'No', 'Tplimite',  'S'),   -- the 10th year still in the bracket
  ('0075', 'No', 'No', 'REDONDEO',  'S');   -- to the peso

-- Labour income of the withholding.
INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('RTOR', '0075', 'PRIMA DE ANTIGUEDAD', '+', 100);
