-- The employee's own social-security contributions (Ley 100 de 1993, arts. 18, 20 and 204; Ley
-- 797 de 2003, art. 8), as a Colombian payroll of March 2026 deducts them: health 4 % (0300) and
-- pension 4 % (0310) of the contribution base (IBC), and from 4 minimum salaries up the pension
-- solidarity fund (0312): 1 % of the base from 4 minimum salaries, 1.2 % from 16, 1.4 % from 17,
-- 1.6 % from 18, 1.8 % from 19 and 2 % from 20 (procedure LQ67S).
--
--   The base is the salary pay of the month: the basic salary (or the hours paid by the hour),
--   overtime, surcharges and Sunday and holiday pay, less unpaid absence; the transport subsidy is
--   not salary (the grouping IBCP of the employer's contributions, 12-employer-contributions.sql).
--   An integral salary contributes on 70 % of it ("Vlr_1" 30). The company pays no non-salary
--   pay and no commissions.
--   At most 25 minimum salaries (43,772,625), for the days of the month the base stands for.
--   At least one minimum salary (1,750,905) for a whole month, prorated to the days for a hire or
--   a retirement in the month ("CtrolMinPrd" "S": a half-month's first half is held against
--   half of it, the month's base of the second half against the whole); an employee on vacation
--   is not held against it (his base is made up by the vacation pay, "CtrolMinVAC" "S"). The days
--   of unpaid leave owe no contribution (the contract is suspended, CST arts. 51 and 53): the
--   minimum stands for the month's days less them (the absence records of the unpaid absence
--   0090, grouping SLNR, "Agrup_cpt_SLN").
--   Each period deducts the month's contribution less what the month's earlier periods already
--   deducted ("Agrup_Cpt_AC"): the half-monthly payroll's second half adds the first half's base
--   (closed on 15 March, 13-first-half-of-march.sql) to its own and takes off the first half's
--   contributions.
--   The rate comes from a rate table by the base in minimum salaries ("Vlr_2" 1: the tables hold
--   plain percentages). The pension table holds the whole rate, 4 % and the fund's share; the
--   part above 4 % ("IndFondo" "S", "PorcSubst" 400: 4.00 %) is posted under 0312, and 0310
--   keeps the 4 %. The brackets are written to two decimals: one that closes at .99 holds every
--   base below the next hundredth (3.99 holds 4 minimum salaries less a peso, 4 % with no fund;
--   4 exactly pays the fund), and the 1.8 % bracket closes at 20 itself (20 minimum salaries pay
--   1.8 %, the law's 2 % is above 20).
--
-- Each employee is enrolled (ESE) with a health promoting entity (EPS, service SA) and a pension
-- fund administrator (AFP, service PE); each concept liquidates the enrolment of its service,
-- whatever the entity ("TpPlt" "U"). The company has no apprentices (they contribute nothing
-- of their own) and no pensioners.

INSERT INTO SER (SERVICIO, DESCRIPCION, TIPO) VALUES
  ('SA', 'SALUD', 'S'),
  ('PE', 'PENSION', 'P');

-- Entities: EPS010 Sura, EPS037 Nueva EPS, EPS005 Sanitas; 230301 Porvenir, 230201 Proteccion,
-- 25-14 Colpensiones. SAL_FIJO 1: fixed salary (2 for the employees paid by the hour); SAL_REP
-- the monthly salary reported to the entity.
INSERT INTO ESE (EMP_SS, SUCURSAL, SERVICIO, EMPLEADO, F_VIGENCIA, SAL_REP, ESTADO, SAL_INT, SAL_FIJO) VALUES
  ('EPS010', '', 'SA', '1001', '20180115',  4500000, '', 'N', 1),
  ('230301', '', 'PE', '1001', '20180115',  4500000, '', 'N', 1),
  ('EPS037', '', 'SA', '1002', '20230601',  3000000, '', 'N', 1),
  ('230201', '', 'PE', '1002', '20230601',  3000000, '', 'N', 1),
  ('EPS005', '', 'SA', '1003', '20260316',  2200000, '', 'N', 1),
  ('230301', '', 'PE', '1003', '20260316',  2200000, '', 'N', 1),
  ('EPS010', '', 'SA', '1004', '20190301',  3600000, '', 'N', 1),
  ('25-14',  '', 'PE', '1004', '20190301',  3600000, '', 'N', 1),
  ('EPS005', '', 'SA', '1005', '20150801', 30000000, '', 'S', 1),
  ('230201', '', 'PE', '1005', '20150801', 30000000, '', 'S', 1),
  ('EPS010', '', 'SA', '1006', '20120110', 45000000, '', 'N', 1),
  ('25-14',  '', 'PE', '1006', '20120110', 45000000, '', 'N', 1),
  ('EPS037', '', 'SA', '1007', '20240902',  1750905, '', 'N', 1),
  ('230301', '', 'PE', '1007', '20240902',  1750905, '', 'N', 1),
  ('EPS037', '', 'SA', '1008', '20250113',  1750905, '', 'N', 1),
  ('230301', '', 'PE', '1008', '20250113',  1750905, '', 'N', 1),
  ('EPS010', '', 'SA', '1009', '20200203',  3200000, '', 'N', 1),
  ('230201', '', 'PE', '1009', '20200203',  3200000, '', 'N', 1),
  ('EPS005', '', 'SA', '1010', '20210705',  6800000, '', 'N', 1),
  ('230301', '', 'PE', '1010', '20210705',  6800000, '', 'N', 1),
  ('EPS037', '', 'SA', '1011', '20221017',  2100000, '', 'N', 1),
  ('25-14',  '', 'PE', '1011', '20221017',  2100000, '', 'N', 1),
  ('EPS010', '', 'SA', '1012', '20170320', 12500000, '', 'N', 1),
  ('230201', '', 'PE', '1012', '20170320', 12500000, '', 'N', 1),
  ('EPS037', '', 'SA', '2001', '20230109',  1750905, '', 'N', 1),
  ('230301', '', 'PE', '2001', '20230109',  1750905, '', 'N', 1),
  ('EPS037', '', 'SA', '2002', '20240415',  1750905, '', 'N', 1),
  ('230301', '', 'PE', '2002', '20240415',  1750905, '', 'N', 1),
  ('EPS005', '', 'SA', '2003', '20211101',  1900000, '', 'N', 1),
  ('25-14',  '', 'PE', '2003', '20211101',  1900000, '', 'N', 1),
  ('EPS037', '', 'SA', '2004', '20250602',  1750905, '', 'N', 1),
  ('230201', '', 'PE', '2004', '20250602',  1750905, '', 'N', 1),
  ('EPS010', '', 'SA', '2005', '20220307',  2000000, '', 'N', 1),
  ('230301', '', 'PE', '2005', '20220307',  2000000, '', 'N', 1),
  ('EPS005', '', 'SA', '2006', '20190812',  2200000, '', 'N', 1),
  ('25-14',  '', 'PE', '2006', '20190812',  2200000, '', 'N', 1),
  ('EPS037', '', 'SA', '2007', '20240108',  1750905, '', 'N', 1),
  ('230301', '', 'PE', '2007', '20240108',  1750905, '', 'N', 1),
  ('EPS037', '', 'SA', '2008', '20200601',  1750905, '', 'N', 1),
  ('230201', '', 'PE', '2008', '20200601',  1750905, '', 'N', 1),
  ('EPS005', '', 'SA', '2009', '20251103',  2200000, '', 'N', 2),
  ('230301', '', 'PE', '2009', '20251103',  2200000, '', 'N', 2),
  ('EPS010', '', 'SA', '2010', '20210301',  8000000, '', 'N', 1),
  ('230201', '', 'PE', '2010', '20210301',  8000000, '', 'N', 1);

-- The rate tables, by the base in minimum salaries: health 4 % for any base; pension 4 % below 4
-- minimum salaries and 4 % plus the solidarity fund's share from there.
UPDATE CPT SET TABLA = 'SL' WHERE CONCEPTO = '0300';
UPDATE CPT SET TABLA = 'PE' WHERE CONCEPTO = '0310';
INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, CAMPO_IMP_01) VALUES
  ('SL',     0, 999999, 4,   'PORCENTAJE'),
  ('PE',     0,   3.99, 4,   'PORCENTAJE'),
  ('PE',  3.99,  15.99, 5,   'PORCENTAJE'),
  ('PE', 15.99,  16.99, 5.2, 'PORCENTAJE'),
  ('PE', 16.99,  17.99, 5.4, 'PORCENTAJE'),
  ('PE', 17.99,  18.99, 5.6, 'PORCENTAJE'),
  ('PE', 18.99,     20, 5.8, 'PORCENTAJE'),
  ('PE',    20, 999999, 6,   'PORCENTAJE');

-- The solidarity fund, posted by the pension's procedure (no procedure of its own).
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO) VALUES
  ('0312', 'FONDO DE SOLIDARIDAD PENSIONAL', '2', 62, 'S', 1, '', '');

