-- Sunday work (trabajo dominical, Código Sustantivo del Trabajo art. 179 as amended by Ley 2466
-- de 2025): an ordinary hour worked on a Sunday or holiday earns 80 % more from July 2025, so it
-- is paid at the hourly salary times 1.80 (the procedure LQ072: the novelty's hours at the
-- hourly salary of their side of a salary change times the concept's factor, less the time not
-- worked on that day). It is salary: it enters the contribution base of the employer's and the
-- employee's contributions (grouping IBCP) and, as a surcharge, the withholding's (RTSB).
-- The company has no replacements (REE), so no replacement difference is paid ("Campo_1" blank).
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO) VALUES
  ('0015', 'TRABAJO DOMINICAL',             '1', 25, 'S', 1.80, 'LQ072', '');
INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('IBCP', '0015', 'TRABAJO DOMINICAL',             '+', 100),
  ('RTSB', '0015', 'TRABAJO DOMINICAL',             '+', 100);

-- 2001 worked 8 ordinary hours on Sunday 22 March, liquidated on the day worked.
INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION, HORAS, F_NOVEDAD, F_P_LIQ, CCOSTO) VALUES
  ('02', 'QUI', '2026', '03', '02', '2001', '0015', '1',  8, '20260322', '20260322', '200');
