-- Twenty-one employees in two cost centres: 100 ADMINISTRACION and 200 PRODUCCION (a twenty-second,
-- the plant manager 2010 of the half-monthly payroll, is in 13-first-half-of-march.sql).
-- Monthly payroll 01/MEN: 1002 gets a raise on 16 March 2026, 1003 is hired on 16 March 2026,
-- 1004 retires on 20 March 2026, 1005 has an integral salary, 1006 earns more than 25 minimum
-- salaries.
-- IND_P_LIQ "1": the employee has been liquidated before and is paid the whole period; 1003,
-- hired in this period, has it blank and is paid from the hiring date.
INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, SEXO, TIPO_NOM, CLASE_NOM, CCOSTO, AREA, DPTO, OFICIO,
                 ESTADO, F_INGRESO, F_ANTIGUEDAD, F_RETIRO, TP_CONTR, CLASE_VAC, IND_P_LIQ) VALUES
  ('1001', 'GOMEZ PEREZ',      'ANA',     'F', '01', 'MEN', '100', 'ADM', 'CONTABILIDAD', 'CONTADORA',      '',  '20180115', '20180115', NULL,       'I', 'MEN', '1'),
  ('1002', 'RODRIGUEZ DIAZ',   'LUIS',    'M', '01', 'MEN', '100', 'ADM', 'COMPRAS',      'AUXILIAR',       '',  '20230601', '20230601', NULL,       'I', 'MEN', '1'),
  ('1003', 'MARTINEZ ROJAS',   'CARLOS',  'M', '01', 'MEN', '200', 'PRO', 'CALIDAD',      'ANALISTA',       '',  '20260316', '20260316', NULL,       'F', 'MEN', ''),
  ('1004', 'LOPEZ SANCHEZ',    'MARIA',   'F', '01', 'MEN', '200', 'PRO', 'CALIDAD',      'SUPERVISORA',    'R', '20190301', '20190301', '20260320', 'I', 'MEN', '1'),
  ('1005', 'CASTRO MORENO',    'JORGE',   'M', '01', 'MEN', '100', 'ADM', 'GERENCIA',     'GERENTE',        '',  '20150801', '20150801', NULL,       'I', 'MEN', '1'),
  ('1006', 'HERRERA VARGAS',   'PAULA',   'F', '01', 'MEN', '100', 'ADM', 'GERENCIA',     'PRESIDENTE',     '',  '20120110', '20120110', NULL,       'I', 'MEN', '1'),
  ('1007', 'RAMIREZ TORRES',   'ANDRES',  'M', '01', 'MEN', '200', 'PRO', 'MANTENIMIENTO','TECNICO',        '',  '20240902', '20240902', NULL,       'I', 'MEN', '1'),
  ('1008', 'JIMENEZ RUIZ',     'CLAUDIA', 'F', '01', 'MEN', '100', 'ADM', 'RECEPCION',    'RECEPCIONISTA',  '',  '20250113', '20250113', NULL,       'I', 'MEN', '1'),
  ('1009', 'MORALES SUAREZ',   'DIEGO',   'M', '01', 'MEN', '200', 'PRO', 'LOGISTICA',    'COORDINADOR',    '',  '20200203', '20200203', NULL,       'I', 'MEN', '1'),
  ('1010', 'ORTIZ CASTILLO',   'SOFIA',   'F', '01', 'MEN', '100', 'ADM', 'SISTEMAS',     'INGENIERA',      '',  '20210705', '20210705', NULL,       'I', 'MEN', '1'),
  ('1011', 'SILVA MEDINA',     'JUAN',    'M', '01', 'MEN', '200', 'PRO', 'LOGISTICA',    'CONDUCTOR',      '',  '20221017', '20221017', NULL,       'I', 'MEN', '1'),
  ('1012', 'REYES GUERRERO',   'LAURA',   'F', '01', 'MEN', '100', 'ADM', 'FINANZAS',     'DIRECTORA',      '',  '20170320', '20170320', NULL,       'I', 'MEN', '1');
