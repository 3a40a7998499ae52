-- The vacation pay on the ordinary salary plus the average of its variable part (Código
-- Sustantivo del Trabajo, art. 192: when the salary is variable, the vacation is paid at the
-- ordinary salary plus the average of what was earned in the year before the vacation; overtime
-- is left out).
--
-- 1009 earned commissions (0045) of 300,000 in each of the twelve months before his leave on
-- 9 March 2026 (accumulated at the end of each month, March 2025 to February 2026): 3,600,000
-- over the 360 days before the leave, 10,000 a day. His 22 days of vacation are 161.33 hours of
-- his hourly salary 3,200,000 / 220 plus 3,600,000 / (360 x 220 / 30) an hour:
-- (3,200,000 + 300,000) / 30 x 22 = 2,566,667 (2,346,667 of salary and 220,000 of average).
-- The average grouping PVAC holds the commissions only: overtime never enters it.
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO) VALUES
  ('0045', 'COMISIONES', '1', 25, 'S', 1, '', '');
INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('PVAC', '0045', 'COMISIONES', '+', 100);
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0030', 'Ag', 'Ag', 'Agrup_Cpt_AC', 'PVAC');
INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, PERIODO, TIPO_NOM, CLASE_NOM, F_P, CANTIDAD, HORAS, VALOR) VALUES
  ('1009', '0045', '2025', '03', '01', '01', 'MEN', '20250331', 1, 0, 300000),
  ('1009', '0045', '2025', '04', '01', '01', 'MEN', '20250430', 1, 0, 300000),
  ('1009', '0045', '2025', '05', '01', '01', 'MEN', '20250531', 1, 0, 300000),
  ('1009', '0045', '2025', '06', '01', '01', 'MEN', '20250630', 1, 0, 300000),
  ('1009', '0045', '2025', '07', '01', '01', 'MEN', '20250731', 1, 0, 300000),
  ('1009', '0045', '2025', '08', '01', '01', 'MEN', '20250831', 1, 0, 300000),
  ('1009', '0045', '2025', '09', '01', '01', 'MEN', '20250930', 1, 0, 300000),
  ('1009', '0045', '2025', '10', '01', '01', 'MEN', '20251031', 1, 0, 300000),
  ('1009', '0045', '2025', '11', '01', '01', 'MEN', '20251130', 1, 0, 300000),
  ('1009', '0045', '2025', '12', '01', '01', 'MEN', '20251231', 1, 0, 300000),
  ('1009', '0045', '2026', '01', '01', '01', 'MEN', '20260131', 1, 0, 300000),
  ('1009', '0045', '2026', '02', '01', '01', 'MEN', '20260228', 1, 0, 300000);
