-- The concept table of an ordinary payroll, in the order it is liquidated (PRIORIDAD).
-- TIPO "1" earning, "2" deduction. POL_PERIOD names the calculation procedure; FACTOR is the
-- surcharge of the hours-based concepts.
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO) VALUES
  ('0001', 'SALARIO BASICO',                '1', 10, 'S', 1,    'LQ001', ''),
  ('0010', 'HORA EXTRA DIURNA',             '1', 20, 'S', 1.25, 'LQ002', ''),
  ('0011', 'HORA EXTRA NOCTURNA',           '1', 21, 'S', 1.75, 'LQ002', ''),
  ('0012', 'RECARGO NOCTURNO',              '1', 22, 'S', 0.35, 'LQ002', ''),
  ('0013', 'HORA EXTRA DOMINICAL/FESTIVA',  '1', 23, 'S', 2.00, 'LQ002', ''),
  ('0020', 'DOMINICALES Y FESTIVOS',        '1', 30, 'S', 1.75, 'LQ29N', ''),
  ('0050', 'AUXILIO DE TRANSPORTE',         '1', 40, 'S', 1,    'LQ26A', ''),
  ('0090', 'AUSENCIA NO REMUNERADA',        '2', 50, 'S', 1,    'LQ002', ''),
  ('0300', 'APORTE SALUD EMPLEADO 4%',      '2', 60, 'S', 4,    'LQ67S', ''),
  ('0310', 'APORTE PENSION EMPLEADO 4%',    '2', 61, 'S', 4,    'LQ67S', ''),
  ('0400', 'RETENCION EN LA FUENTE',        '2', 70, 'S', 1,    'LQ074', '');

-- Concept variables (CVR). The hours-based concepts liquidate their novelty hours grouped by
-- cost centre ("LiqIndv" "N").
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0010', 'No', 'No', 'LiqIndv', 'N'),
  ('0011', 'No', 'No', 'LiqIndv', 'N'),
  ('0012', 'No', 'No', 'LiqIndv', 'N'),
  ('0013', 'No', 'No', 'LiqIndv', 'N'),
  ('0090', 'No', 'No', 'LiqIndv', 'N');