-- 1005's integral salary: his labour relation is the one of integral salaries (VSY:REL_SALIN).
UPDATE EMP SET REL_LABORAL = 'INTEGRAL' WHERE EMPLEADO = '1005';
-- Half-monthly payroll 02/QUI: plant operators; 2009 is paid by the hour.
INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, SEXO, TIPO_NOM, CLASE_NOM, CCOSTO, AREA, DPTO, OFICIO,
                 ESTADO, F_INGRESO, F_ANTIGUEDAD, F_RETIRO, TP_CONTR, CLASE_VAC, IND_P_LIQ) VALUES
  ('2001', 'CARDENAS LEON',    'PEDRO',   'M', '02', 'QUI', '200', 'PRO', 'ENSAMBLE',     'OPERARIO',       '',  '20230109', '20230109', NULL,       'I', 'QUI', '1'),
  ('2002', 'PINEDA GIL',       'MARTA',   'F', '02', 'QUI', '200', 'PRO', 'ENSAMBLE',     'OPERARIA',       '',  '20240415', '20240415', NULL,       'I', 'QUI', '1'),
  ('2003', 'ROJAS NIÑO',       'FABIO',   'M', '02', 'QUI', '200', 'PRO', 'PINTURA',      'OPERARIO',       '',  '20211101', '20211101', NULL,       'I', 'QUI', '1'),
  ('2004', 'VEGA ACOSTA',      'LUZ',     'F', '02', 'QUI', '200', 'PRO', 'PINTURA',      'OPERARIA',       '',  '20250602', '20250602', NULL,       'I', 'QUI', '1'),
  ('2005', 'MEJIA ARIAS',      'OSCAR',   'M', '02', 'QUI', '200', 'PRO', 'EMPAQUE',      'OPERARIO',       '',  '20220307', '20220307', NULL,       'I', 'QUI', '1'),
  ('2006', 'SALAZAR PARRA',    'NUBIA',   'F', '02', 'QUI', '200', 'PRO', 'EMPAQUE',      'OPERARIA',       '',  '20190812', '20190812', NULL,       'I', 'QUI', '1'),
  ('2007', 'OSPINA RIOS',      'WILSON',  'M', '02', 'QUI', '100', 'ADM', 'SERVICIOS',    'MENSAJERO',      '',  '20240108', '20240108', NULL,       'I', 'QUI', '1'),
  ('2008', 'CORTES BELTRAN',   'GLORIA',  'F', '02', 'QUI', '100', 'ADM', 'SERVICIOS',    'ASEADORA',       '',  '20200601', '20200601', NULL,       'I', 'QUI', '1'),
  ('2009', 'PRIETO LARA',      'HERNAN',  'M', '02', 'QUI', '200', 'PRO', 'EMPAQUE',      'OPERARIO',       '',  '20251103', '20251103', NULL,       'I', 'QUI', '1');

-- The employees paid by the hour (employee grouping TSAL, datum "HORAS").
INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES
  ('2009', 'TSAL', 'HORAS', 'PAGO POR HORAS');

-- Salary history. SALARIO is the amount of one whole period of the employee's payroll: a month
-- for 01, a half-month for 02 (half the monthly salary). TPSALARIO "F" fixed, "I" integral.
-- For 2009, paid by the hour, it sets the hourly salary: 1,100,000 / 110 hours = 10,000 an hour.
-- Minimum salary 2026: 1,750,905 a month (875,452.50 a half-month).
INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM, TPSALARIO, COD_MOTIVO) VALUES
  ('1001', '20260101',  4500000,    '01', 'F', 'AJ'),
  ('1002', '20260101',  2800000,    '01', 'F', 'AJ'),
  ('1002', '20260316',  3000000,    '01', 'F', 'AU'),
  ('1003', '20260316',  2200000,    '01', 'F', 'IN'),
  ('1004', '20260101',  3600000,    '01', 'F', 'AJ'),
  ('1005', '20260101', 30000000,    '01', 'I', 'AJ'),
  ('1006', '20260101', 45000000,    '01', 'F', 'AJ'),
  ('1007', '20260101',  1750905,    '01', 'F', 'MI'),
  ('1008', '20260101',  1750905,    '01', 'F', 'MI'),
  ('1009', '20260101',  3200000,    '01', 'F', 'AJ'),
  ('1010', '20260101',  6800000,    '01', 'F', 'AJ'),
  ('1011', '20260101',  2100000,    '01', 'F', 'AJ'),
  ('1012', '20260101', 12500000,    '01', 'F', 'AJ'),
  ('2001', '20260101',   875452.50, '02', 'F', 'MI'),
  ('2002', '20260101',   875452.50, '02', 'F', 'MI'),
  ('2003', '20260101',   950000,    '02', 'F', 'AJ'),
  ('2004', '20260101',   875452.50, '02', 'F', 'MI'),
  ('2005', '20260101',  1000000,    '02', 'F', 'AJ'),
  ('2006', '20260101',  1100000,    '02', 'F', 'AJ'),
  ('2007', '20260101',   875452.50, '02', 'F', 'MI'),
  ('2008', '20260101',   875452.50, '02', 'F', 'MI'),
  ('2009', '20260101',  1100000,    '02', 'F', 'AJ');
