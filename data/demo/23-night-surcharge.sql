-- Night surcharge reported novelty by novelty (recargo nocturno, Código Sustantivo del Trabajo
-- art. 168): work between 7 p.m. and 6 a.m. (art. 160 as amended by Ley 2466 de 2025) is paid
-- with a surcharge of 35 % of the ordinary hour. 1011, the driver, reports each night he drove
-- as a novelty of concept 0016 (policy LQ014, the per-novelty value concept), and each night is
-- its own movement, with its own date and cost centre ("LiqIndiv" "S").
--
-- A night reported in hours without a value is paid at the concept's rate (none here, so the
-- hourly salary) times the concept's factor 0.35, rounded to the peso ("REDONDEO" "S"):
--   hourly salary 2,100,000 / 220 = 9,545.4545...;
--   Thursday 5 March, 8 hours: 8 x 9,545.4545 x 0.35 = 26,727.27 -> 26,727;
--   Thursday 12 March, 6 hours: 6 x 9,545.4545 x 0.35 = 20,045.45 -> 20,045.
--
-- It is salary (CST art. 127): it enters the contribution base (IBCP) and, as a surcharge, the
-- withholding's (RTSB). Priority 26: after the basic salary and the overtime, before the
-- contributions that take it into their bases.
--
-- What it changes for 1011 (March 2026, monthly payroll 01/MEN):
--   earnings 2,554,322 + 26,727 + 20,045 = 2,601,094;
--   contribution base 2,100,000 + 156,545 + 48,682 + 46,772 = 2,351,999: health 4 % and
--     pension 4 % 94,079.96 -> 94,080 each (92,209 before), family compensation fund 4 % 94,080;
--   withholding: still nothing (far below 95 UVT);
--   deductions 94,080 + 94,080 + 40,000 = 228,160; net 2,601,094 - 228,160 = 2,372,934.
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO) VALUES
  ('0016', 'RECARGO NOCTURNO POR NOVEDAD',  '1', 26, 'S', 0.35, 'LQ014', '');

INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0016', 'No', 'No', 'LiqIndiv', 'S'),  -- every novelty its own movement
  ('0016', 'No', 'No', 'REDONDEO', 'S');  -- to the peso

INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('IBCP', '0016', 'RECARGO NOCTURNO POR NOVEDAD', '+', 100),
  ('RTSB', '0016', 'RECARGO NOCTURNO POR NOVEDAD', '+', 100);

INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION, HORAS, F_NOVEDAD, CCOSTO) VALUES
  ('01', 'MEN', '2026', '03', '01', '1011', '0016', '1', 8, '20260305', '200'),  -- the night of 5 March
  ('01', 'MEN', '2026', '03', '01', '1011', '0016', '1', 6, '20260312', '200');  -- the night of 12 March
