-- The night meal allowance (auxilio de alimentacion nocturno, 0062, LQ090, an earning): a fixed
-- 6,000 for every night overtime hour worked in the month, paid with those hours. The concept is
-- configured by its variables alone: "TpBase" "NV" takes the hours of the grouping NVHE (the
-- night overtime 0011) in the run's movements and pays them at "VlrFijo" 6,000. Priority 44:
-- after the overtime, before the deductions.
--
-- It is an allowance agreed not to be salary (Codigo Sustantivo del Trabajo art. 128): it enters
-- neither the contribution bases nor the withholding's groupings.
--
-- What it changes for 1007 (March 2026, monthly payroll 01/MEN), who worked 4 night overtime
-- hours: 4 x 6,000 = 24,000 with 4 hours; earnings and net pay 24,000 more; the deductions stay.
-- The other employees have no night overtime: no movement.
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO) VALUES
  ('0062', 'AUXILIO ALIMENTACION NOCTURNO', '1', 44, 'S', 1, 'LQ090', '');

INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0062', 'No', 'No', 'TpBase',       'NV'),
  ('0062', 'Ag', 'Ag', 'Agrup_Cpt_AC', 'NVHE'),
  ('0062', 'No', 'No', 'VlrFijo',      '6000');

INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('NVHE', '0011', 'HORA EXTRA NOCTURNA', '+', 100);
