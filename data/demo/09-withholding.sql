-- Income-tax withholding on labour income (concept 0400, policy LQ074), as a Colombian payroll of
-- March 2026 keeps it.
--
-- Employees are withheld by procedure 1: the month's labour income is looked up in the marginal
-- table of article 383 of the tax statute, kept in tax value units (UVT 2026: 52,374); 1012 is
-- withheld by procedure 2, at the fixed percentage worked out for her in December (12.60 %).
-- The withholding is worked out in every period on the month's income so far and less what the
-- month already withheld: the half-monthly payroll withholds in both halves (the first half-month
-- carried to a whole month to find its rate), and the second half takes off what the first
-- withheld. Amounts are rounded to the nearest thousand pesos; one detail row (MEFT) is written
-- per employee and period.
--
-- The taxable base is the month's labour income less (articles 55, 56, 126-1, 387 and 206-10 of
-- the tax statute): the mandatory pension and solidarity-fund contributions (grouping RTDS) and
-- the mandatory health contribution (RTSL); the dependants' deduction, 10 % of gross income up to
-- 32 UVT a month (1,675,968), for an employee whose worker variable 1 says he has dependants;
-- and the exempt 25 % of what is left, up to 790 UVT a year (790 / 12 = 65.83 UVT a month,
-- 3,447,955). Deductions and exempt income together are capped at 40 % of the income and at
-- 1,340 UVT a year (1,340 / 12 = 111.67 UVT a month, 5,848,430).

-- The tax value unit of 2026 (kept with the other legal values of the year).
INSERT INTO ESSO (ANO, CLAVE, VALOR)
  SELECT '2026', 'UVT', 52374
  WHERE NOT EXISTS (SELECT 1 FROM ESSO WHERE ANO = '2026' AND CLAVE = 'UVT');

-- The marginal table of article 383, in UVT: the rate applies to the units above the lower limit
-- (VAR_IMP_02), and the units of the lower brackets are added (VAR_IMP_03).
INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02, VAR_IMP_03,
                 CAMPO_IMP_01, CAMPO_IMP_02, CAMPO_IMP_03) VALUES
  ('RF',    0,        95,  0,    0,   0, 'TARIFA MARGINAL', 'UVT DESCONTADAS', 'UVT ADICIONALES'),
  ('RF',   95,       150, 19,   95,   0, 'TARIFA MARGINAL', 'UVT DESCONTADAS', 'UVT ADICIONALES'),
  ('RF',  150,       360, 28,  150,  10, 'TARIFA MARGINAL', 'UVT DESCONTADAS', 'UVT ADICIONALES'),
  ('RF',  360,       640, 33,  360,  69, 'TARIFA MARGINAL', 'UVT DESCONTADAS', 'UVT ADICIONALES'),
  ('RF',  640,       945, 35,  640, 162, 'TARIFA MARGINAL', 'UVT DESCONTADAS', 'UVT ADICIONALES'),
  ('RF',  945,      2300, 37,  945, 268, 'TARIFA MARGINAL', 'UVT DESCONTADAS', 'UVT ADICIONALES'),
  ('RF', 2300, 999999999, 39, 2300, 770, 'TARIFA MARGINAL', 'UVT DESCONTADAS', 'UVT ADICIONALES');

-- The company's withholding profile: the table above; 25 % of labour income exempt; voluntary
-- pension and savings-account deductions up to 30 % of it.
INSERT INTO PRF (PRFCNS, CLASE_TIMP) SELECT 1, 'RF' WHERE NOT EXISTS (SELECT 1 FROM PRF);
UPDATE PRF SET CLASE_TIMP = 'RF', PRC_DED = 25, PRC_OBL = 30;

-- Every employee under procedure 1 (the table of the month), but 1012 under procedure 2.
UPDATE EMP SET PROCEDIMTO = '1', PORC_RFTE = 0;
UPDATE EMP SET PROCEDIMTO = '2', PORC_RFTE = 12.60 WHERE EMPLEADO = '1012';

-- 1006 has a dependant (worker variable 1).
UPDATE EMP SET VAR_TRA_01 = 1 WHERE EMPLEADO = '1006';

