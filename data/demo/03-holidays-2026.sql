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
INSERT INTO DNH (CLASE, F_NOHABIL, CLASE_DIA, IND_FEST) VALUES
  ('MEN', '20260104', 'D', 'N'),
  ('QUI', '20260104', 'D', 'N'),
  ('MEN', '20260111', 'D', 'N'),
  ('QUI', '20260111', 'D', 'N'),
  ('MEN', '20260118', 'D', 'N'),
  ('QUI', '20260118', 'D', 'N'),
  ('MEN', '20260125', 'D', 'N'),
  ('QUI', '20260125', 'D', 'N'),
  ('MEN', '20260201', 'D', 'N'),
  ('QUI', '20260201', 'D', 'N'),
  ('MEN', '20260208', 'D', 'N'),
  ('QUI', '20260208', 'D', 'N'),
  ('MEN', '20260215', 'D', 'N'),
  ('QUI', '20260215', 'D', 'N'),
  ('MEN', '20260222', 'D', 'N'),
  ('QUI', '20260222', 'D', 'N'),
  ('MEN', '20260301', 'D', 'N'),
  ('QUI', '20260301', 'D', 'N'),
  ('MEN', '20260308', 'D', 'N'),
  ('QUI', '20260308', 'D', 'N'),
  ('MEN', '20260315', 'D', 'N'),
  ('QUI', '20260315', 'D', 'N'),
  ('MEN', '20260322', 'D', 'N'),
  ('QUI', '20260322', 'D', 'N'),
  ('MEN', '20260329', 'D', 'N'),
  ('QUI', '20260329', 'D', 'N'),
  ('MEN', '20260405', 'D', 'N'),
  ('QUI', '20260405', 'D', 'N'),
  ('MEN', '20260412', 'D', 'N'),
  ('QUI', '20260412', 'D', 'N'),
  ('MEN', '20260419', 'D', 'N'),
  ('QUI', '20260419', 'D', 'N'),
  ('MEN', '20260426', 'D', 'N'),
  ('QUI', '20260426', 'D', 'N'),
  ('MEN', '20260503', 'D', 'N'),
  ('QUI', '20260503', 'D', 'N'),
  ('MEN', '20260510', 'D', 'N'),
  ('QUI', '20260510', 'D', 'N'),
  ('MEN', '20260517', 'D', 'N'),
  ('QUI', '20260517', 'D', 'N'),
  ('MEN', '20260524', 'D', 'N'),
  ('QUI', '20260524', 'D', 'N'),
  ('MEN', '20260531', 'D', 'N'),
  ('QUI', '20260531', 'D', 'N'),
  ('MEN', '20260607', 'D', 'N'),
  ('QUI', '20260607', 'D', 'N'),
  ('MEN', '20260614', 'D', 'N'),
  ('QUI', '20260614', 'D', 'N'),
  ('MEN', '20260621', 'D', 'N'),
  ('QUI', '20260621', 'D', 'N'),
  ('MEN', '20260628', 'D', 'N'),
  ('QUI', '20260628', 'D', 'N'),
  ('MEN', '20260705', 'D', 'N'),
  ('QUI', '20260705', 'D', 'N'),
  ('MEN', '20260712', 'D', 'N'),
  ('QUI', '20260712', 'D', 'N'),
  ('MEN', '20260719', 'D', 'N'),
  ('QUI', '20260719', 'D', 'N'),
  ('MEN', '20260726', 'D', 'N'),
  ('QUI', '20260726', 'D', 'N'),
  ('MEN', '20260802', 'D', 'N'),
  ('QUI', '20260802', 'D', 'N'),
  ('MEN', '20260809', 'D', 'N'),
  ('QUI', '20260809', 'D', 'N'),
  ('MEN', '20260816', 'D', 'N'),
  ('QUI', '20260816', 'D', 'N'),
  ('MEN', '20260823', 'D', 'N'),
  ('QUI', '20260823', 'D', 'N'),
  ('MEN', '20260830', 'D', 'N'),
  ('QUI', '20260830', 'D', 'N'),
  ('MEN', '20260906', 'D', 'N'),
  ('QUI', '20260906', 'D', 'N'),
  ('MEN', '20260913', 'D', 'N'),
  ('QUI', '20260913', 'D', 'N'),
  ('MEN', '20260920', 'D', 'N'),
  ('QUI', '20260920', 'D', 'N'),
  ('MEN', '20260927', 'D', 'N'),
  ('QUI', '20260927', 'D', 'N'),
  ('MEN', '20261004', 'D', 'N'),
  ('QUI', '20261004', 'D', 'N'),
  ('MEN', '20261011', 'D', 'N'),
  ('QUI', '20261011', 'D', 'N'),
  ('MEN', '20261018', 'D', 'N'),
  ('QUI', '20261018', 'D', 'N'),
  ('MEN', '20261025', 'D', 'N'),
  ('QUI', '20261025', 'D', 'N'),
  ('MEN', '20261101', 'D', 'N'),
  ('QUI', '20261101', 'D', 'N'),
  ('MEN', '20261108', 'D', 'N'),
  ('QUI', '20261108', 'D', 'N'),
  ('MEN', '20261115', 'D', 'N'),
  ('QUI', '20261115', 'D', 'N'),
  ('MEN', '20261122', 'D', 'N'),
  ('QUI', '20261122', 'D', 'N'),
  ('MEN', '20261129', 'D', 'N'),
  ('QUI', '20261129', 'D', 'N'),
  ('MEN', '20261206', 'D', 'N'),
  ('QUI', '20261206', 'D', 'N'),
  ('MEN', '20261213', 'D', 'N'),
  ('QUI', '20261213', 'D', 'N'),
  ('MEN', '20261220', 'D', 'N'),
  ('QUI', '20261220', 'D', 'N'),
  ('MEN', '20261227', 'D', 'N'),
  ('QUI', '20261227', 'D', 'N');
