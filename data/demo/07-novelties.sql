-- Novelties of March 2026 reported by the input modules: overtime (hours), unpaid absence and the
-- hours worked by the employees paid by the hour.
INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION, HORAS, F_NOVEDAD, CCOSTO) VALUES
  ('01', 'MEN', '2026', '03', '01', '1007', '0010', '1', 12, '20260310', '200'),  -- 12 daytime overtime hours
  ('01', 'MEN', '2026', '03', '01', '1007', '0011', '1',  4, '20260312', '200'),  -- 4 night overtime hours
  ('01', 'MEN', '2026', '03', '01', '1011', '0013', '1',  8, '20260323', '200'),  -- 8 daytime overtime hours on the 23 March holiday
  ('01', 'MEN', '2026', '03', '01', '1011', '0014', '1',  2, '20260323', '200'),  -- and 2 at night
  ('01', 'MEN', '2026', '03', '01', '1002', '0010', '1',  4, '20260310', '100'),  -- before the raise of the 16th
  ('01', 'MEN', '2026', '03', '01', '1002', '0010', '1',  4, '20260320', '100'),  -- after it
  ('01', 'MEN', '2026', '03', '01', '1004', '0010', '1',  6, '20260305', '200'),  -- retiring: overtime before leaving
  ('01', 'MEN', '2026', '03', '01', '1008', '0090', '1', 16, '20260317', '100'),  -- two days of unpaid absence
  ('02', 'QUI', '2026', '03', '02', '2002', '0010', '1', 10, '20260318', '200'),  -- 10 daytime overtime hours
  ('02', 'QUI', '2026', '03', '02', '2002', '0012', '1', 20, '20260325', '200'),  -- 20 hours of night surcharge
  ('02', 'QUI', '2026', '03', '02', '2005', '0090', '1',  8, '20260326', '200'),  -- one day of unpaid absence
  ('02', 'QUI', '2026', '03', '02', '2009', '0002', '1', 44, '20260321', '200'),  -- hours worked, 16-21 March
  ('02', 'QUI', '2026', '03', '02', '2009', '0002', '1', 36, '20260328', '200'),  -- 24-28 March (the 23rd a holiday)
  ('02', 'QUI', '2026', '03', '02', '2009', '0002', '1', 16, '20260331', '200');  -- 30-31 March

-- The absences behind the unpaid-absence novelties, day by day (8 hours a day): the days the
-- transport subsidy does not pay.
INSERT INTO APE (N_AUSENCIA, EMPLEADO, AUSENCIA, F_INI, FECHA_FINAL, HORAS, HRS_DIA, CCOSTO) VALUES
  ('A-1008-01', '1008', 'NR', '20260317', '20260318', 16, 8, '100'),  -- 17 and 18 March
  ('A-2005-01', '2005', 'NR', '20260326', '20260326',  8, 8, '200');  -- 26 March

-- The absence type of those days: unpaid leave (licencia no remunerada, CST arts. 51 and 53: the
-- contract is suspended), reported under the unpaid-absence concept 0090; it takes nothing off
-- the basic salary (0090 deducts it) and does not cost the rest day.
INSERT INTO APT (AUSENCIA, DESCRIPCION, CONCEPTO, TUM_DOM, RESTA_BASICO, COMPENSADA) VALUES
  ('NR', 'LICENCIA NO REMUNERADA', '0090', 'N', 'N', 0);
