-- The employer's contributions on the payroll (aportes parafiscales, Ley 21 de 1982 and Ley 89 de
-- 1988) and the benefit part of the integral salary, as a Colombian payroll of March 2026 keeps
-- them. They are the company's cost, not the employee's: type "3", reported in the "other"
-- column, neither earned nor deducted.
--
--   0500 SENA 2 %, by a rate table in legal minimum salaries (LQ081): a company that pays income
--        tax is exonerated for the employees who earn less than 10 minimum salaries (art. 114-1
--        of the tax statute), so the table holds 0 % below 10 salaries and 2 % from there;
--   0510 ICBF 3 %, by a rate table in money looked up with the month's base (LQ021, method "M":
--        a half-month is doubled for the lookup): 0 % below 10 minimum salaries
--        (17,509,050), 3 % from there; the rate applies to the period's base;
--   0520 family compensation fund 4 % (LQ067): on the whole month's base, for every employee;
--        the half-monthly payroll's second half adds the first half's base and takes off what
--        the first half paid;
--   0006 the benefit part of an integral salary (LQ056): 30 % of it (VSY:PORC_SAL_INT), posted
--        as its own informative concept, without hours.
-- The base of the three contributions (grouping IBCP) is the salary paid in the period: the basic
-- salary (or the hours paid by the hour), overtime, surcharges and Sunday and holiday pay, less
-- unpaid absence (the transport
-- subsidy is not salary). An integral salary contributes on 70 % of it (Ley 789 de 2002, art.
-- 49): "Vlr_1" 30 of SENA and the fund, the system's integral-salary percentage for ICBF.
-- The contributions apply to the employees of the datum PARAFISCAL of the employee grouping
-- APORTES: every employee of the company.

INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO,
                 AGRUP_TRAB, DATO, TABLA) VALUES
  ('0006', 'FACTOR PRESTACIONAL S. INTEGRAL',   '3', 11, 'S', 0, 'LQ056', '', '', '', ''),
  ('0500', 'APORTE SENA 2%',                    '3', 80, 'S', 0, 'LQ081', '', 'APORTES', 'PARAFISCAL', 'SE'),
  ('0510', 'APORTE ICBF 3%',                    '3', 81, 'S', 0, 'LQ021', '', 'APORTES', 'PARAFISCAL', 'IB'),
  ('0520', 'APORTE CAJA DE COMPENSACION 4%',    '3', 82, 'S', 0, 'LQ067', '', 'APORTES', 'PARAFISCAL', 'CC');

INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION)
  SELECT EMPLEADO, 'APORTES', 'PARAFISCAL', 'APORTES PARAFISCALES' FROM EMP;

-- The rate tables: SENA in minimum salaries (a bracket closing at 9.99 holds every base below
-- 10 salaries: the exonerated bracket), ICBF in pesos, the fund for any base.
INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, CAMPO_IMP_01) VALUES
  ('SE',           0,          9.99, 0, 'PORCENTAJE'),
  ('SE',        9.99,        999999, 2, 'PORCENTAJE'),
  ('IB',           0,   17509049.99, 0, 'PORCENTAJE'),
  ('IB', 17509049.99, 9999999999.00, 3, 'PORCENTAJE'),
  ('CC',           0, 9999999999.00, 4, 'PORCENTAJE');

INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('IBCP', '0001', 'SALARIO BASICO',                '+', 100),
  ('IBCP', '0002', 'SALARIO POR HORAS',             '+', 100),
  ('IBCP', '0010', 'HORA EXTRA DIURNA',             '+', 100),
  ('IBCP', '0011', 'HORA EXTRA NOCTURNA',           '+', 100),
  ('IBCP', '0012', 'RECARGO NOCTURNO',              '+', 100),
  ('IBCP', '0013', 'HORA EXTRA DIURNA DOM/FESTIVA', '+', 100),
  ('IBCP', '0014', 'HORA EXTRA NOCT. DOM/FESTIVA',  '+', 100),
  ('IBCP', '0020', 'DOMINICALES Y FESTIVOS',        '+', 100),
  ('IBCP', '0090', 'AUSENCIA NO REMUNERADA',        '-', 100),
  ('APSE', '0500', 'APORTE SENA 2%',                '+', 100),
  ('APCC', '0520', 'APORTE CAJA DE COMPENSACION 4%', '+', 100),
  ('SINT', '0001', 'SALARIO BASICO',                '+', 100);

INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0500', 'Ag', 'Ag', 'Agrup_Cpt_BA', 'IBCP'),
  ('0500', 'Ag', 'Ag', 'Agrup_Cpt_AC', 'APSE'),  -- what the month already paid
  ('0500', 'No', 'No', 'Vlr_1',        '30'),    -- an integral salary contributes on 70 %
  ('0500', 'No', 'No', 'Vlr_2',        '1'),     -- the table holds plain percentages
  ('0510', 'Ag', 'Ag', 'Agrup_Cpt_BA', 'IBCP'),
  ('0510', 'No', 'No', 'Pm1Ps1',       'M'),     -- the month's base for the lookup
  ('0510', 'No', 'No', 'Vlr_2',        '1'),
  ('0520', 'Ag', 'Ag', 'Agrup_Cpt_BA', 'IBCP'),
  ('0520', 'Ag', 'Ag', 'Agrup_Cpt_AC', 'APCC'),
  ('0520', 'No', 'No', 'Vlr_1',        '30'),
  ('0520', 'No', 'No', 'Vlr_2',        '1'),
  ('0006', 'Ag', 'Ag', 'Agrup_Cpt_AC', 'SINT'),  -- 30 % of the integral basic salary
  ('0006', 'No', 'No', 'Pm1Ps2',       'V'),     -- the system's percentage
  ('0006', 'No', 'No', 'Pm1Ps3',       'N');     -- posted without hours

-- The first half of March of the half-monthly payroll, when it was paid and closed (its basic
-- salaries accumulated), paid the fund's 4 % of its basic salaries too.
INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, F_P, CANTIDAD, HORAS, VALOR)
  SELECT EMPLEADO, '0520', ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, F_P, 1, 0, ROUND(VALOR * 0.04)
  FROM ACU WHERE CONCEPTO = '0001' AND TIPO_NOM = '02' AND ANO = '2026' AND MES = '03' AND PERIODO = '01';
