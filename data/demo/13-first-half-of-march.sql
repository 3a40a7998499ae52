-- The first half of March 2026 of the half-monthly payroll 02/QUI (period 01, 1-15 March) was paid
-- on 15 March and closed: its amounts are accumulated (ACU), so the second half sees what the
-- month has already paid and withheld.
--
-- 2010, the plant manager, earns 4,000,000 a half-month (8,000,000 a month): the one
-- half-monthly employee who is withheld. In the first half his 4,000,000 for 110 hours lost his
-- health and pension contributions (4 % each of 4,000,000, 2.28 minimum salaries: 160,000 and
-- 160,000, no solidarity fund on the half-month's own base), 3,680,000, and the exempt 25 % of
-- that (920,000, below the month's 3,447,955; under the overall cap, 40 % = 1,472,000); its
-- 2,760,000, carried to a month (2,760,000 / 110 x 220 = 5,520,000 = 105.40 UVT), fell in the
-- 19 % bracket: (5,520,000 - 95 x 52,374) x 0.19 = 544,470 x 0.19 = 103,449.30 for the month,
-- an effective rate of 1.8741 %; on the half-month's 2,760,000: 51,724.65, withheld to the
-- nearest thousand: 52,000.
INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, SEXO, TIPO_NOM, CLASE_NOM, CCOSTO, AREA, DPTO, OFICIO,
                 ESTADO, F_INGRESO, F_ANTIGUEDAD, F_RETIRO, TP_CONTR, CLASE_VAC, IND_P_LIQ) VALUES
  ('2010', 'ZAPATA NIETO',     'HERNAN',  'M', '02', 'QUI', '200', 'PRO', 'PRODUCCION',   'JEFE DE PLANTA', '',  '20210301', '20210301', NULL,       'I', 'QUI', '1');
INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM, TPSALARIO, COD_MOTIVO) VALUES
  ('2010', '20260101',  4000000,    '02', 'F', 'AJ');
UPDATE EMP SET PROCEDIMTO = '1', PORC_RFTE = 0 WHERE EMPLEADO = '2010';
-- Like every employee of the company, he bears the employer's contributions.
INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES
  ('2010', 'APORTES', 'PARAFISCAL', 'APORTES PARAFISCALES');

-- The first half's basic salaries (0001: 15 days = 110 hours each), the transport subsidy of the
-- half-month of the nine who earn up to two minimum salaries (0051: 249,095 / 2 = 124,547.50,
-- paid as 124,548; 2010 is above the cap), the family compensation fund's 4 % of each basic
-- salary (0520, the company's cost), the employee's health and pension contributions (0300,
-- 0310: 4 % of the same base each, 14-employee-contributions.sql; the minimum base is held
-- against half a minimum salary, 875,452.50, which every first half reaches) and the
-- withholding of 2010. 2009, paid by the hour, worked
-- 44 hours in each of the weeks of 2-7 and 9-14 March (88 hours x 10,000 = 880,000 under 0002)
-- and earned the half-month's three Sundays (1st, 8th, 15th; no holiday): INT(88 x 3 / 88) = 3
-- days of 220 / 30 hours = 22 hours, 220,000 under 0020; his fund's 4 % is of both, 44,000, and
-- so are his health and pension. 875,453 x 4 % = 35,018.12 -> 35,018. 2003 was paid 120,000 of
-- his month's vehicle allowance (0056, 32-vehicle-allowance.sql), which is in no base.
INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, F_P, CANTIDAD, HORAS, VALOR) VALUES
  ('2001', '0001', '2026', '03', '01', '02', 'QUI', '20260315', 1, 110,  875453),
  ('2002', '0001', '2026', '03', '01', '02', 'QUI', '20260315', 1, 110,  875453),
  ('2003', '0001', '2026', '03', '01', '02', 'QUI', '20260315', 1, 110,  950000),
  ('2004', '0001', '2026', '03', '01', '02', 'QUI', '20260315', 1, 110,  875453),
  ('2005', '0001', '2026', '03', '01', '02', 'QUI', '20260315', 1, 110, 1000000),
  ('2006', '0001', '2026', '03', '01', '02', 'QUI', '20260315', 1, 110, 1100000),
  ('2007', '0001', '2026', '03', '01', '02', 'QUI', '20260315', 1, 110,  875453),
  ('2008', '0001', '2026', '03', '01', '02', 'QUI', '20260315', 1, 110,  875453),
  ('2001', '0051', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,  124548),
  ('2002', '0051', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,  124548),
  ('2003', '0051', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,  124548),
  ('2004', '0051', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,  124548),
  ('2005', '0051', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,  124548),
  ('2006', '0051', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,  124548),
  ('2007', '0051', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,  124548),
  ('2008', '0051', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,  124548),
  ('2009', '0051', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,  124548),
  ('2010', '0001', '2026', '03', '01', '02', 'QUI', '20260315', 1, 110, 4000000),
  ('2009', '0002', '2026', '03', '01', '02', 'QUI', '20260315', 1,  88,  880000),
  ('2009', '0020', '2026', '03', '01', '02', 'QUI', '20260315', 1,  22,  220000),
  ('2001', '0520', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   35018),
  ('2002', '0520', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   35018),
  ('2003', '0520', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   38000),
  ('2004', '0520', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   35018),
  ('2005', '0520', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   40000),
  ('2006', '0520', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   44000),
  ('2007', '0520', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   35018),
  ('2008', '0520', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   35018),
  ('2009', '0520', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   44000),
  ('2010', '0520', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,  160000),
  ('2001', '0300', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   35018),
  ('2002', '0300', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   35018),
  ('2003', '0300', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   38000),
  ('2004', '0300', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   35018),
  ('2005', '0300', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   40000),
  ('2006', '0300', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   44000),
  ('2007', '0300', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   35018),
  ('2008', '0300', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   35018),
  ('2009', '0300', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   44000),
  ('2010', '0300', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,  160000),
  ('2001', '0310', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   35018),
  ('2002', '0310', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   35018),
  ('2003', '0310', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   38000),
  ('2004', '0310', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   35018),
  ('2005', '0310', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   40000),
  ('2006', '0310', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   44000),
  ('2007', '0310', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   35018),
  ('2008', '0310', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   35018),
  ('2009', '0310', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   44000),
  ('2010', '0310', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,  160000),
  ('2010', '0400', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,   52000),
  ('2003', '0056', '2026', '03', '01', '02', 'QUI', '20260315', 1,   0,  120000);

-- The first half is closed: a run of it is refused, so it is never paid a second time over
-- what its accumulations already count.
UPDATE CPR SET ESTADO = 'C', F_CIERRE = '20260315'
 WHERE TIPO_NOM = '02' AND CLASE_NOM = 'QUI' AND ANO = '2026' AND MES = '03' AND PERIODO = '01';
