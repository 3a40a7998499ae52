-- Colombia's 18 holidays of 2026, listed for the day class of each payroll (its payroll class):
-- day type "F", holiday flag "S".
INSERT INTO DNH (CLASE, F_NOHABIL, CLASE_DIA, IND_FEST) VALUES
  ('MEN', '20260101', 'F', 'S'),  -- Año Nuevo
  ('MEN', '20260112', 'F', 'S'),  -- Reyes Magos
  ('MEN', '20260323', 'F', 'S'),  -- San José
  ('MEN', '20260402', 'F', 'S'),  -- Jueves Santo
  ('MEN', '20260403', 'F', 'S'),  -- Viernes Santo
  ('MEN', '20260501', 'F', 'S'),  -- Día del Trabajo
  ('MEN', '20260518', 'F', 'S'),  -- Ascensión del Señor
  ('MEN', '20260608', 'F', 'S'),  -- Corpus Christi
  ('MEN', '20260615', 'F', 'S'),  -- Sagrado Corazón
  ('MEN', '20260629', 'F', 'S'),  -- San Pedro y San Pablo
  ('MEN', '20260720', 'F', 'S'),  -- Independencia
  ('MEN', '20260807', 'F', 'S'),  -- Batalla de Boyacá
  ('MEN', '20260817', 'F', 'S'),  -- Asunción de la Virgen
  ('MEN', '20261012', 'F', 'S'),  -- Día de la Raza
  ('MEN', '20261102', 'F', 'S'),  -- Todos los Santos
  ('MEN', '20261116', 'F', 'S'),  -- Independencia de Cartagena
  ('MEN', '20261208', 'F', 'S'),  -- Inmaculada Concepción
  ('MEN', '20261225', 'F', 'S');  -- Navidad
INSERT INTO DNH (CLASE, F_NOHABIL, CLASE_DIA, IND_FEST) VALUES
  ('QUI', '20260101', 'F', 'S'),  -- Año Nuevo
  ('QUI', '20260112', 'F', 'S'),  -- Reyes Magos
  ('QUI', '20260323', 'F', 'S'),  -- San José
  ('QUI', '20260402', 'F', 'S'),  -- Jueves Santo
  ('QUI', '20260403', 'F', 'S'),  -- Viernes Santo
  ('QUI', '20260501', 'F', 'S'),  -- Día del Trabajo
  ('QUI', '20260518', 'F', 'S'),  -- Ascensión del Señor
  ('QUI', '20260608', 'F', 'S'),  -- Corpus Christi
  ('QUI', '20260615', 'F', 'S'),  -- Sagrado Corazón
  ('QUI', '20260629', 'F', 'S'),  -- San Pedro y San Pablo
  ('QUI', '20260720', 'F', 'S'),  -- Independencia
  ('QUI', '20260807', 'F', 'S'),  -- Batalla de Boyacá
  ('QUI', '20260817', 'F', 'S'),  -- Asunción de la Virgen
  ('QUI', '20261012', 'F', 'S'),  -- Día de la Raza
  ('QUI', '20261102', 'F', 'S'),  -- Todos los Santos
  ('QUI', '20261116', 'F', 'S'),  -- Independencia de Cartagena
  ('QUI', '20261208', 'F', 'S'),  -- Inmaculada Concepción
  ('QUI', '20261225', 'F', 'S');  -- Navidad

-- The Sundays of 2026 for both classes: day type "D", not holidays (no holiday of 2026 falls on
-- a Sunday). The Sunday and holiday pay counts them by their type.
WITH RECURSIVE SUNDAYS(D) AS (
  SELECT DATE('2026-01-04') UNION ALL SELECT DATE(D, '+7 days') FROM SUNDAYS WHERE D < '2026-12-27')
INSERT INTO DNH (CLASE, F_NOHABIL, CLASE_DIA, IND_FEST)
  SELECT C.CLASE, STRFTIME('%Y%m%d', S.D), 'D', 'N'
  FROM SUNDAYS S, (SELECT 'MEN' AS CLASE UNION ALL SELECT 'QUI') C;