-- A month's withholding that comes out below what its earlier periods withheld is given back
-- under 0402.
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO) VALUES
  ('0402', 'REINTEGRO RETENCION EN LA FUENTE', '1', 71, 'S', 1, '', '');

-- The groupings of the withholding:
--   RTOR ordinary labour income: basic salary (by the period or by the hour), Sundays and
--        holidays and transport subsidy, less unpaid absence;
--   RTBA the hours paid: basic salary (by the period or by the hour) less unpaid absence;
--   RTSB overtime and surcharges;
--   RTDS mandatory pension contributions;  RTSL health contributions;
--   RTCR the withholding concepts (the withholding and its refund).
INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('RTOR', '0001', 'SALARIO BASICO',               '+', 100),
  ('RTOR', '0002', 'SALARIO POR HORAS',            '+', 100),
  ('RTOR', '0020', 'DOMINICALES Y FESTIVOS',       '+', 100),
  ('RTOR', '0050', 'AUXILIO DE TRANSPORTE',        '+', 100),
  ('RTOR', '0051', 'AUXILIO DE TRANSPORTE QUINCENA', '+', 100),
  ('RTOR', '0090', 'AUSENCIA NO REMUNERADA',       '-', 100),
  ('RTBA', '0001', 'SALARIO BASICO',               '+', 100),
  ('RTBA', '0002', 'SALARIO POR HORAS',            '+', 100),
  ('RTBA', '0090', 'AUSENCIA NO REMUNERADA',       '-', 100),
  ('RTSB', '0010', 'HORA EXTRA DIURNA',            '+', 100),
  ('RTSB', '0011', 'HORA EXTRA NOCTURNA',          '+', 100),
  ('RTSB', '0012', 'RECARGO NOCTURNO',             '+', 100),
  ('RTSB', '0013', 'HORA EXTRA DOMINICAL/FESTIVA', '+', 100),
  ('RTDS', '0310', 'APORTE PENSION EMPLEADO 4%',   '+', 100),
  ('RTSL', '0300', 'APORTE SALUD EMPLEADO 4%',     '+', 100),
  ('RTCR', '0400', 'RETENCION EN LA FUENTE',       '+', 100),
  ('RTCR', '0402', 'REINTEGRO RETENCION EN LA FUENTE', '-', 100);

-- The concept variables of 0400.
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0400', 'Ag', 'Ag', 'Grv_Ord',   'RTOR'),   -- ordinary pay
  ('0400', 'Ag', 'Ag', 'Grv_Bas',   'RTBA'),   -- the hours paid ...
  ('0400', 'Ag', 'Ag', 'BusHrsBas', 'S'),      -- ... are taken from the basic grouping
  ('0400', 'Ag', 'Ag', 'Grv_Sbr',   'RTSB'),   -- surcharges
  ('0400', 'Ag', 'Ag', 'Ded_STp',   'RTDS'),   -- mandatory contributions without a cap
  ('0400', 'No', 'No', 'Agrup_Cpt_Sl', 'RTSL'), -- health
  ('0400', 'Ag', 'Ag', 'Cpt_Rft',   'RTCR'),   -- the withholding of the month
  ('0400', 'Ag', 'Ag', 'Prc_APV',   '30'),     -- voluntary pension: 30 % of the income
  ('0400', 'No', 'No', 'Pm1Ps2',    'U'),      -- the month's hours up to the last period
  ('0400', 'No', 'No', 'Pm1Ps1',    'P'),      -- a half-month carried to the month for its rate
  ('0400', 'No', 'No', 'BuscaMes',  'S'),      -- the month's earlier periods count
  ('0400', 'No', 'No', 'Campo_2',   '0402'),   -- the refund of a month withheld too much
  ('0400', 'No', 'No', 'PRF:Vrb_Dep', '1'),    -- the dependants: worker variable 1 ...
  ('0400', 'No', 'No', 'DepResAnt', 'S'),      -- ... 10 % of gross income up to 32 UVT a month
  ('0400', 'No', 'No', 'REDONDEO',  'M'),      -- to the nearest thousand pesos
  ('0400', 'No', 'No', 'MeftRetMes', 'N');
