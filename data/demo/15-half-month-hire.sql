-- A hire inside a half-month: 2011, an assembly operator of the half-monthly payroll 02/QUI,
-- hired on 5 March 2026 at 2,100,000 a month (1,050,000 a half-month: 1,050,000 / 15 = 70,000 a
-- day, 1,050,000 / 110 = 9,545.45 an hour). He was paid in the first half (1-15 March, closed on
-- 15 March, 13-first-half-of-march.sql) the days from his hiring, 5 to 15 March, 11 days:
--   0001 11 x 220 / 30 = 80.67 hours, 11 x 70,000 = 770,000;
--   0051 the transport subsidy of 11 days (his 2,100,000 is below two minimum salaries):
--        11 x 249,095 / 30 = 91,334.83 -> 91,335;
--   0520 the family fund's 4 % of 770,000 = 30,800;
--   0300, 0310 health and pension 4 % of 770,000 = 30,800 each (the first half's minimum, half a
--        minimum salary for the 11 of its 15 days, 875,452.50 x 11 / 15 = 641,998.50, is below
--        his base).
-- His month's income (below 95 UVT) is withheld nothing. He has been liquidated before the second
-- half (EMP:IND_P_LIQ "1"): the second half pays him its whole 15 days.
INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, SEXO, TIPO_NOM, CLASE_NOM, CCOSTO, AREA, DPTO, OFICIO,
                 ESTADO, F_INGRESO, F_ANTIGUEDAD, F_RETIRO, TP_CONTR, CLASE_VAC, IND_P_LIQ) VALUES
  ('2011', 'ARANGO POSADA',    'CAMILO',  'M', '02', 'QUI', '200', 'PRO', 'ENSAMBLE',     'OPERARIO',       '',  '20260305', '20260305', NULL,       'I', 'QUI', '1');
INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM, TPSALARIO, COD_MOTIVO) VALUES
  ('2011', '20260305',  1050000,    '02', 'F', 'IN');
UPDATE EMP SET PROCEDIMTO = '1', PORC_RFTE = 0 WHERE EMPLEADO = '2011';
-- Like every employee of the company, he bears the employer's contributions.
INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES
  ('2011', 'APORTES', 'PARAFISCAL', 'APORTES PARAFISCALES');
-- Enrolled with Nueva EPS and Porvenir from his hiring.
INSERT INTO ESE (EMP_SS, SUCURSAL, SERVICIO, EMPLEADO, F_VIGENCIA, SAL_REP, ESTADO, SAL_INT, SAL_FIJO) VALUES
  ('EPS037', '', 'SA', '2011', '20260305',  2100000, '', 'N', 1),
  ('230301', '', 'PE', '2011', '20260305',  2100000, '', 'N', 1);
INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, F_P, CANTIDAD, HORAS, VALOR) VALUES
  ('2011', '0001', '2026', '03', '01', '02', 'QUI', '20260315', 1, 80.67, 770000),
  ('2011', '0051', '2026', '03', '01', '02', 'QUI', '20260315', 1,     0,  91335),
  ('2011', '0520', '2026', '03', '01', '02', 'QUI', '20260315', 1,     0,  30800),
  ('2011', '0300', '2026', '03', '01', '02', 'QUI', '20260315', 1,     0,  30800),
  ('2011', '0310', '2026', '03', '01', '02', 'QUI', '20260315', 1,     0,  30800);