-- The unpaid leave of the month: the absences whose type is reported under 0090.
INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('SLNR', '0090', 'LICENCIA NO REMUNERADA', '+', 100);

-- What the month already deducted: the health, the pension and the solidarity fund.
INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('APSL', '0300', 'APORTE SALUD EMPLEADO 4%',       '+', 100),
  ('APPE', '0310', 'APORTE PENSION EMPLEADO 4%',     '+', 100),
  ('APFS', '0312', 'FONDO DE SOLIDARIDAD PENSIONAL', '+', 100);

-- The solidarity fund is a mandatory pension contribution: the withholding takes it off the
-- taxable base with the pension (grouping RTDS, 09-withholding.sql).
INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('RTDS', '0312', 'FONDO DE SOLIDARIDAD PENSIONAL', '+', 100);

INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0300', 'No', 'No', 'EssEpr',        'EPS'),   -- the enrolment of the service ...
  ('0300', 'No', 'No', 'EssSrv',        'SA'),    -- ... health ...
  ('0300', 'No', 'No', 'TpPlt',         'U'),     -- ... with any entity
  ('0300', 'Ag', 'Ag', 'Agrup_Cpt_BA',  'IBCP'),  -- the salary pay of the period
  ('0300', 'Ag', 'Ag', 'Agrup_Cpt_AC',  'APSL'),  -- what the month already deducted
  ('0300', 'No', 'No', 'Vlr_1',         '30'),    -- an integral salary contributes on 70 %
  ('0300', 'No', 'No', 'Vlr_2',         '1'),     -- the table holds plain percentages
  ('0300', 'No', 'No', 'TopeMax',       '25'),    -- at most 25 minimum salaries
  ('0300', 'No', 'No', 'CtlMinimo',     'VSY'),   -- at least the legal minimum salary ...
  ('0300', 'No', 'No', 'CtrolMinPrd',   'S'),     -- ... for the days of the month
  ('0300', 'No', 'No', 'CtrolMinVAC',   'S'),     -- not while on vacation
  ('0300', 'No', 'No', 'Agrup_cpt_SLN', 'SLNR'),  -- nor for the days of unpaid leave
  ('0310', 'No', 'No', 'EssEpr',        'AFP'),
  ('0310', 'No', 'No', 'EssSrv',        'PE'),    -- pension
  ('0310', 'No', 'No', 'TpPlt',         'U'),
  ('0310', 'Ag', 'Ag', 'Agrup_Cpt_BA',  'IBCP'),
  ('0310', 'Ag', 'Ag', 'Agrup_Cpt_AC',  'APPE'),
  ('0310', 'No', 'No', 'Vlr_1',         '30'),
  ('0310', 'No', 'No', 'Vlr_2',         '1'),
  ('0310', 'No', 'No', 'TopeMax',       '25'),
  ('0310', 'No', 'No', 'CtlMinimo',     'VSY'),
  ('0310', 'No', 'No', 'CtrolMinPrd',   'S'),
  ('0310', 'No', 'No', 'CtrolMinVAC',   'S'),
  ('0310', 'No', 'No', 'Agrup_cpt_SLN', 'SLNR'),
  ('0310', 'No', 'No', 'IndFondo',      'S'),     -- the rate above ...
  ('0310', 'No', 'No', 'PorcSubst',     '400'),   -- ... 4.00 % ...
  ('0310', 'No', 'No', 'CptSubst',      '0312'),  -- ... to the solidarity fund
  ('0310', 'Ag', 'Ag', 'AgrupSubs',     'APFS');  -- what the month already paid to it
