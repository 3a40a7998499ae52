-- The concept table of an ordinary payroll, in the order it is liquidated (PRIORIDAD).
-- TIPO "1" earning, "2" deduction. POL_PERIOD names the calculation procedure; FACTOR is the
-- factor of the hours-based concepts on the hourly salary, by the law of 2026 (Código
-- Sustantivo del Trabajo as amended by Ley 2466 de 2025): daytime overtime 1.25, night overtime
-- 1.75, night surcharge 0.35; work on a Sunday or holiday 80 % more from July 2025 (a Sunday or
-- holiday hour 1.80, its daytime overtime 1.25 + 0.80 = 2.05, its night overtime 1.75 + 0.80 =
-- 2.55). The Sundays and holidays (0020) are rest days paid at the ordinary rate (factor 1).
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO) VALUES
  ('0001', 'SALARIO BASICO',                '1', 10, 'S', 1,    'LQ001', ''),
  ('0002', 'SALARIO POR HORAS',             '1', 11, 'S', 1,    'LQ002', ''),
  ('0010', 'HORA EXTRA DIURNA',             '1', 20, 'S', 1.25, 'LQ002', ''),
  ('0011', 'HORA EXTRA NOCTURNA',           '1', 21, 'S', 1.75, 'LQ002', ''),
  ('0012', 'RECARGO NOCTURNO',              '1', 22, 'S', 0.35, 'LQ002', ''),
  ('0013', 'HORA EXTRA DIURNA DOM/FESTIVA', '1', 23, 'S', 2.05, 'LQ002', ''),
  ('0014', 'HORA EXTRA NOCT. DOM/FESTIVA',  '1', 24, 'S', 2.55, 'LQ002', ''),
  ('0020', 'DOMINICALES Y FESTIVOS',        '1', 30, 'S', 1,    'LQ29N', ''),
  ('0050', 'AUXILIO DE TRANSPORTE',         '1', 40, 'S', 1,    'LQ26A', ''),
  ('0051', 'AUXILIO DE TRANSPORTE QUINCENA', '1', 41, 'S', 1,    'LQ26A', ''),
  ('0090', 'AUSENCIA NO REMUNERADA',        '2', 50, 'S', 1,    'LQ002', ''),
  ('0300', 'APORTE SALUD EMPLEADO 4%',      '2', 60, 'S', 4,    'LQ67S', ''),
  ('0310', 'APORTE PENSION EMPLEADO 4%',    '2', 61, 'S', 4,    'LQ67S', ''),
  ('0400', 'RETENCION EN LA FUENTE',        '2', 70, 'S', 1,    'LQ074', '');

-- Concept variables (CVR). The basic salary and the hours-based concepts round to the peso
-- ("REDONDEO" "S"). The hours-based concepts liquidate their novelty hours grouped by cost
-- centre ("LiqIndv" "N"), but for the overtime worked on Sundays and holidays, each reported
-- day of which is its own movement (not configured: novelty by novelty), dated on the day worked
-- ("LIQ:GRABA_FNVN" "S") and carrying its percentage over the ordinary hour (2.05 -> 105 %,
-- 2.55 -> 155 %), as the electronic payroll reports each overtime entry; at a salary change
-- inside the period an hour worked before the change is priced at the old salary and one worked
-- on the change day or later at the new one ("Fcambio" "M"), by the date the hour was worked
-- ("RevF_novedad" "S": the novelty's own date).
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0001', 'No', 'No', 'REDONDEO',     'S'),
  ('0002', 'No', 'No', 'LiqIndv',      'N'),
  ('0002', 'No', 'No', 'REDONDEO',     'S'),
  ('0010', 'No', 'No', 'LiqIndv',      'N'),
  ('0010', 'No', 'No', 'Fcambio',      'M'),
  ('0010', 'No', 'No', 'RevF_novedad', 'S'),
  ('0010', 'No', 'No', 'REDONDEO',     'S'),
  ('0011', 'No', 'No', 'LiqIndv',      'N'),
  ('0011', 'No', 'No', 'Fcambio',      'M'),
  ('0011', 'No', 'No', 'RevF_novedad', 'S'),
  ('0011', 'No', 'No', 'REDONDEO',     'S'),
  ('0012', 'No', 'No', 'LiqIndv',      'N'),
  ('0012', 'No', 'No', 'Fcambio',      'M'),
  ('0012', 'No', 'No', 'RevF_novedad', 'S'),
  ('0012', 'No', 'No', 'REDONDEO',     'S'),
  ('0013', 'No', 'No', 'LIQ:GRABA_FNVN', 'S'),
  ('0013', 'No', 'No', 'Fcambio',      'M'),
  ('0013', 'No', 'No', 'RevF_novedad', 'S'),
  ('0013', 'No', 'No', 'REDONDEO',     'S'),
  ('0014', 'No', 'No', 'LIQ:GRABA_FNVN', 'S'),
  ('0014', 'No', 'No', 'Fcambio',      'M'),
  ('0014', 'No', 'No', 'RevF_novedad', 'S'),
  ('0014', 'No', 'No', 'REDONDEO',     'S'),
  ('0090', 'No', 'No', 'LiqIndv',      'N'),
  ('0090', 'No', 'No', 'Fcambio',      'M'),
  ('0090', 'No', 'No', 'RevF_novedad', 'S'),
  ('0090', 'No', 'No', 'REDONDEO',     'S');

-- Employees paid by the hour. Their basic salary is not the month's or the half-month's salary
-- (0001 is not paid to the employees of the employee grouping TSAL with datum "HORAS"): the hours
-- they worked are reported as novelties of 0002 and paid at the hourly salary.
UPDATE CPT SET AGRUP_TRAB = 'TSAL', DATO = 'HORAS' WHERE CONCEPTO = '0001';

-- Sundays and holidays (0020, LQ29N). A monthly or half-monthly salary already pays the rest
-- days of its period, so the concept is not liquidated for an employee paid a basic salary in
-- the run ("ValidaCptos": the grouping SBAS of 0001 has a value). An employee paid by the hour
-- earns the Sundays ("Dia_D" "D") and holidays ("Dia_F" "F") of the period in proportion to the
-- hours worked ("CtlDias" "T"): INT(hours of the grouping HTRB x days / 88), the 88 hours of two
-- 44-hour weeks earning every Sunday and holiday of a half-month. Each day is paid as a working
-- day (220 / 30 hours) at the hourly salary; absences and incapacities on those days are not
-- paid, nor the days after a retirement.
INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('SBAS', '0001', 'SALARIO BASICO',    '+', 100),
  ('HTRB', '0002', 'SALARIO POR HORAS', '+', 100);
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0020', 'No', 'No', 'ValidaCptos',  'SBAS'),
  ('0020', 'No', 'No', 'Dia_D',        'D'),
  ('0020', 'No', 'No', 'Dia_F',        'F'),
  ('0020', 'No', 'No', 'CtlDias',      'T'),
  ('0020', 'Ag', 'Ag', 'AgrupCtlDias', 'HTRB'),
  ('0020', 'No', 'No', 'DiasCtlHrs',   '88'),
  ('0020', 'No', 'No', 'Rev_Retiro',   'S'),
  ('0020', 'No', 'No', 'REDONDEO',     'S');
